// How the time line keeps its texts apart: each event a row of two cells, so that a date never
// stands on a page without its event, the event column beginning past the widest date and no
// further than the middle of the line; a size whose event column cannot hold whole every word its
// events are told in is refused.

#include "print/charts/timeline.h"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>
#include <QSet>

#include "database/dates.h"
#include "database/messages.h"
#include "database/openfamily.h"
#include "database/vars.h"
#include "platform/core/text.h"
#include "platform/print/pagedocument.h"
#include "print/charts/recordreader.h"
#include "print/pagestart.h"
#include "print/primitives.h"
#include "print/reportbuilders.h"
#include "print/reportcontext.h"

namespace {

// A person's name as the time line prints it, with the number when asked.
QString nameOf(const PersonRecord& p, bool withNumber) {
    QString fam = Trim(p.FamName.str());
    if (UCaseFamname) fam = UCase(fam);
    QString text = Trim(p.GivenNames.str()) + QLatin1Char(' ') + fam;
    if (withNumber) text += QStringLiteral("  (#") + QString::number(p.PerNum) + QLatin1Char(')');
    return text;
}

QString eventText(int type, const PersonRecord& p, bool withNumber) {
    switch (type) {
        case 1:
            return QStringLiteral("Birth of ") + nameOf(p, withNumber);
        case 2:
            return Msg[msg::BaptisedField] + QStringLiteral("  of ") + nameOf(p, withNumber);
        case 4:
            return QStringLiteral("Death  of ") + nameOf(p, withNumber);
        case 5:
            return QStringLiteral("Interment of ") + nameOf(p, withNumber);
        default:
            return {};
    }
}

// The marriage line: husband and wife as recorded; a marriage with only a
// wife names her alone.
// firstNameEnd, when given, is set to where the name of the first person
// the text names ends.
QString marriageText(const OpenFamily& family, ReportRecordReader& files, int marriage, bool withNumber,
                     qsizetype* firstNameEnd = nullptr) {
    if (marriage < 1 || marriage >= family.marriages.size()) return {};
    const int husband = family.marriages[marriage].Husband;
    const int wife = family.marriages[marriage].Wife;
    PersonRecord h, w;
    const bool haveHusband = husband >= 1 && files.person(husband, h);
    const bool haveWife = wife >= 1 && files.person(wife, w);
    if (haveHusband && haveWife) {
        const QString first = QStringLiteral("Marriage of ") + nameOf(h, withNumber);
        if (firstNameEnd) *firstNameEnd = first.size();
        return first + QStringLiteral(" and ") + nameOf(w, withNumber);
    }
    if (haveHusband) return QStringLiteral("Marriage of ") + nameOf(h, withNumber);
    if (haveWife) return QStringLiteral("Marriage of ") + nameOf(w, withNumber);
    return {};
}

// Discards the pages: the dispatch finds CancelRequested set and closes the preview.
void cancelBuild(ReportContext& ctx) {
    ctx.doc.killDoc();
}

// An event as the time line tells it: its date, its text, and where the
// name of the first person it names ends (-1 for the whole text).
struct TimeLineLine {
    QString date;
    QString text;
    qsizetype firstNameEnd = -1;
};

// Whether the event column, from x (or past the widest date) to the right
// margin, holds whole every word the events are told in (a compound name's
// parts, which may stand on lines of their own, each a word): where it does
// not, a word would be cut short.
bool eventColumnHoldsItsWords(const PageDocument& doc, double x, const QList<TimeLineLine>& lines) {
    // A date wider than the date column pushes the event column right.
    const double dated = doc.marginLeft() + std::ceil(doc.textWidth(QStringLiteral("XX XXX XXXX ")));
    const double room = doc.pageWidth() - doc.marginRight() - std::max(x, dated);
    static const QRegularExpression partEnd(QStringLiteral("(?<=\\w-)(?=\\w)|\\s+"));
    QSet<QString> measured;
    for (const TimeLineLine& line : lines)
        for (const QString& word : line.text.split(partEnd, Qt::SkipEmptyParts)) {
            if (measured.contains(word)) continue;
            if (doc.textWidth(word) > room) return false;
            measured.insert(word);
        }
    return true;
}

}  // namespace

