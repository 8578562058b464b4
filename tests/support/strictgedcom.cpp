/*
 * Reads GEDCOM bytes into a tree of Node records and gathers every rule it finds broken as a
 * message with its line, going on past each one rather than stopping. read decodes Windows-1252,
 * splits on CR LF, matches each line against the line shape and unescapes its value into a flat
 * list, then build turns each level-0 line and the deeper lines after it into a record. The DATEs
 * of INDI and FAM records then go through DateGrammar, and every pointer must name a record.
 * notesOf and oneWayLinks work on the finished File. DateGrammar keeps one read position, m_at,
 * which its productions move forward as they match.
 */
#include "support/strictgedcom.h"

#include <QRegularExpression>
#include <QSet>

#include "platform/core/text.h"

namespace strictged {

namespace {

// Checked against each line without its CR LF, because the split in read has already removed them.
constexpr qsizetype kMaxLine = 255;

// A text value with its "@@" single; false when an "@" stands alone.
bool unescape(const QString& raw, QString& out) {
    out.clear();
    qsizetype i = 0;
    // A calendar escape may open a date.
    if (raw.startsWith(QStringLiteral("@#D"))) {
        // The search starts at 3, past "@#D"; an escape with no closing "@" fails the whole value.
        const qsizetype close = raw.indexOf(u'@', 3);
        if (close < 0) return false;
        out = raw.left(close + 1);
        i = close + 1;
    }
    for (; i < raw.size(); ++i) {
        if (raw[i] != u'@') {
            out += raw[i];
            continue;
        }
        // An "@" at the end or followed by anything else fails, leaving out partly filled; "++i"
        // skips the second "@" of a pair.
        if (i + 1 >= raw.size() || raw[i + 1] != u'@') return false;
        out += u'@';
        ++i;
    }
    return true;
}

// Node flat[i] with the lines below it as its children; i moves past them.
Node build(const QList<Node>& flat, int& i) {
    // Levels 0,1,2,1 give one record with two children, the first of which holds the level-2 line;
    // a line deeper than one below its parent is passed over here and dropped from the tree.
    Node n = flat[i++];
    while (i < flat.size() && flat[i].level > n.level) {
        if (flat[i].level == n.level + 1)
            n.children.append(build(flat, i));
        else
            ++i;  // a skipped level: already reported
    }
    return n;
}

// Stores addresses into the finished tree, so read calls it only once every record has been
// appended and the lists no longer move.
void collectPointers(const Node& n, QList<const Node*>& out) {
    if (n.pointer) out.append(&n);
    for (const Node& c : n.children) collectPointers(c, out);
}

// Every DATE below a record is a DATE_VALUE (readDateValue, below).
void checkDates(const Node& n, QStringList& errors) {
    // Recurses to every depth, so a DATE under BIRT is checked just as one directly under the
    // record is.
    for (const Node& c : n.children) {
        if (c.tag == u"DATE" && !isDateValue(c.value))
            errors << QStringLiteral("line %1: not a GEDCOM 5.5.1 date: %2").arg(c.line).arg(c.value);
        checkDates(c, errors);
    }
}

// Looks only at the record's direct children, and leaves out lines with the tag whose value is
// text rather than a pointer.
QStringList pointersOf(const Node& record, const QString& tag) {
    QStringList ids;
    for (const Node* n : record.all(tag))
        if (n->pointer) ids << n->value;
    return ids;
}

}  // namespace

// Returns the first match only; the pointer stays valid while children is left unchanged.
const Node* Node::child(const QString& t) const {
    for (const Node& c : children)
        if (c.tag == t) return &c;
    return nullptr;
}

QList<const Node*> Node::all(const QString& t) const {
    QList<const Node*> out;
    for (const Node& c : children)
        if (c.tag == t) out.append(&c);
    return out;
}

// Only direct children count, in their order: value "a", CONT "b", CONC "c" gives "a\nbc".
QString Node::text() const {
    QString t = value;
    for (const Node& c : children) {
        if (c.tag == u"CONT") t += u'\n' + c.value;
        if (c.tag == u"CONC") t += c.value;
    }
    return t;
}

// A linear search that returns the first record carrying the xref when several do.
const Node* File::record(const QString& xref) const {
    for (const Node& r : records)
        if (r.xref == xref) return &r;
    return nullptr;
}

QList<const Node*> File::recordsTagged(const QString& tag) const {
    QList<const Node*> out;
    for (const Node& r : records)
        if (r.tag == tag) out.append(&r);
    return out;
}

File read(const QByteArray& bytes) {
    File file;
    const QString text = text::fromCp1252(bytes);
    // A file ending in CR LF splits into a last empty piece, which is dropped; empty bytes give
    // one empty piece, so no lines and no error.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.isEmpty() || !lines.last().isEmpty()) {
        file.errors << QStringLiteral("the last line has no CR LF");
    } else {
        lines.removeLast();
    }
    // The level is 0 or 1 to 99 without a leading zero; the xref and the tag take letters, digits
    // and "_"; "1 NAME " gives an empty value.
    static const QRegularExpression shape(
        QStringLiteral("^(0|[1-9][0-9]?) (?:(@[A-Za-z0-9_]+@) )?([A-Za-z0-9_]+)(?: (.*))?$"));
    static const QRegularExpression pointer(QStringLiteral("^@[A-Za-z0-9_]+@$"));

