#include "mainwindow/navigationkeys.h"

#include <Qt>

#include "platform/gui/inputcodes.h"

namespace {

struct KeyRow {
    int key;
    bool (*condition)(const NavigationKeyStates&);
    NavigationKeyAction action;
};

using S = NavigationKeyStates;
using A = NavigationKeyAction;

// In the order the rows are tried.
const KeyRow kRows[] = {
    {Qt::Key_End, [](const S& s) { return s.childVisible[0]; }, A::SelectChild0},
    {Qt::Key_Insert, [](const S& s) { return s.childVisible[1]; }, A::SelectChild1},
    {Qt::Key_Down, [](const S& s) { return s.childVisible[2]; }, A::SelectChild2},
    {Qt::Key_PageDown, [](const S& s) { return s.childVisible[3]; }, A::SelectChild3},
    {Qt::Key_Right, [](const S& s) { return s.sibling0Visible; }, A::SelectSibling0},
    {Qt::Key_Left, [](const S& s) { return s.partnerVisible; }, A::SelectPartner},
    {Qt::Key_PageUp, [](const S& s) { return s.motherVisible; }, A::SelectMother},
    {Qt::Key_Home, [](const S& s) { return s.fatherVisible; }, A::SelectFather},
    {Qt::Key_Return, [](const S&) { return true; }, A::EditSelectedPerson},
    {Qt::Key_Enter, [](const S&) { return true; }, A::EditSelectedPerson},
    {Qt::Key_R, [](const S& s) { return s.moreChildrenVisible; }, A::MoreChildren},
    {Qt::Key_O, [](const S& s) { return s.moreSiblingsVisible; }, A::MoreSiblings},
    {Qt::Key_M, [](const S& s) { return s.moreSpousesVisible; }, A::MoreSpouses},
    {Qt::Key_A, [](const S& s) { return s.addPersonEnabled; }, A::AddPerson},
    {Qt::Key_E, [](const S& s) { return s.editMarrEnabled; }, A::EditMarriage},
    {Qt::Key_S, [](const S& s) { return s.selectVisible; }, A::Select},
    {Qt::Key_C, [](const S& s) { return s.connectEnabled && s.connectVisible; }, A::Connect},
    {Qt::Key_D, [](const S& s) { return s.disconnectEnabled && s.disconnectVisible; }, A::Disconnect},
    {Qt::Key_L, [](const S& s) { return s.deleteEnabled; }, A::Delete},
    {Qt::Key_P, [](const S& s) { return s.printVisible; }, A::Print},
    {Qt::Key_H, [](const S&) { return true; }, A::Help},
};

}  // namespace

NavigationKeyAction NavigationKeyActionFor(int qtKey, int shift, const NavigationKeyStates& s) {
    if (shift & input::CtrlMask) return A::None;
    for (const KeyRow& row : kRows)
        if (row.key == qtKey && row.condition(s)) return row.action;
    return A::None;
}
