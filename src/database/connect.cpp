/*
 * Answers relationship questions by scanning the open family's marriage records, numbered 1 to
 * lastMarriageRecord(), for a person's number as husband, wife or child. Helpers in the anonymous
 * namespace find the first or last record listing a child and fill partner lists, and the exported
 * queries build on them: GetFather, GetMother and HasParents read the first such record, while
 * SiblingsOf and ChildCountOfParents read the last. Partner lists are filled from row 1 upward and
 * read back through PartnerList's bounds-checked accessors. The two walks keep sets of people
 * already handled, so looped records still end, and they show the main window busy while they run.
 * The queries about unknown partners read person records and hand back a read failure in place of
 * a result.
 */
#include "database/connect.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "database/hooks.h"
#include "database/messages.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"

namespace {

// Only the first KidCount(r) slots are looked at, so stale numbers in later slots never count as
// children.
bool listsChild(const MarriageRecord& r, int p) {
    const int n = KidCount(r);
    for (int s = 0; s < n; ++s) {
        if (r.Kids[s] == p) return true;
    }
    return false;
}

// Returns 0 when no record lists p; 0 is never a record number because records start at 1.
int firstRecordListingChild(const OpenFamily& family, int p) {
    const int n = family.lastMarriageRecord();
    for (int k = 1; k <= n; ++k) {
        if (listsChild(family.marriages[k], p)) return k;
    }
    return 0;
}

// Same test as firstRecordListingChild but scanning downward, so the highest record number wins
// when p is listed in several.
int lastRecordListingChild(const OpenFamily& family, int p) {
    for (int k = family.lastMarriageRecord(); k >= 1; --k) {
        if (listsChild(family.marriages[k], p)) return k;
    }
    return 0;
}

// Both sides are compared in capitals after trimming, so stored names with trailing blanks or
// mixed case still match the message text.
bool isFamilyName(const QString& famName, msg::Id name) {
    return UCase(Trim(famName)) == Msg[name];
}

// Rows 1 .. NumPartners of a person's partner list, never beyond the list.
int partnerRows(int numPartners) {
    // A negative stored count gives 0 rows and a count above limits::MaxPartners gives
    // limits::MaxPartners, so loops over rows 1 .. partnerRows(...) stay inside PartnerList::rows.
    return std::clamp(numPartners, 0, limits::MaxPartners);
}

// Fills row n of the list from record k and reads its marriage date.
void fillPartnerRow(const OpenFamily& family, PartnerList& list, int n, int k, int partner) {
    const MarriageRecord& r = family.marriages[k];
    // n is the 1-based row; callers keep n within 1 .. limits::MaxPartners, and row 0 is never
    // filled.
    PartnerRow& row = list.rows[size_t(n)];
    row.partner = partner;
    row.divorced = r.Divorced;
    row.notMarried = r.NotMarried;
    row.marriage = k;
    // A detail missing from a short file reads as no date.
    row.marriedDate = StoredMarriageDetails(family, k).shown().MarriedDate.str();
}

// Only records with the selected person on the chosen side are taken, and rows are only filled for
// a recorded partner, so a record naming nobody beside the selected person leaves no gap in the
// rows.
PartnerList partnersOfSelected(const OpenFamily& family, bool selectedIsHusband) {
    PartnerList list;
    const int sel = family.selected.PerNum;
    if (sel < 1) return list;
    int n = 1;
    int last = 0;
    const int count = family.lastMarriageRecord();
    for (int k = 1; k <= count; ++k) {
        const MarriageRecord& r = family.marriages[k];
        if ((selectedIsHusband ? r.Husband : r.Wife) != sel) continue;
        // last follows every matching record, also those without a partner, so lastPartner comes
        // from the highest such record even when that record fills no row.
        last = k;
        const int partner = selectedIsHusband ? r.Wife : r.Husband;
        // Partnerships beyond the list's 20 rows cannot be shown.
        if (partner >= 1 && n <= limits::MaxPartners) {
            fillPartnerRow(family, list, n, k, partner);
            list.lastListed = k;
            ++n;
        }
    }
    if (last >= 1) {
        const MarriageRecord& r = family.marriages[last];
        // A negative stored number reads as 0, nobody.
        list.lastPartner = std::max(0, int(selectedIsHusband ? r.Wife : r.Husband));
    }
    return list;
}

class BusyPointer {
public:
    // Busy is set for the lifetime of the object, and the destructor clears it on every return
    // path of the walks, including early returns.
    BusyPointer() { mainWindow().setBusy(true); }
    ~BusyPointer() { mainWindow().setBusy(false); }
    // Copying is deleted so that busy is cleared exactly once.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace

int GetFather(const OpenFamily& family, int p) {
    const int k = firstRecordListingChild(family, p);
    return k ? family.marriages[k].Husband : 0;
}

int GetMother(const OpenFamily& family, int p) {
    const int k = firstRecordListingChild(family, p);
    return k ? family.marriages[k].Wife : 0;
}

// Both parents come from the same first record, so a record with only a mother still counts.
bool HasParents(const OpenFamily& family, int p) {
    const int m = GetMother(family, p);
    const int f = GetFather(family, p);
    return m >= 1 || f >= 1;
}

int FindParentsFamily(const OpenFamily& family, int p) {
    return firstRecordListingChild(family, p);
}

// Differs from FindParentsFamily only when p is listed as a child in more than one record.
int FindChildFamily(const OpenFamily& family, int p) {
    return lastRecordListingChild(family, p);
}

int ChildCountOfParents(const OpenFamily& family, int p) {
    const int k = lastRecordListingChild(family, p);
    return k ? KidCount(family.marriages[k]) : 0;
}

ChildNumbers SiblingsOf(const OpenFamily& family, int p) {
    ChildNumbers siblings{};
    const int m = FindChildFamily(family, p);
    // isMarriageNumber rejects the 0 that FindChildFamily gives for "not a child anywhere", so the
    // all-zero array comes back.
    if (!family.isMarriageNumber(m)) return siblings;
    const MarriageRecord& r = family.marriages[m];
    for (int k = 0; k < KidCount(r); ++k) siblings[size_t(k)] = r.Kids[k];
    return siblings;
}

bool ParentFamilyIsShared(const OpenFamily& family) {
    const int m = lastRecordListingChild(family, family.selected.PerNum);
    if (!m) return false;
    const MarriageRecord& r = family.marriages[m];
    // A record naming either parent is shared; with no parents it still counts when it holds p and
    // at least one other child.
    if (r.Husband != 0 || r.Wife != 0) return true;
    return KidCount(r) >= 2;
}

int NextChildOf(const OpenFamily& family, int p) {
    const int f = GetFather(family, p);
    const int m = GetMother(family, p);
    const ChildNumbers children = ChildrenOfCouple(family, f, m).people;
    // The loop stops one short of the last slot, so children[i + 1] stays in the array; p in the
    // last slot, or not found, gives 0.
    for (int i = 0; i < kMaxKids - 1; ++i) {
        if (children[i] == p) return children[i + 1] >= 1 ? children[i + 1] : 0;
    }
    return 0;
}

bool IsListedAsHusband(const OpenFamily& family, int p) {
    const int n = family.lastMarriageRecord();
    for (int k = 1; k <= n; ++k) {
        // The husband test comes first, so a record naming p on both sides reads as husband, and
        // the first record naming p decides even when later ones have p on the other side.
        if (family.marriages[k].Husband == p) return true;
        if (family.marriages[k].Wife == p) return false;
    }
    return false;
}

int FindMarriageIndex(const OpenFamily& family, int h, int w) {
    const int n = family.lastMarriageRecord();
    for (int k = 1; k <= n; ++k) {
        if (family.marriages[k].Husband == h && family.marriages[k].Wife == w) return k;
    }
    return 0;
}

int FindCoupleMarriage(const OpenFamily& family, int p1, int p2) {
    // p1's side is decided from p1's first record alone; if p1 sits on the other side in this
    // couple's record, the lookup gives 0.
    return IsListedAsHusband(family, p1) ? FindMarriageIndex(family, p1, p2)
                                         : FindMarriageIndex(family, p2, p1);
}

int FindMarriageWithoutPartner(const OpenFamily& family, int p) {
    // Scans downward, so the highest-numbered unpartnered record is returned.
    for (int k = family.lastMarriageRecord(); k >= 1; --k) {
        const MarriageRecord& r = family.marriages[k];
        if ((r.Husband == p && r.Wife == 0) || (r.Wife == p && r.Husband == 0)) return k;
    }
    return 0;
}

int CountMarriagesOf(const OpenFamily& family, int p) {
    int count = 0;
    const int n = family.lastMarriageRecord();
    for (int k = 1; k <= n; ++k) {
        // Records with an empty other side count here, unlike CountPartnershipsOf.
        if (family.marriages[k].Husband == p || family.marriages[k].Wife == p) ++count;
    }
    return count;
}

int CountPartnershipsOf(const OpenFamily& family, int p) {
    // p below 1 gives 0 at once; otherwise p = 0 would match every empty side.
    if (p < 1) return 0;
    int count = 0;
    const int n = family.lastMarriageRecord();
    for (int k = 1; k <= n; ++k) {
        const MarriageRecord& r = family.marriages[k];
        if ((r.Husband == p && r.Wife != 0) || (r.Wife == p && r.Husband != 0)) ++count;
    }
    return count;
}

int SelectedCoupleRecord(const OpenFamily& family, int partner) {
    const int sel = family.selected.PerNum;
    const int n = family.lastMarriageRecord();
    for (int k = 1; k <= n; ++k) {
        const MarriageRecord& r = family.marriages[k];
        // Either side matches, so this does not depend on which side the selected person takes in
        // other records; partner 0 finds the selected person's first unpartnered record.
        if ((r.Husband == sel && r.Wife == partner) || (r.Wife == sel && r.Husband == partner)) return k;
    }
    return 0;
}

int ChildCountOfSelectedCouple(const OpenFamily& family, int partner) {
    const int m = SelectedCoupleRecord(family, partner);
    return m ? KidCount(family.marriages[m]) : 0;
}

bool FindSelectedCoupleMarriage(const OpenFamily& family, int partner) {
    return SelectedCoupleRecord(family, partner) != 0;
}

Children ChildrenOfCouple(const OpenFamily& family, int p1, int p2) {
    Children children;
    const int m =
        IsListedAsHusband(family, p1) ? FindMarriageIndex(family, p1, p2) : FindMarriageIndex(family, p2, p1);
    if (!m) return children;
    const MarriageRecord& r = family.marriages[m];
    const int n = KidCount(r);
    for (int s = 0; s < n; ++s) children.people[size_t(s)] = r.Kids[s];
    // count equals the record's KidCount; the slots after it stay zero.
    children.count = n;
    return children;
}

const PartnerRow& PartnerList::operator[](int k) const {
    // Out-of-range numbers return this single default row, whose partner is 0, and the reference
    // stays valid for as long as the caller holds it.
    static const PartnerRow nobody;
    return k >= 0 && k <= limits::MaxPartners ? rows[size_t(k)] : nobody;
}

bool PartnerList::hasPartner(int k) const {
    // Tests row k + 1, so after reading row r, hasPartner(r) tells whether a further row follows;
    // k + 1 past limits::MaxPartners gives false.
    return k >= 0 && k + 1 <= limits::MaxPartners && rows[size_t(k + 1)].partner >= 1;
}

PartnerList PartnersOf(const OpenFamily& family, int p) {
    PartnerList list;
    if (p < 1) return list;
    int n = 1;
    const int count = family.lastMarriageRecord();
    // Unlike the selected-person lists, a record without a partner still takes a row (partner 0),
    // and scanning stops once every row is filled.
    for (int k = 1; k <= count && n <= limits::MaxPartners; ++k) {
        const MarriageRecord& r = family.marriages[k];
        int partner;
        // The wife test comes first, so a record naming p on both sides lists its husband.
        if (r.Wife == p)
            partner = r.Husband;
        else if (r.Husband == p)
            partner = r.Wife;
        else
            continue;
        fillPartnerRow(family, list, n, k, partner);
        list.lastListed = k;
        ++n;
    }
    return list;
}

QString LastPartnerName(const OpenFamily& family, const PartnerList& list) {
    if (list.lastPartner < 1) return QString();
    const PersonRecord named = PersonToShow(family, list.lastPartner);
    // Given names are trimmed and the family name is kept as stored, trailing blanks included.
    return Trim(named.GivenNames) + QLatin1Char(' ') + named.FamName.str();
}

PartnerList WivesOfSelected(const OpenFamily& family) {
    return partnersOfSelected(family, true);
}

PartnerList HusbandsOfSelected(const OpenFamily& family) {
    return partnersOfSelected(family, false);
}

PartnerList PartnersOfSelected(const OpenFamily& family) {
    // Sex is trimmed before the test, so "M " also reads as male; any other value, blank included,
    // lists husbands.
    return Trim(family.selected.Sex) == QLatin1String("M") ? WivesOfSelected(family)
                                                           : HusbandsOfSelected(family);
}

bool IsInPartnerList(const OpenFamily& family, int p) {
    const PartnerList partners = PartnersOfSelected(family);
    const int rows = partnerRows(family.selected.NumPartners);
    // Rows past the last filled one read as nobody through operator[], whose partner is 0.
    for (int k = 1; k <= rows; ++k) {
        if (partners[k].partner == p) return true;
    }
    return false;
}

bool IsInSiblingList(const OpenFamily& family, int p) {
    const ChildNumbers siblings = SiblingsOf(family, family.selected.PerNum);
    // All slots are searched, the zero slots after the children included.
    return std::find(siblings.begin(), siblings.end(), p) != siblings.end();
}

StoredRead<int> CountUnknownPartners(const OpenFamily& family) {
    int count = 0;
    const PartnerList partners = PartnersOfSelected(family);
    const int rows = partnerRows(family.selected.NumPartners);
    for (int k = 1; k <= rows; ++k) {
        const int partner = partners[k].partner;
        // Rows without a partner are skipped before any read, so they can neither fail nor count.
        if (partner < 1) continue;
        const PersonRead read = PersonToWriteBack(family, partner);
        // The first partner who cannot be read ends the count with that failure; no partial count
        // is returned.
        if (!read) return read.failure();
        if (isFamilyName(read.record().FamName, msg::UnknownFamilyNameUpper)) ++count;
    }
    return count;
}

StoredRead<int> FindUnknownPartner(const OpenFamily& family, const PersonFields& person) {
    const int me = person.PerNum;
    int m = 0;
    const int n = family.lastMarriageRecord();
    // The loop ends on the first record naming the person on either side.
    for (int k = 1; k <= n && !m; ++k) {
        if (family.marriages[k].Wife == me || family.marriages[k].Husband == me) m = k;
    }
    if (!m) return 0;
    const int partner =
        person.Sex.str() == QLatin1String("M") ? family.marriages[m].Wife : family.marriages[m].Husband;
    if (partner < 1) return 0;
    const PersonRead read = PersonToWriteBack(family, partner);
    if (!read) return read.failure();
    return isFamilyName(read.record().FamName, msg::UnknownFamilyNameUpper) ? partner : 0;
}

QString ShortenNameToLength(int maxLen, const QString& given, const QString& family) {
    const QString f = Trim(family);
    // With maxLen 10, family "Smith" and given "Alexander", Left keeps 5 given characters: "Alexa
    // Smith"; the joining space is not counted against maxLen.
    if (f.size() <= maxLen) return Trim(Left(given, maxLen - f.size())) + QLatin1Char(' ') + f;
    return f;
}

QString PersonShortName(const OpenFamily& family, int maxLen, int p) {
    const PersonRecord r = PersonToShow(family, p);
    return ShortenNameToLength(maxLen, r.GivenNames, r.FamName);
}

QString MarriageStatusText(const OpenFamily& family, const QString& caption) {
    const int parents = FindParentsFamily(family, family.selected.PerNum);
    MarriageRecord r;
    MarriageDetailRecord detail;
    // Without a parents' record, r and detail stay default-constructed, so d is empty and the
    // caption is decided by r's default marks.
    if (parents >= 1 && parents <= family.lastMarriageRecord()) {
        r = family.marriages[parents];
        detail = StoredMarriageDetails(family, parents).shown();
    }
    const QString d = Trim(detail.MarriedDate);
    const QString blank = QStringLiteral(" ");
    QString result = caption;
    // The date goes in with its field's trailing blanks, as the caption has
    // always shown it.
    if (!d.isEmpty() && r.Divorced == 0 && r.NotMarried == 0)
        result = blank + Msg[msg::Married] + blank + detail.MarriedDate.str() + blank;
    else if (r.NotMarried == -1)
        result = blank + Msg[msg::NotMarried] + blank;
    // Tested after the other branches, so a divorced record with a date replaces whatever they
    // chose.
    if (!d.isEmpty() && r.Divorced == -1)
        result = blank + Msg[msg::Married] + blank + detail.MarriedDate.str() + Msg[msg::DivorcedSuffix];
    return result;
}

bool IsAncestorOf(const OpenFamily& family, int person, int candidate) {
    BusyPointer busy;
    // person itself is never compared with candidate; only parents found along the walk are.
    std::vector<int> stack{person};
    // A damaged file can make a person his own ancestor; each person's
    // parents are looked at once, so the walk ends on any data.
    std::unordered_set<int> seen;
    while (!stack.empty()) {
        const int x = stack.back();
        stack.pop_back();
        // Anyone already taken from the stack is skipped, so every person's parents are looked up
        // once.
        if (!seen.insert(x).second) continue;
        const int f = GetFather(family, x);
        const int m = GetMother(family, x);
        if ((f >= 1 && f == candidate) || (m >= 1 && m == candidate)) return true;
        if (m >= 1) stack.push_back(m);
        // Pushed after the mother, the father is taken first, so father lines are followed before
        // mother lines.
        if (f >= 1) stack.push_back(f);
    }
    return false;
}

bool IsDescendantOf(const OpenFamily& family, int candidate) {
    BusyPointer busy;
    // One entry per generation below the selected person: whose partnership
    // is being walked, which partner-list row, and how far along its own
    // brothers and sisters that person was.
    struct Level {
        int person;
        int row;
        int moves;
    };
    std::vector<Level> levels;
    // Guards for damaged files whose links form loops: a person's
    // partnerships are walked once, and a run of brothers and sisters is
    // never followed further than a child list can reach.
    std::unordered_set<int> walked;
    // How many steps along a run of brothers and sisters the current person is; MoveOn stops after
    // kMaxKids of them.
    int moves = 0;

    enum class Step { Visit, NextPartnership, MoveOn, BackUp };
    Step step = Step::Visit;
    int p = family.selected.PerNum;
    int r = 0;
    // The partnerships of the person being walked.
    PartnerList partners;
    for (;;) {
        switch (step) {
            case Step::Visit:
                // A person already walked, or named in no record, has no partnerships to follow;
                // with an empty levels stack, MoveOn then ends the walk with false.
                if (walked.insert(p).second && CountMarriagesOf(family, p) >= 1) {
                    partners = PartnersOf(family, p);
                    r = 0;
                    step = Step::NextPartnership;
                } else {
                    step = Step::MoveOn;
                }
                break;
            case Step::NextPartnership: {
                // Partner rows past limits::MaxPartners do not exist, so the walk turns to the
                // next brother or sister.
                if (r >= limits::MaxPartners) {
                    step = Step::MoveOn;
                    break;
                }
                ++r;
                const int partner = partners[r].partner;
                const int m = FindCoupleMarriage(family, p, partner);
                if (m >= 1 && KidCount(family.marriages[m]) >= 1) {
                    // The level is pushed before the first child is checked, so BackUp always
                    // finds one to pop, also when the child number reads below 1.
                    levels.push_back({p, r, moves});
                    const int c = ChildrenOfCouple(family, p, partner).people[0];
                    if (c < 1) {
                        step = Step::BackUp;
                        break;
                    }
                    if (c == candidate) return true;
                    p = c;
                    moves = 0;
                    step = Step::Visit;
                } else {
                    // Without a further filled row, the walk moves on to the next brother or
                    // sister rather than reading empty rows.
                    step = partners.hasPartner(r) ? Step::NextPartnership : Step::MoveOn;
                }
                break;
            }
            case Step::MoveOn: {
                // Only reached from the top-level person's own list, so an empty levels stack
                // means everything reachable was walked.
                if (levels.empty()) return false;
                // NextChildOf looks among the children of p's parents, so the walk moves along p's
                // brothers and sisters.
                const int s = ++moves < kMaxKids ? NextChildOf(family, p) : 0;
                if (s >= 1) {
                    if (s == candidate) return true;
                    p = s;
                    step = Step::Visit;
                } else {
                    step = Step::BackUp;
                }
                break;
            }
            case Step::BackUp: {
                const Level up = levels.back();
                levels.pop_back();
                p = up.person;
                r = up.row;
                moves = up.moves;
                // The partner list of the restored person is rebuilt, because visiting deeper
                // generations replaced it.
                partners = PartnersOf(family, p);
                // Row r was already handled before descending, so hasPartner(r) picks up at the
                // row after it.
                step = partners.hasPartner(r) ? Step::NextPartnership : Step::MoveOn;
                break;
            }
        }
    }
}
