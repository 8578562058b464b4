#pragma once
// The hourglass pointer, a one-shot event pump and the pace of a long job's
// events. The hourglass does not nest: switching it on twice and off once
// shows the normal pointer again, as the windows expect when one long
// operation calls another.

#include <QElapsedTimer>

// Hourglass on or off for the whole program.
void setBusyPointer(bool busy);
bool busyPointer();

// Hourglass for the lifetime of the object; restores the normal pointer only
// when it was the one that switched the hourglass on.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_owner = false;
};

// Lets the pending window events run once, then returns.
void pumpEvents();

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
    // True when the events are to run now; the turn is then counted.
    bool due();

private:
    qint64 m_everyMs;
    QElapsedTimer m_since;
};
