#include "database/relationshipchanges.h"

#include <algorithm>
#include <vector>

#include "database/connect.h"
#include "database/connectrecords.h"
#include "database/dates.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/recordhelpers.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"

namespace {

constexpr int kLastCompletableRecord = 5500;
const QString kProblem = QStringLiteral("Problem");

// ---- Refusals -----------------------------------------------------------------

// A refusal is the box that tells the user why; nothing when there is room.
using Refusal = std::optional<MessageRequest>;

Refusal roomForRecords(const OpenFamily& family, int records) {
    if (std::max<int>(family.config.MarriageCount, 0) + records <= limits::MaxMarriages) return std::nullopt;
    return MaximumMarriagesMessage();
}

Refusal roomForPersons(const OpenFamily& family, int persons) {
    if (std::max<int>(family.config.PersonCount, 0) + persons <= limits::MaxPersons) return std::nullopt;
    return MessageRequest{Msg[msg::MaximumPeopleReached], mb::OKOnly | mb::Critical, kProblem};
}

Refusal roomForChild(const OpenFamily& family, int m) {
    if (KidCount(family.marriages[m]) < kMaxKids) return std::nullopt;
    return MessageRequest{QStringLiteral("This family already has 41 children, the most a family can hold."),
                          mb::OKOnly | mb::Exclamation, kProblem};
}

// The partner lists hold 20 partnerships of one person.
Refusal roomForPartnership(const OpenFamily& family, int a, int b) {
    for (int p : {a, b}) {
        if (p >= 1 && CountPartnershipsOf(family, p) >= limits::MaxPartners)
            return MessageRequest{FittedPersonName(family, p) +
                                      QStringLiteral(" already has 20 partners, the most a person can have."),
                                  mb::OKOnly | mb::Exclamation, kProblem};
    }
    return std::nullopt;
}

// ---- Writers ------------------------------------------------------------------

FileResult writeRow(OpenFamily& family, int m) {
    return WriteMarriage(family, m, family.marriages[m]);
}

RecordChange saveRow(OpenFamily& family, int m, const MarriageDetailRecord& detail) {
    return SaveMarriage(family, m, family.marriages[m], detail);
}

// Appends r as record MarriageCount + 1 with its detail. The caller has made
// sure there is room.
RecordChange newRecord(OpenFamily& family, MarriageRecord r, const MarriageDetailRecord& detail) {
    family.config.MarriageCount = static_cast<qint16>(std::max<int>(family.config.MarriageCount, 0) + 1);
    const int n = family.config.MarriageCount;
    r.MarNum = static_cast<qint16>(n);
    family.marriages[n] = r;
    return SaveNewMarriage(family, r, detail);
}

// A record of the person's own: no partners, the person the only child.
// Without a couple there is no marriage, so its detail is blank.
RecordChange ownRecordFor(OpenFamily& family, int person) {
    MarriageRecord r;
    r.Kids[0] = static_cast<qint16>(person);
    r.NumKids = 1;
    return newRecord(family, r, MarriageDetailRecord());
}

// The selected person gains a partner: the stored record is raised, never the
// main window's display copy (capitals, a filled-in birth date), which only
// follows the count.
RecordChange raiseSelectedPartnerCount(OpenFamily& family) {
    return RaisePartnerCount(family, family.selected.PerNum);
}

// The person who joins gains a partner through the one counter, which first
// checks that the person file holds him or her in the record the number
// names; partner follows the count written.
RecordChange raiseJoinersPartnerCount(OpenFamily& family, PersonRecord& partner) {
    RecordChange raised = RaisePartnerCount(family, partner.PerNum);
    if (raised) ++partner.NumPartners;
    return raised;
}

// A new record of the selected person and partner, its sides by the one
// placement rule (CoupleOfSelected).
MarriageRecord coupleRecord(const OpenFamily& family, int partner, const PartnershipTerms& terms) {
    const Couple couple = CoupleOfSelected(family, partner);
    MarriageRecord r;
    r.Husband = static_cast<qint16>(couple.husband);
    r.Wife = static_cast<qint16>(couple.wife);
    r.Divorced = terms.divorced;
    r.NotMarried = terms.notMarried;
    return r;
}

// ---- Child lists ------------------------------------------------------------

RecordChange insertChild(OpenFamily& family, int m, int child, int position) {
    if (m < 1 || m > family.lastMarriageRecord()) return RecordChange::notDone();
    if (const Refusal refusal = roomForChild(family, m)) return RecordChange::refused(*refusal);
    MarriageRecord& r = family.marriages[m];
    const int n = KidCount(r);
    const int p = std::clamp(position, 0, n);
    for (int s = n - 1; s >= p; --s) r.Kids[s + 1] = r.Kids[s];
    r.Kids[p] = static_cast<qint16>(child);
    r.NumKids = static_cast<qint16>(n + 1);
    r.MarNum = static_cast<qint16>(m);
    return writeRow(family, m);
}

// ---- Partnerships -------------------------------------------------------------

// The first record in which the selected person is a single parent on his or
// her own side; 0 when there is none or the sex gives no side.
int completableRecord(const OpenFamily& family) {
    const int sel = family.selected.PerNum;
    if (sel < 1) return 0;
    const bool male = IsMale(family.selected);
    if (!male && !IsFemale(family.selected)) return 0;
    const int n = family.lastMarriageRecord();
    for (int k = 1; k <= n; ++k) {
        const MarriageRecord& r = family.marriages[k];
        if (male ? (r.Husband == sel && r.Wife == 0) : (r.Wife == sel && r.Husband == 0)) return k;
    }
    return 0;
}

// The records a change makes besides the partnership's: one for a partner
// who gets a record of his or her own.
int recordsFor(OwnRecord own) {
    return own == OwnRecord::Make ? 1 : 0;
}

Refusal checkCreatePartnership(const OpenFamily& family, int partner, OwnRecord own) {
    const int k = completableRecord(family);
    if (k > kLastCompletableRecord) return MaximumMarriagesMessage();
    if (Refusal refusal = roomForPartnership(family, family.selected.PerNum, partner)) return refusal;
    return roomForRecords(family, (k ? 0 : 1) + recordsFor(own));
}

// WritePartnership and InsertPartnerAt both make one new record, and one more
// when the partner gets a record of his or her own.
Refusal checkNewPartnership(const OpenFamily& family, int partner, OwnRecord own) {
    if (Refusal refusal = roomForPartnership(family, family.selected.PerNum, partner)) return refusal;
    return roomForRecords(family, 1 + recordsFor(own));
}

// The parent already in the selected person's family, whom a new father
// (mother) would join as partner; 0 when there is none or no family.
int otherParent(const OpenFamily& family, bool father) {
    const int sel = family.selected.PerNum;
    if (!FindChildFamily(family, sel)) return 0;
    return father ? GetMother(family, sel) : GetFather(family, sel);
}

Refusal roomForParent(const OpenFamily& family, bool father, int parent) {
    const int other = otherParent(family, father);
    return other < 1 ? std::nullopt : roomForPartnership(family, other, parent);
}

// Which parent joins the selected person's family.
enum class ParentSide { Father, Mother };

RecordChange addParentToFamily(OpenFamily& family, ParentSide side, int parent, OwnRecord own) {
    const bool father = side == ParentSide::Father;
    const int sel = family.selected.PerNum;
    const int m = FindChildFamily(family, sel);
    const int other = otherParent(family, father);
    if (const Refusal refusal = roomForParent(family, father, parent)) return RecordChange::refused(*refusal);
    if (const Refusal refusal = roomForRecords(family, recordsFor(own)))
        return RecordChange::refused(*refusal);

    RecordChange change;
    if (m) {
        (father ? family.marriages[m].Husband : family.marriages[m].Wife) = static_cast<qint16>(parent);
        if (change.also(writeRow(family, m)).failed()) return change;
        // With no other parent the record has one partner and counts for nobody.
        if (other >= 1) {
            if (change.also(RaisePartnerCount(family, other)).failed()) return change;
            if (change.also(RaisePartnerCount(family, parent)).failed()) return change;
            MarkFamilyUnsaved(family);
        }
    }
    if (own == OwnRecord::Make && change.also(ownRecordFor(family, parent)).failed()) return change;
    return change.also(WriteConfig(family));
}

}  // namespace

