#pragma once
// The hourglass pointer and a one-shot event pump (a long job's pace of
// events is eventpace.h's). The hourglass does not nest: switching it on
// twice and off once shows the normal pointer again, as the windows expect
// when one long operation calls another.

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
