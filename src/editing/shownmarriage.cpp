// Edit Marriage's writes: the marriage editor answers the terms typed for
// the couple the main window shows, and this writes them.

#include "database/hooks.h"
#include "database/recordhelpers.h"
#include "editing/editing.h"
#include "editing/road.h"
#include "windowhelpers/notices.h"

// Writes the marriage editor's answer for the couple the main window shows. Only an answer with
// something typed marks the family unsaved and turns on Save As and New.
void MarkTypedCoupleUnsaved(OpenFamily& family, const CoupleAnswer& couple) {
    if (!couple.typed) return;
    MarkFamilyUnsaved(family);
    mainWindow().enableSaveAs();
    mainWindow().enableNew();
}

// The writer holds the road by reference, so the road must outlive every call of it.
CoupleWriter writeShownMarriage(Road& road) {
    return [&road](const CoupleAnswer& couple) -> CoupleWritten {
        OpenFamily& family = road.family();
        MarkTypedCoupleUnsaved(family, couple);
        const int shown = road.couple.marriage;
        // Only changed terms on a marriage number the family holds are written; otherwise nothing
        // is saved, yet the marriage editing still ends.
        if (couple.changed && family.isMarriageNumber(shown)) {
            MarriageRecord& stored = family.marriages[shown];
            stored.Divorced = couple.terms.divorced;
            stored.NotMarried = couple.terms.notMarried;
            MarkFamilyUnsaved(family);
            const MarriageRecord written = stored;
            const RecordChange saved = SaveMarriage(family, shown, written, couple.terms.detail);
            // On a refused save the road keeps its marriage-editing kind.
            if (!DoneElseTellRefusal(saved)) return NotWritten(saved);
        }
        road.stopEditingMarriage();
        return CoupleWritten::Done;
    };
}
