/*
 * Exercises PlanModel on its own: placing nodes, linking them, entering paths and removing any of
 * these again. Operations such as AddNode, AddLink, ExtendWay and StoreWay return an empty string
 * on success and the refusal text otherwise, while the lookups for links and pairs return an
 * index, or -2 if nothing matches. A path grows in CurrentWay through ExtendWay, and StoreWay
 * moves it into Ways, where it gets a pair number and a path number within the pair. Most tests
 * check that these numbers stay gapless and that a refusal leaves the graph as it was.
 */
#include "model/planmodel.h"
#include "common/core/messages.h"

#include <QtTest>

using namespace channelplanlab;

namespace {

// Places nodes on a grid 100 pixels apart; node k of the list gets slot k.
// False, the refusal reported, if a node is refused.
[[nodiscard]] bool addNodes(PlanModel &m, int count)
{
    for (int k = 0; k < count; ++k) {
        // QCOMPARE leaves the function with a plain return on failure, which a function returning
        // bool cannot use, so qCompare is called directly and its result passed on.
        if (!QTest::qCompare(m.AddNode(10 + 100 * (k % 3), 10 + 100 * (k / 3)), QString(),
                             "AddNode", "QString()", __FILE__, __LINE__))
            return false;
    }
    return true;
}

// Enters and stores the path through the given nodes.
QString storePath(PlanModel &m, std::initializer_list<int> nodes)
{
    // The first node only sets the start; each further one adds a link. A refusal returns before
    // StoreWay, so the path entered so far stays in the model.
    for (int n : nodes) {
        const QString r = m.ExtendWay(n);
        if (!r.isEmpty())
            return r;
    }
    return m.StoreWay();
}

// Identifies a stored path without its links: {1, 3, 1, 2} is the second path of pair 1, from node
// 1 to node 3. The braces in the tests rely on this field order.
struct WayKey {
    int start, end, pair, way;
    bool operator==(const WayKey &o) const
    {
        return start == o.start && end == o.end && pair == o.pair && way == o.way;
    }
};

QList<WayKey> keys(const PlanModel &m)
{
    QList<WayKey> out;
    for (const TWays &w : m.Ways)
        out.append({w.StartNode, w.EndNode, w.PairNo, w.WayNo});
    return out;
}

} // namespace

namespace QTest {
// Lets a failed comparison print the path instead of nothing useful. It must be declared before
// its first use, and qstrdup allocates with new[], which suits the delete[] QtTest applies to the
// text.
template <> char *toString(const WayKey &k)
{
    return qstrdup(QByteArray::number(k.start) + "->" + QByteArray::number(k.end) + " pair "
                   + QByteArray::number(k.pair) + " way " + QByteArray::number(k.way));
}
} // namespace QTest

class TestPlanModel : public QObject {
    Q_OBJECT
private slots:
    void nodeSlots();
    void overlay_data();
    void overlay();
    void addLinkRefusals();
    void linkHooksAndWeights();
    void removeNodeDegrees();
    void extendWay();
    void storeWayPairsAndPaths();
    void pairLimits();
    void removeWayRenumbers();
    void queriesIgnoreOrderWhereTheyShould();
    void sortKeepsOrderWithinPair();
};

void TestPlanModel::nodeSlots()
{
    PlanModel m;
    QVERIFY(addNodes(m, 5));
    // NodeCount stays 5 after the removal, so the next node takes slot 6 and slot 3 remains empty.
    QVERIFY(m.RemoveNode(3).isEmpty());
    // A hole below NodeCount is not reused before all fifteen slots are used.
    QVERIFY(m.AddNode(300, 300).isEmpty());
    QCOMPARE(m.NodeCount, 6);
    QCOMPARE(m.Nodes[6].Number, 6);
    QCOMPARE(m.Nodes[3].X, 0);

    PlanModel full;
    QVERIFY(addNodes(full, 15));
    QCOMPARE(full.AddNode(5, 5), PlanText::tooManyNodes());
    // With NodeCount at the limit, freed slots are filled from the lowest up, not in the order
    // they were freed: 9 was freed first, yet the next node goes into 4.
    QVERIFY(full.RemoveNode(9).isEmpty());
    QVERIFY(full.RemoveNode(4).isEmpty());
    QVERIFY(full.AddNode(7, 7).isEmpty());
    QVERIFY(full.AddNode(8, 8).isEmpty());
    QCOMPARE(full.Nodes[4].X, 7);
    QCOMPARE(full.Nodes[4].Number, 4);
    QCOMPARE(full.Nodes[9].X, 8);
    QCOMPARE(full.Nodes[9].Number, 9);
    QCOMPARE(full.NodeCount, 15);
    QCOMPARE(full.AddNode(5, 5), QStringLiteral("Узлов не может быть больше 15"));
}

