#include "relations/rearrangedialog.h"

#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "database/connect.h"
#include "database/filesubs.h"
#include "database/hooks.h"
#include "database/namefit.h"
#include "database/personlist.h"
#include "database/roadguard.h"
#include "database/vars.h"
#include "platform/core/text.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/twips.h"
#include "relations/relations.h"
#include "windowhelpers/windowhelpers.h"

namespace {

const QString kPartnerHeader = QStringLiteral("Family Name                   ") +
                               QStringLiteral("Given Names") +
                               QStringLiteral("                           Marriage Date");

// Every row ends with the person's number in its last five characters.
QString rowEnd(int p) {
    return QStringLiteral("\t") + QString(30, QLatin1Char(' ')) + Str(p);
}

QString nameToFit(int width, int p) {
    return PersonNameToFit(width, p, picdummy());
}

// The partner of the selected person in a record: the other side of the one
// that holds him or her.
int partnerIn(const MarriageRecord& r) {
    return r.Husband == SelectedRec.PerNum ? r.Wife : r.Husband;
}

// The selected person's partnerships with a recorded partner, in record
// order: the partner order.
QList<int> partnershipRecords() {
    QList<int> records;
    const int sel = SelectedRec.PerNum;
    const int n = LastMarriageRecord();
    for (int k = 1; k <= n; ++k) {
        const MarriageRecord& r = MarIdx[k];
        if ((r.Husband == sel && r.Wife > 0) || (r.Wife == sel && r.Husband > 0)) records.append(k);
    }
    return records;
}

}  // namespace

void ShowRearrangeDialog() {
    RearrangeDialog window;
    window.Form_Load();
    window.showModal();
}

