/*
 * Runs the single person editor: a dialog whose boxes, captions and tab order are built from the
 * person field table, and whose typing and box-leaving store each field into the person record it
 * holds. personEditor hands out the one live editor, replacing it when it was unloaded or belongs
 * to another family; setRoad or startEditing then fix the road and family it works for. Typing
 * marks the data changed and enables OK; leaving a box trims, capitalises and stores it through
 * storeBox, where dates are normalised and a date later than today is warned about once the focus
 * has settled. eventFilter routes key, focus and hover events of the boxes and buttons to these
 * handlers, and unload ends the road and deletes the window unless a modal run is still on the
 * stack.
 */
#include "editing/personeditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>

#include "database/dates.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/recordhelpers.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/road.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/colour.h"
#include "platform/gui/twips.h"
#include "windowhelpers/picturebox.h"
#include "windowhelpers/storedwidth.h"
#include "windowhelpers/windowhelpers.h"

namespace {

// The one editor the program keeps; the QPointer turns null once the window is deleted, and
// together with unloaded() decides whether personEditor builds a new one.
QPointer<PersonEditor> g_editor;

// Empty when no person is selected (PerNum below 1); otherwise the selected person's name
// shortened by PersonNameToFit to the width given, as the hover tips ask for with 3000.
QString selectedName(const OpenFamily& family, int width) {
    if (family.selected.PerNum < 1) return QString();
    return PersonNameToFit(family, width, family.selected.PerNum, nameMeasurer());
}

}  // namespace

namespace {
// The right-hand column of buttons moves over by as much as the window widened.
constexpr double kWider = PersonEditorWidening;
// The notes box of a person being entered for an adding or connecting road.
constexpr double kEnteringNotesHeight = 2900;
// Left edge shared by every control of the right-hand column, e.g. OK, Cancel, the browse and
// relatives panels and Options.
constexpr double kRightColumn = 8000 + kWider;
// The window's height, frame included: the family panel at its foot ends
// at 7170, and the 85 twips left under it keep the whole window on a 1366 x
// 768 screen at 150% (the design's 225 took it 12 pixels past the free area).
constexpr double kEditorHeight = 7660;
}  // namespace

// Hands out the editor for family: an editor loaded for another family is unloaded first, so that
// the check below finds it unloaded and builds a fresh one for this family.
PersonEditor& personEditor(OpenFamily& family) {
    // The editor works on one family at a time: one loaded for another
    // family ends its road and goes, and a new one is loaded for this one.
    if (PersonEditor* loaded = loadedPersonEditor(); loaded && &loaded->family() != &family) loaded->unload();
    // An unloaded editor is not reused even while its object still exists waiting for deleteLater;
    // a new window takes its place in g_editor.
    if (!g_editor || g_editor->unloaded()) g_editor = new PersonEditor(family);
    return *g_editor;
}

// Null both when no editor was ever made and when the last one was unloaded, so callers never
// reach a window whose road has ended.
PersonEditor* loadedPersonEditor() {
    if (!g_editor || g_editor->unloaded()) return nullptr;
    return g_editor;
}

// The family follows the road, so a road over another family moves the editor there too.
void PersonEditor::setRoad(Road& road) {
    m_road = &road;
    m_family = &road.family();
    // A person entered for an adding or connecting road has the taller notes box.
    if (road.adding() || road.connecting()) twips::setHeight(m_notes, kEnteringNotesHeight);
}

// Puts the editor back on its own editing road; unlike setRoad, it also resets the notes box to
// the table's height, undoing the taller box a previous adding or connecting road left.
void PersonEditor::startEditing(OpenFamily& family) {
    m_family = &family;
    // The editor's own road keeps what it holds unless another family is
    // being edited.
    if (&m_editingRoad.family() != &family) m_editingRoad = Road(family);
    m_road = &m_editingRoad;
    // The kind is set on every call, including when the old road was kept.
    m_editingRoad.kind = RoadKind::Editing;
    twips::setHeight(m_notes, personFieldRule(PersonField::Notes).boxAt.height);
}

void PersonEditor::clearPerson() {
    // Forgets any unread-record failure and the typed birth date before the record and notes text
    // are emptied.
    m_unreadable.reset();
    m_birthDateTyped = false;
    m_person = PersonRecord();
    m_person.FirstNote = -1;
    m_notesText.clear();
}

// Clearing the typed flag makes storeBox's family-name case leave this stored name in place until
// the user types into the box again.
void PersonEditor::keepStoredFamilyName(const PersonRecord& stored) {
    m_person.FamName = stored.FamName;
    m_familyNameTyped = false;
}

void UnloadPersonEditor() {
    if (PersonEditor* w = loadedPersonEditor()) w->unload();
}

void ShowDateError(const QString& text) {
    MsgBox(text, mb::OKOnly, QStringLiteral("Date Error"));
}

// ---- Loading ------------------------------------------------------------------

PersonEditor::PersonEditor(OpenFamily& family)
    : DialogBase(QStringLiteral("frmEditPerson")), m_family(&family), m_editingRoad(family) {
    // Set before anything is built; while it holds, autoCapToggled changes the check box texts and
    // the record's AutoCapOff without enabling OK or marking the data changed.
    m_loading = true;
    setFormSize(10000 + kWider, kEditorHeight);
    setHelpContext(helptopic::EditingPerson);

    // The order matters: setTabOrders and connectControls read the boxes, m_butSex and the
    // buttons, so the builders must have run first.
    buildFieldBoxes();
    buildButtons();
    buildFamilyPanel();
    setTabOrders();
    connectControls();

    // Blanks every box after the text signals are connected, so any textChanged this fires runs
    // boxChanged; the flag is cleared again right after.
    Draw3DBorder(*m_topBar);
    for (const PersonFieldRule& rule : personFieldTable()) setBoxText(rule.field, QString());
    // Undoes a dataChanged that the blanking above may have set, so a fresh editor starts with
    // nothing to save.
    m_dataChanged = false;
    setBusyPointer(false);
}

