/*
 * Offers eight report buttons in a modal chooser. ShowPrintWhat runs the chooser, stores the
 * chosen report number (1 to 8) in PrintType and opens the preview. A family data sheet, report 8,
 * is refused with a message and PrintType reset to 0 when the selected person has no partners.
 * Each button's position follows from its index, and each has an access key.
 */
#include "print/frmprintwhat.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "database/messages.h"
#include "database/namefit.h"
#include "database/vars.h"
#include "editing/frmeditperson.h"
#include "mainwindow/famtree.h"
#include "mainwindow/frmfamtree.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/busycursor.h"
#include "print/print.h"

namespace {

// The caption's & marks the underlined letter; key is the key mapped to the same button.
struct ReportButton {
    const char* caption;
    Qt::Key key;
};

// The order fixes the report numbers: index i chooses report i + 1, so index 1 is the descendants
// chart disabled below and index 7 the family data sheet.
const ReportButton kReports[8] = {
    {"Print a Data &Sheet for the selected person", Qt::Key_S},
    {"Print &Descendants Chart of the selected person", Qt::Key_D},
    {"Print &Pedigree Chart of the selected person", Qt::Key_P},
    {"Print a Complete &List of all people on record", Qt::Key_L},
    {"Print List of all People with the same family &name", Qt::Key_N},
    {"Print a &Time Line ", Qt::Key_T},
    {"P&rint a list of family names", Qt::Key_R},
    {"Print a &Family Data Sheet for the displayed family", Qt::Key_F},
};

// In twips; button i stands at ButtonTop + i * ButtonStep - 120 inside the frame, so button 2 is
// at 990 and button 7 at 3165, ending at 3540 within the frame's 3780.
constexpr double ButtonLeft = 240;
constexpr double ButtonTop = 240;
constexpr double ButtonWidth = 4815;
constexpr double ButtonHeight = 375;
constexpr double ButtonStep = 435;

}  // namespace

// The pronoun comes from the sex code: "M" gives "his", "F" gives "her", anything else, empty
// included, "his/her".
QString NoPartnersRefusal(const QString& name, const QString& sex) {
    const QString pronoun = sex == QStringLiteral("M")   ? QStringLiteral("his")
                            : sex == QStringLiteral("F") ? QStringLiteral("her")
                                                         : QStringLiteral("his/her");
    return name + QStringLiteral(" has no partners or children.") + NL + NL +
           QStringLiteral("To print a family data sheet for this family please ") + NL +
           QStringLiteral("select one of ") + pronoun + QStringLiteral(" parents.") + NL;
}

void ShowPrintWhat(QWidget* owner) {
    frmPrintWhat chooser(owner);
    chooser.showModal();
    const int report = chooser.chosen();
    // Zero means the chooser was cancelled, so nothing is printed and PrintType keeps its value.
    if (report == 0) return;
    PrintType = report;
    // The preview puts the pointer back once it has loaded and built.
    setBusyPointer(true);
    if (report == 8 && SelectedRec.NumPartners < 1) {
        const QString name = PersonNameToFit(2000, SelectedRec.PerNum, famtree().picdummy());
        // The busy pointer is taken off before the message box, which waits for the user.
        setBusyPointer(false);
        MsgBox(NoPartnersRefusal(name, Trim(SelectedRec.Sex.str())), mb::Information,
               QStringLiteral("Print a Family Data Sheet"));
        // Nothing was printed: no report is left in progress.
        PrintType = 0;
        return;
    }
    ShowPrintPreview(owner);
    setBusyPointer(false);
}

frmPrintWhat::frmPrintWhat(QWidget* parent) : DialogBase(QStringLiteral("frmPrintWhat"), parent) {
    setFormSize(5685, 5160);
    setCentreOnShow(true);
    setWindowTitle(Msg[msg::PrintWhat]);
    setHelpContext(601);

    m_label2 = makeLabel(QStringLiteral("Label2"), Msg[msg::SelectWhatToPrint], 240, 120, 4815, 255);
    m_label2->setAlignment(Qt::AlignCenter);
    QFrame* frame = makeFrame(QStringLiteral("Frame1"), 120, 420, 5295, 3780);
    frame->setFrameShape(QFrame::StyledPanel);
    // Each lambda captures its own i, so every button reports its own index.
    for (int i = 0; i < 8; ++i) {
        m_butCommand[i] =
            makeButton(QStringLiteral("butCommand%1").arg(i), QString::fromLatin1(kReports[i].caption),
                       ButtonLeft, ButtonTop + i * ButtonStep - 120, ButtonWidth, ButtonHeight, frame);
        connect(m_butCommand[i], &QPushButton::clicked, this, [this, i] { butCommand_Click(i); });
        mapKey(kReports[i].key, m_butCommand[i]);
    }
    m_butHelp = makeButton(QStringLiteral("butHelp"), Msg[msg::HelpButton], 1560, 4320, 1215, 375);
    m_butCancel = makeButton(QStringLiteral("butCancel"), Msg[msg::CancelButton], 2895, 4320, 1215, 375);
    connect(m_butHelp, &QPushButton::clicked, this, &frmPrintWhat::butHelp_Click);
    connect(m_butCancel, &QPushButton::clicked, this, &frmPrintWhat::butCancel_Click);
    mapKey(Qt::Key_H, m_butHelp);
    mapKey(Qt::Key_C, m_butCancel);
    setCancelButton(m_butCancel);

    // A descendants chart needs a partner to start from.
    if (SelectedRec.NumPartners < 1) m_butCommand[1]->setEnabled(false);
}

void frmPrintWhat::butCommand_Click(int index) {
    // Keeps the index within the eight buttons, so m_chosen only ever becomes 1 to 8.
    if (index < 0 || index >= 8) return;
    // One is added so that 0 stays free to mean no choice.
    m_chosen = index + 1;
    accept();
}

void frmPrintWhat::butHelp_Click() {
    showHelp();
}

void frmPrintWhat::butCancel_Click() {
    // The person editor waits, disabled, under the chooser it opened.
    if (EditingPerson)
        if (frmEditPerson* editor = loadedEditPerson()) editor->setEnabled(true);
    // Clearing the choice makes ShowPrintWhat return without printing.
    m_chosen = 0;
    done(QDialog::Rejected);
}
