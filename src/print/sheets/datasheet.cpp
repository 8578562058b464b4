#include "print/reportbuilders.h"

// Not built yet: the preview shows an empty document.
void BuildPersonDataSheet(ReportContext& ctx, int& /*firstPageNumber*/) {
    BuildEmptyReport(ctx);
}
