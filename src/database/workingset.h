#pragma once
// The working files change all at once or not at all. A WorkingSetChange is
// the one transaction for every whole-set change of the working files (a
// road's put-back, opening a family, undo copies and their restore, the GEDCOM
// merge, New emptying the working files). It collects the new contents of some
// files of one folder, each written beside its file under a hidden staging
// name (".torvak-TAG.NAME"), flushed and synced; a file already written (the
// temp.* load set) is adopted and synced, and a file to go is marked. Only
// then does commit() move them into place, file by file: the file before is
// moved aside to a hidden name (".torvak-TAG-before.NAME"), then the staged
// file takes its place by rename. When any step fails, the files moved aside
// are renamed back in reverse (never rewritten) and the result names the
// step, the file and the system's reason, and whether the put-back failed as
// well; a failure while staging names the working file, never its hidden
// name. The files before are removed only when every file is in place and
// the folder is synced (its renames on the disk); a put-back syncs it too.
//
// The working folder lives as long as the run, so the hidden names are its
// journal: nothing reads them after the change has ended.

#include <vector>

#include <QByteArrayView>
#include <QString>

#include "platform/core/fileresult.h"

class WorkingSetChange {
public:
    // folder ends in "/"; tag keeps apart the hidden names of changes that
    // live at the same time (a road's kept files and an undo copy inside it).
    explicit WorkingSetChange(QString folder, QString tag = QStringLiteral("new"));
    // A change never committed leaves the files as they are and removes what
    // it staged.
    ~WorkingSetChange();
    WorkingSetChange(const WorkingSetChange&) = delete;
    WorkingSetChange& operator=(const WorkingSetChange&) = delete;

    // How far a staged file is put down before the commit: flushed and
    // synced to the disk, or, for a copy kept only for this run's own
    // put-back, which reads it back through the same cache, flushed alone.
    enum class Durability { OnDisk, ForThisRun };
    // data becomes the new content of the file name.
    FileResult stage(const QString& name, QByteArrayView data, Durability durability = Durability::OnDisk);
    // The file name, of recordSize-byte records, as it is now, read and
    // staged; a missing file is staged as missing. A read that fails names
    // the record it met.
    FileResult stageCopy(const QString& name, int recordSize, Durability durability = Durability::OnDisk);
    // An already written file (a load set's) becomes the new content of name;
    // it is synced here and moved, not copied, at the commit.
    FileResult stageFile(const QString& name, const QString& writtenPath);
    // The file name is missing after the commit.
    void stageRemoval(const QString& name);

    // Moves every staged file into place, in the order staged. On a failure
    // the files before are put back by rename; a put-back that fails too is
    // marked in the failure (putBackFailed).
    FileResult commit();
    // Removes what was staged; the files stay as they are. A step of staging
    // that fails abandons the change itself.
    void abandon();
    // Ends the change with what was staged left on disk under its hidden
    // names, for the caller to move (a failed road's journal).
    void keepStaged();

    // The hidden name a file of folder is staged under by a change of tag.
    static QString stagedPath(const QString& folder, const QString& tag, const QString& name);

    const QString& folder() const { return m_folder; }

private:
    struct Entry {
        QString name;
        QString staged;        // empty: the file goes missing
        bool adopted = false;  // staged by the caller (stageFile)
        bool hadFile = false;  // set by the commit: the file before was moved aside
    };
    QString stagedPath(const QString& name) const { return stagedPath(m_folder, m_tag, name); }
    QString asidePath(const QString& name) const;
    void putBack(size_t done, FileFailure& failure);

    QString m_folder;
    QString m_tag;
    std::vector<Entry> m_entries;
    bool m_ended = false;
};
