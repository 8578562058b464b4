#include "print/printpreviewwindow.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>

#include "database/messages.h"
#include "database/namefit.h"
#include "database/vars.h"
#include "platform/core/dialogservice.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/panel.h"
#include "platform/gui/printcontrol.h"
#include "platform/gui/qtdialogservice.h"
#include "platform/gui/twips.h"
#include "print/pagestart.h"
#include "print/previewrules.h"
#include "print/print.h"
#include "print/reportbuilders.h"
#include "windowhelpers/fcdlg.h"
#include "windowhelpers/mainwindowroads.h"

namespace {

constexpr double ButtonBarHeight = 480;
constexpr double StatusStripHeight = 330;
constexpr double BarButtonTop = 40;
constexpr double BarButtonHeight = 390;

}  // namespace

int PrintPreviewWindow::systemPrinterOrientation() {
    return QtDialogService::printer().pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void PrintPreviewWindow::setSystemPrinterOrientation(int orientation) {
    QtDialogService::printer().setPageOrientation(orientation == 2 ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait);
}

void ShowPrintPreview(QWidget* owner) {
    PrintPreviewWindow preview(owner);
    preview.Form_Load();
    if (!preview.unloaded()) preview.showModal();
    PrintType = 0;
}

PrintPreviewWindow::PrintPreviewWindow(QWidget* parent)
    : DialogBase(QStringLiteral("frmPrintPreview"), parent) {
    setWindowTitle(QStringLiteral("Print Preview"));
    QFont measuring(QStringLiteral("MS Sans Serif"));
    measuring.setPointSizeF(8.25);
    measuring.setBold(true);
    m_picDummy.setFont(measuring);
    buildFrame();
    buildItemsPanel();
    m_ctx.reset(new ReportContext{m_printer->document(), m_items, m_vars, *this});
    ConnectPageStart(*m_ctx, this);
    setHints();
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

PageDocument& PrintPreviewWindow::document() {
    return m_printer->document();
}

// ---- The frame ------------------------------------------------------------------------

void PrintPreviewWindow::buildFrame() {
    const double W = screen::widthTwips();
    const double H = screen::heightTwips();
    setFormSize(W, H);
    move(0, 0);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    QMenu* options = m_menuBar->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    QAction* settings = options->addAction(QStringLiteral("Program Settings"));
    settings->setObjectName(QStringLiteral("mnuProgramSettings"));
    connect(settings, &QAction::triggered, this, [this] {
        if (const auto& options = mainWindowRoads().programOptions) options(this);
    });
    QAction* help = m_menuBar->addAction(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(help, &QAction::triggered, this, [this] { showHelp(); });
    const int menuHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, width(), menuHeight);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setGeometry(0, menuHeight, width(), height() - menuHeight);
    // The window sees every event of its controls (DialogBase filters the
    // whole application), so moves over its free area arrive here.
    m_client->setMouseTracking(true);
    const double clientHeight = twips::height(m_client);

    m_buttonBar = makeControl<Panel>(QStringLiteral("picButtonBar"), 0, 0, W, ButtonBarHeight, m_client);
    m_butSetItems = makeButton(QStringLiteral("butSetItems"), QStringLiteral("Set &Items"), 60, BarButtonTop,
                               1100, BarButtonHeight, m_buttonBar);
    m_lblPage = makeLabel(QStringLiteral("lblPage"), QString(), 0, BarButtonTop + 60, 600, 255, m_buttonBar);
    const char* pageCaptions[5] = {"Next >", "<  Prev", "<< First", "Last >>", "&Go To"};
    for (int i = 0; i < 5; ++i) {
        m_butPage[i] = makeButton(QStringLiteral("butPage%1").arg(i), QString::fromLatin1(pageCaptions[i]), 0,
                                  BarButtonTop, i == 4 ? 800 : 900, BarButtonHeight, m_buttonBar);
        connect(m_butPage[i], &QPushButton::clicked, this, [this, i] { butPage_Click(i); });
    }
    m_text2 = makeTextBox(QStringLiteral("Text2"), 0, BarButtonTop, 600, BarButtonHeight, m_buttonBar);
    m_cmdPrint = makeButton(QStringLiteral("cmdPrint"), QStringLiteral("&Print"), 0, BarButtonTop, 900,
                            BarButtonHeight, m_buttonBar);
    m_butZoom[0] = makeButton(QStringLiteral("butZoom0"), QStringLiteral("Zoom Out"), 0, BarButtonTop, 1000,
                              BarButtonHeight, m_buttonBar);
    m_butZoom[1] = makeButton(QStringLiteral("butZoom1"), QStringLiteral("Zoom In"), 0, BarButtonTop, 1000,
                              BarButtonHeight, m_buttonBar);
    m_butCancel = makeButton(QStringLiteral("butCancel"), QStringLiteral("E&xit"), 0, BarButtonTop, 900,
                             BarButtonHeight, m_buttonBar);
    for (QWidget* w : {static_cast<QWidget*>(m_lblPage), static_cast<QWidget*>(m_text2)}) w->hide();
    for (QPushButton* b : m_butPage) {
        b->hide();
        b->setEnabled(false);
    }
    m_text2->setEnabled(false);
    connect(m_butSetItems, &QPushButton::clicked, this, &PrintPreviewWindow::butSetItems_Click);
    connect(m_text2, &QLineEdit::textChanged, this, &PrintPreviewWindow::Text2_Change);
    connect(m_cmdPrint, &QPushButton::clicked, this, &PrintPreviewWindow::cmdPrint_Click);
    connect(m_butZoom[0], &QPushButton::clicked, this, [this] { butZoom_Click(0); });
    connect(m_butZoom[1], &QPushButton::clicked, this, [this] { butZoom_Click(1); });
    connect(m_butCancel, &QPushButton::clicked, this, &PrintPreviewWindow::butCancel_Click);
    setCancelButton(m_butCancel);

    m_viewPort = makeControl<QFrame>(QStringLiteral("vsViewPort1"), 0, ButtonBarHeight + 10, W,
                                     clientHeight - ButtonBarHeight - StatusStripHeight - 20, m_client);
    m_viewPort->setMouseTracking(true);
    m_printer = makeControl<PrintControl>(QStringLiteral("VSPrinter1"), 0, 0, W,
                                          twips::height(m_viewPort) - 10, m_viewPort);
    // Nothing is shown until a builder has fitted the control into the view.
    m_printer->hide();
    connect(m_printer, &PrintControl::mouseMove, this, [this] {
        HideHoverLabel();
        m_vars.PointerOnCancel = false;
    });
    connect(&m_printer->document(), &PageDocument::zoomChanged, this,
            [this](int zoom) { m_label3[5]->setText(ZoomLabel(zoom)); });

    m_picture1 = makeControl<Panel>(QStringLiteral("Picture1"), 0, clientHeight - StatusStripHeight, W,
                                    StatusStripHeight, m_client);
    m_picture1->setPanelStyle(Panel::Flat);
    connect(m_picture1, &Panel::mouseMove, this, [this] { HideHoverLabel(); });
    for (int i = 0; i < 7; ++i) {
        m_label3[i] =
            makeControl<MouseLabel>(QStringLiteral("Label3%1").arg(i), 0, 45, 1000, 240, m_picture1);
        m_label3[i]->setTextFormat(Qt::PlainText);
        connect(m_label3[i], &MouseLabel::mouseMove, this, [this, i] { Label3_MouseMove(i); });
    }
    m_label3[0]->hide();
    // The hover label stands just above the status strip.
    m_label5 = makeLabel(QStringLiteral("Label5"), QString(), 0, clientHeight - StatusStripHeight - 270, 1000,
                         255, m_client);
    m_label5->setAutoFillBackground(true);
    m_label5->setStyleSheet(QStringLiteral("background: #ffffe1; border: 1px solid black;"));
    m_label5->hide();

    m_pnlPrinting = makeFrame(QStringLiteral("pnlPrinting"), 0, 0, 4200, 1900, m_client);
    m_pnlPrinting->setFrameShape(QFrame::Panel);
    m_pnlPrinting->setFrameShadow(QFrame::Raised);
    m_pnlPrinting->setLineWidth(2);
    m_pnlPrinting->setAutoFillBackground(true);
    m_label7 =
        makeLabel(QStringLiteral("Label7"), QStringLiteral("Printing"), 120, 120, 3960, 300, m_pnlPrinting);
    QFont bold = m_label7->font();
    bold.setBold(true);
    m_label7->setFont(bold);
    m_label7->setAlignment(Qt::AlignCenter);
    m_label6 = makeLabel(QStringLiteral("Label6"), QString(), 120, 480, 3960, 720, m_pnlPrinting);
    m_label6->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Cancel"), 1500, 1320, 1200, 390,
                            m_pnlPrinting);
    m_command2->setMouseTracking(true);
    connect(m_command2, &QPushButton::clicked, this, &PrintPreviewWindow::Command2_Click);
    m_pnlPrinting->hide();
}

void PrintPreviewWindow::layoutButtonBar() {
    const double W = screen::widthTwips();
    auto right = [](QWidget* w) { return twips::left(w) + twips::width(w); };
    twips::setLeft(m_lblPage, twips::left(m_butSetItems) + 1.1 * twips::width(m_butSetItems));
    struct Step {
        QWidget* control;
        double gap;
    };
    const Step steps[] = {{m_butPage[2], 0},  {m_butPage[1], 30},  {m_butPage[0], 30},
                          {m_butPage[3], 30}, {m_butPage[4], 100}, {m_text2, 30},
                          {m_cmdPrint, 80},   {m_butZoom[1], 80},  {m_butZoom[0], 10}};
    QWidget* before = m_lblPage;
    for (const Step& s : steps) {
        twips::setLeft(s.control, right(before) + s.gap);
        before = s.control;
    }
    twips::setTop(m_butCancel, BarButtonTop);
    twips::setLeft(m_butCancel, W - twips::width(m_butCancel) - 40);
    for (QWidget* w : {static_cast<QWidget*>(m_butPage[0]), static_cast<QWidget*>(m_butPage[1]),
                       static_cast<QWidget*>(m_butPage[2]), static_cast<QWidget*>(m_butPage[3]),
                       static_cast<QWidget*>(m_butPage[4]), static_cast<QWidget*>(m_cmdPrint),
                       static_cast<QWidget*>(m_butZoom[0]), static_cast<QWidget*>(m_butZoom[1]),
                       static_cast<QWidget*>(m_butSetItems)})
        twips::setTop(w, twips::top(m_butCancel));
}

void PrintPreviewWindow::layoutStatusLine(bool compact) {
    // Left to right in the order 0, 6, 1, 2, 3, 4, 5.
    const int order[7] = {0, 6, 1, 2, 3, 4, 5};
    std::array<double, 7> widths = {4000, 2800, 3000, 1100, 2600, 1300, 1300};
    double gap = 60;
    double left = 60;
    if (compact) {
        widths[0] = 3000;
        widths[4] = 1300;
        gap = 20;
        left = 10;
    }
    // The summary of a build (label 0) is read whole: its label grows to
    // the text and the others move along.
    const QString summary = m_label3[0]->text();
    if (!summary.isEmpty())
        widths[0] =
            std::max(widths[0], twips::fromPixels(m_label3[0]->fontMetrics().horizontalAdvance(summary) + 4));
    m_compactStatusLine = compact;
    for (int k : order) {
        twips::setLeft(m_label3[k], left);
        twips::setWidth(m_label3[k], widths[k]);
        left += widths[k] + gap;
    }
}

void PrintPreviewWindow::setTip(QWidget* control, const QString& text) {
    setHint(control, text, HintTo::TooltipOnly);
}

void PrintPreviewWindow::setHints() {
    setTip(m_butPage[0], QStringLiteral("Go to the Next Pge"));
    setTip(m_butPage[1], QStringLiteral("Go to the Previous Page."));
    setTip(m_butPage[2], QStringLiteral("Go to the First Page."));
    setTip(m_butPage[3], QStringLiteral("Go to the Last Page."));
    setTip(m_butPage[4], QStringLiteral("Go to Page Number."));
    setTip(m_text2, QStringLiteral("Go to Page Number."));
    setTip(m_butZoom[0], QStringLiteral("Zoom Out."));
    setTip(m_butZoom[1], QStringLiteral("Zoom In."));
    setTip(m_cmdPrint, QStringLiteral("Print the Page(s)."));
    setTip(m_butCancel, QStringLiteral("Exit Print Preview - Return to the Family Tree."));
    setTip(m_butSetItems, QStringLiteral("Select the Items to Include on the Printout."));
    const char* tips[9] = {"Select Printer, PaperSize, Orientation and other Printer Properties.",
                           "Select the Printing font.",
                           "Load a Previously Saved Printing Configuration.",
                           "Save this Printing Configurtion.",
                           "Re-generate the Preview.",
                           "Print the Page(s).",
                           "Close Set Items to View Preview",
                           "Get Help.",
                           "Set the Page Margins."};
    for (int i = 0; i < 9; ++i) setTip(m_command1[i], QString::fromLatin1(tips[i]));
}

void PrintPreviewWindow::Form_Load() {
    m_vars.report = ReportTypeOf(PrintType);
    m_printerProblemText = BuildPrinterProblemText();
    PageDocument& doc = document();
    doc.setOrientation(systemPrinterOrientation() - 1);
    m_vars.ScreenWidthTwips = screen::widthTwips();
    doc.setZoom(StartZoom(SmallScreen, screen::widthTwips()));
    twips::setWidth(m_setItems, 9000);
    m_savedOrientation = doc.orientation();
    m_vars.PageCount = 1;
    layoutStatusLine(screen::twipsPerPixelY() < 15 || SmallScreen);
    for (MouseLabel* l : m_label3) l->clear();
    layoutButtonBar();
    doc.setHeaderFontName(QStringLiteral("Arial"));
    doc.setHeaderFontSize(10);
    doc.setHeaderFontBold(false);
    doc.setColourMode(2);
    SetupForReportType();
    if (m_unloaded) return;
    m_cmdPrint->setEnabled(true);
    setBusyPointer(false);
    doc.setTableSeparators(QStringLiteral("|~"));
}

QString PrintPreviewWindow::titleNames() const {
    const ReportDescription& report = DescribeReport(m_vars.report);
    if (report.titleNameWidth <= 0) return QString();
    QString names = PersonNameToFit(report.titleNameWidth, SelectedRec.PerNum, m_picDummy);
    // Without a partner shown a family is the person's alone.
    if (report.titleWithPartner && CouplePartner >= 1)
        names += QStringLiteral(" and ") + PersonNameToFit(report.titleNameWidth, CouplePartner, m_picDummy);
    return names;
}

bool PrintPreviewWindow::buildsOnActivation() const {
    return DescribeReport(m_vars.report).firstBuild == FirstBuild::OnActivation;
}

bool PrintPreviewWindow::printsToFile() const {
    const int item = DescribeReport(m_vars.report).printToFileItem;
    return item >= 0 && m_items.ticked3(item);
}

void PrintPreviewWindow::setBuildLock(bool locked) {
    m_buttonBar->setEnabled(!locked);
    m_menuBar->setEnabled(!locked);
    m_setItems->setEnabled(!locked);
}

void PrintPreviewWindow::GeneratePreview() {
    // A build never starts inside another (the activation of the time line
    // comes again when a message box closes during its build).
    if (m_building || m_unloaded) return;
    // A cancel of an earlier build must not stop this one.
    CancelFlag = false;
    m_closeAfterBuild = false;
    setBusy(true);
    setHelpContext(607);
    m_vars.NumGenerations = LeadingNumber(Trim(m_items.txtNumOfGenerations));
    if (!CheckSheetItemsSelected()) {
        m_buttonBar->hide();
        m_setItems->setEnabled(true);
        m_setItems->show();
        m_setItems->raise();
        setBusy(false);
        return;
    }
    document().setPreview(true);
    const bool panelWasEnabled = m_setItems->isEnabled();
    setBuildLock(true);
    setBusy(true);

    const ReportDescription& report = DescribeReport(m_vars.report);
    if (report.countsDescendants) m_vars.GenerationKeyFlag = 0;
    if (report.busyWhileBuilding) {
        processEvents();
        setBusyPointer(true);
    }
    if (report.titleAtBuild) setWindowTitle(report.titleAtBuild(titleNames()));
    m_building = true;
    m_itemsPanelAsked = false;
    RunReportBuilder(*m_ctx);
    m_building = false;
    // The build is over, whether or not its builder put its panel away.
    m_pnlPrinting->hide();
    if (DescribeReport(m_vars.report).countsDescendants) {
        m_label3[0]->setText(DescendantsSummary(SelectedRec.GivenNames.str(), SelectedRec.FamName.str(),
                                                m_vars.DescendantCount, m_vars.DeepestGeneration));
        m_label3[0]->show();
    }
    layoutStatusLine(m_compactStatusLine);

    m_buttonBar->setEnabled(true);
    m_menuBar->setEnabled(true);
    m_setItems->setEnabled(panelWasEnabled);
    m_buttonBar->show();
    // A report that refused to build asked for the items panel, so that the
    // user can change what it was asked for there.
    if (m_itemsPanelAsked && !CancelFlag && !m_closeAfterBuild) showItemsPanel();
    if (CancelFlag || m_closeAfterBuild) {
        document().killDoc();
        setBusyPointer(false);
        butCancel_Click();
        return;
    }
    setBusy(false);
    setBusyPointer(false);
}

void PrintPreviewWindow::ShowProgressPanel(const QString& title, const QString& message) {
    // Centred on the screen, wherever the window stands.
    const QPoint centre = m_client->mapFromGlobal(
        QPoint(twips::toPixels(screen::widthTwips()) / 2, twips::toPixels(screen::heightTwips()) / 2));
    m_pnlPrinting->move(centre.x() - m_pnlPrinting->width() / 2, centre.y() - m_pnlPrinting->height() / 2);
    m_label7->setText(title);
    m_label6->setText(message);
    m_pnlPrinting->show();
    m_pnlPrinting->raise();
}

void PrintPreviewWindow::FitPreviewToViewport() {
    m_printer->hide();
    processEvents();
    twips::setGeometry(m_printer, 0, 0, twips::width(m_viewPort), twips::height(m_viewPort) - 10);
    m_printer->show();
}

bool PrintPreviewWindow::PrinterErrorPrompt() {
    return MsgBox(m_printerProblemText, mb::OKCancel, QStringLiteral("Printer Problem")) == mb::OK;
}

void PrintPreviewWindow::Command2_Click() {
    CancelFlag = true;
    m_pnlPrinting->hide();
}

void PrintPreviewWindow::Command2_MouseMove() {
    processEvents();
    m_vars.PointerOnCancel = true;
    unsetCursor();
}

void PrintPreviewWindow::butCancel_Click() {
    if (m_unloaded) return;
    if (m_building) {
        // The builder returns first; the window closes after it.
        CancelFlag = true;
        m_closeAfterBuild = true;
        return;
    }
    m_setItems->hide();
    m_viewPort->hide();
    processEvents();
    document().setOrientation(m_savedOrientation);
    PrintType = 0;
    m_vars.report = ReportType::None;
    unloadWindow();
}

void PrintPreviewWindow::unloadWindow() {
    m_unloaded = true;
    PageDocument& doc = document();
    doc.killDoc();
    doc.setOrientation(m_savedOrientation);
    setSystemPrinterOrientation(m_savedOrientation + 1);
    // A cancelled build leaves nothing behind for the next window.
    CancelFlag = false;
    setBusyPointer(false);
    done(QDialog::Rejected);
}

void PrintPreviewWindow::closeEvent(QCloseEvent* event) {
    if (m_unloaded) {
        event->accept();
        return;
    }
    if (m_building) {
        // Never away under a running builder: it stops at its next look at
        // CancelFlag, and the window closes when it has returned.
        CancelFlag = true;
        m_closeAfterBuild = true;
        event->ignore();
        return;
    }
    document().killDoc();
    butCancel_Click();
    event->accept();
}

bool PrintPreviewWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && buildsOnActivation() && !m_building && !m_unloaded &&
        !m_activationBuildQueued) {
        // Built once the window is on the screen, and again each time it
        // becomes active.
        m_activationBuildQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_activationBuildQueued = false;
                if (m_building || m_unloaded || !buildsOnActivation()) return;
                ShowProgressPanel(QStringLiteral("Gathering Dates"), NL + QStringLiteral("Please Wait"));
                GeneratePreview();
            },
            Qt::QueuedConnection);
    }
    return DialogBase::event(e);
}

