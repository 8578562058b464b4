#pragma once
// The position question: where a new or connected child, sibling or partner goes in an existing
// order. AskPosition (positionquestion.cpp) shows it with what its caller gives, a PositionRequest
// (caption, question, what the place is for, adding or connecting, and the rows: the entries in
// their present order and one blank row for the place after the last). OK answers the chosen slot
// and closes; the window writes nothing, and the road that asked goes on from it. The adding roads
// keep the place in road.insertPosition for the record call; their Cancel ends the road with
// nothing written. A connecting road goes on in ConnectAtPlace (connectingsteps.cpp): it writes
// the move itself (MoveChild: RemoveFromParents, then ReorderChildren or InsertSiblingAt;
// torvak.mar, torvak.cfg) or opens the person editor (a new partner) or the marriage editor (a
// partner).

#include <optional>

#include "platform/gui/dialogbase.h"
#include "relations/relations.h"

class ListControl;
class Panel;
class QLabel;
class QLineEdit;
class QPushButton;

class PositionQuestion : public DialogBase {
    Q_OBJECT
public:
    explicit PositionQuestion(QWidget* parent = nullptr);

    // Run once the opener has made the window, before it fills it: the help
    // and the question follow what the place is for.
    void load(PositionFor what, AddingOrConnecting road);
    // The slot chosen (0 for the first place); nothing after Cancel or the
    // close box.
    std::optional<int> answer() const { return m_answer; }
    // Closed by Cancel or Esc, not by the close box.
    bool cancelled() const { return m_cancelled; }

    // The question above the list: where the new entry is to go.
    QLabel* question() const { return m_question; }
    QLabel* columnHeader() const { return m_columnHeader; }
    // The place typed, 1 for the first entry.
    QLineEdit* placeBox() const { return m_placeBox; }
    ListControl* entryList() const { return m_entryList; }
    QPushButton* butOK() const { return m_butOK; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }

protected:
    bool keyPreview(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Proposes the place after the last entry, selected, and places the
    // question with the number box beside it.
    void proposeOnFirstShow();
    void propose();
    void rowChosen(int row);
    void placeTyped();
    // The place chosen: the answer.
    void acceptPlace();
    void cancelRoad();

    PositionFor m_for = PositionFor::Child;
    std::optional<int> m_answer;
    bool m_cancelled = false;
    Panel* m_listPanel = nullptr;
    QLabel* m_question = nullptr;
    QLineEdit* m_placeBox = nullptr;
    QLabel* m_columnHeader = nullptr;
    ListControl* m_entryList = nullptr;
    QPushButton* m_butOK = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
    bool m_proposed = false;
};
