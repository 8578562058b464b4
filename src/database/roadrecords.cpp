#include "database/roadrecords.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "database/connect.h"
#include "database/openfamily.h"
#include "database/recordfile.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/roadguard.h"

RecordChange MarkPersonDeleted(OpenFamily& family, int p) {
    if (!family.isPersonNumber(p)) return RecordChange::notDone();
    const PersonRead stored = PersonToWriteBack(family, p);
    if (!stored) return FileResult(stored.failure());
    return MarkPersonDeleted(family, p, stored.record());
}

RecordChange MarkPersonDeleted(OpenFamily& family, int p, PersonRecord r) {
    if (!family.isPersonNumber(p)) return RecordChange::notDone();
    if (r.Deleted != 0) return {};
    r.PerNum = p;
    r.Deleted = -1;
    if (RecordChange written = WritePersonRecord(family, r); !written) return written;
    ++family.deletedCount;
    return {};
}

FileResult TakeParentOutOfFamily(OpenFamily& family, int parent, ParentsFamily where) {
    if (!family.isPersonNumber(parent)) return {};
    // The family this road joined the parent to: the one the selected person
    // is a child in; when connecting, failing that, the first family naming
    // the parent as a partner.
    int m = FindChildFamily(family, family.selected.PerNum);
    const auto holds = [&family, parent](int k) {
        return family.isMarriageNumber(k) &&
               (family.marriages[k].Husband == parent || family.marriages[k].Wife == parent);
    };
    if (!holds(m)) {
        m = 0;
        if (where == ParentsFamily::OrFirstNamingParent)
            for (int k = 1; k <= family.lastMarriageRecord() && m == 0; ++k)
                if (holds(k)) m = k;
    }
    if (m == 0) return {};
    MarriageRecord& r = family.marriages[m];
    if (r.Husband == parent) r.Husband = 0;
    if (r.Wife == parent) r.Wife = 0;
    return WriteMarriage(family, m, r);
}

RecordChange RemoveRoadPerson(OpenFamily& family, int p) {
    if (!family.isPersonNumber(p)) return {};
    if (FileResult removed = RemoveFromParents(family, p); !removed) return removed;
    if (p == family.config.PersonCount) {
        --family.config.PersonCount;
        return WriteConfig(family);
    }
    return MarkPersonDeleted(family, p);
}

RecordChange DropEmptyRoadRecords(OpenFamily& family, int marriagesBefore) {
    const int first = std::max(marriagesBefore, 1) + 1;
    const int last = family.lastMarriageRecord();
    const auto holdsNobody = [&family](int k) {
        const MarriageRecord& r = family.marriages[k];
        return r.Husband == 0 && r.Wife == 0 && KidCount(r) == 0;
    };
    // Every move is read before anything is written.
    std::vector<std::pair<int, MarriageDetailRecord>> kept;
    bool dropping = false;
    for (int k = first; k <= last; ++k) {
        if (holdsNobody(k)) {
            dropping = true;
            continue;
        }
        MarriageDetailRecord detail;
        if (dropping) {
            const MarriageDetailRead read = StoredMarriageDetails(family, k);
            if (!read) return FileResult(read.failure());
            detail = read.record();
        }
        kept.emplace_back(k, detail);
    }
    if (!dropping) return {};
    RecordChange change;
    int to = first;
    for (const auto& [from, detail] : kept) {
        if (from != to) {
            family.marriages[to] = family.marriages[from];
            family.marriages[to].MarNum = static_cast<qint16>(to);
            if (change.also(SaveMarriage(family, to, family.marriages[to], detail)).failed()) return change;
        }
        ++to;
    }
    for (int k = to; k <= last; ++k) family.marriages[k] = MarriageRecord();
    family.config.MarriageCount = static_cast<qint16>(to - 1);
    if (change.also(WriteConfig(family)).failed()) return change;
    // The files end where the count does, as they did before the road.
    for (const auto& [name, size] : {std::pair{files::Marriage, MarriageRecord::kSize},
                                     std::pair{files::MarriageDetail, MarriageDetailRecord::kSize}}) {
        const QString path = family.workingFile(name);
        const auto keep = [&, recordSize = size] {
            return recordfile::keepRecords(path, to - 1, recordSize);
        };
        if (change.also(family.roadState.through(path, keep)).failed()) return change;
    }
    return change;
}

