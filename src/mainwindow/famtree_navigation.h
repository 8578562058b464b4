#pragma once
// Moving through the tree from the main window: clicking a relative makes
// him or her the selected person, the mouse resting on a More control opens
// a pop-up list of further relatives, a line chosen there or a More button
// selects or shows the next relative, and hot keys do the same from the
// keyboard.
//
// The procedures work on the one main window (famtree()). The window gets
// its pop-up (panel "KRWPanel1" with list "SBList1"), its hover timer
// ("Timer1"), its box handlers and its key pre-filter from
// AttachNavigation, which its constructor calls.

#include <array>
#include <functional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "mainwindow/famtree_keys.h"

class frmFamtree;
class ListControl;
class Panel;
class QTimer;
class QWidget;

// ---- Selecting relatives ---------------------------------------------------
void frmFamtree_SelectChild(int i);
void frmFamtree_SelectFather();
void frmFamtree_SelectMother();
void frmFamtree_SelectGrandparent(int i);
void frmFamtree_SelectPartner();
void frmFamtree_SelectSibling(int i);
void frmFamtree_EditSelectedPerson();
void frmFamtree_SetActionToolTips();

// ---- Pop-up lists and the More buttons -------------------------------------
void frmFamtree_LoadSiblingList();
void frmFamtree_ShowLists();
void frmFamtree_Timer1_Timer();
// The choice of line `index` of the pop-up list; an index below 0 does nothing.
void frmFamtree_SBList1_SelChange(int index);
void frmFamtree_ShowNextChildren();
void frmFamtree_ShowNextSibling();
void frmFamtree_butMoreChildren_Click();
void frmFamtree_butMoreSiblings_Click();
void frmFamtree_butMoreSpouses_Click();
// The children of the child in box i, in the relative chooser; the child
// chosen there becomes the selected person.
void frmFamtree_butMoreKids_Click(int i);

// ---- Keys ------------------------------------------------------------------
// shift: 1 Shift, 2 Ctrl, 4 Alt. Never consumes the key.
void frmFamtree_Form_KeyDown(int qtKey, int shift);

// The window's navigation parts and form-level values.
class FamtreeNavigation : public QObject {
    Q_OBJECT
public:
    explicit FamtreeNavigation(frmFamtree& window);
    ~FamtreeNavigation() override;

    Panel* KRWPanel1() const { return m_panel; }
    ListControl* SBList1() const { return m_list; }
    QTimer* Timer1() const { return m_timer; }

    // Which list the pop-up shows or will show, 0 until the first hover.
    int ListMode = 0;
    // The count behind the child indicator last hovered.
    int GrandchildCount = 0;
    // The children of the selected person's family as the siblings list read them.
    std::array<int, 41> SiblingNumbers{};
    // The person each line of SBList1 names, in line order.
    QList<int> LinePersons;

    // Hovering a More control: remembers the list and, while the pop-up is
    // hidden, starts the delay (a delay already running is left to run).
    void hoverMoreControl(int listMode);
    void hidePopup();
    // The mouse over the window's background: no pop-up, and none pending.
    void backgroundMove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectBoxes();
    void keyPress(QObject* watched, QEvent* event);
    void mouseMove(QObject* watched);

    frmFamtree& m_window;
    // Gone once the window is being taken down: the filter then stands aside.
    QPointer<QWidget> m_canvas;
    // The key last acted on: a key whose command opened dialogs goes on to
    // the control's parents afterwards, when the focus may have moved.
    const QEvent* m_lastKey = nullptr;
    QPointer<QWidget> m_lastKeyReceiver;
    quint64 m_lastKeyTime = 0;
    Panel* m_panel = nullptr;
    ListControl* m_list = nullptr;
    QTimer* m_timer = nullptr;
};

// Gives the window its navigation parts (called once by its constructor).
void AttachNavigation(frmFamtree& window);
// The navigation parts of the one main window.
FamtreeNavigation& navigation();
