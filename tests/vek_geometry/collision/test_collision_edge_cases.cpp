// The detector's answers in the cases that decide its conventions, in both
// precisions: touching and coincident spheres, centres on faces, quad and
// hull ties, segments in the plane, on an end or a diagonal, and the capsule
// cases (spheres as capsules, crossing and parallel axes, the clamped plane
// crossing, exact touching, piercing, lying flat, ends beyond the radius).
#include <gtest/gtest.h>

#include <cmath>

#include "vek_geometry/collision/vek_test_collision_detector.h"

namespace test_collision_edge_cases {

using namespace vek;
using namespace vek_test_collision;

template <typename T>
class CollisionEdgeCaseTest : public testing::Test {
protected:
    // The triangle (-1, -1, 0), (1, -1, 0), (0, 1, 0).
    const Vector3<T> a = vec<T>(-1, -1, 0);
    const Vector3<T> b = vec<T>(1, -1, 0);
    const Vector3<T> c = vec<T>(0, 1, 0);
    // A quad folded along its diagonal q0-q2: the first triangle lies in
    // z = 0 (normal (0, 0, 1)), the second rises to q3 (normal (1, -1, 2) / sqrt 6).
    const Vector3<T> q0 = vec<T>(-1, -1, 0);
    const Vector3<T> q1 = vec<T>(1, -1, 0);
    const Vector3<T> q2 = vec<T>(1, 1, 0);
    const Vector3<T> q3 = vec<T>(-1, 1, 1);
    const Vector3<T> secondNormal = vec<T>(1 / std::sqrt(6.0), -1 / std::sqrt(6.0), 2 / std::sqrt(6.0));

