#include "print/pagestart.h"

#include <algorithm>
#include <optional>

#include <QObject>
#include <QStringList>

#include "database/dates.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/recordhelpers.h"
#include "database/vars.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/print/pagedocument.h"
#include "platform/print/pagerenderer.h"
#include "print/charts/timeline.h"
#include "print/primitives.h"
#include "print/reportcontext.h"
#include "print/reporttable.h"
#include "print/sheets/familyform.h"
#include "print/textfit.h"

namespace {

constexpr int Red = rgb(255, 0, 0);
constexpr int Blue = rgb(0, 0, 255);
constexpr int Green = rgb(0, 128, 0);
constexpr int Black = rgb(0, 0, 0);

// The height of the text the document measured last: "X" when nothing was
// measured on this document yet.
double lastMeasuredHeight(PageDocument& doc) {
    if (doc.measuredHeight() <= 0) doc.measureText(QStringLiteral("X"));
    return doc.measuredHeight();
}

// The rule half a line below the bottom margin, from margin to margin; in a
// large font no further down than the margin's top part, which the footer's
// page label leaves free.
void drawBottomRule(PageDocument& doc) {
    const double h = lastMeasuredHeight(doc);
    const double below = std::min(h / 2, doc.marginBottom() * (1 - pagerender::BandShareOfMargin) / 4);
    const int y = int(CInt((doc.pageHeight() - doc.marginBottom()) + below));
    doc.setPenWidth(20);
    DrawLine(doc, int(CInt(doc.marginLeft())), y, int(CInt(doc.pageWidth() - doc.marginRight())), y);
}

// The generation key of the descendants chart's first page: the numbers
// 1..NumGenerations in the generations' colours, then " <- Gens.", at the
// top margin, or as much lower as a heading that moved down to stay on the
// paper (drop) moved its rule.
void drawGenerationKey(ReportContext& ctx, double drop) {
    PageDocument& doc = ctx.doc;
    const double y = (doc.pageWidth() >= 9990 ? doc.marginTop() : doc.marginTop() + 30) + drop;
    double x = doc.marginLeft();
    for (int g = 1; g <= ctx.vars.NumGenerations; ++g) {
        doc.setCurrentX(x);
        doc.setCurrentY(y);
        const int colour = (g - 1) % 3 == 0 ? Red : (g - 1) % 3 == 1 ? Blue : Green;
        doc.setTextColour(colour);
        doc.setPenColour(colour);
        doc.printText(QString::number(g));
        x += ctx.vars.GenIndent;
    }
    doc.setTextColour(Black);
    doc.printText(QStringLiteral(" <- Gens."));
    ctx.vars.GenerationKeyDepth = int(CInt(doc.currentY() - y));
    // The chart's rows start at the left margin below the key on every page
    // that carries it: 1.4 times as far down, and below the key's line
    // where a small margin leaves that too near it.
    doc.setCurrentY(std::max(doc.currentY() * 1.4, doc.currentY() + 1.4 * doc.lineHeight()));
    doc.setCurrentX(doc.marginLeft());
}

// A blank and a little more between a heading's title and the date beside
// it, and never less than a blank of the title's font (the document's
// current one), so that the two are never read as one.
double titleDateGap(const PageDocument& doc) {
    constexpr double TitleDateGap = 240;
    return std::max(TitleDateGap, doc.textWidth(QStringLiteral(" ")));
}

// A person's name as a chart's title names him or her: fitted to nameWidth.
QString titleName(const PersonRecord& person, double nameWidth) {
    return PersonNameToFit(nameWidth, person, nameMeasurer());
}

// The title of a heading, the prefix and the person's name fitted to
// nameWidth, narrowed to the room it has on the page (the document's
// current font): the trailing given names go first, then the family name is
// cut short with "..". Nothing where not even the first letter of a name
// fits beside the prefix.
std::optional<QString> titleThatFits(const PersonRecord& person, PageDocument& doc, const QString& prefix,
                                     double nameWidth, double room) {
    const QString name = titleName(person, nameWidth);
    if (doc.textWidth(prefix + name) <= room) return prefix + name;
    const QString familyName = Trim(person.FamName);
    QStringList given =
        name.chopped(std::min(name.size(), familyName.size())).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    while (!given.isEmpty()) {
        given.removeLast();
        const QString title = prefix + (given + QStringList{familyName}).join(QLatin1Char(' '));
        if (doc.textWidth(title) <= room) return title;
    }
    for (qsizetype n = familyName.size() - 1; n > 0; --n) {
        // Cut at a blank, the dots stay on the word before it rather than
        // stand as a word of their own.
        const QString title = prefix + RTrim(familyName.left(n)) + QStringLiteral("..");
        if (doc.textWidth(title) <= room) return title;
    }
    return std::nullopt;
}

// Where the date beside a heading's title stands: its top with the title's
// line's top, lowered a fifth of its height, or on the rule.
enum class DatePlace { WithTheTitle, Lowered, OnTheRule };

// A heading in the heading's bold font, h being the height of its "X": the
// title (in titleSize) on one line, or broken into lines where it is wider
// than the line, and the date (in dateSize) right-aligned beside it (where
// `place` says) or, where the two do not fit one line, on lines of its own
// below it. The block stands above the rule at the top margin as a one-line
// heading always has; one that would reach above the paper's top edge moves
// down, and the rule with it. Leaves the date's size; returns where the rule
// is.
double drawHeading(ReportContext& ctx, const QString& title, const QString& date, DatePlace place, double h,
                   double titleSize, double dateSize) {
    PageDocument& doc = ctx.doc;
    const double left = doc.marginLeft();
    const double right = doc.pageWidth() - doc.marginRight();
    const double room = right - left;

    doc.setFontSize(dateSize);
    const double dateHeight = doc.lineHeight();
    const double dateWidth = date.isEmpty() ? 0 : doc.textWidth(date);
    doc.setFontSize(titleSize);
    const double titleHeight = doc.lineHeight();
    QStringList titleLines;
    QStringList dateLines;
    // The title whole: on one line, or broken into lines where it is wider
    // than the line. The date beside its last line where it fits there,
    // else on lines of its own below it, never cutting the title short.
    titleLines = LinesThatFit(doc, title, room);
    if (titleLines.isEmpty()) titleLines.append(QString());
    const double beside = room - dateWidth - titleDateGap(doc);
    const bool dateBeside = date.isEmpty() || (beside > 0 && doc.textWidth(titleLines.last()) <= beside);
    if (!dateBeside) {
        doc.setFontSize(dateSize);
        dateLines = LinesThatFit(doc, date, room);
        doc.setFontSize(titleSize);
    }

    // A one-line heading's title stands 1.2 h above the rule.
    const double below = double(titleLines.size() - 1) * titleHeight + double(dateLines.size()) * dateHeight;
    const auto [titleY, ruleY] = HeadingOnThePaper(doc.marginTop(), doc.marginTop() - 1.2 * h - below, h);
    doc.setPenColour(rgb(0, 0, 0));
    DrawLine(doc, int(CInt(left)), int(CInt(ruleY)), int(CInt(right)), int(CInt(ruleY)));
    double y = titleY;
    for (const QString& line : titleLines) {
        doc.setCurrentX(left);
        doc.setCurrentY(y);
        doc.printText(line);
        y += titleHeight;
    }
    doc.setFontSize(dateSize);
    if (dateLines.isEmpty() && !date.isEmpty()) {
        const double lastY = titleY + double(titleLines.size() - 1) * titleHeight;
        doc.setCurrentX(right - dateWidth);
        doc.setCurrentY(place == DatePlace::OnTheRule ? ruleY - dateHeight
                        : place == DatePlace::Lowered ? lastY + 0.2 * dateHeight
                                                      : lastY);
        doc.printText(date);
    }
    for (const QString& line : dateLines) {
        doc.setCurrentX(right - doc.textWidth(line));
        doc.setCurrentY(y);
        doc.printText(line);
        y += dateHeight;
    }
    return ruleY;
}

// A chart's heading: the prefix and the selected person's name fitted to
// nameWidth, beside the date where some of the name stands there, else
// over the whole line with the date below it, so that the title always
// names the person (the start of the name at least, cut short with "..").
double drawChartHeading(ReportContext& ctx, const QString& prefix, double nameWidth, double h,
                        const QString& date, DatePlace place, double titleSize, double dateSize) {
    PageDocument& doc = ctx.doc;
    const double room = doc.pageWidth() - doc.marginRight() - doc.marginLeft();
    // The person file read once for all the fittings tried.
    const PersonRecord person = PersonToShow(ctx.family, ctx.family.selected.PerNum);
    std::optional<QString> title;
    if (!date.isEmpty()) {
        doc.setFontSize(dateSize);
        const double dateWidth = doc.textWidth(date);
        doc.setFontSize(titleSize);
        title = titleThatFits(person, doc, prefix, nameWidth, room - dateWidth - titleDateGap(doc));
    }
    doc.setFontSize(titleSize);
    if (!title) title = titleThatFits(person, doc, prefix, nameWidth, room);
    if (!title) title = OneLineThatFits(doc, prefix + titleName(person, nameWidth), room);
    return drawHeading(ctx, *title, date, place, h, titleSize, dateSize);
}

// The heading of the time line and the family names when asked for, then the
// report's font size and a measurement of "X"; returns its height.
double timeLineTop(ReportContext& ctx, ReportType report) {
    PageDocument& doc = ctx.doc;
    if (ctx.items.otherItems[otheritem::PrintHeading] != 0) {
        PrintReportHeading(ctx);
        doc.setCurrentY(doc.currentY() - lastMeasuredHeight(doc) / 2);
    } else {
        doc.setCurrentY(doc.marginTop());
    }
    doc.setFontSize(ctx.vars.fontOf(report).size);
    doc.measureText(QStringLiteral("X"));
    return doc.measuredHeight();
}

// The heading is drawn in a font of its own; the people lists go on in
// theirs, in the size and weight they had when the page began.
void keepListFont(ReportContext& ctx, ReportType report, const FontAsPageBegan& font) {
    ctx.doc.setFontName(ctx.vars.fontOf(report).name);
    ctx.doc.setFontSize(font.size);
    ctx.doc.setFontBold(font.weight == FontWeight::Bold);
}

}  // namespace

