/*
 * Lets a long job's events run at the first ask, then every everyMs.
 */
#include "platform/gui/eventpace.h"

bool EventPace::takeTurn() {
    if (m_since.isValid() && m_since.elapsed() < m_everyMs) return false;
    m_since.start();
    return true;
}
