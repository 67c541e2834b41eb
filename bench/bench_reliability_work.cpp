// Pressing "Расcчитать" in the work window at the largest workload: ten
// stations joined by all 45 links, N = 500, L = 9, with the grids and the
// result chart. Runs on the offscreen platform from the run folder
// (LAB_RUN_DIR, or ../run beside this program).
#include "windows/forms.h"
#include "common/core/messages.h"
#include "store/store.h"
#include "windows/tform4.h"

#include "benchrun.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cmath>

using namespace reliabilitylab;

namespace {

void largestNetwork()
{
    ExperimentStore &s = theStore();
    const int e = s.CurrentExperiment;
    s.StationCount[e] = Limits::Stations;
    for (int k = 1; k <= Limits::Stations; ++k) {
        // on a circle over the plan area
        const double a = 2 * M_PI * k / Limits::Stations;
        s.StationX[e][k] = 395 + int(300 * std::cos(a));
        s.StationY[e][k] = 260 + int(220 * std::sin(a));
    }
    for (int i = 1; i <= Limits::Stations; ++i)
        for (int j = 1; j <= Limits::Stations; ++j)
            s.Adjacency[e][i][j] = i != j ? 1 : 0;
}

void prepare(TForm4 *w)
{
    largestNetwork();
    w->Edit1->setText(QStringLiteral("95"));
    w->Edit3->setText(QStringLiteral("500"));
    w->Edit2->setText(QStringLiteral("9"));
}

void BM_CalculateHandler(benchmark::State &state)
{
    TForm4 *w = forms().form4;
    prepare(w);
    Messages::Recorder quiet;
    for (auto _ : state)
        w->BitBtn2Click();
    if (!quiet.texts.isEmpty())
        state.SkipWithError(qPrintable(quiet.texts.join(QLatin1Char('|'))));
}
BENCHMARK(BM_CalculateHandler)->Unit(benchmark::kMillisecond);

// The same press with the window on screen, including the repaint of the
// grids and the chart that follows it.
void BM_CalculateAndRepaint(benchmark::State &state)
{
    TForm4 *w = forms().form4;
    prepare(w);
    w->show();
    QApplication::processEvents();
    Messages::Recorder quiet;
    for (auto _ : state) {
        w->BitBtn2Click();
        w->repaint();
        QApplication::processEvents();
    }
    w->hide();
    if (!quiet.texts.isEmpty())
        state.SkipWithError(qPrintable(quiet.texts.join(QLatin1Char('|'))));
}
BENCHMARK(BM_CalculateAndRepaint)->Unit(benchmark::kMillisecond);

// Switching to a calculated experiment: all seven grids and the chart.
void BM_SwitchToCalculated(benchmark::State &state)
{
    TForm4 *w = forms().form4;
    prepare(w);
    Messages::Recorder quiet;
    w->BitBtn2Click();
    for (auto _ : state)
        w->ComboBox1Change();
    if (!quiet.texts.isEmpty())
        state.SkipWithError(qPrintable(quiet.texts.join(QLatin1Char('|'))));
}
BENCHMARK(BM_SwitchToCalculated)->Unit(benchmark::kMillisecond);

// One tick of the plan preview when nothing changed (the idle case).
void BM_IdlePreviewTick(benchmark::State &state)
{
    TForm4 *w = forms().form4;
    largestNetwork();
    w->Timer1Timer();
    for (auto _ : state)
        w->Timer1Timer();
}
BENCHMARK(BM_IdlePreviewTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString run = benchRunDir();
    if (!QDir::setCurrent(run)) {
        std::fprintf(stderr, "no run folder %s\n", qPrintable(run));
        return 1;
    }
    Messages::Recorder startup;
    createAllForms();
    forms().form4->Timer1->stop();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    destroyAllForms();
    return 0;
}
