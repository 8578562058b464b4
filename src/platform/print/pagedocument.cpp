#include "platform/print/pagedocument.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QRegularExpression>

#include "platform/print/printfonts.h"
#include "platform/print/tablerow.h"

namespace {

// Whole twips, halves to the even neighbour, as stored lengths are.
double wholeTwips(double v) {
    return std::nearbyint(v);
}

const DocumentPage& emptyPage() {
    static const DocumentPage page;
    return page;
}

// A line of text and whether a line break ended it.
struct Segment {
    QString text;
    bool broken = false;
};

// Splits at line breaks: CR, LF, CR LF and LF CR are one break each, pairs
// read from the left, so LF CR LF CR is two breaks.
std::vector<Segment> splitLines(const QString& text) {
    std::vector<Segment> out;
    qsizetype start = 0;
    const qsizetype n = text.size();
    const ushort* chars = text.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        const ushort c = chars[i];
        if (c != '\r' && c != '\n') continue;
        out.push_back({text.mid(start, i - start), true});
        if (i + 1 < n) {
            const ushort next = chars[i + 1];
            if ((next == '\r' || next == '\n') && next != c) ++i;
        }
        start = i + 1;
    }
    out.push_back({text.mid(start), false});
    return out;
}

using tablerow::Slack;
constexpr double BorderWidth = 10;

// Where a line that is too wide breaks: the characters placed and where the
// rest starts.
struct Cut {
    qsizetype placed = 0;
    qsizetype resume = 0;
};

bool isBlank(const QString& text) {
    const ushort* chars = text.utf16();
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        if (chars[i] != ' ') return false;
    return true;
}

bool joinsWord(QChar c) {
    return c.isLetterOrNumber();
}

// A hyphen between two letters or digits joins the parts of one word (a
// compound family name, "Stratford-upon-Avon"); a line may break after it,
// so that the part after it is read whole on the next line rather than cut.
bool breaksAfterHyphen(const QString& text, qsizetype i) {
    const ushort* chars = text.utf16();
    return i >= 2 && i < text.size() && chars[i - 1] == '-' && joinsWord(QChar(chars[i - 2])) &&
           joinsWord(QChar(chars[i]));
}

// How readily a line breaks at a place: at a blank or after a hyphen
// joining a word (Free); before a dash, or marks (".." of ".. Divorced."
// after a blank date), standing alone between blanks, which go with the
// word before them (BeforeDash); between a date and the comma
// or full stop after it, which a line's end stands for and which is left
// out there (BeforeMark); inside a date (InsideDate), which is read as one
// word.
enum class BreakKind { Free, BeforeDash, BeforeMark, InsideDate };
constexpr int BreakKinds = 4;

// The marks a date carries on its end (one or more: ".. Divorced." follows
// a marriage's date), read with it as one word.
bool isDateMark(ushort c) {
    return c == ',' || c == '.' || c == ';' || c == ':';
}

// The longest date: where a break is looked for up to a place, the dates
// that begin before it end within this many characters after it (a stored
// date has 12 characters, what the reports write before or in it more).
constexpr qsizetype LongestDate = 40;

// The places among the first `upTo` characters of a text where a line may
// break, each with how readily.
std::vector<std::pair<qsizetype, BreakKind>> breakPlaces(const QString& text, qsizetype upTo) {
    const qsizetype end = std::min(text.size(), upTo);
    std::vector<qsizetype> dateFrom, dateTo;
    const ushort* chars = text.utf16();
    const qsizetype n = text.size();
    // Lines break only at blanks: a text without two words has no date to
    // keep whole, nor one without a year's digits or "????".
    const qsizetype scannedEnd = std::min(n, end + LongestDate + 1);
    bool yearDigits = false;
    for (qsizetype i = 0; i < scannedEnd && !yearDigits; ++i)
        yearDigits = (chars[i] >= '0' && chars[i] <= '9') || chars[i] == '?';
    if (yearDigits && text.indexOf(QLatin1Char(' '), 1) >= 0) {
        const QString scanned = text.left(scannedEnd);
        for (auto m = printedDateWords().globalMatch(scanned); m.hasNext();) {
            const QRegularExpressionMatch date = m.next();
            dateFrom.push_back(date.capturedStart());
            dateTo.push_back(date.capturedEnd());
        }
    }
    std::vector<std::pair<qsizetype, BreakKind>> places;
    for (qsizetype i = 1; i < end; ++i) {
        const bool atBlank = chars[i] == ' ' && chars[i - 1] != ' ';
        if (!atBlank && isDateMark(chars[i]) && std::find(dateTo.begin(), dateTo.end(), i) != dateTo.end()) {
            qsizetype after = i;
            while (after < n && isDateMark(chars[after])) ++after;
            if (after == n || chars[after] == ' ') places.emplace_back(i, BreakKind::BeforeMark);
            continue;
        }
        if (!atBlank && !breaksAfterHyphen(text, i)) continue;
        BreakKind kind = BreakKind::Free;
        if (atBlank) {
            qsizetype next = i;
            while (next < n && chars[next] == ' ') ++next;
            if (next < n && chars[next] == '-' && (next + 1 == n || chars[next + 1] == ' '))
                kind = BreakKind::BeforeDash;
            qsizetype marks = next;
            while (marks < n && isDateMark(chars[marks])) ++marks;
            if (marks > next && (marks == n || chars[marks] == ' ')) kind = BreakKind::BeforeDash;
        }
        // A blank of a date, or the hyphen of its days ("3-5 MAR 1850").
        for (size_t d = 0; d < dateFrom.size(); ++d)
            if (dateFrom[d] < i && i < dateTo[d]) kind = BreakKind::InsideDate;
        places.emplace_back(i, kind);
    }
    return places;
}

// What the line a text is cut for holds before the text.
enum class LineSoFar { Empty, HoldsText };

