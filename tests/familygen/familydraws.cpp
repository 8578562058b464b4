/*
 * Draws wraps one std::mt19937 seeded once, and every text helper takes it by reference and uses
 * up numbers from it. The order of the calls therefore fixes the texts: the same seed with the
 * same calls gives the same family. familyName and givenNames first pick one of four shaped lists
 * and then a name from it. place joins words up to a drawn length, and date, notes, noteLines and
 * occupation draw from fixed tables.
 */
#include "familygen/familydraws.h"

#include <QStringList>

namespace familygen {

Draws::Draws(quint32 seed) : m_engine(seed) {}

int Draws::between(int low, int high) {
    // An empty or one-value range returns low without drawing, so it uses up no number of the
    // engine: between(5, 5) is 5.
    if (high <= low) return low;
    // The engine's numbers are the same everywhere; the standard's
    // distributions are not, so the range is our own.
    return low + int(m_engine() % quint32(high - low + 1));
}

bool Draws::oneIn(int in) {
    // True when the draw is 1: oneIn(4) is true for one value of four, and oneIn(1), or any in of
    // 1 or less, is always true.
    return between(1, in) == 1;
}

namespace {

// Featherstonehaughbye is 20 characters and Maximilianbartholomewjeremiahs is 30, the most a
// family name and given names may hold.
const QString kLongFamilies[] = {"Featherstonehaughbye", "Vanderbiltingtonwolf", "Wolstenholmebradshaw",
                                 "Throckmortonbeaumont"};
const QString kCompoundFamilies[] = {"Oyelaran-Whitcombe", "Achterberg-Dijkstra", "Lee-Ong-Ray-Fitzroy",
                                     "Ka-Li-Mo-Whitcombe", "Papadimitriou-Lee",   "Smith-Jones-Ng-Hale"};
const QString kSeveralWordFamilies[] = {"van der Berg", "de la Cruz Moreno", "Mac an tSaoi", "ter Horst"};
const QString kOneWordFamilies[] = {"Li", "Okonkwo", "Smith", "Ng", "Bo"};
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

}  // namespace

namespace {

// A name of one of four lists, the list drawn first.
template <size_t A, size_t B, size_t C, size_t D>
const QString& oneOfFour(Draws& draw, const QString (&a)[A], const QString (&b)[B], const QString (&c)[C],
                         const QString (&d)[D]) {
    // The list is drawn first, so each list comes up a quarter of the time whatever its size. Each
    // of the five one-word family names comes one time in 20, and each of the six compound ones
    // one time in 24.
    switch (draw.between(0, 3)) {
        case 0:
            return draw.from(a);
        case 1:
            return draw.from(b);
        case 2:
            return draw.from(c);
        default:
            return draw.from(d);
    }
}

}  // namespace

QString familyName(Draws& draw) {
    return oneOfFour(draw, kLongFamilies, kCompoundFamilies, kSeveralWordFamilies, kOneWordFamilies);
}

QString givenNames(Draws& draw) {
    return oneOfFour(draw, kLongGiven, kCompoundGiven, kSeveralWordGiven, kOneWordGiven);
}

QString place(Draws& draw, int longest) {
    // With longest 50, one time in four the length is drawn from 37 to 50, so long places come
    // often. Otherwise it is drawn from 1 to 50.
    const int length = draw.oneIn(4) ? draw.between(longest * 3 / 4, longest) : draw.between(1, longest);
    QString text;
    // The loop stops once the text reaches length, or after eight words that did not fit.
    for (int misses = 0; misses < 8 && text.size() < length;) {
        const QString& word = draw.from(kPlaceWords);
        // grown counts the joining space: text "Rio" plus "de" gives 3 + 1 + 2 = 6.
        const qsizetype grown = text.isEmpty() ? word.size() : text.size() + 1 + word.size();
        // A word that would overrun length leaves the text as it is and counts as a miss.
        if (grown > length) {
            ++misses;
            continue;
        }
        if (!text.isEmpty()) text += QLatin1Char(' ');
        text += word;
    }
    // When no word fits, as with length 1, the start of "Ystad" is used, here "Y", so a place is
    // never empty.
    if (text.isEmpty()) text = QStringLiteral("Ystad").left(length);
    return text;
}

QString date(Draws& draw, int year) {
    // "Abt 1950" comes one time in 8. Otherwise a second oneIn(8) gives "1950" (7 in 64), and the
    // rest get a full date. The day is kept to 1 to 28, which every month has.
    if (draw.oneIn(8)) return QStringLiteral("Abt %1").arg(year);
    if (draw.oneIn(8)) return QString::number(year);
    return QStringLiteral("%1 %2 %3").arg(draw.between(1, 28)).arg(kMonths[draw.between(0, 11)]).arg(year);
}

QString notes(Draws& draw) {
    QStringList paragraphs;
    // The paragraph and sentence counts are each drawn once, as their loop starts.
    for (int p = draw.between(1, 3); p > 0; --p) {
        QStringList sentences;
        for (int s = draw.between(1, 4); s > 0; --s) sentences.append(draw.from(kSentences));
        paragraphs.append(sentences.join(QLatin1Char(' ')));
    }
    // Sentences are joined by a space and paragraphs by "\r\n", so at most three paragraphs of at
    // most four sentences.
    return paragraphs.join(QStringLiteral("\r\n"));
}

QString noteLines(Draws& draw) {
    QStringList lines;
    // Each line is one whole sentence, so one to three lines and no paragraph breaks within them.
    for (int l = draw.between(1, 3); l > 0; --l) lines.append(draw.from(kSentences));
    return lines.join(QStringLiteral("\r\n"));
}

QString occupation(Draws& draw) {
    // Each of the five occupations is equally likely, from one word up to long phrases with commas
    // and hyphens.
    return draw.from(kOccupations);
}

}  // namespace familygen
