// Path flattening: straight curves, the tolerance measured through the
// transform against densely sampled curves, the point and depth limits, the
// commands and inputs that make it fail, and how points are resolved.
#include "vek_common/gui_visuals/vek_gui_path_flattening.h"
#include "vek_common/gui_visuals/vek_test_gui_outline_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace test_gui_path_flattening {

namespace {

using namespace vek;
using namespace vek_test_gui_outlines;

// Every ordered comparison with NaN is false, so a range check has to be written so that a false
// result rejects the value.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Double precision keeps the rounding of the measurements far below the float tolerances being
// tested.
struct Point {
    double x, y;
};

// Points are row vectors: x' = m0*x + m3*y + tx and y' = m1*x + m4*y + ty. With (1.5, 0.5, -0.7,
// 3, 0, 0) the point (1, 0) goes to (1.5, 0.5) and (0, 1) goes to (-0.7, 3).
Matrix3x3<float> affine(float p_m0, float p_m1, float p_m3, float p_m4, float p_tx, float p_ty)
{
    return Matrix3x3<float>(p_m0, p_m1, 0, p_m3, p_m4, 0, p_tx, p_ty, 1);
}

// Leaves out the translation. Both point sets that are compared go through this function, and
// moving both by the same amount changes no distance.
Point mapLinear(const Matrix3x3<float>& p_m, const Point& p_p)
{
    return {p_m.v[0] * p_p.x + p_m.v[3] * p_p.y, p_m.v[1] * p_p.x + p_m.v[4] * p_p.y};
}

double distanceToSegment(const Point& p_p, const Point& p_a, const Point& p_b)
{
    const double dx = p_b.x - p_a.x, dy = p_b.y - p_a.y;
    const double l = dx * dx + dy * dy;
    // t is the position of the nearest point along the segment, clamped to its ends. For a = (0,
    // 0) and b = (10, 0), the point (5, 3) gives t = 0.5 and distance 3, while (13, 4) gives 1.3,
    // clamped to 1, and distance 5. A segment of length zero would divide by zero, so it takes t =
    // 0 and measures to p_a.
    double t = l > 0 ? ((p_p.x - p_a.x) * dx + (p_p.y - p_a.y) * dy) / l : 0;
    t = std::min(1.0, std::max(0.0, t));
    return std::hypot(p_p.x - p_a.x - t * dx, p_p.y - p_a.y - t * dy);
}

double distanceToPolyline(const Point& p_p, const std::vector<Point>& p_line)
{
    // A line of fewer than two points has no segment and returns this huge value, so an output
    // that is too short fails the tolerance check instead of passing it.
    double best = 1e30;
    for (size_t k = 0; k + 1 < p_line.size(); ++k) {
        best = std::min(best, distanceToSegment(p_p, p_line[k], p_line[k + 1]));
    }
    return best;
}

// The caller must release the result, which is null when flattening fails. With the origin at
// zero, the flattened coordinates are the same as those in the SVG text.
Path2D<float>* flattenText(const char* p_svg, const Matrix3x3<float>& p_transform, float p_tolerance)
{
    Path2D<float> source(vek_makeExtVector2(0, 0), 100, 100);
    source.pushBackSVGPath(String(p_svg));
    return vek_flattenPath2D(&source, Rect<float>(0, 0, 100, 100), p_transform, p_tolerance);
}

}  // namespace

TEST(GuiPathFlatteningTest, StraightCubicIsOneLine)
{
    // The control points lie on the chord, evenly spaced, so the curve does not stray from it and
    // even this small tolerance needs no split.
    Path2D<float>* flat = flattenText("M0 0 C10 0 20 0 30 0", Matrix3x3<float>(), 0.001f);
    ASSERT_NE(flat, nullptr);
    const std::vector<CommandRow> rows = listCommands(*flat);
    // Released as soon as the rows are copied, since a failing ASSERT returns from the test at
    // once and would leak the path.
    flat->release();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].kind, VEK_PATH2D_COMMAND_LINE_TO);
    EXPECT_EQ(rows[1].x[0], 30);
    EXPECT_EQ(rows[1].y[0], 0);
}

