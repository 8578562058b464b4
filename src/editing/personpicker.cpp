#include "editing/personpicker.h"

#include "editing/personeditor.h"
#include "editing/road.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "database/connect.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/names.h"
#include "database/personlist.h"
#include "database/recordfile.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/personeditor.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/core/nearestletters.h"
#include "platform/core/text.h"
#include "platform/gui/listcontrol.h"
#include "platform/gui/panel.h"
#include "platform/gui/twips.h"
#include "windowhelpers/roadreport.h"
#include "windowhelpers/windowhelpers.h"

namespace {

const QString kSearchFamilyName = QStringLiteral("Search Family Name");
const QString kSearchGivenNames = QStringLiteral("Search Given Names");
const QString kSearchNumber = QStringLiteral("Search TVQ Number:");
const QString kNoMatch = QStringLiteral("No Match Found");
const QChar LF = QLatin1Char('\n');

// The outer size of the window in twips.
constexpr double kPickerWidth = 8355;
constexpr double kPickerHeight = 4980;

// The design places (twips) of the search captions, the search box and the
// detail bar beside them.
constexpr double kCaptionLeft = 150;
constexpr double kCaptionTop = 90;
constexpr double kCaptionWidth = 1605;
constexpr double kCaptionHeight = 375;
constexpr double kHintTop = 270;
constexpr double kHintWidth = 1545;
constexpr double kHintHeight = 405;
constexpr double kSearchBoxLeft = 1770;
constexpr double kSearchBoxWidth = 1575;
constexpr double kDetailBarLeft = 3420;
constexpr double kDetailBarWidth = 4395;

// Men are listed in the first text colour, women in the second.
constexpr int kBlue = 0xFF0000;
constexpr int kRed = 0x0000FF;

// The family name of person n as it is stored (not in capitals); empty for
// a deleted person, who is in no list to be found.
QString storedFamilyName(const OpenFamily& family, int n) {
    QByteArray bytes;
    if (recordfile::readOne(family.fileToRead(files::Person), n, PersonRecord::kSize, bytes) !=
        recordfile::Read::Ok)
        return QString();
    const PersonRecord person = PersonRecord::decode(bytes.constData());
    return person.Deleted != 0 ? QString() : Trim(person.FamName);
}

// Measures in the font a box shows its text in.
class BoxTextMeasurer : public TextMeasurer {
public:
    explicit BoxTextMeasurer(const QWidget* box) : m_metrics(box->fontMetrics()) {}
    double textWidth(const QString& text) const override {
        return twips::fromPixels(m_metrics.horizontalAdvance(text));
    }

private:
    QFontMetrics m_metrics;
};

// The line of a detail box: prefix, the person's name and suffix, the name
// shortened so that the whole line shows in the room (pixels) the box has
// for text: the given names after the first that fit go first, and a name
// still too long is cut with an ellipsis.
QString nameLineForBox(const QWidget* box, int room, const QString& prefix, const PersonRecord& person,
                       const QString& suffix) {
    const QFontMetrics fm = box->fontMetrics();
    const int forName = std::max(0, room - fm.horizontalAdvance(prefix + suffix));
    // The fitting keeps 200 twips spare of the width it is given.
    // Trimmed: with no given name room to spare the fitting leaves a blank.
    const QString name =
        Trim(PersonNameToFit(twips::fromPixels(forName) + 200, person, BoxTextMeasurer(box)));
    return prefix + fm.elidedText(name, Qt::ElideRight, forName) + suffix;
}

// The room for text inside a label, and inside a panel's edges.
int labelRoom(const QLabel* label) {
    return label->contentsRect().width();
}
constexpr int kPanelCaptionInset = 7;

// Whether the picker may be left without a choice.
enum class PickerCancel { Allowed, NotAllowed };

int runPicker(OpenFamily& family, int person, PickerCancel cancel, const PersonSearch& search,
              RelativeRole connectRole, PickerPurpose purpose) {
    PersonPicker picker(family);
    picker.setStartingPerson(person);
    picker.setSearch(search);
    picker.setConnectRole(connectRole);
    picker.setPurpose(purpose);
    picker.butCancel()->setEnabled(cancel == PickerCancel::Allowed);
    picker.run();
    return picker.personToConnect();
}

}  // namespace

