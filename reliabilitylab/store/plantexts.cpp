/*
 * Turns an experiment's network, the plan cursor and the result series into Russian sentences,
 * reading the store and changing nothing in it. FullPlanText joins the other two plan texts, while
 * PlanCursorText and ChartText stand alone. Experiment numbers are checked before they index an
 * array, and counts from the store are clamped before they bound a loop.
 */
#include "store/plantexts.h"
#include "store/experimentnames.h"
#include "calc/derivation.h"
#include "common/core/numberformat.h"

#include <QStringList>

namespace reliabilitylab {

QString PlanText(const ExperimentStore &store, int e)
{
    if (e < 1 || e > Limits::Experiments)
        return QStringLiteral("Плана нет.");
    // Keeps the loops within slots 1..10: a stored count of 12 is read as 10, and -1 as 0.
    const int n = qBound(0, store.StationCount[e], Limits::Stations);
    if (n == 0)
        return QStringLiteral("Станций нет.");
    QStringList links;
    // Starting j past i visits each pair once and skips a station paired with itself. A link set
    // in either direction counts, so Adjacency[e][3][1] alone gives "1–3".
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (store.Adjacency[e][i][j] || store.Adjacency[e][j][i])
                links << QStringLiteral("%1–%2").arg(i).arg(j);
    return QStringLiteral("Станций: %1. ").arg(n)
           + (links.isEmpty() ? QStringLiteral("Соединений нет.")
                              : QStringLiteral("Соединения: ") + links.join(QStringLiteral(", "))
                                    + QLatin1Char('.'));
}

QString PlanDetailText(const ExperimentStore &store, int e)
{
    if (e < 1 || e > Limits::Experiments)
        return QString();
    const int n = qBound(0, store.StationCount[e], Limits::Stations);
    QStringList parts;
    for (int i = 1; i <= n; ++i)
        parts << QStringLiteral("Станция %1: %2, %3.").arg(i).arg(store.StationX[e][i]).arg(store.StationY[e][i]);
    // The same pair order and link test as in PlanText, so both texts name the same links in the
    // same sequence.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (store.Adjacency[e][i][j] || store.Adjacency[e][j][i])
                parts << QStringLiteral("Соединение %1–%2: %3 км.").arg(i).arg(j).arg(LinkLengthKm(store, e, i, j));
    return parts.join(QLatin1Char(' '));
}

QString FullPlanText(const ExperimentStore &store, int e)
{
    // Empty for a bad experiment number or no stations; PlanText's short answer then stands
    // without a trailing space.
    const QString details = PlanDetailText(store, e);
    return PlanText(store, e) + (details.isEmpty() ? QString() : QLatin1Char(' ') + details);
}

QString PlanCursorText(const ExperimentStore &store, int x, int y, int here, int picked)
{
    QString text = here == 0 ? QStringLiteral("Курсор: %1, %2.").arg(x).arg(y)
                             : QStringLiteral("Курсор на станции %1: %2, %3.").arg(here).arg(x).arg(y);
    if (store.PendingLinkStart != 0)
        text += QStringLiteral(" Начало соединения: станция %1.").arg(store.PendingLinkStart);
    if (picked != 0)
        text += QStringLiteral(" Для переноса выбрана станция %1.").arg(picked);
    return text;
}

QString ChartText(const ExperimentStore &store, int e, int rank)
{
    if (e < 1 || e > Limits::Experiments)
        return QStringLiteral("Опыт не выбран.");
    // The series keeps ten rank steps, so a rank of 15 reads ten. Rank 0 leaves only the K values.
    const int steps = qBound(0, rank, Limits::SeriesRankSteps);
    const int points = qBound(0, store.SeriesLength[e], Limits::SeriesPoints);
    QString text = ExperimentName(e) + QStringLiteral(".");
    if (points == 0)
        return text + QStringLiteral(" Точек нет.");
    for (int k = 1; k <= points; ++k) {
        // The last % of the pattern has no digit after it, so arg() leaves it as the percent sign.
        QStringList ranks;
        for (int r = 1; r <= steps; ++r)
            ranks << QStringLiteral("ранг %1 — %2 %")
                         .arg(r)
                         .arg(NumberFormat::real(store.SeriesNormalised[e][k][r]));
        text += QStringLiteral(" K = ") + NumberFormat::real(store.SeriesAvailability[e][k])
                + (ranks.isEmpty() ? QString() : QStringLiteral(": ") + ranks.join(QStringLiteral(", ")))
                + QLatin1Char('.');
    }
    return text;
}

} // namespace reliabilitylab