HeadingPlace HeadingOnThePaper(double marginTop, double titleY, double h) {
    const double highest = std::min(marginTop, h) / 4;
    if (titleY < highest) return {highest, marginTop + (highest - titleY)};
    return {titleY, marginTop};
}

bool RoomBelowTheHeading(ReportContext& ctx, int fontSize) {
    return RoomForAnEntry(ctx, ctx.doc.currentY(), ctx.doc.lineHeight(), fontSize);
}

bool RoomForAnEntry(ReportContext& ctx, double bodyTop, double depth, int fontSize) {
    PageDocument& doc = ctx.doc;
    if (bodyTop + depth <= doc.pageHeight() - doc.marginBottom()) return true;
    RefuseForPaperOrSize(ctx, fontSize);
    return false;
}

void RefuseForPaperOrSize(ReportContext& ctx, int fontSize) {
    ctx.doc.killDoc();
    ctx.vars.RefusedForPaperOrSize = true;
    ctx.host.hideProgressPanel();
    if (!ctx.vars.RefusalSaid) ctx.host.showMessage(NoRoomForReportMessage(fontSize));
    ctx.host.showItemsPanel();
}

MessageRequest NoRoomForReportMessage(int fontSize) {
    return {QStringLiteral("The selected paper is too small for this report ") + NL +
                QStringLiteral(" in a font of") + Str(fontSize) + QStringLiteral(" points. ") + NL +
                QStringLiteral(" Please choose a smaller font or a larger paper."),
            mb::OKOnly | mb::Information, QStringLiteral("Problem")};
}

