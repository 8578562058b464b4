#pragma once
// The print preview "frmPrintPreview": every report is built into its print
// control by the report's builder (reportbuilders.h) and then paged, zoomed
// and printed here. The window owns the one ReportContext the builders and
// the page start work on: the print control's document, the items panel's
// values (kept in step with its check boxes and option buttons) and the
// preview's shared variables; it is the builders' ReportHost.
//
// Parts of the window: the button bar picButtonBar along the top, the view
// port vsViewPort1 holding the print control VSPrinter1, the status strip
// Picture1 with the status line Label3(0..6) and the hover label Label5, the
// progress panel pnlPrinting, and the items panel "frmSetItems" (its controls
// and rules are in printpreviewwindow_items.cpp).
//
// A value an item gets in code runs the same click rules as the user's click
// (setPrintStyle1, setPrintStyle3, setOption1, setOptSort), since the rules
// keep dependent items, the Preview button and the first-page boxes in step.
//
// While a builder runs, nothing can take the window away under it: the
// button bar, the items panel and the menus are disabled, the keys C, I and
// P do nothing, and a close request only sets CancelFlag; the window closes
// once the builder has returned.

#include <array>
#include <memory>

#include "platform/gui/dialogbase.h"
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
class MouseLabel;
class Panel;
class PrintControl;

class PrintPreviewWindow : public DialogBase, public ReportHost {
    Q_OBJECT
public:
    explicit PrintPreviewWindow(QWidget* parent = nullptr);
    ~PrintPreviewWindow() override;

    // ---- Frame: load, dispatch, progress, closing --------------------------
    // Lays the window out for the report in PrintType and runs the per-report setup, which
    // may build the report at once.
    void Form_Load();
    // The window has unloaded (Exit, or the report was left during load);
    // it is not to be shown again.
    bool unloaded() const { return m_unloaded; }
    // Builds the preview of the report: checks the items, runs the builder,
    // and closes the window when the build was cancelled.
    void GeneratePreview();
    bool building() const { return m_building; }
    void ShowProgressPanel(const QString& title, const QString& message);
    void FitPreviewToViewport();
    // The printer-problem message with OK and Cancel; true for OK.
    bool PrinterErrorPrompt();
    // Exit: restores the orientation, sets PrintType to 0 and unloads.
    void butCancel_Click();
    // The progress panel's Cancel and the mouse resting on it.
    void Command2_Click();
    void Command2_MouseMove();

    // ---- Per-report setup --------------------------------------------------
    // Titles, the items shown and their places for the report, its settings,
    // the status line, then the build or the items panel.
    void SetupForReportType();
    // The report's stored settings (the settings file) and the font choice.
    void LoadPrintSettings();
    void SavePrintSettings();
    void ChooseFont();
    // The descendants chart's generations box: 1 to 12, else a message and 12.
    void txtNumOfGenerations_Change();

    // ---- Pages, zoom and status line ---------------------------------------
    void UpdatePageControls();
    void DisplayPromptInfo(const QString& s0, const QString& s1, const QString& s2, const QString& s3,
                           const QString& s4, const QString& s5);
    // 0 "Next >", 1 "<  Prev", 2 "<< First", 3 "Last >>", 4 "&Go To".
    void butPage_Click(int index);
    // 0 "Zoom Out", 1 "Zoom In".
    void butZoom_Click(int index);
    void Text2_Change();
    void Text1_Change(int index);
    // The hover label over status label i; hidden again over the rest.
    void Label3_MouseMove(int index);
    void HideHoverLabel();

    // ---- Printing ----------------------------------------------------------
    void cmdPrint_Click();
    // Prints through the print dialog; first and last as the user numbers
    // the pages (from FirstPageNumber).
    void PrintPages(int first, int last);
    // Writes ListText to a text file the user chooses, then leaves.
    void SaveListToFile();

    // ---- Items panel -------------------------------------------------------
    void butSetItems_Click();
    bool CheckSheetItemsSelected();
    void butSelectAll_Click();
    void butSelectAllDescend_Click();
    void chkPrintStyle1_Click(int index);
    void chkPrintStyle3_Click(int index);
    void Option1_Click(int index);
    void optSort_Click(int index);
    void Command1_Click(int index);
    // Values set in code, each followed by its click rules.
    void setPrintStyle1(int index, int value);
    void setPrintStyle3(int index, int value);
    void setOption1(int index);
    void setOptSort(int index);
    // Preview enabled after a change (Print keeps its state); both enabled
    // by the printer setup.
    void enablePreviewAndPrint();
    void enablePreviewAndPrintButtons();

    // ---- What builders and tests reach -------------------------------------
    ReportContext& context() { return *m_ctx; }
    PreviewVars& vars() { return m_vars; }
    ReportItems& items() { return m_items; }
    PrintControl* VSPrinter1() const { return m_printer; }
    PageDocument& document();
    int SavedOrientation() const { return m_savedOrientation; }

