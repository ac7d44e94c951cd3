// Paths to splines and splines to polygons.
#include "vek_common/base/vek_log.h"
#include "vek_geometry/shapes/vek_path_arc.h"
#include "vek_geometry/shapes/vek_shape_generator.h"
#include "vek_geometry/shapes/vek_shape_memory.h"

namespace vek {

namespace {

// 2/3 in T.
template <typename T>
struct SplineConstants;
// The general template has no body, so using these constants with a T other than float or double
// does not compile.
template <>
struct SplineConstants<float> {
    static constexpr float kTwoThirds = 0.6666667f;
};
template <>
struct SplineConstants<double> {
    static constexpr double kTwoThirds = 0.6666666666666666;
};

// The state of one conversion: the current point, the last control point,
// the kind of the previous command and the spline receiving points.
template <typename T>
class SplineConversion {
public:
    // The path and the list are held by reference and must outlive the conversion. The current
    // point starts at (0, 0), which is what the first command's points are solved against.
    SplineConversion(const Path2D<T>& p_path, List<Spline2D<T>*>& p_splines, bool_t p_subdivide, uint32_t p_segments)
        : m_path(p_path), m_splines(p_splines), m_subdivide(p_subdivide), m_segments(p_segments),
          m_parent(0, 0, p_path.width, p_path.height), m_current(0, 0), m_lastControl(0, 0),
          m_previousKind(kNoCommand), m_open(nullptr), m_appended(0), m_refused(false)
    {
    }

    // Whether samples were refused: the conversion then stops.
    bool isRefused() const { return m_refused; }

    void convert(const Path2DCommand<T>& p_command)
    {
        // The caller's loop does not stop at a refusal, so the commands that remain are ignored
        // here.
        if (m_refused) {
            return;
        }
        const uint32_t kind = p_command.getCommandType();
        switch (kind) {
        case VEK_PATH2D_COMMAND_MOVE_TO:
            // A new subpath begins: what was being drawn goes to the list as an open spline. The
            // position is still solved against the old current point, because m_current is
            // assigned only afterwards.
            finish(0);
            open();
            m_current = solve(static_cast<const MoveToPath2DCommand<T>&>(p_command).position);
            m_open->points.pushBack(m_current);
            break;
        case VEK_PATH2D_COMMAND_LINE_TO:
            lineTo(solve(static_cast<const LineToPath2DCommand<T>&>(p_command).position));
            break;
        case VEK_PATH2D_COMMAND_CURVE_TO: {
            const CurveToPath2DCommand<T>& curve = static_cast<const CurveToPath2DCommand<T>&>(p_command);
            // The three points are solved before cubicTo() moves the current point, so they share
            // the same reference.
            const Vector2<T> p1 = solve(curve.p1);
            const Vector2<T> p2 = solve(curve.p2);
            cubicTo(p1, p2, solve(curve.p3));
            // Kept for a smooth command that may follow and mirror it.
            m_lastControl = p2;
            break;
        }
        case VEK_PATH2D_COMMAND_SMOOTH: {
            const SmoothPath2DCommand<T>& smooth = static_cast<const SmoothPath2DCommand<T>&>(p_command);
            const Vector2<T> p2 = solve(smooth.p2);
            const Vector2<T> p3 = solve(smooth.p3);
            // Only a cubic command leaves a control point that fits. Otherwise the control is set
            // to the current point, whose reflection is itself, so the curve's first control point
            // falls on its start.
            if (m_previousKind != VEK_PATH2D_COMMAND_CURVE_TO && m_previousKind != VEK_PATH2D_COMMAND_SMOOTH) {
                m_lastControl = m_current;
            }
            cubicTo(reflection(), p2, p3);
            m_lastControl = p2;
            break;
        }
        case VEK_PATH2D_COMMAND_QUAD_CURVE_TO: {
            const QuadCurveToPath2DCommand<T>& quad = static_cast<const QuadCurveToPath2DCommand<T>&>(p_command);
            const Vector2<T> q = solve(quad.p1);
            quadTo(q, solve(quad.p2));
            break;
        }
        case VEK_PATH2D_COMMAND_QUAD_SMOOTH: {
            const Vector2<T> p = solve(static_cast<const QuadSmoothPath2DCommand<T>&>(p_command).p2);
            // A cubic command before this one does not count here, as its control point belongs to
            // a curve of another degree.
            if (m_previousKind != VEK_PATH2D_COMMAND_QUAD_CURVE_TO &&
                m_previousKind != VEK_PATH2D_COMMAND_QUAD_SMOOTH) {
                m_lastControl = m_current;
            }
            // quadTo() stores the reflected control as the last one, so a run of these commands
            // keeps mirroring from curve to curve.
            quadTo(reflection(), p);
            break;
        }
        case VEK_PATH2D_COMMAND_ARC:
            arcTo(static_cast<const ArcPath2DCommand<T>&>(p_command));
            break;
        case VEK_PATH2D_COMMAND_CLOSE:
            finish(1);
            break;
        // An unknown command draws nothing but is still recorded as the previous one, so a smooth
        // command after it mirrors no control point.
        default:
            break;
        }
        // Set after the switch, as the smooth commands above still need the kind of the command
        // before them.
        m_previousKind = kind;
    }

