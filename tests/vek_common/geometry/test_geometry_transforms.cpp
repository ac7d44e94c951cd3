// Transform2D, Transform3D, ShapeTransform3D and Orientation3D: defaults,
// copies, equality, member paths, serialization passes, and the matrices of
// a shape transform.
#include "vek_common/geometry/vek_orientation3d.h"
#include "vek_common/geometry/vek_shape_transform3d.h"
#include "vek_common/geometry/vek_transform2d.h"
#include "vek_common/geometry/vek_transform3d.h"
#include "vek_common/values/vek_variable_reference.h"

#include "vek_common/vek_test_value_serializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace test_geometry_transforms {

namespace {

using vek::Matrix3x3;
using vek::Matrix4x4;
using vek::Orientation3D;
using vek::ShapeTransform3D;
using vek::Transform2D;
using vek::Transform3D;
using vek::Vector2;
using vek::Vector3;
using vek_test::RecordingValueSerializer;
using vek_test::ReplayDeserializer;
using vek_test::toText;
using vek_test::ValueMap;

// The type code and address of the member a path names; code -1 for null.
template <typename X>
std::pair<int, const void*> lookUp(X& p_value, const char* p_path)
{
    // The reference comes back on the heap and belongs to the caller, so the path that succeeds
    // has to delete it.
    vek::VariableReference* reference = p_value.getVariableReferenceByPath(vek::String(p_path));
    if (reference == nullptr) {
        return {-1, nullptr};
    }
    // Type and address are copied out before the delete. The address points into p_value, not into
    // the reference, so it can still be compared afterwards.
    std::pair<int, const void*> result(reference->getType(), reference->getValuePointer());
    delete reference;
    return result;
}

// Assignment to itself, through a reference the compiler cannot see through.
template <typename X>
void selfAssign(X& p_value)
{
    // The pointer itself is volatile, so it has to be loaded at run time. The compiler can then
    // neither warn about the self-assignment nor fold it away.
    X* volatile alias = &p_value;
    p_value = *alias;
}

// Compares element by element with an absolute tolerance. The expectations are non-fatal, so one
// call reports each element that is off, together with its index.
template <typename T>
void expectMatrixNear(const Matrix4x4<T>& p_expected, const Matrix4x4<T>& p_actual, double p_tolerance)
{
    for (uint32_t k = 0; k < 16; ++k) {
        EXPECT_NEAR(p_actual.v[k], p_expected.v[k], p_tolerance) << "element " << k;
    }
}

// The tolerance applies to each component separately and is absolute, so callers must choose it to
// suit the size of their coordinates.
template <typename T>
void expectVectorNear(const Vector3<T>& p_expected, const Vector3<T>& p_actual, double p_tolerance)
{
    EXPECT_NEAR(p_actual.x, p_expected.x, p_tolerance);
    EXPECT_NEAR(p_actual.y, p_expected.y, p_tolerance);
    EXPECT_NEAR(p_actual.z, p_expected.z, p_tolerance);
}

// The shape transform's steps applied one by one to a point, with the
// vector's own rotations (x, then y, then z).
template <typename T>
Vector3<T> applyStepByStep(const ShapeTransform3D<T>& p_transform, Vector3<T> p_point)
{
    // The order matters: with offset (1,0,0), scale 2 and position (0,5,0) the origin goes to
    // (1,0,0), then (2,0,0), then (2,5,0). Scaling first would end at (1,5,0).
    p_point += p_transform.offset;
    p_point *= p_transform.scale;
    // The euler angles are used up completely before the slerp angles start. Rotations about
    // different axes do not commute, so swapping the two sets would change the result.
    for (const Vector3<T>* angles : {&p_transform.eulerRotation, &p_transform.slerpRotation}) {
        p_point.rotateAroundX(angles->x);
        p_point.rotateAroundY(angles->y);
        p_point.rotateAroundZ(angles->z);
    }
    // This scale works along the fixed axes after both rotations, unlike the first one, which
    // stretches the point before it is turned.
    p_point *= p_transform.postScale;
    p_point += p_transform.position;
    return p_point;
}

// Seeded random shape transforms with scales away from zero.
template <typename T>
class RandomShapes {
public:
    // The same seed repeats the same sequence, so a failing round can be run again. The
    // distribution's algorithm is left to the standard library, so another library may produce
    // other numbers.
    explicit RandomShapes(uint32_t p_seed) : m_engine(p_seed) {}

