// The preview's items panel: the rules that tie the items together, its nine
// buttons, and the per-report setup that decides which items a report shows.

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
#include "database/settingsfile.h"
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
#include "windowhelpers/dialoghost.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/windowhelpers.h"

// ---- Values set in code ------------------------------------------------------------------

void PrintPreviewWindow::putSheetItem(int index, int value) {
    // The model is written before the box so that rules reading m_items see the new value. The
    // blocker stops setChecked from firing the box's own handler, so no rule runs from here. Only
    // 1 ticks the box: with 2, the box stays clear while m_items keeps 2.
    m_items.sheetItems[index] = value;
    const QSignalBlocker quiet(m_sheetItems[index]);
    m_sheetItems[index]->setChecked(value == 1);
}

// This works like putSheetItem for the other items: the model is written first, then the box is
// set with its signals held back, and it is ticked only for 1.
void PrintPreviewWindow::putOtherItem(int index, int value) {
    m_items.otherItems[index] = value;
    const QSignalBlocker quiet(m_otherItems[index]);
    m_otherItems[index]->setChecked(value == 1);
}

void PrintPreviewWindow::setSheetItem(int index, int value) {
    // An index outside the sheet items is ignored with no change. A valid one is stored and then
    // every sheet rule runs, and these may clear it again: ticking MarriageDates while Partners is
    // clear leaves it at 0.
    if (index < 0 || index >= sheetitem::Count) return;
    putSheetItem(index, value);
    applySheetItemRules();
}

void PrintPreviewWindow::setOtherItem(int index, int value) {
    // This works like setSheetItem, but the other-item rules also redo the Print to File and blank
    // form states, the list format group's size and the colour mode.
    if (index < 0 || index >= otheritem::Count) return;
    putOtherItem(index, value);
    applyOtherItemRules();
}

void PrintPreviewWindow::chooseFormatOption(int index) {
    if (index < 0 || index >= formatoption::Count) return;
    // Two groups of three: the heading and the list format.
    const int first = index < formatoption::ThreeColumns ? 0 : formatoption::ThreeColumns;
    // With the split at ThreeColumns, an index below it rewrites only entries 0 to 2. Any other
    // index rewrites ThreeColumns to ThreeColumns+2, so the heading choice is never touched by a
    // list format choice.
    for (int j = first; j < first + 3; ++j) {
        // Exactly one entry of the group becomes true. The model and the radio buttons stay in
        // step, and blocked signals keep the button's handler from calling back in.
        m_items.formatOptions[j] = j == index;
        const QSignalBlocker quiet(m_formatOptions[j]);
        m_formatOptions[j]->setChecked(j == index);
    }
    // formatOptionChosen then decides whether Preview may be enabled again.
    formatOptionChosen();
}

void PrintPreviewWindow::chooseSortOption(int index) {
    if (index < 0 || index >= sortoption::Count) return;
    // Two pairs: the list of all people's and the family name list's.
    const int first = index < sortoption::FamilyByName ? 0 : sortoption::FamilyByName;
    // The groups are two pairs split at FamilyByName, following the same pattern as the format
    // options.
    for (int j = first; j < first + 2; ++j) {
        m_items.sortOptions[j] = j == index;
        const QSignalBlocker quiet(m_sortOptions[j]);
        m_sortOptions[j]->setChecked(j == index);
    }
    // A sort choice only re-enables Preview. Print keeps whatever state it had.
    enablePreviewAndPrint();
}