    // The spline still open goes to the list open.
    void end() { finish(0); }

    // After a refusal: the splines of this conversion leave the list and
    // are released with the one still open.
    void discard()
    {
        // Splines are appended at the back, so taking off exactly m_appended of them restores the
        // list to what the caller passed in; older entries stay.
        for (; m_appended > 0; --m_appended) {
            Spline2D<T>* spline = m_splines.back();
            m_splines.popBack();
            spline->release();
        }
        if (m_open != nullptr) {
            m_open->release();
            m_open = nullptr;
        }
    }

private:
    // Stands for no command before the first, so that a path opening with a smooth command uses
    // the current point as its control.
    static constexpr uint32_t kNoCommand = 0xFFFFFFFF;

    // Points of a command are solved with the start of the command as the
    // previous point.
    Vector2<T> solve(const ExtVector2<T>& p_point) const
    {
        // The current point and a rectangle of the path's size are the references for relative
        // coordinates.
        Vector2<T> solved(0, 0);
        p_point.solveVector(solved, m_current, m_parent);
        return solved;
    }

    void open()
    {
        m_open = new Spline2D<T>();
        m_open->width = m_path.width;
        m_open->height = m_path.height;
        // Subdivided curves are stored as samples to be joined by straight lines. Otherwise each
        // segment adds three points, two controls and an end, to the start point.
        m_open->type = m_subdivide ? VEK_SPLINE_TYPE_LINEAR : VEK_SPLINE_TYPE_BEZIER_CUBIC;
        m_open->origin = m_path.origin;
    }

    // A drawing command opens a spline when none is open.
    Array<Vector2<T>>& points()
    {
        if (m_open == nullptr) {
            open();
        }
        return m_open->points;
    }

    void finish(bool_t p_closed)
    {
        // Makes a second call do nothing, as when a path ends with a close command and end()
        // follows.
        if (m_open == nullptr) {
            return;
        }
        m_open->closed = p_closed;
        // From here on the list holds the spline, and m_appended remembers that discard() may have
        // to take it back.
        m_splines.pushBack(m_open);
        m_open = nullptr;
        ++m_appended;
    }

    // Mirrors the last control point through the current point: for (4, 0) and a control of (3, 2)
    // the result is (5, -2).
    Vector2<T> reflection() const { return m_current + (m_lastControl - m_current) * T(-1); }

    // Whether p_count more points fit p_target: a grown array the process
    // cannot hold refuses the conversion.
    bool makeRoom(const Array<Vector2<T>>& p_target, size_t p_count)
    {
        // Filled in by the check for the warning below. Nothing is added here: the callers push
        // their points only after a true result.
        uint64_t bytes = 0;
        if (vek_canGrowShapeArray(p_target, p_count, bytes)) {
            return true;
        }
        VEK_LOG_WARN("Unable to convert path: %llu points need %llu bytes, more than can be held",
                     static_cast<unsigned long long>(p_target.getSize() + p_count),
                     static_cast<unsigned long long>(bytes));
        m_refused = true;
        return false;
    }

