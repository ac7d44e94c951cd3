// Polygons tessellated into hulls: points, triangles, traced outlines with
// their holes, the exact restore of the nudged input, the failures, the flat
// 3D hull; and random polygons with holes against the GLU tessellator's own
// outline loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/geometry/vek_test_glu_tessellation.h"
#include "vek_geometry/shapes/vek_test_shape_generator.h"

namespace test_shape_tessellation {

using namespace vek;
using namespace vek_test;

namespace {

// An outline as x, y pairs in double, whichever scalar type is under test. The last point joins
// the first without being repeated, so a square is four entries.
typedef std::vector<std::array<double, 2>> Ring;

// The areas the tests below expect come from these rings: 4 x 4 = 16 here, 2 x 2 = 4 for kInner
// and for kFarSquare, and 16 - 4 = 12 for the square with kInner as its hole. Changing a
// coordinate means changing those numbers too.
const Ring kSquare = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
const Ring kInner = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
// The same corners as kInner in clockwise order. Together with kSquareReversed it lets
// checkSquares show that the direction of the input decides neither what is a hole nor the sign of
// an area.
const Ring kInnerReversed = {{1, 1}, {1, 3}, {3, 3}, {3, 1}};
const Ring kSquareReversed = {{0, 0}, {0, 4}, {4, 4}, {4, 0}};
const Ring kFarSquare = {{10, 0}, {12, 0}, {12, 2}, {10, 2}};

// Half the cross product of the edges a-b and a-c, positive for a counter-clockwise triangle. For
// (0, 0), (4, 0), (4, 4) it is 0.5 * (4 * 4 - 4 * 0) = 8. The casts make each difference a double
// one, so the float hulls are not measured with float rounding.
template <typename T>
double signedArea(const PolygonHull2D<T>& p_hull, const PolyTriangle2D<T>& p_triangle)
{
    const Vector2<T>& a = p_hull.points.m_data[p_triangle.indices[0]];
    const Vector2<T>& b = p_hull.points.m_data[p_triangle.indices[1]];
    const Vector2<T>& c = p_hull.points.m_data[p_triangle.indices[2]];
    return 0.5 * ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y));
}

// Every triangle counter-clockwise with indices in range; their areas summed.
template <typename T>
double checkTriangles(const PolygonHull2D<T>& p_hull)
{
    double area = 0;
    for (size_t t = 0; t < p_hull.triangles.getSize(); ++t) {
        const PolyTriangle2D<T>& triangle = p_hull.triangles.m_data[t];
        for (uint32_t c = 0; c < 3; ++c) {
            EXPECT_LT(triangle.indices[c], p_hull.points.getSize());
        }
        const double signedValue = signedArea(p_hull, triangle);
        // Strictly greater, so a triangle without area fails as well as a clockwise one. The check
        // also keeps the sum honest: a negative area cannot cancel an overlap elsewhere without
        // being reported here.
        EXPECT_GT(signedValue, 0) << "triangle " << t;
        area += signedValue;
    }
    return area;
}

// A contour's points as "x,y" texts in tracing order; its edges join each
// point to the next.
template <typename T>
std::vector<std::string> contourPoints(const PolygonHull2D<T>& p_hull, const Contour2D<T>& p_contour)
{
    std::vector<std::string> texts;
    const size_t count = p_contour.points.getSize();
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void.
    // The test goes on after a mismatch, so the loop below is bounded by both sizes.
    EXPECT_EQ(p_contour.edges.getSize(), count);
    for (size_t k = 0; k < count && k < p_contour.edges.getSize(); ++k) {
        const uint32_t index = p_contour.points.m_data[k].index;
        EXPECT_EQ(p_contour.edges.m_data[k].indices[0], index);
        // The remainder closes the ring: with four points the edge at k = 3 must lead back to the
        // point at (3 + 1) % 4 = 0.
        EXPECT_EQ(p_contour.edges.m_data[k].indices[1], p_contour.points.m_data[(k + 1) % count].index);
        texts.push_back(pointText(p_hull.points.m_data[index]));
    }
    return texts;
}

// Drops the starting point and the direction of a traced contour, for comparisons where only the
// corners matter. Repeated points collapse too, so the result says nothing about how often a
// corner was visited.
std::set<std::string> asSet(const std::vector<std::string>& p_texts)
{
    return std::set<std::string>(p_texts.begin(), p_texts.end());
}

