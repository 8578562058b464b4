/*
 * Runs the modal window in which the user sets up and writes a family's web pages. The user enters
 * a name, e-mail, web site and folder with their Include boxes, the living-dates choice, four page
 * colours and the file extension. These choices reach m_state, the WebPageState that WritePageSet
 * reads: the colours and extension as they change, the texts and Include boxes when Make Pages is
 * clicked. makePages goes through a fixed order of checks and questions before the run, and stores
 * the settings only after a run that ends well. During the run, lock disables everything but
 * Cancel, and the constructor's callbacks let the run show progress, pump events and ask
 * questions.
 */
#include "webpages/webpageswindow.h"

#include <optional>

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
#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/dialogservice.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/core/profile.h"
#include "platform/core/text.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/colour.h"
#include "platform/gui/panel.h"
#include "webpages/makepages.h"
#include "webpages/pagepieces.h"
#include "webpages/webfamily.h"
#include "webpages/websettings.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/storedletters.h"
#include "windowhelpers/storedwidth.h"
#include "windowhelpers/weblinks.h"
#include "windowhelpers/windowhelpers.h"

namespace {

const QString Title = QStringLiteral("Build Family Web Pages");

// Columns of the window in twips: labels, boxes, the Include boxes and
// Select Folder.
constexpr double LabelLeft = 120;
constexpr double BoxLeft = 3360;
constexpr double BoxWidth = 3420;
// RightLeft is BoxLeft + BoxWidth + 120: 3360 + 3420 + 120 = 6900.
constexpr double RightLeft = 6900;
constexpr double RightWidth = 1320;

// The colour warnings W1 to W6: what is the same as what.
QString ColourWarning(const QString& first, const QString& second, const QString& third,
                      const QString& fourth) {
    // Four lines, a blank line, then what OK and Cancel do in chooseColour.
    return first + NL + second + NL + third + NL + fourth + NL + NL +
           QStringLiteral("Click 'OK' to keep the new colour or ") + NL +
           QStringLiteral("'Cancel' to keep the old colour.");
}

// sameAs is the index of the text colour the background matches: 1 for normal, 2 for link. Any
// other value gives the visited-link text.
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

// index is the text colour just chosen, numbered as in m_colours. Any value other than 1 or 2
// gives the visited-link text.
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
    // Only a forward slash counts as the end: "pages" becomes "pages/".
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

}  // namespace

void ShowWebPagesWindow(OpenFamily& family, QWidget* owner) {
    // The window lives on the stack, so the call returns only once the window is closed.
    WebPagesWindow window(family, owner);
    window.showModal();
}

WebPagesWindow::WebPagesWindow(OpenFamily& family, QWidget* parent)
    : DialogBase(QStringLiteral("frmTvkWeb"), parent), m_family(family) {
    // The controls are built before the callbacks and the settings, because loadSettings fills the
    // boxes and samples that the handlers use.
    setWindowTitle(Title);
    buildControls();
    setCancelButton(m_cancelButton);
    setCentreOnShow(true);
    setHelpContext(helptopic::WebPages);
    // The run calls these through m_state and never touches the window itself.
    m_state.showProgress = [this](const QString& text) { m_progressLabel->setText(text); };
    // The run asks for the events at every page and every index line.
    m_state.doEvents = [this] {
        // Events are pumped only when m_eventPace grants a turn, so the run does not pump at every
        // call. Each pump lets a Cancel click reach cancel().
        if (m_eventPace.takeTurn()) pumpEvents();
    };
    m_state.ask = [](const MessageRequest& question) { return MsgBox(question); };
    loadSettings();
}

