#pragma once
// The start menu of an empty family: add the first person, open a family
// file, import a GEDCOM file or leave. It asks and returns the choice; the
// main window carries it out (startup.h).

#include <QRect>

#include "platform/gui/dialogbase.h"
#include "startup/startup.h"

class QPushButton;

// Where a file dialog with the screen as its owner goes: its usual size,
// centred on the screen (twips).
QRect FileDialogOnScreen();

class StartMenu : public DialogBase {
    Q_OBJECT
public:
    // Open remembers the folder it offers as the family's file path.
    explicit StartMenu(OpenFamily& family, QWidget* parent = nullptr);

    // The choice the window was left with.
    const StartMenuChoice& choice() const { return m_choice; }

    // The buttons of the four choices, from the top in the order of the commands.
    QPushButton* choiceButton(StartMenuChoice::Command command) const { return m_choiceButtons[command]; }
    QPushButton* helpButton() const { return m_helpButton; }

protected:
    bool keyPreview(QKeyEvent* event) override;

private:
    // Add and Exit leave at once; Open and Import first ask for their file.
    void choose(StartMenuChoice::Command command);
    void chooseFile(StartMenuChoice::Command command);
    void leave(StartMenuChoice::Command command, const QString& path = QString());

    OpenFamily& m_family;
    StartMenuChoice m_choice;
    QPushButton* m_choiceButtons[4] = {nullptr, nullptr, nullptr, nullptr};
    QPushButton* m_helpButton = nullptr;
};
