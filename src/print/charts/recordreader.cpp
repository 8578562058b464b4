/*
 * Each working file is loaded whole into memory when the reader is built, and later reads decode
 * records straight from those bytes after checking the record number against the count of whole
 * records. Persons are decoded lazily into a cache on first request; marriage details and notes
 * are decoded on every call.
 */
#include "print/charts/recordreader.h"

#include "database/familyfile.h"
#include "database/names.h"
#include "database/openfamily.h"
#include "database/recordfile.h"

// The whole working file, or nothing when there is no working folder or the
// file cannot be read.
QByteArray ReportRecordReader::wholeWorkingFile(const OpenFamily& family, const QString& name,
                                                int recordSize) {
    QByteArray bytes;
    // With no working folder the array stays empty, so every count built on it is 0 and every read
    // fails.
    if (family.folder.isEmpty()) return bytes;
    // Only the first failure is kept: a later unreadable file never overwrites it.
    if (FileResult read = recordfile::readWhole(family.fileToRead(name), recordSize, bytes);
        !read && !m_unreadable)
        m_unreadable = read.failure();
    return bytes;
}

ReportRecordReader::ReportRecordReader(const OpenFamily& family)
    : m_persons(wholeWorkingFile(family, files::Person, PersonRecord::kSize)),
      m_details(wholeWorkingFile(family, files::MarriageDetail, MarriageDetailRecord::kSize)),
      m_notes(wholeWorkingFile(family, files::Notes, NoteRecord::kSize)) {}

bool ReportRecordReader::person(int n, PersonRecord& out) const {
    if (n < 1 || n > personCount()) return false;
    // The cache is sized on the first successful request; m_read marks which slots already hold a
    // decoded record.
    if (m_read.empty()) {
        m_decoded.resize(size_t(personCount()));
        m_read.assign(size_t(personCount()), false);
    }
    const auto k = size_t(n - 1);
    if (!m_read[k]) {
        m_decoded[k] = PersonRecord::decode(m_persons.constData() + qsizetype(k) * PersonRecord::kSize);
        m_read[k] = true;
    }
    out = m_decoded[k];
    return true;
}

bool ReportRecordReader::marriageDetail(int n, MarriageDetailRecord& out) const {
    // Only whole records count: 250 bytes with a record size of 100 give records 1 and 2, and n =
    // 3 reads nothing.
    if (n < 1 || n > m_details.size() / MarriageDetailRecord::kSize) return false;
    out =
        MarriageDetailRecord::decode(m_details.constData() + qsizetype(n - 1) * MarriageDetailRecord::kSize);
    return true;
}

QString ReportRecordReader::notes(qint32 first) const {
    return familyfile::readNoteChain(m_notes, first);
}
