#include "webpages/webstate.h"

#include <QCoreApplication>

void WebPageState::progress(const QString& text) const {
    if (showProgress) showProgress(text);
}

void WebPageState::pumpEvents() const {
    if (doEvents) {
        doEvents();
    } else {
        QCoreApplication::processEvents();
    }
}
