#pragma once
// The list of orphaned records: live persons connected to nobody (see
// OrphanCheck in relations.h). The user marks some or all of them and deletes
// the marked persons after a confirmation; one undo copy ("Restore orphaned
// records") covers the deletion.
//
// Two views share the window's place: the list (marks, sorting by column)
// and the confirmation (the summary of the marked persons, Yes and No).

#include <QList>
#include <QPixmap>

#include "database/openfamily.h"
#include "database/records.h"
#include "database/vars.h"
#include "platform/gui/dialogbase.h"
#include "relations/relations.h"

class ListControl;
class Panel;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class OrphanFinder : public DialogBase {
    Q_OBJECT
public:
    // Lists and deletes the orphans of family.
    explicit OrphanFinder(OpenFamily& family, QWidget* parent = nullptr);

    // Fills the list by family name.
    void load();
    // What Delete's Yes deleted; nothing until then.
    OrphansDeleted deleted() const { return m_deleted; }

    // The list view: the headers (0 family name, 1 given names, 2 birth
    // date, 3 person number) sort the list; the box marks every line.
    Panel* listView() const { return m_listView; }
    Panel* header(int column) const { return m_headers[column]; }
    QCheckBox* selectAllBox() const { return m_selectAllBox; }
    ListControl* orphanList() const { return m_list; }
    // The places of birth and death of the line last chosen.
    QLabel* places() const { return m_places; }
    // The confirmation view: the summary of the marked persons and the
    // question under it.
    Panel* confirmView() const { return m_confirmView; }
    QPlainTextEdit* summary() const { return m_summary; }
    QLabel* confirmQuestion() const { return m_confirmQuestion; }
    // Delete on the list view, Yes on the confirmation.
    QPushButton* butDelete() const { return m_butDelete; }
    QPushButton* butNo() const { return m_butNo; }
    QPushButton* butCancel() const { return m_butCancel; }
    QPushButton* butHelp() const { return m_butHelp; }

private:
    // Fills the list in order 0 family name, 1 given names, 2 birth date,
    // 3 person number; every mark is dropped.
    void fillList(int order);
    // Shows the header pressed, the others raised; -1 raises them all.
    void pressHeader(int column);
    // A line chosen: its places are shown, and a plain click marks or
    // unmarks it.
    void lineChosen(bool byKeyboard, bool modified);
    void toggleMark();
    void markAllOrNone();
    // Delete asks for the confirmation; Yes deletes.
    void deleteOrConfirm();
    void setMark(int line, bool on);
    bool anyMarked() const;
    void confirm();
    void backToList();
    void deleteMarked();

    OpenFamily& m_family;
    QList<int> m_kept;  // the persons marked when Delete was last pressed
    OrphansDeleted m_deleted;
    // The unmarked and the marked box.
    QPixmap m_markPictures[2];

    Panel* m_listView = nullptr;
    Panel* m_confirmView = nullptr;
    Panel* m_headers[4] = {};
    QCheckBox* m_selectAllBox = nullptr;
    QLabel* m_diedHeader = nullptr;
    QLabel* m_instructions = nullptr;
    QLabel* m_places = nullptr;
    ListControl* m_list = nullptr;
    QPlainTextEdit* m_summary = nullptr;
    QLabel* m_confirmMessage = nullptr;
    QLabel* m_confirmQuestion = nullptr;
    QPushButton* m_butDelete = nullptr;
    QPushButton* m_butCancel = nullptr;
    QPushButton* m_butHelp = nullptr;
    QPushButton* m_butNo = nullptr;
};

// The list line of the stored person: the person-list line, with the family
// name in capitals while UCaseFamname is on.
QString OrphanListLine(const PersonRecord& stored);
