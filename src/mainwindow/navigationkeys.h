#pragma once
// The main window's hot keys: cursor and editing keys move the selection to
// a relative in the family view, letters press the command bar's and the
// More buttons, Enter edits the selected person and H asks for help. Menu
// shortcuts are Ctrl keys and are left alone here.
//
// The table decides from the key and the states of the controls it names;
// the window (navigation.h) reads those states and carries out the
// action. Keys are Qt key codes: a letter is its upper-case code with or
// without Shift.

#include <array>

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

// shift: 1 Shift, 2 Ctrl, 4 Alt. With Ctrl held no key does anything.
NavigationKeyAction NavigationKeyActionFor(int qtKey, int shift, const NavigationKeyStates& s);
