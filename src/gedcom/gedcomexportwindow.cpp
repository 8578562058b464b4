#include "gedcom/gedcomexportwindow.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "database/files.h"
#include "database/filesubs.h"
#include "database/hooks.h"
#include "database/tvkini.h"
#include "database/vars.h"
#include "platform/gui/twips.h"
#include "windowhelpers/fcdlg.h"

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

constexpr double kWidth = 6810;
constexpr double kHeight = 4770;
constexpr double kStripHeight = 1950;
constexpr double kRowGap = 360;

}  // namespace

void ShowGedcomExport(QWidget* owner) {
    GedcomExportWindow window(owner);
    window.showModal();
    // A failed export leaves the strip up, and the save dialog ended the
    // first modal run when it hid the window: wait for the strip's Cancel.
    while (window.waitingForCancel()) window.showModal();
}

GedcomExportWindow::GedcomExportWindow(QWidget* parent) : DialogBase(QStringLiteral("frmExport"), parent) {
    setWindowTitle(QStringLiteral("Export GEDCOM"));
    setFormSize(kWidth, kHeight);
    setHelpContext(806);

    m_label2 =
        makeLabel(QStringLiteral("Label2"),
                  QStringLiteral("Enter the submitter details.") + NL +
                      QStringLiteral("These will be included at the head of the generated GEDCOM file."),
                  100, 250, 6510, 700);
    m_label2->setWordWrap(true);

    m_frame1 =
        makeGroupBox(QStringLiteral("Frame10"), QStringLiteral(" Submitter Details "), 100, 1100, 6510, 2600);
    const char* const captions[7] = {
        nullptr, "Submitter:", "Address:", "Address:", "Address:", "Phone:", "Email Address:"};
    for (int i = 1; i <= 6; ++i) {
        const double top = 330 + (i - 1) * kRowGap;
        m_label1[size_t(i)] = makeLabel(QStringLiteral("Label1") + QString::number(i),
                                        QString::fromLatin1(captions[i]), 150, top + 30, 1500, 285, m_frame1);
        m_label1[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignTop);
        m_text1[size_t(i)] =
            makeTextBox(QStringLiteral("Text1") + QString::number(i), 1750, top, 4600, 315, m_frame1);
        if (i > 1) {
            m_text1[size_t(i)]->setEnabled(false);
            setCaptionEnabled(i, false);
        }
    }

    const char* const buttons[3] = {"&OK", "Cancel", "&Help"};
    for (int i = 0; i < 3; ++i) {
        m_command1[size_t(i)] = makeButton(QStringLiteral("Command1") + QString::number(i),
                                           QString::fromLatin1(buttons[i]), 1260 + i * 1490, 3850, 1215, 375);
        connect(m_command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    m_command1[0]->setDefault(true);
    setCancelButton(m_command1[1]);

    setTabOrder(m_text1[1], m_text1[2]);
    for (int i = 2; i <= 6; ++i) setTabOrder(m_text1[size_t(i - 1)], m_text1[size_t(i)]);
    setTabOrder(m_text1[6], m_command1[0]);
    setTabOrder(m_command1[0], m_command1[1]);
    setTabOrder(m_command1[1], m_command1[2]);

    // Filling a box runs its enabling rule, as typing into it does.
    for (int i = 1; i <= 6; ++i) {
        connect(m_text1[size_t(i)], &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
    }
    for (int i = 1; i <= 6; ++i) m_text1[size_t(i)]->setText(settings::read(*kUserKeys[i]));
    for (int i = 1; i <= 6; ++i) copyBox(i);
}

void GedcomExportWindow::setCaptionEnabled(int index, bool enabled) {
    QLabel* label = m_label1[size_t(index)];
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, enabled ? QColor(Qt::black) : QColor(128, 128, 128));
    label->setPalette(p);
}

void GedcomExportWindow::enableAfter(int index, bool colourCaptions) {
    if (index < 1 || index > 3 || m_text1[size_t(index)]->text().isEmpty()) return;
    const QList<int> opened = index == 1 ? QList<int>{2, 5, 6} : QList<int>{index + 1};
    for (int i : opened) {
        m_text1[size_t(i)]->setEnabled(true);
        if (colourCaptions) setCaptionEnabled(i, true);
    }
}

void GedcomExportWindow::Text1_Change(int index) {
    enableAfter(index, true);
}

void GedcomExportWindow::copyBox(int index) {
    *detailOf(m_details, index) = m_text1[size_t(index)]->text();
}

void GedcomExportWindow::Text1_LostFocus(int index) {
    if (index < 1 || index > 6) return;
    copyBox(index);
    enableAfter(index, false);
}

bool GedcomExportWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        for (int i = 1; i <= 6; ++i) {
            if (watched == m_text1[size_t(i)]) Text1_LostFocus(i);
        }
    }
    return DialogBase::eventFilter(watched, event);
}

void GedcomExportWindow::Command1_Click(int index) {
    switch (index) {
        case 0: {
            // Enter presses OK with the focus still in a box: take what it holds.
            for (int i = 1; i <= 6; ++i) copyBox(i);
            const QString path = askTarget();
            if (path.isEmpty()) {
                mainWindow().setWindowEnabled(true);
                done(Rejected);
                return;
            }
            LoadMarriages();
            runExport(path);
            break;
        }
        case 1:
            m_exportCancelled = true;
            m_waitingForCancel = false;
            mainWindow().setBusy(false);
            mainWindow().setWindowEnabled(true);
            done(Rejected);
            break;
        case 2:
            showHelp();
            break;
        default:
            break;
    }
}

QString GedcomExportWindow::askTarget() {
    fCdlgHost().setOwnerScreen();
    fCdlg_DialogType(0);
    CommonDialog& dialog = fCdlg_cdlg();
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
    m_frame1->hide();
    m_command1[0]->hide();
    m_command1[2]->hide();
    setFormSize(kWidth, kStripHeight);
    twips::setTop(m_command1[1], 1100);
    m_label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label2->setText(QStringLiteral("Generating GEDCOM file: ") + NL + QStringLiteral("'") +
                      FileNameOf(path) + QStringLiteral("'"));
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
    switch (GenerateGedcom(path, m_details, host)) {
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
            m_waitingForCancel = true;
            show();
            break;
    }
}
