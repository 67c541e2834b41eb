// Long random sequences of plan operations, the way the key commands issue
// them; after every step the model must still be a consistent graph with
// consistently numbered pairs and paths, and a refused step must have
// changed nothing.
#include "model/planmodel.h"

#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

using namespace channelplanlab;

namespace {

// Amount and InWay are compared too, so a refused step that only marks a link or changes its
// amount is noticed.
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
    // sizeof covers the whole table only while these members are real arrays; with pointers it
    // would compare just the first few bytes.
    return memcmp(a.Weights, b.Weights, sizeof a.Weights) == 0
        && memcmp(a.Requirements, b.Requirements, sizeof a.Requirements) == 0;
}

// Adds the path under entry to the comparison, for refusals that must leave it untouched.
bool sameState(const PlanModel &a, const PlanModel &b)
{
    return sameGraphAndWays(a, b) && a.WayStartNode == b.WayStartNode
        && sameLinks(a.CurrentWay, b.CurrentWay);
}

// Checks a chain of links starting at `start`: consecutive, over graph
// links whose segment it carries, visiting no node twice.
using LinkTable = int[PlanModel::N][PlanModel::N];  // index in Links, -1 = none

// Follows the chain with `at` as the node reached so far: 1-2, 2-3 moves it from 1 to 2 to 3, and
// a link that does not begin there breaks the chain. Returns an empty string if all is well,
// otherwise a description of the first fault.
QString checkChain(const PlanModel &m, const LinkTable &linkAt, const QList<TLink> &links,
                   int start, const char *what)
{
    bool seen[PlanModel::N] = {};
    // The range is tested first because start is used as an index right after.
    if (start < 1 || start >= PlanModel::N)
        return QStringLiteral("%1 starts at node %2").arg(what).arg(start);
    seen[start] = true;
    int at = start;
    for (const TLink &l : links) {
        if (l.NodeA != at || l.NodeB < 1 || l.NodeB >= PlanModel::N)
            return QStringLiteral("%1 is not consecutive").arg(what);
        // The table is filled for both directions, so a step from 2 to 3 finds a graph link stored
        // as 3-2.
        const int g = linkAt[l.NodeA][l.NodeB];
        if (g < 0)
            return QStringLiteral("%1 uses the missing link %2-%3").arg(what).arg(l.NodeA).arg(l.NodeB);
        const TLink &gl = m.Links.at(g);
        // The coordinates are compared without swapping ends: a step against the direction of its
        // graph link still carries the link's segment as it is.
        if (l.X1 != gl.X1 || l.Y1 != gl.Y1 || l.X2 != gl.X2 || l.Y2 != gl.Y2)
            return QStringLiteral("%1 has a segment its graph link does not have").arg(what);
        // Holds one way only. Every link used by a path must be marked, but a marked link without
        // a path is accepted, since marks stay set after a path is gone.
        if (!gl.InWay)
            return QStringLiteral("%1 uses a link not marked InWay").arg(what);
        if (seen[l.NodeB])
            return QStringLiteral("%1 visits node %2 twice").arg(what).arg(l.NodeB);
        seen[l.NodeB] = true;
        at = l.NodeB;
    }
    return {};
}

// The start and the sequence of end nodes fix the whole route, because the links of a chain follow
// each other.
bool sameRoute(const TWays &a, const TWays &b)
{
    if (a.StartNode != b.StartNode || a.Links.size() != b.Links.size())
        return false;
    for (int k = 0; k < a.Links.size(); ++k)
        if (a.Links[k].NodeB != b.Links[k].NodeB)
            return false;
    return true;
}

