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

bool always(const S&) {
    return true;
}

// A disabled button still runs its click here where the row asks only for
// it to be visible.
const NavigationKeyRow kRows[] = {
    {Qt::Key_End, A::SelectChild0, [](const S& s) { return s.childVisible[0]; },
     [](OpenFamily& family, FamilyView&) { SelectChild(family, 0); }},
    {Qt::Key_Insert, A::SelectChild1, [](const S& s) { return s.childVisible[1]; },
     [](OpenFamily& family, FamilyView&) { SelectChild(family, 1); }},
    {Qt::Key_Down, A::SelectChild2, [](const S& s) { return s.childVisible[2]; },
     [](OpenFamily& family, FamilyView&) { SelectChild(family, 2); }},
    {Qt::Key_PageDown, A::SelectChild3, [](const S& s) { return s.childVisible[3]; },
     [](OpenFamily& family, FamilyView&) { SelectChild(family, 3); }},
    {Qt::Key_Right, A::SelectSibling0, [](const S& s) { return s.sibling0Visible; },
     [](OpenFamily& family, FamilyView&) { SelectSibling(family, 0); }},
    {Qt::Key_Left, A::SelectPartner, [](const S& s) { return s.partnerVisible; },
     [](OpenFamily& family, FamilyView&) { SelectPartner(family); }},
    {Qt::Key_PageUp, A::SelectMother, [](const S& s) { return s.motherVisible; },
     [](OpenFamily& family, FamilyView&) { SelectMother(family); }},
    {Qt::Key_Home, A::SelectFather, [](const S& s) { return s.fatherVisible; },
     [](OpenFamily& family, FamilyView&) { SelectFather(family); }},
    {Qt::Key_Return, A::EditSelectedPerson, always,
     [](OpenFamily& family, FamilyView&) { EditSelectedPerson(family); }},
    {Qt::Key_Enter, A::EditSelectedPerson, always,
     [](OpenFamily& family, FamilyView&) { EditSelectedPerson(family); }},
    {Qt::Key_R, A::MoreChildren, [](const S& s) { return s.moreChildrenVisible; },
     [](OpenFamily& family, FamilyView&) { ShowNextChildren(family); }},
    {Qt::Key_O, A::MoreSiblings, [](const S& s) { return s.moreSiblingsVisible; },
     [](OpenFamily& family, FamilyView&) { ShowNextSibling(family); }},
    {Qt::Key_M, A::MoreSpouses, [](const S& s) { return s.moreSpousesVisible; },
     [](OpenFamily& family, FamilyView&) { ShowNextPartner(family); }},
    {Qt::Key_A, A::AddPerson, [](const S& s) { return s.addPersonEnabled; }, StartAddingPerson},
    {Qt::Key_E, A::EditMarriage, [](const S& s) { return s.editMarrEnabled; }, EditShownMarriage},
    {Qt::Key_S, A::Select, [](const S& s) { return s.selectVisible; },
     [](OpenFamily& family, FamilyView&) { ChoosePersonFromList(family); }},
    {Qt::Key_C, A::Connect, [](const S& s) { return s.connectEnabled && s.connectVisible; },
     StartConnectingPerson},
    {Qt::Key_D, A::Disconnect, [](const S& s) { return s.disconnectEnabled && s.disconnectVisible; },
     DisconnectSelectedPerson},
    {Qt::Key_L, A::Delete, [](const S& s) { return s.deleteEnabled; },
     [](OpenFamily& family, FamilyView&) { DeleteSelectedPerson(family); }},
    {Qt::Key_P, A::Print, [](const S& s) { return s.printVisible; }, ChooseReport},
    {Qt::Key_H, A::Help, always, [](OpenFamily&, FamilyView&) { ShowHelp(theMainWindow().helpContextId()); }},
};

}  // namespace

std::span<const NavigationKeyRow> NavigationKeyRows() {
    return kRows;
}

const NavigationKeyRow* NavigationKeyRowFor(int qtKey, int shift, const NavigationKeyStates& s) {
    if (shift & input::CtrlMask) return nullptr;
    for (const NavigationKeyRow& row : kRows)
        if (row.key == qtKey && row.condition(s)) return &row;
    return nullptr;
}

NavigationKeyAction NavigationKeyActionFor(int qtKey, int shift, const NavigationKeyStates& s) {
    const NavigationKeyRow* row = NavigationKeyRowFor(qtKey, shift, s);
    return row ? row->action : A::None;
}

bool IsLetterKey(int qtKey) {
    return qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z;
}
