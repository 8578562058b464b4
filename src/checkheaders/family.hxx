// A level of the header check (src/CMakeLists.txt).
#include <QtCore/qstring.h>
#include <QtCore/qfile.h>
#include "database/openfamily.h"