// A node is near if the cursor is at most 71 pixels away on each axis, taken separately. If
// several are near, the highest slot wins even when a lower one is closer: at x = 135 node 1 is 35
// away and node 2 is 40 away, and 2 is expected.
void TestPlanModel::overlay_data()
{
    QTest::addColumn<int>("cursorX");
    QTest::addColumn<int>("cursorY");
    QTest::addColumn<int>("expected");
    // Nodes: 1 at (100, 100), 2 at (175, 100), 3 removed at (100, 300).
    QTest::newRow("between, later slot wins") << 135 << 100 << 2;
    // Node 2 is 175 - 102 = 73 away, just out of reach.
    QTest::newRow("only first near") << 102 << 130 << 1;
    QTest::newRow("71 left of first") << 29 << 100 << 1;
    QTest::newRow("72 left of first") << 28 << 100 << 0;
    QTest::newRow("71 below") << 175 << 171 << 2;
    QTest::newRow("72 below") << 175 << 172 << 0;
    // 71 on both axes still counts, so the area is a square and not a circle.
    QTest::newRow("near both axes limit") << 246 << 171 << 2;
    QTest::newRow("removed node is not near") << 100 << 300 << 0;
}

void TestPlanModel::overlay()
{
    QFETCH(int, cursorX);
    QFETCH(int, cursorY);
    QFETCH(int, expected);
    PlanModel m;
    QVERIFY(m.AddNode(100, 100).isEmpty());
    QVERIFY(m.AddNode(175, 100).isEmpty());
    QVERIFY(m.AddNode(100, 300).isEmpty());
    QVERIFY(m.RemoveNode(3).isEmpty());
    // isOverlayed takes no arguments; it reads the cursor from the model and answers with the node
    // number, or 0 for none.
    m.CursorX = cursorX;
    m.CursorY = cursorY;
    QCOMPARE(int(m.isOverlayed()), expected);
}

void TestPlanModel::addLinkRefusals()
{
    PlanModel m;
    QVERIFY(addNodes(m, 8));
    QVERIFY(m.AddLink(3, 5).isEmpty());
    // Index 0 is returned for both directions, since a link has none of its own; callers must
    // compare with -2 and not test for zero.
    QCOMPARE(m.isLinkExist(3, 5), 0);
    QCOMPARE(m.isLinkExist(5, 3), 0);
    QCOMPARE(m.isLinkExist(3, 4), -2);
    QCOMPARE(m.AddLink(5, 3), QStringLiteral("Связь между узлами 5 и 3 уже существует"));

    // Node 1 gets five links; a sixth is refused whichever end it is.
    for (int n = 2; n <= 6; ++n)
        QVERIFY(m.AddLink(1, n).isEmpty());
    QCOMPARE(int(m.Nodes[1].Degree), 5);
    const int links = m.LinkCount;
    QCOMPARE(m.AddLink(1, 7), QStringLiteral("Узел не может содержать больше 5 связей"));
    QCOMPARE(m.AddLink(7, 1), PlanText::tooManyLinksAtNode());
    QCOMPARE(m.LinkCount, links);
    QCOMPARE(int(m.Links.size()), links);
    // The limit at node 1 is hit, and node 7 must not have been counted up before the refusal.
    QCOMPARE(int(m.Nodes[7].Degree), 0);

    // Calls the window can only make by mistake change nothing.
    QCOMPARE(m.AddLink(7, 7), PlanText::loopLink());
    // Only eight nodes were placed, so slot 15 is empty and cannot take a link.
    QVERIFY(!m.AddLink(7, 15).isEmpty());
    QCOMPARE(m.LinkCount, links);
}

