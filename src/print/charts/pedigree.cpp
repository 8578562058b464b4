// How the pedigree chart keeps its texts apart: a crowded column closes its lines up, then takes a
// smaller font (below 4 points where the paper leaves no more room), so that no text touches
// another and the chart stays on one page on every paper; the parents' marriage stands between the
// father's texts and the mother's; a place takes two lines of its box at most; a ticked person
// number is printed whole, the family name shortened for it.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <QStringList>

#include "database/connect.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "platform/core/text.h"
#include "platform/core/textmeasure.h"
#include "platform/print/pagedocument.h"
#include "print/charts/chartrecords.h"
#include "print/pagestart.h"
#include "print/primitives.h"
#include "print/reportbuilders.h"
#include "print/reportcontext.h"
#include "print/textfit.h"

namespace {

constexpr int Generations = 5;

// Between the last text of one place and the first of the next.
constexpr double PlaceGap = 24;
// A place's lines never close up more than this, in ems of their font.
constexpr double MinPitchOfEm = 1.05;
// A crowded column's font gets smaller in these steps, down to this size.
constexpr double FontStep = 0.25;
constexpr double MinFontSize = 4;
// At most this many steps: a size far above any the Font dialog offers
// comes down in proportion to its need after them, so that the layout
// measures a few dozen sizes and not one for every step from there.
constexpr int MaxFontSteps = 80;
// Where even that has no room (a small paper turned on its side), the
// font gets smaller still, down to this.
constexpr double TinyFontSize = 0.5;
// A place's texts end this far short of the first line to their right (the
// place's connector, the parents' lines): clear of it, not touching.
constexpr double LineClearance = 60;

// Coordinates are kept as whole twips, rounded half to even.
int whole(double v) {
    return int(CInt(v));
}

// Measures in the document's current font, where the chart prints.
class DocumentMeasurer : public TextMeasurer {
public:
    explicit DocumentMeasurer(const PageDocument& doc) : m_doc(doc) {}
    double textWidth(const QString& text) const override { return m_doc.textWidth(text); }

private:
    const PageDocument& m_doc;
};

class PedigreeChart {
public:
    explicit PedigreeChart(ReportContext& ctx) : m_ctx(ctx), m_doc(ctx.doc), m_records(ctx.family) {}
    void build();

private:
    bool cancelled() {
        m_ctx.host.processEvents();
        return m_ctx.vars.CancelRequested;
    }
    // limit: how wide the text may be (lineLimit when none is given).
    void printFittedText(int x, int y, QString text, double limit = -1);
    // How wide a line beginning at x may be: a fifth of the printable width,
    // less where the right margin comes first.
    double lineLimit(double x) const;
    // How wide a place's text line beginning at left may be in the column
    // of generation g: as lineLimit, and clear of the lines to its right.
    double placeLimit(int generation, double left) const;
    // The family name, shortened so that the person number after it is
    // printed whole.
    QString familyLine(const QString& familyName, int person, double limit) const;
    // How a column's places are set: its font size, the distance from one
    // of a place's text lines to the next, and the font's line height and em
    // (the size in twips) at that size.
    struct ColumnLayout {
        double size = 0;
        double pitch = 0;
        double lineHeight = 0;
        double em = 0;
    };
    // How far a place's texts reach above and below its line.
    struct Extent {
        double above = 0;
        double below = 0;
    };
    struct Spread {
        double above = 0;  // room kept inside the top margin
        double below = 0;  // and inside the bottom margin
        std::array<ColumnLayout, 5> columns{};
    };
    Extent placeExtent(int generation, const ColumnLayout& column) const;
    ColumnLayout layoutAt(double size, double pitch) const;
    // child: the column before, whose parents' marriage stands between
    // each pair of this column's places (nullptr when none is printed).
    ColumnLayout fitColumn(int generation, double slot, double size, const ColumnLayout* child) const;
    Spread spreadPlaces(double height, const std::array<double, 5>& sizes) const;
    // The column before generation g when its places show their parents'
    // marriage, else nullptr.
    const ColumnLayout* childMarriage(const Spread& spread, int g) const {
        return g >= 1 && g - 1 <= 2 && m_ctx.items.ticked(otheritem::Partners)
                   ? &spread.columns[size_t(g - 1)]
                   : nullptr;
    }
    // left: where the column's texts begin.
    double sizeForDates(const std::array<int, 17>& places, int generation, double left, double size);
    // parents: the parents' column and the distance from this place's line
    // to each of theirs (none for the last generation).
    struct Parents {
        const ColumnLayout* column = nullptr;
        double offset = 0;
    };
    void printPlace(int person, int generation, int x, int yc, const ColumnLayout& column, Parents parents);
    // The two lines of the parents' marriage printed beside a place (none
    // when the person has no parents' family or both lines are empty).
    struct MarriageLines {
        QString first;
        QString second;
    };
    MarriageLines parentsMarriage(int person);
    // Where the marriage beside a place of the column at x begins, and how
    // wide its lines may be: clear of the parents' connector, which stands
    // beside the marriage where the column's slots are tight.
    double marriageLeft(int x) const;
    double marriageLimit(int x) const;
    // top and bottom: the room between the father's texts and the mother's.
    void printParentsMarriage(int person, int x, double top, double bottom, const ColumnLayout& column);
    void printTextInBox(const QString& text, int left, int right, int top, double size);

