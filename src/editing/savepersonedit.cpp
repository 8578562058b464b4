// The one save step of the person editor: the edited person written back,
// or the new person written as a new record and joined to the family in the
// road's role; the editor then answers what the road does next.

#include <QPlainTextEdit>

#include "database/connect.h"
#include "database/dates.h"
#include "database/filesubs.h"
#include "database/hooks.h"
#include "database/namefit.h"
#include "database/newconct.h"
#include "database/notes.h"
#include "database/roadguard.h"
#include "database/undo.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/personeditor.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/busycursor.h"
#include "windowhelpers/mainwindowroads.h"
#include "windowhelpers/notices.h"

namespace {

// The partner saved last: the other parent when a child of that new couple
// follows in the same road.
int NewCouplePartner = 0;

void closeEditor() {
    UnloadPersonEditor();
}

// Every road ends here or in the window it hands over to; nothing of this
// road may be taken back by the next one.
void endOfRoad() {
    ResetAddModes(CurrentRoad);
    CurrentRoad.firstParentAdded = 0;
    CurrentRoad.addedPartner = 0;
}

void showFamilyCommands() {
    if (const auto& show = mainWindowRoads().showFamilyCommands) show();
}

// The road that opened the editor goes on from its answer once it has closed.
void handOver(AfterNewPerson next, const PersonRecord& person) {
    if (PersonEditor* w = loadedPersonEditor()) w->setNewPersonOutcome({next, person});
}

QString addedName(int person) {
    return PersonNameToFit(3000, person, picdummy());
}

// A write failed: the road's guard puts the records back and says so; the
// road and its editor end here.
void endAfterFailure() {
    endOfRoad();
    setBusyPointer(false);
    closeEditor();
}

// The first person of an empty family is a child of a family of nobody.
void startFirstFamily(const PersonRecord& first) {
    MarIdx[1] = MarriageRecord();
    MarIdx[1].MarNum = 1;
    MarIdx[1].NumKids = 1;
    MarIdx[1].Kids[0] = 1;
    Config.MarriageCount = 1;
    // The undo point taken before the save recorded nobody as the current
    // person; the redraw shows the current person, now the first one.
    Config.CurrentPerson = 1;
    if (!WriteConfig() || !TellIfRefused(SaveNewMarriage(MarIdx[1], MarriageDetailRecord()))) return;
    SelectedRec = first;
    SelectedDatesText = Trim(first.DOB) + QStringLiteral(" - ") + Trim(first.DOD);
    SelectedNumText = Str(first.PerNum);
    if (PersonEditor* w = loadedPersonEditor()) w->setEnabled(false);
    endOfRoad();
    mainWindow().updateMainWindow();
}

// The relation of a new person when others live in the family; true when
// the save is finished (a window was shown or the road ended).
bool joinNewPerson(const PersonRecord& person) {
    const int added = person.PerNum;
    const int me = SelectedRec.PerNum;
    if (CurrentRoad.is(RelativeRole::Unrelated)) {
        handOver(AfterNewPerson::UnrelatedNotice, person);
        closeEditor();
        return true;
    }
    if (CurrentRoad.is(RelativeRole::Partner)) {
        NewCouplePartner = added;
        CouplePartner = added;
        handOver(AfterNewPerson::MarriageEditor, person);
        closeEditor();
        return true;
    }
    if ((CurrentRoad.is(RelativeRole::Father) || CurrentRoad.is(RelativeRole::Mother)) &&
        !CurrentRoad.connecting()) {
        if (CurrentRoad.is(RelativeRole::Father) && GetMother(me) < 1) {
            if (!TellIfRefused(AddFatherToFamily(CurrentRoad, added)) && RoadGuard::failed()) return false;
            CurrentRoad.setRole(RelativeRole::Mother);
            CurrentRoad.firstParentAdded = added;
            handOver(AfterNewPerson::SecondParentQuestion, person);
            closeEditor();
        } else if (CurrentRoad.is(RelativeRole::Mother) && GetFather(me) < 1) {
            if (!TellIfRefused(AddMotherToFamily(CurrentRoad, added)) && RoadGuard::failed()) return false;
            CurrentRoad.setRole(RelativeRole::Father);
            CurrentRoad.firstParentAdded = added;
            handOver(AfterNewPerson::SecondParentQuestion, person);
            closeEditor();
        } else {
            if (CurrentRoad.is(RelativeRole::Father))
                TellIfRefused(AddFatherToFamily(CurrentRoad, added));
            else
                TellIfRefused(AddMotherToFamily(CurrentRoad, added));
            if (RoadGuard::failed()) return false;
            handOver(AfterNewPerson::MarriageEditor, person);
            closeEditor();
        }
        return true;
    }
    if (CurrentRoad.addingChild && !CurrentRoad.connecting()) {
        int other = CurrentRoad.addedPartner;
        if (CurrentRoad.childOfNewCouple)
            other = NewCouplePartner;
        else if (CurrentRoad.childOfShownCouple)
            other = CouplePartner;
        else if (CurrentRoad.insertingPartner)
            other = CurrentRoad.addedPartner;
        else if (CurrentRoad.otherParentPicked)
            other = CurrentRoad.otherParent;
        TellIfRefused(InsertChildIntoMarriage(CurrentRoad, me, other, added));
        if (RoadGuard::failed()) return false;
        mainWindow().setUnDo(QStringLiteral("Undo addition of child ") + addedName(added));
        endOfRoad();
        mainWindow().updateMainWindow();
        closeEditor();
        return true;
    }
    if (CurrentRoad.is(RelativeRole::Sibling) && !CurrentRoad.connecting()) {
        TellIfRefused(InsertSiblingAt(CurrentRoad, added, me));
        if (RoadGuard::failed()) return false;
        mainWindow().setUnDo(QStringLiteral("Undo addition of sibling ") + addedName(added));
        endOfRoad();
        mainWindow().updateMainWindow();
        closeEditor();
        return true;
    }
    return false;
}

}  // namespace

