#pragma once
// The person editor "frmEditPerson": seventeen input boxes Text(0..16) for one
// person, the sex button, the Auto Cap box, OK and Cancel, the browse and
// relative buttons, and the family panel at the foot. The window itself owns
// what happens while the user types in a box, enters and leaves it, and how
// each box is stored into the person it works on (or NotesText); the
// procedures of editing.h open, fill and save it.
//
// The window is loaded anew for each opening (editPerson()) and unloaded by
// every road out of it; unloading ends the editing road. Its mode set-up
// (Form_Activate) runs when it is shown and again after every dialog it
// opened has closed, never after a message box.

#include <array>

#include "database/records.h"
#include "editing/editing.h"
#include "platform/gui/dialogbase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class PictureBox;
struct PersonRecord;

class PersonEditor : public DialogBase {
    Q_OBJECT
public:
    static constexpr int BoxCount = 17;
    static constexpr int NotesBox = 15;
    static constexpr int SexBox = 16;

    PersonEditor();
    ~PersonEditor() override;

    // ---- Controls ----
    // Text(i): the box of index i ("Text0".."Text16"); the notes box is a
    // multi-line box (notes()).
    QWidget* Text(int i) const { return m_text[i]; }
    QLineEdit* lineBox(int i) const;
    QPlainTextEdit* notes() const { return m_notes; }
    // A box's text; the notes with CR LF line ends whatever the box uses.
    QString boxText(int i) const;
    // Sets a box's text as code does (no typed limit applies; runs the
    // box's change handling when the text differs).
    void setBoxText(int i, const QString& text);

