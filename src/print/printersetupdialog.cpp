/*
 * Lets the user choose the printer, paper size and orientation for the preview. Each choice is
 * applied at once to the preview's print control and page document and shown on the preview's
 * status line. The constructor fills the lists through loadFromPrinter, then saves the
 * orientation, device and paper in force so that cancelChoices can put them back; OK keeps
 * whatever is set. On the first load, loadFromPrinter lists the printers and calls choosePrinter,
 * which sets the device and calls loadFromPrinter again to list that device's papers and apply
 * paper and orientation. For a landscape-only report the orientation options are disabled, and the
 * paper must be wide enough before OK is taken.
 */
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
    // Any nonzero orientation reads as Landscape; only 0 is Portrait.
    return orientation != 0 ? QStringLiteral("Landscape") : QStringLiteral("Portrait");
}

}  // namespace

QString PaperListItem(int code) {
    return Trim(paper::name(code));
}

int PaperListCode(const QComboBox& list, int index) {
    // An index outside the list, such as -1 when nothing is chosen, gives code 0, which
    // choosePaper ignores.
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
    m_printerList = makeComboBox(QStringLiteral("cmb_printers"), 1320, 240, 3480, 315);
    makeLabel(QStringLiteral("Label2"), QStringLiteral("Paper Size: "), 240, 780, 1000, 255);
    m_paperList = makeComboBox(QStringLiteral("cmb_PaperSize"), 1320, 720, 3480, 315);
    for (QComboBox* list : {m_printerList, m_paperList})
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_orientationBox =
        makeGroupBox(QStringLiteral("Frame1"), QStringLiteral("Orientation"), 240, 1200, 2400, 1095);
    m_orientationOptions[0] = makeOption(QStringLiteral("Option10"), QStringLiteral("Portrait"), 240, 360,
                                         1935, 255, m_orientationBox);
    m_orientationOptions[1] = makeOption(QStringLiteral("Option11"), QStringLiteral("Landscape"), 240, 720,
                                         1935, 255, m_orientationBox);
    m_butProperties =
        makeButton(QStringLiteral("Command1"), QStringLiteral("Properties.."), 3000, 1560, 1800, 375);
    m_butOK = makeButton(QStringLiteral("Command20"), QStringLiteral("OK"), 1320, 2520, 1215, 375);
    m_butCancel = makeButton(QStringLiteral("Command21"), QStringLiteral("Cancel"), 2760, 2520, 1215, 375);
    m_butOK->setDefault(true);

    connect(m_printerList, &QComboBox::activated, this, &PrinterSetupDialog::choosePrinter);
    connect(m_paperList, &QComboBox::activated, this, &PrinterSetupDialog::choosePaper);
    // Each option passes its own index, 0 for portrait and 1 for landscape, which
    // chooseOrientation writes straight to the document.
    for (int i = 0; i < 2; ++i)
        connect(m_orientationOptions[i], &QRadioButton::clicked, this, [this, i] { chooseOrientation(i); });
    connect(m_butProperties, &QPushButton::clicked, this, &PrinterSetupDialog::showPrinterProperties);
    connect(m_butOK, &QPushButton::clicked, this, &PrinterSetupDialog::acceptChoices);
    connect(m_butCancel, &QPushButton::clicked, this, &PrinterSetupDialog::cancelChoices);

    // Cleared so that the first loadFromPrinter lists the printers before any papers.
    m_printersListed = false;
    loadFromPrinter();
    // Saved after the load, so Cancel returns to the state the load left, including the
    // orientation and paper it set.
    m_savedOrientation = m_doc.orientation();
    m_savedPrinter = m_printer.device();
    m_savedPaper = m_currentPaper;
    if (report().landscapeOnly)
        for (QRadioButton* option : m_orientationOptions) option->setEnabled(false);
}

const ReportDescription& PrinterSetupDialog::report() const {
    return DescribeReport(m_preview.vars().report);
}

