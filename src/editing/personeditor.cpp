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
#include <QValidator>

#include "database/dates.h"
#include "database/filesubs.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/tvkini.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/twips.h"
#include "windowhelpers/picturebox.h"

namespace {

QPointer<PersonEditor> g_editor;

// What each box takes: the typed limit (0: none), whether F3..F12 insert
// the quick-recall texts, and the focus hint.
struct BoxRule {
    int limit;
    bool quickKeys;
    QString hint;
};

BoxRule boxRule(int i) {
    const QString move = Msg[msg::MoveThroughBoxesHint];
    switch (i) {
        case 0:
            return {20, true, move};
        case 1:
            return {30, true, move};
        case 2:
            return {12, false, Msg[msg::UnknownDateFiguresHint]};
        case 3:
            return {0, false, Msg[msg::UnknownDeathDateHint]};
        case 4:
            return {50, true, move};
        case 5:
            return {3, false, Msg[msg::YesNoUnknownHint]};
        case 6:
            return {12, true, Msg[msg::UnknownDateFiguresHint]};
        case 7:
            return {50, true, move};
        case 8:
            return {50, true, move};
        case 9:
            return {12, false, Msg[msg::UnknownDateFiguresHint]};
        case 10:
            return {50, true, move};
        case 11:
            return {50, true, move};
        case 12:
            return {50, true, move};
        case 13:
            return {20, false, move};
        case 14:
            return {40, true, Msg[msg::SourceHint]};
        case 15:
            return {0, true, QStringLiteral("Press [Tab] or [Shift][Tab] to leave the Notes")};
        default:
            return {0, false, QStringLiteral(" Enter 'F' for female, 'M' for Male, 'Space' for Not Set")};
    }
}

// The typed limit of a box. It applies to typing only: a longer text put in
// by the program (a phone number stored 48 wide in a box typed up to 20) is
// never cut, and the user may still shorten it.
class TypedLimit : public QValidator {
public:
    TypedLimit(int limit, QLineEdit* box) : QValidator(box), m_limit(limit), m_box(box) {}
    State validate(QString& input, int& /*pos*/) const override {
        if (input.size() <= m_limit || input.size() < m_box->text().size()) return Acceptable;
        return Invalid;
    }

private:
    int m_limit;
    QLineEdit* m_box;
};

constexpr int kWhite = 0xFFFFFF;

void setBackground(QWidget* box, int bgr) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    box->setPalette(p);
}

QString selectedName(int width) {
    if (SelectedRec.PerNum < 1) return QString();
    return PersonNameToFit(width, SelectedRec.PerNum, picdummy());
}

}  // namespace

// The date boxes that NormaliseDate and StoreDate write by field code.
class PersonEditor::DateBoxAdapter : public DateBoxes {
public:
    explicit DateBoxAdapter(PersonEditor& w) : m_w(w) {}
    void setText(int fieldCode, const QString& text) override {
        if (const int i = box(fieldCode); i >= 0) m_w.setBoxText(i, text);
    }
    void storeDate(int fieldCode, const QString& date) override {
        SetPersonDate(m_w.m_person, fieldCode, date);
    }

private:
    static int box(int fieldCode) {
        switch (fieldCode) {
            case datefield::Birth:
                return 2;
            case datefield::Death:
                return 3;
            case datefield::Baptism:
                return 6;
            case datefield::Burial:
                return 9;
            default:
                return -1;
        }
    }
    PersonEditor& m_w;
};

namespace {
// How much wider than its first design the window is: the given names box
// holds its 30 characters in full, and the right-hand column of buttons
// moves over by as much.
constexpr double kWider = 500;
constexpr double kRightColumn = 8000 + kWider;
}  // namespace

PersonEditor& personEditor() {
    if (!g_editor || g_editor->unloaded()) g_editor = new PersonEditor;
    return *g_editor;
}

PersonEditor* loadedPersonEditor() {
    if (!g_editor || g_editor->unloaded()) return nullptr;
    return g_editor;
}

void PersonEditor::clearPerson() {
    m_person = PersonRecord();
    m_person.FirstNote = -1;
    NotesText.clear();
}

void PersonEditor::keepStoredFamilyName() {
    m_person.FamName = StoredPerson(SelectedRec.PerNum).FamName;
    m_familyNameTyped = false;
}

