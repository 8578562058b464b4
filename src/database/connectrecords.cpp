#include "database/connectrecords.h"

#include <algorithm>

#include <QFile>

#include "database/connect.h"
#include "database/files.h"
#include "database/openfamily.h"
#include "database/recordfile.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/roadrecords.h"
#include "platform/core/text.h"

RecordChange RaisePartnerCount(OpenFamily& family, int p) {
    const PersonRead read = PersonToWriteBack(family, p);
    if (!read) return FileResult(read.failure());
    PersonRecord rec = read.record();
    // A person file out of step with its numbers (record p holding another
    // person, or none) would have the record written over the person it
    // names: the change stops, and its road puts back what it wrote.
    if (rec.PerNum != p)
        return FileResult::failed(
            writestep::Read, family.workingFile(files::Person),
            rec.PerNum < 1
                ? QStringLiteral("the record of person %1 cannot be read").arg(p)
                : QStringLiteral("the record of person %1 holds person %2").arg(p).arg(rec.PerNum));
    ++rec.NumPartners;
    if (p == family.selected.PerNum) family.selected.NumPartners = rec.NumPartners;
    return WritePersonRecord(family, rec);
}

FileResult LowerPartnerCounts(OpenFamily& family, const std::vector<int>& persons) {
    // 0 stands for nobody and is passed over; a number past the count stops
    // the change before anything is written.
    for (const int p : persons)
        if (p >= 1)
            if (FileResult nobody = family.roadState.note(CheckPersonNumber(family, p, writestep::Write));
                !nobody)
                return nobody;
    QFile file(family.workingFile(files::Person));
    RoadState& road = family.roadState;
    if (FileResult opened = road.through(file.fileName(), [&] { return recordfile::openForWriting(file); });
        !opened)
        return opened;
    for (const int p : persons) {
        if (p < 1) continue;
        // A record that cannot be read, or that the file does not hold, is
        // not passed over as lowered: the change fails on it.
        const recordfile::RecordRead read = recordfile::readRecord(file, p, PersonRecord::kSize);
        if (read.outcome == recordfile::Read::Failed) return family.roadState.note(FileResult(read.failure));
        if (read.outcome == recordfile::Read::PastEnd)
            return family.roadState.note(
                FileResult::failed(writestep::Read, file.fileName(),
                                   QStringLiteral("the record of person %1 cannot be read").arg(p)));
        PersonRecord person = PersonRecord::decode(read.bytes.constData());
        person.NumPartners = static_cast<qint16>(std::max(0, person.NumPartners - 1));
        if (FileResult written =
                road.through(file.fileName(), [&] { return recordfile::write(file, p, person.encode()); });
            !written)
            return written;
    }
    return {};
}

RecordChange RetireUnknownPerson(OpenFamily& family, int u) {
    if (!family.isPersonNumber(u)) return RecordChange::notDone();
    // Read before anything is written: a blank written back would lose him
    // or her, and a count left one too high would outlive the partnership.
    const PersonRead read = PersonToWriteBack(family, u);
    if (!read) return FileResult(read.failure());
    PersonRecord rec = read.record();
    rec.PerNum = static_cast<qint16>(u);
    if (CountMarriagesOf(family, u) > 0) {
        // Still a husband or wife elsewhere: he or she stays, one partnership fewer.
        if (rec.NumPartners <= 0) return {};
        --rec.NumPartners;
        return WritePersonRecord(family, rec);
    }
    if (FileResult removed = RemoveFromParents(family, u); !removed) return removed;
    return MarkPersonDeleted(family, u, rec);
}

int CoupleRecord(const OpenFamily& family, int a, int b, CoupleSide aSide) {
    const bool aIsHusband = aSide == CoupleSide::Husband;
    const int m = aIsHusband ? FindMarriageIndex(family, a, b) : FindMarriageIndex(family, b, a);
    if (m) return m;
    return aIsHusband ? FindMarriageIndex(family, b, a) : FindMarriageIndex(family, a, b);
}

QString ListSequenceRow(const OpenFamily& family, int place, int p, std::optional<FileFailure>& unreadable) {
    const PersonRecord r = PersonToList(family, p, unreadable);
    const QChar tab = QLatin1Char('\t');
    return Str(place) + tab + r.GivenNames.str() + tab + r.DOB.str() + tab + r.DOD.str() + tab + Str(p);
}

QStringList ChildSequenceRows(const OpenFamily& family, int m, std::optional<FileFailure>& unreadable) {
    QStringList rows;
    if (family.isMarriageNumber(m)) {
        const MarriageRecord& r = family.marriages[m];
        for (int k = 0; k < KidCount(r); ++k)
            rows.append(ListSequenceRow(family, k + 1, r.Kids[k], unreadable));
    }
    rows.append(QStringLiteral(" "));
    return rows;
}
