#pragma once
// The GEDCOM export window: the submitter details that head the exported
// file, the save dialog for the target, and then, as a narrow strip with its
// Cancel button, the progress display of the writer (gedcomexport.h). It owns
// the settings section [USER] and [FilePaths] GEDCOMSavePath, which change
// only after a successful export.

#include <array>

#include "gedcom/gedcomexport.h"
#include "platform/gui/dialogbase.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The main window's export command: the export window, modal over owner.
void ShowGedcomExport(QWidget* owner);

class GedcomExportWindow : public DialogBase {
    Q_OBJECT
public:
    explicit GedcomExportWindow(QWidget* parent = nullptr);

    // The boxes' enabling rules: a name opens the first address line, phone
    // and e-mail; each address line opens the next. Nothing closes again.
    void Text1_Change(int index);
    // Copies the box into SubmitterDetails, then the enabling rules without
    // the captions' colours.
    void Text1_LostFocus(int index);
    // 0 OK, 1 Cancel, 2 Help.
    void Command1_Click(int index);

    const SubmitterDetails& submitterDetails() const { return m_details; }
    bool exportCancelled() const { return m_exportCancelled; }
    // After a failed export the strip stays up until its Cancel closes it.
    bool waitingForCancel() const { return m_waitingForCancel; }

    QLineEdit* Text1(int i) const { return m_text1[size_t(i)]; }
    QLabel* Label1(int i) const { return m_label1[size_t(i)]; }
    QLabel* Label2() const { return m_label2; }
    QGroupBox* Frame1() const { return m_frame1; }
    QPushButton* Command1(int i) const { return m_command1[size_t(i)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enableAfter(int index, bool colourCaptions);
    void setCaptionEnabled(int index, bool enabled);
    void copyBox(int index);
    // The save dialog; the chosen path, or empty after Cancel.
    QString askTarget();
    void showProgressStrip(const QString& path);
    void runExport(const QString& path);

    // Index 1..6 as the rows are numbered; 0 unused.
    std::array<QLabel*, 7> m_label1{};
    std::array<QLineEdit*, 7> m_text1{};
    std::array<QPushButton*, 3> m_command1{};
    QLabel* m_label2 = nullptr;
    QGroupBox* m_frame1 = nullptr;

    SubmitterDetails m_details;
    bool m_exportCancelled = false;
    bool m_waitingForCancel = false;
};