    QList<Node> flat;  // the lines in order, before they become a tree
    int previousLevel = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        // Too long a line is reported but still read.
        if (l.size() > kMaxLine) file.errors << where + QStringLiteral("longer than 255 characters");
        // The split removes only CR LF pairs, so a lone CR or LF stays inside a line.
        if (l.contains(u'\r') || l.contains(u'\n')) file.errors << where + QStringLiteral("a stray line end");
        const QRegularExpressionMatch m = shape.match(l);
        if (!m.hasMatch()) {
            file.errors << where + QStringLiteral("not a GEDCOM line: ") + l;
            // An unmatched line is dropped and does not change previousLevel, so the next line is
            // judged against the last good one.
            continue;
        }
        Node n;
        n.line = i + 1;
        n.level = m.captured(1).toInt();
        n.xref = m.captured(2);
        n.tag = m.captured(3);
        const QString raw = m.captured(4);
        // previousLevel starts at -1, so the first line must be level 0; after level 1, a level-3
        // line is reported.
        if (n.level > previousLevel + 1) file.errors << where + QStringLiteral("a level skipped");
        previousLevel = n.level;
        // A pointer keeps its "@" signs as written, which is also how xref captures them, so the
        // two compare equal in File::record.
        if (pointer.match(raw).hasMatch()) {
            n.pointer = true;
            n.value = raw;
        } else if (!unescape(raw, n.value)) {
            file.errors << where + QStringLiteral("an \"@\" that is not doubled: ") + l;
        }
        // A continuation must sit under some line and open no record of its own.
        if ((n.tag == u"CONT" || n.tag == u"CONC") && (n.level == 0 || !n.xref.isEmpty()))
            file.errors << where + QStringLiteral("a continuation that continues nothing");
        flat.append(n);
    }
    // Lines before the first level-0 line are skipped; each build call takes a whole record and
    // moves i past it.
    for (int i = 0; i < flat.size();) {
        if (flat[i].level == 0)
            file.records.append(build(flat, i));
        else
            ++i;  // under no record: already reported
    }

    // Only INDI and FAM records have their dates checked; dates elsewhere are not read.
    for (const Node& r : file.records)
        if (r.tag == u"INDI" || r.tag == u"FAM") checkDates(r, file.errors);

    QList<const Node*> pointers;
    for (const Node& r : file.records) collectPointers(r, pointers);
    for (const Node* p : pointers) {
        if (!file.record(p->value)) {
            file.errors << QStringLiteral("line %1: %2 names no record").arg(p->line).arg(p->value);
        }
    }
    return file;
}

// A NOTE that points to a record adds its pointer as written, since text starts from the value.
QString notesOf(const Node& individual) {
    QStringList notes;
    for (const Node* n : individual.all(QStringLiteral("NOTE"))) notes << n->text();
    return notes.join(u'\n');
}

// Checks each direction separately, so one missing back line is reported once from each side where
// both sides exist, and a family naming a missing person counts as a problem too; a result reads
// like "@F1@ HUSB @I1@ without FAMS".
QStringList oneWayLinks(const File& file) {
    QStringList problems;
    for (const Node* fam : file.recordsTagged(QStringLiteral("FAM"))) {
        for (const auto& [tag, back] : {std::pair{QStringLiteral("HUSB"), QStringLiteral("FAMS")},
                                        std::pair{QStringLiteral("WIFE"), QStringLiteral("FAMS")},
                                        std::pair{QStringLiteral("CHIL"), QStringLiteral("FAMC")}}) {
            for (const QString& id : pointersOf(*fam, tag)) {
                const Node* person = file.record(id);
                if (!person || !pointersOf(*person, back).contains(fam->xref))
                    problems << fam->xref + u' ' + tag + u' ' + id + QStringLiteral(" without ") + back;
            }
        }
    }
    for (const Node* indi : file.recordsTagged(QStringLiteral("INDI"))) {
        for (const QString& id : pointersOf(*indi, QStringLiteral("FAMS"))) {
            const Node* fam = file.record(id);
            if (!fam || !(pointersOf(*fam, QStringLiteral("HUSB")).contains(indi->xref) ||
                          pointersOf(*fam, QStringLiteral("WIFE")).contains(indi->xref)))
                problems << indi->xref + QStringLiteral(" FAMS ") + id +
                                QStringLiteral(" not a partner there");
        }
        for (const QString& id : pointersOf(*indi, QStringLiteral("FAMC"))) {
            const Node* fam = file.record(id);
            if (!fam || !pointersOf(*fam, QStringLiteral("CHIL")).contains(indi->xref))
                problems << indi->xref + QStringLiteral(" FAMC ") + id + QStringLiteral(" not a child there");
        }
    }
    return problems;
}

