#include "relations/addingroads.h"

#include <algorithm>
#include <optional>

#include <QDialog>

#include "database/connect.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/names.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/roadrecords.h"
#include "editing/editing.h"
#include "editing/relativechooser.h"
#include "editing/road.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/listcontrol.h"
#include "relations/childotherparentquestion.h"
#include "relations/connectingroads.h"
#include "relations/relations.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/roadreport.h"

// The roads, window by window. The windows answer (the role, the sex, a PositionAnswer, a
// ChildsOtherParent, a SecondParentAnswer, a NewPersonAnswer, a MarriageAnswer) and open nothing,
// but for one: the relative chooser of a child's other parent stays open beneath the rest of the
// road, whose callback runs the child's place and the editor from it; ShowOtherParentChooser hands
// back what they wrote.
//
// The Add command (cmdAddPerson, the key A, Person → "Add a new person..." mnuAddPerson) calls
// StartAddingPerson (mainwindow/commandbar.cpp), which calls addNewPerson. That makes a local Road
// of kind Adding holding the couple the main window shows, refuses at 14,999 persons, and in a
// family with no live person goes straight to the person editor through enterFirstPerson, which
// guards the new person's writes (the start menu's Add, OfferStartMenu in
// mainwindow/filecommands.cpp, does the same through addFirstPerson). Otherwise addRelative runs
// under RunRoad's one guard: AskRelationship(family, AddingOrConnecting::Adding,
// road.couple.partner) answers the role, or nothing for Cancel, which ends the road with
// ResetAddModes and nothing written.
//
// Every new person goes through enterNewPerson(road, join), which asks, then writes. AskNewPerson
// (editing/editperson.cpp) refuses with the person-limit box (RoomForPersons) at 14,999 persons,
// which a road entering its second new person can reach after the Add command's own check;
// otherwise its blank PersonEditor, captioned for the road's role, checks the input at OK (a father
// or mother needs a family name, the dates' order) and answers the person and notes typed, or
// nothing when nothing was typed, and what a take-back at its Cancel wrote. The editor writes
// nothing of a new person. StoreNewPerson (editing/savepersonedit.cpp) then takes the road's one
// undo copy, raises config.PersonCount, calls SaveNewPerson (torvak.not, torvak.Per, torvak.cfg)
// and the road's join, which makes the record calls of its role and answers what comes next
// (NewPersonOutcome: nothing, the unrelated notice, the second-parent question or the marriage
// editor). The first person of an empty family gets marriage record 1, and the only live person a
// family of his or her own (NewFamilyForChild); neither is joined (joinNobody).
//
// The roads of the roles, each after the chooser (windows in order; record calls and files):
// - addFather / addMother → addParents (offered only without recorded parents): person editor;
//   joinParent: AddFatherToFamily / AddMotherToFamily (torvak.mar, the parent's own record by
//   SaveNewMarriage, torvak.cfg). With the other parent recorded, the marriage editor follows.
//   Otherwise the road's role becomes the other parent, firstParentAdded is set, and
//   AskSecondParent (relations/secondparentquestion.cpp) asks whether he or she is known: Yes →
//   person editor for the other parent → marriage editor; No → the "Unknown" parent written
//   while the notice shows (AddUnknownParent, then the other Add...ToFamily, which also raises both
//   partner counts in torvak.Per) → marriage editor. Its OK: writeParentsMarriage (SaveMarriage:
//   torvak.mar, torvak.mce).
// - addPartner: without partners, the sex question when the selected person's sex is not known;
//   with partners, the position question (insertingPartner); then person editor (joinPartner sets
//   road.couple.partner and road.newPartner) → marriage editor, whose OK is
//   writeAddedPartnersMarriage: InsertPartnerAt (the later partnerships move up one record) or
//   CreatePartnership (completing a record the selected person heads alone, else a new one), each
//   also giving the partner a family record of his or her own (torvak.Per, torvak.mar, torvak.mce,
//   torvak.cfg).
// - addChild → addChildWithOtherParent: (sex question) → ChildOtherParentQuestion, whose answer
//   FollowOtherParent turns into the road's marks and one step: NewPartner → person editor for
//   the partner → marriage editor → the child; ShownPartner → position question when the
//   couple has children → the child; NewPartnerAtPlace → position question for the partner's
//   place → person editor → marriage editor → the child; Listed → ShowOtherParentChooser
//   → addChildOfPickedParent (the couple's room, then the position question when the couple has
//   children) → the child; an "Unknown" partner the question wrote → the child; None →
//   ResetAddModes. The child: person editor; joinChild: InsertChildIntoMarriage with
//   road.childsOtherParent() (torvak.mar, torvak.cfg); undo reads "Undo addition of child".
// - addSibling: position question (when the parents' family has children) → person editor;
//   joinSibling: InsertSiblingAt (torvak.mar); undo reads "Undo addition of sibling".
// - addUnrelated: person editor → NewFamilyForChild (torvak.mar, torvak.mce, torvak.cfg) →
//   ShowUnrelatedNotice (relations/unrelatednotice.cpp), which closes by itself and selects the new
//   person.
//
// The take-backs write what a Cancel takes back. firstParentTakeBack (the person editor for the
// second new parent) takes the first out of the family (TakeParentOutOfFamily: torvak.mar) and, on
// Yes, removes him or her (RemoveRoadPerson) with his or her own record (DropEmptyRoadRecords); on
// No he or she stays as an unrelated person. addedPartnerTakeBack (the child's editor, after an
// "Unknown" partner was written) disconnects that partner (DisconnectAddedPartner: torvak.mar,
// torvak.mce, torvak.Per; a partner put at a place gives it back, the later partnerships moving
// down again), may delete him or her (RemoveFromParents, MarkPersonDeleted), then drops the records
// the road made that now hold nobody (DropEmptyRoadRecords). marriageTakeBacks, also for a
// connecting road's new partner: a new partner is deleted (WritePersonRecord with Deleted) or kept
// as an unrelated person (NewFamilyForChild), and the road's adding modes end; new parents are
// taken out of the family and optionally deleted (SaveMarriage, RemoveFromParents,
// WritePersonRecord, DropEmptyRoadRecords), or kept with the editor open.

