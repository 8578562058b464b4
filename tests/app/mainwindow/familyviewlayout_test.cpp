/*
 * Checks the family view's geometry and the screen adaptation against fixed twip values. Most
 * tests build the standard input, pass it to ComputeFamilyLayout and compare the resulting boxes,
 * lines and text rows within 1e-6. Each later test changes one input (screen scale, a text width,
 * a small window, the least height or a prompt width) and checks only what that input should move.
 * The last two tests call AdaptToScreen directly for the scale, the small-screen flag and the
 * command bar positions.
 */
#include <gtest/gtest.h>

#include "mainwindow/familyviewlayout.h"

namespace {

// The window at 12000 x 9000 twips on a screen of the design's size.
FamilyLayoutInput standardInput() {
    FamilyLayoutInput in;
    in.W = 12000;
    in.H = 9000;
    // S is the screen scale; at 1 every design distance is used unscaled.
    in.S = 1;
    return in;
}

FamilyLayout standardWindow() {
    return ComputeFamilyLayout(standardInput());
}

// Pairs a failure label with the computed rectangle and the four values it must have.
struct RectCase {
    const char* what;
    TwipRect actual;
    double left, top, width, height;
};

TEST(FamilyLayout, BoxesOfTheStandardWindow) {
    const FamilyLayout L = standardWindow();
    // The count text and prompt rows take their own top and height as expected, so only their left
    // and width are checked here.
    const RectCase cases[] = {
        {"grandparent 0", L.grParent[0].box, 108, 900, 2760, 1080},
        {"grandparent 1", L.grParent[1].box, 2988, 900, 2760, 1080},
        {"grandparent 2", L.grParent[2].box, 6180, 900, 2760, 1080},
        {"grandparent 3", L.grParent[3].box, 9060, 900, 2760, 1080},
        {"father", L.parent[0].box, 2998, 2430, 2760, 1035},
        {"mother", L.parent[1].box, 6190, 2430, 2760, 1035},
        {"selected", L.selected.box, 2880, 4230, 3360, 1080},
        {"selected number", L.lblSelectedNum, 2645, 30, 615, 255},
        {"partner", L.partner.box, 114, 4230, 2700, 1080},
        {"sibling 0", L.sibling[0].box, 6330, 4230, 2700, 1080},
        {"sibling 1", L.sibling[1].box, 9090, 4230, 2700, 1080},
        {"child 0", L.child[0].box, 300, 6240, 2760, 1080},
        {"child 1", L.child[1].box, 3180, 6240, 2760, 1080},
        {"child 2", L.child[2].box, 6060, 6240, 2760, 1080},
        {"child 3", L.child[3].box, 8940, 6240, 2760, 1080},
        {"more siblings", L.butMoreSiblings, 10965, 3810, 795, 300},
        {"more children", L.butMoreChildren, 10965, 5790, 795, 300},
        {"more spouses", L.butMoreSpouses, 114, 5520, 780, 300},
        {"couple's marriage", L.butPartnersMarried, 1512, 5370, 3000, 300},
        {"count text", L.personCount, 10025, L.personCount.top, 1935, L.personCount.height},
        {"prompt", L.promptLine, 40, L.promptLine.top, 9945, L.promptLine.height},
    };
    for (const auto& c : cases) {
        // Labels any failure below with the case name, because the four checks are the same for
        // every case.
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.actual.left, c.left, 1e-6);
        EXPECT_NEAR(c.actual.top, c.top, 1e-6);
        EXPECT_NEAR(c.actual.width, c.width, 1e-6);
        EXPECT_NEAR(c.actual.height, c.height, 1e-6);
    }
    // All four children's indicators stand on one row, 1080 below the children's box top of 6240
    // plus 100.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(L.moreKids[i].top, 7420, 1e-6);
    EXPECT_NEAR(L.butQuitLeft, 10865.25, 1e-6);
}

struct LineCase {
    const char* what;
    TwipLine actual;
    double x1, y1, x2, y2;
};

