#include "database/workingset.h"

#include <QFile>
#include <QFileInfo>

#include "database/recordfile.h"
#include "platform/core/filewriter.h"

namespace {

// Writes data as the whole of path, checking every step.
FileResult writeWhole(const QString& path, QByteArrayView data, WorkingSetChange::Durability durability) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return FileResult::failed(writestep::Open, path, out.errorString());
    if (!filewriter::writeAll(out, data))
        return FileResult::failed(writestep::Write, path, filewriter::reason());
    if (durability == WorkingSetChange::Durability::OnDisk && !filewriter::sync(out))
        return FileResult::failed(writestep::Sync, path, filewriter::reason());
    out.close();
    if (out.error() != QFileDevice::NoError)
        return FileResult::failed(writestep::Write, path, out.errorString());
    return {};
}

}  // namespace

WorkingSetChange::WorkingSetChange(QString folder, QString tag)
    : m_folder(std::move(folder)), m_tag(std::move(tag)) {}

WorkingSetChange::~WorkingSetChange() {
    if (!m_ended) abandon();
}

QString WorkingSetChange::stagedPath(const QString& folder, const QString& tag, const QString& name) {
    return folder + QStringLiteral(".torvak-") + tag + u'.' + name;
}

QString WorkingSetChange::asidePath(const QString& name) const {
    return m_folder + QStringLiteral(".torvak-") + m_tag + QStringLiteral("-before.") + name;
}

FileResult WorkingSetChange::stage(const QString& name, QByteArrayView data, Durability durability) {
    const QString staged = stagedPath(name);
    FileResult written = writeWhole(staged, data, durability);
    if (written)
        m_entries.push_back({name, staged, false, false});
    else {
        // A change with a file it cannot stage can never be committed.
        QFile::remove(staged);
        abandon();
        // The user knows the file, not the hidden name it was staged under.
        written.failure().path = m_folder + name;
    }
    return written;
}

FileResult WorkingSetChange::stageCopy(const QString& name, int recordSize, Durability durability) {
    const QString path = m_folder + name;
    if (!QFileInfo::exists(path)) {
        stageRemoval(name);
        return {};
    }
    QByteArray data;
    if (FileResult read = recordfile::readWhole(path, recordSize, data, -1, filereader::Missing::Fails);
        !read) {
        abandon();
        return read;
    }
    return stage(name, data, durability);
}

FileResult WorkingSetChange::stageFile(const QString& name, const QString& writtenPath) {
    m_entries.push_back({name, writtenPath, true, false});
    QFile file(writtenPath);
    FileResult synced;
    if (!file.open(QIODevice::ReadWrite))
        synced = FileResult::failed(writestep::Open, writtenPath, file.errorString());
    else if (!filewriter::sync(file))
        synced = FileResult::failed(writestep::Sync, writtenPath, filewriter::reason());
    if (!synced) {
        abandon();
        synced.failure().path = m_folder + name;
    }
    return synced;
}

void WorkingSetChange::stageRemoval(const QString& name) {
    m_entries.push_back({name, QString(), false, false});
}

FileResult WorkingSetChange::commit() {
    m_ended = true;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        const QString path = m_folder + e.name;
        if (QFile::exists(path)) {
            if (!filewriter::rename(path, asidePath(e.name))) {
                FileFailure failure{writestep::Rename, path, filewriter::reason()};
                putBack(i, failure);
                return failure;
            }
            e.hadFile = true;
        }
        if (e.staged.isEmpty()) continue;
        if (!filewriter::rename(e.staged, path)) {
            FileFailure failure{writestep::Rename, path, filewriter::reason()};
            putBack(i + 1, failure);
            return failure;
        }
    }
    // Every file is in place as far as the folder's names go; only once the
    // folder is on the disk can no power cut bring back the files before.
    if (!m_entries.empty() && !filewriter::syncFolder(m_folder)) {
        FileFailure failure{writestep::Sync, m_folder + m_entries.back().name, filewriter::reason()};
        putBack(m_entries.size(), failure);
        return failure;
    }
    // The files before are of no more use.
    for (const Entry& e : m_entries)
        if (e.hadFile) QFile::remove(asidePath(e.name));
    return {};
}

void WorkingSetChange::putBack(size_t done, FileFailure& failure) {
    auto note = [&failure](const QString& path, const QString& reason) {
        if (failure.putBackFailed) return;
        failure.putBackFailed = true;
        failure.putBackPath = path;
        failure.putBackReason = reason;
    };
    for (size_t i = done; i-- > 0;) {
        Entry& e = m_entries[i];
        const QString path = m_folder + e.name;
        if (e.hadFile) {
            if (!filewriter::rename(asidePath(e.name), path)) note(path, filewriter::reason());
        } else if (QFile::exists(path)) {
            // The file was not there before: the new one goes.
            QFile newFile(path);
            if (!newFile.remove()) note(path, newFile.errorString());
        }
    }
    // The files before are back only once the folder is on the disk.
    if (done > 0 && !filewriter::syncFolder(m_folder))
        note(m_folder + m_entries[done - 1].name, filewriter::reason());
    // What never got into place is no use any more.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i].adopted && !m_entries[i].staged.isEmpty()) QFile::remove(m_entries[i].staged);
}

void WorkingSetChange::keepStaged() {
    m_ended = true;
    m_entries.clear();
}

void WorkingSetChange::abandon() {
    for (const Entry& e : m_entries)
        if (!e.adopted && !e.staged.isEmpty()) QFile::remove(e.staged);
    m_entries.clear();
}
