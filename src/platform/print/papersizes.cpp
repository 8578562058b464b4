/*
 * Maps the paper codes 1 to 41 that the settings store onto one table of sizes, names and Qt page
 * size ids, and treats 256 as a paper the user sets. Each lookup goes through find, which turns a
 * code into its table row or null, so any code outside 1 to 41 gets an empty size, an invalid page
 * size or an empty name, with 256 handled apart only by isKnownCode and name. Sizes become whole
 * twips, and the searches from a Qt id or a size go through the table in code order and return the
 * first row that matches.
 */
#include "platform/print/papersizes.h"

#include <cmath>

#include <QLocale>

namespace paper {

namespace {

// One row of the table; the row's place, not a field, gives its code, so rows must stay in code
// order.
struct Paper {
    QPageSize::PageSizeId id;
    double width;  // portrait, in the unit below
    double height;
    QPageSize::Unit unit;
    // As the printer lists name it, trailing blanks included.
    const char* name;
};

constexpr QPageSize::Unit In = QPageSize::Inch;
constexpr QPageSize::Unit Mm = QPageSize::Millimeter;

// Codes 1 to 41 in order.
const Paper Papers[41] = {
    {QPageSize::Letter, 8.5, 11, In, "Letter, 8 1/2 x 11 in.   "},                            // 1
    {QPageSize::Letter, 8.5, 11, In, "Letter Small, 8 1/2 x 11 in.   "},                      // 2
    {QPageSize::Tabloid, 11, 17, In, "Tabloid, 11 x 17 in.   "},                              // 3
    {QPageSize::Ledger, 17, 11, In, "Ledger, 17 x 11 in.  "},                                 // 4
    {QPageSize::Legal, 8.5, 14, In, "Legal, 8 1/2 x 14 in.  "},                               // 5
    {QPageSize::Statement, 5.5, 8.5, In, "Statement, 5 1/2 x 8 1/2 in.   "},                  // 6
    {QPageSize::Executive, 7.25, 10.5, In, "Executive, 7 1/2 x 10 1/2 in.  "},                // 7
    {QPageSize::A3, 297, 420, Mm, "A3, 297 x 420 mm   "},                                     // 8
    {QPageSize::A4, 210, 297, Mm, "A4, 210 x 297 mm   "},                                     // 9
    {QPageSize::A4, 210, 297, Mm, "A4 Small, 210 x 297 mm   "},                               // 10
    {QPageSize::A5, 148, 210, Mm, "A5, 148 x 210 mm   "},                                     // 11
    {QPageSize::JisB4, 257, 364, Mm, "B4, 250 x 354 mm   "},                                  // 12
    {QPageSize::JisB5, 182, 257, Mm, "B5, 182 x 257 mm   "},                                  // 13
    {QPageSize::Custom, 8.5, 13, In, "Folio, 8 1/2 x 13 in.  "},                              // 14
    {QPageSize::Custom, 215, 275, Mm, "Quarto, 215 x 275 mm   "},                             // 15
    {QPageSize::Imperial10x14, 10, 14, In, "10 x 14 in.  "},                                  // 16
    {QPageSize::Tabloid, 11, 17, In, "11 x 17 in.  "},                                        // 17
    {QPageSize::Note, 8.5, 11, In, "Note, 8 1/2 x 11 in.   "},                                // 18
    {QPageSize::Envelope9, 3.875, 8.875, In, "Envelope #9, 3 7/8 x 8 7/8 in.   "},            // 19
    {QPageSize::Envelope10, 4.125, 9.5, In, "Envelope #10, 4 1/8 x 9 1/2 in.  "},             // 20
    {QPageSize::Envelope11, 4.5, 10.375, In, "Envelope #11, 4 1/2 x 10 3/8 in.   "},          // 21
    {QPageSize::Envelope12, 4.75, 11, In, "Envelope #12, 4 1/2 x 11 in.   "},                 // 22
    {QPageSize::Envelope14, 5, 11.5, In, "Envelope #14, 5 x 11 1/2 in.   "},                  // 23
    {QPageSize::AnsiC, 17, 22, In, "C size sheet   "},                                        // 24
    {QPageSize::AnsiD, 22, 34, In, "D size sheet   "},                                        // 25
    {QPageSize::AnsiE, 34, 44, In, "E size sheet   "},                                        // 26
    {QPageSize::EnvelopeDL, 110, 220, Mm, "Envelope DL, 110 x 220 mm  "},                     // 27
    {QPageSize::EnvelopeC5, 162, 229, Mm, "Envelope C5, 162 x 229 mm  "},                     // 28
    {QPageSize::EnvelopeC3, 324, 458, Mm, "Envelope C3, 324 x 458 mm  "},                     // 29
    {QPageSize::EnvelopeC4, 229, 324, Mm, "Envelope C4, 229 x 324 mm  "},                     // 30
    {QPageSize::EnvelopeC6, 114, 162, Mm, "Envelope C6, 114 x 162 mm  "},                     // 31
    {QPageSize::EnvelopeC65, 114, 229, Mm, "Envelope C65, 114 x 229 mm   "},                  // 32
    {QPageSize::EnvelopeB4, 250, 353, Mm, "Envelope B4, 250 x 353 mm  "},                     // 33
    {QPageSize::EnvelopeB5, 176, 250, Mm, "Envelope B5, 176 x 250 mm  "},                     // 34
    {QPageSize::EnvelopeB6, 176, 125, Mm, "Envelope B6, 176 x 125 mm  "},                     // 35
    {QPageSize::EnvelopeItalian, 110, 230, Mm, "Envelope, 110 x 230 mm   "},                  // 36
    {QPageSize::EnvelopeMonarch, 3.875, 7.5, In, "Envelope Monarch, 3 7/8 x 7 1/2 in.  "},    // 37
    {QPageSize::EnvelopePersonal, 3.625, 6.5, In, "Envelope, 3 5/8 x 6 1/2 in.  "},           // 38
    {QPageSize::FanFoldUS, 14.875, 11, In, "U.S. Standard Fanfold, 14 7/8 x 11 in.   "},      // 39
    {QPageSize::FanFoldGerman, 8.5, 12, In, "German Standard Fanfold, 8 1/2 x 12 in.  "},     // 40
    {QPageSize::FanFoldGermanLegal, 8.5, 13, In, "German Legal Fanfold, 8 1/2 x 13 in.   "},  // 41
};

// Code 1 is row 0; the bounds check keeps every other code from indexing past the 41 rows.
const Paper* find(int code) {
    if (code < 1 || code > 41) return nullptr;
    return &Papers[code - 1];
}

// Rounds to whole twips: A4's 210 mm is 210 x 1440 / 25.4 = 11905.51, giving 11906, and Letter's
// 8.5 in is 12240 exactly.
double toTwips(double v, QPageSize::Unit unit) {
    return std::nearbyint(unit == In ? v * 1440.0 : v * 1440.0 / 25.4);
}

}  // namespace

bool isKnownCode(int code) {
    return find(code) != nullptr || code == UserDefined;
}

// Both sizes are compared in millimetres: inch rows are scaled by 25.4, so Letter's 8.5 x 11 in
// becomes 215.9 x 279.4 mm.
QPageSize pageSize(int code) {
    const Paper* p = find(code);
    if (!p) return QPageSize();
    // Qt's own size where it is the same paper (so that printers see a
    // paper they know by name), else exactly ours.
    const QSizeF exact = QSizeF(p->width, p->height) * (p->unit == In ? 25.4 : 1.0);
    if (p->id != QPageSize::Custom) {
        const QPageSize named(p->id);
        const QSizeF mm = named.size(QPageSize::Millimeter);
        // Qt's named size is used only when each side is within 1 mm of the table's size, in the
        // table's orientation.
        if (std::abs(mm.width() - exact.width()) < 1 && std::abs(mm.height() - exact.height()) < 1)
            return named;
    }
    // ExactMatch keeps the size as the table gives it, in its own unit, with no name and no
    // snapping to a nearby standard paper.
    return QPageSize(QSizeF(p->width, p->height), p->unit, QString(), QPageSize::ExactMatch);
}

QSizeF sizeTwips(int code) {
    const Paper* p = find(code);
    if (!p) return QSizeF();
    return QSizeF(toTwips(p->width, p->unit), toTwips(p->height, p->unit));
}

// Rows marked Custom have no Qt id to find, so Custom gives 0 before the search.
int codeOf(QPageSize::PageSizeId id) {
    if (id == QPageSize::Custom) return 0;
    // Several codes share an id (Letter in 1, 2 and 18; A4 in 9 and 10; Tabloid in 3 and 17), so
    // the lowest code wins.
    for (int code = 1; code <= 41; ++code)
        if (Papers[code - 1].id == id) return code;
    return 0;
}

// Width is compared with width and height with height, with no swapping, so a size matches a row
// only in the orientation that row stores.
int codeOfSize(const QSizeF& twips) {
    for (int code = 1; code <= 41; ++code) {
        const QSizeF s = sizeTwips(code);
        // 30 twips is about 0.53 mm. Codes 1 and 2 share a size and are checked in order, so this
        // returns 1 for that size and never 2.
        if (std::abs(s.width() - twips.width()) <= 30 && std::abs(s.height() - twips.height()) <= 30)
            return code;
    }
    return 0;
}

// Table names come back as written, trailing blanks included, for matching the printer lists.
QString name(int code) {
    if (const Paper* p = find(code)) return QString::fromLatin1(p->name);
    if (code == UserDefined) return QStringLiteral("User-defined ");
    return QString();
}

// Uses the default locale as it stands when called, not the system's.
int defaultCode() {
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? Letter : A4;
}

}  // namespace paper
