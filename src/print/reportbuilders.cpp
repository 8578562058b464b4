/*
 * Builds a report with no body: an empty document started, ended and shown.
 */
#include "print/reportbuilders.h"

#include "platform/print/pagedocument.h"
#include "print/reportcontext.h"

void BuildEmptyReport(ReportContext& ctx) {
    ctx.host.fitPreviewToViewport();
    ctx.doc.startDoc();
    ctx.doc.endDoc();
    ctx.host.updatePageControls();
}
