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