void SaveEditedPersonAndRelations(PersonRecord person, AfterSave after) {
    PersonEditor* w = loadedPersonEditor();
    if (NotesChanged && w) w->setNotesText(Trim(w->boxText(PersonField::Notes)));
    // The notes are the open editor's; without one, none are written.
    const QString notes = w ? w->notesText() : QString();

    if (CurrentRoad.editing()) {
        SelectedRec = person;
        PersonRecord edited = person;
        bool notesCut = false;
        const bool saved =
            SaveEditedPerson(edited, SelectedRec.PerNum < 1 ? 1 : SelectedRec.PerNum, notes, &notesCut);
        if (notesCut) MsgBox(NotesTooLargeMessage());
        if (!saved) return endAfterFailure();
        SelectedRec.FirstNote = edited.FirstNote;
        // An editor that stays open goes on from the notes chain just written.
        if (w) w->person().FirstNote = edited.FirstNote;
        if (after == AfterSave::KeepEditorOpen) {
            if (w) w->setEnabled(true);
            return;
        }
        endOfRoad();
        setBusyPointer(false);
        closeEditor();
    } else if (CurrentRoad.adding() || CurrentRoad.connecting()) {
        showFamilyCommands();
        if (DataChanged) {
            Saved = false;
            mainWindow().setVars(false);
            mainWindow().enableSave();
            // Before any count or record changes: undo gives back the family
            // exactly as it was.
            if (!SaveUndoPoint(DataPath, QString())) return endAfterFailure();
            if (Config.PersonCount < 1) {
                SelectedRec.PerNum = 1;
                Config.PersonCount = 1;
                Config.MarriageCount = 1;
            } else {
                ++Config.PersonCount;
            }
            mainWindow().setState(MainWindowState::Normal);
            // Every new person is stored as born, date unknown, unless a date was given.
            if (Trim(person.DOB).isEmpty()) person.DOB = UnknownDate;
            bool notesCut = false;
            const bool saved = SaveNewPerson(person, notes, &notesCut);
            if (notesCut) MsgBox(NotesTooLargeMessage());
            if (!saved) return endAfterFailure();
            if (Config.PersonCount == 1) {
                startFirstFamily(person);
            } else if (Config.PersonCount - DeletedCount == 1) {
                TellIfRefused(StartFamilyWithChild(person.PerNum));
            } else if (joinNewPerson(person)) {
                return;
            }
            if (RoadGuard::failed()) return endAfterFailure();
        }
        if (CurrentRoad.connecting() &&
            (CurrentRoad.is(RelativeRole::Mother) || CurrentRoad.is(RelativeRole::Father))) {
            handOver(AfterNewPerson::MarriageEditor, person);
            closeEditor();
            return;
        }
    }
    CurrentRoad.stopAdding();
    endOfRoad();
    setBusyPointer(false);
    closeEditor();
}
