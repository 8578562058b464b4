#pragma once
// The host of the common dialogs (open, save, print, printer setup, font,
// colour): it works out where a dialog goes so that it comes out centred
// over its owner with the size of its kind. A window that shows a dialog
// makes a dialog control of its own placed over its owner (DialogOver,
// DialogOverScreen, PreparedFileDialog), fills in its request and shows it;
// nothing of one request is left for the next. The dialogs themselves are
// the dialog service's.
//
// Kinds (pixels, turned into twips with the screen's twips per pixel): the
// dialog's offset from the host's corner and its width and height.
//   File   open and save   0,  0, 570, 300
//   Print  print          48, 48, 439, 328
//   Font   font           20, 88, 402, 345
//   Spare  (no dialog)     0,  0, 455, 326

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/core/dialogservice.h"

// The kind of the next common dialog, which chooses where it is placed.
enum class CommonDialogKind {
    File = 0,
    Print = 1,
    Font = 2,
    Spare = 3,  // a placement that no dialog of the program takes
};

// The dialog control: the settings a caller gives before showing a dialog
// and the values it reads back after; each caller owns its own. Each Show returns false on Cancel (and
// leaves the values as they were).
class CommonDialog {
public:
    QString DialogTitle;
    QString Filter;
    int FilterIndex = 1;
    QString DefaultExt;
    QString InitDir;
    QString FileName;  // full path after a choice
    int Flags = 0;
    // Print dialog: the page range and its limits, copies; read back after.
    int FromPage = 0;
    int ToPage = 0;
    int Min = 0;
    int Max = 0;
    int Copies = 1;
    QString PrinterName;
    int Orientation = 1;
    int PaperSize = 0;
    // Font dialog (Min and Max limit the sizes with the limit-size flag).
    QString FontName;
    double FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    // Colour dialog, &HBBGGRR.
    int Color = 0;

    bool ShowOpen();
    bool ShowSave();
    bool ShowPrinter();  // the print dialog, or printer setup with the print-setup flag
    bool ShowFont();
    bool ShowColor();

    // Where the next dialog appears (twips on the screen); set by the host.
    QRect Placement;
};

class DialogHost {
public:
    // The placement rectangle of a kind in twips (x, y, w, h), or an empty
    // rectangle for an unknown kind.
    static QRect KindRect(CommonDialogKind kind);

    // The window the dialog is centred over; setOwnerScreen centres it on
    // the screen.
    void setOwner(QWidget* owner);
    void setOwnerScreen();
    // The placement of a kind; any other value keeps the placement as it
    // was.
    void setDialogType(CommonDialogKind kind);
    // Works out the host's place from the owner and returns the dialog
    // control with its placement set.
    CommonDialog& cdlg();

    // The host's place as last worked out (twips).
    int hostLeft() const { return m_hostLeft; }
    int hostTop() const { return m_hostTop; }
    QRect placementRect() const { return m_rect; }

    // Closing the host releases the owner.
    void close();
    // Back to the start state (no owner, no placement, fresh dialog).
    void reset();

private:
    QRect ownerRect() const;

    QPointer<QWidget> m_owner;
    bool m_ownerIsScreen = false;
    QRect m_rect;
    int m_hostLeft = 0;
    int m_hostTop = 0;
    CommonDialog m_dialog;
};

// A fresh dialog control of the caller's, placed for a dialog of kind
// centred over owner (without an owner, or one that is gone, the place
// comes from zeros) or over the screen.
CommonDialog DialogOver(QWidget* owner, CommonDialogKind kind);
CommonDialog DialogOverScreen(CommonDialogKind kind);

// A fresh dialog control made ready for an open or save dialog of the first
// kind over owner.
CommonDialog PreparedFileDialog(QWidget* owner, const QString& title, const QString& filter,
                                const QString& folder, const QString& fileName, int flags);
