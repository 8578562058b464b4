#pragma once
// The connecting roads: an existing person found in the finder becomes the selected person's
// father, mother, partner, sibling or child. Each road is a function in connectingroads.cpp that
// reads top to bottom: it asks each window for its answer and calls the record layer with what it
// learned. Its state is the Road it is handed by reference and hands on. The steps it shares with
// the adding roads' windows (the position question, the questions about a child's other parent, the
// person and marriage editors) are in connectingsteps.cpp. The windows answer and open nothing.
//
// The Connect command (the cmdConnect button, the key C, or Person → "Connect an existing
// person..." mnuConnect) calls StartConnectingPerson (mainwindow/commandbar.cpp), which makes a
// local Road of kind Connecting and runs connectRelative under the road's one guard (RunRoad). It
// asks, in order: AskRelationship(road.family(), AddingOrConnecting::Connecting,
// road.couple.partner), the relationship chooser without Unrelated, for the role; for a partner or
// child when the selected person's sex is not known, AskAndWriteSelectedPersonsSex (the road writes
// the sex, torvak.Per); then findPersonToConnect: AskPersonToConnect (editing/findpersondialog.cpp)
// answers the person found by number or a single match, or the PersonSearch whose matches the user
// asked to see, and ChoosePersonToConnect (editing/personpicker.cpp, in connect mode for the role)
// the person picked. Cancel in any of them ends the road with nothing written (the chooser's
// through ResetAddModes). ConnectPerson then makes the loop, double-role and sex checks and asks
// the Yes/No question ("Connect Parents", "Connect a Partner", ...); a refusal or No ends the road
// with nothing written. Then the road of the role (windows and answers; record calls and files):
// - connectParent: ParentPartnerQuestion (relations/parentpartnerquestion.cpp, worded by
//   BuildOtherParentPrompt, database/relationshipchanges.cpp) answers an OtherParentAnswer. Spouse
//   (the chosen parent's one spouse) → position question when that couple has children;
//   ListedPartner → ChooseConnectedParentsPartner (editing/relativechooser.cpp, answers the
//   partner) → position question when the couple has children; for both, the first child:
//   RemoveFromParents(family, selected), ReorderChildren (torvak.mar, torvak.cfg), with children
//   the position question's ConnectAtPlace. NewOtherParent / NewFurtherPartner (after the
//   question's own "is the other parent known?"): RoomForPersons(family, 1) and
//   RoomForRecords(family, 1) refuse before anything is written, enterChosenParent
//   (SetParentOfFamily, RaisePartnerCount), person editor for the other parent → marriage editor,
//   whose OK is writeConnectedParentsMarriage: JoinSingleParent (the record, both partner counts,
//   the parent's own record, WriteConfig; refused, the editor stays open). Unknown: the question
//   shows its notice (showUnknownNotice) while the road writes: RoomForPersons, RoomForRecords,
//   RoomForPartnership, enterChosenParent, AddUnknownParent, then AddFatherToFamily /
//   AddMotherToFamily with OwnRecord::Make (the "Unknown" parent gets a family record of his or her
//   own, as an added parent does).
// - connectPartner: neither has a partner → marriage editor; the chosen person's "Unknown"
//   partner with children, or any "Unknown" partner of the selected person →
//   UnknownPartnerQuestion (relations/unknownpartnerquestion.cpp) answers TakeUnknownsPlace or
//   FurtherPartner; the chosen person's "Unknown" partner without children is replaced at once; the
//   selected person without partners → marriage editor; else position question → marriage
//   editor. Its OK: writeConnectedPartnersMarriage: InsertPartnerAt where a place was chosen, else
//   WritePartnership (a new last record, with an own record when a child follows). "Unknown"
//   replaced: SaveMarriage, RaisePartnerCount, RetireUnknownPerson (database/connectrecords.cpp);
//   further partner: InsertPartnerAt at place 0.
// - connectSibling: position question; ConnectAtPlace: the one without parents moves,
//   RemoveFromParents, InsertSiblingAt (torvak.mar).
// - connectChild (refused when the child already has parents): AskChildsOtherParentAndConnect, the
//   same questions as adding a child worded for connecting, then ConnectChildWithOtherParent from
//   the OtherParent answer. Issue of the shown couple: RemoveFromParents(family, child), then
//   ConnectChildToPartner (no children) or, after the position question, ReorderChildren. Listed
//   → ChooseOtherParentOfConnectedChild (the relative chooser, answers the partner) → position
//   question. "Unknown" other parent: AddUnknownPartner, RemoveFromParents, InsertChildIntoMarriage
//   (or SaveChildFamily). New other parent: person editor → marriage editor, whose OK
//   (writeConnectedPartnersMarriage) makes the couple and moves the child (moveChildToNewCouple:
//   RemoveFromParents, InsertChildIntoMarriage).
//
// A connecting road enters a new person (a connected parent's or a connected child's new other
// parent) through AddPersonInRoad: AskNewPerson for what was typed, StoreNewPerson(road, typed,
// joinConnectedPerson(road)) for the undo copy, the person and the join by the road's role, then
// the marriage editor with the writer of the couple the role names.
//
// Cancel in a connecting road's questions and choosers (ParentPartnerQuestion,
// UnknownPartnerQuestion, the position question, the relative chooser) is an answer: the road ends,
// writing nothing itself, and what was written earlier in the road stays. For a new other parent
// the road hands the person editor a take-back, so that its Cancel takes the chosen parent out of
// the family again (TakeParentOutOfFamily). The relative chooser closes before the position
// question that follows it.