FileResult RemoveFromParents(OpenFamily& family, int p) {
    const int k = FindParentsFamily(family, p);
    if (!k) return {};
    MarriageRecord& r = family.marriages[k];
    const int n = KidCount(r);
    int j = 0;
    while (j < n - 1 && r.Kids[j] != p) ++j;
    for (int s = j; s <= n - 2; ++s) r.Kids[s] = r.Kids[s + 1];
    r.Kids[n - 1] = 0;
    r.NumKids = static_cast<qint16>(n - 1);
    r.MarNum = static_cast<qint16>(k);
    return writeRow(family, k);
}

FileResult RemoveFromEveryFamily(OpenFamily& family, int p) {
    if (p < 1) return {};
    const int last = family.lastMarriageRecord();
    for (int k = 1; k <= last; ++k) {
        MarriageRecord& r = family.marriages[k];
        const int n = KidCount(r);
        int kept = 0;
        for (int s = 0; s < n; ++s)
            if (r.Kids[s] != p) r.Kids[kept++] = r.Kids[s];
        if (kept == n) continue;
        for (int s = kept; s < n; ++s) r.Kids[s] = 0;
        r.NumKids = static_cast<qint16>(kept);
        r.MarNum = static_cast<qint16>(k);
        if (FileResult written = writeRow(family, k); !written) return written;
    }
    return {};
}

