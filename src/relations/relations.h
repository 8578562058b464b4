#pragma once
// The relationship dialogs' entry points: the windows other subsystems open.
// The windows of the adding roads answer their question and open nothing;
// the road functions (relations/addingroads.h, relations/connectingroads.h)
// decide what comes next, each with the road it is handed.
//
// The adding and connecting roads pass through the editing room's windows
// (the person editor, the finder and pickers, the sex question, the relative
// chooser), which return their answers; the steps below carry the road on
// from them.
//
// MainWindowHooks (database/hooks.h) for the database's needs, MainWindowEntry (startup/startup.h)
// for the start-up windows, and MainWindowRoads (windowhelpers/mainwindowroads.h: the options road,
// the start menu, a menu item enabled, and the parts of the main window's display a dialog brings up
// to date: the selected person's button and number, the family drawn again, the family's commands,
// the prompt line put away) for the other dialog rooms; src/main.cpp and every test's set-up install
// them. A window that a caller must follow up returns its answer instead: the report chooser says
// when it was cancelled, the orphan list what it deleted.
//
// No include crosses the arrows, and no room links one above it. The adding and connecting roads
// (relationship chooser → sex question → other-parent questions → position → person editor →
// second-parent question or the unrelated notice; finder → picker → connect step; each is mapped
// under "Roads" below) pass through windows of both dialog rooms, so relations, which owns them,
// sits above editing. The editing room's windows return their answers: the finder and the picker the
// person to connect, the sex question the sex given (the road writes it), the person editor's add
// (AskNewPerson) what was typed, and the new person's writes (StoreNewPerson) what comes next, the
// marriage editor whether the road's child follows, the relative chooser the other parent picked for
// a connecting road, and the other-parent chooser of an added child hands its open window to the
// road's step, because that window stays open beneath the addition. A window that calls a writer of
// the road (the marriage editor's OK and Cancel, the person editor's Cancel, the questions that
// write an "Unknown" parent while their notice shows, the other-parent chooser) hands back with its
// answer what that writer handed it, so that the road stops on it. The adding roads are functions in
// relations/addingroads.cpp and the connecting roads functions in relations/connectingroads.cpp,
// which ask each window in turn; the connecting roads' steps through the shared windows are in
// relations/connectingsteps.cpp (AskPlaceAndConnect, ConnectAtPlace, AskChildsOtherParentAndConnect,
// AddPersonInRoad, each taking the road).
//
// Other writing roads
//
// - Disconnect; start: cmdDisconnect, key D, Person → mnuDisconnect: DisconnectSelectedPerson →
//   ShowDisconnectDialog(family, shownPartner) (relations/disconnectdialog.cpp); windows:
//   DisconnectDialog: from parents and siblings, spouse and children, or all; record calls (files),
//   guard and cancel: disconnectFrom: RoomToDisconnect checks first, then in RunRoad: SaveUndoPoint
//   ("Undo disconnection of ..."), DisconnectFromPartners (SaveMarriage, LowerPartnerCounts
//   (database/connectrecords.cpp, one opening of torvak.Per), with children an "Unknown" stand-in by
//   AddUnknownStandIn), DisconnectFromParents (WriteMarriage, WriteConfig, SaveNewMarriage for the
//   person's own record); each step hands back a RecordChange, stops at the first write that failed,
//   and the window ends the road with it. Cancel writes nothing
// - Re-arrange; start: Family → "Re-arrange Family Members..." (mnuArrangeFam): RearrangeShownFamily
//   → ShowRearrangeDialog(family, shown) (relations/rearrangedialog.cpp); windows: RearrangeDialog:
//   children, siblings or partners, moved up and down; record calls (files), guard and cancel: OK
//   (acceptOrder, in RunRoad, only when moved): writeChildOrder (WriteMarriage) or writePartnerOrder
//   (SaveMarriage per record, torvak.mar, torvak.mce). No undo copy. Cancel writes nothing
// - Delete a person; start: cmdDelete, key L, Person → mnuDeletePerson: DeleteSelectedPerson
//   (mainwindow/deleteperson.cpp); windows: the Warning question; then PersonPicker through
//   ShowSelectPersonAfterDeletion (no Cancel), or NewFamily when nobody is left; record calls
//   (files), guard and cancel: in RunRoad: MarkPersonDeleted (torvak.Per), RemoveFromParents
//   (torvak.mar). No undo copy. No at the question writes nothing
// - Delete orphans; start: Tools → "List Orphan Entries..." (mnuOrphans): MainWindow::findOrphans
//   (mainwindow/menus.cpp) → DeleteOrphans → ShowOrphanFinder (relations/orphanfinder.cpp); windows:
//   OrphanFinder: the list to mark, then the confirmation view; record calls (files), guard and
//   cancel: Yes (deleteMarked, in RunRoad): SaveUndoPoint ("Restore orphaned records"), per person
//   MarkPersonDeleted, RemoveFromEveryFamily. Cancel and No write nothing
// - Import a GEDCOM file; start: File → GEDCOM → "Import a GEDCOM file..." (mnuGEDIn):
//   ImportGEDCOMFile, or the start menu's Import → ShowGedcomImport (gedcom/gedcomimportwindow.cpp);
//   windows: the open dialog, then GedcomImportWindow (checks and converts, then OK merges or Cancel
//   abandons); record calls (files), guard and cancel: the conversion writes its temporary set
//   (WriteImportFiles, which returns the first file that failed with the system's reason, shown in
//   the refusal), which the window's gedcom::ImportTemporaryFiles removes when the import ends,
//   whichever way; OK: gedcom::MergeImport (gedcom/gedimport.cpp) first finishes a failed road's
//   pending put-back (RetryPutBack; while that fails nothing is merged and the failure box says
//   why), then builds all five working files whole and commits them as one WorkingSetChange (tag
//   "merge"); no RoadGuard, no undo copy; it returns its failure box, which the window shows and
//   which says "have not been changed" only when the files were put back, and after a put-back that
//   failed (the family's workingFilesDamage) the window does not redraw the family from those files.
//   Cancel writes nothing
//
// Relationship dialogs (relations/): relationshipchooser (the relationship chooser),
// unrelatednotice, positionquestion (the position question), childotherparentquestion,
// secondparentquestion, connectingroads (the connecting roads, one function per role, with
// ConnectPerson's checks; database/connectrecords holds the record steps they share and
// database/roadrecords the records an add road takes back), addingroads (the adding roads, one
// function per role), connectingsteps (the connecting roads' steps between the editing room's
// windows and these dialogs), parentpartnerquestion, unknownpartnerquestion, disconnectdialog,
// rearrangedialog and orphanfinder (with IsOrphan, the one orphan test the list and the Tools menu
// share). questionrow builds the question windows' one row of Yes (the default), No, Cancel (pressed
// by Esc and the close box) and Help with their keys Y, N, C and H. Every road checks the limits (41
// children, 20 partnerships, 15,000 records) before it writes the change they limit; a sex the sex
// question wrote earlier in the road stays when a later check refuses.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "database/openfamily.h"
#include "database/recordchange.h"
#include "database/records.h"
#include "database/showncouple.h"
#include "database/vars.h"
#include "editing/road.h"

