/*
 * Holds the exercise's graph and stored paths and keeps their counters and numbering consistent as
 * they are edited. Operations test their conditions first and return a refusal text, or an empty
 * string once the change is made. A path is entered node by node with ExtendWay and then filed by
 * StoreWay, which gives it a pair and path number. Removing a link or node also removes the paths
 * that use it, and RemoveWay closes the numbering gaps. Storing and removing through these
 * operations end in refreshWays, which sorts Ways and drops the path under entry.
 */
#include "model/planmodel.h"

#include "common/core/messages.h"
#include "common/core/numberformat.h"

#include <cstdlib>

namespace channelplanlab {

QString num(int v) { return NumberFormat::integer(v); }

namespace PlanText {
QString tooManyNodes() { return QStringLiteral("Узлов не может быть больше 15"); }
QString tooManyLinksAtNode() { return QStringLiteral("Узел не может содержать больше 5 связей"); }
QString tooManyPairs() { return QStringLiteral("Невозможно создать больше 15 пар узлов"); }
QString tooManyWays() { return QStringLiteral("Для одной пары узлов нельзя задать более 4 путей"); }
QString valueRange() { return QStringLiteral("Введите число от 0 до 120"); }
QString linkExists(int a, int b)
{
    return QStringLiteral("Связь между узлами ") + num(a) + QStringLiteral(" и ") + num(b)
        + QStringLiteral(" уже существует");
}
QString noLinkToRemove(int a, int b) { return noLink(a, b) + QStringLiteral("."); }
// The page test compares this wording with the method page, so the two must change together.
QString noLink(int a, int b)
{
    return QStringLiteral("Связи между узлами ") + num(a) + QStringLiteral(" и ") + num(b)
        + QStringLiteral(" не существует");
}
QString nodeTwiceInWay() { return QStringLiteral("Путь не может проходить дважды через один узел"); }
QString wayWithoutLinks() { return QStringLiteral("Путь не содержит связей"); }
QString wayExists(int s, int e)
{
    return QStringLiteral("Такой путь от узла ") + num(s) + QStringLiteral(" до узла ") + num(e)
        + QStringLiteral(" уже существует");
}
QString noSelectedNode()
{
    return QStringLiteral("Нет выбранных узлов - для выбора узла наведите на него курсор");
}
QString loopLink() { return QStringLiteral("Станция не может содержать петель"); }
} // namespace PlanText

// --- Queries ---

bool PlanModel::isLiveNode(int n) const
{
    // The range tests run before Nodes is indexed, so out-of-range numbers simply count as not
    // live. X == 0 is the mark of a free slot.
    return n >= 1 && n <= NodeCount && Nodes[n].X != 0;
}

quint8 PlanModel::isOverlayed() const
{
    quint8 found = 0;
    for (int k = 1; k <= NodeCount; ++k) {
        if (Nodes[k].X == 0)
            continue;
        // The distance is taken from the node's top-left corner and the comparison is strict: with
        // size 24 the limit is 72, so a cursor 71 pixels away on both axes matches and one 72 away
        // does not.
        if (std::abs(CursorX - Nodes[k].X) < 3 * NodeWidth
            && std::abs(CursorY - Nodes[k].Y) < 3 * NodeHeight)
            found = quint8(Nodes[k].Number);
    }
    return found;
}

int PlanModel::isLinkExist(int a, int b) const
{
    for (int i = 0; i < Links.size(); ++i)
        if (Links[i].joins(a, b))
            return i;
    return -2;
}

bool PlanModel::isLinkCross(int n) const
{
    for (const TLink &l : CurrentWay)
        if (l.endsAt(n))
            return true;
    return false;
}

int PlanModel::isPairExist(int a, int b) const
{
    for (int i = 0; i < Ways.size(); ++i) {
        const TWays &w = Ways[i];
        if ((w.StartNode == a && w.EndNode == b) || (w.StartNode == b && w.EndNode == a))
            return i;
    }
    return -2;
}

int PlanModel::isOneWayPairExist(int a, int b) const
{
    for (int i = 0; i < Ways.size(); ++i)
        if (Ways[i].StartNode == a && Ways[i].EndNode == b)
            return i;
    return -2;
}

int PlanModel::isWayExist(int a, int /*b*/) const
{
    for (const TWays &w : Ways) {
        // Equal lengths must be established before the loop below, which indexes both lists with
        // the same k.
        if (w.StartNode != a || w.Links.size() != CurrentWay.size())
            continue;
        bool same = true;
        for (int k = 0; k < CurrentWay.size() && same; ++k)
            same = w.Links[k].joins(CurrentWay[k].NodeA, CurrentWay[k].NodeB);
        if (same)
            return 1;
    }
    return -2;
}

int PlanModel::getWaysNum(int a, int b) const
{
    int n = 0;
    for (const TWays &w : Ways)
        if (w.StartNode == a && w.EndNode == b)
            ++n;
    return n;
}

// --- Operations ---

QString PlanModel::AddNode(int x, int y)
{
    Q_ASSERT(x != 0);
    int slot = 0;
    // Fresh slots are used up before freed ones: with nodes 1 to 3 and node 2 removed, the next
    // node becomes 4. Only once NodeCount is 15 does the search take the lowest free slot, which
    // still has its Number from first use.
    if (NodeCount < PlanLimits::Nodes) {
        slot = ++NodeCount;
        Nodes[slot].Number = slot;
    } else {
        for (int k = 1; k <= NodeCount && slot == 0; ++k)
            if (Nodes[k].X == 0)
                slot = k;
        if (slot == 0)
            return PlanText::tooManyNodes();
    }
    Nodes[slot].X = x;
    Nodes[slot].Y = y;
    return {};
}

QString PlanModel::AddLink(int a, int b)
{
    if (!isLiveNode(a) || !isLiveNode(b))
        return PlanText::noSelectedNode();
    if (a == b)
        return PlanText::loopLink();
    if (isLinkExist(a, b) != -2)
        return PlanText::linkExists(a, b);
    if (Nodes[b].Degree >= PlanLimits::Degree || Nodes[a].Degree >= PlanLimits::Degree)
        return PlanText::tooManyLinksAtNode();

    TLink link;
    link.NodeA = quint8(a);
    link.NodeB = quint8(b);
    Links.append(link);
    LinkCount = int(Links.size());
    ++Nodes[b].Degree;
    ++Nodes[a].Degree;
    // The hook receives an index into Links, so it can run only after the link has been appended.
    if (drawLink)
        drawLink(Nodes[a].X, Nodes[a].Y, Nodes[b].X, Nodes[b].Y, LinkCount - 1);
    return {};
}

// The last link fills the gap, so the order of Links changes and an index held by a caller may now
// mean another link. The removed link is copied first because its place is overwritten before its
// ends are needed for the degrees. The tests above 0 keep the unsigned Degree from wrapping to
// 255.
void PlanModel::removeLinkAt(int i)
{
    const TLink gone = Links[i];
    Links[i] = Links.last();
    Links.removeLast();
    LinkCount = int(Links.size());
    if (gone.NodeA >= 1 && gone.NodeA < N && Nodes[gone.NodeA].Degree > 0)
        --Nodes[gone.NodeA].Degree;
    if (gone.NodeB >= 1 && gone.NodeB < N && Nodes[gone.NodeB].Degree > 0)
        --Nodes[gone.NodeB].Degree;
}

// Removal can leave Ways out of pair order, so sorting is due here. A ShowAllWays hook takes over
// both steps and must perform them itself.
void PlanModel::refreshWays()
{
    if (ShowAllWays) {
        ShowAllWays();
    } else {
        SortWays();
        DiscardCurrentWay();
    }
}

QString PlanModel::RemoveLink(int a, int b)
{
    const int i = isLinkExist(a, b);
    if (i == -2)
        return PlanText::noLinkToRemove(a, b);
    removeLinkAt(i);

    auto usesLink = [a, b](const TWays &w) {
        for (const TLink &l : w.Links)
            if (l.joins(a, b))
                return true;
        return false;
    };
    for (int k = 0; k < Ways.size();) {
        if (usesLink(Ways[k]))
            RemoveWay(k);  // the last path moved into place k: look at it again
        else
            ++k;
    }
    refreshWays();
    return {};
}

QString PlanModel::RemoveNode(int n)
{
    if (!isLiveNode(n))
        return PlanText::noSelectedNode();
    // The slot is freed before refreshWays, so a table rebuilt by the hook already sees the node
    // as gone. NodeCount stays as it is.
    Nodes[n].X = 0;
    Nodes[n].Y = 0;

    // i stays put after a removal, because the last link has moved into that place and needs
    // testing too.
    for (int i = 0; i < Links.size();) {
        if (Links[i].endsAt(n))
            removeLinkAt(i);
        else
            ++i;
    }

    auto passes = [n](const TWays &w) {
        for (const TLink &l : w.Links)
            if (l.endsAt(n))
                return true;
        return false;
    };
    for (int k = 0; k < Ways.size();) {
        if (passes(Ways[k]))
            RemoveWay(k);
        else
            ++k;
    }
    refreshWays();
    Nodes[n].Degree = 0;
    return {};
}

// The first call only sets the start; later calls add one link from the path's current end. A
// refusal leaves the path as it was, so entry can go on with another node.
QString PlanModel::ExtendWay(int n)
{
    if (WayStartNode == 0) {
        if (!isLiveNode(n))
            return PlanText::noSelectedNode();
        WayStartNode = n;
        return {};
    }
    const int p = CurrentWay.isEmpty() ? WayStartNode : CurrentWay.last().NodeB;
    const int i = isLinkExist(p, n);
    if (i == -2)
        return PlanText::noLink(p, n);
    // After 1 and 2, choosing 1 again finds link 1–2 but is refused here, since 1 ends the first
    // link. With CurrentWay still empty this test finds nothing, and returning to the start is
    // stopped above, because AddLink allows no loops.
    if (isLinkCross(n))
        return PlanText::nodeTwiceInWay();

    TLink step;
    // The step records the travel direction, which may be the reverse of the stored graph link;
    // StoreWay reads the last NodeB as the path's end.
    step.NodeA = quint8(p);
    step.NodeB = quint8(n);
    step.X1 = Links[i].X1;
    step.Y1 = Links[i].Y1;
    step.X2 = Links[i].X2;
    step.Y2 = Links[i].Y2;
    CurrentWay.append(step);
    Links[i].InWay = true;
    return {};
}

QString PlanModel::StoreWay()
{
    QString refusal;
    if (CurrentWay.isEmpty()) {
        refusal = PlanText::wayWithoutLinks();
    } else {
        const int s = WayStartNode;
        const int e = CurrentWay.last().NodeB;
        // Pairs are ordered, so 1→3 and 3→1 get separate numbers and each counts towards the limit
        // of 15.
        const int d = isOneWayPairExist(s, e);
        TWays way;
        way.Links = CurrentWay;
        way.StartNode = s;
        way.EndNode = e;
        if (d == -2) {
            if (PairCount >= PlanLimits::Pairs) {
                refusal = PlanText::tooManyPairs();
            } else {
                way.PairNo = ++PairCount;
                way.WayNo = 1;
                Ways.append(way);
            }
        } else if (isWayExist(s, e) != -2) {
            refusal = PlanText::wayExists(s, e);
        } else {
            const int n = getWaysNum(s, e);
            if (n >= PlanLimits::WaysPerPair) {
                refusal = PlanText::tooManyWays();
            } else {
                way.PairNo = Ways[d].PairNo;
                // RemoveWay keeps path numbers without gaps, so the count plus one is free: after
                // paths 1 and 2 the next is 3.
                way.WayNo = n + 1;
                Ways.append(way);
            }
        }
    }
    // Reached on refusals as well, which is why a refused path has to be entered again from its
    // start.
    refreshWays();
    return refusal;
}

bool PlanModel::RemoveWay(int i)
{
    if (i < 0 || i >= Ways.size())
        return false;
    // These values are copied because the entry at i is overwritten at the end.
    const int s = Ways[i].StartNode;
    const int e = Ways[i].EndNode;
    const int p = Ways[i].PairNo;
    const int w = Ways[i].WayNo;
    // The pair's only path takes the pair with it, so later pairs move down: removing pair 2 of 3
    // turns pair 3 into 2. Otherwise the pair stays and just its higher path numbers drop by one.
    if (getWaysNum(s, e) == 1) {
        for (int k = 0; k < Ways.size(); ++k)
            if (k != i && Ways[k].PairNo > p)
                --Ways[k].PairNo;
        --PairCount;
    } else {
        for (int k = 0; k < Ways.size(); ++k) {
            TWays &o = Ways[k];
            if (k != i && o.StartNode == s && o.EndNode == e && o.PairNo == p && o.WayNo > w)
                --o.WayNo;
        }
    }
    // The last path takes place i, so a loop that removes paths must look at i again, and Ways may
    // be out of pair order until SortWays runs.
    Ways[i] = Ways.last();
    Ways.removeLast();
    return true;
}

// --- Helpers ---

void PlanModel::SortWays()
{
    // Exchange sort of neighbours: stable, so paths keep their order in a pair.
    const int n = int(Ways.size());
    for (int pass = 0; pass < n; ++pass) {
        bool swapped = false;
        for (int k = 0; k + 1 < n; ++k) {
            // The strict comparison leaves paths of the same pair unswapped, which is what makes
            // the sort stable.
            if (Ways[k].PairNo > Ways[k + 1].PairNo) {
                Ways.swapItemsAt(k, k + 1);
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
}

void PlanModel::DiscardCurrentWay()
{
    WayStartNode = 0;
    CurrentWay.clear();
}

void PlanModel::setWeight(int a, int b, int v)
{
    // Slot 0 and numbers above 15 are ignored silently. The value itself is not checked here, so
    // the caller must keep v within 0..120.
    if (a < 1 || a >= N || b < 1 || b >= N)
        return;
    Weights[a][b] = quint8(v);
    Weights[b][a] = quint8(v);
}

bool PlanModel::report(const QString &refusal)
{
    if (refusal.isEmpty())
        return true;
    Messages::info(refusal);
    return false;
}

} // namespace channelplanlab
