/*
 * Tests the Panel widget inside a shown window: how its look changes over a press and release,
 * which mouse signals it emits and what they carry, how child labels pass presses on, and how its
 * twips geometry relates to its pixel geometry. Every fixture test starts with a 400 x 300 pixel
 * window holding the panel. A helper records the panel's style before a press and inside each
 * mouse signal. The file ends with checks of twips rounding and the screen's twips-per-pixel
 * scale.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "platform/gui/panel.h"
#include "platform/gui/twips.h"

namespace {

struct PanelFixture : ::testing::Test {
    QWidget window;
    // Members are made in declaration order, so the window already exists when the panel is
    // parented to it, and the window deletes the panel with itself.
    Panel* panel = new Panel(&window);

    void SetUp() override {
        window.resize(400, 300);
        // At 15 twips per pixel this is 20,20 pixels with a size of 100 x 40 pixels, so the point
        // 10,10 used by the tests lies inside the panel.
        panel->setTwipsGeometry(300, 300, 1500, 600);
        window.show();
    }

    // Records the panel's look at every mouse signal.
    QList<int> pressAndRelease() {
        // The first entry is the look before the press. Three entries mean both signals fired; one
        // entry means neither did.
        QList<int> looks{panel->panelStyle()};
        QObject::connect(panel, &Panel::mouseDown, panel, [&] { looks.append(panel->panelStyle()); });
        QObject::connect(panel, &Panel::mouseUp, panel, [&] { looks.append(panel->panelStyle()); });
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(10, 10));
        return looks;
    }
};

TEST_F(PanelFixture, RaisedPanelShowsPressedWhileHeldAndRaisedAfter) {
    panel->setPanelStyle(Panel::Raised);
    QSignalSpy clicks(panel, &Panel::clicked);
    // The middle entry is the look while mouseDown handlers run. The last entry is already the
    // first look again, so the look is restored before mouseUp handlers run, and exactly one click
    // follows.
    EXPECT_EQ(pressAndRelease(), (QList<int>{4, 5, 4}));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(PanelFixture, FlatPanelKeepsItsLook) {
    panel->setPanelStyle(Panel::Flat);
    // A flat panel shows the same look before, during and after a press.
    EXPECT_EQ(pressAndRelease(), (QList<int>{0, 0, 0}));
}

TEST_F(PanelFixture, LookSetByTheOwnerDuringAPressStays) {
    // A column header stays pressed after its mouse-down handler pressed it.
    panel->setPanelStyle(Panel::Raised);
    // The handler's last setting, Pressed, must survive the release rather than be replaced by the
    // look the panel had before the press.
    QObject::connect(panel, &Panel::mouseDown, panel, [&] {
        panel->setPanelStyle(Panel::Raised);
        panel->setPanelStyle(Panel::Pressed);
    });
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(panel->panelStyle(), Panel::Pressed);
}

TEST_F(PanelFixture, DisabledPanelTakesNoPressOrClickButReportsMoves) {
    panel->setPanelStyle(Panel::Raised);
    panel->setPanelEnabled(false);
    QSignalSpy clicks(panel, &Panel::clicked);
    QSignalSpy downs(panel, &Panel::mouseDown);
    QSignalSpy moves(panel, &Panel::mouseMove);
    // Only the starting entry is recorded: a disabled panel emits neither mouseDown nor mouseUp,
    // yet its mouse moves still arrive.
    EXPECT_EQ(pressAndRelease(), (QList<int>{4}));
    QTest::mouseMove(panel, QPoint(20, 20));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(downs.count(), 0);
    EXPECT_GE(moves.count(), 1);
}

TEST_F(PanelFixture, MouseSignalsCarryButtonShiftAndTwips) {
    QSignalSpy downs(panel, &Panel::mouseDown);
    // The expected arguments are 1 for the left button and 3 for Shift with Control held. The
    // point 4,6 pixels becomes 60,90 twips at 15 twips per pixel.
    QTest::mousePress(panel, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(4, 6));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(4, 6));
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.at(0).at(0).toInt(), 1);
    EXPECT_EQ(downs.at(0).at(1).toInt(), 3);
    EXPECT_DOUBLE_EQ(downs.at(0).at(2).toDouble(), 60.0);
    EXPECT_DOUBLE_EQ(downs.at(0).at(3).toDouble(), 90.0);
}

TEST_F(PanelFixture, ReleaseOutsideThePanelIsNoClick) {
    QSignalSpy clicks(panel, &Panel::clicked);
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(10, 10));
    // A release at x 500 lies beyond the panel's 100 pixel width, so the press ends without a
    // click.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(500, 10));
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(PanelFixture, ForwardedLabelPressesItsPanel) {
    auto* label = new QLabel(QStringLiteral("Son"), panel);
    label->setGeometry(5, 5, 60, 20);
    label->show();
    // After forwardMouse, a click on the label counts as a click on its panel, so the panel's
    // clicked fires once.
    Panel::forwardMouse(label);
    panel->setPanelStyle(Panel::Raised);
    QSignalSpy clicks(panel, &Panel::clicked);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(PanelFixture, MouseLabelReportsItsOwnEvents) {
    // A MouseLabel emits its own signals instead, and the panel sees no click.
    auto* label = new MouseLabel(QStringLiteral("Name"), panel);
    label->setGeometry(5, 5, 60, 20);
    label->show();
    QSignalSpy labelClicks(label, &MouseLabel::clicked);
    QSignalSpy labelDowns(label, &MouseLabel::mouseDown);
    QSignalSpy panelClicks(panel, &Panel::clicked);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(labelClicks.count(), 1);
    EXPECT_EQ(labelDowns.count(), 1);
    EXPECT_EQ(panelClicks.count(), 0);
}

TEST_F(PanelFixture, TwipsGeometryReadsBackExactlyUntilMovedByPixels) {
    // The pixels are rounded: 1010/15 = 67.3 gives 67, 505/15 = 33.7 gives 34, and 333/15 = 22.2
    // gives 22. The twips still read back unrounded.
    panel->setTwipsGeometry(1010, 505, 1000, 333);
    EXPECT_DOUBLE_EQ(panel->left(), 1010);
    EXPECT_DOUBLE_EQ(panel->width(), 1000);
    EXPECT_DOUBLE_EQ(panel->height(), 333);
    EXPECT_EQ(panel->geometry(), QRect(67, 34, 67, 22));
    // Changing only the width keeps the exact left of 1010 rather than the rounded 67 * 15 = 1005.
    panel->setWidth(950);
    EXPECT_DOUBLE_EQ(panel->width(), 950);
    EXPECT_DOUBLE_EQ(panel->left(), 1010);

    panel->move(10, 10);  // a pixel move: twips now follow the pixels
    // 10 pixels at 15 twips each give 150, which replaces the stored 1010.
    EXPECT_DOUBLE_EQ(panel->left(), 150);
    EXPECT_DOUBLE_EQ(panel->top(), 150);
}

TEST(Twips, ConversionsRoundToWholePixels) {
    struct Case {
        double twips;
        int pixels;
    };
    // 7 twips is 0.47 of a pixel and rounds to 0, while 8 is 0.53 and rounds to 1. Negative values
    // keep their sign.
    for (const Case& c : {Case{0, 0}, Case{15, 1}, Case{7, 0}, Case{8, 1}, Case{1440, 96}, Case{-15, -1}})
        EXPECT_EQ(twips::toPixels(c.twips), c.pixels) << c.twips;
    EXPECT_DOUBLE_EQ(twips::fromPixels(96), 1440);
}

TEST(Screen, SizesAreInTwipsAtFifteenPerPixel) {
    EXPECT_GT(screen::widthTwips(), 0);
    // The width is a whole number of pixels times 15, so it divides by 15 exactly.
    EXPECT_EQ(screen::widthTwips() % 15, 0);
    EXPECT_EQ(twips::perPixelX(), 15);
    EXPECT_EQ(twips::perPixelY(), 15);
}

}  // namespace
