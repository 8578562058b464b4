/*
 * A modal window that re-orders the selected person's partners, siblings, or the children of the
 * shown couple. load enables only the orders that have two or more entries. chooseOrder fills the
 * list and puts it in place of the three order buttons. Earlier, Later and the arrow keys then
 * move or select rows, and OK has writeOrder write the order inside RunRoad, only when a row
 * moved. Each row carries its person's number, which rowPerson reads back, so the written order
 * follows the rows as they stand. Partners are matched to the partnership copies taken when the
 * list was filled.
 */
#include "relations/rearrangedialog.h"

#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "database/connect.h"
#include "database/hooks.h"
#include "database/namefit.h"
#include "database/openfamily.h"
#include "database/personlist.h"
#include "database/recordhelpers.h"
#include "platform/core/text.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/twips.h"
#include "relations/relations.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/roadreport.h"
#include "windowhelpers/windowhelpers.h"

namespace {

// Padded with spaces so its words sit over the partner list's three columns; chooseOrder puts it
// in the column header in place of the name, born and died header.
const QString kPartnerHeader = QStringLiteral("Family Name                   ") +
                               QStringLiteral("Given Names") +
                               QStringLiteral("                           Marriage Date");

// Every row ends with the person's number in its last five characters.
QString rowEnd(int p) {
    // rowPerson reads this number back, so a row swapped by moveRow takes its person's number with
    // it.
    return QStringLiteral("\t") + QString(30, QLatin1Char(' ')) + Str(p);
}

QString nameToFit(const OpenFamily& family, int width, int p) {
    return PersonNameToFit(family, width, p, nameMeasurer());
}

// The partner of the selected person in a record: the other side of the one
// that holds him or her.
int partnerIn(const OpenFamily& family, const MarriageRecord& r) {
    // Returns Husband when the selected person is on neither side, but partnershipRecords only
    // keeps records that hold him or her.
    return r.Husband == family.selected.PerNum ? r.Wife : r.Husband;
}

// The selected person's partnerships with a recorded partner, in record
// order: the partner order.
QList<int> partnershipRecords(const OpenFamily& family) {
    QList<int> records;
    const int sel = family.selected.PerNum;
    // Marriage records are numbered from 1, so the loop runs up to and including the last one.
    const int n = family.lastMarriageRecord();
    for (int k = 1; k <= n; ++k) {
        const MarriageRecord& r = family.marriages[k];
        // A partnership whose other side is 0 has no partner to list, so it is neither listed nor
        // moved.
        if ((r.Husband == sel && r.Wife > 0) || (r.Wife == sel && r.Husband > 0)) records.append(k);
    }
    return records;
}

}  // namespace

// The order counts that load enables by must be set before the window shows.
void ShowRearrangeDialog(OpenFamily& family, const ShownCouple& shown) {
    RearrangeDialog window(family);
    window.load(shown);
    window.showModal();
}