QList<TimeLineEvent> GatherTimeLineEvents(const OpenFamily& family, ReportRecordReader& files) {
    QList<TimeLineEvent> events;
    for (int m = 1; m <= family.config.MarriageCount && m < family.marriages.size(); ++m) {
        MarriageDetailRecord detail;
        if (!files.marriageDetail(m, detail)) continue;
        const QString key = TimeLineDateKey(detail.MarriedDate.str());
        if (!key.isEmpty()) events.append({key, 3, m});
    }
    for (int p = 1; p <= family.config.PersonCount; ++p) {
        PersonRecord rec;
        if (!files.person(p, rec)) continue;
        const std::pair<const QString*, int> dates[] = {
            {&rec.DOB.str(), 1}, {&rec.DOD.str(), 4}, {&rec.DOBap.str(), 2}, {&rec.InterDate.str(), 5}};
        for (const auto& [date, type] : dates) {
            const QString key = TimeLineDateKey(*date);
            if (!key.isEmpty()) events.append({key, type, p});
        }
    }
    // Equal dates keep the gathering order: marriages, then persons by number.
    std::stable_sort(events.begin(), events.end(),
                     [](const TimeLineEvent& a, const TimeLineEvent& b) { return a.DateKey < b.DateKey; });
    return events;
}

double TimeLineEventColumn(const PageDocument& doc) {
    const double L = doc.marginLeft();
    const double date = doc.textWidth(QStringLiteral("XX XXX XXXX"));
    // Past the widest date and a blank, where a small font would begin it
    // on the date; and where a large one would push it off the paper, in the
    // middle of the printable width, the dates wrapping in their half.
    const double past = L + date + doc.textWidth(QStringLiteral(" "));
    const double middle = L + (doc.pageWidth() - doc.marginRight() - L) / 2;
    return double(CInt(std::min(std::max(2.3 * date, past), std::max(middle, L))));
}

void BuildTimeLine(ReportContext& ctx) {
    PageDocument& doc = ctx.doc;
    const QString wait = NL + QStringLiteral("Please Wait");
    doc.setFontItalic(false);
    ctx.host.setBusy(true);
    ctx.host.showProgressPanel(QStringLiteral("Gathering Dates"), wait);
    ctx.host.processEvents();
    UseReportFont(doc, ctx.vars.fontOf(ReportType::TimeLine));
    doc.setPenWidth(0);
    const double L = doc.marginLeft();

    ReportRecordReader files(ctx.family);
    if (RefusedUnreadable(ctx, files.unreadable())) return;
    const QList<TimeLineEvent> events = GatherTimeLineEvents(ctx.family, files);
    ctx.host.showProgressPanel(QStringLiteral("Sorting"), wait);
    ctx.host.processEvents();
    if (ctx.vars.CancelRequested) return cancelBuild(ctx);

    // The texts the events are told in, each record read once.
    const bool withNumber = ctx.items.ticked(otheritem::PersonNumber);
    QList<TimeLineLine> lines;
    QString lastMarriageText, lastMarriageDate;
    for (const TimeLineEvent& e : events) {
        if (ctx.vars.CancelRequested) return cancelBuild(ctx);
        TimeLineLine line{TimeLineDateText(e.DateKey), QString(), -1};
        if (e.EventType == 3) {
            line.text = marriageText(ctx.family, files, e.RecNum, withNumber, &line.firstNameEnd);
            // Two records of one couple on one date are one marriage.
            if (Trim(line.text).isEmpty() || (line.text == lastMarriageText && line.date == lastMarriageDate))
                continue;
            lastMarriageText = line.text;
            lastMarriageDate = line.date;
        } else {
            PersonRecord p;
            if (!files.person(e.RecNum, p) || p.Deleted != 0) continue;
            line.text = eventText(e.EventType, p, withNumber);
        }
        lines.append(line);
    }

    ctx.host.processEvents();
    doc.startDoc();
    const int size = ctx.vars.fontOf(ReportType::TimeLine).size;
    if (!RoomBelowTheHeading(ctx, size)) return;
    const double bodyTop = doc.currentY();
    const double eventX = TimeLineEventColumn(doc);
    if (!eventColumnHoldsItsWords(doc, eventX, lines)) return RefuseForPaperOrSize(ctx, size);
    doc.setSpacing(100);
    ctx.host.fitPreviewToViewport();
    ctx.host.showProgressPanel(QStringLiteral("Preparing Pages"), wait);
    ctx.host.processEvents();

    for (const TimeLineLine& line : lines) {
        if (ctx.vars.CancelRequested) return cancelBuild(ctx);
        ctx.host.processEvents();
        // The date in its column, the text wrapped in the event column. An
        // event moves whole to the next page where it fits one; one whose
        // first lines up to the end of the first name it gives no page can
        // hold leaves no room for the time line.
        const QList<double> widths{eventX - L, doc.pageWidth() - doc.marginRight() - eventX};
        const QString named = line.firstNameEnd >= 0 ? line.text.left(line.firstNameEnd) : line.text;
        if (!RoomForAnEntry(ctx, bodyTop, RowThatFitsDepth(doc, {line.date, named}, widths), size)) return;
        AddRowThatFits(doc, {line.date, line.text}, widths);
    }

    ctx.host.hideProgressPanel();
    ctx.host.setBusy(false);
    doc.endDoc();
    ctx.host.updatePageControls();
}
