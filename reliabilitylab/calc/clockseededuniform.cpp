#include "calc/clockseededuniform.h"

#include "calc/simdpath.h"

#include <chrono>
#include <cstring>

namespace reliabilitylab {

namespace {

// SplitMix64: the state advances by a constant and each output is a mix of
// it, so the steps of a run do not wait for each other.
const quint64 kGamma = 0x9E3779B97F4A7C15ull;

LAB_ALWAYS_INLINE quint64 mix(quint64 z)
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

// Eight outputs side by side.
typedef quint64 Words8 __attribute__((vector_size(8 * sizeof(quint64))));

// Outputs 1..count of the sequence after `state`, as pairs of draws (high
// half first) into bits[0 .. 2·count); returns the state after the last.
// Output w is mix(state + w·gamma), so eight of them are mixed at once in
// the lanes of a vector, as wide as the variant's instruction set allows.
LAB_ALWAYS_INLINE quint64 fillPairsLoop(quint64 state, quint32 *bits, int count)
{
    int w = 0;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    Words8 z = {1, 2, 3, 4, 5, 6, 7, 8};
    z = state + z * kGamma;
    for (; w + 8 <= count; w += 8) {
        Words8 m = z;
        m = (m ^ (m >> 30)) * 0xBF58476D1CE4E5B9ull;
        m = (m ^ (m >> 27)) * 0x94D049BB133111EBull;
        m ^= m >> 31;
        // the halves swapped, as little-endian stores: the high half first
        const Words8 swapped = (m << 32) | (m >> 32);
        std::memcpy(bits + 2 * w, &swapped, sizeof swapped);
        z += 8 * kGamma;
    }
#endif
    for (; w < count; ++w) {
        const quint64 word = mix(state + quint64(w + 1) * kGamma);
        bits[2 * w] = quint32(word >> 32);
        bits[2 * w + 1] = quint32(word);
    }
    return state + quint64(count) * kGamma;
}

quint64 fillPairsPlain(quint64 state, quint32 *bits, int count)
{
    return fillPairsLoop(state, bits, count);
}

#if LAB_SIMD_VARIANTS
LAB_TARGET_AVX512 quint64 fillPairsAvx512(quint64 state, quint32 *bits, int count)
{
    return fillPairsLoop(state, bits, count);
}
#endif

// No AVX2 variant: AVX2 has no 64-bit multiply, and made of 32-bit ones
// the mix is slower than on the plain loop.
quint64 fillPairs(quint64 state, quint32 *bits, int count)
{
#if LAB_SIMD_VARIANTS
    if (simdPath() == SimdPath::Avx512)
        return fillPairsAvx512(state, bits, count);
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
