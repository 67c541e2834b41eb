// Fuzzes the plan model with operations on any arguments, also node numbers
// and path indexes a window would never pass: nothing may crash, and the
// graph, pairs and paths stay consistent.
#include "model/planmodel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace channelplanlab;

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// Recounts degrees, pairs and way numbers from the lists themselves and compares them with the
// model's stored counters. It runs after each operation, so an abort points at the operation that
// broke the rule.
void checkModel(const PlanModel &m)
{
    constexpr int N = PlanModel::N;
    check(m.LinkCount == m.Links.size());
    check(m.NodeCount >= 0 && m.NodeCount <= PlanLimits::Nodes);
    int degree[N] = {};
    for (const TLink &l : m.Links) {
        check(l.NodeA != l.NodeB && m.isLiveNode(l.NodeA) && m.isLiveNode(l.NodeB));
        // The lookup must give this link's own index. Two links between the same nodes would fail
        // here, as one of them would get the other's index.
        check(m.isLinkExist(l.NodeA, l.NodeB) == &l - m.Links.constData());
        ++degree[l.NodeA];
        ++degree[l.NodeB];
    }
    for (int k = 1; k < N; ++k)
        check(m.Nodes[k].Degree == degree[k] && degree[k] <= PlanLimits::Degree);

    check(m.PairCount >= 0 && m.PairCount <= PlanLimits::Pairs);
    int ways[N] = {};
    int wayMask[N] = {};
    for (const TWays &w : m.Ways) {
        check(!w.Links.isEmpty() && w.PairNo >= 1 && w.PairNo <= m.PairCount);
        check(w.WayNo >= 1 && w.WayNo <= PlanLimits::WaysPerPair);
        check(w.Links.first().NodeA == w.StartNode && w.Links.last().NodeB == w.EndNode);
        int at = w.StartNode;
        // One bit per visited node: a way may not pass the same node twice.
        unsigned seen = 1u << at;
        for (const TLink &l : w.Links) {
            // Links in a way are turned along the path, so each starts where the one before ended;
            // -2 is the lookup's answer for no link.
            check(l.NodeA == at && m.isLinkExist(l.NodeA, l.NodeB) != -2);
            check(!(seen & (1u << l.NodeB)));
            seen |= 1u << l.NodeB;
            at = l.NodeB;
        }
        check(m.Ways[m.isOneWayPairExist(w.StartNode, w.EndNode)].PairNo == w.PairNo);
        // Way numbers may not repeat within a pair.
        check(!(wayMask[w.PairNo] & (1 << w.WayNo)));
        wayMask[w.PairNo] |= 1 << w.WayNo;
        ++ways[w.PairNo];
    }
    // Pairs and their ways are numbered from 1 without gaps: 3 ways must give (1 << 4) - 2 = 14,
    // which is bits 1, 2 and 3.
    for (int p = 1; p <= m.PairCount; ++p)
        check(ways[p] > 0 && wayMask[p] == ((1 << (ways[p] + 1)) - 2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PlanModel m;
    m.drawLink = [&m](int x1, int y1, int x2, int y2, int i) {
        m.Links[i].X1 = x1;
        m.Links[i].Y1 = y1;
        m.Links[i].X2 = x2;
        m.Links[i].Y2 = y2;
    };
    // Each operation takes one byte for its kind and two for its arguments;
    // node arguments run over -8..247, so most are out of range.
    for (size_t i = 0; i + 3 <= size; i += 3) {
        const int a = int(data[i + 1]) - 8;
        const int b = int(data[i + 2]) - 8;
        switch (data[i] % 9) {
        case 0:
            (void)m.AddNode(5 + (a & 0xff) * 2, 5 + (b & 0xff) * 2);
            break;
        // The remainder keeps its sign, so the arguments run over -8..16 and hit existing nodes
        // often; the next case passes them unreduced.
        case 1:
            (void)m.AddLink(a % 17, b % 17);
            break;
        case 2:
            (void)m.AddLink(a, b);
            break;
        case 3:
            (void)m.RemoveLink(a % 17, b % 17);
            break;
        case 4:
            (void)m.RemoveNode(a % 17);
            break;
        case 5:
            (void)m.ExtendWay(a % 17);
            break;
        case 6:
            (void)m.StoreWay();
            break;
        case 7:
            // The model is checked only after the sort and the discard that follow a successful
            // removal.
            if (m.RemoveWay(a)) {
                m.SortWays();
                m.DiscardCurrentWay();
            }
            break;
        default:
            m.CursorX = a;
            m.CursorY = b;
            m.SelectedNode = m.isOverlayed();
            check(m.SelectedNode == 0 || m.isLiveNode(m.SelectedNode));
            break;
        }
        checkModel(m);
    }
    return 0;
}
