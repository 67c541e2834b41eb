#include "common/core/cp1251.h"
#include "common/core/messages.h"
#include "common/core/numberformat.h"

#include <QLocale>
#include <QtTest>

class TestCommon : public QObject {
    Q_OBJECT
private slots:
    void real_data();
    void real();
    void integer();
    void parseInt_data();
    void parseInt();
    void recorder();
    void cp1251Lines();
};

void TestCommon::real_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    const struct { double v; const char *ru; const char *c; } cases[] = {
        {0.95, "0,95", "0.95"}, {1.0, "1", "1"}, {-1.0, "-1", "-1"}, {0.0, "0", "0"},
        {0.94, "0,94", "0.94"}, {0.99999, "0,99999", "0.99999"}, {0.05, "0,05", "0.05"},
        {1.0 / 3.0, "0,333333333333333", "0.333333333333333"}, {66.5, "66,5", "66.5"},
        {-0.0, "0", "0"}, {0.00005, "0,00005", "0.00005"}, {1e-7, "0,0000001", "0.0000001"},
        {123456789012345.0, "123456789012345", "123456789012345"}, {1e20, "100000000000000000000", "100000000000000000000"},
        {-12.5, "-12,5", "-12.5"}, {100.0, "100", "100"}, {0.1 + 0.2, "0,3", "0.3"},
    };
    for (const auto &c : cases) {
        QTest::addRow("ru %s", c.c) << "ru_RU" << c.v << QString::fromUtf8(c.ru);
        QTest::addRow("C %s", c.c) << "C" << c.v << QString::fromUtf8(c.c);
    }
}

void TestCommon::real()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    const QLocale saved;
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(NumberFormat::real(value), text);
    QLocale::setDefault(saved);
}

void TestCommon::integer()
{
    QLocale::setDefault(QLocale(QStringLiteral("ru_RU")));
    QCOMPARE(NumberFormat::integer(-1), QStringLiteral("-1"));
    QCOMPARE(NumberFormat::integer(12345), QStringLiteral("12345")); // no group separator
    QCOMPARE(NumberFormat::integer(0), QStringLiteral("0"));
    QLocale::setDefault(QLocale::c());
}

void TestCommon::parseInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << "250" << true << 250;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("minus") << "-1" << true << -1;
    QTest::newRow("plus") << "+5" << true << 5;
    QTest::newRow("max") << "2147483647" << true << 2147483647;
    QTest::newRow("min") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("overflow") << "2147483648" << false << 0;
    QTest::newRow("huge") << "99999999999999999999" << false << 0;
    QTest::newRow("32-bit wrap to 1") << "4294967297" << false << 0;
    QTest::newRow("64-bit wrap to 1") << "18446744073709551617" << false << 0;
    QTest::newRow("64-bit wrap to -1") << "-18446744073709551617" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("blank") << " 5" << false << 0;
    QTest::newRow("real") << "1.5" << false << 0;
}

void TestCommon::parseInt()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    int v = 0;
    QCOMPARE(NumberFormat::parseInt(text, &v), ok);
    if (ok)
        QCOMPARE(v, value);
}

void TestCommon::recorder()
{
    Messages::Recorder rec(false);
    Messages::info(QStringLiteral("a"));
    Messages::error(QStringLiteral("b"));
    QVERIFY(!Messages::confirm(QStringLiteral("c"), QPoint(300, 300)));
    QCOMPARE(rec.texts, QStringList({"a", "b", "c"}));
    QCOMPARE(rec.positions.value(0), QPoint(300, 300));
    QCOMPARE(rec.kinds.value(1), Messages::Kind::Error);
}

void TestCommon::cp1251Lines()
{
    const QString text = QString::fromUtf8("Вопрос \t");
    const QByteArray bytes = Cp1251::encodeLines({text, QString(), QStringLiteral(".")});
    QCOMPARE(bytes.size(), qsizetype(text.size() + 2 + 2 + 3));
    QCOMPARE(uchar(bytes[0]), uchar(0xC2)); // В in code page 1251
    QCOMPARE(Cp1251::decodeLines(bytes), QStringList({text, QString(), QStringLiteral(".")}));
    QCOMPARE(Cp1251::decodeLines("a\nb"), QStringList({"a", "b"}));
}

QTEST_GUILESS_MAIN(TestCommon)
#include "tst_common.moc"
