#include "mainwindow/deleteperson.h"

#include <QLabel>

#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/roadrecords.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "relations/relations.h"
#include "windowhelpers/roadreport.h"

namespace {

QString warningText(const OpenFamily& family) {
    return QStringLiteral("You are about to permanently DELETE   ") + NL + Trim(family.selected.GivenNames) +
           QLatin1Char(' ') + Trim(family.selected.FamName) + NL + QStringLiteral(" from the records. ") +
           NL + QStringLiteral("  ") + NL + QStringLiteral("Do you wish to delete this person? ");
}

}  // namespace

void ClearSelectedPersonDisplay() {
    MainWindow& w = theMainWindow();
    FamilyView& v = w.view();
    v.selected.name.clear();
    v.selected.dates.clear();
    v.selectedNum.clear();
    w.butSelectedPer().name->clear();
    w.butSelectedPer().date->clear();
    w.lblSelectedNum()->clear();
}

void AfterSelectedPersonDeleted(OpenFamily& family) {
    MainWindow& w = theMainWindow();
    if (family.liveCount() < 1) {
        family.saved = true;
        w.setState(MainWindowState::StartMode);
        NewFamily(family);
        return;
    }
    w.setPersonCountText(QString::number(family.liveCount()) + QStringLiteral(" persons recorded."));
    w.processEvents();
    ClearSelectedPersonDisplay();
    w.processEvents();
    ShowSelectPersonAfterDeletion(family, family.selected.PerNum);
}

void DeleteSelectedPerson(OpenFamily& family) {
    const int p = family.selected.PerNum;
    // The person is read as stored before the warning names him or her: one
    // who cannot be read is not named (the name shown would be a blank), and
    // the road below only tells the failure, once.
    const PersonRead stored =
        family.isPersonNumber(p) ? PersonToWriteBack(family, p) : PersonRead(PersonRecord());
    if (stored && MsgBox(warningText(family), mb::YesNo | mb::Critical | mb::DefaultButton2,
                         QStringLiteral("Warning")) != mb::Yes)
        return;
    const RecordChange deleted = RunRoad(family, [&family, p, &stored] {
        // A record that cannot be read is not written back blank as deleted.
        if (!stored) return RecordChange(FileResult(stored.failure()));
        // A person still live on file keeps his or her family.
        const RecordChange marked = MarkPersonDeleted(family, p, stored.record());
        if (!marked) return marked;
        return RecordChange(RemoveFromParents(family, p));
    });
    if (deleted) AfterSelectedPersonDeleted(family);
}

void DeleteOrphans(OpenFamily& family) {
    const OrphansDeleted deleted = ShowOrphanFinder(family);
    if (deleted.count < 1) return;
    if (deleted.selectedDeleted) ClearSelectedPersonDisplay();
    MsgBox(Str(deleted.count) + (deleted.count == 1 ? QStringLiteral(" ophaned record deleted.")
                                                    : QStringLiteral(" ophaned records deleted.")),
           mb::OKOnly | mb::Information, QStringLiteral("Delete Orphaned Records"));
    if (deleted.selectedDeleted) AfterSelectedPersonDeleted(family);
}
