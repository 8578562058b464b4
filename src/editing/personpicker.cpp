#include "editing/personpicker.h"

#include "editing/personeditor.h"

#include <algorithm>

#include <QApplication>
#include <QFocusEvent>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "database/connect.h"
#include "database/filesubs.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/names.h"
#include "database/newconct.h"
#include "database/personlist.h"
#include "database/recordfile.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/personeditor.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/panel.h"
#include "platform/gui/twips.h"
#include "windowhelpers/windowhelpers.h"

namespace {

const QString kSearchFamilyName = QStringLiteral("Search Family Name");
const QString kSearchGivenNames = QStringLiteral("Search Given Names");
const QString kSearchNumber = QStringLiteral("Search TVQ Number:");
const QString kNoMatch = QStringLiteral("No Match Found");
const QChar LF = QLatin1Char('\n');

// The outer size of the window in twips.
constexpr double kFormWidth = 8355;
constexpr double kFormHeight = 4980;

// Men are listed in the first text colour, women in the second.
constexpr int kBlue = 0xFF0000;
constexpr int kRed = 0x0000FF;

// The family name of person n as it is stored (not in capitals).
QString storedFamilyName(int n) {
    QByteArray bytes;
    if (recordfile::readOne(DataPath + files::Person, n, PersonRecord::kSize, bytes) != recordfile::Read::Ok)
        return QString();
    return Trim(PersonRecord::decode(bytes.constData()).FamName);
}

int runPicker(int person, bool cancelAllowed) {
    PersonPicker picker;
    picker.setStartingPerson(person);
    picker.butSelectCanc()->setEnabled(cancelAllowed);
    picker.run();
    return picker.personToConnect();
}

}  // namespace

int ShowPersonPicker(int person) {
    return runPicker(person, true);
}

void ShowSelectPersonAfterDeletion(int person) {
    runPicker(person, false);
}

ListControl::Order PersonListOrder(int order) {
    switch (order) {
        case OrderGivenNames:
            return ListControl::ByTextKey;
        case OrderBirthDate:
        case OrderNumber:
            return ListControl::ByNumericKey;
        default:
            return ListControl::ByLineText;
    }
}

