#include <gtest/gtest.h>

#include <QFile>

#include "database/familyfile.h"
#include "database/familyfileio.h"
#include "database/messages.h"
#include "familygen/sizedfamily.h"
#include "support/family.h"
#include "support/familycheck.h"

// The families the benchmarks measure whole jobs on: what they are made of
// must be true, or the benchmarks measure something else.
namespace sizedfamily_test {

using familygen::sizedFamily;

constexpr quint32 kSeed = 1;

// The family saved as a family file and opened as the program opens it.
SaveResult openedAsFile(OpenFamily& family, const familyfile::Family& made) {
    const QString file = family.folder + QStringLiteral("sized.tvk");
    QFile out(file);
    const QByteArray bytes = familyfile::encode(made, familyfile::Stamp{20240131123456.0, 1, 0});
    EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();
    return LoadFamilyFile(family, file);
}

TEST(SizedFamily, HoldsExactlyThePersonsAskedForAndOpensWhole) {
    InitMessages();
    for (const int persons : {1, 2, familygen::kSmallFamily, 1000}) {
        SCOPED_TRACE(persons);
        testfamily::WorkFolder folder;
        const familyfile::Family made = sizedFamily(kSeed, persons);
        EXPECT_EQ(made.PersonCount, persons);
        EXPECT_EQ(int(made.persons.size()), persons);
        const SaveResult opened = openedAsFile(folder.family(), made);
        ASSERT_TRUE(opened);
        EXPECT_TRUE(opened.notice().text.isEmpty()) << opened.notice().text.toStdString();
        familycheck::expectConsistentFamily(folder.family());
    }
}

// The largest generated family fits the program's limits and its notes the
// notes file, so that opening it cuts nothing.
TEST(SizedFamily, TheLargestOpensWithEveryNote) {
    InitMessages();
    testfamily::WorkFolder folder;
    const familyfile::Family made = sizedFamily(kSeed, familygen::kLargestFamily);
    EXPECT_EQ(made.PersonCount, familygen::kLargestFamily);
    EXPECT_LE(made.MarriageCount, limits::MaxMarriages);
    const SaveResult opened = openedAsFile(folder.family(), made);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened.notice().text.isEmpty()) << opened.notice().text.toStdString();
    EXPECT_EQ(folder.family().config.PersonCount, familygen::kLargestFamily);
}

// What the families hold: notes of a few lines, one to three
// partners, up to six children to a couple, widows who married again.
TEST(SizedFamily, HasEveryShapeOfFamily) {
    const familyfile::Family f = sizedFamily(kSeed, 5000);
    int noted = 0, severalLines = 0, mostKids = 0, mostPartners = 0, remarriedWidows = 0;
    for (size_t k = 0; k < f.persons.size(); ++k) {
        noted += !f.notes[k].isEmpty();
        severalLines += f.notes[k].contains(QStringLiteral("\r\n"));
        mostPartners = std::max<int>(mostPartners, f.persons[k].NumPartners);
    }
    for (const MarriageRecord& m : f.marriages) {
        mostKids = std::max<int>(mostKids, m.NumKids);
        // A wife of two husbands whose earlier husband died before the
        // later marriage's record was made.
        if (m.Husband == 0 || m.Wife == 0) continue;
        for (const MarriageRecord& later : f.marriages)
            if (later.MarNum > m.MarNum && later.Wife == m.Wife && later.Husband != 0 &&
                !f.persons[size_t(m.Husband - 1)].DOD.str().trimmed().isEmpty()) {
                ++remarriedWidows;
                break;
            }
    }
    EXPECT_GT(noted, 500);
    EXPECT_GT(severalLines, 100);
    EXPECT_EQ(mostKids, 6);
    EXPECT_EQ(mostPartners, 3);
    EXPECT_GT(remarriedWidows, 50);
}

TEST(SizedFamily, TheSameSeedMakesTheSameFamily) {
    const familyfile::Stamp stamp{20240131123456.0, 1, 0};
    const QByteArray a = familyfile::encode(sizedFamily(7, 1000), stamp);
    EXPECT_EQ(a, familyfile::encode(sizedFamily(7, 1000), stamp));
    EXPECT_NE(a, familyfile::encode(sizedFamily(8, 1000), stamp));
}

}  // namespace sizedfamily_test
