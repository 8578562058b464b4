#pragma once
// The pace of a long job's window events.

#include <QElapsedTimer>

// The pace at which a long job that asks for its window's events at every
// few steps lets them run: at the first ask after restart(), then at most
// every `everyMs`. A turn of the events costs as much as many steps (more
// where it paints), and turns closer together than a user can tell cost the
// job time for nothing; a Cancel still answers within a blink.
class EventPace {
public:
    static constexpr qint64 kEveryMs = 20;
    explicit EventPace(qint64 everyMs = kEveryMs) : m_everyMs(everyMs) {}
    // The next ask lets the events run, however recent the last turn.
    void restart() { m_since.invalidate(); }
    // Takes the events' turn when it has come: true when the events are to
    // run now, and the next turn is then counted from now; false, changing
    // nothing, when the last turn was too recent.
    bool takeTurn();

private:
    qint64 m_everyMs;
    QElapsedTimer m_since;
};
