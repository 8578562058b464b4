// The connecting roads. Each reads top to bottom: the checks that keep the
// tree free of loops and double roles, the confirming question of the role,
// then each window's answer in turn and the record calls it leads to.

#include "database/dates.h"
#include "relations/connectingroads.h"

#include <optional>
#include <vector>

#include <QDialog>
#include <QWidget>

#include "database/connect.h"
#include "database/connectrecords.h"
#include "database/hooks.h"
#include "database/namefit.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/road.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "relations/addingroads.h"
#include "relations/parentpartnerquestion.h"
#include "relations/relations.h"
#include "relations/unknownpartnerquestion.h"
#include "windowhelpers/notices.h"

// The Connect command (the cmdConnect button, the key C, or Person → "Connect an existing
// person..." mnuConnect) calls StartConnectingPerson (mainwindow/commandbar.cpp), which makes a
// local Road of kind Connecting and runs connectRelative under the road's one guard (RunRoad). It
// asks, in order: AskRelationship(road.family(), AddingOrConnecting::Connecting,
// road.couple.partner), the relationship chooser without Unrelated, for the role; for a partner or
// child when the selected person's sex is not known, AskAndWriteSelectedPersonsSex (the road writes
// the sex, torvak.Per); then findPersonToConnect: AskPersonToConnect (editing/findpersondialog.cpp)
// answers the person found by number or a single match, or the PersonSearch whose matches the user
// asked to see, and ChoosePersonToConnect (editing/personpicker.cpp, in connect mode for the role)
// the person picked. Cancel in any of them ends the road with nothing written (the chooser's
// through ResetAddModes). ConnectPerson then makes the loop, double-role and sex checks and asks
// the Yes/No question ("Connect Parents", "Connect a Partner", ...); a refusal or No ends the road
// with nothing written. Then the road of the role (windows and answers; record calls and files):
// - connectParent: ParentPartnerQuestion (relations/parentpartnerquestion.cpp, worded by
//   BuildOtherParentPrompt, database/relationshipchanges.cpp) answers an OtherParentAnswer. Spouse
//   (the chosen parent's one spouse) → position question when that couple has children;
//   ListedPartner → ChooseConnectedParentsPartner (editing/relativechooser.cpp, answers the
//   partner) → position question when the couple has children; for both, the first child:
//   RemoveFromParents(family, selected), ReorderChildren (torvak.mar, torvak.cfg), with children
//   the position question's ConnectAtPlace. NewOtherParent / NewFurtherPartner (after the
//   question's own "is the other parent known?"): RoomForPersons(family, 1) and
//   RoomForRecords(family, 1) refuse before anything is written, enterChosenParent
//   (SetParentOfFamily, RaisePartnerCount), person editor for the other parent → marriage editor,
//   whose OK is writeConnectedParentsMarriage: JoinSingleParent (the record, both partner counts,
//   the parent's own record, WriteConfig; refused, the editor stays open). Unknown: the question
//   shows its notice (showUnknownNotice) while the road writes: RoomForPersons, RoomForRecords,
//   RoomForPartnership, enterChosenParent, AddUnknownParent, then AddFatherToFamily /
//   AddMotherToFamily with OwnRecord::Make (the "Unknown" parent gets a family record of his or her
//   own, as an added parent does).
// - connectPartner: neither has a partner → marriage editor; the chosen person's "Unknown"
//   partner with children, or any "Unknown" partner of the selected person →
//   UnknownPartnerQuestion (relations/unknownpartnerquestion.cpp) answers TakeUnknownsPlace or
//   FurtherPartner; the chosen person's "Unknown" partner without children is replaced at once; the
//   selected person without partners → marriage editor; else position question → marriage
//   editor. Its OK: writeConnectedPartnersMarriage: InsertPartnerAt where a place was chosen, else
//   WritePartnership (a new last record, with an own record when a child follows). "Unknown"
//   replaced: SaveMarriage, RaisePartnerCount, RetireUnknownPerson (database/connectrecords.cpp);
//   further partner: InsertPartnerAt at place 0.
// - connectSibling: position question; ConnectAtPlace: the one without parents moves,
//   RemoveFromParents, InsertSiblingAt (torvak.mar).
// - connectChild (refused when the child already has parents): AskChildsOtherParentAndConnect, the
//   same questions as adding a child worded for connecting, then ConnectChildWithOtherParent from
//   the OtherParent answer. Issue of the shown couple: RemoveFromParents(family, child), then
//   ConnectChildToPartner (no children) or, after the position question, ReorderChildren. Listed
//   → ChooseOtherParentOfConnectedChild (the relative chooser, answers the partner) → position
//   question. "Unknown" other parent: AddUnknownPartner, RemoveFromParents, InsertChildIntoMarriage
//   (or SaveChildFamily). New other parent: person editor → marriage editor, whose OK
//   (writeConnectedPartnersMarriage) makes the couple and moves the child (moveChildToNewCouple:
//   RemoveFromParents, InsertChildIntoMarriage).
//
// A connecting road enters a new person (a connected parent's or a connected child's new other
// parent) through AddPersonInRoad: AskNewPerson for what was typed, StoreNewPerson(road, typed,
// joinConnectedPerson(road)) for the undo copy, the person and the join by the road's role, then
// the marriage editor with the writer of the couple the role names.
//
// Cancel in a connecting road's questions and choosers (ParentPartnerQuestion,
// UnknownPartnerQuestion, the position question, the relative chooser) is an answer: the road ends,
// writing nothing itself, and what was written earlier in the road stays. For a new other parent
// the road hands the person editor a take-back, so that its Cancel takes the chosen parent out of
// the family again (TakeParentOutOfFamily). The relative chooser closes before the position
// question that follows it.

