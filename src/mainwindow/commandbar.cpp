#include "mainwindow/commandbar.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "database/messages.h"
#include "database/namefit.h"
#include "database/names.h"
#include "database/newconct.h"
#include "database/undo.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/frmeditperson.h"
#include "mainwindow/deleteperson.h"
#include "mainwindow/famtree_navigation.h"
#include "mainwindow/frmfamtree.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/twips.h"
#include "print/print.h"
#include "relations/relations.h"

namespace {

QPushButton* button(CommandButton b) {
    return famtree().commandButton(b);
}

int liveCount() {
    return Config.PersonCount - DeletedCount;
}

// The selected person's name as the tips and prompts give it. Nobody
// selected gives no name rather than whoever was read last.
QString selectedNameToFit() {
    if (SelectedRec.PerNum < 1) return QString();
    return PersonNameToFit(3000, SelectedRec.PerNum, picdummy());
}

QString deleteText() {
    return Msg[msg::DeletePrefix] + Trim(SelectedNameText) + Msg[msg::PermanentlyFromRecords];
}

QString editMarriageText(const QString& name) {
    return Msg[msg::EditMarriageOf] + name + Msg[msg::AndJoiner] + PartnerName;
}

// The common hover steps: the prompt into the prompt line, cleared again in
// the button's top band, and the prompt as tool tip while on-screen prompts
// are on.
void hover(QWidget* b, const QString& prompt, double y, bool writePrompt = true, bool topBand = true) {
    frmFamtree& w = famtree();
    if (writePrompt) w.setPrompt(prompt);
    if (topBand && y < twips::top(b) + 50) w.setPrompt(QString());
    b->setToolTip(Config.EnblPrompts != 0 ? w.Label1(0)->text() : QString());
}

// Mouse moves over the command buttons and the couple's marriage button,
// turned into their hover handlers.
class HoverFilter : public QObject {
public:
    using QObject::QObject;

    void watch(QWidget* w, void (*handler)(double)) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
        m_handlers.append({w, handler});
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseMove) return false;
        for (const auto& h : m_handlers)
            if (h.first == watched) {
                h.second(twips::fromPixels(static_cast<QMouseEvent*>(event)->position().y()));
                break;
            }
        return false;
    }

private:
    QList<QPair<QObject*, void (*)(double)>> m_handlers;
};

}  // namespace

void AttachCommandBar(frmFamtree& w) {
    auto connect = [&w](QPushButton* b, void (*click)()) {
        QObject::connect(b, &QPushButton::clicked, &w, [click] { click(); });
    };
    connect(w.commandButton(cmdAddPerson), frmFamtree_butAddPerson_Click);
    connect(w.commandButton(cmdEditMarr), frmFamtree_butEditMarr_Click);
    connect(w.commandButton(cmdSelect), frmFamtree_butSelect_Click);
    connect(w.commandButton(cmdConnect), frmFamtree_butConnect_Click);
    connect(w.commandButton(cmdDisconnect), frmFamtree_butDisconnect_Click);
    connect(w.commandButton(cmdDelete), frmFamtree_butDelete_Click);
    connect(w.commandButton(cmdPrint), frmFamtree_butPrint_Click);
    connect(w.commandButton(cmdUndo), frmFamtree_butUndo_Click);
    connect(w.butPartnersMarried(), frmFamtree_butPartnersMarried_Click);

    // Design tool tips, kept until a hover or the tips' refresh replaces them.
    w.commandButton(cmdSave)->setToolTip(QStringLiteral("Save to Disk"));
    w.commandButton(cmdPrint)->setToolTip(QStringLiteral("Print Menu"));
    w.commandButton(cmdQuit)->setToolTip(QStringLiteral("Close Torvak Family Tree and Exit to Windows"));

    auto* filter = new HoverFilter(&w);
    filter->watch(w.commandButton(cmdAddPerson), frmFamtree_butAddPerson_MouseMove);
    filter->watch(w.commandButton(cmdEditMarr), frmFamtree_butEditMarr_MouseMove);
    filter->watch(w.commandButton(cmdSelect), frmFamtree_butSelect_MouseMove);
    filter->watch(w.commandButton(cmdConnect), frmFamtree_butConnect_MouseMove);
    filter->watch(w.commandButton(cmdDisconnect), frmFamtree_butDisconnect_MouseMove);
    filter->watch(w.commandButton(cmdDelete), frmFamtree_butDelete_MouseMove);
    filter->watch(w.commandButton(cmdPrint), frmFamtree_butPrint_MouseMove);
    filter->watch(w.commandButton(cmdQuit), frmFamtree_butQuit_MouseMove);
    filter->watch(w.butPartnersMarried(), frmFamtree_butPartnersMarried_MouseMove);
}

// ---- Clicks ----------------------------------------------------------------

