#include <gtest/gtest.h>

#include "gedcom/gedlines.h"

using namespace gedlines;

TEST(GedLines, Placeholder) {
    EXPECT_TRUE(IsGedTag(u"NAME"));
}
