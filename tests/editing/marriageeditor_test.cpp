// The marriage editor: its set-ups, the date stored for an empty box, the
// date check, the two flags that exclude each other, the completions of
// OK, and Cancel with its roll-backs.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include "database/connect.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/marriageeditor.h"
#include "editing/road.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/qtmessageservice.h"
#include "relations/addingroads.h"
#include "relations/connectingroads.h"
#include "relations/relatives.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/recordinghooks.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "support/waiting.h"

// The family and its helpers share names with other test files of this
// program, which are compiled with this one.
namespace marriageeditor_test {

namespace {

enum : int { John = 1, Mary, Tom, Eve, Bob, Kay, Ann, Fred, Gail };

// John (died 1990) and Mary with Tom; Eve was just saved by the person
// editor as a new partner and belongs nowhere yet; Bob (died 2000) and Kay
// have no partners; Ann's new parents Fred and Gail were just added.
void writeFamily(OpenFamily& family) {
    testfamily::write(family,
                      {
                          {John, "John", "SMITH", "M", "1 Jan 1950", "3 May 1990"},
                          {Mary, "Mary", "JONES", "F", "1952", ""},
                          {Tom, "Tom", "SMITH", "M", "1976", ""},
                          {Eve, "Eve", "NEW", "F", "1960", ""},
                          {Bob, "Bob", "KING", "M", "1955", "1 Jan 2000"},
                          {Kay, "Kay", "LEE", "F", "1958", ""},
                          {Ann, "Ann", "GREY", "F", "1980", ""},
                          {Fred, "Fred", "GREY", "M", "1950", ""},
                          {Gail, "Gail", "GREY", "F", "1951", ""},
                      },
                      {
                          {1, 0, 0, {John, Mary, Bob, Kay}},
                          {2, John, Mary, {Tom}, false, false, "12 Mar 1975", "Leeds"},
                          {3, Fred, Gail, {Ann}},
                          {4, 0, 0, {Fred}},
                          {5, 0, 0, {Gail}},
                      });
}

// The record calls that the road which opens the editor hands it for the
// couple: the editor itself writes nothing.
CoupleWriter roadsWriter(Road& road) {
    if (road.editingMarriage()) return writeShownMarriage(road);
    if (road.asParent())
        return road.connecting() ? writeConnectedParentsMarriage(road) : writeParentsMarriage(road);
    return road.connecting() ? writeConnectedPartnersMarriage(road) : writeAddedPartnersMarriage(road);
}

class MarriageEditorTest : public ::testing::Test {
public:
    void SetUp() override {
        road = Road(folder.family());
        writeFamily(folder.family());
    }
    void TearDown() override {
        if (w) w->hide();
    }

    // The family as written at the start, and a road that names nobody.
    void startOver() {
        writeFamily(folder.family());
        ResetAddModes(road);
        road.stopEditingMarriage();
    }
    void addingPartner(int selected, int partner) {
        road.couple = relatives::select(folder.family(), selected);
        road.kind = RoadKind::Adding;
        road.setRole(RelativeRole::Partner);
        person = testfamily::personOnDisk(folder.family(), partner);
        road.couple.partner = partner;
    }
    void connectingPartner(int selected, int partner) {
        road.couple = relatives::select(folder.family(), selected);
        road.kind = RoadKind::Connecting;
        road.setRole(RelativeRole::Partner);
        person = testfamily::personOnDisk(folder.family(), partner);
    }
    void addedParents() {
        road.couple = relatives::select(folder.family(), Ann);
        road.kind = RoadKind::Adding;
        road.setRole(RelativeRole::Father);
        road.firstParentAdded = Fred;
    }
    void editingJohnAndMary() {
        road.couple = relatives::select(folder.family(), John);
        road.kind = RoadKind::EditingMarriage;
    }
    // The editor shown and active, so that its boxes are left as the user
    // leaves them.
    MarriageEditor& open() {
        w = std::make_unique<MarriageEditor>(folder.family());
        w->setRoad(road);
        w->setCoupleWriter(roadsWriter(road));
        // Cancel takes back a new partner or new parents as the roads do.
        w->setTakeBacks(marriageTakeBacks(road));
        w->setPerson(person);
        w->load();
        testinput::showActive(w.get());
        return *w;
    }
    void typeDate(const QString& date) { testinput::retype(w->txtMarriedDate(), date); }
    // A click in the place box, then the text typed over what it held.
    void typePlace(const QString& place) {
        testinput::click(w->txtMarriedAt());
        testinput::retype(w->txtMarriedAt(), place);
    }
    // OK pressed; true when the editor completed and closed.
    bool pressOK() {
        testinput::click(w->butOK());
        return !w->isVisible() && w->result() == QDialog::Accepted;
    }
    void answers(const QList<int>& a) { testenv::messages().setNextAnswers(a); }
    const QList<MessageRequest>& messages() { return testenv::messages().requests(); }

