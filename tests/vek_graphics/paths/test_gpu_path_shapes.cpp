// Shapes turned into GPU path data through the entry: each kind's outline,
// its placement by the solved origin, and the builds that fail.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "vek_common/geometry/vek_ext_spline2d.h"
#include "vek_common/geometry/vek_graph2d.h"
#include "vek_common/geometry/vek_point_shapes2d.h"
#include "vek_common/geometry/vek_polygon_hull2d.h"
#include "vek_common/geometry/vek_rectangle_shapes2d.h"
#include "vek_common/geometry/vek_round_shapes2d.h"
#include "vek_graphics/paths/vek_gpu_path_shapes.h"
#include "vek_graphics/paths/vek_test_gpu_path_checks.h"
#include "vek_graphics/paths/vek_test_gpu_path_points.h"

namespace test_gpu_path_shapes {

using namespace vek;
using namespace vek_test;

namespace {

typedef Vector2<float> V;

// The reference rectangle is carried into the data but does not move the outlines expected here: a
// centred shape lies around (0, 0), not around the middle of 640 by 480.
const Rect<float> kReference(0, 0, 640, 480);

// The two integers pick an anchor for each axis. With 0 on both and no offset, the shape's box
// starts at (0, 0) and extends towards positive x and y.
ExtVector2<float> cornerOrigin()
{
    return ExtVector2<float>(V(0, 0), 0, 0);
}

// Anchored at the centre of the shape's own box.
ExtVector2<float> centreOrigin()
{
    // The value 2 selects the middle of an axis, so the box moves back by half its size: a 100 by
    // 50 shape starts at (-50, -25).
    return ExtVector2<float>(V(0, 0), 2, 2);
}

// Callers name P explicitly. This matters for the graph values: {0, 10, 5} alone would deduce int
// and build an array of the wrong type.
template <typename P>
Array<P> pointsOf(std::initializer_list<P> p_points)
{
    Array<P> points;
    for (const P& point : p_points) {
        points.pushBack(point);
    }
    return points;
}

// The path as the list of its segment end points after the first start.
void expectPolyline(const GPUPathData& p_data, const std::vector<V>& p_points)
{
    // Needs at least one point, as the unsigned size() - 1 would wrap on an empty list. A closed
    // path has to repeat its first point at the end, so a rectangle is given as five points for
    // four segments. The check is fatal to keep the loop within the segments, but it returns only
    // from this helper, and the calling test goes on.
    ASSERT_EQ(p_points.size() - 1, p_data.segments.getSize());
    for (size_t i = 0; i + 1 < p_points.size(); ++i) {
        const GPUPathSegment& segment = p_data.segments.m_data[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(0u, segment.type);
        // Each end point is checked again as the start of the next segment, so a gap between
        // neighbours fails too. The comparison is exact.
        expectPointEq(segment.p0, p_points[i].x, p_points[i].y);
        expectPointEq(segment.p1, p_points[i + 1].x, p_points[i + 1].y);
    }
}

// The cubic segments of the path, in order.
std::vector<GPUPathSegment> cubicsOf(const GPUPathData& p_data)
{
    // Holds copies, so the result does not depend on the path data afterwards.
    std::vector<GPUPathSegment> cubics;
    for (size_t i = 0; i < p_data.segments.getSize(); ++i) {
        if (p_data.segments.m_data[i].type == 1) {
            cubics.push_back(p_data.segments.m_data[i]);
        }
    }
    return cubics;
}

}  // namespace

TEST(GPUPathShapes, ARectangleIsPlacedByItsOrigin)
{
    struct Case {
        ExtVector2<float> m_origin;
        float m_x;
        float m_y;
    };
    // The last two numbers are the expected top left corner: -50 is half of the width 100, and -25
    // half of the height 50.
    const Case cases[] = {{cornerOrigin(), 0, 0}, {centreOrigin(), -50, -25}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_x);
        Rectangle<float> shape(item.m_origin, 100, 50);
        GPUPathData data;
        ASSERT_TRUE(extern_buildGPUPathDataFromShape2D(&shape, kReference, data));
        expectGPUPathInvariants(data);
        EXPECT_EQ(1u, data.shapeType);
        expectRectEq(data.referenceRect, 0, 0, 640, 480);
        const float x = item.m_x;
        const float y = item.m_y;
        // The outline goes along the top edge first, then down the right side, back along the
        // bottom and up to the start. The fourth line is a real segment, not something implied by
        // the closed flag.
        expectPolyline(data, {V(x, y), V(x + 100, y), V(x + 100, y + 50), V(x, y + 50), V(x, y)});
        ASSERT_EQ(1u, data.contours.getSize());
        EXPECT_EQ(1u, data.contours.m_data[0].closed);
        expectRectEq(data.bounds, x, y, 100, 50);
    }
}

// Four quarter pieces from angle 0, the last ending on the start point, so
// that no closing line follows.
TEST(GPUPathShapes, CirclesAndEllipsesAreFourCubics)
{
    struct Case {
        Shape2D<float>* m_shape;
        uint32_t m_type;
        double m_points[4][2];
    };
    // The cases below hold pointers to these locals, so the shapes have to be declared first and
    // outlive the loop.
    Circle<float> circle(cornerOrigin(), 10);
    Ellipse<float> ellipse(cornerOrigin(), V(20, 10));
    Circle<float> centred(centreOrigin(), 10);
    // The points are where each quarter starts. For the first circle the box is 20 by 20, which
    // puts the centre at (10, 10): angle 0 gives (20, 10) and the next quarter (10, 20), as y
    // grows downwards. The ellipse has radii 20 and 10, so its centre is (20, 10) and its first
    // point (40, 10).
    const Case cases[] = {
        {&circle, 3, {{20, 10}, {10, 20}, {0, 10}, {10, 0}}},
        {&ellipse, 4, {{40, 10}, {20, 20}, {0, 10}, {20, 0}}},
        {&centred, 3, {{10, 0}, {0, 10}, {-10, 0}, {0, -10}}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_type);
        GPUPathData data;
        ASSERT_TRUE(extern_buildGPUPathDataFromShape2D(item.m_shape, kReference, data));
        expectGPUPathInvariants(data);
        EXPECT_EQ(item.m_type, data.shapeType);
        ASSERT_EQ(4u, data.segments.getSize());
        ASSERT_EQ(1u, data.contours.getSize());
        EXPECT_EQ(1u, data.contours.m_data[0].closed);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(1u, data.segments.m_data[i].type);
            // Compared with a tolerance, because these points come from rounded trigonometry.
            expectPointNear(data.segments.m_data[i].p0, item.m_points[i][0], item.m_points[i][1]);
        }
        // Exactly, though the centred circle's last angle rounds off zero.
        expectPointEq(data.segments.m_data[3].p3, data.segments.m_data[0].p0.x, data.segments.m_data[0].p0.y);
    }
}

