#pragma once
// Text helpers with the semantics the stored files and the windows rely on:
// single-byte Windows-1252 on disk, QString in memory. The code page goes
// through the program's own tables, so that every character gives exactly
// one byte.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace text {

// Windows-1252 byte for every character; a character the code page lacks
// becomes '?'. One character always gives one byte.
QByteArray toCp1252(QStringView s);
QString fromCp1252(const char* data, qsizetype size);
inline QString fromCp1252(const QByteArray& bytes) {
    return fromCp1252(bytes.constData(), bytes.size());
}
// The character a byte stands for, and the byte of a character ('?' if none).
QChar cp1252ToChar(unsigned char byte);
char charToCp1252(QChar c);
// The Windows-1252 bytes of s into out, which has room for s.size() bytes;
// and size bytes of data as characters into out, which has room for them.
void toCp1252(QStringView s, char* out);
void fromCp1252(const char* data, qsizetype size, QChar* out);

}  // namespace text

// Strips blanks only; tabs and line ends stay.
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);

// Upper case that never changes a text's length ("ß" stays as it is).
QString UCase(const QString& s);
QString LCase(const QString& s);

// Number text with a leading blank for non-negative numbers ("-3", " 42").
QString Str(long long n);

// The number at the start of a text: blanks skipped, an optional sign, digits
// and one decimal point; anything else ends it; no number gives 0.
double Val(const QString& s);

// Val's whole part (the fraction dropped), held to the int range: a number
// read from a file may have any number of digits.
int ValInt(const QString& s);

// Integer conversion rounding halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Values beyond the type's range give its largest or smallest value; NaN gives 0.
long long CInt(double d);

// The text padded with blanks or cut to exactly width characters.
QString FixedWidth(const QString& s, int width);

// Left$/Right$/Mid$ with the 1-based positions the file layouts are given in.
QString Left(const QString& s, qsizetype n);
QString Right(const QString& s, qsizetype n);
QString Mid(const QString& s, qsizetype start1, qsizetype n = -1);
// 1-based position of needle in s from start1, 0 when not found.
qsizetype InStr(const QString& s, const QString& needle, qsizetype start1 = 1);
