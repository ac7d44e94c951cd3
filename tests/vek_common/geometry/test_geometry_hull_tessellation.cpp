// Hulls and contours filled from the GLU tessellator's output for random
// polygons with holes: the triangles cover what the contours enclose, and the
// contour normals push outlines outwards and holes shut.
#include "vek_common/geometry/vek_polygon_hull2d.h"

#include "vek_common/geometry/vek_test_glu_tessellation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace test_geometry_hull_tessellation {

namespace {

using namespace vek;
using vek_test::GluOutput;
using vek_test::GluRing;

template <typename T>
void fillPoints(Array<Vector2<T>>& p_points, const GluOutput& p_output)
{
    for (const vek_test::GluPoint& point : p_output.vertices) {
        p_points.pushBack(Vector2<T>(static_cast<T>(point[0]), static_cast<T>(point[1])));
    }
}

// The triangles as a hull.
template <typename T>
void fillTriangles(PolygonHull2D<T>& p_hull, const GluOutput& p_output)
{
    fillPoints(p_hull.points, p_output);
    for (size_t k = 0; k + 2 < p_output.triangles.size(); k += 3) {
        PolyTriangle2D<T> triangle;
        for (uint32_t c = 0; c < 3; ++c) {
            triangle.indices[c] = p_output.triangles[k + c];
        }
        p_hull.triangles.pushBack(triangle);
    }
}

// One contour per loop, closed; each gets its area and winding, and those
// smaller than the largest become holes.
template <typename T>
void fillContours(PolygonHull2D<T>& p_hull, const GluOutput& p_output)
{
    fillPoints(p_hull.points, p_output);
    T largest = 0;
    for (const std::vector<uint32_t>& loop : p_output.loops) {
        Contour2D<T>* contour = new Contour2D<T>();
        for (size_t k = 0; k < loop.size(); ++k) {
            PolyPoint2D<T> point;
            point.index = loop[k];
            contour->points.pushBack(point);
            PolyEdge2D<T> edge;
            edge.indices[0] = loop[k];
            edge.indices[1] = loop[(k + 1) % loop.size()];
            contour->edges.pushBack(edge);
        }
        contour->computeAreaAndOrientation(p_hull.points);
        largest = contour->area > largest ? contour->area : largest;
        p_hull.contours.pushBack(contour);
    }
    for (size_t c = 0; c < p_hull.contours.getSize(); ++c) {
        p_hull.contours.getData()[c]->hole = p_hull.contours.getData()[c]->area < largest;
    }
}

double ringArea(const GluRing& p_ring)
{
    double sum = 0;
    for (size_t k = 0; k < p_ring.size(); ++k) {
        const vek_test::GluPoint& p = p_ring[k];
        const vek_test::GluPoint& q = p_ring[(k + 1) % p_ring.size()];
        sum += p[0] * q[1] - q[0] * p[1];
    }
    return std::fabs(sum) / 2;
}

template <typename T>
double tolerance()
{
    return std::is_same_v<T, float> ? 1e-3 : 1e-9;
}

template <typename T>
class HullTessellation : public ::testing::Test {};
typedef ::testing::Types<float, double> Elements;
TYPED_TEST_SUITE(HullTessellation, Elements);

}  // namespace

// Triangle areas (all counter-clockwise) sum to the contours' signed areas,
// which are the outer area less the holes'.
TYPED_TEST(HullTessellation, TrianglesCoverWhatTheContoursEnclose)
{
    typedef TypeParam T;
    std::mt19937 random(5);
    std::uniform_int_distribution<uint32_t> count(8, 60);
    std::uniform_int_distribution<uint32_t> holes(0, 3);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        const std::vector<GluRing> rings = vek_test::randomPolygonWithHoles(random, count(random), holes(random));
        double expected = ringArea(rings[0]);
        for (size_t h = 1; h < rings.size(); ++h) {
            expected -= ringArea(rings[h]);
        }

        const GluOutput mesh = vek_test::gluTessellateRings(rings, false);
        ASSERT_FALSE(mesh.failed);
        PolygonHull2D<T> hull;
        fillTriangles(hull, mesh);
        double triangleSum = 0;
        for (size_t k = 0; k < hull.triangles.getSize(); ++k) {
            const uint32_t* index = hull.triangles.getData()[k].indices;
            const Vector2<T>* p = hull.points.getData();
            const double area = (static_cast<double>(p[index[1]].x) - p[index[0]].x) * (p[index[2]].y - p[index[0]].y) -
                                (static_cast<double>(p[index[2]].x) - p[index[0]].x) * (p[index[1]].y - p[index[0]].y);
            EXPECT_GT(area, 0);
            triangleSum += area / 2;
        }

        const GluOutput outline = vek_test::gluTessellateRings(rings, true);
        ASSERT_FALSE(outline.failed);
        PolygonHull2D<T> contours;
        fillContours(contours, outline);
        ASSERT_EQ(contours.contours.getSize(), rings.size());
        double contourSum = 0;
        size_t holeCount = 0;
        for (size_t c = 0; c < contours.contours.getSize(); ++c) {
            Contour2D<T>* contour = contours.contours.getData()[c];
            const T signedArea = contour->computeAreaAndOrientation(contours.points);
            contourSum += signedArea;
            holeCount += contour->hole;
            EXPECT_EQ(contour->hole, contour->clockwise);
        }
        EXPECT_EQ(holeCount, rings.size() - 1);
        EXPECT_NEAR(triangleSum, contourSum, tolerance<T>() * expected);
        EXPECT_NEAR(contourSum, expected, tolerance<T>() * expected);
    }
}

// Offsetting along the normals by d > 0 grows every outer outline and
// shrinks every hole; by -d the opposite.
TYPED_TEST(HullTessellation, OffsetGrowsOutlinesAndShrinksHoles)
{
    typedef TypeParam T;
    std::mt19937 random(23);
    std::uniform_int_distribution<uint32_t> count(8, 60);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        const std::vector<GluRing> rings = vek_test::randomPolygonWithHoles(random, count(random), 3);
        PolygonHull2D<T> hull;
        fillContours(hull, vek_test::gluTessellateRings(rings, true));
        ASSERT_EQ(hull.contours.getSize(), 4u);
        for (size_t c = 0; c < hull.contours.getSize(); ++c) {
            Contour2D<T>* contour = hull.contours.getData()[c];
            SCOPED_TRACE(contour->hole ? "hole" : "outline");
            ASSERT_EQ(contour->computeNormals(hull.points), 1);
            const T before = contour->area;
            for (T distance : {T(0.02), T(-0.02)}) {
                Array<Vector2<T>> moved(hull.points);
                ASSERT_EQ(contour->offsetVertices(moved, distance), 1);
                Contour2D<T> measured(*contour);
                measured.computeAreaAndOrientation(moved);
                const bool grows = (distance > 0) != (contour->hole != 0);
                if (grows) {
                    EXPECT_GT(measured.area, before);
                } else {
                    EXPECT_LT(measured.area, before);
                }
                // The winding stays.
                EXPECT_EQ(measured.clockwise, contour->clockwise);
            }
            // Every point normal is the mean of two unit normals.
            for (size_t p = 0; p < contour->points.getSize(); ++p) {
                const Vector2<T> normal = contour->points.getData()[p].normal;
                const double length = std::hypot(static_cast<double>(normal.x), static_cast<double>(normal.y));
                EXPECT_GT(length, 0);
                EXPECT_LE(length, 1 + tolerance<T>());
            }
        }
    }
}

}  // namespace test_geometry_hull_tessellation
