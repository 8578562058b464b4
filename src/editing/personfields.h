#pragma once
// The person editor's fields by name, and the one table that says for each
// which box shows it, what it stores into, its caption, its focus hint, how
// much may be typed into it and where it lies. The rows are in the tab order
// of the boxes; the editor builds, fills, stores and prompts by walking them.

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#include <QString>

#include "database/messages.h"
#include "database/records.h"

enum class PersonField {
    FamilyName,
    GivenNames,
    Sex,
    BirthDate,
    DeathDate,
    BirthPlace,
    Baptised,
    BaptismDate,
    BaptismPlace,
    // The address and phone rows lie where the place of death and the
    // burial rows lie; which pair shows depends on the death date.
    Address,
    Phone,
    DeathPlace,
    BurialDate,
    BurialPlace,
    Occupation,
    Source,
    Notes,
};

inline constexpr int PersonFieldCount = static_cast<int>(PersonField::Notes) + 1;

// How much wider than its first design the person editor is: the given
// names box holds its 30 characters in full.
inline constexpr double PersonEditorWidening = 500;

// A text member of the person record, read and written as a text.
struct RecordText {
    QString (*read)(const PersonFields&) = nullptr;
    void (*write)(PersonFields&, const QString&) = nullptr;
    int width = 0;  // the characters the field holds
    explicit constexpr operator bool() const { return read != nullptr; }
};

template <auto Member>
constexpr RecordText recordText() {
    using Field = std::remove_reference_t<decltype(std::declval<PersonFields>().*Member)>;
    return {[](const PersonFields& p) -> QString { return p.*Member; },
            [](PersonFields& p, const QString& text) { p.*Member = text; }, Field::width};
}

// How a caption is made from its message: "Family Name: ", " on ", " at ".
enum class CaptionForm { Named, Spaced, AsIs, Literal };

// The prompt-line text a box shows while it has the focus.
enum class FieldHint {
    MoveOn,
    UnknownDateFigures,
    UnknownDeathDate,
    YesNoUnknown,
    Source,
    LeaveNotes,
    SexLetters
};

// A control's place in the window (or the names frame), in twips.
struct FieldPlace {
    double left, top, width, height;
};

struct PersonFieldRule {
    PersonField field;
    // The object names: "Text" and box, "Label1" and label.
    int box;
    int label;
    CaptionForm captionForm;
    msg::Id captionMessage;
    const char* captionLiteral;
    // Where a typed text is stored; none for the sex (kept as a letter while
    // the box shows a word) and the notes (kept whole for the notes chain).
    RecordText record;
    // The date field code the box's date is normalised with; 0 for no date.
    int dateCode;
    // The typed limit, in the characters the family file keeps (a letter it
    // lacks as its nearest letters); 0 for none. Each box of a field stops
    // at the field's width, the phone's before it. A text the program puts
    // in is never cut.
    int typedLimit;
    // F3..F12 insert the quick-recall texts.
    bool quickKeys;
    FieldHint hint;
    bool inNamesFrame;
    FieldPlace captionAt;
    FieldPlace boxAt;
};

// Every field, in the tab order.
const std::array<PersonFieldRule, PersonFieldCount>& personFieldTable();
const PersonFieldRule& personFieldRule(PersonField field);
// The caption as the current message table words it (field names may be renamed).
QString personFieldCaption(PersonField field);
QString personFieldHint(PersonField field);
