#pragma once
// The steps of a GEDCOM import that need no window: reading and checking the chosen file,
// converting it into the temporary set, and appending that set to the open family. None of them
// shows a box or asks anything: ValidateGedcomFile and ConvertForImport return an
// ImportStepOutcome (whether the import goes on, and the box that says why not), MergeImport a
// MergeOutcome (its MergeResult and the boxes it ends with, in order). The import window
// (gedcomimportwindow.h) shows those boxes with MsgBox as each step returns, and the report of
// changes once, at the end of the conversion, in txtErrors in the place of the source information.
//
// The family's limits are checked on the converted totals. The merge writes complete new working
// files through the file writer and moves them into place, putting back what it replaced on any
// failure, and then names the working file that could not be written and its folder; it also
// says how many persons lost note text because the family's notes file had no room left, which
// the conversion has found and reported already, laying the notes out after the family's. So a
// file refused at any step, or a merge that fails half-way, leaves the open family exactly as it
// was, unless putting its files back failed too (then the family's workingFilesDamage says so).
//
// The reading itself is in the files beside this one: gedcharset.h finds the character set and
// turns it into Windows-1252, gedlines.h splits the lines, geddates.h fits each date to the
// family's date fields so that its readers all read its year, and gedconvert.h converts the
// records (notes cut at kMaxNoteLength, so a family saved after the import opens without a
// message), counting every change by kind in ImportResult::counts for ChangeReportLines to word.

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
