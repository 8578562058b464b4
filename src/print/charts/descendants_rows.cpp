/*
 * Prints the chart's rows. Each row is a table row with a padding column followed by 12 generation
 * columns, of which only the current generation's is wide, and its text comes from vars.GenCells
 * at the generation's index. A person gets a name row (bold, with a connector from the parent's
 * line from the second generation on), then birth and death rows; a partner gets marriage, name,
 * birth and death rows in the same column. Before the name row is printed, pageBottomTest closes
 * the generation lines and starts a new page when fewer than three line pitches are left.
 */
#include <cmath>

#include "database/messages.h"
#include "database/namefit.h"
#include "platform/core/text.h"
#include "platform/print/pagedocument.h"
#include "print/charts/descendants.h"
#include "print/primitives.h"
#include "print/reportcontext.h"

namespace descendants {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// How far a connector reaches past the edge of its child's column.
constexpr int ConnectorOverrun = 50;

// The column format of a row: column `generation` wide, the others narrow.
QString columnFormat(int generation, bool wide) {
    // Wide pages give generations 0–4 a 7000-wide column, 5, 6, 7, 9 and 10 6000, and 8 and 11
    // 5000; narrow pages use 4000 for every generation.
    int width = 4000;
    if (wide) {
        switch (generation) {
            case 5:
            case 6:
            case 7:
            case 9:
            case 10:
                width = 6000;
                break;
            case 8:
            case 11:
                width = 5000;
                break;
            default:
                width = 7000;
                break;
        }
    }
    const QString narrow = QString::number(wide ? 500 : 300);
    QString format;
    for (int g = 0; g <= MaxGeneration; ++g)
        format += (g == generation ? QString::number(width) : narrow) + QLatin1Char('|');
    // Example: generation 2 on a narrow page gives "300|300|4000|300|…|300|~" with 12 columns;
    // readRow skips the empty piece after the last '|'.
    return format + QLatin1Char('~');
}

}  // namespace

bool Chart::wideLayout() const {
    return m_ctx.doc.pageWidth() > 9990;
}

void Chart::measureLinePitch() {
    m_ctx.doc.measureText(QStringLiteral("X"));
    m_xHeight = m_ctx.doc.measuredHeight();
    // The pitch is twice the height of "X" in the current font; pageBottomTest needs three pitches
    // left above the bottom margin.
    m_linePitch = 2 * m_xHeight;
}

void Chart::pageBottomTest() {
    const PageDocument& doc = m_ctx.doc;
    if (doc.currentY() > doc.pageHeight() - doc.marginBottom() - 3 * m_linePitch) closeGenerationLines();
}

int Chart::countChildren(int person) const {
    // Every marriage naming the person counts, whatever the sex recorded, so
    // that the line under a parent of unknown sex opens as any other.
    int count = 0;
    // Each child slot that names a person of the file counts, across all the person's marriages.
    for (int m : m_records.marriagesOf(person)) count += int(m_records.childrenOf(m).size());
    return count;
}

QString Chart::birthText(const PersonRecord& rec) const {
    const QString date = Trim(rec.DOB);
    const QString place = Trim(rec.BirthPlace);
    const bool placeTicked = m_ctx.items.ticked(otheritem::PlaceOfBirth);
    if (m_ctx.items.ticked(otheritem::DateOfBirth)) {
        // With the date option ticked, the born prefix is printed even when the date is empty; the
        // place is added only when its option is ticked and the place is not empty.
        if (placeTicked && !place.isEmpty()) return Msg[msg::BornPrefix] + date + Msg[msg::AtJoiner] + place;
        return Msg[msg::BornPrefix] + date;
    }
    if (placeTicked && !place.isEmpty()) return Msg[msg::BornAt] + place;
    return {};
}