QString PrintedDateText() {
    const QDate d = sysclock::today();
    return QString::number(d.day()) + QLatin1Char(' ') + MonthAbbreviation(d.month()) + QLatin1Char(' ') +
           QString::number(d.year());
}

double PrintReportHeading(ReportContext& ctx) {
    PageDocument& doc = ctx.doc;
    const ReportDescription& report = DescribeReport(ctx.vars.report);
    const double L = doc.marginLeft();
    const double R = doc.marginRight();
    const double T = doc.marginTop();
    const double W = doc.pageWidth();
    const QString date = Msg[msg::PrintedPrefix] + PrintedDateText();

    doc.setPenWidth(20);
    doc.setFontName(ctx.vars.fontOf(ReportType::DescendantsChart).name);
    double nameWidth = 4000;
    if (report.headingScaled) {
        doc.setFontSize(ctx.vars.fontOf(report.type).size * (W >= 10000 ? 1.4 : 1.2));
        nameWidth = W >= 10000 ? 4000 : 3500;
    }
    doc.setFontBold(true);
    doc.measureText(QStringLiteral("X"));
    const double h = doc.measuredHeight();
    if (report.listTitle) {
        const bool dated = report.items == ItemSet::Sheet ? ctx.items.ticked(sheetitem::TodaysDate)
                                                          : ctx.items.ticked(otheritem::TodaysDate);
        // A list's title a little larger than its text, the time line's in the
        // heading's enlarged size; the date in the report's own.
        const double size = doc.fontSize();
        const double titleSize = report.headingScaled ? size : size * 1.3;
        const double dateSize = report.headingScaled ? ctx.vars.fontOf(report.type).size : size;
        const double ruleY =
            drawHeading(ctx, report.listTitle(ctx), dated ? date : QString(),
                        report.items == ItemSet::Sheet ? DatePlace::Lowered : DatePlace::WithTheTitle, h,
                        titleSize, dateSize);
        doc.setFontBold(false);
        doc.measureText(QStringLiteral("X"));
        doc.setCurrentY(ruleY + doc.measuredHeight());
        doc.setCurrentX(L);
        doc.setPenWidth(0);
        ctx.vars.HeadingDrop = ruleY - T;
        return ruleY;
    }
    double ruleY = T;
    if (report.drawHeadingTitle) {
        ruleY = report.drawHeadingTitle(ctx, nameWidth, h, date);
    } else {
        doc.setPenColour(Black);
        DrawLine(doc, int(CInt(L)), int(CInt(T)), int(CInt(W - R)), int(CInt(T)));
    }

    doc.setFontBold(false);
    doc.measureText(QStringLiteral("X"));
    doc.setCurrentY(ruleY + doc.measuredHeight());
    doc.setCurrentX(L);
    doc.setPenWidth(0);
    ctx.vars.HeadingDrop = ruleY - T;
    return ruleY;
}

