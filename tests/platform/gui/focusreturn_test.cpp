// The focus after a dialog: back on the window and control it was opened
// from, whatever the window system did with it meanwhile.

#include <functional>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "platform/core/messagebox.h"
#include "platform/gui/dialogbase.h"
#include "platform/gui/qtdialogservice.h"
#include "platform/gui/qtmessageservice.h"
#include "support/modal.h"
#include "support/userinput.h"
#include "support/waiting.h"

namespace {

// The window the dialogs are opened from; it holds two line edits so that the test can focus the
// second and tell a return to it apart from the focus landing on the first.
class OwnerWindow : public QWidget {
public:
    OwnerWindow() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(first = new QLineEdit(this));
        layout->addWidget(second = new QLineEdit(this));
    }
    QLineEdit* first;
    QLineEdit* second;
};

class SmallDialog : public DialogBase {
public:
    // The name passed to DialogBase is the one the test's onNamed handler waits for, so the two
    // must match.
    SmallDialog() : DialogBase(QStringLiteral("frmSmall")) { setFormSize(3000, 1500); }
};

TEST(FocusReturn, EveryKindOfDialogGivesTheFocusBackToTheControlItWasOpenedFrom) {
    struct Case {
        const char* name;
        std::function<void()> open;
        // open is run by the script and blocks in the dialog; close registers the handler that,
        // once the dialog is up, calls the given meanwhile step before closing it.
        std::function<void(testmodal::ModalScript&, std::function<void()>)> close;
    };
    QtDialogService files;
    QtMessageService messages;
    const Case cases[] = {
        {"program's dialog", [] { SmallDialog().showModal(); },
         [](testmodal::ModalScript& s, std::function<void()> meanwhile) {
             s.onNamed(QStringLiteral("frmSmall"), [meanwhile](QWidget* w) {
                 meanwhile();
                 static_cast<QDialog*>(w)->reject();
             });
         }},
        {"file dialog", [&files] { files.saveFile(FileDialogRequest{}); },
         [](testmodal::ModalScript& s, std::function<void()> meanwhile) {
             s.on<QFileDialog>([meanwhile](QFileDialog* d) {
                 meanwhile();
                 d->reject();
             });
         }},
        {"message box",
         [&messages] {
             messages.show(MessageRequest{QStringLiteral("Saved."), mb::OKOnly});
         },
         [](testmodal::ModalScript& s, std::function<void()> meanwhile) {
             s.on<QMessageBox>([meanwhile](QMessageBox* b) {
                 meanwhile();
                 b->button(QMessageBox::Ok)->click();
             });
         }},
    };
    for (const Case& c : cases) {
        // Each kind of dialog is tried both with the focus left alone and with it cleared while
        // the dialog is open.
        for (const bool focusTaken : {false, true}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(focusTaken ? "focus taken while open" : "left alone");
            OwnerWindow owner;
            testinput::showActive(&owner);
            owner.second->setFocus();
            // Precondition: the second edit must hold the focus before the dialog opens, or the
            // final checks prove nothing.
            ASSERT_EQ(QApplication::focusWidget(), owner.second);
            testmodal::ModalScript script;
            // A window system that hands the focus to nobody when the dialog
            // closes leaves the window without its focused control.
            c.close(script, [&] {
                if (focusTaken) owner.second->clearFocus();
            });
            script.run(c.open);
            // Activation comes back through the event loop after the dialog closes, so the test
            // waits for it before reading the focus.
            EXPECT_TRUE(testwait::until([&] { return QApplication::activeWindow() == &owner; },
                                        "the owner to be active again"));
            // Both the window's own remembered focus widget and the application's focus widget
            // must be the second edit.
            EXPECT_EQ(owner.focusWidget(), owner.second);
            EXPECT_EQ(QApplication::focusWidget(), owner.second);
        }
    }
}

}  // namespace
