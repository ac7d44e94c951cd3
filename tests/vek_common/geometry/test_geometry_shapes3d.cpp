// The shape value protocol over Shape3D, Spline3D, the solids, Extrusion and
// Lathe: one typed suite for what every class shares, then the classes' own
// cases (bounding boxes, spline points, transforms, the writing styles).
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
#include "vek_common/values/vek_variable_reference.h"

#include "vek_common/vek_test_value_serializer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace test_geometry_shapes3d {

namespace {

using namespace vek;
using vek_test::RecordingValueSerializer;
using vek_test::ReplayDeserializer;
using vek_test::toText;

// Anchors default to 0, which is also what the defaults() values below rely on. The samples mostly
// pass anchors other than 0, so that losing one in a copy or a round trip can be seen.
template <typename T>
ExtVector3<T> point(T p_x, T p_y, T p_z, uint8_t p_xAnchor = 0, uint8_t p_yAnchor = 0, uint8_t p_zAnchor = 0)
{
    return ExtVector3<T>(Vector3<T>(p_x, p_y, p_z), p_xAnchor, p_yAnchor, p_zAnchor);
}

// The three code helpers give the numbers MemberPaths expects from VariableReference::getType(),
// cast to int. They depend on the element type because a path such as "height" leads to a float in
// Cuboid<float> and to a double in Cuboid<double>, so one paths() table can serve both
// instantiations.
template <typename T>
int numberCode()
{
    return std::is_same_v<T, float> ? 10 : 11;
}
template <typename T>
int extVector3Code()
{
    return std::is_same_v<T, float> ? 51 : 52;
}
template <typename T>
int vector3Code()
{
    return std::is_same_v<T, float> ? 23 : 24;
}

// A transform unlike the default in every vector.
template <typename T>
ShapeTransform3D<T> movedTransform(T p_step)
{
    // The step sits at a changing position among otherwise different numbers, so no two of the
    // eight vectors are equal for the steps used here. With -1 the first is (-1, 2, 3) and the
    // second (4, -1, 6). Samples give their start and end transforms different steps, so mixing up
    // the two transforms shows as well.
    return ShapeTransform3D<T>(Vector3<T>(p_step, 2, 3), Vector3<T>(4, p_step, 6), Vector3<T>(7, 8, p_step),
                               Vector3<T>(10, p_step, 12), Vector3<T>(2, 2, p_step), Vector3<T>(p_step, 3, 3),
                               Vector3<T>(0.5, p_step, 0), Vector3<T>(0, 0, p_step));
}

template <typename T>
Array<Vector3<T>> threePoints()
{
    // The size matters to the users: the Spline3D paths treat index 3 as the first one out of
    // range, and the transform test expects three results. The coordinates are exact in float and
    // in double, so results can be compared without a tolerance.
    Array<Vector3<T>> points;
    points.pushBack(Vector3<T>(1, 2, 3));
    points.pushBack(Vector3<T>(4, -5, 6));
    points.pushBack(Vector3<T>(0.5, 0, -1));
    return points;
}

// What the suite knows of each class: its class name and kind, its defaults
// spelled through the value constructor (so they are checked against the
// class's own), a value unlike the default in every member, the member
// paths with the code each gives (-1: null), a member that can hold a NaN,
// and whether the common serializer doubles can carry it (lists they lack).
template <typename X>
struct Traits;

template <typename T>
struct Traits<Shape3D<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Shape3D";
    // Kind 0 also works as a switch in the equality test, where it marks the one class whose
    // operator== does compare the origin.
    static constexpr uint32_t kKind = 0;
    static constexpr bool kPlainFields = true;
    // A bare shape has no number outside its origin, so the NaN and signed zero checks have to go
    // through the origin here.
    static constexpr const char* kNumberPath = "origin.x";
    static Shape3D<T> defaults() { return Shape3D<T>(point<T>(0, 0, 0)); }
    static Shape3D<T> sample() { return Shape3D<T>(point<T>(1.5, -2, 3, 1, 5, 2)); }
    static std::vector<std::pair<std::string, int>> paths()
    {
        // These entries fix the path grammar: a trailing dot still gives the whole origin, member
        // names are case-sensitive, an empty path reaches nothing, and the origin's coordinates
        // cannot be reached without the "origin" prefix.
        return {{"origin", extVector3Code<T>()},
                {"origin.", extVector3Code<T>()},
                {"origin.x", numberCode<T>()},
                {"origin.zAnchor", 3},
                {"origin.w", -1},
                {"Origin", -1},
                {"", -1},
                {"x", -1}};
    }
};

template <typename T>
struct Traits<Cuboid<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Cuboid";
    static constexpr uint32_t kKind = 2;
    static constexpr bool kPlainFields = true;
    static constexpr const char* kNumberPath = "height";
    static Cuboid<T> defaults() { return Cuboid<T>(point<T>(0, 0, 0), 0, 0, 0); }
    // Three different sizes, so that exchanging two of them in a copy or a read changes the value.
    static Cuboid<T> sample() { return Cuboid<T>(point<T>(1, 2, 3, 4, 4, 4), 2, 4, 6); }
    static std::vector<std::pair<std::string, int>> paths()
    {
        // A plain number has nothing below it, so "width.x" gives null, while "origin.y" continues
        // into the nested vector. "fillet" must stay unknown here, because it belongs to
        // RoundedCuboid.
        return {{"width", numberCode<T>()},
                {"height", numberCode<T>()},
                {"depth", numberCode<T>()},
                {"width.x", -1},
                {"origin", extVector3Code<T>()},
                {"origin.y", numberCode<T>()},
                {"fillet", -1},
                {"Width", -1}};
    }
};

template <typename T>
struct Traits<RoundedCuboid<T>> {
    typedef T Element;
    static constexpr const char* kClass = "RoundedCuboid";
    static constexpr uint32_t kKind = 3;
    static constexpr bool kPlainFields = true;
    static constexpr const char* kNumberPath = "filletRadius";
    static RoundedCuboid<T> defaults() { return RoundedCuboid<T>(point<T>(0, 0, 0), 0, 0, 0, 0, 0); }
    static RoundedCuboid<T> sample() { return RoundedCuboid<T>(point<T>(1, 2, 3), 2, 4, 6, 1, 0.5); }
    static std::vector<std::pair<std::string, int>> paths()
    {
        // Members inherited from Cuboid ("width") and from the base ("origin") must be found
        // through the derived class too, beside its own "fillet" and "filletRadius".
        return {{"width", numberCode<T>()},      {"fillet", 3},  {"filletRadius", numberCode<T>()},
                {"origin", extVector3Code<T>()}, {"radius", -1}, {"fillet.x", -1}};
    }
};

