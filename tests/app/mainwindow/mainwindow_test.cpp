#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include "database/familyfileio.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/names.h"
#include "database/undo.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/messagebox.h"
#include "platform/gui/panel.h"
#include "platform/gui/twips.h"
#include "support/family.h"
#include "support/files.h"
#include "support/mainwindow.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "support/waiting.h"

namespace {

class MainWindowTest : public testwindow::MainWindowFixture {
protected:
    void SetUp() override {
        // Three generations with a great-grandfather, a second, divorced
        // wife, three siblings, five children and a grandchild.
        QList<testfamily::Person> persons = testwindow::johnAndHisElders();
        persons.append({
            {8, "Tom", "SMITH", "M", "1976", ""},
            {9, "Lucy Margaret Elizabeth", "SMITH", "F", "1978", ""},
            {10, "Henry", "SMITH", "M", "1860", "1930"},
            {11, "Clara", "WHITE", "F", "1951", ""},
            {12, "Sam", "SMITH", "", "1980", ""},
            {13, "Kate", "SMITH", "F", "1982", ""},
            {14, "Jack", "SMITH", "M", "1984", ""},
            {15, "Susan", "SMITH", "F", "1948", ""},
            {16, "Paul", "SMITH", "M", "1958", ""},
            {17, "William", "BROWN", "M", "1895", "1950"},
            {18, "Amy", "SMITH", "F", "2001", ""},
        });
        testfamily::write(family(), persons,
                          {
                              {1, 0, 0, {10, 6, 2, 11, 17}},
                              {2, 10, 0, {5}},
                              {3, 5, 6, {3}},
                              {4, 3, 4, {15, 1, 7, 16}, false, false, "10 Jun 1946"},
                              {5, 1, 2, {8, 9, 12, 13, 14}, false, false, "12 Mar 1975"},
                              {6, 1, 11, {}, true, false, "1 Jul 1970"},
                              {7, 17, 0, {4}},
                              {8, 8, 0, {18}},
                          });
        openSizedWindow();
    }
};

TEST_F(MainWindowTest, ElementsCarryTheirControlNames) {
    for (const char* name : {"butGrParent0", "butGrParent3", "butParent1", "butSelectedPer", "butPartner",
                             "butSibling1", "butChild3", "KRWMoreKids3", "KRWButtonBar", "KRWPanel2"})
        child<Panel>(name);
    for (const char* name :
         {"lblGPName2", "lblParentDate1", "lblSelectedName", "lblSelectedNum", "lblPartner1",
          "lblSiblingName0", "lblChildDate3", "Label10", "Label11", "imgMoreParents4", "lblParentsMarried"})
        child<QLabel>(name);
    for (const char* name : {"butAddPerson", "butQuit", "butUndo", "butMoreChildren", "butMoreKids3",
                             "butPartnersMarried", "butMoreSpouses"})
        child<QPushButton>(name);
    // The window answers for the main window and measures names in its own font.
    EXPECT_EQ(&mainWindow(), static_cast<MainWindowHooks*>(w));
    EXPECT_EQ(&nameMeasurer(), static_cast<const TextMeasurer*>(&w->nameMeasurer()));
}

TEST_F(MainWindowTest, ResizePlacesTheBoxes) {
    auto* box = child<Panel>("butGrParent1");
    EXPECT_NEAR(box->left(), 2988, 1e-6);
    EXPECT_NEAR(box->top(), 900, 1e-6);
    EXPECT_NEAR(box->width(), 2760, 1e-6);
    EXPECT_NEAR(child<Panel>("butChild2")->left(), 6060, 1e-6);
    EXPECT_NEAR(twips::left(child<QPushButton>("butQuit")),
                12000 - twips::width(child<QPushButton>("butQuit")) - 180, 1e-6);

    twips::resize(w, 10500, 8100);
    w->fitToSize();
    EXPECT_NEAR(box->width(), 0.23 * 10500, 1e-6);
    EXPECT_NEAR(box->top(), 810, 1e-6);
    EXPECT_NEAR(w->view().child[0].width, 0.23 * 10500, 1e-6);
}

// A window smaller than the view's least size (large fonts on a small
// screen) lays the view out at that size and scrolls it, command bar and
// prompt line with it: the couple's Married button stays clear of their
// boxes and the prompt line's hint is read whole. A larger window shows the
// whole view again, without scroll bars.
TEST_F(MainWindowTest, AWindowSmallerThanTheViewsLeastSizeScrollsTheView) {
    const QSizeF least = w->leastSize();
    QWidget* view = w->familyView();
    const auto scroller = [&] {
        return qobject_cast<QAbstractScrollArea*>(view->parentWidget()->parentWidget());
    };
    ASSERT_NE(scroller(), nullptr);
    const int menu = w->menuWidget()->sizeHint().height();

    twips::resize(w, least.width() - 1500, least.height() - 1500);
    w->fitToSize();
    EXPECT_EQ(view->width(), twips::toPixels(least.width()));
    EXPECT_EQ(view->height(), twips::toPixels(least.height()) - menu);
    const FamilyLayout& L = w->currentLayout();
    EXPECT_GE(L.butPartnersMarried.top, L.selected.box.bottom());
    EXPECT_GE(L.butPartnersMarried.top, L.partner.box.bottom());
    EXPECT_GE(L.promptLine.width,
              twips::fromPixels(w->promptLine()->fontMetrics().horizontalAdvance(Msg[msg::FamilyViewHint])));
    EXPECT_EQ(twips::width(w->promptPanel()), twips::width(view));

    // Too low only: the width stays the window's, less the scroll bar.
    twips::resize(w, least.width() + 3000, least.height() - 1500);
    w->fitToSize();
    const int bar = scroller()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    EXPECT_EQ(view->width(), w->width() - bar);
    EXPECT_EQ(view->height(), twips::toPixels(least.height()) - menu);

    twips::resize(w, least.width() + 3000, least.height() + 1500);
    w->fitToSize();
    EXPECT_EQ(view->size(), w->size() - QSize(0, menu));
}

// The window's layout gives the view's scroller its size after the window's
// own resize has been handled: the view follows the scroller, so that a
// window no smaller than the view's least size shows it whole, without
// scroll bars, however it was resized.
TEST_F(MainWindowTest, AfterAResizeTheViewFillsTheWindowWithoutScrollBars) {
    const QSizeF least = w->leastSize();
    QWidget* view = w->familyView();
    const auto* scroller = qobject_cast<QAbstractScrollArea*>(w->centralWidget());
    ASSERT_NE(scroller, nullptr);
    w->show();
    for (const double extra : {3000.0, 600.0, 1800.0}) {
        SCOPED_TRACE(extra);
        twips::resize(w, least.width() + extra, least.height() + extra);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(view->size(), scroller->viewport()->size());
        EXPECT_EQ(view->size(), scroller->size());
    }
}

// The whole window, frame and title bar included, covers the screen's free
// area, so that the prompt panel along its bottom is on screen: laid out
// once framed (as at start, where the window shows before it is laid out)
// and when the frame arrives only after the layout.
TEST_F(MainWindowTest, TheFramedWindowCoversTheScreensFreeAreaWithItsPromptPanelOnScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool shownFirst : {true, false}) {
        SCOPED_TRACE(shownFirst ? "shown, then laid out" : "laid out, then shown");
        destroyMainWindow();
        w = &theMainWindow();
        if (shownFirst) w->show();
        w->prepareView(1 << 24);
        if (!shownFirst) w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w, int(testwait::kSafetyNet.count())));
        QApplication::processEvents();
        ASSERT_NE(w->frameGeometry(), w->geometry()) << "the window has a frame";
        EXPECT_EQ(w->frameGeometry(), area);
        const QRect prompt(w->promptPanel()->mapToGlobal(QPoint(0, 0)), w->promptPanel()->size());
        EXPECT_TRUE(area.contains(prompt))
            << "prompt panel at y " << prompt.top() << " to " << prompt.bottom();
    }
}

