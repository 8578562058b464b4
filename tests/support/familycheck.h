#pragma once
// The rules every change of relationships must leave standing, checked over
// the whole family as the working files hold it: every live person is a
// child in exactly one family record, nobody deleted is named in one, each
// live person's partner count equals the records naming him or her with a
// recorded partner, the marriage table is in step with the file, and the
// family saved as a family file and opened again is the same family.

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "database/familyfileio.h"
#include "database/openfamily.h"
#include "support/family.h"

namespace familycheck {

inline void expectConsistentFamily(OpenFamily& family) {
    const int persons = family.config.PersonCount;
    const int marriages = family.config.MarriageCount;
    std::vector<MarriageRecord> rows;
    for (int m = 1; m <= marriages; ++m) {
        rows.push_back(testfamily::marriageOnDisk(family, m));
        const MarriageRecord& r = rows.back();
        EXPECT_EQ(r.Husband, family.marriages[m].Husband) << "marriage " << m;
        EXPECT_EQ(r.Wife, family.marriages[m].Wife) << "marriage " << m;
        EXPECT_EQ(r.NumKids, family.marriages[m].NumKids) << "marriage " << m;
        EXPECT_EQ(r.Kids, family.marriages[m].Kids) << "marriage " << m;
    }
    std::vector<PersonRecord> people;
    for (int p = 1; p <= persons; ++p) {
        people.push_back(testfamily::personOnDisk(family, p));
        const PersonRecord& rec = people.back();
        int asChild = 0;
        int partnerships = 0;
        bool named = false;
        for (const MarriageRecord& r : rows) {
            for (int k = 0; k < KidCount(r); ++k) asChild += r.Kids[k] == p;
            if ((r.Husband == p && r.Wife != 0) || (r.Wife == p && r.Husband != 0)) ++partnerships;
            named = named || r.Husband == p || r.Wife == p;
        }
        if (rec.Deleted != 0) {
            EXPECT_EQ(asChild, 0) << "deleted person " << p << " is still a child";
            EXPECT_FALSE(named) << "deleted person " << p << " is still a partner";
            continue;
        }
        EXPECT_EQ(asChild, 1) << "person " << p << " is a child in " << asChild << " families";
        EXPECT_EQ(rec.NumPartners, partnerships) << "partner count of person " << p;
    }

    // Saved and opened again: the same family.
    const QString file = family.folder + QStringLiteral("check.tvk");
    ASSERT_TRUE(SaveFamilyFile(family, file));
    ASSERT_TRUE(LoadFamilyFile(family, file));
    QFile::remove(file);
    EXPECT_EQ(family.config.PersonCount, persons);
    EXPECT_EQ(family.config.MarriageCount, marriages);
    for (int m = 1; m <= marriages; ++m) {
        const MarriageRecord back = testfamily::marriageOnDisk(family, m);
        const MarriageRecord& was = rows[size_t(m - 1)];
        EXPECT_EQ(back.Husband, was.Husband) << "reopened marriage " << m;
        EXPECT_EQ(back.Wife, was.Wife) << "reopened marriage " << m;
        EXPECT_EQ(back.Kids, was.Kids) << "reopened marriage " << m;
    }
    for (int p = 1; p <= persons; ++p) {
        const PersonRecord back = testfamily::personOnDisk(family, p);
        const PersonRecord& was = people[size_t(p - 1)];
        EXPECT_EQ(back.Deleted, was.Deleted) << "reopened person " << p;
        if (was.Deleted != 0) continue;
        EXPECT_EQ(back.FamName.str().trimmed(), was.FamName.str().trimmed()) << "reopened person " << p;
        // The family file has its own mark for a sex that is not set.
        const QString sex = was.Sex.str().trimmed();
        if (sex == QLatin1String("M") || sex == QLatin1String("F")) {
            EXPECT_EQ(back.Sex.str().trimmed(), sex) << "reopened person " << p;
        }
        EXPECT_EQ(back.NumPartners, was.NumPartners) << "reopened person " << p;
    }
}

}  // namespace familycheck
