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
#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/core/text.h"

namespace profile {
namespace {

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
    // A UTF-8 or UTF-16 file holds every character; m_text is UTF-8 for both.
    if (text == ValueText::Utf8 || m_encoding != Encoding::Unmarked) return value.toUtf8();
    return text::toCp1252(value);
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

QString tooLargeToWrite() {
    return QStringLiteral("it would grow too large to be read again (more than %1 MB)")
        .arg(MaxFileSize >> 20);
}

// Why a file of this type and size is not read, or "".
QString refusal(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return QStringLiteral("it is a folder");
    if (!S_ISREG(st.st_mode)) return QStringLiteral("it is not an ordinary file");
    if (st.st_size > MaxFileSize) return tooLarge();
    return {};
}

// UTF-16 without a byte order mark, as some editors save it: the names of a
// settings file are ASCII, so the high byte of most of its characters is
// zero, and which byte of each pair that is says the byte order. Text in
// Windows-1252 or UTF-8 holds no zero byte at all. Such a file is read as
// the text behind the mark its zero bytes show, and written back as it
// came, without one; any other file is read as it is (the mark "").
QByteArray impliedMark(QByteArrayView b) {
    if (b.size() < 2 || b.startsWith("\xEF\xBB\xBF") || b.startsWith("\xFF\xFE") ||
        b.startsWith("\xFE\xFF") || indexOf(b, '\0') < 0)
        return {};
    qsizetype zeroEven = 0, zeroOdd = 0;
    for (qsizetype i = 0; i + 1 < b.size(); i += 2) {
        zeroEven += b[i] == '\0';
        zeroOdd += b[i + 1] == '\0';
    }
    // Most pairs hold a zero, nearly always on the same side: a letter whose
    // code ends in a zero byte (U+0100) is rare, bytes of no text at all
    // have zeros on both sides.
    const qsizetype pairs = b.size() / 2;
    if (zeroOdd * 2 >= pairs && zeroOdd > 4 * zeroEven) return QByteArray("\xFF\xFE");
    if (zeroEven * 2 >= pairs && zeroEven > 4 * zeroOdd) return QByteArray("\xFE\xFF");
    return {};
}

// The file's bytes as its Document reads them.
Document documentOf(const QByteArray& fileBytes) {
    return Document(impliedMark(fileBytes) + fileBytes);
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

qint64 nowInNanoseconds() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Beyond the tick the times tell, and a read costs no look at the bytes,
// even just after the program's own write. The time of the last change is
// the one nobody can set back.
bool timesMayHideAChange(const File::Stamp& stamp, qint64 now) {
    constexpr qint64 kSecond = 1'000'000'000;
    // A clock with fractions ticks in a hundredth of a second at the
    // coarsest; a tenth leaves room to spare.
    constexpr qint64 kFineTick = kSecond / 10;
    // FAT keeps its times in two seconds; a file system of whole seconds
    // stamps a change at 10.9 s as 10 s.
    constexpr qint64 kWholeSecondTick = 2 * kSecond;
    const bool wholeSeconds = stamp.changed % kSecond == 0 && stamp.modified % kSecond == 0;
    return stamp.changed > now - (wholeSeconds ? kWholeSecondTick : kFineTick);
}

QString readString(const QString& path, const QString& section, const QString& key) {
    QByteArray bytes;
    File::Stamp stamp;
    QString problem;
    if (readFileBytes(path, &bytes, &stamp, &problem) != Outcome::Read) return {};
    return documentOf(bytes).readString(section, key);
}

int readInt(const QString& path, const QString& section, const QString& key) {
    QByteArray bytes;
    File::Stamp stamp;
    QString problem;
    if (readFileBytes(path, &bytes, &stamp, &problem) != Outcome::Read) return 0;
    return documentOf(bytes).readInt(section, key);
}

File::File(const QString& path, LineEnd lineEnd, QString templatePath, filewriter::ReplaceOptions replace)
    : m_path(path),
      m_lineEnd(lineEnd),
      m_templatePath(std::move(templatePath)),
      m_replace(std::move(replace)) {}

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
                m_mark = impliedMark(bytes);
                m_document = Document(m_mark + bytes);
                m_bytes = bytes;
            }
            m_read = true;
            m_stamp = stamp;
            m_recent = timesMayHideAChange(stamp, nowInNanoseconds());
            m_lastSeen = m_bytes;
            m_seen = true;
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

QByteArray File::startOfMissingFile() const {
    // A file deleted while the program runs keeps what this run knew of it:
    // the sections of its template that nobody wrote to are settings too.
    if (m_seen) return m_lastSeen;
    if (m_templatePath.isEmpty()) return {};
    QByteArray bytes;
    Stamp stamp;
    QString problem;
    return readFileBytes(m_templatePath, &bytes, &stamp, &problem) == Outcome::Read ? bytes : QByteArray();
}

FileResult File::writeString(const QString& section, const QString& key, const QString& value,
                             ValueText text) {
    return write({Value{section, key, value, text}});
}

FileResult File::write(const std::vector<Value>& values) {
    if (!refresh()) return FileResult::failed(writestep::Read, m_path, m_problem);
    const bool missing = !m_read;
    const QByteArray start = missing ? startOfMissingFile() : m_bytes;
    // The text as the document reads it: behind the mark an unmarked UTF-16
    // file lacks, which it is written back without.
    const QByteArray mark = missing ? impliedMark(start) : m_mark;
    const QByteArray read = mark + start;
    QByteArray bytes = read;
    Document document = missing ? Document(bytes) : m_document;
    for (const Value& v : values) {
        // A value the file already reads back as it is keeps its bytes: a
        // setting nobody changed is never written again in another form.
        if (!v.value.isEmpty() && v.value.size() <= MaxValueLength &&
            document.readString(v.section, v.key) == v.value)
            continue;
        const std::optional<QByteArray> changed =
            document.withValue(v.section, v.key, v.value, v.text, m_lineEnd);
        if (!changed)
            return FileResult::failed(
                writestep::Write, m_path,
                QStringLiteral("[%1] %2 is no name a setting can have").arg(v.section, v.key));
        if (*changed == bytes) continue;
        bytes = *changed;
        document = Document(bytes);
    }
    // Removing keys a missing file never held makes no file; a value to
    // store makes it again, even one its last known bytes held.
    const bool onlyRemovals =
        std::all_of(values.begin(), values.end(), [](const Value& v) { return v.value.isEmpty(); });
    if (bytes == read && (!missing || onlyRemovals)) return {};
    bytes.remove(0, mark.size());
    if (bytes.size() > MaxFileSize) return FileResult::failed(writestep::Write, m_path, tooLargeToWrite());
    if (FileResult written = filewriter::replaceFile(m_path, bytes, m_replace); !written) return written;
    // Kept as written; the next read still checks the file.
    m_bytes = bytes;
    m_mark = mark;
    m_document = std::move(document);
    m_lastSeen = m_bytes;
    m_seen = true;
    struct stat st {};
    m_read = ::stat(QFile::encodeName(m_path).constData(), &st) == 0;
    m_stamp = m_read ? stampOf(st) : Stamp();
    m_recent = true;
    return {};
}

}  // namespace profile
