#pragma once
// The relationship chooser: how a person is to be related to the selected
// person. In adding mode a new person becomes father, mother, sibling,
// partner, child or an unrelated person; in connecting mode an existing
// person is found and connected as father, mother, sibling, partner or
// child. The choice becomes the road's role, the chooser closes and opens
// the window that carries the road on. It writes no record.

#include <array>

#include "platform/gui/dialogbase.h"

class QFrame;
class QLabel;
class QPushButton;

class RelationshipChooser : public DialogBase {
    Q_OBJECT
public:
    // The relationship buttons, top to bottom.
    enum Relation { Father = 0, Mother, Sibling, Partner, Child, Unrelated };

    explicit RelationshipChooser(QWidget* parent = nullptr);

    // Clears what an earlier road left, captions the buttons, enables them
    // by the selected person's limits and sets the window up for the road's
    // mode (adding or connecting).
    void load();

    // "Add a person to" (or "Connect a person to"), the selected person's
    // name and "as a".
    QLabel* sentence() const { return m_sentence; }
    QFrame* buttonFrame() const { return m_buttonFrame; }
    QPushButton* relationButton(int relation) const { return m_relationButtons[relation]; }
    QPushButton* butHelp() const { return m_butHelp; }
    QPushButton* butCancel() const { return m_butCancel; }
    // The relationship button that last had the focus.
    int focusIndex() const { return m_focusIndex; }

protected:
    bool keyPreview(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Sets the road's role and carries the road on in its mode.
    void chooseRelation(int relation);
    void add(int relation);
    void connectExisting(int relation);
    // Ends the road: CancelFlag tells the opener.
    void cancelRoad();

    QLabel* m_sentence = nullptr;
    QFrame* m_buttonFrame = nullptr;
    std::array<QPushButton*, 6> m_relationButtons{};
    QPushButton* m_butHelp = nullptr;
    QPushButton* m_butCancel = nullptr;
    int m_focusIndex = 0;
    bool m_adding = true;
};
