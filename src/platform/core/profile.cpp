#include "platform/core/profile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/core/text.h"

namespace profile {
namespace {

FileStore*& installedStore() {
    static FileStore* store = nullptr;
    return store;
}

FileStore& fileStore() {
    static FileStore real;
    FileStore* store = installedStore();
    return store ? *store : real;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

QByteArrayView trimmed(QByteArrayView b) {
    qsizetype from = 0;
    qsizetype to = b.size();
    while (from < to && isBlank(b[from])) ++from;
    while (to > from && isBlank(b[to - 1])) --to;
    return b.sliced(from, to - from);
}

qsizetype indexOf(QByteArrayView b, char c) {
    const char* const found = std::find(b.begin(), b.end(), c);
    return found == b.end() ? -1 : found - b.begin();
}

// A name or value of a file without a mark: UTF-8 where its bytes are valid
// UTF-8 (what a UTF-8 editor writes, and the program's own paths), else
// Windows-1252. Plain ASCII reads the same either way.
QString decode(QByteArrayView b) {
    if (std::all_of(b.begin(), b.end(), [](char c) { return uchar(c) < 0x80; }))
        return QString::fromLatin1(b);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(b);
    return utf8.hasError() ? text::fromCp1252(b.data(), b.size()) : text;
}

QString folded(const QString& name) {
    return name.toCaseFolded();
}

// The section name of a header line, or false when the line is no header.
bool sectionName(QByteArrayView content, QByteArrayView* name) {
    const QByteArrayView t = trimmed(content);
    if (t.isEmpty() || t.front() != '[') return false;
    qsizetype close = t.size() - 1;
    while (close > 0 && t[close] != ']') --close;
    if (close < 1) return false;
    *name = trimmed(t.sliced(1, close - 1));
    return true;
}

// The key and value of a "key=value" line, or false for any other line.
bool keyValue(QByteArrayView content, QByteArrayView* key, QByteArrayView* value) {
    const QByteArrayView t = trimmed(content);
    if (t.isEmpty() || t.front() == ';' || t.front() == '[') return false;
    const qsizetype eq = indexOf(t, '=');
    if (eq < 0) return false;
    *key = trimmed(t.first(eq));
    if (value) *value = trimmed(t.sliced(eq + 1));
    return true;
}

}  // namespace

Document::Document(const QByteArray& fileBytes) : m_file(fileBytes) {
    if (fileBytes.startsWith("\xEF\xBB\xBF")) {
        m_encoding = Encoding::Utf8;
        m_text = fileBytes.mid(3);
    } else if (fileBytes.startsWith("\xFF\xFE") || fileBytes.startsWith("\xFE\xFF")) {
        const bool little = fileBytes.startsWith("\xFF\xFE");
        m_encoding = little ? Encoding::Utf16LE : Encoding::Utf16BE;
        QStringDecoder utf16(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        m_text = QString(utf16.decode(QByteArrayView(fileBytes).sliced(2))).toUtf8();
    } else {
        m_text = fileBytes;
    }

    // Lines end at LF, CR LF or a CR alone, as editors on any system leave them.
    const qsizetype size = m_text.size();
    const char* const data = m_text.constData();
    for (qsizetype start = 0; start < size;) {
        qsizetype end = start;
        while (end < size && data[end] != '\n' && data[end] != '\r') ++end;
        m_lines.push_back({start, end - start});
        start = end + (end + 1 < size && data[end] == '\r' && data[end + 1] == '\n' ? 2 : 1);
    }

    const auto count = static_cast<qsizetype>(m_lines.size());
    Section* current = nullptr;
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArrayView content = lineBytes(i);
        QByteArrayView name;
        if (sectionName(content, &name)) {
            if (current) current->end = i;
            current = nullptr;
            // Only the first section of a name counts.
            const QString key = folded(decode(name));
            if (m_sectionIndex.contains(key)) continue;
            m_sectionIndex.insert(key, qsizetype(m_sections.size()));
            current = &m_sections.emplace_back(Section{i, count, false, {}});
        }
    }
}

qsizetype Document::keyLine(const Section& section, const QString& key) const {
    // A section's keys are found the first time it is asked for: a file may
    // hold many sections that the program never reads.
    if (!section.indexed) {
        for (qsizetype i = section.header + 1; i < section.end; ++i) {
            QByteArrayView name;
            if (!keyValue(lineBytes(i), &name, nullptr)) continue;
            const QString folded = decode(name).toCaseFolded();
            if (!section.keys.contains(folded)) section.keys.insert(folded, i);
        }
        section.indexed = true;
    }
    return section.keys.value(folded(key), -1);
}

QByteArrayView Document::lineBytes(qsizetype line) const {
    const Line& l = m_lines[static_cast<size_t>(line)];
    return QByteArrayView(m_text).sliced(l.start, l.length);
}

const Document::Section* Document::section(const QString& name) const {
    const auto it = m_sectionIndex.constFind(folded(name));
    return it == m_sectionIndex.cend() ? nullptr : &m_sections[size_t(it.value())];
}

QString Document::readString(const QString& sectionName, const QString& key) const {
    const Section* s = section(sectionName);
    const qsizetype line = s ? keyLine(*s, key) : -1;
    if (line < 0) return {};
    QByteArrayView k, v;
    keyValue(lineBytes(line), &k, &v);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    const qsizetype nul = indexOf(v, '\0');
    if (nul >= 0) v.truncate(nul);
    // The cut counts characters, so that it never splits one.
    return decode(v).left(MaxValueLength);
}

int Document::readInt(const QString& section, const QString& key) const {
    const QString v = readString(section, key);
    qsizetype i = 0;
    while (i < v.size() && (v[i] == u' ' || v[i] == u'\t')) ++i;
    bool negative = false;
    if (i < v.size() && (v[i] == u'-' || v[i] == u'+')) negative = v[i++] == u'-';
    long long n = 0;
    for (; i < v.size() && v[i] >= u'0' && v[i] <= u'9'; ++i) {
        n = n * 10 + (v[i].unicode() - u'0');
        // A hand-edited number too large for the setting is no setting at all.
        if (n > 32768) return 0;
    }
    if (negative) n = -n;
    if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max()) return 0;
    return static_cast<int>(n);
}

QByteArray Document::encodedName(const QString& name) const {
    return m_encoding == Encoding::Unmarked ? text::toCp1252(name) : name.toUtf8();
}

QByteArray Document::encodedValue(const QString& value, ValueText text) const {
    if (text == ValueText::Utf8) return value.toUtf8();
    const QByteArray cp1252 = text::toCp1252(value);
    return m_encoding == Encoding::Unmarked ? cp1252 : text::fromCp1252(cp1252).toUtf8();
}

bool Document::keeps(const QString& value, ValueText text) const {
    return decode(encodedValue(value, text)) == value;
}

std::optional<QByteArray> Document::withValue(const QString& sectionName, const QString& key,
                                              const QString& value, ValueText text, LineEnd lineEnd) const {
    const auto badName = [](const QString& name, QChar forbidden) {
        return Trim(name).isEmpty() || name.contains(u'\r') || name.contains(u'\n') ||
               name.contains(QChar(0)) || name.contains(forbidden);
    };
    if (badName(sectionName, u']') || badName(key, u'=')) return std::nullopt;

    QString safeValue = value;
    for (QChar& c : safeValue)
        if (c == u'\r' || c == u'\n' || c == QChar(0)) c = u' ';
    const QByteArray valueBytes = encodedValue(safeValue, text);
    const QByteArray eol = lineEnd == LineEnd::Lf ? QByteArray("\n") : QByteArray("\r\n");

    const auto count = static_cast<qsizetype>(m_lines.size());
    const Section* s = section(sectionName);
    const qsizetype line = s ? keyLine(*s, key) : -1;
    const bool hasKey = line >= 0;

    // Lines to drop, the line to replace and the line after which a new key
    // goes (-1: none of these).
    std::vector<bool> dropped;
    qsizetype replaced = -1, insertAfter = -1;
    QByteArray newLine;
    bool newSection = false;
    if (valueBytes.isEmpty()) {
        if (!hasKey) return m_file;
        // Every line of the key in its section goes, not only the one read.
        dropped.assign(static_cast<size_t>(count), false);
        const QString wanted = folded(key);
        for (qsizetype i = s->header + 1; i < s->end; ++i) {
            QByteArrayView k;
            if (keyValue(lineBytes(i), &k, nullptr) && folded(decode(k)) == wanted) dropped[size_t(i)] = true;
        }
    } else if (hasKey) {
        // The key keeps the spelling it has in the file.
        QByteArrayView storedKey;
        keyValue(lineBytes(line), &storedKey, nullptr);
        replaced = line;
        newLine = storedKey.toByteArray() + '=' + valueBytes;
    } else if (s) {
        // A new key goes to the end of its section, before its blank lines.
        insertAfter = s->end - 1;
        while (insertAfter > s->header && trimmed(lineBytes(insertAfter)).isEmpty()) --insertAfter;
        newLine = encodedName(Trim(key)) + '=' + valueBytes;
    } else {
        newSection = true;
    }

    QByteArray out;
    out.reserve(m_text.size() + count + valueBytes.size() + 64);
    for (qsizetype i = 0; i < count; ++i) {
        if (!dropped.empty() && dropped[size_t(i)]) continue;
        if (i == replaced) {
            out += newLine;
        } else {
            out += lineBytes(i);
        }
        out += eol;
        if (i == insertAfter) out += newLine + eol;
    }
    if (newSection) {
        if (count > 0 && !trimmed(lineBytes(count - 1)).isEmpty()) out += eol;
        out += '[' + encodedName(Trim(sectionName)) + ']' + eol;
        out += encodedName(Trim(key)) + '=' + valueBytes + eol;
    }

    switch (m_encoding) {
        case Encoding::Unmarked:
            return out;
        case Encoding::Utf8:
            return QByteArray("\xEF\xBB\xBF") + out;
        case Encoding::Utf16LE:
        case Encoding::Utf16BE: {
            QStringEncoder utf16(
                m_encoding == Encoding::Utf16LE ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                QStringEncoder::Flag::WriteBom);
            return QByteArray(utf16.encode(QString::fromUtf8(out)));
        }
    }
    return out;
}

namespace {

File::Stamp stampOf(const struct stat& st) {
    const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString tooLarge() {
    return QStringLiteral("it is too large (more than %1 MB)").arg(MaxFileSize >> 20);
}

// Why a file of this type and size is not read, or "".
QString refusal(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return QStringLiteral("it is a folder");
    if (!S_ISREG(st.st_mode)) return QStringLiteral("it is not an ordinary file");
    if (st.st_size > MaxFileSize) return tooLarge();
    return {};
}

enum class Outcome { Read, Missing, Refused };

// The whole of an ordinary file, or why not. The type is known before the
// file is opened, so that a pipe or a device is never opened; the opened
// file is checked again, for it may have been swapped in between.
Outcome readFileBytes(const QString& path, QByteArray* bytes, File::Stamp* stamp, QString* problem) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Outcome::Missing;
        *problem = systemError(errno);
        return Outcome::Refused;
    }
    *problem = refusal(st);
    if (!problem->isEmpty()) return Outcome::Refused;

    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return Outcome::Missing;
        *problem = systemError(errno);
        return Outcome::Refused;
    }
    const auto fail = [&](const QString& why) {
        ::close(fd);
        *problem = why;
        return Outcome::Refused;
    };
    if (::fstat(fd, &st) != 0) return fail(systemError(errno));
    *problem = refusal(st);
    if (!problem->isEmpty()) return fail(*problem);