template <typename T>
struct Traits<Sphere<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Sphere";
    static constexpr uint32_t kKind = 4;
    static constexpr bool kPlainFields = true;
    static constexpr const char* kNumberPath = "radius";
    static Sphere<T> defaults() { return Sphere<T>(point<T>(0, 0, 0), 100, 0, 0, 180, 1, 1); }
    // The flags are the opposite of the defaults: slice goes from 0 to 1 and both caps from 1 to
    // 0. A flag that is skipped in copying, clearing or reading therefore keeps a visibly wrong
    // value.
    static Sphere<T> sample() { return Sphere<T>(point<T>(-1, 0, 1, 0, 2, 0), 7, 1, 10, 90, 0, 0); }
    static std::vector<std::pair<std::string, int>> paths()
    {
        return {{"radius", numberCode<T>()},  {"slice", 3},    {"sliceTo", numberCode<T>()},
                {"sliceEndCap", 3},           {"slice.x", -1}, {"sliceStartFillet", -1},
                {"origin.z", numberCode<T>()}};
    }
};

template <typename T>
struct Traits<Torus<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Torus";
    static constexpr uint32_t kKind = 5;
    static constexpr bool kPlainFields = true;
    static constexpr const char* kNumberPath = "tubeRadius";
    // In order after the origin: ring radius 200, tube radius 50, no slice, slice from 0 to 180,
    // then cap, fillet and fillet radius (1, 0, 10) for the slice start and again for the slice
    // end.
    static Torus<T> defaults() { return Torus<T>(point<T>(0, 0, 0), 200, 50, 0, 0, 180, 1, 0, 10, 1, 0, 10); }
    static Torus<T> sample() { return Torus<T>(point<T>(5, 5, 5), 150, 20, 1, 15, 270, 0, 1, 4, 0, 1, 6); }
    static std::vector<std::pair<std::string, int>> paths()
    {
        // A torus has fillet flags and radii at its slice ends but no fillet type, so
        // "sliceEndFilletType" is null here, although Lathe knows that name.
        return {{"ringRadius", numberCode<T>()},
                {"sliceTo", numberCode<T>()},
                {"sliceTo.x", -1},
                {"SliceTo", -1},
                {"sliceStartFillet", 3},
                {"sliceEndFilletRadius", numberCode<T>()},
                {"sliceEndFilletType", -1},
                {"origin", extVector3Code<T>()}};
    }
};

template <typename T>
struct Traits<Capsule<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Capsule";
    static constexpr uint32_t kKind = 6;
    static constexpr bool kPlainFields = true;
    static constexpr const char* kNumberPath = "radius";
    static Capsule<T> defaults() { return Capsule<T>(point<T>(0, 0, 0), 50, 100, 1, 0, 1, 0, 0, 0, 180, 1, 1); }
    // The four cap and fillet flags alternate as 0, 1, 0, 1, against 1, 0, 1, 0 in the defaults,
    // so each of them differs from its default.
    static Capsule<T> sample() { return Capsule<T>(point<T>(0, 9, 0), 5, 8, 0, 1, 0, 1, 1, 30, 60, 0, 0); }
    static std::vector<std::pair<std::string, int>> paths()
    {
        // The capsule's fillets are flags without a radius of their own, hence null for
        // "upperFilletRadius", which is a name one could expect from the cylinder's members.
        return {{"upperFillet", 3}, {"height", numberCode<T>()}, {"lowerCap", 3}, {"upperFilletRadius", -1},
                {"height.x", -1},   {"origin.xAnchor", 3}};
    }
};

template <typename T>
struct Traits<Cylinder<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Cylinder";
    static constexpr uint32_t kKind = 7;
    static constexpr bool kPlainFields = true;
    static constexpr const char* kNumberPath = "lowerFilletRadius";
    static Cylinder<T> defaults()
    {
        return Cylinder<T>(point<T>(0, 0, 0), 50, 100, 1, 0, 10, 1, 0, 10, 0, 0, 180, 1, 1);
    }
    // The upper and lower fillet radii are 2 and 3, not equal, so that a mix-up between the two
    // ends is noticed; the defaults could not show it, having 10 for both.
    static Cylinder<T> sample() { return Cylinder<T>(point<T>(1, 1, 1), 5, 8, 0, 1, 2, 0, 1, 3, 1, 20, 40, 0, 0); }
    static std::vector<std::pair<std::string, int>> paths()
    {
        return {{"radius", numberCode<T>()},
                {"lowerFilletRadius", numberCode<T>()},
                {"sliceEndCap", 3},
                {"sliceEndFillet", -1},
                {"upperRadius", -1}};
    }
};

template <typename T>
struct Traits<Cone<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Cone";
    static constexpr uint32_t kKind = 8;
    static constexpr bool kPlainFields = true;
    static constexpr const char* kNumberPath = "upperRadius";
    static Cone<T> defaults() { return Cone<T>(point<T>(0, 0, 0), 0, 50, 100, 1, 0, 10, 1, 0, 10, 0, 0, 180, 1, 1); }
    // The two radii are 80 and 20, while the defaults are 0 and 50, so the larger radius changes
    // places between the two values.
    static Cone<T> sample() { return Cone<T>(point<T>(2, 1, 2), 80, 20, 10, 0, 1, 2, 0, 1, 3, 1, 20, 40, 0, 0); }
    static std::vector<std::pair<std::string, int>> paths()
    {
        return {{"upperRadius", numberCode<T>()}, {"lowerRadius", numberCode<T>()}, {"upperCap", 3}, {"radius", -1}};
    }
};

template <typename T>
struct Traits<Tube<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Tube";
    static constexpr uint32_t kKind = 9;
    static constexpr bool kPlainFields = true;
    static constexpr const char* kNumberPath = "innerRadius";
    static Tube<T> defaults()
    {
        return Tube<T>(point<T>(0, 0, 0), 30, 50, 100, 1, 0, 10, 1, 0, 10, 0, 0, 180, 1, 0, 10, 1, 0, 10);
    }
    static Tube<T> sample()
    {
        // The inner radius 60 is larger than the outer radius 40. Copying, writing and reading
        // must carry such a pair unchanged, without sorting or clamping it.
        return Tube<T>(point<T>(0, 0, 7), 60, 40, 8, 0, 1, 2, 0, 1, 3, 1, 20, 40, 0, 1, 4, 0, 1, 5);
    }
    static std::vector<std::pair<std::string, int>> paths()
    {
        return {{"sliceEndFilletRadius", numberCode<T>()},
                {"sliceEndCap", 3},
                {"sliceEndFilletType", -1},
                {"innerRadius", numberCode<T>()},
                {"sliceStartFillet", 3}};
    }
};

