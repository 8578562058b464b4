#pragma once
// Measures text in a font for fitting names and lines to widths. Answers are
// in twips at the 96 dpi logical resolution the windows are laid out in, the
// same on every screen whatever its real dpi.

#include <QFont>

#include "platform/core/textmeasure.h"

class QtTextMeasurer : public TextMeasurer {
public:
    QtTextMeasurer();
    explicit QtTextMeasurer(const QFont& font);

    const QFont& font() const { return m_font; }
    void setFont(const QFont& font) { m_font = font; }

    double textWidth(const QString& text) const override;
    // Height of a line of text in the font.
    double textHeight(const QString& text = QStringLiteral("I")) const;

private:
    QFont m_font;
};
