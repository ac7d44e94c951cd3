// Hulls and contours filled from the GLU tessellator's output for random
// polygons with holes: the triangles cover what the contours enclose, and the
// contour normals push outlines outwards and holes shut; the same mesh as a
// 3D hull faces one way, and a prism made from it faces outwards.
#include "vek_common/geometry/vek_polygon_hull2d.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"

#include "vek_common/geometry/vek_test_glu_tessellation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace test_geometry_hull_tessellation {

namespace {

using namespace vek;
using vek_test::GluOutput;
using vek_test::GluRing;

// Appends one point per tessellator vertex, in output order, from its first two coordinates. The
// triangle and loop indices are used unchanged as indices into p_points, so the array must be
// empty on entry.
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
    // The bound k + 2 < size drops an incomplete last triple: seven indices give k = 0 and 3, so
    // two triangles, and the seventh is never read as a corner.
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
    // Holes need two passes, because the largest area is known only once every loop has been
    // measured.
    T largest = 0;
    for (const std::vector<uint32_t>& loop : p_output.loops) {
        Contour2D<T>* contour = new Contour2D<T>();
        for (size_t k = 0; k < loop.size(); ++k) {
            PolyPoint2D<T> point;
            point.index = loop[k];
            contour->points.pushBack(point);
            PolyEdge2D<T> edge;
            edge.indices[0] = loop[k];
            // The modulo closes the loop: with four points the last edge runs from loop[3] back to
            // loop[0].
            edge.indices[1] = loop[(k + 1) % loop.size()];
            contour->edges.pushBack(edge);
        }
        // The area comes from the edges, so they must all be in place first. The stored area has
        // no sign, which is what makes the size comparison below work for either winding.
        contour->computeAreaAndOrientation(p_hull.points);
        largest = contour->area > largest ? contour->area : largest;
        // The hull owns the contour from here on, so there is no release in this function.
        p_hull.contours.pushBack(contour);
    }
    for (size_t c = 0; c < p_hull.contours.getSize(); ++c) {
        // The strict comparison keeps the largest contour as the outline. This suits a single
        // outer ring with holes inside it; a second, smaller outer ring would be marked as a hole
        // too.
        p_hull.contours.getData()[c]->hole = p_hull.contours.getData()[c]->area < largest;
    }
}

// Shoelace formula over the input ring in double, independent of the hull code under test. The
// unit square sums to 0 + 1 + 1 + 0 = 2, hence area 1; fabs makes the ring's direction irrelevant.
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

// The area and volume checks multiply this by the expected size, which makes it relative there;
// the checks on normals use it as an absolute bound.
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
    // A fixed seed repeats the same polygons on every run with the same standard library, so the
    // round number in a failure trace is enough to find the case again.
    std::mt19937 random(5);
    std::uniform_int_distribution<uint32_t> count(8, 60);
    std::uniform_int_distribution<uint32_t> holes(0, 3);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        const std::vector<GluRing> rings = vek_test::randomPolygonWithHoles(random, count(random), holes(random));
        // Ring 0 is the outer boundary and each later ring a hole, so the enclosed area is the
        // first less all the others.
        double expected = ringArea(rings[0]);
        for (size_t h = 1; h < rings.size(); ++h) {
            expected -= ringArea(rings[h]);
        }

        // With false the output is read for its triangles, with true, further down, for its loops.
        // Both runs get the same rings, so their areas can be compared.
        const GluOutput mesh = vek_test::gluTessellateRings(rings, false);
        ASSERT_FALSE(mesh.failed);
        PolygonHull2D<T> hull;
        fillTriangles(hull, mesh);
        double triangleSum = 0;
        for (size_t k = 0; k < hull.triangles.getSize(); ++k) {
            const uint32_t* index = hull.triangles.getData()[k].indices;
            const Vector2<T>* p = hull.points.getData();
            // The cross product is twice the signed area: (0,0), (1,0), (0,1) gives 1 * 1 - 0 * 0
            // = 1, so half of it is added. The casts carry the products in double even when T is
            // float.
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
            // Measured again for the signed result, since contour->area holds only the magnitude.
            // Holes wind clockwise and so subtract themselves from contourSum.
            const T signedArea = contour->computeAreaAndOrientation(contours.points);
            contourSum += signedArea;
            holeCount += contour->hole;
            // The two flags have separate sources: hole was set by comparing sizes, clockwise by
            // the winding of the edges. Their agreement shows that the loops keep the filled
            // region on one side.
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
            // computeNormals trusts the clockwise and hole flags, both set by fillContours, so it
            // has to run after that and before any offset.
            ASSERT_EQ(contour->computeNormals(hull.points), 1);
            const T before = contour->area;
            for (T distance : {T(0.02), T(-0.02)}) {
                // offsetVertices moves the vertices in the array it is given, so each distance
                // starts from a fresh copy; otherwise -0.02 would only undo the first step.
                Array<Vector2<T>> moved(hull.points);
                ASSERT_EQ(contour->offsetVertices(moved, distance), 1);
                // Measuring overwrites area and clockwise. Doing it on a copy keeps the contour's
                // own values as the reference for both distances.
                Contour2D<T> measured(*contour);
                measured.computeAreaAndOrientation(moved);
                // An outline at +0.02 gives true != false, so it grows; a hole at +0.02 gives true
                // != true, so it shrinks; at -0.02 both answers turn round.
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
                // The mean of two unit vectors is at most 1 long, reached when the edges run
                // straight on; at a right angle it is about 0.707. It would be zero only where an
                // edge doubles back on the one before.
                EXPECT_LE(length, 1 + tolerance<T>());
            }
        }
    }
}

