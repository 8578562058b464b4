#include "mainwindow/familyviewlayout.h"

#include <algorithm>

namespace {

// A narrow window must never hand a negative size to a widget.
double nonNegative(double v) {
    return std::max(0.0, v);
}

TwipRect centredOn(double x, double top, double width, double height) {
    width = nonNegative(width);
    return {x - width / 2, top, width, nonNegative(height)};
}

TwipLine vertical(double x, double y1, double y2) {
    return {x, y1, x, y2};
}
TwipLine horizontal(double y, double x1, double x2) {
    return {x1, y, x2, y};
}

// Name and date lines at 0.3 and 0.6 of the box height, 100 in from the
// left, 200 narrower than the box: the common pattern of the person boxes.
constexpr double kLabelHeight = 225;
// The selected person's row starts at this share of the window's height,
// every person box is this share of it high, and the couple's bar runs at
// this share.
constexpr double kSelectedRowTop = 0.47;
constexpr double kBoxHeight = 0.12;
constexpr double kCoupleBar = 0.63;
// The prompt line starts this far in, and keeps these gaps to the person
// count and the count to the panel's right end.
constexpr double kPromptLeft = 40;
constexpr double kPromptCountGap = 40;
constexpr double kCountRightGap = 40;

void placeLines(PersonBoxGeometry& g, double nameLeft = 100) {
    const double w = nonNegative(g.box.width - 200);
    g.name = {nameLeft, 0.3 * g.box.height, w, kLabelHeight};
    g.date = {100, 0.6 * g.box.height, w, kLabelHeight};
}

}  // namespace

