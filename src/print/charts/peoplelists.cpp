// How the people lists keep their texts apart: the sex goes to the next line where the name leaves
// it no room; an entry that fits a page moves to the next page whole (PageDocument::keepOnOnePage),
// and in an entry taller than a page each item does.

#include "print/charts/peoplelists.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "database/connect.h"
#include "database/dates.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/names.h"
#include "database/recordhelpers.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/print/pagedocument.h"
#include "print/charts/recordreader.h"
#include "print/pagestart.h"
#include "print/primitives.h"
#include "print/reportbuilders.h"
#include "print/reportcontext.h"
#include "print/textfit.h"

namespace {

// The dates line of a person: births, deaths and age as the ticked items ask.
// The two lists separate the death date from the age differently.
QString datesLine(const PersonRecord& p, bool dates, bool age, const QString& deathToAge) {
    const QString born = Msg[msg::BornPrefix] + Trim(p.DOB.str());
    const QString died = Msg[msg::DiedPrefix] + Trim(p.DOD.str());
    const QString ageText = Msg[msg::AgePrefix] + Trim(AgeText(p.DOB.str(), p.DOD.str()));
    const bool dead = IsRecorded(p.DOD.str());
    if (dates && age)
        return dead ? born + QStringLiteral(",  ") + died + deathToAge + ageText
                    : born + QStringLiteral(",   ") + ageText;
    if (dates) return dead ? born + QStringLiteral(",  ") + died : born;
    if (age) return ageText;
    return {};
}

// Where the lists begin a new page. An entry that fits one page moves to
// the next whole where it would be split (PageDocument::keepOnOnePage); in
// one taller than a page, the page rule begins a new page where less is
// left than the lines that must stay together (a name and the first line
// below it, a heading and the row below it), but only on a page that holds
// output of its own: after a heading as deep as the page allows, a new
// page would hold that heading alone and the next one the same.
class ListPages {
public:
    // Made where the page start has left the body of the first page.
    explicit ListPages(PageDocument& doc) : m_doc(doc), m_bodyTop(doc.currentY()) {}
    // Where the body of a page begins.
    double bodyTop() const { return m_bodyTop; }
    void reserveRoom(double depth) { m_doc.reserveRoom(depth); }

private:
    PageDocument& m_doc;
    double m_bodyTop = 0;
};

// How deep an entry's name line reaches from its top, with the text beside
// it and the first line below it (`below` more): the name as the document
// wraps it in its current font, then the text beside it on the name's last
// line where it fits there, else on a line of its own (h deeper), as
// PlaceBesideOrBelow puts it. A name is thus never the last thing on a page.
double nameDepth(PageDocument& doc, const QString& name, const QString& beside, double besideX, double h,
                 double below) {
    const double left = doc.marginLeft();
    const double right = doc.pageWidth() - doc.marginRight();
    const QList<double> lines = doc.wrappedLineWidths(name);
    double depth = double(std::max<qsizetype>(0, lines.size() - 1)) * doc.lineHeight();
    if (!beside.isEmpty()) {
        const bool bold = doc.fontBold();
        doc.setFontBold(false);
        const double end = left + (lines.isEmpty() ? 0 : lines.last());
        if (end + doc.textWidth(QStringLiteral(" ")) > besideX || besideX + doc.textWidth(beside) > right)
            depth += h;
        doc.setFontBold(bold);
    }
    return depth + below;
}

// An item of an entry, as a paragraph that moves to the next page whole
// where it would be split, also in an entry taller than a page.
void printItem(PageDocument& doc, const QString& text) {
    doc.keepOnOnePage([&] { doc.printParagraph(text); });
}

void printParagraphIfAny(PageDocument& doc, const QString& text) {
    if (!Trim(text).isEmpty()) printItem(doc, text);
}

// "An error has occured ..." for a record the files do not hold; the preview
// then closes (CancelRequested).
void recordError(ReportContext& ctx) {
    ctx.host.hideProgressPanel();
    ctx.host.showMessage(RecordErrorMessage());
    ctx.vars.CancelRequested = true;
    ctx.doc.killDoc();
}

// A relative's row: number, name fitted to 4000 twips and the dates. The
// record just read stands for the relative, as the program shows him.
void relativeRow(ReportContext& ctx, const PersonRecord& r, bool withNumber) {
    PersonRecord shown = r;
    if (UCaseFamname) shown.FamName = UCase(shown.FamName);
    const QString name = PersonNameToFit(4000, shown, nameMeasurer());
    const QString dates = Trim(r.DOB.str()) + QStringLiteral(" - ") + Trim(r.DOD.str());
    if (withNumber)
        AddTableRow(ctx.doc, QString::number(r.PerNum) + QLatin1Char('.'), name, dates, 3);
    else
        AddTableRow(ctx.doc, QString(), name, dates, 2);
}

void cancelAndDiscard(ReportContext& ctx) {
    ctx.doc.killDoc();
}

// Report 5: the compact list. Returns the number of persons printed.
void printCompactList(ReportContext& ctx, const QList<int>& order, ReportRecordReader& files) {
    PageDocument& doc = ctx.doc;
    const ReportFont& font = ctx.vars.fontOf(ReportType::FamilyNameList);
    doc.setFontSize(font.size);
    doc.setFontName(font.name);
    doc.setFontBold(false);
    doc.setFontItalic(false);
    doc.setCurrentY(doc.marginTop());
    doc.setSpacing(80);
    doc.startDoc();
    doc.measureText(QStringLiteral("X"));
    const double h = doc.measuredHeight();
    if (ctx.vars.CancelRequested) return cancelAndDiscard(ctx);
    doc.setFontItalic(font.italic);
    doc.setFontBold(font.bold);
    if (!RoomBelowTheHeading(ctx, font.size)) return;
    ctx.host.processEvents();

    ListPages pages(doc);
    const bool number = ctx.items.ticked(otheritem::PersonNumber);
    const bool sex = ctx.items.ticked(otheritem::Sex);
    const bool dates = ctx.items.ticked(otheritem::BirthAndDeathDates);
    const bool age = ctx.items.ticked(otheritem::Age);
    const bool rule = ctx.items.ticked(otheritem::BreakLine);
    int count = 0;
    for (int p : order) {
        PersonRecord rec;
        if (!files.person(p, rec)) return recordError(ctx);
        if (rec.Deleted != 0) continue;
        ++count;
        QString fam = Trim(rec.FamName.str());
        if (UCaseFamname) fam = UCase(fam);
        doc.setCurrentX(doc.marginLeft());
        const QString sexLetter = rec.Sex.str() == QLatin1String("M") || rec.Sex.str() == QLatin1String("F")
                                      ? rec.Sex.str()
                                      : QStringLiteral(" ");
        ctx.host.processEvents();
        QString name = fam + QStringLiteral(", ") + Trim(rec.GivenNames.str());
        if (number) name = QLatin1Char('#') + QString::number(rec.PerNum) + QStringLiteral(", ") + name;
        const double sexX = doc.pageWidth() - doc.marginRight() - h;
        // A name no page can hold leaves no room for the list.
        if (!RoomForAnEntry(ctx, pages.bodyTop(),
                            nameDepth(doc, name, sex ? sexLetter : QString(), sexX, h, doc.lineHeight()),
                            font.size))
            return;
        doc.keepOnOnePage([&] {
            pages.reserveRoom(
                nameDepth(doc, name, sex ? sexLetter : QString(), sexX, h, doc.lineHeight() + h));
            doc.printText(name);
            if (sex) {
                doc.setFontBold(false);
                PlaceBesideOrBelow(doc, sexLetter, sexX, h);
                doc.printText(sexLetter);
            }
            doc.setFontBold(font.bold);
            doc.setCurrentX(doc.marginLeft());
            doc.printParagraph(QString());
            printParagraphIfAny(doc, datesLine(rec, dates, age, QStringLiteral(",   ")));
        });
        // The rule at the whole twip below the entry where it is printed,
        // where the page has room for it, as the detailed list draws its
        // own: below the bottom margin it would run through the page number
        // of a small margin.
        const int y = int(CInt(doc.currentY() + 0.2 * h));
        if (rule && y <= doc.pageHeight() - doc.marginBottom())
            DrawLine(doc, int(CInt(doc.marginLeft())), y, int(CInt(doc.pageWidth() - doc.marginRight())), y);
        doc.setCurrentY(doc.currentY() + 0.2 * h);
        ctx.host.processEvents();
    }

    ctx.host.setStatusLabel(0, Str(count) + QStringLiteral(" People Listed"));
    EndReportBuild(ctx);
}

// The marriage records naming each person as husband or wife, in record
// order, found in one pass over the table for the whole list: the list asks
// for every person's children, partners and couples, and a scan of the
// table for each would make a large family take minutes. The list's partner
// slots are its own; the selected person's partner list stays as it is.
class MarriagesOfPersons {
public:
    explicit MarriagesOfPersons(const OpenFamily& family) : m_marriages(family.marriages) {
        const int last = std::min<int>(family.config.MarriageCount, m_marriages.size() - 1);
        for (int m = 1; m <= last; ++m) {
            const MarriageRecord& row = m_marriages[m];
            add(row.Husband, m);
            if (row.Wife != row.Husband) add(row.Wife, m);
        }
    }
    const std::vector<int>& of(int p) const {
        static const std::vector<int> none;
        const auto it = m_of.find(p);
        return it == m_of.end() ? none : it->second;
    }
    // The partner rows PartnersOf lists for p, in its order.
    std::vector<int> partnersOf(int p) const {
        std::vector<int> partners;
        for (const int m : of(p)) {
            if (int(partners.size()) >= limits::MaxPartners) break;
            const MarriageRecord& row = m_marriages[m];
            partners.push_back(row.Wife == p ? row.Husband : row.Wife);
        }
        return partners;
    }
    // The first record of the couple, as FindMarriageIndex finds it.
    int couple(int husband, int wife) const {
        for (const int m : of(husband))
            if (m_marriages[m].Husband == husband && m_marriages[m].Wife == wife) return m;
        return 0;
    }

private:
    void add(int p, int m) { m_of[p].push_back(m); }
    const MarriageTable& m_marriages;
    std::unordered_map<int, std::vector<int>> m_of;
};

// The person's name in bold, numbered when person numbers are ticked, and
// the sex at 0.7 of the page width; the lines below start a line lower.
// False when no page can hold the name: the list is refused.
bool printDetailedName(ReportContext& ctx, ListPages& pages, const PersonRecord& rec, double h) {
    PageDocument& doc = ctx.doc;
    QString fam = Trim(rec.FamName.str());
    if (UCaseFamname) fam = UCase(fam);

    doc.setCurrentX(doc.marginLeft());
    const QString sexWord = rec.Sex.str() == QLatin1String("M")   ? Msg[msg::Male]
                            : rec.Sex.str() == QLatin1String("F") ? Msg[msg::Female]
                                                                  : Msg[msg::SexNotSet];
    ctx.host.processEvents();
    doc.setFontBold(true);
    QString name = fam + QStringLiteral(", ") + Trim(rec.GivenNames.str());
    if (ctx.items.ticked(sheetitem::PersonNumber))
        name = QLatin1Char('#') + QString::number(rec.PerNum) + QStringLiteral(", ") + name;
    const bool sex = ctx.items.ticked(sheetitem::Sex);
    const double sexX = 0.7 * doc.pageWidth();
    if (!RoomForAnEntry(ctx, pages.bodyTop(), nameDepth(doc, name, sex ? sexWord : QString(), sexX, h, h),
                        ctx.vars.fontOf(ReportType::AllPeopleList).size))
        return false;
    pages.reserveRoom(nameDepth(doc, name, sex ? sexWord : QString(), sexX, h, 2 * h));
    doc.printText(name);
    if (sex) {
        doc.setFontBold(false);
        PlaceBesideOrBelow(doc, sexWord, sexX, h);
        doc.printText(sexWord);
    }
    ctx.host.processEvents();
    doc.setFontBold(false);
    doc.setCurrentX(doc.marginLeft());
    doc.setCurrentY(doc.currentY() + h);
    return true;
}

// The birth place and the baptism ("Y" or "Yes"), its date or an unknown
// date, and its place when recorded.
void printBirthAndBaptism(PageDocument& doc, const ReportItems& it, const PersonRecord& rec) {
    if (it.ticked(sheetitem::PlaceOfBirth) && IsRecorded(rec.BirthPlace.str()))
        printItem(doc, Msg[msg::BornAt] + Trim(rec.BirthPlace.str()));
    const QString bap = Trim(rec.Bap.str());
    if (!it.ticked(sheetitem::Baptism) || (bap != QLatin1String("Y") && bap != Msg[msg::Yes])) return;
    QString line = Msg[msg::BaptisedOn] + (IsRecorded(rec.DOBap.str()) ? Trim(rec.DOBap.str()) : UnknownDate);
    if (IsRecorded(rec.Baptisplace.str())) line += Msg[msg::AtJoiner] + Trim(rec.Baptisplace.str());
    printItem(doc, line);
}

// Of the dead only: the place of death and the burial place with its date
// (or an unknown date); an empty line when no burial place is recorded.
void printDeathAndBurial(PageDocument& doc, const ReportItems& it, const PersonRecord& rec) {
    if (it.ticked(sheetitem::PlaceOfDeath) && IsRecorded(rec.DeathPlace.str()))
        printItem(doc, Msg[msg::DiedAt] + rec.DeathPlace.str());
    if (!it.ticked(sheetitem::BurialOrCremation)) return;
    if (IsRecorded(rec.InteredPlace.str()))
        printItem(doc, Msg[msg::InterredAt] + Trim(rec.InteredPlace.str()) + QLatin1Char(' ') + Msg[msg::On] +
                           QLatin1Char(' ') +
                           (IsRecorded(rec.InterDate.str()) ? Trim(rec.InterDate.str()) : UnknownDate));
    else
        doc.printParagraph(QString());
}

// Of the living only: the address and the phone.
void printAddressAndPhone(PageDocument& doc, const ReportItems& it, const PersonRecord& rec) {
    if (it.ticked(sheetitem::CurrentAddress) && IsRecorded(rec.CurrAddress.str()))
        printItem(doc, Msg[msg::CurrentAddressIs] + Trim(rec.CurrAddress.str()));
    if (it.ticked(sheetitem::Phone) && IsRecorded(rec.Phone.str()))
        printItem(doc, Msg[msg::PhonePrefix] + QLatin1Char(' ') + Trim(rec.Phone.str()));
}

// Children of every marriage of the person, the lower marriage first,
// each in its stored order; nothing caps their number. False when a child's
// record could not be read.
bool printDetailedChildren(ReportContext& ctx, ListPages& pages, int p, ReportRecordReader& files,
                           const MarriagesOfPersons& marriages, double h) {
    PageDocument& doc = ctx.doc;
    QList<int> children;
    for (const int m : marriages.of(p)) {
        const MarriageRecord& row = ctx.family.marriages[m];
        const int kids = std::clamp<int>(row.NumKids, 0, kMaxKids);
        for (int k = 0; k < kids; ++k) children.append(row.Kids[k]);
    }
    if (!children.isEmpty()) doc.printParagraph(QStringLiteral(" "));
    bool headed = children.isEmpty();
    for (int c : children) {
        if (c <= 0) continue;
        PersonRecord child;
        if (!files.person(c, child)) return false;
        const auto row = [&] {
            doc.setFontBold(false);
            relativeRow(ctx, child, ctx.items.ticked(sheetitem::PersonNumber));
        };
        if (headed) {
            pages.reserveRoom(2 * h);
            row();
        } else {
            // The heading moves with its first child.
            doc.keepOnOnePage([&] {
                pages.reserveRoom(3 * h);
                doc.printParagraph(Msg[msg::ChildrenHeading]);
                row();
            });
            headed = true;
        }
        ctx.host.processEvents();
    }
    if (!headed) doc.printParagraph(Msg[msg::ChildrenHeading]);
    return true;
}

// One partner's row, then the couple's status and marriage notes when their
// items ask for them; the couple is found only for a partner whose sex is
// "M" or "F". False when the partner's record could not be read.
bool printDetailedPartner(ReportContext& ctx, int p, int partnerNumber, ReportRecordReader& files,
                          const MarriagesOfPersons& marriages, bool heading) {
    const ReportItems& it = ctx.items;
    PersonRecord partner;
    if (!files.person(partnerNumber, partner)) return false;
    int m = 0;
    MarriageDetailRecord detail;
    if (it.ticked(sheetitem::MarriageNotes) || it.ticked(sheetitem::Partners)) {
        if (partner.Sex.str() == QLatin1String("M"))
            m = marriages.couple(partnerNumber, p);
        else if (partner.Sex.str() == QLatin1String("F"))
            m = marriages.couple(p, partnerNumber);
        if (m >= 1) files.marriageDetail(m, detail);
    }
    // The partner's row with the couple's status and notes, and the
    // heading above it for the first partner, stay on one page where they
    // fit one; where they do not, the heading stays with the row.
    PageDocument& doc = ctx.doc;
    doc.keepOnOnePage([&] {
        doc.keepOnOnePage([&] {
            if (heading) doc.printText(Msg[msg::PartnersHeading] + QStringLiteral("\n\r"));
            relativeRow(ctx, partner, it.ticked(sheetitem::PersonNumber));
        });
        if (m < 1) return;
        if (it.ticked(sheetitem::Partners))
            AddTableRow(doc, QString(), MarriageEndText(ctx.family, m, detail), QString(), 3);
        const QString notes = Trim(detail.MarriedAt.str());
        // "Marriage:" heads its notes in one row, which a page break never
        // parts from them.
        if (it.ticked(sheetitem::MarriageNotes) && !notes.isEmpty() && !notes.contains(QChar(0)))
            AddTableRow(doc, QString(), QStringLiteral("Marriage:\n") + notes, QString(), 4);
    });
    ctx.host.processEvents();
    return true;
}

// Partners: every filled slot of the partner list; a slot without a
// recorded partner is passed over. False when a record could not be read.
bool printDetailedPartners(ReportContext& ctx, int p, ReportRecordReader& files,
                           const MarriagesOfPersons& marriages) {
    bool headed = false;
    for (const int partnerNumber : marriages.partnersOf(p)) {
        if (partnerNumber < 1) continue;
        if (!printDetailedPartner(ctx, p, partnerNumber, files, marriages, !headed)) return false;
        headed = true;
    }
    if (!headed) ctx.doc.printText(Msg[msg::PartnersHeading] + QStringLiteral("\n\r"));
    return true;
}

// The information source from the left margin, then the person's notes.
void printSourceAndNotes(ReportContext& ctx, const PersonRecord& rec, ReportRecordReader& files) {
    PageDocument& doc = ctx.doc;
    if (ctx.items.ticked(sheetitem::Source) && IsRecorded(rec.Source.str())) {
        doc.setCurrentX(doc.marginLeft());
        const QString source = Msg[msg::InformationSourcePrefix] + rec.Source.str() + QLatin1Char('\n');
        doc.keepOnOnePage([&] { doc.printText(source); });
    }
    if (!ctx.items.ticked(sheetitem::Notes)) return;
    const QString notes = Trim(files.notes(rec.FirstNote));
    if (!notes.isEmpty()) doc.keepOnOnePage([&] { doc.printText(notes); });
}

// What an entry of the detailed list holds below the name; false when a
// record could not be read.
bool printDetailedEntry(ReportContext& ctx, ListPages& pages, int p, const PersonRecord& rec,
                        ReportRecordReader& files, const MarriagesOfPersons& marriages, double h) {
    PageDocument& doc = ctx.doc;
    const ReportItems& it = ctx.items;
    printParagraphIfAny(doc, datesLine(rec, it.ticked(sheetitem::BirthAndDeathDates),
                                       it.ticked(sheetitem::Age), QStringLiteral(",  ")));
    ctx.host.processEvents();
    printBirthAndBaptism(doc, it, rec);
    ctx.host.processEvents();
    const bool dead = IsRecorded(rec.DOD.str());
    if (dead) printDeathAndBurial(doc, it, rec);
    ctx.host.processEvents();
    if (it.ticked(sheetitem::Occupation) && IsRecorded(rec.Occupation.str()))
        printItem(doc, Msg[msg::OccupationPrefix] + rec.Occupation.str());
    ctx.host.processEvents();
    if (!dead) printAddressAndPhone(doc, it, rec);
    ctx.host.processEvents();

    if (it.ticked(sheetitem::Children) && !printDetailedChildren(ctx, pages, p, files, marriages, h))
        return false;
    if (it.ticked(sheetitem::MarriageDates) && rec.NumPartners >= 1 &&
        !printDetailedPartners(ctx, p, files, marriages))
        return false;

    ctx.host.processEvents();
    printSourceAndNotes(ctx, rec, files);
    ctx.host.processEvents();
    return true;
}

// The rule below an entry, where the page has room for it, and the space
// after the entry: drawn once the entry stands where it is printed, so that
// the rule is at the whole twip below it.
void endDetailedEntry(ReportContext& ctx, double h) {
    PageDocument& doc = ctx.doc;
    if (ctx.items.ticked(sheetitem::BreakLine) &&
        doc.currentY() + 2 * h < doc.pageHeight() - doc.marginBottom()) {
        const int y = int(CInt(doc.currentY() + 1.5 * h));
        DrawLine(doc, int(CInt(doc.marginLeft())), y, int(CInt(doc.pageWidth() - doc.marginRight())), y);
        doc.setCurrentY(doc.currentY() + h);
    }
    doc.setCurrentY(doc.currentY() + h);
}

// One person of the detailed list; false when a record could not be read.
bool printDetailedPerson(ReportContext& ctx, ListPages& pages, int p, ReportRecordReader& files,
                         const MarriagesOfPersons& marriages, double h, int& count) {
    PageDocument& doc = ctx.doc;
    if (!ctx.vars.PointerOnCancel) ctx.host.setBusy(true);
    PersonRecord rec;
    if (!files.person(p, rec)) return false;
    if (rec.Deleted != 0) return true;
    ++count;
    ctx.host.setStatusLabel(0, Trim(rec.GivenNames.str()) + QLatin1Char(' ') + rec.FamName.str());
    // The whole entry moves to the next page where it would be split and
    // fits one.
    bool read = true;
    bool named = false;
    doc.keepOnOnePage([&] {
        named = printDetailedName(ctx, pages, rec, h);
        if (named) read = printDetailedEntry(ctx, pages, p, rec, files, marriages, h);
    });
    if (named && read) endDetailedEntry(ctx, h);
    return read;
}

// Report 4: the detailed list.
void printDetailedList(ReportContext& ctx, const QList<int>& order, ReportRecordReader& files) {
    PageDocument& doc = ctx.doc;
    if (doc.preview())
        ctx.host.showProgressPanel(QStringLiteral("Preparing List"), NL + QStringLiteral("Please Wait"));
    doc.setCurrentY(doc.marginTop());
    doc.startDoc();
    doc.setFontName(ctx.vars.fontOf(ReportType::AllPeopleList).name);
    if (ctx.vars.CancelRequested) return cancelAndDiscard(ctx);
    ctx.host.processEvents();
    doc.measureText(QStringLiteral("X"));
    const double h = doc.measuredHeight();
    doc.setFontBold(true);
    const bool room = RoomBelowTheHeading(ctx, ctx.vars.fontOf(ReportType::AllPeopleList).size);
    doc.setFontBold(false);
    if (!room) return;
    int count = 0;
    ListPages pages(doc);
    const MarriagesOfPersons marriages(ctx.family);
    for (int p : order) {
        if (!printDetailedPerson(ctx, pages, p, files, marriages, h, count)) return recordError(ctx);
        if (ctx.vars.RefusedForPaperOrSize) return;
        if (ctx.vars.CancelRequested) return cancelAndDiscard(ctx);
        ctx.host.processEvents();
    }
    ctx.host.setStatusLabel(0, Str(count) + QStringLiteral(" People Listed"));
    ctx.host.updatePageControls();
    ctx.host.hideProgressPanel();
    if (ctx.vars.CancelRequested) {
        ctx.vars.CancelRequested = false;
        doc.killDoc();
    } else {
        doc.endDoc();
    }
}

}  // namespace