    // The draw is made in double and then narrowed, so the float and double runs of a test see the
    // same shapes up to rounding.
    T number(double p_low, double p_high) { return static_cast<T>(std::uniform_real_distribution<double>(p_low, p_high)(m_engine)); }
    Vector3<T> vector(double p_low, double p_high)
    {
        // x and y get statements of their own because the evaluation order of function arguments
        // is unspecified. With a single draw left in the constructor call, the sequence stays
        // fixed.
        T x = number(p_low, p_high);
        T y = number(p_low, p_high);
        return Vector3<T>(x, y, number(p_low, p_high));
    }
    Vector3<T> scales()
    {
        // Magnitudes between 0.5 and 1.5 keep the shape's matrix invertible, which the inverse
        // check in ShapeMatrixOnRandomPoints needs.
        Vector3<T> s = vector(0.5, 1.5);
        // About three shapes in ten get a mirrored y axis, so negative scales are covered too. The
        // deciding number is drawn in either case, so a call uses four draws whichever way it
        // goes.
        if (number(0, 1) < 0.3) {
            s.y = -s.y;
        }
        return s;
    }
    ShapeTransform3D<T> shape()
    {
        // The order of these assignments is part of the sequence: a shape takes 26 draws, and
        // moving a line would give different shapes for the same seed.
        ShapeTransform3D<T> t;
        t.position = vector(-2, 2);
        t.offset = vector(-2, 2);
        t.eulerRotation = vector(-180, 180);
        t.slerpRotation = vector(-180, 180);
        t.scale = scales();
        t.postScale = scales();
        // The skews are filled although applyStepByStep ignores them. Copy and round-trip tests
        // thus see non-default values, and the matrix tests would notice if getMatrix started to
        // use them.
        t.skew = vector(-1, 1);
        t.postSkew = vector(-1, 1);
        return t;
    }

private:
    // Advances with each draw, so successive calls of shape() on one object give different shapes.
    std::mt19937 m_engine;
};

}  // namespace

// Fixture for the typed tests. It holds only compile-time constants that depend on the element
// type; the test bodies reach them through this-> because the base class is a dependent type
// there.
template <typename T>
class TransformValues : public testing::Test {
protected:
    // Selects the type word, the call names, the variable codes and the tolerances in the tests
    // below.
    static constexpr bool kDouble = std::is_same_v<T, double>;
    // Codes of the double instances follow those of the float ones.
    static constexpr int code(int p_floatCode) { return p_floatCode + (kDouble ? 1 : 0); }
    // Bound for the elements of a matrix times its inverse. Tests that compare points or
    // interpolated matrices set their own tolerances.
    static constexpr double kTolerance = kDouble ? 1e-12 : 1e-5;
};

typedef testing::Types<float, double> TransformElements;
// Each TYPED_TEST below is instantiated once per listed type, so it runs for float and again for
// double.
TYPED_TEST_SUITE(TransformValues, TransformElements);

TYPED_TEST(TransformValues, DefaultsSizesAndTypeNames)
{
    typedef TypeParam T;
    const std::string word = this->kDouble ? "double" : "float";
    Transform2D<T> t2;
    // The fields are checked one at a time here, so a wrong default is reported by name; the
    // larger types below are compared as a whole.
    EXPECT_TRUE(t2.baseMatrix == Matrix3x3<T>());
    EXPECT_TRUE(t2.position == Vector2<T>(0, 0));
    EXPECT_EQ(t2.rotation, T(0));
    EXPECT_TRUE(t2.scale == Vector2<T>(1, 1));
    EXPECT_TRUE(t2.skew == Vector2<T>(0, 0));
    Transform3D<T> t3;
    EXPECT_TRUE(t3 == Transform3D<T>(Matrix4x4<T>(), Vector3<T>(0, 0, 0), Vector3<T>(0, 0, 0), Vector3<T>(1, 1, 1),
                                     Vector3<T>(0, 0, 0)));
    const Vector3<T> zero(0, 0, 0);
    const Vector3<T> one(1, 1, 1);
    // The ones stand in the fifth and sixth places, for scale and postScale. With zeros there, a
    // default shape would collapse points instead of leaving them alone.
    EXPECT_TRUE(ShapeTransform3D<T>() == ShapeTransform3D<T>(zero, zero, zero, zero, one, one, zero, zero));
    Orientation3D<T> o;
    EXPECT_TRUE(o.at == Vector3<T>(0, 0, -1));
    EXPECT_TRUE(o.up == Vector3<T>(0, 1, 0));

    // Packed: the elements follow each other with nothing between them.
    EXPECT_EQ(sizeof(Transform2D<T>), 16 * sizeof(T));
    // 28 is a 4x4 matrix plus four vectors of three: 16 + 12. The 2D type has 9 + 2 + 1 + 2 + 2 =
    // 16. An exact match also rules out a hidden virtual table pointer.
    EXPECT_EQ(sizeof(Transform3D<T>), 28 * sizeof(T));
    EXPECT_EQ(sizeof(ShapeTransform3D<T>), 24 * sizeof(T));
    EXPECT_EQ(sizeof(Orientation3D<T>), 6 * sizeof(T));

    EXPECT_EQ(toText(t2.getTypeName()), "Transform2D{" + word + "}");
    EXPECT_EQ(toText(t3.getTypeName()), "Transform3D{" + word + "}");
    EXPECT_EQ(toText(ShapeTransform3D<T>().getTypeName()), "ShapeTransform3D{" + word + "}");
    EXPECT_EQ(toText(o.getTypeName()), "Orientation3D{" + word + "}");
    // The pointer is null, so the overload has to choose the name from the static type alone.
    // Comparing addresses shows that both routes return the same name object, not two equal ones.
    EXPECT_EQ(&vek_getVariableTypeName(static_cast<const Orientation3D<T>*>(nullptr)), &o.getTypeName());
    EXPECT_EQ(&vek_getVariableTypeName(&t2), &t2.getTypeName());
}

