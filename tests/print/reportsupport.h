#pragma once
// A report built without a window: a page document, the items panel's
// values, the preview's variables and a host that records what the builder
// asked of the preview window.

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include <QList>
#include <QRectF>
#include <QStringList>

#include "database/openfamily.h"
#include "platform/print/pagedocument.h"
#include "platform/print/pagerenderer.h"
#include "platform/print/printfonts.h"
#include "print/pagestart.h"
#include "print/reportcontext.h"
#include "print/reportsettings.h"
#include "print/reporttable.h"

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

// The body of a text: as wide as the text in its font and an em high,
// ending where the font's descenders end (the leading a font keeps above
// its capitals for accents is left out).
struct TextBody {
    QString text;
    QRectF box;
};

// Measures texts in the fonts of recorded pages; one measuring document
// keeps what it has measured of each font.
class BodyMeasure {
public:
    TextBody body(const PageFont& f, const QPointF& topLeft, const QString& text) {
        m_doc.setFontName(f.name);
        m_doc.setFontSize(f.size);
        m_doc.setFontBold(f.bold);
        m_doc.setFontItalic(f.italic);
        const double em = printfonts::resolveSize(f.size) * 20;
        const double h = m_doc.lineHeight();
        return {text, QRectF(topLeft.x(), topLeft.y() + h - em, m_doc.textWidth(text), em)};
    }

private:
    PageDocument m_doc;
};

// The bodies of a page's texts, blank ones left out.
inline QList<TextBody> textBodies(const PageDocument& doc, int page) {
    BodyMeasure measure;
    QList<TextBody> out;
    for (const PageText& t : doc.page(page).texts)
        if (!t.text.trimmed().isEmpty()) out.append(measure.body(doc.fonts()[t.font], t.topLeft, t.text));
    return out;
}

// The parts of a page's header and footer as the renderer draws them:
// "left|centre|right" between the side margins, the header in the middle of
// the top margin, the footer in its band of the bottom margin; each with its
// font and the place of its top-left corner.
struct FramePart {
    QString text;
    PageFont font;
    QPointF topLeft;
};

inline QList<FramePart> frameParts(const DocumentPage& page, BodyMeasure& measure) {
    QList<FramePart> out;
    const auto band = [&](const QString& text, const PageFont& f, double y) {
        const QStringList parts = text.split(QLatin1Char('|'));
        const double left = page.marginLeft;
        const double right = page.width - page.marginRight;
        for (int i = 0; i < std::min<qsizetype>(3, parts.size()); ++i) {
            if (parts[i].trimmed().isEmpty()) continue;
            const double w = measure.body(f, QPointF(left, y), parts[i]).box.width();
            const double x = i == 1 ? (left + right - w) / 2 : i == 2 ? right - w : left;
            out.append({parts[i], f, QPointF(x, y)});
        }
    };
    if (!page.header.isEmpty())
        band(page.header, pagerender::bandFont(page, page.marginTop), pagerender::headerRect(page).top());
    if (!page.footer.isEmpty())
        band(page.footer, pagerender::bandFont(page, page.marginBottom), pagerender::footerRect(page).top());
    return out;
}

// The bodies of a page's header and footer parts, where the renderer draws
// them.
inline QList<TextBody> frameBodies(const DocumentPage& page, BodyMeasure& measure) {
    QList<TextBody> out;
    for (const FramePart& part : frameParts(page, measure))
        out.append(measure.body(part.font, part.topLeft, part.text));
    return out;
}

inline QList<TextBody> frameBodies(const DocumentPage& page) {
    BodyMeasure measure;
    return frameBodies(page, measure);
}

// Every pair (i, j), i < j, of bodies whose boxes overlap, in the order of
// i, then of j. Sorted by their tops, each body is held only against those
// that begin above its bottom, which the others cannot overlap: a page of
// many texts is checked in about the time it takes to sort them.
inline std::vector<std::pair<qsizetype, qsizetype>> overlappingPairs(const QList<TextBody>& bodies) {
    const TextBody* body = bodies.constData();
    const auto top = [body](qsizetype i) { return std::min(body[i].box.top(), body[i].box.bottom()); };
    std::vector<qsizetype> byTop(size_t(bodies.size()));
    std::iota(byTop.begin(), byTop.end(), qsizetype(0));
    std::sort(byTop.begin(), byTop.end(), [&top](qsizetype a, qsizetype b) { return top(a) < top(b); });
    std::vector<std::pair<qsizetype, qsizetype>> pairs;
    for (size_t k = 0; k < byTop.size(); ++k) {
        const QRectF& a = body[byTop[k]].box;
        const double bottom = std::max(a.top(), a.bottom());
        for (size_t l = k + 1; l < byTop.size() && top(byTop[l]) < bottom; ++l)
            if (a.intersects(body[byTop[l]].box)) pairs.push_back(std::minmax(byTop[k], byTop[l]));
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Every pair of texts on a page whose bodies overlap, one line each.
inline QStringList overlappingTexts(const PageDocument& doc, int page) {
    const QList<TextBody> bodies = textBodies(doc, page);
    QStringList out;
    for (const auto& [i, j] : overlappingPairs(bodies))
        out.append(QStringLiteral("\"%1\" over \"%2\" by %3 twips")
                       .arg(bodies[i].text, bodies[j].text)
                       .arg(bodies[i].box.intersected(bodies[j].box).height()));
    return out;
}

// Every item that changes what a report lays out is ticked; the family
// names go in as many columns as the panel offers at the size.
inline void tickEverything(ReportContext& ctx, int size) {
    ReportItems& items = ctx.items;
    const ReportDescription& report = DescribeReport(ctx.vars.report);
    if (report.items == ItemSet::Sheet)
        for (int i = sheetitem::PersonNumber; i <= sheetitem::BreakLine; ++i) items.sheetItems[size_t(i)] = 1;
    else
        items.otherItems.fill(1);
    if (report.blankFormItem) items.otherItems[size_t(*report.blankFormItem)] = 0;
    if (report.printToFileItem) items.otherItems[size_t(*report.printToFileItem)] = 0;
    items.formatOptions.fill(false);
    items.formatOptions[formatoption::HeadingOnEveryPage] = true;
    const bool four = FourColumnsRule(size, ctx.doc.orientation() == 1, true).enabled;
    items.formatOptions[four ? formatoption::FourColumns : formatoption::ThreeColumns] = true;
    items.sortOptions.fill(false);
    items.sortOptions[sortoption::AllPeopleByName] = true;
    items.sortOptions[sortoption::FamilyByName] = true;
}

}  // namespace testreport
