#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QTest>

#include "platform/core/helpservice.h"
#include "platform/gui/dialogbase.h"
#include "platform/gui/twips.h"
#include "support/modal.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "support/waiting.h"

namespace {

class RecordingHintLine : public HintLine {
public:
    void showHint(const QString& text) override { hints.append(text); }
    bool promptsOn() const override { return on; }
    QStringList hints;
    bool on = true;
};

// A question window as the relationship dialogs have them: Yes, No, Cancel.
class QuestionWindow : public DialogBase {
public:
    QuestionWindow() : DialogBase(QStringLiteral("frmQuestion")) {
        setFormSize(4800, 2400);
        yes = makeButton(QStringLiteral("Command10"), QStringLiteral("&Yes"), 120, 1200, 1000, 400);
        no = makeButton(QStringLiteral("Command11"), QStringLiteral("&No"), 1240, 1200, 1000, 400);
        cancel = makeButton(QStringLiteral("Command12"), QStringLiteral("&Cancel"), 2360, 1200, 1000, 400);
        name = makeTextBox(QStringLiteral("txtName"), 120, 120, 3000, 300);
        mapKey(Qt::Key_Y, yes);
        mapKey(Qt::Key_N, no);
        mapKey(Qt::Key_C, cancel);
        setCancelButton(cancel);
        setHelpContext(207);
        connect(yes, &QPushButton::clicked, this, [this] {
            ++yesCount;
            done(Accepted);
        });
        connect(no, &QPushButton::clicked, this, [this] { ++noCount; });
        connect(cancel, &QPushButton::clicked, this, [this] {
            ++cancelCount;
            if (cancelCloses) done(Rejected);
        });
    }
    void key(int k) {
        const QString text = k >= Qt::Key_A && k <= Qt::Key_Z ? QString(QChar(k).toLower()) : QString();
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(name, &press);
    }
    QPushButton* yes;
    QPushButton* no;
    QPushButton* cancel;
    QLineEdit* name;
    int yesCount = 0, noCount = 0, cancelCount = 0;
    bool cancelCloses = true;
};

class DialogBaseTest : public ::testing::Test {
protected:
    void TearDown() override { setHintLine(nullptr); }
};

TEST_F(DialogBaseTest, ControlsArePlacedAndNamedInTwips) {
    QuestionWindow w;
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("Command11")), w.no);
    EXPECT_EQ(twips::geometry(w.no), QRectF(1240, 1200, 1000, 400));
    EXPECT_EQ(w.no->text(), QStringLiteral("&No"));
    EXPECT_EQ(twips::width(&w), 4800 - DialogBase::FrameWidth);
}

