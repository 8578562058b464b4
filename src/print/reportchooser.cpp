/*
 * Turns the Print button's choice into a preview. ShowReportChooser runs the modal chooser,
 * refuses the family data form for a person without partners, and otherwise opens the print
 * preview with the busy pointer up while it loads. The chooser stacks one button per report-table
 * row at fixed steps in a frame; the frame's height, and from it the window's, are worked out at
 * compile time from ReportCount. A report button records its row's type and accepts; Cancel
 * records None and the cancelled flag and rejects.
 */
#include "print/reportchooser.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "database/messages.h"
#include "database/namefit.h"
#include "database/vars.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/busycursor.h"
#include "print/print.h"
#include "print/reporttable.h"

namespace {

// The report buttons stand one below the other in the frame; the frame, the
// Help and Cancel row under it and the window grow with the number of reports.
constexpr double ButtonLeft = 240;
constexpr double ButtonTop = 120;  // in the frame
constexpr double ButtonWidth = 4815;
constexpr double ButtonHeight = 375;
constexpr double ButtonStep = 435;
constexpr double ChoiceFrameTop = 420;
constexpr double ChoiceFrameBottomMargin = 240;
// With eight reports this is 120 + 7 * 435 + 375 + 240 = 3780, so RowTop is 420 + 3780 + 120 =
// 4320 and ChooserHeight is 4320 + 375 + 465 = 5160.
constexpr double ChoiceFrameHeight =
    ButtonTop + (ReportCount - 1) * ButtonStep + ButtonHeight + ChoiceFrameBottomMargin;
constexpr double RowTop = ChoiceFrameTop + ChoiceFrameHeight + 120;  // Help and Cancel
constexpr double RowHeight = 375;
constexpr double ChooserHeight = RowTop + RowHeight + 465;

}  // namespace

// Only an exact "M" or "F" picks "his" or "her"; anything else, such as a blank, gives "his/her",
// which is why the caller trims the stored sex first.
QString NoPartnersRefusal(const QString& name, const QString& sex) {
    const QString pronoun = sex == QStringLiteral("M")   ? QStringLiteral("his")
                            : sex == QStringLiteral("F") ? QStringLiteral("her")
                                                         : QStringLiteral("his/her");
    return name + QStringLiteral(" has no partners or children.") + NL + NL +
           QStringLiteral("To print a family data sheet for this family please ") + NL +
           QStringLiteral("select one of ") + pronoun + QStringLiteral(" parents.") + NL;
}

// Returns false only when Cancel closed the chooser; a real choice returns true, and so does a
// close with no choice and no Cancel.
bool ShowReportChooser(OpenFamily& family, QWidget* owner, const ShownCouple& shown) {
    ReportChooser chooser(family, owner);
    chooser.showModal();
    const ReportType report = chooser.chosen();
    if (report == ReportType::None) return !chooser.cancelled();
    // The preview puts the pointer back once it has loaded and built.
    setBusyPointer(true);
    const SelectedPerson& selected = family.selected;
    // Without a partner the family data form is refused with a message naming the person, the
    // preview is not opened and the result is still true.
    if (report == ReportType::FamilyDataForm && selected.NumPartners < 1) {
        // The name is fitted to a width of 2000 by nameMeasurer.
        const QString name = PersonNameToFit(family, 2000, selected.PerNum, nameMeasurer());
        setBusyPointer(false);
        MsgBox(NoPartnersRefusal(name, Trim(selected.Sex.str())), mb::Information,
               QStringLiteral("Print a Family Data Sheet"));
        return true;
    }
    ShowPrintPreview(family, owner, report, shown);
    setBusyPointer(false);
    return true;
}

ReportChooser::ReportChooser(const OpenFamily& family, QWidget* parent)
    : DialogBase(QStringLiteral("frmPrintWhat"), parent) {
    setFormSize(5685, ChooserHeight);
    setCentreOnShow(true);
    setWindowTitle(Msg[msg::PrintWhat]);
    setHelpContext(helptopic::ReportChooser);

    m_prompt = makeLabel(QStringLiteral("Label2"), Msg[msg::SelectWhatToPrint], 240, 120, 4815, 255);
    m_prompt->setAlignment(Qt::AlignCenter);
    QFrame* frame = makeFrame(QStringLiteral("Frame1"), 120, ChoiceFrameTop, 5295, ChoiceFrameHeight);
    frame->setFrameShape(QFrame::StyledPanel);
    const std::span<const ReportDescription> reports = AllReports();
    for (int i = 0; i < ReportCount; ++i) {
        m_reportButtons[i] =
            makeButton(QStringLiteral("butCommand%1").arg(i), QString::fromLatin1(reports[i].chooserCaption),
                       ButtonLeft, ButtonTop + i * ButtonStep, ButtonWidth, ButtonHeight, frame);
        connect(m_reportButtons[i], &QPushButton::clicked, this, [this, i] { chooseReport(i); });
        // The row's chooserKey is mapped to its button, so that key presses the button as a click
        // would.
        mapKey(Qt::Key(reports[i].chooserKey), m_reportButtons[i]);
    }
    m_butHelp = makeButton(QStringLiteral("butHelp"), Msg[msg::HelpButton], 1560, RowTop, 1215, RowHeight);
    m_butCancel =
        makeButton(QStringLiteral("butCancel"), Msg[msg::CancelButton], 2895, RowTop, 1215, RowHeight);
    connect(m_butHelp, &QPushButton::clicked, this, &DialogBase::showHelp);
    connect(m_butCancel, &QPushButton::clicked, this, &ReportChooser::cancelChoice);
    mapKey(Qt::Key_H, m_butHelp);
    mapKey(Qt::Key_C, m_butCancel);
    setCancelButton(m_butCancel);

    // A descendants chart needs a partner to start from.
    if (family.selected.NumPartners < 1)
        m_reportButtons[ReportNumber(ReportType::DescendantsChart) - 1]->setEnabled(false);
}

// An index outside the table is ignored. Otherwise, for example, index 0 records the first row's
// type and closes the chooser as accepted.
void ReportChooser::chooseReport(int index) {
    if (index < 0 || index >= ReportCount) return;
    m_chosen = AllReports()[index].type;
    accept();
}

// cancelled() reads true only after this, which is how ShowReportChooser tells Cancel apart from
// any other close.
void ReportChooser::cancelChoice() {
    m_cancelled = true;
    m_chosen = ReportType::None;
    done(QDialog::Rejected);
}