namespace {

const QString kProblem = QStringLiteral("Problem");
const QString kConnectPrompt = QStringLiteral("Enter all or part of the Name of the person to Connect");
const QChar LF = QLatin1Char('\n');

struct ConnectNames {
    QString chosen;
    QString selected;
};

QString fitted(const OpenFamily& family, int p, double width = 4000) {
    return PersonNameToFit(family, width, p, nameMeasurer());
}

// The pickers usually close before they hand over; the finder's number road
// does not, and no dialog of the connection may open over it. Closing it as
// accepted keeps its own Cancel from running.
void closePicker(QWidget* picker) {
    if (!picker || !picker->isVisible()) return;
    if (auto* dialog = qobject_cast<QDialog*>(picker))
        dialog->done(QDialog::Accepted);
    else
        picker->hide();
}

bool refuse(const QString& text, int icon) {
    MsgBox(text, mb::OKOnly | icon, kProblem);
    return false;
}

bool confirm(const QString& text, const QString& title) {
    return MsgBox(text, mb::YesNo | mb::Question, title) != mb::No;
}

QString question(const ConnectNames& n, const char* role) {
    return QStringLiteral("Connect ") + n.chosen + NL + QLatin1String(role) + NL + n.selected +
           QLatin1Char('?');
}

// ---- The checks ---------------------------------------------------------------

bool commonChecks(const OpenFamily& family, int c, const ConnectNames& n) {
    const int sel = family.selected.PerNum;
    if (c == sel) return refuse(QStringLiteral("You cannot to connect a person to themself"), mb::Critical);
    if (c == GetMother(family, sel) || c == GetFather(family, sel))
        return refuse(n.chosen + NL + QStringLiteral("is a parent of ") + NL + n.selected + NL +
                          QStringLiteral("and cannot be connected."),
                      mb::Exclamation);
    return true;
}

bool sexChecks(const Road& road, const PersonRecord& chosen, const ConnectNames& n) {
    const bool male = IsMale(chosen);
    const bool female = IsFemale(chosen);
    if (road.is(RelativeRole::Mother) && male)
        return refuse(n.chosen + QStringLiteral(" is a male and ") + NL +
                          QStringLiteral("cannot be connected as a mother."),
                      mb::Exclamation);
    if (road.is(RelativeRole::Father) && female)
        return refuse(n.chosen + QStringLiteral(" is a female and  ") + NL +
                          QStringLiteral("cannot be connected as a father."),
                      mb::Exclamation);
    const PersonFields& selected = road.family().selected;
    if (road.is(RelativeRole::Partner) && female && IsFemale(selected))
        return refuse(n.chosen + QStringLiteral(" is a female and  ") + NL +
                          QStringLiteral("cannot be connected as a partner."),
                      mb::Exclamation);
    if (road.is(RelativeRole::Partner) && male && IsMale(selected))
        return refuse(n.chosen + QStringLiteral(" is a male and  ") + NL +
                          QStringLiteral("cannot be connected as a partner."),
                      mb::Exclamation);
    if (road.is(RelativeRole::Partner) && !male && !female)
        return refuse(QStringLiteral("The sex of ") + n.chosen + NL +
                          QStringLiteral(" is not set and cannot be connected as a partner."),
                      mb::Exclamation);
    if (road.asParent() && !male && !female)
        return refuse(QStringLiteral("The sex of ") + n.chosen + NL +
                          QStringLiteral(" is not set and cannot be connected as a parent."),
                      mb::Exclamation);
    return true;
}

QString descendantText(const ConnectNames& n, const char* role) {
    return n.chosen + LF + QStringLiteral("is a direct descendant of ") + n.selected + LF +
           QStringLiteral("and can not be connected as a ") + QLatin1String(role) + QLatin1Char('.');
}
QString ancestorText(const ConnectNames& n, const char* role) {
    return n.chosen + LF + QStringLiteral("is an ancestor of ") + n.selected + LF +
           QStringLiteral("and can not be connected as a ") + QLatin1String(role) + QLatin1Char('.');
}
QString partnerText(const ConnectNames& n, const char* role) {
    return n.chosen + LF + QStringLiteral("is already recorded as a partner of ") + LF + n.selected + LF +
           QStringLiteral("and cannot be connected as a ") + QLatin1String(role) + QLatin1Char('.');
}

bool parentChecks(const Road& road, int c, const ConnectNames& n) {
    if (HasParents(road.family(), c) && IsDescendantOf(road.family(), c))
        return refuse(descendantText(n, "parent"), mb::Critical);
    if (IsInPartnerList(road.family(), c)) return refuse(partnerText(n, "parent"), mb::Critical);
    return confirm(question(n, road.is(RelativeRole::Father) ? "as a father to " : "as a mother to "),
                   QStringLiteral("Connect Parents"));
}

bool partnerChecks(const OpenFamily& family, int c, const ConnectNames& n) {
    const int sel = family.selected.PerNum;
    if (IsInSiblingList(family, c))
        return refuse(n.chosen + LF + QStringLiteral("is a sibling ") + n.selected + LF +
                          QStringLiteral("and cannot be connected as a partner."),
                      mb::Critical);
    if (IsDescendantOf(family, c)) return refuse(descendantText(n, "partner"), mb::Critical);
    if (IsAncestorOf(family, sel, c)) return refuse(ancestorText(n, "partner"), mb::Critical);
    if (IsInPartnerList(family, c)) return refuse(partnerText(n, "partner"), mb::Critical);
    return confirm(question(n, "as a partner to "), QStringLiteral("Connect a Partner"));
}

bool siblingChecks(const OpenFamily& family, int c, const ConnectNames& n) {
    const int sel = family.selected.PerNum;
    if (IsInSiblingList(family, c))
        return refuse(n.chosen + LF + QStringLiteral("is already a sibling of ") + n.selected + LF +
                          QStringLiteral("and cannot be connected as a sibling."),
                      mb::Critical);
    if (IsInPartnerList(family, c)) return refuse(partnerText(n, "sibling"), mb::Critical);
    if (IsAncestorOf(family, sel, c)) return refuse(ancestorText(n, "sibling"), mb::Critical);
    if (IsDescendantOf(family, c)) return refuse(descendantText(n, "sibling"), mb::Critical);
    if (HasParents(family, sel) && HasParents(family, c))
        return refuse(
            n.chosen + LF + QStringLiteral("already has parents and can not be connected as a sibling.") +
                LF + LF + QStringLiteral("Disconnect ") + n.chosen + LF +
                QStringLiteral("from his or her parents before attempting to connect as a sibling."),
            mb::Critical);
    const int f = FindParentsFamily(family, sel);
    if (family.isMarriageNumber(f)) {
        const MarriageRecord& r = family.marriages[f];
        for (int k = 0; k < KidCount(r); ++k) {
            if (r.Kids[k] != c) continue;
            return refuse(fitted(family, c, 2000) + NL + QStringLiteral("is already a sibling of  ") + NL +
                              fitted(family, sel, 2000) + QStringLiteral("  ") + NL +
                              QStringLiteral("and cannot be connected as a sibling."),
                          mb::Critical);
        }
    }
    return confirm(question(n, "as a sibling to "), QStringLiteral("Connect a Sibling"));
}

bool childChecks(const OpenFamily& family, int c, const ConnectNames& n) {
    const int sel = family.selected.PerNum;
    if (IsInPartnerList(family, c))
        return refuse(n.chosen + LF + QStringLiteral("is recorded as a partner of ") + LF + n.selected + LF +
                          QStringLiteral("and cannot be connected as a child."),
                      mb::Critical);
    if (IsAncestorOf(family, sel, c)) return refuse(ancestorText(n, "child"), mb::Critical);
    if (IsDescendantOf(family, c)) return refuse(descendantText(n, "child"), mb::Critical);
    if (HasParents(family, c))
        return refuse(n.chosen + LF + QStringLiteral("already has parents") + LF +
                          QStringLiteral("and can not be connected as a child."),
                      mb::Critical);
    return confirm(question(n, "as a child to "), QStringLiteral("Connect a Child"));
}

// ---- Connecting a parent ------------------------------------------------------------

// The first couple record naming the parent with a spouse; 0 when none does.
int spouseFamily(const OpenFamily& family, const PersonRecord& parent) {
    const int chosen = parent.PerNum;
    const bool male = IsMale(parent);
    const int last = family.lastMarriageRecord();
    for (int k = 1; k <= last; ++k) {
        const MarriageRecord& r = family.marriages[k];
        if (male ? (r.Husband == chosen && r.Wife != 0) : (r.Wife == chosen && r.Husband != 0)) return k;
    }
    return 0;
}

// The chosen parent becomes the husband (the Father role) or wife of the
// selected person's family; a parent already recorded there becomes his or
// her partner. Not done when the selected person has no family record.
RecordChange enterChosenParent(const Road& road, const PersonRecord& parent) {
    OpenFamily& family = road.family();
    const int m = FindChildFamily(family, family.selected.PerNum);
    if (!family.isMarriageNumber(m)) return RecordChange::notDone();
    const bool father = road.is(RelativeRole::Father);
    const int other = father ? family.marriages[m].Wife : family.marriages[m].Husband;
    const RecordChange set = ShowIfRefused(
        SetParentOfFamily(family, m, father ? QStringLiteral("M") : QStringLiteral("F"), parent.PerNum));
    if (!set || other < 1) return set;
    // Both partners count the partnership, or the road stops.
    if (RecordChange raised = RaisePartnerCount(family, other); !raised) return raised;
    return RaisePartnerCount(family, parent.PerNum);
}

void endConnecting(Road& road) {
    ResetAddModes(road);
    mainWindow().updateMainWindow();
}

// How the selected person went into a couple's family, and what it wrote.
enum class Joined { Refused, PlaceAsked, AsFirstChild };
struct JoinedCouple {
    Joined how = Joined::Refused;
    RecordChange written;
};
// What the position question asks: its own question, or the child question.
enum class PlaceQuestion { WindowsOwn, Child };

// The selected person becomes a child of the couple of husband and wife
// (record m): the first child at once, else at the place the position
// question (caption, with the question asked) answers, whose OK writes it.
JoinedCouple joinCouplesChildren(Road& road, int m, int husband, int wife, const QString& caption,
                                 PlaceQuestion asked, const PersonRecord& parent) {
    if (!DoneElseTellRefusal(RoomForChild(road.family(), m))) return {Joined::Refused, {}};
    if (KidCount(road.family().marriages[m]) > 0) {
        std::optional<FileFailure> unreadable;
        const QStringList rows = ChildSequenceRows(road.family(), m, unreadable);
        const QString question =
            asked == PlaceQuestion::Child ? ChildPositionQuestion(rows.size()) : QString();
        return {Joined::PlaceAsked, AskPlaceAndConnect(road, caption, rows, unreadable, question, parent)};
    }
    const int sel = road.family().selected.PerNum;
    road.insertPosition = 0;
    return {Joined::AsFirstChild, MoveChild(road.family(), sel, [&] {
                return ReorderChildren(road.family(), husband, wife, sel, road.insertPosition);
            })};
}

RecordChange connectToSpouse(Road& road, const PersonRecord& parent, int m) {
    const OpenFamily& family = road.family();
    const bool male = IsMale(parent);
    const int spouse = male ? family.marriages[m].Wife : family.marriages[m].Husband;
    road.otherParent = spouse;
    const int husband = male ? int(parent.PerNum) : spouse;
    const int wife = male ? spouse : int(parent.PerNum);
    const QString caption =
        QStringLiteral("Connect Parents to ") + FittedPersonName(road.family(), family.selected.PerNum);
    const JoinedCouple joined =
        joinCouplesChildren(road, m, husband, wife, caption, PlaceQuestion::WindowsOwn, parent);
    if (joined.how != Joined::PlaceAsked) endConnecting(road);
    return joined.written;
}

RecordChange connectWithListedPartner(Road& road, const PersonRecord& parent) {
    const int partner = ChooseConnectedParentsPartner(road.family(), parent);
    if (!takePickedOtherParent(road, partner)) return {};
    const OpenFamily& family = road.family();
    const bool parentIsWife = IsFemale(parent);
    const int husband = parentIsWife ? partner : int(parent.PerNum);
    const int wife = parentIsWife ? int(parent.PerNum) : partner;
    const QString caption = QStringLiteral("Connect ") +
                            FittedPersonName(road.family(), family.selected.PerNum) +
                            QStringLiteral(" as a child");
    const JoinedCouple joined = joinCouplesChildren(road, FindMarriageIndex(road.family(), husband, wife),
                                                    husband, wife, caption, PlaceQuestion::Child, parent);
    if (joined.how == Joined::AsFirstChild) mainWindow().enableSave();
    if (joined.how != Joined::PlaceAsked) endConnecting(road);
    return joined.written;
}

// The other parent will be a new person with a family record of his or her
// own: without room for both, the road is refused before the chosen parent
// is written into the family.
bool roomForNewOtherParent(const OpenFamily& family) {
    return DoneElseTellRefusal(RoomForPersons(family, 1)) && DoneElseTellRefusal(RoomForRecords(family, 1));
}

// Whether the new other parent is the chosen parent's first partner or a
// further one, put at a place among his or her partners.
enum class NewOtherParent { FirstPartner, FurtherPartner };

RecordChange enterOtherParent(Road& road, const PersonRecord& parent, NewOtherParent partner) {
    road.firstParentAdded = parent.PerNum;
    road.addingChild = false;
    road.childOf = ChildOf::NewCouple;
    if (partner == NewOtherParent::FurtherPartner) road.insertingPartner = true;
    if (!roomForNewOtherParent(road.family())) {
        endConnecting(road);
        return {};
    }
    if (const RecordChange entered = enterChosenParent(road, parent); !entered) {
        endConnecting(road);
        return entered;
    }
    // The person editor enters the other parent in the role the road now names.
    road.setRole(road.is(RelativeRole::Father) ? RelativeRole::Mother : RelativeRole::Father);
    mainWindow().setBusy(true);
    const RecordChange added = AddPersonInRoad(road);
    mainWindow().setBusy(false);
    return added;
}

}  // namespace

