#include "pagecheck/pagerules.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QRegularExpression>

#include "database/messages.h"
#include "platform/print/printfonts.h"
#include "print/reportsupport.h"

namespace pagecheck {

QString ruleName(Rule rule) {
    switch (rule) {
        case Rule::BlankPage:
            return QStringLiteral("blank page");
        case Rule::WordCut:
            return QStringLiteral("word cut");
        case Rule::WordBroken:
            return QStringLiteral("word broken");
        case Rule::HeadingEndsPage:
            return QStringLiteral("heading ends page");
        case Rule::LineTorn:
            return QStringLiteral("line torn");
        case Rule::GroupSplit:
            return QStringLiteral("group split");
        case Rule::OffPaper:
            return QStringLiteral("off paper");
        case Rule::Overlap:
            return QStringLiteral("overlap");
        case Rule::RunTogether:
            return QStringLiteral("texts run together");
        case Rule::OverRule:
            return QStringLiteral("text over a rule");
        case Rule::PageNumber:
            return QStringLiteral("page number");
        case Rule::EntryMissing:
            return QStringLiteral("entry missing");
        case Rule::EntryTwice:
            return QStringLiteral("entry twice");
        case Rule::Refused:
            return QStringLiteral("refused");
    }
    return {};
}

QSet<QString> wordsOf(const QStringList& texts) {
    // A line breaks after a hyphen that joins a word: each run of a
    // compound word's parts is a whole word too.
    // A date's comma or full stop is left out at a line's end that holds
    // the date but not it: the word without its marks is whole too.
    static const QRegularExpression partEnd(QStringLiteral("(?<=\\w-)(?=\\w)"));
    static const QRegularExpression marks(QStringLiteral("[,.;:]+$"));
    QSet<QString> words;
    for (const QString& text : texts)
        for (const QString& word :
             text.split(QRegularExpression(QStringLiteral("\\s")), Qt::SkipEmptyParts)) {
            // A year before ".. Divorced.", not a word cut short.
            const QString bare = QString(word).remove(marks);
            if (!word.endsWith(QStringLiteral("..")) ||
                !bare.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                words.insert(bare);
            if (word.endsWith(QStringLiteral(".."))) continue;
            words.insert(word);
            // An era written with its full stop ("ABT 42 BC." of a date
            // stored "ABT 42 BC"), or any word ending a sentence.
            words.insert(word + QLatin1Char('.'));
            const QStringList parts = word.split(partEnd);
            for (qsizetype i = 0; i < parts.size(); ++i)
                for (qsizetype j = i + 1; j <= parts.size(); ++j)
                    words.insert(parts.mid(i, j - i).join(QString()));
        }
    return words;
}

namespace {

// Widths in a recorded page's font.
class Widths {
public:
    double of(const PageFont& f, const QString& text) {
        m_doc.setFontName(f.name);
        m_doc.setFontSize(f.size);
        m_doc.setFontBold(f.bold);
        m_doc.setFontItalic(f.italic);
        return m_doc.textWidth(text);
    }
    double lineHeight(const PageFont& f) {
        of(f, QString());
        return m_doc.lineHeight();
    }
    qsizetype lines(const PageFont& f, const QString& text, double room) {
        of(f, QString());
        return m_doc.wrappedLineWidths(text, room).size();
    }
    // Where the letters of a text placed with its top-left corner at
    // topLeft stand: from the top of the tallest to the base line, the
    // descenders left out (a text may stand on a line, as a name on a
    // chart's line does, its descenders crossing it).
    static QRectF letters(const PageFont& f, const QPointF& topLeft, const QString& text) {
        const QPaintDevice* device = printfonts::measuringDevice();
        const QFontMetricsF metrics(printfonts::twipsFont(f, device), device);
        QRectF ink = metrics.tightBoundingRect(text).translated(topLeft.x(), topLeft.y() + metrics.ascent());
        ink.setBottom(topLeft.y() + metrics.ascent());
        return ink;
    }

private:
    PageDocument m_doc;
};

bool isCut(const QString& word) {
    return word.size() > 2 && word.endsWith(QStringLiteral("..")) && !word.endsWith(QStringLiteral("..."));
}

// The longest of texts that begins with stem and is longer: a cut word
// may stand for any of them, and is held to the widest.
template <typename Texts>
QString longestStartingWith(const QString& stem, const Texts& texts) {
    QString whole;
    for (const QString& w : texts)
        if (w.size() > stem.size() && w.size() > whole.size() && w.startsWith(stem) &&
            !w.endsWith(QStringLiteral("..")))
            whole = w;
    return whole;
}

// A person's name fitted on purpose: the first given name cut short (the
// cut may fall in a part of a compound name, the line broken after one of
// its hyphens), the family name whole after it, on the same line or the
// next.
bool isFittedName(const QString& text, const QString& cut, const QList<PageReading::Name>& names) {
    const QString stem = cut.chopped(2);
    const QString after = text.mid(text.indexOf(cut) + cut.size()).trimmed().section(QLatin1Char(' '), 0, 0);
    for (const PageReading::Name& n : names) {
        if (!n.firstGiven.startsWith(stem) && !n.firstGiven.contains(QLatin1Char('-') + stem)) continue;
        if (after.isEmpty() || n.family.startsWith(after)) return true;
    }
    return false;
}

// A heading, whole or cut short; a cut that may stand for another word of
// the report too (a name "Marie-" cut to "Mar.." beside "Marriage:") is
// not surely one.
bool isHeading(const QString& text, const QStringList& headings, const QSet<QString>& words) {
    const QString t = text.trimmed();
    if (headings.contains(t)) return true;
    if (!isCut(t)) return false;
    const QString stem = t.chopped(2);
    bool heading = false;
    for (const QString& word : words) {
        if (word.size() <= stem.size() || !word.startsWith(stem)) continue;
        if (!headings.contains(word)) return false;
        heading = true;
    }
    return heading || std::any_of(headings.begin(), headings.end(),
                                  [&](const QString& h) { return h.startsWith(stem); });
}

bool isDate(const QString& text) {
    static const QRegularExpression date(QStringLiteral(
        R"(^((Abt )?(\d{1,2} [A-Za-z]{3} )?\d{4})?( ?- ?((Abt )?(\d{1,2} [A-Za-z]{3} )?\d{4})?)?$)"));
    const QString t = text.trimmed();
    return !t.isEmpty() && t != QStringLiteral("-") && date.match(t).hasMatch();
}

// A page's body read on as one text: a line that ends after a hyphen
// joining a word goes on without a blank (a dash standing alone does not).
QString bodyText(const DocumentPage& p, qsizetype from) {
    QString text;
    for (qsizetype i = from; i < p.texts.size(); ++i) {
        const QString t = p.texts[i].text.trimmed();
        if (t.isEmpty()) continue;
        const bool joined = text.size() >= 2 && text.endsWith(QLatin1Char('-')) &&
                            text.at(text.size() - 2).isLetterOrNumber();
        if (!text.isEmpty() && !joined) text += QLatin1Char(' ');
        text += t;
    }
    return text.simplified();
}

// Reports keep a text this far short of an upright line to its right (a
// chart's box), and a blank short of the next text.
constexpr double LineClearance = 60;

// The lines of a text's column in its row: the run of texts at its left
// edge, each right below the one before. A line that holds a text further
// left, in a column the line above has no text in (a row's number), begins
// a row: the lines below it are another row's, whose columns may be wider.
struct ColumnRun {
    double top = 0;
    double bottom = 0;
};
ColumnRun columnRunOf(const QList<testreport::TextBody>& bodies, qsizetype i) {
    const QRectF box = bodies[i].box;
    const auto directlyBelow = [](const QRectF& upper, const QRectF& lower) {
        return lower.top() > upper.top() && upper.bottom() >= lower.top() - lower.height() / 2;
    };
    const auto beginsARow = [&](const QRectF& line) {
        for (const testreport::TextBody& first : bodies) {
            const QRectF f = first.box;
            if (f.left() >= box.left() - 1 || f.top() >= line.bottom() || f.bottom() <= line.top()) continue;
            const bool goesOn =
                std::any_of(bodies.begin(), bodies.end(), [&](const testreport::TextBody& above) {
                    return std::abs(above.box.left() - f.left()) <= 1 && directlyBelow(above.box, f);
                });
            if (!goesOn) return true;
        }
        return false;
    };
    ColumnRun run{box.top(), box.bottom()};
    bool topBeginsTheRow = beginsARow(box);
    for (bool grown = true; grown;) {
        grown = false;
        for (const testreport::TextBody& other : bodies) {
            const QRectF o = other.box;
            if (std::abs(o.left() - box.left()) > 1) continue;
            const double gap = o.height() / 2;
            if (o.top() < run.top && o.bottom() >= run.top - gap && !topBeginsTheRow) {
                run.top = o.top();
                topBeginsTheRow = beginsARow(o);
                grown = true;
            }
            if (o.bottom() > run.bottom && o.top() <= run.bottom + gap && !beginsARow(o)) {
                run.bottom = o.bottom();
                grown = true;
            }
        }
    }
    return run;
}

// The room a text has to its right on its line: up to the first text or
// upright line beside it, less the gap kept there, else up to the right
// margin. What stands beside the other lines of the text's row in its
// column counts too: a table's next column may have fewer lines than this
// one.
double roomOf(const DocumentPage& p, const QList<testreport::TextBody>& bodies, qsizetype i, double blank,
              bool* beside = nullptr) {
    const QRectF box = bodies[i].box;
    const ColumnRun run = columnRunOf(bodies, i);
    // A table's last column keeps its cells' padding from the right margin.
    const double margin = p.width - p.marginRight - PageDocument::CellPaddingX;
    double limit = margin;
    for (qsizetype j = 0; j < bodies.size(); ++j) {
        const QRectF other = bodies[j].box;
        if (j == i || other.left() <= box.left() + 1) continue;
        if (other.top() < run.bottom && other.bottom() > run.top)
            limit = std::min(limit, other.left() - blank);
    }
    for (const PageLine& l : p.lines) {
        if (std::abs(l.from.x() - l.to.x()) > 1 || l.from.x() <= box.left() + 1) continue;
        if (std::min(l.from.y(), l.to.y()) < box.bottom() && std::max(l.from.y(), l.to.y()) > box.top())
            limit = std::min(limit, l.from.x() - LineClearance);
    }
    if (beside) *beside = limit < margin;
    // A twip less: the page places columns at whole twips and fits a text
    // with a slack, and a word short of its room by a fraction of a twip
    // says nothing of a cut.
    return limit - box.left() - 1;
}

// The room a text surely has on its line: what roomOf finds where something
// stands beside its column; where nothing does (a table cell's width is not
// known), its own width.
double sureRoomOf(const DocumentPage& p, const QList<testreport::TextBody>& bodies, qsizetype i,
                  double blank) {
    bool beside = false;
    const double room = roomOf(p, bodies, i, blank, &beside);
    return beside ? room : bodies[i].box.width();
}

struct PlacedText {
    QString text;
    double left;
};

// The texts of a page's body that are not blank, trimmed, with where each
// begins.
QList<PlacedText> bodyOf(const DocumentPage& p, qsizetype frame) {
    QList<PlacedText> body;
    for (qsizetype i = frame; i < p.texts.size(); ++i)
        if (!p.texts[i].text.trimmed().isEmpty())
            body.append({p.texts[i].text.trimmed(), p.texts[i].topLeft.x()});
    return body;
}

// Whether a page's body opens with the rest of a date begun at the foot of
// the page before: the last text there and the first texts here in its
// column (a table cell's lines), joined by blanks, hold a date that begins
// at a word on the page before, where its words are no whole date of their
// own, and ends here ("16" above "Dec", "2026": a date its column breaks
// over three lines; not a date ending a page and another opening the next,
// "17 Jun 1935" and "TO 1866").
bool dateGoesOnFrom(const QList<PlacedText>& before, const QList<PlacedText>& body) {
    if (before.isEmpty()) return false;
    const PlacedText& last = before.last();
    QString joined = last.text;
    const qsizetype blank = joined.size();
    // A date has at most a few words: a qualifier, days, a month, a year,
    // an era and a second date.
    constexpr int MostTextsOfADate = 8;
    int taken = 0;
    for (const PlacedText& t : body) {
        if (std::abs(t.left - last.left) > 1) continue;
        joined += QLatin1Char(' ') + t.text;
        if (++taken == MostTextsOfADate) break;
    }
    if (taken == 0) return false;
    static const QRegularExpression wholeDate(QStringLiteral("^(?:%1)$").arg(printedDateWords().pattern()));
    for (auto m = printedDateWords().globalMatch(joined); m.hasNext();) {
        const QRegularExpressionMatch date = m.next();
        const qsizetype start = date.capturedStart();
        if (start >= blank || date.capturedEnd() <= blank + 1) continue;
        if (start > 0 && joined.at(start - 1) != QLatin1Char(' ')) continue;
        if (!wholeDate.match(joined.mid(start, blank - start)).hasMatch()) return true;
    }
    return false;
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A text of a page as it shows: its words without the blanks around them.
struct Shown {
    QString text;
    QRectF box;
    PageFont font;
    bool inFrame = false;
    qsizetype body = -1;  // its index among the page's texts' bodies
};

enum class Neighbour { Above, Below };

// The text drawn nearest above or below a shown text, in its column: on the
// line before or the next, at the same left edge (in the title block, where
// lines stand right-aligned too, beside the same part of the page).
qsizetype neighbourOf(const QList<Shown>& shown, qsizetype i, double lineHeight, Neighbour side) {
    const QRectF a = shown[i].box;
    qsizetype best = -1;
    double bestDistance = 0;
    for (qsizetype j = 0; j < shown.size(); ++j) {
        if (j == i) continue;
        const QRectF b = shown[j].box;
        const double distance = side == Neighbour::Below ? b.top() - a.top() : a.top() - b.top();
        if (distance < a.height() / 2 || distance > 1.6 * lineHeight) continue;
        const bool sameColumn =
            std::abs(b.left() - a.left()) <= 1 ||
            (shown[i].inFrame && shown[j].inFrame && b.left() < a.right() - 1 && b.right() > a.left() + 1);
        if (!sameColumn) continue;
        if (best < 0 || distance < bestDistance - 1 ||
            (std::abs(distance - bestDistance) <= 1 &&
             std::abs(b.left() - a.left()) < std::abs(shown[best].box.left() - a.left()))) {
            best = j;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

// Whether what opens a page of the time line, before its first date, goes
// on from an event that no page holds: its lines from its date on the page
// before and those opening this page are deeper than this page's body.
bool goesOnAsTallerThanAPage(const PageDocument& doc, int page, const std::map<int, qsizetype>& frameTexts) {
    const auto frameOf = [&](int n) {
        const auto found = frameTexts.find(n);
        return std::min(found == frameTexts.end() ? qsizetype(0) : found->second, doc.page(n).texts.size());
    };
    const auto lineBottom = [&](const PageText& t) {
        PageDocument measure;
        const PageFont& f = doc.fonts()[t.font];
        measure.setFontName(f.name);
        measure.setFontSize(f.size);
        measure.setFontBold(f.bold);
        measure.setFontItalic(f.italic);
        return t.topLeft.y() + measure.lineHeight();
    };
    const DocumentPage& before = doc.page(page - 1);
    double eventTop = -1, eventBottom = 0;
    for (qsizetype i = frameOf(page - 1); i < before.texts.size(); ++i) {
        const PageText& t = before.texts[i];
        if (t.text.trimmed().isEmpty()) continue;
        if (isDate(t.text) && t.topLeft.x() <= before.marginLeft + 1) eventTop = t.topLeft.y();
        eventBottom = std::max(eventBottom, lineBottom(t));
    }
    const DocumentPage& here = doc.page(page);
    double top = -1, goesTo = 0;
    for (qsizetype i = frameOf(page); i < here.texts.size(); ++i) {
        const PageText& t = here.texts[i];
        if (t.text.trimmed().isEmpty()) continue;
        if (isDate(t.text) && t.topLeft.x() <= here.marginLeft + 1) break;
        if (top < 0) top = t.topLeft.y();
        goesTo = std::max(goesTo, lineBottom(t));
    }
    if (top < 0) return false;
    // A page before without a date of its own held nothing but the event
    // going on from further back: an event taller than a page.
    if (eventTop < 0) return eventBottom > 0;
    return (eventBottom - eventTop) + (goesTo - top) > here.height - here.marginBottom - top + 1;
}

QList<RuleBreak> checkPages(const PageDocument& doc, const PageReading& reading) {
    QList<RuleBreak> breaks;
    const auto broken = [&](Rule rule, int page, const QString& text) { breaks.append({rule, page, text}); };
    const auto frameOf = [&](int page) {
        const auto found = reading.frameTexts.find(page);
        return found == reading.frameTexts.end() ? qsizetype(0) : found->second;
    };
    Widths widths;
    testreport::BodyMeasure measure;
    // A date nobody knows ("? ??? ????") is a word of the body too.
    static const QRegularExpression letterOrDigit(QStringLiteral("[A-Za-z0-9?]"));
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    static const QRegularExpression dayAndMonth(QStringLiteral(R"((^|\s)\d{1,2} [A-Za-z]{3}$)"));
    static const QRegularExpression year(QStringLiteral(R"(^\d{4}\)?$)"));

    QStringList pages;
    for (int page = 1; page <= doc.pageCount(); ++page) {
        const DocumentPage& p = doc.page(page);
        const qsizetype frame = std::min(frameOf(page), p.texts.size());
        pages.append(bodyText(p, frame));

        // The texts' bodies, where they stand and how wide, the page
        // start's header and footer included.
        QList<testreport::TextBody> bodies;
        QList<qsizetype> indexOf;
        for (qsizetype i = 0; i < p.texts.size(); ++i) {
            const PageText& t = p.texts[i];
            if (t.text.trimmed().isEmpty()) continue;
            const testreport::TextBody b = measure.body(doc.fonts()[t.font], t.topLeft, t.text);
            if (b.box.left() < p.marginLeft - 1 || b.box.right() > p.width - p.marginRight + 1)
                broken(Rule::OffPaper, page, quoted(t.text) + QStringLiteral(" in the side margins"));
            else if (b.box.top() < -1 || b.box.bottom() > p.height + 1)
                broken(Rule::OffPaper, page, quoted(t.text) + QStringLiteral(" off the paper"));
            else if (i >= frame && b.box.bottom() > p.height - p.marginBottom + 1)
                broken(Rule::OffPaper, page, quoted(t.text) + QStringLiteral(" below the bottom margin"));
            bodies.append(b);
            indexOf.append(i);
        }
        // A line, as wide as its pen, off the paper.
        for (const PageLine& l : p.lines) {
            const double half = std::max(l.width, 1.0) / 2;
            for (const QPointF& end : {l.from, l.to})
                if (end.x() - half < -1 || end.x() + half > p.width + 1 || end.y() - half < -1 ||
                    end.y() + half > p.height + 1) {
                    broken(Rule::OffPaper, page,
                           QStringLiteral("the line from (%1, %2) to (%3, %4) off the paper")
                               .arg(l.from.x(), 0, 'f', 0)
                               .arg(l.from.y(), 0, 'f', 0)
                               .arg(l.to.x(), 0, 'f', 0)
                               .arg(l.to.y(), 0, 'f', 0));
                    break;
                }
        }
        const qsizetype drawn = bodies.size();
        for (const testreport::TextBody& b : testreport::frameBodies(p, measure)) {
            if (b.box.top() < -1 || b.box.bottom() > p.height + 1 || b.box.left() < -1 ||
                b.box.right() > p.width + 1)
                broken(Rule::OffPaper, page, quoted(b.text) + QStringLiteral(" off the paper"));
            bodies.append(b);
            indexOf.append(-1);
        }
        for (qsizetype i = 0; i < bodies.size(); ++i)
            for (qsizetype j = i + 1; j < bodies.size(); ++j)
                if (bodies[i].box.intersects(bodies[j].box))
                    broken(Rule::Overlap, page,
                           quoted(bodies[i].text) + QStringLiteral(" over ") + quoted(bodies[j].text));

        // Words: whole, cut only where they must be, never in pieces.
        bool bodyWord = false;
        for (qsizetype b = 0; b < drawn; ++b) {
            const qsizetype i = indexOf[b];
            const PageText& t = p.texts[i];
            const PageFont& font = doc.fonts()[t.font];
            const bool inFrame = i < frame;
            const bool fitted = inFrame || reading.namesFittedToOneLine;
            const QString text = t.text.trimmed();
            if (text == QStringLiteral(".."))
                broken(Rule::WordCut, page, QStringLiteral("\"..\" alone"));
            else if (text.split(QLatin1Char(' ')).contains(QStringLiteral("..")) &&
                     !reading.printedCut.contains(QStringLiteral("..")))
                broken(Rule::WordCut, page, QStringLiteral("\"..\" alone in ") + quoted(t.text));
            bool byDesign = false;
            for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                // A word of the body, whole or cut short (a list's family
                // names may all be cut to a few letters on purpose).
                if (!inFrame && word.contains(letterOrDigit)) bodyWord = true;
                if (!isCut(word)) {
                    if (word.contains(letter) && !reading.words.contains(word) &&
                        !word.endsWith(QStringLiteral("..")))
                        broken(Rule::WordBroken, page,
                               quoted(word) + QStringLiteral(" of ") + quoted(t.text));
                    continue;
                }
                if (reading.printedCut.contains(word)) {
                    byDesign = true;
                    continue;
                }
                if (reading.cutsNoWord && !inFrame) {
                    broken(Rule::WordCut, page,
                           quoted(word) + QStringLiteral(" of ") + quoted(t.text) +
                               QStringLiteral(" cut where the report would refuse"));
                    continue;
                }
                if (isFittedName(text, word, reading.names)) {
                    byDesign = true;
                    continue;
                }
                // A line that holds a name fitted on purpose is fitted too.
                if (fitted || byDesign) continue;
                const QString whole = longestStartingWith(word.chopped(2), reading.words);
                // Where nothing stands beside the text, its column's width
                // (a table cell's) is not known: no cut is judged there.
                bool beside = false;
                const double room = roomOf(p, bodies, b, widths.of(font, " "), &beside);
                if (beside && !whole.isEmpty() && widths.of(font, whole) <= room)
                    broken(Rule::WordCut, page,
                           quoted(word) + QStringLiteral(" of ") + quoted(t.text) +
                               QStringLiteral(" though ") + quoted(whole) +
                               QStringLiteral(" fits its column"));
            }
            // A text fitted to one line, cut though it fits its line whole;
            // a title cut for what stands beside it, where it fits a line of
            // its own.
            if (!fitted || byDesign || !isCut(text)) continue;
            const QString whole =
                longestStartingWith(text.chopped(2), inFrame ? reading.wholeFrameTexts : reading.wholeTexts);
            // A text fitted to a column of its own width, beside nothing,
            // says nothing of that width (a chart's last column).
            bool beside = inFrame;
            const double room = inFrame ? p.width - p.marginLeft - p.marginRight - 1
                                        : roomOf(p, bodies, b, widths.of(font, " "), &beside);
            if (beside && !whole.isEmpty() && widths.of(font, whole) <= room)
                broken(Rule::WordCut, page,
                       quoted(t.text) + QStringLiteral(" though ") + quoted(whole) +
                           (inFrame ? QStringLiteral(" fits a line of its own")
                                    : QStringLiteral(" fits its line")));
        }
        if (p.texts.size() <= frame || !bodyWord)
            broken(Rule::BlankPage, page, QStringLiteral("nothing but the page start"));

        // The texts as they show, without the blanks around their words.
        QList<Shown> shown;
        for (qsizetype b = 0; b < drawn; ++b) {
            const PageText& t = p.texts[indexOf[b]];
            const PageFont& font = doc.fonts()[t.font];
            const QString text = t.text.trimmed();
            const qsizetype lead = t.text.indexOf(text);
            QRectF box = bodies[b].box;
            box.setLeft(box.left() + widths.of(font, t.text.left(lead)));
            box.setWidth(widths.of(font, text));
            shown.append({text, box, font, indexOf[b] < frame, b});
        }

        // Texts of one line that read as one word.
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const QRectF a = shown[i].box;
            qsizetype next = -1;
            for (qsizetype j = 0; j < shown.size(); ++j) {
                const QRectF b = shown[j].box;
                const double common = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
                if (j == i || b.left() < a.right() - 1 || common < std::min(a.height(), b.height()) / 2)
                    continue;
                if (next < 0 || b.left() < shown[next].box.left()) next = j;
            }
            if (next < 0) continue;
            const double gap = shown[next].box.left() - a.right();
            if (gap < widths.of(shown[i].font, QStringLiteral(" ")) - 1)
                broken(Rule::RunTogether, page,
                       quoted(shown[i].text) + QStringLiteral(" and ") + quoted(shown[next].text) +
                           QStringLiteral(" %1 twips apart").arg(gap, 0, 'f', 0));
        }

        // Rules through the letters of a text, its header and footer with
        // them.
        {
            QList<std::pair<QString, QRectF>> inks;
            for (qsizetype b = 0; b < drawn; ++b) {
                const PageText& t = p.texts[indexOf[b]];
                inks.append({t.text.trimmed(), Widths::letters(doc.fonts()[t.font], t.topLeft, t.text)});
            }
            for (const testreport::FramePart& part : testreport::frameParts(p, measure))
                inks.append({part.text.trimmed(), Widths::letters(part.font, part.topLeft, part.text)});
            for (const PageLine& l : p.lines) {
                const double half = std::max(l.width, 1.0) / 2;
                const QRectF rule(
                    QPointF(std::min(l.from.x(), l.to.x()) - half, std::min(l.from.y(), l.to.y()) - half),
                    QPointF(std::max(l.from.x(), l.to.x()) + half, std::max(l.from.y(), l.to.y()) + half));
                for (const auto& [text, ink] : inks)
                    if (ink.intersects(rule))
                        broken(Rule::OverRule, page,
                               quoted(text) + QStringLiteral(" over the rule from (%1, %2) to (%3, %4)")
                                                  .arg(l.from.x(), 0, 'f', 0)
                                                  .arg(l.from.y(), 0, 'f', 0)
                                                  .arg(l.to.x(), 0, 'f', 0)
                                                  .arg(l.to.y(), 0, 'f', 0));
            }
        }

        // Dates torn over two lines, and dashes on lines of their own, where
        // the line holds them whole. A date's line reaches as far as nothing
        // stands beside it: its cell's empty neighbours give it their room.
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const Shown& a = shown[i];
            const double lineHeight = widths.lineHeight(a.font);
            const qsizetype below = neighbourOf(shown, i, lineHeight, Neighbour::Below);
            const auto roomAt = [&](qsizetype k) {
                return shown[k].inFrame ? p.width - p.marginLeft - p.marginRight - 1
                                        : sureRoomOf(p, bodies, shown[k].body, widths.of(shown[k].font, " "));
            };
            const auto dateRoomAt = [&](qsizetype k) {
                return shown[k].inFrame ? roomAt(k)
                                        : roomOf(p, bodies, shown[k].body, widths.of(shown[k].font, " "));
            };
            if (a.text == QStringLiteral("-")) {
                const qsizetype above = neighbourOf(shown, i, lineHeight, Neighbour::Above);
                if (above >= 0 &&
                    widths.of(a.font, shown[above].text + QStringLiteral(" -")) <= roomAt(above))
                    broken(Rule::LineTorn, page,
                           QStringLiteral("a lone \"-\" below ") + quoted(shown[above].text) +
                               QStringLiteral(", which has room for it"));
                else if (below >= 0 &&
                         widths.of(a.font, QStringLiteral("- ") + shown[below].text) <= roomAt(i))
                    broken(Rule::LineTorn, page,
                           QStringLiteral("a lone \"-\" above ") + quoted(shown[below].text) +
                               QStringLiteral(", though a line holds both"));
                continue;
            }
            if (below < 0) continue;
            const QString joined = a.text + QLatin1Char(' ') + shown[below].text;
            for (auto m = printedDateWords().globalMatch(joined); m.hasNext();) {
                const QRegularExpressionMatch date = m.next();
                if (date.capturedStart() >= a.text.size() || date.capturedEnd() <= a.text.size() + 1)
                    continue;
                if (widths.of(a.font, date.captured()) <= std::max(dateRoomAt(i), dateRoomAt(below)))
                    broken(Rule::LineTorn, page,
                           QStringLiteral("the date ") + quoted(date.captured()) +
                               QStringLiteral(" torn over two lines, though one holds it"));
            }
        }

        // The page's number, in its footer (or header) or on the page.
        if (reading.firstPageNumber > 0) {
            static const QRegularExpression pageNumber(QStringLiteral(R"(^Page\s+(-?\d+)$)"));
            QStringList numbers;
            for (const QString& band : {p.header, p.footer})
                for (const QString& part : band.split(QLatin1Char('|')))
                    if (const auto m = pageNumber.match(part.trimmed()); m.hasMatch())
                        numbers.append(m.captured(1));
            for (const Shown& t : shown)
                if (const auto m = pageNumber.match(t.text); m.hasMatch()) numbers.append(m.captured(1));
            const QString expected = QString::number(page + reading.firstPageNumber - 1);
            if (numbers.isEmpty())
                broken(Rule::PageNumber, page,
                       QStringLiteral("no page number, where %1 belongs").arg(expected));
            else if (numbers.size() > 1)
                broken(Rule::PageNumber, page, QStringLiteral("the page numbers ") + numbers.join(", "));
            else if (numbers.first() != expected)
                broken(Rule::PageNumber, page,
                       QStringLiteral("the page number %1, where %2 belongs").arg(numbers.first(), expected));
        }

        // What a page ends and opens with.
        const QList<PlacedText> body = bodyOf(p, frame);
        // A heading heads what stands below it as far in as it or further;
        // one followed by an entry further out heads nothing.
        if (!body.isEmpty() && page < doc.pageCount() &&
            isHeading(body.last().text, reading.headings, reading.words)) {
            const QList<PlacedText> next =
                bodyOf(doc.page(page + 1), std::min(frameOf(page + 1), doc.page(page + 1).texts.size()));
            if (!next.isEmpty() && next.first().left >= body.last().left - 1)
                broken(Rule::HeadingEndsPage, page,
                       quoted(body.last().text) + QStringLiteral(" ends the page"));
        }
        if (page > 1 && !body.isEmpty()) {
            const QString first = body.first().text;
            const QString before = pages.size() >= 2 ? pages[pages.size() - 2] : QString();
            const QList<PlacedText> bodyBefore =
                bodyOf(doc.page(page - 1), std::min(frameOf(page - 1), doc.page(page - 1).texts.size()));
            if (first == QStringLiteral("-") || first.startsWith(QStringLiteral("- ")) ||
                (year.match(first).hasMatch() && dayAndMonth.match(before).hasMatch()) ||
                dateGoesOnFrom(bodyBefore, body))
                broken(Rule::LineTorn, page, quoted(first) + QStringLiteral(" opens the page"));
            else if (reading.pagesOpenWithADate && !isDate(first) &&
                     !goesOnAsTallerThanAPage(doc, page, reading.frameTexts))
                broken(Rule::LineTorn, page, quoted(first) + QStringLiteral(" goes on from the page before"));
        }
    }

    // What is listed once each, counted over the whole report.
    if (!reading.numberedOnce.isEmpty()) {
        const QString all = pages.join(QLatin1Char(' '));
        for (const QString& key : reading.numberedOnce) {
            const QRegularExpression once(QStringLiteral("(?<!\\S)") + QRegularExpression::escape(key) +
                                          QStringLiteral("(?!\\S)"));
            const qsizetype count = all.count(once);
            if (count == 0) broken(Rule::EntryMissing, 0, quoted(key) + QStringLiteral(" is not printed"));
            if (count > 1)
                broken(Rule::EntryTwice, 0, quoted(key) + QStringLiteral(" is printed %1 times").arg(count));
        }
    }
    if (!reading.textsOnce.isEmpty()) {
        std::map<QString, int> count;
        QSet<QString> perhaps;
        for (int page = 1; page <= doc.pageCount(); ++page)
            for (const PlacedText& t :
                 bodyOf(doc.page(page), std::min(frameOf(page), doc.page(page).texts.size()))) {
                if (reading.textsOnce.contains(t.text)) {
                    ++count[t.text];
                    continue;
                }
                if (!isCut(t.text)) continue;
                QStringList could;
                for (const QString& listed : reading.textsOnce)
                    if (listed.startsWith(t.text.chopped(2))) could.append(listed);
                if (could.size() == 1)
                    ++count[could.first()];
                else
                    for (const QString& c : could) perhaps.insert(c);
            }
        for (const QString& listed : reading.textsOnce) {
            const int n = count[listed];
            if (n == 0 && !perhaps.contains(listed))
                broken(Rule::EntryMissing, 0, quoted(listed) + QStringLiteral(" is not printed"));
            if (n > 1)
                broken(Rule::EntryTwice, 0, quoted(listed) + QStringLiteral(" is printed %1 times").arg(n));
        }
    }

    // Entries that fit a page, split over two.
    if (!reading.entries.isEmpty() && doc.pageCount() >= 2) {
        const DocumentPage& second = doc.page(2);
        const qsizetype frame = std::min(frameOf(2), second.texts.size());
        const double bodyTop =
            frame < second.texts.size() ? second.texts[frame].topLeft.y() : doc.marginTop();
        const double depth = doc.pageHeight() - doc.marginBottom() - bodyTop;
        const double room = doc.pageWidth() - doc.marginLeft() - doc.marginRight();
        for (const PageReading::Entry& e : reading.entries) {
            const QString entry = e.text.simplified();
            bool whole = false;
            int split = 0;
            for (qsizetype page = 0; page < pages.size(); ++page) {
                if (pages[page].contains(entry)) whole = true;
                if (page + 1 < pages.size() && !pages[page].contains(entry) &&
                    !pages[page + 1].contains(entry) &&
                    (pages[page] + QLatin1Char(' ') + pages[page + 1]).contains(entry))
                    split = int(page) + 1;
            }
            if (split && !whole &&
                double(widths.lines(e.font, entry, room)) * widths.lineHeight(e.font) <= depth + 1)
                broken(Rule::GroupSplit, split, quoted(entry) + QStringLiteral(" split over two pages"));
        }
    }
    return breaks;
}

}  // namespace pagecheck
