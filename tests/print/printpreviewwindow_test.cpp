#include <cerrno>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "database/messages.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/dialogservice.h"
#include "platform/core/filewriter.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/panel.h"
#include "platform/gui/printcontrol.h"
#include "platform/gui/twips.h"
#include "platform/print/papersizes.h"
#include "platform/print/printfonts.h"
#include "print/pagestart.h"
#include "print/previewrules.h"
#include "print/printpreviewwindow.h"
#include "print/sheets/familyform.h"
#include "startup/optionsdialog.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "support/files.h"
#include "support/modal.h"
#include "support/pagetext.h"
#include "support/pdf.h"
#include "support/settingsfile.h"
#include "support/testdata.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "windowhelpers/dialoghost.h"
#include "windowhelpers/windowhelpers.h"

namespace {

// Acts once, at the next turn of the event loop after a control of the given
// name has come up on the screen: a user answers what the window shows.
class OnShown : public QObject {
public:
    OnShown(QString name, std::function<void()> act) : m_name(std::move(name)), m_act(std::move(act)) {
        qApp->installEventFilter(this);
    }
    ~OnShown() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_act && event->type() == QEvent::Show && watched->objectName() == m_name)
            QTimer::singleShot(0, this, std::exchange(m_act, {}));
        return false;
    }

private:
    QString m_name;
    std::function<void()> m_act;
};

class PrintPreview : public ::testing::Test {
protected:
    void SetUp() override {
        InitMessages();
        testfamily::write(family(),
                          {
                              {1, "John", "SMITH", "M", "1 Jan 1950", ""},
                              {2, "Mary", "JONES", "F", "4 Apr 1952", ""},
                              {3, "Tom", "SMITH", "M", "1976", ""},
                          },
                          {
                              {1, 0, 0, {1, 2}},
                              {2, 1, 2, {3}, false, false, "12 Mar 1975"},
                          });
        family().selected.PerNum = 1;
        family().selected.GivenNames = QStringLiteral("John");
        family().selected.FamName = QStringLiteral("SMITH");
        couple.partner = 2;
        useTemplateSettings();
        // A preview left without Exit leaves the shared printer as it set it.
        PrintPreviewWindow::setSystemPrinterOrientation(1);
    }
    // The settings a new user starts with: the program's settings template.
    static void useTemplateSettings() {
        QFile::remove(SettingsFilePath());
        QDir().mkpath(QFileInfo(SettingsFilePath()).path());
        ASSERT_TRUE(QFile::copy(testdata::programFiles() + "Torvak.In~", SettingsFilePath()));
        QFile::setPermissions(SettingsFilePath(), QFile::ReadOwner | QFile::WriteOwner);
    }
    void TearDown() override {
        if (w) w->close();
    }

    // The couple the main window shows.
    ShownCouple couple;

    // The preview of a report as its menu item opens it, loaded but not shown.
    PrintPreviewWindow* open(int report, bool shown = false) {
        w = std::make_unique<PrintPreviewWindow>(family(), ReportTypeOf(report));
        w->vars().couple = couple;
        if (shown) w->show();
        w->load();
        return w.get();
    }

    template <class T>
    T* child(const QString& name) {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QPushButton* button(const QString& name) { return child<QPushButton>(name); }
    QCheckBox* item1(int i) { return child<QCheckBox>(QStringLiteral("chkPrintStyle1%1").arg(i)); }
    QCheckBox* item3(int i) { return child<QCheckBox>(QStringLiteral("chkPrintStyle3%1").arg(i)); }
    QString status(int k) { return child<QLabel>(QStringLiteral("Label3%1").arg(k))->text(); }

    // A left click where a user clicks: on a control the window shows, at its
    // centre, or on the box of a check box or option button.
    void click(QAbstractButton* control) {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisibleTo(w.get())) << control->objectName().toStdString() << " is hidden";
        QPoint at = control->rect().center();
        const bool checkBox = qobject_cast<QCheckBox*>(control) != nullptr;
        if (checkBox || qobject_cast<QRadioButton*>(control)) {
            QStyleOptionButton option;
            option.initFrom(control);
            at = control->style()
                     ->subElementRect(
                         checkBox ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option,
                         control)
                     .center();
        }
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
    }
    void click(const QString& name) { click(child<QAbstractButton>(name)); }
    // The mouse brought over a control of the shown window, at its centre
    // unless told. The status line runs on past the right edge of the small
    // test screen: a control out there gets the move straight, as the window
    // system sends it.
    void moveMouseOver(QWidget* control, std::optional<QPoint> at = {}) {
        const QPoint local = at.value_or(control->rect().center());
        const QPoint global = control->mapToGlobal(local);
        if (QGuiApplication::primaryScreen()->geometry().contains(global)) {
            QTest::mouseMove(control, local);
            return;
        }
        QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &move);
    }
    // Set Items on the button bar: the items panel in its place.
    void openItemsPanel() {
        click("butSetItems");
        ASSERT_FALSE(child<QWidget>("frmSetItems")->isHidden());
    }
    // The family names' Print to File ticked on the items panel, then the
    // panel closed for the button bar.
    void tickPrintToFile() {
        openItemsPanel();
        click(item3(10));
        ASSERT_EQ(w->items().otherItems[10], 1);
        click("Command16");
        ASSERT_FALSE(child<QWidget>("picButtonBar")->isHidden());
    }
    // The window becomes the active window, as when a dialog over it closes.
    void activate() {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w.get(), &activate);
        QCoreApplication::processEvents();
    }
    // Types text over all that the box holds.
    void typeInto(const QString& name, const QString& text) {
        auto* box = child<QLineEdit>(name);
        ASSERT_TRUE(box->isVisibleTo(w.get())) << name.toStdString() << " is hidden";
        testinput::retype(box, text);
    }

    // A document of `pages` empty pages, as a builder leaves it.
    void buildPages(int pages) {
        PageDocument& doc = w->document();
        doc.startDoc();
        for (int i = 1; i < pages; ++i) doc.newPage();
        doc.endDoc();
        w->updatePageControls();
    }

    // A key pressed in the window: it goes to the control with the focus.
    // Each press is a new event with a time of its own, as the window system
    // sends them; the window acts on an event it has seen only once, and
    // QTest::keyClick gives every press the same time.
    void pressKey(Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QKeySequence(key).toString());
        static ulong time = 1000;
        press.setTimestamp(++time);
        QCoreApplication::sendEvent(w->focusWidget() ? w->focusWidget() : w.get(), &press);
    }

    testfamily::WorkFolder folder;
    OpenFamily& family() const { return folder.family(); }
    std::unique_ptr<PrintPreviewWindow> w;
};