template <typename T>
struct Traits<Extrusion<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Extrusion";
    static constexpr uint32_t kKind = 10;
    static constexpr bool kPlainFields = true;
    static constexpr const char* kNumberPath = "endFilletRadius";
    static Extrusion<T> defaults()
    {
        return Extrusion<T>(point<T>(0, 0, 0), 1, 0, 10, VEK_FILLET_TYPE_LINEAR, 1, 0, 10, VEK_FILLET_TYPE_LINEAR,
                            ShapeTransform3D<T>(), ShapeTransform3D<T>());
    }
    static Extrusion<T> sample()
    {
        // The two ends get different fillet radii (3 and 4), fillet types and transforms, so that
        // a start member stored in place of an end member breaks the comparison.
        return Extrusion<T>(point<T>(3, 2, 1), 0, 1, 3, VEK_FILLET_TYPE_CONCAVE, 0, 1, 4, VEK_FILLET_TYPE_ENGRAVED,
                            movedTransform<T>(-1), movedTransform<T>(9));
    }
    static std::vector<std::pair<std::string, int>> paths()
    {
        // Leaf members do not treat a remaining path alike: "startFilletType.x" still gives the
        // fillet type, while "startCap.x" gives null. A transform cannot be referenced as a whole,
        // only its vectors and their coordinates.
        return {{"startCap", 3},
                {"startFilletRadius", numberCode<T>()},
                {"startFilletType", 6},
                {"startFilletType.x", 6},
                {"endTransform", -1},
                {"endTransform.scale", vector3Code<T>()},
                {"endTransform.scale.y", numberCode<T>()},
                {"endTransform.nothing", -1},
                {"startCap.x", -1},
                {"origin", extVector3Code<T>()}};
    }
};

template <typename T>
struct Traits<Lathe<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Lathe";
    static constexpr uint32_t kKind = 11;
    static constexpr bool kPlainFields = true;
    static constexpr const char* kNumberPath = "sliceFrom";
    static Lathe<T> defaults()
    {
        return Lathe<T>(point<T>(0, 0, 0), 0, 0, 180, 1, 0, 10, VEK_FILLET_TYPE_LINEAR, 1, 0, 10,
                        VEK_FILLET_TYPE_LINEAR, ShapeTransform3D<T>(), ShapeTransform3D<T>());
    }
    static Lathe<T> sample()
    {
        // Besides the slice flags, both fillet types differ from LINEAR and from each other, and
        // the transforms use the steps 5 and -5.
        return Lathe<T>(point<T>(1, 0, 0), 1, 45, 135, 0, 1, 2, VEK_FILLET_TYPE_HALFCIRCLE, 0, 1, 3,
                        VEK_FILLET_TYPE_TWOSTEPS, movedTransform<T>(5), movedTransform<T>(-5));
    }
    static std::vector<std::pair<std::string, int>> paths()
    {
        // The caps of a lathe are named after the slice, so Extrusion's "startCap" must not be
        // found. "startTransform.position.z" goes down two levels, to a single number.
        return {{"sliceStartCap", 3},
                {"sliceStartFilletType", 6},
                {"sliceStartFilletType.q", 6},
                {"sliceEndFilletRadius", numberCode<T>()},
                {"startTransform.position.z", numberCode<T>()},
                {"startTransform", -1},
                {"startCap", -1}};
    }
};

template <typename T>
struct Traits<Spline3D<T>> {
    typedef T Element;
    static constexpr const char* kClass = "Spline3D";
    static constexpr uint32_t kKind = 1;
    // False takes the spline out of the generic round trip, since the recording serializer refuses
    // its list of points. The spline tests at the end of the file cover writing and reading
    // instead.
    static constexpr bool kPlainFields = false;
    // Points compare as bytes (Spline3DValue below), the origin not at all.
    static constexpr const char* kNumberPath = nullptr;
    static Spline3D<T> defaults()
    {
        return Spline3D<T>(point<T>(0, 0, 0), VEK_SPLINE_TYPE_BEZIER_CUBIC, Array<Vector3<T>>(), 0);
    }
    static Spline3D<T> sample()
    {
        return Spline3D<T>(point<T>(0, 1, 0, 5, 5, 5), VEK_SPLINE_TYPE_NURBS_CUBIC, threePoints<T>(), 1);
    }
    static std::vector<std::pair<std::string, int>> paths()
    {
        // Indexes are checked against the three sample points: 1 is reached, 3 is one past the end
        // and -1 is below the start. Without an index, "points" gives the vector code, and text
        // after its dot is ignored, whereas "points[1].w" is null because a vector has no such
        // member.
        return {{"type", 6},
                {"type.x", 6},
                {"points", vector3Code<T>()},
                {"points.anything", vector3Code<T>()},
                {"points[1]", vector3Code<T>()},
                {"points[1].z", numberCode<T>()},
                {"points[1].w", -1},
                {"points[3]", -1},
                {"points[-1]", -1},
                {"closed", 3},
                {"closed.x", -1},
                {"origin", extVector3Code<T>()},
                {"origin.x", numberCode<T>()}};
    }
};

template <typename X>
class Shape3DProtocol : public ::testing::Test {
};

// Each class appears once with float and once with double. The primary Traits template is only
// declared, so a class added here without its own specialization does not compile.
typedef ::testing::Types<Shape3D<float>, Shape3D<double>, Cuboid<float>, Cuboid<double>, RoundedCuboid<float>,
                         RoundedCuboid<double>, Sphere<float>, Sphere<double>, Torus<float>, Torus<double>,
                         Capsule<float>, Capsule<double>, Cylinder<float>, Cylinder<double>, Cone<float>, Cone<double>,
                         Tube<float>, Tube<double>, Extrusion<float>, Extrusion<double>, Lathe<float>, Lathe<double>,
                         Spline3D<float>, Spline3D<double>>
    Shape3DTypes;
TYPED_TEST_SUITE(Shape3DProtocol, Shape3DTypes);

// Equality leaves the origin out: compare it too.
template <typename X>
bool same(const X& p_a, const X& p_b)
{
    // Classes derived from Shape3D would pass a plain == even when a copy or a read had lost the
    // origin, so the tests below use this wherever the whole value matters.
    return p_a == p_b && p_a.origin == p_b.origin;
}

// Stores p_number in the member p_path reaches (copied as bytes: the
// origin is packed and may be misaligned). False when no member is reached.
template <typename X>
bool setNumber(X& p_value, const char* p_path, typename Traits<X>::Element p_number)
{
    // The caller owns the returned reference object, hence the unique_ptr; the value pointer
    // inside it leads into p_value itself, which is why writing through it changes the shape.
    std::unique_ptr<VariableReference> reference(p_value.getVariableReferenceByPath(String(p_path)));
    if (reference == nullptr) {
        return false;
    }
    // The path must lead to a member of the element type, because sizeof(Element) bytes are
    // written whatever the member is. The kNumberPath entries are chosen accordingly.
    std::memcpy(reference->getValuePointer(), &p_number, sizeof(p_number));
    return true;
}

}  // namespace