void PrintPreviewWindow::showItems(const ReportItems& items) {
    // Each value is put without running rules, so the load never sees a half-set state. The rules
    // run once, at the end.
    for (int i = 0; i < sheetitem::Count; ++i) putSheetItem(i, items.sheetItems[size_t(i)]);
    for (int i = 0; i < otheritem::Count; ++i) putOtherItem(i, items.otherItems[size_t(i)]);
    // Only true entries are chosen, and each choice clears the rest of its group. If a group holds
    // two true entries, the higher index wins.
    for (int i = 0; i < formatoption::Count; ++i)
        if (items.formatOptions[size_t(i)]) chooseFormatOption(i);
    for (int i = 0; i < sortoption::Count; ++i)
        if (items.sortOptions[size_t(i)]) chooseSortOption(i);
    // A null box is skipped. The text is set with signals blocked, so no edit handler runs.
    const auto putText = [](QLineEdit* box, const QString& text) {
        if (!box) return;
        const QSignalBlocker quiet(box);
        box->setText(text);
    };
    for (int i = 0; i < firstpagebox::Count; ++i)
        putText(m_firstPageBoxes[size_t(i)], items.firstPageNumbers[size_t(i)]);
    putText(m_generationsBox, items.generations);
    putText(m_familyNameBox, items.familyName);
    // This copy comes last because the puts and choices wrote m_items slot by slot. It makes the
    // model exactly the given items, including the texts that the puts never stored.
    m_items = items;
    // The generation count is taken from the trimmed text's leading number, as generationsEdited
    // does.
    m_vars.NumGenerations = LeadingNumber(Trim(items.generations));
    // The rules run after the copy, so enabled and cleared states follow the loaded values. They
    // may clear items that the stored settings had ticked.
    applySheetItemRules();
    applyOtherItemRules();
}

// ---- Rules ----------------------------------------------------------------------------

void PrintPreviewWindow::enablePreviewAndPrint() {
    // Print keeps its state: only the printer setup enables it again.
    m_panelButtons[PreviewButton]->setEnabled(true);
}

void PrintPreviewWindow::enablePreviewAndPrintButtons() {
    // Unlike enablePreviewAndPrint, this also re-enables Print.
    m_panelButtons[PreviewButton]->setEnabled(true);
    m_panelButtons[PrintButton]->setEnabled(true);
}

