#include "database/connect.h"
#include "database/vars.h"
#include "mainwindow/familyview.h"
#include "support/family.h"

namespace testfamily {

void selectWithRelatives(int p) {
    SelectedRec = personOnDisk(p);
    Config.CurrentPerson = qint16(p);
    // The main window's listing leaves the last partnership and its
    // partner's name.
    const Partners listed = PartnersOfSelected();
    if (listed.lastListed >= 1) CurrentMarriage = listed.lastListed;
    PartnerName = listed.lastPartnerName;
}

}  // namespace testfamily