namespace {

QString selectedName(const OpenFamily& family) {
    return PersonNameToFit(family, 4000, family.selected.PerNum, nameMeasurer());
}

// A person this road added and the user kept after giving the road up is
// related to nobody now.
void tellKeptUnrelated(const QString& name, const QString& title) {
    MsgBox(name + NL + QStringLiteral("has been added to the records as an 'Unrelated' person."),
           mb::OKOnly | mb::Information, title);
}

// The question where the new partner goes among the selected person's partners.
PositionRequest partnerPlaceRequest(const OpenFamily& family) {
    PositionRequest request;
    request.rows = PartnerPositionRows(family, request.unreadable);
    request.caption = QStringLiteral("Add a") + NewPartnerOrdinal(family.selected.NumPartners) +
                      QStringLiteral("Partner for ") + selectedName(family);
    request.question = PartnerPositionQuestion(request.rows.size());
    request.what = PositionFor::Partner;
    return request;
}

// The place answered, kept for the record call that inserts. Without one,
// what ends the road: nothing written when the window closed without one,
// or the failed read of a person its list names, for which it was not asked.
std::optional<RecordChange> askPlace(Road& road, const PositionRequest& request) {
    road.insertPosition = 0;
    const PositionAnswer answer = AskPosition(request);
    if (answer.unreadable) {
        ResetAddModes(road);
        setBusyPointer(false);
        return RecordChange(FileResult(*answer.unreadable));
    }
    if (!answer.place) {
        // The close box only closes the window.
        if (answer.cancelled) ResetAddModes(road);
        return RecordChange();
    }
    road.insertPosition = *answer.place;
    return std::nullopt;
}

// The person editor for the new person in the road's role; once it has
// answered, the person written and joined by join. The answer says which
// window comes next, and carries what the writes, or the take-backs of the
// editor's Cancel, came to.
NewPersonOutcome enterNewPerson(Road& road, const NewPersonJoin& join) {
    const NewPersonAnswer answer = AskNewPerson(road, firstParentTakeBack(road), addedPartnerTakeBack(road));
    if (!answer.typed) return NewPersonOutcome::endedAfter(answer.takenBack);
    return StoreNewPerson(road, *answer.typed, join);
}

// The first person of a family, or the one live person, joins nobody.
JoinAnswer joinNobody(const PersonRecord&) {
    return {};
}

// A new person whose join (joined, its change of the records) ends the road:
// undo names him or her, and the family is shown again. A join that failed
// ends the road without them.
JoinAnswer roadDone(Road& road, const RecordChange& joined, const QString& undoText, int added) {
    if (ShowIfRefused(joined).failed()) return JoinAnswer::endedAfter(joined);
    mainWindow().setUnDo(undoText + PersonNameToFit(road.family(), 3000, added, nameMeasurer()));
    EndOfAddingRoad(road);
    mainWindow().updateMainWindow();
    return NewPersonOutcome{};
}

NewPersonJoin joinUnrelated() {
    return [](const PersonRecord& added) {
        return JoinAnswer(NewPersonOutcome(AfterNewPerson::UnrelatedNotice, added));
    };
}

// A new partner: the couple stands once the marriage editor is done.
NewPersonJoin joinPartner(Road& road) {
    return [&road](const PersonRecord& added) {
        road.newPartner = added.PerNum;
        road.couple.partner = added.PerNum;
        return JoinAnswer(NewPersonOutcome(AfterNewPerson::MarriageEditor, added));
    };
}

// A new father or mother: the first of two new parents is asked about the
// other one, the second goes on to the marriage editor of the two.
NewPersonJoin joinParent(Road& road) {
    return [&road](const PersonRecord& added) -> JoinAnswer {
        const int me = road.family().selected.PerNum;
        const bool father = road.is(RelativeRole::Father);
        const bool firstOfTwo = father ? GetMother(road.family(), me) < 1 : GetFather(road.family(), me) < 1;
        const RecordChange joined = father ? AddFatherToFamily(road.family(), added.PerNum, OwnRecord::Make)
                                           : AddMotherToFamily(road.family(), added.PerNum, OwnRecord::Make);
        if (ShowIfRefused(joined).failed()) return JoinAnswer::endedAfter(joined);
        if (!firstOfTwo) return NewPersonOutcome(AfterNewPerson::MarriageEditor, added);
        road.setRole(father ? RelativeRole::Mother : RelativeRole::Father);
        road.firstParentAdded = added.PerNum;
        return NewPersonOutcome(AfterNewPerson::SecondParentQuestion, added);
    };
}

// A new child: into the family of the selected person and the other parent
// the road found.
NewPersonJoin joinChild(Road& road) {
    return [&road](const PersonRecord& added) -> JoinAnswer {
        if (!road.addingChild) return {};
        return roadDone(road,
                        InsertChildIntoMarriage(road.family(), road.family().selected.PerNum,
                                                road.childsOtherParent(), added.PerNum, road.insertPosition),
                        QStringLiteral("Undo addition of child "), added.PerNum);
    };
}

// A new sibling: at the place answered among the selected person's.
NewPersonJoin joinSibling(Road& road) {
    return [&road](const PersonRecord& added) {
        return roadDone(
            road,
            InsertSiblingAt(road.family(), added.PerNum, road.family().selected.PerNum, road.insertPosition),
            QStringLiteral("Undo addition of sibling "), added.PerNum);
    };
}

}  // namespace