// Corners of radius min(filletRadius, half the shorter side); without a
// fillet, or with a radius of 0 or below, a plain rectangle.
TEST(GPUPathShapes, RoundedRectangleClampsItsRadius)
{
    struct Case {
        bool_t m_fillet;
        float m_radius;
        float m_expected;  // 0: a plain rectangle
    };
    // The shorter side is 50, so a radius of 40 is cut to 25 while 10 is kept. A NaN radius also
    // has to end up as 25, not spread into the coordinates. The last three rows give a plain
    // rectangle: fillet off, radius zero and radius negative.
    const Case cases[] = {{1, 40, 25},
                          {1, 10, 10},
                          {1, std::numeric_limits<float>::quiet_NaN(), 25},
                          {0, 10, 0},
                          {1, 0, 0},
                          {1, -3, 0}};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_radius);
        RoundedRectangle<float> shape(cornerOrigin(), 100, 50, item.m_fillet, item.m_radius);
        GPUPathData data;
        ASSERT_TRUE(extern_buildGPUPathDataFromShape2D(&shape, kReference, data));
        expectGPUPathInvariants(data);
        // The code stays that of a rounded rectangle even when the outline is a plain one.
        EXPECT_EQ(2u, data.shapeType);
        ASSERT_EQ(1u, data.contours.getSize());
        EXPECT_EQ(1u, data.contours.m_data[0].closed);
        if (item.m_expected == 0) {
            expectRectEq(data.bounds, 0, 0, 100, 50);
            expectPolyline(data, {V(0, 0), V(100, 0), V(100, 50), V(0, 50), V(0, 0)});
            continue;
        }
        expectPointNear(V(data.bounds.x, data.bounds.y), 0, 0);
        expectPointNear(V(data.bounds.width, data.bounds.height), 100, 50);
        const double r = item.m_expected;
        // The corners are picked out by type and not by index, because the straight edges between
        // them depend on the radius: at 25 the left and right edges have no length left.
        const std::vector<GPUPathSegment> cubics = cubicsOf(data);
        ASSERT_EQ(4u, cubics.size());
        // Start and end of each corner, from the top left one round by way of the top right. With
        // r = 10 the first runs from (0, 10) to (10, 0) and the second from (90, 0) to (100, 10).
        const double ends[4][2][2] = {{{0, r}, {r, 0}},
                                      {{100 - r, 0}, {100, r}},
                                      {{100, 50 - r}, {100 - r, 50}},
                                      {{r, 50}, {0, 50 - r}}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            expectPointNear(cubics[i].p0, ends[i][0][0], ends[i][0][1]);
            expectPointNear(cubics[i].p3, ends[i][1][0], ends[i][1][1]);
        }
        // The contour starts where the first corner does, on the left edge and not at the box
        // corner.
        expectPointNear(data.contours.m_data[0].startPoint, 0, r);
    }
}

