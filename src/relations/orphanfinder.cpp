/*
 * Lists and deletes orphan person records: live people with no partners, named as husband or wife
 * in no marriage, who are the only child of some record while the first record listing them has no
 * husband. OrphanCheck builds per-number tables in one pass over the marriages, and fillList reads
 * every person record and lists those that pass. Clicks mark lines. Delete switches to a
 * confirmation view of the marked people, and its Yes deletes them inside RunRoad after an undo
 * point. ShowOrphanFinder returns what deleteMarked stored.
 */
#include "relations/orphanfinder.h"

#include <limits>

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "database/connect.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/personfilereader.h"
#include "database/personlist.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/roadrecords.h"
#include "database/undo.h"
#include "database/vars.h"
#include "editing/personpicker.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/panel.h"
#include "relations/relations.h"
#include "windowhelpers/roadreport.h"
#include "windowhelpers/windowhelpers.h"

namespace {

constexpr int kBlue = 0xFF0000;
constexpr int kRed = 0x0000FF;

// The unmarked and the marked box beside a line.
QPixmap markPicture(bool marked) {
    QPixmap box(13, 13);
    box.fill(Qt::white);
    QPainter p(&box);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 12, 12);
    if (marked) {
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(3, 6, 5, 9);
        p.drawLine(5, 9, 10, 3);
    }
    return box;
}

// Person numbers as records hold them: 16-bit, above 0.
constexpr int kNumbers = 32768;
// No record lists the person as a child.
constexpr int kNoParentsRecord = std::numeric_limits<int>::min();
}  // namespace

// One pass over records 1 to lastMarriageRecord. m_partner marks every husband and wife.
// m_firstFather keeps the husband of the first record, in record order, that lists the person as a
// child. m_onlyChild marks anyone who is the single child of any record.
OrphanCheck::OrphanCheck(const OpenFamily& family)
    : m_partner(kNumbers, false), m_firstFather(kNumbers, kNoParentsRecord), m_onlyChild(kNumbers, false) {
    // Out-of-range numbers, including 0 and negatives, are all folded into slot 0.
    const auto at = [](int n) { return n >= 1 && n < kNumbers ? size_t(n) : size_t(0); };
    const int last = family.lastMarriageRecord();
    for (int k = 1; k <= last; ++k) {
        const MarriageRecord& r = family.marriages[k];
        m_partner[at(r.Husband)] = true;
        m_partner[at(r.Wife)] = true;
        for (int s = 0; s < KidCount(r); ++s)
            if (int& father = m_firstFather[at(r.Kids[size_t(s)])]; father == kNoParentsRecord)
                father = r.Husband;
        if (r.NumKids == 1) m_onlyChild[at(r.Kids[0])] = true;
    }
    // Slot 0 gathered every number outside the range: no person has it.
    m_partner[0] = false;
    m_firstFather[0] = kNoParentsRecord;
    m_onlyChild[0] = false;
}

// Example: person 40 has NumPartners 0, is named in no partner slot, and is listed only in record
// 90 as its one child with Husband 0; father is 0 and onlyChild is true, so 40 is an orphan. A
// person never listed as a child has onlyChild false and is not one.
bool OrphanCheck::isOrphan(const PersonRecord& p) const {
    const int n = p.PerNum;
    // A person named as a husband or wife anywhere is connected, also when
    // no partner is recorded beside him or her (NumPartners then stays 0).
    if (p.Deleted != 0 || n <= 0 || n >= kNumbers || p.NumPartners != 0 || m_partner[size_t(n)]) return false;
    const int father = m_firstFather[size_t(n)];
    return (father == kNoParentsRecord || father == 0) && m_onlyChild[size_t(n)];
}

// Returns whatever deleteMarked stored; a cancelled or failed window leaves it unchanged.
OrphansDeleted ShowOrphanFinder(OpenFamily& family) {
    OrphanFinder window(family);
    window.load();
    window.showModal();
    return window.deleted();
}

// Works on a copy, so the stored record is untouched; the family name is upper-cased only when
// UCaseFamname is set.
QString OrphanListLine(const PersonRecord& stored) {
    PersonRecord p = stored;
    if (UCaseFamname) p.FamName = UCase(p.FamName.str());
    return PersonListLine(p);
}