TYPED_TEST(TransformValues, InitReleaseCopyAndSelfAssignment)
{
    typedef TypeParam T;
    Transform2D<T> t2;
    // Each field gets a value different from its default, so a field missed by the copy, the
    // assignment or the release shows up in the comparison.
    t2.baseMatrix.v[2] = 7;
    t2.position = Vector2<T>(1, 2);
    t2.rotation = 30;
    t2.scale = Vector2<T>(3, 4);
    t2.skew = Vector2<T>(5, 6);
    // init_This writes only the defaults the fields do not give themselves.
    Transform2D<T> initialized(t2);
    // Rotation goes from 30 back to 0 and scale from (3,4) to (1,1), while the matrix element 7
    // and the position (1,2) survive. Calling init_This on a used object is therefore not a full
    // reset.
    initialized.init_This();
    EXPECT_EQ(initialized.baseMatrix.v[2], T(7));
    EXPECT_TRUE(initialized.position == t2.position);
    EXPECT_EQ(initialized.rotation, T(0));
    EXPECT_TRUE(initialized.scale == Vector2<T>(1, 1));

    Transform2D<T> copy(t2);
    EXPECT_TRUE(copy == t2);
    selfAssign(copy);
    EXPECT_TRUE(copy == t2);
    // Unlike init_This, the release brings the whole value back to the defaults, and the object
    // can be assigned to again afterwards.
    copy.release_This();
    EXPECT_TRUE(copy == Transform2D<T>());
    copy = t2;
    EXPECT_TRUE(copy == t2);

    // A random shape gives all eight vectors distinct contents, so a field that was skipped or
    // swapped with another would break the equality.
    ShapeTransform3D<T> shape = RandomShapes<T>(7).shape();
    ShapeTransform3D<T> shapeCopy;
    shapeCopy = shape;
    EXPECT_TRUE(shapeCopy == shape);
    selfAssign(shapeCopy);
    EXPECT_TRUE(shapeCopy == shape);
    shapeCopy.release_This();
    EXPECT_TRUE(shapeCopy == ShapeTransform3D<T>());

    Transform3D<T> t3;
    t3.baseMatrix.v[12] = 4;
    t3.rotation = Vector3<T>(1, 2, 3);
    Transform3D<T> t3Copy;
    t3Copy = t3;
    selfAssign(t3Copy);
    EXPECT_TRUE(t3Copy == t3);
    t3Copy.release_This();
    EXPECT_TRUE(t3Copy == Transform3D<T>());

    Orientation3D<T> o(Vector3<T>(1, 0, 0), Vector3<T>(0, 0, 1));
    Orientation3D<T> oCopy;
    oCopy = o;
    selfAssign(oCopy);
    EXPECT_TRUE(oCopy == o);
    oCopy.release_This();
    EXPECT_TRUE(oCopy == Orientation3D<T>());
}

TYPED_TEST(TransformValues, EqualityWithNaNAndNegativeZero)
{
    typedef TypeParam T;
    const T nan = std::numeric_limits<T>::quiet_NaN();
    Transform2D<T> a;
    Transform2D<T> b;
    // Negative and positive zero have different bits but compare equal, so equality has to compare
    // numbers and not raw memory.
    b.rotation = -T(0);
    b.position.x = -T(0);
    EXPECT_TRUE(a == b);
    b.rotation = nan;
    EXPECT_TRUE(a != b);
    // Comparing an object with itself must still look at the fields. A shortcut on equal addresses
    // would return true here.
    EXPECT_FALSE(b == b);

    Transform3D<T> withNaNMatrix;
    // The last element is used, so a comparison that stopped short of the end of the matrix would
    // be caught.
    withNaNMatrix.baseMatrix.v[15] = nan;
    EXPECT_FALSE(withNaNMatrix == withNaNMatrix);

    // Every field takes part, skew and postSkew included.
    for (uint32_t field = 0; field < 8; ++field) {
        // A fresh object per round means that only the field under test differs from the defaults.
        ShapeTransform3D<T> changed;
        Vector3<T>* fields[8] = {&changed.position, &changed.offset,    &changed.eulerRotation, &changed.slerpRotation,
                                 &changed.scale,    &changed.postScale, &changed.skew,          &changed.postSkew};
        // z is the last component, so the comparison has to read the vector to its end. First 9
        // must make the shape unequal to the default, then NaN must make it unequal to itself.
        fields[field]->z = 9;
        EXPECT_TRUE(changed != ShapeTransform3D<T>()) << field;
        fields[field]->z = nan;
        EXPECT_FALSE(changed == changed) << field;
    }
    Orientation3D<T> up;
    up.up.y = nan;
    // Checks != directly: with NaN it has to be the exact opposite of ==, so it is true even for
    // the same object.
    EXPECT_TRUE(up != up);
}

