#pragma once
// A road that writes records (an editor's OK, adding, connecting, deleting,
// re-arranging, ...) is all or nothing. A RoadGuard taken at the road's
// start keeps a copy of the working files, the undo set and the state they
// go with (the counts, the marriage table, the selected person, Saved, the
// Undo command). Any write that fails while a guard lives marks the road
// failed; the road stops, and when its outermost guard ends the files and
// the state are put back and the user is told once which file could not be
// written. Guards nest: a window that a road opens takes its own guard,
// which joins the road's.

#include <memory>

#include <QString>

class RoadGuard {
public:
    RoadGuard();
    ~RoadGuard();
    RoadGuard(const RoadGuard&) = delete;
    RoadGuard& operator=(const RoadGuard&) = delete;

    // True once a write of the current road has failed: write nothing more
    // and show no success.
    static bool failed();
    // Called by the file layer for every write that failed; marks the
    // current road failed (the first failure names the file). Outside a
    // road it does nothing.
    static void noteWriteFailure(const QString& path);

private:
    struct Snapshot;
    std::unique_ptr<Snapshot> m_snapshot;  // only in the outermost guard
};

// The one sentence for a road that could not write its records.
QString WriteFailedMessage(const QString& path);
