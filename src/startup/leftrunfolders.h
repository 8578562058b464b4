#pragma once
// The working folders that runs which did not end cleanly left behind with
// unsaved changes in them (database/runfolder.h), offered back at the start:
// opened as this run's family, saved as a family file, or kept for the next
// start. Never thrown away unasked.

#include <QString>

#include "database/openfamily.h"
#include "database/runfolder.h"

// The question for a left folder whose changes belong to familyFile (empty:
// a family never saved); whileNoneOpened: Yes can still open it (else only
// saving it or keeping it is offered). Its title.
QString LeftChangesQuestion(const QString& familyFile, bool whileNoneOpened);
inline const QString LeftChangesTitle = QStringLiteral("Unsaved Changes Found");

// Offers each left folder in settingsFolder in turn. A folder opened becomes
// family's working folder and this run's folder (the fresh one goes), its
// family unsaved; true then, and the start opens no other family file.
bool OfferLeftRunFolders(OpenFamily& family, const QString& settingsFolder);

// The main window's state for a family opened from a left folder: its file's
// caption, Save As and New, and the family marked unsaved with Save offered.
void ShowRecoveredFamily(OpenFamily& family);
