// The person editor's window, fields and input, opening and filling it, and
// the family panel.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include "database/dates.h"
#include "database/messages.h"
#include "database/names.h"
#include "database/notes.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/road.h"
#include "editorfixture.h"
#include "mainwindow/mainwindow.h"
#include "platform/core/helpservice.h"
#include "platform/core/messagebox.h"
#include "platform/gui/twips.h"
#include "relations/connectingroads.h"
#include "relations/relations.h"
#include "support/family.h"
#include "support/listsequence.h"
#include "support/modal.h"
#include "support/testenv.h"
#include "support/userinput.h"

namespace editortest {
namespace {

// Harold's full record: every field of the field table holds something.
void giveHaroldEveryField(const OpenFamily& family) {
    // Every text field of person 42 gets a value so each box can be checked against it. The phone
    // text is longer than the twenty characters the phone box accepts by typing. InterDate is left
    // empty, so the first test sees no burial date.
    EditorTest::shape(42, [&family](PersonRecord& r) {
        r.BirthPlace = "Leeds";
        r.Bap = "Yes";
        r.DOBap = "9 Apr 1980";
        r.Baptisplace = "St Mary's";
        r.Occupation = "Joiner";
        r.CurrAddress = "12 High Street";
        r.Phone = "0113 496 0000 extension 12345 via switchboard";
        r.Source = "Parish register";
        r.DeathPlace = "Harrogate";
        r.InterDate = "";
        r.AutoCapOff = 0;
        // notesChain writes the text into the notes file of the family's folder and returns the
        // first link. The CRLF pair must come back unchanged in the Notes box.
        r.FirstNote = testfamily::notesChain(42, QStringLiteral("First line\r\nSecond line"),
                                             family.folder + files::Notes);
    });
}

using Texts = std::map<PersonField, QString>;

// Checks only the fields listed, not the whole table. Each failure names the box's object name
// taken from the field rule, so the failing row can be found.
void expectBoxes(PersonEditor* w, const Texts& expected) {
    for (const auto& [field, text] : expected)
        EXPECT_EQ(w->boxText(field), text) << "Text" << personFieldRule(field).box;
}

// Adds nothing to EditorTest; it only gives this file's tests their own suite name.
class EditorWindowTest : public EditorTest {};

// Opens person 42 for editing with every field filled and checks the window before anything is
// typed.
TEST_F(EditorWindowTest, EditingShowsEveryFieldTheNumberAndTheFamilyPanel) {
    giveHaroldEveryField(family());
    edit(42, [](PersonEditor* w) {
        EXPECT_EQ(w->windowTitle(), "Edit Person Form");
        EXPECT_EQ(w->statusLine()->texts().last(), " Edit the Record of Harold Arthur SMITH");
        // The two spaces before 42 are part of the expected text, unlike the single space before
        // 47 in the adding test below.
        EXPECT_EQ(w->personNumberLine()->texts(), QStringList{"Person Number  42"});
        expectBoxes(w, {{PersonField::FamilyName, "SMITH"},
                        {PersonField::GivenNames, "Harold Arthur"},
                        {PersonField::BirthDate, "3 Mar 1980"},
                        {PersonField::DeathDate, ""},
                        {PersonField::BirthPlace, "Leeds"},
                        {PersonField::Baptised, "Yes"},
                        {PersonField::BaptismDate, "9 Apr 1980"},
                        {PersonField::BaptismPlace, "St Mary's"},
                        {PersonField::DeathPlace, "Harrogate"},
                        {PersonField::Occupation, "Joiner"},
                        {PersonField::Address, "12 High Street"},
                        {PersonField::Phone, "0113 496 0000 extension 12345 via switchboard"},
                        {PersonField::Source, "Parish register"},
                        {PersonField::Notes, "First line\r\nSecond line"}});
        // Living: address and phone rows, not the death rows.
        for (const PersonField f : {PersonField::Address, PersonField::Phone})
            EXPECT_FALSE(w->box(f)->isHidden()) << personFieldRule(f).box;
        // The death place box is hidden for a living person even though expectBoxes found its text
        // filled in. Hiding a row does not empty it.
        for (const PersonField f :
             {PersonField::DeathPlace, PersonField::BurialDate, PersonField::BurialPlace})
            EXPECT_TRUE(w->box(f)->isHidden()) << personFieldRule(f).box;
        // Mother comes first and father second, each on its own line.
        EXPECT_EQ(w->parentNames()->texts(), (QStringList{"Mother Is Mary JONES", "Father Is John SMITH"}));
        // A living person "has" partners, where a dead one "had" them. The partner count and the
        // children count are split over two lines.
        EXPECT_EQ(w->partnersAndChildren()->texts(),
                  (QStringList{"Harold Arthur SMITH has 1 partner", "and 2 children."}));
        EXPECT_EQ(w->ageLine()->texts(), QStringList{"Age 45"});
        // Captions of the baptism rows are joining words, not field names, so the date and place
        // read as one sentence after the Baptised box.
        EXPECT_EQ(w->caption(PersonField::FamilyName)->text(), "Family Name: ");
        EXPECT_EQ(w->caption(PersonField::BaptismDate)->text(), " on ");
        EXPECT_EQ(w->caption(PersonField::BaptismPlace)->text(), " at ");
        EXPECT_TRUE(w->butChildren()->isEnabled());
        EXPECT_TRUE(w->butPartners()->isEnabled());
        EXPECT_TRUE(w->butParents()->isEnabled());
        EXPECT_TRUE(w->butSiblings()->isEnabled());
        // OK stays disabled and dataChanged stays false because filling the boxes on opening
        // counts as no change.
        EXPECT_FALSE(w->butOK()->isEnabled());
        EXPECT_FALSE(w->dataChanged());
        // Opening the editor does not call the help service, which still reports context 0. The
        // window's own context is 300 when editing and 200 when adding.
        EXPECT_EQ(testenv::help().lastContext(), 0);
        EXPECT_EQ(w->helpContext(), 300);
        // No answer is queued here because nothing was typed; tests that type something queue a
        // Yes before pressing Cancel.
        testinput::click(w->butCancel());
    });
}

// The editor works on the family that asks for it: asked by another family,
// the one loaded for the first is unloaded and a new one loaded for the
// other; asked again by the same family, it is the same window.
TEST_F(EditorWindowTest, TheEditorWorksOnTheFamilyThatAsksForIt) {
    // A second family in a folder of its own, so the editor has two families to choose between.
    testfamily::WorkFolder other;
    // QPointer becomes null if the first editor is deleted when it is unloaded. That is why the
    // check below accepts either a null pointer or an unloaded window.
    const QPointer<PersonEditor> first = &personEditor(family());
    ASSERT_EQ(&first->family(), &family());
    PersonEditor& forOther = personEditor(other.family());
    EXPECT_EQ(&forOther.family(), &other.family());
    // The road built for the new editor must point at the other family too, not at the one first
    // loaded.
    EXPECT_EQ(&forOther.road().family(), &other.family());
    EXPECT_TRUE(!first || first->unloaded());
    // Asking again for the same family returns the same window rather than building another.
    EXPECT_EQ(&personEditor(other.family()), &forOther);
    EXPECT_EQ(loadedPersonEditor(), &forOther);
}

TEST_F(EditorWindowTest, ADeadPersonShowsTheDeathRowsAndHad) {
    giveHaroldEveryField(family());
    // A date of death makes the person dead. The interment date and place fill the burial rows,
    // which stay hidden while DOD is empty.
    shape(42, [](PersonRecord& r) {
        r.DOD = "4 Apr 2020";
        r.InterDate = "10 Apr 2020";
        r.InteredPlace = "Leeds cemetery";
    });
    edit(42, [](PersonEditor* w) {
        expectBoxes(w, {{PersonField::DeathDate, "4 Apr 2020"},
                        {PersonField::DeathPlace, "Harrogate"},
                        {PersonField::BurialDate, "10 Apr 2020"},
                        {PersonField::BurialPlace, "Leeds cemetery"}});
        for (const PersonField f :
             {PersonField::DeathPlace, PersonField::BurialDate, PersonField::BurialPlace})
            EXPECT_FALSE(w->box(f)->isHidden()) << personFieldRule(f).box;
        for (const PersonField f : {PersonField::Address, PersonField::Phone})
            EXPECT_TRUE(w->box(f)->isHidden()) << personFieldRule(f).box;
        // Captions follow their boxes: shown with the death rows, hidden with the address rows.
        for (const PersonField f :
             {PersonField::DeathPlace, PersonField::BurialDate, PersonField::BurialPlace})
            EXPECT_FALSE(w->caption(f)->isHidden()) << personFieldRule(f).label;
        for (const PersonField f : {PersonField::Address, PersonField::Phone})
            EXPECT_TRUE(w->caption(f)->isHidden()) << personFieldRule(f).label;
        // With a date of death set, the partner line switches to the past tense.
        EXPECT_EQ(w->partnersAndChildren()->texts().first(), "Harold Arthur SMITH had 1 partner");
        // For a dead person the age runs from birth to death, not to today. From 3 Mar 1980 to 4
        // Apr 2020 YearsBetweenText gives " 40" with a leading space, so the line reads "Age  40".
        EXPECT_EQ(w->ageLine()->texts(), QStringList{"Age " + YearsBetweenText("3 Mar 1980", "4 Apr 2020")});
        EXPECT_EQ(YearsBetweenText("3 Mar 1980", "4 Apr 2020"), " 40");
        testinput::click(w->butCancel());
    });
}

TEST_F(EditorWindowTest, FamilyPanelLinesFollowPartnersChildrenAndParents) {
    // John: three partners, living; his own parents Robert and Ann.
    testfamily::write(
        family(),
        {
            {1, "John", "SMITH", "M", "", ""},
            {2, "Mary", "JONES", "F", "", ""},
            {3, "Kate", "WEST", "F", "", ""},
            {4, "Lucy", "EAST", "F", "", ""},
            {5, "Tom", "SMITH", "M", "2000", ""},
            {6, "Robert", "SMITH", "M", "", ""},
        },
        {{1, 1, 2, {5}}, {2, 1, 3, {}}, {3, 1, 4, {}}, {4, 6, 0, {1}}, {5, 0, 0, {2, 3, 4, 6}}});
    // Marriages one to three pair person 1 with persons 2, 3 and 4, with person 5 as the only
    // child. Marriage four gives person 1 person 6 as father and no mother.
    select(1);
    edit(1, [](PersonEditor* w) {
        // With more than one partner the line reads "has had"; one child takes the singular
        // "child."
        EXPECT_EQ(w->partnersAndChildren()->texts(),
                  (QStringList{"John SMITH has had 3 partners", "and 1 child."}));
        // Only a father: his line at the bottom, nothing at the top.
        EXPECT_EQ(w->parentNames()->texts(), QStringList{"Father Is Robert SMITH"});
        // No birth date: the age of a person born on an unknown date.
        EXPECT_EQ(w->ageLine()->texts(), QStringList{"Age " + YearsBetweenText(UnknownDate, "")});
        EXPECT_TRUE(w->butChildren()->isEnabled());
        testinput::click(w->butCancel());
    });
    // Person 5 has no partner and no children, and is the only child of marriage one. So the panel
    // lines are empty and the children, partners and siblings buttons are all disabled.
    edit(5, [](PersonEditor* w) {
        EXPECT_TRUE(w->partnersAndChildren()->texts().isEmpty());
        EXPECT_FALSE(w->butChildren()->isEnabled());
        EXPECT_FALSE(w->butPartners()->isEnabled());
        EXPECT_FALSE(w->butSiblings()->isEnabled());
        testinput::click(w->butCancel());
    });
}

TEST_F(EditorWindowTest, AddingAChildShowsTheRoleCaptionAndTheNextNumber) {
    // An adding road for a child. AskNewPerson reads kind, role and addingChild from it to choose
    // the title, the status caption and the empty form.
    Road road(family());
    road.kind = RoadKind::Adding;
    road.setRole(RelativeRole::Child);
    road.addingChild = true;
    // The script's handler runs when a PersonEditor opens modally inside script.run. Without it,
    // the modal window would wait for input.
    testmodal::ModalScript script;
    script.on<PersonEditor>([](PersonEditor* w) {
        EXPECT_EQ(w->windowTitle(), "Add Person Form");
        EXPECT_EQ(w->statusLine()->texts(), QStringList{" Add a Child for John SMITH"});
        // 47 is the number the new person would be given, shown before anything is saved.
        EXPECT_EQ(w->personNumberLine()->texts(), QStringList{"Person Number 47"});
        // The opening fills nothing; the activation gives a child his father's name.
        for (const PersonFieldRule& rule : personFieldTable()) {
            // Family name is skipped because activation copies the father's surname into it. Sex
            // is skipped as well, so only the remaining boxes must be empty.
            if (rule.field == PersonField::FamilyName || rule.field == PersonField::Sex) continue;
            EXPECT_EQ(w->boxText(rule.field), "") << rule.box;
        }
        EXPECT_EQ(w->boxText(PersonField::FamilyName), "SMITH");
        // static_cast to QWidget* gives the braced list one element type, which the range-for over
        // an initializer_list needs. While adding, the family, age, browse and relatives panels
        // and the children button are all hidden.
        for (QWidget* hidden :
             {static_cast<QWidget*>(w->familyPanel()), static_cast<QWidget*>(w->ageLine()),
              static_cast<QWidget*>(w->browsePanel()), static_cast<QWidget*>(w->relativesPanel()),
              static_cast<QWidget*>(w->butChildren())})
            EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
        // Positions are compared in twips, so the layout is checked in the units the form was laid
        // out in. Configure sits 430 below Cancel, Help 850 below Configure, and the notes box is
        // 2900 high.
        EXPECT_DOUBLE_EQ(twips::top(w->butConfigure()), twips::top(w->butCancel()) + 430);
        EXPECT_DOUBLE_EQ(twips::top(w->butHelp()), twips::top(w->butConfigure()) + 850);
        EXPECT_DOUBLE_EQ(twips::height(w->notes()), 2900);
        EXPECT_EQ(w->helpContext(), 200);
        testenv::messages().setNextAnswers({mb::Yes});
        testinput::click(w->butCancel());
    });
    // Cancelling the new person leaves typed without a value, so no record comes back from
    // AskNewPerson.
    script.run([&] { EXPECT_FALSE(AskNewPerson(road, NoTakeBack, NoTakeBack).typed.has_value()); });
}

TEST_F(EditorWindowTest, RoleCaptionsOfTheOtherRoles) {
    // One expected status caption per role. The leading and trailing spaces are part of the text.
    struct Case {
        RelativeRole role;
        QStringList caption;
    } cases[] = {
        {RelativeRole::Unrelated, {" Add an Unrelated Person "}},
        {RelativeRole::None, {"Add the first person to the records"}},
        {RelativeRole::Mother, {" Add a Mother for John SMITH"}},
    };
    // Each case gets a fresh road and script, so a role set in one case cannot carry over to the
    // next.
    for (const Case& c : cases) {
        Road road(family());
        road.kind = RoadKind::Adding;
        road.setRole(c.role);
        testmodal::ModalScript script;
        script.on<PersonEditor>([&](PersonEditor* w) {
            EXPECT_EQ(w->statusLine()->texts(), c.caption);
            testinput::click(w->butCancel());
        });
        script.run([&] { EXPECT_FALSE(AskNewPerson(road, NoTakeBack, NoTakeBack).typed.has_value()); });
    }
}

TEST_F(EditorWindowTest, TypingFollowsTheFieldRules) {
    edit(42, [](PersonEditor* w) {
        // Baptised: the first letter decides, only Yes, No or nothing stands there.
        type(w, PersonField::Baptised, "n");
        // The box shows "No" but the record stores "No " with a trailing space. Later checks on
        // the record therefore pass through Trim.
        EXPECT_EQ(w->boxText(PersonField::Baptised), "No");
        EXPECT_EQ(w->person().Bap.str(), "No ");
        // Answering No hides the baptism date and place and empties both boxes.
        for (const PersonField f : {PersonField::BaptismDate, PersonField::BaptismPlace}) {
            EXPECT_TRUE(w->box(f)->isHidden());
            EXPECT_EQ(w->boxText(f), "");
        }
        EXPECT_TRUE(w->caption(PersonField::BaptismDate)->isHidden());
        type(w, PersonField::Baptised, "y");
        EXPECT_EQ(w->boxText(PersonField::Baptised), "Yes");
        EXPECT_FALSE(w->box(PersonField::BaptismDate)->isHidden());
        // A first letter other than y or n is refused, and the box keeps "Yes".
        type(w, PersonField::Baptised, "x");
        EXPECT_EQ(w->boxText(PersonField::Baptised), "Yes");
        QTest::keyClick(w->lineBox(PersonField::Baptised), Qt::Key_Delete);
        EXPECT_EQ(w->boxText(PersonField::Baptised), "");
        EXPECT_EQ(Trim(w->person().Bap), "");
        // Clearing the Baptised box counts as a change, which enables OK.
        EXPECT_TRUE(w->dataChanged());
        EXPECT_TRUE(w->butOK()->isEnabled());

        // A birth date of "?" is born, date unknown.
        type(w, PersonField::BirthDate, "?");
        leave(w, PersonField::BirthDate);
        EXPECT_EQ(w->boxText(PersonField::BirthDate), "? ??? ????");
        EXPECT_EQ(Trim(w->person().DOB), "? ??? ????");

        // Clearing the death date takes the burial date with it and brings
        // back the address rows; the places stay.
        type(w, PersonField::DeathDate, "1 Jan 2020");
        // Leaving the death date with a date in it shows the burial rows.
        leave(w, PersonField::DeathDate);
        EXPECT_FALSE(w->box(PersonField::BurialDate)->isHidden());
        type(w, PersonField::BurialPlace, "Leeds cemetery");
        leave(w, PersonField::BurialPlace);
        // Entering a burial place fills the empty burial date box with the unknown date. The
        // record only gets that date once the burial date box is left as well.
        EXPECT_EQ(w->boxText(PersonField::BurialDate), "? ??? ????");
        leave(w, PersonField::BurialDate);
        EXPECT_EQ(Trim(w->person().InterDate), "? ??? ????");
        // Emptying the death date empties the burial date in box and record. The burial place text
        // stays, the address rows come back and the burial date row hides again.
        type(w, PersonField::DeathDate, "");
        leave(w, PersonField::DeathDate);
        EXPECT_EQ(w->boxText(PersonField::BurialDate), "");
        EXPECT_EQ(Trim(w->person().InterDate), "");
        EXPECT_EQ(Trim(w->person().DOD), "");
        EXPECT_EQ(w->boxText(PersonField::BurialPlace), "Leeds cemetery");
        EXPECT_FALSE(w->box(PersonField::Address)->isHidden());
        EXPECT_TRUE(w->box(PersonField::BurialDate)->isHidden());

        testenv::messages().setNextAnswers({mb::Yes});
        testinput::click(w->butCancel());
    });
    // The sex box, open to typing while the person has no partner, takes
    // any text.
    edit(46, [](PersonEditor* w) {
        // ASSERT stops this block if person 46's sex box is hidden, since typing into it would
        // then test nothing.
        ASSERT_FALSE(w->box(PersonField::Sex)->isHidden());
        type(w, PersonField::Sex, "female");
        leave(w, PersonField::Sex);
        // "female" is shown as "Female" and stored as "F". Unknown text shows "Not Set" and stores
        // a single space.
        EXPECT_EQ(w->boxText(PersonField::Sex), "Female");
        EXPECT_EQ(w->person().Sex.str(), "F");
        type(w, PersonField::Sex, "xyz");
        leave(w, PersonField::Sex);
        EXPECT_EQ(w->boxText(PersonField::Sex), "Not Set");
        EXPECT_EQ(w->person().Sex.str(), " ");

        testenv::messages().setNextAnswers({mb::Yes});
        testinput::click(w->butCancel());
    });
}

TEST_F(EditorWindowTest, AutoCapitalisationOnLeavingANameBox) {
    // Each case sets the check box, types, leaves the family name box and compares the result.
    struct Case {
        const char* typed;
        bool autoCap;
        const char* left;
    } cases[] = {
        {"van der berg", true, "Van Der Berg"},
        {"mary-anne", true, "Mary-anne"},
        {"McDONALD", true, "McDONALD"},
        {"  van der berg ", false, "van der berg"},
        {"x ", true, "X"},
    };
    edit(42, [&](PersonEditor* w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            // The check box is set in every case because the previous case may have left it in the
            // other state.
            testinput::setChecked(w->autoCapCheckBox(), c.autoCap);
            type(w, PersonField::FamilyName, c.typed);
            leave(w, PersonField::FamilyName);
            EXPECT_EQ(w->boxText(PersonField::FamilyName), c.left);
            // The stored family name matches the box once trimmed, so capitalising happens before
            // the value is stored.
            EXPECT_EQ(Trim(w->person().FamName), c.left);
        }
        testenv::messages().setNextAnswers({mb::Yes});
        testinput::click(w->butCancel());
    });
}

// A quick-recall text that would not fit a field whole does not go in, as
// the marriage editor's place refuses one: the record would keep only its
// start. Where it fits it goes in whole.
TEST_F(EditorWindowTest, AQuickRecallTextThatDoesNotFitTheFieldWholeGoesNotIn) {
    // A 45-character text for quick key 5. With the typed "ab" around it the result would be 47
    // characters.
    QuickKeyTexts[5] = QString(45, u'q');
    edit(46, [](PersonEditor* w) {
        const struct {
            PersonField field;
            bool fits;
        } cases[] = {
            {PersonField::FamilyName, false}, {PersonField::GivenNames, false}, {PersonField::Source, false},
            {PersonField::BirthPlace, true},  {PersonField::Occupation, true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(personFieldRule(c.field).box);
            type(w, c.field, "ab");
            // Left puts the caret between a and b, and F5 recalls QuickKeyTexts[5] at the caret.
            QTest::keyClick(w->lineBox(c.field), Qt::Key_Left);
            QTest::keyClick(w->lineBox(c.field), Qt::Key_F5);
            EXPECT_EQ(w->boxText(c.field), c.fits ? "a" + QString(45, u'q') + "b" : QStringLiteral("ab"));
        }
        testenv::messages().setNextAnswers({mb::Yes});
        testinput::click(w->butCancel());
    });
    // QuickKeyTexts is global. It is emptied so later tests start without the recalled text.
    QuickKeyTexts[5].clear();
}

TEST_F(EditorWindowTest, QuickRecallKeysInsertAtTheCaretOnlyWhereAllowed) {
    QuickKeyTexts[5] = QStringLiteral("Yorkshire");
    // Quick text 6 starts with a NUL character, which must stop the insertion entirely.
    QuickKeyTexts[6] = QString(QChar(0)) + "x";
    // Carl has no partner: his sex box is open to typing.
    edit(46, [](PersonEditor* w) {
        // Collects each field tried, so the count check at the end proves no visible field was
        // skipped and none tried twice.
        QList<PersonField> tried;
        const auto tryKeys = [w, &tried](PersonField i) {
            SCOPED_TRACE(personFieldRule(i).box);
            tried.append(i);
            using F = PersonField;
            // Date boxes, Baptised, Phone and Sex refuse quick texts, and every other field takes
            // them.
            const bool allowed = !(i == F::BirthDate || i == F::DeathDate || i == F::Baptised ||
                                   i == F::BurialDate || i == F::Phone || i == F::Sex);
            // Notes is a multi-line box reached through notes(), not lineBox. It is emptied with
            // Ctrl+A and Backspace instead of retype.
            if (i == PersonField::Notes) {
                type(w, i, "ab");
                QTest::keyClick(w->notes(), Qt::Key_Left);
                QTest::keyClick(w->notes(), Qt::Key_F5);
                EXPECT_EQ(w->boxText(i), allowed ? "aYorkshireb" : "ab");
                QTest::keyClick(w->notes(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(w->notes(), Qt::Key_Backspace);
                return;
            }
            // The original text is kept so it can be put back afterwards and the record stays as
            // it was.
            const QString before = w->boxText(i);
            type(w, i, "ab");
            QTest::keyClick(w->lineBox(i), Qt::Key_Left);
            QTest::keyClick(w->lineBox(i), Qt::Key_F5);
            // The typed limit may cut a long insertion in short boxes; the
            // test looks only at whether anything went in.
            if (allowed)
                EXPECT_TRUE(w->boxText(i).startsWith("aYork")) << w->boxText(i).toStdString();
            else
                EXPECT_EQ(w->boxText(i), "ab");
            // A quick text holding NUL inserts nothing.
            testinput::retype(w->lineBox(i), "ab");
            // F6 recalls the text starting with NUL, and the box must still read "ab".
            QTest::keyClick(w->lineBox(i), Qt::Key_F6);
            EXPECT_EQ(w->boxText(i), "ab");
            // Given back its text, the box stores nothing new when it is left.
            testinput::retype(w->lineBox(i), before);
        };
        // Boxes hidden for a living person are skipped here and tried after a death date makes
        // them visible.
        for (const PersonFieldRule& rule : personFieldTable()) {
            // Baptised keeps only Yes, No or nothing.
            if (rule.field == PersonField::Baptised) continue;
            if (!w->box(rule.field)->isHidden()) tryKeys(rule.field);
        }
        // A death date brings up the death and burial rows.
        type(w, PersonField::DeathDate, "1 Jan 2020");
        leave(w, PersonField::DeathDate);
        for (const PersonField f :
             {PersonField::DeathPlace, PersonField::BurialDate, PersonField::BurialPlace})
            tryKeys(f);
        // Every field but Baptised has been tried exactly once: the address and phone rows in the
        // loop, the death rows after it.
        EXPECT_EQ(tried.size(), PersonFieldCount - 1);
        testenv::messages().setNextAnswers({mb::Yes});
        testinput::click(w->butCancel());
    });
    // With 116 the text of quick key 5 is appended to "x". With 113 or 124 an empty string comes
    // back, not the input.
    EXPECT_EQ(AppendQuickKeyText(116, "x"), "xYorkshire");
    EXPECT_EQ(AppendQuickKeyText(113, "x"), "");
    EXPECT_EQ(AppendQuickKeyText(124, "x"), "");
}

TEST_F(EditorWindowTest, TheDateOrderCheckReportsTheFirstViolation) {
    struct Case {
        const char *birth, *death, *baptism, *burial;
        std::optional<PersonField> result;
        const char* message;
    } cases[] = {
        {"1 Jan 1950", "1 Jan 1940", "1 Jan 1930", "", PersonField::BirthDate,
         "The birthdate is after the date of death."},
        {"1 Jan 1950", "", "1 Jan 1940", "", PersonField::BaptismDate,
         "The birthdate is after the baptised date."},
        {"1 Jan 1950", "", "", "1 Jan 1940", PersonField::BurialDate,
         "The birthdate is after the interment date."},
        {"1 Jan 1950", "1 Jan 1960", "1 Jan 1970", "", PersonField::BaptismDate,
         "The baptised is after the date of death."},
        {"1 Jan 1950", "", "1 Jan 1970", "1 Jan 1960", PersonField::BaptismDate,
         "The baptised date is after the interment date."},
        {"1 Jan 1950", "1 Jan 1970", "", "1 Jan 1960", PersonField::BurialDate,
         "The date of death is after the interment date."},
        {"1 Jan 1950", "? ??? ????", "1 Jan 1951", "", std::nullopt, nullptr},
        {"", "1 Jan 1940", "", "", std::nullopt, nullptr},
    };
    // One editor serves every case. The dates go straight into person(), so only checkDateOrder is
    // tested, not the boxes.
    PersonEditor& w = personEditor(family());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "in order");
        // Requests are cleared each case, so the size check counts only the message from this
        // case.
        testenv::messages().clear();
        if (c.message) testenv::messages().setNextAnswers({mb::OK});
        w.person().DOB = c.birth;
        w.person().DOD = c.death;
        w.person().DOBap = c.baptism;
        w.person().InterDate = c.burial;
        EXPECT_EQ(w.checkDateOrder(), c.result);
        const auto& asked = testenv::messages().requests();
        // ASSERT stops the case before asked[0] is read when no request was made.
        ASSERT_EQ(asked.size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(asked[0].text, c.message);
            EXPECT_EQ(asked[0].title, "Date Error");
            EXPECT_EQ(asked[0].buttons(), mb::OKOnly);
        }
    }
}

TEST_F(EditorWindowTest, ALongStoredPhoneAndTheStoredFamilyNameSurviveASave) {
    const QString phone = QStringLiteral("0113 496 0000 extension 12345 via switchboard ab");
    // 48 characters, far longer than the twenty the phone box accepts by typing.
    ASSERT_EQ(phone.size(), 48);
    shape(42, [&](PersonRecord& r) {
        r.Phone = phone;
        r.FamName = "van der Berg";
    });
    // With UCaseFamname set, the family name is shown in capitals although the record keeps its
    // mixed case.
    UCaseFamname = true;
    edit(42, [](PersonEditor* w) {
        EXPECT_EQ(w->boxText(PersonField::FamilyName), "VAN DER BERG");
        type(w, PersonField::Occupation, "Carpenter");
        leave(w, PersonField::Occupation);
        // Leaving the phone and family name boxes without typing must not write back the shortened
        // or upper-case forms. The disk checks below prove the stored values survive.
        leave(w, PersonField::Phone);
        leave(w, PersonField::FamilyName);
        testinput::click(w->butOK());
    });
    // Read back from disk after OK, so the save itself is tested and not only the record in
    // memory.
    const PersonRecord stored = testfamily::personOnDisk(family(), 42);
    EXPECT_EQ(stored.Phone.str(), phone);
    EXPECT_EQ(Trim(stored.FamName), "van der Berg");
    EXPECT_EQ(Trim(stored.Occupation), "Carpenter");
}

TEST_F(EditorWindowTest, ThePhoneBoxTakesTwentyTypedCharacters) {
    edit(42, [](PersonEditor* w) {
        // Twenty-four digits typed, twenty kept: the box cuts typing at twenty characters.
        type(w, PersonField::Phone, "123456789012345678901234");
        EXPECT_EQ(w->boxText(PersonField::Phone), "12345678901234567890");
        testenv::messages().setNextAnswers({mb::Yes});
        testinput::click(w->butCancel());
    });
}

TEST_F(EditorWindowTest, NotesKeepCrLfAndEnterStartsANewLine) {
    edit(42, [](PersonEditor* w) {
        type(w, PersonField::Notes, "one");
        // Return inserts a line break stored as CR LF, instead of moving the focus as it does in
        // line boxes.
        QTest::keyClick(w->notes(), Qt::Key_Return);
        QTest::keyClicks(w->notes(), "two");
        EXPECT_EQ(w->boxText(PersonField::Notes), "one\r\ntwo");
        EXPECT_TRUE(w->notesChanged());
        // notesText holds the box text only once the box is left.
        leave(w, PersonField::Notes);
        EXPECT_EQ(w->notesText(), "one\r\ntwo");
        testinput::click(w->butOK());
    });
    const PersonRecord stored = testfamily::personOnDisk(family(), 42);
    // The saved note is read back through the record's FirstNote link in the family's notes file.
    EXPECT_EQ(ReadNotes(42, stored.FirstNote, family().folder + files::Notes).shown(), "one\r\ntwo");
}

// Each field keeps the object names other windows and tests find it by, and
// Tab walks the shown boxes in the order of the rows, the sex button before
// the sex box.
TEST_F(EditorWindowTest, EachFieldKeepsItsObjectNamesAndTabWalksThemInOrder) {
    using F = PersonField;
    // Rows in tab order with their object names. Box and caption numbers do not follow the row
    // order, so they cannot be derived from it.
    const struct {
        PersonField field;
        const char* box;
        const char* caption;
    } inTabOrder[] = {
        {F::FamilyName, "Text0", "Label10"},    {F::GivenNames, "Text1", "Label11"},
        {F::Sex, "Text16", "Label12"},          {F::BirthDate, "Text2", "Label13"},
        {F::DeathDate, "Text3", "Label14"},     {F::BirthPlace, "Text4", "Label15"},
        {F::Baptised, "Text5", "Label16"},      {F::BaptismDate, "Text6", "Label19"},
        {F::BaptismPlace, "Text7", "Label113"}, {F::Address, "Text12", "Label114"},
        {F::Phone, "Text13", "Label115"},       {F::DeathPlace, "Text8", "Label111"},
        {F::BurialDate, "Text9", "Label112"},   {F::BurialPlace, "Text10", "Label118"},
        {F::Occupation, "Text11", "Label110"},  {F::Source, "Text14", "Label116"},
        {F::Notes, "Text15", "Label117"},
    };
    // Carl has no partner: the sex button and box take the focus.
    edit(46, [&inTabOrder](PersonEditor* w) {
        for (const auto& row : inTabOrder) {
            SCOPED_TRACE(row.box);
            // Each accessor must return the same widget that findChild finds by object name.
            EXPECT_EQ(w->findChild<QWidget*>(row.box), w->box(row.field));
            EXPECT_EQ(w->findChild<QLabel*>(row.caption), w->caption(row.field));
        }
        enter(w, F::FamilyName);
        for (const auto& row : inTabOrder) {
            SCOPED_TRACE(row.box);
            // The starting row and hidden rows, such as the death rows of a living person, get no
            // Tab of their own.
            if (row.field == F::FamilyName || w->box(row.field)->isHidden()) continue;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // The sex button takes the focus before the sex box, so one extra Tab is needed to
            // reach the box.
            if (row.field == F::Sex) {
                EXPECT_EQ(QApplication::focusWidget(), w->butSex());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            EXPECT_EQ(QApplication::focusWidget(), w->box(row.field));
        }
        testinput::click(w->butCancel());
    });
}

TEST_F(EditorWindowTest, EnterAndArrowsMoveTheFocusLikeTab) {
    edit(42, [](PersonEditor* w) {
        enter(w, PersonField::BirthPlace);
        // Return in a line box moves on as Tab does. Up goes back a box and Down goes forward
        // again.
        QTest::keyClick(w->lineBox(PersonField::BirthPlace), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w->box(PersonField::Baptised));
        QTest::keyClick(w->lineBox(PersonField::Baptised), Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget(), w->box(PersonField::BirthPlace));
        QTest::keyClick(w->lineBox(PersonField::BirthPlace), Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), w->box(PersonField::Baptised));
        testinput::click(w->butCancel());
    });
}

TEST_F(EditorWindowTest, FocusHintsFollowThePromptsSwitchButHoverPromptsDoNot) {
    edit(42, [this](PersonEditor* w) {
        // With prompts on, entering a box writes its hint to the main window's prompt line and
        // sets it as the box's tooltip.
        family().config.EnblPrompts = 1;
        enter(w, PersonField::BirthDate);
        EXPECT_EQ(theMainWindow().promptLine()->text(), Msg[msg::UnknownDateFiguresHint]);
        EXPECT_EQ(w->lineBox(PersonField::BirthDate)->toolTip(), Msg[msg::UnknownDateFiguresHint]);
        family().config.EnblPrompts = 0;
        // With prompts off, a marker text shows that entering a box leaves the prompt line alone.
        theMainWindow().setPrompt("unchanged");
        enter(w, PersonField::BirthPlace);
        EXPECT_EQ(theMainWindow().promptLine()->text(), "unchanged");
        // Hovering over a button still writes the prompt even with prompts off, but no tooltip is
        // set then.
        testinput::hover(w->butOK());
        EXPECT_EQ(theMainWindow().promptLine()->text(), Msg[msg::SaveAndReturnHint]);
        EXPECT_EQ(w->butOK()->toolTip(), "");
        family().config.EnblPrompts = 1;
        testinput::hover(w->butCancel());
        EXPECT_EQ(w->butCancel()->toolTip(), "Close this form.");
        EXPECT_EQ(theMainWindow().promptLine()->text(), Msg[msg::DiscardAndReturnHint]);
        // Both the partners tooltip and the prompt carry the person's full name.
        testinput::hover(w->butPartners());
        EXPECT_EQ(w->butPartners()->toolTip(), "Display partners of Harold Arthur SMITH");
        EXPECT_EQ(theMainWindow().promptLine()->text(),
                  "Display and select the partner(s) of Harold Arthur SMITH");
        testinput::click(w->butCancel());
    });
}

TEST_F(EditorWindowTest, TheChildListGathersChildrenOfEveryMarriageAndStopsAtFortyOne) {
    select(42);
    // Two partners, and marriage 6's husband set to 42, so the fixture's filler children count as
    // his as well.
    shape(42, [](PersonRecord& r) { r.NumPartners = 2; });
    family().marriages[6].Husband = 42;  // the fillers become his children too
    const Children gathered = ListChildrenOfSelected(family());
    // 36 children gathered over both marriages. Only their first three places are checked.
    ASSERT_EQ(gathered.count, 36);
    EXPECT_FALSE(gathered.overflowed);
    EXPECT_EQ(gathered.people[0], 44);
    EXPECT_EQ(gathered.people[1], 45);
    EXPECT_EQ(gathered.people[2], 8);
    // Seven more children in a third family make 43: one message, 41 kept.
    family().marriages[7] = MarriageRecord();
    family().marriages[7].MarNum = 7;
    family().marriages[7].Wife = 42;
    family().marriages[7].NumKids = 7;
    for (int k = 0; k < 7; ++k) family().marriages[7].Kids[k] = 2;
    // MarriageCount is raised so marriage 7 is scanned. The count rising past 36 shows it is found
    // even though NumPartners stays 2.
    family().config.MarriageCount = 7;
    testenv::messages().setNextAnswers({mb::OK});
    const Children full = ListChildrenOfSelected(family());
    // The list stops at 41, sets overflowed and raises exactly one message.
    EXPECT_EQ(full.count, 41);
    EXPECT_TRUE(full.overflowed);
    const auto& asked = testenv::messages().requests();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].title, "Torvak Family Tree");
    EXPECT_TRUE(asked[0].text.startsWith("An error has occured selecting this person for editing."));
    EXPECT_TRUE(asked[0].text.contains("ListError() selecting Harold Arthur SMITH for editing.'"));
}

