#include "print/reportbuilders.h"

// Not built yet: the preview shows an empty document.
void PrintFamilyDataForm(ReportContext& ctx) {
    BuildEmptyReport(ctx);
}
