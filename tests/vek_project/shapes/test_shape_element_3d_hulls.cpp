// The hulls and bounds of the 3D shape elements: the least counts each kind
// accepts, hulls equal to the generator's own output, the plane's grid,
// caching and the attempt that is not repeated, generation through the
// top-level interface, and no hull without a generator.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/shapes/vek_w_capsule_element_3d.h"
#include "vek_geometry/shapes/vek_shape_generator.h"
#include "vek_project/shapes/vek_test_shape_elements_3d.h"

namespace test_shape_element_3d_hulls {

using namespace vek;
using namespace vek_test;

namespace {

// Asking for the hull is what generates it when something has changed. The pointer is borrowed:
// the element keeps the hull, and callers here do not release it.
template <typename T>
PolygonHull3D<T>* hullOf(IShapeElement3D<T>* p_element)
{
    return p_element->getShapeElement3DReserved()->getPolygonHull3D();
}

// A generator that counts how many are made.
template <typename T>
class CountingGenerator : public ShapeGenerator<T> {
public:
    // An element makes a new generator for each attempt at a hull, so counting constructions
    // counts attempts, including those that are refused.
    CountingGenerator() { ++s_made; }
    // One counter for each number type. It outlives a test, so a test that reads it sets it to 0
    // first.
    static inline int s_made = 0;
};

// One case of a kind: its counts, whether a hull comes, and the generator
// call that must give the same hull (none for the plane).
template <typename T>
struct HullCase {
    std::string m_name;
    // Gives a new element that the caller must own.
    std::function<IShapeElement3D<T>*()> m_make;
    bool m_made;
    // Empty for the refused cases as well, where nullptr is given; the test checks it before
    // calling. The hull returned belongs to the caller.
    std::function<PolygonHull3D<T>*(IShapeGenerator<T>&)> m_direct;
};

// The width of 4 is repeated in the values that hullCases hands to the generator. If one changes
// without the other, the hulls no longer compare equal.
template <typename T>
CuboidElement3D<T>* cuboid(uint32_t p_w, uint32_t p_h, uint32_t p_d, uint32_t p_f, bool p_fillet, T p_radius)
{
    CuboidElement3D<T>* element = new CuboidElement3D<T>();
    RoundedCuboid<T>* value = element->getMutableRoundedCuboid(0, 1);
    value->width = 4;
    value->fillet = p_fillet;
    value->filletRadius = p_radius;
    element->setWidthSegments(p_w);
    element->setHeightSegments(p_h);
    element->setDepthSegments(p_d);
    element->setFilletSegments(p_f);
    return element;
}

// A round solid p_stem with a value and the rotation, vertical and fillet
// counts.
#define VEK_TEST_SOLID(p_stem)                                                                         \
    template <typename T>                                                                              \
    p_stem##Element3D<T>* p_stem##Of(uint32_t p_rotation, uint32_t p_vertical, uint32_t p_fillet)      \
    {                                                                                                  \
        p_stem##Element3D<T>* element = new p_stem##Element3D<T>();                                    \
        element->getMutable##p_stem(0, 1);                                                             \
        element->setRotationSegments(p_rotation);                                                      \
        element->setVerticalSegments(p_vertical);                                                      \
        element->setFilletSegments(p_fillet);                                                          \
        return element;                                                                                \
    }
// Each line defines a function template such as CapsuleOf<T>(rotation, vertical, fillet). The
// value keeps its defaults, which is why the direct generator calls can pass a plain Capsule<T>().
VEK_TEST_SOLID(Capsule)
VEK_TEST_SOLID(Cylinder)
VEK_TEST_SOLID(Cone)
VEK_TEST_SOLID(Tube)
#undef VEK_TEST_SOLID

template <typename T>
SphereElement3D<T>* sphereOf(uint32_t p_rotation, uint32_t p_vertical)
{
    SphereElement3D<T>* element = new SphereElement3D<T>();
    // The same radius as the sphere in hullCases, which the direct calls use.
    element->getMutableSphere(0, 1)->radius = 3;
    element->setRotationSegments(p_rotation);
    element->setVerticalSegments(p_vertical);
    return element;
}

// The second count goes to the tube segments, not to vertical segments as with the other round
// solids; the order matches the generator's torus call.
template <typename T>
TorusElement3D<T>* torusOf(uint32_t p_rotation, uint32_t p_tube, uint32_t p_fillet)
{
    TorusElement3D<T>* element = new TorusElement3D<T>();
    element->getMutableTorus(0, 1);
    element->setRotationSegments(p_rotation);
    element->setTubeSegments(p_tube);
    element->setFilletSegments(p_fillet);
    return element;
}

// Counts come first, then the rectangle's size. The corner tests rely on the default size of 2 by
// 4.
template <typename T>
PlaneElement3D<T>* planeOf(uint32_t p_width, uint32_t p_height, T p_w = 2, T p_h = 4)
{
    PlaneElement3D<T>* element = new PlaneElement3D<T>();
    Rectangle<T>* rectangle = element->getMutableRectangle(0, 1);
    rectangle->width = p_w;
    rectangle->height = p_h;
    element->setWidthSegments(p_width);
    element->setHeightSegments(p_height);
    return element;
}

// The round solids' cases: the least counts accepted, the first refused,
// and fillet 0 generated as 1.
#define VEK_TEST_SOLID_CASES(p_stem)                                                                             \
    {#p_stem " 3 x 1", [] { return p_stem##Of<T>(3, 1, 2); }, true,                                              \
     [](IShapeGenerator<T>& p_g) {                                                                               \
         return p_g.generate##p_stem##AsPolygonHull3D(nullptr, 0, p_stem<T>(), 3, 1, 2, 2);                      \
     }},                                                                                                         \
        {#p_stem " fillet 0", [] { return p_stem##Of<T>(4, 2, 0); }, true,                                       \
         [](IShapeGenerator<T>& p_g) {                                                                           \
             return p_g.generate##p_stem##AsPolygonHull3D(nullptr, 0, p_stem<T>(), 4, 2, 1, 1);                  \
         }},                                                                                                     \
        {#p_stem " 2 x 1", [] { return p_stem##Of<T>(2, 1, 2); }, false, nullptr},                               \
        {#p_stem " 3 x 0", [] { return p_stem##Of<T>(3, 0, 2); }, false, nullptr},                               \
        {#p_stem " no value", [] {                                                                               \
             p_stem##Element3D<T>* element = p_stem##Of<T>(3, 1, 2);                                             \
             element->release##p_stem();                                                                         \
             return element;                                                                                     \
         }, false, nullptr},

// The refusals at the upper end have different causes. The sphere of 100000 x 100000 would need
// 100000 * 99999 + 2 = 9999900002 points, past 4294967295. The plane of 65535 x 65535 has 65536 *
// 65536 = 2^32 points, which is 0 in 32 bits. With 4294967295 width segments, already the points
// of one row, 4294967295 + 1, wrap to 0.
template <typename T>
std::vector<HullCase<T>> hullCases()
{
    // The lambdas below capture these values by copy, since they are called after this function
    // has returned and its locals are gone.
    RoundedCuboid<T> plain;
    plain.width = 4;
    RoundedCuboid<T> rounded = plain;
    // Rounding needs the flag, a radius above 0 and at least one fillet segment. With the flag set
    // but the radius or the segments at 0, the cases below expect the plain cuboid's hull.
    rounded.fillet = 1;
    rounded.filletRadius = T(0.5);
    Sphere<T> sphere;
    sphere.radius = 3;
    return {
        {"cuboid 1 x 1 x 1", [] { return cuboid<T>(1, 1, 1, 8, false, 0); }, true,
         [plain](IShapeGenerator<T>& p_g) { return p_g.generateCuboidAsPolygonHull3D(nullptr, 0, plain, 1, 1, 1); }},
        {"cuboid rounded", [] { return cuboid<T>(2, 1, 3, 4, true, T(0.5)); }, true,
         [rounded](IShapeGenerator<T>& p_g) {
             return p_g.generateRoundedCuboidAsPolygonHull3D(nullptr, 0, rounded, 2, 1, 3, 4);
         }},
        {"cuboid fillet radius 0", [] { return cuboid<T>(2, 1, 1, 4, true, 0); }, true,
         [plain](IShapeGenerator<T>& p_g) { return p_g.generateCuboidAsPolygonHull3D(nullptr, 0, plain, 2, 1, 1); }},
        {"cuboid fillet segments 0", [] { return cuboid<T>(1, 2, 1, 0, true, T(0.5)); }, true,
         [plain](IShapeGenerator<T>& p_g) { return p_g.generateCuboidAsPolygonHull3D(nullptr, 0, plain, 1, 2, 1); }},
        {"cuboid width 0", [] { return cuboid<T>(0, 1, 1, 8, false, 0); }, false, nullptr},
        {"cuboid height 0", [] { return cuboid<T>(1, 0, 1, 8, false, 0); }, false, nullptr},
        {"cuboid depth 0", [] { return cuboid<T>(1, 1, 0, 8, false, 0); }, false, nullptr},
        {"cuboid no value", [] {
             // The counts are valid on their own, as the 1 x 1 x 1 case shows, so only the missing
             // value can be the cause of the missing hull.
             CuboidElement3D<T>* element = cuboid<T>(1, 1, 1, 8, false, 0);
             element->releaseRoundedCuboid();
             return element;
         }, false, nullptr},
        {"sphere 3 x 2", [] { return sphereOf<T>(3, 2); }, true,
         [sphere](IShapeGenerator<T>& p_g) { return p_g.generateSphereAsPolygonHull3D(nullptr, 0, sphere, 3, 2); }},
        {"sphere 2 x 2", [] { return sphereOf<T>(2, 2); }, false, nullptr},
        {"sphere 3 x 1", [] { return sphereOf<T>(3, 1); }, false, nullptr},
        // Counts are stored unchecked; the generator refuses indices past 32 bits.
        {"sphere 100000 x 100000", [] { return sphereOf<T>(100000, 100000); }, false, nullptr},
        {"torus 3 x 3", [] { return torusOf<T>(3, 3, 5); }, true,
         [](IShapeGenerator<T>& p_g) { return p_g.generateTorusAsPolygonHull3D(nullptr, 0, Torus<T>(), 3, 3, 5); }},
        {"torus fillet 0", [] { return torusOf<T>(5, 4, 0); }, true,
         [](IShapeGenerator<T>& p_g) { return p_g.generateTorusAsPolygonHull3D(nullptr, 0, Torus<T>(), 5, 4, 1); }},
        {"torus 2 x 3", [] { return torusOf<T>(2, 3, 5); }, false, nullptr},
        {"torus 3 x 2", [] { return torusOf<T>(3, 2, 5); }, false, nullptr},
        VEK_TEST_SOLID_CASES(Capsule) VEK_TEST_SOLID_CASES(Cylinder) VEK_TEST_SOLID_CASES(Cone)
            VEK_TEST_SOLID_CASES(Tube)
        {"plane 3 x 2", [] { return planeOf<T>(3, 2); }, true, nullptr},
        {"plane width 0", [] { return planeOf<T>(0, 2); }, false, nullptr},
        {"plane height 0", [] { return planeOf<T>(2, 0); }, false, nullptr},
        {"plane 65535 x 65535 (2^32 points)", [] { return planeOf<T>(65535, 65535); }, false, nullptr},
        {"plane 4294967295 x 1", [] { return planeOf<T>(UINT32_MAX, 1); }, false, nullptr},
        {"plane no rectangle", [] {
             // A 1 x 1 plane is accepted when it has its rectangle, so the release alone accounts
             // for the refusal.
             PlaneElement3D<T>* element = planeOf<T>(1, 1);
             element->releaseRectangle();
             return element;
         }, false, nullptr},
        {"plain shape element", [] { return new ShapeElement3D<T>(); }, false, nullptr},
    };
}

}  // namespace

template <typename T>
class ShapeElement3DHullTest : public testing::Test {
protected:
    // Built anew for each test. In the typed tests it has to be reached through this->, because
    // the base class depends on the type parameter.
    ElementSetup m_setup;
};

typedef testing::Types<float, double> NumberTypes;
TYPED_TEST_SUITE(ShapeElement3DHullTest, NumberTypes);

// Each case gives a hull equal to the generator's own output for the same
// value and counts, or none with a zero box, no corners and the counters
// equal.
TYPED_TEST(ShapeElement3DHullTest, EveryKindsLeastCountsAndTheGeneratorsOwnHull)
{
    typedef TypeParam T;
    // One generator serves the direct calls of all cases; the elements make their own.
    Owned<IShapeGenerator<T>> generator(newShapeGenerator<T>());
    ASSERT_NE(nullptr, generator.get());
    for (const HullCase<T>& test : hullCases<T>()) {
        SCOPED_TRACE(test.m_name);
        Owned<IShapeElement3D<T>> element(test.m_make());
        PolygonHull3D<T>* hull = hullOf(element.get());
        // Reports a wrong outcome but goes on. The branch below follows the hull actually
        // received, so an unexpected null is not dereferenced.
        EXPECT_EQ(test.m_made, hull != nullptr);
        element->updateBoundingBox();
        if (hull == nullptr) {
            EXPECT_TRUE(element->getBoundingBox() == Box<T>());
            EXPECT_EQ(0u, element->getBoundingBoxCorners().getSize());
            continue;
        }
        // Either list may be empty alone: the plane, for example, has quads and no triangles.
        EXPECT_FALSE(hull->triangles.isEmpty() && hull->quads.isEmpty());
        EXPECT_EQ(8u, element->getBoundingBoxCorners().getSize());
        if (test.m_direct) {
            // Compared by content, since the element and the direct call hold separate hull
            // objects.
            Owned<PolygonHull3D<T>> direct(test.m_direct(*generator.get()));
            ASSERT_NE(nullptr, direct.get());
            EXPECT_TRUE(*hull == *direct.get());
            // The expected box is taken from the direct hull, so the element's bounds are checked
            // against a result it had no part in.
            Box<T> box;
            ASSERT_TRUE(direct->getBoundingBox(box));
            EXPECT_TRUE(box == element->getBoundingBox());
        }
    }
}

// The 1 x 1 plane of 2 by 4: four points, one quad, the box and its
// corners in order.
TYPED_TEST(ShapeElement3DHullTest, TheOneCellPlaneAndItsCorners)
{
    typedef TypeParam T;
    Owned<PlaneElement3D<T>> plane(planeOf<T>(1, 1));
    // The origin is set before the first hull is asked for, and the expected points stay centred
    // on zero: the rectangle's origin does not move the plane.
    plane->getMutableRectangle(0, 1)->origin = ExtVector2<T>(Vector2<T>(50, 60), 0, 0);
    PolygonHull3D<T>* hull = hullOf<T>(plane.get());
    ASSERT_NE(nullptr, hull);
    ASSERT_EQ(4u, hull->points.getSize());
    // x runs over plus and minus half the width of 2, z over half the height of 4, and y is 0. x
    // changes fastest.
    const Vector3<T> points[] = {Vector3<T>(-1, 0, -2), Vector3<T>(1, 0, -2), Vector3<T>(-1, 0, 2),
                                 Vector3<T>(1, 0, 2)};
    for (uint32_t index = 0; index < 4; ++index) {
        EXPECT_TRUE(hull->points.getData()[index] == points[index]) << index;
    }
    EXPECT_EQ(0u, hull->triangles.getSize());
    ASSERT_EQ(1u, hull->quads.getSize());
    const PolyQuad3D<T>& quad = hull->quads.getData()[0];
    // With two points in a row, the quad at p = 0 is (p, p + 2, p + 3, p + 1) = (0, 2, 3, 1).
    EXPECT_EQ((std::vector<uint32_t>{0, 2, 3, 1}), std::vector<uint32_t>(quad.indices, quad.indices + 4));
    EXPECT_TRUE(quad.normal == Vector3<T>());
    plane->updateBoundingBox();
    // The box takes its least corner first and then its sizes: 2 in x, 0 in y, 4 in z.
    EXPECT_TRUE(plane->getBoundingBox() == Box<T>(-1, 0, -2, 2, 0, 4));
    // A flat box still has eight corners. Its size in y is 0, so corners 0 and 3 coincide, as do 1
    // and 2, and likewise 4 and 7, 5 and 6.
    const Vector4<T> corners[] = {Vector4<T>(-1, 0, -2, 1), Vector4<T>(1, 0, -2, 1), Vector4<T>(1, 0, -2, 1),
                                  Vector4<T>(-1, 0, -2, 1), Vector4<T>(-1, 0, 2, 1), Vector4<T>(1, 0, 2, 1),
                                  Vector4<T>(1, 0, 2, 1),   Vector4<T>(-1, 0, 2, 1)};
    ASSERT_EQ(8u, plane->getBoundingBoxCorners().getSize());
    for (uint32_t index = 0; index < 8; ++index) {
        EXPECT_TRUE(plane->getBoundingBoxCorners().m_data[index] == corners[index]) << index;
    }

    // A 2 x 1 grid: row-major points, quads (p, p + 3, p + 4, p + 1).
    plane->setWidthSegments(2);
    // The grid is now 3 points by 2 rows, 6 in all. Along x the step is 2 / 2 = 1, so point 1 lies
    // at -1 + 1 = 0. The second quad starts at p = 1 and gives (1, 4, 5, 2).
    hull = hullOf<T>(plane.get());
    ASSERT_NE(nullptr, hull);
    ASSERT_EQ(6u, hull->points.getSize());
    EXPECT_TRUE(hull->points.getData()[1] == Vector3<T>(0, 0, -2));
    ASSERT_EQ(2u, hull->quads.getSize());
    const PolyQuad3D<T>& second = hull->quads.getData()[1];
    EXPECT_EQ((std::vector<uint32_t>{1, 4, 5, 2}), std::vector<uint32_t>(second.indices, second.indices + 4));
}

// The hull is cached while nothing changes and regenerated into the same
// object; a failed attempt is not repeated until the next change, and the
// bounds follow only when flagged.
TYPED_TEST(ShapeElement3DHullTest, HullsAreCachedAndFailuresNotRetried)
{
    typedef TypeParam T;
    // The factory must be in place before the first hull is asked for, or the first attempt would
    // go uncounted.
    replaceShapeGenerator<T>(&vek_allocateObject<CountingGenerator<T>>);
    CountingGenerator<T>::s_made = 0;
    Owned<SphereElement3D<T>> sphere(sphereOf<T>(4, 3));
    PolygonHull3D<T>* first = hullOf<T>(sphere.get());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, hullOf<T>(sphere.get()));
    sphere->updateBoundingBox();
    sphere->updateBoundingBox();
    // Two requests for the hull and two updates of the bounds share a single attempt.
    EXPECT_EQ(1, CountingGenerator<T>::s_made);
    // Kept as a number, because the next generation refills this same hull object. Here it is 4 *
    // 2 + 2 = 10; with 8 rotation segments it becomes 8 * 2 + 2 = 18.
    const size_t points = first->points.getSize();

