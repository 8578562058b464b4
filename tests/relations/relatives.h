#pragma once
// Families for the relationship dialogs' tests and the steps the main window
// takes around them: selecting a person with his or her relatives' lists,
// and reading a family back from the working files.

#include <optional>

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

#include "database/connect.h"
#include "database/openfamily.h"
#include "database/recordhelpers.h"
#include "mainwindow/familyview.h"
#include "relations/childotherparentquestion.h"
#include "relations/relations.h"
#include "support/family.h"

namespace relatives {

// Makes p the family's selected person as the main window does: the record
// and the couple shown (the last partnership), which the roads and windows
// under test are handed.
inline ShownCouple select(OpenFamily& family, int p) {
    ShownCouple couple = testfamily::selectWithRelatives(family, p);
    if (family.selected.NumPartners > 0) {
        couple.row = family.selected.NumPartners;
        couple.partner = PartnersOfSelected(family)[couple.row].partner;
    }
    return couple;
}

// The children of the family's record m as the working file holds them.
inline QList<int> kidsOnDisk(const OpenFamily& family, int m) {
    const MarriageRecord r = testfamily::marriageOnDisk(family, m);
    QList<int> kids;
    for (int k = 0; k < KidCount(r); ++k) kids.append(r.Kids[k]);
    return kids;
}

// Every child slot of every record, as a picture of who is in which family.
inline QList<QList<int>> familiesOnDisk(const OpenFamily& family) {
    QList<QList<int>> all;
    for (int m = 1; m <= family.config.MarriageCount; ++m) all.append(kidsOnDisk(family, m));
    return all;
}

// Persons numbered from first on, all given the same family name.
inline QList<testfamily::Person> many(int first, int count, const QString& sex = QStringLiteral("M")) {
    QList<testfamily::Person> persons;
    for (int i = 0; i < count; ++i)
        persons.append(
            {first + i, QStringLiteral("Kid%1").arg(i + 1), QStringLiteral("MANY"), sex, "1990", ""});
    return persons;
}

inline QList<int> numbers(int first, int count) {
    QList<int> n;
    for (int i = 0; i < count; ++i) n.append(first + i);
    return n;
}

// The row the position question shows for person p at place, read whole.
inline QString positionRow(const OpenFamily& family, int place, int p) {
    std::optional<FileFailure> unreadable;
    const QString row = PositionRow(family, place, p, unreadable);
    EXPECT_FALSE(unreadable.has_value());
    return row;
}

// The selected person's partners as the position question lists them, read whole.
inline QStringList partnerRows(const OpenFamily& family) {
    std::optional<FileFailure> unreadable;
    const QStringList rows = PartnerPositionRows(family, unreadable);
    EXPECT_FALSE(unreadable.has_value());
    return rows;
}

// The "Unknown" notice does not wait in tests.
class NoPause {
public:
    NoPause() {
        ChildOtherParentQuestion::setUnknownPause([] {});
    }
    ~NoPause() { ChildOtherParentQuestion::setUnknownPause(nullptr); }
};

}  // namespace relatives
