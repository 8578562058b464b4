#pragma once
// The window side of a road's guard (database/roadguard.h): the window that
// starts a road runs it through RunRoad, which takes the guard, runs the
// road, which hands back what its writes came to, and ends the guard with
// that value; when the road failed (and was put back) it shows the user one
// message with the file, the step and the system's reason.
//
// An exception thrown inside the road puts the road's writes back (the
// guard's destructor) and goes on to the caller.

#include <type_traits>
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

// Runs road, which hands back what its writes came to (a RecordChange or a
// WriteResult), under a guard over family, and returns that value.
template <class Road>
RecordChange RunRoad(OpenFamily& family, Road&& road) {
    RoadGuard guard(family);
    const RecordChange value = std::forward<Road>(road)();
    EndRoad(guard, value);
    return value;
}

// The same for a step that a road reaches through its windows, after
// writes of its own: once the road has failed (or could not start), the
// step is not taken.
template <class Body>
requires std::is_void_v<std::invoke_result_t<Body>>
void RunRoadStep(OpenFamily& family, Body&& body) {
    RoadGuard road(family);
    if (!road.failedBefore()) std::forward<Body>(body)();
    EndRoad(road, RecordChange());
}

// ... and a step that answers: ifFailed when it is not taken.
template <class Result, class Body>
Result RunRoadStep(OpenFamily& family, Result ifFailed, Body&& body) {
    RoadGuard road(family);
    Result result = road.failedBefore() ? std::move(ifFailed) : std::forward<Body>(body)();
    EndRoad(road, RecordChange());
    return result;
}
