#pragma once
// The open family: the working folder its records live in, the configuration and marriage table
// read from them, the person the main window shows, whether the family file holds every change,
// and the road under way on it with what a failed road left to put back. Each member says who
// sets it and who clears it. Person and marriage numbers are 16-bit on disk; in memory they are
// int, and isPersonNumber, isMarriageNumber and lastMarriageRecord keep every number read from a
// damaged file inside the records and the marriage table.
//
// While workingFilesDamage is set no family file is written from the working files, unless a
// failed road's put-back is pending: then the family as it was before that road is read from the
// copies the road kept, as every reader reads it through fileToRead(name) and pathToRead(path).
//
// A family file that loads becomes filePath whichever road opened it (menu, start menu, command
// line, automatic start), so that Save writes to that file; the main window keeps no file name of
// its own, and a filePath without a file name makes Save and the exit question run Save As
// (KnownSaveTarget, mainwindow/filecommands.h).
//
// The main window owns the one open family (MainWindow::m_family, reached as family()) and hands
// it to every command, window and road it starts. src/main.cpp registers the splash as the start
// window with that family (showSplash(theMainWindow().family())), so the main window is made,
// still hidden, as the splash starts; the splash makes the family's working folder and opens the
// start-up family file into it. From there the family is reached so:
// - a window takes it in its constructor and keeps it as OpenFamily& m_family (const where it only
//   reads it, as the finder does);
// - the person editor, kept from one opening to the next, takes it in the call that opens it:
//   personEditor(family) (which unloads an editor loaded for another family), startEditing(family)
//   or setRoad(road);
// - a Road is made with it (Road road(family)) and gives it back as road.family() to the road's
//   functions and windows; the reports reach it through ReportContext::family;
// - a free function takes it first: const where it only reads it (PersonToShow, PersonToWriteBack,
//   WriteConfig, connect's relationship queries, PersonFileReader, the GEDCOM export), to change
//   where it changes a count, the marriage table or saved (those record writers, RoadGuard,
//   SaveUndoPoint, RestoreUndo, LoadFamilyFile, SaveFamilyFile, OpenSavedFamily,
//   MarkFamilyUnsaved, gedcom::MergeImport).
// Nothing reads the open family program-wide, so two families side by side keep to their own
// folders and state (OpenFamilies.EachKeepsToItsOwnFolderAndState in tests/database/vars_test.cpp).

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include <QFile>
#include <QString>

#include "database/names.h"
#include "database/records.h"
#include "platform/core/fileresult.h"

// The main window's copy of the selected person, as the family view shows
// it: the family name may be in capitals ("Auto uppercase family names") and
// a blank birth date reads "? ??? ????". It is made from a record but never
// turns back into one, so no record writer takes it; a road that changes the
// selected person writes PersonToWriteBack(family, family.selected.PerNum) with
// the change.
struct SelectedPerson : PersonFields {
    SelectedPerson() = default;
    SelectedPerson(const PersonRecord& shown) : PersonFields(shown) {}  // NOLINT: shown as read
};

// The marriage table: row k holds marriage record k, row 0 is unused. It
// has a row for every marriage number the files allow, kept on the heap so
// that a family can be made anywhere, on the stack of a test or a
// benchmark included. A record is plain numbers, the empty one all zeros:
// a new table is zeroed memory, and a table is copied and compared as one
// block, so that a family (and a road's snapshot of it) costs one pass over
// the table however the program is built, not one call per row.
static_assert(std::is_trivially_copyable_v<MarriageRecord> &&
                  std::has_unique_object_representations_v<MarriageRecord>,
              "marriage tables are copied and compared as bytes");
static_assert(std::bit_cast<std::array<unsigned char, sizeof(MarriageRecord)>>(MarriageRecord{}) ==
                  std::array<unsigned char, sizeof(MarriageRecord)>{},
              "a new marriage table is zeroed memory: the empty record must be all zeros");

class MarriageTable {
public:
    MarriageTable() : m_rows(allocateRows()) {}
    MarriageTable(const MarriageTable& other) : m_rows(allocateRows()) { copyRows(other); }
    MarriageTable& operator=(const MarriageTable& other) {
        copyRows(other);
        return *this;
    }

