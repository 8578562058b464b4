#pragma once
// The welcome window: the text of welcome.txt from the program folder, the
// read-me file on request, and "Don't show this again".

#include "platform/gui/dialogbase.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class frmWelcome : public DialogBase {
    Q_OBJECT
public:
    explicit frmWelcome(QWidget* parent = nullptr);

    // The welcome text as read: every line followed by CR LF.
    const QString& welcomeText() const { return m_text; }

    void Check1_Click();
    void Command1_Click(int index);

    QCheckBox* Check1() const { return m_check1; }

protected:
    bool keyPreview(QKeyEvent* event) override;

private:
    QString m_text;
    QPlainTextEdit* m_text1 = nullptr;
    QCheckBox* m_check1 = nullptr;
    QPushButton* m_command1[2] = {nullptr, nullptr};
};
