#pragma once
// A short busy wait that lets no window events run, measured on the monotonic
// clock so that a wait across midnight or a clock change still ends in time.

#include <functional>

#include <QtGlobal>

// Waits until the clock's whole seconds have passed the start second plus
// seconds - 1: between seconds - 1 and seconds. Nothing for seconds below 1.
void Delay(int seconds);

// The same on a given clock (milliseconds) and pause between readings.
void DelayOn(int seconds, const std::function<qint64()>& clockMs, const std::function<void()>& pause);
