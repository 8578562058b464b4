#include "startup/optionsdialog.h"

#include <utility>

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "database/familyfile.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/password.h"
#include "database/recordhelpers.h"
#include "database/roadguard.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/panel.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/storedletters.h"
#include "windowhelpers/storedwidth.h"

namespace {

// What a quick-recall text may hold: less than the family file's field.
constexpr int kQuickKeyLimit = 94;
static_assert(kQuickKeyLimit <= familyfile::kQuickKeyWidth);

const settings::TextSetting* const kCaptions[3] = {&settings::FamilyNameCaption, &settings::GivenNamesCaption,
                                                   &settings::BaptisedCaption};

int boxValue(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

// A blank quick-recall text is kept as no text.
QString quickKeyText(const QLineEdit* box) {
    return Trim(box->text());
}

qint32 screenColours() {
    const auto& count = mainWindowEntry().screenColourCount;
    return count ? count() : 0;
}

void applyColourScheme(int scheme) {
    if (const auto& apply = mainWindowEntry().applyColourScheme) apply(scheme);
}

void showPromptPanel(bool shown) {
    if (const auto& show = mainWindowEntry().showPromptPanel) show(shown);
}

void prompt(const QString& text) {
    mainWindow().setPrompt(text);
}

}  // namespace

OptionsOutcome ShowOptions(OpenFamily& family, QWidget* owner, OptionsOpener opener, OptionsBeneath beneath) {
    OptionsDialog options(family, owner, opener, std::move(beneath));
    options.showModal();
    return options.outcome();
}

OptionsDialog::OptionsDialog(OpenFamily& family, QWidget* parent, OptionsOpener opener,
                             OptionsBeneath beneath)
    : DialogBase(QStringLiteral("frmConfigure"), parent),
      m_family(family),
      m_opener(opener),
      m_beneath(std::move(beneath)) {
    setWindowTitle(QStringLiteral("Set Torvak Family Tree Options"));
    setFormSize(10350, 6525);
    setCentreOnShow(true);
    setHelpContext(helptopic::Options);
    setMouseTracking(true);

    m_autoCapitalsBox =
        makeCheckBox(QStringLiteral("chkAutoCapNames"),
                     QStringLiteral("First letter auto-capitalization names"), 240, 240, 5100, 285);
    m_promptsBox = makeCheckBox(QStringLiteral("chkOnScreenPrompts"), QString(), 240, 570, 5100, 285);
    m_upperCaseFamilyNamesBox = makeCheckBox(
        QStringLiteral("Check1"), QStringLiteral("Auto uppercase family names"), 240, 900, 5100, 285);
    m_traditionalColoursBox =
        makeCheckBox(QStringLiteral("chkColours"), QStringLiteral("Traditional Torvak Family Tree colours"),
                     240, 1230, 5100, 285);
    m_backupReminderBox = makeCheckBox(QStringLiteral("chkBackUpRemind"),
                                       QStringLiteral("Remind me to backup when closing Torvak Family Tree"),
                                       240, 1560, 5320, 285);
    setHint(m_autoCapitalsBox,
            QStringLiteral("Turn on or off First Letter Auto-Capitalization of Family Names and Given Names"),
            HintTo::TooltipOnly);
    setHint(m_promptsBox, QStringLiteral("Switch on/off on screen prompts at the bottom of the family tree"),
            HintTo::TooltipOnly);
    setHint(m_upperCaseFamilyNamesBox, QStringLiteral("Check to Auto Upper Case Family Names"),
            HintTo::TooltipOnly);
    setHint(
        m_traditionalColoursBox,
        QStringLiteral("Check to set the family tree to display in the brighter colours of older versions of "
                       "Torvak Family Tree"),
        HintTo::TooltipOnly);
    setHint(
        m_backupReminderBox,
        QStringLiteral("Remind me to backup when closing Torvak Family Tree after changes have been made."),
        HintTo::TooltipOnly);

    // The password panel.
    m_passwordProtectBox = makeCheckBox(QStringLiteral("chkPasswordEnable"), QString(), 240, 1980, 2700, 285);
    setHint(m_passwordProtectBox, QStringLiteral("Check to add a password at startup."), HintTo::TooltipOnly);
    m_changePasswordButton =
        makeButton(QStringLiteral("butChangePW"), QStringLiteral("Change PW"), 3940, 1920, 1400, 390);
    setHint(m_changePasswordButton, QStringLiteral("Click to change password"), HintTo::TooltipOnly);
    m_changePasswordButton->setEnabled(false);
    m_passwordPanel = makeControl<Panel>(QStringLiteral("hpnlPassword"), 240, 2400, 5100, 960);
    m_passwordPanel->setPanelStyle(Panel::Pressed);
    m_passwordPanel->setAutoPress(false);
    m_passwordLabel = makeLabel(QStringLiteral("Label2"), QString(), 120, 165, 1000, 255, m_passwordPanel);
    m_passwordBox = makeTextBox(QStringLiteral("txtPassword"), 1140, 120, 1900, 315, m_passwordPanel);
    m_passwordBox->setEchoMode(QLineEdit::Password);
    m_passwordBox->setMaxLength(10);
    m_newPasswordLabel = makeLabel(QStringLiteral("Label3"), QString(), 120, 570, 4160, 255, m_passwordPanel);
    m_passwordPanel->hide();

    QGroupBox* names =
        makeGroupBox(QStringLiteral("Frame1"), QStringLiteral(" Change Field Names "), 240, 3540, 5100, 1740);
    const QString examples[3] = {QStringLiteral("Family Name, Surname, etc..."),
                                 QStringLiteral("Given, Christian Name, etc..."),
                                 QStringLiteral("Bar Mitzvah, Christened etc...")};
    for (int i = 0; i < 3; ++i) {
        m_fieldNameBoxes[i] =
            makeTextBox(QStringLiteral("Text1%1").arg(i), 120, 330 + 450 * i, 1900, 315, names);
        m_fieldNameBoxes[i]->setMaxLength(18);
        makeLabel(QStringLiteral("Label5%1").arg(i), examples[i], 2100, 375 + 450 * i, 2880, 255, names);
    }

    QGroupBox* keys =
        makeGroupBox(QStringLiteral("Frame2"), QStringLiteral(" Quick Keys "), 5580, 120, 4440, 5160);
    for (int k = 3; k <= 12; ++k) {
        const double top = 330 + 470 * (k - 3);
        makeLabel(QStringLiteral("lblFKey%1").arg(k), QStringLiteral("F%1").arg(k), 120, top + 45, 450, 255,
                  keys);
        m_quickKeyBoxes[k] = makeTextBox(QStringLiteral("FKeyText%1").arg(k), 600, top, 3690, 315, keys);
        // At most 94 characters as the family file keeps them, which holds 95;
        // a longer text the file brings is shown whole, not cut by the box.
        StopAtStoredWidth(m_quickKeyBoxes[k], {{KeptIn::FamilyFile, kQuickKeyLimit}});
        m_prompts.insert(m_quickKeyBoxes[k], Msg[msg::QuickKeysHint]);
    }

    m_okButton = makeButton(QStringLiteral("butOK"), QString(), 5800, 5520, 1300, 420);
    m_okButton->setDefault(true);
    m_cancelButton = makeButton(QStringLiteral("butCancel"), QString(), 7220, 5520, 1300, 420);
    m_helpButton = makeButton(QStringLiteral("butHelp"), QString(), 8640, 5520, 1300, 420);
    setCancelButton(m_cancelButton);

    m_prompts.insert(m_promptsBox, Msg[msg::OnScreenPromptsHint]);
    m_prompts.insert(m_passwordProtectBox, Msg[msg::PasswordProtectHint]);
    m_prompts.insert(m_passwordBox, Msg[msg::PasswordProtectHint]);
    m_hoverPrompts = {m_promptsBox, m_passwordProtectBox, m_passwordBox};
    m_passwordBox->setAttribute(Qt::WA_Hover, true);

    connect(m_okButton, &QPushButton::clicked, this, &OptionsDialog::storeAndClose);
    connect(m_cancelButton, &QPushButton::clicked, this, &OptionsDialog::cancel);
    connect(m_helpButton, &QPushButton::clicked, this, &OptionsDialog::showHelp);
    connect(m_autoCapitalsBox, &QCheckBox::clicked, this, &OptionsDialog::markChanged);
    connect(m_promptsBox, &QCheckBox::clicked, this, &OptionsDialog::previewPrompts);
    connect(m_upperCaseFamilyNamesBox, &QCheckBox::clicked, this, &OptionsDialog::takeUpperCaseFamilyNames);
    connect(m_traditionalColoursBox, &QCheckBox::clicked, this, &OptionsDialog::previewColours);
    connect(m_backupReminderBox, &QCheckBox::clicked, this, &OptionsDialog::markChanged);
    connect(m_passwordProtectBox, &QCheckBox::clicked, this, &OptionsDialog::showOrHidePasswordPanel);
    connect(m_changePasswordButton, &QPushButton::clicked, this, &OptionsDialog::openPasswordPanel);
    for (QLineEdit* box : m_fieldNameBoxes)
        connect(box, &QLineEdit::textChanged, this, &OptionsDialog::markChanged);
    for (int k = 3; k <= 12; ++k)
        connect(m_quickKeyBoxes[k], &QLineEdit::textChanged, this, [this] {
            markChanged();
            // The quick-recall texts travel in the family file: the exit
            // question asks about them. Only the flag: Save and the backup
            // reminder's state are left as they are.
            m_family.saved = false;
        });

    loadOptions();
}

void OptionsDialog::loadOptions() {
    m_loading = true;
    const bool wasSaved = m_family.saved;
    m_okButton->setText(Msg[msg::OkButton]);
    m_cancelButton->setText(Msg[msg::CancelButton]);
    m_helpButton->setText(Msg[msg::HelpButton]);
    m_passwordLabel->setText(Msg[msg::Password]);
    m_newPasswordLabel->setText(Msg[msg::EnterNewPassword]);
    m_promptsBox->setText(QStringLiteral("On screen prompts"));
    m_passwordProtectBox->setText(QStringLiteral("Enable password protect"));

    m_passwordBox->clear();
    m_config = m_family.config;
    setBox(m_upperCaseFamilyNamesBox, settings::read(settings::UpperCaseFamilyNames) == 1,
           &OptionsDialog::takeUpperCaseFamilyNames);
    for (int k = 3; k <= 12; ++k) m_quickKeyBoxes[k]->setText(QuickKeyTexts[k]);
    m_family.saved = wasSaved;

    // A stored password cannot be shown: the box says that one is set.
    setBox(m_passwordProtectBox, PasswordIsSet(), &OptionsDialog::showOrHidePasswordPanel);
    m_config.PasswordOn = m_passwordProtectBox->isChecked() ? 1 : 0;

    const int autoCap = settings::read(settings::AutoCapitalFirstLetter);
    if (autoCap == 0 || autoCap == 1) setBox(m_autoCapitalsBox, autoCap == 0, &OptionsDialog::markChanged);

    if (screenColours() == 256) {
        setBox(m_traditionalColoursBox, true, &OptionsDialog::previewColours);
        m_traditionalColoursBox->setEnabled(false);
    } else {
        m_traditionalColoursBox->setEnabled(true);
        setBox(m_traditionalColoursBox, settings::read(settings::ColourScheme) == 256,
               &OptionsDialog::previewColours);
    }
    previewColours();

    m_fieldNameBoxes[0]->setText(Msg[msg::FamilyNameField]);
    m_fieldNameBoxes[1]->setText(Msg[msg::GivenNamesField]);
    m_fieldNameBoxes[2]->setText(Msg[msg::BaptisedField]);
    for (int i = 0; i < 3; ++i) m_loadedFieldNames[size_t(i)] = Trim(m_fieldNameBoxes[size_t(i)]->text());
    setBox(m_backupReminderBox, settings::read(settings::BackupReminder) == 1, &OptionsDialog::markChanged);
    setBox(m_promptsBox, m_family.config.PersonCount < 1 || m_config.EnblPrompts == 1,
           &OptionsDialog::previewPrompts);
    m_config.EnblPrompts = m_promptsBox->isChecked() ? 1 : 0;

    // The panel stays closed over a stored password until asked to change it.
    if (m_passwordProtectBox->isChecked()) {
        m_passwordPanel->hide();
        m_changePasswordButton->setEnabled(true);
    }
    for (QCheckBox* box : {m_autoCapitalsBox, m_promptsBox, m_upperCaseFamilyNamesBox,
                           m_traditionalColoursBox, m_backupReminderBox})
        m_loadedTicks.insert(box, box->isChecked());
    m_loading = false;
}

void OptionsDialog::setBox(QCheckBox* box, bool ticked, void (OptionsDialog::*click)()) {
    if (box->isChecked() == ticked) return;
    box->setChecked(ticked);
    (this->*click)();
}

void OptionsDialog::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    // Loading set the boxes as clicks would; only the user's own clicks count.
    m_nothingChanged = true;
}

