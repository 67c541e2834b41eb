#pragma once
#include "model/planmodel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace channelplanlab {

// A graph link whose paths carry more than its weight.
struct Overload {
    int nodeA = 0;
    int nodeB = 0;
    int residue = 0; // weight minus the amounts carried, below 0
};

// The plan check (F2) as it ran: every message it shows, in order, and what
// it found. The checks change nothing in the model.
struct PlanCheck {
    bool done = false;          // the check ran
    bool admissible = false;    // it ended in "ПРК допустим. Покажите преподавателю."
    bool inadmissible = false;  // it ended in "ПРК недопустим. Пересчитайте."
    QStringList messages;
    QStringList typed;              // the sums row's texts the check read
    bool residualsComputed = false; // stage 3 was reached
    QVector<qint32> residuals;      // per graph link, in Links order
    QList<Overload> overloaded;     // the links with a residue below 0, in Links order
};

// Stage 1 for Ways[way]: the messages of every amount that differs from the
// path's first one, graph links taken in Links order.
QStringList CheckWayAmounts(const PlanModel &model, int way);

// The whole check. typedResidues holds the texts of the sums row, one per
// graph link in Links order (a missing one counts as empty).
PlanCheck CheckPlan(const PlanModel &model, const QStringList &typedResidues);

// The row check (F3) of Ways[way]: stage 1's messages, or the one that says
// the path is filled in right.
QStringList CheckRow(const PlanModel &model, int way);

} // namespace channelplanlab