// Where a line too wide for its room breaks: at the last place of the most
// ready kind up to which the text (pos[i], the width of the first i
// characters) fits the room; at the start of a line a date, or a date and
// its dash or its mark, wider than the room breaks before the dash or the
// mark (which is then left out), else at its blanks, while after what a line
// already holds it goes on to the next line whole (only a free place breaks
// it). placed is 0 when nothing fits. The blanks at a break are dropped.
Cut wordCut(const QString& text, const std::vector<double>& pos, double room, LineSoFar soFar) {
    qsizetype over = 1;
    const double* at = pos.data();
    while (over < text.size() && at[over] <= room + Slack) ++over;
    qsizetype best[BreakKinds] = {};
    for (const auto& [i, kind] : breakPlaces(text, over + 1))
        if (pos[static_cast<size_t>(i)] <= room + Slack) best[static_cast<int>(kind)] = i;
    Cut cut;
    int kind = 0;
    const int kinds = soFar == LineSoFar::HoldsText ? static_cast<int>(BreakKind::Free) + 1 : BreakKinds;
    for (; kind < kinds && cut.placed == 0; ++kind) cut.placed = best[kind];
    cut.resume = cut.placed;
    if (cut.placed > 0 && kind - 1 == static_cast<int>(BreakKind::BeforeMark))
        while (cut.resume < text.size() && isDateMark(text.at(cut.resume).unicode())) ++cut.resume;
    if (cut.placed > 0)
        while (cut.resume < text.size() && text.at(cut.resume) == QLatin1Char(' ')) ++cut.resume;
    return cut;
}

// The first word of a text (after any blanks it begins with, up to its next
// blank or hyphen joining a word) as much of it as fits the room with ".."
// after it, which says that the rest was left out, as the name fitters cut a
// name; the text goes on after the word, a compound name with its next part.
// At least the two dots: where even they do not fit, nothing of the text
// ever will, and all of it is left out. dotsWidth is the width of ".." in
// the font the positions were measured in.
struct ShortWord {
    QString text;
    double width = 0;
    qsizetype resume = 0;
};

ShortWord shortenedWord(const QString& text, const std::vector<double>& pos, double room, double dotsWidth) {
    if (dotsWidth > room + Slack) return {QString(), 0, text.size()};
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' ')) ++start;
    qsizetype end = start + 1;
    while (end < text.size() && text.at(end) != QLatin1Char(' ') && !breaksAfterHyphen(text, end)) ++end;
    end = std::min(end, text.size());
    const auto at = [&pos](qsizetype i) { return pos[static_cast<size_t>(i)]; };
    qsizetype kept = start;
    while (kept < end && at(kept + 1) - at(start) + dotsWidth <= room + Slack) ++kept;
    // Never split a surrogate pair.
    if (kept > start && text.at(kept - 1).isHighSurrogate()) --kept;
    ShortWord word{text.mid(start, kept - start) + QStringLiteral(".."), at(kept) - at(start) + dotsWidth,
                   end};
    while (word.resume < text.size() && text.at(word.resume) == QLatin1Char(' ')) ++word.resume;
    return word;
}

}  // namespace

namespace {

// The pattern of printedDateWords. A day (or days of one month) and a month
// before a year, an era after it; a year of four digits (or "????") stands
// alone, a shorter one only after a qualifier or a month, before an era or
// in a range ("18 to 26 BC"). The words stand a blank or more apart: the
// date box turns the full stops of "bef. 1850" into blanks; an era may also
// follow its year without one ("44BC"), as the date box takes it.
QString datePattern() {
    const QString day = QStringLiteral(R"((?:\d{1,2}(?:-\d{1,2})?|\?{1,2}))");
    const QString month = QStringLiteral(R"((?i:jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec|\?{3}))");
    const QString era = QStringLiteral(R"((?: *(?i:b\.? ?c\.?(?: ?e\.?)?)))");
    const QString dayMonth = QStringLiteral("(?:(?:%1 +)?%2 +)").arg(day, month);
    const QString longYear = QStringLiteral(R"((?:\d{4}|\?{4}))");
    const QString shortYear = QStringLiteral(R"(\d{1,3})");
    const QString single = QStringLiteral("(?:%1?(?:%2|%3)%4?)").arg(dayMonth, longYear, shortYear, era);
    const QString plain = QStringLiteral("(?:%1?%2%4?|%1%3%4?|%3%4)").arg(dayMonth, longYear, shortYear, era);
    const QString qualifier = QStringLiteral(
        R"((?i:abt|about|bef|before|aft|after|est|cal|int|bet|between|from|to|circa|ca|c)\.? +)");
    const QString range = QStringLiteral(R"( +(?i:and|to) +)");
    return QStringLiteral(R"((?<![\w?])(?:%1%2(?:%3%2)?|%2%3%2|%4)(?![\w?]))")
        .arg(qualifier, single, range, plain);
}

}  // namespace

const QRegularExpression& printedDateWords() {
    static const QRegularExpression date(datePattern());
    return date;
}

struct PageDocument::State {
    QList<DocumentPage> pages;
    QList<PageFont> fonts;
    // How fonts[i] measures, taken from sharedMeasure when first needed.
    struct Measure {
        std::shared_ptr<QFontMetricsF> metrics;
        QRawFont raw;
        // The width of each character measured so far. A long report
        // measures the same few characters again and again, and asking the
        // font each time took most of its building. Shared, not copied,
        // by every document of the font: widths never change.
        std::shared_ptr<QHash<char16_t, double>> advances;
        // The same for the first 256 characters, which nearly every text
        // is made of, looked up by place: a hash lookup for each character
        // of each text cost a long list a fifth of its building. Negative:
        // not measured yet.
        std::shared_ptr<std::array<double, 256>> firstAdvances;
    };
    std::vector<Measure> metrics;
    std::vector<double> scratch;
    bool open = false;
    int pageLimit = MaxPages;
    bool full = false;       // pageLimit reached: further output is dropped
    bool inHandler = false;  // a page notification is running
    bool pageHasBody = false;
    double bodyTop = 1440;  // where the last page start left Y
    int previewPage = 1;
    bool preview = true;
    int zoom = 100;
    int colourMode = 2;

    double marginLeft = 1440, marginRight = 1440, marginTop = 1440, marginBottom = 1440;
    int orientation = 0;
    int paperSize = paper::defaultCode();
    QSizeF userPaper{11906, 16838};

