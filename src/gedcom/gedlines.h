#pragma once
// The lines of a GEDCOM file: splitting the text at its line ends, taking a
// line apart into level, id, tag and value, and the small tests the import
// makes on lines.
//
// Every program ends its lines its own way: CR LF, LF, CR alone or LF CR
// all end a line here, and a last line without a line end is a line too.

#include <cstddef>
#include <cstring>

#include <QString>
#include <QStringList>
#include <QStringView>

namespace gedlines {

// Longest line kept; the rest of a longer line is dropped, so that one
// line cannot take all memory. No field holds more than 200 characters,
// and a note line is cut at this length.
constexpr qsizetype kMaxLineLength = 32 * 1024;

// The text's lines, each with its leading blanks removed (trailing blanks
// are kept: a CONC line continues the one before it with them).
QStringList SplitLines(const QString& text);

// One line taken apart. A line is "LEVEL [@ID@] TAG [VALUE]"; one without
// a level number (text that another program wrapped onto a line of its
// own) has level -1 and no tag.
struct GedLine {
    int level = -1;
    QStringView xref;  // "@I1@", or empty
    QStringView tag;
    // Everything after the tag, the blank that separates the value
    // included, as the line holds it: " Farmer" for "1 OCCU Farmer".
    QStringView rest;
    // A line without a level number that a reader takes as going on from
    // the line before it, as the import does in individual and note
    // records: the reader gives it a level, tag and rest stay empty and its
    // words are the line's own.
    bool wrapped = false;

    bool is(QStringView t) const { return tag == t; }
    // A tag written in the code, compared as it stands: the import asks
    // this of every line of a file several times.
    template <std::size_t N>
    bool is(const char16_t (&t)[N]) const {
        return tag.size() == qsizetype(N - 1) &&
               (N == 1 || std::memcmp(tag.utf16(), t, (N - 1) * sizeof(char16_t)) == 0);
    }
    // The value without its separating blank.
    QStringView value() const { return rest.isEmpty() ? rest : rest.sliced(1); }
};

GedLine ParseLine(QStringView line);

// A line without a level number, which the import keeps as a continuation
// of what stands before it.
bool IsLooseLine(QStringView line);

// True for a word of 3 or 4 capital letters A to Z: the shape of the
// standard tags.
bool IsGedTag(QStringView word);

// The line without trailing blanks.
QStringView RightTrimmed(QStringView line);

// A text value as it was before it was written: every "@@" one "@" again
// (GEDCOM doubles each "@" of a text, so that none reads as a link).
QString Unescaped(QStringView value);

// The id between the "@"s of a pointer value such as "@I12@", with its
// "@"s; empty when the value is not a pointer.
QStringView PointerOf(QStringView value);

}  // namespace gedlines
