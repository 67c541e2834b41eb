#include "calc/clockseededuniform.h"

#include "calc/simdpath.h"

#include <chrono>
#include <cstring>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LAB_X86_PATHS 1
#endif

namespace reliabilitylab {

namespace {

// SplitMix64: the state advances by a constant and each output is a mix of
// it, so the steps of a run do not wait for each other.
const quint64 kGamma = 0x9E3779B97F4A7C15ull;

inline quint64 mix(quint64 z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// 32 bits as a double in [0, 1); each 64-bit output gives two draws.
inline double toUnit(quint32 bits)
{
    return double(bits) * 0x1.0p-32;
}

quint64 rotl(quint64 x, int k)
{
    return (x << k) | (x >> (64 - k));
}

// Outputs 1..count of the sequence after `state`, as pairs of draws (high
// half first) into bits[0 .. 2·count); returns the state after the last.
quint64 fillPairsPlain(quint64 state, quint32 *bits, int count)
{
    for (int w = 0; w < count; ++w) {
        // The halves swapped, as one little-endian store: the high half first.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        const quint64 swapped = rotl(mix(state += kGamma), 32);
        std::memcpy(bits + 2 * w, &swapped, sizeof swapped);
#else
        const quint64 word = mix(state += kGamma);
        bits[2 * w] = quint32(word >> 32);
        bits[2 * w + 1] = quint32(word);
#endif
    }
    return state;
}

#if LAB_X86_PATHS
// Output i is mix(state + i·gamma): the lanes of a vector hold consecutive
// outputs and all advance by lanes·gamma.

// Low 64 bits of a · b in each lane, from 32-bit products.
__attribute__((target("avx2"))) inline __m256i mullo64(__m256i a, __m256i b)
{
    const __m256i low = _mm256_mul_epu32(a, b);
    const __m256i cross = _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(a, 32), b),
                                           _mm256_mul_epu32(a, _mm256_srli_epi64(b, 32)));
    return _mm256_add_epi64(low, _mm256_slli_epi64(cross, 32));
}

__attribute__((target("avx2"))) inline __m256i mix4(__m256i z)
{
    const __m256i m1 = _mm256_set1_epi64x(qint64(0xBF58476D1CE4E5B9ull));
    const __m256i m2 = _mm256_set1_epi64x(qint64(0x94D049BB133111EBull));
    z = mullo64(_mm256_xor_si256(z, _mm256_srli_epi64(z, 30)), m1);
    z = mullo64(_mm256_xor_si256(z, _mm256_srli_epi64(z, 27)), m2);
    return _mm256_xor_si256(z, _mm256_srli_epi64(z, 31));
}

__attribute__((target("avx2"))) quint64 fillPairsAvx2(quint64 state, quint32 *bits, int count)
{
    const __m256i step = _mm256_set1_epi64x(qint64(8 * kGamma));
    __m256i a = _mm256_add_epi64(_mm256_set1_epi64x(qint64(state)),
                                 _mm256_setr_epi64x(qint64(kGamma), qint64(2 * kGamma),
                                                    qint64(3 * kGamma), qint64(4 * kGamma)));
    __m256i b = _mm256_add_epi64(a, _mm256_set1_epi64x(qint64(4 * kGamma)));
    int w = 0;
    for (; w + 8 <= count; w += 8) {
        // The high half of each output is its first draw.
        const __m256i x = _mm256_shuffle_epi32(mix4(a), 0xB1);
        const __m256i y = _mm256_shuffle_epi32(mix4(b), 0xB1);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(bits + 2 * w), x);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(bits + 2 * w + 8), y);
        a = _mm256_add_epi64(a, step);
        b = _mm256_add_epi64(b, step);
    }
    return fillPairsPlain(state + quint64(w) * kGamma, bits + 2 * w, count - w);
}

#define LAB_AVX512 __attribute__((target("avx512f,avx512dq,avx512bw,avx512vl")))