    double x = 1440, y = 1440;
    PageFont font{QStringLiteral("Arial"), 10, false, false};
    int fontIndex = -1;  // of font in fonts; -1 until looked up
    int textColour = 0;
    int spacing = 100;
    QSizeF measured{0, 0};

    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double penWidth = 0;
    int penColour = 0;
    int penStyle = 0;
    int fillColour = 0xFFFFFF;

    QString tableSeparators = QStringLiteral("|~");
    int tableBorder = 0;

    QString header, footer;
    PageFont headerFont{QStringLiteral("Arial"), 10, false, false};

    // A group of keepOnOnePage being drawn, and the page breaks that fell
    // inside it. Its output is read as one flow, as it would stand on a page
    // of its own: on the page it began, as placed; after each break,
    // `offset` further down than placed, so that what followed a break
    // stands where the break was.
    struct Break {
        qsizetype page = 0;   // index of the page the break began
        qsizetype texts = 0;  // its texts and lines from the page start
        qsizetype lines = 0;
        double flowY = 0;    // where the flow stood on the page before
        double bodyTop = 0;  // where the page start left Y
    };
    struct Group {
        int document = 0;
        qsizetype page = 0;
        qsizetype texts = 0;
        qsizetype lines = 0;
        double top = 0;
        // The lowest point the flow needed, and how much further down than
        // placed the output after the last break stands in the flow.
        double reach = 0;
        double offset = 0;
        bool pinned = false;  // a forced page break: it stays where it is
        std::vector<Break> breaks;
    };
    std::vector<Group> groups;
    int document = 0;  // counts startDoc and killDoc
    void moveGroupToItsNextPage(const Group& group);
    void bringLoneLineAlong(qsizetype left, double flowY, double withHeading, double height);
    // The depth of a lone line (a heading) that a group being drawn has put
    // on this page just above Y and nothing else, 0 when there is none.
    double loneLineAbove() const {
        const qsizetype current = pages.size() - 1;
        const DocumentPage& page = pages[current];
        for (const Group& g : groups) {
            if (g.pinned) continue;
            qsizetype texts = g.texts, lines = g.lines;
            double top = g.top;
            if (g.page != current) {
                if (g.breaks.empty() || g.breaks.back().page != current) continue;
                texts = g.breaks.back().texts;
                lines = g.breaks.back().lines;
                top = g.breaks.back().bodyTop;
            }
            if (page.lines.size() != lines || page.texts.size() <= texts || y <= top) continue;
            bool oneLine = true;
            for (qsizetype i = texts; i < page.texts.size(); ++i)
                oneLine = oneLine && std::abs(page.texts[i].topLeft.y() - top) <= Slack;
            if (oneLine) return y - top;
        }
        return 0;
    }
    // Output this high is placed at Y: the groups being drawn reach as far.
    void noteReach(double height) {
        for (Group& g : groups) g.reach = std::max(g.reach, y + g.offset + height);
    }

    int indexOf(const PageFont& f) {
        // The cheap parts first: a chart that tries many sizes holds many
        // fonts of one name, and fonts are looked up at every change of font.
        const qsizetype count = fonts.size();
        const PageFont* known = fonts.constData();
        for (qsizetype i = 0; i < count; ++i)
            if (known[i].size == f.size && known[i].bold == f.bold && known[i].italic == f.italic &&
                known[i].name == f.name)
                return static_cast<int>(i);
        fonts.append(f);
        metrics.emplace_back();
        return static_cast<int>(fonts.size() - 1);
    }
    int currentFont() {
        if (fontIndex < 0) fontIndex = indexOf(font);
        return fontIndex;
    }
    Measure& measureOf(int index) {
        Measure& m = metrics[static_cast<size_t>(index)];
        if (!m.metrics) m = sharedMeasure(fonts[index]);
        return m;
    }
    // The measure of a font, made once for every document: a font measures
    // the same in each, and making a measure (the font looked up through the
    // system's font configuration, its raw font scaled) cost more than
    // laying out a chart whose builder tries a few sizes, while the preview
    // builds a new document at each change. The widths one document measures
    // serve the next. A few hundred fonts are kept at most; each document
    // keeps what it took. Documents are built on the windows' thread.
    static Measure sharedMeasure(const PageFont& f) {
        using Key = std::tuple<QString, double, bool, bool>;
        // Emptied as the application ends, while the fonts can still go.
        static std::map<Key, Measure>* const made = [] {
            qAddPostRoutine([] { made->clear(); });
            return new std::map<Key, Measure>;
        }();
        constexpr size_t MostFontsKept = 512;
        const Key key{f.name, f.size, f.bold, f.italic};
        const auto found = made->find(key);
        if (found != made->end()) return found->second;
        if (made->size() >= MostFontsKept) made->clear();
        Measure m;
        const QPaintDevice* device = printfonts::measuringDevice();
        const QFont font = printfonts::twipsFont(f, device);
        m.metrics = std::make_shared<QFontMetricsF>(font, device);
        m.advances = std::make_shared<QHash<char16_t, double>>();
        m.firstAdvances = std::make_shared<std::array<double, 256>>();
        m.firstAdvances->fill(-1);
        m.raw = QRawFont::fromFont(font);
        // The raw font takes the screen's resolution from the font; its
        // size is set in units of the measuring device, twips.
        if (m.raw.isValid()) m.raw.setPixelSize(printfonts::resolveSize(f.size) * 20.0);
        return (*made)[key] = m;
    }
    const QFontMetricsF& currentMetrics() { return *measureOf(currentFont()).metrics; }

