// The person list picker over the largest family the program allows (14,999
// persons): each fill of the list, in each of the four orders, and the
// connect candidates. The list must show without a visible pause: the aim is
// well under 300 ms for each.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/benchmain.h"
#include "bench/tempfolder.h"
#include "database/hooks.h"
#include "database/names.h"
#include "database/openfamily.h"
#include "database/personlist.h"
#include "database/vars.h"
#include "editing/personpicker.h"
#include "platform/gui/listcontrol.h"

namespace {

const char* const kFamilies[] = {"SMITH", "Jones", "BROWN", "Taylor", "WILSON", "Evans", "THOMAS", "Roberts"};
const char* const kGiven[] = {"John", "Mary", "Alan", "beth", "Peter", "Susan", "Zed", "Ann", "Tom"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Dates of every kind the birth-date order tells apart.
QString birthDate(int k) {
    switch (k % 7) {
        case 0:
            return QStringLiteral("? ??? ????");
        case 1:
            return QString();
        case 2:
            return QString::fromLatin1(kMonths[k % 12]);
        case 3:
            return QString::number(1700 + k % 300);
        default:
            return QStringLiteral("%1 %2 %3").arg(1 + k % 28).arg(kMonths[k % 12]).arg(1700 + k % 300);
    }
}

// A family of its own in a private folder.
struct ListedFamily {
    QTemporaryDir dir;
    OpenFamily family;

    ListedFamily() {
        family.folder = benchfolder::madePath(dir) + "/";
        AppDataPath = family.folder;
        QByteArray persons;
        const int count = limits::MaxPersons;
        for (int k = 1; k <= count; ++k) {
            PersonRecord p;
            p.PerNum = qint16(k);
            p.FamName = QString::fromLatin1(kFamilies[(k * 7) % 8]) + QString::number(k % 97);
            p.GivenNames = QString::fromLatin1(kGiven[k % 9]) + QStringLiteral(" ") + QString::number(k % 31);
            p.Sex = k % 3 == 0 ? QString() : (k % 2 ? QStringLiteral("M") : QStringLiteral("F"));
            p.DOB = birthDate(k);
            p.DOD = k % 4 ? QString() : QStringLiteral("1 Jan 1990");
            p.Deleted = k % 50 == 0 ? -1 : 0;
            p.FirstNote = -1;
            persons += p.encode();
        }
        // Pairs of parents with two children each, the rest parentless.
        int m = 0;
        for (int k = 1; k + 3 <= count && m < limits::MaxMarriages; k += 4) {
            MarriageRecord r;
            r.MarNum = qint16(++m);
            r.Husband = qint16(k);
            r.Wife = qint16(k + 1);
            r.NumKids = 2;
            r.Kids[0] = qint16(k + 2);
            r.Kids[1] = qint16(k + 3);
            family.marriages[m] = r;
        }
        QFile f(family.folder + files::Person);
        if (!f.open(QIODevice::WriteOnly) || f.write(persons) != persons.size())
            qFatal("cannot write persons");
        family.config.PersonCount = qint16(count);
        family.config.MarriageCount = qint16(m);
        family.selected = PersonRecord::decode(persons.constData());
    }
};

OpenFamily& listedFamily() {
    static ListedFamily f;
    return f.family;
}

void BM_FillPersonList(benchmark::State& state) {
    PersonPicker picker(listedFamily());
    for (auto _ : state) {
        picker.fillPersonList(int(state.range(0)), 0);
        benchmark::DoNotOptimize(picker.personList()->lineText(0));
    }
    state.counters["lines"] = picker.personList()->count();
}
BENCHMARK(BM_FillPersonList)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_FillConnectList(benchmark::State& state) {
    PersonPicker picker(listedFamily());
    picker.setConnectRole(state.range(0) == 0   ? RelativeRole::Child
                          : state.range(0) == 1 ? RelativeRole::Partner
                                                : RelativeRole::None);
    for (auto _ : state) {
        picker.fillConnectList();
        benchmark::DoNotOptimize(picker.personList()->count());
    }
    state.counters["lines"] = picker.personList()->count();
}
BENCHMARK(BM_FillConnectList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The candidate pass with the window's events let run before every record,
// as the main window's hook does.
void BM_FillConnectListPumpingEvents(benchmark::State& state) {
    OpenFamily& family = listedFamily();
    struct Pumping : MainWindowHooks {
        void processEvents() override { QCoreApplication::processEvents(); }
    } pumping;
    installMainWindowHooks(&pumping);
    PersonPicker picker(family);
    picker.setConnectRole(RelativeRole::Child);
    picker.show();
    for (auto _ : state) picker.fillConnectList();
    installMainWindowHooks(nullptr);
}
BENCHMARK(BM_FillConnectListPumpingEvents)->Unit(benchmark::kMillisecond);

// Typing one letter: the search runs over every line.
void BM_TypedSearch(benchmark::State& state) {
    PersonPicker picker(listedFamily());
    picker.fillPersonList(OrderFamilyName, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            picker.personList()->search(QStringLiteral("WILSON9"), ListControl::PrefixOfLine));
}
BENCHMARK(BM_TypedSearch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchmain::run<QApplication>(argc, argv);
}
