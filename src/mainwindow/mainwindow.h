#pragma once
// The main window "frmFamtree": the family view of the selected person under the command bar, with
// the prompt panel along the bottom. There is one (theMainWindow(), loadedMainWindow()); it owns
// the one open family (family()), which it hands to every command, window and road it starts. It
// implements MainWindowHooks and HintLine (the prompt line), and installs its measuring font as
// the name measurer (setNameMeasurer). Menu items that start no road connect to its private slots.
//
// Object names are the program's control names; an element of a control array is named by its
// name followed by its index digits: "butGrParent2", "lblChildName0", "lblPartner1",
// "KRWMoreKids3", "Label10" (the prompt line) and "Label11" (the person count). The connector
// lines are drawn by the view itself; their state is in view().
//
// What the family view shows is decided by familyview.h on the window's FamilyView: whoever runs
// one of its procedures on view() then calls applyView() to bring the widgets up to date.

#include <array>
#include <memory>

#include <QMainWindow>

enum class ReportType : int;

#include "database/hooks.h"
#include "database/openfamily.h"
#include "mainwindow/familyview.h"
#include "mainwindow/familyviewlayout.h"
#include "platform/gui/dialogbase.h"
#include "platform/gui/focusreturn.h"
#include "platform/gui/qttextmeasurer.h"

class QLabel;
class QPushButton;
class QScrollArea;
class Panel;
class FamilyCanvas;
class MainWindowNavigation;

// Where the window's activations stand (mainwindow_lifecycle.cpp).
struct ActivationState {
    // A modal window shown from the activation (welcome, start menu)
    // activates the main window again when it closes, often before the
    // running activation has finished. That activation runs once the running
    // one is done, as a queued event would, so it sees FirstActivationDue
    // already cleared.
    bool running = false;
    bool again = false;
    // An activation while a family file is being opened (the window is then
    // disabled) waits until the family is in (ResumeActivation).
    bool whenEnabled = false;
};

// A person box and its name and date lines.
struct PersonBoxWidgets {
    Panel* box = nullptr;
    QLabel* name = nullptr;
    QLabel* date = nullptr;
};

class MainWindow : public QMainWindow, public MainWindowHooks, public HintLine {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // The load steps of the view, in their order: create the loaded array
    // elements, colour the boxes by the scheme, fit the command bar to the
    // screen, cover the screen, set the captions.
    void prepareView(int colourScheme);
    void createRepeatedControls();
    void adjustForScreen();
    // The whole window, frame and title bar included, over the screen's free
    // area.
    void coverScreen();
    void setCaptions();
    // The layout pass, also run by every resize.
    void fitToSize();
    // The least window size (twips) the view is laid out at; a smaller free
    // area scrolls the view (command bar and prompt line included).
    QSizeF leastSize() const;

    // The open family, which the main window hands to its windows and roads.
    OpenFamily& family() { return m_family; }
    const OpenFamily& family() const { return m_family; }
    FamilyView& view() { return m_view; }
    // The pop-up lists, hover timer, box handlers and hot keys
    // (navigation.h), a child of the window.
    MainWindowNavigation& navigation() const { return *m_navigation; }
    const FamilyLayout& currentLayout() const { return m_layout; }
    // Brings every widget of the view up to date with view().
    void applyView();
    int helpContextId() const { return m_view.helpContext; }

    // The view's widgets, for the command bar, menus and selection handlers.
    PersonBoxWidgets butGrParent(int i) const { return m_grParent[i]; }
    PersonBoxWidgets butParent(int i) const { return m_parent[i]; }
    PersonBoxWidgets butSelectedPer() const { return m_selected; }
    PersonBoxWidgets butPartner() const { return m_partner; }
    PersonBoxWidgets butSibling(int i) const { return m_sibling[i]; }
    PersonBoxWidgets butChild(int i) const { return m_child[i]; }
    QLabel* lblSelectedNum() const { return m_lblSelectedNum; }
    QLabel* lblParentsMarried() const { return m_lblParentsMarried; }
    QPushButton* butPartnersMarried() const { return m_butPartnersMarried; }
    QPushButton* butMoreSpouses() const { return m_butMoreSpouses; }
    QPushButton* butMoreSiblings() const { return m_butMoreSiblings; }
    QPushButton* butMoreChildren() const { return m_butMoreChildren; }
    QPushButton* butMoreKids(int i) const { return m_butMoreKids[i]; }
    Panel* moreKidsPanel(int i) const { return m_moreKids[i]; }
    QLabel* imgMoreParents(int i) const { return m_imgMoreParents[i]; }
    // The view: the client area that draws the family and holds the boxes,
    // the command bar and the prompt panel (scrolled in a window smaller
    // than its least size).
    QWidget* familyView() const;
    Panel* buttonBar() const { return m_buttonBar; }
    QPushButton* commandButton(CommandButton b) const { return m_command[b]; }
    Panel* promptPanel() const { return m_promptPanel; }
    QLabel* promptLine() const { return m_promptLine; }
    QLabel* personCountLabel() const { return m_personCount; }
    const QtTextMeasurer& nameMeasurer() const { return m_nameMeasurer; }

    // MainWindowHooks.
    void enableSave() override;
    void setPrompt(const QString& text) override;
    // The other windows' hints: the prompt line, and whether prompts are on.
    void showHint(const QString& text) override { setPrompt(text); }
    bool promptsOn() const override;
    void setPersonCountText(const QString& text) override;
    void setWindowEnabled(bool enabled) override;
    // The whole view afresh from the family's current person, shown, and the
    // busy pointer gone.
    void updateMainWindow() override;
    void showNextPartnerRow() override { ++m_view.couple.row; }
    int shownPartnerRow() const override { return m_view.couple.row; }
    void showPartnerRow(int row) override { m_view.couple.row = row; }
    void processEvents() override;
    void setBusy(bool busy) override;

