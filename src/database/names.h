#pragma once
// Names of the program's files and its fixed limits. The working files keep
// these exact names and letter cases.

#include <QString>

namespace files {
inline const QString Person = QStringLiteral("torvak.Per");
inline const QString Marriage = QStringLiteral("torvak.mar");
inline const QString MarriageDetail = QStringLiteral("torvak.mce");
inline const QString Notes = QStringLiteral("torvak.not");
inline const QString Config = QStringLiteral("torvak.cfg");

inline const QString UndoPerson = QStringLiteral("Undo.per");
inline const QString UndoMarriage = QStringLiteral("Undo.Mar");
inline const QString UndoMarriageDetail = QStringLiteral("Undo.mce");
inline const QString UndoNotes = QStringLiteral("Undo.Not");
inline const QString UndoConfig = QStringLiteral("Undo.cfg");

inline const QString TempPerson = QStringLiteral("temp.per");
inline const QString TempMarriage = QStringLiteral("temp.mar");
inline const QString TempMarriageDetail = QStringLiteral("temp.mce");
inline const QString TempNotes = QStringLiteral("temp.not");
inline const QString TempConfig = QStringLiteral("temp.cfg");

inline const QString SettingsFolder = QStringLiteral("Torvak Family Tree/");
inline const QString Settings = QStringLiteral("Torvak.Ini");
inline const QString SettingsTemplate = QStringLiteral("Torvak.In~");
inline const QString ProgramFolderSettings = QStringLiteral("TVQ.ini");
inline const QString Welcome = QStringLiteral("welcome.txt");
inline const QString ReadMe = QStringLiteral("ReadMe.Txt");
}  // namespace files

namespace limits {
constexpr int MaxMarriages = 15000;
constexpr int MaxPersons = 14999;
constexpr int MaxKids = 41;
// The relationship chooser offers another child or sibling while a family has
// at most this many children, so that a family it fills stays well below
// MaxKids.
constexpr int MaxKidsToOfferMore = 32;
constexpr int MaxPartners = 20;
// The longest notes text of one person that the notes file holds without
// complaint: the 16-bit piece positions of the notes routines end at 32,767,
// and a text of 32,760 characters already needs a piece that starts beyond.
constexpr int MaxNoteLength = 32759;
}  // namespace limits