void ShowPersonPicker(OpenFamily& family, int person, const PersonSearch& search, PickerPurpose purpose) {
    runPicker(family, person, PickerCancel::Allowed, search, RelativeRole::None, purpose);
}

int ChoosePersonToConnect(OpenFamily& family, int person, const PersonSearch& search, RelativeRole role) {
    return runPicker(family, person, PickerCancel::Allowed, search, role, PickerPurpose::EditOrView);
}

void ShowSelectPersonAfterDeletion(OpenFamily& family, int person) {
    runPicker(family, person, PickerCancel::NotAllowed, FinderSearch, RelativeRole::None,
              PickerPurpose::EditOrView);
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

PersonPicker::PersonPicker(OpenFamily& family, QWidget* parent)
    : DialogBase(QStringLiteral("frmSelectPerson"), parent), m_family(family) {
    setFormSize(kPickerWidth, kPickerHeight);
    const QFont font = DialogFont();
    setFont(font);

    m_background = makeControl<Panel>(QStringLiteral("KRWPanel3"), 113, 120, 8025, 3885);
    m_background->setAutoPress(false);
    m_background->setPanelStyle(Panel::Raised);

    m_searchCaption = makeLabel(QStringLiteral("Label2"), kSearchFamilyName, kCaptionLeft, kCaptionTop,
                                kCaptionWidth, kCaptionHeight);
    m_lblTVQNum = makeLabel(QStringLiteral("lblTVQNum"), QStringLiteral("or enter TVQ number:"), kCaptionLeft,
                            kHintTop, kHintWidth, kHintHeight);
    m_txtSelectPerson =
        makeTextBox(QStringLiteral("txtSelectPerson"), kSearchBoxLeft, 120, kSearchBoxWidth, 330);
    setHint(m_txtSelectPerson, QStringLiteral("Enter the Family Name or TVQ Number."));

    m_detailHeading =
        makeControl<Panel>(QStringLiteral("KRWPanel2"), kDetailBarLeft, 130, kDetailBarWidth, 315);
    m_detailHeading->setAutoPress(false);
    m_detailHeading->setPanelStyle(Panel::Pressed);
    m_detailHeading->setCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);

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
        m_columnHeaders[i] = h;
        connect(h, &Panel::mouseDown, this, [this, i] { markSortColumn(i); });
        connect(h, &Panel::clicked, this, [this, i] { sortByColumn(i); });
    }
    m_diedHeader = makeLabel(QStringLiteral("Label1"), QStringLiteral("Died"), 5625, 585, 675, 255);
    m_diedHeader->setAlignment(Qt::AlignCenter);

    placeSearchCaptions();

    m_list = makeControl<ListControl>(QStringLiteral("SBList1"), 210, 825, 7605, 1815);
    m_list->setTextColour1(kBlue);
    m_list->setTextColour2(kRed);

    m_fatherLine = makeLabel(QStringLiteral("Label52"), QStringLiteral("Father "), 225, 2745, 2685, 255);
    m_fatherBirthLine = makeLabel(QStringLiteral("Label55"), QString(), 2925, 2745, 1275, 255);
    m_motherLine = makeLabel(QStringLiteral("Label53"), QStringLiteral("Mother"), 225, 2985, 2685, 255);
    m_motherBirthLine = makeLabel(QStringLiteral("Label54"), QString(), 2925, 2985, 1275, 255);
    m_partnerLines[0] =
        makeLabel(QStringLiteral("lblPartner1"), QStringLiteral("First Wife"), 225, 3285, 2685, 255);
    m_marriageDateLines[0] = makeLabel(QStringLiteral("lblPartner3"), QString(), 2925, 3285, 1275, 255);
    m_partnerLines[1] =
        makeLabel(QStringLiteral("lblPartner2"), QStringLiteral("Second Wife"), 225, 3525, 2685, 255);
    m_marriageDateLines[1] = makeLabel(QStringLiteral("lblPartner4"), QString(), 2925, 3525, 1275, 255);
    m_placesLine = makeLabel(QStringLiteral("Label50"), QString(), 4545, 2745, 3285, 1035);
    m_placesLine->setWordWrap(true);
    m_placesDividers[0] = makeFrame(QStringLiteral("Line1"), 4485, 2745, 15, 1035);
    m_placesDividers[1] = makeFrame(QStringLiteral("Line2"), 4465, 2745, 15, 1035);
    for (QFrame* line : m_placesDividers) {
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
    }

    m_butSelect = makeButton(QStringLiteral("butSelectOK"), QStringLiteral("Select"), 120, 4150, 1035, 310);
    m_butEdit = makeButton(QStringLiteral("butEdit"), QStringLiteral("&Edit"), 2445, 4150, 1035, 310);
    m_butEdit->setEnabled(false);
    m_butCancel =
        makeButton(QStringLiteral("butSelectCanc"), QStringLiteral("&Cancel"), 4785, 4150, 1035, 310);
    m_butHelp =
        makeButton(QStringLiteral("butSelectPerHelp"), QStringLiteral("&Help"), 7110, 4150, 1035, 310);
    setTabOrder(m_butSelect, m_butEdit);
    setTabOrder(m_butEdit, m_butCancel);
    setTabOrder(m_butCancel, m_butHelp);
    setCancelButton(m_butCancel);
    // None is the default button; Enter presses the button that has the focus.
    for (QPushButton* b : {m_butSelect, m_butEdit, m_butCancel, m_butHelp}) b->setAutoDefault(true);

    connect(m_butSelect, &QPushButton::clicked, this, &PersonPicker::chooseHighlightedOrTyped);
    // Edit and Help act as soon as the mouse goes down on them.
    connect(m_butEdit, &QPushButton::pressed, this, &PersonPicker::editHighlightedOrTyped);
    connect(m_butCancel, &QPushButton::clicked, this, &PersonPicker::cancelPicker);
    connect(m_butHelp, &QPushButton::pressed, this, &PersonPicker::showHelp);
    connect(m_list, &ListControl::selectionChanged, this, [this] { showHighlightedDetails(); });
    connect(m_list, &ListControl::doubleClicked, this, &PersonPicker::chooseHighlighted);
    connect(m_txtSelectPerson, &QLineEdit::textChanged, this, &PersonPicker::searchTypedText);
}

