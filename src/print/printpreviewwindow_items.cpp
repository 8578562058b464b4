// The preview's items panel "frmSetItems": its controls, the rules that tie the
// items together, its nine buttons, and the per-report setup that decides
// which items a report shows.

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "database/messages.h"
#include "database/namefit.h"
#include "database/tvkini.h"
#include "database/vars.h"
#include "platform/core/dialogservice.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/panel.h"
#include "platform/gui/printcontrol.h"
#include "platform/gui/twips.h"
#include "platform/print/papersizes.h"
#include "print/previewrules.h"
#include "print/print.h"
#include "print/printpreviewwindow.h"
#include "print/reportbuilders.h"
#include "print/reportsettings.h"
#include "print/reporttable.h"
#include "windowhelpers/fcdlg.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/windowhelpers.h"

namespace {

constexpr double ItemHeight = 240;

struct ItemPlace {
    const char* caption;
    double left, top, width;
};

// The data-sheet items (reports 1 and 4); hidden ones have no place.
constexpr ItemPlace kSheetItems[sheetitem::Count] = {
    {"Person number", 240, 300, 2000},
    {"Todays date", 2460, 300, 2000},
    {"Sex", 240, 660, 2000},
    {"Birth and death dates", 2460, 660, 2175},
    {"Birth and death dates", 0, 0, 2000},
    {"Date of birth", 0, 0, 2000},
    {"Date of death", 0, 0, 2000},
    {"Age", 4680, 660, 2000},
    {"Place of birth", 240, 1020, 2000},
    {nullptr, 2460, 1020, 2000},  // the baptism field's name and " data"
    {"Place of death", 240, 1380, 2000},
    {"Burial/Crem. data", 2460, 1380, 2000},
    {"Occupation", 240, 1740, 2000},
    {"Current address", 2460, 1740, 2000},
    {"Phone", 4680, 1740, 2000},
    {"Current partner", 0, 0, 2000},
    {"Children", 240, 2460, 2000},
    {"Partners", 240, 2100, 2000},
    {"Marriage date(s)", 2460, 2100, 2000},
    {"Marriage notes", 4680, 2100, 2000},
    {"Source", 2460, 2460, 2000},
    {"Notes", 4680, 2460, 2000},
    {"Page numbers", 4710, 300, 1755},
    {"Print break line after each person", 240, 2820, 3735},
    {"Print to file", 240, 3195, 3735},
};

// The items of the other reports, as they stand before a report moves them.
constexpr ItemPlace kOtherItems[otheritem::Count] = {
    {"Name", 180, 660, 1956},
    {"Person number", 180, 300, 1956},
    {"Todays date", 2400, 300, 1956},
    {"Page numbers", 4620, 300, 1956},
    {"Date of birth", 2400, 660, 1956},
    {"Date of death", 4620, 660, 1956},
    {"Place of birth", 2400, 1020, 1956},
    {"Place of death", 4620, 1020, 1956},
    {"Partners", 180, 1020, 1956},
    {"Print heading", 180, 1380, 1956},
    {"Print to File", 180, 1380, 1956},
    {"Print break line after each person", 180, 1020, 3510},
    {"Sex", 4620, 660, 1956},
    {"Marriage details", 180, 120, 1956},
};

}  // namespace

