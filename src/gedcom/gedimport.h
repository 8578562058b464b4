#pragma once
// The steps of a GEDCOM import that need no window: reading and checking the
// chosen file, converting it into the temporary set, and appending that set
// to the open family. None of them shows anything: each returns the boxes it
// has for the user, which the import window shows as the step ends.
//
// A file that is refused, at any step, leaves the open family exactly as it
// was; so does a merge that fails half-way, unless putting its files back
// failed too (then the family's workingFilesDamage says so).
//
// - gedcharset (the character set from a byte-order mark, the zero bytes of UTF-16 without one, the
//   CHAR line or valid UTF-8; ANSEL and IBMPC decoders; characters Windows-1252 lacks become their
//   plain letter, else "?"), gedlines (CR, LF, CR LF and LF CR each end a line; bounded line
//   length), geddates (FitDate: a date read by the GEDCOM date grammar, leniently as other programs
//   write it, kept as written when it fits and the family's date readers, DateYearValue, DateListYear,
//   DateStrictYear and the full-date parser, all read its year there (an exact day only as "d mmm yyyy"); a
//   dual year ("1731/32") is the year counted today (the later one from January to 24 March), a second year
//   that does not follow the first ("935/950") an alternative of which the first counts; a year shorter than
//   four digits is padded where the readers need it ("ABT 0085"); a text with no date stays as written only
//   when the readers read no year from it or one it names; a few days of one month
//   ("3-5 MAR 1850") as written or as "d-d mmm yyyy", a doubted date ("(?)") about its date; else
//   rewritten in GEDCOM form with as much as fits, never losing its qualifier, year or era; a number
//   of one or two digits is never the year of a date that names one of three or four ("INT 1 1850",
//   "3-5 1850"), and a range starts at its earlier end; says whether it is whole, shortened or left out, and
//   whether it holds a dual year; never reads past its last word), gedconvert (header and trailer checks, the
//   header display, individuals, notes and families, records found by their whole id; a person named as a
//   child by several families is the child of one: a family with a partner before one without, then the
//   family his or her own record calls the birth family (PEDI "birth" under FAMC), else the first of its FAMC
//   families not called adopted, foster or the like, else its first FAMC family, else the first in the file;
//   a FAMC line whose family does not name the person adds him or her to its children as a CHIL line would;
//   each link left out is counted, and a family of one partner left with no child and nothing else is left
//   out rather than given an "Unknown" partner (a parent of it whom an "Unknown" partner replaces where the
//   child is filed is counted); partners written the wrong way round (a woman as HUSB, a man as WIFE) are
//   turned round, a partner whose sex is not given takes the sex of his or her place (husband a man, wife a
//   woman), and a couple of one sex is counted, since the family view finds a man's partners where he is the
//   husband and a woman's where she is the wife; a NAME without slashes is all given names; the first NAME
//   wins, and of the level-1 events of each kind the first with a date or a place is kept whole, taking only
//   its own DATE and PLAC lines one level below it, the others' differing dates and places counted as left
//   out; the header's version is the VERS under its SOUR; control characters in names, places and
//   dates become blanks; notes are cut at kMaxNoteLength, the family file's limits::MaxNoteLength,
//   so a family saved after the import opens without a message; every cut is counted by kind in
//   ImportResult::cuts, shortened apart from left out (a death date dropped by the age rule
//   included), and CutReportLines words the report), gedimport (the import steps; the limits checked
//   on the converted totals; the merge writes complete new working files and moves them into place,
//   putting back what it replaced on any failure, through the file writer, and then names the
//   working file that could not be written and its folder; it reports how many persons lost note
//   text in the merge itself, when the family's notes file had no room left). It shows no box and
//   asks nothing: ValidateGedcomFile and ConvertForImport return an ImportStepOutcome (whether the
//   import goes on, and the box that says why not), MergeImport a MergeOutcome (its MergeResult and
//   the boxes it ends with, in order). gedcomimportwindow: the import window, which shows those
//   boxes with MsgBox as each step returns; at the end of the conversion it shows the report of cuts
//   in txtErrors (frame frmErrors, in the place of the source information, which it hides: left under it, the
//   information's texts showed through the column the text box leaves unpainted between its frame and its
//   text at a scale of 1.5), once, before the user merges or abandons.

#include <optional>

#include <QList>
#include <QString>

#include "database/openfamily.h"
#include "gedcom/gedconvert.h"
#include "platform/core/messagebox.h"

namespace gedcom {

// What a step before the merge tells: whether the import goes on, and the
// box to show when it does not (nothing when it stopped at the user's word).
struct ImportStepOutcome {
    bool goesOn = false;
    std::optional<MessageRequest> message;

    explicit operator bool() const { return goesOn; }
};

// Reads the file and checks its header and trailer; a refused file gets its
// message (title "Import a GEDCOM File").
[[nodiscard]] ImportStepOutcome ValidateGedcomFile(const QString& path, GedcomText& ged);

// Converts the checked file and writes the temporary set into the family's
// folder. The family's limits are checked on what the conversion gives: the
// family's persons and the converted ones at most 14,999, its marriages and
// the converted ones at most 15,000, and no family with more than 41
// children. A file over them is refused with its message. It does not go on
// when there is nothing to merge (also when progress asked to stop, which
// has no message).
[[nodiscard]] ImportStepOutcome ConvertForImport(const OpenFamily& family, const GedcomText& ged,
                                                 ImportResult& result, const Progress& progress = {});

// The limits above, checked against the family as it is now: the message of
// the first one exceeded, nothing when the result fits.
[[nodiscard]] std::optional<MessageRequest> CheckImportLimits(const OpenFamily& family,
                                                              const ImportResult& result);

// The temporary set of one import ("GEDTemp.*" in the working folder, made
// by ConvertForImport): the merge works from the converted records in
// memory, so the set is of no use once the import has ended, whichever way
// it ended. Whoever runs an import keeps one of these for as long as the
// import lasts; it removes the set when it goes.
class ImportTemporaryFiles {
public:
    explicit ImportTemporaryFiles(const OpenFamily& family) : m_folder(family.folder) {}
    ~ImportTemporaryFiles();
    ImportTemporaryFiles(const ImportTemporaryFiles&) = delete;
    ImportTemporaryFiles& operator=(const ImportTemporaryFiles&) = delete;

private:
    QString m_folder;
};

enum class MergeResult {
    Ok,
    OverLimits,  // the family changed since the conversion
    Failed,      // a working file could not be written; the files were put back, or
                 // the family's workingFilesDamage says why they could not be
};

struct MergeOutcome {
    MergeResult result = MergeResult::Failed;
    // The boxes the window shows as the merge ends, in this order: why it
    // failed, or what a finished merge had to give up.
    QList<MessageRequest> messages;
};

// Appends the converted persons, notes, marriages and marriage details to
// the working files of the family's folder, every number raised by the
// family's counts, then updates the family's configuration, its marriage
// table, [FilePaths] GEDCOMLoadPath (the folder of gedFilePath) and the
// main window's Save state. The new files are written in full beside the working files and
// only then moved over them, so a failure changes nothing and says why;
// when the files moved cannot be put back, the family's workingFilesDamage
// is set and the message says that instead. The
// current person becomes the first imported person, and stays as it was
// when nothing was imported.
[[nodiscard]] MergeOutcome MergeImport(OpenFamily& family, const ImportResult& result,
                                       const QString& gedFilePath);

}  // namespace gedcom
