// The GEDCOM export window: submitter boxes, the save dialog, the progress
// strip and the File menu's export command.

#include <functional>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "database/names.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "gedcom/gedcomexport.h"
#include "gedcom/gedcomexportwindow.h"
#include "mainwindow/filemenu.h"
#include "platform/core/dialogservice.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "platform/gui/twips.h"
#include "support/family.h"
#include "support/files.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/recordinghooks.h"
#include "support/settingsfile.h"
#include "support/strictgedcom.h"
#include "support/testenv.h"
#include "support/userinput.h"

using testenv::asked;

namespace {

const QColor kGrey(128, 128, 128);

QColor captionColour(const GedcomExportWindow& w, int i) {
    return w.detailCaption(i)->palette().color(QPalette::WindowText);
}

// The client area of a window whose outer size the design gives in twips.
QSize formSize(double width, double height) {
    // Takes the dialog frame off the outer twips size before converting to pixels, so the result
    // can be compared with the window's client QSize. formSize(6810, 4770) is the details layout
    // and formSize(6810, 1950) is the progress strip.
    return {twips::toPixels(width - DialogBase::FrameWidth),
            twips::toPixels(height - DialogBase::FrameHeight)};
}

// Each test gets a fresh work folder holding a three-person family, an empty temporary output
// folder, and hooks that record window enabling, the busy flag and event runs.
class ExportWindowTest : public ::testing::Test {
protected:
    testfamily::WorkFolder work;
    QTemporaryDir out;
    RecordingHooks hooks;

    OpenFamily& family() const { return work.family(); }

    ExportWindowTest() {
        // The settings folder has to exist before any test writes INI values into it.
        QDir().mkpath(AppDataPath + files::SettingsFolder);
        // John and Mary are husband and wife in marriage 1, with Ann as their child. The export
        // checks below expect @I1@, @I2@, @I3@ and @F1@ from these records.
        testfamily::write(
            family(),
            {{1, "John", "Smith", "M", "1 Jan 1900"}, {2, "Mary", "Jones", "F"}, {3, "Ann", "Smith", "F"}},
            {{1, 1, 2, {3}, false, false, "5 May 1920", "Leeds"}});
    }
    // Sets the free-space override back to -1, the same value the failed-export test uses to give
    // the disk room again, so the full-disk case cannot carry over into later tests.
    ~ExportWindowTest() override { SetGedcomFreeSpaceForTests(-1); }

    // Every export in these tests goes into the temporary folder, named family.ged unless another
    // name is passed.
    QString target(const QString& name = QStringLiteral("family.ged")) const {
        return out.path() + "/" + name;
    }

    // Every GEDCOM file an export made is one a strict reader reads whole.
    void TearDown() override {
        // Only plain files are checked. Files that do not start with "0 HEAD", such as the "old
        // file" bytes written by the failure test, are skipped.
        for (const QString& name : QDir(out.path()).entryList(QDir::Files)) {
            const QByteArray file = testfiles::bytesOf(target(name));
            if (file.startsWith("0 HEAD"))
                EXPECT_EQ(strictged::read(file).errors, QStringList()) << name.toStdString();
        }
    }

    // The window loads the submitter boxes from the USER section and saves them back there after a
    // successful export.
    static void setUser(const QString& key, const QString& value) { WriteIniString("USER", key, value); }

