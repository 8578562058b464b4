/*
 * Small helpers the windows share: number words, colour counts from bit depth, centring a window,
 * the small and dialog fonts, narrowing a control, selecting a box's whole text and colouring its
 * background. Each acts only on the value or widget passed in and keeps no state between calls.
 */
#include "windowhelpers/windowhelpers.h"

#include <algorithm>

#include <QLineEdit>
#include <QPalette>
#include <QTextEdit>
#include <QWidget>

#include "platform/core/text.h"
#include "platform/gui/colour.h"
#include "platform/gui/twips.h"

QString NumberWord(int n) {
    static const char* const kWords[] = {"One", "Two",   "Three", "Four", "Five",
                                         "Six", "Seven", "Eight", "Nine"};
    // Only 1 to 9 have words; 0, 10 or -3 come back as digits from QString::number.
    if (n >= 1 && n <= 9) return QString::fromLatin1(kWords[n - 1]);
    return QString::number(n);
}

qint32 ColourCountForDepth(int bitsPerPixel) {
    // The clamp comes before the shift, so a 32-bit screen gives 1 << 24 = 16777216 and a negative
    // depth gives 1, never a shift past qint32.
    const int power = std::clamp(bitsPerPixel, 0, 24);
    return qint32{1} << power;
}

qint32 ScreenColourCount() {
    return ColourCountForDepth(screen::colourDepth());
}

void CentreForm(QWidget* window) {
    if (window) screen::centre(window);
}

void SetSmallFont(QWidget* control) {
    if (!control) return;
    QFont font = control->font();
    font.setBold(false);
    font.setPointSizeF(8.25);
    control->setFont(font);
}

QFont DialogFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    return font;
}

void ShrinkControl(QWidget* control) {
    if (!control) return;
    // A 2000-twip control becomes 1900 twips wide.
    twips::setWidth(control, twips::width(control) * 0.95);
}

void SelectAllText(QLineEdit* box) {
    if (box) box->setSelection(0, static_cast<int>(box->text().size()));
}

void SelectAllText(QTextEdit* box) {
    if (box) box->selectAll();
}

void SetBoxBackground(QWidget* box, int bgr) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colourFromBgr(bgr));
    box->setPalette(palette);
}
