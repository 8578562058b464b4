// A level of the header check (src/CMakeLists.txt).
#include <QtCore/qstring.h>
