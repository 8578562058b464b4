#pragma once
// A report built without a window: a page document, the items panel's
// values, the preview's variables and a host that records what the builder
// asked of the preview window.

#include <QList>
#include <QRectF>
#include <QStringList>

#include "database/openfamily.h"
#include "platform/print/pagedocument.h"
#include "platform/print/printfonts.h"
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
    // Answered from answers in turn; the box's default button when none is left.
    int showMessage(const MessageRequest& message) override {
        messages.append(message);
        return answers.isEmpty() ? mb::defaultAnswer(message.style) : answers.takeFirst();
    }

    QStringList progress;
    QString progressMessage;
    bool panelShown = false;
    bool itemsPanelShown = false;
    int fits = 0, pageControlUpdates = 0, eventRuns = 0, printerErrors = 0;
    QString status[7];
    // The boxes the builder had for the user.
    QList<MessageRequest> messages;
    QList<int> answers;
    // Runs when the builder lets events run (a test presses Cancel here).
    std::function<void()> onEvents;
};

// One report's context over the family with the page start connected, on A4
// portrait with margins of 1440 twips.
struct Report {
    Report(OpenFamily& family, int printType) : ctx{family, doc, items, vars, host} {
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
    ReportContext ctx;
};

// The body of every text of a page: as wide as the text in its font and an
// em high, ending where the font's descenders end (the leading a font keeps
// above its capitals for accents is left out).
struct TextBody {
    QString text;
    QRectF box;
};

inline QList<TextBody> textBodies(const PageDocument& doc, int page) {
    QList<TextBody> out;
    for (const PageText& t : doc.page(page).texts) {
        if (t.text.trimmed().isEmpty()) continue;
        const PageFont& f = doc.fonts()[t.font];
        PageDocument measure;
        measure.setFontName(f.name);
        measure.setFontSize(f.size);
        measure.setFontBold(f.bold);
        measure.setFontItalic(f.italic);
        const double em = printfonts::resolveSize(f.size) * 20;
        const double h = measure.lineHeight();
        out.append({t.text, QRectF(t.topLeft.x(), t.topLeft.y() + h - em, measure.textWidth(t.text), em)});
    }
    return out;
}

// Every pair of texts on a page whose bodies overlap, one line each.
inline QStringList overlappingTexts(const PageDocument& doc, int page) {
    const QList<TextBody> bodies = textBodies(doc, page);
    QStringList out;
    for (qsizetype i = 0; i < bodies.size(); ++i)
        for (qsizetype j = i + 1; j < bodies.size(); ++j)
            if (bodies[i].box.intersects(bodies[j].box))
                out.append(QStringLiteral("\"%1\" over \"%2\" by %3 twips")
                               .arg(bodies[i].text, bodies[j].text)
                               .arg(bodies[i].box.intersected(bodies[j].box).height()));
    return out;
}

}  // namespace testreport
