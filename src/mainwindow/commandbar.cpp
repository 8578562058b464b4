#include "mainwindow/commandbar.h"

#include <functional>

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "database/messages.h"
#include "database/namefit.h"
#include "database/names.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/undo.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/personeditor.h"
#include "editing/road.h"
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

// The selected person's name as the tips and prompts give it. Nobody
// selected gives no name rather than whoever was read last.
QString selectedNameToFit(const OpenFamily& family) {
    if (family.selected.PerNum < 1) return QString();
    return PersonNameToFit(family, 3000, family.selected.PerNum, nameMeasurer());
}

QString deleteText(const FamilyView& view) {
    return Msg[msg::DeletePrefix] + Trim(view.selectedTip) + Msg[msg::PermanentlyFromRecords];
}

QString editMarriageText(const FamilyView& view, const QString& name) {
    return Msg[msg::EditMarriageOf] + name + Msg[msg::AndJoiner] + view.couple.partnerName;
}

// The common hover steps: the prompt into the prompt line, cleared again in
// the button's top band, and the prompt as tool tip while on-screen prompts
// are on.
void hover(MainWindow& w, QWidget* b, const QString& prompt, double y, bool writePrompt = true,
           bool topBand = true) {
    const OpenFamily& family = w.family();
    if (writePrompt) w.setPrompt(prompt);
    if (topBand && y < twips::top(b) + 50) w.setPrompt(QString());
    b->setToolTip(family.config.EnblPrompts != 0 ? w.promptLine()->text() : QString());
}

// Mouse moves over the command buttons and the couple's marriage button,
// turned into their hover handlers.
class HoverFilter : public QObject {
public:
    explicit HoverFilter(MainWindow& window) : QObject(&window), m_window(window) {}

    void watch(QWidget* w, void (*handler)(MainWindow&, double)) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
        m_handlers.append({w, handler});
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseMove) return false;
        for (const auto& h : m_handlers)
            if (h.first == watched) {
                h.second(m_window, twips::fromPixels(static_cast<QMouseEvent*>(event)->position().y()));
                break;
            }
        return false;
    }

private:
    MainWindow& m_window;
    QList<QPair<QObject*, void (*)(MainWindow&, double)>> m_handlers;
};

}  // namespace

