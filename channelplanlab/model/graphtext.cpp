/*
 * Describes the plan's graph as one line of text, listing the live nodes and then each link with
 * its weight, and changes nothing in the model.
 */
#include "model/graphtext.h"

#include <QStringList>

namespace channelplanlab {

QString GraphText(const PlanModel &model)
{
    QStringList nodes;
    for (int n = 1; n <= model.NodeCount && n <= PlanLimits::Nodes; ++n)
        if (model.isLiveNode(n))
            nodes << QString::number(n);
    if (nodes.isEmpty())
        return QStringLiteral("Узлов нет.");
    QStringList links;
    for (const TLink &l : model.Links) {
        // Weights has slots 0..15, so a link with a higher node number is listed with weight 0
        // instead of reading past the table.
        const bool known = l.NodeA <= PlanLimits::Nodes && l.NodeB <= PlanLimits::Nodes;
        links << QStringLiteral("%1–%2 вес %3")
                     .arg(l.NodeA)
                     .arg(l.NodeB)
                     .arg(known ? model.Weights[l.NodeA][l.NodeB] : 0);
    }
    return QStringLiteral("Узлы: ") + nodes.join(QStringLiteral(", ")) + QStringLiteral(". ")
           + (links.isEmpty() ? QStringLiteral("Связей нет.")
                              : QStringLiteral("Связи: ") + links.join(QStringLiteral(", ")) + QLatin1Char('.'));
}

} // namespace channelplanlab