PersonPicker::PersonPicker(QWidget* parent) : DialogBase(QStringLiteral("frmSelectPerson"), parent) {
    setFormSize(kFormWidth, kFormHeight);
    const QFont font = DialogFont();
    setFont(font);

    m_krwPanel3 = makeControl<Panel>(QStringLiteral("KRWPanel3"), 113, 120, 8025, 3885);
    m_krwPanel3->setAutoPress(false);
    m_krwPanel3->setPanelStyle(Panel::Raised);

    m_label2 = makeLabel(QStringLiteral("Label2"), kSearchFamilyName, 150, 90, 1605, 375);
    m_label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lblTVQNum =
        makeLabel(QStringLiteral("lblTVQNum"), QStringLiteral("or enter TVQ number:"), 150, 270, 1545, 405);
    m_lblTVQNum->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_txtSelectPerson = makeTextBox(QStringLiteral("txtSelectPerson"), 1770, 120, 1575, 330);
    setHint(m_txtSelectPerson, QStringLiteral("Enter the Family Name or TVQ Number."));

    m_krwPanel2 = makeControl<Panel>(QStringLiteral("KRWPanel2"), 3420, 130, 4395, 315);
    m_krwPanel2->setAutoPress(false);
    m_krwPanel2->setPanelStyle(Panel::Pressed);
    m_krwPanel2->setCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    const struct {
        const char* caption;
        double left, width;
    } headers[] = {
        {"Family Name", 225, 1815}, {"Given Names", 2085, 2415}, {"Born", 4545, 1035}, {"TVQ #", 7005, 615}};
    for (int i = 0; i < 4; ++i) {
        Panel* h = makeControl<Panel>(QStringLiteral("KRWPanel1%1").arg(i), headers[i].left, 585,
                                      headers[i].width, 255);
        h->setCaption(QString::fromLatin1(headers[i].caption));
        h->setAutoPress(false);
        m_krwPanel1[i] = h;
        connect(h, &Panel::mouseDown, this, [this, i] { KRWPanel1_MouseDown(i); });
        connect(h, &Panel::clicked, this, [this, i] { KRWPanel1_Click(i); });
    }
    m_label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("Died"), 5625, 585, 675, 255);
    m_label1->setAlignment(Qt::AlignCenter);

    m_list = makeControl<ListControl>(QStringLiteral("SBList1"), 210, 825, 7605, 1815);
    m_list->setTextColour1(kBlue);
    m_list->setTextColour2(kRed);

    m_label5[2] = makeLabel(QStringLiteral("Label52"), QStringLiteral("Father "), 225, 2745, 2685, 255);
    m_label5[5] = makeLabel(QStringLiteral("Label55"), QString(), 2925, 2745, 1275, 255);
    m_label5[3] = makeLabel(QStringLiteral("Label53"), QStringLiteral("Mother"), 225, 2985, 2685, 255);
    m_label5[4] = makeLabel(QStringLiteral("Label54"), QString(), 2925, 2985, 1275, 255);
    m_lblPartner[1] =
        makeLabel(QStringLiteral("lblPartner1"), QStringLiteral("First Wife"), 225, 3285, 2685, 255);
    m_lblPartner[3] = makeLabel(QStringLiteral("lblPartner3"), QString(), 2925, 3285, 1275, 255);
    m_lblPartner[2] =
        makeLabel(QStringLiteral("lblPartner2"), QStringLiteral("Second Wife"), 225, 3525, 2685, 255);
    m_lblPartner[4] = makeLabel(QStringLiteral("lblPartner4"), QString(), 2925, 3525, 1275, 255);
    m_label5[0] = makeLabel(QStringLiteral("Label50"), QString(), 4545, 2745, 3285, 1035);
    m_label5[0]->setWordWrap(true);
    m_line1 = makeFrame(QStringLiteral("Line1"), 4485, 2745, 15, 1035);
    m_line2 = makeFrame(QStringLiteral("Line2"), 4465, 2745, 15, 1035);
    for (QFrame* line : {m_line1, m_line2}) {
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
    }

    m_butSelectOK = makeButton(QStringLiteral("butSelectOK"), QStringLiteral("Select"), 120, 4150, 1035, 310);
    m_butEdit = makeButton(QStringLiteral("butEdit"), QStringLiteral("&Edit"), 2445, 4150, 1035, 310);
    m_butEdit->setEnabled(false);
    m_butSelectCanc =
        makeButton(QStringLiteral("butSelectCanc"), QStringLiteral("&Cancel"), 4785, 4150, 1035, 310);
    m_butSelectPerHelp =
        makeButton(QStringLiteral("butSelectPerHelp"), QStringLiteral("&Help"), 7110, 4150, 1035, 310);
    setTabOrder(m_butSelectOK, m_butEdit);
    setTabOrder(m_butEdit, m_butSelectCanc);
    setTabOrder(m_butSelectCanc, m_butSelectPerHelp);
    setCancelButton(m_butSelectCanc);
    // None is the default button; Enter presses the button that has the focus.
    for (QPushButton* b : {m_butSelectOK, m_butEdit, m_butSelectCanc, m_butSelectPerHelp})
        b->setAutoDefault(true);

    connect(m_butSelectOK, &QPushButton::clicked, this, &PersonPicker::butSelectOK_Click);
    // Edit and Help act as soon as the mouse goes down on them.
    connect(m_butEdit, &QPushButton::pressed, this, &PersonPicker::butEdit_Click);
    connect(m_butSelectCanc, &QPushButton::clicked, this, &PersonPicker::butSelectCanc_Click);
    connect(m_butSelectPerHelp, &QPushButton::pressed, this, &PersonPicker::showHelp);
    connect(m_list, &ListControl::selectionChanged, this, [this] { SBList1_SelChange(); });
    connect(m_list, &ListControl::doubleClicked, this, &PersonPicker::SBList1_DblClick);
    connect(m_txtSelectPerson, &QLineEdit::textChanged, this, &PersonPicker::txtSelectPerson_Change);
}

int PersonPicker::run() {
    prepare();
    // A window that closed itself while it was being prepared is done.
    if (m_closed) return result();
    return showModal();
}

void PersonPicker::prepare() {
    const bool connecting = CurrentRoad.connecting();
    Form_Load();
    show();
    if (connecting) fillConnectList();
    if (!m_closed) Form_Activate();
}

void PersonPicker::closePicker(int result) {
    m_closed = true;
    done(result);
}

// ---- Loading and activation ------------------------------------------------

