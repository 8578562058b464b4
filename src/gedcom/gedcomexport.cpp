#include "gedcom/gedcomexport.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <QFile>
#include <QLocale>
#include <QSet>
#include <QStorageInfo>
#include <QtEndian>

#include "database/dates.h"
#include "database/files.h"
#include "database/hooks.h"
#include "database/names.h"
#include "database/recordfile.h"
#include "database/records.h"
#include "database/roadguard.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "gedcom/geddates.h"
#include "platform/core/clock.h"
#include "platform/core/filewriter.h"
#include "platform/core/messagebox.h"
#include "platform/core/nearestletters.h"
#include "platform/core/text.h"

namespace {

qint64 g_freeSpaceForTests = -1;

const QString kCrLf = QStringLiteral("\r\n");
const QString kTitle = QStringLiteral("Export GEDCOM File");

// Notes chains reach record 65,534 at most; a bigger notes file is read only that far.
constexpr qint32 kNoChainFrom = 65535;

// ---- Notes -------------------------------------------------------------------

// The notes file held in memory for the whole export, so that a family of
// thousands of annotated persons is not opened once per person. A file that
// cannot be read holds no chain, and read() says why: no export goes out
// without the notes the family holds.
class NotesFile {
public:
    explicit NotesFile(const QString& path)
        : m_read(recordfile::readWhole(path, NoteRecord::kSize, m_bytes,
                                       qint64(kNoChainFrom) * NoteRecord::kSize)) {}

    const FileResult& read() const { return m_read; }

    // The chain from record first: the first piece up to its NoteUsed, every
    // later piece whole. A chain that leaves the file or names a record below
    // 1 gives nothing; one that comes back to a record it has passed ends there.
    QString chain(qint32 first) {
        if (first < 1 || first >= kNoChainFrom || !has(first)) return {};
        NoteRecord piece = record(first);
        if (piece.NoteUsed < 0) return {};
        QString text = Left(piece.NoteText, piece.NoteUsed);
        QSet<qint32> seen{first};
        while (piece.NextNote != -1) {
            const qint32 next = piece.NextNote;
            if (next <= 0 || !has(next)) return {};
            if (seen.contains(next)) break;
            seen.insert(next);
            piece = record(next);
            text += piece.NoteText.str();
        }
        return text;
    }

private:
    bool has(qint32 n) const { return qint64(n) * NoteRecord::kSize <= m_bytes.size(); }
    NoteRecord record(qint32 n) const {
        return NoteRecord::decode(m_bytes.constData() + qint64(n - 1) * NoteRecord::kSize);
    }

    QByteArray m_bytes;
    FileResult m_read;
};

// ---- Texts -----------------------------------------------------------------------

// One paragraph of a note or place with its two-character lead (the
// information-source paragraph has none). A paragraph that a line break
// ended is marked: its first line starts a new NOTE.
struct Paragraph {
    QString text;
    bool marked = false;
    qsizetype lead = 2;
};

const QChar kMarker(0xFF);

// SplitParagraph applied until the text is used up. CR LF, a CR alone and a
// LF alone each end a paragraph: a lone line feed left inside a value would
// break the line in two, and taking the character after a lone CR as its line
// feed would drop a letter.
QList<Paragraph> SplitParagraphs(const QString& text) {
    QList<Paragraph> out;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
        if (end == text.size()) {
            out.append({QStringLiteral("  ") + text.mid(pos), false});
            break;
        }
        out.append({QString(kMarker) + u' ' + text.mid(pos, end - pos), true});
        pos = end + 1;
        if (text[end] == u'\r' && pos < text.size() && text[pos] == u'\n') ++pos;
    }
    return out;
}

// ---- Values ----------------------------------------------------------------------

// A GEDCOM line holds at most this many characters; a note is cut into
// pieces that keep every line of it within the limit.
constexpr qsizetype kMaxGedLine = 255;
// "1 NOTE ", "2 CONT " and "2 CONC " all take this many, as the header's
// "1 NAME " and "1 ADDR " do.
constexpr qsizetype kNoteTagWidth = 7;
static_assert(kGedcomHeaderValueWidth == kMaxGedLine - kNoteTagWidth);
constexpr qsizetype kMaxNoteValue = kMaxGedLine - kNoteTagWidth;