TEST_F(PrintPreview, EachReportOpensWithItsTitleStatusLineAndFirstStep) {
    struct Case {
        int report;
        QString title;
        bool panelFirst;
    };
    const QString name = QStringLiteral("John SMITH");
    const Case cases[] = {
        {1, "Print Data Sheet for " + name, false},
        {2, "Print Descendants of  " + name, true},
        {3, "Pedigree Chart for  " + name, false},
        {4, "Print a List of All Recorded People", true},
        {5, "Print List of all People with the same Family Name", true},
        {6, "Print Time Line", false},
        {7, "Print Family Names List", false},
        {8, "Print Family Data Sheet John SMITH and Mary JONES", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        const int orientationBefore = PrintPreviewWindow::systemPrinterOrientation();
        open(c.report);
        ASSERT_FALSE(w->unloaded());
        EXPECT_EQ(w->windowTitle(), c.title);
        EXPECT_EQ(child<QWidget>("frmSetItems")->isHidden(), !c.panelFirst);
        EXPECT_EQ(child<QWidget>("picButtonBar")->isHidden(), c.panelFirst);
        // The family data form is shown at a zoom of its own.
        EXPECT_EQ(status(5),
                  ZoomLabel(c.report == 8 ? FamilyFormZoom(w->vars().SmallScreen, screen::widthTwips())
                                          : StartZoom(w->vars().SmallScreen, screen::widthTwips())));
        EXPECT_EQ(status(3), c.report == 8 ? "Landscape" : "Portrait");
        EXPECT_EQ(status(2), w->printControl()->device());
        EXPECT_TRUE(status(1).startsWith("Font: "));
        // The reports built at load show their document.
        const bool built = c.report == 1 || c.report == 3 || c.report == 7 || c.report == 8;
        EXPECT_EQ(w->document().pageCount() >= 1, built);
        // Exit: on the button bar, or on the items panel where it stands in
        // the bar's place.
        click(c.panelFirst ? "Command16" : "butCancel");
        EXPECT_TRUE(w->unloaded());
        EXPECT_EQ(w->vars().report, ReportType::None);
        EXPECT_EQ(w->document().orientation(), w->savedOrientation());
        EXPECT_EQ(PrintPreviewWindow::systemPrinterOrientation(), orientationBefore);
        w.reset();
    }
}

// Each report shows its own part of the items panel: the frame of its items,
// the items it moves, renames, shows and hides, its option group, its boxes
// and its Select All.
TEST_F(PrintPreview, EachReportLaysOutTheItemsPanel) {
    struct Placed {
        const char* name;
        double left, top, width;
        const char* caption;
    };
    struct Case {
        int report;
        const char* frame;
        double frameLeft, frameHeight;
        QStringList shown, hidden;
        QList<Placed> placed;
        const char* exitCaption;
    };
    const Case cases[] = {
        {1,
         "Frame4",
         160,
         3425,
         {"chkPrintStyle122", "butSelectAll"},
         {"Frame6", "chkPrintStyle123", "chkPrintStyle124", "Frame20"},
         {{"chkPrintStyle124", 240, 2700, 3735, "Print to file"},
          {"butSelectAll", 7200, 2580, 1215, nullptr}},
         "Close"},
        {2,
         "Frame6",
         180,
         3100,
         {"chkPrintStyle311", "chkPrintStyle313", "Frame1", "lblGenQuest", "txtNumOfGenerations",
          "butSelectAllDescend"},
         {"Frame4", "chkPrintStyle39", "chkPrintStyle310", "Frame3", "Frame21", "txtFamName"},
         {{"chkPrintStyle311", 6800, 1020, 1000, "Colour"}, {"chkPrintStyle313", 180, 1380, 1956, nullptr}},
         "E&xit"},
        {3,
         "Frame6",
         160,
         2950,
         {"chkPrintStyle30", "chkPrintStyle39"},
         {"Frame1", "chkPrintStyle310", "lblGenQuest"},
         {{"chkPrintStyle39", 180, 1380, 1956, "Print heading"}},
         "Close"},
        {4,
         "Frame4",
         160,
         4280,
         {"chkPrintStyle123", "Frame20"},
         {"Frame6", "chkPrintStyle124"},
         {{"butSelectAll", 7200, 3550, 1215, nullptr}},
         "E&xit"},
        {5,
         "Frame6",
         160,
         3075,
         {"chkPrintStyle34", "chkPrintStyle35", "chkPrintStyle311", "chkPrintStyle312", "Frame21",
          "lblFamName", "txtFamName"},
         {"chkPrintStyle30", "chkPrintStyle36", "chkPrintStyle37", "chkPrintStyle38", "chkPrintStyle310",
          "Frame1", "lblGenQuest"},
         {{"chkPrintStyle34", 180, 660, 2500, "Birth and death dates"},
          {"chkPrintStyle35", 2400, 660, 1956, "Age"},
          {"lblFamName", 1680, 1860, 2000, "Family Name to List:"}},
         "E&xit"},
        {6,
         "Frame6",
         160,
         2950,
         {"chkPrintStyle31", "chkPrintStyle32", "chkPrintStyle39"},
         {"chkPrintStyle30", "chkPrintStyle34", "chkPrintStyle38", "chkPrintStyle310", "Frame3"},
         {{"chkPrintStyle32", 2400, 300, 1956, "Todays date"},
          {"chkPrintStyle39", 180, 650, 1956, "Print heading"},
          {"chkPrintStyle310", 180, 650, 1956, "Print to File"}},
         "Close"},
        {7,
         "Frame6",
         160,
         2950,
         {"chkPrintStyle32", "chkPrintStyle39", "chkPrintStyle310", "Frame3"},
         {"chkPrintStyle30", "chkPrintStyle31", "chkPrintStyle34", "chkPrintStyle38", "butSelectAllDescend"},
         {{"chkPrintStyle32", 2400, 300, 1956, nullptr},
          {"chkPrintStyle39", 180, 300, 1956, "Print heading"},
          {"chkPrintStyle310", 180, 650, 1956, "Print to File"}},
         "Close"},
        {8,
         "Frame6",
         180,
         2990,
         {"chkPrintStyle31", "chkPrintStyle39"},
         {"chkPrintStyle30", "chkPrintStyle34", "chkPrintStyle38", "chkPrintStyle310", "butSelectAllDescend"},
         {{"chkPrintStyle39", 180, 650, 1956, "Print blank form"}},
         "Close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        open(c.report);
        auto* panel = child<QWidget>("frmSetItems");
        auto* frame = child<QWidget>(c.frame);
        EXPECT_TRUE(frame->isVisibleTo(panel));
        EXPECT_EQ(twips::left(frame), c.frameLeft);
        // A frame grows only to hold what its controls' texts need.
        EXPECT_GE(twips::height(frame), c.frameHeight);
        for (const QString& name : c.shown)
            EXPECT_TRUE(child<QWidget>(name)->isVisibleTo(panel)) << name.toStdString();
        for (const QString& name : c.hidden)
            EXPECT_FALSE(child<QWidget>(name)->isVisibleTo(panel)) << name.toStdString();
        for (const Placed& p : c.placed) {
            auto* control = child<QWidget>(p.name);
            // Where the table's places would make two controls touch, one
            // moves right or down, or an item keeps only its text's width.
            EXPECT_GE(twips::left(control), p.left) << p.name;
            EXPECT_GE(twips::top(control), p.top) << p.name;
            if (twips::width(control) != p.width) {
                EXPECT_EQ(twips::width(control), twips::fromPixels(control->sizeHint().width())) << p.name;
            }
            if (!p.caption) continue;
            if (auto* label = qobject_cast<QLabel*>(control))
                EXPECT_EQ(label->text(), p.caption) << p.name;
            else
                EXPECT_EQ(qobject_cast<QAbstractButton*>(control)->text(), p.caption) << p.name;
        }
        EXPECT_EQ(button("Command16")->text(), c.exitCaption);
        // The pedigree chart offers the name; the time line's is hidden and
        // cannot be chosen either.
        if (c.report == 3 || c.report == 6) {
            EXPECT_EQ(item3(0)->isEnabled(), c.report == 3);
        }
        w->close();
        w.reset();
    }
}

TEST_F(PrintPreview, PagingFromAFirstPageNumberOfFive) {
    open(1);
    openItemsPanel();
    click(item1(22));  // page numbers: the first-page box takes part
    EXPECT_TRUE(child<QLineEdit>("Text10")->isEnabled());
    EXPECT_EQ(child<QLineEdit>("Text10")->text(), "1");
    typeInto("Text10", "5");
    EXPECT_EQ(w->vars().FirstPageNumber, 5);
    click("Command16");  // Close: back to the preview
    buildPages(3);
    EXPECT_EQ(status(6), "Page 1/3");
    EXPECT_TRUE(button("butPage0")->isEnabled());
    EXPECT_FALSE(button("butPage1")->isEnabled());

    auto* text2 = child<QLineEdit>("Text2");
    typeInto("Text2", "4");
    EXPECT_TRUE(button("butPage4")->isEnabled());
    testenv::messages().setNextAnswers({mb::OK});
    click("butPage4");
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    const MessageRequest& refused = testenv::messages().requests().first();
    EXPECT_EQ(refused.text, "Page Number Must be between \r\n5 and 7");
    EXPECT_EQ(refused.title, "Go To Page");
    EXPECT_EQ(refused.icon(), mb::Critical);
    EXPECT_EQ(text2->text(), "5");
    EXPECT_EQ(w->document().previewPage(), 1);

    typeInto("Text2", "7");
    click("butPage4");
    EXPECT_EQ(w->document().previewPage(), 3);
    EXPECT_EQ(status(6), "Page 7/3");
    EXPECT_FALSE(button("butPage0")->isEnabled());
    EXPECT_FALSE(button("butPage3")->isEnabled());
    EXPECT_TRUE(button("butPage1")->isEnabled());
    EXPECT_FALSE(button("butPage4")->isEnabled());

    click("butPage1");  // back to the middle: all four enabled
    EXPECT_EQ(status(6), "Page 6/3");
    for (int i : {0, 1, 2, 3}) EXPECT_TRUE(button(QStringLiteral("butPage%1").arg(i))->isEnabled()) << i;
    click("butPage2");
    EXPECT_EQ(w->document().previewPage(), 1);
    EXPECT_FALSE(button("butPage1")->isEnabled());
}

TEST_F(PrintPreview, AOnePageDocumentDisablesThePageControls) {
    open(1);
    buildPages(1);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(button(QStringLiteral("butPage%1").arg(i))->isEnabled()) << i;
    EXPECT_FALSE(child<QLineEdit>("Text2")->isEnabled());
    EXPECT_EQ(status(6), "Page 1/1");
}

TEST_F(PrintPreview, ZoomStepsAndLabel) {
    open(1);
    struct Case {
        int from, button, to;
    };
    for (const Case& c : {Case{15, 0, 10}, Case{10, 0, 10}, Case{60, 1, 70}}) {
        w->document().setZoom(c.from);
        click(QStringLiteral("butZoom%1").arg(c.button));
        EXPECT_EQ(w->document().zoom(), c.to);
        EXPECT_EQ(status(5), QStringLiteral("Zoom  %1%").arg(c.to));
    }
    EXPECT_EQ(StartZoom(false, 12000), 45);
    EXPECT_EQ(StartZoom(false, 12001), 60);
    EXPECT_EQ(StartZoom(true, 20000), 35);
}

TEST_F(PrintPreview, StatusTextsAndSummaries) {
    EXPECT_EQ(DisplayFont("Arial", 10, true, true), "Font: Arial  10 Pts. Bold  Italic");
    EXPECT_EQ(DisplayFont("Arial", 8, false, false), "Font: Arial  8 Pts.");
    EXPECT_EQ(DescendantsSummary("John ", "SMITH", 4, 2),
              "John SMITH has 4 recorded descendants in 3 generations");
    EXPECT_EQ(BuildPrinterProblemText(),
              Msg[msg::PrinterProblemCannotPrint] + Msg[msg::PrinterProblemPossibleCauses] +
                  Msg[msg::PrinterProblemNoneSelected] + Msg[msg::PrinterProblemNotOnline] +
                  Msg[msg::PrinterProblemJammed] + Msg[msg::PrinterProblemTextOnly]);
    EXPECT_TRUE(BuildPrinterProblemText().startsWith("Torvak Family Tree cannot print to the printer....\r"));
}

// Unticking "Partners" unticks and disables the marriage items, whether the
// user clicks or code sets the value.
TEST_F(PrintPreview, PartnersGovernTheMarriageItemsForClicksAndCode) {
    open(1);
    openItemsPanel();
    w->setSheetItem(17, 1);
    w->setSheetItem(18, 1);
    w->setSheetItem(19, 1);
    for (bool byUser : {true, false}) {
        SCOPED_TRACE(byUser ? "click" : "code");
        if (byUser)
            click(item1(17));
        else
            w->setSheetItem(17, 0);
        EXPECT_EQ(w->items().sheetItems[17], 0);
        for (int i : {18, 19}) {
            EXPECT_FALSE(item1(i)->isEnabled()) << i;
            EXPECT_FALSE(item1(i)->isChecked()) << i;
            EXPECT_EQ(w->items().sheetItems[i], 0) << i;
        }
        if (byUser)
            click(item1(17));
        else
            w->setSheetItem(17, 1);
        for (int i : {18, 19}) {
            EXPECT_TRUE(item1(i)->isEnabled()) << i;
            EXPECT_EQ(w->items().sheetItems[i], 0) << i;
        }
        w->setSheetItem(18, 1);
        w->setSheetItem(19, 1);
    }
    // Page numbers fill and empty the first-page box.
    w->vars().FirstPageNumber = 3;
    w->setSheetItem(22, 1);
    EXPECT_EQ(child<QLineEdit>("Text10")->text(), "3");
    w->setSheetItem(22, 0);
    EXPECT_EQ(child<QLineEdit>("Text10")->text(), "");
    EXPECT_FALSE(child<QLineEdit>("Text10")->isEnabled());
}

TEST_F(PrintPreview, NoDataSheetItemShowsThePanelInsteadOfBuilding) {
    open(1);
    openItemsPanel();
    auto* selectAll = button("butSelectAll");
    EXPECT_EQ(selectAll->text(), Msg[msg::SelectAllButton]);
    click(selectAll);
    for (int i = 0; i <= 22; ++i) EXPECT_EQ(w->items().sheetItems[i], 1) << i;
    EXPECT_EQ(selectAll->text(), Msg[msg::DeselectAllButton]);
    click(selectAll);
    for (int i = 0; i <= 22; ++i) EXPECT_EQ(w->items().sheetItems[i], 0) << i;
    EXPECT_FALSE(button("Command14")->isEnabled());
    EXPECT_FALSE(button("Command15")->isEnabled());

    // The printer setup's OK enables Preview and Print again, with no item
    // ticked still.
    auto printerSetupOk = [this] {
        testmodal::ModalScript script;
        script.onNamed("frmPrinterSet", [](QWidget* setup) {
            QTest::mouseClick(setup->findChild<QPushButton*>("Command20"), Qt::LeftButton);
        });
        script.run([this] { click("Command10"); });
        EXPECT_EQ(script.done(), 1);
    };
    printerSetupOk();
    EXPECT_TRUE(button("Command14")->isEnabled());
    EXPECT_TRUE(button("Command15")->isEnabled());
    click("Command14");
    EXPECT_FALSE(child<QWidget>("frmSetItems")->isHidden());
    EXPECT_TRUE(child<QWidget>("frmSetItems")->isEnabled());
    EXPECT_FALSE(button("Command14")->isEnabled());
    click(item1(7));  // "Age"
    EXPECT_TRUE(button("Command14")->isEnabled());
    EXPECT_FALSE(button("Command15")->isEnabled());

    // The panel's Print after the refused build prints nothing.
    click(item1(7));
    printerSetupOk();
    click("Command15");
    EXPECT_TRUE(testenv::dialogs().kinds().isEmpty());
    EXPECT_FALSE(child<QWidget>("frmSetItems")->isHidden());
}

TEST_F(PrintPreview, FamilyNamesPrintToFileTurnsTheOtherItemsOff) {
    open(7);
    openItemsPanel();
    click("Option14");  // "4 Columns"
    ASSERT_TRUE(w->items().formatOptions[4]);
    w->setOtherItem(2, 1);
    click(item3(10));
    for (int i = 0; i <= 9; ++i) {
        EXPECT_FALSE(item3(i)->isEnabled()) << i;
        EXPECT_EQ(w->items().otherItems[i], 0) << i;
    }
    auto* fourColumns = child<QRadioButton>("Option14");
    EXPECT_TRUE(fourColumns->isHidden());
    EXPECT_TRUE(w->items().formatOptions[3]);
    EXPECT_FALSE(w->items().formatOptions[4]);
    EXPECT_EQ(child<QRadioButton>("Option13")->text(), "3 Col. Tab Separated");
    EXPECT_EQ(button("Command15")->text(), "Prnt to File");
    EXPECT_EQ(button("cmdPrint")->text(), "Print to File");
    EXPECT_FALSE(button("Command14")->isEnabled());

    click(item3(10));
    EXPECT_FALSE(fourColumns->isHidden());
    EXPECT_EQ(child<QRadioButton>("Option13")->text(), "3 Columns");
    EXPECT_EQ(button("Command15")->text(), "&Print");
    EXPECT_EQ(twips::top(child<QWidget>("Frame3")), 1460);
}

TEST_F(PrintPreview, BlankFormAndColourRules) {
    open(8);
    openItemsPanel();
    click(item3(9));  // "Print blank form"
    for (int i = 0; i <= 8; ++i) EXPECT_EQ(w->items().otherItems[i], 0) << i;
    EXPECT_FALSE(item3(1)->isEnabled());
    EXPECT_FALSE(button("Command13")->isEnabled());
    EXPECT_EQ(w->document().colourMode(), 2);
    click(item3(9));
    EXPECT_TRUE(item3(1)->isEnabled());
    EXPECT_TRUE(button("Command13")->isEnabled());
    w.reset();

    open(2);
    click(item3(11));  // "Colour"
    EXPECT_EQ(w->document().colourMode(), 0);
    click(item3(11));
    EXPECT_EQ(w->document().colourMode(), 2);
}

// The named items are the boxes that users know by caption and tests and
// the settings by number: a click on the box of an object name changes the
// value kept under the item's name, and the box bears the caption the name
// says, as the report shows it.
TEST_F(PrintPreview, EachNamedItemIsTheBoxOfItsObjectNameAndCaption) {
    const struct {
        int report;
        bool sheet;
        int item;
        const char* objectName;
        const char* caption;
    } cases[] = {
        {4, true, sheetitem::PersonNumber, "chkPrintStyle10", "Person number"},
        {4, true, sheetitem::TodaysDate, "chkPrintStyle11", "Todays date"},
        {4, true, sheetitem::Sex, "chkPrintStyle12", "Sex"},
        {4, true, sheetitem::BirthAndDeathDates, "chkPrintStyle13", "Birth and death dates"},
        {4, true, sheetitem::Age, "chkPrintStyle17", "Age"},
        {4, true, sheetitem::PlaceOfBirth, "chkPrintStyle18", "Place of birth"},
        {4, true, sheetitem::PlaceOfDeath, "chkPrintStyle110", "Place of death"},
        {4, true, sheetitem::BurialOrCremation, "chkPrintStyle111", "Burial/Crem. data"},
        {4, true, sheetitem::Occupation, "chkPrintStyle112", "Occupation"},
        {4, true, sheetitem::CurrentAddress, "chkPrintStyle113", "Current address"},
        {4, true, sheetitem::Phone, "chkPrintStyle114", "Phone"},
        {4, true, sheetitem::Children, "chkPrintStyle116", "Children"},
        {4, true, sheetitem::Source, "chkPrintStyle120", "Source"},
        {4, true, sheetitem::Notes, "chkPrintStyle121", "Notes"},
        {4, true, sheetitem::PageNumbers, "chkPrintStyle122", "Page numbers"},
        {4, true, sheetitem::BreakLine, "chkPrintStyle123", "Print break line after each person"},
        {4, true, sheetitem::Partners, "chkPrintStyle117", "Partners"},
        {3, false, otheritem::Name, "chkPrintStyle30", "Name"},
        {3, false, otheritem::PersonNumber, "chkPrintStyle31", "Person number"},
        {3, false, otheritem::TodaysDate, "chkPrintStyle32", "Todays date"},
        {3, false, otheritem::PageNumbers, "chkPrintStyle33", "Page numbers"},
        {3, false, otheritem::DateOfBirth, "chkPrintStyle34", "Date of birth"},
        {3, false, otheritem::DateOfDeath, "chkPrintStyle35", "Date of death"},
        {3, false, otheritem::PlaceOfBirth, "chkPrintStyle36", "Place of birth"},
        {3, false, otheritem::PlaceOfDeath, "chkPrintStyle37", "Place of death"},
        {3, false, otheritem::Partners, "chkPrintStyle38", "Partners"},
        {3, false, otheritem::PrintHeading, "chkPrintStyle39", "Print heading"},
        {2, false, otheritem::Colour, "chkPrintStyle311", "Colour"},
        {2, false, otheritem::MarriageDetails, "chkPrintStyle313", "Marriage details"},
        {5, false, otheritem::BirthAndDeathDates, "chkPrintStyle34", "Birth and death dates"},
        {5, false, otheritem::Age, "chkPrintStyle35", "Age"},
        {5, false, otheritem::BreakLine, "chkPrintStyle311", "Print break line after each person"},
        {5, false, otheritem::Sex, "chkPrintStyle312", "Sex"},
        {7, false, otheritem::PrintToFile, "chkPrintStyle310", "Print to File"},
        {8, false, otheritem::BlankForm, "chkPrintStyle39", "Print blank form"},
    };
    int shown = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objectName);
        if (c.report != shown) {
            w.reset();
            open(c.report);
            if (child<QWidget>("frmSetItems")->isHidden()) openItemsPanel();
            shown = c.report;
        }
        auto* box = child<QCheckBox>(QString::fromLatin1(c.objectName));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.caption));
        auto value = [&] { return c.sheet ? w->items().sheetItems[c.item] : w->items().otherItems[c.item]; };
        const int before = value();
        click(box);
        EXPECT_NE(value(), before);
    }
}

