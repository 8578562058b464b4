/*
 * Holds the window-free steps of a make-pages run: the folder checks and the run's questions are
 * returned as MessageRequest values, and the set made earlier is found by probing consecutive
 * family page names. WritePageSet points state.WrittenPages at a local staged set, so every page
 * the index and family writers open lands there. It then writes the index pages and the family
 * pages in order. Every return goes through one closing lambda, which commits or discards the
 * staged pages and turns the state's failure or cancel into the PageSetResult.
 */
#include "webpages/makepages.h"

#include <QDir>
#include <QFile>

#include "database/files.h"
#include "database/vars.h"
#include "platform/core/filewriter.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "webpages/familypage.h"
#include "webpages/indexpages.h"
#include "webpages/pagefile.h"
#include "webpages/pagepieces.h"

namespace {

// Used as the title of every box built in this file.
const QString Title = QStringLiteral("Build Family Web Pages");

// Adds a "/" only when it is missing: "C:/web" becomes "C:/web/", and "C:/web/" stays as it is.
QString WithSlash(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Only for display in boxes; the paths themselves keep "/".
QString Shown(const QString& folder) {
    return QDir::toNativeSeparators(folder);
}

}  // namespace

// The checks run in order: empty, then invalid, then missing. Only Ready comes back without a
// message.
SaveFolderCheck CheckSaveFolder(WebPageState& state) {
    if (state.SaveFolder.isEmpty()) {
        return {FolderCheck::Refused, MessageRequest{QStringLiteral("Please enter a drive and path  ") + NL +
                                                         QStringLiteral(" to save the web pages to."),
                                                     mb::OKOnly | mb::Exclamation, Title}};
    }
    if (!IsValidPath(state.SaveFolder)) {
        return {FolderCheck::Refused, MessageRequest{QStringLiteral("The path name you entered is invalid."),
                                                     mb::OKOnly | mb::Critical, Title}};
    }
    if (FolderExists(state.SaveFolder)) return {FolderCheck::Ready, {}};
    return {FolderCheck::Missing,
            MessageRequest{QStringLiteral("The Folder: ") + NL + Shown(state.SaveFolder) + NL +
                               QStringLiteral("was not found. ") + NL + QStringLiteral("  ") + NL +
                               QStringLiteral("Do you want to create it?"),
                           mb::YesNo | mb::Question, Title}};
}

// Works on a copy, since state is const. Success needs both the create call and a later existence
// check, so a create that reports success without leaving the folder still yields the box.
std::optional<MessageRequest> MakeSaveFolder(const WebPageState& state) {
    QString folder = state.SaveFolder;
    if (CreateFolderPath(folder) && FolderExists(folder)) return std::nullopt;
    return MessageRequest{QStringLiteral("Torvak Family Tree could not make the folder") + NL +
                              Shown(state.SaveFolder) + NL + NL +
                              QStringLiteral("Please choose another folder for the web pages."),
                          mb::OKOnly | mb::Critical, Title};
}

// Without "famnames" this returns 0, even when family pages are there. Otherwise k stops at the
// first missing page: with pages 1 to 3, k ends at 4 and the result is 5, that is 3 pages plus the
// 2 index pages.
int EarlierSetSize(const QString& folder, const QString& ext) {
    const QString f = WithSlash(folder);
    if (!FileExists(f + IndexPageFileName(QStringLiteral("famnames"), ext))) return 0;
    int k = 1;
    while (k <= limits::MaxMarriages && FileExists(f + FamilyPageFileName(k, ext))) ++k;
    return k + 1;
}

// Probes the same consecutive run as EarlierSetSize, so a page after a gap is not listed. The
// index pages are added each on its own existence, even when "famnames" is missing.
QStringList EarlierSetFiles(const QString& folder, const QString& ext) {
    const QString f = WithSlash(folder);
    QStringList files;
    for (int k = 1; k <= limits::MaxMarriages && FileExists(f + FamilyPageFileName(k, ext)); ++k)
        files.append(f + FamilyPageFileName(k, ext));
    for (const QString& index : {QStringLiteral("famnames"), QStringLiteral("listname")})
        if (FileExists(f + IndexPageFileName(index, ext))) files.append(f + IndexPageFileName(index, ext));
    return files;
}

void DeleteEarlierSet(const QString& folder, const QString& ext) {
    // The result of each remove is ignored, so one undeletable file does not stop the others.
    for (const QString& file : EarlierSetFiles(folder, ext)) QFile::remove(file);
}

MessageRequest IncludeLivingDatesQuestion() {
    return {QStringLiteral("It may be that some of your living relations may not like ") + NL +
                QStringLiteral("to have their date events published on the Internet.") + NL + NL +
                QStringLiteral("Do you really want to include birthdates and marriage ") + NL +
                QStringLiteral("dates of living persons in your web pages?") + NL + NL,
            mb::YesNo | mb::Question, Title};
}

MessageRequest DeleteEarlierSetQuestion(int size, const QString& folder) {
    return {QStringLiteral("A set of ") + QString::number(size) +
                QStringLiteral(" web pages already exists in the folder ") + NL + Shown(folder) + NL + NL +
                QStringLiteral("Do you want to delete these pages?"),
            mb::YesNoCancel | mb::Question, Title};
}

// One page per couple plus the two index pages, estimated at 2 KB per couple: 50 couples gives 52
// pages and 100KB.
MessageRequest GoAheadQuestion(int couples, bool earlierSetDeleted) {
    QString text;
    if (earlierSetDeleted) text = QStringLiteral("Web Page files deleted!") + NL + NL;
    text += QStringLiteral("You are about to generate ") + QString::number(couples + 2) +
            QStringLiteral(" web pages. ") + NL + QStringLiteral("and use approximately ") +
            QString::number(2 * couples) + QStringLiteral("KB of disk space. ") + NL + QStringLiteral("  ") +
            NL + QStringLiteral("Do you wish to continue?");
    return {text, mb::YesNo | mb::Question, Title};
}

// A note is made only when its Include box is on, the address is not blank after trimming, and it
// fails its check. Both notes share one box, separated by a blank line.
std::optional<MessageRequest> AddressesLeftOutMessage(const WebPageState& state) {
    QStringList notes;
    if (state.IncludeWebSite && !Trim(state.UserWebSite).isEmpty() && !IsSiteAddress(state.UserWebSite))
        notes.append(
            QStringLiteral("The web site address ") + state.UserWebSite + NL +
            QStringLiteral("is not an http:// or https:// address; it is left out of the web pages."));
    if (state.IncludeEmail && !Trim(state.UserEmail).isEmpty() && !IsMailtoAddress(state.UserEmail))
        notes.append(QStringLiteral("The e-mail address ") + state.UserEmail + NL +
                     QStringLiteral("holds characters a link cannot carry; the web pages show it as text, "
                                    "without a link."));
    if (notes.isEmpty()) return std::nullopt;
    return MessageRequest{notes.join(NL + NL), mb::OKOnly | mb::Information, Title};
}

MessageRequest ViewPagesQuestion(int pagesWritten, const QString& folder) {
    return {QStringLiteral("Torvak Family Tree generated ") + QString::number(pagesWritten) + NL +
                QStringLiteral("web pages and saved them in: ") + NL + Shown(WithSlash(folder)) + NL +
                QStringLiteral("  ") + NL + QStringLiteral("Do you want to view these pages?"),
            mb::YesNo | mb::Question, Title};
}

namespace {

// What the folder holds after a run that failed, the last lines of its box.
QString FolderAfterFailure(bool earlierSet, const FileFailure* putBack) {
    // putBack is non-null only when committing failed and the folder could not be restored, so the
    // folder may now mix both sets.
    if (putBack) {
        QString text = QStringLiteral("The folder could not be put back as it was (") +
                       QDir::toNativeSeparators(putBack->putBackPath) + QStringLiteral(": ") +
                       putBack->putBackReason +
                       QStringLiteral("); it may hold pages of this run beside pages made earlier.");
        // Such a page is no longer under its own name: without these words
        // the user would not know where to look for it.
        if (const int kept = putBack->oldFilesKeptHidden; kept > 0)
            text +=
                NL + NL + QString::number(kept) +
                (kept == 1 ? QStringLiteral(" page made earlier could not be moved back to its name: it is")
                           : QStringLiteral(
                                 " pages made earlier could not be moved back to their names: they are")) +
                QStringLiteral(" kept in the folder under hidden names beginning with \"") +
                filewriter::HiddenPrefix + QStringLiteral("\".");
        return text;
    }
    // No restore failed: the staged pages were discarded, so an earlier set stayed whole.
    if (earlierSet)
        return QStringLiteral(
            "The web pages made earlier in this folder are as they were; none of the pages of this "
            "run has been kept.");
    return QStringLiteral("None of the pages of this run has been made.");
}

MessageRequest EarlierSetKeptNotice(const QString& folder) {
    return {QStringLiteral("The web pages made earlier in the folder") + NL + Shown(folder) + NL +
                QStringLiteral("are as they were; the pages of this run have not been kept."),
            mb::OKOnly | mb::Information, Title};
}

}  // namespace

// Every exit goes through ended(), so WrittenPages is always reset and the staged files are always
// committed or discarded.
PageSetResult WritePageSet(const OpenFamily& family, WebPageState& state, const QString& folder,
                           const QStringList& earlierSet) {
    const QString target = WithSlash(folder);
    // Every page of the run waits, written and checked, until the run ends,
    // and then all are synced and moved into place together, the earlier
    // set going aside as they come and removed once all are in.
    filewriter::StagedSet written;
    // The writers' PageFile objects open and add through this pointer. It must be cleared before
    // written goes out of scope, which ended() does first.
    state.WrittenPages = &written;
    PageSetResult result;
    const bool replacing = !earlierSet.isEmpty();
    // The last step handles thousands of files: the window answers between them.
    const auto between = [&state] { state.pumpEvents(); };
    // The box of a failure says what the folder holds now; the family data's
    // own box only where an earlier set is at stake.
    bool tellFolder = true;
    // Single exit that settles the staged set and builds the result from state.FileFailure and
    // state.CancelPages.
    const auto ended = [&] {
        state.WrittenPages = nullptr;
        std::optional<FileFailure> putBack;
        // A Cancel pressed while the pages are moved into place comes too
        // late to stop them: the new set is then whole.
        const bool keepEarlier = state.CancelPages != 0 && replacing;
        // A cancel with no earlier set falls through to commit, so the pages written so far are
        // kept.
        if (state.FileFailure || keepEarlier) {
            written.discard(between);
        } else if (const FileResult moved = written.commit(between); !moved) {
            const FileFailure& f = moved.failure();
            state.fail(f.step == writestep::Rename ? PageFailureMessage(f.path, f.reason)
                                                   : PagesNotSavedMessage(target, f.reason));
            // Kept only when restoring failed, so that FolderAfterFailure reports where the folder
            // was left.
            if (f.putBackFailed) putBack = f;
        }
        // FileFailure may come from a writer during the run or from the commit just above.
        if (state.FileFailure) {
            result.end = RunEnd::Failed;
            // tellFolder is false only when the family data could not be read; the folder text is
            // then added only if an earlier set was at stake.
            if (tellFolder || replacing)
                state.FileFailure->text +=
                    NL + NL + FolderAfterFailure(replacing, putBack ? &*putBack : nullptr);
            result.failure = state.FileFailure;
        } else if (state.CancelPages != 0) {
            result.end = RunEnd::Cancelled;
            if (keepEarlier) result.notice = EarlierSetKeptNotice(target);
        }
        return result;
    };
    // Removals are staged before any page is written; a failure here ends the run before the
    // family data is opened.
    for (const QString& file : earlierSet) {
        if (const FileResult staged = written.stageRemoval(file); !staged) {
            state.fail(PagesNotSavedMessage(target, staged.failure().reason));
            return ended();
        }
    }
    WebFamily pages(family);
    if (!pages.open(state.CoupleList)) {
        // No page has been written yet, so the box speaks of the family data and not of the
        // folder.
        tellFolder = false;
        state.fail(FamilyDataFailureMessage(*pages.unread()));
        return ended();
    }
    WriteIndexPages(state, pages, target);
    // Counts both index pages once WriteIndexPages returns, even when a cancel stopped them
    // partway.
    result.pagesWritten = 2;
    if (state.CancelPages != 0) return ended();
    // Runs to CoupleList.size() - 1: a list of 11 entries writes pages 1 to 10.
    for (int k = 1; k <= state.CoupleList.size() - 1; ++k) {
        WriteFamilyPage(state, pages, k, target);
        // The page is counted before the cancel check, so a page stopped by Cancel is still
        // counted.
        ++result.pagesWritten;
        if (state.CancelPages != 0) return ended();
    }
    return ended();
}
