/*
 * Links the person being entered or edited (EditRec) into the marriage table beside the selected
 * person (SelectedRec): as a child, a partner, a parent or a placeholder "Unknown". Work is done
 * on the in-memory table MarIdx and on the shared buffers MarriageRec and MarriageDetailRec, and
 * each changed row is written through WriteMarriage or SaveMarriage; the counts reach the disk
 * through WriteConfig. Mode flags set by the caller (AsChild, ConnectingPerson, AddingPerson,
 * InsertPartnerMode, InsertPosition) choose the path, and ResetAddModes clears them. Room for
 * records, children and partners is checked before the first write, and writers keep going after a
 * failed write, folding each result into ok.
 */
#include "database/newconct.h"

#include <algorithm>
#include <vector>

#include "database/connect.h"
#include "database/filesubs.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"

namespace {

// checkCreatePartnership refuses, with the maximum-marriages box, when the single-parent record it
// would complete lies beyond this number.
constexpr int kLastCompletableRecord = 5500;
const QString kProblem = QStringLiteral("Problem");
// The birth date of an "Unknown" placeholder, and the married date of the partnership it gets.
const QString kUnknownDate = QStringLiteral("? ??? ????");

// Set by setConnectParentDialog; while it is empty, BuildOtherParentPrompt fills the labels and
// shows nothing.
std::function<void()>& connectParentDialog() {
    static std::function<void()> show;
    return show;
}

// Exact comparison: a blank, lowercase or other sex is neither male nor female, so callers that
// pick a side by sex need a rule for that case.
bool isMale(const PersonFields& p) {
    return p.Sex.str() == QLatin1String("M");
}
bool isFemale(const PersonFields& p) {
    return p.Sex.str() == QLatin1String("F");
}

// Clears Saved and has the main window offer Save, as MarkFamilyUnsaved does for a family object,
// but on the globals.
void markChanged() {
    Saved = false;
    mainWindow().setVars(false);
    mainWindow().enableSave();
}

// ---- Refusals -----------------------------------------------------------------

void maxMarriagesMessage() {
    MsgAnswer = MsgBox(QStringLiteral("You gave reached the maximum number of marriages permitted.") +
                           QLatin1Char('\n') + QStringLiteral("Please contact the author."),
                       mb::OKOnly | mb::Information, kProblem);
}

// A negative count is taken as 0. For example, with 14999 records, 1 more is allowed (15000) but 2
// are refused and the box is shown.
bool roomForRecords(int records) {
    if (std::max<int>(Config.MarriageCount, 0) + records <= limits::MaxMarriages) return true;
    maxMarriagesMessage();
    return false;
}

bool roomForChild(int m) {
    if (KidCount(MarIdx[m]) < kMaxKids) return true;
    MsgAnswer = MsgBox(QStringLiteral("This family already has 41 children, the most a family can hold."),
                       mb::OKOnly | mb::Exclamation, kProblem);
    return false;
}

// The partner lists hold 20 partnerships of one person.
bool roomForPartnership(int a, int b) {
    // Both persons are checked, a or b first; a number below 1 (a person not yet written) is
    // skipped, and only the first full person is named in the box.
    for (int p : {a, b}) {
        if (p >= 1 && CountPartnershipsOf(p) >= limits::MaxPartners) {
            MsgAnswer = MsgBox(
                FittedPersonName(p) + QStringLiteral(" already has 20 partners, the most a person can have."),
                mb::OKOnly | mb::Exclamation, kProblem);
            return false;
        }
    }
    return true;
}

// ---- Writers ------------------------------------------------------------------

bool writeRow(int m) {
    // The row is copied into MarriageRec because the writers take their record from that buffer;
    // saveRow below also writes whatever MarriageDetailRec holds as the row's detail.
    MarriageRec = MarIdx[m];
    return WriteMarriage(m);
}

bool saveRow(int m) {
    MarriageRec = MarIdx[m];
    return SaveMarriage(m);
}

// Appends r as record MarriageCount + 1 with the detail in MarriageDetailRec.
// The caller has made sure there is room.
bool newRecord(MarriageRecord r) {
    // The count is raised in memory only; it reaches the configuration file through the
    // WriteConfig the caller runs afterwards. For example, a count of 120 gives record 121.
    Config.MarriageCount = static_cast<qint16>(std::max<int>(Config.MarriageCount, 0) + 1);
    const int n = Config.MarriageCount;
    r.MarNum = static_cast<qint16>(n);
    MarIdx[n] = r;
    MarriageRec = r;
    return SaveNewMarriage();
}

// A record of EditRec's own: no partners, EditRec the only child. Without a
// couple there is no marriage, so its detail is blank: whatever date the
// detail buffer last held would otherwise show up once parents are entered.
bool ownRecordForEditRec() {
    MarriageRecord r;
    r.Kids[0] = EditRec.PerNum;
    r.NumKids = 1;
    // The caller's pending detail is kept and put back after the write, so a partnership entered
    // afterwards still finds its own date and place.
    const MarriageDetailRecord kept = MarriageDetailRec;
    MarriageDetailRec = MarriageDetailRecord();
    const bool ok = newRecord(r);
    MarriageDetailRec = kept;
    return ok;
}

bool raisePartnerCount(int p) {
    // Reads the stored record, not a display copy, so the capitals of upper-cased family names are
    // never written back.
    PersonRecord rec = StoredPerson(p);
    ++rec.NumPartners;
    return WritePersonRecord(rec);
}

// The selected person gains a partner: the stored record is raised, never the
// main window's display copy (capitals, a filled-in birth date), which only
// follows the count.
bool raiseSelectedPartnerCount() {
    // The display copy is raised too, so that the main window shows the new count without a
    // reread.
    ++SelectedRec.NumPartners;
    return raisePartnerCount(SelectedRec.PerNum);
}

// ---- Child lists ------------------------------------------------------------

bool insertChild(int m, int child, int position) {
    // A number outside the table gives false with no message; a full family gives false after
    // roomForChild's box.
    if (m < 1 || m > LastMarriageRecord()) return false;
    if (!roomForChild(m)) return false;
    MarriageRecord& r = MarIdx[m];
    const int n = KidCount(r);
    // The position is clamped to the list: with 3 children, 7 appends at slot 3 and -2 inserts in
    // front. Later children move one slot up, from the end down so that none is overwritten.
    const int p = std::clamp(position, 0, n);
    for (int s = n - 1; s >= p; --s) r.Kids[s + 1] = r.Kids[s];
    r.Kids[p] = static_cast<qint16>(child);
    r.NumKids = static_cast<qint16>(n + 1);
    r.MarNum = static_cast<qint16>(m);
    return writeRow(m);
}

// ---- Partnerships -------------------------------------------------------------

// The first record in which the selected person is a single parent on his or
// her own side; 0 when there is none or the sex gives no side.
int completableRecord() {
    // The first matching record in table order wins: a record with the selected person on the own
    // sex's side and the opposite side empty.
    const int sel = SelectedRec.PerNum;
    if (sel < 1) return 0;
    const bool male = isMale(SelectedRec);
    if (!male && !isFemale(SelectedRec)) return 0;
    const int n = LastMarriageRecord();
    for (int k = 1; k <= n; ++k) {
        const MarriageRecord& r = MarIdx[k];
        if (male ? (r.Husband == sel && r.Wife == 0) : (r.Wife == sel && r.Husband == 0)) return k;
    }
    return 0;
}

// Records needed: one for the partnership unless a single-parent record is completed, one for
// EditRec's own family unless ConnectingPerson, plus laterRecords. With nothing to complete and no
// connection that is 2.
bool checkCreatePartnership(int partner, int laterRecords) {
    const int k = completableRecord();
    if (k > kLastCompletableRecord) {
        maxMarriagesMessage();
        return false;
    }
    if (!roomForPartnership(SelectedRec.PerNum, partner)) return false;
    return roomForRecords((k ? 0 : 1) + (ConnectingPerson ? 0 : 1) + laterRecords);
}

// WritePartnership and InsertPartnerAt both make one new record, and one more
// when EditRec gets a record of its own.
bool checkNewPartnership(int partner, bool ownRecord, int laterRecords) {
    if (!roomForPartnership(SelectedRec.PerNum, partner)) return false;
    return roomForRecords(1 + (ownRecord ? 1 : 0) + laterRecords);
}

// The same condition WritePartnership and InsertPartnerAt use to decide whether EditRec gets a
// family of its own afterwards.
bool ownRecordAfterPartnership() {
    return (AsChild && ConnectingPerson) || AddingPerson;
}

// The parent already in the selected person's family, whom a new father
// (mother) would join as partner; 0 when there is none or no family.
int otherParent(bool father) {
    // For a new father the other parent is the mother, and the reverse; with no family found, 0
    // and no check is made.
    const int sel = SelectedRec.PerNum;
    if (!FindChildFamily(sel)) return 0;
    return father ? GetMother(sel) : GetFather(sel);
}

bool roomForParent(bool father, int parent) {
    const int other = otherParent(father);
    return other < 1 || roomForPartnership(other, parent);
}

// With no family (m is 0) only the own record is made. Partner counts are raised only when both
// parents are now named, and the configuration is written even after a failed write.
bool addParentToFamily(bool father) {
    const int sel = SelectedRec.PerNum;
    const int m = FindChildFamily(sel);
    const bool own = ConnectingPerson || AddingPerson;
    const int other = otherParent(father);
    if (!roomForParent(father, EditRec.PerNum)) return false;
    if (!roomForRecords(own ? 1 : 0)) return false;

    bool ok = true;
    if (m) {
        (father ? MarIdx[m].Husband : MarIdx[m].Wife) = EditRec.PerNum;
        ok = writeRow(m) && ok;
        // With no other parent the record has one partner and counts for nobody.
        if (other >= 1) {
            ok = raisePartnerCount(other) && ok;
            ok = raisePartnerCount(EditRec.PerNum) && ok;
            markChanged();
        }
    }
    if (own) ok = ownRecordForEditRec() && ok;
    return WriteConfig() && ok;
}

}  // namespace