void PersonPicker::Form_Load() {
    mainWindow().setBusy(true);
    setCentreOnShow(true);
    mainWindow().processEvents();
    CancelFlag = false;
    mainWindow().processEvents();
    setHelpContext(500);

    m_krwPanel1[0]->setCaption(Msg[msg::FamilyNameField]);
    setHint(m_krwPanel1[0], QStringLiteral("Sort by ") + Msg[msg::FamilyNameField]);
    m_krwPanel1[1]->setCaption(Msg[msg::GivenNamesField]);
    setHint(m_krwPanel1[1], QStringLiteral("Sort by ") + Msg[msg::GivenNamesField]);
    setHint(m_krwPanel1[2], QStringLiteral("Sort by Birthdate"));
    setHint(m_krwPanel1[3], QStringLiteral("Sort by TVQ Number"));

    // The dividers stand beside the places, as high as they are.
    const double top = twips::top(m_label5[0]);
    const double height = twips::height(m_label5[0]);
    twips::setGeometry(m_line1, twips::left(m_line1), top, 15, height);
    twips::setGeometry(m_line2, twips::left(m_line1) - 20, top, 15, height);

    const int tabs[] = {120, 290, 370, 445};
    for (int i = 0; i < 4; ++i) m_list->setTabPosition(i, tabs[i]);

    if (CurrentRoad.connecting() &&
        (CurrentRoad.is(RelativeRole::Father) || CurrentRoad.is(RelativeRole::Mother) ||
         CurrentRoad.is(RelativeRole::Partner) || CurrentRoad.is(RelativeRole::Sibling) ||
         CurrentRoad.is(RelativeRole::Child))) {
        QString role;
        if (CurrentRoad.is(RelativeRole::Father))
            role = QStringLiteral(" Select a Father to Connect to ");
        else if (CurrentRoad.is(RelativeRole::Mother))
            role = QStringLiteral(" Select a Mother to Connect to ");
        else if (CurrentRoad.is(RelativeRole::Partner))
            role = QStringLiteral(" Select a Partner to Connect to ");
        else if (CurrentRoad.is(RelativeRole::Sibling))
            role = QStringLiteral(" Select a Sibling to Connect to ");
        else
            role = QStringLiteral(" Select a Child to Connect to ");
        setWindowTitle(role + PersonNameToFit(3100, SelectedRec.PerNum, picdummy()));
    } else {
        setWindowTitle(CurrentRoad.editing() ? QStringLiteral("Select Person to Edit")
                                             : QStringLiteral("Select Person to Edit or View"));
    }

    const double centred = (kFormWidth - twips::width(m_butSelectCanc)) / 2;
    if (CurrentRoad.editing()) {
        m_butEdit->hide();
        m_butSelectOK->setText(QStringLiteral("OK"));
        twips::setLeft(m_butSelectCanc, centred);
    } else {
        m_butEdit->setEnabled(true);
    }
    if (CurrentRoad.connecting()) {
        m_butEdit->hide();
        twips::setLeft(m_butSelectCanc, centred);
    }
    mainWindow().processEvents();

    // In connect mode the candidates are listed once the window shows, so
    // that its Cancel can stop a long pass.
    if (CurrentRoad.connecting()) return;
    if (!CurrentRoad.adding() && !CurrentRoad.editing()) ResetAddModes();
    if (Trim(SearchFamilyName).isEmpty() && Trim(SearchGivenNames).isEmpty()) {
        fillPersonList(OrderFamilyName, 0);
    } else {
        fillPersonList(OrderFamilyName, 1);
        if (m_list->count() == 0) m_list->addLine(kNoMatch);
    }
}

void PersonPicker::Form_Activate() {
    m_butEdit->setEnabled(false);
    m_butSelectOK->setEnabled(false);
    if (CancelFlag) {
        butSelectCanc_Click();
        CancelFlag = false;
        return;
    }
    mainWindow().processEvents();
    if (!CurrentRoad.connecting()) {
        m_list->setFocus();
        // What the keys Right and then Left do: a line is highlighted (the
        // first, when none was) and its details show.
        if (m_list->count() > 0) {
            m_list->setSelectedIndex(std::max(m_list->selectedIndex(), 0));
            SBList1_SelChange();
        }
        mainWindow().processEvents();
        if (SelectedRec.PerNum > 0) m_txtSelectPerson->setText(storedFamilyName(SelectedRec.PerNum));
    }
    m_txtSelectPerson->setFocus();
    txtSelectPerson_GotFocus();
}