// A window that larger fonts make larger than its place allows stays on the
// screen: one that fits is moved into the free area; one larger than it is
// cut to that area, and its controls, at their places, scroll inside it.
TEST_F(DialogBaseTest, AShownWindowKeepsToTheScreensFreeArea) {
    const QRectF area = screen::availableAreaTwips();
    const struct {
        const char* what;
        double width, height, left, top;
        bool cutAcross, cutDown;
    } cases[] = {
        {"past the bottom right", 4800, 2400, area.right() - 1000, area.bottom() - 500, false, false},
        {"past the top left", 4800, 2400, area.left() - 2000, area.top() - 1500, false, false},
        // The preview's design: the whole screen, frame included.
        {"as large as the screen", double(screen::widthTwips()), double(screen::heightTwips()), area.left(),
         area.top(), false, false},
        {"larger than the screen", area.width() + 3000, area.height() + 1500, area.left() - 1500,
         area.top() - 750, true, true},
        {"wider than the screen", area.width() + 600, 2400, area.left(), area.top() + 500, true, false},
        {"taller than the screen", 4800, area.height() + 1500, area.left() + 500, area.top(), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QuestionWindow w;
        w.setFormSize(c.width, c.height);
        twips::move(&w, c.left, c.top);
        // Shown twice: a window cut once is not cut again.
        for (int shown = 0; shown < 2; ++shown) {
            w.show();
            const QRect free = w.screen()->availableGeometry();
            const QRect frame = w.frameGeometry();
            EXPECT_TRUE(free.contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
            const auto* scroller = w.findChild<QScrollArea*>();
            ASSERT_EQ(scroller != nullptr, c.cutAcross || c.cutDown);
            if (scroller) {
                EXPECT_EQ(w.no->parentWidget(), scroller->widget());
                EXPECT_EQ(twips::geometry(w.no), QRectF(1240, 1200, 1000, 400));
                EXPECT_EQ(scroller->widget()->size(),
                          QSize(twips::toPixels(c.width - DialogBase::FrameWidth),
                                twips::toPixels(c.height - DialogBase::FrameHeight)));
                EXPECT_EQ(scroller->geometry(), w.rect());
                EXPECT_EQ(scroller->horizontalScrollBar()->maximum() > 0, c.cutAcross);
                EXPECT_EQ(scroller->verticalScrollBar()->maximum() > 0, c.cutDown);
                // The controls still answer their keys.
                w.key(Qt::Key_N);
                EXPECT_EQ(w.noCount, shown + 1);
            }
            w.hide();
        }
    }
}

TEST_F(DialogBaseTest, LetterKeysPressOnlyEnabledVisibleButtonsEvenFromATextBox) {
    QuestionWindow w;
    w.show();
    w.key(Qt::Key_N);
    EXPECT_EQ(w.noCount, 1);
    w.no->setEnabled(false);
    w.key(Qt::Key_N);
    w.no->setEnabled(true);
    w.no->hide();
    w.key(Qt::Key_N);
    EXPECT_EQ(w.noCount, 1);
    w.key(Qt::Key_X);
    // Letters that pressed no button reach the text box.
    EXPECT_EQ(w.name->text(), QStringLiteral("nnx"));
}

// Each key press acts once: one that climbs from the control that ignored
// it to the window is the same press, while two presses made one after the
// other are two, even when they are alike to the last field.
TEST_F(DialogBaseTest, EveryKeyPressActsOnceAlsoOnItsWayUpToTheWindow) {
    QuestionWindow w;
    w.show();
    QTest::keyClick(w.name, Qt::Key_N);
    QTest::keyClick(w.name, Qt::Key_N);
    EXPECT_EQ(w.noCount, 2);
    // A button takes no letter: the press goes on to the window.
    QTest::keyClick(w.no, Qt::Key_N);
    EXPECT_EQ(w.noCount, 3);
    EXPECT_EQ(w.name->text(), QString());
}

TEST_F(DialogBaseTest, F1AsksForTheWindowsHelpContext) {
    QuestionWindow w;
    w.show();
    w.key(Qt::Key_F1);
    EXPECT_EQ(testenv::help().lastContext(), 207);
}

TEST_F(DialogBaseTest, EscAndTheCloseBoxPressCancel) {
    for (bool viaClose : {false, true}) {
        SCOPED_TRACE(viaClose);
        QuestionWindow w;
        w.show();
        if (viaClose)
            w.close();
        else
            w.key(Qt::Key_Escape);
        EXPECT_EQ(w.cancelCount, 1);
        EXPECT_FALSE(w.isVisible());
    }
}

TEST_F(DialogBaseTest, ACancelThatRefusesKeepsTheWindowOpen) {
    QuestionWindow w;
    w.cancelCloses = false;
    w.show();
    EXPECT_FALSE(w.close());
    EXPECT_EQ(w.cancelCount, 1);
    EXPECT_TRUE(w.isVisible());
    w.cancel->setEnabled(false);
    w.key(Qt::Key_Escape);
    EXPECT_EQ(w.cancelCount, 1);
}

TEST_F(DialogBaseTest, HintsGoToThePromptLineAndAreTooltipsOnlyWhilePromptsAreOn) {
    RecordingHintLine line;
    setHintLine(&line);
    QuestionWindow w;
    w.setHint(w.yes, QStringLiteral("Add the person"));
    w.setHint(w.no, QStringLiteral("Only on the line"), DialogBase::HintTo::PromptOnly);
    w.setHint(w.name, QStringLiteral("Quiet"), DialogBase::HintTo::PromptAndTooltip, false);
    w.show();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(w.yes, &enter);
    QApplication::sendEvent(w.no, &enter);
    EXPECT_EQ(line.hints, QStringList({"Add the person", "Only on the line"}));
    EXPECT_EQ(w.yes->toolTip(), QStringLiteral("Add the person"));
    EXPECT_TRUE(w.no->toolTip().isEmpty());

    line.on = false;
    line.hints.clear();
    QApplication::sendEvent(w.yes, &enter);
    QApplication::sendEvent(w.name, &enter);
    EXPECT_EQ(line.hints, QStringList({"Add the person"}));
    EXPECT_TRUE(w.yes->toolTip().isEmpty());
}

TEST_F(DialogBaseTest, AnAccessKeyLeavesTheBoxBeforeTheButtonActs) {
    QuestionWindow w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.name->setFocus();
    // Alt+N, the access key of "&No".
    QShortcutEvent access(QKeySequence(QStringLiteral("Alt+N")), 0, false);
    QApplication::sendEvent(w.no, &access);
    EXPECT_FALSE(w.name->hasFocus());
    EXPECT_TRUE(w.no->hasFocus());
}

// Alt and the letter of a hidden or disabled button does nothing: the box
// with the focus does not take the letter. A shown button's still acts.
TEST_F(DialogBaseTest, TheAccessKeyOfAHiddenButtonDoesNothing) {
    QuestionWindow w;
    testinput::showActive(&w);
    w.name->setFocus();
    w.name->setText(QStringLiteral("12"));
    w.name->selectAll();
    w.no->hide();
    testinput::pressKey(w.name, Qt::Key_N, Qt::AltModifier);
    w.no->show();
    w.no->setEnabled(false);
    testinput::pressKey(w.name, Qt::Key_N, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.name->text(), QStringLiteral("12"));
    EXPECT_EQ(w.noCount, 0);
    w.no->setEnabled(true);
    testinput::pressKey(w.name, Qt::Key_N, Qt::AltModifier);
    // An access key presses its button as a click does, a moment later.
    EXPECT_TRUE(testwait::until([&] { return w.noCount == 1; }, "the shown button's access key"));
    EXPECT_EQ(w.name->text(), QStringLiteral("12"));
}

TEST_F(DialogBaseTest, ShowModalReturnsTheResultAndTheDriverActsOnTheWindow) {
    QuestionWindow w;
    testmodal::ModalScript script;
    script.onNamed(QStringLiteral("frmQuestion"), [&](QWidget*) { w.key(Qt::Key_Y); });
    int result = -1;
    script.run([&] { result = w.showModal(); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(w.yesCount, 1);
}

// A step that leaves its window open.
void leaveOpen(QuestionWindow& w) {
    testmodal::ModalScript script;
    script.onNamed(QStringLiteral("frmQuestion"), [](QWidget*) {});
    script.run([&] { w.showModal(); }, 200);
}

TEST_F(DialogBaseTest, TheDriverFailsInsteadOfHangingOnAWindowNobodyCloses) {
    QuestionWindow w;
    w.cancelCloses = false;
    EXPECT_NONFATAL_FAILURE(leaveOpen(w), "still open after its step");
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