// Clears every mode flag and the insert position, as a finished or cancelled add leaves them.
void ResetAddModes() {
    AsPartner = AsChild = AsFather = AsSibling = AsMother = AsUnrelated = false;
    ConnectingPerson = EditingPerson = AddingPerson = false;
    AddChildMode = InsertPartnerMode = AddChildToCouple = false;
    InsertPosition = 0;
}

bool RemoveFromParents(int p) {
    const int k = FindParentsFamily(p);
    if (!k) return false;
    MarriageRecord& r = MarIdx[k];
    const int n = KidCount(r);
    // The Kids after p shift one slot down and the last used slot is zeroed, so the list stays
    // packed from slot 0 and NumKids drops by one.
    int j = 0;
    while (j < n - 1 && r.Kids[j] != p) ++j;
    for (int s = j; s <= n - 2; ++s) r.Kids[s] = r.Kids[s + 1];
    r.Kids[n - 1] = 0;
    r.NumKids = static_cast<qint16>(n - 1);
    r.MarNum = static_cast<qint16>(k);
    return writeRow(k);
}

// Every copy of p is dropped from every child list, packing the rest in order; records without p
// are not rewritten. A number below 1 changes nothing and gives true.
bool RemoveFromEveryFamily(int p) {
    if (p < 1) return true;
    bool ok = true;
    const int last = LastMarriageRecord();
    for (int k = 1; k <= last; ++k) {
        MarriageRecord& r = MarIdx[k];
        const int n = KidCount(r);
        int kept = 0;
        for (int s = 0; s < n; ++s)
            if (r.Kids[s] != p) r.Kids[kept++] = r.Kids[s];
        if (kept == n) continue;
        for (int s = kept; s < n; ++s) r.Kids[s] = 0;
        r.NumKids = static_cast<qint16>(kept);
        r.MarNum = static_cast<qint16>(k);
        ok = writeRow(k) && ok;
    }
    return ok;
}

