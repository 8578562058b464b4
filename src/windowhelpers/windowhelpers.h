#pragma once
// Small helpers the windows share: number words, the screen's colour count, centring a window, a
// short wait, a regular small font, the dialogs' font (DialogFont), narrowing a control,
// selecting the whole text of a text box and colouring its background. Widths and positions are in twips.
//
// Beside them: 3D captions on an abstract DrawSurface (draw3d.h), the dialog host that places each
// common dialog over its owner or the screen (dialoghost.h; each caller makes its own) and a
// picture box that keeps what was drawn on it (picturebox.h). Fitting a person's name or a line of
// words to a width (namefit.h) and the colour scheme live with the records and the family view.

#include <QFont>
#include <QString>

#include "database/namefit.h"
#include "platform/core/delay.h"
#include "platform/core/textmeasure.h"

class QLineEdit;
class QTextEdit;
class QWidget;

// "One" .. "Nine" for 1..9, otherwise the number in digits without blanks.
QString NumberWord(int n);

// Number of colours of the screen: 2 to the power of its bits per pixel,
// the power capped at 24.
qint32 ScreenColourCount();
qint32 ColourCountForDepth(int bitsPerPixel);

// Places the window across the middle of the screen and a little above the
// middle down (screen::centredPosition), as a dialog asked to centre itself
// stands when shown.
void CentreForm(QWidget* window);

// A regular, not bold, 8.25 point font.
void SetSmallFont(QWidget* control);
// The small sans-serif font the dialogs are laid out for: Liberation Sans,
// the metric twin of the font they were designed with, at 8.25 point.
QFont DialogFont();

// Width to 95 %; height, left and top stay.
void ShrinkControl(QWidget* control);

// Selects the whole text of a text box.
void SelectAllText(QLineEdit* box);
void SelectAllText(QTextEdit* box);

// The background behind a box's text, a colour in the program's &HBBGGRR
// form (platform/gui/colour.h).
void SetBoxBackground(QWidget* box, int bgr);
