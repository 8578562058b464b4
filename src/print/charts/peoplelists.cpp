#include "print/reportbuilders.h"

// Not built yet: the preview shows an empty document.
void PrintPeopleList(ReportContext& ctx, int& /*firstPageNumber*/) {
    BuildEmptyReport(ctx);
}
