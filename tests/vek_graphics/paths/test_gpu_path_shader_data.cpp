// GPU path data packed into the shader records: field by field, in order,
// refused without segments or contours, rebuilt from scratch on each call.
#include <gtest/gtest.h>

#include "vek_common/geometry/vek_graph2d.h"
#include "vek_common/geometry/vek_rectangle_shapes2d.h"
#include "vek_graphics/paths/vek_gpu_path_data_builder.h"
#include "vek_graphics/paths/vek_gpu_path_shader_data.h"
#include "vek_graphics/paths/vek_gpu_path_shapes.h"
#include "vek_graphics/paths/vek_test_gpu_path_checks.h"

namespace test_gpu_path_shader_data {

using namespace vek;
using namespace vek_test;

namespace {

typedef Vector2<float> V;

// Compares exactly, without a tolerance, so it suits only values that floats hold exactly, such as
// the whole numbers used here. The checks are not fatal: a wrong x still lets y, z and w be
// reported.
void expectVector(const Vector4<float>& p_vector, float p_x, float p_y, float p_z, float p_w)
{
    EXPECT_EQ(p_x, p_vector.x);
    EXPECT_EQ(p_y, p_vector.y);
    EXPECT_EQ(p_z, p_vector.z);
    EXPECT_EQ(p_w, p_vector.w);
}

GPUPathData rectangleData()
{
    Rectangle<float> shape(ExtVector2<float>(V(0, 0), 0, 0), 100, 50);
    GPUPathData data;
    // EXPECT rather than ASSERT, because a fatal check returns without a value and cannot be used
    // in a function that returns data. After a failure the caller still receives whatever was
    // built.
    EXPECT_TRUE(extern_buildGPUPathDataFromShape2D(&shape, Rect<float>(), data));
    expectGPUPathInvariants(data);
    return data;
}

}  // namespace

TEST(GPUPathShaderData, ARectangleGivesOneContourAndFourLines)
{
    const GPUPathData data = rectangleData();
    Array<GPUPathContourShaderData> contours;
    Array<GPUPathSegmentShaderData> segments;
    ASSERT_TRUE(extern_buildGPUPathShaderData(data, contours, segments));
    ASSERT_EQ(1u, contours.getSize());
    const GPUPathContourShaderData& contour = contours.m_data[0];
    // Bounds are packed as x, y, width, height. In startEnd both points are (0, 0), because the
    // closed outline ends where it began.
    expectVector(contour.bounds, 0, 0, 100, 50);
    expectVector(contour.startEnd, 0, 0, 0, 0);
    EXPECT_EQ(0u, contour.firstSegment);
    EXPECT_EQ(4u, contour.segmentsCount);
    EXPECT_EQ(1u, contour.closed);
    EXPECT_EQ(0u, contour.reserved0);
    ASSERT_EQ(4u, segments.getSize());
    // The zero type marks a line. The reserved words are checked too, as they are part of the
    // texel that the shader reads.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(0u, segments.m_data[i].type);
        EXPECT_EQ(0u, segments.m_data[i].contourIndex);
        EXPECT_EQ(0u, segments.m_data[i].reserved0);
        EXPECT_EQ(0u, segments.m_data[i].reserved1);
    }
    // The fourth line closes the outline from (0, 50) to (0, 0), so its box has no width and a
    // height of 50. Segment 1 is the right edge, running from (100, 0) to (100, 50).
    const GPUPathSegmentShaderData& last = segments.m_data[3];
    expectVector(last.p0p1, 0, 50, 0, 0);
    expectVector(last.p2p3, 0, 0, 0, 0);
    expectVector(last.bounds, 0, 0, 0, 50);
    expectVector(segments.m_data[1].p0p1, 100, 0, 100, 50);
}

