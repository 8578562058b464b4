#pragma once
// A picture box: a plain area that the program prints texts and draws lines
// on (the 3D captions, frames and texts of draw3d.h), in twips. What is drawn
// stays until the box is cleared, and is painted again whenever the window
// repaints. The texts printed since the last clear can be read back, so that
// tests see what the box shows.

#include <QList>
#include <QStringList>
#include <QWidget>

#include "windowhelpers/draw3d.h"
#include "platform/gui/qttextmeasurer.h"

class PictureBox : public QWidget, public DrawSurface {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Cls: removes everything drawn.
    void Cls();
    // The texts printed since the last clear, in order.
    QStringList texts() const;
    // The printed texts joined by one blank (for a quick look in tests).
    QString shownText() const { return texts().join(QLatin1Char(' ')); }

    // Measures text in the box's font (fitting names to a width on it).
    QtTextMeasurer measurer() const { return QtTextMeasurer(font()); }

    double scaleLeft() const override { return 0; }
    double scaleTop() const override { return 0; }
    double scaleWidth() const override;
    double scaleHeight() const override;
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;

protected:
    void drawLine(double x1, double y1, double x2, double y2, int colour, int width) override;
    void drawText(double x, double y, const QString& text, int colour) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Item {
        bool isText = false;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int colour = 0;
        int width = 1;
        QString text;
    };
    QList<Item> m_items;
};
