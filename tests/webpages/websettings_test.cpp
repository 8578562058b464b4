// The window's settings as loaded and stored, the colours in their HTML
// form and the sign-off block of every page.

#include <gtest/gtest.h>

#include <QDir>

#include "database/files.h"
#include "database/names.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "support/family.h"
#include "support/settingsfile.h"
#include "webpages/pagepieces.h"
#include "webpages/webfixture.h"
#include "webpages/websettings.h"

namespace {

class WebSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(AppDataPath + files::SettingsFolder)); }

    testfamily::WorkFolder m_work;  // AppDataPath: the settings file lives here
};

}  // namespace

// Colours are stored in blue-green-red order and padded on the left to six digits. So "FF" is red
// alone and comes out as "FF0000", and "10101" becomes "010101" either way round.
TEST(ColourToHtmlHex, TurnsBlueGreenRedIntoRedGreenBlue) {
    const QList<QPair<QString, QString>> cases = {
        {"0", "000000"}, {"FF", "FF0000"}, {"FFFF", "FFFF00"}, {"E1FFFF", "FFFFE1"}, {"10101", "010101"}};
    for (const auto& [hex, html] : cases) EXPECT_EQ(ColourToHtmlHex(hex), html) << qPrintable(hex);
    // 16711680 is 0xFF0000 and stands for blue alone, so its HTML form is "0000FF".
    EXPECT_EQ(HtmlColour(16711680), "0000FF");
    EXPECT_EQ(HtmlColour(65793), "010101");
}

// The fixture's settings folder is empty, so every value read here is a default. The dates
// reminder is due until it is turned off.
TEST_F(WebSettingsTest, FirstUseShowsTheDefaults) {
    const WebSettings s = LoadWebSettings();
    EXPECT_EQ(s.folder, GetMyDocumentsFolder() + "/My Family Web Pages");
    EXPECT_EQ(s.webSite, "http://");
    EXPECT_EQ(s.name, "");
    EXPECT_EQ(s.backColour, DefaultBackColour);
    // The default background is the same pale colour as the "E1FFFF" case above.
    EXPECT_EQ(HtmlColour(s.backColour), "FFFFE1");
    EXPECT_EQ(s.normTextColour, 0);
    EXPECT_FALSE(s.html);
    EXPECT_FALSE(s.includeBirthdays);
    EXPECT_TRUE(DatesReminderDue());
}

TEST_F(WebSettingsTest, StoredValuesAreShownAsTheWindowExpects) {
    // A save path of "Error" is replaced by the default folder, and an HTML mode of 2 still reads
    // as on.
    WriteIniString("FilePaths", "WebPagesSavePath", "Error");
    WriteIniString("WebSite", "HTMLMode", "2");
    WriteIniString("WebSite", "BackColour", "16777215");
    WriteIniString("WebSite", "NormTextColour", "0");
    WriteIniString("WebSite", "LinkColour", "16711680");
    // A stored colour with a fraction loses the fraction when read.
    WriteIniString("WebSite", "VisitedColour", "16711935.4");
    WebSettings s = LoadWebSettings();
    EXPECT_EQ(s.folder, GetMyDocumentsFolder() + "/My Family Web Pages");
    EXPECT_TRUE(s.html);
    EXPECT_EQ(s.backColour, 16777215);
    EXPECT_EQ(s.linkColour, 16711680);
    EXPECT_EQ(s.visitedColour, 16711935);

    const QList<QPair<QString, QString>> sites = {
        {"example.org", "http://example.org"},
        {"HTTP://Example.org", "HTTP://Example.org"},
        {"https://example.org", "https://example.org"},
    };
    for (const auto& [stored, shown] : sites) EXPECT_EQ(WebSiteBoxText(stored), shown);

    // A colour too large for the colour range, or a negative one, reads back as 0.
    WriteIniString("WebSite", "BackColour", "99999999999");
    WriteIniString("WebSite", "LinkColour", "-5");
    s = LoadWebSettings();
    EXPECT_EQ(s.backColour, 0);
    EXPECT_EQ(s.linkColour, 0);
}