    // Exports from w into target() and fails: the family names persons the
    // person file does not hold. The failure's box is answered.
    void failExport(GedcomExportWindow& w) {
        // The family now claims nine persons while the person file holds three, so writing fails
        // with a record error. The save dialog is answered, so the failure happens while writing
        // rather than at the dialog.
        family().config.PersonCount = 9;
        testenv::dialogs().addFileAnswer(target());
        testenv::messages().setNextAnswers({mb::OK});
        testinput::click(w.butOK());
    }
};

// ---- The submitter boxes -----------------------------------------------------------

TEST_F(ExportWindowTest, WithoutSettingsOnlyTheNameIsOpenAndTheNameOpensAddressPhoneAndEmail) {
    GedcomExportWindow w(family());
    EXPECT_EQ(w.windowTitle(), "Export GEDCOM");
    // The window opens at the full details size.
    EXPECT_EQ(w.size(), formSize(6810, 4770));
    EXPECT_EQ(twips::left(w.detailsGroup()), 100);
    EXPECT_EQ(twips::top(w.detailsGroup()), 1100);
    EXPECT_EQ(w.detailsGroup()->title(), " Submitter Details ");
    EXPECT_EQ(
        w.message()->text(),
        "Enter the submitter details.\r\nThese will be included at the head of the generated GEDCOM file.");
    // Index 0 is empty so that captions[i] lines up with the box numbers, which start at 1.
    const QStringList captions{
        "", "Submitter:", "Address:", "Address:", "Address:", "Phone:", "Email Address:"};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(w.detailCaption(i)->text(), captions[i]);
        EXPECT_TRUE(w.detailBox(i)->text().isEmpty());
        // Only the name box starts open; boxes 2 to 6 are closed and their captions are grey.
        EXPECT_EQ(w.detailBox(i)->isEnabled(), i == 1) << i;
        if (i > 1) {
            EXPECT_EQ(captionColour(w, i), kGrey) << i;
        }
        EXPECT_TRUE(w.detailBox(i)->toolTip().isEmpty());
    }
    EXPECT_EQ(w.helpContext(), 806);
    EXPECT_FALSE(w.exportCancelled());

    testinput::retype(w.detailBox(1), "A");
    for (int i = 2; i <= 6; ++i) {
        const bool open = i == 2 || i == 5 || i == 6;
        EXPECT_EQ(w.detailBox(i)->isEnabled(), open) << i;
        EXPECT_EQ(captionColour(w, i), open ? QColor(Qt::black) : kGrey) << i;
    }
    // Address lines open one after another; emptying closes nothing.
    testinput::retype(w.detailBox(2), "Road");
    EXPECT_TRUE(w.detailBox(3)->isEnabled());
    EXPECT_FALSE(w.detailBox(4)->isEnabled());
    testinput::retype(w.detailBox(3), "Town");
    EXPECT_TRUE(w.detailBox(4)->isEnabled());
    EXPECT_EQ(captionColour(w, 4), QColor(Qt::black));
    // Emptying the name and the first address afterwards leaves boxes 2 to 6 open.
    testinput::retype(w.detailBox(1), "");
    testinput::retype(w.detailBox(2), "");
    for (int i = 2; i <= 6; ++i) EXPECT_TRUE(w.detailBox(i)->isEnabled()) << i;
}

TEST_F(ExportWindowTest, LoadingFillsTheBoxesFromTheSettingsAndAppliesTheRules) {
    // Only the name, the first address line and the e-mail are stored; the second address line is
    // left empty.
    setUser("Name", "Ann Example");
    setUser("Address1", "1 Main Road");
    setUser("Email", "ann@example.org");
    GedcomExportWindow w(family());
    EXPECT_EQ(w.detailBox(1)->text(), "Ann Example");
    EXPECT_EQ(w.detailBox(2)->text(), "1 Main Road");
    EXPECT_EQ(w.detailBox(6)->text(), "ann@example.org");
    // Box 3 opens because address 1 has text, but box 4 stays closed because address 2 is empty.
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(w.detailBox(i)->isEnabled(), i != 4) << i;
    EXPECT_EQ(w.submitterDetails().Name, "Ann Example");
    EXPECT_EQ(w.submitterDetails().Address1, "1 Main Road");
    EXPECT_EQ(w.submitterDetails().Email, "ann@example.org");
}

TEST_F(ExportWindowTest, LostFocusCopiesTheBoxIntoTheSubmitterDetails) {
    GedcomExportWindow w(family());
    testinput::showActive(&w);
    QLineEdit* name = w.detailBox(1);
    testinput::click(name);
    ASSERT_EQ(QApplication::focusWidget(), name);
    // Typing alone changes only the box; the submitter details stay empty until focus leaves it.
    QTest::keyClicks(name, "Typed");
    EXPECT_TRUE(w.submitterDetails().Name.isEmpty());
    // Tab moves focus to box 2, and leaving box 1 copies its text into the details.
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.detailBox(2));
    EXPECT_EQ(w.submitterDetails().Name, "Typed");
}