void PersonPicker::placeSearchCaptions() {
    const QFontMetrics fm(font());
    const auto needs = [&fm](const QString& text) {
        return twips::fromPixels(fm.horizontalAdvance(text) + 2);
    };
    // The search mode's caption takes the widest of its three texts; the
    // hint, one line, stands under the caption's text (centred in its box),
    // no higher than its design place.
    const double captionWidth =
        std::max({kCaptionWidth, needs(kSearchFamilyName), needs(kSearchGivenNames), needs(kSearchNumber)});
    twips::setWidth(m_searchCaption, captionWidth);
    m_searchCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QRect captionText = fm.boundingRect(m_searchCaption->contentsRect(),
                                              int(m_searchCaption->alignment()), kSearchFamilyName);
    const double captionTextBottom = twips::fromPixels(m_searchCaption->y() + captionText.bottom() + 1);
    const double hintWidth = std::max(kHintWidth, needs(m_lblTVQNum->text()));
    twips::setGeometry(m_lblTVQNum, kCaptionLeft, std::max(kHintTop, captionTextBottom), hintWidth,
                       twips::fromPixels(captionText.height()));
    m_lblTVQNum->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The search box keeps the design's gaps to both captions, and the
    // detail bar its gap to the box and its own right end.
    const double boxLeft = std::max({kSearchBoxLeft, kSearchBoxLeft + captionWidth - kCaptionWidth,
                                     kSearchBoxLeft + hintWidth - kHintWidth});
    twips::setLeft(m_txtSelectPerson, boxLeft);
    const double barLeft = kDetailBarLeft + boxLeft - kSearchBoxLeft;
    twips::setGeometry(m_detailHeading, barLeft, twips::top(m_detailHeading),
                       kDetailBarLeft + kDetailBarWidth - barLeft, twips::height(m_detailHeading));
}

