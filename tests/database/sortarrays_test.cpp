/*
 * Tests of the string sorts. SortStringArray orders a whole list by each text's Windows-1252
 * bytes. QuickSortStrings orders only an inclusive index range and clips bounds to the list. Long
 * runs of one repeated text must sort to the same result that std::sort gives.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "database/sortarrays.h"

namespace {

QStringList words(const char* spaced) {
    return QString::fromUtf8(spaced).split(u' ', Qt::SkipEmptyParts);
}

// Byte order puts upper case before lower case, and a prefix before the longer text that starts
// with it, as the "smith" and "Smit" cases show.
TEST(SortArrays, OrdersByWindows1252Bytes) {
    const struct {
        const char* input;
        const char* sorted;
    } cases[] = {
        {"", ""},
        {"one", "one"},
        {"Adams Baker Carter", "Adams Baker Carter"},
        {"Carter Baker Adams", "Adams Baker Carter"},
        {"smith Smith SMITH", "SMITH Smith smith"},
        {"Smithson Smith Smit", "Smit Smith Smithson"},
        // cp1252: "€" is 0x80, "é" is 0xE9; both after "z", in that order.
        {"\u00e9 \u20ac z a", "a z \u20ac \u00e9"},
    };
    for (const auto& c : cases) {
        QStringList list = words(c.input);
        SortStringArray(list);
        EXPECT_EQ(list, words(c.sorted)) << c.input;
    }
}

TEST(SortArrays, SortsOnlyTheGivenRange) {
    QStringList list = words("unused d c b a last");
    // Both bounds are inclusive: indexes 1 to 4 hold "d c b a", which become "a b c d", while
    // "unused" and "last" stay put.
    QuickSortStrings(list, 1, 4);
    EXPECT_EQ(list, words("unused a b c d last"));

    // Bounds beyond the list are narrowed to it.
    QuickSortStrings(list, -3, 99);
    // The bounds -3 and 99 are clipped to 0 and 5, so all six entries are sorted.
    EXPECT_EQ(list, words("a b c d last unused"));
}

TEST(SortArrays, LongRunsOfEqualTextsSortAtOnce) {
    QStringList same(15000, QStringLiteral("Jones"));
    SortStringArray(same);
    EXPECT_TRUE(std::all_of(same.begin(), same.end(), [](const QString& s) { return s == u"Jones"; }));

    // Mostly equal names with a few others scattered in.
    QStringList mixed;
    for (int i = 0; i < 15000; ++i)
        mixed << (i % 997 == 0 ? QStringLiteral("Zeta %1").arg(i % 7) : QStringLiteral("Jones"));
    std::reverse(mixed.begin(), mixed.end());
    QStringList expected = mixed;
    // std::sort is the reference because every text here is ASCII, where its order agrees with
    // byte order.
    std::sort(expected.begin(), expected.end());
    SortStringArray(mixed);
    EXPECT_EQ(mixed, expected);
}

}  // namespace
