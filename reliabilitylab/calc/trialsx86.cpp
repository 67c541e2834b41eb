// The trial kernels for AVX2 and AVX-512. Only the functions marked with a
// target use those instructions; RunTrials calls them when the processor
// has them.
#include "calc/trialkernels.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

namespace reliabilitylab::trialkernels {

// GCC inlines a function only into one whose target includes the callee's, so the AVX-512 list
// repeats avx2 and popcnt to let the LAB_AVX2 helpers below inline into runAvx512 too.
#define LAB_AVX2 __attribute__((target("avx2,popcnt")))
#define LAB_AVX512 __attribute__((target("avx2,popcnt,avx512f,avx512dq,avx512bw,avx512vl")))

namespace {

LAB_AVX2 inline __m256i loadRows(const Row *rows)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(rows));
}

LAB_AVX2 inline void storeRows(Row *rows, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(rows), v);
}

// Bits set in lanes 0..11 (the stations' rows lie in 1..10).
LAB_AVX2 inline int bitsSet(__m256i rows)
{
    // Three 64-bit words are enough: the upper word of hi is lanes 12..15, which hold no station.
    const __m128i lo = _mm256_castsi256_si128(rows);
    const __m128i hi = _mm256_extracti128_si256(rows, 1);
    return int(_mm_popcnt_u64(quint64(_mm_cvtsi128_si64(lo))) + _mm_popcnt_u64(quint64(_mm_extract_epi64(lo, 1)))
               + _mm_popcnt_u64(quint64(_mm_cvtsi128_si64(hi))));
}

// The links' rows joined with the diagonal for the up links of `up`.
LAB_AVX2 inline __m256i linkRows(const Plan &plan, __m256i diagonal, quint64 up)
{
    __m256i rows = diagonal;
    // Five bits of `up` pick one ready-made row set per group. With links 1 and 6 up, `up` is 66:
    // group 0 takes pattern 2 and group 1 takes 66 >> 5 = 2.
    for (int g = 0; g < plan.groups; ++g)
        rows = _mm256_or_si256(rows, loadRows(plan.groupRows[g][(up >> (GroupLinks * g)) & (GroupPatterns - 1)]));
    return rows;
}

} // namespace

// As runPlain for a source with bits; see there for the powers.
LAB_AVX2 void runAvx2(const Plan &plan, UniformSource &random, LastTrial &last)
{
    alignas(32) quint32 bits[BatchDraws] = {};
    StepCounts stepCounts;
    alignas(32) Row adjacencyRows[Lanes];
    // AVX2 compares 32-bit lanes only as signed; flipping the top bit of both sides keeps the
    // unsigned order. 0x80000000 and 0x7FFFFFFF become 0 and -1, so the first still compares
    // greater.
    const __m256i sign = _mm256_set1_epi32(int(0x80000000u)), zero = _mm256_setzero_si256();
    const int allPairs = plan.stations * (plan.stations - 1);
    __m256i limits[LinkSlots / 8];
    for (int v = 0; v < LinkSlots / 8; ++v)
        limits[v] = _mm256_xor_si256(_mm256_load_si256(reinterpret_cast<const __m256i *>(plan.limit) + v), sign);
    const __m256i diagonal = loadRows(plan.diagonal);
    const int vectors = (plan.links + 7) / 8;
    __m256i rows = diagonal, reach = diagonal;
    for (int done = 0; done < plan.trials; done += Batch) {
        const int batch = std::min(Batch, plan.trials - done);
        // Exactly one draw per link and trial, as DrawTrial takes them, so the source ends at the
        // same place. The result needs no test: RunTrials comes here only after a probe returned
        // true.
        random.fillBits(bits, plan.links * batch);
        for (int b = 0; b < batch; ++b) {
            // Trials lie packed at a stride of plan.links, so a trial's start is rarely aligned
            // and the loads must be unaligned.
            const quint32 *draws = bits + b * plan.links;
            quint64 above = 0;
            for (int v = 0; v < vectors; ++v) {
                const __m256i x = _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(draws) + v), sign);
                above |= quint64(unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(x, limits[v])))))
                    << (8 * v);
            }
            // The mask drops bits past the last link, where the compare saw the next trial's draws
            // or none at all. It also keeps a link with a <= 0 down, whose limit of 0 would let a
            // draw of 0 through.
            const quint64 up = ~above & plan.possible;
            rows = linkRows(plan, diagonal, up);
            // Rank 0 has nothing to count, but the draws are used up and the rows kept for the
            // last trial.
            if (plan.rank < 1)
                continue;

            int count = 2 * int(_mm_popcnt_u64(up)); // each up link joins i to j and j to i
            stepCounts[1][b] = count;
            reach = rows;
            __m256i frontier = _mm256_andnot_si256(diagonal, rows);
            storeRows(adjacencyRows, rows);
            int s = 2;
            for (; s <= plan.rank && count < allPairs; ++s) {
                // Two bits a lane: the lanes (stations) with frontier rows.
                unsigned grown = ~unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi16(frontier, zero))) & 0x55555555u;
                __m256i next = reach;
                for (; grown; grown &= grown - 1) {
                    const int k = int(__builtin_ctz(grown)) / 2;
                    const __m256i bit = _mm256_set1_epi16(short(1u << k));
                    // Picks the lanes i whose frontier holds k; those gain all of k's direct
                    // links. With links 1-2 and 2-3, row 1 has frontier {2}, gains {1, 2, 3} and
                    // so reaches 3; the count goes from 4 to 6.
                    const __m256i in = _mm256_cmpeq_epi16(_mm256_and_si256(frontier, bit), bit);
                    next = _mm256_or_si256(next, _mm256_and_si256(in, _mm256_set1_epi16(short(adjacencyRows[k]))));
                }
                frontier = _mm256_andnot_si256(reach, next);
                // Nothing new means later powers are equal too. s still names this step, so the
                // loop below fills its count as well.
                if (_mm256_testz_si256(frontier, frontier))
                    break;
                reach = next;
                // The frontier excludes what reach already held, so no pair is counted twice.
                count += bitsSet(frontier);
                stepCounts[s][b] = count;
            }
            // stepCounts is reused across batches and starts uninitialised, so every step up to
            // the rank must be written for each trial.
            for (; s <= plan.rank; ++s)
                stepCounts[s][b] = count;
        }
        addCounts(plan, plan.firstTrial + done, batch, stepCounts);
    }
    // Both values are declared outside the loops and so still hold the last trial. At rank 0 reach
    // is only the diagonal, and RunTrials reads adjacency instead.
    storeRows(last.adjacency, rows);
    storeRows(last.reach, reach);
}