RearrangeDialog::RearrangeDialog(OpenFamily& family, QWidget* parent)
    : DialogBase(QStringLiteral("frmArrange"), parent), m_family(family) {
    // Sizes and positions are in twips, as everywhere in this window.
    setFormSize(7050, 5400);
    const QFont font = DialogFont();
    setFont(font);
    setWindowTitle(QStringLiteral("Re-Arrange Persons Order"));

    m_frame = makeFrame(QStringLiteral("Frame1"), 120, 60, 6720, 4200);
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_heading = makeLabel(QStringLiteral("Label3"), QString(), 120, 120, 6480, 375, m_frame);
    m_heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_heading->setWordWrap(true);
    const QString choices[] = {QStringLiteral("Re-arrange the order of &partners"),
                               QStringLiteral("Re-arrange the order of &siblings"),
                               QStringLiteral("Re-arrange the order of chil&dren")};
    const Kind kinds[] = {Partners, Siblings, Children};
    for (int i = 0; i < 3; ++i) {
        m_orderButtons[i] = makeButton(QStringLiteral("Command3%1").arg(i), choices[i], 1560, 900 + i * 600,
                                       3600, 450, m_frame);
        m_orderButtons[i]->setAutoDefault(false);
        const Kind kind = kinds[i];
        // kind is captured by value, so each button's lambda keeps its own order.
        connect(m_orderButtons[i], &QPushButton::clicked, this, [this, kind] { chooseOrder(kind); });
    }

    // Takes the same place as the order buttons and stays hidden until chooseOrder shows it over
    // them.
    m_listPanel = makeControl<QWidget>(QStringLiteral("Picture11"), 120, 900, 5160, 3180, m_frame);
    m_listPanel->setAutoFillBackground(true);
    m_listPanel->hide();
    m_list = makeControl<ListControl>(QStringLiteral("SBList1"), 60, 270, 5040, 2850, m_listPanel);
    // The column header may run past the list: the partners' header is longer.
    m_columnHeader = makeLabel(
        QStringLiteral("Label2"),
        QStringLiteral("Name                                               Born                       "
                       "Died"),
        180, 900, 6420, 255, m_frame);
    m_columnHeader->hide();
    // Only the row index is used; rowChosen keeps it for moveRow.
    connect(m_list, &ListControl::selectionChanged, this, [this](int row, bool, bool) { rowChosen(row); });

    m_moveCaption =
        makeLabel(QStringLiteral("Label1"), QStringLiteral("Move"), 5400, 1500, 1200, 255, m_frame);
    m_moveCaption->setAlignment(Qt::AlignCenter);
    m_butEarlier =
        makeButton(QStringLiteral("Command20"), QStringLiteral("&Earlier"), 5400, 1800, 1200, 405, m_frame);
    m_butLater =
        makeButton(QStringLiteral("Command21"), QStringLiteral("&Later"), 5400, 2280, 1200, 405, m_frame);
    for (QPushButton* b : {m_butEarlier, m_butLater}) {
        b->setAutoDefault(false);
        // Both start disabled, because no row is chosen until an order is listed.
        b->setEnabled(false);
    }
    connect(m_butEarlier, &QPushButton::clicked, this, [this] { moveRow(-1); });
    connect(m_butLater, &QPushButton::clicked, this, [this] { moveRow(1); });
    for (QWidget* w : {static_cast<QWidget*>(m_moveCaption), static_cast<QWidget*>(m_butEarlier),
                       static_cast<QWidget*>(m_butLater)})
        w->hide();

    m_butOK = makeButton(QStringLiteral("Command10"), QStringLiteral("&OK"), 1300, 4440, 1200, 405);
    // Cancel starts where the hidden OK would overlap it; chooseOrder moves it right when OK is
    // shown.
    m_butCancel = makeButton(QStringLiteral("Command11"), QStringLiteral("&Cancel"), 2000, 4440, 1200, 405);
    m_butHelp = makeButton(QStringLiteral("Command12"), QStringLiteral("&Help"), 4300, 4440, 1200, 405);
    for (QPushButton* b : {m_butOK, m_butCancel, m_butHelp}) b->setAutoDefault(false);
    connect(m_butOK, &QPushButton::clicked, this, &RearrangeDialog::acceptOrder);
    connect(m_butCancel, &QPushButton::clicked, this, [this] { done(Rejected); });
    connect(m_butHelp, &QPushButton::clicked, this, &DialogBase::showHelp);
    m_butOK->setDefault(true);
    m_butOK->hide();
    setCancelButton(m_butCancel);

    // These keys match the marked letters of the order and move buttons' captions.
    mapKey(Qt::Key_P, m_orderButtons[0]);
    mapKey(Qt::Key_S, m_orderButtons[1]);
    mapKey(Qt::Key_D, m_orderButtons[2]);
    mapKey(Qt::Key_E, m_butEarlier);
    mapKey(Qt::Key_L, m_butLater);
}

void RearrangeDialog::load(const ShownCouple& shown) {
    m_shown = shown;
    setCentreOnShow(true);
    // A kind of None keeps keyPreview from taking arrow keys before an order is listed.
    m_kind = None;
    m_changed = false;
    m_listPanel->setPalette(palette());
    m_heading->setText(QStringLiteral("Select which relationship you want to re-arrange"));

    // The shown couple's record must be a valid marriage number with at least two children.
    const bool children =
        m_family.isMarriageNumber(shown.marriage) && KidCount(m_family.marriages[shown.marriage]) >= 2;
    orderButton(Children)->setEnabled(children);
    orderButton(Siblings)->setEnabled(ChildCountOfParents(m_family, m_family.selected.PerNum) >= 2);
    orderButton(Partners)->setEnabled(m_family.selected.NumPartners >= 2);
}

