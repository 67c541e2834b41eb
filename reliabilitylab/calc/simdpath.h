#pragma once

// The variants of the trials' kernel and the generator's loop. Each has one
// source, written for the baseline; the build makes a copy of it for each
// wider instruction set below (a function with a target that inlines the
// source, so the compiler may use the wider instructions there), and the
// widest one the processor runs is taken. Every variant gives the same
// results.
#if defined(__x86_64__) && defined(__GNUC__)
#define LAB_SIMD_VARIANTS 1
#define LAB_TARGET_AVX2 __attribute__((target("avx2,popcnt")))
#define LAB_TARGET_AVX512 __attribute__((target("avx2,popcnt,avx512f,avx512dq,avx512bw,avx512vl")))
#else
#define LAB_SIMD_VARIANTS 0
#endif
// For the shared source: inlined into each variant even without optimising.
#define LAB_ALWAYS_INLINE inline __attribute__((always_inline))

namespace reliabilitylab {

enum class SimdPath {
    Plain,  // baseline: SSE2 on x86-64, portable code elsewhere
    Avx2,   // AVX2 and POPCNT
    Avx512, // AVX-512 F, DQ, BW and VL, AVX2 and POPCNT
};

// Whether the build has `path` and this processor (and its operating
// system) runs it.
bool simdPathSupported(SimdPath path);
// The path in use: the widest supported one unless useSimdPath chose another.
SimdPath simdPath();
// "plain", "avx2" or "avx512".
const char *simdPathName(SimdPath path);
// Takes `path` from now on if it is supported and says whether it is; for
// tests that check every variant the build makes.
bool useSimdPath(SimdPath path);

} // namespace reliabilitylab
