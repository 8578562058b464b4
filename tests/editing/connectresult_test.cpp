// The connecting roads that enter or record the other parent, key for key
// from the Connect command: each must leave the same bytes in every working
// file, the undo set and the family file saved from them as when each window
// opened the next itself.

#include <functional>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "database/familyfileio.h"
#include "database/names.h"
#include "database/undo.h"
#include "database/vars.h"
#include "editing/findpersondialog.h"
#include "editing/marriageeditor.h"
#include "editing/personeditor.h"
#include "editing/relativechooser.h"
#include "editorfixture.h"
#include "mainwindow/commandbar.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/messagebox.h"
#include "platform/gui/listcontrol.h"
#include "relations/childotherparentquestion.h"
#include "relations/parentpartnerquestion.h"
#include "relations/positionquestion.h"
#include "relations/relationshipchooser.h"
#include "relations/unknownpartnerquestion.h"
#include "support/family.h"
#include "support/modal.h"
#include "support/testenv.h"
#include "support/userinput.h"

namespace editortest {
// The family and the roads here have the names the road failure tests give
// theirs; the two files may be compiled as one unit.
namespace connectresult {
namespace {

// Filler8 NOBODY (8) and Jane DOE (43) stand in family records without
// parents; Filler9 (9) has no partner, Harold (42) one wife, Jane.
enum : int { Filler8 = 8, Filler9 = 9, Harold = 42, Jane = 43 };

struct ConnectRoad {
    const char* name;
    int selected;
    int father;           // the person connected as the selected person's father
    const char* answers;  // the other-parent question's buttons, Y or N
    // The person editor for the mother, when the answers ask for one: her
    // given names, or empty for Cancel.
    const char* mother;
    const char* digest;
};

// The digests were recorded from the windows as they were when each opened
// the next itself.
const ConnectRoad kRoads[] = {
    {"a father without partner, the mother entered new", Jane, Filler9, "Y", "Mona",
     "252105acb60138ad84c7d349bf0f6c2a54fbf57542f9f994ef4cd1d1c9c9face"},
    {"a father without partner, the mother's editor cancelled", Jane, Filler9, "Y", "",
     "713650bdcb11c5132800517d1005e3112dc19c002741e397a46d964c5d8e9593"},
    {"a father whose wife is not the mother, the mother entered new", Filler8, Harold, "NY", "Nora",
     "880ade89fd5cb3772968d19d717f567da666dafdf4182268b7b525769702b79e"},
    {"a father whose wife is not the mother, the mother unknown", Filler8, Harold, "NN", nullptr,
     "f785118fa04b4cb89790cf0fc7075511588df8c3b32bd5ca18b2d6b0bd39baba"},
};

// Roads over families of their own, each window scripted; the digests too
// were recorded from the windows as they were when each opened the next.
using Steps = std::function<void(testmodal::ModalScript&)>;
struct ScriptedRoad {
    const char* name;
    std::function<void(OpenFamily&)> writeFamily;
    int selected;
    RelativeRole relation;  // the relationship chooser's button
    int found;     // the person typed into the finder
    Steps rest;    // the windows after the finder
    int windows;   // how many windows the road shows
    const char* digest;
};

// Carl (1) belongs to nobody; Frank (2) has two wives, Wendy (3) without
// and Vera (4) with a child, Dora (5).
void writeFrankWithTwoWives(OpenFamily& family) {
    testfamily::write(family,
                      {{1, "Carl", "KING", "M", "1980"},
                       {2, "Frank", "KING", "M", "1950"},
                       {3, "Wendy", "KING", "F", "1952"},
                       {4, "Vera", "HALL", "F", "1953"},
                       {5, "Dora", "KING", "F", "1977"}},
                      {{1, 0, 0, {1}},
                       {2, 2, 3, {}, false, false, "1 Jun 1975"},
                       {3, 2, 4, {5}, false, false, "2 Jul 1976"},
                       {4, 0, 0, {2}},
                       {5, 0, 0, {3}},
                       {6, 0, 0, {4}}});
}

// Sam (1) has a son Dan (4) by an "Unknown" wife (2); Cora (3) has nobody.
void writeSamWithUnknownWife(OpenFamily& family) {
    testfamily::write(
        family,
        {{1, "Sam", "OAK", "M", "1950"},
         {2, "", "Unknown", "F", "? ??? ????"},
         {3, "Cora", "ELM", "F", "1955"},
         {4, "Dan", "OAK", "M", "1980"}},
        {{1, 0, 0, {1}}, {2, 0, 0, {2}}, {3, 0, 0, {3}}, {4, 1, 2, {4}, false, false, "2 Feb 1979"}});
}

Steps parentQuestion(const char* answers) {
    return [answers](testmodal::ModalScript& script) {
        script.on<ParentPartnerQuestion>([answers](ParentPartnerQuestion* w) {
            for (const char* k = answers; *k; ++k) testinput::click(*k == 'Y' ? w->butYes() : w->butNo());
        });
    };
}
Steps pick(int line) {
    return [line](testmodal::ModalScript& script) {
        script.on<RelativeChooser>([line](RelativeChooser* w) {
            testinput::clickLine(w->relativeList(), line);
            testinput::click(w->butSelect());
        });
    };
}
Steps place(const char* answer) {
    return [answer](testmodal::ModalScript& script) {
        script.on<PositionQuestion>([answer](PositionQuestion* w) {
            testinput::retype(w->placeBox(), QString::fromLatin1(answer));
            testinput::click(w->butOK());
        });
    };
}
Steps then(std::initializer_list<Steps> steps) {
    const std::vector<Steps> all(steps);
    return [all](testmodal::ModalScript& script) {
        for (const Steps& step : all) step(script);
    };
}

const ScriptedRoad kScriptedRoads[] = {
    {"a father with two wives, the mother the childless one", writeFrankWithTwoWives, 1,
     RelativeRole::Father, 2, then({parentQuestion("Y"), pick(0)}), 4,
     "5dc655f14765099194da83e849342515abcc3de30c1d5b9c24f4a00e7ed2f5fc"},
    {"a father with two wives, the mother the one with a child", writeFrankWithTwoWives, 1,
     RelativeRole::Father, 2, then({parentQuestion("Y"), pick(1), place("2")}), 5,
     "6d3551ab35bf46520b31917b48cb9f8733bd24b8f1a7a2556b593c1a7bf53a36"},
    {"a child whose other parent is listed", writeFrankWithTwoWives, 2, RelativeRole::Child, 1,
     then({[](testmodal::ModalScript& script) {
               script.on<ChildOtherParentQuestion>([](ChildOtherParentQuestion* w) {
                   testinput::click(w->butNo());
                   testinput::click(w->butYes());
               });
           },
           pick(1), place("1")}),
     5, "b0ebf4f4f30e48e711751d27b1c5e6d8b4905b0a3d271aa3bf341850bb4bffb5"},
    {"a partner in the place of the Unknown wife", writeSamWithUnknownWife, 1, RelativeRole::Partner,
     3,
     [](testmodal::ModalScript& script) {
         script.on<UnknownPartnerQuestion>([](UnknownPartnerQuestion* w) { testinput::click(w->butYes()); });
     },
     3, "5e00747bc74b1a395910d96d7b3e7e999e5ec692db5198743992792fd5da0898"},
    {"a partner beside the Unknown wife", writeSamWithUnknownWife, 1, RelativeRole::Partner, 3,
     [](testmodal::ModalScript& script) {
         script.on<UnknownPartnerQuestion>([](UnknownPartnerQuestion* w) { testinput::click(w->butNo()); });
     },
     3, "5300be51fc9f50638765b149b6fa5275246fecb60a6fa830cc5eaba563714b1d"},
};

class ConnectResultTest : public EditorTest {
protected:
    // A fresh family with an earlier undo point, marked saved.
    void freshFamily(int selected) {
        family().folder = AppDataPath = folder.path();
        for (const QString* name : kRoadFiles) QFile::remove(folder.file(*name));
        SetUp();
        select(selected);
        ASSERT_TRUE(SaveUndoPoint(family(), QStringLiteral("Undo an earlier change")));
        family().saved = true;
        testenv::messages().clear();
    }

