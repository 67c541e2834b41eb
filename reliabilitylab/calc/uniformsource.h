#pragma once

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
};

} // namespace reliabilitylab
