// The person editor as a whole: its mode set-up on every activation, OK and
// Cancel with the roll-back of what an add road wrote before the editor
// opened, browsing, the relative buttons, Search, Options, Help and the
// close box.

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "database/connect.h"
#include "database/hooks.h"
#include "database/messages.h"
#include "database/namefit.h"
#include "database/recordhelpers.h"
#include "database/relationshipchanges.h"
#include "database/settingsfile.h"
#include "database/undo.h"
#include "database/vars.h"
#include "editing/editing.h"
#include "editing/personeditor.h"
#include "editing/road.h"
#include "platform/core/helptopics.h"
#include "platform/core/messagebox.h"
#include "platform/core/text.h"
#include "platform/gui/busycursor.h"
#include "platform/gui/colour.h"
#include "windowhelpers/mainwindowroads.h"
#include "windowhelpers/picturebox.h"
#include "windowhelpers/roadreport.h"
#include "windowhelpers/storedletters.h"
#include "windowhelpers/windowhelpers.h"

namespace {

constexpr int kGrey = 0xC0C0C0;

QString nameToFit(const OpenFamily& family, int width, int person) {
    if (!family.isPersonNumber(person)) return QString();
    return PersonNameToFit(family, width, person, nameMeasurer());
}

void showSelectedNumber() {
    if (const auto& show = mainWindowRoads().showSelectedNumber) show();
}

void showFamily() {
    if (const auto& show = mainWindowRoads().showFamily) show();
}

void offerStartMenu() {
    if (const auto& startMenu = mainWindowRoads().startMenu) startMenu();
}

}  // namespace

// ---- Mode set-up ------------------------------------------------------------------

void PersonEditor::setUpMode() {
    // Emptying the box lets its change handling put the person's Bap back and
    // show or hide the baptism date and place to match.
    if (!boxText(PersonField::Baptised).isEmpty()) setBoxText(PersonField::Baptised, QString());

    const bool adding = road().adding() || road().connecting();
    m_autoCapCheckBox->setChecked(!(family().selected.AutoCapOff != 0 || adding));
    if (adding) m_autoCapCheckBox->setChecked(true);

    QWidget* sexBox = box(PersonField::Sex);
    auto fixSex = [&](const QString& letter, const QString& shown) {
        m_person.Sex = letter;
        setBoxText(PersonField::Sex, shown);
        sexBox->hide();
        m_fixedSexLabel->setText(shown);
        m_fixedSexLabel->show();
        SetBoxBackground(sexBox, kGrey);
        m_butSex->hide();
    };

    if (adding) {
        setHelpContext(helptopic::AddingPerson);
        setBoxText(PersonField::Sex, Msg[msg::SexNotSet]);
        sexBox->show();
        m_butSex->show();
        if ((road().is(RelativeRole::Child) || road().is(RelativeRole::Sibling)) &&
            !road().is(RelativeRole::Partner)) {
            // A child takes the father's family name: the selected person's
            // when he is a man or for a sibling, else the other parent's.
            const int from = (family().selected.Sex.str() == u"M" || road().is(RelativeRole::Sibling))
                                 ? family().selected.PerNum
                                 : road().couple.partner;
            setBoxText(PersonField::FamilyName, Trim(StoredPersonToShow(family(), from).FamName));
            sexBox->show();
            SetBoxBackground(sexBox, colour::White);
            m_fixedSexLabel->hide();
            m_notesChanged = false;
            return;
        }
        if (road().is(RelativeRole::Mother)) {
            fixSex(QStringLiteral("F"), Msg[msg::Female]);
        } else if (road().is(RelativeRole::Father)) {
            fixSex(QStringLiteral("M"), Msg[msg::Male]);
        } else if (road().is(RelativeRole::Partner)) {
            m_statusLine->Cls();
            Print3DText(*m_statusLine,
                        Msg[msg::AddPartnerFor] + Trim(family().selected.GivenNames) + QStringLiteral(" ") +
                            Trim(family().selected.FamName),
                        0, 1, 0, 0);
            if (family().selected.Sex.str() != u"M")
                fixSex(QStringLiteral("M"), Msg[msg::Male]);
            else
                fixSex(QStringLiteral("F"), Msg[msg::Female]);
        }
    } else if (road().editing()) {
        setHelpContext(helptopic::EditingPerson);
        const QString sex = family().selected.Sex;
        if (family().selected.NumPartners >= 1) {
            if (sex == u"F") fixSex(QStringLiteral("F"), Msg[msg::Female]);
            if (sex == u"M") fixSex(QStringLiteral("M"), Msg[msg::Male]);
        } else {
            m_butSex->show();
            sexBox->show();
            setBoxText(PersonField::Sex,
                       sex == u"F" ? Msg[msg::Female] : (sex == u"M" ? Msg[msg::Male] : Msg[msg::SexNotSet]));
            SetBoxBackground(sexBox, colour::White);
            m_fixedSexLabel->hide();
        }
        family().config.CurrentPerson = family().selected.PerNum;
    }

    loadAutoCapSetting();
    m_dataChanged = false;
    m_notesChanged = false;
    m_familyNameTyped = false;
    m_butOK->setEnabled(false);
    setBusyPointer(false);
    m_loading = false;
}

