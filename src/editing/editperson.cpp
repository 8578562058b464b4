// Opening and filling the person editor, its small helpers, the position
// question for a new child, and the family panel at the editor's foot.

#include <initializer_list>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "database/connect.h"
#include "database/dates.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/names.h"
#include "database/notes.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/settingsfile.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/personeditor.h"
#include "editing/road.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/twips.h"
#include "windowhelpers/notices.h"
#include "windowhelpers/picturebox.h"
#include "windowhelpers/roadreport.h"

namespace {

// Every text the opening procedures draw: left, in the middle, black.
void drawText(PictureBox* picture, const QString& text) {
    Print3DText(*picture, text, 0, 1, 0, 0);
}

QString namesOf(const PersonFields& r) {
    return Trim(r.GivenNames) + QStringLiteral(" ") + Trim(r.FamName);
}

// The selected person as stored and his or her notes, which the editor
// writes back at OK; or the read that failed.
struct StoredForEditing {
    PersonRecord person;
    QString notes;
};
StoredRead<StoredForEditing> readForEditing(const OpenFamily& family) {
    const PersonRead person = PersonToWriteBack(family, family.selected.PerNum);
    if (!person) return person.failure();
    StoredRead<QString> notes =
        ReadNotes(family.selected.PerNum, family.selected.FirstNote, family.fileToRead(files::Notes));
    if (!notes) return notes.failure();
    return StoredForEditing{person.record(), notes.record()};
}

// The editor never shows a person it could not read: OK would write the
// blank back over him or her. It says why, and an editor already open on
// someone else closes, as the selected person is no longer the one it holds.
// One made only to take its caption stays made: unloading it would have the
// key that asked for it delivered again to the window made next.
void refuseUnreadable(const FileFailure& failure) {
    setBusyPointer(false);
    // The editor closing has the main window read the person again.
    AboutToTellFailure(failure);
    if (PersonEditor* w = loadedPersonEditor()) {
        w->setUnreadable(failure);
        if (w->isVisible()) w->unload();
    }
    ShowFileFailure(failure);
}

// Shows the editor modally unless it is open already; returns when it
// closes, with what its OK answered for a new person and what a take-back
// at its Cancel wrote.
NewPersonAnswer showEditor(PersonEditor& w) {
    if (w.isVisible()) return {};
    QPointer<PersonEditor> guard(&w);
    // The editor waits for the user's typing: no hourglass, whichever window
    // of the road before it set one.
    setBusyPointer(false);
    mainWindow().setBusy(false);
    w.runModal();
    if (!guard) return {};
    // Closed without unloading (a platform close): it is loaded anew next time.
    if (!guard->unloaded()) guard->unload();
    guard->deleteLater();
    return {guard->typedPerson(), guard->takenBack()};
}

// Fills the boxes of fields from the selected person's record members, in
// the order given: the Baptised box before the baptism date and place it
// may empty.
void fillFromSelected(PersonEditor& w, std::initializer_list<PersonField> fields) {
    for (const PersonField field : fields)
        w.setBoxText(field, Trim(personFieldRule(field).record.read(w.family().selected)));
}

void fillBoxes(PersonEditor& w) {
    fillFromSelected(w, {PersonField::FamilyName, PersonField::GivenNames});
}

void fillLifeDates(PersonEditor& w) {
    fillFromSelected(w, {PersonField::BirthDate, PersonField::DeathDate});
}

void fillLowerBoxes(PersonEditor& w) {
    using F = PersonField;
    fillFromSelected(w, {F::BirthPlace, F::Baptised, F::BaptismDate, F::BaptismPlace, F::DeathPlace,
                         F::BurialDate, F::BurialPlace, F::Occupation, F::Address, F::Phone, F::Source});
}

void enableRelativeButtons(PersonEditor& w) {
    const SelectedPerson& selected = w.family().selected;
    w.butPartners()->setEnabled(selected.NumPartners >= 1);
    w.butParents()->setEnabled(GetFather(w.family(), selected.PerNum) >= 1);
    w.butSiblings()->setEnabled(ChildCountOfParents(w.family(), selected.PerNum) >= 2);
}

void drawNumber(PersonEditor& w, const QString& number) {
    drawText(w.personNumberLine(), Msg[msg::PersonNumberCaption] + number);
}

}  // namespace

void SetEditorCaption(OpenFamily& family, const QString& caption) {
    personEditor(family).setWindowTitle(caption);
}