bool PrintPreviewWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_txtNumOfGenerations || watched == m_txtFamName) {
        if (e->type() == QEvent::FocusIn) m_textBoxHasFocus = true;
        if (e->type() == QEvent::FocusOut) m_textBoxHasFocus = false;
        if (watched == m_txtNumOfGenerations && e->type() == QEvent::FocusIn)
            m_txtNumOfGenerations->setSelection(0, 7);
        if (watched == m_txtNumOfGenerations && e->type() == QEvent::FocusOut)
            m_vars.NumGenerations = LeadingNumber(Trim(m_txtNumOfGenerations->text()));
    } else if (watched == m_text2 && e->type() == QEvent::FocusIn) {
        m_text2->setSelection(0, 4);
    } else if ((watched == m_text1[0] || watched == m_text1[1]) && e->type() == QEvent::FocusIn) {
        static_cast<QLineEdit*>(watched)->setSelection(0, 7);
    } else if (watched == m_command2 && e->type() == QEvent::MouseMove) {
        Command2_MouseMove();
    } else if ((watched == m_client || watched == m_viewPort) && e->type() == QEvent::MouseMove) {
        HideHoverLabel();
    }
    return DialogBase::eventFilter(watched, e);
}

// ---- ReportHost ---------------------------------------------------------------------------

