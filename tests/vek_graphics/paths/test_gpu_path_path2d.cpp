// Path2D commands replayed into GPU path data: point solving, the smooth and
// quadratic reflections, closing, skipped commands, and elliptical arcs
// checked against an independent endpoint-to-centre conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "vek_graphics/paths/vek_gpu_path_path2d.h"
#include "vek_graphics/paths/vek_test_gpu_path_checks.h"

namespace test_gpu_path_path2d {

using namespace vek;
using vek_test::expectGPUPathInvariants;

// Fills a Path2D through a callback, replays it with a GPUPathDataBuilder and compares the
// segments and contours that come out. The drawing tests go through replay(); only the null
// command test drives the builder itself, inside a child process. Plain commands are checked
// against points worked out by hand, within a small tolerance. Arcs are checked by sampling their
// cubics, first against known circles and then against the ellipse that toCentreForm() works out
// in double precision from the same input.
typedef std::function<void(Path2D<float>&)> PathFiller;

// Gives a point that the replay takes as written, without adding the reference rectangle's
// position: at(10, 0) lands on (10, 0) even under a rectangle placed at (100, 200).
ExtVector2<float> at(float p_x, float p_y)
{
    return vek_makeExtVector2(p_x, p_y);
}

// Both axes anchored to the previous point.
ExtVector2<float> by(float p_x, float p_y)
{
    return ExtVector2<float>(Vector2<float>(p_x, p_y), 5, 5);
}

// A command of a kind the replay does not know.
class UnknownCommand : public Path2DCommand<float> {
public:
    UnknownCommand* clone() const override { return new UnknownCommand(); }
    uint32_t getCommandType() const override { return 42; }
};

// A command reporting the line kind without being a line command.
class FakeLineCommand : public Path2DCommand<float> {
public:
    FakeLineCommand* clone() const override { return new FakeLineCommand(); }
    // Going by the kind alone would treat this object as a line command, though it has no end
    // point to read. The replay has to look at the class as well.
    uint32_t getCommandType() const override { return VEK_PATH2D_COMMAND_LINE_TO; }
};

// Replays the path filled by p_fill into p_data.
void replay(GPUPathData& p_data, const PathFiller& p_fill, const Vector2<float>& p_origin = Vector2<float>(0, 0),
            const Rect<float>& p_rect = Rect<float>(0, 0, 100, 100))
{
    Path2D<float> path;
    p_fill(path);
    GPUPathDataBuilder builder;
    builder.begin(&p_data);
    // The origin is subtracted from each solved point: with origin (4, 4), a move to (10, 10)
    // arrives as (6, 6). The default origin leaves points where they are.
    vekGPUPathAddPath2D(builder, path, p_rect, p_origin);
    builder.finish();
}

Vector2<float> v(float p_x, float p_y)
{
    return Vector2<float>(p_x, p_y);
}

// Compares each axis on its own with an absolute tolerance. A NaN on either side makes the
// comparison false, so a broken point can't pass as near.
bool near(const Vector2<float>& p_a, const Vector2<float>& p_b, float p_tolerance = 1e-5f)
{
    return std::fabs(p_a.x - p_b.x) <= p_tolerance && std::fabs(p_a.y - p_b.y) <= p_tolerance;
}

std::string text(const Vector2<float>& p_point)
{
    return "(" + std::to_string(p_point.x) + ", " + std::to_string(p_point.y) + ")";
}

// The cubic control points the builder makes of a quadratic from p_from.
void raise(const Vector2<float>& p_from, const Vector2<float>& p_control, const Vector2<float>& p_to,
           Vector2<float>& p_c1, Vector2<float>& p_c2)
{
    // Each cubic control lies two thirds of the way from its end point to the quadratic's control.
    // For (0, 0), (5, 10), (10, 0) that gives about (3.33, 6.67) and (6.67, 6.67).
    p_c1 = v(p_from.x + (p_control.x - p_from.x) * 0.6666667f, p_from.y + (p_control.y - p_from.y) * 0.6666667f);
    p_c2 = v(p_to.x + (p_control.x - p_to.x) * 0.6666667f, p_to.y + (p_control.y - p_to.y) * 0.6666667f);
}

struct ExpectedSegment {
    uint32_t type;
    Vector2<float> p0, p1, p2, p3;
};

ExpectedSegment line(Vector2<float> p_from, Vector2<float> p_to)
{
    // A line repeats its end point in p1, p2 and p3, so the comparison loop can check four points
    // for both segment types.
    return ExpectedSegment{VEK_GPU_PATH_SEGMENT_LINE, p_from, p_to, p_to, p_to};
}

ExpectedSegment cubic(Vector2<float> p_0, Vector2<float> p_1, Vector2<float> p_2, Vector2<float> p_3)
{
    return ExpectedSegment{VEK_GPU_PATH_SEGMENT_CUBIC, p_0, p_1, p_2, p_3};
}

// A quadratic is expected as a cubic segment, because the path data holds it in raised form.
ExpectedSegment quad(Vector2<float> p_from, Vector2<float> p_control, Vector2<float> p_to)
{
    Vector2<float> c1, c2;
    raise(p_from, p_control, p_to, c1, c2);
    return cubic(p_from, c1, c2, p_to);
}

struct ExpectedContour {
    uint32_t segments;
    bool_t closed;
};

// The expected segments of all contours stand in one list in drawing order, and the contours'
// counts add up to its length.
struct ReplayCase {
    const char* name;
    PathFiller fill;
    Vector2<float> origin;
    std::vector<ExpectedSegment> segments;
    std::vector<ExpectedContour> contours;
};

TEST(GPUPathPath2DTest, CommandsReplayAsSegments)
{
    // Position and size are four different numbers, so an axis mixed up with the other, or a
    // position taken for a size, changes the expected points.
    const Rect<float> rect(100, 200, 50, 80);
    const std::vector<ReplayCase> cases = {
        {"triangle",
         [](Path2D<float>& p) {
             p.pushBackMoveTo(at(0, 0));
             p.pushBackLineTo(at(10, 0));
             p.pushBackLineTo(at(10, 10));
             // Closing away from the start adds a segment, here (10, 10) back to (0, 0), so two
             // lines and a close make three segments.
             p.pushBackClose();
         },
         v(0, 0),
         {line(v(0, 0), v(10, 0)), line(v(10, 0), v(10, 10)), line(v(10, 10), v(0, 0))},
         {{3, 1}}},
        {"line after close starts a contour, dropped when empty",
         [](Path2D<float>& p) {
             p.pushBackMoveTo(at(0, 0));
             p.pushBackLineTo(at(10, 0));
             p.pushBackLineTo(at(10, 10));
             p.pushBackClose();
             // After a close no contour is open, so this line only sets a start point at (20, 20).
             // Nothing is drawn from there, and the contour is dropped.
             p.pushBackLineTo(at(20, 20));
         },
         v(0, 0),
         {line(v(0, 0), v(10, 0)), line(v(10, 0), v(10, 10)), line(v(10, 10), v(0, 0))},
         {{3, 1}}},
        {"line after close starts a contour at its end",
         [](Path2D<float>& p) {
             p.pushBackMoveTo(at(0, 0));
             p.pushBackLineTo(at(10, 0));
             p.pushBackClose();
             // The first line after the close acts as a move to (20, 20). Only the second one
             // draws, giving an open contour of one segment.
             p.pushBackLineTo(at(20, 20));
             p.pushBackLineTo(at(30, 20));
         },
         v(0, 0),
         {line(v(0, 0), v(10, 0)), line(v(10, 0), v(0, 0)), line(v(20, 20), v(30, 20))},
         {{2, 1}, {1, 0}}},
        {"close at the start adds no line; a second close does nothing",
         [](Path2D<float>& p) {
             p.pushBackMoveTo(at(0, 0));
             p.pushBackLineTo(at(10, 0));
             p.pushBackLineTo(at(0, 0));
             // The current point already equals the contour's start, so this close only sets the
             // closed flag. The next one finds no open contour to act on.
             p.pushBackClose();
             p.pushBackClose();
         },
         v(0, 0),
         {line(v(0, 0), v(10, 0)), line(v(10, 0), v(0, 0))},
         {{2, 1}}},
        {"relative line with an origin",
         [](Path2D<float>& p) {
             p.pushBackMoveTo(at(10, 10));
             // The step is added before the origin is taken off: (10, 10) + (5, 0) = (15, 10), and
             // less (4, 4) that is (11, 6).
             p.pushBackLineTo(by(5, 0));
         },
         v(4, 4),
         {line(v(6, 6), v(11, 6))},
         {{1, 0}}},
        {"anchors solve against the reference rectangle, not the path size",
         [](Path2D<float>& p) {
             // The path's own size is set to show that it plays no part: half of it would be (5,
             // 5), while half of the 50 by 80 rectangle gives the expected (25, 40).
             p.width = 10;
             p.height = 10;
             p.pushBackMoveTo(ExtVector2<float>(v(50, 50), 3, 3));  // (25, 40)
             p.pushBackLineTo(ExtVector2<float>(v(-5, 2), 1, 2));    // (45, 42)
             // On y, anchor 5 adds to the previous point: 42 + 3 = 45.
             p.pushBackLineTo(ExtVector2<float>(v(1, 3), 4, 5));     // (101, 45)
         },
         v(0, 0),
         {line(v(25, 40), v(45, 42)), line(v(45, 42), v(101, 45))},
         {{2, 0}}},
        {"unknown anchors leave axes at zero before the origin shift",
         [](Path2D<float>& p) {
             p.pushBackMoveTo(at(8, 8));
             // The unsolved y stays 0 and the origin still comes off: (7, 0) less (1, 2) is (6,
             // -2).
             p.pushBackLineTo(ExtVector2<float>(v(7, 3), 0, 9));  // x solved, y not
             // An unknown anchor on x also leaves y unsolved, although y's own anchor is 0, a
             // known one. The point is (0, 0) less (1, 2), so (-1, -2).
             p.pushBackLineTo(ExtVector2<float>(v(7, 3), 9, 0));  // neither
         },
         v(1, 2),
         {line(v(7, 6), v(6, -2)), line(v(6, -2), v(-1, -2))},
         {{2, 0}}},
        {"curve, then smooth reflects the curve's second control",
         [](Path2D<float>& p) {
             p.pushBackMoveTo(at(0, 0));
             p.pushBackCurveTo(at(0, 5), at(5, 10), at(10, 10));
             // The first control is the last curve's second control mirrored in the current point:
             // 2 * (10, 10) - (5, 10) = (15, 10).
             p.pushBackSmooth(at(15, 10), at(20, 0));
             // Both relative points start from (20, 0), giving (25, -5) and (30, 0). The mirrored
             // control uses the previous smooth's (15, 10): 2 * (20, 0) - (15, 10) = (25, -10).
             p.pushBackSmooth(by(5, -5), by(10, 0));
         },
         v(0, 0),
         {cubic(v(0, 0), v(0, 5), v(5, 10), v(10, 10)), cubic(v(10, 10), v(15, 10), v(15, 10), v(20, 0)),
          cubic(v(20, 0), v(25, -10), v(25, -5), v(30, 0))},
         {{3, 0}}},
        {"smooth after a line uses the current point",
         [](Path2D<float>& p) {
             p.pushBackMoveTo(at(0, 0));
             p.pushBackLineTo(at(10, 0));
             // A line leaves no control point to mirror, so the first control falls on the current
             // point (10, 0).
             p.pushBackSmooth(at(15, 5), at(20, 0));
         },
         v(0, 0),
         {line(v(0, 0), v(10, 0)), cubic(v(10, 0), v(10, 0), v(15, 5), v(20, 0))},
         {{2, 0}}},
        {"smooth as the first drawing command uses the current point",
         [](Path2D<float>& p) {
             p.pushBackMoveTo(at(2, 2));
             p.pushBackSmooth(at(5, 5), at(8, 2));
         },
         v(0, 0),
         {cubic(v(2, 2), v(2, 2), v(5, 5), v(8, 2))},
         {{1, 0}}},
        {"a skipped base command between curve and smooth breaks the reflection",
         [](Path2D<float>& p) {
             p.pushBackMoveTo(at(0, 0));
             p.pushBackCurveTo(at(0, 5), at(5, 10), at(10, 10));
             // This command draws nothing and doesn't move the point, but it now counts as the
             // previous command. The smooth's first control is therefore (10, 10), not the
             // mirrored (15, 10).
             p.getCommands()->pushBack(new Path2DCommand<float>());
             p.pushBackSmooth(at(15, 10), at(20, 0));
         },
         v(0, 0),
         {cubic(v(0, 0), v(0, 5), v(5, 10), v(10, 10)), cubic(v(10, 10), v(10, 10), v(15, 10), v(20, 0))},
         {{2, 0}}},
        {"quadratic, then quadratic smooth reflects its control",
         [](Path2D<float>& p) {
             p.pushBackMoveTo(at(0, 0));
             p.pushBackQuadCurveTo(at(5, 10), at(10, 0));
             p.pushBackQuadSmooth(at(20, 0));
             // The mirrored control is mirrored again: the step before gave 2 * (10, 0) - (5, 10)
             // = (15, -10), and this one gives 2 * (20, 0) - (15, -10) = (25, 10).
             p.pushBackQuadSmooth(at(30, 0));
         },
         v(0, 0),
         {quad(v(0, 0), v(5, 10), v(10, 0)), quad(v(10, 0), v(15, -10), v(20, 0)),
          quad(v(20, 0), v(25, 10), v(30, 0))},
         {{3, 0}}},
        {"quadratic smooth after a cubic uses the current point",
         [](Path2D<float>& p) {
             p.pushBackMoveTo(at(0, 0));
             p.pushBackCurveTo(at(0, 5), at(5, 10), at(10, 10));
             // Only a quadratic's control is mirrored here. After a cubic, the control falls on
             // the current point (10, 10).
             p.pushBackQuadSmooth(at(20, 10));
         },
         v(0, 0),
         {cubic(v(0, 0), v(0, 5), v(5, 10), v(10, 10)), quad(v(10, 10), v(10, 10), v(20, 10))},
         {{2, 0}}},
        {"unknown kinds and a class posing as a line are skipped",
         [](Path2D<float>& p) {
             p.pushBackMoveTo(at(0, 0));
             p.getCommands()->pushBack(new UnknownCommand());
             p.getCommands()->pushBack(new FakeLineCommand());
             p.pushBackLineTo(at(3, 4));
         },
         v(0, 0),
         {line(v(0, 0), v(3, 4))},
         {{1, 0}}},
        {"a curve without a move starts a contour at its end",
         [](Path2D<float>& p) {
             // With no contour open, the curve isn't drawn: its controls are ignored and its end
             // (3, 0) becomes the start of the contour.
             p.pushBackCurveTo(at(1, 1), at(2, 2), at(3, 0));
             p.pushBackLineTo(at(6, 0));
         },
         v(0, 0),
         {line(v(3, 0), v(6, 0))},
         {{1, 0}}},
    };
    for (const ReplayCase& test : cases) {
        SCOPED_TRACE(test.name);
        GPUPathData data;
        replay(data, test.fill, test.origin, rect);
        expectGPUPathInvariants(data);
        // The sizes must match before the loop, which indexes both lists with one counter.
        ASSERT_EQ(data.segments.getSize(), test.segments.size());
        for (size_t i = 0; i < test.segments.size(); ++i) {
            const GPUPathSegment& got = data.segments.m_data[i];
            const ExpectedSegment& want = test.segments[i];
            EXPECT_EQ(got.type, want.type) << "segment " << i;
            const Vector2<float> gotPoints[4] = {got.p0, got.p1, got.p2, got.p3};
            const Vector2<float> wantPoints[4] = {want.p0, want.p1, want.p2, want.p3};
            for (int k = 0; k < 4; ++k) {
                EXPECT_TRUE(near(gotPoints[k], wantPoints[k]))
                    << "segment " << i << " p" << k << " " << text(gotPoints[k]) << " != " << text(wantPoints[k]);
            }
        }
        ASSERT_EQ(data.contours.getSize(), test.contours.size());
        for (size_t i = 0; i < test.contours.size(); ++i) {
            EXPECT_EQ(data.contours.m_data[i].segmentsCount, test.contours[i].segments) << "contour " << i;
            EXPECT_EQ(data.contours.m_data[i].closed != 0, test.contours[i].closed != 0) << "contour " << i;
        }
    }
}

TEST(GPUPathPath2DTest, DroppedContourPointStaysInBounds)
{
    GPUPathData data;
    replay(data, [](Path2D<float>& p) {
        p.pushBackMoveTo(at(0, 0));
        p.pushBackLineTo(at(10, 0));
        p.pushBackClose();
        p.pushBackLineTo(at(20, 20));
    });
    expectGPUPathInvariants(data);
    EXPECT_EQ(data.bounds.x, 0.0f);
    EXPECT_EQ(data.bounds.y, 0.0f);
    // The kept segments only span 10 by 0. The width and height of 20 come from the point (20,
    // 20), which stays in the bounds although its contour is dropped.
    EXPECT_EQ(data.bounds.width, 20.0f);
    EXPECT_EQ(data.bounds.height, 20.0f);
}

TEST(GPUPathPath2DTest, EmptyPathAddsNothing)
{
    GPUPathData data;
    replay(data, [](Path2D<float>&) {});
    EXPECT_TRUE(data.isEmpty());
    EXPECT_TRUE(data.contours.isEmpty());
    EXPECT_EQ(data.bounds.width, 0.0f);
    EXPECT_EQ(data.bounds.height, 0.0f);
}

TEST(GPUPathPath2DDeathTest, NullCommandIsAnAssertion)
{
    // The block runs in a child process that must exit with code 1. The message is matched against
    // standard error only, so the child first points standard output there. The last argument is a
    // regular expression, hence the escaped signs.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            Path2D<float> path;
            path.pushBackMoveTo(at(0, 0));
            path.getCommands()->pushBack(nullptr);
            GPUPathData data;
            GPUPathDataBuilder builder;
            builder.begin(&data);
            vekGPUPathAddPath2D(builder, path, Rect<float>(), Vector2<float>(0, 0));
        },
        testing::ExitedWithCode(1), "ERROR: assert\\(\\*it != NULL\\)");
}

