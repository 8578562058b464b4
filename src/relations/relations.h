#pragma once
// The relationship dialogs' entry points: the windows other subsystems open.
// Each shows its window modally and returns when it, and every window it
// handed over to, has closed. What the windows decide travels through the
// road under way (CurrentRoad) and the records.
//
// The adding and connecting roads pass through the editing room's windows
// (the person editor, the finder and pickers, the sex question, the relative
// chooser), which return their answers; the steps below carry the road on
// from them.

#include <QString>
#include <QStringList>

#include "database/records.h"

class QDialog;
class QWidget;

// ---- Connecting an existing person ------------------------------------------

// The connect step of the road under way (connectingroads.h).
void ConnectPerson(int person, QWidget* picker);

// ---- The road's steps through the editing room's windows ----------------------

// The person editor for the person the road adds, then what follows his or
// her save: the notice of an unrelated person, the question about a second
// new parent.
void AddPersonInRoad();
// The sex question for the selected person, then the road's next window: the
// other-parent questions for a new child, the editor for a new partner, the
// finder for a partner or child to connect. Cancel ends the road there.
void AskSexThenGoOn();
// The finder, then the connect step for the person it found or its picker chose.
void ConnectFoundPerson();
// The chooser of the other parent among the selected person's partners (a
// child added or connected), or among a connected parent's (chosen)
// partners; then the child's place, the editor or the connection.
void ChooseOtherParent(const PersonRecord& chosen = PersonRecord());

// ---- Disconnecting, re-arranging, orphans ----------------------------------

// Takes the selected person out of his or her parents' family, out of the
// partnership with CouplePartner, or both; one undo copy covers the change.
void ShowDisconnectDialog();
// The order of the selected person's partners, siblings or the shown
// couple's children.
void ShowRearrangeDialog();
// The list of orphaned records, from which the user deletes some or all.
// Returns how many it deleted and whether the selected person was one of
// them; the main window's road says so and moves the selection on.
struct OrphansDeleted {
    int count = 0;
    bool selectedDeleted = false;
};
OrphansDeleted ShowOrphanFinder();
// The orphan test that the list and the Tools menu's search share: a live
// person who is named as husband or wife in no record, whose first family
// has no husband, and who is the only child of some record.
bool IsOrphan(const PersonRecord& p);

// ---- Adding and connecting ----------------------------------------------------

// The relationship chooser, in adding or connecting mode as the opener set
// an adding or a connecting road.
void ShowRelationshipChooser();
// The parent test of the chooser: some family record lists p as a child and
// has a husband or a wife.
bool HasRecordedParents(int p);

// The notice after an unrelated person was saved: gives the new person
// (added) a family record of his or her own and selects him or her.
void ShowUnrelatedNotice(const PersonRecord& added);

// The question whether the other parent of the selected person is known,
// after the first new parent was saved (the road's role, Father or Mother, names the
// missing one).
void ShowSecondParentQuestion();

// The questions about the other parent of a child being added to (child 0)
// or connected with the selected person.
void ShowChildOtherParentQuestion(int child = 0);

// ---- The position question --------------------------------------------------

// The position question filled by its opener: the caption, the rows (the
// blank last row included) and the question (empty: the window's own
// question for siblings, otherwise its design text). person: the person a
// connecting road is connecting, whom the chosen place is for.
void ShowPositionQuestion(const QString& caption, const QStringList& rows, const QString& question,
                          const PersonRecord& person = PersonRecord());
// The list row of the entry at place (1, 2, ...) for person p.
QString PositionRow(int place, int p);
// The selected person's partners (PartnerList rows 1 .. NumPartners) as
// position rows, with the blank last row.
QStringList PartnerPositionRows();
// The word naming the selected person's next partner in a caption:
// " second ", " third ", " fourth ", then " 5th " ... for partners = 1, 2, ...
QString NewPartnerOrdinal(int partners);
// The partner question for a list of rowCount rows.
QString PartnerPositionQuestion(int rowCount);
// The child question for a list of rowCount rows.
QString ChildPositionQuestion(int rowCount);
// Fills and shows the position question for a new child of marriage m;
// caller (the add-child dialog) is closed first. person: the child a
// connecting road is connecting.
void AskChildPosition(int marriage, QDialog* caller = nullptr, const PersonRecord& person = PersonRecord());
