#pragma once
// A report built without a window: a page document, the items panel's
// values, the preview's variables and a host that records what the builder
// asked of the preview window.

#include <QList>
#include <QStringList>

#include "platform/print/pagedocument.h"
#include "print/pagestart.h"
#include "print/reportcontext.h"

namespace testreport {

class RecordingHost : public ReportHost {
public:
    void showProgressPanel(const QString& title, const QString& message) override {
        progress.append(title + QLatin1Char('/') + message);
        panelShown = true;
    }
    void hideProgressPanel() override { panelShown = false; }
    void setProgressMessage(const QString& message) override { progressMessage = message; }
    void fitPreviewToViewport() override { ++fits; }
    void updatePageControls() override { ++pageControlUpdates; }
    void setStatusLabel(int k, const QString& text) override {
        if (k >= 0 && k < 7) status[k] = text;
    }
    void processEvents() override {
        ++eventRuns;
        if (onEvents) onEvents();
    }
    void setBusy(bool) override {}
    bool printerErrorPrompt() override {
        ++printerErrors;
        return false;
    }
    void showItemsPanel() override { itemsPanelShown = true; }

    QStringList progress;
    QString progressMessage;
    bool panelShown = false;
    bool itemsPanelShown = false;
    int fits = 0, pageControlUpdates = 0, eventRuns = 0, printerErrors = 0;
    QString status[7];
    // Runs when the builder lets events run (a test presses Cancel here).
    std::function<void()> onEvents;
};

// One report's context with the page start connected, on A4 portrait with
// margins of 1440 twips.
struct Report {
    explicit Report(int printType) {
        vars.report = ReportTypeOf(printType);
        doc.setMarginLeft(1440);
        doc.setMarginRight(1440);
        doc.setMarginTop(1440);
        doc.setMarginBottom(1440);
        ConnectPageStart(ctx, &doc);
    }
    PageDocument doc;
    ReportItems items;
    PreviewVars vars;
    RecordingHost host;
    ReportContext ctx{doc, items, vars, host};
};

}  // namespace testreport