void OptionsDialog::mouseMoveEvent(QMouseEvent* event) {
    prompt(Msg[msg::ConfigureProgram]);
    DialogBase::mouseMoveEvent(event);
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == this) {
        switch (event->type()) {
            case QEvent::HoverEnter:
            case QEvent::HoverMove:
            case QEvent::Enter:
                if (m_hoverPrompts.contains(widget)) prompt(m_prompts.value(widget));
                break;
            case QEvent::FocusIn:
                if (m_prompts.contains(widget)) prompt(m_prompts.value(widget));
                if (auto* box = qobject_cast<QLineEdit*>(widget)) {
                    // After the click that gave the focus has placed the cursor.
                    QTimer::singleShot(0, box, [box] { box->selectAll(); });
                }
                break;
            case QEvent::FocusOut:
                if (widget == m_passwordBox &&
                    static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
                    refuseReservedPassword();
                break;
            default:
                break;
        }
    }
    return DialogBase::eventFilter(watched, event);
}

void OptionsDialog::previewPrompts() {
    m_config.EnblPrompts = m_promptsBox->isChecked() ? 1 : 0;
    showPromptPanel(m_promptsBox->isChecked());
    markChanged();
}

void OptionsDialog::takeUpperCaseFamilyNames() {
    m_config.OldUCaseFam = m_upperCaseFamilyNamesBox->isChecked() ? 1 : 0;
    markChanged();
}