bool RoomForChild(int m) {
    return m >= 1 && m <= LastMarriageRecord() && roomForChild(m);
}

bool RoomForRecords(int records) {
    return roomForRecords(records);
}

bool InsertSiblingAt(int child, int sibling) {
    // A sibling without a parents family gives 0, which insertChild refuses; InsertPosition picks
    // the slot.
    return insertChild(FindParentsFamily(sibling), child, InsertPosition);
}

bool ReorderChildren(int wife, int husband, int child) {
    // FindMarriageIndex takes the husband first, so the arguments are passed in that order; the
    // configuration is written only when the insert succeeded.
    if (!insertChild(FindMarriageIndex(husband, wife), child, InsertPosition)) return false;
    return WriteConfig();
}

bool InsertChildIntoMarriage(int a, int b, int child) {
    int m = 0;
    const int n = LastMarriageRecord();
    // The couple matches on either side; the first such record in table order is used.
    // AddingPerson and InsertPosition are cleared only after a successful insert.
    for (int k = 1; k <= n && !m; ++k) {
        const MarriageRecord& r = MarIdx[k];
        if ((r.Husband == a && r.Wife == b) || (r.Wife == a && r.Husband == b)) m = k;
    }
    if (!insertChild(m, child, InsertPosition)) return false;
    const bool ok = WriteConfig();
    AddingPerson = false;
    InsertPosition = 0;
    return ok;
}