CoupleWriter writeConnectedPartnersMarriage(Road& road) {
    return [&road](const CoupleAnswer& couple) -> CoupleWritten {
        MarkTypedCoupleUnsaved(road.family(), couple);
        PersonRecord partner = couple.person;
        // A new partner, the other parent of a child being connected, is
        // nobody's child yet: he or she gets a family record too.
        const OwnRecord own = road.placesChild() ? OwnRecord::Make : OwnRecord::None;
        const RecordChange written =
            road.insertingPartner
                ? InsertPartnerAt(road.family(), partner, couple.terms, road.insertPosition, own)
                : WritePartnership(road.family(), partner, couple.terms, own);
        if (road.insertingPartner && (written.ok() || written.failed())) {
            // The partner step is over.
            if (road.is(RelativeRole::Partner)) road.backToChild();
            road.insertPosition = 0;
        }
        if (!DoneElseTellRefusal(written)) return NotWritten(written);
        // A connected child joins the couple that now stands.
        return road.placesChild() ? moveChildToNewCouple(road, partner) : CoupleWritten(CoupleWritten::Done);
    };
}

CoupleWriter writeConnectedParentsMarriage(Road& road) {
    return [&road](const CoupleAnswer& couple) -> CoupleWritten {
        MarkTypedCoupleUnsaved(road.family(), couple);
        OpenFamily& family = road.family();
        const bool mother = road.is(RelativeRole::Mother);
        const int sel = family.selected.PerNum;
        const int other = mother ? GetFather(family, sel) : GetMother(family, sel);
        if (FindMarriageWithoutPartner(family, other) >= 1) {
            // A table with no room for the new parent's own record refuses
            // before anything is written: the editor stays open.
            const RecordChange written =
                JoinSingleParent(family, other, couple.person.PerNum,
                                 mother ? QStringLiteral("F") : QStringLiteral("M"), couple.detailAsLeft);
            if (!DoneElseTellRefusal(written)) return NotWritten(written);
        }
        ResetAddModes(road);
        road.firstParentAdded = 0;
        return CoupleWritten::Done;
    };
}