void PrintPreviewWindow::showProgressPanel(const QString& title, const QString& message) {
    ShowProgressPanel(title, message);
}
void PrintPreviewWindow::hideProgressPanel() {
    m_pnlPrinting->hide();
}
void PrintPreviewWindow::setProgressMessage(const QString& message) {
    m_label6->setText(message);
}
void PrintPreviewWindow::fitPreviewToViewport() {
    FitPreviewToViewport();
}
void PrintPreviewWindow::updatePageControls() {
    UpdatePageControls();
}
void PrintPreviewWindow::setStatusLabel(int k, const QString& text) {
    if (k < 0 || k >= 7) return;
    m_label3[k]->setText(text);
    // Label 0 starts hidden; the reports that write to it (the descendants
    // chart and the people lists) show it.
    if (k == 0) m_label3[0]->show();
}
void PrintPreviewWindow::processEvents() {
    QApplication::processEvents();
}
void PrintPreviewWindow::setBusy(bool busy) {
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}
bool PrintPreviewWindow::printerErrorPrompt() {
    return PrinterErrorPrompt();
}

// ---- Pages, zoom and status line ---------------------------------------------------------

void PrintPreviewWindow::UpdatePageControls() {
    m_vars.PageCount = document().pageCount();
    m_text2->setText(QString());
    if (m_vars.PageCount < 1) {
        for (int i : {0, 1, 2, 3}) m_butPage[i]->hide();
        m_butPage[4]->setEnabled(false);
        m_text2->setEnabled(false);
    } else {
        for (QPushButton* b : m_butPage) b->show();
        m_text2->show();
        m_lblPage->show();
    }
    if (m_vars.PageCount != 1) {
        m_butPage[0]->setEnabled(true);
        m_butPage[3]->setEnabled(true);
        m_text2->setEnabled(true);
        m_lblPage->show();
    } else {
        for (QPushButton* b : m_butPage) b->setEnabled(false);
        m_text2->setEnabled(false);
        m_lblPage->setEnabled(false);
    }
    m_label3[6]->setText(PageLabel(document().previewPage(), m_vars.PageCount));
}