// A preview only: it leaves the dialog unchanged as far as Cancel is concerned.
void OptionsDialog::previewColours() {
    applyColourScheme(m_traditionalColoursBox->isChecked() ? 256 : screenColours());
}

void OptionsDialog::showOrHidePasswordPanel() {
    m_config.PasswordOn = m_passwordProtectBox->isChecked() ? 1 : 0;
    if (m_passwordProtectBox->isChecked()) {
        m_passwordPanel->show();
        if (!m_loading) m_passwordBox->setFocus();
    } else {
        m_passwordPanel->hide();
        m_changePasswordButton->setEnabled(false);
    }
    markChanged();
}

void OptionsDialog::openPasswordPanel() {
    m_passwordPanel->show();
    m_passwordBox->setFocus();
}

void OptionsDialog::refuseReservedPassword() {
    if (m_passwordBox->text() != QStringLiteral("ERROR")) return;
    m_passwordBox->clear();
    MsgBox(QStringLiteral("Sorry, you can't use the word 'ERROR' as a password"),
           mb::OKOnly | mb::Exclamation, QStringLiteral("Enter a Password"));
    m_passwordBox->setFocus();
}

// The password step of OK: false when OK must stop with nothing written;
// else the password, as the boxes say, joins the settings OK stores.
bool OptionsDialog::addPassword(settings::Changes& changes) {
    const QString entry = UCase(Trim(m_passwordBox->text()));
    if (m_passwordProtectBox->isChecked() && entry.isEmpty()) {
        // An empty entry keeps the password already stored.
        if (PasswordIsSet()) return true;
        MsgBox(QStringLiteral("'Enable Password' has been checked. ") + NL +
                   QStringLiteral("You must enter a password or uncheck ") + NL +
                   QStringLiteral("'Enable Password'."),
               mb::OKOnly | mb::Critical, QStringLiteral("Configure"));
        return false;
    }
    const bool protect = m_passwordProtectBox->isChecked();
    const QString stored = protect ? entry : NoPasswordMarker;
    // Named in a refusal only when the user changed it: a new password typed,
    // or protection taken off. Storing the no-password marker again is the
    // program's own housekeeping.
    const QString shownAs = (protect || PasswordIsSet()) ? m_passwordProtectBox->text() : QString();
    if (const FileResult added = StorePasswordWith(changes, stored, shownAs); !added) {
        // The user must not believe the start is protected (or open) when
        // the settings file still says otherwise.
        TellSettingsNotSaved(QStringLiteral("Configure"), added.failure(), {m_passwordProtectBox->text()});
        return false;
    }
    return true;
}