void UnloadPersonEditor() {
    if (PersonEditor* w = loadedPersonEditor()) w->unload();
}

void ShowDateError(const QString& text) {
    MsgBox(text, mb::OKOnly, QStringLiteral("Date Error"));
}

// ---- Loading ------------------------------------------------------------------

PersonEditor::PersonEditor() : DialogBase(QStringLiteral("frmEditPerson")) {
    m_loading = true;
    setFormSize(10000 + kWider, 7800);
    setHelpContext(helptopic::EditingPerson);

    m_topBar = makeControl<PictureBox>(QStringLiteral("picTopBar"), 40, 40, 9780 + kWider, 420);
    m_statusLine = makeControl<PictureBox>(QStringLiteral("picEditStatusText"), 60, 60, 6400, 300, m_topBar);
    m_personNumberLine =
        makeControl<PictureBox>(QStringLiteral("picNumOfRecords"), 6900 + kWider, 60, 2800, 300, m_topBar);

    m_namesFrame = makeFrame(QStringLiteral("Frame1"), 40, 520, 7800 + kWider, 1000);
    auto label = [this](int i, const QString& caption, double left, double top, double width,
                        QWidget* parent) {
        m_captions[i] =
            makeLabel(QStringLiteral("Label1%1").arg(i), caption, left, top + 30, width, 285, parent);
    };
    auto line = [this](int i, double left, double top, double width, QWidget* parent) {
        auto* box = makeTextBox(QStringLiteral("Text%1").arg(i), left, top, width, 315, parent);
        if (const int limit = boxRule(i).limit; limit > 0) box->setValidator(new TypedLimit(limit, box));
        m_boxes[i] = box;
    };
    const QString sep = QStringLiteral(": ");
    label(0, Msg[msg::FamilyNameField] + sep, 100, 120, 1350, m_namesFrame);
    line(0, 1450, 120, 2150, m_namesFrame);
    label(1, Msg[msg::GivenNamesField] + sep, 3700, 120, 1350, m_namesFrame);
    line(1, 5050, 120, 2650 + kWider, m_namesFrame);
    label(2, Msg[msg::Sex] + sep, 100, 555, 650, m_namesFrame);
    m_butSex = makeButton(QStringLiteral("butSex"), QStringLiteral("Se&x:"), 80, 540, 620, 345, m_namesFrame);
    line(16, 760, 555, 950, m_namesFrame);
    m_fixedSexLabel = makeLabel(QStringLiteral("Label3"), QString(), 780, 585, 930, 285, m_namesFrame);
    // Shown only in the sex box's place while the sex may not be changed.
    m_fixedSexLabel->hide();
    label(3, QStringLiteral("Born:"), 1800, 555, 500, m_namesFrame);
    line(2, 2300, 555, 1350, m_namesFrame);
    label(4, QStringLiteral("Died:"), 3750, 555, 500, m_namesFrame);
    line(3, 4250, 555, 1350, m_namesFrame);
    m_ageLine = makeControl<PictureBox>(QStringLiteral("picAge"), 5700, 540, 2000, 345, m_namesFrame);

    label(5, Msg[msg::PlaceOfBirth] + sep, 80, 1620, 1450, nullptr);
    line(4, 1550, 1620, 6290, nullptr);
    label(6, Msg[msg::BaptisedField] + sep, 80, 2040, 1000, nullptr);
    line(5, 1100, 2040, 500, nullptr);
    label(9, QStringLiteral(" ") + Msg[msg::On] + QStringLiteral(" "), 1650, 2040, 400, nullptr);
    line(6, 2050, 2040, 1350, nullptr);
    label(13, Msg[msg::AtJoiner], 3450, 2040, 350, nullptr);
    line(7, 3800, 2040, 4040, nullptr);
    label(14, Msg[msg::CurrentAddressShort] + sep, 80, 2460, 1450, nullptr);
    line(12, 1550, 2460, 6290, nullptr);
    label(11, Msg[msg::PlaceOfDeath] + sep, 80, 2460, 1450, nullptr);
    line(8, 1550, 2460, 6290, nullptr);
    label(15, Msg[msg::Phone] + sep, 80, 2880, 1450, nullptr);
    line(13, 1550, 2880, 3000, nullptr);
    label(12, Msg[msg::BurialDate] + sep, 80, 2880, 1450, nullptr);
    line(9, 1550, 2880, 1350, nullptr);
    label(18, Msg[msg::AtJoiner], 2950, 2880, 350, nullptr);
    line(10, 3300, 2880, 4540, nullptr);
    label(10, Msg[msg::Occupation] + sep, 80, 3300, 1450, nullptr);
    line(11, 1550, 3300, 6290, nullptr);
    label(16, Msg[msg::Source] + sep, 80, 3720, 1450, nullptr);
    line(14, 1550, 3720, 6290, nullptr);
    label(17, Msg[msg::Notes] + sep, 80, 4140, 1450, nullptr);
    m_notes = makeTextArea(QStringLiteral("Text15"), 1550, 4140, 6290, 2355);
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_notes->setTabChangesFocus(true);
    m_boxes[NotesBox] = m_notes;

    m_butOK = makeButton(QStringLiteral("butOKEdit"), Msg[msg::OkButton], kRightColumn, 520, 1650, 400);
    m_butCancel =
        makeButton(QStringLiteral("butCancel"), Msg[msg::CancelButton], kRightColumn, 980, 1650, 400);
    m_browsePanel = makeControl<PictureBox>(QStringLiteral("picBrowse"), kRightColumn, 1480, 1650, 1560);
    m_butForward =
        makeButton(QStringLiteral("butForward"), Msg[msg::ForwardButton], 100, 280, 1450, 360, m_browsePanel);
    m_butBack =
        makeButton(QStringLiteral("butBack"), Msg[msg::BackButton], 100, 700, 1450, 360, m_browsePanel);
    m_butSearch =
        makeButton(QStringLiteral("butSearch"), Msg[msg::SearchButton], 100, 1120, 1450, 360, m_browsePanel);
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
    m_autoCapCheckBox = makeCheckBox(QStringLiteral("chkAutoCap"), QStringLiteral("Auto Cap is On"),
                                     kRightColumn, 6060, 1900, 300);
    m_autoCapOffLabel = makeLabel(QStringLiteral("lblAutoCap"), QStringLiteral("AutoCap is Off"),
                                  kRightColumn, 6090, 1900, 285);
    m_autoCapOffLabel->setToolTip(
        QStringLiteral("Click on the 'Options' button to enable Auto-capitalization of names"));
    m_autoCapOffLabel->hide();

    m_familyPanel = makeControl<PictureBox>(QStringLiteral("picParents"), 40, 6600, 9780 + kWider, 570);
    m_parentNames =
        makeControl<PictureBox>(QStringLiteral("picParentNames"), 50, 20, 4500, 500, m_familyPanel);
    m_partnersAndChildren = makeControl<PictureBox>(QStringLiteral("picPartnersAndKids"), 4800, 20,
                                                    4930 + kWider, 500, m_familyPanel);
    // An etched divider: a grey line with a white one beside it.
    for (int i = 0; i < 2; ++i) {
        auto* l = makeControl<QFrame>(QStringLiteral("Line1%1").arg(i), 0, 40, 15, 490, m_familyPanel);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, i == 0 ? QColor(128, 128, 128) : QColor(255, 255, 255));
        l->setPalette(p);
        m_familyPanelDivider[i] = l;
    }
    twips::setLeft(m_familyPanelDivider[1], 4720);
    twips::setLeft(m_familyPanelDivider[0], twips::left(m_familyPanelDivider[1]) - 20);

    // The tab order is the order of the field table, the sex button between
    // the given names and the sex box.
    const int order[] = {0, 1, -1, 16, 2, 3, 4, 5, 6, 7, 12, 13, 8, 9, 10, 11, 14, 15};
    QWidget* previous = nullptr;
    for (const int i : order) {
        QWidget* w = i < 0 ? static_cast<QWidget*>(m_butSex) : m_boxes[i];
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
    for (QWidget* w : {static_cast<QWidget*>(m_butOK), static_cast<QWidget*>(m_butCancel),
                       static_cast<QWidget*>(m_butForward), static_cast<QWidget*>(m_butBack),
                       static_cast<QWidget*>(m_butSearch), static_cast<QWidget*>(m_butParents),
                       static_cast<QWidget*>(m_butPartners), static_cast<QWidget*>(m_butSiblings),
                       static_cast<QWidget*>(m_butChildren), static_cast<QWidget*>(m_butConfigure),
                       static_cast<QWidget*>(m_butHelp), static_cast<QWidget*>(m_autoCapCheckBox)}) {
        setTabOrder(previous, w);
        previous = w;
    }

    for (int i = 0; i < BoxCount; ++i) {
        setHint(m_boxes[i], boxRule(i).hint, HintTo::PromptAndTooltip, false);
        if (i == NotesBox)
            connect(m_notes, &QPlainTextEdit::textChanged, this, [this] { boxChanged(NotesBox); });
        else
            connect(lineBox(i), &QLineEdit::textChanged, this, [this, i] { boxChanged(i); });
    }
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

    m_dateBoxes = new DateBoxAdapter(*this);
    PersonDateBoxes = m_dateBoxes;
    // The focus change is over when the application says so.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, &PersonEditor::tellPendingDate);

    if (CurrentRoad.adding() || CurrentRoad.connecting()) twips::setHeight(m_notes, 2900);
    Draw3DBorder(*m_topBar);
    for (int i = 0; i < BoxCount; ++i) setBoxText(i, QString());
    DataChanged = false;
    setBusyPointer(false);
}