void PrintPreviewWindow::buildItemsPanel() {
    m_itemsPanel = makeFrame(QStringLiteral("frmSetItems"), 0, 0, 9000, 4750, m_client);
    m_itemsPanel->setFrameShape(QFrame::Panel);
    m_itemsPanel->setFrameShadow(QFrame::Raised);
    m_itemsPanel->setLineWidth(2);
    m_itemsPanel->setAutoFillBackground(true);
    m_itemsPanel->hide();
    m_itemsCaption = makeLabel(QStringLiteral("lblPrintStyle"), QString(), 180, 240, 8640, 255, m_itemsPanel);
    m_itemsCaption->setAlignment(Qt::AlignCenter);
    QFont bold = m_itemsCaption->font();
    bold.setBold(true);
    m_itemsCaption->setFont(bold);

    m_sheetItemsFrame = makeFrame(QStringLiteral("Frame4"), 90, 660, 8655, 4335, m_itemsPanel);
    m_otherItemsFrame = makeFrame(QStringLiteral("Frame6"), 180, 720, 8655, 3075, m_itemsPanel);
    m_sheetItemsFrame->hide();
    m_otherItemsFrame->hide();

    for (int i = 0; i < sheetitem::Count; ++i) {
        const ItemPlace& p = kSheetItems[i];
        const QString caption =
            p.caption ? QString::fromLatin1(p.caption) : Msg[msg::BaptisedField] + QStringLiteral(" data");
        m_sheetItems[i] = makeCheckBox(QStringLiteral("chkPrintStyle1%1").arg(i), caption, p.left, p.top,
                                       p.width, ItemHeight, m_sheetItemsFrame);
        m_sheetItems[i]->setChecked(m_items.sheetItems[i] == 1);
        connect(m_sheetItems[i], &QCheckBox::clicked, this,
                [this, i](bool on) { setSheetItem(i, on ? 1 : 0); });
    }
    for (int i : {sheetitem::DataSheetSex, sheetitem::DataSheetDateOfBirth, sheetitem::DataSheetDateOfDeath,
                  sheetitem::CurrentPartner, sheetitem::BreakLine, sheetitem::PrintToFile})
        m_sheetItems[i]->hide();
    m_sheetItems[sheetitem::PrintToFile]->setEnabled(false);

    for (int i = 0; i < otheritem::Count; ++i) {
        const ItemPlace& p = kOtherItems[i];
        m_otherItems[i] =
            makeCheckBox(QStringLiteral("chkPrintStyle3%1").arg(i), QString::fromLatin1(p.caption), p.left,
                         p.top, p.width, ItemHeight, m_otherItemsFrame);
        m_otherItems[i]->setChecked(m_items.otherItems[i] == 1);
        connect(m_otherItems[i], &QCheckBox::clicked, this,
                [this, i](bool on) { setOtherItem(i, on ? 1 : 0); });
    }
    m_otherItems[otheritem::Name]->setEnabled(false);
    for (int i = otheritem::PrintHeading; i < otheritem::Count; ++i) m_otherItems[i]->hide();

    m_headingGroup = makeGroupBox(QStringLiteral("Frame1"), QStringLiteral(" Print heading "), 180, 1680,
                                  1875, 1215, m_otherItemsFrame);
    m_listFormatGroup = makeGroupBox(QStringLiteral("Frame3"), QStringLiteral(" Format list in: "), 180, 1680,
                                     2175, 1215, m_otherItemsFrame);
    const char* options[formatoption::Count] = {"Every page", "First page only", "None",
                                                "3 Columns",  "4 Columns",       "Comma separated"};
    const double optionTops[formatoption::Count] = {300, 600, 900, 540, 780, 300};
    for (int i = 0; i < formatoption::Count; ++i) {
        m_formatOptions[i] = makeOption(QStringLiteral("Option1%1").arg(i), QString::fromLatin1(options[i]),
                                        120, optionTops[i], i < 3 ? 1600 : 1935, ItemHeight,
                                        i < formatoption::ThreeColumns ? m_headingGroup : m_listFormatGroup);
        // The window keeps each group to one choice itself, so that code can
        // also leave a group without any.
        m_formatOptions[i]->setAutoExclusive(false);
        m_formatOptions[i]->setChecked(m_items.formatOptions[i]);
        connect(m_formatOptions[i], &QRadioButton::clicked, this, [this, i] { chooseFormatOption(i); });
    }
    m_formatOptions[formatoption::FourColumns]->setEnabled(false);
    m_sortGroups[0] = makeGroupBox(QStringLiteral("Frame20"), QStringLiteral(" Sort By "), 240, 3150, 1455,
                                   975, m_sheetItemsFrame);
    m_sortGroups[1] = makeGroupBox(QStringLiteral("Frame21"), QStringLiteral(" Sort By "), 180, 1935, 1455,
                                   975, m_otherItemsFrame);
    for (int i = 0; i < sortoption::Count; ++i) {
        m_sortOptions[i] = makeOption(QStringLiteral("optSort%1").arg(i),
                                      i % 2 == 0 ? QStringLiteral("Name") : QStringLiteral("Number"), 180,
                                      i % 2 == 0 ? 300 : 600, 1100, ItemHeight, m_sortGroups[i / 2]);
        m_sortOptions[i]->setAutoExclusive(false);
        connect(m_sortOptions[i], &QRadioButton::clicked, this, [this, i] { chooseSortOption(i); });
    }
    for (QWidget* w : {static_cast<QWidget*>(m_headingGroup), static_cast<QWidget*>(m_listFormatGroup),
                       static_cast<QWidget*>(m_sortGroups[0]), static_cast<QWidget*>(m_sortGroups[1])})
        w->hide();

    m_firstPageLabels[firstpagebox::SheetItems] =
        makeLabel(QStringLiteral("Label40"), QStringLiteral("First page number:"), 6300, 240, 1100, 480,
                  m_sheetItemsFrame);
    m_firstPageBoxes[firstpagebox::SheetItems] =
        makeTextBox(QStringLiteral("Text10"), 7440, 420, 600, 285, m_sheetItemsFrame);
    m_firstPageLabels[firstpagebox::OtherItems] =
        makeLabel(QStringLiteral("Label41"), QStringLiteral("First page number:"), 6540, 240, 840, 720,
                  m_otherItemsFrame);
    m_firstPageBoxes[firstpagebox::OtherItems] =
        makeTextBox(QStringLiteral("Text11"), 7380, 420, 600, 285, m_otherItemsFrame);
    for (int i = 0; i < firstpagebox::Count; ++i) {
        m_firstPageLabels[i]->setWordWrap(true);
        m_firstPageBoxes[i]->setText(m_items.firstPageNumbers[i]);
        connect(m_firstPageBoxes[i], &QLineEdit::textChanged, this, [this, i] { firstPageNumberEdited(i); });
    }

    m_generationsLabel =
        makeLabel(QStringLiteral("lblGenQuest"), QStringLiteral("Print how many generations? (max. 12): "),
                  2280, 1860, 3560, 255, m_otherItemsFrame);
    m_generationsBox =
        makeTextBox(QStringLiteral("txtNumOfGenerations"), 5880, 1800, 495, 285, m_otherItemsFrame);
    m_generationsBox->setMaxLength(2);
    m_generationsBox->setText(m_items.generations);
    connect(m_generationsBox, &QLineEdit::textChanged, this, &PrintPreviewWindow::generationsEdited);
    m_familyNameLabel =
        makeLabel(QStringLiteral("lblFamName"), QString(), 1680, 1860, 2000, 255, m_otherItemsFrame);
    m_familyNameBox = makeTextBox(QStringLiteral("txtFamName"), 3720, 1800, 2655, 285, m_otherItemsFrame);
    connect(m_familyNameBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_items.familyName = text;
        enablePreviewAndPrint();
        m_vars.FamNameToList = Trim(text);
    });
    for (QWidget* w : {static_cast<QWidget*>(m_generationsLabel), static_cast<QWidget*>(m_generationsBox),
                       static_cast<QWidget*>(m_familyNameLabel), static_cast<QWidget*>(m_familyNameBox)})
        w->hide();

    m_selectAllSheetButton = makeButton(QStringLiteral("butSelectAll"), Msg[msg::SelectAllButton], 7200, 2580,
                                        1215, 375, m_sheetItemsFrame);
    m_selectAllOtherButton = makeButton(QStringLiteral("butSelectAllDescend"), Msg[msg::SelectAllButton],
                                        7200, 2280, 1215, 375, m_otherItemsFrame);
    connect(m_selectAllSheetButton, &QPushButton::clicked, this, &PrintPreviewWindow::toggleAllSheetItems);
    connect(m_selectAllOtherButton, &QPushButton::clicked, this, &PrintPreviewWindow::toggleAllOtherItems);

    struct Button {
        const char* caption;
        double left;
        void (PrintPreviewWindow::*act)();
    };
    const Button buttons[PanelButtonCount] = {
        {"Prin&ter..", 1147, &PrintPreviewWindow::showPrinterSetup},
        {"&Font..", 2114, &PrintPreviewWindow::chooseFont},
        {"&Load Cfg.", 3081, &PrintPreviewWindow::reloadSettings},
        {"&Save Cfg", 4048, &PrintPreviewWindow::saveSettings},
        {"Pre&view", 5015, &PrintPreviewWindow::previewFromPanel},
        {"&Print", 5982, &PrintPreviewWindow::buildAndPrint},
        {"E&xit", 6949, &PrintPreviewWindow::closeItemsPanel},
        {"Help", 7920, &PrintPreviewWindow::showHelp},
        {"&Margins..", 180, &PrintPreviewWindow::showMarginsSetup},
    };
    for (int i = 0; i < PanelButtonCount; ++i) {
        m_panelButtons[i] =
            makeButton(QStringLiteral("Command1%1").arg(i), QString::fromLatin1(buttons[i].caption),
                       buttons[i].left, 4750 - 500, 900, 310, m_itemsPanel);
        // No button acts while a builder runs.
        connect(m_panelButtons[i], &QPushButton::clicked, this, [this, act = buttons[i].act] {
            if (!m_building) (this->*act)();
        });
    }
}

