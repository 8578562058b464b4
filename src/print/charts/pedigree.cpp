#include <algorithm>
#include <array>
#include <cmath>

#include <QStringList>

#include "database/connect.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/vars.h"
#include "platform/core/text.h"
#include "platform/core/textmeasure.h"
#include "platform/print/pagedocument.h"
#include "print/charts/chartrecords.h"
#include "print/primitives.h"
#include "print/reportbuilders.h"
#include "print/reportcontext.h"

namespace {

// Items of the panel the chart reads.
constexpr int ItemName = 0;
constexpr int ItemPersonNumber = 1;
constexpr int ItemDateOfBirth = 4;
constexpr int ItemDateOfDeath = 5;
constexpr int ItemPlaceOfBirth = 6;
constexpr int ItemPlaceOfDeath = 7;
constexpr int ItemPartners = 8;
constexpr int ItemPrintHeading = 9;

constexpr int Generations = 5;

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
    explicit PedigreeChart(ReportContext& ctx) : m_ctx(ctx), m_doc(ctx.doc) {}
    void build();

private:
    bool cancelled() {
        m_ctx.host.processEvents();
        return CancelFlag;
    }
    void printPlace(int person, int generation, int x, int yc);
    void printParentsMarriage(int person, int x, int yc, double h);
    void printFittedText(int x, int y, QString text);
    struct Room {
        double above = 0;
        double below = 0;
    };
    Room roomAroundPlaces(double height);
    void printTextInBox(const QString& text, int left, int right, int top, double size);

    ReportContext& m_ctx;
    PageDocument& m_doc;
    ChartRecords m_records;
    int m_width = 0;  // printable width W
    int m_colW = 0;
    int m_off = 0;  // the running text offset below a place's line
};

void PedigreeChart::printFittedText(int x, int y, QString text) {
    m_doc.setCurrentX(x);
    m_doc.setCurrentY(y);
    const double limit = (m_doc.pageWidth() - m_doc.marginLeft() - m_doc.marginRight()) / 5 - 50;
    if (m_doc.textWidth(text) > limit) {
        const QString whole = text;
        for (int n = 20; n >= 0; --n) {
            text = whole.left(n) + QStringLiteral("..");
            if (m_doc.textWidth(text) < limit) break;
        }
    }
    m_doc.printText(text);
}

void PedigreeChart::printTextInBox(const QString& text, int left, int right, int top, double size) {
    const double marginLeft = m_doc.marginLeft();
    const double marginRight = m_doc.marginRight();
    m_doc.setMarginLeft(left);
    m_doc.setMarginRight(m_doc.pageWidth() - right);
    m_doc.setFontSize(size);
    m_doc.setCurrentX(left);
    m_doc.setCurrentY(top);
    m_doc.printParagraph(text);
    m_doc.setMarginLeft(marginLeft);
    m_doc.setMarginRight(marginRight);
}

void PedigreeChart::printParentsMarriage(int person, int x, int yc, double h) {
    const int m = FindParentsFamily(person);
    if (m < 1 || m > limits::MaxMarriages) return;
    MarriageDetailRecord detail;
    m_records.marriageDetail(m, detail);
    MarriageRecord& row = MarIdx[size_t(m)];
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
    const int tx = whole(x + m_doc.pageWidth() / 13.2);
    printFittedText(tx, whole(yc - 0.4 * h), first);
    printFittedText(tx, whole(yc + 0.4 * h), second);
}

void PedigreeChart::printPlace(int person, int generation, int x, int yc) {
    const ReportItems& items = m_ctx.items;
    const double chartSize = m_ctx.vars.fontOf(ReportType::PedigreeChart).size;
    const int xl = x - m_colW;
    PersonRecord rec;
    if (!m_records.person(person, rec)) return;

    m_doc.setFontBold(true);
    if (items.ticked3(ItemName)) {
        const double th = m_doc.lineHeight();
        const QString given = TakeLineThatFits(rec.GivenNames, m_width / 5.0, DocumentMeasurer(m_doc));
        printFittedText(xl, whole(yc - 1.7 * th), given);
        QString family = Trim(rec.FamName);
        if (items.ticked3(ItemPersonNumber)) family += QStringLiteral("  #") + QString::number(person);
        printFittedText(xl, whole(yc - th), family);
    }
    m_doc.setFontBold(false);

    const bool nearGeneration = generation <= 2;
    if (items.ticked3(ItemDateOfBirth)) {
        m_doc.setCurrentX(xl);
        m_doc.setCurrentY(yc);
        m_doc.printText(Msg[msg::BornPrefix] + Trim(rec.DOB));
        m_off = whole(m_off + 0.8 * m_doc.lineHeight());
    }
    const QString birthPlace = Trim(rec.BirthPlace);
    if (items.ticked3(ItemPlaceOfBirth) && !birthPlace.isEmpty() && nearGeneration) {
        const double y0 = m_doc.currentY();
        printTextInBox(birthPlace, xl, whole(x + m_colW / 1.4), yc + m_off, chartSize);
        const double h = m_doc.lineHeight();
        m_off = whole(m_off + (m_doc.currentY() > y0 + 1.6 * h ? 1.5 : 0.8) * h);
    }
    const QString death = Trim(rec.DOD);
    if (items.ticked3(ItemDateOfDeath) && !death.isEmpty()) {
        m_doc.setCurrentX(xl);
        m_doc.setCurrentY(yc + m_off);
        m_doc.printText(Msg[msg::DiedPrefix] + death);
        m_off = whole(m_off + 0.8 * m_doc.lineHeight());
    }
    const QString deathPlace = Trim(rec.DeathPlace);
    if (items.ticked3(ItemPlaceOfDeath) && !deathPlace.isEmpty() && nearGeneration)
        printTextInBox(deathPlace, xl, whole(x + m_colW / 1.4), yc + m_off, chartSize);
    if (items.ticked3(ItemPartners) && nearGeneration && GetFather(person) >= 1)
        printParentsMarriage(person, x, yc, m_doc.lineHeight());
}