// From the smaller angle to the larger; a closed arc is a pie slice.
TEST(GPUPathShapes, ArcsRunFromTheSmallerAngle)
{
    for (bool_t closed : {0, 1}) {
        SCOPED_TRACE(closed);
        // The angles are in degrees and given in reverse on purpose. The path still runs from 90
        // to 270, a sweep of 180 that makes two quarter pieces. Around the centre (10, 10) they
        // pass through (10, 20), (0, 10) and (10, 0).
        Arc<float> shape(cornerOrigin(), V(10, 10), 270, 90, closed);
        GPUPathData data;
        ASSERT_TRUE(extern_buildGPUPathDataFromShape2D(&shape, kReference, data));
        expectGPUPathInvariants(data);
        EXPECT_EQ(5u, data.shapeType);
        ASSERT_EQ(1u, data.contours.getSize());
        EXPECT_EQ(closed ? 1u : 0u, data.contours.m_data[0].closed);
        // Closing adds two lines, one from the arc's end to the centre and one back to its start,
        // so 2 becomes 4.
        ASSERT_EQ(closed ? 4u : 2u, data.segments.getSize());
        expectPointNear(data.segments.m_data[0].p0, 10, 20);
        expectPointNear(data.segments.m_data[0].p3, 0, 10);
        expectPointNear(data.segments.m_data[1].p3, 10, 0);
        if (closed) {
            EXPECT_EQ(0u, data.segments.m_data[2].type);
            // The centre is compared exactly, whereas the return to the arc's start allows for
            // rounding.
            expectPointEq(data.segments.m_data[2].p1, 10, 10);
            EXPECT_EQ(0u, data.segments.m_data[3].type);
            expectPointNear(data.segments.m_data[3].p1, 10, 20);
        }
    }
}

// An empty sweep, a zero or non-finite radius, a non-finite angle: no
// segment. A sweep over 4,096 quarter pieces fails and leaves no segment;
// exactly 4,096 pieces still build.
TEST(GPUPathShapes, ArcsWithoutOutlineOrOverTheCapFail)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        V m_axis;
        float m_start;
        float m_end;
        bool_t m_closed;
        size_t m_segments;
    };
    // The cap is 4,096 pieces of 90 degrees, which is 368,640 degrees. Floats of that size are
    // 1/32 apart, so 368640.03f is the very next one and needs a 4,097th piece. The row that
    // reaches the cap is open, so its count has no closing lines in it. A closed arc with equal
    // angles gives nothing either, not even the two lines to the centre.
    const Case cases[] = {
        {V(10, 10), 0, 0, 0, 0},
        {V(10, 10), 45, 45, 1, 0},
        {V(0, 10), 0, 90, 1, 0},
        {V(nan, 10), 0, 90, 0, 0},
        {V(10, inf), 0, 90, 0, 0},
        {V(10, 10), nan, 90, 0, 0},
        {V(10, 10), 0, inf, 1, 0},
        {V(10, 10), -inf, 0, 0, 0},
        {V(10, 10), 0, 1e30f, 1, 0},
        {V(10, 10), -1e30f, 1e30f, 0, 0},
        {V(10, 10), 0, 368640.03f, 0, 0},
        {V(10, 10), 0, 368640, 0, 4096},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(::testing::Message() << item.m_axis.x << " " << item.m_axis.y << " " << item.m_start << " "
                                          << item.m_end);
        Arc<float> shape(cornerOrigin(), item.m_axis, item.m_start, item.m_end, item.m_closed);
        GPUPathData data;
        // The return value has to agree with the count: true exactly when segments are expected.
        EXPECT_EQ(item.m_segments != 0, extern_buildGPUPathDataFromShape2D(&shape, kReference, data));
        EXPECT_EQ(item.m_segments, data.segments.getSize());
        // The code is recorded even when the build fails, so it alone does not show that there is
        // an outline.
        EXPECT_EQ(5u, data.shapeType);
        if (item.m_segments == 0) {
            EXPECT_EQ(0u, data.contours.getSize());
            continue;
        }
        expectGPUPathInvariants(data);
    }
}

