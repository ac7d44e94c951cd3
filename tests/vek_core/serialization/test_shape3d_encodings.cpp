// Shape3D, Spline3D, the solids, Extrusion and Lathe through the raw, vbf,
// XML and JSON encodings: round trips, the two writing styles of the text
// encodings, and the spline's point list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/geometry/vek_capsule.h"
#include "vek_common/geometry/vek_cone.h"
#include "vek_common/geometry/vek_cuboid.h"
#include "vek_common/geometry/vek_cylinder.h"
#include "vek_common/geometry/vek_extrusion.h"
#include "vek_common/geometry/vek_lathe.h"
#include "vek_common/geometry/vek_shape3d.h"
#include "vek_common/geometry/vek_sphere.h"
#include "vek_common/geometry/vek_spline3d.h"
#include "vek_common/geometry/vek_torus.h"
#include "vek_common/geometry/vek_tube.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_core/serialization/vek_test_encodings.h"
#include "vek_core/serialization/vek_test_value_member.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_shape3d_encodings {

using namespace vek;
using vek_test::Owned;

namespace {

template <typename T>
ExtVector3<T> point(T p_x, T p_y, T p_z, uint8_t p_xAnchor = 0, uint8_t p_yAnchor = 0, uint8_t p_zAnchor = 0)
{
    return ExtVector3<T>(Vector3<T>(p_x, p_y, p_z), p_xAnchor, p_yAnchor, p_zAnchor);
}

using vek_test::read;
using vek_test::write;

std::vector<uint8_t> bytesOf(const std::string& p_text)
{
    return std::vector<uint8_t>(p_text.begin(), p_text.end());
}
std::string text(const std::vector<uint8_t>& p_bytes)
{
    return std::string(p_bytes.begin(), p_bytes.end());
}

template <typename T>
ShapeTransform3D<T> movedTransform(T p_step)
{
    return ShapeTransform3D<T>(Vector3<T>(p_step, 2, 3), Vector3<T>(4, p_step, 6), Vector3<T>(7, 8, p_step),
                               Vector3<T>(10, p_step, 12), Vector3<T>(2, 2, p_step), Vector3<T>(p_step, 3, 3),
                               Vector3<T>(0.5, p_step, 0), Vector3<T>(0, 0, p_step));
}

template <typename T>
Spline3D<T> spline()
{
    Array<Vector3<T>> points;
    points.pushBack(Vector3<T>(1, 2, 3));
    points.pushBack(Vector3<T>(4, -5, 6.5));
    points.pushBack(Vector3<T>(0.125, 0, -1));
    return Spline3D<T>(point<T>(1, -2, 3, 2, 3, 5), VEK_SPLINE_TYPE_NURBS_QUADRATIC, points, 1);
}

template <typename T>
class Shape3DEncodings : public testing::Test {
protected:
    Shape3DEncodings()
        : m_setup(true)
    {
    }

    vek_test::CoreSetup m_setup;
};

typedef testing::Types<float, double> Shape3DEncodingElements;
TYPED_TEST_SUITE(Shape3DEncodings, Shape3DEncodingElements);

// Read into a default value, the written one comes back, origin included.
template <typename X>
void expectRoundTrip(const X& p_value)
{
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(std::string(encoding) + " " + p_value.getTypeName().getData());
        const std::vector<uint8_t> bytes = write(encoding, p_value);
        SCOPED_TRACE(text(bytes));
        X copy;
        ASSERT_EQ(read(encoding, bytes, copy), 1);
        EXPECT_TRUE(copy == p_value);
        EXPECT_TRUE(copy.origin == p_value.origin);
    }
}

}  // namespace