// ---- Filling -----------------------------------------------------------------

void PersonPicker::fillPersonList(int order, int search) {
    m_list->clear();
    m_list->setOrder(PersonListOrder(order));
    m_list->setRedraw(false);
    const QList<PersonListEntry> entries = CollectPersonList(order, search == 1);
    for (const PersonListEntry& e : entries) m_list->addLine(e.line, e.textKey, e.numericKey);
    m_list->setRedraw(true);
    mainWindow().setBusy(false);
}

void PersonPicker::fillConnectList() {
    mainWindow().setBusy(true);
    m_list->clear();
    QStringList lines;
    if (!CollectConnectCandidates(lines)) {
        ResetAddModes();
        mainWindow().updateMainWindow();
        closePicker(Rejected);
        return;
    }
    m_list->clear();
    m_list->setRedraw(false);
    for (const QString& line : lines) m_list->addLine(line);
    m_list->setRedraw(true);
    mainWindow().setBusy(false);
}

// ---- Column headers ------------------------------------------------------------

void PersonPicker::KRWPanel1_MouseDown(int index) {
    for (Panel* h : m_krwPanel1) {
        h->setPanelStyle(Panel::Raised);
        h->setEdgeColour(0);
    }
    m_txtSelectPerson->clear();
    if (index == 0 || index == 1) {
        m_label2->setText(index == 0 ? kSearchFamilyName : kSearchGivenNames);
        m_lblTVQNum->show();
        twips::setTop(m_label2, 90);
    } else if (index == 3) {
        m_label2->setText(kSearchNumber);
        twips::setTop(m_label2, 150);
        m_lblTVQNum->hide();
    }
    m_krwPanel1[index]->setPanelStyle(Panel::Pressed);
    m_krwPanel1[index]->setEdgeColour(0xFF0000);
}

void PersonPicker::KRWPanel1_Click(int index) {
    fillPersonList(index, Trim(m_txtSelectPerson->text()).isEmpty() ? 0 : 1);
    enableChoice(m_list->selectedIndex() >= 0);
    m_txtSelectPerson->selectAll();
}

// ---- The search box ---------------------------------------------------------------

bool PersonPicker::typedNumber(double& value) const {
    bool ok = false;
    value = Trim(m_txtSelectPerson->text()).toDouble(&ok);
    return ok;
}

void PersonPicker::txtSelectPerson_Change() {
    const int before = m_list->selectedIndex();
    int found = -1;
    const QString mode = m_label2->text();
    if (mode == kSearchFamilyName)
        found = m_list->search(m_txtSelectPerson->text(), ListControl::PrefixOfLine);
    else if (mode == kSearchGivenNames)
        found = m_list->search(QLatin1Char(' ') + Trim(m_txtSelectPerson->text()),
                               ListControl::PrefixOfSecondColumn);
    else
        found = 0;
    m_krwPanel2->show();
    double value = 0;
    enableChoice((typedNumber(value) && value > 0) || before >= 0);
    highlight(found);
}

void PersonPicker::txtSelectPerson_GotFocus() {
    m_typedNumberPending = false;
    m_butSelectOK->setEnabled(false);
    m_txtSelectPerson->selectAll();
}

void PersonPicker::txtSelectPerson_LostFocus() {
    double value = 0;
    if (typedNumber(value)) {
        if (value >= 1 && value <= Config.PersonCount && !CurrentRoad.connecting()) {
            choosePerson(int(CInt(value)));
        } else if (value > Config.PersonCount) {
            refuseTooHigh(m_txtSelectPerson->text());
        }
    }
    mainWindow().setBusy(false);
}

void PersonPicker::actOnTypedNumber() {
    double value = 0;
    if (CurrentRoad.connecting() || !typedNumber(value) || value <= 0) return;
    // Beyond any person number: the range check names the box text.
    choosePerson(int(CInt(std::min(value, 99999.0))));
}

void PersonPicker::refuseTooHigh(const QString& shownText) {
    MsgBox(Msg[msg::ThePersonNumber] + shownText + Msg[msg::PersonNumberTooHigh] + LF + LF +
               Msg[msg::PleaseSelectAnother],
           mb::OKOnly | mb::Critical, QStringLiteral("Problem"));
    resetSearchBox();
}

