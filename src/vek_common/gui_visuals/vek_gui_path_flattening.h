// Flattening of 2D paths: curves replaced by line segments whose deviation is
// measured through a drawing transform, for devices that take polygons.
#ifndef VEK_COMMON_GUI_VISUALS_VEK_GUI_PATH_FLATTENING_H
#define VEK_COMMON_GUI_VISUALS_VEK_GUI_PATH_FLATTENING_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_segment_distance.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_vector2.h"

#include <cstdint>

// Most points a flattened path counts before it fails.
constexpr uint32_t kGuiFlattenMaxPoints = 65535;
// Deepest subdivision of one cubic.
constexpr uint32_t kGuiFlattenMaxDepth = 20;

// The squared distance from p_point to the segment as it appears after the
// linear part of p_transform (see vek_getTransformedSquaredDistanceToSegment).
inline double vek_segmentDistanceSquared(const vek::Vector2<float>& p_point, const vek::Vector2<float>& p_start,
                                         const vek::Vector2<float>& p_end, const vek::Matrix3x3<float>& p_transform)
{
    return vek_getTransformedSquaredDistanceToSegment(p_point, p_start, p_end, p_transform);
}

// Appends line-to commands (absolute, untransformed) approximating the cubic
// p0, c1, c2, p3, subdividing at the middle until both control points lie
// within p_toleranceSquared of the chord as measured through p_transform.
// p_pointCount grows by one per line. False when the count already exceeds
// kGuiFlattenMaxPoints or a piece still misses at depth kGuiFlattenMaxDepth;
// the lines appended before stay.
bool_t vek_appendFlattenedCubic(vek::Path2D<float>* p_path, const vek::Vector2<float>& p_p0,
                                const vek::Vector2<float>& p_c1, const vek::Vector2<float>& p_c2,
                                const vek::Vector2<float>& p_p3, const vek::Matrix3x3<float>& p_transform,
                                double p_toleranceSquared, uint32_t p_depth, uint32_t& p_pointCount);

// A new path (one reference for the caller) with origin (0, 0), the source's
// size, its points resolved against p_parent and made relative to the
// source's origin, and every curve (cubic or quadratic) replaced by lines.
// Null on: a tolerance not finite and positive, non-finite parent, size,
// transform or resolved points, a transform that is not affine, a line or
// curve before any move, a close with no open subpath, smooth or arc
// commands, more than kGuiFlattenMaxPoints points, or a curve piece that
// misses the tolerance at the deepest subdivision.
vek::Path2D<float>* vek_flattenPath2D(const vek::Path2D<float>* p_source, const vek::Rect<float>& p_parent,
                                      const vek::Matrix3x3<float>& p_transform, float p_tolerance);

#endif