    // pos[i] := the width of the first i characters of text, for every i up
    // to its length. Glyph advances from the font's own tables, summed, are
    // what painting the text without kerning gives, at a fraction of the
    // cost of laying the text out for every prefix. A character the font has
    // no glyph for is measured on its own through the font's fallbacks.
    void positions(const QString& text, std::vector<double>& pos) {
        Measure& m = measureOf(currentFont());
        const qsizetype n = text.size();
        pos.resize(static_cast<size_t>(n + 1));
        pos[0] = 0;
        // Read from the characters and the widths themselves: this loop and
        // width's run for every character of every text a report places or
        // measures.
        const ushort* chars = text.utf16();
        double* const first = m.firstAdvances->data();
        double* const at = pos.data();
        for (qsizetype i = 0; i < n; ++i) {
            const ushort c = chars[i];
            if (isSurrogate(c)) return surrogatePositions(m, text, pos);
            at[i + 1] = at[i] + advance(m, first, c);
        }
    }
    // Characters outside the basic plane: one width per pair, given to its
    // second half.
    static void surrogatePositions(Measure& m, const QString& text, std::vector<double>& pos) {
        const qsizetype n = text.size();
        pos.assign(static_cast<size_t>(n + 1), 0.0);
        auto at = [&pos](qsizetype i) -> double& { return pos[static_cast<size_t>(i)]; };
        for (qsizetype i = 0; i < n; ++i) {
            if (text.at(i).isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
                at(i + 1) = at(i);
                at(i + 2) = at(i) + m.metrics->horizontalAdvance(text.mid(i, 2));
                ++i;
            } else {
                at(i + 1) = at(i) + m.metrics->horizontalAdvance(QString(text.at(i)));
            }
        }
    }
    static bool isSurrogate(ushort c) { return (c & 0xF800) == 0xD800; }
    // The width of a character that is no half of a pair, measured once:
    // those below 256 are kept by place in first (m's firstAdvances, read
    // once by the caller's loop), the others in m's hash.
    static double advance(Measure& m, double* first, ushort c) {
        if (c < 256) {
            if (first[c] < 0) first[c] = measuredAdvance(m, QChar(c));
            return first[c];
        }
        const auto known = m.advances->constFind(c);
        if (known != m.advances->cend()) return *known;
        const double a = measuredAdvance(m, QChar(c));
        m.advances->insert(c, a);
        return a;
    }
    // One character's width: its glyph's advance, or measured through the
    // font's fallbacks where the font has no glyph for it.
    static double measuredAdvance(Measure& m, QChar c) {
        double a = 0;
        const QList<quint32> glyph =
            m.raw.isValid() ? m.raw.glyphIndexesForString(QString(c)) : QList<quint32>();
        if (glyph.size() == 1 && glyph[0] != 0)
            a = m.raw.advancesForGlyphIndexes(glyph)[0].x();
        else
            a = m.metrics->horizontalAdvance(QString(c));
        return a;
    }
    // The width of text: what positions gives for its whole length, added
    // up in the same order, without keeping the width of every prefix.
    double width(const QString& text) {
        Measure& m = measureOf(currentFont());
        const qsizetype n = text.size();
        const ushort* chars = text.utf16();
        double* const first = m.firstAdvances->data();
        double sum = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const ushort c = chars[i];
            if (isSurrogate(c)) {
                positions(text, scratch);
                return scratch.back();
            }
            sum = sum + advance(m, first, c);
        }
        return sum;
    }
    double lineHeight() { return currentMetrics().height(); }

    // A text without line breaks in lines `room` wide, in the current font:
    // broken at its blanks and after hyphens joining a word, a word wider
    // than a line cut short with "..". Every report breaks its lines so.
    struct Line {
        QString text;
        double width = 0;
    };
    std::vector<Line> wrap(const QString& text, double room) {
        std::vector<Line> lines;
        QString rest = text;
        std::vector<double> pos;
        while (!rest.isEmpty()) {
            positions(rest, pos);
            if (pos.back() <= room + Slack) {
                lines.push_back({rest, pos.back()});
                break;
            }
            // Blanks wider than the line show nothing: an empty line.
            if (isBlank(rest)) {
                lines.push_back({QString(), 0});
                break;
            }
            const Cut cut = wordCut(rest, pos, room, LineSoFar::Empty);
            if (cut.placed > 0) {
                lines.push_back({rest.left(cut.placed), pos[static_cast<size_t>(cut.placed)]});
                rest = rest.mid(cut.resume);
            } else {
                const ShortWord word = shortenedWord(rest, pos, room, width(QStringLiteral("..")));
                if (!word.text.isEmpty()) lines.push_back({word.text, word.width});
                rest = rest.mid(word.resume);
            }
        }
        return lines;
    }

    // Portrait stands the paper on its short side and landscape lays it on
    // its long one, whichever way round the paper's own size is written (an
    // envelope B6 is named 176 x 125 mm, a ledger 17 x 11 in.).
    QSizeF portraitSize() const {
        const QSizeF s = paperSize == paper::UserDefined ? userPaper : paper::sizeTwips(paperSize);
        return s.width() > s.height() ? s.transposed() : s;
    }
    double pageWidth() const {
        const QSizeF s = portraitSize();
        return orientation == 1 ? s.height() : s.width();
    }
    double pageHeight() const {
        const QSizeF s = portraitSize();
        return orientation == 1 ? s.width() : s.height();
    }
    double rightEdge() const { return pageWidth() - marginRight; }
    double bottomEdge() const { return pageHeight() - marginBottom; }
    bool accepting() const { return open && !full && !pages.isEmpty(); }
};

PageDocument::PageDocument(QObject* parent) : QObject(parent), d(std::make_unique<State>()) {}

PageDocument::~PageDocument() = default;

// ---- Document ----------------------------------------------------------------

namespace {
// Marks a page notification as running for as long as it lives.
class HandlerScope {
public:
    explicit HandlerScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~HandlerScope() { m_flag = false; }

private:
    bool& m_flag;
};
}  // namespace

void PageDocument::closePage() {
    if (d->pages.isEmpty()) return;
    DocumentPage& p = d->pages.last();
    p.header = d->header;
    p.footer = d->footer;
    p.headerFont = d->headerFont;
    p.marginLeft = d->marginLeft;
    p.marginRight = d->marginRight;
    p.marginTop = d->marginTop;
    p.marginBottom = d->marginBottom;
}

bool PageDocument::beginPage(bool isNew) {
    if (d->pages.size() >= d->pageLimit) {
        d->full = true;
        return false;
    }
    if (isNew) closePage();
    const double flowY = d->y;
    DocumentPage p;
    p.width = d->pageWidth();
    p.height = d->pageHeight();
    d->pages.append(p);
    d->x = d->marginLeft;
    d->y = d->marginTop;
    {
        HandlerScope running(d->inHandler);
        if (isNew) emit newPageBegun();
        emit pageStart();
    }
    d->pageHasBody = false;
    d->bodyTop = d->y;
    if (isNew) {
        const DocumentPage& begun = d->pages.constLast();
        for (State::Group& g : d->groups) {
            g.breaks.push_back({d->pages.size() - 1, begun.texts.size(), begun.lines.size(), flowY, d->y});
            g.offset += flowY - d->y;
        }
    }
    return true;
}