NewPersonAnswer AskNewPerson(Road& road, const FirstParentTakeBack& firstParent,
                             const AddedPartnerTakeBack& addedPartner) {
    // An editor already open holds the user's own input: it is left alone
    // and answers nothing for this road.
    if (PersonEditor* open = loadedPersonEditor(); open && open->isVisible()) return {};
    // A road that enters a second new person may reach the person limit the
    // Add command checked at its start: nobody is typed who could not be kept.
    if (!DoneElseTellRefusal(RoomForPersons(road.family(), 1))) {
        setBusyPointer(false);
        return {};
    }
    OpenFamily& family = road.family();
    PersonEditor& w = personEditor(family);
    w.setRoad(road);
    w.setFirstParentTakeBack(firstParent);
    w.setAddedPartnerTakeBack(addedPartner);
    w.statusLine()->Cls();
    for (QWidget* p : {static_cast<QWidget*>(w.familyPanel()), static_cast<QWidget*>(w.ageLine()),
                       static_cast<QWidget*>(w.partnersAndChildren()),
                       static_cast<QWidget*>(w.relativesPanel()), static_cast<QWidget*>(w.browsePanel())})
        p->hide();
    w.personNumberLine()->Cls();

    ClearEditorBoxes(w);
    w.clearPerson();
    w.setDataChanged(false);
    w.setEnabled(true);
    w.butChildren()->hide();
    w.setWindowTitle(Msg[msg::AddPersonCaption]);

    // Each role draws its caption; the activation redraws a partner's alone
    // when the add-child questions left both child and partner set.
    const QString name = namesOf(family.selected);
    const std::pair<bool, msg::Id> roles[] = {{road.placesChild(), msg::AddChildFor},
                                              {road.is(RelativeRole::Partner), msg::AddPartnerFor},
                                              {road.is(RelativeRole::Sibling), msg::AddSiblingFor},
                                              {road.is(RelativeRole::Mother), msg::AddMotherFor},
                                              {road.is(RelativeRole::Father), msg::AddFatherFor}};
    for (const auto& [set, message] : roles)
        if (set) drawText(w.statusLine(), Msg[message] + name);
    if (road.is(RelativeRole::Unrelated)) drawText(w.statusLine(), Msg[msg::AddUnrelatedPerson]);
    if (!road.placesChild() && !road.is(RelativeRole::Partner) && !road.is(RelativeRole::Sibling) &&
        !road.is(RelativeRole::Mother) && !road.is(RelativeRole::Father) && !road.is(RelativeRole::Unrelated))
        drawText(w.statusLine(), Msg[msg::AddFirstPerson]);

    drawNumber(w, QString::number(family.config.PersonCount + 1));
    ShowLifeFields(w);
    for (QPushButton* b : {w.butForward(), w.butBack(), w.butSearch(), w.butPartners()}) b->hide();
    twips::setTop(w.butConfigure(), twips::top(w.butCancel()) + 430);
    twips::setTop(w.butHelp(), twips::top(w.butConfigure()) + 850);
    twips::setTop(w.autoCapCheckBox(), twips::height(&w) - 1200);
    twips::setTop(w.autoCapOffLabel(), twips::top(w.autoCapCheckBox()) + 30);
    w.setCentreOnShow(true);
    setBusyPointer(false);
    return showEditor(w);
}

void ShowPersonInEditor(OpenFamily& family) {
    const StoredRead<StoredForEditing> stored = readForEditing(family);
    if (!stored) return refuseUnreadable(stored.failure());
    PersonEditor& w = personEditor(family);
    w.setBoxText(PersonField::Notes, QString());
    const QString caption = Msg[msg::EditRecordOf] + namesOf(family.selected);
    w.statusLine()->Cls();
    drawText(w.statusLine(), caption);
    for (PictureBox* p :
         {w.familyPanel(), w.ageLine(), w.partnersAndChildren(), w.relativesPanel(), w.browsePanel()})
        p->show();
    for (PictureBox* p : {w.familyPanel(), w.personNumberLine(), w.ageLine(), w.partnersAndChildren()})
        p->Cls();

    w.clearPerson();
    w.setHelpContext(helptopic::EditingPerson);
    w.setEnabled(true);
    w.startEditing(family);
    w.butChildren()->show();
    Draw3DCaption(*w.browsePanel(), Msg[msg::BrowseCaption], 2, 0, 0);
    Draw3DCaption(*w.relativesPanel(), Msg[msg::SelectCaption], 2, 0, 0);
    for (QPushButton* b : {w.butForward(), w.butBack(), w.butSearch(), w.butPartners()}) b->show();

    // The record being edited is the stored one; the boxes show the display copy.
    w.person() = stored.record().person;
    w.person().PerNum = family.selected.PerNum;
    drawNumber(w, Str(w.person().PerNum));
    w.statusLine()->Cls();
    drawText(w.statusLine(), caption);

    fillBoxes(w);
    fillLifeDates(w);
    // The selected person's copy reads a blank birth date as "? ??? ????";
    // opened for editing, the box shows the record's blank.
    w.setBoxText(PersonField::BirthDate, Trim(w.person().DOB));
    ShowLifeFields(w);
    if (family.selected.Sex.str() == u"M") {
        w.person().Sex = QStringLiteral("M");
    } else if (family.selected.Sex.str() == u"F") {
        w.person().Sex = QStringLiteral("F");
    } else {
        w.person().Sex = QString();
    }
    fillLowerBoxes(w);
    w.person().AutoCapOff = family.selected.AutoCapOff;
    if (family.selected.FirstNote > 0) {
        w.setNotesText(stored.record().notes);
        w.setBoxText(PersonField::Notes, Trim(w.notesText()));
    }
    w.keepStoredFamilyName(stored.record().person);

    w.setDataChanged(false);
    ShowFamilyPanel(w, 0);
    enableRelativeButtons(w);
    w.setDataChanged(false);
    w.setNotesChanged(false);
    // Editing people writes at the editor's own OK, under its own guard.
    showEditor(w);
}