// A value as a line holds it: every "@" doubled, so that no text reads as a
// link to a record ("@I5@") and readers give back the "@" that was typed.
QString Escaped(const QString& value) {
    QString out = value;
    return out.replace(u'@', QStringLiteral("@@"));
}

// A line of prefix and value, the value with every "@" doubled and cut
// where the line would pass the GEDCOM line limit (never between the two
// "@"s of a pair). Only notes may go on over CONC lines; the values of the
// other tags are cut.
QString LineWithin(const QString& prefix, const QString& value) {
    QString line = prefix;
    for (QChar c : value) {
        const qsizetype width = c == u'@' ? 2 : 1;
        if (line.size() + width > kMaxGedLine) break;
        line += c;
        if (c == u'@') line += c;
    }
    return line;
}

// Whether a stored date says when the event was: the unknown date and a
// blank one say only that it happened, which GEDCOM writes without a DATE
// line. Other programs would show "? ??? ????" as the date's text.
bool DateKnown(const QString& date) {
    return !date.isEmpty() && date != UnknownDate;
}

// A date as a line holds it: a GEDCOM 5.5.1 date, which the import reads
// back to the stored text (geddates::DateForGedcom), every "@" doubled.
QString EscapedDate(const QString& date) {
    return Escaped(geddates::DateForGedcom(date));
}

// Whether a CONC line may start at position at of text: between two
// characters that are not blanks (a reader that trims the ends of its lines
// then loses nothing) and not inside a character of two UTF-16 units.
bool CutsInsideWord(const QString& text, qsizetype at) {
    return at > 0 && at < text.size() && text[at - 1] != u' ' && text[at] != u' ' &&
           !text[at].isLowSurrogate();
}

// Whether a line that ends at position at of text ends with a character
// that is not a blank, and not inside a character of two UTF-16 units.
bool EndsBeforeBlank(const QString& text, qsizetype at) {
    return at > 0 && at < text.size() && text[at - 1] != u' ' && !text[at].isLowSurrogate();
}

// Where to cut text for a CONC line: the position nearest before wanted (at
// least lowest), else the nearest after it (at most highest), that cuts
// inside a word. Where the text has no word to cut in there (words of one
// letter, a run of blanks), the line ends before a blank instead, which the
// CONC line after it starts with: a reader that trims the ends of its lines
// loses no blank. Only a run of blanks longer than a line is cut at wanted.
qsizetype ConcCut(const QString& text, qsizetype lowest, qsizetype wanted, qsizetype highest) {
    for (const auto fits : {CutsInsideWord, EndsBeforeBlank}) {
        for (qsizetype at = wanted; at >= lowest; --at)
            if (fits(text, at)) return at;
        for (qsizetype at = wanted + 1; at <= highest; ++at)
            if (fits(text, at)) return at;
    }
    if (text[wanted].isLowSurrogate() && wanted > lowest) return wanted - 1;
    return wanted;
}

// The pieces a paragraph of a note goes out in, its lead left out: the
// first for its NOTE or CONT line, each further one for a CONC line that
// continues the same line of text. Joined they are the paragraph's text
// without the blanks at its ends (and so without the blanks that fill a
// note's last 42-character piece). The lines wrap about where WrapAt80 puts
// them, counting the lead as it does, but each cut falls inside a word and
// no line passes the GEDCOM line limit, however long a word is.
QStringList NotePieces(const QString& paragraph, qsizetype lead) {
    qsizetype start = std::min(lead, paragraph.size());
    qsizetype end = paragraph.size();
    while (end > start && paragraph[end - 1] == u' ') --end;
    while (start < end && paragraph[start] == u' ') ++start;
    if (start == end) return {QString()};

    QStringList pieces;
    qsizetype lineStart = 0;  // where the wrap counts its columns from
    while (true) {
        // The end of the longest piece from start that keeps its line within the limit.
        qsizetype fits = start;
        for (qsizetype width = 0; fits < end; ++fits) {
            width += paragraph[fits] == u'@' ? 2 : 1;
            if (width > kMaxNoteValue) break;
        }
        qsizetype wrap = lineStart + WrapAt80(paragraph.mid(lineStart, end - lineStart)).size();
        // A first word of 77 characters or more ends the head before the
        // text begins: the line then wraps as if it started with that word.
        if (wrap <= start) wrap = start + WrapAt80(paragraph.mid(start, end - start)).size();
        if (wrap >= end && fits >= end) break;
        qsizetype wanted = std::clamp(wrap, start + 1, fits);
        // A word too long for a line of its own is cut anyway: it starts on
        // this line and fills it, instead of leaving a line of a few letters.
        qsizetype wordEnd = wanted;
        while (wordEnd < end && paragraph[wordEnd] != u' ') ++wordEnd;
        if (wordEnd - wanted + QStringView(paragraph).sliced(wanted, wordEnd - wanted).count(u'@') >
            kMaxNoteValue)
            wanted = fits;
        const qsizetype cut = ConcCut(paragraph, start + 1, wanted, fits);
        pieces << paragraph.mid(start, cut - start);
        start = lineStart = cut;
    }
    pieces << paragraph.mid(start, end - start);
    return pieces;
}

