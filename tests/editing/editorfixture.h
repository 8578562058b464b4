#pragma once
// The person editor's tests: the main window over a family of 46 persons
// in a private working folder, and helpers to shape a person's stored fields
// and to drive the modal editor.

#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "database/files.h"
#include "database/openfamily.h"
#include "database/records.h"
#include "editing/personeditor.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "windowhelpers/picturebox.h"

namespace editortest {

// What a road may change on disk: the working files, then the undo set.
inline const QString* const kRoadFiles[] = {
    &files::Config,         &files::Person,       &files::Marriage,
    &files::MarriageDetail, &files::Notes,        &files::UndoConfig,
    &files::UndoPerson,     &files::UndoMarriage, &files::UndoMarriageDetail,
    &files::UndoNotes,
};

// What a road that changes nothing leaves as it was: the working files and
// the undo set, byte for byte, and the counts and marriage table.
struct KeptFamily {
    std::vector<std::optional<QByteArray>> files;  // kRoadFiles' bytes, or none
    ConfigRecord config;
    std::vector<MarriageRecord> marriages;

    static KeptFamily now(const OpenFamily& family);
    // Each difference from before is a test failure.
    void expectSame(const KeptFamily& before) const;
};

// John SMITH (1) and his elders (2..7, see johnAndHisElders), fillers 8..41,
// Harold Arthur SMITH (42), son of John and Mary, married to Jane DOE (43),
// with two children Amy (44) and Ben (45) SMITH, and Carl SMITH (46), a
// second son of John and Mary. Today is fixed at 1 Jun 2025.
class EditorTest : public testwindow::MainWindowFixture {
public:
    void SetUp() override;

    // Changes person p's stored record.
    static void shape(int p, const std::function<void(PersonRecord&)>& change);
    // Opens the editor on the selected person (the main window's way) and
    // runs act on it; act must close it.
    static void edit(int p, const std::function<void(PersonEditor*)>& act);
    // The same, with the windows the editor opens scripted after it.
    static void edit(int p, const std::function<void(PersonEditor*)>& act,
                     const std::function<void(testmodal::ModalScript&)>& then);
    // Clicks into a field's box, the window made active first so that the
    // focus moves as on the screen and the box that had it is left.
    static void enter(PersonEditor* w, PersonField field);
    // Types into a field's box as the user does: clicks into it, selects what
    // it holds and types over it; the notes are typed on at their end.
    static void type(PersonEditor* w, PersonField field, const QString& text);
    // Leaves a field's box with Tab, entering it first when the focus is elsewhere.
    static void leave(PersonEditor* w, PersonField field);
};

// The same family for whole roads: the "Unknown" notice a road shows closes
// at once instead of after its pause.
class RoadTest : public EditorTest {
public:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace editortest
