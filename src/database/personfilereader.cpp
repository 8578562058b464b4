/*
 * Reads person records from one file that stays open for the reader's lifetime; the constructor
 * opens the family's fileToRead for the person file, and every read reuses that handle. count
 * gives the number of whole records, capped to int, and read returns Ok, PastEnd or Failed for
 * record n. Each failure replaces lastFailure, while firstFailure keeps only the earliest, so a
 * caller can read many records and report once. readShown wraps read and applies the capitals
 * setting to the family name.
 */
#include "database/personfilereader.h"

#include <algorithm>
#include <limits>

#include "database/names.h"
#include "database/vars.h"
#include "platform/core/filereader.h"
#include "platform/core/text.h"

PersonFileReader::PersonFileReader(const OpenFamily& family) {
    open(family.fileToRead(files::Person));
}

void PersonFileReader::open(const QString& path) {
    // With no path the file stays closed and m_openError stays empty, so every later read fails
    // with an empty reason.
    if (path.isEmpty()) return;
    m_file.setFileName(path);
    if (const FileResult opened = filereader::openToRead(m_file); !opened)
        m_openError = opened.failure().reason;
}

int PersonFileReader::count() const {
    if (!isOpen()) return 0;
    // The record count is a qint64; clamping it keeps a huge file from wrapping to a negative int.
    return static_cast<int>(std::min<qint64>(recordfile::recordCount(m_file, PersonRecord::kSize),
                                             std::numeric_limits<int>::max()));
}

recordfile::Read PersonFileReader::read(int n, PersonRecord& out) {
    if (!isOpen()) {
        // The file, not one of its records: every read fails alike, and a
        // window that reads many persons tells it once.
        m_failure = FileFailure{writestep::Read, m_file.fileName(), m_openError};
        if (!m_firstFailure) m_firstFailure = m_failure;
        return recordfile::Read::Failed;
    }
    // A zero or negative number returns PastEnd without touching the file, so it never sets a
    // failure.
    if (n < 1) return recordfile::Read::PastEnd;
    recordfile::RecordRead r = recordfile::readRecord(m_file, n, PersonRecord::kSize);
    if (r.outcome == recordfile::Read::Ok) out = PersonRecord::decode(r.bytes.constData());
    // A Failed read records both the last failure and, the first time only, the first failure;
    // PastEnd records neither.
    if (r.outcome == recordfile::Read::Failed) {
        m_failure = std::move(r.failure);
        if (!m_firstFailure) m_firstFailure = m_failure;
    }
    return r.outcome;
}

bool PersonFileReader::readShown(int n, PersonRecord& out) {
    if (read(n, out) != recordfile::Read::Ok) return false;
    // The capitals setting is applied only here, so read still gives the family name as stored.
    if (UCaseFamname) out.FamName = UCase(out.FamName);
    return true;
}