// Values unlike the defaults in every member, and the defaults.
TYPED_TEST(Shape3DEncodings, EveryClassRoundTrips)
{
    typedef TypeParam T;
    const ExtVector3<T> origin = point<T>(-3, 0.5, 7, 4, 5, 13);
    expectRoundTrip(Shape3D<T>(origin));
    expectRoundTrip(Cuboid<T>(origin, 2, 4, 6));
    expectRoundTrip(RoundedCuboid<T>(origin, 2, 4, 6, 1, 0.5));
    expectRoundTrip(Sphere<T>(origin, 7, 1, 10, 90, 0, 0));
    expectRoundTrip(Torus<T>(origin, 150, 20, 1, 15, 270, 0, 1, 4, 0, 1, 6));
    expectRoundTrip(Capsule<T>(origin, 5, 8, 0, 1, 0, 1, 1, 30, 60, 0, 0));
    expectRoundTrip(Cylinder<T>(origin, 5, 8, 0, 1, 2, 0, 1, 3, 1, 20, 40, 0, 0));
    expectRoundTrip(Cone<T>(origin, 80, 20, 10, 0, 1, 2, 0, 1, 3, 1, 20, 40, 0, 0));
    expectRoundTrip(Tube<T>(origin, 60, 40, 8, 0, 1, 2, 0, 1, 3, 1, 20, 40, 0, 1, 4, 0, 1, 5));
    expectRoundTrip(Extrusion<T>(origin, 0, 1, 3, VEK_FILLET_TYPE_CONCAVE, 0, 1, 4, VEK_FILLET_TYPE_ENGRAVED,
                                 movedTransform<T>(-1), movedTransform<T>(9)));
    expectRoundTrip(Lathe<T>(origin, 1, 45, 135, 0, 1, 2, VEK_FILLET_TYPE_HALFCIRCLE, 0, 1, 3, VEK_FILLET_TYPE_TWOSTEPS,
                             movedTransform<T>(5), movedTransform<T>(-5)));
    expectRoundTrip(spline<T>());

    expectRoundTrip(Cuboid<T>());
    expectRoundTrip(Torus<T>());
    expectRoundTrip(Extrusion<T>());
    expectRoundTrip(Lathe<T>());
    expectRoundTrip(Spline3D<T>());
}

// The attribute style: plain fields on the element, the origin a child.
TYPED_TEST(Shape3DEncodings, XmlCuboidAndSphereFieldsAreAttributes)
{
    typedef TypeParam T;
    const std::string cuboid = text(write("xml", RoundedCuboid<T>(point<T>(1, 1, 1), 2, 4, 6, 1, 0.5)));
    SCOPED_TRACE(cuboid);
    const size_t element =
        cuboid.find("<value width=\"2\" height=\"4\" depth=\"6\" fillet=\"TRUE\" filletRadius=\"0.5\"");
    ASSERT_NE(element, std::string::npos);
    EXPECT_LT(element, cuboid.find("<origin"));

    const std::string sphere = text(write("xml", Sphere<T>()));
    SCOPED_TRACE(sphere);
    EXPECT_NE(sphere.find("<value radius=\"100\" slice=\"FALSE\" sliceFrom=\"0\" sliceTo=\"180\""), std::string::npos);
}

// The element style: nothing on the element itself; the origin, then every
// plain field as a child in declaration order, fillet types by name, then
// the transforms.
TYPED_TEST(Shape3DEncodings, XmlTorusAndExtrusionFieldsAreChildren)
{
    typedef TypeParam T;
    const std::string torus = text(write("xml", Torus<T>()));
    SCOPED_TRACE(torus);
    EXPECT_NE(torus.find("<value>"), std::string::npos);
    size_t previous = torus.find("<origin");
    ASSERT_NE(previous, std::string::npos);
    for (const char* child : {"<ringRadius> 200 <", "<tubeRadius> 50 <", "<slice> FALSE <", "<sliceTo> 180 <",
                              "<sliceStartFilletRadius> 10 <", "<sliceEndFilletRadius> 10 <"}) {
        const size_t at = torus.find(child);
        EXPECT_NE(at, std::string::npos) << child;
        EXPECT_LT(previous, at) << child;
        previous = at;
    }

    Extrusion<T> value;
    value.endFilletType = VEK_FILLET_TYPE_CONCAVE;
    const std::string extrusion = text(write("xml", value));
    SCOPED_TRACE(extrusion);
    const size_t start = extrusion.find("<startFilletType> LINEAR <");
    const size_t end = extrusion.find("<endFilletType> CONCAVE <");
    const size_t transform = extrusion.find("<startTransform");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    ASSERT_NE(transform, std::string::npos);
    EXPECT_LT(extrusion.find("<origin"), start);
    EXPECT_LT(start, end);
    EXPECT_LT(end, transform);
    EXPECT_LT(transform, extrusion.find("<endTransform"));
    EXPECT_NE(text(write("json", value)).find("\"CONCAVE\""), std::string::npos);
}

TYPED_TEST(Shape3DEncodings, XmlSplineTypeAndClosedAreAttributes)
{
    typedef TypeParam T;
    const std::string written = text(write("xml", spline<T>()));
    SCOPED_TRACE(written);
    const size_t element = written.find("<value type=\"NURBS_QUADRATIC\" closed=\"TRUE\"");
    ASSERT_NE(element, std::string::npos);
    EXPECT_LT(element, written.find("<origin"));
    EXPECT_LT(written.find("<origin"), written.find("<points"));
}

