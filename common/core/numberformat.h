#pragma once
#include <QString>

// Numbers as the programs show and read them.
namespace NumberFormat {

// Plain decimal, leading "-" for negatives.
QString integer(qint64 value);

// Shortest form with at most 15 significant digits, never with an exponent,
// no trailing zeros, with the decimal separator of the current default
// locale (QLocale()).
QString real(double value);

// A whole decimal number typed by the student: optional sign, then digits,
// within the 32-bit range. Returns false for anything else.
bool parseInt(const QString &text, int *value);

} // namespace NumberFormat