CoupleWriter writeAddedPartnersMarriage(Road& road) {
    return [&road](const CoupleAnswer& couple) -> CoupleWritten {
        MarkTypedCoupleUnsaved(road.family(), couple);
        PersonRecord partner = couple.person;
        // The new partner is nobody's child yet: he or she gets a family record too.
        const RecordChange written =
            road.insertingPartner
                ? InsertPartnerAt(road.family(), partner, couple.terms, road.insertPosition, OwnRecord::Make)
                : CreatePartnership(road.family(), partner, couple.terms, OwnRecord::Make);
        if (road.insertingPartner && (written.ok() || written.failed())) road.insertPosition = 0;
        if (!DoneElseTellRefusal(written)) return NotWritten(written);
        // The main window shows the partner after the one it showed.
        if (road.insertingPartner && road.adding()) mainWindow().showNextPartnerRow();
        // The child the new partner is the other parent of is entered next.
        if (!road.addingChild) return CoupleWritten::Done;
        road.setRole(RelativeRole::Child);
        return CoupleWritten::ChildFollows;
    };
}

CoupleWriter writeParentsMarriage(Road& road) {
    return [&road](const CoupleAnswer& couple) -> CoupleWritten {
        MarkTypedCoupleUnsaved(road.family(), couple);
        OpenFamily& family = road.family();
        const int m = couple.marriage.MarNum;
        if (family.isMarriageNumber(m)) {
            MarriageRecord& parents = family.marriages[m];
            parents.Divorced = couple.terms.divorced;
            parents.NotMarried = couple.terms.notMarried;
            parents.MarNum = static_cast<qint16>(m);
            const MarriageRecord written = parents;
            const RecordChange saved = SaveMarriage(road.family(), m, written, couple.terms.detail);
            if (!DoneElseTellRefusal(saved)) return NotWritten(saved);
        }
        road.clearRole();
        road.stopAdding();
        road.firstParentAdded = 0;
        return CoupleWritten::Done;
    };
}

