/*
 * Fits text to a width measured in the page document's current font: one line cut short with "..",
 * lines wrapped at blanks, at most two lines joined by CR LF, or a place beside or below the last
 * line. Every measure goes through doc.textWidth and every break through doc.wrappedLines, so
 * results follow whatever font is set before the call.
 */
#include "print/textfit.h"

#include <algorithm>

#include "platform/print/pagedocument.h"

QString OneLineThatFits(const PageDocument& doc, const QString& text, double room) {
    if (doc.textWidth(text) <= room) return text;
    // Drops one character at a time from the end, trimming blanks before the dots. For example,
    // "Smithson" in room for "Smith.." tries "Smithso.." and "Smiths.." before answering
    // "Smith..". It stops at one character, then answers empty.
    for (qsizetype n = text.size() - 1; n > 0; --n) {
        const QString cut = text.left(n).trimmed() + QStringLiteral("..");
        if (doc.textWidth(cut) <= room) return cut;
    }
    return QString();
}

QStringList LinesThatFit(const PageDocument& doc, const QString& text, double room) {
    // Splitting with SkipEmptyParts and joining with one blank turns runs of blanks into one
    // before wrapping.
    QStringList lines =
        doc.wrappedLines(text.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' ')), room);
    // Callers always get at least one line.
    if (lines.isEmpty()) lines.append(QString());
    return lines;
}

namespace {

// Cut short, and at least the two dots that say something was left out
// where they fit.
QString shortened(const PageDocument& doc, const QString& text, double room) {
    const QString cut = OneLineThatFits(doc, text, room);
    const QString dots = QStringLiteral("..");
    return cut.isEmpty() && doc.textWidth(dots) <= room ? dots : cut;
}

}  // namespace

QString TwoLinesThatFit(const PageDocument& doc, const QString& text, double room) {
    // A text holding a line break is never answered unchanged, even when it measures narrow
    // enough.
    const bool broken = text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!broken && doc.textWidth(text) <= room) return text;
    QString flat = text;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    flat = flat.simplified();
    if (doc.textWidth(flat) <= room) return flat;
    // The first line as the page breaks it; the rest joined again as it
    // stood, a line that ended after a hyphen joined without a blank.
    const QStringList lines = doc.wrappedLines(flat, room);
    if (lines.isEmpty()) return QString();
    QString rest;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // A line ending in a hyphen joins the next one without a blank.
        if (!rest.isEmpty() && !rest.endsWith(QLatin1Char('-'))) rest += QLatin1Char(' ');
        rest += lines[i];
    }
    // The text wrapped to a single line, so no second line follows.
    if (rest.isEmpty()) return lines[0];
    return lines[0] + QStringLiteral("\r\n") + shortened(doc, rest, room);
}

void PlaceBesideOrBelow(PageDocument& doc, const QString& text, double x, double lineHeight) {
    const double width = doc.textWidth(text);
    const double right = doc.pageWidth() - doc.marginRight();
    const double gap = doc.textWidth(QStringLiteral(" "));
    // The text may stay on this line only with at least a blank's width between the line's end and
    // x.
    if (doc.currentX() + gap <= x && x + width <= right) {
        doc.setCurrentX(x);
        return;
    }
    doc.setCurrentY(doc.currentY() + lineHeight);
    // If x would push the text past the right margin, it moves left to end at that margin, but
    // never left of the left margin.
    doc.setCurrentX(std::max(doc.marginLeft(), std::min(x, right - width)));
}
