#pragma once
// The relationship dialogs' entry points: the windows other subsystems open.
// Each shows its window modally and returns when it, and every window it
// handed over to, has closed. What the windows decide travels through the
// program-wide mode flags, InsertPosition and the records, never as a result.

#include "database/records.h"

class QWidget;

// ---- Connecting an existing person ------------------------------------------

// The connect step: checks that the chosen person may become the selected
// person's relative in the role of the role flags, asks, and carries the
// connection out (itself or through the next dialog). picker is the window
// that chose the person; it is closed before anything else is shown.
void ConnectPerson(int person, QWidget* picker);
// The question about the other parent of the selected person, filled from
// frmConnectParentLabels (BuildOtherParentPrompt shows it).
void ShowConnectParent();
// The question whether the chosen partner (EditRec) is the other parent of
// an "Unknown" partner's children.
void ShowConnectPartner();

// ---- Disconnecting, re-arranging, orphans ----------------------------------

// Takes the selected person out of his or her parents' family, out of the
// partnership with CouplePartner, or both; one undo copy covers the change.
void ShowDisconnectAs();
// The order of the selected person's partners, siblings or the shown
// couple's children.
void ShowArrange();
// The list of orphaned records, from which the user deletes some or all.
void ShowFindOphans();
// The orphan test that the list and the Tools menu's search share: a live
// person who is named as husband or wife in no record, whose first family
// has no husband, and who is the only child of some record.
bool IsOrphan(const PersonRecord& p);