namespace {

RecordChange recordUnknownParent(Road& road, const PersonRecord& parent, ParentPartnerQuestion& question) {
    const QString unknownSex = IsMale(parent) ? QStringLiteral("F") : QStringLiteral("M");
    // The chosen parent takes the "Unknown" person as partner: refused before
    // anything is written when he or she has no room for one more.
    if (!roomForNewOtherParent(road.family()) ||
        !DoneElseTellRefusal(RoomForPartnership(road.family(), parent.PerNum, 0))) {
        endConnecting(road);
        return {};
    }
    RecordChange written = enterChosenParent(road, parent);
    if (written) {
        PersonRecord unknown;
        written = AddUnknownParent(road.family(), unknownSex, unknown);
        if (DoneElseTellRefusal(written)) {
            road.addedPartner = UnknownParentAdded(unknown.PerNum);
            question.showUnknownNotice(road.is(RelativeRole::Mother));
            written = ShowIfRefused(unknownSex == QLatin1String("M")
                                        ? AddFatherToFamily(road.family(), unknown.PerNum, OwnRecord::Make)
                                        : AddMotherToFamily(road.family(), unknown.PerNum, OwnRecord::Make));
        }
    }
    endConnecting(road);
    return written;
}

// ---- Connecting a partner -------------------------------------------------------------

// The selected person's partnerships in record order, the order in which
// InsertPartnerAt counts the place it is given.
std::vector<int> selectedPartnersInOrder(const OpenFamily& family) {
    std::vector<int> partners;
    const int sel = family.selected.PerNum;
    const bool male = IsMale(family.selected);
    const int last = family.lastMarriageRecord();
    for (int k = 1; k <= last; ++k) {
        const MarriageRecord& r = family.marriages[k];
        if (male ? (r.Husband == sel && r.Wife != 0) : (r.Wife == sel && r.Husband != 0))
            partners.push_back(male ? r.Wife : r.Husband);
    }
    return partners;
}

// newcomer took the place of the "Unknown" person u in a partnership:
// newcomer counts one more partnership, and u leaves the records when no
// family names him or her any longer.
RecordChange raiseAndRetire(OpenFamily& family, int newcomer, int u) {
    RecordChange written = RaisePartnerCount(family, newcomer);
    if (written.failed()) return written;
    // Nobody names u any longer: left live, he or she would stand in no family.
    return written.also(RetireUnknownPerson(family, u));
}

// The selected person takes the place of u, the chosen person's "Unknown"
// partner with whom he or she has no children.
RecordChange replaceUnknownPartner(OpenFamily& family, const PersonRecord& chosen, int u) {
    const int sel = family.selected.PerNum;
    const int c = chosen.PerNum;
    const int m = CoupleRecord(family, c, u, IsMale(chosen) ? CoupleSide::Husband : CoupleSide::Wife);
    if (!family.isMarriageNumber(m) || !DoneElseTellRefusal(RoomForPartnership(family, sel, 0))) return {};
    // The marriage keeps its own date and place; one that cannot be read
    // stops the road before anything is written.
    const MarriageDetailRead kept = StoredMarriageDetails(family, m);
    if (!kept) return FileResult(kept.failure());
    const MarriageDetailRecord& detail = kept.record();
    MarriageRecord& r = family.marriages[m];
    (r.Husband == u ? r.Husband : r.Wife) = static_cast<qint16>(sel);
    r.MarNum = static_cast<qint16>(m);
    const RecordChange saved = ShowIfRefused(SaveMarriage(family, m, r, detail));
    if (!saved) return saved;
    return raiseAndRetire(family, sel, u);
}

// The side of the couple a person stands on by his or her sex.
CoupleSide sideOf(const PersonFields& person) {
    return IsMale(person) ? CoupleSide::Husband : CoupleSide::Wife;
}

// Puts newcomer in u's place in the couple record of partner and u (partner
// on the side partnerSide); the children keep their family, and the marriage
// gets an unknown date and no place. Not done when there is no such couple.
RecordChange replaceInCouple(OpenFamily& family, int partner, int u, CoupleSide partnerSide, int newcomer) {
    const int m = CoupleRecord(family, partner, u, partnerSide);
    if (!family.isMarriageNumber(m)) return RecordChange::notDone();
    MarriageRecord& r = family.marriages[m];
    (r.Husband == u ? r.Husband : r.Wife) = static_cast<qint16>(newcomer);
    r.MarNum = static_cast<qint16>(m);
    MarriageDetailRecord detail;
    detail.MarriedDate = UnknownDate;
    return ShowIfRefused(SaveMarriage(family, m, r, detail));
}

// The selected person takes the place of the chosen person's "Unknown"
// partner with children.
RecordChange takeChosensUnknownsPlace(OpenFamily& family, const PersonRecord& chosen) {
    const int sel = family.selected.PerNum;
    const StoredRead<int> unknown = FindUnknownPartner(family, chosen);
    if (!unknown) return FileResult(unknown.failure());
    const int u = unknown.record();
    if (u < 1 || !DoneElseTellRefusal(RoomForPartnership(family, sel, 0))) return {};
    const RecordChange replaced = replaceInCouple(family, chosen.PerNum, u, sideOf(chosen), sel);
    if (!replaced) return replaced;
    return raiseAndRetire(family, sel, u);
}

// The chosen person takes the place of u, the selected person's "Unknown" partner.
RecordChange takeSelectedsUnknownsPlace(OpenFamily& family, const PersonRecord& chosen, int u) {
    const int c = chosen.PerNum;
    if (u < 1 || !DoneElseTellRefusal(RoomForPartnership(family, c, 0))) return {};
    const RecordChange replaced =
        replaceInCouple(family, family.selected.PerNum, u, sideOf(family.selected), c);
    if (!replaced) return replaced;
    // The stored record is raised, not chosen: its sex was set for the
    // couple's sides and must not be written over the person's own.
    return raiseAndRetire(family, c, u);
}

RecordChange askAboutUnknownPartner(Road& road, const PersonRecord& chosen) {
    UnknownPartnerQuestion question(road.family(), chosen);
    question.load();
    switch (question.ask()) {
        case UnknownPartnerAnswer::TakeUnknownsPlace: {
            mainWindow().setBusy(true);
            RecordChange taken;
            if (question.question() == UnknownPartnerCase::ChosensUnknown)
                taken = takeChosensUnknownsPlace(road.family(), chosen);
            else if (question.question() == UnknownPartnerCase::SelectedsUnknown)
                taken = takeSelectedsUnknownsPlace(road.family(), chosen, question.unknownToReplace());
            ResetAddModes(road);
            mainWindow().setBusy(false);
            mainWindow().updateMainWindow();
            return taken;
        }
        case UnknownPartnerAnswer::FurtherPartner: {
            // A partnership of its own, with an unknown date, no place and no
            // flags; no place was asked, so the newcomer becomes the first partner.
            PartnershipTerms terms;
            terms.detail.MarriedDate = UnknownDate;
            PersonRecord partner = chosen;
            road.insertPosition = 0;
            // A person in the family already has a family record of his or her own.
            const RecordChange inserted = ShowIfRefused(
                InsertPartnerAt(road.family(), partner, terms, road.insertPosition, OwnRecord::None));
            mainWindow().updateMainWindow();
            return inserted;
        }
        case UnknownPartnerAnswer::Cancelled:
            ResetAddModes(road);
            break;
    }
    return {};
}

}  // namespace