bool ConnectChildToPartner() {
    const int sel = SelectedRec.PerNum;
    const bool male = isMale(SelectedRec);
    int m = 0;
    // The partnership shown in the partner box is used only when the selected person is on the
    // side of his or her sex; otherwise a record without a partner is looked for, and last a new
    // one is made.
    const int shown = PartnerIndex >= 0 && PartnerIndex <= limits::MaxPartners ? SpouseList[PartnerIndex] : 0;
    if (shown >= 1 && shown <= LastMarriageRecord() && sel >= 1) {
        const MarriageRecord& r = MarIdx[shown];
        if ((male && r.Husband == sel) || (isFemale(SelectedRec) && r.Wife == sel)) m = shown;
    }
    if (!m) m = FindMarriageWithoutPartner(sel);

    if (m >= 1) {
        if (!roomForChild(m)) return false;
        MarriageRecord& r = MarIdx[m];
        const int n = KidCount(r);
        // The child is appended after the existing children.
        r.Kids[n] = EditRec.PerNum;
        r.NumKids = static_cast<qint16>(n + 1);
        // A record that names the selected person on the other side (a sex
        // that does not match the side, or none) keeps its partners: writing
        // him or her on the own side as well would make a self-partnership.
        if (r.Husband != sel && r.Wife != sel) (male ? r.Husband : r.Wife) = static_cast<qint16>(sel);
        r.MarNum = static_cast<qint16>(m);
        return writeRow(m);
    }
    // A new single-parent record: a selected person who is not male goes on the Wife side.
    if (!roomForRecords(1)) return false;
    MarriageRecord r;
    r.Kids[0] = EditRec.PerNum;
    r.NumKids = 1;
    (male ? r.Husband : r.Wife) = static_cast<qint16>(sel);
    const bool ok = newRecord(r);
    return WriteConfig() && ok;
}

bool NewFamilyForChild() {
    // Room for EditRec's own record is checked first, so a refusal writes nothing;
    // StartFamilyWithChild does the same.
    if (!roomForRecords(1)) return false;
    const bool ok = ownRecordForEditRec();
    return WriteConfig() && ok;
}

bool StartFamilyWithChild() {
    return NewFamilyForChild();
}

