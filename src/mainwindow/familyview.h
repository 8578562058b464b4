#pragma once
// What the family view shows for the selected person. The procedures below work on a FamilyView,
// a plain description of every box, line, indicator and command state, read from the family they
// are handed (its working files, marriage table and selected person); no widget is touched here,
// so the view's wording and enable rules can be tested without a window. The layout's geometry is
// familyviewlayout.h.
//
// The main window (mainwindow.h) keeps one FamilyView, view(), which also holds the view's own
// state between redraws: box colours (set by the colour scheme through the applyColourScheme hook
// of startup.h), tips, the selected person's and the partner's date lines, the grandparents,
// siblings, partners, couple shown and children, and the children's page offset. The screen scale
// is the window's own. Whoever runs one of these procedures on view() (the selection procedures,
// the lower rooms' showFamily) calls applyView() after it; RefreshFamilyView is the whole view
// afresh from the family's current person, which MainWindow::updateMainWindow() runs, applies and
// ends the busy pointer for. Tests reach the state through view().
//
// Colours are in the program's stored form &HBBGGRR.

#include <array>

#include <QString>

#include "database/connect.h"
#include "database/openfamily.h"
#include "database/records.h"
#include "database/showncouple.h"
#include "mainwindow/familyviewlayout.h"
#include "platform/core/helptopics.h"
#include "platform/core/textmeasure.h"
#include "platform/gui/colour.h"

// The family view's colours beside black and white (platform/gui/colour.h).
namespace colour {
constexpr int EmptySlot = 0xF0F0F0;    // grandparent or parent box with nobody recorded
constexpr int MissingLine = 0xC0C0C0;  // connector towards a relative who is missing
}  // namespace colour

// One person box: the panel with its relationship word, a name line and a
// date line.
struct BoxView {
    bool visible = true;
    bool enabled = true;
    int panelColour = colour::EmptySlot;
    int edgeColour = colour::Black;
    int textColour = colour::Black;  // fore colour of the name, date (and number) lines
    QString word;                    // the relationship word, the panel's caption
    QString name;
    QString dates;
    QString tip;       // tip text for hover prompts; a box emptied keeps its last one
    int person = 0;    // number of the person shown, 0 for nobody
    double width = 0;  // current box width in twips: names are fitted to it
};

struct LineView {
    bool visible = true;
    int colour = colour::Black;
};

// A label or a button that only has a caption.
struct CaptionView {
    bool visible = false;
    QString caption;
};

struct CommandState {
    bool visible = false;
    bool enabled = true;
};

struct FamilyView {
    FamilyView();

    std::array<BoxView, 4> grParent;
    std::array<LineView, 3> lnePatGrandParent;
    std::array<LineView, 3> lneMatGrandParent;
    std::array<bool, 5> imgMoreParents{};  // with lneMoreParents(0..3) / lneParentsOfSpouse
    std::array<BoxView, 2> parent;
    std::array<LineView, 6> lneParents;
    CaptionView lblParentsMarried;

    // FF, FM, MF, MM of the selected person, as the grandparent boxes show them.
    std::array<int, 4> grandparents{};
    BoxView selected;
    QString selectedNum;  // lblSelectedNum
    // The selected person's date line as the last redraw or selection made
    // it, in its 25 places; the partner area draws the selected box again
    // with it.
    FixedText<25> selectedDates;
    // The selected person's tip text, untrimmed, for the delete question and
    // the marriage editor's prompt.
    FixedText<80> selectedTip;
    // The selected person's partnerships as the last redraw or selection
    // listed them; the partner box shows one of them, the partners' pop-up
    // all of them.
    PartnerList partners;
    // The couple shown: the partner box's partner, the couple's marriage
    // and the row of the partner list shown. The roads and windows opened
    // from the main window get a copy.
    ShownCouple couple;
    BoxView partner;
    // The shown partner's date line for the hover prompt; it outlives the
    // box's own date line, which a blanked box loses.
    QString partnerDates;
    // The selected person's family of birth, from the selected person's own
    // slot: slot 0 the selected person, slots 1 and 2 the sibling boxes.
    // Slot 0 stands for the selected person in an empty sibling box.
    std::array<int, 41> siblings{};
    std::array<BoxView, 2> sibling;
    // The shown couple's children in their family's order, as the children
    // row last drew them; the child boxes show a ring of them from the page
    // offset.
    std::array<int, 41> children{};
    std::array<LineView, 2> lneHorSibling;
    std::array<LineView, 2> lneSibling;
    bool butMoreSiblings = false;  // with lneMoreSiblings

