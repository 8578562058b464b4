#include "gedcom/gedcomexportwindow.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "database/files.h"
#include "database/hooks.h"
#include "database/recordhelpers.h"
#include "database/roadguard.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "database/workingfiles.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/core/profile.h"
#include "platform/gui/twips.h"
#include "windowhelpers/dialoghost.h"
#include "windowhelpers/storedletters.h"
#include "windowhelpers/storedwidth.h"

namespace {

// The [USER] setting of each row, 1..6.
const settings::TextSetting* const kUserKeys[7] = {nullptr,
                                                   &settings::UserName,
                                                   &settings::UserAddress1,
                                                   &settings::UserAddress2,
                                                   &settings::UserAddress3,
                                                   &settings::UserPhone,
                                                   &settings::UserEmail};

QString* detailOf(SubmitterDetails& d, int index) {
    QString* fields[7] = {nullptr, &d.Name, &d.Address1, &d.Address2, &d.Address3, &d.Phone, &d.Email};
    return fields[index];
}

constexpr double kExportWidth = 6810;
constexpr double kExportHeight = 4770;
constexpr double kStripHeight = 1950;
constexpr double kRowGap = 360;
constexpr double kDetailsButtonTop = 3850;
constexpr double kStripButtonTop = 1100;

QString detailsRequest() {
    return QStringLiteral("Enter the submitter details.") + NL +
           QStringLiteral("These will be included at the head of the generated GEDCOM file.");
}

}  // namespace

void ShowGedcomExport(OpenFamily& family, QWidget* owner) {
    GedcomExportWindow window(family, owner);
    window.showModal();
    // A failed export brings the details back, and the save dialog ended
    // the modal run when it hid the window: the window stays until the user
    // exports again or cancels.
    while (window.openAfterFailure()) window.showModal();
}

GedcomExportWindow::GedcomExportWindow(OpenFamily& family, QWidget* parent)
    : DialogBase(QStringLiteral("frmExport"), parent), m_family(family) {
    setWindowTitle(QStringLiteral("Export GEDCOM"));
    setFormSize(kExportWidth, kExportHeight);
    setHelpContext(helptopic::GedcomExport);

    m_message = makeLabel(QStringLiteral("Label2"), detailsRequest(), 100, 250, 6510, 700);
    m_message->setWordWrap(true);
    m_requestAlignment = m_message->alignment();

    m_detailsGroup =
        makeGroupBox(QStringLiteral("Frame10"), QStringLiteral(" Submitter Details "), 100, 1100, 6510, 2600);
    const char* const captions[7] = {
        nullptr, "Submitter:", "Address:", "Address:", "Address:", "Phone:", "Email Address:"};
    for (int i = 1; i <= 6; ++i) {
        const double top = 330 + (i - 1) * kRowGap;
        m_detailCaptions[size_t(i)] =
            makeLabel(QStringLiteral("Label1") + QString::number(i), QString::fromLatin1(captions[i]), 150,
                      top + 30, 1500, 285, m_detailsGroup);
        m_detailCaptions[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        m_detailBoxes[size_t(i)] =
            makeTextBox(QStringLiteral("Text1") + QString::number(i), 1750, top, 4600, 315, m_detailsGroup);
        // Each value goes on a GEDCOM line of its own and into the settings
        // file, for the next export: the box stops where either ends.
        StopAtStoredWidth(m_detailBoxes[size_t(i)], {{KeptIn::GedcomFile, kGedcomHeaderValueWidth},
                                                     {KeptIn::SettingsFile, profile::MaxValueLength}});
        if (i > 1) {
            m_detailBoxes[size_t(i)]->setEnabled(false);
            setCaptionEnabled(i, false);
        }
    }

    m_butOK =
        makeButton(QStringLiteral("Command10"), QStringLiteral("&OK"), 1260, kDetailsButtonTop, 1215, 375);
    m_butCancel =
        makeButton(QStringLiteral("Command11"), QStringLiteral("Cancel"), 2750, kDetailsButtonTop, 1215, 375);
    m_butHelp =
        makeButton(QStringLiteral("Command12"), QStringLiteral("&Help"), 4240, kDetailsButtonTop, 1215, 375);
    connect(m_butOK, &QPushButton::clicked, this, &GedcomExportWindow::exportToChosenFile);
    connect(m_butCancel, &QPushButton::clicked, this, &GedcomExportWindow::cancelExport);
    connect(m_butHelp, &QPushButton::clicked, this, &DialogBase::showHelp);
    m_butOK->setDefault(true);
    setCancelButton(m_butCancel);

    setTabOrder(m_detailBoxes[1], m_detailBoxes[2]);
    for (int i = 2; i <= 6; ++i) setTabOrder(m_detailBoxes[size_t(i - 1)], m_detailBoxes[size_t(i)]);
    setTabOrder(m_detailBoxes[6], m_butOK);
    setTabOrder(m_butOK, m_butCancel);
    setTabOrder(m_butCancel, m_butHelp);

    // Filling a box runs its enabling rule, as typing into it does.
    for (int i = 1; i <= 6; ++i) {
        connect(m_detailBoxes[size_t(i)], &QLineEdit::textChanged, this, [this, i] { detailEdited(i); });
    }
    for (int i = 1; i <= 6; ++i) m_detailBoxes[size_t(i)]->setText(settings::read(*kUserKeys[i]));
    for (int i = 1; i <= 6; ++i) copyBox(i);
}

void GedcomExportWindow::setCaptionEnabled(int row, bool enabled) {
    QLabel* label = m_detailCaptions[size_t(row)];
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, enabled ? QColor(Qt::black) : QColor(128, 128, 128));
    label->setPalette(p);
}

