// The GPU path records: defaults, segment bounds, the array instances'
// growth and the shader records as 16-byte texels.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "vek_common/graphics_values/vek_gpu_path_data.h"
#include "vek_graphics/paths/vek_gpu_path_shader_data.h"
#include "vek_graphics/paths/vek_test_gpu_path_points.h"

namespace test_gpu_path_records {

using namespace vek;
using namespace vek_test;

TEST(GPUPathRecords, ADefaultDataIsEmptyAndZero)
{
    // The object is const, so getSize and isEmpty have to stay callable on read-only data.
    const GPUPathData data;
    expectRectEq(data.referenceRect, 0, 0, 0, 0);
    expectRectEq(data.bounds, 0, 0, 0, 0);
    EXPECT_EQ(0u, data.shapeType);
    EXPECT_EQ(0u, data.contours.getSize());
    EXPECT_EQ(0u, data.segments.getSize());
    EXPECT_TRUE(data.isEmpty());
}

TEST(GPUPathRecords, SetComputesTheBoundsOfTheFourPoints)
{
    // m_bounds holds x, y, width and height, not two corners.
    struct Case {
        uint32_t m_type;
        Vector2<float> m_points[4];
        uint32_t m_contour;
        float m_bounds[4];
    };
    // Worked for the second row: x runs from -1 to 3 and y from -2 to 5, giving -1, -2, 4, 7. The
    // box encloses the control points, so it can be larger than the curve. Four equal points give
    // a box of zero size placed at that point, not at the origin.
    const Case cases[] = {
        {0, {{1, 2}, {4, 6}, {4, 6}, {4, 6}}, 0, {1, 2, 3, 4}},
        {1, {{0, 0}, {-1, 5}, {3, -2}, {2, 2}}, 7, {-1, -2, 4, 7}},
        {1, {{5, 5}, {5, 5}, {5, 5}, {5, 5}}, 2, {5, 5, 0, 0}},
    };
    for (const Case& item : cases) {
        GPUPathSegment segment;
        // In the first row, a line, p2 and p3 repeat the end point. Left at zero, they would
        // stretch a box over the four points to 0, 0, 4, 6 instead of 1, 2, 3, 4.
        segment.set(item.m_type, item.m_points[0], item.m_points[1], item.m_points[2], item.m_points[3],
                    item.m_contour);
        EXPECT_EQ(item.m_type, segment.type);
        EXPECT_EQ(item.m_contour, segment.contourIndex);
        expectPointEq(segment.p2, item.m_points[2].x, item.m_points[2].y);
        expectRectEq(segment.bounds, item.m_bounds[0], item.m_bounds[1], item.m_bounds[2], item.m_bounds[3]);
    }
}

// One at a time from empty: the smallest power of two above the count;
// clear frees the block.
TEST(GPUPathRecords, ArraysGrowByPowersOfTwoAndClearToNothing)
{
    Array<GPUPathSegment> segments;
    Array<GPUPathContour> contours;
    // Indexed by i, so the count after the push is i + 1. A count of 2 already needs 4 and a count
    // of 8 needs 16, since the capacity stays strictly above the count.
    const size_t expected[] = {2, 4, 4, 8, 8, 8, 8, 16};
    for (size_t i = 0; i < 8; ++i) {
        GPUPathSegment segment;
        // The index is stored as a tag, so that the check after erase can tell which records
        // survived.
        segment.contourIndex = static_cast<uint32_t>(i);
        segments.pushBack(segment);
        contours.pushBack(GPUPathContour());
        EXPECT_EQ(expected[i], segments.getCapacity()) << i;
        EXPECT_EQ(expected[i], contours.getCapacity()) << i;
    }
    segments.pushBack(GPUPathSegment());
    ASSERT_EQ(16u, segments.getCapacity());
    // Six records go, starting at index 3: 9 - 6 leaves 3, and the smallest power of two above 3
    // is 4, so erase also shrinks the capacity from 16. The record at index 2 lies just before the
    // gap and has to keep its tag.
    ASSERT_TRUE(segments.erase(3, 6, 0));
    EXPECT_EQ(4u, segments.getCapacity());
    EXPECT_EQ(2u, segments.m_data[2].contourIndex);
    segments.clear();
    contours.clear();
    EXPECT_EQ(nullptr, segments.getData());
    EXPECT_EQ(0u, segments.getCapacity());
    EXPECT_EQ(nullptr, contours.getData());
    EXPECT_EQ(0u, contours.getCapacity());
}

TEST(GPUPathRecords, PopBackOnAnEmptyArrayGivesAZeroRecord)
{
    Array<GPUPathSegment> segments;
    // The record comes back by value. The size has to stay at 0 instead of wrapping below it, and
    // the call must not allocate a block.
    const GPUPathSegment segment = segments.popBack();
    EXPECT_EQ(0u, segment.type);
    expectPointEq(segment.p3, 0, 0);
    expectRectEq(segment.bounds, 0, 0, 0, 0);
    EXPECT_EQ(0u, segments.getSize());
    EXPECT_EQ(0u, segments.getCapacity());
    Array<GPUPathContour> contours;
    const GPUPathContour contour = contours.popBack();
    EXPECT_EQ(0u, contour.segmentsCount);
    EXPECT_EQ(0u, contour.closed);
}

// clear frees both arrays and zeroes the rest.
TEST(GPUPathRecords, ClearResetsData)
{
    // Each field gets a non-zero value first, so a field that clear forgot would show up below.
    GPUPathData data;
    data.referenceRect = Rect<float>(1, 2, 3, 4);
    data.bounds = Rect<float>(5, 6, 7, 8);
    data.shapeType = 3;
    data.contours.pushBack(GPUPathContour());
    data.segments.pushBack(GPUPathSegment());
    EXPECT_FALSE(data.isEmpty());
    data.clear();
    expectRectEq(data.referenceRect, 0, 0, 0, 0);
    expectRectEq(data.bounds, 0, 0, 0, 0);
    EXPECT_EQ(0u, data.shapeType);
    EXPECT_EQ(nullptr, data.segments.getData());
    EXPECT_EQ(nullptr, data.contours.getData());
    EXPECT_TRUE(data.isEmpty());
}

// The shader arrays read as a row of 16-byte texels W wide: segment 100 of
// a texture 256 texels wide lies in texels 400 to 403, the last at column
// 147 of row 1, and that texel holds (type, contourIndex, 0, 0).
TEST(GPUPathRecords, SegmentRecordsReadAsTexels)
{
    GPUPathData data;
    data.contours.pushBack(GPUPathContour());
    // 101 records make index 100 the last one, so its final texel is also the end of the array.
    for (uint32_t i = 0; i < 101; ++i) {
        GPUPathSegment segment;
        // Segment 100 gets type 0 and contourIndex 1100. No such contour exists, yet the build
        // succeeds: the index is copied without being checked against the contours.
        segment.set(i % 2, Vector2<float>(float(i), 1), Vector2<float>(2, 3), Vector2<float>(4, 5),
                    Vector2<float>(6, 7), i + 1000);
        data.segments.pushBack(segment);
    }
    // The records are pushed straight into the arrays without a builder, so the contour's count is
    // set by hand.
    data.contours.m_data[0].segmentsCount = 101;
    Array<GPUPathContourShaderData> contours;
    Array<GPUPathSegmentShaderData> segments;
    ASSERT_TRUE(extern_buildGPUPathShaderData(data, contours, segments));
    const uint32_t width = 256;
    const uint32_t first = 4 * 100;
    EXPECT_EQ(400u, first);
    const uint32_t last = first + 3;
    EXPECT_EQ(147u, last % width);
    EXPECT_EQ(1u, last / width);
    uint32_t words[4];
    // A segment record takes 64 bytes, so texel 403 starts at byte 6448 and is the last quarter of
    // record 100. Copying the bytes avoids reading the record through a pointer of an unrelated
    // type.
    std::memcpy(words, reinterpret_cast<const unsigned char*>(segments.getData()) + 16 * last, sizeof(words));
    EXPECT_EQ(0u, words[0]);
    EXPECT_EQ(1100u, words[1]);
    EXPECT_EQ(0u, words[2]);
    EXPECT_EQ(0u, words[3]);
    float p0x = 0;
    // Texel 400 starts at byte 6400 with p0.x, which the loop set to the segment's index.
    std::memcpy(&p0x, reinterpret_cast<const unsigned char*>(segments.getData()) + 16 * first, sizeof(p0x));
    EXPECT_EQ(100.0f, p0x);
}

}  // namespace test_gpu_path_records
