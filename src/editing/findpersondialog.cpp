#include "editing/findpersondialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "database/filesubs.h"
#include "database/hooks.h"
#include "database/namefit.h"
#include "database/personfilereader.h"
#include "database/personlist.h"
#include "database/roadguard.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "windowhelpers/windowhelpers.h"

namespace {

const QString kProblem = QStringLiteral("Problem");

// Prefix matching of the finder: a blank name in the record never matches,
// an empty typed text matches every other name.
bool beginsWith(const QString& name, const QString& typed) {
    const QString stored = UCase(Trim(name));
    return !stored.isEmpty() && stored.startsWith(UCase(typed));
}

}  // namespace

int ShowFindPersonDialog(const QString& prompt) {
    // After a failed write the road goes no further.
    if (RoadGuard::failed()) return 0;
    FindPersonDialog finder;
    finder.Form_Load();
    finder.Label2()->setText(prompt);
    finder.showModal();
    return finder.chosenPerson();
}

FindPersonDialog::FindPersonDialog(QWidget* parent) : DialogBase(QStringLiteral("frmFindPerson"), parent) {
    setFormSize(5120, 2945);
    const QFont font = DialogFont();
    setFont(font);
    setWindowTitle(QStringLiteral("Select a Person"));

    m_label2 = makeLabel(QStringLiteral("Label2"),
                         QStringLiteral("Enter all or part of the name or number of the person to select"),
                         120, 60, 4800, 390);
    m_label2->setWordWrap(true);
    m_frame1 = makeFrame(QStringLiteral("Frame1"), 120, 480, 4800, 1020);
    m_label1[1] = makeLabel(QStringLiteral("Label11"), QStringLiteral("Family Name or Number: "), 120, 210,
                            2000, 255, m_frame1);
    m_text1[1] = makeTextBox(QStringLiteral("Text11"), 2160, 165, 2520, 315, m_frame1);
    m_label1[0] =
        makeLabel(QStringLiteral("Label10"), QStringLiteral("Given Names: "), 120, 600, 2000, 255, m_frame1);
    m_text1[0] = makeTextBox(QStringLiteral("Text10"), 2160, 555, 2520, 315, m_frame1);
    setHint(m_text1[1],
            QStringLiteral("Enter the person's number or all or the first part of his/her Family Name."));
    setHint(m_text1[0], QStringLiteral("Enter all or the first part of his/her Given Name"));
    m_check1 = makeCheckBox(QStringLiteral("Check1"), QStringLiteral("Precise Search"), 240, 1620, 2000, 255);

    const char* captions[] = {"&OK", "&List All", "&Cancel", "&Help"};
    for (int i = 0; i < 4; ++i) {
        m_command1[i] = makeButton(QStringLiteral("Command1%1").arg(i), QString::fromLatin1(captions[i]),
                                   120 + i * 1230, 2040, 1100, 350);
        connect(m_command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    // Enter presses the button that has the focus, otherwise OK.
    for (QPushButton* b : m_command1) b->setAutoDefault(true);
    m_command1[0]->setDefault(true);
    m_command1[0]->setEnabled(false);
    setCancelButton(m_command1[2]);
    setTabOrder(m_text1[1], m_text1[0]);

    for (QLineEdit* box : m_text1)
        connect(box, &QLineEdit::textChanged, this, &FindPersonDialog::Text1_Change);
    connect(m_check1, &QCheckBox::clicked, this, &FindPersonDialog::Check1_Click);
}

void FindPersonDialog::Form_Load() {
    setCentreOnShow(true);
    setHelpContext(503);
    m_check1->setChecked(PreciseSearch);
    QString role;
    if (CurrentRoad.is(RelativeRole::Father))
        role = QStringLiteral(" as a Father");
    else if (CurrentRoad.is(RelativeRole::Mother))
        role = QStringLiteral(" as a Mother");
    else if (CurrentRoad.is(RelativeRole::Partner))
        role = QStringLiteral(" as a Partner");
    else if (CurrentRoad.is(RelativeRole::Child))
        role = QStringLiteral(" as a Child");
    else if (CurrentRoad.is(RelativeRole::Sibling))
        role = QStringLiteral(" as a Sibling");
    if (!role.isEmpty())
        setWindowTitle(QStringLiteral("Select a person to Connect to ") +
                       PersonNameToFit(2500, SelectedRec.PerNum, picdummy()) + role);
    m_text1[1]->setFocus();
}

bool FindPersonDialog::familyBoxNumber(double& value) const {
    value = Val(Trim(m_text1[1]->text()));
    return value >= 1;
}

void FindPersonDialog::Text1_Change() {
    m_command1[0]->setEnabled(true);
    double value = 0;
    if (familyBoxNumber(value)) {
        m_command1[1]->setEnabled(false);
    } else {
        m_command1[1]->setText(QStringLiteral("List"));
        m_command1[1]->setEnabled(true);
    }
}

void FindPersonDialog::Text1_LostFocus() {
    if (UCaseFamname) m_text1[1]->setText(UCase(m_text1[1]->text()));
}

void FindPersonDialog::Check1_Click() {
    PreciseSearch = m_check1->isChecked();
}

void FindPersonDialog::Command1_Click(int index) {
    switch (index) {
        case 0: {
            mainWindow().setBusy(true);
            double value = 0;
            if (familyBoxNumber(value))
                findByNumber(value);
            else
                findByName();
            mainWindow().setBusy(false);
            break;
        }
        case 1:
            handToPicker();
            break;
        case 2:
            done(Rejected);
            break;
        case 3:
            showHelp();
            break;
        default:
            break;
    }
}

void FindPersonDialog::findByNumber(double value) {
    const QString typed = Trim(m_text1[1]->text());
    // Beyond a 16-bit person number counts as too high as well.
    const int n = value > 32767 ? 32767 : int(CInt(value));
    if (n >= 1 && n <= Config.PersonCount) {
        if (ReadPerson(n).Deleted != 0) {
            mainWindow().setBusy(false);
            MsgBox(QStringLiteral("The Person Number ") + typed + QStringLiteral(" has been  ") + NL +
                       QStringLiteral(" deleted from the records.          ") + NL +
                       QStringLiteral(" Please select another."),
                   mb::OKOnly | mb::Information, kProblem);
            return;
        }
    }
    if (value > Config.PersonCount) {
        mainWindow().setBusy(false);
        MsgBox(QStringLiteral("The Person Number ") + typed + QStringLiteral(" is higher than the  ") + NL +
                   QStringLiteral(" number of people stored in the records."),
               mb::OKOnly | mb::Information, kProblem);
        return;
    }
    m_chosenPerson = n;
    done(Accepted);
}

void FindPersonDialog::findByName() {
    if (UCaseFamname) m_text1[1]->setText(UCase(Trim(m_text1[1]->text())));
    const QString family = m_text1[1]->text();
    const QString given = m_text1[0]->text();

    int count = 0;
    int kept = 0;
    {
        PersonFileReader file;
        const int last = std::min(int(Config.PersonCount), file.count());
        PersonRecord p;
        for (int n = 1; n <= last; ++n) {
            if (!file.readShown(n, p)) break;
            if (p.Deleted != 0) continue;
            bool match;
            if (PreciseSearch)
                match = NamesEqual(p, family, given) && p.PerNum != SelectedRec.PerNum;
            else
                match = beginsWith(p.FamName, family) && beginsWith(p.GivenNames, Trim(given));
            if (!match) continue;
            if (!count) kept = p.PerNum;
            ++count;
        }
    }
    mainWindow().setBusy(false);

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
    if (count == 0) {
        const int answer = MsgBox(QStringLiteral("There is no match for the name ") + NL + given +
                                      QLatin1Char(' ') + family + NL + QStringLiteral(" In the records. ") +
                                      NL + QStringLiteral("  ") + NL + QStringLiteral(" Try again?"),
                                  mb::OKCancel | mb::Information, QStringLiteral("Select a Person"));
        if (answer == mb::Cancel) done(Rejected);
        return;
    }
    if (kept == SelectedRec.PerNum) {
        MsgBox(QStringLiteral("You tried to connect a person to themself"), mb::OKOnly | mb::Critical,
               kProblem);
        done(Rejected);
        return;
    }
    m_chosenPerson = kept;
    done(Accepted);
}

void FindPersonDialog::handToPicker() {
    SearchGivenNames = m_text1[0]->text();
    SearchFamilyName = m_text1[1]->text();
    done(Accepted);
    m_chosenPerson = ShowPersonPicker(SelectedRec.PerNum);
}

bool FindPersonDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == m_text1[0] || watched == m_text1[1]))
        Text1_LostFocus();
    return DialogBase::eventFilter(watched, event);
}

void FindPersonDialog::changeEvent(QEvent* event) {
    DialogBase::changeEvent(event);
    // Back from a message box, the family box has the focus again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) m_text1[1]->setFocus();
}
