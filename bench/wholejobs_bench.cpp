// The jobs a user waits on, measured whole on generated families of 1,000,
// 5,000 and 14,987 persons (familygen/sizedfamily.h: names, dates, places,
// notes of a few lines, one to three partners, up to six children, widows
// who married again), made from one seed:
// - opening a family file until the main window has drawn the family view,
//   against a family of 12 persons;
// - importing the family's own GEDCOM export into an open family of 12
//   persons: reading and checking the file, the conversion and the merge;
// - the All People list, from the items panel's Preview until the preview
//   has drawn its first page;
// - the family web pages, written into an empty folder as the web-page
//   window writes them, its progress line and events included; the counter
//   longest_wait_ms is the longest time the window handled no event in a
//   run (wall-clock time, so a busy machine lengthens it).
// The aims, in processor time on the largest family: the open within 50 ms
// of the 12-person family's, the import within 0.3 s, All People's first
// page within 0.5 s, the web pages within 2 s. Processor time of the whole
// process is what is measured, so a busy machine changes little.

#include <algorithm>
#include <map>
#include <memory>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "bench/programfolders.h"
#include "bench/tempfolder.h"
#include "database/familyfile.h"
#include "database/familyfileio.h"
#include "database/files.h"
#include "database/messages.h"
#include "database/names.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "database/vars.h"
#include "familygen/sizedfamily.h"
#include "gedcom/gedcomexport.h"
#include "gedcom/gedimport.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindow_lifecycle.h"
#if __has_include("platform/core/heap.h")
#include "platform/core/heap.h"
#endif
#include "platform/gui/listcontrol.h"
#include "platform/gui/printcontrol.h"
#include "platform/gui/twips.h"
#include "platform/gui/useraction.h"
#include "platform/print/pagedocument.h"
#include "print/printpreviewwindow.h"
#include "relations/orphanfinder.h"
#include "startup/startup.h"
#include "webpages/makepages.h"
#include "webpages/webfamily.h"
#include "webpages/webpageswindow.h"
#include "windowhelpers/familyfilemessage.h"
#include "windowhelpers/mainwindowroads.h"

namespace {

constexpr quint32 kSeed = 1;

benchfolder::ProgramFolders& programFolders() {
    static benchfolder::ProgramFolders folders;
    return folders;
}

// A family of the size saved as a family file and exported as a GEDCOM
// file, each made once for the run.
struct SavedFamily {
    QTemporaryDir dir;
    QString familyFile;
    QString gedcomFile;
    qint64 gedcomBytes = 0;

    explicit SavedFamily(int persons) {
        programFolders();
        const QString root = benchfolder::madePath(dir) + QLatin1Char('/');
        familyFile = root + QStringLiteral("family.tvk");
        QFile out(familyFile);
        const QByteArray bytes = familyfile::encode(familygen::sizedFamily(kSeed, persons),
                                                    familyfile::Stamp{20240131123456.0, 1, 0});
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) qFatal("cannot write");
        out.close();
    }

    // The family's own export, made as the export window makes it.
    const QString& gedcom() {
        if (!gedcomFile.isEmpty()) return gedcomFile;
        OpenFamily family;
        family.folder = dir.path() + QStringLiteral("/export/");
        QDir().mkpath(family.folder);
        if (!LoadFamilyFile(family, familyFile)) qFatal("cannot open the generated family");
        gedcomFile = dir.path() + QStringLiteral("/family.ged");
        const SubmitterDetails submitter{"Ann Example", "1 Main Road",    "Springfield", "",
                                         "555 0100",    "ann@example.org"};
        if (GenerateGedcom(family, gedcomFile, submitter).result != GedcomExportResult::Created)
            qFatal("cannot export the generated family");
        gedcomBytes = QFile(gedcomFile).size();
        return gedcomFile;
    }
};

SavedFamily& savedFamily(int persons) {
    static std::map<int, std::unique_ptr<SavedFamily>> made;
    auto& f = made[persons];
    if (!f) f = std::make_unique<SavedFamily>(persons);
    return *f;
}

