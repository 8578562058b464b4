#pragma once
// The record helpers: each opens its working file in DataPath, moves one
// fixed-length record and closes the file. Person records move by value.
// Writers that change the family mark it changed first (Saved, the main
// window's Save commands). Helpers that pass failures on return false.

#include <optional>

#include "database/recordchange.h"
#include "database/records.h"
#include "platform/core/messagebox.h"

class PersonFileReader;

// What a read of nobody gives: number 0, blank texts, no notes chain.
PersonRecord BlankPerson();
// Person n as the program shows it: the family name in capitals while
// UCaseFamname is set. A person file that cannot be opened or read is
// reported (n <= 0 reads nothing and reports nothing); whenever no record n
// was read the result is BlankPerson().
PersonRecord ReadPerson(int n);
// The same with the person file already open, for loops over many persons.
PersonRecord ReadPerson(PersonFileReader& file, int n);
// The message for a person record that could not be read, which the reader
// hands to the main window (MainWindowHooks::personRecordUnreadable).
MessageRequest PersonReadFailure();
// Person n as shown, or nothing when the file holds no record n or cannot be
// read; failures are not reported.
std::optional<PersonRecord> FindPerson(int n);
// Writes person, with notes as his notes, as person Config.PersonCount,
// never marked deleted; person takes that number and the notes' first
// record (-1: none). False when the notes, the record or the configuration
// could not be written. *notesCut (when given) is set when the notes were cut
// at the notes file's limits (NotesTooLargeMessage, notes.h).
[[nodiscard]] bool SaveNewPerson(PersonRecord& person, const QString& notes, bool* notesCut = nullptr);
// Whether the editor that hands over a person's notes changed them.
enum class NotesEdit { Unchanged, Changed };
// Writes rec as person n, the editor's notes first: a live person without a
// chain gets a new one, notes the editor changed (edit) are rewritten. rec's
// FirstNote follows the chain written, so rec is what the file now holds.
// False when the notes or the record could not be written; *notesCut as for
// SaveNewPerson.
[[nodiscard]] bool SaveEditedPerson(PersonRecord& rec, int n, const QString& notes, NotesEdit edit,
                                    bool* notesCut = nullptr);
// Person p as stored in the person file: the capitals of "Auto uppercase
// family names" are for display only and must never be written back.
// A failed read gives BlankPerson().
PersonRecord StoredPerson(int p);
// Writes rec as its own record (rec.PerNum), leaving the editor's pending
// notes alone; marks the family changed. False when rec has no number or the
// record could not be written.
[[nodiscard]] bool WritePersonRecord(const PersonRecord& rec);
// The "Problem" box of a full marriage table.
MessageRequest MaximumMarriagesMessage();
// Writes r, numbered Config.MarriageCount, and its detail as that marriage;
// a number outside 1..15000 is refused with MaximumMarriagesMessage.
RecordChange SaveNewMarriage(const MarriageRecord& r, const MarriageDetailRecord& detail);
// Writes r as marriage n (the detail file is not touched); marks the family changed.
[[nodiscard]] bool WriteMarriage(int n, const MarriageRecord& r);
// Writes r and its detail as marriage n (1..15000; another number is
// refused with MaximumMarriagesMessage).
RecordChange SaveMarriage(int n, const MarriageRecord& r, const MarriageDetailRecord& detail);
// Marriage detail n as the detail file holds it: blank when the file holds no
// record n or cannot be read, and then *readable (when asked) tells the two apart.
MarriageDetailRecord StoredMarriageDetails(int n, bool* readable = nullptr);
// Reads marriages 1..Config.MarriageCount into MarIdx, stopping at the end of the file.
bool LoadMarriages();
bool ReadConfig();
[[nodiscard]] bool WriteConfig();
