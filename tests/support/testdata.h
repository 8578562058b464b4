#pragma once
// The folders of fixed test input, all from the build's configuration
// (testpaths.h): the small fixtures under tests/data, the program's own data
// files, and the GEDCOM corpus, which lives outside the project and may be
// missing; tests that read it skip with a message saying where it was looked
// for.

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include "testpaths.h"

namespace testdata {

// Each folder path ends with "/".
inline QString fixtures() {
    return QStringLiteral(TORVAK_TEST_DATA_DIR "/");
}
inline QString programFiles() {
    return QStringLiteral(TORVAK_PROGRAM_FILES_DIR "/");
}
inline QString gedcomCorpus() {
    return QStringLiteral(TORVAK_GEDCOM_CORPUS_DIR "/");
}
inline bool hasGedcomCorpus() {
    return QDir(gedcomCorpus()).exists();
}

}  // namespace testdata

// In a test body or SetUp: skips the test, saying where the corpus was looked
// for, when the GEDCOM corpus is not there.
#define SKIP_WITHOUT_GEDCOM_CORPUS()                                                 \
    if (!testdata::hasGedcomCorpus())                                                \
    GTEST_SKIP() << "No GEDCOM corpus at " << testdata::gedcomCorpus().toStdString() \
                 << " (configure TORVAK_GEDCOM_CORPUS_DIR to run these tests)"
