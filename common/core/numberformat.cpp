#include "common/core/numberformat.h"

#include <QLocale>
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
    // 15 significant digits as d.dddddddddddddde±x, then written out without
    // an exponent and without trailing zeros.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    const char *p = buf;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    std::string digits;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits == "0")
        return QStringLiteral("0");

    // The decimal point stands after digit number exponent + 1.
    const int point = exponent + 1;
    std::string intPart, fracPart;
    if (point <= 0) {
        intPart = "0";
        fracPart = std::string(size_t(-point), '0') + digits;
    } else if (size_t(point) >= digits.size()) {
        intPart = digits + std::string(size_t(point) - digits.size(), '0');
    } else {
        intPart = digits.substr(0, size_t(point));
        fracPart = digits.substr(size_t(point));
    }
    QString s = QString::fromLatin1(intPart.c_str());
    if (!fracPart.empty())
        s += QLocale().decimalPoint() + QString::fromLatin1(fracPart.c_str());
    if (negative)
        s.prepend(QLatin1Char('-'));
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
