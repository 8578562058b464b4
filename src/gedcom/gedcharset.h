#pragma once
// The character sets GEDCOM files are written in, turned into the text the
// family's files can hold. Other programs write UTF-8, UTF-16, ANSEL, the
// old PC code page or Windows-1252; the family keeps Windows-1252, so every
// character it lacks becomes its base letter where it has one (C for C with
// an acute, e for e with a dot above) and "?" otherwise.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace gedcharset {

enum class Encoding {
    Windows1252,  // CHAR ANSI, ASCII, no CHAR, or anything we do not know
    Utf8,         // a UTF-8 byte-order mark, CHAR UTF-8, or valid UTF-8 with no CHAR
    Utf16LE,      // by its byte-order mark, or without one by the zero bytes of its first characters
    Utf16BE,
    Ansel,  // CHAR ANSEL: combining marks come before their letter
    Ibmpc,  // CHAR IBMPC: code page 437
};

// What the file says it is: its byte-order mark, else UTF-16 when its first
// six characters are ASCII in UTF-16, else the CHAR line of its header, else
// UTF-8 when it is valid UTF-8 with characters beyond ASCII.
Encoding DetectEncoding(const QByteArray& bytes);

// The whole file as text, decoded by DetectEncoding and folded into the
// Windows-1252 character set. A byte-order mark is dropped.
QString DecodeGedcom(const QByteArray& bytes);

// The whole file as text, decoded by DetectEncoding but not folded: every
// character the file names. Empty for a Windows-1252 file, whose letters
// the family holds as they are, unless it holds a byte the code page leaves
// undefined (a C1 control character, which DecodeGedcom folds to "?").
QString DecodeGedcomUnfolded(const QByteArray& bytes);

// Decoders for one character set; the text still holds every character
// the file names.
QString DecodeAnsel(const QByteArray& bytes);
QString DecodeIbmpc(const QByteArray& bytes);

// Each character Windows-1252 lacks becomes its base letter where it has
// one, else "?"; a combining mark left over after composing is dropped.
QString FoldToCp1252(const QString& text);

}  // namespace gedcharset