void PageDocument::startDoc() {
    if (d->inHandler) return;
    ++d->document;
    d->pages.clear();
    d->fonts.clear();
    d->metrics.clear();
    d->fontIndex = -1;
    // The page start of page 1 reads the last measurement: one left by an
    // earlier document would draw the same report differently each build.
    d->measured = QSizeF(0, 0);
    d->open = true;
    d->full = false;
    beginPage(false);
    emit documentChanged();
}

int PageDocument::pageLimit() const {
    return d->pageLimit;
}

void PageDocument::setPageLimit(int pages) {
    d->pageLimit = std::clamp(pages, 1, int(MaxPages));
}

bool PageDocument::isFull() const {
    return d->full;
}

void PageDocument::newPage() {
    if (!d->open || d->inHandler || d->full) return;
    for (State::Group& g : d->groups) g.pinned = true;
    beginPage(true);
}

void PageDocument::endDoc() {
    if (!d->open || d->inHandler) return;
    closePage();
    d->open = false;
    setPreviewPage(d->previewPage);
    emit documentChanged();
}

void PageDocument::killDoc() {
    if (d->inHandler) return;
    ++d->document;
    d->pages.clear();
    d->open = false;
    d->full = false;
    setPreviewPage(1);
    emit documentChanged();
}

bool PageDocument::isOpen() const {
    return d->open;
}
int PageDocument::pageCount() const {
    return static_cast<int>(d->pages.size());
}

int PageDocument::previewPage() const {
    return std::clamp(d->previewPage, 1, std::max(1, pageCount()));
}

void PageDocument::setPreviewPage(int page) {
    const int before = previewPage();
    d->previewPage = std::clamp(page, 1, std::max(1, pageCount()));
    if (previewPage() != before) emit previewPageChanged(previewPage());
}

bool PageDocument::preview() const {
    return d->preview;
}
void PageDocument::setPreview(bool on) {
    d->preview = on;
}
int PageDocument::zoom() const {
    return d->zoom;
}

void PageDocument::setZoom(int percent) {
    percent = std::clamp(percent, MinZoom, MaxZoom);
    if (percent == d->zoom) return;
    d->zoom = percent;
    emit zoomChanged(percent);
}

int PageDocument::colourMode() const {
    return d->colourMode;
}
void PageDocument::setColourMode(int mode) {
    d->colourMode = mode;
}

// ---- Page ----------------------------------------------------------------------

double PageDocument::marginLeft() const {
    return d->marginLeft;
}
double PageDocument::marginRight() const {
    return d->marginRight;
}
double PageDocument::marginTop() const {
    return d->marginTop;
}
double PageDocument::marginBottom() const {
    return d->marginBottom;
}
void PageDocument::setMarginLeft(double twips) {
    d->marginLeft = wholeTwips(twips);
}
void PageDocument::setMarginRight(double twips) {
    d->marginRight = wholeTwips(twips);
}
void PageDocument::setMarginTop(double twips) {
    d->marginTop = wholeTwips(twips);
}
void PageDocument::setMarginBottom(double twips) {
    d->marginBottom = wholeTwips(twips);
}
double PageDocument::pageWidth() const {
    return d->pageWidth();
}
double PageDocument::pageHeight() const {
    return d->pageHeight();
}
int PageDocument::orientation() const {
    return d->orientation;
}
void PageDocument::setOrientation(int orientation) {
    d->orientation = orientation == 1 ? 1 : 0;
}
int PageDocument::paperSize() const {
    return d->paperSize;
}

void PageDocument::setPaperSize(int code) {
    if (paper::isKnownCode(code)) d->paperSize = code;
}

void PageDocument::setUserPaperSize(double width, double height) {
    if (width > 0 && height > 0) d->userPaper = QSizeF(width, height);
}

// ---- Text ----------------------------------------------------------------------

double PageDocument::currentX() const {
    return d->x;
}
double PageDocument::currentY() const {
    return d->y;
}
void PageDocument::setCurrentX(double twips) {
    d->x = twips;
}
void PageDocument::setCurrentY(double twips) {
    d->y = twips;
}
double PageDocument::fontSize() const {
    return d->font.size;
}
bool PageDocument::fontBold() const {
    return d->font.bold;
}
bool PageDocument::fontItalic() const {
    return d->font.italic;
}

void PageDocument::setFontName(const QString& name) {
    d->font.name = name;
    d->fontIndex = -1;
}

void PageDocument::setFontSize(double points) {
    d->font.size = points;
    d->fontIndex = -1;
}

void PageDocument::setFontBold(bool on) {
    d->font.bold = on;
    d->fontIndex = -1;
}

void PageDocument::setFontItalic(bool on) {
    d->font.italic = on;
    d->fontIndex = -1;
}

int PageDocument::textColour() const {
    return d->textColour;
}
void PageDocument::setTextColour(int bgr) {
    d->textColour = bgr;
}
int PageDocument::spacing() const {
    return d->spacing;
}
void PageDocument::setSpacing(int value) {
    d->spacing = value;
}

void PageDocument::ensureLineFits(double height, double withHeading) {
    if (d->inHandler || !d->accepting()) return;
    d->noteReach(height);
    if (!d->pageHasBody) return;
    if (d->y + height <= d->bottomEdge() + Slack) return;
    const qsizetype left = d->pages.size() - 1;
    const double flowY = d->y;
    if (!beginPage(true)) return;
    d->x = d->marginLeft;
    if (withHeading > 0) d->bringLoneLineAlong(left, flowY, withHeading, height);
}

