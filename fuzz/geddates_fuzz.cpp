// Feeds arbitrary text to the GEDCOM date reader and fitter as the value of
// one DATE line, and checks what it stores: never wider than the family's
// date field, a date of which nothing fits stored as the unknown date, and
// a date that names a year keeping one of its years.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QString>
#include <QStringList>

#include "database/dates.h"
#include "gedcom/geddates.h"

namespace {

constexpr int kDateWidth = 12;

bool allDigits(QStringView s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

bool isEra(const QString& bareWord) {
    return bareWord == u"bc" || bareWord == u"b.c" || bareWord == u"bce" || bareWord == u"b.c.e";
}

struct Year {
    int value = 0;
    bool era = false;  // an era stands right after it
};

// The years a word names: "1850", "(1850)", "1850?", "?1850", "1750/51" and
// both ends of "1486-1487", each a number of three or four digits; a day,
// a short year or a word with letters names none.
void yearsOfWord(const QString& word, bool era, std::vector<Year>& years) {
    QString w = geddates::BareWord(word);
    if (w.endsWith(u'?'))
        w.chop(1);
    else if (w.startsWith(u'?'))
        w.remove(0, 1);
    QString end;
    if (const qsizetype dash = std::max(w.indexOf(u'-'), w.indexOf(u'\u2013')); dash > 0) {
        end = w.mid(dash + 1);
        w.truncate(dash);
        if (!allDigits(end) || end.size() > 4) return;
    }
    const qsizetype slash = w.indexOf(u'/');
    const QString year = slash < 0 ? w : w.left(slash);
    if (slash >= 0 && (!allDigits(w.mid(slash + 1)) || w.size() - slash - 1 > 4)) return;
    if (!allDigits(year) || year.size() < 3 || year.size() > 4) return;
    years.push_back({year.toInt(), era});
    if (end.size() >= 3) years.push_back({end.toInt(), era});
}

// The years of a date as its words are split, up to an alternative ("1148
// or 55": only the first counts).
std::vector<Year> yearsOf(const QString& text) {
    QString clean = text;
    for (QChar& c : clean)
        if (c.unicode() < 32) c = u' ';
    const QStringList words = clean.split(u' ', Qt::SkipEmptyParts);
    std::vector<Year> years;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (geddates::BareWord(words[i]) == u"or") break;
        yearsOfWord(words[i], i + 1 < words.size() && isEra(geddates::BareWord(words[i + 1])), years);
    }
    return years;
}

// What is stored keeps a year of the date, and with it the era written
// right after it.
bool keepsAYear(const QString& value, const QString& stored) {
    const std::vector<Year> given = yearsOf(value);
    if (given.empty()) return true;
    for (const Year& kept : yearsOf(stored))
        for (const Year& year : given)
            if (kept.value == year.value && (kept.era || !year.era)) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A DATE line is one line of a file; longer inputs only slow the search.
    if (size > 512) return 0;
    const QString value = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const geddates::FittedDate fitted = geddates::FitDate(value, kDateWidth);
    if (fitted.text.size() > kDateWidth) std::abort();
    if (fitted.fit == geddates::Fit::LeftOut && fitted.text != UnknownDate) std::abort();
    // A date that is stored at all keeps its year: a person's age and the
    // lists read it there.
    if (fitted.fit != geddates::Fit::LeftOut && !keepsAYear(value, fitted.text)) std::abort();
    // What is stored is read again when the family is exported and imported:
    // it must fit as it stands.
    const geddates::FittedDate again = geddates::FitDate(fitted.text, kDateWidth);
    if (again.text.size() > kDateWidth) std::abort();
    return 0;
}