    void run(const ConnectRoad& road) {
        testenv::messages().setNextAnswers({mb::Yes});
        testmodal::ModalScript script;
        script.on<RelationshipChooser>(
            [](RelationshipChooser* w) { testinput::click(w->relationButton(RelativeRole::Father)); });
        script.on<FindPersonDialog>([&road](FindPersonDialog* w) {
            w->familyBox()->setText(QString::number(road.father));
            testinput::click(w->butOK());
        });
        script.on<ParentPartnerQuestion>([&road](ParentPartnerQuestion* w) {
            w->setNoticeWait([](int) {});
            for (const char* k = road.answers; *k; ++k)
                testinput::click(*k == 'Y' ? w->butYes() : w->butNo());
        });
        if (road.mother) {
            script.on<PersonEditor>([&road](PersonEditor* w) {
                if (!*road.mother) {
                    testinput::click(w->butCancel());
                    return;
                }
                type(w, PersonField::FamilyName, "Newman");
                type(w, PersonField::GivenNames, QString::fromLatin1(road.mother));
                leave(w, PersonField::GivenNames);
                testinput::click(w->butOK());
            });
            if (*road.mother)
                script.on<MarriageEditor>([](MarriageEditor* w) { testinput::click(w->butOK()); });
        }
        script.run([this] { StartConnectingPerson(family(), theMainWindow().view()); });
        EXPECT_EQ(script.done(), 3 + (road.mother ? 1 : 0) + (road.mother && *road.mother ? 1 : 0));
    }