QString Chart::deathText(const PersonRecord& rec, bool partner) const {
    const QString date = Trim(rec.DOD);
    // With no date of death, nothing is printed, not even a ticked place.
    if (date.isEmpty()) return {};
    const QString place = Trim(rec.DeathPlace);
    const bool placeTicked = m_ctx.items.ticked(otheritem::PlaceOfDeath);
    if (m_ctx.items.ticked(otheritem::DateOfDeath)) {
        // Only partners get the three leading blanks, and only when the place option is off.
        if (!placeTicked) return (partner ? QStringLiteral("   ") : QString()) + Msg[msg::DiedPrefix] + date;
        if (!place.isEmpty()) return Msg[msg::DiedPrefix] + date + Msg[msg::AtJoiner] + place;
        return Msg[msg::DiedPrefix] + date;
    }
    if (placeTicked && !place.isEmpty()) return Msg[msg::DiedAt] + place;
    return {};
}

void Chart::addCellRow(const QString& text) {
    // A blank text adds no row, so missing dates leave no empty lines.
    if (Trim(text).isEmpty()) return;
    m_ctx.vars.GenCells[size_t(m_genLevel)] = text;
    printDescendantRow(m_genLevel, 0);
}

void Chart::printDescendantEntry(int person, const PersonRecord& rec, bool lastChild) {
    PageDocument& doc = m_ctx.doc;
    PreviewVars& vars = m_ctx.vars;
    const int level = m_genLevel;
    // GenCells is cleared before each row it builds, so no cell carries text over from the row
    // before.
    vars.GenCells.fill(QString());
    const int children = countChildren(person);
    measureLinePitch();

    const QString name = m_ctx.items.ticked(otheritem::PersonNumber)
                             ? PersonNameToFit(3500, rec, nameMeasurer()) + QStringLiteral(" (") +
                                   QString::number(person) + QLatin1Char(')')
                             : PersonNameToFit(3700, rec, nameMeasurer());
    // The first person's name is printed bold in column 0 as its own row, with no connector; bold
    // then returns to the chart font's setting.
    if (level == 0) {
        vars.GenCells[0] = name;
        doc.setFontBold(true);
        printDescendantRow(0, 0);
        doc.setFontBold(vars.fontOf(ReportType::DescendantsChart).bold);
    }
    m_ctx.host.setStatusLabel(0, Trim(rec.GivenNames) + QLatin1Char(' ') + Trim(rec.FamName));
    // Every printed entry counts, the first person included; the count starts at -1 in prepare.
    ++m_descendantCount;
    vars.GenCells.fill(QString());

    const QString born = birthText(rec);
    const QString died = deathText(rec, false);
    pageBottomTest();
    if (level >= 1) {
        vars.GenCells[size_t(level)] = name;
        printDescendantRow(level, 1);
    }

    // The line top is taken after the name row: 20 above the current y, just under the name.
    const int rowBottom = int(CInt(doc.currentY())) - 20;
    if (children > 0) {
        m_genLineTop[size_t(level)] = rowBottom;
        m_genChildrenLeft[size_t(level)] = children;
    } else {
        m_genLineTop[size_t(level)] = 0;
    }
    if (level >= 1) {
        // The parent's count of children still to print drops by one for each child printed.
        --m_genChildrenLeft[size_t(level - 1)];
        doc.setPenColour(GenerationColour(level - 1));
        // The last child of a couple ends the parent's line at the bottom of
        // the child's name row.
        const int top = m_genLineTop[size_t(level - 1)];
        // Only a parent line that was started (top > 0) is drawn; a parent with no line open draws
        // nothing here.
        if (lastChild && top > 0) {
            const int x = int(CInt(doc.marginLeft())) + (level - 1) * vars.GenIndent;
            doc.setPenWidth(15);
            DrawLine(doc, x, top, x, rowBottom);
            doc.setPenWidth(0);
        }
    }

    vars.GenCells.fill(QString());
    addCellRow(born);
    addCellRow(died);
    m_ctx.host.processEvents();
}

