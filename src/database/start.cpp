#include "database/start.h"

bool Main(const QStringList& /*arguments*/) { return true; }
