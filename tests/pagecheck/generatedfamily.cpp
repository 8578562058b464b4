/*
 * Writes a reproducible random family, chosen by a seed, into an open family file for page checks.
 * One Draws stream picks names, dates, places and notes. A second stream, seeded from the same
 * value, picks other stored date forms, so switching DateForms changes only the dates. Persons and
 * marriages are first built in lists and written with testfamily::write, and then each person is
 * changed to add events, addresses, occupation, source and a note chain. The returned
 * GeneratedFamily holds every non-empty text written, the persons' names, the selected couple and
 * a description.
 */
#include "pagecheck/generatedfamily.h"

#include <gtest/gtest.h>

#include "database/names.h"
#include "database/records.h"
#include "support/family.h"

namespace pagecheck {

using familygen::familyName;
using familygen::givenNames;
using familygen::notes;
using familygen::place;

namespace {

// A date of the year drawn as the first families had it, in another form
// the date fields keep where `forms` says so: every form fits the fields'
// twelve characters.
QString storedForm(Draws& forms, const QString& drawn, int year) {
    // Half the time the drawn date stays as it is; otherwise the switch below picks one of its
    // forms.
    if (forms.oneIn(2)) return drawn;
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QString y = QString::number(year);
    const QString month = QString::fromLatin1(forms.from(kMonths));
    const QString day = QString::number(forms.between(1, 28));
    // Keeps the year at 1 to 97 for the B.C. and padded forms, e.g. year 1950 gives 1 + 1950 % 97
    // = 1 + 10 = 11.
    const QString shortYear = QString::number(1 + year % 97);
    switch (forms.between(0, 22)) {
        case 0:
            return QStringLiteral("? %1 %2").arg(month, y);
        case 1:
            return QStringLiteral("%1 ??? %2").arg(day, y);
        case 2:
            return QStringLiteral("? ??? ????");
        case 3:
            return QStringLiteral("%1 %2").arg(month, y);
        case 4:
            return QStringLiteral("%1 %2").arg(month.toUpper(), y);
        case 5:
            return QStringLiteral("ABT ") + y;
        case 6:
            return QStringLiteral("BEF ") + y;
        case 7:
            return QStringLiteral("AFT %1 %2").arg(month.toUpper(), y);
        case 8:
            return QStringLiteral("EST ") + y;
        case 9:
            return QStringLiteral("CAL ") + y;
        case 10:
            return QStringLiteral("FROM ") + y;
        case 11:
            return QStringLiteral("TO ") + y;
        case 12:
            // A span of days in one month, e.g. draws 3 and 9 with June 1950 give "3-9 JUN 1950",
            // eleven characters.
            return QStringLiteral("%1-%2 %3 %4")
                .arg(forms.between(1, 7))
                .arg(forms.between(8, 9))
                .arg(month.toUpper(), y);
        case 13:
            return QStringLiteral("ABT %1 B.C.").arg(shortYear);
        case 14:
            return y + QStringLiteral(" B.C.");
        case 15:
            return shortYear + QStringLiteral(" B C");
        case 16:
            // Pads the short year to four digits, so 11 becomes "ABT 0011".
            return QStringLiteral("ABT %1").arg(shortYear.rightJustified(4, QLatin1Char('0')));
        case 17:
            return QStringLiteral("? %1 ????").arg(month);
        case 18:
            return QStringLiteral("INT ") + y;
        case 19:
            return QStringLiteral("c. ") + y;
        case 20:
            return QStringLiteral("about ") + y;
        case 21:
            return QStringLiteral("ABT %1 BC").arg(shortYear);
        default:
            // Bounds of one and two digits keep this within twelve characters, e.g. "BET 5 AND
            // 42".
            return QStringLiteral("BET %1 AND %2").arg(forms.between(1, 9)).arg(forms.between(10, 99));
    }
}

}  // namespace

GeneratedFamily writeGeneratedFamily(OpenFamily& family, quint32 seed, DateForms dates) {
    using testfamily::Marriage;
    using testfamily::Person;
    Draws draw(seed);
    // The forms are drawn apart, so that the names, places and notes of a
    // seed are the same whatever form its dates take.
    Draws forms(seed ^ 0x5eedda7e);
    // Every date goes through here, so familygen::date takes the same draws from d whichever
    // DateForms is asked for; storedForm draws only from forms.
    const auto date = [&](Draws& d, int year) {
        const QString drawn = familygen::date(d, year);
        return dates == DateForms::EveryStoredForm ? storedForm(forms, drawn, year) : drawn;
    };
    GeneratedFamily out;
    out.seed = seed;

    QList<Person> persons;
    QList<Marriage> marriages;
    // Persons are numbered from 1 in the order they are added, and that number is the one
    // marriages and changePerson use.
    const auto addPerson = [&](const QString& fam, bool man, int born, bool dead) {
        const int k = int(persons.size()) + 1;
        // A braced list is worked out left to right.
        persons.append({k, givenNames(draw), fam, man ? "M" : "F", date(draw, born),
                        dead ? date(draw, born + draw.between(20, 90)) : QString()});
        return k;
    };
    const auto marry = [&](int husband, int wife, const QList<int>& kids, int year) {
        // Marriages are numbered from 1 in order as well.
        Marriage m{int(marriages.size()) + 1, husband, wife, kids};
        m.divorced = draw.oneIn(4);
        // A couple is divorced one time in four, otherwise not married one time in six, and never
        // both.
        m.notMarried = !m.divorced && draw.oneIn(6);
        // Date and place are each left empty one time in five.
        if (!draw.oneIn(5)) m.date = date(draw, year);
        if (!draw.oneIn(5)) m.place = place(draw, 84);
        marriages.append(m);
    };

    // The selected person, then his or her ancestors: parents 2k and 2k + 1
    // of person k, two or three generations back.
    const QString ownName = familyName(draw);
    const bool selectedIsMan = !draw.oneIn(3);
    addPerson(ownName, selectedIsMan, 1950, false);
    // With 15, persons 2 to 15 reach back three generations; with 7, persons 2 to 7 reach back
    // two.
    const int ancestors = draw.oneIn(2) ? 15 : 7;
    for (int k = 2; k <= ancestors; ++k) {
        // Persons 2 and 3 are parents, 4 to 7 grandparents and 8 to 15 great-grandparents, born 28
        // years earlier each generation, e.g. person 5 is born 1950 - 56 = 1894.
        const int generation = k >= 8 ? 3 : k >= 4 ? 2 : 1;
        // A father hands his family name on; a mother has her own.
        const QString fam = k % 2 == 0 ? persons[k / 2 - 1].family : familyName(draw);
        addPerson(fam, k % 2 == 0, 1950 - 28 * generation, true);
    }
    // Parents 2k and 2k + 1 marry with child k for k = 1 to 3 (7 ancestors) or 1 to 7 (15), in
    // 1947, or in 1919 for k of 4 and up.
    for (int k = 1; 2 * k + 1 <= ancestors; ++k) marry(2 * k, 2 * k + 1, {k}, 1975 - 28 * (k >= 4 ? 2 : 1));

    // One to four partners, each with a few children; the first child of
    // the first has a family of his own.
    QList<int> parentless;
    // The top generation, from 4 of 7 or 8 of 15, has no recorded parents.
    for (int k = ancestors / 2 + 1; k <= ancestors; ++k) parentless.append(k);
    const int partners = draw.between(1, 4);
    int grandParent = 0;
    for (int p = 0; p < partners; ++p) {
        const int partner = addPerson(familyName(draw), !selectedIsMan, 1952, false);
        parentless.append(partner);
        // Children take the selected person's name when he is the man, and otherwise the
        // partner's.
        const QString childName = selectedIsMan ? ownName : persons[partner - 1].family;
        QList<int> kids;
        // The first partner always gets at least one child, which the next line relies on.
        for (int c = draw.between(p == 0 ? 1 : 0, 4); c > 0; --c) {
            const bool man = draw.oneIn(2);
            kids.append(addPerson(childName, man, 1975 + int(kids.size()), false));
        }
        if (p == 0) grandParent = kids.first();
        // The man of the couple is always passed as husband.
        marry(selectedIsMan ? 1 : partner, selectedIsMan ? partner : 1, kids, 1972 + 3 * p);
    }
    // The first child of the first partner marries an in-law of the other sex.
    const bool grandParentIsMan = persons[grandParent - 1].sex == QStringLiteral("M");
    const int inLaw = addPerson(familyName(draw), !grandParentIsMan, 1976, false);
    parentless.append(inLaw);
    QList<int> grandchildren;
    // The grandchildren take the family name of the man of that couple.
    const QString grandchildName = persons[(grandParentIsMan ? grandParent : inLaw) - 1].family;
    for (int c = draw.between(1, 2); c > 0; --c) {
        const bool man = draw.oneIn(2);
        grandchildren.append(addPerson(grandchildName, man, 2001, false));
    }
    marry(grandParentIsMan ? grandParent : inLaw, grandParentIsMan ? inLaw : grandParent, grandchildren,
          2000);
    // Cousins of no recorded parents, some of the selected person's name.
    // (Each draw in a statement of its own: the order a call's arguments are
    // worked out in is the compiler's.)
    for (int c = draw.between(0, 4); c > 0; --c) {
        const QString fam = draw.oneIn(2) ? ownName : familyName(draw);
        const bool man = draw.oneIn(2);
        parentless.append(addPerson(fam, man, 1948, false));
    }
    // A last marriage with 0 for both partners lists every person without recorded parents as its
    // children.
    marriages.append({int(marriages.size()) + 1, 0, 0, parentless});
    testfamily::write(family, persons, marriages);

    // Every kind of event, for some; places and notes of every length.
    int longestPlace = 0;
    for (const Person& person : persons) {
        const bool dead = !person.dod.isEmpty();
        QStringList texts{person.family, person.given, person.dob, person.dod};
        // The note chain is written before changePerson so that its first record can go into
        // FirstNote; -1 means no note, and FirstNote is set only when first > 0.
        const QString note = draw.oneIn(2) ? notes(draw) : QString();
        const qint32 first =
            note.isEmpty() ? -1 : testfamily::notesChain(person.num, note, family.workingFile(files::Notes));
        const bool ok = testfamily::changePerson(family, person.num, [&](PersonRecord& p) {
            if (!draw.oneIn(4)) p.BirthPlace = place(draw, 50);
            if (draw.oneIn(2)) {
                p.Bap = "Yes";
                const int year = 1900 + draw.between(0, 90);
                p.DOBap = date(draw, year);
                p.Baptisplace = place(draw, 50);
            }
            // Only the dead get a death place and interment, and only the living get an address
            // and phone number.
            if (dead) {
                if (!draw.oneIn(3)) p.DeathPlace = place(draw, 50);
                if (draw.oneIn(2)) {
                    const int year = 1950 + draw.between(0, 60);
                    p.InterDate = date(draw, year);
                    p.InteredPlace = place(draw, 50);
                }
            } else {
                if (draw.oneIn(2)) p.CurrAddress = place(draw, 50);
                if (draw.oneIn(3)) p.Phone = "+44 (0)20 7946 0958 extension 4471";
            }
            if (draw.oneIn(2)) p.Occupation = familygen::occupation(draw);
            if (draw.oneIn(3)) p.Source = "Parish registers of St Mary Magdalene";
            if (first > 0) p.FirstNote = first;
            // Values are read back with str() after the changes, so texts hold what the record
            // stores; empty ones are dropped later.
            texts << p.BirthPlace.str() << p.DOBap.str() << p.Baptisplace.str() << p.DeathPlace.str()
                  << p.InterDate.str() << p.InteredPlace.str() << p.CurrAddress.str() << p.Phone.str()
                  << p.Occupation.str() << p.Source.str() << p.Bap.str();
            // Person places count by trimmed length, but marriage places below count by their full
            // size.
            for (const QString& t : {p.BirthPlace.str(), p.Baptisplace.str(), p.DeathPlace.str()})
                longestPlace = std::max(longestPlace, int(t.trimmed().size()));
        });
        EXPECT_TRUE(ok) << "person " << person.num << " of family " << seed;
        // Each line of the note becomes a text of its own.
        texts.append(note.split(QStringLiteral("\r\n")));
        out.texts.append(texts);
        out.persons.append({person.num, person.family, person.given});
    }
    for (const Marriage& m : marriages) {
        out.texts << m.date << m.place;
        longestPlace = std::max(longestPlace, int(m.place.size()));
    }
    // Drops the empty strings left by unset fields, absent dates and empty notes.
    out.texts.removeAll(QString());

    // Person 1 is the selected person.
    out.couple = testfamily::selectWithRelatives(family, 1);
    out.familyName = ownName;
    out.description = QStringLiteral("family %1: %2 persons, %3 partners, places up to %4 characters")
                          .arg(seed)
                          .arg(persons.size())
                          .arg(partners)
                          .arg(longestPlace);
    return out;
}

}  // namespace pagecheck
