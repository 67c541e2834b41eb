#include "calc/countsum.h"

#include "calc/simdpath.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LAB_X86_PATHS 1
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
        const __m128i sign = _mm_srai_epi32(v, 31);
        low = _mm_add_epi64(low, _mm_unpacklo_epi32(v, sign));
        high = _mm_add_epi64(high, _mm_unpackhi_epi32(v, sign));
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
    return sumTail(values, i, count, r);
}

#if LAB_X86_PATHS
__attribute__((target("avx2"))) SumAndPeak sumAvx2(const int *values, int count, int peak)
{
    int i = 0;
    __m256i top = _mm256_set1_epi32(peak), low = _mm256_setzero_si256(), high = _mm256_setzero_si256();
    for (; i + 8 <= count; i += 8) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(values + i));
        low = _mm256_add_epi64(low, _mm256_cvtepi32_epi64(_mm256_castsi256_si128(v)));
        high = _mm256_add_epi64(high, _mm256_cvtepi32_epi64(_mm256_extracti128_si256(v, 1)));
        top = _mm256_max_epi32(top, v);
    }
    alignas(32) qint64 sums[4];
    alignas(32) int tops[8];
    _mm256_store_si256(reinterpret_cast<__m256i *>(sums), _mm256_add_epi64(low, high));
    _mm256_store_si256(reinterpret_cast<__m256i *>(tops), top);
    SumAndPeak r;
    r.sum = sums[0] + sums[1] + sums[2] + sums[3];
    r.peak = *std::max_element(tops, tops + 8);
    return sumTail(values, i, count, r);
}
#endif

} // namespace

SumAndPeak SumWithPeak(const int *values, int count, int peak)
{
#if LAB_X86_PATHS
    if (simdPath() != SimdPath::Plain)
        return sumAvx2(values, count, peak);
#endif
    return sumPlain(values, count, peak);
}

} // namespace reliabilitylab
