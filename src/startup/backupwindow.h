#pragma once
// The backup window: writes the open family as a family file into a folder
// the user chooses, and keeps the [Backup] settings that the exit reminders
// read. Only Remind is written before a backup succeeds; the folder, date and
// person count only after it.

#include "database/openfamily.h"
#include "platform/gui/dialogbase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class BackupWindow : public DialogBase {
    Q_OBJECT
public:
    // The backup is a family file written from family's working files.
    explicit BackupWindow(OpenFamily& family, QWidget* parent = nullptr);

    QLineEdit* folderBox() const { return m_folderBox; }
    QCheckBox* remindBox() const { return m_remindBox; }
    QLabel* instructionsLabel() const { return m_instructions; }
    QPushButton* selectFolderButton() const { return m_selectFolderButton; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* helpButton() const { return m_helpButton; }

    // Closes the window also while it is out of sight for the save dialog.
    void done(int result) override;

private slots:
    void backUp();
    void cancel();
    void chooseFolder();
    void storeReminder();

private:
    // Out of sight while the save dialog is up, without ending the window's
    // modal run; shown again when the user comes back to it.
    void hideForSaveDialog();
    void showAgain();

    OpenFamily& m_family;
    bool m_hiddenForSaveDialog = false;

    QLabel* m_instructions = nullptr;
    QLineEdit* m_folderBox = nullptr;
    QPushButton* m_selectFolderButton = nullptr;
    QCheckBox* m_remindBox = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_helpButton = nullptr;
};
