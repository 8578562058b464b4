#pragma once
// The two index pages of a set: "listname", every person shown on a family
// page, sorted by name and grouped under an anchor per family name, each
// linked to the person's page; and "famnames", the start page, the family
// names under letter headings, each linked to its group in "listname".

#include <QString>
#include <QStringList>

#include "webpages/webfamily.h"
#include "webpages/webstate.h"

// The page a person's name on "listname" links to: for a person without
// partners the first couple among whose children he or she is, otherwise the
// first couple he or she is a partner of; 0 for none.
int PersonPage(const WebFamily& family, int p, const PersonRecord& person);

// The family names of "famnames" from the names listed on "listname" (in
// capitals, in listing order): every name that starts with a letter, or
// with a character from "A" to "~", once each (letter case ignored), sorted
// under the base letter of its first character ("ÛLRICH" among the U's).
QStringList FamilyNamesForIndex(const QStringList& listed);
// The heading a family name stands under on "famnames": its first letter
// without accents, in capitals.
QString FamilyNameHeading(const QString& name);

// Writes "listname" and then "famnames" into folder (ending with "/"). A
// cancel leaves the page being written as far as it got; a file that cannot
// be written sets CancelPages and FileFailure.
void WriteIndexPages(WebPageState& state, const WebFamily& family, const QString& folder);
