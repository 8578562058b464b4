// The main of the test programs of the layers without windows: a
// QCoreApplication only, so a widget or window these layers reached would
// fail their tests instead of passing unnoticed.

#include <QCoreApplication>

#include "support/testmain.h"

int main(int argc, char** argv) {
    return testenv::runTestMain<QCoreApplication>(argc, argv);
}
