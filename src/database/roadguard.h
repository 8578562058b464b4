#pragma once
// A road that writes records (an editor's OK, adding, connecting, deleting,
// re-arranging, ...) is all or nothing. The outermost RoadGuard, taken at
// the road's start, keeps a copy of the working files and the undo set
// beside them under hidden names, and the state of the family it guards
// that goes with them (the counts, the marriage table, the selected person,
// the deleted count, whether the family file holds every change) and the
// Undo command. Any write that fails while a guard lives marks the road
// failed; the road stops. When the road ends (finish()) the kept copies are
// renamed back over the changed files and the state is put back, and
// finish() hands the failure to the window that started the road, which
// shows it. Guards nest: a window that a road opens takes its own guard,
// which joins the road's.
//
// The guard shows nothing itself. A guard left without finish() (an early
// return, an exception) puts the road back in the same way, silently.

#include <memory>
#include <optional>

#include <QString>

#include "database/openfamily.h"
#include "database/writeresult.h"

class RoadGuard {
public:
    // Guards a road over family: an inner guard joins the road under way
    // (which guards the same family) and keeps nothing of its own.
    explicit RoadGuard(OpenFamily& family);
    ~RoadGuard();
    RoadGuard(const RoadGuard&) = delete;
    RoadGuard& operator=(const RoadGuard&) = delete;

    // Ends the guard. For the outermost guard of a failed road: puts the
    // files and the state back and returns what failed (with putBackFailed
    // when even the put-back failed); nothing for a road that went well and
    // for an inner guard (its failure is the road's).
    [[nodiscard]] std::optional<WriteFailure> finish();

    // True once a write of the current road has failed: write nothing more
    // and show no success.
    static bool failed();
    // A write asked for after the road failed: refused, so that nothing is
    // written that the put-back would not know of (the files could not all
    // be kept aside, say). Nothing while no road has failed.
    static std::optional<WriteFailure> refusal(const QString& path);
    // Called by the file layer for every write that failed; marks the
    // current road failed (the first failure is the one reported). Outside
    // a road it does nothing.
    static void noteWriteFailure(const WriteFailure& failure);

private:
    struct Snapshot;
    OpenFamily& m_family;
    std::unique_ptr<Snapshot> m_snapshot;  // only in the outermost guard
    bool m_finished = false;
};

// The one message for a road (or any change of the working files) that
// could not write its records: which file, in which folder, the step and
// the system's reason; and, when the files before could not be put back,
// that plainly instead of "Nothing has been changed".
QString WriteFailedMessage(const WriteFailure& failure);