RearrangeDialog::RearrangeDialog(QWidget* parent) : DialogBase(QStringLiteral("frmArrange"), parent) {
    setFormSize(7050, 5400);
    const QFont font = DialogFont();
    setFont(font);
    setWindowTitle(QStringLiteral("Re-Arrange Persons Order"));

    m_frame1 = makeFrame(QStringLiteral("Frame1"), 120, 60, 6720, 4200);
    m_frame1->setFrameShape(QFrame::StyledPanel);
    m_label3 = makeLabel(QStringLiteral("Label3"), QString(), 120, 120, 6480, 375, m_frame1);
    m_label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label3->setWordWrap(true);
    const QString choices[] = {QStringLiteral("Re-arrange the order of &partners"),
                               QStringLiteral("Re-arrange the order of &siblings"),
                               QStringLiteral("Re-arrange the order of chil&dren")};
    for (int i = 0; i < 3; ++i) {
        m_command3[i] = makeButton(QStringLiteral("Command3%1").arg(i), choices[i], 1560, 900 + i * 600, 3600,
                                   450, m_frame1);
        m_command3[i]->setAutoDefault(false);
        connect(m_command3[i], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
    }

    m_picture1 = makeControl<QWidget>(QStringLiteral("Picture11"), 120, 900, 5160, 3180, m_frame1);
    m_picture1->setAutoFillBackground(true);
    m_picture1->hide();
    m_list = makeControl<ListControl>(QStringLiteral("SBList1"), 60, 270, 5040, 2850, m_picture1);
    // The column header may run past the list: the partners' header is longer.
    m_label2 = makeLabel(
        QStringLiteral("Label2"),
        QStringLiteral("Name                                               Born                       "
                       "Died"),
        180, 900, 6420, 255, m_frame1);
    m_label2->hide();
    connect(m_list, &ListControl::selectionChanged, this,
            [this](int index, bool, bool) { SBList1_SelChange(index); });

    m_label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("Move"), 5400, 1500, 1200, 255, m_frame1);
    m_label1->setAlignment(Qt::AlignCenter);
    const QString moves[] = {QStringLiteral("&Earlier"), QStringLiteral("&Later")};
    for (int i = 0; i < 2; ++i) {
        m_command2[i] = makeButton(QStringLiteral("Command2%1").arg(i), moves[i], 5400, 1800 + i * 480, 1200,
                                   405, m_frame1);
        m_command2[i]->setAutoDefault(false);
        m_command2[i]->setEnabled(false);
        connect(m_command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    }
    for (QWidget* w : {static_cast<QWidget*>(m_label1), static_cast<QWidget*>(m_command2[0]),
                       static_cast<QWidget*>(m_command2[1])})
        w->hide();

    const QString buttons[] = {QStringLiteral("&OK"), QStringLiteral("&Cancel"), QStringLiteral("&Help")};
    const double lefts[] = {1300, 2000, 4300};
    for (int i = 0; i < 3; ++i) {
        m_command1[i] =
            makeButton(QStringLiteral("Command1%1").arg(i), buttons[i], lefts[i], 4440, 1200, 405);
        m_command1[i]->setAutoDefault(false);
        connect(m_command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    m_command1[0]->setDefault(true);
    m_command1[0]->hide();
    setCancelButton(m_command1[1]);

    mapKey(Qt::Key_P, m_command3[0]);
    mapKey(Qt::Key_S, m_command3[1]);
    mapKey(Qt::Key_D, m_command3[2]);
    mapKey(Qt::Key_E, m_command2[0]);
    mapKey(Qt::Key_L, m_command2[1]);
}

void RearrangeDialog::Form_Load() {
    setCentreOnShow(true);
    m_kind = None;
    m_changed = false;
    m_picture1->setPalette(palette());
    m_label3->setText(QStringLiteral("Select which relationship you want to re-arrange"));

    const bool children = IsMarriageNumber(CurrentMarriage) && KidCount(MarIdx[CurrentMarriage]) >= 2;
    m_command3[2]->setEnabled(children);
    m_command3[1]->setEnabled(ChildCountOfParents(SelectedRec.PerNum) >= 2);
    m_command3[0]->setEnabled(SelectedRec.NumPartners >= 2);
}

void RearrangeDialog::Command3_Click(int index) {
    m_command1[0]->show();
    twips::setLeft(m_command1[1], 2800);
    m_picture1->show();
    twips::setTop(m_label3, 300);
    twips::setHeight(m_label3, 555);
    for (QPushButton* b : m_command3) {
        b->hide();
        b->setEnabled(false);
    }
    for (QWidget* w : {static_cast<QWidget*>(m_label1), static_cast<QWidget*>(m_label2),
                       static_cast<QWidget*>(m_command2[0]), static_cast<QWidget*>(m_command2[1])})
        w->show();
    m_list->show();
    m_list->clear();

    const int sel = SelectedRec.PerNum;
    if (index == 0) {
        setWindowTitle(QStringLiteral("Re-arrange the Order of Partners"));
        m_label2->setText(kPartnerHeader);
        m_label3->setText(QStringLiteral("Re-order of the partners of ") + QLatin1Char('\n') +
                          nameToFit(2000, sel));
        m_list->setTabPosition(0, 119);
        m_list->setTabPosition(1, 260);
        fillPartners();
        m_kind = Partners;
    } else if (index == 1) {
        setWindowTitle(QStringLiteral("Re-arrange the Order of Siblings"));
        m_label3->setText(QStringLiteral("Re-order of the siblings of ") + QLatin1Char('\n') +
                          nameToFit(5000, sel));
        // The family that the enabling counted is the one listed and written.
        fillFamily(FindChildFamily(sel));
        m_kind = Siblings;
    } else {
        setWindowTitle(QStringLiteral("Re-arrange the Order of Children"));
        m_label3->setText(QStringLiteral("Re-order of the children of ") + QLatin1Char('\n') +
                          nameToFit(2000, sel) + QStringLiteral(" and ") + nameToFit(2000, CouplePartner));
        fillFamily(CurrentMarriage);
        m_kind = Children;
    }
    m_list->setFocus();
}

void RearrangeDialog::fillPartners() {
    m_kept.clear();
    for (int k : partnershipRecords()) {
        Partnership kept{k, MarIdx[k], MarriageDetailRecord()};
        // A detail missing from a short file is blank, not the one read before.
        kept.detail = StoredMarriageDetails(k);
        m_kept.append(kept);
        const int partner = partnerIn(kept.marriage);
        const PersonRecord shown = ReadPerson(partner);
        m_list->addLine(Trim(shown.FamName) + QLatin1Char('\t') + Trim(shown.GivenNames) + QLatin1Char('\t') +
                        Trim(kept.detail.MarriedDate) + rowEnd(partner));
    }
}

void RearrangeDialog::fillFamily(int record) {
    m_list->setTabPosition(0, 169);
    m_list->setTabPosition(1, 260);
    m_list->setTabPosition(2, 350);
    m_family = IsMarriageNumber(record) ? record : 0;
    if (!m_family) return;
    const MarriageRecord& r = MarIdx[m_family];
    const int n = KidCount(r);
    for (int i = 0; i < n; ++i) addPersonRow(r.Kids[i]);
}

void RearrangeDialog::addPersonRow(int p) {
    const PersonRecord shown = ReadPerson(p);
    m_list->addLine(Trim(shown.GivenNames) + QLatin1Char('\t') + Trim(shown.DOB) + QLatin1Char('\t') +
                    Trim(shown.DOD) + rowEnd(p));
}

int RearrangeDialog::rowPerson(int row) const {
    return PersonNumberOfLine(m_list->lineText(row));
}

void RearrangeDialog::SBList1_SelChange(int index) {
    m_row = index;
    m_command2[1]->setEnabled(index >= 0 && index < m_list->count() - 1);
    m_command2[0]->setEnabled(index > 0);
}

void RearrangeDialog::Command2_Click(int index) {
    const int other = index == 0 ? m_row - 1 : m_row + 1;
    if (m_row < 0 || other < 0 || other >= m_list->count()) return;
    const QString moving = m_list->lineText(m_row);
    m_list->setLineText(m_row, m_list->lineText(other));
    m_list->setLineText(other, moving);
    m_list->setSelectedIndex(other);
    SBList1_SelChange(other);
    m_changed = true;
}

bool RearrangeDialog::keyPreview(QKeyEvent* event) {
    if (m_kind == None || (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down)) return false;
    const int row = m_list->selectedIndex() + (event->key() == Qt::Key_Up ? -1 : 1);
    if (row < 0 || row >= m_list->count()) return true;
    m_list->setSelectedIndex(row);
    SBList1_SelChange(row);
    return true;
}

void RearrangeDialog::Command1_Click(int index) {
    if (index == 2) {
        showHelp();
        return;
    }
    if (index == 0 && m_changed) {
        RoadGuard road;
        writeOrder();
        if (RoadGuard::failed()) {
            done(Rejected);
            return;
        }
        mainWindow().updateMainWindow();
    }
    if (index == 0)
        accept();
    else
        done(Rejected);
}

void RearrangeDialog::writeOrder() {
    Saved = false;
    mainWindow().setVars(false);
    mainWindow().enableSave();
    if (m_kind == Partners)
        writePartnerOrder();
    else if (m_kind == Siblings || m_kind == Children)
        writeChildOrder(m_family);
}

void RearrangeDialog::writeChildOrder(int record) {
    if (!record) return;
    MarriageRecord& r = MarIdx[record];
    const int n = std::min<int>(KidCount(r), m_list->count());
    for (int i = 0; i < n; ++i) r.Kids[i] = static_cast<qint16>(rowPerson(i));
    r.MarNum = static_cast<qint16>(record);
    static_cast<void>(WriteMarriage(record, r));  // a failure stops the road (RoadGuard)
}

void RearrangeDialog::writePartnerOrder() {
    QList<bool> used(m_kept.size(), false);
    const int rows = std::min<int>(m_list->count(), m_kept.size());
    for (int i = 0; i < rows; ++i) {
        const int person = rowPerson(i);
        int from = -1;
        for (int j = 0; j < m_kept.size() && from < 0; ++j)
            if (!used[j] && partnerIn(m_kept[j].marriage) == person) from = j;
        if (from < 0) continue;
        used[from] = true;
        const int record = m_kept[i].record;
        MarIdx[record] = m_kept[from].marriage;
        MarIdx[record].MarNum = static_cast<qint16>(record);
        if (!SaveMarriage(record, MarIdx[record], m_kept[from].detail)) return;
    }
}
