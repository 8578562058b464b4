// How the family data form keeps its texts apart (its page geometry a pure function): every value
// kept in its field, cut short with ".." (a name's given names first, so that a parent's dates stay
// whole; a date never, it moves the place beside it along), a children's cell to two lines.

#include "print/sheets/familyform.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "database/connect.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/names.h"
#include "database/personfilereader.h"
#include "database/recordhelpers.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/print/pagedocument.h"
#include "print/primitives.h"
#include "print/reportbuilders.h"
#include "print/reportcontext.h"
#include "print/textfit.h"

namespace {

// Children on the first page, and on each continuation page.
constexpr int FirstPageRows = 7;
constexpr int ContinuationRows = 19;

constexpr int Solid = 0;
constexpr int Dotted = 2;

// The table formats by FormStyle: heading rows, then child and empty rows.
QString headingFormat(int style) {
    return style == 1 ? QStringLiteral("^500|^3200|^1150|^2270|^1150|^2270|^1150|^2300~")
                      : QStringLiteral("^500|^3000|^1150|^2020|^1150|^2020|^1150|^2020~");
}
QString rowFormat(int style) {
    return style == 1 ? QStringLiteral("^500|3200|^1150|2270|^1150|2270|^1150|2300~")
                      : QStringLiteral("^500|3000|^1150|2020|^1150|2020|^1150|2020~");
}

// The width of column c (from 1) of a row format.
double columnWidth(const QString& format, int c) {
    QString digits;
    for (const QChar ch : format.section(QLatin1Char('|'), c - 1, c - 1))
        if (ch.isDigit()) digits.append(ch);
    return digits.toDouble();
}

class FamilyForm {
public:
    explicit FamilyForm(ReportContext& ctx)
        : m_ctx(ctx), m_doc(ctx.doc), m_items(ctx.items), m_persons(ctx.family) {}
    void build();

private:
    bool numbers() const { return m_items.ticked(otheritem::PersonNumber); }
    // A person's record, or a blank one for nobody or a number the file lacks.
    PersonRecord person(int n);
    // Marriage k's date and place; blank for a detail the file lacks. A read
    // that fails is kept (the first) and refuses the form at its end.
    MarriageDetailRecord detail(int k);
    QString familyPart(const PersonRecord& p) const;
    QString numberPart(const PersonRecord& p) const;
    // A name as its field or cell prints it: the lead, the family name, the
    // given names and what follows them (tail), cut to room as
    // nameThatFits says.
    QString nameText(const PersonRecord& p, double room) const;
    QString parentText(int parent, double room);
    QString nameThatFits(const QString& lead, const QString& family, const QString& given,
                         const QString& tail, double room) const;
    // One field: label in bold, the value, a dotted writing line to endX.
    // The value is what fits between the label and endX, a blank short of
    // it: valueIn(room) gives it for the room it has.
    void field(const QString& label, const std::function<QString(double room)>& valueIn, double endX,
               bool first, bool printValue);
    // A plain value, cut short where it does not fit.
    void field(const QString& label, const QString& value, double endX, bool first, bool printValue);
    // A cell's text in two lines at most, as the children table's rows keep
    // room for, in a column of that width.
    QString cell(const QString& text, double columnWidth) const;
    void nextRow() { m_doc.setCurrentY(m_doc.currentY() + m_lineStep); }
    void sectionRule(double below);
    void personBlock(const PersonRecord& p, const QString& label, bool show, bool second);
    void marriedRow();
    void headingRows();
    void childRow(int i);
    void closeFrame();
    void continuationPage(int firstChild);
    QString continuationHeading(const QList<PersonRecord>& couple) const;

