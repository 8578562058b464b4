#pragma once
// The family event time line's events: every complete date of the family,
// gathered and put in date order without a window.

#include <QList>
#include <QString>

class PageDocument;
class ReportRecordReader;
struct OpenFamily;

struct TimeLineEvent {
    QString DateKey;    // "yyyymmdd"
    int EventType = 0;  // 1 birth, 2 baptism, 3 marriage, 4 death, 5 interment
    int RecNum = 0;     // the person, or the marriage for type 3
};

// The marriages' dates, then each person's birth, death, baptism and
// interment (deleted persons included), sorted by date; events on one date
// keep that order.
QList<TimeLineEvent> GatherTimeLineEvents(const OpenFamily& family, ReportRecordReader& files);

// Where the event column begins, in twips from the page's left edge, in the
// document's current font: 2.3 times the width of "XX XXX XXXX", yet past
// the widest date beside the left margin and no further than the middle of
// the printable width. The column title "Event" stands there too.
double TimeLineEventColumn(const PageDocument& doc);