void PersonEditor::buildFieldBoxes() {
    m_topBar = makeControl<PictureBox>(QStringLiteral("picTopBar"), 40, 40, 9780 + kWider, 420);
    m_statusLine = makeControl<PictureBox>(QStringLiteral("picEditStatusText"), 60, 60, 6400, 300, m_topBar);
    // Moves right with the widening, so the person number stays at the right end of the top bar.
    m_personNumberLine =
        makeControl<PictureBox>(QStringLiteral("picNumOfRecords"), 6900 + kWider, 60, 2800, 300, m_topBar);

    m_namesFrame = makeFrame(QStringLiteral("Frame1"), 40, 520, 7800 + kWider, 1000);
    // Each table row makes one caption and one box; rows marked inNamesFrame are placed inside the
    // names frame, the others directly on the dialog, with coordinates taken from the row.
    for (const PersonFieldRule& rule : personFieldTable()) {
        QWidget* parent = rule.inNamesFrame ? m_namesFrame : nullptr;
        const FieldPlace& c = rule.captionAt;
        const FieldPlace& b = rule.boxAt;
        m_captions[index(rule.field)] =
            makeLabel(QStringLiteral("Label1%1").arg(rule.label), personFieldCaption(rule.field), c.left,
                      c.top, c.width, c.height, parent);
        const QString boxName = QStringLiteral("Text%1").arg(rule.box);
        if (rule.field == PersonField::Notes) {
            // Notes is the only multi-line box; Tab moves the focus on instead of typing a tab,
            // matching the one-line boxes.
            m_notes = makeTextArea(boxName, b.left, b.top, b.width, b.height, parent);
            m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            m_notes->setTabChangesFocus(true);
            m_boxes[index(rule.field)] = m_notes;
        } else {
            auto* line = makeTextBox(boxName, b.left, b.top, b.width, b.height, parent);
            // Only rows with a positive typedLimit stop typing at the width the family file holds;
            // the others take any length here.
            if (rule.typedLimit > 0) StopAtStoredWidth(line, {{KeptIn::FamilyFile, rule.typedLimit}});
            m_boxes[index(rule.field)] = line;
        }
    }
    // The sex button lies over the sex caption, and the sex in words over the
    // sex box, shown only while the sex may not be changed.
    m_butSex = makeButton(QStringLiteral("butSex"), QStringLiteral("Se&x:"), 80, 540, 620, 345, m_namesFrame);
    m_fixedSexLabel = makeLabel(QStringLiteral("Label3"), QString(), 780, 585, 930, 285, m_namesFrame);
    m_fixedSexLabel->hide();
    // Where showAge prints the person's age; storeBox shows it when the death date is stored.
    m_ageLine = makeControl<PictureBox>(QStringLiteral("picAge"), 5700, 540, 2000, 345, m_namesFrame);
}

void PersonEditor::buildButtons() {
    m_butOK = makeButton(QStringLiteral("butOKEdit"), Msg[msg::OkButton], kRightColumn, 520, 1650, 400);
    m_butCancel =
        makeButton(QStringLiteral("butCancel"), Msg[msg::CancelButton], kRightColumn, 980, 1650, 400);
    // The browse buttons are placed relative to this panel, so the three sit 420 twips apart from
    // 280 down inside it.
    m_browsePanel = makeControl<PictureBox>(QStringLiteral("picBrowse"), kRightColumn, 1480, 1650, 1560);
    m_butForward =
        makeButton(QStringLiteral("butForward"), Msg[msg::ForwardButton], 100, 280, 1450, 360, m_browsePanel);
    m_butBack =
        makeButton(QStringLiteral("butBack"), Msg[msg::BackButton], 100, 700, 1450, 360, m_browsePanel);
    m_butSearch =
        makeButton(QStringLiteral("butSearch"), Msg[msg::SearchButton], 100, 1120, 1450, 360, m_browsePanel);
    // The four relatives buttons are children of this panel, each 420 twips below the last,
    // starting 280 down inside it.
    m_relativesPanel = makeControl<PictureBox>(QStringLiteral("picRelies"), kRightColumn, 3100, 1650, 1980);
    m_butParents = makeButton(QStringLiteral("butParents"), QStringLiteral("P&arents"), 100, 280, 1450, 360,
                              m_relativesPanel);
    m_butPartners = makeButton(QStringLiteral("butPartners"), Msg[msg::PartnersButton], 100, 700, 1450, 360,
                               m_relativesPanel);
    m_butSiblings = makeButton(QStringLiteral("butSiblings"), QStringLiteral("S&iblings"), 100, 1120, 1450,
                               360, m_relativesPanel);
    m_butChildren = makeButton(QStringLiteral("butChildren"), Msg[msg::ChildrenButton], 100, 1540, 1450, 360,
                               m_relativesPanel);
    m_butConfigure =
        makeButton(QStringLiteral("butConfigure"), QStringLiteral("Options"), kRightColumn, 5180, 1650, 360);
    m_butHelp = makeButton(QStringLiteral("butHelp"), Msg[msg::HelpButton], kRightColumn, 5600, 1650, 360);
    // The check box and the off label share the same spot; loadAutoCapSetting shows one of them
    // and hides the other.
    m_autoCapCheckBox = makeCheckBox(QStringLiteral("chkAutoCap"), QStringLiteral("Auto Cap is On"),
                                     kRightColumn, 6060, 1900, 300);
    m_autoCapOffLabel = makeLabel(QStringLiteral("lblAutoCap"), QStringLiteral("AutoCap is Off"),
                                  kRightColumn, 6090, 1900, 285);
    m_autoCapOffLabel->setToolTip(
        QStringLiteral("Click on the 'Options' button to enable Auto-capitalization of names"));
    m_autoCapOffLabel->hide();
}