TEST_F(EditorWindowTest, AskChildPositionListsTheCouplesChildrenAndTheBlankRow) {
    testlist::Shown shown;
    select(42);
    Road road(family());
    {
        testmodal::ModalScript script;
        // Records what the list box showed: caption, rows, question and the number of times it was
        // shown.
        testlist::expect(script, shown);
        // Couple 4's children come first, one row each, with a number, tabs and a person number,
        // then a blank row for the new child's place. That makes three rows and the range "(1 -
        // 3)".
        script.run([&] { EXPECT_FALSE(AskChildsPlaceAndConnect(road, 4, PersonRecord()).failed()); });
    }
    EXPECT_EQ(shown.caption, "Add a Child for Harold Arthur SMITH");
    ASSERT_EQ(shown.rows.size(), 3);
    EXPECT_TRUE(shown.rows[0].startsWith(" 1\tAmy"));
    EXPECT_TRUE(shown.rows[1].endsWith("\t 45"));
    EXPECT_EQ(shown.rows[2], " ");
    EXPECT_TRUE(shown.question.endsWith("(1 -  3):"));
    // A couple without children: only the blank row.
    family().marriages[7] = MarriageRecord();
    family().marriages[7].MarNum = 7;
    family().config.MarriageCount = 7;
    // A connecting road changes the caption. A childless couple lists only the blank row, so the
    // range is "(1 -  1)".
    road.kind = RoadKind::Connecting;
    {
        testmodal::ModalScript script;
        testlist::expect(script, shown);
        script.run([&] { EXPECT_FALSE(AskChildsPlaceAndConnect(road, 7, PersonRecord()).failed()); });
    }
    EXPECT_EQ(shown.rows, QStringList{" "});
    EXPECT_TRUE(shown.caption.startsWith("Connect a Child to "));
    EXPECT_TRUE(shown.question.endsWith("(1 -  1):"));
    // Two listings were shown in all, one per call.
    EXPECT_EQ(shown.times, 2);
}