void PersonEditor::afterDialog() {
    if (m_unloaded) return;
    setEnabled(true);
    setUpMode();
}

// ---- OK -------------------------------------------------------------------------

void PersonEditor::savePerson() {
    tellPendingDate();
    if (road().adding() && road().asParent() && !road().connecting() && Trim(m_person.FamName).isEmpty()) {
        const QString role =
            road().is(RelativeRole::Father) ? QStringLiteral("father") : QStringLiteral("mother");
        MsgBox(QStringLiteral("You must enter a Family Name for the ") + role + QStringLiteral(" of ") + NL +
                   Trim(family().selected.GivenNames) + QStringLiteral(" ") +
                   Trim(family().selected.FamName) + QStringLiteral(" before proceeding.") + NL +
                   QStringLiteral("If you don't know the name, enter a '?' or 'Unknown'"),
               mb::OKOnly | mb::Exclamation, QStringLiteral("Add a ") + role);
        box(PersonField::FamilyName)->setFocus();
        return;
    }
    if (const std::optional<PersonField> wrong = checkDateOrder()) {
        box(*wrong)->setFocus();
        return;
    }
    showSelectedNumber();
    if (!m_dataChanged) {
        clearPerson();
        m_dataChanged = false;
        ResetAddModes(road());
        if (m_browsed) mainWindow().updateMainWindow();
        unload();
        setBusyPointer(false);
        return;
    }
    static_cast<void>(foldToFileLetters());
    // The Baptised box and the baptism date were stored when typed and left.
    for (const PersonFieldRule& rule : personFieldTable())
        if (rule.field != PersonField::Baptised && rule.field != PersonField::BaptismDate)
            storeBox(rule.field);
    if (!road().editing()) {
        // A new person: the editor answers what was typed, the road writes it.
        m_typed = TypedPerson{m_person, notesToSave().text};
        unload();
        return;
    }
    if (m_unreadable) {
        ShowFileFailure(*m_unreadable);
        return;
    }
    const QString description =
        QStringLiteral("Undo editing of ") + nameToFit(family(), 3000, m_person.PerNum);
    // Without its undo copy, as when the road cannot start, the change is
    // not made at all and the editor closes.
    const auto closeUnsaved = [this] {
        unload();
        setBusyPointer(false);
    };
    // The guard has shown a failure; nothing else follows either way.
    static_cast<void>(RunRoad(
        family(),
        [&]() -> RecordChange {
            if (FileResult undo = SaveUndoPoint(family(), description); !undo) {
                closeUnsaved();
                return undo;
            }
            // A save that failed has ended the editor; the guard puts back and tells.
            return SaveEditedPersonAndRelations(road(), m_person, notesToSave());
        },
        closeUnsaved));
}

std::vector<PersonField> PersonEditor::foldToFileLetters() {
    StoredLetters letters;
    std::vector<PersonField> changed;
    for (const PersonFieldRule& rule : personFieldTable()) {
        const QString typed = boxText(rule.field);
        if (const QString stored = letters.fold(typed); stored != typed) {
            setBoxText(rule.field, stored);
            changed.push_back(rule.field);
        }
        // A box stored as it was left (a date, the baptism date) has its
        // text in the record already, and a box the record takes only when
        // typed (the birth date) is not stored again: the record's text is
        // folded as its box is.
        if (!rule.record) continue;
        const QString held = rule.record.read(m_person);
        if (const QString stored = letters.fold(held); stored != held) rule.record.write(m_person, stored);
    }
    letters.tell();
    return changed;
}

EditedNotes PersonEditor::notesToSave() {
    if (!m_notesChanged) return {notesText(), NotesEdit::Unchanged};
    setNotesText(Trim(boxText(PersonField::Notes)));
    return {notesText(), NotesEdit::Changed};
}

// ---- Browsing and relatives ---------------------------------------------------------