StoredRead<PersonRecord> PersonForEditor(const OpenFamily& family, int n) {
    const PersonRead person = PersonToWriteBack(family, n);
    if (!person) return person.failure();
    const StoredRead<QString> notes =
        ReadNotes(n, person.record().FirstNote, family.fileToRead(files::Notes));
    if (!notes) return notes.failure();
    PersonRecord shown = ShownCopy(person.record());
    shown.PerNum = static_cast<qint16>(n);
    return shown;
}

void RefreshEditorPerson(PersonEditor& w) {
    if (w.unloaded()) return;
    OpenFamily& family = w.family();
    const StoredRead<StoredForEditing> stored = readForEditing(family);
    if (!stored) return refuseUnreadable(stored.failure());
    w.road().kind = RoadKind::Editing;
    w.person() = stored.record().person;
    w.person().PerNum = family.selected.PerNum;
    for (PictureBox* p : {w.personNumberLine(), w.ageLine(), w.partnersAndChildren(), w.statusLine()})
        p->Cls();
    drawNumber(w, Str(family.selected.PerNum));
    drawText(w.statusLine(), Msg[msg::EditRecordOf] + namesOf(family.selected));

    fillBoxes(w);
    // Browsing shows a missing birth date as born, date unknown; the record
    // being edited keeps its blank.
    if (Trim(family.selected.DOB).isEmpty()) family.selected.DOB = UnknownDate;
    fillLifeDates(w);
    ShowLifeFields(w);

    QString sex;
    if (family.selected.Sex.str() == u"M") {
        w.person().Sex = QStringLiteral("M");
        sex = Msg[msg::Male];
    } else if (family.selected.Sex.str() == u"F") {
        w.person().Sex = QStringLiteral("F");
        sex = Msg[msg::Female];
    } else {
        w.person().Sex = QString();
        sex = Msg[msg::SexNotSet];
    }
    w.setBoxText(PersonField::Sex, sex);
    w.fixedSexLabel()->setText(sex);
    const bool mayChangeSex = family.selected.NumPartners < 1;
    w.box(PersonField::Sex)->setVisible(mayChangeSex);
    w.fixedSexLabel()->setVisible(!mayChangeSex);
    w.butSex()->setVisible(mayChangeSex);

    fillLowerBoxes(w);
    w.setNotesText(stored.record().notes);
    w.setBoxText(PersonField::Notes, Trim(w.notesText()));
    w.keepStoredFamilyName(stored.record().person);

    w.setDataChanged(false);
    ShowFamilyPanel(w, 0);
    w.butChildren()->setEnabled(false);
    if (ListChildrenOfSelected(family).count > 0) w.butChildren()->setEnabled(true);

    if (family.selected.PerNum == family.config.PersonCount)
        mainWindow().setPrompt(Msg[msg::LastPersonPrompt]);
    else if (family.selected.PerNum == 1)
        mainWindow().setPrompt(Msg[msg::FirstPersonPrompt]);

    enableRelativeButtons(w);
    w.person().AutoCapOff = family.selected.AutoCapOff;
    w.setNotesChanged(false);
    w.setDataChanged(false);
    w.butOK()->setEnabled(false);
    w.box(PersonField::FamilyName)->setFocus();
}

void ClearEditorBoxes(PersonEditor& w) {
    // The sex box keeps its text: the mode set-up writes it.
    for (const PersonFieldRule& rule : personFieldTable())
        if (rule.field != PersonField::Sex) w.setBoxText(rule.field, QString());
}

void ShowLifeFields(PersonEditor& w) {
    // A single blank counts as text.
    const bool dead = !w.boxText(PersonField::DeathDate).isEmpty();
    for (const PersonField f : {PersonField::DeathPlace, PersonField::BurialDate, PersonField::BurialPlace}) {
        w.box(f)->setVisible(dead);
        w.caption(f)->setVisible(dead);
    }
    for (const PersonField f : {PersonField::Address, PersonField::Phone}) {
        w.box(f)->setVisible(!dead);
        w.caption(f)->setVisible(!dead);
    }
}