void AttachCommandBar(MainWindow& w) {
    auto connect = [&w](QPushButton* b, void (*click)(OpenFamily&)) {
        QObject::connect(b, &QPushButton::clicked, &w, [&w, click] { click(w.family()); });
    };
    auto connectWithView = [&w](QPushButton* b, void (*click)(OpenFamily&, FamilyView&)) {
        QObject::connect(b, &QPushButton::clicked, &w, [&w, click] { click(w.family(), w.view()); });
    };
    connectWithView(w.commandButton(cmdAddPerson), StartAddingPerson);
    connectWithView(w.commandButton(cmdEditMarr), EditShownMarriage);
    connect(w.commandButton(cmdSelect), ChoosePersonFromList);
    connectWithView(w.commandButton(cmdConnect), StartConnectingPerson);
    connectWithView(w.commandButton(cmdDisconnect), DisconnectSelectedPerson);
    connect(w.commandButton(cmdDelete), DeleteSelectedPerson);
    connectWithView(w.commandButton(cmdPrint), ChooseReport);
    connectWithView(w.commandButton(cmdUndo), UndoLastChange);
    connectWithView(w.butPartnersMarried(), EditShownMarriage);

    // Design tool tips, kept until a hover or the tips' refresh replaces them.
    w.commandButton(cmdSave)->setToolTip(QStringLiteral("Save to Disk"));
    w.commandButton(cmdPrint)->setToolTip(QStringLiteral("Print Menu"));
    w.commandButton(cmdQuit)->setToolTip(QStringLiteral("Close Torvak Family Tree and Exit to Windows"));

    auto* filter = new HoverFilter(w);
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

void StartAddingPerson(OpenFamily& family, FamilyView& view) {
    addNewPerson(family, view.couple);
}

// Every connect road starts and ends here with a road of its own, under one
// guard.
void StartConnectingPerson(OpenFamily& family, FamilyView& view) {
    theMainWindow().setPrompt(Msg[msg::SelectRelationshipFromList]);
    Road road(family);
    road.kind = RoadKind::Connecting;
    road.couple = view.couple;
    // The guard has shown a failure; nothing else follows either way.
    static_cast<void>(RunRoad(family, [&road] { return connectRelative(road); }));
}

void DisconnectSelectedPerson(OpenFamily& family, FamilyView& view) {
    ShowDisconnectDialog(family, view.couple.partner);
}

void RearrangeShownFamily(OpenFamily& family, FamilyView& view) {
    ShowRearrangeDialog(family, view.couple);
}

void EditShownMarriage(OpenFamily& family, FamilyView& view) {
    Road road(family);
    road.kind = RoadKind::EditingMarriage;
    road.couple = view.couple;
    // The guard has shown a failure; nothing else follows either way.
    static_cast<void>(RunRoad(family, [&road]() -> RecordChange {
        // The editor names the couple: a partner who cannot be read is never
        // shown as a blank; the road stops before the window.
        for (const int named : {int(road.family().selected.PerNum), road.couple.partner}) {
            if (named < 1) continue;
            if (const PersonRead read = PersonToShowOrFailure(road.family(), named); !read)
                return FileResult(read.failure());
        }
        return ShowMarriageEditor(road, PersonRecord(), writeShownMarriage(road)).written;
    }));
}

void ChoosePersonFromList(OpenFamily& family) {
    ShowPersonPicker(family, family.selected.PerNum, FinderSearch, PickerPurpose::EditOrView);
}

// Reports can always go to a PDF file, so the chooser opens with or without
// an installed printer.
void ChooseReport(OpenFamily& family, FamilyView& view) {
    // The person editor waits, disabled, under a chooser opened over it.
    if (!ShowReportChooser(family, &theMainWindow(), view.couple))
        if (PersonEditor* editor = loadedPersonEditor(); editor && editor->road().editing())
            editor->setEnabled(true);
}

void UndoLastChange(OpenFamily& family, FamilyView& view) {
    if (const FileResult restored = RestoreUndo(family); !restored) ShowFileFailure(restored.failure());
    // The view keeps the state too, or the next redraw would enable it again.
    view.command[cmdUndo].enabled = false;
    button(cmdUndo)->setEnabled(false);
}

// ---- Tool tips ---------------------------------------------------------------

void SetCommandBarToolTips(MainWindow& w) {
    const OpenFamily& family = w.family();
    const FamilyView& view = w.view();
    const QString name = selectedNameToFit(family);
    if (family.liveCount() >= 1)
        w.commandButton(cmdAddPerson)->setToolTip(Msg[msg::AddNewPersonTo] + name + Msg[msg::AsARelation]);
    w.commandButton(cmdConnect)
        ->setToolTip(Msg[msg::FindAndConnectRecordedPersonTo] + name + Msg[msg::AsARelation]);
    w.commandButton(cmdEditMarr)->setToolTip(editMarriageText(view, name));
    w.butPartnersMarried()->setToolTip(editMarriageText(view, name));
    w.commandButton(cmdDisconnect)
        ->setToolTip(Msg[msg::DisconnectPrefix] + name +
                     QStringLiteral(" from displayed partners and children and/or parents and siblings."));
    w.commandButton(cmdDelete)->setToolTip(deleteText(view));
}

// ---- Hovers ----------------------------------------------------------------

void ShowAddPersonHint(MainWindow& w, double y) {
    const OpenFamily& family = w.family();
    const bool anybody = family.liveCount() >= 1;
    hover(w, w.commandButton(cmdAddPerson),
          anybody ? QStringLiteral("Add NEW relation to ") + selectedNameToFit(family) : QString(), y,
          anybody);
}

void ShowConnectHint(MainWindow& w, double y) {
    const OpenFamily& family = w.family();
    hover(w, w.commandButton(cmdConnect),
          Msg[msg::FindAndConnectRecordedPersonTo] + selectedNameToFit(family) + Msg[msg::AsARelation], y);
}

void ShowDisconnectHint(MainWindow& w, double y) {
    const OpenFamily& family = w.family();
    hover(w, w.commandButton(cmdDisconnect),
          Msg[msg::DisconnectPrefix] + selectedNameToFit(family) +
              Msg[msg::FromParentsSiblingsAndOrPartnerChildren],
          y);
}

void ShowEditMarriageHint(MainWindow& w, double y) {
    const OpenFamily& family = w.family();
    const FamilyView& view = w.view();
    hover(w, w.commandButton(cmdEditMarr), editMarriageText(view, selectedNameToFit(family)), y);
}

void ShowPartnersMarriedHint(MainWindow& w, double y) {
    const OpenFamily& family = w.family();
    const FamilyView& view = w.view();
    hover(w, w.butPartnersMarried(), editMarriageText(view, selectedNameToFit(family)), y, true, false);
}

void ShowDeleteHint(MainWindow& w, double y) {
    const FamilyView& view = w.view();
    hover(w, w.commandButton(cmdDelete), deleteText(view), y);
}

void ShowChoosePersonHint(MainWindow& w, double y) {
    const OpenFamily& family = w.family();
    QPushButton* b = w.commandButton(cmdSelect);
    // Its tip is the fixed text, not the prompt.
    b->setToolTip(family.config.EnblPrompts != 0 ? QStringLiteral("Select a Person from the Records")
                                                 : QString());
    w.setPrompt(Msg[msg::SelectPersonFromRecords]);
    if (y < twips::top(b) + 50) w.setPrompt(QString());
}

void ShowPrintHint(MainWindow& w, double y) {
    hover(w, w.commandButton(cmdPrint), Msg[msg::PrintMenuHint], y);
}

void ShowQuitHint(MainWindow& w, double y) {
    hover(w, w.commandButton(cmdQuit), Msg[msg::ExitToWindowsHint], y);
    w.navigation().hidePopup();
}
