// The connecting roads' steps through the windows they share with the adding
// roads (the relationship chooser, the position question, the questions about
// a child's other parent): each window answers, and the step carries the
// connection out or opens the road's next window.

#include <QDialog>

#include "database/connect.h"
#include "database/filesubs.h"
#include "database/hooks.h"
#include "database/namefit.h"
#include "database/newconct.h"
#include "database/roadguard.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "relations/addingroads.h"
#include "relations/childotherparentquestion.h"
#include "relations/relations.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/roadreport.h"
#include "windowhelpers/windowhelpers.h"

namespace {

bool sexKnown() {
    const QString sex = SelectedRec.Sex.str();
    return sex == QLatin1String("M") || sex == QLatin1String("F");
}

}  // namespace

PositionFor PositionForRoad(const Road& road) {
    if (road.is(RelativeRole::Partner)) return PositionFor::Partner;
    if (road.is(RelativeRole::Sibling)) return PositionFor::Sibling;
    if (road.is(RelativeRole::Child)) return PositionFor::Child;
    return PositionFor::Parent;
}

namespace {

// The child (connected with the selected person and the other parent picked)
// takes the chosen place among the couple's children.
void connectChildAtPlace(const PersonRecord& person) {
    const int sel = SelectedRec.PerNum;
    const bool male = SelectedRec.Sex.str() == QLatin1String("M");
    const int husband = male ? sel : CurrentRoad.otherParent;
    const int wife = male ? CurrentRoad.otherParent : sel;
    if (!TellIfRefused(RoomForChild(FindMarriageIndex(husband, wife)))) return;
    const int child = person.PerNum;
    RemoveFromParents(child);
    TellIfRefused(ReorderChildren(CurrentRoad, wife, husband, child));
}

void connectSiblingAtPlace(const PersonRecord& person) {
    const int sel = SelectedRec.PerNum;
    const int chosen = person.PerNum;
    // The one of the two who has no parents joins the other's family.
    const bool intoChosens = HasParents(chosen);
    const int moving = intoChosens ? sel : chosen;
    const int staying = intoChosens ? chosen : sel;
    if (!TellIfRefused(RoomForChild(FindParentsFamily(staying)))) return;
    RemoveFromParents(moving);
    TellIfRefused(InsertSiblingAt(CurrentRoad, moving, staying));
}

void connectParentAtPlace(const PersonRecord& person) {
    const int sel = SelectedRec.PerNum;
    const int husband = CurrentRoad.is(RelativeRole::Father) ? int(person.PerNum) : CurrentRoad.otherParent;
    const int wife = CurrentRoad.is(RelativeRole::Father) ? CurrentRoad.otherParent : int(person.PerNum);
    if (!TellIfRefused(RoomForChild(FindMarriageIndex(husband, wife)))) return;
    RemoveFromParents(sel);
    TellIfRefused(ReorderChildren(CurrentRoad, wife, husband, sel));
}

// Puts the child after the last child of the couple's family.
bool SaveChildFamily(int wife, int husband, int child) {
    const int m = FindMarriageIndex(husband, wife);
    if (!TellIfRefused(RoomForChild(m))) return false;
    MarriageRecord& r = MarIdx[m];
    const int n = KidCount(r);
    r.Kids[n] = static_cast<qint16>(child);
    r.NumKids = static_cast<qint16>(n + 1);
    r.MarNum = static_cast<qint16>(m);
    return WriteMarriage(m, r);
}

PersonRecord storedChild(int child) {
    if (child < 1) return PersonRecord();
    PersonRecord r = StoredPerson(child);
    r.PerNum = static_cast<qint16>(child);
    return r;
}

}  // namespace

void ShowRelationshipChooser() {
    RunRoad([&] {
        // After a failed write the road goes no further.
        if (RoadGuard::failed()) return;
        const std::optional<RelativeRole> role = AskRelationship(CurrentRoad.adding());
        if (!role) {
            ResetAddModes(CurrentRoad);
            return;
        }
        CurrentRoad.setRole(*role);
        if (!CurrentRoad.connecting()) return;
        if ((*role == RelativeRole::Child || *role == RelativeRole::Partner) && !sexKnown()) {
            AskSexThenGoOn();
            return;
        }
        mainWindow().setBusy(false);
        ConnectFoundPerson();
    });
}

void ShowPositionQuestion(const QString& caption, const QStringList& rows, const QString& question,
                          const PersonRecord& person) {
    RunRoad([&] {
        // After a failed write the road goes no further.
        if (RoadGuard::failed()) return;
        PositionRequest request;
        request.caption = caption;
        request.rows = rows;
        request.question = question;
        request.what = PositionForRoad(CurrentRoad);
        request.connecting = CurrentRoad.connecting();
        CurrentRoad.insertPosition = 0;
        ConnectAtPlace(person, AskPosition(request));
    });
}

