// The elliptic arc of a path command, solved in double as the conversion to
// splines draws it: the arc from the current point to its end point with
// radii (rx, ry) turned by a rotation (degrees). Undoing the rotation about
// the chord's middle and scaling y by rx / ry makes the ellipse a circle;
// there the arc is cut into cubic pieces of at most about 90 degrees.
#ifndef VEK_GEOMETRY_SHAPES_VEK_PATH_ARC_H
#define VEK_GEOMETRY_SHAPES_VEK_PATH_ARC_H

#include "vek_common/base/vek_types.h"
#include "vek_common/math/vek_vector2.h"

#include <cstdint>

namespace vek {

class PathArc {
public:
    // The most pieces an arc takes (its sweep is below 360 degrees).
    static constexpr uint32_t kMaxPieces = 8;

    // A radius too small for the chord is enlarged to half the chord (in the
    // circle's space). An end point equal to the start gives no piece, as do
    // angles that are not numbers.
    PathArc(const Vector2<double>& p_start, const Vector2<double>& p_end, double p_rx, double p_ry, double p_rotation,
            bool_t p_largeArc, bool_t p_clockwise);

    uint32_t getPieceCount() const { return m_pieces; }
    // The centre in the path's coordinates.
    Vector2<double> getCentre() const;
    // The radius in the circle's space (x radius of the ellipse).
    double getRadius() const { return m_radius; }
    // Start and end angle in the circle's space, degrees; the start in
    // [0, 360), the end larger when clockwise.
    double getStartAngle() const { return m_startAngle; }
    double getEndAngle() const { return m_endAngle; }
    // The two control points and the end point of each piece in order, in
    // the path's coordinates: 3 * getPieceCount() points.
    void getPiecePoints(Vector2<double>* p_points) const;

private:
    // From the circle's space to the path's.
    Vector2<double> toPath(const Vector2<double>& p_point) const;

    Vector2<double> m_chordMiddle;
    double m_rotation;
    double m_ratio;
    double m_radius;
    Vector2<double> m_centre;
    double m_startAngle;
    double m_endAngle;
    uint32_t m_pieces;
};

}  // namespace vek

#endif
