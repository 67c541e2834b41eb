/*
 * Checks the number, plural, message and code-page helpers against fixed texts and bytes, without
 * needing a display. The table tests pair a slot that lists rows with a slot that runs once for
 * each row, while realAsPrintf() compares NumberFormat::real() with a second computation,
 * printfReal(), over 200000 generated values. real(), realAsPrintf() and integer() share the
 * default QLocale, which is process-wide, so they set it before the calls under test and set it
 * again at their end.
 */
#include "common/core/cp1251.h"
#include "common/core/messages.h"
#include "common/core/numberformat.h"
#include "common/core/plural.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QtTest>
#include <cstdio>
#include <cstring>

// Qt Test finds the private slots through the meta-object and runs them in the order declared
// here. A slot ending in _data is not a test itself: it fills the table for the slot named before
// the suffix.
class TestCommon : public QObject {
    Q_OBJECT
private slots:
    void real_data();
    void real();
    void realAsPrintf();
    void integer();
    void parseInt_data();
    void parseInt();
    void plural_data();
    void plural();
    void recorder();
    void cp1251Lines();
};

// Makes two rows of each case, for ru_RU with a decimal comma and for C with a point. The texts
// keep at most 15 significant digits, so 0.1 + 0.2, stored as about 0.30000000000000004, must give
// 0.3. Neither 1e20 nor 1e-7 may show an exponent, and negative zero loses its sign.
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
    // A default-built QLocale takes the current default, so this must come before setDefault()
    // replaces it.
    const QLocale saved;
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(NumberFormat::real(value), text);
    QLocale::setDefault(saved);
}

// The text from printf's 15 significant digits, written out without an
// exponent: what real() must give for every finite value.
static QString printfReal(double value)
{
    // The longest finite text, such as -1.23456789012345e-300, has 22 characters and fits with
    // room to spare.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    QString mantissa = QString::fromLatin1(buf);
    const qsizetype e = mantissa.indexOf(QLatin1Char('e'));
    const int exponent = mantissa.mid(e + 1).toInt();
    mantissa.truncate(e);
    const bool negative = mantissa.startsWith(QLatin1Char('-'));
    QString digits = mantissa.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    // Zero returns before the sign is put back, so -0.0 gives 0 and not -0.
    if (digits == QLatin1String("0"))
        return QStringLiteral("0");
    // The number of digits before the decimal point. 66.5 prints as 6.65000000000000e+01, so
    // digits is 665, point is 2 and the text is 66.5. For 0.05 point is -1, which puts one zero
    // between "0." and the 5; for 1e20 it is 21, which adds 20 zeros to the 1.
    const int point = exponent + 1;
    QString text;
    if (point <= 0)
        text = QStringLiteral("0.") + QString(-point, QLatin1Char('0')) + digits;
    else if (point >= digits.size())
        text = digits + QString(point - digits.size(), QLatin1Char('0'));
    else
        text = digits.left(point) + QLatin1Char('.') + digits.mid(point);
    return negative ? QLatin1Char('-') + text : text;
}

void TestCommon::realAsPrintf()
{
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    QRandomGenerator random(18);
    for (int i = 0; i < 200000; ++i) {
        double value = 0;
        switch (i % 4) {
        case 0: // any bit pattern
            // Bit patterns of infinities and NaN are drawn again, as printfReal() can only take
            // apart a finite number.
            do {
                const quint64 bits = random.generate64();
                std::memcpy(&value, &bits, sizeof value);
            } while (!std::isfinite(value));
            break;
        case 1: // availabilities and their products
            value = random.generateDouble();
            break;
        case 2: // short decimals, as typed, and their halves
            // The divisor runs through 1, 2 and 3, so fractions that never end in decimal come up
            // too.
            value = double(random.bounded(100000)) / 100000.0 / (1 + i % 3);
            break;
        default: // whole numbers and halves around the 15-digit edge
            // Gives steps of 0.5 from -1e15 up to just below 1e15, all exact in a double. From
            // 1e14 on, a half needs a 16th digit, so these values test the rounding of exact ties.
            value = double(qint64(random.generate64() % 4000000000000000ull) - 2000000000000000ll) / 2;
            break;
        }
        const QString expected = printfReal(value);
        if (NumberFormat::real(value) != expected)
            QFAIL(qPrintable(QStringLiteral("%1: %2, expected %3").arg(value, 0, 'g', 17).arg(NumberFormat::real(value), expected)));
    }
    QLocale::setDefault(saved);
}

