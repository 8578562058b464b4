// The preview's items panel "frmSetItems": its controls, the rules that tie the
// items together, its nine buttons, and the per-report setup that decides
// which items a report shows.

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
#include "windowhelpers/windowhelpers.h"

namespace {

constexpr double ItemHeight = 240;

struct ItemPlace {
    const char* caption;
    double left, top, width;
};

// The data-sheet items (reports 1 and 4); hidden ones have no place.
const ItemPlace kSheetItems[25] = {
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
const ItemPlace kOtherItems[14] = {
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
    m_setItems = makeFrame(QStringLiteral("frmSetItems"), 0, 0, 9000, 4750, m_client);
    m_setItems->setFrameShape(QFrame::Panel);
    m_setItems->setFrameShadow(QFrame::Raised);
    m_setItems->setLineWidth(2);
    m_setItems->setAutoFillBackground(true);
    m_setItems->hide();
    m_lblPrintStyle = makeLabel(QStringLiteral("lblPrintStyle"), QString(), 180, 240, 8640, 255, m_setItems);
    m_lblPrintStyle->setAlignment(Qt::AlignCenter);
    QFont bold = m_lblPrintStyle->font();
    bold.setBold(true);
    m_lblPrintStyle->setFont(bold);

    m_frame4 = makeFrame(QStringLiteral("Frame4"), 90, 660, 8655, 4335, m_setItems);
    m_frame6 = makeFrame(QStringLiteral("Frame6"), 180, 720, 8655, 3075, m_setItems);
    m_frame4->hide();
    m_frame6->hide();

    for (int i = 0; i < 25; ++i) {
        const ItemPlace& p = kSheetItems[i];
        const QString caption =
            p.caption ? QString::fromLatin1(p.caption) : Msg[msg::BaptisedField] + QStringLiteral(" data");
        m_chk1[i] = makeCheckBox(QStringLiteral("chkPrintStyle1%1").arg(i), caption, p.left, p.top, p.width,
                                 ItemHeight, m_frame4);
        m_chk1[i]->setChecked(m_items.chkPrintStyle1[i] == 1);
        connect(m_chk1[i], &QCheckBox::clicked, this, [this, i](bool on) { setPrintStyle1(i, on ? 1 : 0); });
    }
    for (int i : {4, 5, 6, 15, 23, 24}) m_chk1[i]->hide();
    m_chk1[24]->setEnabled(false);

    for (int i = 0; i < 14; ++i) {
        const ItemPlace& p = kOtherItems[i];
        m_chk3[i] = makeCheckBox(QStringLiteral("chkPrintStyle3%1").arg(i), QString::fromLatin1(p.caption),
                                 p.left, p.top, p.width, ItemHeight, m_frame6);
        m_chk3[i]->setChecked(m_items.chkPrintStyle3[i] == 1);
        connect(m_chk3[i], &QCheckBox::clicked, this, [this, i](bool on) { setPrintStyle3(i, on ? 1 : 0); });
    }
    m_chk3[0]->setEnabled(false);
    for (int i = 9; i <= 13; ++i) m_chk3[i]->hide();

    m_frame1 = makeGroupBox(QStringLiteral("Frame1"), QStringLiteral(" Print heading "), 180, 1680, 1875,
                            1215, m_frame6);
    m_frame3 = makeGroupBox(QStringLiteral("Frame3"), QStringLiteral(" Format list in: "), 180, 1680, 2175,
                            1215, m_frame6);
    const char* options[6] = {"Every page", "First page only", "None",
                              "3 Columns",  "4 Columns",       "Comma separated"};
    const double optionTops[6] = {300, 600, 900, 540, 780, 300};
    for (int i = 0; i < 6; ++i) {
        m_option1[i] =
            makeOption(QStringLiteral("Option1%1").arg(i), QString::fromLatin1(options[i]), 120,
                       optionTops[i], i < 3 ? 1600 : 1935, ItemHeight, i < 3 ? m_frame1 : m_frame3);
        // The window keeps each group to one choice itself, so that code can
        // also leave a group without any.
        m_option1[i]->setAutoExclusive(false);
        m_option1[i]->setChecked(m_items.Option1[i]);
        connect(m_option1[i], &QRadioButton::clicked, this, [this, i] { setOption1(i); });
    }
    m_option1[4]->setEnabled(false);
    m_frame2[0] =
        makeGroupBox(QStringLiteral("Frame20"), QStringLiteral(" Sort By "), 240, 3150, 1455, 975, m_frame4);
    m_frame2[1] =
        makeGroupBox(QStringLiteral("Frame21"), QStringLiteral(" Sort By "), 180, 1935, 1455, 975, m_frame6);
    for (int i = 0; i < 4; ++i) {
        m_optSort[i] = makeOption(QStringLiteral("optSort%1").arg(i),
                                  i % 2 == 0 ? QStringLiteral("Name") : QStringLiteral("Number"), 180,
                                  i % 2 == 0 ? 300 : 600, 1100, ItemHeight, m_frame2[i / 2]);
        m_optSort[i]->setAutoExclusive(false);
        connect(m_optSort[i], &QRadioButton::clicked, this, [this, i] { setOptSort(i); });
    }
    for (QWidget* w : {static_cast<QWidget*>(m_frame1), static_cast<QWidget*>(m_frame3),
                       static_cast<QWidget*>(m_frame2[0]), static_cast<QWidget*>(m_frame2[1])})
        w->hide();

    m_label4[0] = makeLabel(QStringLiteral("Label40"), QStringLiteral("First page number:"), 6300, 240, 1100,
                            480, m_frame4);
    m_text1[0] = makeTextBox(QStringLiteral("Text10"), 7440, 420, 600, 285, m_frame4);
    m_label4[1] = makeLabel(QStringLiteral("Label41"), QStringLiteral("First page number:"), 6540, 240, 840,
                            720, m_frame6);
    m_text1[1] = makeTextBox(QStringLiteral("Text11"), 7380, 420, 600, 285, m_frame6);
    for (int i = 0; i < 2; ++i) {
        m_label4[i]->setWordWrap(true);
        m_text1[i]->setText(m_items.Text1[i]);
        connect(m_text1[i], &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
    }

    m_lblGenQuest =
        makeLabel(QStringLiteral("lblGenQuest"), QStringLiteral("Print how many generations? (max. 12): "),
                  2280, 1860, 3560, 255, m_frame6);
    m_txtNumOfGenerations =
        makeTextBox(QStringLiteral("txtNumOfGenerations"), 5880, 1800, 495, 285, m_frame6);
    m_txtNumOfGenerations->setMaxLength(2);
    m_txtNumOfGenerations->setText(m_items.txtNumOfGenerations);
    connect(m_txtNumOfGenerations, &QLineEdit::textChanged, this,
            &PrintPreviewWindow::txtNumOfGenerations_Change);
    m_lblFamName = makeLabel(QStringLiteral("lblFamName"), QString(), 1680, 1860, 2000, 255, m_frame6);
    m_txtFamName = makeTextBox(QStringLiteral("txtFamName"), 3720, 1800, 2655, 285, m_frame6);
    connect(m_txtFamName, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_items.txtFamName = text;
        enablePreviewAndPrint();
        m_vars.FamNameToList = Trim(text);
    });
    for (QWidget* w : {static_cast<QWidget*>(m_lblGenQuest), static_cast<QWidget*>(m_txtNumOfGenerations),
                       static_cast<QWidget*>(m_lblFamName), static_cast<QWidget*>(m_txtFamName)})
        w->hide();

    m_butSelectAll = makeButton(QStringLiteral("butSelectAll"), Msg[msg::SelectAllButton], 7200, 2580, 1215,
                                375, m_frame4);
    m_butSelectAllDescend = makeButton(QStringLiteral("butSelectAllDescend"), Msg[msg::SelectAllButton], 7200,
                                       2280, 1215, 375, m_frame6);
    connect(m_butSelectAll, &QPushButton::clicked, this, &PrintPreviewWindow::butSelectAll_Click);
    connect(m_butSelectAllDescend, &QPushButton::clicked, this,
            &PrintPreviewWindow::butSelectAllDescend_Click);

    struct Button {
        const char* caption;
        double left;
    };
    const Button buttons[9] = {{"Prin&ter..", 1147}, {"&Font..", 2114},  {"&Load Cfg.", 3081},
                               {"&Save Cfg", 4048},  {"Pre&view", 5015}, {"&Print", 5982},
                               {"E&xit", 6949},      {"Help", 7920},     {"&Margins..", 180}};
    for (int i = 0; i < 9; ++i) {
        m_command1[i] =
            makeButton(QStringLiteral("Command1%1").arg(i), QString::fromLatin1(buttons[i].caption),
                       buttons[i].left, 4750 - 500, 900, 310, m_setItems);
        connect(m_command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
}

// ---- Values set in code ------------------------------------------------------------------

void PrintPreviewWindow::putPrintStyle1(int index, int value) {
    m_items.chkPrintStyle1[index] = value;
    const QSignalBlocker quiet(m_chk1[index]);
    m_chk1[index]->setChecked(value == 1);
}

void PrintPreviewWindow::putPrintStyle3(int index, int value) {
    m_items.chkPrintStyle3[index] = value;
    const QSignalBlocker quiet(m_chk3[index]);
    m_chk3[index]->setChecked(value == 1);
}

void PrintPreviewWindow::setPrintStyle1(int index, int value) {
    if (index < 0 || index >= 25) return;
    putPrintStyle1(index, value);
    chkPrintStyle1_Click(index);
}

void PrintPreviewWindow::setPrintStyle3(int index, int value) {
    if (index < 0 || index >= 14) return;
    putPrintStyle3(index, value);
    chkPrintStyle3_Click(index);
}

void PrintPreviewWindow::setOption1(int index) {
    if (index < 0 || index >= 6) return;
    const int first = index < 3 ? 0 : 3;
    for (int j = first; j < first + 3; ++j) {
        m_items.Option1[j] = j == index;
        const QSignalBlocker quiet(m_option1[j]);
        m_option1[j]->setChecked(j == index);
    }
    Option1_Click(index);
}

void PrintPreviewWindow::setOptSort(int index) {
    if (index < 0 || index >= 4) return;
    const int first = index < 2 ? 0 : 2;
    for (int j = first; j < first + 2; ++j) {
        m_items.optSort[j] = j == index;
        const QSignalBlocker quiet(m_optSort[j]);
        m_optSort[j]->setChecked(j == index);
    }
    optSort_Click(index);
}

// ---- Rules ----------------------------------------------------------------------------

void PrintPreviewWindow::enablePreviewAndPrint() {
    // Print keeps its state: only the printer setup enables it again.
    m_command1[4]->setEnabled(true);
}

void PrintPreviewWindow::enablePreviewAndPrintButtons() {
    m_command1[4]->setEnabled(true);
    m_command1[5]->setEnabled(true);
}

void PrintPreviewWindow::chkPrintStyle1_Click(int /*index*/) {
    enablePreviewAndPrint();
    const bool partners = m_items.ticked1(17);
    for (int i : {18, 19}) {
        m_chk1[i]->setEnabled(partners);
        if (!partners) putPrintStyle1(i, 0);
    }
    const bool pages = m_items.ticked1(22);
    m_label4[0]->setEnabled(pages);
    m_text1[0]->setEnabled(pages);
    m_text1[0]->setText(pages ? QString::number(m_vars.FirstPageNumber) : QString());
}

void PrintPreviewWindow::chkPrintStyle3_Click(int /*index*/) {
    enablePreviewAndPrint();
    const ReportDescription& report = DescribeReport(m_vars.report);
    auto pageBox = [this](bool on) {
        m_label4[1]->setEnabled(on);
        m_text1[1]->setEnabled(on);
    };
    const bool pages = m_items.ticked3(3);
    pageBox(pages);
    m_text1[1]->setText(pages ? QString::number(m_vars.FirstPageNumber) : QString());

    if (printsToFile()) {
        m_command1[3]->setEnabled(false);
        m_command1[4]->setEnabled(false);
        m_command1[5]->setText(QStringLiteral("Prnt to File"));
        m_cmdPrint->setText(QStringLiteral("Print to File"));
        for (int i = 0; i <= 9; ++i) {
            putPrintStyle3(i, 0);
            m_chk3[i]->setEnabled(false);
        }
        pageBox(false);
        m_option1[4]->hide();
        if (m_items.Option1[4]) setOption1(3);
        twips::setGeometry(m_frame3, 200, 1460, 2600, 1000);
        twips::setWidth(m_option1[3], 2200);
        twips::setWidth(m_option1[5], 2200);
        m_option1[3]->setText(QStringLiteral("3 Col. Tab Separated"));
    } else {
        m_command1[3]->setEnabled(true);
        m_command1[5]->setText(QStringLiteral("&Print"));
        m_cmdPrint->setText(QStringLiteral("Print"));
        enablePreviewAndPrint();
        for (int i : {2, 3, 9, 10}) m_chk3[i]->setEnabled(true);
        if (m_items.ticked3(3)) pageBox(true);
        m_option1[4]->show();
        twips::setGeometry(m_frame3, 180, 1460, 2175, 1215);
        twips::setWidth(m_option1[3], 1935);
        twips::setWidth(m_option1[5], 1935);
        m_option1[3]->setText(QStringLiteral("3 Columns"));
    }

    if (report.blankFormItem >= 0) {
        const bool blank = m_items.ticked3(report.blankFormItem);
        m_command1[3]->setEnabled(!blank);
        for (int i = 0; i <= 8; ++i) {
            m_chk3[i]->setEnabled(!blank);
            if (blank) putPrintStyle3(i, 0);
        }
    }

    document().setColourMode(report.colourItem >= 0 && m_items.ticked3(report.colourItem) ? 0 : 2);
}

void PrintPreviewWindow::Option1_Click(int /*index*/) {
    if (!m_items.ticked3(10)) enablePreviewAndPrint();
}

void PrintPreviewWindow::optSort_Click(int /*index*/) {
    enablePreviewAndPrint();
}

bool PrintPreviewWindow::CheckSheetItemsSelected() {
    if (AnySheetItemTicked(m_items)) return true;
    setBusyPointer(false);
    setBusy(false);
    m_setItems->setEnabled(true);
    m_setItems->show();
    m_setItems->raise();
    m_command1[4]->setEnabled(false);
    m_command1[5]->setEnabled(false);
    return false;
}

void PrintPreviewWindow::butSelectAll_Click() {
    const QList<int> range = SelectAllSheetItems(m_vars.report);
    if (range.isEmpty()) return;
    if (m_butSelectAll->text() == Msg[msg::SelectAllButton]) {
        for (int i : range) setPrintStyle1(i, 1);
        enablePreviewAndPrint();
        m_butSelectAll->setText(Msg[msg::DeselectAllButton]);
        m_butSelectAll->setToolTip(Msg[msg::DeselectAllItemsTip]);
    } else if (m_butSelectAll->text() == Msg[msg::DeselectAllButton]) {
        for (int i : range) setPrintStyle1(i, 0);
        m_command1[4]->setEnabled(false);
        m_command1[5]->setEnabled(false);
        m_butSelectAll->setText(Msg[msg::SelectAllButton]);
        m_butSelectAll->setToolTip(Msg[msg::SelectAllItemsTip]);
    }
}

void PrintPreviewWindow::butSelectAllDescend_Click() {
    const QList<int> range = SelectAllOtherItems(m_vars.report);
    if (range.isEmpty()) return;
    if (m_butSelectAllDescend->text() == QStringLiteral("Select &All")) {
        for (int i : range) setPrintStyle3(i, 1);
        enablePreviewAndPrint();
        m_butSelectAllDescend->setText(QStringLiteral("DeSelect &All"));
        m_butSelectAllDescend->setToolTip(Msg[msg::DeselectAllItemsTip]);
    } else if (m_butSelectAllDescend->text() == QStringLiteral("DeSelect &All")) {
        for (int i : range) setPrintStyle3(i, 0);
        if (DescribeReport(m_vars.report).deselectAllStopsPreview) {
            m_command1[4]->setEnabled(false);
            m_command1[5]->setEnabled(false);
        }
        m_butSelectAllDescend->setText(QStringLiteral("Select &All"));
        m_butSelectAllDescend->setToolTip(Msg[msg::SelectAllItemsTip]);
    }
}

void PrintPreviewWindow::butSetItems_Click() {
    if (m_building) return;
    m_setItems->show();
    m_setItems->raise();
    m_command1[4]->setEnabled(false);
    m_buttonBar->hide();
    const ReportDescription& report = DescribeReport(m_vars.report);
    if (report.asksFamilyName) m_txtFamName->setFocus();
    if (report.itemsHelpContext > 0) setHelpContext(report.itemsHelpContext);
    if (report.fixedMargins) m_command1[8]->setEnabled(false);
}

void PrintPreviewWindow::showItemsPanel() {
    if (m_building) m_itemsPanelAsked = true;
    m_buttonBar->hide();
    m_setItems->setEnabled(true);
    m_setItems->show();
    m_setItems->raise();
}

void PrintPreviewWindow::Command1_Click(int index) {
    if (m_building) return;
    switch (index) {
        case 0:
            ShowPrinterSetupDialog(*this);
            break;
        case 1:
            ChooseFont();
            break;
        case 2:
            LoadPrintSettings();
            showLoadedSettings();
            break;
        case 3:
            SavePrintSettings();
            break;
        case 4:
            m_buttonBar->show();
            m_setItems->hide();
            document().setPreviewPage(1);
            m_setItems->setEnabled(false);
            setHelpContext(607);
            GeneratePreview();
            if (m_unloaded) return;
            // A build that found no item ticked, or that the report refused,
            // has shown the panel again.
            if (!m_buttonBar->isHidden()) m_setItems->hide();
            m_command1[6]->setText(QStringLiteral("Close"));
            m_setItems->setEnabled(true);
            break;
        case 5:
            if (printsToFile()) {
                BuildFamilyNamesList(*m_ctx);
                SaveListToFile();
                break;
            }
            GeneratePreview();
            // Only a finished document in a window that stays open is printed.
            if (m_unloaded || m_buttonBar->isHidden() || document().pageCount() < 1) return;
            PrintPages(m_vars.FirstPageNumber, m_vars.FirstPageNumber + document().pageCount() - 1);
            m_buttonBar->show();
            break;
        case 6:
            if (!m_printer->isHidden()) {
                m_setItems->hide();
                m_buttonBar->show();
                setHelpContext(607);
            } else {
                PrintType = 0;
                m_vars.report = ReportType::None;
                unloadWindow();
            }
            break;
        case 7:
            showHelp();
            break;
        case 8:
            ShowMarginsDialog(*this, QStringLiteral("Width Height"));
            break;
        default:
            break;
    }
}

// ---- Per-report setup --------------------------------------------------------------------

void PrintPreviewWindow::setSelectAllCaption(QPushButton* button, const QList<int>& items, bool sheetItems) {
    bool all = true;
    for (int i : items)
        if ((sheetItems ? m_items.chkPrintStyle1[i] : m_items.chkPrintStyle3[i]) != 1) {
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
    PanelSetter(PrintPreviewWindow& w, QLineEdit* const* text1) : m_w(w), m_text1(text1) {}
    void setPrintStyle1(int index, int value) override { m_w.setPrintStyle1(index, value); }
    void setPrintStyle3(int index, int value) override { m_w.setPrintStyle3(index, value); }
    void setOption1(int index) override { m_w.setOption1(index); }
    void setOptSort(int index) override { m_w.setOptSort(index); }
    void setText1(int index, const QString& text) override {
        if (index >= 0 && index < 2) m_text1[index]->setText(text);
    }

private:
    PrintPreviewWindow& m_w;
    QLineEdit* const* m_text1;
};

}  // namespace

void PrintPreviewWindow::LoadPrintSettings() {
    PanelSetter setter(*this, m_text1.data());
    LoadReportSettings(m_vars.report, setter, m_items, m_vars, document(), systemPrinterOrientation());
}

void PrintPreviewWindow::SavePrintSettings() {
    if (!SaveReportSettings(m_vars.report, m_items, m_vars, document())) TellSettingsNotSaved(windowTitle());
}

void PrintPreviewWindow::txtNumOfGenerations_Change() {
    m_items.txtNumOfGenerations = m_txtNumOfGenerations->text();
    m_vars.NumGenerations = LeadingNumber(Trim(m_items.txtNumOfGenerations));
    QString refusal;
    if (m_vars.NumGenerations > 12)
        refusal = QStringLiteral("You cannot print more than 12 Generations  ") + NL +
                  QStringLiteral(" on a Descendants chart.");
    else if (m_vars.NumGenerations < 1)
        refusal = QStringLiteral("You must enter the number of generations to print.  ");
    if (!refusal.isEmpty()) {
        MsgBox(refusal, mb::OKOnly, QStringLiteral("Problem"));
        m_command1[4]->setEnabled(false);
        // Setting the text runs this rule again, which accepts it.
        m_txtNumOfGenerations->setText(QStringLiteral("12"));
        m_txtNumOfGenerations->selectAll();
    }
    m_command1[4]->setEnabled(true);
}

void PrintPreviewWindow::applyFourColumnsRule() {
    const FourColumns rule = FourColumnsRule(m_vars.fontOf(ReportType::FamilyNamesList).size,
                                             document().orientation() == 1, m_items.Option1[4]);
    if (rule.chooseThree) setOption1(3);
    m_option1[4]->setEnabled(rule.enabled);
}

namespace {

// The size the status line shows: a report of 10 points only shows 10.
int shownSize(const ReportDescription& report, const ReportFont& font) {
    return report.fontSize == FontSizeRule::TenOnly ? 10 : font.size;
}

}  // namespace

void PrintPreviewWindow::ChooseFont() {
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
    if (report.asksFamilyName) m_txtFamName->setFocus();
    if (report.offersListColumns) applyFourColumnsRule();
    setStatusLabel(1, DisplayFont(font.name, shownSize(report, font), font.bold, font.italic));
    if (report.fontChoiceShowsPanel) {
        m_buttonBar->show();
        m_setItems->show();
    }
    m_command1[4]->setEnabled(true);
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
    DisplayPromptInfo(QStringLiteral("Printer"),
                      DisplayFont(font.name, shownSize(report, font), font.bold, font.italic),
                      m_printer->device(),
                      doc.orientation() == 0 ? QStringLiteral("Portrait") : QStringLiteral("Landscape"),
                      Trim(paper::name(doc.paperSize())), ZoomLabel(doc.zoom()));
}

void PrintPreviewWindow::placeItemsPanel() {
    const double w = twips::width(m_setItems);
    const double h = twips::height(m_setItems);
    twips::move(m_setItems, (screen::widthTwips() - w) / 2, (screen::heightTwips() - h) / 2 - 400);
    for (QPushButton* b : m_command1) twips::setTop(b, h - 500);
}

namespace {

QList<int> listOf(std::span<const int> items) {
    return QList<int>(items.begin(), items.end());
}

}  // namespace

void PrintPreviewWindow::layoutItemsPanel() {
    const ReportType type = m_vars.report;
    // The panel's controls are placed for the data sheet's items and the
    // pedigree chart's; the other reports move, rename and hide some.
    if (type == ReportType::PersonDataSheet) {
        twips::setHeight(m_frame4, 3425);
        twips::setLeft(m_frame4, 160);
        m_frame4->show();
        twips::setTop(m_chk1[24], 2700);
    } else if (type == ReportType::DescendantsChart) {
        twips::setHeight(m_frame6, 3100);
        m_frame6->show();
        twips::setLeft(m_chk3[11], 6800);
        twips::setWidth(m_chk3[11], 1000);
        m_chk3[11]->setText(QStringLiteral("Colour"));
        m_chk3[11]->show();
        twips::move(m_chk3[13], 180, 1380);
        m_chk3[13]->show();
        for (QWidget* w : {static_cast<QWidget*>(m_lblGenQuest), static_cast<QWidget*>(m_frame1),
                           static_cast<QWidget*>(m_txtNumOfGenerations)})
            w->show();
    } else if (type == ReportType::PedigreeChart) {
        twips::setHeight(m_frame6, 2950);
        twips::setLeft(m_frame6, 160);
        m_frame6->show();
        m_chk3[9]->show();
        m_chk3[0]->setEnabled(true);
    } else if (type == ReportType::AllPeopleList) {
        twips::setHeight(m_frame4, 4280);
        twips::setLeft(m_frame4, 160);
        m_frame4->show();
        m_frame2[0]->show();
        m_chk1[23]->show();
        twips::setTop(m_butSelectAll, 3550);
    } else if (type == ReportType::FamilyNameList) {
        twips::setLeft(m_frame6, 160);
        m_frame6->show();
        m_lblFamName->setText(Msg[msg::FamilyNameField] + QStringLiteral(" to List:"));
        m_frame2[1]->show();
        twips::setLeft(m_chk3[4], 180);
        twips::setWidth(m_chk3[4], 2500);
        m_chk3[4]->setText(QStringLiteral("Birth and death dates"));
        twips::setLeft(m_chk3[5], twips::left(m_chk3[2]));
        m_chk3[5]->setText(QStringLiteral("Age"));
        for (int i : {0, 6, 7, 8, 10}) m_chk3[i]->hide();
        for (int i : {11, 12}) m_chk3[i]->show();
        m_lblFamName->show();
        m_txtFamName->show();
    } else if (type == ReportType::TimeLine) {
        twips::setHeight(m_frame6, 2950);
        twips::setLeft(m_frame6, 160);
        m_frame6->show();
        m_chk3[0]->setEnabled(false);
        m_chk3[0]->hide();
        for (int i = 4; i <= 8; ++i) m_chk3[i]->hide();
        m_chk3[9]->show();
        twips::setTop(m_chk3[9], 650);
        twips::setTop(m_chk3[2], twips::top(m_chk3[1]));
        twips::setTop(m_chk3[10], twips::top(m_chk3[9]));
        m_command1[6]->setText(QStringLiteral("Close"));
    } else if (type == ReportType::FamilyNamesList) {
        twips::setHeight(m_frame6, 2950);
        twips::setLeft(m_frame6, 160);
        m_frame6->show();
        for (int i : {0, 1, 4, 5, 6, 7, 8}) m_chk3[i]->hide();
        m_chk3[9]->show();
        twips::setTop(m_chk3[9], twips::top(m_chk3[1]));
        twips::setTop(m_chk3[2], twips::top(m_chk3[1]));
        twips::move(m_chk3[10], twips::left(m_chk3[1]), 650);
        m_chk3[10]->show();
        m_butSelectAllDescend->hide();
        m_frame3->show();
        m_command1[6]->setText(QStringLiteral("Close"));
    } else if (type == ReportType::FamilyDataForm) {
        twips::setHeight(m_frame6, 2990);
        m_frame6->show();
        m_butSelectAllDescend->hide();
        m_command1[6]->setText(QStringLiteral("Close"));
        for (int i : {0, 4, 5, 6, 7, 8, 9, 10}) m_chk3[i]->hide();
        m_chk3[9]->setText(QStringLiteral("Print blank form"));
        twips::move(m_chk3[9], 180, 650);
        m_chk3[9]->show();
    }
}

void PrintPreviewWindow::SetupForReportType() {
    PageDocument& doc = document();
    const ReportDescription& report = DescribeReport(m_vars.report);
    const ReportType type = report.type;
    m_cmdPrint->setText(Msg[msg::PrintButton]);
    m_butCancel->setText(QStringLiteral("E&xit"));
    m_lblPage->setText(Msg[msg::Page] + QStringLiteral(": "));
    // A report that opens on its items panel exits from there.
    if (report.firstBuild == FirstBuild::AfterItems)
        setTip(m_command1[6], QStringLiteral("Exit to the Family Tree."));

    // What the report shows of the panel, then its settings.
    if (type != ReportType::None) {
        if (report.fontAtOpen) {
            doc.setFontName(m_vars.fontOf(type).name);
            doc.setFontSize(m_vars.fontOf(type).size);
        }
        if (report.firstBuild == FirstBuild::AfterItems) setHelpContext(report.itemsHelpContext);
        if (report.titleAtOpen) setWindowTitle(report.titleAtOpen(titleNames()));
        if (report.itemsCaption) m_lblPrintStyle->setText(report.itemsCaption());
        twips::setHeight(m_setItems, report.itemsPanelHeight);
        layoutItemsPanel();
        if (report.asksFamilyName) {
            m_txtFamName->setText(Trim(SelectedRec.FamName.str()));
            m_vars.FamNameToList = Trim(SelectedRec.FamName.str());
        }
        if (report.chartPenWidth >= 0) {
            doc.setPenWidth(report.chartPenWidth);
            doc.setTableBorder(0);
        }
    }
    LoadPrintSettings();
    // The loaded values have had their click rules; so has the initial state.
    if (report.items == ItemSet::Sheet)
        chkPrintStyle1_Click(0);
    else
        chkPrintStyle3_Click(0);
    ReportFont& font = m_vars.fontOf(type);
    if (report.tooSmallFontSize > 0 && font.size < 4) font.size = report.tooSmallFontSize;
    if (report.offersListColumns) applyFourColumnsRule();
    if (!report.selectAllCaptionItems.empty()) {
        QPushButton* button = report.items == ItemSet::Sheet ? m_butSelectAll : m_butSelectAllDescend;
        const QString tip = button->toolTip();
        setSelectAllCaption(button, listOf(report.selectAllCaptionItems), report.items == ItemSet::Sheet);
        if (report.selectAllKeepsTip) button->setToolTip(tip);
        if (report.selectAllTip && button->text() == Msg[msg::SelectAllButton])
            button->setToolTip(QString::fromLatin1(report.selectAllTip));
    }
    if (report.colourItem >= 0) doc.setColourMode(m_items.ticked3(report.colourItem) ? 0 : 2);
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
                    m_command1[4]->setEnabled(false);
                    m_command1[6]->setText(QStringLiteral("Close"));
                }
                GeneratePreview();
                if (m_unloaded) return;
                if (panelMayStay && !m_setItems->isHidden())
                    m_buttonBar->hide();
                else
                    m_buttonBar->show();
                m_buttonBar->setEnabled(true);
                if (!panelMayStay) m_command1[4]->setEnabled(false);
                break;
            }
            case FirstBuild::AfterItems:
                m_buttonBar->hide();
                m_setItems->show();
                m_setItems->raise();
                if (report.countsDescendants) m_txtNumOfGenerations->setFocus();
                if (report.asksFamilyName) m_txtFamName->setFocus();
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