// The settings of OK, each with the words the user knows it by. A field
// name the user left as it was is not written: the file keeps it as it is,
// in whatever letters and encoding it has.
void OptionsDialog::addOptions(settings::Changes& changes, const QString (&names)[3]) const {
    using namespace settings;
    // A refusal names what the user changed here, not what the dialog
    // stores as it was.
    const auto shown = [this](const QCheckBox* box) {
        return box->isChecked() != m_loadedTicks.value(box) ? box->text() : QString();
    };
    changes.set(AutoCapitalFirstLetter, m_autoCapitalsBox->isChecked() ? 0 : 1, shown(m_autoCapitalsBox));
    changes.set(OnScreenPrompts, boxValue(m_promptsBox), shown(m_promptsBox));
    changes.set(UpperCaseFamilyNames, boxValue(m_upperCaseFamilyNamesBox), shown(m_upperCaseFamilyNamesBox));
    changes.set(ColourScheme, m_traditionalColoursBox->isChecked() ? 256 : 0, shown(m_traditionalColoursBox));
    for (int i = 0; i < 3; ++i)
        if (names[i] != m_loadedFieldNames[size_t(i)])
            changes.set(*kCaptions[i], names[i], QStringLiteral("Change Field Names"));
    changes.set(BackupReminder, boxValue(m_backupReminderBox), shown(m_backupReminderBox));
    for (int k = 3; k <= 12; ++k) {
        const QString text = quickKeyText(m_quickKeyBoxes[k]);
        changes.set(quickKey(k), text, text != QuickKeyTexts[k] ? QStringLiteral("Quick Keys") : QString());
    }
}

