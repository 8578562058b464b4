/*
 * Runs a GEDCOM import in a modal window. ImportGEDCOMFile picks the file, and ShowGedcomImport
 * builds the window; load checks the file into m_ged, and the first showEvent queues convertFile.
 * convertFile converts through gedcom::ConvertForImport, whose progress callback lets window
 * events run, so Cancel, OK and the close box run inside the conversion. They talk to it through
 * m_stopImport, m_converted and m_closing. Every ending goes through closeWindow, which sets
 * m_closing and ends the modal loop.
 */
#include "gedcom/gedcomimportwindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "database/files.h"
#include "database/hooks.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "gedcom/gedimport.h"
#include "platform/core/dialogservice.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/busycursor.h"
#include "windowhelpers/dialoghost.h"
#include "windowhelpers/mainwindowroads.h"

namespace {

// When false, neither progress nor the end of convertFile lets window events run; only
// SetConversionEventsForTests changes it.
bool g_conversionEvents = true;

constexpr int kOpenFlags =
    cdl::OFNHideReadOnly | cdl::OFNNoChangeDir | cdl::OFNPathMustExist | cdl::OFNCreatePrompt;
// Layout in twips.
constexpr double kImportWidth = 6200;
constexpr double kMessageLeft = 240;
constexpr double kMessageTop = 120;
// 6200 - 90 - 2 * 240 = 5630 twips, shared by the message, the frames and the row of buttons.
constexpr double kMessageWidth = kImportWidth - 90 - 2 * kMessageLeft;
constexpr double kMessageHeight = 1500;
// 120 + 1500 + 120 = 1740; the buttons then stand at 1740 + 2100 + 180 = 4020, and the window is
// 4020 + 375 + 180 + 405 = 4980 high.
constexpr double kFrameTop = kMessageTop + kMessageHeight + 120;
constexpr double kFrameHeight = 2100;
constexpr double kButtonTop = kFrameTop + kFrameHeight + 180;
constexpr double kButtonWidth = 1300;
constexpr double kButtonHeight = 375;
constexpr double kImportHeight = kButtonTop + kButtonHeight + 180 + 405;

}  // namespace

void SetConversionEventsForTests(bool on) {
    g_conversionEvents = on;
}

void ShowGedcomImport(OpenFamily& family, const QString& gedFilePath) {
    // The window lives on this stack frame, so it and its members are destroyed on return; it is
    // shown only when load lets the import go on.
    GedcomImportWindow window(family, gedFilePath, QApplication::activeWindow());
    if (window.load()) window.showModal();
}

void ImportGEDCOMFile(OpenFamily& family) {
    QWidget* owner = QApplication::activeWindow();
    // With no active window, as at startup, the dialog is placed over the screen.
    CommonDialog d =
        owner ? DialogOver(owner, CommonDialogKind::File) : DialogOverScreen(CommonDialogKind::File);
    d.DialogTitle = QStringLiteral("Select GEDCOM file to Import");
    d.Filter = QStringLiteral("GEDCOM Files (*.ged)|*.ged|");
    d.FilterIndex = 1;
    d.DefaultExt.clear();
    d.InitDir = PathOf(settings::readFolder(settings::GedcomLoadPath));
    d.FileName.clear();
    d.Flags = kOpenFlags;
    // Cancel, or a name of blanks only, ends here with no window.
    if (!d.ShowOpen() || Trim(d.FileName).isEmpty()) return;
    pumpEvents();
    ShowGedcomImport(family, d.FileName);
}

