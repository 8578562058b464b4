#pragma once
// The notice after a person was added as an unrelated person. It gives the
// new person the family record every live person needs, one
// without parents whose only child he or she is, closes itself after two
// seconds, and leaves the new person selected on the main window however it
// is closed.

#include "database/records.h"
#include "platform/gui/dialogbase.h"

class QFrame;
class QLabel;
class QTimer;

class frmUnrelated : public DialogBase {
    Q_OBJECT
public:
    // added: the person just saved; intervalMs: how long the notice stays
    // (tests shorten it).
    explicit frmUnrelated(const PersonRecord& added, int intervalMs = 2000, QWidget* parent = nullptr);

    void Form_Load();
    void Form_Activate();

    QLabel* Label1() const { return m_label1; }
    QLabel* Label2() const { return m_label2; }
    QTimer* Timer1() const { return m_timer1; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Unload();

    QFrame* m_frame1 = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QTimer* m_timer1 = nullptr;
    bool m_unloaded = false;
    PersonRecord m_added;
};
