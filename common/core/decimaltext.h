#pragma once
#include <QString>

// Fixed-point texts of the figures a printed document shows: a number with
// a given count of decimals, rounded to the nearest with ties to even, the
// locale's decimal separator and the minus sign U+2212 ("−") of print.
namespace NumberFormat {

// The scaled integer written as scaled / 10^decimals ("−12,5" for −125, 1).
QString scaled(qint64 scaled, int decimals);
// The same with its sign always written: "+1,2", "−0,3", and "0,0" for 0.
QString signedScaled(qint64 scaled, int decimals);

// num / den scaled by 10^decimals and rounded, exactly in integers.
qint64 ratioScaled(qint64 num, qint64 den, int decimals);
// A real scaled by 10^decimals and rounded; a value within 1e-9 of a tie
// counts as the tie (so 3,0999999999999996 / 8 rounds as 3,1 / 8 does).
qint64 roundedScaled(double value, int decimals);

// num / den with `decimals` decimals; "—" for den = 0.
QString ratio(qint64 num, qint64 den, int decimals);
// A real with `decimals` decimals.
QString fixed(double value, int decimals);

} // namespace NumberFormat
