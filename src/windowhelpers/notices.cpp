/*
 * Shows the record layer's reports in message boxes. ShowIfRefused shows a refusal and hands the
 * change back as it was given, and DoneElseTellRefusal returns that change's ok.
 */
#include "windowhelpers/notices.h"

#include "database/settingsfile.h"
#include "platform/core/messagebox.h"

void TellSettingsNotSaved(const QString& title, const FileFailure& failure, const QStringList& notSaved) {
    MsgBox(SettingsNotSavedMessage(failure, notSaved), mb::OKOnly | mb::Critical, title);
}

bool DoneElseTellRefusal(const RecordChange& change) {
    return ShowIfRefused(change).ok();
}

RecordChange ShowIfRefused(const RecordChange& change) {
    if (change.refusal()) MsgBox(*change.refusal());
    return change;
}
