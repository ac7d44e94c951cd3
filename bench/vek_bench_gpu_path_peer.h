// The plain peer of the GPU path data build: path commands as a flat array
// of records, replayed into reserved vectors with the same segments, the same
// arc geometry (centre, pieces, a sine and cosine per piece), the same bounds
// and the same shader records, in plain inline code without virtual calls.
#ifndef VEK_BENCH_GPU_PATH_PEER_H
#define VEK_BENCH_GPU_PATH_PEER_H

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "vek_common/graphics_values/vek_gpu_path_data.h"
#include "vek_common/math/vek_value_type.h"

namespace vek_bench {

// Turns a flat list of path commands into contours, segments and shader records. plainReplay walks
// the commands and drives a PlainPathWriter, which appends to the PlainPathData it refers to; arcs
// are first cut into cubics by plainSvgArc, and plainEllipse feeds a whole ellipse to a writer
// directly. The writer remembers the current point, the contour's start and whether a contour is
// open, and finish ends the last one. plainShaderRecords belongs after that, since a contour's
// closed flag, and whether it is kept, are settled only at its end.
enum PlainPathCommandType : uint32_t { PLAIN_MOVE, PLAIN_LINE, PLAIN_CUBIC, PLAIN_ARC, PLAIN_CLOSE };

// One command with its points solved: the end point last (p[0] for a move,
// line or arc, p[2] for a cubic).
struct PlainPathCommand {
    uint32_t type;
    vek::Vector2<float> p[3];
    // The radii, the rotation in degrees and the two flags are read for arcs only.
    float rx;
    float ry;
    float rotation;
    bool largeArc;
    bool clockwise;
};

struct PlainPathData {
    vek::Rect<float> bounds;
    std::vector<vek::GPUPathContour> contours;
    std::vector<vek::GPUPathSegment> segments;
    // Filled by plainShaderRecords in the order of the two vectors above, so a segment's
    // contourIndex is valid here too.
    std::vector<vek::GPUPathContourShaderData> contourRecords;
    std::vector<vek::GPUPathSegmentShaderData> segmentRecords;

    void reserve(size_t p_contours, size_t p_segments)
    {
        contours.reserve(p_contours);
        segments.reserve(p_segments);
        contourRecords.reserve(p_contours);
        segmentRecords.reserve(p_segments);
    }
};

// Contours and segments with their bounds: a contour without a segment is
// dropped at its end, a drawing command after a close starts a new contour
// at its end point.
class PlainPathWriter {
public:
    // Starts a new build on data that may hold an older one; clear keeps the vectors' capacity.
    // The shader records stay as they were until plainShaderRecords runs.
    explicit PlainPathWriter(PlainPathData& p_data) : m_data(p_data)
    {
        m_data.bounds = vek::Rect<float>();
        m_data.contours.clear();
        m_data.segments.clear();
    }

    // Ends the contour before it as not closed and adds an empty one. Another move straight after
    // drops that empty contour again, but its point stays in the path's bounds.
    void moveTo(const vek::Vector2<float>& p_point)
    {
        endContour(0);
        vek::GPUPathContour contour;
        contour.firstSegment = static_cast<uint32_t>(m_data.segments.size());
        contour.startPoint = p_point;
        contour.endPoint = p_point;
        contour.bounds = vek::Rect<float>(p_point.x, p_point.y, 0, 0);
        m_data.contours.push_back(contour);
        m_current = p_point;
        m_start = p_point;
        m_open = true;
        // The first point replaces the bounds instead of extending them; otherwise the
        // constructor's default rectangle would be counted in.
        if (m_boundsSet) {
            vek::vek_extendGPUPathBounds(m_data.bounds, p_point);
        } else {
            m_data.bounds = vek::Rect<float>(p_point.x, p_point.y, 0, 0);
            m_boundsSet = true;
        }
    }

    void lineTo(const vek::Vector2<float>& p_point)
    {
        if (!m_open) {
            moveTo(p_point);
            return;
        }
        // A line stores its end point in all three remaining places, so append can treat it like a
        // cubic.
        append(vek::VEK_GPU_PATH_SEGMENT_LINE, p_point, p_point, p_point);
    }

    void cubicTo(const vek::Vector2<float>& p_c1, const vek::Vector2<float>& p_c2, const vek::Vector2<float>& p_end)
    {
        if (!m_open) {
            moveTo(p_end);
            return;
        }
        append(vek::VEK_GPU_PATH_SEGMENT_CUBIC, p_c1, p_c2, p_end);
    }

    void close()
    {
        if (!m_open) {
            return;
        }
        // Compared exactly: a contour that already ends on its start gets no closing line, while
        // one off by a rounding error gets a tiny one.
        if (!(m_current == m_start)) {
            lineTo(m_start);
        }
        endContour(1);
    }

