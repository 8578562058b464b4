#pragma once
// A real file system of a few kilobytes, for a test that must meet the
// system's own "No space left on device": a tmpfs of the size asked for,
// mounted on a fresh folder in a mount namespace of the test's own thread,
// so that nothing outside the test sees it and it goes when the test
// process ends, even one that dies. Making it needs the right to mount
// (root, as on the CI machines); where that is missing the folder is empty
// and whyNot() says why, for the test to skip with.

#include <QString>
#include <QTemporaryDir>

namespace testfiles {

class SmallFileSystem {
public:
    explicit SmallFileSystem(qint64 bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // The mounted folder, ending in "/"; "" when none could be made.
    QString folder() const { return m_mounted ? m_dir.path() + u'/' : QString(); }
    QString whyNot() const { return m_whyNot; }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};

}  // namespace testfiles