TEST(GuiPathFlatteningTest, CurvesStayWithinToleranceThroughTheTransform)
{
    // p repeats the control points of svg for the sampling below, so the two must be changed
    // together. A quadratic uses the first three, and its fourth is filler.
    struct Curve {
        const char* name;
        const char* svg;
        bool quadratic;
        Point p[4];
    };
    const Curve curves[] = {
        {"cubic", "M5 5 C10 45 65 -15 85 35", false, {{5, 5}, {10, 45}, {65, -15}, {85, 35}}},
        {"quadratic", "M5 5 Q40 90 85 15", true, {{5, 5}, {40, 90}, {85, 15}, {0, 0}}},
    };
    struct Transform {
        const char* name;
        Matrix3x3<float> m;
    };
    // The identity must stay first, because the line count it stores is what the scaled case is
    // compared with.
    const Transform transforms[] = {
        {"identity", Matrix3x3<float>()},
        {"scale 4 x 2, moved", affine(4, 0, 0, 2, 100, -50)},
        {"sheared", affine(1.5f, 0.5f, -0.7f, 3, 0, 0)},
    };
    const float tolerance = 0.05f;
    for (const Curve& curve : curves) {
        uint32_t identityLines = 0;
        for (const Transform& transform : transforms) {
            SCOPED_TRACE(testing::Message() << curve.name << ", " << transform.name);
            Path2D<float>* flat = flattenText(curve.svg, transform.m, tolerance);
            ASSERT_NE(flat, nullptr);
            const std::vector<CommandRow> rows = listCommands(*flat);
            flat->release();
            std::vector<Point> emitted;
            for (const CommandRow& row : rows) {
                ASSERT_NE(row.kind, VEK_PATH2D_COMMAND_CURVE_TO);
                emitted.push_back(mapLinear(transform.m, {row.x[0], row.y[0]}));
            }
            std::vector<Point> dense;
            // Both ends are sampled, and the curve is evaluated from its Bernstein weights. At t =
            // 0.5 the cubic has weights 1/8, 3/8, 3/8 and 1/8, which gives (39.375, 16.25) before
            // the transform.
            for (uint32_t k = 0; k <= 20000; ++k) {
                const double t = k / 20000.0, s = 1 - t;
                const Point* p = curve.p;
                Point at;
                if (curve.quadratic) {
                    at = {s * s * p[0].x + 2 * s * t * p[1].x + t * t * p[2].x,
                          s * s * p[0].y + 2 * s * t * p[1].y + t * t * p[2].y};
                } else {
                    at = {s * s * s * p[0].x + 3 * s * s * t * p[1].x + 3 * s * t * t * p[2].x + t * t * t * p[3].x,
                          s * s * s * p[0].y + 3 * s * s * t * p[1].y + 3 * s * t * t * p[2].y + t * t * t * p[3].y};
                }
                dense.push_back(mapLinear(transform.m, at));
            }
            // Emitted points lie on the curve, and the curve never leaves the
            // polyline by more than the tolerance, both as drawn.
            for (const Point& point : emitted) {
                // Not zero, because the emitted points are rounded to float and the dense line is
                // itself made of short chords.
                EXPECT_LE(distanceToPolyline(point, dense), 1e-3);
            }
            double worst = 0;
            for (const Point& point : dense) {
                worst = std::max(worst, distanceToPolyline(point, emitted));
            }
            // The factor leaves room for rounding only: the limit goes from 0.05 to 0.050005.
            EXPECT_LE(worst, tolerance * 1.0001);
            // The matrix elements tell the cases apart: identity has 1 in both places, the scale
            // has v[1] equal to 0, and the shear matches neither and skips the count. Both sizes
            // include the starting move, so they compare fairly. Enlarging the curve at the same
            // tolerance must take more points.
            if (transform.m.v[0] == 1 && transform.m.v[4] == 1) {
                identityLines = static_cast<uint32_t>(emitted.size());
            } else if (transform.m.v[1] == 0) {
                EXPECT_GT(emitted.size(), identityLines);
            }
        }
    }
}

