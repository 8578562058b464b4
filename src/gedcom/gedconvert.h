#pragma once
// Converting a GEDCOM file into the records of the family: the file checks,
// the individual and family parsers, the families the family rules call
// for ("Unknown" partners, a family for every person who is nobody's
// child), and the temporary record set "GEDTemp.*" in the working folder
// that the merge appends to the open family.
//
// Records are found by their whole id ("@I12@", "@P1@", "@I0000@"), so
// that ids of any form import with their links; every level-0 line ends a
// record. The conversion works in memory and never touches the open
// family.

#include <array>
#include <functional>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include "database/names.h"
#include "database/records.h"
#include "platform/core/fileresult.h"

namespace gedcom {

// The temporary set in the working folder.
namespace tempfiles {
inline const QString Ged = QStringLiteral("GEDTemp.GED");
inline const QString Person = QStringLiteral("GEDTemp.Per");
inline const QString Marriage = QStringLiteral("GEDTemp.mar");
inline const QString MarriageDetail = QStringLiteral("GEDTemp.mce");
inline const QString Notes = QStringLiteral("GEDTemp.not");
}  // namespace tempfiles

// A GEDCOM file bigger than this is not read: it is far beyond what the
// family can hold (15,000 persons of a few kilobytes each).
constexpr qint64 kMaxFileBytes = qint64(128) * 1024 * 1024;

// How far before the end of the file the trailer must stand: "TRLR" within
// the last 101 characters.
constexpr int kTrailerWindow = 101;

// Longest note kept for one person: the longest the notes file holds, so that
// a family saved after the import opens again without a word about its notes.
// The conversion cuts longer notes, so that no file can make them grow without
// end, and counts the persons it cut.
constexpr qsizetype kMaxNoteLength = limits::MaxNoteLength;

enum class FileCheck {
    Ok,
    Unreadable,     // missing, not a plain file, or not readable
    TooLarge,       // over kMaxFileBytes
    MissingHeader,  // the first line holds no "0 HEAD"
    Incomplete,     // no "TRLR" near the end
};

// A GEDCOM file read and decoded: its text folded into Windows-1252 and
// its lines.
struct GedcomText {
    QByteArray bytes;  // the file as it is on disk
    QString text;
    QStringList lines;
    // Why the file could not be read, in the system's words.
    QString unreadable;
};

// Reads and decodes the file at path. Only a plain file is read, so that a
// pipe or a device cannot hold the import up.
FileCheck ReadGedcomFile(const QString& path, GedcomText& out);
// The header and trailer checks on decoded text.
FileCheck CheckGedcomText(const GedcomText& ged);

// The source-information labels lblHeader(0..7), as the window shows them
// before the header has been read.
std::array<QString, 8> DefaultHeaderCaptions();
// ShowSubmitter and ShowHeader: the captions from the lines before the
// first individual record (and that record's first line, when there is one).
void ShowSubmitter(const QStringList& lines, int k, std::array<QString, 8>& captions);
void ShowHeader(const QStringList& lines, int k, std::array<QString, 8>& captions);

// The captions from the file's header and its first submitter record.
std::array<QString, 8> HeaderCaptionsOf(const GedcomText& ged);

// Why a conversion gave no result.
enum class ConvertStatus {
    Ok,
    Stopped,         // the progress callback asked to stop
    TooManyPersons,  // the file alone holds more than the family can
    TooManyFamilies,
    TooManyChildren,  // a family with more than 41 children
};

// What the conversion stored otherwise than the file says, counted by kind
// for the report at the end of the import: what it shortened or left out to
// fit the file into the family's records, and what the family rules made it
// change (sexes, families turned round, letters, links).
// "Shortened" is still there, less precise; "left out" is not stored at all
// (a date left out is stored as the unknown date).
struct ImportChanges {
    int givenNames = 0;   // given names longer than their field
    int familyNames = 0;  // family names longer than theirs
    int places = 0;       // birth, baptism, death, burial and marriage places
    int dates = 0;        // dates that lost a part to fit (a day, a month, a second date, words)
    int otherFields = 0;  // occupations, addresses and phone numbers
    int notes = 0;        // persons whose notes were cut at the longest note kept
    // Persons whose notes were cut because the family's notes file, of at
    // most 32,767 pieces of 42 characters, had no room left for them.
    int notesWithoutRoom = 0;
    // Marriage places of families without a husband: the family file keeps a
    // marriage place only with the husband, so saving the family loses them.
    int marriagePlacesWithoutHusband = 0;
    // Dates of which nothing fits the field, dates of repeated events after
    // the one kept, and death dates over the age limit.
    int datesLeftOut = 0;
    int placesLeftOut = 0;  // places of repeated events after the one kept
    // A person named as a child by several families is the child of one:
    // each further family's link to him or her is left out.
    int childLinksLeftOut = 0;
    // Families of one partner whose children are all filed in other
    // families: nothing is left of them but an "Unknown" partner.
    int familiesLeftOut = 0;
    // Their partners, where the family the children are filed in has no
    // partner in the same place and so gets an "Unknown" one instead.
    int parentsReplaced = 0;
    // Links of a person to a family that does not name him or her as a
    // child (FAMC), which the family had no room left to take.
    int parentFamilyLinksLeftOut = 0;
    // Dual years ("1731/32") stored as the year counted today.
    int dualYears = 0;
    // Partners whose sex the file does not give, who take the sex of their
    // place in the family: a husband is a man, a wife a woman.
    int sexesFromFamily = 0;
    // Families whose two partners are of one sex: the family view finds a
    // couple from its husband when he is a man, from its wife when she is a
    // woman, so it shows this one from one of them only.
    int partnersOfOneSex = 0;
    // Links of a child to parents who are the child or descendants of the
    // child: the family view would show him or her as his or her own father,
    // grandfather and son.
    int childLinksInLoops = 0;
    // Families whose husband and wife the file writes the other way round,
    // by the sexes it gives or by the places of the partners in families
    // before them, which are turned round.
    int familiesTurnedRound = 0;
    // Partners whose sex the file does not give who take the sex of the
    // other place: their family was turned round.
    int sexesFromTurnedFamily = 0;
    // Second HUSB or WIFE lines of a family naming another partner: the last
    // named is kept.
    int partnersNamedTwice = 0;
    // Families without partners whose children are all filed in other
    // families: nothing is left of them.
    int emptyFamiliesLeftOut = 0;
    // Families that name no partner and no child the file holds: nothing of
    // them is kept either.
    int familiesWithoutMembersLeftOut = 0;
    // HUSB, WIFE and CHIL lines naming a person of whom the file holds no
    // individual record: the links are left out.
    int linksToMissingPersons = 0;
    // "Unknown" partners added to families of one partner, so that every
    // couple has two: persons the file does not hold.
    int unknownPartnersAdded = 0;
    // Fields with letters the family file cannot hold, each stored as the
    // nearest letter it holds: names, places (of events and marriages),
    // occupations, addresses and phone numbers, and persons' notes.
    int namesWithLettersChanged = 0;
    int placesWithLettersChanged = 0;
    int otherFieldsWithLettersChanged = 0;
    int notesWithLettersChanged = 0;
    // Fields of any of those kinds with a letter that has no nearest letter
    // in the code page (Hebrew, Greek, an emoji), stored as "?"; they are
    // counted here only.
    int fieldsWithLettersAsQuestionMarks = 0;