void WebPagesWindow::buildControls() {
    setFormSize(8580, 6420);

    // Entry box i takes caption i: 0 e-mail, 1 web site, 2 folder, 3 name. captionNumbers gives
    // each caption's object name.
    const std::array<const char*, 4> captions = {
        "Your email address:", "Your web site home page address:", "Save to drive and folder:", "Your Name:"};
    const std::array<int, 4> captionNumbers = {4, 6, 5, 7};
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
        // Rows are 450 twips apart from 240: name at 240, e-mail at 690, web site at 1140, folder
        // at 1590. Each caption sits 45 lower to face its box's text.
        const double top = 240 + rows[size_t(i)] * 450;
        QLabel* caption = makeLabel(QStringLiteral("Label1%1").arg(captionNumbers[size_t(i)]),
                                    QString::fromUtf8(captions[size_t(i)]), LabelLeft, top + 45,
                                    BoxLeft - LabelLeft - 60, 285);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit* box = makeTextBox(QStringLiteral("Text1%1").arg(i), BoxLeft, top, BoxWidth, 345);
        // Kept in the settings file for the next run, which reads a value
        // back only so far; the pages hold every letter.
        StopAtStoredWidth(box, {{KeptIn::SettingsFile, profile::MaxValueLength}});
        setHint(box, QString::fromUtf8(tips[size_t(i)]));
        // Typing in any box re-ticks all three Include boxes from the texts.
        connect(box, &QLineEdit::textChanged, this, &WebPagesWindow::tickIncludeBoxes);
        m_entryBoxes[size_t(i)] = box;
    }
    const std::array<const char*, 3> includeTips = {
        "Include/Exclude your email address on all generated web pages.",
        "Include/Exclude your web site home page on all generated web pages.",
        "Include/Exclude your name on all generated web pages."};
    // Include box 0 faces the e-mail row, 1 the web site row and 2 the name row. 270 + row × 450
    // puts each one 30 twips below its box's top.
    const std::array<int, 3> includeRows = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        m_includeBoxes[size_t(i)] =
            makeCheckBox(QStringLiteral("Check2%1").arg(i), QStringLiteral("Include"), RightLeft,
                         270 + includeRows[size_t(i)] * 450, RightWidth, 285);
        setHint(m_includeBoxes[size_t(i)], QString::fromUtf8(includeTips[size_t(i)]));
    }
    m_selectFolderButton = makeButton(QStringLiteral("Command2"), QStringLiteral("Select Folder"), RightLeft,
                                      1560, RightWidth, 375);
    setHint(m_selectFolderButton,
            QStringLiteral(" Locate or make a folder to store the generated web pages."));
    connect(m_selectFolderButton, &QPushButton::clicked, this, &WebPagesWindow::chooseFolder);

    m_livingDatesBox = makeCheckBox(QStringLiteral("Check10"),
                                    QStringLiteral("Include birthdates and marriage dates of living Persons"),
                                    1800, 2100, 6420, 285);
    setHint(m_livingDatesBox, QStringLiteral("Include/Exclude Birthdates for living people"));

    // The colour buttons, with the samples beside them: the page background
    // and the three text colours written on it.
    m_colourFrame = makeFrame(QStringLiteral("Frame1"), LabelLeft, 2580, 5100, 2460);
    const std::array<const char*, 4> colourCaptions = {
        "Select Background Colour ->", "Select Normal Text Colour ->", "Select Link Text Colour - >",
        "Select Link Visited Colour ->"};
    const std::array<const char*, 4> colourTips = {
        "Select the page background colour from a palette", "Select the Normal Text Colour from a palette",
        "Select the Link Text colour from a palette",
        "Select the text colour for a link that has been visited  from a palette"};
    // Button i sets colour i: 0 background, 1 normal text, 2 link, 3 visited. This is the
    // numbering of m_colours and of the warnings. The buttons are 510 twips apart.
    for (int i = 0; i < 4; ++i) {
        m_colourButtons[size_t(i)] =
            makeButton(QStringLiteral("Command1%1").arg(i), QString::fromUtf8(colourCaptions[size_t(i)]), 120,
                       360 + i * 510, 2760, 405, m_colourFrame);
        setHint(m_colourButtons[size_t(i)], QString::fromUtf8(colourTips[size_t(i)]));
        connect(m_colourButtons[size_t(i)], &QPushButton::clicked, this, [this, i] { chooseColour(i); });
    }
    QLabel* samplesCaption = makeLabel(QStringLiteral("Label3"), QStringLiteral("Sample Colours"), 3060, 90,
                                       1920, 255, m_colourFrame);
    samplesCaption->setAlignment(Qt::AlignCenter);
    m_samplePanel = makeControl<Panel>(QStringLiteral("KRWPanel1"), 3060, 360, 1920, 1935, m_colourFrame);
    m_samplePanel->setPanelStyle(Panel::Flat);
    m_samplePanel->setAutoPress(false);
    const std::array<const char*, 3> samples = {"Normal Text Colour", "Link Text Colour",
                                                "Link Visited Colour"};
    // Samples are stored from index 1 so that they share the colour numbering. The background has
    // no label: it is the panel's own colour, which shows through because the labels fill no
    // background.
    for (int i = 1; i <= 3; ++i) {
        QLabel* sample =
            makeLabel(QStringLiteral("Label1%1").arg(i), QString::fromUtf8(samples[size_t(i - 1)]), 60,
                      210 + (i - 1) * 570, 1800, 285, m_samplePanel);
        sample->setAlignment(Qt::AlignCenter);
        sample->setAutoFillBackground(false);
        m_sampleTexts[size_t(i)] = sample;
    }

    m_extensionGroup =
        makeGroupBox(QStringLiteral("Frame2"), QStringLiteral("Extension"), 5520, 2580, 2700, 900);
    setHint(m_extensionGroup,
            QStringLiteral("Select the type of filename extension '.htm' or '.html' you wish to use."));
    const std::array<const char*, 2> extensions = {"HTM", "HTML"};
    // Option 0 is .htm and option 1 is .html, as chooseExtension and loadSettings read them.
    for (int i = 0; i < 2; ++i) {
        m_extensionOptions[size_t(i)] =
            makeOption(QStringLiteral("Option1%1").arg(i), QString::fromUtf8(extensions[size_t(i)]),
                       240 + i * 1260, 420, 1140, 315, m_extensionGroup);
        setHint(m_extensionOptions[size_t(i)],
                QStringLiteral("Select the type of filename extension '.htm' or '.html' you wish to use."));
        connect(m_extensionOptions[size_t(i)], &QRadioButton::clicked, this,
                [this, i] { chooseExtension(i); });
    }

    // The progress display, shown only while pages are written.
    m_progressFrame = makeFrame(QStringLiteral("Picture1"), 5520, 3600, 2700, 1440);
    m_progressFrame->setFrameShape(QFrame::Box);
    auto* line1 = makeControl<QFrame>(QStringLiteral("Line1"), 120, 150, 2400, 30, m_progressFrame);
    line1->setFrameShape(QFrame::HLine);
    auto* line2 = makeControl<QFrame>(QStringLiteral("Line2"), 120, 1230, 2400, 30, m_progressFrame);
    line2->setFrameShape(QFrame::HLine);
    m_progressLabel = makeLabel(QStringLiteral("Label2"), QString(), 120, 240, 2400, 960, m_progressFrame);
    m_progressLabel->setAlignment(Qt::AlignCenter);
    m_progressFrame->hide();

    m_makePagesButton =
        makeButton(QStringLiteral("butOK"), QStringLiteral("Make Pages"), 3600, 5340, 1440, 435);
    setHint(m_makePagesButton, QStringLiteral("Start generating web pages."));
    m_makePagesButton->setDefault(true);
    m_helpButton = makeButton(QStringLiteral("butHelp"), QStringLiteral("&Help"), 5190, 5340, 1440, 435);
    m_cancelButton = makeButton(QStringLiteral("butCancel"), QStringLiteral("Cancel"), 6780, 5340, 1440, 435);
    connect(m_makePagesButton, &QPushButton::clicked, this, &WebPagesWindow::makePages);
    connect(m_helpButton, &QPushButton::clicked, this, &WebPagesWindow::showHelp);
    connect(m_cancelButton, &QPushButton::clicked, this, &WebPagesWindow::cancel);

    // The filter selects a box's text when the box gets the focus.
    for (QLineEdit* box : m_entryBoxes) box->installEventFilter(this);
    // Tab through the rows from the top, the name first.
    QWidget* order[] = {nameBox(),        m_includeBoxes[IncludeName],
                        emailBox(),       m_includeBoxes[IncludeEmail],
                        webSiteBox(),     m_includeBoxes[IncludeWebSite],
                        folderBox(),      m_selectFolderButton,
                        m_livingDatesBox, m_colourButtons[0]};
    // Ten widgets make nine pairs, so the tab chain is set only as far as the first colour button.
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    nameBox()->setFocus();
}