TYPED_TEST(TransformValues, MemberPaths)
{
    typedef TypeParam T;
    // The expected codes start from the float constants; code() adds one for the double run.
    const int scalar = this->code(vek::VEK_VARIABLE_FLOAT);
    const int vector2 = this->code(vek::VEK_VARIABLE_VECTOR2_FLOAT);
    const int vector3 = this->code(vek::VEK_VARIABLE_VECTOR3_FLOAT);
    const int matrix3 = this->code(vek::VEK_VARIABLE_MATRIX3x3_FLOAT);
    const int matrix4 = this->code(vek::VEK_VARIABLE_MATRIX4x4_FLOAT);
    Transform2D<T> t2;
    Transform3D<T> t3;
    ShapeTransform3D<T> shape;
    Orientation3D<T> o;
    struct Case {
        // Filled by lookUp while the table is built. The addresses point into the four local
        // objects above, which therefore have to stay in place until the loop has finished.
        std::pair<int, const void*> found;
        int code;
        const void* address;
    };
    const Case cases[] = {
        {lookUp(t2, "baseMatrix"), matrix3, &t2.baseMatrix},
        {lookUp(t2, "baseMatrix.v[4]"), scalar, &t2.baseMatrix.v[4]},
        {lookUp(t2, "position"), vector2, &t2.position},
        {lookUp(t2, "position.y"), scalar, &t2.position.y},
        {lookUp(t2, "rotation"), scalar, &t2.rotation},
        {lookUp(t2, "rotation.x"), -1, nullptr},
        {lookUp(t2, "scale"), vector2, &t2.scale},
        {lookUp(t2, "skew.x"), scalar, &t2.skew.x},
        {lookUp(t2, "skew.z"), -1, nullptr},
        {lookUp(t3, "baseMatrix"), matrix4, &t3.baseMatrix},
        {lookUp(t3, "baseMatrix.v[15]"), scalar, &t3.baseMatrix.v[15]},
        {lookUp(t3, "baseMatrix.v[16]"), -1, nullptr},
        {lookUp(t3, "position"), vector3, &t3.position},
        {lookUp(t3, "position.y"), scalar, &t3.position.y},
        {lookUp(t3, "rotation.z"), scalar, &t3.rotation.z},
        {lookUp(t3, "skew"), vector3, &t3.skew},
        {lookUp(t3, "scale.w"), -1, nullptr},
        {lookUp(t3, ""), -1, nullptr},
        {lookUp(t3, "Position"), -1, nullptr},
        {lookUp(t3, "position.x.y"), -1, nullptr},
        {lookUp(shape, "position"), vector3, &shape.position},
        {lookUp(shape, "offset.x"), scalar, &shape.offset.x},
        {lookUp(shape, "eulerRotation"), vector3, &shape.eulerRotation},
        {lookUp(shape, "slerpRotation.y"), scalar, &shape.slerpRotation.y},
        {lookUp(shape, "scale"), vector3, &shape.scale},
        {lookUp(shape, "postScale.z"), scalar, &shape.postScale.z},
        {lookUp(shape, "skew"), vector3, &shape.skew},
        {lookUp(shape, "postSkew"), vector3, &shape.postSkew},
        {lookUp(shape, "rotation"), -1, nullptr},
        {lookUp(o, "at"), vector3, &o.at},
        {lookUp(o, "up.z"), scalar, &o.up.z},
        {lookUp(o, "down"), -1, nullptr},
    };
    // Comparing the address as well as the type catches a path that reaches a field of the right
    // type but the wrong one, such as position instead of scale.
    for (size_t k = 0; k < sizeof(cases) / sizeof(cases[0]); ++k) {
        EXPECT_EQ(cases[k].found.first, cases[k].code) << "case " << k;
        EXPECT_EQ(cases[k].found.second, cases[k].address) << "case " << k;
    }

    // A reference writes into the value.
    vek::VariableReference* rotation = t2.getVariableReferenceByPath(vek::String("rotation"));
    // This has to be a fatal assertion, because the next line dereferences the pointer.
    ASSERT_NE(rotation, nullptr);
    // The setter takes a double for both element types. 45 is exact in float, so the comparison
    // below can be exact.
    EXPECT_TRUE(rotation->changeValueDouble(45));
    // Deleting the reference releases only the handle; the field keeps the new value, as the next
    // check shows.
    delete rotation;
    EXPECT_EQ(t2.rotation, T(45));
}

