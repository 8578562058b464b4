#pragma once
// The largest family the program allows, for the benchmarks: as the working
// files of a family's folder (14,999 persons in 5,000 couples over many generations)
// and as a family file (14,999 persons and 15,000 marriages).

#include <cstdlib>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/tempfolder.h"
#include "database/familyfile.h"
#include "database/messages.h"
#include "database/names.h"
#include "database/openfamily.h"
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
// the couples. The files go into the family's folder, and the family gets
// their counts and marriage table.
inline void writeLargestFamily(OpenFamily& family) {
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
        family.marriages[k] = m;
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
    writeFile(family.folder + files::Person, per);
    writeFile(family.folder + files::Marriage, mar);
    writeFile(family.folder + files::MarriageDetail, mce);
    family.config.PersonCount = qint16(persons);
    family.config.MarriageCount = qint16(Couples);
    family.deletedCount = 0;
}

// A family of its own whose working folder is the "work" subfolder of a
// private folder, holding the family of writeLargestFamily, with the message
// table loaded.
class LargestFamily {
public:
    LargestFamily() {
        m_family.folder = benchfolder::madePath(m_dir) + "/work/";
        QDir().mkpath(m_family.folder);
        InitMessages();
        writeLargestFamily(m_family);
    }
    QString path() const { return benchfolder::madePath(m_dir); }
    OpenFamily& family() { return m_family; }

private:
    QTemporaryDir m_dir;
    OpenFamily m_family;
};

inline QString padded(const QString& s, int n) {
    return (s + QString(n, u'x')).left(n);
}

// Every field of every person filled, a 200-character note each, and
// marriages of three children each; the persons are not one tree.
inline familyfile::Family largestFamilyFile() {
    familyfile::Family f;
    f.PersonCount = limits::MaxPersons;
    f.MarriageCount = limits::MaxMarriages;
    f.CurrentPerson = 1;
    f.persons.reserve(size_t(f.PersonCount));
    for (int k = 1; k <= f.PersonCount; ++k) {
        PersonRecord p;
        p.PerNum = qint16(k);
        p.Sex = k % 2 ? QStringLiteral("M") : QStringLiteral("F");
        const QString n = QString::number(k);
        familyfile::SetPersonField(p, 2, "Family" + n);
        familyfile::SetPersonField(p, 3, "Given Names " + n);
        familyfile::SetPersonField(p, 4, QStringLiteral("12 Mar 1901"));
        familyfile::SetPersonField(p, 5, QStringLiteral("1 Apr 1970"));
        familyfile::SetPersonField(p, 6, padded("Birth place " + n, 50));
        familyfile::SetPersonField(p, 7, QStringLiteral("Yes"));
        familyfile::SetPersonField(p, 8, QStringLiteral("20 Mar 1901"));
        familyfile::SetPersonField(p, 9, padded("Baptism place " + n, 50));
        familyfile::SetPersonField(p, 10, padded("Death place " + n, 50));
        familyfile::SetPersonField(p, 11, QStringLiteral("5 Apr 1970"));
        familyfile::SetPersonField(p, 12, padded("Burial place " + n, 50));
        familyfile::SetPersonField(p, 13, padded("Occupation " + n, 50));
        familyfile::SetPersonField(p, 14, padded("Address " + n, 50));
        familyfile::SetPersonField(p, 15, padded("Phone " + n, 48));
        familyfile::SetPersonField(p, 16, padded("Source " + n, 40));
        p.NumPartners = 1;
        p.FirstNote = 1;
        f.persons.push_back(p);
        f.notes.push_back(padded("Notes of person " + n + " ", 200));
    }
    for (int k = 1; k <= f.MarriageCount; ++k) {
        MarriageRecord m;
        m.MarNum = qint16(k);
        m.Husband = qint16(k % f.PersonCount + 1);
        m.Wife = qint16((k * 7) % f.PersonCount + 1);
        m.NumKids = 3;
        for (int i = 0; i < 3; ++i) m.Kids[size_t(i)] = qint16((k * 3 + i) % f.PersonCount + 1);
        f.marriages.push_back(m);
        MarriageDetailRecord d;
        d.MarriedDate = QStringLiteral("1 Jun 1925");
        d.MarriedAt = padded("Married at the church of " + QString::number(k), 60);
        f.details.push_back(d);
    }
    for (QString& key : f.quickKeys) key = QStringLiteral("Quick recall text");
    return f;
}

// A private folder with the working folder of a family of its own and the
// settings folder made in it, and contents saved there as "largest.tvk".
struct FamilyFileFolder {
    explicit FamilyFileFolder(const familyfile::Family& contents) {
        family.folder = benchfolder::madePath(dir) + "/work/";
        AppDataPath = benchfolder::madePath(dir) + "/";
        QDir().mkpath(family.folder);
        QDir().mkpath(AppDataPath + files::SettingsFolder);
        bytes = familyfile::encode(contents, familyfile::Stamp{20240131123456.0, 1, 0});
        file = benchfolder::madePath(dir) + "/largest.tvk";
        writeFile(file, bytes);
    }
    QTemporaryDir dir;
    OpenFamily family;
    QString file;
    QByteArray bytes;
};

}  // namespace benchfamily