// ---- Values set in code ------------------------------------------------------------------

void PrintPreviewWindow::putSheetItem(int index, int value) {
    m_items.sheetItems[index] = value;
    const QSignalBlocker quiet(m_sheetItems[index]);
    m_sheetItems[index]->setChecked(value == 1);
}

void PrintPreviewWindow::putOtherItem(int index, int value) {
    m_items.otherItems[index] = value;
    const QSignalBlocker quiet(m_otherItems[index]);
    m_otherItems[index]->setChecked(value == 1);
}

void PrintPreviewWindow::setSheetItem(int index, int value) {
    if (index < 0 || index >= sheetitem::Count) return;
    putSheetItem(index, value);
    applySheetItemRules();
}

void PrintPreviewWindow::setOtherItem(int index, int value) {
    if (index < 0 || index >= otheritem::Count) return;
    putOtherItem(index, value);
    applyOtherItemRules();
}

void PrintPreviewWindow::chooseFormatOption(int index) {
    if (index < 0 || index >= formatoption::Count) return;
    // Two groups of three: the heading and the list format.
    const int first = index < formatoption::ThreeColumns ? 0 : formatoption::ThreeColumns;
    for (int j = first; j < first + 3; ++j) {
        m_items.formatOptions[j] = j == index;
        const QSignalBlocker quiet(m_formatOptions[j]);
        m_formatOptions[j]->setChecked(j == index);
    }
    formatOptionChosen();
}

void PrintPreviewWindow::chooseSortOption(int index) {
    if (index < 0 || index >= sortoption::Count) return;
    // Two pairs: the list of all people's and the family name list's.
    const int first = index < sortoption::FamilyByName ? 0 : sortoption::FamilyByName;
    for (int j = first; j < first + 2; ++j) {
        m_items.sortOptions[j] = j == index;
        const QSignalBlocker quiet(m_sortOptions[j]);
        m_sortOptions[j]->setChecked(j == index);
    }
    enablePreviewAndPrint();
}

// ---- Rules ----------------------------------------------------------------------------

void PrintPreviewWindow::enablePreviewAndPrint() {
    // Print keeps its state: only the printer setup enables it again.
    m_panelButtons[PreviewButton]->setEnabled(true);
}

void PrintPreviewWindow::enablePreviewAndPrintButtons() {
    m_panelButtons[PreviewButton]->setEnabled(true);
    m_panelButtons[PrintButton]->setEnabled(true);
}

void PrintPreviewWindow::applySheetItemRules() {
    enablePreviewAndPrint();
    const bool partners = m_items.ticked(sheetitem::Partners);
    for (int i : {sheetitem::MarriageDates, sheetitem::MarriageNotes}) {
        m_sheetItems[i]->setEnabled(partners);
        if (!partners) putSheetItem(i, 0);
    }
    const bool pages = m_items.ticked(sheetitem::PageNumbers);
    m_firstPageLabels[firstpagebox::SheetItems]->setEnabled(pages);
    m_firstPageBoxes[firstpagebox::SheetItems]->setEnabled(pages);
    m_firstPageBoxes[firstpagebox::SheetItems]->setText(pages ? QString::number(m_vars.FirstPageNumber)
                                                              : QString());
}

void PrintPreviewWindow::applyOtherItemRules() {
    enablePreviewAndPrint();
    const ReportDescription& report = DescribeReport(m_vars.report);
    auto pageBox = [this](bool on) {
        m_firstPageLabels[firstpagebox::OtherItems]->setEnabled(on);
        m_firstPageBoxes[firstpagebox::OtherItems]->setEnabled(on);
    };
    const bool pages = m_items.ticked(otheritem::PageNumbers);
    pageBox(pages);
    m_firstPageBoxes[firstpagebox::OtherItems]->setText(pages ? QString::number(m_vars.FirstPageNumber)
                                                              : QString());

    if (printsToFile()) {
        m_panelButtons[SaveButton]->setEnabled(false);
        m_panelButtons[PreviewButton]->setEnabled(false);
        m_panelButtons[PrintButton]->setText(QStringLiteral("Prnt to File"));
        m_printButton->setText(QStringLiteral("Print to File"));
        // Print to File clears and disables every item before it.
        for (int i = 0; i < otheritem::PrintToFile; ++i) {
            putOtherItem(i, 0);
            m_otherItems[i]->setEnabled(false);
        }
        pageBox(false);
        m_formatOptions[formatoption::FourColumns]->hide();
        if (m_items.formatOptions[formatoption::FourColumns]) chooseFormatOption(formatoption::ThreeColumns);
        twips::setGeometry(m_listFormatGroup, 200, 1460, 2600, 1000);
        twips::setWidth(m_formatOptions[formatoption::ThreeColumns], 2200);
        twips::setWidth(m_formatOptions[formatoption::CommaSeparated], 2200);
        m_formatOptions[formatoption::ThreeColumns]->setText(QStringLiteral("3 Col. Tab Separated"));
        fitItemsPanel();
    } else {
        m_panelButtons[SaveButton]->setEnabled(true);
        m_panelButtons[PrintButton]->setText(QStringLiteral("&Print"));
        m_printButton->setText(QStringLiteral("Print"));
        enablePreviewAndPrint();
        for (int i :
             {otheritem::TodaysDate, otheritem::PageNumbers, otheritem::PrintHeading, otheritem::PrintToFile})
            m_otherItems[i]->setEnabled(true);
        if (m_items.ticked(otheritem::PageNumbers)) pageBox(true);
        m_formatOptions[formatoption::FourColumns]->show();
        twips::setGeometry(m_listFormatGroup, 180, 1460, 2175, 1215);
        twips::setWidth(m_formatOptions[formatoption::ThreeColumns], 1935);
        twips::setWidth(m_formatOptions[formatoption::CommaSeparated], 1935);
        m_formatOptions[formatoption::ThreeColumns]->setText(QStringLiteral("3 Columns"));
        fitItemsPanel();
    }

    if (report.blankFormItem) {
        const bool blank = m_items.ticked(*report.blankFormItem);
        m_panelButtons[SaveButton]->setEnabled(!blank);
        // A blank form clears and disables every item before it.
        for (int i = 0; i < *report.blankFormItem; ++i) {
            m_otherItems[i]->setEnabled(!blank);
            if (blank) putOtherItem(i, 0);
        }
    }

    document().setColourMode(report.colourItem && m_items.ticked(*report.colourItem) ? 0 : 2);
}