TEST_F(EditorWindowTest, BrowsingShowsAMissingBirthDateAsUnknownAndFixesTheSexOfPartners) {
    // Person 42's birth date is emptied. It is displayed as the unknown date while the record
    // stays empty.
    shape(42, [](PersonRecord& r) { r.DOB = ""; });
    // Filler 41, without a partner, may have his sex changed; Forward shows 42.
    edit(41, [this](PersonEditor* w) {
        // A year-only date is shown as stored, not widened to a full date.
        EXPECT_EQ(w->boxText(PersonField::BirthDate), "1900");
        EXPECT_FALSE(w->butSex()->isHidden());
        // Forward moves the selection to 42 and refills the same window with that person.
        testinput::click(w->butForward());
        ASSERT_EQ(family().selected.PerNum, 42);
        EXPECT_EQ(w->boxText(PersonField::BirthDate), "? ??? ????");
        EXPECT_EQ(Trim(w->person().DOB), "");
        EXPECT_EQ(w->personNumberLine()->texts(), QStringList{"Person Number  42"});
        // He has a partner: the sex shows in a label and cannot be changed.
        EXPECT_TRUE(w->butSex()->isHidden());
        EXPECT_FALSE(w->fixedSexLabel()->isHidden());
        EXPECT_EQ(w->fixedSexLabel()->text(), "Male");
        // Browsing to another person does not count as a change, so OK stays disabled.
        EXPECT_FALSE(w->butOK()->isEnabled());
        testinput::click(w->butCancel());
    });
}

}  // namespace
}  // namespace editortest

