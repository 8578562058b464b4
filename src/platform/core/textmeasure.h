#pragma once
// Measuring text for fitting it to a width. A measurer answers in twips for
// its own current font; the Qt one lives in platform_gui, tests use a
// fixed-width one.

#include <QString>

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double textWidth(const QString& text) const = 0;
};

// Every character the same width: for tests and for running without fonts.
class FixedWidthMeasurer : public TextMeasurer {
public:
    explicit FixedWidthMeasurer(double twipsPerChar = 100.0) : m_perChar(twipsPerChar) {}
    double textWidth(const QString& text) const override { return m_perChar * text.size(); }

private:
    double m_perChar;
};
