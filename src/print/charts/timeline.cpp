#include "print/reportbuilders.h"

// Not built yet: the preview shows an empty document.
void PrintTimeLine(ReportContext& ctx) {
    BuildEmptyReport(ctx);
}