PersonEditor::~PersonEditor() {
    // Hiding the dialog while it is destroyed moves the focus too.
    disconnect(m_focusWatch);
    if (PersonDateBoxes == m_dateBoxes) PersonDateBoxes = nullptr;
    delete m_dateBoxes;
}

QLineEdit* PersonEditor::lineBox(int i) const {
    return i == NotesBox ? nullptr : static_cast<QLineEdit*>(m_boxes[i]);
}

QString PersonEditor::boxText(int i) const {
    if (i == NotesBox) return m_notes->toPlainText().replace(QLatin1Char('\n'), NL);
    return lineBox(i)->text();
}

void PersonEditor::setBoxText(int i, const QString& text) {
    if (i == NotesBox) {
        QString plain = text;
        plain.replace(NL, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (m_notes->toPlainText() != plain) m_notes->setPlainText(plain);
        return;
    }
    if (lineBox(i)->text() == text) return;
    lineBox(i)->setText(text);
    // A filled box shows the start of its text, as a long phone number does.
    lineBox(i)->setCursorPosition(0);
}

int PersonEditor::boxIndex(const QObject* o) const {
    for (int i = 0; i < BoxCount; ++i)
        if (m_boxes[i] == o) return i;
    return -1;
}

// ---- Typing -------------------------------------------------------------------

void PersonEditor::boxChanged(int index) {
    m_toldLaterThanToday[index].clear();
    DataChanged = true;
    m_butOK->setEnabled(true);
    if (index == 0) {
        m_familyNameTyped = true;
        m_person.FamName = Trim(boxText(0));
    } else if (index == 5) {
        // Only "Yes", "No" or nothing ever stands in the box.
        const QString first = boxText(5).left(1);
        if (first.compare(Msg[msg::YesKey], Qt::CaseInsensitive) == 0)
            m_person.Bap = Msg[msg::Yes];
        else if (first.compare(Msg[msg::NoKey], Qt::CaseInsensitive) == 0)
            m_person.Bap = Msg[msg::No];
        else if (first == QStringLiteral(" "))
            m_person.Bap = QString();
        setBoxText(5, Trim(m_person.Bap));
        const bool no = boxText(5) == Msg[msg::No];
        for (QWidget* w : {m_boxes[6], m_boxes[7], static_cast<QWidget*>(m_captions[9]),
                           static_cast<QWidget*>(m_captions[13])})
            w->setVisible(!no);
        if (no) {
            setBoxText(6, QString());
            setBoxText(7, QString());
            m_person.DOBap = QString();
            m_person.Baptisplace = QString();
        }
    } else if (index == NotesBox) {
        NotesChanged = true;
    }
}

void PersonEditor::boxEntered(int index) {
    if (index != NotesBox) lineBox(index)->selectAll();
}

void PersonEditor::boxLeft(int index) {
    if (index == 0 || index == 1) setBoxText(index, autoCapitalised(Trim(boxText(index))));
    if (DataChanged) {
        const QScopedValueRollback leaving(m_leavingBox, true);
        storeBox(index);
    }
    setBackground(m_boxes[index], kWhite);
}

bool PersonEditor::boxKeyPressed(int index, int key, Qt::KeyboardModifiers modifiers) {
    if (key >= Qt::Key_F3 && key <= Qt::Key_F12 && modifiers == Qt::NoModifier) {
        if (!boxRule(index).quickKeys) return true;
        const QString quick = Trim(AppendQuickKeyText(114 + (key - Qt::Key_F3), QStringLiteral(" ")));
        if (quick.isEmpty() || quick.contains(QChar(0))) return true;
        if (index == NotesBox) {
            QTextCursor c = m_notes->textCursor();
            c.clearSelection();
            c.insertText(quick);
            m_notes->setTextCursor(c);
        } else {
            QLineEdit* box = lineBox(index);
            const int at = box->cursorPosition();
            const QString text = box->text();
            box->setText(text.left(at) + quick + text.mid(at));
            box->setCursorPosition(at + static_cast<int>(quick.size()));
        }
        return true;
    }
    if (index == 5 && key == Qt::Key_Delete) {
        m_person.Bap = QString();
        setBoxText(5, QString());
        for (QWidget* w : {m_boxes[6], m_boxes[7], static_cast<QWidget*>(m_captions[9]),
                           static_cast<QWidget*>(m_captions[13])})
            w->setVisible(true);
        return true;
    }
    if (index == NotesBox) return false;
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        focusNextPrevChild(key == Qt::Key_Down);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        focusNextPrevChild(true);
        return true;
    }
    if (index == 8 && key == Qt::Key_Z && modifiers == Qt::ControlModifier) {
        focusNextPrevChild(true);
        return true;
    }
    return false;
}