void PrintPreviewWindow::formatOptionChosen() {
    // While the family names print to file, Preview stays disabled.
    if (!m_items.ticked(otheritem::PrintToFile)) enablePreviewAndPrint();
}

void PrintPreviewWindow::firstPageNumberEdited(int box) {
    m_items.firstPageNumbers[box] = m_firstPageBoxes[box]->text();
    m_panelButtons[PreviewButton]->setEnabled(true);
    if (!m_firstPageBoxes[box]->isEnabled()) return;
    if (LeadingNumber(m_firstPageBoxes[box]->text()) < 1) {
        // Setting the text runs this again, which then accepts it.
        m_firstPageBoxes[box]->setText(QStringLiteral("1"));
        return;
    }
    m_vars.FirstPageNumber = LeadingNumber(m_firstPageBoxes[box]->text());
}

bool PrintPreviewWindow::checkSheetItemTicked() {
    if (AnySheetItemTicked(m_items)) return true;
    setBusyPointer(false);
    setBusy(false);
    m_itemsPanel->setEnabled(true);
    m_itemsPanel->show();
    m_itemsPanel->raise();
    m_panelButtons[PreviewButton]->setEnabled(false);
    m_panelButtons[PrintButton]->setEnabled(false);
    return false;
}

void PrintPreviewWindow::toggleAllSheetItems() {
    const QList<int> range = SelectAllSheetItems(m_vars.report);
    if (range.isEmpty()) return;
    if (m_selectAllSheetButton->text() == Msg[msg::SelectAllButton]) {
        for (int i : range) setSheetItem(i, 1);
        enablePreviewAndPrint();
        m_selectAllSheetButton->setText(Msg[msg::DeselectAllButton]);
        m_selectAllSheetButton->setToolTip(Msg[msg::DeselectAllItemsTip]);
    } else if (m_selectAllSheetButton->text() == Msg[msg::DeselectAllButton]) {
        for (int i : range) setSheetItem(i, 0);
        m_panelButtons[PreviewButton]->setEnabled(false);
        m_panelButtons[PrintButton]->setEnabled(false);
        m_selectAllSheetButton->setText(Msg[msg::SelectAllButton]);
        m_selectAllSheetButton->setToolTip(Msg[msg::SelectAllItemsTip]);
    }
}

void PrintPreviewWindow::toggleAllOtherItems() {
    const QList<int> range = SelectAllOtherItems(m_vars.report);
    if (range.isEmpty()) return;
    if (m_selectAllOtherButton->text() == QStringLiteral("Select &All")) {
        for (int i : range) setOtherItem(i, 1);
        enablePreviewAndPrint();
        m_selectAllOtherButton->setText(QStringLiteral("DeSelect &All"));
        m_selectAllOtherButton->setToolTip(Msg[msg::DeselectAllItemsTip]);
    } else if (m_selectAllOtherButton->text() == QStringLiteral("DeSelect &All")) {
        for (int i : range) setOtherItem(i, 0);
        if (DescribeReport(m_vars.report).deselectAllStopsPreview) {
            m_panelButtons[PreviewButton]->setEnabled(false);
            m_panelButtons[PrintButton]->setEnabled(false);
        }
        m_selectAllOtherButton->setText(QStringLiteral("Select &All"));
        m_selectAllOtherButton->setToolTip(Msg[msg::SelectAllItemsTip]);
    }
}

void PrintPreviewWindow::openItemsPanel() {
    if (m_building) return;
    m_itemsPanel->show();
    m_itemsPanel->raise();
    m_panelButtons[PreviewButton]->setEnabled(false);
    m_buttonBar->hide();
    const ReportDescription& report = DescribeReport(m_vars.report);
    if (report.asksFamilyName) m_familyNameBox->setFocus();
    if (report.itemsHelpContext > 0) setHelpContext(report.itemsHelpContext);
    if (report.fixedMargins) m_panelButtons[MarginsButton]->setEnabled(false);
}

void PrintPreviewWindow::showItemsPanel() {
    if (m_building) m_itemsPanelAsked = true;
    m_buttonBar->hide();
    m_itemsPanel->setEnabled(true);
    m_itemsPanel->show();
    m_itemsPanel->raise();
}

void PrintPreviewWindow::showPrinterSetup() {
    ShowPrinterSetupDialog(*this);
}

void PrintPreviewWindow::reloadSettings() {
    loadSettings();
    showLoadedSettings();
}

void PrintPreviewWindow::previewFromPanel() {
    m_buttonBar->show();
    m_itemsPanel->hide();
    document().setPreviewPage(1);
    m_itemsPanel->setEnabled(false);
    setHelpContext(helptopic::PrintPreview);
    buildPreview();
    if (m_unloaded) return;
    // A build that found no item ticked, or that the report refused,
    // has shown the panel again.
    if (!m_buttonBar->isHidden()) m_itemsPanel->hide();
    m_panelButtons[CloseButton]->setText(QStringLiteral("Close"));
    m_itemsPanel->setEnabled(true);
}

void PrintPreviewWindow::buildAndPrint() {
    if (printsToFile()) {
        BuildFamilyNamesList(*m_ctx);
        saveListToFile();
        return;
    }
    buildPreview();
    // Only a finished document in a window that stays open is printed.
    if (m_unloaded || m_buttonBar->isHidden() || document().pageCount() < 1) return;
    printPages(m_vars.FirstPageNumber, m_vars.FirstPageNumber + document().pageCount() - 1);
    m_buttonBar->show();
}

void PrintPreviewWindow::closeItemsPanel() {
    if (!m_printControl->isHidden()) {
        m_itemsPanel->hide();
        m_buttonBar->show();
        setHelpContext(helptopic::PrintPreview);
    } else {
        m_vars.report = ReportType::None;
        unloadWindow();
    }
}

void PrintPreviewWindow::showMarginsSetup() {
    ShowMarginsDialog(*this, QStringLiteral("Width Height"));
}

// ---- Per-report setup --------------------------------------------------------------------

void PrintPreviewWindow::setSelectAllCaption(QPushButton* button, const QList<int>& items, bool sheetItems) {
    bool all = true;
    for (int i : items)
        if ((sheetItems ? m_items.sheetItems[i] : m_items.otherItems[i]) != 1) {
            all = false;
            break;
        }
    button->setText(all ? Msg[msg::DeselectAllButton] : Msg[msg::SelectAllButton]);
    button->setToolTip(all ? Msg[msg::DeselectAllItemsTip] : Msg[msg::SelectAllItemsTip]);
}

