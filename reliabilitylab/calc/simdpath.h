#pragma once

namespace reliabilitylab {

// The instruction sets the trials and the generator use. Every path gives
// the same results; the widest one the processor runs is taken.
enum class SimdPath {
    Plain,  // baseline: SSE2 on x86-64, portable code elsewhere
    Avx2,   // AVX2 and POPCNT
    Avx512, // AVX-512 F, DQ, BW and VL, AVX2 and POPCNT
};

// Whether this processor (and its operating system) runs `path`.
bool simdPathSupported(SimdPath path);
// The path in use: the widest supported one unless useSimdPath chose another.
SimdPath simdPath();
// "plain", "avx2" or "avx512".
const char *simdPathName(SimdPath path);
// Takes `path` from now on if it is supported and says whether it is; for
// tests that check every path the processor has.
bool useSimdPath(SimdPath path);

} // namespace reliabilitylab
