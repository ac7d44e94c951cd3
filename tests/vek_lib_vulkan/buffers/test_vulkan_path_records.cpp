// The records of a path's storage buffers built from shapes through the
// graphics module's table: paths of no, one and several contours, and the
// placeholder records.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/geometry/vek_ext_vector2.h"
#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/geometry/vek_rectangle_shapes2d.h"
#include "vek_common/text/vek_string.h"
#include "vek_graphics/device/vek_test_graphics_started.h"
#include "vek_graphics/registry/vek_test_slot_wrappers.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_path_records.h"

namespace test_vulkan_path_records {

using namespace vek;

// Checks how VulkanPathRecords::build turns a shape into two flat arrays, one of contours and one
// of segments. The arrays refer to each other: a contour gives its range by firstSegment and
// segmentsCount, and each segment names its contour by contourIndex. Besides success, build can
// report that there is no path data, or that path data exists but yields no records. The tests
// with shapes need the graphics module started, because build gets its path data through that
// module's table. This rectangle is passed to every build.
const Rect<float> kPathRect(0, 0, 100, 100);

// The device's placeholder storage buffers hold one default record each.
TEST(VulkanPathRecords, PlaceholderRecordsAreZero)
{
    const GPUPathContourShaderData contour;
    const GPUPathSegmentShaderData segment;
    // The sizes are asserted first because the comparison below reads that many bytes from a block
    // of 64 zeros.
    ASSERT_EQ(48u, sizeof(contour));
    ASSERT_EQ(64u, sizeof(segment));
    const std::vector<uint8_t> zeros(64, 0);
    EXPECT_EQ(0, std::memcmp(&contour, zeros.data(), sizeof(contour)));
    EXPECT_EQ(0, std::memcmp(&segment, zeros.data(), sizeof(segment)));
}

// A new fixture object is made for each test, so each one starts the graphics module for itself.
class VulkanPathRecordsTest : public ::testing::Test {
protected:
    vek_test::GraphicsStarted m_started;
};

TEST_F(VulkanPathRecordsTest, OneRecordPerContourAndSegment)
{
    struct Case {
        const char* m_svg;
        size_t m_contours;
        // This list and the two below hold one entry per contour, in path order.
        std::vector<uint32_t> m_firstSegments;
        std::vector<uint32_t> m_segmentCounts;
        std::vector<uint32_t> m_closed;
    };
    // Z adds a closing segment: two lines and Z make 3 segments, three lines and Z make 4, and the
    // open line makes 1. Each contour starts where the one before ends, so the starts are 0, 0 + 3
    // = 3 and 3 + 4 = 7.
    const Case cases[] = {
        {"M10 10 L90 10 L90 90 Z", 1, {0}, {3}, {1}},
        {"M10 10 L90 10 L90 90 Z M20 20 L30 20 L30 30 L20 30 Z M0 50 L100 60", 3, {0, 3, 7}, {3, 4, 1}, {1, 1, 0}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_svg);
        Path2D<float> path;
        path.pushBackSVGPath(String(item.m_svg));
        VulkanPathRecords records;
        ASSERT_EQ(VULKAN_PATH_RECORDS_BUILT, records.build(&path, kPathRect));
        // Fatal on a mismatch, since the loop below indexes the records by the expected count.
        ASSERT_EQ(item.m_contours, records.m_contours.m_size);
        ASSERT_EQ(item.m_contours, records.m_pathData.contours.m_size);
        EXPECT_EQ(records.m_pathData.segments.m_size, records.m_segments.m_size);
        EXPECT_EQ(item.m_contours * 48, records.getContoursByteSize());
        EXPECT_EQ(records.m_segments.m_size * 64, records.getSegmentsByteSize());
        for (size_t c = 0; c < item.m_contours; ++c) {
            const GPUPathContourShaderData& contour = records.m_contours.m_data[c];
            EXPECT_EQ(item.m_firstSegments[c], contour.firstSegment) << "contour " << c;
            EXPECT_EQ(item.m_segmentCounts[c], contour.segmentsCount) << "contour " << c;
            EXPECT_EQ(item.m_closed[c], contour.closed) << "contour " << c;
            EXPECT_EQ(0u, contour.reserved0);
            // Walks the contour's range and checks the link back, so wrong starts or overlapping
            // ranges would show up here.
            for (uint32_t s = contour.firstSegment; s < contour.firstSegment + contour.segmentsCount; ++s) {
                EXPECT_EQ(c, records.m_segments.m_data[s].contourIndex) << "segment " << s;
            }
        }
        // The first segment of the first contour starts at the path's first point.
        EXPECT_FLOAT_EQ(10.0f, records.m_segments.m_data[0].p0p1.x);
        EXPECT_FLOAT_EQ(10.0f, records.m_segments.m_data[0].p0p1.y);
        // z is the x of the segment's end point, from the line to 90 10. The coordinates arrive as
        // written in the path.
        EXPECT_FLOAT_EQ(90.0f, records.m_segments.m_data[0].p0p1.z);
    }
}

TEST_F(VulkanPathRecordsTest, ShapesWithoutContoursGiveNoRecords)
{
    VulkanPathRecords records;
    Rectangle<float> rectangle(vek_makeExtVector2(10, 10), 20, 20);
    // Fills the records once, so the checks after the loop show that a failed build also clears
    // what an earlier one left.
    ASSERT_EQ(VULKAN_PATH_RECORDS_BUILT, records.build(&rectangle, kPathRect));
    ASSERT_EQ(1u, records.m_contours.m_size);

    // Paths without a segment have no path data to begin with.
    for (const char* svg : {"", "M10 10", "M10 10 Z", "M10 10 M20 20"}) {
        SCOPED_TRACE(svg);
        Path2D<float> path;
        path.pushBackSVGPath(String(svg));
        EXPECT_EQ(VULKAN_PATH_RECORDS_NO_PATH_DATA, records.build(&path, kPathRect));
    }
    EXPECT_EQ(0u, records.m_contours.m_size);
    EXPECT_EQ(0u, records.m_segments.m_size);
    EXPECT_EQ(0u, records.getContoursByteSize());
    // A null shape gives the same result as a path without segments.
    EXPECT_EQ(VULKAN_PATH_RECORDS_NO_PATH_DATA, records.build(nullptr, kPathRect));
}

// Path data that the builder accepts without giving it any contour.
bool_t pathRecordsEmptyPathData(Shape2D<float>*, const Rect<float>& p_rect, GPUPathData& p_data)
{
    // Returning 1 reports success with the bounds set but no contours, which the shapes above do
    // not produce.
    p_data.clear();
    p_data.bounds = p_rect;
    return 1;
}

TEST_F(VulkanPathRecordsTest, PathDataWithoutContoursGivesNoRecords)
{
    // Replaces the builder in the module's table, so build receives the empty path data although
    // the rectangle itself is an ordinary shape.
    vek_test::setGraphicsSlot(VEK_GRAPHICS_SLOT_BUILD_GPU_PATH_DATA_FROM_SHAPE_2D, &pathRecordsEmptyPathData);
    Rectangle<float> rectangle(vek_makeExtVector2(10, 10), 20, 20);
    VulkanPathRecords records;
    // Differs from the result for missing path data: here the builder succeeded, but there was
    // nothing to make records from.
    EXPECT_EQ(VULKAN_PATH_RECORDS_NO_SHADER_DATA, records.build(&rectangle, kPathRect));
    EXPECT_EQ(0u, records.m_contours.m_size);
    EXPECT_EQ(0u, records.m_segments.m_size);
}

}  // namespace test_vulkan_path_records
