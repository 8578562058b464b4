#include "print/reportbuilders.h"

// Not built yet: the preview shows an empty document.
void PrintPedigreeChart(ReportContext& ctx) {
    BuildEmptyReport(ctx);
}