TEST_F(WebSettingsTest, FinishedRunKeepsEarlierTextsForEmptiedBoxes) {
    WriteIniString("USER", "Name", "Jane");
    WriteIniString("USER", "WebSite", "http://old.example");
    WebSettings s;
    // A name of only spaces counts as empty, so the stored "Jane" is kept.
    s.name = "  ";
    s.email = "me@example.org";
    s.webSite = "http://";
    s.folder = "/home/me/pages/";
    s.backColour = 255;
    s.html = true;
    s.includeBirthdays = true;
    EXPECT_TRUE(StoreWebSettings(s));
    EXPECT_EQ(GetIniString("USER", "Name"), "Jane");
    EXPECT_EQ(GetIniString("USER", "Email"), "me@example.org");
    EXPECT_EQ(GetIniString("USER", "WebSite"), "http://old.example");
    EXPECT_EQ(GetIniString("FilePaths", "WebPagesSavePath"), "/home/me/pages/");
    EXPECT_EQ(GetIniString("WebSite", "BackColour"), "255");
    // An unset text colour is still written, as "0", and each flag that is on is written as 1.
    EXPECT_EQ(GetIniString("WebSite", "NormTextColour"), "0");
    EXPECT_EQ(GetIniInt("WebSite", "HTMLMode"), 1);
    EXPECT_EQ(GetIniInt("WebSite", "IncludeBirthdays"), 1);
}

// A settings file that refuses the first value refuses the rest: the store
// says so and tries no more.
TEST_F(WebSettingsTest, AStoreTheFileRefusesSaysSo) {
    WebSettings s;
    s.name = "Jane";
    s.folder = "/home/me/pages/";
    RefusingSettingsStore refusing;
    EXPECT_FALSE(StoreWebSettings(s));
    // refused() counts the writes the file turned away.
    EXPECT_EQ(refusing.refused(), 1);
}

TEST_F(WebSettingsTest, NoToTheReminderStopsItForGood) {
    SuppressDatesReminder();
    EXPECT_FALSE(DatesReminderDue());
    // The suppression is kept in the settings file as "1", so it holds on later runs too.
    EXPECT_EQ(GetIniString("WebSite", "RemindSuppressDates"), "1");
}

// Each case turns the three include flags on or off. The site becomes a link only for an http
// address, while javascript: and ftp: get the plain line. The "&" in the name is escaped. Name and
// email share one line joined by three non-breaking spaces. An email with a quote in it loses its
// mailto link and has the quote escaped.
TEST(SignOff, FollowsTheIncludeBoxes) {
    struct Case {
        bool site, name, email;
        QString userSite, userEmail;
        QString block;
    };
    const QString home = "<A HREF=\"http://me.example\">Go Home</a></B></CENTER>\r\n\r\n";
    const QString noHome = "<BR></B></CENTER>\r\n";
    const QList<Case> cases = {
        {false, false, false, "http://me.example", "me@x.org", noHome},
        {true, false, false, "http://me.example", "me@x.org", home},
        {true, false, false, "javascript:alert(1)", "me@x.org", noHome},
        {true, false, false, "ftp://me.example", "me@x.org", noHome},
        {false, true, false, "", "me@x.org",
         noHome + "<BR><B><CENTER> Prepared by: Jane &amp; Co</CENTER></B>\r\n"},
        {false, false, true, "", "me@x.org",
         noHome + "<BR><B><CENTER><A HREF=\"mailto:me@x.org\"> EMail: me@x.org</A></CENTER></B>\r\n"},
        {false, true, true, "", "me@x.org",
         noHome +
             "<BR><B><CENTER>Prepared by: Jane &amp; Co&nbsp;&nbsp;&nbsp;<A HREF=\"mailto:me@x.org\"> EMail: "
             "me@x.org</A></CENTER></B>\r\n"},
        {false, false, true, "", "me\"@x.org",
         noHome + "<BR><B><CENTER> EMail: me&quot;@x.org</CENTER></B>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block.toStdString());
        // Each case starts from a fresh state, so PageText holds only that case's block.
        WebPageState s;
        s.IncludeWebSite = c.site;
        s.IncludeName = c.name;
        s.IncludeEmail = c.email;
        s.UserWebSite = c.userSite;
        s.UserName = "Jane & Co";
        s.UserEmail = c.userEmail;
        AppendSignOff(s);
        EXPECT_EQ(s.PageText, c.block);
    }
}