    ReportContext& m_ctx;
    PageDocument& m_doc;
    const ReportItems& m_items;
    PersonFileReader m_persons;
    std::optional<FileFailure> m_unreadDetail;
    FamilyFormLayout m_layout;
    bool m_blank = false;
    double m_h = 0;
    int m_lineStep = 0;
    QList<int> m_kids;
};

MarriageDetailRecord FamilyForm::detail(int k) {
    const MarriageDetailRead read = StoredMarriageDetails(m_ctx.family, k);
    if (!read && !m_unreadDetail) m_unreadDetail = read.failure();
    return read.shown();
}

PersonRecord FamilyForm::person(int n) {
    PersonRecord p;
    p.FirstNote = -1;
    if (n >= 1) m_persons.read(n, p);
    return p;
}

QString FamilyForm::familyPart(const PersonRecord& p) const {
    const QString fam = Trim(p.FamName.str());
    return UCaseFamname ? UCase(fam) : fam;
}

QString FamilyForm::numberPart(const PersonRecord& p) const {
    return numbers() ? QStringLiteral("  (#") + QString::number(p.PerNum) + QLatin1Char(')') : QString();
}

// The given names go first, cut short with "..", so that the family name
// and the tail (the person number, a parent's dates) stay whole; where not
// even that leaves room, the whole text is cut short.
QString FamilyForm::nameThatFits(const QString& lead, const QString& family, const QString& given,
                                 const QString& tail, double room) const {
    const QString separator = QStringLiteral(",  ");
    const QString whole = lead + family + separator + given + tail;
    if (m_doc.textWidth(whole) <= room) return whole;
    const QString cut =
        OneLineThatFits(m_doc, given, room - m_doc.textWidth(lead + family + separator + tail));
    if (!cut.isEmpty()) return lead + family + separator + cut + tail;
    return OneLineThatFits(m_doc, whole, room);
}

// With capitals off and numbers ticked the name starts with the family name;
// in the other three cases with one blank.
QString FamilyForm::nameText(const PersonRecord& p, double room) const {
    const QString lead = (!UCaseFamname && numbers()) ? QString() : QStringLiteral(" ");
    return nameThatFits(lead, familyPart(p), Trim(p.GivenNames.str()), numberPart(p), room);
}

QString FamilyForm::parentText(int parent, double room) {
    if (parent < 1) return {};
    const PersonRecord p = person(parent);
    const QString lead = (!UCaseFamname && numbers()) ? QString() : QStringLiteral(" ");
    const QString given = TakeLineThatFits(Trim(p.GivenNames.str()), numbers() ? 1500 : 2200, nameMeasurer());
    return nameThatFits(lead, familyPart(p), given,
                        numberPart(p) + QStringLiteral("    ") + Trim(p.DOB.str()) + QStringLiteral(" - ") +
                            Trim(p.DOD.str()),
                        room);
}

void FamilyForm::field(const QString& label, const QString& value, double endX, bool first, bool printValue) {
    field(
        label, [&](double room) { return OneLineThatFits(m_doc, value, room); }, endX, first, printValue);
}

void FamilyForm::field(const QString& label, const std::function<QString(double room)>& valueIn, double endX,
                       bool first, bool printValue) {
    if (first) m_doc.setCurrentX(m_layout.TextLeft);
    const double y = m_doc.currentY();
    m_doc.setFontBold(true);
    m_doc.printText(label);
    m_doc.setFontBold(m_ctx.vars.fontOf(ReportType::FamilyDataForm).bold);
    const double start = m_doc.currentX();
    const double blank = m_doc.textWidth(QStringLiteral(" "));
    if (printValue && !m_blank) m_doc.printText(valueIn(endX - start - blank));
    // A value kept whole that reaches past endX (a date behind a long label)
    // moves the field's end, and the next field, a blank behind it.
    const double end = std::max(endX, m_doc.currentX() + blank);
    DrawLine(m_doc, int(CInt(start)), int(CInt(y + m_h)), int(CInt(end)), int(CInt(y + m_h)));
    // The next field of the row starts where this one's line ends.
    m_doc.setCurrentX(end);
    m_doc.setCurrentY(y);
}

void FamilyForm::sectionRule(double below) {
    m_doc.setPenWidth(10);
    m_doc.setPenStyle(Solid);
    const int y = int(CInt(m_doc.currentY() + 1.2 * m_h));
    DrawLine(m_doc, m_layout.BoxLeft, y, m_layout.BoxRight, y);
    m_doc.setPenWidth(0);
    m_doc.setPenStyle(Dotted);
    m_doc.setCurrentY(m_doc.currentY() + below * m_lineStep);
}

void FamilyForm::personBlock(const PersonRecord& p, const QString& label, bool show, bool second) {
    const auto plain = [](const FixedText<50>& f) { return QStringLiteral("  ") + Trim(f.str()); };
    // A date is never cut short: a date too wide for its field moves the
    // place beside it along, whose text is cut short for it instead.
    const auto date = [](const FixedText<12>& f) {
        const QString text = QStringLiteral("  ") + Trim(f.str());
        return [text](double) { return text; };
    };
    const double centre = m_layout.centre;
    const double right = m_layout.BoxRight;
    const double place = m_layout.PlaceColumnX;

    field(
        label, [&](double room) { return nameText(p, room); }, centre, true, show);
    field(QStringLiteral(" Occupation"), plain(p.Occupation), right, false, show);
    nextRow();
    field(QStringLiteral("Born "), date(p.DOB), place, true, show);
    field(QStringLiteral(" Place "), plain(p.BirthPlace), right, false, show);
    nextRow();
    field(Msg[msg::BaptisedOn], date(p.DOBap), place, true, show);
    field(QStringLiteral(" Place "), plain(p.Baptisplace), right, false, show);
    nextRow();
    field(QStringLiteral("Died "), date(p.DOD), place, true, show);
    field(QStringLiteral(" Place "), plain(p.DeathPlace), right, false, show);
    nextRow();
    field(QStringLiteral("Interred "), date(p.InterDate), place, true, show);
    field(QStringLiteral(" Place "), plain(p.InteredPlace), right, false, show);
    nextRow();

    const int father = show && !m_blank ? GetFather(m_ctx.family, p.PerNum) : 0;
    const int mother = show && !m_blank ? GetMother(m_ctx.family, p.PerNum) : 0;
    field(
        QStringLiteral("Father "), [&](double room) { return parentText(father, room); }, centre, true, show);
    field(
        QStringLiteral(" Mother "), [&](double room) { return parentText(mother, room); }, right, false,
        show);
    nextRow();

    // Other partners: every recorded partner but the one shown with this
    // person, one after another on the line, which is cut short where they
    // do not all fit.
    QString others;
    const OpenFamily& family = m_ctx.family;
    if (show && !m_blank) {
        if (!second && family.selected.NumPartners > 1) {
            const int count = std::min<int>(family.selected.NumPartners, 20);
            const PartnerList partners = PartnersOf(family, family.selected.PerNum);
            for (int k = 1; k <= count; ++k) {
                const int other = partners[k].partner;
                if (other < 1 || other == m_ctx.vars.couple.partner) continue;
                others += nameText(person(other), right - m_layout.BoxLeft) + QStringLiteral("      ");
            }
        } else if (second && p.NumPartners > 1) {
            const QString sex = p.Sex.str();
            for (int k = 1; k <= family.config.MarriageCount && k < family.marriages.size(); ++k) {
                const MarriageRecord& row = family.marriages[k];
                int spouse = 0;
                if (sex == QLatin1String("M") && row.Husband == p.PerNum) spouse = row.Wife;
                if (sex == QLatin1String("F") && row.Wife == p.PerNum) spouse = row.Husband;
                if (spouse < 1 || spouse == family.selected.PerNum) continue;
                others += nameText(person(spouse), right - m_layout.BoxLeft) + QStringLiteral("      ");
            }
        }
    }
    field(QStringLiteral("Other Partners "), others, right, true, show);
}

void FamilyForm::marriedRow() {
    m_doc.setCurrentX(m_layout.TextLeft);
    const double y = m_doc.currentY();
    m_doc.setFontBold(true);
    m_doc.printText(QStringLiteral("MARRIED"));
    m_doc.setFontBold(m_ctx.vars.fontOf(ReportType::FamilyDataForm).bold);
    const MarriageDetailRecord detail =
        m_ctx.vars.couple.marriage > 0 ? this->detail(m_ctx.vars.couple.marriage) : MarriageDetailRecord();
    if (!m_blank) m_doc.printText(QStringLiteral("  ") + Trim(detail.MarriedDate.str()));
    // As in the persons' rows, a date wider than its room ("AFT JAN 1978")
    // is never cut: it moves the place along, which gives up as much.
    const double placeX = std::max<double>(m_layout.PlaceColumnX, m_doc.currentX() + m_doc.textWidth(" "));
    const double placeLimit = m_layout.PlaceWidthLimit - (placeX - m_layout.PlaceColumnX);
    m_doc.setCurrentX(placeX);
    m_doc.setFontBold(true);
    m_doc.printText(QStringLiteral(" Place "));
    m_doc.setFontBold(m_ctx.vars.fontOf(ReportType::FamilyDataForm).bold);

    // A place typed on several lines is printed on one; one too wide ends "..".
    QString placeText = Trim(detail.MarriedAt.str()).replace(NL, QStringLiteral(" "));
    if (m_doc.textWidth(placeText) >= placeLimit) {
        QString cut = placeText.left(200);
        while (!cut.isEmpty() && m_doc.textWidth(cut + QStringLiteral("..")) >= placeLimit) cut.chop(1);
        placeText = cut + QStringLiteral("..");
    }
    if (!m_blank) m_doc.printText(QStringLiteral("  ") + placeText);
    m_doc.setCurrentY(y);
    sectionRule(1.5);
}

void FamilyForm::headingRows() {
    const int style = m_layout.FormStyle;
    m_doc.setTableBorder(PageDocument::BorderColumns);
    m_doc.setFontBold(true);
    m_doc.addTableRow(headingFormat(style) + QStringLiteral("Sex|CHILDREN"));
    m_doc.setFontSize(8);
    m_doc.setFontBold(true);
    m_doc.addTableRow(headingFormat(style) + QStringLiteral("M/F|") + Msg[msg::FamilyNameField] +
                      QStringLiteral(", ") + Msg[msg::GivenNamesField] +
                      QStringLiteral("|Born|Place|Married|Married To|Died|Place|"));
    m_doc.setFontBold(false);
    m_doc.setTableBorder(PageDocument::BorderColumnsTopBottom);
}

// Row i of the children table: child i of the couple, or an empty row.
void FamilyForm::childRow(int i) {
    const QString format = rowFormat(m_layout.FormStyle);
    if (m_blank || i >= m_kids.size()) {
        m_doc.addTableRow(format + QStringLiteral("\n"));
        return;
    }
    const PersonRecord child = person(m_kids[i]);
    QString cells[9];
    for (QString& c : cells) c = QStringLiteral(" ");
    cells[5] = QString();
    cells[1] = child.Sex.str();
    const QString lead = (!UCaseFamname && numbers()) ? QString() : QStringLiteral(" ");
    // The name and a line feed: two lines, unless the name takes both.
    const QString name =
        cell(lead + familyPart(child) + QStringLiteral(",  ") +
                 TakeLineThatFits(Trim(child.GivenNames.str()), numbers() ? 2000 : 2200, nameMeasurer()) +
                 numberPart(child),
             columnWidth(format, 2));
    cells[2] = name.contains(QLatin1Char('\n')) ? name : name + QLatin1Char('\n');
    cells[3] = cell(Trim(child.DOB.str()), columnWidth(format, 3));
    cells[4] = cell(Trim(child.BirthPlace.str()), columnWidth(format, 4));
    cells[7] = cell(Trim(child.DOD.str()), columnWidth(format, 7));
    cells[8] = cell(Trim(child.DeathPlace.str()), columnWidth(format, 8));

    // The child's first marriage, the lowest marriage number; a partner who
    // is not recorded is nobody.
    if (child.NumPartners > 0) {
        const QString sex = child.Sex.str();
        const OpenFamily& family = m_ctx.family;
        for (int k = 1; k <= family.config.MarriageCount && k < family.marriages.size(); ++k) {
            const MarriageRecord& row = family.marriages[k];
            int partner = -1;
            if (sex == QLatin1String("M") && row.Husband == child.PerNum) partner = row.Wife;
            if (sex == QLatin1String("F") && row.Wife == child.PerNum) partner = row.Husband;
            if (partner < 0) continue;
            const MarriageDetailRecord detail = this->detail(k);
            cells[5] = cell(Trim(detail.MarriedDate.str()), columnWidth(format, 5));
            if (partner >= 1) {
                const PersonRecord p = person(partner);
                cells[6] =
                    familyPart(p) + QStringLiteral(",  ") +
                    TakeLineThatFits(Trim(p.GivenNames.str()), numbers() ? 1200 : 2000, nameMeasurer()) +
                    numberPart(p);
            }
            if (child.NumPartners > 1)
                cells[6] +=
                    QStringLiteral(" (") + QString::number(child.NumPartners - 1) + QStringLiteral(" More)");
            cells[6] = cell(cells[6], columnWidth(format, 6));
            break;
        }
    }
    QString row = format;
    for (int c = 1; c <= 8; ++c) row += cells[c] + QLatin1Char('|');
    m_doc.addTableRow(row);
}

QString FamilyForm::cell(const QString& text, double columnWidth) const {
    return TwoLinesThatFit(m_doc, text, columnWidth - 2 * PageDocument::CellPaddingX);
}

void FamilyForm::closeFrame() {
    m_doc.setPenWidth(20);
    m_doc.setMarginLeft(m_layout.BoxLeft);
    const int top = int(CInt(m_doc.marginTop()));
    const int y = int(CInt(m_doc.currentY()));
    m_doc.setPenStyle(Solid);
    DrawLine(m_doc, m_layout.BoxLeft, top, m_layout.BoxLeft, y);
    DrawLine(m_doc, m_layout.BoxRight, top, m_layout.BoxRight, y);
    DrawLine(m_doc, m_layout.BoxLeft, y, m_layout.BoxRight, y);
    m_doc.setPenWidth(0);
}

// "More Children of " and the couple's names; where that is wider than the
// frame, the given names share what room the rest leaves them, each cut
// short with "..".
QString FamilyForm::continuationHeading(const QList<PersonRecord>& couple) const {
    const auto heading = [&](const QStringList& given) {
        QStringList names;
        for (qsizetype k = 0; k < couple.size(); ++k)
            names.append(given[k] + QLatin1Char(' ') + familyPart(couple[k]) + numberPart(couple[k]));
        return QStringLiteral("More Children of ") + names.join(QStringLiteral(" and "));
    };
    QStringList given;
    for (const PersonRecord& p : couple) given.append(Trim(p.GivenNames.str()));
    const QString whole = heading(given);
    const double room = m_layout.BoxWidth - 2 * m_doc.textWidth(QStringLiteral(" "));
    if (m_doc.textWidth(whole) <= room) return whole;
    const double share =
        (room - m_doc.textWidth(heading(QStringList(couple.size(), QString())))) / double(couple.size());
    QStringList cut;
    for (const QString& g : given) cut.append(OneLineThatFits(m_doc, g, share));
    return OneLineThatFits(m_doc, heading(cut), room);
}

// A page headed "More Children of ..." with the next 19 rows of children.
void FamilyForm::continuationPage(int firstChild) {
    m_doc.newPage();
    m_doc.setCurrentY(m_doc.marginTop());
    m_ctx.host.updatePageControls();
    m_doc.setPenWidth(20);
    const int top = int(CInt(m_doc.marginTop()));
    DrawLine(m_doc, int(CInt(m_doc.marginLeft())), top, int(CInt(m_doc.pageWidth() - m_doc.marginRight())),
             top);
    m_doc.setPenWidth(0);

    m_doc.setFontSize(10);
    m_doc.setFontBold(true);
    // A partner who is not recorded is left out of the heading.
    QList<PersonRecord> couple{person(m_ctx.family.selected.PerNum)};
    const int partner = m_ctx.vars.couple.partner;
    if (partner >= 1) couple.append(person(partner));
    const QString heading = continuationHeading(couple);
    m_doc.measureText(heading);
    const double w = m_doc.measuredWidth();
    const double h = m_doc.measuredHeight();
    m_doc.setCurrentY(m_doc.currentY() + h / 2);
    m_doc.setCurrentX(m_layout.BoxLeft + m_layout.BoxWidth / 2.0 - w / 2);
    m_doc.printText(heading);
    m_doc.setCurrentY(m_doc.currentY() + 1.5 * h);
    const int y = int(CInt(m_doc.currentY()));
    DrawLine(m_doc, int(CInt(m_doc.marginLeft())), y, int(CInt(m_doc.pageWidth() - m_doc.marginRight())), y);
    m_doc.setFontSize(10);
    headingRows();
    m_doc.setFontBold(false);
    for (int i = firstChild; i < firstChild + ContinuationRows; ++i) childRow(i);
    closeFrame();
}

void FamilyForm::build() {
    PageDocument& doc = m_doc;
    const ReportFont& font = m_ctx.vars.fontOf(ReportType::FamilyDataForm);
    doc.setZoom(FamilyFormZoom(m_ctx.vars.SmallScreen, m_ctx.vars.ScreenWidthTwips));
    doc.setTableSeparators(QStringLiteral("|~"));
    doc.startDoc();
    doc.setFontSize(10);
    doc.setPreview(true);
    doc.setFontName(font.name);
    doc.setFontBold(font.bold);
    doc.setFontItalic(font.italic);
    const ReportFont header = FamilyFormHeaderFont();
    doc.setHeaderFontName(header.name);
    doc.setHeaderFontSize(header.size);
    doc.setHeaderFontBold(header.bold);
    doc.setPreviewPage(1);
    m_ctx.host.fitPreviewToViewport();
    doc.setPenStyle(Solid);
    doc.measureText(QStringLiteral("X"));
    m_h = doc.measuredHeight();
    m_lineStep = int(CInt(1.4 * m_h));

    m_layout = FamilyFormGeometry(doc.pageWidth(), doc.pageHeight());
    if (m_layout.FormStyle == 0) {
        if (!m_ctx.vars.RefusalSaid)
            m_ctx.host.showMessage({QStringLiteral("The selected paper is too small for the ") + NL +
                                        QStringLiteral(" Family Data Form. ") + NL +
                                        QStringLiteral(" Please choose either A4, US Letter or larger."),
                                    mb::OKOnly | mb::Information,
                                    QStringLiteral("Print a Family Data Form")});
        // The document is discarded, never left half made.
        doc.killDoc();
        m_ctx.vars.RefusedForPaperOrSize = true;
        m_ctx.host.showItemsPanel();
        return;
    }
    doc.setMarginLeft(m_layout.x1);
    doc.setMarginRight(m_layout.x1);
    doc.setMarginTop(m_layout.y1);
    // The children table ends at the frame's bottom edge, which lies below a
    // bottom margin as wide as the top one; with the page's own fonts seven
    // rows would not all fit above that, so the frame's edge is the margin.
    doc.setMarginBottom(std::max(0.0, doc.pageHeight() - (m_layout.y1 + m_layout.BoxHeight)));
    doc.setPenWidth(20);
    doc.setFillColour(0xFFFFFF);
    const int boxTop = int(CInt(doc.marginTop()));
    DrawLine(doc, m_layout.BoxLeft, boxTop, m_layout.BoxRight, boxTop);
    doc.setPenWidth(0);
    doc.setPenStyle(Dotted);
    m_blank = m_items.ticked(otheritem::BlankForm);

    doc.setCurrentY(boxTop + m_lineStep);
    doc.setCurrentX(m_layout.TextLeft);

    const SelectedPerson& shown = m_ctx.family.selected;
    PersonRecord selected = person(m_blank ? 0 : shown.PerNum);
    ShownCouple& couple = m_ctx.vars.couple;
    if (!m_blank && shown.NumPartners < 1) couple.partner = 0;
    const QString sex = m_blank ? QString() : selected.Sex.str();
    const QString firstLabel = m_blank || sex == QLatin1String("M") ? QStringLiteral("HUSBAND ")
                               : sex == QLatin1String("F")          ? QStringLiteral("WIFE ")
                                                                    : QString();
    personBlock(selected, firstLabel, true, false);
    sectionRule(1.2);
    marriedRow();

    const QString secondLabel = m_blank || sex == QLatin1String("M") ? QStringLiteral("WIFE ")
                                : sex == QLatin1String("F")          ? QStringLiteral("HUSBAND ")
                                                                     : QString();
    const PersonRecord partner = person(m_blank ? 0 : couple.partner);
    personBlock(partner, secondLabel, couple.partner > 0 && !m_blank, true);
    doc.setPenWidth(10);
    doc.setPenStyle(Solid);
    const int rule = int(CInt(doc.currentY() + 2 * m_h));
    DrawLine(doc, m_layout.BoxLeft, rule, m_layout.BoxRight, rule);

    // The children table.
    if (couple.marriage > 0 && couple.marriage < m_ctx.family.marriages.size()) {
        const MarriageRecord& row = m_ctx.family.marriages[couple.marriage];
        const int count = std::clamp<int>(row.NumKids, 0, kMaxKids);
        for (int i = 0; i < count; ++i) m_kids.append(row.Kids[i]);
    }
    doc.setCurrentY(doc.currentY() + 2 * m_h);
    headingRows();
    for (int i = 0; i < FirstPageRows; ++i) childRow(i);
    closeFrame();
    // Every child is printed: as many continuation pages as the children need.
    if (!m_blank)
        for (int first = FirstPageRows; first < m_kids.size(); first += ContinuationRows)
            continuationPage(first);
    // No form with a person or a marriage it could not read printed blank.
    if (!RefusedUnreadable(m_ctx, m_persons.firstFailure() ? m_persons.firstFailure() : m_unreadDetail)) {
        doc.setPenWidth(0);
        doc.setPenStyle(Dotted);
        doc.endDoc();
        m_ctx.host.updatePageControls();
        m_ctx.host.processEvents();
    }
    doc.setHeaderFontName(QStringLiteral("Arial"));
    doc.setHeaderFontSize(10);
    doc.setHeaderFontBold(false);
}

}  // namespace