QString AppendQuickKeyText(int keyCode, const QString& text) {
    if (keyCode < 114 || keyCode > 123) return QString();
    return text + QuickKeyTexts[keyCode - 114 + 3];
}

Children ChildrenOfSelected(const OpenFamily& family) {
    Children children;
    const int me = family.selected.PerNum;
    for (int m = 1; m <= family.lastMarriageRecord(); ++m) {
        const MarriageRecord& r = family.marriages[m];
        if (r.Husband != me && r.Wife != me) continue;
        for (int k = 0; k < KidCount(r); ++k) {
            if (children.count >= static_cast<int>(children.people.size())) {
                children.overflowed = true;
                return children;
            }
            // The child's number as the family record holds it: a child whose
            // record cannot be read is still that child, never number 0.
            children.people[size_t(children.count++)] = r.Kids[k];
        }
    }
    return children;
}

Children ListChildrenOfSelected(const OpenFamily& family) {
    const Children children = ChildrenOfSelected(family);
    if (children.overflowed) {
        const QString name = PersonNameToFit(family, 4000, family.selected.PerNum, nameMeasurer());
        MsgBox(QStringLiteral("An error has occured selecting this person for editing.") + NL + NL +
                   QStringLiteral("The most likely cause is a corrupt file.") + NL + NL +
                   QStringLiteral("Please contact Torvak Solutions at ") + SupportAddress() +
                   QStringLiteral(" for assistance ") + NL + QStringLiteral("quoting:") + NL +
                   QStringLiteral("'Error occured in  ListError() selecting ") + name +
                   QStringLiteral(" for editing.'") + NL,
               mb::OKOnly | mb::Exclamation, QStringLiteral("Torvak Family Tree"));
    }
    return children;
}

void ShowFamilyPanel(PersonEditor& w, int colour) {
    const OpenFamily& family = w.family();
    twips::setHeight(w.familyPanel(), 570);
    twips::setGeometry(w.parentNames(), 50, 20, twips::width(w.parentNames()), 500);
    w.parentNames()->Cls();

    const int me = family.selected.PerNum;
    const SelectedPerson kept = family.selected;
    if (const int mother = GetMother(w.family(), me); mother > 0)
        Print3DText(
            *w.parentNames(),
            Msg[msg::MotherIs] + PersonNameToFit(w.family(), 3750, mother, w.parentNames()->measurer()), 0, 0,
            colour, 0);
    if (const int father = GetFather(w.family(), me); father > 0)
        Print3DText(
            *w.parentNames(),
            Msg[msg::FatherIs] + PersonNameToFit(w.family(), 3750, father, w.parentNames()->measurer()), 0, 2,
            colour, 0);

    twips::setGeometry(w.partnersAndChildren(), 4800, 20, twips::width(w.familyPanel()) - 4800 - 50, 500);
    if (kept.NumPartners >= 1) {
        const bool dead = !Trim(kept.DOD).isEmpty();
        const bool one = kept.NumPartners == 1;
        const int width = one ? 2900 : (dead ? 2800 : 2700);
        const QString verb =
            dead ? Msg[msg::SummaryHad] : (one ? Msg[msg::SummaryHas] : Msg[msg::SummaryHasHad]);
        const QString noun = one ? Msg[msg::SummaryPartner] : Msg[msg::SummaryPartners];
        Print3DText(*w.partnersAndChildren(),
                    PersonNameToFit(w.family(), width, me, w.partnersAndChildren()->measurer()) + verb +
                        QString::number(kept.NumPartners) + noun,
                    0, 0, colour, 0);
    }

    w.butChildren()->setEnabled(false);
    const int childCount = ListChildrenOfSelected(family).count;
    if (childCount > 0) w.butChildren()->setEnabled(true);
    if (childCount == 1)
        Print3DText(*w.partnersAndChildren(),
                    QStringLiteral("and ") + QString::number(1) + Msg[msg::SummaryOneChild], 0, 2, colour, 0);
    else if (childCount >= 2)
        Print3DText(*w.partnersAndChildren(),
                    QStringLiteral("and ") + QString::number(childCount) + Msg[msg::SummaryChildren] +
                        QStringLiteral("."),
                    0, 2, colour, 0);

    const QString birth = Trim(kept.DOB).isEmpty() ? UnknownDate : Trim(kept.DOB);
    w.ageLine()->Cls();
    Print3DText(*w.ageLine(), Msg[msg::AgePrefix] + YearsBetweenText(birth, Trim(kept.DOD)), 0, 1, colour, 0);
    w.partnersAndChildren()->show();
    w.ageLine()->show();
}