namespace {

// The sizes the grammar gives its productions.
constexpr qsizetype kMaxDateValue = 35;
// Counted from the start of a DATE, its calendar escape included, so "850" alone fails while "850
// B.C." passes.
constexpr qsizetype kMinDate = 4;
constexpr qsizetype kMaxPhrase = 35;
constexpr int kLastDay = 31;

// The productions of the date grammar over the characters of one value:
// each takes, from where the reader stands, exactly what its production
// spells and moves past it, or answers nothing and leaves the reader where
// it stood.
class DateGrammar {
public:
    // Holds a reference, so the text must outlive the grammar; readDateValue keeps it alive for
    // the whole call.
    explicit DateGrammar(const QString& text) : m_text(text) {}

    std::optional<DateValue> dateValue() {
        if (m_text.isEmpty() || m_text.size() > kMaxDateValue) return std::nullopt;
        // The alternatives are tried in this order, each from position 0 and each only counted
        // when it reaches the end: "ABT 1850" fails the phrase and INT forms, then approximated
        // reads it.
        for (const auto& alternative :
             {&DateGrammar::phraseAlone, &DateGrammar::interpreted, &DateGrammar::approximated,
              &DateGrammar::range, &DateGrammar::period, &DateGrammar::dateAlone}) {
            m_at = 0;
            if (std::optional<DateValue> v = (this->*alternative)(); v && atEnd()) return v;
        }
        return std::nullopt;
    }

private:
    bool atEnd() const { return m_at == m_text.size(); }

    // The literal as written, letter case included.
    bool take(QStringView literal) {
        if (!QStringView(m_text).sliced(m_at).startsWith(literal)) return false;
        m_at += literal.size();
        return true;
    }

    // A whole run of digits of min to max of them.
    std::optional<int> number(qsizetype min, qsizetype max) {
        // Takes the whole run of digits or nothing: "12345" with a maximum of 4 fails rather than
        // reading "1234", and the position stays put.
        qsizetype end = m_at;
        while (end < m_text.size() && m_text[end] >= u'0' && m_text[end] <= u'9') ++end;
        const qsizetype n = end - m_at;
        if (n < min || n > max) return std::nullopt;
        const int value = QStringView(m_text).sliced(m_at, n).toInt();
        m_at = end;
        return value;
    }

    // (DATE_PHRASE), up to the value's end.
    std::optional<QString> phrase() {
        const qsizetype start = m_at;
        // The phrase must run to the value's last character, as in "INT 1850 (about)", so nothing
        // may follow it.
        if (!take(u"(") || !m_text.endsWith(u')')) return std::nullopt;
        const QString text = m_text.mid(m_at, m_text.size() - 1 - m_at);
        if (text.isEmpty() || text.size() > kMaxPhrase || text.contains(u'(') || text.contains(u')')) {
            m_at = start;
            return std::nullopt;
        }
        m_at = m_text.size();
        return text;
    }

    std::optional<DateValue> phraseAlone() {
        const std::optional<QString> p = phrase();
        if (!p) return std::nullopt;
        return DateValue{QStringLiteral("("), {}, {}, *p};
    }

    std::optional<DateValue> interpreted() {
        if (!take(u"INT ")) return std::nullopt;
        const std::optional<Date> d = date();
        if (!d || !take(u" ")) return std::nullopt;
        const std::optional<QString> p = phrase();
        if (!p) return std::nullopt;
        return DateValue{QStringLiteral("INT"), d, {}, *p};
    }

    // Each keyword restarts at position 0; the callers and dateValue check that the date reaches
    // the end.
    std::optional<DateValue> keywordAndDate(std::initializer_list<const char16_t*> keywords) {
        for (const char16_t* k : keywords) {
            m_at = 0;
            if (!take(QStringView(k)) || !take(u" ")) continue;
            if (const std::optional<Date> d = date()) return DateValue{QString::fromUtf16(k), d, {}, {}};
        }
        return std::nullopt;
    }

    std::optional<DateValue> approximated() { return keywordAndDate({u"ABT", u"CAL", u"EST"}); }

