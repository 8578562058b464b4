// What the whole jobs of bench/wholejobs_bench.cpp make, written into a
// folder so that two builds can be compared file for file (scripts/
// bench-compare does): a change that only makes a job cheaper must leave
// every one of these files as it was.
//
// For the generated families (familygen/sizedfamily.h: 12, 1,000, 5,000 and
// 14,987 persons) and for every GEDCOM file of the corpus imported into an
// empty family: the family saved as a family file and exported as a GEDCOM
// file; a generated family's export imported into an open family of 12
// persons, saved and exported again; and for the corpus families and the
// generated families up to 1,000 persons the pages of the eight reports as
// their previews build them (every text with its place and font, every
// line, the header and footer of each page) and the family web pages. The
// clock stands still, so the dates the files carry are the same each run.
//
// joboutputs FOLDER [CORPUS-FOLDER]

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include "bench/programfolders.h"
#include "bench/tempfolder.h"
#include "database/familyfile.h"
#include "database/familyfileio.h"
#include "database/messages.h"
#include "database/names.h"
#include "database/openfamily.h"
#include "database/vars.h"
#include "familygen/sizedfamily.h"
#include "gedcom/gedcomexport.h"
#include "gedcom/gedimport.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindow_lifecycle.h"
#include "platform/core/clock.h"
#include "platform/gui/twips.h"
#include "platform/gui/useraction.h"
#include "platform/print/pagedocument.h"
#include "print/printpreviewwindow.h"
#include "print/reporttable.h"
#include "startup/startup.h"
#include "webpages/makepages.h"
#include "webpages/webfamily.h"
#include "windowhelpers/mainwindowroads.h"

namespace {

constexpr quint32 kSeed = 1;
const SubmitterDetails kSubmitter{"Ann Example", "1 Main Road",    "Springfield", "",
                                  "555 0100",    "ann@example.org"};

[[noreturn]] void fail(const QString& what) {
    qFatal("%s", qPrintable(what));
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) fail("cannot write " + path);
}

