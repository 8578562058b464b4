#pragma once
// A file operation that failed, as a value: what was being done (writing,
// reading, moving into place, ...), to which file, and the system's reason,
// and, when even the put-back failed, that too. Every writer of the program
// returns it, from the settings file's (platform/core/profile) and the one
// writer of whole files (filewriter::replaceFile) up to the roads. A read a road makes before it
// writes fails as the same value (step "reading", with the record it was
// after), so that the road stops on it as on a write. The
// record layer (recordfile, WriteWholeFile), the working-set transaction, the
// undo copies and the load set return it; the record helpers hand it back to
// the road, which stops on it, and the window that started the work shows it.
// The record helpers also show it to the family's safety net (RoadState::note)
// and ask RoadState::refusedAfterFailure before they write.
//
// The record file layer opens its files unbuffered (recordfile::openForWriting),
// so that the write that fails is the system call that failed and brings its
// reason; a buffer flushed later would know only that fewer bytes went down
// ("Unknown error"). Tests make the system's own write fill up with
// testfiles::FillingDisk (tests/support/fillingdisk.h).

#include <optional>

#include <QString>

struct FileFailure {
    QString step;    // what was being done, in words ("writing", "moving into place")
    QString path;    // the file it was done to
    QString reason;  // the system's words ("No space left on device")
    // The files as they were before could not all be put back either: the
    // working files may be neither old nor new.
    bool putBackFailed = false;
    QString putBackPath{};
    QString putBackReason{};
    // Old files of a set that could not be moved back to their names: each
    // stays in its folder under the writer's hidden name (filewriter::
    // HiddenPrefix), the only copy the user has of it.
    int oldFilesKeptHidden = 0;
    // The copies kept before the change stay beside the files and the
    // put-back is tried again later (a road's); the family as it was can
    // still be saved from them.
    bool putBackKept = false;
    // The change asked for was refused before it wrote anything: an
    // earlier change's put-back (the failure above) still fails.
    bool changeRefused = false;
    // The record a failed read was after (counting from 1); 0 for a write,
    // or a read of a whole file.
    qint64 record = 0;
    // The disk ran out of room (or the user's share of it): another disk,
    // or room made on this one, lets the same write succeed.
    bool diskFull = false;

    friend bool operator==(const FileFailure&, const FileFailure&) = default;
};

// Steps, as the messages name them.
namespace writestep {
inline const QString Write = QStringLiteral("writing");
inline const QString Read = QStringLiteral("reading");
// The road's undo copy reads each working file whole: a failure there names
// no record, and says which read it was.
inline const QString ReadForUndo = QStringLiteral("reading the whole file for the undo copy");
inline const QString Open = QStringLiteral("opening");
inline const QString Sync = QStringLiteral("saving to disk");
inline const QString Rename = QStringLiteral("moving into place");
inline const QString Remove = QStringLiteral("removing");
inline const QString Check = QStringLiteral("checking");
inline const QString Abort = QStringLiteral("finishing");
}  // namespace writestep

class [[nodiscard]] FileResult {
public:
    FileResult() = default;
    FileResult(FileFailure failure) : m_failure(std::move(failure)) {}  // NOLINT: a failure is a result
    static FileResult failed(const QString& step, const QString& path, const QString& reason) {
        return FileResult(FileFailure{step, path, reason});
    }

    bool ok() const { return !m_failure; }
    explicit operator bool() const { return ok(); }
    // Only for a result that is not ok.
    const FileFailure& failure() const { return *m_failure; }
    FileFailure& failure() { return *m_failure; }

private:
    std::optional<FileFailure> m_failure;
};