// Every add or connect road starts and ends here: what one road added for a
// possible roll-back is never taken back by the next.
void frmFamtree_butAddPerson_Click() {
    RoadScope road(RoadKind::Adding);
    if (Config.PersonCount >= limits::MaxPersons) {
        MsgBox(Msg[msg::MaximumPeopleReached], mb::OKOnly | mb::Critical, QStringLiteral("Problem"));
        return;
    }
    if (liveCount() < 1) {
        Config.CurrentPerson = Config.PersonCount + 1;
        PrepareAddPerson();
    } else {
        ShowConnectAs();
    }
}

void frmFamtree_butConnect_Click() {
    famtree().setPrompt(Msg[msg::SelectRelationshipFromList]);
    CancelFlag = false;
    RoadScope road(RoadKind::Connecting);
    ShowConnectAs();
}

void frmFamtree_butDisconnect_Click() {
    ShowDisconnectAs();
}

void frmFamtree_butEditMarr_Click() {
    RoadScope road(RoadKind::EditingMarriage);
    ShowMarriageInput();
}

void frmFamtree_butPartnersMarried_Click() {
    frmFamtree_butEditMarr_Click();
}

void frmFamtree_butSelect_Click() {
    CurrentRoad.stopConnecting();
    ShowSelectPerson(SelectedRec.PerNum);
}

// Reports can always go to a PDF file, so the chooser opens with or without
// an installed printer.
void frmFamtree_butPrint_Click() {
    // The person editor waits, disabled, under a chooser opened over it.
    if (!ShowPrintWhat(&famtree()) && CurrentRoad.editing())
        if (frmEditPerson* editor = loadedEditPerson()) editor->setEnabled(true);
}

void frmFamtree_butUndo_Click() {
    if (!RestoreUndo(DataPath))
        MsgBox(QStringLiteral("Torvak Family Tree could not put your family records back as they were ") +
                   QStringLiteral("before the last change."),
               mb::OKOnly | mb::Exclamation, QStringLiteral("Undo"));
    // The view keeps the state too, or the next redraw would enable it again.
    famtree().view().command[cmdUndo].enabled = false;
    button(cmdUndo)->setEnabled(false);
}

// ---- Tool tips ---------------------------------------------------------------

void SetCommandBarToolTips() {
    frmFamtree& w = famtree();
    const QString name = selectedNameToFit();
    if (liveCount() >= 1)
        button(cmdAddPerson)->setToolTip(Msg[msg::AddNewPersonTo] + name + Msg[msg::AsARelation]);
    button(cmdConnect)->setToolTip(Msg[msg::FindAndConnectRecordedPersonTo] + name + Msg[msg::AsARelation]);
    button(cmdEditMarr)->setToolTip(editMarriageText(name));
    w.butPartnersMarried()->setToolTip(editMarriageText(name));
    button(cmdDisconnect)
        ->setToolTip(Msg[msg::DisconnectPrefix] + name +
                     QStringLiteral(" from displayed partners and children and/or parents and siblings."));
    button(cmdDelete)->setToolTip(deleteText());
}

// ---- Hovers ----------------------------------------------------------------

void frmFamtree_butAddPerson_MouseMove(double y) {
    const bool anybody = liveCount() >= 1;
    hover(button(cmdAddPerson),
          anybody ? QStringLiteral("Add NEW relation to ") + selectedNameToFit() : QString(), y, anybody);
}

void frmFamtree_butConnect_MouseMove(double y) {
    hover(button(cmdConnect),
          Msg[msg::FindAndConnectRecordedPersonTo] + selectedNameToFit() + Msg[msg::AsARelation], y);
}

void frmFamtree_butDisconnect_MouseMove(double y) {
    hover(
        button(cmdDisconnect),
        Msg[msg::DisconnectPrefix] + selectedNameToFit() + Msg[msg::FromParentsSiblingsAndOrPartnerChildren],
        y);
}

void frmFamtree_butEditMarr_MouseMove(double y) {
    hover(button(cmdEditMarr), editMarriageText(selectedNameToFit()), y);
}

void frmFamtree_butPartnersMarried_MouseMove(double y) {
    hover(famtree().butPartnersMarried(), editMarriageText(selectedNameToFit()), y, true, false);
}

void frmFamtree_butDelete_MouseMove(double y) {
    hover(button(cmdDelete), deleteText(), y);
}

void frmFamtree_butSelect_MouseMove(double y) {
    frmFamtree& w = famtree();
    QPushButton* b = button(cmdSelect);
    // Its tip is the fixed text, not the prompt.
    b->setToolTip(Config.EnblPrompts != 0 ? QStringLiteral("Select a Person from the Records") : QString());
    w.setPrompt(Msg[msg::SelectPersonFromRecords]);
    if (y < twips::top(b) + 50) w.setPrompt(QString());
}

void frmFamtree_butPrint_MouseMove(double y) {
    hover(button(cmdPrint), Msg[msg::PrintMenuHint], y);
}

void frmFamtree_butQuit_MouseMove(double y) {
    hover(button(cmdQuit), Msg[msg::ExitToWindowsHint], y);
    navigation().hidePopup();
}