namespace {

// The "Unknown" partner put at a place of the partner order moved each later
// partnership of the selected person up one record, the last into a record
// of the road's own. They move back down, so that the order is as it was
// and the road's record, holding nobody, can go. m is the inserted
// partnership, which holds nobody by now.
RecordChange closeInsertedPlace(OpenFamily& family, int m, int marriagesBefore) {
    const int sel = family.selected.PerNum;
    const bool husband = IsMale(family.selected);
    std::vector<int> places{m};
    for (int k = m + 1; k <= family.lastMarriageRecord(); ++k) {
        const MarriageRecord& r = family.marriages[k];
        if (husband ? (r.Husband == sel && r.Wife != 0) : (r.Wife == sel && r.Husband != 0))
            places.push_back(k);
    }
    if (places.size() < 2 || places.back() <= marriagesBefore) return {};
    // Every move is read before anything is written.
    std::vector<MarriageDetailRecord> details;
    for (std::size_t i = 1; i < places.size(); ++i) {
        const MarriageDetailRead read = StoredMarriageDetails(family, places[i]);
        if (!read) return FileResult(read.failure());
        details.push_back(read.record());
    }
    details.emplace_back();
    RecordChange change;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const int k = places[i];
        family.marriages[k] = i + 1 < places.size() ? family.marriages[places[i + 1]] : MarriageRecord();
        family.marriages[k].MarNum = static_cast<qint16>(k);
        if (change.also(SaveMarriage(family, k, family.marriages[k], details[i])).failed()) return change;
    }
    return change;
}

}  // namespace

RecordChange DisconnectAddedPartner(OpenFamily& family, const AddedPartner& added, int marriagesBefore) {
    const int partner = added.person;
    const int me = family.selected.PerNum;
    const int m = family.selected.Sex.str() == u"F" ? FindMarriageIndex(family, partner, me)
                                                    : FindMarriageIndex(family, me, partner);
    if (!family.isMarriageNumber(m)) return RecordChange::notDone();
    // Both partners lose the partnership: their records are read before
    // anything is written, so that one that cannot be read stops the change
    // with nothing written, instead of being written back blank.
    std::vector<PersonRecord> partners;
    for (const int p : {me, partner}) {
        const PersonRead read = PersonToWriteBack(family, p);
        if (!read) return FileResult(read.failure());
        partners.push_back(read.record());
        partners.back().PerNum = static_cast<qint16>(p);
    }
    const bool completed = m == added.completedRecord;
    if (completed) {
        // The selected person headed this record before the road and stays
        // the parent of its children.
        if (family.marriages[m].Husband == partner) family.marriages[m].Husband = 0;
        if (family.marriages[m].Wife == partner) family.marriages[m].Wife = 0;
    } else {
        family.marriages[m].Husband = 0;
        family.marriages[m].Wife = 0;
    }
    // A record older than the road gets back its own date and place too.
    // The record number is in range, so neither write can be refused.
    RecordChange written = completed ? SaveMarriage(family, m, family.marriages[m], added.completedDetail)
                                     : RecordChange(WriteMarriage(family, m, family.marriages[m]));
    if (!written) return written;
    if (added.atPlace && !completed)
        if (RecordChange closed = closeInsertedPlace(family, m, marriagesBefore); !closed) return closed;
    if (family.selected.NumPartners > 0) --family.selected.NumPartners;
    for (PersonRecord& r : partners) {
        if (r.NumPartners > 0) --r.NumPartners;
        if (RecordChange written = WritePersonRecord(family, r); written.failed()) return written;
    }
    return {};
}
