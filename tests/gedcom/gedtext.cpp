#include "gedtext.h"

#include "gedcom/gedcharset.h"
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
    const PersonRecord& p = r.persons.at(size_t(n - 1));
    return Trim(p.GivenNames) + QLatin1Char(' ') + Trim(p.FamName);
}

}  // namespace gedtext
