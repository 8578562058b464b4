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
           !s.ShowSelectPerson && !s.RefreshPersonEditor && !s.ClosePersonEditor && !s.ShowConnectAs &&
           !s.ShowDisconnectAs && !s.ShowConnectParent && !s.ShowPrintWhat && !s.ShowPrintPreview &&
           !s.ShowPrinterSet && !s.ShowGEDCOMImport && !s.ShowExport;
}
