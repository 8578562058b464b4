#pragma once
// The pop-up lists of further relatives that the main window shows when the
// mouse rests on one of the family view's More controls: what each list holds,
// its lines, heading, tab position and sizes, and where the pop-up goes. No
// widget is touched here; the window (navigation.h) fills its list
// control and panel from the result.
//
// Every line keeps the number of the person it names, so that choosing a
// line never has to work the person out again from the line's text.
// Persons are read from the working person file into records of their own:
// the family's selected person stays as it is.

#include <array>
#include <optional>

#include <QList>
#include <QString>

#include "database/connect.h"
#include "database/openfamily.h"
#include "database/records.h"
#include "mainwindow/familyviewlayout.h"
#include "platform/core/textmeasure.h"

// Which list the pop-up shows (the window's listMode).
namespace listmode {
constexpr int None = 0;
constexpr int Siblings = 1;           // every child of the selected person's family
constexpr int Partners = 2;           // the selected person's partners
constexpr int Children = 3;           // the children of the shown couple
constexpr int Grandchildren = 4;      // + i: the children of the child in box i
constexpr int GreatGrandparents = 8;  // + i: the parents of grandparent i
constexpr int PartnersParents = 12;   // the parents of the shown partner
}  // namespace listmode

// Background of the selected person's own line in the siblings list.
constexpr int kSelectedLineColour = 0x80FFFF;

struct PopupLine {
    QString text;         // marker, name, tab, years
    int person = 0;       // the person the line names
    int markColour = -1;  // background of the line, -1 for none
};

// What the lists need of the window beyond the family.
struct PopupInputs {
    std::array<int, 4> childPerson{};          // the person shown in child box i
    std::array<QString, 4> childRole;          // the caption of child box i ("Son", "Daughter")
    int grandchildCount = 0;                   // the count behind the last hovered child indicator
    std::array<int, 4> grandparents{};         // the person shown in grandparent box i
    const TextMeasurer* windowText = nullptr;  // the window's own font
    double twipsPerPixelX = 15;
    bool smallScreen = false;
    PartnerList partners;   // the selected person's partnerships, as the family view listed them
    int couplePartner = 0;  // the partner the family view shows (0: none)
};

struct PopupList {
    bool built = false;  // false: the mode names no list, nothing is shown
    QString heading;
    QList<PopupLine> lines;
    int tab0 = 0;  // in the list control's unit
    double listWidth = 2000;
    double listHeight = 0;
    double panelWidth = 0;
    double panelHeight = 0;
    // The first person who could not be read (his or her line was left
    // out): the window tells it as it shows the list.
    std::optional<FileFailure> unread;
};

// Where the pop-up may go: the control that opened it (the grandparent or
// partner box for the parents' lists), the end point X2 of the stub under a
// more-parents mark, and the window's sizes.
struct PopupPlacement {
    TwipRect anchor;
    double stubX2 = 0;
    double windowWidth = 0;   // width of the view (the window's, unless the view scrolls)
    double clientHeight = 0;  // height of the view
    double promptPanelHeight = 0;
};

// Marker by sex: "\2\ " for "M", "\1\ " for "F", none otherwise.
QString SexMarker(const PersonRecord& p);
// The years of birth and death as DateYearText shows them, joined by "-".
QString YearsText(const PersonRecord& p);
// marker & name & tab & years.
QString PopupLineText(const QString& marker, const QString& name, const PersonRecord& p);

// siblingNumbers := the children of the last family listing the selected
// person as a child, the other entries 0.
void LoadSiblingList(const OpenFamily& family, std::array<int, 41>& siblingNumbers);

// Builds the list for a mode; the siblings list fills siblingNumbers first.
PopupList BuildPopupList(const OpenFamily& family, int listMode, const PopupInputs& in,
                         std::array<int, 41>& siblingNumbers);

// The list's designed width may cut a line's end (a long given name pushes
// the years out): widens the list, and the panel with it, to the width at
// which every line shows whole, but never beyond the window's outer width
// less the margins the placement keeps.
void WidenToShowWholeLines(PopupList& list, double wholeLinesWidth, double windowWidth);

// Top-left corner of the pop-up for a mode and its built sizes.
TwipRect PlacePopup(int listMode, const PopupList& list, const PopupPlacement& at);
