#pragma once
// The steps of a GEDCOM import that need no window: reading and checking the
// chosen file, converting it into the temporary set, and appending that set
// to the open family. None of them shows anything: each returns the boxes it
// has for the user, which the import window shows as the step ends.
//
// A file that is refused, at any step, leaves the open family exactly as it
// was; so does a merge that fails half-way, unless putting its files back
// failed too (then the family's workingFilesDamage says so).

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
