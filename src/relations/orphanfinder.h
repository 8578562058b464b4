#pragma once
// The list of orphaned records: live persons connected to nobody (see
// IsOrphan in relations.h). The user marks some or all of them and deletes
// the marked persons after a confirmation; one undo copy ("Restore orphaned
// records") covers the deletion.
//
// Two views share the window's place: the list (marks, sorting by column)
// and the confirmation (the summary of the marked persons, Yes and No).

#include <QList>
#include <QPixmap>

#include "database/records.h"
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
    explicit OrphanFinder(QWidget* parent = nullptr);

    void Form_Load();
    // What Delete's Yes deleted; nothing until then.
    OrphansDeleted deleted() const { return m_deleted; }
    // Fills the list in order 0 family name, 1 given names, 2 birth date,
    // 3 person number; every mark is dropped.
    void FillList(int order);
    void KRWPanel1_MouseDown(int index);
    void KRWPanel1_Click(int index);
    void SBList1_SelChange(bool byKeyboard, bool modified);
    void SBList1_DblClick();
    void chkSelectAll_Click();
    // 0 Delete / Yes, 1 Cancel, 2 Help, 3 No.
    void Command_Click(int index);

    ListControl* SBList1() const { return m_list; }
    QCheckBox* chkSelectAll() const { return m_chkSelectAll; }
    Panel* KRWPanel1(int i) const;
    QPushButton* Command(int i) const { return m_command[i]; }
    QLabel* Label(int i) const { return m_label[i]; }
    QLabel* Label5() const { return m_label5; }
    QPlainTextEdit* Text() const { return m_text; }

private:
    void setMark(int line, bool on);
    bool anyMarked() const;
    void confirm();
    void backToList();
    void deleteMarked();

    QList<int> m_kept;  // the persons marked when Delete was last pressed
    OrphansDeleted m_deleted;
    QPixmap m_image1[2];

    Panel* m_listView = nullptr;     // KRWPanel1(8)
    Panel* m_confirmView = nullptr;  // KRWPanel1(5)
    Panel* m_header[4] = {};
    QCheckBox* m_chkSelectAll = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label5 = nullptr;
    ListControl* m_list = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_label[2] = {};
    QPushButton* m_command[4] = {};
};

// The list line of the stored person: the person-list line, with the family
// name in capitals while UCaseFamname is on.
QString OrphanListLine(const PersonRecord& stored);
