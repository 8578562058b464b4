// The connecting roads' steps through the windows they share with the adding
// roads (the relationship chooser, the position question, the questions about
// a child's other parent): each window answers, and the step carries the
// connection out or opens the road's next window.

#include <functional>
#include <optional>

#include <QDialog>

#include "database/connect.h"
#include "database/connectrecords.h"
#include "database/hooks.h"
#include "database/namefit.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/roadrecords.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/road.h"
#include "relations/addingroads.h"
#include "relations/childotherparentquestion.h"
#include "relations/connectingroads.h"
#include "relations/relations.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/windowhelpers.h"

PositionFor PositionForRoad(const Road& road) {
    if (road.is(RelativeRole::Partner)) return PositionFor::Partner;
    if (road.is(RelativeRole::Sibling)) return PositionFor::Sibling;
    if (road.is(RelativeRole::Child)) return PositionFor::Child;
    return PositionFor::Parent;
}

namespace {

// The child (connected with the selected person and the other parent picked)
// takes the chosen place among the couple's children.
RecordChange connectChildAtPlace(Road& road, const PersonRecord& person) {
    const OpenFamily& family = road.family();
    const Couple couple = CoupleOfSelected(family, road.otherParent);
    if (!DoneElseTellRefusal(RoomForChild(road.family(), MarriageOfSelected(family, road.otherParent))))
        return {};
    const int child = person.PerNum;
    return MoveChild(road.family(), child, [&] {
        return ReorderChildren(road.family(), couple.husband, couple.wife, child, road.insertPosition);
    });
}

RecordChange connectSiblingAtPlace(Road& road, const PersonRecord& person) {
    const int sel = road.family().selected.PerNum;
    const int chosen = person.PerNum;
    // The one of the two who has no parents joins the other's family.
    const bool intoChosens = HasParents(road.family(), chosen);
    const int moving = intoChosens ? sel : chosen;
    const int staying = intoChosens ? chosen : sel;
    if (!DoneElseTellRefusal(RoomForChild(road.family(), FindParentsFamily(road.family(), staying))))
        return {};
    return MoveChild(road.family(), moving,
                     [&] { return InsertSiblingAt(road.family(), moving, staying, road.insertPosition); });
}

RecordChange connectParentAtPlace(Road& road, const PersonRecord& person) {
    const int sel = road.family().selected.PerNum;
    const int husband = road.is(RelativeRole::Father) ? int(person.PerNum) : road.otherParent;
    const int wife = road.is(RelativeRole::Father) ? road.otherParent : int(person.PerNum);
    if (!DoneElseTellRefusal(RoomForChild(road.family(), FindMarriageIndex(road.family(), husband, wife))))
        return {};
    return MoveChild(road.family(), sel,
                     [&] { return ReorderChildren(road.family(), husband, wife, sel, road.insertPosition); });
}

// Puts the child after the last child of the couple's family.
RecordChange SaveChildFamily(OpenFamily& family, int husband, int wife, int child) {
    const int m = FindMarriageIndex(family, husband, wife);
    if (RecordChange room = RoomForChild(family, m); !room) return room;
    MarriageRecord& r = family.marriages[m];
    const int n = KidCount(r);
    r.Kids[n] = static_cast<qint16>(child);
    r.NumKids = static_cast<qint16>(n + 1);
    r.MarNum = static_cast<qint16>(m);
    return WriteMarriage(family, m, r);
}

// The child being connected, as stored; the road goes on with him or her
// only when the record could be read.
RecordChange withStoredChild(const OpenFamily& family, int child,
                             const std::function<RecordChange(const PersonRecord&)>& go) {
    if (child < 1) return go(PersonRecord());
    const PersonRead read = PersonToWriteBack(family, child);
    if (!read) return FileResult(read.failure());
    PersonRecord r = read.record();
    r.PerNum = static_cast<qint16>(child);
    return go(r);
}

// The child (chosen) being connected: which of the selected person's
// partners is the other parent, then the child's place among that couple's
// children.
RecordChange chooseChildsOtherParent(Road& road, const PersonRecord& chosen) {
    const int partner = ChooseOtherParentOfConnectedChild(road.family());
    if (!takePickedOtherParent(road, partner)) return {};
    const int m = MarriageOfSelected(road.family(), partner);
    std::optional<FileFailure> unreadable;
    const QStringList rows = ChildSequenceRows(road.family(), m, unreadable);
    const QString caption = QStringLiteral("Connect ") + FittedPersonName(road.family(), chosen.PerNum) +
                            QStringLiteral(" as a child");
    return AskPlaceAndConnect(road, caption, rows, unreadable, ChildPositionQuestion(rows.size()), chosen);
}

}  // namespace

