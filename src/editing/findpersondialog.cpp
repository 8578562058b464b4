/*
 * Asks the user for one person, by number or by name, and closes as soon as it has either a person
 * or a search to list. AskPersonToConnect builds the dialog, loads it for a role, runs it modally
 * and hands back both results. OK goes to findByNumber when the family box reads as a number of 1
 * or more, and otherwise to findByName, which scans the person file. List, and a Yes to the
 * question about several matches, hand the typed search on instead of a person. The global
 * FinderSearch carries the Precise Search setting and the last search across openings.
 */
#include "editing/findpersondialog.h"

#include <algorithm>
#include <optional>

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "database/hooks.h"
#include "database/namefit.h"
#include "database/personfilereader.h"
#include "database/personlist.h"
#include "database/recordhelpers.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/road.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "windowhelpers/roadreport.h"
#include "windowhelpers/windowhelpers.h"

namespace {

const QString kProblem = QStringLiteral("Problem");

// Prefix matching of the finder: a blank name in the record never matches,
// an empty typed text matches every other name.
bool beginsWith(const QString& name, const QString& typed) {
    // Both sides are compared in upper case, and only the stored name is trimmed: " Smith" with
    // typed "sm" compares "SMITH" to "SM" and matches.
    const QString stored = UCase(Trim(name));
    return !stored.isEmpty() && stored.startsWith(UCase(typed));
}

}  // namespace

// A person chosen fills the first member and a hand-over to the picker fills the second; Cancel
// and the closing answers of the message boxes fill neither.
PersonToConnect AskPersonToConnect(const OpenFamily& family, const QString& prompt, RelativeRole role) {
    FindPersonDialog finder(family);
    finder.load(role);
    finder.promptLabel()->setText(prompt);
    finder.showModal();
    return {finder.chosenPerson(), finder.searchToList()};
}

FindPersonDialog::FindPersonDialog(const OpenFamily& family, QWidget* parent)
    : DialogBase(QStringLiteral("frmFindPerson"), parent), m_family(family) {
    setFormSize(5120, 2945);
    const QFont font = DialogFont();
    setFont(font);
    setWindowTitle(QStringLiteral("Select a Person"));

    m_prompt = makeLabel(QStringLiteral("Label2"),
                         QStringLiteral("Enter all or part of the name or number of the person to select"),
                         120, 60, 4800, 390);
    m_prompt->setWordWrap(true);
    m_nameFrame = makeFrame(QStringLiteral("Frame1"), 120, 480, 4800, 1020);
    m_familyCaption = makeLabel(QStringLiteral("Label11"), QStringLiteral("Family Name or Number: "), 120,
                                210, 2000, 255, m_nameFrame);
    m_familyBox = makeTextBox(QStringLiteral("Text11"), 2160, 165, 2520, 315, m_nameFrame);
    m_givenNamesCaption = makeLabel(QStringLiteral("Label10"), QStringLiteral("Given Names: "), 120, 600,
                                    2000, 255, m_nameFrame);
    m_givenNamesBox = makeTextBox(QStringLiteral("Text10"), 2160, 555, 2520, 315, m_nameFrame);
    setHint(m_familyBox,
            QStringLiteral("Enter the person's number or all or the first part of his/her Family Name."));
    setHint(m_givenNamesBox, QStringLiteral("Enter all or the first part of his/her Given Name"));
    m_preciseSearch =
        makeCheckBox(QStringLiteral("Check1"), QStringLiteral("Precise Search"), 240, 1620, 2000, 255);

    m_butOK = makeButton(QStringLiteral("Command10"), QStringLiteral("&OK"), 120, 2040, 1100, 350);
    m_butListAll =
        makeButton(QStringLiteral("Command11"), QStringLiteral("&List All"), 1350, 2040, 1100, 350);
    m_butCancel = makeButton(QStringLiteral("Command12"), QStringLiteral("&Cancel"), 2580, 2040, 1100, 350);
    m_butHelp = makeButton(QStringLiteral("Command13"), QStringLiteral("&Help"), 3810, 2040, 1100, 350);
    connect(m_butOK, &QPushButton::clicked, this, &FindPersonDialog::findTypedPerson);
    connect(m_butListAll, &QPushButton::clicked, this, &FindPersonDialog::handToPicker);
    connect(m_butCancel, &QPushButton::clicked, this, [this] { done(Rejected); });
    connect(m_butHelp, &QPushButton::clicked, this, &FindPersonDialog::showHelp);
    // Enter presses the button that has the focus, otherwise OK.
    for (QPushButton* b : {m_butOK, m_butListAll, m_butCancel, m_butHelp}) b->setAutoDefault(true);
    m_butOK->setDefault(true);
    // OK stays off until either box changes, so a fresh dialog cannot search before anything is
    // typed.
    m_butOK->setEnabled(false);
    setCancelButton(m_butCancel);
    setTabOrder(m_familyBox, m_givenNamesBox);

    for (QLineEdit* box : {m_givenNamesBox, m_familyBox})
        connect(box, &QLineEdit::textChanged, this, &FindPersonDialog::enableButtonsForTypedText);
    connect(m_preciseSearch, &QCheckBox::clicked, this, &FindPersonDialog::rememberPreciseSearch);
}

