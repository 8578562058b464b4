#include <algorithm>

#include <QStringList>

#include "database/connect.h"
#include "database/dates.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/names.h"
#include "database/notes.h"
#include "database/recordhelpers.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/print/pagedocument.h"
#include "print/pagestart.h"
#include "print/primitives.h"
#include "print/reportbuilders.h"
#include "print/reportcontext.h"
#include "print/textfit.h"

namespace {

// A line end is LF CR; an item ends with two, so an empty line follows it.
const QString LineEnd = QStringLiteral("\n\r");
const QString ItemEnd = QStringLiteral("\n\r\n\r");

QString fitted(const OpenFamily& family, int person) {
    return PersonNameToFit(family, 4000, person, nameMeasurer());
}

// An item, or a heading with the first row below it, is read as one: it
// moves to the next page whole where it would be split and fits one.
void printSheetItem(PageDocument& doc, const QString& text) {
    doc.keepOnOnePage([&] { doc.printText(text); });
}

// The birth and death dates of a relative's row.
QString lifeDates(const PersonRecord& p) {
    return Trim(p.DOB.str()) + QStringLiteral(" - ") + Trim(p.DOD.str());
}

// A child's or partner's row: numbered (style 3) or not (style 2).
void relativeRow(PageDocument& doc, const PersonRecord& p, const QString& name, bool numbered) {
    if (numbered)
        AddTableRow(doc, QString::number(p.PerNum) + QLatin1Char('.'), name, lifeDates(p), 3);
    else
        AddTableRow(doc, QString(), name, lifeDates(p), 2);
}

// Every child of every marriage of the person, the lower marriage first and
// each marriage's children in their stored order; nothing caps their number.
QList<int> collectChildren(const OpenFamily& family, int person) {
    QList<int> kids;
    for (int m = 1; m <= family.config.MarriageCount && m < family.marriages.size(); ++m) {
        const MarriageRecord& row = family.marriages[m];
        if (row.Husband != person && row.Wife != person) continue;
        const int count = std::clamp<int>(row.NumKids, 0, kMaxKids);
        for (int k = 0; k < count; ++k) kids.append(row.Kids[k]);
    }
    return kids;
}

// The marriage of the selected person and partner; 0 when the selected
// person's sex is neither "M" nor "F".
int partnerInMarriage(const OpenFamily& family, const PersonRecord& selected, int partner) {
    if (selected.Sex.str() == QLatin1String("F")) return FindMarriageIndex(family, partner, selected.PerNum);
    if (selected.Sex.str() == QLatin1String("M")) return FindMarriageIndex(family, selected.PerNum, partner);
    return 0;
}

// The ticked facts that are recorded, one separator between each two; a
// fact with nothing recorded leaves neither its label nor its separator.
QString datesLine(const PersonRecord& p, bool born, bool died, bool age) {
    QStringList parts;
    if (born && IsRecorded(p.DOB.str())) parts.append(Msg[msg::BornPrefix] + Trim(p.DOB.str()));
    if (died && IsRecorded(p.DOD.str())) parts.append(Msg[msg::DiedPrefix] + Trim(p.DOD.str()));
    const QString ageText = Trim(AgeText(p.DOB.str(), p.DOD.str()));
    if (age && !ageText.isEmpty()) parts.append(Msg[msg::AgePrefix] + ageText);
    return parts.join(QStringLiteral(",  "));
}

// The font-size question of a narrow page or a large font; false on No.
// It asks about the size chosen for the sheet, which this build prints in:
// the document still holds the size of whatever was built last. A size the
// user went on with is not asked about again on the same width, also where
// the sheet then found no room for it and built nothing.
bool fontSizeAccepted(ReportContext& ctx) {
    const double W = ctx.doc.pageWidth();
    const int size = ctx.vars.fontOf(ReportType::PersonDataSheet).size;
    if (!((W < 9000 && size > 8) || (size > 14 && W < 12000))) return true;
    const std::pair<int, int> asked{size, int(CInt(W))};
    if (ctx.vars.DataSheetSizesBuilt.contains(asked)) return true;
    const int answer =
        ctx.host.showMessage({QStringLiteral("The current font size setting is") + Str(size) +
                                  QStringLiteral(" points.\nIt may be necessary to reduce this to \n"
                                                 "avoid layout problems when printing.\n\n Continue anyway?"),
                              mb::YesNo | mb::Question, QStringLiteral("Problem")});
    if (answer == mb::No) return false;
    ctx.vars.DataSheetSizesBuilt.append(asked);
    return true;
}

// The title, the selected person's name over a rule, in the report's font
// enlarged and bold, cut short where it is wider than the page leaves it;
// then the body font, below the rule. A title too tall for the top margin
// moves down, and the rule and the body with it, so that it stays on the
// paper.
void printTitle(ReportContext& ctx, const ReportFont& font, int selected) {
    PageDocument& doc = ctx.doc;
    const double L = doc.marginLeft();
    const double T = doc.marginTop();
    const double right = doc.pageWidth() - doc.marginRight();
    doc.setFontName(font.name);
    doc.setFontSize(font.size * 1.4);
    doc.setFontBold(true);
    doc.setFontItalic(false);
    doc.measureText(QStringLiteral("X"));
    const double h = doc.measuredHeight();
    const auto [titleY, ruleY] = HeadingOnThePaper(T, T - h, h);
    doc.setPenWidth(20);
    DrawLine(doc, int(CInt(L)), int(CInt(ruleY)), int(CInt(right)), int(CInt(ruleY)));
    doc.setPenWidth(0);
    doc.setCurrentY(titleY);
    doc.setCurrentX(L);
    doc.printText(OneLineThatFits(doc, fitted(ctx.family, selected), right - L));

    UseReportFont(doc, font);
    doc.setCurrentY(ruleY + 200);
    ctx.host.showProgressPanel(QStringLiteral("Data Sheet"), NL + fitted(ctx.family, selected));
    doc.setCurrentX(L);
}

// A text that belongs at x on the line the current position stands on, at
// the start of a line as far right as x and the right margin let it, else
// beside what the line holds or below it.
void placeAt(PageDocument& doc, const QString& text, double x) {
    if (doc.currentX() <= doc.marginLeft()) {
        const double right = doc.pageWidth() - doc.marginRight();
        doc.setCurrentX(std::max(doc.marginLeft(), std::min(x, right - doc.textWidth(text))));
        return;
    }
    PlaceBesideOrBelow(doc, text, x, doc.lineHeight());
}

// The person number on the left and the printing date at 0.7 of the page
// width, each when ticked; the date goes below a number that reaches there.
void printNumberAndDate(PageDocument& doc, const ReportItems& it, const PersonRecord& person) {
    const QString number = Msg[msg::PersonNumberPrefix] + QString::number(person.PerNum);
    const QString today = Msg[msg::DatePrefix] + PrintedDateText();
    const bool dateItem = it.ticked(sheetitem::TodaysDate);
    if (it.ticked(sheetitem::PersonNumber)) doc.printText(dateItem ? number : number + ItemEnd);
    if (!dateItem) return;
    placeAt(doc, today, 0.7 * doc.pageWidth());
    // A date wrapped below the number goes on to the next page whole rather
    // than leave its year there.
    doc.keepOnOnePage([&] { doc.printText(today + ItemEnd); });
}

QString sexText(const PersonRecord& person) {
    if (person.Sex.str() == QLatin1String("M")) return Msg[msg::Male];
    if (person.Sex.str() == QLatin1String("F")) return Msg[msg::Female];
    return Msg[msg::SexNotSet];
}

// The ticked names, "family, given" when both are, then the sex: at 0.7 of
// the page width after both names, else at a fixed place, or below names
// that reach there.
void printNameAndSex(PageDocument& doc, const ReportItems& it, const PersonRecord& person) {
    const QString fam = Trim(person.FamName.str());
    const QString given = Trim(person.GivenNames.str());
    const bool famItem = it.ticked(sheetitem::DataSheetFamilyName);
    const bool givenItem = it.ticked(sheetitem::DataSheetGivenNames);
    const bool sexItem = it.ticked(sheetitem::DataSheetSex);
    const double W = doc.pageWidth();
    const double sexX = W > 10000 ? 8000 : 5500;
    if (!famItem && !givenItem) {
        if (sexItem) {
            placeAt(doc, sexText(person), sexX);
            doc.printText(sexText(person) + ItemEnd);
        }
        return;
    }
    const bool both = famItem && givenItem;
    doc.printText(Msg[msg::NamePrefix] + (both ? fam + QStringLiteral(", ") + given : famItem ? fam : given));
    if (sexItem) {
        placeAt(doc, sexText(person), both ? 0.7 * W : sexX);
        doc.printText(sexText(person));
    }
    doc.printText(ItemEnd);
}

// The baptism line when the item is not clear and the person is baptised
// ("Yes" or "Y"): its date, or an unknown date, and its place when recorded.
void printBaptism(PageDocument& doc, const ReportItems& it, const PersonRecord& person) {
    const QString bap = Trim(person.Bap.str());
    if (it.sheetItems[sheetitem::Baptism] == 0 || (bap != Msg[msg::Yes] && bap != QLatin1String("Y"))) return;
    QString line =
        Msg[msg::BaptisedOn] + (IsRecorded(person.DOBap.str()) ? Trim(person.DOBap.str()) : UnknownDate);
    if (IsRecorded(person.Baptisplace.str())) line += Msg[msg::AtJoiner] + person.Baptisplace.str();
    printSheetItem(doc, line + ItemEnd);
}

// Of the dead only: the place of death and the burial, a place with its date
// (or an unknown date) or a date alone.
void printSheetDeathAndBurial(PageDocument& doc, const ReportItems& it, const PersonRecord& person) {
    if (it.ticked(sheetitem::PlaceOfDeath) && IsRecorded(person.DeathPlace.str()))
        printSheetItem(doc, Msg[msg::DiedAt] + person.DeathPlace.str() + ItemEnd);
    if (it.sheetItems[sheetitem::BurialOrCremation] == 0) return;
    const bool date = IsRecorded(person.InterDate.str());
    if (IsRecorded(person.InteredPlace.str()))
        printSheetItem(doc, Msg[msg::InterredAt] + Trim(person.InteredPlace.str()) + QStringLiteral(" on ") +
                                (date ? Trim(person.InterDate.str()) : UnknownDate) + ItemEnd);
    else if (date)
        printSheetItem(doc, QStringLiteral("Interred on ") + Trim(person.InterDate.str()) + ItemEnd);
}

// Of the living only: the address and the phone, one item when both are
// printed.
void printSheetAddressAndPhone(PageDocument& doc, const ReportItems& it, const PersonRecord& person) {
    const bool address = it.ticked(sheetitem::CurrentAddress) && IsRecorded(person.CurrAddress.str());
    const bool phone = it.ticked(sheetitem::Phone) && IsRecorded(person.Phone.str());
    if (address)
        printSheetItem(doc,
                       Msg[msg::CurrentAddressIs] + person.CurrAddress.str() + (phone ? LineEnd : ItemEnd));
    if (phone) printSheetItem(doc, Msg[msg::PhonePrefix] + QLatin1Char(' ') + person.Phone.str() + ItemEnd);
}

// Whether a page holds a relatives' heading with the first row below it;
// where none does, the sheet is refused as for a size that leaves no room
// for its body.
bool roomForHeadingAndRow(ReportContext& ctx, const PersonRecord& relative, const QString& name,
                          bool numbered) {
    PageDocument& doc = ctx.doc;
    const int style = numbered ? 3 : 2;
    QList<double> widths;
    for (const QString& width :
         TableRowFormat(style, doc.pageWidth()).split(QLatin1Char('|'), Qt::SkipEmptyParts))
        if (width != QLatin1String("~")) widths.append(width.toDouble());
    const QString number = numbered ? QString::number(relative.PerNum) + QLatin1Char('.') : QString();
    const double depth =
        doc.lineHeight() + RowThatFitsDepth(doc, {number, name, lifeDates(relative)}, widths);
    return RoomForAnEntry(ctx, doc.marginTop(), depth, ctx.vars.fontOf(ReportType::PersonDataSheet).size);
}

// The children of all the person's marriages under their heading, numbered
// with their full names when person numbers are ticked, else with their
// names fitted. False when no page holds the heading with a child's row:
// the sheet is refused.
bool printChildren(ReportContext& ctx, int selected) {
    const QList<int> kids = collectChildren(ctx.family, selected);
    const bool numbered = ctx.items.ticked(sheetitem::PersonNumber);
    const auto nameOf = [&](const PersonRecord& kid) {
        return numbered ? Trim(kid.GivenNames.str()) + QLatin1Char(' ') + Trim(kid.FamName.str())
                        : fitted(ctx.family, kid.PerNum);
    };
    bool headed = kids.isEmpty();
    for (int child : kids) {
        if (child <= 0) continue;
        const PersonRecord kid = PersonToShow(ctx.family, child);
        if (headed) {
            relativeRow(ctx.doc, kid, nameOf(kid), numbered);
        } else {
            if (!roomForHeadingAndRow(ctx, kid, nameOf(kid), numbered)) return false;
            // The heading moves with its first child; the empty line
            // above it stays where it is.
            ctx.doc.printText(QStringLiteral("\r"));
            ctx.doc.keepOnOnePage([&] {
                ctx.doc.printText(Msg[msg::ChildrenHeading] + LineEnd);
                relativeRow(ctx.doc, kid, nameOf(kid), numbered);
            });
            headed = true;
        }
        ctx.host.processEvents();
    }
    if (!headed) ctx.doc.printText(QStringLiteral("\r") + Msg[msg::ChildrenHeading] + LineEnd);
    return true;
}

// One partner's row, below the heading when given, then the couple's status
// and marriage notes when their items ask for them. The heading stays with
// the row where all of it is taller than a page.
void printPartner(ReportContext& ctx, const PersonRecord& person, int partnerNumber, const QString& heading) {
    const ReportItems& it = ctx.items;
    int m = 0;
    MarriageDetailRecord detail;
    if (it.ticked(sheetitem::MarriageNotes) || it.ticked(sheetitem::Partners)) {
        m = partnerInMarriage(ctx.family, person, partnerNumber);
        if (m >= 1) detail = StoredMarriageDetails(ctx.family, m).shown();
    }
    const PersonRecord partner = PersonToShow(ctx.family, partnerNumber);
    ctx.doc.keepOnOnePage([&] {
        if (!heading.isEmpty()) ctx.doc.printText(heading);
        relativeRow(ctx.doc, partner, fitted(ctx.family, partnerNumber),
                    it.sheetItems[sheetitem::PersonNumber] != 0);
    });
    // Without a marriage found (a sex neither "M" nor "F") there is no
    // status and no notes to show.
    if (m < 1) return;
    if (it.sheetItems[sheetitem::Partners] != 0)
        AddTableRow(ctx.doc, QString(), MarriageEndText(ctx.family, m, detail), QString(), 3);
    const QString notes = Trim(detail.MarriedAt.str());
    // "Marriage:" heads its notes in one row, which a page break never
    // parts from them.
    if (it.ticked(sheetitem::MarriageNotes) && !notes.contains(QChar(0)))
        AddTableRow(ctx.doc, QString(), QStringLiteral("Marriage:\n") + notes, QString(), 4);
}

// Partners: only the partner slots that name a recorded partner, each with
// its status and notes kept on one page where they fit one, the heading
// with the first of them. False when no page holds the heading with the
// first partner's row: the sheet is refused.
bool printPartners(ReportContext& ctx, int selected, const PersonRecord& person) {
    const QString heading = Msg[msg::PartnersHeading] + LineEnd;
    const PartnerList partners = PartnersOf(ctx.family, selected);
    const bool numbered = ctx.items.sheetItems[sheetitem::PersonNumber] != 0;
    for (int p = 1; p <= limits::MaxPartners; ++p) {
        const int first = partners[p].partner;
        if (first < 1) continue;
        if (!roomForHeadingAndRow(ctx, PersonToShow(ctx.family, first), fitted(ctx.family, first), numbered))
            return false;
        break;
    }
    ctx.doc.printText(QStringLiteral("\r"));
    bool headed = false;
    for (int p = 1; p <= limits::MaxPartners; ++p) {
        if (partners[p].partner < 1) continue;
        ctx.doc.keepOnOnePage(
            [&] { printPartner(ctx, person, partners[p].partner, headed ? QString() : heading); });
        headed = true;
        ctx.host.processEvents();
    }
    if (!headed) ctx.doc.printText(heading);
    return true;
}

// The information source from the left margin, then the person's notes.
void printSourceAndNotes(ReportContext& ctx, int selected, const PersonRecord& person) {
    PageDocument& doc = ctx.doc;
    if (ctx.items.ticked(sheetitem::Source) && IsRecorded(person.Source.str())) {
        doc.setCurrentX(doc.marginLeft());
        printSheetItem(doc, Msg[msg::InformationSourcePrefix] + person.Source.str() + QStringLiteral("\n\n"));
    }
    if (ctx.items.sheetItems[sheetitem::Notes] == 0) return;
    const QString notes =
        Trim(ReadNotes(selected, person.FirstNote, ctx.family.fileToRead(files::Notes)).shown());
    if (!notes.isEmpty()) printSheetItem(doc, notes);
}

}  // namespace

