#pragma once
// The options dialog: the settings of [Configure], [Field Names], [Backup]
// and [QuickKeys], the quick-recall texts of F3..F12 and the start-up
// password. It works on a copy of the configuration record; the settings
// file and Config change only at OK. The colours and the prompt panel are
// previewed on the main window at once, and Cancel undoes them.
//
// The password is kept only as a hash (database/password.h): the entry is
// never filled with a stored password, and a ticked box with an empty entry
// keeps the password already stored.

#include <array>

#include <QHash>
#include <QSet>

#include "database/records.h"
#include "platform/gui/dialogbase.h"
#include "startup/startup.h"

class Panel;

class OptionsDialog : public DialogBase {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget* parent = nullptr);

    OptionsOutcome outcome() const { return m_outcome; }
    // The dialog's copy of the configuration record.
    const ConfigRecord& config() const { return m_config; }

    void Form_Activate();
    void butOK_Click();
    void butCancel_Click();
    void chkAutoCapNames_Click();
    void chkOnScreenPrompts_Click();
    void Check1_Click();
    void chkColours_Click();
    void chkBackUpRemind_Click();
    void chkPasswordEnable_Click();
    void butChangePW_Click();
    void txtPassword_LostFocus();

    QCheckBox* chkOnScreenPrompts() const { return m_chkOnScreenPrompts; }
    QCheckBox* Check1() const { return m_check1; }
    QCheckBox* chkColours() const { return m_chkColours; }
    QCheckBox* chkBackUpRemind() const { return m_chkBackUpRemind; }
    QCheckBox* chkPasswordEnable() const { return m_chkPasswordEnable; }
    QPushButton* butChangePW() const { return m_butChangePW; }
    Panel* hpnlPassword() const { return m_hpnlPassword; }
    QLineEdit* txtPassword() const { return m_txtPassword; }
    QLineEdit* Text1(int i) const { return m_text1[i]; }
    QLineEdit* FKeyText(int k) const { return m_fKeyText[k]; }
    QPushButton* butOK() const { return m_butOK; }
    QPushButton* butCancel() const { return m_butCancel; }

protected:
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    // Sets a box as a click would: its handler runs when the value changes.
    void setBox(QCheckBox* box, bool ticked, void (OptionsDialog::*click)());
    bool storePassword();
    bool writeOptions(const QString (&names)[3]);
    void restoreColours();
    void changed() { m_nothingChanged = false; }

    ConfigRecord m_config;
    bool m_nothingChanged = true;
    bool m_loading = false;
    OptionsOutcome m_outcome = OptionsOutcome::Closed;
    // Prompt-line texts of controls, whatever the prompts setting: when they
    // take the focus, and for some also while the mouse is over them.
    QHash<const QWidget*, QString> m_prompts;
    QSet<const QWidget*> m_hoverPrompts;

    QCheckBox* m_chkAutoCapNames = nullptr;
    QCheckBox* m_chkOnScreenPrompts = nullptr;
    QCheckBox* m_check1 = nullptr;
    QCheckBox* m_chkColours = nullptr;
    QCheckBox* m_chkBackUpRemind = nullptr;
    QCheckBox* m_chkPasswordEnable = nullptr;
    QPushButton* m_butChangePW = nullptr;
    Panel* m_hpnlPassword = nullptr;
    QLabel* m_label2 = nullptr;
    QLineEdit* m_txtPassword = nullptr;
    QLabel* m_label3 = nullptr;
    std::array<QLineEdit*, 3> m_text1{};
    std::array<QLabel*, 3> m_label5{};
    std::array<QLineEdit*, 13> m_fKeyText{};  // 3..12
    QPushButton* m_butOK = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
};