namespace {

// A new partner, or the second of two new parents: the person editor, then
// the marriage editor for the new couple, whose answer write records.
// Answers whether the road's child is entered next.
MarriageAnswer enterNewPartner(Road& road, const NewPersonJoin& join, const CoupleWriter& write) {
    const NewPersonOutcome partner = enterNewPerson(road, join);
    if (partner.next != AfterNewPerson::MarriageEditor) return {AfterMarriage::Nothing, partner.written};
    return ShowMarriageEditor(road, partner.person, write, marriageTakeBacks(road));
}

// Father or mother: the person editor, then, when the other parent is not
// recorded yet, the question about him or her and the marriage editor for
// the two.
RecordChange addParents(Road& road) {
    const NewPersonOutcome first = enterNewPerson(road, joinParent(road));
    if (first.next == AfterNewPerson::MarriageEditor)
        return ShowMarriageEditor(road, first.person, writeParentsMarriage(road), marriageTakeBacks(road))
            .written;
    if (first.next != AfterNewPerson::SecondParentQuestion) return first.written;
    // The save made the missing parent the road's role.
    const RelativeRole missing = road.role;
    const SecondParentAnswer second =
        AskSecondParent(road.family(), missing, unknownParentWriter(road, missing));
    // An "Unknown" parent that could not be written ends the road.
    if (second.written.failed()) return second.written;
    switch (second.answer) {
        case SecondParent::Known:
            return enterNewPartner(road, joinParent(road), writeParentsMarriage(road)).written;
        case SecondParent::Unknown:
            return ShowMarriageEditor(road, PersonRecord(), writeParentsMarriage(road),
                                      marriageTakeBacks(road))
                .written;
        case SecondParent::None:
            break;
    }
    return second.written;
}

// The partner on the relative chooser's chosen line: each line ends with
// the partner's number in five characters.
int chosenOtherParent(const RelativeChooser& chooser) {
    if (chooser.chosenLine() < 0) return 0;
    return ValInt(chooser.relativeList()->lineText(chooser.chosenLine()).right(5));
}

// The child of the selected person and the partner picked in the relative
// chooser, which stays open beneath: what the child's writes came to.
// Nothing when the couple has no room for another child: the road ends
// before anybody is written.
std::optional<RecordChange> addChildOfPickedParent(Road& road) {
    const OpenFamily& family = road.family();
    const int m = MarriageOfSelected(family, road.otherParent);
    if (family.isMarriageNumber(m) && !DoneElseTellRefusal(RoomForChild(road.family(), m))) {
        ResetAddModes(road);
        mainWindow().updateMainWindow();
        return std::nullopt;
    }
    road.childOf = ChildOf::PickedPartner;
    road.setRole(RelativeRole::Child);
    std::optional<RecordChange> ended;
    if (family.isMarriageNumber(m) && KidCount(family.marriages[m]) >= 1)
        ended = askPlace(road, ChildPositionRequest(family, m, AddingOrConnecting::Adding));
    const RecordChange added = ended ? *ended : enterNewPerson(road, joinChild(road)).written;
    road.childOf = ChildOf::NobodyYet;
    return added;
}

// The first person of a family, or the one live person, joins nobody: the
// editor answers, and the writes are the road, under its one guard.
void enterFirstPerson(Road& road) {
    const NewPersonAnswer answer = AskNewPerson(road, NoTakeBack, NoTakeBack);
    if (!answer.typed) return;
    // The guard has shown a failure; nothing else follows either way.
    static_cast<void>(RunRoad(
        road.family(), [&] { return StoreNewPerson(road, *answer.typed, joinNobody).written; },
        [] { setBusyPointer(false); }));
}

// The relationship chooser, then the road of the relationship chosen.
RecordChange addRelative(Road& road) {
    OpenFamily& family = road.family();
    if (const PersonRead selected = PersonToShowOrFailure(family, family.selected.PerNum); !selected)
        return stopBeforeTheChooser(road, selected.failure());
    const std::optional<RelativeRole> role =
        AskRelationship(family, AddingOrConnecting::Adding, road.couple.partner);
    if (!role) {
        ResetAddModes(road);
        return {};
    }
    road.setRole(*role);
    switch (*role) {
        case RelativeRole::Father:
            return addFather(road);
        case RelativeRole::Mother:
            return addMother(road);
        case RelativeRole::Sibling:
            return addSibling(road);
        case RelativeRole::Partner:
            return addPartner(road);
        case RelativeRole::Child:
            return addChild(road);
        case RelativeRole::Unrelated:
            return addUnrelated(road);
        case RelativeRole::None:
            break;
    }
    return {};
}

}  // namespace

void addNewPerson(OpenFamily& family, const ShownCouple& shown) {
    // Whatever this road learns or adds ends with it, never read by the next.
    Road road(family);
    road.kind = RoadKind::Adding;
    road.couple = shown;
    if (family.config.PersonCount >= limits::MaxPersons) {
        MsgBox(Msg[msg::MaximumPeopleReached], mb::OKOnly | mb::Critical, QStringLiteral("Problem"));
        return;
    }
    if (family.config.PersonCount - family.deletedCount < 1) {
        family.config.CurrentPerson = family.config.PersonCount + 1;
        enterFirstPerson(road);
        return;
    }
    // The guard has shown a failure; nothing else follows either way.
    static_cast<void>(RunRoad(family, [&road] { return addRelative(road); }));
}

void addFirstPerson(OpenFamily& family) {
    family.config.CurrentPerson = static_cast<qint16>(family.config.PersonCount + 1);
    Road road(family);
    road.kind = RoadKind::Adding;
    enterFirstPerson(road);
}

