#pragma once
// The web-page window: the user's name, e-mail and web-site address for the
// pages, the folder they go to, the four page colours, the extension and
// whether living persons' dates appear; Make Pages writes the set of the
// family its opener handed it. The writing itself is plain code (makepages,
// familypage, indexpages) over the state this window holds.

#include <array>

#include "database/openfamily.h"
#include "platform/gui/dialogbase.h"
#include "platform/gui/eventpace.h"
#include "webpages/webstate.h"

class Panel;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class WebPagesWindow : public DialogBase {
    Q_OBJECT
public:
    explicit WebPagesWindow(OpenFamily& family, QWidget* parent = nullptr);

    // The window-level state the writers share.
    WebPageState& state() { return m_state; }
    // Colour values &HBBGGRR of the samples: 0 background, 1 text, 2 link, 3 visited link.
    int sampleColour(int index) const;
    // A run is writing pages.
    bool running() const { return m_running; }

    QLineEdit* nameBox() const { return m_entryBoxes[NameEntry]; }
    QLineEdit* emailBox() const { return m_entryBoxes[EmailEntry]; }
    QLineEdit* webSiteBox() const { return m_entryBoxes[WebSiteEntry]; }
    QLineEdit* folderBox() const { return m_entryBoxes[FolderEntry]; }
    QCheckBox* includeNameBox() const { return m_includeBoxes[IncludeName]; }
    QCheckBox* includeEmailBox() const { return m_includeBoxes[IncludeEmail]; }
    QCheckBox* includeWebSiteBox() const { return m_includeBoxes[IncludeWebSite]; }
    QCheckBox* livingDatesBox() const { return m_livingDatesBox; }
    QRadioButton* htmOption() const { return m_extensionOptions[0]; }
    QRadioButton* htmlOption() const { return m_extensionOptions[1]; }
    // The colour buttons, numbered as the samples.
    QPushButton* colourButton(int index) const { return m_colourButtons[size_t(index)]; }
    QPushButton* selectFolderButton() const { return m_selectFolderButton; }
    QPushButton* makePagesButton() const { return m_makePagesButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* helpButton() const { return m_helpButton; }
    QFrame* progressFrame() const { return m_progressFrame; }
    QLabel* progressLabel() const { return m_progressLabel; }
    Panel* samplePanel() const { return m_samplePanel; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // The reminder about living persons' dates, once each time the window
    // is shown, while it has not been turned off.
    void remindAboutLivingDates();
    void chooseColour(int index);
    void chooseFolder();
    void chooseExtension(int index);
    // The Include boxes follow whether their texts hold anything.
    void tickIncludeBoxes();
    void makePages();
    // Stops a run, or closes the window when none is going.
    void cancel();

private:
    // The entry boxes and the Include boxes, in the order of their arrays.
    enum Entry { EmailEntry, WebSiteEntry, FolderEntry, NameEntry };
    enum Include { IncludeEmail, IncludeWebSite, IncludeName };

    void buildControls();
    void loadSettings();
    // False when the user chose to correct an entry: the run must stop.
    bool entriesReady();
    void setSampleColour(int index, int bgr);
    // Disables the controls a run must not see changed (true) or enables them again.
    void lock(bool locked);
    FileResult storeSettings();

    OpenFamily& m_family;
    WebPageState m_state;
    bool m_running = false;
    // The pace of the window's events while the pages are written.
    EventPace m_eventPace;
    bool m_reminded = false;
    // The colour dialog starts from the colour it returned last.
    int m_dialogColour = 0;
    std::array<int, 4> m_colours{};

    std::array<QLineEdit*, 4> m_entryBoxes{};
    std::array<QCheckBox*, 3> m_includeBoxes{};
    QCheckBox* m_livingDatesBox = nullptr;
    QPushButton* m_selectFolderButton = nullptr;
    QFrame* m_colourFrame = nullptr;
    std::array<QPushButton*, 4> m_colourButtons{};
    Panel* m_samplePanel = nullptr;
    // The texts written on the sample background, by sample number (none for
    // the background itself).
    std::array<QLabel*, 4> m_sampleTexts{};
    QGroupBox* m_extensionGroup = nullptr;
    std::array<QRadioButton*, 2> m_extensionOptions{};
    QFrame* m_progressFrame = nullptr;
    QLabel* m_progressLabel = nullptr;
    QPushButton* m_makePagesButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

// Shows the web-page window for the family modally over the owner (the
// Tools menu's Build Family Web Pages item).
void ShowWebPagesWindow(OpenFamily& family, QWidget* owner);
