#pragma once
// The relative chooser: a short list of the selected person's parents,
// siblings, partners or children (opened from the person editor), of a
// child's children (the main window's further-children button), or of the
// partners who may be the other parent of a child (the add-child question,
// and a connected parent's or child's road). What it lists is its opener's
// parameter. For a connecting road it only answers the partner picked
// (pickedPerson()); in the editor's and the main window's lists it acts on
// the choice itself.
//
// A line of the selected person's children or partners is found by its place
// in the chooser's own copy of that list; every other line ends with the
// person number in its last 5 characters.

#include <array>
#include <functional>
#include <optional>

#include "database/openfamily.h"
#include "database/records.h"
#include "editing/editing.h"
#include "platform/core/fileresult.h"
#include "platform/gui/dialogbase.h"

class ListControl;
class QFrame;
class QLabel;
class QPushButton;

class RelativeChooser : public DialogBase {
    Q_OBJECT
public:
    // Loads the window: caption, header and list of what it is to list.
    // opener: the window disabled while the chooser is open (the person
    // editor), enabled again when it closes; may be null. chosen: the person
    // a connecting road is connecting, whose partners or child position the
    // chooser offers; for a child's children (MoreKids), the child, by his or
    // her number. The relatives are those of family's selected person, and a
    // choice acted on selects the person there.
    RelativeChooser(OpenFamily& family, SelectOtherList list, QWidget* opener = nullptr,
                    const PersonRecord& chosen = PersonRecord());
    SelectOtherList list() const { return m_list; }
    // Select opens the person chosen in the person editor.
    void setEditsChoice(bool edits) { m_editsChoice = edits; }
    // What Select does with an other parent chosen (OtherParents only).
    void setOnSelect(std::function<void(QDialog& chooser)> onSelect) { m_onSelect = std::move(onSelect); }

    QLabel* lblListHead() const { return m_lblListHead; }
    ListControl* relativeList() const { return m_relativeList; }
    QPushButton* butSelect() const { return m_butSelect; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }
    // The line last chosen (-1: none yet).
    int chosenLine() const { return m_chosenLine; }
    // The person the chosen line names: the one opened in the editor, or the
    // partner picked (0: none yet).
    int pickedPerson() const { return m_pickedPerson; }
    // The read of a person to list that failed: the list stopped there and
    // is not to be shown with his or her line missing or blank.
    const std::optional<FileFailure>& unreadable() const { return m_unreadable; }

private:
    void load();
    void listParents();
    void listSiblings();
    void listPartners();
    void listOtherParents();
    void listChildrenOf(int c);
    // The names cut to their columns and the first date column as wide as
    // its widest date, so that every column stands whole in its place.
    void fitColumns();
    // Person p as the list shows him or her; nothing once a read has failed.
    std::optional<PersonRecord> personToList(int p);
    void addPersonLine(int p, const QString& suffix = QString());

    // A line chosen with the mouse or the keys: it becomes the choice, and a
    // child's child becomes the selected person at once.
    void chooseLine(int index);
    void selectOnDoubleClick();
    // Select: the choice opened in the editor, handed to the road, or kept.
    void actOnChoice();
    void openPickedInEditor();
    void cancelChooser();
    void releaseOpener();

    OpenFamily& m_family;
    SelectOtherList m_list;
    QWidget* m_opener = nullptr;
    bool m_editsChoice = false;
    PersonRecord m_chosen;
    std::function<void(QDialog& chooser)> m_onSelect;
    QLabel* m_lblListHead = nullptr;
    QFrame* m_listFrame = nullptr;
    ListControl* m_relativeList = nullptr;
    QPushButton* m_butSelect = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
    int m_chosenLine = -1;
    int m_pickedPerson = 0;
    // The children listed (Children only), in the lines' order.
    Children m_children;
    // The selected person's partners listed (SelectOtherList::Partners only), row k on line k - 1.
    PartnerList m_listedPartners;
    // The partners of the person being connected as a parent.
    std::array<int, 21> m_partners{};
    std::optional<FileFailure> m_unreadable;
};