void PrintPreviewWindow::applySheetItemRules() {
    enablePreviewAndPrint();
    // Marriage dates and notes depend on Partners. Without it both are disabled and set to 0, so a
    // stored tick on them is dropped.
    const bool partners = m_items.ticked(sheetitem::Partners);
    for (int i : {sheetitem::MarriageDates, sheetitem::MarriageNotes}) {
        m_sheetItems[i]->setEnabled(partners);
        if (!partners) putSheetItem(i, 0);
    }
    // The sheet first-page box is live only while page numbers are ticked. It then shows the
    // current FirstPageNumber; otherwise it is emptied.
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

    // In print-to-file mode, Save and Preview are disabled and both print captions are renamed.
    // The list format group is widened and FourColumns is hidden, with the choice falling back to
    // ThreeColumns if it was chosen. Sizes are in twips.
    if (printsToFile()) {
        m_panelButtons[SaveButton]->setEnabled(false);
        m_panelButtons[PreviewButton]->setEnabled(false);
        m_panelButtons[PrintButton]->setText(QStringLiteral("Prnt to File"));
        m_printButton->setText(QStringLiteral("Print to File"));
        // Print to File clears and disables every item before it.
        for (int i = 0; i < otheritem::PrintToFile; ++i) {
            // put, not set, so clearing an item here does not run the rules again.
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
        // The panel is fitted again after the captions and widths change.
        fitItemsPanel();
    } else {
        // Leaving file mode restores the captions and sizes. Only the four listed items are
        // enabled again here; the blank form step below may disable items once more.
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

    // For a report with a blank form item: while it is ticked, Save is disabled and every item
    // with a lower index is cleared and disabled. While it is clear, those items are enabled
    // again. This runs after the file branch, so its state is the last one set.
    if (report.blankFormItem) {
        const bool blank = m_items.ticked(*report.blankFormItem);
        m_panelButtons[SaveButton]->setEnabled(!blank);
        // A blank form clears and disables every item before it.
        for (int i = 0; i < *report.blankFormItem; ++i) {
            m_otherItems[i]->setEnabled(!blank);
            if (blank) putOtherItem(i, 0);
        }
    }

    // The mode is 0 only when the report has a colour item and it is ticked. It is 2 otherwise,
    // which includes reports without one.
    document().setColourMode(report.colourItem && m_items.ticked(*report.colourItem) ? 0 : 2);
}

void PrintPreviewWindow::formatOptionChosen() {
    // While the family names print to file, Preview stays disabled.
    if (!m_items.ticked(otheritem::PrintToFile)) enablePreviewAndPrint();
}

void PrintPreviewWindow::firstPageNumberEdited(int box) {
    // The typed text is kept in the model even when it is refused below, and any edit enables
    // Preview.
    m_items.firstPageNumbers[box] = m_firstPageBoxes[box]->text();
    m_panelButtons[PreviewButton]->setEnabled(true);
    // A disabled box is recorded, but it never changes FirstPageNumber.
    if (!m_firstPageBoxes[box]->isEnabled()) return;
    // Text whose leading number is below 1, such as "0", is replaced by "1".
    if (LeadingNumber(m_firstPageBoxes[box]->text()) < 1) {
        // Setting the text runs this again, which then accepts it.
        m_firstPageBoxes[box]->setText(QStringLiteral("1"));
        return;
    }
    m_vars.FirstPageNumber = LeadingNumber(m_firstPageBoxes[box]->text());
}

bool PrintPreviewWindow::checkSheetItemTicked() {
    // Returns true when any sheet item is ticked. Otherwise it drops the busy state, brings the
    // panel back enabled and on top, and disables Preview and Print. Callers must stop building on
    // false.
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
    // The caption holds the state. Select All ticks each item in the report's range through
    // setSheetItem, so the rules run per item. Deselect All clears them and disables Preview and
    // Print. A caption matching neither does nothing.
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
    // This is the same toggle for the other items. On deselect, Preview and Print are disabled
    // only for reports whose description asks for it.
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
    // Ignored while m_building is set.
    if (m_building) return;
    m_itemsPanel->show();
    m_itemsPanel->raise();
    m_panelButtons[PreviewButton]->setEnabled(false);
    // The button bar is hidden, so only the panel's buttons act until the panel is left.
    m_buttonBar->hide();
    const ReportDescription& report = DescribeReport(m_vars.report);
    if (report.asksFamilyName) m_familyNameBox->setFocus();
    if (report.itemsHelpContext > 0) setHelpContext(report.itemsHelpContext);
    // Reports with fixed margins keep Margins disabled while the panel is open.
    if (report.fixedMargins) m_panelButtons[MarginsButton]->setEnabled(false);
}

void PrintPreviewWindow::showItemsPanel() {
    // During a build the request is also noted in m_itemsPanelAsked. The panel is shown either
    // way.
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
    // The preview restarts at page 1. The panel is disabled so that no clicks reach it during the
    // build.
    document().setPreviewPage(1);
    m_itemsPanel->setEnabled(false);
    setHelpContext(helptopic::PrintPreview);
    buildPreview();
    // A build that unloaded the window leaves nothing that may be touched.
    if (m_unloaded) return;
    // A build that found no item ticked, or that the report refused,
    // has shown the panel again.
    if (!m_buttonBar->isHidden()) m_itemsPanel->hide();
    m_panelButtons[CloseButton]->setText(QStringLiteral("Close"));
    m_itemsPanel->setEnabled(true);
}

void PrintPreviewWindow::buildAndPrint() {
    // In file mode the family name list is built and saved. Nothing is previewed or printed.
    if (printsToFile()) {
        BuildFamilyNamesList(*m_ctx);
        saveListToFile();
        return;
    }
    buildPreview();
    // Only a finished document in a window that stays open is printed.
    if (m_unloaded || m_buttonBar->isHidden() || document().pageCount() < 1) return;
    // Pages are numbered from FirstPageNumber: with a first page of 5 and 3 pages, pages 5 to 7
    // are printed.
    if (!printPages(m_vars.FirstPageNumber, m_vars.FirstPageNumber + document().pageCount() - 1)) {
        // Cancel in the print dialog: back at the panel as it was.
        m_buttonBar->hide();
        m_itemsPanel->show();
        return;
    }
    // Printed: the user is at the preview of what was printed, as after
    // Preview, and the panel's Exit now closes only the panel.
    m_itemsPanel->hide();
    m_buttonBar->show();
    m_panelButtons[CloseButton]->setText(QStringLiteral("Close"));
    setHelpContext(helptopic::PrintPreview);
}

void PrintPreviewWindow::closeItemsPanel() {
    // While the print control is shown, closing the panel returns to the button bar with the
    // preview's help. Otherwise the report is reset to None and the window is unloaded.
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
    // The caption reads Deselect only when every listed item is exactly 1; a value of 2 counts as
    // unticked. An empty list leaves all true, so the caption reads Deselect.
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
    // The box array is held by pointer, not copied. It must outlive the setter, which loadSettings
    // uses only within the load call.
    PanelSetter(PrintPreviewWindow& w, QLineEdit* const* firstPageBoxes)
        : m_w(w), m_firstPageBoxes(firstPageBoxes) {}
    void setSheetItem(int index, int value) override { m_w.setSheetItem(index, value); }
    void setOtherItem(int index, int value) override { m_w.setOtherItem(index, value); }
    void chooseFormatOption(int index) override { m_w.chooseFormatOption(index); }
    void chooseSortOption(int index) override { m_w.chooseSortOption(index); }
    void setFirstPageNumber(int index, const QString& text) override {
        // Only boxes 0 and 1 are written. Any other index is ignored.
        if (index >= 0 && index < 2) m_firstPageBoxes[index]->setText(text);
    }

private:
    PrintPreviewWindow& m_w;
    QLineEdit* const* m_firstPageBoxes;
};

}  // namespace

void PrintPreviewWindow::loadSettings() {
    // Through the setter, each loaded value passes through the window's own setters, so its rules
    // run as it arrives.
    PanelSetter setter(*this, m_firstPageBoxes.data());
    LoadReportSettings(m_vars.report, setter, m_items, m_vars, document(), systemPrinterOrientation());
}

void PrintPreviewWindow::saveSettings() {
    // On failure the user is told, with the window title and the failure. Nothing is retried.
    if (const FileResult saved = SaveReportSettings(m_vars.report, m_items, m_vars, document()); !saved)
        TellSettingsNotSaved(windowTitle(), saved.failure());
}

void PrintPreviewWindow::generationsEdited() {
    m_items.generations = m_generationsBox->text();
    m_vars.NumGenerations = LeadingNumber(Trim(m_items.generations));
    QString refusal;
    // The count must be from 1 to 12. For "15" the user is told the limit; for "0" they are asked
    // to enter a number. In both cases the box is then reset to 12.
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
    // The rule is given the family names list's font size, whether the page is landscape
    // (orientation 1) and whether four columns is chosen. If it answers chooseThree, the choice
    // moves to three columns before FourColumns is enabled or disabled.
    const FourColumns rule =
        FourColumnsRule(m_vars.fontOf(ReportType::FamilyNamesList).size, document().orientation() == 1,
                        m_items.formatOptions[formatoption::FourColumns]);
    if (rule.chooseThree) chooseFormatOption(formatoption::ThreeColumns);
    m_formatOptions[formatoption::FourColumns]->setEnabled(rule.enabled);
}

namespace {

// The status line's font text: the family and the size the report prints
// in (a report of 10 points only shows 10).
QString fontText(const ReportDescription& report, const ReportFont& font) {
    return DisplayFont(PrintedFontFamily(font.name), PrintedFontSize(report.type, font), font.bold,
                       font.italic);
}

}  // namespace

void PrintPreviewWindow::chooseFont() {
    const ReportDescription& report = DescribeReport(m_vars.report);
    // Without a report there is no font to choose.
    if (report.type == ReportType::None) return;
    PageDocument& doc = document();
    ReportFont& font = m_vars.fontOf(report.type);
    // TenOnly reports are set to 10 points both before the dialog and after acceptance, so the
    // document keeps 10 whatever is picked.
    if (report.fontSize == FontSizeRule::TenOnly) doc.setFontSize(10);
    if (report.countsDescendants) m_vars.GenerationKeyFlag = 0;
    FontDialogRequest request = ReportFontRequest(report.type, font);
    request.placement = DialogOverScreen(CommonDialogKind::Font).Placement;
    const FontDialogResult choice = dialogService().font(request);
    // On cancel, only the resets above have taken effect.
    if (!choice.accepted) return;
    if (report.countsDescendants) m_vars.GenerationKeyFlag = 0;
    // font refers into m_vars, so the stored choice is what fontText shows below.
    KeepReportFont(report.type, choice, font);
    if (report.fontSize == FontSizeRule::TenOnly) doc.setFontSize(10);
    if (report.asksFamilyName) m_familyNameBox->setFocus();
    if (report.offersListColumns) applyFourColumnsRule();
    setStatusLabel(1, fontText(report, font));
    // The panel stays as it was, its Preview ready to draw the new font: the
    // button bar back beside it would offer a preview still in the old one.
    m_panelButtons[PreviewButton]->setEnabled(true);
}

void PrintPreviewWindow::showLoadedSettings() {
    const ReportDescription& report = DescribeReport(m_vars.report);
    if (report.type == ReportType::None) return;
    const ReportFont& font = m_vars.fontOf(report.type);
    const PageDocument& doc = document();
    setStatusLabel(1, fontText(report, font));
    // Orientation 0 shows as Portrait, and any other value as Landscape.
    setStatusLabel(3, doc.orientation() == 0 ? QStringLiteral("Portrait") : QStringLiteral("Landscape"));
    setStatusLabel(4, Trim(paper::name(doc.paperSize())));
}

void PrintPreviewWindow::showStatusLine() {
    const PageDocument& doc = document();
    const ReportDescription& report = DescribeReport(m_vars.report);
    const ReportFont font = m_vars.fontOf(report.type);
    const QString texts[6] = {
        QStringLiteral("Printer"),
        fontText(report, font),
        m_printControl->device(),
        doc.orientation() == 0 ? QStringLiteral("Portrait") : QStringLiteral("Landscape"),
        Trim(paper::name(doc.paperSize())),
        ZoomLabel(doc.zoom()),
    };
    // Labels 0 to 5 take, in order: the printer caption, font, device, orientation, paper and
    // zoom.
    for (int k = 0; k < 6; ++k) m_statusLabels[k]->setText(texts[k]);
    // Each label as wide as its text: a report that waits for its items
    // panel builds nothing that would lay the line out.
    layoutStatusLine(m_compactStatusLine);
}
namespace {

QList<int> listOf(std::span<const int> items) {
    // Copies the description's span into the QList that setSelectAllCaption takes.
    return QList<int>(items.begin(), items.end());
}

}  // namespace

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
        if (report.firstBuild == FirstBuild::AfterItems && report.itemsHelpContext > 0)
            setHelpContext(report.itemsHelpContext);
        // The title and caption come from optional callbacks in the description and are applied
        // only when present.
        if (report.titleAtOpen) setWindowTitle(report.titleAtOpen(titleNames()));
        if (report.itemsCaption) m_itemsCaption->setText(report.itemsCaption());
        // The panel's height comes from the description, and the layout follows it.
        twips::setHeight(m_itemsPanel, report.itemsPanelHeight);
        layoutItemsPanel();
        if (report.asksFamilyName) {
            // The box and FamNameToList both start from the selected family's trimmed name.
            m_familyNameBox->setText(Trim(m_family.selected.FamName.str()));
            m_vars.FamNameToList = Trim(m_family.selected.FamName.str());
        }
        // A non-negative pen width sets the document's pen and removes the table border.
        if (report.chartPenWidth >= 0) {
            doc.setPenWidth(report.chartPenWidth);
            doc.setTableBorder(0);
        }
    }
    // The values are loaded after the panel's layout, so each rule acts on the report's own
    // controls.
    loadSettings();
    // The loaded values have had their click rules; so has the initial state.
    if (report.items == ItemSet::Sheet)
        applySheetItemRules();
    else
        applyOtherItemRules();
    ReportFont& font = m_vars.fontOf(type);
    // A font size below 4 is raised to the report's tooSmallFontSize, where it has one: size 2
    // with a tooSmallFontSize of 8 becomes 8.
    if (report.tooSmallFontSize > 0 && font.size < 4) font.size = report.tooSmallFontSize;
    if (report.offersListColumns) applyFourColumnsRule();
    if (!report.selectAllCaptionItems.empty()) {
        QPushButton* button =
            report.items == ItemSet::Sheet ? m_selectAllSheetButton : m_selectAllOtherButton;
        // The tip is read before setSelectAllCaption overwrites it, so selectAllKeepsTip can put
        // it back. A report's own tip replaces it only while the caption is Select All.
        const QString tip = button->toolTip();
        setSelectAllCaption(button, listOf(report.selectAllCaptionItems), report.items == ItemSet::Sheet);
        if (report.selectAllKeepsTip) button->setToolTip(tip);
        if (report.selectAllTip && button->text() == Msg[msg::SelectAllButton])
            button->setToolTip(QString::fromLatin1(report.selectAllTip));
    }
    if (report.colourItem) doc.setColourMode(m_items.ticked(*report.colourItem) ? 0 : 2);
    // The current orientation is kept in m_savedOrientation before landscape (1) is forced.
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
                // AtOnce builds straight away with Preview disabled and Close as the exit caption.
                // AtOnceWithPanel lets the panel stay open if the build leaves it shown.
                const bool panelMayStay = report.firstBuild == FirstBuild::AtOnceWithPanel;
                doc.setPreview(true);
                m_buttonBar->setEnabled(true);
                if (!panelMayStay) {
                    m_panelButtons[PreviewButton]->setEnabled(false);
                    m_panelButtons[CloseButton]->setText(QStringLiteral("Close"));
                }
                buildPreview();
                // A build that unloaded the window ends the setup here.
                if (m_unloaded) return;
                // If the build left the panel open, for instance when no sheet item was ticked,
                // the button bar stays hidden behind it.
                if (panelMayStay && !m_itemsPanel->isHidden())
                    m_buttonBar->hide();
                else
                    m_buttonBar->show();
                m_buttonBar->setEnabled(true);
                if (!panelMayStay) m_panelButtons[PreviewButton]->setEnabled(false);
                break;
            }
            case FirstBuild::AfterItems:
                // Nothing is built yet. The family name box takes focus last, so a report that
                // asks for both ends there.
                m_buttonBar->hide();
                m_itemsPanel->show();
                m_itemsPanel->raise();
                if (report.countsDescendants) m_generationsBox->setFocus();
                if (report.asksFamilyName) m_familyNameBox->setFocus();
                break;
            case FirstBuild::OnActivation:
                // Preview mode and the button bar are made ready, and the build is left for later.
                doc.setPreview(true);
                m_buttonBar->show();
                m_buttonBar->setEnabled(true);
                break;
        }
    }
    // The system printer follows the report's orientation while the preview is open.
    setSystemPrinterOrientation(doc.orientation() + 1);
    // Pending events are processed so the new state shows before this returns.
    processEvents();
}
