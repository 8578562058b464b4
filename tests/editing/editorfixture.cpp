/*
 * Sets up the person editor tests: a fixed clock, the 46-person family written into the fixture's
 * folder, and the main window opened with person 1 selected. KeptFamily is taken before a road and
 * compared after it, covering the road files' bytes, the counts and the marriage table. edit
 * registers the PersonEditor handler and then any later windows on a modal script, and opens the
 * editor the main window's way. enter, type and leave move the focus as a user would. RoadTest
 * also swaps the "Unknown" pause for an empty function and clears it again on teardown.
 */
#include "editorfixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>

#include "database/messages.h"
#include "database/names.h"
#include "database/openfamily.h"
#include "database/recordfile.h"
#include "database/recordhelpers.h"
#include "editing/editing.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/clock.h"
#include "relations/childotherparentquestion.h"
#include "support/family.h"
#include "support/userinput.h"

namespace editortest {

// A file that cannot be opened is kept as nullopt, so a file that appears or vanishes during a
// road counts as a difference. Marriages are copied from 1 to lastMarriageRecord, leaving out
// index 0.
KeptFamily KeptFamily::now(const OpenFamily& family) {
    KeptFamily k;
    for (const QString* name : kRoadFiles) {
        QFile in(family.folder + *name);
        k.files.push_back(in.open(QIODevice::ReadOnly) ? std::optional(in.readAll()) : std::nullopt);
    }
    k.config = family.config;
    for (int m = 1; m <= family.lastMarriageRecord(); ++m) k.marriages.push_back(family.marriages[m]);
    return k;
}

void KeptFamily::expectSame(const KeptFamily& before) const {
    // Both snapshots come from now(), so files holds one entry per kRoadFiles item in the same
    // order. The failure names the file.
    for (size_t i = 0; i < std::size(kRoadFiles); ++i)
        EXPECT_EQ(files[i], before.files[i]) << kRoadFiles[i]->toStdString();
    EXPECT_EQ(config, before.config);
    EXPECT_EQ(marriages, before.marriages);
}

namespace {

// Persons 8..41 are fillers. Marriage 6 lists all of them as children, and marriage 5 lists 2, 4,
// 5, 6 and 43. Neither has partners.
testfamily::EncodedFamily editorFamily() {
    QList<testfamily::Person> persons = testwindow::johnAndHisElders();
    for (int n = 8; n <= 41; ++n)
        persons.append({n, QStringLiteral("Filler%1").arg(n), "NOBODY", "M", "1900", ""});
    persons.append({42, "Harold Arthur", "SMITH", "M", "3 Mar 1980", ""});
    persons.append({43, "Jane", "DOE", "F", "1982", ""});
    persons.append({44, "Amy", "SMITH", "F", "2005", ""});
    persons.append({45, "Ben", "SMITH", "M", "2008", ""});
    persons.append({46, "Carl", "SMITH", "M", "1983", ""});
    QList<testfamily::Marriage> marriages = {
        {1, 1, 2, {42, 46}, false, false, "1 May 1975"},
        {2, 3, 4, {1, 7}},
        {3, 5, 6, {3}},
        {4, 42, 43, {44, 45}},
        {5, 0, 0, {2, 4, 5, 6, 43}},
    };
    QList<int> fillers;
    for (int n = 8; n <= 41; ++n) fillers.append(n);
    marriages.append({6, 0, 0, fillers});
    return testfamily::EncodedFamily(persons, marriages);
}

}  // namespace

void EditorTest::SetUp() {
    sysclock::setFixedNow(QDateTime(QDate(2025, 6, 1), QTime(12, 0)));
    // Encoded once: the road tests write it into a fresh folder for every
    // run of a road.
    static const testfamily::EncodedFamily kFamily = editorFamily();
    kFamily.writeTo(family());
    openWindow();
    select(1);
}

void EditorTest::shape(int p, const std::function<void(PersonRecord&)>& change) {
    // An ASSERT inside this helper returns only from the helper. The test goes on but is marked
    // failed.
    ASSERT_TRUE(testfamily::changePerson(theMainWindow().family(), p, change));
}

void EditorTest::edit(int p, const std::function<void(PersonEditor*)>& act) {
    // The empty function makes the other overload skip its then step.
    edit(p, act, {});
}

void EditorTest::edit(int p, const std::function<void(PersonEditor*)>& act,
                      const std::function<void(testmodal::ModalScript&)>& then) {
    select(p);
    testmodal::ModalScript script;
    script.on<PersonEditor>(act);
    if (then) then(script);
    // The editor is opened inside run, so the script's handlers, PersonEditor first and then those
    // added by then, can answer each modal window as it appears.
    script.run([] {
        OpenFamily& family = theMainWindow().family();
        SetEditorCaption(family, Msg[msg::EditPersonCaption]);
        ShowPersonInEditor(family);
    });
}

void EditorTest::enter(PersonEditor* w, PersonField field) {
    if (QApplication::activeWindow() != w) testinput::showActive(w);
    // The notes are clicked on their viewport, because a QPlainTextEdit takes mouse clicks there.
    testinput::click(field == PersonField::Notes ? w->notes()->viewport() : w->box(field));
    EXPECT_TRUE(w->box(field)->hasFocus()) << "box " << personFieldRule(field).box;
}

void EditorTest::type(PersonEditor* w, PersonField field, const QString& text) {
    enter(w, field);
    if (field == PersonField::Notes) {
        // Ctrl+End puts the cursor at the end of the text, so the typing is appended rather than
        // inserted.
        QTest::keyClick(w->notes(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w->notes(), text);
    } else {
        testinput::retype(w->lineBox(field), text);
    }
}

void EditorTest::leave(PersonEditor* w, PersonField field) {
    // Entering first makes sure Tab leaves this box and not whichever one held the focus.
    if (!w->box(field)->hasFocus()) enter(w, field);
    testinput::tabAway(w->box(field));
}

void RoadTest::SetUp() {
    EditorTest::SetUp();
    ChildOtherParentQuestion::setUnknownPause([] {});
}

void RoadTest::TearDown() {
    // The pause is static, so it is reset before the base teardown to keep the empty one from
    // reaching later tests.
    ChildOtherParentQuestion::setUnknownPause(nullptr);
    EditorTest::TearDown();
}

}  // namespace editortest