void PersonEditor::buildFamilyPanel() {
    // Spans the window's width at the foot, holding the parents' names on the left and partners
    // and children on the right.
    m_familyPanel = makeControl<PictureBox>(QStringLiteral("picParents"), 40, 6600, 9780 + kWider, 570);
    m_parentNames =
        makeControl<PictureBox>(QStringLiteral("picParentNames"), 50, 20, 4500, 500, m_familyPanel);
    m_partnersAndChildren = makeControl<PictureBox>(QStringLiteral("picPartnersAndKids"), 4800, 20,
                                                    4930 + kWider, 500, m_familyPanel);
    // An etched divider: a grey line with a white one beside it.
    for (int i = 0; i < 2; ++i) {
        // Both lines are made at the same place; they are separated below once their colours are
        // set.
        auto* l = makeControl<QFrame>(QStringLiteral("Line1%1").arg(i), 0, 40, 15, 490, m_familyPanel);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, i == 0 ? QColor(128, 128, 128) : QColor(255, 255, 255));
        l->setPalette(p);
        m_familyPanelDivider[i] = l;
    }
    // The white line sits at 4720 and the grey one 20 twips to its left, at 4700, giving the
    // etched look between the two name panels.
    twips::setLeft(m_familyPanelDivider[1], 4720);
    twips::setLeft(m_familyPanelDivider[0], twips::left(m_familyPanelDivider[1]) - 20);
}

