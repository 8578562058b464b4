#pragma once
// The print preview "frmPrintPreview", on a PrintControl: every report is built into its print
// control by the report's builder (reportbuilders.h) and then paged, zoomed and printed here. The
// window is made with the family its opener hands it and owns the one ReportContext the builders
// and the page start work on: that family (not const: a marriage row whose divorced and
// not-married flags are both set has both cleared when a report prints its status), the print
// control's document, the items panel's values and the preview's shared variables; it is the
// builders' ReportHost.
//
// Parts of the window: the button bar along the top, the view port holding the print control, the
// status strip with its seven status labels and the hover label above them, the progress panel,
// and the items panel, in three files of its own: printpreviewwindow_panellayout.cpp (its controls
// and where each report places them), printpreviewwindow_items.cpp (the rules, its buttons and
// the set-up for each report) and printpreviewwindow_panelfit.cpp (the panel fitted to its texts).
// The window sets itself up for a report from the report table; only the table of panel layouts,
// one per report, is its own.
//
// A value an item gets in code runs the same click rules as the user's click (setSheetItem,
// setOtherItem, chooseFormatOption, chooseSortOption), since the rules keep dependent items, the
// Preview button and the first-page boxes in step. The key A presses only the Select All the panel
// shows; the page label is as wide as the document's widest page text.
//
// While a builder runs, nothing can take the window away under it: the button bar, the items
// panel and the menus are disabled, the keys C, I and P do nothing, and a close request only sets
// CancelRequested; the window closes once the builder has returned. That cancel is the preview's
// own, PreviewVars::CancelRequested, set also by the progress panel's Cancel and cleared before
// every build and on close. While a builder runs, the events it asks for run at its first turn, at
// the first after the progress panel shows and then at most every 20 ms, and its status and
// progress texts show at most every 150 ms and when the build ends (a turn of the events for every
// few rows, and painting the texts for every row, cost the lists and the descendants chart several
// times their builds); a build that refuses clears the status line.
//
// Printing is one job through the print dialog; the items panel's Print ends at the preview with
// its button bar, as Preview does, and a Cancel in the print dialog goes back to the panel as it
// was. The family names are saved as text through the program's one writer of whole files
// (filewriter::replaceFile), Windows-1252, with no line end added.
// The Options menu opens the options dialog through the main window's printPreviewOptions road
// (OptionsOpener::PrintPreview): OK there rebuilds nothing and never leads to the start menu.

#include <array>
#include <memory>
#include <optional>

#include <QPoint>
#include <QString>

#include "platform/gui/dialogbase.h"
#include "platform/gui/eventpace.h"
#include "platform/gui/qttextmeasurer.h"
#include "print/reportcontext.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class MouseLabel;
class Panel;
class PrintControl;

class PrintPreviewWindow : public DialogBase, public ReportHost {
    Q_OBJECT
public:
    PrintPreviewWindow(OpenFamily& family, ReportType report, QWidget* parent = nullptr);
    ~PrintPreviewWindow() override;

    // Lays the window out for its report and runs the per-report
    // setup, which may build the report at once.
    void load();
    // The window has unloaded (Exit, or the report was left during load);
    // it is not to be shown again.
    bool unloaded() const { return m_unloaded; }
    bool building() const { return m_building; }

    // Values set in code, each followed by its click rules.
    void setSheetItem(int index, int value);
    void setOtherItem(int index, int value);
    void chooseFormatOption(int index);
    void chooseSortOption(int index);
    // Preview enabled after a change (Print keeps its state); both enabled
    // by the printer setup.
    void enablePreviewAndPrint();
    void enablePreviewAndPrintButtons();

    ReportContext& context() { return *m_ctx; }
    PreviewVars& vars() { return m_vars; }
    ReportItems& items() { return m_items; }
    PrintControl* printControl() const { return m_printControl; }
    PageDocument& document();
    int savedOrientation() const { return m_savedOrientation; }

    // The system printer's orientation, 1 portrait and 2 landscape: the print
    // control starts from it, and the preview leaves it as it found it.
    static int systemPrinterOrientation();
    static void setSystemPrinterOrientation(int orientation);

    // ReportHost
    void showProgressPanel(const QString& title, const QString& message) override;
    void hideProgressPanel() override;
    void setProgressMessage(const QString& message) override;
    void fitPreviewToViewport() override;
    // The page buttons, the go-to box and the page label for the document.
    void updatePageControls() override;
    void setStatusLabel(int k, const QString& text) override;
    void processEvents() override;
    void setBusy(bool busy) override;
    // The printer-problem message with OK and Cancel; true for OK.
    bool printerErrorPrompt() override;
    void showItemsPanel() override;
    int showMessage(const MessageRequest& message) override;