    // A straight segment: its control points at a third and two thirds in
    // Bezier form (a segment of length 0 keeps its points finite).
    void lineTo(const Vector2<T>& p_end)
    {
        Array<Vector2<T>>& target = points();
        if (!makeRoom(target, m_subdivide ? 1 : 3)) {
            return;
        }
        // Every segment must add three points in cubic form, or the later ones would be read out
        // of step. From (0, 0) to (3, 6) these are (1, 2), (2, 4) and the end.
        if (!m_subdivide) {
            const Vector2<T> step = p_end - m_current;
            target.pushBack(m_current + step * (T(1) / T(3)));
            target.pushBack(m_current + step * (T(2) / T(3)));
        }
        target.pushBack(p_end);
        m_current = p_end;
    }

    void cubicTo(const Vector2<T>& p_c1, const Vector2<T>& p_c2, const Vector2<T>& p_end)
    {
        Array<Vector2<T>>& target = points();
        if (m_subdivide) {
            // Plain assignment cannot clear an earlier refusal, because convert() does not get
            // here once one is set. The sampler checks the room itself, so makeRoom() is needed in
            // the other branch only.
            m_refused = !ShapeGenerator<T>::pushBackBezierCubicPoints(target, m_current, p_c1, p_c2, p_end, m_segments);
        } else if (makeRoom(target, 3)) {
            target.pushBack(p_c1);
            target.pushBack(p_c2);
            target.pushBack(p_end);
        }
        m_current = p_end;
    }

    // The quadratic curve raised to cubic form.
    void quadTo(const Vector2<T>& p_control, const Vector2<T>& p_end)
    {
        // Each cubic control lies two thirds of the way from an end point to the quadratic
        // control. For start (0, 0), control (3, 3) and end (6, 0) they are (2, 2) and (4, 2), and
        // the curve is the same.
        const T twoThirds = SplineConstants<T>::kTwoThirds;
        const Vector2<T> c1 = m_current + (p_control - m_current) * twoThirds;
        const Vector2<T> c2 = p_end + (p_control - p_end) * twoThirds;
        cubicTo(c1, c2, p_end);
        // Overrides what was there with the quadratic control, not a raised one, since that is the
        // point a following smooth quadratic has to mirror.
        m_lastControl = p_control;
    }

    // Cubic pieces computed in double; a zero radius draws the straight line
    // to the end point.
    void arcTo(const ArcPath2DCommand<T>& p_arc)
    {
        const Vector2<T> end = solve(p_arc.endArc);
        // Tested before the arc is set up, so the arc computation never receives a zero radius.
        if (p_arc.radius.x == 0 || p_arc.radius.y == 0) {
            lineTo(end);
            return;
        }
        Array<Vector2<T>>& target = points();
        const PathArc arc(Vector2<double>(m_current.x, m_current.y), Vector2<double>(end.x, end.y), p_arc.radius.x,
                          p_arc.radius.y, p_arc.rotation, p_arc.largeArc, p_arc.clockwise);
        // Room for the largest number of pieces, three points each. Piece j occupies elements 3j
        // to 3j + 2: two control points, then its end.
        Vector2<double> pieces[3 * PathArc::kMaxPieces];
        arc.getPiecePoints(pieces);
        for (uint32_t j = 0; j < arc.getPieceCount(); ++j) {
            Vector2<T> q[3];
            for (uint32_t k = 0; k < 3; ++k) {
                q[k] = Vector2<T>(static_cast<T>(pieces[3 * j + k].x), static_cast<T>(pieces[3 * j + k].y));
            }
            if (m_subdivide) {
                // Sampling needs each piece's start, so the current point moves along piece by
                // piece. In Bezier form the start is already the last point in the array.
                if (!ShapeGenerator<T>::pushBackBezierCubicPoints(target, m_current, q[0], q[1], q[2], m_segments)) {
                    m_refused = true;
                    return;
                }
                m_current = q[2];
            } else if (makeRoom(target, 3)) {
                target.pushBack(q, 3);
            } else {
                return;
            }
        }
        // Set from the solved end itself, so converting the pieces from double to T leaves no
        // drift for the next command.
        m_current = end;
    }

