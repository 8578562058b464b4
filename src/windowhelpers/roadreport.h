#pragma once
// The window side of a road's guard (database/roadguard.h): the window that
// starts a road runs it through RunRoad, which takes the guard, runs the
// road, which hands back what its writes came to, and ends the guard with
// that value; when the road failed (and was put back) it shows the user one
// message with the file, the step and the system's reason.
//
// An exception thrown inside the road puts the road's writes back (the
// guard's destructor) and goes on to the caller.
//
// How a failure travels. Every record writer hands back a WriteResult or a RecordChange
// (database/recordchange.h): done; refused, with the box the window shows; not done, with nothing it
// could change; or failed, with the WriteFailure (the file, the step, the system's reason). That
// value is the road's control flow. A writer that makes several writes chains them with
// RecordChange::also and stops at the first that failed (if (change.also(write).failed()) return
// change;); a road step is a plain call that returns a RecordChange, or an answer that carries one
// (NewPersonOutcome::written, JoinAnswer::written, CoupleWritten::written through NotWritten,
// MarriageAnswer::written, ParentsTakenBack::written, TakenBack::written,
// ChildsOtherParent::written, SecondParentAnswer::written), and the step that calls it asks no
// further window and makes no further write once it failed(), handing it up. At the top one guard
// stands for the user's action: the command that starts it runs the road through RunRoad(family,
// road) (windowhelpers/roadreport.h), which takes a RoadGuard (database/roadguard.h), runs the road
// and ends the guard with the value the road handed back (RoadGuard::finish(value)); for a failed
// value the guard puts the files and the state back and EndRoad redraws the main window and shows
// the one message (WriteFailedMessage). When the guard cannot start (RoadGuard::failedBefore(): a
// pending put-back of an earlier road that still fails, copies that could not be kept) the road is
// not taken: RunRoad's notStarted cleans up instead (the person editor closes), and that failure is
// shown. The commands with their guard: addNewPerson (around addRelative, taken before the
// relationship chooser), enterFirstPerson (around StoreNewPerson, for the start menu's Add and the
// first person of an empty family, which have no chooser), StartConnectingPerson (around
// connectRelative), EditShownMarriage, the person editor's OK and its save before browsing
// (editing/personeditor_modes.cpp), the disconnect, re-arrange and orphans windows' OK, Delete, and
// ShowRelativeChooser (the relatives list opened from the person editor), which writes nothing
// itself but, like the roads, first finishes a pending put-back. A window a road reaches through
// others takes no guard of its own. The guard puts the files and the state back only when a write
// *failed*; it does not take anything back on Cancel. What Cancel takes back is written by the
// window's own Cancel code (below), and its value travels up the road the same way.
//
// The family's roadState is a safety net under this, for code outside the roads: a write whose value
// no road sees (the options dialog opened over the person editor writes the configuration) that
// fails while a guard stands is noted there, every later write of that road is refused with "the
// change had already failed" (each write of the record writers goes through RoadState::through,
// which does both), and finish reports that failure first even when the road's own value does not
// carry it. The roads do not rely on it: the tests take the net away (RoadState::safetyNet,
// tests/editing/roadfailure_test.cpp) and see every road stop at its first failed write and its
// guard report the value the road handed back.
//
// - roadreport: RunRoad(family, road[, notStarted]) runs one action of the user under a RoadGuard
//   over the family it is handed, ends the guard with the value the road hands back (EndRoad) and
//   shows the road's one failure message (ShowWriteFailure); a road the guard cannot start is not
//   taken (notStarted runs instead). The Undo command shows a failed restore the same way. The guard
//   and the record layer show nothing.

#include <optional>
#include <utility>

#include "database/openfamily.h"
#include "database/recordchange.h"
#include "database/roadguard.h"
#include "database/writeresult.h"

// Shows failure as the one message of a failed write.
void ShowWriteFailure(const WriteFailure& failure);

// Ends road with the value the road handed back; when it failed (and was
// put back), redraws the main window and shows the failure.
void EndRoad(RoadGuard& road, const RecordChange& value);

// Runs road, one action of the user that writes records, under the one
// guard of that action over family: road() hands back what its writes came
// to (a RecordChange or a WriteResult), the steps below it handing each
// value on, and the guard ends with that value, putting back and showing a
// failure. When what the guard found as it started (a put-back of an
// earlier road that still fails, copies that could not be kept) stops the
// road, road is not taken: notStarted runs instead, before the message, and
// that failure is the value. Returns the value.
template <class Road, class NotStarted>
RecordChange RunRoad(OpenFamily& family, Road&& road, NotStarted&& notStarted) {
    RoadGuard guard(family);
    RecordChange value;
    if (const std::optional<WriteFailure>& before = guard.failedBefore()) {
        std::forward<NotStarted>(notStarted)();
        value = WriteResult(*before);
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