// ---- The roads ------------------------------------------------------------------------

RecordChange connectRelative(Road& road) {
    if (const PersonRead selected = PersonToShowOrFailure(road.family(), road.family().selected.PerNum);
        !selected)
        return stopBeforeTheChooser(road, selected.failure());
    const std::optional<RelativeRole> role =
        AskRelationship(road.family(), AddingOrConnecting::Connecting, road.couple.partner);
    if (!role) {
        ResetAddModes(road);
        return {};
    }
    road.setRole(*role);
    // A partner or a child needs the selected person's sex for the couple's
    // sides; Cancel ends the road there.
    if ((*role == RelativeRole::Child || *role == RelativeRole::Partner) &&
        !SexKnown(road.family().selected)) {
        if (const RecordChange sex = AskAndWriteSelectedPersonsSex(road.family()); !sex) {
            if (sex.failed()) ResetAddModes(road);
            return sex;
        }
    } else {
        mainWindow().setBusy(false);
    }
    return connectFoundPerson(road);
}

int findPersonToConnect(OpenFamily& family, RelativeRole role) {
    const PersonToConnect found = AskPersonToConnect(family, kConnectPrompt, role);
    if (found.searchToList)
        return ChoosePersonToConnect(family, family.selected.PerNum, *found.searchToList, role);
    return found.person;
}