TEST_F(ExportWindowTest, HelpAsksForContext806) {
    GedcomExportWindow w(family());
    testinput::click(w.butHelp());
    EXPECT_EQ(testenv::help().lastContext(), 806);
}

// ---- OK, the save dialog and the export ------------------------------------------

TEST_F(ExportWindowTest, SaveDialogSuggestsTheFamilyNameInTheLastFolder) {
    // Each case pairs the stored CurrentFile setting with the file name the save dialog should
    // suggest.
    struct Case {
        QString currentFile;
        QString suggested;
    };
    // "MyFamily.tvk" suggests "MyFamily", while an empty name and "abc" both suggest nothing.
    for (const Case& c : {Case{"MyFamily.tvk", "MyFamily"}, Case{"", ""}, Case{"abc", ""}}) {
        SCOPED_TRACE(c.currentFile.toStdString());
        // The dialog log is cleared between cases so that fileRequests() holds only this case's
        // request.
        testenv::dialogs().clear();
        WriteIniString("FilePaths", "CurrentFile", c.currentFile);
        WriteIniString("FilePaths", "GEDCOMSavePath", out.path() + "/");
        // The dialog is cancelled, since only the request it received is checked.
        testenv::dialogs().addFileCancel();
        GedcomExportWindow w(family());
        w.show();
        testinput::click(w.butOK());
        ASSERT_EQ(testenv::dialogs().fileRequests().size(), 1);
        const FileDialogRequest& r = testenv::dialogs().fileRequests()[0];
        EXPECT_EQ(r.fileName, c.suggested);
        EXPECT_EQ(r.initialDir, out.path() + "/");
        EXPECT_EQ(r.title, "Save GEDCOM File As");
        EXPECT_EQ(r.filter, "GEDCOM File (*.GED)|*.GED|");
        EXPECT_EQ(r.filterIndex, 1);
        EXPECT_EQ(r.defaultExt, "Ged");
        // The flags are compared as the number the window passes, without splitting them up.
        EXPECT_EQ(r.flags, 2054);
        EXPECT_EQ(testenv::dialogs().kinds(), QList{ScriptedDialogService::Save});
    }
}

TEST_F(ExportWindowTest, CancelledSaveDialogClosesTheWindowAndWritesNothing) {
    setUser("Name", "Old name");
    testenv::dialogs().addFileCancel();
    GedcomExportWindow w(family());
    w.show();
    // The name is changed before the cancel so the test can show the new name is not saved.
    testinput::retype(w.detailBox(1), "New name");
    testinput::click(w.butOK());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    // A cancel at the dialog saves neither the typed name nor a save folder. It enables the window
    // once and raises no message box.
    EXPECT_EQ(GetIniString("USER", "Name"), "Old name");
    EXPECT_TRUE(GetIniString("FilePaths", "GEDCOMSavePath").isEmpty());
    EXPECT_EQ(hooks.windowEnabled, QList{true});
    EXPECT_TRUE(asked().isEmpty());
}

