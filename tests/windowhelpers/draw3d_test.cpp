/*
 * Tests the helpers that draw raised-look text, captions, frames and borders on a DrawSurface,
 * with all positions in twips. A recording surface stands in for the screen: it gives a fixed
 * size, charges 100 twips a character and 195 for height, and keeps every line and print so exact
 * lists can be compared. The helpers read the surface's size and text metrics, draw through its
 * protected drawLine and drawText, set its fore colour and leave its draw width as it was. A last
 * test draws on a QImage through PainterSurface to check that real pixels come out.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "windowhelpers/draw3d.h"

namespace {

// int() truncates each coordinate so whole-number expected lists can be compared exactly. The
// defaulted == compares every field.
struct Segment {
    int x1, y1, x2, y2, colour, width;
    bool operator==(const Segment&) const = default;
};

struct Printed {
    double x, y;
    QString text;
    int colour;
};

// A surface that records what is drawn; text is 100 twips a character and
// 195 high.
class RecordingSurface : public DrawSurface {
public:
    // left and top default to 0, so unless a test gives them, the scale starts at the origin.
    RecordingSurface(double w, double h, double left = 0, double top = 0)
        : m_w(w), m_h(h), m_l(left), m_t(top) {}
    double scaleLeft() const override { return m_l; }
    double scaleTop() const override { return m_t; }
    double scaleWidth() const override { return m_w; }
    double scaleHeight() const override { return m_h; }
    double textWidth(const QString& text) const override { return 100.0 * text.size(); }
    double textHeight(const QString&) const override { return 195; }

    QList<Segment> lines;
    QList<Printed> prints;

protected:
    void drawLine(double x1, double y1, double x2, double y2, int colour, int width) override {
        lines.append({int(x1), int(y1), int(x2), int(y2), colour, width});
    }
    void drawText(double x, double y, const QString& text, int colour) override {
        prints.append({x, y, text, colour});
    }

private:
    double m_w, m_h, m_l, m_t;
};

// Short names for the two edge colours keep the expected line tables readable.
constexpr int W = draw3d::White;
constexpr int G = draw3d::Grey;

// h and v each pick one of three placements: left, right or centre, and top, middle or bottom. The
// margins are 90 across, 40 at the top, 10 less than centre in the middle and 50 at the bottom.
// Out-of-range values print at 0,0. For right, 3000 - 400 - 90 = 2510. Style never changes the
// place or makes a second print.
TEST(Print3DText, AlignedPlacesAndOnePrintWhateverTheStyle) {
    // Surface 3000 x 1000; "Name" is 400 wide; "I" is 195 high.
    struct Case {
        int h, v;
        double x, y;
    };
    const Case cases[] = {
        {0, 0, 90, 40},
        {1, 0, 3000 - 400 - 90, 40},
        {2, 0, 1300, 40},
        {0, 1, 90, 392},  // (1000 - 195) / 2 = 402.5 -> 402, less 10
        {0, 2, 90, 1000 - 195 - 50},
        {7, 9, 0, 0},
    };
    for (const Case& c : cases)
        for (int style : {0, 1, 2}) {
            RecordingSurface s(3000, 1000);
            s.setDrawWidth(3);
            Print3DText(s, QStringLiteral("Name"), c.h, c.v, 0x0000FF, style);
            ASSERT_EQ(s.prints.size(), 1);
            EXPECT_EQ(s.prints[0].x, c.x) << c.h << "," << c.v;
            EXPECT_EQ(s.prints[0].y, c.y) << c.h << "," << c.v;
            EXPECT_EQ(s.prints[0].colour, 0x0000FF);
            // The text colour is left as the surface's fore colour, and the draw width of 3 is
            // left untouched.
            EXPECT_EQ(s.foreColour(), 0x0000FF);
            EXPECT_EQ(s.drawWidth(), 3);
        }
}

// Rounding half up would give 1301 here; 1300 shows that halves go to the even neighbour.
TEST(Print3DText, CentringRoundsHalvesToEven) {
    RecordingSurface s(3001, 1000);  // (3001 - 400) / 2 = 1300.5 -> 1300
    Print3DText(s, QStringLiteral("Name"), 2, 0, 0, 1);
    EXPECT_EQ(s.prints[0].x, 1300);
    RecordingSurface t(3003, 1000);  // 1301.5 -> 1302
    Print3DText(t, QStringLiteral("Name"), 2, 0, 0, 1);
    EXPECT_EQ(t.prints[0].x, 1302);
}

// At alignment 0 the text starts at 240. Both frames leave a gap 120 twips either side of it on
// the inner top line: the line stops at 120 and resumes at 240 + 500 + 120 = 860. The outer line
// is 10 further left, stopping at 110 and resuming at 850. The inner frame is white at top and
// left and grey at bottom and right, and the outer frame is the reverse.
TEST(Draw3DCaption, LeftCaptionLeavesTheGapAndDrawsTenThinLines) {
    RecordingSurface s(4000, 2000);
    s.setDrawWidth(2);
    Draw3DCaption(s, QStringLiteral("Birth"), 0, 0x800000, 2);  // tw 500, th 195
    ASSERT_EQ(s.prints.size(), 1);
    EXPECT_EQ(s.prints[0].x, 240);
    EXPECT_EQ(s.prints[0].y, 0);
    // t1 = 97.5 -> 98, t2 = 87.5 -> 88; b = 3970, b1 = 1970, f = 3985, b2 = 1990.
    const QList<Segment> expected = {
        {10, 98, 120, 98, W, 1},      {860, 98, 3970, 98, W, 1},    {3970, 98, 3970, 1970, G, 1},
        {3970, 1970, 10, 1970, G, 1}, {10, 1970, 10, 98, W, 1},     {0, 88, 110, 88, G, 1},
        {850, 88, 3985, 88, G, 1},    {3985, 88, 3985, 1990, W, 1}, {3985, 1990, 0, 1990, W, 1},
        {0, 1990, 0, 88, G, 1},
    };
    EXPECT_EQ(s.lines, expected);
    // Every caption line is drawn 1 wide, yet the width set beforehand, 2, is what remains
    // afterwards.
    EXPECT_EQ(s.drawWidth(), 2);
    EXPECT_EQ(s.foreColour(), 0x800000);
}

TEST(Draw3DCaption, GapAndTextByAlignment) {
    struct Case {
        int alignment;
        int c, d, g, h, x;
    };
    // b = 3970, f = 3985, tw = 500.
    const Case cases[] = {
        {1, 3970 - 500 - 350, 3970 - 120, 3985 - 500 - 350, 3985 - 130, 3970 - 500 - 350 + 120},
        {2, 1615, 3970 - 1615, 1622, 3985 - 1622, 1735},  // 3230/2; 3245/2 = 1622.5 -> 1622
        {5, 0, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        RecordingSurface s(4000, 2000);
        Draw3DCaption(s, QStringLiteral("Birth"), k.alignment, 0, 0);
        ASSERT_EQ(s.lines.size(), 10);
        EXPECT_EQ(s.lines[0].x2, k.c) << k.alignment;
        EXPECT_EQ(s.lines[1].x1, k.d) << k.alignment;
        EXPECT_EQ(s.lines[5].x2, k.g) << k.alignment;
        EXPECT_EQ(s.lines[6].x1, k.h) << k.alignment;
        EXPECT_EQ(s.prints[0].x, k.x) << k.alignment;
    }
}

TEST(Draw3DFrames, FrameAndBorderStepsAndColours) {
    RecordingSurface frame(3000, 1000, 100, 50);
    frame.setDrawWidth(4);
    // The frame starts from the surface's scaleLeft and scaleTop of 100,50, not from 0,0.
    Draw3DFrame(frame);
    // Inner W 2955, H 970 from (110, 60); outer W 2985, H 985 from (100, 50).
    const QList<Segment> frameLines = {
        {110, 60, 3065, 60, W, 1},     {3065, 60, 3065, 1015, G, 1}, {3065, 1015, 110, 1015, G, 1},
        {110, 1015, 110, 45, W, 1},    {100, 50, 3085, 50, G, 1},    {3085, 50, 3085, 1035, W, 1},
        {3085, 1035, 100, 1035, W, 1}, {100, 1035, 100, 50, G, 1},
    };
    EXPECT_EQ(frame.lines, frameLines);
    EXPECT_EQ(frame.drawWidth(), 4);

    RecordingSurface border(3000, 1000);
    // The border draws its inner rectangle first, grey at top and left, and then the outer one
    // white at top and left. Those colours are opposite to the frame's.
    Draw3DBorder(border);
    const QList<Segment> borderLines = {
        {10, 10, 2965, 10, G, 1},  {2965, 10, 2965, 970, W, 1}, {2965, 970, 10, 970, W, 1},
        {10, 970, 10, 10, G, 1},   {0, 0, 2985, 0, W, 1},       {2985, 0, 2985, 985, G, 1},
        {2985, 985, 0, 985, G, 1}, {0, 985, 0, 0, W, 1},
    };
    EXPECT_EQ(border.lines, borderLines);
}

TEST(PainterSurface, DrawsCaptionsOnAnImage) {
    QImage image(300, 150, QImage::Format_RGB32);
    image.fill(Qt::lightGray);
    {
        QPainter painter(&image);
        // The surface is given 15 twips per pixel, so the 300-pixel image is 4500 twips wide.
        PainterSurface surface(painter, 300 * 15, 150 * 15);
        // 0xFF0000 is passed in blue-green-red order, which is why the search below looks for
        // strongly blue, weakly red pixels in the top 20 rows.
        Draw3DCaption(surface, QStringLiteral("Parents"), 2, 0xFF0000, 1);
    }
    // The outer frame's left edge is grey, its right edge white.
    EXPECT_EQ(image.pixelColor(0, 100), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(image.pixelColor(299, 100), QColor(Qt::white));
    bool blueText = false;
    for (int y = 0; y < 20 && !blueText; ++y)
        for (int x = 0; x < 300 && !blueText; ++x)
            blueText = image.pixelColor(x, y).blue() > 200 && image.pixelColor(x, y).red() < 80;
    EXPECT_TRUE(blueText);
}

}  // namespace