RecordChange connectFoundPerson(Road& road) {
    if (const int person = findPersonToConnect(road.family(), road.role))
        return ConnectPerson(road, person, nullptr);
    return {};
}

RecordChange connectParent(Road& road, int parent, QWidget* picker) {
    closePicker(picker);
    // The question may name the parent's partner: one who cannot be read is
    // never named as a blank; the road stops before it.
    if (const int partner = PartnersOf(road.family(), parent)[1].partner; partner >= 1) {
        if (const PersonRead read = PersonToShowOrFailure(road.family(), partner); !read) {
            mainWindow().setBusy(false);
            return FileResult(read.failure());
        }
    }
    RecordChange written;
    // Nothing is asked when the selected person has no family record to join.
    const std::optional<OtherParentPrompt> prompt =
        BuildOtherParentPrompt(road.family(), road.family().selected.PerNum, parent);
    if (prompt) {
        const int spouseRecord = spouseFamily(road.family(), prompt->parent);
        ParentPartnerQuestion question(road.family(), prompt->parent, spouseRecord != 0);
        question.fillFromPrompt(prompt->labels);
        switch (question.ask()) {
            case OtherParentAnswer::Spouse:
                written = connectToSpouse(road, prompt->parent, spouseRecord);
                break;
            case OtherParentAnswer::ListedPartner:
                written = connectWithListedPartner(road, prompt->parent);
                break;
            case OtherParentAnswer::NewOtherParent:
                written = enterOtherParent(road, prompt->parent, NewOtherParent::FirstPartner);
                break;
            case OtherParentAnswer::NewFurtherPartner:
                written = enterOtherParent(road, prompt->parent, NewOtherParent::FurtherPartner);
                break;
            case OtherParentAnswer::Unknown:
                written = recordUnknownParent(road, prompt->parent, question);
                break;
            case OtherParentAnswer::Cancelled:
                endConnecting(road);
                break;
        }
    }
    mainWindow().setBusy(false);
    return written;
}

