#pragma once
// Calculated experiments for the report's tests, and reading a PDF back.
#include "calc/tests/calcfixture.h"
#include "calc/pointstats.h"
#include "common/core/numberformat.h"

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

namespace reliabilitylab {

// The clock generator with a fixed seed at every calculation.
class FixedSeed : public ClockSeededUniform {
public:
    explicit FixedSeed(quint64 s) : value(s) {}
    void seed() override { seedWith(value); }
    quint64 value;
};

struct Station {
    int x, y;
};

// Experiment e with the stations and links given (stations numbered from 1).
inline void drawPlan(ExperimentStore &s, int e, const QList<Station> &stations, const QList<QPair<int, int>> &links)
{
    s.selectExperiment(e);
    s.StationCount[e] = int(stations.size());
    for (int k = 0; k < stations.size(); ++k) {
        s.StationX[e][k + 1] = stations[k].x;
        s.StationY[e][k + 1] = stations[k].y;
    }
    for (const auto &l : links)
        s.Adjacency[e][l.first][l.second] = s.Adjacency[e][l.second][l.first] = 1;
}

// One row of the result table as the count grid shows it: K, rank step,
// mean, percent.
struct ShownRow {
    QString k, step, mean, percent;
};

// One calculation of the current experiment as the work window runs it,
// keeping the point's statistics; returns the count grid's rows.
inline QList<ShownRow> calculate(ExperimentStore &s, SeriesStatistics &stats, const QString &kDigits, int trials,
                                 int rank, quint64 seed)
{
    PlainControls controls(kDigits, QString::number(rank), QString::number(trials));
    CalcView view = controls.view();
    FixedSeed random(seed);
    RunCalculation(s, view, random, &stats);
    QList<ShownRow> rows;
    const QString k = NumberFormat::real(kDigits.toInt() / std::pow(10.0, kDigits.size()));
    for (int r = 1; r <= rank; ++r)
        rows.append({k, QString::number(r), controls.grid7.cell(1, r), controls.grid7.cell(2, r)});
    return rows;
}

// The text of a PDF as pdftotext lays it out, one string a line with runs of
// spaces made single.
inline QStringList pdfLines(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {QStringLiteral("pdftotext (poppler-utils) failed: ") + QString::fromLocal8Bit(p.readAllStandardError())};
    QStringList lines;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines;
}

// The cells of a row, space-separated, appear in this order on one line.
inline bool hasRow(const QStringList &lines, const QStringList &cells)
{
    const QString wanted = cells.join(QLatin1Char(' ')).simplified();
    for (const QString &line : lines)
        if ((QLatin1Char(' ') + line + QLatin1Char(' ')).contains(QLatin1Char(' ') + wanted + QLatin1Char(' ')))
            return true;
    return false;
}

// Page `page` of a PDF rendered at `dpi`.
inline QImage pdfPage(const QString &pdf, int page, int dpi, const QString &folder)
{
    const QString base = folder + QStringLiteral("/page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), QStringLiteral("-singlefile"), pdf, base});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QImage();
    return QImage(base + QStringLiteral(".png"));
}

} // namespace reliabilitylab
