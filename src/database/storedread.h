#pragma once

#include <optional>
#include <utility>

#include <QtGlobal>

#include "platform/core/fileresult.h"

// A record as read from its working file: the record, or the read that
// failed (the file, the record and the system's reason). A road that writes
// the record back asks first and stops on a failure before any write,
// handing failure() up as its failed write would be, so that nothing is
// written and its guard reports it; a window that only shows the record
// takes shown(), blank when it could not be read, and never writes that back.
//
// record() and failure() stop the program in every build, Release included,
// when asked of the wrong kind of read: the blank of a failed read written
// back would lose the person it stands for, which is worse than stopping.
template <typename Record>
class [[nodiscard]] StoredRead {
public:
    StoredRead(Record record) : m_record(std::move(record)) {}  // NOLINT: a record read
    StoredRead(FileFailure failure, Record blank = Record())    // NOLINT: a failed read
        : m_record(std::move(blank)), m_failure(std::move(failure)) {}

    bool ok() const { return !m_failure; }
    explicit operator bool() const { return ok(); }
    // The record; only for a read that is ok().
    const Record& record() const {
        if (!ok()) qFatal("StoredRead::record() asked of a read that failed");
        return m_record;
    }
    // The read that failed; only for a read that is not ok().
    const FileFailure& failure() const {
        if (ok()) qFatal("StoredRead::failure() asked of a read that worked");
        return *m_failure;
    }
    // For a window that only shows it: blank when it could not be read.
    const Record& shown() const { return m_record; }

private:
    Record m_record;
    std::optional<FileFailure> m_failure;
};