bool CreatePartnership() {
    // k is looked up again after the check; nothing between them changes the table, so it is the
    // record the check measured.
    if (!checkCreatePartnership(EditRec.PerNum, 0)) return false;
    const int k = completableRecord();
    const int sel = SelectedRec.PerNum;
    bool ok = true;
    if (k) {
        // The single parent's children become the new partner's children.
        (isMale(SelectedRec) ? MarIdx[k].Wife : MarIdx[k].Husband) = EditRec.PerNum;
        ++EditRec.NumPartners;
        ok = saveRow(k) && ok;
        ok = raiseSelectedPartnerCount() && ok;
        ok = WritePersonRecord(EditRec) && ok;
        markChanged();
    } else {
        MarriageRecord r;
        if (isMale(EditRec)) {
            r.Husband = EditRec.PerNum;
            r.Wife = static_cast<qint16>(sel);
        } else if (isFemale(EditRec) || isMale(SelectedRec)) {
            r.Husband = static_cast<qint16>(sel);
            r.Wife = EditRec.PerNum;
        } else {
            // Neither sex tells the sides: place them as WritePartnership
            // does, so that the partnership is not lost from both persons.
            r.Husband = EditRec.PerNum;
            r.Wife = static_cast<qint16>(sel);
        }
        // The flags the user set in MarriageRec go with the new partnership.
        r.Divorced = MarriageRec.Divorced;
        r.NotMarried = MarriageRec.NotMarried;
        ++EditRec.NumPartners;
        ok = raiseSelectedPartnerCount() && ok;
        ok = WritePersonRecord(EditRec) && ok;
        Saved = false;
        mainWindow().enableSave();
        ok = newRecord(r) && ok;
    }
    // Without ConnectingPerson EditRec gets a family of its own, and NewFamilyForChild writes the
    // configuration; when a single-parent record was completed and the person is connecting, no
    // record was added and the configuration is left alone.
    if (!ConnectingPerson)
        ok = NewFamilyForChild() && ok;
    else if (!k)
        ok = WriteConfig() && ok;
    return ok;
}

bool WritePartnership() {
    const bool own = ownRecordAfterPartnership();
    if (!checkNewPartnership(EditRec.PerNum, own, 0)) return false;
    MarriageRecord r;
    // A selected person who is not male (female or no sex) takes the Wife side.
    if (isMale(SelectedRec)) {
        r.Husband = SelectedRec.PerNum;
        r.Wife = EditRec.PerNum;
    } else {
        r.Husband = EditRec.PerNum;
        r.Wife = SelectedRec.PerNum;
    }
    r.Divorced = MarriageRec.Divorced;
    r.NotMarried = MarriageRec.NotMarried;
    ++EditRec.NumPartners;
    bool ok = raiseSelectedPartnerCount();
    ok = WritePersonRecord(EditRec) && ok;
    ok = newRecord(r) && ok;
    if (own) ok = ownRecordForEditRec() && ok;
    ok = WriteConfig() && ok;
    // While a person is being added, AsPartner stays set for the steps that follow.
    if (!AddingPerson) AsPartner = false;
    return ok;
}

bool RoomForPartnership(int a, int b) {
    return roomForPartnership(a, b);
}

// Inserts the new partnership at InsertPosition among the selected person's couples, in table
// order, by moving the later ones one record up. With R = {4, 9, 12} and position 1, a new record
// gets a copy of 12, 12 gets 9 and 9 gets the new partnership. A position at or past the end
// appends through WritePartnership.
bool InsertPartnerAt() {
    // The buffers are saved first because ReadMarriageDetails below overwrites MarriageDetailRec;
    // the new partnership is written with these values.
    const MarriageDetailRecord newDetail = MarriageDetailRec;
    const qint16 divorced = MarriageRec.Divorced;
    const qint16 notMarried = MarriageRec.NotMarried;
    const int sel = SelectedRec.PerNum;
    const bool husband = isMale(SelectedRec);

    std::vector<int> R;
    if (sel >= 1) {
        const int n = LastMarriageRecord();
        for (int k = 1; k <= n; ++k) {
            const MarriageRecord& r = MarIdx[k];
            if (husband ? (r.Husband == sel && r.Wife != 0) : (r.Wife == sel && r.Husband != 0))
                R.push_back(k);
        }
    }
    const int c = static_cast<int>(R.size());
    const int p = std::max(InsertPosition, 0);
    if (p >= c) {
        InsertPosition = 0;
        MarriageDetailRec = newDetail;
        return WritePartnership();
    }
    const bool own = ownRecordAfterPartnership();
    if (!checkNewPartnership(EditRec.PerNum, own, 0)) return false;

    // Copies of the partnerships that move, taken before any is overwritten;
    // a detail that cannot be read stops the move before anything is written.
    std::vector<MarriageRecord> C(c);
    std::vector<MarriageDetailRecord> D(c);
    for (int i = p; i < c; ++i) {
        C[i] = MarIdx[R[i]];
        // A detail missing from a short file moves as a blank one, not as
        // the previous partnership's.
        MarriageDetailRec = MarriageDetailRecord();
        if (!ReadMarriageDetails(R[i])) {
            MarriageDetailRec = newDetail;
            return false;
        }
        D[i] = MarriageDetailRec;
    }

    markChanged();
    bool ok = true;
    // The last couple goes to a new record at the end of the table; newRecord gives it its own
    // number.
    MarriageDetailRec = D[c - 1];
    ok = newRecord(C[c - 1]) && ok;
    for (int i = c - 1; i >= p + 1; --i) {
        MarIdx[R[i]] = C[i - 1];
        // The copy carries its old record number, so it is set to the record it now fills.
        MarIdx[R[i]].MarNum = static_cast<qint16>(R[i]);
        MarriageDetailRec = D[i - 1];
        ok = saveRow(R[i]) && ok;
    }
    ++EditRec.NumPartners;

    MarriageRecord fresh;
    fresh.MarNum = static_cast<qint16>(R[p]);
    if (husband) {
        fresh.Husband = static_cast<qint16>(sel);
        fresh.Wife = EditRec.PerNum;
    } else {
        fresh.Husband = EditRec.PerNum;
        fresh.Wife = static_cast<qint16>(sel);
    }
    fresh.Divorced = divorced;
    fresh.NotMarried = notMarried;
    MarIdx[R[p]] = fresh;
    MarriageDetailRec = newDetail;
    ok = saveRow(R[p]) && ok;

    ok = raiseSelectedPartnerCount() && ok;
    ok = WritePersonRecord(EditRec) && ok;
    if (own) ok = ownRecordForEditRec() && ok;
    ok = WriteConfig() && ok;
    if (!AddingPerson) AsPartner = false;
    // The table is reloaded from the file after all the moves, so that MarIdx holds what was
    // written.
    ok = LoadMarriages() && ok;
    InsertPosition = 0;
    return ok;
}

