/*
 * Connects the CommonDialog control to the dialog service. Each Show method builds a request from
 * the control's fields, calls the service, and copies the answers back only when the user accepts.
 * DialogHost places a dialog of a given kind centred over an owner widget or the whole screen, in
 * twips. Callers use it in this order: setOwner or setOwnerScreen, then setDialogType, then cdlg,
 * which works out Placement. DialogOver, DialogOverScreen and PreparedFileDialog each do this on a
 * temporary host and return a copy of its control.
 */
#include "windowhelpers/dialoghost.h"

#include <cmath>

#include "platform/core/text.h"
#include "platform/gui/twips.h"

namespace {
// What every kind of dialog takes from the control: its title, flags and place.
template <class Request>
Request requestFrom(const CommonDialog& d) {
    Request r;
    r.title = d.DialogTitle;
    r.flags = d.Flags;
    r.placement = d.Placement;
    return r;
}

FileDialogRequest fileRequest(const CommonDialog& d) {
    auto r = requestFrom<FileDialogRequest>(d);
    r.filter = d.Filter;
    r.filterIndex = d.FilterIndex;
    r.defaultExt = d.DefaultExt;
    r.initialDir = d.InitDir;
    r.fileName = d.FileName;
    return r;
}

bool takeFile(CommonDialog& d, const FileDialogResult& result) {
    // When the user cancels, the control keeps every field it had.
    if (!result.accepted) return false;
    d.FileName = result.fileName;
    d.FilterIndex = result.filterIndex;
    d.Flags = result.flags;
    return true;
}

// Integer division of the placement figures: both sides rounded to whole
// numbers, the quotient cut toward zero.
int intDiv(double a, double b) {
    // Both sides are rounded, then divided toward zero, so -7 by 2 gives -3. A divisor of 0 gives
    // 0 instead of failing.
    const long long divisor = CInt(b);
    return divisor == 0 ? 0 : static_cast<int>(CInt(a) / divisor);
}
}  // namespace

bool CommonDialog::ShowOpen() {
    return takeFile(*this, dialogService().openFile(fileRequest(*this)));
}

bool CommonDialog::ShowSave() {
    return takeFile(*this, dialogService().saveFile(fileRequest(*this)));
}

bool CommonDialog::ShowPrinter() {
    auto r = requestFrom<PrintDialogRequest>(*this);
    r.fromPage = FromPage;
    r.toPage = ToPage;
    r.minPage = Min;
    r.maxPage = Max;
    r.copies = Copies;
    const PrintDialogResult result =
        (Flags & cdl::PDPrintSetup) ? dialogService().printerSetup(r) : dialogService().print(r);
    if (!result.accepted) return false;
    Flags = result.flags;
    // Flags have already been replaced by the result's flags, so the returned flags decide whether
    // the page range is copied back.
    if (!(Flags & cdl::PDPrintSetup)) {
        FromPage = result.fromPage;
        ToPage = result.toPage;
    }
    Copies = result.copies;
    PrinterName = result.printerName;
    Orientation = result.orientation;
    PaperSize = result.paperSize;
    return true;
}

bool CommonDialog::ShowFont() {
    auto r = requestFrom<FontDialogRequest>(*this);
    r.name = FontName;
    r.size = FontSize;
    r.bold = FontBold;
    r.italic = FontItalic;
    // Min and Max act as the size limits here and as the page limits in ShowPrinter.
    r.minSize = Min;
    r.maxSize = Max;
    const FontDialogResult result = dialogService().font(r);
    if (!result.accepted) return false;
    FontName = result.name;
    FontSize = result.size;
    FontBold = result.bold;
    FontItalic = result.italic;
    return true;
}

bool CommonDialog::ShowColor() {
    auto r = requestFrom<ColourDialogRequest>(*this);
    r.colour = Color;
    const ColourDialogResult result = dialogService().colour(r);
    if (!result.accepted) return false;
    Color = result.colour;
    return true;
}