    // Escape: the items panel's Close while the panel is up, else Exit.
    void reject() override;

protected:
    bool keyPreview(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // ---- The button bar, the status strip and the progress panel ----------
    // Exit: restores the orientation and unloads.
    void exitPreview();
    void openItemsPanel();
    // Prints the built document, or saves the family names list when the
    // report prints to file.
    void printDocument();
    void zoomIn();
    void zoomOut();
    void goToBoxEdited();
    // The hover label over status label k; hidden again over the rest.
    void showStatusHover(int k);
    void hideHoverLabel();
    // The progress panel's Cancel, and the mouse resting on it.
    void cancelBuild();
    void pointerOnProgressCancel();

    // ---- The items panel ---------------------------------------------------
    void toggleAllSheetItems();
    void toggleAllOtherItems();
    void firstPageNumberEdited(int box);
    // The descendants chart's generations box: 1 to 12, else a message and 12.
    void generationsEdited();
    void showPrinterSetup();
    void chooseFont();
    // Load Cfg.: the report's stored settings, shown on the status line.
    void reloadSettings();
    void saveSettings();
    void previewFromPanel();
    void buildAndPrint();
    // Exit before a preview, Close after one.
    void closeItemsPanel();
    void showMarginsSetup();

private:
    // The button bar's page buttons, in the order of their object names.
    enum PageButton { NextPage, PreviousPage, FirstPage, LastPage, GoToPage, PageButtonCount };
    // The items panel's buttons, in the order of their object names.
    enum PanelButton {
        PrinterButton,
        FontButton,
        LoadButton,
        SaveButton,
        PreviewButton,
        PrintButton,
        CloseButton,
        HelpButton,
        MarginsButton,
        PanelButtonCount
    };

    void buildFrame();
    void buildItemsPanel();
    // The items panel's parts, in the order they are made: the items' check
    // boxes, the heading, list-format and sort groups, the first page number
    // boxes, the generations and family-name boxes, then Select All and the
    // panel's buttons.
    void buildItemBoxes();
    void buildOptionGroups();
    void buildFirstPageBoxes();
    void buildGenerationsAndFamilyNameBoxes();
    void buildPanelButtons();
    void layoutButtonBar();
    void layoutStatusLine(bool compact);
    void setHints();
    // A tooltip that follows the on-screen prompts switch.
    void setTip(QWidget* control, const QString& text);
    void turnPage(PageButton button);
    // Print and the zoom buttons act only on a document with pages.
    void enableDocumentCommands();

    // Titles, the items shown and their places for the report, its settings,
    // the status line, then the build or the items panel.
    void setUpForReport();
    // Builds the preview of the report: checks the items, runs the builder,
    // and closes the window when the build was cancelled.
    void buildPreview();
    // Prints through the print dialog; first and last as the user numbers
    // the pages (from FirstPageNumber). False when nothing was asked of the
    // printer: no pages, or Cancel in the print dialog.
    bool printPages(int first, int last);
    // Writes ListText to a text file the user chooses, then leaves.
    void saveListToFile();
    // The window goes: the print control's orientation back, no cancel left
    // pending.
    void unloadWindow();
    // The button bar, the items panel and the menus while a builder runs.
    void setBuildLock(bool locked);
    // The names the report's window title shows, fitted as the report asks.
    QString titleNames() const;
    // The report is built each time the window becomes active.
    bool buildsOnActivation() const;
    // What a build of the report is asked with: its font, the paper and its
    // orientation, the margins and the items.
    struct BuildRequest {
        ReportFont font;
        int paper = 0;
        int orientation = 0;
        std::array<double, 4> margins{};
        ReportItems items;
        bool operator==(const BuildRequest&) const = default;
    };
    BuildRequest currentRequest();
    // After a build refused for its paper and size: the font, the paper, the
    // orientation, the margins and the items of the last build that made
    // pages put back, and shown on the status line and the items panel.
    // False when there is none, or when they are what was refused.
    bool backToLastBuilt();
    // The items as given, on the panel's controls and in the items.
    void showItems(const ReportItems& items);
    // The report's Print to File item is ticked.
    bool printsToFile() const;

    // The report's stored settings (the settings file).
    void loadSettings();
    // True when a data-sheet item is ticked; else the items panel comes up
    // with Preview and Print disabled.
    bool checkSheetItemTicked();
    // What each report shows of the items panel: its check boxes' places,
    // captions and frames.
    void layoutItemsPanel();
    // Select All's caption and tooltip from the items of a range.
    void setSelectAllCaption(QPushButton* button, const QList<int>& items, bool sheetItems);
    // Sets a box's value without its click rules (the rules themselves use it).
    void putSheetItem(int index, int value);
    void putOtherItem(int index, int value);
    // The click rules of the items and options.
    void applySheetItemRules();
    void applyOtherItemRules();
    void formatOptionChosen();
    void placeItemsPanel();
    // The panel's scroller over the room the window leaves it now.
    void fitItemsScroller();
    // Every control of the items panel as large as its text needs in the
    // window's font, none touching another: a control that would moves
    // right (or down) with those beyond it, and the frames and the panel
    // grow to hold them.
    void fitItemsPanel();
    // The family names' "4 Columns" for the report font and orientation.
    void applyFourColumnsRule();
    void showStatusLine();
    // The status line's font, orientation and paper after Load Cfg.
    void showLoadedSettings();
    // What a build wrote to the status line and the progress panel, shown
    // now.
    void showBuildProgress();

    // The family the reports are built from.
    OpenFamily& m_family;
    // The report the window was opened for.
    ReportType m_report = ReportType::None;
    ReportItems m_items;
    PreviewVars m_vars;
    std::unique_ptr<ReportContext> m_ctx;
    QtTextMeasurer m_titleMeasurer;

    bool m_unloaded = false;
    bool m_building = false;
    bool m_closeAfterBuild = false;
    bool m_textBoxHasFocus = false;
    bool m_activationBuildQueued = false;
    // The last build that made pages, and the last one refused for its
    // paper and size. A refusal is said once: the window goes back to the
    // last paper and size that built, and the time line, built again at each
    // activation (closing the refusal's box is one), never asks again with
    // what was refused.
    std::optional<BuildRequest> m_lastBuilt;
    std::optional<BuildRequest> m_lastRefused;
    // A build asked for the items panel (a refusal the user can answer there).
    bool m_itemsPanelAsked = false;
    int m_savedOrientation = 0;
    bool m_compactStatusLine = false;
    QString m_printerProblemText;
    // A build's status and progress texts wait here and are shown a few
    // times a second: laying out and painting them for every row would
    // cost the build more than its rows.
    std::array<std::optional<QString>, 7> m_pendingStatus{};
    std::optional<QString> m_pendingProgress;
    // While a builder runs: the events run at its first turn and at the
    // first after the progress panel shows, then at their pace; the texts
    // at theirs (processEvents).
    EventPace m_eventPace;
    EventPace m_progressPace{150};

    // The frame.
    QMenuBar* m_menuBar = nullptr;
    QWidget* m_client = nullptr;
    Panel* m_buttonBar = nullptr;
    QPushButton* m_setItemsButton = nullptr;
    QLabel* m_pageLabel = nullptr;
    std::array<QPushButton*, PageButtonCount> m_pageButtons{};
    QLineEdit* m_goToBox = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_zoomOutButton = nullptr;
    QPushButton* m_zoomInButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    QFrame* m_viewPort = nullptr;
    PrintControl* m_printControl = nullptr;
    Panel* m_statusStrip = nullptr;
    // 0 the build's summary, 1 font, 2 printer, 3 orientation, 4 paper,
    // 5 zoom, 6 page.
    std::array<MouseLabel*, 7> m_statusLabels{};
    QLabel* m_hoverLabel = nullptr;
    QFrame* m_progressPanel = nullptr;
    QLabel* m_progressTitle = nullptr;
    QLabel* m_progressMessage = nullptr;
    QPushButton* m_progressCancel = nullptr;

    // The items panel: the data-sheet items in one frame, the other reports'
    // items in another; each frame has its own sort group and first-page box.
    QFrame* m_itemsPanel = nullptr;
    // Holds the panel: its size, or the window's room where the panel is
    // larger, and then it scrolls.
    QScrollArea* m_itemsScroller = nullptr;
    // Where the panel stands when the window has room for it, in pixels.
    QPoint m_itemsPlace;
    QLabel* m_itemsCaption = nullptr;
    QFrame* m_sheetItemsFrame = nullptr;
    QFrame* m_otherItemsFrame = nullptr;
    QGroupBox* m_headingGroup = nullptr;
    QGroupBox* m_listFormatGroup = nullptr;
    std::array<QGroupBox*, 2> m_sortGroups{};
    std::array<QCheckBox*, sheetitem::Count> m_sheetItems{};
    std::array<QCheckBox*, otheritem::Count> m_otherItems{};
    // Which pages print the heading, and how the family names list is laid
    // out (formatoption).
    std::array<QRadioButton*, formatoption::Count> m_formatOptions{};
    // By name and by number, a pair beside each item set (sortoption).
    std::array<QRadioButton*, sortoption::Count> m_sortOptions{};
    std::array<QLabel*, firstpagebox::Count> m_firstPageLabels{};
    std::array<QLineEdit*, firstpagebox::Count> m_firstPageBoxes{};
    QLabel* m_generationsLabel = nullptr;
    QLineEdit* m_generationsBox = nullptr;
    QLabel* m_familyNameLabel = nullptr;
    QLineEdit* m_familyNameBox = nullptr;
    QPushButton* m_selectAllSheetButton = nullptr;
    QPushButton* m_selectAllOtherButton = nullptr;
    std::array<QPushButton*, PanelButtonCount> m_panelButtons{};
};