// The third argument asks for contours: 0 leaves them empty, 1 traces them. A failing ASSERT
// returns from this helper only, so the calls that follow it in the TEST still run.
template <typename T>
void checkSquares()
{
    ShapeGenerator<T> generator;
    {
        SCOPED_TRACE("one square");
        PolygonSet<T> polygons;
        polygons.add(kSquare);
        PolygonHull2D<T>* hull = generator.tessellatePolygons2DToPolygonHull2D(nullptr, polygons.list(), 0, 0);
        ASSERT_NE(hull, nullptr);
        EXPECT_EQ(hull->points.getSize(), 4u);
        EXPECT_EQ(hull->triangles.getSize(), 2u);
        EXPECT_TRUE(hull->contours.isEmpty());
        EXPECT_DOUBLE_EQ(checkTriangles(*hull), 16);
        // With nullptr the generator makes the hull, and the caller gives it back with release().
        // A hull that is passed in is filled and returned itself, as the next call checks, and
        // stays the caller's.
        hull->release();
        PolygonHull2D<T> withContours;
        ASSERT_EQ(generator.tessellatePolygons2DToPolygonHull2D(&withContours, polygons.list(), 1, 0), &withContours);
        ASSERT_EQ(withContours.contours.getSize(), 1u);
        const Contour2D<T>& contour = *withContours.contours.m_data[0];
        EXPECT_EQ(asSet(contourPoints(withContours, contour)),
                  (std::set<std::string>{"0,0", "4,0", "4,4", "0,4"}));
        EXPECT_EQ(contour.hole, 0);
        EXPECT_EQ(contour.area, T(16));
    }
    // All four pairings of directions must give the same result: triangles covering 16 - 4 = 12,
    // one outer contour and one hole.
    for (const Ring* inner : {&kInner, &kInnerReversed}) {
        SCOPED_TRACE(inner == &kInner ? "hole given counter-clockwise" : "hole given clockwise");
        for (const Ring* outerRing : {&kSquare, &kSquareReversed}) {
            PolygonSet<T> polygons;
            polygons.add(*outerRing);
            polygons.add(*inner);
            PolygonHull2D<T> hull;
            ASSERT_NE(generator.tessellatePolygons2DToPolygonHull2D(&hull, polygons.list(), 1, 0), nullptr);
            EXPECT_DOUBLE_EQ(checkTriangles(hull), 12);
            ASSERT_EQ(hull.contours.getSize(), 2u);
            for (size_t c = 0; c < 2; ++c) {
                const Contour2D<T>& contour = *hull.contours.m_data[c];
                // The order of the two contours is not assumed. The corner (0, 0) belongs to the
                // outer square alone, since the inner one starts at (1, 1), so its presence tells
                // which contour this is. The hole's area is expected as plus 4, not as a negative
                // number.
                const bool outer = asSet(contourPoints(hull, contour)).count("0,0") == 1;
                EXPECT_EQ(contour.hole, outer ? 0 : 1);
                EXPECT_EQ(contour.area, outer ? T(16) : T(4));
            }
        }
    }
    {
        SCOPED_TRACE("two squares");
        PolygonSet<T> polygons;
        polygons.add(kSquare);
        polygons.add(kFarSquare);
        PolygonHull2D<T> hull;
        ASSERT_NE(generator.tessellatePolygons2DToPolygonHull2D(&hull, polygons.list(), 1, 0), nullptr);
        // Two triangles for each square, and neither square is a hole because they lie apart, from
        // x = 0 to 4 and from x = 10 to 12. The areas are compared below as a multiset, so either
        // square may come first.
        EXPECT_EQ(hull.triangles.getSize(), 4u);
        ASSERT_EQ(hull.contours.getSize(), 2u);
        EXPECT_EQ(hull.contours.m_data[0]->hole, 0);
        EXPECT_EQ(hull.contours.m_data[1]->hole, 0);
        // In the tessellator's order of triangles.
        EXPECT_EQ(std::multiset<T>({hull.contours.m_data[0]->area, hull.contours.m_data[1]->area}),
                  std::multiset<T>({T(16), T(4)}));
    }
}

// Whatever the input's direction, the triangles turn counter-clockwise.
template <typename T>
void checkClockwiseInput()
{
    ShapeGenerator<T> generator;
    PolygonSet<T> polygons;
    // Read backwards the square runs (0, 4), (4, 4), (4, 0), (0, 0), which is clockwise.
    // checkTriangles still demands a positive area from each triangle.
    polygons.add(Ring(kSquare.rbegin(), kSquare.rend()));
    PolygonHull2D<T> hull;
    ASSERT_NE(generator.tessellatePolygons2DToPolygonHull2D(&hull, polygons.list(), 0, 1), nullptr);
    EXPECT_DOUBLE_EQ(checkTriangles(hull), 16);
}

