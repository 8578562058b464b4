// Starting the desktop's opener for a page or a file, and hearing when it
// could not show it.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/waiting.h"
#include "windowhelpers/weblinks.h"

namespace {

// A desktop opener of our own making first on the search path: it writes down
// what it was asked to open and ends with the given exit status, as a real
// one does that finds no browser ("no method available", status 3).
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_bin.isValid());
        m_savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_savedPath);
        setUrlOpener({});
    }
    void TearDown() override { qputenv("PATH", m_savedPath); }

    // gated: the opener, once it has written down its target, waits until
    // the test lets it go (releaseOpener), however long that is.
    void installOpener(int exitStatus, bool gated = false) {
        if (gated) ASSERT_EQ(::mkfifo(QFile::encodeName(gateFile()).constData(), 0600), 0);
        const QString path = m_bin.path() + QStringLiteral("/xdg-open");
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(askedFile()) + "'\n" +
                     (gated ? "read go < '" + QFile::encodeName(gateFile()) + "'\n" : QByteArray()) +
                     "exit " + QByteArray::number(exitStatus) + "\n");
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QString gateFile() const { return m_bin.path() + QStringLiteral("/gate"); }
    // A line through the gated opener's pipe: opening it waits until the
    // opener is reading it.
    void releaseOpener() {
        QFile gate(gateFile());
        ASSERT_TRUE(gate.open(QIODevice::WriteOnly));
        ASSERT_EQ(gate.write("go\n"), 3);
    }
    static qsizetype openersRunning() {
        return QCoreApplication::instance()->findChildren<QProcess*>().size();
    }
    QString askedFile() const { return m_bin.path() + QStringLiteral("/asked"); }
    QString asked() const {
        QFile f(askedFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir m_bin;
    QByteArray m_savedPath;
};

TEST_F(FakeOpener, ItsExitStatusTellsWhetherThePageOrFileWasShown) {
    const QString page = QStringLiteral("https://example.org/contact.htm");
    const QString file = m_bin.path() + QStringLiteral("/My pages/index.htm");
    struct Case {
        int exitStatus;
        bool shown;
    } cases[] = {
        {0, true},
        {3, false},  // no browser found
        {4, false},  // the browser failed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exitStatus);
        installOpener(c.exitStatus);
        for (const QString& target : {page, file}) {
            SCOPED_TRACE(target.toStdString());
            QFile::remove(askedFile());
            int told = 0;
            const auto whenNotStarted = [&] { ++told; };
            EXPECT_EQ(target == page ? OpenWebAddress(target, whenNotStarted)
                                     : OpenLocalFile(target, whenNotStarted),
                      LinkOpened::Opened);
            // Its verdict comes once the opener has ended and is gone.
            testwait::until([&] { return openersRunning() == 0 && (c.shown || told > 0); },
                            "the opener's verdict");
            EXPECT_EQ(asked(), target);
            EXPECT_EQ(told, c.shown ? 0 : 1);
        }
    }
}

// An opener that tries one program after another may take seconds to find
// that none starts: its verdict still counts, however late, and nothing
// waits for it meanwhile. This opener gives its verdict only when the test
// lets it, after the call has come back and the event loop has turned: any
// wait of the call's own for the verdict has run out by then.
TEST_F(FakeOpener, ASlowOpenerIsStillHeardWhenItFails) {
    installOpener(3, true);
    int told = 0;
    EXPECT_EQ(OpenWebAddress(QStringLiteral("https://example.org/"), [&] { ++told; }), LinkOpened::Opened);
    // Back at once, with the opener still running.
    EXPECT_EQ(told, 0);
    EXPECT_EQ(openersRunning(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(told, 0);
    releaseOpener();
    testwait::until([&] { return told > 0; }, "the slow opener's failure was told");
    EXPECT_EQ(told, 1);
}

TEST(UrlOpener, AFailureKnownAtOnceIsToldAtOnce) {
    setUrlOpener([](const QUrl&) { return false; });
    int told = 0;
    EXPECT_EQ(OpenWebAddress(QStringLiteral("https://example.org/"), [&] { ++told; }),
              LinkOpened::NotStarted);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(OpenWebAddress(QStringLiteral("ftp://example.org/"), [&] { ++told; }), LinkOpened::Refused);
    EXPECT_EQ(told, 1);
    setUrlOpener({});
}

}  // namespace