    void finish()
    {
        endContour(0);
        if (!m_boundsSet) {
            m_data.bounds = vek::Rect<float>();
        }
    }

private:
    void append(uint32_t p_type, const vek::Vector2<float>& p_p1, const vek::Vector2<float>& p_p2,
                const vek::Vector2<float>& p_p3)
    {
        vek::GPUPathContour& contour = m_data.contours.back();
        vek::GPUPathSegment segment;
        segment.set(p_type, m_current, p_p1, p_p2, p_p3, static_cast<uint32_t>(m_data.contours.size() - 1));
        if (contour.segmentsCount == 0) {
            contour.bounds = vek::Rect<float>(m_current.x, m_current.y, 0, 0);
        } else {
            vek::vek_extendGPUPathBounds(contour.bounds, m_current);
        }
        // Control points count too, so the bounds can be larger than the curve but not smaller, as
        // a cubic stays within the hull of its four points.
        vek::vek_extendGPUPathBounds(contour.bounds, p_p1);
        vek::vek_extendGPUPathBounds(contour.bounds, p_p2);
        vek::vek_extendGPUPathBounds(contour.bounds, p_p3);
        ++contour.segmentsCount;
        contour.endPoint = p_p3;
        vek::vek_extendGPUPathBounds(m_data.bounds, m_current);
        vek::vek_extendGPUPathBounds(m_data.bounds, p_p1);
        vek::vek_extendGPUPathBounds(m_data.bounds, p_p2);
        vek::vek_extendGPUPathBounds(m_data.bounds, p_p3);
        m_data.segments.push_back(segment);
        // Comes last because the segment and both bounds above need the point it starts from.
        m_current = p_p3;
    }

    void endContour(uint8_t p_closed)
    {
        if (!m_open) {
            return;
        }
        m_data.contours.back().closed = p_closed;
        // No segment refers to an empty contour, so it can go without any contourIndex shifting;
        // the next contour takes over its index.
        if (m_data.contours.back().segmentsCount == 0) {
            m_data.contours.pop_back();
        }
        m_open = false;
    }

