#pragma once
// What the person lists of the windows show of their columns: a long name
// is cut at its column, so that every column after it stands at its own tab
// position, under its heading.

#include <gtest/gtest.h>

#include "platform/gui/listcontrol.h"
#include "platform/gui/twips.h"

namespace listcolumns {

// Every line's columns from `first` on that have a tab of their own (column
// c at tab c - 1) begin there and are drawn whole.
inline void expectColumnsAtTheirTabs(const ListControl* list, int first) {
    for (int i = 0; i < list->count(); ++i) {
        SCOPED_TRACE(list->lineText(i).toStdString());
        const QStringList whole = ListControl::stripMarker(list->lineText(i)).split(QLatin1Char('\t'));
        const QList<ListControl::DrawnColumn> drawn = list->drawnColumns(i);
        ASSERT_EQ(drawn.size(), whole.size());
        for (qsizetype c = first; c < drawn.size() && list->tabPosition(int(c) - 1) > 0; ++c) {
            const int tab = twips::toPixels(double(list->tabPosition(int(c) - 1)) * twips::PerDesignPixel);
            EXPECT_EQ(drawn[c].left, tab) << "column " << c;
            EXPECT_EQ(drawn[c].text, whole[c]) << "column " << c;
        }
    }
}

}  // namespace listcolumns
