#pragma once
// Profile (INI) files with the rules of Windows profile files: "[section]"
// headers and "key=value" lines.
//
// - Section and key names match in any letter case; the first matching
//   section is the one that counts, and in it the first matching key.
// - Blanks around names and values are not part of them; a value enclosed in
//   a pair of matching quotes is read without the quotes.
// - A value reads as at most MaxValueLength characters.
// - Lines end in LF, CR LF or CR alone, in any mix: a file from any editor
//   reads the same.
// - The text is what a user's editor writes: UTF-16 (either byte order) or
//   UTF-8 behind a byte order mark, UTF-16 without a mark (its zero bytes
//   show it and its byte order: a File and readString hand the Document the
//   text behind the mark it lacks, and a File writes it back without one);
//   otherwise each name and value reads as UTF-8 where its bytes are valid
//   UTF-8, else as Windows-1252.
// - Writing changes only the lines it concerns (an empty value removes the
//   key's lines) and writes the whole file back in the encoding it has,
//   every line ending in the one line end the caller names. The file, the
//   section and the key are created as needed; the file is replaced through
//   the program's one writer (filewriter::replaceFile), so a failed write
//   leaves the old file byte for byte as it was and says why. A value the
//   file already reads back as it is written is not written again, so that
//   a setting nobody changed keeps the bytes it has.
// - A missing file reads as a file without sections. Only an ordinary file
//   of at most MaxFileSize bytes is read: a pipe, a device or a folder is
//   never opened for reading, so nothing waits on it or reads without end;
//   and no file larger is written.
//
// Not QSettings: that re-encodes values and treats "/" in keys as groups.

#include <optional>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QString>

#include "platform/core/fileresult.h"
#include "platform/core/filewriter.h"

namespace profile {

constexpr int MaxValueLength = 254;

// A settings file holds a few kilobytes; a file a thousand times larger is
// not one, and reading it would only cost the user's memory.
constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

// How a value's text is stored in a file in Windows-1252 (a file without a
// byte order mark and without UTF-16's zero bytes). CodePage values are
// Windows-1252 there, a character the code page lacks becoming "?"; Utf8 is
// for values that must read back exactly whatever characters they hold,
// such as folder paths. A UTF-8 or UTF-16 file stores every value in its own
// encoding, every character as it is.
enum class ValueText { CodePage, Utf8 };

// The line end every line of a written file gets.
enum class LineEnd { Lf, CrLf };

// The text of a profile file as parsed, with its sections found once, so that
// reading a key does not parse the file again.
class Document {
public:
    Document() = default;
    // Any bytes parse; what is neither a header nor a key line is kept as it is.
    explicit Document(const QByteArray& fileBytes);

    // The key's text; "" when the section or the key is missing.
    QString readString(const QString& section, const QString& key) const;
    // The key's value as a 16-bit integer: the leading decimal number of its
    // text (blanks and one sign allowed). A missing key, a text without
    // digits and a number outside -32768..32767 all read as 0.
    int readInt(const QString& section, const QString& key) const;

    // The whole file as it is with key=value stored in section; an empty
    // value removes the key (the file as read when it has no such key). Line breaks and NUL characters in the
    // value become blanks, so that a value can never add lines of its own. A section or key name that could
    // not be read back as written (empty, or holding a line break, "=" in a key, "]" in a section) is refused
    // (nullopt).
    std::optional<QByteArray> withValue(const QString& section, const QString& key, const QString& value,
                                        ValueText text, LineEnd lineEnd) const;
    // Whether value, stored as text, reads back as it is: a letter the file's
    // encoding lacks would come back as "?".
    bool keeps(const QString& value, ValueText text) const;

private:
    enum class Encoding { Unmarked, Utf8, Utf16LE, Utf16BE };
    struct Line {
        qsizetype start = 0;
        qsizetype length = 0;  // without its line end
    };
    struct Section {
        qsizetype header = 0;  // line of the header
        qsizetype end = 0;     // first line after the section
        // The first line of each key by folded name, once the section was asked for.
        mutable bool indexed = false;
        mutable QHash<QString, qsizetype> keys;
    };

