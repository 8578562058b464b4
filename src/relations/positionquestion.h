#pragma once
// The position question: where a new or connected child, sibling or partner
// goes in an existing order. Its opener fills the list with the entries in
// their present order and one blank row for the place after the last. OK
// leaves the chosen slot in the road's insert position and carries the road on: the
// person editor when a person is being added, the connection itself for a
// child, a sibling or a parent, the marriage editor for a partner.

#include "database/records.h"
#include "platform/gui/dialogbase.h"

class ListControl;
class Panel;
class QLabel;
class QLineEdit;
class QPushButton;

class PositionQuestion : public DialogBase {
    Q_OBJECT
public:
    explicit PositionQuestion(QWidget* parent = nullptr);

    // The person a connecting road is connecting, whom the place is for.
    void setPerson(const PersonRecord& person) { m_person = person; }

    // Run once the opener has made the window, before it fills it.
    void load();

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
    // The place chosen, then the road's next step.
    void acceptPlace();
    void cancelRoad();
    // The connections OK makes itself; each checks the family's room first.
    void connectChild();
    void connectSibling();
    void connectParent();

    PersonRecord m_person;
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
