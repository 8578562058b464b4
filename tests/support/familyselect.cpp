#include "database/connect.h"
#include "database/openfamily.h"
#include "support/family.h"

namespace testfamily {

ShownCouple selectWithRelatives(OpenFamily& family, int p) {
    family.selected = personOnDisk(family, p);
    family.config.CurrentPerson = qint16(p);
    // The main window's listing leaves the last partnership and its
    // partner's name.
    const PartnerList listed = PartnersOfSelected(family);
    ShownCouple couple;
    couple.marriage = listed.lastListed;
    couple.partnerName = LastPartnerName(family, listed);
    return couple;
}

}  // namespace testfamily