    sphere->setRotationSegments(8);
    EXPECT_EQ(first, hullOf<T>(sphere.get()));
    EXPECT_LT(points, first->points.getSize());
    EXPECT_EQ(2, CountingGenerator<T>::s_made);

    // Refused counts: one attempt, none while nothing changes.
    sphere->setRotationSegments(2);
    // Six requests in three rounds add one attempt, taking the counter from 2 to 3. The refusal is
    // remembered whichever call comes next.
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(nullptr, hullOf<T>(sphere.get()));
        sphere->updateBoundingBox();
    }
    EXPECT_EQ(3, CountingGenerator<T>::s_made);
    EXPECT_TRUE(sphere->getBoundingBox() == Box<T>());
    EXPECT_EQ(0u, sphere->getBoundingBoxCorners().getSize());
    // Three is the least rotation count accepted, and changing the count is what permits a new
    // attempt.
    sphere->setRotationSegments(3);
    EXPECT_NE(nullptr, hullOf<T>(sphere.get()));
    EXPECT_EQ(4, CountingGenerator<T>::s_made);
    // Bounds are recomputed only when flagged: the hull taken directly
    // leaves the old box until updateBoundingBox.
    EXPECT_TRUE(sphere->getBoundingBox() == Box<T>());
    sphere->updateBoundingBox();
    EXPECT_FALSE(sphere->getBoundingBox() == Box<T>());
    // The plane needs no generator.
    Owned<PlaneElement3D<T>> plane(planeOf<T>(2, 2));
    // The counter stays at 4: the plane builds its grid itself.
    EXPECT_NE(nullptr, hullOf<T>(plane.get()));
    EXPECT_EQ(4, CountingGenerator<T>::s_made);
}