TYPED_TEST(Shape3DProtocol, NameKindAndDefaults)
{
    typedef Traits<TypeParam> Tr;
    typedef typename Tr::Element T;
    const TypeParam value;
    EXPECT_EQ(value.getShapeType(), Tr::kKind);
    const std::string expected = std::string(Tr::kClass) + (std::is_same_v<T, float> ? "{float}" : "{double}");
    EXPECT_EQ(toText(value.getTypeName()), expected);
    // Addresses are compared, not texts: the virtual getter, the free function and the static
    // getter must all return the same string object. The null pointer only selects the overload by
    // its type.
    EXPECT_EQ(&value.getTypeName(), &vek_getVariableTypeName(static_cast<const TypeParam*>(nullptr)));
    EXPECT_EQ(&value.getTypeName(), &TypeParam::getClassNameStatic());
    EXPECT_EQ(value.getReferenceCount(), 0u);
    EXPECT_TRUE(same(value, Tr::defaults()));
    // Without this check a sample equal to the defaults would let the clear and copy tests pass
    // without proving anything. As == skips the origin in the derived classes, the difference has
    // to lie in their own members.
    EXPECT_FALSE(Tr::sample() == Tr::defaults());
    // Through the base's table too.
    const Shape3D<T>& base = value;
    EXPECT_EQ(base.getShapeType(), Tr::kKind);
    EXPECT_EQ(toText(base.getTypeName()), expected);
}

TYPED_TEST(Shape3DProtocol, ClearBringsBackEveryDefault)
{
    typedef Traits<TypeParam> Tr;
    TypeParam value = Tr::sample();
    value.clear();
    EXPECT_TRUE(same(value, TypeParam()));
    TypeParam other = Tr::sample();
    // Called through the base reference, clear() must still reach the derived class; otherwise
    // only the origin would be reset and the sample's other members would stay.
    Shape3D<typename Tr::Element>& base = other;
    base.clear();
    EXPECT_TRUE(same(other, TypeParam()));
}

TYPED_TEST(Shape3DProtocol, CopiesAreDeepAndSelfAssignmentChangesNothing)
{
    typedef Traits<TypeParam> Tr;
    const TypeParam original = Tr::sample();
    TypeParam constructed(original);
    EXPECT_TRUE(same(constructed, original));
    TypeParam assigned;
    assigned = original;
    EXPECT_TRUE(same(assigned, original));
    // Self-assignment through a second name for the same object. For a class that owns an array,
    // such as Spline3D, letting go of the old contents before copying would lose the points.
    TypeParam& alias = assigned;
    assigned = alias;
    EXPECT_TRUE(same(assigned, original));

    TypeParam counted = Tr::sample();
    // The source has a count of 1 when it is cloned, so the check below shows that the clone
    // starts at 0 and does not take over the count. The source lives on the stack and is never
    // released, since a release below zero would destroy it.
    counted.addRef();
    RefCountedData* cloned = counted.clone();
    TypeParam* typed = dynamic_cast<TypeParam*>(cloned);
    ASSERT_NE(typed, nullptr);
    EXPECT_TRUE(same(*typed, original));
    EXPECT_EQ(cloned->getReferenceCount(), 0u);
    // Releasing at 0 wraps the unsigned count to 0xFFFFFFFF and destroys the clone. Neither cloned
    // nor typed may be used after this line.
    EXPECT_EQ(cloned->release(), 0xFFFFFFFFu);
}

TYPED_TEST(Shape3DProtocol, EqualityIgnoresTheOriginAndNeverHoldsForNaN)
{
    typedef Traits<TypeParam> Tr;
    typedef typename Tr::Element T;
    TypeParam a = Tr::sample();
    TypeParam b = Tr::sample();
    b.origin = point<T>(-7, 8, 9, 1, 1, 1);
    // A bare Shape3D has nothing but its origin, so there the changed origin makes the values
    // unequal. In the other classes the same change goes unnoticed by ==.
    if (Tr::kKind == 0) {
        EXPECT_FALSE(a == b);
    } else {
        EXPECT_TRUE(a == b);
    }
    // Only Spline3D has no number path. Its points compare as bytes, so a NaN can equal itself and
    // -0 differs from +0, the reverse of what the rest of this test expects.
    if (Tr::kNumberPath == nullptr) {
        return;
    }
    // Comparing an object with itself must be false once it holds a NaN, so operator== may not
    // take a shortcut when both sides have the same address.
    ASSERT_TRUE(setNumber(a, Tr::kNumberPath, std::numeric_limits<T>::quiet_NaN()));
    EXPECT_FALSE(a == a);
    EXPECT_TRUE(a != a);

    // -0 and +0 are the same number.
    TypeParam negative = Tr::sample();
    TypeParam positive = Tr::sample();
    // The two zeros differ in their sign bit, so this would fail if the members were compared as
    // raw memory.
    ASSERT_TRUE(setNumber(negative, Tr::kNumberPath, T(-0.0)));
    ASSERT_TRUE(setNumber(positive, Tr::kNumberPath, T(0.0)));
    EXPECT_TRUE(negative == positive);
}

TYPED_TEST(Shape3DProtocol, ReleaseDestroysBelowZero)
{
    // The object must come from new because the last release destroys it. The count goes 0, 1, 0
    // and then below zero: the release that returns 0 leaves the object alive, and the next one
    // returns 0xFFFFFFFF and ends it.
    TypeParam* value = new TypeParam(Traits<TypeParam>::sample());
    value->addRef();
    EXPECT_EQ(value->release(), 0u);
    EXPECT_EQ(value->release(), 0xFFFFFFFFu);
}

TYPED_TEST(Shape3DProtocol, MemberPaths)
{
    TypeParam value = Traits<TypeParam>::sample();
    for (const std::pair<std::string, int>& entry : Traits<TypeParam>::paths()) {
        SCOPED_TRACE(entry.first);
        // A reference is made for each path and freed at the end of the pass. The paths are
        // resolved against the sample and not a default value, because the indexed spline paths
        // need points to exist.
        std::unique_ptr<VariableReference> reference(value.getVariableReferenceByPath(String(entry.first.c_str())));
        if (entry.second < 0) {
            EXPECT_EQ(reference, nullptr);
            continue;
        }
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(static_cast<int>(reference->getType()), entry.second);
        const unsigned char* address = static_cast<const unsigned char*>(reference->getValuePointer());
        const unsigned char* begin = reinterpret_cast<const unsigned char*>(&value);
        // The address must lie within the object, which shows that the reference leads to the
        // member itself and not to a copy. Paths starting with "points" are left out, since the
        // array keeps its elements in storage of its own.
        if (entry.first.rfind("points", 0) != 0) {
            EXPECT_GE(address, begin);
            EXPECT_LT(address, begin + sizeof(value));
        }
    }
}

