/*
 * Drives the paths table, AdvStringGrid3, by typed cells and key presses, and compares its cells,
 * the recorded message texts and the model behind it. Each test opens its own Lab and calls
 * square(), after which pair 1 -> 3 has path 1-2-3 in row 2 and path 1-4-3 in row 3, with the
 * links 1-2, 2-3, 1-4, 4-3 and 2-4 in columns 3 to 7. Amounts go into the path rows, residues into
 * the last row, and F2 then checks equal amounts, pair sums and residues in that order. Recorded
 * texts pile up, so multi-step tests clear them in between.
 */
#include "labfixture.h"

using namespace channelplanlab;

namespace {

const char *fillSums = "Введите все суммы колонок в последней строке матрицы";
const char *pickRow = "Выберите строку, содержащую данные пары путей";
const char *admissible = "ПРК допустим. Покажите преподавателю.";
const char *inadmissible = "ПРК недопустим. Пересчитайте.";

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Amounts of the two paths of pair 1 -> 3 on each of their links.
[[nodiscard]] bool load(Lab &lab, int first, int second)
{
    // Both links of a path get the same amount, so the plan check gets past its equality stage.
    // The first path fills columns 3 and 4 of row 2, the second one columns 5 and 6 of row 3.
    LAB_VERIFY(lab.typeTable(3, 2, QString::number(first)));
    LAB_VERIFY(lab.typeTable(4, 2, QString::number(first)));
    LAB_VERIFY(lab.typeTable(5, 3, QString::number(second)));
    LAB_VERIFY(lab.typeTable(6, 3, QString::number(second)));
    return true;
}

// Types one residue per link column, from column 3 on, into whatever row is last at the time of
// the call. After an inadmissible check has added a row, the same call therefore fills the new row
// and not the earlier attempt.
[[nodiscard]] bool typeSums(Lab &lab, const QStringList &sums)
{
    const int last = lab.form1.AdvStringGrid3->rowCount() - 1;
    for (int d = 0; d < sums.size(); ++d)
        LAB_VERIFY(lab.typeTable(3 + d, last, sums[d]));
    return true;
}

} // namespace

class TestPathsTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useRunFolder(); }
    void layout();
    void cellValidation_data();
    void cellValidation();
    void equalAmounts_data();
    void equalAmounts();
    void pairSums_data();
    void pairSums();
    void sumsRow_data();
    void sumsRow();
    void inadmissiblePlan();
    void rowCheckOutsidePaths();
    void listing();
    void removePath();
};

void TestPathsTable::layout()
{
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(square(lab));
    HtmlGrid *g = lab.form1.AdvStringGrid3;
    // Three numbering columns (start, end, path number) and five links make 8; two heading rows,
    // two paths and the sums row make 5.
    QCOMPARE(g->columnCount(), 8);
    QCOMPARE(g->rowCount(), 5);
    QCOMPARE(g->cell(1, 1), QStringLiteral("<p align=\"center\">№ пары УК</p>"));
    QCOMPARE(g->cell(2, 1), QStringLiteral("<p align=\"center\">№ \r\nпути</p>"));
    QCOMPARE(g->cell(3, 1), QStringLiteral("<p align=\"center\">B1,2\r\nC=10</p>"));
    QCOMPARE(g->cell(7, 0), QStringLiteral("<p align=\"center\">B2,4\r\nC=10</p>"));
    // A link on the path starts at 0, a link off the path is left empty. The two are not
    // interchangeable: path 1-2-3 has no cell to fill under 1-4.
    const QStringList row2 = {"1", "3", "1", "0", "0", "", "", ""};
    const QStringList row3 = {"1", "3", "2", "", "", "0", "0", ""};
    for (int c = 0; c < 8; ++c) {
        QCOMPARE(g->cell(c, 2), row2[c]);
        QCOMPARE(g->cell(c, 3), row3[c]);
    }
    QCOMPARE(g->cell(2, 4), QStringLiteral("<p align=\"center\">C</p>"));
    // Headings and the three numbering columns are closed to input; link cells are open even in
    // the sums row.
    QVERIFY(g->isReadOnly(0, 2) && g->isReadOnly(2, 3) && g->isReadOnly(6, 1));
    QVERIFY(!g->isReadOnly(3, 2) && !g->isReadOnly(7, 4));

    // A new link gets its column at the next refresh.
    QVERIFY(press(Qt::Key_F5));
    // The graph has to have the keys before a link can be made, hence F5 first. The column count
    // stays at 8 until End, which runs Model.StoreWay.
    QVERIFY(lab.link(1, 3));
    QCOMPARE(g->columnCount(), 8);
    QVERIFY(press(Qt::Key_End));
    QCOMPARE(g->columnCount(), 9);
    QCOMPARE(g->cell(8, 1), QStringLiteral("<p align=\"center\">B1,3\r\nC=0</p>"));
    QCOMPARE(g->cell(8, 2), QString());
}

