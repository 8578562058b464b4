#include "print/printpreviewwindow.h"

#include <algorithm>
#include <optional>
#include <utility>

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
#include <QScrollArea>

#include "database/files.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/recordhelpers.h"
#include "database/vars.h"
#include "platform/core/dialogservice.h"
#include "platform/core/filewriter.h"
#include "platform/core/helptopics.h"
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
#include "windowhelpers/dialoghost.h"
#include "windowhelpers/mainwindowroads.h"
#include "windowhelpers/roadreport.h"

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

void ShowPrintPreview(OpenFamily& family, QWidget* owner, ReportType report, const ShownCouple& shown) {
    // A report of the selected person (and of the partner shown with him or
    // her) names them in its title: one who cannot be read is never
    // previewed as a blank; the command says why, and no window opens.
    const ReportDescription& described = DescribeReport(report);
    if (described.titleNameWidth > 0) {
        for (const int named :
             {int(family.selected.PerNum), described.titleWithPartner ? shown.partner : 0}) {
            if (named < 1) continue;
            if (const PersonRead read = PersonToShowOrFailure(family, named); !read) {
                setBusyPointer(false);
                ShowFileFailure(read.failure());
                return;
            }
        }
    }
    PrintPreviewWindow preview(family, report, owner);
    preview.vars().couple = shown;
    preview.load();
    if (!preview.unloaded()) preview.showModal();
}

