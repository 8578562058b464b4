#pragma once
// The person editor "frmEditPerson": seventeen input boxes for one person (box(PersonField)), the
// sex button, the Auto Cap box, OK and Cancel, the browse and relative buttons, and the family
// panel at the foot. The window owns what happens while the user types in a box, enters and leaves
// it, and how each box is stored into the person it works on (or its notes): a box is stored when
// the user leaves it (boxLeft), and OK stores them all again. Its boxes come from the one table of
// personfields.h, which gives for each field in tab order its box and caption object names
// ("Text<n>", "Label1<n>"), the record member, caption, focus hint, typed limit, date field code,
// quick-recall keys and place; the editor builds, fills, stores, prompts and sets its tab order by
// walking it. The procedures of editing.h open, fill and save it: editperson.cpp opens and fills it
// and draws its family panel; savepersonedit.cpp holds SaveEditedPersonAndRelations for editing and
// StoreNewPerson for a new person, whose answer tells a relationship road what follows. The sex
// question (sexquestion.h) answers the sex given and writes nothing.
//
// The window is loaded anew for each opening (personEditor(family)) and unloaded by every road out
// of it, which ends the editing road; it is deleted only by whoever ran it modally, so that a
// dialog that closes it from inside its own loop cannot pull it from under running code. Its mode
// set-up (setUpMode, personeditor_modes.cpp) runs when it is shown and again after every dialog it
// opened has closed, never after a message box.
//
// Cancel (cancelEditing, also the close box) has three cases. With firstParentAdded set (a father
// or mother saved earlier in this road), cancelSecondParent calls the road's first-parent
// take-back: an adding road's (firstParentTakeBack) asks whether to delete that parent, its Cancel
// keeping the editor open; a connecting road's (from AddPersonInRoad) only takes the parent it
// connected out of the family again. With typed data, cancelWithChanges asks, and when an "Unknown"
// partner was made in this road (addedPartner) calls the road's addedPartnerTakeBack (handed to
// AskNewPerson by enterNewPerson and AddPersonInRoad), which offers to disconnect and delete that
// partner. With nothing typed, cancelNothingChanged writes nothing. An empty family goes back to
// the start menu. A take-back hands back a TakenBack (whether the editor stays open, and what it
// wrote); what it wrote reaches the road in the NewPersonAnswer (takenBack) once the editor has
// closed, and the road stops on it when it failed. The take-backs' record calls are in
// relations/addingroads.h.

#include <array>
#include <optional>
#include <vector>

