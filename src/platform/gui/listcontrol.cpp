/*
 * Draws and drives a list whose lines carry a colour marker, a mark, a picture, and text and
 * numeric sort keys. Lines are kept in one of four orders. While redraw is off, ordered lines are
 * appended as they come and settle() sorts them on the next read, so every accessor and handler
 * calls settle() before it touches m_lines or m_selected. Painting lays each line's tab-separated
 * columns against a table of tab positions. The mouse and key handlers move the highlight and
 * report through the list's signals in the program's input codes.
 */
#include "platform/gui/listcontrol.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include "platform/gui/colour.h"
#include "platform/gui/inputcodes.h"
#include "platform/gui/twips.h"

namespace {
// Pixels kept clear left of the picture column and, in lineWidth, right of the text.
constexpr int kTextMargin = 2;

// The text between the first and second tab, or to the end after a single tab: "a\tb\tc" gives
// "b"; a line with no tab gives an empty string.
QString secondColumn(const QString& shown) {
    const qsizetype tab = shown.indexOf(QLatin1Char('\t'));
    if (tab < 0) return QString();
    const qsizetype next = shown.indexOf(QLatin1Char('\t'), tab + 1);
    return shown.mid(tab + 1, next < 0 ? -1 : next - tab - 1);
}
}  // namespace

ListControl::ListControl(QWidget* parent) : TwipsGeometry(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(1);
    viewport()->setAutoFillBackground(false);
}

QString ListControl::stripMarker(const QString& line, int* marker) {
    int found = 0;
    QString shown = line;
    if (line.size() >= 2 && line.at(0) == QLatin1Char('\\') &&
        (line.at(1) == QLatin1Char('1') || line.at(1) == QLatin1Char('2'))) {
        found = line.at(1).digitValue();
        shown = line.mid(2);
        if (shown.startsWith(QLatin1String("\\ "))) shown = shown.mid(2);
    }
    if (marker) *marker = found;
    return shown;
}

bool ListControl::before(const Line& a, const Line& b) const {
    switch (m_order) {
        case ByLineText:
            return a.shown.compare(b.shown, Qt::CaseInsensitive) < 0;
        case ByTextKey:
            return a.textKey.compare(b.textKey, Qt::CaseInsensitive) < 0;
        case ByNumericKey:
            return a.numericKey < b.numericKey;
        // Unordered lines all compare equal, so a stable sort keeps them as added.
        case Unordered:
            break;
    }
    return false;
}

// upper_bound needs m_lines already sorted by the current order, so callers settle first. For
// example, keys b, b, c take a new b at index 2.
int ListControl::insertionPoint(const Line& line) const {
    if (m_order == Unordered) return count();
    // After every line that does not sort after the new one: equal keys keep
    // the order they came in.
    const auto it = std::upper_bound(m_lines.begin(), m_lines.end(), line,
                                     [this](const Line& a, const Line& b) { return before(a, b); });
    return static_cast<int>(it - m_lines.begin());
}

void ListControl::settle() const {
    if (!m_unsettled) return;
    m_unsettled = false;
    // A stable sort of positions: equal keys keep their order of adding, and
    // the highlight can follow its line.
    QVector<int> order(m_lines.size());
    // Sorting indices rather than lines lets the loop find where the highlighted line went;
    // m_selected is remapped to its new index, and -1 stays -1.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return before(m_lines[a], m_lines[b]); });
    QVector<Line> sorted;
    sorted.reserve(m_lines.size());
    int selected = -1;
    for (int i = 0; i < order.size(); ++i) {
        if (order[i] == m_selected) selected = i;
        sorted.append(std::move(m_lines[order[i]]));
    }
    m_lines = std::move(sorted);
    m_selected = selected;
}

void ListControl::setOrder(Order order) {
    // Lines collected so far go in by the ordering they were added under.
    settle();
    // Lines already in the list are not sorted again under the new order.
    m_order = order;
}

int ListControl::selectedIndex() const {
    settle();
    return m_selected;
}

int ListControl::addLine(const QString& line) {
    return addLine(line, QString(), 0, QPixmap());
}