QRect DialogHost::KindRect(CommonDialogKind kind) {
    // Per-kind rectangles in pixels (left, top, width, height), converted to twips with the
    // screen's twips per pixel. An index outside 0 to 3 gives a null rectangle.
    static const int kPixels[4][4] = {
        {0, 0, 570, 300}, {48, 48, 439, 328}, {20, 88, 402, 345}, {0, 0, 455, 326}};
    const int index = static_cast<int>(kind);
    if (index < 0 || index > 3) return QRect();
    const double tx = twips::perPixelX();
    const double ty = twips::perPixelY();
    const int* k = kPixels[index];
    const auto twipsOf = [](int pixels, double perPixel) {
        return static_cast<int>(std::lround(pixels * perPixel));
    };
    return QRect(twipsOf(k[0], tx), twipsOf(k[1], ty), twipsOf(k[2], tx), twipsOf(k[3], ty));
}

void DialogHost::setOwner(QWidget* owner) {
    m_owner = owner;
    m_ownerIsScreen = false;
}

void DialogHost::setOwnerScreen() {
    m_owner = nullptr;
    m_ownerIsScreen = true;
}

void DialogHost::setDialogType(CommonDialogKind kind) {
    const QRect rect = KindRect(kind);
    // A kind out of range gives a null rectangle, so the earlier rectangle stays.
    if (!rect.isNull()) m_rect = rect;
}

QRect DialogHost::ownerRect() const {
    if (m_ownerIsScreen) return QRect(0, 0, screen::widthTwips(), screen::heightTwips());
    // No owner, or one that is gone: its place counts as zeros.
    if (!m_owner) return QRect();
    const QRectF r = twips::geometry(m_owner);
    return QRect(static_cast<int>(CInt(r.left())), static_cast<int>(CInt(r.top())),
                 static_cast<int>(CInt(r.width())), static_cast<int>(CInt(r.height())));
}

CommonDialog& DialogHost::cdlg() {
    const QRect owner = ownerRect();
    // Centring example: owner left 1000, width 6000; kind left 300, width 4000. This gives
    // hostLeft = 1000 - 300 + 1000 = 1700, and the dialog spans 2000 to 6000, centred on the
    // owner's midpoint of 4000.
    m_hostLeft = owner.left() - m_rect.left() + intDiv(owner.width() - m_rect.width(), 2);
    m_hostTop = owner.top() - m_rect.top() + intDiv(owner.height() - m_rect.height(), 2);
    // The dialog comes out at its kind's offset from the host's corner.
    m_dialog.Placement = m_rect.isNull() ? QRect()
                                         : QRect(m_hostLeft + m_rect.left(), m_hostTop + m_rect.top(),
                                                 m_rect.width(), m_rect.height());
    return m_dialog;
}

void DialogHost::close() {
    // Only the owner is forgotten; the kind's rectangle and the control's fields stay.
    m_owner = nullptr;
    m_ownerIsScreen = false;
}

void DialogHost::reset() {
    *this = DialogHost();
}

CommonDialog DialogOver(QWidget* owner, CommonDialogKind kind) {
    DialogHost host;
    host.setOwner(owner);
    host.setDialogType(kind);
    // The host is discarded, and the caller gets a copy of its control with Placement already set.
    return host.cdlg();
}

CommonDialog DialogOverScreen(CommonDialogKind kind) {
    DialogHost host;
    host.setOwnerScreen();
    host.setDialogType(kind);
    return host.cdlg();
}

CommonDialog PreparedFileDialog(QWidget* owner, const QString& title, const QString& filter,
                                const QString& folder, const QString& fileName, int flags) {
    CommonDialog d = DialogOver(owner, CommonDialogKind::File);
    d.DialogTitle = title;
    d.Filter = filter;
    // FilterIndex starts at 1, the first filter. DefaultExt is emptied so no extension is added.
    d.FilterIndex = 1;
    d.DefaultExt.clear();
    d.InitDir = folder;
    d.FileName = fileName;
    d.Flags = flags;
    return d;
}
