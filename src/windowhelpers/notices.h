#pragma once
// What the record layer reports, shown by the window that asked for the work: the record layer
// hands back what happened and shows nothing itself.

#include <QString>
#include <QStringList>

#include "database/recordchange.h"
#include "platform/core/fileresult.h"

// The settings the user asked to save could not be written: the settings
// file's name and folder, the reason and, when given, which of the settings
// the user changed were not saved; OK only, critical icon, under title.
void TellSettingsNotSaved(const QString& title, const FileFailure& failure, const QStringList& notSaved = {});

// Shows the "Problem" box of a change the record layer refused; true when
// the change was done.
[[nodiscard]] bool DoneElseTellRefusal(const RecordChange& change);
// The same for a change whose caller goes on from its value: a refusal is
// shown, and the change is handed on (a failed one stops the road).
[[nodiscard]] RecordChange ShowIfRefused(const RecordChange& change);