    ReportContext& m_ctx;
    PageDocument& m_doc;
    ChartRecords m_records;
    int m_width = 0;  // printable width W
    int m_colW = 0;
    int m_off = 0;  // the running text offset below a place's line
    // The line height of the chart's font, bold or not, by size.
    mutable std::map<double, double> m_lineHeights;
};

void PedigreeChart::printFittedText(int x, int y, QString text, double limit) {
    m_doc.setCurrentX(x);
    m_doc.setCurrentY(y);
    if (limit < 0) limit = lineLimit(x);
    if (m_doc.textWidth(text) > limit) {
        const QString whole = text;
        for (int n = 20; n >= 0; --n) {
            text = RTrim(whole.left(n)) + QStringLiteral("..");
            if (m_doc.textWidth(text) < limit) break;
        }
    }
    m_doc.printText(text);
}

double PedigreeChart::lineLimit(double x) const {
    const double right = m_doc.pageWidth() - m_doc.marginRight();
    return std::min((right - m_doc.marginLeft()) / 5 - 50, right - x);
}

double PedigreeChart::placeLimit(int generation, double left) const {
    const double limit = lineLimit(left);
    if (generation >= Generations - 1) return limit;
    // The column's anchor; its connector stands at anchor + W / 12, the
    // parents' lines begin at the next anchor less W / 8.5.
    const double anchor = left + m_colW;
    const double firstLine = std::min(anchor + m_width / 12.0, anchor + m_width / 5.0 - m_width / 8.5);
    return std::min(limit, firstLine - LineClearance - left);
}

QString PedigreeChart::familyLine(const QString& familyName, int person, double limit) const {
    const QString number = QStringLiteral("  #") + QString::number(person);
    if (m_doc.textWidth(familyName + number) < limit) return familyName + number;
    // A name of several words cut at a blank keeps the dots on the word
    // before it, and a name of which not a letter fits is left out: ".."
    // standing as a word of its own says nothing.
    for (qsizetype n = std::min<qsizetype>(20, familyName.size()); n >= 1; --n) {
        const QString kept = RTrim(familyName.left(n));
        if (kept.isEmpty()) continue;
        const QString line = kept + QStringLiteral("..") + number;
        if (m_doc.textWidth(line) < limit) return line;
    }
    // The column's font is made small enough for the number alone.
    return number.trimmed();
}

void PedigreeChart::printTextInBox(const QString& text, int left, int right, int top, double size) {
    const double marginLeft = m_doc.marginLeft();
    const double marginRight = m_doc.marginRight();
    m_doc.setMarginLeft(left);
    m_doc.setMarginRight(m_doc.pageWidth() - right);
    m_doc.setFontSize(size);
    m_doc.setCurrentX(left);
    m_doc.setCurrentY(top);
    // Two lines at most, as the layout keeps room for.
    m_doc.printParagraph(TwoLinesThatFit(m_doc, text, right - left));
    m_doc.setMarginLeft(marginLeft);
    m_doc.setMarginRight(marginRight);
}

PedigreeChart::MarriageLines PedigreeChart::parentsMarriage(int person) {
    const int m = FindParentsFamily(m_ctx.family, person);
    if (m < 1 || m > limits::MaxMarriages) return {};
    MarriageDetailRecord detail;
    m_records.marriageDetail(m, detail);
    MarriageRecord& row = m_ctx.family.marriages[m];
    if (row.Divorced > 0 && row.NotMarried > 0) {
        row.Divorced = 0;
        row.NotMarried = 0;
    }
    const QString date = Trim(detail.MarriedDate);
    QString first, second;
    if (row.Divorced == -1) {
        first = Msg[msg::MarriedOn];
        second = date + QStringLiteral(" - Div.");
    } else if (row.NotMarried == -1) {
        first = Msg[msg::NotMarried];
    } else if (row.Divorced == 0 && row.NotMarried == 0) {
        first = Msg[msg::MarriedOn];
        second = date + QLatin1Char('.');
    }
    return {first, second};
}

double PedigreeChart::marriageLeft(int x) const {
    // A fixed share of the paper's width from the place, but never left of
    // the place's connector (x + W / 12): narrow margins widen the columns
    // and would put the texts over it and against the place's box.
    return whole(std::max(x + m_doc.pageWidth() / 13.2, x + m_width / 12.0 + LineClearance));
}

double PedigreeChart::marriageLimit(int x) const {
    const double left = marriageLeft(x);
    const double connector = whole(whole(x + m_width / 5.0) + m_width / 12.0);
    return std::min(lineLimit(left), connector - LineClearance - left);
}

void PedigreeChart::printParentsMarriage(int person, int x, double top, double bottom,
                                         const ColumnLayout& column) {
    const int m = FindParentsFamily(m_ctx.family, person);
    if (m < 1 || m > limits::MaxMarriages) return;
    const auto [first, second] = parentsMarriage(person);
    // The two lines a pitch apart, their bodies in the middle of the room
    // the parents' places leave between them: centred on the place's line
    // they would run into the father's texts below his line, which reach
    // further than the mother's above hers.
    const int tx = int(marriageLeft(x));
    const double firstTop = (top + bottom) / 2 - column.lineHeight - (column.pitch - column.em) / 2;
    printFittedText(tx, whole(firstTop), first, marriageLimit(x));
    printFittedText(tx, whole(firstTop + column.pitch), second, marriageLimit(x));
}

void PedigreeChart::printPlace(int person, int generation, int x, int yc, const ColumnLayout& column,
                               Parents parents) {
    const ReportItems& items = m_ctx.items;
    const int xl = x - m_colW;
    const double pitch = column.pitch;
    PersonRecord rec;
    if (!m_records.person(person, rec)) return;

    // Each line a pitch below the one before; the family name ends on the
    // place's line, the dates begin below it.
    m_doc.setFontSize(column.size);
    m_doc.setFontBold(true);
    const double limit = placeLimit(generation, xl);
    if (items.ticked(otheritem::Name)) {
        const double th = m_doc.lineHeight();
        const QString given = TakeLineThatFits(rec.GivenNames, m_width / 5.0, DocumentMeasurer(m_doc));
        printFittedText(xl, whole(yc - th - pitch), given, limit);
        // A ticked number is printed whole: the name is shortened for it.
        const QString family = Trim(rec.FamName);
        if (items.ticked(otheritem::PersonNumber))
            printFittedText(xl, whole(yc - th), familyLine(family, person, limit), limit);
        else
            printFittedText(xl, whole(yc - th), family, limit);
    }
    m_doc.setFontBold(false);

    const bool nearGeneration = generation <= 2;
    if (items.ticked(otheritem::DateOfBirth)) {
        m_doc.setCurrentX(xl);
        m_doc.setCurrentY(yc);
        m_doc.printText(Msg[msg::BornPrefix] + Trim(rec.DOB));
        m_off = whole(m_off + pitch);
    }
    const QString birthPlace = Trim(rec.BirthPlace);
    if (items.ticked(otheritem::PlaceOfBirth) && !birthPlace.isEmpty() && nearGeneration) {
        printTextInBox(birthPlace, xl, whole(x + m_colW / 1.4), yc + m_off, column.size);
        // The next line begins below the place's last line.
        m_off = whole(m_doc.currentY() - yc);
    }
    const QString death = Trim(rec.DOD);
    if (items.ticked(otheritem::DateOfDeath) && !death.isEmpty()) {
        m_doc.setCurrentX(xl);
        m_doc.setCurrentY(yc + m_off);
        m_doc.printText(Msg[msg::DiedPrefix] + death);
        m_off = whole(m_off + pitch);
    }
    const QString deathPlace = Trim(rec.DeathPlace);
    if (items.ticked(otheritem::PlaceOfDeath) && !deathPlace.isEmpty() && nearGeneration)
        printTextInBox(deathPlace, xl, whole(x + m_colW / 1.4), yc + m_off, column.size);
    if (items.ticked(otheritem::Partners) && nearGeneration && parents.column &&
        GetFather(m_ctx.family, person) >= 1) {
        const Extent e = placeExtent(generation + 1, *parents.column);
        printParentsMarriage(person, x, yc - parents.offset + e.below, yc + parents.offset - e.above, column);
    }
}

PedigreeChart::Extent PedigreeChart::placeExtent(int generation, const ColumnLayout& column) const {
    const ReportItems& items = m_ctx.items;
    const double h = column.lineHeight;
    const double p = column.pitch;
    // A line's text body is the font's em below the leading the font keeps
    // above it for accents: the given names' body starts a pitch and an em
    // above the place's line, the family name's body ends on it.
    Extent e;
    if (items.ticked(otheritem::Name)) e.above = p + column.em;
    const bool places = generation <= 2;
    double off = 0;
    if (items.ticked(otheritem::DateOfBirth)) {
        e.below = std::max(e.below, off + h);
        off += p;
    }
    // A place takes at most two lines of its box.
    if (items.ticked(otheritem::PlaceOfBirth) && places) {
        e.below = std::max(e.below, off + 2 * h);
        off += 2 * h;
    }
    if (items.ticked(otheritem::DateOfDeath)) {
        e.below = std::max(e.below, off + h);
        off += p;
    }
    if (items.ticked(otheritem::PlaceOfDeath) && places) e.below = std::max(e.below, off + 2 * h);
    return e;
}

PedigreeChart::ColumnLayout PedigreeChart::layoutAt(double size, double pitch) const {
    ColumnLayout c;
    c.size = size;
    c.em = size * 20;
    c.pitch = pitch;
    // The layout tries the same sizes again and again as it settles.
    if (const auto known = m_lineHeights.find(size); known != m_lineHeights.end()) {
        c.lineHeight = known->second;
        return c;
    }
    const double oldSize = m_doc.fontSize();
    const bool oldBold = m_doc.fontBold();
    m_doc.setFontSize(size);
    m_doc.setFontBold(false);
    c.lineHeight = m_doc.lineHeight();
    m_doc.setFontBold(true);
    c.lineHeight = std::max(c.lineHeight, m_doc.lineHeight());
    m_doc.setFontBold(oldBold);
    m_doc.setFontSize(oldSize);
    m_lineHeights.emplace(size, c.lineHeight);
    return c;
}

// The places of a column are a slot apart. Their lines stand a font's line
// height apart where the slot has room; where it has not, the lines close up
// to a little more than the font's em (the bodies still clear of each other),
// and only then does the column's font get smaller.
PedigreeChart::ColumnLayout PedigreeChart::fitColumn(int generation, double slot, double size,
                                                     const ColumnLayout* child) const {
    // A marriage's two lines, a pitch apart in the child's font, stand
    // between the father's place and the mother's.
    const double marriage = child ? child->lineHeight + child->pitch + PlaceGap : 0;
    const auto need = [&](const ColumnLayout& c) {
        const Extent e = placeExtent(generation, c);
        return e.above + e.below + PlaceGap + marriage;
    };
    // A font chosen smaller than the smallest step stays as it was chosen.
    const double smallestSize = std::min(MinFontSize, size);
    double s = size;
    for (int step = 0; s >= smallestSize && step < MaxFontSteps; s -= FontStep, ++step) {
        ColumnLayout loose = layoutAt(s, 0);
        const double tightPitch = std::min(loose.lineHeight, loose.em * MinPitchOfEm);
        loose.pitch = loose.lineHeight;
        const double looseNeed = need(loose);
        if (looseNeed <= slot) return loose;
        ColumnLayout tight = loose;
        tight.pitch = tightPitch;
        const double tightNeed = need(tight);
        if (tightNeed <= slot) {
            // The need grows in step with the pitch.
            if (looseNeed > tightNeed)
                tight.pitch += (loose.pitch - tightPitch) * (slot - tightNeed) / (looseNeed - tightNeed);
            return tight;
        }
    }
    // The need shrinks with the font but for the fixed gaps: each try
    // takes the size down by the share of room still missing, and a little
    // more.
    for (s = std::max(s, smallestSize);;) {
        ColumnLayout tight = layoutAt(s, 0);
        tight.pitch = std::min(tight.lineHeight, tight.em * MinPitchOfEm);
        const double tightNeed = need(tight);
        if (tightNeed <= slot || s <= TinyFontSize) return tight;
        s = std::max(TinyFontSize, s * std::min(0.95, slot / tightNeed));
    }
}

// The dates are not shortened: a column whose widest date line would reach
// into the next column, or whose parents' marriage would reach their
// connector, gets a font in which it does not.
double PedigreeChart::sizeForDates(const std::array<int, 17>& places, int generation, double left,
                                   double size) {
    const ReportItems& items = m_ctx.items;
    QStringList lines;
    // The shortest a ticked person number's line can be, in bold.
    QStringList boldLines;
    // The parents' marriage beside a place, whole too: where the column's
    // slots are tight it stands beside the parents' connector, which a
    // longer line would cross into the grandparents' texts.
    QStringList marriageLines;
    for (int k = 0; k < (1 << generation); ++k) {
        PersonRecord rec;
        if (places[size_t(k)] < 1 || !m_records.person(places[size_t(k)], rec)) continue;
        if (items.ticked(otheritem::DateOfBirth)) lines.append(Msg[msg::BornPrefix] + Trim(rec.DOB));
        if (items.ticked(otheritem::DateOfDeath) && !Trim(rec.DOD).isEmpty())
            lines.append(Msg[msg::DiedPrefix] + Trim(rec.DOD));
        if (items.ticked(otheritem::Name) && items.ticked(otheritem::PersonNumber))
            boldLines.append(QStringLiteral("#") + QString::number(places[size_t(k)]));
        if (items.ticked(otheritem::Partners) && generation <= 2 && generation < Generations - 1 &&
            GetFather(m_ctx.family, places[size_t(k)]) >= 1) {
            const MarriageLines marriage = parentsMarriage(places[size_t(k)]);
            marriageLines.append(marriage.first);
            marriageLines.append(marriage.second);
        }
    }
    // The widths are compared below the limit, as the fitted texts are.
    const double limit = placeLimit(generation, left) - 1;
    const double marriageRoom = marriageLimit(int(left) + m_colW) - 1;
    const double oldSize = m_doc.fontSize();
    const bool oldBold = m_doc.fontBold();
    const auto widestAt = [&](double s) {
        m_doc.setFontSize(s);
        double widest = 0;
        m_doc.setFontBold(false);
        for (const QString& line : lines) widest = std::max(widest, m_doc.textWidth(line));
        m_doc.setFontBold(true);
        for (const QString& line : boldLines) widest = std::max(widest, m_doc.textWidth(line));
        return widest;
    };
    const auto widestMarriageAt = [&](double s) {
        m_doc.setFontSize(s);
        m_doc.setFontBold(false);
        double widest = 0;
        for (const QString& line : marriageLines) widest = std::max(widest, m_doc.textWidth(line));
        return widest;
    };
    const auto fitsAt = [&](double s) { return widestAt(s) <= limit && widestMarriageAt(s) <= marriageRoom; };
    double s = size;
    const double smallestSize = std::min(MinFontSize, size);
    for (int step = 0; s > smallestSize && step < MaxFontSteps; s -= FontStep, ++step)
        if (fitsAt(s)) break;
    s = std::max(s, smallestSize);
    // A narrow paper: widths grow with the size, so the size they fit in
    // follows from one measure; a second makes up for rounding.
    for (int pass = 0; pass < 2 && s > TinyFontSize; ++pass) {
        const double widest = widestAt(s);
        const double widestMarriage = widestMarriageAt(s);
        if (widest <= limit && widestMarriage <= marriageRoom) break;
        const double share = std::min(widest > limit ? limit / widest : 1.0,
                                      widestMarriage > marriageRoom ? marriageRoom / widestMarriage : 1.0);
        s = std::max(TinyFontSize, s * share * 0.99);
    }
    m_doc.setFontBold(oldBold);
    m_doc.setFontSize(oldSize);
    return s;
}

// Spreads the places over the printable height. The first and last places
// of a column stand half a slot from the ends of the height the columns
// share; what of their texts reaches further needs room there, and the
// slots shrink as the room grows, so the room is worked out again until it
// holds.
PedigreeChart::Spread PedigreeChart::spreadPlaces(double height, const std::array<double, 5>& sizes) const {
    Spread spread;
    // Each pass leaves less room or settles; a small paper on its side takes
    // a few more passes than most.
    for (int pass = 0; pass < 16; ++pass) {
        const double shared = std::max(0.0, height - spread.above - spread.below);
        Spread next;
        for (int g = 0; g < Generations; ++g) {
            const double slot = std::floor(shared / std::pow(2.0, g));
            next.columns[size_t(g)] = fitColumn(g, slot, sizes[size_t(g)], childMarriage(next, g));
            const Extent e = placeExtent(g, next.columns[size_t(g)]);
            // Positions are rounded to whole twips; the slots' bottoms add up
            // the rounding of each slot's height, half a twip a slot at most.
            next.above = std::max(next.above, std::ceil(e.above - slot / 2 + 2));
            next.below = std::max(next.below, std::ceil(e.below - slot / 2 + 2 + std::ldexp(0.5, g)));
        }
        // Never more than the page has.
        next.above = std::clamp(next.above, 0.0, height / 4);
        next.below = std::clamp(next.below, 0.0, height / 4);
        const bool settled = next.above <= spread.above && next.below <= spread.below;
        spread.columns = next.columns;
        if (settled) break;
        spread.above = std::max(spread.above, next.above);
        spread.below = std::max(spread.below, next.below);
    }
    // The columns as they fit the slots that are finally used.
    const double shared = std::max(0.0, height - spread.above - spread.below);
    for (int g = 0; g < Generations; ++g)
        spread.columns[size_t(g)] =
            fitColumn(g, std::floor(shared / std::pow(2.0, g)), sizes[size_t(g)], childMarriage(spread, g));
    return spread;
}

void PedigreeChart::build() {
    if (RefusedUnreadable(m_ctx, m_records.unreadable())) return;
    PreviewVars& vars = m_ctx.vars;
    const ReportItems& items = m_ctx.items;
    m_doc.setFontItalic(false);
    const double L = m_doc.marginLeft();
    const double R = m_doc.marginRight();
    const double T = m_doc.marginTop();
    const double B = m_doc.marginBottom();
    const double pageWidth = m_doc.pageWidth();
    m_width = whole(pageWidth - L - R);
    m_ctx.host.fitPreviewToViewport();
    m_doc.startDoc();

    // With "Print heading" ticked the page start has drawn the heading
    // already; drawing it again would only print every text twice.
    bool anyItem = false;
    for (int i = otheritem::Name; i <= otheritem::PrintHeading; ++i)
        anyItem = anyItem || items.ticked(otheritem::OtherItem(i));
    // The chart begins at the top margin, or at the heading's rule where
    // the heading moved down to stay on the paper.
    double chartTop = T + vars.HeadingDrop;
    if (!anyItem) {
        m_doc.measureText(QStringLiteral("X"));
        const double h = m_doc.measuredHeight();
        // Above the rule at the top margin, or lower with the rule where it
        // would reach above the paper.
        const HeadingPlace place = HeadingOnThePaper(T, T - 1.2 * h, h);
        chartTop = place.ruleY;
        DrawLine(m_doc, whole(L), whole(place.ruleY), whole(pageWidth - R), whole(place.ruleY));
        m_doc.setFontBold(true);
        m_doc.setFontSize(m_doc.fontSize() * 1.2);
        m_doc.setCurrentX(L);
        m_doc.setCurrentY(place.titleY);
        m_doc.printText(QStringLiteral("Pedigree of "));
    }

    ReportFont& font = vars.fontOf(ReportType::PedigreeChart);
    if (Trim(font.name).isEmpty()) font.name = QStringLiteral("Arial");
    if (font.size == 0) font.size = PrintedFontSize(ReportType::PedigreeChart, font);
    UseReportFont(m_doc, font);
    m_doc.setPenWidth(10);
    m_ctx.host.fitPreviewToViewport();

    std::array<std::array<int, 17>, Generations> ancestors{};
    ancestors[0][0] = m_ctx.family.selected.PerNum;
    for (int g = 1; g < Generations; ++g) {
        for (int k = 0; k <= (1 << g) - 2; k += 2) {
            const int child = ancestors[size_t(g - 1)][size_t(k / 2)];
            if (child >= 1) {
                ancestors[size_t(g)][size_t(k)] = GetFather(m_ctx.family, child);
                ancestors[size_t(g)][size_t(k + 1)] = GetMother(m_ctx.family, child);
            }
        }
    }

    // A new line, then the current x where the chart's first column is.
    m_doc.printText(QStringLiteral("\r"));
    m_doc.setCurrentX(1000);
    // The places' texts reach above and below their lines; the places are
    // spread over the height that leaves room for them inside the margins.
    m_colW = whole(m_width / 9.0);
    int x = whole(L + m_width / 8.5);
    std::array<double, 5> sizes{};
    for (int g = 0, column = x; g < Generations; ++g, column = whole(column + m_width / 5.0))
        sizes[size_t(g)] = sizeForDates(ancestors[size_t(g)], g, column - m_colW, m_doc.fontSize());
    const Spread spread = spreadPlaces(m_doc.pageHeight() - chartTop - B, sizes);
    const double top = chartTop + spread.above;
    const int H = whole(m_doc.pageHeight() - chartTop - B - spread.above - spread.below);

    const auto cancel = [this] { m_doc.killDoc(); };
    for (int g = 0; g < Generations; ++g) {
        if (cancelled()) return cancel();
        const int slotHeight = whole(H / std::pow(2.0, g));
        qint32 yb = whole(top + slotHeight);
        const int half = whole(slotHeight / 2.0);
        const int lineRight = whole(x + m_width / 12.0);
        const int lineLeft = whole(x - m_width / 8.5);
        for (int k = 0; k < (1 << g); ++k) {
            if (cancelled()) return cancel();
            const int yc = yb - half;
            DrawLine(m_doc, lineRight, yc, lineLeft, yc);
            if (g < Generations - 1)
                DrawLine(m_doc, lineRight, whole(yc + half / 2.0), lineRight, whole(yc - half / 2.0));
            const int person = ancestors[size_t(g)][size_t(k)];
            const Parents parents =
                g < Generations - 1 ? Parents{&spread.columns[size_t(g + 1)], half / 2.0} : Parents{};
            if (person >= 1) printPlace(person, g, x, yc, spread.columns[size_t(g)], parents);
            yb += slotHeight;
            m_off = 0;
            if (m_ctx.vars.CancelRequested) return cancel();
        }
        x = whole(x + m_width / 5.0);
    }

    m_ctx.host.setBusy(false);
    m_doc.endDoc();
    m_doc.setFooter(QString());
    m_ctx.host.fitPreviewToViewport();
}

}  // namespace

void BuildPedigreeChart(ReportContext& ctx) {
    PedigreeChart(ctx).build();
}