TEST(GPUPathShapes, PolygonsAreClosedPolylines)
{
    // The points are relative to the polygon's 10 by 20 box. Centring subtracts (5, 10), so (5,
    // 20) becomes (0, 10).
    Polygon2D<float> triangle(centreOrigin(), 10, 20, pointsOf<V>({V(0, 0), V(10, 0), V(5, 20)}));
    GPUPathData data;
    ASSERT_TRUE(extern_buildGPUPathDataFromShape2D(&triangle, kReference, data));
    expectGPUPathInvariants(data);
    EXPECT_EQ(6u, data.shapeType);
    expectPolyline(data, {V(-5, -10), V(5, -10), V(0, 10), V(-5, -10)});
    EXPECT_EQ(1u, data.contours.m_data[0].closed);

    // One point gives no segment. The data still holds the triangle at this call, so the checks
    // also show that a failed build drops the earlier path.
    Polygon2D<float> single(cornerOrigin(), 10, 10, pointsOf<V>({V(3, 4)}));
    EXPECT_FALSE(extern_buildGPUPathDataFromShape2D(&single, kReference, data));
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(0u, data.contours.getSize());
    // The bounds are still taken from the lone point, so data can be empty and yet have bounds
    // away from the origin.
    expectRectEq(data.bounds, 3, 4, 0, 0);
    Polygon2D<float> empty(cornerOrigin(), 10, 10, Array<V>());
    EXPECT_FALSE(extern_buildGPUPathDataFromShape2D(&empty, kReference, data));
}

TEST(GPUPathShapes, StraightSplinesAreDrawnCurvedOnesAreNot)
{
    const Array<V> points = pointsOf<V>({V(0, 0), V(10, 0), V(10, 10)});
    GPUPathData data;
    // The last argument is the closed flag. Open, three points give two lines; closed, a third
    // line leads back to the first point.
    Spline2D<float> open(cornerOrigin(), 10, 10, VEK_SPLINE_TYPE_LINEAR, points, 0);
    ASSERT_TRUE(extern_buildGPUPathDataFromShape2D(&open, kReference, data));
    expectGPUPathInvariants(data);
    EXPECT_EQ(7u, data.shapeType);
    expectPolyline(data, {V(0, 0), V(10, 0), V(10, 10)});
    EXPECT_EQ(0u, data.contours.m_data[0].closed);

    Spline2D<float> closed(cornerOrigin(), 10, 10, VEK_SPLINE_TYPE_LINEAR, points, 1);
    ASSERT_TRUE(extern_buildGPUPathDataFromShape2D(&closed, kReference, data));
    expectGPUPathInvariants(data);
    expectPolyline(data, {V(0, 0), V(10, 0), V(10, 10), V(0, 0)});
    EXPECT_EQ(1u, data.contours.m_data[0].closed);

    // Only the curve type differs from the spline before, and that alone makes the build fail. The
    // previous outline is dropped, while the code 7 remains.
    Spline2D<float> curved(cornerOrigin(), 10, 10, VEK_SPLINE_TYPE_CUBIC, points, 1);
    EXPECT_FALSE(extern_buildGPUPathDataFromShape2D(&curved, kReference, data));
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(7u, data.shapeType);
}

// Anchored points are solved against the spline's box, then joined by lines
// whatever the curve type.
TEST(GPUPathShapes, ExtSplinesJoinTheirSolvedPoints)
{
    // Anchor 1 measures from the far edge and 2 from the middle. In the 100 by 50 box the points
    // solve to (0, 0), (100 - 10, 0) = (90, 0) and (50, 25 + 5) = (50, 30). The centred origin
    // then subtracts (50, 25), giving (-50, -25), (40, -25) and (0, 5).
    const Array<ExtVector2<float>> points = pointsOf<ExtVector2<float>>(
        {ExtVector2<float>(V(0, 0), 0, 0), ExtVector2<float>(V(-10, 0), 1, 0), ExtVector2<float>(V(0, 5), 2, 2)});
    // The same cubic type that makes a plain spline fail is accepted here.
    ExtSpline2D<float> shape(centreOrigin(), 100, 50, VEK_SPLINE_TYPE_CUBIC, points, 1);
    GPUPathData data;
    ASSERT_TRUE(extern_buildGPUPathDataFromShape2D(&shape, kReference, data));
    expectGPUPathInvariants(data);
    EXPECT_EQ(8u, data.shapeType);
    expectPolyline(data, {V(-50, -25), V(40, -25), V(0, 5), V(-50, -25)});
    EXPECT_EQ(1u, data.contours.m_data[0].closed);
}