    // Through a span, so that the builds with the library's range checks
    // on stop at a number past the table.
    MarriageRecord& operator[](int m) { return rows()[std::size_t(m)]; }
    const MarriageRecord& operator[](int m) const { return rows()[std::size_t(m)]; }
    // Rows 0..MaxMarriages: every number a row can have is below size().
    int size() const { return kRows; }
    MarriageRecord* begin() { return m_rows.get(); }
    MarriageRecord* end() { return m_rows.get() + kRows; }
    const MarriageRecord* begin() const { return m_rows.get(); }
    const MarriageRecord* end() const { return m_rows.get() + kRows; }
    void fill(const MarriageRecord& r) { std::fill(begin(), end(), r); }

    // Row for row, field for field: the records have no padding, so equal
    // bytes are equal fields.
    friend bool operator==(const MarriageTable& a, const MarriageTable& b) {
        return std::memcmp(a.begin(), b.begin(), kBytes) == 0;
    }

private:
    static constexpr int kRows = limits::MaxMarriages + 1;
    static constexpr std::size_t kBytes = std::size_t(kRows) * sizeof(MarriageRecord);

    struct FreeRows {
        void operator()(MarriageRecord* rows) const { std::free(rows); }
    };
    // Zeroed memory holds empty records (records are implicit-lifetime
    // types, which calloc creates).
    static MarriageRecord* allocateRows() {
        auto* rows = static_cast<MarriageRecord*>(std::calloc(kRows, sizeof(MarriageRecord)));
        if (!rows) throw std::bad_alloc();
        return rows;
    }
    std::span<MarriageRecord, kRows> rows() const {
        return std::span<MarriageRecord, kRows>(m_rows.get(), kRows);
    }
    void copyRows(const MarriageTable& other) {
        if (this != &other) std::memcpy(begin(), other.begin(), kBytes);
    }

    std::unique_ptr<MarriageRecord, FreeRows> m_rows;
};

// What a file was on disk when it was last looked at: another program that
// writes the file changes at least one of these.
struct FileStamp {
    qint64 size = -1;
    qint64 modifiedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// A working file a failed road changed and whose copy, kept under a hidden
// name beside it, still has to go back (the journal of that road).
struct KeptFile {
    QString path;         // the working file
    QString kept;         // its copy as it was
    bool absent = false;  // the file was not there before the road: it goes
};

// The road under way on one family, and what a failed road left to put
// back. Kept by the family, so that two families never touch each other.
//
// A road stops on the value each of its writes hands back and hands the
// failure to its guard (RoadGuard), which puts the files back and reports
// it. Under that lies a safety net, for code that writes while a road is
// under way without handing the road its value (the options dialog opened
// over the person editor writes the configuration): the first write that
// fails while a road is under way is noted here, every later write of the
// road is refused, and the guard puts the road back and reports that first
// failure even when the road's own value did not carry it.
//
// Every write of a working file under a road takes one door to the net,
// through(): the record helpers' one-record writes, the notes writers' opening
// and pieces, LowerPartnerCounts' opening and records, the cut of the files
// after DropEmptyRoadRecords, and SaveUndoPoint, whose copy of the five files
// is one step. note() and refusedAfterFailure() are its two halves; note() is also
// called alone for a read that fails inside a writer (LowerPartnerCounts in
// connectrecords.cpp, RewriteNotes in notes.cpp), so that the guard hears of
// it like a failed write.
struct RoadState {
    // Guards of the road under way: 0 while no road is under way.
    int depth = 0;
    // The safety net is spread: failures are noted and later writes refused.
    // Tests take it away to show that the roads stop on their values alone.
    bool safetyNet = true;
    // The road's first failure the net caught, or one an inner guard or the
    // guard's own start handed on: set by the writers, cleared by the
    // outermost guard as the road starts and ends.
    std::optional<FileFailure> failure;
    // The put-back that failed and is tried again (RetryPutBack) before the
    // next road, save, open, new family and exit; empty while the working
    // files are whole.
    std::vector<KeptFile> pendingPutBack;
    // The configuration was changed while the put-back was pending (the
    // options): RetryPutBack writes it into the copy it moves back before
    // anything else, so that the family it brings back holds it.
    bool configWithPutBack = false;