namespace {

// Loading sets each value through its control, so that its click rules run.
class PanelSetter : public ReportItemSetter {
public:
    PanelSetter(PrintPreviewWindow& w, QLineEdit* const* firstPageBoxes)
        : m_w(w), m_firstPageBoxes(firstPageBoxes) {}
    void setSheetItem(int index, int value) override { m_w.setSheetItem(index, value); }
    void setOtherItem(int index, int value) override { m_w.setOtherItem(index, value); }
    void chooseFormatOption(int index) override { m_w.chooseFormatOption(index); }
    void chooseSortOption(int index) override { m_w.chooseSortOption(index); }
    void setFirstPageNumber(int index, const QString& text) override {
        if (index >= 0 && index < 2) m_firstPageBoxes[index]->setText(text);
    }

private:
    PrintPreviewWindow& m_w;
    QLineEdit* const* m_firstPageBoxes;
};

}  // namespace

void PrintPreviewWindow::loadSettings() {
    PanelSetter setter(*this, m_firstPageBoxes.data());
    LoadReportSettings(m_vars.report, setter, m_items, m_vars, document(), systemPrinterOrientation());
}

void PrintPreviewWindow::saveSettings() {
    if (!SaveReportSettings(m_vars.report, m_items, m_vars, document())) TellSettingsNotSaved(windowTitle());
}

void PrintPreviewWindow::generationsEdited() {
    m_items.generations = m_generationsBox->text();
    m_vars.NumGenerations = LeadingNumber(Trim(m_items.generations));
    QString refusal;
    if (m_vars.NumGenerations > 12)
        refusal = QStringLiteral("You cannot print more than 12 Generations  ") + NL +
                  QStringLiteral(" on a Descendants chart.");
    else if (m_vars.NumGenerations < 1)
        refusal = QStringLiteral("You must enter the number of generations to print.  ");
    if (!refusal.isEmpty()) {
        MsgBox(refusal, mb::OKOnly, QStringLiteral("Problem"));
        m_panelButtons[PreviewButton]->setEnabled(false);
        // Setting the text runs this rule again, which accepts it.
        m_generationsBox->setText(QStringLiteral("12"));
        m_generationsBox->selectAll();
    }
    m_panelButtons[PreviewButton]->setEnabled(true);
}

void PrintPreviewWindow::applyFourColumnsRule() {
    const FourColumns rule =
        FourColumnsRule(m_vars.fontOf(ReportType::FamilyNamesList).size, document().orientation() == 1,
                        m_items.formatOptions[formatoption::FourColumns]);
    if (rule.chooseThree) chooseFormatOption(formatoption::ThreeColumns);
    m_formatOptions[formatoption::FourColumns]->setEnabled(rule.enabled);
}

namespace {

// The size the status line shows: a report of 10 points only shows 10.
int shownSize(const ReportDescription& report, const ReportFont& font) {
    return report.fontSize == FontSizeRule::TenOnly ? 10 : font.size;
}

}  // namespace

void PrintPreviewWindow::chooseFont() {
    const ReportDescription& report = DescribeReport(m_vars.report);
    if (report.type == ReportType::None) return;
    PageDocument& doc = document();
    ReportFont& font = m_vars.fontOf(report.type);
    fCdlgHost().setOwnerScreen();
    fCdlg_DialogType(2);
    if (report.fontSize == FontSizeRule::TenOnly) doc.setFontSize(10);
    if (report.countsDescendants) m_vars.GenerationKeyFlag = 0;
    FontDialogRequest request = ReportFontRequest(report.type, font);
    request.placement = fCdlg_cdlg().Placement;
    const FontDialogResult choice = dialogService().font(request);
    if (!choice.accepted) return;
    if (report.countsDescendants) m_vars.GenerationKeyFlag = 0;
    KeepReportFont(report.type, choice, font);
    if (report.fontSize == FontSizeRule::TenOnly) doc.setFontSize(10);
    if (report.asksFamilyName) m_familyNameBox->setFocus();
    if (report.offersListColumns) applyFourColumnsRule();
    setStatusLabel(1, DisplayFont(font.name, shownSize(report, font), font.bold, font.italic));
    if (report.fontChoiceShowsPanel) {
        m_buttonBar->show();
        m_itemsPanel->show();
    }
    m_panelButtons[PreviewButton]->setEnabled(true);
}

void PrintPreviewWindow::showLoadedSettings() {
    const ReportDescription& report = DescribeReport(m_vars.report);
    if (report.type == ReportType::None) return;
    const ReportFont& font = m_vars.fontOf(report.type);
    const PageDocument& doc = document();
    setStatusLabel(1, DisplayFont(font.name, shownSize(report, font), font.bold, font.italic));
    setStatusLabel(3, doc.orientation() == 0 ? QStringLiteral("Portrait") : QStringLiteral("Landscape"));
    setStatusLabel(4, Trim(paper::name(doc.paperSize())));
}

void PrintPreviewWindow::showStatusLine() {
    const PageDocument& doc = document();
    const ReportDescription& report = DescribeReport(m_vars.report);
    const ReportFont font = m_vars.fontOf(report.type);
    const QString texts[6] = {
        QStringLiteral("Printer"),
        DisplayFont(font.name, shownSize(report, font), font.bold, font.italic),
        m_printControl->device(),
        doc.orientation() == 0 ? QStringLiteral("Portrait") : QStringLiteral("Landscape"),
        Trim(paper::name(doc.paperSize())),
        ZoomLabel(doc.zoom()),
    };
    for (int k = 0; k < 6; ++k) m_statusLabels[k]->setText(texts[k]);
}

namespace {

// Between two controls, and between a frame's edge and what it holds, in
// twips.
constexpr double ControlGap = 90;
constexpr double FrameMargin = 120;

QList<QWidget*> shownChildren(QWidget* parent) {
    QList<QWidget*> out;
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && w->isVisibleTo(parent)) out.append(w);
    return out;
}

