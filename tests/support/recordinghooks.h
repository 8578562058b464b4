/*
 * Stands in for the main window while it lives: the constructor installs it as the hooks the
 * database calls, and the destructor installs null. Each hook records its call. Counters count the
 * calls, lists keep every argument in order, and plain fields keep the last value given. undoText
 * and undoEnabled answer from what setUnDo and clearUnDo recorded, so code that reads the undo
 * state back sees its own earlier calls.
 */
#pragma once
// A main-window stand-in that records what the database asked of it.

#include <QStringList>

#include "database/hooks.h"

class RecordingHooks : public MainWindowHooks {
public:
    RecordingHooks() { installMainWindowHooks(this); }
    // Null is installed, not any hooks that were there before this one.
    ~RecordingHooks() override { installMainWindowHooks(nullptr); }

    void setUnchangedSinceBackup(bool backedUp) override { unchangedSinceBackupCalls.append(backedUp); }
    void enableSave() override { ++saveEnabled; }
    void enableSaveAs() override { ++saveAsEnabled; }
    void setUnDo(const QString& d) override {
        undoDescriptions.append(d);
        undoOn = true;
    }
    void clearUnDo() override {
        ++undoCleared;
        undoOn = false;
    }
    // Answers with the last description set, even after clearUnDo, which only turns undoOn off.
    QString undoText() const override {
        return undoDescriptions.isEmpty() ? QString() : undoDescriptions.last();
    }
    bool undoEnabled() const override { return undoOn; }
    void setPrompt(const QString& t) override { prompts.append(t); }
    void setPersonCountText(const QString& t) override { personCountTexts.append(t); }
    void setWindowEnabled(bool e) override { windowEnabled.append(e); }
    void updateMainWindow() override { ++redraws; }
    void processEvents() override { ++eventRuns; }
    void setBusy(bool b) override { busy = b; }
    void setCaption(const QString& c) override { caption = c; }
    void setState(MainWindowState s) override { state = s; }
    void disableSave() override { ++saveDisabled; }
    void enableNew() override { ++newEnabled; }
    void enableSelectedPerson() override { ++selectedPersonEnabled; }
    void setSplashStatus(const QString& t) override { splashStatus = t; }
    void personRecordUnreadable(const FileFailure& f) override { unreadable.append(f); }

    // Lists keep each call's argument in order, so a test can check both how many calls came and
    // what each one passed.
    QList<bool> unchangedSinceBackupCalls;
    int saveEnabled = 0;
    int saveAsEnabled = 0;
    QStringList undoDescriptions;
    int undoCleared = 0;
    bool undoOn = false;
    QStringList prompts;
    QStringList personCountTexts;
    QList<bool> windowEnabled;
    int redraws = 0;
    int eventRuns = 0;
    bool busy = false;
    QString caption;
    // Stays Normal until setState is called.
    MainWindowState state = MainWindowState::Normal;
    int saveDisabled = 0;
    int newEnabled = 0;
    int selectedPersonEnabled = 0;
    QString splashStatus;
    QList<FileFailure> unreadable;
};
