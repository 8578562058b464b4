#include "webpages/webpageswindow.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "database/files.h"
#include "database/tvkini.h"
#include "database/vars.h"
#include "platform/core/dialogservice.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/colour.h"
#include "platform/gui/panel.h"
#include "webpages/makepages.h"
#include "webpages/pagepieces.h"
#include "webpages/webfamily.h"
#include "webpages/websettings.h"
#include "windowhelpers/weblinks.h"
#include "windowhelpers/windowhelpers.h"

namespace {

const QString Title = QStringLiteral("Build Family Web Pages");

// Columns of the window in twips: labels, boxes, the Include boxes and
// Select Folder.
constexpr double LabelLeft = 120;
constexpr double BoxLeft = 3360;
constexpr double BoxWidth = 3420;
constexpr double RightLeft = 6900;
constexpr double RightWidth = 1320;

// The colour warnings W1 to W6: what is the same as what.
QString ColourWarning(const QString& first, const QString& second, const QString& third,
                      const QString& fourth) {
    return first + NL + second + NL + third + NL + fourth + NL + NL +
           QStringLiteral("Click 'OK' to keep the new colour or ") + NL +
           QStringLiteral("'Cancel' to keep the old colour.");
}

QString BackgroundWarning(int sameAs) {
    switch (sameAs) {
        case 1:
            return ColourWarning(QStringLiteral("The background colour is set to the same  "),
                                 QStringLiteral("colour as the 'Normal' text colour. "),
                                 QStringLiteral("This will cause the text to be invisible "),
                                 QStringLiteral("against the background.  "));
        case 2:
            return ColourWarning(QStringLiteral("The background colour is set to the same  "),
                                 QStringLiteral("colour as the 'Link' text colour. "),
                                 QStringLiteral("This will cause the link text to be"),
                                 QStringLiteral("invisible against the background.  "));
        default:
            return ColourWarning(QStringLiteral("The background colour is set to the "),
                                 QStringLiteral("same colour as the 'Link Visited' colour. "),
                                 QStringLiteral("This will cause the link text to be invisible"),
                                 QStringLiteral("after the page has been visited.  "));
    }
}

QString TextColourWarning(int index) {
    switch (index) {
        case 1:
            return ColourWarning(QStringLiteral("The 'Normal' text colour is set to the same  "),
                                 QStringLiteral("colour as the background colour. "),
                                 QStringLiteral("This will cause the text to be invisible "),
                                 QStringLiteral("against the background.  "));
        case 2:
            return ColourWarning(QStringLiteral("The 'Link' text colour is set to the same  "),
                                 QStringLiteral("colour as the background colour. "),
                                 QStringLiteral("This will cause the link text to be"),
                                 QStringLiteral("invisible against the background.  "));
        default:
            return ColourWarning(QStringLiteral("The 'Link Visited' colour is set to the "),
                                 QStringLiteral("same colour as the background colour. "),
                                 QStringLiteral("This will cause the link text to be invisible"),
                                 QStringLiteral("after the page has been visited.  "));
    }
}

QString WithSlash(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

}  // namespace

void ShowWebPagesWindow(QWidget* owner) {
    WebPagesWindow window(owner);
    window.showModal();
}

WebPagesWindow::WebPagesWindow(QWidget* parent) : DialogBase(QStringLiteral("frmTvkWeb"), parent) {
    setWindowTitle(Title);
    buildControls();
    setCancelButton(m_butCancel);
    setCentreOnShow(true);
    setHelpContext(811);
    m_state.showProgress = [this](const QString& text) { m_label2->setText(text); };
    loadSettings();
}

void WebPagesWindow::buildControls() {
    setFormSize(8580, 6420);

    const std::array<const char*, 4> captions = {
        "Your email address:", "Your web site home page address:", "Save to drive and folder:", "Your Name:"};
    const std::array<int, 4> labels = {4, 6, 5, 7};
    const std::array<const char*, 4> tips = {
        "Enter your email address for inclusion on all generated web pages.",
        "Enter your web site home page address for inclusion on all generated web pages.",
        "Enter a drive, path and folder name or click 'Select Folder' to locate a folder to store the "
        "generated web "
        "pages.",
        "Enter your name for inclusion on all generated web pages."};
    // Rows from the top: name, e-mail, web site, folder.
    const std::array<int, 4> rows = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
        const double top = 240 + rows[size_t(i)] * 450;
        const int l = labels[size_t(i)];
        m_label1[size_t(l)] =
            makeLabel(QStringLiteral("Label1%1").arg(l), QString::fromUtf8(captions[size_t(i)]), LabelLeft,
                      top + 45, BoxLeft - LabelLeft - 60, 285);
        m_label1[size_t(l)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_text1[size_t(i)] = makeTextBox(QStringLiteral("Text1%1").arg(i), BoxLeft, top, BoxWidth, 345);
        setHint(m_text1[size_t(i)], QString::fromUtf8(tips[size_t(i)]));
        connect(m_text1[size_t(i)], &QLineEdit::textChanged, this, &WebPagesWindow::Text1_Change);
    }
    const std::array<const char*, 3> includeTips = {
        "Include/Exclude your email address on all generated web pages.",
        "Include/Exclude your web site home page on all generated web pages.",
        "Include/Exclude your name on all generated web pages."};
    const std::array<int, 3> includeRows = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        m_check2[size_t(i)] = makeCheckBox(QStringLiteral("Check2%1").arg(i), QStringLiteral("Include"),
                                           RightLeft, 270 + includeRows[size_t(i)] * 450, RightWidth, 285);
        setHint(m_check2[size_t(i)], QString::fromUtf8(includeTips[size_t(i)]));
    }
    m_command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("Select Folder"), RightLeft, 1560,
                            RightWidth, 375);
    setHint(m_command2, QStringLiteral(" Locate or make a folder to store the generated web pages."));
    connect(m_command2, &QPushButton::clicked, this, &WebPagesWindow::Command2_Click);

    m_check1 = makeCheckBox(QStringLiteral("Check10"),
                            QStringLiteral("Include birthdates and marriage dates of living Persons"), 1800,
                            2100, 6420, 285);
    setHint(m_check1, QStringLiteral("Include/Exclude Birthdates for living people"));

    // The colour buttons, with the samples beside them: the page background
    // and the three text colours written on it.
    m_frame1 = makeFrame(QStringLiteral("Frame1"), LabelLeft, 2580, 5100, 2460);
    const std::array<const char*, 4> colourCaptions = {
        "Select Background Colour ->", "Select Normal Text Colour ->", "Select Link Text Colour - >",
        "Select Link Visited Colour ->"};
    const std::array<const char*, 4> colourTips = {
        "Select the page background colour from a palette", "Select the Normal Text Colour from a palette",
        "Select the Link Text colour from a palette",
        "Select the text colour for a link that has been visited  from a palette"};
    for (int i = 0; i < 4; ++i) {
        m_command1[size_t(i)] =
            makeButton(QStringLiteral("Command1%1").arg(i), QString::fromUtf8(colourCaptions[size_t(i)]), 120,
                       360 + i * 510, 2760, 405, m_frame1);
        setHint(m_command1[size_t(i)], QString::fromUtf8(colourTips[size_t(i)]));
        connect(m_command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    m_label3 =
        makeLabel(QStringLiteral("Label3"), QStringLiteral("Sample Colours"), 3060, 90, 1920, 255, m_frame1);
    m_label3->setAlignment(Qt::AlignCenter);
    m_panel = makeControl<Panel>(QStringLiteral("KRWPanel1"), 3060, 360, 1920, 1935, m_frame1);
    m_panel->setPanelStyle(Panel::Flat);
    m_panel->setAutoPress(false);
    const std::array<const char*, 3> samples = {"Normal Text Colour", "Link Text Colour",
                                                "Link Visited Colour"};
    for (int i = 1; i <= 3; ++i) {
        m_label1[size_t(i)] =
            makeLabel(QStringLiteral("Label1%1").arg(i), QString::fromUtf8(samples[size_t(i - 1)]), 60,
                      210 + (i - 1) * 570, 1800, 285, m_panel);
        m_label1[size_t(i)]->setAlignment(Qt::AlignCenter);
        m_label1[size_t(i)]->setAutoFillBackground(false);
    }

    m_frame2 = makeGroupBox(QStringLiteral("Frame2"), QStringLiteral("Extension"), 5520, 2580, 2700, 900);
    setHint(m_frame2,
            QStringLiteral("Select the type of filename extension '.htm' or '.html' you wish to use."));
    const std::array<const char*, 2> extensions = {"HTM", "HTML"};
    for (int i = 0; i < 2; ++i) {
        m_option1[size_t(i)] =
            makeOption(QStringLiteral("Option1%1").arg(i), QString::fromUtf8(extensions[size_t(i)]),
                       240 + i * 1260, 420, 1140, 315, m_frame2);
        setHint(m_option1[size_t(i)],
                QStringLiteral("Select the type of filename extension '.htm' or '.html' you wish to use."));
        connect(m_option1[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }

    // The progress display, shown only while pages are written.
    m_picture1 = makeFrame(QStringLiteral("Picture1"), 5520, 3600, 2700, 1440);
    m_picture1->setFrameShape(QFrame::Box);
    auto* line1 = makeControl<QFrame>(QStringLiteral("Line1"), 120, 150, 2400, 30, m_picture1);
    line1->setFrameShape(QFrame::HLine);
    auto* line2 = makeControl<QFrame>(QStringLiteral("Line2"), 120, 1230, 2400, 30, m_picture1);
    line2->setFrameShape(QFrame::HLine);
    m_label2 = makeLabel(QStringLiteral("Label2"), QString(), 120, 240, 2400, 960, m_picture1);
    m_label2->setAlignment(Qt::AlignCenter);
    m_picture1->hide();

    m_butOK = makeButton(QStringLiteral("butOK"), QStringLiteral("Make Pages"), 3600, 5340, 1440, 435);
    setHint(m_butOK, QStringLiteral("Start generating web pages."));
    m_butOK->setDefault(true);
    m_butHelp = makeButton(QStringLiteral("butHelp"), QStringLiteral("&Help"), 5190, 5340, 1440, 435);
    m_butCancel = makeButton(QStringLiteral("butCancel"), QStringLiteral("Cancel"), 6780, 5340, 1440, 435);
    connect(m_butOK, &QPushButton::clicked, this, &WebPagesWindow::butOK_Click);
    connect(m_butHelp, &QPushButton::clicked, this, &WebPagesWindow::butHelp_Click);
    connect(m_butCancel, &QPushButton::clicked, this, &WebPagesWindow::butCancel_Click);

    for (QLineEdit* box : m_text1) box->installEventFilter(this);
    // Tab through the rows from the top, the name first.
    QWidget* order[] = {m_text1[3],  m_check2[2], m_text1[0], m_check2[0], m_text1[1],
                        m_check2[1], m_text1[2],  m_command2, m_check1,    m_command1[0]};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    m_text1[3]->setFocus();
}

void WebPagesWindow::loadSettings() {
    const WebSettings s = LoadWebSettings();
    m_text1[0]->setText(s.email);
    m_text1[1]->setText(s.webSite);
    m_text1[3]->setText(s.name);
    m_text1[2]->setText(s.folder);
    m_state.CancelPages = 0;
    m_check1->setChecked(s.includeBirthdays);
    m_option1[s.html ? 1 : 0]->setChecked(true);
    m_state.PageExt = s.html ? QStringLiteral(".html") : QStringLiteral(".htm");
    setSampleColour(0, s.backColour);
    setSampleColour(1, s.normTextColour);
    setSampleColour(2, s.linkColour);
    setSampleColour(3, s.visitedColour);
}

int WebPagesWindow::sampleColour(int index) const {
    return m_colours[size_t(index)];
}

void WebPagesWindow::setSampleColour(int index, int bgr) {
    m_colours[size_t(index)] = bgr;
    const QString hex = HtmlColour(bgr);
    if (index == 0) {
        m_panel->setPanelColour(bgr);
        m_state.BackColourHex = hex;
        return;
    }
    QPalette p = m_label1[size_t(index)]->palette();
    p.setColor(QPalette::WindowText, colourFromBgr(bgr));
    m_label1[size_t(index)]->setPalette(p);
    if (index == 1) m_state.TextColourHex = hex;
    if (index == 2) m_state.LinkColourHex = hex;
    if (index == 3) m_state.VisitedColourHex = hex;
}

void WebPagesWindow::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    // After the window is up, so that the reminder stands in front of it.
    if (!m_reminded) QTimer::singleShot(0, this, &WebPagesWindow::Form_Activate);
}

bool WebPagesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (QLineEdit* box : m_text1) {
            // After the click that gave the focus has placed the cursor.
            if (watched == box) {
                QTimer::singleShot(0, box, [box] {
                    if (box->isEnabled() && box->hasFocus()) SelectAllText(box);
                });
            }
        }
    }
    return DialogBase::eventFilter(watched, event);
}