// Binary encodings get all fields in one run; text encodings get nothing in
// the first run and every field, as child elements, in the second.
TYPED_TEST(TransformValues, WritingPasses)
{
    typedef TypeParam T;
    Transform2D<T> t2;
    // One half is exact in both types, so the recorded text is 0.5 in both runs.
    t2.rotation = T(0.5);
    const std::string kind = this->kDouble ? "Double" : "Float";
    // The top-level fields of a call list, in order.
    auto fields = [](const std::vector<std::string>& p_calls) {
        std::vector<std::string> names;
        for (const std::string& call : p_calls) {
            // A position of 0 from rfind makes this a prefix test. The prefix with its blank is 25
            // characters long, so the substring is just the field name.
            if (call.rfind("beginWriteSingleVariable ", 0) == 0) {
                names.push_back(call.substr(25));
            } else if (call.find(" rotation=") != std::string::npos) {
                // The scalar rotation is written without an enclosing element. The whole call is
                // kept, so its element kind and value are checked along with its place in the
                // order.
                names.push_back(call);
            }
        }
        return names;
    };
    const std::vector<std::string> expected = {"baseMatrix", "position",
                                               "writeSingle" + kind + "Variable rotation=0.5", "scale", "skew"};

    RecordingValueSerializer binary(true);
    bool_t flag = 0;
    // The middle argument 0 asks for the values; HeaderDeclarations passes 1 to get the
    // declarations instead.
    ASSERT_TRUE(t2.writeSerialized(&binary, 0, flag));
    EXPECT_EQ(fields(binary.m_calls), expected);
    EXPECT_TRUE(binary.m_unexpected.empty());

    RecordingValueSerializer text(false);
    // writeSerialized_This performs a single run, chosen by its second argument. This is the first
    // run, which must leave the call list empty.
    ASSERT_TRUE(t2.writeSerialized_This(&text, 1, 0, flag));
    EXPECT_TRUE(text.m_calls.empty());
    // The list was still empty, so after this run it can be compared directly with the whole
    // binary list.
    ASSERT_TRUE(t2.writeSerialized_This(&text, 0, 0, flag));
    EXPECT_EQ(text.m_calls, binary.m_calls);
    // The components of a nested vector stay attributes of its element.
    EXPECT_NE(std::find(text.m_calls.begin(), text.m_calls.end(),
                        "writeSingle" + kind + "Variable position.x=0 attr"),
              text.m_calls.end());

    RecordingValueSerializer both(false);
    // The public call makes both runs itself. A list equal to the binary one shows that no field
    // is written twice.
    ASSERT_TRUE(t2.writeSerialized(&both, 0, flag));
    EXPECT_EQ(both.m_calls, binary.m_calls);
}

// Each nested field declares its structure under its type name, then the
// field with the structure code 254.
TYPED_TEST(TransformValues, HeaderDeclarations)
{
    typedef TypeParam T;
    const std::string word = this->kDouble ? "double" : "float";
    const std::string kind = this->kDouble ? "Double" : "Float";
    RecordingValueSerializer header(true);
    bool_t flag = 0;
    ASSERT_TRUE(Transform2D<T>().writeSerialized(&header, 1, flag));
    std::vector<std::string> declarations;
    for (const std::string& call : header.m_calls) {
        // The filter drops what lies inside a structure and its end call. The scalar needs an
        // exact comparison of its own, since its call name has the element kind in the middle and
        // does not match the first prefix.
        if (call.rfind("writeHeaderSingleVariable", 0) == 0 || call.rfind("beginWriteHeaderStructure", 0) == 0 ||
            call == "writeHeaderSingle" + kind + "Variable rotation") {
            declarations.push_back(call);
        }
    }
    const std::string matrix = "Matrix3x3{" + word + "}";
    const std::string vector = "Vector2{" + word + "}";
    // The Vector2 structure appears three times, once before each field that uses it. The writer
    // does not remember what it has already declared.
    EXPECT_EQ(declarations, (std::vector<std::string>{
                                "beginWriteHeaderStructure " + matrix,
                                "writeHeaderSingleVariable baseMatrix 254 0 " + matrix,
                                "beginWriteHeaderStructure " + vector,
                                "writeHeaderSingleVariable position 254 0 " + vector,
                                "writeHeaderSingle" + kind + "Variable rotation",
                                "beginWriteHeaderStructure " + vector,
                                "writeHeaderSingleVariable scale 254 0 " + vector,
                                "beginWriteHeaderStructure " + vector,
                                "writeHeaderSingleVariable skew 254 0 " + vector,
                            }));
    // The structure's own fields lie between its begin and end.
    EXPECT_EQ(header.m_calls[1], "writeHeaderMultiple" + kind + "Variables v 9");
    // Call 0 opens the matrix structure, call 1 declares its nine elements at once, and this call
    // closes it before the field itself is declared.
    EXPECT_EQ(header.m_calls[2], "endWriteHeaderStructure");

    // A serializer that declines the structure still gets the field.
    RecordingValueSerializer declining(true);
    // With the structure declined, neither its components nor an end call may follow, which leaves
    // exactly two calls per field.
    declining.m_declareStructures = 0;
    ASSERT_TRUE(Orientation3D<T>().writeSerialized(&declining, 1, flag));
    EXPECT_EQ(declining.m_calls, (std::vector<std::string>{
                                     "beginWriteHeaderStructure Vector3{" + word + "}",
                                     "writeHeaderSingleVariable at 254 0 Vector3{" + word + "}",
                                     "beginWriteHeaderStructure Vector3{" + word + "}",
                                     "writeHeaderSingleVariable up 254 0 Vector3{" + word + "}",
                                 }));
}