RecordChange RoomForChild(const OpenFamily& family, int m) {
    if (m < 1 || m > family.lastMarriageRecord()) return RecordChange::notDone();
    if (const Refusal refusal = roomForChild(family, m)) return RecordChange::refused(*refusal);
    return {};
}

RecordChange RoomForPersons(const OpenFamily& family, int persons) {
    if (const Refusal refusal = roomForPersons(family, persons)) return RecordChange::refused(*refusal);
    return {};
}

RecordChange RoomForRecords(const OpenFamily& family, int records) {
    if (const Refusal refusal = roomForRecords(family, records)) return RecordChange::refused(*refusal);
    return {};
}

RecordChange InsertSiblingAt(OpenFamily& family, int child, int sibling, int position) {
    return insertChild(family, FindParentsFamily(family, sibling), child, position);
}

RecordChange ReorderChildren(OpenFamily& family, int husband, int wife, int child, int position) {
    RecordChange inserted = insertChild(family, FindMarriageIndex(family, husband, wife), child, position);
    if (!inserted) return inserted;
    return WriteConfig(family);
}

RecordChange InsertChildIntoMarriage(OpenFamily& family, int a, int b, int child, int position) {
    int m = 0;
    const int n = family.lastMarriageRecord();
    for (int k = 1; k <= n && !m; ++k) {
        const MarriageRecord& r = family.marriages[k];
        if ((r.Husband == a && r.Wife == b) || (r.Wife == a && r.Husband == b)) m = k;
    }
    RecordChange inserted = insertChild(family, m, child, position);
    if (!inserted) return inserted;
    return WriteConfig(family);
}

