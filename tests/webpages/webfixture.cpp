/*
 * Stores test families on disk and builds a matching page state for the web page tests. write
 * stores the persons and marriages through the plain test family writer, then rewrites each person
 * record with the birth and death places that writer lacks, and counts the deleted persons on the
 * family. writeSampleFamily fixes the clock and stores one varied family. sampleState derives a
 * state from whatever family is stored.
 */
#include "webpages/webfixture.h"

#include "database/names.h"
#include "database/recordfile.h"
#include "platform/core/clock.h"
#include "webpages/webfamily.h"

namespace webtest {

void write(OpenFamily& family, const QList<Person>& persons, const QList<testfamily::Marriage>& marriages) {
    QList<testfamily::Person> plain;
    // The plain persons carry no places; those are added in the loop below.
    for (const Person& p : persons) plain.append({p.num, p.given, p.family, p.sex, p.dob, p.dod, p.deleted});
    testfamily::write(family, plain, marriages);
    // Reset so that the count below equals the number of persons flagged deleted in this call.
    family.deletedCount = 0;
    for (const Person& p : persons) {
        // The record is read back as the plain writer stored it, and only its places are changed.
        PersonRecord r = testfamily::personOnDisk(family, p.num);
        r.BirthPlace = p.birthPlace;
        r.DeathPlace = p.deathPlace;
        // A failed write stops the whole test program.
        if (!recordfile::writeOne(family.folder + files::Person, p.num, r.encode()))
            qFatal("cannot write person");
        if (p.deleted) ++family.deletedCount;
    }
}

void writeSampleFamily(OpenFamily& family) {
    // A fixed clock makes the output that depends on dates match the golden pages.
    sysclock::setFixedNow(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    // The family includes a man in two marriages, a family without a husband, a deleted person, a
    // person with no surname, missing dates and non-ASCII letters.
    write(family,
          {
              {1, "John", "SMITH", "M", "5 Jun 1920", "3 Mar 1996", "London", "Leeds"},
              {2, "Mary Ann", "JONES", "F", "1 Feb 1922", "4 Apr 1980", "York", "Hull"},
              {3, "Susan", "SMITH", "F", "1 Jan 1946", "2 Feb 2000", "Leeds", "Bath"},
              {4, "Peter", "SMITH", "M", "7 Jul 1950", "", "Leeds", ""},
              {5, "Clara", "SMITH", "F", "3 Mar 1952", "9 Sep 1999", "Leeds", "York"},
              {6, "George", "Smith", "M", "1890", "1960", "Bristol", "Leeds"},
              {7, "Ellen", "WHITE", "F", "2 Mar 1895", "? ??? ????", "Cork", ""},
              {8, "Anne", "BROWN", "F", "2 Feb 1952", "", "Derby", ""},
              {9, "Ruth", "GREEN", "F", "1930", "2001", "Bath", "Bath"},
              {10, "Kate", "JONES", "F", "", "1950", "", ""},
              {11, "Helen", "", "F", "4 Apr 1980", "", "Derby", ""},
              {12, "Tom", "SMITHERS", "M", "5 May 1978", "", "Derby", ""},
              {13, "Xavier", "ZED", "M", "", "", "", "", true},
              {14, "Hans", "Ûlrich", "M", "6 Jun 1982", "", "Wien", ""},
              {15, "Lonely", "ONE", "M", "", "", "", ""},
          },
          {
              {1, 1, 2, {3, 4, 5}, false, false, "10 Oct 1945", "Leeds Parish Church"},
              {2, 6, 7, {1}, false, false, "1 May 1915", "St Mary's, York"},
              {3, 4, 8, {12, 11, 14}, false, false, "12 Dec 1975", "Derby"},
              {4, 1, 9, {}, false, false, "1 Jun 1982", "Registry Office"},
              {5, 0, 10, {2}},
          });
}

WebPageState sampleState(const OpenFamily& family) {
    WebPageState s;
    s.CoupleList = BuildCoupleList(family);
    s.UserName = UserName;
    s.UserEmail = UserEmail;
    s.UserWebSite = UserWebSite;
    s.IncludeName = true;
    s.IncludeEmail = true;
    s.IncludeWebSite = true;
    // An events hook that does nothing, so a run can call it between pages; no question hook is
    // set here.
    s.doEvents = [] {};
    return s;
}

}  // namespace webtest