void WebPagesWindow::Form_Activate() {
    // Our own message boxes and dialogs give the focus back to the window;
    // the reminder belongs to the window's coming up, not to those.
    if (m_reminded) return;
    m_reminded = true;
    if (!DatesReminderDue()) return;
    const QString text =
        QStringLiteral("It may be that some of your living relations may not like to have their ") + NL +
        QStringLiteral("date events published on the Internet.") + NL +
        QStringLiteral("Leaving \"Include Birthdates and Marriage Dates of Living Persons\"") + NL +
        QStringLiteral("unchecked will generate pages with the birthdates and marriage ") + NL +
        QStringLiteral("dates of deceased people only. Living person\u2019s birth dates and ") + NL +
        QStringLiteral("marriage dates will not be included.") + NL +
        QStringLiteral("Check \u2018Include Birthdates and Marriage Dates of Living Persons\u2019") + NL +
        QStringLiteral("if you want to include this information on the web pages.") + NL + NL +
        QStringLiteral("Click \"No\" if you don't want to see this message again.") + NL +
        QStringLiteral("Click \"Yes\" if you want to be reminded again.");
    if (MsgBox(text, mb::YesNo | mb::Exclamation, Title) == mb::No) SuppressDatesReminder();
}

void WebPagesWindow::Text1_Change() {
    if (!m_check2[0]) return;
    m_check2[0]->setChecked(!m_text1[0]->text().isEmpty());
    m_check2[1]->setChecked(!m_text1[1]->text().isEmpty() &&
                            UCase(m_text1[1]->text()) != QStringLiteral("HTTP://"));
    m_check2[2]->setChecked(!m_text1[3]->text().isEmpty());
}

