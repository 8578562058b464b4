#pragma once
// The person editing and selection subsystem's entry points: the windows
// other subsystems open. Each shows its window modally and returns when it
// has closed, with its answer where the road that opened it goes on from it
// (the person to connect, the sex given, what follows a new person). These
// windows never open a relationship dialog: the roads that chain them with
// the relationship dialogs are the relations room's.
//
// The person editor is opened only through AskNewPerson (adding) and
// ShowPersonInEditor (editing); both show it modally unless it is already
// open and return when it closes.

#include <cstddef>
#include <functional>
#include <optional>

#include <QString>

#include "database/connect.h"
#include "database/openfamily.h"
#include "database/personsearch.h"
#include "database/recordhelpers.h"
#include "database/records.h"
#include "database/relationshipchanges.h"
#include "database/vars.h"
#include "editing/road.h"

class PersonEditor;
class QDialog;
class QWidget;

// ---- Finding people --------------------------------------------------------

// What the person list picker is opened for when it connects nobody: the
// person editor's Search opens it to edit the person chosen; the main
// window's Select opens it to view, or to edit at its Edit button.
enum class PickerPurpose { EditOrView, Edit };
// The person list picker over family: setStartingPerson(person), then the
// window, for purpose. The lists follow search (the finder's last one,
// FinderSearch, for every opening but the finder's own hand-over, which
// passes the search it built).
void ShowPersonPicker(OpenFamily& family, int person, const PersonSearch& search, PickerPurpose purpose);
// The picker after a person was deleted: its Cancel is disabled, so the user
// must choose the person the main window shows next; its lists follow
// FinderSearch.
void ShowSelectPersonAfterDeletion(OpenFamily& family, int person);

// The finder's answer while a person is looked for to connect in role: the
// person found (0: none), or the search whose matches the user wants listed.
struct PersonToConnect {
    int person = 0;
    std::optional<PersonSearch> searchToList;
};
// The finder over family, captioned for role, with prompt on its prompt line.
PersonToConnect AskPersonToConnect(const OpenFamily& family, const QString& prompt, RelativeRole role);
// The person list picker over family in connect mode for role, listing the
// candidates that match search, starting at person. Returns the person
// chosen; 0 for Cancel.
int ChoosePersonToConnect(OpenFamily& family, int person, const PersonSearch& search, RelativeRole role);

// ---- The person editor -----------------------------------------------------

// What the writes of a new person found for the road that asked (the
// road's join decides): a new unrelated person gets the notice (and a family record of his
// or her own); the first of two new parents, the question about the other
// one; a new partner or the second of two parents, the marriage editor.
enum class AfterNewPerson { Nothing, UnrelatedNotice, SecondParentQuestion, MarriageEditor };
struct NewPersonOutcome {
    NewPersonOutcome() = default;
    // The window the road opens next, for person as written.
    NewPersonOutcome(AfterNewPerson what, const PersonRecord& as) : next(what), person(as) {}
    // The road ended, after written.
    static NewPersonOutcome endedAfter(RecordChange written) {
        NewPersonOutcome outcome;
        outcome.written = std::move(written);
        return outcome;
    }

    AfterNewPerson next = AfterNewPerson::Nothing;
    PersonRecord person;  // the person as written
    // What the writes came to; the road stops on a failed one.
    RecordChange written;
};
// What the person editor for a new person answers at OK: the person as
// typed and checked, and the notes typed for him or her.
struct TypedPerson {
    PersonRecord person;
    QString notes;
};
// What a take-back the person editor calls at Cancel came to: whether the
// editor stays open (the user kept what the road added), and what it wrote.
struct TakenBack {
    // The user kept what the road added: the editor stays open.
    static TakenBack editorKeptOpen() {
        TakenBack kept;
        kept.editorStaysOpen = true;
        return kept;
    }
    // The editor closes, after written.
    static TakenBack closingAfter(RecordChange written) {
        TakenBack closing;
        closing.written = std::move(written);
        return closing;
    }