void TestPlanModel::linkHooksAndWeights()
{
    PlanModel m;
    QList<QList<int>> drawn;
    int refreshes = 0;
    // The hook writes through the index it is given, so the link must already be in Links when
    // drawLink is called.
    m.drawLink = [&](int x1, int y1, int x2, int y2, int index) {
        drawn.append({x1, y1, x2, y2, index});
        m.Links[index].X1 = x1 + 1000;  // mark the segment as computed
    };
    m.ShowAllWays = [&] {
        ++refreshes;
        m.SortWays();
        m.DiscardCurrentWay();
    };
    QVERIFY(m.AddNode(10, 20).isEmpty());
    QVERIFY(m.AddNode(200, 30).isEmpty());
    QVERIFY(m.AddNode(40, 300).isEmpty());
    QVERIFY(m.AddLink(2, 1).isEmpty());
    QVERIFY(m.AddLink(1, 3).isEmpty());
    // The coordinates follow the argument order of AddLink: link 2-1 runs from node 2 at (200, 30)
    // to node 1 at (10, 20).
    QCOMPARE(drawn, (QList<QList<int>>{{200, 30, 10, 20, 0}, {10, 20, 40, 300, 1}}));
    QCOMPARE(m.Links[1].X1, 1010);

    // A weight is stored for both directions, so setting 1-2 also fills Weights[2][1].
    m.setWeight(1, 2, 77);
    QCOMPARE(int(m.Weights[2][1]), 77);
    // The refused removal must not refresh; the counter rises only with the successful one below.
    QCOMPARE(m.RemoveLink(3, 2), QStringLiteral("Связи между узлами 3 и 2 не существует."));
    QCOMPARE(refreshes, 0);
    QVERIFY(m.RemoveLink(1, 2).isEmpty());
    QCOMPARE(refreshes, 1);
    // The last link took the removed one's place.
    QCOMPARE(m.LinkCount, 1);
    QCOMPARE(int(m.Links[0].NodeA), 1);
    QCOMPARE(int(m.Links[0].NodeB), 3);
    QCOMPARE(int(m.Nodes[2].Degree), 0);
    QCOMPARE(int(m.Nodes[1].Degree), 1);
    // Drawn again, the link finds its old weight.
    QVERIFY(m.AddLink(2, 1).isEmpty());
    // Weights are kept by node number and not in the link, so removing a link leaves its weight in
    // the table.
    QCOMPARE(int(m.Weights[m.Links[1].NodeA][m.Links[1].NodeB]), 77);
}

void TestPlanModel::removeNodeDegrees()
{
    PlanModel m;
    QVERIFY(addNodes(m, 5));
    for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 5}, {1, 5}})
        QVERIFY(m.AddLink(a, b).isEmpty());
    m.Weights[2][4] = 9;
    m.Requirements[2][3] = 11;
    QVERIFY(storePath(m, {1, 2, 3}).isEmpty());   // through 2: goes
    QVERIFY(storePath(m, {3, 4, 5}).isEmpty());   // keeps
    QVERIFY(storePath(m, {5, 1, 2}).isEmpty());   // ends at 2: goes
    QVERIFY(storePath(m, {4, 5, 1}).isEmpty());   // keeps
    QVERIFY(m.ExtendWay(4).isEmpty());           // path under entry is discarded

    QVERIFY(m.RemoveNode(2).isEmpty());
    // In the ring every node had two links. Removing node 2 takes 1-2 and 2-3, so nodes 1 and 3
    // drop to one while 4 and 5 keep both.
    QCOMPARE(int(m.Nodes[1].Degree), 1);
    QCOMPARE(int(m.Nodes[3].Degree), 1);
    QCOMPARE(int(m.Nodes[4].Degree), 2);
    QCOMPARE(int(m.Nodes[5].Degree), 2);
    QCOMPARE(int(m.Nodes[2].Degree), 0);
    QCOMPARE(m.LinkCount, 3);
    QCOMPARE(m.isLinkExist(1, 2), -2);
    QCOMPARE(m.isLinkExist(2, 3), -2);
    // NodeCount is the highest slot used, not the number of live nodes, so a removal leaves it
    // alone.
    QCOMPARE(m.NodeCount, 5);
    // The pairs were 1→3, 3→5, 5→2 and 4→1, numbered 1 to 4. With the first and third gone, the
    // others close up from 2 and 4 to 1 and 2.
    QCOMPARE(keys(m), (QList<WayKey>{{3, 5, 1, 1}, {4, 1, 2, 1}}));
    QCOMPARE(m.PairCount, 2);
    QCOMPARE(m.WayStartNode, 0);
    QCOMPARE(int(m.Weights[2][4]), 9);
    QCOMPARE(int(m.Requirements[2][3]), 11);
}