TEST_F(ExportWindowTest, OkExportsAndTheNextSaveDialogOpensInTheTargetsFolder) {
    setUser("Phone", "old phone");
    GedcomExportWindow w(family());
    w.show();
    // Without a name the address and e-mail still head the file.
    testinput::retype(w.detailBox(1), "x");
    testinput::retype(w.detailBox(2), "Road");
    testinput::retype(w.detailBox(6), "a@b");
    testinput::retype(w.detailBox(5), "");
    testinput::retype(w.detailBox(1), "");
    // Marriage 1 is blanked only in memory. The file still gets @F1@ with husband, wife and child,
    // because the export reads the marriage table from disk.
    family().marriages[1] = MarriageRecord();  // the export reloads the marriage table itself
    // The answer has no extension, and the file turns up as family.Ged, the dialog's default
    // extension.
    testenv::dialogs().addFileAnswer(target("family"));
    testenv::messages().setNextAnswers({mb::OK});
    testinput::click(w.butOK());

    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const QByteArray file = testfiles::bytesOf(target("family.Ged"));
    // The address and e-mail head the file as ADDR with a CONT line, and the e-mail's "@" is
    // doubled to "@@". Without a name there is no SUBM record.
    EXPECT_TRUE(file.contains(
        "1 FILE family.Ged\r\n1 GEDC\r\n2 VERS 4\r\n1 ADDR Road\r\n2 CONT a@@b\r\n0 @I1@ INDI"));
    EXPECT_TRUE(file.contains("0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n"));
    EXPECT_FALSE(file.contains("SUBM"));
    EXPECT_EQ(GetIniString("USER", "Address1"), "Road");
    EXPECT_EQ(GetIniString("USER", "Email"), "a@b");
    EXPECT_TRUE(GetIniString("USER", "Name").isEmpty());
    EXPECT_TRUE(GetIniString("USER", "Phone").isEmpty());
    // The saved folder is the chosen file's folder, with a trailing slash.
    EXPECT_EQ(GetIniString("FilePaths", "GEDCOMSavePath"), out.path() + "/");
    ASSERT_EQ(asked().size(), 1);
    EXPECT_EQ(asked()[0].title, "Export GEDCOM File");
    EXPECT_TRUE(hooks.windowEnabled.contains(true));

    // Again: the dialog starts in that folder and the file is replaced.
    testenv::dialogs().clear();
    testenv::messages().clear();
    GedcomExportWindow again(family());
    EXPECT_EQ(again.detailBox(2)->text(), "Road");
    again.show();
    testenv::dialogs().addFileAnswer(target("family.Ged"));
    testenv::messages().setNextAnswers({mb::OK});
    testinput::click(again.butOK());
    EXPECT_EQ(testenv::dialogs().fileRequests()[0].initialDir, out.path() + "/");
    EXPECT_EQ(testfiles::bytesOf(target("family.Ged")), file);
    // Hidden files are listed too, so any extra file left beside family.Ged would make this fail.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"family.Ged"});
}

TEST_F(ExportWindowTest, EnterWithTheFocusInABoxExportsWhatTheBoxHolds) {
    GedcomExportWindow w(family());
    testinput::showActive(&w);
    QLineEdit* name = w.detailBox(1);
    testinput::click(name);
    ASSERT_EQ(QApplication::focusWidget(), name);
    // Return is pressed while box 1 still has focus, so the box is never left, yet its text still
    // reaches both the file and the settings.
    QTest::keyClicks(name, "Typed, never left");
    testenv::dialogs().addFileAnswer(target());
    testenv::messages().setNextAnswers({mb::OK});
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(testfiles::bytesOf(target()).contains("1 NAME Typed, never left\r\n"));
    EXPECT_EQ(GetIniString("USER", "Name"), "Typed, never left");
}

