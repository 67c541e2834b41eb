// Long random sequences of plan operations, the way the key commands issue
// them; after every step the model must still be a consistent graph with
// consistently numbered pairs and paths, and a refused step must have
// changed nothing.
#include "planmodel.h"

#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

namespace {

bool sameLink(const TLink &a, const TLink &b)
{
    return a.NodeA == b.NodeA && a.NodeB == b.NodeB && a.X1 == b.X1 && a.Y1 == b.Y1
        && a.X2 == b.X2 && a.Y2 == b.Y2 && a.Amount == b.Amount && a.InWay == b.InWay;
}

bool sameLinks(const QList<TLink> &a, const QList<TLink> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!sameLink(a[i], b[i]))
            return false;
    return true;
}

// Everything but the path under entry.
bool sameGraphAndWays(const PlanModel &a, const PlanModel &b)
{
    for (int k = 0; k < PlanModel::N; ++k) {
        const TNode &x = a.Nodes[k], &y = b.Nodes[k];
        if (x.X != y.X || x.Y != y.Y || x.Number != y.Number || x.Degree != y.Degree)
            return false;
    }
    if (a.NodeCount != b.NodeCount || a.LinkCount != b.LinkCount || a.PairCount != b.PairCount
        || !sameLinks(a.Links, b.Links) || a.Ways.size() != b.Ways.size())
        return false;
    for (int i = 0; i < a.Ways.size(); ++i) {
        const TWays &x = a.Ways[i], &y = b.Ways[i];
        if (x.StartNode != y.StartNode || x.EndNode != y.EndNode || x.PairNo != y.PairNo
            || x.WayNo != y.WayNo || !sameLinks(x.Links, y.Links))
            return false;
    }
    return memcmp(a.Weights, b.Weights, sizeof a.Weights) == 0
        && memcmp(a.Requirements, b.Requirements, sizeof a.Requirements) == 0;
}

bool sameState(const PlanModel &a, const PlanModel &b)
{
    return sameGraphAndWays(a, b) && a.WayStartNode == b.WayStartNode
        && sameLinks(a.CurrentWay, b.CurrentWay);
}

// Checks a chain of links starting at `start`: consecutive, over graph
// links whose segment it carries, visiting no node twice.
QString checkChain(const PlanModel &m, const QList<TLink> &links, int start, const char *what)
{
    QSet<int> seen{start};
    int at = start;
    for (const TLink &l : links) {
        if (l.NodeA != at)
            return QStringLiteral("%1 is not consecutive").arg(what);
        const int g = m.isLinkExist(l.NodeA, l.NodeB);
        if (g == -2)
            return QStringLiteral("%1 uses the missing link %2-%3").arg(what).arg(l.NodeA).arg(l.NodeB);
        const TLink &gl = m.Links[g];
        if (l.X1 != gl.X1 || l.Y1 != gl.Y1 || l.X2 != gl.X2 || l.Y2 != gl.Y2)
            return QStringLiteral("%1 has a segment its graph link does not have").arg(what);
        if (!gl.InWay)
            return QStringLiteral("%1 uses a link not marked InWay").arg(what);
        if (seen.contains(l.NodeB))
            return QStringLiteral("%1 visits node %2 twice").arg(what).arg(l.NodeB);
        seen.insert(l.NodeB);
        at = l.NodeB;
    }
    return {};
}