GedcomImportWindow::GedcomImportWindow(OpenFamily& family, const QString& gedFilePath, QWidget* parent)
    : DialogBase(QStringLiteral("frmGEDCOM"), parent), m_family(family), m_gedFilePath(gedFilePath) {
    setWindowTitle(QStringLiteral("GEDCOM"));
    setFormSize(kImportWidth, kImportHeight);
    setCentreOnShow(true);

    m_message = makeLabel(QStringLiteral("lblErrorMess"), QString(), kMessageLeft, kMessageTop, kMessageWidth,
                          kMessageHeight);
    m_message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_message->setWordWrap(true);
    // The progress line sits at the foot of the message area.
    m_progressLine = makeLabel(QStringLiteral("Label1"), QString(), kMessageLeft,
                               kMessageTop + kMessageHeight - 100 - 255, kMessageWidth, 255);
    // Its top is 120 + 1500 - 100 - 255 = 1265 twips, inside the message label's area.
    m_progressLine->setAlignment(Qt::AlignHCenter);

    m_sourceInfoBox = makeGroupBox(QStringLiteral("frmScourceInfo"), QStringLiteral("Source Information"),
                                   kMessageLeft, kFrameTop, kMessageWidth, kFrameHeight);
    m_submitterCaption = makeLabel(QStringLiteral("Label6"), QStringLiteral("Submitter:"), 120, 300, 1200,
                                   255, m_sourceInfoBox);
    // These defaults stand until convertFile puts in the file's own header values.
    const std::array<QString, 8> captions = gedcom::DefaultHeaderCaptions();
    // Submitter's name, address and phone under "Submitter:"; then the
    // file's source, version, date, destination and GEDCOM version.
    struct Place {
        double left, top, width;
    };
    // 5630 - 240 = 5390: name, address and phone start at 1320, past the 1200-wide "Submitter:"
    // caption, and are 4190 wide; the half columns are 2695 wide.
    const double inner = kMessageWidth - 240;
    // Entries follow the captions' index, not their place: Source (2) stands below Phone (3).
    const std::array<Place, 8> places = {{
        {1320, 300, inner - 1200},           // 0 Name
        {1320, 570, inner - 1200},           // 1 Address
        {120, 1140, inner / 2},              // 2 Source
        {1320, 840, inner - 1200},           // 3 Phone
        {120, 1410, inner / 2},              // 4 Date
        {120 + inner / 2, 1140, inner / 2},  // 5 Version
        {120 + inner / 2, 1410, inner / 2},  // 6 Destination
        {120, 1680, inner},                  // 7 GEDCOM Version
    }};
    for (int i = 0; i < 8; ++i) {
        m_headerLines[size_t(i)] =
            makeLabel(QStringLiteral("lblHeader%1").arg(i), captions[size_t(i)], places[size_t(i)].left,
                      places[size_t(i)].top, places[size_t(i)].width, 255, m_sourceInfoBox);
    }

    // The report of changes lies over the source information once the
    // conversion has ended.
    m_errorsFrame =
        makeFrame(QStringLiteral("frmErrors"), kMessageLeft, kFrameTop, kMessageWidth, kFrameHeight);
    m_txtErrors = makeTextArea(QStringLiteral("txtErrors"), 0, 0, kMessageWidth, kFrameHeight, m_errorsFrame);
    m_txtErrors->setReadOnly(true);
    m_txtErrors->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_txtErrors->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Shown only by showCutReport, in place of the source information.
    m_errorsFrame->setVisible(false);

    // (5630 - 3 * 1300) / 2 = 865 twips between buttons.
    const double gap = (kMessageWidth - 3 * kButtonWidth) / 2;
    // While the conversion runs this button is captioned Cancel and stops it; convertFile
    // recaptions it OK at the end.
    m_butOK = makeButton(QStringLiteral("butOK"), QStringLiteral("Cancel"), kMessageLeft, kButtonTop,
                         kButtonWidth, kButtonHeight);
    m_butCancel = makeButton(QStringLiteral("butCancel"), QStringLiteral("Cancel"),
                             kMessageLeft + kButtonWidth + gap, kButtonTop, kButtonWidth, kButtonHeight);
    // Appears only once a conversion has finished, when there is something to abandon.
    m_butCancel->setVisible(false);
    m_butHelp = makeButton(QStringLiteral("butHelp"), QStringLiteral("&Help"),
                           kMessageLeft + 2 * (kButtonWidth + gap), kButtonTop, kButtonWidth, kButtonHeight);
    // No button takes Enter until convertFile makes OK the default after a finished conversion.
    for (QPushButton* b : {m_butOK, m_butCancel, m_butHelp}) b->setAutoDefault(false);

    connect(m_butOK, &QPushButton::clicked, this, &GedcomImportWindow::mergeOrStop);
    connect(m_butCancel, &QPushButton::clicked, this, &GedcomImportWindow::abandonImport);
    connect(m_butHelp, &QPushButton::clicked, this, &GedcomImportWindow::showImportHelp);
}

