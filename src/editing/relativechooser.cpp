#include "editing/relativechooser.h"

#include <algorithm>
#include <cmath>

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "database/connect.h"
#include "database/connectrecords.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "editing/editing.h"
#include "platform/core/text.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/twips.h"
#include "windowhelpers/roadreport.h"
#include "windowhelpers/windowhelpers.h"

namespace {

const QChar Tab = QLatin1Char('\t');
const QString kMotherCaption = QStringLiteral("Select a Partner as the Mother of the Child");
const QString kFatherCaption = QStringLiteral("Select a Partner as the Father of the Child");

QString personLine(const PersonRecord& p) {
    return Trim(p.FamName.str()) + Tab + Trim(p.GivenNames.str()) + Tab + Trim(p.DOB.str()) + Tab +
           Trim(p.DOD.str());
}

// Tab, blanks and the number with its leading blank: the number ends the line.
QString numberSuffix(int blanks, int p) {
    return Tab + QString(blanks, QLatin1Char(' ')) + Str(p);
}

int numberAtEnd(const QString& line) {
    return ValInt(line.right(5));
}

}  // namespace

// A list with a line it could not read is never shown with a blank in its
// place: the command says why, once, and the chooser stays closed.
bool shownWhole(RelativeChooser& chooser) {
    if (const std::optional<FileFailure>& unread = chooser.unreadable()) {
        ShowFileFailure(*unread);
        return false;
    }
    return chooser.showModal() == QDialog::Accepted;
}

void ShowRelativeChooser(OpenFamily& family, SelectOtherList list, QWidget* opener, ChoiceOpens choice) {
    // The chooser writes nothing; like the roads, this command first
    // finishes a failed road's pending put-back, and while that still fails
    // it says so and shows nothing.
    static_cast<void>(RunRoad(family, [&] {
        RelativeChooser chooser(family, list, opener);
        chooser.setEditsChoice(choice == ChoiceOpens::InEditor);
        static_cast<void>(shownWhole(chooser));
        return RecordChange();
    }));
}

void ShowChildsChildren(OpenFamily& family, int child, QWidget* opener) {
    PersonRecord parent;
    parent.PerNum = static_cast<qint16>(child);
    RelativeChooser chooser(family, SelectOtherList::MoreKids, opener, parent);
    chooser.setWindowTitle(QStringLiteral("Select a Child for ") +
                           PersonNameToFit(family, 4000, child, nameMeasurer()));
    static_cast<void>(shownWhole(chooser));
}

RecordChange ShowOtherParentChooser(OpenFamily& family, const PersonRecord& chosen,
                                    const std::function<RecordChange(QDialog& chooser)>& onSelect) {
    RelativeChooser chooser(family, SelectOtherList::OtherParents, nullptr, chosen);
    // The road stops on a partner it cannot list, and its guard says why.
    if (const std::optional<FileFailure>& unread = chooser.unreadable()) return FileResult(*unread);
    RecordChange written;
    chooser.setOnSelect([&](QDialog& open) { written = onSelect(open); });
    chooser.showModal();
    return written;
}

int ChooseConnectedParentsPartner(OpenFamily& family, const PersonRecord& chosen) {
    RelativeChooser chooser(family, SelectOtherList::ConnectedParentsPartners, nullptr, chosen);
    return shownWhole(chooser) ? chooser.pickedPerson() : 0;
}

int ChooseOtherParentOfConnectedChild(OpenFamily& family) {
    RelativeChooser chooser(family, SelectOtherList::ConnectedChildsOtherParent);
    return shownWhole(chooser) ? chooser.pickedPerson() : 0;
}

