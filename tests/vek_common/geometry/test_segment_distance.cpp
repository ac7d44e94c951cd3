/*
 * Checks vek_getTransformedSquaredDistanceToSegment, which takes a point, the two ends of a
 * segment and a 3x3 matrix, against squared distances worked out by hand. The table covers nearest
 * points inside the segment, past either end and on segments that have no length or lose it under
 * the matrix. The other tests pin down which matrix elements count and how precise the arithmetic
 * is. Matrices start from one helper that fills the 2x2 block, so a case states four numbers.
 */
#include "vek_common/geometry/vek_segment_distance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test_segment_distance {

namespace {

using vek::Matrix3x3;
using vek::Vector2;

// The image of the x axis goes to v[0], v[1] and that of the y axis to v[3], v[4]: x' = e0*x +
// e3*y, y' = e1*x + e4*y. "direction collapsed" depends on this order: (2, 0) maps to (0, 0) and
// (0, 1) to (1, 1), which gives 2.
Matrix3x3<float> block(float p_e0, float p_e1, float p_e3, float p_e4)
{
    Matrix3x3<float> matrix;
    for (float& element : matrix.v) {
        element = 0.0f;
    }
    matrix.v[0] = p_e0;
    matrix.v[1] = p_e1;
    matrix.v[3] = p_e3;
    matrix.v[4] = p_e4;
    matrix.v[8] = 1.0f;
    return matrix;
}

}  // namespace

TEST(SegmentDistanceTest, Table)
{
    struct Case {
        const char* m_what;
        Vector2<float> m_point;
        Vector2<float> m_start;
        Vector2<float> m_end;
        Matrix3x3<float> m_transform;
        double m_expected;
    };
    const Matrix3x3<float> identity = block(1, 0, 0, 1);
    // Expected values are squared, after the transform: doubling the block turns 1 into 4. With
    // block(1, 0, 0, 2) the end (1, 1) maps to (1, 2), the parameter is 1/5, the nearest point
    // (0.2, 0.4), and the result 0.64 + 0.16 = 0.8. Projecting before the transform would give
    // 1.25.
    const Case cases[] = {
        {"beside the segment", {0, 1}, {0, 0}, {2, 0}, identity, 1.0},
        {"on the segment", {1, 0}, {0, 0}, {2, 0}, identity, 0.0},
        {"beyond the end", {3, 0}, {0, 0}, {2, 0}, identity, 1.0},
        {"before the start", {-1, 0}, {0, 0}, {2, 0}, identity, 1.0},
        {"block doubled", {0, 1}, {0, 0}, {2, 0}, block(2, 0, 0, 2), 4.0},
        {"quarter turn", {0, 1}, {0, 0}, {2, 0}, block(0, 1, -1, 0), 1.0},
        {"quarter turn beyond the end", {3, 0}, {0, 0}, {2, 0}, block(0, 1, -1, 0), 1.0},
        {"projection in the transformed frame", {1, 0}, {0, 0}, {1, 1}, block(1, 0, 0, 2), 0.8},
        {"identity diagonal", {1, 0}, {0, 0}, {1, 1}, identity, 0.5},
        {"segment of no length", {3, 4}, {1, 1}, {1, 1}, identity, 13.0},
        {"direction collapsed", {0, 1}, {0, 0}, {2, 0}, block(0, 0, 1, 1), 2.0},
    };
    for (const Case& entry : cases) {
        EXPECT_NEAR(vek_getTransformedSquaredDistanceToSegment(entry.m_point, entry.m_start, entry.m_end,
                                                               entry.m_transform),
                    entry.m_expected, 1e-12)
            << entry.m_what;
    }
}

// Only the 2x2 block is read: translation and the last row change nothing.
TEST(SegmentDistanceTest, TranslationAndLastRowAreIgnored)
{
    Matrix3x3<float> transform = block(1, 0.5f, -0.25f, 2);
    const double plain = vek_getTransformedSquaredDistanceToSegment({0.3f, 1.7f}, {-1, 0.5f}, {2, 3}, transform);
    transform.v[2] = 9;
    transform.v[5] = -4;
    transform.v[6] = 100;
    transform.v[7] = -50;
    // A division by a homogeneous coordinate would show up here, as would any use of the elements
    // set above. The comparison is therefore exact.
    transform.v[8] = 0;
    EXPECT_EQ(vek_getTransformedSquaredDistanceToSegment({0.3f, 1.7f}, {-1, 0.5f}, {2, 3}, transform), plain);
}

// The float inputs are widened before use: no float rounding of the result.
TEST(SegmentDistanceTest, ArithmeticIsInDouble)
{
    const float tiny = 1e-30f;
    // The square, about 1e-60, lies below the smallest positive float, so float arithmetic would
    // return 0.
    EXPECT_EQ(vek_getTransformedSquaredDistanceToSegment({0, tiny}, {0, 0}, {1, 0}, block(1, 0, 0, 1)),
              static_cast<double>(tiny) * static_cast<double>(tiny));
    // Clamping the parameter to the segment must not swallow a NaN coordinate.
    EXPECT_TRUE(std::isnan(
        vek_getTransformedSquaredDistanceToSegment({NAN, 0}, {0, 0}, {1, 0}, block(1, 0, 0, 1))));
}

}  // namespace test_segment_distance
