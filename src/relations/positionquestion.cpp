/*
 * Builds the rows and wording of the position question and runs the window that asks for a place
 * in an existing order of children, siblings or partners. Callers fill a PositionRequest
 * (ChildPositionRequest does so for children) and hand it to AskPosition. AskPosition refuses at
 * once when a row could not be read; otherwise it loads, titles and fills a PositionQuestion and
 * shows it modally. Inside the window, choosing a row or typing a number fills the place box, OK
 * turns the 1-based place into a 0-based slot, and Cancel or Esc records a cancellation. The first
 * show proposes the place after the last entry.
 */
#include "relations/positionquestion.h"

#include <algorithm>

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "database/connect.h"
#include "database/connectrecords.h"
#include "database/hooks.h"
#include "database/recordhelpers.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/panel.h"
#include "platform/gui/twips.h"
#include "relations/relations.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/windowhelpers.h"

namespace {

// The number in the box as a place: half rounds to even, and a number far
// beyond the list is simply past its end, so nothing overflows.
int placeOf(double value, int rows) {
    // Worked: with 3 rows, 7 gives 3 and -2 gives 0; acceptPlace then refuses 0 as below one.
    if (value >= rows) return rows;
    if (value < 0) return 0;
    return static_cast<int>(CInt(value));
}

}  // namespace

// ---- Rows -----------------------------------------------------------------------

// family: the family whose person file the row is read from.
QString PositionRow(const OpenFamily& family, int place, int p, std::optional<FileFailure>& unreadable) {
    return ListSequenceRow(family, place, p, unreadable);
}

QStringList PartnerPositionRows(const OpenFamily& family, std::optional<FileFailure>& unreadable) {
    QStringList rows;
    // The stored partner count is clamped to 0..MaxPartners before it bounds the loop; partners
    // are read from index 1, so 2 partners give rows for places 1 and 2.
    const int n = std::clamp<int>(family.selected.NumPartners, 0, limits::MaxPartners);
    const PartnerList partners = PartnersOfSelected(family);
    for (int k = 1; k <= n; ++k) rows.append(PositionRow(family, k, partners[k].partner, unreadable));
    // The blank row stands for the place after the last partner, so 2 partners give 3 rows.
    rows.append(QStringLiteral(" "));
    return rows;
}

QString NewPartnerOrdinal(int partners) {
    switch (partners) {
        case 1:
            return QStringLiteral(" second ");
        case 2:
            return QStringLiteral(" third ");
        case 3:
            return QStringLiteral(" fourth ");
        default:
            // Counts above 3 build the ordinal from the next number and "th", e.g. 4 partners give
            // Str(5) followed by "th ".
            return Str(partners + 1) + QStringLiteral("th ");
    }
}

QString PartnerPositionQuestion(int rowCount) {
    // The upper bound is the row count, blank row included, so it matches the place the window
    // proposes on first show.
    return QStringLiteral(
               "Enter the position number in the sequence below where the partner is to be inserted: (1 - ") +
           Str(rowCount) + QStringLiteral("):");
}

QString ChildPositionQuestion(int rowCount) {
    return QStringLiteral(
               "Enter the position number in the sequence below where the child is to be inserted: (1 - ") +
           Str(rowCount) + QStringLiteral("):");
}

PositionRequest ChildPositionRequest(const OpenFamily& family, int marriage, AddingOrConnecting road) {
    const bool connecting = road == AddingOrConnecting::Connecting;
    PositionRequest request;
    request.caption =
        (connecting ? QStringLiteral("Connect a Child to ") : QStringLiteral("Add a Child for ")) +
        PersonNameToFit(family, 4000, family.selected.PerNum, nameMeasurer());
    // The question is worded after the rows are built, since its upper bound is their count.
    request.rows = ChildSequenceRows(family, marriage, request.unreadable);
    request.question = ChildPositionQuestion(request.rows.size());
    request.what = PositionFor::Child;
    request.road = road;
    return request;
}

