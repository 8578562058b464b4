// A level of the header check (src/CMakeLists.txt).
#include <QtCore/qstring.h>
#include <QtCore/qfile.h>
#include <QtCore/qhash.h>
#include <QtCore/qpointer.h>
#include <QtWidgets/qdialog.h>
#include <QtWidgets/qabstractbutton.h>
#include "database/openfamily.h"
#include "platform/gui/dialogbase.h"