    bool editorStaysOpen = false;
    RecordChange written;
};
// firstParent: what the road takes back when the editor for the other of
// two new parents is cancelled: the adding road asks and writes, the
// connecting road takes the parent it connected out of the family again.
// addedPartner: what the road takes back when the editor is cancelled with
// changes after the road added an "Unknown" partner (partner) for the child
// being entered; without one the partner stays.
using FirstParentTakeBack = std::function<TakenBack(int firstParent)>;
using AddedPartnerTakeBack = std::function<RecordChange(int partner)>;
// What the person editor for a new person answered once it closed: the
// person typed, or nothing (Cancel, the close box, OK with nothing typed, a
// Cancel that took back what the road added, an editor already open); and
// what a take-back at its Cancel wrote, which the road stops on when it
// failed.
struct NewPersonAnswer {
    std::optional<TypedPerson> typed;
    RecordChange takenBack;
};
// Clears the person editor, sets it up for adding in the role of the road
// (none: the first person of the family) on the road's family and shows it.
// The editor writes nothing of the new person.
// firstParent and addedPartner are the road's take-backs at the editor's
// Cancel (NoTakeBack: none).
NewPersonAnswer AskNewPerson(Road& road, const FirstParentTakeBack& firstParent,
                             const AddedPartnerTakeBack& addedPartner);
// The take-back of a road that has nothing to take back at Cancel.
inline constexpr std::nullptr_t NoTakeBack = nullptr;
// What the join of a new person, once written, to the family answers: the
// outcome the road goes on with; or none, and then what the join wrote: a
// write that failed ends the road and its editor, else the road ends as a
// join-less one does.
struct JoinAnswer {
    JoinAnswer() = default;
    JoinAnswer(NewPersonOutcome next) : outcome(std::move(next)) {}  // NOLINT: an outcome answers
    // No outcome: the road ends, after written.
    static JoinAnswer endedAfter(RecordChange written) {
        JoinAnswer answer;
        answer.written = std::move(written);
        return answer;
    }

    std::optional<NewPersonOutcome> outcome;
    RecordChange written;
};
using NewPersonJoin = std::function<JoinAnswer(const PersonRecord& added)>;
// The new person written for the road: the undo copies, the person and the
// notes (a first person of the family, or the one live person, starts a
// family of his or her own), then the road's join. Returns what the road
// goes on with; Nothing when the road ended, with the write that failed.
NewPersonOutcome StoreNewPerson(Road& road, const TypedPerson& typed, const NewPersonJoin& join);
// Every adding road ends here or in the window it hands over to: nothing of
// it may be taken back later.
void EndOfAddingRoad(Road& road);
// Fills the person editor with the family's selected person for editing and
// shows it. The caller sets the editor's caption first (SetEditorCaption).
void ShowPersonInEditor(OpenFamily& family);
// Refills the open editor with its family's selected person while the user
// browses.
void RefreshEditorPerson(PersonEditor& editor);
// Person n as the editor would show him or her (ShownCopy, numbered n), read
// with his or her notes as the editor reads them; failed when either cannot
// be read or n is nobody's number. The editor moves to a person only once
// this read worked, so that it stays on the person it shows otherwise.
StoredRead<PersonRecord> PersonForEditor(const OpenFamily& family, int n);
// The caption of the person editor, loaded for family when it is not.
void SetEditorCaption(OpenFamily& family, const QString& caption);

// Empties the editor's boxes 0 to 15; the sex box keeps its text.
void ClearEditorBoxes(PersonEditor& editor);
// The death and burial rows while the death-date box holds text, else the
// address and phone rows.
void ShowLifeFields(PersonEditor& editor);
// text followed by the quick-recall text of F3..F12 (key codes 114..123);
// an empty text for any other key.
QString AppendQuickKeyText(int keyCode, const QString& text);
// The children of the family's selected person over all of his or her
// marriages, in record and slot order (the person editor's and the relative
// chooser's list).
Children ChildrenOfSelected(const OpenFamily& family);
// The same, telling the user once when the files hold more children than the
// list's 41 places (a corrupt file).
Children ListChildrenOfSelected(const OpenFamily& family);
// Draws the family panel at the foot of the editor for the selected person
// of its family.
void ShowFamilyPanel(PersonEditor& editor, int colour);

