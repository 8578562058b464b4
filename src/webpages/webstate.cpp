/*
 * Thin wrappers over the state's optional callbacks, each with a fallback when the callback is
 * empty. fail records the failure message and sets the stop flag.
 */
#include "webpages/webstate.h"

void WebPageState::progress(const QString& text) const {
    if (showProgress) showProgress(text);
}

void WebPageState::pumpEvents() const {
    if (doEvents) doEvents();
}

int WebPageState::askUser(const MessageRequest& question) const {
    return ask ? ask(question) : mb::defaultAnswer(question.style);
}

void WebPageState::fail(const MessageRequest& why) {
    FileFailure = why;
    CancelPages = -1;
}
