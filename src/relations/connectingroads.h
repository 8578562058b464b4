#pragma once
// The connecting roads: an existing person found in the finder becomes the
// selected person's father, mother, partner, sibling or child. Each road is
// one function that reads top to bottom: it asks each window for its answer
// and calls the record layer with what it learned. Its state is the Road it
// is handed.
//
// Connecting roads
//
// Each connecting road is a function in relations/connectingroads.cpp; the steps it shares with the
// adding roads' windows (the position question, the questions about a child's other parent, the
// person and marriage editors) are in relations/connectingsteps.cpp. Each takes the Road by
// reference and hands it on; the windows answer and open nothing.
//
// All start at the Connect command: the cmdConnect button, the key C, or Person → "Connect an
// existing person..." (mnuConnect), each calling StartConnectingPerson (mainwindow/commandbar.cpp),
// which makes the road (a local Road of kind Connecting) and runs connectRelative(road) under the
// road's one guard (RunRoad). It asks, in order:
//
// 1. AskRelationship(road.family(), AddingOrConnecting::Connecting, road.couple.partner): the
// relationship chooser without Unrelated answers the role; Cancel ends the road (ResetAddModes). 2.
// For a partner or a child whose selected person's sex is not known, AskAndWriteSelectedPersonsSex (the question
// answers, the road writes the sex, torvak.Per); Cancel ends the road. 3.
// findPersonToConnect(road.family(), road.role): AskPersonToConnect (editing/findpersondialog.cpp,
// FindPersonDialog) answers a PersonToConnect: the person found by number or a single match, or the
// PersonSearch whose matches the user asked to see; then ChoosePersonToConnect
// (editing/personpicker.cpp, PersonPicker in connect mode for the role) answers the person picked.
// Cancel in either answers nobody and ends the road. 4. ConnectPerson(road, person, picker): the
// loop and double-role checks, the sex checks and the Yes/No question ("Connect Parents", "Connect a
// Partner", ...). A refusal or No ends the road with nothing written. Then the road of the role:
//
// - connectParent; windows in order, and what each answers: ParentPartnerQuestion
//   (relations/parentpartnerquestion.cpp, worded by BuildOtherParentPrompt,
//   database/relationshipchanges.cpp) answers an OtherParentAnswer: Spouse (the chosen parent's one
//   spouse) → position question when that couple has children; ListedPartner →
//   ChooseConnectedParentsPartner (editing/relativechooser.cpp, RelativeChooser, answers the
//   partner) → position question when the couple has children; NewOtherParent / NewFurtherPartner
//   (after its own follow-up "is the other parent known?") → person editor for the other parent →
//   marriage editor; Unknown → the question shows the "Unknown" notice (showUnknownNotice) while the
//   road writes; record calls (files): spouse or partner, first child: RemoveFromParents(family,
//   selected), ReorderChildren (torvak.mar, torvak.cfg); with children the position question's
//   ConnectAtPlace does it; new other parent: RoomForPersons(family, 1) and RoomForRecords(family,
//   1) (refused before anything is written), enterChosenParent (SetParentOfFamily,
//   RaisePartnerCount) before the editor, then the person editor's save and, at the marriage
//   editor's OK, writeConnectedParentsMarriage (SaveMarriage, WritePersonRecord ×2, the parent's own
//   record, WriteConfig); Unknown: RoomForPersons(family, 1), RoomForRecords(family, 1),
//   RoomForPartnership, enterChosenParent, AddUnknownParent, then AddFatherToFamily /
//   AddMotherToFamily with OwnRecord::Make (the "Unknown" parent gets a family record of his or her
//   own, as an added parent does)
// - connectPartner; windows in order, and what each answers: neither has a partner → marriage
//   editor; the chosen person's "Unknown" partner with children, or any "Unknown" partner of the
//   selected person → UnknownPartnerQuestion (relations/unknownpartnerquestion.cpp) answers
//   TakeUnknownsPlace or FurtherPartner (its question() says whose "Unknown" partner); the chosen
//   person's "Unknown" partner without children is replaced at once; the selected person without
//   partners → marriage editor; else position question → marriage editor; record calls (files):
//   marriage editor OK, writeConnectedPartnersMarriage: InsertPartnerAt or a new couple record
//   (WritePartnership, with an own record when a child follows); "Unknown" replaced:
//   SaveMarriage, RaisePartnerCount, RetireUnknownPerson (database/connectrecords.cpp); further
//   partner: InsertPartnerAt at place 0
// - connectSibling; windows in order, and what each answers: position question; record calls
//   (files): ConnectAtPlace: the one without parents moves, RemoveFromParents, InsertSiblingAt
//   (torvak.mar)
// - connectChild (refused when the child already has parents); windows in order, and what each
//   answers: AskChildsOtherParentAndConnect(road, child) (relations/connectingsteps.cpp): the same
//   questions as adding a child, worded for connecting; ConnectChildWithOtherParent goes on from the
//   OtherParent answer; Listed → ChooseOtherParentOfConnectedChild (RelativeChooser, answers the
//   partner) → position question; record calls (files): issue of the shown couple:
//   RemoveFromParents(family, child) then ConnectChildToPartner (no children) or, after the position
//   question, ReorderChildren; "Unknown" other parent: AddUnknownPartner, RemoveFromParents,
//   InsertChildIntoMarriage (or SaveChildFamily in connectingsteps.cpp); new other parent: person
//   editor → marriage editor, whose OK (writeConnectedPartnersMarriage) makes the couple and moves
//   the child (moveChildToNewCouple: RemoveFromParents, InsertChildIntoMarriage)
//
// Where a connecting road enters a new person (a connected parent's new other parent, a connected
// child's new other parent), AddPersonInRoad(road) (relations/connectingsteps.cpp) asks
// AskNewPerson(road) for what was typed, writes it with StoreNewPerson(road, typed,
// joinConnectedPerson(road)) (the undo copies, the person, the join by the road's role) and then
// shows the marriage editor, handing it the writer of the couple the road's role names
// (writeConnectedParentsMarriage for a parent, else writeConnectedPartnersMarriage).
//
// Cancel in a connecting road's questions and choosers (ParentPartnerQuestion,
// UnknownPartnerQuestion, the position question, the relative chooser) is an answer; the road then
// ends, writing nothing itself; what was written earlier in the road stays (for a new other parent
// the road hands the person editor a take-back, so that its Cancel lets the road take the chosen
// parent out again with TakeParentOutOfFamily). The relative chooser closes before the position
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
