// The first page of a run: loading the page engine module, creating its view
// and showing a local page until it has loaded, on the offscreen platform;
// then a further view and page once the engine is loaded. Pages come from the
// run folder (LAB_RUN_DIR, or ../run beside this program).
#include "common/web/pageview.h"
#include "common/web/websetup.h"

#include "benchrun.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

QString pagePath()
{
    const QString run = benchRunDir();
    return QDir(run).absoluteFilePath(QStringLiteral("Texts/2.htm"));
}

// Shows the page in a new view; the times until showFile() returns (the
// window's thread blocked) and until the page has loaded.
bool showPage(double *blocked, double *loaded, bool prepared = false)
{
    auto *view = new PageView();
    view->resize(797, 502);
    view->show();
    if (prepared) {
        // made ready while the student reads the screen
        PageView::setPrepareAhead(true);
        view->prepareEngine();
        QEventLoop idle;
        QTimer::singleShot(3000, &idle, &QEventLoop::quit);
        idle.exec();
    }
    QEventLoop loop;
    bool ok = false;
    QObject::connect(view, &PageView::pageLoaded, &loop, [&](bool result) {
        ok = result;
        loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    view->showFile(pagePath());
    *blocked = clock.nsecsElapsed() / 1e9;
    loop.exec();
    *loaded = clock.nsecsElapsed() / 1e9;
    delete view;
    return ok;
}

void reportPage(benchmark::State &state, bool prepared = false)
{
    double blocked = 0, loaded = 0, blockedSum = 0;
    for (auto _ : state) {
        if (!showPage(&blocked, &loaded, prepared)) {
            state.SkipWithError("the page did not load");
            break;
        }
        state.SetIterationTime(loaded);
        blockedSum += blocked;
    }
    state.counters["blocked_ms"] = benchmark::Counter(blockedSum * 1e3 / double(state.iterations()));
}

void BM_FirstPage(benchmark::State &state) { reportPage(state); }
// Runs first: only one page of a run is the first.
BENCHMARK(BM_FirstPage)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The first page in a view whose engine was prepared in idle time; run it
// alone (--benchmark_filter=BM_FirstPagePrepared): only one page of a run is
// the first.
void BM_FirstPagePrepared(benchmark::State &state) { reportPage(state, true); }
BENCHMARK(BM_FirstPagePrepared)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FurtherView(benchmark::State &state) { reportPage(state); }
BENCHMARK(BM_FurtherView)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    WebSetup::prepareBeforeApplication();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