RecordChange addFather(Road& road) {
    road.setRole(RelativeRole::Father);
    return addParents(road);
}

RecordChange addMother(Road& road) {
    road.setRole(RelativeRole::Mother);
    return addParents(road);
}

RecordChange addSibling(Road& road) {
    road.setRole(RelativeRole::Sibling);
    const OpenFamily& family = road.family();
    const int parents = FindParentsFamily(road.family(), family.selected.PerNum);
    const int kids = parents ? KidCount(family.marriages[parents]) : 0;
    if (kids >= 1) {
        PositionRequest request;
        for (int k = 0; k < kids; ++k)
            request.rows.append(
                PositionRow(family, k + 1, family.marriages[parents].Kids[k], request.unreadable));
        request.rows.append(QStringLiteral(" "));
        request.caption = QStringLiteral("Add a ") + QStringLiteral("Sibling to ") + selectedName(family);
        request.what = PositionFor::Sibling;
        if (const std::optional<RecordChange> ended = askPlace(road, request)) return *ended;
    }
    return enterNewPerson(road, joinSibling(road)).written;
}

RecordChange addPartner(Road& road) {
    road.setRole(RelativeRole::Partner);
    if (road.family().selected.NumPartners < 1) {
        // The new partner's sex follows from the selected person's.
        if (!SexKnown(road.family().selected)) {
            if (const RecordChange sex = AskAndWriteSelectedPersonsSex(road.family()); !sex) {
                ResetAddModes(road);
                return sex;
            }
            setBusyPointer(true);
        }
        return enterNewPartner(road, joinPartner(road), writeAddedPartnersMarriage(road)).written;
    }
    road.insertingPartner = true;
    if (const std::optional<RecordChange> ended = askPlace(road, partnerPlaceRequest(road.family())))
        return *ended;
    return enterNewPartner(road, joinPartner(road), writeAddedPartnersMarriage(road)).written;
}

RecordChange addChild(Road& road) {
    road.setRole(RelativeRole::Child);
    OpenFamily& family = road.family();
    // The child's family has the selected person on his or her own side.
    if (!SexKnown(family.selected)) {
        if (const RecordChange sex = AskAndWriteSelectedPersonsSex(road.family()); !sex) {
            ResetAddModes(road);
            return sex;
        }
    } else {
        family.config.CurrentPerson = family.selected.PerNum;
    }
    road.addingChild = true;
    const ChildsOtherParent other = askChildsOtherParent(road, ChildAdded);
    const RecordChange placed = addChildWithOtherParent(road, other.answer, other.partnersHad);
    // An "Unknown" other parent that could not be written ended the questions.
    return other.written.failed() ? other.written : placed;
}

ChildsOtherParent askChildsOtherParent(Road& road, int child) {
    // The questions name the selected person and the partner shown with him
    // or her: one who cannot be read is never named as a blank; the road
    // stops with nothing written and its guard says why.
    for (const int named : {int(road.family().selected.PerNum), road.couple.partner}) {
        if (named < 1) continue;
        if (const PersonRead read = PersonToShowOrFailure(road.family(), named); !read)
            return {OtherParent::None, ChildOtherParentQuestion::PartnersHad::Several,
                    FileResult(read.failure())};
    }
    ChildOtherParentQuestion question(road.family(), child);
    question.setShownPartner(road.couple.partner);
    question.setUnknownWriter(unknownOtherParentWriter(road));
    question.load(road.addingOrConnecting());
    question.showModal();
    return {question.answer(), question.partnersHad(), question.written()};
}

RecordChange FollowOtherParent(Road& road, const ChildsOtherParent& other, const OtherParentSteps& steps) {
    switch (other.answer) {
        case OtherParent::None:
            ResetAddModes(road);
            return {};
        case OtherParent::NewPartner:
            road.childOf = ChildOf::NewCouple;
            road.partnerBeforeChild();
            return steps.newPartner();
        case OtherParent::ShownPartner:
            return steps.shownPartner();
        case OtherParent::NewPartnerAtPlace:
            road.addingChild = road.insertingPartner = true;
            road.childOf = ChildOf::NewCouple;
            road.partnerBeforeChild();
            return steps.newPartnerAtPlace();
        case OtherParent::Listed:
            road.pickedChild = 0;
            return steps.listed();
        case OtherParent::UnknownFirstPartner:
            road.childOf = ChildOf::UnknownPartner;
            road.setRole(RelativeRole::Child);
            road.insertPosition = 0;
            return steps.unknownFirstPartner();
        case OtherParent::UnknownPartnerAtPlace:
            if (other.partnersHad == ChildOtherParentQuestion::PartnersHad::One)
                road.couple.partner = road.addedPartner.person;
            road.addingChild = true;
            road.childOf = ChildOf::UnknownPartner;
            road.setRole(RelativeRole::Child);
            return steps.unknownPartnerAtPlace();
    }
    return {};
}

