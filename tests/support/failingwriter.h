#pragma once
// A file writer that fails where a test says, as a broken or full disk
// would: at the Nth write or rename (that one only; it puts down half of
// its bytes first), or once a number of bytes has been written (that write
// puts down what still fits, it and every later write report a full disk).
// Installed for its lifetime; it counts every write and rename it sees.

#include <QFileDevice>
#include <QStringList>

#include "database/filewriter.h"

namespace testfiles {

class FailingWriter : public filewriter::FileWriter {
public:
    FailingWriter() { filewriter::install(this); }
    ~FailingWriter() override { filewriter::install(nullptr); }
    FailingWriter(const FailingWriter&) = delete;
    FailingWriter& operator=(const FailingWriter&) = delete;

    // The nth write or rename from now fails (from 1; 0: none).
    void failAt(int n) {
        m_failAt = m_count + n;
        if (n <= 0) m_failAt = 0;
    }
    // Writing fails once this many bytes more have been written (below 0: no limit).
    void limitBytes(qint64 bytes) {
        m_byteLimit = bytes;
        m_bytes = 0;
    }
    // Writes and renames seen since installed.
    int count() const { return m_count; }
    // The file each of them went to (the target of a rename).
    const QStringList& paths() const { return m_paths; }
    bool failed() const { return m_failed; }

    filewriter::Result write(QFileDevice& file, QByteArrayView data) override {
        m_paths << file.fileName();
        if (++m_count == m_failAt) {
            m_failed = true;
            file.write(data.data(), data.size() / 2);
            return filewriter::Result::Failed;
        }
        if (m_byteLimit >= 0 && m_bytes + data.size() > m_byteLimit) {
            m_failed = true;
            const qint64 fits = std::max<qint64>(0, m_byteLimit - m_bytes);
            file.write(data.data(), fits);
            m_bytes += fits;
            return filewriter::Result::DiskFull;
        }
        m_bytes += data.size();
        return FileWriter::write(file, data);
    }

    bool rename(const QString& from, const QString& to) override {
        m_paths << to;
        if (++m_count == m_failAt) {
            m_failed = true;
            return false;
        }
        return FileWriter::rename(from, to);
    }

private:
    int m_count = 0;
    int m_failAt = 0;
    qint64 m_byteLimit = -1;
    qint64 m_bytes = 0;
    bool m_failed = false;
    QStringList m_paths;
};

}  // namespace testfiles
