#pragma once
// The marriage editor: the date, a free text for place and notes, and the Divorced and Not Married
// flags of one couple. The road it is handed tells the four set-ups apart: editing the shown
// couple, a new or connected partner, new parents, a connected parent. ShowMarriageEditor
// (editing.h) shows it for the couple of the selected person and the person handed, and answers a
// MarriageAnswer: whether the road's child is entered next, and what the road's writer or take-back
// wrote.
//
// The editor makes no record call and changes no road state: every opener, road or Edit Marriage,
// hands it a CoupleWriter. OK (acceptMarriage) checks the date and calls that writer with a const
// CoupleAnswer: copies of the person and the marriage record, the terms typed (date, place,
// divorced, not married), whether the user typed (the writer then marks the family unsaved through
// MarkTypedCoupleUnsaved), whether the boxes were changed, and the detail as the boxes were last
// left. The writer answers CoupleWritten (a change not done made an outcome by NotWritten,
// editing.h): refused, the editor stays open with what was typed; failed, the road ends; done, the
// editor closes and the main window is drawn again; or the child follows (AfterMarriage::NewChild).
// OK takes no guard: the road's command holds it. The writers are in their roads' files:
// writeAddedPartnersMarriage and writeParentsMarriage in relations/addingroads.h,
// writeConnectedPartnersMarriage and writeConnectedParentsMarriage in relations/connectingroads.h.
// Edit Marriage (EditShownMarriage, mainwindow/commandbar.cpp) hands it writeShownMarriage
// (editing/shownmarriage.cpp), which writes the edited marriage (SaveMarriage) when the boxes were
// changed.
//
// Cancel (cancelMarriage) has three cases. After a new partner or new parents, it leaves the taking
// back to the MarriageTakeBacks the road handed (marriageTakeBacks, relations/addingroads.h, handed
// by enterNewPartner, addParents and AddPersonInRoad): a new partner is deleted or kept as an
// unrelated person once the editor has closed; new parents are taken out of the family and
// optionally deleted, or kept with the editor open. A connected parent's editor has no Cancel.
// Otherwise the typed data may still be saved (cancelOtherwise). What a take-back wrote
// (ParentsTakenBack, or a RecordChange for the new partner) is handed on in the MarriageAnswer.

#include <optional>

#include "database/dates.h"
#include "database/openfamily.h"
#include "editing/editing.h"
#include "editing/road.h"
#include "platform/core/fileresult.h"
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
    const std::optional<FileFailure>& unreadDetail() const { return m_unreadDetail; }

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
    // Letters the family file cannot hold, in both boxes and the detail
    // kept from them, changed to the nearest it holds; the user is told.
    void foldToFileLetters();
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
    std::optional<FileFailure> m_unreadDetail;
    // The place box's text as last accepted, within the field's length.
    QString m_acceptedPlace;
};