// Returns a text for the first broken rule, or an empty string. The links are checked first, since
// they fill the table and the degree counts that the later parts rely on.
QString brokenInvariant(const PlanModel &m)
{
    constexpr int N = PlanModel::N;
    if (m.NodeCount < 0 || m.NodeCount > PlanLimits::Nodes)
        return QStringLiteral("NodeCount %1").arg(m.NodeCount);
    int degree[N] = {};
    LinkTable linkAt;
    // 0 is a valid index in Links, so empty cells need -1 instead of zero initialisation.
    std::fill(&linkAt[0][0], &linkAt[0][0] + N * N, -1);
    if (m.LinkCount != m.Links.size())
        return QStringLiteral("LinkCount %1, %2 links").arg(m.LinkCount).arg(m.Links.size());
    for (int i = 0; i < m.Links.size(); ++i) {
        const TLink &l = m.Links.at(i);
        if (l.NodeA == l.NodeB)
            return QStringLiteral("self link at %1").arg(l.NodeA);
        // Must come before the lookups below, which use both node numbers as array indices.
        if (!m.isLiveNode(l.NodeA) || !m.isLiveNode(l.NodeB))
            return QStringLiteral("link %1-%2 ends at a free slot").arg(l.NodeA).arg(l.NodeB);
        // One direction is enough here, as the line below always writes both.
        if (linkAt[l.NodeA][l.NodeB] >= 0)
            return QStringLiteral("duplicate link %1-%2").arg(l.NodeA).arg(l.NodeB);
        linkAt[l.NodeA][l.NodeB] = linkAt[l.NodeB][l.NodeA] = i;
        ++degree[l.NodeA];
        ++degree[l.NodeB];
    }
    for (int k = 1; k < N; ++k) {
        const TNode &n = m.Nodes[k];
        // Removed slots are covered as well: no link may end at one, so their count, and with it
        // Degree, must be 0.
        if (n.Degree != degree[k] || n.Degree > PlanLimits::Degree)
            return QStringLiteral("node %1 has Degree %2 but %3 links").arg(k).arg(n.Degree).arg(degree[k]);
        if (k > m.NodeCount && (n.X || n.Y || n.Number))
            return QStringLiteral("slot %1 above NodeCount is used").arg(k);
        // Holds for removed slots too: up to NodeCount a slot keeps its number, and only X == 0
        // shows that it is free.
        if (k <= m.NodeCount && n.Number != k)
            return QStringLiteral("slot %1 has Number %2").arg(k).arg(n.Number);
        if (n.X == 0 && n.Y != 0)
            return QStringLiteral("free slot %1 keeps a y").arg(k);
    }

    if (m.PairCount < 0 || m.PairCount > PlanLimits::Pairs)
        return QStringLiteral("PairCount %1").arg(m.PairCount);
    // Pairs are numbered from 1, so 0 in these tables means not seen yet.
    int pairOfEnds[N][N] = {};               // [start][end] -> PairNo
    int startOfPair[N] = {}, endOfPair[N] = {};
    int waysInPair[N] = {};
    bool wayNoUsed[N][PlanLimits::WaysPerPair + 1] = {};
    for (int i = 0; i < m.Ways.size(); ++i) {
        const TWays &w = m.Ways[i];
        auto fail = [i](const char *why) { return QStringLiteral("path %1 %2").arg(i).arg(why); };
        // Tested first because first() and last() need a non-empty list.
        if (w.Links.isEmpty())
            return fail("has no links");
        if (w.StartNode != w.Links.first().NodeA || w.EndNode != w.Links.last().NodeB)
            return fail("has wrong ends");
        const QString chain = checkChain(m, linkAt, w.Links, w.StartNode, "a stored path");
        if (!chain.isEmpty())
            return chain;
        // Both numbers index the arrays below, so their ranges are settled before any lookup.
        if (w.PairNo < 1 || w.PairNo > m.PairCount)
            return fail("has a pair number beyond PairCount");
        if (w.WayNo < 1 || w.WayNo > PlanLimits::WaysPerPair)
            return fail("has a way number beyond 1..4");
        int &pair = pairOfEnds[w.StartNode][w.EndNode];
        // Checks both directions: equal ends must share a number, and a number must keep its ends.
        // After 1→3 as pair 1, a path 1→3 with pair 2 fails the first part, and 2→3 with pair 1
        // fails the second.
        if ((pair != 0 && pair != w.PairNo)
            || (startOfPair[w.PairNo] != 0
                && (startOfPair[w.PairNo] != w.StartNode || endOfPair[w.PairNo] != w.EndNode)))
            return fail("breaks the pair numbering");
        pair = w.PairNo;
        startOfPair[w.PairNo] = w.StartNode;
        endOfPair[w.PairNo] = w.EndNode;
        if (wayNoUsed[w.PairNo][w.WayNo])
            return fail("repeats a way number");
        wayNoUsed[w.PairNo][w.WayNo] = true;
        ++waysInPair[w.PairNo];
        // Comparing with earlier paths only is enough, since each two paths then meet once.
        for (int k = 0; k < i; ++k)
            if (m.Ways[k].PairNo == w.PairNo && sameRoute(m.Ways[k], w))
                return fail("is stored twice");
    }
    for (int p = 1; p <= m.PairCount; ++p) {
        // Catches gaps: with PairCount 3 and paths numbered only 1 and 3, pair 2 is reported.
        if (waysInPair[p] == 0)
            return QStringLiteral("pair %1 has no path").arg(p);
        // distinct numbers within 1..4, as many as paths: exactly 1..n
        for (int k = 1; k <= waysInPair[p]; ++k)
            if (!wayNoUsed[p][k])
                return QStringLiteral("pair %1 has path numbers out of 1..n").arg(p);
    }

    // The reverse is allowed: a start without links is a path just begun.
    if (!m.CurrentWay.isEmpty() && m.WayStartNode == 0)
        return QStringLiteral("a path under entry without a start");
    if (m.WayStartNode != 0) {
        const QString chain = checkChain(m, linkAt, m.CurrentWay, m.WayStartNode, "the path under entry");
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
    constexpr int Runs = 12;
    constexpr int Steps = 10000;
    // This set and the two counters below span all runs, so the limits checked at the end need to
    // be reached only once in total.
    QSet<QString> refusalsSeen;
    int mostPairs = 0;
    int slotReuses = 0;

    for (int run = 0; run < Runs; ++run) {
        // The seed depends only on the run, so a failure reported with its run and step can be
        // repeated.
        QRandomGenerator rng(quint32(1000 + run));
        PlanModel m;
        m.ShowAllWays = [&m] {
            m.SortWays();
            m.DiscardCurrentWay();
        };
        // Each coordinate gets its own offset, so one that was swapped or left stale shows up when
        // paths are compared with their graph links.
        m.drawLink = [&m](int x1, int y1, int x2, int y2, int i) {
            m.Links[i].X1 = x1 + 1;
            m.Links[i].Y1 = y1 + 2;
            m.Links[i].X2 = x2 + 3;
            m.Links[i].Y2 = y2 + 4;
        };
        // The upper bound of bounded() is excluded, hence the + 1 to include the last slot.
        auto anyNode = [&] { return int(rng.bounded(1, PlanLimits::Nodes + 1)); };
        auto liveNode = [&] {
            int live[PlanModel::N];
            int count = 0;
            for (int k = 1; k <= m.NodeCount; ++k)
                if (m.Nodes[k].X != 0)
                    live[count++] = k;
            // With no live node left any slot number is returned, so callers must cope with a free
            // slot.
            return count == 0 ? anyNode() : live[rng.bounded(count)];
        };

        bool storeNext = false;  // END right after reaching the end of a stored pair
        for (int step = 0; step < Steps; ++step) {
            // The copied hooks still refer to m, so this snapshot is only read and compared, never
            // operated on.
            const PlanModel before = m;
            // 900 falls in the StoreWay range, which forces the path to be stored. Otherwise about
            // half of the steps extend a path and a fifth store one, while removals stay rare so
            // that the plan can fill up.
            const int dice = storeNext ? 900 : int(rng.bounded(1000));
            storeNext = false;
            QString refusal;
            const char *op = "";
            int arg1 = 0, arg2 = 0;
            bool entryDiscarded = false;

            if (dice < 60) {
                // SPACE at a random cursor place where no node is near
                m.CursorX = 5 + 5 * rng.bounded(72);
                // Gives 5 to 480, and x likewise 5 to 360. Neither can be 0, which matters for x
                // because X == 0 marks a free slot.
                m.CursorY = 5 + 5 * rng.bounded(96);
                op = "AddNode";
                arg1 = m.CursorX;
                arg2 = m.CursorY;
                if (m.isOverlayed() == 0) {
                    // Read before the call. If the count is already at the limit and the node is
                    // still accepted, it must have gone into a freed slot.
                    const bool full = m.NodeCount == PlanLimits::Nodes;
                    refusal = m.AddNode(m.CursorX, m.CursorY);
                    if (full && refusal.isEmpty())
                        ++slotReuses;
                }
            } else if (dice < 240) {
                // The two draws happen in this order, which keeps the random sequence the same on
                // each run of the test.
                const int a = liveNode(), b = liveNode();
                op = "AddLink";
                arg1 = a;
                arg2 = b;
                if (a != b)
                    refusal = m.AddLink(a, b);
            } else if (dice < 260) {
                int a = liveNode(), b = liveNode();
                // Three times out of four an existing link is picked, in either direction;
                // otherwise the two random nodes often have no link, which brings out the refusal.
                if (!m.Links.isEmpty() && rng.bounded(4) != 0) {
                    const TLink &l = m.Links[rng.bounded(int(m.Links.size()))];
                    a = l.NodeA;
                    b = l.NodeB;
                    if (rng.bounded(2))
                        std::swap(a, b);
                }
                op = "RemoveLink";
                arg1 = a;
                arg2 = b;
                refusal = m.RemoveLink(a, b);
                // Only a successful removal drops the path under entry. After a refusal it must
                // still be there, and the comparison below uses the stricter sameState.
                entryDiscarded = refusal.isEmpty();
            } else if (dice < 270) {
                const int n = liveNode();
                op = "RemoveNode";
                arg1 = n;
                if (m.isLiveNode(n)) {
                    refusal = m.RemoveNode(n);
                    entryDiscarded = true;
                }
            } else if (dice < 760) {
                int n = liveNode();
                // One time in ten the random node is kept, so that missing links are tried as
                // well.
                if (m.WayStartNode != 0 && rng.bounded(10) != 0) {
                    // usually follow a link from the end of the path so far
                    const int p = m.CurrentWay.isEmpty() ? m.WayStartNode : m.CurrentWay.last().NodeB;
                    int next[PlanLimits::Degree];
                    int count = 0;
                    for (const TLink &l : m.Links)
                        if (l.endsAt(p) && count < PlanLimits::Degree)
                            next[count++] = l.NodeA == p ? l.NodeB : l.NodeA;
                    if (count > 0)
                        n = next[rng.bounded(count)];
                    // often head for the end of a pair that starts here, to
                    // give pairs more paths
                    for (int k = 0; k < count; ++k) {
                        const int e = next[k];
                        // A neighbour that already ends a pair from this start is taken three
                        // times out of four, and then stored at once with the same chance. Later
                        // neighbours override earlier ones, and storeNext stays set even if the
                        // step itself is refused.
                        if (m.isOneWayPairExist(m.WayStartNode, e) != -2 && rng.bounded(4) != 0) {
                            n = e;
                            storeNext = rng.bounded(4) != 0;
                        }
                    }
                }
                op = "ExtendWay";
                arg1 = n;
                if (m.isLiveNode(n))
                    refusal = m.ExtendWay(n);
            } else if (dice < 960) {
                op = "StoreWay";
                refusal = m.StoreWay();
                // Set for refusals too, since StoreWay clears the entry whether or not it stores
                // the path.
                entryDiscarded = true;
            } else if (dice < 985) {
                // Draws from -1 up to the size of the list, so both ends lie just outside and must
                // be turned down.
                const int i = int(rng.bounded(-1, int(m.Ways.size()) + 1));
                op = "RemoveWay";
                arg1 = i;
                // RemoveWay itself neither sorts nor clears the entry, so the two calls below
                // complete the operation.
                if (m.RemoveWay(i)) {
                    m.SortWays();
                    m.DiscardCurrentWay();
                }
            } else {
                op = "HOME";
                m.DiscardCurrentWay();
            }

            // (messages are built only when a check fails)
            auto where = [&](const QString &what) {
                return QStringLiteral("run %1 step %2 %3(%4, %5): ")
                           .arg(run).arg(step).arg(QLatin1String(op)).arg(arg1).arg(arg2)
                    + what;
            };
            const QString broken = brokenInvariant(m);
            if (!broken.isEmpty())
                QFAIL(qPrintable(where(broken)));
            if (!refusal.isEmpty()) {
                // Twelve characters tell the refusals apart and stop before any node numbers, so
                // the texts for nodes 1 and 2 checked at the end match any pair of nodes.
                refusalsSeen.insert(refusal.left(12));
                // If the operation discards the entry even when refused, only the graph, the
                // stored paths and the tables can be compared with the snapshot.
                if (entryDiscarded ? !sameGraphAndWays(m, before) : !sameState(m, before))
                    QFAIL(qPrintable(where(QStringLiteral("a refusal changed the model"))));
            }
            if (entryDiscarded && (m.WayStartNode != 0 || !m.CurrentWay.isEmpty()))
                QFAIL(qPrintable(where(QStringLiteral("the path under entry was kept"))));
            if (entryDiscarded && !sortedByPair(m))
                QFAIL(qPrintable(where(QStringLiteral("the paths were left unsorted"))));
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
