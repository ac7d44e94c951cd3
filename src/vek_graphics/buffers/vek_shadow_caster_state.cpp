/*
 * Decides which shadow views a bounding box can reach and compares recorded shadow casters. The
 * mask comes from testing the box against the six clip planes of each view.
 */
#include "vek_graphics/buffers/vek_shadow_caster_state.h"

#include <cmath>
#include <cstring>

namespace vek {

// Matches the extern declaration in the header, so the array's code is instantiated here.
template class Array<ShadowCasterState>;

uint32_t computeShadowViewMask(const Array<Draw3DShadow>& p_shadows, uint32_t p_shadowMapSize,
                               const Box<float>& p_bounds, const Matrix4x4<float>* p_transform)
{
    const float half[3] = {0.5f * p_bounds.width, 0.5f * p_bounds.height, 0.5f * p_bounds.depth};
    // Tested before the map size, so a negative box gets the full mask even when the map size is
    // 0.
    if (half[0] < 0.0f || half[1] < 0.0f || half[2] < 0.0f) {
        return VEK_SHADOW_MASK_EVERY_VIEW;
    }
    const float centre[4] = {p_bounds.x + half[0], p_bounds.y + half[1], p_bounds.z + half[2], 1.0f};
    if (p_shadowMapSize == 0) {
        return 0;
    }
    uint32_t mask = 0;
    const size_t views = p_shadows.getSize() < 10 ? p_shadows.getSize() : 10;
    for (size_t i = 0; i < views; ++i) {
        const Matrix4x4<float>& viewProjection = p_shadows.m_data[i].m_viewProjection;
        // Including the transform puts the planes in the box's own space, so the box need not be
        // moved.
        const Matrix4x4<float> m = p_transform != nullptr ? viewProjection * *p_transform : viewProjection;
        // Row r of the column-major matrix: m.v[r], m.v[4 + r], m.v[8 + r], m.v[12 + r].
        float rows[4][4];
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                rows[r][c] = m.v[4 * c + r];
            }
        }
        // Clip space with depth from 0 to w.
        float planes[6][4];
        // A point is inside when its product with each plane is at least 0; the first plane, for
        // example, states x + w >= 0.
        for (int c = 0; c < 4; ++c) {
            planes[0][c] = rows[3][c] + rows[0][c];
            planes[1][c] = rows[3][c] - rows[0][c];
            planes[2][c] = rows[3][c] + rows[1][c];
            planes[3][c] = rows[3][c] - rows[1][c];
            planes[4][c] = rows[2][c];
            planes[5][c] = rows[3][c] - rows[2][c];
        }
        bool_t inside = 1;
        for (const float* p : planes) {
            // The farthest the box reaches along the plane's normal. For plane (1, 0, 0, 1),
            // centre x -3 and half width 1, distance -2 plus extent 1 is -1: outside.
            const float extent = std::fabs(p[0]) * half[0] + std::fabs(p[1]) * half[1] + std::fabs(p[2]) * half[2];
            const float distance = p[0] * centre[0] + p[1] * centre[1] + p[2] * centre[2] + p[3] * centre[3];
            // The planes are tested singly, so a box outside near a corner may still be kept. The
            // small margin keeps boxes that just touch a plane.
            if (distance + extent < -0.00001f) {
                inside = 0;
                break;
            }
        }
        if (inside) {
            mask |= uint32_t(1) << i;
        }
    }
    return mask;
}

bool_t ShadowCasterState::operator==(const ShadowCasterState& p_other) const
{
    // Comparing bytes makes 0 and -0 differ, while identical NaN bits match.
    return std::memcmp(m_transform.v, p_other.m_transform.v, sizeof(m_transform.v)) == 0 &&
           m_vertexBufferStamp == p_other.m_vertexBufferStamp && m_indexBufferStamp == p_other.m_indexBufferStamp &&
           m_firstIndex == p_other.m_firstIndex && m_indexCount == p_other.m_indexCount &&
           m_shadowMask == p_other.m_shadowMask;
}

}  // namespace vek
