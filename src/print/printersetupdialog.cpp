#include "print/printersetupdialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/printcontrol.h"
#include "platform/print/papersizes.h"
#include "print/print.h"
#include "print/printpreviewwindow.h"
#include "windowhelpers/windowhelpers.h"

namespace {

QString orientationName(int orientation) {
    return orientation != 0 ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
}

}  // namespace

QString PaperListItem(int code) {
    return Trim(paper::name(code));
}

int PaperListCode(const QComboBox& list, int index) {
    if (index < 0 || index >= list.count()) return 0;
    return list.itemData(index).toInt();
}

void ShowPrinterSetupDialog(PrintPreviewWindow& preview) {
    PrinterSetupDialog dialog(preview, &preview);
    dialog.showModal();
}

PrinterSetupDialog::PrinterSetupDialog(PrintPreviewWindow& preview, QWidget* parent)
    : DialogBase(QStringLiteral("frmPrinterSet"), parent),
      m_preview(preview),
      m_printer(*preview.printControl()),
      m_doc(preview.document()) {
    setFormSize(5160, 3390);
    setCentreOnShow(true);
    setWindowTitle(QStringLiteral("Printer Setup"));

    makeLabel(QStringLiteral("Label1"), QStringLiteral("Printer:"), 240, 300, 1000, 255);
    m_cmbPrinters = makeComboBox(QStringLiteral("cmb_printers"), 1320, 240, 3480, 315);
    makeLabel(QStringLiteral("Label2"), QStringLiteral("Paper Size: "), 240, 780, 1000, 255);
    m_cmbPaperSize = makeComboBox(QStringLiteral("cmb_PaperSize"), 1320, 720, 3480, 315);
    for (QComboBox* list : {m_cmbPrinters, m_cmbPaperSize})
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_frame1 = makeGroupBox(QStringLiteral("Frame1"), QStringLiteral("Orientation"), 240, 1200, 2400, 1095);
    m_option1[0] =
        makeOption(QStringLiteral("Option10"), QStringLiteral("Portrait"), 240, 360, 1935, 255, m_frame1);
    m_option1[1] =
        makeOption(QStringLiteral("Option11"), QStringLiteral("Landscape"), 240, 720, 1935, 255, m_frame1);
    m_command1 =
        makeButton(QStringLiteral("Command1"), QStringLiteral("Properties.."), 3000, 1560, 1800, 375);
    m_command2[0] = makeButton(QStringLiteral("Command20"), QStringLiteral("OK"), 1320, 2520, 1215, 375);
    m_command2[1] = makeButton(QStringLiteral("Command21"), QStringLiteral("Cancel"), 2760, 2520, 1215, 375);
    m_command2[0]->setDefault(true);

    connect(m_cmbPrinters, &QComboBox::activated, this, &PrinterSetupDialog::cmb_printers_Click);
    connect(m_cmbPaperSize, &QComboBox::activated, this, &PrinterSetupDialog::cmb_PaperSize_Click);
    for (int i = 0; i < 2; ++i) {
        connect(m_option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        connect(m_command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    }
    connect(m_command1, &QPushButton::clicked, this, &PrinterSetupDialog::Command1_Click);

    m_printersListed = false;
    LoadProperties();
    m_savedOrientation = m_doc.orientation();
    m_savedPrinter = m_printer.device();
    m_savedPaper = m_currentPaper;
    if (report().landscapeOnly)
        for (QRadioButton* option : m_option1) option->setEnabled(false);
}

const ReportDescription& PrinterSetupDialog::report() const {
    return DescribeReport(m_preview.vars().report);
}

void PrinterSetupDialog::LoadProperties() {
    m_doc.setPreview(true);
    m_doc.setPreviewPage(1);
    if (!m_printersListed) {
        {
            const QSignalBlocker quiet(m_cmbPrinters);
            m_cmbPrinters->clear();
            const int count = m_printer.deviceCount();
            for (int i = 0; i < count; ++i) {
                m_cmbPrinters->addItem(m_printer.deviceName(i));
                if (m_printer.deviceName(i) == m_printer.device()) m_currentPrinter = i;
            }
            m_cmbPrinters->setCurrentIndex(m_currentPrinter);
        }
        m_printersListed = true;
        // Choosing the current printer fills the rest.
        cmb_printers_Click();
        return;
    }

    int position = 0;
    {
        const QSignalBlocker quiet(m_cmbPaperSize);
        m_cmbPaperSize->clear();
        for (int code = 0; code <= 41; ++code) {
            if (!m_printer.paperSizeSupported(code)) continue;
            if (code == m_doc.paperSize()) {
                m_currentPaper = code;
                position = m_cmbPaperSize->count();
            }
            m_cmbPaperSize->addItem(PaperListItem(code), code);
        }
        // A user-defined size in force stays chosen.
        if (m_doc.paperSize() == paper::UserDefined) {
            m_currentPaper = paper::UserDefined;
            position = m_cmbPaperSize->count();
        }
        m_cmbPaperSize->addItem(PaperListItem(paper::UserDefined), paper::UserDefined);
    }
    for (int select : {0, position}) {
        const QSignalBlocker quiet(m_cmbPaperSize);
        m_cmbPaperSize->setCurrentIndex(select);
        cmb_PaperSize_Click();
    }
    // The paper in force may be none the printer lists: the first one then is.
    if (position == 0) m_currentPaper = PaperListCode(*m_cmbPaperSize, 0);
    m_preview.setStatusLabel(4, Trim(paper::name(m_currentPaper)));

    const int orientation = m_doc.orientation() == 1 ? 1 : 0;
    m_option1[orientation]->setChecked(true);
    Option1_Click(orientation);
    m_preview.setStatusLabel(2, m_printer.device());

    if (report().landscapeOnly) {
        m_doc.setOrientation(1);
        if (m_doc.pageWidth() < report().minimumPageWidth) {
            MsgBox(QStringLiteral("The selected paper is too small for the ") + NL +
                       QStringLiteral(" Family Data Form. ") + NL +
                       QStringLiteral(" Please choose either A4, US Letter or larger."),
                   mb::Information, QStringLiteral("Print a Family Data Form"));
            return;
        }
    }
    m_preview.setStatusLabel(3, orientationName(m_doc.orientation()));
    m_preview.enablePreviewAndPrintButtons();
}

void PrinterSetupDialog::cmb_printers_Click() {
    m_printer.setDevice(m_cmbPrinters->currentText());
    m_cmbPaperSize->clear();
    LoadProperties();
    m_preview.setStatusLabel(2, m_printer.device());
}

void PrinterSetupDialog::cmb_PaperSize_Click() {
    const int code = PaperListCode(*m_cmbPaperSize, m_cmbPaperSize->currentIndex());
    if (code <= 0) return;
    m_doc.setPaperSize(code);
    m_preview.setStatusLabel(4, Trim(paper::name(m_doc.paperSize())));
}

void PrinterSetupDialog::Option1_Click(int index) {
    m_doc.setOrientation(index);
    m_preview.setStatusLabel(3, orientationName(m_option1[0]->isChecked() ? 0 : 1));
}

void PrinterSetupDialog::Command1_Click() {
    setEnabled(false);
    m_printer.printerProperties();
    if (report().landscapeOnly) {
        m_doc.setOrientation(1);
        m_option1[1]->setChecked(true);
    }
    setEnabled(true);
    LoadProperties();
}

void PrinterSetupDialog::Command2_Click(int index) {
    if (index == 1) {
        m_doc.setOrientation(m_savedOrientation);
        m_preview.setStatusLabel(3, orientationName(m_savedOrientation));
        m_printer.setDevice(m_savedPrinter);
        m_preview.setStatusLabel(2, m_printer.device());
        m_doc.setPaperSize(m_savedPaper);
        m_preview.setStatusLabel(4, Trim(paper::name(m_savedPaper)));
        done(QDialog::Rejected);
        return;
    }
    accept();
}
