#pragma once
// A warning said at most once for each thing the user does. One key press
// can have many windows read the same broken record, each read reporting
// it; the user wants to hear of it once, and again only after pressing
// something else.

#include <functional>

#include <QObject>

class OncePerUserAction : public QObject {
public:
    // Watches the program's key presses and clicks; parent owns it.
    explicit OncePerUserAction(QObject* parent);

    // Runs say unless it ran since the user last pressed a key or a mouse
    // button outside what say itself showed.
    void operator()(const std::function<void()>& say);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_said = false;
    // Presses that answer what say shows are part of the same action.
    bool m_saying = false;
};
