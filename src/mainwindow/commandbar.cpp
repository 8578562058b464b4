#include "mainwindow/commandbar.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "database/messages.h"
#include "database/namefit.h"
#include "database/names.h"
#include "database/newconct.h"
#include "database/road.h"
#include "database/undo.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/personeditor.h"
#include "mainwindow/deleteperson.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/navigation.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/twips.h"
#include "print/print.h"
#include "relations/addingroads.h"
#include "relations/connectingroads.h"
#include "relations/relations.h"
#include "windowhelpers/roadreport.h"

namespace {

QPushButton* button(CommandButton b) {
    return theMainWindow().commandButton(b);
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
    return Msg[msg::DeletePrefix] + Trim(theMainWindow().view().selectedTip) +
           Msg[msg::PermanentlyFromRecords];
}

QString editMarriageText(const QString& name) {
    return Msg[msg::EditMarriageOf] + name + Msg[msg::AndJoiner] + theMainWindow().view().couple.partnerName;
}

// The common hover steps: the prompt into the prompt line, cleared again in
// the button's top band, and the prompt as tool tip while on-screen prompts
// are on.
void hover(QWidget* b, const QString& prompt, double y, bool writePrompt = true, bool topBand = true) {
    MainWindow& w = theMainWindow();
    if (writePrompt) w.setPrompt(prompt);
    if (topBand && y < twips::top(b) + 50) w.setPrompt(QString());
    b->setToolTip(Config.EnblPrompts != 0 ? w.promptLine()->text() : QString());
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

void AttachCommandBar(MainWindow& w) {
    auto connect = [&w](QPushButton* b, void (*click)()) {
        QObject::connect(b, &QPushButton::clicked, &w, [click] { click(); });
    };
    connect(w.commandButton(cmdAddPerson), StartAddingPerson);
    connect(w.commandButton(cmdEditMarr), EditShownMarriage);
    connect(w.commandButton(cmdSelect), ChoosePersonFromList);
    connect(w.commandButton(cmdConnect), StartConnectingPerson);
    connect(w.commandButton(cmdDisconnect), DisconnectSelectedPerson);
    connect(w.commandButton(cmdDelete), DeleteSelectedPerson);
    connect(w.commandButton(cmdPrint), ChooseReport);
    connect(w.commandButton(cmdUndo), UndoLastChange);
    connect(w.butPartnersMarried(), EditShownMarriage);

    // Design tool tips, kept until a hover or the tips' refresh replaces them.
    w.commandButton(cmdSave)->setToolTip(QStringLiteral("Save to Disk"));
    w.commandButton(cmdPrint)->setToolTip(QStringLiteral("Print Menu"));
    w.commandButton(cmdQuit)->setToolTip(QStringLiteral("Close Torvak Family Tree and Exit to Windows"));

    auto* filter = new HoverFilter(&w);
    filter->watch(w.commandButton(cmdAddPerson), ShowAddPersonHint);
    filter->watch(w.commandButton(cmdEditMarr), ShowEditMarriageHint);
    filter->watch(w.commandButton(cmdSelect), ShowChoosePersonHint);
    filter->watch(w.commandButton(cmdConnect), ShowConnectHint);
    filter->watch(w.commandButton(cmdDisconnect), ShowDisconnectHint);
    filter->watch(w.commandButton(cmdDelete), ShowDeleteHint);
    filter->watch(w.commandButton(cmdPrint), ShowPrintHint);
    filter->watch(w.commandButton(cmdQuit), ShowQuitHint);
    filter->watch(w.butPartnersMarried(), ShowPartnersMarriedHint);
}

// ---- Clicks ----------------------------------------------------------------

void StartAddingPerson() {
    addNewPerson(theMainWindow().view().couple);
}

// Every connect road starts and ends here with a road of its own.
void StartConnectingPerson() {
    theMainWindow().setPrompt(Msg[msg::SelectRelationshipFromList]);
    CancelFlag = false;
    Road road;
    road.kind = RoadKind::Connecting;
    road.couple = theMainWindow().view().couple;
    connectRelative(road);
}

void DisconnectSelectedPerson() {
    ShowDisconnectDialog(theMainWindow().view().couple.partner);
}

void RearrangeShownFamily() {
    ShowRearrangeDialog(theMainWindow().view().couple);
}

void EditShownMarriage() {
    Road road;
    road.kind = RoadKind::EditingMarriage;
    road.couple = theMainWindow().view().couple;
    ShowMarriageEditor(road);
}

void ChoosePersonFromList() {
    ShowPersonPicker(SelectedRec.PerNum, FinderSearch, PickerPurpose::EditOrView);
}

// Reports can always go to a PDF file, so the chooser opens with or without
// an installed printer.
void ChooseReport() {
    // The person editor waits, disabled, under a chooser opened over it.
    if (!ShowReportChooser(&theMainWindow(), theMainWindow().view().couple))
        if (PersonEditor* editor = loadedPersonEditor(); editor && editor->road().editing())
            editor->setEnabled(true);
}

void UndoLastChange() {
    if (const WriteResult restored = RestoreUndo(DataPath); !restored) ShowWriteFailure(restored.failure());
    // The view keeps the state too, or the next redraw would enable it again.
    theMainWindow().view().command[cmdUndo].enabled = false;
    button(cmdUndo)->setEnabled(false);
}

// ---- Tool tips ---------------------------------------------------------------

void SetCommandBarToolTips() {
    MainWindow& w = theMainWindow();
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

void ShowAddPersonHint(double y) {
    const bool anybody = liveCount() >= 1;
    hover(button(cmdAddPerson),
          anybody ? QStringLiteral("Add NEW relation to ") + selectedNameToFit() : QString(), y, anybody);
}

void ShowConnectHint(double y) {
    hover(button(cmdConnect),
          Msg[msg::FindAndConnectRecordedPersonTo] + selectedNameToFit() + Msg[msg::AsARelation], y);
}

void ShowDisconnectHint(double y) {
    hover(
        button(cmdDisconnect),
        Msg[msg::DisconnectPrefix] + selectedNameToFit() + Msg[msg::FromParentsSiblingsAndOrPartnerChildren],
        y);
}

void ShowEditMarriageHint(double y) {
    hover(button(cmdEditMarr), editMarriageText(selectedNameToFit()), y);
}

void ShowPartnersMarriedHint(double y) {
    hover(theMainWindow().butPartnersMarried(), editMarriageText(selectedNameToFit()), y, true, false);
}

void ShowDeleteHint(double y) {
    hover(button(cmdDelete), deleteText(), y);
}

void ShowChoosePersonHint(double y) {
    MainWindow& w = theMainWindow();
    QPushButton* b = button(cmdSelect);
    // Its tip is the fixed text, not the prompt.
    b->setToolTip(Config.EnblPrompts != 0 ? QStringLiteral("Select a Person from the Records") : QString());
    w.setPrompt(Msg[msg::SelectPersonFromRecords]);
    if (y < twips::top(b) + 50) w.setPrompt(QString());
}

void ShowPrintHint(double y) {
    hover(button(cmdPrint), Msg[msg::PrintMenuHint], y);
}

void ShowQuitHint(double y) {
    hover(button(cmdQuit), Msg[msg::ExitToWindowsHint], y);
    navigation().hidePopup();
}