// The mesh at z = 0 as a 3D hull: every face normal is (0, 0, 1).
TYPED_TEST(HullTessellation, FlatMeshFacesOneWay)
{
    typedef TypeParam T;
    std::mt19937 random(31);
    for (int round = 0; round < 10; ++round) {
        const std::vector<GluRing> rings = vek_test::randomPolygonWithHoles(random, 12 + round * 5, round % 4);
        const GluOutput mesh = vek_test::gluTessellateRings(rings, false);
        PolygonHull3D<T> hull;
        for (const vek_test::GluPoint& point : mesh.vertices) {
            hull.points.pushBack(Vector3<T>(static_cast<T>(point[0]), static_cast<T>(point[1]), 0));
        }
        for (size_t k = 0; k + 2 < mesh.triangles.size(); k += 3) {
            PolyTriangle3D<T> face;
            for (uint32_t c = 0; c < 3; ++c) {
                face.indices[c] = mesh.triangles[k + c];
            }
            hull.triangles.pushBack(face);
        }
        ASSERT_EQ(hull.calculateNormals(), 1);
        for (size_t k = 0; k < hull.triangles.getSize(); ++k) {
            // With z = 0 in every corner the cross product has only a z component, so the
            // comparison can be exact. A triangle wound the other way would give -1.
            EXPECT_EQ(hull.triangles.getData()[k].normal, Vector3<T>(0, 0, 1)) << k;
        }
    }
}

