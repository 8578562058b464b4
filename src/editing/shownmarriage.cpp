// Edit Marriage's writes: the marriage editor answers the terms typed for
// the couple the main window shows, and this writes them.

#include "database/hooks.h"
#include "database/recordhelpers.h"
#include "database/road.h"
#include "editing/editing.h"
#include "windowhelpers/notices.h"

CoupleWriter writeShownMarriage(Road& road) {
    return [&road](CoupleAnswer& couple) {
        OpenFamily& family = road.family();
        const int shown = road.couple.marriage;
        if (couple.changed && family.isMarriageNumber(shown)) {
            MarriageRecord& stored = family.marriages[shown];
            stored.Divorced = couple.terms.divorced;
            stored.NotMarried = couple.terms.notMarried;
            MarkFamilyUnsaved(family);
            couple.marriage = stored;
            if (!TellIfRefused(SaveMarriage(family, shown, couple.marriage, couple.terms.detail)))
                return CoupleWritten::Failed;
        }
        road.stopEditingMarriage();
        return CoupleWritten::Done;
    };
}