    QLabel* Label1(int i) const { return m_label1[i]; }
    QLabel* Label3() const { return m_label3; }
    QLabel* lblAutoCap() const { return m_lblAutoCap; }
    QCheckBox* chkAutoCap() const { return m_chkAutoCap; }
    QPushButton* butSex() const { return m_butSex; }
    QPushButton* butOKEdit() const { return m_butOKEdit; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butForward() const { return m_butForward; }
    QPushButton* butBack() const { return m_butBack; }
    QPushButton* butSearch() const { return m_butSearch; }
    QPushButton* butParents() const { return m_butParents; }
    QPushButton* butPartners() const { return m_butPartners; }
    QPushButton* butSiblings() const { return m_butSiblings; }
    QPushButton* butChildren() const { return m_butChildren; }
    QPushButton* butConfigure() const { return m_butConfigure; }
    QPushButton* butHelp() const { return m_butHelp; }
    PictureBox* picEditStatusText() const { return m_picEditStatusText; }
    PictureBox* picNumOfRecords() const { return m_picNumOfRecords; }
    PictureBox* picAge() const { return m_picAge; }
    PictureBox* picBrowse() const { return m_picBrowse; }
    PictureBox* picRelies() const { return m_picRelies; }
    PictureBox* picParents() const { return m_picParents; }
    PictureBox* picParentNames() const { return m_picParentNames; }
    PictureBox* picPartnersAndKids() const { return m_picPartnersAndKids; }

    // ---- Window state ----
    // From loading until the end of the mode set-up (and around the refill of
    // Back and Forward): a click of the Auto Cap box is no change then.
    bool Loading = true;
    // The family-name box changed since the window was activated or the name stored.
    bool FamNameTyped = false;
    // The editor moved to other persons; OK and closing redraw the main window.
    bool Browsed = false;

    // ---- The person ----
    // The person being edited (as stored, not the main window's display
    // copy) or added; the boxes are stored into it as they are left.
    PersonRecord& person() { return m_person; }
    const PersonRecord& person() const { return m_person; }
    // Starts the record afresh for the next person: no number, no texts, no
    // partners, no notes (NotesText is emptied too).
    void clearPerson();

    // ---- Fields and input ----
    // Copies box index into the person (or NotesText).
    void StoreField(int index);
    // 0 when the four dates of the person are in order, else shows the first
    // violation and returns the box to correct (2, 6 or 9).
    int CheckDateOrder();
    QString AutoCapitalize(const QString& text) const;
    // The Auto Cap box from the settings and the selected person.
    void LoadAutoCapSetting();
    // Writes the age line: "Age " and the text into picAge.
    void showAge(const QString& yearsText);

    // Event handling of the boxes and buttons, callable as the events are.
    void Text_Change(int index);
    void Text_GotFocus(int index);
    void Text_LostFocus(int index);
    // A key pressed in box index; true when it was swallowed.
    bool Text_KeyDown(int index, int key, Qt::KeyboardModifiers modifiers);
    void butSex_Click();
    void chkAutoCap_Click();
    // Mouse over one of the buttons: its tooltip and prompt-line text.
    void hoverButton(QPushButton* button);

    // ---- Modes and buttons ----
    // The mode set-up run each time the editor becomes active.
    void Form_Activate();
    void butOKEdit_Click();
    void butCancel_Click();
    void butBack_Click();
    void butForward_Click();
    void butParents_Click();
    void butPartners_Click();
    void butSiblings_Click();
    void butChildren_Click();
    void butSearch_Click();
    void butConfigure_Click();
    void butHelp_Click();

    // Shows the window modally; returns when it has closed.
    int runModal();
    // Closes the window as the program does (no close-box questions).
    void unload();
    // Takes over the options just stored: the field labels and Auto Cap.
    void applyOptions();
    bool unloaded() const { return m_unloaded; }
    // What the save of a new person leaves for the road that opened the editor.
    void setNewPersonOutcome(const NewPersonOutcome& outcome) { m_newPersonOutcome = outcome; }
    const NewPersonOutcome& newPersonOutcome() const { return m_newPersonOutcome; }

protected:
    bool keyPreview(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    class DateBoxAdapter;

    int boxIndex(const QObject* o) const;
    // The save prompt of the browse and relative buttons: true when the
    // button may go on (nothing changed).
    bool nothingChangedOrAsked();
    void browse(int step);
    // Makes relative the selected person (a direct jump to a relative).
    void jumpTo(const PersonRecord& relative);
    void showChooser(SelectOtherList list);
    // Runs the set-up again after a dialog the editor opened has closed.
    void afterDialog();
    void cancelSecondParent();
    bool cancelWithChanges();
    void cancelNothingChanged();

    PersonRecord m_person;
    std::array<QWidget*, BoxCount> m_text{};
    QPlainTextEdit* m_notes = nullptr;
    std::array<QLabel*, 19> m_label1{};
    QLabel* m_label3 = nullptr;
    QLabel* m_lblAutoCap = nullptr;
    QCheckBox* m_chkAutoCap = nullptr;
    QPushButton* m_butSex = nullptr;
    QPushButton* m_butOKEdit = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butForward = nullptr;
    QPushButton* m_butBack = nullptr;
    QPushButton* m_butSearch = nullptr;
    QPushButton* m_butParents = nullptr;
    QPushButton* m_butPartners = nullptr;
    QPushButton* m_butSiblings = nullptr;
    QPushButton* m_butChildren = nullptr;
    QPushButton* m_butConfigure = nullptr;
    QPushButton* m_butHelp = nullptr;
    QWidget* m_frame1 = nullptr;
    std::array<QWidget*, 2> m_line1{};
    PictureBox* m_picTopBar = nullptr;
    PictureBox* m_picEditStatusText = nullptr;
    PictureBox* m_picNumOfRecords = nullptr;
    PictureBox* m_picAge = nullptr;
    PictureBox* m_picBrowse = nullptr;
    PictureBox* m_picRelies = nullptr;
    PictureBox* m_picParents = nullptr;
    PictureBox* m_picParentNames = nullptr;
    PictureBox* m_picPartnersAndKids = nullptr;
    DateBoxAdapter* m_dateBoxes = nullptr;

    // Esc and Alt+C: the focus loss that cancelling causes stores nothing.
    // The window's own flag, so that a CancelFlag left set by another
    // window never drops a box the user leaves.
    bool m_cancelling = false;
    bool m_unloaded = false;
    bool m_runningModal = false;
    NewPersonOutcome m_newPersonOutcome;
    bool m_inChange = false;
};

// The person editor, loaded on first use.
PersonEditor& editPerson();
// The loaded editor, or nullptr.
PersonEditor* loadedPersonEditor();
// Unloads the editor when it is loaded.
void UnloadPersonEditor();