#include "database/openfamily.h"
#include "database/records.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/personfields.h"
#include "editing/road.h"
#include "platform/gui/dialogbase.h"
#include "windowhelpers/mainwindowroads.h"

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
    // Loaded for the family it opens on; each opening hands it the family
    // again (setRoad, startEditing).
    explicit PersonEditor(OpenFamily& family);
    ~PersonEditor() override;

    // ---- Controls ----
    // The box of a field; the notes box is a multi-line box (notes()), the
    // others are line boxes (lineBox(), nullptr for the notes).
    QWidget* box(PersonField field) const { return m_boxes[index(field)]; }
    QLineEdit* lineBox(PersonField field) const;
    QPlainTextEdit* notes() const { return m_notes; }
    // A box's text; the notes with CR LF line ends whatever the box uses.
    QString boxText(PersonField field) const;
    // Sets a box's text as code does (no typed limit applies; runs the
    // box's change handling when the text differs).
    void setBoxText(PersonField field, const QString& text);
    // The caption beside a field's box.
    QLabel* caption(PersonField field) const { return m_captions[index(field)]; }
    // The sex in words, in the sex box's place while the sex may not be changed.
    QLabel* fixedSexLabel() const { return m_fixedSexLabel; }
    // In the Auto Cap box's place while the options switch it off for everybody.
    QLabel* autoCapOffLabel() const { return m_autoCapOffLabel; }
    QCheckBox* autoCapCheckBox() const { return m_autoCapCheckBox; }
    QPushButton* butSex() const { return m_butSex; }
    QPushButton* butOK() const { return m_butOK; }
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
    // The line at the top saying whom the editor edits or adds, and the
    // person number at its right.
    PictureBox* statusLine() const { return m_statusLine; }
    PictureBox* personNumberLine() const { return m_personNumberLine; }
    PictureBox* ageLine() const { return m_ageLine; }
    // The panels holding the browse buttons and the relative buttons.
    PictureBox* browsePanel() const { return m_browsePanel; }
    PictureBox* relativesPanel() const { return m_relativesPanel; }
    // The family panel at the foot: the parents' names at its left, the
    // partners and children at its right.
    PictureBox* familyPanel() const { return m_familyPanel; }
    PictureBox* parentNames() const { return m_parentNames; }
    PictureBox* partnersAndChildren() const { return m_partnersAndChildren; }

    // ---- Window state ----
    // The editor moved to other persons; OK and closing redraw the main window.
    bool browsed() const { return m_browsed; }
    // The family the editor works on: the one its road works on.
    OpenFamily& family() const { return *m_family; }
    // The road the editor works for: the adding or connecting road that
    // handed it a person to enter, else its own road of editing the people
    // already in the family.
    Road& road() const { return *m_road; }
    // Kept until the editor unloads, which hands the road back: the editor
    // never keeps a road that has ended. The editor works on the road's family.
    void setRoad(Road& road);
    // Editing people already in family, on the editor's own road.
    void startEditing(OpenFamily& family);
    // What the options dialog opened over this editor is told of its road.
    OptionsBeneath optionsBeneath();

    // ---- The person ----
    // The person being edited (as stored, not the main window's display
    // copy) or added; the boxes are stored into it as they are left.
    PersonRecord& person() { return m_person; }
    const PersonRecord& person() const { return m_person; }
    // Starts the record afresh for the next person: no number, no texts, no
    // partners, no notes.
    void clearPerson();
    // The person's notes as the editor shows them and the save writes them:
    // filled from the notes file, set from the notes box as it is left.
    const QString& notesText() const { return m_notesText; }
    void setNotesText(const QString& text) { m_notesText = text; }
    // The boxes hold input not yet saved: set by every change of a box, the
    // sex button and the Auto Cap box; cleared by each fill and activation of
    // the editor, by its OK, Cancel and save prompt, and by the options
    // dialog's Cancel over it.
    bool dataChanged() const { return m_dataChanged; }
    void setDataChanged(bool changed) { m_dataChanged = changed; }
    // The notes box changed: set by its changes, cleared by each fill and
    // activation of the editor; the save rewrites the notes only when set.
    bool notesChanged() const { return m_notesChanged; }
    void setNotesChanged(bool changed) { m_notesChanged = changed; }
    // The notes to save with the person: the notes box's text, trimmed,
    // once the user changed it, else the notes as loaded.
    EditedNotes notesToSave();
    // Filling the family-name box wrote the display text into the person;
    // the record keeps the stored spelling (from stored, the person as read)
    // until the user types there.
    void keepStoredFamilyName(const PersonRecord& stored);
    // The person being edited, or his or her notes, could not be read: OK
    // refuses with this failure rather than write a blank back. Cleared by
    // clearPerson.
    void setUnreadable(const FileFailure& failure) { m_unreadable = failure; }

    // Nothing when the four dates of the person are in order, else shows the
    // first violation and returns the date to correct (birth, baptism or burial).
    std::optional<PersonField> checkDateOrder();

    // Shows the window modally; returns when it has closed.
    int runModal();
    // Closes the window as the program does (no close-box questions).
    void unload();
    // Takes over the options just stored: the field labels and Auto Cap.
    void applyOptions();
    bool unloaded() const { return m_unloaded; }
    // What the adding road takes back at Cancel while the other of two new
    // parents is entered.
    void setFirstParentTakeBack(FirstParentTakeBack takeBack) { m_takeBackFirstParent = std::move(takeBack); }
    // What the road takes back at a Cancel with changes after it added an
    // "Unknown" partner.
    void setAddedPartnerTakeBack(AddedPartnerTakeBack takeBack) {
        m_takeBackAddedPartner = std::move(takeBack);
    }
    // What OK answered for a new person (nothing: not answered).
    const std::optional<TypedPerson>& typedPerson() const { return m_typed; }
    // What a take-back at Cancel wrote.
    const RecordChange& takenBack() const { return m_takenBack; }

