#pragma once
// The person list picker: every live person, or the persons that match the finder's texts, or the
// candidates for a connection, in a list that can be ordered by four of its columns and searched by
// typing; a detail panel shows the highlighted person. The chosen person becomes the selected
// person (view mode), is opened in the person editor (edit mode) or is handed back to the
// connecting road (connect mode, ChoosePersonToConnect, for the role it is given). The mode is its
// opener's: the role the person is looked for in, else the purpose it is opened for; its Edit
// button turns view mode into edit mode.
//
// The list's lines, orders, typed search and connect candidates are plain functions in
// database/personlist; the fill reads the person file in one read and makes each line straight from
// the record's bytes. A search is a PersonSearch (database/personsearch.h) handed in as a value.
// Each opening makes a new window (ShowPersonPicker in editing.h); tests make one, prepare it and
// drive its controls. The finder (editing/findpersondialog.h) answers a connecting road the person
// found or the search to list here (AskPersonToConnect); the relative chooser
// (editing/relativechooser.h) is the other picker, in its eight modes.

#include <array>

#include "database/openfamily.h"
#include "database/personsearch.h"
#include "editing/editing.h"
#include "editing/road.h"
#include "platform/gui/dialogbase.h"
#include "platform/gui/listcontrol.h"

class Panel;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// How a person list is ordered for a PersonOrder (personlist.h): given names
// by their text key, birth dates and numbers by their numeric key, family
// names by the line itself.
ListControl::Order PersonListOrder(int order);

class PersonPicker : public DialogBase {
    Q_OBJECT
public:
    // Lists the persons of family; a choice it acts on selects the person there.
    explicit PersonPicker(OpenFamily& family, QWidget* parent = nullptr);

    // The opener's person (the main window's selected person, the editor's person).
    void setStartingPerson(int person) { m_person = person; }
    int person() const { return m_person; }
    // The finder's search the lists follow (none given: everybody is listed).
    void setSearch(const PersonSearch& search) { m_search = search; }
    // Connect mode: the candidates for role are listed, and the choice is
    // the answer.
    void setConnectRole(RelativeRole role) { m_connectRole = role; }
    bool connecting() const { return m_connectRole != RelativeRole::None; }
    // Otherwise, what the choice is for: edit mode, or view mode until Edit.
    void setPurpose(PickerPurpose purpose) { m_purpose = purpose; }
    bool editing() const { return !connecting() && m_purpose == PickerPurpose::Edit; }

    // Loads, shows, fills the connect candidates in connect mode, activates,
    // and waits until the window has closed.
    int run();
    // All of run() but the wait.
    void prepare();

    // Fills the list: order 0..3 (family name, given names, birth date,
    // number); everybody, or (searching) the persons matching the search.
    void fillPersonList(int order, bool searching);
    void fillConnectList();

    // Controls, for the tests and the openers.
    // What the search box searches: "Search Family Name", "Search Given
    // Names" or "Search TVQ Number:".
    QLabel* searchCaption() const { return m_searchCaption; }
    QLabel* lblTVQNum() const { return m_lblTVQNum; }
    QLineEdit* txtSelectPerson() const { return m_txtSelectPerson; }
    // Family name, given names, born, number: a click orders the list by it.
    Panel* columnHeader(int column) const { return m_columnHeaders[column]; }
    // "Died", the heading that orders nothing.
    QLabel* diedHeader() const { return m_diedHeader; }
    // The highlighted person's name and dates, edged in the colour of his or her sex.
    Panel* detailHeading() const { return m_detailHeading; }
    ListControl* personList() const { return m_list; }
    // The detail panel's lines below the list.
    QLabel* placesLine() const { return m_placesLine; }
    QLabel* fatherLine() const { return m_fatherLine; }
    QLabel* fatherBirthLine() const { return m_fatherBirthLine; }
    QLabel* motherLine() const { return m_motherLine; }
    QLabel* motherBirthLine() const { return m_motherBirthLine; }
    // The first two partnerships (row 0 and 1): the partner, the marriage date.
    QLabel* partnerLine(int row) const { return m_partnerLines[row]; }
    QLabel* marriageDateLine(int row) const { return m_marriageDateLines[row]; }
    // Select (captioned OK while people are being edited), Edit, Cancel, Help.
    QPushButton* butSelect() const { return m_butSelect; }
    QPushButton* butEdit() const { return m_butEdit; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }

    // Whether the window has closed itself (a choice or Cancel).
    bool closed() const { return m_closed; }
    // The person chosen while a person is being connected; 0 when none was.
    int personToConnect() const { return m_personToConnect; }
    // Whether the user cancelled the picker since it loaded.
    bool cancelled() const { return m_cancelled; }

protected:
    bool keyPreview(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The search captions over the search box, each on one line in the
    // window's font: the hint under the search mode's caption, clear of it
    // and of the column headers, with the search box and the detail bar
    // moved right as far as the hint needs.
    void placeSearchCaptions();
    void load();
    // Each time the window shows: the first line is highlighted and the
    // search box, holding the selected person's family name, has the focus.
    void activate();

    // Acts on person n by the mode.
    void choosePerson(int n);
    // Select: a number typed and left for the click, else the highlighted line.
    void chooseHighlightedOrTyped();
    // Edit: the same choice, opened in the person editor.
    void editHighlightedOrTyped();
    void chooseHighlighted();
    void cancelPicker();
    // The choice opens the person editor; while a person is being connected
    // the choice is the person to connect, and nothing else.
    void editChoice();
    void closePicker(int result);

    // A header pressed: it shows pressed and the search box searches its column.
    void markSortColumn(int column);
    // A header clicked: the list in its order.
    void sortByColumn(int column);

    // The highlighted line changed: the detail panel follows it.
    void showHighlightedDetails();
    // Highlights a line (-1: none) and shows its details when it changed.
    void highlight(int index);
    void enableChoice(bool on);
    void clearDetails();
    void clearPartnerDetails();
    void showPartnerDetails(int n, const QString& prefix, const QString& hint);
    int highlightedNumber() const;

    // The search box: its text highlights the first matching line.
    void searchTypedText();
    void enterSearchBox();
    // The box left: a person number typed in it is chosen.
    void chooseTypedNumberOnLeaving();
    // The search box's trimmed text as a number, when it is one.
    bool typedNumber(double& value) const;
    void actOnTypedNumber();
    // Enter or Alt+O in the search box: a person number typed there, else
    // the highlighted line.
    void chooseFromSearchBox();
    // True once after the search box was left for a click on Select or Edit
    // with a number in it: the click acts on that number.
    bool takePendingTypedNumber();
    void refuseTooHigh(const QString& shownText);
    void resetSearchBox();

    bool keyForSearchBox(int key, bool alt);
    bool keyForList(int key, bool alt);

    OpenFamily& m_family;
    int m_person = 0;
    PersonSearch m_search;
    bool m_closed = false;
    // Set by Cancel; the candidate search under way stops at the next record.
    bool m_cancelled = false;
    int m_personToConnect = 0;
    RelativeRole m_connectRole = RelativeRole::None;
    PickerPurpose m_purpose = PickerPurpose::EditOrView;
    bool m_typedNumberPending = false;
    // The control a key press was sent to.
    QObject* m_keyTarget = nullptr;

    Panel* m_background = nullptr;
    QLabel* m_searchCaption = nullptr;
    QLabel* m_lblTVQNum = nullptr;
    QLineEdit* m_txtSelectPerson = nullptr;
    Panel* m_detailHeading = nullptr;
    std::array<Panel*, 4> m_columnHeaders{};
    QLabel* m_diedHeader = nullptr;
    ListControl* m_list = nullptr;
    QLabel* m_placesLine = nullptr;
    QLabel* m_fatherLine = nullptr;
    QLabel* m_fatherBirthLine = nullptr;
    QLabel* m_motherLine = nullptr;
    QLabel* m_motherBirthLine = nullptr;
    std::array<QLabel*, 2> m_partnerLines{};
    std::array<QLabel*, 2> m_marriageDateLines{};
    // The two lines that set the places apart from the parents and partners.
    std::array<QFrame*, 2> m_placesDividers{};
    QPushButton* m_butSelect = nullptr;
    QPushButton* m_butEdit = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
};