TEST(FamilyLayout, ConnectorsOfTheStandardWindow) {
    const FamilyLayout L = standardWindow();
    // A connector is checked by its two endpoints in order, so a stub drawn upward has y1 above
    // y2, as in the partner's parents stub from 4430 to 4080.
    const LineCase cases[] = {
        {"father's parents' bar", L.lnePatGrandParent[1], 1488, 2250, 4368, 2250},
        {"mother's parents' bar", L.lneMatGrandParent[1], 7560, 2250, 10440, 2250},
        {"into the father", L.lnePatGrandParent[2], 4368, 1980, 4368, 2580},
        {"into the mother", L.lneMatGrandParent[0], 7560, 1980, 7560, 2580},
        {"more partners", L.lneMoreLeft, 894, 5670, 1414, 5670},
        {"parents' bar", L.lneParents[1], 4368, 3735, 7560, 3735},
        {"to the selected column", L.lneParents[4], 4560, 3960, 5964, 3960},
        {"into the selected box", L.lneParents[5], 4560, 3960, 4560, 4230},
        {"into sibling 0", L.lneSibling[0], 7680, 3960, 7680, 4380},
        {"partner's parents stub", L.lneParentsOfSpouse, 1464, 4430, 1464, 4080},
        {"couple to children", L.lneVertParentsToKids, 3012, 5670, 3012, 5940},
        {"children's bar, first piece", L.lneHorKids[0], 1680, 5940, 3012, 5940},
        {"children's bar, last piece", L.lneHorKids[3], 3012, 5940, 10320, 5940},
        {"into child 3's indicator", L.lneMoreKids[3], 10320, 7320, 10320, 7420},
        {"to the children's More", L.lneMoreChildrenRight, 10370, 5940, 10965, 5940},
        {"stub into grandparent 0", L.lneMoreParents[0], 1488, 750, 1488, 1020},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.actual.x1, c.x1, 1e-6);
        EXPECT_NEAR(c.actual.y1, c.y1, 1e-6);
        EXPECT_NEAR(c.actual.x2, c.x2, 1e-6);
        EXPECT_NEAR(c.actual.y2, c.y2, 1e-6);
    }
    // The grandparents' marks touch their stubs; the partner's overlaps by 20.
    EXPECT_NEAR(L.imgMoreParents[0].bottom(), L.lneMoreParents[0].y1, 1e-6);
    // The partner's mark ends 20 below where its stub ends, at 4100 against 4080.
    EXPECT_NEAR(L.imgMoreParents[4].bottom(), L.lneParentsOfSpouse.y2 + 20, 1e-6);
}

TEST(FamilyLayout, LinesInsideTheBoxes) {
    const FamilyLayout L = standardWindow();
    // The partner's date line has no right margin; its name line has.
    EXPECT_NEAR(L.partner.name.width, 2500, 1e-6);
    EXPECT_NEAR(L.partner.date.width, 2700, 1e-6);
    // Sibling name lines keep their own left; the date lines move to 100.
    EXPECT_FALSE(L.sibling[0].nameLeftSet);
    EXPECT_NEAR(L.sibling[0].date.left, 100, 1e-6);
    EXPECT_NEAR(L.sibling[0].name.width, 2600, 1e-6);
    EXPECT_NEAR(L.selected.name.left, 60, 1e-6);
    EXPECT_NEAR(L.selected.name.width, 3160, 1e-6);
    // Name lines start at 0.3 and date lines at 0.6 of the box height: 324 and 648 for a 1080 box.
    EXPECT_NEAR(L.grParent[2].name.top, 0.3 * 1080, 1e-6);
    EXPECT_NEAR(L.child[1].date.top, 0.6 * 1080, 1e-6);
}

TEST(FamilyLayout, ScreenScaleMovesOnlyTheLinesIntoBoxes) {
    FamilyLayoutInput in = standardInput();
    in.S = AdaptToScreen(15360).screenScale;
    const FamilyLayout L = ComputeFamilyLayout(in);
    // At scale 1 the line into the father ends 150 below his box top (2580 against 2430); at scale
    // 1.28 that gap becomes 192, while the grandparent box still sits at left 108.
    EXPECT_NEAR(L.lnePatGrandParent[2].y2 - L.parent[0].box.top, 192, 1e-3);
    // The children's reference row is 0.71 of the height, 6390, and the child box starts 192 above
    // it, against 150 at scale 1 (6390 against 6240).
    EXPECT_NEAR(0.71 * 9000 - L.child[0].box.top, 192, 1e-3);
    EXPECT_NEAR(L.grParent[0].box.left, 108, 1e-6);
}

TEST(FamilyLayout, TextSizedElementsFollowTheirCurrentWidth) {
    FamilyLayoutInput in = standardInput();
    in.parentsMarriedWidth = 2000;
    in.countWidth = 1000;
    in.partnersMarriedWidth = 1200;
    const FamilyLayout L = ComputeFamilyLayout(in);
    // The parents' Married label is centred on x 5964, so a width of 2000 puts its left at 4964,
    // and its top is 195 above the parents' bar at 3735.
    EXPECT_NEAR(L.lblParentsMarried.left, 5964 - 1000, 1e-6);
    EXPECT_NEAR(L.lblParentsMarried.top, 3735 - 195, 1e-6);
    // The count keeps its right edge at 11960: 10025 + 1935 in the standard window and 10960 +
    // 1000 here.
    EXPECT_NEAR(L.personCount.left, 10960, 1e-6);
    // The prompt fills from 40 to 40 before the count: 10960 − 40 − 40 = 10880.
    EXPECT_NEAR(L.promptLine.width, 10880, 1e-6);
    // The couple's Married button is centred on the couple-to-children line at x 3012.
    EXPECT_NEAR(L.butPartnersMarried.left, 3012 - 600, 1e-6);
}

void expectNoNegativeSize(const TwipRect& r) {
    EXPECT_GE(r.width, 0);
    EXPECT_GE(r.height, 0);
}

