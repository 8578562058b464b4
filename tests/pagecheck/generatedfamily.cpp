#include "pagecheck/generatedfamily.h"

#include <gtest/gtest.h>

#include "database/names.h"
#include "database/records.h"
#include "support/family.h"

namespace pagecheck {

Draws::Draws(quint32 seed) : m_engine(seed) {}

int Draws::between(int low, int high) {
    if (high <= low) return low;
    // The engine's numbers are the same everywhere; the standard's
    // distributions are not, so the range is our own.
    return low + int(m_engine() % quint32(high - low + 1));
}

bool Draws::oneIn(int in) {
    return between(1, in) == 1;
}

namespace {

// Family names of at most 20 letters, the field's room.
const QString kLongFamilies[] = {"Featherstonehaughbye", "Vanderbiltingtonwolf", "Wolstenholmebradshaw",
                                 "Throckmortonbeaumont"};
const QString kCompoundFamilies[] = {"Oyelaran-Whitcombe", "Achterberg-Dijkstra", "Lee-Ong-Ray-Fitzroy",
                                     "Ka-Li-Mo-Whitcombe", "Papadimitriou-Lee",   "Smith-Jones-Ng-Hale"};
const QString kSeveralWordFamilies[] = {"van der Berg", "de la Cruz Moreno", "Mac an tSaoi", "ter Horst"};
const QString kOneWordFamilies[] = {"Li", "Okonkwo", "Smith", "Ng", "Bo"};
// Given names of at most 30 letters.
const QString kLongGiven[] = {"Maximilianbartholomewjeremiahs", "Hildegardtheodosiaevangelinejo",
                              "Wilhelminagwendolyn"};
const QString kCompoundGiven[] = {"Jean-Baptiste Maximilian", "Mary-Anne Elizabeth",
                                  "Anne-Marie-Louise-Claire", "Jo-Ann-Lee-Kim"};
const QString kSeveralWordGiven[] = {"Bartholomew Maximilian Jacques", "Christopher Alexander Benedict",
                                     "Gwendolynn Philippa Wilhelmina", "Adebayo Oluwaseun"};
const QString kOneWordGiven[] = {"Bo", "Ife", "Grace", "Bartholomew", "Elizabeth"};

const QString kPlaceWords[] = {"Stratford-upon-Avon,",
                               "Newcastle",
                               "upon",
                               "Tyne,",
                               "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysilio",
                               "Saint",
                               "Bartholomew's",
                               "Hospital,",
                               "Kirkby-in-Ashfield,",
                               "Royal",
                               "Infirmary",
                               "of",
                               "Warwickshire,",
                               "United",
                               "Kingdom",
                               "Ho-Chi-Minh-City,",
                               "Rio",
                               "de",
                               "Janeiro",
                               "Ely",
                               "St.",
                               "Mary's",
                               "Church,",
                               "Nottinghamshire"};
const QString kOccupations[] = {"Railway signalman and later a commercial pilot",
                                "Chief Engineer, the Great Western Railway Company.", "Nurse", "Weaver",
                                "Schoolmistress-in-charge of the Kirkby-in-Ashfield school"};
const QString kSentences[] = {
    "Apprenticed at fourteen to the Wolverhampton foundry of his uncle.",
    "She trained as a nurse in Newcastle-upon-Tyne and kept a diary of the war years.",
    "Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch was where they met.",
    "The letters are kept by the Featherstonehaughbye family.",
    "Moved to Rio de Janeiro in 1921.",
    "Known to all as Bo.",
};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QString familyName(Draws& draw) {
    switch (draw.between(0, 3)) {
        case 0:
            return draw.from(kLongFamilies);
        case 1:
            return draw.from(kCompoundFamilies);
        case 2:
            return draw.from(kSeveralWordFamilies);
        default:
            return draw.from(kOneWordFamilies);
    }
}

QString givenNames(Draws& draw) {
    switch (draw.between(0, 3)) {
        case 0:
            return draw.from(kLongGiven);
        case 1:
            return draw.from(kCompoundGiven);
        case 2:
            return draw.from(kSeveralWordGiven);
        default:
            return draw.from(kOneWordGiven);
    }
}

// A place of 1 to `longest` characters, of whole words where they fit.
QString place(Draws& draw, int longest) {
    const int length = draw.oneIn(4) ? draw.between(longest * 3 / 4, longest) : draw.between(1, longest);
    QString text;
    for (int misses = 0; misses < 8 && text.size() < length;) {
        const QString& word = draw.from(kPlaceWords);
        const qsizetype grown = text.isEmpty() ? word.size() : text.size() + 1 + word.size();
        if (grown > length) {
            ++misses;
            continue;
        }
        if (!text.isEmpty()) text += QLatin1Char(' ');
        text += word;
    }
    if (text.isEmpty()) text = QStringLiteral("Ystad").left(length);
    return text;
}

QString date(Draws& draw, int year) {
    if (draw.oneIn(8)) return QStringLiteral("Abt %1").arg(year);
    if (draw.oneIn(8)) return QString::number(year);
    return QStringLiteral("%1 %2 %3").arg(draw.between(1, 28)).arg(kMonths[draw.between(0, 11)]).arg(year);
}

QString notes(Draws& draw) {
    QStringList paragraphs;
    for (int p = draw.between(1, 3); p > 0; --p) {
        QStringList sentences;
        for (int s = draw.between(1, 4); s > 0; --s) sentences.append(draw.from(kSentences));
        paragraphs.append(sentences.join(QLatin1Char(' ')));
    }
    return paragraphs.join(QStringLiteral("\r\n"));
}

}  // namespace

GeneratedFamily writeGeneratedFamily(OpenFamily& family, quint32 seed) {
    using testfamily::Marriage;
    using testfamily::Person;
    Draws draw(seed);
    GeneratedFamily out;
    out.seed = seed;

    QList<Person> persons;
    QList<Marriage> marriages;
    const auto addPerson = [&](const QString& fam, bool man, int born, bool dead) {
        const int k = int(persons.size()) + 1;
        // A braced list is worked out left to right.
        persons.append({k, givenNames(draw), fam, man ? "M" : "F", date(draw, born),
                        dead ? date(draw, born + draw.between(20, 90)) : QString()});
        return k;
    };
    const auto marry = [&](int husband, int wife, const QList<int>& kids, int year) {
        Marriage m{int(marriages.size()) + 1, husband, wife, kids};
        m.divorced = draw.oneIn(4);
        m.notMarried = !m.divorced && draw.oneIn(6);
        if (!draw.oneIn(5)) m.date = date(draw, year);
        if (!draw.oneIn(5)) m.place = place(draw, 84);
        marriages.append(m);
    };

    // The selected person, then his or her ancestors: parents 2k and 2k + 1
    // of person k, two or three generations back.
    const QString ownName = familyName(draw);
    const bool selectedIsMan = !draw.oneIn(3);
    addPerson(ownName, selectedIsMan, 1950, false);
    const int ancestors = draw.oneIn(2) ? 15 : 7;
    for (int k = 2; k <= ancestors; ++k) {
        const int generation = k >= 8 ? 3 : k >= 4 ? 2 : 1;
        // A father hands his family name on; a mother has her own.
        const QString fam = k % 2 == 0 ? persons[k / 2 - 1].family : familyName(draw);
        addPerson(fam, k % 2 == 0, 1950 - 28 * generation, true);
    }
    for (int k = 1; 2 * k + 1 <= ancestors; ++k) marry(2 * k, 2 * k + 1, {k}, 1975 - 28 * (k >= 4 ? 2 : 1));

    // One to four partners, each with a few children; the first child of
    // the first has a family of his own.
    QList<int> parentless;
    for (int k = ancestors / 2 + 1; k <= ancestors; ++k) parentless.append(k);
    const int partners = draw.between(1, 4);
    int grandParent = 0;
    for (int p = 0; p < partners; ++p) {
        const int partner = addPerson(familyName(draw), !selectedIsMan, 1952, false);
        parentless.append(partner);
        const QString childName = selectedIsMan ? ownName : persons[partner - 1].family;
        QList<int> kids;
        for (int c = draw.between(p == 0 ? 1 : 0, 4); c > 0; --c) {
            const bool man = draw.oneIn(2);
            kids.append(addPerson(childName, man, 1975 + int(kids.size()), false));
        }
        if (p == 0) grandParent = kids.first();
        marry(selectedIsMan ? 1 : partner, selectedIsMan ? partner : 1, kids, 1972 + 3 * p);
    }
    const bool grandParentIsMan = persons[grandParent - 1].sex == QStringLiteral("M");
    const int inLaw = addPerson(familyName(draw), !grandParentIsMan, 1976, false);
    parentless.append(inLaw);
    QList<int> grandchildren;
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
    marriages.append({int(marriages.size()) + 1, 0, 0, parentless});
    testfamily::write(family, persons, marriages);

    // Every kind of event, for some; places and notes of every length.
    int longestPlace = 0;
    for (const Person& person : persons) {
        const bool dead = !person.dod.isEmpty();
        QStringList texts{person.family, person.given, person.dob, person.dod};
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
            if (draw.oneIn(2)) p.Occupation = draw.from(kOccupations);
            if (draw.oneIn(3)) p.Source = "Parish registers of St Mary Magdalene";
            if (first > 0) p.FirstNote = first;
            texts << p.BirthPlace.str() << p.DOBap.str() << p.Baptisplace.str() << p.DeathPlace.str()
                  << p.InterDate.str() << p.InteredPlace.str() << p.CurrAddress.str() << p.Phone.str()
                  << p.Occupation.str() << p.Source.str() << p.Bap.str();
            for (const QString& t : {p.BirthPlace.str(), p.Baptisplace.str(), p.DeathPlace.str()})
                longestPlace = std::max(longestPlace, int(t.trimmed().size()));
        });
        EXPECT_TRUE(ok) << "person " << person.num << " of family " << seed;
        texts.append(note.split(QStringLiteral("\r\n")));
        out.texts.append(texts);
        out.persons.append({person.num, person.family, person.given});
    }
    for (const Marriage& m : marriages) {
        out.texts << m.date << m.place;
        longestPlace = std::max(longestPlace, int(m.place.size()));
    }
    out.texts.removeAll(QString());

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