// ---- The records ---------------------------------------------------------------

class GedcomWriter {
public:
    GedcomWriter(const OpenFamily& family, QStringList& lines, const std::function<bool()>& stepDone)
        : m_family(family), m_lines(lines), m_stepDone(stepDone), m_notes(family.fileToRead(files::Notes)) {}

    // The read of a working file that failed, when the build ended on one.
    const std::optional<FileFailure>& unread() const { return m_unread; }
    int familiesLeftOut() const { return m_familiesLeftOut; }

    GedcomBuild run() {
        const int persons = std::max<int>(m_family.config.PersonCount, 0);
        const int marriages = m_family.lastMarriageRecord();
        if (!m_notes.read()) {
            m_unread = m_notes.read().failure();
            return GedcomBuild::Damaged;
        }
        if (!readWhole(files::Person, PersonRecord::kSize, persons, m_persons)) return GedcomBuild::Damaged;
        if (!readWhole(files::MarriageDetail, MarriageDetailRecord::kSize, marriages, m_details))
            return GedcomBuild::Damaged;
        if (!findExported(persons)) return GedcomBuild::Damaged;
        indexMarriages(persons, marriages);

        for (int n = 1; n <= persons; ++n) {
            if (!WriteGedIndividual(n)) return GedcomBuild::Damaged;
            if (cancelled()) return GedcomBuild::Cancelled;
        }
        for (int k = 1; k <= marriages; ++k) {
            if (!WriteGedFamily(k)) return GedcomBuild::Damaged;
            if (leftOut(k)) ++m_familiesLeftOut;
            if (cancelled()) return GedcomBuild::Cancelled;
        }
        m_lines << QStringLiteral("0 TRLR");
        return GedcomBuild::Ok;
    }

private:
    bool cancelled() const { return m_stepDone && m_stepDone(); }

    // The first count records of a working file of size-byte records; false,
    // with the read that failed kept, when it cannot be read.
    bool readWhole(const QString& name, int size, int count, QByteArray& out) {
        if (count == 0) return true;
        const QString path = m_family.fileToRead(name);
        // A file that is not there is no file that could not be read: the
        // records it lacks are damage, found as each is written.
        if (!QFile::exists(path)) return false;
        FileResult read = recordfile::readWhole(path, size, out, qint64(count) * size);
        if (!read) m_unread = std::move(read.failure());
        return bool(read);
    }

    // The persons who go out: all but the deleted. False when the person
    // file does not hold them all.
    bool findExported(int persons) {
        m_exported.assign(size_t(persons) + 1, false);
        for (int n = 1; n <= persons; ++n) {
            const qint64 offset = qint64(n - 1) * PersonRecord::kSize;
            if (offset + PersonRecord::kSize > m_persons.size()) return false;
            m_exported[size_t(n)] =
                qFromLittleEndian<qint16>(m_persons.constData() + offset + personat::kDeleted) == 0;
        }
        return true;
    }

    // The children of a marriage record who go out.
    int exportedChildren(const MarriageRecord& r) const {
        int n = 0;
        for (int i = 0; i < KidCount(r); ++i) n += isExported(r.Kids[size_t(i)]) ? 1 : 0;
        return n;
    }

