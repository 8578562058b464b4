#pragma once
// The old-version reminder shown while the program closes: offers the maker's
// upgrade page; "Don't show this again" stops it for good.

#include "platform/gui/dialogbase.h"

class QCheckBox;
class QLabel;
class QPushButton;

class OldVersionReminder : public DialogBase {
    Q_OBJECT
public:
    explicit OldVersionReminder(QWidget* parent = nullptr);

    QCheckBox* dontShowAgainBox() const { return m_dontShowAgain; }
    QLabel* messageLabel() const { return m_message; }
    QPushButton* yesButton() const { return m_yesButton; }
    QPushButton* noButton() const { return m_noButton; }

private slots:
    void dontShowAgainClicked();
    // Yes: the upgrade page, once the user has been told it needs the Internet.
    void offerUpgradePage();

private:
    QLabel* m_message = nullptr;
    QCheckBox* m_dontShowAgain = nullptr;
    QPushButton* m_yesButton = nullptr;
    QPushButton* m_noButton = nullptr;
};