    testfamily::WorkFolder folder;
    RecordingHooks hooks;
    std::unique_ptr<MarriageEditor> w;
    // The road under test, and the partner or parent it hands to the
    // marriage editor.
    Road road{folder.family()};
    PersonRecord person;
};

TEST_F(MarriageEditorTest, TheSetUpsNameTheCouple) {
    struct Case {
        const char* what;
        std::function<void(MarriageEditorTest&)> setUp;
        const char *caption, *top, *middle, *bottom, *date;
    };
    const Case cases[] = {
        {"editing", [](MarriageEditorTest& t) { t.editingJohnAndMary(); }, "Edit Marriage",
         "Edit the marriage of", "John SMITH and ", "Mary JONES", "12 Mar 1975"},
        {"a new partner", [](MarriageEditorTest& t) { t.addingPartner(John, Eve); }, "Add Marriage",
         "John SMITH", "married", "Eve NEW", ""},
        {"new parents", [](MarriageEditorTest& t) { t.addedParents(); }, "Add Marriage", "Fred GREY",
         "married", "Gail GREY", ""},
        {"a connected partner", [](MarriageEditorTest& t) { t.connectingPartner(Bob, Kay); }, "Add Marriage",
         "Bob KING", "married", "Kay LEE", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAddModes(road);
        road.stopEditingMarriage();
        c.setUp(*this);
        open();
        EXPECT_EQ(w->windowTitle(), c.caption);
        EXPECT_EQ(w->lblSelectedPerson()->text(), c.top);
        EXPECT_EQ(w->joiningLine()->text(), c.middle);
        EXPECT_EQ(w->lblConnectedPerson()->text(), c.bottom);
        EXPECT_EQ(w->txtMarriedDate()->text(), c.date);
        EXPECT_EQ(w->helpContext(), 210);
        EXPECT_FALSE(w->dataChanged());
    }
    EXPECT_EQ(w->chkDivorced()->text(), "&Divorced");
    EXPECT_EQ(w->chkNotMarried()->text(), "&Not Married");
}

// Each set-up of the editor whose OK completes a couple: what it is, how the
// road stands, the record the couple's details are written to, and the date
// stored for an empty date box.
struct Completion {
    const char* what;
    std::function<void(MarriageEditorTest&)> setUp;
    int record;
    const char* emptyDateStored;
};

std::vector<Completion> everyCompletion() {
    return {
        {"editing", [](MarriageEditorTest& t) { t.editingJohnAndMary(); }, 2, "? ??? ????"},
        {"a new partner", [](MarriageEditorTest& t) { t.addingPartner(Bob, Eve); }, 6, "? ??? ????"},
        {"a connected partner", [](MarriageEditorTest& t) { t.connectingPartner(Bob, Kay); }, 6,
         "? ??? ????"},
        {"new parents", [](MarriageEditorTest& t) { t.addedParents(); }, 3, "? ??? ????"},
        // Gail is connected as Ann's mother and Fred, just added, is her father.
        {"a connected parent",
         [](MarriageEditorTest& t) {
             testfamily::write(t.folder.family(),
                               {{1, "Ann", "GREY", "F", "1980", ""},
                                {2, "Fred", "GREY", "M", "1950", ""},
                                {3, "Gail", "GREY", "F", "1951", ""}},
                               {{1, 0, 3, {1}}, {2, 0, 0, {3}}});
             relatives::select(t.folder.family(), 1);
             t.road.kind = RoadKind::Connecting;
             t.road.setRole(RelativeRole::Father);
             t.person = testfamily::personOnDisk(t.folder.family(), 2);
         },
         1, ""},
    };
}

TEST_F(MarriageEditorTest, AnEmptyDateIsStoredAsUnknownExceptForAConnectedParent) {
    OpenFamily& family = folder.family();
    for (const Completion& c : everyCompletion()) {
        SCOPED_TRACE(c.what);
        startOver();
        c.setUp(*this);
        open();
        if (QLatin1String(c.what) == QLatin1String("editing")) typeDate(QString());
        EXPECT_TRUE(pressOK());
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(Trim(testfamily::detailOnDisk(family, c.record).MarriedDate), c.emptyDateStored);
        EXPECT_TRUE(messages().isEmpty());
    }
}

// Letters the family file cannot hold, typed in the date and the place, are
// stored as the nearest letters it holds in every completion, also the
// connected parent's, which takes the details as the boxes were left; the
// user is told once which letters changed.
TEST_F(MarriageEditorTest, EveryCompletionStoresTheNearestLettersAndSaysSo) {
    OpenFamily& family = folder.family();
    for (const Completion& c : everyCompletion()) {
        SCOPED_TRACE(c.what);
        startOver();
        testenv::messages().clear();
        c.setUp(*this);
        open();
        for (QWidget* box :
             {static_cast<QWidget*>(w->txtMarriedDate()), static_cast<QWidget*>(w->txtMarriedAt())}) {
            testinput::click(box);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            testinput::typeLetters(box, box == w->txtMarriedAt()
                                            ? QStringLiteral("Gda\u0144sk, \u015bw. Jana")
                                            : QStringLiteral("oko\u0142o 1975"));
        }
        QTest::keyClick(w->txtMarriedAt(), Qt::Key_Tab);
        answers({mb::OK});
        EXPECT_TRUE(pressOK());
        const MarriageDetailRecord stored = testfamily::detailOnDisk(family, c.record);
        EXPECT_EQ(Trim(stored.MarriedDate), QStringLiteral("okolo 1975"));
        EXPECT_EQ(Trim(stored.MarriedAt), QStringLiteral("Gdansk, sw. Jana"));
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages()[0].title, QStringLiteral("Letters Changed"));
        for (const char* change : {"\u0142 as l", "\u0144 as n", "\u015b as s"})
            EXPECT_TRUE(messages()[0].text.contains(QString::fromUtf8(change)))
                << messages()[0].text.toStdString();
    }
}

TEST_F(MarriageEditorTest, AMarriageAfterAPartnersDeathIsRefusedAndNothingWritten) {
    addingPartner(John, Eve);
    open();
    typeDate(QStringLiteral("1 Jan 1995"));
    const QByteArray marriages = folder.bytes(QStringLiteral("torvak.mar"));
    const QByteArray persons = folder.bytes(QStringLiteral("torvak.Per"));
    answers({mb::OK});
    EXPECT_FALSE(pressOK());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text,
              "The marriage date is after the date of death of \r\nJohn SMITH .. (3 May 1990)");
    EXPECT_EQ(messages()[0].title, "Date Error");
    EXPECT_EQ(messages()[0].icon(), 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(folder.bytes(QStringLiteral("torvak.mar")), marriages);
    EXPECT_EQ(folder.bytes(QStringLiteral("torvak.Per")), persons);

    // Before a birth, the partner second: the first failing test speaks.
    testenv::messages().clear();
    typeDate(QStringLiteral("1 Jan 1955"));
    answers({mb::OK});
    EXPECT_FALSE(pressOK());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, "The marriage date is before the date of birth of \r\nEve NEW .. (1960)");

