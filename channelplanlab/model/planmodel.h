#pragma once
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace channelplanlab {

// The data of the channel distribution plan exercise: the graph of nodes and
// links, the link weights, the pair requirements and the stored paths, with
// the operations that change them. Node numbers run 1..15; the node table,
// Weights and Requirements are indexed from 1 and their slot 0 stays unused.
//
// Operations return the refusal text to show the student, or an empty string
// when they did their work. The model reaches the screen only through the two
// hooks drawLink and ShowAllWays, which the main window supplies.
// A whole number as the exercise writes it.
QString num(int v);

namespace PlanLimits {
constexpr int Nodes = 15;        // node slots
constexpr int Degree = 5;        // links ending at one node
constexpr int Pairs = 15;        // ordered node pairs with paths
constexpr int WaysPerPair = 4;   // paths of one pair
constexpr int MaxValue = 120;    // weight, requirement, amount: 0..MaxValue
constexpr int NodeSize = 24;     // width and height of a node's triangle
} // namespace PlanLimits

// One slot of the node table.
struct TNode {
    qint32 X = 0;        // top-left corner in drawing-area pixels; 0 in a free slot
    qint32 Y = 0;
    qint32 Number = 0;   // the slot index, written when the slot is first used
    quint8 Degree = 0;   // graph links ending at this node, 0..5
};

// A graph link, or a link of a path (then NodeA is where the path comes from
// and NodeB where it goes to).
struct TLink {
    quint8 NodeA = 0;
    quint8 NodeB = 0;
    qint32 X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // drawn segment
    qint32 Amount = 0;   // path link: share of the pair's requirement, 0..120
    bool InWay = false;  // graph link: has been added to a path under entry

    // Joins the nodes a and b, in either order.
    bool joins(int a, int b) const
    {
        return (NodeA == a && NodeB == b) || (NodeA == b && NodeB == a);
    }
    bool endsAt(int n) const { return NodeA == n || NodeB == n; }
};

// One stored path.
struct TWays {
    QList<TLink> Links;     // in travel order
    qint32 StartNode = 0;
    qint32 EndNode = 0;
    qint32 PairNo = 0;      // 1..PairCount
    qint32 WayNo = 0;       // 1..4 within the pair

    // Index in Links of the link joining a and b in either order; -1 if none.
    int linkJoining(int a, int b) const
    {
        for (int k = 0; k < Links.size(); ++k)
            if (Links[k].joins(a, b))
                return k;
        return -1;
    }
};

// The refusal and message texts of the exercise.
namespace PlanText {
QString tooManyNodes();                       // "Узлов не может быть больше 15"
QString tooManyLinksAtNode();                 // "Узел не может содержать больше 5 связей"
QString tooManyPairs();                       // "Невозможно создать больше 15 пар узлов"
QString tooManyWays();                        // "Для одной пары узлов нельзя задать более 4 путей"
QString valueRange();                         // "Введите число от 0 до 120"
QString linkExists(int a, int b);             // "Связь между узлами a и b уже существует"
QString noLinkToRemove(int a, int b);         // "Связи между узлами a и b не существует." (full stop)
QString noLink(int a, int b);                 // "Связи между узлами a и b не существует"
QString nodeTwiceInWay();                     // "Путь не может проходить дважды через один узел"
QString wayWithoutLinks();                    // "Путь не содержит связей"
QString wayExists(int s, int e);              // "Такой путь от узла s до узла e уже существует"
QString noSelectedNode();                     // "Нет выбранных узлов - для выбора узла ..."
QString loopLink();                           // "Станция не может содержать петель"
} // namespace PlanText

class PlanModel {
public:
    static constexpr int N = PlanLimits::Nodes + 1;  // array size, index 0 unused

    // --- Data (all zero at start, except the node size) ---
    TNode Nodes[N];
    qint32 NodeCount = 0;        // highest slot ever used; never decreases
    QList<TLink> Links;          // graph links
    qint32 LinkCount = 0;        // always Links.size()
    quint8 Weights[N][N] = {};       // symmetric, 0..120
    quint8 Requirements[N][N] = {};  // [start][end], 0..120
    QList<TWays> Ways;           // stored paths
    qint32 PairCount = 0;        // pairs with at least one stored path
    QList<TLink> CurrentWay;     // links of the path under entry
    qint32 WayStartNode = 0;     // first node of the path under entry; 0 = none
    qint32 CursorX = 0;
    qint32 CursorY = 0;
    qint32 NodeWidth = PlanLimits::NodeSize;
    qint32 NodeHeight = PlanLimits::NodeSize;
    quint8 SelectedNode = 0;     // node under the cursor, 0 = none

    // --- Hooks supplied by the main window ---
    // Computes and stores the drawn segment of Links[Index]; (X1, Y1) is the
    // position of its NodeA, (X2, Y2) that of its NodeB. Called by AddLink.
    // Left empty, segments stay 0.
    std::function<void(int X1, int Y1, int X2, int Y2, int Index)> drawLink;
    // Rebuilds the paths table; must call SortWays() and DiscardCurrentWay().
    // Called by RemoveLink, RemoveNode and StoreWay. Left empty, the model
    // does just those two steps itself.
    std::function<void()> ShowAllWays;

    // --- Queries ---
    // Number of the live node near (CursorX, CursorY), 0 if none; the last
    // near slot wins.
    quint8 isOverlayed() const;
    // Index in Links of the link joining a and b in either order; -2 if none.
    int isLinkExist(int a, int b) const;
    // n is an end of some link of CurrentWay.
    bool isLinkCross(int n) const;
    // Index of the first stored path between a and b in either direction; -2.
    int isPairExist(int a, int b) const;
    // Index of the first stored path from a to b (this order only); -2.
    int isOneWayPairExist(int a, int b) const;
    // 1 if a stored path starts at a and joins the same nodes link by link as
    // CurrentWay; -2 otherwise. b is not consulted.
    int isWayExist(int a, int b) const;
    // Number of stored paths from a to b.
    int getWaysNum(int a, int b) const;
    // Slot n holds a live node.
    bool isLiveNode(int n) const;

    // --- Operations (empty result = done, otherwise the refusal text) ---
    // Places a node at (x, y); x must be > 0. The caller has checked that no
    // node is near.
    QString AddNode(int x, int y);
    // Link from a (chosen first) to b (chosen second).
    QString AddLink(int a, int b);
    QString RemoveLink(int a, int b);
    QString RemoveNode(int n);
    // Adds node n (the node under the cursor) to the path under entry.
    QString ExtendWay(int n);
    // Stores the path under entry; always discards it, refusals included.
    QString StoreWay();
    // Removes Ways[i], renumbering its pair's paths or the later pairs.
    // Returns false (and changes nothing) when i is not a stored path.
    bool RemoveWay(int i);

    // --- Helpers for the paths table and the matrices ---
    // Stable sort of Ways by ascending PairNo.
    void SortWays();
    // WayStartNode := 0 and CurrentWay emptied.
    void DiscardCurrentWay();
    // Weights[a][b] and Weights[b][a] := v.
    void setWeight(int a, int b, int v);

    // Shows a refusal with Messages::info; true when there was none.
    static bool report(const QString &refusal);

private:
    void refreshWays();
    void removeLinkAt(int i);
};

} // namespace channelplanlab
