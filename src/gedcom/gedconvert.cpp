#include "gedcom/gedconvert.h"

#include <algorithm>
#include <optional>
#include <span>
#include <tuple>
#include <utility>

#include <QFileInfo>
#include <QSet>

#include "database/dates.h"
#include "database/familyfile.h"
#include "database/files.h"
#include "database/names.h"
#include "database/vars.h"
#include "gedcom/gedcharset.h"
#include "gedcom/geddates.h"
#include "gedcom/gedlines.h"
#include "platform/core/filereader.h"
#include "platform/core/nearestletters.h"
#include "platform/core/text.h"

namespace gedcom {

using gedlines::GedLine;
using gedlines::ParseLine;
using gedlines::PointerOf;
using gedlines::RightTrimmed;

namespace {

const QString kUnknown = UnknownDate;

// ---- Lines ------------------------------------------------------------------

// Lines of the file, a record's or all of them, read where the file's list
// holds them: a record's lines are never copied out.
using Lines = std::span<const QString>;

Lines allLines(const QStringList& lines) {
    return Lines(lines.constData(), size_t(lines.size()));
}

std::vector<GedLine> parseAll(Lines lines) {
    std::vector<GedLine> g;
    g.reserve(size_t(lines.size()));
    for (const QString& l : lines) g.push_back(ParseLine(RightTrimmed(l)));
    return g;
}

// A text value as typed: its doubled "@"s single again, blanks trimmed.
QString trimmed(QStringView v) {
    return Trim(gedlines::Unescaped(v));
}

qsizetype trailingBlanks(const QString& line) {
    return line.size() - RightTrimmed(line).size();
}

// What folding a line of the file into the family's code page did to its
// letters: nothing, each letter it lacks stored as its nearest letter, or
// some of them, which have none (Hebrew, Greek, an emoji), stored as "?".
enum class LetterFold { None, Nearest, QuestionMark };

LetterFold letterFoldOf(const QString& written) {
    LetterFold fold = LetterFold::None;
    for (const QString& letter : text::lettersOutsideCp1252(written)) {
        if (text::nearestCp1252(letter).contains(u'?')) return LetterFold::QuestionMark;
        fold = LetterFold::Nearest;
    }
    return fold;
}

// The record's lines as the file wrote them, before their letters were
// folded: line i of the record is written(i); none when the file is in the
// family's code page.
struct WrittenLines {
    Lines lines;

