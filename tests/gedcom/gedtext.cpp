/*
 * Builds GEDCOM test input from lines of text and runs it through the same steps the importer
 * takes. Lines are joined with CR LF and encoded as Windows-1252 bytes. Those bytes are then
 * decoded and split back into lines, and the result goes to the converter. dateRead flattens the
 * program's reading of a date into one pipe-separated string, so tests can compare two dates by
 * meaning rather than spelling.
 */
#include "gedtext.h"

#include "gedcom/gedcharset.h"
#include "gedcom/geddates.h"
#include "gedcom/gedlines.h"
#include "platform/core/text.h"

namespace gedtext {

QByteArray bytesOf(const QStringList& lines) {
    return text::toCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

gedcom::GedcomText textOfBytes(const QByteArray& bytes) {
    gedcom::GedcomText g;
    g.bytes = bytes;
    g.text = gedcharset::DecodeGedcom(bytes);
    // The lines come from splitting the decoded text rather than from the caller's list, so
    // decoding and line ends are exercised as they would be for a real file.
    g.lines = gedlines::SplitLines(g.text);
    return g;
}

gedcom::GedcomText textOf(const QStringList& lines) {
    return textOfBytes(bytesOf(lines));
}

QStringList file(const QStringList& records) {
    return QStringList{QStringLiteral("0 HEAD")} + records + QStringList{QStringLiteral("0 TRLR")};
}

gedcom::ImportResult convert(const QStringList& records) {
    return gedcom::ConvertGedcom(textOf(file(records)));
}

QString nameOf(const gedcom::ImportResult& r, int n) {
    // n counts from 1, so person 1 is persons[0].
    const PersonRecord& p = r.persons.at(size_t(n - 1));
    return Trim(p.GivenNames) + QLatin1Char(' ') + Trim(p.FamName);
}

QString dateRead(const QString& date) {
    if (Trim(date).isEmpty()) return QString();
    const geddates::DateMeaning m = geddates::ReadDateMeaning(date);
    auto point = [](const geddates::DateMeaning::Point& p) {
        return QStringLiteral("%1.%2.%3").arg(p.day).arg(p.month).arg(p.year);
    };
    QStringList parts;
    if (m.reading) {
        parts << m.reading->qualifier << m.reading->calendar << point(m.reading->first)
              << (m.reading->second ? point(*m.reading->second) : QString())
              << QString::number(m.reading->uncertain) << QString::number(m.reading->everyWordRead);
    }
    auto year = [](const std::optional<long long>& y) {
        return y ? QString::number(*y) : QStringLiteral("-");
    };
    // The year parts show "-" when absent, which keeps every field in place, so two strings match
    // only when each part matches.
    parts << m.phrase << year(m.ageYear) << year(m.listYear) << year(m.strictYear)
          << (m.fullDay ? m.fullDay->toString(Qt::ISODate) : QString());
    return parts.join(u'|');
}

}  // namespace gedtext
