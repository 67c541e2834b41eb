/*
 * Turns numbers into display text and typed text into an int. Only real() consults the default
 * locale, for its decimal separator. It rounds fractions to 15 significant digits and then places
 * the point by string work, so a finite value never shows an exponent.
 */
#include "common/core/numberformat.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <limits>

namespace NumberFormat {

QString integer(qint64 value)
{
    return QString::number(value);
}

QString real(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0.0)
        return QStringLiteral("0");
    // whole numbers of up to 15 digits are their own digits
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    // 15 significant digits as d.dddddddddddddde±x, then written out without
    // an exponent and without trailing zeros.
    char buf[64];
    // Precision 14 means one digit before the point and 14 after. to_chars writes no terminator,
    // so one byte of buf is kept free for it.
    const auto written = std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific, 14);
    *written.ptr = '\0';
    const char *p = buf;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    char digits[32];
    int count = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits[count++] = *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    if (count == 1 && digits[0] == '0')
        return QStringLiteral("0");

    // The decimal point stands after digit number exponent + 1.
    const int point = exponent + 1;
    QString s;
    s.reserve(count + std::abs(point) + 3);
    if (negative)
        s += QLatin1Char('-');
    // 0.00123 has digits 123 and point -2, so two zeros go between the separator and the digits.
    // 1234.5 has digits 12345 and point 4, so the last branch splits them after 1234.
    if (point <= 0) {
        s += QLatin1Char('0');
        s += QLocale().decimalPoint();
        s += QString(-point, QLatin1Char('0'));
        s += QLatin1String(digits, count);
    } else if (point >= count) {
        s += QLatin1String(digits, count);
        s += QString(point - count, QLatin1Char('0'));
    } else {
        s += QLatin1String(digits, point);
        s += QLocale().decimalPoint();
        s += QLatin1String(digits + point, count - point);
    }
    return s;
}

bool parseInt(const QString &text, int *value)
{
    if (text.isEmpty())
        return false;
    int i = 0;
    bool negative = false;
    if (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) {
        negative = text[0] == QLatin1Char('-');
        i = 1;
    }
    if (i >= text.size())
        return false;
    qint64 v = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        v = v * 10 + (c.unicode() - '0');
        // Checking after each digit keeps v far from qint64 overflow however long the text is.
        // 2147483648 passes here because it is valid after a minus; the range test below rejects
        // it without one.
        if (v > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    // A null value only validates the text; on failure *value keeps its old content.
    if (value)
        *value = int(v);
    return true;
}

} // namespace NumberFormat
