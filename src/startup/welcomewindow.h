#pragma once
// The welcome window: the text of welcome.txt from the program folder, the
// read-me file on request, and "Don't show this again".

#include "platform/gui/dialogbase.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class WelcomeWindow : public DialogBase {
    Q_OBJECT
public:
    explicit WelcomeWindow(QWidget* parent = nullptr);

    // The welcome text as read: every line followed by CR LF.
    const QString& welcomeText() const { return m_text; }

    void dontShowAgainClicked();
    void Command1_Click(int index);

    QCheckBox* dontShowAgainBox() const { return m_dontShowAgain; }

protected:
    bool keyPreview(QKeyEvent* event) override;

private:
    QString m_text;
    QPlainTextEdit* m_textView = nullptr;
    QCheckBox* m_dontShowAgain = nullptr;
    QPushButton* m_command1[2] = {nullptr, nullptr};
};