QString PeopleListSortKey(int report, const PersonRecord& person) {
    const QString fam = UCase(Trim(person.FamName.str()));
    const QString given = Trim(person.GivenNames.str());
    const QString key = report == 4 ? FixedWidth(fam, 20) + UCase(given) : fam + given;
    return FixedWidth(key + QLatin1Char('|') + Str(person.PerNum), 60);
}

bool BearsFamilyName(const QString& nameToList, const PersonRecord& person) {
    const QString wanted = UCase(Trim(nameToList));
    return wanted.size() <= 20 && wanted == Trim(UCase(person.FamName.str()));
}

QList<int> PeopleListOrder(const OpenFamily& family, int report, bool byName, const QString& nameToList,
                           ReportRecordReader& files, const std::function<bool()>& cancelled) {
    // Keys compared by their stored bytes, each kept with its own person.
    QList<std::pair<QByteArray, int>> keyed;
    QList<int> order;
    for (int i = 1; i <= family.config.PersonCount; ++i) {
        PersonRecord rec;
        const bool read = files.person(i, rec);
        if (report == 4) {
            if (byName) {
                if (!read) rec.PerNum = qint16(i);
                keyed.append({text::toCp1252(PeopleListSortKey(4, rec)), i});
            } else {
                order.append(i);
            }
        } else if (read && BearsFamilyName(nameToList, rec)) {
            if (byName)
                keyed.append({text::toCp1252(PeopleListSortKey(5, rec)), rec.PerNum});
            else
                order.append(rec.PerNum);
        }
        if (byName && cancelled && cancelled()) break;
    }
    if (!byName) return order;
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& k : keyed) order.append(k.second);
    return order;
}