// Letters the file's code page lacks go out as the nearest letters it
// holds, never as "?", and the user is told which, as the person editor
// tells, and that it is the GEDCOM file that cannot hold them; the settings
// keep what was written.
TEST_F(ExportWindowTest, SubmitterLettersOutsideTheCodePageAreFoldedAndSaid) {
    GedcomExportWindow w(family());
    testinput::showActive(&w);
    // Clicks the box, then types each letter as input rather than setting the text directly.
    auto type = [](QWidget* box, const QString& text) {
        testinput::click(box);
        testinput::typeLetters(box, text);
    };
    type(w.detailBox(1), QStringLiteral("\u0141ukasz \u017b\u00f3\u0142\u0107 Dvo\u0159\u00e1k"));
    type(w.detailBox(2), QStringLiteral("ul. \u015arodkowa 3"));
    testenv::messages().clear();
    testenv::dialogs().addFileAnswer(target());
    // OK to the notice, then to the message that the file was made.
    testenv::messages().setNextAnswers({mb::OK, mb::OK});
    testinput::click(w.butOK());
    const auto& asked = testenv::messages().requests();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].title, "Letters Changed");
    EXPECT_TRUE(
        asked[0].text.startsWith("The GEDCOM file cannot hold some of the letters typed. They are "
                                 "written as the nearest letters it holds:"))
        << asked[0].text.toStdString();
    for (const char* change :
         {"\u0141 as L", "\u017b as Z", "\u0142 as l", "\u0107 as c", "\u0159 as r", "\u015a as S"})
        EXPECT_TRUE(asked[0].text.contains(QString::fromUtf8(change))) << asked[0].text.toStdString();
    const QByteArray file = testfiles::bytesOf(target());
    // ó and á are held by the code page and go out as single bytes; the other letters are folded.
    EXPECT_TRUE(file.contains("1 NAME Lukasz Z\xf3lc Dvor\xe1k\r\n")) << file.left(400).toStdString();
    EXPECT_TRUE(file.contains("1 ADDR ul. Srodkowa 3\r\n"));
    EXPECT_FALSE(file.contains('?'));
    // The settings hold the folded name, the text that went into the file, not the letters typed.
    EXPECT_EQ(GetIniString("USER", "Name"), QStringLiteral("Lukasz Z\u00f3lc Dvor\u00e1k"));
}

// Cancel pressed while the writer lets events run.
class CancelWhileWriting : public RecordingHooks {
public:
    // After each recorded event run, clicks Cancel once the count reaches cancelAt. With no window
    // set, it never clicks.
    void processEvents() override {
        RecordingHooks::processEvents();
        if (eventRuns == cancelAt && window) testinput::click(window->butCancel());
    }
    GedcomExportWindow* window = nullptr;
    int cancelAt = 0;
};

TEST_F(ExportWindowTest, WhileWritingTheWindowIsAStripWhoseCancelStopsTheExport) {
    CancelWhileWriting cancelling;
    // The cancel lands on the second event run, while the writer is running.
    cancelling.cancelAt = 2;
    GedcomExportWindow w(family());
    cancelling.window = &w;
    w.show();
    testenv::dialogs().addFileAnswer(target());
    testinput::click(w.butOK());

    EXPECT_TRUE(w.exportCancelled());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    // No events run after the cancel, so the writer stopped there.
    EXPECT_EQ(cancelling.eventRuns, 2);
    // A cancelled export leaves no file and no stored save folder, and the busy flag is cleared.
    EXPECT_FALSE(QFile::exists(target()));
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    EXPECT_TRUE(asked().isEmpty());
    EXPECT_TRUE(GetIniString("FilePaths", "GEDCOMSavePath").isEmpty());
    EXPECT_EQ(cancelling.windowEnabled, QList{true});
    EXPECT_FALSE(cancelling.busy);

    // The strip layout stays after the cancel: the window is shorter, Cancel sits at 1100 twips,
    // the details and OK are hidden, and the message names the target file.
    EXPECT_EQ(w.size(), formSize(6810, 1950));
    EXPECT_EQ(twips::top(w.butCancel()), 1100);
    EXPECT_FALSE(w.detailsGroup()->isVisibleTo(&w));
    EXPECT_FALSE(w.butOK()->isVisibleTo(&w));
    EXPECT_EQ(w.message()->text(), "Generating GEDCOM file: \r\n'family.ged'");
}

// An export that failed, once its one box is answered, leaves the progress
// strip: the window is back at its details, where OK asks for a file again
// (another folder, or the same once there is room) and Cancel closes it.
struct FailedExport {
    // Names the case for SCOPED_TRACE.
    const char* what;
    // Breaks the family or the disk before the window opens.
    std::function<void(OpenFamily&)> fail;
    QString title;  // of the one box
};

// One case fails on the records and one because the disk reports too little free space.
const FailedExport kFailedExports[] = {
    {"damaged records",
     [](OpenFamily& family) { family.config.PersonCount = 9; },  // persons the file does not hold
     QStringLiteral("Record Error")},
    {"a full disk", [](OpenFamily&) { SetGedcomFreeSpaceForTests(10); },
     QStringLiteral("Export GEDCOM File")},
};

