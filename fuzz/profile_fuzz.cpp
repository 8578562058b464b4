// Feeds arbitrary bytes to the profile reader as a settings file (Torvak.Ini
// or a profile file of the same form), reads keys from it as the program
// does, writes a key into it and checks that the key reads back as written.

#include <cstdint>
#include <cstdlib>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "platform/core/profile.h"

namespace {

// Keeps what a write would put on the disk, so that no run waits on one.
class KeptStore : public profile::FileStore {
public:
    bool replace(const QString&, const QByteArray& bytes) override {
        kept = bytes;
        return true;
    }
    QByteArray kept;
};

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The first section and key the bytes name, however they are written, so
// that the reads also reach keys that are there.
void firstNames(const QByteArray& bytes, QString& section, QString& key) {
    const qsizetype open = bytes.indexOf('[');
    const qsizetype close = open < 0 ? -1 : bytes.indexOf(']', open);
    if (close > open) section = QString::fromLatin1(bytes.mid(open + 1, close - open - 1));
    const qsizetype eq = bytes.indexOf('=', close + 1);
    if (eq > 0) {
        const qsizetype start = bytes.lastIndexOf('\n', eq - 1) + 1;
        key = QString::fromLatin1(bytes.mid(start, eq - start));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The profile reader reads files by their path; a folder in memory, where
    // there is one, spares each run the disk.
    static const QString folder =
        QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static const QString path = folder + QStringLiteral("/torvak-profile-fuzz-%1.ini").arg(qint64(getpid()));
    static KeptStore store;
    profile::installFileStore(&store);

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!writeFile(path, bytes)) std::abort();
    QString section = QStringLiteral("Configure"), key = QStringLiteral("UCaseFamname");
    firstNames(bytes, section, key);
    for (const auto encoding : {profile::ValueText::Cp1252, profile::ValueText::Utf8}) {
        if (profile::readString(path, section, key, encoding).size() > profile::MaxValueLength) std::abort();
        (void)profile::readString(path, QStringLiteral("FilePaths"), QStringLiteral("CurrentFile"), encoding);
    }
    const int number = profile::readInt(path, section, key);
    if (number < -32768 || number > 32767) std::abort();

    // A key written with names the writer takes reads back as written, and
    // an empty value removes it again.
    const QString value = QStringLiteral("C:\\Family \u00e9t\u00e9\\tree.tvk");
    for (const auto encoding : {profile::ValueText::Cp1252, profile::ValueText::Utf8}) {
        store.kept.clear();
        if (!profile::writeString(path, QStringLiteral("Fuzz Section"), QStringLiteral("FuzzKey"), value,
                                  encoding))
            std::abort();
        if (!writeFile(path, store.kept)) std::abort();
        if (profile::readString(path, QStringLiteral("fuzz section"), QStringLiteral("fuzzkey"), encoding) !=
            value)
            std::abort();
        if (!profile::writeString(path, QStringLiteral("Fuzz Section"), QStringLiteral("FuzzKey"), QString(),
                                  encoding))
            std::abort();
        if (!writeFile(path, store.kept)) std::abort();
        if (!profile::readString(path, QStringLiteral("Fuzz Section"), QStringLiteral("FuzzKey"), encoding)
                 .isEmpty())
            std::abort();
        if (!writeFile(path, bytes)) std::abort();
    }
    profile::installFileStore(nullptr);
    QFile::remove(path);
    return 0;
}
