#include "windowhelpers/familyfilemessage.h"

#include <QCoreApplication>

#include "platform/core/messagebox.h"

void ShowFamilyFileMessage(const SaveFailure& failure) {
    if (!failure.text.isEmpty()) MsgBox(failure.text, failure.style, failure.title);
}

void ShowFamilyFileOutcome(const SaveResult& result) {
    ShowFamilyFileMessage(result ? result.notice() : result.failure());
}

bool AskNextDisk(int number) {
    return MsgBox(NextDiskText(number), mb::OKCancel | mb::Exclamation, NextDiskTitle) == mb::OK;
}

void RunPendingEvents() {
    QCoreApplication::processEvents();
}