int ListControl::addLine(const QString& text, const QString& textKey, double numericKey,
                         const QPixmap& picture) {
    Line line;
    line.text = text;
    line.shown = stripMarker(text, &line.marker);
    line.textKey = textKey;
    line.numericKey = numericKey;
    line.picture = picture;
    // With redraw off, an ordered line is only appended and left for settle(). The index returned
    // holds until then, and settling may move the line.
    if (!m_redraw && m_order != Unordered) {
        m_lines.append(line);
        m_unsettled = true;
        return count() - 1;
    }
    // Otherwise pending lines are sorted first, so the binary search in insertionPoint sees a
    // sorted list.
    settle();
    const int at = insertionPoint(line);
    m_lines.insert(at, line);
    // A highlight at or after the insertion point moves down one and so stays on the same line.
    if (m_selected >= at) ++m_selected;
    refresh();
    return at;
}

void ListControl::clear() {
    m_lines.clear();
    m_unsettled = false;
    m_selected = -1;
    m_pressedOnLine = false;
    // Scrolled back to the top so that a refilled list starts at its first line.
    verticalScrollBar()->setValue(0);
    refresh();
}

void ListControl::setSelectedIndex(int index) {
    settle();
    // An out-of-range index clears the highlight; unlike moveHighlight, this emits no
    // selectionChanged.
    m_selected = valid(index) ? index : -1;
    if (m_selected >= 0) ensureVisible(m_selected);
    viewport()->update();
}

QString ListControl::lineText(int index) const {
    settle();
    return valid(index) ? m_lines[index].text : QString();
}

void ListControl::setLineText(int index, const QString& text) {
    settle();
    if (!valid(index)) return;
    Line& line = m_lines[index];
    line.text = text;
    // The marker is read again from the new text, but the line keeps its index even in an order by
    // line text.
    line.shown = stripMarker(text, &line.marker);
    viewport()->update();
}

QString ListControl::shownText(int index) const {
    settle();
    return valid(index) ? m_lines[index].shown : QString();
}
int ListControl::marker(int index) const {
    settle();
    return valid(index) ? m_lines[index].marker : 0;
}
bool ListControl::mark(int index) const {
    settle();
    return valid(index) && m_lines[index].mark;
}

void ListControl::setMark(int index, bool on) {
    settle();
    if (!valid(index)) return;
    m_lines[index].mark = on;
    viewport()->update();
}

QPixmap ListControl::picture(int index) const {
    settle();
    return valid(index) ? m_lines[index].picture : QPixmap();
}

void ListControl::setPicture(int index, const QPixmap& picture) {
    settle();
    if (!valid(index)) return;
    m_lines[index].picture = picture;
    viewport()->update();
}

int ListControl::markColour(int index) const {
    settle();
    return valid(index) ? m_lines[index].markColour : NoMarkColour;
}

void ListControl::setMarkColour(int index, int bgr) {
    settle();
    if (!valid(index)) return;
    m_lines[index].markColour = bgr;
    viewport()->update();
}

QString ListControl::textKey(int index) const {
    settle();
    return valid(index) ? m_lines[index].textKey : QString();
}
double ListControl::numericKey(int index) const {
    settle();
    return valid(index) ? m_lines[index].numericKey : 0;
}

int ListControl::search(const QString& text, int mode) const {
    settle();
    for (int i = 0; i < count(); ++i) {
        const QString& shown = m_lines[i].shown;
        bool match = false;
        // The first match from the top wins; all modes compare the shown text, marker removed,
        // ignoring case.
        switch (mode) {
            case PrefixOfLine:
                match = shown.startsWith(text, Qt::CaseInsensitive);
                break;
            case WholeLine:
                match = shown.compare(text, Qt::CaseInsensitive) == 0;
                break;
            case PrefixOfSecondColumn:
                // The tab test matters: a tabless line's second column is empty, and an empty
                // search text would otherwise match it.
                match = shown.contains(QLatin1Char('\t')) &&
                        secondColumn(shown).startsWith(text, Qt::CaseInsensitive);
                break;
            default:
                // An unknown mode ends the search with -1 at the first line.
                return -1;
        }
        if (match) return i;
    }
    return -1;
}

void ListControl::setRedraw(bool on) {
    // Turning redraw on sorts what was appended meanwhile before any repaint; turning it off stops
    // repaints and makes refresh do nothing.
    if (on) settle();
    m_redraw = on;
    viewport()->setUpdatesEnabled(on);
    if (on) refresh();
}

int ListControl::tabPosition(int index) const {
    return index >= 0 && index < m_tabs.size() ? m_tabs[index] : 0;
}