void WebPagesWindow::loadSettings() {
    const WebSettings s = LoadWebSettings();
    // setText fires textChanged, so the Include boxes come out ticked for each loaded text that is
    // not empty.
    emailBox()->setText(s.email);
    webSiteBox()->setText(s.webSite);
    nameBox()->setText(s.name);
    folderBox()->setText(s.folder);
    m_state.CancelPages = 0;
    m_livingDatesBox->setChecked(s.includeBirthdays);
    // setChecked does not emit clicked, so PageExt is set here as well as the option.
    m_extensionOptions[s.html ? 1 : 0]->setChecked(true);
    m_state.PageExt = s.html ? QStringLiteral(".html") : QStringLiteral(".htm");
    // Goes through setSampleColour so that the samples and m_state's colour texts start in step.
    setSampleColour(0, s.backColour);
    setSampleColour(1, s.normTextColour);
    setSampleColour(2, s.linkColour);
    setSampleColour(3, s.visitedColour);
}

int WebPagesWindow::sampleColour(int index) const {
    return m_colours[size_t(index)];
}

// Keeps the raw value for the warnings and the settings, and the HTML form for the pages. For
// example, 0x0000FF is kept as it is and gives "FF0000" in m_state.
void WebPagesWindow::setSampleColour(int index, int bgr) {
    m_colours[size_t(index)] = bgr;
    const QString hex = HtmlColour(bgr);
    if (index == 0) {
        m_samplePanel->setPanelColour(bgr);
        m_state.BackColourHex = hex;
        return;
    }
    QPalette p = m_sampleTexts[size_t(index)]->palette();
    p.setColor(QPalette::WindowText, colourFromBgr(bgr));
    m_sampleTexts[size_t(index)]->setPalette(p);
    if (index == 1) m_state.TextColourHex = hex;
    if (index == 2) m_state.LinkColourHex = hex;
    if (index == 3) m_state.VisitedColourHex = hex;
}

