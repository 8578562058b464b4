#pragma once
// The main window's hot keys: cursor and editing keys move the selection to
// a relative in the family view, letters press the command bar's and the
// More buttons, Enter edits the selected person and H asks for help. Menu
// shortcuts are Ctrl keys and are left alone here.
//
// One table holds every key: the control state it needs and what it runs,
// the same function the control's own click runs. The window carries the
// rows out on two roads (navigation.h): the letters are QActions of the
// window with the letter as shortcut, the other keys go through its key
// filter because the control with the focus uses them too. Keys are Qt key
// codes: a letter is its upper-case code with or without Shift.

#include <array>
#include <span>

class MainWindow;

enum class NavigationKeyAction {
    None,
    SelectChild0,
    SelectChild1,
    SelectChild2,
    SelectChild3,
    SelectSibling0,
    SelectPartner,
    SelectMother,
    SelectFather,
    EditSelectedPerson,
    MoreChildren,
    MoreSiblings,
    MoreSpouses,
    AddPerson,
    EditMarriage,
    Select,
    Connect,
    Disconnect,
    Delete,
    Print,
    Help,
};

// The states the rows look at: each control's own visible or enabled setting.
struct NavigationKeyStates {
    std::array<bool, 4> childVisible{};
    bool sibling0Visible = false;
    bool partnerVisible = false;
    bool fatherVisible = false;
    bool motherVisible = false;
    bool moreChildrenVisible = false;
    bool moreSiblingsVisible = false;
    bool moreSpousesVisible = false;
    bool addPersonEnabled = false;
    bool editMarrEnabled = false;
    bool selectVisible = false;
    bool connectEnabled = false;
    bool connectVisible = false;
    bool disconnectEnabled = false;
    bool disconnectVisible = false;
    bool deleteEnabled = false;
    bool printVisible = false;
};

struct NavigationKeyRow {
    int key;
    NavigationKeyAction action;
    bool (*condition)(const NavigationKeyStates&);
    // What the key does in the window: to its family and its view of it; a
    // button's row runs what the button's click runs.
    void (*run)(MainWindow& window);
};

// Every row, in the order the rows are tried.
std::span<const NavigationKeyRow> NavigationKeyRows();

// The row that acts on the key in these states, or none. shift: 1 Shift,
// 2 Ctrl, 4 Alt; with Ctrl held no key does anything.
const NavigationKeyRow* NavigationKeyRowFor(int qtKey, int shift, const NavigationKeyStates& s);
NavigationKeyAction NavigationKeyActionFor(int qtKey, int shift, const NavigationKeyStates& s);

// The letters, which the window takes as QAction shortcuts.
bool IsLetterKey(int qtKey);
