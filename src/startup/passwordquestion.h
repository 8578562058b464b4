#pragma once
// The start-up password question. It returns only with the right password
// (Accepted) or with Exit to Windows (Rejected), which the caller turns into
// the end of the program; the close box and Esc count as Exit.

#include <functional>

#include "platform/gui/dialogbase.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class PasswordQuestion : public DialogBase {
    Q_OBJECT
public:
    // check: whether an entry (as typed) is the stored password.
    explicit PasswordQuestion(std::function<bool(const QString&)> check, QWidget* parent = nullptr);

    QLineEdit* passwordBox() const { return m_passwordBox; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* exitButton() const { return m_exitButton; }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    // The right password lets the start go on; a wrong one empties the box
    // and shows the red line.
    void checkEntry();
    void exitProgram();

private:
    std::function<bool(const QString&)> m_check;
    QFrame* m_entryFrame = nullptr;
    QLineEdit* m_passwordBox = nullptr;
    QLabel* m_errorLabel = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_exitButton = nullptr;
};
