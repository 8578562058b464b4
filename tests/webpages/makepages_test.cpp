// The steps of a make-pages run that need no window: the folder checks, a
// set made earlier in the folder, and the run's questions.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/messagebox.h"
#include "support/files.h"
#include "support/testenv.h"
#include "webpages/makepages.h"
#include "webpages/webfixture.h"

namespace {

// Drives the page maker's folder checks, its counting and deleting of an earlier set, and the
// texts of the run's questions, all without a window, each test in its own temporary folder. The
// fixture's checkFolder helper replays the window's order of calls: CheckSaveFolder first, then
// MakeSaveFolder, but only for a missing folder answered with Yes. Every message either step
// produces is collected in told, in order, for the tests to compare. The set tests create one-byte
// files with chosen names and read back the sorted file list, to see which files a count includes
// and which ones a deletion removes.
class MakePages : public ::testing::Test {
protected:
    // Paths are built by plain concatenation, so this trailing slash is what separates the folder
    // from the names the tests append.
    QString folder() const { return m_dir.path() + '/'; }
    void touch(const QString& name) { ASSERT_TRUE(testfiles::writeBytes(folder() + name, "x")); }
    // Only plain files are listed, sorted by name, so the expected lists are written in
    // alphabetical order.
    QStringList files() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }
    // Checks state's folder as the window does: the question whether to make
    // a missing folder is answered with answer; what the steps had for the
    // user goes into told.
    FolderCheck checkFolder(WebPageState& state, int answer = mb::Cancel) {
        // A message is recorded before the outcome is looked at, so the question about a missing
        // folder lands in told too.
        const SaveFolderCheck checked = CheckSaveFolder(state);
        if (checked.message) told.append(*checked.message);
        // Ready and Refused end the check here; only Missing goes on to the question.
        if (checked.check != FolderCheck::Missing) return checked.check;
        // Any answer other than Yes, including the default Cancel, leaves the folder missing and
        // makes nothing.
        if (answer != mb::Yes) return FolderCheck::Missing;
        // An empty optional means the folder was made; otherwise it carries the message saying why
        // not.
        const std::optional<MessageRequest> refusal = MakeSaveFolder(state);
        if (!refusal) return FolderCheck::Ready;
        told.append(*refusal);
        return FolderCheck::Refused;
    }

    // Holds messages in the order the steps produced them; the tests that loop clear it for each
    // case.
    QList<MessageRequest> told;

    // Removed with its contents when the test ends, so each test starts with an empty folder.
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(MakePages, FolderThatIsEmptyOrInvalidIsRefused) {
    struct Case {
        QString folder;
        QString message;
        int icon;
    };
    // Empty input gets its own prompt with an exclamation icon, while a relative path, a name part
    // of 256 characters and an embedded NUL all get the same critical message.
    const QList<Case> cases = {
        {"", "Please enter a drive and path  \r\n to save the web pages to.", mb::Exclamation},
        {"relative/folder", "The path name you entered is invalid.", mb::Critical},
        {"/tmp/" + QString(256, 'x'), "The path name you entered is invalid.", mb::Critical},
        {QStringLiteral("/tmp/a") + QChar(0) + "b", "The path name you entered is invalid.", mb::Critical},
    };
    for (const Case& c : cases) {
        // Only the first 20 characters label a case, which keeps the trace for the long name
        // readable.
        SCOPED_TRACE(c.folder.left(20).toStdString());
        told.clear();
        WebPageState state;
        state.SaveFolder = c.folder;
        EXPECT_EQ(checkFolder(state), FolderCheck::Refused);
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0].text, c.message);
        EXPECT_EQ(told[0].icon(), c.icon);
        EXPECT_EQ(told[0].title, "Build Family Web Pages");
    }
}

TEST_F(MakePages, MissingFolderIsMadeOnYesAndLeftOnNo) {
    for (const int answer : {mb::No, mb::Yes}) {
        told.clear();
        WebPageState state;
        state.SaveFolder = folder() + "a/b/";
        EXPECT_EQ(checkFolder(state, answer), answer == mb::Yes ? FolderCheck::Ready : FolderCheck::Missing);
        // The trailing slash is dropped from SaveFolder whichever way the question is answered.
        EXPECT_EQ(state.SaveFolder, folder() + "a/b");
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0].text, "The Folder: \r\n" + folder() +
                                    "a/b\r\nwas not found. \r\n  \r\nDo you want to create it?");
        EXPECT_EQ(told[0].style, mb::YesNo | mb::Question);
        // A Yes makes both levels, a and b, in one step.
        EXPECT_EQ(QDir(folder() + "a/b").exists(), answer == mb::Yes);
    }
}

