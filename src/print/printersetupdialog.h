#pragma once
// The printer setup dialog "frmPrinterSet": the printer, the paper and the
// orientation of the preview's print control, and the printer's own
// properties. Every choice takes effect at once and shows on the preview's
// status line; Cancel puts back what was in force when the dialog opened.
// The family data form is always landscape and needs paper at least 15000
// twips wide: OK keeps the dialog open on narrower paper, as its message
// asks for another.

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

    QComboBox* printerList() const { return m_printerList; }
    QComboBox* paperList() const { return m_paperList; }
    // 0 portrait, 1 landscape, as the print control numbers orientations.
    QRadioButton* orientationOption(int orientation) const { return m_orientationOptions[orientation]; }
    QPushButton* butProperties() const { return m_butProperties; }
    QPushButton* butOK() const { return m_butOK; }
    QPushButton* butCancel() const { return m_butCancel; }

private:
    const ReportDescription& report() const;
    // The first time the printers, then the chosen printer's papers, the
    // orientation and the preview's status line.
    void loadFromPrinter();
    void choosePrinter();
    void choosePaper();
    void chooseOrientation(int orientation);
    void showPrinterProperties();
    // Puts back the printer, paper and orientation of the dialog's opening.
    void cancelChoices();
    // Whether the report can use the paper chosen; where it cannot, the user
    // is told to choose another.
    bool paperFitsTheReport();
    void acceptChoices();

    PrintPreviewWindow& m_preview;
    PrintControl& m_printer;
    PageDocument& m_doc;
    bool m_printersListed = false;
    int m_currentPrinter = 0;
    int m_currentPaper = 0;
    int m_savedOrientation = 0;
    QString m_savedPrinter;
    int m_savedPaper = 0;

    QComboBox* m_printerList = nullptr;
    QComboBox* m_paperList = nullptr;
    QGroupBox* m_orientationBox = nullptr;
    std::array<QRadioButton*, 2> m_orientationOptions{};
    QPushButton* m_butProperties = nullptr;
    QPushButton* m_butOK = nullptr;
    QPushButton* m_butCancel = nullptr;
};

// A paper list item shows the paper's name only; its code is the item's data,
// read back by PaperListCode (0 for no item).
QString PaperListItem(int code);
int PaperListCode(const QComboBox& list, int index);
