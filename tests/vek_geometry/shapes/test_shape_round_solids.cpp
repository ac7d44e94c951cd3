// The solids turned by the lathe: the profiles of the sphere, torus,
// capsule, cylinder, cone and tube seen in their hulls, the counts that
// follow from them, the clamped and empty fillets, and the arguments that
// change nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "vek_geometry/shapes/vek_test_shape_generator.h"
#include "vek_geometry/shapes/vek_test_solid_meshes.h"

namespace test_shape_round_solids {

using namespace vek;
using namespace vek_test;

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;

typedef std::set<std::string> Profile;

// The profile points of an unsliced hull made with the default transforms:
// the d axis vertices, then ring 0 (at angle 0, after the half turn) as
// (x, -y).
template <typename T>
Profile profileOf(const PolygonHull3D<T>& p_hull, size_t p_axisVertices, size_t p_ringSize)
{
    Profile profile;
    for (size_t i = 0; i < p_axisVertices + p_ringSize && i < p_hull.points.getSize(); ++i) {
        const Vector3<T>& p = p_hull.points.m_data[i];
        EXPECT_NEAR(p.z, 0, 1e-6) << i;
        if (i < p_axisVertices) {
            EXPECT_EQ(p.x, T(0)) << "axis vertex " << i;
        }
        profile.insert(numberText(p.x) + "," + numberText(-p.y));
    }
    return profile;
}

struct Expected {
    size_t m_points;
    size_t m_triangles;
    size_t m_quads;
    size_t m_axisVertices;  // d
    Profile m_profile;
};

template <typename T>
void expectHull(PolygonHull3D<T>* p_hull, const Expected& p_expected, size_t p_segments)
{
    ASSERT_NE(p_hull, nullptr);
    EXPECT_EQ(p_hull->points.getSize(), p_expected.m_points);
    EXPECT_EQ(p_hull->triangles.getSize(), p_expected.m_triangles);
    EXPECT_EQ(p_hull->quads.getSize(), p_expected.m_quads);
    const size_t ringSize = (p_expected.m_points - p_expected.m_axisVertices) / p_segments;
    EXPECT_EQ(profileOf(*p_hull, p_expected.m_axisVertices, ringSize), p_expected.m_profile);
    EXPECT_EQ(countOpenEdges(*p_hull), 0u);
    EXPECT_GT(signedVolume(*p_hull), 0);
    p_hull->release();
}

template <typename T>
Sphere<T> sphere(double p_radius, bool p_slice = false)
{
    Sphere<T> shape;
    shape.radius = static_cast<T>(p_radius);
    shape.slice = p_slice;
    shape.sliceFrom = 30;
    shape.sliceTo = 200;
    return shape;
}

template <typename T>
Capsule<T> capsule(double p_radius, double p_height, bool p_upper, bool p_lower)
{
    Capsule<T> shape;
    shape.radius = static_cast<T>(p_radius);
    shape.height = static_cast<T>(p_height);
    shape.upperFillet = p_upper;
    shape.lowerFillet = p_lower;
    return shape;
}

template <typename T>
Cylinder<T> cylinder(double p_radius, double p_height, bool p_upper, double p_upperRadius, bool p_lower,
                     double p_lowerRadius)
{
    Cylinder<T> shape;
    shape.radius = static_cast<T>(p_radius);
    shape.height = static_cast<T>(p_height);
    shape.upperFillet = p_upper;
    shape.upperFilletRadius = static_cast<T>(p_upperRadius);
    shape.lowerFillet = p_lower;
    shape.lowerFilletRadius = static_cast<T>(p_lowerRadius);
    return shape;
}

template <typename T>
Cone<T> cone(double p_upperRadius, double p_lowerRadius, double p_height, bool p_upper, double p_upperFillet,
             bool p_lower, double p_lowerFillet)
{
    Cone<T> shape;
    shape.upperRadius = static_cast<T>(p_upperRadius);
    shape.lowerRadius = static_cast<T>(p_lowerRadius);
    shape.height = static_cast<T>(p_height);
    shape.upperFillet = p_upper;
    shape.upperFilletRadius = static_cast<T>(p_upperFillet);
    shape.lowerFillet = p_lower;
    shape.lowerFilletRadius = static_cast<T>(p_lowerFillet);
    return shape;
}

template <typename T>
Tube<T> tube(double p_inner, double p_outer, double p_height, bool p_upper, double p_upperRadius, bool p_lower,
             double p_lowerRadius)
{
    Tube<T> shape;
    shape.innerRadius = static_cast<T>(p_inner);
    shape.outerRadius = static_cast<T>(p_outer);
    shape.height = static_cast<T>(p_height);
    shape.upperFillet = p_upper;
    shape.upperFilletRadius = static_cast<T>(p_upperRadius);
    shape.lowerFillet = p_lower;
    shape.lowerFilletRadius = static_cast<T>(p_lowerRadius);
    return shape;
}

template <typename T>
void checkSpheresAndTori()
{
    ShapeGenerator<T> generator;
    SCOPED_TRACE(sizeof(T));
    const Profile quarterSphere = {"0,1", "-0.7071,0.7071", "-1,0", "-0.7071,-0.7071", "0,-1"};
    expectHull(generator.generateSphereAsPolygonHull3D(nullptr, 0, sphere<T>(1), 8, 4), {26, 16, 16, 2, quarterSphere},
               8);
    expectHull(generator.generateSphereAsPolygonHull3D(nullptr, 1, sphere<T>(2), 5, 2),
               {2 + 5, 10, 0, 2, {"0,2", "-2,0", "0,-2"}}, 5);

    PolygonHull3D<T>* sliced = generator.generateSphereAsPolygonHull3D(nullptr, 0, sphere<T>(1, true), 8, 4);
    ASSERT_NE(sliced, nullptr);
    EXPECT_EQ(sliced->points.getSize(), 33u);
    EXPECT_EQ(sliced->triangles.getSize(), 22u);
    EXPECT_EQ(sliced->quads.getSize(), 16u);
    EXPECT_EQ(countOpenEdges(*sliced), 0u);
    EXPECT_GT(signedVolume(*sliced), 0);

    // The flag and the shape's origin change nothing.
    Sphere<T> moved = sphere<T>(1, true);
    moved.origin = ExtVector3<T>(Vector3<T>(5, 6, 7), 2, 2, 2);
    PolygonHull3D<T>* again = generator.generateSphereAsPolygonHull3D(nullptr, 1, moved, 8, 4);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(*again == *sliced);
    again->release();
    sliced->release();

    // No hull: 2 steps or fewer, a profile of two points, of one, or of none.
    for (const std::array<uint32_t, 2>& counts :
         {std::array<uint32_t, 2>{2, 8}, std::array<uint32_t, 2>{8, 1}, std::array<uint32_t, 2>{8, 0},
          std::array<uint32_t, 2>{8, kNone}}) {
        EXPECT_EQ(generator.generateSphereAsPolygonHull3D(nullptr, 0, sphere<T>(1), counts[0], counts[1]), nullptr);
    }

    Torus<T> torus;
    torus.ringRadius = 2;
    torus.tubeRadius = T(0.5);
    PolygonHull3D<T>* ring = generator.generateTorusAsPolygonHull3D(nullptr, 0, torus, 6, 4, 1);
    ASSERT_NE(ring, nullptr);
    PolygonHull3D<T>* other = generator.generateTorusAsPolygonHull3D(nullptr, 1, torus, 6, 4, 77);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(*other == *ring);
    other->release();
    expectHull(ring, {24, 0, 24, 0, {"-2,-0.5", "-1.5,0", "-2,0.5", "-2.5,0"}}, 6);
    EXPECT_EQ(generator.generateTorusAsPolygonHull3D(nullptr, 0, torus, 6, 2, 1), nullptr);
}

// Profiles on one line across or along the axis (within the nudges) have
// no area: no hull, however many points (their nudges once made slivers,
// in time that grew with the square of the points).
template <typename T>
void checkFlatProfiles()
{
    ShapeGenerator<T> generator;
    Torus<T> point;
    point.ringRadius = 0;
    point.tubeRadius = 0;
    for (uint32_t n : {8u, 1000u, 50000u}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(generator.generateSphereAsPolygonHull3D(nullptr, 0, sphere<T>(0), 8, n), nullptr);
        EXPECT_EQ(generator.generateTorusAsPolygonHull3D(nullptr, 0, point, 8, n, 1), nullptr);
        EXPECT_EQ(generator.generateCapsuleAsPolygonHull3D(nullptr, 0, capsule<T>(0, 2, true, true), 8, n, 4, 4),
                  nullptr);
        EXPECT_EQ(generator.generateCylinderAsPolygonHull3D(nullptr, 0, cylinder<T>(0, 2, false, 0, false, 0), 8, n,
                                                            4, 4),
                  nullptr);
        EXPECT_EQ(generator.generateCylinderAsPolygonHull3D(nullptr, 0, cylinder<T>(1, 0, false, 0, false, 0), 8, n,
                                                            4, 4),
                  nullptr);
        EXPECT_EQ(generator.generateConeAsPolygonHull3D(nullptr, 0, cone<T>(0, 0, 2, false, 0, false, 0), 8, n, 4, 4),
                  nullptr);
        EXPECT_EQ(generator.generateTubeAsPolygonHull3D(nullptr, 0, tube<T>(1, 1, 2, false, 0, false, 0), 8, n, 4, 4),
                  nullptr);
        // Thinner than the nudges.
        EXPECT_EQ(generator.generateCylinderAsPolygonHull3D(nullptr, 0, cylinder<T>(30, 1e-30, false, 0, false, 0), 8,
                                                            n, 4, 4),
                  nullptr);
        EXPECT_EQ(generator.generateCylinderAsPolygonHull3D(nullptr, 0, cylinder<T>(1e-9, 2, false, 0, false, 0), 8,
                                                            n, 4, 4),
                  nullptr);
    }
    // Not flat: one point off the line is enough.
    PolygonHull3D<T>* thin =
        generator.generateConeAsPolygonHull3D(nullptr, 0, cone<T>(0, 1, 2, false, 0, false, 0), 8, 1, 4, 4);
    EXPECT_NE(thin, nullptr);
    if (thin != nullptr) {
        thin->release();
    }
}

template <typename T>
void checkCapsulesAndCylinders()
{
    ShapeGenerator<T> generator;
    SCOPED_TRACE(sizeof(T));
    const uint32_t s = 6;
    expectHull(generator.generateCapsuleAsPolygonHull3D(nullptr, 0, capsule<T>(1, 2, true, true), s, 1, 2, 2),
               {2 + 4 * s, 2 * s, 3 * s, 2, {"0,2", "-0.7071,1.7071", "-1,1", "-1,-1", "-0.7071,-1.7071", "0,-2"}}, s);
    // The upper end flat; the caps are not read.
    Capsule<T> flatTop = capsule<T>(1, 2, false, true);
    flatTop.upperCap = 0;
    flatTop.lowerCap = 0;
    expectHull(generator.generateCapsuleAsPolygonHull3D(nullptr, 0, flatTop, s, 1, 2, 2),
               {2 + 3 * s, 2 * s, 2 * s, 2, {"0,2", "-0.7071,1.7071", "-1,1", "-1,-1", "0,-1"}}, s);
    // Unusable counts leave their parts out.
    expectHull(generator.generateCapsuleAsPolygonHull3D(nullptr, 0, capsule<T>(1, 2, true, true), s, 1, kNone, 1),
               {2 + 2 * s, 2 * s, s, 2, {"0,2", "-1,1", "-1,-1"}}, s);
    EXPECT_EQ(generator.generateCapsuleAsPolygonHull3D(nullptr, 0, capsule<T>(1, 2, true, true), s, 0, kNone, 1),
              nullptr);

    expectHull(generator.generateCylinderAsPolygonHull3D(nullptr, 0, cylinder<T>(1, 2, false, 0, false, 0), 8, 1, 3, 3),
               {18, 16, 8, 2, {"0,1", "-1,1", "-1,-1", "0,-1"}}, 8);
    expectHull(generator.generateCylinderAsPolygonHull3D(nullptr, 0, cylinder<T>(1, 2, false, 0, false, 0), s, 0, 3, 3),
               {2 + s, 2 * s, 0, 2, {"0,1", "-1,1", "0,-1"}}, s);
    expectHull(generator.generateCylinderAsPolygonHull3D(nullptr, 0, cylinder<T>(1, 2, false, 0, false, 0), s, 2, 3, 3),
               {2 + 3 * s, 2 * s, 2 * s, 2, {"0,1", "-1,1", "-1,0", "-1,-1", "0,-1"}}, s);
    // A lower fillet radius of 5 on a radius of 1 and a height of 4 is 1
    // (its start falls on the axis point before it); the upper one of 0.25 stays.
    expectHull(
        generator.generateCylinderAsPolygonHull3D(nullptr, 0, cylinder<T>(1, 4, true, 0.25, true, 5), s, 2, 1, 2),
        {2 + 5 * s, 2 * s, 4 * s, 2, {"0,2", "-0.7071,1.7071", "-1,1", "-1,-0.375", "-1,-1.75", "-0.75,-2", "0,-2"}},
        s);
    // A lower fillet of no step is its start alone.
    expectHull(generator.generateCylinderAsPolygonHull3D(nullptr, 0, cylinder<T>(1, 2, false, 0, true, 0.5), s, 1, 1, 0),
               {2 + 2 * s, 2 * s, s, 2, {"0,1", "-0.5,1", "-1,-1", "0,-1"}}, s);
}

template <typename T>
void checkConesAndTubes()
{
    ShapeGenerator<T> generator;
    SCOPED_TRACE(sizeof(T));
    const uint32_t s = 7;
    expectHull(generator.generateConeAsPolygonHull3D(nullptr, 0, cone<T>(0.5, 1, 2, false, 0, false, 0), s, 1, 2, 2),
               {2 + 2 * s, 2 * s, s, 2, {"0,1", "-1,1", "-0.5,-1", "0,-1"}}, s);
    // The lower fillet's four points start at B(1/4), not at (f - r, H/2).
    expectHull(generator.generateConeAsPolygonHull3D(nullptr, 0, cone<T>(1, 1, 2, false, 0, true, 0.5), s, 1, 2, 4),
               {2 + 5 * s, 2 * s, 4 * s, 2, {"0,1", "-0.7188,0.9688", "-0.875,0.875", "-0.9688,0.7188", "-1,0.5", "-1,-1", "0,-1"}},
               s);
    // An upper fillet of two steps ends on the upper face.
    expectHull(generator.generateConeAsPolygonHull3D(nullptr, 0, cone<T>(1, 1, 2, true, 0.5, false, 0), s, 2, 2, 4),
               {2 + 5 * s, 2 * s, 4 * s, 2, {"0,1", "-1,1", "-1,0.25", "-1,-0.5", "-0.875,-0.875", "-0.5,-1", "0,-1"}},
               s);
    // Without an upper radius the side ends on the axis.
    PolygonHull3D<T>* point = generator.generateConeAsPolygonHull3D(nullptr, 0, cone<T>(0, 1, 2, false, 0, false, 0),
                                                                    s, 1, 0, 0);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->quads.getSize(), 0u);
    EXPECT_EQ(countOpenEdges(*point), 0u);
    EXPECT_GT(signedVolume(*point), 0);
    point->release();