void WebPagesWindow::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    // After the window is up, so that the reminder stands in front of it.
    if (!m_reminded) QTimer::singleShot(0, this, &WebPagesWindow::remindAboutLivingDates);
}

// Only the entry boxes are filtered. Every event, theirs included, still goes on to DialogBase.
bool WebPagesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (QLineEdit* box : m_entryBoxes) {
            // After the click that gave the focus has placed the cursor.
            if (watched == box) {
                QTimer::singleShot(0, box, [box] {
                    // By the time the timer fires, the focus may have moved or the window been
                    // locked, hence both checks.
                    if (box->isEnabled() && box->hasFocus()) SelectAllText(box);
                });
            }
        }
    }
    return DialogBase::eventFilter(watched, event);
}

void WebPagesWindow::remindAboutLivingDates() {
    // Our own message boxes and dialogs give the focus back to the window;
    // the reminder belongs to the window's coming up, not to those.
    if (m_reminded) return;
    // Set before the due check, so the reminder is weighed once per window even when it is not
    // due.
    m_reminded = true;
    if (!DatesReminderDue()) return;
    // Each paragraph is one line of the text, which the message box wraps to
    // its own width: a line broken in the text as well as by a box narrower
    // than it would leave a few words on a line of their own.
    const QString text =
        QStringLiteral("It may be that some of your living relations may not like to have their ") +
        QStringLiteral("date events published on the Internet.") + NL +
        QStringLiteral("Leaving \"Include Birthdates and Marriage Dates of Living Persons\"") + u' ' +
        QStringLiteral("unchecked will generate pages with the birthdates and marriage ") +
        QStringLiteral("dates of deceased people only. Living person\u2019s birth dates and ") +
        QStringLiteral("marriage dates will not be included.") + NL +
        QStringLiteral("Check \u2018Include Birthdates and Marriage Dates of Living Persons\u2019") + u' ' +
        QStringLiteral("if you want to include this information on the web pages.") + NL + NL +
        QStringLiteral("Click \"No\" if you don't want to see this message again.") + NL +
        QStringLiteral("Click \"Yes\" if you want to be reminded again.");
    // Only No stops the reminder; Yes leaves it due for the next window.
    if (MsgBox(text, mb::YesNo | mb::Exclamation, Title) == mb::No) SuppressDatesReminder();
}