bool GedcomImportWindow::load() {
    m_stopImport = false;
    setWindowTitle(QStringLiteral("GEDCOM Import to Torvak Family Tree"));
    setHelpContext(helptopic::GedcomImport);
    setBusyPointer(true);
    m_converted = false;
    m_result = gedcom::ImportResult();
    m_progressLine->setVisible(true);
    m_message->setText(QStringLiteral("Importing GEDCOM file\nPlease Wait"));

    // Fills m_ged with the file's text and lines; the outcome's own test decides whether the
    // import ends here.
    const gedcom::ImportStepOutcome checked = gedcom::ValidateGedcomFile(m_gedFilePath, m_ged);
    if (checked.message) MsgBox(*checked.message);
    setBusyPointer(false);
    if (!checked) {
        m_stopImport = true;
        endImport();
        m_stopImport = false;
    }
    // The window is shown only when goesOn is set.
    return checked.goesOn;
}

void GedcomImportWindow::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    // Later shows, such as after a message box, must not start a second conversion.
    if (m_activated) return;
    m_activated = true;
    // The conversion starts once the window is on the screen.
    QTimer::singleShot(0, this, &GedcomImportWindow::convertFile);
}

// An empty label keeps the last one. m_eventPace decides how often events run. A false return
// tells ConvertForImport to stop.
bool GedcomImportWindow::progress(const QString& label) {
    if (!label.isEmpty()) m_progressLine->setText(label);
    if (g_conversionEvents && m_eventPace.takeTurn()) pumpEvents();
    return !m_stopImport;
}

void GedcomImportWindow::convertFile() {
    // The window may already be closing when the queued call arrives.
    if (m_closing) return;
    m_stopImport = false;
    // Each conversion looks at the window's events at its start, however
    // recently an earlier one looked.
    m_eventPace.restart();
    m_progressLine->clear();
    setBusyPointer(true);
    m_message->setText(QStringLiteral("Importing GEDCOM file: ") + ShortenPath(m_gedFilePath, 50) +
                       QStringLiteral("\n\nPlease Wait"));
    m_progressLine->setText(QStringLiteral("Reading ") + m_gedFilePath);
    const std::array<QString, 8> captions = gedcom::HeaderCaptionsOf(m_ged);
    for (int i = 0; i < 8; ++i) m_headerLines[size_t(i)]->setText(captions[size_t(i)]);
    // A Cancel in that first look stops the conversion before it starts.
    if (!progress(QString())) return;

    const gedcom::ImportStepOutcome conversion = gedcom::ConvertForImport(
        m_family, m_ged, m_result, [this](const QString& label) { return progress(label); });
    // Any message is shown before the stop and failure checks, so a stop or failure still reports
    // it.
    if (conversion.message) MsgBox(*conversion.message);
    // A stop came from the running Cancel or the close box, which have
    // closed the window themselves.
    if (m_stopImport || m_closing) return;
    if (!conversion) {
        endImport();
        return;
    }

    m_progressLine->clear();
    m_message->setText(
        QStringLiteral("\nFinished GEDCOM import.\n\n") + Str(m_result.counts.individualsRead) +
        QStringLiteral(" Individuals were found\nClick 'OK' to merge the GEDCOM file with your "
                       "existing\nFamily Files or 'Cancel' to abandon the GEDCOM import."));
    showCutReport();
    m_butOK->setText(QStringLiteral("&OK"));
    m_butCancel->setText(QStringLiteral("&Cancel"));
    m_butCancel->setVisible(true);
    setBusyPointer(false);
    if (g_conversionEvents) pumpEvents();
    // A running Cancel or the close box in that last look has ended the
    // import: the window is closing, not converted.
    if (m_stopImport || m_closing) return;
    // From here OK merges and the close box abandons; before this, both stop the conversion.
    m_converted = true;
    m_butOK->setDefault(true);
}

void GedcomImportWindow::showCutReport() {
    const QStringList lines = gedcom::ChangeReportLines(m_result.counts.changes);
    // With nothing to report, the source information stays in view.
    if (lines.isEmpty()) return;
    m_txtErrors->setPlainText(
        QStringLiteral("Some details of this GEDCOM file do not fit the Torvak Family Tree records "
                       "as they are:\n\n") +
        lines.join(u'\n'));
    // The report takes the source information's place: left under it, the
    // information's title would show through where the report box, at a
    // scale of pixels that is no whole number, leaves a column between its
    // frame and its text unpainted.
    m_sourceInfoBox->setVisible(false);
    m_errorsFrame->setVisible(true);
    m_errorsFrame->raise();
}

