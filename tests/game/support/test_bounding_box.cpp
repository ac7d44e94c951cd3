// Bounding boxes: growing by points and bounding moved boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/support/quorvantis_bounding_box.h"

namespace test_bounding_box {

using quorvantis::BoundingBox;
using vek::Matrix4x4;
using vek::Vector3;

namespace {

// Compares each bound within 1e-5, which absorbs the rounding of the rotation and the square root.
// The name tells the cases apart in a failure.
void expectBox(const BoundingBox& p_box, const Vector3<float>& p_minimum, const Vector3<float>& p_maximum,
               const char* p_name)
{
    EXPECT_NEAR(p_box.m_minimum.x, p_minimum.x, 1e-5f) << p_name;
    EXPECT_NEAR(p_box.m_minimum.y, p_minimum.y, 1e-5f) << p_name;
    EXPECT_NEAR(p_box.m_minimum.z, p_minimum.z, 1e-5f) << p_name;
    EXPECT_NEAR(p_box.m_maximum.x, p_maximum.x, 1e-5f) << p_name;
    EXPECT_NEAR(p_box.m_maximum.y, p_maximum.y, 1e-5f) << p_name;
    EXPECT_NEAR(p_box.m_maximum.z, p_maximum.z, 1e-5f) << p_name;
}

// The empty box has its minimum at +infinity and its maximum at -infinity, so the first point
// included becomes both corners. The comparison is exact, since infinities carry no rounding.
bool isTheEmptyBox(const BoundingBox& p_box)
{
    const float infinity = std::numeric_limits<float>::infinity();
    return p_box.m_minimum.x == infinity && p_box.m_minimum.y == infinity && p_box.m_minimum.z == infinity &&
           p_box.m_maximum.x == -infinity && p_box.m_maximum.y == -infinity && p_box.m_maximum.z == -infinity;
}

}  // namespace

TEST(BoundingBoxTest, PointsGrowTheBoxFromEmpty)
{
    BoundingBox box = quorvantis::makeEmptyBoundingBox();
    EXPECT_TRUE(quorvantis::isBoundingBoxEmpty(box));
    quorvantis::includePointInBox(box, Vector3<float>(1.0f, -2.0f, 3.0f));
    expectBox(box, Vector3<float>(1.0f, -2.0f, 3.0f), Vector3<float>(1.0f, -2.0f, 3.0f), "one point");
    EXPECT_FALSE(quorvantis::isBoundingBoxEmpty(box));
    // Each axis grows by itself: x takes a new minimum, y and z a new maximum, and the other
    // bounds stay.
    quorvantis::includePointInBox(box, Vector3<float>(-4.0f, 5.0f, 3.5f));
    expectBox(box, Vector3<float>(-4.0f, -2.0f, 3.0f), Vector3<float>(1.0f, 5.0f, 3.5f), "two points");
}

TEST(BoundingBoxTest, TransformedBoxesAreTheExactBounds)
{
    const BoundingBox unit{Vector3<float>(-1.0f, -1.0f, -1.0f), Vector3<float>(1.0f, 1.0f, 1.0f)};
    // The turn brings the corners at (1, 1) in x and z onto an axis, at a distance of sqrt(2),
    // hence the bounds of root2 there; y is unchanged.
    Matrix4x4<float> turn;
    turn.rotate(0.0f, 45.0f, 0.0f);
    // The scale acts on a point before the translation: corner (1, 2, 3) becomes (2, -6, 3), then
    // (12, -6, 1). The negative y scale swaps the ends, so y runs from -6 to 0.
    Matrix4x4<float> moved;
    moved.translate(Vector3<float>(10.0f, 0.0f, -2.0f));
    moved.scale(Vector3<float>(2.0f, -3.0f, 1.0f));
    const float root2 = std::sqrt(2.0f);
    struct Case {
        const char* name;
        BoundingBox box;
        Matrix4x4<float> matrix;
        Vector3<float> minimum;
        Vector3<float> maximum;
    };
    const Case cases[] = {
        {"identity", unit, Matrix4x4<float>(), Vector3<float>(-1, -1, -1), Vector3<float>(1, 1, 1)},
        {"45 degrees about y", unit, turn, Vector3<float>(-root2, -1, -root2), Vector3<float>(root2, 1, root2)},
        {"moved and mirrored",
         BoundingBox{Vector3<float>(0, 0, 0), Vector3<float>(1, 2, 3)},
         moved, Vector3<float>(10, -6, -2), Vector3<float>(12, 0, 1)},
    };
    for (const Case& c : cases) {
        BoundingBox result;
        quorvantis::transformBox(result, c.box, c.matrix);
        expectBox(result, c.minimum, c.maximum, c.name);
    }
    // Empty boxes, NaN included, stay empty under any matrix.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One inverted axis is enough to make a box empty. A comparison with NaN is false, so a test
    // for minimum > maximum alone would miss the third box.
    for (const BoundingBox& empty : {quorvantis::makeEmptyBoundingBox(),
                                     BoundingBox{Vector3<float>(0, 0, 0), Vector3<float>(1, -1, 1)},
                                     BoundingBox{Vector3<float>(0, nan, 0), Vector3<float>(1, 1, 1)}}) {
        // Starting from a box with content shows that transformBox overwrites its result for empty
        // input too.
        BoundingBox result = unit;
        quorvantis::transformBox(result, empty, moved);
        EXPECT_TRUE(isTheEmptyBox(result));
    }
}

}  // namespace test_bounding_box
