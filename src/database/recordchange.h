#pragma once
// What a change of the family's records did, handed back to the window that asked for it: done;
// refused before anything changed (with the box that tells the user why, which that window
// shows); not done because there was nothing it could change (a record that is not there), which
// tells nobody anything; or failed, with the write that failed, which ends the road: the road
// hands it up to its guard, which puts the files back and reports it.
//
// The record layer shows no message box and lets no window events run. A write failure comes
// back as a FileResult (platform/core/fileresult.h) with its step, file and the system's reason; a
// refusal or a warning as a value carrying the box to show, a MessageRequest: a RecordChange from
// the relationship changes, the person and marriage writers and the road's take-backs, a
// DateEntry from NormaliseDate (in its CheckedDate), a "notes were cut" flag from the notes
// writers. The window that asked shows it, through MsgBox(request) or windowhelpers/notices.h. A
// record a road reads to write back comes as a StoredRead (storedread.h), failed when it could not
// be read; a person record read only to be shown comes back blank and is handed to the main
// window (MainWindowHooks::personRecordUnreadable, hooks.h). A long record loop that a window must keep
// responsive takes a callback from that window (CollectConnectCandidates, the family-file encoder).
//
// How a chain of writes stops (one idiom, in the record layer and the roads alike): each part is
// added with also(), and only a part that failed stops the chain:
//     RecordChange change = first(...);
//     if (change.failed()) return change;
//     if (change.also(next(...)).failed()) return change;
//     return change.also(last(...));
// A part that was refused or had nothing to change wrote nothing: the whole is then not done
// (ok() is false), and the parts after it still run, as the checks that can refuse come before a
// chain's first write. A change checked before anything is written stops on any value that is not
// ok, since nothing is there to finish: `if (!room) return room;`. Whatever answer carries the
// change up (CoupleWritten, NewPersonOutcome, ...) says "failed" only for a change that failed().

#include <optional>
#include <utility>

#include "platform/core/fileresult.h"
#include "platform/core/messagebox.h"

class [[nodiscard]] RecordChange {
public:
    // Done.
    RecordChange() = default;
    // Done, or failed as the write did.
    RecordChange(FileResult written) {  // NOLINT: a write is a change
        if (!written) m_failure = std::move(written.failure());
    }
    // Refused before anything was changed.
    static RecordChange refused(MessageRequest why) {
        RecordChange change;
        change.m_done = false;
        change.m_refusal = std::move(why);
        return change;
    }
    // Nothing to change: nothing was written and nothing failed.
    static RecordChange notDone() {
        RecordChange change;
        change.m_done = false;
        return change;
    }

    bool ok() const { return m_done && !m_failure; }
    explicit operator bool() const { return ok(); }
    // A working file could not be written: the road stops.
    bool failed() const { return m_failure.has_value(); }
    // The first write that failed; only for a change that failed().
    const FileFailure& failure() const { return *m_failure; }
    const std::optional<MessageRequest>& refusal() const { return m_refusal; }

    // The change went on with next, a part of it: once a part is not done
    // (refused inside, nothing to change) the whole is not done, and the
    // first failure is the whole's. A refusal of a part is not the whole's
    // to tell: the checks before the first write tell the user. A change
    // stops at a part that failed:
    //     if (change.also(part).failed()) return change;
    RecordChange& also(const RecordChange& next) {
        if (!next.m_done) m_done = false;
        if (!m_failure && next.m_failure) m_failure = next.m_failure;
        return *this;
    }

private:
    bool m_done = true;
    std::optional<MessageRequest> m_refusal;
    std::optional<FileFailure> m_failure;
};