RecordChange connectPartner(Road& road, int c, QWidget* picker) {
    OpenFamily& family = road.family();
    const PersonRead read = PersonToWriteBack(road.family(), c);
    if (!read) {
        closePicker(picker);
        mainWindow().setBusy(false);
        return FileResult(read.failure());
    }
    PersonRecord chosen = read.record();
    chosen.PerNum = static_cast<qint16>(c);
    // The windows put the couple's sides by this sex.
    chosen.Sex = IsMale(family.selected) ? QStringLiteral("F") : QStringLiteral("M");
    // The marriage editor's prompt names the partner of the selected
    // person's last partnership, as the main window lists them.
    road.couple.partnerName = LastPartnerName(road.family(), PartnersOfSelected(road.family()));
    closePicker(picker);

    if (chosen.NumPartners == 0 && family.selected.NumPartners == 0) {
        road.insertingPartner = false;
        mainWindow().setBusy(false);
        return ShowMarriageEditor(road, chosen, writeConnectedPartnersMarriage(road)).written;
    }
    // Whether an "Unknown" partner's place is taken decides what is written:
    // a record that cannot be read stops the road before it writes.
    const StoredRead<int> unknown = FindUnknownPartner(road.family(), chosen);
    if (!unknown) {
        mainWindow().setBusy(false);
        return FileResult(unknown.failure());
    }
    const int u = unknown.record();
    if (u >= 1) {
        if (ChildrenOfCouple(road.family(), c, u).count >= 1) {
            mainWindow().setBusy(false);
            return askAboutUnknownPartner(road, chosen);
        }
        const RecordChange replaced = replaceUnknownPartner(family, chosen, u);
        mainWindow().updateMainWindow();
        mainWindow().setBusy(false);
        return replaced;
    }
    const StoredRead<int> selectedsUnknowns = CountUnknownPartners(road.family());
    if (!selectedsUnknowns) {
        mainWindow().setBusy(false);
        return FileResult(selectedsUnknowns.failure());
    }
    if (selectedsUnknowns.record() != 0) {
        road.insertingPartner = false;
        mainWindow().setBusy(false);
        return askAboutUnknownPartner(road, chosen);
    }
    road.insertingPartner = true;
    if (family.selected.NumPartners == 0) {
        road.insertPosition = 0;
        mainWindow().setBusy(false);
        return ShowMarriageEditor(road, chosen, writeConnectedPartnersMarriage(road)).written;
    }
    const std::vector<int> partners = selectedPartnersInOrder(family);
    QStringList rows;
    std::optional<FileFailure> unreadable;
    for (int k = 0; k < static_cast<int>(partners.size()); ++k)
        rows.append(ListSequenceRow(road.family(), k + 1, partners[k], unreadable));
    rows.append(QStringLiteral(" "));
    const QString prompt =
        QStringLiteral(
            "Enter the position number in the sequence below where the partner is to be inserted: (1 - ") +
        Str(rows.size()) + QStringLiteral("):");
    const QString caption = QStringLiteral("Add a ") + NewPartnerOrdinal(static_cast<int>(partners.size())) +
                            QStringLiteral("Partner for ") + fitted(family, family.selected.PerNum);
    const RecordChange placed = AskPlaceAndConnect(road, caption, rows, unreadable, prompt, chosen);
    mainWindow().setBusy(false);
    return placed;
}

