// The descendants chart of the first person of the largest family the
// program allows: 14,999 persons descending from one couple over 12
// generations, every item of the chart ticked. The aim is under 2 s.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "database/messages.h"
#include "database/names.h"
#include "database/vars.h"
#include "platform/print/pagedocument.h"
#include "print/pagestart.h"
#include "print/reportbuilders.h"
#include "print/reportcontext.h"

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::abort();
}

// Person 1 and each descendant down to generation 10 marry a newcomer and
// have two children, every fifth couple three, until the persons run out;
// the last of them fill generation 11.
void writeDescendingFamily() {
    const int persons = limits::MaxPersons;
    std::vector<PersonRecord> people(size_t(persons) + 1);
    std::vector<int> generation(size_t(persons) + 1, 0);
    QByteArray mar, mce;
    int next = 2;
    int couples = 0;
    for (int p = 1; p <= persons && next <= persons; ++p) {
        if (generation[size_t(p)] >= 11 || people[size_t(p)].NumPartners != 0) continue;
        const int partner = next++;
        MarriageRecord m;
        m.MarNum = qint16(++couples);
        m.Husband = qint16(p);
        m.Wife = qint16(partner);
        generation[size_t(partner)] = -1;  // married in: never a parent of a further couple
        people[size_t(partner)].NumPartners = 1;
        people[size_t(p)].NumPartners = 1;
        const int kids = couples % 5 ? 2 : 3;
        for (int i = 0; i < kids && next <= persons; ++i) {
            generation[size_t(next)] = generation[size_t(p)] + 1;
            m.Kids[size_t(m.NumKids++)] = qint16(next++);
        }
        MarIdx[couples] = m;
        mar += m.encode();
        MarriageDetailRecord d;
        d.MarriedDate = QStringLiteral("1 Jun 1925");
        d.MarriedAt = QStringLiteral("The church of ") + QString::number(couples);
        mce += d.encode();
    }
    QByteArray per;
    for (int p = 1; p <= persons; ++p) {
        PersonRecord& r = people[size_t(p)];
        const QString n = QString::number(p);
        r.PerNum = qint16(p);
        r.FamName = QStringLiteral("Family%1").arg(p % 700);
        r.GivenNames = QStringLiteral("Given Names ") + n;
        r.Sex = generation[size_t(p)] < 0 ? QStringLiteral("F") : QStringLiteral("M");
        r.DOB = QStringLiteral("12 Mar 1901");
        r.DOD = p % 3 ? QStringLiteral("1 Apr 1970") : QString();
        r.BirthPlace = QStringLiteral("Birth place ") + n;
        r.DeathPlace = QStringLiteral("Death place ") + n;
        r.FirstNote = -1;
        per += r.encode();
    }
    writeFile(DataPath + files::Person, per);
    writeFile(DataPath + files::Marriage, mar);
    writeFile(DataPath + files::MarriageDetail, mce);
    Config.PersonCount = qint16(persons);
    Config.MarriageCount = qint16(couples);
    SelectedRec = people[1];
}

void BM_DescendantsChart(benchmark::State& state) {
    QTemporaryDir dir;
    DataPath = dir.path() + "/work/";
    QDir().mkpath(DataPath);
    InitMessages();
    writeDescendingFamily();
    for (auto _ : state) {
        PageDocument doc;
        doc.setPaperSize(paper::A4);
        ReportItems items;
        items.chkPrintStyle3.fill(1);
        PreviewVars vars;
        vars.PrintType = 2;
        SilentReportHost host;
        ReportContext ctx{doc, items, vars, host};
        ConnectPageStart(ctx, &doc);
        int generations = 12;
        int firstPage = 1;
        vars.NumGenerations = generations;
        BuildDescendantsChart(ctx, generations, firstPage);
        if (doc.pageCount() < 1 || vars.DeepestGeneration != 11) state.SkipWithError("not built");
        state.counters["pages"] = doc.pageCount();
        state.counters["descendants"] = vars.DescendantCount;
    }
}
BENCHMARK(BM_DescendantsChart)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Fonts need the application; scripts/bench runs it offscreen.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
