#pragma once
// The person-list line that the person list picker, its connect candidates
// and the orphan list share, and the picker's two fills as plain data: the
// lines of a pass over the person file, in person-number order, with the keys
// of the chosen order. The window only hands them to its list control.
//
// Each pass reads "torvak.Per" through one open file, front to back.

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "database/openfamily.h"
#include "database/personsearch.h"
#include "database/records.h"
#include "database/relativerole.h"
#include "platform/core/fileresult.h"

// ---- The person-list line -------------------------------------------------

// Sex marker ("\1" man, "\2" woman, nothing otherwise), the trimmed family
// name, a tab, a blank, the trimmed given names, a tab, the trimmed birth
// date, a tab, the trimmed death date, a tab, and the person number
// right-aligned in the last five characters.
QString PersonListLine(const PersonRecord& p);
// The person number of a line: the value of its last five characters,
// leading blanks ignored; 0 when they are not a number.
int PersonNumberOfLine(const QString& line);

// ---- Orders ----------------------------------------------------------------

enum PersonOrder { OrderFamilyName = 0, OrderGivenNames = 1, OrderBirthDate = 2, OrderNumber = 3 };

// The birth-date order's key: yyyymmdd for a full date; a year alone counts
// as 1 January of that year; "? ??? ????" is 0, a blank date 1 and a month
// without a year the month + 1.
double BirthDateKey(const QString& dob);

struct PersonListEntry {
    QString line;
    QString textKey;        // the given names (order 1)
    double numericKey = 0;  // birth-date key or person number (orders 2, 3)
};

// ---- Matching the finder's texts ---------------------------------------------

// The picker's prefix rule: the trimmed name in capitals begins with the typed
// text in capitals; an empty text is a prefix of every name, blank ones too.
bool NameBeginsWith(const QString& name, const QString& typed);
// The finder's precise rule: trimmed names equal the trimmed typed texts,
// letter case ignored; a blank typed text is not compared, and with both
// blank nobody matches.
bool NamesEqual(const PersonRecord& p, const QString& family, const QString& given);

// ---- The fills -----------------------------------------------------------------

// fillPersonList's lines: every live person (no search), or those matching
// the search's texts by the prefix rule, or by the precise rule when the
// search is precise, never the family's selected person. In person-number
// order, each with the key of the order. A person file that cannot be read
// gives no lines, and its read's failure in unread (when given).
QList<PersonListEntry> CollectPersonList(const OpenFamily& family, int order,
                                         const std::optional<PersonSearch>& search = std::nullopt,
                                         std::optional<FileFailure>* unread = nullptr);

// fillConnectList's lines: the persons of family who may be connected to
// its selected person in role, matching
// the search's texts by the prefix rule (whether it is precise is not
// looked at), in person-number order. Before each record goOn runs (the
// window lets its pending events run, so that its Cancel can come, and says
// whether to go on); false ends the pass and the result is false. A record
// that cannot be read ends it too, with its read's failure in unread (when
// given): no list leaves a person out unsaid.
bool CollectConnectCandidates(const OpenFamily& family, RelativeRole role, const PersonSearch& search,
                              QStringList& lines, const std::function<bool()>& goOn,
                              std::optional<FileFailure>* unread = nullptr);
