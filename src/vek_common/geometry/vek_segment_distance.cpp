/*
 * Projects the transformed point onto the transformed chord, clamps the projection to the chord's
 * ends and returns the squared gap, which needs no square root.
 */
#include "vek_common/geometry/vek_segment_distance.h"

double vek_getTransformedSquaredDistanceToSegment(const vek::Vector2<float>& p_point,
                                                  const vek::Vector2<float>& p_segmentStart,
                                                  const vek::Vector2<float>& p_segmentEnd,
                                                  const vek::Matrix3x3<float>& p_transform)
{
    // Elements 0 and 1 are the image of the x axis, 3 and 4 that of the y axis; a translation
    // would cancel in the differences below.
    const double e0 = p_transform.v[0];
    const double e1 = p_transform.v[1];
    const double e3 = p_transform.v[3];
    const double e4 = p_transform.v[4];
    // Widening before the subtraction keeps the difference from being rounded to float.
    const double px = static_cast<double>(p_point.x) - static_cast<double>(p_segmentStart.x);
    const double py = static_cast<double>(p_point.y) - static_cast<double>(p_segmentStart.y);
    const double dx = static_cast<double>(p_segmentEnd.x) - static_cast<double>(p_segmentStart.x);
    const double dy = static_cast<double>(p_segmentEnd.y) - static_cast<double>(p_segmentStart.y);
    const double ux = e0 * px + e3 * py;
    const double uy = e1 * px + e4 * py;
    const double vx = e0 * dx + e3 * dy;
    const double vy = e1 * dx + e4 * dy;
    const double squaredLength = vx * vx + vy * vy;
    double s = 0.0;
    // Keeps the division from 0/0 when both ends coincide after the transform.
    if (squaredLength > 0.0) {
        // With u = (12, 5) and v = (10, 0), t is 120 / 100 = 1.2, so s becomes 1 and the result is
        // 4 + 25 = 29.
        const double t = (ux * vx + uy * vy) / squaredLength;
        if (t < 0.0) {
            s = 0.0;
        } else if (t > 1.0) {
            s = 1.0;
        } else {
            s = t;
        }
    }
    const double cx = s * vx;
    const double cy = s * vy;
    return (ux - cx) * (ux - cx) + (uy - cy) * (uy - cy);
}