void PersonPicker::resetSearchBox() {
    m_txtSelectPerson->clear();
    m_txtSelectPerson->setFocus();
}

// ---- The choice ----------------------------------------------------------------------

int PersonPicker::highlightedNumber() const {
    const int index = m_list->selectedIndex();
    return index >= 0 ? PersonNumberOfLine(m_list->lineText(index)) : 0;
}

bool PersonPicker::takePendingTypedNumber() {
    const bool pending = m_typedNumberPending;
    m_typedNumberPending = false;
    double value = 0;
    return pending && typedNumber(value);
}

void PersonPicker::butSelectOK_Click() {
    if (m_closed) return;
    if (takePendingTypedNumber()) {
        txtSelectPerson_LostFocus();
        return;
    }
    if (m_list->selectedIndex() >= 0) choosePerson(highlightedNumber());
}

void PersonPicker::SBList1_DblClick() {
    if (m_list->selectedIndex() >= 0) choosePerson(highlightedNumber());
}

void PersonPicker::editChoice() {
    if (!CurrentRoad.connecting()) CurrentRoad.kind = RoadKind::Editing;
}

void PersonPicker::butEdit_Click() {
    if (m_closed) return;
    editChoice();
    mainWindow().setBusy(true);
    if (takePendingTypedNumber()) {
        actOnTypedNumber();
        mainWindow().setBusy(false);
        return;
    }
    if (m_list->selectedIndex() >= 0) {
        choosePerson(highlightedNumber());
        return;
    }
    m_butEdit->setEnabled(false);
    m_txtSelectPerson->setFocus();
    mainWindow().setBusy(false);
}

void PersonPicker::choosePerson(int n) {
    const bool named = n >= 1 && n <= Config.PersonCount;
    CurrentMarriage = 0;

    if (CurrentRoad.connecting()) {
        // The connect step makes its own checks of the person chosen.
        if (!named) return;
        m_personToConnect = n;
        closePicker(Accepted);
        return;
    }

    const PersonRecord chosen = named ? ReadPerson(n) : BlankPerson();
    if (named) {
        if (chosen.Deleted != 0) {
            MsgBox(LF + Msg[msg::ThePersonNumber] + QString::number(chosen.PerNum) +
                       Msg[msg::PersonHasBeenDeleted] + LF + LF + Msg[msg::PleaseSelectAnother],
                   mb::OKOnly | mb::Critical, QStringLiteral("Problem"));
            resetSearchBox();
            mainWindow().setBusy(false);
            return;
        }
    }
    // The box is looked at however the choice was made.
    double typed = 0;
    if (typedNumber(typed) && typed > Config.PersonCount) {
        refuseTooHigh(Trim(m_txtSelectPerson->text()));
        mainWindow().setBusy(false);
        return;
    }
    // A line without a person ("No Match Found") names nobody; acting on it
    // would act on whatever record was read last.
    if (!named) {
        mainWindow().setBusy(false);
        return;
    }

    // The record number is the person number.
    SelectedRec.PerNum = qint16(n);
    Config.CurrentPerson = qint16(n);
    SelectedRec.FamName = chosen.FamName.str();
    SelectedRec.GivenNames = chosen.GivenNames.str();

    if (CurrentRoad.editing()) {
        SelectedRec = chosen;
        SelectedRec.PerNum = qint16(n);
        SetEditorCaption(Msg[msg::EditPersonCaption]);
        closePicker(Accepted);
        ShowPersonInEditor();
        mainWindow().setBusy(false);
        return;
    }
    closePicker(Accepted);
    mainWindow().updateMainWindow();
    CurrentRoad.stopConnecting();
}

void PersonPicker::butSelectCanc_Click() {
    CancelFlag = true;
    mainWindow().processEvents();
    mainWindow().setBusy(false);
    if (CurrentRoad.editing()) {
        closePicker(Rejected);
        // Nothing was chosen for the hidden editor: it closes as if cancelled
        // rather than staying loaded out of sight, and the main window shows
        // the selected person again.
        UnloadPersonEditor();
        CurrentRoad.stopEditing();
        mainWindow().updateMainWindow();
        return;
    }
    CurrentRoad.clearRole();
    CurrentRoad.stopConnecting();
    CurrentRoad.stopAdding();
    CurrentRoad.addingChild = false;
    closePicker(Rejected);
}