    // ---- Lifecycle (mainwindow_lifecycle.cpp) ----
    // Activation hides the command bar in StartMode; the exit question reads
    // SaveAsCancelled.
    MainWindowState State = MainWindowState::Normal;
    // The start-up has handed the window over and the run's first activation
    // is still to come: that activation greets with the welcome window and
    // offers the start menu of an empty family. Set by the start-up's
    // hand-over (StartupEntry's show), cleared by that activation.
    bool FirstActivationDue = false;
    ActivationState activation;
    // How many times the start menu has been shown, so that a command it
    // ran can tell whether the window it opened offered the menu again
    // itself (OfferStartMenu).
    int startMenusShown = 0;
    // Nothing changed since the last backup (SetUnchangedSinceBackup).
    bool UnchangedSinceBackup = true;
    void setUnchangedSinceBackup(bool unchangedSinceBackup) override;
    void setUnDo(const QString& tip) override;
    void clearUnDo() override;
    QString undoText() const override;
    bool undoEnabled() const override;
    // The splash's status line while the program starts.
    void setSplashStatus(const QString& text) override;
    void personRecordUnreadable(const FileFailure& failure) override;
    void setCaption(const QString& caption) override;

    // ---- File commands and the File menu (filecommands.cpp, filemenu.cpp) ----
    // mnuSave and butSave go together, and so do the view's states and the
    // widgets, so that the next redraw keeps what these set.
    void disableSave() override;
    void enableSaveAs() override;
    void enableNew() override;
    void setState(MainWindowState state) override;
    // The selected person's box enabled, as the family-file load asks.
    void enableSelectedPerson() override;
    // Brings the menu items whose state the family view decides up to date.
    void applyMenuStates();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private slots:
    // ---- The File menu's own commands (filemenu.cpp) ----
    void showBackup();
    // The GEDCOM export window, modal.
    void exportGedcom();
    void setUpPrinter();
    // Exit goes through the command bar's Exit button, so that a disabled
    // button keeps the menu from closing the window too.
    void pressExitButton();
    // A Print item: the report's help topic, then the preview, which builds
    // the report.
    void printReport(ReportType report);

    // ---- The Tools, Options and Help menus' own commands (menus.cpp) ----
    // Looks for one orphaned record; opens the orphan list when there is one,
    // otherwise says that there is none.
    void findOrphans();
    void showWebPages();
    void showOptions();
    void showContextHelp();
    void showHelpContents();
    void showTechnicalInfo();
    void showAbout();

private:
    // The menu bar: the File menu, with the Save and Exit buttons
    // (filemenu.cpp), then the other menus (menus.cpp). Each is run once by
    // the constructor.
    void buildFileMenu();
    void buildCommandMenus();

    PersonBoxWidgets makePersonBox(const QString& box, const QString& name, const QString& date);
    void applyBox(const PersonBoxWidgets& w, const BoxView& v);
    // The menu bar's share of the window; the view's size in pixels.
    QSize chromeSize() const;
    QSize viewSize() const;
    FamilyLayoutInput layoutInput() const;
    void placePanels();

    // The one open family: the view draws it, and every command, window and
    // road the main window starts is handed it.
    OpenFamily m_family;
    FamilyView m_view;
    FamilyLayout m_layout;
    QtTextMeasurer m_nameMeasurer;
    QtTextMeasurer m_windowText;
    bool m_busy = false;
    bool m_arraysLoaded = false;
    bool m_screenAdapted = false;
    // The screen's width against the 12000-twip design width: measured as the
    // window adapts to the screen, read by each layout pass.
    double m_screenScale = 1.0;
    // Placed over the screen before the window manager had framed it: the
    // frame's first arrival places it again.
    bool m_frameAwaited = false;
    // Disabling the window takes the focus from its control; enabling it
    // again gives it back.
    std::unique_ptr<FocusReturn> m_focusWhileDisabled;

    FamilyCanvas* m_canvas = nullptr;
    // Holds the view and scrolls it while the window is smaller than its
    // least size.
    QScrollArea* m_scroller = nullptr;
    MainWindowNavigation* m_navigation = nullptr;
    std::array<PersonBoxWidgets, 4> m_grParent;
    std::array<PersonBoxWidgets, 2> m_parent;
    PersonBoxWidgets m_selected;
    PersonBoxWidgets m_partner;
    std::array<PersonBoxWidgets, 2> m_sibling;
    std::array<PersonBoxWidgets, 4> m_child;
    QLabel* m_lblSelectedNum = nullptr;
    QLabel* m_lblParentsMarried = nullptr;
    QPushButton* m_butPartnersMarried = nullptr;
    QPushButton* m_butMoreSpouses = nullptr;
    QPushButton* m_butMoreSiblings = nullptr;
    QPushButton* m_butMoreChildren = nullptr;
    std::array<QPushButton*, 4> m_butMoreKids{};
    std::array<Panel*, 4> m_moreKids{};
    std::array<QLabel*, 5> m_imgMoreParents{};
    Panel* m_buttonBar = nullptr;
    std::array<QPushButton*, CommandButtonCount> m_command{};
    Panel* m_promptPanel = nullptr;
    QLabel* m_promptLine = nullptr;
    QLabel* m_personCount = nullptr;
};

// The one main window, created on first use.
MainWindow& theMainWindow();
// The main window when it has been created, else nullptr (windows that may
// run without one, as in their tests, ask before they touch it).
MainWindow* loadedMainWindow();
// Closes and deletes the main window if it exists (end of the run, tests).
void destroyMainWindow();