bool isItem(const QWidget* w) {
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

// The width a control's text needs, in twips.
double textWidthOf(const QWidget* w) {
    return twips::fromPixels(w->sizeHint().width());
}

// A control at least as large as its text needs; its place stays.
void fitToText(QWidget* w) {
    const double width = twips::width(w), height = twips::height(w);
    double needWidth = width, needHeight = height;
    if (auto* label = qobject_cast<QLabel*>(w); label && label->wordWrap()) {
        needHeight = std::max(height, twips::fromPixels(label->heightForWidth(label->width())));
    } else if (isItem(w) || qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w)) {
        needWidth = std::max(width, textWidthOf(w));
        needHeight = std::max(height, twips::fromPixels(w->sizeHint().height()));
    } else if (qobject_cast<QLineEdit*>(w)) {
        needHeight = std::max(height, twips::fromPixels(w->minimumSizeHint().height()));
    }
    if (needWidth != width || needHeight != height) twips::resize(w, needWidth, needHeight);
}

bool rowsMeet(const QRectF& a, const QRectF& b) {
    return a.top() < b.bottom() && b.top() < a.bottom();
}
bool columnsMeet(const QRectF& a, const QRectF& b) {
    return a.left() < b.right() && b.left() < a.right();
}

// Moves controls apart until none touches another. An item reaching into
// the control beside it first gives up the room beyond its text; then the
// control beside it moves right, with what stands beyond it in its rows, or
// the one below moves down, with what stands below it in its columns.
void separate(const QList<QWidget*>& controls) {
    for (int round = 0; round < 400; ++round) {
        bool moved = false;
        for (QWidget* a : controls) {
            for (QWidget* b : controls) {
                if (a == b) continue;
                const QRectF ra = twips::geometry(a), rb = twips::geometry(b);
                if (rowsMeet(ra, rb) && ra.left() < rb.left() && ra.right() + ControlGap > rb.left()) {
                    if (isItem(a) && ra.width() > textWidthOf(a)) {
                        twips::setWidth(a, std::max(textWidthOf(a), rb.left() - ControlGap - ra.left()));
                    } else {
                        const double by = ra.right() + ControlGap - rb.left();
                        for (QWidget* c : controls) {
                            const QRectF rc = twips::geometry(c);
                            const bool sameColumn = std::abs(rc.left() - rb.left()) <= 45;
                            if (c == b || (rc.left() >= rb.left() && (rowsMeet(rc, rb) || sameColumn)))
                                twips::setLeft(c, rc.left() + by);
                        }
                    }
                    moved = true;
                } else if (columnsMeet(ra, rb) && ra.top() < rb.top() &&
                           ra.bottom() + ControlGap / 2 > rb.top()) {
                    const double by = ra.bottom() + ControlGap / 2 - rb.top();
                    for (QWidget* c : controls) {
                        const QRectF rc = twips::geometry(c);
                        if (c == b || (rc.top() >= rb.top() && columnsMeet(rc, rb)))
                            twips::setTop(c, rc.top() + by);
                    }
                    moved = true;
                }
                if (moved) break;
            }
            if (moved) break;
        }
        if (!moved) return;
    }
}

// A frame or group box large enough for what it holds (and its title).
void holdChildren(QWidget* frame, const QList<QWidget*>& children) {
    QRectF need;
    for (QWidget* c : children) need |= twips::geometry(c);
    double width = std::max(twips::width(frame), need.right() + FrameMargin);
    if (auto* group = qobject_cast<QGroupBox*>(frame))
        width = std::max(width, twips::fromPixels(group->fontMetrics().horizontalAdvance(group->title())) +
                                    3 * FrameMargin);
    const double height = std::max(twips::height(frame), need.bottom() + FrameMargin);
    if (width != twips::width(frame) || height != twips::height(frame)) twips::resize(frame, width, height);
}

void fitContainer(QWidget* container) {
    const QList<QWidget*> children = shownChildren(container);
    for (QWidget* c : children) fitToText(c);
    separate(children);
    holdChildren(container, children);
}

}  // namespace

void PrintPreviewWindow::fitItemsPanel() {
    // Inner containers first: a group box that grows is then kept clear of
    // its neighbours in the frame, and a frame that grows in the panel.
    for (QWidget* group : {static_cast<QWidget*>(m_headingGroup), static_cast<QWidget*>(m_listFormatGroup),
                           static_cast<QWidget*>(m_sortGroups[0]), static_cast<QWidget*>(m_sortGroups[1])})
        fitContainer(group);
    for (QWidget* frame :
         {static_cast<QWidget*>(m_sheetItemsFrame), static_cast<QWidget*>(m_otherItemsFrame)})
        fitContainer(frame);
    // The panel's buttons stand in one row 500 twips above its foot, or
    // higher for taller buttons.
    QList<QWidget*> buttons;
    for (QPushButton* b : m_panelButtons)
        if (b->isVisibleTo(m_itemsPanel)) buttons.append(b);
    for (QWidget* b : buttons) fitToText(b);
    separate(buttons);
    QRectF body, row;
    for (QWidget* w : shownChildren(m_itemsPanel)) (buttons.contains(w) ? row : body) |= twips::geometry(w);
    const double foot = std::max(500.0, row.height() + FrameMargin);
    const double height = std::max(twips::height(m_itemsPanel), body.bottom() + ControlGap + foot);
    const double width =
        std::max({twips::width(m_itemsPanel), body.right() + FrameMargin, row.right() + FrameMargin});
    if (width != twips::width(m_itemsPanel) || height != twips::height(m_itemsPanel))
        twips::resize(m_itemsPanel, width, height);
    for (QWidget* b : buttons)
        if (twips::top(b) != height - foot) twips::setTop(b, height - foot);
    // A frame spans the panel as the buttons' row does.
    for (QWidget* frame :
         {static_cast<QWidget*>(m_sheetItemsFrame), static_cast<QWidget*>(m_otherItemsFrame)})
        if (frame->isVisibleTo(m_itemsPanel) && twips::width(frame) < width - 2 * twips::left(frame))
            twips::setWidth(frame, width - 2 * twips::left(frame));
    // The caption stays centred over what the panel holds.
    twips::setWidth(m_itemsCaption, width - 2 * twips::left(m_itemsCaption));
}

void PrintPreviewWindow::placeItemsPanel() {
    const double w = twips::width(m_itemsPanel);
    const double h = twips::height(m_itemsPanel);
    twips::move(m_itemsPanel, (screen::widthTwips() - w) / 2, (screen::heightTwips() - h) / 2 - 400);
    for (QPushButton* b : m_panelButtons) twips::setTop(b, h - 500);
    fitItemsPanel();
}

namespace {

QList<int> listOf(std::span<const int> items) {
    return QList<int>(items.begin(), items.end());
}

}  // namespace

