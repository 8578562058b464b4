#pragma once
// The splash window, first window of every run, opened by showSplash(family) (startup.h) with the
// main window's family. Its load prepares the settings folder, this run's private working folder
// (made the family's folder), the settings file (Torvak.Ini from Torvak.In~) and the renameable
// field names, and asks for the start-up password (passwordquestion.h); its activation opens the
// start-up family file into the family (the command line's, or the last one when [Configure]
// AutoStart is 2) and its timers hand over to the main window. While it is up, its status line
// shows the family-file loader's read error.
//
// After the password, OfferLeftRunFolders (leftrunfolders.h) offers back the folders of runs that
// did not end cleanly; one opened as the family becomes RunFolder, unsaved, and no start-up file is
// opened. Every read of a left folder's files goes through readLeftFamily, which first takes up the
// kept copies of a road that run did not finish (TakeUpLeftPutBack), so the family comes back as
// it was before that road. A family taken back keeps its configuration's prompts switch through
// the main window's preparation, which switches the prompts on for the empty family a start
// begins with.

#include <QStringList>
#include <QTime>
#include <QWidget>

#include "database/openfamily.h"

class QLabel;
class QTimer;

// A fresh working folder inside the settings folder (which ends with "/"),
// named by the time as "hhmmss", with "-2", "-3", ... added when that name is
// taken, so that two runs never share one. Made private (owner only).
// Returns the folder with a trailing "/", or "" when none could be made,
// with why (when asked) the system's reason; a folder made whose lock could
// not be taken is removed again, and only a few are tried.
QString MakeRunFolder(const QString& settingsFolder, const QTime& now, QString* why = nullptr);

// The absolute path of an existing file or folder; "" when it does not exist.
QString LongPathName(const QString& path);

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    // The splash makes family's working folder and opens the start-up family
    // file into it.
    explicit SplashWindow(OpenFamily& family);

    // The steps before the splash is shown; false when the program must end
    // (the password question was left through Exit).
    bool prepareRun();
    // Once the splash is up: the family of the command line or of the last
    // run is opened, and the timers are set to hand over to the main window.
    void openStartupFamily();
    // The open-file timer's step: the command line's family, then the hand-over.
    void openFileAndHandOver();
    void handOver();

    QTimer* openFileTimer() const { return m_openFileTimer; }
    QTimer* handOverTimer() const { return m_handOverTimer; }
    QLabel* statusLabel() const { return m_statusLabel; }
    const QString& fileToOpen() const { return m_fileToOpen; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void closeSplash();
    void settingsHousekeeping();
    void fieldNames();
    // Says once a start that a settings write of the start itself failed.
    void sayIfNotSaved(const FileResult& written);

    OpenFamily& m_family;
    QString m_lastFilePath;
    QString m_fileToOpen;
    // A family left by a run that did not end cleanly was opened instead.
    bool m_openedLeftFamily = false;
    bool m_toldSettingsNotSaved = false;
    // Why no working folder could be made, in the system's words.
    QString m_runFolderProblem;
    QLabel* m_versionLabel = nullptr;
    QLabel* m_buildLabel = nullptr;
    QLabel* m_statusLabel = nullptr;
    QTimer* m_openFileTimer = nullptr;
    QTimer* m_handOverTimer = nullptr;
};

// The splash while it exists, else nullptr.
SplashWindow* splashWindow();
