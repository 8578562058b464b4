// Starting the desktop's opener for a page or a file, and hearing when it
// could not show it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

    void installOpener(int exitStatus) {
        const QString path = m_bin.path() + QStringLiteral("/xdg-open");
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(askedFile()) + "'\nexit " +
                     QByteArray::number(exitStatus) + "\n");
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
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
        LinkOpened result;
    } cases[] = {
        {0, LinkOpened::Opened},
        {3, LinkOpened::NotStarted},  // no browser found
        {4, LinkOpened::NotStarted},  // the browser failed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exitStatus);
        installOpener(c.exitStatus);
        EXPECT_EQ(OpenWebAddress(page), c.result);
        EXPECT_EQ(asked(), page);
        EXPECT_EQ(OpenLocalFile(file), c.result);
        EXPECT_EQ(asked(), file);
    }
}

}  // namespace