bool AddFatherToFamily() {
    return addParentToFamily(true);
}

bool AddMotherToFamily() {
    return addParentToFamily(false);
}

// A sex other than "M" or "F" changes neither side, but the row and the configuration are still
// written. Partner counts are not raised here.
bool SetParentOfFamily(int m, const QString& sex) {
    if (m < 1 || m > LastMarriageRecord()) return false;
    MarriageRecord& r = MarIdx[m];
    const bool wife = sex == QLatin1String("F");
    const bool husband = sex == QLatin1String("M");
    const int other = wife ? r.Husband : husband ? r.Wife : 0;
    if (other >= 1 && !roomForPartnership(other, EditRec.PerNum)) return false;
    if (wife) r.Wife = EditRec.PerNum;
    if (husband) r.Husband = EditRec.PerNum;
    r.MarNum = static_cast<qint16>(m);
    const bool ok = saveRow(m);
    return WriteConfig() && ok;
}

bool AddUnknownPerson(const QString& sex) {
    // The first refusal: the person table is full; nothing has been written.
    if (Config.PersonCount >= limits::MaxPersons) {
        MsgAnswer = MsgBox(Msg[msg::MaximumPeopleReached], mb::OKOnly | mb::Critical, kProblem);
        return false;
    }
    // Everything the linking below will need is checked before the person
    // is written, so that a refusal leaves no unlinked "Unknown" behind.
    const int number = std::max<int>(Config.PersonCount, 0) + 1;
    const bool asParent = AsFather || AsMother;
    // Parents need one record of their own, and a room check for the other parent unless
    // disconnecting. Other cases check the partnership path, with one later record when
    // ConnectingPerson, for the NewFamilyForChild run at the end.
    if (DisconnectingPartner || asParent) {
        // A parent gets a record of its own from AddFatherToFamily or
        // AddMotherToFamily, which the caller runs next; that step also
        // makes the other parent a partner of the new person.
        if (!DisconnectingPartner && !roomForParent(sex == QLatin1String("M"), number)) return false;
        if (!roomForRecords(1)) return false;
    } else {
        const int later = ConnectingPerson ? 1 : 0;
        const bool room = InsertPartnerMode ? checkNewPartnership(number, AddingPerson, later)
                                            : checkCreatePartnership(number, later);
        if (!room) return false;
    }

    // The single-parent record that CreatePartnership will complete is noted before anything is
    // written; other paths record 0.
    AddedPartnerCompleted = DisconnectingPartner || asParent || InsertPartnerMode ? 0 : completableRecord();
    ClearReadPerson();
    ClearEditPerson();
    Config.PersonCount = static_cast<qint16>(number);
    EditRec.PerNum = static_cast<qint16>(number);
    EditRec.FamName = Msg[msg::UnknownFamilyName];
    AddedPartner = number;
    EditRec.Sex = sex;
    EditRec.DOB = kUnknownDate;
    if (DisconnectingPartner) EditRec.NumPartners = 1;
    if (PersonRecNum < 1) PersonRecNum = 1;
    // The partnership that follows starts with an unknown date, no place and both flags cleared.
    MarriageDetailRec.MarriedDate = kUnknownDate;
    MarriageDetailRec.MarriedAt = QString();
    MarriageRec.Divorced = 0;
    MarriageRec.NotMarried = 0;

    bool ok = SaveNewPerson();
    // The count shown is the recorded persons minus the deleted ones.
    mainWindow().setPersonCountText(Str(Config.PersonCount - DeletedCount) + QLatin1Char(' ') +
                                    Msg[msg::PeopleRecorded]);

    if (DisconnectingPartner) {
        ok = ownRecordForEditRec() && ok;
        ok = WriteConfig() && ok;
    } else if (!asParent) {
        // AsChild is cleared and AsPartner set before the partnership writers run, because
        // ownRecordAfterPartnership reads them: only AddingPerson can then give EditRec a record
        // of its own.
        AsChild = false;
        AsPartner = true;
        ok = (InsertPartnerMode ? InsertPartnerAt() : CreatePartnership()) && ok;
        if (ConnectingPerson) ok = NewFamilyForChild() && ok;
    }
    return ok;
}

