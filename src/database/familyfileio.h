#pragma once
// Saving the working files as a family file and opening a family file into them. The byte layout
// is in familyfile.h; this file does the files, the checks, the messages and the main window's
// state around them (prompt line, caption, Save commands, through the hooks).
//
// A save writes the new file beside the old one under a short hidden name (".tvksave-" and a
// random tail, made with NewOnly), so that a file whose name is as long as names can be still has
// room beside it. The staged file is opened unbuffered, so that the write that fails is the system
// call that brings the system's reason. It gets the old file's owner, group (where allowed) and
// permissions before any byte, is synced and renamed over the file, each write, sync and rename
// through the disk access (filewriter::DiskAccess). A read-only file is one that this user, or anyone, may
// not write.
//
// Load and save record the file's FileStamp (size, time to the nanosecond, device, inode) in the
// family's filesOnDisk, so that Save, the save questions of Open and New and the exit save can ask
// (MayReplaceFamilyFile, windowhelpers/familyfilemessage.h) before replacing a file something else
// wrote since.
//
// Nothing here shows a message or pumps events. The windows show a SaveResult's one message
// through windowhelpers/familyfilemessage.h (ShowFamilyFileMessage, ShowSaveFailure, AskNextDisk)
// and pass RunPendingEvents as the progress that keeps their events going.

#include <functional>
#include <optional>

#include <QString>

#include "database/openfamily.h"
#include "platform/core/fileresult.h"

// Why a save failed, for the one message its caller shows.
struct SaveFailure {
    // text: the message as it is shown (title and style with it); empty when
    // the target could not be written, which each caller words itself with
    // the file and the system's reason.
    QString text;
    QString title;
    int style = 0;
    QString reason;  // the system's words ("Permission denied")
    // A working file the save could not read: the file, the record the read
    // met and the reason, which the message names. The window tells it as
    // the command's one word on that failure.
    std::optional<FileFailure> unreadable = {};
};

class [[nodiscard]] SaveResult {
public:
    SaveResult() = default;
    SaveResult(SaveFailure failure) : m_failure(std::move(failure)), m_failed(true) {}  // NOLINT
    explicit operator bool() const { return !m_failed; }
    // Empty (no text) after a save or load that worked.
    const SaveFailure& failure() const { return m_failure; }
    // A load that worked may still have something to say (notes cut short);
    // empty text when not.
    const SaveFailure& notice() const { return m_notice; }
    static SaveResult withNotice(SaveFailure notice) {
        SaveResult r;
        r.m_notice = std::move(notice);
        return r;
    }

private:
    SaveFailure m_failure;
    SaveFailure m_notice;
    bool m_failed = false;
};

// Packs the family's working files into the family file target. The target
// is replaced only by the complete new file, written beside it, synced and
// moved into place by rename: a failed save leaves an existing target as it
// was. The new file keeps what the old one was: its permissions, and a
// symbolic link stays a link to the file written. A read-only target is
// refused (reason filewriter::ReadOnlyFileReason). Working files that fail their own
// checks are refused. Shows nothing: a failure comes back with its message.
// progress runs now and then while the file is built (the window keeps its
// events going with it); the save pumps no events itself. Once the file is
// in place the family's configuration marks the family saved.
using FamilyFileProgress = std::function<void()>;
SaveResult SaveFamilyFile(OpenFamily& family, const QString& target, const FamilyFileProgress& progress = {});

// What the file at path is on disk now (a symbolic link's target); size -1
// when there is no such file.
FileStamp StampOfFile(const QString& path);

// True when target is a family file this run opened or saved and it has
// changed on disk since (another copy of the program or another program
// wrote it). A file that has gone is no change: saving replaces nothing.
bool ChangedOnDiskSinceOpenedOrSaved(const OpenFamily& family, const QString& target);

// Asks the user for the next disk of a family file spread over several
// disks (number is the disk wanted); true when the user answered OK.
using NextDiskQuestion = std::function<bool(int number)>;

// Unpacks the family file at path into the family's working files and
// makes family the family read. Nothing of
// the family changes unless the whole file was read and accepted and the
// working files all took it. Shows nothing: a failure comes back with its
// message (an empty text when the user cancelled at askNextDisk; without
// askNextDisk a further disk fails).
SaveResult LoadFamilyFile(OpenFamily& family, const QString& path, const NextDiskQuestion& askNextDisk = {},
                          const FamilyFileProgress& progress = {});

// The start-up window's open: loads path into family when it is not blank,
// then marks the family saved whatever the outcome.
SaveResult OpenSavedFamily(OpenFamily& family, const QString& path, const NextDiskQuestion& askNextDisk = {},
                           const FamilyFileProgress& progress = {});

// The question for the next disk, and its title.
QString NextDiskText(int number);
inline const QString NextDiskTitle = QStringLiteral("Load Family File");

// The message for a family file at path that could not be read, with the
// system's reason when there is one; while starting up the splash window
// shows "File read error" too.
SaveFailure FileReadError(const QString& path, const QString& reason = {});

// The message for a full disk holding path.
SaveFailure DiskFullError(const QString& path);