PrintPreviewWindow::PrintPreviewWindow(OpenFamily& family, ReportType report, QWidget* parent)
    : DialogBase(QStringLiteral("frmPrintPreview"), parent), m_family(family), m_report(report) {
    setWindowTitle(QStringLiteral("Print Preview"));
    QFont measuring(QStringLiteral("MS Sans Serif"));
    measuring.setPointSizeF(8.25);
    measuring.setBold(true);
    m_titleMeasurer.setFont(measuring);
    buildFrame();
    buildItemsPanel();
    m_ctx.reset(new ReportContext{m_family, m_printControl->document(), m_items, m_vars, *this});
    ConnectPageStart(*m_ctx, this);
    setHints();
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

PageDocument& PrintPreviewWindow::document() {
    return m_printControl->document();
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
        if (const auto& options = mainWindowRoads().printPreviewOptions) options(this);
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
    // The bars span the window's inner width: the frame takes its share of
    // the screen's width, which would put their right ends out of sight.
    const double clientWidth = twips::width(m_client);

    m_buttonBar =
        makeControl<Panel>(QStringLiteral("picButtonBar"), 0, 0, clientWidth, ButtonBarHeight, m_client);
    m_setItemsButton = makeButton(QStringLiteral("butSetItems"), QStringLiteral("Set &Items"), 60,
                                  BarButtonTop, 1100, BarButtonHeight, m_buttonBar);
    m_pageLabel =
        makeLabel(QStringLiteral("lblPage"), QString(), 0, BarButtonTop + 60, 600, 255, m_buttonBar);
    const char* pageCaptions[PageButtonCount] = {"Next >", "<  Prev", "<< First", "Last >>", "&Go To"};
    for (int i = 0; i < PageButtonCount; ++i) {
        m_pageButtons[i] =
            makeButton(QStringLiteral("butPage%1").arg(i), QString::fromLatin1(pageCaptions[i]), 0,
                       BarButtonTop, i == GoToPage ? 800 : 900, BarButtonHeight, m_buttonBar);
        connect(m_pageButtons[i], &QPushButton::clicked, this,
                [this, i] { turnPage(static_cast<PageButton>(i)); });
    }
    m_goToBox = makeTextBox(QStringLiteral("Text2"), 0, BarButtonTop, 600, BarButtonHeight, m_buttonBar);
    m_printButton = makeButton(QStringLiteral("cmdPrint"), QStringLiteral("&Print"), 0, BarButtonTop, 900,
                               BarButtonHeight, m_buttonBar);
    m_zoomOutButton = makeButton(QStringLiteral("butZoom0"), QStringLiteral("Zoom Out"), 0, BarButtonTop,
                                 1000, BarButtonHeight, m_buttonBar);
    m_zoomInButton = makeButton(QStringLiteral("butZoom1"), QStringLiteral("Zoom In"), 0, BarButtonTop, 1000,
                                BarButtonHeight, m_buttonBar);
    m_exitButton = makeButton(QStringLiteral("butCancel"), QStringLiteral("E&xit"), 0, BarButtonTop, 900,
                              BarButtonHeight, m_buttonBar);
    for (QWidget* w : {static_cast<QWidget*>(m_pageLabel), static_cast<QWidget*>(m_goToBox)}) w->hide();
    for (QPushButton* b : m_pageButtons) {
        b->hide();
        b->setEnabled(false);
    }
    m_goToBox->setEnabled(false);
    connect(m_setItemsButton, &QPushButton::clicked, this, &PrintPreviewWindow::openItemsPanel);
    connect(m_goToBox, &QLineEdit::textChanged, this, &PrintPreviewWindow::goToBoxEdited);
    connect(m_printButton, &QPushButton::clicked, this, &PrintPreviewWindow::printDocument);
    connect(m_zoomOutButton, &QPushButton::clicked, this, &PrintPreviewWindow::zoomOut);
    connect(m_zoomInButton, &QPushButton::clicked, this, &PrintPreviewWindow::zoomIn);
    connect(m_exitButton, &QPushButton::clicked, this, &PrintPreviewWindow::exitPreview);
    setCancelButton(m_exitButton);

    m_viewPort = makeControl<QFrame>(QStringLiteral("vsViewPort1"), 0, ButtonBarHeight + 10, clientWidth,
                                     clientHeight - ButtonBarHeight - StatusStripHeight - 20, m_client);
    m_viewPort->setMouseTracking(true);
    m_printControl = makeControl<PrintControl>(QStringLiteral("VSPrinter1"), 0, 0, clientWidth,
                                               twips::height(m_viewPort) - 10, m_viewPort);
    // Nothing is shown until a builder has fitted the control into the view.
    m_printControl->hide();
    connect(m_printControl, &PrintControl::mouseMove, this, [this] {
        hideHoverLabel();
        m_vars.PointerOnCancel = false;
    });
    connect(&m_printControl->document(), &PageDocument::zoomChanged, this, [this](int zoom) {
        m_statusLabels[5]->setText(ZoomLabel(zoom));
        layoutStatusLine(m_compactStatusLine);
    });

    m_statusStrip = makeControl<Panel>(QStringLiteral("Picture1"), 0, clientHeight - StatusStripHeight,
                                       clientWidth, StatusStripHeight, m_client);
    m_statusStrip->setPanelStyle(Panel::Flat);
    connect(m_statusStrip, &Panel::mouseMove, this, [this] { hideHoverLabel(); });
    for (int i = 0; i < 7; ++i) {
        m_statusLabels[i] =
            makeControl<MouseLabel>(QStringLiteral("Label3%1").arg(i), 0, 45, 1000, 240, m_statusStrip);
        m_statusLabels[i]->setTextFormat(Qt::PlainText);
        // A label narrowed below its text (the font's, the printer's) says
        // so with "..", its whole text beside it under the pointer.
        m_statusLabels[i]->setCutShort(true);
        connect(m_statusLabels[i], &MouseLabel::mouseMove, this, [this, i] { showStatusHover(i); });
    }
    m_statusLabels[0]->hide();
    // The hover label stands just above the status strip.
    m_hoverLabel = makeLabel(QStringLiteral("Label5"), QString(), 0, clientHeight - StatusStripHeight - 270,
                             1000, 255, m_client);
    m_hoverLabel->setAutoFillBackground(true);
    m_hoverLabel->setStyleSheet(QStringLiteral("background: #ffffe1; border: 1px solid black;"));
    m_hoverLabel->hide();

    m_progressPanel = makeFrame(QStringLiteral("pnlPrinting"), 0, 0, 4200, 1900, m_client);
    m_progressPanel->setFrameShape(QFrame::Panel);
    m_progressPanel->setFrameShadow(QFrame::Raised);
    m_progressPanel->setLineWidth(2);
    m_progressPanel->setAutoFillBackground(true);
    m_progressTitle =
        makeLabel(QStringLiteral("Label7"), QStringLiteral("Printing"), 120, 120, 3960, 300, m_progressPanel);
    QFont bold = m_progressTitle->font();
    bold.setBold(true);
    m_progressTitle->setFont(bold);
    m_progressTitle->setAlignment(Qt::AlignCenter);
    m_progressMessage = makeLabel(QStringLiteral("Label6"), QString(), 120, 480, 3960, 720, m_progressPanel);
    m_progressMessage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_progressCancel = makeButton(QStringLiteral("Command2"), QStringLiteral("Cancel"), 1500, 1320, 1200, 390,
                                  m_progressPanel);
    m_progressCancel->setMouseTracking(true);
    connect(m_progressCancel, &QPushButton::clicked, this, &PrintPreviewWindow::cancelBuild);
    // A print job's pages, as they go out.
    m_printControl->setPageProgress([this](int painted, int total) {
        if (m_progressPace.takeTurn())
            m_progressMessage->setText(NL + QStringLiteral("Page %1 of %2").arg(painted).arg(total));
        if (m_eventPace.takeTurn()) QApplication::processEvents();
    });
    m_progressPanel->hide();
}

void PrintPreviewWindow::layoutButtonBar() {
    const double W = twips::width(m_client);
    auto right = [](QWidget* w) { return twips::left(w) + twips::width(w); };
    twips::setLeft(m_pageLabel, twips::left(m_setItemsButton) + 1.1 * twips::width(m_setItemsButton));
    struct Step {
        QWidget* control;
        double gap;
    };
    const Step steps[] = {{m_pageButtons[FirstPage], 0},
                          {m_pageButtons[PreviousPage], 30},
                          {m_pageButtons[NextPage], 30},
                          {m_pageButtons[LastPage], 30},
                          {m_pageButtons[GoToPage], 100},
                          {m_goToBox, 30},
                          {m_printButton, 80},
                          {m_zoomInButton, 80},
                          {m_zoomOutButton, 10}};
    const auto layRow = [&] {
        QWidget* before = m_pageLabel;
        for (const Step& s : steps) {
            twips::setLeft(s.control, right(before) + s.gap);
            before = s.control;
        }
        twips::setLeft(m_exitButton, W - twips::width(m_exitButton) - 40);
    };
    layRow();
    // A bar narrower than its row (large fonts on a small screen) takes its
    // buttons at the width their captions need, so that Zoom Out stays clear
    // of Exit and every caption stays whole.
    if (right(m_zoomOutButton) + 10 > twips::left(m_exitButton)) {
        QList<QPushButton*> buttons{m_setItemsButton, m_printButton, m_zoomInButton, m_zoomOutButton,
                                    m_exitButton};
        for (QPushButton* b : m_pageButtons) buttons.append(b);
        for (QPushButton* b : buttons) {
            const QString caption = QString(b->text()).remove(QLatin1Char('&'));
            const int needs = b->fontMetrics().horizontalAdvance(caption) + 16;
            twips::setWidth(b, std::min(twips::width(b), twips::fromPixels(needs)));
        }
        twips::setLeft(m_pageLabel, twips::left(m_setItemsButton) + 1.1 * twips::width(m_setItemsButton));
        layRow();
    }
    // Still too narrow (the largest fonts on a laptop's screen): Print and
    // the zoom buttons take a second row under the first, from its left end,
    // and the bar grows down to hold it, the view port giving up that room.
    const bool secondRow = right(m_zoomOutButton) + 10 > twips::left(m_exitButton);
    const double secondRowTop = BarButtonTop + BarButtonHeight + BarButtonTop;
    if (secondRow) {
        double left = twips::left(m_setItemsButton);
        for (QWidget* w : {m_printButton, m_zoomInButton, m_zoomOutButton}) {
            twips::setLeft(w, left);
            left += twips::width(w) + 80;
        }
    }
    // The second row's foot keeps the first row's margin to the bar's edge.
    const double barHeight = secondRow ? ButtonBarHeight + BarButtonTop + BarButtonHeight : ButtonBarHeight;
    twips::setHeight(m_buttonBar, barHeight);
    twips::setGeometry(m_viewPort, 0, barHeight + 10, twips::width(m_viewPort),
                       twips::height(m_client) - barHeight - StatusStripHeight - 20);
    twips::setTop(m_exitButton, BarButtonTop);
    for (QWidget* w : m_pageButtons) twips::setTop(w, twips::top(m_exitButton));
    twips::setTop(m_setItemsButton, twips::top(m_exitButton));
    for (QWidget* w : {m_printButton, m_zoomOutButton, m_zoomInButton})
        twips::setTop(w, secondRow ? secondRowTop : twips::top(m_exitButton));
}

void PrintPreviewWindow::layoutStatusLine(bool compact) {
    // Left to right in the order 0, 6, 1, 2, 3, 4, 5.
    const int order[7] = {0, 6, 1, 2, 3, 4, 5};
    const double strip = twips::width(m_statusStrip);
    // What each label's text takes (nothing for an empty label).
    std::array<double, 7> needs{};
    for (int k = 0; k < 7; ++k) {
        const QString text = m_statusLabels[k]->text();
        if (!text.isEmpty())
            needs[size_t(k)] =
                twips::fromPixels(m_statusLabels[k]->fontMetrics().horizontalAdvance(text) + 4);
    }
    // The page label is as wide as the widest page text of the document, so
    // that it keeps its width while the pages are turned.
    if (m_vars.PageCount >= 1) {
        const int last = std::max(m_vars.PageCount, m_vars.FirstPageNumber + m_vars.PageCount - 1);
        needs[6] = std::max(needs[6], twips::fromPixels(m_statusLabels[6]->fontMetrics().horizontalAdvance(
                                                            PageLabel(last, m_vars.PageCount)) +
                                                        4));
    }
    std::array<double, 7> widths{};
    double gap = 0;
    double left = 0;
    double over = 0;
    const auto lay = [&](bool tight) {
        widths = {4000, 2800, 3000, 1100, 2600, 1300, 1300};
        gap = 60;
        left = 60;
        if (tight) {
            widths[0] = 3000;
            widths[4] = 1300;
            gap = 20;
            left = 10;
        }
        // The summary of a build (label 0), the font (a bold italic one
        // names both after its size), the page, the paper and the zoom are
        // read whole: their labels grow to the text and the others move
        // along.
        for (int k : {0, 1, 4, 5, 6}) widths[size_t(k)] = std::max(widths[size_t(k)], needs[size_t(k)]);
        over = left - gap - strip;
        for (int k : order) over += widths[size_t(k)] + gap;
    };
    // A line wider than the strip (a narrow screen, or larger fonts) takes
    // the compact places too, then gives up the room its labels' texts leave
    // free, and at last the printer's and the font's labels narrow, whose
    // whole texts the pointer shows beside them: the zoom at the right end
    // stays in sight.
    lay(compact);
    if (over > 0 && !compact) lay(true);
    const auto giveUp = [&](int k, double least) {
        const double given = std::clamp(over, 0.0, std::max(0.0, widths[size_t(k)] - least));
        widths[size_t(k)] -= given;
        over -= given;
    };
    for (int k : {0, 3, 6, 1, 2}) giveUp(k, needs[size_t(k)]);
    for (int k : {2, 1}) giveUp(k, 900);
    m_compactStatusLine = compact;
    for (int k : order) {
        twips::setLeft(m_statusLabels[k], left);
        twips::setWidth(m_statusLabels[k], widths[size_t(k)]);
        left += widths[size_t(k)] + gap;
    }
}

void PrintPreviewWindow::setTip(QWidget* control, const QString& text) {
    setHint(control, text, HintTo::TooltipOnly);
}

void PrintPreviewWindow::setHints() {
    setTip(m_pageButtons[NextPage], QStringLiteral("Go to the Next Pge"));
    setTip(m_pageButtons[PreviousPage], QStringLiteral("Go to the Previous Page."));
    setTip(m_pageButtons[FirstPage], QStringLiteral("Go to the First Page."));
    setTip(m_pageButtons[LastPage], QStringLiteral("Go to the Last Page."));
    setTip(m_pageButtons[GoToPage], QStringLiteral("Go to Page Number."));
    setTip(m_goToBox, QStringLiteral("Go to Page Number."));
    setTip(m_zoomOutButton, QStringLiteral("Zoom Out."));
    setTip(m_zoomInButton, QStringLiteral("Zoom In."));
    setTip(m_printButton, QStringLiteral("Print the Page(s)."));
    setTip(m_exitButton, QStringLiteral("Exit Print Preview - Return to the Family Tree."));
    setTip(m_setItemsButton, QStringLiteral("Select the Items to Include on the Printout."));
    const char* tips[PanelButtonCount] = {
        "Select Printer, PaperSize, Orientation and other Printer Properties.",
        "Select the Printing font.",
        "Load a Previously Saved Printing Configuration.",
        "Save this Printing Configurtion.",
        "Re-generate the Preview.",
        "Print the Page(s).",
        "Close Set Items to View Preview",
        "Get Help.",
        "Set the Page Margins."};
    for (int i = 0; i < PanelButtonCount; ++i) setTip(m_panelButtons[i], QString::fromLatin1(tips[i]));
}

void PrintPreviewWindow::load() {
    m_vars.report = m_report;
    m_printerProblemText = BuildPrinterProblemText();
    PageDocument& doc = document();
    doc.setOrientation(systemPrinterOrientation() - 1);
    m_vars.ScreenWidthTwips = screen::widthTwips();
    m_vars.SmallScreen = m_vars.ScreenWidthTwips < 12000;
    doc.setZoom(StartZoom(m_vars.SmallScreen, m_vars.ScreenWidthTwips));
    twips::setWidth(m_itemsPanel, 9000);
    m_savedOrientation = doc.orientation();
    m_vars.PageCount = 1;
    layoutStatusLine(twips::perPixelY() < 15 || m_vars.SmallScreen);
    for (MouseLabel* l : m_statusLabels) l->clear();
    layoutButtonBar();
    doc.setHeaderFontName(QStringLiteral("Arial"));
    doc.setHeaderFontSize(10);
    doc.setHeaderFontBold(false);
    doc.setColourMode(2);
    setUpForReport();
    if (m_unloaded) return;
    enableDocumentCommands();
    setBusyPointer(false);
    doc.setTableSeparators(QStringLiteral("|~"));
}

QString PrintPreviewWindow::titleNames() const {
    const ReportDescription& report = DescribeReport(m_vars.report);
    if (report.titleNameWidth <= 0) return QString();
    QString names =
        PersonNameToFit(m_family, report.titleNameWidth, m_family.selected.PerNum, m_titleMeasurer);
    // Without a partner shown a family is the person's alone.
    const int partner = m_vars.couple.partner;
    if (report.titleWithPartner && partner >= 1)
        names += QStringLiteral(" and ") +
                 PersonNameToFit(m_family, report.titleNameWidth, partner, m_titleMeasurer);
    return names;
}

bool PrintPreviewWindow::buildsOnActivation() const {
    return DescribeReport(m_vars.report).firstBuild == FirstBuild::OnActivation;
}

PrintPreviewWindow::BuildRequest PrintPreviewWindow::currentRequest() {
    const PageDocument& doc = document();
    return {m_vars.fontOf(m_vars.report),
            doc.paperSize(),
            doc.orientation(),
            {doc.marginLeft(), doc.marginRight(), doc.marginTop(), doc.marginBottom()},
            m_items};
}

bool PrintPreviewWindow::backToLastBuilt() {
    if (!m_lastBuilt) return false;
    PageDocument& doc = document();
    ReportFont& font = m_vars.fontOf(m_vars.report);
    if (*m_lastBuilt == currentRequest()) return false;
    font = m_lastBuilt->font;
    doc.setPaperSize(m_lastBuilt->paper);
    doc.setOrientation(m_lastBuilt->orientation);
    doc.setMarginLeft(m_lastBuilt->margins[0]);
    doc.setMarginRight(m_lastBuilt->margins[1]);
    doc.setMarginTop(m_lastBuilt->margins[2]);
    doc.setMarginBottom(m_lastBuilt->margins[3]);
    showItems(m_lastBuilt->items);
    if (DescribeReport(m_vars.report).offersListColumns) applyFourColumnsRule();
    showLoadedSettings();
    return true;
}

bool PrintPreviewWindow::printsToFile() const {
    const auto item = DescribeReport(m_vars.report).printToFileItem;
    return item && m_items.ticked(*item);
}

void PrintPreviewWindow::setBuildLock(bool locked) {
    m_buttonBar->setEnabled(!locked);
    m_menuBar->setEnabled(!locked);
    m_itemsPanel->setEnabled(!locked);
}

void PrintPreviewWindow::buildPreview() {
    // A build never starts inside another (the activation of the time line
    // comes again when a message box closes during its build).
    if (m_building || m_unloaded) return;
    // A cancel of an earlier build must not stop this one.
    m_vars.CancelRequested = false;
    m_closeAfterBuild = false;
    setBusy(true);
    setHelpContext(helptopic::PrintPreview);
    m_vars.NumGenerations = LeadingNumber(Trim(m_items.generations));
    if (!checkSheetItemTicked()) {
        m_buttonBar->hide();
        m_itemsPanel->setEnabled(true);
        m_itemsPanel->show();
        m_itemsPanel->raise();
        setBusy(false);
        return;
    }
    document().setPreview(true);
    const bool panelWasEnabled = m_itemsPanel->isEnabled();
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
    m_eventPace.restart();
    m_progressPace.restart();
    m_itemsPanelAsked = false;
    m_vars.RefusedForPaperOrSize = false;
    const BuildRequest asked = currentRequest();
    RunReportBuilder(*m_ctx);
    if (m_vars.RefusedForPaperOrSize && !m_vars.CancelRequested) {
        // Said once; the preview then shows the report as it last built.
        m_lastRefused = asked;
        if (backToLastBuilt()) {
            m_vars.RefusedForPaperOrSize = false;
            m_vars.RefusalSaid = true;
            RunReportBuilder(*m_ctx);
            m_vars.RefusalSaid = false;
        }
    }
    if (!m_vars.RefusedForPaperOrSize && !m_vars.CancelRequested && document().pageCount() > 0)
        m_lastBuilt = currentRequest();
    // The events the build's pace left waiting run once as it ends, while it
    // still counts as building: a Cancel pressed in its last moments cancels
    // it, as one pressed earlier does.
    m_eventPace.restart();
    processEvents();
    m_building = false;
    showBuildProgress();
    // The build is over, whether or not its builder put its panel away.
    m_progressPanel->hide();
    if (document().pageCount() == 0 && !m_vars.CancelRequested) {
        // A report that refused left no pages: nothing of the document it
        // replaced, nor its own progress, stays on the status line.
        m_statusLabels[0]->clear();
        m_statusLabels[0]->hide();
        updatePageControls();
    }
    if (DescribeReport(m_vars.report).countsDescendants) {
        const SelectedPerson& selected = m_family.selected;
        m_statusLabels[0]->setText(DescendantsSummary(selected.GivenNames.str(), selected.FamName.str(),
                                                      m_vars.DescendantCount, m_vars.DeepestGeneration));
        m_statusLabels[0]->show();
    }
    layoutStatusLine(m_compactStatusLine);

    m_buttonBar->setEnabled(true);
    m_menuBar->setEnabled(true);
    m_itemsPanel->setEnabled(panelWasEnabled);
    m_buttonBar->show();
    // A report that refused to build asked for the items panel, so that the
    // user can change what it was asked for there.
    if (m_itemsPanelAsked && !m_vars.CancelRequested && !m_closeAfterBuild) showItemsPanel();
    if (m_vars.CancelRequested || m_closeAfterBuild) {
        document().killDoc();
        setBusyPointer(false);
        exitPreview();
        return;
    }
    setBusy(false);
    setBusyPointer(false);
}

void PrintPreviewWindow::showProgressPanel(const QString& title, const QString& message) {
    // Centred on the screen, wherever the window stands.
    const QPoint centre = m_client->mapFromGlobal(
        QPoint(twips::toPixels(screen::widthTwips()) / 2, twips::toPixels(screen::heightTwips()) / 2));
    m_progressPanel->move(centre.x() - m_progressPanel->width() / 2,
                          centre.y() - m_progressPanel->height() / 2);
    m_progressTitle->setText(title);
    m_progressMessage->setText(message);
    m_progressPanel->show();
    m_progressPanel->raise();
    // Its Cancel answers from the builder's next turn on.
    m_eventPace.restart();
}

void PrintPreviewWindow::fitPreviewToViewport() {
    m_printControl->hide();
    processEvents();
    twips::setGeometry(m_printControl, 0, 0, twips::width(m_viewPort), twips::height(m_viewPort) - 10);
    m_printControl->show();
}

bool PrintPreviewWindow::printerErrorPrompt() {
    return MsgBox(m_printerProblemText, mb::OKCancel, QStringLiteral("Printer Problem")) == mb::OK;
}

int PrintPreviewWindow::showMessage(const MessageRequest& message) {
    return MsgBox(message);
}

void PrintPreviewWindow::cancelBuild() {
    m_vars.CancelRequested = true;
    m_progressPanel->hide();
}

void PrintPreviewWindow::pointerOnProgressCancel() {
    processEvents();
    m_vars.PointerOnCancel = true;
    unsetCursor();
}

void PrintPreviewWindow::exitPreview() {
    if (m_unloaded) return;
    if (m_building) {
        // The builder returns first; the window closes after it.
        m_vars.CancelRequested = true;
        m_closeAfterBuild = true;
        return;
    }
    m_itemsPanel->hide();
    m_viewPort->hide();
    processEvents();
    document().setOrientation(m_savedOrientation);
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
    m_vars.CancelRequested = false;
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
        // CancelRequested, and the window closes when it has returned.
        m_vars.CancelRequested = true;
        m_closeAfterBuild = true;
        event->ignore();
        return;
    }
    document().killDoc();
    exitPreview();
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
                if (m_lastRefused && *m_lastRefused == currentRequest()) return;
                showProgressPanel(QStringLiteral("Gathering Dates"), NL + QStringLiteral("Please Wait"));
                buildPreview();
            },
            Qt::QueuedConnection);
    }
    return DialogBase::event(e);
}