// Without a registered generator no kind but the plane gets a hull; the
// attempt is silent.
TYPED_TEST(ShapeElement3DHullTest, WithoutAGeneratorOnlyThePlaneHasAHull)
{
    typedef TypeParam T;
    replaceShapeGenerator<T>(nullptr);
    Owned<CuboidElement3D<T>> box(cuboid<T>(1, 1, 1, 8, false, 0));
    // The setup may have logged something already, so the text is compared with this snapshot and
    // not with an empty log. The comparison comes last and covers both elements.
    const std::string before = this->m_setup.logText();
    EXPECT_EQ(nullptr, hullOf<T>(box.get()));
    box->updateBoundingBox();
    EXPECT_TRUE(box->getBoundingBox() == Box<T>());
    Owned<PlaneElement3D<T>> plane(planeOf<T>(1, 1));
    EXPECT_NE(nullptr, hullOf<T>(plane.get()));
    EXPECT_EQ(before, this->m_setup.logText());
}

namespace {

// A capsule wrapper that answers its own counts and value.
class WiderCapsule : public WCapsuleElement3D<float> {
public:
    WiderCapsule() { initObjectInterface(); }
    // Points into the wrapper itself, so the value lives exactly as long as the wrapper and nobody
    // else may release it.
    const Capsule<float>* getCapsule() const override { return &m_capsule; }
    uint32_t getRotationSegments() const override { return 5; }
    uint32_t getVerticalSegments() const override { return 3; }
    // A fillet count of 0 is generated as 1, which is why the direct call in the test passes 5, 3,
    // 1, 1.
    uint32_t getFilletSegments() const override { return 0; }