// The tab order is the order of the field table, the sex button between the
// given names and the sex box.
void PersonEditor::setTabOrders() {
    // Chains each box after the previous one; the sex button is slotted in just before the sex
    // box, so Tab goes from the field before sex to the button, then into the box.
    QWidget* previous = nullptr;
    for (const PersonFieldRule& rule : personFieldTable()) {
        if (rule.field == PersonField::Sex) {
            setTabOrder(previous, m_butSex);
            previous = m_butSex;
        }
        QWidget* w = m_boxes[index(rule.field)];
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
    // After the last field box the tab goes through the buttons in this order, ending on the auto
    // cap check box.
    for (QWidget* w : {static_cast<QWidget*>(m_butOK), static_cast<QWidget*>(m_butCancel),
                       static_cast<QWidget*>(m_butForward), static_cast<QWidget*>(m_butBack),
                       static_cast<QWidget*>(m_butSearch), static_cast<QWidget*>(m_butParents),
                       static_cast<QWidget*>(m_butPartners), static_cast<QWidget*>(m_butSiblings),
                       static_cast<QWidget*>(m_butChildren), static_cast<QWidget*>(m_butConfigure),
                       static_cast<QWidget*>(m_butHelp), static_cast<QWidget*>(m_autoCapCheckBox)}) {
        setTabOrder(previous, w);
        previous = w;
    }
}

void PersonEditor::connectControls() {
    for (const PersonFieldRule& rule : personFieldTable()) {
        const PersonField field = rule.field;
        // Every box gets its hint as both prompt and tooltip before its change signal is wired.
        setHint(box(field), personFieldHint(field), HintTo::PromptAndTooltip, false);
        if (field == PersonField::Notes)
            connect(m_notes, &QPlainTextEdit::textChanged, this, [this] { boxChanged(PersonField::Notes); });
        else
            connect(lineBox(field), &QLineEdit::textChanged, this, [this, field] { boxChanged(field); });
    }
    // Only the user's own typing counts: a fill or a store sets the box by code.
    connect(lineBox(PersonField::BirthDate), &QLineEdit::textEdited, this,
            [this] { m_birthDateTyped = true; });
    // Hover attributes and mouse tracking let HoverEnter and HoverMove reach eventFilter, which
    // calls hoverButton for these buttons; the sex button is not among them.
    for (QPushButton* b : {m_butOK, m_butCancel, m_butBack, m_butForward, m_butSearch, m_butParents,
                           m_butPartners, m_butSiblings, m_butChildren, m_butConfigure, m_butHelp}) {
        b->setAttribute(Qt::WA_Hover, true);
        b->setMouseTracking(true);
    }

    connect(m_butSex, &QPushButton::clicked, this, &PersonEditor::cycleSex);
    connect(m_autoCapCheckBox, &QCheckBox::toggled, this, &PersonEditor::autoCapToggled);
    connect(m_butOK, &QPushButton::clicked, this, &PersonEditor::savePerson);
    connect(m_butCancel, &QPushButton::clicked, this, &PersonEditor::cancelEditing);
    connect(m_butForward, &QPushButton::clicked, this, &PersonEditor::showNextPerson);
    connect(m_butBack, &QPushButton::clicked, this, &PersonEditor::showPreviousPerson);
    connect(m_butSearch, &QPushButton::clicked, this, &PersonEditor::searchPerson);
    connect(m_butParents, &QPushButton::clicked, this, &PersonEditor::showParents);
    connect(m_butPartners, &QPushButton::clicked, this, &PersonEditor::showPartners);
    connect(m_butSiblings, &QPushButton::clicked, this, &PersonEditor::showSiblings);
    connect(m_butChildren, &QPushButton::clicked, this, &PersonEditor::showChildren);
    connect(m_butConfigure, &QPushButton::clicked, this, &PersonEditor::openOptions);
    connect(m_butHelp, &QPushButton::clicked, this, &PersonEditor::showHelp);

    // The focus change is over when the application says so.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, &PersonEditor::tellPendingDate);
}

// Without the disconnect, the focus change from destroying the window would call tellPendingDate
// on an editor already being torn down.
PersonEditor::~PersonEditor() {
    // Hiding the dialog while it is destroyed moves the focus too.
    disconnect(m_focusWatch);
}

// Notes has no line box and yields null here; callers check for Notes before using the result.
QLineEdit* PersonEditor::lineBox(PersonField field) const {
    return field == PersonField::Notes ? nullptr : static_cast<QLineEdit*>(box(field));
}

QString PersonEditor::boxText(PersonField field) const {
    // The notes box holds plain newlines, and the text handed out has each replaced by NL, the
    // line break the records use.
    if (field == PersonField::Notes) return m_notes->toPlainText().replace(QLatin1Char('\n'), NL);
    return lineBox(field)->text();
}

void PersonEditor::setBoxText(PersonField field, const QString& text) {
    if (field == PersonField::Notes) {
        QString plain = text;
        // The reverse of boxText: NL becomes a newline, and any carriage return left over becomes
        // one too.
        plain.replace(NL, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // Setting only on a real difference keeps textChanged, and with it boxChanged and
        // m_notesChanged, from firing when the text is already there.
        if (m_notes->toPlainText() != plain) m_notes->setPlainText(plain);
        return;
    }
    QLineEdit* line = lineBox(field);
    // The box holds what the record holds, or is to hold, once more.
    if (field == PersonField::BirthDate) m_birthDateTyped = false;
    // Equal text returns before setText, so no textChanged is emitted and boxChanged does not run.
    if (line->text() == text) return;
    line->setText(text);
    // A filled box shows the start of its text, as a long phone number does.
    line->setCursorPosition(0);
}

// A linear search of the table; any widget that is not a field box, such as a button or label,
// gives nullopt.
std::optional<PersonField> PersonEditor::fieldOf(const QObject* o) const {
    for (const PersonFieldRule& rule : personFieldTable())
        if (box(rule.field) == o) return rule.field;
    return std::nullopt;
}

// ---- Typing -------------------------------------------------------------------

void PersonEditor::boxChanged(PersonField field) {
    // Forgetting the text last warned about lets the later-than-today warning show again once this
    // box is edited, even if the same date is typed back in.
    m_toldLaterThanToday[index(field)].clear();
    m_dataChanged = true;
    m_butOK->setEnabled(true);
    if (field == PersonField::FamilyName) {
        m_familyNameTyped = true;
        // The record follows the family name box on each keystroke, trimmed, so the family panel
        // and other readers see the name before the box is left.
        m_person.FamName = Trim(boxText(PersonField::FamilyName));
    } else if (field == PersonField::Baptised) {
        // Only "Yes", "No" or nothing ever stands in the box.
        const QString first = boxText(PersonField::Baptised).left(1);
        if (first.compare(Msg[msg::YesKey], Qt::CaseInsensitive) == 0)
            m_person.Bap = Msg[msg::Yes];
        else if (first.compare(Msg[msg::NoKey], Qt::CaseInsensitive) == 0)
            m_person.Bap = Msg[msg::No];
        else if (first == QStringLiteral(" "))
            m_person.Bap = QString();
        // This setBoxText fires boxChanged once more; on that pass the box already holds
        // Trim(Bap), so the text matches and setBoxText returns without setting it again.
        setBoxText(PersonField::Baptised, Trim(m_person.Bap));
        const bool no = boxText(PersonField::Baptised) == Msg[msg::No];
        for (const PersonField f : {PersonField::BaptismDate, PersonField::BaptismPlace}) {
            box(f)->setVisible(!no);
            caption(f)->setVisible(!no);
        }
        // A No hides baptism date and place and empties both boxes and both record members, so no
        // baptism data is kept for an unbaptised person.
        if (no) {
            setBoxText(PersonField::BaptismDate, QString());
            setBoxText(PersonField::BaptismPlace, QString());
            m_person.DOBap = QString();
            m_person.Baptisplace = QString();
        }
    } else if (field == PersonField::Notes) {
        m_notesChanged = true;
    }
}

void PersonEditor::boxEntered(PersonField field) {
    // Entering a one-line box selects its text so typing replaces it; the notes box keeps its
    // cursor.
    if (field != PersonField::Notes) lineBox(field)->selectAll();
}

void PersonEditor::boxLeft(PersonField field) {
    // Only the two name boxes are trimmed and auto-capitalised on leaving, whether or not anything
    // else changed.
    if (field == PersonField::FamilyName || field == PersonField::GivenNames)
        setBoxText(field, autoCapitalised(Trim(boxText(field))));
    if (m_dataChanged) {
        // The rollback holds m_leavingBox true only while storeBox runs, so a date warning raised
        // inside it is deferred until the focus has moved.
        const QScopedValueRollback leaving(m_leavingBox, true);
        storeBox(field);
    }
    SetBoxBackground(box(field), colour::White);
}

// Returns true when the key was used up here, which makes eventFilter stop it from reaching the
// box.
bool PersonEditor::boxKeyPressed(PersonField field, int key, Qt::KeyboardModifiers modifiers) {
    if (key >= Qt::Key_F3 && key <= Qt::Key_F12 && modifiers == Qt::NoModifier) {
        // In a field without quick keys, F3 to F12 are still swallowed, so they never reach the
        // box.
        if (!personFieldRule(field).quickKeys) return true;
        // The function key becomes a number counting up from 114: F3 gives 114, F4 115, up to F12
        // at 123.
        const QString quick = Trim(AppendQuickKeyText(114 + (key - Qt::Key_F3), QStringLiteral(" ")));
        // An empty quick text or one containing a NUL character inserts nothing, but the key is
        // still used up.
        if (quick.isEmpty() || quick.contains(QChar(0))) return true;
        if (field == PersonField::Notes) {
            QTextCursor c = m_notes->textCursor();
            // Clearing the selection leaves the selected text in place; the quick text goes in at
            // the cursor rather than over the selection.
            c.clearSelection();
            c.insertText(quick);
            m_notes->setTextCursor(c);
        } else {
            QLineEdit* line = lineBox(field);
            const int at = line->cursorPosition();
            const QString text = line->text();
            // The quick text goes in at the cursor: with "Smith" and the cursor at 2, quick text
            // "X" gives "SmXith" and the cursor ends at 3.
            const QString joined = text.left(at) + quick + text.mid(at);
            // A quick text that would not fit the field whole does not go in:
            // the record would keep only its start.
            const int limit = personFieldRule(field).typedLimit;
            if (limit > 0 && !FitsStoredFields(joined, {{KeptIn::FamilyFile, limit}})) return true;
            line->setText(joined);
            line->setCursorPosition(at + static_cast<int>(quick.size()));
        }
        return true;
    }
    // Delete empties the Baptised box and shows baptism date and place again, undoing what a No
    // hid; the key does not act on the box's text itself.
    if (field == PersonField::Baptised && key == Qt::Key_Delete) {
        m_person.Bap = QString();
        setBoxText(PersonField::Baptised, QString());
        for (const PersonField f : {PersonField::BaptismDate, PersonField::BaptismPlace}) {
            box(f)->setVisible(true);
            caption(f)->setVisible(true);
        }
        return true;
    }
    // The notes box keeps every other key, so Return, Up and Down edit the text as usual there.
    if (field == PersonField::Notes) return false;
    // In one-line boxes Down and Up move to the next or previous control as Tab and Shift+Tab
    // would.
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        focusNextPrevChild(key == Qt::Key_Down);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        focusNextPrevChild(true);
        return true;
    }
    // Ctrl+Z in the death place box moves the focus on instead of undoing.
    if (field == PersonField::DeathPlace && key == Qt::Key_Z && modifiers == Qt::ControlModifier) {
        focusNextPrevChild(true);
        return true;
    }
    return false;
}

// ---- Storing ------------------------------------------------------------------

// As soon as the focus has arrived where it was going, and before OK or
// Cancel acts.
void PersonEditor::tellPendingDate() {
    // Runs both from the queued call and from the application's focusChanged; the pending field is
    // reset before telling, so whichever comes second finds nothing to do.
    if (!m_dateToTell) return;
    const PersonField field = *m_dateToTell;
    m_dateToTell.reset();
    tellLaterThanToday(field);
}

// Leaving the box again, the click on OK that leaves it and OK's own storing
// do not repeat the warning until the date is changed.
void PersonEditor::tellLaterThanToday(PersonField field) {
    // The warning waits until the focus has moved on: a box shown while the
    // focus moves leaves it where the next keys do not reach the date.
    if (m_leavingBox) {
        m_dateToTell = field;
        QMetaObject::invokeMethod(this, &PersonEditor::tellPendingDate, Qt::QueuedConnection);
        return;
    }
    const QString typed = boxText(field);
    // No warning once unloaded or while hidden, nor when this exact text was already warned about
    // for the box.
    if (m_unloaded || !isVisible() || typed == m_toldLaterThanToday[index(field)]) return;
    // Remembering the text means the leaving, the OK click and OK's own store of the same date
    // warn once in all.
    m_toldLaterThanToday[index(field)] = typed;
    MsgBox(DateLaterThanTodayMessage(personFieldRule(field).dateCode));
    // The focus goes back to the offending date so it can be corrected.
    box(field)->setFocus();
}

void PersonEditor::normaliseDate(PersonField field) {
    // The field's date code, from the table, tells NormaliseDate which date it is reading and is
    // passed on to SetPersonDate.
    const int code = personFieldRule(field).dateCode;
    QString date = boxText(field);
    // A person's dates only: the marriage date is the marriage editor's.
    const CheckedDate checked = NormaliseDate(date, code, MarriageDate::NotHandedOn);
    // Once unloaded the editor keeps nothing more of what it is left with.
    if (checked.date && !m_unloaded) {
        // A date NormaliseDate could read replaces the typed text in the box and goes into the
        // record member the code names; an unreadable one leaves both unchanged.
        setBoxText(field, *checked.date);
        SetPersonDate(m_person, code, *checked.date);
    }
    // The later-than-today check runs even when no normalised date came back, as long as the entry
    // says so.
    if (checked.entry == DateEntry::LaterThanToday) tellLaterThanToday(field);
}

void PersonEditor::showAge(const QString& yearsText) {
    // The age line is cleared first so the new age does not print over the old one.
    m_ageLine->Cls();
    Print3DText(*m_ageLine, Msg[msg::AgePrefix] + yearsText, 0, 1, 0, 0);
}

void PersonEditor::storeBox(PersonField field) {
    using F = PersonField;
    // A one-shot flag set by Escape, Alt+C and reject: the store that the cancelling click's focus
    // change causes is skipped, and the flag is spent.
    if (m_cancelling) {
        m_cancelling = false;
        return;
    }
    // With nothing changed, only an empty death date refreshes the age line and the life fields;
    // every other box stores nothing.
    if (!m_dataChanged) {
        if (field == F::DeathDate && boxText(F::DeathDate).isEmpty()) {
            m_ageLine->setVisible(true);
            showAge(AgeText(Trim(m_person.DOB), Trim(m_person.DOD)));
            ShowLifeFields(*this);
        }
        return;
    }
    const QString trimmed = Trim(boxText(field));
    const bool notBaptised = boxText(F::Baptised) == Msg[msg::No];
    switch (field) {
        case F::FamilyName:
            // Only a name typed since the last store is taken; keepStoredFamilyName clears the
            // flag so a stored name is left alone.
            if (m_familyNameTyped) {
                m_person.FamName = trimmed;
                m_familyNameTyped = false;
            }
            return;
        case F::BirthDate:
            // A birth date the user did not type in is stored as it was read:
            // a blank stays blank (browsing shows it as "? ??? ????", and a
            // new person gets that date when saved).
            if (!m_birthDateTyped) return;
            if (trimmed == u"?" || trimmed == u"??" || trimmed.isEmpty())
                setBoxText(F::BirthDate, UnknownDate);
            normaliseDate(F::BirthDate);
            // The age is shown from the record's birth and death dates after normaliseDate has
            // updated DOB.
            showAge(YearsBetweenText(Trim(m_person.DOB), Trim(m_person.DOD)));
            return;
        case F::DeathDate:
            // Emptying the death date also empties the burial date in the record and its box,
            // since no burial is kept without a death.
            if (trimmed.isEmpty()) {
                m_person.DOD = QString();
                m_person.InterDate = QString();
                setBoxText(F::BurialDate, QString());
            }
            normaliseDate(F::DeathDate);
            m_ageLine->setVisible(true);
            showAge(AgeText(Trim(m_person.DOB), Trim(m_person.DOD)));
            ShowLifeFields(*this);
            return;
        case F::Baptised:
            // For a baptised person the date box text is taken as it stands; it is normalised when
            // the date box itself is left.
            if (notBaptised) {
                m_person.DOBap = QString();
                setBoxText(F::BaptismDate, QString());
            } else {
                m_person.DOBap = boxText(F::BaptismDate);
            }
            return;
        case F::BaptismDate:
            // An empty date or an unbaptised person stores no baptism date; otherwise the date is
            // normalised and the box's normalised text is kept.
            if (notBaptised || trimmed.isEmpty()) {
                m_person.DOBap = QString();
            } else {
                normaliseDate(F::BaptismDate);
                m_person.DOBap = boxText(F::BaptismDate);
            }
            return;
        case F::BaptismPlace:
            m_person.Baptisplace = notBaptised ? QString() : trimmed;
            return;
        case F::BurialDate:
            if (trimmed.isEmpty()) {
                m_person.InterDate = QString();
            } else {
                normaliseDate(F::BurialDate);
                m_person.InterDate = boxText(F::BurialDate);
            }
            return;
        case F::BurialPlace:
            m_person.InteredPlace = trimmed;
            // A burial place with no burial date puts UnknownDate in the burial date box; the
            // record's InterDate follows when that box is stored.
            if (boxText(F::BurialDate).isEmpty() && !boxText(F::BurialPlace).isEmpty())
                setBoxText(F::BurialDate, UnknownDate);
            return;
        case F::Notes:
            // Notes go into m_notesText, not into the person record.
            m_notesText = trimmed;
            return;
        case F::Sex: {
            // Only the first letter counts, in upper case: "female" stores "F" and shows the
            // Female word; anything not starting with F or M clears the sex and shows SexNotSet.
            const QString first = UCase(trimmed).left(1);
            if (first == u"F") {
                m_person.Sex = QStringLiteral("F");
                setBoxText(F::Sex, Msg[msg::Female]);
            } else if (first == u"M") {
                m_person.Sex = QStringLiteral("M");
                setBoxText(F::Sex, Msg[msg::Male]);
            } else {
                m_person.Sex = QString();
                setBoxText(F::Sex, Msg[msg::SexNotSet]);
            }
            return;
        }
        default:
            // The plain texts: the trimmed text into the record member the
            // field names.
            personFieldRule(field).record.write(m_person, trimmed);
            return;
    }
}

QString PersonEditor::autoCapitalised(const QString& text) const {
    // Unchanged when auto cap is off or the text is blank.
    if (!m_autoCapCheckBox->isChecked() || Trim(text).isEmpty()) return text;
    QString s = text;
    s[0] = s[0].toUpper();
    // Only a letter after a blank; nothing is ever put in lower case.
    for (qsizetype i = 1; i + 1 < s.size(); ++i)
        if (s[i] == u' ') s[i + 1] = s[i + 1].toUpper();
    return s;
}

void PersonEditor::loadAutoCapSetting() {
    // A setting of 1 hides the check box, shows the off label and leaves auto cap unchecked;
    // otherwise the check box follows the selected person's AutoCapOff.
    if (settings::read(settings::AutoCapitalFirstLetter) == 1) {
        m_autoCapCheckBox->hide();
        m_autoCapOffLabel->show();
        m_autoCapCheckBox->setChecked(false);
    } else {
        m_autoCapCheckBox->setChecked(family().selected.AutoCapOff != 1);
    }
    // Called directly because setChecked with the state already set emits no toggled, and the
    // record's AutoCapOff and the box texts must follow the state either way.
    autoCapToggled();
}

void PersonEditor::autoCapToggled() {
    if (m_autoCapCheckBox->isChecked()) {
        m_person.AutoCapOff = 0;
        m_autoCapCheckBox->setText(QStringLiteral("Auto Cap is On"));
        m_autoCapCheckBox->setToolTip(QStringLiteral(
            "Uncheck Auto Cap to switch off the first letter auto-capitalization of names for this person"));
    } else {
        m_person.AutoCapOff = 1;
        m_autoCapCheckBox->setText(QStringLiteral("Auto Cap is Off"));
        m_autoCapCheckBox->setToolTip(QStringLiteral(
            "Check Auto Cap to switch on the first letter auto-capitalization of names for this person"));
    }
    // Outside loading, a toggle is an edit: OK is enabled and the data counts as changed.
    if (!m_loading) {
        m_butOK->setEnabled(true);
        m_dataChanged = true;
    }
}

void PersonEditor::cycleSex() {
    // Cycles not set (or empty), Male, Female and back to not set; any other text, such as a
    // half-typed word, is left and the focus goes into the box instead.
    const QString now = boxText(PersonField::Sex);
    if (now.isEmpty() || now == Msg[msg::SexNotSet])
        setBoxText(PersonField::Sex, Msg[msg::Male]);
    else if (now == Msg[msg::Male])
        setBoxText(PersonField::Sex, Msg[msg::Female]);
    else if (now == Msg[msg::Female])
        setBoxText(PersonField::Sex, Msg[msg::SexNotSet]);
    else
        box(PersonField::Sex)->setFocus();
    // Forcing the changed flag makes storeBox write the sex into the record rather than take its
    // nothing-changed path.
    m_dataChanged = true;
    storeBox(PersonField::Sex);
}

// Reads the record's dates, not the boxes. The pairs are tried in order, and the first one out of
// order shows its Date Error and returns the field to send the user to; nullopt when all six pairs
// pass.
std::optional<PersonField> PersonEditor::checkDateOrder() {
    using F = PersonField;
    // The baptism word from the message table, lowered, so the messages read e.g. "The birthdate
    // is after the baptised date." with whatever that word is.
    const QString bap = Msg[msg::BaptisedField].toLower();
    struct Check {
        QString earlier, later, message;
        PersonField result;
    };
    const QString birth = m_person.DOB, death = m_person.DOD, baptism = m_person.DOBap,
                  burial = m_person.InterDate;
    const Check checks[] = {
        {birth, death, QStringLiteral("The birthdate is after the date of death."), F::BirthDate},
        {birth, baptism, QStringLiteral("The birthdate is after the ") + bap + QStringLiteral(" date."),
         F::BaptismDate},
        {birth, burial, QStringLiteral("The birthdate is after the interment date."), F::BurialDate},
        {baptism, death, QStringLiteral("The ") + bap + QStringLiteral(" is after the date of death."),
         F::BaptismDate},
        {baptism, burial, QStringLiteral("The ") + bap + QStringLiteral(" date is after the interment date."),
         F::BaptismDate},
        {death, burial, QStringLiteral("The date of death is after the interment date."), F::BurialDate},
    };
    for (Check c : checks) {
        if (!DatesInOrder(c.earlier, c.later)) {
            ShowDateError(c.message);
            return c.result;
        }
    }
    return std::nullopt;
}

// ---- Hover texts ----------------------------------------------------------------

void PersonEditor::hoverButton(QPushButton* b) {
    // Fills a tooltip and a prompt for the button under the mouse; buttons not listed here get
    // nothing.
    QString tip;
    QString prompt;
    bool writePrompt = true;
    const QString given = Trim(family().selected.GivenNames);
    const QString familyName = Trim(family().selected.FamName);
    if (b == m_butOK) {
        tip = prompt = Msg[msg::SaveAndReturnHint];
    } else if (b == m_butCancel) {
        tip = QStringLiteral("Close this form.");
        prompt = Msg[msg::DiscardAndReturnHint];
    } else if (b == m_butBack) {
        tip = prompt = QStringLiteral("Show previous record");
    } else if (b == m_butForward) {
        tip = prompt = QStringLiteral("Show next record");
    } else if (b == m_butSearch) {
        tip = prompt = Msg[msg::SelectPersonFromRecords];
    } else if (b == m_butParents) {
        // Parents, Siblings, Options and Help get a tooltip only, so the prompt line keeps its
        // text for them.
        tip = QStringLiteral("Display parents of ") + selectedName(family(), 3000);
        writePrompt = false;
    } else if (b == m_butPartners) {
        tip = QStringLiteral("Display partners of ") + selectedName(family(), 3000);
        prompt = Msg[msg::SelectPartnersOfHint] + given + QStringLiteral(" ") + familyName;
    } else if (b == m_butSiblings) {
        tip = QStringLiteral("Display siblings of ") + selectedName(family(), 3000);
        writePrompt = false;
    } else if (b == m_butChildren) {
        tip = QStringLiteral("Display children of ") + selectedName(family(), 3000);
        prompt = Msg[msg::SelectChildrenOfHint] + given + QStringLiteral(" ") + familyName;
    } else if (b == m_butConfigure) {
        tip = QStringLiteral("Configure Torvak Family Tree Settings");
        writePrompt = false;
    } else if (b == m_butHelp) {
        tip = QStringLiteral("Get Help");
        writePrompt = false;
    } else {
        return;
    }
    // Tooltips show only while the family's configuration enables prompts; otherwise they are
    // emptied.
    b->setToolTip(family().config.EnblPrompts != 0 ? tip : QString());
    if (writePrompt) mainWindow().setPrompt(prompt);
}

// ---- Events -------------------------------------------------------------------

bool PersonEditor::eventFilter(QObject* watched, QEvent* event) {
    // The base filter goes first, and an event it uses up never reaches the box handling below.
    if (DialogBase::eventFilter(watched, event)) return true;
    // Every event of the program passes here: the box is looked for only
    // for the events that concern a box.
    const QEvent::Type type = event->type();
    const bool aboutABox = type == QEvent::KeyPress || type == QEvent::FocusIn || type == QEvent::FocusOut;
    // fieldOf searches the field table, so it runs only for key and focus events; other events see
    // no field.
    const std::optional<PersonField> field = aboutABox ? fieldOf(watched) : std::nullopt;
    switch (type) {
        case QEvent::KeyPress:
            // Keys reach boxKeyPressed only while the dialog is visible; a true answer stops the
            // key before the box sees it.
            if (field && isVisible()) {
                auto* key = static_cast<QKeyEvent*>(event);
                if (boxKeyPressed(*field, key->key(), key->modifiers())) return true;
            }
            break;
        case QEvent::FocusIn:
            if (field) boxEntered(*field);
            if (watched == m_butSex)
                mainWindow().setPrompt(QStringLiteral("Click or press 'Space' to change Sex"));
            break;
        case QEvent::FocusOut: {
            // Another window taking the activation (a message box) is no
            // leaving of the box.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Losing the focus to another window or a popup, or after unloading, neither stores
            // the box nor resets its cursor.
            if (field && !m_unloaded && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason) {
                boxLeft(*field);
                // A text longer than its box shows its start once the box is left.
                auto* line = qobject_cast<QLineEdit*>(box(*field));
                // When the box has not taken the focus back, its text is shown from its start.
                if (line && !line->hasFocus()) line->setCursorPosition(0);
            }
            break;
        }
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            // Only buttons of this window produce hover texts; hovers over other windows' buttons
            // pass by.
            if (auto* b = qobject_cast<QPushButton*>(watched); b && b->window() == this) hoverButton(b);
            break;
        default:
            break;
    }
    return false;
}

bool PersonEditor::keyPreview(QKeyEvent* event) {
    // The keypad modifier is masked off so that keys from the number pad match too.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    // Escape or Alt+C flag cancelling before clicking Cancel, so the store caused by the focus
    // leaving the box is skipped.
    if ((event->key() == Qt::Key_Escape && mods == Qt::NoModifier) ||
        (event->key() == Qt::Key_C && mods == Qt::AltModifier)) {
        m_cancelling = true;
        m_butCancel->click();
        return true;
    }
    // Page Down and Page Up browse people only on the editing road; adding and connecting roads
    // leave them to the boxes.
    if (road().editing() && mods == Qt::NoModifier) {
        if (event->key() == Qt::Key_PageDown) {
            m_butForward->click();
            return true;
        }
        if (event->key() == Qt::Key_PageUp) {
            m_butBack->click();
            return true;
        }
    }
    return false;
}

void PersonEditor::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    // The mode is set up only for shows the program makes; a show from the window system, such as
    // restoring it, leaves the boxes as they are.
    if (!event->spontaneous()) setUpMode();
}

