// The steps of the adding and connecting roads between the editing room's
// windows (the person editor, the finder and pickers, the sex question, the
// relative chooser) and the relationship dialogs. Those windows return their
// answers; what comes next is decided here.

#include <QDialog>

#include "database/connect.h"
#include "database/connectrecords.h"
#include "database/hooks.h"
#include "database/namefit.h"
#include "database/newconct.h"
#include "database/roadguard.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "platform/gui/busycursor.h"
#include "relations/relations.h"
#include "windowhelpers/notices.h"

namespace {

const QString kConnectPrompt = QStringLiteral("Enter all or part of the Name of the person to Connect");

// A parent being connected (chosen) with the partner picked as the other
// parent, or a child (chosen) being connected to the selected person and the
// picked partner: the child's place among the couple's children.
void connectWithOtherParent(QDialog& chooser, const PersonRecord& chosen) {
    const int sel = SelectedRec.PerNum;
    // The main window's redraw reloads the selected person from the file.
    SelectedRec.NumPartners = 0;
    CurrentMarriage = 0;
    if (CurrentRoad.is(RelativeRole::Father) || CurrentRoad.is(RelativeRole::Mother)) {
        const bool chosenIsWife = IsFemale(chosen);
        const int husband = chosenIsWife ? CouplePartner : chosen.PerNum;
        const int wife = chosenIsWife ? int(chosen.PerNum) : CouplePartner;
        const int m = FindMarriageIndex(husband, wife);
        if (!TellIfRefused(RoomForChild(m))) {
            ResetAddModes(CurrentRoad);
            mainWindow().updateMainWindow();
            chooser.done(QDialog::Rejected);
            return;
        }
        if (KidCount(MarIdx[m]) == 0) {
            RemoveFromParents(sel);
            CurrentRoad.insertPosition = 0;
            TellIfRefused(ReorderChildren(CurrentRoad, wife, husband, sel));
            mainWindow().enableSave();
            ResetAddModes(CurrentRoad);
            mainWindow().updateMainWindow();
            chooser.done(QDialog::Accepted);
            return;
        }
        const QStringList rows = ChildSequenceRows(m);
        const QString caption =
            QStringLiteral("Connect ") + FittedPersonName(sel) + QStringLiteral(" as a child");
        chooser.done(QDialog::Accepted);
        ShowPositionQuestion(caption, rows, ChildPositionQuestion(rows.size()), chosen);
        return;
    }
    if (CurrentRoad.is(RelativeRole::Child)) {
        const int m = IsMale(SelectedRec) ? FindMarriageIndex(sel, CurrentRoad.otherParent)
                                          : FindMarriageIndex(CurrentRoad.otherParent, sel);
        const QStringList rows = ChildSequenceRows(m);
        const QString caption =
            QStringLiteral("Connect ") + FittedPersonName(chosen.PerNum) + QStringLiteral(" as a child");
        chooser.done(QDialog::Accepted);
        ShowPositionQuestion(caption, rows, ChildPositionQuestion(rows.size()), chosen);
        return;
    }
    ResetAddModes(CurrentRoad);
    mainWindow().updateMainWindow();
    chooser.done(QDialog::Accepted);
}

}  // namespace

void AddPersonInRoad() {
    const NewPersonOutcome added = PrepareAddPerson();
    if (added.next == AfterNewPerson::MarriageEditor) ShowMarriageEditor(added.person);
}

void AskSexThenGoOn() {
    if (!ShowSexQuestion()) {
        // A failed write ends the road; Cancel only closes the question.
        if (RoadGuard::failed()) ResetAddModes(CurrentRoad);
        return;
    }
    if (CurrentRoad.connecting() &&
        (CurrentRoad.is(RelativeRole::Partner) || CurrentRoad.is(RelativeRole::Child)))
        ConnectFoundPerson();
}

void ConnectFoundPerson() {
    if (const int person = ShowFindPersonDialog(kConnectPrompt)) ConnectPerson(person, nullptr);
}

void ChooseOtherParent(const PersonRecord& chosen) {
    ShowOtherParentChooser(chosen, [chosen](QDialog& chooser) { connectWithOtherParent(chooser, chosen); });
}