    // A plain member: writing to it runs no code that could flag a change, so the test sets the
    // radius before it first asks for the hull.
    Capsule<float> m_capsule;
};

}  // namespace

// The values and counts are read through the top-level interface.
TEST(ShapeElement3DTopLevelTest, AWrapperAnswersTheCounts)
{
    ElementSetup setup;
    Owned<WiderCapsule> capsule(new WiderCapsule());
    capsule->m_capsule.radius = 7;
    ShapeElement3DReserved<float>* part = capsule->getShapeElement3DReserved();
    PolygonHull3D<float>* hull = part->getPolygonHull3D();
    ASSERT_NE(nullptr, hull);
    Owned<IShapeGenerator<float>> generator(newShapeGenerator<float>());
    Owned<PolygonHull3D<float>> direct(
        generator->generateCapsuleAsPolygonHull3D(nullptr, 0, capsule->m_capsule, 5, 3, 1, 1));
    ASSERT_NE(nullptr, direct.get());
    // Equality shows that the radius of 7 and the counts 5 and 3 came from the overrides, not from
    // fields stored in an element below the wrapper.
    EXPECT_TRUE(*hull == *direct.get());
    // Reads 1 after the single generation.
    EXPECT_EQ(1u, part->getChangeCounter());
}

}  // namespace test_shape_element_3d_hulls