    expectHull(generator.generateTubeAsPolygonHull3D(nullptr, 0, tube<T>(0.5, 1, 2, false, 0, false, 0), s, 1, 2, 2),
               {4 * s, 0, 4 * s, 0, {"-0.5,1", "-1,1", "-1,-1", "-0.5,-1"}}, s);
    // Fillet radii above half the wall are half the wall (0.5 here), or half the height.
    expectHull(generator.generateTubeAsPolygonHull3D(nullptr, 0, tube<T>(0.5, 1.5, 4, true, 9, true, 3), s, 1, 1, 1),
               {6 * s, 0, 6 * s, 0, {"-0.5,2", "-1,2", "-1.5,1.5", "-1.5,-1.5", "-1,-2", "-0.5,-2"}}, s);
    expectHull(generator.generateTubeAsPolygonHull3D(nullptr, 0, tube<T>(0.5, 5, 1, true, 9, false, 0), s, 1, 1, 1),
               {5 * s, 0, 5 * s, 0, {"-0.5,0.5", "-5,0.5", "-5,0", "-4.5,-0.5", "-0.5,-0.5"}}, s);
}

}  // namespace

TEST(ShapeRoundSolids, SpheresAndTori)
{
    GeometrySetup setup;
    checkSpheresAndTori<float>();
    checkSpheresAndTori<double>();
}