RecordChange ConnectChildToPartner(OpenFamily& family, int child, int shownMarriage) {
    const int sel = family.selected.PerNum;
    const bool male = IsMale(family.selected);
    int m = 0;
    const int shown = shownMarriage;
    if (shown >= 1 && shown <= family.lastMarriageRecord() && sel >= 1) {
        const MarriageRecord& r = family.marriages[shown];
        if ((male && r.Husband == sel) || (IsFemale(family.selected) && r.Wife == sel)) m = shown;
    }
    if (!m) m = FindMarriageWithoutPartner(family, sel);

    if (m >= 1) {
        if (const Refusal refusal = roomForChild(family, m)) return RecordChange::refused(*refusal);
        MarriageRecord& r = family.marriages[m];
        const int n = KidCount(r);
        r.Kids[n] = static_cast<qint16>(child);
        r.NumKids = static_cast<qint16>(n + 1);
        // A record that names the selected person on the other side (a sex
        // that does not match the side, or none) keeps its partners: writing
        // him or her on the own side as well would make a self-partnership.
        if (r.Husband != sel && r.Wife != sel) (male ? r.Husband : r.Wife) = static_cast<qint16>(sel);
        r.MarNum = static_cast<qint16>(m);
        return writeRow(family, m);
    }
    if (const Refusal refusal = roomForRecords(family, 1)) return RecordChange::refused(*refusal);
    MarriageRecord r;
    r.Kids[0] = static_cast<qint16>(child);
    r.NumKids = 1;
    (male ? r.Husband : r.Wife) = static_cast<qint16>(sel);
    RecordChange made = newRecord(family, r, MarriageDetailRecord());
    if (made.failed()) return made;
    return made.also(WriteConfig(family));
}

RecordChange NewFamilyForChild(OpenFamily& family, int child) {
    if (const Refusal refusal = roomForRecords(family, 1)) return RecordChange::refused(*refusal);
    RecordChange made = ownRecordFor(family, child);
    if (made.failed()) return made;
    return made.also(WriteConfig(family));
}

Couple CoupleOfSelected(const OpenFamily& family, int partner) {
    const int sel = family.selected.PerNum;
    return IsMale(family.selected) ? Couple{sel, partner} : Couple{partner, sel};
}

int MarriageOfSelected(const OpenFamily& family, int partner) {
    const Couple couple = CoupleOfSelected(family, partner);
    return FindMarriageIndex(family, couple.husband, couple.wife);
}

RecordChange CreatePartnership(OpenFamily& family, PersonRecord& partner, const PartnershipTerms& terms,
                               OwnRecord own) {
    if (const Refusal refusal = checkCreatePartnership(family, partner.PerNum, own))
        return RecordChange::refused(*refusal);
    const int k = completableRecord(family);
    RecordChange change;
    if (k) {
        // The single parent's children become the new partner's children.
        (IsMale(family.selected) ? family.marriages[k].Wife : family.marriages[k].Husband) = partner.PerNum;
        if (change.also(saveRow(family, k, terms.detail)).failed()) return change;
        if (change.also(raiseSelectedPartnerCount(family)).failed()) return change;
        if (change.also(raiseJoinersPartnerCount(family, partner)).failed()) return change;
        MarkFamilyUnsaved(family);
    } else {
        if (change.also(raiseSelectedPartnerCount(family)).failed()) return change;
        if (change.also(raiseJoinersPartnerCount(family, partner)).failed()) return change;
        MarkFamilyUnsaved(family);
        if (change.also(newRecord(family, coupleRecord(family, partner.PerNum, terms), terms.detail))
                .failed())
            return change;
    }
    if (own == OwnRecord::Make) return change.also(NewFamilyForChild(family, partner.PerNum));
    if (!k) change.also(WriteConfig(family));
    return change;
}

RecordChange WritePartnership(OpenFamily& family, PersonRecord& partner, const PartnershipTerms& terms,
                              OwnRecord own) {
    if (const Refusal refusal = checkNewPartnership(family, partner.PerNum, own))
        return RecordChange::refused(*refusal);
    RecordChange change = raiseSelectedPartnerCount(family);
    if (change.failed()) return change;
    if (change.also(raiseJoinersPartnerCount(family, partner)).failed()) return change;
    if (change.also(newRecord(family, coupleRecord(family, partner.PerNum, terms), terms.detail)).failed())
        return change;
    if (own == OwnRecord::Make && change.also(ownRecordFor(family, partner.PerNum)).failed()) return change;
    return change.also(WriteConfig(family));
}