// A fresh working folder for the main window's family, emptied.
void freshFamily(QTemporaryDir& work) {
    MainWindow& w = theMainWindow();
    for (const QString& f : QDir(work.path()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(work.path() + QLatin1Char('/') + f);
    w.family().folder = benchfolder::madePath(work) + QLatin1Char('/');
    w.family().config = ConfigRecord();
    w.family().marriages.fill(MarriageRecord());
    w.family().deletedCount = 0;
    w.updateMainWindow();
}

void open(const QString& file) {
    if (!LoadFamilyFile(theMainWindow().family(), file)) fail("cannot open " + file);
}

// False when the file was refused.
bool importInto(const QString& ged) {
    OpenFamily& family = theMainWindow().family();
    gedcom::GedcomText text;
    gedcom::ImportResult result;
    const gedcom::ImportTemporaryFiles temporary(family);
    const bool imported = gedcom::ValidateGedcomFile(ged, text) &&
                          gedcom::ConvertForImport(family, text, result) &&
                          gedcom::MergeImport(family, result, ged).result == gedcom::MergeResult::Ok;
    theMainWindow().updateMainWindow();
    return imported;
}

// The open family saved as name.tvk and exported as name.ged.
void saveAndExport(const QString& out, const QString& name) {
    OpenFamily& family = theMainWindow().family();
    if (!SaveFamilyFile(family, out + name + QStringLiteral(".tvk"))) fail("cannot save " + name);
    if (GenerateGedcom(family, out + name + QStringLiteral(".ged"), kSubmitter).result !=
        GedcomExportResult::Created)
        fail("cannot export " + name);
}

// Every recorded page of the document as text.
QByteArray pagesText(const PageDocument& doc) {
    QString s;
    QTextStream t(&s);
    t.setRealNumberPrecision(10);
    const QList<PageFont>& fonts = doc.fonts();
    for (int p = 1; p <= doc.pageCount(); ++p) {
        const DocumentPage& page = doc.page(p);
        t << "page " << p << ' ' << page.width << 'x' << page.height << " margins " << page.marginLeft << ' '
          << page.marginRight << ' ' << page.marginTop << ' ' << page.marginBottom << '\n';
        t << "  header " << page.header << " | footer " << page.footer << " | " << page.headerFont.name << ' '
          << page.headerFont.size << ' ' << page.headerFont.bold << page.headerFont.italic << '\n';
        for (const PageText& x : page.texts) {
            const PageFont f = x.font >= 0 && x.font < fonts.size() ? fonts[x.font] : PageFont();
            t << "  text " << x.topLeft.x() << ',' << x.topLeft.y() << ' ' << f.name << ' ' << f.size << ' '
              << f.bold << f.italic << ' ' << x.colour << " [" << x.text << "]\n";
        }
        for (const PageLine& l : page.lines)
            t << "  line " << l.from.x() << ',' << l.from.y() << ' ' << l.to.x() << ',' << l.to.y() << ' '
              << l.width << ' ' << l.colour << ' ' << l.style << '\n';
    }
    t.flush();
    return s.toUtf8();
}

// The eight reports of the open family, each as its preview builds it for
// the couple the main window shows.
void writeReports(const QString& out, const QString& name) {
    MainWindow& w = theMainWindow();
    for (const ReportDescription& report : AllReports()) {
        PrintPreviewWindow preview(w.family(), report.type, &w);
        preview.vars().couple = w.view().couple;
        preview.show();
        preview.load();
        QCoreApplication::processEvents();
        if (preview.document().pageCount() == 0 && !preview.unloaded()) {
            auto* build = preview.findChild<QPushButton*>(QStringLiteral("Command14"));
            if (build && build->isEnabled()) build->click();
            QCoreApplication::processEvents();
        }
        writeBytes(out + name + QStringLiteral("-report%1.txt").arg(ReportNumber(report.type)),
                   pagesText(preview.document()));
        preview.close();
    }
}

void writeWebPages(const QString& out, const QString& name) {
    const QString folder = out + name + QStringLiteral("-web/");
    QDir().mkpath(folder);
    WebPageState s;
    s.SaveFolder = folder;
    s.CoupleList = BuildCoupleList(theMainWindow().family());
    if (WritePageSet(theMainWindow().family(), s, folder).end != RunEnd::Finished)
        fail("cannot write the web pages of " + name);
}

}  // namespace

int main(int argc, char** argv) {
    twips::useWholePixelScale();
    ProgramApplication app(argc, argv);
    if (argc < 2) fail("joboutputs FOLDER [CORPUS-FOLDER]");
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    const QString corpus =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(TORVAK_GEDCOM_CORPUS_DIR);
    QDir().mkpath(out);
    setMainWindowEntry(StartupEntry());
    setMainWindowRoads(LowerRoomRoads());
    sysclock::setFixedNow(QDateTime(QDate(2024, 1, 31), QTime(12, 34, 56)));

    const benchfolder::ProgramFolders program;
    QTemporaryDir work, files;
    MainWindow& w = theMainWindow();
    freshFamily(work);
    LoadMainWindow();
    w.show();

    const QString small = benchfolder::madePath(files) + QStringLiteral("/small.tvk");
    writeBytes(small, familyfile::encode(familygen::sizedFamily(kSeed, familygen::kSmallFamily),
                                         familyfile::Stamp{20240131123456.0, 1, 0}));
    for (const int persons : {familygen::kSmallFamily, 1000, 5000, familygen::kLargestFamily}) {
        const QString name = QStringLiteral("generated%1").arg(persons);
        const QString tvk = files.path() + QLatin1Char('/') + name + QStringLiteral(".tvk");
        writeBytes(tvk, familyfile::encode(familygen::sizedFamily(kSeed, persons),
                                           familyfile::Stamp{20240131123456.0, 1, 0}));
        freshFamily(work);
        open(tvk);
        saveAndExport(out, name);
        if (persons <= 1000) {
            writeReports(out, name);
            writeWebPages(out, name);
        }
        freshFamily(work);
        open(small);
        if (!importInto(out + name + QStringLiteral(".ged"))) fail("cannot import " + name);
        saveAndExport(out, name + QStringLiteral("-imported"));
    }

    const QStringList geds =
        QDir(corpus).entryList({QStringLiteral("*.ged"), QStringLiteral("*.GED")}, QDir::Files, QDir::Name);
    if (geds.isEmpty()) fail("no GEDCOM files in " + corpus);
    for (const QString& ged : geds) {
        const QString name = QStringLiteral("corpus-") + QFileInfo(ged).completeBaseName();
        freshFamily(work);
        if (!importInto(corpus + QLatin1Char('/') + ged)) {
            writeBytes(out + name + QStringLiteral("-refused.txt"), QByteArray());
            continue;
        }
        saveAndExport(out, name);
        writeReports(out, name);
        writeWebPages(out, name);
    }
    destroyMainWindow();
    return 0;
}
