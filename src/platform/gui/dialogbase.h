#pragma once
// The base of the program's windows other than the main window. It does once
// what every window shares:
// - the close box and Esc press the window's Cancel (or Exit) button when it
//   has one, so closing a window always runs the same code as cancelling it;
//   without one they simply close it;
// - the window sees keys before its controls: letter keys press the buttons
//   mapped to them (only while the button is enabled and visible), F1 asks for
//   help at the window's help-context number, and `keyPreview` lets a window
//   act on any other key first; Alt and a letter that no shown, enabled
//   button took does nothing and is never typed into the control with the
//   focus;
// - centring on the screen when the window is shown, when asked
//   (`setCentreOnShow`, screen::centre, the rule CentreForm follows too);
// - keeping to the screen's free area, which larger fonts make windows
//   outgrow: a window that would reach past it is moved into it (one still
//   larger shows its top left corner); one whose design, frame included, is
//   larger than the area (the options and the person editor at 150% on
//   1024 x 768) is cut to it when shown, and its controls move, at their
//   places, into a scroll area (`scroller`), where controls made afterwards
//   go too (`controlHolder`). Until the window manager has framed the window,
//   the design's frame (FrameWidth, FrameHeight) stands in for its own;
// - hints: a control's hint goes to the program's prompt line when the mouse
//   moves over it or the focus enters it, and becomes its tooltip while the
//   on-screen prompts are on (the tooltip is emptied while they are off);
// - `showModal` shows the window modally, returns its result and gives the
//   focus back where it was (focusreturn.h);
// - a small control factory (`makeButton`, `makeLabel`, `makeTextBox`, ...),
//   so that a window's layout reads like a table of controls: control name,
//   caption and rectangle in twips.
//
// Where hints go is the program's business: the main window installs its
// prompt line with `setHintLine`; until then hints go nowhere and prompts
// count as off.

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QSize>
#include <QString>

#include <QAbstractButton>
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

// The program's prompt line and its on-screen prompts switch.
class HintLine {
public:
    virtual ~HintLine() = default;
    virtual void showHint(const QString& text) = 0;
    virtual bool promptsOn() const = 0;
};
// Installs the prompt line (nullptr: hints go nowhere). The caller keeps ownership.
void setHintLine(HintLine* line);
HintLine* hintLine();

// The directions in which content of one size scrolls in a room of another:
// those it is larger in, and then the other as well where the scroll bar
// (bar pixels) that one needs takes the room it would have fitted in.
struct ScrollDirections {
    bool across = false;
    bool down = false;
};
ScrollDirections DirectionsToScroll(QSize content, QSize room, int bar);

class DialogBase : public QDialog {
    Q_OBJECT
public:
    // The frame of a fixed dialog in twips: both sides across, title bar and
    // both edges down.
    static constexpr double FrameWidth = 90;
    static constexpr double FrameHeight = 405;

    // name: the window's name ("frmConnectAs"), also its object name.
    explicit DialogBase(const QString& name, QWidget* parent = nullptr);
    ~DialogBase() override;

    // Shows the window modally; returns QDialog::Accepted or Rejected (or
    // the code given to done()).
    int showModal();

    // The outer size of the window in twips, frame and title bar included, as
    // its design gives it; the window keeps that size. Controls are placed in
    // the client area, which is the outer size less the frame.
    void setFormSize(double width, double height);
    // Centred on the screen (screen::centre) each time it is shown.
    void setCentreOnShow(bool centre) { m_centreOnShow = centre; }

    // The help-context number that F1 and Help buttons ask for (0: none).
    void setHelpContext(int context) { m_helpContext = context; }
    int helpContext() const { return m_helpContext; }
    // Asks for the help at the window's help-context number.
    void showHelp();

    // The button that the close box and Esc press (Cancel, Exit, ...).
    void setCancelButton(QAbstractButton* button) { m_cancelButton = button; }

    // A letter key (Qt::Key_A .. Qt::Key_Z, or any other key) that presses
    // the button, with or without Shift, while the button is enabled and
    // visible. Alt and Ctrl combinations are left to the controls.
    void mapKey(int key, QAbstractButton* button);

    // The hint of a control: to the prompt line on mouse move and focus, and
    // its tooltip while prompts are on (emptied while they are off). With
    // promptWhilePromptsOff false the prompt line is written only while
    // prompts are on.
    enum class HintTo { PromptAndTooltip, PromptOnly, TooltipOnly };
    void setHint(QWidget* control, const QString& hint, HintTo to = HintTo::PromptAndTooltip,
                 bool promptWhilePromptsOff = true);
    QString hint(const QWidget* control) const;

    // Control factory: a child control named and placed in twips, relative
    // to `parent` (the window itself when null).
    QPushButton* makeButton(const QString& name, const QString& caption, double left, double top,
                            double width, double height, QWidget* parent = nullptr);
    QLabel* makeLabel(const QString& name, const QString& caption, double left, double top, double width,
                      double height, QWidget* parent = nullptr);
    QLineEdit* makeTextBox(const QString& name, double left, double top, double width, double height,
                           QWidget* parent = nullptr);
    QPlainTextEdit* makeTextArea(const QString& name, double left, double top, double width, double height,
                                 QWidget* parent = nullptr);
    QCheckBox* makeCheckBox(const QString& name, const QString& caption, double left, double top,
                            double width, double height, QWidget* parent = nullptr);
    QRadioButton* makeOption(const QString& name, const QString& caption, double left, double top,
                             double width, double height, QWidget* parent = nullptr);
    QComboBox* makeComboBox(const QString& name, double left, double top, double width, double height,
                            QWidget* parent = nullptr);
    QFrame* makeFrame(const QString& name, double left, double top, double width, double height,
                      QWidget* parent = nullptr);
    QGroupBox* makeGroupBox(const QString& name, const QString& caption, double left, double top,
                            double width, double height, QWidget* parent = nullptr);
    // Any other control type.
    template <class T>
    T* makeControl(const QString& name, double left, double top, double width, double height,
                   QWidget* parent = nullptr) {
        auto* control = new T(parent ? parent : controlHolder());
        placeControl(control, name, left, top, width, height);
        return control;
    }

    // Presses the button mapped to the key, when it is enabled and visible;
    // true when a button was pressed.
    bool pressKey(int key);

    void reject() override;

protected:
    // Sees every key meant for this window before its controls do; return
    // true to consume the key. The default consumes nothing.
    virtual bool keyPreview(QKeyEvent* event);

    void showEvent(QShowEvent* event) override;
    // Moves the window into the free area of the screen, as far as it fits.
    void keepOnScreen();
    // A window whose designed size, frame included, is larger than the free
    // area of the screen takes the free area, and its controls scroll.
    void fitToScreen();
    // Where the window's own controls stand: the window, or the scrolled
    // area once the window has been cut to the screen.
    QWidget* controlHolder();
    // The scroller of a window cut to the screen (null while it fits).
    QScrollArea* scroller() const { return m_scroller; }
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void placeControl(QWidget* control, const QString& name, double left, double top, double width,
                      double height);

private:
    struct Hint {
        QString text;
        HintTo to;
        bool promptWhilePromptsOff;
    };
    void applyHint(QWidget* control, const Hint& hint, bool writePrompt);
    bool handleKey(QKeyEvent* event);

    QScrollArea* m_scroller = nullptr;
    int m_helpContext = 0;
    bool m_centreOnShow = false;
    QPointer<QAbstractButton> m_cancelButton;
    QHash<int, QPointer<QAbstractButton>> m_keys;
    QHash<const QWidget*, Hint> m_hints;
};
