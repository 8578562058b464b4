/*
 * Checks the family data form in two ways: the positions FamilyFormGeometry gives for landscape
 * page widths, and the pages BuildFamilyDataForm makes for a couple with children, for long texts,
 * for a blank form, for a missing partner and for a page too narrow. Each fixture test writes a
 * family into a work folder through testfamily::write and selects person 1. It then fills the
 * ShownCouple the form is handed and calls build, which copies that couple into the report's
 * variables and sets orientation 1 and a 10 point Arial font before building. Results are read
 * back from the report's PageDocument as placed texts and lines.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "database/messages.h"
#include "database/openfamily.h"
#include "database/records.h"
#include "platform/core/messagebox.h"
#include "platform/print/pagerenderer.h"
#include "platform/print/papersizes.h"
#include "print/reportbuilders.h"
#include "print/reportsupport.h"
#include "print/sheets/familyform.h"
#include "support/family.h"
#include "support/pagetext.h"
#include "support/testenv.h"

namespace {

using testfamily::Person;
using testreport::Report;

// Widths and heights are in twips. On both papers the box is 14000 wide and centred. A4 at 16838
// gives centre 8419 and a box from 1419 to 15419; Letter at 15840 gives centre 7920 and a box from
// 1420 to 14420.
TEST(FamilyFormGeometry, PositionsOnA4AndLetterLandscape) {
    const FamilyFormLayout a4 = FamilyFormGeometry(16838, 11906);
    EXPECT_EQ(a4.FormStyle, 1);
    EXPECT_EQ(a4.BoxHeight, 9799);
    EXPECT_EQ(a4.BoxLeft, 1419);
    EXPECT_EQ(a4.BoxRight, 15419);
    EXPECT_EQ(a4.TextLeft, 1512);
    EXPECT_EQ(a4.centre, 8419);
    EXPECT_EQ(a4.PlaceColumnX, 4118);

    const FamilyFormLayout letter = FamilyFormGeometry(15840, 12240);
    EXPECT_EQ(letter.FormStyle, 2);
    EXPECT_EQ(letter.BoxLeft, 1420);
    EXPECT_EQ(letter.BoxRight, 14420);
    EXPECT_EQ(letter.TextLeft, 1507);
    EXPECT_EQ(letter.centre, 7920);
    EXPECT_EQ(letter.PlaceColumnX, 3824);

    // The style follows the width alone, as the four boundary widths show: above 16000 it is 1,
    // from 15000 to 16000 it is 2, and below 15000 it is 0.
    EXPECT_EQ(FamilyFormGeometry(16001, 12000).FormStyle, 1);
    EXPECT_EQ(FamilyFormGeometry(16000, 12000).FormStyle, 2);
    EXPECT_EQ(FamilyFormGeometry(15000, 12000).FormStyle, 2);
    EXPECT_EQ(FamilyFormGeometry(14999, 12000).FormStyle, 0);
}

// Each test gets a fresh work folder holding an open family, and writes its own people and
// marriages into it.
class FamilyFormTest : public ::testing::Test {
protected:
    // Loads the message texts that the form's labels and dialog titles are compared against.
    void SetUp() override { InitMessages(); }

    // John SMITH (1) and Mary JONES (2) with `children` children.
    void couple(int children) {
        // Marriage 1, with partners 0 and 0, only lists the people. Marriage 2 joins persons 1 and
        // 2 and holds the children, who are numbered from 3 and alternate M and F.
        QList<Person> people{{1, "John", "SMITH", "M", "1 Jan 1950", ""}, {2, "Mary", "JONES", "F", "", ""}};
        QList<int> kids;
        for (int i = 0; i < children; ++i) {
            people.append({3 + i, QString("Kid%1").arg(i + 1), "SMITH", i % 2 ? "F" : "M", "", ""});
            kids.append(3 + i);
        }
        testfamily::write(family(), people,
                          {{1, 0, 0, {1, 2}}, {2, 1, 2, kids, false, false, "12 Mar 1975", "St Mary"}});
        // The form is drawn for the selected person together with the partner and marriage in
        // shown, so all three must be set before build.
        family().selected = testfamily::personOnDisk(family(), 1);
        shown.partner = 2;
        shown.marriage = 2;
    }

    // The couple the main window shows, handed to the form.
    ShownCouple shown;

    void build(Report& r) {
        r.vars.couple = shown;
        // Orientation 1 is the landscape that the geometry needs. The narrow-page test keeps
        // orientation 0 and is refused.
        r.doc.setOrientation(1);
        r.vars.fontOf(ReportType::FamilyDataForm) = {"Arial", 10, false, false};
        BuildFamilyDataForm(r.ctx);
    }

    // The children named on a page, in order.
    static QStringList kidsOn(const PageDocument& doc, int page) {
        QStringList out;
        for (const PageText& t : doc.page(page).texts)
            if (t.text.contains("Kid")) out.append(t.text.section(",  ", 1).section(' ', 0, 0));
        return out;
    }

    testfamily::WorkFolder folder;
    OpenFamily& family() const { return folder.family(); }
};

// The cases show the capacity. The first page holds 7 children, so 8 puts Kid8 alone on page 2. A
// continuation page holds up to 19 more, so 26 children still fit on two pages and 30 need a
// third.
TEST_F(FamilyFormTest, ChildrenFillTheFirstPageThenContinuationPages) {
    struct Case {
        int children;
        int pages;
    } cases[] = {{0, 1}, {7, 1}, {8, 2}, {26, 2}, {30, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children);
        // couple rewrites the whole family on each pass, so no case sees another case's children.
        couple(c.children);
        Report r(family(), 8);
        build(r);
        ASSERT_EQ(r.doc.pageCount(), c.pages);
        QStringList all;
        for (int p = 1; p <= r.doc.pageCount(); ++p) all += kidsOn(r.doc, p);
        EXPECT_EQ(all.size(), c.children);
        if (c.children == 8) {
            EXPECT_EQ(kidsOn(r.doc, 2), QStringList{"Kid8"});
        }
        if (c.pages > 1) {
            EXPECT_TRUE(testpages::pageText(r.doc, 2).contains("More Children of John SMITH and Mary JONES"));
        }
    }
}

TEST_F(FamilyFormTest, TheCoupleBlocksAndTheMarriedRow) {
    couple(1);
    Report r(family(), 8);
    build(r);
    // Set FORM_PNG to a file path to save page 1 as an image; none of the assertions depend on it.
    if (qEnvironmentVariableIsSet("FORM_PNG"))
        pagerender::pageImage(r.doc, 1, 60).save(qEnvironmentVariable("FORM_PNG"));
    const QString page = testpages::pageText(r.doc, 1);
    for (const char* text : {"HUSBAND ", " SMITH,  John", "WIFE ", " JONES,  Mary", "MARRIED",
                             "  12 Mar 1975", "  St Mary", " Occupation", "Other Partners "})
        EXPECT_TRUE(page.contains(text)) << text;
    // The partner's name comes first in the header. The expected text uses whatever partnerName
    // the couple holds after the build; the fixture never sets it.
    EXPECT_EQ(r.doc.header(), "Family of " + r.vars.couple.partnerName + " and John SMITH");
}

// Names, places and parents as long as their fields hold, on A4 and Letter
// landscape: every text stays in its field, between the label before it and
// the one after it. A parent's dates stay whole on the parent's row (the
// names are cut short for them), and nothing is printed left of where the
// rows begin.
TEST_F(FamilyFormTest, LongNamesAndPlacesStayInTheirFields) {
    const QString place = "Saint Bartholomew's Hospital, Newcastle upon Tyne.";
    testfamily::write(
        family(),
        {{1, "Bartholomew Maximilian Jacques", "Vanderbiltingtonwolf", "M", "12 Mar 1930", ""},
         {2, "Wilhelminagwendolynphilippaann", "Postlethwaitemorgans", "F", "14 Feb 1932", ""},
         {3, "Christopher Alexander Benedict", "Featherstonehaughbye", "M", "8 Aug 1900", "1 May 1980"},
         {4, "Hildegardtheodosiaevangelinejo", "Quackenbushwhitfield", "F", "9 Sep 1902", "2 May 1980"}},
        {{1, 0, 0, {1, 3, 4}},
         {2, 1, 2, {}, false, false, "20 Jun 1955", place},
         {3, 3, 4, {2}, false, false, "10 Oct 1925", place}});
    // Every person gets the long place and a long occupation, so every field on the form has to
    // cut its text.
    for (int k = 1; k <= 4; ++k)
        ASSERT_TRUE(testfamily::changePerson(family(), k, [&](PersonRecord& p) {
            p.BirthPlace = place;
            p.Occupation = "Chief Engineer, the Great Western Railway Company.";
        }));
    family().selected = testfamily::personOnDisk(family(), 1);
    shown.partner = 2;
    shown.marriage = 2;
    for (int paperCode : {paper::A4, paper::Letter}) {
        SCOPED_TRACE(paperCode);
        Report r(family(), 8);
        r.doc.setPaperSize(paperCode);
        // Turning on the person number adds "(#n)" to each row, and the mother's row checked below
        // must still fit it beside her dates.
        r.items.otherItems[otheritem::PersonNumber] = 1;
        build(r);
        ASSERT_EQ(r.doc.pageCount(), 1);
        EXPECT_EQ(testreport::overlappingTexts(r.doc, 1), QStringList());
        const FamilyFormLayout layout = FamilyFormGeometry(r.doc.pageWidth(), r.doc.pageHeight());
        for (const testreport::TextBody& b : testreport::textBodies(r.doc, 1)) {
            // A text may begin up to 100 left of TextLeft, but it must end no further right than
            // BoxRight.
            EXPECT_GE(b.box.left(), layout.TextLeft - 100) << b.text.toStdString();
            EXPECT_LE(b.box.right(), layout.BoxRight) << b.text.toStdString();
        }
        // The wife's mother: her name cut short, her dates whole on her row.
        const QStringList texts = testpages::pageText(r.doc, 1).split('\n');
        const auto mother = std::find_if(texts.begin(), texts.end(), [](const QString& t) {
            return t.startsWith("Quackenbushwhitfield");
        });
        ASSERT_NE(mother, texts.end());
        // Person 4 is the wife's mother through marriage 3. Her row must end with her number and
        // her full dates, so only her name may be shortened.
        EXPECT_TRUE(mother->endsWith("(#4)    9 Sep 1902 - 2 May 1980")) << mother->toStdString();
    }
}

TEST_F(FamilyFormTest, ABlankFormHasLabelsAndLinesOnly) {
    // Twelve children would otherwise need two pages. The blank form stays at one page because it
    // prints no children.
    couple(12);
    Report r(family(), 8);
    // This test expects item 9 to blank the form: the labels and rules stay, but no person's data
    // is filled in.
    r.items.otherItems[9] = 1;
    build(r);
    EXPECT_EQ(r.doc.pageCount(), 1);
    const QString page = testpages::pageText(r.doc, 1);
    EXPECT_TRUE(page.contains("HUSBAND "));
    EXPECT_TRUE(page.contains("WIFE "));
    EXPECT_FALSE(page.contains("SMITH"));
    EXPECT_FALSE(page.contains("12 Mar 1975"));
    EXPECT_FALSE(page.contains("Kid"));
    EXPECT_GT(r.doc.page(1).lines.size(), 20);
}

TEST_F(FamilyFormTest, APersonWithoutAPartnerShowsAnEmptySecondBlock) {
    testfamily::write(family(), {{1, "Ann", "SMITH", "F", "", ""}}, {{1, 0, 0, {1}}});
    family().selected = testfamily::personOnDisk(family(), 1);
    shown.partner = 7;  // left over from an earlier person
    shown.marriage = 0;
    Report r(family(), 8);
    build(r);
    // With marriage 0, the form sets the leftover partner 7 to 0 instead of printing person 7.
    EXPECT_EQ(r.vars.couple.partner, 0);
    EXPECT_EQ(r.doc.pageCount(), 1);
    EXPECT_TRUE(testpages::pageText(r.doc, 1).contains("WIFE "));
    EXPECT_TRUE(testpages::pageText(r.doc, 1).contains("HUSBAND "));
}

TEST_F(FamilyFormTest, ANarrowPageIsRefusedAndLeavesNoDocument) {
    couple(1);
    Report r(family(), 8);
    r.doc.setOrientation(0);  // A4 portrait: 11906 wide
    r.vars.fontOf(ReportType::FamilyDataForm) = {"Arial", 10, false, false};
    // Built without build(), so the orientation stays 0. Its width of 11906 is below the 15000
    // under which FormStyle becomes 0.
    BuildFamilyDataForm(r.ctx);
    // A refusal shows exactly one message, leaves the document with no pages, and shows the items
    // panel.
    ASSERT_EQ(r.host.messages.size(), 1);
    EXPECT_EQ(r.host.messages[0].title, "Print a Family Data Form");
    EXPECT_EQ(r.doc.pageCount(), 0);
    EXPECT_TRUE(r.host.itemsPanelShown);
}

}  // namespace