TEST_F(ExportWindowTest, AFailedExportBringsTheDetailsBack) {
    for (const FailedExport& failed : kFailedExports) {
        SCOPED_TRACE(failed.what);
        testenv::messages().clear();
        // A file already at the target must survive a failed export unchanged.
        ASSERT_TRUE(testfiles::writeBytes(target(), "old file"));
        // The person count is kept so it can be restored once the failure has been shown.
        const int persons = family().config.PersonCount;
        failed.fail(family());
        GedcomExportWindow w(family());
        w.show();
        const QSize details = w.size();
        testenv::dialogs().addFileAnswer(target());
        testenv::messages().setNextAnswers({mb::OK});
        testinput::click(w.butOK());
        ASSERT_EQ(asked().size(), 1);
        EXPECT_EQ(asked()[0].title, failed.title);
        EXPECT_EQ(testfiles::bytesOf(target()), "old file");
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.openAfterFailure());
        EXPECT_EQ(w.size(), details);
        // Cancel is back at its details position, and the details, OK and Help are shown again.
        EXPECT_EQ(twips::top(w.butCancel()), 3850);
        EXPECT_TRUE(w.detailsGroup()->isVisibleTo(&w));
        EXPECT_TRUE(w.butOK()->isVisibleTo(&w));
        EXPECT_TRUE(w.butHelp()->isVisibleTo(&w));
        EXPECT_EQ(w.message()->text(),
                  "Enter the submitter details.\r\nThese will be included at the head of "
                  "the generated GEDCOM file.");

        // Put right, the same window exports.
        SetGedcomFreeSpaceForTests(-1);
        family().config.PersonCount = qint16(persons);
        testenv::dialogs().addFileAnswer(target());
        testenv::messages().setNextAnswers({mb::OK});
        testinput::click(w.butOK());
        // The message log is not cleared, so it holds the failure box first and then the "has been
        // created" message.
        ASSERT_EQ(asked().size(), 2);
        EXPECT_TRUE(asked()[1].text.contains("has been created"));
        EXPECT_TRUE(testfiles::bytesOf(target()).startsWith("0 HEAD"));
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.openAfterFailure());
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
}

TEST_F(ExportWindowTest, CancelAfterAFailedExportClosesTheWindow) {
    GedcomExportWindow w(family());
    w.show();
    failExport(w);
    ASSERT_TRUE(w.openAfterFailure());
    testinput::click(w.butCancel());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.openAfterFailure());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    // failExport failed before writing, and closing the window afterwards writes nothing either.
    EXPECT_FALSE(QFile::exists(target()));
}

// After a failed export, a save dialog left with Cancel closes the window,
// as it does at the first OK, and nothing brings it back.
TEST_F(ExportWindowTest, CancelledSaveDialogAfterAFailedExportClosesTheWindow) {
    GedcomExportWindow w(family());
    w.show();
    failExport(w);
    ASSERT_TRUE(w.openAfterFailure());
    // The second save dialog is cancelled.
    testenv::dialogs().addFileCancel();
    testinput::click(w.butOK());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.openAfterFailure());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(target()));
}

// ---- The File menu's export command ------------------------------------------------

class ExportMenuTest : public testwindow::MainWindowFixture {};

TEST_F(ExportMenuTest, ExportItemShowsTheWindowModally) {
    QDir().mkpath(AppDataPath + files::SettingsFolder);
    // One person who is the child of marriage 1, which has no husband or wife.
    testfamily::write(family(), {{1, "John", "Smith", "M"}}, {{1, 0, 0, {1}}});
    openWindow();
    QAction* item = MenuItem("mnuGEDOut");
    ASSERT_NE(item, nullptr);
    // The item is enabled by hand so that triggering it runs the command.
    item->setEnabled(true);
    int shown = 0;
    testmodal::ModalScript script;
    // Runs when the window is shown modally. Clicking Cancel ends its modal loop, which lets run()
    // return.
    script.on<GedcomExportWindow>([&shown](GedcomExportWindow* export_) {
        ++shown;
        EXPECT_TRUE(export_->isModal());
        EXPECT_EQ(export_->parentWidget(), &theMainWindow());
        testinput::click(export_->butCancel());
    });
    script.run([item] { item->trigger(); });
    // The command shows the window exactly once.
    EXPECT_EQ(shown, 1);
}