    // The only child of a record who goes out; 0 when it has none or more.
    int onlyExportedChild(const MarriageRecord& r) const {
        int only = 0;
        for (int i = 0; i < KidCount(r); ++i) {
            if (!isExported(r.Kids[size_t(i)])) continue;
            if (only != 0) return 0;
            only = r.Kids[size_t(i)];
        }
        return only;
    }

    // The detail record of marriage k; one the file does not hold has
    // neither date nor place.
    MarriageDetailRecord detailOf(int k) const {
        const qint64 offset = qint64(k - 1) * MarriageDetailRecord::kSize;
        return offset + MarriageDetailRecord::kSize <= m_details.size()
                   ? MarriageDetailRecord::decode(m_details.constData() + offset)
                   : MarriageDetailRecord();
    }

    // Whether marriage k says anything of a marriage: a date, a place, a
    // divorce or that the couple were not married. The unknown date of a
    // record without partners says nothing: no couple married there.
    bool saysMarriage(int k, const MarriageRecord& r) const {
        if (r.Divorced != 0 || r.NotMarried != 0) return true;
        const MarriageDetailRecord d = detailOf(k);
        const QString date = Trim(d.MarriedDate);
        return (!date.isEmpty() && date != UnknownDate) || !Trim(d.MarriedAt).isEmpty();
    }

    // Whether marriage k goes out as a family: a couple, a partner alone,
    // brothers and sisters whose parents are not recorded, or one child with
    // the date, place or marks of a marriage. A person without parents is
    // kept in a record without partners of his or her own, which is no
    // family: another program would show one, and the import gives such a
    // person that record again.
    bool isFamily(int k) const { return m_isFamily[size_t(k)]; }

    // Which marriages go out as families, which name each person as husband
    // or wife, and the first family that lists him or her as a child, worked
    // out once instead of scanning the whole table for every person. A
    // record of one child is the child's family only where no family before
    // it lists the child: a person is a child of one family in the file.
    void indexMarriages(int persons, int marriages) {
        m_asHusband.assign(size_t(persons) + 1, {});
        m_asWife.assign(size_t(persons) + 1, {});
        m_childOf.assign(size_t(persons) + 1, 0);
        m_isFamily.assign(size_t(marriages) + 1, false);
        for (int k = 1; k <= marriages; ++k) {
            const MarriageRecord& r = m_family.marriages[k];
            if (m_family.isPersonNumber(r.Husband)) m_asHusband[size_t(r.Husband)].push_back(k);
            if (m_family.isPersonNumber(r.Wife)) m_asWife[size_t(r.Wife)].push_back(k);
            if (r.NumKids > kMaxKids) continue;
            const int only = onlyExportedChild(r);
            m_isFamily[size_t(k)] = r.Husband >= 1 || r.Wife != 0 || exportedChildren(r) >= 2 ||
                                    (only != 0 && m_childOf[size_t(only)] == 0 && saysMarriage(k, r));
            if (!isFamily(k)) continue;
            for (int i = 0; i < KidCount(r); ++i) {
                const int child = r.Kids[size_t(i)];
                if (m_family.isPersonNumber(child) && m_childOf[size_t(child)] == 0)
                    m_childOf[size_t(child)] = k;
            }
        }
    }

    // Whether marriage k, which is no family of the file, holds what the
    // import would not make again: a child the file has in another family,
    // or a marriage of nobody in the file. A record of one child who is in
    // no family of the file is made again as it was.
    bool leftOut(int k) const {
        const MarriageRecord& r = m_family.marriages[k];
        if (isFamily(k) || r.NumKids > kMaxKids) return false;
        const int only = onlyExportedChild(r);
        if (only != 0) return m_childOf[size_t(only)] != 0;
        return exportedChildren(r) == 0 && saysMarriage(k, r);
    }

    // The marriages that name person p as husband or wife, in ascending order.
    std::vector<int> partnerships(int p) const {
        std::vector<int> all;
        std::merge(m_asHusband[size_t(p)].begin(), m_asHusband[size_t(p)].end(), m_asWife[size_t(p)].begin(),
                   m_asWife[size_t(p)].end(), std::back_inserter(all));
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }

    bool isExported(int p) const { return m_family.isPersonNumber(p) && m_exported[size_t(p)]; }

    static QString id(char kind, int number) {
        return QStringLiteral("@") + QLatin1Char(kind) + QString::number(number) + QStringLiteral("@");
    }

