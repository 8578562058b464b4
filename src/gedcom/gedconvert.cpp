#include "gedcom/gedconvert.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "database/dates.h"
#include "database/familyfile.h"
#include "database/files.h"
#include "database/names.h"
#include "database/vars.h"
#include "gedcom/gedcharset.h"
#include "gedcom/gedlines.h"
#include "platform/core/text.h"

namespace gedcom {

using gedlines::GedLine;
using gedlines::ParseLine;
using gedlines::PointerOf;
using gedlines::RightTrimmed;

namespace {

const QString kUnknown = UnknownDate;

// ---- Lines ------------------------------------------------------------------

std::vector<GedLine> parseAll(const QStringList& lines) {
    std::vector<GedLine> g;
    g.reserve(size_t(lines.size()));
    for (const QString& l : lines) g.push_back(ParseLine(RightTrimmed(l)));
    return g;
}

QString trimmed(QStringView v) {
    return Trim(v.toString());
}

qsizetype trailingBlanks(const QString& line) {
    return line.size() - RightTrimmed(line).size();
}

// The number a line begins with, 0 for none.
int leadingNumber(const QString& line) {
    return ValInt(line);
}

// A level-0 record: its lines first..end-1.
struct Record {
    int first = 0;
    int end = 0;
    QString xref;
    QString tag;
};

std::vector<Record> recordsOf(const QStringList& lines, const std::vector<GedLine>& g) {
    std::vector<Record> records;
    for (int i = 0; i < int(lines.size()); ++i) {
        if (g[size_t(i)].level != 0) continue;
        if (!records.empty()) records.back().end = i;
        records.push_back({i, int(lines.size()), g[size_t(i)].xref.toString(), g[size_t(i)].tag.toString()});
    }
    return records;
}

// A line without a level number is text that another program wrapped onto
// a line of its own: it continues the line before it.
QStringList joinLooseLines(const QStringList& lines) {
    QStringList out = lines;
    for (QString& l : out)
        if (gedlines::IsLooseLine(RightTrimmed(l))) l = QStringLiteral("2 CONT ") + Trim(l);
    return out;
}

QStringList recordLines(const QStringList& lines, const Record& r) {
    return lines.mid(r.first, r.end - r.first);
}

// ---- Notes ------------------------------------------------------------------

// Removes blanks at both ends in place; leading blanks are rare (only while
// the text is still short), so long notes are not copied each time.
void trimInPlace(QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    s.truncate(n);
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ') ++i;
    if (i > 0) s.remove(0, i);
}

// Appends as much of more as the note limit leaves room for; cut is set
// when something had to be left out.
void appendCapped(QString& text, QStringView more, bool& cut) {
    const qsizetype room = kMaxNoteLength - text.size();
    if (more.size() > std::max<qsizetype>(room, 0)) cut = true;
    if (room > 0) text += more.first(std::min(room, more.size()));
}

// The note records, by id, and the ids of those cut at the note limit.
struct NoteRecords {
    NoteTexts texts;
    QSet<QString> cut;
};

QString readNote(const QStringList& lines, const std::vector<GedLine>& g, int n, const NoteRecords& notes,
                 bool& cut) {
    const int count = int(lines.size());
    const GedLine& line = g[size_t(n)];
    QString text;
    // A note kept in a note record of its own is reached by its id.
    const QStringView pointer = PointerOf(line.rest);
    if (!pointer.isEmpty()) {
        const QString id = pointer.toString();
        text = notes.texts.value(id);
        if (notes.cut.contains(id)) cut = true;
    } else {
        text = trimmed(line.value());
        if (text.size() > kMaxNoteLength) {
            text.truncate(kMaxNoteLength);
            cut = true;
        }
    }

    if (n + 1 < count && g[size_t(n + 1)].is(u"NOTE")) text += NL;

    int j = n + 1;
    for (; j < count; ++j) {
        const GedLine& c = g[size_t(j)];
        if (c.is(u"CONT")) {
            // A new line of the note, joined with a blank.
            trimInPlace(text);
            appendCapped(text, c.rest, cut);
        } else if (c.is(u"CONC")) {
            // The rest of a line that was split: joined as written, with
            // the blank that ended the line before it.
            trimInPlace(text);
            appendCapped(text, QString(trailingBlanks(lines[j - 1]), u' '), cut);
            appendCapped(text, c.value(), cut);
        } else {
            break;
        }
    }
    if (j > n + 1 && j < count && g[size_t(j)].is(u"NOTE")) {
        trimInPlace(text);
        text += NL;
    }
    return text;
}

NoteRecords noteRecords(const QStringList& lines, const std::vector<Record>& records) {
    NoteRecords notes;
    const NoteRecords none;
    for (const Record& r : records) {
        if (r.tag != u"NOTE" || r.xref.isEmpty() || notes.texts.contains(r.xref)) continue;
        const QStringList own = joinLooseLines(recordLines(lines, r));
        const std::vector<GedLine> parsed = parseAll(own);
        bool cut = false;
        notes.texts.insert(r.xref, readNote(own, parsed, 0, none, cut));
        if (cut) notes.cut.insert(r.xref);
    }
    return notes;
}

// ---- Individuals --------------------------------------------------------------

PersonRecord clearedPerson() {
    PersonRecord p;
    p.FirstNote = -1;
    return p;
}

bool isNotMarried(const QString& date) {
    return date.compare(QStringLiteral("Not Married"), Qt::CaseInsensitive) == 0;
}

// Where the detail lines of an event stand, found without walking them
// again for every event: a record may hold many events over one long run of
// detail lines, and each walk would cost the whole run.
class DetailIndex {
public:
    explicit DetailIndex(const std::vector<GedLine>& g) : m_count(int(g.size())) {
        const size_t n = g.size();
        m_nextLevel1.assign(n + 1, m_count);
        m_nextDate.assign(n + 1, m_count);
        m_nextPlace.assign(n + 1, m_count);
        m_runEnd.assign(n + 1, m_count);
        m_lastDate.assign(n + 1, -1);
        m_lastPlace.assign(n + 1, -1);
        m_notMarriedBefore.assign(n + 1, 0);
        for (int i = m_count - 1; i >= 0; --i) {
            const GedLine& l = g[size_t(i)];
            m_nextLevel1[size_t(i)] = l.level == 1 ? i : m_nextLevel1[size_t(i + 1)];
            m_nextDate[size_t(i)] = l.is(u"DATE") ? i : m_nextDate[size_t(i + 1)];
            m_nextPlace[size_t(i)] = l.is(u"PLAC") ? i : m_nextPlace[size_t(i + 1)];
            m_runEnd[size_t(i)] = l.level == 2 && !l.is(u"NOTE") ? m_runEnd[size_t(i + 1)] : i;
        }
        for (int i = 0; i < m_count; ++i) {
            const GedLine& l = g[size_t(i)];
            m_lastDate[size_t(i + 1)] = l.is(u"DATE") ? i : m_lastDate[size_t(i)];
            m_lastPlace[size_t(i + 1)] = l.is(u"PLAC") ? i : m_lastPlace[size_t(i)];
            const bool notMarried = l.is(u"DATE") && isNotMarried(trimmed(l.rest));
            m_notMarriedBefore[size_t(i + 1)] = m_notMarriedBefore[size_t(i)] + (notMarried ? 1 : 0);
        }
    }