void PrintPreviewWindow::DisplayPromptInfo(const QString& s0, const QString& s1, const QString& s2,
                                           const QString& s3, const QString& s4, const QString& s5) {
    for (int k = 0; k < 6; ++k) m_label3[k]->clear();
    const QString texts[6] = {s0, s1, s2, s3, s4, s5};
    for (int k = 0; k < 6; ++k) m_label3[k]->setText(texts[k]);
}

void PrintPreviewWindow::butPage_Click(int index) {
    PageDocument& doc = document();
    const int count = m_vars.PageCount;
    auto enable = [this](std::initializer_list<int> buttons, bool on) {
        for (int b : buttons) m_butPage[b]->setEnabled(on);
    };
    switch (index) {
        case 0:
            doc.setPreviewPage(doc.previewPage() + 1);
            if (doc.previewPage() == count) {
                enable({0, 3}, false);
                enable({1, 2}, true);
            }
            break;
        case 1: {
            const int page = std::max(1, doc.previewPage() - 1);
            doc.setPreviewPage(page);
            if (page == 1) {
                enable({1, 2, 4}, false);
                enable({0, 3}, true);
            }
            break;
        }
        case 2:
            doc.setPreviewPage(1);
            enable({1, 2}, false);
            enable({0, 3}, true);
            break;
        case 3:
            doc.setPreviewPage(count);
            enable({1, 2}, true);
            enable({0, 3}, false);
            break;
        case 4: {
            const int wanted = GoToIndex(m_text2->text(), m_vars.FirstPageNumber);
            if (wanted < 1 || wanted > count) {
                MsgBox(GoToRefusal(m_vars.FirstPageNumber, count), mb::Critical,
                       QStringLiteral("Go To Page"));
                m_text2->setText(QString::number(m_vars.FirstPageNumber));
                m_text2->setSelection(0, 4);
                return;
            }
            if (wanted == 1 && count > 1) {
                enable({1, 2}, false);
                enable({0, 3}, true);
            } else if (wanted == count) {
                enable({1, 2}, true);
                enable({0, 3}, false);
            }
            m_text2->setText(QString());
            m_butPage[4]->setEnabled(false);
            m_butPage[4]->setDefault(false);
            doc.setPreviewPage(wanted);
            break;
        }
        default:
            return;
    }
    const int shown = doc.previewPage();
    if (shown >= 2 && shown <= count - 1) enable({0, 1, 2, 3}, true);
    m_label3[6]->setText(PageLabel(m_vars.FirstPageNumber + shown - 1, count));
}

