/*
 * Solves an elliptic arc as a circular one and hands it out as cubic Bezier pieces. The
 * constructor maps both end points into the circle's space, finds radius, centre and angles there,
 * and sets the piece count as its last step, so an early return leaves it at 0. getPiecePoints
 * builds the pieces in that space and toPath brings each point back.
 */
#include "vek_geometry/shapes/vek_path_arc.h"

#include "vek_common/math/vek_value_type.h"

#include <cmath>

namespace vek {

namespace {

Vector2<double> rotatedAbout(const Vector2<double>& p_point, const Vector2<double>& p_pivot, double p_degrees)
{
    Vector2<double> offset = p_point - p_pivot;
    offset.rotate(p_degrees);
    return offset + p_pivot;
}

// The integer part, plus 1 when the rest is over a half.
double roundedAngle(double p_value)
{
    const double whole = std::trunc(p_value);
    // The rest of a negative value is never over a half, so -30.7 gives -30.
    return p_value - whole > 0.5 ? whole + 1 : whole;
}

}  // namespace

PathArc::PathArc(const Vector2<double>& p_start, const Vector2<double>& p_end, double p_rx, double p_ry,
                 double p_rotation, bool_t p_largeArc, bool_t p_clockwise)
    : m_chordMiddle((p_start + p_end) * 0.5), m_rotation(p_rotation), m_ratio(p_rx / p_ry), m_radius(0),
      m_centre(0, 0), m_startAngle(0), m_endAngle(0), m_pieces(0)
{
    Vector2<double> a = rotatedAbout(p_start, m_chordMiddle, -p_rotation);
    Vector2<double> b = rotatedAbout(p_end, m_chordMiddle, -p_rotation);
    a.y = a.y * m_ratio;
    b.y = b.y * m_ratio;
    const Vector2<double> chordCentre = (a + b) * 0.5;
    const Vector2<double> d = b - a;
    const double length = d.getLength();
    if (length == 0) {
        return;
    }
    const double half = length * 0.5;
    // Never below half, so the square root gets no negative number; k is the centre's distance
    // from the chord.
    m_radius = half > p_rx ? half : p_rx;
    const double k = std::sqrt(m_radius * m_radius - half * half);
    double theta = k == 0 ? 180.0 : 2 * std::atan(length / (2 * k)) * 180.0 / kValuePi;
    if (p_largeArc) {
        theta = 360 - theta;
    }
    // The chord's normal, scaled to length k, leads to the centre. From (0, 0) to (10, 0) with
    // radius 10, k is 8.66 and theta 60; clockwise and not large gives the centre (5, 8.66) and
    // angles 240 to 300.
    if ((p_clockwise != 0) != (p_largeArc != 0)) {
        m_centre = chordCentre + Vector2<double>(-d.y, d.x) * (k / length);
    } else {
        m_centre = chordCentre + Vector2<double>(d.y, -d.x) * (k / length);
    }
    m_startAngle = (a - m_centre).getAngle();
    m_endAngle = p_clockwise ? m_startAngle + theta : m_startAngle - theta;
    if (!std::isfinite(m_startAngle) || !std::isfinite(m_endAngle)) {
        return;
    }
    // Rounding to whole degrees first keeps a sweep from 0 to 90.3 at one piece.
    const double q = std::fabs(roundedAngle(m_endAngle) - roundedAngle(m_startAngle)) / 90;
    double pieces = std::trunc(q);
    if (q - pieces > 0) {
        pieces += 1;
    }
    m_pieces = pieces > kMaxPieces ? kMaxPieces : static_cast<uint32_t>(pieces);
}

Vector2<double> PathArc::toPath(const Vector2<double>& p_point) const
{
    // The constructor rotates and then scales, so the scale is undone first.
    return rotatedAbout(Vector2<double>(p_point.x, p_point.y / m_ratio), m_chordMiddle, m_rotation);
}

Vector2<double> PathArc::getCentre() const
{
    return toPath(m_centre);
}

void PathArc::getPiecePoints(Vector2<double>* p_points) const
{
    if (m_pieces == 0) {
        return;
    }
    const double seg = (m_endAngle - m_startAngle) / m_pieces;
    double mid = m_startAngle + seg / 2;
    const double halfAngle = kValuePi * seg / 360;
    const double c = std::cos(halfAngle);
    const double s = std::sin(halfAngle);
    // A count above 0 means the angles differ, so s is not 0. A negative seg flips the signs of s
    // and handle, which runs the piece the other way.
    const double handle = (1 - c) * (3 - c) / (3 * s);
    const Vector2<double> unit[3] = {Vector2<double>((4 - c) / 3, -handle), Vector2<double>((4 - c) / 3, handle),
                                     Vector2<double>(c, s)};
    for (uint32_t j = 0; j < m_pieces; ++j) {
        for (uint32_t k = 0; k < 3; ++k) {
            Vector2<double> point = unit[k];
            point.rotate(mid);
            point = Vector2<double>(m_radius * point.x + m_centre.x, m_radius * point.y + m_centre.y);
            p_points[3 * j + k] = toPath(point);
        }
        mid = mid + seg;
    }
}

}  // namespace vek
