#pragma once
// A disk that fills as a real one does, below every layer of the program (the
// file classes and their buffers included): while a FillingDisk lives, the
// system's write to a file in its folder puts down what still fits and says
// so by its count alone, and every write after that fails with "No space left
// on device". The test program's own write stands in for the system's one;
// writes to any other file go through untouched.

#include <QString>

namespace testfiles {

class FillingDisk {
public:
    // room: the bytes the files in folder may still take, all together.
    FillingDisk(const QString& folder, qint64 room);
    ~FillingDisk();
    FillingDisk(const FillingDisk&) = delete;
    FillingDisk& operator=(const FillingDisk&) = delete;
};

}  // namespace testfiles
