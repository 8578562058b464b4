#include "platform/print/pagedocument.h"

#include <algorithm>
#include <cmath>

#include "platform/print/papersizes.h"

struct PageDocument::State {
    QList<DocumentPage> pages;
    QList<PageFont> fonts;
    bool open = false;
    int previewPage = 1;
    bool preview = true;
    int zoom = 100;
    int colourMode = 2;

    double marginLeft = 1440, marginRight = 1440, marginTop = 1440, marginBottom = 1440;
    int orientation = 0;
    int paperSize = paper::defaultCode();
    QSizeF userPaper{11906, 16838};

    double x = 0, y = 0;
    PageFont font{QStringLiteral("Arial"), 10, false, false};
    int textColour = 0;
    int lineSpacing = 100;
    QSizeF measured;

    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double penWidth = 0;
    int penColour = 0;
    int penStyle = 0;
    int fillColour = 0xFFFFFF;

    QString tableSeparators = QStringLiteral("|~");
    int tableBorder = 0;

    QString header, footer;
    PageFont headerFont{QStringLiteral("Arial"), 10, false, false};
};

namespace {
// Whole twips, halves to the even neighbour, as stored coordinates are.
double wholeTwips(double v) {
    return std::nearbyint(v);
}
const DocumentPage& emptyPage() {
    static const DocumentPage page;
    return page;
}
}  // namespace

PageDocument::PageDocument(QObject* parent) : QObject(parent), d(std::make_unique<State>()) {}

PageDocument::~PageDocument() = default;

void PageDocument::startDoc() {}
void PageDocument::newPage() {}
void PageDocument::endDoc() {}
void PageDocument::killDoc() {}

void PageDocument::setAction(int action) {
    switch (action) {
    case StartDoc: startDoc(); break;
    case NewPage: newPage(); break;
    case EndDoc: endDoc(); break;
    case KillDoc: killDoc(); break;
    default: break;
    }
}

bool PageDocument::isOpen() const { return d->open; }
int PageDocument::pageCount() const { return static_cast<int>(d->pages.size()); }
int PageDocument::previewPage() const { return d->previewPage; }
void PageDocument::setPreviewPage(int page) {
    const int clamped = std::clamp(page, 1, std::max(1, pageCount()));
    if (clamped == d->previewPage) return;
    d->previewPage = clamped;
    emit previewPageChanged(clamped);
}
bool PageDocument::preview() const { return d->preview; }
void PageDocument::setPreview(bool on) { d->preview = on; }
int PageDocument::zoom() const { return d->zoom; }
void PageDocument::setZoom(int percent) {
    percent = std::max(10, percent);
    if (percent == d->zoom) return;
    d->zoom = percent;
    emit zoomChanged(percent);
}
int PageDocument::colourMode() const { return d->colourMode; }
void PageDocument::setColourMode(int mode) { d->colourMode = mode; }

double PageDocument::marginLeft() const { return d->marginLeft; }
double PageDocument::marginRight() const { return d->marginRight; }
double PageDocument::marginTop() const { return d->marginTop; }
double PageDocument::marginBottom() const { return d->marginBottom; }
void PageDocument::setMarginLeft(double twips) { d->marginLeft = wholeTwips(twips); }
void PageDocument::setMarginRight(double twips) { d->marginRight = wholeTwips(twips); }
void PageDocument::setMarginTop(double twips) { d->marginTop = wholeTwips(twips); }
void PageDocument::setMarginBottom(double twips) { d->marginBottom = wholeTwips(twips); }

double PageDocument::pageWidth() const {
    const QSizeF s = d->paperSize == paper::UserDefined ? d->userPaper : paper::sizeTwips(d->paperSize);
    return d->orientation == 1 ? s.height() : s.width();
}
double PageDocument::pageHeight() const {
    const QSizeF s = d->paperSize == paper::UserDefined ? d->userPaper : paper::sizeTwips(d->paperSize);
    return d->orientation == 1 ? s.width() : s.height();
}
int PageDocument::orientation() const { return d->orientation; }
void PageDocument::setOrientation(int orientation) { d->orientation = orientation == 1 ? 1 : 0; }
int PageDocument::paperSize() const { return d->paperSize; }
void PageDocument::setPaperSize(int code) {
    if (paper::isKnownCode(code)) d->paperSize = code;
}
void PageDocument::setUserPaperSize(double width, double height) {
    if (width > 0 && height > 0) d->userPaper = QSizeF(width, height);
}

