/*
 * Runs CompareRows on small hand-made pages and checks the messages it returns, an empty list
 * meaning that each expected row was found. A data table supplies the page texts and the messages,
 * page() turns the texts into TextLine values, and rows() holds one fixed pair of expected rows
 * against them. A separate test covers the minus sign.
 */
#include "check/pagematch.h"

#include <QtTest>

using namespace reportcheck;

// Rows looked for in page lines: found whatever the spacing, also with a
// cell wrapped onto the next line; a changed cell named with its table,
// row and column.
class TestPageMatch : public QObject {
    Q_OBJECT

    static QList<TextLine> page(const QStringList &texts)
    {
        QList<TextLine> lines;
        // Each line is put on page 1 and carries its text both as printed and squeezed, since a
        // TextLine built by hand gets no squeezed form by itself.
        for (const QString &t : texts)
            lines << TextLine{1, t, Squeezed(t)};
        return lines;
    }

private slots:
    void rows_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("said");
        // The expected rows hold no table number, so the "Таблица 4" in the messages below has to
        // come from this caption.
        const QString caption = QStringLiteral("Таблица 4 — Результаты расчёта опыта N2");
        QTest::newRow("as printed") << QStringList{caption, QStringLiteral("0,9 1 45,2 40,1 … 50,3"),
                                                   QStringLiteral("0,9 2 80,0 75,0 … 84,9")}
                                    << QStringList{};
        // The second row has lost the space between K and rank: "0,92 80,0" and "0,9 2 80,0" are
        // both "0,9280,0" once spaces are dropped, so no message is due.
        QTest::newRow("spaces and no-break spaces")
            << QStringList{caption, QStringLiteral("0,9 1 45,2 40,1\u00a0…\u00a050,3"), QStringLiteral("0,92 80,0 75,0 … 84,9")}
            << QStringList{};
        QTest::newRow("a cell wrapped") << QStringList{caption, QStringLiteral("0,9 1 45,2 40,1 …"), QStringLiteral("50,3"),
                                                       QStringLiteral("0,9 2 80,0 75,0 … 84,9")}
                                        << QStringList{};
        // A continuation caption stands between the rows, and the table is still named 4. Only the
        // third cell differs, 81,0 against 80,0, which gives one message with that column's
        // header.
        QTest::newRow("a cell changed")
            << QStringList{caption, QStringLiteral("0,9 1 45,2 40,1 … 50,3"), QStringLiteral("Продолжение таблицы 4"),
                           QStringLiteral("0,9 2 81,0 75,0 … 84,9")}
            << QStringList{QStringLiteral("Таблица 4, K = 0,9, ранг 2, «Оценка, % от P*»: в отчёте 81,0 %, пересчёт — 80,0 %")};
        // A row not found at all gives one message quoting the whole expected row, not one for
        // each cell.
        QTest::newRow("a row missing") << QStringList{caption, QStringLiteral("0,9 1 45,2 40,1 … 50,3")}
                                       << QStringList{QStringLiteral("Таблица 4, K = 0,9, ранг 2: строки нет в тексте отчёта "
                                                                     "(пересчёт — «0,9 2 80,0 75,0 … 84,9»)")};
    }

    void rows()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, said);
        const QStringList header{QStringLiteral("Кгот. на 100 км"), QStringLiteral("Ранг"), QStringLiteral("Оценка, % от P*"),
                                 QStringLiteral("95 % интервал, % от P*")};
        // Cells and header go by the same index: cell 2, "80,0", is reported under header 2,
        // "Оценка, % от P*".
        const QList<ExpectedRow> rows{
            {{QStringLiteral("0,9"), QStringLiteral("1"), QStringLiteral("45,2"), QStringLiteral("40,1 … 50,3")}, header,
             QStringLiteral("K = 0,9, ранг 1")},
            {{QStringLiteral("0,9"), QStringLiteral("2"), QStringLiteral("80,0"), QStringLiteral("75,0 … 84,9")}, header,
             QStringLiteral("K = 0,9, ранг 2")}};
        QCOMPARE(CompareRows(page(lines), rows), said);
    }

    // A residue typed "-2" stands in the report as "−2", with the minus sign.
    void minusSign()
    {
        // The two leading cells are empty and have no counterpart in the page text, yet the row
        // must be found.
        const QList<ExpectedRow> rows{{{QString(), QString(), QStringLiteral("C"), QStringLiteral("-2"), QStringLiteral("6")},
                                       {}, QStringLiteral("строка остатков")}};
        QVERIFY(CompareRows(page({QStringLiteral("C \u22122 6")}), rows).isEmpty());
        QVERIFY(CompareRows(page({QStringLiteral("C \u22122"), QStringLiteral("6")}), rows).isEmpty());
    }
};

QTEST_MAIN(TestPageMatch)
#include "tst_pagematch.moc"