TEST_F(PrintPreview, SelectAllOfTheOtherItemsByReport) {
    open(6);
    openItemsPanel();
    auto* selectAll = button("butSelectAllDescend");
    EXPECT_EQ(selectAll->text(), "Select &All");
    click(selectAll);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(w->items().otherItems[i], 1) << i;
    click(selectAll);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(w->items().otherItems[i], 0) << i;
    EXPECT_TRUE(button("Command14")->isEnabled());  // the time line keeps Preview
    w.reset();

    open(2);
    selectAll = button("butSelectAllDescend");
    click(selectAll);
    click(selectAll);
    EXPECT_FALSE(button("Command14")->isEnabled());
    EXPECT_FALSE(button("Command15")->isEnabled());
}

// The key A is the Select All the items panel shows. The family names'
// panel shows none: the key ticks nothing there, least of all Print to File,
// which would turn Print into a save; and selecting all of the family names
// never covers Print to File.
TEST_F(PrintPreview, SelectAllByKeyTicksOnlyWhatThePanelsSelectAllCovers) {
    struct Case {
        int report;
        QList<int> sheetTicked;  // items ticked by the key, of the data-sheet set
        QList<int> otherTicked;  // and of the other set
    };
    QList<int> sheet;
    for (int i = sheetitem::PersonNumber; i <= sheetitem::PageNumbers; ++i) sheet.append(i);
    QList<int> timeLine;
    for (int i = otheritem::Name; i <= otheritem::PrintToFile; ++i) timeLine.append(i);
    for (const Case& c : {Case{1, sheet, {}}, Case{6, {}, timeLine}, Case{7, {}, {}}}) {
        SCOPED_TRACE(c.report);
        open(c.report, true);
        QApplication::setActiveWindow(w.get());
        if (child<QWidget>("frmSetItems")->isHidden()) openItemsPanel();
        for (int i = 0; i < sheetitem::Count; ++i) w->setSheetItem(i, 0);
        for (int i = 0; i < otheritem::Count; ++i) w->setOtherItem(i, 0);
        const QString printCaption = button("Command15")->text();
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : static_cast<QWidget*>(w.get()), Qt::Key_A);
        QList<int> sheetTicked, otherTicked;
        for (int i = 0; i < sheetitem::Count; ++i)
            if (w->items().sheetItems[size_t(i)] == 1) sheetTicked.append(i);
        for (int i = 0; i < otheritem::Count; ++i)
            if (w->items().otherItems[size_t(i)] == 1) otherTicked.append(i);
        EXPECT_EQ(sheetTicked, c.sheetTicked);
        EXPECT_EQ(otherTicked, c.otherTicked);
        EXPECT_EQ(button("Command15")->text(), printCaption);
        EXPECT_EQ(button("cmdPrint")->text(), "Print");
        w->close();
        w.reset();
    }
    EXPECT_FALSE(SelectAllOtherItems(ReportType::FamilyNamesList).contains(otheritem::PrintToFile));
}

TEST_F(PrintPreview, ExitOnThePanelLeavesBeforeAPreviewAndClosesThePanelAfter) {
    open(2);
    click("Command16");
    EXPECT_TRUE(w->unloaded());
    EXPECT_EQ(w->vars().report, ReportType::None);
    w.reset();

    open(2);
    click("Command14");  // Preview
    ASSERT_FALSE(w->unloaded());
    EXPECT_GE(w->document().pageCount(), 1);
    EXPECT_EQ(button("Command16")->text(), "Close");
    click("butSetItems");
    EXPECT_FALSE(child<QWidget>("frmSetItems")->isHidden());
    EXPECT_TRUE(child<QWidget>("picButtonBar")->isHidden());
    click("Command16");
    EXPECT_FALSE(w->unloaded());
    EXPECT_TRUE(child<QWidget>("frmSetItems")->isHidden());
    EXPECT_FALSE(child<QWidget>("picButtonBar")->isHidden());
}

// Cancel during a build discards the document and leaves; the next build
// starts afresh.
TEST_F(PrintPreview, CancelDuringABuildDiscardsItAndTheNextBuildWorks) {
    const OnShown cancel("pnlPrinting", [this] {
        ASSERT_TRUE(w->building());
        click("Command2");
    });
    open(7, true);
    EXPECT_TRUE(w->unloaded());
    EXPECT_EQ(w->document().pageCount(), 0);
    EXPECT_EQ(w->vars().report, ReportType::None);
    EXPECT_FALSE(w->vars().CancelRequested);
    w.reset();

    open(7);
    EXPECT_FALSE(w->unloaded());
    EXPECT_GE(w->document().pageCount(), 1);
}

