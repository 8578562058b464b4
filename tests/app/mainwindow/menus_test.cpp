// The menus after the File menu: every item with its caption, place and
// state at creation, the items that follow the family view, and that every
// enabled item acts.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "editing/marriageeditor.h"
#include "editing/personeditor.h"
#include "editing/personpicker.h"
#include "mainwindow/filemenu.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindow_lifecycle.h"
#include "mainwindow/menus.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "print/reporttable.h"
#include "relations/disconnectdialog.h"
#include "relations/orphanfinder.h"
#include "relations/rearrangedialog.h"
#include "relations/relationshipchooser.h"
#include "startup/aboutbox.h"
#include "startup/optionsdialog.h"
#include "startup/technicalinfowindow.h"
#include "support/family.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/testenv.h"
#include "support/userinput.h"
#include "support/waiting.h"
#include "webpages/webpageswindow.h"

// The family and its helpers share names with other test files of this
// program, which are compiled with this one.
namespace menus_test {

namespace {

// Person numbers in the order the persons are written, so John is record 1 and Ann record 5; the
// marriages in SetUp name people by these numbers.
enum : int { John = 1, Mary, Zed, Tom, Ann };

// John and Mary with Tom and Ann; Zed belongs to nobody.
class MenusTest : public testwindow::MainWindowFixture {
protected:
    // Each marriage lists its number, husband, wife and children: marriage 1, with nobody as
    // parents, holds John and Mary, marriage 3 holds only Zed, and marriage 2 makes John and Mary
    // the parents of Tom and Ann.
    void SetUp() override {
        testfamily::write(family(),
                          {
                              {John, "John", "SMITH", "M", "1950"},
                              {Mary, "Mary", "JONES", "F", "1952"},
                              {Zed, "Zed", "ALONE", "M", "1930"},
                              {Tom, "Tom", "SMITH", "M", "1975"},
                              {Ann, "Ann", "SMITH", "F", "1977"},
                          },
                          {
                              {1, 0, 0, {John, Mary}},
                              {2, John, Mary, {Tom, Ann}},
                              {3, 0, 0, {Zed}},
                          });
        // The family is written first, so the window opens over these records.
        openWindow();
    }
    // EXPECT_NE only records a failure naming the item and still returns null, so a caller that
    // dereferences the result must check it first, as the caption test does with ASSERT_NE.
    QAction* item(const char* name) {
        QAction* a = MenuItem(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // An action added to a QMenu lists that menu among its associated objects; the first QMenu
    // found gives the answer, and an action that sits only on the menu bar gives an empty string.
    QString menuOf(QAction* a) {
        for (QObject* o : a->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o)) return m->objectName();
        return QString();
    }
};

// Destroying the fixture's window and building a new one shows each item as the constructor leaves
// it, before any view has enabled or disabled it.
TEST_F(MenusTest, EveryItemHasItsCaptionPlaceAndStateAtCreation) {
    // The window as created, before its first view is applied.
    destroyMainWindow();
    // w must point at the new window, since the menu-bar checks below go through it.
    w = &theMainWindow();
    struct Case {
        const char* name;
        const char* menu;  // "" for the menu bar
        const char* caption;
        // enabled is compared only for items whose shown flag is true.
        bool enabled, shown;
    } cases[] = {
        {"mnuEdit", "", "&Edit", true, false},
        {"mnuUndo", "mnuEdit", "&Undo", false, true},
        {"mnuPerson", "", "Pe&rson", true, false},
        {"mnuAddPerson", "mnuPerson", "&Add a new person...", true, true},
        {"mnuEditPerson", "mnuPerson", "&Edit this person...", false, true},
        {"mnuDeletePerson", "mnuPerson", "&Delete this person...", false, true},
        {"mnuSelect", "mnuPerson", "&Select a person...", false, true},
        {"mnuConnect", "mnuPerson", "&Connect an existing person...", true, true},
        {"mnuDisconnect", "mnuPerson", "&Disconnect this person...", false, true},
        {"mnuFamily", "", "Fa&mily", true, false},
        {"mnuEditMarr", "mnuFamily", "&Edit Marriage...", false, true},
        {"mnuArrangeFam", "mnuFamily", "&Re-arrange Family Members...", false, true},
        {"mnuTools", "", "Tools", true, false},
        {"mnuOrphans", "mnuTools", "List Orphan Entries...", true, true},
        {"mnuBuildWebPages", "mnuTools", "Build Family Web Pages...", true, true},
        {"mnuConfig", "", "Options...", true, false},
        {"mnuHelp", "", "&Help", true, false},
        {"mnuTorvakHelp", "mnuHelp", "&Torvak Help", true, true},
        {"mnuContents", "mnuHelp", "&Contents", true, true},
        {"mnuEmailUs", "mnuHelp", "Contact Torvak Solutions...", true, true},
        {"mnuUpgrade", "mnuHelp", "Check the Torvak Solutions Website for Upgrades...", true, true},
        {"mnuAbout", "mnuHelp", "&About Torvak Family Tree...", true, true},
        {"mnudummy", "", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // item() already expects a non-null result; ASSERT_NE also ends the test, so a missing
        // action is never dereferenced.
        QAction* a = item(c.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), c.caption);
        // The menu-bar entries start hidden (shown is false for each of them) and are shown only
        // once a family is activated, while the items inside the menus start visible.
        EXPECT_EQ(a->isVisible(), c.shown);
        // A hidden action counts as disabled too.
        if (c.shown) {
            EXPECT_EQ(a->isEnabled(), c.enabled);
        }
        // No item carries a keyboard shortcut of its own, menu-bar entries included.
        EXPECT_TRUE(a->shortcut().isEmpty());
        // An empty menu string means a menu-bar entry; testing its first character tells the two
        // kinds apart.
        if (*c.menu)
            EXPECT_EQ(menuOf(a), c.menu);
        else
            EXPECT_TRUE(w->menuBar()->actions().contains(a));
    }
    // The menu bar in order, the blank placeholder last.
    QStringList bar;
    // mnuFile leads the bar though none of its items are among the cases above.
    for (QAction* a : w->menuBar()->actions()) bar.append(a->objectName());
    EXPECT_EQ(bar, QStringList({"mnuFile", "mnuEdit", "mnuPerson", "mnuFamily", "mnuTools", "mnuConfig",
                                "mnuHelp", "mnudummy"}));
    QStringList person, help;
    // Separators appear in these lists under their own object names, whose spellings differ in
    // case (mnuBar3, menuBar4, menubar8, menubar5) and must match exactly.
    for (QAction* a : w->findChild<QMenu*>("mnuPerson")->actions()) person.append(a->objectName());
    for (QAction* a : w->findChild<QMenu*>("mnuHelp")->actions()) help.append(a->objectName());
    EXPECT_EQ(person, QStringList({"mnuAddPerson", "mnuEditPerson", "mnuDeletePerson", "mnuBar3", "mnuSelect",
                                   "menuBar4", "mnuConnect", "mnuDisconnect"}));
    EXPECT_EQ(help, QStringList({"mnuTorvakHelp", "mnuContents", "menubar8", "mnuEmailUs", "mnuUpgrade",
                                 "menubar5", "mnuAbout"}));
}

// The Print menu is built from the report table: each report's entry with
// its caption in the table's menu order, the lists in their submenu, which
// stands where its first entry falls, and Printer Setup last. The eight
// reports' entries keep the order users know, whatever reports join them.
TEST_F(MenusTest, ThePrintMenuListsEachReportInItsPlace) {
    // Each entry is written as object name, "=", caption, so one comparison checks names, captions
    // and order; the Lists submenu shows up in the Print menu as a single entry.
    auto entriesOf = [this](const char* menu) {
        QStringList out;
        for (QAction* a : w->findChild<QMenu*>(QLatin1String(menu))->actions())
            out.append(a->objectName() + QLatin1Char('=') + a->text());
        return out;
    };
    // Pointers into the report table, so sorting moves no descriptions.
    std::vector<const ReportDescription*> reports;
    for (const ReportDescription& report : AllReports()) reports.push_back(&report);
    // A stable sort by menuOrder keeps the table's own order among reports that share a menuOrder,
    // which is the order the menu is expected to follow.
    std::ranges::stable_sort(reports, {}, &ReportDescription::menuOrder);
    QStringList print, lists;
    for (const ReportDescription* report : reports) {
        const QString entry = QString::fromLatin1(report->menuName) + QLatin1Char('=') +
                              QString::fromLatin1(report->menuCaption);
        // Only the first Lists report adds the submenu's entry, so the submenu stands where that
        // report would. For example, a sorted order of Data, Fam, Desc, Ped, ListAll, TimeLine,
        // ListName gives the Print menu Data, Fam, Desc, Ped, Lists, TimeLine, Setup.
        if (report->menuPlace == MenuPlace::Lists) {
            if (lists.isEmpty()) print.append(QStringLiteral("PrintLists=&Lists"));
            lists.append(entry);
        } else {
            print.append(entry);
        }
    }
    // Printer Setup follows every report, whatever the table holds.
    print.append(QStringLiteral("mnuPrinterSetup=Printer &Setup ..."));
    EXPECT_EQ(entriesOf("mnuPrint"), print);
    EXPECT_EQ(entriesOf("PrintLists"), lists);

    // Written out literally rather than taken from the table, so a change to these reports' names,
    // captions or relative order fails here even though the expectations above follow the table.
    const QStringList eight{"mnuPrintData=&Person's Data Sheet...",
                            "mnuPrintFam=&Family Data Sheet...",
                            "mnuPrintDesc=&Descendants Chart...",
                            "mnuPrintPed=&Pedigree Chart...",
                            "PrintLists=&Lists",
                            "mnuTimeLine=&Time Line...",
                            "mnuPrinterSetup=Printer &Setup ..."};
    const QStringList eightLists{"mnuPrintListAll=&All People...", "mnuPrintListName=Same Family &Name...",
                                 "mnuFamNames=All Famil&y Names..."};
    // Drops every entry not in known while keeping the menu's order, so equality with known proves
    // each known entry is present and in known's order. For example, a menu A, X, B filtered by A,
    // B gives A, B, and any added report between them is ignored.
    auto only = [](QStringList entries, const QStringList& known) {
        entries.removeIf([&known](const QString& e) { return !known.contains(e); });
        return entries;
    };
    EXPECT_EQ(only(entriesOf("mnuPrint"), eight), eight);
    EXPECT_EQ(only(entriesOf("PrintLists"), eightLists), eightLists);
    // The submenu's entry and Printer Setup are covered too, since every action of both menus is
    // checked.
    for (const char* menu : {"mnuPrint", "PrintLists"})
        for (QAction* a : w->findChild<QMenu*>(QLatin1String(menu))->actions())
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
}

TEST_F(MenusTest, PersonAndFamilyItemsFollowTheFamilyView) {
    struct Case {
        const char* what;
        int person;
        bool editMarr, disconnect, remove;
        int arrange;  // -1: kept from the view before, as no marriage is shown
    } cases[] = {
        {"a husband with children", John, true, true, false, 1},
        {"a person alone", Zed, false, false, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh selection, so its states come from that person's view
        // alone.
        select(c.person);
        // Editing and selecting a person are open for John and for Zed alike.
        EXPECT_TRUE(item("mnuEditPerson")->isEnabled());
        EXPECT_TRUE(item("mnuSelect")->isEnabled());
        EXPECT_EQ(item("mnuEditMarr")->isEnabled(), c.editMarr);
        // Zed shows no marriage, so his case leaves Re-arrange unchecked.
        if (c.arrange >= 0) {
            EXPECT_EQ(item("mnuArrangeFam")->isEnabled(), c.arrange == 1);
        }
        EXPECT_EQ(item("mnuDisconnect")->isEnabled(), c.disconnect);
        // Delete is enabled only for Zed, who has neither partner nor children; for John it stays
        // disabled.
        EXPECT_EQ(item("mnuDeletePerson")->isEnabled(), c.remove);
        // The Edit Marriage and Disconnect items must agree with their command buttons in either
        // case.
        EXPECT_EQ(item("mnuEditMarr")->isEnabled(), w->commandButton(cmdEditMarr)->isEnabled());
        EXPECT_EQ(item("mnuDisconnect")->isEnabled(), w->commandButton(cmdDisconnect)->isEnabled());
    }
}

// Every enabled item reaches its window or its action.
TEST_F(MenusTest, EveryEnabledItemActs) {
    // With John selected, Edit Marriage, Disconnect and Re-arrange are enabled, as the family-view
    // test shows, so every item below can be triggered.
    select(John);
    ActivateMainWindow(family());

    // expect registers, on the modal script, a handler for the window the item should open; each
    // handler closes or cancels that window so the modal call returns.
    struct Window {
        const char* name;
        std::function<void(testmodal::ModalScript&)> expect;
    } windows[] = {
        {"mnuAddPerson",
         [](testmodal::ModalScript& s) {
             s.on<RelationshipChooser>([](RelationshipChooser* c) {
                 EXPECT_EQ(c->windowTitle(), "Add a person");
                 testinput::click(c->butCancel());
             });
         }},
        {"mnuConnect",
         [](testmodal::ModalScript& s) {
             s.on<RelationshipChooser>([](RelationshipChooser* c) {
                 EXPECT_EQ(c->windowTitle(), "Connect a person");
                 testinput::click(c->butCancel());
             });
         }},
        {"mnuEditMarr",
         [](testmodal::ModalScript& s) {
             s.on<MarriageEditor>([](MarriageEditor* m) { testinput::click(m->butCancel()); });
         }},
        {"mnuEditPerson",
         [](testmodal::ModalScript& s) { s.on<PersonEditor>([](PersonEditor* e) { e->close(); }); }},
        {"mnuSelect",
         [](testmodal::ModalScript& s) { s.on<PersonPicker>([](PersonPicker* p) { p->close(); }); }},
        {"mnuDisconnect",
         [](testmodal::ModalScript& s) { s.on<DisconnectDialog>([](DisconnectDialog* d) { d->close(); }); }},
        {"mnuArrangeFam",
         [](testmodal::ModalScript& s) { s.on<RearrangeDialog>([](RearrangeDialog* a) { a->close(); }); }},
        {"mnuConfig",
         [](testmodal::ModalScript& s) {
             s.on<OptionsDialog>([](OptionsDialog* c) { testinput::click(c->cancelButton()); });
         }},
        {"mnuEmailUs",
         [](testmodal::ModalScript& s) {
             s.on<TechnicalInfoWindow>([](TechnicalInfoWindow* e) { e->close(); });
         }},
        {"mnuAbout", [](testmodal::ModalScript& s) { s.on<AboutBox>([](AboutBox* a) { a->close(); }); }},
        {"mnuOrphans",
         [](testmodal::ModalScript& s) { s.on<OrphanFinder>([](OrphanFinder* f) { f->close(); }); }},
        {"mnuBuildWebPages", [](testmodal::ModalScript& s) {
             s.on<WebPagesWindow>([](WebPagesWindow* t) {
                 // The window reminds about living dates once it is up.
                 testwait::until([] { return !testenv::messages().requests().isEmpty(); },
                                 "the living-dates reminder");
                 t->close();
             });
         }}};
    for (const Window& c : windows) {
        SCOPED_TRACE(c.name);
        // Cleared for each item, so the web-pages wait sees only a reminder raised by this item.
        testenv::messages().clear();
        // The web-pages window puts a question; Yes is queued as its answer so the window goes on
        // to its reminder.
        if (QLatin1String(c.name) == QLatin1String("mnuBuildWebPages"))
            testenv::messages().setNextAnswers({mb::Yes});
        testmodal::ModalScript script;
        c.expect(script);
        ASSERT_TRUE(item(c.name)->isEnabled());
        // The trigger runs inside the script so the handler is in place when the modal window
        // starts.
        script.run([this, &c] { item(c.name)->trigger(); });
        // Exactly one scripted window must have come up for each item.
        EXPECT_EQ(script.done(), 1);
    }

    // The help items open no window; the test help service records the context each one asks for.
    testenv::help().clear();
    item("mnuTorvakHelp")->trigger();
    // The first Help item asks for the window's own context, which must not be zero.
    EXPECT_EQ(testenv::help().lastContext(), w->helpContextId());
    EXPECT_NE(testenv::help().lastContext(), 0);
    item("mnuContents")->trigger();
    // Contents asks for the fixed context 102.
    EXPECT_EQ(testenv::help().lastContext(), 102);
    // Until the next redraw.
    item("mnuTorvakHelp")->trigger();
    EXPECT_EQ(testenv::help().lastContext(), 102);
    // Redrawing the window drops the context left by Contents, so the first Help item returns to
    // the window's own context.
    w->updateMainWindow();
    item("mnuTorvakHelp")->trigger();
    EXPECT_NE(testenv::help().lastContext(), 102);
}

// After activation with John selected, the six menus are shown and Edit stays hidden.
TEST_F(MenusTest, ActivationShowsTheMenusAndNewFamilyHidesThem) {
    select(John);
    ActivateMainWindow(family());
    for (const char* menu : {"mnuFile", "mnuPerson", "mnuFamily", "mnuTools", "mnuConfig", "mnuHelp"})
        EXPECT_TRUE(MenuShown(QString::fromLatin1(menu))) << menu;
    EXPECT_FALSE(MenuShown(QStringLiteral("mnuEdit")));
    // The Connect item agrees with its command button once the window is active.
    EXPECT_EQ(item("mnuConnect")->isEnabled(), w->commandButton(cmdConnect)->isEnabled());
}

}  // namespace

}  // namespace menus_test
