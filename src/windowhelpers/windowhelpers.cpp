#include "windowhelpers/windowhelpers.h"

#include <algorithm>

#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>

#include "platform/core/text.h"
#include "platform/gui/twips.h"

QString NumberWord(int n) {
    static const char* const kWords[] = {"One", "Two",   "Three", "Four", "Five",
                                         "Six", "Seven", "Eight", "Nine"};
    if (n >= 1 && n <= 9) return QString::fromLatin1(kWords[n - 1]);
    return QString::number(n);
}

qint32 ColourCountForDepth(int bitsPerPixel) {
    const int power = std::clamp(bitsPerPixel, 0, 24);
    return qint32{1} << power;
}

qint32 ScreenColourCount() {
    return ColourCountForDepth(screen::colourDepth());
}

QString PaperSizeName(int code) {
    static const char* const kNames[] = {
        "Letter, 8 1/2 x 11 in.   ",
        "Letter Small, 8 1/2 x 11 in.   ",
        "Tabloid, 11 x 17 in.   ",
        "Ledger, 17 x 11 in.  ",
        "Legal, 8 1/2 x 14 in.  ",
        "Statement, 5 1/2 x 8 1/2 in.   ",
        "Executive, 7 1/2 x 10 1/2 in.  ",
        "A3, 297 x 420 mm   ",
        "A4, 210 x 297 mm   ",
        "A4 Small, 210 x 297 mm   ",
        "A5, 148 x 210 mm   ",
        "B4, 250 x 354 mm   ",
        "B5, 182 x 257 mm   ",
        "Folio, 8 1/2 x 13 in.  ",
        "Quarto, 215 x 275 mm   ",
        "10 x 14 in.  ",
        "11 x 17 in.  ",
        "Note, 8 1/2 x 11 in.   ",
        "Envelope #9, 3 7/8 x 8 7/8 in.   ",
        "Envelope #10, 4 1/8 x 9 1/2 in.  ",
        "Envelope #11, 4 1/2 x 10 3/8 in.   ",
        "Envelope #12, 4 1/2 x 11 in.   ",
        "Envelope #14, 5 x 11 1/2 in.   ",
        "C size sheet   ",
        "D size sheet   ",
        "E size sheet   ",
        "Envelope DL, 110 x 220 mm  ",
        "Envelope C5, 162 x 229 mm  ",
        "Envelope C3, 324 x 458 mm  ",
        "Envelope C4, 229 x 324 mm  ",
        "Envelope C6, 114 x 162 mm  ",
        "Envelope C65, 114 x 229 mm   ",
        "Envelope B4, 250 x 353 mm  ",
        "Envelope B5, 176 x 250 mm  ",
        "Envelope B6, 176 x 125 mm  ",
        "Envelope, 110 x 230 mm   ",
        "Envelope Monarch, 3 7/8 x 7 1/2 in.  ",
        "Envelope, 3 5/8 x 6 1/2 in.  ",
        "U.S. Standard Fanfold, 14 7/8 x 11 in.   ",
        "German Standard Fanfold, 8 1/2 x 12 in.  ",
        "German Legal Fanfold, 8 1/2 x 13 in.   ",
    };
    constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
    if (code >= 1 && code <= kCount) return QString::fromLatin1(kNames[code - 1]);
    if (code == 256) return QStringLiteral("User-defined ");
    return QString();
}

QPointF CentredPosition(double screenWidth, double screenHeight, double width, double height) {
    return QPointF((screenWidth - width) / 2, (screenHeight - height) / 2.5);
}

void CentreForm(QWidget* window) {
    if (!window) return;
    const QPointF at = CentredPosition(screen::widthTwips(), screen::heightTwips(), twips::width(window),
                                       twips::height(window));
    twips::move(window, at.x(), at.y());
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
    twips::setWidth(control, twips::width(control) * 0.95);
}

void SelectAllText(QLineEdit* box) {
    if (box) box->setSelection(0, static_cast<int>(box->text().size()));
}

void SelectAllText(QTextEdit* box) {
    if (box) box->selectAll();
}
