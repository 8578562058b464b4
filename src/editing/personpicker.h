#pragma once
// The person list picker: every live person, or the persons that match the
// finder's texts, or the candidates for a connection, in a list that can be
// ordered by four of its columns and searched by typing; a detail panel shows
// the highlighted person. The chosen person becomes the selected person (view
// mode), is opened in the person editor (edit mode) or is handed to the
// connect step (connect mode); the mode comes from the program-wide flags.
//
// Each opening makes a new window (ShowPersonPicker in editing.h); tests make
// one and drive its procedures and controls directly.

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
    explicit PersonPicker(QWidget* parent = nullptr);

    // The opener's person (the main window's selected person, the editor's person).
    void setStartingPerson(int person) { m_person = person; }
    int person() const { return m_person; }

    // Loads, shows, fills the connect candidates in connect mode, activates,
    // and waits until the window has closed.
    int run();
    // All of run() but the wait.
    void prepare();

    void Form_Load();
    void Form_Activate();

    // Fills the list: order 0..3 (family name, given names, birth date,
    // number); search 0 everybody, 1 the persons matching the finder's texts.
    void fillPersonList(int order, int search);
    void fillConnectList();
    // Acts on person n by the mode.
    void choosePerson(int n);

    void butSelectOK_Click();
    void butEdit_Click();
    void butSelectCanc_Click();
    void SBList1_DblClick();
    void KRWPanel1_MouseDown(int index);
    void KRWPanel1_Click(int index);
    // The highlighted line changed: the detail panel follows it.
    void SBList1_SelChange();
    void txtSelectPerson_Change();
    void txtSelectPerson_GotFocus();
    void txtSelectPerson_LostFocus();

    // Controls, for the tests and the openers.
    QLabel* Label2() const { return m_label2; }
    QLabel* lblTVQNum() const { return m_lblTVQNum; }
    QLineEdit* txtSelectPerson() const { return m_txtSelectPerson; }
    Panel* KRWPanel1(int i) const { return m_krwPanel1[i]; }
    Panel* KRWPanel2() const { return m_krwPanel2; }
    ListControl* SBList1() const { return m_list; }
    QLabel* Label5(int i) const { return m_label5[i]; }
    QLabel* lblPartner(int i) const { return m_lblPartner[i]; }
    QPushButton* butSelectOK() const { return m_butSelectOK; }
    QPushButton* butEdit() const { return m_butEdit; }
    QPushButton* butSelectCanc() const { return m_butSelectCanc; }
    QPushButton* butSelectPerHelp() const { return m_butSelectPerHelp; }

    // Whether the window has closed itself (a choice or Cancel).
    bool closed() const { return m_closed; }
    // The person chosen while a person is being connected; 0 when none was.
    int personToConnect() const { return m_personToConnect; }

protected:
    bool keyPreview(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The choice opens the person editor; while a person is being connected
    // the choice is the person to connect, and nothing else.
    static void editChoice();
    void closePicker(int result);
    // Highlights a line (-1: none) and shows its details when it changed.
    void highlight(int index);
    void enableChoice(bool on);
    void clearDetails();
    int highlightedNumber() const;
    // The search box's trimmed text as a number, when it is one.
    bool typedNumber(double& value) const;
    void actOnTypedNumber();
    // True once after the search box was left for a click on Select or Edit
    // with a number in it: the click acts on that number.
    bool takePendingTypedNumber();
    void refuseTooHigh(const QString& shownText);
    void resetSearchBox();
    void showPartnerDetails(int n, const QString& prefix, const QString& hint);
    bool keyForSearchBox(int key, bool alt);
    bool keyForList(int key, bool alt);

    int m_person = 0;
    bool m_closed = false;
    int m_personToConnect = 0;
    bool m_typedNumberPending = false;
    // The control a key press was sent to.
    QObject* m_keyTarget = nullptr;

    QLabel* m_label2 = nullptr;
    QLabel* m_lblTVQNum = nullptr;
    QLineEdit* m_txtSelectPerson = nullptr;
    Panel* m_krwPanel2 = nullptr;
    Panel* m_krwPanel3 = nullptr;
    Panel* m_krwPanel1[4] = {};
    QLabel* m_label1 = nullptr;
    ListControl* m_list = nullptr;
    QLabel* m_label5[6] = {};
    QLabel* m_lblPartner[5] = {};
    QFrame* m_line1 = nullptr;
    QFrame* m_line2 = nullptr;
    QPushButton* m_butSelectOK = nullptr;
    QPushButton* m_butEdit = nullptr;
    QPushButton* m_butSelectCanc = nullptr;
    QPushButton* m_butSelectPerHelp = nullptr;
};
