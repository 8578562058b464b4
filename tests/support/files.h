#pragma once
// Whole-file reads and writes for tests that set up or inspect files byte by
// byte, bypassing the program's own readers and writers.

#include <QByteArray>
#include <QString>

namespace testfiles {

// The file's bytes; empty when it is missing or unreadable.
QByteArray bytesOf(const QString& path);

// Replaces the file with data; false when it cannot be written in full.
// Callers assert on it, so that a fixture that failed to write stops its test.
[[nodiscard]] bool writeBytes(const QString& path, const QByteArray& data);

}  // namespace testfiles