    bool any() const {
        return givenNames || familyNames || places || dates || otherFields || notes || notesWithoutRoom ||
               marriagePlacesWithoutHusband || datesLeftOut || placesLeftOut || childLinksLeftOut ||
               familiesLeftOut || parentsReplaced || parentFamilyLinksLeftOut || dualYears ||
               sexesFromFamily || partnersOfOneSex || childLinksInLoops || familiesTurnedRound ||
               sexesFromTurnedFamily || partnersNamedTwice || emptyFamiliesLeftOut ||
               familiesWithoutMembersLeftOut || linksToMissingPersons || unknownPartnersAdded ||
               namesWithLettersChanged || placesWithLettersChanged || otherFieldsWithLettersChanged ||
               notesWithLettersChanged || fieldsWithLettersAsQuestionMarks;
    }
    ImportChanges& operator+=(const ImportChanges& o) {
        givenNames += o.givenNames;
        familyNames += o.familyNames;
        places += o.places;
        dates += o.dates;
        otherFields += o.otherFields;
        notes += o.notes;
        notesWithoutRoom += o.notesWithoutRoom;
        marriagePlacesWithoutHusband += o.marriagePlacesWithoutHusband;
        datesLeftOut += o.datesLeftOut;
        placesLeftOut += o.placesLeftOut;
        childLinksLeftOut += o.childLinksLeftOut;
        familiesLeftOut += o.familiesLeftOut;
        parentsReplaced += o.parentsReplaced;
        parentFamilyLinksLeftOut += o.parentFamilyLinksLeftOut;
        dualYears += o.dualYears;
        sexesFromFamily += o.sexesFromFamily;
        partnersOfOneSex += o.partnersOfOneSex;
        childLinksInLoops += o.childLinksInLoops;
        familiesTurnedRound += o.familiesTurnedRound;
        sexesFromTurnedFamily += o.sexesFromTurnedFamily;
        partnersNamedTwice += o.partnersNamedTwice;
        emptyFamiliesLeftOut += o.emptyFamiliesLeftOut;
        familiesWithoutMembersLeftOut += o.familiesWithoutMembersLeftOut;
        linksToMissingPersons += o.linksToMissingPersons;
        unknownPartnersAdded += o.unknownPartnersAdded;
        namesWithLettersChanged += o.namesWithLettersChanged;
        placesWithLettersChanged += o.placesWithLettersChanged;
        otherFieldsWithLettersChanged += o.otherFieldsWithLettersChanged;
        notesWithLettersChanged += o.notesWithLettersChanged;
        fieldsWithLettersAsQuestionMarks += o.fieldsWithLettersAsQuestionMarks;
        return *this;
    }
    friend bool operator==(const ImportChanges&, const ImportChanges&) = default;
};

// The lines of the end-of-import report of changes, one per kind that occurred;
// empty when nothing was cut.
QStringList ChangeReportLines(const ImportChanges& changes);

// What the end of an import reports: how many individuals the file holds
// and what the conversion changed to store them in the family's records.
struct ImportCounts {
    int individualsRead = 0;  // individual records found, stored or not
    ImportChanges changes;
};

// The converted records, numbered from 1 as in the GEDTemp files: persons
// and marriages at index n - 1.
struct ImportResult {
    ConvertStatus status = ConvertStatus::Ok;
    std::vector<PersonRecord> persons;
    std::vector<MarriageRecord> marriages;
    // One detail record for each family kept from the file; the families
    // the conversion adds after them have none.
    std::vector<MarriageDetailRecord> details;
    // The notes file "GEDTemp.not", whose chains the persons' FirstNote name.
    QByteArray notes;
    // The persons (numbered from 1) whose notes the conversion had to cut:
    // at the longest note kept, and because the notes file has no room left
    // for them (laid out as the merge will lay them out after the family's
    // own notes). The merge tells the user how many lost note text for room.
    std::vector<int> notesCut;
    std::vector<int> notesWithoutRoom;
    ImportCounts counts;
    std::array<QString, 8> headerCaptions = DefaultHeaderCaptions();