// ---- Storing ------------------------------------------------------------------

// As soon as the focus has arrived where it was going, and before OK or
// Cancel acts.
void PersonEditor::tellPendingDate() {
    if (!m_dateToTell) return;
    const auto [index, fieldCode] = *m_dateToTell;
    m_dateToTell.reset();
    tellLaterThanToday(index, fieldCode);
}

// Leaving the box again, the click on OK that leaves it and OK's own storing
// do not repeat the warning until the date is changed.
void PersonEditor::tellLaterThanToday(int index, int fieldCode) {
    // The warning waits until the focus has moved on: a box shown while the
    // focus moves leaves it where the next keys do not reach the date.
    if (m_leavingBox) {
        m_dateToTell = {index, fieldCode};
        QMetaObject::invokeMethod(this, &PersonEditor::tellPendingDate, Qt::QueuedConnection);
        return;
    }
    const QString typed = boxText(index);
    if (m_unloaded || !isVisible() || typed == m_toldLaterThanToday[index]) return;
    m_toldLaterThanToday[index] = typed;
    MsgBox(DateLaterThanTodayMessage(fieldCode));
    m_boxes[index]->setFocus();
}

void PersonEditor::showAge(const QString& yearsText) {
    m_ageLine->Cls();
    Print3DText(*m_ageLine, Msg[msg::AgePrefix] + yearsText, 0, 1, 0, 0);
}

