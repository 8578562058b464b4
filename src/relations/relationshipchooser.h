#pragma once
// The relationship chooser: how a person is to be related to the selected
// person. In adding mode a new person becomes father, mother, sibling,
// partner, child or an unrelated person; in connecting mode an existing
// person is found and connected as father, mother, sibling, partner or
// child. It answers the relationship chosen and closes; the road that asked
// goes on from the answer. It writes no record.

#include <array>
#include <optional>

#include "database/openfamily.h"
#include "database/vars.h"
#include "editing/road.h"

#include "platform/gui/dialogbase.h"

class QFrame;
class QLabel;
class QPushButton;

class RelationshipChooser : public DialogBase {
    Q_OBJECT
public:
    // The relationship buttons, top to bottom: one for each role a person
    // can take, in the order of RelativeRole.
    static constexpr std::array<RelativeRole, 6> Roles = {RelativeRole::Father,  RelativeRole::Mother,
                                                          RelativeRole::Sibling, RelativeRole::Partner,
                                                          RelativeRole::Child,   RelativeRole::Unrelated};

    // Relates a person to family's selected person.
    explicit RelationshipChooser(OpenFamily& family, QWidget* parent = nullptr);

    // Captions the buttons, enables them by the selected person's limits and
    // sets the window up for adding (with Unrelated) or connecting.
    // shownPartner: the partner the main window shows with the selected
    // person; Child is offered while their couple has room.
    void load(AddingOrConnecting road, int shownPartner);
    // The relationship chosen; nothing after Cancel or the close box.
    std::optional<RelativeRole> answer() const { return m_answer; }

    // "Add a person to" (or "Connect a person to"), the selected person's
    // name and "as a".
    QLabel* sentence() const { return m_sentence; }
    QFrame* buttonFrame() const { return m_buttonFrame; }
    // The button of role (not None).
    QPushButton* relationButton(RelativeRole role) const { return m_relationButtons[position(role)]; }
    QPushButton* butHelp() const { return m_butHelp; }
    QPushButton* butCancel() const { return m_butCancel; }
    // The role of the relationship button that last had the focus.
    RelativeRole focusedRole() const { return m_focused; }

protected:
    bool keyPreview(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The place of role's button, top to bottom from 0.
    static int position(RelativeRole role) { return static_cast<int>(role) - 1; }
    // Answers the relationship and closes.
    void chooseRelation(RelativeRole role);
    // Answers nothing, which ends the road.
    void cancelRoad();

    OpenFamily& m_family;
    QLabel* m_sentence = nullptr;
    QFrame* m_buttonFrame = nullptr;
    std::array<QPushButton*, 6> m_relationButtons{};
    QPushButton* m_butHelp = nullptr;
    QPushButton* m_butCancel = nullptr;
    RelativeRole m_focused = RelativeRole::Father;
    bool m_adding = true;
    std::optional<RelativeRole> m_answer;
};