// A working folder of its own for a family.
struct WorkingFolder {
    QTemporaryDir dir;
    QString path() const { return benchfolder::madePath(dir) + QLatin1Char('/'); }
};

// The generated family of that many persons opened in a working folder of
// its own, as Open opens it.
struct OpenedFamily {
    WorkingFolder work;
    OpenFamily family;
    OpenedFamily(int persons, benchmark::State& state) {
        family.folder = work.path();
        if (!LoadFamilyFile(family, savedFamily(persons).familyFile)) state.SkipWithError("not opened");
    }
};

void drainEvents() {
    QCoreApplication::processEvents();
}

// The benchmark on the generated families of 1,000, 5,000 and 14,987
// persons, in milliseconds of the whole process's processor time.
void onGeneratedFamilies(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(5000)->Arg(familygen::kLargestFamily);
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
}

// ---- Opening a family file -------------------------------------------------

// The main window as the program shows it at start, still empty; then the
// family opened into it as Open opens the chosen file: the prompt, the
// load with the window's events running, and the view drawn.
void BM_OpenToDrawnView(benchmark::State& state) {
    const QString file = savedFamily(int(state.range(0))).familyFile;
    WorkingFolder work;
    MainWindow& w = theMainWindow();
    w.family().folder = work.path();
    LoadMainWindow();
    w.show();
    drainEvents();
    for (auto _ : state) {
        w.setBusy(true);
        w.setPrompt(QStringLiteral("Loading ") + FileNameOf(file));
        w.processEvents();
        const SaveResult loaded = LoadFamilyFile(w.family(), file, {}, RunPendingEvents);
        if (!loaded) state.SkipWithError("not opened");
        w.setBusy(false);
        drainEvents();
        // Drawn whole each time, also where the view is what it was.
        w.repaint();
    }
    state.counters["persons"] = w.family().config.PersonCount;
    destroyMainWindow();
}
BENCHMARK(BM_OpenToDrawnView)
    ->Arg(familygen::kSmallFamily)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(familygen::kLargestFamily)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// ---- Importing a GEDCOM file -----------------------------------------------

// The family's export imported into an open family of 12 persons: the file
// read and checked, converted, and merged into the working files. With
// `whole` false only the conversion and the merge are timed, as the import
// window runs them once the file has passed its checks.
void importIntoOpenFamily(benchmark::State& state, bool whole) {
    SavedFamily& saved = savedFamily(int(state.range(0)));
    const QString ged = saved.gedcom();
    const QString small = savedFamily(familygen::kSmallFamily).familyFile;
    WorkingFolder work;
    OpenFamily family;
    family.folder = work.path();
    for (auto _ : state) {
        state.PauseTiming();
        if (!LoadFamilyFile(family, small)) state.SkipWithError("the open family did not open");
        if (whole) state.ResumeTiming();
        gedcom::GedcomText text;
        gedcom::ImportResult result;
        const gedcom::ImportTemporaryFiles temporary(family);
        const bool checked = bool(gedcom::ValidateGedcomFile(ged, text));
        if (!whole) state.ResumeTiming();
        if (!checked || !gedcom::ConvertForImport(family, text, result) ||
            gedcom::MergeImport(family, result, ged).result != gedcom::MergeResult::Ok)
            state.SkipWithError("not imported");
    }
    state.counters["persons"] = family.config.PersonCount;
    state.counters["bytes"] = double(saved.gedcomBytes);
}

void BM_ImportIntoOpenFamily(benchmark::State& state) {
    importIntoOpenFamily(state, true);
}
BENCHMARK(BM_ImportIntoOpenFamily)->Apply(onGeneratedFamilies);

void BM_ImportConversionAndMerge(benchmark::State& state) {
    importIntoOpenFamily(state, false);
}
BENCHMARK(BM_ImportConversionAndMerge)->Apply(onGeneratedFamilies);

