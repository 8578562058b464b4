#pragma once
// The working files a report reads in a loop, each read whole once for the
// build: the person file, the marriage-detail file and the notes file. A
// record number outside the file reads nothing and says so, so that a
// damaged family never makes a report read past its files; a file that
// cannot be read is kept as the reader's failure.

#include <optional>

#include <vector>

#include <QByteArray>
#include <QString>

#include "database/records.h"
#include "platform/core/fileresult.h"

struct OpenFamily;

class ReportRecordReader {
public:
    // Reads "torvak.Per", "torvak.mce" and "torvak.not" of the family's
    // working folder.
    explicit ReportRecordReader(const OpenFamily& family);

    // Whole records in the person file (0 when it could not be read).
    int personCount() const { return int(m_persons.size() / PersonRecord::kSize); }
    // Person n into out; false (out untouched) when there is no record n.
    // Each record is decoded once: a list reads most persons several times
    // (as entries, children and partners).
    bool person(int n, PersonRecord& out) const;
    // Marriage detail n into out; false (out untouched) when there is none.
    bool marriageDetail(int n, MarriageDetailRecord& out) const;
    // The notes chain from record first, as ReadNotes reads it.
    QString notes(qint32 first) const;
    // The first of the files that could not be read: the file, the record
    // and the reason. Its records read as missing; the report is refused.
    const std::optional<FileFailure>& unreadable() const { return m_unreadable; }

private:
    QByteArray wholeWorkingFile(const OpenFamily& family, const QString& name, int recordSize);

    std::optional<FileFailure> m_unreadable;
    QByteArray m_persons;
    mutable std::vector<PersonRecord> m_decoded;  // person n at n - 1, once read
    mutable std::vector<bool> m_read;
    QByteArray m_details;
    QByteArray m_notes;
};
