#pragma once
// Moving through the tree from the main window: clicking a relative makes him or her the selected
// person, the mouse resting on a More control for 700 ms opens a pop-up list of further relatives
// (Escape closes it), a line chosen there or a More button selects or shows the next relative (the
// further-children button opens the relative chooser), and hot keys do the same from the keyboard.
// The selection procedures are in navigation.cpp and navigation_select.cpp; what each list holds
// is popuplists.h, the table of keys navigationkeys.h.
//
// The procedures work on the main window they are handed: its family, its view of it and its
// controls (SelectChild(window, i), ChoosePopupListLine(window, index), ...). The window gets its
// pop-up (panel "KRWPanel1" with list "SBList1"), its hover timer ("Timer1"), its box handlers, its
// hot-key actions and its key pre-filter from AttachNavigation, which its constructor calls. The
// pop-up list is widened where a line would lose its end (WidenToShowWholeLines with the list
// control's widthForWholeLines), and its tab stop moved right of the widest name
// (keepFirstTabClearOfLines).
//
// The keys take two roads. The letters are QActions of the window ("hotKeyA", "hotKeyR", ...) with
// the letter, with or without Shift, as Qt::WindowShortcut: each is enabled while its row would
// act, refreshed on the ShortcutOverride that comes before Qt looks for a shortcut, so a letter
// that does nothing goes on to the focused control. The cursor and editing keys and Enter are no
// shortcuts: MainWindowNavigation's key filter carries them out before the focused control, which
// still gets them (a button moves the focus with the arrows), as it does a letter with Alt that no
// button's or menu's mnemonic took. Ctrl with any key does nothing. The filter acts once on each
// keystroke: a key it acted on that reaches the control's parents, or the same receiver again with
// the same time stamp, is passed over.

#include <array>
#include <functional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "database/openfamily.h"
#include "mainwindow/navigationkeys.h"

class MainWindow;
class ListControl;
class QAction;
class Panel;
class QTimer;
class QWidget;

// ---- Selecting relatives ---------------------------------------------------
// Each works on the window's family and its view of it, and brings the
// window up to date.
void SelectChild(MainWindow& window, int i);
void SelectFather(MainWindow& window);
void SelectMother(MainWindow& window);
void SelectGrandparent(MainWindow& window, int i);
void SelectPartner(MainWindow& window);
void SelectSibling(MainWindow& window, int i);
void EditSelectedPerson(MainWindow& window);
void SetActionToolTips(MainWindow& window);

// ---- Pop-up lists and the More buttons -------------------------------------
void LoadSelectedSiblingList(MainWindow& window);
void ShowPopupList(MainWindow& window);
void ShowPendingPopupList(MainWindow& window);
// The choice of line `index` of the pop-up list; an index below 0 does nothing.
void ChoosePopupListLine(MainWindow& window, int index);
void ShowNextChildren(MainWindow& window);
void ShowNextSibling(MainWindow& window);
void ShowNextPartner(MainWindow& window);
// The children of the child in box i, in the relative chooser; the child
// chosen there becomes the selected person.
void ChooseGrandchild(MainWindow& window, int i);

// ---- Keys ------------------------------------------------------------------
// The states of the window's controls that the key table (navigationkeys.h)
// looks at, as they are now.
NavigationKeyStates NavigationKeyStatesOf(const MainWindow& window);
// A key the window's filter took before the control with the focus, which
// still receives it. Letters act here only with Alt held: without Alt they
// are the window's shortcuts. shift: 1 Shift, 2 Ctrl, 4 Alt.
void HandleMainWindowKey(MainWindow& window, int qtKey, int shift);

// The window's navigation parts and form-level values.
class MainWindowNavigation : public QObject {
    Q_OBJECT
public:
    explicit MainWindowNavigation(MainWindow& window);

    Panel* popupPanel() const { return m_panel; }
    ListControl* popupList() const { return m_list; }
    QTimer* hoverTimer() const { return m_timer; }

    // Which list the pop-up shows or will show, 0 until the first hover.
    int listMode = 0;
    // The count behind the child indicator last hovered.
    int grandchildCount = 0;
    // The children of the selected person's family as the siblings list read them.
    std::array<int, 41> siblingNumbers{};
    // The person each line of the pop-up list names, in line order.
    QList<int> linePersons;

    // Hovering a More control: remembers the list and, while the pop-up is
    // hidden, starts the delay (a delay already running is left to run).
    void hoverMoreControl(int mode);
    void hidePopup();
    // The mouse over the window's background: no pop-up, and none pending.
    void backgroundMove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectBoxes();
    void addHotKeys();
    // Each letter's action is enabled while its row would act, so that a
    // letter that does nothing goes on to the control with the focus (the
    // menu bar's own letters while it has the keyboard).
    void enableHotKeys();
    void keyPress(QObject* watched, QEvent* event);
    void mouseMove(QObject* watched);

    MainWindow& m_window;
    // Gone once the window is being taken down: the filter then stands aside.
    QPointer<QWidget> m_canvas;
    QList<QPair<QAction*, const NavigationKeyRow*>> m_hotKeys;
    // The key last acted on: a key whose command opened dialogs goes on to
    // the control's parents afterwards, when the focus may have moved.
    const QEvent* m_lastKey = nullptr;
    QPointer<QWidget> m_lastKeyReceiver;
    quint64 m_lastKeyTime = 0;
    Panel* m_panel = nullptr;
    ListControl* m_list = nullptr;
    QTimer* m_timer = nullptr;
};

// Gives the window its navigation parts (called once by its constructor,
// which keeps them).
MainWindowNavigation* AttachNavigation(MainWindow& window);
// The navigation parts of the one main window.
MainWindowNavigation& navigation();
