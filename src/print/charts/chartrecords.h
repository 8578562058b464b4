#pragma once
// What the two charts read of the open family, with one open file each for
// the whole build: person records and marriage details by number, and an
// index of the marriage table built once, so that the chart of a large
// family does not scan the table again for every person.
//
// Every number taken from a record is checked before it is used: a person
// outside the person file, a marriage outside the table or a child slot past
// the record's count reads nothing.

#include <QList>

#include "database/openfamily.h"
#include "database/records.h"
#include "print/charts/recordreader.h"

class ChartRecords {
public:
    // Opens "torvak.Per" and "torvak.mce" in the family's working folder and
    // indexes marriage records 1 .. MarriageCount of its marriage table,
    // which must outlive the chart's build.
    explicit ChartRecords(const OpenFamily& family);

    // Person n as stored, the family name in capitals while that option is
    // on; false (out untouched) when the file holds no record n.
    bool person(int n, PersonRecord& out);
    // Marriage detail m; false (out untouched) when there is none.
    bool marriageDetail(int m, MarriageDetailRecord& out);

    // The marriage records naming p as husband or wife, in record order.
    const QList<int>& marriagesOf(int p) const;
    // The partner of p in marriage m (0 when not recorded).
    int partnerIn(int m, int p) const;
    // The children marriage m lists, in the user's order, leaving out every
    // slot that names no person of the file.
    QList<int> childrenOf(int m) const;
    bool isPerson(int n) const { return n >= 1 && n <= m_personCount; }
    // A working file the chart reads that could not be read.
    const std::optional<FileFailure>& unreadable() const { return m_files.unreadable(); }
    bool isMarriage(int m) const { return m >= 1 && m <= m_marriageCount; }

private:
    const MarriageTable& m_marriages;
    ReportRecordReader m_files;
    int m_personCount = 0;
    int m_marriageCount = 0;
    // Index p: the marriages naming p; entry 0 stays empty.
    QList<QList<int>> m_marriagesOf;
};
