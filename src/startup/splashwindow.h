#pragma once
// The splash window, first window of every run. Its load prepares the
// settings folder, this run's private working folder, the settings file and
// the renameable field names, and asks for the start-up password; its
// activation opens the start-up family file (the command line's, or the last
// one when [Configure] AutoStart is 2) and its timers hand over to the main
// window.

#include <QStringList>
#include <QTime>
#include <QWidget>

class QLabel;
class QTimer;

// A fresh working folder inside the settings folder (which ends with "/"),
// named by the time as "hhmmss", with "-2", "-3", ... added when that name is
// taken, so that two runs never share one. Made private (owner only).
// Returns the folder with a trailing "/", or "" when none could be made.
QString MakeRunFolder(const QString& settingsFolder, const QTime& now);

// The absolute path of an existing file or folder; "" when it does not exist.
QString LongPathName(const QString& path);

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();

    // The load steps; false when the program must end (the password
    // question was left through Exit).
    bool Form_Load();
    void Form_Activate();
    void openStartupFamily();
    void openFileAndHandOver();
    void handOver();

    QTimer* Timer1() const { return m_timer1; }
    QTimer* Timer2() const { return m_timer2; }
    QLabel* statusLabel() const { return m_status; }
    const QString& FileToOpen() const { return m_fileToOpen; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void closeSplash();
    void settingsHousekeeping();
    void fieldNames();

    QString m_lastFilePath;
    QString m_fileToOpen;
    QLabel* m_label10 = nullptr;
    QLabel* m_lblBuild = nullptr;
    QLabel* m_status = nullptr;
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
};

// The splash while it exists, else nullptr.
SplashWindow* splashWindow();