void TestPlanModel::extendWay()
{
    PlanModel m;
    QVERIFY(addNodes(m, 4));
    QVERIFY(m.AddLink(1, 2).isEmpty());
    QVERIFY(m.AddLink(3, 2).isEmpty());
    QVERIFY(m.AddLink(3, 1).isEmpty());
    // Gives link 3-2 recognisable coordinates, which the path step over it must take along.
    m.Links[1] = {3, 2, 11, 12, 13, 14, 0, false};

    // The first node of a path adds no link; it is only remembered in WayStartNode.
    QVERIFY(m.ExtendWay(1).isEmpty());
    QCOMPARE(m.WayStartNode, 1);
    QVERIFY(m.CurrentWay.isEmpty());
    // The link is looked up before the repeated visit is tested, so choosing the start again
    // reports a missing link. The other refusal needs an existing link back, as with 3-1 further
    // down.
    QCOMPARE(m.ExtendWay(1), QStringLiteral("Связи между узлами 1 и 1 не существует"));
    QCOMPARE(m.ExtendWay(4), QStringLiteral("Связи между узлами 1 и 4 не существует"));
    QVERIFY(m.ExtendWay(2).isEmpty());
    QVERIFY(m.ExtendWay(3).isEmpty());
    // The graph link 3-2 is travelled from 2 to 3 and lends its segment.
    const TLink &step = m.CurrentWay[1];
    QCOMPARE(int(step.NodeA), 2);
    QCOMPARE(int(step.NodeB), 3);
    QCOMPARE(QList<int>({step.X1, step.Y1, step.X2, step.Y2}), QList<int>({11, 12, 13, 14}));
    QVERIFY(m.Links[0].InWay && m.Links[1].InWay);
    // Back to the start node over an existing link.
    QCOMPARE(m.ExtendWay(1), QStringLiteral("Путь не может проходить дважды через один узел"));
    QCOMPARE(int(m.CurrentWay.size()), 2);
    // The refused step must not mark link 3-1 as used.
    QVERIFY(!m.Links[2].InWay);
    // The start node counts as visited although no step of the path ends there.
    QVERIFY(m.isLinkCross(1) && m.isLinkCross(3) && !m.isLinkCross(4));

    QVERIFY(m.StoreWay().isEmpty());
    QVERIFY(m.CurrentWay.isEmpty());
    QCOMPARE(m.WayStartNode, 0);
    QVERIFY(m.Links[0].InWay);  // stays set
}