void ListControl::setTabPosition(int index, int units) {
    // Tab positions beyond a few dozen are no real layout; refuse them rather
    // than grow the table without bound.
    if (index < 0 || index > 63) return;
    // Slots added between the old and new ends hold 0, which nextTab never picks, since x is never
    // negative.
    if (index >= m_tabs.size()) m_tabs.resize(index + 1, 0);
    m_tabs[index] = units;
    viewport()->update();
}

void ListControl::setTextColour1(int bgr) {
    m_colour1 = bgr;
    viewport()->update();
}
void ListControl::setTextColour2(int bgr) {
    m_colour2 = bgr;
    viewport()->update();
}
void ListControl::setForeColour(int bgr) {
    m_foreColour = bgr;
    viewport()->update();
}
void ListControl::setBackColour(int bgr) {
    m_backColour = bgr;
    viewport()->update();
}

int ListControl::lineColour(int index) const {
    // Markers 1 and 2 pick the two text colours; no marker, or an index out of range, gives the
    // fore colour.
    switch (marker(index)) {
        case 1:
            return m_colour1;
        case 2:
            return m_colour2;
        default:
            return m_foreColour;
    }
}

int ListControl::lineHeight() const {
    // At least 1 pixel, so the divisions by line height below never divide by zero.
    return std::max(1, fontMetrics().height());
}

int ListControl::visibleLines() const {
    // Counts whole lines only, at least one: a 50-pixel viewport with 16-pixel lines holds 3.
    return std::max(1, viewport()->height() / lineHeight());
}

int ListControl::indexAt(const QPoint& pos) const {
    if (pos.y() < 0) return -1;
    const int index = verticalScrollBar()->value() + pos.y() / lineHeight();
    return valid(index) ? index : -1;
}

QRect ListControl::lineRect(int index) const {
    if (!valid(index)) return QRect();
    // The row is negative, or past the viewport, for lines scrolled out of view.
    const int row = index - verticalScrollBar()->value();
    return QRect(0, row * lineHeight(), viewport()->width(), lineHeight());
}

int ListControl::pictureColumnWidth() const {
    int widest = 0;
    for (const Line& line : m_lines)
        if (!line.picture.isNull())
            widest =
                std::max(widest, static_cast<int>(line.picture.width() / line.picture.devicePixelRatio()));
    // This is the widest picture in device-independent pixels plus 2, or 0 when no line has one.
    // Every line's text starts after this column, whether or not that line has a picture.
    return widest ? widest + 2 : 0;
}

void ListControl::updateScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    // The range is in lines and lets the last page end on the last line: 30 lines with 10 visible
    // gives 0..20.
    bar->setRange(0, std::max(0, count() - visibleLines()));
    bar->setPageStep(visibleLines());
}

void ListControl::refresh() {
    if (!m_redraw) return;
    updateScrollBar();
    viewport()->update();
}

void ListControl::ensureVisible(int index) {
    if (!valid(index)) return;
    if (m_redraw) updateScrollBar();
    QScrollBar* bar = verticalScrollBar();
    if (index < bar->value())
        bar->setValue(index);
    else if (index >= bar->value() + visibleLines())
        bar->setValue(index - visibleLines() + 1);
}

void ListControl::paintEvent(QPaintEvent*) {
    settle();
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), colourFromBgr(m_backColour));
    const QFontMetrics fm = fontMetrics();
    const int h = lineHeight();
    const int pictureWidth = pictureColumnWidth();
    const int first = verticalScrollBar()->value();
    // One line more than fit whole, to cover a partly shown bottom line, capped at the last line.
    const int last = std::min(count() - 1, first + viewport()->height() / h + 1);

    for (int i = first; i <= last; ++i) {
        const Line& line = m_lines[i];
        const QRect row = lineRect(i);
        const bool highlighted = i == m_selected;
        // The highlight covers the line's own mark colour.
        if (highlighted)
            p.fillRect(row, palette().color(QPalette::Highlight));
        else if (line.markColour != NoMarkColour)
            p.fillRect(row, colourFromBgr(line.markColour));

        if (!line.picture.isNull()) {
            const int ph = static_cast<int>(line.picture.height() / line.picture.devicePixelRatio());
            // Drawn at the margin and centred in the line's height.
            p.drawPixmap(kTextMargin, row.top() + (h - ph) / 2, line.picture);
        }

        p.setPen(highlighted ? palette().color(QPalette::HighlightedText) : colourFromBgr(lineColour(i)));
        const int textLeft = kTextMargin + pictureWidth;
        // Each column sits on a baseline one ascent below the row's top.
        for (const DrawnColumn& column : layColumns(line.shown, fm))
            p.drawText(QPoint(textLeft + column.left, row.top() + fm.ascent()), column.text);
    }
}