TEST_F(PrintPreview, ThePanelsPrintAfterACancelPrintsNothing) {
    open(2, true);
    const OnShown cancel("pnlPrinting", [this] {
        ASSERT_TRUE(w->building());
        click("Command2");
    });
    click("Command15");
    EXPECT_TRUE(w->unloaded());
    EXPECT_TRUE(testenv::dialogs().kinds().isEmpty());
}

TEST_F(PrintPreview, PrintToFileSavesTheListAsItIsAndLeaves) {
    QTemporaryDir out;
    const QString path = out.filePath("names.txt");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    open(7);
    tickPrintToFile();
    // The bar's Print puts the list together afresh: a stale text is not saved.
    w->vars().ListText = QString(1999, QLatin1Char('a')) + QChar(0xE9);
    testenv::dialogs().addFileAnswer(path);
    testenv::messages().setNextAnswers({mb::OK});
    click("cmdPrint");
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_FALSE(w->vars().ListText.startsWith("aaa"));
    EXPECT_TRUE(w->vars().ListText.contains("SMITH"));
    EXPECT_EQ(bytes, text::toCp1252(w->vars().ListText));
    const FileDialogRequest& asked = testenv::dialogs().fileRequests().first();
    EXPECT_EQ(asked.title, "Save List of Family Names");
    EXPECT_EQ(asked.defaultExt, "txt");
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests().first().text,
              "The list of Family Names has been saved  \r\nas " + path);
    EXPECT_EQ(testenv::messages().requests().first().title, "Save Family Names to File");
    EXPECT_TRUE(w->unloaded());
}

TEST_F(PrintPreview, PrintToFileDoesNotOfferTheFileLastChosen) {
    QTemporaryDir out;
    open(7);
    tickPrintToFile();
    testenv::dialogs().addFileAnswer(out.filePath("names.txt"));
    testenv::messages().setNextAnswers({mb::OK});
    click("cmdPrint");
    ASSERT_EQ(testenv::dialogs().fileRequests().size(), 1);
    EXPECT_TRUE(testenv::dialogs().fileRequests().first().fileName.isEmpty());
}

// While a builder runs the keys C, I and P do nothing, and a close request
// only stops the build: the window goes once the builder has returned.
TEST_F(PrintPreview, NothingTakesTheWindowAwayDuringABuild) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(w->building());
        for (Qt::Key key : {Qt::Key_C, Qt::Key_I, Qt::Key_P}) pressKey(key);
        EXPECT_FALSE(w->unloaded());
        EXPECT_TRUE(child<QWidget>("frmSetItems")->isHidden());
        EXPECT_TRUE(testenv::dialogs().kinds().isEmpty());
        w->close();
        EXPECT_FALSE(w->unloaded());
        EXPECT_TRUE(w->vars().CancelRequested);
        ran = true;
    });
    open(3, true);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(w->unloaded());
    EXPECT_EQ(w->vars().report, ReportType::None);
    EXPECT_FALSE(w->vars().CancelRequested);
}

TEST_F(PrintPreview, ProgramSettingsOpensTheOptionsOverThePreview) {
    open(1, true);
    QAction* settings = w->findChild<QAction*>("mnuProgramSettings");
    ASSERT_NE(settings, nullptr);
    int shown = 0;
    testmodal::ModalScript script;
    script.on<OptionsDialog>([&](OptionsDialog* options) {
        ++shown;
        EXPECT_EQ(options->parentWidget(), w.get());
        QTest::mouseClick(options->cancelButton(), Qt::LeftButton);
    });
    script.run([&] { settings->trigger(); });
    EXPECT_EQ(shown, 1);
}

// Over the preview, OK on a family without persons leaves the preview where
// it is: no start menu comes up, which the script would fail on.
TEST_F(PrintPreview, OkInTheProgramSettingsOfAnEmptyFamilyKeepsThePreview) {
    open(1, true);
    family().config.PersonCount = 0;
    int shown = 0;
    testmodal::ModalScript script;
    script.on<OptionsDialog>([&](OptionsDialog* options) {
        ++shown;
        QTest::mouseClick(options->okButton(), Qt::LeftButton);
    });
    script.run([&] { w->findChild<QAction*>("mnuProgramSettings")->trigger(); });
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(w->unloaded());
}

TEST_F(PrintPreview, KeysPageAndOpenTheItemsPanel) {
    open(1, true);
    buildPages(3);
    w->activateWindow();
    pressKey(Qt::Key_PageDown);
    EXPECT_EQ(w->document().previewPage(), 2);
    pressKey(Qt::Key_N);
    EXPECT_EQ(w->document().previewPage(), 3);
    pressKey(Qt::Key_R);
    EXPECT_EQ(w->document().previewPage(), 2);
    pressKey(Qt::Key_I);
    EXPECT_FALSE(child<QWidget>("frmSetItems")->isHidden());
    EXPECT_TRUE(child<QWidget>("picButtonBar")->isHidden());
    pressKey(Qt::Key_X);  // the panel's Close: back at the preview
    EXPECT_TRUE(child<QWidget>("frmSetItems")->isHidden());
    pressKey(Qt::Key_C);
    EXPECT_TRUE(w->unloaded());
}

// Answers each printer setup with OK as it is shown, leaving the preview,
// itself a modal window the test shows, as it is.
class PrinterSetupAnswer : public QObject {
public:
    PrinterSetupAnswer() { qApp->installEventFilter(this); }
    ~PrinterSetupAnswer() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show && watched->objectName() == "frmPrinterSet") {
            ++shown;
            auto* ok = watched->findChild<QPushButton*>("Command20");
            QMetaObject::invokeMethod(
                ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); }, Qt::QueuedConnection);
        }
        return false;
    }
};

// The items panel's letter keys open the printer setup (T) and the font
// dialog (F) again and again, after a printer setup closed with OK too,
// also in the time line, which builds again each time its window becomes
// active and so when the printer setup has closed.
TEST_F(PrintPreview, PanelKeysStillActAfterThePrinterSetup) {
    for (int report : {1, 6}) {
        open(report, true);
        w->activateWindow();
        QCoreApplication::processEvents();
        openItemsPanel();
        PrinterSetupAnswer setup;
        pressKey(Qt::Key_T);
        ASSERT_EQ(setup.shown, 1) << report;
        for (int round = 1; round <= 2; ++round) {
            // The build the window's activation queued has run.
            QCoreApplication::processEvents();
            testenv::dialogs().addFontAnswer(FontDialogResult{});
            pressKey(Qt::Key_F);
            EXPECT_EQ(testenv::dialogs().fontRequests().size(), round) << report << " " << round;
            pressKey(Qt::Key_T);
            EXPECT_EQ(setup.shown, round + 1) << report << " " << round;
        }
        EXPECT_FALSE(child<QWidget>("frmSetItems")->isHidden());
        w->close();
        testenv::dialogs().clear();
    }
}

TEST_F(PrintPreview, PrintAsksForThePagesAsTheUserNumbersThem) {
    QTemporaryDir out;
    open(1);
    w->vars().FirstPageNumber = 5;
    buildPages(3);
    PrintDialogResult choice;
    choice.accepted = true;
    choice.flags = cdl::PDPageNums;
    choice.fromPage = 6;
    choice.toPage = 7;
    choice.outputFileName = out.filePath("pages.pdf");
    testenv::dialogs().addPrintAnswer(choice);
    w->document().setPreviewPage(1);
    click("cmdPrint");
    ASSERT_EQ(testenv::dialogs().printRequests().size(), 1);
    const PrintDialogRequest& asked = testenv::dialogs().printRequests().first();
    EXPECT_EQ(asked.title, "Print Data Sheet");
    EXPECT_EQ(asked.fromPage, 5);
    EXPECT_EQ(asked.toPage, 7);
    EXPECT_EQ(asked.maxPage, 7);
    EXPECT_TRUE(QFile::exists(choice.outputFileName));
    EXPECT_EQ(w->document().previewPage(), 1);
    EXPECT_TRUE(child<QWidget>("picButtonBar")->isEnabled());

    // Cancel prints nothing and keeps the preview.
    testenv::dialogs().addPrintAnswer(PrintDialogResult{});
    click("cmdPrint");
    EXPECT_EQ(w->document().pageCount(), 3);
}

// A print job shows its pages on the progress panel as they go out, with no
// Cancel, and a close asked for meanwhile closes the window once the job
// has ended.
TEST_F(PrintPreview, PrintingShowsItsProgressAndACloseWaitsForTheJob) {
    QTemporaryDir out;
    open(1, true);
    buildPages(3);
    PrintDialogResult choice;
    choice.accepted = true;
    choice.outputFileName = out.filePath("pages.pdf");
    testenv::dialogs().addPrintAnswer(choice);
    bool shown = false;
    const OnShown printing("pnlPrinting", [&] {
        shown = true;
        EXPECT_TRUE(w->building());
        EXPECT_EQ(child<QLabel>("Label7")->text(), "Printing");
        EXPECT_TRUE(button("Command2")->isHidden());
        w->close();
        EXPECT_FALSE(w->unloaded());
    });
    click("cmdPrint");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(QFile::exists(choice.outputFileName));
    EXPECT_TRUE(w->unloaded());
}

TEST_F(PrintPreview, TheTimeLineIsBuiltWhenTheWindowBecomesActive) {
    open(6);
    EXPECT_EQ(w->document().pageCount(), 0);
    w->show();
    w->activateWindow();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w.get(), &activate);
    QCoreApplication::processEvents();
    EXPECT_GE(w->document().pageCount(), 1);
    EXPECT_EQ(w->helpContext(), 607);
    EXPECT_FALSE(child<QWidget>("picButtonBar")->isHidden());
}

TEST_F(PrintPreview, DescendantsSummaryAndCaptionAfterTheBuild) {
    open(2);
    click("Command14");
    auto* summary = child<QLabel>("Label30");
    EXPECT_FALSE(summary->isHidden());
    EXPECT_TRUE(summary->text().startsWith("John SMITH has ")) << summary->text().toStdString();
    EXPECT_EQ(w->windowTitle(), Msg[msg::PrintDescendantsOf] + " John SMITH");
}

TEST_F(PrintPreview, PeopleListsShowHowManyWereListed) {
    for (const auto& [report, family, listed] :
         {std::tuple{4, "", " 3 People Listed"}, std::tuple{5, "SMITH", " 2 People Listed"},
          // A letter the family file lacks finds the name stored with its
          // nearest letter.
          std::tuple{5, "Śmith", " 2 People Listed"}}) {
        open(report);
        // The list of all people asks for no family name.
        if (report == 5) typeInto("txtFamName", QString::fromUtf8(family));
        click("Command14");
        auto* count = child<QLabel>("Label30");
        EXPECT_FALSE(count->isHidden()) << report;
        EXPECT_EQ(count->text(), listed) << report;
        w->close();
    }
}

