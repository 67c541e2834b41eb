/*
 * Checks a filled-in plan in four stages, each relying on the one before: equal amounts along a
 * path, pair sums, typed residues, overload. CheckPlan gathers the stage 1 messages of all paths
 * before giving up, whereas stages 2 and 3 stop at their first mismatch. CheckRow runs stage 1
 * alone for a single path. The model is only read; the findings travel back in the returned
 * PlanCheck.
 */
#include "model/plancheck.h"
#include "common/core/numberformat.h"

namespace channelplanlab {

namespace {

QString wayName(const TWays &w)
{
    return QStringLiteral("Все требования в пути номер ") + num(w.WayNo) + QStringLiteral(" пары ")
        + num(w.StartNode) + QStringLiteral(" - ") + num(w.EndNode);
}

} // namespace

// way must be a valid index into Ways. The walk follows the graph's links, not the path's own
// order, so the reference is the amount on whichever path link comes first in Links. Amounts 5, 5,
// 3 in that order give one message; 3, 5, 5 give two identical ones.
QStringList CheckWayAmounts(const PlanModel &model, int way)
{
    QStringList messages;
    const TWays &w = model.Ways[way];
    bool haveReference = false;
    int reference = 0;
    for (const TLink &l : model.Links) {
        const int k = w.linkJoining(l.NodeA, l.NodeB);
        if (k < 0)
            continue;
        const int amount = w.Links[k].Amount;
        if (!haveReference) {
            reference = amount;
            haveReference = true;
        } else if (amount != reference) {
            messages << wayName(w) + QStringLiteral(" должны быть одинаковыми");
        }
    }
    return messages;
}

QStringList CheckRow(const PlanModel &model, int way)
{
    QStringList messages = CheckWayAmounts(model, way);
    if (messages.isEmpty())
        messages << wayName(model.Ways[way]) + QStringLiteral(" заполнены правильно");
    return messages;
}

PlanCheck CheckPlan(const PlanModel &model, const QStringList &typedResidues)
{
    PlanCheck check;
    check.done = true;
    check.typed = typedResidues;

    // 1. Equal amounts along every path; all of them are looked at.
    for (int i = 0; i < model.Ways.size(); ++i)
        check.messages << CheckWayAmounts(model, i);
    if (!check.messages.isEmpty())
        return check;

    // 2. The paths of each pair carry its requirement.
    for (int p = 1; p <= model.PairCount; ++p) {
        int sum = 0;
        int s = 0;
        int e = 0;
        bool found = false;
        for (const TWays &w : model.Ways) {
            if (w.PairNo != p)
                continue;
            // Stage 1 has passed, so the first link speaks for the whole path; adding every link
            // would count the same share several times.
            if (!w.Links.isEmpty())
                sum += w.Links.first().Amount;
            s = w.StartNode;
            e = w.EndNode;
            found = true;
        }
        if (!found)
            continue;
        const int requirement = model.Requirements[s][e];
        if (sum != requirement) {
            check.messages << QStringLiteral("Сумма емкостей связей путей пары ") + num(s)
                    + QStringLiteral(" - ") + num(e) + QStringLiteral(" (") + num(sum)
                    + QStringLiteral(") отличается от требований к этой паре (") + num(requirement)
                    + QStringLiteral(")");
            return check;
        }
    }

    // 3. The residues typed in the sums row.
    const int links = int(model.Links.size());
    check.residualsComputed = true;
    check.residuals.fill(0, links);
    QVector<bool> used(links, false);
    for (int d = 0; d < links; ++d) {
        const TLink &l = model.Links[d];
        int total = 0;
        // Paths load a link in either direction, as joins ignores order. A link of weight 10
        // carrying shares 4 and 3 gets residue 3.
        for (const TWays &w : model.Ways)
            for (const TLink &wl : w.Links)
                if (wl.joins(l.NodeA, l.NodeB)) {
                    total += wl.Amount;
                    used[d] = true;
                }
        check.residuals[d] = model.Weights[l.NodeA][l.NodeB] - total;
    }
    for (int d = 0; d < links; ++d) {
        int typed = 0;
        // The size test comes first so that a missing column is not indexed. Columns go in Links
        // order, so a wrong first sum is reported before an empty third one.
        if (d >= typedResidues.size() || !NumberFormat::parseInt(typedResidues[d], &typed)) {
            check.messages << QStringLiteral("Введите все суммы колонок в последней строке матрицы");
            return check;
        }
        // A link no path uses still needs a number typed, but its value is not compared.
        if (used[d] && typed != check.residuals[d]) {
            const TLink &l = model.Links[d];
            check.messages << QStringLiteral("Неверная сумма для ребра ") + num(l.NodeA)
                    + QStringLiteral("-") + num(l.NodeB);
            return check;
        }
    }

    // 4. No link carries more than its weight; a link filled to its weight
    // is admissible.
    for (int d = 0; d < links; ++d) {
        if (check.residuals[d] < 0) {
            const TLink &l = model.Links[d];
            check.overloaded << Overload{l.NodeA, l.NodeB, check.residuals[d]};
        }
    }
    if (!check.overloaded.isEmpty()) {
        check.inadmissible = true;
        check.messages << QStringLiteral("ПРК недопустим. Пересчитайте.");
        return check;
    }
    check.admissible = true;
    check.messages << QStringLiteral("ПРК допустим. Покажите преподавателю.");
    return check;
}

} // namespace channelplanlab