// The points come back exactly as given, though the tessellator saw them
// nudged; an origin anchored at the centre centres the outline.
template <typename T>
void checkExactPoints()
{
    ShapeGenerator<T> generator;
    Ring ring;
    // Fifty points on a circle of radius 3/7 about (0.1, 1/3). The nudge pattern repeats after 49
    // points, so each of its steps is met and the first one again. Most of these values have no
    // exact binary form, so adding a nudge and subtracting it again could leave a different last
    // bit.
    for (uint32_t k = 0; k < 50; ++k) {
        const double angle = 2 * M_PI * k / 50;
        ring.push_back({0.1 + 3 * std::cos(angle) / 7, 1.0 / 3 + 3 * std::sin(angle) / 7});
    }
    for (bool_t disableJitter : {bool_t(0), bool_t(1)}) {
        SCOPED_TRACE(disableJitter ? "exact input" : "nudged input");
        PolygonSet<T> polygons;
        Polygon2D<T>& polygon = polygons.add(ring);
        PolygonHull2D<T> hull;
        ASSERT_NE(generator.tessellatePolygons2DToPolygonHull2D(&hull, polygons.list(), 0, disableJitter), nullptr);
        ASSERT_EQ(hull.points.getSize(), ring.size());
        // Compares bytes, not values within a tolerance, so the points must be the input's own
        // bits and in the input's order.
        EXPECT_EQ(std::memcmp(hull.points.m_data, polygon.points.m_data, ring.size() * sizeof(Vector2<T>)), 0);
        // A convex outline of n points splits into n - 2 triangles, here 48. A point lost or
        // merged by the tessellator would change the count.
        EXPECT_EQ(hull.triangles.getSize(), ring.size() - 2);
    }
    PolygonSet<T> polygons;
    Polygon2D<T>& polygon = polygons.add(kSquare);
    // The origin at (2, 2) of a 4 x 4 polygon is subtracted from each point: (0, 0) becomes (-2,
    // -2) and (4, 4) becomes (2, 2).
    polygon.origin = extPoint<T>(0, 0, 2, 2);
    polygon.width = 4;
    polygon.height = 4;
    PolygonHull2D<T> hull;
    ASSERT_NE(generator.tessellatePolygons2DToPolygonHull2D(&hull, polygons.list(), 0, 0), nullptr);
    std::set<std::string> points;
    for (size_t k = 0; k < hull.points.getSize(); ++k) {
        points.insert(pointText(hull.points.m_data[k]));
    }
    EXPECT_EQ(points, (std::set<std::string>{"-2,-2", "2,-2", "2,2", "-2,2"}));
}

// The nudge of each point depends on its place in its polygon only; a
// crossing point is made from the nudged input and stays so.
TEST(ShapeTessellation, TheNudgePattern)
{
    // Multiples of 1e-9.
    struct Case {
        size_t m_index;
        int m_x;
        int m_y;
    };
    // The expected values follow x = index % 7 and y = (index / 7) % 7. Index 8 gives (1, 1),
    // index 48 gives (6, 6), the last of the cycle, and 49 starts over at (0, 0). The pattern is
    // therefore 7 x 7 steps, the largest being 6e-9 on an axis.
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {7, 0, 1}, {8, 1, 1}, {48, 6, 6}, {49, 0, 0}, {50, 1, 0}};
    for (const Case& item : cases) {
        // A static function, called here before the setup and before any generator exists: the
        // nudge is worked out from the index alone.
        const Vector2<double> nudge = ShapeGenerator<double>::getTessellationNudge(item.m_index);
        EXPECT_EQ(nudge.x, item.m_x * 1e-9) << item.m_index;
        EXPECT_EQ(nudge.y, item.m_y * 1e-9) << item.m_index;
    }

    GeometrySetup setup;
    ShapeGenerator<double> generator;
    // A bow tie: (0, 0)-(1, 1) crosses (1, 0)-(0, 1) at (0.5, 0.5).
    const Ring bowTie = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    for (bool_t disableJitter : {bool_t(0), bool_t(1)}) {
        PolygonSet<double> polygons;
        polygons.add(bowTie);
        PolygonHull2D<double> hull;
        ASSERT_NE(generator.tessellatePolygons2DToPolygonHull2D(&hull, polygons.list(), 1, disableJitter), nullptr);
        // Four input points and the crossing, which the tessellator adds. The two lobes are a
        // triangle each.
        ASSERT_EQ(hull.points.getSize(), 5u);
        EXPECT_EQ(hull.triangles.getSize(), 2u);
        // The input points first, exactly; the crossing last.
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(hull.points.m_data[k].x, bowTie[k][0]);
            EXPECT_EQ(hull.points.m_data[k].y, bowTie[k][1]);
        }
        // The nudged lines: (0, 0)-(1 + 1e-9, 1) and (1 + 2e-9, 0)-(3e-9, 1).
        const double expectedX = disableJitter ? 0.5 : 0.5 + 1.5e-9;
        // The tolerance of 1e-13 is far below the shift of 1.5e-9, so a crossing computed from the
        // exact input cannot pass for one computed from the nudged input, or the other way round.
        EXPECT_NEAR(hull.points.m_data[4].x, expectedX, 1e-13);
        EXPECT_NEAR(hull.points.m_data[4].y, 0.5, 1e-13);
        // Two regions (the lobes touch at the crossing only).
        ASSERT_EQ(hull.contours.getSize(), 2u);
        EXPECT_EQ(hull.contours.m_data[0]->hole, 0);
        EXPECT_EQ(hull.contours.m_data[1]->hole, 0);
    }
}