    const Path2D<T>& m_path;
    List<Spline2D<T>*>& m_splines;
    bool_t m_subdivide;
    uint32_t m_segments;
    // At origin (0, 0) with the path's width and height; solve() hands it over as the parent
    // rectangle.
    Rect<T> m_parent;
    Vector2<T> m_current;
    // Has meaning only together with m_previousKind: lines, arcs and moves leave an old value in
    // it.
    Vector2<T> m_lastControl;
    uint32_t m_previousKind;
    // Held here until finish() puts it on the list or discard() releases it. The class has no
    // destructor for it, so a conversion must close with end() or discard().
    Spline2D<T>* m_open;
    // The splines this conversion put on the list.
    uint64_t m_appended;
    // Once set it stays set, and the caller must use discard() instead of end().
    bool m_refused;
};

// Whether a count gives samples: 0 and 4294967295 give none (the loops'
// bound count + 1 is counted in 32 bits).
bool isSampled(uint32_t p_count)
{
    return p_count != 0 && p_count != 0xFFFFFFFFu;
}

// The p_count samples of the cubic Bezier p0 p1 p2 p3 at t = 1/count ... 1
// written from p_out on.
template <typename T>
void writeBezierCubicPoints(Vector2<T>* p_out, const Vector2<T>& p_p0, const Vector2<T>& p_p1, const Vector2<T>& p_p2,
                            const Vector2<T>& p_p3, uint32_t p_count)
{
    // p_count must not be 0, and p_out must have room for that many points. The point at t = 0 is
    // left out because it is the end of the segment before.
    const T step = T(1) / static_cast<T>(p_count);
    for (uint32_t i = 1; i <= p_count; ++i) {
        const T t = static_cast<T>(i) * step;
        const T u = T(1) - t;
        // The weights are u^3, 3u^2t, 3ut^2 and t^3: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
        // Regrouping the products can change the last digits of the samples.
        const Vector2<T> d = ((p_p0 * u) * u) * u;
        const Vector2<T> c = (((p_p1 * T(3)) * u) * u) * t;
        const Vector2<T> b = (((p_p2 * T(3)) * u) * t) * t;
        const Vector2<T> a = ((p_p3 * t) * t) * t;
        *p_out++ = ((d + c) + b) + a;
    }
}

// The same for the quadratic Bezier p0 p1 p2.
template <typename T>
void writeBezierQuadraticPoints(Vector2<T>* p_out, const Vector2<T>& p_p0, const Vector2<T>& p_p1,
                                const Vector2<T>& p_p2, uint32_t p_count)
{
    // The same conditions as for the cubic hold here. The weights are u^2, 2ut and t^2.
    const T step = T(1) / static_cast<T>(p_count);
    for (uint32_t j = 1; j <= p_count; ++j) {
        const T t = static_cast<T>(j) * step;
        const T u = T(1) - t;
        const Vector2<T> d = (p_p0 * u) * u;
        const Vector2<T> b = ((p_p1 * T(2)) * u) * t;
        const Vector2<T> a = (p_p2 * t) * t;
        *p_out++ = (d + b) + a;
    }
}

// The points a spline's polygon gets: a linear spline's own, or its first
// point and p_segments samples of each Bezier segment (read cyclically:
// ceil(n / 3) cubic or ceil(n / 2) quadratic segments); 0 for other types.
template <typename T>
uint64_t polygonPointCount(const Spline2D<T>& p_spline, uint32_t p_segments)
{
    // The result sizes the polygon's array, and convertSpline2DToPolygon2D() writes by pointer
    // without further checks, so these counts must match its loops exactly.
    const uint64_t n = p_spline.points.getSize();
    const uint64_t samples = isSampled(p_segments) ? p_segments : 0;
    switch (p_spline.type) {
    case VEK_SPLINE_TYPE_LINEAR:
        return p_spline.points.m_data != nullptr ? n : 0;
    case VEK_SPLINE_TYPE_BEZIER_CUBIC:
        return n == 0 ? 0 : vek_countSum(1, vek_countProduct((n + 2) / 3, samples));
    // The 1 is the first point. Six points and 10 samples give (6 + 2) / 3 = 2 segments and 21
    // points.
    case VEK_SPLINE_TYPE_BEZIER_QUADRATIC:
        // Four points and 10 samples give (4 + 1) / 2 = 2 segments and 21 points.
        return n == 0 ? 0 : vek_countSum(1, vek_countProduct((n + 1) / 2, samples));
    default:
        return 0;
    }
}

}  // namespace

// Appends samples of one curve after its start point, which the caller must have placed itself if
// it is wanted. Returns 0 only when the array cannot grow; its present points then remain the
// caller's to deal with.
template <typename T>
bool_t ShapeGenerator<T>::pushBackBezierCubicPoints(Array<Vector2<T>>& p_points, const Vector2<T>& p_p0,
                                                    const Vector2<T>& p_p1, const Vector2<T>& p_p2,
                                                    const Vector2<T>& p_p3, uint32_t p_count)
{
    // Nothing to sample counts as success, so a conversion with such a count goes on and merely
    // gains no points from its curves.
    if (!isSampled(p_count)) {
        return 1;
    }
    uint64_t bytes = 0;
    if (!vek_canGrowShapeArray(p_points, p_count, bytes)) {
        VEK_LOG_WARN("Unable to sample curve: %u points need %llu bytes, more than can be held", p_count,
                     static_cast<unsigned long long>(bytes));
        return 0;
    }
    // Taken before the resize, as the new samples go in behind the old points in one pass.
    const size_t start = p_points.getSize();
    if (!p_points.resize(start + p_count)) {
        return 0;
    }
    writeBezierCubicPoints(p_points.m_data + start, p_p0, p_p1, p_p2, p_p3, p_count);
    return 1;
}

// Feeds the commands in order to one conversion and appends the resulting splines to p_splines.
// Returns 0 for a path without commands and after a refusal, and in both cases the list holds what
// it held before.
template <typename T>
bool_t ShapeGenerator<T>::convertPath2DToSplines2D(const Path2D<T>& p_path, List<Spline2D<T>*>& p_splines,
                                                   bool_t p_subdivide, uint32_t p_segments)
{
    const List<Path2DCommand<T>*>* commands = p_path.getCommands();
    if (commands->isEmpty()) {
        return 0;
    }
    SplineConversion<T> conversion(p_path, p_splines, p_subdivide, p_segments);
    for (typename List<Path2DCommand<T>*>::const_iterator it = commands->begin(); it != commands->end(); ++it) {
        VEK_ASSERT(*it != NULL);
        conversion.convert(**it);
    }
    // The two ways out exclude each other: discard() takes back the finished splines and the open
    // one, while end() hands over the last one.
    if (conversion.isRefused()) {
        conversion.discard();
        return 0;
    }
    conversion.end();
    return 1;
}

// Fills p_polygon, or a new polygon that the caller receives when it is null. When the points
// cannot be held it returns nullptr before anything in the given polygon has changed.
template <typename T>
Polygon2D<T>* ShapeGenerator<T>::convertSpline2DToPolygon2D(Polygon2D<T>* p_polygon, const Spline2D<T>& p_spline,
                                                            uint32_t p_segments)
{
    // A linear spline's points replace the polygon's; samples come after them.
    const bool linear = p_spline.type == VEK_SPLINE_TYPE_LINEAR;
    const uint64_t count = polygonPointCount(p_spline, p_segments);
    // Growth is measured from the present size only when samples are appended. A linear spline
    // replaces the points, and a new polygon has none, so both count from nothing.
    const Array<Vector2<T>>* target = p_polygon != nullptr && !linear ? &p_polygon->points : nullptr;
    const uint64_t bytes =
        vek_getArrayGrowthBytes(target, vek_countSum(target != nullptr ? target->getSize() : 0, count));
    if (!vek_canHoldShapeBytes(bytes)) {
        VEK_LOG_WARN("Unable to convert spline: %llu points need %llu bytes, more than can be held",
                     static_cast<unsigned long long>(count), static_cast<unsigned long long>(bytes));
        return nullptr;
    }
    Polygon2D<T>* polygon = p_polygon != nullptr ? p_polygon : new Polygon2D<T>();
    polygon->width = p_spline.width;
    polygon->height = p_spline.height;
    polygon->origin = p_spline.origin;
    const Vector2<T>* points = p_spline.points.m_data;
    const size_t n = p_spline.points.getSize();
    if (linear) {
        // The polygon's former points go even when the spline has no data; the result is then
        // empty.
        polygon->points.clear();
        if (points != nullptr) {
            polygon->points.resize(n);
            for (size_t k = 0; k < n; ++k) {
                polygon->points.m_data[k] = points[k];
            }
        }
        return polygon;
    }
    // Sized once; an array that cannot grow keeps its points.
    const size_t start = polygon->points.getSize();
    // A count of 0 stands for an empty spline or an unknown type, and stopping here keeps
    // points[0] below from being read. The size and the origin have been copied by then.
    if (count == 0 || !polygon->points.resize(start + static_cast<size_t>(count))) {
        return polygon;
    }
    Vector2<T>* out = polygon->points.m_data + start;
    // With no samples the count is 1, so the loops below move through the segments without writing
    // and only the first point is stored.
    const uint32_t samples = isSampled(p_segments) ? p_segments : 0;
    if (p_spline.type == VEK_SPLINE_TYPE_BEZIER_CUBIC) {
        // The points are read cyclically: 3k points make k segments, the
        // last one ending at point 0.
        *out++ = points[0];
        // With six points the segments use points 0 1 2 3 and 3 4 5 0. Each segment starts at the
        // end of the one before, so its start is not written again.
        for (size_t i = 0;; i += 3) {
            if (samples != 0) {
                writeBezierCubicPoints(out, points[i % n], points[(i + 1) % n], points[(i + 2) % n],
                                       points[(i + 3) % n], samples);
                out += samples;
            }
            // Leaves after ceil(n / 3) rounds, the number the array was sized for; at least one
            // round runs even for a single point.
            if (i + 3 >= n) {
                break;
            }
        }
    } else {
        *out++ = points[0];
        // With four points the segments use points 0 1 2 and 2 3 0, so the outline returns to its
        // start.
        for (size_t i = 0; i < n; i += 2) {
            if (samples != 0) {
                writeBezierQuadraticPoints(out, points[i % n], points[(i + 1) % n], points[(i + 2) % n], samples);
                out += samples;
            }
        }
    }
    return polygon;
}

// The three definitions are in this source file, so code elsewhere links against the instances
// listed here.
#define VEK_SHAPE_GENERATOR_SPLINE_INSTANCES(p_type)                                                               \
    template bool_t ShapeGenerator<p_type>::pushBackBezierCubicPoints(                                               \
        Array<Vector2<p_type>>&, const Vector2<p_type>&, const Vector2<p_type>&, const Vector2<p_type>&,           \
        const Vector2<p_type>&, uint32_t);                                                                         \
    template bool_t ShapeGenerator<p_type>::convertPath2DToSplines2D(const Path2D<p_type>&,                        \
                                                                     List<Spline2D<p_type>*>&, bool_t, uint32_t); \
    template Polygon2D<p_type>* ShapeGenerator<p_type>::convertSpline2DToPolygon2D(                                \
        Polygon2D<p_type>*, const Spline2D<p_type>&, uint32_t);
// Only float and double are supported, in step with the two sets of constants near the top.
VEK_SHAPE_GENERATOR_SPLINE_INSTANCES(float)
VEK_SHAPE_GENERATOR_SPLINE_INSTANCES(double)
#undef VEK_SHAPE_GENERATOR_SPLINE_INSTANCES

}  // namespace vek
