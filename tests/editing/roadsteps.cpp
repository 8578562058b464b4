/*
 * Each function queues on a testmodal::ModalScript one handler for one window type, and the
 * handler, given that window once it shows, fills its boxes and clicks its buttons as the user
 * would. The handlers hold copies of their arguments because they run later, during script.run,
 * after the queuing call has returned. A test queues the steps in the order its road opens the
 * windows.
 */
#include "roadsteps.h"

#include <QPointer>
#include <QTimer>

#include "editing/findpersondialog.h"
#include "editing/marriageeditor.h"
#include "editing/personeditor.h"
#include "editorfixture.h"
#include "relations/childotherparentquestion.h"
#include "relations/positionquestion.h"
#include "relations/relationshipchooser.h"
#include "relations/secondparentquestion.h"
#include "support/userinput.h"
#include "support/waiting.h"

namespace editortest::roadsteps {

void chooseRelation(testmodal::ModalScript& script, RelativeRole relation) {
    script.on<RelationshipChooser>(
        [relation](RelationshipChooser* w) { testinput::click(w->relationButton(relation)); });
}

void typeNewPerson(testmodal::ModalScript& script, const QString& given,
                   std::function<void(PersonEditor*)> seen) {
    // given and seen are captured by value because the queued handler runs after this call has
    // returned.
    script.on<PersonEditor>([given, seen](PersonEditor* w) {
        // seen runs before anything is typed, so it sees the editor as it opened.
        if (seen) seen(w);
        EditorTest::type(w, PersonField::FamilyName, "Newman");
        EditorTest::type(w, PersonField::GivenNames, given);
        // Leaving the box runs whatever the editor does as a box is left, as when the user tabs
        // away, before OK is clicked.
        EditorTest::leave(w, PersonField::GivenNames);
        testinput::click(w->butOK());
    });
}

void answerPlace(testmodal::ModalScript& script, const QString& place) {
    script.on<PositionQuestion>([place](PositionQuestion* w) {
        testinput::retype(w->placeBox(), place);
        testinput::click(w->butOK());
    });
}

void marriageOK(testmodal::ModalScript& script) {
    script.on<MarriageEditor>([](MarriageEditor* w) { testinput::click(w->butOK()); });
}

void answerOtherParent(testmodal::ModalScript& script, const char* answers) {
    script.on<ChildOtherParentQuestion>([answers](ChildOtherParentQuestion* w) {
        // One click per character until the terminating null, and any character but 'Y' clicks No:
        // "YN" clicks Yes, then No. Only the pointer is captured, so the text must still exist
        // when the handler runs, as a string literal does.
        for (const char* a = answers; *a; ++a) testinput::click(*a == 'Y' ? w->butYes() : w->butNo());
    });
}

void secondParentKnown(testmodal::ModalScript& script) {
    script.on<SecondParentQuestion>([](SecondParentQuestion* w) { testinput::click(w->butYes()); });
}

void secondParentUnknown(testmodal::ModalScript& script) {
    script.on<SecondParentQuestion>([](SecondParentQuestion* w) {
        // With a zero interval the notice's timer fires on the next pass of the event loop instead
        // of after its usual delay.
        w->noticeTimer()->setInterval(0);
        testinput::click(w->butNo());
        // The notice closes itself when its timer opens the marriage editor.
        const QPointer<SecondParentQuestion> notice(w);
        testwait::until([notice] { return !notice || !notice->isVisible(); }, "the notice to close");
    });
}

void findByNumber(testmodal::ModalScript& script, int person) {
    script.on<FindPersonDialog>([person](FindPersonDialog* w) {
        // The person's number goes in as text, where the user would type it.
        w->familyBox()->setText(QString::number(person));
        testinput::click(w->butOK());
    });
}

}  // namespace editortest::roadsteps