// The value doubles: in a text encoding the attribute style writes every
// plain field before the origin, the element style nothing as an attribute;
// reading what was written gives the value back.
TYPED_TEST(Shape3DProtocol, WritesInItsStyleAndReadsBack)
{
    // For Spline3D the body is discarded at compile time and the test passes without doing
    // anything.
    if constexpr (Traits<TypeParam>::kPlainFields) {
        const TypeParam original = Traits<TypeParam>::sample();
        for (bool binary : {true, false}) {
            SCOPED_TRACE(binary ? "binary" : "text");
            RecordingValueSerializer serializer(binary);
            bool_t flag = 0;
            ASSERT_EQ(original.writeSerialized(&serializer, 0, flag), 1);
            // The double notes the calls it does not support in m_unexpected, so an empty list
            // shows that the shape used only calls which were really recorded.
            EXPECT_TRUE(serializer.m_unexpected.empty());
            if (!binary) {
                bool nested = false;
                for (const std::string& call : serializer.m_calls) {
                    // Once the first nested structure has begun, this stays true for the rest of
                    // the calls. From then on a call that ends in " attr" and contains no dot, so
                    // that it counts as top level, is an error: "width=2 attr" may come before
                    // "beginWriteSingleVariable origin" but not after it.
                    nested = nested || call.rfind("beginWriteSingleVariable", 0) == 0;
                    const bool attribute = call.size() > 5 && call.compare(call.size() - 5, 5, " attr") == 0;
                    const bool topLevel = call.find('.') == std::string::npos;
                    EXPECT_FALSE(nested && attribute && topLevel) << call;
                }
            }
            ReplayDeserializer deserializer(serializer.m_values);
            // Reading starts from the defaults, and the samples differ from these in their
            // members, so a field that was written but not read back leaves the two values
            // unequal.
            TypeParam read;
            ASSERT_EQ(read.readSerialized(&deserializer), 1);
            EXPECT_TRUE(same(read, original));
        }
    }
}

TEST(Shape3DValue, ReadingKeepsAnAbsentOriginAndOverwritesAPresentOne)
{
    Shape3D<double> shape(point<double>(4, 5, 6, 1, 1, 1));
    // An empty map means that no field is present. Reading still succeeds, and the old origin
    // stays, anchors included.
    ReplayDeserializer empty(vek_test::ValueMap{});
    ASSERT_EQ(shape.readSerialized(&empty), 1);
    EXPECT_TRUE(shape == Shape3D<double>(point<double>(4, 5, 6, 1, 1, 1)));

    // One stored coordinate is enough for the origin to count as present. The missing y keeps its
    // 5, so (4, 5, 6) becomes (7, 5, 8), and the expected point has anchors of 0 where the shape
    // had 1.
    ReplayDeserializer stored(vek_test::ValueMap{{"origin.x", "7"}, {"origin.z", "8"}});
    ASSERT_EQ(shape.readSerialized(&stored), 1);
    EXPECT_TRUE(shape == Shape3D<double>(point<double>(7, 5, 8)));
}

// Per class, the fields in the order the binary encodings get them.
TEST(Shape3DValue, BinaryFieldOrderIsTheDeclarationOrder)
{
    // Reduces the recorded calls to field names: the text after the first space, up to a dot, an
    // equals sign or another space. "writeSingleFloatVariable width=2" gives "width", and a run of
    // calls for origin.x, origin.y and so on gives a single "origin", because a name equal to the
    // one before it is dropped. Calls starting with "end" are skipped.
    auto fields = [](const auto& p_value) {
        RecordingValueSerializer serializer(true);
        bool_t flag = 0;
        EXPECT_EQ(p_value.writeSerialized(&serializer, 0, flag), 1);
        std::vector<std::string> order;
        for (const std::string& call : serializer.m_calls) {
            // When a call has no space, find() returns npos, and adding 1 wraps it to 0, so the
            // whole call is taken as the name.
            const size_t start = call.find(' ') + 1;
            const std::string field = call.substr(start, call.find_first_of(".= ", start) - start);
            if (call.rfind("end", 0) != 0 && (order.empty() || order.back() != field)) {
                order.push_back(field);
            }
        }
        return order;
    };
    // The origin comes first, then the members inherited from Cuboid, then the class's own. Binary
    // data has to be read in this same order, so moving a field changes the format.
    EXPECT_EQ(fields(RoundedCuboid<float>()),
              (std::vector<std::string>{"origin", "width", "height", "depth", "fillet", "filletRadius"}));
    EXPECT_EQ(
        fields(Capsule<double>()),
        (std::vector<std::string>{"origin", "radius", "height", "upperCap", "upperFillet", "lowerCap", "lowerFillet",
                                  "slice", "sliceFrom", "sliceTo", "sliceStartCap", "sliceEndCap"}));
    EXPECT_EQ(
        fields(Lathe<float>()),
        (std::vector<std::string>{"origin", "slice", "sliceFrom", "sliceTo", "sliceStartCap", "sliceStartFillet",
                                  "sliceStartFilletRadius", "sliceStartFilletType", "sliceEndCap", "sliceEndFillet",
                                  "sliceEndFilletRadius", "sliceEndFilletType", "startTransform", "endTransform"}));
}

// Text encodings: the attribute style writes its fields first, as
// attributes; the element style writes nothing in the first pass, then the
// origin and every field as a child, fillet types by name.
TEST(Shape3DValue, TextPassesOfTheTwoStyles)
{
    RecordingValueSerializer cuboid(false);
    bool_t flag = 0;
    ASSERT_EQ(Cuboid<float>(point<float>(0, 0, 0), 2, 4, 6).writeSerialized(&cuboid, 0, flag), 1);
    ASSERT_GE(cuboid.m_calls.size(), 4u);
    // Indexes 0 to 2 are the three sizes as attributes, and the origin follows at 3. In the binary
    // order tested above the origin comes before them.
    EXPECT_EQ(cuboid.m_calls[0], "writeSingleFloatVariable width=2 attr");
    EXPECT_EQ(cuboid.m_calls[2], "writeSingleFloatVariable depth=6 attr");
    EXPECT_EQ(cuboid.m_calls[3], "beginWriteSingleVariable origin");

    RecordingValueSerializer extrusion(false);
    Extrusion<double> value;
    value.endFilletType = VEK_FILLET_TYPE_CONCAVE;
    ASSERT_EQ(value.writeSerialized(&extrusion, 0, flag), 1);
    ASSERT_FALSE(extrusion.m_calls.empty());
    EXPECT_EQ(extrusion.m_calls[0], "beginWriteSingleVariable origin");
    std::vector<std::string> plain;
    for (const std::string& call : extrusion.m_calls) {
        // Keeps only calls that carry a value and have no dot, which drops the coordinates of the
        // origin and of the transforms. The values left here print without a dot themselves, for
        // example the radius as 10.
        if (call.find('=') != std::string::npos && call.find('.') == std::string::npos) {
            plain.push_back(call);
        }
    }
    // The expected texts have no " attr" at the end, so this also proves that none of these fields
    // was written as an attribute.
    EXPECT_EQ(plain,
              (std::vector<std::string>{
                  "writeSingleBooleanVariable startCap=1", "writeSingleBooleanVariable startFillet=0",
                  "writeSingleDoubleVariable startFilletRadius=10", "writeSingleUInt8Variable startFilletType=LINEAR",
                  "writeSingleBooleanVariable endCap=1", "writeSingleBooleanVariable endFillet=0",
                  "writeSingleDoubleVariable endFilletRadius=10", "writeSingleUInt8Variable endFilletType=CONCAVE"}));
    // The last number written is postSkew.z of the end transform. Two more calls follow it, which
    // puts it third from the end.
    const std::string last = extrusion.m_calls[extrusion.m_calls.size() - 3];
    EXPECT_EQ(last.rfind("writeSingleDoubleVariable endTransform.postSkew.z", 0), 0u) << last;
}

