#pragma once
// The window side of a road's guard (database/roadguard.h): the window that
// starts a road runs it through RunRoad, which ends the guard and, when the
// road failed, shows the user one message with the file, the step and the
// system's reason. Inner windows of the same road run through RunRoad too;
// their guard joins the road's and shows nothing.
//
// An exception thrown inside the road puts the road's writes back (the
// guard's destructor) and goes on to the caller.

#include <optional>
#include <type_traits>
#include <utility>

#include "database/openfamily.h"
#include "database/roadguard.h"
#include "database/writeresult.h"

// Shows failure as the one message of a failed write.
void ShowWriteFailure(const WriteFailure& failure);

// Ends road; when it failed (and was put back), redraws the main window and
// shows the failure.
void EndRoad(RoadGuard& road);

// Runs body as a road over family (or as a part of the road under way) and
// returns its result.
template <class Body>
auto RunRoad(OpenFamily& family, Body&& body) -> decltype(body()) {
    RoadGuard road(family);
    if constexpr (std::is_void_v<decltype(body())>) {
        std::forward<Body>(body)();
        EndRoad(road);
    } else {
        auto result = std::forward<Body>(body)();
        EndRoad(road);
        return result;
    }
}

// The same for a step that a road reaches through its windows, after
// writes of its own: once the road has failed (or could not start), the
// step is not taken.
template <class Body>
requires std::is_void_v<std::invoke_result_t<Body>>
void RunRoadStep(OpenFamily& family, Body&& body) {
    RoadGuard road(family);
    if (!road.failedBefore()) std::forward<Body>(body)();
    EndRoad(road);
}

// ... and a step that answers: ifFailed when it is not taken.
template <class Result, class Body>
Result RunRoadStep(OpenFamily& family, Result ifFailed, Body&& body) {
    RoadGuard road(family);
    Result result = road.failedBefore() ? std::move(ifFailed) : std::forward<Body>(body)();
    EndRoad(road);
    return result;
}