namespace {

// What a report changes of one of its items on the panel; anything not given
// stays as the panel was built.
struct ItemChange {
    int item = 0;
    std::optional<double> left = {}, top = {}, width = {};
    const char* caption = nullptr;
    // Shows an item the panel starts with hidden.
    bool shown = false;
    std::optional<bool> enabled = {};
};

// The option group a report shows beside its items.
enum class PanelOptions { None, Heading, ListFormat, Sort };

// How a report lays out the items panel. Its items are those of the frame its
// ItemSet names (reporttable.h); the same description says whether the
// generations box and the family-name box take part.
struct PanelLayout {
    ReportType report = ReportType::None;
    std::optional<double> frameLeft = {}, frameHeight = {};
    std::span<const int> hiddenItems = {};
    std::span<const ItemChange> changes = {};
    PanelOptions options = PanelOptions::None;
    bool selectAllHidden = false;
    std::optional<double> selectAllTop = {};
    // The panel's Exit reads Close from the start.
    bool exitReadsClose = false;
};

constexpr ItemChange kDataSheetChanges[] = {
    {.item = sheetitem::PrintToFile, .top = 2700},
};
constexpr ItemChange kDescendantsChanges[] = {
    {.item = otheritem::Colour, .left = 6800, .width = 1000, .caption = "Colour", .shown = true},
    {.item = otheritem::MarriageDetails, .left = 180, .top = 1380, .shown = true},
};
constexpr ItemChange kPedigreeChanges[] = {
    {.item = otheritem::Name, .enabled = true},
    {.item = otheritem::PrintHeading, .shown = true},
};
constexpr ItemChange kAllPeopleChanges[] = {
    {.item = sheetitem::BreakLine, .shown = true},
};
// Birth and death dates take the name's place, age that of the date of birth.
constexpr int kFamilyNameListHidden[] = {otheritem::Name, otheritem::PlaceOfBirth, otheritem::PlaceOfDeath,
                                         otheritem::Partners, otheritem::PrintToFile};
constexpr ItemChange kFamilyNameListChanges[] = {
    {.item = otheritem::BirthAndDeathDates,
     .left = kOtherItems[otheritem::Name].left,
     .width = 2500,
     .caption = "Birth and death dates"},
    {.item = otheritem::Age, .left = kOtherItems[otheritem::DateOfBirth].left, .caption = "Age"},
    {.item = otheritem::BreakLine, .shown = true},
    {.item = otheritem::Sex, .shown = true},
};
// The heading item stands where the name was; todays date stays in the
// person number's row.
constexpr int kTimeLineHidden[] = {otheritem::Name,         otheritem::DateOfBirth,  otheritem::DateOfDeath,
                                   otheritem::PlaceOfBirth, otheritem::PlaceOfDeath, otheritem::Partners};
constexpr ItemChange kTimeLineChanges[] = {
    {.item = otheritem::Name, .enabled = false},
    {.item = otheritem::TodaysDate, .top = kOtherItems[otheritem::PersonNumber].top},
    {.item = otheritem::PrintHeading, .top = 650, .shown = true},
    {.item = otheritem::PrintToFile, .top = 650},
};
// The heading item takes the person number's place and print to file the
// name's; todays date stays in the first row.
constexpr int kFamilyNamesHidden[] = {
    otheritem::Name,         otheritem::PersonNumber, otheritem::DateOfBirth, otheritem::DateOfDeath,
    otheritem::PlaceOfBirth, otheritem::PlaceOfDeath, otheritem::Partners};
constexpr ItemChange kFamilyNamesChanges[] = {
    {.item = otheritem::TodaysDate, .top = kOtherItems[otheritem::PersonNumber].top},
    {.item = otheritem::PrintHeading, .top = kOtherItems[otheritem::PersonNumber].top, .shown = true},
    {.item = otheritem::PrintToFile,
     .left = kOtherItems[otheritem::PersonNumber].left,
     .top = 650,
     .shown = true},
};
// The heading item becomes the blank form, where the name was.
constexpr int kFamilyFormHidden[] = {otheritem::Name,         otheritem::DateOfBirth,  otheritem::DateOfDeath,
                                     otheritem::PlaceOfBirth, otheritem::PlaceOfDeath, otheritem::Partners,
                                     otheritem::PrintToFile};
constexpr ItemChange kFamilyFormChanges[] = {
    {.item = otheritem::BlankForm, .left = 180, .top = 650, .caption = "Print blank form", .shown = true},
};

// The panel's controls are placed for the data sheet's items and the pedigree
// chart's; the other reports move, rename and hide some.
constexpr PanelLayout kPanelLayouts[] = {
    {.report = ReportType::PersonDataSheet,
     .frameLeft = 160,
     .frameHeight = 3425,
     .changes = kDataSheetChanges},
    {.report = ReportType::DescendantsChart,
     .frameHeight = 3100,
     .changes = kDescendantsChanges,
     .options = PanelOptions::Heading},
    {.report = ReportType::PedigreeChart, .frameLeft = 160, .frameHeight = 2950, .changes = kPedigreeChanges},
    {.report = ReportType::AllPeopleList,
     .frameLeft = 160,
     .frameHeight = 4280,
     .changes = kAllPeopleChanges,
     .options = PanelOptions::Sort,
     .selectAllTop = 3550},
    {.report = ReportType::FamilyNameList,
     .frameLeft = 160,
     .hiddenItems = kFamilyNameListHidden,
     .changes = kFamilyNameListChanges,
     .options = PanelOptions::Sort},
    {.report = ReportType::TimeLine,
     .frameLeft = 160,
     .frameHeight = 2950,
     .hiddenItems = kTimeLineHidden,
     .changes = kTimeLineChanges,
     .exitReadsClose = true},
    {.report = ReportType::FamilyNamesList,
     .frameLeft = 160,
     .frameHeight = 2950,
     .hiddenItems = kFamilyNamesHidden,
     .changes = kFamilyNamesChanges,
     .options = PanelOptions::ListFormat,
     .selectAllHidden = true,
     .exitReadsClose = true},
    {.report = ReportType::FamilyDataForm,
     .frameHeight = 2990,
     .hiddenItems = kFamilyFormHidden,
     .changes = kFamilyFormChanges,
     .selectAllHidden = true,
     .exitReadsClose = true},
};

const PanelLayout* panelLayoutOf(ReportType report) {
    for (const PanelLayout& layout : kPanelLayouts)
        if (layout.report == report) return &layout;
    return nullptr;
}

}  // namespace

