#include "print/reportbuilders.h"

// Not built yet: the preview shows an empty document.
void BuildFamilyNamesList(ReportContext& ctx) {
    BuildEmptyReport(ctx);
}
