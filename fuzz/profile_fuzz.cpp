// Feeds arbitrary bytes to the profile reader as a settings file (Torvak.Ini
// or a profile file of the same form), reads keys from it as the program
// does, writes a key into it and checks that the key reads back as written
// and that the rest of the file still reads as it did.

#include <cstdint>
#include <cstdlib>

#include <QString>

#include "platform/core/profile.h"

namespace {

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
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const profile::Document file(bytes);
    QString section = QStringLiteral("Configure"), key = QStringLiteral("UCaseFamname");
    firstNames(bytes, section, key);
    const QString before = file.readString(section, key);
    if (before.size() > profile::MaxValueLength) std::abort();
    (void)file.readString(QStringLiteral("FilePaths"), QStringLiteral("CurrentFile"));
    const int number = file.readInt(section, key);
    if (number < -32768 || number > 32767) std::abort();

    // A key written with names the writer takes reads back as written, an
    // empty value removes it again, and the key read before is untouched.
    const QString value = QStringLiteral("C:\\Family \u00e9t\u00e9\\tree.tvk");
    const QString fuzzSection = QStringLiteral("Fuzz Section"), fuzzKey = QStringLiteral("FuzzKey");
    const bool sameKey = section.trimmed().compare(fuzzSection, Qt::CaseInsensitive) == 0 &&
                         key.trimmed().compare(fuzzKey, Qt::CaseInsensitive) == 0;
    for (const auto text : {profile::ValueText::CodePage, profile::ValueText::Utf8}) {
        for (const auto lineEnd : {profile::LineEnd::Lf, profile::LineEnd::CrLf}) {
            const auto written = file.withValue(fuzzSection, fuzzKey, value, text, lineEnd);
            if (!written) std::abort();
            const profile::Document after(*written);
            if (after.readString(QStringLiteral("fuzz section"), QStringLiteral("fuzzkey")) != value)
                std::abort();
            if (!sameKey && after.readString(section, key) != before) std::abort();
            const auto removed = after.withValue(fuzzSection, fuzzKey, QString(), text, lineEnd);
            if (!removed) std::abort();
            if (!profile::Document(*removed).readString(fuzzSection, fuzzKey).isEmpty()) std::abort();
        }
    }
    return 0;
}