void PersonEditor::storeBox(int index) {
    if (m_cancelling) {
        m_cancelling = false;
        return;
    }
    if (!DataChanged) {
        if (index == 3 && boxText(3).isEmpty()) {
            m_ageLine->setVisible(true);
            showAge(AgeText(Trim(m_person.DOB), Trim(m_person.DOD)));
            ShowLifeFields();
        }
        return;
    }
    const QString trimmed = Trim(boxText(index));
    QString date;
    switch (index) {
        case 0:
            if (m_familyNameTyped) {
                m_person.FamName = trimmed;
                m_familyNameTyped = false;
            }
            break;
        case 1:
            m_person.GivenNames = trimmed;
            break;
        case 2:
            if (trimmed == u"?" || trimmed == u"??" || trimmed.isEmpty()) setBoxText(2, UnknownDate);
            date = boxText(2);
            if (NormaliseDate(date, datefield::Birth) == DateEntry::LaterThanToday)
                tellLaterThanToday(index, datefield::Birth);
            showAge(YearsBetweenText(Trim(m_person.DOB), Trim(m_person.DOD)));
            break;
        case 3:
            if (trimmed.isEmpty()) {
                m_person.DOD = QString();
                m_person.InterDate = QString();
                setBoxText(9, QString());
            }
            date = boxText(3);
            if (NormaliseDate(date, datefield::Death) == DateEntry::LaterThanToday)
                tellLaterThanToday(index, datefield::Death);
            m_ageLine->setVisible(true);
            showAge(AgeText(Trim(m_person.DOB), Trim(m_person.DOD)));
            ShowLifeFields();
            break;
        case 4:
            m_person.BirthPlace = trimmed;
            break;
        case 5:
            if (boxText(5) == Msg[msg::No]) {
                m_person.DOBap = QString();
                setBoxText(6, QString());
            } else {
                m_person.DOBap = boxText(6);
            }
            break;
        case 6:
            if (boxText(5) == Msg[msg::No] || trimmed.isEmpty()) {
                m_person.DOBap = QString();
            } else {
                date = boxText(6);
                if (NormaliseDate(date, datefield::Baptism) == DateEntry::LaterThanToday)
                    tellLaterThanToday(index, datefield::Baptism);
                m_person.DOBap = boxText(6);
            }
            break;
        case 7:
            m_person.Baptisplace = boxText(5) == Msg[msg::No] ? QString() : trimmed;
            break;
        case 8:
            m_person.DeathPlace = trimmed;
            break;
        case 9:
            if (trimmed.isEmpty()) {
                m_person.InterDate = QString();
            } else {
                date = boxText(9);
                if (NormaliseDate(date, datefield::Burial) == DateEntry::LaterThanToday)
                    tellLaterThanToday(index, datefield::Burial);
                m_person.InterDate = boxText(9);
            }
            break;
        case 10:
            m_person.InteredPlace = trimmed;
            if (boxText(9).isEmpty() && !boxText(10).isEmpty()) setBoxText(9, UnknownDate);
            break;
        case 11:
            m_person.Occupation = trimmed;
            break;
        case 12:
            m_person.CurrAddress = trimmed;
            break;
        case 13:
            m_person.Phone = trimmed;
            break;
        case 14:
            m_person.Source = trimmed;
            break;
        case NotesBox:
            NotesText = trimmed;
            break;
        case SexBox: {
            const QString first = UCase(trimmed).left(1);
            if (first == u"F") {
                m_person.Sex = QStringLiteral("F");
                setBoxText(SexBox, Msg[msg::Female]);
            } else if (first == u"M") {
                m_person.Sex = QStringLiteral("M");
                setBoxText(SexBox, Msg[msg::Male]);
            } else {
                m_person.Sex = QString();
                setBoxText(SexBox, Msg[msg::SexNotSet]);
            }
            break;
        }
        default:
            break;
    }
}

