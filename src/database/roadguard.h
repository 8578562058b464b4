#pragma once
// A road that writes records (an editor's OK, adding, connecting, deleting, re-arranging, ...) is
// all or nothing. A RoadGuard is taken over the family once for each action of the user that
// writes records, by RunRoad (windowhelpers/roadreport.h), which also says who takes one.
//
// The outermost guard keeps copies of the working files and the undo set beside them under hidden
// names, staged once at the road's start in a WorkingSetChange (tag "road"; not synced, as they
// serve only this run's put-back), and the state of the family that goes with them (the counts,
// the marriage table, the selected person, the deleted count, whether the family file holds every
// change) and the Undo command. A road whose copies could not be made is failed from its start
// (failedBefore()). A guard taken while another guards the family joins that road and keeps
// nothing of its own; its road's failure becomes the outer road's. A road that went well removes
// the copies.
//
// The road stops at the first write whose value failed and hands that value to its guard:
// finish(value) renames the kept copies of the files the road changed back, puts the state back
// (the partner row the family view showed included), ends the road's modes and returns the failure
// to the window that started the road; a failure only the family's safety net caught
// (RoadState, openfamily.h) is reported when the road's value does not carry it.
//
// A put-back that fails leaves the kept copies as the road's journal (RoadState::pendingPutBack)
// and sets the family's workingFilesDamage; the message then says that the records could not be
// put back yet and that Save and Save As write the family as it was before the change. Until the
// journal is done every reader reads that family (OpenFamily::fileToRead), which is what Save
// writes. RetryPutBack (below) works the journal off as a database rolls back a hot journal at
// its next access, and every writer of the working files tries it first: the next road's outermost
// guard and RestoreUndo (both refuse their change while it fails, saying so with
// RefusedWhilePutBackPending), Save, Save As, Open, New, Restore, the GEDCOM merge (refused while
// it fails), the options dialog (WriteConfigWithPutBack) and exit (which asks,
// ExitDespitePendingPutBack, and writes the configuration only when nothing is pending).
//
// The guard shows nothing itself, and nothing from its destructor: a guard left without finish()
// (an early return, an exception) puts the road back in the same way, silently, and the exception
// goes on to the caller.

#include <memory>
#include <optional>

#include <QString>

#include "database/openfamily.h"
#include "database/recordchange.h"
#include "platform/core/fileresult.h"

class RoadGuard {
public:
    // Guards a road over family: an inner guard joins the road under way
    // (which guards the same family) and keeps nothing of its own. The
    // outermost first finishes a pending put-back; while that fails, the
    // road is failed from its start and writes nothing.
    explicit RoadGuard(OpenFamily& family);
    ~RoadGuard();
    RoadGuard(const RoadGuard&) = delete;
    RoadGuard& operator=(const RoadGuard&) = delete;

    // Ends the guard with the value the road handed back. For the outermost
    // guard of a failed road: puts the files and the state back and returns
    // what failed (with putBackFailed when even the put-back failed): the
    // road's failure, or an earlier one the safety net caught that the
    // road's value does not carry. Nothing for a road that went well and for
    // an inner guard, which hands its road's failure to the outer road.
    [[nodiscard]] std::optional<FileFailure> finish(const RecordChange& road);

    // What had failed already when this guard was taken: for an inner
    // guard, a write of an earlier step of the road it joins; for the
    // outermost, a pending put-back that still fails or the copies that
    // could not be kept. A step of a failed road goes no further.
    const std::optional<FileFailure>& failedBefore() const { return m_failedBefore; }

private:
    struct Snapshot;
    OpenFamily& m_family;
    std::unique_ptr<Snapshot> m_snapshot;  // only in the outermost guard
    std::optional<FileFailure> m_failedBefore;
    bool m_finished = false;
};

// Moves back the kept copies a failed road left pending; each file that is
// back (or byte for byte its copy) leaves the journal, so that a later try
// finishes what this one could not. Once every file is whole the hidden
// ".torvak-*" files go (but the run's lock and its unsaved mark) and the
// family's working files count as whole again. Returns the
// first move that failed, naming the working file.
[[nodiscard]] FileResult RetryPutBack(OpenFamily& family);
// A working folder left by a run that ended in the middle of a road, or
// with a put-back still pending, holds that road's kept copies: the family
// as it was before the road. They become the family's pending put-back,
// which is then tried as RetryPutBack does.
[[nodiscard]] FileResult TakeUpLeftPutBack(OpenFamily& family);
// A change refused because an earlier change's put-back still fails (back,
// the failure RetryPutBack returned): the message then says so, and that
// this change was not made.
FileFailure RefusedWhilePutBackPending(const FileFailure& back);
// The working files were replaced whole (a family file loaded, a new
// family): a pending put-back is of no more use.
void ForgetPutBack(OpenFamily& family);
// Writes the family's configuration (the options changed). While a failed
// road's put-back is pending, the configuration goes with it, into the copy
// it moves back, now or at a later try: so it is in torvak.cfg once the
// put-back is done, and a run that takes the family back after a crash finds
// it there. Returns the first write or move that failed.
[[nodiscard]] FileResult WriteConfigWithPutBack(OpenFamily& family);

// The one message for a road (or any change of the working files) that
// could not write its records: which file, in which folder, the step and
// the system's reason; and, when the files before could not be put back,
// that plainly instead of "Nothing has been changed".
QString FileFailureMessage(const FileFailure& failure);
// What failed and why, as the messages say it: the step, the record a read
// was after and the system's reason ("reading record 47: Input/output error").
QString FailureCause(const FileFailure& failure);
// The first sentence of FileFailureMessage without its ending: the family
// data could not be read from (or written to) the file in its folder, and
// why. For a message that goes on in words of its own.
QString FileFailureSentence(const FileFailure& failure);