    DetectorSetup<T> detector;
    Vector3<T> normal;
    Vector3<T> point;
    T value = -1;
};

typedef testing::Types<float, double> Precisions;
TYPED_TEST_SUITE(CollisionEdgeCaseTest, Precisions);

TYPED_TEST(CollisionEdgeCaseTest, SpheresAgainstSpheres)
{
    typedef TypeParam T;
    auto& d = *this->detector;
    EXPECT_FALSE(d.collideSphereWithSphere(vec<T>(0, 0, 0), vec<T>(3, 0, 0), 1, 2, &this->normal, &this->value));
    ASSERT_TRUE(d.collideSphereWithSphere(vec<T>(0, 0, 0), vec<T>(0, 2.999, 0), 1, 2, &this->normal, &this->value));
    expectNear(vec<T>(0, 1, 0), this->normal);
    EXPECT_NEAR(3 - T(2.999), this->value, kTolerance<T>);
    EXPECT_GT(this->value, 0);
    ASSERT_TRUE(d.collideSphereWithSphere(vec<T>(0, 0, 0), vec<T>(3, 0, 0), 2, 2, &this->normal, &this->value));
    expectNear(vec<T>(1, 0, 0), this->normal);
    EXPECT_NEAR(1, this->value, kTolerance<T>);
    // Coincident centres: (1, 0, 0), the sum of the radii.
    ASSERT_TRUE(d.collideSphereWithSphere(vec<T>(4, 5, 6), vec<T>(4, 5, 6), 1, 0.5, &this->normal, &this->value));
    expectNear(vec<T>(1, 0, 0), this->normal);
    EXPECT_NEAR(1.5, this->value, kTolerance<T>);
}

TYPED_TEST(CollisionEdgeCaseTest, SpheresAgainstTrianglesAndQuads)
{
    typedef TypeParam T;
    auto& d = *this->detector;
    ASSERT_TRUE(d.collideSphereWithTriangle(vec<T>(0, 0, 0.5), this->a, this->b, this->c, 1, &this->normal,
                                            &this->value));
    expectNear(vec<T>(0, 0, 1), this->normal);
    EXPECT_NEAR(0.5, this->value, kTolerance<T>);
    // Below the triangle the normal points down, towards the centre.
    ASSERT_TRUE(d.collideSphereWithTriangle(vec<T>(0, 0, -0.25), this->a, this->b, this->c, 1, &this->normal,
                                            &this->value));
    expectNear(vec<T>(0, 0, -1), this->normal);
    EXPECT_NEAR(0.75, this->value, kTolerance<T>);
    // A centre on the triangle takes the face normal and the whole radius;
    // on a zero-area triangle that normal is zero.
    ASSERT_TRUE(d.collideSphereWithTriangle(vec<T>(0, 0, 0), this->a, this->b, this->c, 0.75, &this->normal,
                                            &this->value));
    expectNear(vec<T>(0, 0, 1), this->normal);
    EXPECT_NEAR(0.75, this->value, kTolerance<T>);
    ASSERT_TRUE(d.collideSphereWithTriangle(vec<T>(0, 0, 0), vec<T>(0, 0, 0), vec<T>(1, 0, 0), vec<T>(2, 0, 0), 0.75,
                                            &this->normal, &this->value));
    expectNear(vec<T>(0, 0, 0), this->normal);
    EXPECT_NEAR(0.75, this->value, kTolerance<T>);
    // Beside a corner the normal points from that corner.
    ASSERT_TRUE(d.collideSphereWithTriangle(vec<T>(-1.6, -1.8, 0), this->a, this->b, this->c, 1.5, &this->normal,
                                            &this->value));
    expectNear(vec<T>(-0.6, -0.8, 0), this->normal);
    EXPECT_NEAR(0.5, this->value, kTolerance<T>);
    // Equally deep in both triangles of the folded quad (the centre on the
    // diagonal): the second triangle's normal. Above the first triangle
    // only: the first's.
    ASSERT_TRUE(d.collideSphereWithQuad(vec<T>(0, 0, 0), this->q0, this->q1, this->q2, this->q3, 0.5, &this->normal,
                                        &this->value));
    expectNear(this->secondNormal, this->normal);
    EXPECT_NEAR(0.5, this->value, kTolerance<T>);
    ASSERT_TRUE(d.collideSphereWithQuad(vec<T>(0.5, -0.5, 0.25), this->q0, this->q1, this->q2, this->q3, 0.5,
                                        &this->normal, &this->value));
    expectNear(vec<T>(0, 0, 1), this->normal);
    EXPECT_NEAR(0.25, this->value, kTolerance<T>);
}

TYPED_TEST(CollisionEdgeCaseTest, SegmentsAgainstTrianglesAndQuads)
{
    typedef TypeParam T;
    auto& d = *this->detector;
    // Both directions: the same point and the same face normal.
    for (double sign : {1.0, -1.0}) {
        ASSERT_TRUE(d.intersectSegmentWithTriangle(vec<T>(0, 0, sign), vec<T>(0, 0, -sign), this->a, this->b, this->c,
                                                   &this->point, &this->normal, &this->value));
        expectNear(vec<T>(0, 0, 0), this->point);
        expectNear(vec<T>(0, 0, 1), this->normal);
        EXPECT_NEAR(0.5, this->value, kTolerance<T>);
    }
    // Swapping two corners flips the normal.
    ASSERT_TRUE(d.intersectSegmentWithTriangle(vec<T>(0, 0, 1), vec<T>(0, 0, -1), this->b, this->a, this->c,
                                               &this->point, &this->normal, &this->value));
    expectNear(vec<T>(0, 0, -1), this->normal);
    // A segment ending on the triangle hits with parameter 1; one lying in
    // its plane or ending short of it misses.
    ASSERT_TRUE(d.intersectSegmentWithTriangle(vec<T>(0.25, 0, 2), vec<T>(0.25, 0, 0), this->a, this->b, this->c,
                                               &this->point, &this->normal, &this->value));
    EXPECT_EQ(1, this->value);
    expectNear(vec<T>(0.25, 0, 0), this->point);
    EXPECT_FALSE(d.intersectSegmentWithTriangle(vec<T>(-2, 0, 0), vec<T>(2, 0, 0), this->a, this->b, this->c,
                                                &this->point, &this->normal, &this->value));
    EXPECT_FALSE(d.intersectSegmentWithTriangle(vec<T>(0, 0, 2), vec<T>(0, 0, 0.5), this->a, this->b, this->c,
                                                &this->point, &this->normal, &this->value));
    EXPECT_FALSE(d.intersectSegmentWithTriangle(vec<T>(2, 2, 1), vec<T>(2, 2, -1), this->a, this->b, this->c,
                                                &this->point, &this->normal, &this->value));
    // Through the shared diagonal of the folded quad: the first triangle's.
    ASSERT_TRUE(d.intersectSegmentWithQuad(vec<T>(0, 0, 1), vec<T>(0, 0, -1), this->q0, this->q1, this->q2, this->q3,
                                           &this->point, &this->normal, &this->value));
    expectNear(vec<T>(0, 0, 1), this->normal);
    EXPECT_NEAR(0.5, this->value, kTolerance<T>);
    // Through the second triangle alone.
    ASSERT_TRUE(d.intersectSegmentWithQuad(vec<T>(-0.5, 0.5, 2), vec<T>(-0.5, 0.5, -2), this->q0, this->q1, this->q2,
                                           this->q3, &this->point, &this->normal, &this->value));
    expectNear(this->secondNormal, this->normal);
    expectNear(vec<T>(-0.5, 0.5, 0.5), this->point);
}

TYPED_TEST(CollisionEdgeCaseTest, HullsTakeTheirFacesInOrder)
{
    typedef TypeParam T;
    auto& d = *this->detector;
    // The two faces of the folded quad as triangles: a tie goes to the
    // earlier face, its normal negated (towards the hull).
    PolygonHull3D<T> folded = makeHull<T>({this->q0, this->q1, this->q2, this->q3}, {{0, 1, 2}, {0, 2, 3}}, {});
    ASSERT_TRUE(d.collideSphereWithPolygonHull3D(vec<T>(0, 0, 0), folded, nullptr, 0.5, &this->normal, &this->value));
    expectNear(vec<T>(0, 0, -1), this->normal);
    EXPECT_NEAR(0.5, this->value, kTolerance<T>);
    ASSERT_TRUE(d.collideCapsuleWithPolygonHull3D(vec<T>(0, 0, 1), vec<T>(0, 0, -1), folded, nullptr, 0.5,
                                                  &this->normal, &this->value));
    expectNear(vec<T>(0, 0, -1), this->normal);
    EXPECT_NEAR(0.5, this->value, kTolerance<T>);
    // The deepest face wins, quads included: the quad above the centre,
    // so the normal points up, into it.
    PolygonHull3D<T> slab = makeHull<T>({vec<T>(-1, -1, 0), vec<T>(1, -1, 0), vec<T>(1, 1, 0), vec<T>(-1, 1, 0),
                                         vec<T>(-1, -1, 1), vec<T>(1, -1, 1), vec<T>(1, 1, 1), vec<T>(-1, 1, 1)},
                                        {{0, 1, 2}}, {{4, 5, 6, 7}});
    ASSERT_TRUE(d.collideSphereWithPolygonHull3D(vec<T>(0, 0, 0.75), slab, nullptr, 1, &this->normal, &this->value));
    expectNear(vec<T>(0, 0, 1), this->normal);
    EXPECT_NEAR(0.75, this->value, kTolerance<T>);
    // A segment crossing two faces: the smaller parameter, the negated
    // normal of that face (listed second).
    PolygonHull3D<T> twoPlanes = makeHull<T>(
        {vec<T>(-2, -2, -1), vec<T>(2, -2, -1), vec<T>(0, 2, -1), vec<T>(-2, -2, 1), vec<T>(2, -2, 1), vec<T>(0, 2, 1)},
        {{0, 1, 2}, {3, 4, 5}}, {});
    ASSERT_TRUE(d.intersectSegmentWithPolygonHull3D(vec<T>(0, 0, 5), vec<T>(0, 0, -5), twoPlanes, nullptr,
                                                    &this->point, &this->normal, &this->value));
    EXPECT_NEAR(0.4, this->value, kTolerance<T>);
    expectNear(vec<T>(0, 0, 1), this->point);
    expectNear(vec<T>(0, 0, -1), this->normal);
    // The points argument replaces the hull's own: the same faces lifted by 10.
    Array<Vector3<T>> lifted;
    for (size_t k = 0; k < twoPlanes.points.getSize(); ++k) {
        lifted.pushBack(twoPlanes.points.getData()[k] + vec<T>(0, 0, 10));
    }
    EXPECT_FALSE(d.intersectSegmentWithPolygonHull3D(vec<T>(0, 0, 5), vec<T>(0, 0, -5), twoPlanes, &lifted,
                                                     &this->point, &this->normal, &this->value));
    ASSERT_TRUE(d.collideSphereWithPolygonHull3D(vec<T>(0, 0, 11.5), twoPlanes, &lifted, 1, &this->normal,
                                                 &this->value));
    EXPECT_NEAR(0.5, this->value, kTolerance<T>);
    // No points, or every face indexing past them: never a collision.
    PolygonHull3D<T> empty = makeHull<T>({}, {{0, 1, 2}}, {{0, 1, 2, 3}});
    PolygonHull3D<T> outOfRange = makeHull<T>({this->q0, this->q1, this->q2}, {{0, 1, 3}}, {{0, 1, 2, 3}});
    for (PolygonHull3D<T>* hull : {&empty, &outOfRange}) {
        EXPECT_FALSE(d.collideSphereWithPolygonHull3D(vec<T>(0, 0, 0), *hull, nullptr, 5, &this->normal, &this->value));
        EXPECT_FALSE(d.collideCapsuleWithPolygonHull3D(vec<T>(0, 0, 1), vec<T>(0, 0, -1), *hull, nullptr, 5,
                                                       &this->normal, &this->value));
        EXPECT_FALSE(d.intersectSegmentWithPolygonHull3D(vec<T>(0, 0, 1), vec<T>(0, 0, -1), *hull, nullptr,
                                                         &this->point, &this->normal, &this->value));
    }
}

TYPED_TEST(CollisionEdgeCaseTest, CapsulesAgainstCapsules)
{
    typedef TypeParam T;
    auto& d = *this->detector;
    // A sphere as a capsule of zero length.
    ASSERT_TRUE(d.collideCapsuleWithCapsule(vec<T>(0, 0, 0), vec<T>(0, 0, 0), vec<T>(1, -1, 0), vec<T>(1, 1, 0), 0.5,
                                            0.75, &this->normal, &this->value));
    expectNear(vec<T>(1, 0, 0), this->normal);
    EXPECT_NEAR(0.25, this->value, kTolerance<T>);
    // Crossing axes: (1, 0, 0) and the sum of the radii.
    ASSERT_TRUE(d.collideCapsuleWithCapsule(vec<T>(-1, 0, 0), vec<T>(1, 0, 0), vec<T>(0, -1, 0), vec<T>(0, 1, 0), 0.5,
                                            0.25, &this->normal, &this->value));
    expectNear(vec<T>(1, 0, 0), this->normal);
    EXPECT_NEAR(0.75, this->value, kTolerance<T>);
    // Parallel axes overlapping along their length.
    ASSERT_TRUE(d.collideCapsuleWithCapsule(vec<T>(0, 0, 0), vec<T>(0, 0, 2), vec<T>(1, 0, 1), vec<T>(1, 0, 3), 0.5,
                                            0.75, &this->normal, &this->value));
    expectNear(vec<T>(1, 0, 0), this->normal);
    EXPECT_NEAR(0.25, this->value, kTolerance<T>);
    // Parallel axes apart along their length: t is limited, s recomputed.
    ASSERT_TRUE(d.collideCapsuleWithCapsule(vec<T>(0, 0, 0), vec<T>(0, 0, 1), vec<T>(1, 0, 2), vec<T>(1, 0, 3), 1,
                                            0.5, &this->normal, &this->value));
    expectNear(vec<T>(1 / std::sqrt(2.0), 0, 1 / std::sqrt(2.0)), this->normal);
    EXPECT_NEAR(1.5 - std::sqrt(2.0), this->value, kTolerance<T>);
    // Exactly the sum of the radii apart: no collision.
    EXPECT_FALSE(d.collideCapsuleWithCapsule(vec<T>(0, 0, 0), vec<T>(0, 0, 2), vec<T>(1, 0, 0), vec<T>(1, 0, 2), 0.5,
                                             0.5, &this->normal, &this->value));
}

TYPED_TEST(CollisionEdgeCaseTest, CapsulesAgainstTrianglesQuadsAndHulls)
{
    typedef TypeParam T;
    auto& d = *this->detector;
    // The plane crossing 2 / 1.7 is limited to 1: the end nearest the plane.
    ASSERT_TRUE(d.collideCapsuleWithTriangle(vec<T>(0, 0, 2), vec<T>(0, 0, 0.3), this->a, this->b, this->c, 0.5,
                                             &this->normal, &this->value));
    expectNear(vec<T>(0, 0, 1), this->normal);
    EXPECT_NEAR(0.2, this->value, kTolerance<T>);
    // Exactly the radius away: a collision of depth 0.
    ASSERT_TRUE(d.collideCapsuleWithTriangle(vec<T>(0, 0, 1), vec<T>(0, 0, 2), this->a, this->b, this->c, 1,
                                             &this->normal, &this->value));
    expectNear(vec<T>(0, 0, 1), this->normal);
    EXPECT_EQ(0, this->value);
    // Piercing: the face normal and the whole radius.
    ASSERT_TRUE(d.collideCapsuleWithTriangle(vec<T>(0.1, 0, 1), vec<T>(0.1, 0, -1), this->a, this->b, this->c, 0.3,
                                             &this->normal, &this->value));
    expectNear(vec<T>(0, 0, 1), this->normal);
    EXPECT_NEAR(0.3, this->value, kTolerance<T>);
    // Lying flat in the plane beyond the edge ab: the edge decides.
    ASSERT_TRUE(d.collideCapsuleWithTriangle(vec<T>(-0.25, -2, 0), vec<T>(0.25, -2, 0), this->a, this->b, this->c,
                                             1.5, &this->normal, &this->value));
    expectNear(vec<T>(0, -1, 0), this->normal);
    EXPECT_NEAR(0.5, this->value, kTolerance<T>);
    // Both ends beyond the radius on one side; on both sides but beside
    // the triangle.
    EXPECT_FALSE(d.collideCapsuleWithTriangle(vec<T>(0, 0, 2), vec<T>(0, 0, 3), this->a, this->b, this->c, 1,
                                              &this->normal, &this->value));
    EXPECT_FALSE(d.collideCapsuleWithTriangle(vec<T>(5, 0, 2), vec<T>(5, 0, -2), this->a, this->b, this->c, 1,
                                              &this->normal, &this->value));
    ASSERT_TRUE(d.collideCapsuleWithTriangle(vec<T>(0, 0, 2), vec<T>(0, 0, -2), this->a, this->b, this->c, 1,
                                             &this->normal, &this->value));
    EXPECT_NEAR(1, this->value, kTolerance<T>);
    // Equally deep in both triangles of the folded quad: the second's.
    ASSERT_TRUE(d.collideCapsuleWithQuad(vec<T>(0, 0, 1), vec<T>(0, 0, -1), this->q0, this->q1, this->q2, this->q3,
                                         0.5, &this->normal, &this->value));
    expectNear(this->secondNormal, this->normal);
    EXPECT_NEAR(0.5, this->value, kTolerance<T>);
    // A quad hull: the capsule above it, the normal towards the hull.
    PolygonHull3D<T> floor = makeHull<T>({this->q0, this->q1, this->q2, vec<T>(-1, 1, 0)}, {}, {{0, 1, 2, 3}});
    ASSERT_TRUE(d.collideCapsuleWithPolygonHull3D(vec<T>(-0.5, 0.5, 0.25), vec<T>(-0.5, 0.5, 3), floor, nullptr, 0.5,
                                                  &this->normal, &this->value));
    expectNear(vec<T>(0, 0, -1), this->normal);
    EXPECT_NEAR(0.25, this->value, kTolerance<T>);
}

}  // namespace test_collision_edge_cases