TEST_F(MakePages, FolderThatCannotBeMadeIsReported) {
    // A plain file named "file" sits where the parent folder would have to be, so the folder
    // beneath it cannot be made.
    touch("file");
    WebPageState state;
    state.SaveFolder = folder() + "file/pages";
    EXPECT_EQ(checkFolder(state, mb::Yes), FolderCheck::Refused);
    // The first message is the question whether to create the folder; the second is the refusal.
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[1].text.startsWith("Torvak Family Tree could not make the folder"));
}

TEST_F(MakePages, EarlierSetIsCountedFromItsFirstPagesAndDeletedSoFar) {
    // The numbered .htm pages run from 1 to 3 and then skip 4; the .html files and other.htm
    // belong to no .htm set.
    for (const char* name : {"tvk00001.htm", "tvk00002.htm", "tvk00003.htm", "tvk00005.htm", "famnames.htm",
                             "listname.htm", "tvk00001.html", "famnames.html", "other.htm"}) {
        touch(name);
    }
    // By the expected counts, .htm gives the three consecutive numbered pages plus two for the
    // index pages, and .html gives tvk00001.html plus two, even though famnames.html is the only
    // index page there.
    EXPECT_EQ(EarlierSetSize(folder(), ".htm"), 5);
    EXPECT_EQ(EarlierSetSize(folder(), ".html"), 3);
    DeleteEarlierSet(folder(), ".htm");
    // tvk00005.htm lies past the gap at 4, so it stays, along with the files of the other
    // extension and the unrelated file.
    EXPECT_EQ(files(), QStringList({"famnames.html", "other.htm", "tvk00001.html", "tvk00005.htm"}));
    EXPECT_EQ(EarlierSetSize(folder(), ".htm"), 0);
}

TEST_F(MakePages, FamnamesAloneIsASetOfTwo) {
    touch("famnames.htm");
    // With no numbered page at all, famnames alone still counts as the two index pages, and
    // deleting the set removes it.
    EXPECT_EQ(EarlierSetSize(folder(), ".htm"), 2);
    DeleteEarlierSet(folder(), ".htm");
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(MakePages, QuestionsOfTheRun) {
    const QList<MessageRequest> asked = {
        GoAheadQuestion(0, false), GoAheadQuestion(3, true), IncludeLivingDatesQuestion(),
        DeleteEarlierSetQuestion(5, "/home/me/pages"), ViewPagesQuestion(5, "/home/me/pages")};
    for (const MessageRequest& question : asked) EXPECT_EQ(question.title, "Build Family Web Pages");
    // The first argument counts couple pages: 0 gives 2 web pages and 3 gives 5, so the two index
    // pages are added, and the size shown goes from 0KB to 6KB.
    EXPECT_EQ(asked[0].text,
              "You are about to generate 2 web pages. \r\nand use approximately 0KB of disk space. \r\n  \r\n"
              "Do you wish to continue?");
    // A true second argument puts the notice of the deleted files in front of the same question.
    EXPECT_EQ(
        asked[1].text,
        "Web Page files deleted!\r\n\r\nYou are about to generate 5 web pages. \r\nand use approximately 6KB "
        "of disk space. \r\n  \r\nDo you wish to continue?");
    EXPECT_EQ(asked[2].text,
              "It may be that some of your living relations may not like \r\nto have their date events "
              "published on "
              "the Internet.\r\n\r\nDo you really want to include birthdates and marriage \r\ndates of "
              "living persons "
              "in your web pages?\r\n\r\n");
    EXPECT_EQ(asked[3].text,
              "A set of 5 web pages already exists in the folder \r\n/home/me/pages\r\n\r\nDo you want to "
              "delete these "
              "pages?");
    // Deleting the earlier set is the only question here that offers Cancel beside Yes and No.
    EXPECT_EQ(asked[3].buttons(), mb::YesNoCancel);
    // The folder is shown with a slash appended to the path that was passed in.
    EXPECT_EQ(asked[4].text,
              "Torvak Family Tree generated 5\r\nweb pages and saved them in: \r\n/home/me/pages/\r\n  "
              "\r\nDo you want "
              "to view these pages?");
}
