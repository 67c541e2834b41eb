/*
 * Finds the widest instruction set the processor runs and keeps the number of the variant in use
 * in one atomic. useSimdPath replaces that number only with a supported path, and simdPath reads
 * it back. Relaxed order is enough because no other data is published through it.
 */
#include "calc/simdpath.h"

#include <atomic>

namespace reliabilitylab {

namespace {

SimdPath widestSupported()
{
#if LAB_SIMD_VARIANTS
    __builtin_cpu_init();
    const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    if (avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")
        && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl"))
        return SimdPath::Avx512;
    if (avx2)
        return SimdPath::Avx2;
#endif
    return SimdPath::Plain;
}

SimdPath widest()
{
    static const SimdPath path = widestSupported();
    return path;
}

std::atomic<int> &current()
{
    // A function static is set on first use, so callers don't depend on the order in which files
    // initialise their statics.
    static std::atomic<int> path{int(widest())};
    return path;
}

} // namespace

bool simdPathSupported(SimdPath path)
{
    // Relies on SimdPath listing its values from narrowest to widest.
    return int(path) >= int(SimdPath::Plain) && int(path) <= int(widest());
}

SimdPath simdPath()
{
    return SimdPath(current().load(std::memory_order_relaxed));
}

const char *simdPathName(SimdPath path)
{
    switch (path) {
    case SimdPath::Plain:
        break;
    case SimdPath::Avx2:
        return "avx2";
    case SimdPath::Avx512:
        return "avx512";
    }
    return "plain";
}

bool useSimdPath(SimdPath path)
{
    if (!simdPathSupported(path))
        return false;
    current().store(int(path), std::memory_order_relaxed);
    return true;
}

} // namespace reliabilitylab