// A failed tessellation logs its status, creates nothing and leaves a
// given hull as it was: an empty list or empty polygons (0), a coordinate
// beyond 2^23 or not a number (2).
template <typename T>
void checkFailures()
{
    // Each case goes through three calls: a 2D hull to be created, a given 2D hull and a given 3D
    // hull. Each call must return nullptr and log one line, which is where the count of 3 below
    // comes from.
    ShapeGenerator<T> generator;
    struct Case {
        const char* m_name;
        std::vector<Ring> m_rings;
        const char* m_message;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {"no polygon", {}, "Unable to tessellate with error:0"},
        {"polygons without points", {Ring(), Ring()}, "Unable to tessellate with error:0"},
        {"too far", {{{0, 0}, {9000000, 0}, {0, 1}}}, "Unable to tessellate with error:2"},
        {"too far below", {{{0, 0}, {-9000000, 0}, {0, 1}}}, "Unable to tessellate with error:2"},
        {"not a number", {kSquare, {{0, 0}, {nan, 0}, {0, 1}}}, "Unable to tessellate with error:2"},
        {"infinite", {{{0, 0}, {1, infinity}, {0, 1}}}, "Unable to tessellate with error:2"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        PolygonSet<T> polygons;
        for (const Ring& ring : item.m_rings) {
            polygons.add(ring);
        }
        // Made anew for each case, before the first call that logs. The count below must be 3 each
        // time, so lines of an earlier case must not be carried over.
        LogCapture capture;
        EXPECT_EQ(generator.tessellatePolygons2DToPolygonHull2D(nullptr, polygons.list(), 1, 0), nullptr);
        PolygonHull2D<T> hull;
        // One point put in beforehand shows that the refusal neither clears nor resizes the hull.
        // An empty hull could not tell an untouched array from a cleared one.
        hull.points.pushBack(Vector2<T>(7, 7));
        EXPECT_EQ(generator.tessellatePolygons2DToPolygonHull2D(&hull, polygons.list(), 1, 1), nullptr);
        EXPECT_EQ(hull.points.getSize(), 1u);
        EXPECT_TRUE(hull.triangles.isEmpty());
        PolygonHull3D<T> flat;
        EXPECT_EQ(generator.tessellatePolygons2DToPolygonHull3D(&flat, polygons.list(), 0), nullptr);
        EXPECT_TRUE(flat.points.isEmpty());
        ASSERT_EQ(loggedLines().size(), 3u);
        for (const LoggedLine& line : loggedLines()) {
            EXPECT_EQ(line.m_message, item.m_message);
            EXPECT_EQ(line.m_module, "geometry");
            EXPECT_EQ(line.m_level, LOG_LEVEL_WARN);
            EXPECT_FALSE(line.m_echo);
        }
    }
    // The limit itself is taken.
    PolygonSet<T> polygons;
    // 8388608 is 2^23, and it is accepted with either sign. The nudge is switched off by the last
    // argument: it would add 1e-9 to the x of point 1, which in double rounds to a value just
    // above the limit.
    polygons.add({{0, 0}, {8388608, 0}, {0, -8388608}});
    PolygonHull2D<T> hull;
    EXPECT_NE(generator.tessellatePolygons2DToPolygonHull2D(&hull, polygons.list(), 0, 1), nullptr);
    EXPECT_EQ(hull.triangles.getSize(), 1u);
}

// The flat 3D hull: z = 0, y turned; the triangles keep their order of
// indices.
template <typename T>
void checkFlatHull()
{
    ShapeGenerator<T> generator;
    PolygonSet<T> polygons;
    polygons.add({{0, 0}, {1, 0}, {0, 1}});
    PolygonHull3D<T>* hull = generator.tessellatePolygons2DToPolygonHull3D(nullptr, polygons.list(), 0);
    ASSERT_NE(hull, nullptr);
    ASSERT_EQ(hull->points.getSize(), 3u);
    // Only y changes sign: (0, 1) becomes (0, -1, 0). As the indices stay in order, a triangle
    // that ran counter-clockwise in 2D runs clockwise here when seen from +z.
    const Vector3<T> expected[3] = {Vector3<T>(0, 0, 0), Vector3<T>(1, 0, 0), Vector3<T>(0, -1, 0)};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_TRUE(hull->points.m_data[k] == expected[k]) << k;
    }
    ASSERT_EQ(hull->triangles.getSize(), 1u);
    PolygonHull2D<T> flat;
    // Tessellates the same polygons in 2D as the reference for the indices. Comparing the two
    // results avoids fixing which corner the tessellator starts a triangle with.
    generator.tessellatePolygons2DToPolygonHull2D(&flat, polygons.list(), 0, 0);
    for (uint32_t c = 0; c < 3; ++c) {
        EXPECT_EQ(hull->triangles.m_data[0].indices[c], flat.triangles.m_data[0].indices[c]);
    }
    // A given hull is resized and overwritten; its quads stay.
    PolygonHull3D<T> given;
    given.points.resize(9);
    // The flat hull writes points and triangles only. Two quads placed here beforehand must still
    // be there afterwards, so a caller that reuses a hull has to clear its quads itself.
    given.quads.resize(2);
    EXPECT_EQ(generator.tessellatePolygons2DToPolygonHull3D(&given, polygons.list(), 0), &given);
    EXPECT_EQ(given.points.getSize(), 3u);
    EXPECT_EQ(given.triangles.getSize(), 1u);
    EXPECT_EQ(given.quads.getSize(), 2u);
    hull->release();
}

