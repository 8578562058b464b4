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

class frmBackup : public DialogBase {
    Q_OBJECT
public:
    explicit frmBackup(QWidget* parent = nullptr);

    void butOK_Click(int index);
    void butSelectFolder_Click();
    void Check3_Click();

    QLineEdit* Text3() const { return m_text3; }
    QCheckBox* Check3() const { return m_check3; }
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
    QLineEdit* m_text3 = nullptr;
    QPushButton* m_butSelectFolder = nullptr;
    QCheckBox* m_check3 = nullptr;
    QPushButton* m_butOK[3] = {nullptr, nullptr, nullptr};
};
