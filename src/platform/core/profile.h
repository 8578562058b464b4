#pragma once
// Profile (INI) files with the rules of Windows profile files: "[section]"
// headers and "key=value" lines, stored in Windows-1252 with CR LF line ends.
//
// - Section and key names match in any letter case; the first matching
//   section is the one that counts, and in it the first matching key.
// - Blanks around names and values are not part of them; a value enclosed in
//   a pair of matching quotes is read without the quotes.
// - A value reads as at most MaxValueLength characters.
// - Writing changes only the one line it concerns: every other byte of the
//   file stays as it was. The file, the section and the key are created as
//   needed; the file is replaced atomically through the installed FileStore,
//   so a failed write leaves the old file intact. Writing an empty value
//   removes the key's line.
// - A missing file reads as a file without sections.
//
// Not QSettings: that re-encodes values and treats "/" in keys as groups.
// The one departure from Windows-1252 is ValueText::Utf8, which
// database/settingsfile uses for folder paths.

#include <QString>

namespace profile {

constexpr int MaxValueLength = 254;

// How a value's text is stored. Utf8 is for values that must read back
// exactly whatever characters they hold, such as folder paths: they are
// written in UTF-8, and read as UTF-8 when their bytes are valid UTF-8,
// else as Windows-1252 (so a value stored in Windows-1252 still reads as
// it was written). Names of sections and keys are always Windows-1252.
enum class ValueText { Cp1252, Utf8 };

// The key's text; "" when the file, the section or the key is missing.
QString readString(const QString& path, const QString& section, const QString& key,
                   ValueText encoding = ValueText::Cp1252);

// The key's value as a 16-bit integer: the leading decimal number of its text
// (blanks and one sign allowed). A missing key, a text without digits and a
// number outside -32768..32767 all read as 0.
int readInt(const QString& path, const QString& section, const QString& key);

// Stores key=value in section; an empty value removes the key (a missing key
// is no change and creates no file). Line breaks and NUL characters in the
// value become blanks, so that a value can never add lines of its own. A
// section or key name that could not be read back as written (empty, or
// holding a line break, "=" in a key, "]" in a section) is refused.
// Returns false when nothing could be written.
bool writeString(const QString& path, const QString& section, const QString& key, const QString& value,
                 ValueText encoding = ValueText::Cp1252);

// How a written profile file reaches the disk. The program uses the real
// one, which replaces the file atomically; tests install one that fails
// where they choose, as a full or broken disk would.
class FileStore {
public:
    virtual ~FileStore() = default;
    // Replaces the file at path by bytes; false when it could not.
    virtual bool replace(const QString& path, const QByteArray& bytes);
};

// Installs store; nullptr puts the real one back. The caller keeps ownership.
void installFileStore(FileStore* store);

}  // namespace profile
