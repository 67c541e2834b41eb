#include "calc/countsum.h"

#include <algorithm>

namespace reliabilitylab {

SumAndPeak SumWithPeak(const int *values, int count, int peak)
{
    // in locals, so that the compiler keeps them in vectors
    qint64 sum = 0;
    int top = peak;
    for (int i = 0; i < count; ++i) {
        sum += values[i];
        top = std::max(top, values[i]);
    }
    SumAndPeak r;
    r.sum = sum;
    r.peak = top;
    return r;
}

} // namespace reliabilitylab
