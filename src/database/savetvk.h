#pragma once
// Saving the working files as a family file and opening a family file into
// them. The byte layout is in familyfile.h; this module does the files, the
// checks, the messages and the main window's state around them.

#include <QString>

// Why a save failed, for the one message its caller shows.
struct SaveFailure {
    // text: the message as it is shown (title and style with it); empty when
    // the target could not be written, which each caller words itself with
    // the file and the system's reason.
    QString text;
    QString title;
    int style = 0;
    QString reason;  // the system's words ("Permission denied")
};

class [[nodiscard]] SaveResult {
public:
    SaveResult() = default;
    SaveResult(SaveFailure failure) : m_failure(std::move(failure)), m_failed(true) {}  // NOLINT
    explicit operator bool() const { return !m_failed; }
    // Only for a save that failed.
    const SaveFailure& failure() const { return m_failure; }

private:
    SaveFailure m_failure;
    bool m_failed = false;
};

// Packs the working files of folder into the family file target. The target
// is replaced only by the complete new file, written beside it, synced and
// moved into place by rename: a failed save leaves an existing target as it
// was. Working files that fail their own checks are refused. Shows nothing:
// a failure comes back with its message.
SaveResult SaveFamilyFile(const QString& folder, const QString& target);

// Unpacks the family file at path into the working files of folder (which
// must be DataPath). Nothing of the open family changes unless the whole file
// was read and accepted. True when the family was loaded.
bool LoadFamilyFile(const QString& path, const QString& folder);

// The start-up window's open: loads path when it is not blank, then marks
// the family saved whatever the outcome.
void OpenFamily(const QString& path);

// Asks for the next disk of a family file spread over several disks; true
// when the user answered OK.
bool PromptNextDisk();

// Tells the user that the family file at path could not be read.
void FileReadError(const QString& path);

// The message for a full disk holding path.
SaveFailure DiskFullError(const QString& path);