TEST(GuiPathFlatteningTest, PointsAreResolvedAndMadeRelativeToTheOrigin)
{
    Path2D<float> source(vek_makeExtVector2(5, 7), 100, 50);
    source.pushBackSVGPath(String("M10 10 l5 0 L0 0 Z m1 1"));
    // The last two arguments are fractions of the box size: (-10, -5) plus (100, 50) is (90, 45),
    // and taking off the origin (5, 7) gives (85, 38).
    source.pushBackLineTo(ExtVector2<float>(Vector2<float>(-10, -5), 1, 1));
    // The scale of 3 must not show up in the expected points. The transform decides how finely
    // curves are split, but the output stays in untransformed coordinates.
    const Matrix3x3<float> scaled = affine(3, 0, 0, 3, 0, 0);
    Path2D<float>* flat = vek_flattenPath2D(&source, Rect<float>(0, 0, 100, 50), scaled, 0.5f);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->width, 100.0f);
    EXPECT_EQ(flat->height, 50.0f);
    // The origin has already been subtracted from each point, so keeping it here as well would
    // count it twice.
    EXPECT_EQ(flat->origin, vek_makeExtVector2(0, 0));
    const std::vector<CommandRow> rows = listCommands(*flat);
    flat->release();
    struct Row {
        uint32_t kind;
        double x, y;
    };
    // The first point is (10, 10) - (5, 7) = (5, 3). After the close, the relative move starts
    // from the first point of the closed figure: (10, 10) + (1, 1) = (11, 11), which becomes (6,
    // 4). The zeros in the close row are filler.
    const Row expected[] = {{VEK_PATH2D_COMMAND_MOVE_TO, 5, 3}, {VEK_PATH2D_COMMAND_LINE_TO, 10, 3},
                            {VEK_PATH2D_COMMAND_LINE_TO, -5, -7}, {VEK_PATH2D_COMMAND_CLOSE, 0, 0},
                            {VEK_PATH2D_COMMAND_MOVE_TO, 6, 4}, {VEK_PATH2D_COMMAND_LINE_TO, 85, 38}};
    // Must stop the test on a mismatch, because the loop indexes expected by the number of rows.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rows[k].kind, expected[k].kind);
        if (rows[k].pointCount > 0) {
            EXPECT_EQ(rows[k].x[0], expected[k].x);
            EXPECT_EQ(rows[k].y[0], expected[k].y);
        }
    }
}

