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

    QCheckBox* dontShowAgainBox() const { return m_dontShowAgain; }
    QPushButton* continueButton() const { return m_continueButton; }
    QPushButton* readMeButton() const { return m_readMeButton; }

protected:
    bool keyPreview(QKeyEvent* event) override;

private slots:
    void dontShowAgainClicked();
    void viewReadMe();

private:
    QString m_text;
    QPlainTextEdit* m_textView = nullptr;
    QCheckBox* m_dontShowAgain = nullptr;
    QPushButton* m_continueButton = nullptr;
    QPushButton* m_readMeButton = nullptr;
};