    LetterFold foldAt(int i) const {
        if (i < 0 || size_t(i) >= lines.size()) return LetterFold::None;
        return letterFoldOf(lines[size_t(i)]);
    }
    // The worse fold of lines first..end-1.
    LetterFold foldOf(int first, int end) const {
        LetterFold fold = LetterFold::None;
        for (int i = first; i < end; ++i) fold = std::max(fold, foldAt(i));
        return fold;
    }
};

// Counts a field whose letters the fold changed: as its kind, or among the
// fields with letters stored as "?".
void countFold(LetterFold fold, int& kind, ImportChanges& changes) {
    if (fold == LetterFold::Nearest) ++kind;
    if (fold == LetterFold::QuestionMark) ++changes.fieldsWithLettersAsQuestionMarks;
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
// a line of its own: in individual and note records it goes on from the
// line before it, joined with a blank. It is read at level 2, inside the
// level-1 event it may stand in, so that it ends no event; having no tag, it
// is never taken for a CONT line.
constexpr int kWrappedLevel = 2;

// A record's lines taken apart: copied from the file's own parse, which
// begins at parsed, when the record comes from a whole file, else parsed
// afresh.
std::vector<GedLine> recordParse(Lines lines, const GedLine* parsed) {
    if (!parsed) return parseAll(lines);
    return std::vector<GedLine>(parsed, parsed + lines.size());
}

std::vector<GedLine> parseJoiningWrappedLines(Lines lines, const GedLine* parsed = nullptr) {
    std::vector<GedLine> g = recordParse(lines, parsed);
    for (GedLine& l : g) {
        if (l.level >= 0) continue;
        l.level = kWrappedLevel;
        l.wrapped = true;
    }
    return g;
}

// The blanks that end the value of line i of a note, which a CONC line after
// it keeps. A line of blanks only ends in the blank that parts its tag from
// its value, which is no part of the text. A wrapped line's own blanks go
// when it is joined; an empty one leaves the blank it is joined with.
qsizetype blanksEnding(Lines lines, const std::vector<GedLine>& g, int i) {
    if (g[size_t(i)].wrapped) return Trim(lines[size_t(i)]).isEmpty() ? 1 : 0;
    const qsizetype blanks = trailingBlanks(lines[size_t(i)]);
    return g[size_t(i)].rest.isEmpty() ? std::max<qsizetype>(blanks - 1, 0) : blanks;
}

Lines recordLines(const QStringList& lines, const Record& r) {
    return allLines(lines).subspan(size_t(r.first), size_t(r.end - r.first));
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

// The note records, by id, the ids of those cut at the note limit, and what
// folding did to the letters of each.
struct NoteRecords {
    NoteTexts texts;
    QSet<QString> cut;
    QHash<QString, LetterFold> folds;
};

QString readNote(Lines lines, const std::vector<GedLine>& g, int n, const NoteRecords& notes, bool& cut) {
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

    // The blanks of CONC lines of blanks only, which the text takes again
    // when the words after them come: a run longer than a line goes out so.
    qsizetype blanks = 0;
    int j = n + 1;
    for (; j < count; ++j) {
        const GedLine& c = g[size_t(j)];
        if (c.is(u"CONT")) {
            // A new line of the note.
            trimInPlace(text);
            appendCapped(text, NL + gedlines::Unescaped(c.value()), cut);
            blanks = 0;
        } else if (c.wrapped) {
            trimInPlace(text);
            const QString words = Trim(lines[size_t(j)]);
            if (!words.isEmpty()) appendCapped(text, QStringLiteral(" ") + words, cut);
            blanks = 0;
        } else if (c.is(u"CONC")) {
            // The rest of a line that was split: joined as written, with
            // the blanks that ended the lines before it.
            trimInPlace(text);
            blanks += blanksEnding(lines, g, j - 1);
            const QString value = gedlines::Unescaped(c.value());
            appendCapped(text, QString(blanks, u' '), cut);
            appendCapped(text, value, cut);
            if (!value.isEmpty()) blanks = 0;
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

NoteRecords noteRecords(const QStringList& lines, const QStringList& written,
                        const std::vector<Record>& records) {
    NoteRecords notes;
    const NoteRecords none;
    for (const Record& r : records) {
        if (r.tag != u"NOTE" || r.xref.isEmpty() || notes.texts.contains(r.xref)) continue;
        const Lines own = recordLines(lines, r);
        const std::vector<GedLine> parsed = parseJoiningWrappedLines(own);
        bool cut = false;
        notes.texts.insert(r.xref, readNote(own, parsed, 0, none, cut));
        if (cut) notes.cut.insert(r.xref);
        if (!written.isEmpty())
            notes.folds.insert(r.xref, WrittenLines{allLines(written)}.foldOf(r.first, r.end));
    }
    return notes;
}

// ---- Individuals --------------------------------------------------------------

PersonRecord clearedPerson() {
    PersonRecord p;
    p.FirstNote = -1;
    return p;
}

// "Not Married" in any letter case, also as the date phrase the export
// writes, "(Not Married)".
bool isNotMarried(const QString& date) {
    QStringView said = date;
    if (said.size() >= 2 && said.startsWith(u'(') && said.endsWith(u')'))
        said = said.sliced(1, said.size() - 2);
    return said.compare(QStringLiteral("Not Married"), Qt::CaseInsensitive) == 0;
}

bool blank(const QString& s) {
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c == u' '; });
}

// A one-line value with its doubled "@"s single again and its control
// characters (tabs and the like, which other programs warn about) turned
// into blanks, trimmed.
QString cleaned(QStringView v) {
    // The blanks and control characters at both ends go before the text is
    // copied: they would be blanks trimmed off after it.
    qsizetype first = 0, end = v.size();
    while (first < end && v[first].unicode() <= u' ') ++first;
    while (end > first && v[end - 1].unicode() <= u' ') --end;
    QString s = gedlines::Unescaped(v.sliced(first, end - first));
    for (QChar& c : s)
        if (c.unicode() < 32) c = u' ';
    return s;
}

// Puts value into field; a value longer than the field is cut, and counted.
template <int N>
void store(FixedText<N>& field, const QString& value, int& cutCount) {
    if (value.size() > N) ++cutCount;
    field = value;
}

// The dates one conversion has fitted to the family's date fields, by their
// text: a file gives the same dates to many persons and families, and
// fitting one costs as much as reading the rest of a person.
class FittedDates {
public:
    geddates::FittedDate fit(const QString& value, int width) {
        if (width != kDateWidth) return geddates::FitDate(value, width);
        const auto known = m_fitted.constFind(value);
        if (known != m_fitted.cend()) return *known;
        return *m_fitted.insert(value, geddates::FitDate(value, width));
    }

private:
    static constexpr int kDateWidth = FixedText<12>::width;
    QHash<QString, geddates::FittedDate> m_fitted;
};

// A date of the file, made to fit its field (through dates, those of the
// conversion, when given); what it kept is counted and returned.
template <int N>
geddates::FittedDate storeDate(FixedText<N>& field, QStringView value, ImportChanges& changes,
                               FittedDates* dates) {
    const QString written = gedlines::Unescaped(value);
    const geddates::FittedDate date = dates ? dates->fit(written, N) : geddates::FitDate(written, N);
    if (date.fit == geddates::Fit::Shortened) ++changes.dates;
    if (date.fit == geddates::Fit::LeftOut) ++changes.datesLeftOut;
    if (date.dualYear) ++changes.dualYears;
    field = date.text;
    return date;
}

// The DATE and PLAC lines of the event at line i: its own lines, one level
// below it, up to the next line at its level or above. The dates and places
// of its citations, notes and other parts stand deeper and are not the
// event's.
struct EventLines {
    int firstDate = -1, lastDate = -1, firstPlace = -1, lastPlace = -1;
    bool notMarried = false;  // one of its dates says "Not Married"
};

EventLines eventLines(const std::vector<GedLine>& g, int i) {
    EventLines e;
    const int level = g[size_t(i)].level;
    for (int j = i + 1; j < int(g.size()) && g[size_t(j)].level > level; ++j) {
        const GedLine& l = g[size_t(j)];
        if (l.level != level + 1) continue;
        if (l.is(u"DATE")) {
            if (e.firstDate < 0) e.firstDate = j;
            e.lastDate = j;
            if (isNotMarried(cleaned(l.rest))) e.notMarried = true;
        } else if (l.is(u"PLAC")) {
            if (e.firstPlace < 0) e.firstPlace = j;
            e.lastPlace = j;
        }
    }
    return e;
}

// The events of a person or a family are level-1 lines: a tag of the same
// name deeper down belongs to something else.
template <std::size_t N>
bool isEvent(const GedLine& l, const char16_t (&tag)[N]) {
    return l.level == 1 && l.is(tag);
}

// The DATE and PLAC line an event gives its fields: the first of each, or
// for a burial and a marriage the last; -1 for none.
struct EventFacts {
    int date = -1, place = -1;
    bool notMarried = false;
};

// Of the events of one kind at lines events, the one that is kept: the
// first that has a date or a place, whole, so that no person or family gets
// the date of one event and the place of another, and an empty one before
// it hides nothing. The dates and places of the others that say something
// else are counted as left out. Nothing when there is no such event.
std::optional<EventFacts> keptEvent(const std::vector<GedLine>& g, const std::vector<int>& events, bool last,
                                    ImportChanges& changes) {
    if (events.empty()) return std::nullopt;
    auto valueOf = [&](int line) { return line < 0 ? QString() : cleaned(g[size_t(line)].rest); };
    std::optional<EventFacts> kept;
    QString keptDate, keptPlace;
    for (const int i : events) {
        const EventLines e = eventLines(g, i);
        const EventFacts facts{last ? e.lastDate : e.firstDate, last ? e.lastPlace : e.firstPlace,
                               e.notMarried};
        const QString date = valueOf(facts.date), place = valueOf(facts.place);
        if (date.isEmpty() && place.isEmpty()) continue;
        if (!kept) {
            kept = facts;
            keptDate = date;
            keptPlace = place;
            continue;
        }
        if (!date.isEmpty() && date != keptDate) ++changes.datesLeftOut;
        if (!place.isEmpty() && place != keptPlace) ++changes.placesLeftOut;
    }
    if (!kept) kept = EventFacts{};
    return kept;
}

// One INDI record as the conversion reads it: its lines, the note records
// its NOTE lines may name, its lines as the file wrote them, before their
// letters were folded into the family's code page (none: as they are), the
// dates the conversion has fitted so far (none: each fitted afresh), and the
// parse of its first line when the whole file's was made already (none:
// the record's lines are parsed here).
struct IndividualRecord {
    Lines lines;
    const NoteRecords& notes;
    WrittenLines written = {};
    FittedDates* dates = nullptr;
    const GedLine* parsed = nullptr;
};

// What an individual's record gives: the person, the text of the notes,
// whether it was cut at the notes' limit, and what was changed on the way
// in, for the end-of-import report.
struct ParsedIndividual {
    PersonRecord person;
    QString notesText;
    bool notesCut = false;
    ImportChanges changes;
};

ParsedIndividual parseIndividual(const IndividualRecord& record) {
    const Lines lines = record.lines;
    const NoteRecords& notes = record.notes;
    const WrittenLines& written = record.written;
    FittedDates* const dates = record.dates;
    ParsedIndividual parsedPerson;
    PersonRecord& p = parsedPerson.person;
    p = clearedPerson();
    ImportChanges& changes = parsedPerson.changes;
    QString& notesText = parsedPerson.notesText;
    bool& cut = parsedPerson.notesCut;
    const std::vector<GedLine> g = parseJoiningWrappedLines(lines, record.parsed);
    const int k = int(lines.size());
    bool hasName = false;

    // Names: GEDCOM lists the preferred name first, so the first NAME line
    // that holds a name decides; one that is empty or only slashes is
    // passed over. A name without slashes is all given names.
    QString given, family;
    int nameLine = -1;
    for (int i = 0; i < k; ++i) {
        if (!g[size_t(i)].is(u"NAME")) continue;
        const QString name = cleaned(g[size_t(i)].value());
        const bool holdsName = !Trim(QString(name).remove(u'/')).isEmpty();
        if (!holdsName && hasName) continue;
        const qsizetype slash = name.indexOf(u'/');
        const qsizetype second = slash < 0 ? -1 : name.indexOf(u'/', slash + 1);
        if (slash < 0) {
            given = name;
            family = QStringLiteral("?");
        } else {
            given = name.left(slash);
            // Between the slashes stands the family name, blank too ("John
            // //"); a name that opens it and never closes it has none.
            family = second < 0 ? QStringLiteral("?")
                                : Trim(name.mid(slash + 1, second - slash - 1)) + name.mid(second + 1);
        }
        hasName = true;
        nameLine = i;
        if (holdsName) break;
    }
    // A slash of the names themselves cannot stand on the NAME line, which
    // takes slashes for the family name's bounds: such names stand whole in
    // the name's GIVN and SURN parts.
    int pieceLines[2] = {-1, -1};
    for (int i = nameLine + 1; nameLine >= 0 && i < k && g[size_t(i)].level > g[size_t(nameLine)].level;
         ++i) {
        const GedLine& l = g[size_t(i)];
        if (l.level != g[size_t(nameLine)].level + 1) continue;
        const QString piece = cleaned(l.value());
        if (!piece.contains(u'/')) continue;
        if (l.is(u"GIVN")) {
            given = piece;
            pieceLines[0] = i;
        } else if (l.is(u"SURN")) {
            family = Trim(piece);
            pieceLines[1] = i;
        }
    }
    if (hasName) countFold(written.foldAt(nameLine), changes.namesWithLettersChanged, changes);
    for (const int i : pieceLines)
        if (i >= 0) countFold(written.foldAt(i), changes.namesWithLettersChanged, changes);
    if (hasName) {
        // The given names' blank before the slash is no part of them.
        store(p.GivenNames, RTrim(given), changes.givenNames);
        store(p.FamName, family, changes.familyNames);
    }

    // The last of each line is stored; its letters are counted.
    int occupationLine = -1, addressLine = -1, phoneLine = -1;
    for (int i = 0; i < k; ++i) {
        const GedLine& l = g[size_t(i)];
        if (l.is(u"SEX")) {
            const QStringView t = RightTrimmed(lines[size_t(i)]);
            p.Sex = t.isEmpty() ? QString() : QString(t.back());
        } else if (l.is(u"OCCU")) {
            store(p.Occupation, trimmed(l.rest), changes.otherFields);
            occupationLine = i;
        } else if (l.is(u"ADDR")) {
            store(p.CurrAddress, trimmed(l.rest), changes.otherFields);
            addressLine = i;
        } else if (l.is(u"PHON")) {
            store(p.Phone, trimmed(l.rest), changes.otherFields);
            phoneLine = i;
        }
    }
    for (const int i : {occupationLine, addressLine, phoneLine})
        if (i >= 0) countFold(written.foldAt(i), changes.otherFieldsWithLettersChanged, changes);

    std::vector<int> births, deaths, christenings, burials;
    for (int i = 0; i < k; ++i) {
        const GedLine& l = g[size_t(i)];
        if (isEvent(l, u"BIRT")) births.push_back(i);
        if (isEvent(l, u"DEAT")) deaths.push_back(i);
        if (isEvent(l, u"CHR")) christenings.push_back(i);
        if (isEvent(l, u"BURI")) burials.push_back(i);
    }
    auto takeEvent = [&](const EventFacts& e, auto& date, FixedText<50>& place) {
        geddates::FittedDate fit;
        if (e.date >= 0) fit = storeDate(date, g[size_t(e.date)].rest, changes, dates);
        if (e.place >= 0) {
            store(place, cleaned(g[size_t(e.place)].rest), changes.places);
            countFold(written.foldAt(e.place), changes.placesWithLettersChanged, changes);
        }
        return fit;
    };
    if (const auto e = keptEvent(g, births, false, changes)) takeEvent(*e, p.DOB, p.BirthPlace);
    geddates::FittedDate deathFit;
    if (const auto e = keptEvent(g, deaths, false, changes)) deathFit = takeEvent(*e, p.DOD, p.DeathPlace);
    if (const auto e = keptEvent(g, christenings, false, changes)) {
        p.Bap = QStringLiteral("Yes");
        takeEvent(*e, p.DOBap, p.Baptisplace);
        if (blank(p.DOBap)) p.DOBap = kUnknown;
    }
    // For a burial the last date and place count; a place goes on over the
    // lines after it that begin with no number above 0 and are not wrapped
    // text (in a file there are none: a level-0 line begins a record).
    if (const auto e = keptEvent(g, burials, true, changes)) {
        if (e->date >= 0) storeDate(p.InterDate, g[size_t(e->date)].rest, changes, dates);
        if (const int j = e->place; j >= 0) {
            QString place = cleaned(g[size_t(j)].rest);
            int m = j + 1;
            for (;
                 m < k && !g[size_t(m)].wrapped && leadingNumber(lines[size_t(m)]) < 1 && place.size() <= 50;
                 ++m)
                place += cleaned(lines[size_t(m)]);
            store(p.InteredPlace, place, changes.places);
            countFold(written.foldOf(j, m), changes.placesWithLettersChanged, changes);
        }
        if (blank(p.InterDate)) p.InterDate = kUnknown;
    }

    // The notes' letters, of their own lines and of the note records they
    // name, counted once for the person.
    LetterFold notesFold = LetterFold::None;
    for (int i = 0; i < k; ++i) {
        if (!g[size_t(i)].is(u"NOTE")) continue;
        appendCapped(notesText, readNote(lines, g, i, notes, cut), cut);
        int end = i + 1;
        while (end < k &&
               (g[size_t(end)].is(u"CONT") || g[size_t(end)].is(u"CONC") || g[size_t(end)].wrapped))
            ++end;
        notesFold = std::max(notesFold, written.foldOf(i, end));
        const QStringView pointer = PointerOf(g[size_t(i)].rest);
        if (!pointer.isEmpty())
            notesFold = std::max(notesFold, notes.folds.value(pointer.toString(), LetterFold::None));
    }
    countFold(notesFold, changes.notesWithLettersChanged, changes);

    if (blank(p.DOB)) p.DOB = kUnknown;
    // "1 DEAT Y" says the person died, when and where unknown: the export
    // writes a death without its date so.
    const bool saidDead = std::any_of(deaths.begin(), deaths.end(), [&](int i) {
        return trimmed(g[size_t(i)].value()).compare(QStringLiteral("Y"), Qt::CaseInsensitive) == 0;
    });
    if (blank(p.DOD) && (!blank(p.DeathPlace) || saidDead)) p.DOD = kUnknown;
    if (AgeTextYears(p.DOB, p.DOD) > 120) {
        // A death date that makes the person older than anyone lives is
        // taken for a mistake; the person stays dead. A date shortened first
        // is now left out, and counted only so.
        if (!blank(p.DOD) && Trim(p.DOD) != kUnknown) {
            if (deathFit.fit == geddates::Fit::Shortened) --changes.dates;
            if (deathFit.dualYear) --changes.dualYears;
            ++changes.datesLeftOut;
        }
        p.DOD = kUnknown;
    }
    return parsedPerson;
}

}  // namespace

PersonRecord ParseIndividual(const QStringList& record, const NoteTexts& notes, QString& notesText,
                             bool* notesCut, ImportChanges* changes) {
    const NoteRecords noteRecords{notes, {}, {}};
    ParsedIndividual parsed = parseIndividual({.lines = allLines(record), .notes = noteRecords});
    notesText = std::move(parsed.notesText);
    if (notesCut) *notesCut = parsed.notesCut;
    if (changes) *changes += parsed.changes;
    return parsed.person;
}

namespace {

FamilyRow parseFamily(Lines lines, ImportChanges* changesOut, const WrittenLines& written,
                      FittedDates* dates = nullptr, const GedLine* parsed = nullptr) {
    FamilyRow row;
    ImportChanges changes;
    // A family without a marriage event says nothing of a marriage: its
    // date is not recorded, as the family's own records keep it.
    const std::vector<GedLine> g = recordParse(lines, parsed);
    const int k = int(lines.size());
    std::vector<int> marriages;
    for (int i = 0; i < k; ++i) {
        const GedLine& l = g[size_t(i)];
        // Partners only at level 1: "2 HUSB" and "2 WIFE" stand above the
        // partners' ages at an event. A second HUSB or WIFE line replaces
        // the first; the link it drops is counted.
        auto takePartner = [&](QString& partner) {
            const QString id = PointerOf(l.rest).toString();
            if (!partner.isEmpty() && id != partner) ++changes.partnersNamedTwice;
            partner = id;
        };
        if (l.is(u"HUSB")) {
            if (l.level == 1) takePartner(row.husband);
        } else if (l.is(u"WIFE")) {
            if (l.level == 1) takePartner(row.wife);
        } else if (l.is(u"CHIL")) {
            ++row.kidLines;
            if (row.kids.size() < limits::MaxKids) row.kids.append(PointerOf(l.rest).toString());
        } else if (isEvent(l, u"MARR")) {
            marriages.push_back(i);
        } else if (l.is(u"DIV")) {
            // A divorce event is a divorce; only "DIV N" says there was none.
            row.Divorced = trimmed(l.value()) == u"N" ? 0 : -1;
        }
    }
    // Of the marriage event's own DATE and PLAC lines the last of each
    // counts; any of its dates saying "Not Married" marks the couple so.
    if (const auto e = keptEvent(g, marriages, true, changes)) {
        // A marriage event without a date: married, the date unknown.
        row.detail.MarriedDate = kUnknown;
        if (e->notMarried) row.NotMarried = -1;
        if (e->date >= 0) {
            const QString date = cleaned(g[size_t(e->date)].rest);
            if (isNotMarried(date))
                row.detail.MarriedDate = QString();
            else if (date.isEmpty())
                row.detail.MarriedDate = kUnknown;
            else
                storeDate(row.detail.MarriedDate, g[size_t(e->date)].rest, changes, dates);
        }
        if (e->place >= 0) {
            store(row.detail.MarriedAt, cleaned(g[size_t(e->place)].rest), changes.places);
            countFold(written.foldAt(e->place), changes.placesWithLettersChanged, changes);
        }
    }
    if (changesOut) *changesOut += changes;
    return row;
}

}  // namespace

FamilyRow ParseFamily(const QStringList& lines, ImportChanges* changesOut) {
    return parseFamily(allLines(lines), changesOut, {});
}

// ---- Reading and checking the file -------------------------------------------

FileCheck ReadGedcomFile(const QString& path, GedcomText& out) {
    out = GedcomText();
    if (const QFileInfo info(path); info.isFile() && info.size() > kMaxFileBytes) return FileCheck::TooLarge;
    // Up to one byte past the limit, which tells a file that has grown past
    // it since it was measured.
    if (const FileResult read = filereader::readWhole(path, out.bytes, kMaxFileBytes + 1); !read) {
        out.unreadable = read.failure().reason;
        return FileCheck::Unreadable;
    }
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
    bool inSource = false;  // among the lines of the header's source
    for (int i = 0; i < count; ++i) {
        const GedLine l = ParseLine(RightTrimmed(lines[i]));
        const QString value = trimmed(l.value());
        if (l.level == 1) inSource = l.is(u"SOUR");
        // The source program's version stands under it, before or after its name.
        if (inSource && l.level == 2 && UCase(l.tag.toString()) == u"VERS")
            captions[5] = QStringLiteral("Version: ") + value;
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

// What a person's own record says of a family that names him or her as a
// child, in the order in which it tells the birth family.
enum class Pedigree {
    Birth,     // "2 PEDI birth" under its FAMC line
    NotSaid,   // a FAMC line without a PEDI
    Other,     // adopted, foster, sealed or anything else
    NotNamed,  // no FAMC line of the person names the family
};

// A person's own link to the family he or she is a child of: one FAMC line.
struct ParentFamilyLink {
    QString family;  // the FAMC line's id
    Pedigree pedigree = Pedigree::NotSaid;
};

// The families a person's record names as his or her parents' (its level-1
// FAMC lines), in its own order.
std::vector<ParentFamilyLink> parentFamilyLinks(const std::vector<GedLine>& g, const Record& rec) {
    std::vector<ParentFamilyLink> families;
    bool underFamc = false;
    for (int i = rec.first + 1; i < rec.end; ++i) {
        const GedLine& l = g[size_t(i)];
        if (l.level == 1) {
            underFamc = l.is(u"FAMC");
            if (underFamc) families.push_back({PointerOf(l.rest).toString()});
        } else if (underFamc && l.level == 2 && l.is(u"PEDI")) {
            const QString kind = trimmed(l.value());
            families.back().pedigree = kind.compare(QStringLiteral("birth"), Qt::CaseInsensitive) == 0
                                           ? Pedigree::Birth
                                       : kind.isEmpty() ? Pedigree::NotSaid
                                                        : Pedigree::Other;
        }
    }
    return families;
}

// The family (an index into rows) each person (from 1) is filed in as a
// child, -1 for none. A person named by CHIL in several families is the
// child of one: a family with a partner before one without, so that the
// child shows a parent the file names; then the family the person's own
// record calls the birth family, else the first of its FAMC families that
// it does not call adopted, foster or the like, else its first FAMC family,
// else the first family in the file. Each link left out is counted.
std::vector<int> parentFamilies(const std::vector<FamilyRow>& rows, const QHash<QString, int>& personOf,
                                const QHash<QString, int>& familyOf,
                                const std::vector<std::vector<ParentFamilyLink>>& parentLinks,
                                ImportChanges& changes) {
    std::vector<std::vector<int>> namedBy(parentLinks.size());
    for (int f = 0; f < int(rows.size()); ++f) {
        for (const QString& kid : rows[size_t(f)].kids) {
            const int n = personOf.value(kid, 0);
            if (n == 0) continue;
            std::vector<int>& families = namedBy[size_t(n)];
            if (families.empty() || families.back() != f) families.push_back(f);
        }
    }
    std::vector<int> parents(parentLinks.size(), -1);
    for (size_t n = 1; n < namedBy.size(); ++n) {
        const std::vector<int>& families = namedBy[n];
        if (families.empty()) continue;
        changes.childLinksLeftOut += int(families.size()) - 1;
        // Lowest first: what the person's record says of the family, then
        // the order of its FAMC lines, or for a family they do not name the
        // order of the file.
        auto rank = [&](int f) {
            const FamilyRow& row = rows[size_t(f)];
            const bool noPartner = personOf.value(row.husband, 0) == 0 && personOf.value(row.wife, 0) == 0;
            const std::vector<ParentFamilyLink>& own = parentLinks[n];
            for (size_t i = 0; i < own.size(); ++i)
                if (familyOf.value(own[i].family, -1) == f)
                    return std::tuple(noPartner, own[i].pedigree, int(i));
            return std::tuple(noPartner, Pedigree::NotNamed, f);
        };
        parents[n] = *std::min_element(families.begin(), families.end(),
                                       [&](int a, int b) { return rank(a) < rank(b); });
    }
    return parents;
}

// A FAMC line of a person whose family does not name him or her as a child
// links the two as a CHIL line of the family would: the person joins the
// family's children, after those it names. A family that already holds 41
// children cannot take another; that link is counted.
void addChildrenNamedByFamc(std::vector<FamilyRow>& rows, const QHash<QString, int>& personOf,
                            const QHash<QString, int>& familyOf, const std::vector<QString>& idOf,
                            const std::vector<std::vector<ParentFamilyLink>>& parentLinks,
                            ImportChanges& changes) {
    for (size_t n = 1; n < parentLinks.size(); ++n) {
        // A second record with the id of an earlier one takes no links.
        if (personOf.value(idOf[n], 0) != int(n)) continue;
        for (const ParentFamilyLink& c : parentLinks[n]) {
            const int f = familyOf.value(c.family, -1);
            if (f < 0) continue;
            QStringList& kids = rows[size_t(f)].kids;
            const bool named = std::any_of(kids.begin(), kids.end(), [&](const QString& kid) {
                return personOf.value(kid, 0) == int(n);
            });
            if (named) continue;
            if (kids.size() >= limits::MaxKids) {
                ++changes.parentFamilyLinksLeftOut;
                continue;
            }
            kids.append(idOf[n]);
        }
    }
}

// The sex of a person as stored: "M", "F", or empty when the file gives
// neither.
QString sexOf(const std::vector<PersonRecord>& persons, int n) {
    if (n < 1) return {};
    const PersonRecord& p = persons[size_t(n - 1)];
    return IsMale(p) ? QStringLiteral("M") : IsFemale(p) ? QStringLiteral("F") : QString();
}

// The family view finds a man's partners where he is the husband and a
// woman's where she is the wife. A family whose file writes its partners the
// other way round ("HUSB" a woman, "WIFE" a man, or one of them so and the
// other's sex not given) has them turned round. The sexes the file does not
// give count as the places they were given before, in the order of the
// families, so that a person of no given sex stands on one side. Says
// which families (by row) were turned round.
std::vector<bool> turnRoundReversedPartners(std::vector<FamilyRow>& rows, const QHash<QString, int>& personOf,
                                            const std::vector<PersonRecord>& persons) {
    std::vector<bool> turned(rows.size(), false);
    QHash<int, QString> placed;
    auto sex = [&](int n) {
        const QString given = sexOf(persons, n);
        return given.isEmpty() ? placed.value(n) : given;
    };
    for (size_t f = 0; f < rows.size(); ++f) {
        FamilyRow& row = rows[f];
        int husband = personOf.value(row.husband, 0), wife = personOf.value(row.wife, 0);
        const bool fits = sex(husband) == u"M" || sex(wife) == u"F";
        const bool reversed = sex(husband) == u"F" || sex(wife) == u"M";
        if (reversed && !fits) {
            std::swap(row.husband, row.wife);
            std::swap(husband, wife);
            turned[f] = true;
        }
        if (husband > 0 && sex(husband).isEmpty()) placed.insert(husband, QStringLiteral("M"));
        if (wife > 0 && sex(wife).isEmpty()) placed.insert(wife, QStringLiteral("F"));
    }
    return turned;
}

// The two partners of each family (an index into rows), 0 for none.
std::vector<std::array<int, 2>> partnersOfRows(const std::vector<FamilyRow>& rows,
                                               const QHash<QString, int>& personOf) {
    std::vector<std::array<int, 2>> partners;
    partners.reserve(rows.size());
    for (const FamilyRow& row : rows)
        partners.push_back({personOf.value(row.husband, 0), personOf.value(row.wife, 0)});
    return partners;
}

// The tangles of the child links the file asks for (parents: the family each
// person is to be filed in): persons who are ancestors of each other by
// those links, numbered alike; every other person is a tangle of his or her
// own. Only a link within a tangle can close a loop, so only those need
// looking at. Tarjan's strongly connected components, without recursion, so
// that a line of many generations needs no deep stack.
std::vector<int> tanglesOf(const std::vector<std::array<int, 2>>& partners, const std::vector<int>& parents) {
    const size_t count = parents.size();
    auto parentOf = [&](int n, int which) {
        return parents[size_t(n)] < 0 ? 0 : partners[size_t(parents[size_t(n)])][size_t(which)];
    };
    std::vector<int> order(count, -1), lowest(count, 0), tangle(count, -1);
    std::vector<bool> open(count, false);
    std::vector<int> stack;
    struct Step {
        int person;
        int next;  // the parent (0 or 1) to look at next
    };
    std::vector<Step> path;
    int seen = 0, tangles = 0;
    for (int start = 1; start < int(count); ++start) {
        if (order[size_t(start)] >= 0) continue;
        auto enter = [&](int n) {
            order[size_t(n)] = lowest[size_t(n)] = seen++;
            stack.push_back(n);
            open[size_t(n)] = true;
            path.push_back({n, 0});
        };
        enter(start);
        while (!path.empty()) {
            const int n = path.back().person;
            if (path.back().next < 2) {
                const int parent = parentOf(n, path.back().next++);
                if (parent < 1 || size_t(parent) >= count) continue;
                if (order[size_t(parent)] < 0)
                    enter(parent);
                else if (open[size_t(parent)])
                    lowest[size_t(n)] = std::min(lowest[size_t(n)], order[size_t(parent)]);
                continue;
            }
            if (lowest[size_t(n)] == order[size_t(n)]) {
                int member = 0;
                do {
                    member = stack.back();
                    stack.pop_back();
                    open[size_t(member)] = false;
                    tangle[size_t(member)] = tangles;
                } while (member != n);
                ++tangles;
            }
            path.pop_back();
            if (!path.empty())
                lowest[size_t(path.back().person)] =
                    std::min(lowest[size_t(path.back().person)], lowest[size_t(n)]);
        }
    }
    return tangle;
}

}  // namespace

// A child link is left out when it would make someone his or her own
// ancestor: when the child is a partner of the family, or one of its
// partners descends from the child by the links kept before it (a FAMC line
// to the person's own FAMS family, "A a child of B, B a child of A"). The
// links are taken in the order of the families, as they are filed; each one
// left out is counted, and its child becomes nobody's child.
//
// Only links within a tangle are looked at, and for those the search goes
// up from the partner and down from the child by turns, within the tangle,
// and stops when either side has nowhere left to go: a line of descent
// costs the same in whatever order the file writes its families.
int LeaveOutLoops(const std::vector<FamilyRow>& rows, const QHash<QString, int>& personOf,
                  std::vector<int>& parents) {
    int leftOut = 0;
    const std::vector<std::array<int, 2>> partners = partnersOfRows(rows, personOf);
    const std::vector<int> tangle = tanglesOf(partners, parents);
    const size_t count = parents.size();
    std::vector<int> kept(count, -1);
    std::vector<std::vector<int>> keptChildren(count);
    // The search that last reached a person from above and from below.
    std::vector<int> fromPartner(count, -1), fromChild(count, -1);
    int search = 0;
    auto within = [&](int p, int n) {
        return p > 0 && size_t(p) < count && tangle[size_t(p)] == tangle[size_t(n)];
    };
    // Whether person `from` is n or descends from n by the links kept.
    auto descendsFrom = [&](int from, int n) {
        if (from == n) return true;
        if (!within(from, n)) return false;
        ++search;
        std::vector<int> up{from}, down{n};
        fromPartner[size_t(from)] = search;
        fromChild[size_t(n)] = search;
        while (!up.empty() && !down.empty()) {
            const int p = up.back();
            up.pop_back();
            if (kept[size_t(p)] >= 0) {
                for (const int parent : partners[size_t(kept[size_t(p)])]) {
                    if (!within(parent, n) || fromPartner[size_t(parent)] == search) continue;
                    if (fromChild[size_t(parent)] == search) return true;
                    fromPartner[size_t(parent)] = search;
                    up.push_back(parent);
                }
            }
            const int d = down.back();
            down.pop_back();
            for (const int child : keptChildren[size_t(d)]) {
                if (!within(child, n) || fromChild[size_t(child)] == search) continue;
                if (fromPartner[size_t(child)] == search) return true;
                fromChild[size_t(child)] = search;
                down.push_back(child);
            }
        }
        return false;
    };
    for (int f = 0; f < int(rows.size()); ++f) {
        for (const QString& kid : rows[size_t(f)].kids) {
            const int n = personOf.value(kid, 0);
            if (n == 0 || parents[size_t(n)] != f || kept[size_t(n)] == f) continue;
            bool loop = false;
            for (const int partner : partners[size_t(f)])
                loop = loop || (partner > 0 && descendsFrom(partner, n));
            if (loop) {
                parents[size_t(n)] = -1;
                ++leftOut;
                continue;
            }
            kept[size_t(n)] = f;
            for (const int partner : partners[size_t(f)])
                if (partner > 0) keptChildren[size_t(partner)].push_back(n);
        }
    }
    return leftOut;
}

namespace {

// A partner whose sex the file does not give takes the sex of his or her
// place in the family, so that the family view shows the couple and its
// children from both partners; each such partner is counted, and so is each
// couple of one sex, which it shows from one partner only. A partner of a
// family that was turned round (turned, by marriage) takes the sex of the
// place the file did not write him or her in, and is counted apart.
void giveSexesOfPlaces(std::vector<PersonRecord>& persons, const std::vector<MarriageRecord>& marriages,
                       const std::vector<bool>& turned, ImportChanges& changes) {
    for (size_t f = 0; f < marriages.size(); ++f) {
        const MarriageRecord& m = marriages[f];
        for (const auto& [n, sex] :
             {std::pair(int(m.Husband), QStringLiteral("M")), std::pair(int(m.Wife), QStringLiteral("F"))}) {
            if (n < 1 || !sexOf(persons, n).isEmpty()) continue;
            persons[size_t(n - 1)].Sex = sex;
            ++(turned[f] ? changes.sexesFromTurnedFamily : changes.sexesFromFamily);
        }
        if (m.Husband > 0 && m.Wife > 0 && sexOf(persons, m.Husband) == sexOf(persons, m.Wife))
            ++changes.partnersOfOneSex;
    }
}

// A family of one partner that named children, all of whom are filed in
// other families, and that says nothing of the couple itself: it would only
// give its partner an "Unknown" partner.
bool leftWithNothing(const MarriageRecord& m, const FamilyRow& row, bool childrenFiledElsewhere) {
    const QString date = Trim(row.detail.MarriedDate);
    return childrenFiledElsewhere && m.NumKids == 0 && (m.Husband > 0) != (m.Wife > 0) && row.Divorced == 0 &&
           row.NotMarried == 0 && (date.isEmpty() || date == kUnknown) && blank(row.detail.MarriedAt);
}

// ---- The steps of the conversion, in the order it takes them -------------------

// Shows label through the progress callback: true when it asks the
// conversion to stop.
bool askedToStop(const Progress& progress, const QString& label) {
    return progress && !progress(label);
}

// The file's lines, each taken apart, and its level-0 records.
struct FileRecords {
    const QStringList& lines;
    std::vector<GedLine> parsed;
    std::vector<Record> records;
};

FileRecords fileRecords(const QStringList& lines) {
    FileRecords file{lines, parseAll(allLines(lines)), {}};
    file.records = recordsOf(lines, file.parsed);
    return file;
}

// The lines as the file wrote them, before their letters were folded into
// the family's code page, to tell the fields whose letters it changed; none
// when they do not match the folded lines one for one.
QStringList linesAsWritten(const GedcomText& ged) {
    // A file whose letters folding left as they were (one in the family's
    // code page, as most are) has no line to tell apart.
    const QString unfolded = gedcharset::DecodeGedcomUnfolded(ged.bytes);
    if (unfolded == ged.text) return {};
    QStringList written = gedlines::SplitLines(unfolded);
    if (written.size() != ged.lines.size()) written.clear();
    return written;
}

// The persons read, by id and by number: the number of the first record of
// each id, and for each number (from 1) its record's id and the families
// its FAMC lines name.
struct PersonIds {
    QHash<QString, int> personOf;
    std::vector<QString> idOf = std::vector<QString>(1);
    std::vector<std::vector<ParentFamilyLink>> parentLinks = std::vector<std::vector<ParentFamilyLink>>(1);
};

// What the steps that read the file's records read: the file's records, its
// note records, its lines as the file wrote them (none when folding left
// every letter as it was), the notes records the family has before the
// import's, and the progress to tell (and ask whether to stop).
struct ConversionInput {
    const FileRecords& file;
    const NoteRecords& notes;
    const QStringList& written;
    qint64 notesBefore = 0;
    const Progress& progress;
};

// The individuals, in file order, into r's persons, their notes into r's
// notes file; the first of two records with one id takes its links.
ConvertStatus readIndividuals(const ConversionInput& in, FittedDates& dates, ImportResult& r,
                              PersonIds& ids) {
    const FileRecords& file = in.file;
    const auto isIndividual = [](const Record& rec) { return rec.tag == u"INDI" && !rec.xref.isEmpty(); };
    // Each individual is a person: a file of more than a family holds is
    // refused before any is read, not after the largest family's worth.
    if (std::count_if(file.records.cbegin(), file.records.cend(), isIndividual) > limits::MaxPersons)
        return ConvertStatus::TooManyPersons;
    for (const Record& rec : file.records) {
        if (!isIndividual(rec)) continue;
        ++r.counts.individualsRead;
        ParsedIndividual parsed = parseIndividual(
            {.lines = recordLines(file.lines, rec),
             .notes = in.notes,
             .written = WrittenLines{in.written.isEmpty() ? Lines() : recordLines(in.written, rec)},
             .dates = &dates,
             .parsed = &file.parsed[size_t(rec.first)]});
        r.counts.changes += parsed.changes;
        PersonRecord& p = parsed.person;
        const QString& notesText = parsed.notesText;
        const int number = int(r.persons.size()) + 1;
        if (!blank(notesText)) {
            const qint32 first =
                familyfile::appendNoteChain(r.notes, number, notesText, nullptr, in.notesBefore);
            if (first > 0) p.FirstNote = first;
            if (NoteTextLost(r.notes, first, notesText)) r.notesWithoutRoom.push_back(number);
        }
        if (parsed.notesCut) r.notesCut.push_back(number);
        r.persons.push_back(p);
        ids.parentLinks.push_back(parentFamilyLinks(file.parsed, rec));
        ids.idOf.push_back(rec.xref);
        if (!ids.personOf.contains(rec.xref)) ids.personOf.insert(rec.xref, number);
        // The label is made only for a window that shows it.
        if (in.progress &&
            askedToStop(in.progress, QStringLiteral("Getting Individuals") + Str(r.counts.individualsRead)))
            return ConvertStatus::Stopped;
    }
    return ConvertStatus::Ok;
}

// The family records, in file order, and the index of the first of each id.
struct FamilyRows {
    std::vector<FamilyRow> rows;
    QHash<QString, int> familyOf;
};

// The families, in file order; only "0 @...@ FAM" records are families.
ConvertStatus readFamilies(const ConversionInput& in, FittedDates& dates, ImportChanges& changes,
                           FamilyRows& families) {
    const FileRecords& file = in.file;
    for (const Record& rec : file.records) {
        if (rec.tag != u"FAM" || rec.xref.isEmpty()) continue;
        FamilyRow row =
            parseFamily(recordLines(file.lines, rec), &changes,
                        WrittenLines{in.written.isEmpty() ? Lines() : recordLines(in.written, rec)}, &dates,
                        &file.parsed[size_t(rec.first)]);
        if (row.kidLines > limits::MaxKids) return ConvertStatus::TooManyChildren;
        if (int(families.rows.size()) >= limits::MaxMarriages) return ConvertStatus::TooManyFamilies;
        if (!families.familyOf.contains(rec.xref))
            families.familyOf.insert(rec.xref, int(families.rows.size()));
        families.rows.push_back(std::move(row));
        if (askedToStop(in.progress, QString())) return ConvertStatus::Stopped;
    }
    return ConvertStatus::Ok;
}

// The marriage of row f with the children filed in it: a child whose record
// is missing from the file, who is filed in another family, or who is named
// twice here leaves no gap. childrenFiledElsewhere says whether the row
// names children and every one of them is filed in another family.
MarriageRecord marriageOfRow(const FamilyRow& row, int f, const QHash<QString, int>& personOf,
                             const std::vector<int>& parents, std::vector<bool>& filedAsChild,
                             bool& childrenFiledElsewhere) {
    MarriageRecord m;
    m.Husband = qint16(personOf.value(row.husband, 0));
    m.Wife = qint16(personOf.value(row.wife, 0));
    bool namedChildren = false, filedElsewhere = true;
    for (const QString& kid : row.kids) {
        const int n = personOf.value(kid, 0);
        namedChildren = namedChildren || n > 0;
        if (n > 0 && parents[size_t(n)] < 0) filedElsewhere = false;
        if (n == 0 || parents[size_t(n)] != f || filedAsChild[size_t(n)]) continue;
        filedAsChild[size_t(n)] = true;
        m.Kids[size_t(m.NumKids++)] = qint16(n);
    }
    childrenFiledElsewhere = filedElsewhere && namedChildren;
    return m;
}

// A family of one partner left out: its partner is the parent of its
// children; where the family a child is filed in has no partner in that
// place but has the other, an "Unknown" partner takes the place.
bool partnerReplacedByUnknown(const MarriageRecord& m, const FamilyRow& row,
                              const std::vector<FamilyRow>& rows, const QHash<QString, int>& personOf,
                              const std::vector<int>& parents) {
    const bool isHusband = m.Husband > 0;
    for (const QString& kid : row.kids) {
        const int n = personOf.value(kid, 0);
        if (n == 0 || parents[size_t(n)] < 0) continue;
        const FamilyRow& filed = rows[size_t(parents[size_t(n)])];
        const int samePlace = personOf.value(isHusband ? filed.husband : filed.wife, 0);
        const int otherPlace = personOf.value(isHusband ? filed.wife : filed.husband, 0);
        if (samePlace == 0 && otherPlace > 0) return true;
    }
    return false;
}

// What keeping the families gives besides the marriages: who is filed as a
// child (by person, from 1), and which marriages kept were turned round.
struct KeptFamilies {
    std::vector<bool> filedAsChild;
    std::vector<bool> turned;
};

// The families kept, as marriages and their details, with their children
// (parents: the family each person is filed in); those left with nothing
// are left out, and counted.
KeptFamilies keepFamilies(const std::vector<FamilyRow>& rows, const QHash<QString, int>& personOf,
                          const std::vector<int>& parents, const std::vector<bool>& turnedRows,
                          ImportResult& r) {
    KeptFamilies kept{std::vector<bool>(r.persons.size() + 1, false), {}};
    ImportChanges& changes = r.counts.changes;
    for (int f = 0; f < int(rows.size()); ++f) {
        const FamilyRow& row = rows[size_t(f)];
        bool filedElsewhere = false;
        MarriageRecord m = marriageOfRow(row, f, personOf, parents, kept.filedAsChild, filedElsewhere);
        // A family with neither partners nor children says nothing the
        // family view could show, however it came to be empty.
        if (m.NumKids == 0 && m.Husband == 0 && m.Wife == 0) {
            ++(filedElsewhere ? changes.emptyFamiliesLeftOut : changes.familiesWithoutMembersLeftOut);
            continue;
        }
        if (leftWithNothing(m, row, filedElsewhere)) {
            ++changes.familiesLeftOut;
            if (partnerReplacedByUnknown(m, row, rows, personOf, parents)) ++changes.parentsReplaced;
            continue;
        }
        m.MarNum = qint16(r.marriages.size() + 1);
        m.Divorced = row.Divorced;
        m.NotMarried = row.NotMarried;
        r.marriages.push_back(m);
        r.details.push_back(row.detail);
        // Brothers and sisters whose parents are not recorded have no
        // marriage, and no date of one: as the family keeps them.
        if (m.Husband == 0 && m.Wife == 0 && Trim(row.detail.MarriedDate) == kUnknown)
            r.details.back().MarriedDate = QString();
        kept.turned.push_back(turnedRows[size_t(f)]);
        if (turnedRows[size_t(f)]) ++changes.familiesTurnedRound;
    }
    return kept;
}

// The HUSB, WIFE and CHIL lines that name a person the file holds no
// individual record of: the links are left out.
int linksToMissingPersons(const std::vector<FamilyRow>& rows, const QHash<QString, int>& personOf) {
    int missing = 0;
    auto counts = [&](const QString& id) { return !id.isEmpty() && !personOf.contains(id); };
    for (const FamilyRow& row : rows) {
        missing += int(counts(row.husband)) + int(counts(row.wife));
        for (const QString& kid : row.kids) missing += int(counts(kid));
    }
    return missing;
}

// Every person is a child in a family: one of his or her own when the file
// names no parents.
ConvertStatus giveParentlessFamilies(ImportResult& r, const std::vector<bool>& filedAsChild) {
    for (int i = 1; i <= r.personCount(); ++i) {
        if (filedAsChild[size_t(i)]) continue;
        if (r.marriageCount() >= limits::MaxMarriages) return ConvertStatus::TooManyFamilies;
        r.marriages.push_back(parentlessFamily(r.marriageCount() + 1, i));
    }
    return ConvertStatus::Ok;
}

void numberPersons(std::vector<PersonRecord>& persons) {
    for (size_t i = 0; i < persons.size(); ++i) persons[i].PerNum = qint16(i + 1);
}

// A couple with one partner missing gets an "Unknown" partner, who is the
// only child of a family of his or her own.
ConvertStatus addUnknownPartners(ImportResult& r) {
    const int families = r.marriageCount();
    for (int f = 1; f <= families; ++f) {
        MarriageRecord& m = r.marriages[size_t(f - 1)];
        const bool noWife = m.Husband > 0 && m.Wife < 1;
        const bool noHusband = m.Wife > 0 && m.Husband < 1;
        if (!noWife && !noHusband) continue;
        if (r.personCount() >= limits::MaxPersons) return ConvertStatus::TooManyPersons;
        if (r.marriageCount() >= limits::MaxMarriages) return ConvertStatus::TooManyFamilies;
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
        ++r.counts.changes.unknownPartnersAdded;
    }
    return ConvertStatus::Ok;
}

// The counts only the finished records give: the persons whose notes were
// cut, and the marriage places of families without a husband, which the
// family file keeps only with a husband and so loses at the next save.
void countFinishedRecords(ImportResult& r) {
    for (size_t f = 0; f < r.details.size(); ++f)
        if (r.marriages[f].Husband == 0 && !blank(r.details[f].MarriedAt))
            ++r.counts.changes.marriagePlacesWithoutHusband;
    r.counts.changes.notes = int(r.notesCut.size());
    r.counts.changes.notesWithoutRoom = int(r.notesWithoutRoom.size());
}

// Partnerships as the families hold them, not as the FAMS lines claim.
void countPartnerships(std::vector<PersonRecord>& persons, const std::vector<MarriageRecord>& marriages) {
    for (PersonRecord& p : persons) p.NumPartners = 0;
    for (const MarriageRecord& m : marriages) {
        if (m.Husband > 0) ++persons[size_t(m.Husband - 1)].NumPartners;
        if (m.Wife > 0) ++persons[size_t(m.Wife - 1)].NumPartners;
    }
}

}  // namespace

ImportResult ConvertGedcom(const GedcomText& ged, const Progress& progress, qint64 notesBefore) {
    ImportResult r;
    // The result as far as it came, for a stop or a limit the file passed.
    auto endedBy = [&r](ConvertStatus status) {
        r.status = status;
        return r;
    };
    ConvertStatus status = ConvertStatus::Ok;

    const FileRecords file = fileRecords(ged.lines);
    r.headerCaptions = HeaderCaptionsOf(ged);
    if (askedToStop(progress, QStringLiteral("Counting"))) return endedBy(ConvertStatus::Stopped);
    const QStringList written = linesAsWritten(ged);
    const NoteRecords notes = noteRecords(file.lines, written, file.records);

    if (askedToStop(progress, QStringLiteral("Processing Individuals")))
        return endedBy(ConvertStatus::Stopped);
    const ConversionInput input{file, notes, written, notesBefore, progress};
    PersonIds ids;
    FittedDates dates;
    status = readIndividuals(input, dates, r, ids);
    if (status != ConvertStatus::Ok) return endedBy(status);

    if (askedToStop(progress, QStringLiteral("Processing Families"))) return endedBy(ConvertStatus::Stopped);
    FamilyRows families;
    status = readFamilies(input, dates, r.counts.changes, families);
    if (status != ConvertStatus::Ok) return endedBy(status);

    // A person is a child in one family only: that family gives the parents
    // the family view shows, and a second filing (an adoptive family beside
    // the birth family, a family written twice) would list the child twice
    // on every sheet and leave a stale filing behind when the child is moved.
    std::vector<FamilyRow>& rows = families.rows;
    r.counts.changes.linksToMissingPersons = linksToMissingPersons(rows, ids.personOf);
    addChildrenNamedByFamc(rows, ids.personOf, families.familyOf, ids.idOf, ids.parentLinks,
                           r.counts.changes);
    const std::vector<bool> turnedRows = turnRoundReversedPartners(rows, ids.personOf, r.persons);
    std::vector<int> parents =
        parentFamilies(rows, ids.personOf, families.familyOf, ids.parentLinks, r.counts.changes);
    r.counts.changes.childLinksInLoops += LeaveOutLoops(rows, ids.personOf, parents);
    const KeptFamilies kept = keepFamilies(rows, ids.personOf, parents, turnedRows, r);
    giveSexesOfPlaces(r.persons, r.marriages, kept.turned, r.counts.changes);

    if (askedToStop(progress, QStringLiteral("Checking Families"))) return endedBy(ConvertStatus::Stopped);
    status = giveParentlessFamilies(r, kept.filedAsChild);
    if (status != ConvertStatus::Ok) return endedBy(status);

    if (askedToStop(progress, QStringLiteral("Re-numbering Individuals")))
        return endedBy(ConvertStatus::Stopped);
    numberPersons(r.persons);

    if (askedToStop(progress, QStringLiteral("Checking Partners"))) return endedBy(ConvertStatus::Stopped);
    status = addUnknownPartners(r);
    if (status != ConvertStatus::Ok) return endedBy(status);

    countFinishedRecords(r);
    countPartnerships(r.persons, r.marriages);
    return r;
}

QStringList ChangeReportLines(const ImportChanges& changes) {
    QStringList lines;
    auto add = [&](int n, const QString& one, const QString& many) {
        if (n == 1) lines.append(one);
        if (n > 1) lines.append(many.arg(n));
    };
    add(changes.namesWithLettersChanged,
        QStringLiteral(
            "1 name had letters the family file cannot hold: they were stored as the nearest letters "
            "it holds."),
        QStringLiteral("%1 names had letters the family file cannot hold: they were stored as the nearest "
                       "letters it holds."));
    add(changes.placesWithLettersChanged,
        QStringLiteral("1 place had letters the family file cannot hold: they were stored as the nearest "
                       "letters it holds."),
        QStringLiteral("%1 places had letters the family file cannot hold: they were stored as the nearest "
                       "letters it holds."));
    add(changes.otherFieldsWithLettersChanged,
        QStringLiteral("1 occupation, address or phone number had letters the family file cannot hold: they "
                       "were stored as the nearest letters it holds."),
        QStringLiteral("%1 occupations, addresses or phone numbers had letters the family file cannot hold: "
                       "they were stored as the nearest letters it holds."));
    add(changes.notesWithLettersChanged,
        QStringLiteral("The notes of 1 person had letters the family file cannot hold: they were stored as "
                       "the nearest letters it holds."),
        QStringLiteral("The notes of %1 persons had letters the family file cannot hold: they were stored as "
                       "the nearest letters it holds."));
    add(changes.fieldsWithLettersAsQuestionMarks,
        QStringLiteral("1 name, place, occupation, address, phone number or note had letters the family file "
                       "cannot hold and has no near letter for (such as Hebrew or Greek letters, or control "
                       "characters): they were stored as \"?\"."),
        QStringLiteral(
            "%1 names, places, occupations, addresses, phone numbers or notes had letters the family "
            "file cannot hold and has no near letter for (such as Hebrew or Greek letters, or control "
            "characters): they were stored as \"?\"."));
    add(changes.givenNames, QStringLiteral("1 given name longer than %1 characters was shortened.").arg(30),
        QStringLiteral("%1 given names longer than 30 characters were shortened."));
    add(changes.familyNames, QStringLiteral("1 family name longer than 20 characters was shortened."),
        QStringLiteral("%1 family names longer than 20 characters were shortened."));
    add(changes.places, QStringLiteral("1 place longer than its field was shortened."),
        QStringLiteral("%1 places longer than their fields were shortened."));
    add(changes.dates, QStringLiteral("1 date was shortened to a form the date fields hold."),
        QStringLiteral("%1 dates were shortened to a form the date fields hold."));
    add(changes.dualYears,
        QStringLiteral("1 date with a dual year (such as 1731/32) was stored with the year as it is counted "
                       "today."),
        QStringLiteral(
            "%1 dates with a dual year (such as 1731/32) were stored with the year as it is counted "
            "today."));
    add(changes.otherFields, QStringLiteral("1 occupation, address or phone number was shortened."),
        QStringLiteral("%1 occupations, addresses or phone numbers were shortened."));
    add(changes.datesLeftOut,
        QStringLiteral("1 date was left out (too long for the date fields, of a repeated event, or a "
                       "death over 120 years after the birth)."),
        QStringLiteral("%1 dates were left out (too long for the date fields, of repeated events, or "
                       "deaths over 120 years after the birth)."));
    add(changes.placesLeftOut, QStringLiteral("1 place of a repeated event was left out."),
        QStringLiteral("%1 places of repeated events were left out."));
    add(changes.childLinksLeftOut,
        QStringLiteral("1 link of a child to a further family was left out: a person is a child in one "
                       "family only."),
        QStringLiteral("%1 links of children to further families were left out: a person is a child in one "
                       "family only."));
    add(changes.childLinksInLoops,
        QStringLiteral(
            "1 link of a child to parents was left out: it would have made a person his or her own "
            "ancestor."),
        QStringLiteral(
            "%1 links of children to parents were left out: they would have made persons their own "
            "ancestors."));
    add(changes.familiesLeftOut,
        QStringLiteral("1 family of one partner was left out: its children are filed in another family."),
        QStringLiteral("%1 families of one partner were left out: their children are filed in other "
                       "families."));
    add(changes.parentsReplaced,
        QStringLiteral("1 parent of a family left out was replaced by an \"Unknown\" partner in the family "
                       "the children are filed in."),
        QStringLiteral(
            "%1 parents of families left out were replaced by \"Unknown\" partners in the families "
            "the children are filed in."));
    add(changes.emptyFamiliesLeftOut,
        QStringLiteral("1 family without partners was left out: its children are filed in other families."),
        QStringLiteral("%1 families without partners were left out: their children are filed in other "
                       "families."));
    add(changes.familiesWithoutMembersLeftOut,
        QStringLiteral("1 family that names no partner and no child the file holds was left out."),
        QStringLiteral("%1 families that name no partner and no child the file holds were left out."));
    add(changes.linksToMissingPersons,
        QStringLiteral("1 link of a family to a person the file holds no record of (HUSB, WIFE or CHIL) was "
                       "left out."),
        QStringLiteral("%1 links of families to persons the file holds no record of (HUSB, WIFE or CHIL) "
                       "were left out."));
    add(changes.unknownPartnersAdded,
        QStringLiteral("1 \"Unknown\" partner was added to a family of one partner, so that every couple "
                       "has two: the persons recorded are one more than the individuals found."),
        QStringLiteral("%1 \"Unknown\" partners were added to families of one partner, so that every couple "
                       "has two: the persons recorded are that many more than the individuals found."));
    add(changes.partnersNamedTwice,
        QStringLiteral(
            "1 family names two husbands or two wives: the one named last was kept, the other left "
            "out."),
        QStringLiteral("%1 families name two husbands or two wives: the one named last was kept, the other "
                       "left out."));
    add(changes.parentFamilyLinksLeftOut,
        QStringLiteral(
            "1 link of a person to a family that does not name him or her as a child was left out: "
            "the family has 41 children."),
        QStringLiteral("%1 links of persons to families that do not name them as children were left out: the "
                       "families have 41 children."));
    add(changes.sexesFromFamily,
        QStringLiteral("1 partner whose sex is not given was taken for a man or a woman by his or her place "
                       "in a family (husband or wife)."),
        QStringLiteral("%1 partners whose sex is not given were taken for men or women by their places in "
                       "families (husband or wife)."));
    add(changes.familiesTurnedRound,
        QStringLiteral("1 family names its husband and wife the other way round (by the sexes given, or by "
                       "their places in families before it): they were turned round."),
        QStringLiteral(
            "%1 families name their husbands and wives the other way round (by the sexes given, or "
            "by their places in families before them): they were turned round."));
    add(changes.sexesFromTurnedFamily,
        QStringLiteral(
            "1 partner whose sex is not given was taken for a man or a woman by the other place in "
            "a family that was turned round: the file names him or her as wife or husband."),
        QStringLiteral(
            "%1 partners whose sex is not given were taken for men or women by the other places in "
            "families that were turned round: the file names them as wives or husbands."));
    add(changes.partnersOfOneSex,
        QStringLiteral("1 family has two partners of one sex: the family view shows the couple from one of "
                       "them only."),
        QStringLiteral("%1 families have two partners of one sex: the family view shows each couple from one "
                       "of them only."));
    // The limit with its thousands separated, whatever the user's language.
    QString limit = QString::number(kMaxNoteLength);
    for (qsizetype at = limit.size() - 3; at > 0; at -= 3) limit.insert(at, u',');
    add(changes.notes,
        QStringLiteral("The notes of 1 person were shortened to ") + limit + QStringLiteral(" characters."),
        QStringLiteral("The notes of %1 persons were shortened to ") + limit +
            QStringLiteral(" characters."));
    add(changes.notesWithoutRoom,
        QStringLiteral("The notes of 1 person were shortened: the family's notes file holds at most 32,767 "
                       "pieces of 42 characters."),
        QStringLiteral("The notes of %1 persons were shortened: the family's notes file holds at most 32,767 "
                       "pieces of 42 characters."));
    add(changes.marriagePlacesWithoutHusband,
        QStringLiteral("1 family has a marriage place but no partners: the family file keeps it only with a "
                       "husband."),
        QStringLiteral("%1 families have a marriage place but no partners: the family file keeps it only "
                       "with a husband."));
    return lines;
}

bool NoteTextLost(const QByteArray& notesFile, qint32 first, const QString& text) {
    if (Trim(text).isEmpty()) return false;
    if (first < 1) return true;
    const qint64 pieces = notesFile.size() / NoteRecord::kSize - first + 1;
    return pieces * NoteRecord::kTextWidth < text.size();
}

FileResult WriteImportFiles(const QString& folder, const GedcomText& ged, const ImportResult& result) {
    QByteArray per, mar, mce;
    per.reserve(qsizetype(result.persons.size()) * PersonRecord::kSize);
    for (const PersonRecord& p : result.persons) per += p.encode();
    mar.reserve(qsizetype(result.marriages.size()) * MarriageRecord::kSize);
    for (const MarriageRecord& m : result.marriages) mar += m.encode();
    mce.reserve(qsizetype(result.details.size()) * MarriageDetailRecord::kSize);
    for (const MarriageDetailRecord& d : result.details) mce += d.encode();
    const std::pair<const QString*, const QByteArray*> temporary[] = {{&tempfiles::Ged, &ged.bytes},
                                                                      {&tempfiles::Person, &per},
                                                                      {&tempfiles::Marriage, &mar},
                                                                      {&tempfiles::MarriageDetail, &mce},
                                                                      {&tempfiles::Notes, &result.notes}};
    for (const auto& [name, data] : temporary)
        if (FileResult written = WriteWholeFile(folder + *name, *data); !written) return written;
    return {};
}

}  // namespace gedcom
