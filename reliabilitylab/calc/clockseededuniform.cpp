#include "calc/clockseededuniform.h"

#include <chrono>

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
// Output w is mix(state + w·gamma), so four are mixed side by side.
quint64 fillPairs(quint64 state, quint32 *bits, int count)
{
    int w = 0;
    quint64 z = state;
    for (; w + 4 <= count; w += 4, bits += 8) {
        const quint64 a = mix(z + kGamma), b = mix(z + 2 * kGamma), c = mix(z + 3 * kGamma), d = mix(z + 4 * kGamma);
        z += 4 * kGamma;
        bits[0] = quint32(a >> 32);
        bits[1] = quint32(a);
        bits[2] = quint32(b >> 32);
        bits[3] = quint32(b);
        bits[4] = quint32(c >> 32);
        bits[5] = quint32(c);
        bits[6] = quint32(d >> 32);
        bits[7] = quint32(d);
    }
    for (; w < count; ++w, bits += 2) {
        const quint64 word = mix(z += kGamma);
        bits[0] = quint32(word >> 32);
        bits[1] = quint32(word);
    }
    return z;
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
    startFrom(mix(value));
}

bool ClockSeededUniform::seededState(quint64 *state) const
{
    *state = m_seeded;
    return true;
}

void ClockSeededUniform::startFrom(quint64 state)
{
    m_state = m_seeded = state;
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