    PlainPathData& m_data;
    vek::Vector2<float> m_current{0, 0};
    vek::Vector2<float> m_start{0, 0};
    bool m_open = false;
    bool m_boundsSet = false;
};

// (x cos - y sin, x sin + y cos).
inline void plainTurn(double p_cos, double p_sin, double p_x, double p_y, double& p_outX, double& p_outY)
{
    p_outX = p_x * p_cos - p_y * p_sin;
    p_outY = p_x * p_sin + p_y * p_cos;
}

inline bool plainFinite(double p_x, double p_y) { return std::isfinite(p_x) && std::isfinite(p_y); }

// The angle of (x, y) in degrees within [0, 360).
inline double plainAngle(double p_x, double p_y)
{
    if (p_x == 0) {
        return p_y > 0 ? 90.0 : 270.0;
    }
    // atan gives only -90 to 90 degrees, so negative x needs 180 added, and negative y with
    // positive x needs 360: (-1, -1) gives 45 + 180 = 225, and (1, -1) gives -45 + 360 = 315.
    const double angle = std::atan(p_y / p_x) * 180.0 / vek::kValuePi;
    if (p_x < 0) {
        return angle + 180.0;
    }
    return p_y < 0 ? angle + 360.0 : angle;
}

// The SVG arc from the writer's current point p_from to p_to as cubic
// pieces of at most 90 degrees: the ellipse unrotated and scaled to a circle,
// its centre solved from the chord, the sweep cut into pieces, each piece
// turned to its middle angle and back into the ellipse's frame. A zero
// radius, equal end points or a value that is not finite draws the line.
inline void plainSvgArc(PlainPathWriter& p_writer, const PlainPathCommand& p_arc, const vek::Vector2<float>& p_from,
                        const vek::Vector2<float>& p_to)
{
    const double rx = std::fabs(static_cast<double>(p_arc.rx));
    const double ry = std::fabs(static_cast<double>(p_arc.ry));
    const double rotation = p_arc.rotation;
    const double fromX = p_from.x, fromY = p_from.y, toX = p_to.x, toY = p_to.y;
    if (!std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(rotation) || !plainFinite(fromX, fromY) ||
        !plainFinite(toX, toY) || rx == 0 || ry == 0 || p_from == p_to) {
        p_writer.lineTo(p_to);
        return;
    }
    const double middleX = (fromX + toX) / 2, middleY = (fromY + toY) / 2;
    const double radians = rotation * vek::kValuePi / 180.0;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    double x1, y1, x2, y2;
    plainTurn(cosine, -sine, fromX - middleX, fromY - middleY, x1, y1);
    plainTurn(cosine, -sine, toX - middleX, toY - middleY, x2, y2);
    // Stretching y by this turns the unrotated ellipse into a circle of radius rx: radii 100 and
    // 50 give 2. The points are divided by it again before they are rotated back.
    const double ratio = rx / ry;
    const double ax = x1 + middleX, ay = ratio * (y1 + middleY);
    const double bx = x2 + middleX, by = ratio * (y2 + middleY);
    const double dx = bx - ax, dy = by - ay;
    const double chord = std::sqrt(dx * dx + dy * dy);
    if (!std::isfinite(ratio) || !std::isfinite(chord) || chord == 0) {
        p_writer.lineTo(p_to);
        return;
    }
    const double chordX = (ax + bx) / 2, chordY = (ay + by) / 2;
    const double halfChord = chord / 2;
    // Radii too small to span the chord grow until they just do, as SVG asks: a chord of 10 with
    // rx 3 gives radius 5, height 0 and a sweep of 180.
    const double radius = halfChord > rx ? halfChord : rx;
    const double height2 = radius * radius - halfChord * halfChord;
    const double height = height2 > 0 ? std::sqrt(height2) : 0.0;
    // Twice the angle whose tangent is half the chord over the height: 5 over 5 gives 90 degrees,
    // or 270 for the large arc. Height 0 has its own case to avoid the division.
    double sweep = height == 0 ? 180.0 : 2 * std::atan(chord / (2 * height)) * 180.0 / vek::kValuePi;
    if (p_arc.largeArc) {
        sweep = 360.0 - sweep;
    }
    const double offset = height / chord;
    // From (0, 0) to (10, 0) with both radii about 7.07, clockwise and not large, left is true.
    // Height 5 and chord 10 give offset 0.5, so the centre is (5, 5) and the arc runs from 225 to
    // 315 degrees.
    const bool left = p_arc.largeArc != p_arc.clockwise;
    const double centreX = left ? chordX - offset * dy : chordX + offset * dy;
    const double centreY = left ? chordY + offset * dx : chordY - offset * dx;
    if (!std::isfinite(radius) || !std::isfinite(sweep) || !plainFinite(centreX, centreY)) {
        p_writer.lineTo(p_to);
        return;
    }
    const double start = plainAngle(ax - centreX, ay - centreY);
    const double end = p_arc.clockwise ? start + sweep : start - sweep;
    const double pieces = std::ceil(sweep / 90.0);
    // The limit of 4 matches the room in points. An end equal to start means the sweep was lost to
    // rounding; s would then be 0 in the division below.
    if (!(pieces >= 1 && pieces <= 4) || end == start) {
        p_writer.lineTo(p_to);
        return;
    }
    const uint32_t count = static_cast<uint32_t>(pieces);
    const double step = (end - start) / count;
    // Half a step in radians, the halving being part of the 360. Against the clock step is
    // negative, which flips s and bulge and so runs the piece backwards.
    const double s = std::sin(step * vek::kValuePi / 360.0);
    const double k = std::cos(step * vek::kValuePi / 360.0);
    const double bulge = (1 - k) * (3 - k) / (3 * s);
    // The two control points and the end of a piece centred on angle 0; its start is left out,
    // being the point the path has reached. For 90 degrees k and s are 0.7071, and the controls
    // lie at (1.0976, -0.3166) and (1.0976, 0.3166).
    const double unitX[3] = {(4 - k) / 3, (4 - k) / 3, k};
    const double unitY[3] = {-bulge, bulge, s};
    const double circleY = centreY / ratio;
    // All pieces are worked out before the first is drawn, so a point that fails below leads to a
    // line in place of the whole arc, not after a part of it.
    vek::Vector2<float> points[4][3];
    double mid = start + step / 2;
    for (uint32_t piece = 0; piece < count; ++piece, mid += step) {
        const double pieceRadians = mid * vek::kValuePi / 180.0;
        const double pieceCos = std::cos(pieceRadians), pieceSin = std::sin(pieceRadians);
        for (uint32_t i = 0; i < 3; ++i) {
            double tx, ty;
            plainTurn(pieceCos, pieceSin, unitX[i], unitY[i], tx, ty);
            double px, py;
            plainTurn(cosine, sine, radius * tx + centreX - middleX, radius * ty / ratio + circleY - middleY, px, py);
            px += middleX;
            py += middleY;
            // Converting a double beyond the float range is undefined, hence the test before the
            // casts.
            if (!plainFinite(px, py) || std::fabs(px) > FLT_MAX || std::fabs(py) > FLT_MAX) {
                p_writer.lineTo(p_to);
                return;
            }
            points[piece][i] = vek::Vector2<float>(static_cast<float>(px), static_cast<float>(py));
        }
    }
    for (uint32_t piece = 0; piece < count; ++piece) {
        p_writer.cubicTo(points[piece][0], points[piece][1], points[piece][2]);
    }
}

// The whole-turn ellipse around p_centre as four cubic quarters from angle
// 0, the last one ending exactly on the first point, closed.
inline void plainEllipse(PlainPathWriter& p_writer, const vek::Vector2<float>& p_centre,
                         const vek::Vector2<float>& p_radii)
{
    const double half = 90.0 * vek::kValuePi / 360.0;
    const double s = std::sin(half), k = std::cos(half);
    const double controlX = (4 - k) / 3, controlY = (1 - k) * (3 - k) / (3 * s);
    const double unitX[4] = {k, controlX, controlX, k};
    const double unitY[4] = {-s, -controlY, controlY, s};
    auto point = [&](int p_i, double p_cos, double p_sin) {
        double x, y;
        plainTurn(p_cos, p_sin, unitX[p_i], unitY[p_i], x, y);
        return vek::Vector2<float>(static_cast<float>(static_cast<double>(p_radii.x) * x + p_centre.x),
                                   static_cast<float>(static_cast<double>(p_radii.y) * y + p_centre.y));
    };
    vek::Vector2<float> start;
    // The middles are 45, 135, 225 and 315 degrees, so the quarters meet on the ellipse's axes.
    double middle = 45.0;
    for (int piece = 0; piece < 4; ++piece, middle += 90.0) {
        const double theta = middle * vek::kValuePi / 180.0;
        const double c = std::cos(theta), t = std::sin(theta);
        if (piece == 0) {
            start = point(0, c, t);
            p_writer.moveTo(start);
        }
        // Ending on start itself, not on a recomputed point, lets close find the contour already
        // shut, so it adds no fifth segment.
        p_writer.cubicTo(point(1, c, t), point(2, c, t), piece == 3 ? start : point(3, c, t));
    }
    p_writer.close();
}

inline void plainReplay(PlainPathWriter& p_writer, const std::vector<PlainPathCommand>& p_commands)
{
    // Tracked here because an arc needs its start point. After an arc it holds the command's own
    // end point, from which the writer's computed last point can differ by rounding.
    vek::Vector2<float> current(0, 0);
    for (const PlainPathCommand& command : p_commands) {
        switch (command.type) {
        case PLAIN_MOVE:
            current = command.p[0];
            p_writer.moveTo(current);
            break;
        case PLAIN_LINE:
            current = command.p[0];
            p_writer.lineTo(current);
            break;
        case PLAIN_CUBIC:
            p_writer.cubicTo(command.p[0], command.p[1], command.p[2]);
            current = command.p[2];
            break;
        case PLAIN_ARC:
            plainSvgArc(p_writer, command, current, command.p[0]);
            current = command.p[0];
            break;
        default:
            p_writer.close();
            break;
        }
    }
    p_writer.finish();
}

// The shader records of every contour and segment.
inline void plainShaderRecords(PlainPathData& p_data)
{
    // Makes a repeated call replace the records instead of adding to them.
    p_data.contourRecords.clear();
    p_data.segmentRecords.clear();
    for (const vek::GPUPathContour& contour : p_data.contours) {
        vek::GPUPathContourShaderData record;
        record.bounds = vek::Vector4<float>(contour.bounds.x, contour.bounds.y, contour.bounds.width,
                                            contour.bounds.height);
        record.startEnd = vek::Vector4<float>(contour.startPoint.x, contour.startPoint.y, contour.endPoint.x,
                                              contour.endPoint.y);
        record.firstSegment = contour.firstSegment;
        record.segmentsCount = contour.segmentsCount;
        record.closed = contour.closed;
        p_data.contourRecords.push_back(record);
    }
    for (const vek::GPUPathSegment& segment : p_data.segments) {
        vek::GPUPathSegmentShaderData record;
        record.p0p1 = vek::Vector4<float>(segment.p0.x, segment.p0.y, segment.p1.x, segment.p1.y);
        record.p2p3 = vek::Vector4<float>(segment.p2.x, segment.p2.y, segment.p3.x, segment.p3.y);
        record.bounds = vek::Vector4<float>(segment.bounds.x, segment.bounds.y, segment.bounds.width,
                                            segment.bounds.height);
        record.type = segment.type;
        record.contourIndex = segment.contourIndex;
        p_data.segmentRecords.push_back(record);
    }
}

}  // namespace vek_bench

#endif