QString brokenInvariant(const PlanModel &m)
{
    if (m.NodeCount < 0 || m.NodeCount > PlanLimits::Nodes)
        return QStringLiteral("NodeCount %1").arg(m.NodeCount);
    int degree[PlanModel::N] = {};
    QSet<int> joined;
    if (m.LinkCount != m.Links.size())
        return QStringLiteral("LinkCount %1, %2 links").arg(m.LinkCount).arg(m.Links.size());
    for (const TLink &l : m.Links) {
        if (l.NodeA == l.NodeB)
            return QStringLiteral("self link at %1").arg(l.NodeA);
        if (!m.isLiveNode(l.NodeA) || !m.isLiveNode(l.NodeB))
            return QStringLiteral("link %1-%2 ends at a free slot").arg(l.NodeA).arg(l.NodeB);
        const int key = qMin(l.NodeA, l.NodeB) * 100 + qMax(l.NodeA, l.NodeB);
        if (joined.contains(key))
            return QStringLiteral("duplicate link %1-%2").arg(l.NodeA).arg(l.NodeB);
        joined.insert(key);
        ++degree[l.NodeA];
        ++degree[l.NodeB];
    }
    for (int k = 1; k < PlanModel::N; ++k) {
        const TNode &n = m.Nodes[k];
        if (n.Degree != degree[k] || n.Degree > PlanLimits::Degree)
            return QStringLiteral("node %1 has Degree %2 but %3 links").arg(k).arg(n.Degree).arg(degree[k]);
        if (k > m.NodeCount && (n.X || n.Y || n.Number))
            return QStringLiteral("slot %1 above NodeCount is used").arg(k);
        if (k <= m.NodeCount && n.Number != k)
            return QStringLiteral("slot %1 has Number %2").arg(k).arg(n.Number);
        if (n.X == 0 && n.Y != 0)
            return QStringLiteral("free slot %1 keeps a y").arg(k);
    }

    if (m.PairCount < 0 || m.PairCount > PlanLimits::Pairs)
        return QStringLiteral("PairCount %1").arg(m.PairCount);
    QHash<int, int> pairOfEnds;       // start * 100 + end -> PairNo
    QHash<int, int> endsOfPair;       // PairNo -> start * 100 + end
    QHash<int, QList<int>> waysOfPair;
    QSet<QList<int>> routes;          // node sequences
    for (int i = 0; i < m.Ways.size(); ++i) {
        const TWays &w = m.Ways[i];
        const QString what = QStringLiteral("path %1").arg(i);
        if (w.Links.isEmpty())
            return what + QStringLiteral(" has no links");
        if (w.StartNode != w.Links.first().NodeA || w.EndNode != w.Links.last().NodeB)
            return what + QStringLiteral(" has wrong ends");
        const QString chain = checkChain(m, w.Links, w.StartNode, "a stored path");
        if (!chain.isEmpty())
            return chain;
        QList<int> route{w.StartNode};
        for (const TLink &l : w.Links)
            route << l.NodeB;
        if (routes.contains(route))
            return what + QStringLiteral(" is stored twice");
        routes.insert(route);
        const int ends = w.StartNode * 100 + w.EndNode;
        if (pairOfEnds.value(ends, w.PairNo) != w.PairNo
            || endsOfPair.value(w.PairNo, ends) != ends)
            return what + QStringLiteral(" breaks the pair numbering");
        pairOfEnds.insert(ends, w.PairNo);
        endsOfPair.insert(w.PairNo, ends);
        waysOfPair[w.PairNo].append(w.WayNo);
    }
    for (int p = 1; p <= m.PairCount; ++p)
        if (!endsOfPair.contains(p))
            return QStringLiteral("pair %1 has no path").arg(p);
    if (endsOfPair.size() != m.PairCount)
        return QStringLiteral("pair numbers beyond PairCount %1").arg(m.PairCount);
    for (auto it = waysOfPair.begin(); it != waysOfPair.end(); ++it) {
        QList<int> ways = it.value();
        std::sort(ways.begin(), ways.end());
        if (ways.size() > PlanLimits::WaysPerPair)
            return QStringLiteral("pair %1 has %2 paths").arg(it.key()).arg(ways.size());
        for (int k = 0; k < ways.size(); ++k)
            if (ways[k] != k + 1)
                return QStringLiteral("pair %1 has path numbers out of 1..n").arg(it.key());
    }

    if (!m.CurrentWay.isEmpty() && m.WayStartNode == 0)
        return QStringLiteral("a path under entry without a start");
    if (m.WayStartNode != 0) {
        const QString chain = checkChain(m, m.CurrentWay, m.WayStartNode, "the path under entry");
        if (!chain.isEmpty())
            return chain;
    }
    return {};
}

bool sortedByPair(const PlanModel &m)
{
    for (int i = 1; i < m.Ways.size(); ++i)
        if (m.Ways[i - 1].PairNo > m.Ways[i].PairNo)
            return false;
    return true;
}

} // namespace

class TestPlanRandom : public QObject {
    Q_OBJECT
private slots:
    void randomSequences();
};

