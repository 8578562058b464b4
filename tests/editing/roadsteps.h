#pragma once
// A road test's steps, one window each: what the user answers in the windows
// of an adding or connecting road, queued on a testmodal::ModalScript in the
// order the windows come. A test queues its road's steps, then runs the
// command that starts the road, as the user clicks it:
//
//     testmodal::ModalScript script;
//     roadsteps::chooseRelation(script, RelativeRole::Sibling);
//     roadsteps::answerPlace(script, "1");
//     roadsteps::typeNewPerson(script, "Sib");
//     script.run([this] { StartAddingPerson(family(), theMainWindow().view()); });
//
// The family the steps expect is RoadTest's (editorfixture.h).

#include <functional>

#include <QString>

#include "database/relativerole.h"
#include "support/modal.h"

class PersonEditor;

namespace editortest::roadsteps {

// The windows of a road after its first, as a row of a table of roads holds
// them.
using Steps = std::function<void(testmodal::ModalScript&)>;

// The relationship chooser answers relation.
void chooseRelation(testmodal::ModalScript& script, RelativeRole relation);

// The person editor: the family name "Newman" and the given names typed as
// the user types them, then OK. seen, when given, looks at the editor first.
void typeNewPerson(testmodal::ModalScript& script, const QString& given,
                   std::function<void(PersonEditor*)> seen = {});

// The position question: place typed over its box, then OK.
void answerPlace(testmodal::ModalScript& script, const QString& place);

// The marriage editor: OK.
void marriageOK(testmodal::ModalScript& script);

// The child's other-parent questions answered with the buttons named by
// answers, Y or N, one per question.
void answerOtherParent(testmodal::ModalScript& script, const char* answers);

// The second-parent question: Yes, the other parent is known.
void secondParentKnown(testmodal::ModalScript& script);

// The second-parent question: No. The "Unknown" parent is written while the
// notice shows, which closes at once and opens the marriage editor.
void secondParentUnknown(testmodal::ModalScript& script);

// The finder: the person of that number, then OK.
void findByNumber(testmodal::ModalScript& script, int person);

}  // namespace editortest::roadsteps
