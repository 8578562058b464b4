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

    void butOK_Click();
    void exitClicked();

    QLineEdit* txtPassword() const { return m_txtPassword; }
    QLabel* lblError() const { return m_lblError; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<bool(const QString&)> m_check;
    QFrame* m_frame1 = nullptr;
    QLabel* m_lblEnterPassword = nullptr;
    QLineEdit* m_txtPassword = nullptr;
    QLabel* m_lblError = nullptr;
    QPushButton* m_butOK = nullptr;
    QPushButton* m_exit = nullptr;
};
