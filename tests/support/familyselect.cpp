#include "database/connect.h"
#include "database/vars.h"
#include "mainwindow/familyview.h"
#include "support/family.h"

namespace testfamily {

void selectWithRelatives(int p) {
    SelectedRec = personOnDisk(p);
    Config.CurrentPerson = qint16(p);
    if (SelectedRec.Sex.str() == QLatin1String("M"))
        ListWivesOfSelected();
    else
        ListHusbandsOfSelected();
}

}  // namespace testfamily
