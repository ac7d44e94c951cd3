// Arcs as cubic pieces, compared with the analytic ellipse by dense
// sampling; the cap on pieces; the rounded-box check.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "vek_common/geometry/vek_round_shapes2d.h"
#include "vek_graphics/paths/vek_gpu_path_arcs.h"
#include "vek_graphics/paths/vek_gpu_path_shapes.h"
#include "vek_graphics/paths/vek_test_gpu_path_checks.h"
#include "vek_graphics/paths/vek_test_gpu_path_points.h"

namespace test_gpu_path_arcs {

using namespace vek;
using namespace vek_test;

namespace {

// Builds GPU path data from circles, ellipses and arcs and measures points sampled on the
// resulting cubics against the exact ellipse equation. The shape tests go through the general
// entry and share one helper that checks both the radial error and the angles reached. The arc
// function is then called directly on a builder that already holds segments, so that a rejected
// arc can be seen to add nothing. The last test runs a table of boxes and corner radii through the
// rounded-box check, with sums at, just over and well over the side lengths.
typedef Vector2<float> V;

const double kPi = 3.14159265358979323846;

// Every sampled point of every piece lies on the ellipse (relative radial
// error under p_limit) and within the arc's angles; the pieces cover the
// sweep from its start to its end.
void expectOnEllipse(const GPUPathData& p_data, double p_cx, double p_cy, double p_rx, double p_ry, double p_from,
                     double p_to, double p_limit)
{
    double worst = 0;
    double lowest = 1e9;
    double highest = -1e9;
    for (size_t i = 0; i < p_data.segments.getSize(); ++i) {
        const GPUPathSegment& segment = p_data.segments.m_data[i];
        // Type 1 is a cubic; a straight line would cut inside the ellipse and spoil the error
        // measured here.
        if (segment.type != 1) {
            continue;
        }
        for (const GPUPathPoint& point : sampleGPUPathSegment(segment, 64)) {
            const double u = (point.m_x - p_cx) / p_rx;
            const double v = (point.m_y - p_cy) / p_ry;
            // Dividing by the radii maps the ellipse to the unit circle, so the error is relative:
            // with radii 120 and 35, a limit of 0.0003 allows 0.036 along x and 0.0105 along y.
            worst = std::fmax(worst, std::fabs(std::sqrt(u * u + v * v) - 1));
            double angle = std::atan2(v, u) * 180 / kPi;
            // atan2 gives -180 to 180, so angles below the start are raised by full turns: for an
            // arc from 20 to 300, the end point reads as -60 and becomes 300. The tolerance keeps
            // a start point that rounds to 19.9999 from jumping to 379.9999.
            while (angle < p_from - 1e-3) {
                angle += 360;
            }
            lowest = std::fmin(lowest, angle);
            highest = std::fmax(highest, angle);
        }
    }
    EXPECT_LT(worst, p_limit);
    // A full turn ends where it starts, at no angle of its own.
    if (p_to - p_from < 360) {
        // Neighbouring samples of a 70 degree piece lie about a degree apart, so this tolerance is
        // met only when the arc's own end points are among the samples.
        EXPECT_NEAR(p_from, lowest, 1e-3);
        EXPECT_NEAR(p_to, highest, 1e-3);
    }
}

}  // namespace

TEST(GPUPathArcs, PiecesFollowTheAnalyticCurve)
{
    struct Case {
        const char* m_name;
        Shape2D<float>* m_shape;
        double m_centre[2];
        double m_radii[2];
        double m_from;
        double m_to;
        size_t m_pieces;
    };
    // With this origin the shapes start at (0, 0), so in the table each centre equals the radii.
    const ExtVector2<float> corner(V(0, 0), 0, 0);
    Circle<float> circle(corner, 10);
    Ellipse<float> ellipse(corner, V(120, 35));
    // The angles are given in falling order, yet the expected arc runs from 20 up to 300. Its 280
    // degrees need four pieces of at most 90; the 30 degrees of the narrow arc need one.
    Arc<float> arc(corner, V(40, 25), 300, 20, 0);
    Arc<float> narrow(corner, V(40, 25), 10, 40, 0);
    Arc<float> turns(corner, V(7, 7), -30, 700, 0);
    const Case cases[] = {
        {"circle", &circle, {10, 10}, {10, 10}, 0, 360, 4},
        {"ellipse", &ellipse, {120, 35}, {120, 35}, 0, 360, 4},
        {"arc", &arc, {40, 25}, {40, 25}, 20, 300, 4},
        {"narrow arc", &narrow, {40, 25}, {40, 25}, 10, 40, 1},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        GPUPathData data;
        ASSERT_TRUE(extern_buildGPUPathDataFromShape2D(item.m_shape, Rect<float>(), data));
        expectGPUPathInvariants(data);
        // This counts segments of every type, so an added joining or closing line would fail here
        // even though the ellipse helper skips lines.
        ASSERT_EQ(item.m_pieces, data.segments.getSize());
        expectOnEllipse(data, item.m_centre[0], item.m_centre[1], item.m_radii[0], item.m_radii[1], item.m_from,
                        item.m_to, 0.0003);
    }
    // Over two turns: nine pieces of 81.1 degrees, each on the circle.
    GPUPathData data;
    ASSERT_TRUE(extern_buildGPUPathDataFromShape2D(&turns, Rect<float>(), data));
    expectGPUPathInvariants(data);
    // The sweep is 700 + 30 = 730 degrees; eight quarter turns reach only 720, hence the ninth
    // piece.
    ASSERT_EQ(9u, data.segments.getSize());
    for (size_t i = 0; i < 9; ++i) {
        for (const GPUPathPoint& point : sampleGPUPathSegment(data.segments.m_data[i], 64)) {
            EXPECT_NEAR(7, std::hypot(point.m_x - 7, point.m_y - 7), 7 * 0.0003);
        }
    }
    // The ends must keep their own angles after more than two turns: -30 degrees gives about
    // (13.06, 3.5), and 700, the same direction as -20, gives about (13.58, 4.61).
    expectPointNear(data.segments.m_data[0].p0, 7 + 7 * std::cos(-30 * kPi / 180), 7 + 7 * std::sin(-30 * kPi / 180));
    expectPointNear(data.segments.m_data[8].p3, 7 + 7 * std::cos(700 * kPi / 180), 7 + 7 * std::sin(700 * kPi / 180));
}

// Called directly: moveToStart false draws a line to the arc's start; an
// arc over the cap leaves the builder as it was and reports false.
TEST(GPUPathArcs, AddArcJoinsOrFailsWithNothingAppended)
{
    GPUPathData data;
    GPUPathDataBuilder builder;
    builder.begin(&data);
    builder.moveTo(V(0, 0));
    // The arc starts at (10, 5), so the current point (0, 0) is joined to it by a line; one cubic
    // then runs to (5, 0).
    EXPECT_TRUE(vekGPUPathAddArc(builder, V(10, 0), V(5, 5), 0, 90, 180));
    ASSERT_EQ(2u, data.segments.getSize());
    EXPECT_EQ(0u, data.segments.m_data[0].type);
    expectPointNear(data.segments.m_data[0].p1, 10, 5);
    expectPointNear(data.segments.m_data[1].p3, 5, 0);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double m_a;
        double m_b;
        bool_t m_result;
    };
    // 90 * 4096 degrees fill the cap of 4096 pieces, and the extra 1e-6 would need one more. The
    // range from -DBL_MAX to DBL_MAX has finite ends but an infinite difference. NaN or infinite
    // angles and an empty sweep count as success, although they draw nothing either.
    const Case cases[] = {{0, 1e30, 0},  {1e30, 0, 0}, {-DBL_MAX, DBL_MAX, 0}, {0, 90.0 * 4096 + 1e-6, 0},
                          {nan, 0, 1},   {0, inf, 1},  {-inf, inf, 1},         {5, 5, 1}};
    for (const Case& item : cases) {
        SCOPED_TRACE(::testing::Message() << item.m_a << " " << item.m_b);
        EXPECT_EQ(item.m_result, vekGPUPathAddArc(builder, V(1, 1), V(5, 5), 1, item.m_a, item.m_b));
        EXPECT_EQ(2u, data.segments.getSize());
        // These calls ask for a move to the arc's start, which would open a second contour at
        // once; a count of one shows that the move was not made either.
        EXPECT_EQ(1u, data.contours.getSize());
    }
    builder.finish();
    expectGPUPathInvariants(data);
    // The line's start and the arc's start are opposite corners of this box, and the cubic's
    // control points lie within it.
    expectRectEq(data.bounds, 0, 0, 10, 5);
}

