// The connecting roads' steps through the windows they share with the adding
// roads (the relationship chooser, the position question, the questions about
// a child's other parent): each window answers, and the step carries the
// connection out or opens the road's next window.

#include <optional>

#include <QDialog>

#include "database/connect.h"
#include "database/connectrecords.h"
#include "database/hooks.h"
#include "database/namefit.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/roadguard.h"
#include "database/roadrecords.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/road.h"
#include "relations/addingroads.h"
#include "relations/childotherparentquestion.h"
#include "relations/connectingroads.h"
#include "relations/relations.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/roadreport.h"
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
void connectChildAtPlace(Road& road, const PersonRecord& person) {
    const OpenFamily& family = road.family();
    const int sel = family.selected.PerNum;
    const bool male = IsMale(family.selected);
    const int husband = male ? sel : road.otherParent;
    const int wife = male ? road.otherParent : sel;
    if (!TellIfRefused(RoomForChild(road.family(), FindMarriageIndex(road.family(), husband, wife)))) return;
    const int child = person.PerNum;
    if (RemoveFromParents(road.family(), child))
        ShowIfRefused(ReorderChildren(road.family(), husband, wife, child, road.insertPosition));
}

void connectSiblingAtPlace(Road& road, const PersonRecord& person) {
    const int sel = road.family().selected.PerNum;
    const int chosen = person.PerNum;
    // The one of the two who has no parents joins the other's family.
    const bool intoChosens = HasParents(road.family(), chosen);
    const int moving = intoChosens ? sel : chosen;
    const int staying = intoChosens ? chosen : sel;
    if (!TellIfRefused(RoomForChild(road.family(), FindParentsFamily(road.family(), staying)))) return;
    if (RemoveFromParents(road.family(), moving))
        ShowIfRefused(InsertSiblingAt(road.family(), moving, staying, road.insertPosition));
}

void connectParentAtPlace(Road& road, const PersonRecord& person) {
    const int sel = road.family().selected.PerNum;
    const int husband = road.is(RelativeRole::Father) ? int(person.PerNum) : road.otherParent;
    const int wife = road.is(RelativeRole::Father) ? road.otherParent : int(person.PerNum);
    if (!TellIfRefused(RoomForChild(road.family(), FindMarriageIndex(road.family(), husband, wife)))) return;
    if (RemoveFromParents(road.family(), sel))
        ShowIfRefused(ReorderChildren(road.family(), husband, wife, sel, road.insertPosition));
}

// Puts the child after the last child of the couple's family.
RecordChange SaveChildFamily(OpenFamily& family, int wife, int husband, int child) {
    const int m = FindMarriageIndex(family, husband, wife);
    if (RecordChange room = RoomForChild(family, m); !room) return room;
    MarriageRecord& r = family.marriages[m];
    const int n = KidCount(r);
    r.Kids[n] = static_cast<qint16>(child);
    r.NumKids = static_cast<qint16>(n + 1);
    r.MarNum = static_cast<qint16>(m);
    return WriteMarriage(family, m, r);
}

PersonRecord storedChild(const OpenFamily& family, int child) {
    if (child < 1) return PersonRecord();
    PersonRecord r = StoredPerson(family, child);
    r.PerNum = static_cast<qint16>(child);
    return r;
}