// ---- The detail panel --------------------------------------------------------------

void PersonPicker::highlight(int index) {
    const int before = m_list->selectedIndex();
    m_list->setSelectedIndex(index);
    if (m_list->selectedIndex() >= 0 && m_list->selectedIndex() != before) SBList1_SelChange();
}

void PersonPicker::enableChoice(bool on) {
    m_butSelectOK->setEnabled(on);
    m_butEdit->setEnabled(on);
}

void PersonPicker::clearDetails() {
    m_krwPanel2->setCaption(QString());
    m_krwPanel2->setEdgeColour(0);
    for (int i : {0, 2, 3, 4, 5}) {
        m_label5[i]->clear();
        setHint(m_label5[i], QString());
    }
    for (int i = 1; i <= 4; ++i) {
        m_lblPartner[i]->clear();
        setHint(m_lblPartner[i], QString());
    }
}

void PersonPicker::SBList1_SelChange() {
    m_krwPanel2->show();
    const int n = highlightedNumber();
    if (n < 1 || n > Config.PersonCount) {
        // "No Match Found" describes nobody and cannot be chosen.
        clearDetails();
        enableChoice(false);
        return;
    }
    const PersonRecord p = ReadPerson(n);

    QString prefix, partnerHint;
    if (p.Sex.str() == QLatin1String("M")) {
        m_krwPanel2->setEdgeColour(0xFF0000);
        prefix = QStringLiteral("Wi: ");
        partnerHint = QStringLiteral("Wife");
    } else if (p.Sex.str() == QLatin1String("F")) {
        m_krwPanel2->setEdgeColour(0x0000FF);
        prefix = QStringLiteral("Hu: ");
        partnerHint = QStringLiteral("Husband");
    } else {
        m_krwPanel2->setEdgeColour(0);
    }

    QString dates;
    if (!Trim(p.DOB).isEmpty()) dates = QStringLiteral(",  ") + Trim(p.DOB) + QStringLiteral(" - ");
    // A death date alone keeps the same separators as a blank birth date would.
    if (!Trim(p.DOD).isEmpty()) dates = (dates.isEmpty() ? QStringLiteral(",   - ") : dates) + Trim(p.DOD);
    m_krwPanel2->setCaption(PersonNameToFit(3100, p, picdummy()) + dates);

    QString places =
        Trim(p.BirthPlace).isEmpty() ? QString() : QStringLiteral("Born At: ") + Trim(p.BirthPlace);
    if (!Trim(p.DeathPlace).isEmpty()) places += NL + QStringLiteral("Died At: ") + Trim(p.DeathPlace);
    m_label5[0]->setText(places);

    for (int i = 1; i <= 4; ++i) {
        m_lblPartner[i]->clear();
        setHint(m_lblPartner[i], QString());
    }
    if (p.NumPartners > 0) showPartnerDetails(n, prefix, partnerHint);

    const int father = GetFather(n);
    if (IsPersonNumber(father)) {
        const PersonRecord fatherRecord = ReadPerson(father);
        m_label5[2]->setText(QStringLiteral("Fa:  ") + PersonNameToFit(2100, fatherRecord, picdummy()));
        m_label5[5]->setText(QStringLiteral("B: ") + Trim(fatherRecord.DOB));
        setHint(m_label5[5], QStringLiteral("BirthDate"));
    } else {
        m_label5[2]->setText(QStringLiteral("Fa:  Not Recorded"));
        m_label5[5]->clear();
        setHint(m_label5[5], QString());
    }
    setHint(m_label5[2], QStringLiteral("Father"));
    const int mother = GetMother(n);
    if (IsPersonNumber(mother)) {
        const PersonRecord motherRecord = ReadPerson(mother);
        m_label5[3]->setText(QStringLiteral("Mo: ") + PersonNameToFit(2100, motherRecord, picdummy()));
        m_label5[4]->setText(QStringLiteral("B: ") + Trim(motherRecord.DOB));
        setHint(m_label5[4], QStringLiteral("BirthDate"));
    } else {
        m_label5[3]->setText(QStringLiteral("Mo: Not Recorded"));
        m_label5[4]->clear();
        setHint(m_label5[4], QString());
    }
    setHint(m_label5[3], QStringLiteral("Mother"));

    if (!CurrentRoad.connecting()) m_butEdit->setEnabled(true);
    m_butSelectOK->setEnabled(true);
}