// Two panels share one place: the list view and the confirmation view, only one shown at a time.
// The Delete button doubles as the confirming Yes, with No shown beside it only during
// confirmation.
OrphanFinder::OrphanFinder(OpenFamily& family, QWidget* parent)
    : DialogBase(QStringLiteral("frmFindOphans"), parent), m_family(family) {
    setFormSize(8400, 6000);
    const QFont font = DialogFont();
    setFont(font);
    setWindowTitle(QStringLiteral("List Orphan Records"));
    m_markPictures[0] = markPicture(false);
    m_markPictures[1] = markPicture(true);

    m_listView = makeControl<Panel>(QStringLiteral("KRWPanel18"), 60, 60, 8190, 4680);
    m_listView->setAutoPress(false);
    m_selectAllBox = makeCheckBox(QStringLiteral("chkSelectAll"), QStringLiteral("Select All"), 150, 90, 1800,
                                  255, m_listView);
    setHint(m_selectAllBox, QStringLiteral("Click to select all records on the list"));
    connect(m_selectAllBox, &QCheckBox::clicked, this, &OrphanFinder::markAllOrNone);

    const struct {
        const char* caption;
        double left, width;
    } headers[] = {
        {"Family Name", 420, 1815}, {"Given Names", 2280, 2415}, {"Born", 4740, 1035}, {"TVQ #", 7200, 615}};
    for (int i = 0; i < 4; ++i) {
        Panel* h = makeControl<Panel>(QStringLiteral("KRWPanel1%1").arg(i), headers[i].left, 420,
                                      headers[i].width, 255, m_listView);
        h->setCaption(QString::fromLatin1(headers[i].caption));
        h->setAutoPress(false);
        m_headers[i] = h;
        // A press only changes the header's look; the completed click refills the list sorted by
        // column i, which is passed straight to fillList as the order.
        connect(h, &Panel::mouseDown, this, [this, i] { pressHeader(i); });
        connect(h, &Panel::clicked, this, [this, i] { fillList(i); });
    }
    // A press anywhere else on the view raises every header again.
    connect(m_listView, &Panel::mouseDown, this, [this] { pressHeader(-1); });
    m_diedHeader =
        makeLabel(QStringLiteral("Label1"), QStringLiteral("Died"), 5820, 420, 675, 255, m_listView);
    m_diedHeader->setAlignment(Qt::AlignCenter);

    m_list = makeControl<ListControl>(QStringLiteral("SBList1"), 150, 690, 7890, 2655, m_listView);
    m_list->setTextColour1(kBlue);
    m_list->setTextColour2(kRed);
    connect(m_list, &ListControl::selectionChanged, this,
            [this](int, bool byKeyboard, bool modified) { lineChosen(byKeyboard, modified); });
    connect(m_list, &ListControl::doubleClicked, this, &OrphanFinder::toggleMark);

    m_instructions =
        makeLabel(QStringLiteral("Label2"),
                  QStringLiteral("Select the records you wish to delete. Click once to select, click again "
                                 "to de-select."),
                  150, 3420, 4500, 1100, m_listView);
    m_instructions->setWordWrap(true);
    m_instructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_places = makeLabel(QStringLiteral("Label5"), QString(), 4800, 3420, 3240, 1100, m_listView);
    m_places->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_confirmView = makeControl<Panel>(QStringLiteral("KRWPanel15"), 60, 60, 8190, 4680);
    m_confirmView->setAutoPress(false);
    m_confirmMessage = makeLabel(QStringLiteral("Label0"),
                                 QStringLiteral("The list shows the individuals records marked for deleion"),
                                 150, 120, 7890, 700, m_confirmView);
    m_confirmMessage->setWordWrap(true);
    m_summary = makeTextArea(QStringLiteral("Text"), 150, 900, 7890, 3000, m_confirmView);
    m_summary->setReadOnly(true);
    m_summary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_summary->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_summary->setTabStopDistance(120);
    m_confirmQuestion = makeLabel(QStringLiteral("Label1"), QStringLiteral("Delete All These Records?"), 150,
                                  4050, 7890, 375, m_confirmView);
    QFont bold = font;
    bold.setBold(true);
    m_confirmQuestion->setFont(bold);
    m_confirmQuestion->setAlignment(Qt::AlignCenter);
    // Hidden until confirm() swaps the two views.
    m_confirmView->hide();

    m_butDelete = makeButton(QStringLiteral("Command0"), QStringLiteral("Delete"), 2280, 4920, 1215, 405);
    m_butCancel = makeButton(QStringLiteral("Command1"), QStringLiteral("Cancel"), 5040, 4920, 1215, 405);
    m_butHelp = makeButton(QStringLiteral("Command2"), QStringLiteral("Help"), 6420, 4920, 1215, 405);
    m_butNo = makeButton(QStringLiteral("Command3"), QStringLiteral("No"), 3660, 4920, 1215, 405);
    connect(m_butDelete, &QPushButton::clicked, this, &OrphanFinder::deleteOrConfirm);
    connect(m_butCancel, &QPushButton::clicked, this, [this] { done(Rejected); });
    connect(m_butHelp, &QPushButton::clicked, this, &DialogBase::showHelp);
    connect(m_butNo, &QPushButton::clicked, this, &OrphanFinder::backToList);
    // Stays off until some line is marked.
    m_butDelete->setEnabled(false);
    m_butNo->hide();
    setCancelButton(m_butCancel);
}