RelativeChooser::RelativeChooser(OpenFamily& family, SelectOtherList list, QWidget* opener,
                                 const PersonRecord& chosen)
    : DialogBase(QStringLiteral("frmSelectOther"), opener),
      m_family(family),
      m_list(list),
      m_opener(opener),
      m_chosen(chosen) {
    // The dialogs' font, for which the list's columns and the header's
    // spacing are made.
    setFont(DialogFont());
    setFormSize(7950, 4050);
    setCentreOnShow(true);

    m_lblListHead = makeLabel(QStringLiteral("lblListHead"), QString(), 120, 60, 7560, 255);
    m_listFrame = makeFrame(QStringLiteral("Frame1"), 120, 330, 7590, 2730);
    m_listFrame->setFrameShape(QFrame::Box);
    m_relativeList = makeControl<ListControl>(QStringLiteral("SBList1"), 45, 45, 7500, 2640, m_listFrame);
    m_butSelect = makeButton(QStringLiteral("butSelect"), QStringLiteral("&Select"), 1800, 3180, 1215, 375);
    m_butCancel = makeButton(QStringLiteral("butCancel"), QStringLiteral("&Cancel"), 3420, 3180, 1215, 375);
    m_butHelp = makeButton(QStringLiteral("butHelp"), QStringLiteral("&Help"), 5040, 3180, 1215, 375);
    m_butSelect->setDefault(true);
    setCancelButton(m_butCancel);
    mapKey(Qt::Key_H, m_butHelp);
    mapKey(Qt::Key_S, m_butSelect);
    mapKey(Qt::Key_C, m_butCancel);

    connect(m_relativeList, &ListControl::selectionChanged, this, [this](int index) { chooseLine(index); });
    connect(m_relativeList, &ListControl::doubleClicked, this, &RelativeChooser::selectOnDoubleClick);
    connect(m_butSelect, &QPushButton::clicked, this, &RelativeChooser::actOnChoice);
    connect(m_butCancel, &QPushButton::clicked, this, &RelativeChooser::cancelChooser);
    connect(m_butHelp, &QPushButton::clicked, this, &RelativeChooser::showHelp);

    load();
}

// ---- Loading ------------------------------------------------------------------------

void RelativeChooser::load() {
    m_relativeList->clear();
    m_chosenLine = -1;
    const int tabs[4] = {110, 280, 350, 460};
    for (int i = 0; i < 4; ++i) m_relativeList->setTabPosition(i, tabs[i]);

    switch (m_list) {
        case SelectOtherList::Parents:
            setWindowTitle(Msg[msg::SelectParentToEdit]);
            m_lblListHead->setText(Msg[msg::PersonListHeading]);
            listParents();
            break;
        case SelectOtherList::Siblings:
            setWindowTitle(Msg[msg::SelectSiblingToEdit]);
            m_lblListHead->setText(Msg[msg::PersonListHeading]);
            listSiblings();
            break;
        case SelectOtherList::Partners:
            setWindowTitle(Msg[msg::SelectPartnerToEdit]);
            m_lblListHead->setText(Msg[msg::PartnerListHeading]);
            listPartners();
            break;
        case SelectOtherList::Children:
            setWindowTitle(Msg[msg::SelectChildToEdit]);
            m_lblListHead->setText(Msg[msg::PersonListHeading]);
            m_children = ChildrenOfSelected(m_family);
            for (int k = 0; k < std::clamp(m_children.count, 0, kMaxKids); ++k)
                addPersonLine(m_children.people[size_t(k)]);
            break;
        case SelectOtherList::OtherParents:
        case SelectOtherList::ConnectedParentsPartners:
        case SelectOtherList::ConnectedChildsOtherParent:
            listOtherParents();
            break;
        case SelectOtherList::MoreKids:
            m_lblListHead->setText(Msg[msg::PersonListHeading]);
            listChildrenOf(m_chosen.PerNum);
            break;
    }
    fitColumns();
    m_butSelect->setEnabled(false);
}

void RelativeChooser::fitColumns() {
    ListControl& list = *m_relativeList;
    const QFontMetrics fm = list.fontMetrics();
    const int gap = fm.horizontalAdvance(QLatin1Char(' '));
    const auto pixels = [](int units) { return twips::toPixels(double(units) * twips::PerDesignPixel); };
    // A name longer than its column is cut there: it never pushes the dates
    // on past their columns, where the list would cut the last one.
    list.setColumnsCutAtTabs(2);
    int widestDate = 0;
    for (int i = 0; i < list.count(); ++i) {
        const QStringList columns = list.lineText(i).split(Tab);
        if (columns.size() > 2) widestDate = std::max(widestDate, fm.horizontalAdvance(columns[2]));
    }
    // The first date column takes its widest date, in whatever font the
    // screen gives: the columns after it move on by as much.
    const int firstDateEnd = pixels(list.tabPosition(1)) + widestDate + gap;
    const int past = firstDateEnd - pixels(list.tabPosition(2));
    if (past <= 0) return;
    const int units = static_cast<int>(std::ceil(twips::fromPixels(past) / twips::PerDesignPixel));
    for (int t = 2; t < 4; ++t) list.setTabPosition(t, list.tabPosition(t) + units);
}

