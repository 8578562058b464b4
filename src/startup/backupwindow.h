#pragma once
// The backup window: writes the open family as a family file into a folder
// the user chooses, and keeps the [Backup] settings that the exit reminders
// read. Only Remind is written before a backup succeeds; the folder, date and
// person count only after it.

#include "platform/gui/dialogbase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class BackupWindow : public DialogBase {
    Q_OBJECT
public:
    explicit BackupWindow(QWidget* parent = nullptr);

    void butOK_Click(int index);
    void butSelectFolder_Click();
    void remindClicked();

    QLineEdit* folderBox() const { return m_folderBox; }
    QCheckBox* remindBox() const { return m_remindBox; }
    QLabel* Label() const { return m_label; }
    QPushButton* butOK(int index) const { return m_butOK[index]; }

    // Closes the window also while it is out of sight for the save dialog.
    void done(int result) override;

private:
    void backUp();
    // Out of sight while the save dialog is up, without ending the window's
    // modal run; shown again when the user comes back to it.
    void hideForSaveDialog();
    void showAgain();

    bool m_hiddenForSaveDialog = false;

    QLabel* m_label = nullptr;
    QLineEdit* m_folderBox = nullptr;
    QPushButton* m_butSelectFolder = nullptr;
    QCheckBox* m_remindBox = nullptr;
    QPushButton* m_butOK[3] = {nullptr, nullptr, nullptr};
};