void PrintPreviewWindow::butZoom_Click(int index) {
    PageDocument& doc = document();
    doc.setZoom(index == 1 ? ZoomedIn(doc.zoom()) : ZoomedOut(doc.zoom()));
    m_label3[5]->setText(ZoomLabel(doc.zoom()));
}

void PrintPreviewWindow::Text2_Change() {
    m_butPage[4]->setEnabled(true);
    m_butPage[4]->setDefault(true);
}

void PrintPreviewWindow::Text1_Change(int index) {
    m_items.Text1[index] = m_text1[index]->text();
    m_command1[4]->setEnabled(true);
    if (!m_text1[index]->isEnabled()) return;
    if (LeadingNumber(m_text1[index]->text()) < 1) {
        // Setting the text runs this again, which then accepts it.
        m_text1[index]->setText(QStringLiteral("1"));
        return;
    }
    m_vars.FirstPageNumber = LeadingNumber(m_text1[index]->text());
}

void PrintPreviewWindow::Label3_MouseMove(int index) {
    MouseLabel* label = m_label3[index];
    m_label5->clear();
    m_label5->hide();
    const double w = CInt(twips::fromPixels(QFontMetrics(font()).horizontalAdvance(label->text())));
    // The label's place in the window, since the hover text stands beside it.
    const double left = twips::fromPixels(label->mapTo(m_client, QPoint(0, 0)).x());
    if (screen::widthTwips() - 20 < CInt(left) + w)
        twips::setLeft(m_label5, left - 20 - w);
    else
        twips::setLeft(m_label5, left);
    QString text;
    switch (index) {
        case 0:
        case 1:
            text = label->text() + QLatin1Char(' ');
            break;
        case 2:
            text = QStringLiteral("Printer - ") + label->text() + QLatin1Char(' ');
            break;
        case 4:
            text = QStringLiteral("Paper Size - ") + label->text() + QLatin1Char(' ');
            break;
        default:
            return;
    }
    m_label5->setText(text);
    m_label5->adjustSize();
    m_label5->show();
    m_label5->raise();
}

