#include "windowhelpers/roadreport.h"

#include "database/hooks.h"
#include "platform/core/messagebox.h"

void ShowWriteFailure(const WriteFailure& failure) {
    MsgBox(WriteFailedMessage(failure), mb::OKOnly | mb::Critical, QStringLiteral("Torvak Family Tree"));
}

void EndRoad(RoadGuard& road, const RecordChange& value) {
    if (const std::optional<WriteFailure> failure = road.finish(value)) {
        // The family is as it was before the road: the window shows it so.
        mainWindow().updateMainWindow();
        ShowWriteFailure(*failure);
    }
}