    // The file may grow while it is read: never more than the limit.
    bytes->resize(qsizetype(st.st_size) + 1);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes->size()) {
            if (got > MaxFileSize) return fail(tooLarge());
            bytes->resize(std::min<qsizetype>(got * 2, MaxFileSize + 1));
        }
        const ssize_t n = ::read(fd, bytes->data() + got, size_t(bytes->size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(systemError(errno));
        if (n == 0) break;
        got += n;
    }
    bytes->truncate(got);
    ::close(fd);
    *stamp = stampOf(st);
    return Outcome::Read;
}

// True while a file's times may not yet show a change made after them: the
// system stamps files from a clock that moves in ticks (a hundredth of a
// second at the coarsest), and a second write within the same tick leaves
// the times as they were. The time of the last change is the one nobody can
// set back. Beyond this the times tell, and a read costs no look at the
// bytes, even just after the program's own write.
bool tooRecent(const File::Stamp& stamp) {
    using namespace std::chrono;
    constexpr qint64 kTicksOfTheFileClock = 100'000'000;  // 0.1 s in nanoseconds
    const qint64 now = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return stamp.changed > now - kTicksOfTheFileClock;
}

}  // namespace

QString readString(const QString& path, const QString& section, const QString& key) {
    QByteArray bytes;
    File::Stamp stamp;
    QString problem;
    if (readFileBytes(path, &bytes, &stamp, &problem) != Outcome::Read) return {};
    return Document(bytes).readString(section, key);
}

