#include "mainwindow/seams.h"

Seams& seams() {
    static Seams s;
    return s;
}

void resetSeams() {
    seams() = Seams{};
}

bool seamsEmpty() {
    const Seams& s = seams();
    return !s.PrepareAddPerson && !s.ShowPersonInEditor && !s.SetEditorCaption && !s.ShowMarriageInput &&
           !s.CloseEditor && !s.ShowConnectAs && !s.ShowConnectParent && !s.ConnectPerson &&
           !s.ShowStartMenu && !s.ShowBackup && !s.ShowOptions && !s.ShowEmail && !s.ShowAbout &&
           !s.ShowPrintWhat && !s.ShowPrintPreview && !s.ShowPrinterSet && !s.ShowGEDCOMImport &&
           !s.ShowExport;
}
