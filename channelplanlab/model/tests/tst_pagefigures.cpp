// The worked example and the messages of the method page, checked with the
// model and the plan check (F2): the page's graph, weights, paths,
// requirements and shares built into the model, its residues typed as the
// student types them, the check's verdict and messages read back from the
// page (each figure or message is a span or element with an id; the example's
// paths table is the table "ex-plan").
#include "model/plancheck.h"
#include "model/planmodel.h"
#include "common/core/cp1251.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace channelplanlab;

namespace {

QString pageText()
{
    QFile f(QFINDTESTDATA("../../../data/prk/metoda.htm"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return Cp1251::decode(f.readAll());
}

// Text without tags and entities as the page shows it.
QString plain(QString html)
{
    html.replace(QRegularExpression(QStringLiteral("<br>")), QStringLiteral(" "));
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    html.replace(QStringLiteral("&ndash;"), QStringLiteral("-"));
    html.replace(QStringLiteral("&minus;"), QStringLiteral("-"));
    return html.trimmed();
}

// The text of the element with this id, or a null string.
QString figure(const QString &page, const QString &id)
{
    const QRegularExpression re(QStringLiteral("id=\"%1\">(.*?)</").arg(QRegularExpression::escape(id)));
    const QRegularExpressionMatch m = re.match(page);
    return m.hasMatch() ? plain(m.captured(1)) : QString();
}

// The cells of the table with this id, row by row.
QList<QStringList> tableCells(const QString &page, const QString &id)
{
    QList<QStringList> rows;
    const int start = int(page.indexOf(QStringLiteral("<table class=\"m\" id=\"%1\">").arg(id)));
    if (start < 0)
        return rows;
    const QString table = page.mid(start, page.indexOf(QStringLiteral("</table>"), start) - start);
    const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression cell(QStringLiteral("<t[dh][^>]*>(.*?)</t[dh]>"));
    for (auto r = row.globalMatch(table); r.hasNext();) {
        QStringList cells;
        const QString text = r.next().captured(1);
        for (auto c = cell.globalMatch(text); c.hasNext();)
            cells << plain(c.next().captured(1));
        rows << cells;
    }
    return rows;
}

QList<int> numbersIn(const QString &text)
{
    QList<int> out;
    const QRegularExpression re(QStringLiteral("-?\\d+"));
    for (auto m = re.globalMatch(text); m.hasNext();)
        out << m.next().captured(0).toInt();
    return out;
}

struct Example {
    PlanModel model;
    QStringList residues; // the sums row as typed, in Links order
};

} // namespace

class TestPageFigures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void workedExample();
    void firstAttempt();
    void mistakes();
    void pathRefusals();

private:
    // The example of the page built into `ex` with the shares of its table.
    bool build(Example &ex);
    QString m_page;
    QList<QStringList> m_table;
};

void TestPageFigures::initTestCase()
{
    m_page = pageText();
    QVERIFY(m_page.contains(QStringLiteral("Методические указания")));
    m_table = tableCells(m_page, QStringLiteral("ex-plan"));
    QCOMPARE(m_table.size(), 7); // header, five paths, the sums row
}

bool TestPageFigures::build(Example &ex)
{
    PlanModel &m = ex.model;
    const int nodes[4][2] = {{10, 10}, {110, 10}, {110, 110}, {10, 110}};
    for (const auto &n : nodes)
        if (!m.AddNode(n[0], n[1]).isEmpty())
            return false;
    // the links and weights from the table's head: "B1,2 C=10"
    const QStringList &head = m_table[0];
    for (int c = 2; c < head.size(); ++c) {
        const QList<int> v = numbersIn(head[c]);
        if (v.size() != 3 || !m.AddLink(v[0], v[1]).isEmpty())
            return false;
        m.setWeight(v[0], v[1], v[2]);
    }
    // the paths in the order the page lists them
    for (int p = 1; p <= 2; ++p)
        for (int w = 1; w <= 3; ++w) {
            QString nodesOnPage = figure(m_page, QStringLiteral("path-%1-%2").arg(p).arg(w));
            if (nodesOnPage.isEmpty())
                continue;
            for (int n : numbersIn(nodesOnPage.replace(QLatin1Char('-'), QLatin1Char(' '))))
                if (!m.ExtendWay(n).isEmpty())
                    return false;
            if (!m.StoreWay().isEmpty() || m.Ways.last().PairNo != p || m.Ways.last().WayNo != w)
                return false;
        }
    m.Requirements[1][3] = quint8(figure(m_page, QStringLiteral("req-1-3")).toInt());
    m.Requirements[2][4] = quint8(figure(m_page, QStringLiteral("req-2-4")).toInt());
    // the shares of the table: a row a path, a column a link
    if (m.Ways.size() != m_table.size() - 2)
        return false;
    for (int i = 0; i < m.Ways.size(); ++i) {
        const QStringList &row = m_table[i + 1];
        TWays &way = m.Ways[i];
        if (row.size() != 3 + m.LinkCount || row[0].toInt() != way.StartNode || row[1].toInt() != way.EndNode
            || row[2].toInt() != way.WayNo)
            return false;
        for (int d = 0; d < m.LinkCount; ++d) {
            const int k = way.linkJoining(m.Links[d].NodeA, m.Links[d].NodeB);
            // a share stands exactly under the links of the path
            if ((k >= 0) == row[3 + d].isEmpty())
                return false;
            if (k >= 0)
                way.Links[k].Amount = row[3 + d].toInt();
        }
    }
    const QStringList &sums = m_table.last();
    if (sums.size() != 3 + m.LinkCount || sums[2] != QStringLiteral("C"))
        return false;
    ex.residues = sums.mid(3);
    return true;
}

// The admissible plan of the page: every residue as the check computes it,
// and its verdict.
void TestPageFigures::workedExample()
{
    Example ex;
    QVERIFY(build(ex));
    const PlanCheck c = CheckPlan(ex.model, ex.residues);
    QCOMPARE(c.messages, QStringList{figure(m_page, QStringLiteral("msg-admissible"))});
    QVERIFY(c.admissible);
    QStringList computed;
    for (qint32 r : c.residuals)
        computed << QString::number(r);
    QCOMPARE(computed, ex.residues);
    // the path of F3's answer on the page is filled in right
    QCOMPARE(CheckRow(ex.model, 1), QStringList{figure(m_page, QStringLiteral("msg-row"))});
    // the picture names the same links and weights (what a screen reader reads of it)
    const QRegularExpression label(QStringLiteral("<svg [^>]*aria-label=\"([^\"]*)\""));
    const QString picture = label.match(m_page).captured(1);
    QStringList named;
    for (auto m = QRegularExpression(QStringLiteral("(\\d+)-(\\d+) вес (\\d+)")).globalMatch(picture); m.hasNext();) {
        const QRegularExpressionMatch l = m.next();
        named << l.captured(0);
    }
    QStringList links;
    for (const TLink &l : ex.model.Links)
        links << QStringLiteral("%1-%2 вес %3").arg(l.NodeA).arg(l.NodeB).arg(ex.model.Weights[l.NodeA][l.NodeB]);
    QCOMPARE(named, links);
}

// All of pair 1 → 3 on the diagonal, all of 2 → 4 on 2-1-4: the diagonal is
// overloaded, the residues and the verdict of the page.
void TestPageFigures::firstAttempt()
{
    Example ex;
    QVERIFY(build(ex));
    PlanModel &m = ex.model;
    for (TWays &way : m.Ways)
        for (TLink &l : way.Links)
            l.Amount = way.WayNo == 1 ? figure(m_page, QStringLiteral("first-%1-1").arg(way.PairNo)).toInt() : 0;
    QStringList typed;
    for (int d = 1; d <= m.LinkCount; ++d)
        typed << figure(m_page, QStringLiteral("first-c-%1").arg(d));
    const PlanCheck c = CheckPlan(m, typed);
    QCOMPARE(c.messages, QStringList{figure(m_page, QStringLiteral("msg-inadmissible"))});
    QVERIFY(c.inadmissible);
    QCOMPARE(c.overloaded.size(), 1);
    QCOMPARE(c.overloaded[0].nodeA, 1);
    QCOMPARE(c.overloaded[0].nodeB, 3);
    QCOMPARE(QString::number(c.overloaded[0].residue), typed.last());
}

// The typical mistakes of the page, each made on the admissible plan: the
// message the page quotes is the check's.
void TestPageFigures::mistakes()
{
    struct Mistake {
        const char *message;
        std::function<void(Example &)> make;
    };
    // the share of path `way` of pair 1 on the link a-b
    auto share = [](Example &ex, int way, int a, int b, int v) {
        TWays &w = ex.model.Ways[way];
        w.Links[w.linkJoining(a, b)].Amount = v;
    };
    const Mistake mistakes[] = {
        {"msg-equal", [&](Example &ex) { share(ex, 1, 2, 3, 5); }},
        {"msg-sum", [&](Example &ex) { share(ex, 2, 1, 4, 1); share(ex, 2, 4, 3, 1); }},
        {"msg-edge", [](Example &ex) { ex.residues[0] = QStringLiteral("7"); }},
        {"msg-fill", [](Example &ex) { ex.residues[4].clear(); }},
    };
    for (const Mistake &k : mistakes) {
        Example ex;
        QVERIFY(build(ex));
        k.make(ex);
        const QString quoted = figure(m_page, QString::fromLatin1(k.message));
        QVERIFY2(!quoted.isEmpty(), k.message);
        QCOMPARE(CheckPlan(ex.model, ex.residues).messages, QStringList{quoted});
    }
    // F3 on the path with two shares says the same
    Example ex;
    QVERIFY(build(ex));
    share(ex, 1, 2, 3, 5);
    QCOMPARE(CheckRow(ex.model, 1), QStringList{figure(m_page, QStringLiteral("msg-equal"))});
}

// The refusals of path entry the page quotes, on the example's graph.
void TestPageFigures::pathRefusals()
{
    Example ex;
    QVERIFY(build(ex));
    PlanModel &m = ex.model;
    QVERIFY(m.ExtendWay(2).isEmpty());
    QCOMPARE(m.ExtendWay(4), figure(m_page, QStringLiteral("msg-no-link-path")));
    m.DiscardCurrentWay();
    QVERIFY(m.ExtendWay(1).isEmpty());
    QVERIFY(m.ExtendWay(2).isEmpty());
    QCOMPARE(m.ExtendWay(1), figure(m_page, QStringLiteral("msg-twice")));
    QCOMPARE(PlanText::noLink(2, 4), figure(m_page, QStringLiteral("msg-no-link-weight")));
}

QTEST_GUILESS_MAIN(TestPageFigures)
#include "tst_pagefigures.moc"
