/*
 * Turns the link, delete and reset keys into model operations and reports what the window should
 * show. Drawing or removing a link takes two presses: the first stores a start node in
 * PendingLinks, the second passes both nodes to the model and clears the start if the model
 * accepts. Choosing a start for one action drops the start of the other.
 */
#include "model/keycommands.h"
#include "common/core/numberformat.h"

namespace channelplanlab {

namespace {

KeyResult label(const QString &text)
{
    KeyResult r;
    // Set even for an empty text, so that an empty label1 clears the label instead of leaving it
    // as it was.
    r.label1Changes = true;
    r.label1 = text;
    return r;
}

KeyResult message(const QString &text)
{
    KeyResult r;
    r.message = text;
    return r;
}

// The refusals both link keys share: no node under the cursor, or the start
// chosen again.
QString startRefusal(quint8 n, quint8 start)
{
    if (n == 0)
        return PlanText::noSelectedNode();
    if (n == start)
        return PlanText::loopLink();
    return QString();
}

} // namespace

KeyResult InsertKey(PlanModel &model, PendingLinks &pending, quint8 n)
{
    if (const QString r = startRefusal(n, pending.LinkStartNode); !r.isEmpty())
        return message(r);
    if (pending.LinkStartNode == 0) {
        pending.LinkStartNode = n;
        pending.DeleteStartNode = 0;
        return label(QStringLiteral("Стартовый узел = ") + NumberFormat::integer(n));
    }
    const QString refusal = model.AddLink(pending.LinkStartNode, n);
    if (!refusal.isEmpty())
        return message(refusal); // the start stays chosen
    pending.LinkStartNode = 0;
    return label(QString());
}

KeyResult DeleteKey(PlanModel &model, PendingLinks &pending, quint8 n)
{
    if (const QString r = startRefusal(n, pending.DeleteStartNode); !r.isEmpty())
        return message(r);
    if (pending.DeleteStartNode == 0) {
        // A node without links cannot be the start, since the second press could then only be
        // refused.
        bool hasLink = false;
        for (const TLink &l : model.Links)
            hasLink = hasLink || l.endsAt(n);
        if (!hasLink)
            return message(QStringLiteral("Узел ") + NumberFormat::integer(n)
                           + QStringLiteral(" не содержит связей"));
        pending.DeleteStartNode = n;
        pending.LinkStartNode = 0;
        return label(QStringLiteral("Стартовый узел удаляемой связи = ") + NumberFormat::integer(n));
    }
    const QString refusal = model.RemoveLink(pending.DeleteStartNode, n);
    // The start is kept on a refusal, so the student can point at another second node.
    if (!refusal.isEmpty())
        return message(refusal);
    pending.DeleteStartNode = 0;
    return label(QString());
}

KeyResult BackspaceKey(PlanModel &model, PendingLinks &pending, quint8 n)
{
    if (n == 0)
        return message(PlanText::noSelectedNode());
    KeyResult r = message(model.RemoveNode(n));
    if (pending.LinkStartNode == n) {
        pending.LinkStartNode = 0;
        // label1 stays empty here, so the label naming the removed start is cleared.
        r.label1Changes = true;
    }
    if (pending.DeleteStartNode == n) {
        pending.DeleteStartNode = 0;
        r.label1Changes = true;
    }
    // The removed node now has X = 0 and is skipped, so this finds another node near the cursor or
    // gives 0.
    model.SelectedNode = model.isOverlayed();
    return r;
}

void HomeKey(PlanModel &model, PendingLinks &pending)
{
    pending = PendingLinks();
    model.DiscardCurrentWay();
}

} // namespace channelplanlab