void TestPathsTable::cellValidation_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("amount"); // on link 1-2 of path 1-2-3
    const QString range = QStringLiteral("Введите число от 0 до 120");
    QTest::newRow("120") << 3 << 2 << "120" << "" << "120" << 120;
    QTest::newRow("0") << 3 << 2 << "0" << "" << "0" << 0;
    // Just past the upper limit: the cell returns to the 3 typed beforehand and the model keeps it
    // too.
    QTest::newRow("121") << 3 << 2 << "121" << range << "3" << 3;
    QTest::newRow("-1") << 3 << 2 << "-1" << range << "3" << 3;
    QTest::newRow("abc") << 3 << 2 << "abc" << range << "3" << 3;
    // Clearing a cell is accepted without a message, yet the model keeps the last amount, so cell
    // and model differ here on purpose of the expectation.
    QTest::newRow("empty") << 3 << 2 << "" << "" << "" << 3;
    // Column 5 is link 1-4, which path 1-2-3 does not use: the entry vanishes silently.
    QTest::newRow("link not on the path") << 5 << 2 << "5" << "" << "" << 3;
    // The sums row takes integers outside 0..120, since a residue may be negative or exceed a
    // single amount; only text that is no number brings a message. The path's amount stays 3
    // throughout.
    QTest::newRow("sums row -5") << 3 << 4 << "-5" << "" << "-5" << 3;
    QTest::newRow("sums row 500") << 3 << 4 << "500" << "" << "500" << 3;
    QTest::newRow("sums row abc") << 3 << 4 << "abc" << "Введите число" << "" << 3;
    QTest::newRow("sums row empty") << 3 << 4 << "" << "" << "" << 3;
}

void TestPathsTable::cellValidation()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(int, amount);
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(square(lab));
    // A known amount other than 0 goes in first, so that a restored value can be told from one
    // reset to the default.
    QVERIFY(lab.typeTable(3, 2, QStringLiteral("3")));
    QVERIFY(lab.typeTable(col, row, typed));
    QCOMPARE(lab.rec.texts, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(lab.form1.AdvStringGrid3->cell(col, row), shown);
    QCOMPARE(lab.m().Ways[0].Links[0].Amount, amount);
    // An amount belongs to one link of the path; typing it on 1-2 must not spread it to 2-3.
    QCOMPARE(lab.m().Ways[0].Links[1].Amount, 0);
}

void TestPathsTable::equalAmounts_data()
{
    QTest::addColumn<QList<int>>("amounts"); // on 1-2, 2-3, 3-4 of the path 1-2-3-4
    QTest::addColumn<int>("messages");
    // The counts fit a comparison of every later link with the first one: 5, 5, 7 has one that
    // differs, 7, 5, 5 has two. Comparing neighbours would give one message in both cases.
    QTest::newRow("7 on the last link") << QList<int>{5, 5, 7} << 1;
    QTest::newRow("7 on the first link") << QList<int>{7, 5, 5} << 2;
    QTest::newRow("all equal") << QList<int>{5, 5, 5} << 0;
}

// F3 on the row and F2 on the plan give the same messages for a path whose
// links carry different amounts.
void TestPathsTable::equalAmounts()
{
    QFETCH(QList<int>, amounts);
    QFETCH(int, messages);
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(square(lab));
    QVERIFY(press(Qt::Key_F5));
    QVERIFY(lab.path({1, 2, 3, 4}));
    QVERIFY(press(Qt::Key_F8));
    HtmlGrid *g = lab.form1.AdvStringGrid3;
    // The new pair 1 -> 4 follows the two rows of pair 1 -> 3, so its path is in row 4 and the
    // sums row moves down to 5.
    QCOMPARE(g->cell(0, 4) + g->cell(1, 4), QStringLiteral("14"));
    QVERIFY(lab.typeTable(3, 4, QString::number(amounts[0])));
    QVERIFY(lab.typeTable(4, 4, QString::number(amounts[1])));
    // Column 6 is headed by link 4-3, which this path runs from 3 to 4; the direction does not
    // matter for the column.
    QVERIFY(lab.typeTable(6, 4, QString::number(amounts[2])));
    QVERIFY(lab.rec.texts.isEmpty());

    const QString differ = QStringLiteral("Все требования в пути номер 1 пары 1 - 4 должны быть одинаковыми");
    QVERIFY(press(Qt::Key_F3));
    if (messages == 0)
        QCOMPARE(lab.rec.texts,
                 QStringList{QStringLiteral("Все требования в пути номер 1 пары 1 - 4 заполнены правильно")});
    else
        QCOMPARE(lab.rec.texts, QStringList(messages, differ));
    lab.rec.clear();
    QVERIFY(press(Qt::Key_F2));
    if (messages == 0)
        QCOMPARE(lab.rec.texts.size(), 1); // the plan check goes on to the pair sums
    else
        QCOMPARE(lab.rec.texts, QStringList(messages, differ));
}