bool WebPagesWindow::CheckEntries() {
    const auto ask = [](const QString& text) { return MsgBox(text, mb::YesNo | mb::Question, Title); };
    if (m_check2[2]->isChecked() && Trim(m_text1[3]->text()).isEmpty()) {
        if (ask(QStringLiteral("Do you wish to include your name on the web pages?")) == mb::Yes) {
            m_text1[3]->setFocus();
            return false;
        }
        m_check2[2]->setChecked(false);
    }
    if (m_check2[0]->isChecked() && Trim(m_text1[0]->text()).isEmpty()) {
        if (ask(QStringLiteral("Do you wish to include your email address on the web pages?")) == mb::Yes) {
            m_text1[0]->setFocus();
            return false;
        }
        m_check2[0]->setChecked(false);
    }
    if (m_check2[1]->isChecked() && Trim(m_text1[1]->text()).isEmpty()) {
        if (ask(QStringLiteral("Do you wish to include your web site address on the web pages?")) ==
            mb::Yes) {
            m_text1[1]->setFocus();
            m_text1[1]->setText(QStringLiteral("http://"));
            return false;
        }
        m_check2[1]->setChecked(false);
    }
    if (m_check2[1]->isChecked() && LCase(Trim(m_text1[1]->text())) == QStringLiteral("http://")) {
        if (ask(QStringLiteral("The web address is incomplete.") + NL +
                QStringLiteral("Do you wish to include your web site address on the web pages?")) ==
            mb::Yes) {
            m_text1[1]->setFocus();
            return false;
        }
        m_check2[1]->setChecked(false);
    }
    return true;
}