TEST(Shape3DValue, HeaderPassDeclaresEveryField)
{
    RecordingValueSerializer serializer(true);
    bool_t flag = 0;
    // The second argument selects the pass: 1 asks for the declarations of the fields, while the
    // other tests pass 0 to write the values.
    ASSERT_EQ(Extrusion<float>().writeSerialized(&serializer, 1, flag), 1);
    // The declarations outside the nested structures' descriptions.
    std::vector<std::string> declared;
    // Counts the open header structures. The count is updated before the check, so a declaration
    // inside the description of ExtVector3 or ShapeTransform3D has a depth of at least 1 and is
    // left out.
    int depth = 0;
    for (const std::string& call : serializer.m_calls) {
        depth += call.rfind("beginWriteHeaderStructure", 0) == 0 ? 1 : 0;
        depth -= call.rfind("endWriteHeaderStructure", 0) == 0 ? 1 : 0;
        if (depth == 0 && call.rfind("writeHeaderSingle", 0) == 0) {
            declared.push_back(call);
        }
    }
    // The origin, four fields for each of the two ends, and the two transforms: 1 + 4 + 4 + 2 =
    // 11. Index 4 is therefore the start fillet type, after the origin, cap, fillet and radius,
    // and index 10 is the end transform.
    ASSERT_EQ(declared.size(), 11u);
    EXPECT_EQ(declared[0], "writeHeaderSingleVariable origin 254 0 ExtVector3{float}");
    EXPECT_EQ(declared[4], "writeHeaderSingleUInt8Variable startFilletType");
    EXPECT_EQ(declared[10], "writeHeaderSingleVariable endTransform 254 0 ShapeTransform3D{float}");
}

// An absent fillet type reads as LINEAR, an absent radius keeps its value; a
// failing read keeps what was read before it.
TEST(Shape3DValue, ReadingAbsentAndFailingFields)
{
    Extrusion<float> extrusion;
    // Both members are moved off their defaults first. Otherwise a type reset to LINEAR could not
    // be told from one left alone, nor a radius that was kept from one that was reset.
    extrusion.startFilletType = VEK_FILLET_TYPE_CONCAVE;
    extrusion.startFilletRadius = 3;
    ReplayDeserializer named(vek_test::ValueMap{{"endFilletType", "ONESTEP"}, {"endTransform.skew.x", "2"}});
    ASSERT_EQ(extrusion.readSerialized(&named), 1);
    EXPECT_EQ(extrusion.startFilletType, VEK_FILLET_TYPE_LINEAR);
    EXPECT_EQ(extrusion.startFilletRadius, 3.0f);
    EXPECT_EQ(extrusion.endFilletType, VEK_FILLET_TYPE_ONESTEP);
    EXPECT_EQ(extrusion.endTransform.skew.x, 2.0f);

    Torus<double> torus;
    ReplayDeserializer partial(vek_test::ValueMap{{"ringRadius", "1"}, {"sliceTo", "2"}, {"sliceEndCap", "0"}});
    // The read fails at sliceEndCap, which comes after sliceTo in the field order. So ringRadius
    // and sliceTo already have their new values, the absent tubeRadius keeps its default of 50,
    // and sliceEndCap stays 1 although the map holds "0" for it.
    partial.m_failOn = "sliceEndCap";
    EXPECT_EQ(torus.readSerialized(&partial), 0);
    EXPECT_EQ(torus.ringRadius, 1.0);
    EXPECT_EQ(torus.tubeRadius, 50.0);
    EXPECT_EQ(torus.sliceTo, 2.0);
    EXPECT_EQ(torus.sliceEndCap, 1);

    Cylinder<float> cylinder;
    ReplayDeserializer height(vek_test::ValueMap{{"height", "7"}});
    ASSERT_EQ(cylinder.readSerialized(&height), 1);
    // Only the height was stored, so the expected value is a default cylinder with that one member
    // changed; this shows in one comparison that the absent fields kept their values.
    Cylinder<float> expected;
    expected.height = 7;
    EXPECT_TRUE(cylinder == expected);
}

TEST(Shape3DValue, FilletTypesKeepTheirValueAndWriteTheLowByte)
{
    Lathe<float> lathe;
    // 0x105 does not fit in a byte. The copy must keep the full value, while writing stores only
    // the low byte, 0x05, recorded as "5".
    lathe.sliceEndFilletType = static_cast<FilletTypeEnum>(0x105);
    Lathe<float> copy(lathe);
    EXPECT_EQ(static_cast<int32_t>(copy.sliceEndFilletType), 0x105);
    RecordingValueSerializer serializer(true);
    bool_t flag = 0;
    ASSERT_EQ(lathe.writeSerialized(&serializer, 0, flag), 1);
    EXPECT_EQ(serializer.m_values["sliceEndFilletType"], "5");
}

TEST(Shape3DValue, TransformsTakePartInEquality)
{
    Extrusion<float> a;
    Extrusion<float> b;
    // A single coordinate deep inside the second transform is enough to make two extrusions
    // unequal, and clear() has to reset the nested transforms for them to be equal again.
    b.endTransform.skew.y = 0.25f;
    EXPECT_TRUE(a != b);
    b.clear();
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(b.endTransform == ShapeTransform3D<float>());
}

template <typename T>
class SolidBoxes : public ::testing::Test {
};
typedef ::testing::Types<float, double> SolidBoxElements;
TYPED_TEST_SUITE(SolidBoxes, SolidBoxElements);

