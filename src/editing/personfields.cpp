/*
 * Holds the single constant table of person-editor field rules, one row per PersonField, and the
 * lookups that read it. personFieldTable hands out the whole table, personFieldRule picks one row
 * by the enum's value, and personFieldCaption and personFieldHint turn a row's caption form and
 * hint into text from the message table. Compile-time checks make the build fail when a table edit
 * breaks a rule: the rows must stay in enum order, every record-backed box must stop typing within
 * its record field's width, and no two rows may share a box or a label number.
 */
#include "editing/personfields.h"

#include "database/dates.h"

namespace {

using F = PersonField;
using C = CaptionForm;
using H = FieldHint;

// Box height in twips; a caption is kCaptionDrop shorter, so a caption moved down by kCaptionDrop
// ends at the same bottom edge as its box.
constexpr double kLine = 315;
constexpr double kCaption = 285;
// A caption sits a little lower than its box, so that the texts line up.
constexpr double kCaptionDrop = 30;

// Worked example: caption(100, 120, 1350) gives {100, 150, 1350, 285}, bottom 435, the same bottom
// as line(1450, 120, 2150) = {1450, 120, 2150, 315}.
constexpr FieldPlace caption(double left, double top, double width) {
    return {left, top + kCaptionDrop, width, kCaption};
}

constexpr FieldPlace line(double left, double top, double width) {
    return {left, top, width, kLine};
}

// Used as the caption message of the two Literal rows (born, died); personFieldCaption never reads
// the message for a Literal row.
constexpr msg::Id kNoMessage{};

// Address and Phone have the same places as DeathPlace and BurialDate (tops 2460 and 2880), so
// only one of each pair may be visible at once. Sex and Notes carry an empty RecordText and a
// typed limit of 0, which the width check below allows only because they have no record. The Notes
// box gives its own height, 2355, instead of kLine.
constexpr std::array<PersonFieldRule, PersonFieldCount> kTable{{
    {F::FamilyName, 0, 0, C::Named, msg::FamilyNameField, nullptr, recordText<&PersonFields::FamName>(), 0,
     20, true, H::MoveOn, true, caption(100, 120, 1350), line(1450, 120, 2150)},
    {F::GivenNames, 1, 1, C::Named, msg::GivenNamesField, nullptr, recordText<&PersonFields::GivenNames>(), 0,
     30, true, H::MoveOn, true, caption(3700, 120, 1350), line(5050, 120, 2650 + PersonEditorWidening)},
    {F::Sex,
     16,
     2,
     C::Named,
     msg::Sex,
     nullptr,
     {},
     0,
     0,
     false,
     H::SexLetters,
     true,
     caption(100, 555, 650),
     line(760, 555, 950)},
    {F::BirthDate, 2, 3, C::Literal, kNoMessage, "Born:", recordText<&PersonFields::DOB>(), datefield::Birth,
     12, false, H::UnknownDateFigures, true, caption(1800, 555, 500), line(2300, 555, 1350)},
    {F::DeathDate, 3, 4, C::Literal, kNoMessage, "Died:", recordText<&PersonFields::DOD>(), datefield::Death,
     12, false, H::UnknownDeathDate, true, caption(3750, 555, 500), line(4250, 555, 1350)},
    {F::BirthPlace, 4, 5, C::Named, msg::PlaceOfBirth, nullptr, recordText<&PersonFields::BirthPlace>(), 0,
     50, true, H::MoveOn, false, caption(80, 1620, 1450), line(1550, 1620, 6290)},
    {F::Baptised, 5, 6, C::Named, msg::BaptisedField, nullptr, recordText<&PersonFields::Bap>(), 0, 3, false,
     H::YesNoUnknown, false, caption(80, 2040, 1000), line(1100, 2040, 500)},
    {F::BaptismDate, 6, 9, C::Spaced, msg::On, nullptr, recordText<&PersonFields::DOBap>(),
     datefield::Baptism, 12, true, H::UnknownDateFigures, false, caption(1650, 2040, 400),
     line(2050, 2040, 1350)},
    {F::BaptismPlace, 7, 13, C::AsIs, msg::AtJoiner, nullptr, recordText<&PersonFields::Baptisplace>(), 0, 50,
     true, H::MoveOn, false, caption(3450, 2040, 350), line(3800, 2040, 4040)},
    {F::Address, 12, 14, C::Named, msg::CurrentAddressShort, nullptr,
     recordText<&PersonFields::CurrAddress>(), 0, 50, true, H::MoveOn, false, caption(80, 2460, 1450),
     line(1550, 2460, 6290)},
    {F::Phone, 13, 15, C::Named, msg::Phone, nullptr, recordText<&PersonFields::Phone>(), 0, 20, false,
     H::MoveOn, false, caption(80, 2880, 1450), line(1550, 2880, 3000)},
    {F::DeathPlace, 8, 11, C::Named, msg::PlaceOfDeath, nullptr, recordText<&PersonFields::DeathPlace>(), 0,
     50, true, H::MoveOn, false, caption(80, 2460, 1450), line(1550, 2460, 6290)},
    {F::BurialDate, 9, 12, C::Named, msg::BurialDate, nullptr, recordText<&PersonFields::InterDate>(),
     datefield::Burial, 12, false, H::UnknownDateFigures, false, caption(80, 2880, 1450),
     line(1550, 2880, 1350)},
    {F::BurialPlace, 10, 18, C::AsIs, msg::AtJoiner, nullptr, recordText<&PersonFields::InteredPlace>(), 0,
     50, true, H::MoveOn, false, caption(2950, 2880, 350), line(3300, 2880, 4540)},
    {F::Occupation, 11, 10, C::Named, msg::Occupation, nullptr, recordText<&PersonFields::Occupation>(), 0,
     50, true, H::MoveOn, false, caption(80, 3300, 1450), line(1550, 3300, 6290)},
    {F::Source, 14, 16, C::Named, msg::Source, nullptr, recordText<&PersonFields::Source>(), 0, 40, true,
     H::Source, false, caption(80, 3720, 1450), line(1550, 3720, 6290)},
    {F::Notes,
     15,
     17,
     C::Named,
     msg::Notes,
     nullptr,
     {},
     0,
     0,
     true,
     H::LeaveNotes,
     false,
     caption(80, 4140, 1450),
     {1550, 4140, 6290, 2355}},
}};

// personFieldRule indexes kTable by the enum's integer value, so row i must hold field i; a row
// moved out of enum order stops the build here.
constexpr bool rowsInFieldOrder() {
    for (int i = 0; i < PersonFieldCount; ++i)
        if (static_cast<int>(kTable[i].field) != i) return false;
    return true;
}
static_assert(rowsInFieldOrder(), "personFieldRule() finds a field's row by its place in the enum");

// Nothing typed is cut on its way to the record: every box whose text the
// record keeps stops at the field's width, or before it.
constexpr bool everyBoxStopsWithinItsField() {
    // Only rows with a record are checked. Each needs a typed limit from 1 up to the record
    // field's width, so a row with a record and a limit of 0 fails too.
    for (const PersonFieldRule& rule : kTable)
        if (rule.record && (rule.typedLimit < 1 || rule.typedLimit > rule.record.width)) return false;
    return true;
}
static_assert(everyBoxStopsWithinItsField(), "a box would take more than its field holds");

// Compares every pair of rows, so a duplicated box or label number anywhere in the table fails the
// build.
constexpr bool boxesAndCaptionsOnce() {
    for (int i = 0; i < PersonFieldCount; ++i)
        for (int j = i + 1; j < PersonFieldCount; ++j)
            if (kTable[i].box == kTable[j].box || kTable[i].label == kTable[j].label) return false;
    return true;
}
static_assert(boxesAndCaptionsOnce(), "each box and each caption belongs to one field");

}  // namespace

