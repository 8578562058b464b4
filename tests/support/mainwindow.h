#pragma once
// The main window as its tests use it: made over a small family in a private
// working folder, its controls found by name, mouse moves sent as the window
// system sends them.

#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "mainwindow/mainwindow.h"
#include "support/family.h"

namespace testwindow {

// The control of that object name below parent; a missing one fails the test.
template <typename T>
T* child(const QObject* parent, const char* name) {
    T* c = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// A move without a mouse button over control, at a point in its own pixels.
void moveMouse(QWidget* control, QPointF at);

// John SMITH (1), his wife Mary JONES (2), his parents Robert SMITH (3) and
// Ann BROWN (4), his father's parents George SMITH (5) and Edith TAYLOR (6),
// and his brother Peter (7). Tests add the rest of their family after them.
QList<testfamily::Person> johnAndHisElders();

// Makes p the selected person and redraws the main window around him or her
// (its redraw sets the family's selected person and the view's couple
// shown).
void select(int p);

// A main-window test: the family goes into a working folder of its own, and
// the window and the services the tests replace are put back afterwards.
class MainWindowFixture : public ::testing::Test {
protected:
    void TearDown() override;

    // The window in full colour, laid out over the whole screen as at start.
    void openWindow();
    // The same, resized to 12000 x 9000 twips and laid out for that size.
    void openSizedWindow();
    static void select(int p) { testwindow::select(p); }

    // The family the window shows. A test that closes the main window and
    // opens another reaches the new window's family here, over the same
    // working folder.
    OpenFamily& family() const;

    template <typename T>
    T* child(const char* name) {
        return testwindow::child<T>(w, name);
    }

    // The window is made first, unseen, so that the folder holds its family.
    testfamily::WorkFolder folder{theMainWindow().family()};
    MainWindow* w = nullptr;
};

}  // namespace testwindow