    void add(const QString& line) { m_lines << line; }
    // An event with its date and place; a death known without either is
    // "1 DEAT Y", as GEDCOM says a death of which nothing more is known.
    void addEvent(const QString& tag, const QString& date, const QString& place) {
        const bool known = DateKnown(date);
        if (!known && place.isEmpty() && tag == u"DEAT") {
            add(QStringLiteral("1 DEAT Y"));
            return;
        }
        add(QStringLiteral("1 ") + tag);
        if (known) add(QStringLiteral("2 DATE ") + EscapedDate(date));
        if (!place.isEmpty()) add(LineWithin(QStringLiteral("2 PLAC "), place));
    }

    // The name with the family name between slashes, which mark it off in
    // a GEDCOM name: a slash of the names themselves goes out as a blank on
    // the NAME line, and the names go out whole as its GIVN and SURN parts,
    // which the import takes where they hold a slash.
    void addName(const QString& given, const QString& family) {
        const auto withoutSlash = [](QString name) { return name.replace(u'/', u' '); };
        add(QStringLiteral("1 NAME ") + Escaped(withoutSlash(given)) + QStringLiteral(" /") +
            Escaped(withoutSlash(family)) + QStringLiteral("/"));
        if (!given.contains(u'/') && !family.contains(u'/')) return;
        if (!given.isEmpty()) add(QStringLiteral("2 GIVN ") + Escaped(given));
        if (!family.isEmpty()) add(QStringLiteral("2 SURN ") + Escaped(family));
    }

    // False when the record is missing from the person file.
    bool WriteGedIndividual(int n) {
        const qint64 offset = qint64(n - 1) * PersonRecord::kSize;
        if (offset + PersonRecord::kSize > m_persons.size()) return false;
        PersonRecord p = PersonRecord::decode(m_persons.constData() + offset);
        if (UCaseFamname) p.FamName = UCase(p.FamName);
        if (!m_exported[size_t(n)]) return true;

        const QString dob = Trim(p.DOB);
        const QString dod = Trim(p.DOD);
        const QString interred = Trim(p.InterDate);
        add(QStringLiteral("0 ") + id('I', p.PerNum) + QStringLiteral(" INDI"));
        addName(Trim(p.GivenNames), Trim(p.FamName));
        add(LineWithin(QStringLiteral("1 SEX "), p.Sex.str()));
        addEvent(QStringLiteral("BIRT"), dob, Trim(p.BirthPlace));
        if (!dod.isEmpty()) addEvent(QStringLiteral("DEAT"), dod, Trim(p.DeathPlace));
        if (Trim(p.Bap) == QStringLiteral("Yes")) {
            addEvent(QStringLiteral("CHR"), Trim(p.DOBap), Trim(p.Baptisplace));
        }
        if (!interred.isEmpty()) addEvent(QStringLiteral("BURI"), interred, Trim(p.InteredPlace));
        if (!Trim(p.Occupation).isEmpty()) add(LineWithin(QStringLiteral("1 OCCU "), Trim(p.Occupation)));
        // A dead person's address and phone are of no use to anyone.
        if (dod.isEmpty() && !Trim(p.CurrAddress).isEmpty())
            add(LineWithin(QStringLiteral("1 ADDR "), Trim(p.CurrAddress)));
        if (dod.isEmpty() && !Trim(p.Phone).isEmpty())
            add(LineWithin(QStringLiteral("1 PHON "), Trim(p.Phone)));

        const QString source = p.Source.str();
        const QString notes = m_notes.chain(p.FirstNote);
        if (!Trim(notes).isEmpty() || !Trim(source).isEmpty())
            m_lines << WriteGedText(notes, kGedNotes, source);

        if (m_family.isPersonNumber(p.PerNum)) {
            // Every family that names the person as a partner, whatever the
            // sex and the place: a family's HUSB or WIFE line without the
            // partner's FAMS is a link one way only to other programs.
            for (int k : partnerships(p.PerNum))
                add(QStringLiteral("1 FAMS ") + id('F', m_family.marriages[k].MarNum));
            if (m_childOf[size_t(p.PerNum)] >= 1)
                add(QStringLiteral("1 FAMC ") + id('F', m_childOf[size_t(p.PerNum)]));
        }
        return true;
    }

