#include "strictgedcom.h"

#include <QRegularExpression>
#include <QSet>

#include "platform/core/text.h"

namespace strictged {

namespace {

constexpr qsizetype kMaxLine = 255;

// A text value with its "@@" single; false when an "@" stands alone.
bool unescape(const QString& raw, QString& out) {
    out.clear();
    qsizetype i = 0;
    // A calendar escape may open a date.
    if (raw.startsWith(QStringLiteral("@#D"))) {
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
        if (i + 1 >= raw.size() || raw[i + 1] != u'@') return false;
        out += u'@';
        ++i;
    }
    return true;
}

// Node flat[i] with the lines below it as its children; i moves past them.
Node build(const QList<Node>& flat, int& i) {
    Node n = flat[i++];
    while (i < flat.size() && flat[i].level > n.level) {
        if (flat[i].level == n.level + 1)
            n.children.append(build(flat, i));
        else
            ++i;  // a skipped level: already reported
    }
    return n;
}

void collectPointers(const Node& n, QList<const Node*>& out) {
    if (n.pointer) out.append(&n);
    for (const Node& c : n.children) collectPointers(c, out);
}

QStringList pointersOf(const Node& record, const QString& tag) {
    QStringList ids;
    for (const Node* n : record.all(tag))
        if (n->pointer) ids << n->value;
    return ids;
}

}  // namespace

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

QString Node::text() const {
    QString t = value;
    for (const Node& c : children) {
        if (c.tag == u"CONT") t += u'\n' + c.value;
        if (c.tag == u"CONC") t += c.value;
    }
    return t;
}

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
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.isEmpty() || !lines.last().isEmpty()) {
        file.errors << QStringLiteral("the last line has no CR LF");
    } else {
        lines.removeLast();
    }
    static const QRegularExpression shape(
        QStringLiteral("^(0|[1-9][0-9]?) (?:(@[A-Za-z0-9_]+@) )?([A-Za-z0-9_]+)(?: (.*))?$"));
    static const QRegularExpression pointer(QStringLiteral("^@[A-Za-z0-9_]+@$"));

    QList<Node> flat;  // the lines in order, before they become a tree
    int previousLevel = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        if (l.size() > kMaxLine) file.errors << where + QStringLiteral("longer than 255 characters");
        if (l.contains(u'\r') || l.contains(u'\n')) file.errors << where + QStringLiteral("a stray line end");
        const QRegularExpressionMatch m = shape.match(l);
        if (!m.hasMatch()) {
            file.errors << where + QStringLiteral("not a GEDCOM line: ") + l;
            continue;
        }
        Node n;
        n.line = i + 1;
        n.level = m.captured(1).toInt();
        n.xref = m.captured(2);
        n.tag = m.captured(3);
        const QString raw = m.captured(4);
        if (n.level > previousLevel + 1) file.errors << where + QStringLiteral("a level skipped");
        previousLevel = n.level;
        if (pointer.match(raw).hasMatch()) {
            n.pointer = true;
            n.value = raw;
        } else if (!unescape(raw, n.value)) {
            file.errors << where + QStringLiteral("an \"@\" that is not doubled: ") + l;
        }
        if ((n.tag == u"CONT" || n.tag == u"CONC") && (n.level == 0 || !n.xref.isEmpty()))
            file.errors << where + QStringLiteral("a continuation that continues nothing");
        flat.append(n);
    }
    for (int i = 0; i < flat.size();) {
        if (flat[i].level == 0)
            file.records.append(build(flat, i));
        else
            ++i;  // under no record: already reported
    }

    QList<const Node*> pointers;
    for (const Node& r : file.records) collectPointers(r, pointers);
    for (const Node* p : pointers) {
        if (!file.record(p->value)) {
            file.errors << QStringLiteral("line %1: %2 names no record").arg(p->line).arg(p->value);
        }
    }
    return file;
}

QString notesOf(const Node& individual) {
    QStringList notes;
    for (const Node* n : individual.all(QStringLiteral("NOTE"))) notes << n->text();
    return notes.join(u'\n');
}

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

// A GEDCOM 5.5.1 date value is at most 35 characters long (DATE_VALUE
// {Size=1:35}).
constexpr qsizetype kMaxDateValue = 35;

// DATE_GREG: "<YEAR_GREG>[ B.C.]", "<MONTH> <YEAR_GREG>" or "<DAY> <MONTH>
// <YEAR_GREG>": the era only after a year alone, a year of three or four
// digits (YEAR_GREG {Size=3:7}) with perhaps "/" and two digits after it, a
// day of one or two digits from 1 to 31.
bool isDate(const QStringList& words) {
    static const QStringList months{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    static const QRegularExpression day(QStringLiteral("^[0-9]{1,2}$"));
    static const QRegularExpression year(QStringLiteral("^[0-9]{3,4}(/[0-9]{2})?$"));
    if (words.isEmpty() || !year.match(words.back()).hasMatch()) {
        // "<YEAR_GREG> B.C.": the era stands after a year alone.
        return words.size() == 2 && words[1] == u"B.C." && year.match(words[0]).hasMatch();
    }
    switch (words.size()) {
        case 1:
            return true;
        case 2:
            return months.contains(words[0].toUpper());
        case 3: {
            const int d = words[0].toInt();
            return day.match(words[0]).hasMatch() && d >= 1 && d <= 31 && months.contains(words[1].toUpper());
        }
        default:
            return false;
    }
}

}  // namespace

bool isDateValue(const QString& value) {
    if (value.isEmpty() || value.size() > kMaxDateValue) return false;
    // (<DATE_PHRASE>): a text of at least one character in brackets.
    if (value.startsWith(u'(')) return value.size() > 2 && value.endsWith(u')');
    // INT <DATE> (<DATE_PHRASE>): the phrase from the first bracket to the
    // end of the value, a text of its own.
    QString dates = value;
    if (value.startsWith(QStringLiteral("INT "))) {
        const qsizetype open = value.indexOf(QStringLiteral(" ("));
        if (open < 0 || value.size() - open < 4 || !value.endsWith(u')')) return false;
        dates = value.left(open);
    }
    const QStringList w = dates.split(u' ');
    // One blank between the words, none around them.
    if (w.contains(QString())) return false;
    const QString& first = w.front();
    const QStringList rest = w.mid(1);
    if (first == u"INT" || first == u"ABT" || first == u"CAL" || first == u"EST" || first == u"BEF" ||
        first == u"AFT" || first == u"TO")
        return isDate(rest);
    if (first == u"BET" || first == u"FROM") {
        const qsizetype joiner = rest.indexOf(first == u"BET" ? QStringLiteral("AND") : QStringLiteral("TO"));
        if (joiner < 0) return first == u"FROM" && isDate(rest);
        return isDate(rest.mid(0, joiner)) && isDate(rest.mid(joiner + 1));
    }
    return isDate(w);
}

}  // namespace strictged
