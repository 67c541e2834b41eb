// Start-up of the test window (reading and checking vopros.txt) with the
// shipped question file and with the largest file the program accepts: the
// shipped questions repeated up to the 4 MB bound. The difference of the two
// is what a large question file adds to the program's start-up. Runs on the
// offscreen platform with the run folder's vopros.txt (LAB_RUN_DIR, or ../run
// beside this program).
#include "common/core/datafile.h"
#include "common/core/messages.h"
#include "windows/tform2.h"

#include "benchrun.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace reliabilitylab;

namespace {

QString g_shipped;  // folder with the shipped vopros.txt
QString g_largest;  // folder with the largest accepted one

// The shipped file's grade table, then its questions again and again, up to
// the bound.
QByteArray largestFile(const QByteArray &shipped)
{
    const QByteArray mark("\r\n.\r\n");
    qsizetype end = shipped.indexOf(mark);
    QByteArray eol = "\r\n";
    if (end < 0) {
        end = shipped.indexOf("\n.\n");
        eol = "\n";
    }
    const qsizetype split = end + 2 * eol.size() + 1; // after the grade table's "."
    const QByteArray head = shipped.left(split);
    QByteArray questions = shipped.mid(split);
    if (!questions.endsWith(eol))
        questions += eol;
    QByteArray out = head;
    while (out.size() + questions.size() <= DataFile::TextLimit)
        out += questions;
    return out;
}

void BM_TestWindowStart(benchmark::State &state)
{
    const QString dir = state.range(0) ? g_largest : g_shipped;
    const QString saved = QDir::currentPath();
    QDir::setCurrent(dir);
    Messages::Recorder quiet;
    for (auto _ : state) {
        TForm2 w;
        benchmark::DoNotOptimize(&w);
    }
    QDir::setCurrent(saved);
    state.SetLabel(QFileInfo(dir + "/vopros.txt").size() > 100000 ? "largest accepted"
                                                                    : "shipped");
    if (!quiet.texts.isEmpty())
        state.SkipWithError(qPrintable(quiet.texts.join(QLatin1Char('|'))));
}
BENCHMARK(BM_TestWindowStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString run = benchRunDir();
    QFile shipped(run + QStringLiteral("/vopros.txt"));
    if (!shipped.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no vopros.txt in %s\n", qPrintable(run));
        return 1;
    }
    const QByteArray bytes = shipped.readAll();
    QTemporaryDir largest;
    QFile big(largest.filePath(QStringLiteral("vopros.txt")));
    if (!big.open(QIODevice::WriteOnly) || big.write(largestFile(bytes)) < 0)
        return 1;
    big.close();
    // the pictures the questions name are found beside the file
    QFile::link(run + QStringLiteral("/images"), largest.filePath(QStringLiteral("images")));
    g_shipped = run;
    g_largest = largest.path();
    std::fprintf(stderr, "largest accepted file: %lld bytes\n", (long long)big.size());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