void PrintPreviewWindow::layoutItemsPanel() {
    const PanelLayout* layout = panelLayoutOf(m_vars.report);
    if (!layout) return;
    const ReportDescription& report = DescribeReport(m_vars.report);
    const bool sheet = report.items == ItemSet::Sheet;

    QFrame* frame = sheet ? m_sheetItemsFrame : m_otherItemsFrame;
    if (layout->frameLeft) twips::setLeft(frame, *layout->frameLeft);
    if (layout->frameHeight) twips::setHeight(frame, *layout->frameHeight);
    frame->show();

    auto itemOf = [&](int i) -> QCheckBox* { return sheet ? m_sheetItems[i] : m_otherItems[i]; };
    for (int i : layout->hiddenItems) itemOf(i)->hide();
    for (const ItemChange& change : layout->changes) {
        QCheckBox* item = itemOf(change.item);
        if (change.left) twips::setLeft(item, *change.left);
        if (change.top) twips::setTop(item, *change.top);
        if (change.width) twips::setWidth(item, *change.width);
        if (change.caption) item->setText(QString::fromLatin1(change.caption));
        if (change.shown) item->show();
        if (change.enabled) item->setEnabled(*change.enabled);
    }

    switch (layout->options) {
        case PanelOptions::None:
            break;
        case PanelOptions::Heading:
            m_headingGroup->show();
            break;
        case PanelOptions::ListFormat:
            m_listFormatGroup->show();
            break;
        case PanelOptions::Sort:
            m_sortGroups[sheet ? 0 : 1]->show();
            break;
    }

    QPushButton* selectAll = sheet ? m_selectAllSheetButton : m_selectAllOtherButton;
    if (layout->selectAllTop) twips::setTop(selectAll, *layout->selectAllTop);
    if (layout->selectAllHidden) selectAll->hide();
    if (layout->exitReadsClose) m_panelButtons[CloseButton]->setText(QStringLiteral("Close"));

    if (report.countsDescendants) {
        m_generationsLabel->show();
        m_generationsBox->show();
    }
    if (report.asksFamilyName) {
        m_familyNameLabel->setText(Msg[msg::FamilyNameField] + QStringLiteral(" to List:"));
        m_familyNameLabel->show();
        m_familyNameBox->show();
    }
}

void PrintPreviewWindow::setUpForReport() {
    PageDocument& doc = document();
    const ReportDescription& report = DescribeReport(m_vars.report);
    const ReportType type = report.type;
    m_printButton->setText(Msg[msg::PrintButton]);
    m_exitButton->setText(QStringLiteral("E&xit"));
    m_pageLabel->setText(Msg[msg::Page] + QStringLiteral(": "));
    // A report that opens on its items panel exits from there.
    if (report.firstBuild == FirstBuild::AfterItems)
        setTip(m_panelButtons[CloseButton], QStringLiteral("Exit to the Family Tree."));

    // What the report shows of the panel, then its settings.
    if (type != ReportType::None) {
        if (report.fontAtOpen) {
            doc.setFontName(m_vars.fontOf(type).name);
            doc.setFontSize(m_vars.fontOf(type).size);
        }
        if (report.firstBuild == FirstBuild::AfterItems) setHelpContext(report.itemsHelpContext);
        if (report.titleAtOpen) setWindowTitle(report.titleAtOpen(titleNames()));
        if (report.itemsCaption) m_itemsCaption->setText(report.itemsCaption());
        twips::setHeight(m_itemsPanel, report.itemsPanelHeight);
        layoutItemsPanel();
        if (report.asksFamilyName) {
            m_familyNameBox->setText(Trim(m_family.selected.FamName.str()));
            m_vars.FamNameToList = Trim(m_family.selected.FamName.str());
        }
        if (report.chartPenWidth >= 0) {
            doc.setPenWidth(report.chartPenWidth);
            doc.setTableBorder(0);
        }
    }
    loadSettings();
    // The loaded values have had their click rules; so has the initial state.
    if (report.items == ItemSet::Sheet)
        applySheetItemRules();
    else
        applyOtherItemRules();
    ReportFont& font = m_vars.fontOf(type);
    if (report.tooSmallFontSize > 0 && font.size < 4) font.size = report.tooSmallFontSize;
    if (report.offersListColumns) applyFourColumnsRule();
    if (!report.selectAllCaptionItems.empty()) {
        QPushButton* button =
            report.items == ItemSet::Sheet ? m_selectAllSheetButton : m_selectAllOtherButton;
        const QString tip = button->toolTip();
        setSelectAllCaption(button, listOf(report.selectAllCaptionItems), report.items == ItemSet::Sheet);
        if (report.selectAllKeepsTip) button->setToolTip(tip);
        if (report.selectAllTip && button->text() == Msg[msg::SelectAllButton])
            button->setToolTip(QString::fromLatin1(report.selectAllTip));
    }
    if (report.colourItem) doc.setColourMode(m_items.ticked(*report.colourItem) ? 0 : 2);
    if (report.landscapeOnly) {
        m_savedOrientation = doc.orientation();
        doc.setOrientation(1);
    }
    if (report.resetsGenerationKey) m_vars.GenerationKeyFlag = 0;
    showStatusLine();
    placeItemsPanel();

    // Then the build, or the panel first for the reports that need input.
    if (type != ReportType::None) {
        switch (report.firstBuild) {
            case FirstBuild::AtOnce:
            case FirstBuild::AtOnceWithPanel: {
                const bool panelMayStay = report.firstBuild == FirstBuild::AtOnceWithPanel;
                doc.setPreview(true);
                m_buttonBar->setEnabled(true);
                if (!panelMayStay) {
                    m_panelButtons[PreviewButton]->setEnabled(false);
                    m_panelButtons[CloseButton]->setText(QStringLiteral("Close"));
                }
                buildPreview();
                if (m_unloaded) return;
                if (panelMayStay && !m_itemsPanel->isHidden())
                    m_buttonBar->hide();
                else
                    m_buttonBar->show();
                m_buttonBar->setEnabled(true);
                if (!panelMayStay) m_panelButtons[PreviewButton]->setEnabled(false);
                break;
            }
            case FirstBuild::AfterItems:
                m_buttonBar->hide();
                m_itemsPanel->show();
                m_itemsPanel->raise();
                if (report.countsDescendants) m_generationsBox->setFocus();
                if (report.asksFamilyName) m_familyNameBox->setFocus();
                break;
            case FirstBuild::OnActivation:
                doc.setPreview(true);
                m_buttonBar->show();
                m_buttonBar->setEnabled(true);
                break;
        }
    }
    // The system printer follows the report's orientation while the preview is open.
    setSystemPrinterOrientation(doc.orientation() + 1);
    processEvents();
}