namespace editortest {
namespace {

// The width a line box gives its text: inside its frame and margins.
int textRoom(QLineEdit* box) {
    // Builds the frame option the way the line box's style sees it, so the contents rectangle
    // matches what is drawn.
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    // A box without a frame has no frame width to take off.
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    // The style's contents rectangle already excludes the frame. Text margins and the side padding
    // are subtracted after it.
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
    const QMargins margins = box->textMargins();
    // The line box keeps two pixels clear on either side of its text.
    return contents.width() - margins.left() - margins.right() - 2 * 2;
}

TEST_F(EditorWindowTest, ALongGivenNameFitsItsBoxAndShowsItsStartAfterLeaving) {
    const QStringList names = {"Maximilian Alexander Frederick", "Wilhelmina Margaretha Johannah"};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Each name has exactly 30 characters, the length the caret check below expects.
        ASSERT_EQ(name.size(), 30);
        edit(42, [&](PersonEditor* w) {
            QLineEdit* given = w->lineBox(PersonField::GivenNames);
            // The box must be wide enough to show the whole name in its own font.
            EXPECT_GE(textRoom(given), given->fontMetrics().horizontalAdvance(name));
            type(w, PersonField::GivenNames, name);
            ASSERT_TRUE(given->hasFocus());
            // After typing, the caret sits at the end of the 30 characters.
            EXPECT_EQ(given->cursorPosition(), 30);
            enter(w, PersonField::FamilyName);
            EXPECT_FALSE(given->hasFocus());
            EXPECT_EQ(given->text(), name);
            // Leaving the box puts the caret back at 0, so the start of a long name is what shows.
            EXPECT_EQ(given->cursorPosition(), 0);
            testenv::messages().setNextAnswers({mb::Yes});
            testinput::click(w->butCancel());
        });
    }
}

}  // namespace
}  // namespace editortest