// Profile points closer together than the nudges are thinned out: a
// sphere of radius 1e-6 in 200000 segments keeps about 260 of them, both
// poles among them, and comes out closed.
TEST(ShapeRoundSolids, PointsCloserThanTheNudgesAreThinnedOut)
{
    GeometrySetup setup;
    ShapeGenerator<double> generator;
    PolygonHull3D<double>* hull = generator.generateSphereAsPolygonHull3D(nullptr, 0, sphere<double>(1e-6), 8, 200000);
    ASSERT_NE(hull, nullptr);
    EXPECT_GT(hull->points.getSize(), 8u * 200);
    EXPECT_LT(hull->points.getSize(), 8u * 300);
    EXPECT_EQ(hull->triangles.getSize(), 16u);
    EXPECT_EQ(countOpenEdges(*hull, 1e-12), 0u);
    hull->release();
}

TEST(ShapeRoundSolids, FlatProfilesGiveNoHull)
{
    GeometrySetup setup;
    checkFlatProfiles<float>();
    checkFlatProfiles<double>();
}

TEST(ShapeRoundSolids, CapsulesAndCylinders)
{
    GeometrySetup setup;
    checkCapsulesAndCylinders<float>();
    checkCapsulesAndCylinders<double>();
}

TEST(ShapeRoundSolids, ConesAndTubes)
{
    GeometrySetup setup;
    checkConesAndTubes<float>();
    checkConesAndTubes<double>();
}

}  // namespace test_shape_round_solids
