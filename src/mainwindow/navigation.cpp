// The main window's navigation parts: the pop-up of further relatives with
// its hover delay, the mouse handlers of the relatives' boxes (pressed looks,
// prompts, clicks), the hot-key actions and the key pre-filter.

#include "mainwindow/navigation.h"

#include <memory>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "database/messages.h"
#include "database/namefit.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/popuplists.h"
#include "platform/core/text.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/inputcodes.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/panel.h"
#include "platform/gui/twips.h"

namespace {

// Design place of the list inside the pop-up frame.
constexpr double kListTop = 270;
constexpr int kHoverDelayMs = 700;

enum class Relative { Grandparent, Parent, Partner, Selected, Sibling, Child };

QString is() {
    return Msg[msg::IsJoiner];
}

// The name of person p as the prompt of a box shows it. Read without a
// report: a mouse passing over a box is no command of the user, and the box
// told of a person it could not read as it was drawn.
QString promptName(const MainWindow& w, int p) {
    return PersonNameToFit(8000, FindPersonToShow(w.family(), p).value_or(BlankPerson()), w.nameMeasurer());
}

QString relativePrompt(MainWindow& w, Relative kind, int i) {
    switch (kind) {
        case Relative::Child:
            return w.butChild(i).box->caption() + is() + w.view().child[i].tip;
        case Relative::Grandparent:
            return w.butGrParent(i).box->caption() + is() + w.view().grParent[i].tip;
        case Relative::Parent:
            return w.butParent(i).box->caption() + is() + w.view().parent[i].tip;
        case Relative::Partner:
            return w.butPartner().box->caption() + is() + promptName(w, w.view().couple.partner) +
                   QStringLiteral("  (#") + Str(w.view().couple.partner) + QStringLiteral("),  ") +
                   w.view().partnerDates;
        case Relative::Sibling: {
            const int p = w.view().siblings[i + 1];
            return w.butSibling(i).box->caption() + is() + promptName(w, p) + QStringLiteral("  (#") +
                   Str(p) + QStringLiteral("),  ") + w.butSibling(i).date->text();
        }
        case Relative::Selected:
            return QStringLiteral("Click to Edit or View the record of ") + w.butSelectedPer().name->text();
    }
    return QString();
}

void selectRelative(MainWindow& window, Relative kind, int i) {
    switch (kind) {
        case Relative::Child:
            SelectChild(window, i);
            break;
        case Relative::Grandparent:
            SelectGrandparent(window, i);
            break;
        case Relative::Parent:
            if (i == 0)
                SelectFather(window);
            else
                SelectMother(window);
            break;
        case Relative::Partner:
            SelectPartner(window);
            break;
        case Relative::Sibling:
            SelectSibling(window, i);
            break;
        case Relative::Selected:
            EditSelectedPerson(window);
            return;
    }
    SetActionToolTips(window);
}

// The date lines of the grandparents and siblings leave an open pop-up open
// when the mouse passes over them.
bool keepsPopupOpen(Relative kind) {
    return kind == Relative::Grandparent || kind == Relative::Sibling;
}

bool over(const QLabel* label, double xTwips, double yTwips) {
    return label && !label->isHidden() &&
           label->geometry().contains(QPoint(twips::toPixels(xTwips), twips::toPixels(yTwips)));
}

}  // namespace

MainWindowNavigation::MainWindowNavigation(MainWindow& window) : QObject(&window), m_window(window) {
    setObjectName(QStringLiteral("navigation"));
    QWidget* canvas = window.familyView();
    m_canvas = canvas;

    m_panel = new Panel(canvas);
    m_panel->setObjectName(QStringLiteral("KRWPanel1"));
    m_panel->setAutoPress(false);
    m_panel->setCaptionAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_panel->hide();
    m_list = new ListControl(m_panel);
    m_list->setObjectName(QStringLiteral("SBList1"));
    m_list->setTwipsGeometry(40, kListTop, 2000, 400);
    m_list->setTextColour1(0x0000FF);
    m_list->setTextColour2(0xFF0000);
    m_list->setBackColour(0xDDFFFF);
    connect(m_list, &ListControl::selectionChanged, this,
            [this](int index, bool, bool) { ChoosePopupListLine(m_window, index); });

    m_timer = new QTimer(&window);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(kHoverDelayMs);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { ShowPendingPopupList(m_window); });

    connect(window.butMoreChildren(), &QPushButton::clicked, this, [this] { ShowNextChildren(m_window); });
    connect(window.butMoreSiblings(), &QPushButton::clicked, this, [this] { ShowNextSibling(m_window); });
    connect(window.butMoreSpouses(), &QPushButton::clicked, this, [this] { ShowNextPartner(m_window); });
    for (int i = 0; i < 4; ++i) {
        if (QPushButton* more = window.butMoreKids(i))
            connect(more, &QPushButton::clicked, this, [this, i] { ChooseGrandchild(m_window, i); });
    }

    // Hovering needs the moves made without a button held.
    canvas->setMouseTracking(true);
    for (QWidget* c :
         {static_cast<QWidget*>(window.butMoreChildren()), static_cast<QWidget*>(window.butMoreSiblings()),
          static_cast<QWidget*>(window.butMoreSpouses()),
          static_cast<QWidget*>(window.commandButton(cmdQuit))})
        c->setMouseTracking(true);

    connectBoxes();
    addHotKeys();
    qApp->installEventFilter(this);
}