void WebPagesWindow::tickIncludeBoxes() {
    // The entry boxes are built before the Include boxes.
    if (!includeEmailBox()) return;
    includeEmailBox()->setChecked(!emailBox()->text().isEmpty());
    includeWebSiteBox()->setChecked(!webSiteBox()->text().isEmpty() &&
                                    UCase(webSiteBox()->text()) != QStringLiteral("HTTP://"));
    includeNameBox()->setChecked(!nameBox()->text().isEmpty());
}

// Each ticked Include box whose text is blank after trimming gets a question. Yes puts the focus
// in that box and returns false, so no run starts. No unticks the box and goes on to the next.
// Returns true once every check passes.
bool WebPagesWindow::entriesReady() {
    const auto ask = [](const QString& text) { return MsgBox(text, mb::YesNo | mb::Question, Title); };
    if (includeNameBox()->isChecked() && Trim(nameBox()->text()).isEmpty()) {
        if (ask(QStringLiteral("Do you wish to include your name on the web pages?")) == mb::Yes) {
            nameBox()->setFocus();
            return false;
        }
        includeNameBox()->setChecked(false);
    }
    if (includeEmailBox()->isChecked() && Trim(emailBox()->text()).isEmpty()) {
        if (ask(QStringLiteral("Do you wish to include your email address on the web pages?")) == mb::Yes) {
            emailBox()->setFocus();
            return false;
        }
        includeEmailBox()->setChecked(false);
    }
    if (includeWebSiteBox()->isChecked() && Trim(webSiteBox()->text()).isEmpty()) {
        if (ask(QStringLiteral("Do you wish to include your web site address on the web pages?")) ==
            mb::Yes) {
            webSiteBox()->setFocus();
            // The prefix is filled in for the user; setText also runs tickIncludeBoxes.
            webSiteBox()->setText(QStringLiteral("http://"));
            return false;
        }
        includeWebSiteBox()->setChecked(false);
    }
    if (includeWebSiteBox()->isChecked() && LCase(Trim(webSiteBox()->text())) == QStringLiteral("http://")) {
        if (ask(QStringLiteral("The web address is incomplete.") + NL +
                QStringLiteral("Do you wish to include your web site address on the web pages?")) ==
            mb::Yes) {
            webSiteBox()->setFocus();
            return false;
        }
        includeWebSiteBox()->setChecked(false);
    }
    return true;
}

void WebPagesWindow::chooseColour(int index) {
    ColourDialogRequest request;
    // The dialog opens on the last colour accepted in it, whichever button opened it.
    request.colour = m_dialogColour;
    request.flags = cdl::CCRgbInit;
    const ColourDialogResult chosen = dialogService().colour(request);
    if (!chosen.accepted) return;
    m_dialogColour = chosen.colour;
    // Masked to 24 bits before it is compared with the other colours and stored.
    const int colour = chosen.colour & 0xFFFFFF;

    QString warning;
    if (index == 0) {
        // The background is compared with normal, link and visited in turn, and only the first
        // match gets a warning. A text colour is compared with the background alone.
        for (int other = 1; other <= 3 && warning.isEmpty(); ++other) {
            if (colour == m_colours[size_t(other)]) warning = BackgroundWarning(other);
        }
    } else if (colour == m_colours[0]) {
        warning = TextColourWarning(index);
    }
    // Cancel keeps the old colour; OK, or no clash at all, stores the new one.
    if (!warning.isEmpty() &&
        MsgBox(warning, mb::OKCancel | mb::Critical, QStringLiteral("Set Text Colours")) == mb::Cancel) {
        return;
    }
    setSampleColour(index, colour);
}

void WebPagesWindow::chooseFolder() {
    FolderDialogRequest request;
    request.title = QStringLiteral("Select the folder to store your web pages in");
    request.flags = cdl::BIFReturnOnlyFsDirs;
    const FolderDialogResult chosen = dialogService().folder(request);
    // A cancelled dialog or a blank folder leaves the box as it was.
    if (!chosen.accepted || Trim(chosen.folder).isEmpty()) return;
    folderBox()->setText(chosen.folder);
}

