// Every writer of a file the user keeps, and of the settings file, in a
// folder where no new file may be made (the user may change the file but
// not add one beside it): the write fails, since each writes its new
// version beside the old one first, and the box the user sees names the
// folder as the cause and the system's reason, and the old file stays.

#include <cerrno>
#include <functional>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "database/familyfileio.h"
#include "database/files.h"
#include "database/openfamily.h"
#include "database/settingkeys.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "gedcom/gedcomexport.h"
#include "platform/core/filewriter.h"
#include "platform/core/messagebox.h"
#include "platform/print/pagedocument.h"
#include "platform/print/pagerenderer.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/files.h"
#include "support/testenv.h"
#include "webpages/makepages.h"
#include "webpages/webfamily.h"
#include "windowhelpers/familyfilemessage.h"
#include "windowhelpers/notices.h"

namespace newfilerefused_test {
namespace {

class NewFileRefused : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(AppDataPath + files::SettingsFolder));
        testfamily::write(family(), {{1, "Ann", "SMITH", "F"}, {2, "Bob", "SMITH", "M"}}, {{1, 2, 1, {}}});
        testenv::messages().clear();
    }

    OpenFamily& family() const { return m_work.family(); }
    QString folder() const { return m_out.path() + u'/'; }
    // The box shown last, or the text a writer handed back.
    static QString lastBox() {
        const auto& asked = testenv::messages().requests();
        return asked.isEmpty() ? QString() : asked.last().text;
    }

    testfamily::WorkFolder m_work;
    QTemporaryDir m_out;
};

TEST_F(NewFileRefused, EveryWritersBoxNamesTheFolderAsTheCause) {
    const QString settingsFolder = PathOf(SettingsFilePath());
    const struct {
        const char* what;
        QString file;    // the file written, which is there already
        QString folder;  // where no new file may be made
        // Writes it and answers what the user is told.
        std::function<QString(const QString& file)> write;
    } writers[] = {
        {"the family file", folder() + "family.tvk", folder(),
         [this](const QString& file) {
             testenv::messages().setNextAnswers({mb::OK});
             const SaveResult saved = SaveFamilyFile(family(), file);
             if (saved) return QString();
             ShowSaveFailure(file, saved.failure());
             return lastBox();
         }},
        {"the settings file", SettingsFilePath(), settingsFolder,
         [](const QString&) {
             testenv::messages().setNextAnswers({mb::OK});
             const FileResult written = settings::write(settings::UserName, QStringLiteral("Ann Smith"));
             if (written) return QString();
             TellSettingsNotSaved(QStringLiteral("Options"), written.failure());
             return lastBox();
         }},
        {"a GEDCOM export", folder() + "family.ged", folder(),
         [this](const QString& file) {
             const GedcomExportOutcome made = GenerateGedcom(family(), file, SubmitterDetails{"Ann Smith"});
             return made.result == GedcomExportResult::Failed && made.message ? made.message->text
                                                                              : QString();
         }},
        {"a PDF of a report", folder() + "report.pdf", folder(),
         [](const QString& file) {
             PageDocument document;
             document.startDoc();
             document.printText(QStringLiteral("A report"));
             document.endDoc();
             QString error;
             return pagerender::writePdf(document, file, 1, 1, &error) ? QString() : error;
         }},
        {"the web pages", folder() + "famnames.htm", folder(),
         [this](const QString&) {
             WebPageState state;
             state.CoupleList = BuildCoupleList(family());
             const PageSetResult made = WritePageSet(family(), state, folder());
             return made.failure ? made.failure->text : QString();
         }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(testfiles::writeBytes(w.file, "the old file"));
        QString told;
        {
            testfiles::FailingWriter disk;
            disk.refuseNewFilesIn(w.folder);
            told = w.write(w.file);
        }
        EXPECT_TRUE(told.contains(QStringLiteral("No new file may be made in the folder \"") + w.folder +
                                  QStringLiteral("\": ") + filewriter::systemReason(EACCES)))
            << told.toStdString();
        EXPECT_EQ(testfiles::bytesOf(w.file), "the old file");
        EXPECT_EQ(QDir(w.folder).entryList({QStringLiteral(".tvksave*")}, QDir::Files | QDir::Hidden),
                  QStringList());
    }
}

}  // namespace
}  // namespace newfilerefused_test
