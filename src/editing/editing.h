#pragma once
// The person editing and selection subsystem's entry points: the windows
// other subsystems open. Each shows its window modally and returns when it
// has closed; the windows act themselves and hand nothing back.

#include <QString>

class QWidget;

// ---- Finding people --------------------------------------------------------

// The person list picker: frmSelectPerson_SetVar(person), then the window.
// Its mode follows the flags: connecting while ConnectingPerson is set,
// otherwise editing while EditingPerson is set, otherwise viewing.
void ShowSelectPerson(int person);
// The picker after a person was deleted: its Cancel is disabled, so the user
// must choose the person the main window shows next.
void ShowSelectPersonAfterDeletion(int person);
// The finder, for connecting an existing person (ConnectingPerson and one
// role flag set by the opener); prompt is the caption of its Label2.
void ShowFindPerson(const QString& prompt);

// ---- Choosing among a few relatives -----------------------------------------

// The relative chooser, listing what the Pick flag its opener set asks for
// (PickParent, PickSibling, PickPartner, PickChild, PickOtherParent); it acts
// on the choice itself. opener: the window kept disabled meanwhile (the
// person editor), enabled again when the chooser closes.
void ShowSelectOther(QWidget* opener = nullptr);
// Clears every list-mode flag of the relative chooser, so that an opener can
// set its own alone (PickChild may still hold a child of an earlier road).
void ClearSelectOtherModes();