void TestPlanModel::storeWayPairsAndPaths()
{
    PlanModel m;
    QVERIFY(addNodes(m, 6));
    for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {1, 3}, {1, 4}, {4, 3}, {1, 5}, {5, 3}, {1, 6},
                        {6, 3}})
        QVERIFY(m.AddLink(a, b).isEmpty());

    // Only a start was chosen, so there is nothing to store, yet StoreWay still clears the entry.
    QVERIFY(m.ExtendWay(1).isEmpty());
    QCOMPARE(m.StoreWay(), QStringLiteral("Путь не содержит связей"));
    QCOMPARE(m.WayStartNode, 0);

    QVERIFY(storePath(m, {1, 3}).isEmpty());
    QVERIFY(storePath(m, {1, 2, 3}).isEmpty());
    // The same path again.
    QCOMPARE(storePath(m, {1, 2, 3}), QStringLiteral("Такой путь от узла 1 до узла 3 уже существует"));
    QVERIFY(m.CurrentWay.isEmpty());
    QCOMPARE(m.WayStartNode, 0);
    QVERIFY(storePath(m, {1, 4, 3}).isEmpty());
    QVERIFY(storePath(m, {1, 5, 3}).isEmpty());
    // The pair 1→3 already has 1-3, 1-2-3, 1-4-3 and 1-5-3, so a fifth path is refused.
    QCOMPARE(storePath(m, {1, 6, 3}), QStringLiteral("Для одной пары узлов нельзя задать более 4 путей"));
    QCOMPARE(m.WayStartNode, 0);
    // The reversed direction is a pair of its own.
    QVERIFY(storePath(m, {3, 1}).isEmpty());
    QVERIFY(storePath(m, {2, 3}).isEmpty());
    QVERIFY(storePath(m, {3, 6, 1}).isEmpty());
    // 2→3 was stored before 3-6-1 but comes last: StoreWay leaves Ways sorted by pair, and 3→1 got
    // number 2 earlier.
    QCOMPARE(keys(m), (QList<WayKey>{{1, 3, 1, 1},
                                      {1, 3, 1, 2},
                                      {1, 3, 1, 3},
                                      {1, 3, 1, 4},
                                      {3, 1, 2, 1},
                                      {3, 1, 2, 2},
                                      {2, 3, 3, 1}}));
    QCOMPARE(m.PairCount, 3);
    QCOMPARE(m.getWaysNum(1, 3), 4);
    QCOMPARE(m.getWaysNum(3, 1), 2);
    // The lookup gives the position of the pair's first path in Ways, here 4, after the four paths
    // of pair 1.
    QCOMPARE(m.isOneWayPairExist(3, 1), 4);
    QCOMPARE(m.isOneWayPairExist(3, 2), -2);
    // isPairExist ignores direction, so asking for 3, 2 finds the path 2→3 at position 6.
    QCOMPARE(m.isPairExist(3, 2), 6);
}

void TestPlanModel::pairLimits()
{
    // Fifteen nodes in a ring of links; every single link is a pair of its own.
    PlanModel m;
    int refreshes = 0;
    m.ShowAllWays = [&] {
        ++refreshes;
        m.SortWays();
        m.DiscardCurrentWay();
    };
    QVERIFY(addNodes(m, 15));
    // n % 15 + 1 is the next node, and it leads from 15 back to 1.
    for (int n = 1; n <= 15; ++n)
        QVERIFY(m.AddLink(n, n % 15 + 1).isEmpty());
    for (int n = 1; n <= 15; ++n)
        QVERIFY(storePath(m, {n, n % 15 + 1}).isEmpty());
    QCOMPARE(m.PairCount, 15);
    // The link 1-2 exists, but 2→1 would be a sixteenth pair because direction counts.
    QCOMPARE(storePath(m, {2, 1}), QStringLiteral("Невозможно создать больше 15 пар узлов"));
    QCOMPARE(m.PairCount, 15);
    QCOMPARE(int(m.Ways.size()), 15);
    // A further path of an existing pair is still possible.
    QVERIFY(storePath(m, {1, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}).isEmpty());
    QCOMPARE(m.getWaysNum(1, 2), 2);
    // Fifteen stored paths, one refusal and the long path make 17.
    QCOMPARE(refreshes, 17);  // every END refreshes, refusals included
}

