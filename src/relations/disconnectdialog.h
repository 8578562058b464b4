#pragma once
// Disconnecting the selected person: from the family he or she is a child
// in ("Parents and siblings"), from the partnership with the partner shown on
// the main window ("Spouse and children"), or both ("All"). Nothing is
// deleted: the person gets a family of his or her own, and a partnership
// with children keeps them with an "Unknown" person in his or her place.
// Every choice takes one undo copy first and writes at once.

#include "database/openfamily.h"
#include "database/recordchange.h"
#include "platform/gui/dialogbase.h"

class QFrame;
class QLabel;
class QPushButton;

class DisconnectDialog : public DialogBase {
    Q_OBJECT
public:
    enum Choice { ParentsAndSiblings = 0, SpouseAndChildren = 1, All = 2 };

    // Disconnects family's selected person.
    explicit DisconnectDialog(OpenFamily& family, QWidget* parent = nullptr);

    // Names the selected person and enables the choices that apply.
    // shownPartner: the partner the main window shows with the selected
    // person (0: none).
    void load(int shownPartner);

    QPushButton* choiceButton(int choice) const { return m_choiceButtons[choice]; }
    QPushButton* butHelp() const { return m_butHelp; }
    QPushButton* butCancel() const { return m_butCancel; }
    QLabel* personName() const { return m_personName; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPrompt(QObject* over);
    // Checks the room, takes the undo copy and carries the choice out.
    void disconnectFrom(int choice);
    void cancel();

    OpenFamily& m_family;
    QFrame* m_choiceFrame = nullptr;
    QLabel* m_disconnectCaption = nullptr;
    QLabel* m_personName = nullptr;
    QLabel* m_fromCaption = nullptr;
    QPushButton* m_choiceButtons[3] = {};
    QPushButton* m_butHelp = nullptr;
    QPushButton* m_butCancel = nullptr;
    int m_shownPartner = 0;
};

// The two steps of a choice, on the selected person. The caller has checked
// that they apply (the window's enabling) and that there is room for the
// records they add (RoomToDisconnect).
// DisconnectFromPartners ends the partnership with shownPartner; where the
// couple has children an "Unknown" stand-in takes the person's place,
// written first so that the record takes the number he or she got (no room
// for a person: refused and shown before anything is written). A refusal
// is shown and the choice goes on; each hands back what it wrote, a failed
// write ending the road there for its guard to report.
RecordChange DisconnectFromParents(OpenFamily& family);
RecordChange DisconnectFromPartners(OpenFamily& family, int shownPartner);
// Whether the marriage table and the person file can take what a choice
// adds (a stand-in when the couple with shownPartner has children); says
// why not, and then nothing may be changed.
bool RoomToDisconnect(const OpenFamily& family, int choice, int shownPartner);
