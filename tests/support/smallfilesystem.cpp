#include "support/smallfilesystem.h"

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>

#include <QFile>

namespace testfiles {

namespace {

QString systemWords(const char* what) {
    return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

SmallFileSystem::SmallFileSystem(qint64 bytes) {
    if (!m_dir.isValid()) {
        m_whyNot = QStringLiteral("no temporary folder to mount on");
        return;
    }
    // A mount namespace of this thread alone, its mounts kept from the
    // system's: the test's file system is seen by nobody else and cannot
    // outlive the process.
    if (::unshare(CLONE_NEWNS) != 0) {
        m_whyNot = systemWords("no mount namespace of its own (unshare)");
        return;
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        m_whyNot = systemWords("the mounts could not be made private");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        m_whyNot = systemWords("no tmpfs could be mounted");
        return;
    }
    m_mounted = true;
}

SmallFileSystem::~SmallFileSystem() {
    if (m_mounted) ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

}  // namespace testfiles