void TestPlanModel::removeWayRenumbers()
{
    PlanModel m;
    QVERIFY(addNodes(m, 4));
    for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {1, 3}, {3, 4}, {2, 4}})
        QVERIFY(m.AddLink(a, b).isEmpty());
    QVERIFY(storePath(m, {1, 2}).isEmpty());       // pair 1
    QVERIFY(storePath(m, {2, 3}).isEmpty());       // pair 2
    QVERIFY(storePath(m, {3, 4}).isEmpty());       // pair 3
    QVERIFY(storePath(m, {3, 2, 4}).isEmpty());    // pair 3, way 2
    QVERIFY(storePath(m, {1, 3, 2}).isEmpty());    // pair 1, way 2
    QVERIFY(storePath(m, {1, 3, 4, 2}).isEmpty()); // pair 1, way 3

    // The only path of pair 2 goes: pair 3 becomes 2. The last path takes
    // the freed place, so pair 3's paths change places.
    QVERIFY(m.RemoveWay(m.isOneWayPairExist(2, 3)));
    QCOMPARE(m.PairCount, 2);
    // RemoveWay leaves the order of Ways to its caller, so the list must be sorted before the
    // comparison.
    m.SortWays();
    QCOMPARE(keys(m), (QList<WayKey>{{1, 2, 1, 1},
                                      {1, 2, 1, 2},
                                      {1, 2, 1, 3},
                                      {3, 4, 2, 2},
                                      {3, 4, 2, 1}}));
    QVERIFY(storePath(m, {4, 3}).isEmpty());
    QCOMPARE(m.Ways.last().PairNo, 3);

    // Path 1 of pair 1: the others become 1 and 2, the pair count stays.
    QVERIFY(m.RemoveWay(0));
    QCOMPARE(m.PairCount, 3);
    m.SortWays();
    QCOMPARE(keys(m).mid(0, 2), (QList<WayKey>{{1, 2, 1, 1}, {1, 2, 1, 2}}));

    // Positions outside the list give false and remove nothing.
    QVERIFY(!m.RemoveWay(-1));
    QVERIFY(!m.RemoveWay(int(m.Ways.size())));
    QCOMPARE(int(m.Ways.size()), 5);

    // Removing link 2-4 takes pair 2's second path and pair 1's 1-3-4-2.
    QVERIFY(m.RemoveLink(4, 2).isEmpty());
    QCOMPARE(keys(m), (QList<WayKey>{{1, 2, 1, 1}, {3, 4, 2, 1}, {4, 3, 3, 1}}));
}

void TestPlanModel::queriesIgnoreOrderWhereTheyShould()
{
    PlanModel m;
    QVERIFY(addNodes(m, 3));
    QVERIFY(m.AddLink(1, 2).isEmpty());
    QVERIFY(m.AddLink(2, 3).isEmpty());
    QVERIFY(storePath(m, {1, 2, 3}).isEmpty());
    QVERIFY(m.ExtendWay(1).isEmpty());
    QVERIFY(m.ExtendWay(2).isEmpty());
    QCOMPARE(m.isWayExist(1, 0), -2);   // shorter than the stored path
    QVERIFY(m.ExtendWay(3).isEmpty());
    // A match gives 1, not a position: the stored path sits at index 0.
    QCOMPARE(m.isWayExist(1, 0), 1);    // the end is not consulted
    QCOMPARE(m.isWayExist(3, 1), -2);   // must start at the first argument
    QCOMPARE(m.isPairExist(3, 1), 0);
    QCOMPARE(m.isOneWayPairExist(3, 1), -2);
    QCOMPARE(m.getWaysNum(3, 1), 0);
}

void TestPlanModel::sortKeepsOrderWithinPair()
{
    PlanModel m;
    // WayNo records the order of insertion, so 30 and 34 below are the two paths of pair 3,
    // inserted first and fifth. A sort that does not keep equal pairs in order could swap them.
    const int pairs[] = {3, 1, 2, 1, 3, 1};
    for (int k = 0; k < 6; ++k) {
        TWays w;
        w.PairNo = pairs[k];
        w.WayNo = k;
        m.Ways.append(w);
    }
    m.SortWays();
    QList<int> order;
    for (const TWays &w : m.Ways)
        order << w.PairNo * 10 + w.WayNo;
    QCOMPARE(order, (QList<int>{11, 13, 15, 22, 30, 34}));
}

QTEST_GUILESS_MAIN(TestPlanModel)
#include "tst_planmodel.moc"
