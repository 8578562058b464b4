/*
 * Tests how DialogHost places the file, print, font and spare common dialogs over an owner widget,
 * measured in twips, and how it passes requests to the scripted dialog service and copies answers
 * back. A caller sets an owner with setOwner or setOwnerScreen and a kind with setDialogType, then
 * calls cdlg(), which works out the placement and returns the host's one CommonDialog. The Show
 * methods on that dialog send its fields to the service as a request and copy an accepted answer
 * back into the fields. The scripts in testenv hold the queued answers and record each request, so
 * a test can check both directions.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/core/dialogservice.h"
#include "platform/core/messagebox.h"
#include "platform/gui/twips.h"
#include "support/testenv.h"
#include "windowhelpers/dialoghost.h"

namespace {

// Every test that uses this fixture gets an owner at 1000,500 that is 9000 by 6000 twips, so the
// expected numbers below can be worked out by hand.
struct HostFixture : ::testing::Test {
    QWidget owner;
    DialogHost host;
    void SetUp() override { twips::setGeometry(&owner, 1000, 500, 9000, 6000); }
};

TEST_F(HostFixture, EachKindComesOutCentredOverItsOwner) {
    struct Case {
        CommonDialogKind kind;
        QRect rect;  // twips: offset and size of the dialog
        int hostLeft, hostTop;
    };
    // hostLeft is the owner's left, less the kind's left offset, plus half the spare width. For
    // Print that is 1000 - 720 + (9000 - 6585) / 2 = 1487. The top is worked out the same way from
    // the heights.
    const Case cases[] = {
        {CommonDialogKind::File,
         {0, 0, 8550, 4500},
         1000 + (9000 - 8550) / 2,
         500 + (6000 - 4500) / 2},  // 1225, 1250
        {CommonDialogKind::Print, {720, 720, 6585, 4920}, 1000 - 720 + 1207, 500 - 720 + 540},
        {CommonDialogKind::Font, {300, 1320, 6030, 5175}, 1000 - 300 + 1485, 500 - 1320 + 412},
        {CommonDialogKind::Spare, {0, 0, 6825, 4890}, 1000 + 1087, 500 + 555},
    };
    for (const Case& c : cases) {
        host.setOwner(&owner);
        host.setDialogType(c.kind);
        CommonDialog& dialog = host.cdlg();
        // The numbers are read only after cdlg(), because that call is what works out the
        // placement for the kind just set.
        EXPECT_EQ(host.placementRect(), c.rect) << int(c.kind);
        EXPECT_EQ(host.hostLeft(), c.hostLeft) << int(c.kind);
        EXPECT_EQ(host.hostTop(), c.hostTop) << int(c.kind);
        // The dialog itself sits centred over the owner.
        EXPECT_EQ(dialog.Placement,
                  QRect(1000 + (9000 - c.rect.width()) / 2, 500 + (6000 - c.rect.height()) / 2,
                        c.rect.width(), c.rect.height()))
            << int(c.kind);
    }
}

// Values outside the enum, 7 and -1, are ignored, so the Print rect and its hostLeft of 1487
// survive both calls.
TEST_F(HostFixture, UnknownKindKeepsThePreviousPlacement) {
    host.setOwner(&owner);
    host.setDialogType(CommonDialogKind::Print);
    host.setDialogType(static_cast<CommonDialogKind>(7));
    host.setDialogType(static_cast<CommonDialogKind>(-1));
    host.cdlg();
    EXPECT_EQ(host.placementRect(), DialogHost::KindRect(CommonDialogKind::Print));
    EXPECT_EQ(host.hostLeft(), 1000 - 720 + (9000 - 6585) / 2);
}

// With no owner, its geometry counts as all zeros. For File that gives (0 - 8550) / 2 = -4275 and
// (0 - 4500) / 2 = -2250.
TEST_F(HostFixture, WithoutOwnerThePlaceComesFromZerosAndTheDialogIsStillThere) {
    host.setDialogType(CommonDialogKind::File);
    CommonDialog& first = host.cdlg();
    EXPECT_EQ(host.hostLeft(), -4275);
    EXPECT_EQ(host.hostTop(), -2250);

    // An owner that has gone away counts the same.
    auto* gone = new QWidget;
    twips::setGeometry(gone, 3000, 3000, 3000, 3000);
    host.setOwner(gone);
    delete gone;
    // cdlg() hands back the same CommonDialog on every call, so fields set by a caller stay in
    // place between calls.
    EXPECT_EQ(&host.cdlg(), &first);
    EXPECT_EQ(host.hostLeft(), -4275);

    // Closing the host lets go of its owner.
    host.setOwner(&owner);
    // After close() the owner set just before is no longer used, so the placement falls back to
    // zeros again.
    host.close();
    host.cdlg();
    EXPECT_EQ(host.hostLeft(), -4275);
}

// A screen owner centres the dialog on the whole screen, here for the Font size of 6030 by 5175
// twips.
TEST(DialogHost, ScreenOwnerCentresOnTheScreen) {
    DialogHost host;
    host.setOwnerScreen();
    host.setDialogType(CommonDialogKind::Font);
    const CommonDialog& dialog = host.cdlg();
    EXPECT_EQ(dialog.Placement.left(), (screen::widthTwips() - 6030) / 2);
    EXPECT_EQ(dialog.Placement.top(), (screen::heightTwips() - 5175) / 2);
}

TEST(DialogHost, SettingsGoToTheServiceAndTheChoiceComesBack) {
    DialogHost host;
    QWidget owner;
    twips::setGeometry(&owner, 1000, 500, 9000, 6000);
    // The answers are used in the order queued: the save gets the path, and the later open gets
    // the cancel.
    testenv::dialogs().addFileAnswer(QStringLiteral("/home/u/Backup"));
    testenv::dialogs().addFileCancel();

    host.setOwner(&owner);
    host.setDialogType(CommonDialogKind::File);
    CommonDialog& d = host.cdlg();
    d.DialogTitle = QStringLiteral("Save Family File As");
    d.Filter = QStringLiteral("Torvak Family Tree Files (*.tvk)|*.tvk|");
    d.FilterIndex = 1;
    d.DefaultExt = QStringLiteral("tvk");
    d.InitDir = QStringLiteral("/home/u");
    d.FileName = QStringLiteral("My Family.tvk");
    d.Flags = 34830;
    ASSERT_TRUE(host.cdlg().ShowSave());
    // The answer had no extension, so DefaultExt is added. Because the name then ends in the
    // default extension, OFNExtensionDifferent stays clear.
    EXPECT_EQ(d.FileName, QStringLiteral("/home/u/Backup.tvk"));
    EXPECT_FALSE(d.Flags & cdl::OFNExtensionDifferent);

    const FileDialogRequest& asked = testenv::dialogs().fileRequests().first();
    EXPECT_EQ(asked.title, QStringLiteral("Save Family File As"));
    EXPECT_EQ(asked.defaultExt, QStringLiteral("tvk"));
    EXPECT_EQ(asked.initialDir, QStringLiteral("/home/u"));
    EXPECT_EQ(asked.fileName, QStringLiteral("My Family.tvk"));
    // Flags reach the service unchanged. The placement sent is the File dialog centred over the
    // owner: 1225,1250.
    EXPECT_EQ(asked.flags, 34830);
    EXPECT_EQ(asked.placement, QRect(1225, 1250, 8550, 4500));

    // Cancel leaves what the caller had.
    EXPECT_FALSE(host.cdlg().ShowOpen());
    // A cancelled open returns false and leaves FileName as the previous answer set it.
    EXPECT_EQ(d.FileName, QStringLiteral("/home/u/Backup.tvk"));
}

TEST(DialogHost, PrintFontAndColourTravelBothWays) {
    DialogHost host;
    PrintDialogResult printed;
    printed.accepted = true;
    printed.flags = 0x140104 | cdl::PDPageNums;
    printed.fromPage = 6;
    printed.toPage = 7;
    testenv::dialogs().addPrintAnswer(printed);
    testenv::dialogs().addFontAnswer(
        FontDialogResult{true, QStringLiteral("Liberation Serif"), 12, true, false});
    testenv::dialogs().addColourAnswer(ColourDialogResult{true, 0x00FF00});

    host.setOwnerScreen();
    host.setDialogType(CommonDialogKind::Print);
    CommonDialog& d = host.cdlg();
    d.Flags = 0x140104;
    d.FromPage = 5;
    d.ToPage = 7;
    d.Min = 5;
    d.Max = 7;
    // The answer's page range and flags replace the dialog's own. Min and Max go to the service as
    // minPage and maxPage.
    ASSERT_TRUE(d.ShowPrinter());
    EXPECT_EQ(d.FromPage, 6);
    EXPECT_EQ(d.ToPage, 7);
    EXPECT_TRUE(d.Flags & cdl::PDPageNums);
    const PrintDialogRequest& print = testenv::dialogs().printRequests().first();
    EXPECT_EQ(print.minPage, 5);
    EXPECT_EQ(print.maxPage, 7);

    // Switching to Font keeps the same dialog, so d stays valid. The request carries the font name
    // set before the call, and the answer's name and bold flag replace it.
    host.setDialogType(CommonDialogKind::Font);
    d.FontName = QStringLiteral("Arial");
    d.FontSize = 10;
    ASSERT_TRUE(host.cdlg().ShowFont());
    EXPECT_EQ(d.FontName, QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(d.FontBold);
    EXPECT_EQ(testenv::dialogs().fontRequests().first().name, QStringLiteral("Arial"));

    // The colour is sent as it stands and replaced by the accepted colour.
    d.Color = 0x0000FF;
    ASSERT_TRUE(d.ShowColor());
    EXPECT_EQ(d.Color, 0x00FF00);
    EXPECT_EQ(testenv::dialogs().colourRequests().first().colour, 0x0000FF);

    // Printer setup goes to its own dialog.
    testenv::dialogs().addPrintAnswer(PrintDialogResult{});  // cancelled
    d.Flags = cdl::PDPrintSetup;
    EXPECT_FALSE(d.ShowPrinter());
    EXPECT_EQ(testenv::dialogs().kinds().last(), ScriptedDialogService::PrinterSetup);
}

// A window asks whether to save, then where: both answered by script.
TEST(ScriptedServices, YesNoCancelQuestionThenSaveDialog) {
    DialogHost host;
    // MsgBox gets its answer from the message script rather than a real box, and the script
    // records the request.
    testenv::messages().setNextAnswers({mb::Yes});
    testenv::dialogs().addFileAnswer(QStringLiteral("/tmp/names.txt"));

    QWidget window;
    twips::setGeometry(&window, 0, 0, 6000, 4000);
    const int answer = MsgBox(QStringLiteral("Save the list?\n\rIt will be written as text."),
                              mb::YesNoCancel | mb::Question, QStringLiteral("Save File"));
    ASSERT_EQ(answer, mb::Yes);
    host.setOwner(&window);
    host.setDialogType(CommonDialogKind::File);
    CommonDialog& d = host.cdlg();
    d.DialogTitle = QStringLiteral("Save List of Family Names");
    d.Filter = QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*|");
    // The chosen name ends in .txt, not in the default tvk, so the name is kept as chosen and
    // OFNExtensionDifferent is set.
    d.DefaultExt = QStringLiteral("tvk");
    ASSERT_TRUE(d.ShowSave());
    EXPECT_EQ(d.FileName, QStringLiteral("/tmp/names.txt"));
    EXPECT_TRUE(d.Flags & cdl::OFNExtensionDifferent);

    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests().first().buttons(), mb::YesNoCancel);
    // Zero unanswered on both scripts shows that each queued answer was used exactly once.
    EXPECT_EQ(testenv::messages().unanswered(), 0);
    EXPECT_EQ(testenv::dialogs().unanswered(), 0);
}

}  // namespace