FamilyLayout ComputeFamilyLayout(const FamilyLayoutInput& in) {
    const double W = in.W;
    const double H = in.H;
    const double S = in.S;
    FamilyLayout L;

    L.butQuitLeft = W - in.butQuitWidth - 180;

    // Grandparents, with their connectors and more-parents marks.
    const std::array<double, 4> g = {0.124 * W, 0.364 * W, 0.63 * W, 0.87 * W};
    const double m = (g[1] + g[2]) / 2;
    const double parentTop = 0.27 * H;
    const double innerConnectorEnd = parentTop + 150 * S;
    for (int i = 0; i < 4; ++i) {
        auto& gp = L.grParent[i];
        gp.box = centredOn(g[i], 0.1 * H, 0.23 * W, kBoxHeight * H);
        placeLines(gp);
        L.lneMoreParents[i] = vertical(g[i], gp.box.top - 150, gp.box.top + 0.01 * W);
        L.imgMoreParents[i] = centredOn(g[i], gp.box.top - 150 - design::ImgMoreParentsHeight,
                                        design::ImgMoreParentsWidth, design::ImgMoreParentsHeight);
    }
    const double gpBottom = 0.22 * H;
    L.lnePatGrandParent[0] = vertical(g[0], gpBottom, 0.25 * H);
    L.lnePatGrandParent[1] = horizontal(0.25 * H, g[0], g[1]);
    L.lnePatGrandParent[2] = vertical(g[1], gpBottom, innerConnectorEnd);
    L.lneMatGrandParent[0] = vertical(g[2], gpBottom, innerConnectorEnd);
    L.lneMatGrandParent[1] = horizontal(0.25 * H, g[2], g[3]);
    L.lneMatGrandParent[2] = vertical(g[3], gpBottom, 0.25 * H);

    // Parents: each box sits 10 twips right of its grandparents' connector.
    for (int i = 0; i < 2; ++i) {
        auto& p = L.parent[i];
        p.box = centredOn(g[i + 1], parentTop, 0.23 * W, 0.115 * H);
        p.box.left += 10;
        placeLines(p);
    }
    L.lneParents[0] = vertical(g[1], 0.385 * H, 0.415 * H);
    L.lneParents[1] = horizontal(0.415 * H, g[1], g[2]);
    L.lneParents[2] = vertical(g[2], 0.385 * H, 0.415 * H);
    L.lneParents[3] = vertical(m, 0.415 * H, 0.44 * H);
    L.lneParents[5] = vertical(0.38 * W, 0.44 * H, kSelectedRowTop * H);
    L.lneParents[4] = horizontal(0.44 * H, 0.38 * W, m);
    L.lblParentsMarried =
        centredOn(m, 0.415 * H - in.parentsMarriedHeight, in.parentsMarriedWidth, in.parentsMarriedHeight);

    // Siblings' bar.
    const double rowTop = kSelectedRowTop * H;
    const std::array<double, 2> sib = {0.64 * W, 0.87 * W};
    L.lneHorSibling[0] = horizontal(0.44 * H, m, sib[0]);
    L.lneHorSibling[1] = horizontal(0.44 * H, sib[0], sib[1]);
    for (int i = 0; i < 2; ++i) L.lneSibling[i] = vertical(sib[i], 0.44 * H, rowTop + 150 * S);
    L.butMoreSiblings = {0.98 * W - in.moreSiblingsWidth, 0.44 * H - in.moreSiblingsHeight / 2,
                         in.moreSiblingsWidth, in.moreSiblingsHeight};
    L.lneMoreSiblings = horizontal(0.44 * H, sib[1], L.butMoreSiblings.left);

    // The selected person's row.
    L.selected.box = centredOn(0.38 * W, rowTop, 0.28 * W, kBoxHeight * H);
    placeLines(L.selected, 60);
    L.selected.date.left = 60;
    L.lblSelectedNum = {L.selected.box.width - in.selectedNumWidth - 100, 30, in.selectedNumWidth,
                        in.selectedNumHeight};

    L.partner.box = centredOn(0.122 * W, rowTop, 0.225 * W, kBoxHeight * H);
    placeLines(L.partner);
    L.partner.date.width = L.partner.box.width;  // the date line keeps no right margin

    for (int i = 0; i < 2; ++i) {
        auto& s = L.sibling[i];
        s.box = centredOn(sib[i], rowTop, 0.225 * W, kBoxHeight * H);
        const double w = nonNegative(s.box.width - 100);
        s.name = {design::SiblingNameLeft, 0.3 * L.selected.box.height, w, kLabelHeight};
        s.nameLeftSet = false;
        s.date = {100, 0.6 * L.selected.box.height, w, kLabelHeight};
    }

    const double rowBottom = 0.59 * H;
    const double coupleBar = kCoupleBar * H;
    const double c = (0.122 * W + 0.38 * W) / 2;
    L.lineSelToSpouse[0] = vertical(0.122 * W, rowBottom, coupleBar);
    L.lineSelToSpouse[1] = horizontal(coupleBar, 0.122 * W, 0.38 * W);
    L.lineSelToSpouse[2] = vertical(0.38 * W, rowBottom, coupleBar);
    const double stubTop = L.partner.box.top + 200 - 350;
    L.lneParentsOfSpouse = vertical(0.122 * W, L.partner.box.top + 200, stubTop);
    L.imgMoreParents[4] = centredOn(0.122 * W, stubTop - design::ImgMoreParentsHeight + 20,
                                    design::ImgMoreParentsWidth, design::ImgMoreParentsHeight);
    L.butMoreSpouses = {L.partner.box.left, coupleBar - in.moreSpousesHeight / 2, in.moreSpousesWidth,
                        in.moreSpousesHeight};
    L.lneMoreLeft = horizontal(coupleBar, L.butMoreSpouses.right(), 0.122 * W - 50);
    L.butPartnersMarried =
        centredOn(c, coupleBar - in.partnersMarriedHeight, in.partnersMarriedWidth, in.partnersMarriedHeight);

    // Children's row.
    const double kidsBar = 0.66 * H;
    L.lneVertParentsToKids = vertical(c, coupleBar, kidsBar);
    for (int i = 0; i < 4; ++i) {
        const double x = 0.14 * W + i * 0.24 * W;
        L.lneHorKids[i] = i == 0 ? horizontal(kidsBar, x, c) : horizontal(kidsBar, c, x);
        L.lneVertChild[i] = vertical(x, kidsBar, 0.71 * H);
        auto& ch = L.child[i];
        ch.box = centredOn(x, 0.71 * H - 150 * S, 0.23 * W, kBoxHeight * H);
        placeLines(ch);
        L.moreKids[i] = centredOn(x, ch.box.bottom() + 100, design::MoreKidsWidth, design::MoreKidsHeight);
        L.lneMoreKids[i] = vertical(x, ch.box.bottom(), L.moreKids[i].top);
    }
    L.butMoreChildren = {0.98 * W - in.moreChildrenWidth, kidsBar - in.moreChildrenHeight / 2,
                         in.moreChildrenWidth, in.moreChildrenHeight};
    L.lneMoreChildrenRight = horizontal(kidsBar, 0.14 * W + 3 * 0.24 * W + 50, L.butMoreChildren.left);

    // Prompt line: the count text right-aligned, the prompt filling the rest.
    // The count keeps to the panel, which is the window's inner width: the
    // frame takes its share of the outer width.
    const double promptWidth = in.promptWidth > 0 ? in.promptWidth : W;
    L.personCount = {promptWidth - in.countWidth - kCountRightGap, 15, in.countWidth, design::CountHeight};
    L.promptLine = {kPromptLeft, 15, nonNegative(L.personCount.left - kPromptCountGap - kPromptLeft),
                    design::CountHeight};
    return L;
}

double LeastLayoutHeight(double partnersMarriedHeight) {
    return partnersMarriedHeight / (kCoupleBar - kSelectedRowTop - kBoxHeight);
}

double PromptPanelWidthFor(double promptTextWidth, double countWidth) {
    return kPromptLeft + promptTextWidth + kPromptCountGap + countWidth + kCountRightGap;
}

const std::array<double, CommandButtonCount> kCommandDesignWidth = {1065, 975, 885, 915, 1020,
                                                                    1005, 885, 885, 675, 1005};

ScreenAdaptation AdaptToScreen(double screenWidthTwips) {
    ScreenAdaptation a;
    a.screenScale = static_cast<float>(screenWidthTwips / 12000.0);
    a.smallScreen = a.screenScale < 1;
    a.width = kCommandDesignWidth;
    for (int b = 0; b < CommandButtonCount; ++b)
        if (b != cmdUndo) a.width[b] *= 0.95;
    // Packed from the left without gaps; Exit goes to the right edge.
    a.left[cmdAddPerson] = 50;
    for (int b = cmdEditMarr; b <= cmdUndo; ++b) a.left[b] = a.left[b - 1] + a.width[b - 1];
    a.left[cmdQuit] = screenWidthTwips - a.width[cmdQuit];
    return a;
}