    // False for a row with more children than a record has slots.
    bool WriteGedFamily(int k) {
        const MarriageRecord& r = m_family.marriages[k];
        if (r.NumKids > kMaxKids) return false;
        const bool husband = r.Husband >= 1;
        const bool partner = husband || r.Wife != 0;
        if (!isFamily(k)) return true;

        // Only a damaged family names a deleted or missing person; a pointer
        // to no record is left out.
        add(QStringLiteral("0 ") + id('F', r.MarNum) + QStringLiteral(" FAM"));
        if (husband && isExported(r.Husband)) add(QStringLiteral("1 HUSB ") + id('I', r.Husband));
        if (r.Wife != 0 && isExported(r.Wife)) add(QStringLiteral("1 WIFE ") + id('I', r.Wife));
        for (int i = 0; i < r.NumKids; ++i) {
            if (isExported(r.Kids[size_t(i)])) add(QStringLiteral("1 CHIL ") + id('I', r.Kids[size_t(i)]));
        }
        // A couple's marriage is written whichever partners it has; a family
        // of children alone has one only where its record says one.
        if (!partner && !saysMarriage(k, r)) return true;

        const MarriageDetailRecord detail = detailOf(k);
        const QString date = Trim(detail.MarriedDate);
        const QString place = Trim(detail.MarriedAt);
        const bool placeUsable = !place.isEmpty() && !detail.MarriedAt.str().contains(QChar(0));
        if (r.NotMarried != 0) {
            add(QStringLiteral("1 MARR"));
            // As a date phrase: GEDCOM has no date that says so.
            add(QStringLiteral("2 DATE ") + EscapedDate(QStringLiteral("Not Married")));
            if (placeUsable) m_lines << WriteGedText(place, kGedPlace);
        } else if (!date.isEmpty() || !place.isEmpty()) {
            add(QStringLiteral("1 MARR"));
            if (DateKnown(date)) add(QStringLiteral("2 DATE ") + EscapedDate(date));
            if (placeUsable) m_lines << WriteGedText(place, kGedPlace);
        }
        if (r.Divorced != 0) add(QStringLiteral("1 DIV Y"));
        return true;
    }

    const OpenFamily& m_family;
    QStringList& m_lines;
    const std::function<bool()>& m_stepDone;
    NotesFile m_notes;
    QByteArray m_persons;
    QByteArray m_details;
    std::optional<FileFailure> m_unread;
    std::vector<std::vector<int>> m_asHusband;
    std::vector<std::vector<int>> m_asWife;
    std::vector<int> m_childOf;
    std::vector<bool> m_exported;
    std::vector<bool> m_isFamily;
    int m_familiesLeftOut = 0;
};

// ---- Messages and the target file ------------------------------------------------

// The disk that holds folder has free bytes, fewer than the file's needed.
// The box ends the export: asking again would only measure the same disk,
// while the window's OK lets the user choose another folder.
MessageRequest DiskFullMessage(const QString& folder, qint64 needed, qint64 free) {
    const QLocale numbers(QLocale::English);
    const QString text =
        QStringLiteral("The disk is full on drive ") + GetDriveName(folder) + NL + QStringLiteral("  ") + NL +
        QStringLiteral("The GEDCOM file needs ") + numbers.toString(needed) +
        QStringLiteral(" bytes in the folder '") + folder + QStringLiteral("', where the disk has ") +
        numbers.toString(free) + QStringLiteral(" bytes free. No GEDCOM file has been written.") + NL + NL +
        QStringLiteral("Free some space on this disk/drive  ") + NL +
        QStringLiteral("or save the file to a different disk: press OK in the export window and choose ") +
        QStringLiteral("another folder.");
    return {text, mb::OKOnly | mb::Critical, kTitle};
}

// Free bytes on the disk that holds folder; below 0 when they cannot be measured.
qint64 FreeBytes(const QString& folder) {
    if (g_freeSpaceForTests >= 0) return g_freeSpaceForTests;
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady()) return -1;
    return storage.bytesAvailable();
}

}  // namespace

QString WrapAt80(const QString& text) {
    int blanks = 0;
    qsizetype previous = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u' ') continue;
        ++blanks;
        if (blanks >= 3 && i + 1 >= 80) return text.left(previous + 1);
        previous = i;
    }
    return text;
}