RecordChange addChildWithOtherParent(Road& road, OtherParent answer,
                                     ChildOtherParentQuestion::PartnersHad partnersHad) {
    const OpenFamily& family = road.family();
    const auto enterChild = [&road] { return enterNewPerson(road, joinChild(road)).written; };
    // The other parent is entered first, as a new partner, then the child.
    const auto partnerThenChild = [&road, &enterChild] {
        const MarriageAnswer partner =
            enterNewPartner(road, joinPartner(road), writeAddedPartnersMarriage(road));
        if (partner.next == AfterMarriage::NewChild) return enterChild();
        return partner.written;
    };
    return FollowOtherParent(
        road, {answer, partnersHad, {}},
        {.newPartner = partnerThenChild,
         .shownPartner =
             [&] {
                 road.childOf = ChildOf::ShownCouple;
                 const int m = MarriageOfSelected(family, road.couple.partner);
                 if (family.isMarriageNumber(m) && KidCount(family.marriages[m]) > 0)
                     if (const std::optional<RecordChange> ended =
                             askPlace(road, ChildPositionRequest(family, m, AddingOrConnecting::Adding)))
                         return *ended;
                 return enterChild();
             },
         .newPartnerAtPlace =
             [&] {
                 if (const std::optional<RecordChange> ended = askPlace(road, partnerPlaceRequest(family)))
                     return *ended;
                 return partnerThenChild();
             },
         .listed =
             [&] {
                 // The relative chooser stays open beneath the rest of the road.
                 return ShowOtherParentChooser(road.family(), PersonRecord(), [&](QDialog& chooser) {
                     road.otherParent = chosenOtherParent(static_cast<RelativeChooser&>(chooser));
                     const std::optional<RecordChange> added = addChildOfPickedParent(road);
                     chooser.done(added ? QDialog::Accepted : QDialog::Rejected);
                     return added.value_or(RecordChange());
                 });
             },
         .unknownFirstPartner =
             [&] {
                 mainWindow().setBusy(true);
                 return enterChild();
             },
         .unknownPartnerAtPlace = enterChild});
}

RecordChange addUnrelated(Road& road) {
    road.setRole(RelativeRole::Unrelated);
    const NewPersonOutcome added = enterNewPerson(road, joinUnrelated());
    if (added.next != AfterNewPerson::UnrelatedNotice) return added.written;
    // Every live person needs a family record: the new one is its only child.
    const RecordChange own = ShowIfRefused(NewFamilyForChild(road.family(), added.person.PerNum));
    ShowUnrelatedNotice(road.family(), added.person, own);
    return own;
}

RecordChange stopBeforeTheChooser(Road& road, const FileFailure& unreadable) {
    ResetAddModes(road);
    mainWindow().setBusy(false);
    setBusyPointer(false);
    return FileResult(unreadable);
}

RecordChange AskAndWriteSelectedPersonsSex(OpenFamily& family) {
    // The question names the selected person: one who cannot be read is not
    // asked about as a blank; the road stops and its guard says why.
    if (const PersonRead named = PersonToShowOrFailure(family, family.selected.PerNum); !named) {
        setBusyPointer(false);
        return FileResult(named.failure());
    }
    const std::optional<QString> sex = AskSelectedPersonsSex(family);
    if (!sex) return RecordChange::notDone();
    // Only the sex changes: the family name is written back as stored, never
    // in the display capitals the name label was read with.
    const PersonRead read = PersonToWriteBack(family, family.selected.PerNum);
    if (!read) {
        setBusyPointer(false);
        return FileResult(read.failure());
    }
    PersonRecord stored = read.record();
    stored.PerNum = family.selected.PerNum;
    stored.Sex = *sex;
    const RecordChange written = WritePersonRecord(family, stored);
    // The road this question belongs to ends with a write that failed.
    if (written) {
        family.selected.Sex = *sex;
        MarkFamilyUnsaved(family);
    }
    setBusyPointer(false);
    return written;
}

