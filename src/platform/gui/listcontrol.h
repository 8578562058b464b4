#pragma once
// The list control: an owner-filled list of text lines. A line holds columns
// separated by tabs, drawn at the list's tab positions; a line may start with
// a colour marker, "\1" or "\2" (backslash and digit, optionally followed by
// backslash and blank: "\1\ "), which is not shown and draws the line in the
// list's first or second text colour. Each line also carries a mark, a
// picture, a mark colour (its background) and, for ordered lists, a text key
// and a numeric key.
//
// Lines stay in the order they were added, or, once an ordering is chosen,
// sorted ascending by the shown text (marker left out, letter case ignored),
// the text key or the numeric key; lines with equal keys keep the order they
// were added in. While redrawing is suspended, lines are only collected and
// put in order once, when the list is next read or redrawn, so that filling
// thousands of lines costs one sort rather than one insertion each.
//
// selectionChanged fires only for the user's own choice: a mouse press on a
// line (every press, also on the line already highlighted) or a key that moves
// the highlight. Clearing, filling and setting the index in code never fire it.
//
// Tab positions are in the list's own unit, 15 twips (a pixel at 96 dots per
// inch), so that the columns widen with the font at larger settings. The
// windows' person lists cut their name columns at the next tab with ".."
// (setColumnsCutAtTabs), so that a long name never pushes a date on to the
// next column's place.

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/gui/twips.h"

class ListControl : public TwipsGeometry<QAbstractScrollArea> {
    Q_OBJECT
public:
    enum Order { Unordered = -1, ByLineText = 0, ByNumericKey = 1, ByTextKey = 2 };
    // Search modes: the shown text begins with the text; the shown text is the
    // text; the second column (after the first tab) begins with the text.
    enum SearchMode { PrefixOfLine = 0, WholeLine = 1, PrefixOfSecondColumn = 2 };
    static constexpr int NoMarkColour = -1;

    explicit ListControl(QWidget* parent = nullptr);

    // Adds a line where the ordering puts it (at the end when unordered) and
    // returns its index; while redrawing is suspended, the index it has until
    // the lines are put in order.
    int addLine(const QString& line);
    int addLine(const QString& line, const QString& textKey, double numericKey = 0,
                const QPixmap& picture = QPixmap());
    void clear();
    int count() const { return static_cast<int>(m_lines.size()); }

    // Changing the ordering applies to lines added from then on.
    Order order() const { return m_order; }
    void setOrder(Order order);

    // The highlighted line, -1 for none. Setting it scrolls it into view and
    // fires nothing; an index out of range highlights nothing.
    int selectedIndex() const;
    void setSelectedIndex(int index);

    // The line as it was added (marker included) and as it is shown.
    QString lineText(int index) const;
    void setLineText(int index, const QString& line);
    QString shownText(int index) const;
    // 0 for no marker, 1 or 2 for the marker's colour.
    int marker(int index) const;

    bool mark(int index) const;
    void setMark(int index, bool on);
    QPixmap picture(int index) const;
    void setPicture(int index, const QPixmap& picture);
    int markColour(int index) const;
    void setMarkColour(int index, int bgr);
    QString textKey(int index) const;
    double numericKey(int index) const;

    // Index of the first line matching the text (letter case ignored), -1 if none.
    int search(const QString& text, int mode) const;

    // While redrawing is off the list does not repaint (for filling it).
    bool redraw() const { return m_redraw; }
    void setRedraw(bool on);

    int tabPosition(int index) const;
    void setTabPosition(int index, int units);

    // Colours as &HBBGGRR numbers.
    void setTextColour1(int bgr);
    void setTextColour2(int bgr);
    int foreColour() const { return m_foreColour; }
    void setForeColour(int bgr);
    int backColour() const { return m_backColour; }
    void setBackColour(int bgr);
    // The colour a line's text is drawn in when it is not highlighted.
    int lineColour(int index) const;

    // The line under a point of the viewport (-1 when none) and a line's
    // rectangle in viewport pixels.
    int indexAt(const QPoint& viewportPos) const;
    QRect lineRect(int index) const;
    int lineHeight() const;
    // The pixels a line takes across the viewport as it is drawn, margins
    // included, and the list width (twips) at which every line shows whole:
    // with the frame and, when not every line fits the height, the scroll bar.
    int lineWidth(int index) const;
    double widthForWholeLines() const;
    // Moves the first tab position right of the widest first column, with
    // gap units to spare, when a line's first column reaches it; so the
    // second column stays one column.
    void keepFirstTabClearOfLines(int gap);
    // The first `columns` columns of every line (a person's family name and
    // given names) are cut short with ".." where they would reach the next
    // tab position less a blank, so that the columns after them (the dates)
    // stand each at its own tab, under its heading. 0, the start: none is
    // cut, and a long column pushes the next one on to a later tab.
    void setColumnsCutAtTabs(int columns);
    // A line's columns as they are drawn: each one's text and where it
    // begins, in pixels from the left of the text (after the margin and the
    // picture column).
    struct DrawnColumn {
        QString text;
        int left = 0;
    };
    QList<DrawnColumn> drawnColumns(int index) const;

    // Called from a keyDown handler: the list does not act on that key itself.
    void consumeKey() { m_keyConsumed = true; }

    // Splits a line into its marker (0, 1 or 2) and the text shown.
    static QString stripMarker(const QString& line, int* marker = nullptr);

signals:
    void clicked();
    // byKeyboard: the highlight moved by a key; modified: Shift or Ctrl was
    // held. A plain mouse click on a line has both false.
    void selectionChanged(int index, bool byKeyboard, bool modified);
    void doubleClicked();
    // key: the Qt key code; shift: 1 Shift, 2 Ctrl, 4 Alt.
    void keyDown(int key, int shift);
    // The character typed: its code, 13 for Enter, 27 for Esc, 8 for Backspace.
    void keyPress(int keyAscii);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Line {
        QString text;
        QString shown;
        int marker = 0;
        QString textKey;
        double numericKey = 0;
        bool mark = false;
        QPixmap picture;
        int markColour = NoMarkColour;
    };

    bool valid(int index) const { return index >= 0 && index < count(); }
    bool before(const Line& a, const Line& b) const;
    // Puts the lines collected while redrawing was suspended in order; the
    // highlight stays on its line.
    void settle() const;
    int insertionPoint(const Line& line) const;
    void updateScrollBar();
    void ensureVisible(int index);
    void moveHighlight(int index, bool modified);
    int visibleLines() const;
    int pictureColumnWidth() const;
    // A shown line's columns as they are drawn, cut where setColumnsCutAtTabs
    // says, each at its left after the picture column, in pixels.
    QList<DrawnColumn> layColumns(const QString& shown, const QFontMetrics& fm) const;
    void refresh();

    // Reading a list that still has collected lines settles it first, so the
    // order is kept up to date from const readers too.
    mutable QVector<Line> m_lines;
    mutable bool m_unsettled = false;
    mutable int m_selected = -1;
    QVector<int> m_tabs;
    int m_cutColumns = 0;
    Order m_order = Unordered;
    bool m_redraw = true;
    bool m_keyConsumed = false;
    bool m_pressedOnLine = false;
    int m_colour1 = 0x0000FF;  // red
    int m_colour2 = 0xFF0000;  // blue
    int m_foreColour = 0;
    int m_backColour = 0xFFFFFF;
};