void PrintPreviewWindow::HideHoverLabel() {
    m_label5->clear();
    m_label5->hide();
}

bool PrintPreviewWindow::keyPreview(QKeyEvent* e) {
    if (m_textBoxHasFocus) return false;
    const int key = e->key();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // A letter typed into a box acts and still reaches the box.
    const bool consume = !qobject_cast<QLineEdit*>(QApplication::focusWidget());
    auto press = [](QPushButton* b) {
        if (!b->isEnabled() || b->isHidden()) return false;
        b->click();
        return true;
    };
    bool acted = false;
    if (!m_buttonBar->isHidden()) {
        if (ctrl) {
            if ((key == Qt::Key_End || key == Qt::Key_N) && m_butPage[0]->isEnabled()) {
                butPage_Click(3);
                acted = true;
            } else if ((key == Qt::Key_Home || key == Qt::Key_R) && m_butPage[1]->isEnabled()) {
                butPage_Click(2);
                acted = true;
            }
        } else if ((key == Qt::Key_PageUp || key == Qt::Key_R) && m_butPage[1]->isEnabled()) {
            butPage_Click(1);
            acted = true;
        } else if ((key == Qt::Key_PageDown || key == Qt::Key_N) && m_butPage[0]->isEnabled()) {
            butPage_Click(0);
            acted = true;
        } else if (key == Qt::Key_C || key == Qt::Key_I || key == Qt::Key_P) {
            // Nothing while a build runs: the bar is disabled then.
            if (m_buttonBar->isEnabled() && !m_building) {
                if (key == Qt::Key_C) butCancel_Click();
                if (key == Qt::Key_I) butSetItems_Click();
                if (key == Qt::Key_P) cmdPrint_Click();
            }
            acted = true;
        }
    } else {
        switch (key) {
            case Qt::Key_A:
                if (!m_building) {
                    butSelectAll_Click();
                    butSelectAllDescend_Click();
                }
                acted = true;
                break;
            case Qt::Key_F:
                acted = press(m_command1[1]);
                break;
            case Qt::Key_L:
                acted = press(m_command1[2]);
                break;
            case Qt::Key_M:
                acted = press(m_command1[8]);
                break;
            case Qt::Key_P:
                acted = press(m_command1[5]);
                break;
            case Qt::Key_S:
                acted = press(m_command1[3]);
                break;
            case Qt::Key_T:
                acted = press(m_command1[0]);
                break;
            case Qt::Key_V:
                acted = press(m_command1[4]);
                break;
            case Qt::Key_X:
                acted = press(m_command1[6]);
                break;
            default:
                break;
        }
    }
    return acted && consume;
}