// A valid box has a finite corner, a finite positive size and finite far edges. Each radius pair
// is either zero in both parts or positive in both, and the two radii along a side must fit its
// length, give or take a small slack.
TEST(GPUPathArcs, RoundedRectsAreCheckedForFit)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* m_name;
        Rect<float> m_rect;
        V m_radii[4];
        bool_t m_valid;
    };
    const V zero(0, 0);
    // Radii 0 and 1 share the top, 1 and 2 the right, 2 and 3 the bottom, 3 and 0 the left. So 60
    // + 41 = 101 is too long for the top of 100, and 30 + 21 = 51 for the right side of 50, while
    // 50.00004 + 50 stays within the slack. In the last row x and width are finite but their sum
    // is not.
    const Case cases[] = {
        {"square corners", Rect<float>(0, 0, 100, 50), {zero, zero, zero, zero}, 1},
        {"radii filling the sides", Rect<float>(0, 0, 100, 50), {V(50, 25), V(50, 25), V(50, 25), V(50, 25)}, 1},
        {"within the slack", Rect<float>(0, 0, 100, 50), {V(50.00004f, 10), V(50, 10), zero, zero}, 1},
        {"top too long", Rect<float>(0, 0, 100, 50), {V(60, 10), V(41, 10), zero, zero}, 0},
        {"right too long", Rect<float>(0, 0, 100, 50), {zero, V(10, 30), V(10, 21), zero}, 0},
        {"bottom too long", Rect<float>(0, 0, 100, 50), {zero, zero, V(51, 5), V(50, 5)}, 0},
        {"left too long", Rect<float>(0, 0, 100, 50), {V(5, 26), zero, zero, V(5, 25)}, 0},
        {"radius above the width", Rect<float>(0, 0, 100, 50), {V(101, 1), zero, zero, zero}, 0},
        {"negative radius", Rect<float>(0, 0, 100, 50), {V(-1, 1), zero, zero, zero}, 0},
        {"x without y", Rect<float>(0, 0, 100, 50), {zero, V(3, 0), zero, zero}, 0},
        {"NaN radius", Rect<float>(0, 0, 100, 50), {zero, zero, V(nan, 2), zero}, 0},
        {"zero width", Rect<float>(0, 0, 0, 50), {zero, zero, zero, zero}, 0},
        {"negative height", Rect<float>(0, 0, 10, -5), {zero, zero, zero, zero}, 0},
        {"NaN corner", Rect<float>(nan, 0, 10, 5), {zero, zero, zero, zero}, 0},
        {"infinite width", Rect<float>(0, 0, inf, 5), {zero, zero, zero, zero}, 0},
        {"sum overflows", Rect<float>(FLT_MAX, 0, FLT_MAX, 5), {zero, zero, zero, zero}, 0},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(item.m_valid, vekGPUPathIsValidRoundedRect(item.m_rect, item.m_radii)) << item.m_name;
    }
}

}  // namespace test_gpu_path_arcs
