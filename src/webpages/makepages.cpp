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

FolderCheck CheckSaveFolder(WebPageState& state) {
    if (state.SaveFolder.isEmpty()) {
        MsgBox(QStringLiteral("Please enter a drive and path  ") + NL +
                   QStringLiteral(" to save the web pages to."),
               mb::OKOnly | mb::Exclamation, Title);
        return FolderCheck::Refused;
    }
    if (!IsValidPath(state.SaveFolder)) {
        MsgBox(QStringLiteral("The path name you entered is invalid."), mb::OKOnly | mb::Critical, Title);
        return FolderCheck::Refused;
    }
    if (FolderExists(state.SaveFolder)) return FolderCheck::Ready;
    const int answer = MsgBox(QStringLiteral("The Folder: ") + NL + Shown(state.SaveFolder) + NL +
                                  QStringLiteral("was not found. ") + NL + QStringLiteral("  ") + NL +
                                  QStringLiteral("Do you want to create it?"),
                              mb::YesNo | mb::Question, Title);
    if (answer != mb::Yes) return FolderCheck::Declined;
    QString folder = state.SaveFolder;
    if (!CreateFolderPath(folder) || !FolderExists(folder)) {
        MsgBox(QStringLiteral("Torvak Family Tree could not make the folder") + NL + Shown(state.SaveFolder) +
                   NL + NL + QStringLiteral("Please choose another folder for the web pages."),
               mb::OKOnly | mb::Critical, Title);
        return FolderCheck::Refused;
    }
    return FolderCheck::Ready;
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

int AskIncludeLivingDates() {
    return MsgBox(QStringLiteral("It may be that some of your living relations may not like ") + NL +
                      QStringLiteral("to have their date events published on the Internet.") + NL + NL +
                      QStringLiteral("Do you really want to include birthdates and marriage ") + NL +
                      QStringLiteral("dates of living persons in your web pages?") + NL + NL,
                  mb::YesNo | mb::Question, Title);
}

int AskDeleteEarlierSet(int size, const QString& folder) {
    return MsgBox(QStringLiteral("A set of ") + QString::number(size) +
                      QStringLiteral(" web pages already exists in the folder ") + NL + Shown(folder) + NL +
                      NL + QStringLiteral("Do you want to delete these pages?"),
                  mb::YesNoCancel | mb::Question, Title);
}

int AskGoAhead(int couples, bool earlierSetDeleted) {
    QString text;
    if (earlierSetDeleted) text = QStringLiteral("Web Page files deleted!") + NL + NL;
    text += QStringLiteral("You are about to generate ") + QString::number(couples + 2) +
            QStringLiteral(" web pages. ") + NL + QStringLiteral("and use approximately ") +
            QString::number(2 * couples) + QStringLiteral("KB of disk space. ") + NL + QStringLiteral("  ") +
            NL + QStringLiteral("Do you wish to continue?");
    return MsgBox(text, mb::YesNo | mb::Question, Title);
}

void TellAddressesLeftOut(const WebPageState& state) {
    QStringList notes;
    if (state.IncludeWebSite && !Trim(state.UserWebSite).isEmpty() && !IsSiteAddress(state.UserWebSite))
        notes.append(
            QStringLiteral("The web site address ") + state.UserWebSite + NL +
            QStringLiteral("is not an http:// or https:// address; it is left out of the web pages."));
    if (state.IncludeEmail && !Trim(state.UserEmail).isEmpty() && !IsMailtoAddress(state.UserEmail))
        notes.append(QStringLiteral("The e-mail address ") + state.UserEmail + NL +
                     QStringLiteral("holds characters a link cannot carry; the web pages show it as text, "
                                    "without a link."));
    if (notes.isEmpty()) return;
    MsgBox(notes.join(NL + NL), mb::OKOnly | mb::Information, Title);
}

int AskViewPages(int pagesWritten, const QString& folder) {
    return MsgBox(QStringLiteral("Torvak Family Tree generated ") + QString::number(pagesWritten) + NL +
                      QStringLiteral("web pages and saved them in: ") + NL + Shown(WithSlash(folder)) + NL +
                      QStringLiteral("  ") + NL + QStringLiteral("Do you want to view these pages?"),
                  mb::YesNo | mb::Question, Title);
}

PageSetResult WritePageSet(const OpenFamily& family, WebPageState& state, const QString& folder) {
    PageSetResult result;
    const auto stopped = [&state] { return state.WriteFailed ? RunEnd::Failed : RunEnd::Cancelled; };
    WebFamily pages(family);
    if (!pages.open(state.CoupleList)) {
        ReportFamilyDataFailure();
        state.WriteFailed = true;
        state.CancelPages = -1;
        result.end = RunEnd::Failed;
        return result;
    }
    const QString target = WithSlash(folder);
    WriteIndexPages(state, pages, target);
    result.pagesWritten = 2;
    if (state.CancelPages != 0) {
        result.end = stopped();
        return result;
    }
    for (int k = 1; k <= state.CoupleList.size() - 1; ++k) {
        WriteFamilyPage(state, pages, k, target);
        ++result.pagesWritten;
        if (state.CancelPages != 0) {
            result.end = stopped();
            return result;
        }
    }
    return result;
}
