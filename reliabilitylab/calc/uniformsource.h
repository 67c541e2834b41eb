#pragma once
#include <QtGlobal>

namespace reliabilitylab {

// Source of uniform reals in [0, 1); seed() is called once at the start of
// every calculation.
class UniformSource {
public:
    virtual ~UniformSource() = default;
    virtual void seed() = 0;
    virtual double next() = 0;
    // The next `count` values in order; the same as calling next() that often.
    virtual void fill(double *values, int count)
    {
        for (int i = 0; i < count; ++i)
            values[i] = next();
    }
    // For a source whose every value is a 32-bit fraction (bits / 2^32): the
    // next `count` values as those bits, advancing as fill() does, and true.
    // Other sources draw nothing and return false.
    virtual bool fillBits(quint32 *bits, int count)
    {
        Q_UNUSED(bits);
        Q_UNUSED(count);
        return false;
    }
    // The state the last seed() gave the source, from which its draws can be
    // made again; false for a source that cannot tell it.
    virtual bool seededState(quint64 *state) const
    {
        Q_UNUSED(state);
        return false;
    }
};

} // namespace reliabilitylab