// The ring a loop of points makes, starting at its smallest point, in both
// directions.
std::vector<std::string> rotatedToSmallest(std::vector<std::string> p_cycle)
{
    std::rotate(p_cycle.begin(), std::min_element(p_cycle.begin(), p_cycle.end()), p_cycle.end());
    return p_cycle;
}

// Reversing moves the smallest point away from the front, so the cycle is turned again: a, b, c
// becomes c, b, a and then a, c, b.
std::vector<std::string> reversedCycle(std::vector<std::string> p_cycle)
{
    std::reverse(p_cycle.begin(), p_cycle.end());
    return rotatedToSmallest(p_cycle);
}

// The shoelace sum, positive for a counter-clockwise loop and negative for a clockwise one. The
// unit square from (0, 0) gives 0 + 1 + 1 + 0 = 2, halved to 1. checkRandomPolygons uses the sign
// alone, to tell GLU's holes from its outer loops.
double loopArea(const GluOutput& p_output, const std::vector<uint32_t>& p_loop)
{
    double sum = 0;
    for (size_t k = 0; k < p_loop.size(); ++k) {
        const GluPoint& a = p_output.vertices[p_loop[k]];
        const GluPoint& b = p_output.vertices[p_loop[(k + 1) % p_loop.size()]];
        sum += a[0] * b[1] - b[0] * a[1];
    }
    return sum / 2;
}

