#include "windowhelpers/roadreport.h"

#include "database/hooks.h"
#include "platform/core/messagebox.h"

void ShowFileFailure(const FileFailure& failure) {
    MsgBox(FileFailureMessage(failure), mb::OKOnly | mb::Critical, QStringLiteral("Torvak Family Tree"));
}

void EndRoad(RoadGuard& road, const RecordChange& value) {
    if (const std::optional<FileFailure> failure = road.finish(value)) {
        // The family is as it was before the road: the window shows it so.
        mainWindow().updateMainWindow();
        ShowFileFailure(*failure);
    }
}