void GedcomImportWindow::mergeOrStop() {
    setBusyPointer(false);
    if (!m_converted) {
        // The running Cancel: the conversion sees the flag at its next check.
        m_stopImport = true;
        // This often runs inside the conversion's own event pump: closing here sets m_closing, and
        // the conversion returns at its next check of the flags.
        pumpEvents();
        closeToStartMenuWhenEmpty(m_family.config.PersonCount);
        return;
    }
    m_message->setText(
        QStringLiteral("\n\nAdding the converted GEDCOM file to the Torvak Family Tree "
                       "Records. \n\nPlease wait."));
    // Disabled so that clicks while events run during the merge cannot start a second merge or
    // cancel midway.
    for (QPushButton* b : {m_butOK, m_butHelp, m_butCancel}) b->setEnabled(false);
    pumpEvents();
    const gedcom::MergeOutcome merged = gedcom::MergeImport(m_family, m_result, m_gedFilePath);
    for (const MessageRequest& message : merged.messages) MsgBox(message);
    // endImport then redraws the main window or returns to the start menu, and closes.
    endImport();
    setBusyPointer(false);
}

void GedcomImportWindow::abandonImport() {
    // The window closes before the message box, so the box stands over the main window.
    closeWindow();
    MsgBox(QStringLiteral("GEDCOM Import abandoned. ") + NL + QStringLiteral("  ") + NL +
               QStringLiteral(" Your existing Torvak Family Files      ") + NL +
               QStringLiteral(" have not been changed."),
           mb::Information, QStringLiteral("GEDCOM Import"));
    // Only the next import's first folder depends on it.
    static_cast<void>(settings::write(settings::GedcomLoadPath, PathOf(m_gedFilePath)));
    // Persons less deleted ones: with none left, the main window goes back to the start menu.
    if (m_family.config.PersonCount - m_family.deletedCount < 1) {
        mainWindow().setState(MainWindowState::StartMode);
        if (const auto& startMenu = mainWindowRoads().startMenu) startMenu();
    }
}

void GedcomImportWindow::showImportHelp() {
    setHelpContext(helptopic::GedcomImportHelp);
    showHelp();
}

void GedcomImportWindow::reject() {
    // Once the import has ended through closeWindow, the dialog closes without going through the
    // import's own endings again.
    if (m_closing) {
        QDialog::reject();
        return;
    }
    mainWindow().updateMainWindow();
    // Before the conversion finishes, the close box acts as the running Cancel.
    if (!m_converted)
        mergeOrStop();
    else
        closeWindow();
}

void GedcomImportWindow::closeToStartMenuWhenEmpty(int persons) {
    // The main window enters start mode before the close and the start menu comes after it.
    if (persons < 1) {
        mainWindow().setState(MainWindowState::StartMode);
        closeWindow();
        if (const auto& startMenu = mainWindowRoads().startMenu) startMenu();
    } else {
        closeWindow();
    }
}

void GedcomImportWindow::endImport() {
    // Cleared so that the next conversion's progress does not stop at once.
    m_stopImport = false;
    pumpEvents();
    // A family still without persons returns to the start menu; otherwise the save and export menu
    // items are enabled again.
    if (m_family.config.PersonCount < 1) {
        closeToStartMenuWhenEmpty(m_family.config.PersonCount);
    } else if (m_family.workingFilesDamage.isEmpty()) {
        // Files a failed merge could not put back are not read again: the
        // user has been told, and a redraw would only add read errors.
        if (const auto& setEnabled = mainWindowRoads().setMenuItemEnabled)
            for (const char* item : {"mnuSave", "mnuSaveAs", "mnuNew", "mnuGEDOut"})
                setEnabled(QLatin1String(item), true);
        mainWindow().updateMainWindow();
    }
    setBusyPointer(false);
    closeWindow();
}

void GedcomImportWindow::closeWindow() {
    // Set before done(), so that convertFile, running under the event pump, and reject both see
    // that the window is closing.
    m_closing = true;
    setBusyPointer(false);
    done(QDialog::Rejected);
}