// ---- Printing -------------------------------------------------------------------------

void PrintPreviewWindow::cmdPrint_Click() {
    if (m_building) return;
    m_vars.NumGenerations = LeadingNumber(Trim(m_items.txtNumOfGenerations));
    m_setItems->hide();
    setBusy(true);
    if (printsToFile()) {
        // The text of the last build is empty or stale when Print to File was
        // off then: the list is put together afresh, as the panel's Print does.
        BuildFamilyNamesList(*m_ctx);
        SaveListToFile();
        if (!m_unloaded) setBusy(false);
        return;
    }
    m_buttonBar->setEnabled(false);
    PrintPages(m_vars.FirstPageNumber, m_vars.FirstPageNumber + document().pageCount() - 1);
    m_buttonBar->setEnabled(true);
    setBusyPointer(false);
    setBusy(false);
    setEnabled(true);
}

void PrintPreviewWindow::PrintPages(int first, int last) {
    PageDocument& doc = document();
    if (doc.pageCount() < 1) return;
    const int shown = doc.previewPage();
    fCdlgHost().setOwnerScreen();
    fCdlg_DialogType(1);
    PrintDialogRequest request;
    request.title = QStringLiteral("Print Data Sheet");
    request.flags = cdl::PDNoSelection | 0x100 | 0x40000 | cdl::PDHidePrintToFile;
    request.fromPage = first;
    request.toPage = last;
    request.minPage = first;
    request.maxPage = last;
    request.placement = fCdlg_cdlg().Placement;
    const PrintDialogResult choice = dialogService().print(request);
    // Cancel prints nothing and keeps the preview as it is.
    if (!choice.accepted) return;
    const PrintControl::PrintResult result = m_printer->printChoice(choice, first);
    doc.setPreviewPage(shown);
    // A failed job keeps the document, so that the user can put the printer
    // right and print again.
    if (result == PrintControl::Failed)
        MsgBox(m_printerProblemText + NL + NL + m_printer->lastError(), mb::OKOnly | mb::Exclamation,
               QStringLiteral("Printer Problem"));
}