int PersonPicker::run() {
    prepare();
    // A window that closed itself while it was being prepared is done.
    if (m_closed) return result();
    return showModal();
}

void PersonPicker::prepare() {
    load();
    // A list that could not be read is not shown.
    if (m_closed) return;
    show();
    if (connecting()) fillConnectList();
    if (!m_closed) activate();
}

void PersonPicker::closePicker(int result) {
    m_closed = true;
    done(result);
}

// ---- Loading and activation ------------------------------------------------

void PersonPicker::load() {
    mainWindow().setBusy(true);
    setCentreOnShow(true);
    mainWindow().processEvents();
    m_cancelled = false;
    mainWindow().processEvents();
    setHelpContext(helptopic::PersonPicker);

    m_columnHeaders[0]->setCaption(Msg[msg::FamilyNameField]);
    setHint(m_columnHeaders[0], QStringLiteral("Sort by ") + Msg[msg::FamilyNameField]);
    m_columnHeaders[1]->setCaption(Msg[msg::GivenNamesField]);
    setHint(m_columnHeaders[1], QStringLiteral("Sort by ") + Msg[msg::GivenNamesField]);
    setHint(m_columnHeaders[2], QStringLiteral("Sort by Birthdate"));
    setHint(m_columnHeaders[3], QStringLiteral("Sort by TVQ Number"));

    // The dividers stand beside the places, as high as they are.
    const double top = twips::top(m_placesLine);
    const double height = twips::height(m_placesLine);
    const double left = twips::left(m_placesDividers[0]);
    twips::setGeometry(m_placesDividers[0], left, top, 15, height);
    twips::setGeometry(m_placesDividers[1], left - 20, top, 15, height);

    const int tabs[] = {120, 290, 370, 445};
    for (int i = 0; i < 4; ++i) m_list->setTabPosition(i, tabs[i]);
    // A name longer than its column is cut there, so that every line's dates
    // stand under Born and Died.
    m_list->setColumnsCutAtTabs(2);

    QString role;
    switch (m_connectRole) {
        case RelativeRole::Father:
            role = QStringLiteral(" Select a Father to Connect to ");
            break;
        case RelativeRole::Mother:
            role = QStringLiteral(" Select a Mother to Connect to ");
            break;
        case RelativeRole::Partner:
            role = QStringLiteral(" Select a Partner to Connect to ");
            break;
        case RelativeRole::Sibling:
            role = QStringLiteral(" Select a Sibling to Connect to ");
            break;
        case RelativeRole::Child:
            role = QStringLiteral(" Select a Child to Connect to ");
            break;
        default:
            break;
    }
    if (!role.isEmpty()) {
        setWindowTitle(role + PersonNameToFit(m_family, 3100, m_family.selected.PerNum, nameMeasurer()));
    } else {
        setWindowTitle(editing() ? QStringLiteral("Select Person to Edit")
                                 : QStringLiteral("Select Person to Edit or View"));
    }

    const double centred = (kPickerWidth - twips::width(m_butCancel)) / 2;
    if (editing()) {
        m_butEdit->hide();
        m_butSelect->setText(QStringLiteral("OK"));
        twips::setLeft(m_butCancel, centred);
    } else {
        m_butEdit->setEnabled(true);
    }
    if (connecting()) {
        m_butEdit->hide();
        twips::setLeft(m_butCancel, centred);
    }
    mainWindow().processEvents();

    // In connect mode the candidates are listed once the window shows, so
    // that its Cancel can stop a long pass.
    if (connecting()) return;
    if (m_search.blank()) {
        fillPersonList(OrderFamilyName, false);
    } else {
        fillPersonList(OrderFamilyName, true);
        if (m_list->count() == 0) m_list->addLine(kNoMatch);
    }
}