class QDialog;
class QWidget;

// ---- Disconnecting, re-arranging, orphans ----------------------------------

// Takes the selected person out of his or her parents' family, out of the
// partnership with shownPartner (the partner the main window shows), or
// both; one undo copy covers the change.
void ShowDisconnectDialog(OpenFamily& family, int shownPartner);
// The order of the selected person's partners, siblings or the children of
// the couple the main window shows.
void ShowRearrangeDialog(OpenFamily& family, const ShownCouple& shown);
// The list of orphaned records, from which the user deletes some or all.
// Returns how many it deleted and whether the selected person was one of
// them; the main window's road says so and moves the selection on.
struct OrphansDeleted {
    int count = 0;
    bool selectedDeleted = false;
};
OrphansDeleted ShowOrphanFinder(OpenFamily& family);
// The orphan test that the list and the Tools menu's search share: a live
// person who is named as husband or wife in no record, whose first family
// has no husband, and who is the only child of some record.
bool IsOrphan(const OpenFamily& family, const PersonRecord& p);

// ---- Adding and connecting ----------------------------------------------------

// The relationship chooser: the relationship chosen, nothing after Cancel.
// Adding: with Unrelated and the adding captions.
// shownPartner: the partner the main window shows (the child limit is the
// couple's).
std::optional<RelativeRole> AskRelationship(OpenFamily& family, AddingOrConnecting road, int shownPartner);
// The sex question for the family's selected person, then the sex answered
// written into his or her record (torvak.Per) for the road that asked. Done
// when a sex was given and written, and the road goes on from there; not
// done for Cancel; failed when the record could not be written.
RecordChange AskAndWriteSelectedPersonsSex(OpenFamily& family);
// The parent test of the chooser: some family record lists p as a child and
// has a husband or a wife.
bool HasRecordedParents(const OpenFamily& family, int p);