    // A write of the current road failed: write nothing more, show no success.
    bool failed() const { return failure.has_value(); }
    // A write asked for after the road failed: refused by the net, so that
    // nothing is written that the put-back would not know of.
    std::optional<FileFailure> refusedAfterFailure(const QString& path) const {
        if (!safetyNet || !failure) return std::nullopt;
        return FileFailure{writestep::Write, path, QStringLiteral("the change had already failed")};
    }
    // A write that failed is caught by the net while a road is under way
    // (the first failure is the one reported); outside a road it is the
    // caller's alone.
    FileResult note(FileResult result) {
        if (safetyNet && !result && depth > 0 && !failure) failure = result.failure();
        return result;
    }
    // One write of the file at path through the net (write() makes it and
    // hands back what it came to): refused once the road has failed, noted
    // when it fails.
    template <class Write>
    FileResult through(const QString& path, Write&& write) {
        if (auto refused = refusedAfterFailure(path)) return *refused;
        return note(std::forward<Write>(write)());
    }
};

struct OpenFamily {
    // The person in the centre of the main window, as shown: set by the
    // family view's redraw and by every road that selects another person;
    // put back by a failed road's guard; never written to a file.
    SelectedPerson selected;
    // The counts and the current person: read with the working files,
    // changed by every writer that adds a person or a marriage and by each
    // selection; put back by a failed road's guard.
    ConfigRecord config;
    // Loaded with the family. The marriage writers write the files only: a
    // road changes a row here and then writes that row. Put back by a failed
    // road's guard and by undo.
    MarriageTable marriages;
    // The family file holds every change: cleared by every writing road and
    // the GEDCOM import, set by the family-file save and load (and put back
    // by a failed road's guard and by undo).
    bool saved = true;
    // Deleted person records: counted by the loader, raised by delete and by
    // retiring an added person, put back by a failed road's guard.
    int deletedCount = 0;
    // The working folder, ending with "/": set at start-up; empty while it
    // is not known, and then no working file is read or written.
    QString folder;
    // The open family file (empty: none yet): changes with each family file
    // opened or saved under a new name. A family without a file may keep
    // here only the folder its file dialogs start in (ending in "/", set by
    // the splash and the start menu's Open); its file name, FileNameOf, is
    // then empty, and Save and the exit question run Save As.
    QString filePath;
    // Why the working files may be neither the family before a change nor
    // after it (a put-back that failed), in the words of the message that
    // said so; empty while they are whole. Set by a road's guard and an undo
    // restore whose put-back failed; cleared when a family file, a new
    // family or an undo set replaces the working files whole. While it is
    // set, no family file is written from them.
    QString workingFilesDamage;
    // Each family file this run opened or saved, as it was on disk just
    // after: set by the family-file load and save, so that a save can tell a
    // file that something else changed since.
    std::map<QString, FileStamp> filesOnDisk;
    // The road under way and a put-back still pending. Mutable: a writer that
    // only reads the family (the configuration's) still stops its road.
    mutable RoadState roadState;

    // The path of a working file of the folder; empty while the folder is
    // not known, so that nothing is read, written or deleted in the current
    // folder.
    QString workingFile(const QString& name) const { return folder.isEmpty() ? QString() : folder + name; }
    // The path a reader opens for a working file. While a failed road's
    // put-back is pending the working file may hold part of that road: its
    // reader gets the copy the road kept instead (an empty path for a file
    // the road made), so that every window, list, report and export shows
    // the family as it was before that road, as Save writes it.
    QString fileToRead(const QString& name) const { return pathToRead(workingFile(name)); }
    // The same for a working file's whole path. A kept copy that is no longer
    // there counts as moved back, as the put-back's retry takes it: the
    // working file then holds the family as it was.
    QString pathToRead(const QString& path) const {
        for (const KeptFile& k : roadState.pendingPutBack)
            if (k.path == path) return k.absent ? QString() : QFile::exists(k.kept) ? k.kept : path;
        return path;
    }

    // A damaged file may hold any number; these keep every lookup inside
    // the records and the marriage table.
    bool isPersonNumber(int p) const { return p >= 1 && p <= config.PersonCount; }
    bool isMarriageNumber(int m) const {
        return m >= 1 && m <= config.MarriageCount && m <= limits::MaxMarriages;
    }
    int lastMarriageRecord() const { return std::clamp<int>(config.MarriageCount, 0, limits::MaxMarriages); }
    // The persons in the family: every record but the deleted ones.
    int liveCount() const { return config.PersonCount - deletedCount; }
};