    int personCount() const { return int(persons.size()); }
    int marriageCount() const { return int(marriages.size()); }
};

// Called at the conversion's stop checks with the progress text for Label1
// (empty: the text stays); returns false to stop.
using Progress = std::function<bool(const QString& label)>;

// Converts the decoded file. Nothing is written. notesBefore: the records
// of the notes file the converted notes will be appended to (the family's,
// by the merge), so that the notes are cut, and counted, as they will be.
ImportResult ConvertGedcom(const GedcomText& ged, const Progress& progress = {}, qint64 notesBefore = 0);

// True when the chain appended to notesFile from record first (below 1:
// none was written) holds less than the whole of text.
bool NoteTextLost(const QByteArray& notesFile, qint32 first, const QString& text);

// Writes the temporary set into folder: the file's copy and the four record
// files, each replaced whole. The first file that could not be written
// comes back with the step and the system's reason.
FileResult WriteImportFiles(const QString& folder, const GedcomText& ged, const ImportResult& result);

// The lines of one individual record and the texts of the note records the
// file holds, by id; for the individual parser and its tests.
using NoteTexts = QHash<QString, QString>;
// Turns one individual record (its level-0 line first) into a person;
// notes come back in notesText, and notesCut says whether any note text
// was left out at the note limit. What it had to change is added to changes.
PersonRecord ParseIndividual(const QStringList& lines, const NoteTexts& notes, QString& notesText,
                             bool* notesCut = nullptr, ImportChanges* changes = nullptr);

// One family record, before its ids are turned into person numbers.
struct FamilyRow {
    QString husband;  // id of the husband ("@I1@"), empty = none
    QString wife;
    QStringList kids;  // ids in file order
    int kidLines = 0;  // CHIL lines, also those past 41
    qint16 Divorced = 0;
    qint16 NotMarried = 0;
    MarriageDetailRecord detail;
};
// The family's marriage date and place; what had to be changed is added to
// changes.
FamilyRow ParseFamily(const QStringList& lines, ImportChanges* changes = nullptr);

// Leaves out the child links that would make a person his or her own
// ancestor, taken in the order of the families: parents holds, for each
// person (from 1, as personOf numbers them), the family (an index into rows)
// he or she is filed in as a child, -1 for none, and such a link becomes -1.
// Says how many were left out. The cost grows with the families, not with
// the depth of a line of descent.
int LeaveOutLoops(const std::vector<FamilyRow>& rows, const QHash<QString, int>& personOf,
                  std::vector<int>& parents);

}  // namespace gedcom
