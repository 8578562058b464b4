#include "windowhelpers/roadreport.h"

#include "database/hooks.h"
#include "platform/core/messagebox.h"
#include "platform/gui/useraction.h"

namespace {

bool isRead(const FileFailure& failure) {
    return failure.step == writestep::Read || failure.step == writestep::ReadForUndo;
}

}  // namespace

void AboutToTellFailure(const FileFailure& failure) {
    if (isRead(failure)) useraction::noteReadFailureTold();
}

bool FirstTellingOf(const FileFailure& failure) {
    // The message names what failed: the file, its folder, the step, the
    // record and the reason.
    return useraction::firstTelling(FileFailureMessage(failure), isRead(failure));
}

void ShowFileFailure(const FileFailure& failure) {
    // A write that failed is told where its road ends, once; a read may have
    // been told by a window that only showed the record.
    if (!FirstTellingOf(failure) && isRead(failure)) return;
    MsgBox(FileFailureMessage(failure), mb::OKOnly | mb::Critical, QStringLiteral("Torvak Family Tree"));
}

void TellShownReadFailure(const FileFailure& failure, const MessageRequest& message) {
    // A window that only shows persons says it once for each thing the
    // user does, however many reads fail, and nothing the user was told
    // while the windows now open were up; a stop for a failure it did not
    // name is still told.
    if (useraction::readFailureTold() || useraction::toldInWindows(FileFailureMessage(failure))) return;
    if (FirstTellingOf(failure)) MsgBox(message);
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