    QByteArrayView lineBytes(qsizetype line) const;
    const Section* section(const QString& name) const;
    // The first line of the key in the section, or -1.
    qsizetype keyLine(const Section& section, const QString& key) const;
    QByteArray encodedName(const QString& name) const;
    QByteArray encodedValue(const QString& value, ValueText text) const;

    QByteArray m_file;  // as read, for a write that changes nothing
    Encoding m_encoding = Encoding::Unmarked;
    // The file without its mark; a UTF-16 file is kept as UTF-8, so that every
    // line is bytes whichever encoding the file has.
    QByteArray m_text;
    std::vector<Line> m_lines;
    std::vector<Section> m_sections;           // the first section of each name, in file order
    QHash<QString, qsizetype> m_sectionIndex;  // where in m_sections, by folded name
};

// The key's text in the file at path, "" when the file, the section or the
// key is missing or the file cannot be read. For profile files read once or
// twice in a run; a file read often is kept in a File.
QString readString(const QString& path, const QString& section, const QString& key);
// readInt of Document on the file at path, 0 when it cannot be read.
int readInt(const QString& path, const QString& section, const QString& key);

// One value a write stores: key=value in section, as Document::withValue says.
struct Value {
    QString section;
    QString key;
    QString value;
    ValueText text = ValueText::CodePage;
};

// A profile file on disk, read once and kept. Each read checks that the file
// is still the one read (its identity, size and times; a file changed while
// its times cannot yet tell a change is compared byte for byte), so that a
// change made by someone else is seen.
class File {
public:
    // A file that is missing when a write comes is made anew from what this
    // run last read of it, or, when the run never read it, from the file at
    // templatePath (when given). replace says how the file is replaced.
    File(const QString& path, LineEnd lineEnd, QString templatePath = {},
         filewriter::ReplaceOptions replace = {});

    const QString& path() const { return m_path; }
    // Why the file cannot be read ("it is a folder", "it is not an ordinary
    // file", the system's error text, ...); "" when it can or is missing.
    QString problem();

    QString readString(const QString& section, const QString& key);
    int readInt(const QString& section, const QString& key);
    // Stores every value in order and writes the file once, when that
    // changes it (removing a missing key creates no file): all of them or,
    // when the write fails, none. Refused with its reason when the file
    // cannot be read (it is left as it is), a name cannot be stored, or the
    // file would grow past MaxFileSize, which no reader takes.
    [[nodiscard]] FileResult write(const std::vector<Value>& values);
    [[nodiscard]] FileResult writeString(const QString& section, const QString& key, const QString& value,
                                         ValueText text = ValueText::CodePage);
    // Document::keeps for the file as it now is.
    bool keeps(const QString& value, ValueText text = ValueText::CodePage);

    // What identifies the version of the file that was read.
    struct Stamp {
        quint64 device = 0, inode = 0;
        qint64 size = 0, modified = 0, changed = 0;  // times in nanoseconds
        bool operator==(const Stamp&) const = default;
    };

private:
    bool refresh();
    // What a write into a missing file starts from.
    QByteArray startOfMissingFile() const;

    QString m_path;
    LineEnd m_lineEnd;
    QString m_templatePath;
    filewriter::ReplaceOptions m_replace;
    QString m_problem;
    bool m_read = false;    // m_bytes and m_document hold the file as m_stamp says
    bool m_recent = false;  // the file was changed too lately for its times to tell a change
    Stamp m_stamp;
    QByteArray m_bytes;
    QByteArray m_mark;  // the byte order mark an unmarked UTF-16 file is read behind
    Document m_document;
    // The file as this run last read or wrote it, kept when it goes missing.
    QByteArray m_lastSeen;
    bool m_seen = false;
};

// True while a file with these times, looked at when the clock shows now (in
// nanoseconds), may have been changed again without its times showing it:
// the system stamps files from a clock that moves in ticks, so a second
// change within the same tick leaves the times as they were. A file system
// that keeps whole seconds (its times have no fraction) ticks in seconds,
// or in two on the oldest ones.
bool timesMayHideAChange(const File::Stamp& stamp, qint64 now);

}  // namespace profile