// A present list replaces the points, an absent one keeps them; an absent
// type reads as LINEAR, an absent closed flag keeps its value.
TYPED_TEST(Shape3DEncodings, SplineReadingReplacesOrKeepsThePoints)
{
    typedef TypeParam T;
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        Spline3D<T> twoPoints = spline<T>();
        twoPoints.points.popBack();
        Spline3D<T> target = spline<T>();
        ASSERT_EQ(test_shape3d_encodings::read(encoding, write(encoding, twoPoints), target), 1);
        EXPECT_TRUE(target == twoPoints);
        // vbf reads an empty list as an absent one (its list reader leaves
        // the exists flag unset for a count of 0), so the points stay there.
        ASSERT_EQ(test_shape3d_encodings::read(encoding, write(encoding, Spline3D<T>()), target), 1);
        EXPECT_EQ(target.points.getSize(), std::string(encoding) == "vbf" ? 2u : 0u);
        EXPECT_EQ(target.type, VEK_SPLINE_TYPE_BEZIER_CUBIC);
    }

    const std::string partial = "<value>\n    <points>\n    </points>\n</value>\n";
    Spline3D<T> target = spline<T>();
    ASSERT_EQ(test_shape3d_encodings::read("xml", bytesOf(partial), target), 1);
    EXPECT_EQ(target.type, VEK_SPLINE_TYPE_LINEAR);
    EXPECT_EQ(target.closed, 1);
    EXPECT_EQ(target.points.getSize(), 0u);
}

// Hand-written XML: a child the data lacks keeps its member, except a
// fillet type, which reads as LINEAR; the fields after a missing one are
// still read.
TYPED_TEST(Shape3DEncodings, XmlReadingKeepsAbsentFields)
{
    typedef TypeParam T;
    Torus<T> torus;
    torus.tubeRadius = 7;
    const std::string ring = "<value>\n    <ringRadius> 1 </ringRadius>\n    <sliceTo> 2 </sliceTo>\n</value>\n";
    ASSERT_EQ(read("xml", bytesOf(ring), torus), 1);
    EXPECT_EQ(torus.ringRadius, T(1));
    EXPECT_EQ(torus.tubeRadius, T(7));
    EXPECT_EQ(torus.sliceTo, T(2));

    Extrusion<T> extrusion;
    extrusion.startFilletType = VEK_FILLET_TYPE_CONCAVE;
    extrusion.startFilletRadius = 3;
    const std::string fillets = "<value>\n    <endFilletType> TWOSTEPS </endFilletType>\n</value>\n";
    ASSERT_EQ(read("xml", bytesOf(fillets), extrusion), 1);
    EXPECT_EQ(extrusion.startFilletType, VEK_FILLET_TYPE_LINEAR);
    EXPECT_EQ(extrusion.startFilletRadius, T(3));
    EXPECT_EQ(extrusion.endFilletType, VEK_FILLET_TYPE_TWOSTEPS);

    Cuboid<T> cuboid(point<T>(0, 0, 0), 1, 2, 3);
    ASSERT_EQ(read("xml", bytesOf("<value height=\"5\" />\n"), cuboid), 1);
    EXPECT_TRUE(cuboid == Cuboid<T>(point<T>(0, 0, 0), 1, 5, 3));
}

// Raw data whose point count runs far past its end: the read fails at the
// first missing point without reserving room for the count, and the points
// are cut to those read.
TYPED_TEST(Shape3DEncodings, SplineCountBeyondTheDataFails)
{
    typedef TypeParam T;
    Spline3D<T> none = spline<T>();
    none.points.clear();
    const std::vector<uint8_t> empty = write("raw", none);
    const std::vector<uint8_t> full = write("raw", spline<T>());
    size_t at = 0;
    while (at < empty.size() && empty[at] == full[at]) {
        ++at;
    }
    ASSERT_LT(at, empty.size());
    ASSERT_EQ(empty[at], 0u);
    std::vector<uint8_t> hostile(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(at));
    for (uint8_t byte : {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}) {
        hostile.push_back(byte);
    }
    hostile.insert(hostile.end(), full.begin() + static_cast<std::ptrdiff_t>(at + 1),
                   full.begin() + static_cast<std::ptrdiff_t>(at + 1 + 2 * 3 * sizeof(T)));
    Spline3D<T> target = spline<T>();
    EXPECT_EQ(read("raw", hostile, target), 0);
    ASSERT_EQ(target.points.getSize(), 2u);
    EXPECT_TRUE(target.points.getData()[1] == Vector3<T>(4, -5, 6.5));
}

}  // namespace test_shape3d_encodings