// A group that has left no more than one line (a heading) on the page a
// block's break has just left brings that line along to the top of the new
// page, where the block goes on below it: a heading moves with its first
// line even in a group taller than a page, which stays where it begins. One that fits a page would be moved
// whole at its end anyway, to the same place. The outermost such group is moved, with the groups inside it;
// for the groups around it the break falls where it began.
void PageDocument::State::bringLoneLineAlong(qsizetype left, double flowY, double withHeading,
                                             double height) {
    for (size_t gi = 0; gi < groups.size(); ++gi) {
        const Group& g = groups[gi];
        if (g.page != left || g.pinned || g.breaks.size() != 1) continue;
        const DocumentPage& before = pages[left];
        if (before.lines.size() != g.lines || before.texts.size() <= g.texts) continue;
        bool oneLine = true;
        for (qsizetype i = g.texts; i < before.texts.size(); ++i)
            oneLine = oneLine && std::abs(before.texts[i].topLeft.y() - g.top) <= Slack;
        if (!oneLine) continue;
        const double depth = flowY - g.top;
        // The line with what broke the page would not fit a page together.
        if (depth <= 0 || depth + withHeading > bottomEdge() - bodyTop + Slack) return;

        const double top = g.top;
        const qsizetype first = g.texts;
        const double shift = bodyTop - top;
        DocumentPage& from = pages[left];
        DocumentPage& to = pages.last();
        const qsizetype at = to.texts.size();
        for (qsizetype i = first; i < from.texts.size(); ++i) {
            PageText t = from.texts[i];
            t.topLeft.ry() += shift;
            to.texts.append(t);
        }
        from.texts.resize(first);
        y = flowY + shift;
        pageHasBody = true;
        for (size_t k = 0; k < groups.size(); ++k) {
            Group& outer = groups[k];
            if (k < gi) {
                outer.breaks.back().flowY = top;
                outer.offset += top - flowY;
                continue;
            }
            outer.page = pages.size() - 1;
            outer.texts = at + (outer.texts - first);
            outer.lines = to.lines.size();
            outer.top += shift;
            outer.offset = 0;
            outer.breaks.clear();
            outer.reach = y + height;
        }
        return;
    }
}

void PageDocument::reserveRoom(double height) {
    ensureLineFits(height, height);
}

void PageDocument::keepOnOnePage(const std::function<void()>& draw) {
    if (!d->accepting() || d->inHandler || !d->pageHasBody) {
        draw();
        return;
    }
    const DocumentPage& at = d->pages.constLast();
    d->groups.push_back(
        {d->document, d->pages.size() - 1, at.texts.size(), at.lines.size(), d->y, d->y, 0, false, {}});
    draw();
    State::Group group = std::move(d->groups.back());
    d->groups.pop_back();
    // Not split, split by a forced break, or discarded by what it drew (a
    // refusal).
    if (group.breaks.empty() || group.pinned || group.document != d->document || !d->accepting()) return;
    d->moveGroupToItsNextPage(group);
}

// The group stands in the flow as if no page had broken inside it; below
// the start of the page its break began it stands whole where it fits that
// page, its output from the page before moved there above what followed the
// break, and the groups around it read the break as falling where it
// began. A group broken twice is taller than a page: what followed its
// first break did not fit a page on its own.
void PageDocument::State::moveGroupToItsNextPage(const Group& group) {
    if (group.breaks.size() != 1) return;
    const Break& split = group.breaks.front();
    const double shift = split.bodyTop - group.top;
    if (group.reach + shift > bottomEdge() + Slack) return;  // taller than a page

    DocumentPage& before = pages[group.page];
    DocumentPage& after = pages[split.page];
    QList<PageText> texts = before.texts.mid(group.texts);
    QList<PageLine> lines = before.lines.mid(group.lines);
    before.texts.resize(group.texts);
    before.lines.resize(group.lines);
    for (PageText& t : texts) t.topLeft.ry() += shift;
    for (PageLine& l : lines) {
        l.from.ry() += shift;
        l.to.ry() += shift;
    }
    const double below = group.offset + shift;
    for (qsizetype i = split.texts; i < after.texts.size(); ++i) {
        PageText t = after.texts[i];
        t.topLeft.ry() += below;
        texts.append(t);
    }
    for (qsizetype i = split.lines; i < after.lines.size(); ++i) {
        PageLine l = after.lines[i];
        l.from.ry() += below;
        l.to.ry() += below;
        lines.append(l);
    }
    after.texts.resize(split.texts);
    after.lines.resize(split.lines);
    after.texts.append(texts);
    after.lines.append(lines);
    y += below;
    pageHasBody = true;

    for (Group& outer : groups) {
        outer.offset = 0;
        for (Break& b : outer.breaks) {
            if (b.page == split.page) b.flowY = group.top;
            outer.offset += b.flowY - b.bodyTop;
        }
    }
}

void PageDocument::placeText(const QString& text, double width) {
    if (!d->accepting()) return;
    d->pages.last().texts.append(PageText{QPointF(d->x, d->y), text, d->currentFont(), d->textColour});
    d->x += width;
    if (!d->inHandler) d->pageHasBody = true;
}

void PageDocument::lineBreak() {
    d->x = d->marginLeft;
    d->y += d->lineHeight();
}

void PageDocument::printLine(const QString& line) {
    QString rest = line;
    std::vector<double> pos;
    while (!rest.isEmpty()) {
        // A line of blanks at the foot of a page ends the page as an empty
        // line does: carried over, it would open the next page with nothing
        // and push what follows a page further.
        if (isBlank(rest) && !d->inHandler && d->pageHasBody &&
            d->y + d->lineHeight() > d->bottomEdge() + Slack)
            return;
        ensureLineFits(d->lineHeight());
        const double room = d->rightEdge() - d->x;
        d->positions(rest, pos);
        if (pos.back() <= room + Slack) {
            placeText(rest, pos.back());
            return;
        }
        // Blanks wider than a whole line show nothing, cut short or not.
        if (isBlank(rest) && d->x <= d->marginLeft + Slack) return;
        const LineSoFar soFar = d->x > d->marginLeft + Slack ? LineSoFar::HoldsText : LineSoFar::Empty;
        const Cut cut = wordCut(rest, pos, room, soFar);
        if (cut.placed > 0) {
            placeText(rest.left(cut.placed), pos[static_cast<size_t>(cut.placed)]);
            rest = rest.mid(cut.resume);
        } else if (d->x > d->marginLeft + Slack) {
            // Nothing fits after what the line holds: the next line.
            lineBreak();
            continue;
        } else {
            // A word wider than a whole line is never broken over two lines
            // (nor pages): it is cut short on its own line.
            const ShortWord word = shortenedWord(rest, pos, room, d->width(QStringLiteral("..")));
            if (!word.text.isEmpty()) placeText(word.text, word.width);
            rest = rest.mid(word.resume);
        }
        if (rest.isEmpty()) return;
        lineBreak();
    }
}