    std::array<LineView, 3> lineSelToSpouse;
    CaptionView butPartnersMarried;
    double partnersMarriedWidth = design::PartnersMarriedWidth;
    bool butMoreSpouses = false;  // with lneMoreLeft

    bool lneVertParentsToKids = false;
    std::array<BoxView, 4> child;
    std::array<bool, 4> lneHorKids{};
    std::array<bool, 4> lneVertChild{};
    std::array<CaptionView, 4> moreKids;  // with lneMoreKids(i)
    std::array<QString, 4> butMoreKids;   // the child's own child count, never shown
    bool butMoreChildren = false;         // with lneMoreChildrenRight
    // Index in the couple's children of the child in the first child box:
    // the next-children command moves it on, each new couple puts it back to 0.
    int childPageOffset = 0;

    // Fill colours of the filled grandparent and parent boxes, set by the
    // colour scheme.
    int grandparentColour = 0xC0FFFF;
    int parentColour = 0xC0FFC0;

    // Prompt panel and window state.
    bool promptPanelVisible = true;
    QString prompt;     // the prompt line
    QString countText;  // the person count
    int helpContext = helptopic::EmptyFamily;

    // Command bar and menu items whose state the view decides. The command
    // bar itself is built on top of the window; it applies these.
    std::array<CommandState, CommandButtonCount> command;
    bool mnuEditMarr = true;
    bool mnuPrint = true;
    bool mnuEditPerson = true;
    bool mnuSelect = true;
    bool mnuDeletePerson = true;
    bool mnuDisconnect = true;
    bool mnuArrangeFam = true;

    // How the couple's marriage button is measured: the main window's text
    // (the name measurer's when none is given) and the screen's vertical twips per pixel.
    const TextMeasurer* windowText = nullptr;
    double twipsPerPixelY = 15;
    // The screen is narrower than the 12000-twip design width: set by the
    // main window as it adapts to the screen, and kept for the run. The
    // marriage button and the pop-up lists are sized for it.
    bool smallScreen = false;

    // The box widths of a layout pass.
    void takeWidths(const FamilyLayout& layout);
};

// Display texts shared by the boxes.
QString DateLine(const PersonFields& p);  // Trim(DOB) & " - " & Trim(DOD)

// The procedures below read the family they are handed: its selected
// person, configuration, marriage table and working files.

// The whole view afresh after a change: takes the family's selected person
// anew from its current person, then the commands, the count and every
// relative.
void RefreshFamilyView(OpenFamily& family, FamilyView& v);
// Draws every relative of the family's selected person and the commands that depend on it.
void ShowFamily(const OpenFamily& family, FamilyView& v);
void ShowSelectedPerson(const OpenFamily& family, FamilyView& v, const QString& dates);

// Partner and children.
// Lists the selected person's partnerships into the view and shows the
// last one listed.
void ListSelectedPartners(const OpenFamily& family, FamilyView& v);
void ShowPartnerArea(const OpenFamily& family, FamilyView& v);
void ShowPartner(const OpenFamily& family, FamilyView& v);
void ShowChildren(const OpenFamily& family, FamilyView& v, int offset);
void ResetChildArea(const OpenFamily& family, FamilyView& v);
void HideChildrenRow(FamilyView& v);
void HidePartner(FamilyView& v);
void HideMoreSpouses(FamilyView& v);
void HideMoreChildren(FamilyView& v);

// Grandparents, parents and siblings.
// The father's parents, then the mother's (0: none recorded).
std::array<int, 4> GrandparentsOf(const OpenFamily& family, int p);
void ShowGrandparents(const OpenFamily& family, FamilyView& v);
void ShowParents(const OpenFamily& family, FamilyView& v);
void ShowSiblings(const OpenFamily& family, FamilyView& v);
void HideMoreParents(FamilyView& v, int i);

// The colour scheme of the boxes: 256 gives the strong colours, any other
// value the pale ones.
void ApplyColourScheme(FamilyView& v, int scheme);
