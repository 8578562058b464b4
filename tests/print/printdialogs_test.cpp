/*
 * Tests the print dialogs: the report chooser, the margins dialog and the printer setup dialog,
 * mostly driven through a preview window opened on a two-person test family. Before each test the
 * fixture writes the family, selects John SMITH with partner 2, replaces the settings file with a
 * fresh copy from the test data, and pins the system printer orientation before any preview is
 * built. Message boxes and the printer properties dialog are answered by scripted test services,
 * whose recorded requests the tests then check. Modal windows are handled by ModalScript handlers
 * keyed on the window's type. Each test sets the default locale to choose centimetres or inches,
 * and TearDown puts it back to C.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "database/messages.h"
#include "database/openfamily.h"
#include "database/settingsfile.h"
#include "platform/core/dialogservice.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/printcontrol.h"
#include "platform/gui/twips.h"
#include "platform/print/papersizes.h"
#include "print/marginsdialog.h"
#include "print/print.h"
#include "print/printersetupdialog.h"
#include "print/printpreviewwindow.h"
#include "print/reportchooser.h"
#include "print/reportsettings.h"
#include "support/family.h"
#include "support/modal.h"
#include "support/testdata.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "windowhelpers/windowhelpers.h"

namespace {

// The preview of a report with the settings template, for the dialogs it opens.
class PrintDialogs : public ::testing::Test {
protected:
    // The couple the main window shows.
    ShownCouple shown;
    void SetUp() override {
        InitMessages();
        // Writes the two people, John (1) and Mary (2), and the two family records the reports
        // read.
        testfamily::write(
            family(), {{1, "John", "SMITH", "M", "1 Jan 1950", ""}, {2, "Mary", "JONES", "F", "1952", ""}},
            {{1, 0, 0, {1, 2}}, {2, 1, 2, {}, false, false, "12 Mar 1975"}});
        // The selection matches person 1, so messages name "John SMITH", as the chooser test
        // expects.
        family().selected.PerNum = 1;
        family().selected.GivenNames = QStringLiteral("John");
        family().selected.FamName = QStringLiteral("SMITH");
        shown.partner = 2;
        // QFile::copy does not overwrite an existing file, so the old settings file is removed
        // first. mkpath is needed because the copy fails when the folder is missing.
        QFile::remove(SettingsFilePath());
        QDir().mkpath(QFileInfo(SettingsFilePath()).path());
        QFile::copy(testdata::programFiles() + "Torvak.In~", SettingsFilePath());
        // The copy gets owner read and write whatever permissions the source carried, so the
        // settings file can be written.
        QFile::setPermissions(SettingsFilePath(), QFile::ReadOwner | QFile::WriteOwner);
        // Fixes the orientation the preview takes from the system printer, so results do not
        // depend on the machine's printer.
        PrintPreviewWindow::setSystemPrinterOrientation(1);
    }
    void TearDown() override {
        // Tests switch the default locale between French and US English, and it would otherwise
        // leak into the next test.
        QLocale::setDefault(QLocale::c());
        if (preview) preview->close();
    }
    // Builds the preview for a report number; open(8) is the family data form. The couple is set
    // before load() so that the load sees it.
    PrintPreviewWindow& open(int report) {
        preview = std::make_unique<PrintPreviewWindow>(family(), ReportTypeOf(report));
        preview->vars().couple = shown;
        preview->load();
        return *preview;
    }
    // Reads status label "Label3k"; label 3 shows the orientation, such as "Landscape". It needs
    // open() to have run, since preview is dereferenced.
    QString status(int k) { return preview->findChild<QLabel*>(QStringLiteral("Label3%1").arg(k))->text(); }
    // The margins dialog's bottom margin typed and refused: a critical box
    // titled "Set Margins" when the box is left, which gets the focus back
    // and keeps the text, and again at OK, which takes no margin. The first
    // box's text.
    QString refusedBottomMargin(const QString& text) {
        PageDocument& doc = preview->document();
        // Kept so the end can check that the refused OK left the margin untouched.
        const double before = doc.marginBottom();
        MarginsDialog dialog(*preview);
        // The dialog must be shown and active for the Tab key to move the focus and fire the box's
        // focus-out check.
        testinput::showActive(&dialog);
        QLineEdit* bottom = dialog.marginBox(MarginsDialog::Bottom);
        bottom->setFocus();
        testinput::retype(bottom, text);
        // Only this step's boxes are counted: one answer for leaving the box, one for OK.
        testenv::messages().clear();
        testenv::messages().setNextAnswers({mb::OK, mb::OK});
        QTest::keyClick(bottom, Qt::Key_Tab);
        const QList<MessageRequest> told = testenv::messages().requests();
        EXPECT_EQ(told.size(), 1);
        // Returns early so first() is never called on an empty list.
        if (told.isEmpty()) return {};
        EXPECT_EQ(told.first().title, "Set Margins");
        EXPECT_EQ(told.first().icon(), mb::Critical);
        EXPECT_EQ(QApplication::focusWidget(), bottom);
        EXPECT_EQ(bottom->text(), text);
        testinput::click(dialog.butOK());
        EXPECT_EQ(testenv::messages().requests().size(), 2);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(doc.marginBottom(), before);
        return told.first().text;
    }
    // Panel buttons "Command1i": 0 opens the printer setup and 8 the margins dialog; tests watch 4
    // and 5 to see whether a dialog enabled them.
    QPushButton* panelButton(int i) {
        return preview->findChild<QPushButton*>(QStringLiteral("Command1%1").arg(i));
    }

    // Owns the work folder and the OpenFamily that family() returns.
    testfamily::WorkFolder folder;
    OpenFamily& family() const { return folder.family(); }
    // Null until open(); closed in TearDown.
    std::unique_ptr<PrintPreviewWindow> preview;
};

// ---- The report chooser --------------------------------------------------------------------

TEST_F(PrintDialogs, TheChooserRefusesTheFamilyFormForAPersonWithoutPartners) {
    // A blank sex gives "his/her" in the refusal text.
    const struct {
        const char* sex;
        const char* pronoun;
    } cases[] = {{"M", "his"}, {"F", "her"}, {" ", "his/her"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sex);
        testenv::messages().clear();
        // No partners is what makes the family form refused.
        family().selected.NumPartners = 0;
        family().selected.Sex = QString::fromLatin1(c.sex);
        // One answer for the single information box expected.
        testenv::messages().setNextAnswers({mb::OK});
        testmodal::ModalScript script;
        script.on<ReportChooser>([](ReportChooser* w) {
            EXPECT_FALSE(w->reportButton(1)->isEnabled());  // no descendants chart either
            EXPECT_EQ(w->windowTitle(), "Print What?");
            // Button index 7 is report number 8, the family data sheet; numbers are indices plus
            // one, as the time line's index 5 and number 6 show.
            testinput::click(w->reportButton(7));
        });
        script.run([this] { ShowReportChooser(family(), nullptr, shown); });
        ASSERT_EQ(testenv::messages().requests().size(), 1);
        const MessageRequest& refused = testenv::messages().requests().first();
        EXPECT_EQ(refused.text,
                  "John SMITH has no partners or children.\r\n\r\nTo print a family data sheet for "
                  "this family please \r\nselect one of " +
                      QString::fromLatin1(c.pronoun) + " parents.\r\n");
        EXPECT_EQ(refused.title, "Print a Family Data Sheet");
        EXPECT_EQ(refused.icon(), mb::Information);
        // No preview follows: the script fails on a window it does not expect.
    }
}

TEST_F(PrintDialogs, TheChooserOpensThePreviewOfTheReportChosenByKey) {
    // With a partner the descendants chart button (index 1) is enabled.
    family().selected.NumPartners = 1;
    int reportShown = 0;
    testmodal::ModalScript script;
    script.on<ReportChooser>([](ReportChooser* w) {
        EXPECT_TRUE(w->reportButton(1)->isEnabled());
        EXPECT_EQ(w->reportButton(5)->text(), "Print a &Time Line ");
        // T reaches the time line through the "&T" mnemonic in its caption.
        QTest::keyClick(w, Qt::Key_T);
        EXPECT_EQ(w->chosen(), ReportType::TimeLine);
        EXPECT_FALSE(w->isVisible());
    });
    script.on<PrintPreviewWindow>([&](PrintPreviewWindow* p) {
        // TimeLine is button index 5, so its number is 6.
        reportShown = ReportNumber(p->vars().report);
        // The close box: the time line may be building, with Exit disabled.
        p->close();
    });
    bool notCancelled = false;
    // ShowReportChooser returns true unless the chooser was cancelled.
    script.run([&] { notCancelled = ShowReportChooser(family(), nullptr, shown); });
    EXPECT_EQ(reportShown, 6);
    EXPECT_TRUE(notCancelled);

    // Cancel opens no preview and says so, so that the caller can give back
    // a window it disabled.
    testmodal::ModalScript cancel;
    cancel.on<ReportChooser>([](ReportChooser* w) {
        // C is the Cancel button's key; the chooser hides and reports cancelled().
        QTest::keyClick(w, Qt::Key_C);
        EXPECT_TRUE(w->cancelled());
        EXPECT_FALSE(w->isVisible());
    });
    cancel.run([&] { notCancelled = ShowReportChooser(family(), nullptr, shown); });
    EXPECT_FALSE(notCancelled);
}

// The chooser offers what the report table describes: one button per report,
// in order, all inside the frame, and the Help and Cancel row below it.
TEST_F(PrintDialogs, TheChoosersFrameHoldsOneButtonPerReportOfTheTable) {
    // A partner keeps every report button enabled, though the test checks only layout and
    // captions.
    family().selected.NumPartners = 1;
    ReportChooser chooser(family());
    const QFrame* frame = chooser.findChild<QFrame*>(QStringLiteral("Frame1"));
    ASSERT_NE(frame, nullptr);
    // Direct children only, so nothing nested deeper in the frame is counted.
    const auto buttons = frame->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), qsizetype(AllReports().size()));
    int lastBottom = 0;
    for (int i = 0; i < int(AllReports().size()); ++i) {
        SCOPED_TRACE(i);
        QPushButton* button = chooser.reportButton(i);
        EXPECT_EQ(button->text(), QString::fromLatin1(AllReports()[i].chooserCaption));
        // The streamed heights tell how far a button hangs below the frame.
        EXPECT_TRUE(frame->rect().contains(button->geometry()))
            << "frame " << frame->height() << " high, button bottom " << button->geometry().bottom();
        // A strictly greater top means the buttons neither overlap nor leave the table order;
        // lastBottom starts at 0, so the first button must sit below the frame's top edge.
        EXPECT_GT(button->geometry().top(), lastBottom);
        lastBottom = button->geometry().bottom();
    }
    // The Help and Cancel row starts below the frame, and Cancel ends inside the dialog.
    EXPECT_LT(frame->geometry().bottom(), chooser.butHelp()->geometry().top());
    EXPECT_LT(frame->geometry().bottom(), chooser.butCancel()->geometry().top());
    EXPECT_LE(chooser.butCancel()->geometry().bottom(), chooser.height());
}

// ---- The margins dialog --------------------------------------------------------------------

TEST_F(PrintDialogs, MarginsShowInTheLocalesUnit) {
    open(1);
    PageDocument& doc = preview->document();
    // 1440 twips is one inch, which is 2.54 cm in the French metric dialog.
    doc.setMarginLeft(1440);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    {
        // Scoped so the metric dialog is gone before the locale changes.
        MarginsDialog metric(*preview);
        EXPECT_FALSE(metric.inches());
        EXPECT_EQ(metric.marginBox(MarginsDialog::Left)->text(), "2.54");
        EXPECT_EQ(metric.findChild<QLabel*>("Label2")->text(), "Set Margins in Cm.");
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    MarginsDialog imperial(*preview);
    EXPECT_TRUE(imperial.inches());
    EXPECT_EQ(imperial.marginBox(MarginsDialog::Left)->text(), "1.00\"");
    // Inch text converts at 1440 twips per inch, so "1.00\"" gives 1440.
    EXPECT_EQ(MarginFromText("1.00\"", true), 1440);
    // Text that is no number converts to 0.
    EXPECT_EQ(MarginFromText("x", false), 0);
    // 567 twips is 567 / 1440 × 2.54 ≈ 1.0002 cm, shown with two decimals as "1.00".
    EXPECT_EQ(MarginText(567, false), "1.00");
}

TEST_F(PrintDialogs, OkWritesTheMarginsAndCancelLeavesThem) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    open(1);
    PageDocument& doc = preview->document();
    // Disabled so the test can see that Cancel leaves it disabled and OK enables it again.
    panelButton(4)->setEnabled(false);
    {
        MarginsDialog dialog(*preview);
        testinput::retype(dialog.marginBox(MarginsDialog::Left), "2");
        testinput::retype(dialog.marginBox(MarginsDialog::Top), "1.5");
        EXPECT_TRUE(dialog.changed());
        testinput::click(dialog.butCancel());
    }
    // Cancel wrote nothing: left is still the 1440 it started at.
    EXPECT_EQ(doc.marginLeft(), 1440);
    EXPECT_FALSE(panelButton(4)->isEnabled());

    MarginsDialog dialog(*preview);
    testinput::showActive(&dialog);
    QLineEdit* left = dialog.marginBox(MarginsDialog::Left);
    QLineEdit* top = dialog.marginBox(MarginsDialog::Top);
    // The left box holds the focus first when the dialog is shown.
    ASSERT_EQ(QApplication::focusWidget(), left);
    testinput::retype(left, "2");
    // Leaving a box rewrites all four in the box format; a message box taking
    // the focus does not.
    QFocusEvent toMessage(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // ActiveWindowFocusReason stands for a message box taking the focus, and it must not reformat
    // the text.
    QCoreApplication::sendEvent(left, &toMessage);
    EXPECT_EQ(left->text(), "2");
    // A Tab out reformats the boxes with two decimals.
    QTest::keyClick(left, Qt::Key_Tab);
    EXPECT_EQ(left->text(), "2.00");
    // Tabbing on from Right reaches Top, so the tab order runs Left, Right, Top.
    QTest::keyClick(dialog.marginBox(MarginsDialog::Right), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), top);
    testinput::retype(top, "1.5");
    QTest::keyClick(top, Qt::Key_Tab);
    EXPECT_EQ(left->text(), "2.00");
    EXPECT_EQ(top->text(), "1.50");
    EXPECT_EQ(dialog.findChild<QLabel*>("Label2")->text(), "Set Margins in cm.");
    testinput::click(dialog.butOK());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // 2 cm is 2 × 1440 / 2.54 ≈ 1133.9, stored as 1134; 1.5 cm ≈ 850.4, stored as 850.
    EXPECT_EQ(doc.marginLeft(), 1134);
    EXPECT_EQ(doc.marginTop(), 850);
    EXPECT_TRUE(panelButton(4)->isEnabled());
}

TEST_F(PrintDialogs, MarginsLeavingNoPageAreRefused) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    open(1);
    PageDocument& doc = preview->document();
    MarginsDialog dialog(*preview);
    testinput::showActive(&dialog);
    QLineEdit* right = dialog.marginBox(MarginsDialog::Right);
    // Nothing is said while the user types, every key reaches the box; the
    // box left says it and takes the focus back; OK then refuses to take them.
    testenv::messages().setNextAnswers({mb::OK, mb::OK});
    // 15 cm is about 8504 twips. With the right box at 10 cm (about 5669) the sum, 14173, passes
    // the 11906 page width.
    testinput::retype(dialog.marginBox(MarginsDialog::Left), "15");
    right->setFocus();
    // A far too large value is neither checked nor cut while it is typed.
    testinput::retype(right, "9999999999999999");
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
    EXPECT_EQ(right->text(), "9999999999999999");
    testinput::retype(right, "10");
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
    // Leaving the box is what runs the check.
    QTest::keyClick(right, Qt::Key_Tab);
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests().first().text,
              "Margin's cannot be set to these values. \r\n Check that the margins are not to large.");
    EXPECT_EQ(QApplication::focusWidget(), right);
    EXPECT_EQ(right->text(), "10");
    testinput::click(dialog.butOK());
    EXPECT_EQ(testenv::messages().requests().size(), 2);
    EXPECT_EQ(testenv::messages().requests().last().title, "Set Margins");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Neither margin reached the document after the refusal.
    EXPECT_EQ(doc.marginLeft(), 1440);
    EXPECT_EQ(doc.marginRight(), 1440);
    // The first two margins summing to the full 11906 width leave no page and are refused; one
    // twip less, 5905, leaves room and is taken.
    EXPECT_FALSE(MarginsLeaveRoom({6000, 5906, 0, 0}, 11906, 16838));
    EXPECT_TRUE(MarginsLeaveRoom({6000, 5905, 0, 0}, 11906, 16838));
}

// A box whose text is no number is refused when it is left and at OK,
// in either unit; its text stays for the user to mend.
TEST_F(PrintDialogs, MarginsThatAreNoNumberAreRefused) {
    struct Case {
        QLocale locale;
        const char* text;
        bool number;
    };
    const QLocale metric(QLocale::French, QLocale::France), imperial(QLocale::English, QLocale::UnitedStates);
    // A comma decimal is refused even in French, a trailing space is taken, and an inch mark is
    // refused in metric.
    const Case cases[] = {{metric, "abc", false},     {metric, "1,5", false}, {metric, "", false},
                          {metric, "-1", false},      {metric, "1e2", false}, {metric, "1.5 ", true},
                          {metric, ".5", true},       {metric, "2.", true},   {imperial, "1.00\"", true},
                          {imperial, "1,5\"", false}, {metric, "1\"", false}};
    open(1);
    PageDocument& doc = preview->document();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QLocale::setDefault(c.locale);
        EXPECT_EQ(IsMarginText(c.text, c.locale == imperial), c.number);
        // Cases that are numbers only check IsMarginText; the rest go through the dialog.
        if (c.number) continue;
        refusedBottomMargin(c.text);
        // Each refusal leaves the bottom margin at the starting 1440.
        EXPECT_EQ(doc.marginBottom(), 1440);
    }
}

// A margin smaller than the page number and the title need (0 among them)
// is refused in words when its box is left and at OK, in either unit; the
// least margin itself, as a box shows it, is taken.
TEST_F(PrintDialogs, AMarginTooSmallForThePageNumberIsRefusedInWords) {
    struct Case {
        QLocale locale;
        const char* text;
        bool taken;
    };
    const QLocale metric(QLocale::French, QLocale::France), imperial(QLocale::English, QLocale::UnitedStates);
    // 0.20" is 288 twips and 0.51 cm about 289, both taken, while 0.50 cm (about 283) and 0.19"
    // (about 274) are refused. In inches, "0.5" without the mark is taken.
    const Case cases[] = {{metric, "0", false},       {metric, "0.2", false},   {metric, "0.50", false},
                          {metric, "0.51", true},     {imperial, "0\"", false}, {imperial, "0.19\"", false},
                          {imperial, "0.20\"", true}, {imperial, "0.5", true}};
    open(1);
    PageDocument& doc = preview->document();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QLocale::setDefault(c.locale);
        const bool inches = c.locale == imperial;
        // Reset for each case, because taken cases change the bottom margin.
        doc.setMarginBottom(1440);
        if (!c.taken) {
            EXPECT_EQ(refusedBottomMargin(c.text),
                      QString("Margins cannot be less than ") + (inches ? "0.20\"" : "0.51 cm") +
                          ". \r\n The page number and the title need that room.");
            continue;
        }
        MarginsDialog dialog(*preview);
        testinput::showActive(&dialog);
        testinput::retype(dialog.marginBox(MarginsDialog::Bottom), c.text);
        testenv::messages().clear();
        testinput::click(dialog.butOK());
        EXPECT_TRUE(testenv::messages().requests().isEmpty());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // MarginFromText can give a fraction, such as about 289.1 for 0.51 cm; the document holds
        // the rounded value.
        EXPECT_EQ(doc.marginBottom(), std::round(MarginFromText(c.text, inches)));
    }
}

TEST_F(PrintDialogs, TheSketchFollowsTheOrientation) {
    open(1);
    PageDocument& doc = preview->document();
    // The sketch's long side is about 2000 twips in either orientation: its width in landscape (1)
    // and its height in portrait (0).
    for (int orientation : {0, 1}) {
        doc.setOrientation(orientation);
        MarginsDialog dialog(*preview);
        auto* page = dialog.findChild<QWidget*>("Picture1");
        EXPECT_NEAR(orientation == 1 ? twips::width(page) : twips::height(page), 2000, 15) << orientation;
        // The 15 twip tolerance allows for pixel rounding.
        EXPECT_NEAR(twips::top(page), orientation == 1 ? 1200 : 1100, 15);
    }
}

// ---- The printer setup ---------------------------------------------------------------------

TEST_F(PrintDialogs, PrinterSetupListsThePdfOutputAndItsPapers) {
    open(1);
    PrinterSetupDialog dialog(*preview);
    QComboBox* printers = dialog.printerList();
    // The PDF output is always listed, and the list has exactly the print control's devices.
    EXPECT_GE(printers->findText(printers::pdfDeviceName()), 0);
    EXPECT_EQ(printers->count(), preview->printControl()->deviceCount());
    QComboBox* papers = dialog.paperList();
    // The last paper item carries code 256; the current item is the document's paper size.
    EXPECT_EQ(PaperListCode(*papers, papers->count() - 1), 256);
    EXPECT_EQ(PaperListCode(*papers, papers->currentIndex()), preview->document().paperSize());
    // The list shows the names alone; the codes stay with the items.
    const int a4 = papers->findData(9);
    ASSERT_GE(a4, 0);
    EXPECT_EQ(papers->itemText(a4), "A4, 210 x 297 mm");
    for (int i = 0; i < papers->count(); ++i) {
        // Names are shown with no '~' and match the trimmed name for each item's code.
        EXPECT_FALSE(papers->itemText(i).contains('~')) << papers->itemText(i).toStdString();
        EXPECT_EQ(papers->itemText(i), Trim(paper::name(PaperListCode(*papers, i))));
    }
}

TEST_F(PrintDialogs, CancelPutsBackPaperOrientationAndTheirLabels) {
    open(1);
    PageDocument& doc = preview->document();
    const int paperBefore = doc.paperSize();
    // Labels 2 to 4 are captured before the dialog changes anything.
    const QString labels[] = {status(2), status(3), status(4)};
    PrinterSetupDialog dialog(*preview);
    QComboBox* papers = dialog.paperList();
    const int a5 = papers->findData(11);
    ASSERT_GE(a5, 0);
    // A paper or orientation chosen in the dialog reaches the document and the status labels at
    // once, not only at OK.
    testinput::chooseByKeys(papers, a5);
    testinput::clickOption(dialog.orientationOption(1));
    EXPECT_EQ(doc.paperSize(), 11);
    EXPECT_EQ(doc.orientation(), 1);
    EXPECT_EQ(status(3), "Landscape");
    // Label 4 follows the paper.
    EXPECT_NE(status(4), labels[2]);

    testinput::click(dialog.butCancel());
    // Cancel puts back the captured paper and orientation 0, and with them all three labels.
    EXPECT_EQ(doc.paperSize(), paperBefore);
    EXPECT_EQ(doc.orientation(), 0);
    EXPECT_EQ(status(2), labels[0]);
    EXPECT_EQ(status(3), labels[1]);
    EXPECT_EQ(status(4), labels[2]);
}

TEST_F(PrintDialogs, TheFamilyDataFormIsLandscapeOnWidePaperOnly) {
    // The family data form locks the orientation: both options are disabled and it is set to 1
    // (landscape). Opening the dialog has already enabled button 5 again.
    open(8);
    PageDocument& doc = preview->document();
    panelButton(5)->setEnabled(false);
    PrinterSetupDialog dialog(*preview);
    EXPECT_FALSE(dialog.orientationOption(0)->isEnabled());
    EXPECT_FALSE(dialog.orientationOption(1)->isEnabled());
    EXPECT_EQ(doc.orientation(), 1);
    EXPECT_TRUE(panelButton(5)->isEnabled());

    // A5 is narrower than the form even in landscape; the paper is checked
    // when the printer's properties come back (cancelled here).
    panelButton(5)->setEnabled(false);
    testenv::messages().setNextAnswers({mb::OK});
    // An empty PrintDialogResult answers the properties dialog, which counts as cancelled.
    testenv::dialogs().addPrintAnswer(PrintDialogResult{});
    QComboBox* papers = dialog.paperList();
    testinput::chooseByKeys(papers, papers->findData(11));
    // Choosing the narrow paper says nothing yet.
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
    testinput::click(dialog.butProperties());
    // Properties opened exactly one printer setup dialog, and the paper check ran after it.
    EXPECT_EQ(testenv::dialogs().kinds(), QList{ScriptedDialogService::PrinterSetup});
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests().first().title, "Print a Family Data Form");
    EXPECT_EQ(testenv::messages().requests().first().text,
              "The selected paper is too small for the \r\n Family Data Form. \r\n Please choose either A4, "
              "US Letter or larger.");
    EXPECT_FALSE(panelButton(5)->isEnabled());
    EXPECT_EQ(doc.orientation(), 1);
}

// OK keeps the dialog open on a paper narrower than the family data form
// even in landscape, such as Envelope B6, with the message that asks for
// another; on A4 it closes.
TEST_F(PrintDialogs, TheFamilyDataFormRefusesANarrowPaperAtOK) {
    open(8);
    PageDocument& doc = preview->document();
    PrinterSetupDialog dialog(*preview);
    QComboBox* papers = dialog.paperList();
    const int b6 = papers->findData(35);
    ASSERT_GE(b6, 0);
    testinput::chooseByKeys(papers, b6);
    // The chosen paper is applied to the document before OK.
    EXPECT_EQ(doc.paperSize(), 35);
    testenv::messages().setNextAnswers({mb::OK});
    testinput::click(dialog.butOK());
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests().first().text,
              "The selected paper is too small for the \r\n Family Data Form. \r\n Please choose either A4, "
              "US Letter or larger.");
    // The refused OK leaves the dialog open and not accepted.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    testinput::chooseByKeys(papers, papers->findData(9));
    testinput::click(dialog.butOK());
    // A4 passes, so no second box is shown and the dialog is accepted, still in landscape.
    EXPECT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(doc.paperSize(), 9);
    EXPECT_EQ(doc.orientation(), 1);
}

// The panel's Printer and Margins buttons open the real dialogs.
TEST_F(PrintDialogs, ThePanelButtonsOpenTheDialogs) {
    open(2);
    testmodal::ModalScript script;
    script.on<PrinterSetupDialog>([](PrinterSetupDialog* d) { testinput::click(d->butOK()); });
    script.on<MarginsDialog>([](MarginsDialog* d) {
        // The margins dialog opened from the panel carries the Tag "Width Height".
        EXPECT_EQ(d->property("Tag").toString(), "Width Height");
        testinput::click(d->butCancel());
    });
    script.run([this] {
        // Button 0 opens the printer setup and button 8 the margins dialog, each answered by its
        // handler.
        testinput::click(panelButton(0));
        testinput::click(panelButton(8));
    });
    // Two means both handlers ran, one per dialog.
    EXPECT_EQ(script.done(), 2);
}

}  // namespace
