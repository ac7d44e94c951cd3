// The pair loop's first test on four records at a time: from record p_from
// on, the first record the loop has to look at for the round record p_first
// (of reach p_reach), that is the first one that is not both round and
// surely apart from it. Each lane computes the very operations of
// vek_physicsCapsulesSurelyApart, so every answer is the same bit for bit.
#ifndef VEK_PHYSICS_ENGINES_VEK_PHYSICS_PAIR_SCAN_H
#define VEK_PHYSICS_ENGINES_VEK_PHYSICS_PAIR_SCAN_H

#include "vek_physics/engines/vek_physics_collision_primitive_3d.h"

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vek {

// Other precisions: the loop tests every record itself.
template <typename T>
size_t vek_physicsNextPairToTest(const PhysicsPairBound3D<T>*, size_t, size_t p_from, size_t, T)
{
    return p_from;
}

#if defined(__SSE2__)
inline size_t vek_physicsNextPairToTest(const PhysicsPairBound3D<float>* p_bounds, size_t p_first, size_t p_from,
                                        size_t p_count, float p_reach)
{
    static_assert(sizeof(Vector3<float>) == 12 && offsetof(PhysicsPairBound3D<float>, reach) == 12,
                  "a record starts with its middle and its reach");
    const __m128 first = _mm_loadu_ps(&p_bounds[p_first].middle.x);
    const __m128 firstX = _mm_shuffle_ps(first, first, _MM_SHUFFLE(0, 0, 0, 0));
    const __m128 firstY = _mm_shuffle_ps(first, first, _MM_SHUFFLE(1, 1, 1, 1));
    const __m128 firstZ = _mm_shuffle_ps(first, first, _MM_SHUFFLE(2, 2, 2, 2));
    const __m128 reachA = _mm_set1_ps(p_reach);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 margin = _mm_set1_ps(static_cast<float>(1e-4));
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 zero = _mm_setzero_ps();
    size_t index = p_from;
    for (; index + 4 <= p_count; index += 4) {
        __m128 x = _mm_loadu_ps(&p_bounds[index].middle.x);
        __m128 y = _mm_loadu_ps(&p_bounds[index + 1].middle.x);
        __m128 z = _mm_loadu_ps(&p_bounds[index + 2].middle.x);
        __m128 reachB = _mm_loadu_ps(&p_bounds[index + 3].middle.x);
        _MM_TRANSPOSE4_PS(x, y, z, reachB);
        const __m128 reach = _mm_add_ps(reachA, reachB);
        const __m128 bound =
            _mm_add_ps(reach, _mm_mul_ps(margin, _mm_add_ps(one, _mm_and_ps(reach, magnitude))));
        const __m128 dx = _mm_sub_ps(x, firstX);
        const __m128 dy = _mm_sub_ps(y, firstY);
        const __m128 dz = _mm_sub_ps(z, firstZ);
        const __m128 squared = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
        const __m128 apart =
            _mm_and_ps(_mm_cmpgt_ps(squared, _mm_mul_ps(bound, bound)), _mm_cmpgt_ps(bound, zero));
        const int lanes = _mm_movemask_ps(apart);
        // Mostly four round records surely apart.
        if (lanes == 0xF && (p_bounds[index].round & p_bounds[index + 1].round & p_bounds[index + 2].round &
                             p_bounds[index + 3].round) != 0) {
            continue;
        }
        for (size_t lane = 0; lane < 4; ++lane) {
            if ((lanes & (1 << lane)) == 0 || p_bounds[index + lane].round == 0) {
                return index + lane;
            }
        }
    }
    return index;
}
#endif

}  // namespace vek

#endif