void OrphanFinder::load() {
    // Busy is set here and cleared by the fillList call at the end.
    mainWindow().setBusy(true);
    setCentreOnShow(true);
    m_headers[0]->setCaption(Msg[msg::FamilyNameField]);
    setHint(m_headers[0], QStringLiteral("Sort by ") + Msg[msg::FamilyNameField]);
    setHint(m_headers[1], QStringLiteral("Sort by ") + Msg[msg::GivenNamesField]);
    m_instructions->setText(QStringLiteral("Select the orphaned records you wish to delete on the list. ") +
                            NL + NL + QStringLiteral("Check to select. Uncheck to de-select."));
    m_confirmMessage->setText(QStringLiteral("The list shows the orphaned records marked for deletion.  ") +
                              NL + NL + QStringLiteral("Do you wish to permanently delete these records?"));
    setHelpContext(helptopic::OrphanFinder);
    const int tabs[] = {120, 290, 370, 445};
    for (int i = 0; i < 4; ++i) m_list->setTabPosition(i, tabs[i]);
    // Long names are cut at their columns, the dates under their headings.
    m_list->setColumnsCutAtTabs(2);
    fillList(OrderFamilyName);
}

// Reads person records 1 to PersonCount in order and stops at the first one that does not read Ok.
// The sort key depends on order: a birth-date key, the person number, or the given names; other
// orders pass an empty text and 0.
void OrphanFinder::fillList(int order) {
    mainWindow().setBusy(true);
    m_list->clear();
    m_list->setOrder(PersonListOrder(order));
    PersonFileReader file(m_family);
    m_list->setRedraw(false);
    PersonRecord p;
    const OrphanCheck orphans(m_family);
    for (int n = 1; n <= m_family.config.PersonCount; ++n) {
        if (file.read(n, p) != recordfile::Read::Ok) break;
        if (!orphans.isOrphan(p)) continue;
        const QString line = OrphanListLine(p);
        double numericKey = 0;
        if (order == OrderBirthDate) numericKey = BirthDateKey(Trim(p.DOB));
        if (order == OrderNumber) numericKey = n;
        const QString textKey = order == OrderGivenNames ? Trim(p.GivenNames) : QString();
        m_list->addLine(line, textKey, numericKey, m_markPictures[0]);
    }
    // No list with a person left out unsaid: one that could not be read
    // empties it, and the window says why.
    if (file.firstFailure()) m_list->clear();
    m_list->setRedraw(true);
    mainWindow().setBusy(false);
    if (file.firstFailure()) TellShownReadFailure(*file.firstFailure());
    mainWindow().setPrompt(QString());
    // A refill drops every mark.
    m_selectAllBox->setChecked(false);
    m_selectAllBox->setText(QStringLiteral("Select All"));
    m_butDelete->setEnabled(false);
}

void OrphanFinder::pressHeader(int column) {
    // Every header is raised first, so at most one stays pressed; -1 leaves them all raised.
    for (Panel* h : m_headers) {
        h->setPanelStyle(Panel::Raised);
        h->setEdgeColour(0);
    }
    if (column < 0) return;
    m_headers[column]->setPanelStyle(Panel::Pressed);
    m_headers[column]->setEdgeColour(0xFF0000);
}

// Shows the chosen line's birth and death places; a selection that is neither by keyboard nor
// modified also toggles that line's mark.
void OrphanFinder::lineChosen(bool byKeyboard, bool modified) {
    const int line = m_list->selectedIndex();
    if (line < 0) return;
    // The person number is taken from the line's own text, so it follows the sorted position.
    const PersonRecord p = PersonToShow(m_family, PersonNumberOfLine(m_list->lineText(line)));
    QString places;
    if (!Trim(p.BirthPlace).isEmpty()) places = QStringLiteral("Born At: ") + Trim(p.BirthPlace);
    if (!Trim(p.DeathPlace).isEmpty()) places += NL + QStringLiteral("Died At: ") + Trim(p.DeathPlace);
    m_places->setText(places);
    if (!byKeyboard && !modified) toggleMark();
}