// A prism of height 1 over the polygon: the mesh reversed at z = 0, the mesh
// at z = 1, a quad on every outline edge. Its normals face outwards: the side
// quads' agree with the contour's edge normals, and the signed volume is the
// polygon's area. The bounding box holds every point.
TYPED_TEST(HullTessellation, ClosedPrismFacesOutwards)
{
    typedef TypeParam T;
    std::mt19937 random(37);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const std::vector<GluRing> rings = vek_test::randomPolygonWithHoles(random, 10 + round * 4, round % 4);
        const GluOutput mesh = vek_test::gluTessellateRings(rings, false);
        const GluOutput outline = vek_test::gluTessellateRings(rings, true);
        // The side quads take their indices from the outline run but their points from the mesh
        // run, so both runs must number the vertices alike. Only the equal count is checked here.
        ASSERT_EQ(mesh.vertices.size(), outline.vertices.size());
        const uint32_t count = static_cast<uint32_t>(mesh.vertices.size());
        PolygonHull3D<T> prism;
        // The whole z = 0 layer goes in before the z = 1 layer, so the point above vertex i is
        // always i + count.
        for (T z : {T(0), T(1)}) {
            for (const vek_test::GluPoint& point : mesh.vertices) {
                prism.points.pushBack(Vector3<T>(static_cast<T>(point[0]), static_cast<T>(point[1]), z));
            }
        }
        for (size_t k = 0; k + 2 < mesh.triangles.size(); k += 3) {
            PolyTriangle3D<T> bottom;
            PolyTriangle3D<T> top;
            for (uint32_t c = 0; c < 3; ++c) {
                // Reading the triple backwards turns (a, b, c) into (c, b, a), which makes the
                // bottom face down while the top keeps the mesh's winding.
                bottom.indices[c] = mesh.triangles[k + 2 - c];
                top.indices[c] = mesh.triangles[k + c] + count;
            }
            prism.triangles.pushBack(bottom);
            prism.triangles.pushBack(top);
        }
        PolygonHull2D<T> contours;
        fillContours(contours, outline);
        for (size_t c = 0; c < contours.contours.getSize(); ++c) {
            Contour2D<T>* contour = contours.contours.getData()[c];
            ASSERT_EQ(contour->computeNormals(contours.points), 1);
            for (size_t e = 0; e < contour->edges.getSize(); ++e) {
                const uint32_t a = contour->edges.getData()[e].indices[0];
                const uint32_t b = contour->edges.getData()[e].indices[1];
                PolyQuad3D<T> side;
                // For the edge (0,0) to (1,0) the first two sides of the quad are (1,0,0) and
                // (0,0,1), whose cross product is (0,-1,0), outwards. Hole edges run clockwise, so
                // the same corner order makes their quads face into the hole.
                const uint32_t corners[4] = {a, b, b + count, a + count};
                std::memcpy(side.indices, corners, sizeof(corners));
                prism.quads.pushBack(side);
            }
        }
        ASSERT_EQ(prism.calculateNormals(), 1);

        // Runs on across contours without a reset, because the quads were pushed in this same
        // contour and edge order.
        size_t quad = 0;
        for (size_t c = 0; c < contours.contours.getSize(); ++c) {
            const Contour2D<T>* contour = contours.contours.getData()[c];
            for (size_t e = 0; e < contour->edges.getSize(); ++e, ++quad) {
                const Vector2<T> expected = contour->edges.m_data[e].normal;
                const Vector3<T> normal = prism.quads.getData()[quad].normal;
                EXPECT_NEAR(normal.x, expected.x, tolerance<T>());
                EXPECT_NEAR(normal.y, expected.y, tolerance<T>());
                EXPECT_EQ(normal.z, T(0));
            }
        }
        double volume = 0;
        const Vector3<T>* p = prism.points.getData();
        // Signed volume of the tetrahedron between the origin and a face, a . (b x c) / 6. Over a
        // closed surface facing outwards these add up to the enclosed volume wherever the origin
        // lies; a face turned round would subtract.
        auto tetrahedron = [p](uint32_t p_a, uint32_t p_b, uint32_t p_c) {
            const double ax = p[p_a].x, ay = p[p_a].y, az = p[p_a].z;
            const double bx = p[p_b].x, by = p[p_b].y, bz = p[p_b].z;
            const double cx = p[p_c].x, cy = p[p_c].y, cz = p[p_c].z;
            return (ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx)) / 6;
        };
        for (size_t k = 0; k < prism.triangles.getSize(); ++k) {
            const PolyTriangle3D<T>& face = prism.triangles.getData()[k];
            // Bottom and top were pushed in pairs, so even positions are bottoms facing -1 and odd
            // ones tops facing +1.
            EXPECT_EQ(face.normal.z, k % 2 == 0 ? T(-1) : T(1));
            volume += tetrahedron(face.indices[0], face.indices[1], face.indices[2]);
        }
        for (size_t k = 0; k < prism.quads.getSize(); ++k) {
            const uint32_t* i = prism.quads.getData()[k].indices;
            // Splits the quad along the diagonal 0-2; both halves keep the quad's winding, so
            // their signs match.
            volume += tetrahedron(i[0], i[1], i[2]) + tetrahedron(i[0], i[2], i[3]);
        }
        double area = ringArea(rings[0]);
        for (size_t h = 1; h < rings.size(); ++h) {
            area -= ringArea(rings[h]);
        }
        // The prism's height is 1, so its volume and the polygon's area are the same number.
        EXPECT_NEAR(volume, area, tolerance<T>() * area);

        Box<T> box;
        ASSERT_EQ(prism.getBoundingBox(box), 1);
        EXPECT_EQ(box.z, T(0));
        EXPECT_EQ(box.depth, T(1));
        // The far sides min + extent may round below the maximum by an ulp.
        const T slack = 32 * std::numeric_limits<T>::epsilon();
        // Only x and y get the slack: z is exactly 0 or 1, and 0 + 1 does not round.
        for (size_t k = 0; k < prism.points.getSize(); ++k) {
            EXPECT_TRUE(p[k].x >= box.x && p[k].x <= box.x + box.width + slack && p[k].y >= box.y &&
                        p[k].y <= box.y + box.height + slack && p[k].z >= box.z && p[k].z <= box.z + box.depth);
        }
    }
}

}  // namespace test_geometry_hull_tessellation
