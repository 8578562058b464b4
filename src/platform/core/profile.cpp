#include "platform/core/profile.h"

#include <limits>
#include <vector>

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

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

// One line of the file: its bytes as stored (line end included) and its text
// without the line end, which is what the parser looks at.
struct Line {
    QByteArray raw;
    QByteArray content;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

QByteArray trimmed(const QByteArray& b) {
    qsizetype from = 0;
    qsizetype to = b.size();
    while (from < to && isBlank(b[from])) ++from;
    while (to > from && isBlank(b[to - 1])) --to;
    return b.mid(from, to - from);
}

std::vector<Line> splitLines(QByteArray bytes) {
    // Editors may put a UTF-8 mark in front of a hand-edited file; it must not
    // hide the first section. It is kept in the bytes that are written back.
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        Line line;
        line.raw = bytes.mid(start, next - start);
        line.content = line.raw;
        while (!line.content.isEmpty() && (line.content.endsWith('\n') || line.content.endsWith('\r')))
            line.content.chop(1);
        if (start == 0 && line.content.startsWith("\xEF\xBB\xBF")) line.content.remove(0, 3);
        lines.push_back(std::move(line));
        start = next;
    }
    return lines;
}

QString decode(const QByteArray& b) {
    return text::fromCp1252(b);
}

bool sameName(const QByteArray& stored, const QString& wanted) {
    return decode(stored).compare(wanted, Qt::CaseInsensitive) == 0;
}

// The section name of a header line, or false when the line is no header.
bool sectionName(const QByteArray& content, QByteArray* name) {
    const QByteArray t = trimmed(content);
    if (!t.startsWith('[')) return false;
    const qsizetype close = t.lastIndexOf(']');
    if (close < 1) return false;
    *name = trimmed(t.mid(1, close - 1));
    return true;
}

// The key and value of a "key=value" line, or false for any other line.
bool keyValue(const QByteArray& content, QByteArray* key, QByteArray* value) {
    const QByteArray t = trimmed(content);
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('[')) return false;
    const qsizetype eq = t.indexOf('=');
    if (eq < 0) return false;
    *key = trimmed(t.left(eq));
    if (value) *value = trimmed(t.mid(eq + 1));
    return true;
}

struct Found {
    qsizetype header = -1;        // line index of the section header, -1: no such section
    qsizetype end = -1;           // first line after the section
    std::vector<qsizetype> keys;  // lines of the key within the section
};

Found locate(const std::vector<Line>& lines, const QString& section, const QString& key) {
    Found f;
    const auto n = static_cast<qsizetype>(lines.size());
    for (qsizetype i = 0; i < n; ++i) {
        QByteArray name;
        if (!sectionName(lines[i].content, &name)) continue;
        if (f.header >= 0) {
            f.end = i;
            break;
        }
        if (sameName(name, section)) f.header = i;
    }
    if (f.header < 0) return f;
    if (f.end < 0) f.end = n;
    for (qsizetype i = f.header + 1; i < f.end; ++i) {
        QByteArray k;
        if (keyValue(lines[i].content, &k, nullptr) && sameName(k, key)) f.keys.push_back(i);
    }
    return f;
}

QByteArray readFile(const QString& path, bool* ok) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *ok = !file.exists();
        return {};
    }
    *ok = true;
    return file.readAll();
}

bool valueOf(const QString& path, const QString& section, const QString& key, QByteArray* value) {
    bool ok = false;
    const std::vector<Line> lines = splitLines(readFile(path, &ok));
    const Found f = locate(lines, section, key);
    if (f.keys.empty()) return false;
    QByteArray k;
    keyValue(lines[f.keys.front()].content, &k, value);
    return true;
}

}  // namespace

QString readString(const QString& path, const QString& section, const QString& key, ValueText encoding) {
    QByteArray v;
    if (!valueOf(path, section, key, &v)) return {};
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    const qsizetype nul = v.indexOf('\0');
    if (nul >= 0) v.truncate(nul);
    if (encoding == ValueText::Utf8) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(v);
        // The cut counts characters, so that it never splits one.
        if (!utf8.hasError()) return text.left(MaxValueLength);
    }
    return decode(v.left(MaxValueLength));
}

int readInt(const QString& path, const QString& section, const QString& key) {
    const QString v = readString(path, section, key);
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

bool writeString(const QString& path, const QString& section, const QString& key, const QString& value,
                 ValueText encoding) {
    const auto badName = [](const QString& name, QChar forbidden) {
        return Trim(name).isEmpty() || name.contains(u'\r') || name.contains(u'\n') ||
               name.contains(QChar(0)) || name.contains(forbidden);
    };
    if (badName(section, u']') || badName(key, u'=')) return false;

    bool ok = false;
    const QByteArray original = readFile(path, &ok);
    if (!ok) return false;
    std::vector<Line> lines = splitLines(original);
    const Found f = locate(lines, section, key);

    QString safeValue = value;
    for (QChar& c : safeValue)
        if (c == u'\r' || c == u'\n' || c == QChar(0)) c = u' ';
    const QByteArray valueBytes =
        encoding == ValueText::Utf8 ? safeValue.toUtf8() : text::toCp1252(safeValue);
    const QByteArray crlf("\r\n");
    const auto ensureLineEnd = [&](qsizetype i) {
        if (!lines[i].raw.endsWith('\n')) lines[i].raw += crlf;
    };

    if (valueBytes.isEmpty()) {
        if (f.keys.empty()) return true;
        for (auto it = f.keys.rbegin(); it != f.keys.rend(); ++it) lines.erase(lines.begin() + *it);
    } else if (!f.keys.empty()) {
        // The key keeps the spelling it has in the file.
        Line& line = lines[f.keys.front()];
        QByteArray storedKey;
        keyValue(line.content, &storedKey, nullptr);
        const QByteArray lineEnd = line.raw.mid(line.content.size());
        line.content = storedKey + '=' + valueBytes;
        line.raw = line.content + lineEnd;
    } else if (f.header >= 0) {
        qsizetype after = f.end - 1;
        while (after > f.header && trimmed(lines[after].content).isEmpty()) --after;
        ensureLineEnd(after);
        const QByteArray content = text::toCp1252(Trim(key)) + '=' + valueBytes;
        lines.insert(lines.begin() + after + 1, Line{content + crlf, content});
    } else {
        if (!lines.empty()) {
            ensureLineEnd(lines.size() - 1);
            if (!trimmed(lines.back().content).isEmpty()) lines.push_back(Line{crlf, {}});
        }
        const QByteArray header = '[' + text::toCp1252(Trim(section)) + ']';
        lines.push_back(Line{header + crlf, header});
        const QByteArray content = text::toCp1252(Trim(key)) + '=' + valueBytes;
        lines.push_back(Line{content + crlf, content});
    }

    QByteArray out;
    out.reserve(original.size() + valueBytes.size() + 64);
    for (const Line& line : lines) out += line.raw;
    return fileStore().replace(path, out);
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