void MainWindowNavigation::connectBoxes() {
    struct Box {
        Relative kind;
        int index;
        PersonBoxWidgets w;
    };
    QList<Box> boxes;
    for (int i = 0; i < 4; ++i) boxes.append({Relative::Grandparent, i, m_window.butGrParent(i)});
    for (int i = 0; i < 2; ++i) boxes.append({Relative::Parent, i, m_window.butParent(i)});
    boxes.append({Relative::Partner, 0, m_window.butPartner()});
    boxes.append({Relative::Selected, 0, m_window.butSelectedPer()});
    for (int i = 0; i < 2; ++i) boxes.append({Relative::Sibling, i, m_window.butSibling(i)});
    for (int i = 0; i < 4; ++i) boxes.append({Relative::Child, i, m_window.butChild(i)});

    for (const Box& b : boxes) {
        Panel* panel = b.w.box;
        QLabel* date = keepsPopupOpen(b.kind) ? b.w.date : nullptr;
        // Whether the press that makes the click was on the date line.
        auto downOnDate = std::make_shared<bool>(false);
        connect(panel, &Panel::mouseDown, this, [panel, date, downOnDate](int, int, double x, double y) {
            *downOnDate = over(date, x, y);
            panel->setPanelStyle(Panel::Pressed);
        });
        connect(panel, &Panel::mouseUp, this, [panel, kind = b.kind](int, int, double, double) {
            panel->setPanelStyle(kind == Relative::Selected ? Panel::Flat : Panel::Raised);
        });
        connect(panel, &Panel::mouseMove, this,
                [this, date, kind = b.kind, i = b.index](int, int, double x, double y) {
                    if (!over(date, x, y)) hidePopup();
                    m_window.setPrompt(QString());
                    m_window.setPrompt(relativePrompt(m_window, kind, i));
                });
        connect(panel, &Panel::clicked, this, [this, downOnDate, kind = b.kind, i = b.index] {
            if (*downOnDate) hidePopup();
            selectRelative(m_window, kind, i);
        });
    }
}

// Qt::WindowShortcut: the letters act while the main window is the active
// window, whichever of its controls has the focus, and not while a menu is
// open or another window is in front.
void MainWindowNavigation::addHotKeys() {
    for (const NavigationKeyRow& row : NavigationKeyRows()) {
        if (!IsLetterKey(row.key)) continue;
        auto* action = new QAction(&m_window);
        action->setObjectName(QStringLiteral("hotKey") + QChar(row.key));
        action->setShortcuts({QKeySequence(row.key), QKeySequence(Qt::SHIFT | row.key)});
        action->setShortcutContext(Qt::WindowShortcut);
        m_window.addAction(action);
        connect(action, &QAction::triggered, this, [this, run = row.run] { run(m_window); });
        m_hotKeys.append({action, &row});
    }
    enableHotKeys();
}

void MainWindowNavigation::enableHotKeys() {
    const NavigationKeyStates states = NavigationKeyStatesOf(m_window);
    for (const auto& [action, row] : m_hotKeys) action->setEnabled(row->condition(states));
}

void MainWindowNavigation::hoverMoreControl(int mode) {
    listMode = mode;
    if (m_panel->isHidden() && !m_timer->isActive()) m_timer->start();
}

void MainWindowNavigation::hidePopup() {
    m_panel->hide();
}

void MainWindowNavigation::backgroundMove() {
    m_timer->stop();
    hidePopup();
}

bool MainWindowNavigation::eventFilter(QObject* watched, QEvent* event) {
    if (!m_canvas) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
            keyPress(watched, event);
            break;
        case QEvent::ShortcutOverride:
            // Sent to the control with the focus just before Qt looks for a
            // shortcut: the letters' actions take the controls' states of
            // this moment.
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == &m_window) enableHotKeys();
            break;
        case QEvent::Enter:
            // Marks and indicators made after the window do not track by themselves.
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == &m_window)
                w->setMouseTracking(true);
            mouseMove(watched);
            break;
        case QEvent::MouseMove:
            if (watched == m_window.familyView()) {
                // A move that a control let through to the background is not one
                // over the background.
                auto* me = static_cast<QMouseEvent*>(event);
                if (!m_window.familyView()->childAt(me->position().toPoint())) backgroundMove();
            } else {
                mouseMove(watched);
            }
            break;
        default:
            break;
    }
    return false;
}