namespace {

// The text cut short with ".." after as much of it as fits the room, the
// blanks before the dots left out; nothing where even the dots do not fit.
// Blanks after a text that fits are no part of it.
QString cutToRoom(const QString& text, int room, const QFontMetrics& fm) {
    // For example, "Smith  " that fits only without its blanks comes back as "Smith"; a longer
    // text loses characters from its end until it fits with ".." after it.
    if (fm.horizontalAdvance(text) <= room) return text;
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
    if (fm.horizontalAdvance(text.left(end)) <= room) return text.left(end);
    const QString dots = QStringLiteral("..");
    for (qsizetype kept = end - 1; kept > 0; --kept) {
        // A cut never ends on a blank, nor between the halves of a surrogate pair.
        if (text.at(kept - 1) == QLatin1Char(' ') || text.at(kept - 1).isHighSurrogate()) continue;
        const QString cut = text.left(kept) + dots;
        if (fm.horizontalAdvance(cut) <= room) return cut;
    }
    // When no cut keeping at least one character fits, only the dots are drawn, or nothing at all.
    return fm.horizontalAdvance(dots) <= room ? dots : QString();
}

}  // namespace

QList<ListControl::DrawnColumn> ListControl::layColumns(const QString& shown, const QFontMetrics& fm) const {
    const QStringList columns = shown.split(QLatin1Char('\t'));
    // The width of eight zero digits, at least 1 pixel so the division below holds.
    const int defaultTab = std::max(1, fm.horizontalAdvance(QLatin1Char('0')) * 8);
    const auto tabAt = [this](qsizetype i) {
        // Table entries are multiplied by twips::PerDesignPixel to give twips, then turned into
        // pixels.
        return twips::toPixels(double(m_tabs[int(i)]) * twips::PerDesignPixel);
    };
    // The next tab position right of x, -1 past the last one.
    const auto nextTab = [&](int x) {
        // Returns the first entry in table order that lies right of x; entries of 0 or less never
        // qualify.
        for (qsizetype t = 0; t < m_tabs.size(); ++t)
            if (tabAt(t) > x) return tabAt(t);
        return -1;
    };
    QList<DrawnColumn> drawn;
    int x = 0;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (c > 0) {
            // As tabbed text goes; past the last tab, every eight digits.
            const int next = nextTab(x);
            // Example: with tabs at 50 and 120 pixels and a default tab of 64, a 30-pixel first
            // column puts the second at 50. An 80-pixel second column then ends at 130, past both
            // tabs, so the third starts at 192.
            x = next >= 0 ? next : (x / defaultTab + 1) * defaultTab;
        }
        QString text = columns[c];
        // Only the first m_cutColumns columns are cut, never a line's last column, and only where
        // a tab follows to cut at. The room leaves one blank's width before that tab.
        if (const int end = nextTab(x); c < m_cutColumns && c + 1 < columns.size() && end >= 0)
            text = cutToRoom(text, end - x - fm.horizontalAdvance(QLatin1Char(' ')), fm);
        drawn.append({text, x});
        // x follows the text as drawn, so a column that was cut does not push later columns right.
        x += fm.horizontalAdvance(text);
    }
    return drawn;
}

QList<ListControl::DrawnColumn> ListControl::drawnColumns(int index) const {
    settle();
    if (!valid(index)) return {};
    // Uses the same layout as painting, so callers learn where the columns actually land.
    return layColumns(m_lines[index].shown, fontMetrics());
}

void ListControl::setColumnsCutAtTabs(int columns) {
    m_cutColumns = std::max(0, columns);
    refresh();
}

int ListControl::lineWidth(int index) const {
    settle();
    if (!valid(index)) return 0;
    const QFontMetrics fm = fontMetrics();
    const QList<DrawnColumn> columns = layColumns(m_lines[index].shown, fm);
    // split always yields at least one column, so last() has a column to return.
    return kTextMargin + pictureColumnWidth() + columns.last().left +
           fm.horizontalAdvance(columns.last().text) + kTextMargin;
}

void ListControl::keepFirstTabClearOfLines(int gap) {
    settle();
    const QFontMetrics fm = fontMetrics();
    int widest = 0;
    for (const Line& line : m_lines)
        widest = std::max(widest, fm.horizontalAdvance(line.shown.section(QLatin1Char('\t'), 0, 0)));
    const int needed =
        static_cast<int>(std::ceil(twips::fromPixels(widest) / twips::PerDesignPixel - 1e-9)) + gap;
    if (needed > tabPosition(0)) setTabPosition(0, needed);
}

