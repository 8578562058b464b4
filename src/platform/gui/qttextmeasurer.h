#pragma once
// Measures text in a font for fitting names and lines to widths. Answers are
// in twips at the 96 dpi logical resolution the windows are laid out in, the
// same on every screen whatever its real dpi.
//
// A measurer keeps the widths it has measured, for its font: fitting names
// to boxes and rows measures the same names and their shortened forms again
// and again (a list of a large family, thousands of times each), and laying
// a text out costs far more than looking its width up.

#include <QFont>
#include <QHash>

#include "platform/core/textmeasure.h"

class QtTextMeasurer : public TextMeasurer {
public:
    QtTextMeasurer();
    explicit QtTextMeasurer(const QFont& font);

    const QFont& font() const { return m_font; }
    void setFont(const QFont& font);

    double textWidth(const QString& text) const override;
    // Height of a line of text in the font.
    double textHeight(const QString& text = QStringLiteral("I")) const;

private:
    QFont m_font;
    mutable QHash<QString, double> m_widths;
};