TYPED_TEST(SolidBoxes, BoxesAroundTheirOwnCentre)
{
    typedef TypeParam T;
    // An origin far from zero: if a box took the origin into account, its corner would be off by
    // 100 from the expected one.
    const ExtVector3<T> moved = point<T>(100, 100, 100);
    struct Case {
        const char* m_name;
        Box<T> m_box;
        Box<T> m_expected;
    };
    auto boxOf = [](const auto& p_solid) {
        // The box starts with values that no case expects, so a getBoundingBox that leaves part of
        // it unset is caught.
        Box<T> box(9, 9, 9, 9, 9, 9);
        p_solid.getBoundingBox(box);
        return box;
    };
    const RoundedCuboid<T> rounded(moved, 2, 4, 6, 1, 0.5);
    // The lambda is generic and takes the static type, so this reference makes the call go through
    // Cuboid. The box is that of the plain cuboid; the fillet radius of 0.5 takes nothing off it.
    const Cuboid<T>& roundedAsCuboid = rounded;
    // A box is a lowest corner and a size, with the corner at minus half the size: width 2 gives
    // -1 and 2, and width -4 gives 2 and -4. Slices do not shrink a box. A torus reaches 200 + 50
    // = 250 sideways but only 50 up. A capsule of height 100 and radius 50 is 200 tall, as its
    // height leaves out the round ends. A cone uses the larger of its radii in either order, a
    // tube its outer radius, even when the inner one is larger.
    const std::vector<Case> cases = {
        {"default cuboid", boxOf(Cuboid<T>()), Box<T>(0, 0, 0, 0, 0, 0)},
        {"cuboid", boxOf(Cuboid<T>(moved, 2, 4, 6)), Box<T>(-1, -2, -3, 2, 4, 6)},
        {"rounded cuboid", boxOf(roundedAsCuboid), Box<T>(-1, -2, -3, 2, 4, 6)},
        {"negative width", boxOf(Cuboid<T>(moved, -4, 2, 2)), Box<T>(2, -1, -1, -4, 2, 2)},
        {"default sphere", boxOf(Sphere<T>()), Box<T>(-100, -100, -100, 200, 200, 200)},
        {"sliced sphere", boxOf(Sphere<T>(moved, 3, 1, 0, 90, 0, 0)), Box<T>(-3, -3, -3, 6, 6, 6)},
        {"default torus", boxOf(Torus<T>()), Box<T>(-250, -50, -250, 500, 100, 500)},
        {"default capsule", boxOf(Capsule<T>()), Box<T>(-50, -100, -50, 100, 200, 100)},
        {"capsule", boxOf(Capsule<T>(moved, 1, 2, 1, 0, 1, 0, 0, 0, 180, 1, 1)), Box<T>(-1, -2, -1, 2, 4, 2)},
        {"default cylinder", boxOf(Cylinder<T>()), Box<T>(-50, -50, -50, 100, 100, 100)},
        {"default cone", boxOf(Cone<T>()), Box<T>(-50, -50, -50, 100, 100, 100)},
        {"default tube", boxOf(Tube<T>()), Box<T>(-50, -50, -50, 100, 100, 100)},
        {"cone", boxOf(Cone<T>(moved, 80, 20, 10, 1, 0, 10, 1, 0, 10, 0, 0, 180, 1, 1)),
         Box<T>(-80, -5, -80, 160, 10, 160)},
        {"cone swapped", boxOf(Cone<T>(moved, 20, 80, 10, 1, 0, 10, 1, 0, 10, 0, 0, 180, 1, 1)),
         Box<T>(-80, -5, -80, 160, 10, 160)},
        {"small cone", boxOf(Cone<T>(moved, 3, 1, 4, 1, 0, 10, 1, 0, 10, 0, 0, 180, 1, 1)),
         Box<T>(-3, -2, -3, 6, 4, 6)},
        {"inverted tube", boxOf(Tube<T>(moved, 60, 40, 10, 1, 0, 10, 1, 0, 10, 0, 0, 180, 1, 0, 10, 1, 0, 10)),
         Box<T>(-40, -5, -40, 80, 10, 80)},
    };
    for (const Case& entry : cases) {
        // The cases are compared after all boxes have been computed, so a failure prints the name
        // of the case and the others are still checked.
        EXPECT_TRUE(entry.m_box == entry.m_expected) << entry.m_name;
    }
    // Stored as given.
    Tube<T> inverted;
    // Setting the members directly and then copying shows that the copy does not swap or limit the
    // radii either.
    inverted.innerRadius = 60;
    inverted.outerRadius = 40;
    EXPECT_EQ(Tube<T>(inverted).innerRadius, T(60));
}

TEST(Spline3DValue, PointsCompareAsBytes)
{
    Spline3D<float> a = Traits<Spline3D<float>>::sample();
    Spline3D<float> b = Traits<Spline3D<float>>::sample();
    // The two zeros are equal as numbers but differ in the sign bit, which is enough to make the
    // splines unequal.
    a.points.getData()[1].y = -0.0f;
    b.points.getData()[1].y = 0.0f;
    EXPECT_TRUE(a != b);
    // The reverse case: the two NaNs have the same bits, so the splines are equal, although NaN
    // never equals itself as a number.
    a.points.getData()[1].y = std::numeric_limits<float>::quiet_NaN();
    b.points.getData()[1].y = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(a == b);
    b.closed = 0;
    EXPECT_TRUE(a != b);
    b.closed = 1;
    b.points.popBack();
    EXPECT_TRUE(a != b);
    // With both arrays emptied and closed set to 1 on both sides, the type is the only member left
    // that differs.
    b.type = VEK_SPLINE_TYPE_LINEAR;
    a.points.clear();
    b.points.clear();
    EXPECT_TRUE(a != b);
}

TEST(Spline3DValue, TransformMovesEveryPointOnly)
{
    Spline3D<double> spline = Traits<Spline3D<double>>::sample();
    Matrix4x4<double> translation;
    // Starting from the identity makes the matrix a pure translation by (1, 2, 3). The second
    // point (4, -5, 6) then goes to (5, -3, 9), while the origin (0, 1, 0) has to stay where it
    // is.
    translation.setIdentity();
    translation.translate(Vector3<double>(1, 2, 3));
    spline.transform(translation);
    ASSERT_EQ(spline.points.getSize(), 3u);
    EXPECT_TRUE(spline.points.getData()[0] == Vector3<double>(2, 4, 6));
    EXPECT_TRUE(spline.points.getData()[1] == Vector3<double>(5, -3, 9));
    EXPECT_TRUE(spline.points.getData()[2] == Vector3<double>(1.5, 2, 2));
    EXPECT_TRUE(spline.origin == Traits<Spline3D<double>>::sample().origin);
    EXPECT_EQ(spline.type, VEK_SPLINE_TYPE_NURBS_CUBIC);
}

