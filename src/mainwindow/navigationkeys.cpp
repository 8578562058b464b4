/*
 * Holds the one table of key rows and the lookups over it. NavigationKeyRowFor walks kRows in
 * order and returns the first row whose key matches and whose condition holds in the states given,
 * so the order of the rows is the order of trial. NavigationKeyActionFor reduces that row to its
 * action, and NavigationKeyRows hands out the whole table in the same order. Each row's run calls
 * the same procedure as the matching control's click, on the window it is handed.
 */
#include "mainwindow/navigationkeys.h"

#include <Qt>

#include "mainwindow/commandbar.h"
#include "mainwindow/deleteperson.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/navigation.h"
#include "platform/core/helpservice.h"
#include "platform/gui/inputcodes.h"

namespace {

using S = NavigationKeyStates;
using A = NavigationKeyAction;

// The condition of the rows that act in any state: Return, Enter and H. With Ctrl held they still
// do nothing, because NavigationKeyRowFor refuses Ctrl before it looks at any row.
bool always(const S&) {
    return true;
}

// A disabled button still runs its click here where the row asks only for
// it to be visible.
const NavigationKeyRow kRows[] = {
    {Qt::Key_End, A::SelectChild0, [](const S& s) { return s.childVisible[0]; },
     [](MainWindow& w) { SelectChild(w, 0); }},
    {Qt::Key_Insert, A::SelectChild1, [](const S& s) { return s.childVisible[1]; },
     [](MainWindow& w) { SelectChild(w, 1); }},
    {Qt::Key_Down, A::SelectChild2, [](const S& s) { return s.childVisible[2]; },
     [](MainWindow& w) { SelectChild(w, 2); }},
    {Qt::Key_PageDown, A::SelectChild3, [](const S& s) { return s.childVisible[3]; },
     [](MainWindow& w) { SelectChild(w, 3); }},
    {Qt::Key_Right, A::SelectSibling0, [](const S& s) { return s.sibling0Visible; },
     [](MainWindow& w) { SelectSibling(w, 0); }},
    {Qt::Key_Left, A::SelectPartner, [](const S& s) { return s.partnerVisible; },
     [](MainWindow& w) { SelectPartner(w); }},
    {Qt::Key_PageUp, A::SelectMother, [](const S& s) { return s.motherVisible; },
     [](MainWindow& w) { SelectMother(w); }},
    {Qt::Key_Home, A::SelectFather, [](const S& s) { return s.fatherVisible; },
     [](MainWindow& w) { SelectFather(w); }},
    {Qt::Key_Return, A::EditSelectedPerson, always, [](MainWindow& w) { EditSelectedPerson(w); }},
    {Qt::Key_Enter, A::EditSelectedPerson, always, [](MainWindow& w) { EditSelectedPerson(w); }},
    {Qt::Key_R, A::MoreChildren, [](const S& s) { return s.moreChildrenVisible; },
     [](MainWindow& w) { ShowNextChildren(w); }},
    {Qt::Key_O, A::MoreSiblings, [](const S& s) { return s.moreSiblingsVisible; },
     [](MainWindow& w) { ShowNextSibling(w); }},
    {Qt::Key_M, A::MoreSpouses, [](const S& s) { return s.moreSpousesVisible; },
     [](MainWindow& w) { ShowNextPartner(w); }},
    {Qt::Key_A, A::AddPerson, [](const S& s) { return s.addPersonEnabled; },
     [](MainWindow& w) { StartAddingPerson(w.family(), w.view()); }},
    {Qt::Key_E, A::EditMarriage, [](const S& s) { return s.editMarrEnabled; },
     [](MainWindow& w) { EditShownMarriage(w.family(), w.view()); }},
    {Qt::Key_S, A::Select, [](const S& s) { return s.selectVisible; },
     [](MainWindow& w) { ChoosePersonFromList(w.family()); }},
    {Qt::Key_C, A::Connect, [](const S& s) { return s.connectEnabled && s.connectVisible; },
     [](MainWindow& w) { StartConnectingPerson(w.family(), w.view()); }},
    {Qt::Key_D, A::Disconnect, [](const S& s) { return s.disconnectEnabled && s.disconnectVisible; },
     [](MainWindow& w) { DisconnectSelectedPerson(w.family(), w.view()); }},
    {Qt::Key_L, A::Delete, [](const S& s) { return s.deleteEnabled; },
     [](MainWindow& w) { DeleteSelectedPerson(w.family()); }},
    {Qt::Key_P, A::Print, [](const S& s) { return s.printVisible; },
     [](MainWindow& w) { ChooseReport(w.family(), w.view()); }},
    {Qt::Key_H, A::Help, always, [](MainWindow& w) { ShowHelp(w.helpContextId()); }},
};

}  // namespace

// The span covers the whole array, so its length follows the table with no count to keep in step.
std::span<const NavigationKeyRow> NavigationKeyRows() {
    return kRows;
}

// Ctrl is tested by its mask alone, so Ctrl with Shift or Alt also gives nothing. Shift and Alt
// are otherwise not looked at: Shift+R finds the same row as R, since a row holds the upper-case
// code. For example, Key_Down with childVisible[2] false matches no other row, and the result is
// null.
const NavigationKeyRow* NavigationKeyRowFor(int qtKey, int shift, const NavigationKeyStates& s) {
    if (shift & input::CtrlMask) return nullptr;
    for (const NavigationKeyRow& row : kRows)
        if (row.key == qtKey && row.condition(s)) return &row;
    return nullptr;
}

// None stands both for a key held with Ctrl and for a key that no row takes in these states; the
// action alone cannot tell them apart.
NavigationKeyAction NavigationKeyActionFor(int qtKey, int shift, const NavigationKeyStates& s) {
    const NavigationKeyRow* row = NavigationKeyRowFor(qtKey, shift, s);
    return row ? row->action : A::None;
}

// This relies on Qt's codes Key_A to Key_Z being consecutive; digits and other printable keys are
// not letters here.
bool IsLetterKey(int qtKey) {
    return qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z;
}
