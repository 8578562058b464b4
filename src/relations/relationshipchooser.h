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

    void Form_Load();
    void Command1_Click(int index);
    void butCancel_Click();
    void butHelp_Click();

    QLabel* Label1() const { return m_label1; }
    QFrame* Frame1() const { return m_frame1; }
    QPushButton* Command1(int index) const { return m_command1[index]; }
    QPushButton* butHelp() const { return m_butHelp; }
    QPushButton* butCancel() const { return m_butCancel; }
    // The relationship button that last had the focus.
    int focusIndex() const { return m_focusIndex; }

protected:
    bool keyPreview(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void add(int index);
    void connectExisting(int index);

    QLabel* m_label1 = nullptr;
    QFrame* m_frame1 = nullptr;
    std::array<QPushButton*, 6> m_command1{};
    QPushButton* m_butHelp = nullptr;
    QPushButton* m_butCancel = nullptr;
    int m_focusIndex = 0;
    bool m_adding = true;
};
