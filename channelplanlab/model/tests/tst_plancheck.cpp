/*
 * Checks the verdict of CheckPlan and the message of CheckRow on a triangle of three links with
 * two paths for one pair. Each table row gives link weights, path amounts and the typed residues,
 * and verdict() rebuilds the plan from them before comparing messages and overloaded links. A
 * residue is the weight of a link less the amounts that paths put on it, listed in the order the
 * links were added.
 */
#include "model/plancheck.h"
#include "model/planmodel.h"

#include <QtTest>

using namespace channelplanlab;

namespace {

// verdict() also derives the expected flags from the first two texts, so they must match the
// messages of CheckPlan exactly.
const QString kAdmissible = QStringLiteral("ПРК допустим. Покажите преподавателю.");
const QString kInadmissible = QStringLiteral("ПРК недопустим. Пересчитайте.");
const QString kFillSums = QStringLiteral("Введите все суммы колонок в последней строке матрицы");

// A triangle 1-2, 2-3, 1-3 (links in that order) with weights w, and pair
// 1 → 3 (requirement 10) over two paths: 1-3 carrying a, and 1-2-3
// carrying b1 and b2.
[[nodiscard]] bool triangle(PlanModel &m, QList<int> w, int a, int b1, int b2)
{
    // The model calls return an empty string on success, so a non-empty reply ends the setup and
    // the caller's QVERIFY fails.
    if (!m.AddNode(10, 10).isEmpty() || !m.AddNode(110, 10).isEmpty() || !m.AddNode(60, 110).isEmpty())
        return false;
    if (!m.AddLink(1, 2).isEmpty() || !m.AddLink(2, 3).isEmpty() || !m.AddLink(1, 3).isEmpty())
        return false;
    m.setWeight(1, 2, w[0]);
    m.setWeight(2, 3, w[1]);
    m.setWeight(1, 3, w[2]);
    m.Requirements[1][3] = 10;
    if (!m.ExtendWay(1).isEmpty() || !m.ExtendWay(3).isEmpty() || !m.StoreWay().isEmpty())
        return false;
    if (!m.ExtendWay(1).isEmpty() || !m.ExtendWay(2).isEmpty() || !m.ExtendWay(3).isEmpty()
        || !m.StoreWay().isEmpty())
        return false;
    // The direct indexing below needs exactly these sizes: the one-link path first, the two-link
    // path second.
    if (m.Ways.size() != 2 || m.Ways[0].Links.size() != 1 || m.Ways[1].Links.size() != 2)
        return false;
    m.Ways[0].Links[0].Amount = a;
    m.Ways[1].Links[0].Amount = b1;
    m.Ways[1].Links[1].Amount = b2;
    return true;
}

// Turns each overload into text such as 1-2:-1, so that a whole list can be compared with the
// table column at once.
QStringList overloads(const PlanCheck &c)
{
    QStringList out;
    for (const Overload &o : c.overloaded)
        out << QStringLiteral("%1-%2:%3").arg(o.nodeA).arg(o.nodeB).arg(o.residue);
    return out;
}

} // namespace

class TestPlanCheck : public QObject {
    Q_OBJECT
private slots:
    void verdict_data();
    void verdict();
    void rowCheck();
};

