#pragma once
// The steps of a GEDCOM import that need no window, each with the messages
// it gives: reading and checking the chosen file, converting it into the
// temporary set, and appending that set to the open family.
//
// A file that is refused, at any step, leaves the open family exactly as it
// was; so does a merge that fails half-way.

#include <QString>

#include "database/openfamily.h"
#include "gedcom/gedconvert.h"

namespace gedcom {

// Reads the file and checks its header and trailer; a refused file gets its
// message (title "Import a GEDCOM File"). True when the file may be converted.
bool ValidateGedcomFile(const QString& path, GedcomText& ged);

// Converts the checked file and writes the temporary set into the family's
// folder. The family's limits are checked on what the conversion gives: the
// family's persons and the converted ones at most 14,999, its marriages and
// the converted ones at most 15,000, and no family with more than 41
// children. A file over them is refused with its message. False when there
// is nothing to merge (also when progress asked to stop, which shows nothing).
bool ConvertForImport(const OpenFamily& family, const GedcomText& ged, ImportResult& result,
                      const Progress& progress = {});

// The limits above, checked against the family as it is now; shows the
// message of the first one exceeded. True when the result fits.
bool CheckImportLimits(const OpenFamily& family, const ImportResult& result);

enum class MergeOutcome {
    Ok,
    OverLimits,  // the family changed since the conversion; the message was shown
    Failed,      // a working file could not be written; the family is as it was
};

// Appends the converted persons, notes, marriages and marriage details to
// the working files of the family's folder, every number raised by the
// family's counts, then updates the family's configuration, its marriage
// table, [FilePaths] GEDCOMLoadPath (the folder of gedFilePath) and the
// main window's Save state. The new files are written in full beside the working files and
// only then moved over them, so a failure changes nothing and says why. The
// current person becomes the first imported person, and stays as it was
// when nothing was imported.
MergeOutcome MergeImport(OpenFamily& family, const ImportResult& result, const QString& gedFilePath);

}  // namespace gedcom
