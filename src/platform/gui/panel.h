#pragma once
// The panel control: a filled, framed box with a caption that the family view
// uses for every person box, and the windows for button bars, column headers,
// prompt lines and pop-up frames. Colours are &HBBGGRR numbers; geometry and
// mouse positions are in twips.
//
// Looks (PanelStyle): 0 flat, 4 raised, 5 pressed. A raised panel that is
// pressed with the mouse shows pressed until the button is released, unless
// the owner sets a style itself meanwhile (handlers that manage the look, such
// as column headers that stay pressed, keep what they set). A panel whose
// PanelEnabled is off draws its caption greyed and takes no press or click;
// mouse moves still arrive so that windows can show prompts over it.

#include <QLabel>
#include <QString>
#include <QWidget>

#include "platform/gui/twips.h"

class Panel : public TwipsGeometry<QWidget> {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(int PanelColour READ panelColour WRITE setPanelColour)
    Q_PROPERTY(int EdgeColour READ edgeColour WRITE setEdgeColour)
    Q_PROPERTY(int ForeColour READ foreColour WRITE setForeColour)
    Q_PROPERTY(int PanelStyle READ panelStyle WRITE setPanelStyle)
    Q_PROPERTY(bool PanelEnabled READ panelEnabled WRITE setPanelEnabled)

public:
    static constexpr int Flat = 0;
    static constexpr int Raised = 4;
    static constexpr int Pressed = 5;

    explicit Panel(QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // Where the caption sits (centred by default).
    void setCaptionAlignment(Qt::Alignment alignment);
    Qt::Alignment captionAlignment() const { return m_alignment; }
    // The room the caption is drawn in, inside the panel's edges (a pressed
    // panel's caption sinks by a pixel).
    QRect captionRect() const;

    int panelColour() const { return m_panelColour; }
    void setPanelColour(int bgr);
    int edgeColour() const { return m_edgeColour; }
    void setEdgeColour(int bgr);
    int foreColour() const { return m_foreColour; }
    void setForeColour(int bgr);

    int panelStyle() const { return m_style; }
    void setPanelStyle(int style);

    bool panelEnabled() const { return m_enabled; }
    void setPanelEnabled(bool enabled);

    // Whether a raised panel shows pressed while the mouse button is down.
    void setAutoPress(bool on) { m_autoPress = on; }

    // Makes a label inside the panel let its mouse events through to the
    // panel, so that pressing on the label presses the panel.
    static void forwardMouse(QLabel* label);

signals:
    void clicked();
    // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt;
    // position in twips from the panel's top-left corner.
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString m_caption;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    int m_panelColour = 0xC0C0C0;
    int m_edgeColour = 0;
    int m_foreColour = 0;
    int m_style = Raised;
    bool m_enabled = true;
    bool m_autoPress = true;
    bool m_pressedByMouse = false;  // the panel itself turned raised into pressed
    bool m_buttonDown = false;
};

// A label with the mouse events of the panel control, for windows whose
// labels answer clicks and presses themselves (positions in twips from the
// label's top-left corner).
class MouseLabel : public QLabel {
    Q_OBJECT
public:
    explicit MouseLabel(QWidget* parent = nullptr);
    explicit MouseLabel(const QString& text, QWidget* parent = nullptr);
    // A text wider than the label is drawn cut short with "..", so that the
    // reader sees that more of it is there; text() stays whole.
    void setCutShort(bool on);
    // The text as the label draws it.
    QString shownText() const;

signals:
    void clicked();
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_buttonDown = false;
    bool m_cutShort = false;
};
