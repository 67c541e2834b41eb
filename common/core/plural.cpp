/*
 * Picks a noun form from the last digits of the number's magnitude; 11 to 14 are tested first,
 * since 11 also ends in 1.
 */
#include "common/core/plural.h"

#include "common/core/numberformat.h"

namespace Plural {

QString form(qint64 n, const QString &one, const QString &few, const QString &many)
{
    // Negating as unsigned stays defined for the lowest qint64, where -n would overflow.
    const quint64 m = n < 0 ? 0 - quint64(n) : quint64(n);
    const quint64 lastTwo = m % 100, last = m % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return many;
    if (last == 1)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    return many;
}

QString counted(qint64 n, const QString &one, const QString &few, const QString &many)
{
    return NumberFormat::integer(n) + QLatin1Char(' ') + form(n, one, few, many);
}

} // namespace Plural