    // The detail lines of an event at line i: up to the next level-1 line.
    int eventEnd(int i) const { return m_nextLevel1[size_t(std::min(i + 1, m_count))]; }
    // The detail lines of a marriage at line i: the line after it, whatever
    // its level, then the level-2 lines that follow, up to a NOTE.
    int marriageEnd(int i) const {
        if (i + 2 >= m_count) return std::min(i + 2, m_count);
        return m_runEnd[size_t(i + 2)];
    }
    // The first and last DATE and PLAC lines in [first, end); -1 when none.
    int firstDate(int first, int end) const { return within(m_nextDate[size_t(first)], first, end); }
    int firstPlace(int first, int end) const { return within(m_nextPlace[size_t(first)], first, end); }
    int lastDate(int first, int end) const { return within(m_lastDate[size_t(end)], first, end); }
    int lastPlace(int first, int end) const { return within(m_lastPlace[size_t(end)], first, end); }
    // A DATE line in [first, end) says "Not Married".
    bool notMarried(int first, int end) const {
        return first < end && m_notMarriedBefore[size_t(end)] > m_notMarriedBefore[size_t(first)];
    }

private:
    static int within(int i, int first, int end) { return i >= first && i < end ? i : -1; }

    int m_count;
    std::vector<int> m_nextLevel1, m_nextDate, m_nextPlace, m_runEnd, m_lastDate, m_lastPlace,
        m_notMarriedBefore;
};

bool blank(const QString& s) {
    return Trim(s).isEmpty();
}

// The first DATE and PLAC of an event's detail lines, each into its field
// only while the field is empty: GEDCOM lists the preferred event first, so
// a later one of the same kind only fills what the earlier ones left out.
template <int N>
void takeFirst(const std::vector<GedLine>& g, const DetailIndex& index, int i, FixedText<N>& date,
               FixedText<50>& place) {
    const int first = std::min(i + 1, int(g.size()));
    const int end = index.eventEnd(i);
    if (const int d = index.firstDate(first, end); d >= 0 && blank(date))
        date = gedlines::FitDate(trimmed(g[size_t(d)].rest), N);
    if (const int p = index.firstPlace(first, end); p >= 0 && blank(place))
        place = trimmed(g[size_t(p)].rest);
}

}  // namespace

QString ReadNoteText(const QStringList& lines, int n, const NoteTexts& notes) {
    if (n < 0 || n >= lines.size()) return {};
    bool cut = false;
    return readNote(lines, parseAll(lines), n, NoteRecords{notes, {}}, cut);
}

namespace {

PersonRecord parseIndividual(const QStringList& record, const NoteRecords& notes, QString& notesText,
                             bool* notesCut) {
    PersonRecord p = clearedPerson();
    notesText.clear();
    bool cut = false;
    const QStringList lines = joinLooseLines(record);
    const std::vector<GedLine> g = parseAll(lines);
    const int k = int(lines.size());
    bool hasName = false;

    // Names: GEDCOM lists the preferred name first, so the first NAME line
    // that holds a name decides; one that is empty or only slashes is
    // passed over. A name without slashes is all given names.
    for (int i = 0; i < k; ++i) {
        if (!g[size_t(i)].is(u"NAME")) continue;
        const QString name = trimmed(g[size_t(i)].value());
        const bool holdsName = !Trim(QString(name).remove(u'/')).isEmpty();
        if (!holdsName && hasName) continue;
        const qsizetype slash = name.indexOf(u'/');
        if (slash < 0) {
            p.GivenNames = name;
            p.FamName = QStringLiteral("?");
        } else {
            p.GivenNames = name.left(slash);
            const qsizetype second = name.indexOf(u'/', slash + 1);
            const QString family =
                second < 0 ? QString() : Trim(name.mid(slash + 1, second - slash - 1)) + name.mid(second + 1);
            p.FamName = blank(family) ? QStringLiteral("?") : family;
        }
        hasName = true;
        if (holdsName) break;
    }

    for (int i = 0; i < k; ++i) {
        const GedLine& l = g[size_t(i)];
        if (l.is(u"SEX")) {
            const QStringView t = RightTrimmed(lines[i]);
            p.Sex = t.isEmpty() ? QString() : QString(t.back());
        } else if (l.is(u"OCCU")) {
            p.Occupation = trimmed(l.rest);
        } else if (l.is(u"ADDR")) {
            p.CurrAddress = trimmed(l.rest);
        } else if (l.is(u"PHON")) {
            p.Phone = trimmed(l.rest);
        }
    }

    const DetailIndex index(g);
    bool buried = false;
    for (int i = 0; i < k; ++i) {
        const GedLine& l = g[size_t(i)];
        if (l.is(u"BIRT")) {
            takeFirst(g, index, i, p.DOB, p.BirthPlace);
        } else if (l.is(u"DEAT")) {
            takeFirst(g, index, i, p.DOD, p.DeathPlace);
        } else if (l.is(u"CHR")) {
            p.Bap = QStringLiteral("Yes");
            takeFirst(g, index, i, p.DOBap, p.Baptisplace);
        } else if (l.is(u"BURI")) {
            // For a burial the last date and place count; a place goes on
            // over the lines after it that carry no level.
            const int first = std::min(i + 1, k);
            const int end = index.eventEnd(i);
            if (const int d = index.lastDate(first, end); d >= 0 && blank(p.InterDate))
                p.InterDate = gedlines::FitDate(trimmed(g[size_t(d)].rest), p.InterDate.width);
            if (const int j = index.lastPlace(first, end); j >= 0 && blank(p.InteredPlace)) {
                QString place = trimmed(g[size_t(j)].rest);
                for (int m = j + 1; m < k && leadingNumber(lines[m]) < 1 && place.size() <= 50; ++m)
                    place += Trim(lines[m]);
                p.InteredPlace = place;
            }
            buried = true;
        }
    }
    if (!blank(p.Bap) && blank(p.DOBap)) p.DOBap = kUnknown;
    if (buried && blank(p.InterDate)) p.InterDate = kUnknown;

    for (int i = 0; i < k; ++i) {
        if (!g[size_t(i)].is(u"NOTE")) continue;
        appendCapped(notesText, readNote(lines, g, i, notes, cut), cut);
    }
    if (notesCut) *notesCut = cut;

    if (blank(p.DOB)) p.DOB = kUnknown;
    if (blank(p.DOD) && !blank(p.DeathPlace)) p.DOD = kUnknown;
    if (Val(Trim(AgeText(p.DOB, p.DOD))) > 120) p.DOD = kUnknown;
    return p;
}

}  // namespace

PersonRecord ParseIndividual(const QStringList& record, const NoteTexts& notes, QString& notesText,
                             bool* notesCut) {
    return parseIndividual(record, NoteRecords{notes, {}}, notesText, notesCut);
}

FamilyRow ParseFamily(const QStringList& lines) {
    FamilyRow row;
    row.detail.MarriedDate = kUnknown;
    const std::vector<GedLine> g = parseAll(lines);
    const int k = int(lines.size());
    const DetailIndex index(g);
    bool dateTaken = false;
    bool placeTaken = false;
    for (int i = 0; i < k; ++i) {
        const GedLine& l = g[size_t(i)];
        // Partners only at level 1: "2 HUSB" and "2 WIFE" stand above the
        // partners' ages at an event.
        if (l.is(u"HUSB")) {
            if (l.level == 1) row.husband = PointerOf(l.rest).toString();
        } else if (l.is(u"WIFE")) {
            if (l.level == 1) row.wife = PointerOf(l.rest).toString();
        } else if (l.is(u"CHIL")) {
            ++row.kidLines;
            if (row.kids.size() < limits::MaxKids) row.kids.append(PointerOf(l.rest).toString());
        } else if (l.is(u"MARR")) {
            // Of its DATE and PLAC detail lines the last of each counts; any
            // DATE saying "Not Married" marks the couple so. The first
            // marriage event is the preferred one: a later one only fills
            // what it left out.
            const int first = std::min(i + 1, k);
            const int end = index.marriageEnd(i);
            if (const int d = index.lastDate(first, end); d >= 0 && !dateTaken) {
                dateTaken = true;
                if (index.notMarried(first, end)) row.NotMarried = -1;
                const QString date = trimmed(g[size_t(d)].rest);
                if (isNotMarried(date))
                    row.detail.MarriedDate = QString();
                else if (date.isEmpty())
                    row.detail.MarriedDate = kUnknown;
                else
                    row.detail.MarriedDate = gedlines::FitDate(date, row.detail.MarriedDate.width);
            }
            if (const int j = index.lastPlace(first, end); j >= 0 && !placeTaken) {
                placeTaken = true;
                row.detail.MarriedAt = trimmed(g[size_t(j)].rest);
            }
        } else if (l.is(u"DIV")) {
            // A divorce event is a divorce; only "DIV N" says there was none.
            row.Divorced = trimmed(l.value()) == u"N" ? 0 : -1;
        }
    }
    return row;
}

// ---- Reading and checking the file -------------------------------------------

FileCheck ReadGedcomFile(const QString& path, GedcomText& out) {
    out = GedcomText();
    const QFileInfo info(path);
    if (!info.isFile()) return FileCheck::Unreadable;
    if (info.size() > kMaxFileBytes) return FileCheck::TooLarge;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return FileCheck::Unreadable;
    out.bytes = f.read(kMaxFileBytes + 1);
    if (f.error() != QFileDevice::NoError) return FileCheck::Unreadable;
    if (out.bytes.size() > kMaxFileBytes) return FileCheck::TooLarge;
    out.text = gedcharset::DecodeGedcom(out.bytes);
    out.lines = gedlines::SplitLines(out.text);
    return FileCheck::Ok;
}

FileCheck CheckGedcomText(const GedcomText& ged) {
    if (ged.lines.isEmpty() || !ged.lines.first().contains(QStringLiteral("0 HEAD")))
        return FileCheck::MissingHeader;
    if (!ged.text.right(kTrailerWindow).contains(QStringLiteral("TRLR"))) return FileCheck::Incomplete;
    return FileCheck::Ok;
}

// ---- Header display -----------------------------------------------------------

std::array<QString, 8> DefaultHeaderCaptions() {
    return {QStringLiteral("Name:"),        QStringLiteral("Address:"),       QStringLiteral("Source:"),
            QStringLiteral("Phone:"),       QStringLiteral("Date:"),          QStringLiteral("Version:"),
            QStringLiteral("Destination:"), QStringLiteral("GEDCOM Version:")};
}

void ShowSubmitter(const QStringList& lines, int k, std::array<QString, 8>& captions) {
    const int count = std::min<int>(int(lines.size()), k + 1);
    int start = -1;
    for (int i = 0; i < std::min(k, count); ++i) {
        if (lines[i].contains(QStringLiteral("SUBM")) && leadingNumber(lines[i]) == 0) {
            start = i;
            break;
        }
    }
    if (start < 0) return;
    QString address = QStringLiteral("Address: ");
    for (int j = start + 1; j < count; ++j) {
        const GedLine l = ParseLine(RightTrimmed(lines[j]));
        const QString value = trimmed(l.value());
        if (l.is(u"NAME")) captions[0] = QStringLiteral("Name: ") + value;
        if (l.is(u"ADDR") || l.is(u"CONT")) address += value + QStringLiteral("  ");
        if (l.is(u"PHON")) captions[3] = QStringLiteral("Phone: ") + value;
        captions[1] = address;
        if (leadingNumber(lines[j]) == 0 || j == k) break;
    }
}

void ShowHeader(const QStringList& lines, int k, std::array<QString, 8>& captions) {
    const int count = std::min<int>(int(lines.size()), k + 1);
    if (count < 1) return;
    const GedLine first = ParseLine(RightTrimmed(lines[0]));
    if (!first.is(u"HEAD") && leadingNumber(lines[0]) == 0) return;
    for (int i = 0; i < count; ++i) {
        const GedLine l = ParseLine(RightTrimmed(lines[i]));
        const QString value = trimmed(l.value());
        if (l.is(u"SOUR")) captions[2] = QStringLiteral("Source: ") + value;
        if (l.is(u"DEST")) captions[6] = QStringLiteral("Destination: ") + value;
        if (l.is(u"DATE")) captions[4] = QStringLiteral("Date: ") + value;
        if (i + 1 < count) {
            const QStringView next = RightTrimmed(lines[i + 1]);
            if (ParseLine(UCase(next.toString())).is(u"VERS")) {
                const QString upper = UCase(lines[i]);
                const QString version = trimmed(ParseLine(next).value());
                if (upper.contains(QStringLiteral("2 NAME")))
                    captions[5] = QStringLiteral("Version: ") + version;
                if (upper.contains(QStringLiteral("1 GEDC")))
                    captions[7] = QStringLiteral("GEDCOM Version: ") + version;
            }
            if (leadingNumber(lines[i + 1]) == 0) break;
        }
        if (i == k) break;
    }
}

std::array<QString, 8> HeaderCaptionsOf(const GedcomText& ged) {
    // The lines before the first individual record, and that record's first line.
    const QStringList& lines = ged.lines;
    int k = int(lines.size());
    for (int i = 0; i < int(lines.size()); ++i) {
        const GedLine l = ParseLine(RightTrimmed(lines[i]));
        if (l.level == 0 && l.is(u"INDI") && !l.xref.isEmpty()) {
            k = i;
            break;
        }
    }
    QStringList header;
    for (int i = 0; i <= k && i < int(lines.size()); ++i) header.append(RightTrimmed(lines[i]).toString());
    std::array<QString, 8> captions = DefaultHeaderCaptions();
    ShowSubmitter(header, k, captions);
    ShowHeader(header, k, captions);
    return captions;
}

// ---- The conversion ------------------------------------------------------------

namespace {

PersonRecord unknownPartner(int number, const QString& sex, const QString& name) {
    PersonRecord p = clearedPerson();
    p.PerNum = qint16(number);
    p.Sex = sex;
    p.FamName = name;
    p.GivenNames = QStringLiteral(" ");
    p.DOB = kUnknown;
    p.NumPartners = 1;
    return p;
}

MarriageRecord parentlessFamily(int number, int child) {
    MarriageRecord m;
    m.MarNum = qint16(number);
    m.NumKids = 1;
    m.Kids[0] = qint16(child);
    return m;
}

}  // namespace

ImportResult ConvertGedcom(const GedcomText& ged, const Progress& progress) {
    ImportResult r;
    auto step = [&](const QString& label) { return !progress || progress(label); };
    auto stopped = [&] {
        r.status = ConvertStatus::Stopped;
        return r;
    };

    const QStringList& lines = ged.lines;
    const std::vector<GedLine> g = parseAll(lines);
    const std::vector<Record> records = recordsOf(lines, g);

    r.headerCaptions = HeaderCaptionsOf(ged);
    if (!step(QStringLiteral("Counting"))) return stopped();

    const NoteRecords notes = noteRecords(lines, records);

    // Individuals, in file order; the first of two records with one id
    // takes its links.
    if (!step(QStringLiteral("Processing Individuals"))) return stopped();
    QHash<QString, int> personOf;
    for (const Record& rec : records) {
        if (rec.tag != u"INDI" || rec.xref.isEmpty()) continue;
        ++r.individualsRead;
        if (int(r.persons.size()) >= limits::MaxPersons) {
            r.status = ConvertStatus::TooManyPersons;
            return r;
        }
        QString notesText;
        bool cut = false;
        PersonRecord p = parseIndividual(recordLines(lines, rec), notes, notesText, &cut);
        const int number = int(r.persons.size()) + 1;
        if (!blank(notesText)) {
            const qint32 first = familyfile::appendNoteChain(r.notes, number, notesText);
            if (first > 0) p.FirstNote = first;
            cut = cut || NoteTextLost(r.notes, first, notesText);
        }
        if (cut) r.notesCut.push_back(number);
        r.persons.push_back(p);
        if (!personOf.contains(rec.xref)) personOf.insert(rec.xref, number);
        if (!step(QStringLiteral("Getting Individuals") + Str(r.individualsRead))) return stopped();
    }

    // Families, in file order; only "0 @...@ FAM" records are families.
    if (!step(QStringLiteral("Processing Families"))) return stopped();
    for (const Record& rec : records) {
        if (rec.tag != u"FAM" || rec.xref.isEmpty()) continue;
        const FamilyRow row = ParseFamily(recordLines(lines, rec));
        if (row.kidLines > limits::MaxKids) {
            r.status = ConvertStatus::TooManyChildren;
            return r;
        }
        if (int(r.marriages.size()) >= limits::MaxMarriages) {
            r.status = ConvertStatus::TooManyFamilies;
            return r;
        }
        MarriageRecord m;
        m.MarNum = qint16(r.marriages.size() + 1);
        m.Husband = qint16(personOf.value(row.husband, 0));
        m.Wife = qint16(personOf.value(row.wife, 0));
        // A child whose record is missing from the file leaves no gap.
        for (const QString& kid : row.kids)
            if (const int n = personOf.value(kid, 0)) m.Kids[size_t(m.NumKids++)] = qint16(n);
        m.Divorced = row.Divorced;
        m.NotMarried = row.NotMarried;
        r.marriages.push_back(m);
        r.details.push_back(row.detail);
        if (!step(QString())) return stopped();
    }

    // Every person is a child in a family: one of his own when the file
    // names no parents.
    if (!step(QStringLiteral("Checking Families"))) return stopped();
    {
        std::vector<bool> isChild(r.persons.size() + 1, false);
        for (const MarriageRecord& m : r.marriages)
            for (int c = 0; c < m.NumKids; ++c) isChild[size_t(m.Kids[size_t(c)])] = true;
        for (int i = 1; i <= r.personCount(); ++i) {
            if (isChild[size_t(i)]) continue;
            if (r.marriageCount() >= limits::MaxMarriages) {
                r.status = ConvertStatus::TooManyFamilies;
                return r;
            }
            r.marriages.push_back(parentlessFamily(r.marriageCount() + 1, i));
        }
    }

    if (!step(QStringLiteral("Re-numbering Individuals"))) return stopped();
    for (int i = 1; i <= r.personCount(); ++i) {
        PersonRecord& p = r.persons[size_t(i - 1)];
        p.PerNum = qint16(i);
        p.DOB = gedlines::CleanDate(p.DOB);
        p.DOD = gedlines::CleanDate(p.DOD);
        p.DOBap = gedlines::CleanDate(p.DOBap);
        p.InterDate = gedlines::CleanDate(p.InterDate);
    }
    for (MarriageDetailRecord& d : r.details) d.MarriedDate = gedlines::CleanDate(d.MarriedDate);

    // A couple with one partner missing gets an "Unknown" partner, who is
    // the only child of a family of his or her own.
    if (!step(QStringLiteral("Checking Partners"))) return stopped();
    const int families = r.marriageCount();
    for (int f = 1; f <= families; ++f) {
        MarriageRecord& m = r.marriages[size_t(f - 1)];
        const bool noWife = m.Husband > 0 && m.Wife < 1;
        const bool noHusband = m.Wife > 0 && m.Husband < 1;
        if (!noWife && !noHusband) continue;
        if (r.personCount() >= limits::MaxPersons) {
            r.status = ConvertStatus::TooManyPersons;
            return r;
        }
        if (r.marriageCount() >= limits::MaxMarriages) {
            r.status = ConvertStatus::TooManyFamilies;
            return r;
        }
        const QString who = noWife ? QStringLiteral("Wife") : QStringLiteral("Husband");
        const QString name = m.Divorced == -1 ? QStringLiteral("Unknown ") + who + QStringLiteral(" (Div.)")
                             : m.NotMarried == -1 ? QStringLiteral("Unknown Partner")
                                                  : QStringLiteral("Unknown ") + who;
        const int w = r.personCount() + 1;
        r.persons.push_back(unknownPartner(w, noWife ? QStringLiteral("F") : QStringLiteral("M"), name));
        if (noWife)
            m.Wife = qint16(w);
        else
            m.Husband = qint16(w);
        r.marriages.push_back(parentlessFamily(r.marriageCount() + 1, w));
    }

    // Partnerships as the families hold them, not as the FAMS lines claim.
    for (PersonRecord& p : r.persons) p.NumPartners = 0;
    for (const MarriageRecord& m : r.marriages) {
        if (m.Husband > 0) ++r.persons[size_t(m.Husband - 1)].NumPartners;
        if (m.Wife > 0) ++r.persons[size_t(m.Wife - 1)].NumPartners;
    }
    return r;
}

bool NoteTextLost(const QByteArray& notesFile, qint32 first, const QString& text) {
    if (Trim(text).isEmpty()) return false;
    if (first < 1) return true;
    const qint64 pieces = notesFile.size() / NoteRecord::kSize - first + 1;
    return pieces * NoteRecord::kTextWidth < text.size();
}

bool WriteImportFiles(const QString& folder, const GedcomText& ged, const ImportResult& result) {
    auto write = [&](const QString& name, const QByteArray& data) {
        return WriteWholeFile(folder + name, data);
    };
    QByteArray per, mar, mce;
    per.reserve(qsizetype(result.persons.size()) * PersonRecord::kSize);
    for (const PersonRecord& p : result.persons) per += p.encode();
    mar.reserve(qsizetype(result.marriages.size()) * MarriageRecord::kSize);
    for (const MarriageRecord& m : result.marriages) mar += m.encode();
    mce.reserve(qsizetype(result.details.size()) * MarriageDetailRecord::kSize);
    for (const MarriageDetailRecord& d : result.details) mce += d.encode();
    return write(tempfiles::Ged, ged.bytes) && write(tempfiles::Person, per) &&
           write(tempfiles::Marriage, mar) && write(tempfiles::MarriageDetail, mce) &&
           write(tempfiles::Notes, result.notes);
}

}  // namespace gedcom
