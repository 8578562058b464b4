#pragma once
// The record helpers: each opens its working file in DataPath, moves one
// fixed-length record through the program-wide buffers and closes the file.
// Writers that change the family mark it changed first (Saved, the main
// window's Save commands). Helpers that pass failures on return false.

#include "database/records.h"

class PersonFileReader;

// Reads person n into PersonRec (n <= 0: nothing happens). Family names come
// out in capitals while UCaseFamname is set.
void ReadPersonNew(int n);
// The same with the person file already open, for loops over many persons.
void ReadPersonNew(PersonFileReader& file, int n);
// Reads person PersonRecNum into PersonRec; failures are ignored.
void ReadEditedPerson();
// Writes person, with the notes in NotesText, as person Config.PersonCount,
// never marked deleted; person takes that number and the notes' first
// record (-1: none). False when the notes, the record or the configuration
// could not be written.
[[nodiscard]] bool SaveNewPerson(PersonRecord& person);
// Writes PersonRec, notes first, as person PersonRecNum. False when the
// notes or the record could not be written.
[[nodiscard]] bool SaveEditedPerson();
// Person p as stored in the person file: the capitals of "Auto uppercase
// family names" are for display only and must never be written back.
// PersonRec and NotesText are left as they were.
PersonRecord StoredPerson(int p);
// Writes rec as its own record (rec.PerNum), leaving PersonRec, PersonRecNum
// and the editor's pending notes alone; marks the family changed. False when
// rec has no number or the record could not be written.
[[nodiscard]] bool WritePersonRecord(const PersonRecord& rec);
// Writes r, numbered Config.MarriageCount, and its detail as that marriage.
[[nodiscard]] bool SaveNewMarriage(const MarriageRecord& r, const MarriageDetailRecord& detail);
// Writes r as marriage n (the detail file is not touched); marks the family changed.
[[nodiscard]] bool WriteMarriage(int n, const MarriageRecord& r);
// Writes r and its detail as marriage n (1..15000).
[[nodiscard]] bool SaveMarriage(int n, const MarriageRecord& r, const MarriageDetailRecord& detail);
// Marriage detail n as the detail file holds it: blank when the file holds no
// record n or cannot be read, and then *readable (when asked) tells the two apart.
MarriageDetailRecord StoredMarriageDetails(int n, bool* readable = nullptr);
// Reads marriages 1..Config.MarriageCount into MarIdx, stopping at the end of the file.
bool LoadMarriages();
bool ReadConfig();
[[nodiscard]] bool WriteConfig();
void ClearReadPerson();