double ListControl::widthForWholeLines() const {
    int widest = 0;
    for (int i = 0; i < count(); ++i) widest = std::max(widest, lineWidth(i));
    // The scroll bar takes its share of the width when not every line fits.
    const int frame = 2 * frameWidth();
    // height() is converted from twips, giving the shown height in pixels less both frame edges.
    const int shownHeight = std::max(0, twips::toPixels(height()) - frame);
    const bool scrolls = count() * lineHeight() > shownHeight;
    const int bar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    // The result is in twips: the widest line, both frame edges, and a scroll bar's width when not
    // every line fits.
    return twips::fromPixels(widest + frame + bar);
}

void ListControl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new size changes how many lines fit, and with it the scroll range.
    refresh();
}

void ListControl::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // A new font changes the line height, and with it the scroll range.
    if (event->type() == QEvent::FontChange) refresh();
}

void ListControl::moveHighlight(int index, bool modified) {
    settle();
    if (count() == 0) return;
    // Targets past either end stop at the first or last line; landing on the line already
    // highlighted emits nothing.
    index = std::clamp(index, 0, count() - 1);
    if (index == m_selected) return;
    m_selected = index;
    ensureVisible(index);
    viewport()->update();
    // The second argument is true here and false from a mouse press.
    emit selectionChanged(index, true, modified);
}

void ListControl::mousePressEvent(QMouseEvent* event) {
    settle();
    // Cleared on every press, so a release counts as a click only after a left press on a line.
    m_pressedOnLine = false;
    if (event->button() != Qt::LeftButton) return;
    const int index = indexAt(event->position().toPoint());
    if (index < 0) return;
    m_pressedOnLine = true;
    m_selected = index;
    viewport()->update();
    // Holding Shift or Ctrl marks the change as modified.
    const bool modified = input::shiftState(event->modifiers()) & (input::ShiftMask | input::CtrlMask);
    emit selectionChanged(index, false, modified);
}

void ListControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressedOnLine) return;
    m_pressedOnLine = false;
    // Released outside the viewport, the press still selected the line but gives no click.
    if (viewport()->rect().contains(event->position().toPoint())) emit clicked();
}

void ListControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // A double click below the last line is ignored.
    if (indexAt(event->position().toPoint()) >= 0) emit doubleClicked();
}

void ListControl::keyPressEvent(QKeyEvent* event) {
    settle();
    m_keyConsumed = false;
    const int shift = input::shiftState(event->modifiers());
    emit keyDown(event->key(), shift);
    // A keyDown handler that set m_keyConsumed takes the key, and nothing else is done with it.
    if (m_keyConsumed) {
        event->accept();
        return;
    }

    const bool modified = shift & (input::ShiftMask | input::CtrlMask);
    const int page = visibleLines();
    bool handled = true;
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            // Left and Right act as Up and Down. From no highlight, Up and PageUp go to the first
            // line, and so does Down, since -1 + 1 = 0.
            moveHighlight(m_selected < 0 ? 0 : m_selected - 1, modified);
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            moveHighlight(m_selected + 1, modified);
            break;
        case Qt::Key_PageUp:
            moveHighlight(m_selected < 0 ? 0 : m_selected - page, modified);
            break;
        case Qt::Key_PageDown:
            moveHighlight(m_selected + page, modified);
            break;
        case Qt::Key_Home:
            moveHighlight(0, modified);
            break;
        case Qt::Key_End:
            moveHighlight(count() - 1, modified);
            break;
        default:
            handled = false;
    }

    int ascii = 0;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ascii = 13;
            break;
        case Qt::Key_Escape:
            ascii = 27;
            break;
        case Qt::Key_Backspace:
            ascii = 8;
            break;
        default:
            // Other keys report the code of their first printable character; keys that type
            // nothing report no code.
            if (!event->text().isEmpty() && event->text().at(0).isPrint())
                ascii = event->text().at(0).unicode();
    }
    // Enter, like Esc, is reported and still passed on to the window; Backspace and printable
    // characters stay with the list.
    if (ascii) emit keyPress(ascii);

    // Keys the list has no use for go on to the window (Esc to its Cancel).
    if (handled || (ascii && ascii != 27 && ascii != 13))
        event->accept();
    else
        event->ignore();
}