double PageDocument::currentX() const { return d->x; }
double PageDocument::currentY() const { return d->y; }
void PageDocument::setCurrentX(double twips) { d->x = twips; }
void PageDocument::setCurrentY(double twips) { d->y = twips; }
QString PageDocument::fontName() const { return d->font.name; }
void PageDocument::setFontName(const QString& name) { d->font.name = name; }
double PageDocument::fontSize() const { return d->font.size; }
void PageDocument::setFontSize(double points) { d->font.size = points; }
bool PageDocument::fontBold() const { return d->font.bold; }
void PageDocument::setFontBold(bool on) { d->font.bold = on; }
bool PageDocument::fontItalic() const { return d->font.italic; }
void PageDocument::setFontItalic(bool on) { d->font.italic = on; }
int PageDocument::textColour() const { return d->textColour; }
void PageDocument::setTextColour(int bgr) { d->textColour = bgr; }
int PageDocument::lineSpacing() const { return d->lineSpacing; }
void PageDocument::setLineSpacing(int percent) { d->lineSpacing = percent; }

void PageDocument::printText(const QString&) {}
void PageDocument::printParagraph(const QString&) {}
QSizeF PageDocument::measureText(const QString&) { return d->measured; }
double PageDocument::measuredWidth() const { return d->measured.width(); }
double PageDocument::measuredHeight() const { return d->measured.height(); }
double PageDocument::textWidth(const QString&) const { return 0; }
double PageDocument::lineHeight() const { return 0; }

double PageDocument::x1() const { return d->x1; }
double PageDocument::y1() const { return d->y1; }
double PageDocument::x2() const { return d->x2; }
double PageDocument::y2() const { return d->y2; }
void PageDocument::setX1(double twips) { d->x1 = twips; }
void PageDocument::setY1(double twips) { d->y1 = twips; }
void PageDocument::setX2(double twips) { d->x2 = twips; }
void PageDocument::setY2(double twips) { d->y2 = twips; }
void PageDocument::drawLine() {}
void PageDocument::drawLine(double, double, double, double) {}
double PageDocument::penWidth() const { return d->penWidth; }
void PageDocument::setPenWidth(double twips) { d->penWidth = twips; }
int PageDocument::penColour() const { return d->penColour; }
void PageDocument::setPenColour(int bgr) { d->penColour = bgr; }
int PageDocument::penStyle() const { return d->penStyle; }
void PageDocument::setPenStyle(int style) { d->penStyle = style; }
int PageDocument::fillColour() const { return d->fillColour; }
void PageDocument::setFillColour(int bgr) { d->fillColour = bgr; }

QString PageDocument::tableSeparators() const { return d->tableSeparators; }
void PageDocument::setTableSeparators(const QString& separators) { d->tableSeparators = separators; }
int PageDocument::tableBorder() const { return d->tableBorder; }
void PageDocument::setTableBorder(int style) { d->tableBorder = style; }
void PageDocument::addTableRow(const QString&) {}

QString PageDocument::header() const { return d->header; }
void PageDocument::setHeader(const QString& text) { d->header = text; }
QString PageDocument::footer() const { return d->footer; }
void PageDocument::setFooter(const QString& text) { d->footer = text; }
QString PageDocument::headerFontName() const { return d->headerFont.name; }
void PageDocument::setHeaderFontName(const QString& name) { d->headerFont.name = name; }
double PageDocument::headerFontSize() const { return d->headerFont.size; }
void PageDocument::setHeaderFontSize(double points) { d->headerFont.size = points; }
bool PageDocument::headerFontBold() const { return d->headerFont.bold; }
void PageDocument::setHeaderFontBold(bool on) { d->headerFont.bold = on; }
bool PageDocument::headerFontItalic() const { return d->headerFont.italic; }
void PageDocument::setHeaderFontItalic(bool on) { d->headerFont.italic = on; }

const DocumentPage& PageDocument::page(int page) const {
    if (page < 1 || page > pageCount()) return emptyPage();
    return d->pages[page - 1];
}
const QList<PageFont>& PageDocument::fonts() const { return d->fonts; }
QString PageDocument::pageText(int page) const {
    QStringList lines;
    for (const PageText& t : this->page(page).texts) lines.append(t.text);
    return lines.join(QLatin1Char('\n'));
}
