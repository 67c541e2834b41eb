/*
 * Turns the report's numbers into text through NumberFormat, either straight from a value or by
 * way of an integer that counts tenths. The percents exist in both forms so that error subtracts
 * exactly what is printed.
 */
#include "report/figuretexts.h"

#include "common/core/decimaltext.h"
#include "common/core/numberformat.h"

#include <cmath>

namespace reliabilitylab {

namespace FigureText {

QString availability(double k)
{
    return NumberFormat::real(k);
}

QString count(qint64 n)
{
    return NumberFormat::scaled(n, 0);
}

QString estimatePairs(const PointStatistics &st, int s)
{
    return NumberFormat::ratio(st.total[s], st.trials, 2);
}

qint64 estimatePercentScaled(const PointStatistics &st, int s)
{
    // The trial count is widened to 64 bits before it multiplies. A total of 1234 over 100 trials
    // with a base of 20 gives 123400 / 2000 = 61.7, returned as 617.
    return NumberFormat::ratioScaled(st.total[s] * 100, qint64(st.trials) * FixedBase(st), 1);
}

QString estimatePercent(const PointStatistics &st, int s)
{
    return NumberFormat::scaled(estimatePercentScaled(st, s), 1);
}

QString interval(const PercentInterval &ci)
{
    // The 1e-9 absorbs binary noise: an end of 19.4 that comes out as 193.9999999999 tenths still
    // floors to 194, not 193.
    return NumberFormat::scaled(qint64(std::floor(ci.low * 10 + 1e-9)), 1) + QStringLiteral(" … ")
        + NumberFormat::scaled(qint64(std::ceil(ci.high * 10 - 1e-9)), 1);
}

QString exactPairs(double exact)
{
    return NumberFormat::fixed(exact, 2);
}

qint64 exactPercentScaled(double exact, int base)
{
    return NumberFormat::roundedScaled(exact * 100.0 / base, 1);
}

QString exactPercent(double exact, int base)
{
    return NumberFormat::scaled(exactPercentScaled(exact, base), 1);
}

QString error(qint64 estimateScaled, qint64 exactScaled)
{
    return NumberFormat::signedScaled(estimateScaled - exactScaled, 1);
}

QString probability(double p)
{
    return NumberFormat::fixed(p, 3);
}

QString score(qint64 score, qint64 total)
{
    return QStringLiteral("Набрано баллов: %1 из %2").arg(count(score), count(total));
}

} // namespace FigureText

} // namespace reliabilitylab
