// The main of the test programs of the page document and its renderer: a
// QGuiApplication, since fonts and images need one, but no QApplication, so
// a widget reached from the page layer would fail its tests.

#include <QGuiApplication>

#include "support/testmain.h"

int main(int argc, char** argv) {
    return testenv::runTestMain<QGuiApplication>(argc, argv);
}
