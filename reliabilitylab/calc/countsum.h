#pragma once
#include <QtGlobal>

namespace reliabilitylab {

struct SumAndPeak {
    qint64 sum = 0;
    int peak = 0;
};

// The exact sum of values[0 .. count) and the largest of them and `peak`.
SumAndPeak SumWithPeak(const int *values, int count, int peak);

} // namespace reliabilitylab