bool takePickedOtherParent(Road& road, int partner) {
    if (!partner) {
        road.dropRelative();
        return false;
    }
    road.otherParent = partner;
    // The main window's redraw reloads the selected person from the file.
    road.family().selected.NumPartners = 0;
    return true;
}

CoupleWritten moveChildToNewCouple(Road& road, const PersonRecord& partner) {
    OpenFamily& family = road.family();
    const Couple couple = CoupleOfSelected(family, partner.PerNum);
    // The child leaves his or her family only now that the new couple
    // stands, and only when that family has room.
    if (DoneElseTellRefusal(RoomForChild(family, MarriageOfSelected(family, partner.PerNum)))) {
        const RecordChange moved = MoveChild(family, road.pickedChild, [&] {
            return InsertChildIntoMarriage(family, couple.husband, couple.wife, road.pickedChild,
                                           road.insertPosition);
        });
        if (moved.failed()) return NotWritten(moved);
    }
    road.stopConnecting();
    road.dropChild();
    return CoupleWritten::Done;
}

RecordChange MoveChild(OpenFamily& family, int child, const std::function<RecordChange()>& into) {
    RecordChange moved = RemoveFromParents(family, child);
    if (moved.failed()) return moved;
    return moved.also(ShowIfRefused(into()));
}

NewPersonJoin joinConnectedPerson(Road& road) {
    return [&road](const PersonRecord& person) -> JoinAnswer {
        if (road.is(RelativeRole::Partner)) {
            road.newPartner = person.PerNum;
            road.couple.partner = person.PerNum;
            return NewPersonOutcome(AfterNewPerson::MarriageEditor, person);
        }
        if (road.connecting() && road.asParent())
            return NewPersonOutcome(AfterNewPerson::MarriageEditor, person);
        // No outcome: the road ends with the person entered.
        return {};
    };
}

RecordChange AddPersonInRoad(Road& road) {
    // The editor answers what was typed; the road writes the new person and
    // joins him or her by its role.
    // A connected parent entered in the family before the editor goes out of
    // it again when the editor for the other parent is cancelled; the editor
    // closes either way, and the road stops on a failure once it has.
    const FirstParentTakeBack takeBack = [&road](int first) {
        return TakenBack::closingAfter(
            TakeParentOutOfFamily(road.family(), first, ParentsFamily::OrFirstNamingParent));
    };
    const NewPersonAnswer answer = AskNewPerson(road, takeBack, addedPartnerTakeBack(road));
    if (!answer.typed) return answer.takenBack;
    const NewPersonOutcome added = StoreNewPerson(road, *answer.typed, joinConnectedPerson(road));
    if (added.next != AfterNewPerson::MarriageEditor) return added.written;
    const CoupleWriter write =
        road.asParent()
            ? (road.connecting() ? writeConnectedParentsMarriage(road) : writeParentsMarriage(road))
            : (road.connecting() ? writeConnectedPartnersMarriage(road) : writeAddedPartnersMarriage(road));
    return ShowMarriageEditor(road, added.person, write, marriageTakeBacks(road)).written;
}

RecordChange AskPlaceAndConnect(Road& road, const QString& caption, const QStringList& rows,
                                const std::optional<FileFailure>& unreadable, const QString& question,
                                const PersonRecord& person) {
    PositionRequest request;
    request.caption = caption;
    request.rows = rows;
    request.unreadable = unreadable;
    request.question = question;
    request.what = PositionForRoad(road);
    request.road = road.addingOrConnecting();
    road.insertPosition = 0;
    return ConnectAtPlace(road, person, AskPosition(request));
}