// Must run before showModal. The title names the selected person only for the five listed roles;
// any other role keeps the constructor's "Select a Person".
void FindPersonDialog::load(RelativeRole role) {
    setCentreOnShow(true);
    setHelpContext(helptopic::FindPerson);
    m_preciseSearch->setChecked(FinderSearch.precise);
    QString asRole;
    switch (role) {
        case RelativeRole::Father:
            asRole = QStringLiteral(" as a Father");
            break;
        case RelativeRole::Mother:
            asRole = QStringLiteral(" as a Mother");
            break;
        case RelativeRole::Partner:
            asRole = QStringLiteral(" as a Partner");
            break;
        case RelativeRole::Child:
            asRole = QStringLiteral(" as a Child");
            break;
        case RelativeRole::Sibling:
            asRole = QStringLiteral(" as a Sibling");
            break;
        default:
            break;
    }
    if (!asRole.isEmpty())
        setWindowTitle(QStringLiteral("Select a person to Connect to ") +
                       PersonNameToFit(m_family, 2500, m_family.selected.PerNum, nameMeasurer()) + asRole);
    m_familyBox->setFocus();
}

// Any text whose Val is 1 or more counts as a person number, so a name such as "12 Smith" is
// looked up as number 12.
bool FindPersonDialog::familyBoxNumber(double& value) const {
    value = Val(Trim(m_familyBox->text()));
    return value >= 1;
}

// A number needs no list, so List is turned off for it. Once the text is a name again, List comes
// back under the shorter label "List".
void FindPersonDialog::enableButtonsForTypedText() {
    m_butOK->setEnabled(true);
    double value = 0;
    if (familyBoxNumber(value)) {
        m_butListAll->setEnabled(false);
    } else {
        m_butListAll->setText(QStringLiteral("List"));
        m_butListAll->setEnabled(true);
    }
}

void FindPersonDialog::capitaliseFamilyBox() {
    if (UCaseFamname) m_familyBox->setText(UCase(m_familyBox->text()));
}

void FindPersonDialog::rememberPreciseSearch() {
    FinderSearch.precise = m_preciseSearch->isChecked();
}

// Each path turns the busy state off itself before any message box, so the hourglass never shows
// over a question. The last line also covers paths that show no message.
void FindPersonDialog::findTypedPerson() {
    mainWindow().setBusy(true);
    double value = 0;
    if (familyBoxNumber(value))
        findByNumber(value);
    else
        findByName();
    mainWindow().setBusy(false);
}

// Fractions and numbers beyond 32767 are kept in value for the "too high" test. For example, 40000
// becomes n = 32767, and with 500 persons stored it is refused as higher than the count.
void FindPersonDialog::findByNumber(double value) {
    const QString typed = Trim(m_familyBox->text());
    // Beyond a 16-bit person number counts as too high as well.
    const int n = value > 32767 ? 32767 : int(CInt(value));
    if (n >= 1 && n <= m_family.config.PersonCount) {
        // A person who cannot be read is handed on as chosen: the road that
        // acts on the choice reads him or her again and says why it stops.
        if (const PersonRead read = PersonToShowOrFailure(m_family, n); read && read.record().Deleted != 0) {
            mainWindow().setBusy(false);
            MsgBox(QStringLiteral("The Person Number ") + typed + QStringLiteral(" has been  ") + NL +
                       QStringLiteral(" deleted from the records.          ") + NL +
                       QStringLiteral(" Please select another."),
                   mb::OKOnly | mb::Information, kProblem);
            return;
        }
    }
    if (value > m_family.config.PersonCount) {
        mainWindow().setBusy(false);
        MsgBox(QStringLiteral("The Person Number ") + typed + QStringLiteral(" is higher than the  ") + NL +
                   QStringLiteral(" number of people stored in the records."),
               mb::OKOnly | mb::Information, kProblem);
        return;
    }
    // A number below 1 never reaches this function, so n here lies between 1 and the person count.
    m_chosenPerson = n;
    done(Accepted);
}