PositionAnswer AskPosition(const PositionRequest& request) {
    // A list with a blank for a person who could not be read is never shown.
    if (request.unreadable) return {std::nullopt, false, request.unreadable};
    PositionQuestion w;
    w.load(request.what, request.road);
    w.setWindowTitle(request.caption);
    for (const QString& row : request.rows) w.entryList()->addLine(row);
    // An empty question keeps the label's own wording; for siblings the label is rewritten on
    // first show whatever the request says.
    if (!request.question.isEmpty()) w.question()->setText(request.question);
    w.showModal();
    // The failure field stays empty here, since the unreadable case already returned above.
    return {w.answer(), w.cancelled()};
}

// ---- The window -----------------------------------------------------------------

PositionQuestion::PositionQuestion(QWidget* parent) : DialogBase(QStringLiteral("frmListSequence"), parent) {
    setFormSize(8400, 4710);
    const QFont font = DialogFont();
    setFont(font);
    setWindowTitle(QStringLiteral("Form1"));

    m_question = makeLabel(QStringLiteral("Label1"),
                           QStringLiteral("Enter the number where the child is to inserted in the existing "
                                          "sequence of children:"),
                           180, 240, 6000, 255);
    m_placeBox = makeTextBox(QStringLiteral("Text1"), 6200, 195, 615, 315);
    m_listPanel = makeControl<Panel>(QStringLiteral("KRWPanel"), 120, 660, 8040, 3000);
    m_listPanel->setPanelStyle(Panel::Raised);
    m_columnHeader =
        makeLabel(QStringLiteral("Label2"),
                  QStringLiteral("Position           Given Names                                       "
                                 "Date of Birth           Date of Death        Num."),
                  90, 60, 7860, 255, m_listPanel);
    m_entryList = makeControl<ListControl>(QStringLiteral("SBList1"), 60, 330, 7920, 2600, m_listPanel);
    m_butOK = makeButton(QStringLiteral("Command1"), QStringLiteral("&OK"), 3600, 3780, 1100, 375);
    m_butCancel = makeButton(QStringLiteral("Command2"), QStringLiteral("&Cancel"), 4800, 3780, 1100, 375);
    m_butHelp = makeButton(QStringLiteral("Command3"), QStringLiteral("&Help"), 6000, 3780, 1100, 375);
    // OK is the default button but stays disabled until the box holds non-blank text; Cancel and
    // Help are kept out of auto-default so Enter never lands on them.
    m_butOK->setDefault(true);
    m_butOK->setEnabled(false);
    for (QPushButton* b : {m_butCancel, m_butHelp}) b->setAutoDefault(false);
    // Tab runs from the place box through the three buttons to the list.
    setTabOrder(m_placeBox, m_butOK);
    setTabOrder(m_butOK, m_butCancel);
    setTabOrder(m_butCancel, m_butHelp);
    setTabOrder(m_butHelp, m_entryList);

    connect(m_placeBox, &QLineEdit::textChanged, this, &PositionQuestion::placeTyped);
    // Choosing a row writes its number into the box, which fires textChanged and so enables OK
    // through placeTyped.
    connect(m_entryList, &ListControl::selectionChanged, this,
            [this](int row, bool, bool) { rowChosen(row); });
    connect(m_butOK, &QPushButton::clicked, this, &PositionQuestion::acceptPlace);
    connect(m_butCancel, &QPushButton::clicked, this, &PositionQuestion::cancelRoad);
    connect(m_butHelp, &QPushButton::clicked, this, &DialogBase::showHelp);
}

