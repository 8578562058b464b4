#pragma once
// The finder: names the existing person to be connected to the selected
// person, by person number or by family and given names (a prefix search, or
// an exact one with "Precise Search" ticked). One match is the answer;
// for several it answers the search, which the road lists in the person list
// picker, whose choice is the person.

#include <optional>

#include "database/openfamily.h"
#include "database/personsearch.h"
#include "editing/road.h"
#include "platform/gui/dialogbase.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class FindPersonDialog : public DialogBase {
    Q_OBJECT
public:
    // Looks for a person among the records of family.
    explicit FindPersonDialog(const OpenFamily& family, QWidget* parent = nullptr);

    // The caption by the role being connected (none: the design caption),
    // the Precise Search setting and the focus in the family box.
    void load(RelativeRole role = RelativeRole::None);

    // What the finder asks for (the opener's prompt).
    QLabel* promptLabel() const { return m_prompt; }
    // The family name or a person number.
    QLineEdit* familyBox() const { return m_familyBox; }
    QLineEdit* givenNamesBox() const { return m_givenNamesBox; }
    QCheckBox* preciseSearchBox() const { return m_preciseSearch; }
    QPushButton* butOK() const { return m_butOK; }
    // Captioned "List" once a name is typed.
    QPushButton* butListAll() const { return m_butListAll; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }
    // The person to connect, found; 0 when none was.
    int chosenPerson() const { return m_chosenPerson; }
    // The search whose matches the user asked to see listed, to choose from.
    const std::optional<PersonSearch>& searchToList() const { return m_searchToList; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // OK may be pressed once anything is typed; List All only while the
    // family box holds no number.
    void enableButtonsForTypedText();
    void capitaliseFamilyBox();
    void rememberPreciseSearch();
    // OK: by number or by name.
    void findTypedPerson();
    // The family box's number when it begins with one of 1 or more.
    bool familyBoxNumber(double& value) const;
    void findByNumber(double value);
    void findByName();
    // The boxes' texts as typed, with the precise switch.
    PersonSearch typedSearch() const;
    void handToPicker();

    const OpenFamily& m_family;
    QLabel* m_prompt = nullptr;
    QFrame* m_nameFrame = nullptr;
    QLabel* m_familyCaption = nullptr;
    QLineEdit* m_familyBox = nullptr;
    QLabel* m_givenNamesCaption = nullptr;
    QLineEdit* m_givenNamesBox = nullptr;
    QCheckBox* m_preciseSearch = nullptr;
    QPushButton* m_butOK = nullptr;
    QPushButton* m_butListAll = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
    int m_chosenPerson = 0;
    std::optional<PersonSearch> m_searchToList;
};