// The third texel of a contour record: (firstSegment, segmentsCount,
// closed as 0 or 1, 0).
TEST(GPUPathShaderData, TheClosedWordIsZeroOrOne)
{
    GPUPathData data;
    Array<double> values;
    values.pushBack(1);
    values.pushBack(2);
    values.pushBack(3);
    // Three values give two lines in one open contour, which supplies the row with a closed word
    // of 0.
    Graph2D<float> graph(ExtVector2<float>(V(0, 0), 0, 0), 10, 10, 0, 3, VEK_GRAPH_INTERPOLATION_LINEAR, values);
    ASSERT_TRUE(extern_buildGPUPathDataFromShape2D(&graph, Rect<float>(), data));
    // A second contour, closed with a flag byte other than 1.
    GPUPathContour contour = data.contours.m_data[0];
    // The graph's segments take indices 0 and 1, so the second contour starts at 2. The segment
    // pushed below lands at that index and names contour 1, which keeps both directions of the
    // link in agreement.
    contour.firstSegment = 2;
    contour.segmentsCount = 1;
    // The flag 7 has to come out as 1: the packer normalises any non-zero byte here instead of
    // copying it.
    contour.closed = 7;
    data.contours.pushBack(contour);
    GPUPathSegment segment = data.segments.m_data[0];
    segment.contourIndex = 1;
    data.segments.pushBack(segment);
    Array<GPUPathContourShaderData> contours;
    Array<GPUPathSegmentShaderData> segments;
    ASSERT_TRUE(extern_buildGPUPathShaderData(data, contours, segments));
    ASSERT_EQ(2u, contours.getSize());
    // One row per contour: the open graph starts at 0 with two segments, the added contour starts
    // at 2 with one.
    const uint32_t expected[2][4] = {{0, 2, 0, 0}, {2, 1, 1, 0}};
    for (int i = 0; i < 2; ++i) {
        const GPUPathContourShaderData& record = contours.m_data[i];
        const uint32_t texel[4] = {record.firstSegment, record.segmentsCount, record.closed, record.reserved0};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(expected[i][k], texel[k]) << i << " " << k;
        }
    }
    EXPECT_EQ(1u, segments.m_data[2].contourIndex);
}

// Segments without contours or contours without segments: false, both
// outputs emptied.
TEST(GPUPathShaderData, DataWithoutSegmentsOrContoursIsRefused)
{
    const GPUPathData full = rectangleData();
    // The copies own their arrays: clearing one leaves full intact, and the loop still builds from
    // it.
    GPUPathData noContours = full;
    noContours.contours.clear();
    GPUPathData noSegments = full;
    noSegments.segments.clear();
    for (const GPUPathData* data : {&noContours, &noSegments}) {
        Array<GPUPathContourShaderData> contours;
        Array<GPUPathSegmentShaderData> segments;
        // A successful build fills both outputs first, so the emptiness checked after the refusal
        // comes from the refused call. The null pointers show that the storage is released as
        // well, not just the size reset.
        ASSERT_TRUE(extern_buildGPUPathShaderData(full, contours, segments));
        EXPECT_FALSE(extern_buildGPUPathShaderData(*data, contours, segments));
        EXPECT_EQ(0u, contours.getSize());
        EXPECT_EQ(0u, segments.getSize());
        EXPECT_EQ(nullptr, contours.getData());
        EXPECT_EQ(nullptr, segments.getData());
    }
}

TEST(GPUPathShaderData, ASecondCallLeavesOnlyItsOwnResult)
{
    GPUPathData data = rectangleData();
    Array<GPUPathContourShaderData> contours;
    Array<GPUPathSegmentShaderData> segments;
    // Leaves one contour and four segments in the outputs. If the next call appended to them, it
    // would end with two contours and five segments.
    ASSERT_TRUE(extern_buildGPUPathShaderData(data, contours, segments));
    GPUPathDataBuilder builder;
    data.clear();
    // The builder writes into data through this pointer, so data has to stay alive and in place
    // until finish. The old path is cleared beforehand, and moveTo sets the start that lineTo
    // draws from.
    builder.begin(&data);
    builder.moveTo(V(1, 1));
    builder.lineTo(V(2, 2));
    builder.finish();
    ASSERT_TRUE(extern_buildGPUPathShaderData(data, contours, segments));
    ASSERT_EQ(1u, contours.getSize());
    ASSERT_EQ(1u, segments.getSize());
    // The path never returns to its start, so the contour stays open with a single line.
    EXPECT_EQ(0u, contours.m_data[0].closed);
    EXPECT_EQ(1u, contours.m_data[0].segmentsCount);
    expectVector(segments.m_data[0].p0p1, 1, 1, 2, 2);
    // From (1, 1) to (2, 2) the box is 1 wide and 1 high; the last two numbers are sizes, not the
    // far corner.
    expectVector(segments.m_data[0].bounds, 1, 1, 1, 1);
}

}  // namespace test_gpu_path_shader_data