    // The system printer's orientation, 1 portrait and 2 landscape: the print
    // control starts from it, and the preview leaves it as it found it.
    static int systemPrinterOrientation();
    static void setSystemPrinterOrientation(int orientation);

    // ReportHost
    void showProgressPanel(const QString& title, const QString& message) override;
    void hideProgressPanel() override;
    void setProgressMessage(const QString& message) override;
    void fitPreviewToViewport() override;
    void updatePageControls() override;
    void setStatusLabel(int k, const QString& text) override;
    void processEvents() override;
    void setBusy(bool busy) override;
    bool printerErrorPrompt() override;
    void showItemsPanel() override;

protected:
    bool keyPreview(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    void buildItemsPanel();
    void layoutButtonBar();
    void layoutStatusLine(bool compact);
    void setHints();
    // A tooltip that follows the on-screen prompts switch.
    void setTip(QWidget* control, const QString& text);
    // The window goes: the print control's orientation back, PrintType 0,
    // no cancel left pending.
    void unloadWindow();
    // The button bar, the items panel and the menus while a builder runs.
    void setBuildLock(bool locked);
    // The names the report's window title shows, fitted as the report asks.
    QString titleNames() const;
    // The report is built each time the window becomes active.
    bool buildsOnActivation() const;
    // The report's Print to File item is ticked.
    bool printsToFile() const;
    // What each report shows of the items panel: its check boxes' places,
    // captions and frames.
    void layoutItemsPanel();
    // Select All's caption and tooltip from the items of a range.
    void setSelectAllCaption(QPushButton* button, const QList<int>& items, bool sheetItems);
    // Sets a box's value without its click rules (the rules themselves use it).
    void putPrintStyle1(int index, int value);
    void putPrintStyle3(int index, int value);
    void placeItemsPanel();
    // The family names' "4 Columns" for the report font and orientation.
    void applyFourColumnsRule();
    void showStatusLine();
    // The status line's font, orientation and paper after Load Cfg.
    void showLoadedSettings();

    ReportItems m_items;
    PreviewVars m_vars;
    std::unique_ptr<ReportContext> m_ctx;
    QtTextMeasurer m_picDummy;

    bool m_unloaded = false;
    bool m_building = false;
    bool m_closeAfterBuild = false;
    bool m_textBoxHasFocus = false;
    bool m_activationBuildQueued = false;
    // A build asked for the items panel (a refusal the user can answer there).
    bool m_itemsPanelAsked = false;
    int m_savedOrientation = 0;
    bool m_compactStatusLine = false;
    QString m_printerProblemText;

    // The frame.
    QMenuBar* m_menuBar = nullptr;
    QWidget* m_client = nullptr;
    Panel* m_buttonBar = nullptr;  // picButtonBar
    QPushButton* m_butSetItems = nullptr;
    QLabel* m_lblPage = nullptr;
    std::array<QPushButton*, 5> m_butPage{};
    QLineEdit* m_text2 = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    std::array<QPushButton*, 2> m_butZoom{};
    QPushButton* m_butCancel = nullptr;
    QFrame* m_viewPort = nullptr;  // vsViewPort1
    PrintControl* m_printer = nullptr;
    Panel* m_picture1 = nullptr;
    std::array<MouseLabel*, 7> m_label3{};
    QLabel* m_label5 = nullptr;
    QFrame* m_pnlPrinting = nullptr;
    QLabel* m_label7 = nullptr;
    QLabel* m_label6 = nullptr;
    QPushButton* m_command2 = nullptr;

    // The items panel.
    QFrame* m_setItems = nullptr;  // frmSetItems
    QLabel* m_lblPrintStyle = nullptr;
    QFrame* m_frame4 = nullptr;
    QFrame* m_frame6 = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QGroupBox* m_frame3 = nullptr;
    std::array<QGroupBox*, 2> m_frame2{};
    std::array<QCheckBox*, 25> m_chk1{};
    std::array<QCheckBox*, 14> m_chk3{};
    std::array<QRadioButton*, 6> m_option1{};
    std::array<QRadioButton*, 4> m_optSort{};
    std::array<QLabel*, 2> m_label4{};
    std::array<QLineEdit*, 2> m_text1{};
    QLabel* m_lblGenQuest = nullptr;
    QLineEdit* m_txtNumOfGenerations = nullptr;
    QLabel* m_lblFamName = nullptr;
    QLineEdit* m_txtFamName = nullptr;
    QPushButton* m_butSelectAll = nullptr;
    QPushButton* m_butSelectAllDescend = nullptr;
    std::array<QPushButton*, 9> m_command1{};
};
