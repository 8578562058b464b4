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
    return !s.ShowMarriageInput && !s.ShowSelectPerson && !s.ShowSelectOther && !s.ShowFindPerson &&
           !s.ShowConnectAs && !s.ShowDisconnectAs && !s.ShowConnectParent && !s.ShowUnrelated &&
           !s.ShowAddParent && !s.ShowAddChild && !s.ShowListSequence &&
           !s.ShowStartMenu && !s.ShowBackup && !s.ShowOptions && !s.ShowPrintWhat && !s.ShowPrintPreview &&
           !s.ShowPrinterSet && !s.ShowGEDCOMImport && !s.ShowExport;
}
