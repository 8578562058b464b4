#include "platform/print/papersizes.h"

#include <cmath>

#include <QLocale>

namespace paper {

namespace {

struct Paper {
    QPageSize::PageSizeId id;
    double width;  // portrait, in the unit below
    double height;
    QPageSize::Unit unit;
};

constexpr QPageSize::Unit In = QPageSize::Inch;
constexpr QPageSize::Unit Mm = QPageSize::Millimeter;

// Codes 1 to 41 in order.
const Paper Papers[41] = {
    {QPageSize::Letter, 8.5, 11, In},               // 1 Letter
    {QPageSize::Letter, 8.5, 11, In},               // 2 Letter Small
    {QPageSize::Tabloid, 11, 17, In},               // 3 Tabloid
    {QPageSize::Ledger, 17, 11, In},                // 4 Ledger
    {QPageSize::Legal, 8.5, 14, In},                // 5 Legal
    {QPageSize::Statement, 5.5, 8.5, In},           // 6 Statement
    {QPageSize::Executive, 7.25, 10.5, In},         // 7 Executive
    {QPageSize::A3, 297, 420, Mm},                  // 8 A3
    {QPageSize::A4, 210, 297, Mm},                  // 9 A4
    {QPageSize::A4, 210, 297, Mm},                  // 10 A4 Small
    {QPageSize::A5, 148, 210, Mm},                  // 11 A5
    {QPageSize::JisB4, 257, 364, Mm},               // 12 B4 (JIS)
    {QPageSize::JisB5, 182, 257, Mm},               // 13 B5 (JIS)
    {QPageSize::Custom, 8.5, 13, In},               // 14 Folio
    {QPageSize::Custom, 215, 275, Mm},              // 15 Quarto
    {QPageSize::Imperial10x14, 10, 14, In},         // 16 10 x 14 in
    {QPageSize::Tabloid, 11, 17, In},               // 17 11 x 17 in
    {QPageSize::Note, 8.5, 11, In},                 // 18 Note
    {QPageSize::Envelope9, 3.875, 8.875, In},       // 19 Envelope #9
    {QPageSize::Envelope10, 4.125, 9.5, In},        // 20 Envelope #10
    {QPageSize::Envelope11, 4.5, 10.375, In},       // 21 Envelope #11
    {QPageSize::Envelope12, 4.75, 11, In},          // 22 Envelope #12
    {QPageSize::Envelope14, 5, 11.5, In},           // 23 Envelope #14
    {QPageSize::AnsiC, 17, 22, In},                 // 24 C size sheet
    {QPageSize::AnsiD, 22, 34, In},                 // 25 D size sheet
    {QPageSize::AnsiE, 34, 44, In},                 // 26 E size sheet
    {QPageSize::EnvelopeDL, 110, 220, Mm},          // 27 Envelope DL
    {QPageSize::EnvelopeC5, 162, 229, Mm},          // 28 Envelope C5
    {QPageSize::EnvelopeC3, 324, 458, Mm},          // 29 Envelope C3
    {QPageSize::EnvelopeC4, 229, 324, Mm},          // 30 Envelope C4
    {QPageSize::EnvelopeC6, 114, 162, Mm},          // 31 Envelope C6
    {QPageSize::EnvelopeC65, 114, 229, Mm},         // 32 Envelope C65
    {QPageSize::EnvelopeB4, 250, 353, Mm},          // 33 Envelope B4
    {QPageSize::EnvelopeB5, 176, 250, Mm},          // 34 Envelope B5
    {QPageSize::EnvelopeB6, 176, 125, Mm},          // 35 Envelope B6
    {QPageSize::EnvelopeItalian, 110, 230, Mm},     // 36 Envelope Italy
    {QPageSize::EnvelopeMonarch, 3.875, 7.5, In},   // 37 Envelope Monarch
    {QPageSize::EnvelopePersonal, 3.625, 6.5, In},  // 38 6 3/4 Envelope
    {QPageSize::FanFoldUS, 14.875, 11, In},         // 39 US Std Fanfold
    {QPageSize::FanFoldGerman, 8.5, 12, In},        // 40 German Std Fanfold
    {QPageSize::FanFoldGermanLegal, 8.5, 13, In},   // 41 German Legal Fanfold
};

const Paper* find(int code) {
    if (code < 1 || code > 41) return nullptr;
    return &Papers[code - 1];
}

double toTwips(double v, QPageSize::Unit unit) {
    return std::nearbyint(unit == In ? v * 1440.0 : v * 1440.0 / 25.4);
}

}  // namespace

bool isKnownCode(int code) {
    return find(code) != nullptr || code == UserDefined;
}

QPageSize::PageSizeId pageSizeId(int code) {
    const Paper* p = find(code);
    return p ? p->id : QPageSize::Custom;
}

QPageSize pageSize(int code) {
    const Paper* p = find(code);
    if (!p) return QPageSize();
    // Qt's own size where it is the same paper (so that printers see a
    // paper they know by name), else exactly ours.
    const QSizeF exact = QSizeF(p->width, p->height) * (p->unit == In ? 25.4 : 1.0);
    if (p->id != QPageSize::Custom) {
        const QPageSize named(p->id);
        const QSizeF mm = named.size(QPageSize::Millimeter);
        if (std::abs(mm.width() - exact.width()) < 1 && std::abs(mm.height() - exact.height()) < 1)
            return named;
    }
    return QPageSize(QSizeF(p->width, p->height), p->unit, QString(), QPageSize::ExactMatch);
}

QSizeF sizeTwips(int code) {
    const Paper* p = find(code);
    if (!p) return QSizeF();
    return QSizeF(toTwips(p->width, p->unit), toTwips(p->height, p->unit));
}

int codeOf(QPageSize::PageSizeId id) {
    if (id == QPageSize::Custom) return 0;
    for (int code = 1; code <= 41; ++code)
        if (Papers[code - 1].id == id) return code;
    return 0;
}

int codeOfSize(const QSizeF& twips) {
    for (int code = 1; code <= 41; ++code) {
        const QSizeF s = sizeTwips(code);
        if (std::abs(s.width() - twips.width()) <= 30 && std::abs(s.height() - twips.height()) <= 30)
            return code;
    }
    return 0;
}

int defaultCode() {
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? Letter : A4;
}

}  // namespace paper
