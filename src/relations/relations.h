#pragma once
// The relations room's entry points: the windows other rooms open (disconnect, re-arrange, the
// orphan list) and the windows the adding and connecting roads ask (relations/addingroads.h,
// relations/connectingroads.h). The windows answer their question and open nothing; the road
// functions decide what comes next, each with the road it is handed.
//
// The room sits above editing because the roads pass through windows of both rooms: the editing
// room's person editor, finder, picker, sex question and relative chooser return their answers (the
// finder and the picker the person to connect, the sex question the sex given, which the road
// writes), and the roads carry on from them. No include crosses the arrows, and no room links one
// above it: the main window is reached through MainWindowHooks (database/hooks.h), MainWindowEntry
// (startup/startup.h) and MainWindowRoads (windowhelpers/mainwindowroads.h: the options road, the
// start menu, a menu item enabled, and the parts of the main window's display a dialog brings up to
// date), which src/main.cpp and every test's set-up install. A window whose caller must follow it
// up returns its answer instead, as the report chooser says when it was cancelled and the orphan
// list what it deleted.
//
// The room's files: relationshipchooser, unrelatednotice, positionquestion,
// childotherparentquestion, secondparentquestion, parentpartnerquestion, unknownpartnerquestion,
// addingroads, connectingroads with connectingsteps, disconnectdialog, rearrangedialog,
// orphanfinder, and questionrow (the question windows' button row). database/connectrecords holds
// the record steps the connecting roads share, database/roadrecords the records an adding road
// takes back. Every road checks the limits (41 children, 20 partnerships, 15,000 records) before it
// writes the change they limit; a sex the sex question wrote earlier in the road stays when a later
// check refuses.
//
// The short writing roads of this room, each under its own RunRoad guard, without a Road value
// (start; window; record calls):
// - Disconnect: cmdDisconnect, key D, Person → mnuDisconnect: DisconnectSelectedPerson →
//   ShowDisconnectDialog (relations/disconnectdialog.cpp); DisconnectDialog: from parents and
//   siblings, spouse and children, or all; disconnectFrom: RoomToDisconnect checks first, then
//   SaveUndoPoint ("Undo disconnection of ..."), DisconnectFromPartners (SaveMarriage,
//   LowerPartnerCounts in one opening of torvak.Per, with children an "Unknown" stand-in by
//   AddUnknownStandIn), DisconnectFromParents (WriteMarriage, WriteConfig, SaveNewMarriage for the
//   person's own record); the first failed write stops it. Cancel writes nothing.
// - Re-arrange: Family → "Re-arrange Family Members..." (mnuArrangeFam): RearrangeShownFamily →
//   ShowRearrangeDialog (relations/rearrangedialog.cpp); RearrangeDialog: children, siblings or
//   partners, moved up and down; OK (acceptOrder, only when moved): writeChildOrder (WriteMarriage)
//   or writePartnerOrder (SaveMarriage per record: torvak.mar, torvak.mce). No undo copy; Cancel
//   writes nothing.
// - Delete orphans: Tools → "List Orphan Entries..." (mnuOrphans): MainWindow::findOrphans
//   (mainwindow/menus.cpp) → DeleteOrphans → ShowOrphanFinder (relations/orphanfinder.cpp);
//   OrphanFinder: the list to mark, then the confirmation view; Yes (deleteMarked): SaveUndoPoint
//   ("Restore orphaned records"), then per person MarkPersonDeleted, RemoveFromEveryFamily. Cancel
//   and No write nothing.
// Deleting a person (mainwindow/deleteperson.cpp) and importing a GEDCOM file
// (gedcom/gedcomimportwindow.cpp) are writing roads of other rooms.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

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
// has no husband, and who is the only child of some record. Made for a walk
// over the whole family, the marriage table read once for all of its
// persons: three scans of it for each person made the list of the largest
// family take most of a second.
class OrphanCheck {
public:
    // family's marriage table as it is now.
    explicit OrphanCheck(const OpenFamily& family);
    bool isOrphan(const PersonRecord& p) const;

private:
    // By person number: named as husband or wife; the husband of the first
    // record listing him or her as a child (or that none does); the only
    // child of some record.
    std::vector<bool> m_partner;
    std::vector<int> m_firstFather;
    std::vector<bool> m_onlyChild;
};

// ---- Adding and connecting ----------------------------------------------------

// The relationship chooser: the relationship chosen, nothing after Cancel.
// Adding: with Unrelated and the adding captions.
// shownPartner: the partner the main window shows (the child limit is the
// couple's).
std::optional<RelativeRole> AskRelationship(OpenFamily& family, AddingOrConnecting road, int shownPartner);
// The sex question for the family's selected person, then the sex answered
// written into his or her record (torvak.Per) for the road that asked. Done
// when a sex was given and written, and the road goes on from there; not
// done for Cancel; failed when the record could not be read (before the
// question, which would name a blank) or written.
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
    // A person the rows name who could not be read: the question is not
    // asked, and the road stops on this failure.
    std::optional<FileFailure> unreadable = {};
};
// The position question's answer: the slot chosen (0 for the first place),
// nothing when it closed without one; cancelled when by its Cancel or Esc
// (the close box only closes); unreadable when it was not asked because a
// person of its rows could not be read.
struct PositionAnswer {
    std::optional<int> place;
    bool cancelled = false;
    std::optional<FileFailure> unreadable = {};
};
PositionAnswer AskPosition(const PositionRequest& request);
// What a connecting road's place is for, by its role.
PositionFor PositionForRoad(const Road& road);
// The request for a new or connected child's place among marriage's children.
PositionRequest ChildPositionRequest(const OpenFamily& family, int marriage, AddingOrConnecting road);
// The list row of the entry at place (1, 2, ...) for person p
// (ListSequenceRow); a person who cannot be read is kept in unreadable.
QString PositionRow(const OpenFamily& family, int place, int p, std::optional<FileFailure>& unreadable);
// The selected person's partners (rows 1 .. NumPartners of PartnersOfSelected) as
// position rows, with the blank last row; a partner who cannot be read is
// kept in unreadable.
QStringList PartnerPositionRows(const OpenFamily& family, std::optional<FileFailure>& unreadable);
// The word naming the selected person's next partner in a caption:
// " second ", " third ", " fourth ", then " 5th " ... for partners = 1, 2, ...
QString NewPartnerOrdinal(int partners);
// The partner question for a list of rowCount rows.
QString PartnerPositionQuestion(int rowCount);
// The child question for a list of rowCount rows.
QString ChildPositionQuestion(int rowCount);