QString PersonEditor::autoCapitalised(const QString& text) const {
    if (!m_autoCapCheckBox->isChecked() || Trim(text).isEmpty()) return text;
    QString s = text;
    s[0] = s[0].toUpper();
    // Only a letter after a blank; nothing is ever put in lower case.
    for (qsizetype i = 1; i + 1 < s.size(); ++i)
        if (s[i] == u' ') s[i + 1] = s[i + 1].toUpper();
    return s;
}

void PersonEditor::loadAutoCapSetting() {
    if (settings::read(settings::AutoCapitalFirstLetter) == 1) {
        m_autoCapCheckBox->hide();
        m_autoCapOffLabel->show();
        m_autoCapCheckBox->setChecked(false);
    } else {
        m_autoCapCheckBox->setChecked(SelectedRec.AutoCapOff != 1);
    }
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
    if (!m_loading) {
        m_butOK->setEnabled(true);
        DataChanged = true;
    }
}

void PersonEditor::cycleSex() {
    const QString now = boxText(SexBox);
    if (now.isEmpty() || now == Msg[msg::SexNotSet])
        setBoxText(SexBox, Msg[msg::Male]);
    else if (now == Msg[msg::Male])
        setBoxText(SexBox, Msg[msg::Female]);
    else if (now == Msg[msg::Female])
        setBoxText(SexBox, Msg[msg::SexNotSet]);
    else
        m_boxes[SexBox]->setFocus();
    DataChanged = true;
    storeBox(SexBox);
}

int PersonEditor::checkDateOrder() {
    const QString bap = Msg[msg::BaptisedField].toLower();
    struct Check {
        QString earlier, later, message;
        int result;
    };
    const QString birth = m_person.DOB, death = m_person.DOD, baptism = m_person.DOBap,
                  burial = m_person.InterDate;
    const Check checks[] = {
        {birth, death, QStringLiteral("The birthdate is after the date of death."), 2},
        {birth, baptism, QStringLiteral("The birthdate is after the ") + bap + QStringLiteral(" date."), 6},
        {birth, burial, QStringLiteral("The birthdate is after the interment date."), 9},
        {baptism, death, QStringLiteral("The ") + bap + QStringLiteral(" is after the date of death."), 6},
        {baptism, burial, QStringLiteral("The ") + bap + QStringLiteral(" date is after the interment date."),
         6},
        {death, burial, QStringLiteral("The date of death is after the interment date."), 9},
    };
    for (Check c : checks) {
        if (!DatesInOrder(c.earlier, c.later)) {
            ShowDateError(c.message);
            return c.result;
        }
    }
    return 0;
}

