/*
 * Turns a 2D shape into GPU path segments. The public build function empties the output arrays,
 * binds a builder to p_data, lets a switch on the shape's kind draw the outline, finishes the
 * builder and then fits the arrays to their size. A box region takes another route: its path goes
 * through the same public function, and its two records are appended once that build has ended.
 * The per-thread storage setting decides whether the arrays are reused or freed first; when they
 * are reused, a build that succeeds must close the arrays it opened.
 */
#include "vek_graphics/paths/vek_gpu_path_shapes.h"

#include <cfloat>

#include "vek_common/geometry/vek_box_region2d.h"
#include "vek_common/geometry/vek_ext_spline2d.h"
#include "vek_common/geometry/vek_graph2d.h"
#include "vek_common/geometry/vek_point_shapes2d.h"
#include "vek_common/geometry/vek_rectangle_shapes2d.h"
#include "vek_common/geometry/vek_round_shapes2d.h"
#include "vek_graphics/paths/vek_gpu_path_arcs.h"
#include "vek_graphics/paths/vek_gpu_path_path2d.h"
#include "vek_graphics/paths/vek_gpu_path_storage.h"

namespace vek {

namespace {

// The shape's origin solved against its own box (0, 0, p_width, p_height).
Vector2<float> solvedOrigin(const Shape2D<float>& p_shape, float p_width, float p_height)
{
    Vector2<float> origin(0, 0);
    p_shape.origin.solveVector(origin, Vector2<float>(0, 0), Rect<float>(0, 0, p_width, p_height));
    return origin;
}

// moveTo the first point, lineTo each following one, all moved by -p_origin.
void addPolyline(GPUPathDataBuilder& p_builder, const Vector2<float>* p_points, size_t p_count,
                 const Vector2<float>& p_origin)
{
    // No points add nothing, and a single point gives a moveTo without a line. The contour is left
    // open, since closing it is up to the caller.
    for (size_t i = 0; i < p_count; ++i) {
        const Vector2<float> point = p_points[i] - p_origin;
        if (i == 0) {
            p_builder.moveTo(point);
        } else {
            p_builder.lineTo(point);
        }
    }
}

void addRoundedRectangle(GPUPathDataBuilder& p_builder, const RoundedRectangle<float>& p_shape)
{
    const Vector2<float> origin = solvedOrigin(p_shape, p_shape.width, p_shape.height);
    // The box is moved so that the origin lands on (0, 0): a 100 by 40 shape with its origin at
    // (50, 20) gets the rectangle (-50, -20, 100, 40).
    const Rect<float> rect(-origin.x, -origin.y, p_shape.width, p_shape.height);
    if (!p_shape.fillet || p_shape.filletRadius <= 0) {
        p_builder.addRectangle(rect);
        return;
    }
    // The radius is capped at half the shorter side, so that opposite corners at most meet. For
    // 100 by 40 with a radius of 30 the limit is 20; with the origin at (0, 0), left is then 20,
    // right 80, and top and bottom are both 20.
    const float shorter = p_shape.width < p_shape.height ? p_shape.width : p_shape.height;
    const float limit = 0.5f * shorter;
    // A NaN radius fails the comparison and takes the limit.
    const float radius = p_shape.filletRadius < limit ? p_shape.filletRadius : limit;
    const Vector2<float> radii(radius, radius);
    const float left = rect.x + radius;
    const float top = rect.y + radius;
    const float right = rect.x + rect.width - radius;
    const float bottom = rect.y + rect.height - radius;
    // The corners follow one direction, each arc starting at the angle where the one before ended.
    // Only the first passes 1, as the arcs that begin an outline elsewhere do; the other three
    // continue its contour, which closePath then joins back to the start.
    vekGPUPathAddArc(p_builder, Vector2<float>(left, top), radii, 1, 180, 270);
    vekGPUPathAddArc(p_builder, Vector2<float>(right, top), radii, 0, 270, 360);
    vekGPUPathAddArc(p_builder, Vector2<float>(right, bottom), radii, 0, 0, 90);
    vekGPUPathAddArc(p_builder, Vector2<float>(left, bottom), radii, 0, 90, 180);
    p_builder.closePath();
}

// False when the arc needs more pieces than allowed.
bool_t addArcShape(GPUPathDataBuilder& p_builder, const Arc<float>& p_shape)
{
    const Vector2<float> origin = solvedOrigin(p_shape, 2 * p_shape.axis.x, 2 * p_shape.axis.y);
    const Vector2<float> centre(p_shape.axis.x - origin.x, p_shape.axis.y - origin.y);
    // The angles come from the shape, so the number of pieces varies and the result has to be
    // checked. The public function does the clean-up after a false.
    if (!vekGPUPathAddArc(p_builder, centre, p_shape.axis, 1, p_shape.startAngle, p_shape.endAngle)) {
        return 0;
    }
    // A closed arc is a wedge: a line from the arc's end to the centre, then the closing edge back
    // to the arc's start.
    if (p_shape.closed) {
        p_builder.lineTo(centre);
        p_builder.closePath();
    }
    return 1;
}

void addGraph(GPUPathDataBuilder& p_builder, const Graph2D<float>& p_shape)
{
    const size_t count = p_shape.values.getSize();
    // Both tests protect the divisions below: one value would make count - 1 zero, no value would
    // wrap it around, and an empty range would divide by zero. Nothing is drawn in these cases.
    if (count <= 1 || p_shape.maxRange == p_shape.minRange) {
        return;
    }
    const Vector2<float> origin = solvedOrigin(p_shape, p_shape.width, p_shape.height);
    const double height = p_shape.height;
    const double stepX = p_shape.width / static_cast<double>(count - 1);
    const double scale = height / (p_shape.maxRange - p_shape.minRange);
    for (size_t i = 0; i < count; ++i) {
        const double x = static_cast<double>(i) * stepX - origin.x;
        // Larger values lie higher, so y is measured back from the height. With height 20 and
        // range 0 to 10 the scale is 2: the value 10 gives y 0, 0 gives 20, and 15 gives -10, as
        // values are not clamped to the range.
        const double y = height - (p_shape.values.m_data[i] - p_shape.minRange) * scale - origin.y;
        const Vector2<float> point(static_cast<float>(x), static_cast<float>(y));
        if (i == 0) {
            p_builder.moveTo(point);
        } else {
            p_builder.lineTo(point);
        }
    }
}

// Draws every kind but the box region; false when the kind is not built or
// an arc exceeds its cap.
bool_t addShapeOutline(GPUPathDataBuilder& p_builder, Shape2D<float>& p_shape, uint32_t p_kind,
                       const Rect<float>& p_rect)
{
    // The casts below are unchecked; they hold because the caller read p_kind from this same
    // object.
    switch (p_kind) {
    case VEK_SHAPE2D_KIND_RECTANGLE: {
        const Rectangle<float>& shape = static_cast<const Rectangle<float>&>(p_shape);
        const Vector2<float> origin = solvedOrigin(shape, shape.width, shape.height);
        p_builder.addRectangle(Rect<float>(-origin.x, -origin.y, shape.width, shape.height));
        return 1;
    }
    case VEK_SHAPE2D_KIND_ROUNDED_RECTANGLE:
        addRoundedRectangle(p_builder, static_cast<const RoundedRectangle<float>&>(p_shape));
        return 1;
    case VEK_SHAPE2D_KIND_CIRCLE: {
        const Circle<float>& shape = static_cast<const Circle<float>&>(p_shape);
        const float diameter = 2 * shape.radius;
        const Vector2<float> origin = solvedOrigin(shape, diameter, diameter);
        const Vector2<float> centre(shape.radius - origin.x, shape.radius - origin.y);
        vekGPUPathAddArc(p_builder, centre, Vector2<float>(shape.radius, shape.radius), 1, 0, 360);
        p_builder.closePath();
        return 1;
    }
    case VEK_SHAPE2D_KIND_ELLIPSE: {
        const Ellipse<float>& shape = static_cast<const Ellipse<float>&>(p_shape);
        const Vector2<float> origin = solvedOrigin(shape, 2 * shape.axis.x, 2 * shape.axis.y);
        const Vector2<float> centre(shape.axis.x - origin.x, shape.axis.y - origin.y);
        vekGPUPathAddArc(p_builder, centre, shape.axis, 1, 0, 360);
        p_builder.closePath();
        return 1;
    }
    case VEK_SHAPE2D_KIND_ARC:
        return addArcShape(p_builder, static_cast<const Arc<float>&>(p_shape));
    case VEK_SHAPE2D_KIND_POLYGON: {
        const Polygon2D<float>& shape = static_cast<const Polygon2D<float>&>(p_shape);
        const Vector2<float> origin = solvedOrigin(shape, shape.width, shape.height);
        addPolyline(p_builder, shape.points.m_data, shape.points.getSize(), origin);
        p_builder.closePath();
        return 1;
    }
    case VEK_SHAPE2D_KIND_SPLINE: {
        // Only straight splines have an outline here.
        const Spline2D<float>& shape = static_cast<const Spline2D<float>&>(p_shape);
        if (shape.type == VEK_SPLINE_TYPE_LINEAR) {
            const Vector2<float> origin = solvedOrigin(shape, shape.width, shape.height);
            addPolyline(p_builder, shape.points.m_data, shape.points.getSize(), origin);
        }
        if (shape.closed) {
            p_builder.closePath();
        }
        return 1;
    }
    case VEK_SHAPE2D_KIND_EXT_SPLINE: {
        // Solved points joined by lines whatever the curve type.
        const ExtSpline2D<float>& shape = static_cast<const ExtSpline2D<float>&>(p_shape);
        // The points come from the converted spline, but the origin is still solved against the
        // shape's own width and height.
        Spline2D<float> solved;
        shape.toSpline2D(solved);
        const Vector2<float> origin = solvedOrigin(shape, shape.width, shape.height);
        addPolyline(p_builder, solved.points.m_data, solved.points.getSize(), origin);
        if (shape.closed) {
            p_builder.closePath();
        }
        return 1;
    }
    case VEK_SHAPE2D_KIND_PATH: {
        // The commands are solved against the reference rectangle.
        const Path2D<float>& shape = static_cast<const Path2D<float>&>(p_shape);
        vekGPUPathAddPath2D(p_builder, shape, p_rect, solvedOrigin(shape, shape.width, shape.height));
        return 1;
    }
    case VEK_SHAPE2D_KIND_GRAPH:
        addGraph(p_builder, static_cast<const Graph2D<float>&>(p_shape));
        return 1;
    // A 0 makes the caller empty the arrays. Kinds that are handled but draw nothing return 1
    // instead and are sorted out by the caller's final emptiness test.
    default:
        return 0;
    }
}

// Room for the segments of a shape built into an array without a buffer:
// four for the rectangle and the whole ellipses, one a point for a polygon,
// one a command for a path (arcs may take more, moves none); the other
// kinds grow as they go.
size_t expectedSegments(const Shape2D<float>& p_shape, uint32_t p_kind)
{
    // A polygon needs one segment a point because of its closing edge: three points give two lines
    // and the edge back to the first.
    switch (p_kind) {
    case VEK_SHAPE2D_KIND_RECTANGLE:
    case VEK_SHAPE2D_KIND_CIRCLE:
    case VEK_SHAPE2D_KIND_ELLIPSE:
        return 4;
    case VEK_SHAPE2D_KIND_POLYGON:
        return static_cast<const Polygon2D<float>&>(p_shape).points.getSize();
    case VEK_SHAPE2D_KIND_PATH:
        return static_cast<size_t>(static_cast<const Path2D<float>&>(p_shape).getCommands()->getSize());
    default:
        return 0;
    }
}

// The box records behind the path when the box passes every check.
bool_t isValidBoxRegion(const BoxRegion2D& p_region)
{
    const Rect<float>& outer = *p_region.getOuterRect();
    if (!vekGPUPathIsValidRoundedRect(outer, p_region.getOuterRadii())) {
        return 0;
    }
    const float cellSize = p_region.getCheckerCellSize();
    // Written as a negated range so that NaN is rejected together with negative and infinite
    // sizes. Zero is valid and means no checker.
    if (!(cellSize >= 0 && cellSize <= FLT_MAX)) {
        return 0;
    }
    if (!p_region.hasInnerRegion()) {
        return 1;
    }
    const Rect<float>& inner = *p_region.getInnerRect();
    if (!vekGPUPathIsValidRoundedRect(inner, p_region.getInnerRadii())) {
        return 0;
    }
    // The negated comparisons also turn away NaN positions.
    if (!(inner.x >= outer.x) || !(inner.y >= outer.y)) {
        return 0;
    }
    // The far edges are summed in double and get a slack of a millionth of the outer size, so
    // rounding does not reject an inner box that touches the outer one. An outer box at 0 with
    // width 1000 accepts an inner right edge up to about 1000.001.
    const double innerRight = static_cast<double>(inner.x) + inner.width;
    const double innerBottom = static_cast<double>(inner.y) + inner.height;
    const double outerRight = static_cast<double>(outer.x) + outer.width + outer.width * 0.000001;
    const double outerBottom = static_cast<double>(outer.y) + outer.height + outer.height * 0.000001;
    return innerRight <= outerRight && innerBottom <= outerBottom;
}

// Radii of corners 0 to 3 spread over p0..p3 as the shaders read them.
GPUPathSegment boxRecord(uint32_t p_type, const Vector2<float> p_radii[4], const Rect<float>& p_rect,
                         uint32_t p_contourIndex)
{
    GPUPathSegment record;
    record.type = p_type;
    // The x radii fill p0 and p1, the y radii p2 and p3. Corners (1, 2), (3, 4), (5, 6), (7, 8)
    // give p0 (1, 3), p1 (5, 7), p2 (2, 4) and p3 (6, 8).
    record.p0 = Vector2<float>(p_radii[0].x, p_radii[1].x);
    record.p1 = Vector2<float>(p_radii[2].x, p_radii[3].x);
    record.p2 = Vector2<float>(p_radii[0].y, p_radii[1].y);
    record.p3 = Vector2<float>(p_radii[2].y, p_radii[3].y);
    record.bounds = p_rect;
    record.contourIndex = p_contourIndex;
    return record;
}

bool_t buildBoxRegion(BoxRegion2D& p_region, const Rect<float>& p_rect, GPUPathData& p_data)
{
    // The path has to be built first, because that build empties p_data and would drop records
    // added earlier. If it yields no segment, no box record is added either.
    if (!extern_buildGPUPathDataFromShape2D(p_region.getPath(), p_rect, p_data)) {
        return 0;
    }
    if (!isValidBoxRegion(p_region)) {
        return 1;
    }
    p_data.segments.pushBack(
        boxRecord(VEK_GPU_PATH_SEGMENT_BOX, p_region.getOuterRadii(), *p_region.getOuterRect(), 1));
    const float cellSize = p_region.getCheckerCellSize();
    // The second record is added even without an inner region, so a valid box always puts two
    // records behind its path; contourIndex 0 then marks the inner one as absent.
    GPUPathSegment inner = boxRecord(cellSize > 0 ? VEK_GPU_PATH_SEGMENT_CHECKER_BOX : VEK_GPU_PATH_SEGMENT_BOX,
                                     p_region.getInnerRadii(), *p_region.getInnerRect(),
                                     p_region.hasInnerRegion() ? 1 : 0);
    if (cellSize > 0) {
        // The cell size takes the place of corner 0's x radius, so it must be written after
        // boxRecord has filled p0.
        inner.p0.x = cellSize;
    }
    p_data.segments.pushBack(inner);
    // Replaces the path's kind, which the nested build stored, only once both records are in
    // place.
    p_data.shapeType = VEK_GPU_PATH_SHAPE_BOX_REGION;
    return 1;
}

}  // namespace

bool_t extern_buildGPUPathDataFromShape2D(Shape2D<float>* p_shape, const Rect<float>& p_rect, GPUPathData& p_data)
{
    // Read once, so that opening and closing the arrays follow the same setting.
    const bool_t keep = vekGPUPathKeepsStorage();
    if (p_shape == nullptr) {
        p_data.clear();
        return 0;
    }
    const uint32_t kind = p_shape->getShapeType();
    if (kind == VEK_SHAPE2D_KIND_BOX_REGION) {
        // The build of the region's path starts by clearing p_data.
        if (!keep) {
            p_data.clear();
        }
        return buildBoxRegion(*static_cast<BoxRegion2D*>(p_shape), p_rect, p_data);
    }
    if (keep) {
        // The builder sets the bounds; the rest is set below.
        vekGPUPathOpenArray(p_data.contours, 0);
        // An array that is not plain loses its buffer when opened, so it counts as having none
        // here. The estimate is only worked out when it will be used.
        const bool_t hasBuffer = vekGPUPathIsPlainArray(p_data.segments) && p_data.segments.m_data != nullptr;
        vekGPUPathOpenArray(p_data.segments, hasBuffer ? 0 : expectedSegments(*p_shape, kind));
    } else {
        p_data.clear();
    }
    p_data.referenceRect = p_rect;
    p_data.shapeType = kind;
    GPUPathDataBuilder builder;
    builder.begin(&p_data);
    if (!addShapeOutline(builder, *p_shape, kind, p_rect)) {
        // Nothing of an arc over its cap stays behind.
        p_data.contours.clear();
        p_data.segments.clear();
        // The bounds are reset with the arrays, while referenceRect and shapeType keep the values
        // set above.
        p_data.bounds = Rect<float>();
        return 0;
    }
    builder.finish();
    if (keep) {
        // Contours go by whether one was ever added, not by their present count, because an array
        // that went back to 0 values still keeps one slot. Both arrays are closed after finish(),
        // since closing fits them to the size they have then.
        vekGPUPathCloseArray(p_data.contours, builder.hasAddedContour());
        vekGPUPathCloseArray(p_data.segments, !p_data.segments.isEmpty());
    }
    return !p_data.isEmpty();
}

}  // namespace vek