TEST(GuiPathFlatteningTest, PointBudget)
{
    struct Case {
        const char* name;
        uint32_t lines;
        bool close;
        bool built;
    };
    // The move counts as a point; a command after the 65,536th point fails.
    const Case cases[] = {
        {"65,535 points, then close", 65534, true, true},
        {"65,536 points", 65535, false, true},
        {"65,536 points, then close", 65535, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Path2D<float> source;
        source.pushBackMoveTo(vek_makeExtVector2(0, 0));
        for (uint32_t k = 0; k < c.lines; ++k) {
            // The remainder differs from one k to the next, so no two neighbouring points
            // coincide.
            source.pushBackLineTo(vek_makeExtVector2(static_cast<float>(k % 7), 1));
        }
        if (c.close) {
            source.pushBackClose();
        }
        Path2D<float>* flat = vek_flattenPath2D(&source, Rect<float>(), Matrix3x3<float>(), 1.0f);
        // With 65,534 lines and the move there are 65,535 points, and a close still fits. One line
        // more fills the budget, and then even a close, which adds no point, is refused.
        EXPECT_EQ(flat != nullptr, c.built);
        if (flat != nullptr) {
            flat->release();
        }
    }

    Path2D<float> target;
    const Vector2<float> a(0, 0), b(1, 0), c(2, 0), d(3, 0);
    // The count is passed by reference and carries on across calls. Starting above the limit, the
    // call fails before anything is written. Starting exactly at the limit, it may still add one
    // line, which leaves the count one past it.
    uint32_t count = kGuiFlattenMaxPoints + 1;
    EXPECT_FALSE(vek_appendFlattenedCubic(&target, a, b, c, d, Matrix3x3<float>(), 0.01, 0, count));
    EXPECT_TRUE(target.getCommands()->isEmpty());
    count = kGuiFlattenMaxPoints;
    EXPECT_TRUE(vek_appendFlattenedCubic(&target, a, b, c, d, Matrix3x3<float>(), 0.01, 0, count));
    EXPECT_EQ(count, kGuiFlattenMaxPoints + 1);
}

TEST(GuiPathFlatteningTest, DepthLimit)
{
    // At t = 0.5 this curve is 7.5 above its chord (3/8 * 10 + 3/8 * 10), far beyond the tolerance
    // of 0.01, so it cannot pass without a split.
    const Vector2<float> p0(0, 0), c1(0, 10), c2(10, 10), p3(10, 0);
    Path2D<float> target;
    uint32_t count = 0;
    EXPECT_FALSE(vek_appendFlattenedCubic(&target, p0, c1, c2, p3, Matrix3x3<float>(), 0.01, kGuiFlattenMaxDepth,
                                          count));
    EXPECT_TRUE(target.getCommands()->isEmpty());
    // At the same depth a flat curve passes, because the limit forbids further splitting and not
    // the output of a line. The count of 1 also shows that the refused call before it left the
    // count at 0.
    EXPECT_TRUE(vek_appendFlattenedCubic(&target, p0, Vector2<float>(4, 0), Vector2<float>(6, 0), p3,
                                         Matrix3x3<float>(), 0.01, kGuiFlattenMaxDepth, count));
    EXPECT_EQ(count, 1u);
    // A scale no subdivision within 20 levels can follow at tolerance 1.
    Path2D<float>* flat = flattenText("M0 0 C0 10 10 10 10 0", affine(1e30f, 0, 0, 1e30f, 0, 0), 1.0f);
    // Each halving cuts the deviation to about a quarter, so 20 levels divide it by about 1.1e12.
    // Scaled by 1e30, the 7.5 units of height still leave roughly 7e18, far above 1.
    EXPECT_EQ(flat, nullptr);
}

TEST(GuiPathFlatteningTest, FailingInputsGiveNull)
{
    struct Case {
        const char* name;
        const char* svg;
        Matrix3x3<float> m;
        float tolerance;
        Rect<float> parent;
    };
    const Matrix3x3<float> id;
    const Rect<float> box(0, 0, 100, 100);
    // These matrices each change one element of the identity. Elements 2 and 5 would make the
    // divisor vary with x or y. Element 8 gives a constant divisor of 2 and is refused too, and so
    // is an infinite translation, even though moving a path does not affect how flat it is.
    Matrix3x3<float> projective = id;
    projective.v[2] = 0.1f;
    Matrix3x3<float> projectiveY = id;
    projectiveY.v[5] = -0.1f;
    Matrix3x3<float> scaledW = id;
    scaledW.v[8] = 2;
    Matrix3x3<float> infinite = id;
    infinite.v[6] = kInf;
    // Each row departs from a valid call in one respect, so a failure points at its cause. Arcs
    // and smooth curves are refused even after a command that they could properly follow, and a
    // drawing command or close needs a move before it.
    const Case cases[] = {
        {"arc", "M0 0 A5 5 0 0 1 10 0", id, 0.1f, box},
        {"line first", "L5 5", id, 0.1f, box},
        {"curve first", "C1 1 2 2 3 0", id, 0.1f, box},
        {"orphan close", "Z", id, 0.1f, box},
        {"second close", "M0 0 L5 5 Z Z", id, 0.1f, box},
        {"smooth", "M0 0 C1 1 2 2 3 0 S5 5 10 0", id, 0.1f, box},
        {"quadratic smooth", "M0 0 Q5 5 10 0 T20 0", id, 0.1f, box},
        {"perspective x", "M0 0 L5 5", projective, 0.1f, box},
        {"perspective y", "M0 0 L5 5", projectiveY, 0.1f, box},
        {"last element not 1", "M0 0 L5 5", scaledW, 0.1f, box},
        {"infinite element", "M0 0 L5 5", infinite, 0.1f, box},
        {"tolerance 0", "M0 0 L5 5", id, 0, box},
        {"negative tolerance", "M0 0 L5 5", id, -1, box},
        {"NaN tolerance", "M0 0 L5 5", id, kNaN, box},
        {"infinite tolerance", "M0 0 L5 5", id, kInf, box},
        {"NaN parent", "M0 0 L5 5", id, 0.1f, Rect<float>(0, 0, kNaN, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Path2D<float> source(vek_makeExtVector2(0, 0), 100, 100);
        source.pushBackSVGPath(String(c.svg));
        EXPECT_EQ(vek_flattenPath2D(&source, c.parent, c.m, c.tolerance), nullptr);
    }

    Path2D<float> nanPoint;
    nanPoint.pushBackMoveTo(vek_makeExtVector2(0, 0));
    // A line needs no flatness test, so the NaN has to be caught where points are resolved.
    nanPoint.pushBackLineTo(vek_makeExtVector2(kNaN, 1));
    EXPECT_EQ(vek_flattenPath2D(&nanPoint, box, id, 0.1f), nullptr);
    // A point past the float range once resolved against the parent.
    Path2D<float> overflow;
    // Offset and parent width are both finite, but 3e38 + 1 * 3e38 = 6e38 exceeds the largest
    // float, about 3.4e38. The check therefore has to look at the resolved value and not at the
    // inputs.
    overflow.pushBackMoveTo(ExtVector2<float>(Vector2<float>(3e38f, 0), 1, 0));
    EXPECT_EQ(vek_flattenPath2D(&overflow, Rect<float>(0, 0, 3e38f, 1), id, 0.1f), nullptr);
    // The path has no commands, so it is the NaN width itself that must cause the failure, with no
    // point involved.
    Path2D<float> nanSize(vek_makeExtVector2(0, 0), kNaN, 1);
    EXPECT_EQ(vek_flattenPath2D(&nanSize, box, id, 0.1f), nullptr);
    EXPECT_EQ(vek_flattenPath2D(nullptr, box, id, 0.1f), nullptr);
}

}  // namespace test_gui_path_flattening