// ---- Elliptical arcs ----

struct ArcInput {
    Vector2<float> from;
    Vector2<float> to;
    // Radii may be negative or too small to span the end points. The first count by their size,
    // the second grow until they reach.
    Vector2<float> radius;
    // In degrees; toCentreForm() converts it to radians.
    float rotation;
    bool_t largeArc;
    bool_t clockwise;
};

void replayArc(GPUPathData& p_data, const ArcInput& p_arc)
{
    replay(p_data, [&p_arc](Path2D<float>& p) {
        p.pushBackMoveTo(at(p_arc.from.x, p_arc.from.y));
        p.pushBackArc(p_arc.radius, p_arc.rotation, p_arc.largeArc, p_arc.clockwise, at(p_arc.to.x, p_arc.to.y));
    });
}

// Evaluates the cubic with its Bernstein weights: 0 gives p0, 1 gives p3, and 0.5 weighs the four
// points 1/8, 3/8, 3/8, 1/8. Working in double keeps the sampling's own rounding well below the
// tolerances.
Vector2<double> cubicAt(const GPUPathSegment& p_segment, double p_t)
{
    const double u = 1 - p_t;
    const double a = u * u * u, b = 3 * u * u * p_t, c = 3 * u * p_t * p_t, d = p_t * p_t * p_t;
    return Vector2<double>(a * p_segment.p0.x + b * p_segment.p1.x + c * p_segment.p2.x + d * p_segment.p3.x,
                           a * p_segment.p0.y + b * p_segment.p1.y + c * p_segment.p2.y + d * p_segment.p3.y);
}