RecordChange RoomForPartnership(const OpenFamily& family, int a, int b) {
    if (const Refusal refusal = roomForPartnership(family, a, b)) return RecordChange::refused(*refusal);
    return {};
}

RecordChange InsertPartnerAt(OpenFamily& family, PersonRecord& partner, const PartnershipTerms& terms,
                             int position, OwnRecord own) {
    const int sel = family.selected.PerNum;
    const bool husband = IsMale(family.selected);

    std::vector<int> R;
    if (sel >= 1) {
        const int n = family.lastMarriageRecord();
        for (int k = 1; k <= n; ++k) {
            const MarriageRecord& r = family.marriages[k];
            if (husband ? (r.Husband == sel && r.Wife != 0) : (r.Wife == sel && r.Husband != 0))
                R.push_back(k);
        }
    }
    const int c = static_cast<int>(R.size());
    const int p = std::max(position, 0);
    if (p >= c) return WritePartnership(family, partner, terms, own);
    if (const Refusal refusal = checkNewPartnership(family, partner.PerNum, own))
        return RecordChange::refused(*refusal);

    // Copies of the partnerships that move, taken before any is overwritten;
    // a detail that cannot be read stops the move before anything is written.
    std::vector<MarriageRecord> C(c);
    std::vector<MarriageDetailRecord> D(c);
    for (int i = p; i < c; ++i) {
        C[i] = family.marriages[R[i]];
        // A detail missing from a short file moves as a blank one.
        const MarriageDetailRead read = StoredMarriageDetails(family, R[i]);
        if (!read) return FileResult(read.failure());
        D[i] = read.record();
    }

    MarkFamilyUnsaved(family);
    RecordChange change = newRecord(family, C[c - 1], D[c - 1]);
    if (change.failed()) return change;
    for (int i = c - 1; i >= p + 1; --i) {
        family.marriages[R[i]] = C[i - 1];
        family.marriages[R[i]].MarNum = static_cast<qint16>(R[i]);
        if (change.also(saveRow(family, R[i], D[i - 1])).failed()) return change;
    }

    MarriageRecord fresh = coupleRecord(family, partner.PerNum, terms);
    fresh.MarNum = static_cast<qint16>(R[p]);
    family.marriages[R[p]] = fresh;
    if (change.also(saveRow(family, R[p], terms.detail)).failed()) return change;

    if (change.also(raiseSelectedPartnerCount(family)).failed()) return change;
    if (change.also(raiseJoinersPartnerCount(family, partner)).failed()) return change;
    if (own == OwnRecord::Make && change.also(ownRecordFor(family, partner.PerNum)).failed()) return change;
    if (change.also(WriteConfig(family)).failed()) return change;
    return change.also(LoadMarriages(family));
}

RecordChange AddFatherToFamily(OpenFamily& family, int father, OwnRecord own) {
    return addParentToFamily(family, ParentSide::Father, father, own);
}

RecordChange AddMotherToFamily(OpenFamily& family, int mother, OwnRecord own) {
    return addParentToFamily(family, ParentSide::Mother, mother, own);
}

