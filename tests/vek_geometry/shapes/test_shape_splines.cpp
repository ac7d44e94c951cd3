// Paths converted to cubic Bezier or linear splines, and splines to
// polygons, for float and double.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_geometry/shapes/vek_test_shape_generator.h"

namespace test_shape_splines {

using namespace vek;
using namespace vek_test;

namespace {

// Expected and actual results are compared as whole lists of strings, so a failure prints the
// complete splines.
typedef std::vector<std::string> Texts;

// A spline as "type closed: p0 p1 ...".
template <typename T>
std::string splineText(const Spline2D<T>& p_spline)
{
    // The type appears as its number: in the cases below, 0 for sampled polylines and 4 for the
    // cubic Bezier form.
    std::string text = std::to_string(p_spline.type) + (p_spline.closed ? " closed:" : " open:");
    for (size_t k = 0; k < p_spline.points.getSize(); ++k) {
        text += " " + pointText(p_spline.points.m_data[k]);
    }
    return text;
}

// Converts and releases the splines; their texts.
template <typename T>
Texts convert(const Path2D<T>& p_path, bool_t p_subdivide, uint32_t p_segments, bool_t* p_result = nullptr)
{
    // A new generator for each conversion, so no state carries over from one case to the next.
    ShapeGenerator<T> generator;
    List<Spline2D<T>*> splines;
    const bool_t result = generator.convertPath2DToSplines2D(p_path, splines, p_subdivide, p_segments);
    if (p_result != nullptr) {
        *p_result = result;
    }
    Texts texts;
    for (auto it = splines.begin(); it != splines.end(); ++it) {
        // The splines arrive with a count of 0, held by nobody, and the caller has to release each
        // of them, as the end of this loop does.
        EXPECT_EQ((*it)->getReferenceCount(), 0u);
        // Size and origin have to be carried over from the path to each spline, also when one path
        // yields several.
        EXPECT_EQ((*it)->width, p_path.width);
        EXPECT_EQ((*it)->height, p_path.height);
        EXPECT_TRUE((*it)->origin == p_path.origin);
        texts.push_back(splineText(**it));
        (*it)->release();
    }
    return texts;
}

// The commands of a case, built for either instance.
template <typename T>
struct Draw {
    // A reference, so the path must outlive the Draw. The struct has no constructor, which permits
    // Draw<T>{path}; the methods return *this so that a case can be written as one chain.
    Path2D<T>& m_path;
    // The anchor is used for both x and y. An anchor of 5 makes a point relative to where the
    // command starts: in the cases, line(2, 3, 5) from 1,1 ends at 3,4.
    Draw& move(double p_x, double p_y, uint8_t p_anchor = 0)
    {
        m_path.pushBackMoveTo(extPoint<T>(p_x, p_y, p_anchor, p_anchor));
        return *this;
    }
    Draw& line(double p_x, double p_y, uint8_t p_anchor = 0)
    {
        m_path.pushBackLineTo(extPoint<T>(p_x, p_y, p_anchor, p_anchor));
        return *this;
    }
    Draw& curve(double p_x1, double p_y1, double p_x2, double p_y2, double p_x3, double p_y3)
    {
        m_path.pushBackCurveTo(extPoint<T>(p_x1, p_y1), extPoint<T>(p_x2, p_y2), extPoint<T>(p_x3, p_y3));
        return *this;
    }
    // Passes just the second control and the end; the conversion has to derive the first control
    // from the command before.
    Draw& smooth(double p_x2, double p_y2, double p_x3, double p_y3)
    {
        m_path.pushBackSmooth(extPoint<T>(p_x2, p_y2), extPoint<T>(p_x3, p_y3));
        return *this;
    }
    Draw& quad(double p_x1, double p_y1, double p_x2, double p_y2)
    {
        m_path.pushBackQuadCurveTo(extPoint<T>(p_x1, p_y1), extPoint<T>(p_x2, p_y2));
        return *this;
    }
    Draw& quadSmooth(double p_x2, double p_y2)
    {
        m_path.pushBackQuadSmooth(extPoint<T>(p_x2, p_y2));
        return *this;
    }
    Draw& arc(double p_rx, double p_ry, double p_rotation, bool_t p_large, bool_t p_clockwise, double p_x,
              double p_y)
    {
        m_path.pushBackArc(Vector2<T>(T(p_rx), T(p_ry)), T(p_rotation), p_large, p_clockwise, extPoint<T>(p_x, p_y));
        return *this;
    }
    // Adds a command of the plain base type, which the conversion is expected to skip. It also
    // breaks the link to an earlier curve: a smooth after it starts with the current point 5,5
    // instead of the reflected control 7,6.
    Draw& base()
    {
        m_path.getCommands()->pushBack(new Path2DCommand<T>());
        return *this;
    }
    Draw& close()
    {
        m_path.pushBackClose();
        return *this;
    }
};

struct Case {
    const char* m_name;
    // Plain function pointers, which the lambdas of VEK_TEST_PATH convert to because they capture
    // nothing.
    void (*m_float)(Draw<float>&);
    void (*m_double)(Draw<double>&);
    // 1 asks for a polyline with the curves sampled; 0 asks for cubic Bezier pieces.
    bool_t m_subdivide;
    // Samples per curve or arc piece when subdividing. The triangle polyline passes 4 and still
    // gets its corners alone, so straight lines are not sampled.
    uint32_t m_segments;
    // One text per expected spline, in order; empty when the path yields none.
    Texts m_splines;
};

// Pastes the same chain into a lambda for each precision. The commas within the calls are inside
// parentheses, so the chain remains a single macro argument.
#define VEK_TEST_PATH(p_commands) \
    [](Draw<float>& d) { d p_commands; }, [](Draw<double>& d) { d p_commands; }

// Built on the first call and then shared by the float and double runs, so both are held to the
// same texts.
const std::vector<Case>& pathCases()
{
    // A quadratic is raised by moving two thirds of the way to its control: from 0,0 and 6,0
    // towards 3,3 gives 2,2 and 4,2. A smooth mirrors the last control about the current point:
    // 3,4 about 5,5 gives 7,6. The curve sampled at a quarter has y = 12 * 0.25 * 0.75 = 2.25. The
    // half circle spans a chord of 4, so its radius of 1 grows to 2, and the controls sit 0.5523 *
    // 2 = 1.1046 along the tangents.
    static const std::vector<Case> s_cases = {
        {"triangle as a polyline", VEK_TEST_PATH(.move(0, 0).line(10, 0).line(10, 10).close()), 1, 4,
         {"0 closed: 0,0 10,0 10,10"}},
        {"triangle in Bezier form: controls at the thirds", VEK_TEST_PATH(.move(0, 0).line(10, 0).line(10, 10).close()),
         0, 4, {"4 closed: 0,0 3.3333,0 6.6667,0 10,0 10,3.3333 10,6.6667 10,10"}},
        {"a line of length 0 keeps finite controls", VEK_TEST_PATH(.move(2, 2).line(2, 2)), 0, 0,
         {"4 open: 2,2 2,2 2,2 2,2"}},
        {"a first LineTo opens a spline without the current point", VEK_TEST_PATH(.line(5, 5)), 1, 0,
         {"0 open: 5,5"}},
        {"after a close a line starts anew", VEK_TEST_PATH(.move(0, 0).line(1, 0).close().line(2, 2)), 1, 0,
         {"0 closed: 0,0 1,0", "0 open: 2,2"}},
        {"two moves: the first spline holds one point", VEK_TEST_PATH(.move(1, 1).move(2, 2)), 1, 0,
         {"0 open: 1,1", "0 open: 2,2"}},
        {"relative points from the command's start", VEK_TEST_PATH(.move(1, 1).line(2, 3, 5).line(-1, 0, 5)), 1, 0,
         {"0 open: 1,1 3,4 2,4"}},
        {"curve sampled at 4 points", VEK_TEST_PATH(.move(0, 0).curve(0, 4, 4, 4, 4, 0)), 1, 4,
         {"0 open: 0,0 0.625,2.25 2,3 3.375,2.25 4,0"}},
        {"curve of 0 samples still moves the current point",
         VEK_TEST_PATH(.move(0, 0).curve(0, 4, 4, 4, 4, 0).line(1, 1, 5)), 1, 0, {"0 open: 0,0 5,1"}},
        {"smooth after a curve reflects its second control",
         VEK_TEST_PATH(.move(0, 0).curve(1, 2, 3, 4, 5, 5).smooth(8, 9, 10, 10)), 0, 0,
         {"4 open: 0,0 1,2 3,4 5,5 7,6 8,9 10,10"}},
        {"smooth after a quadratic curve starts at the current point",
         VEK_TEST_PATH(.move(0, 0).quad(3, 3, 6, 0).smooth(8, 2, 9, 0)), 0, 0,
         {"4 open: 0,0 2,2 4,2 6,0 6,0 8,2 9,0"}},
        {"smooth first: the current point", VEK_TEST_PATH(.smooth(2, 2, 3, 0)), 0, 0, {"4 open: 0,0 2,2 3,0"}},
        {"smooth after a skipped command", VEK_TEST_PATH(.move(0, 0).curve(1, 2, 3, 4, 5, 5).base().smooth(8, 9, 10, 10)),
         0, 0, {"4 open: 0,0 1,2 3,4 5,5 5,5 8,9 10,10"}},
        {"quadratic raised to cubic", VEK_TEST_PATH(.move(0, 0).quad(3, 3, 6, 0)), 0, 0,
         {"4 open: 0,0 2,2 4,2 6,0"}},
        {"quadratic smooth reflects the control", VEK_TEST_PATH(.move(0, 0).quad(3, 3, 6, 0).quadSmooth(12, 0)), 0, 0,
         {"4 open: 0,0 2,2 4,2 6,0 8,-2 10,-2 12,0"}},
        {"quadratic smooth first: the current point", VEK_TEST_PATH(.quadSmooth(3, 0)), 0, 0,
         {"4 open: 0,0 1,0 3,0"}},
        {"half circle from too small a radius", VEK_TEST_PATH(.move(0, 0).arc(1, 1, 0, 0, 1, 4, 0)), 0, 0,
         {"4 open: 0,0 0,-1.1046 0.8954,-2 2,-2 3.1046,-2 4,-1.1046 4,0"}},
        {"arc to the current point: no piece", VEK_TEST_PATH(.move(3, 3).arc(1, 1, 0, 0, 1, 3, 3).line(1, 0, 5)), 1, 4,
         {"0 open: 3,3 4,3"}},
        {"arc of zero radius: a straight line", VEK_TEST_PATH(.move(0, 0).arc(0, 3, 0, 1, 1, 3, 0)), 0, 0,
         {"4 open: 0,0 1,0 2,0 3,0"}},
        {"arc sampled", VEK_TEST_PATH(.move(0, 0).arc(2, 2, 0, 0, 1, 4, 0)), 1, 2,
         {"0 open: 0,0 0.5858,-1.4142 2,-2 3.4142,-1.4142 4,0"}},
        {"skipped commands only", VEK_TEST_PATH(.base().base()), 1, 0, {}},
        {"close without a spline", VEK_TEST_PATH(.close().move(1, 1)), 1, 0, {"0 open: 1,1"}},
    };
    return s_cases;
}

// The member pointer picks the builder that fits T: &Case::m_float for float, &Case::m_double for
// double.
template <typename T>
void checkPaths(void (*Case::*p_build)(Draw<T>&))
{
    for (const Case& item : pathCases()) {
        SCOPED_TRACE(item.m_name);
        // Origin and sizes are not zero, so the comparisons in convert would notice a spline that
        // did not receive them.
        Path2D<T> path(extPoint<T>(1, 2, 2, 2), 30, 40);
        Draw<T> draw{path};
        (item.*p_build)(draw);
        // Starts at 0, so the 1 expected below must come from the conversion. It is expected even
        // for the path of skipped commands, which gives no spline; a path with no command at all
        // gives 0, as checkEmptyPath shows.
        bool_t result = 0;
        EXPECT_EQ(convert(path, item.m_subdivide, item.m_segments, &result), item.m_splines);
        EXPECT_EQ(result, 1);
    }
}

// Arcs from (0, 0) to (1, 0) of radius 1: the small clockwise one is one
// piece of 60 degrees about (0.5, 0.866), the large one 4 pieces of 75
// degrees about (0.5, -0.866); both end at (1, 0).
template <typename T>
void checkArcPieces()
{
    struct ArcCase {
        bool_t m_large;
        // One start point and three more per cubic piece: 1 + 3 * 1 = 4 and 1 + 3 * 4 = 13.
        size_t m_points;
    };
    for (const ArcCase& item : {ArcCase{0, 4}, ArcCase{1, 13}}) {
        SCOPED_TRACE(item.m_large);
        Path2D<T> path;
        Draw<T>{path}.move(0, 0).arc(1, 1, 0, item.m_large, 1, 1, 0);
        ShapeGenerator<T> generator;
        List<Spline2D<T>*> splines;
        generator.convertPath2DToSplines2D(path, splines, 0, 0);
        // Needed before front(), which has no element to return from an empty list.
        ASSERT_EQ(splines.getSize(), 1u);
        const Spline2D<T>& spline = *splines.front();
        ASSERT_EQ(spline.points.getSize(), item.m_points);
        // Half the square root of 3: both centres are at distance 1 from 0,0 and from 1,0, on
        // opposite sides of the chord.
        const double centreY = item.m_large ? -0.8660254 : 0.8660254;
        // Steps by 3 to visit the joints between pieces. The controls in between lie off the
        // circle and would fail the radius check.
        for (size_t k = 3; k < item.m_points; k += 3) {
            const double dx = spline.points.m_data[k].x - 0.5;
            const double dy = spline.points.m_data[k].y - centreY;
            EXPECT_NEAR(dx * dx + dy * dy, 1, 1e-5) << k;
        }
        // The end must print as the given point and not as one that drifted through the
        // trigonometry of the pieces.
        EXPECT_EQ(pointText(spline.points.m_data[item.m_points - 1]), "1,0");
        splines.front()->release();
    }
}

template <typename T>
void checkEmptyPath()
{
    ShapeGenerator<T> generator;
    Path2D<T> path;
    List<Spline2D<T>*> splines;
    // An entry that is already in the list shows that a refused conversion neither clears nor
    // extends it. The test still owns it and releases it itself.
    Spline2D<T>* kept = new Spline2D<T>();
    splines.pushBack(kept);
    EXPECT_EQ(generator.convertPath2DToSplines2D(path, splines, 1, 8), 0);
    EXPECT_EQ(splines.getSize(), 1u);
    kept->release();
}

template <typename T>
Spline2D<T>* makeSpline(SplineTypeEnum p_type, uint32_t p_count)
{
    Spline2D<T>* spline = new Spline2D<T>();
    spline->type = p_type;
    spline->width = 5;
    spline->height = 6;
    spline->origin = extPoint<T>(1, 1, 1, 2);
    for (uint32_t k = 0; k < p_count; ++k) {
        // The points 0,0 1,1 2,4 3,9 4,16 are all distinct, so the text of the last polygon point
        // tells which spline point a wrapped index reached.
        spline->points.pushBack(Vector2<T>(T(k), T(k * k)));
    }
    return spline;
}

// LINEAR copies the points; the Bezier kinds read their points cyclically;
// other kinds give the polygon the spline's size and origin only.
template <typename T>
void checkSplinesToPolygons()
{
    ShapeGenerator<T> generator;
    struct Case {
        const char* m_name;
        SplineTypeEnum m_type;
        uint32_t m_points;
        uint32_t m_segments;
        // The Bezier kinds give 1 + segments * samples points, with the point count divided by 3
        // (cubic) or 2 (quadratic) and rounded up as segments. Cubic with 4 points: 2 segments, 1
        // + 2 * 10 = 21, ending at index 6 modulo 4 = 2, which is 2,4. With 7 points: 3 segments,
        // 1 + 3 * 3 = 10, ending at index 9 modulo 7 = 2. For 4294967295 samples the start point
        // alone remains.
        size_t m_expected;
        const char* m_last;
    };
    const Case cases[] = {
        {"linear", VEK_SPLINE_TYPE_LINEAR, 5, 10, 5, "4,16"},
        {"cubic of 4 points: the wrapped segment too", VEK_SPLINE_TYPE_BEZIER_CUBIC, 4, 10, 21, "2,4"},
        {"cubic of 6 points: the last segment ends at point 0", VEK_SPLINE_TYPE_BEZIER_CUBIC, 6, 10, 21, "0,0"},
        {"cubic of 7 points: a third segment wraps", VEK_SPLINE_TYPE_BEZIER_CUBIC, 7, 3, 10, "2,4"},
        {"cubic of no point", VEK_SPLINE_TYPE_BEZIER_CUBIC, 0, 10, 0, nullptr},
        {"quadratic of 4 points", VEK_SPLINE_TYPE_BEZIER_QUADRATIC, 4, 5, 11, "0,0"},
        {"quadratic of 4294967295 samples", VEK_SPLINE_TYPE_BEZIER_QUADRATIC, 4, 4294967295u, 1, "0,0"},
        {"NURBS", VEK_SPLINE_TYPE_NURBS_CUBIC, 4, 10, 0, nullptr},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        Spline2D<T>* spline = makeSpline<T>(item.m_type, item.m_points);
        // With nullptr the generator returns a new polygon, released at the end of the loop body;
        // the spline is separate and released on its own.
        Polygon2D<T>* polygon = generator.convertSpline2DToPolygon2D(nullptr, *spline, item.m_segments);
        ASSERT_NE(polygon, nullptr);
        EXPECT_EQ(polygon->width, T(5));
        EXPECT_EQ(polygon->height, T(6));
        EXPECT_TRUE(polygon->origin == spline->origin);
        ASSERT_EQ(polygon->points.getSize(), item.m_expected);
        // Null goes with an expected size of 0, where m_expected - 1 would wrap and index far
        // outside the array.
        if (item.m_last != nullptr) {
            EXPECT_EQ(pointText(polygon->points.m_data[item.m_expected - 1]), item.m_last);
            EXPECT_EQ(pointText(polygon->points.m_data[0]), "0,0");
        }
        polygon->release();
        spline->release();
    }
    // A given polygon: LINEAR replaces its points, the Bezier kinds append
    // after them, other kinds leave them.
    struct Given {
        SplineTypeEnum m_type;
        size_t m_expected;
    };
    // The cubic case keeps the 2 given points, adds the start point and then 2 segments of 2
    // samples, 7 in total. Linear ends with the spline's own 4, and the NURBS kind keeps the 2.
    for (const Given& item : {Given{VEK_SPLINE_TYPE_LINEAR, 4}, Given{VEK_SPLINE_TYPE_BEZIER_CUBIC, 2 + 1 + 2 * 2},
                              Given{VEK_SPLINE_TYPE_NURBS_QUADRATIC, 2}}) {
        Spline2D<T>* spline = makeSpline<T>(item.m_type, 4);
        Polygon2D<T> polygon;
        polygon.points.pushBack(Vector2<T>(9, 9));
        polygon.points.pushBack(Vector2<T>(8, 8));
        // The given polygon itself is returned, not a new one. It lives on the stack here, so it
        // is not released.
        EXPECT_EQ(generator.convertSpline2DToPolygon2D(&polygon, *spline, 2), &polygon);
        EXPECT_EQ(polygon.points.getSize(), item.m_expected) << item.m_type;
        spline->release();
    }
}

// The quadratic samples: (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2.
template <typename T>
void checkQuadraticSamples()
{
    ShapeGenerator<T> generator;
    Spline2D<T> spline;
    spline.type = VEK_SPLINE_TYPE_BEZIER_QUADRATIC;
    spline.points.pushBack(Vector2<T>(0, 0));
    spline.points.pushBack(Vector2<T>(2, 4));
    spline.points.pushBack(Vector2<T>(4, 0));
    Polygon2D<T> polygon;
    // Two samples per segment, at t = 0.5 and t = 1. The first segment's middle is 0.25 * (0,0) +
    // 0.5 * (2,4) + 0.25 * (4,0) = 2,2.
    generator.convertSpline2DToPolygon2D(&polygon, spline, 2);
    Texts points;
    for (size_t k = 0; k < polygon.points.getSize(); ++k) {
        points.push_back(pointText(polygon.points.m_data[k]));
    }
    // The second segment wraps from point 2 over point 0 to point 1.
    EXPECT_EQ(points, (Texts{"0,0", "2,2", "4,0", "1.5,1", "2,4"}));
}

// Samples at i / count, p0 excluded, the last one p3; none for 0 or
// 4294967295.
template <typename T>
void checkCubicSamples()
{
    Array<Vector2<T>> points;
    const Vector2<T> p0(0, 0), p1(0, 3), p2(3, 3), p3(3, 0);
    ShapeGenerator<T>::pushBackBezierCubicPoints(points, p0, p1, p2, p3, 0);
    // Adding 1 to this count in 32 bits gives 0, so it is the edge case for a loop that runs up to
    // and including the count.
    ShapeGenerator<T>::pushBackBezierCubicPoints(points, p0, p1, p2, p3, 4294967295u);
    EXPECT_EQ(points.getSize(), 0u);
    ShapeGenerator<T>::pushBackBezierCubicPoints(points, p0, p1, p2, p3, 8);
    ASSERT_EQ(points.getSize(), 8u);
    // Index 3 is the fourth sample, t = 4 / 8: x = (3 * 3 + 3) / 8 = 1.5 and y = (3 * 3 + 3 * 3) /
    // 8 = 2.25.
    EXPECT_EQ(pointText(points.m_data[3]), "1.5,2.25");
    EXPECT_EQ(pointText(points.m_data[7]), "3,0");
}

}  // namespace

TEST(ShapeSplines, PathsToSplines)
{
    GeometrySetup setup;
    // The template argument and the member must name the same precision, or the call does not
    // compile.
    checkPaths<float>(&Case::m_float);
    checkPaths<double>(&Case::m_double);
    checkArcPieces<float>();
    checkArcPieces<double>();
    checkEmptyPath<float>();
    checkEmptyPath<double>();
}

TEST(ShapeSplines, SplinesToPolygons)
{
    GeometrySetup setup;
    checkSplinesToPolygons<float>();
    checkSplinesToPolygons<double>();
    checkQuadraticSamples<float>();
    checkQuadraticSamples<double>();
    checkCubicSamples<float>();
    checkCubicSamples<double>();
}

// A null command ends the process.
TEST(ShapeSplines, NullCommandEndsTheProcess)
{
    // The statement runs in a child process, so the exit does not end the test run. The pattern is
    // matched against the child's standard error alone, hence the dup2 that sends standard output
    // there too. An exit with status 1 is required; death by a signal such as abort would not
    // match.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            GeometrySetup setup(false);
            Path2D<float> path;
            path.getCommands()->pushBack(nullptr);
            ShapeGenerator<float> generator;
            List<Spline2D<float>*> splines;
            generator.convertPath2DToSplines2D(path, splines, 1, 1);
        },
        testing::ExitedWithCode(1), "assert\\(\\*it != NULL\\)");
}

}  // namespace test_shape_splines