bool PersonEditor::nothingChangedOrAsked() {
    if (!m_dataChanged) return true;
    const int answer =
        MsgBox(QStringLiteral("Data has been changed or added. ") + NL + QStringLiteral("  ") + NL +
                   QStringLiteral("Do you wish to save this data?"),
               mb::YesNo | mb::Question | mb::DefaultButton2, QStringLiteral("Data Changed Warning"));
    if (answer == mb::Yes && m_unreadable) {
        ShowFileFailure(*m_unreadable);
        return false;
    }
    if (answer == mb::Yes) {
        // The boxes were stored as they were left; those whose letters the
        // file cannot hold are stored again as the user is told they are.
        for (const PersonField field : foldToFileLetters())
            if (field != PersonField::Baptised && field != PersonField::BaptismDate) storeBox(field);
        setBusyPointer(true);
        const RecordChange saved = RunRoad(
            family(),
            [&] {
                return SaveEditedPersonAndRelations(road(), m_person, notesToSave(),
                                                    AfterSave::KeepEditorOpen);
            },
            // The editor closes, as after a save that failed.
            [this] {
                EndOfAddingRoad(road());
                setBusyPointer(false);
                unload();
            });
        // What could not be stored stays in the editor.
        if (!saved.failed()) m_dataChanged = false;
        setBusyPointer(false);
    } else {
        setBusyPointer(false);
        m_dataChanged = false;
    }
    return false;
}

void PersonEditor::browse(int step) {
    if (!road().editing()) return;
    if (!nothingChangedOrAsked()) return;
    const int count = family().config.PersonCount;
    int n = family().selected.PerNum;
    std::optional<PersonRecord> shown;
    // At most one round of the file: a family whose records are all deleted
    // ends where it began instead of going round for ever.
    for (int tries = 0; tries < std::max<int>(1, count) && !shown; ++tries) {
        n += step;
        if (n < 1) n = count;
        if (n > count) n = 1;
        if (!family().isPersonNumber(n)) return;
        // A person who cannot be read is not stepped over: the editor stays
        // on the person it shows and says why, once.
        const StoredRead<PersonRecord> read = PersonForEditor(family(), n);
        if (!read) {
            ShowFileFailure(read.failure());
            return;
        }
        if (read.record().Deleted == 0) shown = read.record();
    }
    // Every other record deleted: the editor stays where it is.
    if (!shown) return;
    clearPerson();
    m_browsed = true;
    m_dataChanged = false;
    family().config.CurrentPerson = n;
    family().selected = *shown;
    RefreshEditorPerson(*this);
    m_loading = true;
    loadAutoCapSetting();
    m_loading = false;
}

void PersonEditor::showPreviousPerson() {
    browse(-1);
}

void PersonEditor::showNextPerson() {
    browse(+1);
}

bool PersonEditor::jumpTo(int relative) {
    const StoredRead<PersonRecord> read = PersonForEditor(family(), relative);
    if (!read) {
        ShowFileFailure(read.failure());
        return false;
    }
    family().selected = read.record();
    family().config.CurrentPerson = relative;
    return true;
}

void PersonEditor::showChooser(SelectOtherList list) {
    m_browsed = true;
    setEnabled(false);
    ShowRelativeChooser(family(), list, this,
                        road().editing() ? ChoiceOpens::InEditor : ChoiceOpens::Nothing);
}

void PersonEditor::showParents() {
    if (!nothingChangedOrAsked()) return;
    showChooser(SelectOtherList::Parents);
    afterDialog();
}

void PersonEditor::showPartners() {
    if (!nothingChangedOrAsked()) return;
    if (family().selected.NumPartners < 2) {
        // Without a listed partner the read would leave whoever was read last.
        const int partner = PartnersOfSelected(family())[1].partner;
        if (!family().isPersonNumber(partner)) return;
        if (!jumpTo(partner)) return;
        setBoxText(PersonField::Notes, QString());
        showFamily();
        RefreshEditorPerson(*this);
        m_butOK->setEnabled(false);
        return;
    }
    showChooser(SelectOtherList::Partners);
    afterDialog();
}

void PersonEditor::showSiblings() {
    if (!nothingChangedOrAsked()) return;
    const int me = family().selected.PerNum;
    if (ChildCountOfParents(family(), me) < 3) {
        const int m = FindParentsFamily(family(), me);
        if (!family().isMarriageNumber(m)) return;
        int other = 0;
        for (int k = 0; k < KidCount(family().marriages[m]); ++k)
            if (family().marriages[m].Kids[k] != me) other = family().marriages[m].Kids[k];
        if (!family().isPersonNumber(other)) return;
        if (!jumpTo(other)) return;
        showFamily();
        ShowPersonInEditor(family());
        afterDialog();
        return;
    }
    showChooser(SelectOtherList::Siblings);
    afterDialog();
}

void PersonEditor::showChildren() {
    if (!nothingChangedOrAsked()) return;
    const Children children = ChildrenOfSelected(family());
    if (children.count < 2) {
        if (!family().isPersonNumber(children.people[0])) return;
        if (!jumpTo(children.people[0])) return;
        showFamily();
        ShowPersonInEditor(family());
        afterDialog();
        return;
    }
    showChooser(SelectOtherList::Children);
    afterDialog();
}

