#pragma once
// Families for the web-page tests: the shared family fixture with birth and
// death places added, the family every golden page is made from, and a
// page state with the user's details filled in.

#include <ostream>

#include <QList>
#include <QString>

#include "database/openfamily.h"
#include "support/family.h"
#include "support/testenv.h"
#include "webpages/webstate.h"

namespace webtest {

struct Person {
    int num = 0;
    QString given;
    QString family;
    QString sex;
    QString dob;
    QString dod;
    QString birthPlace;
    QString deathPlace;
    bool deleted = false;
};

// Writes the persons and marriages into the family's folder as
// testfamily::write does, with the places, and counts the deleted persons.
void write(OpenFamily& family, const QList<Person>& persons, const QList<testfamily::Marriage>& marriages);

// The family of the golden pages (tests/data/webpages): John SMITH and Mary
// JONES with three children, John's parents, his second partner, their son
// Peter's family with a child without a family name and one named Ûlrich,
// Mary's mother without a husband, a person without any page and a deleted
// person, written into the family's folder. Today is fixed at 14 Dec 2026.
void writeSampleFamily(OpenFamily& family);

// A state as the window leaves it before a run over the family: default
// colours, ".htm", name, e-mail and web site ticked, living dates not shown;
// the event pump does nothing.
WebPageState sampleState(const OpenFamily& family);

// The user's name, e-mail address and web site of sampleState().
inline const QString UserName = QStringLiteral("Jane Doe");
inline const QString UserEmail = QStringLiteral("jane@example.org");
inline const QString UserWebSite = QStringLiteral("https://example.org/family/");

}  // namespace webtest
