#pragma once
// Reading a generated page back as a browser would: the bytes decoded as
// Windows-1252 and parsed by an HTML5 parser (gumbo), so that tests see which
// elements and attributes the page really has and what text it shows.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace webtest {

struct ParsedPage {
    QStringList tags;                           // every element, in document order
    QList<QPair<QString, QString>> attributes;  // name (lower case) and decoded value
    QString text;                               // all text nodes, joined
    QString title;
    QStringList hrefs;        // decoded HREF values
    QStringList anchorNames;  // decoded NAME values of A elements
    // The code page a META element declares (charset, or the charset of an
    // HTTP-EQUIV Content-Type), in lower case; empty when none does.
    QString charset;
    // The parse errors of the HTML5 parser, the page read as a document
    // that starts with "<!DOCTYPE html>" (the pages carry no doctype).
    int parseErrors = 0;
};

ParsedPage parsePage(const QByteArray& bytes);

// What a strict reader of the page's markup finds wrong, beyond what the
// lenient HTML5 parser repairs: an end tag that does not close the element
// opened last, an element left open at the end, an end tag of an element
// that has none, a tag or attribute that is not well formed, and a "<" or
// "&" in text that starts no tag or reference.
QStringList strictProblems(const QByteArray& bytes);

}  // namespace webtest