void PrintPreviewWindow::SaveListToFile() {
    fCdlgHost().setOwnerScreen();
    fCdlg_DialogType(0);
    CommonDialog& dialog = fCdlg_cdlg();
    dialog.Flags = cdl::OFNOverwritePrompt | cdl::OFNNoChangeDir | cdl::OFNPathMustExist;
    dialog.DialogTitle = QStringLiteral("Save List of ") + Msg[msg::FamilyNameField] + QStringLiteral("s");
    dialog.Filter = QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*|");
    dialog.FilterIndex = 1;
    dialog.DefaultExt = QStringLiteral("txt");
    // The dialog is shared: without this it would offer the family file or
    // GEDCOM file last chosen, for the list to be written over.
    dialog.FileName.clear();
    if (!dialog.ShowSave()) return;
    // The old file stays as it was unless the whole list was written.
    QSaveFile file(dialog.FileName);
    bool saved = file.open(QIODevice::WriteOnly);
    if (saved) {
        const QByteArray bytes = text::toCp1252(m_vars.ListText);
        saved = file.write(bytes) == bytes.size() && file.commit();
    }
    if (!saved) {
        MsgBox(QStringLiteral("The list of ") + Msg[msg::FamilyNameField] +
                   QStringLiteral("s could not be saved  ") + NL + QStringLiteral("as ") + dialog.FileName +
                   NL + file.errorString(),
               mb::Critical, QStringLiteral("Save Family Names to File"));
        return;
    }
    MsgBox(QStringLiteral("The list of ") + Msg[msg::FamilyNameField] + QStringLiteral("s has been saved  ") +
               NL + QStringLiteral("as ") + dialog.FileName,
           mb::Information, QStringLiteral("Save Family Names to File"));
    butCancel_Click();
}