void PageDocument::printText(const QString& text) {
    if (!d->accepting()) return;
    for (const Segment& s : splitLines(text)) {
        printLine(s.text);
        if (s.broken) lineBreak();
    }
}

void PageDocument::printParagraph(const QString& text) {
    if (!d->accepting()) return;
    printText(text);
    lineBreak();
}

QSizeF PageDocument::measureText(const QString& text) {
    const std::vector<Segment> lines = splitLines(text);
    double widest = 0;
    for (const Segment& s : lines) widest = std::max(widest, d->width(s.text));
    d->measured = QSizeF(widest, d->lineHeight() * static_cast<double>(lines.size()));
    return d->measured;
}

double PageDocument::measuredWidth() const {
    return d->measured.width();
}
double PageDocument::measuredHeight() const {
    return d->measured.height();
}

double PageDocument::textWidth(const QString& text) const {
    // Most texts measured are one line: measured whole, without a copy.
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return std::max(0.0, d->width(text));
    double widest = 0;
    for (const Segment& s : splitLines(text)) widest = std::max(widest, d->width(s.text));
    return widest;
}

double PageDocument::lineHeight() const {
    return d->lineHeight();
}

QList<double> PageDocument::wrappedLineWidths(const QString& text) const {
    // The cuts printLine makes, where every line begins at the left margin.
    return wrappedLineWidths(text, d->rightEdge() - d->marginLeft);
}

QList<double> PageDocument::wrappedLineWidths(const QString& text, double room) const {
    QList<double> widths;
    for (const State::Line& line : d->wrap(text, room)) widths.append(line.width);
    return widths;
}

double PageDocument::widestUnbrokenWidth(const QString& text) const {
    double widest = 0;
    for (const Segment& line : splitLines(text)) {
        qsizetype from = 0;
        const auto measure = [&](qsizetype to) {
            widest = std::max(widest, d->width(line.text.mid(from, to - from).trimmed()));
            from = to;
        };
        for (const auto& [at, kind] : breakPlaces(line.text, line.text.size()))
            if (kind == BreakKind::Free) measure(at);
        measure(line.text.size());
    }
    return widest;
}

QStringList PageDocument::wrappedLines(const QString& text, double room) const {
    QStringList lines;
    for (const State::Line& line : d->wrap(text, room)) lines.append(line.text);
    return lines;
}

// ---- Lines ---------------------------------------------------------------------

double PageDocument::x1() const {
    return d->x1;
}
double PageDocument::y1() const {
    return d->y1;
}
double PageDocument::x2() const {
    return d->x2;
}
double PageDocument::y2() const {
    return d->y2;
}
void PageDocument::setX1(double twips) {
    d->x1 = twips;
}
void PageDocument::setY1(double twips) {
    d->y1 = twips;
}
void PageDocument::setX2(double twips) {
    d->x2 = twips;
}
void PageDocument::setY2(double twips) {
    d->y2 = twips;
}

void PageDocument::drawLine() {
    if (!d->accepting()) return;
    d->pages.last().lines.append(
        PageLine{QPointF(d->x1, d->y1), QPointF(d->x2, d->y2), d->penWidth, d->penColour, d->penStyle});
    if (!d->inHandler) d->pageHasBody = true;
}

void PageDocument::drawLine(double x1, double y1, double x2, double y2) {
    d->x1 = x1;
    d->y1 = y1;
    d->x2 = x2;
    d->y2 = y2;
    drawLine();
}

double PageDocument::penWidth() const {
    return d->penWidth;
}
void PageDocument::setPenWidth(double twips) {
    d->penWidth = std::max(0.0, twips);
}
int PageDocument::penColour() const {
    return d->penColour;
}
void PageDocument::setPenColour(int bgr) {
    d->penColour = bgr;
}
int PageDocument::penStyle() const {
    return d->penStyle;
}
void PageDocument::setPenStyle(int style) {
    d->penStyle = style;
}
int PageDocument::fillColour() const {
    return d->fillColour;
}
void PageDocument::setFillColour(int bgr) {
    d->fillColour = bgr;
}

// ---- Tables --------------------------------------------------------------------

QString PageDocument::tableSeparators() const {
    return d->tableSeparators;
}
void PageDocument::setTableSeparators(const QString& separators) {
    d->tableSeparators = separators;
}
int PageDocument::tableBorder() const {
    return d->tableBorder;
}
void PageDocument::setTableBorder(int style) {
    d->tableBorder = style;
}

namespace {

// Each cell's lines, wrapped in the room of its column, and where each of
// its texts (the parts between its line feeds) begins and ends.
std::vector<tablerow::CellLines> wrapCells(const PageDocument& doc, const QStringList& cells,
                                           const std::vector<double>& rooms) {
    std::vector<tablerow::CellLines> wrapped(rooms.size());
    for (size_t c = 0; c < rooms.size(); ++c) {
        tablerow::CellLines& cell = wrapped[c];
        for (const Segment& s : splitLines(cells[static_cast<qsizetype>(c)])) {
            const qsizetype first = cell.lines.size();
            if (s.text.isEmpty())
                cell.lines.append(QString());
            else
                cell.lines.append(doc.wrappedLines(s.text, rooms[c]));
            cell.texts.push_back({first, cell.lines.size()});
        }
    }
    return wrapped;
}

}  // namespace