void PrinterSetupDialog::loadFromPrinter() {
    m_doc.setPreview(true);
    m_doc.setPreviewPage(1);
    if (!m_printersListed) {
        {
            // Signals are blocked while the list is filled and its index set, so these changes
            // emit nothing; the papers are filled by the explicit choosePrinter call below.
            const QSignalBlocker quiet(m_printerList);
            m_printerList->clear();
            const int count = m_printer.deviceCount();
            for (int i = 0; i < count; ++i) {
                m_printerList->addItem(m_printer.deviceName(i));
                // If no name matches the device, m_currentPrinter keeps whatever value it had.
                if (m_printer.deviceName(i) == m_printer.device()) m_currentPrinter = i;
            }
            m_printerList->setCurrentIndex(m_currentPrinter);
        }
        m_printersListed = true;
        // Choosing the current printer fills the rest.
        choosePrinter();
        return;
    }

    int position = 0;
    {
        const QSignalBlocker quiet(m_paperList);
        m_paperList->clear();
        // Codes 0 to 41 are tried and only those the device supports are listed, each item
        // carrying its code as data; position records the row of the document's current paper.
        for (int code = 0; code <= 41; ++code) {
            if (!m_printer.paperSizeSupported(code)) continue;
            if (code == m_doc.paperSize()) {
                m_currentPaper = code;
                position = m_paperList->count();
            }
            m_paperList->addItem(PaperListItem(code), code);
        }
        // A user-defined size in force stays chosen.
        if (m_doc.paperSize() == paper::UserDefined) {
            m_currentPaper = paper::UserDefined;
            position = m_paperList->count();
        }
        // The user-defined entry is appended at the end whether or not the device listed it.
        m_paperList->addItem(PaperListItem(paper::UserDefined), paper::UserDefined);
    }
    // The first row is applied and then the row of the paper in force, so the document's paper
    // passes through the first listed paper before it settles. When position is 0, the first row
    // is applied twice.
    for (int select : {0, position}) {
        const QSignalBlocker quiet(m_paperList);
        m_paperList->setCurrentIndex(select);
        choosePaper();
    }
    // The paper in force may be none the printer lists: the first one then is.
    if (position == 0) m_currentPaper = PaperListCode(*m_paperList, 0);
    m_preview.setStatusLabel(4, Trim(paper::name(m_currentPaper)));

    // Any orientation other than 1 is set and shown as portrait, index 0.
    const int orientation = m_doc.orientation() == 1 ? 1 : 0;
    m_orientationOptions[orientation]->setChecked(true);
    chooseOrientation(orientation);
    m_preview.setStatusLabel(2, m_printer.device());

    // A landscape-only report is forced to landscape. If the paper is then too narrow, the message
    // is shown and the status orientation and preview buttons are left as they were.
    if (report().landscapeOnly) {
        m_doc.setOrientation(1);
        if (!paperFitsTheReport()) return;
    }
    m_preview.setStatusLabel(3, orientationName(m_doc.orientation()));
    m_preview.enablePreviewAndPrintButtons();
}

bool PrinterSetupDialog::paperFitsTheReport() {
    // A page width equal to the report's minimum passes.
    if (m_doc.pageWidth() >= report().minimumPageWidth) return true;
    MsgBox(QStringLiteral("The selected paper is too small for the ") + NL +
               QStringLiteral(" Family Data Form. ") + NL +
               QStringLiteral(" Please choose either A4, US Letter or larger."),
           mb::Information, QStringLiteral("Print a Family Data Form"));
    return false;
}

void PrinterSetupDialog::acceptChoices() {
    // The form's paper is checked where the choices are taken, a paper
    // chosen from the list too.
    if (report().landscapeOnly && !paperFitsTheReport()) return;
    accept();
}

void PrinterSetupDialog::choosePrinter() {
    // The device is set from the list text and the paper list cleared before the reload, so the
    // papers and status reflect the new printer.
    m_printer.setDevice(m_printerList->currentText());
    m_paperList->clear();
    loadFromPrinter();
    m_preview.setStatusLabel(2, m_printer.device());
}

void PrinterSetupDialog::choosePaper() {
    const int code = PaperListCode(*m_paperList, m_paperList->currentIndex());
    // Code 0 or less leaves the document's paper unchanged.
    if (code <= 0) return;
    m_doc.setPaperSize(code);
    // The label is read back from the document, so it shows the document's size after the set
    // rather than the code chosen.
    m_preview.setStatusLabel(4, Trim(paper::name(m_doc.paperSize())));
}

void PrinterSetupDialog::chooseOrientation(int index) {
    m_doc.setOrientation(index);
    // The label follows the checked option rather than the index passed in.
    m_preview.setStatusLabel(3, orientationName(m_orientationOptions[0]->isChecked() ? 0 : 1));
}

void PrinterSetupDialog::showPrinterProperties() {
    // The dialog is disabled while the device's own properties dialog runs, and the lists are
    // reloaded afterwards to show what that dialog left in force.
    setEnabled(false);
    m_printer.printerProperties();
    // For a landscape-only report, landscape is set again before the reload.
    if (report().landscapeOnly) {
        m_doc.setOrientation(1);
        m_orientationOptions[1]->setChecked(true);
    }
    setEnabled(true);
    loadFromPrinter();
}

void PrinterSetupDialog::cancelChoices() {
    // Orientation, device and paper are restored in that order, each with its status label, and
    // then the dialog closes as rejected.
    m_doc.setOrientation(m_savedOrientation);
    m_preview.setStatusLabel(3, orientationName(m_savedOrientation));
    m_printer.setDevice(m_savedPrinter);
    m_preview.setStatusLabel(2, m_printer.device());
    m_doc.setPaperSize(m_savedPaper);
    m_preview.setStatusLabel(4, Trim(paper::name(m_savedPaper)));
    done(QDialog::Rejected);
}
