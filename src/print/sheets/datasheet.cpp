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

namespace {

// A line end is LF CR; an item ends with two, so an empty line follows it.
const QString LineEnd = QStringLiteral("\n\r");
const QString ItemEnd = QStringLiteral("\n\r\n\r");
const QString UnknownDateText = QStringLiteral("? ??? ????");

bool recorded(const QString& field) {
    return !Trim(field).isEmpty();
}

QString fitted(const OpenFamily& family, int person) {
    return PersonNameToFit(family, 4000, person, nameMeasurer());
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
    if (born && recorded(p.DOB.str())) parts.append(Msg[msg::BornPrefix] + Trim(p.DOB.str()));
    if (died && recorded(p.DOD.str())) parts.append(Msg[msg::DiedPrefix] + Trim(p.DOD.str()));
    const QString ageText = Trim(AgeText(p.DOB.str(), p.DOD.str()));
    if (age && !ageText.isEmpty()) parts.append(Msg[msg::AgePrefix] + ageText);
    return parts.join(QStringLiteral(",  "));
}

// The font-size question of a narrow page or a large font; false on No.
bool fontSizeAccepted(ReportContext& ctx) {
    PageDocument& doc = ctx.doc;
    const double W = doc.pageWidth();
    if (!((W < 9000 && ctx.vars.fontOf(ReportType::PersonDataSheet).size > 8) ||
          (doc.fontSize() > 14 && W < 12000)))
        return true;
    const int answer =
        ctx.host.showMessage({QStringLiteral("The current font size setting is") + Str(CInt(doc.fontSize())) +
                                  QStringLiteral(" points.\nIt may be necessary to reduce this to \n"
                                                 "avoid layout problems when printing.\n\n Continue anyway?"),
                              mb::YesNo | mb::Question, QStringLiteral("Problem")});
    return answer != mb::No;
}

}  // namespace

