#pragma once
// Writing a family as a GEDCOM file: the header with the submitter, one INDI record for every
// person who is not deleted, one FAM record for every marriage record with a partner (also a wife
// without a husband, who keeps her marriage), with brothers and sisters whose parents are not
// recorded, or with one child and the date, place or marks of a marriage, and the trailer. The
// record without partners that keeps a person without parents is no family: the import makes it
// again for a person the file gives no parents. Any other record left out is counted and said. It is a plain
// function over the working files, which it only reads; the export window (gedcomexportwindow.h)
// runs it as its progress display, and tests and the benchmark call it without a window.
//
// It shows no box: GenerateGedcom returns a GedcomExportOutcome, the result with the box that ends
// it, which the window shows. A disk without room for the file ends the export with a box that
// names the folder, the room needed and what to do; the window then lets the user choose another
// folder. Settings are stored only after a successful export.
//
// The file is Windows-1252 text ("1 CHAR ANSI"), every line ended by CR LF and within the 255
// characters of a GEDCOM line: notes go on over CONC lines, other values are cut. An event whose
// date is unknown or blank has no DATE line (a death known without date or place is "1 DEAT Y");
// every other date is the GEDCOM 5.5.1 date that says it, which the import reads back as the
// same date (geddates::DateForGedcom), and a couple not married has the date phrase "(Not
// Married)"; a family whose record says no marriage has no MARR. Every "@" of a value is written
// doubled, so that no text reads as a link; a name holding a slash also goes out whole as its GIVN
// and SURN parts; every partner of a family has its FAMS line, whatever the person's sex. It goes to
// its target through the program's one writer of whole files (filewriter::replaceFile): a cancelled
// or failed export leaves no new file and an old file at that name as it was. The import reads the
// notes back as written: CONT as a new line, CONC as the same line and "@@" as one "@"
// (gedlines::Unescaped).

#include <functional>
#include <optional>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include "database/openfamily.h"
#include "platform/core/fileresult.h"
#include "platform/core/messagebox.h"

// The submitter's details as the export window holds them, one per key of
// the settings section [USER].
struct SubmitterDetails {
    QString Name;
    QString Address1;
    QString Address2;
    QString Address3;
    QString Phone;
    QString Email;
};

// What the writer asks of the window it runs in; an empty function does nothing.
struct GedcomExportHost {
    // Lets pending events run once; true when the export has been cancelled
    // (the window's Cancel button).
    std::function<bool()> stepDone;
    // Takes the window out of view before a message box.
    std::function<void()> hideWindow;
};

enum class GedcomExportResult {
    Created,    // the file is in place and the settings are stored
    Cancelled,  // Cancel, while writing
    Failed,     // damaged records, a file that could not be read or written, a full disk
};

struct GedcomExportOutcome {
    GedcomExportResult result = GedcomExportResult::Cancelled;
    // The box the window shows as the export ends: where the file went, or
    // why there is none. Nothing after a Cancel.
    std::optional<MessageRequest> message;
};

// The whole export to path: builds the file, checks that the target's disk
// has room for it, writes it, stores [FilePaths] GEDCOMSavePath and the
// submitter in [USER], and says where the file went. Nothing of the
// settings changes unless the file was written; a disk without room writes
// nothing and says so once.
[[nodiscard]] GedcomExportOutcome GenerateGedcom(const OpenFamily& family, const QString& path,
                                                 const SubmitterDetails& submitter,
                                                 const GedcomExportHost& host = {});

enum class GedcomBuild { Ok, Cancelled, Damaged };

// The file's bytes for a target named fileName, dated today, from the working
// files of the family's folder and its marriage table (the caller reloads
// the table first). Damaged also when a working file (the notes file too)
// could not be read: unread (when given) then holds that read's failure
// (the file, the record and the reason). familiesLeftOut (when given)
// counts the marriage records without partners that are no family of the
// file and that the import would not make again: a record of a child the
// file has in another family, or a marriage of nobody in the file.
// GenerateGedcom says how many.
GedcomBuild BuildGedcomFile(const OpenFamily& family, const QString& fileName,
                            const SubmitterDetails& submitter, QByteArray& out,
                            const std::function<bool()>& stepDone = {},
                            std::optional<FileFailure>* unread = nullptr, int* familiesLeftOut = nullptr);

// What the export's last box says of that many families left out.
QString FamiliesLeftOutSentence(int count);

// The characters of a submitter's value a header line holds after its tag
// ("1 NAME "), an "@" counting twice: a GEDCOM line has at most 255.
constexpr qsizetype kGedcomHeaderValueWidth = 255 - 7;

// The header and submitter lines, without line ends.
QStringList GedcomHeaderLines(const QString& fileName, const SubmitterDetails& submitter, const QDate& today);

// Text modes of WriteGedText.
constexpr int kGedNotes = 1;
constexpr int kGedPlace = 2;

// A notes text (with the person's source leading it) as "1 NOTE", "2 CONT"
// and "2 CONC" lines, or a place as one "2 PLAC" line; a text holding a NUL
// character gives no lines at all. Each line the user typed starts a NOTE or
// a CONT line; its wrapped pieces follow on CONC lines, cut inside words and
// within the 255 characters of a GEDCOM line. Every "@" is doubled.
QStringList WriteGedText(const QString& text, int mode, const QString& source = QString());

// The head of text to put on one line: up to the blank before the first
// blank, from the third on, that stands at column 80 or beyond; the whole
// text when there is none.
QString WrapAt80(const QString& text);

// The notes text of the chain that starts at record first of the family's
// working notes file; empty when first is below 1 or 65,535 or more, the
// chain is broken or the file cannot be read.
QString ReadPersonNote(const OpenFamily& family, qint32 first);

// For tests: the free bytes of the target's disk as the export measures them
// (below 0, the default: measured).
void SetGedcomFreeSpaceForTests(qint64 bytes);
