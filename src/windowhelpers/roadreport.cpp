#include "windowhelpers/roadreport.h"

#include "platform/core/messagebox.h"

void ShowWriteFailure(const WriteFailure& failure) {
    MsgBox(WriteFailedMessage(failure), mb::OKOnly | mb::Critical, QStringLiteral("Torvak Family Tree"));
}

void EndRoad(RoadGuard& road) {
    if (const std::optional<WriteFailure> failure = road.finish()) ShowWriteFailure(*failure);
}