// ---- All People ------------------------------------------------------------

// The preview of All People with the items a new user's settings tick,
// built by the items panel's Preview, until its first page is drawn.
void BM_AllPeopleToFirstPage(benchmark::State& state) {
    OpenedFamily opened(int(state.range(0)), state);
    OpenFamily& family = opened.family;
    family.selected = PersonToShow(family, family.config.CurrentPerson);
    PrintPreviewWindow preview(family, ReportType::AllPeopleList);
    preview.show();
    preview.load();
    drainEvents();
    auto* previewButton = preview.findChild<QPushButton*>(QStringLiteral("Command14"));
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Set Items, then a change of an item, which enables Preview again.
        preview.findChild<QPushButton*>(QStringLiteral("butSetItems"))->click();
        preview.enablePreviewAndPrint();
        drainEvents();
        state.ResumeTiming();
        previewButton->click();
        drainEvents();
        preview.printControl()->viewport()->repaint();
        pages = preview.document().pageCount();
    }
    if (pages < 1) state.SkipWithError("no pages");
    state.counters["pages"] = pages;
}
BENCHMARK(BM_AllPeopleToFirstPage)->Apply(onGeneratedFamilies);

// ---- Web pages -------------------------------------------------------------

// The turns of the events during a job: a timer due at once fires at
// every turn, so the longest time between two of its firings (and from the
// start of the job to the first, from the last to the end) is the longest
// time the window answered nothing.
class EventTurns {
public:
    EventTurns() {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { mark(); });
    }
    void start() {
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    void stop() {
        mark();
        m_timer.stop();
    }
    // Over every job measured, in milliseconds.
    double longestMs() const { return double(m_longest) / 1e6; }

private:
    void mark() {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// The whole set written into an empty folder through the web-page window's
// own progress line and events, as its Make Pages writes it once the
// questions are answered.
void BM_WebPages(benchmark::State& state) {
    OpenedFamily opened(int(state.range(0)), state);
    OpenFamily& family = opened.family;
    WebPagesWindow window(family);
    window.show();
    window.progressFrame()->show();
    drainEvents();
    int run = 0;
    PageSetResult written;
    EventTurns turns;
    for (auto _ : state) {
        state.PauseTiming();
        const QString out = opened.work.path() + QStringLiteral("pages%1/").arg(++run);
        QDir().mkpath(out);
        state.ResumeTiming();
        WebPageState& s = window.state();
        s.SaveFolder = out;
        s.CancelPages = 0;
        s.CoupleList = BuildCoupleList(family);
        turns.start();
        written = WritePageSet(family, s, out);
        turns.stop();
        if (written.end != RunEnd::Finished) state.SkipWithError("not written");
    }
    state.counters["files"] = written.pagesWritten;
    state.counters["longest_wait_ms"] = turns.longestMs();
    state.counters["per_file"] = benchmark::Counter(
        written.pagesWritten, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WebPages)->Apply(onGeneratedFamilies)->Iterations(3);

// ---- Jobs that show no progress ----------------------------------------------

// The orphan finder's list: the window shows only the hourglass while it
// looks at every person, so it must stay well under a second.
void BM_OrphanList(benchmark::State& state) {
    OpenedFamily opened(int(state.range(0)), state);
    for (auto _ : state) {
        OrphanFinder finder(opened.family);
        finder.load();
        benchmark::DoNotOptimize(finder.orphanList()->count());
    }
}
BENCHMARK(BM_OrphanList)
    ->Arg(familygen::kLargestFamily)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    // The program's own start, as src/main.cpp makes it (an earlier program
    // measured by scripts/bench-compare may not keep its freed memory).
#if __has_include("platform/core/heap.h")
    heap::keepFreedMemory();
#endif
    twips::useWholePixelScale();
    ProgramApplication app(argc, argv);
    setMainWindowEntry(StartupEntry());
    setMainWindowRoads(LowerRoomRoads());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
