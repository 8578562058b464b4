#pragma once
// Message boxes on screen: a QMessageBox with the button set, icon, default
// button and title of the request. A request with a help-context number gets
// a Help button that opens the help at that context and keeps the box up.

#include <QList>
#include <QPair>

#include "platform/core/messagebox.h"

class QAbstractButton;
class QMessageBox;

// CR LF, LF CR, a lone CR and a lone LF each become one line break ("\n").
QString normaliseLineBreaks(const QString& text);

class QtMessageService : public MessageService {
public:
    int show(const MessageRequest& request) override;

    // Sets up a box for a request (text, title, icon, buttons, default and
    // Esc button) and returns each button it added with its answer code, in
    // order; the Help button, when there is one, answers 0.
    static QList<QPair<QAbstractButton*, int>> configure(QMessageBox& box, const MessageRequest& request);
};