protected:
    bool keyPreview(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    static constexpr std::size_t index(PersonField field) { return static_cast<std::size_t>(field); }
    // The field whose box o is.
    std::optional<PersonField> fieldOf(const QObject* o) const;

    // The constructor's parts, in the order the controls are made: the top
    // bar, the names frame and the field boxes; the buttons on the right; the
    // parents and partners panel at the foot.
    void buildFieldBoxes();
    void buildButtons();
    void buildFamilyPanel();
    void setTabOrders();
    // Hints, typing and the buttons' clicks.
    void connectControls();

    // ---- Fields and input ----
    // Copies a field's box into the person (or the notes).
    void storeBox(PersonField field);
    // Every box in the letters the family file holds, the user told of any
    // letter changed; answers the boxes changed.
    std::vector<PersonField> foldToFileLetters();
    // Normalises the date in a date box; a date later than today is told.
    void normaliseDate(PersonField field);
    // The "Date Error" warning for a date later than today in a date box,
    // once for what the box holds; the focus goes back into that box.
    void tellLaterThanToday(PersonField field);
    // The warning for a date box the focus has just left.
    void tellPendingDate();
    QString autoCapitalised(const QString& text) const;
    // The Auto Cap box from the settings and the selected person.
    void loadAutoCapSetting();
    // Writes the age line: "Age " and the text.
    void showAge(const QString& yearsText);
    // What typing, entering and leaving a box do.
    void boxChanged(PersonField field);
    void boxEntered(PersonField field);
    void boxLeft(PersonField field);
    // A key pressed in a field's box; true when it was swallowed.
    bool boxKeyPressed(PersonField field, int key, Qt::KeyboardModifiers modifiers);
    // The sex button: not set, male, female and round again.
    void cycleSex();
    void autoCapToggled();
    // Mouse over one of the buttons: its tooltip and prompt-line text.
    void hoverButton(QPushButton* button);

    // ---- Modes and buttons ----
    // The mode set-up run each time the editor becomes active.
    void setUpMode();
    // OK: checks, then saves the person and closes.
    void savePerson();
    void cancelEditing();
    void showPreviousPerson();
    void showNextPerson();
    void showParents();
    void showPartners();
    void showSiblings();
    void showChildren();
    void searchPerson();
    void openOptions();

    // The save prompt of the browse and relative buttons: true when the
    // button may go on (nothing changed).
    bool nothingChangedOrAsked();
    void browse(int step);
    // Makes person relative the selected person (a direct jump to a
    // relative); false, with the editor still on the person it shows and the
    // user told why, when he or she cannot be read.
    bool jumpTo(int relative);
    void showChooser(SelectOtherList list);
    // Runs the set-up again after a dialog the editor opened has closed.
    void afterDialog();
    void cancelSecondParent();
    bool cancelWithChanges();
    void cancelNothingChanged();

    PersonRecord m_person;
    std::optional<FileFailure> m_unreadable;
    QString m_notesText;
    bool m_dataChanged = false;
    bool m_notesChanged = false;
    std::array<QWidget*, PersonFieldCount> m_boxes{};
    // Per box, the date the "Date Error" warning was last shown for, until
    // the box changes.
    std::array<QString, PersonFieldCount> m_toldLaterThanToday;
    // Set while a box the focus left is stored.
    bool m_leavingBox = false;
    // A date later than today was left in this box and is still to be told.
    std::optional<PersonField> m_dateToTell;
    QMetaObject::Connection m_focusWatch;
    QPlainTextEdit* m_notes = nullptr;
    std::array<QLabel*, PersonFieldCount> m_captions{};
    QLabel* m_fixedSexLabel = nullptr;
    QLabel* m_autoCapOffLabel = nullptr;
    QCheckBox* m_autoCapCheckBox = nullptr;
    QPushButton* m_butSex = nullptr;
    QPushButton* m_butOK = nullptr;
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
    // The frame around the names, sex and life dates.
    QWidget* m_namesFrame = nullptr;
    // The etched divider between the family panel's halves.
    std::array<QWidget*, 2> m_familyPanelDivider{};
    PictureBox* m_topBar = nullptr;
    PictureBox* m_statusLine = nullptr;
    PictureBox* m_personNumberLine = nullptr;
    PictureBox* m_ageLine = nullptr;
    PictureBox* m_browsePanel = nullptr;
    PictureBox* m_relativesPanel = nullptr;
    PictureBox* m_familyPanel = nullptr;
    PictureBox* m_parentNames = nullptr;
    PictureBox* m_partnersAndChildren = nullptr;

    // From loading until the end of the mode set-up (and around the refill of
    // Back and Forward): a click of the Auto Cap box is no change then.
    bool m_loading = true;
    // The family-name box changed since the window was activated or the name stored.
    bool m_familyNameTyped = false;
    // The user typed in the birth-date box since code last set it: only
    // then is the box stored, so that an untouched blank stays blank.
    bool m_birthDateTyped = false;
    bool m_browsed = false;
    // Set at loading and by each opening (setRoad, startEditing).
    OpenFamily* m_family;
    // Lives as long as the editor: an editor unloaded is made anew with a
    // road of its own.
    Road m_editingRoad;
    Road* m_road = &m_editingRoad;
    // Esc and Alt+C: the focus loss that cancelling causes stores nothing.
    // The window's own flag, so that another window's Cancel never drops a
    // box the user leaves.
    bool m_cancelling = false;
    bool m_unloaded = false;
    bool m_runningModal = false;
    std::optional<TypedPerson> m_typed;
    RecordChange m_takenBack;
    FirstParentTakeBack m_takeBackFirstParent;
    AddedPartnerTakeBack m_takeBackAddedPartner;
};

// The person editor for family: the one loaded is returned while it works
// on family; one loaded for another family is unloaded and a new one loaded
// for this family, as on first use.
PersonEditor& personEditor(OpenFamily& family);
// The loaded editor, or nullptr.
PersonEditor* loadedPersonEditor();
// Unloads the editor when it is loaded.
void UnloadPersonEditor();
