#include "windowhelpers/notices.h"

#include "database/tvkini.h"
#include "platform/core/messagebox.h"

void TellSettingsNotSaved(const QString& title) {
    MsgBox(SettingsNotSavedMessage(), mb::OKOnly | mb::Critical, title);
}