bool PrintPreviewWindow::eventFilter(QObject* watched, QEvent* e) {
    // The items panel's scroller comes and goes with the panel, and stands
    // over the rest of the window as the panel is raised; it takes the room
    // the button bar leaves while the bar is hidden.
    if (watched == m_itemsPanel && m_itemsScroller) {
        if (e->type() == QEvent::ShowToParent ||
            (e->type() == QEvent::ZOrderChange && !m_itemsPanel->isHidden())) {
            fitItemsScroller();
            m_itemsScroller->show();
            m_itemsScroller->raise();
        } else if (e->type() == QEvent::HideToParent) {
            m_itemsScroller->hide();
        }
    } else if (watched == m_buttonBar && m_itemsScroller && !m_itemsPanel->isHidden() &&
               (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)) {
        fitItemsScroller();
    }
    if (watched == m_generationsBox || watched == m_familyNameBox) {
        if (e->type() == QEvent::FocusIn) m_textBoxHasFocus = true;
        if (e->type() == QEvent::FocusOut) m_textBoxHasFocus = false;
        if (watched == m_generationsBox && e->type() == QEvent::FocusIn) m_generationsBox->setSelection(0, 7);
        if (watched == m_generationsBox && e->type() == QEvent::FocusOut)
            m_vars.NumGenerations = LeadingNumber(Trim(m_generationsBox->text()));
    } else if (watched == m_goToBox && e->type() == QEvent::FocusIn) {
        m_goToBox->setSelection(0, 4);
    } else if ((watched == m_firstPageBoxes[firstpagebox::SheetItems] ||
                watched == m_firstPageBoxes[firstpagebox::OtherItems]) &&
               e->type() == QEvent::FocusIn) {
        static_cast<QLineEdit*>(watched)->setSelection(0, 7);
    } else if (watched == m_progressCancel && e->type() == QEvent::MouseMove) {
        pointerOnProgressCancel();
    } else if ((watched == m_client || watched == m_viewPort) && e->type() == QEvent::MouseMove) {
        hideHoverLabel();
    }
    return DialogBase::eventFilter(watched, e);
}

