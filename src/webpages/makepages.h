#pragma once
// The parts of a make-pages run that need no window: the folder checks, the
// set made earlier in the folder, the run's questions, and writing the whole
// set (index pages, then one page per couple). The window strings them
// together and locks itself while the set is written.

#include <QString>

#include "database/openfamily.h"
#include "webpages/webstate.h"

// ---- The folder -------------------------------------------------------------

enum class FolderCheck {
    Ready,     // the folder exists (or was made); the run goes on
    Refused,   // the run ends; the focus goes back to the folder box
    Declined,  // the user did not want the folder made; the run ends
};

// Checks state.SaveFolder as typed: empty (M1), not a valid path (M2), not
// there (M3, then made on Yes; a folder that cannot be made is reported).
// One trailing "/" is removed from state.SaveFolder.
FolderCheck CheckSaveFolder(WebPageState& state);

// ---- A set made earlier -------------------------------------------------------

// The size of the set in the folder: 0 when it holds no "famnames" with the
// extension; otherwise the consecutive family pages from tvk00001 on, plus 2.
int EarlierSetSize(const QString& folder, const QString& ext);
// Deletes the consecutive family pages from tvk00001 on, then "famnames" and
// "listname"; files that are missing or cannot be deleted are skipped.
void DeleteEarlierSet(const QString& folder, const QString& ext);

// ---- The run's questions (title "Build Family Web Pages") ---------------------

int AskIncludeLivingDates();                                // M4
int AskDeleteEarlierSet(int size, const QString& folder);   // M5
int AskGoAhead(int couples, bool earlierSetDeleted);        // M6
int AskViewPages(int pagesWritten, const QString& folder);  // M7
// The addresses the Include boxes ask for that cannot go into the pages as
// links (a web site that is not http:// or https://, an e-mail address with
// characters a link cannot hold), said in one message; nothing when there
// are none.
void TellAddressesLeftOut(const WebPageState& state);

// ---- Writing the set ------------------------------------------------------------

enum class RunEnd {
    Finished,
    Cancelled,  // Cancel was pressed; the window closes
    Failed,     // a page could not be written (already reported)
};

struct PageSetResult {
    RunEnd end = RunEnd::Finished;
    int pagesWritten = 0;
};

// Writes the index pages and then the family pages of state.CoupleList of
// family into folder (a "/" is added when it lacks one), stopping when
// CancelPages is set.
PageSetResult WritePageSet(const OpenFamily& family, WebPageState& state, const QString& folder);
