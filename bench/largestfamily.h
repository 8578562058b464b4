#pragma once
// The largest family the program allows, written as the working files of
// DataPath for the benchmarks: 14,999 persons in 5,000 couples over many
// generations, with dates, places and marriage details filled.

#include <cstdlib>
#include <vector>

#include <QFile>

#include "database/names.h"
#include "database/records.h"
#include "database/vars.h"

namespace benchfamily {

inline constexpr int Couples = 5000;

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
}

// Couple k is persons 2k - 1 and 2k; the husband and wife of couple 2k are
// its children, and the persons after the couples are one more child each of
// the couples.
inline void writeLargestFamily() {
    const int persons = limits::MaxPersons;
    std::vector<PersonRecord> people(size_t(persons) + 1);
    for (int p = 1; p <= persons; ++p) {
        PersonRecord& r = people[size_t(p)];
        const QString n = QString::number(p);
        r.PerNum = qint16(p);
        r.FamName = QStringLiteral("Family%1").arg(p % 700);
        r.GivenNames = QStringLiteral("Given Names ") + n;
        r.Sex = p % 2 ? QStringLiteral("M") : QStringLiteral("F");
        r.DOB = QStringLiteral("12 Mar 1901");
        r.DOD = p % 3 ? QStringLiteral("1 Apr 1970") : QString();
        r.BirthPlace = QStringLiteral("Birth place ") + n;
        r.DeathPlace = QStringLiteral("Death place ") + n;
        r.FirstNote = -1;
    }
    QByteArray mar, mce;
    for (int k = 1; k <= Couples; ++k) {
        MarriageRecord m;
        m.MarNum = qint16(k);
        m.Husband = qint16(2 * k - 1);
        m.Wife = qint16(2 * k);
        QList<int> kids;
        if (4 * k <= 2 * Couples) kids << 4 * k - 1 << 4 * k;
        if (2 * Couples + k <= persons) kids << 2 * Couples + k;
        m.NumKids = qint16(kids.size());
        for (int i = 0; i < kids.size(); ++i) m.Kids[size_t(i)] = qint16(kids[i]);
        MarIdx[k] = m;
        mar += m.encode();
        MarriageDetailRecord d;
        d.MarriedDate = QStringLiteral("1 Jun 1925");
        d.MarriedAt = QStringLiteral("The church of ") + QString::number(k);
        mce += d.encode();
        people[size_t(m.Husband)].NumPartners = 1;
        people[size_t(m.Wife)].NumPartners = 1;
    }
    QByteArray per;
    for (int p = 1; p <= persons; ++p) per += people[size_t(p)].encode();
    writeFile(DataPath + files::Person, per);
    writeFile(DataPath + files::Marriage, mar);
    writeFile(DataPath + files::MarriageDetail, mce);
    Config.PersonCount = qint16(persons);
    Config.MarriageCount = qint16(Couples);
    DeletedCount = 0;
}

}  // namespace benchfamily