// ---- ReportHost ---------------------------------------------------------------------------

void PrintPreviewWindow::hideProgressPanel() {
    m_progressPanel->hide();
}
void PrintPreviewWindow::setProgressMessage(const QString& message) {
    if (m_building) {
        m_pendingProgress = message;
        return;
    }
    m_progressMessage->setText(message);
}
void PrintPreviewWindow::setStatusLabel(int k, const QString& text) {
    if (k < 0 || k >= 7) return;
    if (m_building) {
        m_pendingStatus[size_t(k)] = text;
        return;
    }
    m_statusLabels[k]->setText(text);
    // Label 0 starts hidden; the reports that write to it (the descendants
    // chart and the people lists) show it.
    if (k == 0) m_statusLabels[0]->show();
    layoutStatusLine(m_compactStatusLine);
}
void PrintPreviewWindow::showBuildProgress() {
    for (int k = 0; k < 7; ++k) {
        std::optional<QString>& text = m_pendingStatus[size_t(k)];
        if (!text) continue;
        m_statusLabels[k]->setText(*text);
        if (k == 0) m_statusLabels[0]->show();
        text.reset();
    }
    layoutStatusLine(m_compactStatusLine);
    if (m_pendingProgress) m_progressMessage->setText(*std::exchange(m_pendingProgress, std::nullopt));
}
void PrintPreviewWindow::processEvents() {
    // A builder asks for the events at every few rows: while it runs they
    // run at their pace, and its texts show a few times a second, enough to
    // follow the build.
    if (m_building) {
        if (!m_eventPace.takeTurn()) return;
        if (m_progressPace.takeTurn()) showBuildProgress();
    }
    QApplication::processEvents();
}
void PrintPreviewWindow::setBusy(bool busy) {
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

// ---- Pages, zoom and status line ---------------------------------------------------------

void PrintPreviewWindow::updatePageControls() {
    m_vars.PageCount = document().pageCount();
    m_goToBox->setText(QString());
    if (m_vars.PageCount < 1) {
        for (PageButton b : {NextPage, PreviousPage, FirstPage, LastPage}) m_pageButtons[b]->hide();
        m_pageButtons[GoToPage]->setEnabled(false);
        m_goToBox->setEnabled(false);
    } else {
        for (QPushButton* b : m_pageButtons) b->show();
        m_goToBox->show();
        m_pageLabel->show();
    }
    if (m_vars.PageCount != 1) {
        m_pageButtons[NextPage]->setEnabled(true);
        m_pageButtons[LastPage]->setEnabled(true);
        m_goToBox->setEnabled(true);
        m_pageLabel->show();
    } else {
        for (QPushButton* b : m_pageButtons) b->setEnabled(false);
        m_goToBox->setEnabled(false);
        m_pageLabel->setEnabled(false);
    }
    if (m_vars.PageCount < 1) {
        // Without pages there is no page to go to: no bare "Page:" label
        // beside an empty box.
        m_pageLabel->hide();
        m_goToBox->setEnabled(false);
        m_goToBox->hide();
        m_pageButtons[GoToPage]->hide();
    }
    enableDocumentCommands();
    // What a page start wrote before is out of date now.
    m_pendingStatus[6].reset();
    m_statusLabels[6]->setText(m_vars.PageCount < 1 ? QString()
                                                    : PageLabel(document().previewPage(), m_vars.PageCount));
    layoutStatusLine(m_compactStatusLine);
}

void PrintPreviewWindow::enableDocumentCommands() {
    // Without pages there is nothing to print or to zoom.
    const bool pages = document().pageCount() >= 1;
    for (QPushButton* b : {m_printButton, m_zoomInButton, m_zoomOutButton}) b->setEnabled(pages);
}

void PrintPreviewWindow::turnPage(PageButton button) {
    PageDocument& doc = document();
    const int count = m_vars.PageCount;
    auto enable = [this](std::initializer_list<PageButton> buttons, bool on) {
        for (PageButton b : buttons) m_pageButtons[b]->setEnabled(on);
    };
    // At either end the buttons that lead on stay enabled, those that lead
    // past the end not.
    auto atFirst = [&] {
        enable({PreviousPage, FirstPage}, false);
        enable({NextPage, LastPage}, true);
    };
    auto atLast = [&] {
        enable({PreviousPage, FirstPage}, true);
        enable({NextPage, LastPage}, false);
    };
    switch (button) {
        case NextPage:
            doc.setPreviewPage(doc.previewPage() + 1);
            if (doc.previewPage() == count) atLast();
            break;
        case PreviousPage: {
            const int page = std::max(1, doc.previewPage() - 1);
            doc.setPreviewPage(page);
            if (page == 1) {
                enable({PreviousPage, FirstPage, GoToPage}, false);
                enable({NextPage, LastPage}, true);
            }
            break;
        }
        case FirstPage:
            doc.setPreviewPage(1);
            atFirst();
            break;
        case LastPage:
            doc.setPreviewPage(count);
            atLast();
            break;
        case GoToPage: {
            const int wanted = GoToIndex(m_goToBox->text(), m_vars.FirstPageNumber);
            if (wanted < 1 || wanted > count) {
                MsgBox(GoToRefusal(m_vars.FirstPageNumber, count), mb::Critical,
                       QStringLiteral("Go To Page"));
                m_goToBox->setText(QString::number(m_vars.FirstPageNumber));
                m_goToBox->setSelection(0, 4);
                return;
            }
            if (wanted == 1 && count > 1)
                atFirst();
            else if (wanted == count)
                atLast();
            m_goToBox->setText(QString());
            m_pageButtons[GoToPage]->setEnabled(false);
            m_pageButtons[GoToPage]->setDefault(false);
            doc.setPreviewPage(wanted);
            break;
        }
        default:
            return;
    }
    const int shown = doc.previewPage();
    if (shown >= 2 && shown <= count - 1) enable({NextPage, PreviousPage, FirstPage, LastPage}, true);
    m_statusLabels[6]->setText(PageLabel(m_vars.FirstPageNumber + shown - 1, count));
    // A first page number changed since the build may make the text wider.
    layoutStatusLine(m_compactStatusLine);
}

void PrintPreviewWindow::zoomIn() {
    PageDocument& doc = document();
    doc.setZoom(ZoomedIn(doc.zoom()));
    m_statusLabels[5]->setText(ZoomLabel(doc.zoom()));
}

void PrintPreviewWindow::zoomOut() {
    PageDocument& doc = document();
    doc.setZoom(ZoomedOut(doc.zoom()));
    m_statusLabels[5]->setText(ZoomLabel(doc.zoom()));
}

void PrintPreviewWindow::goToBoxEdited() {
    m_pageButtons[GoToPage]->setEnabled(true);
    m_pageButtons[GoToPage]->setDefault(true);
}

void PrintPreviewWindow::showStatusHover(int k) {
    MouseLabel* label = m_statusLabels[k];
    m_hoverLabel->clear();
    m_hoverLabel->hide();
    const double w = CInt(twips::fromPixels(QFontMetrics(font()).horizontalAdvance(label->text())));
    // The label's place in the window, since the hover text stands beside it.
    const double left = twips::fromPixels(label->mapTo(m_client, QPoint(0, 0)).x());
    if (twips::width(m_client) - 20 < CInt(left) + w)
        twips::setLeft(m_hoverLabel, left - 20 - w);
    else
        twips::setLeft(m_hoverLabel, left);
    QString text;
    switch (k) {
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
    m_hoverLabel->setText(text);
    m_hoverLabel->adjustSize();
    m_hoverLabel->show();
    m_hoverLabel->raise();
}

void PrintPreviewWindow::hideHoverLabel() {
    m_hoverLabel->clear();
    m_hoverLabel->hide();
}

void PrintPreviewWindow::reject() {
    // Escape with the items panel up closes the panel, as its Close does
    // (which leaves the window only when no preview has been built); the
    // Exit of the hidden button bar is not what the user sees.
    if (!m_itemsPanel->isHidden() && m_buttonBar->isHidden()) {
        if (m_itemsPanel->isEnabled() && m_panelButtons[CloseButton]->isEnabled())
            m_panelButtons[CloseButton]->click();
        return;
    }
    DialogBase::reject();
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
    // The items panel's keys while it is up, even where a build the
    // window's activation started (the time line's) has brought the button
    // bar back beside it.
    if (m_itemsPanel->isHidden() && !m_buttonBar->isHidden()) {
        if (ctrl) {
            if ((key == Qt::Key_End || key == Qt::Key_N) && m_pageButtons[NextPage]->isEnabled()) {
                turnPage(LastPage);
                acted = true;
            } else if ((key == Qt::Key_Home || key == Qt::Key_R) &&
                       m_pageButtons[PreviousPage]->isEnabled()) {
                turnPage(FirstPage);
                acted = true;
            }
        } else if ((key == Qt::Key_PageUp || key == Qt::Key_R) && m_pageButtons[PreviousPage]->isEnabled()) {
            turnPage(PreviousPage);
            acted = true;
        } else if ((key == Qt::Key_PageDown || key == Qt::Key_N) && m_pageButtons[NextPage]->isEnabled()) {
            turnPage(NextPage);
            acted = true;
        } else if (key == Qt::Key_C || key == Qt::Key_I || key == Qt::Key_P) {
            // Nothing while a build runs: the bar is disabled then.
            if (m_buttonBar->isEnabled() && !m_building) {
                if (key == Qt::Key_C) exitPreview();
                if (key == Qt::Key_I) openItemsPanel();
                if (key == Qt::Key_P && m_printButton->isEnabled()) printDocument();
            }
            acted = true;
        }
    } else {
        switch (key) {
            case Qt::Key_A:
                // Only the Select All the panel shows: a report that hides
                // it (the family names, the family data form) has none.
                if (!m_building) {
                    press(m_selectAllSheetButton);
                    press(m_selectAllOtherButton);
                }
                acted = true;
                break;
            case Qt::Key_F:
                acted = press(m_panelButtons[FontButton]);
                break;
            case Qt::Key_L:
                acted = press(m_panelButtons[LoadButton]);
                break;
            case Qt::Key_M:
                acted = press(m_panelButtons[MarginsButton]);
                break;
            case Qt::Key_P:
                acted = press(m_panelButtons[PrintButton]);
                break;
            case Qt::Key_S:
                acted = press(m_panelButtons[SaveButton]);
                break;
            case Qt::Key_T:
                acted = press(m_panelButtons[PrinterButton]);
                break;
            case Qt::Key_V:
                acted = press(m_panelButtons[PreviewButton]);
                break;
            case Qt::Key_X:
                acted = press(m_panelButtons[CloseButton]);
                break;
            default:
                break;
        }
    }
    return acted && consume;
}

// ---- Printing -------------------------------------------------------------------------

void PrintPreviewWindow::printDocument() {
    if (m_building) return;
    m_vars.NumGenerations = LeadingNumber(Trim(m_items.generations));
    m_itemsPanel->hide();
    setBusy(true);
    if (printsToFile()) {
        // The text of the last build is empty or stale when Print to File was
        // off then: the list is put together afresh, as the panel's Print does.
        BuildFamilyNamesList(*m_ctx);
        saveListToFile();
        if (!m_unloaded) setBusy(false);
        return;
    }
    m_buttonBar->setEnabled(false);
    printPages(m_vars.FirstPageNumber, m_vars.FirstPageNumber + document().pageCount() - 1);
    m_buttonBar->setEnabled(true);
    setBusyPointer(false);
    setBusy(false);
    setEnabled(true);
}

bool PrintPreviewWindow::printPages(int first, int last) {
    PageDocument& doc = document();
    if (doc.pageCount() < 1) return false;
    const int shown = doc.previewPage();
    PrintDialogRequest request;
    request.title = QStringLiteral("Print Data Sheet");
    request.flags = cdl::PDNoSelection | 0x100 | 0x40000 | cdl::PDHidePrintToFile;
    request.fromPage = first;
    request.toPage = last;
    request.minPage = first;
    request.maxPage = last;
    request.placement = DialogOverScreen(CommonDialogKind::Print).Placement;
    const PrintDialogResult choice = dialogService().print(request);
    // Cancel prints nothing and keeps the preview as it is.
    if (!choice.accepted) return false;
    // A long report takes seconds to print: the pages printed show on the
    // progress panel while the window's events run at their pace, and the
    // window is held as during a build (a close waits for the end of the
    // job). The panel offers no Cancel: pages gone to a printer cannot be
    // taken back.
    m_building = true;
    m_eventPace.restart();
    m_progressPace.restart();
    showProgressPanel(QStringLiteral("Printing"), NL + QStringLiteral("Please Wait"));
    m_progressCancel->hide();
    const PrintControl::PrintResult result = m_printControl->printChoice(choice, first);
    m_progressPanel->hide();
    m_progressCancel->show();
    m_building = false;
    m_vars.CancelRequested = false;
    if (std::exchange(m_closeAfterBuild, false)) {
        exitPreview();
        return true;
    }
    doc.setPreviewPage(shown);
    // A failed job keeps the document, so that the user can put the printer
    // right, or choose another file, and print again. A PDF file that could
    // not be written is no trouble of a printer.
    if (result == PrintControl::Failed)
        MsgBox(m_printerProblemText + NL + NL + m_printControl->lastError(), mb::OKOnly | mb::Exclamation,
               QStringLiteral("Printer Problem"));
    if (const std::optional<FileFailure>& file = m_printControl->lastFileFailure();
        result == PrintControl::FileFailed && file)
        MsgBox(FileNotWrittenText(QStringLiteral("The PDF file"), file->path, file->reason),
               mb::OKOnly | mb::Critical, QStringLiteral("Print to PDF File"));
    return true;
}

void PrintPreviewWindow::saveListToFile() {
    CommonDialog dialog = DialogOverScreen(CommonDialogKind::File);
    dialog.Flags = cdl::OFNOverwritePrompt | cdl::OFNNoChangeDir | cdl::OFNPathMustExist;
    dialog.DialogTitle = QStringLiteral("Save List of ") + Msg[msg::FamilyNameField] + QStringLiteral("s");
    dialog.Filter = QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*|");
    dialog.FilterIndex = 1;
    dialog.DefaultExt = QStringLiteral("txt");
    if (!dialog.ShowSave()) return;
    // The old file stays as it was unless the whole list was written: the
    // program's one writer puts it beside the old one and renames it over.
    if (const FileResult saved = filewriter::replaceFile(dialog.FileName, text::toCp1252(m_vars.ListText));
        !saved) {
        MsgBox(QStringLiteral("The list of ") + Msg[msg::FamilyNameField] +
                   QStringLiteral("s could not be saved  ") + NL + QStringLiteral("as ") + dialog.FileName +
                   NL + saved.failure().reason,
               mb::Critical, QStringLiteral("Save Family Names to File"));
        return;
    }
    MsgBox(QStringLiteral("The list of ") + Msg[msg::FamilyNameField] + QStringLiteral("s has been saved  ") +
               NL + QStringLiteral("as ") + dialog.FileName,
           mb::Information, QStringLiteral("Save Family Names to File"));
    exitPreview();
}
