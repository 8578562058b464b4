#pragma once
// The window side of a road's guard (database/roadguard.h says what the guard keeps and puts
// back). The command that starts one action of the user runs its road through
// RunRoad(family, road[, notStarted]): it takes a RoadGuard over the family it is handed, runs the
// road, and ends the guard with the value the road handed back (EndRoad, RoadGuard::finish; how a
// value stops a road is the idiom of database/recordchange.h); for a failed value the guard puts
// the files and the state back, and EndRoad redraws the main window and shows the user one message
// (ShowFileFailure, FileFailureMessage). The Undo command and New show a failed write the same
// way. The guard and the record layer show nothing; an exception thrown inside the road puts the
// road's writes back (the guard's destructor) and goes on to the caller.
//
// The commands with their guard: addNewPerson (around addRelative, taken before the relationship
// chooser), enterFirstPerson (around StoreNewPerson, for the start menu's Add and the first person
// of an empty family), StartConnectingPerson (around connectRelative), EditShownMarriage, the
// person editor's OK and its save before browsing (editing/personeditor_modes.cpp), the
// disconnect, re-arrange and orphans windows' OK, Delete, and ShowRelativeChooser, which writes
// nothing itself but, like the roads, first finishes a pending put-back. A window a road reaches
// through others takes no guard of its own. What Cancel takes back is written by the window's own
// Cancel code, and its value travels up the road the same way.

#include <optional>
#include <utility>

#include "database/openfamily.h"
#include "database/recordchange.h"
#include "database/roadguard.h"
#include "platform/core/fileresult.h"
#include "platform/core/messagebox.h"

// Shows failure as the one message of a failed write or read
// (FileFailureMessage: the file, its folder, the step, the record and the
// reason); a failed read only when the command of the user under way has
// not told that same failure already (in these words, or as a window that
// only shows the record said it). What it tells counts as told
// (useraction), so that what the command only shows afterwards adds nothing.
void ShowFileFailure(const FileFailure& failure);
// Marks failure, a read that failed, as about to be told, before a redraw
// that comes ahead of its message reads the record again.
void AboutToTellFailure(const FileFailure& failure);
// A window that only shows a record tells that it could not be read, in the
// same words as ShowFileFailure, once in a command: nothing when the command
// has told that failure or is about to, nor when it was told while the
// windows now open were up. A read of another record that fails is told
// too. What it tells counts as told, and a stop for that failure adds
// nothing.
void TellShownReadFailure(const FileFailure& failure);
// Notes that the command tells failure in words of its own (a save's), so
// that neither its stop nor a window that only shows the record tells it
// again; false when the command has told it already.
bool FirstTellingOf(const FileFailure& failure);

// Ends road with the value the road handed back; when it failed (and was
// put back), redraws the main window and shows the failure.
void EndRoad(RoadGuard& road, const RecordChange& value);

// Runs road, one action of the user that writes records, under the one
// guard of that action over family: road() hands back what its writes came
// to (a RecordChange or a FileResult), the steps below it handing each
// value on, and the guard ends with that value, putting back and showing a
// failure. When what the guard found as it started (a put-back of an
// earlier road that still fails, copies that could not be kept) stops the
// road, road is not taken: notStarted runs instead, before the message, and
// that failure is the value. Returns the value.
template <class Road, class NotStarted>
RecordChange RunRoad(OpenFamily& family, Road&& road, NotStarted&& notStarted) {
    RoadGuard guard(family);
    RecordChange value;
    if (const std::optional<FileFailure>& before = guard.failedBefore()) {
        std::forward<NotStarted>(notStarted)();
        value = FileResult(*before);
    } else {
        value = std::forward<Road>(road)();
    }
    EndRoad(guard, value);
    return value;
}

// The same for a road that has nothing to undo when it cannot start.
template <class Road>
RecordChange RunRoad(OpenFamily& family, Road&& road) {
    return RunRoad(family, std::forward<Road>(road), [] {});
}
