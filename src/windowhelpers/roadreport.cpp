#include "windowhelpers/roadreport.h"

#include "database/hooks.h"
#include "platform/core/messagebox.h"
#include "platform/gui/useraction.h"

void AboutToTellFailure(const FileFailure& failure) {
    if (failure.step == writestep::Read || failure.step == writestep::ReadForUndo)
        useraction::noteReadFailureTold();
}

void ShowFileFailure(const FileFailure& failure) {
    AboutToTellFailure(failure);
    MsgBox(FileFailureMessage(failure), mb::OKOnly | mb::Critical, QStringLiteral("Torvak Family Tree"));
}

void EndRoad(RoadGuard& road, const RecordChange& value) {
    if (const std::optional<FileFailure> failure = road.finish(value)) {
        // The family is as it was before the road: the window shows it so,
        // its reads adding nothing to the message that follows.
        AboutToTellFailure(*failure);
        mainWindow().updateMainWindow();
        ShowFileFailure(*failure);
    }
}
