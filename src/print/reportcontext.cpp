/*
 * Helpers every builder shares: refusing a build over an unreadable record, reading a box's
 * leading number, applying and sizing a report's font, and ending a build.
 */
#include "print/reportcontext.h"

#include <algorithm>
#include <cmath>

#include "database/roadguard.h"
#include "platform/core/text.h"
#include "platform/print/pagedocument.h"

bool RefusedUnreadable(ReportContext& ctx, const std::optional<FileFailure>& unreadable) {
    if (!unreadable) return false;
    ctx.host.hideProgressPanel();
    ctx.host.showMessage(
        {FileFailureMessage(*unreadable), mb::OKOnly | mb::Critical, QStringLiteral("Torvak Family Tree")});
    ctx.vars.CancelRequested = true;
    ctx.doc.killDoc();
    return true;
}

int LeadingNumber(const QString& text) {
    const double v = Val(text);
    if (!std::isfinite(v)) return 0;
    // The value is clamped to ±40000 before CInt, so the conversion cannot overflow, and then to
    // 16 bits; "99999" reads 40000, then 32767.
    return int(std::clamp<long long>(CInt(std::clamp(v, -40000.0, 40000.0)), -32768, 32767));
}

void UseReportFont(PageDocument& doc, const ReportFont& font) {
    doc.setFontName(font.name);
    doc.setFontSize(font.size);
    doc.setFontBold(font.bold);
    doc.setFontItalic(font.italic);
}

int PrintedFontSize(ReportType report, const ReportFont& font) {
    const ReportDescription& description = DescribeReport(report);
    // A TenOnly report prints at its rule's largest size, whatever size the font holds.
    if (description.fontSize == FontSizeRule::TenOnly) return FontSizesAllowed(description.fontSize).largest;
    return font.size > 0 ? font.size : description.sizeWithoutOne;
}

void EndReportBuild(ReportContext& ctx) {
    if (ctx.vars.CancelRequested) {
        ctx.vars.CancelRequested = false;
        ctx.doc.killDoc();
    } else {
        ctx.doc.endDoc();
        ctx.host.updatePageControls();
    }
    ctx.host.hideProgressPanel();
}
