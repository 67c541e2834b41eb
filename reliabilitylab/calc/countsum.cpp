/*
 * Adds up an int array in 64 bits and finds its largest element in the same pass, four values at a
 * time where SSE2 is available and one at a time for whatever remains.
 */
#include "calc/countsum.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace reliabilitylab {

namespace {

SumAndPeak sumTail(const int *values, int from, int count, SumAndPeak r)
{
    for (int i = from; i < count; ++i) {
        r.sum += values[i];
        r.peak = std::max(r.peak, values[i]);
    }
    return r;
}

SumAndPeak sumPlain(const int *values, int count, int peak)
{
    int i = 0;
    SumAndPeak r;
    r.peak = peak;
#if defined(__SSE2__)
    // Four lanes, widened to 64 bits with their signs for the sum.
    __m128i top = _mm_set1_epi32(peak), low = _mm_setzero_si128(), high = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(values + i));
        // The arithmetic shift gives 0 or -1 per lane; interleaved as the upper half it keeps -5
        // at -5, where zeros would make it 4294967291.
        const __m128i sign = _mm_srai_epi32(v, 31);
        low = _mm_add_epi64(low, _mm_unpacklo_epi32(v, sign));
        high = _mm_add_epi64(high, _mm_unpackhi_epi32(v, sign));
        // SSE2 has no signed 32-bit maximum, so the compare mask picks v where it is larger and
        // top elsewhere.
        const __m128i above = _mm_cmpgt_epi32(v, top);
        top = _mm_or_si128(_mm_and_si128(above, v), _mm_andnot_si128(above, top));
    }
    alignas(16) qint64 sums[2];
    alignas(16) int tops[4];
    _mm_store_si128(reinterpret_cast<__m128i *>(sums), _mm_add_epi64(low, high));
    _mm_store_si128(reinterpret_cast<__m128i *>(tops), top);
    r.sum = sums[0] + sums[1];
    r.peak = std::max(std::max(tops[0], tops[1]), std::max(tops[2], tops[3]));
#endif
    // With count 10 the vector loop stops at i = 8, leaving elements 8 and 9.
    return sumTail(values, i, count, r);
}

} // namespace

SumAndPeak SumWithPeak(const int *values, int count, int peak)
{
    return sumPlain(values, count, peak);
}

} // namespace reliabilitylab
