#include "editing/marriageeditor.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "database/connect.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/road.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/twips.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/storedletters.h"
#include "windowhelpers/storedwidth.h"
#include "windowhelpers/windowhelpers.h"

namespace {

constexpr int kPlaceLength = decltype(MarriageDetailRecord::MarriedAt)::width;
constexpr int kDateLength = decltype(MarriageDetailRecord::MarriedDate)::width;

// A write of the road failed: its guard puts the records back, and the
// road ends here with the window. True, for the callers that report the
// window as done.
bool endRoadAfterFailure(QDialog& window, Road& road) {
    road = Road(road.family());
    window.done(QDialog::Rejected);
    return true;
}

QString nameOf(const PersonFields& p) {
    return Trim(p.GivenNames) + QLatin1Char(' ') + Trim(p.FamName);
}

// The place box shows line ends as "\n"; the record keeps CR LF, as it is
// counted against the field's width.
QString storedPlace(const QString& shown) {
    QString s = shown;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

QString shownPlace(const QString& stored) {
    QString s = stored;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// The characters a place as the box shows it takes in its field: each line
// end as CR LF, each letter the family file lacks as its nearest letters.
qsizetype storedPlaceLength(const QString& shown) {
    return StoredLength(storedPlace(shown), KeptIn::FamilyFile);
}

}  // namespace

MarriageAnswer ShowMarriageEditor(Road& road, const PersonRecord& person, const CoupleWriter& write,
                                  const MarriageTakeBacks& takeBacks) {
    Q_ASSERT(write);
    MarriageEditor w(road.family());
    w.setRoad(road);
    w.setCoupleWriter(write);
    w.setTakeBacks(takeBacks);
    w.setPerson(person);
    w.load();
    // A shown couple's detail that cannot be read is not offered blank for
    // OK to save over it: the editor does not open, and the road ends with
    // the read that failed, which its guard reports.
    if (const std::optional<FileFailure>& unread = w.unreadDetail())
        return {AfterMarriage::Nothing, FileResult(*unread)};
    w.showModal();
    return {w.after(), w.written()};
}

MarriageEditor::MarriageEditor(OpenFamily& family, QWidget* parent)
    : DialogBase(QStringLiteral("frmMarriageInput"), parent), m_family(family), m_ownRoad(family) {
    setFormSize(5400, 3990);
    const QFont font = DialogFont();
    setFont(font);
    setWindowTitle(QStringLiteral("Add Marriage"));

    m_lblSelectedPerson = makeLabel(QStringLiteral("lblSelectedPerson"), QString(), 120, 120, 5070, 255);
    m_joiningLine = makeLabel(QStringLiteral("Label1"), QStringLiteral("married"), 120, 420, 5070, 255);
    m_lblConnectedPerson = makeLabel(QStringLiteral("lblConnectedPerson"), QString(), 120, 720, 5070, 255);
    QFont bold = font;
    bold.setBold(true);
    for (QLabel* l : {m_lblSelectedPerson, m_joiningLine, m_lblConnectedPerson})
        l->setAlignment(Qt::AlignCenter);
    for (QLabel* l : {m_lblSelectedPerson, m_lblConnectedPerson}) l->setFont(bold);
    m_dateCaption = makeLabel(QStringLiteral("Label2"), QString(), 120, 1125, 600, 255);
    m_txtMarriedDate = makeTextBox(QStringLiteral("txtMarriedDate"), 780, 1080, 2000, 315);
    // The box stops where the record's date field does, as the person
    // editor's date boxes do: OK would store only the start of a longer text.
    StopAtStoredWidth(m_txtMarriedDate, {{KeptIn::FamilyFile, kDateLength}});
    m_placeCaption = makeLabel(QStringLiteral("Label3"), QString(), 120, 1545, 600, 255);
    m_txtMarriedAt = makeTextArea(QStringLiteral("txtMarriedAt"), 780, 1500, 4410, 900);
    m_txtMarriedAt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtMarriedAt->setTabChangesFocus(true);
    for (QWidget* box : {static_cast<QWidget*>(m_txtMarriedDate), static_cast<QWidget*>(m_txtMarriedAt)})
        box->setStyleSheet(QStringLiteral("background-color: white;"));
    m_flagsFrame = makeFrame(QStringLiteral("Frame1"), 780, 2460, 4410, 450);
    m_chkNotMarried =
        makeCheckBox(QStringLiteral("chkNotMarried"), QString(), 120, 105, 1900, 255, m_flagsFrame);
    m_chkDivorced =
        makeCheckBox(QStringLiteral("chkDivorced"), QString(), 2400, 105, 1900, 255, m_flagsFrame);
    m_butOK = makeButton(QStringLiteral("butOKAddMarr"), QString(), 780, 3060, 1300, 375);
    m_butCancel = makeButton(QStringLiteral("butCancel"), QString(), 2335, 3060, 1300, 375);
    m_butHelp = makeButton(QStringLiteral("butHelp"), QString(), 3890, 3060, 1300, 375);
    setCancelButton(m_butCancel);
    setTabOrder(m_txtMarriedDate, m_txtMarriedAt);
    setTabOrder(m_txtMarriedAt, m_chkNotMarried);
    setTabOrder(m_chkNotMarried, m_chkDivorced);
    setTabOrder(m_chkDivorced, m_butOK);
    setTabOrder(m_butOK, m_butCancel);
    setTabOrder(m_butCancel, m_butHelp);

    // The hints go to the prompt line whether on-screen prompts are on or
    // off, and are never tooltips.
    using H = DialogBase::HintTo;
    setHint(m_chkDivorced, Msg[msg::CheckBoxHintStart] + QLatin1Char(' ') + Msg[msg::DivorcedCheckBoxHint],
            H::PromptOnly, true);
    setHint(m_chkNotMarried,
            Msg[msg::CheckBoxHintStart] + QLatin1Char(' ') + Msg[msg::NotMarriedCheckBoxHint], H::PromptOnly,
            true);
    setHint(m_txtMarriedDate,
            Msg[msg::MarriageDateHintStart] + QLatin1Char(' ') + Msg[msg::MarriageDateHintExamples],
            H::PromptOnly, true);
    m_txtMarriedAt->installEventFilter(this);
    m_txtMarriedAt->viewport()->installEventFilter(this);
    m_txtMarriedAt->viewport()->setMouseTracking(true);
    m_txtMarriedDate->installEventFilter(this);
    setMouseTracking(true);

    connect(m_butOK, &QPushButton::clicked, this, [this] { acceptMarriage(); });
    connect(m_butCancel, &QPushButton::clicked, this, &MarriageEditor::cancelMarriage);
    connect(m_butHelp, &QPushButton::clicked, this, [this] { showHelp(); });
    connect(m_chkDivorced, &QCheckBox::clicked, this, &MarriageEditor::applyDivorced);
    connect(m_chkNotMarried, &QCheckBox::clicked, this, &MarriageEditor::applyNotMarried);
    connect(m_txtMarriedDate, &QLineEdit::textChanged, this, [this] {
        if (!m_loading) m_dataChanged = true;
        m_toldLaterThanToday.clear();
    });
    connect(m_txtMarriedAt, &QPlainTextEdit::textChanged, this, [this] {
        keepPlaceWithinField();
        if (!m_loading) m_dataChanged = true;
    });
    // The focus change is over when the application says so.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, &MarriageEditor::tellPendingDate);
}

MarriageEditor::~MarriageEditor() {
    // Hiding the dialog while it is destroyed moves the focus too.
    disconnect(m_focusWatch);
}

void MarriageEditor::load() {
    m_loading = true;
    m_butOK->setText(Msg[msg::OkButton]);
    m_butCancel->setText(Msg[msg::CancelButton]);
    m_butHelp->setText(Msg[msg::HelpButton]);
    m_dateCaption->setText(Msg[msg::On] + QLatin1Char(':'));
    m_placeCaption->setText(Msg[msg::AtColon]);
    m_chkDivorced->setText(QLatin1Char('&') + Msg[msg::Divorced]);
    m_chkNotMarried->setText(QLatin1Char('&') + Msg[msg::NotMarried]);
    setCentreOnShow(true);
    setHelpContext(helptopic::MarriageEditor);
    m_detail.MarriedDate = QString();
    m_detail.MarriedAt = QString();
    m_unreadDetail.reset();
    m_marriage.Divorced = 0;
    m_marriage.NotMarried = 0;
    mainWindow().setBusy(false);

    const bool parents = road().asParent();
    if (road().adding()) {
        setWindowTitle(Msg[msg::AddMarriage]);
        if (parents) {
            const int father = GetFather(m_family, m_family.selected.PerNum);
            const int mother = GetMother(m_family, m_family.selected.PerNum);
            m_lblSelectedPerson->setText(PersonShortName(m_family, 25, father));
            m_lblConnectedPerson->setText(PersonShortName(m_family, 25, mother));
            m_marriage.MarNum = static_cast<qint16>(FindMarriageIndex(m_family, father, mother));
        } else {
            m_lblSelectedPerson->setText(nameOf(m_family.selected));
            m_lblConnectedPerson->setText(nameOf(m_person));
        }
        m_txtMarriedDate->clear();
    }
    if (road().editingMarriage()) {
        const int shown = road().couple.marriage;
        if (shown >= 1 && m_family.isMarriageNumber(shown)) {
            const MarriageDetailRead read = StoredMarriageDetails(m_family, shown);
            if (!read) m_unreadDetail = read.failure();
            m_detail = read.shown();
            m_marriage = m_family.marriages[shown];
            setWindowTitle(Msg[msg::EditMarriage]);
            m_lblSelectedPerson->setText(Msg[msg::EditTheMarriageOfLabel]);
            m_joiningLine->setText(nameOf(m_family.selected) + Msg[msg::AndJoiner]);
            m_lblConnectedPerson->setText(PersonShortName(m_family, 50, road().couple.partner));
            m_txtMarriedDate->setText(Trim(m_detail.MarriedDate));
            m_txtMarriedAt->setPlainText(shownPlace(Trim(m_detail.MarriedAt)));
            if (m_family.marriages[shown].Divorced == -1) {
                m_marriage.Divorced = -1;
                m_chkDivorced->setChecked(true);
                m_marriage.NotMarried = 0;
                m_chkNotMarried->hide();
            } else if (m_family.marriages[shown].NotMarried == -1) {
                m_marriage.Divorced = 0;
                m_chkNotMarried->setChecked(true);
                applyNotMarried();
                m_marriage.NotMarried = -1;
            }
        }
    }
    if (road().connecting()) {
        setWindowTitle(Msg[msg::AddMarriage]);
        if (parents) {
            m_butCancel->setEnabled(false);
            const int other = road().is(RelativeRole::Father) ? GetMother(m_family, m_family.selected.PerNum)
                                                              : GetFather(m_family, m_family.selected.PerNum);
            m_lblSelectedPerson->setText(PersonShortName(m_family, 25, other));
            m_lblConnectedPerson->setText(PersonShortName(m_family, 25, m_person.PerNum));
        } else if (road().is(RelativeRole::Partner)) {
            m_lblSelectedPerson->setText(nameOf(m_family.selected));
            m_lblConnectedPerson->setText(nameOf(m_person));
        }
        m_txtMarriedDate->clear();
        m_detail.MarriedDate = QString();
    }
    m_loading = false;
    m_dataChanged = false;
}

// ---- Fields -----------------------------------------------------------------------

void MarriageEditor::keepTypedPlace() {
    m_detail.MarriedAt = storedPlace(Trim(m_txtMarriedAt->toPlainText()));
}

DateEntry MarriageEditor::normaliseDate(QString& text) {
    const CheckedDate checked =
        NormaliseDate(text, datefield::Marriage,
                      road().makesOrEditsCouple() ? MarriageDate::HandedOn : MarriageDate::NotHandedOn);
    if (checked.date) {
        m_detail.MarriedDate = *checked.date;
        m_txtMarriedDate->setText(*checked.date);
    }
    return checked.entry;
}

void MarriageEditor::normaliseTypedDate() {
    if (!m_dataChanged) return;
    QString text = m_txtMarriedDate->text();
    // The warning waits until the focus has moved on: a box shown while the
    // focus moves brings the focus-out back and leaves no control active.
    if (normaliseDate(text) == DateEntry::LaterThanToday) {
        m_dateToTell = true;
        QMetaObject::invokeMethod(this, &MarriageEditor::tellPendingDate, Qt::QueuedConnection);
    }
    if (m_chkNotMarried->isChecked()) {
        m_detail.MarriedDate = QString();
        m_txtMarriedDate->clear();
    }
}

// As soon as the focus has arrived where it was going, and before OK or
// Cancel acts.
void MarriageEditor::tellPendingDate() {
    if (!m_dateToTell) return;
    m_dateToTell = false;
    tellLaterThanToday();
}

// Told once for what the box holds: neither leaving the box again nor OK
// repeats it until the date is changed.
void MarriageEditor::tellLaterThanToday() {
    const QString typed = m_txtMarriedDate->text();
    if (!isVisible() || typed == m_toldLaterThanToday) return;
    m_toldLaterThanToday = typed;
    MsgBox(DateLaterThanTodayMessage(datefield::Marriage));
    m_txtMarriedDate->setFocus();
    // Selected at once, so that the first key typed after the box replaces the date.
    m_txtMarriedDate->selectAll();
}

// The place may hold 200 characters as the family file keeps them, a line
// end counting as two and a letter it lacks as its nearest letters. Of a
// change that would pass the limit only as much of the new text goes in as
// fits; what the box held stays whole.
void MarriageEditor::keepPlaceWithinField() {
    const QString text = m_txtMarriedAt->toPlainText();
    if (storedPlaceLength(text) <= kPlaceLength) {
        m_acceptedPlace = text;
        return;
    }
    const QString& old = m_acceptedPlace;
    qsizetype head = 0;
    while (head < old.size() && head < text.size() && old[head] == text[head]) ++head;
    qsizetype tail = 0;
    while (tail < old.size() - head && tail < text.size() - head &&
           old[old.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    QString added = text.mid(head, text.size() - head - tail);
    const QString before = old.left(head);
    const QString after = old.right(tail);
    while (!added.isEmpty() && storedPlaceLength(before + added + after) > kPlaceLength) added.chop(1);
    QString kept = before + added + after;
    // A text that never fitted (set whole from outside) keeps its start.
    while (!kept.isEmpty() && storedPlaceLength(kept) > kPlaceLength) kept.chop(1);
    const QSignalBlocker quiet(m_txtMarriedAt);
    m_txtMarriedAt->setPlainText(kept);
    QTextCursor caret = m_txtMarriedAt->textCursor();
    caret.setPosition(int(std::min(before.size() + added.size(), kept.size())));
    m_txtMarriedAt->setTextCursor(caret);
    m_acceptedPlace = kept;
}

void MarriageEditor::applyDivorced() {
    m_dataChanged = true;
    if (m_chkDivorced->isChecked()) {
        m_marriage.Divorced = -1;
        m_marriage.NotMarried = 0;
        m_chkNotMarried->hide();
    } else {
        m_marriage.Divorced = 0;
        m_chkNotMarried->show();
    }
}

void MarriageEditor::applyNotMarried() {
    m_dataChanged = true;
    if (m_chkNotMarried->isChecked()) {
        m_detail.MarriedDate = QString();
        m_txtMarriedDate->clear();
        m_txtMarriedDate->setEnabled(false);
        m_chkDivorced->hide();
        m_marriage.Divorced = 0;
        m_marriage.NotMarried = -1;
    } else {
        m_marriage.NotMarried = 0;
        m_chkDivorced->show();
        m_txtMarriedDate->setEnabled(true);
        m_txtMarriedDate->setFocus();
    }
}

// ---- The date check -----------------------------------------------------------------

bool MarriageEditor::marriageDateRefused() {
    int a = m_family.selected.PerNum;
    // The partners of the marriage being entered: a new or connected
    // partner is the person this road handed over, not the partner the main
    // window shows.
    int b = (road().adding() || road().connecting()) && road().is(RelativeRole::Partner)
                ? int(m_person.PerNum)
                : road().couple.partner;
    if (road().asParent()) {
        a = GetFather(m_family, m_family.selected.PerNum);
        b = GetMother(m_family, m_family.selected.PerNum);
    }
    const PersonRecord pa = StoredPersonToShow(m_family, a);
    const PersonRecord pb = StoredPersonToShow(m_family, b);
    const QString date = m_txtMarriedDate->text();
    const auto fails = [](QString earlier, QString later) { return !DatesInOrder(earlier, later); };
    QString text;
    if (a >= 1 && fails(date, pa.DOD))
        text = QStringLiteral("The marriage date is after the date of death of ") + NL + nameOf(pa) +
               QStringLiteral(" .. (") + Trim(pa.DOD) + QLatin1Char(')');
    else if (b >= 1 && fails(date, pb.DOD))
        text = QStringLiteral("The marriage date is after the date of death of ") + NL + nameOf(pb) +
               QStringLiteral(" .. (") + Trim(pb.DOD) + QLatin1Char(')');
    else if (a >= 1 && fails(pa.DOB, date))
        text = QStringLiteral("The marriage date is before the date of birth of ") + NL + nameOf(pa) +
               QStringLiteral(" .. (") + Trim(pa.DOB) + QLatin1Char(')');
    else if (b >= 1 && fails(pb.DOB, date))
        text = QStringLiteral("The marriage date is before the date of birth of ") + NL + nameOf(pb) +
               QStringLiteral(" .. (") + Trim(pb.DOB) + QLatin1Char(')');
    if (text.isEmpty()) return false;
    MsgBox(text, mb::OKOnly, QStringLiteral("Date Error"));
    return true;
}

// ---- OK -------------------------------------------------------------------------------

bool MarriageEditor::acceptMarriage() {
    // Never a blank over a detail that could not be read.
    if (m_unreadDetail) {
        m_written = FileResult(*m_unreadDetail);
        return endRoadAfterFailure(*this, road());
    }
    tellPendingDate();
    QString date = m_txtMarriedDate->text();
    if (normaliseDate(date) == DateEntry::LaterThanToday) tellLaterThanToday();
    const bool typed = m_dataChanged;
    if (typed && marriageDateRefused()) return false;
    if (Trim(m_txtMarriedDate->text()).isEmpty()) m_txtMarriedDate->setText(UnknownDate);
    foldToFileLetters();
    return completeByRoad(typed);
}

// The family file keeps one code page: a letter typed outside it is stored
// as the nearest letter it holds, and the user is told which before it is,
// as the person editor tells. The boxes show what is stored, and the detail
// as the boxes were left (what a connected parent's marriage takes) holds
// the same.
void MarriageEditor::foldToFileLetters() {
    StoredLetters letters;
    const QString date = letters.fold(m_txtMarriedDate->text());
    if (date != m_txtMarriedDate->text()) m_txtMarriedDate->setText(date);
    const QString place = letters.fold(m_txtMarriedAt->toPlainText());
    if (place != m_txtMarriedAt->toPlainText()) m_txtMarriedAt->setPlainText(place);
    m_detail.MarriedDate = letters.fold(m_detail.MarriedDate);
    m_detail.MarriedAt = letters.fold(m_detail.MarriedAt);
    letters.tell();
}

bool MarriageEditor::completeByRoad(bool typed) {
    const MarriageDetailRecord asLeft = m_detail;
    m_detail.MarriedAt = storedPlace(Trim(m_txtMarriedAt->toPlainText()));
    m_detail.MarriedDate = Trim(m_txtMarriedDate->text());
    const CoupleAnswer couple{.person = m_person,
                              .marriage = m_marriage,
                              .terms = {m_detail, m_marriage.Divorced, m_marriage.NotMarried},
                              .typed = typed,
                              .changed = m_dataChanged,
                              .detailAsLeft = asLeft};
    const CoupleWritten written = m_writeCouple(couple);
    m_written = written.written;
    switch (written.outcome) {
        case CoupleWritten::NotMade:
            return false;
        case CoupleWritten::Failed:
            return endRoadAfterFailure(*this, road());
        case CoupleWritten::ChildFollows:
            m_after = AfterMarriage::NewChild;
            done(Accepted);
            return true;
        case CoupleWritten::Done:
            break;
    }
    done(Accepted);
    mainWindow().updateMainWindow();
    return true;
}

// ---- Cancel ------------------------------------------------------------------------------

void MarriageEditor::cancelMarriage() {
    tellPendingDate();
    // What the road added for this couple is the road's to take back.
    if (m_takeBacks.newPartner) {
        done(Rejected);
        m_written = m_takeBacks.newPartner(m_person);
        return;
    }
    if (m_takeBacks.newParents && !cancelNewParents()) return;
    cancelOtherwise();
}

bool MarriageEditor::cancelNewParents() {
    const ParentsTakenBack takenBack = m_takeBacks.newParents();
    m_written = takenBack.written;
    switch (takenBack.how) {
        case ParentsTakeBack::Kept:
            return false;
        case ParentsTakeBack::TakenBack:
            // The details typed belonged to the marriage just taken back: a
            // record without partners must not keep them.
            m_dataChanged = false;
            return true;
        case ParentsTakeBack::Stopped:
            return true;
        case ParentsTakeBack::Failed:
            endRoadAfterFailure(*this, road());
            return false;
    }
    return true;
}

void MarriageEditor::cancelOtherwise() {
    if (m_dataChanged) {
        const int answer =
            MsgBox(QStringLiteral("Data has been changed or added. ") + NL + QStringLiteral("  ") + NL +
                       QStringLiteral("Do you wish to save this data?"),
                   mb::YesNo | mb::Question | mb::DefaultButton2, QStringLiteral("Data Changed Warning"));
        if (answer == mb::Yes) {
            mainWindow().setBusy(true);
            const bool completed = acceptMarriage();
            mainWindow().setBusy(false);
            // A refused date keeps the road's modes and the unsaved input,
            // so that the next OK checks the date again.
            if (completed) {
                m_dataChanged = false;
                ResetAddModes(road());
            }
            return;
        }
        mainWindow().setBusy(false);
        m_dataChanged = false;
        ResetAddModes(road());
        done(Rejected);
        mainWindow().updateMainWindow();
        return;
    }
    ResetAddModes(road());
    done(Rejected);
    if (!road().editing()) mainWindow().updateMainWindow();
}

// ---- Keys, hints and closing ----------------------------------------------------------------

bool MarriageEditor::keyPreview(QKeyEvent* event) {
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    QWidget* focus = focusWidget();
    if (enter && focus == m_chkDivorced) {
        m_txtMarriedDate->setFocus();
        return true;
    }
    if (enter && (focus == m_chkNotMarried || focus == m_txtMarriedDate)) {
        focusNextChild();
        return true;
    }
    if (focus == m_txtMarriedAt && key >= Qt::Key_F3 && key <= Qt::Key_F12) {
        const QString quick = Trim(QuickKeyTexts[key - Qt::Key_F1 + 1]);
        if (quick.isEmpty() || quick.contains(QChar(0))) return true;
        // At the caret, before any selection, which stays in the text; a
        // quick text that would not fit whole does not go in.
        const QString text = m_txtMarriedAt->toPlainText();
        const int at = m_txtMarriedAt->textCursor().selectionStart();
        const QString joined = text.left(at) + quick + text.mid(at);
        if (storedPlaceLength(joined) > kPlaceLength) return true;
        QTextCursor caret = m_txtMarriedAt->textCursor();
        caret.setPosition(at);
        caret.insertText(quick);
        m_txtMarriedAt->setTextCursor(caret);
        return true;
    }
    return false;
}

bool MarriageEditor::eventFilter(QObject* watched, QEvent* event) {
    // The window sees the events of the whole program from its first control on.
    if (!m_txtMarriedAt || !m_txtMarriedDate) return DialogBase::eventFilter(watched, event);
    if (watched == m_txtMarriedAt || watched == m_txtMarriedAt->viewport()) {
        if (event->type() == QEvent::FocusIn)
            mainWindow().setPrompt(Msg[msg::MarriageDetailsHint] + QLatin1Char(' ') +
                                   Msg[msg::MarriageEndLineHint]);
        if (event->type() == QEvent::MouseMove) mainWindow().setPrompt(Msg[msg::MarriageDetailsHint]);
        if (event->type() == QEvent::FocusOut && watched == m_txtMarriedAt) keepTypedPlace();
    }
    if (watched == m_txtMarriedDate) {
        // The window coming back to the front keeps what is selected: keys
        // typed at once must not be selected away after they went in.
        if (event->type() == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
            QMetaObject::invokeMethod(m_txtMarriedDate, &QLineEdit::selectAll, Qt::QueuedConnection);
        // The message box taking the activation is no leaving of the box.
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) normaliseTypedDate();
        }
    }
    return DialogBase::eventFilter(watched, event);
}

void MarriageEditor::mouseMoveEvent(QMouseEvent* event) {
    mainWindow().setPrompt(
        (road().editingMarriage() ? Msg[msg::EditMarriageOf] : Msg[msg::AddMarriageDetailsOf]) +
        Trim(FixedText<80>(TipText(PersonToShow(m_family, m_family.selected.PerNum)))) + Msg[msg::AndJoiner] +
        road().couple.partnerName);
    DialogBase::mouseMoveEvent(event);
}

// The close box presses Cancel, and the window closes whatever Cancel did.
void MarriageEditor::closeEvent(QCloseEvent* event) {
    if (m_butCancel->isEnabled()) cancelMarriage();
    if (isVisible()) done(Rejected);
    event->accept();
}
