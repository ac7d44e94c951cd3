// Path2D and box regions through the entry: a region's path first, then its
// two box records when the box passes the checks, else the path alone.
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "vek_common/geometry/vek_box_region2d.h"
#include "vek_common/geometry/vek_path2d.h"
#include "vek_graphics/paths/vek_gpu_path_shader_data.h"
#include "vek_graphics/paths/vek_gpu_path_shapes.h"
#include "vek_graphics/paths/vek_test_gpu_path_checks.h"
#include "vek_graphics/paths/vek_test_gpu_path_points.h"

namespace test_gpu_path_box_regions {

using namespace vek;
using namespace vek_test;

namespace {

// Sends paths and box regions through the general shape entry and checks the segments, contours,
// bounds and shape code that come out. A plain path gives code 9; a region whose box passes the
// checks gives code 12 and two extra records behind the path's segments. The region tests share
// one octagon, so any difference between rows comes from the box, its radii or the cell size. A
// region with a bad box still succeeds as a plain path, but one with no path to draw fails.
typedef Vector2<float> V;

// With zeros as the last two arguments the coordinates are used as written; the replay test passes
// 2, 2 for its path's origin instead and gets (50, 25) in a box of 100 by 50.
ExtVector2<float> at(float p_x, float p_y)
{
    return ExtVector2<float>(V(p_x, p_y), 0, 0);
}

// An octagon inside (0, 0, 100, 50): eight lines, closed. Count 0: the
// caller's one release deletes it.
Path2D<float>* newOctagon()
{
    Path2D<float>* path = new Path2D<float>(at(0, 0), 100, 50);
    path->pushBackMoveTo(at(10, 0));
    path->pushBackLineTo(at(90, 0));
    path->pushBackLineTo(at(100, 10));
    path->pushBackLineTo(at(100, 40));
    path->pushBackLineTo(at(90, 50));
    path->pushBackLineTo(at(10, 50));
    path->pushBackLineTo(at(0, 40));
    path->pushBackLineTo(at(0, 10));
    path->pushBackClose();
    return path;
}

const Rect<float> kOuter(0, 0, 100, 50);
// The sixteen radius components of the outer and inner boxes all differ, so a swapped corner or
// axis shows up in the records.
const V kOuterRadii[4] = {V(1, 2), V(3, 4), V(5, 6), V(7, 8)};
const Rect<float> kInner(10, 5, 80, 40);
const V kInnerRadii[4] = {V(0.5f, 1.5f), V(2.5f, 3.5f), V(4.5f, 5.5f), V(6.5f, 7.5f)};

// A box record reuses the cubic's points for its radii: the four x values fill p0 and p1, the four
// y values p2 and p3. The outer radii thus become (1, 3), (5, 7), (2, 4), (6, 8). The box itself
// is stored as the bounds, and contourIndex tells whether there is a box, 1 or 0, rather than
// naming a contour.
void expectRecord(const GPUPathSegment& p_record, uint32_t p_type, const V p_radii[4], const Rect<float>& p_rect,
                  uint32_t p_contourIndex)
{
    EXPECT_EQ(p_type, p_record.type);
    expectPointEq(p_record.p0, p_radii[0].x, p_radii[1].x);
    expectPointEq(p_record.p1, p_radii[2].x, p_radii[3].x);
    expectPointEq(p_record.p2, p_radii[0].y, p_radii[1].y);
    expectPointEq(p_record.p3, p_radii[2].y, p_radii[3].y);
    expectRectEq(p_record.bounds, p_rect.x, p_rect.y, p_rect.width, p_rect.height);
    EXPECT_EQ(p_contourIndex, p_record.contourIndex);
}

}  // namespace

// The commands' points move by minus the solved origin.
TEST(GPUPathBoxRegions, APathIsReplayedAroundItsOrigin)
{
    Path2D<float> path(ExtVector2<float>(V(0, 0), 2, 2), 100, 50);
    path.pushBackMoveTo(at(0, 0));
    path.pushBackLineTo(at(100, 0));
    path.pushBackCurveTo(at(100, 20), at(80, 50), at(100, 50));
    path.pushBackClose();
    GPUPathData data;
    ASSERT_TRUE(extern_buildGPUPathDataFromShape2D(&path, Rect<float>(0, 0, 100, 50), data));
    expectGPUPathInvariants(data);
    EXPECT_EQ(9u, data.shapeType);
    // The line, the curve and the line added by the close. The origin (50, 25) is taken from
    // control points as well as ends, so (100, 20) becomes (50, -5).
    ASSERT_EQ(3u, data.segments.getSize());
    expectPointEq(data.segments.m_data[0].p0, -50, -25);
    expectPointEq(data.segments.m_data[1].p1, 50, -5);
    expectPointEq(data.segments.m_data[1].p2, 30, 25);
    expectPointEq(data.segments.m_data[2].p0, 50, 25);
    expectPointEq(data.segments.m_data[2].p1, -50, -25);
    EXPECT_EQ(1u, data.contours.m_data[0].closed);

    Path2D<float> empty;
    EXPECT_FALSE(extern_buildGPUPathDataFromShape2D(&empty, Rect<float>(), data));
    // The shape code is 9 even when the path has nothing to draw, so the return value is what
    // tells success from failure.
    EXPECT_EQ(9u, data.shapeType);
}

// Two records behind the path's eight segments; the path's contours and
// bounds do not see them.
TEST(GPUPathBoxRegions, AValidRegionAppendsTwoBoxRecords)
{
    struct Case {
        const char* m_name;
        bool_t m_inner;
        float m_cellSize;
        uint32_t m_innerType;
    };
    // A cell size above zero turns the second record from type 2 into type 3, with or without an
    // inner box.
    const Case cases[] = {{"inner, plain", 1, 0, 2}, {"inner, checker", 1, 8, 3}, {"no inner, checker", 0, 8, 3},
                          {"no inner, plain", 0, 0, 2}};
    Path2D<float>* path = newOctagon();
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        const BoxRegion2D region(path, kOuter, kOuterRadii, item.m_inner ? &kInner : nullptr,
                                 item.m_inner ? kInnerRadii : nullptr, item.m_cellSize);
        GPUPathData data;
        // The reference rectangle differs from both boxes, which shows that it is passed on as
        // given and does not affect the bounds.
        ASSERT_TRUE(extern_buildGPUPathDataFromShape2D(const_cast<BoxRegion2D*>(&region), Rect<float>(1, 1, 2, 2),
                                                       data));
        expectGPUPathInvariants(data);
        EXPECT_EQ(12u, data.shapeType);
        expectRectEq(data.referenceRect, 1, 1, 2, 2);
        ASSERT_EQ(10u, data.segments.getSize());
        ASSERT_EQ(1u, data.contours.getSize());
        EXPECT_EQ(8u, data.contours.m_data[0].segmentsCount);
        expectRectEq(data.bounds, 0, 0, 100, 50);
        // The outer record keeps type 2 and its own radii in the checker rows too; only the second
        // record changes.
        expectRecord(data.segments.m_data[8], 2, kOuterRadii, kOuter, 1);
        const V zero[4] = {V(), V(), V(), V()};
        V innerRadii[4] = {zero[0], zero[1], zero[2], zero[3]};
        if (item.m_inner) {
            for (int k = 0; k < 4; ++k) {
                innerRadii[k] = kInnerRadii[k];
            }
        }
        if (item.m_cellSize > 0) {
            // The cell size takes the place of the first radius's x: with an inner box 0.5 becomes
            // 8, and without one 0 becomes 8. The other seven components stay as they were.
            innerRadii[0].x = item.m_cellSize;
        }
        // The second record is present even without an inner box; it then has an empty rectangle
        // and contour index 0.
        expectRecord(data.segments.m_data[9], item.m_innerType, innerRadii, item.m_inner ? kInner : Rect<float>(),
                     item.m_inner ? 1 : 0);

        // The shader records carry the box records unchanged.
        Array<GPUPathContourShaderData> contours;
        Array<GPUPathSegmentShaderData> segments;
        // Index 1 in a box record lies past the single contour, so the conversion must not treat
        // it as a reference to a contour.
        ASSERT_TRUE(extern_buildGPUPathShaderData(data, contours, segments));
        ASSERT_EQ(10u, segments.getSize());
        EXPECT_EQ(1u, contours.getSize());
        EXPECT_EQ(2u, segments.m_data[8].type);
        EXPECT_EQ(1u, segments.m_data[8].contourIndex);
        EXPECT_EQ(item.m_innerType, segments.m_data[9].type);
        EXPECT_EQ(item.m_inner ? 1u : 0u, segments.m_data[9].contourIndex);
        EXPECT_EQ(innerRadii[0].x, segments.m_data[9].p0p1.x);
    }
    // The regions of all rows use this one path, so it is released only after the last of them is
    // gone.
    path->release();
}