void TestPlanRandom::randomSequences()
{
    constexpr int Runs = 20;
    constexpr int Steps = 10000;
    QSet<QString> refusalsSeen;
    int mostPairs = 0;
    int slotReuses = 0;

    for (int run = 0; run < Runs; ++run) {
        QRandomGenerator rng(quint32(1000 + run));
        PlanModel m;
        m.ShowAllWays = [&m] {
            m.SortWays();
            m.DiscardCurrentWay();
        };
        m.drawLink = [&m](int x1, int y1, int x2, int y2, int i) {
            m.Links[i].X1 = x1 + 1;
            m.Links[i].Y1 = y1 + 2;
            m.Links[i].X2 = x2 + 3;
            m.Links[i].Y2 = y2 + 4;
        };
        auto anyNode = [&] { return int(rng.bounded(1, PlanLimits::Nodes + 1)); };
        auto liveNode = [&] {
            QList<int> live;
            for (int k = 1; k <= m.NodeCount; ++k)
                if (m.Nodes[k].X != 0)
                    live << k;
            return live.isEmpty() ? anyNode() : live[rng.bounded(int(live.size()))];
        };

        bool storeNext = false;  // END right after reaching the end of a stored pair
        for (int step = 0; step < Steps; ++step) {
            const PlanModel before = m;
            const int dice = storeNext ? 900 : int(rng.bounded(1000));
            storeNext = false;
            QString refusal;
            QString op;
            bool entryDiscarded = false;

            if (dice < 60) {
                // SPACE at a random cursor place where no node is near
                m.CursorX = 5 + 5 * rng.bounded(72);
                m.CursorY = 5 + 5 * rng.bounded(96);
                op = QStringLiteral("AddNode(%1, %2)").arg(m.CursorX).arg(m.CursorY);
                if (m.isOverlayed() == 0) {
                    const bool full = m.NodeCount == PlanLimits::Nodes;
                    refusal = m.AddNode(m.CursorX, m.CursorY);
                    if (full && refusal.isEmpty())
                        ++slotReuses;
                }
            } else if (dice < 240) {
                const int a = liveNode(), b = liveNode();
                op = QStringLiteral("AddLink(%1, %2)").arg(a).arg(b);
                if (a != b)
                    refusal = m.AddLink(a, b);
            } else if (dice < 260) {
                int a = liveNode(), b = liveNode();
                if (!m.Links.isEmpty() && rng.bounded(4) != 0) {
                    const TLink &l = m.Links[rng.bounded(int(m.Links.size()))];
                    a = l.NodeA;
                    b = l.NodeB;
                    if (rng.bounded(2))
                        std::swap(a, b);
                }
                op = QStringLiteral("RemoveLink(%1, %2)").arg(a).arg(b);
                refusal = m.RemoveLink(a, b);
                entryDiscarded = refusal.isEmpty();
            } else if (dice < 270) {
                const int n = liveNode();
                op = QStringLiteral("RemoveNode(%1)").arg(n);
                if (m.isLiveNode(n)) {
                    refusal = m.RemoveNode(n);
                    entryDiscarded = true;
                }
            } else if (dice < 760) {
                int n = liveNode();
                if (m.WayStartNode != 0 && rng.bounded(10) != 0) {
                    // usually follow a link from the end of the path so far
                    const int p = m.CurrentWay.isEmpty() ? m.WayStartNode : m.CurrentWay.last().NodeB;
                    QList<int> next;
                    for (const TLink &l : m.Links)
                        if (l.endsAt(p))
                            next << (l.NodeA == p ? l.NodeB : l.NodeA);
                    if (!next.isEmpty())
                        n = next[rng.bounded(int(next.size()))];
                    // often head for the end of a pair that starts here, to
                    // give pairs more paths
                    for (int e : next) {
                        if (m.isOneWayPairExist(m.WayStartNode, e) != -2 && rng.bounded(4) != 0) {
                            n = e;
                            storeNext = rng.bounded(4) != 0;
                        }
                    }
                }
                op = QStringLiteral("ExtendWay(%1)").arg(n);
                if (m.isLiveNode(n))
                    refusal = m.ExtendWay(n);
            } else if (dice < 960) {
                op = QStringLiteral("StoreWay()");
                refusal = m.StoreWay();
                entryDiscarded = true;
            } else if (dice < 985) {
                const int i = int(rng.bounded(-1, int(m.Ways.size()) + 1));
                op = QStringLiteral("RemoveWay(%1)").arg(i);
                if (m.RemoveWay(i)) {
                    m.SortWays();
                    m.DiscardCurrentWay();
                }
            } else {
                op = QStringLiteral("HOME");
                m.DiscardCurrentWay();
            }

            const QString where = QStringLiteral("run %1 step %2 %3").arg(run).arg(step).arg(op);
            const QString broken = brokenInvariant(m);
            QVERIFY2(broken.isEmpty(), qPrintable(where + QStringLiteral(": ") + broken));
            if (!refusal.isEmpty()) {
                refusalsSeen.insert(refusal.left(12));
                if (entryDiscarded) {
                    QVERIFY2(sameGraphAndWays(m, before), qPrintable(where + " changed the model"));
                } else {
                    QVERIFY2(sameState(m, before), qPrintable(where + " changed the model"));
                }
            }
            if (entryDiscarded) {
                QVERIFY2(m.WayStartNode == 0 && m.CurrentWay.isEmpty(),
                         qPrintable(where + " kept the path under entry"));
                QVERIFY2(sortedByPair(m), qPrintable(where + " left the paths unsorted"));
            }
            mostPairs = qMax(mostPairs, m.PairCount);
        }
    }

    // The sequences reached the limits they are meant to exercise.
    QCOMPARE(mostPairs, PlanLimits::Pairs);
    QVERIFY(slotReuses > 0);
    for (const QString &text : {PlanText::tooManyNodes(), PlanText::tooManyLinksAtNode(),
                                PlanText::tooManyPairs(), PlanText::tooManyWays(),
                                PlanText::wayExists(1, 2), PlanText::nodeTwiceInWay(),
                                PlanText::linkExists(1, 2)})
        QVERIFY2(refusalsSeen.contains(text.left(12)), qPrintable("never refused: " + text));
}

QTEST_GUILESS_MAIN(TestPlanRandom)
#include "tst_planrandom.moc"