void PageDocument::addTableRow(const QString& row) {
    if (!d->accepting()) return;
    std::optional<tablerow::RowText> text = tablerow::readRow(row, d->tableSeparators);
    if (!text) return;
    tablerow::narrowToMargin(text->columns, d->marginLeft, d->rightEdge());

    const int border = d->tableBorder;
    tablerow::Layout layout;
    layout.paddingX = border == 0 ? 0 : CellPaddingX;
    layout.paddingY = border == 0 ? 0 : CellPaddingY;
    layout.lineHeight = d->lineHeight();
    // Without lines between the columns, a cell's text ends a blank before
    // a later column's text, so that the two never read as one word.
    const double gap = border == 0 ? d->width(QStringLiteral(" ")) : 0;
    const std::vector<double> rooms = tablerow::cellRooms(text->columns, text->cells, layout.paddingX, gap);
    layout.columns = std::move(text->columns);
    layout.cells = wrapCells(*this, text->cells, rooms);
    const double rowHeight = layout.height();

    // A row that does not fit goes to a new page once, and one taller than
    // the page is placed where it stands, except that a row without borders
    // taller than a page (a large font wraps a narrow column into more lines
    // than a page holds) begins where it stands and goes on, line by line,
    // on the pages after, breaking only where its rules allow (RowBreaks).
    // A heading alone above the row takes its room from every page the row
    // could move to: a row that does not fit a page below it goes on line
    // by line from here, so that the heading keeps its first line.
    const double pageRoom =
        d->bottomEdge() - d->bodyTop - (border == 0 && !d->inHandler ? d->loneLineAbove() : 0);
    const tablerow::RowBreaks breaks(layout, pageRoom);
    const bool linesApart = border == 0 && rowHeight > pageRoom + Slack;
    // A row without borders that breaks from a heading above it needs room
    // below the heading only for its first lines: it goes on line by line.
    if (!linesApart) ensureLineFits(rowHeight, border == 0 ? breaks.runDepth(0) : rowHeight);
    if (!d->accepting()) return;
    if (border == 0 && (linesApart || d->y + rowHeight > d->bottomEdge() + Slack))
        placeRowLineByLine(layout, breaks);
    else
        placeRowWhole(layout, border);
}

// Line by line from Y, each line where a page may break before it starting
// a new page where what stays together from it would not fit.
void PageDocument::placeRowLineByLine(const tablerow::Layout& row, const tablerow::RowBreaks& breaks) {
    const double lineH = row.lineHeight;
    const qsizetype lineCount = row.lineCount();
    for (qsizetype i = 0; i < lineCount; ++i) {
        if (breaks.mayBreakBefore(i) || i == 0) {
            // What stays together from here, unless it is itself taller
            // than a page.
            const double run = breaks.runDepth(i);
            ensureLineFits(run, run);
        } else if (d->y + breaks.dateDepth(i) > d->bottomEdge() + Slack && !breaks.partsADate(i)) {
            // Where what stays together is taller than a page, the page
            // breaks where it must, but a date goes on whole.
            ensureLineFits(breaks.dateDepth(i));
        } else if (d->y + lineH > d->bottomEdge() + Slack) {
            ensureLineFits(lineH);
        }
        if (!d->accepting()) return;
        if (!d->inHandler) d->noteReach(lineH);
        double left = d->marginLeft;
        DocumentPage& page = d->pages.last();
        for (size_t c = 0; c < row.columns.size(); ++c) {
            const QStringList& lines = row.cells[c].lines;
            if (i < lines.size() && !lines[i].isEmpty()) {
                const QString& text = lines[i];
                double x = left;
                if (row.columns[c].centred) x = left + (row.columns[c].width - d->width(text)) / 2;
                page.texts.append(PageText{QPointF(x, d->y), text, d->currentFont(), d->textColour});
            }
            left += row.columns[c].width;
        }
        if (!d->inHandler) d->pageHasBody = true;
        d->y += lineH;
    }
    d->x = d->marginLeft;
}

// Whole at Y, with the border lines of its style around it.
void PageDocument::placeRowWhole(const tablerow::Layout& row, int border) {
    const double top = d->y;
    double left = d->marginLeft;
    DocumentPage& page = d->pages.last();
    std::vector<double> edges{left};
    for (size_t c = 0; c < row.columns.size(); ++c) {
        const double width = row.columns[c].width;
        const QStringList& lines = row.cells[c].lines;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& text = lines[i];
            if (text.isEmpty()) continue;
            double x = left + row.paddingX;
            if (row.columns[c].centred) x = left + (width - d->width(text)) / 2;
            page.texts.append(
                PageText{QPointF(x, top + row.paddingY + static_cast<double>(i) * row.lineHeight), text,
                         d->currentFont(), d->textColour});
        }
        left += width;
        edges.push_back(left);
    }

    const double bottom = top + row.height();
    const auto rule = [&](double xa, double ya, double xb, double yb) {
        page.lines.append(PageLine{QPointF(xa, ya), QPointF(xb, yb), BorderWidth, 0, 0});
    };
    const tablerow::BorderLines lines = tablerow::borderLinesOf(border);
    if (lines.top) rule(edges.front(), top, edges.back(), top);
    if (lines.bottom) rule(edges.front(), bottom, edges.back(), bottom);
    if (lines.columnEdges) {
        for (double x : edges) rule(x, top, x, bottom);
    } else if (lines.sides) {
        rule(edges.front(), top, edges.front(), bottom);
        rule(edges.back(), top, edges.back(), bottom);
    }

    if (!d->inHandler) d->pageHasBody = true;
    d->x = d->marginLeft;
    d->y = bottom;
}

// ---- Header and footer ---------------------------------------------------------

QString PageDocument::header() const {
    return d->header;
}
void PageDocument::setHeader(const QString& text) {
    d->header = text;
}
QString PageDocument::footer() const {
    return d->footer;
}
void PageDocument::setFooter(const QString& text) {
    d->footer = text;
}
void PageDocument::setHeaderFontName(const QString& name) {
    d->headerFont.name = name;
}
void PageDocument::setHeaderFontSize(double points) {
    d->headerFont.size = points;
}
void PageDocument::setHeaderFontBold(bool on) {
    d->headerFont.bold = on;
}
void PageDocument::setHeaderFontItalic(bool on) {
    d->headerFont.italic = on;
}

// ---- Recorded pages ------------------------------------------------------------

const DocumentPage& PageDocument::page(int page) const {
    if (page < 1 || page > pageCount()) return emptyPage();
    return d->pages[page - 1];
}

const QList<PageFont>& PageDocument::fonts() const {
    return d->fonts;
}
