/*
 * Turns numbers into text and text into int: real() writes the decimal sign of the default locale,
 * while parseInt() accepts an optional sign and the digits 0 to 9, nothing else.
 */
#include "numberformat.h"

#include <QLocale>
#include <cstdio>
#include <limits>

namespace NumberFormat {

QString integer(qint64 value)
{
    return QString::number(value);
}

QString real(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    QString s = QString::fromLatin1(buf);
    // Negative zero prints as "-0"; the sign is dropped.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    const QString sep = QLocale().decimalPoint();
    s.replace(QLatin1Char('.'), sep);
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
        // Stops before v can overflow qint64. The + 1 lets 2147483648 through, since with a minus
        // sign it is the smallest int; without one the range check below refuses it.
        if (v > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    if (value)
        *value = int(v);
    return true;
}

} // namespace NumberFormat
