#pragma once
// A road that writes records (an editor's OK, adding, connecting, deleting,
// re-arranging, ...) is all or nothing. Its guard, taken at the road's
// start, keeps a copy of the working files and the undo set beside them
// under hidden names, and the state of the family it guards that goes with
// them (the counts, the marriage table, the selected person, the deleted
// count, whether the family file holds every change) and the Undo command.
// The road stops at the first write whose value failed and hands that value
// to its guard: finish(value) renames the kept copies of the files the road
// changed back, puts the state back and returns the failure to the window
// that started the road, which shows it. A write that failed without the
// road ever seeing its value is caught by the family's safety net
// (RoadState) and reported the same way.
//
// A put-back that fails leaves the kept copies as the road's journal
// (RoadState::pendingPutBack): RetryPutBack finishes it before the next
// road, save, open, new family and exit, as a database rolls back a hot
// journal at its next access. Until then the family as it was before the
// road is saved from the kept copies.
//
// The guard shows nothing itself. A guard left without finish() (an early
// return, an exception) puts the road back in the same way, silently.
//
// A guard taken while another guards the family joins that road and keeps
// nothing of its own; its road's failure becomes the outer road's.
//
// - roadguard: RoadGuard(family), taken over the family a road works on once for each action of the
//   user that writes records, at the command that starts it (Add, the first person, Connect, Edit
//   Marriage, the person editor's OK and its save before browsing, delete, disconnect, re-arrange,
//   orphan deletion; see "Roads", "How a failure travels"). The command runs the road through
//   RunRoad (windowhelpers/roadreport.h), which takes the guard, runs the road and ends the guard
//   with finish(value), the value the road handed back. The outermost guard keeps copies of the
//   working files and the undo set staged in a WorkingSetChange (tag "road", written once at the
//   road's start, flushed but not synced: they serve only this run's put-back) and the guarded
//   family's config, marriages, selected, deletedCount and saved and the Undo command; a guard taken
//   while one stands (code outside the roads that guards its own writes) joins it and hands its
//   failure to the outer one. The record file layer hands every failed write back to the road as a
//   value, and the road stops there and hands it to its guard, so nothing is written that the
//   put-back would not cover (a road whose copies could not even be made is not taken,
//   RoadGuard::failedBefore()). The family's roadState is the safety net for a failure no road saw:
//   the writers note it (note), refuse further writes of that road (refusal), and finish() reports
//   it when the road's value does not carry it. When the outermost guard finishes after a failure it
//   hands the kept copies to the family as its journal (roadState.pendingPutBack) and runs
//   RetryPutBack: each file that is byte for byte its kept copy (one the road never changed) only
//   loses its copy, every other one is renamed back, and each file back leaves the journal, so a
//   later try finishes what this one could not; once the journal is empty every hidden ".torvak-*"
//   file of the folder goes, except the run's lock and its unsaved mark. Then it puts the state back
//   (the partner row the family view showed included, through MainWindowHooks::showPartnerRow), ends
//   the road's modes; finish() returns the failure, and RunRoad (EndRoad,
//   windowhelpers/roadreport.cpp) redraws the main window and shows the one message,
//   WriteFailedMessage: the file, its folder, the step and the system's reason, then "Nothing has
//   been changed.", or, when the put-back failed too, that the records could not be put back yet,
//   that the program tries again, and that Save and Save As write the family as it was before the
//   change (the family's workingFilesDamage is set). RetryPutBack(family) is tried first by every
//   writer of the working files: the next road's outermost guard and RestoreUndo (which refuse the
//   change while it fails, with RefusedWhilePutBackPending: the message says what it said of the
//   earlier failure and that this change has not been made), Save, Save As, Open, New
//   (AskToSaveChanges), Restore, the GEDCOM merge (refused while it fails), the options dialog
//   (WriteConfigWithPutBack: while the put-back still fails, the configuration goes into the kept
//   copy of torvak.cfg that the put-back moves back, so that it is in place once the put-back is
//   done, in this run or in the next one that takes the folder back; should even that copy refuse
//   it, roadState.configWithPutBack has RetryPutBack write it there first at its next try, and the
//   options wait in memory, which a save writes) and exit, which asks before the working folder goes
//   while it still fails (ExitDespitePendingPutBack, whose question says that nothing unsaved is
//   lost when the family is saved) and writes the configuration only when nothing is pending; a
//   family file loaded or a new family drops the journal (ForgetPutBack). Meanwhile every reader
//   reads the family as it was before the failed road (OpenFamily::fileToRead), so the view, the
//   editors, the lists, the reports, the export and the web pages show what Save writes. A road that
//   went well removes the copies. The guard shows no message itself and none from its destructor: a
//   guard left without finish() (an exception thrown inside the road) puts the road back silently
//   and the exception goes on to the caller.

#include <memory>
#include <optional>

#include <QString>

#include "database/openfamily.h"
#include "database/recordchange.h"
#include "database/writeresult.h"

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
    [[nodiscard]] std::optional<WriteFailure> finish(const RecordChange& road);

    // What had failed already when this guard was taken: for an inner
    // guard, a write of an earlier step of the road it joins; for the
    // outermost, a pending put-back that still fails or the copies that
    // could not be kept. A step of a failed road goes no further.
    const std::optional<WriteFailure>& failedBefore() const { return m_failedBefore; }

private:
    struct Snapshot;
    OpenFamily& m_family;
    std::unique_ptr<Snapshot> m_snapshot;  // only in the outermost guard
    std::optional<WriteFailure> m_failedBefore;
    bool m_finished = false;
};

// Moves back the kept copies a failed road left pending; each file that is
// back (or byte for byte its copy) leaves the journal, so that a later try
// finishes what this one could not. Once every file is whole the hidden
// files go and the family's working files count as whole again. Returns the
// first move that failed, naming the working file.
[[nodiscard]] WriteResult RetryPutBack(OpenFamily& family);
// A working folder left by a run that ended in the middle of a road, or
// with a put-back still pending, holds that road's kept copies: the family
// as it was before the road. They become the family's pending put-back,
// which is then tried as RetryPutBack does.
[[nodiscard]] WriteResult TakeUpLeftPutBack(OpenFamily& family);
// A change refused because an earlier change's put-back still fails (back,
// the failure RetryPutBack returned): the message then says so, and that
// this change was not made.
WriteFailure RefusedWhilePutBackPending(const WriteFailure& back);
// The working files were replaced whole (a family file loaded, a new
// family): a pending put-back is of no more use.
void ForgetPutBack(OpenFamily& family);
// Writes the family's configuration (the options changed). While a failed
// road's put-back is pending, the configuration goes with it, into the copy
// it moves back, now or at a later try: so it is in torvak.cfg once the
// put-back is done, and a run that takes the family back after a crash finds
// it there. Returns the first write or move that failed.
[[nodiscard]] WriteResult WriteConfigWithPutBack(OpenFamily& family);

// The one message for a road (or any change of the working files) that
// could not write its records: which file, in which folder, the step and
// the system's reason; and, when the files before could not be put back,
// that plainly instead of "Nothing has been changed".
QString WriteFailedMessage(const WriteFailure& failure);
