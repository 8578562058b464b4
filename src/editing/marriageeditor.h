#pragma once
// The marriage editor: the date, a free text for place and notes, and the
// Divorced and Not Married flags of one couple. The road it is handed
// tells the four set-ups apart: editing the shown couple, a new or
// connected partner, new parents, a connected parent. The editor writes
// nothing: OK hands what was typed to the road's writer and carries a
// pending child on; Cancel hands the road's take-backs what the road had
// already written, when the user wants that taken back.
//
// The marriage editor's OK and Cancel. ShowMarriageEditor(road, person, write)
// (editing/marriageeditor.cpp) shows MarriageEditor for the couple of the selected person and
// person; it answers a MarriageAnswer: whether the road's child is entered next, and what the road's
// writer or take-back wrote. OK is acceptMarriage, which checks the date; it takes no guard (the
// road's command holds it). The editor makes no record call and changes no road state: every road
// that opens it must hand it a CoupleWriter, which OK calls with a const CoupleAnswer (copies of the
// person and the marriage record, the terms typed: date, place, divorced, not married; whether the
// user typed, which makes the writer mark the family unsaved through MarkTypedCoupleUnsaved; whether
// the boxes were changed; the detail as the boxes were last left) and which answers CoupleWritten
// (refused: the editor stays open with what was typed; failed: the road ends; done: the editor
// closes and the main window is drawn again; or the child follows, answered as
// AfterMarriage::NewChild), with what its writes handed back (NotWritten(change) makes a failed change Failed and any other that was not done NotMade). The writers, one for each couple a road
// makes, each in its road's file: writeAddedPartnersMarriage (relations/addingroads.cpp) calls
// InsertPartnerAt where a place was chosen, else CreatePartnership, and answers that the child
// follows when the road adds one; writeConnectedPartnersMarriage (relations/connectingroads.cpp)
// calls InsertPartnerAt where a place was chosen, else WritePartnership (a new last record, with an own record for a connected child's new other parent), and then moves a connected child into the new couple's family
// (moveChildToNewCouple, relations/connectingsteps.cpp); writeParentsMarriage
// (relations/addingroads.cpp) calls SaveMarriage for the new parents' family;
// writeConnectedParentsMarriage (relations/connectingroads.cpp) joins a connected parent's new other parent to the family through JoinSingleParent (SaveMarriage, RaisePartnerCount ×2, the parent's own record, WriteConfig; refused, the editor stays open);
// writeShownMarriage (editing/shownmarriage.cpp) writes the edited marriage (SaveMarriage) when the
// boxes were changed. Edit Marriage (EditShownMarriage, mainwindow/commandbar.cpp) hands
// writeShownMarriage to ShowMarriageEditor, as every road hands its writer. Cancel (cancelMarriage)
// leaves what the road added to the take-back the road handed (marriageTakeBacks(road),
// relations/addingroads.cpp, which chooses by what the road added, handed to ShowMarriageEditor as a
// MarriageTakeBacks by enterNewPartner, addParents and AddPersonInRoad): a new partner saved in this
// road is deleted (WritePersonRecord with Deleted) or kept as an unrelated person
// (NewFamilyForChild), as the user answers, once the editor has closed, and the road's adding
// modes end; a new parent pair is taken out of the family and optionally deleted (SaveMarriage,
// RemoveFromParents, WritePersonRecord, then DropEmptyRoadRecords for their own records), or kept
// with the editor open; a connected parent's editor has no Cancel. Else the typed data may still be
// saved (cancelOtherwise, the editor's own). The take-backs hand back what they wrote
// (ParentsTakenBack, a RecordChange for the new partner), and the editor hands it on in its
// MarriageAnswer.
//
// - marriageeditor: the marriage editor with its four set-ups and the three cases of its Cancel; it
//   writes nothing, its OK hands the couple to the road's writer. shownmarriage: Edit Marriage's
//   writer.

#include <optional>

#include "database/dates.h"
#include "database/openfamily.h"
#include "database/writeresult.h"
#include "editing/editing.h"
#include "editing/road.h"
#include "platform/gui/dialogbase.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class MarriageEditor : public DialogBase {
    Q_OBJECT