    // Every working file, the undo set and the family file saved from them.
    QString digestOfTheFamily() {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        const auto add = [&](const QString& name, const QString& path) {
            QFile in(path);
            hash.addData(name.toUtf8());
            hash.addData(in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArrayLiteral("(none)"));
        };
        for (const QString* name : kRoadFiles) add(*name, family().folder + *name);
        const QString target = family().folder + QStringLiteral("result.tvk");
        EXPECT_TRUE(SaveFamilyFile(family(), target));
        add(QStringLiteral("family file"), target);
        QFile::remove(target);
        return QString::fromLatin1(hash.result().toHex());
    }
};

TEST_F(ConnectResultTest, EachScriptedRoadWritesTheSameBytesKeyForKey) {
    for (const ScriptedRoad& road : kScriptedRoads) {
        SCOPED_TRACE(road.name);
        freshFamily(1);
        road.writeFamily(family());
        select(road.selected);
        ASSERT_TRUE(SaveUndoPoint(family(), QStringLiteral("Undo an earlier change")));
        family().saved = true;
        testenv::messages().clear();
        testenv::messages().setNextAnswers({mb::Yes});
        testmodal::ModalScript script;
        script.on<RelationshipChooser>(
            [&road](RelationshipChooser* w) { testinput::click(w->relationButton(road.relation)); });
        script.on<FindPersonDialog>([&road](FindPersonDialog* w) {
            w->familyBox()->setText(QString::number(road.found));
            testinput::click(w->butOK());
        });
        road.rest(script);
        script.run([this] { StartConnectingPerson(family(), theMainWindow().view()); });
        EXPECT_EQ(script.done(), road.windows);
        EXPECT_EQ(digestOfTheFamily().toStdString(), road.digest);
    }
}

TEST_F(ConnectResultTest, EachRoadWritesTheSameBytesKeyForKey) {
    for (const ConnectRoad& road : kRoads) {
        SCOPED_TRACE(road.name);
        freshFamily(road.selected);
        run(road);
        EXPECT_EQ(digestOfTheFamily().toStdString(), road.digest);
    }
}

}  // namespace
}  // namespace connectresult
}  // namespace editortest
