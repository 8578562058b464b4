#pragma once
// The window side of a road's guard (database/roadguard.h): the window that
// starts a road runs it through RunRoad, which takes the guard, runs the
// road, which hands back what its writes came to, and ends the guard with
// that value; when the road failed (and was put back) it shows the user one
// message with the file, the step and the system's reason.
//
// An exception thrown inside the road puts the road's writes back (the
// guard's destructor) and goes on to the caller.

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
