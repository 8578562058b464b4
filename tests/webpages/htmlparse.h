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
};

ParsedPage parsePage(const QByteArray& bytes);

}  // namespace webtest