TYPED_TEST(TransformValues, WritingStopsAtTheFirstFailure)
{
    typedef TypeParam T;
    const std::string kind = this->kDouble ? "Double" : "Float";
    // A failing component still closes its element.
    RecordingValueSerializer failing(true);
    // Calls are counted from 0: the begin is 0, at.x is 1 and at.y fails as 2. The end call still
    // comes, but at.z and the whole of up are never tried.
    failing.m_failAt = 2;
    bool_t flag = 0;
    EXPECT_FALSE(Orientation3D<T>().writeSerialized(&failing, 0, flag));
    EXPECT_EQ(failing.m_calls, (std::vector<std::string>{"beginWriteSingleVariable at",
                                                         "writeSingle" + kind + "Variable at.x=0 attr",
                                                         "writeSingle" + kind + "Variable at.y=0 attr",
                                                         "endWriteSingleVariable"}));
    // A failing field declaration ends the header pass.
    RecordingValueSerializer header(true);
    // Calls 0 to 4 belong to the Vector3 structure, so call 5 is the declaration of position. A
    // failing call is recorded too, hence six entries with that one last.
    header.m_failAt = 5;
    EXPECT_FALSE(ShapeTransform3D<T>().writeSerialized(&header, 1, flag));
    EXPECT_EQ(header.m_calls.size(), 6u);
    EXPECT_EQ(header.m_calls.back(), "writeHeaderSingleVariable position 254 0 " +
                                         toText(Vector3<T>::getClassNameStatic()));
    // A failing begin writes nothing of the field.
    RecordingValueSerializer begin(false);
    // A text serializer gets nothing in the first run, so call 0 is the begin of the first field
    // in the second run. Since that begin failed, no matching end may follow.
    begin.m_failAt = 0;
    EXPECT_FALSE(Transform3D<T>().writeSerialized(&begin, 0, flag));
    EXPECT_EQ(begin.m_calls.size(), 1u);
}

TYPED_TEST(TransformValues, RoundTripsAndPartialReads)
{
    typedef TypeParam T;
    // Writes a value, reads it back into a default object and returns that object. The checks
    // inside are EXPECT because the ASSERT macros cannot be used in a function that returns a
    // value.
    auto roundTrip = [](const auto& p_value) {
        RecordingValueSerializer recorder(true);
        bool_t flag = 0;
        EXPECT_TRUE(p_value.writeSerialized(&recorder, 0, flag));
        ReplayDeserializer reader(recorder.m_values);
        // The parameter type is a const reference, which has to be stripped to get an object that
        // can be filled. Starting from defaults makes a field that was not read visible in the
        // comparison.
        std::remove_cvref_t<decltype(p_value)> copy;
        EXPECT_TRUE(copy.readSerialized(&reader));
        EXPECT_TRUE(reader.m_unexpected.empty());
        return copy;
    };
    Transform2D<T> t2;
    t2.baseMatrix.v[6] = T(-1.5);
    t2.position = Vector2<T>(2, 3);
    t2.rotation = T(12.25);
    t2.scale = Vector2<T>(-1, 0.5);
    t2.skew = Vector2<T>(0.125, 4);
    EXPECT_TRUE(roundTrip(t2) == t2);
    Transform3D<T> t3;
    t3.baseMatrix.v[13] = 8;
    t3.position = Vector3<T>(1, 2, 3);
    t3.rotation = Vector3<T>(10, 20, 30);
    t3.scale = Vector3<T>(0, -2, 0.5);
    t3.skew = Vector3<T>(0.25, 0, 0);
    EXPECT_TRUE(roundTrip(t3) == t3);
    // Random fractions are compared with exact equality, so the recorded form has to keep enough
    // digits to restore each number exactly.
    const ShapeTransform3D<T> shape = RandomShapes<T>(3).shape();
    EXPECT_TRUE(roundTrip(shape) == shape);
    const Orientation3D<T> o(Vector3<T>(0, 1, 0), Vector3<T>(1, 0, 0));
    EXPECT_TRUE(roundTrip(o) == o);

    // A stream with only "position" changes only the position.
    Transform3D<T> partial(t3);
    // Entries missing from the stream are not an error; the fields concerned simply keep the value
    // they had before the read.
    ReplayDeserializer onlyPosition(ValueMap{{"position.x", "-4"}, {"position.y", "5"}, {"position.z", "6"}});
    EXPECT_TRUE(partial.readSerialized(&onlyPosition));
    Transform3D<T> expected(t3);
    expected.position = Vector3<T>(-4, 5, 6);
    EXPECT_TRUE(partial == expected);

    // Reading stops at the first failing field; fields before it keep what they read.
    Transform2D<T> stopped;
    // scale.x is present in the stream but comes after rotation, so its 7 must not arrive: scale
    // is still (1,1) at the end.
    ReplayDeserializer failsOnRotation(ValueMap{{"position.x", "1"}, {"rotation", "3"}, {"scale.x", "7"}});
    failsOnRotation.m_failOn = "rotation";
    EXPECT_FALSE(stopped.readSerialized(&failsOnRotation));
    EXPECT_EQ(stopped.position.x, T(1));
    EXPECT_EQ(stopped.rotation, T(0));
    EXPECT_TRUE(stopped.scale == Vector2<T>(1, 1));
    ReplayDeserializer failsOnUp(ValueMap{{"at.x", "1"}, {"up.x", "1"}});
    failsOnUp.m_failOn = "up";
    Orientation3D<T> facing;
    EXPECT_FALSE(facing.readSerialized(&failsOnUp));
    // Only at.x was in the stream, so y and z keep their defaults 0 and -1. The failure on up
    // comes before its x is taken over.
    EXPECT_TRUE(facing.at == Vector3<T>(1, 0, -1));
    EXPECT_TRUE(facing.up == Vector3<T>(0, 1, 0));
}

