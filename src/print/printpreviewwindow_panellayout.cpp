// The preview's items panel "frmSetItems": its controls as they are made,
// and laid out for a report as its row of the report table says.

#include <optional>
#include <span>

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include "database/messages.h"
#include "platform/core/nearestletters.h"
#include "platform/core/text.h"
#include "platform/gui/twips.h"
#include "print/itemspanel.h"
#include "print/printpreviewwindow.h"
#include "print/reporttable.h"

namespace {

// Height of every check box and option button the panel makes.
constexpr double ItemHeight = 240;

}  // namespace

// Makes the whole panel, hidden. The panel, its caption and both item frames come first, then the
// builders that put their controls into those frames, so they must run after the frames exist.
// Fitting to a report is left to layoutItemsPanel.
void PrintPreviewWindow::buildItemsPanel() {
    // The panel is 4750 high; buildPanelButtons puts its button row at 4750 - 500, so both numbers
    // must change together.
    m_itemsPanel = makeFrame(QStringLiteral("frmSetItems"), 0, 0, 9000, 4750, m_client);
    m_itemsPanel->setFrameShape(QFrame::Panel);
    m_itemsPanel->setFrameShadow(QFrame::Raised);
    m_itemsPanel->setLineWidth(2);
    m_itemsPanel->setAutoFillBackground(true);
    // The panel stands in a scroller of its own, shown and hidden with it
    // (eventFilter), so that a panel larger than the window scrolls.
    m_itemsScroller = new QScrollArea(m_client);
    m_itemsScroller->setObjectName(QStringLiteral("itemsScroller"));
    m_itemsScroller->setFrameShape(QFrame::NoFrame);
    m_itemsScroller->setWidget(m_itemsPanel);
    m_itemsPanel->hide();
    m_itemsCaption = makeLabel(QStringLiteral("lblPrintStyle"), QString(), 180, 240, 8640, 255, m_itemsPanel);
    m_itemsCaption->setAlignment(Qt::AlignCenter);
    QFont bold = m_itemsCaption->font();
    bold.setBold(true);
    m_itemsCaption->setFont(bold);

    // The two frames share nearly one place: one holds the data sheet's items, the other every
    // other report's. Both start hidden, and layoutItemsPanel shows the one for the report's item
    // set.
    m_sheetItemsFrame = makeFrame(QStringLiteral("Frame4"), 90, 660, 8655, 4335, m_itemsPanel);
    m_otherItemsFrame = makeFrame(QStringLiteral("Frame6"), 180, 720, 8655, 3075, m_itemsPanel);
    m_sheetItemsFrame->hide();
    m_otherItemsFrame->hide();

    buildItemBoxes();
    buildOptionGroups();
    buildFirstPageBoxes();
    buildGenerationsAndFamilyNameBoxes();
    buildPanelButtons();
}

// One check box per sheet item and per other item, each placed from its row of kSheetItemPlaces or
// kOtherItemPlaces and ticked from m_items. A click writes 1 or 0 back through setSheetItem or
// setOtherItem.
void PrintPreviewWindow::buildItemBoxes() {
    for (int i = 0; i < sheetitem::Count; ++i) {
        const ItemPlace& p = kSheetItemPlaces[i];
        // A place with no caption takes the BaptisedField message followed by " data".
        const QString caption =
            p.caption ? QString::fromLatin1(p.caption) : Msg[msg::BaptisedField] + QStringLiteral(" data");
        // The index is appended, so item 3 is "chkPrintStyle13" and item 13 "chkPrintStyle113".
        m_sheetItems[i] = makeCheckBox(QStringLiteral("chkPrintStyle1%1").arg(i), caption, p.left, p.top,
                                       p.width, ItemHeight, m_sheetItemsFrame);
        // Only a stored 1 ticks the box; 0 or any other value leaves it clear.
        m_sheetItems[i]->setChecked(m_items.sheetItems[i] == 1);
        connect(m_sheetItems[i], &QCheckBox::clicked, this,
                [this, i](bool on) { setSheetItem(i, on ? 1 : 0); });
    }
    for (int i : {sheetitem::DataSheetSex, sheetitem::DataSheetDateOfBirth, sheetitem::DataSheetDateOfDeath,
                  sheetitem::CurrentPartner, sheetitem::BreakLine, sheetitem::PrintToFile})
        m_sheetItems[i]->hide();
    m_sheetItems[sheetitem::PrintToFile]->setEnabled(false);

    for (int i = 0; i < otheritem::Count; ++i) {
        const ItemPlace& p = kOtherItemPlaces[i];
        m_otherItems[i] =
            makeCheckBox(QStringLiteral("chkPrintStyle3%1").arg(i), QString::fromLatin1(p.caption), p.left,
                         p.top, p.width, ItemHeight, m_otherItemsFrame);
        m_otherItems[i]->setChecked(m_items.otherItems[i] == 1);
        connect(m_otherItems[i], &QCheckBox::clicked, this,
                [this, i](bool on) { setOtherItem(i, on ? 1 : 0); });
    }
    // Clicks cannot change Name; a report row's change can enable it.
    m_otherItems[otheritem::Name]->setEnabled(false);
    for (int i = otheritem::PrintHeading; i < otheritem::Count; ++i) m_otherItems[i]->hide();
}

