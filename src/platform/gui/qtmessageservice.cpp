/*
 * Turns a message request into a QMessageBox and runs it until the user answers. configure maps
 * the request's button set, icon, title and default index onto the box and pairs each added button
 * with its answer code. show runs the box modally, opens help and shows the same box again when
 * Help is clicked, and maps the clicked button back to its code.
 */
#include "platform/gui/qtmessageservice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/core/helpservice.h"
#include "platform/core/messagetitle.h"
#include "platform/gui/focusreturn.h"

QString normaliseLineBreaks(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            const QChar partner = c == QLatin1Char('\r') ? QLatin1Char('\n') : QLatin1Char('\r');
            // A CR followed by LF, or an LF followed by CR, is taken as one pair: "a\r\nb" becomes
            // "a\nb", while "a\n\nb" keeps both breaks.
            if (i + 1 < text.size() && text.at(i + 1) == partner) ++i;
            out += QLatin1Char('\n');
        } else {
            out += c;
        }
    }
    return out;
}

namespace {
QMessageBox::StandardButton standardButtonFor(int answer) {
    switch (answer) {
        case mb::OK:
            return QMessageBox::Ok;
        case mb::Cancel:
            return QMessageBox::Cancel;
        case mb::Abort:
            return QMessageBox::Abort;
        case mb::Retry:
            return QMessageBox::Retry;
        case mb::Ignore:
            return QMessageBox::Ignore;
        case mb::Yes:
            return QMessageBox::Yes;
        case mb::No:
            return QMessageBox::No;
        default:
            return QMessageBox::NoButton;
    }
}

// Answer codes of a button set, in the order their buttons are added; any set not listed here gets
// OK alone.
QList<int> answersOf(int buttons) {
    switch (buttons) {
        case mb::OKCancel:
            return {mb::OK, mb::Cancel};
        case mb::AbortRetryIgnore:
            return {mb::Abort, mb::Retry, mb::Ignore};
        case mb::YesNoCancel:
            return {mb::Yes, mb::No, mb::Cancel};
        case mb::YesNo:
            return {mb::Yes, mb::No};
        case mb::RetryCancel:
            return {mb::Retry, mb::Cancel};
        default:
            return {mb::OK};
    }
}

QMessageBox::Icon iconFor(int icon) {
    switch (icon) {
        case mb::Critical:
            return QMessageBox::Critical;
        case mb::Question:
            return QMessageBox::Question;
        case mb::Exclamation:
            return QMessageBox::Warning;
        case mb::Information:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}
}  // namespace

QList<QPair<QAbstractButton*, int>> QtMessageService::configure(QMessageBox& box,
                                                                const MessageRequest& request) {
    // Plain text: names and paths from the user's files must never be taken
    // for markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(normaliseLineBreaks(request.text));
    QString title = request.title;
    // An empty title falls back to the default message title, then to the application's display
    // name.
    if (title.isEmpty()) title = defaultMessageTitle();
    if (title.isEmpty()) title = QApplication::applicationDisplayName();
    box.setWindowTitle(title);
    box.setIcon(iconFor(request.icon()));

    const QList<int> answers = answersOf(request.buttons());
    QList<QAbstractButton*> added;
    for (int answer : answers) added.append(box.addButton(standardButtonFor(answer)));

    // The style's default index is clamped to the last added button: a default index of 2 on a
    // YesNo box gives min(2, 1) = 1, which is No.
    const int defaultIndex =
        std::min<int>(mb::defaultIndexOf(request.style), static_cast<int>(added.size()) - 1);
    if (auto* push = qobject_cast<QPushButton*>(added.at(defaultIndex))) box.setDefaultButton(push);

    // Esc answers as the box's Cancel (or OK when it has only that); boxes
    // without either cannot be closed that way.
    const qsizetype cancel = answers.indexOf(mb::Cancel);
    if (cancel >= 0)
        box.setEscapeButton(added.at(cancel));
    else if (answers.size() == 1)
        box.setEscapeButton(added.first());

    QList<QPair<QAbstractButton*, int>> codes;
    for (qsizetype i = 0; i < answers.size(); ++i) codes.append({added.at(i), answers.at(i)});
    // Help is added after the answer buttons, so the first entries of codes line up with answers;
    // its code 0 marks it as no answer.
    if (request.helpContext != 0) codes.append({box.addButton(QMessageBox::Help), 0});
    return codes;
}

int QtMessageService::show(const MessageRequest& request) {
    // The FocusReturn object lives for the whole call, around every showing of the box; the box's
    // parent is whichever window is active.
    const FocusReturn focusBack;
    QMessageBox box(QApplication::activeWindow());
    const QList<QPair<QAbstractButton*, int>> codes = configure(box, request);
    for (;;) {
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        // Help opens the help at the request's context, then loops so the same configured box is
        // shown again.
        if (clicked && clicked == box.button(QMessageBox::Help)) {
            ShowHelp(request.helpContext);
            continue;
        }
        for (const auto& [button, code] : codes)
            if (button == clicked && code != 0) return code;
        // Closed without a button (only possible where Esc is allowed).
        const QList<int> answers = answersOf(request.buttons());
        // With no button clicked, the answer is Cancel when the set has it, else the set's first
        // answer (OK for a box with OK alone).
        return answers.contains(mb::Cancel) ? mb::Cancel : answers.first();
    }
}