// The notes of the person being saved as the editor holds them, and
// whether the user changed them: unchanged notes are not written again.
struct EditedNotes {
    QString text;
    NotesEdit edit = NotesEdit::Unchanged;
};
// Writes person and notes back, as the editor holds them, for the road
// editing people. An edit saved for a browse or relative button keeps the
// editor open.
enum class AfterSave { CloseEditor, KeepEditorOpen };
// Answers what the save wrote: a failed one has ended the road and its
// editor.
RecordChange SaveEditedPersonAndRelations(Road& road, PersonRecord person, const EditedNotes& notes,
                                          AfterSave after = AfterSave::CloseEditor);

// A "Date Error" box with OK only.
void ShowDateError(const QString& text);

// The sex question for the family's selected person, modal: the sex
// answered ("F" or "M"), or nothing for Cancel. It writes nothing; the road
// that asked writes the answer.
std::optional<QString> AskSelectedPersonsSex(const OpenFamily& family);

// ---- Choosing among a few relatives -----------------------------------------

// What the relative chooser lists.
enum class SelectOtherList {
    Parents,                     // the selected person's parents (person editor)
    Siblings,                    // ... siblings (person editor)
    Partners,                    // ... partners (person editor)
    Children,                    // ... children, ChildrenOfSelected (person editor)
    MoreKids,                    // a child's children (main window)
    OtherParents,                // the partners who may be the other parent of a child
    ConnectedParentsPartners,    // the partners of a person being connected as a parent
    ConnectedChildsOtherParent,  // the selected person's partners, for a child being connected
};

// What Select does with the person chosen: opens him or her in the person
// editor (the editor's lists while it edits people), or nothing more.
enum class ChoiceOpens { InEditor, Nothing };
// Every chooser below lists persons it reads first: one who cannot be read
// keeps the chooser closed, never listed as a blank, and the command says
// why once (ShowOtherParentChooser hands the failure to its road).
//
// The relative chooser listing the selected person's parents, siblings,
// partners or children for the person editor's buttons; it acts on the
// choice itself. opener: the window kept disabled meanwhile (the person
// editor), enabled again when the chooser closes.
void ShowRelativeChooser(OpenFamily& family, SelectOtherList list, QWidget* opener, ChoiceOpens choice);
// The relative chooser listing the children of the selected person's child
// (MoreKids), for the main window's further-children button over opener;
// the child chosen becomes the selected person.
void ShowChildsChildren(OpenFamily& family, int child, QWidget* opener);
// The relative chooser listing who may be the other parent of a child being
// added or connected (OtherParents). chosen: the person a connecting road is
// connecting. Select hands the open chooser to onSelect, which carries the
// road on, closes the chooser and hands back what the road wrote, which the
// chooser hands back in turn; Cancel ends the road; a partner who cannot be
// read is the failure handed back.
RecordChange ShowOtherParentChooser(OpenFamily& family, const PersonRecord& chosen,
                                    const std::function<RecordChange(QDialog& chooser)>& onSelect);

// The relative chooser listing the partners of chosen, the person being
// connected as a parent of the selected person: which of them is the other
// parent. Returns the partner picked; 0 for Cancel.
int ChooseConnectedParentsPartner(OpenFamily& family, const PersonRecord& chosen);
// The relative chooser listing the selected person's partners while a child
// is connected to him or her: which of them is the child's other parent.
// Returns the partner picked; 0 for Cancel.
int ChooseOtherParentOfConnectedChild(OpenFamily& family);

// ---- Marriages ---------------------------------------------------------------