RecordChange ConnectAtPlace(Road& road, const PersonRecord& person, const PositionAnswer& answer) {
    if (answer.unreadable) {
        ResetAddModes(road);
        mainWindow().setBusy(false);
        return FileResult(*answer.unreadable);
    }
    if (!answer.place) {
        // The close box only closes the window.
        if (answer.cancelled) ResetAddModes(road);
        return {};
    }
    road.insertPosition = *answer.place;
    if (!road.connecting() || road.childOf == ChildOf::NewCouple) {
        // A child being connected whose other parent is not recorded yet:
        // that parent is entered as a new partner at the chosen place, and
        // the marriage editor that follows moves the child into the new
        // couple's family, as when the selected person had no partner at all.
        if (road.connecting()) road.addingChild = false;
        return AddPersonInRoad(road);
    }
    RecordChange placed;
    if (road.placesChild())
        placed = connectChildAtPlace(road, person);
    else if (road.is(RelativeRole::Sibling))
        placed = connectSiblingAtPlace(road, person);
    else if (road.asParent())
        placed = connectParentAtPlace(road, person);
    else
        return ShowMarriageEditor(road, person, writeConnectedPartnersMarriage(road)).written;
    ResetAddModes(road);
    mainWindow().updateMainWindow();
    return placed;
}

RecordChange AskChildsPlaceAndConnect(Road& road, int marriage, const PersonRecord& person) {
    const PositionRequest request = ChildPositionRequest(road.family(), marriage, road.addingOrConnecting());
    return AskPlaceAndConnect(road, request.caption, request.rows, request.unreadable, request.question,
                              person);
}

RecordChange AskChildsOtherParentAndConnect(Road& road, int child) {
    road.addingChild = true;
    road.insertingPartner = false;
    road.childOf = ChildOf::NobodyYet;
    if (road.role == RelativeRole::Partner || road.asParent()) road.backToChild();
    const ChildsOtherParent other = askChildsOtherParent(road, child);
    const RecordChange connected = ConnectChildWithOtherParent(road, child, other.answer, other.partnersHad);
    // An "Unknown" other parent that could not be written ended the questions.
    return other.written.failed() ? other.written : connected;
}

RecordChange ConnectChildWithOtherParent(Road& road, int child, OtherParent answer,
                                         ChildOtherParentQuestion::PartnersHad partnersHad) {
    OpenFamily& family = road.family();
    const int sel = family.selected.PerNum;
    const int m = MarriageOfSelected(family, road.couple.partner);
    // The child placed at once: the road ends and the family is shown again,
    // whatever the move came to.
    const auto placed = [&road](const RecordChange& moved) {
        ResetAddModes(road);
        mainWindow().updateMainWindow();
        return moved;
    };
    return FollowOtherParent(
        road, {answer, partnersHad, {}},
        {.newPartner =
             [&] {
                 // The child stays where he or she is until the marriage
                 // editor has made the new couple: a Cancel on the way then
                 // leaves him or her in a family.
                 road.addingChild = false;
                 return AddPersonInRoad(road);
             },
         .shownPartner =
             [&] {
                 if (m < 1 || KidCount(family.marriages[m]) < 1) {
                     return placed(MoveChild(family, child, [&] {
                         return ConnectChildToPartner(road.family(), child, road.couple.marriage);
                     }));
                 }
                 road.otherParent = road.couple.partner;
                 return withStoredChild(family, child, [&](const PersonRecord& stored) {
                     return AskChildsPlaceAndConnect(road, m, stored);
                 });
             },
         .newPartnerAtPlace =
             [&] {
                 std::optional<FileFailure> unreadable;
                 const QStringList rows = PartnerPositionRows(family, unreadable);
                 const QString caption = QStringLiteral("Add a") +
                                         NewPartnerOrdinal(family.selected.NumPartners) +
                                         QStringLiteral("Partner for ") +
                                         PersonNameToFit(road.family(), 4000, sel, nameMeasurer());
                 return AskPlaceAndConnect(road, caption, rows, unreadable,
                                           PartnerPositionQuestion(rows.size()));
             },
         .listed =
             [&] {
                 return withStoredChild(family, child, [&](const PersonRecord& stored) {
                     return chooseChildsOtherParent(road, stored);
                 });
             },
         .unknownFirstPartner =
             [&] {
                 return placed(MoveChild(family, child, [&] {
                     return InsertChildIntoMarriage(road.family(), road.addedPartner.person, sel, child,
                                                    road.insertPosition);
                 }));
             },
         .unknownPartnerAtPlace =
             [&] {
                 const int unknown = road.addedPartner.person;
                 return placed(MoveChild(family, child, [&] {
                     if (partnersHad != ChildOtherParentQuestion::PartnersHad::One)
                         return InsertChildIntoMarriage(road.family(), unknown, sel, child,
                                                        road.insertPosition);
                     const auto [unknownsHusband, unknownsWife] = CoupleOfSelected(family, unknown);
                     return SaveChildFamily(family, unknownsHusband, unknownsWife, child);
                 }));
             }});
}