TEST(GPUPathPath2DTest, ArcCases)
{
    struct Case {
        const char* name;
        ArcInput arc;
        size_t pieces;
        Vector2<double> centre;
        double radius;
        Vector2<double> extreme;  // a point the arc passes through
    };
    // The centre's distance from the chord, for radius 1.5 and a half chord of 1: sqrt(1.5 * 1.5 -
    // 1 * 1), about 1.118.
    const double h = std::sqrt(1.25);
    // The chord of 2 spans 2 * asin(1 / 1.5), about 83.6 degrees, on a circle of radius 1.5: one
    // piece of at most 90 degrees. The large arc covers the other 276.4 and needs four. A radius
    // grown to 1 makes a half circle, so two.
    const std::vector<Case> cases = {
        {"small arc", {v(0, 0), v(2, 0), v(1.5f, 1.5f), 0, 0, 1}, 1, {1, h}, 1.5, {1, h - 1.5}},
        {"large arc", {v(0, 0), v(2, 0), v(1.5f, 1.5f), 0, 1, 1}, 4, {1, -h}, 1.5, {1, -h - 1.5}},
        {"small arc counter-clockwise", {v(0, 0), v(2, 0), v(1.5f, 1.5f), 0, 0, 0}, 1, {1, -h}, 1.5, {1, 1.5 - h}},
        {"radius grows to the half chord", {v(0, 0), v(2, 0), v(0.5f, 0.5f), 0, 0, 1}, 2, {1, 0}, 1, {1, -1}},
        {"negative radii draw as their size", {v(0, 0), v(2, 0), v(-1.5f, -1.5f), 0, 0, 1}, 1, {1, h}, 1.5, {1, h - 1.5}},
        {"grown radius, counter-clockwise", {v(0, 0), v(2, 0), v(0.5f, 0.5f), 0, 1, 0}, 2, {1, 0}, 1, {1, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GPUPathData data;
        replayArc(data, test.arc);
        expectGPUPathInvariants(data);
        ASSERT_EQ(data.segments.getSize(), test.pieces);
        // The start must equal the input exactly, while the end below is allowed some rounding.
        EXPECT_TRUE(data.segments.m_data[0].p0 == test.arc.from);
        EXPECT_TRUE(near(data.segments.m_data[test.pieces - 1].p3, test.arc.to));
        bool passed = false;
        for (size_t s = 0; s < test.pieces; ++s) {
            const GPUPathSegment& segment = data.segments.m_data[s];
            EXPECT_EQ(segment.type, VEK_GPU_PATH_SEGMENT_CUBIC);
            for (int i = 0; i <= 64; ++i) {
                const Vector2<double> point = cubicAt(segment, i / 64.0);
                const double distance = std::hypot(point.x - test.centre.x, point.y - test.centre.y);
                // A cubic can't follow a circle exactly. The usual fit for a quarter circle strays
                // by about 2.7e-4 of the radius, so the limit sits just above that.
                EXPECT_NEAR(distance / test.radius, 1.0, 3e-4) << "segment " << s << " t " << i / 64.0;
                // Distances from the centre can't tell an arc from the rest of the same circle.
                // Coming near the extreme point shows that the right part was drawn.
                if (std::hypot(point.x - test.extreme.x, point.y - test.extreme.y) < 0.01) {
                    passed = true;
                }
            }
        }
        EXPECT_TRUE(passed) << "the arc misses " << test.extreme.x << ", " << test.extreme.y;
    }
}

TEST(GPUPathPath2DTest, DegenerateArcsBecomeOneLine)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        ArcInput arc;
    };
    // Each input leaves no usable arc: a zero radius, a value that isn't finite, no distance to
    // cover, or numbers that overflow. In the last case the chord alone is 6e38 long, beyond the
    // float maximum of about 3.4e38.
    const std::vector<Case> cases = {
        {"radius x zero", {v(0, 0), v(2, 0), v(0, 1.5f), 0, 0, 1}},
        {"radius y zero", {v(0, 0), v(2, 0), v(1.5f, 0), 0, 1, 0}},
        {"same end points", {v(3, 3), v(3, 3), v(1, 1), 0, 0, 1}},
        {"radius NaN", {v(0, 0), v(2, 0), v(nan, 1), 0, 0, 1}},
        {"radius y infinite", {v(0, 0), v(2, 0), v(1, inf), 0, 1, 1}},
        {"radius x infinite", {v(0, 0), v(2, 0), v(inf, 1), 0, 0, 0}},
        {"rotation NaN", {v(0, 0), v(2, 0), v(1, 1), nan, 0, 1}},
        {"rotation infinite", {v(0, 0), v(2, 0), v(1, 1), -inf, 1, 0}},
        {"sweep too small to turn the angle", {v(0, 0), v(1e-6f, 0), v(7, 1e30f), -90, 0, 1}},
        {"pieces beyond the float range", {v(-3e38f, 0), v(3e38f, 0), v(3.4e38f, 3.4e38f), 0, 1, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        GPUPathData data;
        replayArc(data, test.arc);
        expectGPUPathInvariants(data);
        // Equal end points still give one segment, a line from (3, 3) to itself.
        ASSERT_EQ(data.segments.getSize(), 1u);
        const GPUPathSegment& segment = data.segments.m_data[0];
        EXPECT_EQ(segment.type, VEK_GPU_PATH_SEGMENT_LINE);
        EXPECT_TRUE(segment.p0 == test.arc.from);
        // The line has to carry the given end point unchanged, so the comparison is exact.
        EXPECT_TRUE(segment.p3 == test.arc.to);
    }
}

TEST(GPUPathPath2DTest, ArcEndsTheCurrentPointAtItsEnd)
{
    // A relative line after an arc starts at the arc's end point.
    GPUPathData data;
    replay(data, [](Path2D<float>& p) {
        p.pushBackMoveTo(at(0, 0));
        p.pushBackArc(v(1.5f, 1.5f), 0, 1, 1, by(2, 0));
        p.pushBackLineTo(by(0, 5));
    });
    expectGPUPathInvariants(data);
    // The large arc of about 276 degrees makes four cubics, which puts the line at index 4.
    ASSERT_EQ(data.segments.getSize(), 5u);
    const GPUPathSegment& last = data.segments.m_data[4];
    EXPECT_EQ(last.type, VEK_GPU_PATH_SEGMENT_LINE);
    // The comparison is exact: the step (0, 5) is added to the arc's solved end (2, 0), not to a
    // rounded point of the last cubic.
    EXPECT_TRUE(last.p3 == v(2, 5));
}

// ---- Outside check: endpoint to centre conversion, coded from the
// published formulas of the SVG 1.1 implementation notes ----

struct CentreForm {
    // The radii are those after any growth. The sign of deltaTheta gives the direction: positive
    // when the clockwise flag is set, negative when it isn't.
    double cx, cy, rx, ry, theta1, deltaTheta;  // angles in degrees
};

// Angle from u to v in degrees, from -180 to 180, with its sign taken from the cross product.
// Opposite vectors give +180. Neither vector may have zero length, as the division would have no
// usable result.
double signedAngle(double p_ux, double p_uy, double p_vx, double p_vy)
{
    const double dot = p_ux * p_vx + p_uy * p_vy;
    const double length = std::sqrt((p_ux * p_ux + p_uy * p_uy) * (p_vx * p_vx + p_vy * p_vy));
    double cosine = dot / length;
    // Rounding can push the quotient slightly past 1 or -1, where acos returns NaN.
    cosine = cosine > 1 ? 1 : (cosine < -1 ? -1 : cosine);
    const double angle = std::acos(cosine) * 180.0 / M_PI;
    return p_ux * p_vy - p_uy * p_vx < 0 ? -angle : angle;
}

// Needs two different end points and radii other than zero, since it divides by the radii and by
// terms that vanish when the chord does. The arcs in the table below keep to this.
CentreForm toCentreForm(const ArcInput& p_arc)
{
    const double x1 = p_arc.from.x, y1 = p_arc.from.y, x2 = p_arc.to.x, y2 = p_arc.to.y;
    const double phi = p_arc.rotation * M_PI / 180.0;
    const double c = std::cos(phi), s = std::sin(phi);
    const double hx = (x1 - x2) / 2, hy = (y1 - y2) / 2;
    // Half the chord, turned back by the rotation, so that the ellipse's axes lie along x and y
    // and the chord's midpoint is the origin.
    const double x1p = c * hx + s * hy;
    const double y1p = -s * hx + c * hy;
    double rx = std::fabs(p_arc.radius.x), ry = std::fabs(p_arc.radius.y);
    // Above 1, the ellipse is too small to reach both ends. Scaling both radii by the root keeps
    // its shape and makes it just fit: a half chord of 1 with radii 0.5 gives 4, so the radii
    // double to 1.
    const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    double numerator = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    // For radii that were just grown this is zero in exact terms, and rounding may leave it
    // slightly negative, which sqrt would turn into NaN.
    numerator = numerator < 0 ? 0 : numerator;
    double factor = std::sqrt(numerator / (rx * rx * y1p * y1p + ry * ry * x1p * x1p));
    // Two ellipses pass through both ends, and the flags choose between their centres. From (0, 0)
    // to (2, 0) with radius 1.5, the factor is about 1.118: unequal flags put the centre at (1,
    // 1.118), equal ones at (1, -1.118).
    if ((p_arc.largeArc != 0) == (p_arc.clockwise != 0)) {
        factor = -factor;
    }
    const double cxp = factor * rx * y1p / ry;
    const double cyp = -factor * ry * x1p / rx;
    CentreForm form;
    // Turns the centre by the rotation again and moves it from the chord's midpoint back to the
    // path's coordinates.
    form.cx = c * cxp - s * cyp + (x1 + x2) / 2;
    form.cy = s * cxp + c * cyp + (y1 + y2) / 2;
    form.rx = rx;
    form.ry = ry;
    // Vectors from the centre to the start and end, divided by the radii. On this unit circle
    // their angles are the parametric ones, not those seen on the ellipse.
    const double ux = (x1p - cxp) / rx, uy = (y1p - cyp) / ry;
    const double vx = (-x1p - cxp) / rx, vy = (-y1p - cyp) / ry;
    form.theta1 = signedAngle(1, 0, ux, uy);
    double delta = std::fmod(signedAngle(ux, uy, vx, vy), 360.0);
    // The signed angle is the shorter way round, so a full turn is added or taken off when it runs
    // against the flag. The large clockwise arc of the first table has -83.6, which becomes 276.4.
    if (p_arc.clockwise == 0 && delta > 0) {
        delta -= 360;
    } else if (p_arc.clockwise != 0 && delta < 0) {
        delta += 360;
    }
    form.deltaTheta = delta;
    return form;
}

TEST(GPUPathPath2DTest, ArcsMatchTheEndpointToCentreConversion)
{
    const std::vector<ArcInput> arcs = {
        {v(0, 0), v(2, 0), v(1.5f, 1.5f), 0, 0, 1},
        {v(0, 0), v(2, 0), v(1.5f, 1.5f), 0, 1, 1},
        {v(0, 0), v(2, 0), v(1.5f, 1.5f), 0, 0, 0},
        {v(0, 0), v(2, 0), v(1.5f, 1.5f), 0, 1, 0},
        {v(1, 1), v(4, 3), v(3, 1), 30, 0, 1},
        {v(1, 1), v(4, 3), v(3, 1), 30, 1, 0},
        {v(-5, 2), v(3, -4), v(2, 5), -60, 1, 1},
        {v(-5, 2), v(3, -4), v(2, 5), -60, 0, 0},
        {v(10, 10), v(20, 25), v(1, 2), 45, 0, 1},  // radii grow
        {v(10, 10), v(20, 25), v(1, 2), 45, 1, 0},
        {v(0, 0), v(0, 10), v(8, 5), 90, 1, 1},  // a half ellipse
        {v(100, 50), v(40, 80), v(70, 30), 170, 1, 0},
        {v(0, 0), v(6, 0), v(3, 1), 0, 0, 1},  // the chord is the major axis
        {v(1, 1), v(4, 3), v(-3, 1), 30, 0, 1},  // a negative radius
    };
    for (size_t a = 0; a < arcs.size(); ++a) {
        const ArcInput& arc = arcs[a];
        SCOPED_TRACE("arc " + std::to_string(a));
        const CentreForm form = toCentreForm(arc);
        GPUPathData data;
        replayArc(data, arc);
        expectGPUPathInvariants(data);
        const size_t pieces = data.segments.getSize();
        ASSERT_GE(pieces, 1u);
        ASSERT_LE(pieces, 4u);
        // The small amount taken off keeps rounding from adding a piece: a half ellipse measured
        // as 180.0000001 degrees still counts as 2, not 3.
        EXPECT_EQ(pieces, static_cast<size_t>(std::ceil(std::fabs(form.deltaTheta) / 90.0 - 1e-6)));
        EXPECT_TRUE(data.segments.m_data[0].p0 == arc.from);
        // Float rounding grows with the coordinates, so the tolerance does too: for an end at (20,
        // 25) it is 4.6e-4.
        const float endTolerance = 1e-5f * (1 + std::fabs(arc.to.x) + std::fabs(arc.to.y));
        EXPECT_TRUE(near(data.segments.m_data[pieces - 1].p3, arc.to, endTolerance))
            << text(data.segments.m_data[pieces - 1].p3);

        // Every sample on the ellipse; the parametric angle runs from theta1
        // through deltaTheta, each piece at most 90 degrees.
        const double phi = arc.rotation * M_PI / 180.0;
        const double c = std::cos(phi), s = std::sin(phi);
        double previousAngle = form.theta1;
        double travelled = 0;
        double worst = 0;
        for (size_t p = 0; p < pieces; ++p) {
            const GPUPathSegment& segment = data.segments.m_data[p];
            ASSERT_EQ(segment.type, VEK_GPU_PATH_SEGMENT_CUBIC);
            double pieceTravel = 0;
            for (int i = 1; i <= 128; ++i) {
                const Vector2<double> point = cubicAt(segment, i / 128.0);
                const double dx = point.x - form.cx, dy = point.y - form.cy;
                // Moves the sample to the centre, turns it back by the rotation and divides by the
                // radii, so a point on the ellipse lands on the unit circle.
                const double ex = (c * dx + s * dy) / form.rx;
                const double ey = (-s * dx + c * dy) / form.ry;
                const double radial = std::sqrt(ex * ex + ey * ey);
                worst = std::max(worst, std::fabs(radial - 1));
                const double angle = std::atan2(ey, ex) * 180.0 / M_PI;
                double step = std::fmod(angle - previousAngle, 360.0);
                // atan2 jumps between 180 and -180. Folding the difference removes the jump: from
                // 179 to -179 is -358, which becomes 2. This relies on neighbouring samples being
                // far less than half a turn apart.
                step = step > 180 ? step - 360 : (step < -180 ? step + 360 : step);
                pieceTravel += step;
                previousAngle = angle;
            }
            EXPECT_LE(std::fabs(pieceTravel), 90.0 + 1e-3) << "piece " << p;
            travelled += pieceTravel;
        }
        EXPECT_LT(worst, 1e-3);
        // Points on the ellipse could still run the wrong way or cover the wrong part. The summed
        // signed steps must equal the whole sweep, direction included.
        EXPECT_NEAR(travelled, form.deltaTheta, 1e-3);
    }
}

TEST(GPUPathPath2DTest, ArcPieceCountStaysWithinFour)
{
    // A grid over radii, rotations and flags, small and large chords.
    const float radii[] = {0.3f, 1.0f, 7.0f, 40.0f};
    const float rotations[] = {0.0f, 33.0f, -90.0f, 1e20f};
    // The short chord of 1e-6 is tiny beside the radii, while the one of 1e20 forces them to grow
    // enormously.
    const Vector2<float> ends[] = {v(2, 0), v(1e-6f, 0), v(-3, 4), v(0, 1e20f)};
    for (float rx : radii) {
        for (float ry : radii) {
            for (float rotation : rotations) {
                for (const Vector2<float>& end : ends) {
                    for (int flags = 0; flags < 4; ++flags) {
                        // Bit 0 is the large arc flag and bit 1 the clockwise flag, so the four
                        // values cover each pair. With four choices in each of the five loops,
                        // 1024 arcs are built.
                        const ArcInput arc = {v(0, 0), end, v(rx, ry), rotation, bool_t(flags & 1),
                                              bool_t((flags >> 1) & 1)};
                        GPUPathData data;
                        replayArc(data, arc);
                        SCOPED_TRACE("rx " + std::to_string(rx) + " ry " + std::to_string(ry) + " rotation " +
                                     std::to_string(rotation) + " end " + text(end) + " flags " +
                                     std::to_string(flags));
                        expectGPUPathInvariants(data);
                        // Either segment type is accepted, since an arc that can't be drawn
                        // becomes one line. An arc must never vanish or need more than four
                        // pieces.
                        ASSERT_GE(data.segments.getSize(), 1u);
                        ASSERT_LE(data.segments.getSize(), 4u);
                    }
                }
            }
        }
    }
}

}  // namespace test_gpu_path_path2d