// The heading and list-format groups stand at the same spot of the other-items frame.
// layoutItemsPanel shows at most one of them per call, picked by the row's options.
void PrintPreviewWindow::buildOptionGroups() {
    m_headingGroup = makeGroupBox(QStringLiteral("Frame1"), QStringLiteral(" Print heading "), 180, 1680,
                                  1875, 1215, m_otherItemsFrame);
    m_listFormatGroup = makeGroupBox(QStringLiteral("Frame3"), QStringLiteral(" Format list in: "), 180, 1680,
                                     2175, 1215, m_otherItemsFrame);
    // Indexes 0 to 2 are heading choices stacked 300 apart. The list choices put Comma separated
    // at 300, above the column choices at 540 and 780.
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
    // Even indexes make "Name" at 300 and odd ones "Number" at 600; i / 2 picks the group. So 0
    // and 1 go to the sheet frame's Sort By, and i = 3 is "Number" in m_sortGroups[1].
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
}

// One first-page-number label and box per item frame, filled from m_items. An edit tells
// firstPageNumberEdited which box changed.
void PrintPreviewWindow::buildFirstPageBoxes() {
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
        // The text is set before connecting, so filling the box calls no handler; the generations
        // box below follows the same order.
        m_firstPageBoxes[i]->setText(m_items.firstPageNumbers[i]);
        connect(m_firstPageBoxes[i], &QLineEdit::textChanged, this, [this, i] { firstPageNumberEdited(i); });
    }
}

// The generations question and the family-name question share one row of the other-items frame and
// start hidden. layoutItemsPanel shows each by its report's countsDescendants or asksFamilyName.
void PrintPreviewWindow::buildGenerationsAndFamilyNameBoxes() {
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
    // Each edit stores the raw text for the panel and calls enablePreviewAndPrint, then keeps a
    // trimmed copy for the list itself.
    connect(m_familyNameBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_items.familyName = text;
        enablePreviewAndPrint();
        // The list looks for the name as the family file stores it: a
        // letter the file lacks was stored as its nearest letter.
        m_vars.FamNameToList = Trim(text::nearestCp1252(text));
    });
    for (QWidget* w : {static_cast<QWidget*>(m_generationsLabel), static_cast<QWidget*>(m_generationsBox),
                       static_cast<QWidget*>(m_familyNameLabel), static_cast<QWidget*>(m_familyNameBox)})
        w->hide();
}

// Makes the two Select All buttons, one per item frame, and the panel's bottom row of command
// buttons from a table.
void PrintPreviewWindow::buildPanelButtons() {
    m_selectAllSheetButton = makeButton(QStringLiteral("butSelectAll"), Msg[msg::SelectAllButton], 7200, 2580,
                                        1215, 375, m_sheetItemsFrame);
    m_selectAllOtherButton = makeButton(QStringLiteral("butSelectAllDescend"), Msg[msg::SelectAllButton],
                                        7200, 2280, 1215, 375, m_otherItemsFrame);
    connect(m_selectAllSheetButton, &QPushButton::clicked, this, &PrintPreviewWindow::toggleAllSheetItems);
    connect(m_selectAllOtherButton, &QPushButton::clicked, this, &PrintPreviewWindow::toggleAllOtherItems);

    // One row per command button: its caption with & before the access key, its left edge and the
    // member it runs.
    struct Button {
        const char* caption;
        double left;
        void (PrintPreviewWindow::*act)();
    };
    // Table order fixes each button's index in m_panelButtons, which layoutItemsPanel reads
    // through CloseButton. Margins is last in the table but stands leftmost, at 180.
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

// Fits the panel to the current report's row: the frame for its item set, the items it hides,
// moves, retitles, shows or enables, one option group, the Select All button, the Exit caption and
// the two question rows. Only what the row sets is applied; everything else stays as it was.
void PrintPreviewWindow::layoutItemsPanel() {
    const ReportDescription& report = DescribeReport(m_vars.report);
    if (report.type == ReportType::None) return;
    const PanelLayout& layout = report.panel;
    const bool sheet = report.items == ItemSet::Sheet;

    QFrame* frame = sheet ? m_sheetItemsFrame : m_otherItemsFrame;
    if (layout.frameLeft) twips::setLeft(frame, *layout.frameLeft);
    if (layout.frameHeight) twips::setHeight(frame, *layout.frameHeight);
    frame->show();

    // The row's item numbers are sheet-item numbers for a Sheet report and other-item numbers
    // otherwise; itemOf reads them against the matching array.
    auto itemOf = [&](int i) -> QCheckBox* { return sheet ? m_sheetItems[i] : m_otherItems[i]; };
    // Hiding comes before the changes, so a change that shows an item wins over the hidden list.
    for (int i : layout.hiddenItems) itemOf(i)->hide();
    for (const ItemChange& change : layout.changes) {
        QCheckBox* item = itemOf(change.item);
        if (change.left) twips::setLeft(item, *change.left);
        if (change.top) twips::setTop(item, *change.top);
        if (change.width) twips::setWidth(item, *change.width);
        if (change.caption) item->setText(QString::fromLatin1(change.caption));
        if (change.shown) item->show();
        // enabled is applied whatever its value, so a row can disable an item as well as enable
        // it.
        if (change.enabled) item->setEnabled(*change.enabled);
    }

    switch (layout.options) {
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
    if (layout.selectAllTop) twips::setTop(selectAll, *layout.selectAllTop);
    if (layout.selectAllHidden) selectAll->hide();
    if (layout.exitReadsClose) m_panelButtons[CloseButton]->setText(QStringLiteral("Close"));

    // Each question row is shown only for a report whose row asks for it; the family-name label
    // takes its caption here.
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