TEST_F(MainWindowTest, CommandBarIsNarrowedAndPackedOnce) {
    const struct {
        const char* name;
        double left, width;
    } cases[] = {{"butAddPerson", 50, 1011.75},
                 {"butSelect", 1988, 840.75},
                 {"butSave", 5621.75, 840.75},
                 {"butUndo", 7303.25, 675}};
    w->adjustForScreen();  // a second run changes nothing
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* b = child<QPushButton>(c.name);
        EXPECT_NEAR(twips::left(b), c.left, 1e-6);
        EXPECT_NEAR(twips::width(b), c.width, 1e-6);
    }
    EXPECT_NEAR(twips::width(child<QPushButton>("butQuit")), 954.75, 1e-6);
}

TEST_F(MainWindowTest, UpdateShowsTheFamily) {
    w->updateMainWindow();
    EXPECT_EQ(child<QLabel>("lblSelectedName")->text(), "John SMITH");
    EXPECT_EQ(child<QLabel>("lblSelectedNum")->text(), "1");
    EXPECT_EQ(child<Panel>("butChild0")->caption(), "Son");
    EXPECT_EQ(child<QLabel>("lblChildName0")->text(), "Tom SMITH");
    EXPECT_TRUE(child<Panel>("butChild3")->isVisibleTo(w));
    EXPECT_TRUE(child<QPushButton>("butMoreChildren")->isVisibleTo(w));
    EXPECT_TRUE(child<QPushButton>("butMoreSiblings")->isVisibleTo(w));
    EXPECT_TRUE(child<QPushButton>("butMoreSpouses")->isVisibleTo(w));
    EXPECT_EQ(child<Panel>("KRWMoreKids0")->caption(), "One Child");
    EXPECT_TRUE(child<QLabel>("imgMoreParents0")->isVisibleTo(w));
    EXPECT_EQ(child<Panel>("butPartner")->caption(), "Wife");
    EXPECT_EQ(child<QLabel>("lblSiblingName0")->text(), "Peter SMITH");
    EXPECT_EQ(child<QLabel>("lblSiblingName1")->text(), "Paul SMITH");
    EXPECT_FALSE(child<Panel>("butGrParent3")->panelEnabled());
    EXPECT_EQ(child<Panel>("butGrParent3")->panelColour(), colour::EmptySlot);
    EXPECT_EQ(child<QLabel>("Label11")->text(), "18 people recorded.");
    EXPECT_TRUE(child<QPushButton>("butPartnersMarried")->isVisibleTo(w));
    EXPECT_TRUE(child<QPushButton>("butAddPerson")->isVisibleTo(w));
    EXPECT_FALSE(child<QPushButton>("butUndo")->isVisibleTo(w));
    EXPECT_FALSE(child<QPushButton>("butDelete")->isEnabled());

    // The prompt line follows the database's requests.
    mainWindow().setPrompt("Opening x");
    EXPECT_EQ(child<QLabel>("Label10")->text(), "Opening x");
    // So do the person count and the file commands' emptying of it.
    mainWindow().setPersonCountText(" 19 people recorded.");
    EXPECT_EQ(child<QLabel>("Label11")->text(), " 19 people recorded.");
    mainWindow().setPersonCountText(QString());
    EXPECT_EQ(child<QLabel>("Label11")->text(), QString());

    if (qEnvironmentVariableIsSet("TORVAK_SCREENSHOT")) {
        w->show();
        w->grab().save(qEnvironmentVariable("TORVAK_SCREENSHOT"));
    }
}

