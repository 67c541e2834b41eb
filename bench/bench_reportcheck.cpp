// The check of reports: one report of four full-mesh experiments (ten
// stations, 45 links) with five points each, N = 500, L = 9 — the largest a
// student can make — and thirty such reports in one run, on one core. Each
// report is saved through the labs' report code and read back from its file.
#include "calc/calculation.h"
#include "calc/clockseededuniform.h"
#include "calc/pointstats.h"
#include "check/reportcheck.h"
#include "common/report/reportcanvas.h"
#include "common/report/reportfile.h"
#include "report/labdata.h"
#include "report/labreport.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <memory>

using namespace reliabilitylab;

namespace {

// Lets RunCalculation take its inputs from plain strings through the TextField interface, so a
// report can be calculated without a window.
class Field : public TextField {
public:
    QString value;
    QString text() const override { return value; }
    void setText(const QString &text) override { value = text; }
};

// One student's largest report, saved at `path`.
bool saveLargest(const QString &path, int student)
{
    auto store = std::make_unique<ExperimentStore>();
    store->initialiseForWorkWindow();
    SeriesStatistics stats;
    ClockSeededUniform random;
    for (int e = 1; e <= Limits::Experiments; ++e) {
        store->selectExperiment(e);
        const int n = Limits::Stations;
        store->StationCount[e] = n;
        for (int k = 0; k < n; ++k) {
            // The radii shrink with e, so the four networks differ in link lengths: experiment 1
            // uses 190 by 210, experiment 2 uses 180 by 200. Station k = 0 of experiment 1 lands
            // at (585, 260) and is stored at index 1, as station numbers start at 1.
            store->StationX[e][k + 1] = 395 + int((200 - 10 * e) * std::cos(k * 2 * M_PI / n));
            store->StationY[e][k + 1] = 260 + int((220 - 10 * e) * std::sin(k * 2 * M_PI / n));
        }
        // Visiting only b > a meets each pair once, 10 * 9 / 2 = 45 links, and both halves are
        // written to keep the matrix symmetric.
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b)
                store->Adjacency[e][a][b] = store->Adjacency[e][b][a] = 1;
        for (int p = 0; p < 5; ++p) {
            Field k, rank, trials;
            // K is entered in percent: 95, 90, 85, 80 and 75 for the five points.
            k.value = QString::number(95 - 5 * p);
            rank.value = QString::number(n - 1);
            trials.value = QStringLiteral("500");
            CalcView view;
            // The view holds bare pointers to this pass's fields, so it must not be used after the
            // pass ends.
            view.edit1 = &k;
            view.edit2 = &rank;
            view.edit3 = &trials;
            RunCalculation(*store, view, random, &stats);
            stats.completeExact();
        }
    }
    ReportInput in;
    // Only pointers are stored here; store and stats must live until writePdf returns.
    in.store = store.get();
    in.statistics = &stats;
    in.surname = QStringLiteral("Студент%1").arg(student);
    in.group = QStringLiteral("ИКТ-21");
    in.when = QDateTime::currentDateTime();
    // The drawn pages and the attached data come from the same input, so they describe the same
    // experiments.
    return LabReport::writePdf(path, [&](LabReport::Canvas &c) { DrawLabReport(c, in); }, LabReportTitle(),
                               [&] { return LabData::AttachmentOf(in); });
}

// Owns the folder the paths point into: the files are removed with it, so it must outlive every
// check.
struct Reports {
    QTemporaryDir dir;
    QStringList paths;
    explicit Reports(int count)
    {
        for (int i = 0; i < count; ++i) {
            const QString p = dir.filePath(QStringLiteral("report%1.pdf").arg(i));
            if (!saveLargest(p, i))
                std::abort();
            paths << p;
        }
    }
};

void checkReports(benchmark::State &state)
{
    // Built before the timed loop, so calculating and saving the reports is not measured.
    Reports reports(int(state.range(0)));
    for (auto _ : state) {
        const reportcheck::CheckRun run = reportcheck::CheckFiles(reports.paths);
        if (!run.allGood())
            state.SkipWithError(qPrintable(reportcheck::LineOf(run.files.first())));
    }
}
// reports checked in one run
BENCHMARK(checkReports)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Must precede the application object, which chooses its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
