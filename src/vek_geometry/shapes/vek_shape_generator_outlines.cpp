// The four outlines of the shape generator: rounded rectangle, circle,
// ellipse and arc, appended to a path as anchored commands.
#include "vek_common/base/vek_log.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_geometry/shapes/vek_shape_angles.h"
#include "vek_geometry/shapes/vek_shape_generator.h"
#include "vek_geometry/shapes/vek_shape_memory.h"

#include <cmath>

namespace vek {

namespace {

// The most cubic pieces a curved arc takes: four turns. A sweep beyond
// that retraces the circle again and again; sampled and tessellated, every
// turn would cross every other.
constexpr uint32_t kMaxOutlineArcPieces = 16;

// The bytes of p_points point commands of a polygonal outline.
template <typename T>
uint64_t outlineBytes(uint32_t p_points)
{
    // Computed in 64 bits, so that a large count can be compared with the limit before anything is
    // appended. Curved outlines pass 0 points.
    return vek_countProduct(p_points, vek_getPathCommandBytes<T>());
}

// The box of a shape of size (W, H) placed by its origin at a position:
// it runs from (x0, y0) to (x0 + W, y0 + H); ax and ay are the position's
// anchors.
template <typename T>
struct OutlineBox {
    T x0;
    T y0;
    uint8_t ax;
    uint8_t ay;
};

// Solves the origin inside a box of the shape's own size, starting at (0, 0), and subtracts the
// result from the position. An origin that solves to (50, 20) in a 100 by 40 box at position (10,
// 10) gives x0 = -40 and y0 = -10. The anchors are carried over unchanged, as the shift affects
// just the coordinates.
template <typename T>
OutlineBox<T> solveOutlineBox(const ExtVector2<T>& p_position, const ExtVector2<T>& p_origin, T p_width, T p_height)
{
    Vector2<T> origin(0, 0);
    p_origin.solveVector(origin, Vector2<T>(0, 0), Rect<T>(0, 0, p_width, p_height));
    return OutlineBox<T>{p_position.x - origin.x, p_position.y - origin.y, p_position.xAnchor, p_position.yAnchor};
}

template <typename T>
ExtVector2<T> outlinePoint(T p_x, T p_y, uint8_t p_xAnchor, uint8_t p_yAnchor)
{
    return ExtVector2<T>(Vector2<T>(p_x, p_y), p_xAnchor, p_yAnchor);
}

// The box from (x0, y0) [ax, ay] to (x1 [ax1], y1 [ay1]) with its corners
// rounded by arcs of radius (rx, ry): nine commands from the left edge's
// top, clockwise on the screen.
template <typename T>
void appendRoundedBox(Path2D<T>& p_path, const OutlineBox<T>& p_box, T p_x1, uint8_t p_ax1, T p_y1, uint8_t p_ay1,
                      const Vector2<T>& p_radius)
{
    const T x0 = p_box.x0;
    const T y0 = p_box.y0;
    const uint8_t ax = p_box.ax;
    const uint8_t ay = p_box.ay;
    const T rx = p_radius.x;
    const T ry = p_radius.y;
    // A box from (0, 0) to (100, 60) with radius 10 starts at (0, 10), then visits (10, 0), (90,
    // 0), (100, 10), (100, 50), (90, 60), (10, 60) and (0, 50). The close draws the left edge.
    // Each point takes the anchors of the sides it is measured from, so the right and bottom sides
    // can be anchored apart from the left and top ones.
    p_path.pushBackMoveTo(outlinePoint(x0, y0 + ry, ax, ay));
    p_path.pushBackArc(p_radius, 0, 0, 1, outlinePoint(x0 + rx, y0, ax, ay));
    p_path.pushBackLineTo(outlinePoint(p_x1 - rx, y0, p_ax1, ay));
    p_path.pushBackArc(p_radius, 0, 0, 1, outlinePoint(p_x1, y0 + ry, p_ax1, ay));
    p_path.pushBackLineTo(outlinePoint(p_x1, p_y1 - ry, p_ax1, p_ay1));
    p_path.pushBackArc(p_radius, 0, 0, 1, outlinePoint(p_x1 - rx, p_y1, p_ax1, p_ay1));
    p_path.pushBackLineTo(outlinePoint(x0 + rx, p_y1, ax, p_ay1));
    p_path.pushBackArc(p_radius, 0, 0, 1, outlinePoint(x0, p_y1 - ry, ax, p_ay1));
    p_path.pushBackClose();
}

// Circle and ellipse: a polygon from the top of the box towards its right
// side, or the rounded box of the whole ellipse.
template <typename T>
void appendEllipse(Path2D<T>& p_path, const OutlineBox<T>& p_box, T p_rx, T p_ry, bool_t p_polygonal,
                   uint32_t p_segments)
{
    // With radii of half the box, the straight edges shrink to nothing: for rx = 5 and x0 = 0 the
    // top line runs from 0 + 5 to 10 - 5. The four arcs then make the whole ellipse, and
    // p_segments plays no part.
    if (!p_polygonal) {
        appendRoundedBox(p_path, p_box, p_box.x0 + T(2) * p_rx, p_box.ax, p_box.y0 + T(2) * p_ry, p_box.ay,
                         Vector2<T>(p_rx, p_ry));
        return;
    }
    const T cx = p_box.x0 + p_rx;
    const T cy = p_box.y0 + p_ry;
    // The quarter turn taken off puts the first point at the top, where the sine is -1. Four
    // segments give -90, 0, 90 and 180 degrees: top, right, bottom, left. The loop stops before a
    // full turn, because the close joins the last point to the first; a point at i == p_segments
    // would repeat the start.
    for (uint32_t i = 0; i < p_segments; ++i) {
        const T theta = (static_cast<T>(i) * ShapeAngles<T>::kPi * T(2)) / static_cast<T>(p_segments) -
                        ShapeAngles<T>::kHalfPi;
        const ExtVector2<T> point = outlinePoint(cx + vek_shapeCosine(theta) * p_rx, cy + vek_shapeSine(theta) * p_ry, p_box.ax, p_box.ay);
        if (i == 0) {
            p_path.pushBackMoveTo(point);
        } else {
            p_path.pushBackLineTo(point);
        }
    }
    p_path.pushBackClose();
}

// The centre line and close of a closed arc.
template <typename T>
void closeArcAtCentre(Path2D<T>& p_path, T p_cx, T p_cy)
{
    // Goes from the arc's last point to the centre, and the close leads back to its first point,
    // which makes a pie slice.
    p_path.pushBackLineTo(outlinePoint(p_cx, p_cy, 0, 0));
    p_path.pushBackClose();
}

template <typename T>
void appendPolygonalArc(Path2D<T>& p_path, const OutlineBox<T>& p_box, const Arc<T>& p_arc, uint32_t p_segments)
{
    const T rx = p_arc.axis.x;
    const T ry = p_arc.axis.y;
    const T cx = p_box.x0 + rx;
    const T cy = p_box.y0 + ry;
    // Angles come in degrees: 90 / 180 * pi is half of pi. The difference a1 - a0 keeps its sign,
    // so an end angle below the start angle walks backwards, unlike in the curved arc, which sorts
    // the two.
    const T a0 = p_arc.startAngle / T(180) * ShapeAngles<T>::kPi;
    const T a1 = p_arc.endAngle / T(180) * ShapeAngles<T>::kPi;
    // One point more than segments, counted in 32 bits; 0 segments give the
    // start point alone.
    const uint32_t count = p_segments + 1;
    // Both ends of the arc are points of it: 0 to 90 degrees in 2 segments gives 3 points, at 0,
    // 45 and 90 degrees. The division is skipped for 0 segments, where it would be 0 / 0.
    for (uint32_t i = 0; i < count; ++i) {
        const T theta =
            p_segments == 0 ? a0 : static_cast<T>(i) * (a1 - a0) / static_cast<T>(p_segments) + a0;
        // Straight up or down the cosine is exactly 0.
        const bool vertical = (i == 0 && p_arc.startAngle == T(90)) ||
                              (i == p_segments && p_arc.endAngle == T(270));
        const T x = vertical ? cx : cx + vek_shapeCosine(theta) * rx;
        const ExtVector2<T> point = outlinePoint(x, cy + vek_shapeSine(theta) * ry, p_box.ax, p_box.ay);
        if (i == 0) {
            p_path.pushBackMoveTo(point);
        } else {
            p_path.pushBackLineTo(point);
        }
    }
    if (p_arc.closed) {
        closeArcAtCentre(p_path, cx, cy);
    }
    p_path.pushBackClose();
}

// Cubic pieces of at most 90 degrees from the smaller angle to the larger,
// anchored LEFT, TOP.
template <typename T>
void appendCurvedArc(Path2D<T>& p_path, const OutlineBox<T>& p_box, const Arc<T>& p_arc)
{
    const T rx = p_arc.axis.x;
    const T ry = p_arc.axis.y;
    const T cx = p_box.x0 + rx;
    const T cy = p_box.y0 + ry;
    // Sorting the angles drops the direction: 90 to 0 draws the same curve as 0 to 90. If either
    // angle is NaN the comparison fails, and the NaN reaches the sweep, where the next test
    // catches it.
    const T lo = p_arc.startAngle < p_arc.endAngle ? p_arc.startAngle : p_arc.endAngle;
    const T hi = p_arc.startAngle < p_arc.endAngle ? p_arc.endAngle : p_arc.startAngle;
    const T sweep = hi - lo;
    uint32_t n = 0;
    // A NaN or infinite sweep leaves n at 0, so no curve is appended.
    if (std::isfinite(sweep)) {
        const T q = sweep / T(90);
        // Tested before the cast below, because converting a floating-point value too large for
        // uint32_t is undefined. The limit of 16 is reached at 1440 degrees.
        if (q >= T(kMaxOutlineArcPieces)) {
            n = kMaxOutlineArcPieces;
        } else if (q > 0) {
            // Rounds up by hand: 200 degrees gives q = 2.22, cut to 2 and raised to 3 pieces of
            // about 66.7 degrees. An exact 180 gives 2 and stays there.
            n = static_cast<uint32_t>(q);
            if (q - static_cast<T>(n) > 0) {
                ++n;
            }
        }
    }
    // A zero sweep has no pieces and stops here; below it would make s 0, which the handle divides
    // by.
    if (n > 0) {
        const T seg = sweep / static_cast<T>(n);
        // The direction of the first piece's middle, in degrees. The piece is built around angle 0
        // and then turned to this angle.
        T mid = lo + seg / T(2);
        // Half a piece in radians: seg / 2 * pi / 180 is seg * pi / 360. A piece of 90 degrees
        // gives a quarter of pi.
        const T h = seg * ShapeAngles<T>::kPi / T(360);
        const T c = vek_shapeCosine(h);
        const T s = vek_shapeSine(h);
        // One cubic for the unit arc from (c, -s) to (c, s). These control points keep its ends
        // tangent to the circle and make it pass through (1, 0) halfway: (c + 3 * (4 - c) / 3 + 3
        // * (4 - c) / 3 + c) / 8 = 1. For 90 degrees c and s are about 0.7071, so the control
        // points lie near (1.0976, -0.3166) and (1.0976, 0.3166).
        const T handle = (T(1) - c) * (T(3) - c) / (T(3) * s);
        const Vector2<T> unit[4] = {Vector2<T>(c, -s), Vector2<T>((T(4) - c) / T(3), -handle),
                                    Vector2<T>((T(4) - c) / T(3), handle), Vector2<T>(c, s)};
        for (uint32_t j = 0; j < n; ++j) {
            ExtVector2<T> points[4];
            for (uint32_t k = 0; k < 4; ++k) {
                Vector2<double> turned(unit[k].x, unit[k].y);
                // Turned as part of a circle first and scaled by rx and ry afterwards. In the
                // other order the ellipse itself would be tilted by the angle of each piece. The
                // turn is done in double also when T is float.
                turned.rotate(static_cast<double>(mid));
                points[k] = outlinePoint(rx * static_cast<T>(turned.x) + cx, ry * static_cast<T>(turned.y) + cy, 0, 0);
            }
            // Later pieces start where the one before ended, so a single move keeps the arc one
            // connected outline.
            if (j == 0) {
                p_path.pushBackMoveTo(points[0]);
            }
            p_path.pushBackCurveTo(points[1], points[2], points[3]);
            // For 0 to 200 degrees in 3 pieces the middles are about 33.3, 100 and 166.7.
            mid = mid + seg;
        }
    }
    if (p_arc.closed) {
        closeArcAtCentre(p_path, cx, cy);
    }
}

}  // namespace

template <typename T>
Path2D<T>* ShapeGenerator<T>::generateRoundedRectangleAsPath2D(Path2D<T>* p_path, const ExtVector2<T>& p_position,
                                                               const RoundedRectangle<T>& p_rectangle,
                                                               SizeWidthAnchorEnum p_widthAnchor,
                                                               SizeHeightAnchorEnum p_heightAnchor)
{
    // Commands are appended, so a path passed in keeps what it already holds. Without one, a new
    // path is allocated and handed to the caller through the return value.
    Path2D<T>* path = p_path != nullptr ? p_path : new Path2D<T>();
    const T width = p_rectangle.width;
    const T height = p_rectangle.height;
    const OutlineBox<T> box = solveOutlineBox(p_position, p_rectangle.origin, width, height);
    // These defaults serve LEFT and unknown anchors: the width is then the right side's own
    // coordinate, not a distance from x0. With x0 = 20 and width 100, WIDTH puts the right side at
    // 120 under the box's anchor, while LEFT puts it at 100 under the left anchor. RIGHT and
    // CENTER change just the anchor.
    T x1 = width;
    uint8_t ax1 = VEK_POSITION_X_ANCHOR_LEFT;
    switch (p_widthAnchor) {
    case VEK_SIZE_WIDTH_ANCHOR_WIDTH:
        x1 = box.x0 + width;
        ax1 = box.ax;
        break;
    case VEK_SIZE_WIDTH_ANCHOR_LEFT:
        break;
    case VEK_SIZE_WIDTH_ANCHOR_RIGHT:
        ax1 = VEK_POSITION_X_ANCHOR_RIGHT;
        break;
    case VEK_SIZE_WIDTH_ANCHOR_CENTER:
        ax1 = VEK_POSITION_X_ANCHOR_CENTER;
        break;
    // An unknown value is logged and the outline is still drawn, with the right side anchored
    // left.
    default:
        VEK_LOG_WARN("Unsupported width anchor:%d", static_cast<int>(p_widthAnchor));
        break;
    }
    // The bottom side follows the same rule: HEIGHT measures from y0, while the other anchors take
    // the height as a coordinate.
    T y1 = height;
    uint8_t ay1 = VEK_POSITION_Y_ANCHOR_TOP;
    switch (p_heightAnchor) {
    case VEK_SIZE_HEIGHT_ANCHOR_HEIGHT:
        y1 = box.y0 + height;
        ay1 = box.ay;
        break;
    case VEK_SIZE_HEIGHT_ANCHOR_TOP:
        break;
    case VEK_SIZE_HEIGHT_ANCHOR_BOTTOM:
        ay1 = VEK_POSITION_Y_ANCHOR_BOTTOM;
        break;
    case VEK_SIZE_HEIGHT_ANCHOR_CENTER:
        ay1 = VEK_POSITION_Y_ANCHOR_CENTER;
        break;
    default:
        VEK_LOG_WARN("Unsupported height anchor:%d", static_cast<int>(p_heightAnchor));
        break;
    }
    // The fillet setting decides, not the radius: a radius of 0 with the setting on still appends
    // nine commands instead of the five below.
    if (p_rectangle.fillet) {
        const T r = p_rectangle.filletRadius;
        appendRoundedBox(*path, box, x1, ax1, y1, ay1, Vector2<T>(r, r));
        return path;
    }
    // Top left, top right, bottom right, bottom left, with the close drawing the left side. Each
    // corner mixes the anchors of the two sides that meet there.
    path->pushBackMoveTo(outlinePoint(box.x0, box.y0, box.ax, box.ay));
    path->pushBackLineTo(outlinePoint(x1, box.y0, ax1, box.ay));
    path->pushBackLineTo(outlinePoint(x1, y1, ax1, ay1));
    path->pushBackLineTo(outlinePoint(box.x0, y1, box.ax, ay1));
    path->pushBackClose();
    return path;
}

template <typename T>
Path2D<T>* ShapeGenerator<T>::generateCircleAsPath2D(Path2D<T>* p_path, const ExtVector2<T>& p_position,
                                                     const Circle<T>& p_circle, bool_t p_polygonal,
                                                     uint32_t p_segments)
{
    const uint64_t bytes = outlineBytes<T>(p_polygonal ? p_segments : 0);
    // Checked before a path is allocated or touched, so a refusal leaves the caller's path as it
    // was. Null therefore means that nothing was appended.
    if (!vek_canHoldShapeBytes(bytes)) {
        VEK_LOG_WARN("Unable to generate outline: %u segments need %llu bytes, more than can be held", p_segments,
                     static_cast<unsigned long long>(bytes));
        return nullptr;
    }
    Path2D<T>* path = p_path != nullptr ? p_path : new Path2D<T>();
    const T r = p_circle.radius;
    // The box spans the diameter: radius 5 gives 10 by 10, and the origin is solved against that
    // size.
    const OutlineBox<T> box = solveOutlineBox(p_position, p_circle.origin, T(2) * r, T(2) * r);
    appendEllipse(*path, box, r, r, p_polygonal, p_segments);
    return path;
}

template <typename T>
Path2D<T>* ShapeGenerator<T>::generateEllipseAsPath2D(Path2D<T>* p_path, const ExtVector2<T>& p_position,
                                                      const Ellipse<T>& p_ellipse, bool_t p_polygonal,
                                                      uint32_t p_segments)
{
    const uint64_t bytes = outlineBytes<T>(p_polygonal ? p_segments : 0);
    // As for the circle, the size must be checked before the path is created or changed.
    if (!vek_canHoldShapeBytes(bytes)) {
        VEK_LOG_WARN("Unable to generate outline: %u segments need %llu bytes, more than can be held", p_segments,
                     static_cast<unsigned long long>(bytes));
        return nullptr;
    }
    Path2D<T>* path = p_path != nullptr ? p_path : new Path2D<T>();
    const Vector2<T>& axis = p_ellipse.axis;
    // The axis holds half sizes: (30, 20) gives a box of 60 by 40.
    const OutlineBox<T> box = solveOutlineBox(p_position, p_ellipse.origin, T(2) * axis.x, T(2) * axis.y);
    appendEllipse(*path, box, axis.x, axis.y, p_polygonal, p_segments);
    return path;
}

template <typename T>
Path2D<T>* ShapeGenerator<T>::generateArcAsPath2D(Path2D<T>* p_path, const ExtVector2<T>& p_position,
                                                  const Arc<T>& p_arc, bool_t p_polygonal, uint32_t p_segments)
{
    // The arc's point count wraps in 32 bits as its loop does.
    const uint64_t bytes = outlineBytes<T>(p_polygonal ? p_segments + 1 : 0);
    // Here too a refusal comes before any allocation or append.
    if (!vek_canHoldShapeBytes(bytes)) {
        VEK_LOG_WARN("Unable to generate outline: %u segments need %llu bytes, more than can be held", p_segments,
                     static_cast<unsigned long long>(bytes));
        return nullptr;
    }
    Path2D<T>* path = p_path != nullptr ? p_path : new Path2D<T>();
    // The box is that of the whole ellipse, whatever part of it is drawn. The origin of a quarter
    // arc is thus solved against the full width and height, and changing the angles does not move
    // the centre.
    const OutlineBox<T> box = solveOutlineBox(p_position, p_arc.origin, T(2) * p_arc.axis.x, T(2) * p_arc.axis.y);
    // The curved form picks its own number of pieces from the sweep and ignores p_segments.
    if (p_polygonal) {
        appendPolygonalArc(*path, box, p_arc, p_segments);
    } else {
        appendCurvedArc(*path, box, p_arc);
    }
    return path;
}

// The member templates are defined in this source file, so other sources can link just to the
// types instantiated here. A new coordinate type needs its own line below.
#define VEK_SHAPE_GENERATOR_OUTLINE_INSTANCES(p_type)                                                            \
    template Path2D<p_type>* ShapeGenerator<p_type>::generateRoundedRectangleAsPath2D(                             \
        Path2D<p_type>*, const ExtVector2<p_type>&, const RoundedRectangle<p_type>&, SizeWidthAnchorEnum,          \
        SizeHeightAnchorEnum);                                                                                     \
    template Path2D<p_type>* ShapeGenerator<p_type>::generateCircleAsPath2D(Path2D<p_type>*, const ExtVector2<p_type>&, \
                                                                            const Circle<p_type>&, bool_t, uint32_t); \
    template Path2D<p_type>* ShapeGenerator<p_type>::generateEllipseAsPath2D(                                      \
        Path2D<p_type>*, const ExtVector2<p_type>&, const Ellipse<p_type>&, bool_t, uint32_t);                     \
    template Path2D<p_type>* ShapeGenerator<p_type>::generateArcAsPath2D(Path2D<p_type>*, const ExtVector2<p_type>&, \
                                                                         const Arc<p_type>&, bool_t, uint32_t);
VEK_SHAPE_GENERATOR_OUTLINE_INSTANCES(float)
VEK_SHAPE_GENERATOR_OUTLINE_INSTANCES(double)
#undef VEK_SHAPE_GENERATOR_OUTLINE_INSTANCES

}  // namespace vek