TYPED_TEST(TransformValues, ShapeMatrixCases)
{
    typedef TypeParam T;
    // The framework's pi has 9 significant digits: cos(90) is about 2e-9.
    const double ideal = this->kDouble ? 1e-8 : 1e-6;
    // Used against applyStepByStep instead of the ideal result. That comparison can be tighter in
    // double, because the rounded pi no longer counts as an error.
    const double tolerance = this->kDouble ? 1e-12 : 1e-6;
    Matrix4x4<T> m;
    // The comparison is exact: with zero angles and unit scales the result has to be the identity
    // without any rounding.
    ShapeTransform3D<T>::getMatrix(m, ShapeTransform3D<T>());
    EXPECT_TRUE(m == Matrix4x4<T>());

    struct Case {
        const char* name;
        ShapeTransform3D<T> transform;
        Vector3<T> point;
        Vector3<T> expected;
    };
    // Builds a shape from the defaults and applies one change to it. The parameter is auto because
    // each lambda passed in has its own type.
    auto with = [](auto p_change) {
        ShapeTransform3D<T> t;
        p_change(t);
        return t;
    };
    const Vector3<T> quarter(0, 0, 90);
    const Case cases[] = {
        {"position", with([](ShapeTransform3D<T>& t) { t.position = Vector3<T>(1, 2, 3); }), Vector3<T>(1, 1, 1),
         Vector3<T>(2, 3, 4)},
        {"offset before scale, position after",
         with([](ShapeTransform3D<T>& t) {
             // Traced for the origin: the offset gives (1,0,0), the scale (2,0,0) and the position
             // (2,5,0). A position applied before the scale would give y = 10.
             t.offset = Vector3<T>(1, 0, 0);
             t.scale = Vector3<T>(2, 2, 2);
             t.position = Vector3<T>(0, 5, 0);
         }),
         Vector3<T>(0, 0, 0), Vector3<T>(2, 5, 0)},
        {"euler", with([&](ShapeTransform3D<T>& t) { t.eulerRotation = quarter; }), Vector3<T>(1, 0, 0),
         Vector3<T>(0, 1, 0)},
        {"slerp", with([&](ShapeTransform3D<T>& t) { t.slerpRotation = quarter; }), Vector3<T>(1, 0, 0),
         Vector3<T>(0, 1, 0)},
        {"both rotations",
         with([&](ShapeTransform3D<T>& t) {
             // Two quarter turns about z take (1,0,0) to (0,1,0) and on to (-1,0,0), so both angle
             // sets have to take effect.
             t.eulerRotation = quarter;
             t.slerpRotation = quarter;
         }),
         Vector3<T>(1, 0, 0), Vector3<T>(-1, 0, 0)},
        {"post scale after the rotation",
         with([&](ShapeTransform3D<T>& t) {
             // The turn moves the point to (0,1,0) and the factor 3 on y then gives (0,3,0).
             // Scaling before the turn would leave (0,1,0), since the point has no y at first.
             t.eulerRotation = quarter;
             t.postScale = Vector3<T>(1, 3, 1);
         }),
         Vector3<T>(1, 0, 0), Vector3<T>(0, 3, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // m still holds the matrix of the previous case, so getMatrix has to overwrite it
        // completely instead of building on it.
        ShapeTransform3D<T>::getMatrix(m, c.transform);
        expectVectorNear(c.expected, m * c.point, ideal);
        expectVectorNear(applyStepByStep(c.transform, c.point), m * c.point, tolerance);
    }

    // skew and postSkew take no part.
    ShapeTransform3D<T> skewed = cases[4].transform;
    skewed.skew = Vector3<T>(1, 2, 3);
    skewed.postSkew = Vector3<T>(-4, 5, 6);
    Matrix4x4<T> plain;
    ShapeTransform3D<T>::getMatrix(plain, cases[4].transform);
    EXPECT_TRUE(ShapeTransform3D<T>::getMatrix(m, skewed) == plain);
    // The function returns its output argument by reference, which lets callers use the result
    // directly in an expression, as InterpolatedMatrix does.
    EXPECT_EQ(&ShapeTransform3D<T>::getMatrix(m, skewed), &m);
}

TYPED_TEST(TransformValues, ShapeMatrixOnRandomPoints)
{
    typedef TypeParam T;
    RandomShapes<T> random(20261217);
    // Absolute bound for coordinates that can reach about 21.5: a component of 3 + 2 scaled by 1.5
    // is 7.5, a vector of those is 13 long, and 13 times 1.5 plus 2 gives 21.5.
    const double pointTolerance = this->kDouble ? 1e-11 : 1e-4;
    for (int round = 0; round < 200; ++round) {
        const ShapeTransform3D<T> shape = random.shape();
        Matrix4x4<T> m;
        ShapeTransform3D<T>::getMatrix(m, shape);
        for (int k = 0; k < 4; ++k) {
            const Vector3<T> point = random.vector(-3, 3);
            expectVectorNear(applyStepByStep(shape, point), m * point, pointTolerance);
        }
        // invert() works in place, so it runs on a copy and m stays available for the product.
        Matrix4x4<T> inverse(m);
        inverse.invert();
        // A default Matrix4x4 is the identity. The inverse exists because the six scale factors
        // have magnitudes of at least 0.5, so the determinant is at least 1/64 in size.
        expectMatrixNear(Matrix4x4<T>(), m * inverse, this->kTolerance);
        // The helpers only record non-fatal failures. Stopping here names the first bad round and
        // avoids a flood of reports from the later ones.
        if (testing::Test::HasFailure()) {
            FAIL() << "round " << round;
        }
    }
}

TYPED_TEST(TransformValues, InterpolatedMatrix)
{
    typedef TypeParam T;
    RandomShapes<T> random(99);
    for (int round = 0; round < 100; ++round) {
        const ShapeTransform3D<T> from = random.shape();
        const ShapeTransform3D<T> to = random.shape();
        Matrix4x4<T> ends[2];
        Matrix4x4<T> interpolated;
        ShapeTransform3D<T>::getMatrix(ends[0], from);
        ShapeTransform3D<T>::getMatrix(ends[1], to);
        // A factor of 0 has to give the matrix of from, and 1 that of to. The check is approximate
        // since interpolation need not reach the end matrices bit for bit.
        expectMatrixNear(ends[0], ShapeTransform3D<T>::getInterpolatedMatrix(interpolated, from, to, T(0)), 1e-5);
        expectMatrixNear(ends[1], ShapeTransform3D<T>::getInterpolatedMatrix(interpolated, from, to, T(1)), 1e-5);
        if (testing::Test::HasFailure()) {
            FAIL() << "round " << round;
        }
    }

    const double tolerance = this->kDouble ? 1e-9 : 1e-5;
    // Sine and cosine of 45 degrees, about 0.7071, halfway through a quarter turn. Averaging the
    // two end matrices would instead put the point at (0.5,0.5,0), which is too short.
    const T half = std::sqrt(T(0.5));
    struct Case {
        const char* name;
        // A pointer to member, so the table can name the one field each case changes and a single
        // loop can handle them all.
        Vector3<T> ShapeTransform3D<T>::*field;
        Vector3<T> to;
        Vector3<T> point;
        Vector3<T> expected;
    };
    const Case cases[] = {
        {"position", &ShapeTransform3D<T>::position, Vector3<T>(2, 4, 6), Vector3<T>(0, 0, 0), Vector3<T>(1, 2, 3)},
        {"slerp", &ShapeTransform3D<T>::slerpRotation, Vector3<T>(0, 0, 90), Vector3<T>(1, 0, 0),
         Vector3<T>(half, half, 0)},
        {"euler", &ShapeTransform3D<T>::eulerRotation, Vector3<T>(0, 0, 90), Vector3<T>(1, 0, 0),
         Vector3<T>(half, half, 0)},
        // Close rotations blend their quaternions linearly; the result stays
        // a rotation (the point keeps its length).
        {"close slerp", &ShapeTransform3D<T>::slerpRotation, Vector3<T>(0, 0, 40), Vector3<T>(1, 0, 0),
         Vector3<T>(static_cast<T>(std::cos(20 * vek::kValuePi / 180)),
                    static_cast<T>(std::sin(20 * vek::kValuePi / 180)), 0)},
        {"scale", &ShapeTransform3D<T>::scale, Vector3<T>(3, 3, 3), Vector3<T>(1, 1, 1), Vector3<T>(2, 2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // from keeps its defaults, so the halfway value of a field is the mean of its default and
        // c.to: position (2,4,6) gives (1,2,3), and scale 3 gives (1 + 3) / 2 = 2.
        ShapeTransform3D<T> from;
        ShapeTransform3D<T> to;
        // The member access binds tighter than .*, so this reads as to.*(c.field) and sets the
        // chosen field of to.
        to.*c.field = c.to;
        Matrix4x4<T> m;
        ShapeTransform3D<T>::getInterpolatedMatrix(m, from, to, T(0.5));
        expectVectorNear(c.expected, m * c.point, tolerance);
    }
}

}  // namespace test_geometry_transforms