// A person box is checked together with its name and date lines.
void expectNoNegativeSize(const PersonBoxGeometry& g) {
    expectNoNegativeSize(g.box);
    expectNoNegativeSize(g.name);
    expectNoNegativeSize(g.date);
}

TEST(FamilyLayout, NarrowWindowSetsNoNegativeSize) {
    // Widths down to zero must clamp sizes at zero, not go negative.
    for (double w : {1000.0, 300.0, 0.0}) {
        SCOPED_TRACE(w);
        FamilyLayoutInput in;
        in.W = w;
        in.H = 600;
        const FamilyLayout L = ComputeFamilyLayout(in);
        for (const auto& g : L.grParent) expectNoNegativeSize(g);
        for (const auto& g : L.parent) expectNoNegativeSize(g);
        for (const auto& g : L.sibling) expectNoNegativeSize(g);
        for (const auto& g : L.child) expectNoNegativeSize(g);
        expectNoNegativeSize(L.selected);
        expectNoNegativeSize(L.partner);
        expectNoNegativeSize(L.promptLine);
        expectNoNegativeSize(L.personCount);
        expectNoNegativeSize(L.butPartnersMarried);
    }
    FamilyLayoutInput in;
    in.W = 1000;
    in.H = 900;
    // At width 1000 the prompt line has no room left and gets width 0.
    EXPECT_EQ(ComputeFamilyLayout(in).promptLine.width, 0);
}

// The least height is where the couple's Married button, standing on their
// bar, just clears the bottom of their boxes; any lower window puts it over
// them.
TEST(FamilyLayout, AtTheLeastHeightTheMarriedButtonClearsTheCouplesBoxes) {
    // 7500 is the least height for the design's Married button height. The 1e-6 slack lets the
    // button top equal a box bottom exactly.
    const double least = LeastLayoutHeight(design::PartnersMarriedHeight);
    EXPECT_NEAR(least, 7500, 1e-6);
    for (const double h : {least, least + 1000}) {
        SCOPED_TRACE(h);
        FamilyLayoutInput in = standardInput();
        in.H = h;
        const FamilyLayout L = ComputeFamilyLayout(in);
        EXPECT_GE(L.butPartnersMarried.top + 1e-6, L.selected.box.bottom());
        EXPECT_GE(L.butPartnersMarried.top + 1e-6, L.partner.box.bottom());
    }
    FamilyLayoutInput in = standardInput();
    // Even 100 below the least height must put the button over the couple's boxes.
    in.H = least - 100;
    const FamilyLayout L = ComputeFamilyLayout(in);
    EXPECT_LT(L.butPartnersMarried.top, L.selected.box.bottom());
}

// The prompt panel that PromptPanelWidthFor gives leaves the prompt line
// exactly the text's width beside the count.
TEST(FamilyLayout, ThePromptPanelForAHintLeavesTheHintItsWidth) {
    FamilyLayoutInput in = standardInput();
    in.countWidth = 1935;
    // With the 40-twip gaps of the standard window, a 7600-wide hint and a 1935-wide count need 40
    // + 7600 + 40 + 1935 + 40 = 9655.
    in.promptWidth = PromptPanelWidthFor(7600, in.countWidth);
    const FamilyLayout L = ComputeFamilyLayout(in);
    EXPECT_NEAR(L.promptLine.width, 7600, 1e-6);
    EXPECT_NEAR(L.personCount.right() + 40, in.promptWidth, 1e-6);
    EXPECT_LE(L.promptLine.right(), L.personCount.left);
}

TEST(ScreenAdaptation, ScaleAndSmallScreen) {
    struct Case {
        double screen;
        double scale;
        bool small;
    } cases[] = {{12000, 1, false}, {9600, 0.8, true}, {15360, 1.28, false}, {11985, 0.99875, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        const ScreenAdaptation a = AdaptToScreen(c.screen);
        EXPECT_NEAR(a.screenScale, c.scale, 1e-6);
        EXPECT_EQ(a.smallScreen, c.small);
    }
}

TEST(ScreenAdaptation, CommandBarIsPackedFromTheLeft) {
    const ScreenAdaptation a = AdaptToScreen(12000);
    const double lefts[] = {50, 1061.75, 1988, 2828.75, 3698, 4667, 5621.75, 6462.5, 7303.25};
    // b indexes lefts directly, so the buttons cmdAddPerson through cmdUndo are packed edge to
    // edge: 50 + 1011.75 = 1061.75 is the second button's left.
    for (int b = cmdAddPerson; b <= cmdUndo; ++b) EXPECT_NEAR(a.left[b], lefts[b], 1e-9) << b;
    EXPECT_NEAR(a.width[cmdAddPerson], 1011.75, 1e-9);
    EXPECT_NEAR(a.width[cmdUndo], 675, 1e-9);
    EXPECT_NEAR(a.width[cmdQuit], 954.75, 1e-9);
    // Quit ends at the right edge: 11045.25 + 954.75 = 12000.
    EXPECT_NEAR(a.left[cmdQuit], 11045.25, 1e-9);
}

}  // namespace
