#include "windowhelpers/familyfilemessage.h"

#include <QCoreApplication>

#include "database/vars.h"
#include "platform/core/messagebox.h"
#include "windowhelpers/roadreport.h"

void ShowFamilyFileMessage(const SaveFailure& failure) {
    if (!failure.text.isEmpty()) MsgBox(failure.text, failure.style, failure.title);
}

void ShowFamilyFileOutcome(const SaveResult& result) {
    ShowFamilyFileMessage(result ? result.notice() : result.failure());
}

void ShowSaveFailure(const QString& target, const SaveFailure& failure) {
    // A working file that could not be read is told once in a command, in
    // the save's words; a window that shows the family again adds nothing.
    if (failure.unreadable && !FirstTellingOf(*failure.unreadable)) return;
    if (!failure.text.isEmpty()) {
        ShowFamilyFileMessage(failure);
        return;
    }
    MsgBox(QStringLiteral("Torvak Family Tree could not save the file: ") + NL + target + NL + NL +
               QStringLiteral("(") + failure.reason + QStringLiteral(")"),
           mb::Critical, QStringLiteral("Save File"));
}

QString ChangedOnDiskQuestion(const QString& target) {
    return QStringLiteral("The family file ") + NL + target + NL +
           QStringLiteral("has been changed on disk since Torvak Family Tree opened or last saved it, ") +
           QStringLiteral("perhaps by another copy of Torvak Family Tree.") + NL + NL +
           QStringLiteral("Do you want to replace it with the family you are working on?");
}

bool MayReplaceFamilyFile(const OpenFamily& family, const QString& target) {
    if (!ChangedOnDiskSinceOpenedOrSaved(family, target)) return true;
    // No unless the user says so: the other copy's work is on the disk.
    return MsgBox(ChangedOnDiskQuestion(target), mb::YesNo | mb::Exclamation | mb::DefaultButton2,
                  ChangedOnDiskTitle) == mb::Yes;
}

bool AskNextDisk(int number) {
    return MsgBox(NextDiskText(number), mb::OKCancel | mb::Exclamation, NextDiskTitle) == mb::OK;
}

void RunPendingEvents() {
    QCoreApplication::processEvents();
}