void WebPagesWindow::Command1_Click(int index) {
    ColourDialogRequest request;
    request.colour = m_dialogColour;
    request.flags = cdl::CCRgbInit;
    const ColourDialogResult chosen = dialogService().colour(request);
    if (!chosen.accepted) return;
    m_dialogColour = chosen.colour;
    const int colour = chosen.colour & 0xFFFFFF;

    QString warning;
    if (index == 0) {
        for (int other = 1; other <= 3 && warning.isEmpty(); ++other) {
            if (colour == m_colours[size_t(other)]) warning = BackgroundWarning(other);
        }
    } else if (colour == m_colours[0]) {
        warning = TextColourWarning(index);
    }
    if (!warning.isEmpty() &&
        MsgBox(warning, mb::OKCancel | mb::Critical, QStringLiteral("Set Text Colours")) == mb::Cancel) {
        return;
    }
    setSampleColour(index, colour);
}

void WebPagesWindow::Command2_Click() {
    FolderDialogRequest request;
    request.title = QStringLiteral("Select the folder to store your web pages in");
    request.flags = cdl::BIFReturnOnlyFsDirs;
    const FolderDialogResult chosen = dialogService().folder(request);
    if (!chosen.accepted || Trim(chosen.folder).isEmpty()) return;
    m_text1[2]->setText(chosen.folder);
}

void WebPagesWindow::Option1_Click(int index) {
    m_state.PageExt = index == 0 ? QStringLiteral(".htm") : QStringLiteral(".html");
}