void BuildPersonDataSheet(ReportContext& ctx, int& /*firstPageNumber*/) {
    PageDocument& doc = ctx.doc;
    const ReportItems& it = ctx.items;
    const ReportFont& font = ctx.vars.fontOf(ReportType::PersonDataSheet);

    if (!fontSizeAccepted(ctx)) {
        ctx.vars.CancelRequested = false;
        doc.killDoc();
        return;
    }
    ctx.host.fitPreviewToViewport();
    doc.startDoc();
    doc.setTableSeparators(QStringLiteral("|~"));

    const double W = doc.pageWidth();
    const double L = doc.marginLeft();
    const double R = doc.marginRight();
    const double T = doc.marginTop();

    // The title: the selected person's name over a rule.
    doc.setPenWidth(20);
    DrawLine(doc, int(CInt(L)), int(CInt(T)), int(CInt(W - R)), int(CInt(T)));
    doc.setPenWidth(0);
    doc.setFontName(font.name);
    doc.setFontSize(font.size * 1.4);
    doc.setFontBold(true);
    doc.setFontItalic(false);
    doc.measureText(QStringLiteral("X"));
    doc.setCurrentY(T - doc.measuredHeight());
    doc.setCurrentX(L);
    const int selected = ctx.family.selected.PerNum;
    doc.printText(fitted(ctx.family, selected));

    doc.setFontSize(font.size);
    doc.setFontName(font.name);
    doc.setFontBold(font.bold);
    doc.setFontItalic(font.italic);
    doc.setCurrentY(T + 200);
    ctx.host.showProgressPanel(QStringLiteral("Data Sheet"), NL + fitted(ctx.family, selected));
    doc.setCurrentX(L);

    const PersonRecord person = ReadPerson(ctx.family, selected);

    const QString today = Msg[msg::DatePrefix] + PrintedDateText();
    if (it.ticked(sheetitem::PersonNumber) && it.ticked(sheetitem::TodaysDate)) {
        doc.printText(Msg[msg::PersonNumberPrefix] + QString::number(person.PerNum));
        doc.setCurrentX(0.7 * W);
        doc.printText(today + ItemEnd);
    } else if (it.ticked(sheetitem::PersonNumber)) {
        doc.printText(Msg[msg::PersonNumberPrefix] + QString::number(person.PerNum) + ItemEnd);
    } else if (it.ticked(sheetitem::TodaysDate)) {
        doc.setCurrentX(0.7 * W);
        doc.printText(today + ItemEnd);
    }

    const QString sexText = person.Sex.str() == QLatin1String("M")   ? Msg[msg::Male]
                            : person.Sex.str() == QLatin1String("F") ? Msg[msg::Female]
                                                                     : Msg[msg::SexNotSet];
    ctx.host.processEvents();
    const QString fam = Trim(person.FamName.str());
    const QString given = Trim(person.GivenNames.str());
    const bool famItem = it.ticked(sheetitem::DataSheetFamilyName),
               givenItem = it.ticked(sheetitem::DataSheetGivenNames),
               sexItem = it.ticked(sheetitem::DataSheetSex);
    const double sexX = W > 10000 ? 8000 : 5500;
    if (famItem && givenItem) {
        doc.printText(Msg[msg::NamePrefix] + fam + QStringLiteral(", ") + given);
        if (sexItem) {
            doc.setCurrentX(0.7 * W);
            doc.printText(sexText);
        }
        doc.printText(ItemEnd);
    } else if (famItem || givenItem) {
        doc.printText(Msg[msg::NamePrefix] + (famItem ? fam : given));
        if (sexItem) {
            doc.setCurrentX(sexX);
            doc.printText(sexText);
        }
        doc.printText(ItemEnd);
    } else if (sexItem) {
        doc.setCurrentX(sexX);
        doc.printText(sexText + ItemEnd);
    }

    ctx.host.processEvents();
    const QString dates =
        datesLine(person, it.ticked(sheetitem::DataSheetDateOfBirth),
                  it.ticked(sheetitem::DataSheetDateOfDeath), it.ticked(sheetitem::DataSheetAge));
    if (recorded(dates)) doc.printText(dates + ItemEnd);

    ctx.host.processEvents();
    if (it.ticked(sheetitem::PlaceOfBirth) && recorded(person.BirthPlace.str()))
        doc.printText(Msg[msg::BornAt] + person.BirthPlace.str() + ItemEnd);
    const QString bap = Trim(person.Bap.str());
    if (it.sheetItems[sheetitem::Baptism] != 0 && (bap == Msg[msg::Yes] || bap == QLatin1String("Y"))) {
        QString line = Msg[msg::BaptisedOn] +
                       (recorded(person.DOBap.str()) ? Trim(person.DOBap.str()) : UnknownDateText);
        if (recorded(person.Baptisplace.str())) line += Msg[msg::AtJoiner] + person.Baptisplace.str();
        doc.printText(line + ItemEnd);
    }

    ctx.host.processEvents();
    const bool dead = recorded(person.DOD.str());
    if (dead) {
        if (it.ticked(sheetitem::PlaceOfDeath) && recorded(person.DeathPlace.str()))
            doc.printText(Msg[msg::DiedAt] + person.DeathPlace.str() + ItemEnd);
        if (it.sheetItems[sheetitem::BurialOrCremation] != 0) {
            const bool place = recorded(person.InteredPlace.str());
            const bool date = recorded(person.InterDate.str());
            if (place)
                doc.printText(Msg[msg::InterredAt] + Trim(person.InteredPlace.str()) +
                              QStringLiteral(" on ") +
                              (date ? Trim(person.InterDate.str()) : UnknownDateText) + ItemEnd);
            else if (date)
                doc.printText(QStringLiteral("Interred on ") + Trim(person.InterDate.str()) + ItemEnd);
        }
    }

    ctx.host.processEvents();
    if (it.ticked(sheetitem::Occupation) && recorded(person.Occupation.str()))
        doc.printText(QStringLiteral("Occupation: ") + person.Occupation.str() + ItemEnd);

    ctx.host.processEvents();
    if (!dead) {
        const bool address = it.ticked(sheetitem::CurrentAddress) && recorded(person.CurrAddress.str());
        const bool phone = it.ticked(sheetitem::Phone) && recorded(person.Phone.str());
        if (address && phone) {
            doc.printText(Msg[msg::CurrentAddressIs] + person.CurrAddress.str() + LineEnd);
            doc.printText(Msg[msg::PhonePrefix] + QLatin1Char(' ') + person.Phone.str() + ItemEnd);
        } else if (address) {
            doc.printText(Msg[msg::CurrentAddressIs] + person.CurrAddress.str() + ItemEnd);
        } else if (phone) {
            doc.printText(Msg[msg::PhonePrefix] + QLatin1Char(' ') + person.Phone.str() + ItemEnd);
        }
    }

    ctx.host.processEvents();
    if (it.ticked(sheetitem::Children)) {
        const QList<int> kids = collectChildren(ctx.family, selected);
        if (!kids.isEmpty()) doc.printText(QStringLiteral("\r") + Msg[msg::ChildrenHeading] + LineEnd);
        for (int child : kids) {
            if (child <= 0) continue;
            const PersonRecord kid = ReadPerson(ctx.family, child);
            if (it.ticked(sheetitem::PersonNumber))
                relativeRow(doc, kid, Trim(kid.GivenNames.str()) + QLatin1Char(' ') + Trim(kid.FamName.str()),
                            true);
            else
                relativeRow(doc, kid, fitted(ctx.family, child), false);
            ctx.host.processEvents();
        }
    }

    // Partners: only the partner slots that name a recorded partner.
    if (it.ticked(sheetitem::MarriageDates) && person.NumPartners > 0) {
        doc.printText(QStringLiteral("\r") + Msg[msg::PartnersHeading] + LineEnd);
        const Partners partners = PartnersOf(ctx.family, selected);
        for (int p = 1; p <= limits::MaxPartners; ++p) {
            const int partnerNumber = partners[p].partner;
            if (partnerNumber < 1) continue;
            int m = 0;
            MarriageDetailRecord detail;
            if (it.ticked(sheetitem::MarriageNotes) || it.ticked(sheetitem::Partners)) {
                m = partnerInMarriage(ctx.family, person, partnerNumber);
                if (m >= 1) detail = StoredMarriageDetails(ctx.family, m);
            }
            const PersonRecord partner = ReadPerson(ctx.family, partnerNumber);
            relativeRow(doc, partner, fitted(ctx.family, partnerNumber),
                        it.sheetItems[sheetitem::PersonNumber] != 0);
            ctx.host.processEvents();
            // Without a marriage found (a sex neither "M" nor "F") there is no
            // status and no notes to show.
            if (m < 1) continue;
            if (it.sheetItems[sheetitem::Partners] != 0)
                AddTableRow(doc, QString(), MarriageEndText(ctx.family, m, detail), QString(), 3);
            const QString notes = Trim(detail.MarriedAt.str());
            if (it.ticked(sheetitem::MarriageNotes) && !notes.contains(QChar(0))) {
                AddTableRow(doc, QString(), QStringLiteral("Marriage:"), QString(), 4);
                AddTableRow(doc, QString(), notes, QString(), 4);
            }
        }
    }

    ctx.host.processEvents();
    if (it.ticked(sheetitem::Source) && recorded(person.Source.str())) {
        doc.setCurrentX(L);
        doc.printText(Msg[msg::InformationSourcePrefix] + person.Source.str() + QStringLiteral("\n\n"));
    }
    if (it.sheetItems[sheetitem::Notes] != 0) {
        const QString notes = Trim(ReadNotes(selected, person.FirstNote, ctx.family.folder + files::Notes));
        if (!notes.isEmpty()) doc.printText(notes);
    }

    ctx.host.processEvents();
    EndReportBuild(ctx);
}
