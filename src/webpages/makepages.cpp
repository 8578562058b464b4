#include "webpages/makepages.h"

#include <QDir>
#include <QFile>

#include "database/files.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "webpages/familypage.h"
#include "webpages/indexpages.h"
#include "webpages/pagefile.h"
#include "webpages/pagepieces.h"

namespace {

const QString Title = QStringLiteral("Build Family Web Pages");

QString WithSlash(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString Shown(const QString& folder) {
    return QDir::toNativeSeparators(folder);
}

}  // namespace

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

std::optional<MessageRequest> MakeSaveFolder(const WebPageState& state) {
    QString folder = state.SaveFolder;
    if (CreateFolderPath(folder) && FolderExists(folder)) return std::nullopt;
    return MessageRequest{QStringLiteral("Torvak Family Tree could not make the folder") + NL +
                              Shown(state.SaveFolder) + NL + NL +
                              QStringLiteral("Please choose another folder for the web pages."),
                          mb::OKOnly | mb::Critical, Title};
}

int EarlierSetSize(const QString& folder, const QString& ext) {
    const QString f = WithSlash(folder);
    if (!FileExists(f + IndexPageFileName(QStringLiteral("famnames"), ext))) return 0;
    int k = 1;
    while (k <= limits::MaxMarriages && FileExists(f + FamilyPageFileName(k, ext))) ++k;
    return k + 1;
}

void DeleteEarlierSet(const QString& folder, const QString& ext) {
    const QString f = WithSlash(folder);
    for (int k = 1; k <= limits::MaxMarriages && FileExists(f + FamilyPageFileName(k, ext)); ++k) {
        QFile::remove(f + FamilyPageFileName(k, ext));
    }
    QFile::remove(f + IndexPageFileName(QStringLiteral("famnames"), ext));
    QFile::remove(f + IndexPageFileName(QStringLiteral("listname"), ext));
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

MessageRequest GoAheadQuestion(int couples, bool earlierSetDeleted) {
    QString text;
    if (earlierSetDeleted) text = QStringLiteral("Web Page files deleted!") + NL + NL;
    text += QStringLiteral("You are about to generate ") + QString::number(couples + 2) +
            QStringLiteral(" web pages. ") + NL + QStringLiteral("and use approximately ") +
            QString::number(2 * couples) + QStringLiteral("KB of disk space. ") + NL + QStringLiteral("  ") +
            NL + QStringLiteral("Do you wish to continue?");
    return {text, mb::YesNo | mb::Question, Title};
}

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

PageSetResult WritePageSet(const OpenFamily& family, WebPageState& state, const QString& folder) {
    const QString target = WithSlash(folder);
    // Every page of the run waits, written and checked, until the run ends,
    // and then all are synced at once and moved into place: one wait for
    // the disk instead of one for each of thousands of pages. A run that
    // stops keeps the pages it wrote, as a cancelled run always has.
    filewriter::StagedSet written;
    state.WrittenPages = &written;
    PageSetResult result;
    const auto ended = [&] {
        state.WrittenPages = nullptr;
        if (const FileResult moved = written.commit(); !moved && !state.FileFailure) {
            const FileFailure& f = moved.failure();
            state.fail(f.step == writestep::Rename ? PageFailureMessage(f.path, f.reason)
                                                   : PagesNotSavedMessage(target, f.reason));
        }
        if (state.CancelPages != 0 || state.FileFailure) {
            result.failure = state.FileFailure;
            result.end = state.FileFailure ? RunEnd::Failed : RunEnd::Cancelled;
        }
        return result;
    };
    WebFamily pages(family);
    if (!pages.open(state.CoupleList)) {
        state.fail(FamilyDataFailureMessage(*pages.unread()));
        return ended();
    }
    WriteIndexPages(state, pages, target);
    result.pagesWritten = 2;
    if (state.CancelPages != 0) return ended();
    for (int k = 1; k <= state.CoupleList.size() - 1; ++k) {
        WriteFamilyPage(state, pages, k, target);
        ++result.pagesWritten;
        if (state.CancelPages != 0) return ended();
    }
    return ended();
}
