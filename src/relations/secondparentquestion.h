#pragma once
// The question after the first new parent of the selected person was saved:
// is the other parent known? Yes opens the person editor for that parent; No
// records an "Unknown" parent, shows so for two seconds and opens the
// marriage editor for the parents' marriage. There is no Cancel: the close
// box only closes the window.

#include "platform/gui/dialogbase.h"

class PictureBox;
class QPushButton;
class QTimer;

class SecondParentQuestion : public DialogBase {
    Q_OBJECT
public:
    // intervalMs: how long the "Unknown" notice stays (tests shorten it).
    explicit SecondParentQuestion(int intervalMs = 2000, QWidget* parent = nullptr);

    // Titles the window for the missing parent and asks the question.
    void load();

    PictureBox* questionFrame() const { return m_questionFrame; }
    PictureBox* question() const { return m_question; }
    QPushButton* butYes() const { return m_butYes; }
    QPushButton* butNo() const { return m_butNo; }
    QPushButton* butHelp() const { return m_butHelp; }
    QTimer* noticeTimer() const { return m_noticeTimer; }

    void done(int result) override;

private:
    // Yes: the person editor for the other parent.
    void enterOtherParent();
    // No: the "Unknown" parent and the notice, whose end opens the marriage
    // editor.
    void recordUnknownParent();
    void noticeEnded();

    PictureBox* m_questionFrame = nullptr;
    PictureBox* m_question = nullptr;
    QPushButton* m_butYes = nullptr;
    QPushButton* m_butNo = nullptr;
    QPushButton* m_butHelp = nullptr;
    QTimer* m_noticeTimer = nullptr;
};