// An empty box matches every non-blank name in the prefix search, so OK with nothing typed counts
// all persons. Typing then emptying a box is enough to enable OK for this.
void FindPersonDialog::findByName() {
    if (UCaseFamname) m_familyBox->setText(UCase(Trim(m_familyBox->text())));
    // The names are looked for in the letters the family file holds; the
    // boxes and the messages keep them as typed.
    const PersonSearch search = typedSearch().inStoredLetters();
    const QString family = m_familyBox->text();
    const QString given = m_givenNamesBox->text();
    const bool precise = m_preciseSearch->isChecked();

    int count = 0;
    int kept = 0;
    std::optional<FileFailure> unread;
    {
        PersonFileReader file(m_family);
        // The loop stops at the smaller of the stored count and the file's own length, so a file
        // shorter than the count is not read past its end.
        const int last = std::min(int(m_family.config.PersonCount), file.count());
        PersonRecord p;
        for (int n = 1; n <= last; ++n) {
            // The first failed read ends the scan; firstFailure reports it after the reader's
            // scope closes.
            if (!file.readShown(n, p)) break;
            if (p.Deleted != 0) continue;
            bool match;
            if (precise)
                match = NamesEqual(p, search.familyName, search.givenNames) &&
                        p.PerNum != m_family.selected.PerNum;
            else
                match = beginsWith(p.FamName, search.familyName) &&
                        beginsWith(p.GivenNames, Trim(search.givenNames));
            if (!match) continue;
            // Only the first match is kept: it is used solely when exactly one person matched.
            if (!count) kept = p.PerNum;
            ++count;
        }
        unread = file.firstFailure();
    }
    mainWindow().setBusy(false);
    // A search that could not read every person finds no one: neither "no
    // match" nor a count may stand for the persons it could not read.
    if (unread) {
        ShowFileFailure(*unread);
        return;
    }

    // Yes lists the matches through the picker, No leaves the dialog open to refine the names, and
    // Cancel closes it with no person.
    if (count > 1) {
        const int answer = MsgBox(
            QStringLiteral("There are ") + QString::number(count) + QStringLiteral(" persons named ") + NL +
                given + QLatin1Char(' ') + family + NL + QStringLiteral(" listed in the records. ") + NL +
                QStringLiteral("  ") + NL + QStringLiteral(" Do you wish to list them?"),
            mb::YesNoCancel | mb::Information, QStringLiteral("Select Person"));
        if (answer == mb::Yes)
            handToPicker();
        else if (answer == mb::Cancel)
            done(Rejected);
        return;
    }
    // OK keeps the dialog open for another try; only Cancel closes it.
    if (count == 0) {
        const int answer = MsgBox(QStringLiteral("There is no match for the name ") + NL + given +
                                      QLatin1Char(' ') + family + NL + QStringLiteral(" In the records. ") +
                                      NL + QStringLiteral("  ") + NL + QStringLiteral(" Try again?"),
                                  mb::OKCancel | mb::Information, QStringLiteral("Select a Person"));
        if (answer == mb::Cancel) done(Rejected);
        return;
    }
    // The prefix search does not skip the selected person, so a single prefix match can be that
    // person. The precise search already excludes him or her.
    if (kept == m_family.selected.PerNum) {
        MsgBox(QStringLiteral("You tried to connect a person to themself"), mb::OKOnly | mb::Critical,
               kProblem);
        done(Rejected);
        return;
    }
    m_chosenPerson = kept;
    done(Accepted);
}

// The texts are taken as the boxes hold them, without the conversion to stored letters that
// findByName applies.
PersonSearch FindPersonDialog::typedSearch() const {
    return {m_familyBox->text(), m_givenNamesBox->text(), m_preciseSearch->isChecked()};
}

// The dialog is accepted with no person chosen. The caller tells this case apart by the search in
// searchToList.
void FindPersonDialog::handToPicker() {
    const PersonSearch search = typedSearch();
    // The picker's later openings keep listing the persons who match it.
    FinderSearch = search;
    m_searchToList = search;
    done(Accepted);
}

// Leaving either box upper-cases only the family box, and only when UCaseFamname is set.
bool FindPersonDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == m_givenNamesBox || watched == m_familyBox))
        capitaliseFamilyBox();
    return DialogBase::eventFilter(watched, event);
}

// Any return of activation, not only one after a message box, moves the focus to the family box.
void FindPersonDialog::changeEvent(QEvent* event) {
    DialogBase::changeEvent(event);
    // Back from a message box, the family box has the focus again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) m_familyBox->setFocus();
}