// minRange on the bottom edge, maxRange on the top, left open.
TEST(GPUPathShapes, GraphsAreOpenPolylines)
{
    // Three values spread over the width of 100 land at x = 0, 50 and 100. The height is 50 * (1 -
    // value / 10): 0 gives 50, 10 gives 0 and 5 gives 25. The quadratic setting changes nothing,
    // as the points are joined by straight lines.
    Graph2D<float> graph(cornerOrigin(), 100, 50, 0, 10, VEK_GRAPH_INTERPOLATION_QUADRATIC,
                         pointsOf<double>({0, 10, 5}));
    GPUPathData data;
    ASSERT_TRUE(extern_buildGPUPathDataFromShape2D(&graph, kReference, data));
    expectGPUPathInvariants(data);
    EXPECT_EQ(10u, data.shapeType);
    expectPolyline(data, {V(0, 50), V(50, 0), V(100, 25)});
    EXPECT_EQ(0u, data.contours.m_data[0].closed);

    // A single value has no second point to draw a line to.
    Graph2D<float> lone(cornerOrigin(), 100, 50, 0, 10, VEK_GRAPH_INTERPOLATION_LINEAR, pointsOf<double>({5}));
    EXPECT_FALSE(extern_buildGPUPathDataFromShape2D(&lone, kReference, data));
    // With equal range ends there is no span to scale the values by, so the build is refused
    // before any point is placed, and the bounds stay zero.
    Graph2D<float> flat(cornerOrigin(), 100, 50, 3, 3, VEK_GRAPH_INTERPOLATION_LINEAR, pointsOf<double>({1, 2}));
    EXPECT_FALSE(extern_buildGPUPathDataFromShape2D(&flat, kReference, data));
    EXPECT_TRUE(data.isEmpty());
    expectRectEq(data.bounds, 0, 0, 0, 0);
}

// No shape leaves the cleared data; the base class and a polygon hull keep
// only the reference rectangle and their code.
TEST(GPUPathShapes, ShapesWithoutOutlineFail)
{
    GPUPathData data;
    Rectangle<float> rectangle(cornerOrigin(), 4, 4);
    // Fills the data first, so that the zeros below come from the failed call and not from a fresh
    // object.
    ASSERT_TRUE(extern_buildGPUPathDataFromShape2D(&rectangle, kReference, data));
    EXPECT_FALSE(extern_buildGPUPathDataFromShape2D(nullptr, kReference, data));
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(0u, data.contours.getSize());
    EXPECT_EQ(0u, data.shapeType);
    expectRectEq(data.referenceRect, 0, 0, 0, 0);
    expectRectEq(data.bounds, 0, 0, 0, 0);

    Shape2D<float> base;
    PolygonHull2D<float> hull;
    // The hull is given a valid triangle, so its failure comes from the kind of shape and not from
    // missing points.
    hull.points = pointsOf<V>({V(0, 0), V(1, 0), V(0, 1)});
    struct Case {
        Shape2D<float>* m_shape;
        uint32_t m_type;
    };
    for (const Case& item : {Case{&base, 0}, Case{&hull, 11}}) {
        // Rebuilt for each case, so that leftovers of the rectangle would be noticed.
        ASSERT_TRUE(extern_buildGPUPathDataFromShape2D(&rectangle, kReference, data));
        // A reference rectangle other than kReference shows that the failing call stores its own
        // argument and does not keep the one from the build before.
        EXPECT_FALSE(extern_buildGPUPathDataFromShape2D(item.m_shape, Rect<float>(1, 2, 3, 4), data));
        EXPECT_TRUE(data.isEmpty());
        EXPECT_EQ(0u, data.contours.getSize());
        EXPECT_EQ(item.m_type, data.shapeType);
        expectRectEq(data.referenceRect, 1, 2, 3, 4);
    }
}

}  // namespace test_gpu_path_shapes