// As runAvx2, with compares straight into masks and the frontier's rows
// as the masks of the lanes they grow.
LAB_AVX512 void runAvx512(const Plan &plan, UniformSource &random, LastTrial &last)
{
    alignas(64) quint32 bits[BatchDraws] = {};
    StepCounts stepCounts;
    alignas(32) Row adjacencyRows[Lanes], frontierRows[Lanes];
    __m512i limits[LinkSlots / 16];
    // The limits stay unflipped because AVX-512 has an unsigned compare. The aligned load relies
    // on the 64-byte alignment of plan.limit.
    for (int v = 0; v < LinkSlots / 16; ++v)
        limits[v] = _mm512_load_si512(plan.limit + 16 * v);
    const __m256i diagonal = loadRows(plan.diagonal);
    const int vectors = (plan.links + 15) / 16;
    const int allPairs = plan.stations * (plan.stations - 1);
    __m256i rows = diagonal, reach = diagonal;
    for (int done = 0; done < plan.trials; done += Batch) {
        const int batch = std::min(Batch, plan.trials - done);
        random.fillBits(bits, plan.links * batch);
        for (int b = 0; b < batch; ++b) {
            const quint32 *draws = bits + b * plan.links;
            quint64 up = 0;
            for (int v = 0; v < vectors; ++v)
                up |= quint64(_mm512_cmple_epu32_mask(_mm512_loadu_si512(draws + 16 * v), limits[v])) << (16 * v);
            up &= plan.possible;
            rows = linkRows(plan, diagonal, up);
            if (plan.rank < 1)
                continue;

            int count = 2 * int(_mm_popcnt_u64(up)); // each up link joins i to j and j to i
            stepCounts[1][b] = count;
            reach = rows;
            __m256i frontier = _mm256_andnot_si256(diagonal, rows);
            storeRows(adjacencyRows, rows);
            int s = 2;
            for (; s <= plan.rank && count < allPairs; ++s) {
                // By symmetry, frontier row k read as a bit mask names the lanes whose frontier
                // holds k. If row 2 is {1, 3}, the mask is 0b1010 and lanes 1 and 3 gain the links
                // of station 2.
                storeRows(frontierRows, frontier);
                __m256i next = reach;
                // This mask has one bit per lane, so k needs no halving as in runAvx2.
                for (unsigned grown = _mm256_test_epi16_mask(frontier, frontier); grown; grown &= grown - 1) {
                    const int k = int(__builtin_ctz(grown));
                    next = _mm256_or_si256(next, _mm256_maskz_mov_epi16(__mmask16(frontierRows[k]),
                                                                        _mm256_set1_epi16(short(adjacencyRows[k]))));
                }
                frontier = _mm256_andnot_si256(reach, next);
                if (_mm256_testz_si256(frontier, frontier))
                    break;
                reach = next;
                count += bitsSet(frontier);
                stepCounts[s][b] = count;
            }
            for (; s <= plan.rank; ++s)
                stepCounts[s][b] = count;
        }
        // Trial numbers run on across batches: 70 trials go in as 32, 32 and 6.
        addCounts(plan, plan.firstTrial + done, batch, stepCounts);
    }
    storeRows(last.adjacency, rows);
    storeRows(last.reach, reach);
}

} // namespace reliabilitylab::trialkernels

#else

namespace reliabilitylab::trialkernels {

// Never taken: simdPathSupported() says no wide path here.
void runAvx2(const Plan &plan, UniformSource &random, LastTrial &last)
{
    // Keeps the name defined for RunTrials' callers on other platforms; runPlain gives the same
    // counts from any source.
    runPlain(plan, random, last);
}

void runAvx512(const Plan &plan, UniformSource &random, LastTrial &last)
{
    runPlain(plan, random, last);
}

} // namespace reliabilitylab::trialkernels

#endif