public:
    // Works on the couples of family; without a road handed to it, on a
    // road of its own over family.
    explicit MarriageEditor(OpenFamily& family, QWidget* parent = nullptr);
    ~MarriageEditor() override;

    // The person the road adds or connects as partner or parent: as the
    // editor saved him or her, or as the connect step chose him or her.
    void setPerson(const PersonRecord& person) { m_person = person; }
    // The road the editor works for: the one its opener hands it, else a
    // road of its own that no other window sees.
    Road& road() const { return *m_road; }
    void setRoad(Road& road) { m_road = &road; }
    // The road's record calls for the couple, made at OK.
    void setCoupleWriter(CoupleWriter write) { m_writeCouple = std::move(write); }
    // What the road takes back when the editor for its new couple is cancelled.
    void setTakeBacks(MarriageTakeBacks takeBacks) { m_takeBacks = std::move(takeBacks); }
    // Once closed: whether the road's new child is entered next.
    AfterMarriage after() const { return m_after; }
    // What the road's writer or take-back handed back last.
    const RecordChange& written() const { return m_written; }
    const PersonRecord& person() const { return m_person; }
    // The marriage being entered and its detail, as the boxes left them.
    const MarriageRecord& marriage() const { return m_marriage; }
    const MarriageDetailRecord& detail() const { return m_detail; }
    // The boxes hold input not yet saved: set by the date and place boxes and
    // the two flags, cleared by the set-up and by Cancel.
    bool dataChanged() const { return m_dataChanged; }
    // The shown couple's detail, when load() could not read it: the editor
    // is not opened on it, and its OK writes nothing.
    const std::optional<WriteFailure>& unreadDetail() const { return m_unreadDetail; }

    // The set-up the road names: captions, the couple's names, and the
    // stored details when the shown couple is being edited.
    void load();

    // The three lines that name the couple: the first partner (or "Edit the
    // marriage of"), what joins them ("married", or the first partner and
    // "and"), the second partner.
    QLabel* lblSelectedPerson() const { return m_lblSelectedPerson; }
    QLabel* joiningLine() const { return m_joiningLine; }
    QLabel* lblConnectedPerson() const { return m_lblConnectedPerson; }
    QLineEdit* txtMarriedDate() const { return m_txtMarriedDate; }
    QPlainTextEdit* txtMarriedAt() const { return m_txtMarriedAt; }
    QCheckBox* chkDivorced() const { return m_chkDivorced; }
    QCheckBox* chkNotMarried() const { return m_chkNotMarried; }
    QPushButton* butOK() const { return m_butOK; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }

protected:
    bool keyPreview(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // OK; true when it completed (the window closed or nothing was left to do).
    bool acceptMarriage();
    void cancelMarriage();
    void applyDivorced();
    void applyNotMarried();
    // The boxes left: the date is checked and normalised, the place kept.
    void normaliseTypedDate();
    // Reads text as a marriage date; the date it stands for is kept in the
    // detail and shown in the box.
    DateEntry normaliseDate(QString& text);
    // The "Date Error" warning for a date later than today; the focus goes
    // back into the date box.
    void tellLaterThanToday();
    // The warning for a date the focus has just left.
    void tellPendingDate();
    void keepTypedPlace();
    // The date check: true when a partner's birth or death date contradicts
    // the marriage date (its "Date Error" box was shown).
    bool marriageDateRefused();

    // OK once the date passed: the road's writer makes the record calls;
    // typed: the user typed into the boxes. True when the window closed or
    // the road goes on elsewhere.
    bool completeByRoad(bool typed);
    // False when the user keeps the parents: the editor stays open.
    bool cancelNewParents();
    void cancelOtherwise();
    void keepPlaceWithinField();

    OpenFamily& m_family;
    QLabel* m_lblSelectedPerson = nullptr;
    QLabel* m_joiningLine = nullptr;
    QLabel* m_lblConnectedPerson = nullptr;
    QLabel* m_dateCaption = nullptr;
    QLabel* m_placeCaption = nullptr;
    QLineEdit* m_txtMarriedDate = nullptr;
    QPlainTextEdit* m_txtMarriedAt = nullptr;
    QFrame* m_flagsFrame = nullptr;
    QCheckBox* m_chkNotMarried = nullptr;
    QCheckBox* m_chkDivorced = nullptr;
    QPushButton* m_butOK = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
    bool m_loading = false;
    bool m_dataChanged = false;
    AfterMarriage m_after = AfterMarriage::Nothing;
    RecordChange m_written;
    Road m_ownRoad;
    Road* m_road = &m_ownRoad;
    CoupleWriter m_writeCouple;
    MarriageTakeBacks m_takeBacks;
    // The date the "Date Error" warning was last shown for, until the box changes.
    QString m_toldLaterThanToday;
    // A date later than today was left and is still to be told.
    bool m_dateToTell = false;
    QMetaObject::Connection m_focusWatch;
    PersonRecord m_person;
    MarriageRecord m_marriage;
    MarriageDetailRecord m_detail;
    std::optional<WriteFailure> m_unreadDetail;
    // The place box's text as last accepted, within the field's length.
    QString m_acceptedPlace;
};
