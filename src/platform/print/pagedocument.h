#pragma once
// The page document every report is built into. A builder starts the
// document, places text, lines and table rows in twips (1440 per inch,
// measured from the page's top-left corner, y growing downwards) at the
// current position, asks for new pages, and ends the document; the pages are
// kept as recorded pages (texts with their fonts and colours, lines with their
// pens) that one renderer (pagerenderer.h) paints onto any QPainter (the view,
// a QPrinter, a PDF file, a QImage), so that the preview, the printer and a
// PDF file agree to the twip. The renderer draws a header or footer whose font
// would take more than BandShareOfMargin of its margin smaller, and dashed and
// dotted lines as pieces measured in twips, never with the device's own dash
// pattern.
//
// Text is measured at the document's own resolution (1440 dpi, so a font of
// p points is p x 20 twips high), never the screen's. Font names resolve as
// printfonts.h says ("Arial" is Liberation Sans, "MS Sans Serif" DejaVu Sans).
// Paper codes are those of papersizes.h, the one table of each code's name as
// the paper lists show it, its size in twips and its QPageSize. A paper stands
// on its short side in portrait and lies on its long side in landscape,
// whichever way round its size is written.
//
// Every line breaks by one rule, in running text and in a table cell alike:
// at a blank, else after a hyphen that joins two parts of a word (so that a
// compound name is read whole, in two lines, rather than cut), and only
// where neither fits is a word (or a compound name's part) cut short with
// ".." on a line of its own, the text going on after it. The ".." is never
// wider than its room: where even it does not fit, nothing is placed. A
// date (its day, month and year, "16 Dec 2026", "? ??? ????", "Abt 1976",
// every form printedDateWords knows) is read as one word with the comma or
// full stop after it, and a dash standing alone between blanks goes with
// the word before it: a line starting with them breaks inside them only
// where they are wider than the line (before the dash or the mark first,
// the mark then left out as the line's end stands for it, then at the
// date's blanks), and after what a line holds they go on to the next line
// whole. In a table row without borders a cell's text ends a blank before
// the text of a later column.
// reserveRoom starts a new page for a block of known depth that is not to
// be split, keepOnOnePage moves a group of output drawn as it comes. The
// people lists (print/charts/peoplelists) read wrappedLineWidths to keep a
// name with the line below it.
//
// The page rules every report keeps, through the calls below:
//  - a page holds at least one line of an entry: a line of blanks at the
//    foot of a page ends the page rather than open the next one;
//  - a word that fits its column is never cut (names a report fits to one
//    line stay fitted);
//  - a heading moves with its first line (keepOnOnePage; in a table row, a
//    one-line text of a cell stays with the text below it);
//  - a group that fits a page is never split (keepOnOnePage, and a row or a
//    cell's text that fits a page); one taller than a page begins where it
//    stands;
//  - a date is torn over two lines, and a lone dash stands on a line of its
//    own, only where a line cannot hold them (the line rule above);
//  - nothing is printed off the paper, over another text or through a
//    rule, and two texts of a line stand at least a blank apart;
//  - every page of a report that numbers its pages carries its own number
//    once, and a list prints each of its entries once;
//  - a report refuses exactly when these cannot hold (print/pagestart's
//    RoomForAnEntry and RefuseForPaperOrSize).
//
// Colours are numbers in the form &HBBGGRR (red in the low byte), as the rest
// of the program gives them; rgb() builds one.
//
// Notifications, in this order:
//   startDoc():  any earlier document is dropped, with its last measurement
//                (nothing is measured until the new document measures);
//                page 1 opens with X = left margin, Y = top margin;
//                pageStart() is emitted.
//   newPage() and every automatic break (text, a paragraph or a table row
//   running past the bottom margin):
//                the page being left is closed (its header and footer texts
//                are captured as they stand now); the next page opens with
//                X = left margin, Y = top margin; newPageBegun() is emitted,
//                then pageStart(). The builder continues where the page-start
//                handler left X and Y (an interrupted text or row goes on at
//                the handler's Y, at the left margin).
//   endDoc():    the last page is closed (header and footer captured).
// Both notifications are delivered synchronously (direct connection) inside
// the call that begins the page; pageCount() is then the number of the page
// being started. A handler may draw on the new page and change fonts,
// position and margins. While a handler runs, newPage() does nothing and
// output never breaks to another page (re-entry is guarded), so a handler
// can never start a chain of pages.
//
// Since startDoc forgets the last measurement, which the page start's bottom
// rule reads, every build of a report draws its pages alike:
// tests/print/pagesateveryscale_test finds the data sheet's and the pedigree
// chart's PDF pages the same, pixel for pixel, at the display scale factors
// 1, 1.25, 1.5 and 2 and when built again.
//
// Layout never loops: a page that has had no output since its page-start
// handler never breaks again (what does not fit is placed there anyway), a
// table row moves to a new page at most once (one without borders that is
// taller than the room a page has begins where it stands and goes on line
// by line on the pages after),
// a row never reaches past the right margin (its columns are narrowed to
// it), and the document holds at most MaxPages pages (further output is
// dropped; setPageLimit lowers the limit for tests, and isFull tells a
// builder to stop). Margins that leave no printable area still give a finite
// document.