TEST_F(ExportMenuTest, ExportFromTheMenuWritesTheFileAndEndsTheModalWindow) {
    QDir().mkpath(AppDataPath + files::SettingsFolder);
    testfamily::write(family(), {{1, "John", "Smith", "M"}}, {{1, 0, 0, {1}}});
    openWindow();
    QTemporaryDir out;
    const QString path = out.path() + "/tree.ged";
    testenv::dialogs().addFileAnswer(path);
    testenv::messages().setNextAnswers({mb::OK});
    testmodal::ModalScript script;
    script.on<GedcomExportWindow>([](GedcomExportWindow* export_) {
        testinput::retype(export_->detailBox(1), "Ann");
        // OK runs the export inside the modal window and closes it.
        testinput::click(export_->butOK());
        EXPECT_FALSE(export_->isVisible());
    });
    script.run([] { MenuItem(QStringLiteral("mnuGEDOut"))->trigger(); });
    // Giving a name adds the SUBM record before the persons, unlike the nameless export above.
    EXPECT_TRUE(testfiles::bytesOf(path).contains("0 @S1@ SUBM\r\n1 NAME Ann\r\n0 @I1@ INDI\r\n"));
    EXPECT_EQ(GetIniString("USER", "Name"), "Ann");
    // The only message box is the one saying the file was made.
    EXPECT_EQ(asked().size(), 1);
}

TEST_F(ExportMenuTest, EscAndTheCloseBoxPressCancel) {
    QDir().mkpath(AppDataPath + files::SettingsFolder);
    testfamily::write(family(), {{1, "John", "Smith", "M"}}, {{1, 0, 0, {1}}});
    openWindow();
    // Way 0 presses Escape and way 1 uses the close box; both must behave like Cancel.
    for (int way = 0; way < 2; ++way) {
        testmodal::ModalScript script;
        GedcomExportWindow* seen = nullptr;
        script.on<GedcomExportWindow>([&seen, way](GedcomExportWindow* export_) {
            seen = export_;
            if (way == 0) QTest::keyClick(export_, Qt::Key_Escape);
            if (way == 1) export_->close();
            EXPECT_TRUE(export_->exportCancelled());
            EXPECT_FALSE(export_->isVisible());
        });
        script.run([] { MenuItem(QStringLiteral("mnuGEDOut"))->trigger(); });
        EXPECT_NE(seen, nullptr);
    }
    // Neither way reaches the save dialog.
    EXPECT_TRUE(testenv::dialogs().fileRequests().isEmpty());
}

}  // namespace

// A folder whose name Windows-1252 cannot write is offered again as it is,
// after the settings have been read anew.
TEST_F(ExportWindowTest, AFolderOfAnyNameIsOfferedAgainUnchanged) {
    // A folder name that Windows-1252 cannot write.
    const QString folder =
        out.path() + QStringLiteral("/\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        GedcomExportWindow w(family());
        w.show();
        testenv::dialogs().addFileAnswer(folder + "/family.Ged");
        testenv::messages().setNextAnswers({mb::OK});
        testinput::click(w.butOK());
    }
    EXPECT_TRUE(QFile::exists(folder + "/family.Ged"));
    // The stored folder keeps its name unchanged, with a trailing slash.
    EXPECT_EQ(GetIniString("FilePaths", "GEDCOMSavePath"), folder + "/");

    testenv::dialogs().clear();
    // The dialog is cancelled, since only its starting folder is checked.
    testenv::dialogs().addFileCancel();
    GedcomExportWindow again(family());
    again.show();
    testinput::click(again.butOK());
    ASSERT_EQ(testenv::dialogs().fileRequests().size(), 1);
    EXPECT_EQ(testenv::dialogs().fileRequests()[0].initialDir, folder + "/");
}
