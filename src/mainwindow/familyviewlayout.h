#pragma once
// Geometry of the main window's family diagram and command bar, computed
// without any widget so that the window only has to apply it. Everything is
// in twips; values are left unrounded (the window rounds once, to pixels).
//
// Positions of the diagram's elements are relative to the window's client
// area, those of the labels inside a box relative to that box, those of the
// command buttons relative to the command bar and those of the prompt
// labels relative to the prompt panel.

#include <array>

struct TwipRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

struct TwipLine {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

// A person box with its name line and date line. `nameLeftSet` is false
// where the layout leaves the name line's left at its design value.
struct PersonBoxGeometry {
    TwipRect box;
    TwipRect name;
    TwipRect date;
    bool nameLeftSet = true;
};

// Design sizes the layout reads, and the current sizes of the elements
// whose width follows their text.
namespace design {
constexpr double ImgMoreParentsWidth = 735;
constexpr double ImgMoreParentsHeight = 150;
constexpr double MoreKidsWidth = 1245;
constexpr double MoreKidsHeight = 300;
constexpr double MoreSpousesWidth = 780;
constexpr double MoreSpousesLeft = 60;
constexpr double MoreButtonWidth = 795;  // siblings' and children's More buttons
constexpr double MoreButtonHeight = 300;
constexpr double PartnersMarriedWidth = 3000;
constexpr double PartnersMarriedHeight = 300;
constexpr double ParentsMarriedWidth = 75;
constexpr double ParentsMarriedHeight = 195;
constexpr double SelectedNumWidth = 615;
constexpr double SelectedNumHeight = 255;
constexpr double CountWidth = 1935;  // the person count
constexpr double CountHeight = 270;
constexpr double SiblingNameLeft = 60;
constexpr double ButtonBarWidth = 10410;
constexpr double ButtonBarHeight = 360;
constexpr double PromptPanelTop = 7770;
constexpr double PromptPanelHeight = 300;
constexpr double CommandTop = 30;
constexpr double CommandHeight = 310;
constexpr double MoreKidsButtonLeft = 2640;  // butMoreKids keep their design place
constexpr double MoreKidsButtonTop = 6480;
}  // namespace design

struct FamilyLayoutInput {
    double W = 0;  // the window's outer width
    double H = 0;  // the window's outer height
    double S = 1;  // screen width in twips / 12000
    double butQuitWidth = 1005 * 0.95;
    double parentsMarriedWidth = design::ParentsMarriedWidth;
    double parentsMarriedHeight = design::ParentsMarriedHeight;
    double partnersMarriedWidth = design::PartnersMarriedWidth;
    double partnersMarriedHeight = design::PartnersMarriedHeight;
    double countWidth = design::CountWidth;  // current width of the person count
    double promptWidth = 0;                  // the prompt panel's width (0: the window's outer width)
    double moreSpousesWidth = design::MoreSpousesWidth;
    double moreSpousesHeight = design::MoreButtonHeight;
    double moreSiblingsWidth = design::MoreButtonWidth;
    double moreSiblingsHeight = design::MoreButtonHeight;
    double moreChildrenWidth = design::MoreButtonWidth;
    double moreChildrenHeight = design::MoreButtonHeight;
    double selectedNumWidth = design::SelectedNumWidth;
    double selectedNumHeight = design::SelectedNumHeight;
};

// Every element the layout pass places. Only positions and sizes: what is
// visible and what it shows is the drawing's business.
struct FamilyLayout {
    double butQuitLeft = 0;

    std::array<PersonBoxGeometry, 4> grParent;
    std::array<TwipLine, 3> lnePatGrandParent;
    std::array<TwipLine, 3> lneMatGrandParent;
    std::array<TwipLine, 4> lneMoreParents;
    std::array<TwipRect, 5> imgMoreParents;  // 0..3 grandparents, 4 the partner

    std::array<PersonBoxGeometry, 2> parent;
    std::array<TwipLine, 6> lneParents;
    TwipRect lblParentsMarried;

    std::array<TwipLine, 2> lneHorSibling;
    std::array<TwipLine, 2> lneSibling;
    TwipRect butMoreSiblings;
    TwipLine lneMoreSiblings;

    PersonBoxGeometry selected;
    TwipRect lblSelectedNum;
    PersonBoxGeometry partner;
    std::array<PersonBoxGeometry, 2> sibling;
    std::array<TwipLine, 3> lineSelToSpouse;
    TwipLine lneParentsOfSpouse;
    TwipRect butMoreSpouses;
    TwipLine lneMoreLeft;
    TwipRect butPartnersMarried;

    TwipLine lneVertParentsToKids;
    std::array<TwipLine, 4> lneHorKids;
    std::array<TwipLine, 4> lneVertChild;
    std::array<PersonBoxGeometry, 4> child;
    std::array<TwipRect, 4> moreKids;
    std::array<TwipLine, 4> lneMoreKids;
    TwipRect butMoreChildren;
    TwipLine lneMoreChildrenRight;

    TwipRect promptLine;  // its top and height are the window's choice
    TwipRect personCount;
};

// The layout pass of the family view for the window's current outer size.
// In a window too narrow for the formulas a width comes out as 0, never
// negative.
FamilyLayout ComputeFamilyLayout(const FamilyLayoutInput& in);

// The command bar after the screen adaptation.
enum CommandButton {
    cmdAddPerson,
    cmdEditMarr,
    cmdSelect,
    cmdConnect,
    cmdDisconnect,
    cmdDelete,
    cmdSave,
    cmdPrint,
    cmdUndo,
    cmdQuit,
    CommandButtonCount
};

struct ScreenAdaptation {
    double screenScale = 1;
    bool smallScreen = false;
    std::array<double, CommandButtonCount> left{};
    std::array<double, CommandButtonCount> width{};
};

// Design widths of the command buttons, in CommandButton order.
extern const std::array<double, CommandButtonCount> kCommandDesignWidth;

// The screen scale, whether the screen is small and the packed command bar for
// a screen this wide.
ScreenAdaptation AdaptToScreen(double screenWidthTwips);

// The least window height at which the rows keep apart: the couple's
// Married button, standing on their bar, clears the bottom of their boxes
// (7500 twips for the design's button, 300 high).
double LeastLayoutHeight(double partnersMarriedHeight);

// The prompt panel's width at which a prompt line of that text width is
// read whole beside a person count of that width.
double PromptPanelWidthFor(double promptTextWidth, double countWidth);
