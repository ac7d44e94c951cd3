// The grid cells the camera can see in the current frame, found by four
// portal floods over the level grid, one per cardinal view direction.
#ifndef GAME_LEVEL_QUORVANTIS_LEVEL_VISIBILITY_H
#define GAME_LEVEL_QUORVANTIS_LEVEL_VISIBILITY_H

#include "game/level/quorvantis_gld_format.h"
#include "game/level/quorvantis_gld_grid.h"
#include "game/support/quorvantis_bounding_box.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/math/vek_vector3.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class GLDLevel;

namespace quorvantis {

// A cell's window in the current pass: lateral / forward ratios and
// (height - eye height) / forward slopes through which it is seen.
struct CellView {
    float lateralMin;
    float lateralMax;
    float slopeMin;
    float slopeMax;
    uint32_t pass;  // the pass that last set it; another counts as unreached
    uint8_t queued;
};

// One per program. A cell is visible in frame f when visibleFrame[cell] is f
// and isValid is 1. The shell advances frameNumber, fills viewFrustum and
// sets isValid each frame.
struct LevelVisibility {
    LevelVisibility();

    uint32_t visibleFrame[GLD_GRID_CELLS];
    CellView cellViews[GLD_GRID_CELLS];
    vek::Array<uint32_t> floodQueue;
    double viewFrustum[24];
    uint32_t frameNumber;
    uint32_t passNumber;
    uint8_t isValid;
};

// One pass in view direction p_direction (0 +x, 1 +row, 2 -x, 3 -row) from
// the eye in the open cell p_eyeCell: stamps frameNumber into visibleFrame
// of every cell it reaches.
void floodLevelVisibility(LevelVisibility& p_visibility, const GLDLevel& p_level, const vek::Vector3<float>& p_eye,
                          uint32_t p_eyeCell, uint32_t p_direction);

// The two visibility tests of an object's box, inline as they run per
// object and frame. Whether the box lies wholly outside one of the six
// planes of viewFrustum (its nearest corner more than 0.001 behind it):
inline bool isBoxOutsideViewFrustum(const LevelVisibility& p_visibility, const BoundingBox& p_box)
{
    for (int plane = 0; plane < 6; ++plane) {
        const double* p = p_visibility.viewFrustum + 4 * plane;
        const double x = p[0] >= 0.0 ? p_box.m_maximum.x : p_box.m_minimum.x;
        const double y = p[1] >= 0.0 ? p_box.m_maximum.y : p_box.m_minimum.y;
        const double z = p[2] >= 0.0 ? p_box.m_maximum.z : p_box.m_minimum.z;
        if (p[0] * x + p[1] * y + p[2] * z + p[3] < -0.001) {
            return true;
        }
    }
    return false;
}

// Whether a cell the box covers (within 0.0002, clamped to the grid) is
// visible in the current frame:
inline bool isBoxOnVisibleCell(const LevelVisibility& p_visibility, const BoundingBox& p_box)
{
    const GLDCellRange columns = gldCellRange(p_box.m_minimum.x, p_box.m_maximum.x);
    const GLDCellRange rows = gldCellRange(-p_box.m_maximum.z, -p_box.m_minimum.z);
    for (int32_t row = rows.first; row <= rows.last; ++row) {
        for (int32_t column = columns.first; column <= columns.last; ++column) {
            if (p_visibility.visibleFrame[row * int32_t(GLD_GRID_SIDE) + column] == p_visibility.frameNumber) {
                return true;
            }
        }
    }
    return false;
}

// The frustum test of isBoxOutsideViewFrustum with each plane's nearest
// corner chosen once, for loops over many boxes in one frame; the same
// arithmetic, so the same answers. The planes are held by coefficient
// (a of the six planes, then b, c, d) so that two planes are tested at once.
struct ViewFrustumCorners {
    explicit ViewFrustumCorners(const LevelVisibility& p_visibility)
    {
        for (int plane = 0; plane < 6; ++plane) {
            for (int k = 0; k < 4; ++k) {
                m_planes[k][plane] = p_visibility.viewFrustum[4 * plane + k];
            }
            for (int k = 0; k < 3; ++k) {
                m_maximum[k][plane] = m_planes[k][plane] >= 0.0 ? ~uint64_t(0) : 0;
            }
        }
    }

    [[gnu::always_inline]] bool isBoxOutside(const BoundingBox& p_box) const
    {
#if defined(__SSE2__)
        // Widened once: the conversion of the chosen corner is the chosen
        // converted corner.
        const __m128d minimumX = _mm_set1_pd(p_box.m_minimum.x);
        const __m128d minimumY = _mm_set1_pd(p_box.m_minimum.y);
        const __m128d minimumZ = _mm_set1_pd(p_box.m_minimum.z);
        const __m128d maximumX = _mm_set1_pd(p_box.m_maximum.x);
        const __m128d maximumY = _mm_set1_pd(p_box.m_maximum.y);
        const __m128d maximumZ = _mm_set1_pd(p_box.m_maximum.z);
        const __m128d margin = _mm_set1_pd(-0.001);
        __m128d outside = _mm_setzero_pd();
        for (int plane = 0; plane < 6; plane += 2) {
            const __m128d x = cornerOf(0, plane, minimumX, maximumX);
            const __m128d y = cornerOf(1, plane, minimumY, maximumY);
            const __m128d z = cornerOf(2, plane, minimumZ, maximumZ);
            __m128d value = _mm_mul_pd(_mm_loadu_pd(&m_planes[0][plane]), x);
            value = _mm_add_pd(value, _mm_mul_pd(_mm_loadu_pd(&m_planes[1][plane]), y));
            value = _mm_add_pd(value, _mm_mul_pd(_mm_loadu_pd(&m_planes[2][plane]), z));
            value = _mm_add_pd(value, _mm_loadu_pd(&m_planes[3][plane]));
            outside = _mm_or_pd(outside, _mm_cmplt_pd(value, margin));
        }
        return _mm_movemask_pd(outside) != 0;
#else
        for (int plane = 0; plane < 6; ++plane) {
            const double x = m_maximum[0][plane] != 0 ? p_box.m_maximum.x : p_box.m_minimum.x;
            const double y = m_maximum[1][plane] != 0 ? p_box.m_maximum.y : p_box.m_minimum.y;
            const double z = m_maximum[2][plane] != 0 ? p_box.m_maximum.z : p_box.m_minimum.z;
            if (m_planes[0][plane] * x + m_planes[1][plane] * y + m_planes[2][plane] * z + m_planes[3][plane] <
                -0.001) {
                return true;
            }
        }
        return false;
#endif
    }

#if defined(__SSE2__)
    [[gnu::always_inline]] __m128d cornerOf(int p_axis, int p_plane, __m128d p_minimum, __m128d p_maximum) const
    {
        const __m128d mask = _mm_loadu_pd(reinterpret_cast<const double*>(&m_maximum[p_axis][p_plane]));
        return _mm_or_pd(_mm_and_pd(mask, p_maximum), _mm_andnot_pd(mask, p_minimum));
    }
#endif

    double m_planes[4][6];
    // All bits set where a plane takes the box's maximum on an axis.
    uint64_t m_maximum[3][6];
};

}  // namespace quorvantis

#endif