void MainWindowNavigation::keyPress(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != &m_window) return;
    // An open menu hands the arrows it does not use to the menu bar, which
    // lies in this window: they move between menus, never the selection.
    if (QApplication::activePopupWidget()) return;
    // A key the focused control passes on reaches its parents too: act once,
    // at the control that received it first.
    QWidget* first = m_window.focusWidget() ? m_window.focusWidget() : &m_window;
    if (w != first) return;
    auto* ke = static_cast<QKeyEvent*>(event);
    // The key that just acted, delivered once more: to a parent that took the
    // focus while its command's dialogs were open, or again to the window
    // that the windowing system handed it to. A later key may come in the
    // same storage as the one before; its time stamp tells it apart.
    if (event == m_lastKey && ke->timestamp() == m_lastKeyTime && m_lastKeyReceiver &&
        ((w != m_lastKeyReceiver && w->isAncestorOf(m_lastKeyReceiver)) ||
         (w == m_lastKeyReceiver && ke->timestamp() != 0)))
        return;
    if (ke->key() == Qt::Key_Escape && m_panel->isVisible()) {
        // Escape closes an open pop-up list and does nothing else.
        m_timer->stop();
        hidePopup();
    } else {
        HandleMainWindowKey(m_window, ke->key(), input::shiftState(ke->modifiers()));
    }
    m_lastKey = event;
    m_lastKeyReceiver = w;
    m_lastKeyTime = ke->timestamp();
}

void MainWindowNavigation::mouseMove(QObject* watched) {
    MainWindow& w = m_window;
    if (watched == w.butMoreSiblings()) {
        pumpEvents();
        hoverMoreControl(listmode::Siblings);
    } else if (watched == w.butMoreSpouses()) {
        hoverMoreControl(listmode::Partners);
    } else if (watched == w.butMoreChildren()) {
        hoverMoreControl(listmode::Children);
    } else if (watched == w.buttonBar() || watched == w.commandButton(cmdQuit)) {
        hidePopup();
    } else {
        for (int i = 0; i < 4; ++i)
            if (watched && watched == w.moreKidsPanel(i)) {
                grandchildCount = static_cast<int>(CInt(Val(w.butMoreKids(i)->text())));
                hoverMoreControl(listmode::Grandchildren + i);
                return;
            }
        for (int i = 0; i < 5; ++i)
            if (watched && watched == w.imgMoreParents(i)) {
                w.setPrompt(QString());
                w.setPrompt(i >= 4 ? QStringLiteral("Parents recorded.")
                                   : QStringLiteral("Great Grand Parents recorded."));
                hoverMoreControl(listmode::GreatGrandparents + i);
                return;
            }
    }
}

NavigationKeyStates NavigationKeyStatesOf(const MainWindow& w) {
    auto shown = [](const QWidget* c) { return c && !c->isHidden(); };
    auto enabled = [](const QWidget* c) { return c && !c->testAttribute(Qt::WA_Disabled); };
    NavigationKeyStates s;
    for (int i = 0; i < 4; ++i) s.childVisible[i] = shown(w.butChild(i).box);
    s.sibling0Visible = shown(w.butSibling(0).box);
    s.partnerVisible = shown(w.butPartner().box);
    s.fatherVisible = shown(w.butParent(0).box);
    s.motherVisible = shown(w.butParent(1).box);
    s.moreChildrenVisible = shown(w.butMoreChildren());
    s.moreSiblingsVisible = shown(w.butMoreSiblings());
    s.moreSpousesVisible = shown(w.butMoreSpouses());
    s.addPersonEnabled = enabled(w.commandButton(cmdAddPerson));
    s.editMarrEnabled = enabled(w.commandButton(cmdEditMarr));
    s.selectVisible = shown(w.commandButton(cmdSelect));
    s.connectEnabled = enabled(w.commandButton(cmdConnect));
    s.connectVisible = shown(w.commandButton(cmdConnect));
    s.disconnectEnabled = enabled(w.commandButton(cmdDisconnect));
    s.disconnectVisible = shown(w.commandButton(cmdDisconnect));
    s.deleteEnabled = enabled(w.commandButton(cmdDelete));
    s.printVisible = shown(w.commandButton(cmdPrint));
    return s;
}

// The cursor and editing keys and Enter are no shortcuts: the control with
// the focus uses them too (a button passes the focus on with the arrows, the
// pop-up list moves its line), and a shortcut would take the key from it. A
// letter with Alt held is first a button's or a menu's own mnemonic; one that
// no mnemonic took comes here.
void HandleMainWindowKey(MainWindow& window, int qtKey, int shift) {
    if (IsLetterKey(qtKey) && !(shift & input::AltMask)) return;
    if (const NavigationKeyRow* row = NavigationKeyRowFor(qtKey, shift, NavigationKeyStatesOf(window)))
        row->run(window);
}

MainWindowNavigation* AttachNavigation(MainWindow& window) {
    return new MainWindowNavigation(window);
}

MainWindowNavigation& navigation() {
    return theMainWindow().navigation();
}