void PositionQuestion::load(PositionFor what, AddingOrConnecting road) {
    const bool connecting = road == AddingOrConnecting::Connecting;
    m_for = what;
    // Clears the answer and the cancel flag, so a window loaded again starts unanswered.
    m_answer.reset();
    m_cancelled = false;
    setCentreOnShow(true);
    // The context stays 0 when what matches none of the three cases.
    int context = 0;
    if (what == PositionFor::Child) context = helptopic::ChildPosition;
    if (what == PositionFor::Partner)
        context = connecting ? helptopic::ConnectingPartnerPosition : helptopic::AddingPartnerPosition;
    if (what == PositionFor::Sibling)
        context = connecting ? helptopic::ConnectingSiblingPosition : helptopic::AddingSiblingPosition;
    setHelpContext(context);
    const int tabs[] = {50, 250, 340, 425};
    for (int i = 0; i < 4; ++i) m_entryList->setTabPosition(i, tabs[i]);
    // The place and the given names are cut at their columns, so that long
    // names never push the dates on.
    m_entryList->setColumnsCutAtTabs(2);
    mainWindow().setBusy(false);
}

void PositionQuestion::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    // m_proposed limits the proposal to the first show; later shows keep what the user typed.
    if (!m_proposed) proposeOnFirstShow();
}

void PositionQuestion::proposeOnFirstShow() {
    m_proposed = true;
    propose();
    if (m_for == PositionFor::Sibling)
        m_question->setText(
            QStringLiteral(
                "Enter the position number in the sequence below where the sibling is to inserted (1 -") +
            Str(m_entryList->count()) + QStringLiteral("):"));
    m_question->adjustSize();
    twips::setLeft(m_question, 180);
    // The question is resized to its text first, so the box sits 20 units to the right of wherever
    // that text ends.
    twips::setLeft(m_placeBox, twips::left(m_question) + twips::width(m_question) + 20);
}

// The place after the last entry, selected so that typing replaces it. Only
// activation and a refused number propose it: a repaint never touches what
// the user typed.
void PositionQuestion::propose() {
    // The count includes the blank last row, so 2 entries plus the blank propose 3, the place
    // after the last entry.
    m_placeBox->setText(QString::number(m_entryList->count()));
    // Selecting the first three characters covers any place of up to three digits.
    m_placeBox->setSelection(0, 3);
    m_placeBox->setFocus();
}

void PositionQuestion::rowChosen(int row) {
    // Rows are counted from 0 and places from 1, so the first row writes 1.
    m_placeBox->setText(QString::number(row + 1));
}

void PositionQuestion::placeTyped() {
    const QString typed = Trim(m_placeBox->text());
    if (typed.isEmpty()) {
        m_butOK->setEnabled(false);
        return;
    }
    m_butOK->setEnabled(true);
}

void PositionQuestion::acceptPlace() {
    const QString typed = Trim(m_placeBox->text());
    if (typed.isEmpty()) return;
    mainWindow().setBusy(true);
    // At least 1, so an empty list still accepts place 1.
    const int rows = std::max(m_entryList->count(), 1);
    // Worked: with 3 rows, "5" becomes place 3 and answer 2, while "0" becomes 0 and is refused.
    const int place = placeOf(Val(typed), rows);
    if (place < 1) {
        // Busy is cleared before the message box so the user can answer it; on acceptance it stays
        // set as the window closes.
        mainWindow().setBusy(false);
        MsgBox(QStringLiteral("You entered a number less than one. ") + NL +
                   QStringLiteral(" Please enter a number between 1 and ") + Str(rows),
               mb::OKOnly | mb::Exclamation, QStringLiteral("Problem"));
        propose();
        return;
    }
    m_answer = place - 1;
    done(Accepted);
}

void PositionQuestion::cancelRoad() {
    // Cancel clears any answer and sets the flag that tells it apart from the close box.
    m_answer.reset();
    m_cancelled = true;
    done(Rejected);
}

bool PositionQuestion::keyPreview(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter is consumed even while OK is disabled, so an empty box never passes it on.
            if (m_butOK->isEnabled()) m_butOK->click();
            return true;
        case Qt::Key_Escape:
            // Esc is Cancel; the close box only closes the window.
            m_butCancel->click();
            return true;
        default:
            return false;
    }
}
