#pragma once
#include "calc/uniformsource.h"

#include <QtGlobal>

namespace reliabilitylab {

// The program's generator: uniform reals in [0, 1), seeded from the clock.
// SplitMix64, two 32-bit draws per output; seedWith() gives a repeatable
// sequence.
class ClockSeededUniform : public UniformSource {
public:
    ClockSeededUniform();
    void seed() override;
    double next() override;
    void fill(double *values, int count) override;
    bool fillBits(quint32 *bits, int count) override;
    void seedWith(quint64 value);
    // The state the last seed took, and a start from such a state: the
    // draws that follow are those that followed it.
    bool seededState(quint64 *state) const override;
    void startFrom(quint64 state);

private:
    quint64 m_state = 0;
    quint64 m_seeded = 0; // m_state as the last seed left it
    quint32 m_low = 0; // second half of the last 64-bit output
    bool m_hasLow = false;
};

} // namespace reliabilitylab
