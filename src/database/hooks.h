#pragma once
// What the database needs of the main window: marking the family changed, the prompt line, the
// undo description, a redraw. The main window installs its MainWindowHooks at start; until then,
// and in tests that install none, the calls do nothing. Tests install a recording double,
// RecordingHooks (tests/support/recordinghooks.h).
//
// MarkFamilyUnsaved(family) is for the windows and roads that change records themselves: it
// clears the family's saved and has the main window offer Save. The main window's state is
// declared here so that every room can set it through setState; StartMode is set by an
// activation that finds no person records, New, deleting the last person, a cancelled first
// person, the options dialog and a cancelled GEDCOM import.

#include <QString>

#include "database/openfamily.h"
#include "platform/core/fileresult.h"
#include "platform/core/messagebox.h"

// The main window's state, as the windows that empty the family, save it or
// add its first person leave it.
enum class MainWindowState {
    Normal,
    // The family has no person records: the command bar is hidden and the
    // start menu is offered. Saving the first person ends it, and so does an
    // activation that finds person records.
    StartMode,
    // The user cancelled Save As; the exit question reads it to keep the
    // program open with the changes unsaved.
    SaveAsCancelled,
};

class MainWindowHooks {
public:
    virtual ~MainWindowHooks() = default;
    // Whether the family is unchanged since the last backup.
    virtual void setUnchangedSinceBackup(bool /*backedUp*/) {}
    // mnuSave and butSave enabled.
    virtual void enableSave() {}
    // mnuSaveAs enabled.
    virtual void enableSaveAs() {}
    // EnableUndo: the undo copy's description.
    virtual void setUnDo(const QString& /*description*/) {}
    // There is no undo copy: Undo disabled.
    virtual void clearUnDo() {}
    // What setUnDo and clearUnDo left: the description and whether Undo is enabled.
    virtual QString undoText() const { return {}; }
    virtual bool undoEnabled() const { return false; }
    // The prompt line promptLine().
    virtual void setPrompt(const QString& /*text*/) {}
    // The person-count text personCountLabel() at the right end of the prompt panel.
    virtual void setPersonCountText(const QString& /*text*/) {}
    // The whole main window enabled or not (family-file load and save).
    virtual void setWindowEnabled(bool /*enabled*/) {}
    // Redraw the whole family view from the family's current person.
    virtual void updateMainWindow() {}
    // A partner was inserted into the selected person's partner order: the
    // partner box shows the next row of the list from the next redraw on.
    virtual void showNextPartnerRow() {}
    // The row of that list the partner box shows, read as a road starts and
    // put back after a road that failed.
    virtual int shownPartnerRow() const { return 0; }
    virtual void showPartnerRow(int /*row*/) {}
    // Lets pending window events run once (long loops call it between steps).
    virtual void processEvents() {}
    // The hourglass pointer on or off.
    virtual void setBusy(bool /*busy*/) {}
    // The main window's caption.
    virtual void setCaption(const QString& /*caption*/) {}
    // The main window's state.
    virtual void setState(MainWindowState /*state*/) {}
    // mnuSave and butSave disabled.
    virtual void disableSave() {}
    // mnuNew enabled.
    virtual void enableNew() {}
    // butSelectedPer's PanelEnabled set True.
    virtual void enableSelectedPerson() {}
    // The splash window's status label (Label3), while the splash is up;
    // nothing once it has handed over.
    virtual void setSplashStatus(const QString& /*text*/) {}
    // A person record could not be read (failure: the file, the record and
    // the reason); the reader went on with a blank one, as every window that
    // only shows persons does. The main window tells the user in the words
    // a road's stop uses (the file, its folder, the record and the reason),
    // each failure once for each thing the user does: a read of another
    // record that fails too is told too.
    virtual void personRecordUnreadable(const FileFailure& /*failure*/) {}
};

MainWindowHooks& mainWindow();
// Installs hooks (nullptr restores the silent default). The caller keeps ownership.
void installMainWindowHooks(MainWindowHooks* hooks);

// The family has changes not yet saved: it is marked unsaved and the main
// window offers Save.
void MarkFamilyUnsaved(OpenFamily& family);