#include <functional>
#include <memory>

#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "platform/print/papersizes.h"

class QRegularExpression;
namespace tablerow {
struct Layout;
class RowBreaks;
}  // namespace tablerow

constexpr int rgb(int red, int green, int blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

// A date as the reports print one, in every form the family's date fields
// keep (the person editor's, the GEDCOM import's), which the line rule reads
// as one word: a year of four digits, after its month, or after its day (or
// days) and month, "?" for what is not known, an era after it ("B.C.",
// "BC", "B C"), a qualifier before it ("Abt", "BEF", "about", "c."), a
// second date after "AND" or "TO"; a shorter year only after a qualifier or
// a month or before an era ("16 Dec 2026", "? ??? ????", "Abt 1976",
// "ABT 44 B.C.", "AFT MAR 1850", "3-5 MAR 1850", "BET 1850 AND 1860").
const QRegularExpression& printedDateWords();

// What a recorded page holds. Coordinates are twips on the page.
struct PageFont {
    QString name;      // as the builder gave it; resolved when drawn and measured
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool operator==(const PageFont&) const = default;
};

struct PageText {
    QPointF topLeft;  // the top of the text, where X and Y stood
    QString text;     // one line, no line breaks
    int font = 0;     // index into PageDocument::fonts()
    int colour = 0;   // &HBBGGRR
};

struct PageLine {
    QPointF from;
    QPointF to;
    double width = 0;  // twips; 0 is the thinnest line the device draws
    int colour = 0;
    int style = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
};

struct DocumentPage {
    double width = 0;  // twips
    double height = 0;
    QList<PageText> texts;
    QList<PageLine> lines;
    // Header and footer as they stood when the page closed, "left|centre|
    // right", and the header font (also the footer's) and margins then.
    QString header;
    QString footer;
    PageFont headerFont;
    double marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
};

class PageDocument : public QObject {
    Q_OBJECT
    struct State;

public:
    // Table border styles.
    enum TableBorder { BorderNone = 0, BorderColumns = 5, BorderColumnsTopBottom = 6 };
    static constexpr int MaxPages = 32767;

    explicit PageDocument(QObject* parent = nullptr);
    ~PageDocument() override;

    // ---- Document ----------------------------------------------------------
    void startDoc();
    void newPage();
    void endDoc();
    // Discards the document: no pages afterwards.
    void killDoc();
    // Started and not yet ended.
    bool isOpen() const;
    // Pages so far; inside a page-start handler the number of the page being
    // started.
    int pageCount() const;
    // The most pages a document holds, MaxPages unless set lower (kept
    // within 1..MaxPages).
    int pageLimit() const;
    void setPageLimit(int pages);
    // Output asked for a page beyond the limit since startDoc (and was
    // dropped); a builder stops its work when this turns true.
    bool isFull() const;
    // The page the preview shows, 1-based, kept within 1..pageCount() (1
    // with no pages). previewPageChanged() tells the view.
    int previewPage() const;
    void setPreviewPage(int page);
    // Preview mode: the pages go to the view. Kept for the callers; the
    // document records the same pages either way.
    bool preview() const;
    void setPreview(bool on);
    // Zoom of the preview in percent, kept within MinZoom..MaxZoom.
    static constexpr int MinZoom = 10;
    static constexpr int MaxZoom = 5000;
    int zoom() const;
    void setZoom(int percent);
    // 0 colour output, 2 (the start value) black and white; the renderer
    // draws every colour as grey for 2.
    int colourMode() const;
    void setColourMode(int mode);

    // ---- Page --------------------------------------------------------------
    // Margins in twips, each from its own page edge (the right margin from
    // the right edge, the bottom margin from the bottom edge). Stored as
    // whole twips; the ones in force when output is placed apply.
    double marginLeft() const;
    double marginRight() const;
    double marginTop() const;
    double marginBottom() const;
    void setMarginLeft(double twips);
    void setMarginRight(double twips);
    void setMarginTop(double twips);
    void setMarginBottom(double twips);
    // Page size in twips from the paper code and the orientation; changes
    // apply from the next page on.
    double pageWidth() const;
    double pageHeight() const;
    // 0 portrait, 1 landscape.
    int orientation() const;
    void setOrientation(int orientation);
    // A paper code of papersizes.h (1-41, 256); other codes are ignored.
    int paperSize() const;
    void setPaperSize(int code);
    // The size paper code 256 (user-defined) stands for, in portrait twips.
    void setUserPaperSize(double width, double height);

    // ---- Text --------------------------------------------------------------
    // Where the next text goes: X its left, Y its top.
    double currentX() const;
    double currentY() const;
    void setCurrentX(double twips);
    void setCurrentY(double twips);
    void setFontName(const QString& name);
    double fontSize() const;  // points, fractional
    void setFontSize(double points);
    bool fontBold() const;
    void setFontBold(bool on);
    bool fontItalic() const;
    void setFontItalic(bool on);
    int textColour() const;
    void setTextColour(int bgr);
    // The spacing setting the builders give before rows (70, 80, 100). Kept
    // for them; lines always advance by the font's own line height.
    int spacing() const;
    void setSpacing(int value);

    // Prints at the current position; X moves on past the text. CR, LF,
    // CR LF and LF CR each break the line once (pairs read left to right, so
    // LF CR LF CR is two breaks): X goes to the left margin and Y one line
    // down. Text that does not fit before the right margin wraps to the next
    // line's left margin at a blank; a line that would pass the bottom margin
    // starts a new page first. Lines break as the rule above says.
    void printText(const QString& text);
    // Starts a new page first when a block of output this high, which is not
    // to be broken over two pages, would pass the bottom margin and the page
    // has output of its own: it reserves the room and draws nothing.
    void reserveRoom(double height);
    // Draws a group of output that is read as one (a heading with the first
    // line it heads, an entry of a list, a date with its event): where it
    // would be split over two pages and fits one, it is moved whole to the
    // top of the next page; one taller than a page stays where it begins, as
    // does one that begins a page, but for a lone first line (a heading) it
    // left at the foot of a page before a row or a reserved block: that line
    // goes on to the next page with the block. The group is drawn once, as it comes, and
    // moved afterwards, however deep groups nest; a forced newPage() inside
    // it keeps it where it stands.
    void keepOnOnePage(const std::function<void()>& draw);
    // A paragraph: printed as printText prints it (word-wrapped between the
    // margins from the current position), then ended by a line break.
    void printParagraph(const QString& text);
    // Measures a text in the current font as printText would lay it out
    // from the left margin without wrapping (line breaks count): the width of
    // the widest line and the height of all lines. The last measurement of
    // the document is kept for measuredWidth()/measuredHeight() (0 before
    // its first).
    QSizeF measureText(const QString& text);
    double measuredWidth() const;
    double measuredHeight() const;
    // The width of a text in the current font (the widest of its lines).
    double textWidth(const QString& text) const;
    // The height of one line in the current font (what measuring "X" gives).
    double lineHeight() const;
    // The widths of the lines printText makes of a text without line breaks
    // printed from the left margin in the current font, broken by the line
    // rule above.
    QList<double> wrappedLineWidths(const QString& text) const;
    // The same in lines `room` wide, as a table cell wraps in its column.
    QList<double> wrappedLineWidths(const QString& text, double room) const;
    // Those lines themselves.
    QStringList wrappedLines(const QString& text, double room) const;
    // The width of the widest part of a text that the line rule keeps on
    // one line where a line holds it: a word, a part of a compound name, a
    // date, a date with the dash after it.
    double widestUnbrokenWidth(const QString& text) const;

    // ---- Lines -------------------------------------------------------------
    double x1() const;
    double y1() const;
    double x2() const;
    double y2() const;
    void setX1(double twips);
    void setY1(double twips);
    void setX2(double twips);
    void setY2(double twips);
    // Draws from (X1, Y1) to (X2, Y2) on the current page with the pen.
    void drawLine();
    void drawLine(double x1, double y1, double x2, double y2);
    // Pen width in twips, 0 the thinnest line.
    double penWidth() const;
    void setPenWidth(double twips);
    int penColour() const;
    void setPenColour(int bgr);
    // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot; others solid.
    int penStyle() const;
    void setPenStyle(int style);
    // Kept for the callers; nothing the document draws is filled.
    int fillColour() const;
    void setFillColour(int bgr);

    // ---- Tables ------------------------------------------------------------
    // The cell separator and the end of the column format, "|~" by default.
    QString tableSeparators() const;
    void setTableSeparators(const QString& separators);
    // Lines drawn around the rows added after it: 0 none, 1 below the row,
    // 2 above it, 3 above and below, 4 a box around the row, 5 a line at
    // every column edge, 6 column edges and above and below, 7 every cell
    // framed (for one row the same as 6). Border lines are thin and black.
    // Cells of a row with borders keep CellPaddingX from the lines beside
    // them and CellPaddingY from those above and below.
    static constexpr double CellPaddingX = 60;
    static constexpr double CellPaddingY = 30;
    int tableBorder() const;
    void setTableBorder(int style);
    // Adds one row at the current Y from the left margin: the column format
    // (widths in twips separated by "|", ended by "~" or "|~"; "^" before a
    // width centres that column), then the cells separated or ended by "|"
    // (a trailing "|" adds no cell; missing cells are empty). A cell wraps
    // inside its column by the line rule above; a line feed in a cell breaks
    // the line. A row that
    // does not fit above the bottom margin moves to a new page once; a row
    // taller than a page is placed anyway (one without borders from where it
    // stands, line by line, breaking only where no text of a cell that a
    // page holds whole is split and no one-line text of a cell is parted
    // from the text below it, and never between the lines of a date its
    // column breaks). Afterwards X is the left margin and Y the row's
    // bottom.
    void addTableRow(const QString& row);

    // ---- Header and footer -------------------------------------------------
    // "left|centre|right", captured for each page when the page closes: the
    // header is drawn in the top margin, the footer below the bottom margin.
    QString header() const;
    void setHeader(const QString& text);
    QString footer() const;
    void setFooter(const QString& text);
    void setHeaderFontName(const QString& name);
    void setHeaderFontSize(double points);
    void setHeaderFontBold(bool on);
    void setHeaderFontItalic(bool on);

    // ---- Recorded pages (for the renderer and tests) ------------------------
    // page is 1-based; the page being built is included.
    const DocumentPage& page(int page) const;
    const QList<PageFont>& fonts() const;

signals:
    // The start of every page, page 1 included (see the order above).
    void pageStart();
    // A page begun by newPage() or an automatic break; not page 1.
    void newPageBegun();
    void zoomChanged(int percent);
    void previewPageChanged(int page);
    // Pages were added, ended or discarded: views repaint.
    void documentChanged();

private:
    void closePage();
    // Opens the next page and runs its notifications; false when the
    // document is full.
    bool beginPage(bool isNew);
    // Starts a new page when a line or row of this height would pass the
    // bottom margin and the page has output of its own. A block (a row, a
    // reserved room) brings a heading it breaks from along where the heading
    // and withHeading of the block fit a page together; a text's next line
    // (withHeading 0) does not.
    void ensureLineFits(double height, double withHeading = 0);
    void placeText(const QString& text, double width);
    void lineBreak();
    // One line without breaks, wrapped at the right margin.
    void printLine(const QString& line);
    // The two ways addTableRow places a row it has laid out.
    void placeRowLineByLine(const tablerow::Layout& row, const tablerow::RowBreaks& breaks);
    void placeRowWhole(const tablerow::Layout& row, int border);

    std::unique_ptr<State> d;
};
