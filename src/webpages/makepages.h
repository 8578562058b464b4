#pragma once
// The parts of a make-pages run that need no window: the folder checks, the set made earlier in
// the folder, the run's questions, and writing the whole set (index pages, then one page per
// couple). They show nothing and run no window events: the folder check and the run's questions
// come back as MessageRequest values, a page that cannot be written stops the run with its box in
// WebPageState::FileFailure and PageSetResult::failure, and the question whether to stop after a
// Cancel goes through WebPageState::ask, events through WebPageState::doEvents (also between the
// files of the run's last step, which moves thousands of pages into place). The window
// (webpageswindow.h) shows those boxes with MsgBox, asks the questions in the run's order, strings
// the steps together, gives the state its ask and doEvents, and locks itself while the set is
// written.
//
// The rest of the webpages library: webstate.h (the state the writers share), pagepieces.h
// (HtmlText, which escapes every text and attribute, page file names, colours, the sign-off),
// webfamily.h (reads the person and detail files once and indexes a run), familypage.h,
// indexpages.h, websettings.h and pagefile.h (pages through the program's one writer in
// Windows-1252, which every page's head declares in CharsetLine).

#include <optional>

#include <QString>
#include <QStringList>

#include "platform/core/messagebox.h"

#include "database/openfamily.h"
#include "webpages/webstate.h"

// ---- The folder -------------------------------------------------------------

enum class FolderCheck {
    Ready,    // the folder exists; the run goes on
    Refused,  // the run ends; the focus goes back to the folder box
    Missing,  // the folder is not there: the window asks whether to make it
};

struct SaveFolderCheck {
    FolderCheck check = FolderCheck::Ready;
    // Refused: why (M1, M2). Missing: the question whether to make it (M3).
    std::optional<MessageRequest> message;
};

// Checks state.SaveFolder as typed: empty (M1), not a valid path (M2), not
// there (M3). One trailing "/" is removed from state.SaveFolder.
SaveFolderCheck CheckSaveFolder(WebPageState& state);
// Makes the missing folder state.SaveFolder; the box that says it could not
// be made, or nothing when it is there.
std::optional<MessageRequest> MakeSaveFolder(const WebPageState& state);

// ---- A set made earlier -------------------------------------------------------

// The size of the set in the folder: 0 when it holds no "famnames" with the
// extension; otherwise the consecutive family pages from tvk00001 on, plus 2.
int EarlierSetSize(const QString& folder, const QString& ext);
// The files of that set: the consecutive family pages from tvk00001 on,
// then "famnames" and "listname" where they are there.
QStringList EarlierSetFiles(const QString& folder, const QString& ext);
// Deletes the files of the set; files that cannot be deleted are skipped.
void DeleteEarlierSet(const QString& folder, const QString& ext);

// ---- The run's questions (title "Build Family Web Pages") ---------------------

MessageRequest IncludeLivingDatesQuestion();                                // M4
MessageRequest DeleteEarlierSetQuestion(int size, const QString& folder);   // M5
MessageRequest GoAheadQuestion(int couples, bool earlierSetDeleted);        // M6
MessageRequest ViewPagesQuestion(int pagesWritten, const QString& folder);  // M7
// The addresses the Include boxes ask for that cannot go into the pages as
// links (a web site that is not http:// or https://, an e-mail address with
// characters a link cannot hold), said in one message; nothing when there
// are none.
std::optional<MessageRequest> AddressesLeftOutMessage(const WebPageState& state);

// ---- Writing the set ------------------------------------------------------------

enum class RunEnd {
    Finished,
    Cancelled,  // Cancel was pressed; the window closes
    Failed,     // a page could not be written, or the records read
};

struct PageSetResult {
    RunEnd end = RunEnd::Finished;
    int pagesWritten = 0;
    // Failed: the box that says why, and what the folder holds now.
    std::optional<MessageRequest> failure;
    // Cancelled over an earlier set: the box that says it is kept.
    std::optional<MessageRequest> notice;
};

// Writes the index pages and then the family pages of state.CoupleList of
// family into folder (a "/" is added when it lacks one), stopping when
// CancelPages is set. The question whether to stop after a Cancel goes to
// state.ask.
//
// The pages wait under hidden names until the run ends; only then are they
// moved into place together, and the files of earlierSet (EarlierSetFiles,
// the set the user chose to replace) are removed once every new page is in
// place. A run that fails leaves the folder as it was: the earlier set, or
// no page of the run. A cancelled run keeps the pages it wrote, as far as
// they went, unless they would replace an earlier set, which then stays
// whole instead.
PageSetResult WritePageSet(const OpenFamily& family, WebPageState& state, const QString& folder,
                           const QStringList& earlierSet = {});