// An undo point reaches the hidden Undo button, and a refused file leaves
// the window usable.
TEST_F(MainWindowTest, UndoPointsAndRefusedFilesReachTheWindow) {
    w->updateMainWindow();
    family().selected.PerNum = 1;
    ASSERT_TRUE(SaveUndoPoint(family(), QStringLiteral("Undo editing of John SMITH")));
    QPushButton* undo = child<QPushButton>("butUndo");
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->toolTip(), QStringLiteral("Undo editing of John SMITH"));
    EXPECT_FALSE(undo->isVisibleTo(w));

    const SaveResult loaded = LoadFamilyFile(family(), folder.file("missing.tvk"));
    ASSERT_FALSE(loaded);
    EXPECT_TRUE(loaded.failure().text.startsWith("An error occured while reading"));
    EXPECT_TRUE(testenv::messages().requests().isEmpty());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(child<QLabel>("lblSelectedName")->text(), "John SMITH");
}

TEST_F(MainWindowTest, AFailedUndoCopyKeepsTheUndoBeforeAndAFailedRestoreIsReportedWithItsCause) {
    w->updateMainWindow();
    family().selected.PerNum = 1;
    ASSERT_TRUE(SaveUndoPoint(family(), QStringLiteral("Undo editing of John SMITH")));
    QPushButton* undo = child<QPushButton>("butUndo");
    ASSERT_TRUE(undo->isEnabled());

    // The marriage file cannot be copied: the undo set before stays whole,
    // and so Undo still offers it, even after a redraw.
    const QString marriages = family().folder + files::Marriage;
    const QByteArray kept = testfiles::bytesOf(marriages);
    const QByteArray undoConfig = testfiles::bytesOf(family().folder + files::UndoConfig);
    ASSERT_TRUE(QFile::remove(marriages));
    ASSERT_TRUE(QDir(family().folder).mkdir(files::Marriage));
    EXPECT_FALSE(SaveUndoPoint(family(), QStringLiteral("Undo editing of Mary JONES")));
    EXPECT_EQ(testfiles::bytesOf(family().folder + files::UndoConfig), undoConfig);
    w->updateMainWindow();
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->toolTip(), QStringLiteral("Undo editing of John SMITH"));

    // An undo set that cannot be read back: the user hears of it and why.
    ASSERT_TRUE(QDir(family().folder).rmdir(files::Marriage));
    ASSERT_TRUE(testfiles::writeBytes(marriages, kept));
    ASSERT_TRUE(SaveUndoPoint(family(), QStringLiteral("Undo editing of Mary JONES")));
    ASSERT_TRUE(QFile::remove(family().folder + files::UndoNotes));
    ASSERT_TRUE(QDir(family().folder).mkdir(files::UndoNotes));
    testenv::messages().clear();
    testenv::messages().addAnswer(mb::OK);
    testinput::click(undo);
    ASSERT_EQ(testenv::messages().requests().size(), 1);
    const QString text = testenv::messages().requests()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("\"") + files::UndoNotes + QStringLiteral("\"")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("The family data could not be read from \"")));
    EXPECT_TRUE(text.contains(QStringLiteral("(reading: ")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Nothing has been changed.")));
    EXPECT_FALSE(undo->isEnabled());
}

}  // namespace