RecordChange JoinSingleParent(OpenFamily& family, int single, int parent, const QString& sex,
                              const MarriageDetailRecord& detail) {
    const int k = FindMarriageWithoutPartner(family, single);
    if (k < 1 || k > family.lastMarriageRecord()) return RecordChange::notDone();
    if (const Refusal refusal = roomForRecords(family, 1)) return RecordChange::refused(*refusal);
    (sex == QLatin1String("F") ? family.marriages[k].Wife : family.marriages[k].Husband) =
        static_cast<qint16>(parent);
    RecordChange change = saveRow(family, k, detail);
    if (change.failed()) return change;
    if (change.also(RaisePartnerCount(family, single)).failed()) return change;
    if (change.also(RaisePartnerCount(family, parent)).failed()) return change;
    // The parent's own record is kept with the date and place the marriage
    // editor was opened with, as the couple's.
    MarriageRecord own;
    own.Kids[0] = static_cast<qint16>(parent);
    own.NumKids = 1;
    if (change.also(newRecord(family, own, detail)).failed()) return change;
    return change.also(WriteConfig(family));
}

RecordChange SetParentOfFamily(OpenFamily& family, int m, const QString& sex, int parent) {
    if (m < 1 || m > family.lastMarriageRecord()) return RecordChange::notDone();
    MarriageRecord& r = family.marriages[m];
    const bool wife = sex == QLatin1String("F");
    const bool husband = sex == QLatin1String("M");
    const int other = wife ? r.Husband : husband ? r.Wife : 0;
    if (other >= 1) {
        if (const Refusal refusal = roomForPartnership(family, other, parent))
            return RecordChange::refused(*refusal);
    }
    // The family keeps its own marriage date and place: one that cannot be
    // read stops the change before anything is written.
    const MarriageDetailRead kept = StoredMarriageDetails(family, m);
    if (!kept) return FileResult(kept.failure());
    if (wife) r.Wife = static_cast<qint16>(parent);
    if (husband) r.Husband = static_cast<qint16>(parent);
    r.MarNum = static_cast<qint16>(m);
    RecordChange saved = saveRow(family, m, kept.record());
    if (saved.failed()) return saved;
    return saved.also(WriteConfig(family));
}

namespace {

// The number the next new person takes.
int nextPerson(const OpenFamily& family) {
    return std::max<int>(family.config.PersonCount, 0) + 1;
}

// The "Unknown" person numbered after the last, written: named "Unknown",
// born on an unknown date, of that sex, without notes.
RecordChange writeUnknownPerson(OpenFamily& family, const QString& sex, int partners, PersonRecord& added) {
    const int number = nextPerson(family);
    added = PersonRecord();
    added.FirstNote = -1;
    family.config.PersonCount = static_cast<qint16>(number);
    added.PerNum = static_cast<qint16>(number);
    added.FamName = Msg[msg::UnknownFamilyName];
    added.Sex = sex;
    added.DOB = UnknownDate;
    added.NumPartners = static_cast<qint16>(partners);
    RecordChange change = SaveNewPerson(family, added, QString());
    mainWindow().setPersonCountText(Str(family.liveCount()) + QLatin1Char(' ') + Msg[msg::PeopleRecorded]);
    return change;
}

}  // namespace

RecordChange AddUnknownParent(OpenFamily& family, const QString& sex, PersonRecord& added) {
    if (const Refusal refusal = roomForPersons(family, 1)) return RecordChange::refused(*refusal);
    // Everything the joining will need is checked before the person is
    // written, so that a refusal leaves no unjoined "Unknown" behind: the
    // other parent's room for a partner, and the parent's own record.
    if (const Refusal refusal = roomForParent(family, sex == QLatin1String("M"), nextPerson(family)))
        return RecordChange::refused(*refusal);
    if (const Refusal refusal = roomForRecords(family, 1)) return RecordChange::refused(*refusal);
    return writeUnknownPerson(family, sex, 0, added);
}

