/*
 * Keeps the installed main window hooks and answers with a do-nothing default until one is
 * installed; MarkFamilyUnsaved goes through whichever is current.
 */
#include "database/hooks.h"

namespace {
MainWindowHooks* g_hooks = nullptr;
}

MainWindowHooks& mainWindow() {
    static MainWindowHooks silent;
    return g_hooks ? *g_hooks : silent;
}

void installMainWindowHooks(MainWindowHooks* hooks) {
    g_hooks = hooks;
}

void MarkFamilyUnsaved(OpenFamily& family) {
    family.saved = false;
    mainWindow().setUnchangedSinceBackup(false);
    mainWindow().enableSave();
}
