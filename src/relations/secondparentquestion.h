#pragma once
// The question after the first new parent of the selected person was saved:
// is the other parent known? It answers Yes at once; No has the road write
// an "Unknown" parent (the writer it was given), shows so for two seconds and
// then answers. There is no Cancel: the close box only closes the window.

#include <functional>

#include "database/openfamily.h"
#include "editing/road.h"
#include "platform/gui/dialogbase.h"
#include "relations/relations.h"

class PictureBox;
class QPushButton;
class QTimer;

class SecondParentQuestion : public DialogBase {
    Q_OBJECT
public:
    // family: the family whose selected person the question names;
    // intervalMs: how long the "Unknown" notice stays (tests shorten it).
    explicit SecondParentQuestion(OpenFamily& family, int intervalMs = 2000, QWidget* parent = nullptr);

    // Titles the window for the missing parent (Father or Mother) and asks
    // the question.
    void load(RelativeRole missing);
    // Writes the "Unknown" parent while the notice shows.
    void setUnknownWriter(std::function<RecordChange()> writer) { m_writeUnknown = std::move(writer); }
    // The answer once the window has closed.
    SecondParent answer() const { return m_answer; }
    // What the writer of the "Unknown" parent handed back.
    const RecordChange& written() const { return m_written; }

    PictureBox* questionFrame() const { return m_questionFrame; }
    PictureBox* question() const { return m_question; }
    QPushButton* butYes() const { return m_butYes; }
    QPushButton* butNo() const { return m_butNo; }
    QPushButton* butHelp() const { return m_butHelp; }
    QTimer* noticeTimer() const { return m_noticeTimer; }

    void done(int result) override;

private:
    // Yes: the other parent is known.
    void enterOtherParent();
    // No: the "Unknown" parent and the notice, whose end is the answer.
    void recordUnknownParent();
    void noticeEnded();

    OpenFamily& m_family;
    PictureBox* m_questionFrame = nullptr;
    PictureBox* m_question = nullptr;
    QPushButton* m_butYes = nullptr;
    QPushButton* m_butNo = nullptr;
    QPushButton* m_butHelp = nullptr;
    QTimer* m_noticeTimer = nullptr;
    bool m_mother = false;
    std::function<RecordChange()> m_writeUnknown;
    RecordChange m_written;
    SecondParent m_answer = SecondParent::None;
};
