#pragma once
// The options dialog: the settings of [Configure], [Field Names], [Backup]
// and [QuickKeys], the quick-recall texts of F3..F12 and the start-up
// password. It works on a copy of the family's configuration record; the
// settings file and the family's configuration change only at OK. The colours and the prompt panel are
// previewed on the main window at once, and Cancel undoes them.
//
// The password is kept only as a hash (database/password.h): the entry is
// never filled with a stored password, and a ticked box with an empty entry
// keeps the password already stored.

#include <array>
#include <utility>

#include <QHash>
#include <QSet>

#include "database/openfamily.h"
#include "database/records.h"
#include "database/settingkeys.h"
#include "platform/gui/dialogbase.h"
#include "startup/startup.h"

class Panel;

class OptionsDialog : public DialogBase {
    Q_OBJECT
public:
    explicit OptionsDialog(OpenFamily& family, QWidget* parent = nullptr,
                           OptionsOpener opener = OptionsOpener::MainWindowOrEditor,
                           OptionsBeneath beneath = {});

    OptionsOutcome outcome() const { return m_outcome; }
    // The dialog's copy of the configuration record.
    const ConfigRecord& config() const { return m_config; }

    QCheckBox* autoCapitalsBox() const { return m_autoCapitalsBox; }
    QCheckBox* promptsBox() const { return m_promptsBox; }
    QCheckBox* upperCaseFamilyNamesBox() const { return m_upperCaseFamilyNamesBox; }
    QCheckBox* traditionalColoursBox() const { return m_traditionalColoursBox; }
    QCheckBox* backupReminderBox() const { return m_backupReminderBox; }
    QCheckBox* passwordProtectBox() const { return m_passwordProtectBox; }
    QPushButton* changePasswordButton() const { return m_changePasswordButton; }
    Panel* passwordPanel() const { return m_passwordPanel; }
    QLineEdit* passwordBox() const { return m_passwordBox; }
    // The field names: 0 family name, 1 given names, 2 baptised.
    QLineEdit* fieldNameBox(int i) const { return m_fieldNameBoxes[i]; }
    // The quick-recall text of F3..F12.
    QLineEdit* quickKeyBox(int key) const { return m_quickKeyBoxes[key]; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

protected:
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void storeAndClose();
    void cancel();
    void previewPrompts();
    void takeUpperCaseFamilyNames();
    void previewColours();
    void showOrHidePasswordPanel();
    void openPasswordPanel();
    void markChanged() { m_nothingChanged = false; }

private:
    void loadOptions();
    // Sets a box as a click would: its handler runs when the value changes.
    void setBox(QCheckBox* box, bool ticked, void (OptionsDialog::*click)());
    // The word ERROR is refused as the entry is left.
    void refuseReservedPassword();
    bool addPassword(settings::Changes& changes);
    void addOptions(settings::Changes& changes, const QString (&names)[3]) const;
    // The field names and quick-recall texts in the letters their files
    // hold; the user is told of any changed.
    void foldToStoredLetters(QString (&names)[3]);
    void restoreColours();

    OpenFamily& m_family;
    ConfigRecord m_config;
    OptionsOpener m_opener;
    OptionsBeneath m_beneath;
    bool m_nothingChanged = true;
    bool m_loading = false;
    OptionsOutcome m_outcome = OptionsOutcome::Closed;
    // Prompt-line texts of controls, whatever the prompts setting: when they
    // take the focus, and for some also while the mouse is over them.
    QHash<const QWidget*, QString> m_prompts;
    QSet<const QWidget*> m_hoverPrompts;

    QCheckBox* m_autoCapitalsBox = nullptr;
    QCheckBox* m_promptsBox = nullptr;
    QCheckBox* m_upperCaseFamilyNamesBox = nullptr;
    QCheckBox* m_traditionalColoursBox = nullptr;
    QCheckBox* m_backupReminderBox = nullptr;
    QCheckBox* m_passwordProtectBox = nullptr;
    QPushButton* m_changePasswordButton = nullptr;
    Panel* m_passwordPanel = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QLineEdit* m_passwordBox = nullptr;
    QLabel* m_newPasswordLabel = nullptr;
    std::array<QLineEdit*, 3> m_fieldNameBoxes{};
    QHash<const QCheckBox*, bool> m_loadedTicks;   // as loading left the boxes
    std::array<QString, 3> m_loadedFieldNames;     // trimmed, as the boxes showed them
    std::array<QLineEdit*, 13> m_quickKeyBoxes{};  // 3..12
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_helpButton = nullptr;
};