TEST_F(PrintPreview, PrinterProblemAndProgressPanel) {
    open(1, true);
    testenv::messages().setNextAnswers({mb::Cancel, mb::OK});
    EXPECT_FALSE(w->printerErrorPrompt());
    EXPECT_TRUE(w->printerErrorPrompt());
    const MessageRequest& asked = testenv::messages().requests().first();
    EXPECT_EQ(asked.title, "Printer Problem");
    EXPECT_EQ(asked.buttons(), mb::OKCancel);
    EXPECT_EQ(asked.text, BuildPrinterProblemText());

    w->showProgressPanel("Gathering Dates", NL + "Please Wait");
    auto* panel = child<QWidget>("pnlPrinting");
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(child<QLabel>("Label7")->text(), "Gathering Dates");
    EXPECT_EQ(child<QLabel>("Label6")->text(), NL + "Please Wait");
    moveMouseOver(button("Command2"));
    EXPECT_TRUE(w->vars().PointerOnCancel);
    // The panel stands over the middle of the preview: off it by a corner.
    moveMouseOver(w->printControl(), QPoint(5, 5));
    EXPECT_FALSE(w->vars().PointerOnCancel);
    click("Command2");
    EXPECT_TRUE(w->vars().CancelRequested);
    EXPECT_TRUE(panel->isHidden());
}

// Tooltips follow the on-screen prompts switch each time the mouse comes.
TEST_F(PrintPreview, TooltipsFollowThePromptsSwitch) {
    struct Prompts : HintLine {
        void showHint(const QString&) override {}
        bool promptsOn() const override { return on; }
        bool on = true;
    } prompts;
    setHintLine(&prompts);
    open(1);
    for (bool on : {true, false}) {
        prompts.on = on;
        for (const char* name : {"butPage0", "cmdPrint", "butCancel", "Command18"}) {
            QEvent hover(QEvent::HoverEnter);
            QCoreApplication::sendEvent(button(name), &hover);
            EXPECT_EQ(button(name)->toolTip().isEmpty(), !on) << name;
        }
    }
    EXPECT_EQ(button("butPage0")->toolTip(), "");
    prompts.on = true;
    QEvent hover(QEvent::HoverEnter);
    QCoreApplication::sendEvent(button("butPage0"), &hover);
    EXPECT_EQ(button("butPage0")->toolTip(), "Go to the Next Pge");
    setHintLine(nullptr);
}

TEST_F(PrintPreview, HoverLabelShowsThePrinterName) {
    open(1, true);
    auto* hover = child<QLabel>("Label5");
    moveMouseOver(child<QLabel>("Label32"));
    EXPECT_FALSE(hover->isHidden());
    EXPECT_EQ(hover->text(), "Printer - " + status(2) + " ");
    moveMouseOver(child<QLabel>("Label35"));
    EXPECT_TRUE(hover->isHidden());
    moveMouseOver(child<QLabel>("Label34"));
    EXPECT_EQ(hover->text(), "Paper Size - " + status(4) + " ");
    moveMouseOver(child<QLabel>("Label31"));
    EXPECT_EQ(hover->text(), status(1) + " ");
    moveMouseOver(w->printControl());
    EXPECT_TRUE(hover->isHidden());
}

}  // namespace

namespace {

// Report settings through the window: each loaded value runs its click rules.
TEST_F(PrintPreview, LoadedSettingsRunTheClickRules) {
    WriteIniString("Print Data", "AllPartners", "0");
    WriteIniString("Print Data", "MarriageDate", "1");
    WriteIniString("Print Data", "PageNumbers", "1");
    WriteIniString("Printing", "StartPageNumber", "4");
    open(1);
    EXPECT_EQ(w->items().sheetItems[18], 0);
    EXPECT_FALSE(item1(18)->isEnabled());
    EXPECT_TRUE(item1(22)->isChecked());
    EXPECT_EQ(child<QLineEdit>("Text10")->text(), "4");
    EXPECT_EQ(w->vars().FirstPageNumber, 4);

    // "&Save Cfg" writes the panel as it stands; "&Load Cfg." reads it back
    // without building again.
    openItemsPanel();
    ASSERT_TRUE(item1(21)->isChecked());
    click(item1(21));  // "Notes"
    click("Command13");
    EXPECT_EQ(GetIniString("Print Data", "Notes"), "0");
    click(item1(21));
    const int pages = w->document().pageCount();
    click("Command12");
    EXPECT_EQ(w->items().sheetItems[21], 0);
    EXPECT_FALSE(item1(21)->isChecked());
    EXPECT_EQ(w->document().pageCount(), pages);
}

// "&Save Cfg" into a settings file that cannot be replaced (a folder stands
// in its place) says so once and leaves the window as it was.
TEST_F(PrintPreview, SavedSettingsTheFileRefusesAreReportedOnce) {
    open(1);
    ASSERT_TRUE(QFile::remove(SettingsFilePath()) || !QFileInfo::exists(SettingsFilePath()));
    ASSERT_TRUE(QDir().mkpath(SettingsFilePath()));
    openItemsPanel();
    testenv::messages().setNextAnswers({mb::OK});
    click("Command13");
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    const MessageRequest& told = testenv::messages().requests()[0];
    EXPECT_EQ(told.text, SettingsNotSavedBecause(SettingsFileIsAFolder));
    EXPECT_EQ(told.title, w->windowTitle());
    EXPECT_EQ(told.style, mb::OKOnly | mb::Critical);
    EXPECT_TRUE(button("Command13")->isEnabled());
}

TEST_F(PrintPreview, TheSetupCorrectsTheLoadedFontSizes) {
    WriteIniString("Print Data", "FontSize", "2");
    open(1);
    EXPECT_EQ(w->vars().fontOf(ReportType::PersonDataSheet).size, 12);
    w.reset();

    // The family names at 12 points: "4 Columns" turns into "3 Columns" and
    // is disabled in portrait; at 10 points it stays.
    WriteIniString("Print Family Names", "FontSize", "12");
    WriteIniString("Print Family Names", "Format", "4");
    open(7);
    EXPECT_TRUE(w->items().formatOptions[3]);
    EXPECT_FALSE(w->items().formatOptions[4]);
    EXPECT_FALSE(child<QRadioButton>("Option14")->isEnabled());
    w.reset();
    WriteIniString("Print Family Names", "FontSize", "10");
    open(7);
    EXPECT_TRUE(w->items().formatOptions[4]);
    EXPECT_TRUE(child<QRadioButton>("Option14")->isEnabled());
}

TEST_F(PrintPreview, TheGenerationsBoxTakesOneToTwelve) {
    open(2);
    auto* box = child<QLineEdit>("txtNumOfGenerations");
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"13", "You cannot print more than 12 Generations  \r\n on a Descendants chart."},
        {"", "You must enter the number of generations to print.  "},
        {"0", "You must enter the number of generations to print.  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        testenv::messages().clear();
        testenv::messages().setNextAnswers({mb::OK});
        typeInto("txtNumOfGenerations", QString::fromLatin1(c.typed));
        ASSERT_EQ(testenv::messages().requests().size(), 1);
        EXPECT_EQ(testenv::messages().requests().first().text, c.message);
        EXPECT_EQ(testenv::messages().requests().first().title, "Problem");
        EXPECT_EQ(box->text(), "12");
        EXPECT_EQ(box->selectedText(), "12");
        EXPECT_EQ(w->vars().NumGenerations, 12);
        EXPECT_TRUE(button("Command14")->isEnabled());
    }
    testenv::messages().clear();
    typeInto("txtNumOfGenerations", "5");
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
    EXPECT_EQ(w->vars().NumGenerations, 5);
}

TEST_F(PrintPreview, FontChoiceByReport) {
    // The data sheet keeps the chosen size rounded half to even.
    open(1);
    openItemsPanel();
    const QString before = status(1);
    testenv::dialogs().addFontAnswer(FontDialogResult{});
    click("Command11");
    EXPECT_EQ(status(1), before);
    for (const auto& [chosen, kept] : {std::pair{10.5, 10}, std::pair{11.5, 12}}) {
        testenv::dialogs().addFontAnswer(FontDialogResult{true, "Times New Roman", chosen, true, false});
        click("Command11");
        EXPECT_EQ(w->vars().fontOf(ReportType::PersonDataSheet).size, kept);
    }
    EXPECT_TRUE(w->vars().fontOf(ReportType::PersonDataSheet).bold);
    EXPECT_EQ(status(1), DisplayFont("Liberation Serif", 12, true, false));
    EXPECT_TRUE(button("Command14")->isEnabled());
    const FontDialogRequest& asked = testenv::dialogs().fontRequests().first();
    EXPECT_EQ(asked.flags, 3);
    w.reset();

    // The family data form offers 10 points only and keeps 10.
    open(8);
    openItemsPanel();
    testenv::dialogs().addFontAnswer(FontDialogResult{true, "Arial", 14, false, true});
    click("Command11");
    const FontDialogRequest& form = testenv::dialogs().fontRequests().last();
    EXPECT_EQ(form.minSize, 10);
    EXPECT_EQ(form.maxSize, 10);
    EXPECT_EQ(w->document().fontSize(), 10);
    EXPECT_EQ(status(1), DisplayFont("Liberation Sans", 10, false, true));
    click("Command16");  // the panel closed: back at the preview
    click("butCancel");  // Exit gives the printer its orientation back
    w.reset();

    // The family names at 12 points in portrait lose "4 Columns".
    open(7);
    openItemsPanel();
    click("Option14");  // "4 Columns"
    ASSERT_TRUE(w->items().formatOptions[4]);
    testenv::dialogs().addFontAnswer(FontDialogResult{true, "Arial", 12, false, false});
    click("Command11");
    EXPECT_TRUE(w->items().formatOptions[3]);
    EXPECT_FALSE(child<QRadioButton>("Option14")->isEnabled());
}

// Font.. on the items panel leaves the panel as it was, with Preview ready,
// and Preview then draws the chart in the chosen font.
TEST_F(PrintPreview, AfterFontThePanelStaysAndPreviewDrawsTheChosenFont) {
    for (const int report : {1, 3, 8}) {
        SCOPED_TRACE(report);
        open(report, true);
        openItemsPanel();
        testenv::dialogs().addFontAnswer(FontDialogResult{true, "Liberation Serif", 10, false, false});
        click("Command11");
        EXPECT_FALSE(child<QWidget>("frmSetItems")->isHidden());
        EXPECT_TRUE(child<QWidget>("picButtonBar")->isHidden());
        EXPECT_TRUE(button("Command14")->isEnabled());
        EXPECT_EQ(status(1), DisplayFont("Liberation Serif", 10, false, false));
        click("Command14");
        EXPECT_TRUE(child<QWidget>("frmSetItems")->isHidden());
        EXPECT_FALSE(child<QWidget>("picButtonBar")->isHidden());
        ASSERT_GE(w->document().pageCount(), 1);
        // The selected person's name is drawn in the chosen font.
        bool drawn = false;
        for (const PageText& t : w->document().page(1).texts) {
            if (!t.text.contains("SMITH")) continue;
            const PageFont& f = w->document().fonts()[t.font];
            drawn = f.name == "Liberation Serif" && f.size == 10;
            if (drawn) break;
        }
        EXPECT_TRUE(drawn);
        click("butCancel");
        w.reset();
    }
}

