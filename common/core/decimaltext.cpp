/*
 * Formats numbers through a scaled integer: ratioScaled and roundedScaled do the rounding, and
 * scaled writes the digits. Since the sign is taken after rounding, −0.04 with one decimal prints
 * as zero without a minus.
 */
#include "common/core/decimaltext.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace NumberFormat {

namespace {

qint64 power10(int decimals)
{
    qint64 unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    return unit;
}

} // namespace

QString scaled(qint64 value, int decimals)
{
    const bool negative = value < 0;
    // Negating as unsigned also handles the lowest qint64, whose positive value would overflow.
    const quint64 m = negative ? 0 - quint64(value) : quint64(value);
    const quint64 unit = quint64(power10(decimals));
    QString text = (negative ? QString(QChar(0x2212)) : QString()) + QString::number(m / unit);
    if (decimals > 0)
        text += QLocale().decimalPoint() + QStringLiteral("%1").arg(m % unit, decimals, 10, QLatin1Char('0'));
    return text;
}

QString signedScaled(qint64 value, int decimals)
{
    if (value == 0)
        return scaled(0, decimals);
    return (value > 0 ? QStringLiteral("+") : QString()) + scaled(value, decimals);
}

qint64 ratioScaled(qint64 num, qint64 den, int decimals)
{
    if (den == 0)
        return 0;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // The product must fit in qint64, which limits num and decimals together.
    const qint64 s = num * power10(decimals);
    qint64 q = s / den, r = s % den;
    // Makes the remainder non-negative, so one tie test serves both signs: −1/8 with two decimals
    // gives q = −13, r = 4, a tie, and rounds to −12.
    if (r < 0) {
        --q;
        r += den;
    }
    if (2 * r > den || (2 * r == den && (q & 1)))
        ++q;
    return q;
}

qint64 roundedScaled(double value, int decimals)
{
    const double x = value * double(power10(decimals));
    const double below = std::floor(x);
    const double fraction = x - below;
    double whole;
    if (std::abs(fraction - 0.5) <= 1e-9 * std::max(1.0, std::abs(x)))
        whole = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0; // a tie: to even
    else
        whole = std::nearbyint(x);
    return qint64(whole);
}

QString ratio(qint64 num, qint64 den, int decimals)
{
    if (den == 0)
        return QStringLiteral("—");
    return scaled(ratioScaled(num, den, decimals), decimals);
}

QString fixed(double value, int decimals)
{
    return scaled(roundedScaled(value, decimals), decimals);
}

} // namespace NumberFormat
