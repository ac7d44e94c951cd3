// Runs of float fields compared at once, as == compares each.
#ifndef VEK_COMMON_GUI_VISUALS_VEK_GUI_SAME_FLOATS_H
#define VEK_COMMON_GUI_VISUALS_VEK_GUI_SAME_FLOATS_H

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// True when each of the Count floats at p_a compares equal (==) with the
// one at the same place at p_b (a NaN never does, 0 equals -0).
template <size_t Count>
inline bool vek_sameGuiFloats(const void* p_a, const void* p_b)
{
#if defined(__SSE2__)
    if (Count % 4 == 0) {
        const float* a = static_cast<const float*>(p_a);
        const float* b = static_cast<const float*>(p_b);
        __m128 differ = _mm_setzero_ps();
        for (size_t i = 0; i < Count; i += 4) {
            differ = _mm_or_ps(differ, _mm_cmpneq_ps(_mm_loadu_ps(a + i), _mm_loadu_ps(b + i)));
        }
        return _mm_movemask_ps(differ) == 0;
    }
#endif
    float a[Count];
    float b[Count];
    std::memcpy(a, p_a, sizeof(a));
    std::memcpy(b, p_b, sizeof(b));
    unsigned differ = 0;
    for (size_t i = 0; i < Count; ++i) {
        differ |= static_cast<unsigned>(!(a[i] == b[i]));
    }
    return differ == 0;
}

// The same for the fields from p_aFirst to the end of p_aLast, which must
// be Count floats with nothing between them (false for another length),
// against those from p_bFirst.
template <size_t Count, typename First, typename Last>
inline bool vek_sameGuiFloatFields(const First& p_aFirst, const Last& p_aLast, const First& p_bFirst)
{
    const unsigned char* begin = reinterpret_cast<const unsigned char*>(&p_aFirst);
    const unsigned char* end = reinterpret_cast<const unsigned char*>(&p_aLast) + sizeof(Last);
    return end - begin == static_cast<ptrdiff_t>(Count * sizeof(float)) &&
           vek_sameGuiFloats<Count>(begin, &p_bFirst);
}

#endif