void TestCommon::integer()
{
    // Russian number formatting groups digits by default, so this locale would reveal a separator
    // in 12345.
    QLocale::setDefault(QLocale(QStringLiteral("ru_RU")));
    QCOMPARE(NumberFormat::integer(-1), QStringLiteral("-1"));
    QCOMPARE(NumberFormat::integer(12345), QStringLiteral("12345")); // no group separator
    QCOMPARE(NumberFormat::integer(0), QStringLiteral("0"));
    QLocale::setDefault(QLocale::c());
}

// The wrap rows are 2^32 + 1 and 2^64 + 1: cut to 32 or 64 bits they would turn into a plausible
// 1, so a parser must notice the overflow itself. In rows with ok false the value is a filler that
// parseInt() does not compare.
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
    // Written as a difference because 2147483648 does not fit an int, so its negation would not be
    // an int literal.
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

// Russian takes the first form after a last digit of 1, the second after 2 to 4 and the third
// otherwise, but 11 to 14 take the third. The last two digits decide, so 111 goes with 11 while
// 101 goes with 1; a minus sign changes nothing.
void TestCommon::plural_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("text");
    const QList<QPair<qint64, QString>> rows = {
        {0, "0 участков"},    {1, "1 участок"},       {2, "2 участка"},     {4, "4 участка"},
        {5, "5 участков"},    {11, "11 участков"},    {12, "12 участков"},  {14, "14 участков"},
        {20, "20 участков"},  {21, "21 участок"},     {22, "22 участка"},   {25, "25 участков"},
        {101, "101 участок"}, {111, "111 участков"},  {112, "112 участков"}, {1024, "1024 участка"},
        {-1, "-1 участок"},   {-13, "-13 участков"},
    };
    for (const auto &r : rows)
        QTest::newRow(qPrintable(QString::number(r.first))) << r.first << r.second;
}

void TestCommon::plural()
{
    QFETCH(qint64, n);
    QFETCH(QString, text);
    QCOMPARE(Plural::counted(n, QStringLiteral("участок"), QStringLiteral("участка"), QStringLiteral("участков")), text);
}

void TestCommon::recorder()
{
    Messages::Recorder rec(false);
    Messages::info(QStringLiteral("a"));
    Messages::error(QStringLiteral("b"));
    QVERIFY(!Messages::confirm(QStringLiteral("c"), QPoint(300, 300)));
    QCOMPARE(rec.texts, QStringList({"a", "b", "c"}));
    // Only the confirm() call passed a point, and it is found at index 0, so positions does not
    // run parallel to texts. kinds does: index 1 is the error, the second call.
    QCOMPARE(rec.positions.value(0), QPoint(300, 300));
    QCOMPARE(rec.kinds.value(1), Messages::Kind::Error);
}

void TestCommon::cp1251Lines()
{
    const QString text = QString::fromUtf8("Вопрос \t");
    const QByteArray bytes = Cp1251::encodeLines({text, QString(), QStringLiteral(".")});
    // Each line takes one byte a character plus a two-byte ending, the last line included: 8 + 2
    // for the text, 2 for the empty line and 3 for the dot, 15 in all.
    QCOMPARE(bytes.size(), qsizetype(text.size() + 2 + 2 + 3));
    QCOMPARE(uchar(bytes[0]), uchar(0xC2)); // В in code page 1251
    QCOMPARE(Cp1251::decodeLines(bytes), QStringList({text, QString(), QStringLiteral(".")}));
    // Decoding also accepts a bare line feed and a last line without an ending.
    QCOMPARE(Cp1251::decodeLines("a\nb"), QStringList({"a", "b"}));
}

QTEST_GUILESS_MAIN(TestCommon)
#include "tst_common.moc"