void PersonPicker::activate() {
    m_butEdit->setEnabled(false);
    m_butSelect->setEnabled(false);
    if (m_cancelled) {
        cancelPicker();
        m_cancelled = false;
        return;
    }
    mainWindow().processEvents();
    if (!connecting()) {
        m_list->setFocus();
        // What the keys Right and then Left do: a line is highlighted (the
        // first, when none was) and its details show.
        if (m_list->count() > 0) {
            m_list->setSelectedIndex(std::max(m_list->selectedIndex(), 0));
            showHighlightedDetails();
        }
        mainWindow().processEvents();
        // Searching the name of a person just deleted would leave no line
        // highlighted and nothing to choose.
        const QString familyName =
            m_family.selected.PerNum > 0 ? storedFamilyName(m_family, m_family.selected.PerNum) : QString();
        if (!familyName.isEmpty()) m_txtSelectPerson->setText(familyName);
    }
    m_txtSelectPerson->setFocus();
    enterSearchBox();
}

// ---- Filling -----------------------------------------------------------------

void PersonPicker::fillPersonList(int order, bool searching) {
    m_list->clear();
    m_list->setOrder(PersonListOrder(order));
    m_list->setRedraw(false);
    std::optional<FileFailure> unread;
    const QList<PersonListEntry> entries =
        CollectPersonList(m_family, order, searching ? std::optional(m_search) : std::nullopt, &unread);
    for (const PersonListEntry& e : entries) m_list->addLine(e.line, e.textKey, e.numericKey);
    m_list->setRedraw(true);
    mainWindow().setBusy(false);
    // A person file that cannot be read would list nobody, as if the
    // family were empty: the picker says why and closes.
    if (unread) {
        ShowFileFailure(*unread);
        closePicker(Rejected);
    }
}