// Our contours are GLU's outline loops: the same cycles, holes where GLU's
// loops turn clockwise; the triangles fill the outer ring less the holes.
template <typename T>
void checkRandomPolygons()
{
    ShapeGenerator<T> generator;
    // A fixed seed, created inside the helper, so the float and the double run draw from the same
    // sequence and a failing round can be repeated.
    std::mt19937 random(20240601);
    for (uint32_t round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // From 5 in round 0 to 5 + 39 * 7 = 278 in round 39, while the last argument of the next
        // call cycles through 0, 1, 2 and 3.
        const uint32_t count = 5 + round * 7;
        const std::vector<GluRing> rings = randomPolygonWithHoles(random, count, round % 4);
        std::vector<GluRing> exact;
        PolygonSet<T> polygons;
        for (const GluRing& ring : rings) {
            Polygon2D<T>& polygon = polygons.add(Ring(ring.begin(), ring.end()));
            // What the generator sees, in T.
            GluRing seen;
            for (size_t k = 0; k < polygon.points.getSize(); ++k) {
                // Reads the points back from the polygon instead of using the ring's doubles. In
                // the float run the stored values are rounded, and GLU must get those same values
                // or the point texts of both sides would differ.
                seen.push_back({double(polygon.points.m_data[k].x), double(polygon.points.m_data[k].y)});
            }
            exact.push_back(seen);
        }
        PolygonHull2D<T> hull;
        ASSERT_NE(generator.tessellatePolygons2DToPolygonHull2D(&hull, polygons.list(), 1, 0), nullptr);
        // Called for its checks on each triangle; the summed area is not used here.
        checkTriangles(hull);

        // GLU gets the points without a nudge while the generator nudges its own input. The
        // outlines can still be compared by text, because the hull's points are the exact input
        // again.
        const GluOutput loops = gluTessellateRings(exact, true);
        ASSERT_FALSE(loops.failed);
        // Each entry pairs a cycle with whether it is a hole. A multiset ignores the order in
        // which loops are found but still counts them, so a missing or a doubled contour shows up
        // in the final comparison.
        std::multiset<std::pair<std::vector<std::string>, bool>> expected;
        for (const std::vector<uint32_t>& loop : loops.loops) {
            std::vector<std::string> cycle;
            for (uint32_t index : loop) {
                cycle.push_back(pointText(Vector2<T>(T(loops.vertices[index][0]), T(loops.vertices[index][1]))));
            }
            expected.insert({rotatedToSmallest(cycle), loopArea(loops, loop) < 0});
        }
        std::multiset<std::pair<std::vector<std::string>, bool>> traced;
        for (size_t c = 0; c < hull.contours.getSize(); ++c) {
            const Contour2D<T>& contour = *hull.contours.m_data[c];
            const std::vector<std::string> cycle = contourPoints(hull, contour);
            // Traced either way round; GLU's outer loops run counter-clockwise.
            const std::vector<std::string> forward = rotatedToSmallest(cycle);
            const std::vector<std::string> backward = reversedCycle(cycle);
            bool matched = false;
            for (const auto& loop : expected) {
                // Reports the number of a contour that GLU does not have. The comparison of the
                // whole sets below would fail as well, but without saying which contour is at
                // fault.
                matched = matched || loop.first == forward || loop.first == backward;
            }
            EXPECT_TRUE(matched) << "contour " << c;
            const bool sameWay = std::find_if(expected.begin(), expected.end(), [&](const auto& p_loop) {
                                     return p_loop.first == forward;
                                 }) != expected.end();
            // Stores the contour in the direction GLU used, so that a contour traced the other way
            // round still compares equal. If neither direction is known, the backward cycle goes
            // in and the comparison below fails.
            traced.insert({sameWay ? forward : backward, contour.hole != 0});
        }
        EXPECT_EQ(traced, expected);
    }
}

}  // namespace

// Each test here runs its helpers for float and for double. The setup is declared first, so it
// outlives the generators and hulls the helpers create.
TEST(ShapeTessellation, SquaresHolesAndRegions)
{
    GeometrySetup setup;
    checkSquares<float>();
    checkSquares<double>();
    checkClockwiseInput<float>();
    checkClockwiseInput<double>();
}

TEST(ShapeTessellation, PointsAreTheExactInput)
{
    GeometrySetup setup;
    checkExactPoints<float>();
    checkExactPoints<double>();
}

TEST(ShapeTessellation, FailuresCreateAndChangeNothing)
{
    GeometrySetup setup;
    checkFailures<float>();
    checkFailures<double>();
}

TEST(ShapeTessellation, FlatHullIn3D)
{
    GeometrySetup setup;
    checkFlatHull<float>();
    checkFlatHull<double>();
}

TEST(ShapeTessellation, RandomPolygonsWithHolesHaveGluOutlines)
{
    GeometrySetup setup;
    checkRandomPolygons<float>();
    checkRandomPolygons<double>();
}

}  // namespace test_shape_tessellation