void TestPathsTable::pairSums_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("message");
    // The pair sum matches the requirement of 10, so the check moves on and stops at the sums row,
    // which is still empty.
    QTest::newRow("4 + 6 = 10") << 4 << 6 << u(fillSums);
    QTest::newRow("4 + 5 = 9")
        << 4 << 5
        << "Сумма емкостей связей путей пары 1 - 3 (9) отличается от требований к этой паре (10)";
    QTest::newRow("nothing carried")
        << 0 << 0
        << "Сумма емкостей связей путей пары 1 - 3 (0) отличается от требований к этой паре (10)";
}

void TestPathsTable::pairSums()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, message);
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(square(lab));
    QVERIFY(load(lab, first, second));
    QVERIFY(press(Qt::Key_F2));
    QCOMPARE(lab.rec.texts, QStringList{message});
}

void TestPathsTable::sumsRow_data()
{
    QTest::addColumn<QStringList>("sums");
    QTest::addColumn<QString>("message");
    // Each link weighs 10 and the paths carry 4 and 6, so the residues are 10 - 4 = 6 twice, 10 -
    // 6 = 4 twice, and 10 under the unused link 2-4.
    QTest::newRow("all right") << QStringList{"6", "6", "4", "4", "10"} << u(admissible);
    QTest::newRow("any number under an unused link")
        << QStringList{"6", "6", "4", "4", "-99"} << u(admissible);
    // The value under an unused link is not compared, but the cell still has to hold a number.
    QTest::newRow("empty under an unused link") << QStringList{"6", "6", "4", "4", ""} << u(fillSums);
    QTest::newRow("empty under a used link") << QStringList{"", "6", "4", "4", "0"} << u(fillSums);
    QTest::newRow("wrong residue") << QStringList{"6", "5", "4", "4", "0"}
                                   << "Неверная сумма для ребра 2-3";
    // Link 4-3 should have 4 left, not 3. It is reported although the cell after it is empty, so a
    // wrong residue is not held back until the row is complete.
    QTest::newRow("first wrong residue wins") << QStringList{"6", "6", "4", "3", ""}
                                              << "Неверная сумма для ребра 4-3";
}

void TestPathsTable::sumsRow()
{
    QFETCH(QStringList, sums);
    QFETCH(QString, message);
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(square(lab));
    QVERIFY(load(lab, 4, 6));
    QVERIFY(typeSums(lab, sums));
    QVERIFY(lab.rec.texts.isEmpty());
    const int rows = lab.form1.AdvStringGrid3->rowCount();
    QVERIFY(press(Qt::Key_F2));
    QCOMPARE(lab.rec.texts, QStringList{message});
    // An admissible plan or a failed check adds no row; that is kept for inadmissible plans.
    QCOMPARE(lab.form1.AdvStringGrid3->rowCount(), rows);
}

void TestPathsTable::inadmissiblePlan()
{
    Lab lab;
    QVERIFY(lab.opened());
    // Requirement 18 and weight 20 on link 2-3 let 12 + 6 pass the pair check while link 1-2 is
    // overloaded: 10 - 12 = -2, against 20 - 12 = 8 on 2-3.
    QVERIFY(square(lab, 18, 20));
    HtmlGrid *g = lab.form1.AdvStringGrid3;
    QVERIFY(load(lab, 12, 6));
    QVERIFY(typeSums(lab, {"-2", "8", "4", "4", "0"}));
    QVERIFY(press(Qt::Key_F2));
    QCOMPARE(lab.rec.texts, QStringList{u(inadmissible)});
    QCOMPARE(g->rowCount(), 6);
    // The last entry is 10, the computed residue of the unused link, although 0 was typed under
    // it.
    QCOMPARE(lab.form1.Residuals, (QVector<qint32>{-2, 8, 4, 4, 10}));

    // The attempt stays visible above the new, empty last row.
    lab.rec.clear();
    QVERIFY(press(Qt::Key_F2));
    QCOMPARE(lab.rec.texts, QStringList{u(fillSums)});
    lab.rec.clear();
    // Row 4 is now a past attempt: typing there changes nothing and gives no message.
    QVERIFY(lab.typeTable(3, 4, QStringLiteral("7")));
    QCOMPARE(g->cell(3, 4), QStringLiteral("-2"));
    QVERIFY(lab.rec.texts.isEmpty());

    // A second attempt with the same residues gets one more row.
    QVERIFY(typeSums(lab, {"-2", "8", "4", "4", "0"}));
    QVERIFY(press(Qt::Key_F2));
    QCOMPARE(lab.rec.texts, QStringList{u(inadmissible)});
    QCOMPARE(g->rowCount(), 7);
    // Any refresh starts the table over with an empty sums row.
    lab.rec.clear();
    QVERIFY(press(Qt::Key_F6));
    // Column 2, row 1 is the weight of link 1-2. At 13 its residue becomes 13 - 12 = 1, which
    // makes the same amounts admissible.
    QVERIFY(lab.goToCell(lab.form1.AdvStringGrid1, 2, 1));
    QVERIFY(typeCell(QStringLiteral("13")));
    QVERIFY(press(Qt::Key_F8));
    QCOMPARE(g->rowCount(), 5);
    QCOMPARE(g->cell(3, 4), QString());
    // The rebuilt table takes the amounts from the model, so they survive the refresh that drops
    // the attempts.
    QCOMPARE(g->cell(3, 2), QStringLiteral("12"));
    QVERIFY(typeSums(lab, {"1", "8", "4", "4", "0"}));
    QVERIFY(press(Qt::Key_F2));
    QCOMPARE(lab.rec.texts, QStringList{u(admissible)});
}