void Chart::printDescendantMarriage(const PartnerSlot& slot) {
    PreviewVars& vars = m_ctx.vars;
    measureLinePitch();
    vars.GenCells.fill(QString());

    PersonRecord partner;
    // Nothing is printed for an empty slot, a partner the file cannot supply, or a record whose
    // PerNum is 0.
    if (slot.partner < 1 || !m_records.person(slot.partner, partner) || partner.PerNum == 0) return;
    m_ctx.host.setStatusLabel(0, Trim(partner.GivenNames) + QLatin1Char(' ') + Trim(partner.FamName));

    const MarriageRecord& couple = m_ctx.family.marriages[slot.marriage];
    MarriageDetailRecord detail;
    const bool haveDetail = m_records.marriageDetail(slot.marriage, detail);
    QString marriage;
    // A NotMarried of -1 gives the not-married text; otherwise the married text, the detail's date
    // (empty without a detail), and the divorced suffix when Divorced is -1.
    if (couple.NotMarried != -1) {
        const QString divorced = couple.Divorced == -1 ? Msg[msg::DivorcedSuffix] : QString();
        marriage = Msg[msg::MarriedOn] + QLatin1Char(' ') +
                   (haveDetail ? Trim(detail.MarriedDate) : QString()) + divorced;
    } else {
        marriage = Msg[msg::NotMarried];
    }

    if (m_ctx.items.ticked(otheritem::MarriageDetails) && haveDetail) {
        QString notes = Trim(detail.MarriedAt);
        // Notes holding a NUL character are left out; trailing CR LF pairs are removed so the cell
        // does not end in empty lines.
        if (!notes.isEmpty() && !notes.contains(QChar(0))) {
            while (notes.endsWith(CrLf)) notes.chop(2);
            marriage += CrLf + QStringLiteral("Marriage notes: ") + notes;
        }
    }

    const QString name = m_ctx.items.ticked(otheritem::PersonNumber)
                             ? PersonNameToFit(3300, partner, nameMeasurer()) + QStringLiteral(" (") +
                                   QString::number(slot.partner) + QLatin1Char(')')
                             : PersonNameToFit(3500, partner, nameMeasurer());
    const QString born = birthText(partner);
    const QString died = deathText(partner, true);
    pageBottomTest();
    // All four rows go in the current level's column, the column of the person whose partner this
    // is.
    addCellRow(marriage);
    addCellRow(name);
    addCellRow(born);
    addCellRow(died);
}

void Chart::printDescendantRow(int generation, int kind) {
    PageDocument& doc = m_ctx.doc;
    const bool wide = wideLayout();
    // Narrow pages use 1.5 × the "X" height, rounded, to place the connector.
    const double h = wide ? m_xHeight : double(CInt(1.5 * m_xHeight));
    doc.setSpacing(100);
    if (kind == 1) {
        doc.setFontBold(true);
        const int y = int(CInt(doc.currentY()));
        // x is the parent's generation line: the margin plus one narrow column per generation
        // above.
        const int x = int(CInt(doc.marginLeft())) + (generation - 1) * (wide ? 500 : 300);
        doc.setPenColour(GenerationColour(generation - 1));
        if (wide) {
            const int at = int(CInt(y + h - 20));
            doc.setPenWidth(15);
            // Example: generation 2 on a wide page runs from margin + 500 to margin + 1050; the
            // text column starts at margin + pad + 1000, which is one blank further right.
            DrawLine(doc, x, at, x + 500 + ConnectorOverrun, at);
            doc.setPenWidth(0);
            doc.setPenColour(rgb(0, 0, 0));
        } else {
            const int at = int(CInt(y + h - 110));
            DrawLine(doc, x, at, x + 300 + ConnectorOverrun, at);
        }
    }
    // An empty first column moves every cell right of the generation lines
    // and the connectors' ends (which reach 50 twips past a column's edge),
    // by one blank of the row's font more, so that no line touches a letter.
    const int pad = ConnectorOverrun + int(std::ceil(doc.textWidth(QStringLiteral(" "))));
    // The leading pad column moves the generation columns right. The '|' written before each cell
    // makes the first cell empty, so the pad column holds no text and GenCells fills the 12
    // columns after it.
    QString row = QString::number(pad) + QLatin1Char('|') + columnFormat(generation, wide);
    for (int g = 0; g <= MaxGeneration; ++g) row += QLatin1Char('|') + m_ctx.vars.GenCells[size_t(g)];
    doc.addTableRow(row);
    // The chart font's bold setting is restored, since name rows (kind 1) are printed in bold.
    doc.setFontBold(m_ctx.vars.fontOf(ReportType::DescendantsChart).bold);
}

}  // namespace descendants