std::optional<PersonRecord> RelativeChooser::personToList(int p) {
    if (m_unreadable) return std::nullopt;
    const PersonRead read = PersonToShowOrFailure(m_family, p);
    if (!read) {
        m_unreadable = read.failure();
        return std::nullopt;
    }
    return read.record();
}

void RelativeChooser::addPersonLine(int p, const QString& suffix) {
    if (const std::optional<PersonRecord> person = personToList(p))
        m_relativeList->addLine(personLine(*person) + suffix);
}

// Every child of each couple with child c as husband or wife.
void RelativeChooser::listChildrenOf(int c) {
    const int last = m_family.lastMarriageRecord();
    for (int m = 1; m <= last; ++m) {
        const MarriageRecord& r = m_family.marriages[m];
        if (c < 1 || (r.Husband != c && r.Wife != c)) continue;
        for (int k = 0; k < KidCount(r); ++k) {
            const int kid = r.Kids[k];
            if (const std::optional<PersonRecord> child = personToList(kid))
                m_relativeList->addLine(Trim(child->FamName) + Tab + Trim(child->GivenNames) + Tab +
                                        Trim(child->DOB) + Tab + Trim(child->DOD) + QStringLiteral("    ") +
                                        Str(kid));
        }
    }
}

// Only the parents that are recorded are listed, each line with its own
// number: a missing parent has no record to show or to open.
void RelativeChooser::listParents() {
    m_relativeList->clear();
    const int sel = m_family.selected.PerNum;
    for (int parent : {GetFather(m_family, sel), GetMother(m_family, sel)}) {
        if (m_family.isPersonNumber(parent)) addPersonLine(parent, numberSuffix(30, parent));
    }
}

void RelativeChooser::listSiblings() {
    m_relativeList->clear();
    const int sel = m_family.selected.PerNum;
    const int f = FindParentsFamily(m_family, sel);
    if (!m_family.isMarriageNumber(f)) return;
    const MarriageRecord& r = m_family.marriages[f];
    for (int k = 0; k < KidCount(r); ++k) {
        if (r.Kids[k] != sel) addPersonLine(r.Kids[k], numberSuffix(30, r.Kids[k]));
    }
}

void RelativeChooser::listPartners() {
    m_relativeList->clear();
    m_listedPartners = PartnersOfSelected(m_family);
    const int rows = std::clamp<int>(m_family.selected.NumPartners, 0, limits::MaxPartners);
    for (int k = 1; k <= rows; ++k) {
        const PartnerRow& row = m_listedPartners[k];
        // A row of the list that names nobody shows a blank, as the list
        // has always shown it; a partner who cannot be read stops the list.
        const std::optional<PersonRecord> partner =
            row.partner >= 1 ? personToList(row.partner) : std::optional<PersonRecord>(BlankPerson());
        if (!partner) return;
        const QString names = Trim(partner->FamName.str()) + Tab + Trim(partner->GivenNames.str()) + Tab;
        if (row.notMarried != 0)
            m_relativeList->addLine(names + Msg[msg::NotMarried] + Tab);
        else
            m_relativeList->addLine(names + Trim(row.marriedDate) + Tab +
                                    (row.divorced != 0 ? Msg[msg::Divorced] : QString()));
    }
}

void RelativeChooser::listOtherParents() {
    const bool byChosen = m_list == SelectOtherList::ConnectedParentsPartners;
    const PersonFields& who = byChosen ? static_cast<const PersonFields&>(m_chosen) : m_family.selected;
    setWindowTitle(IsMale(who) ? kMotherCaption : kFatherCaption);
    m_lblListHead->setText(Msg[msg::PersonListHeading]);

    if (byChosen) {
        // The chosen parent's partners, straight from the marriage table; a
        // record without a partner names nobody to choose.
        m_partners.fill(0);
        const int chosen = m_chosen.PerNum;
        const bool male = IsMale(m_chosen);
        int n = 0;
        const int last = m_family.lastMarriageRecord();
        for (int k = 1; k <= last && n < static_cast<int>(m_partners.size()); ++k) {
            const MarriageRecord& r = m_family.marriages[k];
            const int partner =
                male ? (r.Husband == chosen ? r.Wife : 0) : (r.Wife == chosen ? r.Husband : 0);
            if (partner >= 1) m_partners[n++] = partner;
        }
        for (int k = 0; k < n; ++k) addPersonLine(m_partners[k], numberSuffix(5, m_partners[k]));
        return;
    }
    // A new or connected child of the selected person: the selected person's
    // partners. Each line carries its partner's number, so that a record of
    // the selected person without a partner cannot shift the choice.
    const PartnerList partners = PartnersOf(m_family, m_family.selected.PerNum);
    int listed = 0;
    const int wanted = std::clamp<int>(m_family.selected.NumPartners, 0, limits::MaxPartners);
    for (int k = 1; k <= limits::MaxPartners && listed < wanted; ++k) {
        const int partner = partners[k].partner;
        if (partner < 1) continue;
        addPersonLine(partner, numberSuffix(5, partner));
        ++listed;
    }
}

