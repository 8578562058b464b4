#pragma once
// The button row of the relationship questions: Yes (the default), No,
// Cancel (pressed by Esc and the close box) and Help, with the keys Y, N, C
// and H. Each window passes its own slots; a window with no Cancel slot has
// no Cancel button and Help takes its place in the row.

#include <type_traits>

#include <QPushButton>
#include <QString>
#include <QStringList>

#include "platform/gui/dialogbase.h"

struct QuestionRow {
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* help = nullptr;
};

// A slot of the window; null only for Cancel.
template <class Window>
using QuestionSlot = std::type_identity_t<void (Window::*)()>;

// Buttons `width` twips wide with `gap` between them, from `left` at `top`;
// captions in row order (Yes, No, [Cancel,] Help), missing ones left blank.
template <class Window>
QuestionRow MakeQuestionRow(Window* w, double left, double top, double width, double gap,
                            const QStringList& captions, QuestionSlot<Window> yes, QuestionSlot<Window> no,
                            QuestionSlot<Window> cancel, QuestionSlot<Window> help) {
    QuestionRow row;
    int place = 0;
    const auto button = [&](const char* name) {
        const QString caption = captions.value(place);
        return w->makeButton(QLatin1String(name), caption, left + place++ * (width + gap), top, width, 375);
    };
    row.yes = button("butYes");
    row.no = button("butNo");
    if (cancel) row.cancel = button("butCancel");
    row.help = button("butHelp");

    row.yes->setDefault(true);
    w->mapKey(Qt::Key_Y, row.yes);
    w->mapKey(Qt::Key_N, row.no);
    w->mapKey(Qt::Key_H, row.help);
    QObject::connect(row.yes, &QPushButton::clicked, w, yes);
    QObject::connect(row.no, &QPushButton::clicked, w, no);
    QObject::connect(row.help, &QPushButton::clicked, w, help);
    if (row.cancel) {
        w->setCancelButton(row.cancel);
        w->mapKey(Qt::Key_C, row.cancel);
        QObject::connect(row.cancel, &QPushButton::clicked, w, cancel);
    }
    return row;
}