// ---- Each report's title line -----------------------------------------------------------------

double DrawDescendantsTitle(ReportContext& ctx, double nameWidth, double h, const QString& date) {
    const QString prefix = QStringLiteral("Descendants of ");
    const double titleSize = ctx.doc.fontSize();
    // The date in the chart's own size, standing on the rule.
    if (ctx.items.ticked(otheritem::TodaysDate))
        return drawChartHeading(ctx, prefix, nameWidth, h, date, DatePlace::OnTheRule, titleSize,
                                ctx.vars.fontOf(ReportType::DescendantsChart).size);
    return drawChartHeading(ctx, prefix, 4000, h, QString(), DatePlace::OnTheRule, titleSize, titleSize);
}

double DrawPedigreeTitle(ReportContext& ctx, double nameWidth, double h, const QString& date) {
    const QString prefix = QStringLiteral("Pedigree of ");
    // With the date the title is a little larger than the chart's text and
    // the date, a fifth of its height lower, in the chart's size.
    if (ctx.items.ticked(otheritem::TodaysDate)) {
        const int size = ctx.vars.fontOf(ReportType::PedigreeChart).size;
        return drawChartHeading(ctx, prefix, nameWidth, h, date, DatePlace::Lowered, size * 1.3, size);
    }
    const double titleSize = ctx.doc.fontSize();
    return drawChartHeading(ctx, prefix, 4000, h, QString(), DatePlace::Lowered, titleSize, titleSize);
}

