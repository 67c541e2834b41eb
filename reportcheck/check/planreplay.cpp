/*
 * Repeats the plan check from the recorded plan and typed sums, then compares at three places: the
 * recorded outcome with the repeated one, the data's own table with rows rebuilt from the plan,
 * and the page text with the verdict and those rows. A difference is added to the list and the
 * work goes on, so one run reports them all.
 */
#include "check/planreplay.h"

#include "common/core/numberformat.h"
#include "check/pagematch.h"

#include <QLocale>
#include <algorithm>

namespace reportcheck {

using namespace channelplanlab;

namespace {

QString verdictOf(const PlanCheck &c)
{
    return PlanVerdict(c);
}

} // namespace

PlanCheckResult CheckPlanReport(const PlanData::Report &data, const PdfReport &pdf)
{
    PlanCheckResult result;
    // The default locale belongs to the whole process. It is changed here for the report's number
    // formats and put back at the end, so a return added in between would have to restore it too.
    const QLocale previous;
    QLocale::setDefault(data.locale.isEmpty() ? previous : QLocale(data.locale));
    QStringList &diff = result.differences;
    PlanModel model = data.model;
    // Sorted before the check and the rows are made, because row i + 1 of the data's table is
    // later compared with path i by position alone.
    model.SortWays();
    result.paths = int(model.Ways.size());

    // the check run again on the plan and the sums row it read
    PlanCheck replay;
    // A check that was not done leaves replay in its initial state, and the comparisons below then
    // run against that.
    if (data.check.done)
        replay = CheckPlan(model, data.check.typed);
    const QString recorded = verdictOf(data.check);
    const QString again = verdictOf(replay);
    if (data.check.done != replay.done || data.check.admissible != replay.admissible
        || data.check.inadmissible != replay.inadmissible)
        diff << QStringLiteral("Проверка плана: в данных отчёта «%1», пересчёт — «%2»").arg(recorded, again);
    if (data.check.messages != replay.messages)
        diff << QStringLiteral("Проверка плана: сообщения в данных отчёта «%1», пересчёт — «%2»")
                    .arg(data.check.messages.join(QStringLiteral(" / ")), replay.messages.join(QStringLiteral(" / ")));
    if (data.check.residualsComputed && replay.residualsComputed) {
        for (int d = 0; d < model.Links.size() && d < replay.residuals.size(); ++d) {
            // A residual absent from the data counts as 0: with three recorded for four links, the
            // fourth is compared as 0.
            const qint32 was = d < data.check.residuals.size() ? data.check.residuals[d] : 0;
            if (was != replay.residuals[d])
                diff << QStringLiteral("Линия %1-%2: остаток в данных отчёта %3, пересчёт — %4")
                            .arg(model.Links[d].NodeA)
                            .arg(model.Links[d].NodeB)
                            .arg(was)
                            .arg(replay.residuals[d]);
        }
    }
    if (!pdf.squeezed.contains(Squeezed(again)))
        diff << QStringLiteral("Проверка плана: в тексте отчёта нет итога «%1»").arg(again);

    // the paths table: a row per path from the plan, then the sums rows as typed
    QList<ExpectedRow> rows;
    const QStringList header = data.table.value(0);
    for (const TWays &w : model.Ways) {
        QStringList cells{NumberFormat::integer(w.StartNode), NumberFormat::integer(w.EndNode),
                          NumberFormat::integer(w.WayNo)};
        for (const TLink &l : model.Links) {
            // The cell stays blank when the path has no such link or the link's InWay is not set.
            const int k = w.linkJoining(l.NodeA, l.NodeB);
            cells << (k >= 0 && l.InWay ? NumberFormat::integer(w.Links[k].Amount) : QString());
        }
        rows << ExpectedRow{cells, header,
                            QStringLiteral("путь %1 пары %2-%3").arg(w.WayNo).arg(w.StartNode).arg(w.EndNode)};
    }
    // Row 0 is the header and the paths follow it, so the sums rows begin at 1 + the number of
    // paths. They are taken as typed and only looked for on the page.
    for (int r = 1 + int(model.Ways.size()); r < data.table.size(); ++r)
        rows << ExpectedRow{data.table[r], header, QStringLiteral("строка остатков")};
    // what the data's own table says of the paths
    for (int i = 0; i < model.Ways.size() && i + 1 < data.table.size(); ++i) {
        QStringList printed = data.table[i + 1];
        QStringList wanted = rows[i].cells;
        for (QString &c : printed)
            c = Squeezed(c);
        for (QString &c : wanted)
            c = Squeezed(c);
        // Blank cells missing at the end of a recorded row are no difference. If eight are wanted,
        // a row of six gains two blanks, and of a row of nine only the first eight are compared.
        while (printed.size() < wanted.size())
            printed << QString();
        if (printed.mid(0, wanted.size()) != wanted)
            diff << QStringLiteral("Таблица путей, %1: в данных отчёта «%2», по плану — «%3»")
                        .arg(rows[i].label, data.table[i + 1].join(QLatin1Char(' ')).simplified(),
                             rows[i].cells.join(QLatin1Char(' ')).simplified());
    }
    // Without a path, or with nothing below the header, there is no table to look for.
    if (!model.Ways.isEmpty() && data.table.size() >= 2)
        diff << CompareRows(pdf.lines, rows);
    QLocale::setDefault(previous);
    return result;
}

} // namespace reportcheck
