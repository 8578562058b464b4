#pragma once
// What a test reads off the position question (PositionQuestion) its opener
// filled: the caption, the rows with the blank last row, and the question.
// A step records it and closes the window by its close box, which changes
// no mode and no record, so the test sees what the opener alone did.
//
//     testlist::Shown shown;
//     testmodal::ModalScript script;
//     testlist::expect(script, shown);
//     script.run([] { AskChildsPlaceAndConnect(4); });
//     EXPECT_EQ(shown.caption, "Add a Child for ...");

#include <functional>

#include <QLabel>
#include <QString>
#include <QStringList>

#include "platform/gui/listcontrol.h"
#include "relations/positionquestion.h"
#include "support/modal.h"

namespace testlist {

struct Shown {
    QString caption;
    QStringList rows;
    QString question;
    int times = 0;
};

inline void read(PositionQuestion* w, Shown& shown) {
    ++shown.times;
    shown.caption = w->windowTitle();
    shown.rows.clear();
    for (int i = 0; i < w->entryList()->count(); ++i) shown.rows.append(w->entryList()->lineText(i));
    shown.question = w->question()->text();
}

// One step: records the window into shown, runs also (when given) and closes
// the window by its close box.
inline void expect(testmodal::ModalScript& script, Shown& shown,
                   std::function<void(PositionQuestion*)> also = {}) {
    script.on<PositionQuestion>([&shown, also](PositionQuestion* w) {
        read(w, shown);
        if (also) also(w);
        if (w->isVisible()) w->close();
    });
}

}  // namespace testlist