void BuildPeopleList(ReportContext& ctx, int& /*firstPageNumber*/) {
    PageDocument& doc = ctx.doc;
    const int report = ctx.vars.report == ReportType::FamilyNameList
                           ? ReportNumber(ReportType::FamilyNameList)
                           : ReportNumber(ReportType::AllPeopleList);
    if (doc.preview())
        ctx.host.showProgressPanel(QStringLiteral("Sorting"), NL + QStringLiteral("Please Wait"));
    ctx.host.processEvents();
    const ReportFont& font = ctx.vars.fontOf(ReportType::AllPeopleList);
    doc.setFontSize(font.size);
    doc.setFontBold(font.bold);
    doc.setFontItalic(font.italic);
    doc.setPenWidth(0);
    doc.setSpacing(80);
    ctx.host.fitPreviewToViewport();
    ctx.host.processEvents();

    const bool byName = report == 4 ? ctx.items.sortOptions[sortoption::AllPeopleByName]
                                    : ctx.items.sortOptions[sortoption::FamilyByName];
    if (ctx.family.config.EnblPrompts != 0) ctx.host.setStatusLabel(0, Msg[msg::Sorting]);
    ReportRecordReader files(ctx.family);
    if (RefusedUnreadable(ctx, files.unreadable())) return;
    const QList<int> order =
        PeopleListOrder(ctx.family, report, byName, ctx.vars.FamNameToList, files, [&ctx] {
            if (ctx.vars.CancelRequested) return true;
            ctx.host.processEvents();
            return false;
        });
    if (ctx.vars.CancelRequested) return cancelAndDiscard(ctx);
    ctx.host.processEvents();

    if (report == 5) {
        if (order.isEmpty()) {
            ctx.host.hideProgressPanel();
            ctx.host.showMessage(
                {Msg[msg::FamilyNameNotFoundToPrint] + QLatin1Char(' ') + ctx.vars.FamNameToList,
                 mb::OKOnly | mb::Critical, QStringLiteral("Problem")});
            doc.killDoc();
            ctx.host.showItemsPanel();
            return;
        }
        printCompactList(ctx, order, files);
        return;
    }
    printDetailedList(ctx, order, files);
}
