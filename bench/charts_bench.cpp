// The descendants chart of the first person of the largest family the
// program allows, 12 generations with every item ticked, and the pedigree
// chart of its last-born person: the chart must build in under 2 s. A family
// whose chart outgrows the document is built to the page limit by itself and
// in the preview window, which must take no more than twice as long.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include "bench/benchmain.h"
#include "bench/largestfamily.h"
#include "bench/tempfolder.h"
#include "database/recordhelpers.h"
#include "platform/print/pagedocument.h"
#include "print/pagestart.h"
#include "print/printpreviewwindow.h"
#include "print/reportbuilders.h"
#include "print/reportcontext.h"

namespace {

// A chart's build with the page start connected, as the preview runs it.
struct Build {
    Build(OpenFamily& family, int printType) : family(family) {
        vars.report = ReportTypeOf(printType);
        items.otherItems.fill(1);
        ConnectPageStart(ctx, &doc);
    }
    OpenFamily& family;
    PageDocument doc;
    ReportItems items;
    PreviewVars vars;
    SilentReportHost host;
    ReportContext ctx{family, doc, items, vars, host};
};

// Twelve generations of the descendants of the family's person 1, each build
// checked by built (an error text when the chart is not what the benchmark
// measures).
template <typename Check>
void descendantsOfTheFirstPerson(OpenFamily& family, benchmark::State& state, Check built,
                                 int pageLimit = PageDocument::MaxPages) {
    family.selected.PerNum = 1;
    for (auto _ : state) {
        Build b(family, 2);
        b.doc.setPageLimit(pageLimit);
        const int generations = 12;
        b.vars.NumGenerations = generations;
        BuildDescendantsChart(b.ctx, generations);
        if (const char* error = built(b)) state.SkipWithError(error);
        state.counters["pages"] = b.doc.pageCount();
        state.counters["descendants"] = b.vars.DescendantCount;
    }
}

void BM_DescendantsChart(benchmark::State& state) {
    benchfamily::LargestFamily largest;
    descendantsOfTheFirstPerson(largest.family(), state, [](const Build& b) -> const char* {
        return b.doc.pageCount() < 100 || b.vars.DeepestGeneration != 11 ? "not built" : nullptr;
    });
}
BENCHMARK(BM_DescendantsChart)->Unit(benchmark::kMillisecond)->Iterations(3);

// A family whose descendants chart outgrows the document: twelve layers of
// 41 couples, each couple's children being the 41 husbands of the next layer,
// so the walk meets the same persons in ever more branches. The chart must
// stop soon after its last page is full rather than walk on through the
// remaining branches.
class WideFamily {
public:
    static constexpr int Layers = 12;
    static constexpr int PerLayer = limits::MaxKids;

    WideFamily() {
        m_family.folder = benchfolder::madePath(m_dir) + "/work/";
        QDir().mkpath(m_family.folder);
        InitMessages();
        const int persons = Layers * PerLayer * 2;
        std::vector<PersonRecord> people(size_t(persons) + 1);
        const auto husband = [](int layer, int i) { return layer * PerLayer * 2 + 2 * i + 1; };
        for (int p = 1; p <= persons; ++p) {
            PersonRecord& r = people[size_t(p)];
            r.PerNum = qint16(p);
            r.FamName = QStringLiteral("Wide");
            r.GivenNames = QStringLiteral("Person ") + QString::number(p);
            r.Sex = p % 2 ? QStringLiteral("M") : QStringLiteral("F");
            r.DOB = QStringLiteral("12 Mar 1901");
            r.DOD = QStringLiteral("1 Apr 1970");
            r.FirstNote = -1;
        }
        QByteArray mar, mce;
        int k = 0;
        for (int layer = 0; layer < Layers; ++layer) {
            for (int i = 0; i < PerLayer; ++i) {
                MarriageRecord m;
                m.MarNum = qint16(++k);
                m.Husband = qint16(husband(layer, i));
                m.Wife = qint16(husband(layer, i) + 1);
                if (layer + 1 < Layers) {
                    m.NumKids = qint16(PerLayer);
                    for (int c = 0; c < PerLayer; ++c) m.Kids[size_t(c)] = qint16(husband(layer + 1, c));
                }
                m_family.marriages[k] = m;
                mar += m.encode();
                MarriageDetailRecord d;
                d.MarriedDate = QStringLiteral("1 Jun 1925");
                mce += d.encode();
                people[size_t(m.Husband)].NumPartners = 1;
                people[size_t(m.Wife)].NumPartners = 1;
            }
        }
        QByteArray per;
        for (int p = 1; p <= persons; ++p) per += people[size_t(p)].encode();
        benchfamily::writeFile(m_family.folder + files::Person, per);
        benchfamily::writeFile(m_family.folder + files::Marriage, mar);
        benchfamily::writeFile(m_family.folder + files::MarriageDetail, mce);
        m_family.config.PersonCount = qint16(persons);
        m_family.config.MarriageCount = qint16(k);
        m_family.deletedCount = 0;
    }
    OpenFamily& family() { return m_family; }

private:
    QTemporaryDir m_dir;
    OpenFamily m_family;
};

void BM_DescendantsChartToThePageLimit(benchmark::State& state) {
    WideFamily wide;
    descendantsOfTheFirstPerson(
        wide.family(), state,
        [](const Build& b) -> const char* { return b.doc.isFull() ? nullptr : "the limit was not reached"; },
        int(state.range(0)));
}
BENCHMARK(BM_DescendantsChartToThePageLimit)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(PageDocument::MaxPages);

// The same chart as the user builds it: the preview window on the screen,
// the items panel's Preview pressed, until page 1 is shown.
void BM_DescendantsChartInThePreviewToThePageLimit(benchmark::State& state) {
    WideFamily wide;
    OpenFamily& family = wide.family();
    family.selected = PersonToShow(family, 1);
    for (auto _ : state) {
        PrintPreviewWindow w(family, ReportType::DescendantsChart);
        w.show();
        w.load();
        for (int i = 0; i < int(w.items().otherItems.size()); ++i) w.setOtherItem(i, 1);
        w.items().generations = QStringLiteral("12");
        w.document().setPageLimit(int(state.range(0)));
        auto* preview = w.findChild<QPushButton*>(QStringLiteral("Command14"));
        if (!preview) {
            state.SkipWithError("no Preview button");
            break;
        }
        preview->click();
        QApplication::processEvents();
        if (!w.document().isFull()) state.SkipWithError("the limit was not reached");
        state.counters["pages"] = w.document().pageCount();
        state.counters["descendants"] = w.vars().DescendantCount;
        state.PauseTiming();
        w.close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DescendantsChartInThePreviewToThePageLimit)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(PageDocument::MaxPages);

void BM_PedigreeChart(benchmark::State& state) {
    benchfamily::LargestFamily largest;
    largest.family().selected.PerNum = qint16(2 * benchfamily::Couples);
    for (auto _ : state) {
        Build b(largest.family(), 3);
        BuildPedigreeChart(b.ctx);
        if (b.doc.pageCount() != 1) state.SkipWithError("not built");
    }
}
BENCHMARK(BM_PedigreeChart)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return benchmain::run<QApplication>(argc, argv);
}
