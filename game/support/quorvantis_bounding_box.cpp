/*
 * Grows boxes point by point and bounds a transformed box through its centre and half extents
 * rather than its eight corners. The empty box is the starting value for growing, and transformBox
 * passes emptiness on.
 */
#include "game/support/quorvantis_bounding_box.h"

#include <cmath>
#include <limits>

namespace quorvantis {

BoundingBox makeEmptyBoundingBox()
{
    const float infinity = std::numeric_limits<float>::infinity();
    BoundingBox box;
    // With the infinities reversed, the first point included becomes both corners.
    box.m_minimum = vek::Vector3<float>(infinity, infinity, infinity);
    box.m_maximum = vek::Vector3<float>(-infinity, -infinity, -infinity);
    return box;
}

void includePointInBox(BoundingBox& p_box, const vek::Vector3<float>& p_point)
{
    // fmin and fmax return the other operand when one is NaN, so a NaN coordinate leaves the bound
    // as it was.
    p_box.m_minimum.x = std::fmin(p_box.m_minimum.x, p_point.x);
    p_box.m_minimum.y = std::fmin(p_box.m_minimum.y, p_point.y);
    p_box.m_minimum.z = std::fmin(p_box.m_minimum.z, p_point.z);
    p_box.m_maximum.x = std::fmax(p_box.m_maximum.x, p_point.x);
    p_box.m_maximum.y = std::fmax(p_box.m_maximum.y, p_point.y);
    p_box.m_maximum.z = std::fmax(p_box.m_maximum.z, p_point.z);
}

void transformBox(BoundingBox& p_result, const BoundingBox& p_box, const vek::Matrix4x4<float>& p_matrix)
{
    // Handled apart because the centre of the empty box would be infinity minus infinity, which is
    // NaN.
    if (isBoundingBoxEmpty(p_box)) {
        p_result = makeEmptyBoundingBox();
        return;
    }
    const float* m = p_matrix.v;
    // Centre and half extents are copied out before p_result is written, so both may be the same
    // box.
    const float c[3] = {(p_box.m_minimum.x + p_box.m_maximum.x) * 0.5f, (p_box.m_minimum.y + p_box.m_maximum.y) * 0.5f,
                        (p_box.m_minimum.z + p_box.m_maximum.z) * 0.5f};
    const float e[3] = {(p_box.m_maximum.x - p_box.m_minimum.x) * 0.5f, (p_box.m_maximum.y - p_box.m_minimum.y) * 0.5f,
                        (p_box.m_maximum.z - p_box.m_minimum.z) * 0.5f};
    float centre[3];
    float extent[3];
    // Column-major: row r of column k is m[4k + r].
    for (int row = 0; row < 3; ++row) {
        centre[row] = m[row] * c[0] + m[4 + row] * c[1] + m[8 + row] * c[2] + m[12 + row];
        // Absolute values keep the extents from cancelling: a quarter turn about z takes half
        // extents (2, 1, 0) to (1, 2, 0). The translation moves only the centre.
        extent[row] = std::fabs(m[row]) * e[0] + std::fabs(m[4 + row]) * e[1] + std::fabs(m[8 + row]) * e[2];
    }
    p_result.m_minimum = vek::Vector3<float>(centre[0] - extent[0], centre[1] - extent[1], centre[2] - extent[2]);
    p_result.m_maximum = vek::Vector3<float>(centre[0] + extent[0], centre[1] + extent[1], centre[2] + extent[2]);
}

}  // namespace quorvantis
