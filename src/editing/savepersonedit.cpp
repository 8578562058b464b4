// The person editor's save of a person being edited, and the writes of a
// new person the editor answered: the new record, joined to the family in
// the road's role; the road goes on with the window the outcome names.

#include <QPlainTextEdit>

#include "database/connect.h"
#include "database/dates.h"
#include "database/hooks.h"
#include "database/namefit.h"
#include "database/notes.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/undo.h"
#include "editing/editing.h"
#include "editing/personeditor.h"
#include "editing/road.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/busycursor.h"
#include "windowhelpers/mainwindowroads.h"
#include "windowhelpers/notices.h"

namespace {

void closeEditor() {
    UnloadPersonEditor();
}

void endOfRoad(Road& road) {
    EndOfAddingRoad(road);
}

void showFamilyCommands() {
    if (const auto& show = mainWindowRoads().showFamilyCommands) show();
}

// A write failed: the road and its editor end here, handing the failure
// up to the road's guard, which puts the records back and says so.
NewPersonOutcome endAfterFailure(Road& road, const RecordChange& failed) {
    endOfRoad(road);
    setBusyPointer(false);
    closeEditor();
    return NewPersonOutcome::endedAfter(failed);
}

// The first person of an empty family is a child of a family of nobody.
RecordChange startFirstFamily(Road& road, const PersonRecord& first) {
    OpenFamily& family = road.family();
    family.marriages[1] = MarriageRecord();
    family.marriages[1].MarNum = 1;
    family.marriages[1].NumKids = 1;
    family.marriages[1].Kids[0] = 1;
    family.config.MarriageCount = 1;
    // The undo point taken before the save recorded nobody as the current
    // person; the redraw shows the current person, now the first one.
    family.config.CurrentPerson = 1;
    if (FileResult config = WriteConfig(road.family()); !config) return config;
    const RecordChange record = SaveNewMarriage(road.family(), family.marriages[1], MarriageDetailRecord());
    if (!DoneElseTellRefusal(record)) return record;
    family.selected = first;
    endOfRoad(road);
    mainWindow().updateMainWindow();
    return {};
}

// The new person's writes once the undo copy is taken (StoreNewPerson).
NewPersonOutcome storeNewPerson(Road& road, PersonRecord person, const QString& notes,
                                const NewPersonJoin& join) {
    OpenFamily& family = road.family();
    showFamilyCommands();
    // The editor answers only when something was typed.
    MarkFamilyUnsaved(family);
    if (family.config.PersonCount < 1) {
        family.selected.PerNum = 1;
        family.config.PersonCount = 1;
        family.config.MarriageCount = 1;
    } else {
        ++family.config.PersonCount;
    }
    mainWindow().setState(MainWindowState::Normal);
    // Every new person is stored as born, date unknown, unless a date was given.
    if (Trim(person.DOB).isEmpty()) person.DOB = UnknownDate;
    bool notesCut = false;
    const RecordChange saved = SaveNewPerson(road.family(), person, notes, &notesCut);
    if (notesCut) MsgBox(NotesTooLargeMessage());
    // Notes the file had no room for are told above; the person, written
    // without them, still joins the family like any other.
    if (saved.failed()) return endAfterFailure(road, saved);
    RecordChange joined;
    if (family.config.PersonCount == 1) {
        joined = startFirstFamily(road, person);
    } else if (family.liveCount() == 1) {
        joined = ShowIfRefused(NewFamilyForChild(road.family(), person.PerNum));
    } else {
        JoinAnswer answer = join(person);
        if (answer.outcome) return *answer.outcome;
        joined = std::move(answer.written);
    }
    if (joined.failed()) return endAfterFailure(road, joined);
    road.stopAdding();
    endOfRoad(road);
    setBusyPointer(false);
    return {};
}

}  // namespace

void EndOfAddingRoad(Road& road) {
    ResetAddModes(road);
    road.firstParentAdded = 0;
    road.addedPartner = AddedPartner();
}

NewPersonOutcome StoreNewPerson(Road& road, const TypedPerson& typed, const NewPersonJoin& join) {
    // The one undo copy, taken before any count or record changes, so that
    // undo gives back the family exactly as it was. Without it the change is
    // not made at all, and the road ends.
    if (FileResult undo = SaveUndoPoint(road.family(), QString()); !undo) {
        setBusyPointer(false);
        return NewPersonOutcome::endedAfter(undo);
    }
    return storeNewPerson(road, typed.person, typed.notes, join);
}

RecordChange SaveEditedPersonAndRelations(Road& road, PersonRecord person, const EditedNotes& notes,
                                          AfterSave after) {
    OpenFamily& family = road.family();
    PersonEditor* w = loadedPersonEditor();
    family.selected = person;
    PersonRecord edited = person;
    bool notesCut = false;
    const RecordChange saved =
        SaveEditedPerson(road.family(), edited, family.selected.PerNum, notes.text, notes.edit, &notesCut);
    if (notesCut) MsgBox(NotesTooLargeMessage());
    if (!saved) return endAfterFailure(road, saved).written;
    family.selected.FirstNote = edited.FirstNote;
    // An editor that stays open goes on from the notes chain just written.
    if (w) w->person().FirstNote = edited.FirstNote;
    if (after == AfterSave::KeepEditorOpen) {
        if (w) w->setEnabled(true);
        return saved;
    }
    endOfRoad(road);
    setBusyPointer(false);
    closeEditor();
    return saved;
}
