// The GPU path data builder: contours opened by moves, dropped when empty,
// closed with a line back to the start, and the three sets of bounds.
#include <gtest/gtest.h>

#include "vek_graphics/paths/vek_gpu_path_data_builder.h"
#include "vek_graphics/paths/vek_test_gpu_path_checks.h"
#include "vek_graphics/paths/vek_test_gpu_path_points.h"

namespace test_gpu_path_data_builder {

using namespace vek;
using namespace vek_test;

namespace {

typedef Vector2<float> V;

}  // namespace

TEST(GPUPathDataBuilder, BeginThenFinishLeavesNothingWithZeroBounds)
{
    GPUPathData data;
    data.bounds = Rect<float>(1, 2, 3, 4);
    GPUPathDataBuilder builder;
    builder.begin(&data);
    builder.finish();
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(0u, data.contours.getSize());
    expectRectEq(data.bounds, 0, 0, 0, 0);
}

// A lone move leaves no contour, but its point stays in the bounds.
TEST(GPUPathDataBuilder, ALoneMoveLeavesOnlyItsBounds)
{
    GPUPathData data;
    GPUPathDataBuilder builder;
    builder.begin(&data);
    builder.moveTo(V(3, -4));
    builder.finish();
    EXPECT_EQ(0u, data.contours.getSize());
    EXPECT_EQ(0u, data.segments.getSize());
    expectRectEq(data.bounds, 3, -4, 0, 0);
}

// A rectangle drawn by hand and by addRectangle: four lines, the fourth
// back to the start, one closed contour.
TEST(GPUPathDataBuilder, ARectangleIsOneClosedContourOfFourLines)
{
    for (int byHand = 0; byHand < 2; ++byHand) {
        SCOPED_TRACE(byHand);
        GPUPathData data;
        GPUPathDataBuilder builder;
        builder.begin(&data);
        if (byHand) {
            builder.moveTo(V(0, 0));
            builder.lineTo(V(10, 0));
            builder.lineTo(V(10, 5));
            builder.lineTo(V(0, 5));
            builder.closePath();
        } else {
            builder.addRectangle(Rect<float>(0, 0, 10, 5));
        }
        builder.finish();
        expectGPUPathInvariants(data);
        ASSERT_EQ(1u, data.contours.getSize());
        const GPUPathContour& contour = data.contours.m_data[0];
        EXPECT_EQ(0u, contour.firstSegment);
        EXPECT_EQ(4u, contour.segmentsCount);
        EXPECT_EQ(1u, contour.closed);
        expectPointEq(contour.startPoint, 0, 0);
        expectPointEq(contour.endPoint, 0, 0);
        expectRectEq(contour.bounds, 0, 0, 10, 5);
        expectRectEq(data.bounds, 0, 0, 10, 5);
        ASSERT_EQ(4u, data.segments.getSize());
        const V ends[4] = {V(10, 0), V(10, 5), V(0, 5), V(0, 0)};
        V start(0, 0);
        for (int i = 0; i < 4; ++i) {
            const GPUPathSegment& segment = data.segments.m_data[i];
            EXPECT_EQ(0u, segment.type);
            expectPointEq(segment.p0, start.x, start.y);
            expectPointEq(segment.p1, ends[i].x, ends[i].y);
            expectPointEq(segment.p2, ends[i].x, ends[i].y);
            expectPointEq(segment.p3, ends[i].x, ends[i].y);
            start = ends[i];
        }
    }
}

TEST(GPUPathDataBuilder, CloseAtTheStartAddsNoSegment)
{
    GPUPathData data;
    GPUPathDataBuilder builder;
    builder.begin(&data);
    builder.moveTo(V(0, 0));
    builder.lineTo(V(4, 0));
    builder.lineTo(V(4, 4));
    builder.lineTo(V(0, 0));
    builder.closePath();
    // A second close finds no open contour.
    builder.closePath();
    builder.finish();
    expectGPUPathInvariants(data);
    EXPECT_EQ(3u, data.segments.getSize());
    ASSERT_EQ(1u, data.contours.getSize());
    EXPECT_EQ(1u, data.contours.m_data[0].closed);
}

// moveTo(a), moveTo(b), lineTo(c): one contour from b to c; the bounds
// still hold a.
TEST(GPUPathDataBuilder, AMoveAfterAMoveDropsTheFirstContour)
{
    GPUPathData data;
    GPUPathDataBuilder builder;
    builder.begin(&data);
    builder.moveTo(V(-5, 8));
    builder.moveTo(V(1, 1));
    builder.lineTo(V(3, 2));
    builder.finish();
    expectGPUPathInvariants(data);
    ASSERT_EQ(1u, data.contours.getSize());
    expectPointEq(data.contours.m_data[0].startPoint, 1, 1);
    EXPECT_EQ(0u, data.contours.m_data[0].closed);
    EXPECT_EQ(0u, data.segments.m_data[0].contourIndex);
    expectRectEq(data.bounds, -5, 1, 8, 7);
}

// Without a current point a line or curve only moves to its end: at the
// start, and after a close.
TEST(GPUPathDataBuilder, DrawingWithoutACurrentPointMoves)
{
    GPUPathData data;
    GPUPathDataBuilder builder;
    builder.begin(&data);
    builder.lineTo(V(2, 3));
    EXPECT_EQ(0u, data.segments.getSize());
    ASSERT_EQ(1u, data.contours.getSize());
    expectPointEq(data.contours.m_data[0].startPoint, 2, 3);
    builder.lineTo(V(4, 3));
    builder.closePath();
    // The control points of a curve that only moves are dropped.
    builder.cubicTo(V(100, 100), V(-100, -100), V(7, 7));
    builder.lineTo(V(8, 7));
    builder.finish();
    expectGPUPathInvariants(data);
    ASSERT_EQ(2u, data.contours.getSize());
    EXPECT_EQ(1u, data.contours.m_data[0].closed);
    EXPECT_EQ(2u, data.contours.m_data[0].segmentsCount);
    EXPECT_EQ(0u, data.contours.m_data[1].closed);
    EXPECT_EQ(2u, data.contours.m_data[1].firstSegment);
    expectPointEq(data.contours.m_data[1].startPoint, 7, 7);
    EXPECT_EQ(1u, data.segments.m_data[2].contourIndex);
    expectRectEq(data.bounds, 2, 3, 6, 4);
}

// The quadratic control point raised by the float 0.6666667.
TEST(GPUPathDataBuilder, AQuadraticBecomesACubic)
{
    GPUPathData data;
    GPUPathDataBuilder builder;
    builder.begin(&data);
    builder.moveTo(V(0, 0));
    builder.quadTo(V(1, 1), V(2, 0));
    builder.finish();
    expectGPUPathInvariants(data);
    ASSERT_EQ(1u, data.segments.getSize());
    const GPUPathSegment& segment = data.segments.m_data[0];
    EXPECT_EQ(1u, segment.type);
    const float third = 0.6666667f;
    expectPointEq(segment.p1, third, third);
    expectPointEq(segment.p2, 2.0f - third, third);
    expectPointNear(segment.p1, 2.0 / 3, 2.0 / 3, 1e-6);
    expectPointNear(segment.p2, 4.0 / 3, 2.0 / 3, 1e-6);
    expectPointEq(segment.p3, 2, 0);
}

// Bounds come from control points, not from the curve's extent.
TEST(GPUPathDataBuilder, ControlPointsWidenTheBounds)
{
    GPUPathData data;
    GPUPathDataBuilder builder;
    builder.begin(&data);
    builder.moveTo(V(0, 0));
    builder.cubicTo(V(-3, 10), V(13, -6), V(10, 0));
    builder.lineTo(V(10, 2));
    builder.finish();
    expectGPUPathInvariants(data);
    expectRectEq(data.segments.m_data[0].bounds, -3, -6, 16, 16);
    expectRectEq(data.contours.m_data[0].bounds, -3, -6, 16, 16);
    expectRectEq(data.bounds, -3, -6, 16, 16);
    expectRectEq(data.segments.m_data[1].bounds, 10, 0, 0, 2);
}

// A contour ended open keeps its segments; the next line starts a new
// contour instead of joining the ended one.
TEST(GPUPathDataBuilder, EndContourKeepsSegmentsOpen)
{
    GPUPathData data;
    GPUPathDataBuilder builder;
    builder.begin(&data);
    builder.moveTo(V(0, 0));
    builder.lineTo(V(1, 0));
    builder.endContour(0);
    builder.lineTo(V(2, 0));
    builder.lineTo(V(3, 0));
    builder.finish();
    expectGPUPathInvariants(data);
    ASSERT_EQ(2u, data.contours.getSize());
    EXPECT_EQ(0u, data.contours.m_data[0].closed);
    EXPECT_EQ(1u, data.contours.m_data[0].segmentsCount);
    expectPointEq(data.contours.m_data[1].startPoint, 2, 0);
    EXPECT_EQ(1u, builder.getLastContourIndex());
}

}  // namespace test_gpu_path_data_builder
