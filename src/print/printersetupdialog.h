#pragma once
// The printer setup dialog "frmPrinterSet": the printer, the paper and the
// orientation of the preview's print control, and the printer's own
// properties. Every choice takes effect at once and shows on the preview's
// status line; Cancel puts back what was in force when the dialog opened.
// The family data form is always landscape and needs paper at least 15000
// twips wide.

#include <array>

#include "platform/gui/dialogbase.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class PrintPreviewWindow;
struct ReportDescription;
class PageDocument;
class PrintControl;

class PrinterSetupDialog : public DialogBase {
    Q_OBJECT
public:
    // Fills the lists from the preview's print control.
    explicit PrinterSetupDialog(PrintPreviewWindow& preview, QWidget* parent = nullptr);

    void LoadProperties();
    void cmb_printers_Click();
    void cmb_PaperSize_Click();
    void Option1_Click(int index);
    void Command1_Click();
    void Command2_Click(int index);

    QComboBox* cmb_printers() const { return m_cmbPrinters; }
    QComboBox* cmb_PaperSize() const { return m_cmbPaperSize; }
    QRadioButton* Option1(int index) const { return m_option1[index]; }

private:
    const ReportDescription& report() const;

    PrintPreviewWindow& m_preview;
    PrintControl& m_printer;
    PageDocument& m_doc;
    bool m_printersListed = false;
    int m_currentPrinter = 0;
    int m_currentPaper = 0;
    int m_savedOrientation = 0;
    QString m_savedPrinter;
    int m_savedPaper = 0;

    QComboBox* m_cmbPrinters = nullptr;
    QComboBox* m_cmbPaperSize = nullptr;
    QGroupBox* m_frame1 = nullptr;
    std::array<QRadioButton*, 2> m_option1{};
    QPushButton* m_command1 = nullptr;
    std::array<QPushButton*, 2> m_command2{};
};

// A paper list item shows the paper's name only; its code is the item's data,
// read back by PaperListCode (0 for no item).
QString PaperListItem(int code);
int PaperListCode(const QComboBox& list, int index);