void RearrangeDialog::chooseOrder(Kind kind) {
    // The list is filled first: a person it names who cannot be read keeps
    // the window on its three buttons, and the command says why, once,
    // rather than show a blank row.
    m_list->clear();
    // Cleared so a failure from an earlier try does not block this one.
    m_unreadPerson.reset();
    const int sel = m_family.selected.PerNum;
    // The heading names the selected person, and the partner shown for the
    // children.
    static_cast<void>(PersonToList(m_family, sel, m_unreadPerson));
    if (kind == Children) static_cast<void>(PersonToList(m_family, m_shown.partner, m_unreadPerson));
    // The names (a partner's family and given names, a child's given names)
    // are cut at their columns, so that long ones never push the dates on.
    m_list->setColumnsCutAtTabs(kind == Partners ? 2 : 1);
    if (kind == Partners) {
        m_list->setTabPosition(0, 119);
        m_list->setTabPosition(1, 260);
        fillPartners();
    } else {
        // The family that the enabling counted is the one listed and written.
        fillFamily(kind == Siblings ? FindChildFamily(m_family, sel) : m_shown.marriage);
    }
    // On failure the layout is left as it was and m_kind is unchanged, so the three buttons stay
    // and the arrow keys stay idle.
    if (m_unreadPerson) {
        m_list->clear();
        ShowFileFailure(*m_unreadPerson);
        return;
    }

    m_butOK->show();
    // Moved right to 2800 so it clears OK, which spans 1300 to 2500.
    twips::setLeft(m_butCancel, 2800);
    m_listPanel->show();
    twips::setTop(m_heading, 300);
    twips::setHeight(m_heading, 555);
    for (QPushButton* b : m_orderButtons) {
        b->hide();
        // Disabled as well as hidden, so no second order can be started while one is listed.
        b->setEnabled(false);
    }
    for (QWidget* w : {static_cast<QWidget*>(m_moveCaption), static_cast<QWidget*>(m_columnHeader),
                       static_cast<QWidget*>(m_butEarlier), static_cast<QWidget*>(m_butLater)})
        w->show();
    m_list->show();

    if (kind == Partners) {
        setWindowTitle(QStringLiteral("Re-arrange the Order of Partners"));
        m_columnHeader->setText(kPartnerHeader);
        // Each name gets 2000 twips except a sibling's one name, which gets 5000.
        m_heading->setText(QStringLiteral("Re-order of the partners of ") + QLatin1Char('\n') +
                           nameToFit(m_family, 2000, sel));
    } else if (kind == Siblings) {
        setWindowTitle(QStringLiteral("Re-arrange the Order of Siblings"));
        m_heading->setText(QStringLiteral("Re-order of the siblings of ") + QLatin1Char('\n') +
                           nameToFit(m_family, 5000, sel));
    } else {
        setWindowTitle(QStringLiteral("Re-arrange the Order of Children"));
        m_heading->setText(QStringLiteral("Re-order of the children of ") + QLatin1Char('\n') +
                           nameToFit(m_family, 2000, sel) + QStringLiteral(" and ") +
                           nameToFit(m_family, 2000, m_shown.partner));
    }
    // Set only after the list was filled and shown, which lets keyPreview and writeOrder act on
    // it.
    m_kind = kind;
    m_list->setFocus();
}

void RearrangeDialog::fillPartners() {
    m_kept.clear();
    m_unreadDetail.reset();
    for (int k : partnershipRecords(m_family)) {
        // A copy of the partnership as it is now, with a blank detail until it is read.
        Partnership kept{k, m_family.marriages[k], MarriageDetailRecord()};
        // A detail missing from a short file is blank, not the one read before.
        // One that cannot be read is listed blank and stops OK before it writes.
        const MarriageDetailRead read = StoredMarriageDetails(m_family, k);
        // Only the first failure is kept; writePartnerOrder refuses to write while it is set.
        if (!read && !m_unreadDetail) m_unreadDetail = read.failure();
        kept.detail = read.shown();
        m_kept.append(kept);
        const int partner = partnerIn(m_family, kept.marriage);
        const PersonRecord shown = PersonToList(m_family, partner, m_unreadPerson);
        m_list->addLine(Trim(shown.FamName) + QLatin1Char('\t') + Trim(shown.GivenNames) + QLatin1Char('\t') +
                        Trim(kept.detail.MarriedDate) + rowEnd(partner));
    }
}

void RearrangeDialog::fillFamily(int record) {
    m_list->setTabPosition(0, 169);
    m_list->setTabPosition(1, 260);
    m_list->setTabPosition(2, 350);
    // An invalid record gives an empty list and 0, for which writeChildOrder writes nothing.
    m_listedRecord = m_family.isMarriageNumber(record) ? record : 0;
    if (!m_listedRecord) return;
    const MarriageRecord& r = m_family.marriages[m_listedRecord];
    const int n = KidCount(r);
    for (int i = 0; i < n; ++i) addPersonRow(r.Kids[i]);
}

