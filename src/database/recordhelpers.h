#pragma once
// The record helpers: each opens its working file in the family's folder, moves one fixed-length
// record (recordfile.h does the one-record reads and writes) and closes the file. Each takes the
// family it works on first: readers take it const; writers that change it (a count, the marriage
// table, whether it is saved) take it to change, and those that change the family mark it unsaved
// first and have the main window offer Save. The writers hand back what they did (FileResult,
// RecordChange); the road that called them stops on a failure. Each write also goes through the
// family's safety net (RoadState): once a write of the road under way has failed, later ones are
// refused.
//
// Records move by value, never through shared state: a reader returns the record, each caller
// keeps it in a local of its own, and the writers take the record they write. Notes travel the
// same way: the person editor keeps the notes it shows and edits, its save takes them as a
// parameter, and the report builders read them into a local. Every read-modify-write of another
// person goes through PersonToWriteBack, which fails as a value when the record cannot be read, and
// WritePersonRecord. The family's selected person is a
// SelectedPerson (openfamily.h), a display copy that no record writer takes.

#include <optional>
#include <utility>

#include "database/openfamily.h"
#include "database/recordchange.h"
#include "database/records.h"
#include "database/storedread.h"
#include "database/vars.h"
#include "platform/core/messagebox.h"

class PersonFileReader;

// A person or marriage detail as read for a road that writes it back.
using PersonRead = StoredRead<PersonRecord>;
using MarriageDetailRead = StoredRead<MarriageDetailRecord>;

// What a read of nobody gives: number 0, blank texts, no notes chain.
PersonRecord BlankPerson();
// A stored record as the windows show it: the family name in capitals while
// UCaseFamname is set. Never written back.
PersonRecord ShownCopy(PersonRecord stored);
// Person n as the program shows it: the family name in capitals while
// UCaseFamname is set. A person file that cannot be opened or read is
// reported to the main window (MainWindowHooks::personRecordUnreadable),
// once for each read (n <= 0 reads nothing and reports nothing); whenever no
// record n was read the result is BlankPerson().
PersonRecord PersonToShow(const OpenFamily& family, int n);
// The same with the person file already open, for loops over many persons.
PersonRecord PersonToShow(PersonFileReader& file, int n);
// Person n as shown, or nothing when the file holds no record n or cannot be
// read; failures are not reported.
std::optional<PersonRecord> FindPersonToShow(const OpenFamily& family, int n);
// Writes person, with notes as his notes, as the person numbered with the
// family's person count, never marked deleted; person takes that number and
// the notes' first record (-1: none). Failed when the notes, the record or
// the configuration could not be written; not done when the notes file had
// no room for the notes at all. *notesCut (when given) is set when the notes
// were cut at the notes file's limits (NotesTooLargeMessage, notes.h).
RecordChange SaveNewPerson(OpenFamily& family, PersonRecord& person, const QString& notes,
                           bool* notesCut = nullptr);
// Whether the editor that hands over a person's notes changed them.
enum class NotesEdit { Unchanged, Changed };
// Writes rec as person n, the editor's notes first: a live person without a
// chain gets a new one, notes the editor changed (edit) are rewritten. rec's
// FirstNote follows the chain written, so rec is what the file now holds.
// Failed when n is nobody's number (nothing is written then) or the notes or
// the record could not be written; not done when the notes file could not
// take the notes (the record is written even so); *notesCut as for
// SaveNewPerson.
RecordChange SaveEditedPerson(OpenFamily& family, PersonRecord& rec, int n, const QString& notes,
                              NotesEdit edit, bool* notesCut = nullptr);
// Failed (at step, "writing" or "reading") when n is nobody's number, below 1
// or past the family's person count; every person writer asks it first, so
// that nothing is ever written as person 0 or past the count.
FileResult CheckPersonNumber(const OpenFamily& family, int n, const QString& step);
// Person p as stored in the person file, the one reader whose record may be
// written back: the capitals of "Auto uppercase family names" are for
// display only and must never be written back. Failed when the file cannot
// be read, when it ends before record p although p is one of the family's
// persons, and when p is nobody's number (CheckPersonNumber); nothing is
// reported, since a road hands the failure to its guard.
PersonRead PersonToWriteBack(const OpenFamily& family, int p);
// Person p as the windows show him or her (ShownCopy), numbered p, or the
// read that failed, for a window that must not go on with a person it
// cannot read (a choice, a question naming him or her); nothing is reported:
// the window tells the failure. Never written back.
PersonRead PersonToShowOrFailure(const OpenFamily& family, int p);
// Person p as a row of a list shows him or her (ShownCopy), read without a
// report: nobody's number (p < 1) is a blank row; a read that fails gives a
// blank too and keeps the failure in unreadable, the first one only, for the
// window to stop on before it shows the list.
PersonRecord PersonToList(const OpenFamily& family, int p, std::optional<FileFailure>& unreadable);
// Person p as stored, for a window that only shows him or her: a failed read
// is reported to the main window (personRecordUnreadable) and gives
// BlankPerson(), which is never written back.
PersonRecord StoredPersonToShow(const OpenFamily& family, int p);
// Writes rec as its own record (rec.PerNum), leaving the editor's pending
// notes alone; marks the family changed. Failed when rec.PerNum is nobody's
// number (a blank of a read that failed) or the record could not be written.
RecordChange WritePersonRecord(OpenFamily& family, const PersonRecord& rec);
// The "Problem" box of a full marriage table.
MessageRequest MaximumMarriagesMessage();
// Writes r, numbered with the family's marriage count (raised to 1 when
// lower), and its detail as that marriage; a number outside 1..15000 is
// refused with MaximumMarriagesMessage.
RecordChange SaveNewMarriage(OpenFamily& family, const MarriageRecord& r, const MarriageDetailRecord& detail);
// Writes r as marriage n (the detail file is not touched); marks the family changed.
FileResult WriteMarriage(OpenFamily& family, int n, const MarriageRecord& r);
// Writes r and its detail as marriage n (1..15000; another number is
// refused with MaximumMarriagesMessage).
RecordChange SaveMarriage(OpenFamily& family, int n, const MarriageRecord& r,
                          const MarriageDetailRecord& detail);

// Marriage detail n as the detail file holds it: blank when the file holds no
// record n; failed when the file cannot be read.
MarriageDetailRead StoredMarriageDetails(const OpenFamily& family, int n);
// Reads the family's marriages, 1 up to its marriage count, into its marriage
// table, stopping at the end of the file. Failed, naming the record and the
// reason, when the file cannot be read (or is not there while the family
// counts marriages); the table is then as it was.
FileResult LoadMarriages(OpenFamily& family);
// The configuration record of the family's folder into the family; a missing
// record leaves it as it was. False when the file could not be read.
[[nodiscard]] bool ReadConfig(OpenFamily& family);
// The family's configuration record to its folder.
FileResult WriteConfig(const OpenFamily& family);
