#include "database/namefit.h"

#include <QStringList>

#include "database/recordhelpers.h"

namespace {
const TextMeasurer* g_nameMeasurer = nullptr;

// A word too wide for its room, cut short with "..": its longest beginning
// that fits with the two dots, and never less than its first letter, so
// that a name that does not fit is shortened rather than left out.
QString cutShort(const QString& word, double room, const TextMeasurer& device) {
    for (qsizetype n = word.size() - 1; n > 1; --n) {
        const QString cut = word.left(n) + QStringLiteral("..");
        if (device.textWidth(cut) <= room) return cut;
    }
    return word.left(1) + QStringLiteral("..");
}
}  // namespace

QString TipText(const PersonRecord& p, bool trimDates) {
    const QString dob = trimDates ? Trim(p.DOB) : p.DOB.str();
    const QString dod = trimDates ? Trim(p.DOD) : p.DOD.str();
    return Trim(p.GivenNames) + QLatin1Char(' ') + Trim(p.FamName) + QStringLiteral("  (#") +
           QString::number(p.PerNum) + QStringLiteral("),   ") + dob + QStringLiteral(" - ") + dod;
}

QString PersonNameToFit(double widthTwips, const PersonRecord& person, const TextMeasurer& device) {
    const double w = widthTwips - 200;
    const QString fam = Trim(person.FamName);
    const QString given = Trim(person.GivenNames);
    const double wf = device.textWidth(fam);
    const double wg = device.textWidth(given);
    if (wg + wf <= w) return given + QLatin1Char(' ') + fam;

    // Only words followed by a blank are candidates, so the last given name
    // never appears in a shortened name; where not even the first fits, it
    // is cut short.
    const QStringList words = given.split(QLatin1Char(' '));
    QString fitted;
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        const QString candidate = fitted + QLatin1Char(' ') + words[i];
        if (device.textWidth(candidate) > w - wf) break;
        fitted = Trim(candidate);
    }
    if (fitted.isEmpty() && !given.isEmpty())
        fitted = cutShort(words[0], w - wf - device.textWidth(QStringLiteral(" ")), device);
    return fitted + QLatin1Char(' ') + fam;
}

QString PersonNameToFit(const OpenFamily& family, double widthTwips, int person, const TextMeasurer& device) {
    return PersonNameToFit(widthTwips, PersonToShow(family, person), device);
}

QString FittedPersonName(const OpenFamily& family, int person) {
    return PersonNameToFit(family, 4000, person, nameMeasurer());
}

const TextMeasurer& nameMeasurer() {
    static const FixedWidthMeasurer fallback;
    return g_nameMeasurer ? *g_nameMeasurer : fallback;
}

void setNameMeasurer(const TextMeasurer* measurer) {
    g_nameMeasurer = measurer;
}

QString TakeLineThatFits(const QString& text, double width, const TextMeasurer& device) {
    const double w = width - 200;
    const QString whole = Trim(text);
    if (whole.isEmpty() || device.textWidth(whole) <= w) return whole;

    // Only words followed by a blank are candidates, so the last word never
    // goes into the line; the caller takes the rest of the text itself. A
    // first word wider than the line is cut short.
    QString line;
    const QStringList words = whole.split(QLatin1Char(' '));
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        const QString candidate = line + QLatin1Char(' ') + words.at(i);
        if (device.textWidth(candidate) > w) break;
        line = Trim(candidate);
    }
    if (line.isEmpty()) return cutShort(words[0], w, device);
    return line;
}
