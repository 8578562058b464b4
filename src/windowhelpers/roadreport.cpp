#include "windowhelpers/roadreport.h"

#include "database/hooks.h"
#include "platform/core/messagebox.h"
#include "platform/gui/useraction.h"

namespace {

bool isRead(const FileFailure& failure) {
    return failure.step == writestep::Read || failure.step == writestep::ReadForUndo;
}

// What a failure is known by: the file, its folder, the step, the record and
// the reason, whatever the message around them says of a put-back.
QString knownAs(const FileFailure& failure) {
    return FileFailureSentence(failure);
}

void showFailureBox(const FileFailure& failure) {
    MsgBox(FileFailureMessage(failure), mb::OKOnly | mb::Critical, QStringLiteral("Torvak Family Tree"));
}

}  // namespace

void AboutToTellFailure(const FileFailure& failure) {
    if (isRead(failure)) useraction::noteAboutToTell(knownAs(failure));
}

bool FirstTellingOf(const FileFailure& failure) {
    return useraction::firstTelling(knownAs(failure));
}

void ShowFileFailure(const FileFailure& failure) {
    // A write that failed is told where its road ends, once; a read may have
    // been told by a window that only showed the record.
    if (!FirstTellingOf(failure) && isRead(failure)) return;
    showFailureBox(failure);
}

void TellShownReadFailure(const FileFailure& failure) {
    // A window that only shows persons says each read that failed once for
    // each thing the user does, in the words of a road's stop, and nothing
    // the user was told while the windows now open were up, nor what the
    // command tells once its redraw has run.
    const QString known = knownAs(failure);
    if (useraction::toldInWindows(known) || useraction::aboutToTell(known)) return;
    if (FirstTellingOf(failure)) showFailureBox(failure);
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
