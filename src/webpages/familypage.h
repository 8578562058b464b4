#pragma once
// The page of one couple: both partners with their dates and places, the
// marriage, each partner's parents and other partners, and the children with
// their own partners, every relative with a page of his or her own linked to
// it. A relative without a page is named without a link; a missing partner
// or parent (number 0) is left out.

#include <QString>

#include "webpages/webfamily.h"
#include "webpages/webstate.h"

// Builds family page `page` (1 .. couples) in state.PageText.
void BuildFamilyPage(WebPageState& state, const WebFamily& family, int page);

// Writes family page `page` into folder (ending with "/"). When Cancel was
// pressed since the last page, it first asks whether to stop (state.ask);
// Yes leaves CancelPages set and writes nothing, No clears it. A file that
// cannot be written sets CancelPages and FileFailure.
void WriteFamilyPage(WebPageState& state, const WebFamily& family, int page, const QString& folder);