// The field names the user changed are kept in the settings file, which may
// not hold every letter; the quick-recall texts travel in the family file
// too, which holds one code page. A letter either cannot hold is stored as
// the nearest letter it holds, and the user is told which, and where, before
// it is.
void OptionsDialog::foldToStoredLetters(QString (&names)[3]) {
    StoredLetters letters;
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = m_fieldNameBoxes[i];
        if (!box->isModified()) continue;
        names[i] = letters.forSetting(*kCaptions[i], names[i]);
        if (names[i] != Trim(box->text())) {
            box->setText(names[i]);
            box->setModified(true);
        }
    }
    for (int k = 3; k <= 12; ++k) {
        QLineEdit* box = m_quickKeyBoxes[k];
        const QString stored = letters.fold(box->text());
        if (stored != box->text()) box->setText(stored);
    }
    letters.tell();
}

void OptionsDialog::storeAndClose() {
    settings::Changes changes;
    if (!addPassword(changes)) return;

    QString names[3];
    for (int i = 0; i < 3; ++i) names[i] = Trim(m_fieldNameBoxes[i]->text());
    foldToStoredLetters(names);
    addOptions(changes, names);
    // The password and the options go into the file in one write: all of
    // them, or, when the file refuses, none, and the user hears which of
    // the settings changed here were not saved and why.
    const QStringList changed = changes.changedShownAs();
    if (const FileResult written = changes.write(); !written) {
        // Nothing in the running program changes, and the window stays with
        // the user's choices so that OK can be pressed again.
        TellSettingsNotSaved(QStringLiteral("Configure"), written.failure(), changed);
        return;
    }

    const qint16 prompts = m_promptsBox->isChecked() ? 1 : 0;
    m_family.config.EnblPrompts = prompts;
    m_config.EnblPrompts = prompts;

    Msg[msg::BaptisedField] = names[2];
    Msg[msg::BaptisedOn] = names[2] + QStringLiteral(" on ");
    Msg[msg::GivenNamesField] = names[1];
    Msg[msg::FamilyNameField] = names[0];
    Msg[msg::EnterFamilyNameToList] = QStringLiteral("Enter ") + names[0] + QStringLiteral(" to List: ");

    // The settings file already holds the quick-recall texts.
    for (int k = 3; k <= 12; ++k) QuickKeyTexts[k] = quickKeyText(m_quickKeyBoxes[k]);
    UCaseFamname = m_upperCaseFamilyNamesBox->isChecked();

    m_family.config = m_config;
    // The options live in memory too; the family-file save writes them. A
    // failed change's put-back still pending would move its kept copy back
    // over torvak.cfg: they go with that put-back instead, and wait in memory
    // for its next try while even that copy cannot be written.
    static_cast<void>(WriteConfigWithPutBack(m_family));
    m_nothingChanged = true;

    if (m_beneath.personEditor) {
        if (const auto& refresh = mainWindowEntry().refreshPersonEditor) refresh();
    } else if (m_opener == OptionsOpener::PrintPreview) {
        // The preview stays usable under this dialog; it rebuilds nothing here.
    } else if (m_family.config.PersonCount < 1) {
        mainWindow().setState(MainWindowState::StartMode);
        m_outcome = OptionsOutcome::StartMenu;
    }
    mainWindow().updateMainWindow();
    accept();
}

void OptionsDialog::restoreColours() {
    applyColourScheme(settings::read(settings::ColourScheme) == 256 ? 256 : screenColours());
}

void OptionsDialog::cancel() {
    const bool fromEditor = m_beneath.personEditor;
    const bool fromPreview = !fromEditor && m_opener == OptionsOpener::PrintPreview;
    if (m_nothingChanged) {
        restoreColours();
        done(Rejected);
        return;
    }
    const int answer =
        MsgBox(Msg[msg::DataWillBeLost] + QStringLiteral("\n\n") + Msg[msg::CancelConfigurationQuestion],
               mb::YesNo | mb::Critical, QStringLiteral("Problem"));
    if (answer != mb::Yes) {
        restoreColours();
        return;
    }
    // The editor beneath comes back; what it holds no longer counts as unsaved.
    if (m_beneath.dropUnsavedInput) m_beneath.dropUnsavedInput();
    // Every way out undoes both previews, the preview window's included.
    showPromptPanel(m_family.config.EnblPrompts != 0);
    done(Rejected);
    if (!fromPreview) mainWindow().updateMainWindow();
    restoreColours();
}
