#include "startup/leftrunfolders.h"

#include <algorithm>

#include <QApplication>

#include "database/familyfileio.h"
#include "database/files.h"
#include "database/hooks.h"
#include "database/names.h"
#include "database/recordfile.h"
#include "database/recordhelpers.h"
#include "database/roadguard.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/dialogservice.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "windowhelpers/dialoghost.h"
#include "windowhelpers/familyfilemessage.h"

namespace {

constexpr int kSaveAsFlags = cdl::OFNOverwritePrompt | cdl::OFNHideReadOnly | cdl::OFNNoChangeDir |
                             cdl::OFNPathMustExist | cdl::OFNNoReadOnlyReturn;

// The family in a left folder as its working files hold it; failed, saying
// which file and why, when its counts, its marriage table or its persons
// cannot be read. Every use of a left folder's files starts here.
FileResult readLeftFamily(OpenFamily& family, const QString& folder) {
    family.folder = folder;
    // A road the run did not finish goes back first, as at any next change;
    // while it cannot, Save As writes the family from the road's kept copies.
    static_cast<void>(TakeUpLeftPutBack(family));
    if (!ReadConfig(family))
        return FileResult::failed(writestep::Read, family.fileToRead(files::Config),
                                  QStringLiteral("the file cannot be read"));
    if (FileResult loaded = LoadMarriages(family); !loaded) return loaded;
    // The persons read whole once: a record that cannot be read is the
    // folder's failure, told once, not a box for every person.
    const int count = std::max<int>(family.config.PersonCount, 0);
    QByteArray persons;
    if (FileResult read = recordfile::readWhole(family.fileToRead(files::Person), PersonRecord::kSize,
                                                persons, qint64(count) * PersonRecord::kSize);
        !read)
        return read;
    family.deletedCount = 0;
    for (qsizetype at = 0; at + PersonRecord::kSize <= persons.size(); at += PersonRecord::kSize)
        if (PersonRecord::decode(persons.constData() + at).Deleted == -1) ++family.deletedCount;
    return {};
}

// A left folder whose files cannot be read is neither opened nor saved: it
// stays for the next start.
void tellUnreadable(const runfolder::LeftFolder& left, const FileFailure& failure) {
    MsgBox(QStringLiteral("The changes left behind in the folder ") + NL + left.folder + NL +
               QStringLiteral("could not be read (\"") + FileNameOf(failure.path) + QStringLiteral("\": ") +
               FailureCause(failure) +
               QStringLiteral("). They are kept and offered again at the next start."),
           mb::OKOnly | mb::Exclamation, LeftChangesTitle);
}

// The Save As dialog for the left family; true once it is in a family file.
bool saveAsFamilyFile(const runfolder::LeftFolder& left) {
    OpenFamily leftFamily;
    if (const FileResult read = readLeftFamily(leftFamily, left.folder); !read) {
        tellUnreadable(left, read.failure());
        return false;
    }
    QString folder = PathOf(left.familyFile);
    if (Trim(folder).isEmpty()) folder = settings::read(settings::FileLoadPath);
    QString proposed = FileNameOf(left.familyFile);
    if (Trim(proposed).isEmpty()) proposed = QStringLiteral("My Family.tvk");
    CommonDialog d = PreparedFileDialog(QApplication::activeWindow(), QStringLiteral("Save Family File As"),
                                        QStringLiteral("Torvak Family Tree Files (*.tvk)|*.tvk|"), folder,
                                        proposed, kSaveAsFlags);
    d.DefaultExt = QStringLiteral("tvk");
    if (!d.ShowSave() || Trim(d.FileName).isEmpty()) return false;
    const QString target = d.FileName;
    const SaveResult saved = SaveFamilyFile(leftFamily, target, RunPendingEvents);
    if (!saved) ShowSaveFailure(target, saved.failure());
    return bool(saved);
}

// This run goes on in the left folder: it becomes the run's folder, removed
// at exit like the fresh one it replaces. False, with the family as it was,
// when the folder's files cannot be read.
bool openAsTheFamily(OpenFamily& family, const runfolder::LeftFolder& left) {
    OpenFamily found;
    if (const FileResult read = readLeftFamily(found, left.folder); !read) {
        tellUnreadable(left, read.failure());
        return false;
    }
    const QString fresh = family.folder;
    family.folder = found.folder;
    family.config = found.config;
    family.marriages = found.marriages;
    family.deletedCount = found.deletedCount;
    family.roadState.pendingPutBack = std::move(found.roadState.pendingPutBack);
    RunFolder = left.folder;
    runfolder::RemoveImportLeftovers(left.folder);
    if (fresh != left.folder) runfolder::Remove(fresh);
    family.filePath = left.familyFile;
    // A save asks before replacing the file when something else wrote it
    // since the left run last opened or saved it.
    if (left.familyFileStamp && !left.familyFile.isEmpty())
        family.filesOnDisk[left.familyFile] = *left.familyFileStamp;
    // It holds changes no file has; the window, not loaded yet, offers Save
    // once it is (ShowRecoveredFamily).
    family.saved = false;
    return true;
}

}  // namespace

QString LeftChangesQuestion(const QString& familyFile, bool whileNoneOpened) {
    QString text = QStringLiteral("Torvak Family Tree did not close properly when it last ran.") + NL;
    text += familyFile.isEmpty()
                ? QStringLiteral("Changes to a family that was never saved were left behind.")
                : QStringLiteral("Changes to the family file ") + NL + familyFile + NL +
                      QStringLiteral("were left behind without being saved.");
    text += NL + NL;
    if (whileNoneOpened)
        return text + QStringLiteral("Yes:  open the changed family now") + NL +
               QStringLiteral("No:  save the changed family as a family file") + NL +
               QStringLiteral("Cancel:  keep it and ask again at the next start");
    return text + QStringLiteral("Do you want to save the changed family as a family file now?") + NL +
           QStringLiteral("(No keeps it and asks again at the next start.)");
}

bool OfferLeftRunFolders(OpenFamily& family, const QString& settingsFolder) {
    bool opened = false;
    for (const runfolder::LeftFolder& left : runfolder::ClaimLeftFolders(settingsFolder, family.folder)) {
        mainWindow().setBusy(false);
        int answer = mb::Cancel;
        if (!opened) {
            answer = MsgBox(LeftChangesQuestion(left.familyFile, true), mb::YesNoCancel | mb::Exclamation,
                            LeftChangesTitle);
        } else if (MsgBox(LeftChangesQuestion(left.familyFile, false), mb::YesNo | mb::Exclamation,
                          LeftChangesTitle) == mb::Yes) {
            answer = mb::No;
        }
        if (answer == mb::Yes && openAsTheFamily(family, left)) {
            opened = true;
        } else if (answer == mb::Yes) {
            runfolder::Release(left.folder);
        } else if (answer == mb::No && saveAsFamilyFile(left)) {
            runfolder::Remove(left.folder);
        } else {
            // Kept as it is, for the next start to offer again.
            runfolder::Release(left.folder);
        }
    }
    return opened;
}

void ShowRecoveredFamily(OpenFamily& family) {
    MainWindowHooks& window = mainWindow();
    if (!family.filePath.isEmpty())
        window.setCaption(FileNameOf(family.filePath) + QStringLiteral(" Family Tree"));
    window.enableSaveAs();
    window.enableNew();
    MarkFamilyUnsaved(family);
}