void BuildOtherParentPrompt(int child, int parent) {
    // Does nothing, and shows no dialog, when the child has no parents family.
    if (!FindParentsFamily(child)) return;
    // The parent goes into EditRec as stored, leaving the read buffer alone.
    EditRec = StoredPerson(parent);
    LoadMarriageDatesOf(parent);

    const int sel = SelectedRec.PerNum;
    ConnectParentLabels& l = frmConnectParentLabels;
    const int partners = EditRec.NumPartners;
    // The labels depend on the parent's partner count: none, one (named, when the parent's sex is
    // "M" or "F"), or several. With one partner and any other sex the labels keep their earlier
    // text.
    if (partners == 0) {
        l.Label1 = isMale(EditRec) ? Msg[msg::ParentQuestionIsMotherOf] : Msg[msg::ParentQuestionIsFatherOf];
        l.Label2 = PersonShortName(50, sel);
        l.Label3 = Msg[msg::ParentQuestionKnown];
    } else if (partners == 1) {
        if (isMale(EditRec)) {
            l.Label1 = PersonNameToFit(3500, parent, picdummy()) + Msg[msg::HasASpouse];
            l.Label2 =
                Msg[msg::SheIs] + PersonNameToFit(3700, PartnerList[1][1], picdummy()) + QLatin1Char('.');
            l.Label3 = Msg[msg::IsSheTheMotherOf] + PersonNameToFit(3400, sel, picdummy()) + QLatin1Char('?');
        } else if (isFemale(EditRec)) {
            l.Label1 = PersonNameToFit(3500, parent, picdummy()) + Msg[msg::HasASpouse];
            l.Label2 =
                Msg[msg::HeIs] + PersonNameToFit(3700, PartnerList[1][1], picdummy()) + QLatin1Char('.');
            l.Label3 = Msg[msg::IsHeTheFatherOf] + PersonNameToFit(3400, sel, picdummy()) + QLatin1Char('?');
        }
    } else if (partners >= 2) {
        l.Label1 =
            isFemale(EditRec) ? Msg[msg::PartnersQuestionIsFatherOf] : Msg[msg::PartnersQuestionIsMotherOf];
        l.Label2 = PersonShortName(50, sel);
        l.Label3 = Msg[msg::PartnersQuestionListed];
    }
    if (connectParentDialog()) connectParentDialog()();
}

// An empty function turns the dialog off again.
void setConnectParentDialog(std::function<void()> show) {
    connectParentDialog() = std::move(show);
}