QString AllPeopleListTitle(const ReportContext&) {
    return QStringLiteral("List of All Recorded People");
}

QString FamilyNameListTitle(const ReportContext& ctx) {
    return QStringLiteral("List of ") + ctx.items.familyName + QStringLiteral("'s");
}

QString TimeLineTitle(const ReportContext&) {
    return QStringLiteral("Family Event Time Line");
}

QString FamilyNamesListTitle(const ReportContext&) {
    return QStringLiteral("List of Recorded ") + Msg[msg::FamilyNameField] + QStringLiteral("s");
}

// ---- Each report's page start ---------------------------------------------------------------

void StartDataSheetPage(ReportContext& ctx, const FontAsPageBegan& /*font*/) {
    drawBottomRule(ctx.doc);
}

void StartDescendantsPage(ReportContext& ctx, const FontAsPageBegan& /*font*/) {
    PageDocument& doc = ctx.doc;
    const int n = doc.pageCount();
    if (ctx.items.formatOptions[formatoption::HeadingOnEveryPage] ||
        (ctx.items.formatOptions[formatoption::HeadingOnFirstPageOnly] && n == 1))
        PrintReportHeading(ctx);
    if (ctx.vars.GenerationKeyFlag != 0) drawGenerationKey(ctx, ctx.vars.HeadingDrop);
    const ReportFont& f = ctx.vars.fontOf(ReportType::DescendantsChart);
    doc.setFontSize(f.size);
    doc.setFontName(f.name);
    doc.setFontBold(f.bold);
    doc.setFontItalic(f.italic);
}

void StartPedigreePage(ReportContext& ctx, const FontAsPageBegan& /*font*/) {
    if (ctx.items.otherItems[otheritem::PrintHeading] != 0) PrintReportHeading(ctx);
    ctx.doc.setCurrentX(ctx.doc.marginLeft());
    drawBottomRule(ctx.doc);
}

void StartAllPeoplePage(ReportContext& ctx, const FontAsPageBegan& font) {
    ctx.doc.setCurrentX(ctx.doc.marginLeft());
    drawBottomRule(ctx.doc);
    PrintReportHeading(ctx);
    keepListFont(ctx, ReportType::AllPeopleList, font);
}

void StartFamilyNameListPage(ReportContext& ctx, const FontAsPageBegan& font) {
    PrintReportHeading(ctx);
    keepListFont(ctx, ReportType::FamilyNameList, font);
}

void StartTimeLinePage(ReportContext& ctx, const FontAsPageBegan& /*font*/) {
    PageDocument& doc = ctx.doc;
    const double h = timeLineTop(ctx, ReportType::TimeLine);
    // Each column title over its column, where the builder measures it.
    const double eventX = TimeLineEventColumn(doc);
    doc.setFontBold(true);
    const double y = doc.currentY();
    doc.setCurrentX(doc.marginLeft());
    doc.printText(QStringLiteral("Date"));
    doc.setCurrentX(eventX);
    doc.setCurrentY(y);
    doc.printText(QStringLiteral("Event"));
    if (ctx.items.ticked(otheritem::PageNumbers)) drawBottomRule(doc);
    doc.setCurrentY(doc.currentY() + 1.2 * h);
    doc.setCurrentX(doc.marginLeft());
}

