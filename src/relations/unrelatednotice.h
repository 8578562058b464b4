#pragma once
// The notice after a person was added as an unrelated person and given the
// family record every live person needs (one without parents whose only
// child he or she is). It closes itself after two seconds and leaves the new
// person selected on the main window however it is closed.

#include "database/openfamily.h"
#include "database/records.h"
#include "platform/gui/dialogbase.h"

class QFrame;
class QLabel;
class QTimer;

class UnrelatedNotice : public DialogBase {
    Q_OBJECT
public:
    // added: the person just saved to family; intervalMs: how long the
    // notice stays (tests shorten it).
    UnrelatedNotice(OpenFamily& family, const PersonRecord& added, int intervalMs = 2000,
                    QWidget* parent = nullptr);

    // Names the new person and starts the closing timer.
    void load();

    QLabel* nameLabel() const { return m_name; }
    QLabel* messageLabel() const { return m_message; }
    QTimer* closeTimer() const { return m_closeTimer; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showName();
    // Selects the new person on the main window, once.
    void selectAddedPerson();

    OpenFamily& m_family;
    QFrame* m_frame = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_message = nullptr;
    QTimer* m_closeTimer = nullptr;
    bool m_selected = false;
    PersonRecord m_added;
};