// The marriage editor, in the set-up the road names: editing the shown
// couple (a marriage-editing road), a new or connected partner (person), new
// parents or a connected parent (person). Answers whether the road's new
// child is entered next (the partner was the other parent of a child being
// added).
enum class AfterMarriage { Nothing, NewChild };
// What the marriage editor's OK answers the road for its couple: the new
// partner or parent as the editor holds him or her, the marriage record the
// editor works on (a new parent pair's family), and the terms typed (date,
// place, divorced, not married).
struct CoupleAnswer {
    PersonRecord person;
    MarriageRecord marriage;
    PartnershipTerms terms;
    // The user typed into the boxes before OK: the family is unsaved.
    bool typed = false;
    // The boxes hold input not saved before, an empty date made "Unknown"
    // at OK included (the shown marriage is written only then).
    bool changed = false;
    // The date and place as the boxes were last left (the date as last read,
    // the place as it was when the focus last left it), which a connected
    // parent's family keeps instead of the boxes' text at OK.
    MarriageDetailRecord detailAsLeft;
};
// What the road's writes of the couple came to: not made (refused, its box
// shown, or nothing to change: the editor stays open with what was typed),
// failed (a write failed: the road ends with the editor), done, or done
// with the road's child entered next; and what the writes handed back. A
// change that was not done becomes an outcome only through NotWritten, so
// that Failed always carries a change that failed().
struct CoupleWritten {
    enum Outcome { NotMade, Failed, Done, ChildFollows };
    // Done or ChildFollows: what the writes came to is in order.
    CoupleWritten(Outcome what) : outcome(what) {}  // NOLINT: an outcome that wrote nothing more

    Outcome outcome;
    RecordChange written;

private:
    CoupleWritten(Outcome what, RecordChange change) : outcome(what), written(std::move(change)) {}
    friend CoupleWritten NotWritten(const RecordChange& change);
};
using CoupleWriter = std::function<CoupleWritten(const CoupleAnswer& couple)>;
// A change of the couple's records that was not done: failed when it
// failed(), else not made (refused or with nothing it could change).
inline CoupleWritten NotWritten(const RecordChange& change) {
    return {change.failed() ? CoupleWritten::Failed : CoupleWritten::NotMade, change};
}
// What every road's writer does first: terms the user typed make the
// family unsaved, and the main window offers Save As and New.
void MarkTypedCoupleUnsaved(OpenFamily& family, const CoupleAnswer& couple);
// What the road takes back when the marriage editor for the couple it
// entered is cancelled; the road hands the one that fits what it added.
// newPartner: the new partner (partner), nobody's partner yet, once the
// editor has closed; the road ends with it. newParents: the two parents the
// road added (the parent saved first and the other), while the editor is
// open: Kept when the user keeps them (the editor stays open), Stopped when
// a record to change could not be read, Failed when a write failed (the road
// ends with the editor), with what the take-back wrote. Without either the
// editor's own Cancel asks about what was typed, and the road's records stay
// as they were saved.
enum class ParentsTakeBack { Kept, TakenBack, Stopped, Failed };
struct ParentsTakenBack {
    ParentsTakeBack how = ParentsTakeBack::Kept;
    RecordChange written;
};
struct MarriageTakeBacks {
    std::function<RecordChange(const PersonRecord& partner)> newPartner;
    std::function<ParentsTakenBack()> newParents;
};
// What the marriage editor answered once it closed: whether the road's new
// child is entered next, and what the road's writer or take-back wrote,
// which the road stops on when it failed.
struct MarriageAnswer {
    AfterMarriage next = AfterMarriage::Nothing;
    RecordChange written;
};
// write: the road's record calls for the couple at OK; the editor itself
// writes nothing.
MarriageAnswer ShowMarriageEditor(Road& road, const PersonRecord& person, const CoupleWriter& write,
                                  const MarriageTakeBacks& takeBacks = {});
// Edit Marriage's record call: the shown couple's marriage, when the boxes
// were changed, on the terms typed (the flags and the detail); the road
// ends with it.
CoupleWriter writeShownMarriage(Road& road);
