#pragma once
// The rules every printed page keeps, read back from what the page document
// recorded of each page (its texts with their fonts and places, its lines,
// its header and footer), and each place a page breaks one:
//
// - BlankPage: a page holds at least one word of the report's body, not
//   only what its page start drew (title, date, column titles, page
//   number).
// - WordCut: a word cut short with ".." though it fits its column whole,
//   the column ending where a text or upright line stands beside it (where
//   nothing does, a table cell's width is not known and no cut is judged);
//   a text fitted to one line by design (a name in a chart's box, a family
//   name in a list's column) cut though it fits its line whole; a title cut
//   though it fits a line of its own; ".." standing alone, as a text or as
//   a word of one; in a report that refuses rather than cut (the time
//   line), any word of the body cut. A person's name fitted to a width on
//   purpose (the first given name cut short, the family name whole after
//   it) and a word the report prints ending ".." on a paper wide enough to
//   cut nothing are no break.
// - WordBroken: a word broken over two lines or pages without "..", but
//   after a hyphen that joins it.
// - HeadingEndsPage: a page's body ends with a heading whose first line is
//   on the next page (the next page's body begins as far in as the heading
//   or further).
// - LineTorn: a page opens with a piece of the line before (a lone "-", the
//   last part of a date, also of one its column breaks over three lines);
//   the time line opens each page with a date, but where an event taller
//   than a page goes on from the page before. On a page, in the title block as in the body: a date (every form
//   printedDateWords knows, "16 Dec 2026", "Abt 1976", "ABT 44 B.C.") torn
//   over two lines though one line of its column holds it, the column
//   reaching the right margin where nothing stands beside it; a lone "-" on
//   a line of its own though it fits beside the date above or below it.
// - GroupSplit: an entry read as one (a person's entry in the lists, an item
//   of the data sheet) split over two pages though it fits one.
// - OffPaper: a text off the paper, in the side margins, or (in the body)
//   below the bottom margin; a line, as wide as its pen, off the paper.
// - Overlap: a text over another.
// - RunTogether: two texts of one line less than a blank of the first
//   one's font apart (a cut name against the next column's date), which
//   read as one word.
// - OverRule: a text over a rule (a heading's rule, the rule below the
//   bottom margin, a line between entries, a chart's box), the page's
//   header and footer included.
// - PageNumber: a page of a report that numbers its pages without its
//   number, with another page's number (out of order), or with more than
//   one.
// - EntryMissing, EntryTwice: what the report lists once each (a person of
//   the lists, a family name of the family-names list) not printed, or
//   printed twice.
// - Refused: a report refused where the rules can hold (pagecheck.h).
//
// The rules know the texts the report was built from (the vocabulary: every
// word the family's records hold and every word the report prints on a
// paper wide enough to cut nothing), but nothing of how the report laid
// them out.

#include <map>

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/print/pagedocument.h"

namespace pagecheck {

enum class Rule {
    BlankPage,
    WordCut,
    WordBroken,
    HeadingEndsPage,
    LineTorn,
    GroupSplit,
    OffPaper,
    Overlap,
    RunTogether,
    OverRule,
    PageNumber,
    EntryMissing,
    EntryTwice,
    Refused
};

// The rule's name as the check prints it.
QString ruleName(Rule rule);

struct RuleBreak {
    Rule rule;
    int page = 0;  // 0: the report as a whole
    QString text;  // what breaks it, and how
};

// What the rules know of a report's pages besides the pages themselves.
struct PageReading {
    // How many texts the page start drew first on each page (1-based).
    std::map<int, qsizetype> frameTexts;
    // Every word the report may print whole.
    QSet<QString> words;
    // Words printed ending ".." where nothing is cut: the report's own.
    QSet<QString> printedCut;
    // The texts the page start draws where nothing is cut (the titles
    // whole), and the texts of the body.
    QStringList wholeFrameTexts;
    QStringList wholeTexts;
    // The report fits its texts to one line on purpose (a name in a chart's
    // box, a family name in a list's column): such a text may be cut where
    // its line is full.
    bool namesFittedToOneLine = false;
    // The persons' first given names and family names. A person's name is
    // fitted to a width on purpose: the first given name cut short with
    // "..", the family name after it whole.
    struct Name {
        QString firstGiven;
        QString family;
    };
    QList<Name> names;
    // A report whose every page opens with a date (the time line).
    bool pagesOpenWithADate = false;
    // A report that tells its body in whole words or refuses (the time
    // line): a word cut in its body at all breaks the rules.
    bool cutsNoWord = false;
    // Texts read as one, in the font they are printed in, which a page
    // holds whole when they fit one.
    struct Entry {
        QString text;
        PageFont font;
    };
    QList<Entry> entries;
    // Headings, each of which goes with the line below it.
    QStringList headings;
    // The number the first page carries in its footer ("Page  1"), each
    // page after it the next; 0 where the report numbers no page.
    int firstPageNumber = 0;
    // What the report lists once each: persons by the number that begins
    // their entry's name ("#12,"), and texts printed each on its own (a
    // family name; one cut short with ".." counts for the one it can only
    // stand for).
    QStringList numberedOnce;
    QStringList textsOnce;
};

// The words of texts as the rules read them: each word split at blanks, and
// each run of the parts of a word joined by hyphens.
QSet<QString> wordsOf(const QStringList& texts);

// Every break of the rules on the document's pages.
QList<RuleBreak> checkPages(const PageDocument& doc, const PageReading& reading);

}  // namespace pagecheck
