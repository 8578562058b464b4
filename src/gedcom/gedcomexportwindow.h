#pragma once
// The GEDCOM export window: the submitter details that head the exported
// file, the save dialog for the target, and then, as a narrow strip with its
// Cancel button, the progress display of the writer (gedcomexport.h), which
// writes the family its opener handed it. An export that fails, once its box
// is answered, brings the details back, where OK asks for a file again and
// Cancel, in the window or in that save dialog, closes the window. It owns
// the settings section [USER] and [FilePaths] GEDCOMSavePath, which change
// only after a successful export.

#include <array>

#include "database/openfamily.h"
#include "gedcom/gedcomexport.h"
#include "platform/gui/dialogbase.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The main window's export command: the export window for the family,
// modal over owner.
void ShowGedcomExport(OpenFamily& family, QWidget* owner);

class GedcomExportWindow : public DialogBase {
    Q_OBJECT
public:
    explicit GedcomExportWindow(OpenFamily& family, QWidget* parent = nullptr);

    const SubmitterDetails& submitterDetails() const { return m_details; }
    bool exportCancelled() const { return m_exportCancelled; }
    // After a failed export the window is back at its details, open until
    // the user exports again or cancels.
    bool openAfterFailure() const { return m_openAfterFailure; }

    // Rows 1..6: name, three address lines, phone, e-mail.
    QLineEdit* detailBox(int row) const { return m_detailBoxes[size_t(row)]; }
    QLabel* detailCaption(int row) const { return m_detailCaptions[size_t(row)]; }
    // The request for the details, later the progress message.
    QLabel* message() const { return m_message; }
    QGroupBox* detailsGroup() const { return m_detailsGroup; }
    QPushButton* butOK() const { return m_butOK; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The boxes' enabling rules: a name opens the first address line, phone
    // and e-mail; each address line opens the next. Nothing closes again.
    void enableAfter(int row, bool colourCaptions);
    void setCaptionEnabled(int row, bool enabled);
    void copyBox(int row);
    void detailEdited(int row);
    // Copies the box into SubmitterDetails, then the enabling rules without
    // the captions' colours.
    void detailBoxLeft(int row);
    // The save dialog, then the export to the file chosen.
    void exportToChosenFile();
    void cancelExport();
    // The save dialog; the chosen path, or empty after Cancel.
    QString askTarget();
    void showProgressStrip(const QString& path);
    // The window as it loaded, its details and buttons, after the strip.
    void showDetailsForm();
    void runExport(const QString& path);

    // Index 1..6 as the rows are numbered; 0 unused.
    std::array<QLabel*, 7> m_detailCaptions{};
    std::array<QLineEdit*, 7> m_detailBoxes{};
    QPushButton* m_butOK = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
    QLabel* m_message = nullptr;
    QGroupBox* m_detailsGroup = nullptr;

    OpenFamily& m_family;
    SubmitterDetails m_details;
    bool m_exportCancelled = false;
    bool m_openAfterFailure = false;
    Qt::Alignment m_requestAlignment;
};