LAB_AVX512 inline __m512i mix8(__m512i z)
{
    const __m512i m1 = _mm512_set1_epi64(qint64(0xBF58476D1CE4E5B9ull));
    const __m512i m2 = _mm512_set1_epi64(qint64(0x94D049BB133111EBull));
    z = _mm512_mullo_epi64(_mm512_xor_si512(z, _mm512_srli_epi64(z, 30)), m1);
    z = _mm512_mullo_epi64(_mm512_xor_si512(z, _mm512_srli_epi64(z, 27)), m2);
    return _mm512_xor_si512(z, _mm512_srli_epi64(z, 31));
}

LAB_AVX512 quint64 fillPairsAvx512(quint64 state, quint32 *bits, int count)
{
    const __m512i step = _mm512_set1_epi64(qint64(16 * kGamma));
    __m512i a = _mm512_add_epi64(_mm512_set1_epi64(qint64(state)),
                                 _mm512_mullo_epi64(_mm512_setr_epi64(1, 2, 3, 4, 5, 6, 7, 8),
                                                    _mm512_set1_epi64(qint64(kGamma))));
    __m512i b = _mm512_add_epi64(a, _mm512_set1_epi64(qint64(8 * kGamma)));
    int w = 0;
    for (; w + 16 <= count; w += 16) {
        // The high half of each output is its first draw.
        _mm512_storeu_si512(bits + 2 * w, _mm512_ror_epi64(mix8(a), 32));
        _mm512_storeu_si512(bits + 2 * w + 16, _mm512_ror_epi64(mix8(b), 32));
        a = _mm512_add_epi64(a, step);
        b = _mm512_add_epi64(b, step);
    }
    for (; w < count; w += 8) {
        const __mmask8 lanes = __mmask8(count - w >= 8 ? 0xFF : (1u << (count - w)) - 1);
        _mm512_mask_storeu_epi64(bits + 2 * w, lanes, _mm512_ror_epi64(mix8(a), 32));
        a = b;
    }
    return state + quint64(count) * kGamma;
}
#endif

quint64 fillPairs(quint64 state, quint32 *bits, int count)
{
#if LAB_X86_PATHS
    switch (simdPath()) {
    case SimdPath::Avx512:
        return fillPairsAvx512(state, bits, count);
    case SimdPath::Avx2:
        return fillPairsAvx2(state, bits, count);
    case SimdPath::Plain:
        break;
    }
#endif
    return fillPairsPlain(state, bits, count);
}

} // namespace

ClockSeededUniform::ClockSeededUniform()
{
    seed();
}

void ClockSeededUniform::seed()
{
    static quint64 calls = 0;
    const quint64 wall = quint64(std::chrono::system_clock::now().time_since_epoch().count());
    const quint64 mono = quint64(std::chrono::steady_clock::now().time_since_epoch().count());
    seedWith(wall ^ rotl(mono, 21) ^ rotl(++calls, 42));
}

void ClockSeededUniform::seedWith(quint64 value)
{
    m_state = mix(value);
    m_hasLow = false;
}

double ClockSeededUniform::next()
{
    if (m_hasLow) {
        m_hasLow = false;
        return toUnit(m_low);
    }
    const quint64 word = mix(m_state += kGamma);
    m_low = quint32(word);
    m_hasLow = true;
    return toUnit(quint32(word >> 32));
}

void ClockSeededUniform::fill(double *values, int count)
{
    int i = 0;
    if (count > 0 && m_hasLow) {
        values[i++] = toUnit(m_low);
        m_hasLow = false;
    }
    quint64 state = m_state;
    for (; i + 1 < count; i += 2) {
        const quint64 word = mix(state += kGamma);
        values[i] = toUnit(quint32(word >> 32));
        values[i + 1] = toUnit(quint32(word));
    }
    m_state = state;
    if (i < count)
        values[i] = next();
}

bool ClockSeededUniform::fillBits(quint32 *bits, int count)
{
    int i = 0;
    if (count > 0 && m_hasLow) {
        bits[i++] = m_low;
        m_hasLow = false;
    }
    const int pairs = (count - i) / 2;
    if (pairs > 0) {
        m_state = fillPairs(m_state, bits + i, pairs);
        i += 2 * pairs;
    }
    if (i < count) {
        const quint64 word = mix(m_state += kGamma);
        bits[i] = quint32(word >> 32);
        m_low = quint32(word);
        m_hasLow = true;
    }
    return true;
}

} // namespace reliabilitylab