void WebPagesWindow::butHelp_Click() {
    showHelp();
}

void WebPagesWindow::butCancel_Click() {
    m_state.CancelPages = -1;
    if (!m_butOK->isEnabled()) return;
    setBusyPointer(false);
    done(QDialog::Rejected);
}

void WebPagesWindow::lock(bool locked) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_butOK, m_butHelp, m_check1, m_frame1, m_frame2, m_command2}) {
        w->setEnabled(!locked);
    }
    for (QWidget* w : m_command1) w->setEnabled(!locked);
    for (QWidget* w : m_text1) w->setEnabled(!locked);
    for (QWidget* w : m_check2) w->setEnabled(!locked);
    m_picture1->setVisible(locked);
}

bool WebPagesWindow::storeSettings() {
    WebSettings s;
    s.name = m_state.UserName;
    s.email = m_state.UserEmail;
    s.webSite = m_state.UserWebSite;
    s.folder = WithSlash(m_state.SaveFolder);
    s.backColour = m_colours[0];
    s.normTextColour = m_colours[1];
    s.linkColour = m_colours[2];
    s.visitedColour = m_colours[3];
    s.includeBirthdays = m_check1->isChecked();
    s.html = !m_option1[0]->isChecked();
    return StoreWebSettings(s);
}

void WebPagesWindow::butOK_Click() {
    if (m_running || !CheckEntries()) return;
    m_butCancel->setText(QStringLiteral("Cancel"));
    setBusyPointer(true);
    pumpEvents();
    m_state.UserEmail = m_text1[0]->text();
    m_state.UserWebSite = m_text1[1]->text();
    m_state.SaveFolder = m_text1[2]->text();
    m_state.UserName = m_text1[3]->text();

    switch (CheckSaveFolder(m_state)) {
        case FolderCheck::Refused:
            setBusyPointer(false);
            m_text1[2]->setFocus();
            return;
        case FolderCheck::Declined:
            setBusyPointer(false);
            return;
        case FolderCheck::Ready:
            break;
    }
    if (m_check1->isChecked() && AskIncludeLivingDates() == mb::No) m_check1->setChecked(false);
    m_state.CoupleList = BuildCoupleList();
    setBusyPointer(false);

    bool deleted = false;
    if (const int size = EarlierSetSize(m_state.SaveFolder, m_state.PageExt)) {
        switch (AskDeleteEarlierSet(size, m_state.SaveFolder)) {
            case mb::Yes:
                DeleteEarlierSet(m_state.SaveFolder, m_state.PageExt);
                deleted = true;
                break;
            case mb::No:
                return;
            default:
                done(QDialog::Rejected);
                return;
        }
    }
    m_state.IncludeName = m_check2[2]->isChecked();
    m_state.IncludeEmail = m_check2[0]->isChecked();
    m_state.IncludeWebSite = m_check2[1]->isChecked();
    m_state.IncludeLivingDates = m_check1->isChecked();
    // Said before the question, so that the user may still go back and mend.
    TellAddressesLeftOut(m_state);
    const int couples = int(m_state.CoupleList.size()) - 1;
    if (AskGoAhead(couples, deleted) != mb::Yes) return;

    lock(true);
    m_running = true;
    m_state.CancelPages = 0;
    m_state.WriteFailed = false;
    setBusyPointer(true);
    const PageSetResult result = WritePageSet(m_state, m_state.SaveFolder);
    setBusyPointer(false);
    m_running = false;

    if (result.end == RunEnd::Cancelled) {
        done(QDialog::Rejected);
        return;
    }
    if (result.end == RunEnd::Failed) {
        // The failure has been reported; the user may choose another folder.
        lock(false);
        m_state.CancelPages = 0;
        return;
    }
    if (!storeSettings()) {
        // The pages are written, but the choices the user made for them are
        // not kept: said once, and the window stays open with those choices
        // instead of going on as if all were well.
        TellSettingsNotSaved(Title);
        lock(false);
        m_state.CancelPages = 0;
        return;
    }
    m_picture1->hide();
    const QString folder = WithSlash(m_state.SaveFolder);
    if (AskViewPages(result.pagesWritten, folder) == mb::Yes) {
        OpenLocalFile(folder + IndexPageFileName(QStringLiteral("famnames"), m_state.PageExt));
        lock(false);
        m_picture1->hide();
        m_butCancel->setText(QStringLiteral("Close"));
        return;
    }
    m_butOK->setEnabled(true);
    butCancel_Click();
}
