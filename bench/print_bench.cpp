// A long report: 500 pages of text, lines and table rows, built into the page
// document and then written as a PDF file. The aim is under 0.5 s to build
// and under 5 s to write.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "bench/benchmain.h"
#include "bench/tempfolder.h"
#include "platform/print/pagedocument.h"
#include "platform/print/pagerenderer.h"

namespace {

constexpr int Pages = 500;

// What a list report does: a footer at every page start, then per person a
// name line, a wrapped paragraph, a table row and a rule, until 500 pages
// are full.
void buildReport(PageDocument& doc) {
    doc.setPaperSize(paper::A4);
    doc.setFontName(QStringLiteral("Arial"));
    doc.setFontSize(10);
    doc.setFooter(QStringLiteral("||Page  1"));
    doc.startDoc();
    const double lastRoom = doc.pageHeight() - doc.marginBottom() - 1500;
    for (int person = 1; doc.pageCount() < Pages || doc.currentY() < lastRoom; ++person) {
        const QString n = QString::number(person);
        doc.setFontBold(true);
        doc.printText(QStringLiteral("SMITH, John William ") + n + QStringLiteral("\r\n"));
        doc.setFontBold(false);
        doc.printParagraph(
            QStringLiteral("Born 12 Mar 1901 at Little Harbour, Nova Scotia; married ") + n +
            QStringLiteral(" Jun 1925 at St Mary's church; occupation fisherman and boat builder."));
        doc.addTableRow(QStringLiteral("700|5000|3000|~") + n +
                        QStringLiteral(".|JONES, Mary Ann|1903 - 1980"));
        doc.setPenWidth(person % 2 ? 0 : 20);
        doc.drawLine(doc.marginLeft(), doc.currentY() + 40, doc.pageWidth() - doc.marginRight(),
                     doc.currentY() + 40);
        doc.setCurrentY(doc.currentY() + 100);
    }
    doc.endDoc();
}

void BM_BuildReport(benchmark::State& state) {
    for (auto _ : state) {
        PageDocument doc;
        QObject::connect(&doc, &PageDocument::pageStart, &doc,
                         [&doc] { doc.setFooter(QStringLiteral("||Page  %1").arg(doc.pageCount())); });
        buildReport(doc);
        benchmark::DoNotOptimize(doc.pageCount());
        state.counters["pages"] = doc.pageCount();
    }
}
BENCHMARK(BM_BuildReport)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WritePdf(benchmark::State& state) {
    PageDocument doc;
    buildReport(doc);
    QTemporaryDir dir;
    const QString path = benchfolder::madePath(dir) + QStringLiteral("/report.pdf");
    for (auto _ : state) {
        if (!pagerender::writePdf(doc, path, 1, doc.pageCount()))
            state.SkipWithError("the PDF was not written");
    }
    state.counters["pages"] = doc.pageCount();
}
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    return benchmain::run<QGuiApplication>(argc, argv);
}