// ---- Hover texts ----------------------------------------------------------------

void PersonEditor::hoverButton(QPushButton* b) {
    QString tip;
    QString prompt;
    bool writePrompt = true;
    const QString given = Trim(SelectedRec.GivenNames);
    const QString family = Trim(SelectedRec.FamName);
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
        tip = QStringLiteral("Display parents of ") + selectedName(3000);
        writePrompt = false;
    } else if (b == m_butPartners) {
        tip = QStringLiteral("Display partners of ") + selectedName(3000);
        prompt = Msg[msg::SelectPartnersOfHint] + given + QStringLiteral(" ") + family;
    } else if (b == m_butSiblings) {
        tip = QStringLiteral("Display siblings of ") + selectedName(3000);
        writePrompt = false;
    } else if (b == m_butChildren) {
        tip = QStringLiteral("Display children of ") + selectedName(3000);
        prompt = Msg[msg::SelectChildrenOfHint] + given + QStringLiteral(" ") + family;
    } else if (b == m_butConfigure) {
        tip = QStringLiteral("Configure Torvak Family Tree Settings");
        writePrompt = false;
    } else if (b == m_butHelp) {
        tip = QStringLiteral("Get Help");
        writePrompt = false;
    } else {
        return;
    }
    b->setToolTip(Config.EnblPrompts != 0 ? tip : QString());
    if (writePrompt) mainWindow().setPrompt(prompt);
}

// ---- Events -------------------------------------------------------------------

bool PersonEditor::eventFilter(QObject* watched, QEvent* event) {
    if (DialogBase::eventFilter(watched, event)) return true;
    const int index = boxIndex(watched);
    switch (event->type()) {
        case QEvent::KeyPress:
            if (index >= 0 && isVisible()) {
                auto* key = static_cast<QKeyEvent*>(event);
                if (boxKeyPressed(index, key->key(), key->modifiers())) return true;
            }
            break;
        case QEvent::FocusIn:
            if (index >= 0) boxEntered(index);
            if (watched == m_butSex)
                mainWindow().setPrompt(QStringLiteral("Click or press 'Space' to change Sex"));
            break;
        case QEvent::FocusOut: {
            // Another window taking the activation (a message box) is no
            // leaving of the box.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (index >= 0 && !m_unloaded && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason) {
                boxLeft(index);
                // A text longer than its box shows its start once the box is left.
                auto* line = qobject_cast<QLineEdit*>(m_boxes[index]);
                if (line && !line->hasFocus()) line->setCursorPosition(0);
            }
            break;
        }
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            if (auto* b = qobject_cast<QPushButton*>(watched); b && b->window() == this) hoverButton(b);
            break;
        default:
            break;
    }
    return false;
}

bool PersonEditor::keyPreview(QKeyEvent* event) {
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Escape && mods == Qt::NoModifier) ||
        (event->key() == Qt::Key_C && mods == Qt::AltModifier)) {
        m_cancelling = true;
        m_butCancel->click();
        return true;
    }
    if (CurrentRoad.editing() && mods == Qt::NoModifier) {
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
    if (!event->spontaneous()) setUpMode();
}

void PersonEditor::reject() {
    m_cancelling = true;
    m_butCancel->click();
}

void PersonEditor::unload() {
    m_unloaded = true;
    CurrentRoad.stopEditing();
    if (PersonDateBoxes == m_dateBoxes) PersonDateBoxes = nullptr;
    if (isVisible()) done(QDialog::Rejected);
    // While the window runs modally its code may still be on the stack under
    // the dialog that unloaded it (the picker's Cancel): the one that showed
    // it deletes it once its modal run has returned.
    if (!m_runningModal) deleteLater();
}

int PersonEditor::runModal() {
    m_runningModal = true;
    const int result = showModal();
    m_runningModal = false;
    return result;
}
