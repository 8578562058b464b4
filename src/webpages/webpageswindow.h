#pragma once
// The web-page window: the user's name, e-mail and web-site address for the
// pages, the folder they go to, the four page colours, the extension and
// whether living persons' dates appear; Make Pages writes the set. The
// writing itself is plain code (makepages, familypage, indexpages) over the
// state this window holds.

#include <array>

#include "platform/gui/dialogbase.h"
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
    explicit WebPagesWindow(QWidget* parent = nullptr);

    // The reminder about living persons' dates, once each time the window
    // is shown, while it has not been turned off.
    void Form_Activate();
    // False when the user chose to correct an entry: the run must stop.
    bool CheckEntries();

    void Command1_Click(int index);  // colours: 0 background, 1 text, 2 link, 3 visited link
    void Command2_Click();           // folder browser
    void Option1_Click(int index);   // extension
    void Text1_Change();
    void butOK_Click();  // Make Pages
    void butCancel_Click();
    void butHelp_Click();

    // The window-level state the writers share.
    WebPageState& state() { return m_state; }
    // Colour values &HBBGGRR of the samples: 0 background, 1 text, 2 link, 3 visited link.
    int sampleColour(int index) const;
    // A run is writing pages.
    bool running() const { return m_running; }

    QLineEdit* Text1(int i) const { return m_text1[size_t(i)]; }
    QCheckBox* Check2(int i) const { return m_check2[size_t(i)]; }
    QCheckBox* Check1() const { return m_check1; }
    QRadioButton* Option1(int i) const { return m_option1[size_t(i)]; }
    QPushButton* Command1(int i) const { return m_command1[size_t(i)]; }
    QPushButton* Command2() const { return m_command2; }
    QPushButton* butOK() const { return m_butOK; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }
    QFrame* Picture1() const { return m_picture1; }
    QLabel* Label2() const { return m_label2; }
    Panel* KRWPanel1() const { return m_panel; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void loadSettings();
    void setSampleColour(int index, int bgr);
    // Disables the controls a run must not see changed (true) or enables them again.
    void lock(bool locked);
    bool storeSettings();

    WebPageState m_state;
    bool m_running = false;
    bool m_reminded = false;
    // The colour dialog starts from the colour it returned last.
    int m_dialogColour = 0;
    std::array<int, 4> m_colours{};

    std::array<QLabel*, 8> m_label1{};
    std::array<QLineEdit*, 4> m_text1{};
    std::array<QCheckBox*, 3> m_check2{};
    QCheckBox* m_check1 = nullptr;
    QPushButton* m_command2 = nullptr;
    QFrame* m_frame1 = nullptr;
    std::array<QPushButton*, 4> m_command1{};
    QLabel* m_label3 = nullptr;
    Panel* m_panel = nullptr;
    QGroupBox* m_frame2 = nullptr;
    std::array<QRadioButton*, 2> m_option1{};
    QFrame* m_picture1 = nullptr;
    QLabel* m_label2 = nullptr;
    QPushButton* m_butOK = nullptr;
    QPushButton* m_butHelp = nullptr;
    QPushButton* m_butCancel = nullptr;
};

// Shows the web-page window modally over the owner (the Tools menu's Build
// Family Web Pages item).
void ShowWebPagesWindow(QWidget* owner);