// A box that fails a check leaves the path alone with its own code: still
// a success.
TEST(GPUPathBoxRegions, AnInvalidBoxLeavesThePathAlone)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The top radii add up to 60 + 41 = 101 on a side of 100.
    const V wide[4] = {V(60, 2), V(41, 4), V(0, 0), V(0, 0)};
    const V lopsided[4] = {V(0, 0), V(3, 0), V(0, 0), V(0, 0)};
    struct Case {
        const char* m_name;
        Rect<float> m_outer;
        const V* m_outerRadii;
        const Rect<float>* m_inner;
        const V* m_innerRadii;
        float m_cellSize;
    };
    // The right edge lies at 10 + 95 = 105, past the outer box's 100.
    const Rect<float> outside(10, 5, 95, 40);
    const Rect<float> left(-1, 5, 50, 40);
    const Rect<float> above(10, -1, 50, 40);
    // This box fits, so its row fails only because of the lopsided radii.
    const Rect<float> inside(10, 5, 80, 40);
    const Case cases[] = {
        {"top radii too long", kOuter, wide, nullptr, nullptr, 0},
        {"empty outer box", Rect<float>(0, 0, 0, 50), kOuterRadii, nullptr, nullptr, 0},
        {"NaN outer box", Rect<float>(0, nan, 100, 50), kOuterRadii, nullptr, nullptr, 0},
        {"NaN cell size", kOuter, kOuterRadii, nullptr, nullptr, nan},
        {"negative cell size", kOuter, kOuterRadii, nullptr, nullptr, -1},
        {"infinite cell size", kOuter, kOuterRadii, nullptr, nullptr, inf},
        {"inner beyond the right", kOuter, kOuterRadii, &outside, kInnerRadii, 0},
        {"inner left of the outer", kOuter, kOuterRadii, &left, kInnerRadii, 0},
        {"inner above the outer", kOuter, kOuterRadii, &above, kInnerRadii, 0},
        {"inner radius x without y", kOuter, kOuterRadii, &inside, lopsided, 0},
    };
    Path2D<float>* path = newOctagon();
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        const BoxRegion2D region(path, item.m_outer, item.m_outerRadii, item.m_inner, item.m_innerRadii,
                                 item.m_cellSize);
        GPUPathData data;
        ASSERT_TRUE(extern_buildGPUPathDataFromShape2D(const_cast<BoxRegion2D*>(&region), Rect<float>(), data));
        expectGPUPathInvariants(data);
        EXPECT_EQ(9u, data.shapeType);
        EXPECT_EQ(8u, data.segments.getSize());
        // The last segment is the octagon's closing line, not a box record.
        EXPECT_EQ(0u, data.segments.m_data[7].type);
    }
    // Within the slack of a millionth of the outer size.
    const Rect<float> edge(0, 0, 100.00005f, 50);
    const V none[4] = {V(), V(), V(), V()};
    // FLT_MAX is huge but finite, so it passes the cell size check that infinity fails.
    const BoxRegion2D region(path, kOuter, kOuterRadii, &edge, none, FLT_MAX);
    GPUPathData data;
    ASSERT_TRUE(extern_buildGPUPathDataFromShape2D(const_cast<BoxRegion2D*>(&region), Rect<float>(), data));
    EXPECT_EQ(12u, data.shapeType);
    path->release();
}

// Without a path to draw, the region fails.
TEST(GPUPathBoxRegions, ARegionWithoutPathFails)
{
    Path2D<float>* empty = new Path2D<float>();
    // The cast gives both list entries the same type; with a bare nullptr the loop's list type
    // could not be deduced.
    for (Path2D<float>* path : {empty, static_cast<Path2D<float>*>(nullptr)}) {
        const BoxRegion2D region(path, kOuter, kOuterRadii, nullptr, nullptr, 0);
        GPUPathData data;
        // The outer box is valid here, so the failure comes from the path alone: a box is not
        // drawn by itself.
        EXPECT_FALSE(extern_buildGPUPathDataFromShape2D(const_cast<BoxRegion2D*>(&region), Rect<float>(), data));
        EXPECT_TRUE(data.isEmpty());
        EXPECT_NE(12u, data.shapeType);
    }
    empty->release();
}

}  // namespace test_gpu_path_box_regions