    // Unchanged since opening: no check at all.
    testenv::messages().clear();
    editingJohnAndMary();
    ResetAddModes(road);
    open();
    EXPECT_TRUE(pressOK());
    EXPECT_TRUE(messages().isEmpty());
}

// An adding road's marriage editor answers the couple's terms to the road's
// writer and writes nothing itself: a refusal keeps it open with what was
// typed, a completion closes it, and a child to follow is answered.
TEST_F(MarriageEditorTest, ANewCoupleIsAnsweredToTheRoadsWriter) {
    OpenFamily& family = folder.family();
    const QByteArray marriages = folder.bytes(QStringLiteral("torvak.mar"));
    const QByteArray persons = folder.bytes(QStringLiteral("torvak.Per"));
    Road road(family);
    road.kind = RoadKind::Adding;
    road.setRole(RelativeRole::Partner);
    road.couple = relatives::select(family, John);
    road.couple.partner = Eve;
    QList<CoupleWritten> results = {CoupleWritten::NotMade, CoupleWritten::ChildFollows};
    QStringList places;
    int partner = 0;
    bool divorced = false;
    w = std::make_unique<MarriageEditor>(family);
    w->setRoad(road);
    w->setPerson(testfamily::personOnDisk(family, Eve));
    w->setCoupleWriter([&](const CoupleAnswer& couple) {
        places.append(Trim(couple.terms.detail.MarriedAt));
        partner = couple.person.PerNum;
        divorced = couple.terms.divorced != 0;
        return results.takeFirst();
    });
    w->load();
    testinput::showActive(w.get());
    typePlace(QStringLiteral("York"));
    testinput::click(w->chkDivorced());
    EXPECT_FALSE(pressOK());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtMarriedAt()->toPlainText(), "York");
    EXPECT_TRUE(pressOK());
    EXPECT_EQ(places, QStringList({"York", "York"}));
    EXPECT_EQ(partner, Eve);
    EXPECT_TRUE(divorced);
    EXPECT_EQ(w->after(), AfterMarriage::NewChild);
    EXPECT_EQ(folder.bytes(QStringLiteral("torvak.mar")), marriages);
    EXPECT_EQ(folder.bytes(QStringLiteral("torvak.Per")), persons);
}