FirstParentTakeBack firstParentTakeBack(Road& road) {
    return [&road](int first) -> TakenBack {
        const int answer = MsgBox(QStringLiteral("You have Added ") + NL +
                                      Trim(PersonNameToFit(road.family(), 4000, first, nameMeasurer())) + NL +
                                      QStringLiteral("to the records. ") + NL + QStringLiteral("  ") + NL +
                                      QStringLiteral("Do you wish to delete this person from the records?"),
                                  mb::YesNoCancel | mb::Question | mb::DefaultButton3,
                                  QStringLiteral("Add Parents Cancelled"));
        if (answer == mb::Cancel) return TakenBack::editorKeptOpen();
        const QString name = Trim(PersonNameToFit(road.family(), 4000, first, nameMeasurer()));
        if (FileResult out = TakeParentOutOfFamily(road.family(), first, ParentsFamily::SelectedIsChildIn);
            !out)
            return TakenBack::closingAfter(out);
        if (answer == mb::Yes) {
            RecordChange removed = RemoveRoadPerson(road.family(), first);
            if (!removed.failed()) removed.also(DropEmptyRoadRecords(road.family(), road.marriagesBefore));
            return TakenBack::closingAfter(removed);
        }
        // Out of the family again, the parent stays only as a person of his or
        // her own family; the user must know where he or she went.
        tellKeptUnrelated(name, QStringLiteral("Add Parents Cancelled"));
        return {};
    };
}

namespace {

// A Yes/No question of a take-back: true for Yes.
bool answeredYes(const QString& title, const QString& text) {
    return MsgBox(text, mb::YesNo | mb::Question, title) == mb::Yes;
}

// The new partner saved for the couple is nobody's partner yet: asked twice,
// he or she is deleted, else becomes an unrelated person with a family of
// his or her own.
RecordChange takeBackNewPartner(OpenFamily& family, const PersonRecord& partner) {
    const QString name = Trim(partner.GivenNames) + QLatin1Char(' ') + Trim(partner.FamName);
    const QString title = QStringLiteral("Add Partner Cancelled");
    if (answeredYes(title, QStringLiteral("Do you wish to Delete  ") + NL + name + NL +
                               QStringLiteral("from the records.")) &&
        answeredYes(title, QStringLiteral("Are you sure you want to Delete ") + NL + name + NL +
                               QStringLiteral(" from the records?"))) {
        PersonRecord gone = partner;
        gone.Deleted = -1;
        const RecordChange deleted = WritePersonRecord(family, gone);
        if (deleted) ++family.deletedCount;
        return deleted;
    }
    // Kept, the partner is a person of his or her own family.
    const RecordChange kept = ShowIfRefused(NewFamilyForChild(family, partner.PerNum));
    if (kept.failed()) return kept;
    tellKeptUnrelated(name, title);
    return kept;
}

// A take-back of the two parents that could not go on.
ParentsTakenBack stopped(const RecordChange& change) {
    return {change.failed() ? ParentsTakeBack::Failed : ParentsTakeBack::Stopped, change};
}

// The two parents the road added: the couple's record loses them (and its
// date and place), and each either loses the partnership or, as the user
// answers, is deleted with the other.
ParentsTakenBack takeBackNewParents(Road& road) {
    OpenFamily& family = road.family();
    const int sel = family.selected.PerNum;
    const int father = GetFather(road.family(), sel);
    const int mother = GetMother(road.family(), sel);
    // Both parents' records are read before anything is written, and before
    // a question names them: one that cannot be read stops the take-back
    // with nothing written or asked.
    std::vector<PersonRecord> parentRecords;
    for (const int parent : {father, mother}) {
        if (parent < 1) continue;
        const PersonRead read = PersonToWriteBack(road.family(), parent);
        if (!read) return {ParentsTakeBack::Failed, FileResult(read.failure())};
        parentRecords.push_back(read.record());
        parentRecords.back().PerNum = static_cast<qint16>(parent);
    }
    const QString fatherName = PersonShortName(road.family(), 25, father);
    const QString motherName = PersonShortName(road.family(), 25, mother);
    const QString selName = PersonShortName(road.family(), 25, sel);
    const QString title = QStringLiteral("Add Parents");
    if (!answeredYes(title, QStringLiteral("Do you wish to delete the marriage of ") + NL + fatherName + NL +
                                QStringLiteral("and ") + motherName + NL +
                                QStringLiteral("and disconnect them as parents from ") + selName +
                                QLatin1Char('?')))
        return {ParentsTakeBack::Kept, {}};

    const int parents = FindParentsFamily(road.family(), sel);
    if (family.isMarriageNumber(parents)) {
        family.marriages[parents].Husband = 0;
        family.marriages[parents].Wife = 0;
        const RecordChange saved =
            SaveMarriage(road.family(), parents, family.marriages[parents], MarriageDetailRecord());
        if (!DoneElseTellRefusal(saved)) return stopped(saved);
    }
    const bool remove = answeredYes(
        title, QStringLiteral("You have deleted the marriage of  ") + NL + fatherName + NL +
                   QStringLiteral("and ") + motherName + NL +
                   QStringLiteral("and disconnected as parents from ") + selName + QLatin1Char('.') + NL +
                   QStringLiteral("Do you wish to delete them from the records?"));
    if (remove) {
        for (const int parent : {father, mother})
            if (FileResult out = RemoveFromParents(road.family(), parent); !out)
                return {ParentsTakeBack::Failed, out};
        MarkFamilyUnsaved(road.family());
    }
    // Only the parents the road wrote count as deleted: one who was not
    // written, or who was deleted already, is not counted again.
    int deleted = 0;
    for (PersonRecord& p : parentRecords) {
        if (remove) {
            if (p.Deleted == 0) ++deleted;
            p.Deleted = -1;
        } else {
            p.NumPartners = static_cast<qint16>(p.NumPartners - 1);
        }
        if (const RecordChange written = WritePersonRecord(road.family(), p); written.failed())
            return stopped(written);
    }
    if (remove) {
        family.deletedCount += deleted;
        // The parents' own family records went with them.
        if (RecordChange dropped = DropEmptyRoadRecords(road.family(), road.marriagesBefore);
            dropped.failed())
            return {ParentsTakeBack::Failed, dropped};
    }
    road.firstParentAdded = 0;
    return {ParentsTakeBack::TakenBack, {}};
}

}  // namespace