// Closing the dialog the platform way goes through Cancel as Escape does, with the same skipped
// store.
void PersonEditor::reject() {
    m_cancelling = true;
    m_butCancel->click();
}

void PersonEditor::unload() {
    // Set first so that focus-out handling and normaliseDate, reached while the window goes, keep
    // nothing.
    m_unloaded = true;
    // The road is told before m_road is switched back, so it is the road that handed the person
    // that stops editing.
    road().stopEditing();
    // The road that handed the editor its person goes on without it, and
    // may end before this window is deleted.
    m_road = &m_editingRoad;
    // The take-backs of the road just left are dropped, so nothing from that road is taken back
    // through this window again.
    m_takeBackFirstParent = {};
    m_takeBackAddedPartner = {};
    // A window still showing is closed as rejected.
    if (isVisible()) done(QDialog::Rejected);
    // While the window runs modally its code may still be on the stack under
    // the dialog that unloaded it (the picker's Cancel): the one that showed
    // it deletes it once its modal run has returned.
    if (!m_runningModal) deleteLater();
}

int PersonEditor::runModal() {
    // While this flag is set unload does not delete the window; the code that showed it deletes it
    // after this call returns.
    m_runningModal = true;
    const int result = showModal();
    m_runningModal = false;
    return result;
}
