#include <gtest/gtest.h>

#include "database/namefit.h"
#include "database/vars.h"
#include "support/family.h"

TEST(PersonNameToFit, ShortensGivenNamesToTheWidth) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family,
                      {{1, "John Peter", "Smith", "M"},
                       {2, "Alexander James", "Smith", "M"},
                       {3, "Ann Mary Jane", "Smith", "F"},
                       {4, "  Ann   Mary Jane ", " Smith ", "F"},
                       {5, "", "Brown", "M"}},
                      {});
    const FixedWidthMeasurer device(100);  // 100 twips a character
    struct Case {
        int person;
        double width;
        QString expected;
    };
    const Case cases[] = {
        {1, 10000, "John Peter Smith"},
        {1, 1700, "John Peter Smith"},  // exactly fits: 1000 + 500 = 1700 - 200
        {1, 1699, "John Smith"},
        // Not even the first given name fits: it is cut short, never left
        // out, beside the family name (at least its first letter).
        {2, 900, "A.. Smith"},
        {2, 1500, "Alexa.. Smith"},  // 1300 less "Smith" and a blank
        // Too wide together, the first two fit: the last given name is never taken.
        {3, 1700, "Ann Mary Smith"},
        {3, 1300, "Ann Smith"},
        {3, 1999, "Ann Mary Smith"},
        {3, 2000, "Ann Mary Jane Smith"},
        {4, 1700, "Ann Mary Smith"},  // runs of blanks give no extra blanks
        {5, 100, " Brown"},
        // Nobody by that number: a blank name, never the person read before.
        {0, 10000, " "},
        {6, 10000, " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.person << " in " << c.width);
        EXPECT_EQ(PersonNameToFit(family, c.width, c.person, device), c.expected);
    }
}

TEST(PersonNameToFit, UsesCapitalsAndTheNameMeasurer) {
    testfamily::WorkFolder folder;
    OpenFamily& family = folder.family();
    testfamily::write(family, {{1, "Ann", "smith", "F"}}, {});
    UCaseFamname = true;
    EXPECT_EQ(PersonNameToFit(family, 4000, 1, nameMeasurer()), QStringLiteral("Ann SMITH"));

    // A wider measurer installed as the main window's leaves room for the
    // family name only: the given name keeps its first letter.
    const FixedWidthMeasurer wide(1000);
    setNameMeasurer(&wide);
    EXPECT_EQ(PersonNameToFit(family, 4000, 1, nameMeasurer()), QStringLiteral("A.. SMITH"));
    setNameMeasurer(nullptr);
    EXPECT_EQ(PersonNameToFit(family, 4000, 1, nameMeasurer()), QStringLiteral("Ann SMITH"));
}

TEST(PersonNameToFit, FitsARecordAlreadyRead) {
    PersonRecord rec;
    rec.GivenNames = QStringLiteral(" Ann Mary Jane ");
    rec.FamName = QStringLiteral("SMITH");
    const FixedWidthMeasurer device(100);
    EXPECT_EQ(PersonNameToFit(1700, rec, device), QStringLiteral("Ann Mary SMITH"));
    EXPECT_EQ(PersonNameToFit(2000, rec, device), QStringLiteral("Ann Mary Jane SMITH"));
}