#include <functional>

#include <QString>
#include <QStringList>

#include "database/openfamily.h"
#include "database/records.h"
#include "editing/editing.h"
#include "editing/road.h"

class QWidget;

// Connecting an existing person to the selected person (the main window's
// Connect command, whose guard it runs under): the relationship chooser
// answers the role, the sex question the selected person's sex where a
// partner or child needs it, the finder (and its picker) the person; then
// the connect step. Each step hands back what it wrote, and the road stops
// at the first write that failed, handing it back.
RecordChange connectRelative(Road& road);

// The finder for the person to connect in role, and the picker when the
// user asks for the matches to be listed. Returns the person; 0 for Cancel.
int findPersonToConnect(OpenFamily& family, RelativeRole role);
// The finder, then the connect step for the person it found or its picker chose.
RecordChange connectFoundPerson(Road& road);

// The connect step for person, found in the road's role: the checks and the
// confirming question, then the road of the role. picker is the window that
// chose the person (null when it has closed); it is closed before anything
// else is shown.
RecordChange ConnectPerson(Road& road, int person, QWidget* picker);

// The roads of the roles, after the checks and the confirming question.
// The parent's other parent: his or her one spouse, one of several partners
// (the relative chooser), a new person (the person editor) or "Unknown".
RecordChange connectParent(Road& road, int parent, QWidget* picker);
// The chosen person as a further partner (the position question and the
// marriage editor), or in the place of an "Unknown" partner.
RecordChange connectPartner(Road& road, int partner, QWidget* picker);
// The sibling's place among the children (the position question).
RecordChange connectSibling(Road& road, int sibling, QWidget* picker);
// The child's other parent (the other-parent questions).
RecordChange connectChild(Road& road, int child, QWidget* picker);

// ---- The steps the connecting roads share with the adding roads' windows ----------
// (connectingsteps.cpp). Each carries the road it is handed and hands back
// what it wrote.

struct PositionAnswer;
enum class OtherParent;

// The other parent a relative chooser answered (0 for its Cancel) becomes
// the road's; false when nobody was picked, and the road adds and connects
// nothing more.
bool takePickedOtherParent(Road& road, int partner);
// The person editor for the person the road enters (a new other parent or
// partner), then the marriage editor where the editor's save asks for it,
// whose OK writes the couple the road's role names (the connected parent's
// family, or the partnership).
RecordChange AddPersonInRoad(Road& road);
// The join of a connecting road's new person: a new partner (the other
// parent of a child being connected) and a connected parent's new other
// parent go on to the marriage editor.
NewPersonJoin joinConnectedPerson(Road& road);
// child leaves the family he or she is a child in and joins another
// through into, whose refusal is shown: what the two came to (into is not
// taken when the first failed).
RecordChange MoveChild(OpenFamily& family, int child, const std::function<RecordChange()>& into);
// The child being connected leaves his or her family for the family of the
// selected person and partner, which now stands; the connection is over.
CoupleWritten moveChildToNewCouple(Road& road, const PersonRecord& partner);
// The record calls of a couple the marriage editor answered for a
// connecting road: the selected person's partnership with the connected or
// new partner, at the place chosen among his or her partners, else in a
// record of its own; then a connected child moves into the new couple's
// family.
CoupleWriter writeConnectedPartnersMarriage(Road& road);
// The connected parent's new other parent (the person the editor saved)
// joins the family the selected person is a child of, and gets a family
// record of his or her own; the road's adding modes end.
CoupleWriter writeConnectedParentsMarriage(Road& road);
// The position question (caption, rows with the blank last row, question),
// then the connection at the place chosen for person.
RecordChange AskPlaceAndConnect(Road& road, const QString& caption, const QStringList& rows,
                                const QString& question, const PersonRecord& person = PersonRecord());
// The connecting road's step once its position question has answered.
RecordChange ConnectAtPlace(Road& road, const PersonRecord& person, const PositionAnswer& answer);
// The position question for a connected child (person) of marriage.
RecordChange AskChildsPlaceAndConnect(Road& road, int marriage, const PersonRecord& person);
// The questions about the other parent of child, being connected with the
// selected person, then the connection.
RecordChange AskChildsOtherParentAndConnect(Road& road, int child);
RecordChange ConnectChildWithOtherParent(Road& road, int child, OtherParent answer, bool onePartner);
