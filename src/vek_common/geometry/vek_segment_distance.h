// Flatness measure of curve subdivision: how far a control point lies from
// the chord between a curve's end points, after a transform.
#ifndef VEK_COMMON_GEOMETRY_VEK_SEGMENT_DISTANCE_H
#define VEK_COMMON_GEOMETRY_VEK_SEGMENT_DISTANCE_H

#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_vector2.h"

// The squared distance from p_point to the segment, measured after the upper
// left 2x2 block of p_transform (elements 0, 1, 3, 4) has been applied to the
// differences of the points; the nearest point is found in the transformed
// frame. A segment without length there measures to its start. All
// arithmetic in double.
double vek_getTransformedSquaredDistanceToSegment(const vek::Vector2<float>& p_point,
                                                  const vek::Vector2<float>& p_segmentStart,
                                                  const vek::Vector2<float>& p_segmentEnd,
                                                  const vek::Matrix3x3<float>& p_transform);

#endif
