#include "print/textfit.h"

#include <algorithm>

#include "platform/print/pagedocument.h"

QString OneLineThatFits(const PageDocument& doc, const QString& text, double room) {
    if (doc.textWidth(text) <= room) return text;
    for (qsizetype n = text.size() - 1; n > 0; --n) {
        const QString cut = text.left(n).trimmed() + QStringLiteral("..");
        if (doc.textWidth(cut) <= room) return cut;
    }
    return QString();
}

QStringList LinesThatFit(const PageDocument& doc, const QString& text, double room) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (doc.textWidth(longer) <= room) {
            line = longer;
            continue;
        }
        if (!line.isEmpty()) lines.append(line);
        line = OneLineThatFits(doc, word, room);
    }
    if (!line.isEmpty() || lines.isEmpty()) lines.append(line);
    return lines;
}

namespace {

// Cut short, and at least the two dots that say something was left out.
QString shortened(const PageDocument& doc, const QString& text, double room) {
    const QString cut = OneLineThatFits(doc, text, room);
    return cut.isEmpty() ? QStringLiteral("..") : cut;
}

}  // namespace

QString TwoLinesThatFit(const PageDocument& doc, const QString& text, double room) {
    const bool broken = text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!broken && doc.textWidth(text) <= room) return text;
    QString flat = text;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    flat = flat.simplified();
    if (doc.textWidth(flat) <= room) return flat;
    const QStringList words = flat.split(QLatin1Char(' '));
    QString first;
    qsizetype k = 0;
    for (; k < words.size(); ++k) {
        const QString longer = first.isEmpty() ? words[k] : first + QLatin1Char(' ') + words[k];
        if (doc.textWidth(longer) > room) break;
        first = longer;
    }
    if (first.isEmpty()) {
        first = shortened(doc, words[0], room);
        k = 1;
    }
    const QString rest = words.mid(k).join(QLatin1Char(' '));
    if (rest.isEmpty()) return first;
    return first + QStringLiteral("\r\n") + shortened(doc, rest, room);
}

void PlaceBesideOrBelow(PageDocument& doc, const QString& text, double x, double lineHeight) {
    const double width = doc.textWidth(text);
    const double right = doc.pageWidth() - doc.marginRight();
    const double gap = doc.textWidth(QStringLiteral(" "));
    if (doc.currentX() + gap <= x && x + width <= right) {
        doc.setCurrentX(x);
        return;
    }
    doc.setCurrentY(doc.currentY() + lineHeight);
    doc.setCurrentX(std::max(doc.marginLeft(), std::min(x, right - width)));
}