TEST_F(MarriageEditorTest, DivorcedAndNotMarriedExcludeEachOther) {
    OpenFamily& family = folder.family();
    editingJohnAndMary();
    open();
    testinput::clickOption(w->chkDivorced());
    EXPECT_TRUE(w->chkNotMarried()->isHidden());
    EXPECT_EQ(w->marriage().Divorced, -1);
    testinput::clickOption(w->chkDivorced());
    EXPECT_FALSE(w->chkNotMarried()->isHidden());
    testinput::clickOption(w->chkNotMarried());
    EXPECT_TRUE(w->chkDivorced()->isHidden());
    EXPECT_FALSE(w->txtMarriedDate()->isEnabled());
    EXPECT_EQ(w->txtMarriedDate()->text(), "");
    EXPECT_EQ(w->marriage().NotMarried, -1);
    EXPECT_EQ(w->marriage().Divorced, 0);
    EXPECT_TRUE(pressOK());
    const MarriageRecord r = testfamily::marriageOnDisk(family, 2);
    EXPECT_EQ(r.NotMarried, -1);
    EXPECT_EQ(r.Divorced, 0);
    EXPECT_EQ(Trim(testfamily::detailOnDisk(family, 2).MarriedDate), "? ??? ????");

    // A couple stored as divorced opens with Not Married hidden.
    family.marriages[2].Divorced = -1;
    family.marriages[2].NotMarried = 0;
    road.kind = RoadKind::EditingMarriage;
    open();
    EXPECT_TRUE(w->chkDivorced()->isChecked());
    EXPECT_TRUE(w->chkNotMarried()->isHidden());
}

TEST_F(MarriageEditorTest, EditingWritesTheTypedDetails) {
    OpenFamily& family = folder.family();
    editingJohnAndMary();
    open();
    typeDate(QStringLiteral("14 Feb 1974"));
    typePlace(QStringLiteral("St Mary's\nYork"));
    EXPECT_TRUE(pressOK());
    EXPECT_EQ(Trim(testfamily::detailOnDisk(family, 2).MarriedDate), "14 Feb 1974");
    EXPECT_EQ(Trim(testfamily::detailOnDisk(family, 2).MarriedAt), "St Mary's\r\nYork");
    EXPECT_FALSE(road.editingMarriage());
    EXPECT_FALSE(family.saved);
}

