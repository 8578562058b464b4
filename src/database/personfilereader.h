#pragma once
// The person file "torvak.Per" opened once for a run of reads. Pop-up lists,
// pickers, reports and exports read many person records in a row; opening the
// file for each would cost far more than the reads. Like every reader of the
// working files it opens the family's fileToRead, so that while a failed
// road's put-back is pending it reads the family as it was before that road.

#include <optional>

#include <QFile>
#include <QString>

#include "database/openfamily.h"
#include "database/recordfile.h"
#include "database/records.h"
#include "platform/core/fileresult.h"

class PersonFileReader {
public:
    // Opens the family's person file; while its folder is not known nothing
    // is opened and every read fails.
    explicit PersonFileReader(const OpenFamily& family);

    bool isOpen() const { return m_file.isOpen(); }
    // Whole records in the file (0 when it could not be opened).
    int count() const;
    // Reads record n into out. A number outside 1..count() is PastEnd and a
    // file that cannot be read is Failed; both leave out as it was.
    recordfile::Read read(int n, PersonRecord& out);
    // What the last read that failed met: the file, the record and the
    // system's reason (a file that could not be opened, its reason for that
    // and no record).
    const FileFailure& lastFailure() const { return m_failure; }
    // The first read that failed, for a window that reads many persons in a
    // row and tells what it could not read once it has done; nothing while
    // every read gave its record or met the end of the file.
    const std::optional<FileFailure>& firstFailure() const { return m_firstFailure; }
    // Record n as the program shows it (the family name in capitals while
    // "Auto uppercase family names" is on); false when there is no record n.
    bool readShown(int n, PersonRecord& out);

private:
    // Opens path for reading; an empty path names no file and opens nothing.
    void open(const QString& path);

    QFile m_file;
    QString m_openError;
    FileFailure m_failure;
    std::optional<FileFailure> m_firstFailure;
};