ReportFont FamilyFormHeaderFont() {
    return {QStringLiteral("Arial"), 10, true, false};
}

int FamilyFormZoom(bool smallScreen, int screenWidthTwips) {
    if (smallScreen) return 50;
    return screenWidthTwips > 0 && screenWidthTwips <= 12000 ? 70 : 80;
}

FamilyFormLayout FamilyFormGeometry(double pageWidth, double pageHeight) {
    FamilyFormLayout l;
    if (pageWidth < 15000 || pageHeight <= 0) return l;
    l.FormStyle = pageWidth > 16000 ? 1 : 2;
    l.BoxWidth = l.FormStyle == 1 ? 14000 : 13000;
    const float aspect = float(pageWidth / pageHeight);
    l.BoxHeight = int(CInt(l.BoxWidth / double(aspect) - (l.FormStyle == 1 ? 100 : 0)));
    l.x1 = (pageWidth - l.BoxWidth) / 2;
    l.y1 = (pageHeight - l.BoxHeight) / 2 + 500;
    l.BoxLeft = int(CInt(l.x1));
    l.BoxRight = int(CInt(l.x1 + l.BoxWidth));
    l.TextLeft = int(CInt(l.x1 + CInt(l.BoxWidth / 150.0)));
    l.PlaceColumnX = int(CInt(l.BoxWidth / 3.4));
    l.PlaceWidthLimit = l.BoxWidth / 1.47;
    l.centre = l.BoxLeft + l.BoxWidth / 2.0;
    return l;
}

void BuildFamilyDataForm(ReportContext& ctx) {
    FamilyForm(ctx).build();
}