// The date box stops at the 12 characters the record's date field holds,
// counted as the family file keeps them (a ligature as its two or three
// letters), as the person editor's date boxes do: OK stores what the box
// shows, never the start of a longer text. A year typed with its era is
// that year before Christ, never refused as later than today.
TEST_F(MarriageEditorTest, TheDateBoxStopsAtWhatItsFieldHoldsAndTakesAYearWithItsEra) {
    const struct {
        const char* typed;
        const char* shown;   // what the box holds once typed
        const char* stored;  // what OK stores
    } cases[] = {
        {"BET 1950 AND 1960", "BET 1950 AND", "BET 1950 AND"},
        {"FROM 1890 TO 1895", "FROM 1890 TO", "FROM 1890 TO"},
        {"\uFB03\uFB03\uFB03\uFB03\uFB03", "\uFB03\uFB03\uFB03\uFB03", "ffiffiffiffi"},
        {"15 Mar 44 BC", "15 Mar 44 BC", "15 Mar 44 BC"},
        {"? ? 44 BC", "? ? 44 BC", "? ??? 44 BC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        startOver();
        // Neither partner's birth or death is known: every date is in order.
        for (const int partner : {John, Mary}) {
            ASSERT_TRUE(testfamily::changePerson(folder.family(), partner, [](PersonRecord& r) {
                r.DOB = "";
                r.DOD = "";
            }));
        }
        testenv::messages().clear();
        editingJohnAndMary();
        open();
        typeDate(QString::fromUtf8(c.typed));
        EXPECT_EQ(w->txtMarriedDate()->text(), QString::fromUtf8(c.shown));
        // The letters the family file lacks are told before OK stores them.
        if (QString::fromUtf8(c.typed).contains(QChar(0xFB03))) answers({mb::OK});
        EXPECT_TRUE(pressOK());
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(Trim(testfamily::detailOnDisk(folder.family(), 2).MarriedDate),
                  QString::fromUtf8(c.stored));
        for (const MessageRequest& m : messages()) EXPECT_NE(m.title, "Date Error");
    }
}

TEST_F(MarriageEditorTest, ThePlaceHoldsTwoHundredCharactersALineEndCountingTwo) {
    editingJohnAndMary();
    open();
    w->txtMarriedAt()->setPlainText(QString(199, QLatin1Char('x')) + QStringLiteral("\nyz"));
    EXPECT_EQ(w->txtMarriedAt()->toPlainText(), QString(199, QLatin1Char('x')));
    w->txtMarriedAt()->setPlainText(QString(250, QLatin1Char('a')));
    EXPECT_EQ(w->txtMarriedAt()->toPlainText().size(), 200);
}

TEST_F(MarriageEditorTest, QuickKeysInsertAtTheSelectionsStartWithoutReplacingIt) {
    QuickKeyTexts[5] = QStringLiteral(" Leeds ");
    editingJohnAndMary();
    open();
    QPlainTextEdit* place = w->txtMarriedAt();
    typePlace(QStringLiteral("York"));
    // "or" selected from its end, the caret at its start.
    QTest::keyClick(place, Qt::Key_Left);
    QTest::keyClick(place, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(place, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(place->textCursor().selectedText(), "or");
    testinput::pressKey(place, Qt::Key_F5);
    EXPECT_EQ(place->toPlainText(), "YLeedsork");
    EXPECT_EQ(place->textCursor().position(), 6);
    EXPECT_FALSE(place->textCursor().hasSelection());
    QuickKeyTexts[5].clear();
}

TEST_F(MarriageEditorTest, WhatDoesNotFitInThePlaceIsRefusedAndTheTextKept) {
    QuickKeyTexts[5] = QStringLiteral("Leeds");
    editingJohnAndMary();
    open();
    QPlainTextEdit* place = w->txtMarriedAt();
    const QString full(198, QLatin1Char('x'));
    struct Case {
        const char* name;
        std::function<void()> act;
        QString expected;
    };
    const Case cases[] = {
        // Typed at the start: the keys past the limit go nowhere.
        {"typed", [&] { QTest::keyClicks(place, QStringLiteral("abcd")); }, "ab" + full},
        // A quick text that would not fit whole does not go in.
        {"quick key", [&] { testinput::pressKey(place, Qt::Key_F5); }, full},
        // A line end counts as two: it no longer fits where one letter does.
        {"line end", [&] { QTest::keyClicks(place, QStringLiteral("a\rb")); }, "ab" + full},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        place->setPlainText(full);
        testinput::click(place);
        QTest::keyClick(place, Qt::Key_Home, Qt::ControlModifier);
        k.act();
        EXPECT_EQ(place->toPlainText(), k.expected);
    }
    QuickKeyTexts[5].clear();
}

// The partner the editor saved and the marriage editor joined: both counts
// rise and the main window shows the couple.
class MarriageOnMainWindowTest : public testwindow::MainWindowFixture {};

TEST_F(MarriageOnMainWindowTest, ANewPartnerShowsAsTheCoupleAfterOK) {
    writeFamily(family());
    openWindow();
    relatives::select(family(), Bob);
    w->updateMainWindow();
    Road road(family());
    road.kind = RoadKind::Adding;
    road.setRole(RelativeRole::Partner);
    road.couple = theMainWindow().view().couple;
    road.couple.partner = Eve;
    MarriageEditor editor(family());
    editor.setRoad(road);
    editor.setCoupleWriter(writeAddedPartnersMarriage(road));
    editor.setPerson(testfamily::personOnDisk(family(), Eve));
    editor.load();
    editor.show();
    testinput::retype(editor.txtMarriedDate(), QStringLiteral("6 Jun 1980"));
    testinput::click(editor.butOK());
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(testfamily::personOnDisk(family(), Bob).NumPartners, 1);
    EXPECT_EQ(testfamily::personOnDisk(family(), Eve).NumPartners, 1);
    const int m = FindMarriageIndex(family(), Bob, Eve);
    ASSERT_GT(m, 0);
    EXPECT_EQ(Trim(testfamily::detailOnDisk(family(), m).MarriedDate), "6 Jun 1980");
    ResetAddModes(road);
    w->updateMainWindow();
    EXPECT_EQ(theMainWindow().view().couple.partner, Eve);
    EXPECT_TRUE(child<QLabel>("lblPartner0")->text().contains("Eve") ||
                child<QLabel>("lblPartner1")->text().contains("Eve"));
}

// A new partner put before the one shown moves that one down the partner
// order: the partner box follows it and still shows the same partner.
TEST_F(MarriageOnMainWindowTest, APartnerInsertedBeforeTheShownOneKeepsItShown) {
    writeFamily(family());
    openWindow();
    relatives::select(family(), John);
    w->updateMainWindow();
    ASSERT_EQ(theMainWindow().view().couple.partner, Mary);
    ASSERT_EQ(theMainWindow().view().couple.row, 1);
    Road road(family());
    road.kind = RoadKind::Adding;
    road.setRole(RelativeRole::Partner);
    road.insertingPartner = true;
    road.insertPosition = 0;
    road.couple = theMainWindow().view().couple;
    MarriageEditor editor(family());
    editor.setRoad(road);
    editor.setCoupleWriter(writeAddedPartnersMarriage(road));
    editor.setPerson(testfamily::personOnDisk(family(), Eve));
    editor.load();
    editor.show();
    testinput::click(editor.butOK());
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    ASSERT_EQ(WivesOfSelected(family())[1].partner, Eve);
    ResetAddModes(road);
    w->updateMainWindow();
    EXPECT_EQ(theMainWindow().view().couple.row, 2);
    EXPECT_EQ(theMainWindow().view().couple.partner, Mary);
}

TEST_F(MarriageEditorTest, CancellingANewPartnersMarriage) {
    OpenFamily& family = folder.family();
    struct Case {
        const char* what;
        QList<int> answers;
        bool deleted;
    } cases[] = {
        {"No keeps the partner as an unrelated person", {mb::No, mb::OK}, false},
        {"Yes, No keeps the partner too", {mb::Yes, mb::No, mb::OK}, false},
        {"Yes, Yes deletes the partner", {mb::Yes, mb::Yes}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFamily(family);
        testenv::messages().clear();
        ResetAddModes(road);
        family.deletedCount = 0;
        addingPartner(John, Eve);
        open();
        answers(c.answers);
        testinput::click(w->butCancel());
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(messages()[0].text, "Do you wish to Delete  \r\nEve NEW\r\nfrom the records.");
        EXPECT_EQ(messages()[0].title, "Add Partner Cancelled");
        EXPECT_EQ(testenv::messages().pendingAnswers(), 0);
        EXPECT_FALSE(road.adding());
        if (c.deleted) {
            EXPECT_EQ(testfamily::personOnDisk(family, Eve).Deleted, -1);
            EXPECT_EQ(family.deletedCount, 1);
            EXPECT_EQ(family.config.MarriageCount, 5);
        } else {
            EXPECT_EQ(messages().last().text,
                      "Eve NEW\r\nhas been added to the records as an 'Unrelated' person.");
            EXPECT_EQ(messages().last().icon(), mb::Information);
            EXPECT_EQ(family.config.MarriageCount, 6);
            const MarriageRecord r = testfamily::marriageOnDisk(family, 6);
            EXPECT_EQ(r.Husband, 0);
            EXPECT_EQ(r.Wife, 0);
            EXPECT_EQ(relatives::kidsOnDisk(family, 6), QList<int>({Eve}));
            EXPECT_EQ(testfamily::personOnDisk(family, Eve).Deleted, 0);
        }
    }
}

// The other parent of a child being connected was saved first: Cancel must
// not leave that partner in no family, and the child stays where he was.
TEST_F(MarriageEditorTest, CancellingTheNewPartnerOfAConnectedChild) {
    connectingPartner(Bob, Eve);
    road.childFollows = true;
    road.childOf = ChildOf::NewCouple;
    road.pickedChild = Tom;
    open();
    answers({mb::No, mb::OK});
    testinput::click(w->butCancel());
    EXPECT_EQ(relatives::kidsOnDisk(folder.family(), 6), QList<int>({Eve}));
    EXPECT_EQ(relatives::kidsOnDisk(folder.family(), 2), QList<int>({Tom}));
}

TEST_F(MarriageEditorTest, TheNewPartnerOfAConnectedChildTakesTheChildOnOK) {
    OpenFamily& family = folder.family();
    connectingPartner(Bob, Eve);
    road.childFollows = true;
    road.childOf = ChildOf::NewCouple;
    road.pickedChild = Tom;
    open();
    EXPECT_TRUE(pressOK());
    EXPECT_EQ(relatives::kidsOnDisk(folder.family(), 2), QList<int>());
    const int m = FindMarriageIndex(family, Bob, Eve);
    ASSERT_GT(m, 0);
    EXPECT_EQ(relatives::kidsOnDisk(folder.family(), m), QList<int>({Tom}));
    // Eve is a child of a family of her own.
    EXPECT_GT(FindParentsFamily(family, Eve), 0);
    EXPECT_FALSE(road.connecting());
}

TEST_F(MarriageEditorTest, CancellingNewParents) {
    OpenFamily& family = folder.family();
    struct Case {
        const char* what;
        QList<int> answers;
        bool open, married;
        int deleted, partners;
    } cases[] = {
        {"No returns to the editor", {mb::No}, true, true, 0, 1},
        {"Yes, No keeps both with one partner fewer", {mb::Yes, mb::No}, false, false, 0, 0},
        {"Yes, Yes deletes both", {mb::Yes, mb::Yes}, false, false, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFamily(family);
        testenv::messages().clear();
        ResetAddModes(road);
        family.deletedCount = 0;
        addedParents();
        open();
        // Details typed for a marriage that is then taken back are dropped.
        typePlace(QStringLiteral("Paris"));
        answers(c.answers);
        testinput::click(w->butCancel());
        EXPECT_EQ(w->isVisible(), c.open);
        EXPECT_EQ(
            messages()[0].text,
            "Do you wish to delete the marriage of \r\nFred GREY\r\nand Gail GREY\r\nand disconnect them as "
            "parents from Ann GREY?");
        EXPECT_EQ(testenv::messages().pendingAnswers(), 0);
        EXPECT_EQ(messages().size(), c.answers.size());
        const MarriageRecord r = testfamily::marriageOnDisk(family, 3);
        EXPECT_EQ(r.Husband != 0, c.married);
        EXPECT_EQ(relatives::kidsOnDisk(family, 3), QList<int>({Ann}));
        EXPECT_EQ(Trim(testfamily::detailOnDisk(family, 3).MarriedAt), "");
        EXPECT_EQ(family.deletedCount, c.deleted);
        EXPECT_EQ(testfamily::personOnDisk(family, Fred).Deleted, c.deleted ? -1 : 0);
        EXPECT_EQ(testfamily::personOnDisk(family, Gail).Deleted, c.deleted ? -1 : 0);
        EXPECT_EQ(testfamily::personOnDisk(family, Fred).NumPartners, c.partners);
        EXPECT_EQ(road.firstParentAdded, c.open ? Fred : 0);
    }
}

// The date check fails on the way out through Cancel: the connection is
// still there to complete once the date is put right.
TEST_F(MarriageEditorTest, ACorrectedDateStillCompletesAConnectionAfterCancel) {
    OpenFamily& family = folder.family();
    connectingPartner(Bob, Kay);
    open();
    typeDate(QStringLiteral("5 May 2005"));
    answers({mb::Yes, mb::OK});
    testinput::click(w->butCancel());
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0].title, "Data Changed Warning");
    EXPECT_EQ(messages()[0].text, "Data has been changed or added. \r\n  \r\nDo you wish to save this data?");
    EXPECT_EQ(messages()[1].title, "Date Error");
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(road.connecting());
    EXPECT_TRUE(road.is(RelativeRole::Partner));
    EXPECT_EQ(FindMarriageIndex(family, Bob, Kay), 0);

    typeDate(QStringLiteral("5 May 1985"));
    EXPECT_TRUE(pressOK());
    EXPECT_FALSE(w->isVisible());
    const int m = FindMarriageIndex(family, Bob, Kay);
    ASSERT_GT(m, 0);
    EXPECT_EQ(Trim(testfamily::detailOnDisk(family, m).MarriedDate), "5 May 1985");
    EXPECT_EQ(testfamily::personOnDisk(family, Bob).NumPartners, 1);
    EXPECT_EQ(testfamily::personOnDisk(family, Kay).NumPartners, 1);
}

// A date refused on the way out through Cancel is still unsaved input: the
// next OK checks it again instead of storing it.
TEST_F(MarriageEditorTest, ADateRefusedOnCancelIsCheckedAgainOnOK) {
    OpenFamily& family = folder.family();
    connectingPartner(Bob, Kay);
    open();
    typeDate(QStringLiteral("5 May 2005"));
    answers({mb::Yes, mb::OK});
    testinput::click(w->butCancel());
    EXPECT_TRUE(w->dataChanged());
    answers({mb::OK});
    EXPECT_FALSE(pressOK());
    ASSERT_EQ(messages().size(), 3);
    EXPECT_EQ(messages()[2].title, "Date Error");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(FindMarriageIndex(family, Bob, Kay), 0);
    EXPECT_EQ(testfamily::personOnDisk(family, Bob).NumPartners, 0);
}

// A message box on screen, as the user sees it: it takes the activation
// while it is open and gives it back when answered. The user answers it with
// Enter as soon as it is the active window. Every request is kept.
class OnScreenMessages : public QObject, public MessageService {
public:
    int show(const MessageRequest& request) override {
        asked.append(request);
        showing = true;
        const QPointer<QWidget> before = QApplication::activeWindow();
        qApp->installEventFilter(this);
        const int answer = QtMessageService().show(request);
        qApp->removeEventFilter(this);
        // The window manager gives the activation back to the window the box
        // came up over.
        if (before) before->activateWindow();
        showing = false;
        return answer;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* box = qobject_cast<QMessageBox*>(watched); box && event->type() == QEvent::WindowActivate)
            QMetaObject::invokeMethod(
                box, [box] { testinput::key(box, Qt::Key_Return); }, Qt::QueuedConnection);
        return false;
    }
    QList<MessageRequest> asked;
    bool showing = false;
};

// Leaving the date box with a date later than today: one "Date Error", its
// OK puts the focus back into the date box, and what is typed next goes in.
TEST_F(MarriageEditorTest, ADateLaterThanTodayIsToldOnceAndTheNextKeysGoIntoTheDateBox) {
    editingJohnAndMary();
    open();
    OnScreenMessages onScreen;
    setMessageService(&onScreen);
    QLineEdit* date = w->txtMarriedDate();
    testinput::retype(date, QStringLiteral("1 jan 2099"));
    QTest::keyClick(date, Qt::Key_Tab);
    // The user answers the box and goes on typing once the editor is back.
    EXPECT_TRUE(
        testwait::until([&] { return !onScreen.asked.isEmpty() && !onScreen.showing && w->isActiveWindow(); },
                        "the box to be answered and the editor to be active again"));
    QTest::keyClicks(w->focusWidget(), QStringLiteral("1 jan 1940"));
    setMessageService(&testenv::messages());
    ASSERT_EQ(onScreen.asked.size(), 1);
    EXPECT_EQ(onScreen.asked[0].text,
              "You have entered a marriage date for \r\n this person that is later than today.  \r\n ");
    EXPECT_EQ(onScreen.asked[0].title, "Date Error");
    EXPECT_EQ(onScreen.asked[0].style, mb::OKOnly | mb::Exclamation);
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(date->text(), "1 jan 1940");
}

// The click on OK leaves the date box and OK stores the date: one warning
// between them, and the date is stored all the same.
TEST_F(MarriageEditorTest, OKTellsADateLaterThanTodayOnceAndStoresIt) {
    OpenFamily& family = folder.family();
    addingPartner(Tom, Eve);
    open();
    typeDate(QStringLiteral("1 jan 2099"));
    answers({mb::OK});
    EXPECT_TRUE(pressOK());
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, "Date Error");
    const int m = FindMarriageIndex(family, Tom, Eve);
    ASSERT_GE(m, 1);
    EXPECT_EQ(Trim(testfamily::detailOnDisk(family, m).MarriedDate), "1 Jan 2099");
}

// The click on Cancel leaves the date box: the warning comes first, then
// Cancel's question.
TEST_F(MarriageEditorTest, CancelAfterADateLaterThanTodayTellsItBeforeAsking) {
    editingJohnAndMary();
    open();
    typeDate(QStringLiteral("1 jan 2099"));
    answers({mb::OK, mb::No});
    testinput::click(w->butCancel());
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0].title, "Date Error");
    EXPECT_EQ(messages()[1].title, "Data Changed Warning");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Trim(testfamily::detailOnDisk(folder.family(), 2).MarriedDate), "12 Mar 1975");
}

TEST_F(MarriageEditorTest, CancelWithoutChangesOnlyCloses) {
    editingJohnAndMary();
    open();
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(road.editingMarriage());
    EXPECT_EQ(Trim(testfamily::detailOnDisk(folder.family(), 2).MarriedDate), "12 Mar 1975");
}

}  // namespace

namespace {

// A full marriage table refuses the new records before anything is written.
TEST_F(MarriageEditorTest, AFullMarriageTableRefusesBeforeWriting) {
    OpenFamily& family = folder.family();
    connectingPartner(Bob, Kay);
    family.config.MarriageCount = 15000;
    open();
    const QByteArray persons = folder.bytes(QStringLiteral("torvak.Per"));
    answers({mb::OK});
    EXPECT_FALSE(pressOK());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text,
              "You gave reached the maximum number of marriages permitted.\nPlease contact the author.");
    EXPECT_EQ(messages()[0].title, "Problem");
    EXPECT_EQ(family.config.MarriageCount, 15000);
    EXPECT_EQ(folder.bytes(QStringLiteral("torvak.Per")), persons);
    EXPECT_EQ(testfamily::personOnDisk(family, Bob).NumPartners, 0);
}

}  // namespace

}  // namespace marriageeditor_test