// Cancel in the print dialog of the panel's Print goes back to the panel as
// it was, without the button bar beside it.
TEST_F(PrintPreview, CancelInThePanelsPrintDialogReturnsToThePanel) {
    open(1, true);
    openItemsPanel();
    testenv::dialogs().addPrintAnswer(PrintDialogResult{});
    click("Command15");
    EXPECT_EQ(testenv::dialogs().printRequests().size(), 1);
    EXPECT_FALSE(child<QWidget>("frmSetItems")->isHidden());
    EXPECT_TRUE(child<QWidget>("picButtonBar")->isHidden());
    EXPECT_TRUE(child<QWidget>("frmSetItems")->isEnabled());
    EXPECT_FALSE(w->unloaded());
}

// A finished print from the panel leaves the user at the preview of what was
// printed, with its button bar and without the panel over it, as Preview
// does; the panel's Exit then closes only the panel.
TEST_F(PrintPreview, APrintFromThePanelEndsAtThePreview) {
    QTemporaryDir out;
    // Built at load, and opened at the panel.
    for (const int report : {1, 2}) {
        SCOPED_TRACE(report);
        open(report, true);
        if (child<QWidget>("frmSetItems")->isHidden()) openItemsPanel();
        PrintDialogResult choice;
        choice.accepted = true;
        choice.outputFileName = out.filePath(QStringLiteral("report%1.pdf").arg(report));
        testenv::dialogs().addPrintAnswer(choice);
        click("Command15");
        EXPECT_GE(testpdf::pageCount(choice.outputFileName), 1);
        EXPECT_TRUE(child<QWidget>("frmSetItems")->isHidden());
        EXPECT_FALSE(child<QWidget>("picButtonBar")->isHidden());
        EXPECT_EQ(w->helpContext(), 607);
        EXPECT_EQ(button("Command16")->text(), "Close");
        EXPECT_FALSE(w->unloaded());
        click("butSetItems");
        click("Command16");
        EXPECT_TRUE(child<QWidget>("frmSetItems")->isHidden());
        EXPECT_FALSE(w->unloaded());
        click("butCancel");
        w.reset();
    }
}

TEST_F(PrintPreview, PrintingARangeToPdfKeepsTheShownPage) {
    QTemporaryDir out;
    open(1);
    w->vars().FirstPageNumber = 5;
    buildPages(3);
    w->document().setPreviewPage(2);
    PrintDialogResult choice;
    choice.accepted = true;
    choice.flags = cdl::PDPageNums;
    choice.fromPage = 6;
    choice.toPage = 7;
    choice.outputFileName = out.filePath("range.pdf");
    testenv::dialogs().addPrintAnswer(choice);
    click("cmdPrint");
    const PrintDialogRequest& asked = testenv::dialogs().printRequests().first();
    EXPECT_EQ(asked.minPage, 5);
    EXPECT_EQ(asked.maxPage, 7);
    EXPECT_EQ(testpdf::pageCount(choice.outputFileName), 2);
    EXPECT_EQ(w->document().previewPage(), 2);

    // A PDF file that cannot be written is told as the file's failure, with
    // the file and the system's reason, never as a printer's trouble; the
    // document stays to print again.
    const struct {
        const char* what;
        QString file;
        bool diskFull;
        QString reason;
    } cases[] = {
        {"a folder that is not there", out.filePath("no such folder/x.pdf"), false,
         filewriter::systemReason(ENOENT)},
        {"a full disk", out.filePath("full.pdf"), true, testfiles::FailingWriter::fullReason()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::messages().clear();
        PrintDialogResult failing = choice;
        failing.flags = 0;
        failing.outputFileName = c.file;
        testenv::dialogs().addPrintAnswer(failing);
        testenv::messages().setNextAnswers({mb::OK});
        {
            std::optional<testfiles::FailingWriter> disk;
            if (c.diskFull) disk.emplace().limitBytes(0);
            click("cmdPrint");
        }
        ASSERT_EQ(testenv::messages().requests().size(), 1);
        const MessageRequest& told = testenv::messages().requests().first();
        EXPECT_EQ(told.title, "Print to PDF File");
        EXPECT_EQ(told.style, mb::OKOnly | mb::Critical);
        EXPECT_EQ(told.text, "The PDF file could not be written to: \r\n'" + c.file + "'\r\n\r\n" + c.reason +
                                 ".\r\n\r\nCheck that the folder exists, that you may write in it and that "
                                 "the disk has room, or choose another folder.");
        EXPECT_FALSE(told.text.contains("printer"));
        EXPECT_FALSE(QFile::exists(c.file));
        EXPECT_EQ(w->document().pageCount(), 3);
        EXPECT_EQ(w->document().previewPage(), 2);
    }
}

// A list that cannot be written is reported and the window stays.
TEST_F(PrintPreview, AFailedSaveOfTheListIsReported) {
    QTemporaryDir out;
    open(7);
    tickPrintToFile();
    const QString path = out.filePath("no such folder/names.txt");
    testenv::dialogs().addFileAnswer(path);
    testenv::messages().setNextAnswers({mb::OK});
    click("cmdPrint");
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_TRUE(testenv::messages().requests().first().text.startsWith(
        "The list of Family Names could not be saved  \r\nas " + path));
    EXPECT_EQ(testenv::messages().requests().first().icon(), mb::Critical);
    EXPECT_FALSE(w->unloaded());
}

// The list saved over an older one through the program's one writer, the
// disk breaking at the flush or at the move into place: the old list keeps
// every byte, the user hears it once with the system's reason and never that
// the list was saved, and the window stays.
TEST_F(PrintPreview, AListWhoseFlushOrMoveFailsKeepsTheOldFileAndSaysWhy) {
    QTemporaryDir out;
    const QString path = out.filePath("names.txt");
    open(7);
    tickPrintToFile();
    for (const auto& c : testfiles::kFlushOrMoveFailures) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testfiles::writeBytes(path, QByteArray(5000, 'x')));
        testenv::messages().clear();
        testenv::dialogs().addFileAnswer(path);
        testenv::messages().setNextAnswers({mb::OK});
        testfiles::FailingWriter disk;
        (disk.*c.fail)();
        click("cmdPrint");
        ASSERT_EQ(testenv::messages().requests().size(), 1);
        const MessageRequest& told = testenv::messages().requests().first();
        EXPECT_EQ(told.text, "The list of Family Names could not be saved  \r\nas " + path + "\r\n" +
                                 testfiles::FailingWriter::brokenReason());
        EXPECT_EQ(told.icon(), mb::Critical);
        EXPECT_EQ(testfiles::bytesOf(path), QByteArray(5000, 'x'));
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"names.txt"});
        EXPECT_FALSE(w->unloaded());
    }
}

// The list saved over an older one in a folder where the user may change
// the file but add none beside it: the box names the folder as the cause,
// with the system's reason, and the old list stays.
TEST_F(PrintPreview, AListInAFolderThatTakesNoNewFileNamesTheFolder) {
    QTemporaryDir out;
    const QString folder = out.path() + u'/';
    const QString path = folder + "names.txt";
    open(7);
    tickPrintToFile();
    ASSERT_TRUE(testfiles::writeBytes(path, "the old list"));
    testenv::dialogs().addFileAnswer(path);
    testenv::messages().setNextAnswers({mb::OK});
    testfiles::FailingWriter disk;
    disk.refuseNewFilesIn(folder);
    click("cmdPrint");
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests().first().text,
              "The list of Family Names could not be saved  \r\nas " + path + "\r\n" +
                  filewriter::noNewFileReason(folder, filewriter::systemReason(EACCES),
                                              filewriter::OldFile::Replaced));
    EXPECT_EQ(testfiles::bytesOf(path), "the old list");
    EXPECT_FALSE(w->unloaded());
}

}  // namespace