PedigreeChart::Room PedigreeChart::roomAroundPlaces(double height) {
    const ReportItems& items = m_ctx.items;
    const bool bold = m_doc.fontBold();
    m_doc.setFontBold(false);
    const double lh = m_doc.lineHeight();
    m_doc.setFontBold(true);
    const double th = m_doc.lineHeight();
    m_doc.setFontBold(bold);
    // As printPlace lays them out: the names above the line, then the dates
    // from the line down, with the places (at most two lines each taken) in
    // the nearer generations.
    const double above = items.ticked3(ItemName) ? 1.7 * th : 0;
    const auto below = [&](int generation) {
        const bool places = generation <= 2;
        double off = 0, bottom = 0;
        if (items.ticked3(ItemDateOfBirth)) {
            bottom = std::max(bottom, off + lh);
            off += 0.8 * lh;
        }
        if (items.ticked3(ItemPlaceOfBirth) && places) {
            bottom = std::max(bottom, off + 2 * lh);
            off += 1.5 * lh;
        }
        if (items.ticked3(ItemDateOfDeath)) {
            bottom = std::max(bottom, off + lh);
            off += 0.8 * lh;
        }
        if (items.ticked3(ItemPlaceOfDeath) && places) bottom = std::max(bottom, off + 2 * lh);
        return bottom;
    };
    // The first and last places of a generation stand half a slot from the
    // ends of the height they share; what reaches further needs room there.
    // The slots shrink as the room grows, so the room is worked out again
    // until it holds.
    Room room;
    for (int pass = 0; pass < 4; ++pass) {
        const double shared = std::max(0.0, height - room.above - room.below);
        Room need;
        for (int g = 0; g < Generations; ++g) {
            const double places = std::pow(2.0, g);
            const double half = shared / places / 2;
            // Slot heights are whole twips: each may add half a twip.
            const double rounding = places / 2 + 1;
            need.above = std::max(need.above, std::ceil(above - half + rounding));
            need.below = std::max(need.below, std::ceil(below(g) - half + rounding));
        }
        room = need;
    }
    // Never more than the page has.
    room.above = std::clamp(room.above, 0.0, height / 4);
    room.below = std::clamp(room.below, 0.0, height / 4);
    return room;
}

void PedigreeChart::build() {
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
    for (int i = 0; i <= ItemPrintHeading; ++i) anyItem = anyItem || items.ticked3(i);
    if (!anyItem) {
        m_doc.measureText(QStringLiteral("X"));
        const double h = m_doc.measuredHeight();
        DrawLine(m_doc, whole(L), whole(T), whole(pageWidth - R), whole(T));
        m_doc.setFontBold(true);
        m_doc.setFontSize(m_doc.fontSize() * 1.2);
        m_doc.setCurrentX(L);
        m_doc.setCurrentY(T - 1.2 * h);
        m_doc.printText(QStringLiteral("Pedigree of "));
    }

    ReportFont& font = vars.fontOf(ReportType::PedigreeChart);
    if (Trim(font.name).isEmpty()) font.name = QStringLiteral("Arial");
    if (font.size == 0) font.size = 8;
    UseReportFont(m_doc, font);
    m_doc.setPenWidth(10);
    m_ctx.host.fitPreviewToViewport();

    std::array<std::array<int, 17>, Generations> ancestors{};
    ancestors[0][0] = SelectedRec.PerNum;
    for (int g = 1; g < Generations; ++g) {
        for (int k = 0; k <= (1 << g) - 2; k += 2) {
            const int child = ancestors[size_t(g - 1)][size_t(k / 2)];
            if (child >= 1) {
                ancestors[size_t(g)][size_t(k)] = GetFather(child);
                ancestors[size_t(g)][size_t(k + 1)] = GetMother(child);
            }
        }
    }

    // A new line, then the current x where the chart's first column is.
    m_doc.printText(QStringLiteral("\r"));
    m_doc.setCurrentX(1000);
    // The places' texts reach above and below their lines; the places are
    // spread over the height that leaves room for them inside the margins.
    const Room room = roomAroundPlaces(m_doc.pageHeight() - T - B);
    const double top = T + room.above;
    const int H = whole(m_doc.pageHeight() - T - B - room.above - room.below);
    m_colW = whole(m_width / 9.0);
    int x = whole(L + m_width / 8.5);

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
            if (person >= 1) printPlace(person, g, x, yc);
            yb += slotHeight;
            m_off = 0;
            if (CancelFlag) return cancel();
        }
        x = whole(x + m_width / 5.0);
    }

    m_ctx.host.setBusy(false);
    m_doc.endDoc();
    m_doc.setFooter(QString());
    m_ctx.host.fitPreviewToViewport();
}

}  // namespace

void PrintPedigreeChart(ReportContext& ctx) {
    PedigreeChart(ctx).build();
}