void TestPathsTable::rowCheckOutsidePaths()
{
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(square(lab));
    // Row 0 is a heading and row 4 the sums row. F3 and F10 each refuse both, which makes four
    // messages, and no path is removed.
    for (int row : {0, 4}) {
        QVERIFY(lab.goToCell(lab.form1.AdvStringGrid3, 3, row));
        QVERIFY(press(Qt::Key_F3));
        QVERIFY(press(Qt::Key_F10));
    }
    QCOMPARE(lab.rec.texts, QStringList(4, u(pickRow)));
    QCOMPARE(lab.m().Ways.size(), 2);
    QCOMPARE(lab.form1.AdvStringGrid3->rowCount(), 5);
}

void TestPathsTable::listing()
{
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(square(lab));
    QVERIFY(load(lab, 4, 6));
    QVERIFY(press(Qt::Key_F4));
    // Each line holds start, end, pair number, path number and amount.
    QCOMPARE(lab.rec.texts, QStringList{QStringLiteral(" 1 3 1 1 4\r\n 1 3 1 2 6\r\n")});
}

void TestPathsTable::removePath()
{
    Lab lab;
    QVERIFY(lab.opened());
    QVERIFY(square(lab));
    QVERIFY(press(Qt::Key_F5));
    QVERIFY(lab.path({1, 4}));
    QVERIFY(lab.path({2, 4}));
    QVERIFY(lab.path({3, 2}));
    QVERIFY(lab.path({3, 4}));
    QVERIFY(lab.requirement(2, 4, 7));
    QVERIFY(press(Qt::Key_F8));
    HtmlGrid *g = lab.form1.AdvStringGrid3;
    // Pairs: 1 -> 3 (rows 2, 3), 1 -> 4 (4), 2 -> 4 (5), 3 -> 2 (6), 3 -> 4 (7).
    QCOMPARE(g->rowCount(), 9);
    // Puts something in the sums row, to show below that removing a path empties it.
    QVERIFY(lab.typeTable(4, 8, QStringLiteral("5")));
    QVERIFY(lab.goToCell(g, 3, 4));
    QVERIFY(press(Qt::Key_F10));
    QCOMPARE(lab.m().PairCount, 4);
    QCOMPARE(g->rowCount(), 8);
    // Row 4 now shows pair 2 -> 4 with path 1, moved up from row 5.
    QCOMPARE(g->cell(0, 4) + g->cell(1, 4) + g->cell(2, 4), QStringLiteral("241"));
    QCOMPARE(g->cell(4, 7), QString());
    // Requirements are kept by node numbers, so the renumbering of pairs must leave this one in
    // place.
    QCOMPARE(lab.m().Requirements[2][4], quint8(7));

    // The last path of a pair in the middle, then the first path of a pair
    // with two.
    QVERIFY(lab.goToCell(g, 3, 2));
    QVERIFY(press(Qt::Key_F10));
    QCOMPARE(lab.m().PairCount, 4);
    // Pair 1 -> 3 keeps its other path, which moves up and is renumbered from 2 to 1; the pair
    // count therefore stays at 4.
    QCOMPARE(g->cell(0, 2) + g->cell(1, 2) + g->cell(2, 2), QStringLiteral("131"));
    QVERIFY(press(Qt::Key_F4));
    QCOMPARE(lab.rec.texts,
             QStringList{QStringLiteral(" 1 3 1 1 0\r\n 2 4 2 1 0\r\n 3 2 3 1 0\r\n 3 4 4 1 0\r\n")});
    QCOMPARE(lab.m().Ways[0].WayNo, 1);
}

QTEST_MAIN(TestPathsTable)
#include "tst_pathstable.moc"
