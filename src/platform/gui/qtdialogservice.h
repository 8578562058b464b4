#pragma once
// The common dialogs on screen: QFileDialog, QPrintDialog, QPageSetupDialog,
// QFontDialog and QColorDialog. A request's placement (twips) moves and sizes
// the dialog there.

#include "platform/core/dialogservice.h"

class QPrinter;

// A filter of "description|pattern|..." pairs as the program writes them, in
// Qt's "description (patterns);;..." form. "*.*" becomes "*" so that names
// without a dot show too; patterns of one entry are separated by ";".
QString qtNameFilters(const QString& pipeFilter);

class QtDialogService : public DialogService {
public:
    FileDialogResult openFile(const FileDialogRequest& request) override;
    FileDialogResult saveFile(const FileDialogRequest& request) override;
    PrintDialogResult print(const PrintDialogRequest& request) override;
    PrintDialogResult printerSetup(const PrintDialogRequest& request) override;
    FontDialogResult font(const FontDialogRequest& request) override;
    ColourDialogResult colour(const ColourDialogRequest& request) override;
    FolderDialogResult folder(const FolderDialogRequest& request) override;

    // The printer that the print and printer setup dialogs set up; printing
    // code prints on it.
    static QPrinter& printer();
};
