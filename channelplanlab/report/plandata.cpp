/*
 * Turns the data behind a plan report into indented JSON and reads such JSON back into a model,
 * refusing what breaks the graph's rules. Writing goes from AttachmentOf through Collect, which
 * takes a snapshot of the input, to ToJson. FromJson depends on its order: nodes come first
 * because links are checked against their count, then links because paths must follow them, then
 * paths, whose numbering is checked once all are read. Both directions share key names and the
 * position of values inside the small arrays, so a change to one needs the same change to the
 * other.
 */
#include "report/plandata.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>
#include <cmath>

#ifndef LAB_PROGRAM_VERSION
// Has to be a string literal, because QStringLiteral below is applied to the macro's text. This
// value serves only when the build defines none.
#define LAB_PROGRAM_VERSION "1.0"
#endif

namespace channelplanlab {
namespace PlanData {

QString fileName()
{
    return QStringLiteral("channelplanlab-data.json");
}

// FromJson compares the stored "program" with this text, so changing it makes reports written
// earlier unreadable.
QString programName()
{
    return QStringLiteral("channelplanlab");
}

Report Collect(const PlanReportInput &in)
{
    Report r;
    r.program = programName();
    r.programVersion = QStringLiteral(LAB_PROGRAM_VERSION);
    r.made = in.when;
    r.locale = QLocale().name();
    if (in.model) {
        r.model = *in.model;
        // The snapshot drops these two members so that it keeps no tie to whatever the live model
        // was connected to. Without a model in the input, r.model stays as constructed.
        r.model.drawLink = nullptr;
        r.model.ShowAllWays = nullptr;
    }
    r.check = in.check;
    r.table = in.paths;
    return r;
}

LabReport::Attachment AttachmentOf(const PlanReportInput &in)
{
    return {fileName(), ToJson(Collect(in)), QStringLiteral("application/json")};
}

namespace {

QJsonArray strings(const QStringList &list)
{
    QJsonArray a;
    for (const QString &s : list)
        a << s;
    return a;
}

} // namespace

QByteArray ToJson(const Report &r)
{
    const PlanModel &m = r.model;
    QJsonObject o;
    o[QStringLiteral("format")] = QStringLiteral("networklabs-report");
    o[QStringLiteral("version")] = r.version;
    o[QStringLiteral("program")] = r.program;
    o[QStringLiteral("programVersion")] = r.programVersion;
    o[QStringLiteral("made")] = r.made.toString(Qt::ISODate);
    o[QStringLiteral("locale")] = r.locale;
    QJsonArray nodes, links, requirements, ways;
    // Nodes are stored from index 1, and the count is clamped so the loop cannot pass the last
    // permitted node. Numbers are not written: the position in the array gives them, the first
    // entry being node 1.
    const int n = std::clamp(int(m.NodeCount), 0, int(PlanLimits::Nodes));
    for (int k = 1; k <= n; ++k)
        nodes << QJsonArray{m.Nodes[k].X, m.Nodes[k].Y};
    for (const TLink &l : m.Links)
        links << QJsonArray{l.NodeA, l.NodeB, m.Weights[l.NodeA][l.NodeB], l.InWay};
    // The matrix is written sparsely as [start, end, value], zero cells left out. Direction
    // matters: [1, 2, 5] says nothing about the cell from 2 to 1.
    for (int s = 1; s <= PlanLimits::Nodes; ++s)
        for (int e = 1; e <= PlanLimits::Nodes; ++e)
            if (m.Requirements[s][e])
                requirements << QJsonArray{s, e, m.Requirements[s][e]};
    for (const TWays &w : m.Ways) {
        QJsonArray wl;
        for (const TLink &l : w.Links)
            wl << QJsonArray{l.NodeA, l.NodeB, l.Amount};
        ways << QJsonObject{{QStringLiteral("pair"), w.PairNo}, {QStringLiteral("way"), w.WayNo},
                            {QStringLiteral("links"), wl}};
    }
    o[QStringLiteral("nodes")] = nodes;
    o[QStringLiteral("links")] = links;
    o[QStringLiteral("requirements")] = requirements;
    o[QStringLiteral("ways")] = ways;
    QJsonObject check;
    check[QStringLiteral("done")] = r.check.done;
    check[QStringLiteral("admissible")] = r.check.admissible;
    check[QStringLiteral("inadmissible")] = r.check.inadmissible;
    check[QStringLiteral("messages")] = strings(r.check.messages);
    check[QStringLiteral("typed")] = strings(r.check.typed);
    QJsonArray residuals;
    for (qint32 v : r.check.residuals)
        residuals << v;
    // Null means that the residuals were not computed, which differs from a computed but empty
    // list. FromJson sets residualsComputed only when it finds an array here.
    check[QStringLiteral("residuals")] = r.check.residualsComputed ? QJsonValue(residuals) : QJsonValue();
    o[QStringLiteral("check")] = check;
    QJsonArray table;
    for (const QStringList &row : r.table)
        table << strings(row);
    o[QStringLiteral("table")] = table;
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

namespace {

// Accepts a JSON number only if it is integral and within low..high: 3.0 passes, 3.5 does not. The
// range is tested before the cast, as converting an out-of-range double to int is undefined, and
// its negated form also refuses NaN. On failure *out is left alone.
bool whole(const QJsonValue &v, int low, int high, int *out)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    if (!(d >= low && d <= high) || d != std::floor(d))
        return false;
    *out = int(d);
    return true;
}

// Appends to *out as it goes, so a refused list may leave its first strings there. The callers
// pass fresh lists and give up on failure.
bool stringList(const QJsonValue &v, QStringList *out, int most)
{
    if (!v.isArray() || v.toArray().size() > most)
        return false;
    for (const QJsonValue &s : v.toArray()) {
        if (!s.isString())
            return false;
        *out << s.toString();
    }
    return true;
}

} // namespace

// Everything is built in a local Report and copied to *report only at the end, so a failed read
// leaves the caller's object untouched. `why` may be null, `report` may not.
bool FromJson(const QByteArray &json, Report *report, QString *why)
{
    auto fail = [why](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return fail(QStringLiteral("это не данные в формате JSON"));
    const QJsonObject o = doc.object();
    Report r;
    if (!whole(o.value(QStringLiteral("version")), 0, 1000000, &r.version))
        return fail(QStringLiteral("нет номера формата"));
    r.program = o.value(QStringLiteral("program")).toString();
    if (r.program != programName())
        return fail(QStringLiteral("данные другой программы"));
    r.programVersion = o.value(QStringLiteral("programVersion")).toString();
    r.made = QDateTime::fromString(o.value(QStringLiteral("made")).toString(), Qt::ISODate);
    r.locale = o.value(QStringLiteral("locale")).toString();
    PlanModel &m = r.model;
    const QJsonArray nodes = o.value(QStringLiteral("nodes")).toArray();
    // Checked ahead of the loop, which uses the growing NodeCount as an index into Nodes.
    if (nodes.size() > PlanLimits::Nodes)
        return fail(QStringLiteral("узлов больше 15"));
    for (const QJsonValue &nv : nodes) {
        const QJsonArray p = nv.toArray();
        const int k = ++m.NodeCount;
        if (p.size() != 2 || !whole(p[0], 0, 100000, &m.Nodes[k].X) || !whole(p[1], 0, 100000, &m.Nodes[k].Y))
            return fail(QStringLiteral("место узла %1 записано неверно").arg(k));
        m.Nodes[k].Number = k;
    }
    const int n = m.NodeCount;
    for (const QJsonValue &lv : o.value(QStringLiteral("links")).toArray()) {
        const QJsonArray l = lv.toArray();
        int a = 0, b = 0, w = 0;
        // The size test comes first so that the indexing after it stays within the array. With no
        // nodes n is 0, the range 1..0 is empty and any link is refused.
        if (l.size() != 4 || !whole(l[0], 1, n, &a) || !whole(l[1], 1, n, &b) || a == b
            || !whole(l[2], 0, PlanLimits::MaxValue, &w) || !l[3].isBool())
            return fail(QStringLiteral("линия записана неверно"));
        // Only -2 lets a new link in; results of 0 and up serve further down as indexes into
        // m.Links, so they mean that the link is already there.
        if (!m.isLiveNode(a) || !m.isLiveNode(b) || m.isLinkExist(a, b) != -2)
            return fail(QStringLiteral("линия %1-%2 записана неверно").arg(a).arg(b));
        // Tested before the degrees are raised: with a limit of 5, a node of degree 4 still takes
        // a link and one of degree 5 does not.
        if (m.Nodes[a].Degree >= PlanLimits::Degree || m.Nodes[b].Degree >= PlanLimits::Degree)
            return fail(QStringLiteral("у узла больше 5 линий"));
        TLink link;
        link.NodeA = quint8(a);
        link.NodeB = quint8(b);
        link.InWay = l[3].toBool();
        m.Links << link;
        ++m.Nodes[a].Degree;
        ++m.Nodes[b].Degree;
        m.setWeight(a, b, w);
    }
    m.LinkCount = qint32(m.Links.size());
    for (const QJsonValue &rv : o.value(QStringLiteral("requirements")).toArray()) {
        const QJsonArray q = rv.toArray();
        int s = 0, e = 0, v = 0;
        // Indexes run to the limit, not to n, to match ToJson, which scans the whole matrix. If a
        // cell is given twice, the last value stays.
        if (q.size() != 3 || !whole(q[0], 1, PlanLimits::Nodes, &s) || !whole(q[1], 1, PlanLimits::Nodes, &e)
            || !whole(q[2], 0, PlanLimits::MaxValue, &v))
            return fail(QStringLiteral("требование записано неверно"));
        m.Requirements[s][e] = quint8(v);
    }
    const QJsonArray ways = o.value(QStringLiteral("ways")).toArray();
    if (ways.size() > PlanLimits::Pairs * PlanLimits::WaysPerPair)
        return fail(QStringLiteral("путей больше, чем бывает"));
    for (const QJsonValue &wv : ways) {
        const QJsonObject wo = wv.toObject();
        TWays w;
        if (!whole(wo.value(QStringLiteral("pair")), 1, PlanLimits::Pairs, &w.PairNo)
            || !whole(wo.value(QStringLiteral("way")), 1, PlanLimits::WaysPerPair, &w.WayNo))
            return fail(QStringLiteral("номер пути записан неверно"));
        const QJsonArray wl = wo.value(QStringLiteral("links")).toArray();
        // A path that visits no node twice has at most one link fewer than there are nodes, so 15
        // nodes allow 14 links.
        if (wl.isEmpty() || wl.size() >= PlanLimits::Nodes)
            return fail(QStringLiteral("путь без линий"));
        QList<int> visited;
        for (const QJsonValue &lv : wl) {
            const QJsonArray l = lv.toArray();
            int a = 0, b = 0, amount = 0;
            if (l.size() != 3 || !whole(l[0], 1, n, &a) || !whole(l[1], 1, n, &b)
                || !whole(l[2], 0, PlanLimits::MaxValue, &amount))
                return fail(QStringLiteral("линия пути записана неверно"));
            const int i = m.isLinkExist(a, b);
            // Each link must exist in the graph, start where the previous one ended and reach a
            // new node. 1-2, 2-3 passes; 1-2, 3-4 breaks the chain; 1-2, 2-1 returns to a visited
            // node. The a == b test is for the first link, when visited is still empty.
            if (i < 0 || (!w.Links.isEmpty() && w.Links.last().NodeB != a) || visited.contains(b)
                || (w.Links.isEmpty() && a == b))
                return fail(QStringLiteral("путь не идёт по линиям графа"));
            if (w.Links.isEmpty())
                visited << a;
            visited << b;
            // Starts from the graph's link, then sets the ends in the direction of travel, which
            // may be the reverse of the stored one.
            TLink link = m.Links[i];
            link.NodeA = quint8(a);
            link.NodeB = quint8(b);
            link.Amount = amount;
            link.InWay = false;
            w.Links << link;
        }
        w.StartNode = w.Links.first().NodeA;
        w.EndNode = w.Links.last().NodeB;
        m.Ways << w;
    }
    // pairs numbered 1..PairCount, one (start, end) each; paths 1..n within a pair
    for (const TWays &w : m.Ways)
        m.PairCount = std::max(m.PairCount, w.PairNo);
    for (int p = 1; p <= m.PairCount; ++p) {
        QList<int> numbers;
        const TWays *first = nullptr;
        for (const TWays &w : m.Ways) {
            if (w.PairNo != p)
                continue;
            if (!first)
                first = &w;
            if (w.StartNode != first->StartNode || w.EndNode != first->EndNode || numbers.contains(w.WayNo))
                return fail(QStringLiteral("пути пары %1 записаны неверно").arg(p));
            numbers << w.WayNo;
        }
        // As duplicates were refused above and numbers start at 1, a maximum equal to the count
        // proves that they are exactly 1..n: 1 and 3 give maximum 3 for two paths and fail. A
        // missing pair number leaves first null, which also keeps max_element off an empty list.
        if (!first || *std::max_element(numbers.begin(), numbers.end()) != numbers.size())
            return fail(QStringLiteral("пары путей пронумерованы неверно"));
        // The same start and end under another pair number is refused; 1 to 4 and 4 to 1 count as
        // different pairs.
        for (const TWays &w : m.Ways)
            if (w.PairNo != p && w.StartNode == first->StartNode && w.EndNode == first->EndNode)
                return fail(QStringLiteral("пара %1-%2 записана дважды").arg(w.StartNode).arg(w.EndNode));
    }
    const QJsonObject check = o.value(QStringLiteral("check")).toObject();
    r.check.done = check.value(QStringLiteral("done")).toBool();
    r.check.admissible = check.value(QStringLiteral("admissible")).toBool();
    r.check.inadmissible = check.value(QStringLiteral("inadmissible")).toBool();
    if (!stringList(check.value(QStringLiteral("messages")), &r.check.messages, 1000)
        || !stringList(check.value(QStringLiteral("typed")), &r.check.typed, PlanLimits::Nodes * PlanLimits::Degree))
        return fail(QStringLiteral("итог проверки записан неверно"));
    const QJsonValue residuals = check.value(QStringLiteral("residuals"));
    if (residuals.isArray()) {
        r.check.residualsComputed = true;
        for (const QJsonValue &v : residuals.toArray()) {
            int x = 0;
            if (!whole(v, -100000, 100000, &x))
                return fail(QStringLiteral("остаток записан неверно"));
            r.check.residuals << x;
        }
    }
    for (const QJsonValue &rowValue : o.value(QStringLiteral("table")).toArray()) {
        QStringList row;
        if (!stringList(rowValue, &row, 1000))
            return fail(QStringLiteral("таблица путей записана неверно"));
        r.table << row;
    }
    *report = r;
    return true;
}

} // namespace PlanData
} // namespace channelplanlab