void ConnectAtPlace(const PersonRecord& person, const PositionAnswer& answer) {
    if (!answer.place) {
        // The close box only closes the window.
        if (!answer.cancelled) return;
        if (CurrentRoad.connecting() &&
            (CurrentRoad.is(RelativeRole::Father) || CurrentRoad.is(RelativeRole::Mother)))
            CancelFlag = true;
        ResetAddModes(CurrentRoad);
        return;
    }
    CurrentRoad.insertPosition = *answer.place;
    if (!CurrentRoad.connecting() || CurrentRoad.childOfNewCouple) {
        // A child being connected whose other parent is not recorded yet:
        // that parent is entered as a new partner at the chosen place, and
        // the marriage editor that follows moves the child into the new
        // couple's family, as when the selected person had no partner at all.
        if (CurrentRoad.connecting()) CurrentRoad.addingChild = false;
        AddPersonInRoad();
        return;
    }
    if (CurrentRoad.is(RelativeRole::Child)) {
        connectChildAtPlace(person);
    } else if (CurrentRoad.is(RelativeRole::Sibling)) {
        connectSiblingAtPlace(person);
    } else if (CurrentRoad.is(RelativeRole::Father) || CurrentRoad.is(RelativeRole::Mother)) {
        connectParentAtPlace(person);
    } else {
        ShowMarriageEditor(person);
        return;
    }
    ResetAddModes(CurrentRoad);
    mainWindow().updateMainWindow();
}

void AskChildPosition(int marriage, QDialog* caller, const PersonRecord& person) {
    const PositionRequest request = ChildPositionRequest(marriage, CurrentRoad.connecting());
    if (caller) caller->done(QDialog::Accepted);
    ShowPositionQuestion(request.caption, request.rows, request.question, person);
}

void ShowChildOtherParentQuestion(int child) {
    RunRoad([&] {
        // After a failed write the road goes no further.
        if (RoadGuard::failed()) return;
        Road& road = CurrentRoad;
        road.addingChild = true;
        road.childOfNewCouple = road.childOfShownCouple = road.insertingPartner = false;
        road.otherParentPicked = false;
        if (road.role == RelativeRole::Partner || road.asParent()) road.backToChild();
        ChildOtherParentQuestion dialog(child);
        dialog.setUnknownWriter(unknownOtherParentWriter(road));
        dialog.load(road.connecting());
        dialog.showModal();
        ConnectChildWithOtherParent(child, dialog.answer(), dialog.onePartner());
    });
}

void ConnectChildWithOtherParent(int child, OtherParent answer, bool onePartner) {
    Road& road = CurrentRoad;
    const bool male = SelectedRec.Sex.str() == QLatin1String("M");
    const int sel = SelectedRec.PerNum;
    const int m = male ? FindMarriageIndex(sel, CouplePartner) : FindMarriageIndex(CouplePartner, sel);
    switch (answer) {
        case OtherParent::None:
            ResetAddModes(road);
            return;
        case OtherParent::NewPartner:
            // The child stays where he or she is until the marriage editor
            // has made the new couple: a Cancel on the way then leaves him
            // or her in a family.
            road.childOfNewCouple = true;
            road.partnerBeforeChild();
            road.addingChild = false;
            AddPersonInRoad();
            return;
        case OtherParent::ShownPartner:
            if (m < 1 || KidCount(MarIdx[m]) < 1) {
                RemoveFromParents(child);
                TellIfRefused(ConnectChildToPartner(child));
                ResetAddModes(road);
                mainWindow().updateMainWindow();
                return;
            }
            road.otherParent = CouplePartner;
            AskChildPosition(m, nullptr, storedChild(child));
            return;
        case OtherParent::NewPartnerAtPlace: {
            road.addingChild = road.childOfNewCouple = road.insertingPartner = true;
            road.partnerBeforeChild();
            const QStringList rows = PartnerPositionRows();
            const QString caption = QStringLiteral("Add a") + NewPartnerOrdinal(SelectedRec.NumPartners) +
                                    QStringLiteral("Partner for ") + PersonNameToFit(4000, sel, picdummy());
            ShowPositionQuestion(caption, rows, PartnerPositionQuestion(rows.size()));
            return;
        }
        case OtherParent::Listed:
            road.pickedChild = 0;
            ChooseOtherParent(storedChild(child));
            return;
        case OtherParent::UnknownFirstPartner:
            road.setRole(RelativeRole::Child);
            road.insertPosition = 0;
            RemoveFromParents(child);
            TellIfRefused(InsertChildIntoMarriage(road, road.addedPartner, sel, child));
            ResetAddModes(road);
            mainWindow().updateMainWindow();
            return;
        case OtherParent::UnknownPartnerAtPlace:
            if (onePartner) CouplePartner = road.addedPartner;
            road.addingChild = true;
            road.setRole(RelativeRole::Child);
            RemoveFromParents(child);
            if (onePartner)
                SaveChildFamily(male ? road.addedPartner : sel, male ? sel : road.addedPartner, child);
            else
                TellIfRefused(InsertChildIntoMarriage(road, road.addedPartner, sel, child));
            ResetAddModes(road);
            mainWindow().updateMainWindow();
            return;
    }
}