void WebPagesWindow::chooseExtension(int index) {
    m_state.PageExt = index == 0 ? QStringLiteral(".htm") : QStringLiteral(".html");
}

void WebPagesWindow::cancel() {
    // Set before the check, so a run in progress, with Make Pages disabled by lock, sees -1 at its
    // next look and stops. The window closes only when no run holds the controls.
    m_state.CancelPages = -1;
    if (!m_makePagesButton->isEnabled()) return;
    setBusyPointer(false);
    done(QDialog::Rejected);
}

void WebPagesWindow::lock(bool locked) {
    // The Cancel button is not in this list, so it stays usable during a run. The progress frame
    // shows exactly while the window is locked.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_makePagesButton, m_helpButton, m_livingDatesBox, m_colourFrame,
                                         m_extensionGroup, m_selectFolderButton}) {
        w->setEnabled(!locked);
    }
    for (QWidget* w : m_colourButtons) w->setEnabled(!locked);
    for (QWidget* w : m_entryBoxes) w->setEnabled(!locked);
    for (QWidget* w : m_includeBoxes) w->setEnabled(!locked);
    m_progressFrame->setVisible(locked);
}

FileResult WebPagesWindow::storeSettings() {
    // The pages hold every letter typed; the settings file may not. What it
    // cannot hold is kept as the nearest letters it holds, and the user is
    // told which before they are.
    StoredLetters letters;
    WebSettings s;
    // The texts stored are those the run used, taken from m_state rather than the boxes. tell()
    // speaks of any changed letters before the file is written.
    s.name = letters.forSetting(settings::UserName, m_state.UserName);
    s.email = letters.forSetting(settings::UserEmail, m_state.UserEmail);
    s.webSite = letters.forSetting(settings::UserWebSite, m_state.UserWebSite);
    letters.tell();
    s.folder = WithSlash(m_state.SaveFolder);
    s.backColour = m_colours[0];
    s.normTextColour = m_colours[1];
    s.linkColour = m_colours[2];
    s.visitedColour = m_colours[3];
    s.includeBirthdays = m_livingDatesBox->isChecked();
    // html is true unless the .htm option is chosen.
    s.html = !m_extensionOptions[0]->isChecked();
    return StoreWebSettings(s);
}