void PersonPicker::showPartnerDetails(int n, const QString& prefix, const QString& hint) {
    // The highlighted person's partnerships, in the order of the shared
    // partner list, which stays the selected person's.
    const auto partners = PartnerList;
    const auto dates = MarriageDates;
    LoadMarriageDatesOf(n);
    const int rows = std::min(CountMarriagesOf(n), 2);
    for (int i = 1; i <= rows; ++i) {
        const int partner = PartnerList[i][1];
        const QString date = MarriageDates[i];
        if (IsPersonNumber(partner)) {
            const QString name = PersonNameToFit(2100, partner, picdummy());
            if (date == QLatin1String("Not Married ")) {
                m_lblPartner[i]->setText(QStringLiteral("Pa: ") + name);
                setHint(m_lblPartner[i], QStringLiteral("Partner"));
            } else {
                m_lblPartner[i]->setText(prefix + name);
                setHint(m_lblPartner[i], hint);
            }
        }
        m_lblPartner[i + 2]->setText(QStringLiteral("M: ") + Trim(date));
        setHint(m_lblPartner[i + 2], QStringLiteral("Marriage Date"));
    }
    PartnerList = partners;
    MarriageDates = dates;
}

// ---- Keys -----------------------------------------------------------------------------

bool PersonPicker::keyForSearchBox(int key, bool alt) {
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !alt) {
        actOnTypedNumber();
        return true;
    }
    if (!alt) return false;
    switch (key) {
        case Qt::Key_O:
            actOnTypedNumber();
            return true;
        case Qt::Key_E:
            editChoice();
            actOnTypedNumber();
            return true;
        case Qt::Key_C:
            if (m_butSelectCanc->isEnabled()) m_butSelectCanc->click();
            return true;
        case Qt::Key_H:
            showHelp();
            return true;
        default:
            return false;
    }
}

bool PersonPicker::keyForList(int key, bool alt) {
    auto press = [](QPushButton* b) {
        if (b->isEnabled() && b->isVisible()) b->click();
        return true;
    };
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !alt) {
        butSelectOK_Click();
        return true;
    }
    if (!alt) return false;
    switch (key) {
        case Qt::Key_O:
            return press(m_butSelectOK);
        case Qt::Key_E:
            return press(m_butEdit);
        case Qt::Key_C:
            return press(m_butSelectCanc);
        case Qt::Key_H:
            showHelp();
            return true;
        default:
            return false;
    }
}

bool PersonPicker::keyPreview(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (m_keyTarget == m_txtSelectPerson) return keyForSearchBox(event->key(), alt);
    if (m_keyTarget == m_list) return keyForList(event->key(), alt);
    return false;
}

bool PersonPicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) m_keyTarget = watched;
    if (watched == m_txtSelectPerson || watched == m_list) {
        switch (event->type()) {
            case QEvent::ShortcutOverride: {
                // In the search box and the list the Alt keys mean what the
                // window says, not the buttons' own accelerators.
                auto* key = static_cast<QKeyEvent*>(event);
                const int k = key->key();
                if ((key->modifiers() & Qt::AltModifier) &&
                    (k == Qt::Key_O || k == Qt::Key_E || k == Qt::Key_C || k == Qt::Key_H))
                    event->accept();
                break;
            }
            case QEvent::FocusIn:
                if (watched == m_txtSelectPerson) txtSelectPerson_GotFocus();
                break;
            case QEvent::FocusOut: {
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                // Another window taking over (a message box) is no leaving of
                // the box; nor is a press on Cancel, which must not act on a
                // typed number first.
                if (watched == m_txtSelectPerson && !m_closed && isVisible() &&
                    reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                    QApplication::focusWidget() != m_butSelectCanc) {
                    // A click on Select or Edit acts on the typed number itself,
                    // once, in its own way.
                    const QWidget* to = QApplication::focusWidget();
                    if (reason == Qt::MouseFocusReason && (to == m_butSelectOK || to == m_butEdit))
                        m_typedNumberPending = true;
                    else
                        txtSelectPerson_LostFocus();
                    // A text longer than the box shows its start once the box is left.
                    if (!m_closed && !m_txtSelectPerson->hasFocus()) m_txtSelectPerson->setCursorPosition(0);
                }
                break;
            }
            default:
                break;
        }
    }
    return DialogBase::eventFilter(watched, event);
}