int readInt(const QString& path, const QString& section, const QString& key) {
    QByteArray bytes;
    File::Stamp stamp;
    QString problem;
    if (readFileBytes(path, &bytes, &stamp, &problem) != Outcome::Read) return 0;
    return Document(bytes).readInt(section, key);
}

File::File(const QString& path, LineEnd lineEnd) : m_path(path), m_lineEnd(lineEnd) {}

bool File::refresh() {
    if (m_read && !m_recent) {
        struct stat st {};
        if (::stat(QFile::encodeName(m_path).constData(), &st) == 0 && stampOf(st) == m_stamp) return true;
    }
    QByteArray bytes;
    Stamp stamp;
    m_problem.clear();
    switch (readFileBytes(m_path, &bytes, &stamp, &m_problem)) {
        case Outcome::Read:
            if (!m_read || bytes != m_bytes) {
                m_document = Document(bytes);
                m_bytes = bytes;
            }
            m_read = true;
            m_stamp = stamp;
            m_recent = tooRecent(stamp);
            return true;
        case Outcome::Missing:
        case Outcome::Refused:
            break;
    }
    m_read = false;
    m_bytes.clear();
    m_document = Document();
    return m_problem.isEmpty();
}

QString File::problem() {
    refresh();
    return m_problem;
}

QString File::readString(const QString& section, const QString& key) {
    refresh();
    return m_document.readString(section, key);
}

int File::readInt(const QString& section, const QString& key) {
    refresh();
    return m_document.readInt(section, key);
}

bool File::keeps(const QString& value, ValueText text) {
    refresh();
    return m_document.keeps(value, text);
}

bool File::writeString(const QString& section, const QString& key, const QString& value, ValueText text) {
    if (!refresh()) return false;
    const std::optional<QByteArray> bytes = m_document.withValue(section, key, value, text, m_lineEnd);
    if (!bytes) return false;
    if (*bytes == m_bytes) return true;
    if (!fileStore().replace(m_path, *bytes)) return false;
    // Kept as written; the next read still checks the file, which a store
    // in a test may not have written at all.
    m_bytes = *bytes;
    m_document = Document(m_bytes);
    struct stat st {};
    m_read = ::stat(QFile::encodeName(m_path).constData(), &st) == 0;
    m_stamp = m_read ? stampOf(st) : Stamp();
    m_recent = true;
    return true;
}

bool FileStore::replace(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void installFileStore(FileStore* store) {
    installedStore() = store;
}

}  // namespace profile
