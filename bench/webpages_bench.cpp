// Writing the family web pages of the largest family the program allows:
// 14,999 persons in 5,000 couples over many generations, every field used by
// the pages filled. The aim is the whole set in well under 3 s.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "database/names.h"
#include "database/vars.h"
#include "webpages/makepages.h"
#include "webpages/webfamily.h"

namespace {

constexpr int Couples = 5000;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
}

// Couple k is persons 2k - 1 and 2k; the husband and wife of couple 2k are
// its children, and the persons after the couples are one more child each of
// the couples.
void writeLargestFamily() {
    const int persons = limits::MaxPersons;
    std::vector<PersonRecord> people(size_t(persons) + 1);
    for (int p = 1; p <= persons; ++p) {
        PersonRecord& r = people[size_t(p)];
        const QString n = QString::number(p);
        r.PerNum = qint16(p);
        r.FamName = QStringLiteral("Family%1").arg(p % 700);
        r.GivenNames = QStringLiteral("Given Names ") + n;
        r.Sex = p % 2 ? QStringLiteral("M") : QStringLiteral("F");
        r.DOB = QStringLiteral("12 Mar 1901");
        r.DOD = p % 3 ? QStringLiteral("1 Apr 1970") : QString();
        r.BirthPlace = QStringLiteral("Birth place ") + n;
        r.DeathPlace = QStringLiteral("Death place ") + n;
        r.FirstNote = -1;
    }
    QByteArray mar, mce;
    for (int k = 1; k <= Couples; ++k) {
        MarriageRecord m;
        m.MarNum = qint16(k);
        m.Husband = qint16(2 * k - 1);
        m.Wife = qint16(2 * k);
        QList<int> kids;
        if (4 * k <= 2 * Couples) kids << 4 * k - 1 << 4 * k;
        if (2 * Couples + k <= persons) kids << 2 * Couples + k;
        m.NumKids = qint16(kids.size());
        for (int i = 0; i < kids.size(); ++i) m.Kids[size_t(i)] = qint16(kids[i]);
        MarIdx[k] = m;
        mar += m.encode();
        MarriageDetailRecord d;
        d.MarriedDate = QStringLiteral("1 Jun 1925");
        d.MarriedAt = QStringLiteral("The church of ") + QString::number(k);
        mce += d.encode();
        people[size_t(m.Husband)].NumPartners = 1;
        people[size_t(m.Wife)].NumPartners = 1;
    }
    QByteArray per;
    for (int p = 1; p <= persons; ++p) per += people[size_t(p)].encode();
    writeFile(DataPath + files::Person, per);
    writeFile(DataPath + files::Marriage, mar);
    writeFile(DataPath + files::MarriageDetail, mce);
    Config.PersonCount = qint16(persons);
    Config.MarriageCount = qint16(Couples);
    DeletedCount = 0;
}

void BM_WriteLargestPageSet(benchmark::State& state) {
    QTemporaryDir dir;
    DataPath = dir.path() + "/work/";
    QDir().mkpath(DataPath);
    writeLargestFamily();
    int run = 0;
    for (auto _ : state) {
        // Each run writes into an empty folder, as after the earlier set
        // was deleted.
        state.PauseTiming();
        const QString out = dir.path() + QStringLiteral("/pages%1/").arg(++run);
        QDir().mkpath(out);
        state.ResumeTiming();
        WebPageState s;
        s.CoupleList = BuildCoupleList();
        s.doEvents = [] {};
        const PageSetResult r = WritePageSet(s, out);
        if (r.end != RunEnd::Finished || r.pagesWritten != Couples + 2) state.SkipWithError("not written");
    }
}
BENCHMARK(BM_WriteLargestPageSet)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
