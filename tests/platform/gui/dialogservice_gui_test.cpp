#include <gtest/gtest.h>

#include "platform/gui/qtdialogservice.h"
#include "platform/gui/qttextmeasurer.h"

namespace {

TEST(NameFilters, PipePairsBecomeQtFilters) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Torvak Family File (*.tvk)|*.tvk|All Files (*.*)|*.*|",
         "Torvak Family File (*.tvk);;All Files (*)"},
        {"GEDCOM Files (*.ged)|*.ged|", "GEDCOM Files (*.ged)"},
        {"Web pages|*.htm;*.html", "Web pages (*.htm *.html)"},
        {"Broken|", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtNameFilters(QString::fromLatin1(c.in)), QString::fromLatin1(c.out));
}

TEST(QtTextMeasurer, MeasuresInTwipsAtNinetySixDpi) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);  // pixel sizes make the expected twips exact
    const QtTextMeasurer measurer(font);
    EXPECT_DOUBLE_EQ(measurer.textWidth(QString()), 0);
    const double one = measurer.textWidth(QStringLiteral("M"));
    EXPECT_GT(one, 0);
    EXPECT_NEAR(measurer.textWidth(QStringLiteral("MMMM")), 4 * one, 1.0);
    EXPECT_NEAR(measurer.textHeight(), 20 * 15 * 1.15, 20 * 15 * 0.25);

    // A point size is taken at 96 dpi: 15 pt is 20 pixels.
    QFont points(QStringLiteral("Liberation Sans"));
    points.setPointSizeF(15);
    EXPECT_NEAR(QtTextMeasurer(points).textWidth(QStringLiteral("MMMM")),
                measurer.textWidth(QStringLiteral("MMMM")), 30.0);
}

}  // namespace