// ---- The choice -----------------------------------------------------------------------

void RelativeChooser::chooseLine(int index) {
    m_chosenLine = index;
    if (index < 0 || index >= m_relativeList->count()) return;
    const int number = numberAtEnd(m_relativeList->lineText(index));

    const SelectOtherList list = m_list;
    if (list == SelectOtherList::Partners && index + 1 <= limits::MaxPartners)
        m_pickedPerson = m_listedPartners[index + 1].partner;
    if (list == SelectOtherList::Parents) m_pickedPerson = number;
    if (list == SelectOtherList::Children && index < kMaxKids)
        m_pickedPerson = m_children.people[size_t(index)];
    if (list == SelectOtherList::MoreKids || list == SelectOtherList::Siblings ||
        list == SelectOtherList::OtherParents || list == SelectOtherList::ConnectedParentsPartners ||
        list == SelectOtherList::ConnectedChildsOtherParent)
        m_pickedPerson = number;
    if (list == SelectOtherList::MoreKids && m_family.isPersonNumber(number)) {
        // The child is the selected person from this moment on; one who
        // cannot be read now is not chosen, and the command says why.
        const PersonRead read = PersonToShowOrFailure(m_family, number);
        if (!read) {
            m_pickedPerson = 0;
            ShowFileFailure(read.failure());
            return;
        }
        const PersonRecord& child = read.record();
        m_family.config.CurrentPerson = static_cast<qint16>(number);
        m_family.selected.PerNum = static_cast<qint16>(number);
        m_family.selected.FamName = Trim(child.FamName.str());
        m_family.selected.GivenNames = Trim(child.GivenNames.str());
    }
    m_butSelect->setEnabled(true);
}

void RelativeChooser::selectOnDoubleClick() {
    if (m_butSelect->isEnabled()) m_butSelect->click();
}

void RelativeChooser::actOnChoice() {
    if (m_chosenLine < 0) return;
    if (m_list == SelectOtherList::ConnectedParentsPartners ||
        m_list == SelectOtherList::ConnectedChildsOtherParent) {
        done(Accepted);
        return;
    }
    if (m_list == SelectOtherList::OtherParents) {
        if (m_onSelect) m_onSelect(*this);
        return;
    }
    if (m_editsChoice) {
        openPickedInEditor();
        releaseOpener();
        if (isVisible()) done(Accepted);
        return;
    }
    if (m_list == SelectOtherList::MoreKids) {
        mainWindow().updateMainWindow();
        done(Accepted);
    }
}

void RelativeChooser::openPickedInEditor() {
    if (!m_editsChoice || !m_family.isPersonNumber(m_pickedPerson)) {
        // The main window's redraw reloads the selected person from the file.
        m_family.selected.NumPartners = 0;
        return;
    }
    // A choice that cannot be read leaves the editor on the person it shows.
    const StoredRead<PersonRecord> picked = PersonForEditor(m_family, m_pickedPerson);
    if (!picked) {
        ShowFileFailure(picked.failure());
        return;
    }
    m_family.config.CurrentPerson = m_pickedPerson;
    m_family.selected = picked.record();
    releaseOpener();
    ShowPersonInEditor(m_family);
    if (isVisible()) done(Accepted);
}

void RelativeChooser::cancelChooser() {
    m_relativeList->clear();
    // The road that asked ends itself.
    if (m_list == SelectOtherList::ConnectedParentsPartners ||
        m_list == SelectOtherList::ConnectedChildsOtherParent) {
        done(Rejected);
        return;
    }
    releaseOpener();
    done(Rejected);
}

void RelativeChooser::releaseOpener() {
    if (m_opener) m_opener->setEnabled(true);
}