void PersonPicker::fillConnectList() {
    mainWindow().setBusy(true);
    m_list->clear();
    QStringList lines;
    const auto goOn = [this] {
        mainWindow().processEvents();
        return !m_cancelled;
    };
    std::optional<FileFailure> unread;
    if (!CollectConnectCandidates(m_family, m_connectRole, m_search, lines, goOn, &unread)) {
        // Told before the main window reads its persons again.
        if (unread) ShowFileFailure(*unread);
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

void PersonPicker::markSortColumn(int column) {
    for (Panel* h : m_columnHeaders) {
        h->setPanelStyle(Panel::Raised);
        h->setEdgeColour(0);
    }
    m_txtSelectPerson->clear();
    if (column == 0 || column == 1) {
        m_searchCaption->setText(column == 0 ? kSearchFamilyName : kSearchGivenNames);
        m_lblTVQNum->show();
        twips::setTop(m_searchCaption, kCaptionTop);
    } else if (column == 3) {
        m_searchCaption->setText(kSearchNumber);
        twips::setTop(m_searchCaption, 150);
        m_lblTVQNum->hide();
    }
    m_columnHeaders[column]->setPanelStyle(Panel::Pressed);
    m_columnHeaders[column]->setEdgeColour(0xFF0000);
}

void PersonPicker::sortByColumn(int column) {
    fillPersonList(column, !Trim(m_txtSelectPerson->text()).isEmpty());
    enableChoice(m_list->selectedIndex() >= 0);
    m_txtSelectPerson->selectAll();
}

// ---- The search box ---------------------------------------------------------------

bool PersonPicker::typedNumber(double& value) const {
    bool ok = false;
    value = Trim(m_txtSelectPerson->text()).toDouble(&ok);
    return ok;
}

void PersonPicker::searchTypedText() {
    const int before = m_list->selectedIndex();
    int found = -1;
    const QString mode = m_searchCaption->text();
    // The list holds the names as the family file stores them: a letter it
    // lacks was stored as its nearest letter, and is looked for as that.
    const QString typed = text::nearestCp1252(m_txtSelectPerson->text());
    if (mode == kSearchFamilyName)
        found = m_list->search(typed, ListControl::PrefixOfLine);
    else if (mode == kSearchGivenNames)
        found = m_list->search(QLatin1Char(' ') + Trim(typed), ListControl::PrefixOfSecondColumn);
    else
        found = 0;
    m_detailHeading->show();
    double value = 0;
    enableChoice((typedNumber(value) && value > 0) || before >= 0);
    highlight(found);
}

void PersonPicker::enterSearchBox() {
    m_typedNumberPending = false;
    // The highlighted person stays the choice while a name is typed.
    m_butSelect->setEnabled(highlightedNumber() > 0);
    m_txtSelectPerson->selectAll();
}

void PersonPicker::chooseTypedNumberOnLeaving() {
    double value = 0;
    if (typedNumber(value)) {
        if (value >= 1 && value <= m_family.config.PersonCount && !connecting()) {
            choosePerson(int(CInt(value)));
        } else if (value > m_family.config.PersonCount) {
            refuseTooHigh(m_txtSelectPerson->text());
        }
    }
    mainWindow().setBusy(false);
}

void PersonPicker::actOnTypedNumber() {
    double value = 0;
    if (connecting() || !typedNumber(value) || value <= 0) return;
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

void PersonPicker::chooseHighlightedOrTyped() {
    if (m_closed) return;
    if (takePendingTypedNumber()) {
        chooseTypedNumberOnLeaving();
        return;
    }
    if (m_list->selectedIndex() >= 0) choosePerson(highlightedNumber());
}

void PersonPicker::chooseHighlighted() {
    if (m_list->selectedIndex() >= 0) choosePerson(highlightedNumber());
}

void PersonPicker::editChoice() {
    if (!connecting()) m_purpose = PickerPurpose::Edit;
}

void PersonPicker::editHighlightedOrTyped() {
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
    const bool named = n >= 1 && n <= m_family.config.PersonCount;

    if (connecting()) {
        // The connect step makes its own checks of the person chosen.
        if (!named) return;
        m_personToConnect = n;
        closePicker(Accepted);
        return;
    }

    PersonRecord chosen = BlankPerson();
    if (named) {
        // A person who cannot be read is not selected: a blank would take his
        // or her number with another's dates. The editor also needs the notes.
        const StoredRead<PersonRecord> read =
            editing() ? PersonForEditor(m_family, n) : PersonToShowOrFailure(m_family, n);
        if (!read) {
            ShowFileFailure(read.failure());
            resetSearchBox();
            mainWindow().setBusy(false);
            return;
        }
        chosen = read.record();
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
    if (typedNumber(typed) && typed > m_family.config.PersonCount) {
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
    m_family.selected.PerNum = qint16(n);
    m_family.config.CurrentPerson = qint16(n);
    m_family.selected.FamName = chosen.FamName.str();
    m_family.selected.GivenNames = chosen.GivenNames.str();

    if (editing()) {
        m_family.selected = chosen;
        m_family.selected.PerNum = qint16(n);
        SetEditorCaption(m_family, Msg[msg::EditPersonCaption]);
        closePicker(Accepted);
        ShowPersonInEditor(m_family);
        mainWindow().setBusy(false);
        return;
    }
    closePicker(Accepted);
    mainWindow().updateMainWindow();
}

void PersonPicker::cancelPicker() {
    m_cancelled = true;
    mainWindow().processEvents();
    mainWindow().setBusy(false);
    if (editing()) {
        closePicker(Rejected);
        // Nothing was chosen for the hidden editor: it closes as if cancelled
        // rather than staying loaded out of sight, and the main window shows
        // the selected person again.
        UnloadPersonEditor();
        mainWindow().updateMainWindow();
        return;
    }
    // In connect mode Cancel is the answer: the road that asked ends itself.
    closePicker(Rejected);
}

// ---- The detail panel --------------------------------------------------------------

void PersonPicker::highlight(int index) {
    const int before = m_list->selectedIndex();
    m_list->setSelectedIndex(index);
    if (m_list->selectedIndex() >= 0 && m_list->selectedIndex() != before) showHighlightedDetails();
}

void PersonPicker::enableChoice(bool on) {
    m_butSelect->setEnabled(on);
    m_butEdit->setEnabled(on);
}

void PersonPicker::clearPartnerDetails() {
    for (QLabel* line :
         {m_partnerLines[0], m_partnerLines[1], m_marriageDateLines[0], m_marriageDateLines[1]}) {
        line->clear();
        setHint(line, QString());
    }
}

void PersonPicker::clearDetails() {
    m_detailHeading->setCaption(QString());
    m_detailHeading->setEdgeColour(0);
    for (QLabel* line : {m_placesLine, m_fatherLine, m_motherLine, m_motherBirthLine, m_fatherBirthLine}) {
        line->clear();
        setHint(line, QString());
    }
    clearPartnerDetails();
}

void PersonPicker::showHighlightedDetails() {
    m_detailHeading->show();
    const int n = highlightedNumber();
    if (n < 1 || n > m_family.config.PersonCount) {
        // "No Match Found" describes nobody and cannot be chosen.
        clearDetails();
        enableChoice(false);
        return;
    }
    const PersonRecord p = PersonToShow(m_family, n);

    QString prefix, partnerHint;
    if (p.Sex.str() == QLatin1String("M")) {
        m_detailHeading->setEdgeColour(0xFF0000);
        prefix = QStringLiteral("Wi: ");
        partnerHint = QStringLiteral("Wife");
    } else if (p.Sex.str() == QLatin1String("F")) {
        m_detailHeading->setEdgeColour(0x0000FF);
        prefix = QStringLiteral("Hu: ");
        partnerHint = QStringLiteral("Husband");
    } else {
        m_detailHeading->setEdgeColour(0);
    }

    QString dates;
    if (!Trim(p.DOB).isEmpty()) dates = QStringLiteral(",  ") + Trim(p.DOB) + QStringLiteral(" - ");
    // A death date alone keeps the same separators as a blank birth date would.
    if (!Trim(p.DOD).isEmpty()) dates = (dates.isEmpty() ? QStringLiteral(",   - ") : dates) + Trim(p.DOD);
    m_detailHeading->setCaption(nameLineForBox(
        m_detailHeading, m_detailHeading->rect().width() - kPanelCaptionInset, QString(), p, dates));

    QString places =
        Trim(p.BirthPlace).isEmpty() ? QString() : QStringLiteral("Born At: ") + Trim(p.BirthPlace);
    if (!Trim(p.DeathPlace).isEmpty()) places += NL + QStringLiteral("Died At: ") + Trim(p.DeathPlace);
    m_placesLine->setText(places);

    clearPartnerDetails();
    if (p.NumPartners > 0) showPartnerDetails(n, prefix, partnerHint);

    const int father = GetFather(m_family, n);
    if (m_family.isPersonNumber(father)) {
        const PersonRecord fatherRecord = PersonToShow(m_family, father);
        m_fatherLine->setText(
            nameLineForBox(m_fatherLine, labelRoom(m_fatherLine), QStringLiteral("Fa:  "), fatherRecord, {}));
        m_fatherBirthLine->setText(QStringLiteral("B: ") + Trim(fatherRecord.DOB));
        setHint(m_fatherBirthLine, QStringLiteral("BirthDate"));
    } else {
        m_fatherLine->setText(QStringLiteral("Fa:  Not Recorded"));
        m_fatherBirthLine->clear();
        setHint(m_fatherBirthLine, QString());
    }
    setHint(m_fatherLine, QStringLiteral("Father"));
    const int mother = GetMother(m_family, n);
    if (m_family.isPersonNumber(mother)) {
        const PersonRecord motherRecord = PersonToShow(m_family, mother);
        m_motherLine->setText(
            nameLineForBox(m_motherLine, labelRoom(m_motherLine), QStringLiteral("Mo: "), motherRecord, {}));
        m_motherBirthLine->setText(QStringLiteral("B: ") + Trim(motherRecord.DOB));
        setHint(m_motherBirthLine, QStringLiteral("BirthDate"));
    } else {
        m_motherLine->setText(QStringLiteral("Mo: Not Recorded"));
        m_motherBirthLine->clear();
        setHint(m_motherBirthLine, QString());
    }
    setHint(m_motherLine, QStringLiteral("Mother"));

    if (!connecting()) m_butEdit->setEnabled(true);
    m_butSelect->setEnabled(true);
}

void PersonPicker::showPartnerDetails(int n, const QString& prefix, const QString& hint) {
    // The highlighted person's partnerships in record order.
    const PartnerList partners = PartnersOf(m_family, n);
    const int rows = std::min(CountMarriagesOf(m_family, n), 2);
    for (int row = 0; row < rows; ++row) {
        // The list counts partnerships from 1.
        const int partner = partners[row + 1].partner;
        const QString date = partners[row + 1].marriedDate;
        if (m_family.isPersonNumber(partner)) {
            const bool married = date != QLatin1String("Not Married ");
            QLabel* line = m_partnerLines[row];
            line->setText(nameLineForBox(line, labelRoom(line), married ? prefix : QStringLiteral("Pa: "),
                                         PersonToShow(m_family, partner), {}));
            setHint(line, married ? hint : QStringLiteral("Partner"));
        }
        m_marriageDateLines[row]->setText(QStringLiteral("M: ") + Trim(date));
        setHint(m_marriageDateLines[row], QStringLiteral("Marriage Date"));
    }
}

// ---- Keys -----------------------------------------------------------------------------

void PersonPicker::chooseFromSearchBox() {
    double value = 0;
    if (typedNumber(value) && value > 0)
        actOnTypedNumber();
    else
        chooseHighlighted();
}

bool PersonPicker::keyForSearchBox(int key, bool alt) {
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !alt) {
        chooseFromSearchBox();
        return true;
    }
    if (!alt) return false;
    switch (key) {
        case Qt::Key_O:
            chooseFromSearchBox();
            return true;
        case Qt::Key_E:
            editChoice();
            actOnTypedNumber();
            return true;
        case Qt::Key_C:
            if (m_butCancel->isEnabled()) m_butCancel->click();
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
        chooseHighlightedOrTyped();
        return true;
    }
    if (!alt) return false;
    switch (key) {
        case Qt::Key_O:
            return press(m_butSelect);
        case Qt::Key_E:
            return press(m_butEdit);
        case Qt::Key_C:
            return press(m_butCancel);
        case Qt::Key_H:
            showHelp();
            return true;
        default:
            return false;
    }
}

bool PersonPicker::keyPreview(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (m_keyTarget == m_txtSelectPerson && event->key() == Qt::Key_Down && !alt) {
        // Down goes on in the list, whatever the picker is for: the box is
        // left for it (as Tab leaves it) and the list takes the key.
        m_list->setFocus(Qt::TabFocusReason);
        if (m_closed || !m_list->hasFocus()) return true;
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, event->modifiers());
        QCoreApplication::sendEvent(m_list, &down);
        return true;
    }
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
                if (watched == m_txtSelectPerson) enterSearchBox();
                break;
            case QEvent::FocusOut: {
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                // Another window taking over (a message box) is no leaving of
                // the box; nor is a press on Cancel, which must not act on a
                // typed number first.
                if (watched == m_txtSelectPerson && !m_closed && isVisible() &&
                    reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                    QApplication::focusWidget() != m_butCancel) {
                    // A click on Select or Edit acts on the typed number itself,
                    // once, in its own way.
                    const QWidget* to = QApplication::focusWidget();
                    if (reason == Qt::MouseFocusReason && (to == m_butSelect || to == m_butEdit))
                        m_typedNumberPending = true;
                    else
                        chooseTypedNumberOnLeaving();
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