QStringList WriteGedText(const QString& text, int mode, const QString& source) {
    if (text.contains(QChar(0))) return {};
    QList<Paragraph> paragraphs;
    if (mode == kGedNotes && !Trim(source).isEmpty()) {
        paragraphs.append(
            {QStringLiteral("Information Source: ") + Trim(source) + QStringLiteral(". "), false, 0});
    }
    paragraphs += SplitParagraphs(text);

    QStringList lines;
    if (mode == kGedPlace) {
        QString place;
        for (const Paragraph& paragraph : paragraphs) {
            QString rest = paragraph.text;
            bool marked = paragraph.marked;
            while (!rest.isEmpty()) {
                const QString head = WrapAt80(rest);
                rest.remove(0, head.size());
                place += u' ' + Trim(marked ? head.mid(1) : head);
                marked = false;
            }
        }
        return {LineWithin(QStringLiteral("2 PLAC "), Trim(place))};
    }

    // A paragraph that a line break ended starts a new NOTE, the paragraph
    // after the last line break goes on as a new line (CONT) of the NOTE
    // before it, and a paragraph's wrapped pieces continue its line (CONC):
    // readers show the lines as the user typed them.
    for (const Paragraph& paragraph : paragraphs) {
        const QStringList pieces = NotePieces(paragraph.text, paragraph.lead);
        const QString& first = pieces.first();
        const bool newNote = lines.isEmpty() || paragraph.marked || first.isEmpty();
        lines << (newNote ? QStringLiteral("1 NOTE ") : QStringLiteral("2 CONT ")) + Escaped(first);
        for (qsizetype i = 1; i < pieces.size(); ++i) lines << QStringLiteral("2 CONC ") + Escaped(pieces[i]);
    }
    return lines;
}

QString ReadPersonNote(const OpenFamily& family, qint32 first) {
    if (first < 1 || first >= kNoChainFrom) return {};
    return NotesFile(family.fileToRead(files::Notes)).chain(first);
}

QStringList GedcomHeaderLines(const QString& fileName, const SubmitterDetails& details, const QDate& today) {
    // The file holds the family's code page: a letter it lacks goes out as
    // its nearest letter, never as "?". The file's own name keeps its
    // letters on the disk; the header only names it.
    SubmitterDetails s = details;
    for (QString* value : {&s.Name, &s.Address1, &s.Address2, &s.Address3, &s.Phone, &s.Email})
        *value = text::nearestCp1252(*value);
    QStringList lines{
        QStringLiteral("0 HEAD"),
        QStringLiteral("1 SOUR Torvak Family Tree"),
        QStringLiteral("2 VERS 1.63"),
        QStringLiteral("1 DEST PAF"),
        QStringLiteral("1 DATE ") + QLocale::c().toString(today, QStringLiteral("d MMM yyyy")),
        QStringLiteral("1 CHAR ANSI"),
        LineWithin(QStringLiteral("1 FILE "), text::nearestCp1252(fileName)),
        QStringLiteral("1 GEDC"),
        QStringLiteral("2 VERS 4"),
    };
    // Each line depends on its own value alone: an address is written even
    // without a name to head the submitter record.
    if (!s.Name.isEmpty())
        lines << QStringLiteral("0 @S1@ SUBM") << LineWithin(QStringLiteral("1 NAME "), s.Name);
    if (!s.Address1.isEmpty()) lines << LineWithin(QStringLiteral("1 ADDR "), s.Address1);
    if (!s.Address2.isEmpty()) lines << LineWithin(QStringLiteral("2 CONT "), s.Address2);
    if (!s.Address3.isEmpty()) lines << LineWithin(QStringLiteral("2 CONT "), s.Address3);
    if (!s.Email.isEmpty())
        lines << LineWithin(s.Address1.isEmpty() ? QStringLiteral("1 ADDR ") : QStringLiteral("2 CONT "),
                            s.Email);
    if (!s.Phone.isEmpty()) lines << LineWithin(QStringLiteral("1 PHON "), s.Phone);
    return lines;
}

