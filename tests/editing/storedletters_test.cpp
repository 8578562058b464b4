// Letters typed into the person editor that the family file cannot hold:
// the user is told which letters change, and the nearest letters the file
// holds are stored instead of "?".

#include <gtest/gtest.h>

#include <QTest>

#include "database/files.h"
#include "database/notes.h"
#include "editorfixture.h"
#include "platform/core/messagebox.h"
#include "support/family.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "windowhelpers/storedletters.h"

namespace editortest {
namespace storedletters {
namespace {

enum : int { Carl = 46 };

class StoredLettersTest : public EditorTest {
protected:
    // Types over a line box's text, as the user does.
    static void typeOver(PersonEditor* w, PersonField field, const QString& text) {
        enter(w, field);
        QTest::keyClick(w->lineBox(field), Qt::Key_A, Qt::ControlModifier);
        testinput::typeLetters(w->lineBox(field), text);
        leave(w, field);
    }
};

}  // namespace

TEST_F(StoredLettersTest, LettersTheFileCannotHoldAreToldAndStoredAsTheNearest) {
    const struct {
        QString familyName, givenNames, notes;
        QString storedFamilyName, storedGivenNames, storedNotes;
        QStringList told;  // the letters the notice names, "" for no notice
    } cases[] = {
        {"\u0141ukasiewicz", "Jan", "", "Lukasiewicz", "Jan", "", {"\u0141 as L"}},
        {"Dvo\u0159\u00e1k",
         "Anton\u00edn",
         "Born in Nelahozeves \u2013 Bohemia",
         "Dvor\u00e1k",
         "Anton\u00edn",
         "Born in Nelahozeves \u2013 Bohemia",
         {"\u0159 as r"}},
        {"W\u0105sowicz",
         "\u0141ucja",
         "Of \u0141\u00f3d\u017a",
         "Wasowicz",
         "Lucja",
         "Of L\u00f3dz",
         {"\u0105 as a", "\u0141 as L", "\u017a as z"}},
        // Letters the family file holds are stored as typed, without a word.
        {"M\u00fcller", "J\u00fcrgen", "", "M\u00fcller", "J\u00fcrgen", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.familyName.toStdString());
        testenv::messages().clear();
        shape(Carl, [](PersonRecord& r) {
            r.AutoCapOff = 1;
            r.FirstNote = -1;
        });
        edit(Carl, [&](PersonEditor* w) {
            typeOver(w, PersonField::FamilyName, c.familyName);
            typeOver(w, PersonField::GivenNames, c.givenNames);
            if (!c.notes.isEmpty()) {
                enter(w, PersonField::Notes);
                testinput::typeLetters(w->notes(), c.notes);
            }
            if (!c.told.isEmpty()) testenv::messages().setNextAnswers({mb::OK});
            testinput::click(w->butOK());
            if (!w->unloaded()) {
                ADD_FAILURE() << "the editor stayed open";
                w->unload();
            }
        });
        const auto& asked = testenv::messages().requests();
        if (c.told.isEmpty()) {
            EXPECT_TRUE(asked.isEmpty());
        } else {
            ASSERT_EQ(asked.size(), 1);
            StoredLetters letters;
            letters.fold(c.familyName + c.givenNames + c.notes);
            EXPECT_EQ(asked[0].title, letters.notice().title);
            EXPECT_EQ(asked[0].style, mb::OKOnly | mb::Information);
            for (const QString& change : c.told)
                EXPECT_TRUE(asked[0].text.contains(change)) << asked[0].text.toStdString();
        }
        const PersonRecord saved = testfamily::personOnDisk(family(), Carl);
        EXPECT_EQ(Trim(saved.FamName), c.storedFamilyName);
        EXPECT_EQ(Trim(saved.GivenNames), c.storedGivenNames);
        if (!c.notes.isEmpty()) {
            EXPECT_EQ(ReadNotes(Carl, saved.FirstNote, family().folder + files::Notes).shown(),
                      c.storedNotes);
        }
    }
}

// A date is taken into the record as its box is left (the birth date only
// when typed): every date of a person who has died is stored as the nearest
// letters the family file holds all the same, as the user is told.
TEST_F(StoredLettersTest, DatesTakenAsTheirBoxesAreLeftAreStoredAsTheNearestToo) {
    shape(Carl, [](PersonRecord& r) {
        r.AutoCapOff = 1;
        r.DOD = "1 Jan 1950";
    });
    const struct {
        PersonField field;
        QString typed, stored;
        FixedText<12> PersonFields::*member;
    } dates[] = {
        {PersonField::BirthDate, "oko\u0142o 1893", "okolo 1893", &PersonFields::DOB},
        {PersonField::BaptismDate, "\u015bwi\u0119to 1894", "swieto 1894", &PersonFields::DOBap},
        {PersonField::DeathDate, "oko\u0142o 1950", "okolo 1950", &PersonFields::DOD},
        {PersonField::BurialDate, "\u015bwi\u0119to 1951", "swieto 1951", &PersonFields::InterDate},
    };
    testenv::messages().clear();
    edit(Carl, [&](PersonEditor* w) {
        for (const auto& d : dates) typeOver(w, d.field, d.typed);
        testenv::messages().setNextAnswers({mb::OK});
        testinput::click(w->butOK());
        EXPECT_TRUE(w->unloaded());
    });
    const auto& asked = testenv::messages().requests();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].title, QStringLiteral("Letters Changed"));
    const PersonRecord saved = testfamily::personOnDisk(family(), Carl);
    for (const auto& d : dates) EXPECT_EQ(Trim(saved.*d.member), d.stored) << d.typed.toStdString();
}

// Saved through the question a browse button asks, the letters are stored
// as the nearest too, and the user is told the same.
TEST_F(StoredLettersTest, TheSaveQuestionOfTheBrowseButtonsStoresTheNearestLettersToo) {
    shape(Carl, [](PersonRecord& r) { r.AutoCapOff = 1; });
    testenv::messages().clear();
    edit(Carl, [](PersonEditor* w) {
        typeOver(w, PersonField::FamilyName, QStringLiteral("\u0141ukasiewicz"));
        // Yes to "Do you wish to save this data?", then OK to the notice.
        testenv::messages().setNextAnswers({mb::Yes, mb::OK});
        testinput::click(w->butForward());
        testinput::click(w->butCancel());
    });
    const auto& asked = testenv::messages().requests();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[1].text.contains(QStringLiteral("\u0141 as L"))) << asked[1].text.toStdString();
    EXPECT_EQ(Trim(testfamily::personOnDisk(family(), Carl).FamName), QStringLiteral("Lukasiewicz"));
}

}  // namespace storedletters
}  // namespace editortest