RecordChange connectSibling(Road& road, int c, QWidget* picker) {
    const OpenFamily& family = road.family();
    const int sel = family.selected.PerNum;
    const int parents = HasParents(road.family(), c) ? FindParentsFamily(road.family(), c)
                                                     : FindParentsFamily(road.family(), sel);
    std::optional<FileFailure> unreadable;
    const QStringList rows = ChildSequenceRows(road.family(), parents, unreadable);
    const QString caption = QStringLiteral("Connect ") + fitted(family, c) +
                            QStringLiteral(" as a Sibling to ") + fitted(family, sel);
    closePicker(picker);
    mainWindow().setBusy(false);
    const PersonRead read = PersonToWriteBack(road.family(), c);
    if (!read) return FileResult(read.failure());
    PersonRecord chosen = read.record();
    chosen.PerNum = static_cast<qint16>(c);
    return AskPlaceAndConnect(road, caption, rows, unreadable, QString(), chosen);
}

RecordChange connectChild(Road& road, int c, QWidget* picker) {
    road.pickedChild = c;
    mainWindow().setBusy(false);
    closePicker(picker);
    return AskChildsOtherParentAndConnect(road, c);
}

RecordChange ConnectPerson(Road& road, int c, QWidget* picker) {
    if (!road.connecting()) return {};
    const OpenFamily& family = road.family();
    // The chosen person is read before any check or question names him or
    // her: one who cannot be read is never taken for a blank, and the road
    // stops there with nothing written, its guard saying why.
    const PersonRead chosen = PersonToShowOrFailure(road.family(), c);
    // The questions name the selected person too, read again here: the
    // windows on the way may have taken their time.
    const PersonRead selected = PersonToShowOrFailure(road.family(), family.selected.PerNum);
    if (!chosen || !selected) {
        mainWindow().setBusy(false);
        closePicker(picker);
        return FileResult(!chosen ? chosen.failure() : selected.failure());
    }
    const ConnectNames n{fitted(family, c), fitted(family, family.selected.PerNum)};
    const bool parent = road.asParent();

    bool go = commonChecks(family, c, n) && sexChecks(road, chosen.record(), n);
    if (go) {
        if (parent)
            go = parentChecks(road, c, n);
        else if (road.is(RelativeRole::Partner))
            go = partnerChecks(family, c, n);
        else if (road.is(RelativeRole::Sibling))
            go = siblingChecks(family, c, n);
        else if (road.is(RelativeRole::Child))
            go = childChecks(family, c, n);
        else {
            // Unrelated: nothing more to check or do.
            closePicker(picker);
            return {};
        }
    }
    if (!go) {
        mainWindow().updateMainWindow();
        mainWindow().setBusy(false);
        closePicker(picker);
        return {};
    }
    if (parent) return connectParent(road, c, picker);
    if (road.is(RelativeRole::Partner)) return connectPartner(road, c, picker);
    if (road.is(RelativeRole::Sibling)) return connectSibling(road, c, picker);
    return connectChild(road, c, picker);
}