    // BET DATE AND DATE, FROM DATE TO DATE.
    std::optional<DateValue> twoDates(QStringView keyword, QStringView joiner) {
        m_at = 0;
        if (!take(keyword) || !take(u" ")) return std::nullopt;
        const std::optional<Date> first = date();
        if (!first || !take(u" ") || !take(joiner) || !take(u" ")) return std::nullopt;
        const std::optional<Date> second = date();
        if (!second) return std::nullopt;
        return DateValue{keyword.toString(), first, second, {}};
    }

    std::optional<DateValue> range() {
        // BET is kept only when it reaches the end; otherwise BEF and AFT are tried from the
        // start.
        if (std::optional<DateValue> between = twoDates(u"BET", u"AND"); between && atEnd()) return between;
        return keywordAndDate({u"BEF", u"AFT"});
    }

    std::optional<DateValue> period() {
        if (std::optional<DateValue> fromTo = twoDates(u"FROM", u"TO"); fromTo && atEnd()) return fromTo;
        // "FROM 1800 TO 1850" is taken whole first; "FROM 1800" fails that and is read here.
        if (std::optional<DateValue> from = keywordAndDate({u"FROM"}); from && atEnd()) return from;
        return keywordAndDate({u"TO"});
    }

    std::optional<DateValue> dateAlone() {
        const std::optional<Date> d = date();
        if (!d) return std::nullopt;
        return DateValue{QString(), d, {}, {}};
    }

    // DATE: [DATE_CALENDAR_ESCAPE ]DATE_CALENDAR, at least four characters.
    std::optional<Date> date() {
        const qsizetype start = m_at;
        QString calendar;
        // A Gregorian escape is taken and dropped, so calendar stays empty and the forms read
        // Gregorian years.
        if (take(u"@#DJULIAN@ "))
            calendar = QStringLiteral("@#DJULIAN@");
        else
            take(u"@#DGREGORIAN@ ");
        const qsizetype calendarStart = m_at;
        // The longest form first: a day is no year, a month no day.
        for (const auto& form :
             {&DateGrammar::dayMonthYear, &DateGrammar::monthYear, &DateGrammar::yearAlone}) {
            m_at = calendarStart;
            // "JAN 1850" fails dayMonthYear, because "JAN" is no number, and monthYear reads it.
            std::optional<Date> d = (this->*form)(calendar.isEmpty());
            if (!d) continue;
            // A form shorter than four characters ends the search, since the later forms would be
            // shorter still.
            if (m_at - start < kMinDate) break;
            d->calendar = calendar;
            return d;
        }
        m_at = start;
        return std::nullopt;
    }

    // YEAR_GREG (NUMBER, or NUMBER/DIGIT DIGIT) or, in the Julian
    // calendar, YEAR (NUMBER of three or four digits).
    bool year(Date& d, bool gregorian) {
        // Three or four digits in both calendars; only a Gregorian year may go on with "/" and two
        // digits, as in "1699/00", so a Julian "1699/00" leaves "/00" unread and fails at the end
        // check.
        const std::optional<int> y = number(3, 4);
        if (!y) return false;
        d.year = *y;
        if (gregorian) {
            const qsizetype before = m_at;
            if (take(u"/")) {
                const qsizetype digits = m_at;
                if (!number(2, 2)) {
                    m_at = before;
                    return false;
                }
                d.alternateYear = m_text.mid(digits, 2);
            }
        }
        return true;
    }

    bool month(Date& d) {
        static const char16_t* const kMonths[] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                                  u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};
        for (const char16_t* m : kMonths) {
            // Months match in capitals only, so "Jan" fails.
            if (take(QStringView(m))) {
                d.month = QString::fromUtf16(m);
                return true;
            }
        }
        return false;
    }

    std::optional<Date> dayMonthYear(bool gregorian) {
        Date d;
        const std::optional<int> day = number(1, 2);
        // The day is kept to 1..31 whatever the month, so "31 FEB 1850" is read.
        if (!day || *day < 1 || *day > kLastDay || !take(u" ") || !month(d) || !take(u" ") ||
            !year(d, gregorian))
            return std::nullopt;
        d.day = *day;
        return d;
    }

    std::optional<Date> monthYear(bool gregorian) {
        Date d;
        if (!month(d) || !take(u" ") || !year(d, gregorian)) return std::nullopt;
        return d;
    }

    // YEAR_GREG[ B.C.]: the era only after a year alone.
    std::optional<Date> yearAlone(bool gregorian) {
        Date d;
        if (!year(d, gregorian)) return std::nullopt;
        // Only this form looks for the era, so "JAN 1850 B.C." leaves " B.C." unread and fails.
        d.beforeChrist = take(u" B.C.");
        return d;
    }

    const QString& m_text;
    qsizetype m_at = 0;
};

}  // namespace

std::optional<DateValue> readDateValue(const QString& value) {
    return DateGrammar(value).dateValue();
}

bool isDateValue(const QString& value) {
    return readDateValue(value).has_value();
}

}  // namespace strictged