// Pending events run between the items, so that the progress panel's Cancel
// is seen while the sheet is built.
void BuildPersonDataSheet(ReportContext& ctx, int& /*firstPageNumber*/) {
    PageDocument& doc = ctx.doc;
    const ReportItems& it = ctx.items;

    if (!fontSizeAccepted(ctx)) {
        ctx.vars.CancelRequested = false;
        doc.killDoc();
        return;
    }
    // A sheet of a person who cannot be read would print a blank numbered 0
    // with his or her children: it is refused with the read's message.
    const int selected = ctx.family.selected.PerNum;
    const PersonRead read = PersonToShowOrFailure(ctx.family, selected);
    if (!read) {
        static_cast<void>(RefusedUnreadable(ctx, read.failure()));
        return;
    }
    const PersonRecord& person = read.record();
    ctx.host.fitPreviewToViewport();
    // The page start's rule under page 1 is placed by a measurement in the
    // font in force: the sheet's own, whatever an earlier build left.
    const ReportFont& font = ctx.vars.fontOf(ReportType::PersonDataSheet);
    UseReportFont(doc, font);
    doc.startDoc();
    doc.setTableSeparators(QStringLiteral("|~"));

    printTitle(ctx, font, selected);
    if (!RoomBelowTheHeading(ctx, font.size)) return;
    doc.keepOnOnePage([&] { printNumberAndDate(doc, it, person); });

    ctx.host.processEvents();
    doc.keepOnOnePage([&] { printNameAndSex(doc, it, person); });

    ctx.host.processEvents();
    const QString dates =
        datesLine(person, it.ticked(sheetitem::DataSheetDateOfBirth),
                  it.ticked(sheetitem::DataSheetDateOfDeath), it.ticked(sheetitem::DataSheetAge));
    if (IsRecorded(dates)) printSheetItem(doc, dates + ItemEnd);

    ctx.host.processEvents();
    if (it.ticked(sheetitem::PlaceOfBirth) && IsRecorded(person.BirthPlace.str()))
        printSheetItem(doc, Msg[msg::BornAt] + person.BirthPlace.str() + ItemEnd);
    printBaptism(doc, it, person);

    ctx.host.processEvents();
    const bool dead = IsRecorded(person.DOD.str());
    if (dead) printSheetDeathAndBurial(doc, it, person);

    ctx.host.processEvents();
    if (it.ticked(sheetitem::Occupation) && IsRecorded(person.Occupation.str()))
        printSheetItem(doc, QStringLiteral("Occupation: ") + person.Occupation.str() + ItemEnd);

    ctx.host.processEvents();
    if (!dead) printSheetAddressAndPhone(doc, it, person);

    ctx.host.processEvents();
    if (it.ticked(sheetitem::Children) && !printChildren(ctx, selected)) return;
    if (it.ticked(sheetitem::MarriageDates) && person.NumPartners > 0 &&
        !printPartners(ctx, selected, person))
        return;

    ctx.host.processEvents();
    printSourceAndNotes(ctx, selected, person);

    ctx.host.processEvents();
    EndReportBuild(ctx);
    const std::pair<int, int> built{font.size, int(CInt(doc.pageWidth()))};
    if (doc.pageCount() > 0 && !ctx.vars.DataSheetSizesBuilt.contains(built))
        ctx.vars.DataSheetSizesBuilt.append(built);
}