// The child (chosen) being connected: which of the selected person's
// partners is the other parent, then the child's place among that couple's
// children.
void chooseChildsOtherParent(Road& road, const PersonRecord& chosen) {
    const int partner = ChooseOtherParentOfConnectedChild(road.family());
    if (!takePickedOtherParent(road, partner)) return;
    const OpenFamily& family = road.family();
    const int sel = family.selected.PerNum;
    const int m = IsMale(family.selected) ? FindMarriageIndex(road.family(), sel, partner)
                                          : FindMarriageIndex(road.family(), partner, sel);
    const QStringList rows = ChildSequenceRows(road.family(), m);
    const QString caption = QStringLiteral("Connect ") + FittedPersonName(road.family(), chosen.PerNum) +
                            QStringLiteral(" as a child");
    ShowPositionQuestion(road, caption, rows, ChildPositionQuestion(rows.size()), chosen);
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

CoupleWritten writeConnectedCouple(Road& road, PersonRecord& partner, const PartnershipTerms& terms) {
    OpenFamily& family = road.family();
    const int sel = family.selected.PerNum;
    // The other parent of a child being connected needs a family of his or
    // her own besides the couple's.
    const bool childFollows = road.placesChild();
    if (!TellIfRefused(RoomForRecords(family, childFollows ? 2 : 1))) return CoupleWritten::Refused;
    family.config.MarriageCount = static_cast<qint16>(family.config.MarriageCount + 1);
    const int n = family.config.MarriageCount;
    MarriageRecord r;
    (IsMale(family.selected) ? r.Husband : r.Wife) = static_cast<qint16>(sel);
    (IsMale(family.selected) ? r.Wife : r.Husband) = partner.PerNum;
    r.Divorced = terms.divorced;
    r.NotMarried = terms.notMarried;
    r.MarNum = static_cast<qint16>(n);
    PersonRecord selected = StoredPerson(family, sel);
    ++selected.NumPartners;
    family.selected.NumPartners = selected.NumPartners;
    ++partner.NumPartners;
    if (!WritePersonRecord(family, selected) || !WritePersonRecord(family, partner))
        return CoupleWritten::Failed;
    family.marriages[n] = r;
    // The configuration's count goes with the new record, so that the
    // working files agree with each other.
    if (!TellIfRefused(SaveMarriage(family, n, r, terms.detail)) || !WriteConfig(family))
        return CoupleWritten::Failed;
    if (childFollows) {
        const RecordChange own = NewFamilyForChild(family, partner.PerNum);
        ShowIfRefused(own);
        if (own.failed()) return CoupleWritten::Failed;
    }
    return CoupleWritten::Done;
}

CoupleWritten moveChildToNewCouple(Road& road, const PersonRecord& partner) {
    OpenFamily& family = road.family();
    const int sel = family.selected.PerNum;
    const int husband = IsMale(family.selected) ? sel : int(partner.PerNum);
    const int wife = IsMale(family.selected) ? int(partner.PerNum) : sel;
    // The child leaves his or her family only now that the new couple
    // stands, and only when that family has room.
    if (TellIfRefused(RoomForChild(family, FindMarriageIndex(family, husband, wife)))) {
        RecordChange moved = RemoveFromParents(family, road.pickedChild);
        if (moved) {
            moved = InsertChildIntoMarriage(family, husband, wife, road.pickedChild, road.insertPosition);
            ShowIfRefused(moved);
        }
        if (moved.failed()) return CoupleWritten::Failed;
    }
    road.stopConnecting();
    road.dropChild();
    return CoupleWritten::Done;
}

void AddPersonInRoad(Road& road) {
    // The editor answers what was typed; the road writes the new person and
    // joins him or her by its role.
    // A connected parent entered in the family before the editor goes out of
    // it again when the editor for the other parent is cancelled.
    const FirstParentTakeBack takeBack = [&road](int first) {
        // A failure puts the road back as its guard ends; the editor closes
        // either way.
        static_cast<void>(TakeParentOutOfFamily(road.family(), first, ParentsFamily::OrFirstNamingParent));
        return true;
    };
    const std::optional<TypedPerson> typed = AskNewPerson(road, takeBack, addedPartnerTakeBack(road));
    if (!typed) return;
    const NewPersonOutcome added = StoreNewPerson(road, *typed);
    if (added.next != AfterNewPerson::MarriageEditor) return;
    const CoupleWriter write =
        road.asParent()
            ? (road.connecting() ? writeConnectedParentsMarriage(road) : writeParentsMarriage(road))
            : (road.connecting() ? writeConnectedPartnersMarriage(road) : writeAddedPartnersMarriage(road));
    ShowMarriageEditor(road, added.person, write, marriageTakeBacks(road));
}

void ShowPositionQuestion(Road& road, const QString& caption, const QStringList& rows,
                          const QString& question, const PersonRecord& person) {
    RunRoadStep(road.family(), [&] {
        PositionRequest request;
        request.caption = caption;
        request.rows = rows;
        request.question = question;
        request.what = PositionForRoad(road);
        request.connecting = road.connecting();
        road.insertPosition = 0;
        ConnectAtPlace(road, person, AskPosition(request));
    });
}

void ConnectAtPlace(Road& road, const PersonRecord& person, const PositionAnswer& answer) {
    if (!answer.place) {
        // The close box only closes the window.
        if (!answer.cancelled) return;
        ResetAddModes(road);
        return;
    }
    road.insertPosition = *answer.place;
    if (!road.connecting() || road.childOfNewCouple) {
        // A child being connected whose other parent is not recorded yet:
        // that parent is entered as a new partner at the chosen place, and
        // the marriage editor that follows moves the child into the new
        // couple's family, as when the selected person had no partner at all.
        if (road.connecting()) road.addingChild = false;
        AddPersonInRoad(road);
        return;
    }
    if (road.placesChild()) {
        connectChildAtPlace(road, person);
    } else if (road.is(RelativeRole::Sibling)) {
        connectSiblingAtPlace(road, person);
    } else if (road.is(RelativeRole::Father) || road.is(RelativeRole::Mother)) {
        connectParentAtPlace(road, person);
    } else {
        ShowMarriageEditor(road, person, writeConnectedPartnersMarriage(road));
        return;
    }
    ResetAddModes(road);
    mainWindow().updateMainWindow();
}

void AskChildPosition(Road& road, int marriage, const PersonRecord& person) {
    const PositionRequest request = ChildPositionRequest(road.family(), marriage, road.connecting());
    ShowPositionQuestion(road, request.caption, request.rows, request.question, person);
}

void ShowChildOtherParentQuestion(Road& road, int child) {
    RunRoadStep(road.family(), [&] {
        road.addingChild = true;
        road.childOfNewCouple = road.childOfShownCouple = road.insertingPartner = false;
        road.otherParentPicked = false;
        if (road.role == RelativeRole::Partner || road.asParent()) road.backToChild();
        const ChildsOtherParent other = askChildsOtherParent(road, child);
        ConnectChildWithOtherParent(road, child, other.answer, other.onePartner);
    });
}

void ConnectChildWithOtherParent(Road& road, int child, OtherParent answer, bool onePartner) {
    OpenFamily& family = road.family();
    const bool male = IsMale(family.selected);
    const int sel = family.selected.PerNum;
    const int m = male ? FindMarriageIndex(road.family(), sel, road.couple.partner)
                       : FindMarriageIndex(road.family(), road.couple.partner, sel);
    // The child placed at once: the road ends and the family is shown again.
    const auto placed = [&road] {
        ResetAddModes(road);
        mainWindow().updateMainWindow();
    };
    FollowOtherParent(
        road, {answer, onePartner},
        {.newPartner =
             [&] {
                 // The child stays where he or she is until the marriage
                 // editor has made the new couple: a Cancel on the way then
                 // leaves him or her in a family.
                 road.addingChild = false;
                 AddPersonInRoad(road);
             },
         .shownPartner =
             [&] {
                 if (m < 1 || KidCount(family.marriages[m]) < 1) {
                     if (RemoveFromParents(road.family(), child))
                         ShowIfRefused(ConnectChildToPartner(road.family(), child, road.couple.marriage));
                     return placed();
                 }
                 road.otherParent = road.couple.partner;
                 AskChildPosition(road, m, storedChild(family, child));
             },
         .newPartnerAtPlace =
             [&] {
                 const QStringList rows = PartnerPositionRows(family);
                 const QString caption = QStringLiteral("Add a") +
                                         NewPartnerOrdinal(family.selected.NumPartners) +
                                         QStringLiteral("Partner for ") +
                                         PersonNameToFit(road.family(), 4000, sel, nameMeasurer());
                 ShowPositionQuestion(road, caption, rows, PartnerPositionQuestion(rows.size()));
             },
         .listed = [&] { chooseChildsOtherParent(road, storedChild(family, child)); },
         .unknownFirstPartner =
             [&] {
                 if (RemoveFromParents(road.family(), child))
                     ShowIfRefused(InsertChildIntoMarriage(road.family(), road.addedPartner.person, sel,
                                                           child, road.insertPosition));
                 placed();
             },
         .unknownPartnerAtPlace =
             [&] {
                 if (RemoveFromParents(road.family(), child)) {
                     if (onePartner)
                         ShowIfRefused(SaveChildFamily(family, male ? road.addedPartner.person : sel,
                                                       male ? sel : road.addedPartner.person, child));
                     else
                         ShowIfRefused(InsertChildIntoMarriage(road.family(), road.addedPartner.person, sel,
                                                               child, road.insertPosition));
                 }
                 placed();
             }});
}