void TestPlanCheck::verdict_data()
{
    QTest::addColumn<QList<int>>("weights");
    QTest::addColumn<QList<int>>("amounts"); // a, b1, b2
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("overloaded");

    const QList<int> roomy{10, 10, 10};
    // Residues in link order: 10 - 6 = 4 on 1-2, 10 - 6 = 4 on 2-3 and 10 - 4 = 6 on 1-3.
    QTest::newRow("admissible") << roomy << QList<int>{4, 6, 6} << QStringList{"4", "4", "6"}
                                << QStringList{kAdmissible} << QStringList{};
    // A residue of exactly 0 is not an overload.
    QTest::newRow("links filled to their weights are admissible")
        << QList<int>{6, 6, 4} << QList<int>{4, 6, 6} << QStringList{"0", "0", "0"}
        << QStringList{kAdmissible} << QStringList{};
    QTest::newRow("one link over its weight")
        << QList<int>{5, 10, 10} << QList<int>{4, 6, 6} << QStringList{"-1", "4", "6"}
        << QStringList{kInadmissible} << QStringList{"1-2:-1"};
    // The residues are 5 - 6 = -1, 3 - 6 = -3 and 10 - 4 = 6; only the negative ones are listed.
    QTest::newRow("two links over their weights, in link order")
        << QList<int>{5, 3, 10} << QList<int>{4, 6, 6} << QStringList{"-1", "-3", "6"}
        << QStringList{kInadmissible} << QStringList{"1-2:-1", "2-3:-3"};
    // The typed residues are right (4, 3, 7), so the unequal amounts 6 and 7 within path 2 are the
    // only complaint.
    QTest::newRow("amounts differ along a path")
        << roomy << QList<int>{3, 6, 7} << QStringList{"4", "3", "7"}
        << QStringList{"Все требования в пути номер 2 пары 1 - 3 должны быть одинаковыми"}
        << QStringList{};
    // Both paths are even, but 4 + 5 = 9 falls short of the 10 required.
    QTest::newRow("pair sum differs from the requirement")
        << roomy << QList<int>{4, 5, 5} << QStringList{"5", "5", "6"}
        << QStringList{"Сумма емкостей связей путей пары 1 - 3 (9) отличается от требований к этой паре (10)"}
        << QStringList{};
    QTest::newRow("empty residue") << roomy << QList<int>{4, 6, 6} << QStringList{"4", "", "6"}
                                   << QStringList{kFillSums} << QStringList{};
    QTest::newRow("residue not a number") << roomy << QList<int>{4, 6, 6} << QStringList{"4", "4", "x"}
                                          << QStringList{kFillSums} << QStringList{};
    QTest::newRow("a residue missing") << roomy << QList<int>{4, 6, 6} << QStringList{"4", "4"}
                                       << QStringList{kFillSums} << QStringList{};
    // Link 1-2 leaves 10 - 6 = 4, not the 5 typed.
    QTest::newRow("wrong residue") << roomy << QList<int>{4, 6, 6} << QStringList{"5", "4", "6"}
                                   << QStringList{"Неверная сумма для ребра 1-2"} << QStringList{};
}

void TestPlanCheck::verdict()
{
    QFETCH(QList<int>, weights);
    QFETCH(QList<int>, amounts);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, overloaded);
    PlanModel m;
    QVERIFY(triangle(m, weights, amounts[0], amounts[1], amounts[2]));
    const PlanCheck c = CheckPlan(m, typed);
    QVERIFY(c.done);
    QCOMPARE(c.messages, messages);
    // A row that expects an error text requires both flags to be false.
    QCOMPARE(c.admissible, messages == QStringList{kAdmissible});
    QCOMPARE(c.inadmissible, messages == QStringList{kInadmissible});
    QCOMPARE(overloads(c), overloaded);
    if (c.admissible || c.inadmissible) {
        QVERIFY(c.residualsComputed);
        // Amounts are listed as a, b1, b2 but links as 1-2, 2-3, 1-3, hence the index order 1, 2,
        // 0.
        QCOMPARE(c.residuals, (QVector<qint32>{weights[0] - amounts[1], weights[1] - amounts[2],
                                               weights[2] - amounts[0]}));
    }
}

void TestPlanCheck::rowCheck()
{
    PlanModel m;
    QVERIFY(triangle(m, {10, 10, 10}, 4, 6, 6));
    // The row argument counts from 0, while the message shows path number 2 within its pair.
    QCOMPARE(CheckRow(m, 1),
             QStringList{"Все требования в пути номер 2 пары 1 - 3 заполнены правильно"});
    // The first amount in link order is the reference: 7 on 1-2 comes first,
    // so both other links differ from it.
    m.Ways[1].Links[0].Amount = 7;
    QCOMPARE(CheckRow(m, 1),
             QStringList{"Все требования в пути номер 2 пары 1 - 3 должны быть одинаковыми"});
}

QTEST_GUILESS_MAIN(TestPlanCheck)
#include "tst_plancheck.moc"