TEST(Spline3DValue, CopiesOwnTheirPoints)
{
    Array<Vector3<float>> points = threePoints<float>();
    Spline3D<float> spline(point<float>(0, 0, 0), VEK_SPLINE_TYPE_LINEAR, points, 0);
    // Changes the caller's array after construction. The spline still has 1 in its first point, so
    // the constructor did not keep sharing the caller's storage.
    points.getData()[0].x = 99;
    EXPECT_EQ(spline.points.getData()[0].x, 1.0f);
    Spline3D<float> copy(spline);
    copy.points.getData()[0].x = 42;
    EXPECT_EQ(spline.points.getData()[0].x, 1.0f);
    // Assignment replaces the points, so the 42 written into the copy arrives here; the check just
    // before showed that it had not leaked in through shared storage.
    spline = copy;
    EXPECT_EQ(spline.points.getData()[0].x, 42.0f);
}

// The type goes as its low byte, by name in a text encoding; type and
// closed are attributes of the first pass, the points belong to the second.
TEST(Spline3DValue, WritesTheTypeByteAndThePointsLast)
{
    Spline3D<float> spline = Traits<Spline3D<float>>::sample();
    // 260 is 0x104, so the byte written is 4. The write as a whole returns 0 because of the list,
    // but the type was recorded before that, so it can still be checked.
    spline.type = static_cast<SplineTypeEnum>(260);
    RecordingValueSerializer binary(true);
    bool_t flag = 0;
    EXPECT_EQ(spline.writeSerialized(&binary, 0, flag), 0);  // The double lacks lists.
    EXPECT_EQ(binary.m_values["type"], "4");

    spline.type = VEK_SPLINE_TYPE_CUBIC;
    RecordingValueSerializer text(false);
    EXPECT_EQ(spline.writeSerialized(&text, 0, flag), 0);
    ASSERT_GE(text.m_calls.size(), 2u);
    EXPECT_EQ(text.m_calls[0], "writeSingleUInt8Variable type=CUBIC attr");
    EXPECT_EQ(text.m_calls[1], "writeSingleBooleanVariable closed=1 attr");
}

namespace {

// Serves a spline whose "points" list has p_count items, of which those in
// p_present hold a point (k, k, k) for item k; item m_failItem fails to read.
class PointListDeserializer : public vek_test::NullDeserializerBase {
public:
    // The count and the present items are separate so that a list can have gaps: a count of 5 with
    // {1, 3, 4} announces five items, of which 0 and 2 are missing.
    PointListDeserializer(uint32_t p_count, std::vector<uint32_t> p_present)
        : m_count(p_count),
          m_present(std::move(p_present))
    {
    }

    // The default is no index used by these tests, so nothing fails until a test sets it. The log
    // next to it records openings and closings in order, to check that a failed read still closes
    // what it opened.
    uint32_t m_failItem = 0xFFFFFFFF;
    std::vector<std::string> m_calls;

    // The origin, the type and the closed flag are all reported as absent but successful, so that
    // the points alone decide the outcome of the read.
    bool_t beginReadSingleVariable(const String&, bool_t& p_exists) override
    {
        p_exists = 0;
        return 1;
    }
    bool_t readSingleUInt8Variable(const String&, bool_t& p_exists, uint8_t&, ValueTextConverter<uint8_t>) override
    {
        p_exists = 0;
        return 1;
    }
    bool_t readSingleBooleanVariable(const String&, bool_t& p_exists, bool_t&, ValueTextConverter<bool_t>) override
    {
        p_exists = 0;
        return 1;
    }
    bool_t beginReadMultipleVariables(const String& p_name, bool_t& p_exists, uint8_t*) override
    {
        m_calls.push_back("begin " + toText(p_name));
        p_exists = 1;
        return 1;
    }
    void endReadMultipleVariables(uint8_t) override { m_calls.push_back("end list"); }
    uint32_t getNumberOfItems() override { return m_count; }
    // Returns success even for a missing item, because absence is told through p_exists and is not
    // an error. The index is remembered in m_item, which the float reads and the closing call use
    // next.
    bool_t beginReadSingleVariableItem(uint32_t p_index, bool_t& p_exists) override
    {
        p_exists = 0;
        for (uint32_t present : m_present) {
            p_exists = p_exists || present == p_index;
        }
        m_item = p_index;
        return 1;
    }
    void endReadSingleVariableItem() override { m_calls.push_back("end item " + std::to_string(m_item)); }
    // Gives the item's number for each coordinate asked for, so the contents of a point tell which
    // item it came from. The value is set even for the failing item; only the result reports the
    // failure.
    bool_t readSingleFloatVariable(const String&, bool_t& p_exists, float& p_value, ValueTextConverter<float>) override
    {
        p_exists = 1;
        p_value = static_cast<float>(m_item);
        return m_item != m_failItem;
    }

private:
    uint32_t m_count;
    std::vector<uint32_t> m_present;
    uint32_t m_item = 0;
};

}  // namespace

// Items the data lacks leave no slot: the present ones are packed in order,
// over the points held first, and the array is cut to their number.
TEST(Spline3DValue, AbsentItemsArePackedInOrder)
{
    // Starts with three points and a type other than LINEAR, so it is visible that the old points
    // are overwritten, that the absent type falls back to LINEAR and that the absent closed flag
    // keeps its 1.
    Spline3D<float> spline = Traits<Spline3D<float>>::sample();
    PointListDeserializer gaps(5, {1, 3, 4});
    ASSERT_EQ(spline.readSerialized(&gaps), 1);
    ASSERT_EQ(spline.points.getSize(), 3u);
    EXPECT_TRUE(spline.points.getData()[0] == Vector3<float>(1, 1, 1));
    EXPECT_TRUE(spline.points.getData()[1] == Vector3<float>(3, 3, 3));
    EXPECT_TRUE(spline.points.getData()[2] == Vector3<float>(4, 4, 4));
    EXPECT_EQ(spline.type, VEK_SPLINE_TYPE_LINEAR);
    EXPECT_EQ(spline.closed, 1);

    // More present items than points held: the array grows.
    Spline3D<float> empty;
    // Five items are present and none are held, so the array has to grow during the read. Item 5
    // ends up in slot 4, because the missing item 1 leaves no gap.
    PointListDeserializer grows(6, {0, 2, 3, 4, 5});
    ASSERT_EQ(empty.readSerialized(&grows), 1);
    ASSERT_EQ(empty.points.getSize(), 5u);
    EXPECT_TRUE(empty.points.getData()[4] == Vector3<float>(5, 5, 5));

    // A failing item cuts the array to the items read before it and closes
    // the item and the list.
    PointListDeserializer failing(5, {0, 2, 3});
    failing.m_failItem = 3;
    EXPECT_EQ(spline.readSerialized(&failing), 0);
    ASSERT_EQ(spline.points.getSize(), 2u);
    EXPECT_TRUE(spline.points.getData()[1] == Vector3<float>(2, 2, 2));
    // Item 1 is missing from the log: an absent item is not closed. The failed item 3 is closed,
    // and so is the list after it.
    EXPECT_EQ(failing.m_calls,
              (std::vector<std::string>{"begin points", "end item 0", "end item 2", "end item 3", "end list"}));
}

}  // namespace test_geometry_shapes3d
