#pragma once
// Fitting a text to the room it has on a page, measured in the document's
// current font: cut short with "..", broken into lines at its blanks, or
// moved to the next line. The page start and the report builders share
// them, so that no text runs into its neighbour or past a margin.

#include <QString>
#include <QStringList>

class PageDocument;

// The text on one line, cut short with ".." where it is wider than room;
// empty when not even its first letter fits.
QString OneLineThatFits(const PageDocument& doc, const QString& text, double room);
// The text in lines no wider than room, broken as the page document breaks
// every line (at a blank, after a hyphen joining a word, else a word cut
// short with ".."); runs of blanks read as one.
QStringList LinesThatFit(const PageDocument& doc, const QString& text, double room);
// The text in two lines at most, joined by CR LF: the text as it is where
// it fits one line; else its first line as the page document breaks it,
// then the rest, cut short where it does not fit the second. A line break inside the text
// reads as a blank, and runs of blanks as one.
QString TwoLinesThatFit(const PageDocument& doc, const QString& text, double room);
// Where a text that belongs at x on the line just printed goes: there when
// it fits between the line's end and the right margin, a blank apart from
// the line's end; else on the next line (lineHeight further down), as far
// right as x and the right margin let it. Sets the current position.
void PlaceBesideOrBelow(PageDocument& doc, const QString& text, double x, double lineHeight);
