// The notice of letters the family's files cannot hold: one line for each
// letter changed, which reads left to right and shows every mark.

#include <gtest/gtest.h>

#include "database/vars.h"
#include "windowhelpers/storedletters.h"

namespace {

TEST(StoredLettersNotice, EachChangeReadsLeftToRightWithItsMarksInSight) {
    const struct {
        QString typed;
        QString stored;
        QString line;  // the notice's line for the one letter changed
    } cases[] = {
        {"\u0141ukasz", "Lukasz", "\u200e\u0141 as L"},
        // A right-to-left letter first would turn the line round.
        {"\u05e9", "?", "\u200e\u05e9 as ?"},
        // A mark that no single letter holds, also shown on a circle.
        {"q\u0301", "q", "\u200eq\u0301 (\u25cc\u0301) as q"},
    };
    for (const auto& c : cases) {
        StoredLetters letters;
        EXPECT_EQ(letters.fold(c.typed), c.stored);
        ASSERT_TRUE(letters.changedAny());
        const QStringList lines = letters.notice().text.split(NL);
        EXPECT_EQ(lines.back(), c.line) << c.typed.toStdString();
    }
    StoredLetters none;
    EXPECT_EQ(none.fold("M\u00fcller"), "M\u00fcller");
    EXPECT_FALSE(none.changedAny());
}

}  // namespace
