/*
 * Turns the graph and the state of its keyboard editing into Russian sentences, reading the model
 * without changing it. GraphText describes live nodes and links, while GraphKeysText reports the
 * cursor, the pending selections and the path that PathUnderEntry spells out.
 */
#include "model/graphtext.h"

#include <QStringList>

namespace channelplanlab {

QString GraphText(const PlanModel &model)
{
    QStringList nodes;
    // Free slots are skipped, so the numbers listed can have gaps after a node is removed.
    for (int n = 1; n <= model.NodeCount && n <= PlanLimits::Nodes; ++n)
        if (model.isLiveNode(n))
            nodes << QString::number(n);
    if (nodes.isEmpty())
        return QStringLiteral("Узлов нет.");
    QStringList links;
    for (const TLink &l : model.Links) {
        // Link ends index Weights directly, so a link with an end above 15 is kept out of the
        // array and shown with weight 0.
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

QString PathUnderEntry(const PlanModel &model)
{
    if (model.WayStartNode == 0)
        return QString();
    QStringList nodes{QString::number(model.WayStartNode)};
    int at = model.WayStartNode;
    for (const TLink &l : model.CurrentWay) {
        // Steps to the other end of the link, whichever way round it is stored: from start 1,
        // links 1–2 and 2–4 move at to 2, then 4, giving "1–2–4".
        at = l.NodeA == at ? l.NodeB : l.NodeA;
        nodes << QString::number(at);
    }
    return nodes.join(QStringLiteral("–"));
}

QString GraphKeysText(const PlanModel &model, const PendingLinks &pending)
{
    QString text = QStringLiteral("Курсор: %1, %2").arg(model.CursorX).arg(model.CursorY);
    const int under = model.isOverlayed();
    text += under ? QStringLiteral(", узел %1.").arg(under) : QStringLiteral(".");
    if (pending.LinkStartNode)
        text += QStringLiteral(" Начало связи: узел %1.").arg(pending.LinkStartNode);
    if (pending.DeleteStartNode)
        text += QStringLiteral(" Начало удаляемой связи: узел %1.").arg(pending.DeleteStartNode);
    const QString path = PathUnderEntry(model);
    if (!path.isEmpty())
        text += QStringLiteral(" Вводимый путь: ") + path + QLatin1Char('.');
    return text;
}

} // namespace channelplanlab