void OrphanFinder::toggleMark() {
    const int line = m_list->selectedIndex();
    if (line < 0) return;
    // Goes through setMark so the mark and its picture always change together.
    setMark(line, !m_list->mark(line));
    m_butDelete->setEnabled(anyMarked());
}

void OrphanFinder::setMark(int line, bool on) {
    m_list->setMark(line, on);
    m_list->setPicture(line, m_markPictures[on ? 1 : 0]);
}

bool OrphanFinder::anyMarked() const {
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->mark(i)) return true;
    return false;
}

void OrphanFinder::markAllOrNone() {
    const bool all = m_selectAllBox->isChecked();
    for (int i = 0; i < m_list->count(); ++i) setMark(i, all);
    m_selectAllBox->setText(all ? QStringLiteral("Deselect All") : QStringLiteral("Select All"));
    // Delete is enabled only when marking all lines of a non-empty list.
    m_butDelete->setEnabled(all && m_list->count() > 0);
}

void OrphanFinder::deleteOrConfirm() {
    // The button's caption is the mode: "Yes" after confirm, "Delete" again after backToList.
    if (m_butDelete->text() == QLatin1String("Yes"))
        deleteMarked();
    else
        confirm();
}

// Collects the marked numbers into m_kept in list order and writes one tab-separated summary line
// for each. A record that readShown rejects without a recorded failure stays in m_kept but has no
// summary line.
void OrphanFinder::confirm() {
    m_kept.clear();
    QString summary;
    PersonFileReader file(m_family);
    PersonRecord p;
    for (int i = 0; i < m_list->count(); ++i) {
        if (!m_list->mark(i)) continue;
        const int n = PersonNumberOfLine(m_list->lineText(i));
        m_kept.append(n);
        if (!file.readShown(n, p)) {
            // Nobody is deleted unseen: the summary would leave out a
            // marked person who cannot be read.
            if (file.firstFailure()) {
                m_kept.clear();
                ShowFileFailure(*file.firstFailure());
                return;
            }
            continue;
        }
        summary += Str(n) + QLatin1Char('\t') + Trim(p.GivenNames) + QLatin1Char(' ') + Trim(p.FamName) +
                   QLatin1Char('\t') + QStringLiteral("Born: ") + Trim(p.DOB) + QLatin1Char('\t') +
                   QStringLiteral("Died: ") + Trim(p.DOD) + NL;
    }
    m_summary->setPlainText(summary);
    // Exactly one marked person gets the singular question.
    m_confirmQuestion->setText(m_kept.size() == 1 ? QStringLiteral("Delete this record?")
                                                  : QStringLiteral("Delete all these records?"));
    m_butDelete->setText(QStringLiteral("Yes"));
    m_butNo->show();
    m_confirmView->show();
    m_listView->hide();
}

// m_kept is kept until the next confirm rebuilds it.
void OrphanFinder::backToList() {
    m_confirmView->hide();
    m_listView->show();
    m_butDelete->setText(QStringLiteral("Delete"));
    m_butNo->hide();
}

// Inside RunRoad the undo point comes first. Then each kept number is marked deleted and
// afterwards removed from every family, and the first failure ends the road.
void OrphanFinder::deleteMarked() {
    bool selectedDeleted = false;
    const RecordChange written = RunRoad(m_family, [&]() -> RecordChange {
        if (FileResult undo = SaveUndoPoint(m_family, QStringLiteral("Restore orphaned records")); !undo)
            return undo;
        for (int n : std::as_const(m_kept)) {
            // A number that names nobody in the family has nothing to delete.
            if (!m_family.isPersonNumber(n)) continue;
            // A person who could not be marked deleted keeps his or her family.
            if (RecordChange marked = MarkPersonDeleted(m_family, n); !marked) return marked;
            if (n == m_family.selected.PerNum) selectedDeleted = true;
            if (FileResult removed = RemoveFromEveryFamily(m_family, n); !removed) return removed;
        }
        return {};
    });
    // Any failure rejects the window without setting m_deleted.
    if (!written) {
        reject();
        return;
    }
    // m_deleted holds the number of kept entries and whether the selected person was among those
    // marked deleted.
    m_deleted = {static_cast<int>(m_kept.size()), selectedDeleted};
    accept();
}