namespace {

TEST_F(PrintPreview, TheFamilyFormTitleNamesThePersonAloneWithoutAPartner) {
    couple.partner = 0;
    open(8);
    EXPECT_EQ(w->windowTitle(), "Print Family Data Sheet John SMITH");
}

// The status line gives the descendants summary room for all of its words.
TEST_F(PrintPreview, TheDescendantsSummaryFitsTheStatusLine) {
    open(2);
    click("Command14");
    auto* summary = child<QLabel>("Label30");
    const QString text = summary->text();
    ASSERT_TRUE(text.endsWith(" generations")) << text.toStdString();
    EXPECT_GE(summary->width(), summary->fontMetrics().horizontalAdvance(text));
    // The labels still stand side by side inside the strip.
    const int order[7] = {0, 6, 1, 2, 3, 4, 5};
    for (int i = 1; i < 7; ++i) {
        auto* before = child<QLabel>(QStringLiteral("Label3%1").arg(order[i - 1]));
        auto* label = child<QLabel>(QStringLiteral("Label3%1").arg(order[i]));
        EXPECT_LE(before->geometry().right(), label->geometry().left()) << order[i];
    }
}

// A font too large for any line of the list between its heading and its
// footer on the paper chosen: Preview says so in a box and builds no page,
// leaving the items panel up for a smaller font, which then builds.
TEST_F(PrintPreview, AListWithNoRoomForALineSaysSoInsteadOfBuildingPages) {
    for (const int report : {4, 5}) {
        SCOPED_TRACE(report);
        open(report, true);
        const int envelopeB6 = 35;
        w->document().setPaperSize(envelopeB6);
        w->document().setOrientation(1);
        ASSERT_FALSE(child<QWidget>("frmSetItems")->isHidden());
        testenv::dialogs().addFontAnswer(FontDialogResult{true, "Liberation Sans", 72, false, false});
        click("Command11");
        testenv::messages().setNextAnswers({mb::OK});
        click("Command14");  // Preview
        ASSERT_EQ(testenv::messages().requests().size(), 1);
        EXPECT_EQ(testenv::messages().requests().first().text, NoRoomForReportMessage(72).text);
        EXPECT_EQ(testenv::messages().requests().first().title, "Problem");
        EXPECT_EQ(w->document().pageCount(), 0);
        EXPECT_FALSE(child<QWidget>("frmSetItems")->isHidden());

        testenv::dialogs().addFontAnswer(FontDialogResult{true, "Liberation Sans", 24, false, false});
        click("Command11");
        click("Command14");
        EXPECT_EQ(testenv::messages().requests().size(), 1);
        ASSERT_GE(w->document().pageCount(), 1);
        QString listed;
        for (int page = 1; page <= w->document().pageCount(); ++page)
            listed += testpages::pageText(w->document(), page);
        EXPECT_TRUE(listed.contains("SMITH, John")) << listed.toStdString();
        testenv::messages().clear();
        w.reset();
    }
}

// A report refused for its paper and size says so once. Where it built
// before, the preview goes back to the last size and paper that built and
// shows that build again, usable behind the items panel; the time line,
// built again each time the window becomes active (closing the refusal's box
// makes it active), never asks again with what was refused.
TEST_F(PrintPreview, ARefusalIsSaidOnceAndThePreviewKeepsTheLastSizeAndPaperThatBuilt) {
    struct Case {
        int report;
        int size;  // chosen in the font dialog; 0: the report's own
        int paper;
        int orientation;
    };
    const int a5 = 11;
    const int envelopeB6 = 35;
    // The data sheet has room for its title on every paper the printers
    // list; a paper of the user's own size can be smaller.
    const int userDefined = 256;
    const Case cases[] = {
        {1, 72, userDefined, 1}, {4, 72, envelopeB6, 1}, {5, 72, envelopeB6, 1},
        {6, 72, envelopeB6, 0},  {7, 72, envelopeB6, 1}, {8, 0, a5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        testenv::messages().clear();
        open(c.report, true);
        const ReportType type = ReportTypeOf(c.report);
        PageDocument& doc = w->document();
        // A first preview at the report's own size and paper.
        if (c.report == 4 || c.report == 5) {
            if (c.report == 5) typeInto("txtFamName", "SMITH");
            click("Command14");
        }
        if (c.report == 6) activate();
        ASSERT_GE(doc.pageCount(), 1);
        ASSERT_TRUE(testenv::messages().requests().isEmpty());
        const int builtSize = w->vars().fontOf(type).size;
        const int builtPaper = doc.paperSize();
        const int builtOrientation = doc.orientation();
        const QString builtText = testpages::pageText(doc, 1);

        if (child<QWidget>("frmSetItems")->isHidden()) openItemsPanel();
        if (c.size > 0) {
            testenv::dialogs().addFontAnswer(
                FontDialogResult{true, "Liberation Sans", double(c.size), false, false});
            click("Command11");
        } else {
            // A change on the panel offers Preview.
            click(item3(2));
            click(item3(2));
        }
        doc.setPaperSize(c.paper);
        doc.setUserPaperSize(4000, 6000);
        doc.setOrientation(c.orientation);
        // The data sheet asks about a large font on a small paper first.
        testenv::messages().setNextAnswers(c.report == 1 ? QList<int>{mb::Yes, mb::OK} : QList<int>{mb::OK});
        if (c.report == 6)
            activate();
        else
            click("Command14");
        for (int i = 0; i < 3; ++i) activate();

        QStringList refusals;
        for (const MessageRequest& m : testenv::messages().requests())
            if (m.text.contains("too small")) refusals.append(m.text);
        EXPECT_EQ(refusals.size(), 1) << refusals.join("\n").toStdString();
        EXPECT_EQ(w->vars().fontOf(type).size, builtSize);
        EXPECT_EQ(doc.paperSize(), builtPaper);
        EXPECT_EQ(doc.orientation(), builtOrientation);
        EXPECT_EQ(status(4), Trim(paper::name(builtPaper)));
        ASSERT_GE(doc.pageCount(), 1);
        EXPECT_EQ(testpages::pageText(doc, 1), builtText);
        // The panel the refusal showed closes onto that preview.
        EXPECT_FALSE(child<QWidget>("frmSetItems")->isHidden());
        click("Command16");
        EXPECT_FALSE(w->unloaded());
        EXPECT_FALSE(child<QWidget>("picButtonBar")->isHidden());
        EXPECT_TRUE(child<QWidget>("picButtonBar")->isEnabled());
        w->close();
        w.reset();
    }
}

// A refused build puts back all of what the last build that made pages was
// asked with, its margins and items too, and says the refusal once.
TEST_F(PrintPreview, ARefusalPutsBackTheMarginsAndItemsOfTheLastBuild) {
    open(1);
    PageDocument& doc = w->document();
    ASSERT_GE(doc.pageCount(), 1);
    const double margins[] = {doc.marginLeft(), doc.marginRight(), doc.marginTop(), doc.marginBottom()};
    const ReportItems builtItems = w->items();
    const QString builtText = testpages::pageText(doc, 1);

    openItemsPanel();
    click(item1(7));  // "Age"
    ASSERT_NE(w->items(), builtItems);
    testenv::dialogs().addFontAnswer(FontDialogResult{true, "Liberation Sans", 72, false, false});
    click("Command11");
    // As the margins dialog leaves them: a line of a few letters, and no
    // room below the title for a line at 72 points.
    doc.setMarginLeft(4000);
    doc.setMarginRight(4000);
    doc.setMarginTop(6000);
    doc.setMarginBottom(9000);
    // The data sheet asks about a large font on a small paper first.
    testenv::messages().setNextAnswers({mb::Yes, mb::OK});
    click("Command14");

    QStringList refusals;
    for (const MessageRequest& m : testenv::messages().requests())
        if (m.text.contains("too small")) refusals.append(m.text);
    EXPECT_EQ(refusals.size(), 1) << refusals.join("\n").toStdString();
    EXPECT_EQ(doc.marginLeft(), margins[0]);
    EXPECT_EQ(doc.marginRight(), margins[1]);
    EXPECT_EQ(doc.marginTop(), margins[2]);
    EXPECT_EQ(doc.marginBottom(), margins[3]);
    EXPECT_EQ(w->items().sheetItems, builtItems.sheetItems);
    EXPECT_EQ(w->items().otherItems, builtItems.otherItems);
    EXPECT_EQ(w->items().formatOptions, builtItems.formatOptions);
    EXPECT_EQ(w->items().sortOptions, builtItems.sortOptions);
    EXPECT_TRUE(item1(7)->isChecked() == (builtItems.sheetItems[7] == 1));
    ASSERT_GE(doc.pageCount(), 1);
    EXPECT_EQ(testpages::pageText(doc, 1), builtText);
}

// The family data form's status line names its font whole, or cut short
// with "..", where the label is narrower: never cut without a mark.
TEST_F(PrintPreview, TheFontOnTheStatusLineIsCutShortWithDots) {
    WriteIniString("Print Family Data", "FontBold", "-1");
    WriteIniString("Print Family Data", "FontItalic", "-1");
    open(8, true);
    auto* font = child<MouseLabel>("Label31");
    ASSERT_TRUE(font->text().endsWith("Italic")) << font->text().toStdString();
    const QString shown = font->shownText();
    EXPECT_TRUE(shown == font->text() || shown.endsWith("..")) << shown.toStdString();
    EXPECT_LE(font->fontMetrics().horizontalAdvance(shown), font->contentsRect().width());
}

// A bold italic font is named whole on the status line where the window
// has room: the words after its size were cut for a label of fixed width.
TEST_F(PrintPreview, ABoldItalicFontIsNamedWholeOnTheStatusLine) {
    WriteIniString("Print Data", "FontBold", "-1");
    WriteIniString("Print Data", "FontItalic", "-1");
    open(1, true);
    auto* font = child<MouseLabel>("Label31");
    ASSERT_TRUE(font->text().endsWith("Bold  Italic")) << font->text().toStdString();
    EXPECT_EQ(font->shownText(), font->text());
}

// A time line whose first build is refused has no earlier size and paper:
// it says so once, builds nothing more until the user changes what was
// refused, and then builds.
TEST_F(PrintPreview, ATimeLineRefusedAtItsFirstBuildIsNotAskedForAgain) {
    WriteIniString("Print TimeLine", "FontSize", "72");
    open(6, true);
    w->document().setPaperSize(35);  // Envelope B6
    w->document().setOrientation(0);
    testenv::messages().setNextAnswers({mb::OK});
    for (int i = 0; i < 4; ++i) activate();
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(testenv::messages().requests().first().text, NoRoomForReportMessage(72).text);
    EXPECT_EQ(w->document().pageCount(), 0);
    EXPECT_FALSE(child<QWidget>("frmSetItems")->isHidden());

    testenv::dialogs().addFontAnswer(FontDialogResult{true, "Liberation Sans", 10, false, false});
    click("Command11");
    activate();
    EXPECT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_GE(w->document().pageCount(), 1);
}

// From the first preview on, the status line names the font the pages print
// in: the installed font that stands for the report's "Arial", and the
// system's substitute for a name no font answers to.
TEST_F(PrintPreview, TheStatusLineNamesTheFontThatPrintsFromTheFirstPreview) {
    ASSERT_FALSE(QFontDatabase::hasFamily("Arial"));
    open(3);
    const ReportFont& font = w->vars().fontOf(ReportType::PedigreeChart);
    ASSERT_EQ(font.name, "Arial");
    ASSERT_GE(w->document().pageCount(), 1);
    EXPECT_EQ(status(1), DisplayFont("Liberation Sans", font.size, font.bold, font.italic));
    // The family the first text of the chart is drawn with.
    const DocumentPage& page = w->document().page(1);
    ASSERT_FALSE(page.texts.isEmpty());
    const PageFont& printed = w->document().fonts()[page.texts.last().font];
    EXPECT_EQ(QFontInfo(printfonts::twipsFont(printed, printfonts::measuringDevice())).family(),
              "Liberation Sans");
    w.reset();

    WriteIniString("Print Data", "FontName", "No Such Font Installed");
    open(1);
    const QString substitute = QFontInfo(QFont("No Such Font Installed")).family();
    EXPECT_NE(substitute, "No Such Font Installed");
    EXPECT_TRUE(status(1).startsWith("Font: " + substitute + " ")) << status(1).toStdString();
}

// A report whose section keeps no usable size prints in a size of its own:
// the status line and the Font dialog show that size, never 0.
TEST_F(PrintPreview, WithoutAStoredSizeTheStatusLineAndFontDialogShowTheSizeThatPrints) {
    const struct {
        int report;
        int printed;
    } cases[] = {{2, 10}, {3, 8}, {4, 10}, {1, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        WriteIniString(ReportSection(ReportTypeOf(c.report)), "FontSize", "");
        open(c.report, true);
        const ReportFont& font = w->vars().fontOf(ReportTypeOf(c.report));
        EXPECT_EQ(status(1), DisplayFont("Liberation Sans", c.printed, font.bold, font.italic));
        if (child<QWidget>("frmSetItems")->isHidden()) openItemsPanel();
        testenv::dialogs().addFontAnswer(FontDialogResult{});
        click("Command11");
        ASSERT_FALSE(testenv::dialogs().fontRequests().isEmpty());
        EXPECT_EQ(testenv::dialogs().fontRequests().last().size, c.printed);
        w->close();
        w.reset();
    }
}

// A size the user was asked about and went on with is not asked about again
// when the sheet is printed, even where no page had room for it.
TEST_F(PrintPreview, TheDataSheetAsksAboutALargeSizeOnce) {
    WriteIniString("Print Data", "FontSize", "1e9");
    // Yes to the question, OK to the page that has no room for the size.
    testenv::messages().setNextAnswers({mb::Yes, mb::OK});
    open(1, true);
    const int asked =
        int(std::count_if(testenv::messages().requests().begin(), testenv::messages().requests().end(),
                          [](const MessageRequest& m) { return m.text.endsWith("Continue anyway?"); }));
    EXPECT_EQ(asked, 1);
    if (child<QWidget>("frmSetItems")->isHidden()) openItemsPanel();
    testenv::messages().setNextAnswers({mb::OK});
    click("Command15");
    const int askedAgain =
        int(std::count_if(testenv::messages().requests().begin(), testenv::messages().requests().end(),
                          [](const MessageRequest& m) { return m.text.endsWith("Continue anyway?"); }));
    EXPECT_EQ(askedAgain, 1);
}

TEST_F(PrintPreview, LoadCfgShowsTheLoadedFontOrientationAndPaper) {
    open(1);
    PageDocument& doc = w->document();
    WriteIniString("Print Data", "FontName", "Courier New");
    WriteIniString("Print Data", "FontSize", "12");
    WriteIniString("Print Data", "FontBold", "-1");
    PrintPreviewWindow::setSystemPrinterOrientation(2);
    doc.setPaperSize(11);
    openItemsPanel();
    click("Command12");
    EXPECT_EQ(status(1), DisplayFont("Liberation Mono", 12, true, false));
    EXPECT_EQ(status(3), "Landscape");
    EXPECT_EQ(status(4), Trim(paper::name(11)));
    w->close();  // the close box gives the printer its orientation back
}

}  // namespace

namespace {

// A build from the items panel's Preview that the report refuses leaves the
// panel up, so that the user can change what was asked.
TEST_F(PrintPreview, ARefusedBuildFromThePanelShowsThePanelAgain) {
    struct Case {
        int report;
        const char* title;
    };
    for (const Case& c : {Case{5, "Problem"}, Case{8, "Print a Family Data Form"}}) {
        SCOPED_TRACE(c.report);
        open(c.report);
        if (c.report == 5) typeInto("txtFamName", "NOBODY");
        if (c.report == 8) {
            w->document().setPaperSize(11);  // A5 is too small for the form
            openItemsPanel();
            // A change on the panel offers Preview.
            click(item3(2));
            click(item3(2));
        }
        testenv::messages().clear();
        testenv::messages().setNextAnswers({mb::OK});
        click("Command14");
        ASSERT_EQ(testenv::messages().requests().size(), 1);
        EXPECT_EQ(testenv::messages().requests().first().title, c.title);
        EXPECT_FALSE(child<QWidget>("frmSetItems")->isHidden());
        EXPECT_TRUE(child<QWidget>("frmSetItems")->isEnabled());
        EXPECT_TRUE(child<QWidget>("picButtonBar")->isHidden());
        w->close();
        w.reset();
    }
}

// A list the report refuses after one it built: the status line keeps
// nothing of the list that was discarded nor of the refused one's sorting.
TEST_F(PrintPreview, ARefusalClearsTheStatusLineOfTheDiscardedList) {
    family().config.EnblPrompts = 1;
    open(5);
    typeInto("txtFamName", "SMITH");
    click("Command14");
    ASSERT_EQ(w->document().pageCount(), 1);
    EXPECT_EQ(status(6), "Page 1/1");
    openItemsPanel();
    typeInto("txtFamName", "NOBODY");
    testenv::messages().clear();
    testenv::messages().setNextAnswers({mb::OK});
    click("Command14");
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    EXPECT_EQ(w->document().pageCount(), 0);
    EXPECT_EQ(status(0), "");
    EXPECT_EQ(status(6), "");
    EXPECT_TRUE(child<QWidget>("Label30")->isHidden());
}

// A preview left without pages has nothing to page to: no bare "Page:"
// label, no box to type a page number in and no Go To.
TEST_F(PrintPreview, AnEmptyPreviewShowsNoPageLabel) {
    open(1, true);
    buildPages(3);
    ASSERT_FALSE(child<QWidget>("lblPage")->isHidden());
    w->document().killDoc();
    w->updatePageControls();
    EXPECT_TRUE(child<QWidget>("lblPage")->isHidden());
    EXPECT_TRUE(child<QWidget>("Text2")->isHidden());
    EXPECT_TRUE(child<QWidget>("butPage4")->isHidden());
    // Pages again: the controls come back.
    buildPages(2);
    EXPECT_FALSE(child<QWidget>("lblPage")->isHidden());
    EXPECT_FALSE(child<QWidget>("Text2")->isHidden());
}

// Escape with the items panel up closes the panel, as its Close does; with
// the preview shown it leaves the window. A panel shown before any preview
// is left with the window, again as its Exit does.
TEST_F(PrintPreview, EscapeClosesTheItemsPanelFirst) {
    const auto pressEscape = [this] {
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : static_cast<QWidget*>(w.get()), Qt::Key_Escape);
    };
    open(1, true);
    QApplication::setActiveWindow(w.get());
    openItemsPanel();
    pressEscape();
    EXPECT_FALSE(w->unloaded());
    EXPECT_TRUE(child<QWidget>("frmSetItems")->isHidden());
    EXPECT_FALSE(child<QWidget>("picButtonBar")->isHidden());
    pressEscape();
    EXPECT_TRUE(w->unloaded());
    w.reset();

    open(2, true);
    QApplication::setActiveWindow(w.get());
    ASSERT_FALSE(child<QWidget>("frmSetItems")->isHidden());
    pressEscape();
    EXPECT_TRUE(w->unloaded());
}

// While the items panel is up the button bar is hidden: Alt and the letter
// of its "Set &Items" does nothing, in the generations box and in the
// family-name box alike.
TEST_F(PrintPreview, TheHiddenSetItemsKeyLeavesThePanelsBoxesAlone) {
    struct Case {
        int report;
        const char* box;
        const char* text;
    };
    for (const Case& c : {Case{2, "txtNumOfGenerations", "12"}, Case{5, "txtFamName", "SMITH"}}) {
        SCOPED_TRACE(c.report);
        open(c.report, true);
        QApplication::setActiveWindow(w.get());
        auto* box = child<QLineEdit>(c.box);
        typeInto(c.box, c.text);
        box->setFocus();
        box->selectAll();
        testenv::messages().clear();
        testinput::pressKey(box, Qt::Key_I, Qt::AltModifier);
        EXPECT_EQ(box->text(), c.text);
        EXPECT_TRUE(testenv::messages().requests().isEmpty());
        EXPECT_TRUE(child<QWidget>("picButtonBar")->isHidden());
        w->close();
        w.reset();
    }
}

// After a refused build the preview is empty: Print and the zoom buttons
// have nothing to act on, nor has the key P; the next build that has pages
// gives them back.
TEST_F(PrintPreview, AnEmptyPreviewOffersNeitherPrintNorZoom) {
    open(5);
    typeInto("txtFamName", "NOBODY");
    testenv::messages().setNextAnswers({mb::OK});
    click("Command14");
    ASSERT_EQ(w->document().pageCount(), 0);
    click("Command16");  // the panel's Close: back at the empty preview
    ASSERT_FALSE(child<QWidget>("picButtonBar")->isHidden());
    for (const char* name : {"cmdPrint", "butZoom0", "butZoom1"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    testenv::dialogs().clear();
    pressKey(Qt::Key_P);
    EXPECT_TRUE(testenv::dialogs().kinds().isEmpty());

    openItemsPanel();
    typeInto("txtFamName", "SMITH");
    click("Command14");
    ASSERT_EQ(w->document().pageCount(), 1);
    for (const char* name : {"cmdPrint", "butZoom0", "butZoom1"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
}

// A page count of four digits or more and a high first page number: the
// page label holds its whole text on every page, and the labels after it
// still stand clear of it.
TEST_F(PrintPreview, ThePageLabelHoldsLongPageCountsWhole) {
    open(1);
    auto* label = child<QLabel>("Label36");
    auto* font = child<QLabel>("Label31");
    const auto fits = [&] {
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
        EXPECT_LE(label->geometry().right(), font->geometry().left());
    };
    buildPages(2060);
    EXPECT_EQ(status(6), "Page 1/2060");
    fits();
    click("butPage3");
    EXPECT_EQ(status(6), "Page 2060/2060");
    fits();
    w->vars().FirstPageNumber = 99990;
    click("butPage2");
    EXPECT_EQ(status(6), "Page 99990/2060");
    fits();
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A chart of many rows on the screen: the build names each row's person on
// the status line, but the window paints that line a few times over the
// build, not once a row.
TEST_F(PrintPreview, TheStatusLineIsNotPaintedForEveryRowOfABuild) {
    QList<testfamily::Person> persons{{1, "John", "SMITH", "M"}, {2, "Mary", "JONES", "F"}};
    QList<int> kids;
    for (int k = 3; k <= 42; ++k) {
        persons.append({k, "Child" + QString::number(k), "SMITH", k % 2 ? "M" : "F"});
        kids.append(k);
    }
    testfamily::write(family(), persons, {{1, 1, 2, kids}});
    open(2, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QCoreApplication::processEvents();
    PaintCounter summary(child<QLabel>("Label30"));
    PaintCounter page(child<QLabel>("Label36"));
    click("Command14");
    EXPECT_GE(w->vars().DescendantCount, 40);
    EXPECT_LE(summary.paints, 4) << "rows: " << w->vars().DescendantCount;
    EXPECT_LE(page.paints, 4);
    EXPECT_TRUE(status(0).startsWith("John SMITH has 40 recorded descendants")) << status(0).toStdString();
}

// What is wrong with the controls a container shows: a text that does not
// fit its control, a control reaching out of its container, two controls
// touching. Containers are looked into as well.
QStringList crampedControls(QWidget* container) {
    QStringList faults;
    QList<QWidget*> shown;
    for (QWidget* c : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isWindow() && c->isVisibleTo(container)) shown.append(c);
    const auto name = [](const QWidget* c) {
        if (auto* b = qobject_cast<const QAbstractButton*>(c))
            return c->objectName() + " \"" + b->text() + "\"";
        if (auto* l = qobject_cast<const QLabel*>(c)) return c->objectName() + " \"" + l->text() + "\"";
        return c->objectName();
    };
    for (QWidget* c : shown) {
        const QRect r = c->geometry();
        auto* label = qobject_cast<QLabel*>(c);
        if (label && label->wordWrap()) {
            if (r.height() < label->heightForWidth(r.width())) faults.append(name(c) + " is cut off below");
        } else if (label || qobject_cast<QAbstractButton*>(c)) {
            if (r.width() < c->sizeHint().width()) faults.append(name(c) + " is clipped");
            if (r.height() < c->sizeHint().height()) faults.append(name(c) + " is cut off below");
        }
        if (!container->rect().contains(r))
            faults.append(name(c) + " reaches out of " + container->objectName());
        for (QWidget* d : shown)
            if (c < d && r.adjusted(-1, -1, 1, 1).intersects(d->geometry()))
                faults.append(name(c) + " touches " + name(d));
        if (qobject_cast<QGroupBox*>(c) || (qobject_cast<QFrame*>(c) && !label)) faults += crampedControls(c);
    }
    return faults;
}

// Each report's items panel at the usual font and one point larger: every
// text whole in its control and no control touching another.
TEST_F(PrintPreview, NoItemsPanelIsCrampedAtTheUsualFontOrOneLarger) {
    const QFont usual = QApplication::font();
    for (double larger : {0.0, 1.0}) {
        QFont font = usual;
        font.setPointSizeF(usual.pointSizeF() + larger);
        QApplication::setFont(font);
        for (int report = 1; report <= ReportCount; ++report) {
            SCOPED_TRACE(QString("report %1, %2 pt").arg(report).arg(font.pointSizeF()).toStdString());
            open(report);
            EXPECT_EQ(crampedControls(child<QWidget>("frmSetItems")), QStringList());
            if (report == 7) {
                // Print to File renames an option and moves its group.
                openItemsPanel();
                click(item3(10));
                EXPECT_EQ(crampedControls(child<QWidget>("frmSetItems")), QStringList());
            }
            w->close();
            w.reset();
        }
    }
    QApplication::setFont(usual);
}

}  // namespace
