// Every reader of a whole working file reads it through the program's one
// reader: a disk that fails the read stops the work with the file, the
// record the read met and the system's reason, and changes nothing.

#include <functional>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "database/familyfile.h"
#include "database/names.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "database/roadguard.h"
#include "database/undo.h"
#include "database/workingfiles.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/files.h"
#include "support/recordinghooks.h"

namespace wholereads_test {
namespace {

// One case of the check below: a label for the trace, the working file whose read is made to fail,
// the record number the disk fails at, and a call that does the whole read and returns the failure
// it met, if any.
struct WholeRead {
    const char* what;
    const QString* file;
    int record;  // the record whose read fails
    std::function<std::optional<FileFailure>(OpenFamily&)> read;
};

// Turns a FileResult into what the cases return: nothing when the result tests true, else the
// failure it carries.
std::optional<FileFailure> failureOf(const FileResult& result) {
    if (result) return std::nullopt;
    return result.failure();
}

const WholeRead kReads[] = {
    {"the undo copy", &files::Person, 2,
     [](OpenFamily& family) {
         return failureOf(SaveUndoPoint(family, QStringLiteral("Undo editing of Bob")));
     }},
    {"the copies a road's guard keeps", &files::Notes, 1,
     [](OpenFamily& family) {
         RoadGuard guard(family);
         // The failure the guard met while being built is taken before finish runs; finish is
         // still called, its result cast away, so the guard is ended the same way in every case.
         std::optional<FileFailure> before = guard.failedBefore();
         static_cast<void>(guard.finish(RecordChange()));
         return before;
     }},
    {"the marriage table", &files::Marriage, 2,
     [](OpenFamily& family) { return failureOf(LoadMarriages(family)); }},
    {"the family file's records", &files::MarriageDetail, 1,
     [](OpenFamily& family) {
         bool ok = false;
         std::optional<FileFailure> unread;
         // The null argument asks for no reason text; the family returned and ok are ignored, and
         // only the failure written through the last pointer is returned.
         static_cast<void>(familyfile::storedFromWorkingFiles(family, family.folder, ok, nullptr, &unread));
         return unread;
     }},
};

// Every working file and both undo files, keyed by name, so the comparison also catches a failed
// read that wrote to the undo copy.
std::map<QString, QByteArray> filesOf(const testfamily::WorkFolder& work) {
    std::map<QString, QByteArray> m;
    for (const QString& f : testfamily::kWorkingFiles) m[f] = work.bytes(f);
    for (const QString* f : {&files::UndoPerson, &files::UndoConfig}) m[*f] = work.bytes(*f);
    return m;
}

TEST(WholeReads, ADiskThatFailsTheReadNamesTheFileTheRecordAndTheReason) {
    for (const WholeRead& r : kReads) {
        SCOPED_TRACE(r.what);
        testfamily::WorkFolder work;
        OpenFamily& family = work.family();
        RecordingHooks hooks;
        // The family is written afresh for each case, so no case sees what the one before left.
        testfamily::write(family, {{1, "Ann", "Smith", "F"}, {2, "Bob", "Brown", "M"}},
                          {{1, 0, 0, {1, 2}}, {2, 2, 1, {}, false, false, "1 May 1950", "Leeds"}});
        // Two note records of 'n' bytes, so the notes file has a record 1 for the road guard's
        // case to fail at.
        ASSERT_TRUE(
            testfiles::writeBytes(family.folder + files::Notes, QByteArray(2 * NoteRecord::kSize, 'n')));
        const std::map<QString, QByteArray> before = filesOf(work);
        // The FailingWriter lives only inside this lambda, so it is gone before the files are
        // compared below.
        const std::optional<FileFailure> failed = [&] {
            testfiles::FailingWriter disk;
            disk.failRead(*r.file, r.record);
            return r.read(family);
        }();
        ASSERT_TRUE(failed.has_value());
        // The failure names the full path in the family's folder, the read step, the record the
        // disk was told to fail at, and the disk's own reason.
        EXPECT_EQ(failed->path, family.folder + *r.file);
        EXPECT_EQ(failed->step, writestep::Read);
        EXPECT_EQ(failed->record, r.record);
        EXPECT_EQ(failed->reason, testfiles::FailingWriter::brokenReason());
        EXPECT_EQ(filesOf(work), before);
    }
}

}  // namespace
}  // namespace wholereads_test