void StartFamilyNamesPage(ReportContext& ctx, const FontAsPageBegan& /*font*/) {
    timeLineTop(ctx, ReportType::FamilyNamesList);
    if (ctx.items.ticked(otheritem::PageNumbers)) drawBottomRule(ctx.doc);
}

void StartFamilyFormPage(ReportContext& ctx, const FontAsPageBegan& /*font*/) {
    // Without a partner shown the form is the person's alone.
    const QString person = Trim(ctx.family.selected.GivenNames.str()) + QLatin1Char(' ') +
                           Trim(ctx.family.selected.FamName.str());
    QString family =
        QStringLiteral("Family of ") + (ctx.vars.couple.partner >= 1
                                            ? ctx.vars.couple.partnerName + QStringLiteral(" and ") + person
                                            : person);
    const bool dated = ctx.items.ticked(otheritem::TodaysDate);
    const QString date = QStringLiteral("Date ") + PrintedDateText() + QLatin1Char(' ');
    // The header spans the frame; the names are cut short where they would
    // run into the date.
    PageDocument measure;
    UseReportFont(measure, FamilyFormHeaderFont());
    const FamilyFormLayout layout = FamilyFormGeometry(ctx.doc.pageWidth(), ctx.doc.pageHeight());
    const double room = layout.FormStyle != 0
                            ? layout.BoxWidth
                            : ctx.doc.pageWidth() - ctx.doc.marginLeft() - ctx.doc.marginRight();
    family = OneLineThatFits(measure, family,
                             room - (dated ? measure.textWidth(date) + titleDateGap(measure) : 0));
    ctx.doc.setHeader(dated ? family + QStringLiteral("||") + date : family);
}

void PageStart(ReportContext& ctx) {
    PageDocument& doc = ctx.doc;
    const ReportDescription& report = DescribeReport(ctx.vars.report);
    const int n = doc.pageCount();

    doc.setPenWidth(20);
    const FontAsPageBegan began{doc.fontSize(), doc.fontBold() ? FontWeight::Bold : FontWeight::Regular};
    const bool italic = doc.fontItalic();
    if (italic) doc.setFontItalic(false);

    // A heading this page draws says how far below the margin its rule is.
    ctx.vars.HeadingDrop = 0;

    const QString page = QStringLiteral("Page ") + Str(n);
    ctx.host.setStatusLabel(6, page);
    ctx.host.setProgressMessage(NL + page);
    ctx.host.processEvents();

    if (report.startPage) report.startPage(ctx, began);

    if (report.pageFont == PageStartFont::Header) {
        const ReportFont& f = ctx.vars.fontOf(report.type);
        doc.setHeaderFontName(f.name);
        doc.setHeaderFontSize(f.size);
        doc.setHeaderFontBold(f.bold);
    } else if (report.pageFont == PageStartFont::Body) {
        const ReportFont& f = ctx.vars.fontOf(report.type);
        doc.setFontSize(f.size);
        doc.setFontName(f.name);
        doc.setFontBold(f.bold);
    }
    doc.setHeaderFontItalic(false);

    const bool sheetPages = ctx.items.ticked(sheetitem::PageNumbers);
    const bool otherPages = ctx.items.ticked(otheritem::PageNumbers);
    if (sheetPages || otherPages) {
        const int first = LeadingNumber(
            ctx.items.firstPageNumbers[otherPages ? firstpagebox::OtherItems : firstpagebox::SheetItems]);
        doc.setFooter(QStringLiteral("||Page ") + Str(n + first - 1));
    } else {
        doc.setFooter(QStringLiteral(" "));
    }

    doc.setPenWidth(0);
    if (italic) doc.setFontItalic(true);
}

void ConnectPageStart(ReportContext& ctx, QObject* owner) {
    QObject::connect(&ctx.doc, &PageDocument::pageStart, owner, [&ctx] { PageStart(ctx); });
}