void GedcomExportWindow::enableAfter(int row, bool colourCaptions) {
    if (row < 1 || row > 3 || m_detailBoxes[size_t(row)]->text().isEmpty()) return;
    const QList<int> opened = row == 1 ? QList<int>{2, 5, 6} : QList<int>{row + 1};
    for (int i : opened) {
        m_detailBoxes[size_t(i)]->setEnabled(true);
        if (colourCaptions) setCaptionEnabled(i, true);
    }
}

void GedcomExportWindow::detailEdited(int row) {
    enableAfter(row, true);
}

void GedcomExportWindow::copyBox(int row) {
    *detailOf(m_details, row) = m_detailBoxes[size_t(row)]->text();
}

void GedcomExportWindow::detailBoxLeft(int row) {
    if (row < 1 || row > 6) return;
    copyBox(row);
    enableAfter(row, false);
}

bool GedcomExportWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        for (int row = 1; row <= 6; ++row) {
            if (watched == m_detailBoxes[size_t(row)]) detailBoxLeft(row);
        }
    }
    return DialogBase::eventFilter(watched, event);
}

void GedcomExportWindow::exportToChosenFile() {
    // Each OK is an attempt of its own: only its own failure keeps the
    // window open, never an earlier one once its save dialog is cancelled.
    m_openAfterFailure = false;
    // Enter presses OK with the focus still in a box: take what it holds.
    // The file is written in the family's code page: a letter it lacks goes
    // out as its nearest letter, and the user is told, as the person editor
    // tells, that it is the GEDCOM file that cannot hold it.
    StoredLetters letters;
    for (int row = 1; row <= 6; ++row) {
        QLineEdit* box = m_detailBoxes[size_t(row)];
        const QString folded = letters.fold(box->text(), KeptIn::GedcomFile);
        if (folded != box->text()) box->setText(folded);
        copyBox(row);
    }
    letters.tell();
    const QString path = askTarget();
    if (path.isEmpty()) {
        mainWindow().setWindowEnabled(true);
        done(Rejected);
        return;
    }
    if (const FileResult loaded = LoadMarriages(m_family); !loaded) {
        // No export from a marriage table the file could not give whole.
        MsgBox(familyfile::WorkingFilesUnreadableMessage(m_family.workingFile(files::Marriage),
                                                         FailureCause(loaded.failure())),
               mb::Critical, windowTitle());
        mainWindow().setWindowEnabled(true);
        done(Rejected);
        return;
    }
    runExport(path);
}

void GedcomExportWindow::cancelExport() {
    m_exportCancelled = true;
    m_openAfterFailure = false;
    mainWindow().setBusy(false);
    mainWindow().setWindowEnabled(true);
    done(Rejected);
}

QString GedcomExportWindow::askTarget() {
    CommonDialog dialog = DialogOverScreen(CommonDialogKind::File);
    dialog.InitDir = settings::readFolder(settings::GedcomSavePath);
    // The family file's name without its extension.
    const QString family = settings::read(settings::CurrentFile);
    dialog.FileName = family.size() >= 4 ? family.left(family.size() - 4) : QString();
    dialog.DialogTitle = QStringLiteral("Save GEDCOM File As");
    dialog.Filter = QStringLiteral("GEDCOM File (*.GED)|*.GED|");
    dialog.FilterIndex = 1;
    dialog.DefaultExt = QStringLiteral("Ged");
    dialog.Flags = cdl::OFNOverwritePrompt | cdl::OFNHideReadOnly | cdl::OFNPathMustExist;
    hide();
    if (!dialog.ShowSave()) return {};
    return dialog.FileName;
}

void GedcomExportWindow::showProgressStrip(const QString& path) {
    // Only the message and Cancel stay; OK and Help go too, so that Enter
    // cannot start a second export while this one runs.
    m_detailsGroup->hide();
    m_butOK->hide();
    m_butHelp->hide();
    setFormSize(kExportWidth, kStripHeight);
    twips::setTop(m_butCancel, kStripButtonTop);
    m_message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_message->setText(QStringLiteral("Generating GEDCOM file: ") + NL + QStringLiteral("'") +
                       FileNameOf(path) + QStringLiteral("'"));
}

void GedcomExportWindow::showDetailsForm() {
    m_message->setText(detailsRequest());
    m_message->setAlignment(m_requestAlignment);
    twips::setTop(m_butCancel, kDetailsButtonTop);
    setFormSize(kExportWidth, kExportHeight);
    m_detailsGroup->show();
    m_butOK->show();
    m_butHelp->show();
    m_butOK->setFocus();
}

void GedcomExportWindow::runExport(const QString& path) {
    showProgressStrip(path);
    show();
    GedcomExportHost host;
    host.stepDone = [this] {
        mainWindow().processEvents();
        return m_exportCancelled;
    };
    host.hideWindow = [this] { hide(); };
    const GedcomExportOutcome outcome = GenerateGedcom(m_family, path, m_details, host);
    if (outcome.message) MsgBox(*outcome.message);
    m_openAfterFailure = outcome.result == GedcomExportResult::Failed;
    switch (outcome.result) {
        case GedcomExportResult::Created:
            done(Accepted);
            break;
        case GedcomExportResult::Cancelled:
            // The window's own Cancel has closed it already.
            if (!m_exportCancelled) {
                mainWindow().setWindowEnabled(true);
                done(Rejected);
            }
            break;
        case GedcomExportResult::Failed:
            // Nothing is being written any more: the details come back,
            // and OK asks for a file again, on another disk or once the
            // user has made room.
            showDetailsForm();
            show();
            break;
    }
}
