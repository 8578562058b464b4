#include "database/connect.h"
#include "database/vars.h"
#include "support/family.h"

namespace testfamily {

ShownCouple selectWithRelatives(int p) {
    SelectedRec = personOnDisk(p);
    Config.CurrentPerson = qint16(p);
    // The main window's listing leaves the last partnership and its
    // partner's name.
    const Partners listed = PartnersOfSelected();
    ShownCouple couple;
    couple.marriage = listed.lastListed;
    couple.partnerName = listed.lastPartnerName;
    return couple;
}

}  // namespace testfamily
