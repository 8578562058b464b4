#include "mainwindow/deleteperson.h"

#include <QLabel>

#include "database/newconct.h"
#include "database/roadguard.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/editrecords.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/frmfamtree.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"

namespace {

int liveCount() {
    return Config.PersonCount - DeletedCount;
}

QString warningText() {
    return QStringLiteral("You are about to permanently DELETE   ") + NL + Trim(SelectedRec.GivenNames) +
           QLatin1Char(' ') + Trim(SelectedRec.FamName) + NL + QStringLiteral(" from the records. ") + NL +
           QStringLiteral("  ") + NL + QStringLiteral("Do you wish to delete this person? ");
}

}  // namespace

void frmFamtree_ClearSelectedPerson() {
    frmFamtree& w = famtree();
    FamilyView& v = w.view();
    v.selected.name.clear();
    v.selected.dates.clear();
    v.selectedNum.clear();
    w.butSelectedPer().name->clear();
    w.butSelectedPer().date->clear();
    w.lblSelectedNum()->clear();
}

void frmFamtree_AfterSelectedDeleted() {
    frmFamtree& w = famtree();
    if (liveCount() < 1) {
        Saved = true;
        w.setTag(QStringLiteral("Start"));
        frmFamtree_NewFamily();
        return;
    }
    w.setPersonCountText(QString::number(liveCount()) + QStringLiteral(" persons recorded."));
    w.processEvents();
    frmFamtree_ClearSelectedPerson();
    w.processEvents();
    ShowSelectPersonAfterDeletion(SelectedRec.PerNum);
}

void frmFamtree_butDelete_Click() {
    if (MsgBox(warningText(), mb::YesNo | mb::Critical | mb::DefaultButton2, QStringLiteral("Warning")) !=
        mb::Yes)
        return;
    const int p = SelectedRec.PerNum;
    {
        RoadGuard road;
        // A person still live on file keeps his or her family.
        if (!MarkPersonDeleted(p)) return;
        RemoveFromParents(p);
        if (RoadGuard::failed()) return;
    }
    frmFamtree_AfterSelectedDeleted();
}