void PersonEditor::searchPerson() {
    if (!nothingChangedOrAsked()) return;
    // The picker covers the editor; hiding a modal window would end it.
    setEnabled(false);
    ShowPersonPicker(family(), m_person.PerNum, FinderSearch,
                     road().editing() ? PickerPurpose::Edit : PickerPurpose::EditOrView);
    afterDialog();
}

OptionsBeneath PersonEditor::optionsBeneath() {
    OptionsBeneath beneath;
    beneath.personEditor = road().adding() || road().editing();
    beneath.dropUnsavedInput = [this] { m_dataChanged = false; };
    return beneath;
}

void PersonEditor::openOptions() {
    if (const auto& options = mainWindowRoads().programOptions) options(this, optionsBeneath());
    afterDialog();
    if (m_unloaded) return;
    applyOptions();
}

void PersonEditor::applyOptions() {
    // The field names may have been renamed.
    for (const PersonField field : {PersonField::FamilyName, PersonField::GivenNames, PersonField::Baptised})
        caption(field)->setText(personFieldCaption(field));
    const int autoCap = settings::read(settings::AutoCapitalFirstLetter);
    if (autoCap == 0) m_autoCapCheckBox->setChecked(true);
    if (autoCap == 1) m_autoCapCheckBox->setChecked(false);
}

// ---- Cancel -----------------------------------------------------------------------

void PersonEditor::cancelEditing() {
    tellPendingDate();
    showSelectedNumber();
    setBusyPointer(true);
    if (road().firstParentAdded > 0 && road().asParent())
        cancelSecondParent();
    else if (m_dataChanged)
        cancelWithChanges();
    else
        cancelNothingChanged();
    // A cancel that was refused must not drop the next box the user leaves.
    if (!m_unloaded) m_cancelling = false;
}

void PersonEditor::cancelSecondParent() {
    // The road that added the parent saved first takes him or her back: it
    // may ask, and a Cancel of its question keeps the editor open. The road
    // stops on a failed write once the editor has closed.
    if (m_takeBackFirstParent) {
        const TakenBack takenBack = m_takeBackFirstParent(road().firstParentAdded);
        m_takenBack = takenBack.written;
        if (takenBack.editorStaysOpen) {
            setBusyPointer(false);
            return;
        }
    }
    ResetAddModes(road());
    road().firstParentAdded = 0;
    road().addedPartner = AddedPartner();
    setBusyPointer(false);
    unload();
}

bool PersonEditor::cancelWithChanges() {
    const int answer =
        MsgBox(QStringLiteral("Data has been changed or added. ") + NL + QStringLiteral("  ") + NL +
                   QStringLiteral("Do you still wish to Cancel this operation?"),
               mb::YesNo | mb::Question | mb::DefaultButton2, QStringLiteral("Data Changed Warning"));
    if (answer != mb::Yes) {
        setBusyPointer(false);
        return false;
    }
    // The road that added an "Unknown" partner for the child takes him or her back.
    if (const int added = road().addedPartner.person;
        added > 0 && family().isPersonNumber(added) && m_takeBackAddedPartner)
        m_takenBack = m_takeBackAddedPartner(added);
    setBusyPointer(true);
    clearPerson();
    m_dataChanged = false;
    mainWindow().updateMainWindow();
    ResetAddModes(road());
    road().firstParentAdded = 0;
    road().addedPartner = AddedPartner();
    setBusyPointer(false);
    const bool empty = family().config.PersonCount < 1;
    if (empty) mainWindow().setState(MainWindowState::StartMode);
    unload();
    if (empty) offerStartMenu();
    return true;
}

void PersonEditor::cancelNothingChanged() {
    if (family().config.PersonCount < 1) {
        mainWindow().setState(MainWindowState::StartMode);
        setBusyPointer(false);
        unload();
        offerStartMenu();
        return;
    }
    clearPerson();
    m_dataChanged = false;
    ResetAddModes(road());
    unload();
    setBusyPointer(false);
}

// ---- Closing ----------------------------------------------------------------------

void PersonEditor::closeEvent(QCloseEvent* event) {
    if (m_unloaded) {
        QDialog::closeEvent(event);
        return;
    }
    if (road().firstParentAdded > 0 && road().asParent()) {
        m_butCancel->click();
        // Kept open by the question's Cancel: one question is enough.
        if (!m_unloaded) event->ignore();
        return;
    }
    if (m_dataChanged) {
        event->ignore();
        m_butCancel->click();
        return;
    }
    if (!road().is(RelativeRole::Partner)) {
        if (const auto& show = mainWindowRoads().showSelectedPerson)
            show(FixedText<25>(Trim(family().selected.DOB) + QStringLiteral(" - ") +
                               Trim(family().selected.DOD))
                     .str());
    }
    if (m_browsed) {
        mainWindow().updateMainWindow();
        m_browsed = false;
    }
    unload();
    event->accept();
}