void WebPagesWindow::makePages() {
    // m_running keeps a second click from starting a run while one run's events are pumped.
    // entriesReady may stop the run here, or untick Include boxes.
    if (m_running || !entriesReady()) return;
    // A run that ended with the pages viewed left this button reading Close.
    m_cancelButton->setText(QStringLiteral("Cancel"));
    setBusyPointer(true);
    // Lets the busy pointer show before the folder check.
    pumpEvents();
    // The texts are taken as typed, without trimming.
    m_state.UserEmail = emailBox()->text();
    m_state.UserWebSite = webSiteBox()->text();
    m_state.SaveFolder = folderBox()->text();
    m_state.UserName = nameBox()->text();

    const SaveFolderCheck folderCheck = CheckSaveFolder(m_state);
    std::optional<MessageRequest> refusal;
    // Refused shows its message. Missing asks the user; Yes makes the folder, and any message
    // MakeSaveFolder gives is then shown. Ready goes on.
    switch (folderCheck.check) {
        case FolderCheck::Refused:
            refusal = folderCheck.message;
            break;
        case FolderCheck::Missing:
            if (MsgBox(*folderCheck.message) != mb::Yes) {
                setBusyPointer(false);
                return;
            }
            refusal = MakeSaveFolder(m_state);
            break;
        case FolderCheck::Ready:
            break;
    }
    // After a refusal the focus goes to the folder box, so the user can correct it there.
    if (refusal) {
        MsgBox(*refusal);
        setBusyPointer(false);
        folderBox()->setFocus();
        return;
    }
    if (m_livingDatesBox->isChecked() && MsgBox(IncludeLivingDatesQuestion()) == mb::No)
        m_livingDatesBox->setChecked(false);
    // Built only now, once the folder is ready. It holds the couples and the trailing 0.
    m_state.CoupleList = BuildCoupleList(m_family);
    setBusyPointer(false);

    // The set the user chose to delete goes only once every page of the new
    // one is in place, so that a run that fails leaves it whole.
    QStringList earlierSet;
    // When the folder holds an earlier set, Yes lists its files for deletion after the run. No
    // goes back to the window, and any other answer closes it.
    if (const int size = EarlierSetSize(m_state.SaveFolder, m_state.PageExt)) {
        switch (MsgBox(DeleteEarlierSetQuestion(size, m_state.SaveFolder))) {
            case mb::Yes:
                earlierSet = EarlierSetFiles(m_state.SaveFolder, m_state.PageExt);
                break;
            case mb::No:
                return;
            default:
                done(QDialog::Rejected);
                return;
        }
    }
    // Read after entriesReady and the questions, which may have unticked boxes.
    m_state.IncludeName = includeNameBox()->isChecked();
    m_state.IncludeEmail = includeEmailBox()->isChecked();
    m_state.IncludeWebSite = includeWebSiteBox()->isChecked();
    m_state.IncludeLivingDates = m_livingDatesBox->isChecked();
    // Said before the question, so that the user may still go back and mend.
    if (const auto leftOut = AddressesLeftOutMessage(m_state)) MsgBox(*leftOut);
    // The trailing 0 is not a couple.
    const int couples = int(m_state.CoupleList.size()) - 1;
    if (MsgBox(GoAheadQuestion(couples, !earlierSet.isEmpty())) != mb::Yes) {
        // The earlier set goes without a new one, as the user answered.
        if (!earlierSet.isEmpty()) DeleteEarlierSet(m_state.SaveFolder, m_state.PageExt);
        return;
    }

    lock(true);
    m_running = true;
    m_eventPace.restart();
    // CancelPages and FileFailure start clear, so nothing from an earlier run or click is read by
    // this one.
    m_state.CancelPages = 0;
    m_state.FileFailure.reset();
    setBusyPointer(true);
    // WritePageSet returns only when the run ends. Meanwhile events reach the window only through
    // m_state.doEvents.
    const PageSetResult result = WritePageSet(m_family, m_state, m_state.SaveFolder, earlierSet);
    setBusyPointer(false);
    m_running = false;

    // A cancelled run closes the window after showing any notice it left.
    if (result.end == RunEnd::Cancelled) {
        if (result.notice) MsgBox(*result.notice);
        done(QDialog::Rejected);
        return;
    }
    if (result.end == RunEnd::Failed) {
        // Once the failure is told, the user may choose another folder.
        if (result.failure) MsgBox(*result.failure);
        lock(false);
        // Cleared so that the next run does not start out cancelled.
        m_state.CancelPages = 0;
        return;
    }
    // Settings are stored only after the pages are written, so a failed or cancelled run leaves
    // the earlier choices on file.
    if (const FileResult stored = storeSettings(); !stored) {
        // The pages are written, but the choices the user made for them are
        // not kept: said once, and the window stays open with those choices
        // instead of going on as if all were well.
        TellSettingsNotSaved(Title, stored.failure());
        lock(false);
        m_state.CancelPages = 0;
        return;
    }
    m_progressFrame->hide();
    const QString folder = WithSlash(m_state.SaveFolder);
    // Yes opens the family-names index in the browser, with a message naming the folder and page
    // if none opens. The window then stays open, unlocked, with its Cancel button reading Close.
    if (MsgBox(ViewPagesQuestion(result.pagesWritten, folder)) == mb::Yes) {
        const QString startPage = IndexPageFileName(QStringLiteral("famnames"), m_state.PageExt);
        OpenLocalFile(folder + startPage,
                      [folder, startPage] { SayNoBrowserForFolder(folder, startPage, Title); });
        lock(false);
        m_progressFrame->hide();
        m_cancelButton->setText(QStringLiteral("Close"));
        return;
    }
    // cancel() closes the window only while Make Pages is enabled, and lock(true) still holds it
    // disabled at this point.
    m_makePagesButton->setEnabled(true);
    cancel();
}