void RearrangeDialog::addPersonRow(int p) {
    const PersonRecord shown = PersonToList(m_family, p, m_unreadPerson);
    m_list->addLine(Trim(shown.GivenNames) + QLatin1Char('\t') + Trim(shown.DOB) + QLatin1Char('\t') +
                    Trim(shown.DOD) + rowEnd(p));
}

int RearrangeDialog::rowPerson(int row) const {
    return PersonNumberOfLine(m_list->lineText(row));
}

void RearrangeDialog::rowChosen(int row) {
    m_row = row;
    // Later needs a row below, Earlier a row above; row -1 disables both. With three rows, row 2
    // enables only Earlier.
    m_butLater->setEnabled(row >= 0 && row < m_list->count() - 1);
    m_butEarlier->setEnabled(row > 0);
}

void RearrangeDialog::moveRow(int step) {
    const int other = m_row + step;
    // Nothing happens without a chosen row, or at either end of the list.
    if (m_row < 0 || other < 0 || other >= m_list->count()) return;
    const QString moving = m_list->lineText(m_row);
    m_list->setLineText(m_row, m_list->lineText(other));
    m_list->setLineText(other, moving);
    m_list->setSelectedIndex(other);
    rowChosen(other);
    // Marks the order for writing, even when a second move puts it back.
    m_changed = true;
}

bool RearrangeDialog::keyPreview(QKeyEvent* event) {
    // Arrow keys are only taken once an order is listed; other keys pass on.
    if (m_kind == None || (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down)) return false;
    const int row = m_list->selectedIndex() + (event->key() == Qt::Key_Up ? -1 : 1);
    // A step past either end is still taken, so the list does not move the selection itself.
    if (row < 0 || row >= m_list->count()) return true;
    m_list->setSelectedIndex(row);
    rowChosen(row);
    return true;
}

void RearrangeDialog::acceptOrder() {
    // Without a move, OK closes without writing.
    if (m_changed) {
        if (RunRoad(m_family, [this] { return writeOrder(); }).failed()) {
            // A failed road closes the window as rejected and leaves the main window as it was.
            done(Rejected);
            return;
        }
        mainWindow().updateMainWindow();
    }
    accept();
}

RecordChange RearrangeDialog::writeOrder() {
    // The family is marked unsaved before either write; a kind of None writes nothing and returns
    // an empty change.
    MarkFamilyUnsaved(m_family);
    if (m_kind == Partners) return writePartnerOrder();
    if (m_kind == Siblings || m_kind == Children) return writeChildOrder(m_listedRecord);
    return {};
}

FileResult RearrangeDialog::writeChildOrder(int record) {
    if (!record) return {};
    MarriageRecord& r = m_family.marriages[record];
    // The count is capped by both the record's children and the list rows. With Kids 12, 7, 30 and
    // the first two rows swapped, Kids becomes 7, 12, 30.
    const int n = std::min<int>(KidCount(r), m_list->count());
    for (int i = 0; i < n; ++i) r.Kids[i] = static_cast<qint16>(rowPerson(i));
    r.MarNum = static_cast<qint16>(record);
    return WriteMarriage(m_family, record, r);
}

RecordChange RearrangeDialog::writePartnerOrder() {
    // No partnership is written while any detail could not be read.
    if (m_unreadDetail) return FileResult(*m_unreadDetail);
    // used keeps one partnership copy from being matched twice when the same partner is in two
    // partnerships.
    QList<bool> used(m_kept.size(), false);
    const int rows = std::min<int>(m_list->count(), m_kept.size());
    for (int i = 0; i < rows; ++i) {
        const int person = rowPerson(i);
        int from = -1;
        for (int j = 0; j < m_kept.size() && from < 0; ++j)
            if (!used[j] && partnerIn(m_family, m_kept[j].marriage) == person) from = j;
        if (from < 0) continue;
        used[from] = true;
        // Row i's slot is the record number of the i-th listed partnership. With records 4
        // (partner A) and 9 (partner B) and rows swapped, record 4 gets B's partnership and record
        // 9 gets A's.
        const int record = m_kept[i].record;
        MarriageRecord& r = m_family.marriages[record];
        // The whole partnership, partners and children included, is moved into this slot along
        // with its detail.
        r = m_kept[from].marriage;
        r.MarNum = static_cast<qint16>(record);
        // When DoneElseTellRefusal returns false, that save's result ends the road, and later
        // records keep their old partnerships.
        if (RecordChange saved = SaveMarriage(m_family, record, r, m_kept[from].detail);
            !DoneElseTellRefusal(saved))
            return saved;
    }
    return {};
}
