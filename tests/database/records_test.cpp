#include <gtest/gtest.h>

#include "database/records.h"

TEST(Records, PersonFieldsSitAtTheirOffsets) {
    PersonRecord p;
    p.PerNum = 3;
    p.FamName = QStringLiteral("Smith");
    p.FirstNote = -1;
    p.Deleted = -1;
    const QByteArray b = p.encode();
    ASSERT_EQ(b.size(), 504);
    EXPECT_EQ(b.mid(0, 2), QByteArray("\x03\x00", 2));
    EXPECT_EQ(b.mid(2, 20), QByteArray("Smith               "));
    EXPECT_EQ(b.mid(496, 2), QByteArray("\xFF\xFF", 2));
    EXPECT_EQ(b.mid(498, 4), QByteArray("\xFF\xFF\xFF\xFF", 4));
    EXPECT_EQ(PersonRecord::decode(b.constData()), p);
}

TEST(Records, TextLongerThanItsFieldIsCut) {
    MarriageDetailRecord d;
    d.MarriedDate = QStringLiteral("12 Mar 1950 and more");
    EXPECT_EQ(d.MarriedDate.str(), QStringLiteral("12 Mar 1950 "));
}

TEST(Records, MarriageAndConfigRoundTrip) {
    MarriageRecord m;
    m.MarNum = 7;
    m.NumKids = 2;
    m.Kids[0] = 4;
    m.Kids[1] = 5;
    m.Divorced = -1;
    const QByteArray b = m.encode();
    ASSERT_EQ(b.size(), 102);
    EXPECT_EQ(MarriageRecord::decode(b.constData()), m);

    ConfigRecord c;
    c.PersonCount = 12;
    c.EnblPrompts = 1;
    const QByteArray cb = c.encode();
    ASSERT_EQ(cb.size(), 913);
    EXPECT_EQ(cb.mid(12, 2), QByteArray("\x0C\x00", 2));
    EXPECT_EQ(ConfigRecord::decode(cb.constData()).encode(), cb);
}