// The notice after an unrelated person was saved and given a family record
// of his or her own (added): selects him or her however it closes. After
// the write of that record (ownRecord) failed it only selects.
void ShowUnrelatedNotice(OpenFamily& family, const PersonRecord& added, const RecordChange& ownRecord);

// What the question about the other parent answered: None when its close box
// closed it (an "Unknown" parent may have been written by then).
enum class SecondParent { None, Known, Unknown };
// The answer, and what writing the "Unknown" parent came to.
struct SecondParentAnswer {
    SecondParent answer = SecondParent::None;
    RecordChange written;
};
// The question whether the other parent of the selected person is known,
// after the first new parent was saved; missing (Father or Mother) names the
// one asked about. No writes the "Unknown" parent through writeUnknown while
// its notice shows.
SecondParentAnswer AskSecondParent(OpenFamily& family, RelativeRole missing,
                                   const std::function<RecordChange()>& writeUnknown);

// What the questions about a child's other parent answered.
enum class OtherParent {
    None,                   // Cancel, the close box or a refusal: nothing written
    NewPartner,             // no partner yet; the other parent is entered as a new partner
    UnknownFirstPartner,    // no partner yet, not known: an "Unknown" partner was written
    ShownPartner,           // the issue of the couple the main window shows
    NewPartnerAtPlace,      // known but not recorded: a new partner at a place among the others
    Listed,                 // one of the selected person's other partners, to be picked
    UnknownPartnerAtPlace,  // not known: an "Unknown" partner was written at a place
};

// ---- The position question --------------------------------------------------

// What a place is asked for: it names the help and, for a sibling, the question.
enum class PositionFor { Child, Partner, Sibling, Parent };
struct PositionRequest {
    QString caption;
    QStringList rows;  // the entries in their order and the blank last row
    QString question;  // empty: the window's own question for siblings, otherwise its design text
    PositionFor what = PositionFor::Child;
    AddingOrConnecting road = AddingOrConnecting::Adding;
};
// The position question's answer: the slot chosen (0 for the first place),
// nothing when it closed without one; cancelled when by its Cancel or Esc
// (the close box only closes).
struct PositionAnswer {
    std::optional<int> place;
    bool cancelled = false;
};
PositionAnswer AskPosition(const PositionRequest& request);
// What a connecting road's place is for, by its role.
PositionFor PositionForRoad(const Road& road);
// The request for a new or connected child's place among marriage's children.
PositionRequest ChildPositionRequest(const OpenFamily& family, int marriage, AddingOrConnecting road);
// The children of marriage as position rows, with the blank last row.
QStringList ChildPositionRows(const OpenFamily& family, int marriage);

// The list row of the entry at place (1, 2, ...) for person p.
QString PositionRow(const OpenFamily& family, int place, int p);
// The selected person's partners (rows 1 .. NumPartners of PartnersOfSelected) as
// position rows, with the blank last row.
QStringList PartnerPositionRows(const OpenFamily& family);
// The word naming the selected person's next partner in a caption:
// " second ", " third ", " fourth ", then " 5th " ... for partners = 1, 2, ...
QString NewPartnerOrdinal(int partners);
// The partner question for a list of rowCount rows.
QString PartnerPositionQuestion(int rowCount);
// The child question for a list of rowCount rows.
QString ChildPositionQuestion(int rowCount);
