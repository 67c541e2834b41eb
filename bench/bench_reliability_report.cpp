// The lab report's costs: the exact expected value of a network of 20 links
// and of the full mesh of ten stations (45 links) at every rank step, and
// the whole report of four calculated experiments, exact values included,
// laid out into a PDF in memory: 20 links each, and 45 (every pair of ten
// stations joined).
#include "calc/calculation.h"
#include "calc/clockseededuniform.h"
#include "calc/derivation.h"
#include "calc/exactvalue.h"
#include "calc/pointstats.h"
#include "calc/trials.h"
#include "common/report/reportcanvas.h"
#include "common/report/reportfile.h"
#include "report/labreport.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfWriter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

using namespace reliabilitylab;

namespace {

// n stations on a circle, joined pair by pair until `links` links are drawn.
void network(ExperimentStore &s, int e, int n, int links)
{
    s.selectExperiment(e);
    s.StationCount[e] = n;
    for (int i = 1; i <= n; ++i) {
        const double angle = 2 * M_PI * i / n;
        s.StationX[e][i] = int(395 + 240 * std::cos(angle));
        s.StationY[e][i] = int(260 + 240 * std::sin(angle));
    }
    int drawn = 0;
    for (int gap = 1; gap < n && drawn < links; ++gap)
        for (int i = 1; i <= n && drawn < links; ++i) {
            const int j = (i - 1 + gap) % n + 1;
            if (!s.Adjacency[e][i][j]) {
                s.Adjacency[e][i][j] = s.Adjacency[e][j][i] = 1;
                ++drawn;
            }
        }
}

// n stations, `links` links, K = 0.9, rank n − 1.
void exactValue(benchmark::State &state)
{
    const int n = int(state.range(0));
    const int links = int(state.range(1));
    auto s = std::make_unique<ExperimentStore>();
    s->initialiseForWorkWindow();
    network(*s, 1, n, links);
    s->AvailabilityPer100Km = 0.9;
    ComputeLinkLengths(*s);
    ComputeLinkAvailabilities(*s);
    const PointStatistics p = MeasurePoint(*s, 0.9, 1, n - 1);
    if (p.links.size() != links)
        state.SkipWithError("wrong number of links");
    for (auto _ : state) {
        QList<QList<double>> out;
        ExactValue::ExpectedPairs(p.stations, p.links, {p.linkAvailability}, n - 1, &out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(exactValue)
    ->Args({7, 20})
    ->Args({8, 20})
    ->Args({10, 20})
    ->Args({10, 45})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Each pair's chance of being joined: the walk from each station alone.
void pairProbabilities(benchmark::State &state)
{
    const int n = int(state.range(0));
    const int links = int(state.range(1));
    auto s = std::make_unique<ExperimentStore>();
    s->initialiseForWorkWindow();
    network(*s, 1, n, links);
    s->AvailabilityPer100Km = 0.9;
    ComputeLinkLengths(*s);
    ComputeLinkAvailabilities(*s);
    const PointStatistics p = MeasurePoint(*s, 0.9, 1, n - 1);
    for (auto _ : state) {
        QList<QList<double>> out;
        ExactValue::PairProbabilities(p.stations, p.links, p.linkAvailability, n - 1, &out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(pairProbabilities)->Args({10, 20})->Args({10, 45})->Unit(benchmark::kMillisecond)->UseRealTime();

// The link numbers of a full mesh of ten placed on its printed plan.
void planLabels(benchmark::State &state)
{
    auto s = std::make_unique<ExperimentStore>();
    s->initialiseForWorkWindow();
    network(*s, 1, 10, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(PlanLabels(*s, 1, PlanScale(510.0)));
}
BENCHMARK(planLabels)->Arg(20)->Arg(45)->Unit(benchmark::kMillisecond)->UseRealTime();

class Seeded : public ClockSeededUniform {
public:
    void seed() override { seedWith(42); }
};

// Four experiments, each a series of `points` values of K, 500 trials,
// rank n − 1: networks of 7, 8, 9 and 10 stations with 20 links each, or
// (full) four full meshes of ten stations, 45 links each.
struct FourExperiments {
    std::unique_ptr<ExperimentStore> store = std::make_unique<ExperimentStore>();
    SeriesStatistics stats;

    FourExperiments(int points, bool full)
    {
        store->initialiseForWorkWindow();
        const int sizes[] = {0, 7, 8, 9, 10};
        Seeded random;
        for (int e = 1; e <= 4; ++e) {
            const int n = full ? 10 : sizes[e];
            network(*store, e, n, full ? 45 : 20);
            for (int p = 0; p < points; ++p) {
                struct Field : TextField {
                    QString t;
                    QString text() const override { return t; }
                    void setText(const QString &v) override { t = v; }
                } k, rank, trials;
                k.t = QString::number(95 - 5 * p);
                rank.t = QString::number(n - 1);
                trials.t = QStringLiteral("500");
                CalcView view;
                view.edit1 = &k;
                view.edit2 = &rank;
                view.edit3 = &trials;
                RunCalculation(*store, view, random, &stats);
                // as the work window does in an idle step after each press
                stats.completeExact();
            }
        }
    }
};

void wholeReport(benchmark::State &state)
{
    FourExperiments lab(int(state.range(0)), state.range(1) == 45);
    ReportInput in;
    in.store = lab.store.get();
    in.statistics = &lab.stats;
    in.surname = QStringLiteral("Петров");
    in.group = QStringLiteral("ИКТ-21");
    in.when = QDateTime::currentDateTime();
    qint64 bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        LabReport::prepareDevice(writer);
        {
            LabReport::Canvas canvas(writer);
            DrawLabReport(canvas, in);
            pages = canvas.page();
        }
        bytes = buffer.size();
    }
    state.counters["pdf_bytes"] = double(bytes);
    state.counters["pages"] = pages;
}
// points per series, links per network
BENCHMARK(wholeReport)
    ->Args({1, 20})
    ->Args({3, 20})
    ->Args({5, 20})
    ->Args({1, 45})
    ->Args({3, 45})
    ->Args({5, 45})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