GedcomBuild BuildGedcomFile(const OpenFamily& family, const QString& fileName,
                            const SubmitterDetails& submitter, QByteArray& out,
                            const std::function<bool()>& stepDone, std::optional<FileFailure>* unread,
                            int* familiesLeftOut) {
    QStringList lines = GedcomHeaderLines(fileName, submitter, sysclock::today());
    GedcomWriter writer(family, lines, stepDone);
    const GedcomBuild result = writer.run();
    if (unread) *unread = writer.unread();
    if (familiesLeftOut) *familiesLeftOut = writer.familiesLeftOut();
    if (result != GedcomBuild::Ok) return result;
    // Every line, the trailer's too, ends in CR LF.
    out = text::toCp1252(lines.join(kCrLf) + kCrLf);
    return GedcomBuild::Ok;
}

GedcomExportOutcome GenerateGedcom(const OpenFamily& family, const QString& path,
                                   const SubmitterDetails& submitter, const GedcomExportHost& host) {
    const auto hide = [&host] {
        if (host.hideWindow) host.hideWindow();
    };
    if (host.stepDone && host.stepDone()) return {GedcomExportResult::Cancelled, {}};

    QByteArray data;
    mainWindow().setBusy(true);
    std::optional<FileFailure> unread;
    int familiesLeftOut = 0;
    const GedcomBuild built =
        BuildGedcomFile(family, FileNameOf(path), submitter, data, host.stepDone, &unread, &familiesLeftOut);
    mainWindow().setBusy(false);
    switch (built) {
        case GedcomBuild::Ok:
            break;
        case GedcomBuild::Cancelled:
            return {GedcomExportResult::Cancelled, {}};
        case GedcomBuild::Damaged:
            // A working file the disk would not give up says which file,
            // which record and why, rather than blame the records.
            if (unread)
                return {GedcomExportResult::Failed,
                        MessageRequest{FileFailureSentence(*unread) +
                                           QStringLiteral(". No GEDCOM file has been written."),
                                       mb::OKOnly | mb::Critical, kTitle}};
            return {GedcomExportResult::Failed, RecordErrorMessage()};
    }

    const QString folder = PathOf(path);
    if (const qint64 free = FreeBytes(folder); free >= 0 && data.size() > free) {
        hide();
        return {GedcomExportResult::Failed, DiskFullMessage(folder, data.size(), free)};
    }
    // A file the user keeps: written beside the old one, synced and renamed
    // over it by the program's one writer, so that a failure leaves the old
    // file as it was.
    if (const FileResult written = filewriter::replaceFile(path, data); !written) {
        // The records were read whole; only the target failed.
        return {GedcomExportResult::Failed,
                MessageRequest{
                    FileNotWrittenText(QStringLiteral("The GEDCOM file"), path, written.failure().reason),
                    mb::OKOnly | mb::Critical, kTitle}};
    }

    // The export the user asked for is made, and the file holds the
    // submitter's details; remembering them and the folder only fills the
    // next export's boxes, so a settings file that refuses them does not
    // turn this success into a failure.
    using namespace settings;
    static_cast<void>(write(GedcomSavePath, folder) && write(UserName, submitter.Name) &&
                      write(UserAddress1, submitter.Address1) && write(UserAddress2, submitter.Address2) &&
                      write(UserAddress3, submitter.Address3) && write(UserPhone, submitter.Phone) &&
                      write(UserEmail, submitter.Email));

    mainWindow().setWindowEnabled(true);
    hide();
    QString created = QStringLiteral("GEDCOM file '") + FileNameOf(path) +
                      QStringLiteral("' has been created and stored in the folder: ") + kCrLf +
                      QStringLiteral("'") + folder + QStringLiteral("'");
    if (familiesLeftOut > 0) created += kCrLf + kCrLf + FamiliesLeftOutSentence(familiesLeftOut);
    return {GedcomExportResult::Created, MessageRequest{created, mb::OKOnly | mb::Information, kTitle}};
}

QString FamiliesLeftOutSentence(int count) {
    if (count == 1)
        return QStringLiteral(
            "1 family without husband or wife has been left out: its only child is in another family in "
            "the file, or it names nobody who is in the file.");
    return QString::number(count) +
           QStringLiteral(
               " families without husband or wife have been left out: the only child of each is in another "
               "family in the file, or they name nobody who is in the file.");
}

void SetGedcomFreeSpaceForTests(qint64 bytes) {
    g_freeSpaceForTests = bytes;
}
