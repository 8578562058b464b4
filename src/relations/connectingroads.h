#pragma once
// The connecting roads: an existing person found in the finder becomes the selected person's
// father, mother, partner, sibling or child. Each road is a function in connectingroads.cpp that
// reads top to bottom: it asks each window for its answer and calls the record layer with what it
// learned. Its state is the Road it is handed by reference and hands on. The steps it shares with
// the adding roads' windows (the position question, the questions about a child's other parent, the
// person and marriage editors) are in connectingsteps.cpp. The windows answer and open nothing.
// The walk through each road, window by window with its record calls and files, is at the top of
// connectingroads.cpp.

#include <functional>

#include <QString>
#include <QStringList>

#include "database/openfamily.h"
#include "database/records.h"
#include "editing/editing.h"
#include "editing/road.h"
#include "relations/childotherparentquestion.h"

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
// then the connection at the place chosen for person. unreadable: a person
// the rows name could not be read; the question is not asked and the road
// stops on that failure.
RecordChange AskPlaceAndConnect(Road& road, const QString& caption, const QStringList& rows,
                                const std::optional<FileFailure>& unreadable, const QString& question,
                                const PersonRecord& person = PersonRecord());
// The connecting road's step once its position question has answered.
RecordChange ConnectAtPlace(Road& road, const PersonRecord& person, const PositionAnswer& answer);
// The position question for a connected child (person) of marriage.
RecordChange AskChildsPlaceAndConnect(Road& road, int marriage, const PersonRecord& person);
// The questions about the other parent of child, being connected with the
// selected person, then the connection.
RecordChange AskChildsOtherParentAndConnect(Road& road, int child);
RecordChange ConnectChildWithOtherParent(Road& road, int child, OtherParent answer,
                                         ChildOtherParentQuestion::PartnersHad partnersHad);
