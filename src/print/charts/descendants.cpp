#include "print/reportbuilders.h"

// Not built yet: the preview shows an empty document.
void BuildDescendantsChart(ReportContext& ctx, int& /*generations*/, int& /*firstPageNumber*/) {
    BuildEmptyReport(ctx);
}