RecordChange AddUnknownPartner(OpenFamily& family, const QString& sex, std::optional<int> place,
                               AddedPartner& added) {
    if (const Refusal refusal = roomForPersons(family, 1)) return RecordChange::refused(*refusal);
    const int number = nextPerson(family);
    const Refusal refusal = place ? checkNewPartnership(family, number, OwnRecord::Make)
                                  : checkCreatePartnership(family, number, OwnRecord::Make);
    if (refusal) return RecordChange::refused(*refusal);

    added = AddedPartner();
    added.atPlace = place.has_value();
    added.completedRecord = place ? 0 : completableRecord(family);
    PartnershipTerms terms;
    terms.detail.MarriedDate = UnknownDate;
    // A record the selected person headed alone keeps the date and place it
    // had; one that cannot be read stops the road before anything is written.
    if (added.completedRecord) {
        const MarriageDetailRead kept = StoredMarriageDetails(family, added.completedRecord);
        if (!kept) return FileResult(kept.failure());
        added.completedDetail = kept.record();
        terms.detail = added.completedDetail;
    }
    PersonRecord unknown;
    RecordChange change = writeUnknownPerson(family, sex, 0, unknown);
    added.person = unknown.PerNum;
    if (change.failed()) return change;
    return change.also(place ? InsertPartnerAt(family, unknown, terms, *place, OwnRecord::Make)
                             : CreatePartnership(family, unknown, terms, OwnRecord::Make));
}

RecordChange AddUnknownStandIn(OpenFamily& family, const QString& sex, PersonRecord& added) {
    if (const Refusal refusal = roomForPersons(family, 1)) return RecordChange::refused(*refusal);
    if (const Refusal refusal = roomForRecords(family, 1)) return RecordChange::refused(*refusal);
    // He or she takes the place of a partner in one partnership.
    RecordChange change = writeUnknownPerson(family, sex, 1, added);
    if (change.failed() || change.also(ownRecordFor(family, added.PerNum)).failed()) return change;
    return change.also(WriteConfig(family));
}

std::optional<OtherParentPrompt> BuildOtherParentPrompt(const OpenFamily& family, int child, int parent) {
    if (!FindParentsFamily(family, child)) return std::nullopt;
    // The parent as stored, leaving the read buffer alone.
    const PersonRecord chosen = StoredPersonToShow(family, parent);
    const PartnerList partnersOfParent = PartnersOf(family, parent);

    const int sel = family.selected.PerNum;
    ConnectParentLabels l;
    const int partners = chosen.NumPartners;
    if (partners == 0) {
        l.top = IsMale(chosen) ? Msg[msg::ParentQuestionIsMotherOf] : Msg[msg::ParentQuestionIsFatherOf];
        l.middle = PersonShortName(family, 50, sel);
        l.question = Msg[msg::ParentQuestionKnown];
    } else if (partners == 1) {
        if (IsMale(chosen)) {
            l.top = PersonNameToFit(family, 3500, parent, nameMeasurer()) + Msg[msg::HasASpouse];
            l.middle = Msg[msg::SheIs] +
                       PersonNameToFit(family, 3700, partnersOfParent[1].partner, nameMeasurer()) +
                       QLatin1Char('.');
            l.question = Msg[msg::IsSheTheMotherOf] + PersonNameToFit(family, 3400, sel, nameMeasurer()) +
                         QLatin1Char('?');
        } else if (IsFemale(chosen)) {
            l.top = PersonNameToFit(family, 3500, parent, nameMeasurer()) + Msg[msg::HasASpouse];
            l.middle = Msg[msg::HeIs] +
                       PersonNameToFit(family, 3700, partnersOfParent[1].partner, nameMeasurer()) +
                       QLatin1Char('.');
            l.question = Msg[msg::IsHeTheFatherOf] + PersonNameToFit(family, 3400, sel, nameMeasurer()) +
                         QLatin1Char('?');
        }
    } else if (partners >= 2) {
        l.top =
            IsFemale(chosen) ? Msg[msg::PartnersQuestionIsFatherOf] : Msg[msg::PartnersQuestionIsMotherOf];
        l.middle = PersonShortName(family, 50, sel);
        l.question = Msg[msg::PartnersQuestionListed];
    }
    return OtherParentPrompt{chosen, l};
}
