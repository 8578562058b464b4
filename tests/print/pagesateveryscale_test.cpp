// The printed pages of the person data sheet and the pedigree chart are the
// same at every display scale and every way of scaling, and however often
// they are built: the same PDF pages, pixel for pixel. The display scale is
// fixed when a program starts, so the comparing test runs this program once
// per scale, each run writing its pages, and compares what they wrote.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "database/messages.h"
#include "database/settingsfile.h"
#include "platform/core/clock.h"
#include "platform/print/pagerenderer.h"
#include "print/printpreviewwindow.h"
#include "print/reporttable.h"
#include "support/family.h"
#include "support/pdf.h"
#include "support/testdata.h"
#include "support/userinput.h"
#include "support/waiting.h"

namespace {

// Where a run started by the comparing test writes its pages.
const char* const kPagesFolder = "TORVAK_PRINTED_PAGES";

const int kReports[] = {1, 3};  // the person data sheet, the pedigree chart

QString pdfName(int report, const char* build) {
    return QStringLiteral("report%1-%2.pdf").arg(report).arg(QLatin1String(build));
}

class PagesOfOneRun : public ::testing::Test {
protected:
    void SetUp() override {
        InitMessages();
        sysclock::setFixedNow(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
        testfamily::write(family(),
                          {
                              {1, "John William", "SMITH", "M", "1 Jan 1950", ""},
                              {2, "Mary", "JONES", "F", "4 Apr 1952", "8 Aug 2020"},
                              {3, "Tom", "SMITH", "M", "1976", ""},
                              {4, "Harold", "SMITH", "M", "2 Feb 1920", "5 May 1990"},
                              {5, "Edith", "BROWN", "F", "1922", ""},
                          },
                          {
                              {1, 0, 0, {4, 5, 2}},
                              {2, 1, 2, {3}, false, false, "12 Mar 1975"},
                              {3, 4, 5, {1}, false, false, "1945"},
                          });
        family().selected.PerNum = 1;
        family().selected.GivenNames = QStringLiteral("John William");
        family().selected.FamName = QStringLiteral("SMITH");
        // The settings a new user starts with, the program's template, with
        // the data sheet in a font of its own, other than the one a new page
        // document starts in.
        QFile settingsTemplate(testdata::programFiles() + "Torvak.In~");
        ASSERT_TRUE(settingsTemplate.open(QIODevice::ReadOnly));
        QByteArray settings = settingsTemplate.readAll();
        const qsizetype sheet = settings.indexOf("[Print Data]");
        ASSERT_GE(sheet, 0);
        const QByteArray font = "FontName=Arial\nFontSize=10";
        const qsizetype at = settings.indexOf(font, sheet);
        ASSERT_GT(at, sheet);
        settings.replace(at, font.size(), "FontName=Times New Roman\nFontSize=12");
        QDir().mkpath(QFileInfo(SettingsFilePath()).path());
        QFile file(SettingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(settings), settings.size());
        PrintPreviewWindow::setSystemPrinterOrientation(1);
    }

    testfamily::WorkFolder folder;
    OpenFamily& family() const { return folder.family(); }
    // Documents started since the window was made.
    int buildsSeen = 0;
};

// One run's part: each report built as its menu item opens it, written as a
// PDF file, then built again with the items panel's Preview and written
// again. Only a run the comparing test starts does this.
TEST_F(PagesOfOneRun, WrittenByOneRun) {
    const QString pages = qEnvironmentVariable(kPagesFolder);
    if (pages.isEmpty()) GTEST_SKIP() << "a part of PrintedPagesAtEveryScale";
    for (int report : kReports) {
        SCOPED_TRACE(report);
        PrintPreviewWindow preview(family(), ReportTypeOf(report));
        preview.vars().couple.partner = 2;
        preview.show();
        preview.load();
        const PageDocument& doc = preview.document();
        QObject::connect(&doc, &PageDocument::pageStart, &preview, [&doc, this] {
            if (doc.pageCount() == 1) ++buildsSeen;
        });
        ASSERT_GT(doc.pageCount(), 0);
        QString error;
        ASSERT_TRUE(
            pagerender::writePdf(doc, pages + "/" + pdfName(report, "first"), 1, doc.pageCount(), &error))
            << error.toStdString();
        // Set Items, the page numbers' box ticked off and on again, Preview:
        // the same report built again in the same window.
        testinput::click(preview.findChild<QPushButton*>(QStringLiteral("butSetItems")));
        auto* pageNumbers = preview.findChild<QCheckBox*>(report == 1 ? QStringLiteral("chkPrintStyle122")
                                                                      : QStringLiteral("chkPrintStyle33"));
        ASSERT_NE(pageNumbers, nullptr);
        testinput::click(pageNumbers);
        testinput::click(pageNumbers);
        auto* previewButton = preview.findChild<QPushButton*>(QStringLiteral("Command14"));
        ASSERT_TRUE(previewButton->isEnabled());
        const int builds = buildsSeen;
        testinput::click(previewButton);
        ASSERT_EQ(buildsSeen, builds + 1);
        ASSERT_GT(doc.pageCount(), 0);
        ASSERT_TRUE(
            pagerender::writePdf(doc, pages + "/" + pdfName(report, "again"), 1, doc.pageCount(), &error))
            << error.toStdString();
        preview.close();
    }
}

// This program once at each scale, the scale factor raising the device
// pixels under the windows' own; every page of every run and build is the
// first run's first build, pixel for pixel.
TEST(PrintedPagesAtEveryScale, AreTheSameAtEveryScaleAndEveryBuild) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList scales{QStringLiteral("1"), QStringLiteral("1.25"), QStringLiteral("1.5"),
                             QStringLiteral("2")};
    // The runs go one after another, each with a private home of its own:
    // this test is one job of ctest's, which runs as many at once as it is
    // given (TORVAK_JOBS), so it starts no more than one process at a time.
    for (const QString& scale : scales) {
        SCOPED_TRACE(scale.toStdString());
        const QString pages = dir.filePath(scale);
        ASSERT_TRUE(QDir().mkpath(pages));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        env.insert(QString::fromLatin1(kPagesFolder), pages);
        // A run does the one test it is asked for, whatever share of the
        // tests this run was given.
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=PagesOfOneRun.WrittenByOneRun")});
        // The safety net only keeps a run that hangs from hanging this test.
        ASSERT_TRUE(run.waitForFinished(int(4 * testwait::kSafetyNet.count())));
        ASSERT_EQ(run.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
    }

    for (int report : kReports) {
        SCOPED_TRACE(report);
        const QString reference = dir.filePath(QStringLiteral("1/") + pdfName(report, "first"));
        const int count = testpdf::pageCount(reference);
        ASSERT_GT(count, 0);
        for (const QString& scale : scales) {
            for (const char* build : {"first", "again"}) {
                const QString path = dir.filePath(scale + "/" + pdfName(report, build));
                SCOPED_TRACE(path.toStdString());
                ASSERT_EQ(testpdf::pageCount(path), count);
                for (int page = 1; page <= count; ++page) {
                    const QImage expected = testpdf::pageImage(reference, page, 100);
                    const QImage actual = testpdf::pageImage(path, page, 100);
                    ASSERT_FALSE(expected.isNull());
                    EXPECT_TRUE(actual == expected) << "page " << page << " differs";
                }
            }
        }
    }
}

}  // namespace