const std::array<PersonFieldRule, PersonFieldCount>& personFieldTable() {
    return kTable;
}

// No range check: the argument must be one of the PersonFieldCount enumerators.
const PersonFieldRule& personFieldRule(PersonField field) {
    return kTable[static_cast<std::size_t>(field)];
}

QString personFieldCaption(PersonField field) {
    const PersonFieldRule& rule = personFieldRule(field);
    // Named adds ": " after the message, Spaced puts one space on each side, AsIs uses the message
    // unchanged. Literal leaves the switch and takes the fixed Latin-1 text below.
    switch (rule.captionForm) {
        case CaptionForm::Named:
            return Msg[rule.captionMessage] + QStringLiteral(": ");
        case CaptionForm::Spaced:
            return QStringLiteral(" ") + Msg[rule.captionMessage] + QStringLiteral(" ");
        case CaptionForm::AsIs:
            return Msg[rule.captionMessage];
        case CaptionForm::Literal:
            break;
    }
    // Reached for Literal rows, which are BirthDate and DeathDate with "Born:" and "Died:", and
    // for any value outside the enum.
    return QString::fromLatin1(rule.captionLiteral);
}

QString personFieldHint(PersonField field) {
    switch (personFieldRule(field).hint) {
        case FieldHint::MoveOn:
            return Msg[msg::MoveThroughBoxesHint];
        case FieldHint::UnknownDateFigures:
            return Msg[msg::UnknownDateFiguresHint];
        case FieldHint::UnknownDeathDate:
            return Msg[msg::UnknownDeathDateHint];
        case FieldHint::YesNoUnknown:
            return Msg[msg::YesNoUnknownHint];
        case FieldHint::Source:
            return Msg[msg::SourceHint];
        case FieldHint::LeaveNotes:
            return QStringLiteral("Press [Tab] or [Shift][Tab] to leave the Notes");
        // SexLetters leaves the switch and gets the fixed prompt below, which is not taken from
        // the message table.
        case FieldHint::SexLetters:
            break;
    }
    return QStringLiteral(" Enter 'F' for female, 'M' for Male, 'Space' for Not Set");
}
