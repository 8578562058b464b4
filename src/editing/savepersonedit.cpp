// The one save step of the person editor: the edited person written back,
// or the new person written as a new record and joined to the family in the
// role of the mode flags, or handed over to the next window of the road.

#include <QPlainTextEdit>

#include "database/connect.h"
#include "database/dates.h"
#include "database/filesubs.h"
#include "database/hooks.h"
#include "database/namefit.h"
#include "database/newconct.h"
#include "database/roadguard.h"
#include "database/undo.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/frmeditperson.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/frmfamtree.h"
#include "mainwindow/frmfamtree_lifecycle.h"
#include "platform/core/text.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/panel.h"
#include "relations/relations.h"

namespace {

// The partner saved last: the other parent when a child of that new couple
// follows in the same road.
int NewCouplePartner = 0;

void closeEditor() {
    UnloadEditPerson();
}

// Every road ends here or in the window it hands over to; nothing of this
// road may be taken back by the next one.
void endOfRoad() {
    ResetAddModes();
    FirstParentAdded = 0;
    AddedPartner = 0;
}

void showFamilyCommands() {
    frmFamtree* w = loadedFamtree();
    if (!w) return;
    w->KRWButtonBar()->show();
    for (const char* menu : {"mnuFile", "mnuTools", "mnuPerson", "mnuFamily", "mnuConfig", "mnuHelp"})
        SetMenuShown(QString::fromLatin1(menu), true);
}

QString addedName(int person) {
    return PersonNameToFit(3000, person, picdummy());
}

// A write failed: the road's guard puts the records back and says so; the
// road and its editor end here.
void endAfterFailure() {
    endOfRoad();
    setBusyPointer(false);
    closeEditor();
}

// The first person of an empty family is a child of a family of nobody.
void startFirstFamily() {
    MarIdx[1] = MarriageRecord();
    MarIdx[1].MarNum = 1;
    MarIdx[1].NumKids = 1;
    MarIdx[1].Kids[0] = 1;
    Config.MarriageCount = 1;
    // The undo point taken before the save recorded nobody as the current
    // person; the redraw shows the current person, now the first one.
    Config.CurrentPerson = 1;
    if (!WriteConfig() || !SaveNewMarriage(MarIdx[1], MarriageDetailRecord())) return;
    SelectedRec = EditRec;
    SelectedDatesText = Trim(EditRec.DOB) + QStringLiteral(" - ") + Trim(EditRec.DOD);
    SelectedNumText = Str(EditRec.PerNum);
    if (frmEditPerson* w = loadedEditPerson()) w->setEnabled(false);
    endOfRoad();
    mainWindow().updateMainWindow();
}

// The relation of a new person when others live in the family; true when
// the save is finished (a window was shown or the road ended).
bool joinNewPerson(int added) {
    const int me = SelectedRec.PerNum;
    if (AsUnrelated) {
        closeEditor();
        ShowUnrelated();
        return true;
    }
    if (AsPartner) {
        NewCouplePartner = added;
        CouplePartner = added;
        closeEditor();
        ShowMarriageInput();
        return true;
    }
    if ((AsFather || AsMother) && !ConnectingPerson) {
        if (AsFather && GetMother(me) < 1) {
            if (!AddFatherToFamily() && RoadGuard::failed()) return false;
            AsMother = true;
            AsFather = false;
            FirstParentAdded = added;
            closeEditor();
            ShowAddParent();
        } else if (AsMother && GetFather(me) < 1) {
            if (!AddMotherToFamily() && RoadGuard::failed()) return false;
            AsMother = false;
            AsFather = true;
            FirstParentAdded = added;
            closeEditor();
            ShowAddParent();
        } else {
            if (AsFather)
                AddFatherToFamily();
            else
                AddMotherToFamily();
            if (RoadGuard::failed()) return false;
            closeEditor();
            ShowMarriageInput();
        }
        return true;
    }
    if (AddChildMode && !ConnectingPerson) {
        int other = AddedPartner;
        if (AddChildToCouple)
            other = NewCouplePartner;
        else if (AddChildYes)
            other = CouplePartner;
        else if (InsertPartnerMode)
            other = AddedPartner;
        else if (PickOtherParent)
            other = OtherParent;
        InsertChildIntoMarriage(me, other, added);
        if (RoadGuard::failed()) return false;
        mainWindow().setUnDo(QStringLiteral("Undo addition of child ") + addedName(added));
        endOfRoad();
        mainWindow().updateMainWindow();
        closeEditor();
        return true;
    }
    if (AsSibling && !ConnectingPerson) {
        InsertSiblingAt(added, me);
        if (RoadGuard::failed()) return false;
        mainWindow().setUnDo(QStringLiteral("Undo addition of sibling ") + addedName(added));
        endOfRoad();
        mainWindow().updateMainWindow();
        closeEditor();
        return true;
    }
    return false;
}

}  // namespace

void SaveEditedPersonAndRelations() {
    frmEditPerson* w = loadedEditPerson();
    if (NotesChanged && w) NotesText = Trim(w->boxText(frmEditPerson::NotesBox));

    if (EditingPerson) {
        SelectedRec = EditRec;
        PersonRecord edited = EditRec;
        if (!SaveEditedPerson(edited, SelectedRec.PerNum < 1 ? 1 : SelectedRec.PerNum))
            return endAfterFailure();
        SelectedRec.FirstNote = edited.FirstNote;
        if (SaveOnBrowse) {
            if (w) w->setEnabled(true);
            SaveOnBrowse = false;
            return;
        }
        endOfRoad();
        setBusyPointer(false);
        closeEditor();
    } else if (AddingPerson || ConnectingPerson) {
        showFamilyCommands();
        if (DataChanged) {
            Saved = false;
            mainWindow().setVars(false);
            mainWindow().enableSave();
            // Before any count or record changes: undo gives back the family
            // exactly as it was.
            if (!SaveUndoPoint(DataPath, QString())) return endAfterFailure();
            if (Config.PersonCount < 1) {
                SelectedRec.PerNum = 1;
                Config.PersonCount = 1;
                Config.MarriageCount = 1;
            } else {
                if (frmFamtree* main = loadedFamtree()) main->KRWButtonBar()->show();
                ++Config.PersonCount;
            }
            mainWindow().setTag(QString());
            // Every new person is stored as born, date unknown, unless a date was given.
            if (Trim(EditRec.DOB).isEmpty()) EditRec.DOB = UnknownDate;
            if (!SaveNewPerson()) return endAfterFailure();
            const int added = EditRec.PerNum;
            if (Config.PersonCount == 1) {
                startFirstFamily();
            } else if (Config.PersonCount - DeletedCount == 1) {
                StartFamilyWithChild();
            } else if (joinNewPerson(added)) {
                return;
            }
            if (RoadGuard::failed()) return endAfterFailure();
        }
        if (ConnectingPerson && (AsMother || AsFather)) {
            closeEditor();
            ShowMarriageInput();
            return;
        }
    }
    AddingPerson = false;
    endOfRoad();
    setBusyPointer(false);
    closeEditor();
}
