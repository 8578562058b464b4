#include "gedcom/gedimport.h"

#include <algorithm>
#include <cstdio>

#include <QFile>
#include <QFileInfo>

#include "database/familyfile.h"
#include "database/files.h"
#include "database/hooks.h"
#include "database/names.h"
#include "database/recordhelpers.h"
#include "database/roadguard.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "database/workingfiles.h"
#include "database/workingset.h"
#include "platform/core/filereader.h"
#include "platform/core/filewriter.h"
#include "platform/core/messagebox.h"

namespace gedcom {
namespace {

const QString kImportTitle = QStringLiteral("Import a GEDCOM File");
const QString kLimitTitle = QStringLiteral("Import GEDCOM File");
const QString kMergeTitle = QStringLiteral("GEDCOM Import");

// The close of a failed merge's message.
QString familyUnchanged() {
    return QStringLiteral("  ") + NL + QStringLiteral(" Your existing Torvak Family Files      ") + NL +
           QStringLiteral(" have not been changed.");
}

MessageRequest conversionErrors() {
    return {QStringLiteral("There are errors in this GEDCOM file that prevent conversion. ") + NL +
                QStringLiteral(" Please check the file for non standard features."),
            mb::Information, kImportTitle};
}

MessageRequest overLimit(const QString& what, const QString& limit) {
    return {QStringLiteral("It's not possible to import this file  ") + NL +
                QStringLiteral("to Torvak Family Tree. ") + NL + QStringLiteral("  ") + NL + what + NL +
                limit,
            mb::Critical, kLimitTitle};
}

MessageRequest tooManyPersons() {
    return overLimit(QStringLiteral("The total number of individuals would exceed  "),
                     QStringLiteral("the Torvak Family Tree limit of 15,000."));
}

MessageRequest tooManyFamilies() {
    return overLimit(QStringLiteral("The total number of families would exceed  "),
                     QStringLiteral("the Torvak Family Tree limit of 15,000."));
}

MessageRequest tooManyChildren() {
    return overLimit(QStringLiteral("One of its families has more children than  "),
                     QStringLiteral("the Torvak Family Tree limit of 41."));
}

// Why a file the checks refused cannot be imported; unreadable is the
// system's reason when the file could not be read.
MessageRequest fileRefusal(FileCheck check, const QString& path, const QString& unreadable) {
    switch (check) {
        case FileCheck::TooLarge:
            return conversionErrors();
        case FileCheck::MissingHeader:
            return {QStringLiteral("The file '") + FileNameOf(path) +
                        QStringLiteral("' is not a valid GEDCOM file. (Missing header)") + NL +
                        QStringLiteral(" "),
                    mb::Critical, kImportTitle};
        case FileCheck::Incomplete:
            return {QStringLiteral("This GEDCOM file is incomplete and cannot be imported."), mb::OKOnly,
                    kImportTitle};
        case FileCheck::Ok:
        case FileCheck::Unreadable:
            break;
    }
    return {QStringLiteral("The file '") + FileNameOf(path) + QStringLiteral("' in the folder '") +
                PathOf(path) + QStringLiteral("' could not be read (") + unreadable + QStringLiteral(")."),
            mb::Critical, kImportTitle};
}

ImportStepOutcome refused(const MessageRequest& message) {
    return {false, message};
}

// ---- Merge ----------------------------------------------------------------------

// Record n (from 1) of a file held in memory; a gap before it is filled with
// zero bytes, as the record writers fill it.
void putRecord(QByteArray& file, qint64 n, const QByteArray& record) {
    const qint64 at = (n - 1) * record.size();
    if (file.size() < at + record.size()) file.resize(at + record.size(), '\0');
    file.replace(at, record.size(), record);
}

// Record n of file, encoded in its place.
template <class Record>
void putRecord(QByteArray& file, qint64 n, const Record& record) {
    const qint64 at = (n - 1) * Record::kSize;
    if (file.size() < at + Record::kSize) file.resize(at + Record::kSize, '\0');
    record.encodeTo(file.data() + at);
}

// A working file of the family: its bytes before the merge and after it.
struct MergedFile {
    explicit MergedFile(const QString& n) : name(n) {}
    const QString& name;
    QByteArray before;
    QByteArray after;
};

}  // namespace

ImportTemporaryFiles::~ImportTemporaryFiles() {
    // Housekeeping: a file that will not go is left for the end of the run.
    if (m_folder.isEmpty()) return;
    for (const QString* name : {&tempfiles::Ged, &tempfiles::Person, &tempfiles::Marriage,
                                &tempfiles::MarriageDetail, &tempfiles::Notes})
        QFile::remove(m_folder + *name);
}

ImportStepOutcome ValidateGedcomFile(const QString& path, GedcomText& ged) {
    FileCheck check = ReadGedcomFile(path, ged);
    if (check == FileCheck::Ok) check = CheckGedcomText(ged);
    if (check == FileCheck::Ok) return {true, {}};
    const QString unreadable = ged.unreadable;
    ged = GedcomText();
    return refused(fileRefusal(check, path, unreadable));
}

std::optional<MessageRequest> CheckImportLimits(const OpenFamily& family, const ImportResult& result) {
    if (family.config.PersonCount + result.personCount() > limits::MaxPersons) return tooManyPersons();
    if (family.config.MarriageCount + result.marriageCount() > limits::MaxMarriages) return tooManyFamilies();
    return std::nullopt;
}

ImportStepOutcome ConvertForImport(const OpenFamily& family, const GedcomText& ged, ImportResult& result,
                                   const Progress& progress) {
    // The notes are laid out, cut and counted as the merge will append them
    // after the family's own, so that the report at the end of the
    // conversion says, before anything is merged, whose notes will not fit.
    const qint64 notesBefore = QFileInfo(family.folder + files::Notes).size() / NoteRecord::kSize;
    result = ConvertGedcom(ged, progress, notesBefore);
    switch (result.status) {
        case ConvertStatus::Ok:
            break;
        case ConvertStatus::Stopped:
            return {false, {}};
        case ConvertStatus::TooManyPersons:
            return refused(tooManyPersons());
        case ConvertStatus::TooManyFamilies:
            return refused(tooManyFamilies());
        case ConvertStatus::TooManyChildren:
            return refused(tooManyChildren());
    }
    if (auto overLimits = CheckImportLimits(family, result)) return refused(*overLimits);
    if (const FileResult written = WriteImportFiles(family.folder, ged, result); !written) {
        // The file was read and converted; it is the working folder that
        // could not take the converted records, for the system's reason.
        const FileFailure& failure = written.failure();
        return refused({QStringLiteral("Torvak Family Tree could not write the converted records into its "
                                       "working folder:") +
                            NL + QStringLiteral("'") + family.folder + QStringLiteral("'") + NL + NL +
                            QStringLiteral("\"") + FileNameOf(failure.path) + QStringLiteral("\" (") +
                            failure.step + QStringLiteral(": ") + failure.reason + QStringLiteral(")") + NL +
                            NL + QStringLiteral("Your family has not been changed."),
                        mb::Critical, kImportTitle});
    }
    return {true, {}};
}

MergeOutcome MergeImport(OpenFamily& family, const ImportResult& result, const QString& gedFilePath) {
    if (auto overLimits = CheckImportLimits(family, result)) return {MergeResult::OverLimits, {*overLimits}};
    // A failed change's put-back still pending would later move its kept
    // copies back over the merged files: it is finished first, and while it
    // cannot be, nothing is merged.
    if (FileResult back = RetryPutBack(family); !back) {
        const FileFailure& failure = back.failure();
        return {MergeResult::Failed,
                {{QStringLiteral("Torvak Family Tree could not add the GEDCOM file to your family records: "
                                 "the family records as they were before the change that failed could not "
                                 "be put back yet (\"") +
                      FileNameOf(failure.path) + QStringLiteral("\": ") + failure.reason +
                      QStringLiteral("). Nothing has been merged; Save and Save As still write the family "
                                     "as it was before that change.") +
                      NL + familyUnchanged(),
                  mb::Critical, kMergeTitle}}};
    }
    const int P = family.config.PersonCount;
    const int M = family.config.MarriageCount;

    MergedFile per{files::Person}, notes{files::Notes}, mar{files::Marriage}, mce{files::MarriageDetail},
        cfg{files::Config};
    MergedFile* all[] = {&per, &notes, &mar, &mce, &cfg};
    for (MergedFile* f : all) {
        if (const FileResult read = filereader::readWhole(family.folder + f->name, f->before, -1,
                                                          filereader::Missing::ReadsEmpty);
            !read) {
            return {MergeResult::Failed,
                    {{QStringLiteral("Torvak Family Tree could not read its working file \"") + f->name +
                          QStringLiteral("\" in the folder \"") + family.folder + QStringLiteral("\" (") +
                          read.failure().reason + QStringLiteral("). ") + NL + familyUnchanged(),
                      mb::Critical, kMergeTitle}}};
        }
        f->after = f->before;
    }

    per.after.reserve(qsizetype(P + result.personCount()) * PersonRecord::kSize);
    mar.after.reserve(qsizetype(M + result.marriageCount()) * MarriageRecord::kSize);
    mce.after.reserve(qsizetype(M + result.marriageCount()) * MarriageDetailRecord::kSize);
    // The persons whose notes the family's notes file has no room for: the
    // conversion found them, and reported them at its end; the merge cuts
    // the same notes, unless the family's notes grew in between.
    std::vector<bool> notesCut(size_t(result.personCount()) + 1, false);
    for (const int r : result.notesWithoutRoom)
        if (r >= 1 && r <= result.personCount()) notesCut[size_t(r)] = true;
    for (int r = 1; r <= result.personCount(); ++r) {
        PersonRecord p = result.persons[size_t(r - 1)];
        QString text;
        // A chain's last piece comes back with the blanks that fill it.
        if (p.FirstNote > 0) text = RTrim(familyfile::readNoteChain(result.notes, p.FirstNote));
        p.PerNum = qint16(p.PerNum + P);
        p.FirstNote = -1;
        if (!Trim(text).isEmpty()) {
            p.FirstNote = familyfile::appendNoteChain(notes.after, p.PerNum, text);
            if (NoteTextLost(notes.after, p.FirstNote, text)) notesCut[size_t(r)] = true;
        }
        putRecord(per.after, P + r, p);
    }
    const auto personsCut = std::count(notesCut.begin(), notesCut.end(), true);
    for (int r = 1; r <= result.marriageCount(); ++r) {
        MarriageRecord m = result.marriages[size_t(r - 1)];
        if (m.Husband != 0) m.Husband = qint16(m.Husband + P);
        if (m.Wife != 0) m.Wife = qint16(m.Wife + P);
        for (int c = 0; c < KidCount(m); ++c) m.Kids[size_t(c)] = qint16(m.Kids[size_t(c)] + P);
        m.MarNum = qint16(m.MarNum + M);
        putRecord(mar.after, M + r, m);
        const MarriageDetailRecord detail =
            r <= int(result.details.size()) ? result.details[size_t(r - 1)] : MarriageDetailRecord();
        putRecord(mce.after, M + r, detail);
    }

    ConfigRecord newConfig = family.config;
    newConfig.PersonCount = qint16(P + result.personCount());
    newConfig.MarriageCount = qint16(M + result.marriageCount());
    if (result.personCount() > 0) newConfig.CurrentPerson = qint16(P + 1);
    putRecord(cfg.after, 1, newConfig.encode());

    // One working-set change: every new file is complete and synced before
    // the first one replaces its working file, and a failure on the way
    // renames back what was replaced.
    WorkingSetChange change(family.folder, QStringLiteral("merge"));
    FileResult merged;
    for (MergedFile* f : all) {
        merged = change.stage(f->name, f->after);
        if (!merged) break;
    }
    if (merged) merged = change.commit();
    if (!merged) {
        const FileFailure& failure = merged.failure();
        if (failure.putBackFailed) {
            family.workingFilesDamage = FileFailureMessage(failure);
            return {MergeResult::Failed, {{family.workingFilesDamage, mb::Critical, kMergeTitle}}};
        }
        return {MergeResult::Failed,
                {{QStringLiteral("Torvak Family Tree could not add the GEDCOM file to your family records: "
                                 "the working file \"") +
                      FileNameOf(failure.path) + QStringLiteral("\" in the folder \"") +
                      PathOf(failure.path) + QStringLiteral("\" could not be written (") + failure.step +
                      QStringLiteral(": ") + failure.reason + QStringLiteral(").") + NL + familyUnchanged(),
                  mb::Critical, kMergeTitle}}};
    }

    MergeOutcome merge{MergeResult::Ok, {}};
    if (personsCut > 0)
        merge.messages.append(
            {QStringLiteral("Some notes are to large for Torvak Family Tree to process.") + NL + NL +
                 (personsCut == 1
                      ? QStringLiteral("The notes of 1 imported person were shortened")
                      : QStringLiteral("The notes of %1 imported persons were shortened").arg(personsCut)) +
                 QStringLiteral(": the family's notes file holds at most 32,767 pieces of 42 characters."),
             mb::OKOnly | mb::Exclamation, QStringLiteral("Import GEDCOM File.")});

    family.config = newConfig;
    // Only the next import's first folder depends on it: the merge is done.
    static_cast<void>(settings::write(settings::GedcomLoadPath, PathOf(gedFilePath)));
    MarkFamilyUnsaved(family);
    family.marriages.fill(MarriageRecord());
    if (const FileResult loaded = LoadMarriages(family); !loaded) {
        // The merge is in the files, but the table is not: nothing may be saved from it.
        family.workingFilesDamage = familyfile::WorkingFilesUnreadableMessage(
            family.workingFile(files::Marriage), FailureCause(loaded.failure()));
        merge.messages.append({family.workingFilesDamage, mb::Critical, kMergeTitle});
    }
    return merge;
}

}  // namespace gedcom