MarriageTakeBacks marriageTakeBacks(Road& road) {
    // A partner the road saved for this marriage is nobody's partner and no
    // family's child yet, also when he or she is the other parent of a
    // child being connected.
    if ((road.adding() || (road.connecting() && road.childOf == ChildOf::NewCouple)) &&
        road.is(RelativeRole::Partner))
        return {[&road](const PersonRecord& partner) {
                    const RecordChange takenBack = takeBackNewPartner(road.family(), partner);
                    ResetAddModes(road);
                    return takenBack;
                },
                {}};
    if (road.firstParentAdded > 0) return {{}, [&road] { return takeBackNewParents(road); }};
    return {};
}

AddedPartnerTakeBack addedPartnerTakeBack(Road& road) {
    return [&road](int partner) {
        const QString partnerName = PersonNameToFit(road.family(), 3500, partner, nameMeasurer());
        const OpenFamily& family = road.family();
        const QString selectedName =
            family.isPersonNumber(family.selected.PerNum)
                ? PersonNameToFit(road.family(), 3500, family.selected.PerNum, nameMeasurer())
                : QString();
        const int disconnect =
            MsgBox(QStringLiteral("You have added ") + partnerName + QStringLiteral("\n") +
                       QStringLiteral("as a partner to ") + selectedName + NL + NL +
                       QStringLiteral("Do you wish to disconnect ") + partnerName +
                       QStringLiteral(" as a Partner to ") + NL + selectedName + QStringLiteral("?"),
                   mb::YesNo | mb::Question, QStringLiteral("Add a Child"));
        if (disconnect != mb::Yes) return RecordChange();
        if (RecordChange out = DisconnectAddedPartner(road.family(), road.addedPartner, road.marriagesBefore);
            !out)
            return out;
        const int remove =
            MsgBox(QStringLiteral("Do you wish to delete ") + partnerName + NL +
                       QStringLiteral("PERMANENTLY from the family records?"),
                   mb::YesNo | mb::Question | mb::DefaultButton2, QStringLiteral("Delete a Person"));
        if (remove == mb::Yes) {
            RecordChange removed = RemoveFromParents(road.family(), partner);
            if (removed.failed() || removed.also(MarkPersonDeleted(road.family(), partner)).failed())
                return removed;
        }
        // The couple's record made for the child holds nobody now, nor does
        // a deleted partner's own.
        return DropEmptyRoadRecords(road.family(), road.marriagesBefore);
    };
}

std::function<RecordChange()> unknownParentWriter(Road& road, RelativeRole missing) {
    return [&road, missing] {
        const bool mother = missing == RelativeRole::Mother;
        PersonRecord unknown;
        const RecordChange added =
            AddUnknownParent(road.family(), mother ? QStringLiteral("F") : QStringLiteral("M"), unknown);
        // The last "Unknown" person made, though no partner.
        if (!added.refusal()) road.addedPartner = UnknownParentAdded(unknown.PerNum);
        if (!DoneElseTellRefusal(added)) return added;
        return ShowIfRefused(mother ? AddMotherToFamily(road.family(), unknown.PerNum, OwnRecord::Make)
                                    : AddFatherToFamily(road.family(), unknown.PerNum, OwnRecord::Make));
    };
}

ChildOtherParentQuestion::UnknownWriter unknownOtherParentWriter(Road& road) {
    return [&road](ChildOtherParentQuestion::PartnerPlace place) {
        const bool atPlace = place == ChildOtherParentQuestion::PartnerPlace::AmongPartners;
        road.insertingPartner = atPlace;
        return ShowIfRefused(AddUnknownPartner(
            road.family(), IsMale(road.family().selected) ? QStringLiteral("F") : QStringLiteral("M"),
            atPlace ? std::optional<int>(road.insertPosition) : std::nullopt, road.addedPartner));
    };
}
