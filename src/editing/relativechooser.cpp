#include "editing/relativechooser.h"

#include <algorithm>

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
#include "windowhelpers/roadreport.h"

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

void ShowRelativeChooser(OpenFamily& family, SelectOtherList list, QWidget* opener, ChoiceOpens choice) {
    // The chooser writes nothing; like the roads, this command first
    // finishes a failed road's pending put-back, and while that still fails
    // it says so and shows nothing.
    static_cast<void>(RunRoad(family, [&] {
        RelativeChooser chooser(family, list, opener);
        chooser.setEditsChoice(choice == ChoiceOpens::InEditor);
        chooser.showModal();
        return RecordChange();
    }));
}

RecordChange ShowOtherParentChooser(OpenFamily& family, const PersonRecord& chosen,
                                    const std::function<RecordChange(QDialog& chooser)>& onSelect) {
    RelativeChooser chooser(family, SelectOtherList::OtherParents, nullptr, chosen);
    RecordChange written;
    chooser.setOnSelect([&](QDialog& open) { written = onSelect(open); });
    chooser.showModal();
    return written;
}

int ChooseConnectedParentsPartner(OpenFamily& family, const PersonRecord& chosen) {
    RelativeChooser chooser(family, SelectOtherList::ConnectedParentsPartners, nullptr, chosen);
    return chooser.showModal() == QDialog::Accepted ? chooser.pickedPerson() : 0;
}

int ChooseOtherParentOfConnectedChild(OpenFamily& family) {
    RelativeChooser chooser(family, SelectOtherList::ConnectedChildsOtherParent);
    return chooser.showModal() == QDialog::Accepted ? chooser.pickedPerson() : 0;
}

RelativeChooser::RelativeChooser(OpenFamily& family, SelectOtherList list, QWidget* opener,
                                 const PersonRecord& chosen)
    : DialogBase(QStringLiteral("frmSelectOther"), opener),
      m_family(family),
      m_list(list),
      m_opener(opener),
      m_chosen(chosen) {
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
            // Its opener fills the list.
            break;
    }
    m_butSelect->setEnabled(false);
}

void RelativeChooser::addPersonLine(int p, const QString& suffix) {
    m_relativeList->addLine(personLine(PersonToShow(m_family, p)) + suffix);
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
        const PersonRecord partner = PersonToShow(m_family, row.partner);
        const QString names = Trim(partner.FamName.str()) + Tab + Trim(partner.GivenNames.str()) + Tab;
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
        for (int k = 0; k < n; ++k)
            m_relativeList->addLine(personLine(StoredPersonToShow(m_family, m_partners[k])) +
                                    numberSuffix(5, m_partners[k]));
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
        // The child is the selected person from this moment on.
        const PersonRecord child = PersonToShow(m_family, number);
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
