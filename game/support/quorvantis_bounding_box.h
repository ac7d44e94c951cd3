// Axis-aligned bounding boxes of the game's models: growing a box by a point
// and bounding a box moved by a matrix.
#ifndef GAME_SUPPORT_QUORVANTIS_BOUNDING_BOX_H
#define GAME_SUPPORT_QUORVANTIS_BOUNDING_BOX_H

#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector3.h"

namespace quorvantis {

// A box is empty when on some axis the maximum is not at least the minimum
// (NaN included); the empty box of makeEmptyBoundingBox takes any point.
struct BoundingBox {
    vek::Vector3<float> m_minimum;
    vek::Vector3<float> m_maximum;
};

// Minimum (+inf, +inf, +inf), maximum (-inf, -inf, -inf).
BoundingBox makeEmptyBoundingBox();
inline bool isBoundingBoxEmpty(const BoundingBox& p_box)
{
    // Written as "not >=" so that NaN counts as empty.
    return !(p_box.m_maximum.x >= p_box.m_minimum.x) || !(p_box.m_maximum.y >= p_box.m_minimum.y) ||
           !(p_box.m_maximum.z >= p_box.m_minimum.z);
}

// Grows the box component-wise so that it holds the point.
void includePointInBox(BoundingBox& p_box, const vek::Vector3<float>& p_point);

// The exact bounding box of the box transformed by the matrix (centre
// transformed, half extents through the absolute upper-left 3 x 3 part);
// the empty box for an empty one.
void transformBox(BoundingBox& p_result, const BoundingBox& p_box, const vek::Matrix4x4<float>& p_matrix);

}  // namespace quorvantis

#endif
