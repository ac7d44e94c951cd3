// The shared shape of the value types (type codes and names, member access by
// path, serialization passes) and the small types Scalar, Rational, Complex.
#include "vek_common/graphics/vek_color.h"
#include "vek_common/math/vek_complex.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_rational.h"
#include "vek_common/math/vek_scalar.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/math/vek_vector4.h"

#include "vek_common/vek_test_value_serializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace test_math_value_types {

namespace {

using vek_test::RecordingValueSerializer;
using vek_test::ReplayDeserializer;
using vek_test::toText;
using vek_test::ValueMap;

// Fetches the name through the static accessor, so no object is needed, and converts it to a
// standard string for comparison.
template <typename X>
std::string typeName()
{
    return toText(X::getClassNameStatic());
}

}  // namespace

// The checks run at compile time. The typed null pointers serve only to select an overload; a
// dereference would not be a constant expression and would fail to compile.
TEST(ValueTypeProtocol, TypeCodesFollowTheElementOrder)
{
    // Each vector size covers six consecutive codes, with uint32 at offset 0, uint64 at 2, int64
    // at 3 and double at 5. Vector3 begins at 19, so its int64 form is 22; Vector4 begins at 25,
    // so its uint64 form is 27.
    static_assert(vek_getVariableType(static_cast<const vek::Vector2<uint32_t>*>(nullptr)) == 13);
    static_assert(vek_getVariableType(static_cast<const vek::Vector2<double>*>(nullptr)) == 18);
    static_assert(vek_getVariableType(static_cast<const vek::Vector3<uint32_t>*>(nullptr)) == 19);
    static_assert(vek_getVariableType(static_cast<const vek::Vector3<int64_t>*>(nullptr)) == 22);
    static_assert(vek_getVariableType(static_cast<const vek::Vector4<uint64_t>*>(nullptr)) == 27);
    static_assert(vek_getVariableType(static_cast<const vek::Vector4<double>*>(nullptr)) == 30);
    // Matrices and colours exist here for float and double alone, so each takes two codes, float
    // first.
    static_assert(vek_getVariableType(static_cast<const vek::Matrix3x3<float>*>(nullptr)) == 31);
    static_assert(vek_getVariableType(static_cast<const vek::Matrix3x3<double>*>(nullptr)) == 32);
    static_assert(vek_getVariableType(static_cast<const vek::Matrix4x4<float>*>(nullptr)) == 33);
    static_assert(vek_getVariableType(static_cast<const vek::Matrix4x4<double>*>(nullptr)) == 34);
    static_assert(vek_getVariableType(static_cast<const vek::ColorRGB<float>*>(nullptr)) == 71);
    static_assert(vek_getVariableType(static_cast<const vek::ColorRGB<double>*>(nullptr)) == 72);
    static_assert(vek_getVariableType(static_cast<const vek::ColorRGBA<float>*>(nullptr)) == 73);
    static_assert(vek_getVariableType(static_cast<const vek::ColorRGBA<double>*>(nullptr)) == 74);
    // bool_t is uint8_t.
    static_assert(vek_getVariableType(static_cast<const bool_t*>(nullptr)) == 3);
    // Plain, trivially copyable layouts without padding.
    static_assert(sizeof(vek::Vector3<float>) == 12 && sizeof(vek::Vector4<double>) == 32);
    // Twenty bytes is exactly five floats, so no padding is hidden in the stop type.
    static_assert(sizeof(vek::Matrix4x4<float>) == 64 && sizeof(vek::ColorRGBAStop<float>) == 20);
    static_assert(std::is_trivially_copyable_v<vek::Matrix4x4<double>>);
}

TEST(ValueTypeProtocol, TypeNamesAreBuiltOnceWithTheElementWord)
{
    EXPECT_EQ(typeName<vek::Scalar<uint64_t>>(), "Scalar{uint64}");
    EXPECT_EQ(typeName<vek::Scalar<int32_t>>(), "Scalar{int32}");
    EXPECT_EQ(typeName<vek::Rational<int64_t>>(), "Rational{int64}");
    EXPECT_EQ(typeName<vek::Complex<float>>(), "Complex{float}");
    EXPECT_EQ(typeName<vek::Vector2<float>>(), "Vector2{float}");
    EXPECT_EQ(typeName<vek::Vector3<uint32_t>>(), "Vector3{uint32}");
    EXPECT_EQ(typeName<vek::Vector4<int64_t>>(), "Vector4{int64}");
    EXPECT_EQ(typeName<vek::Matrix3x3<float>>(), "Matrix3x3{float}");
    EXPECT_EQ(typeName<vek::Matrix4x4<double>>(), "Matrix4x4{double}");
    EXPECT_EQ(typeName<vek::ColorRGB<double>>(), "ColorRGB{double}");
    EXPECT_EQ(typeName<vek::ColorRGBAStop<double>>(), "ColorRGBAStop{double}");
    const vek::String& first = vek_getVariableTypeName(static_cast<const vek::Vector2<int32_t>*>(nullptr));
    // Addresses are compared, not text: repeated calls and the class's own accessor must return
    // one shared String object.
    EXPECT_EQ(&first, &vek_getVariableTypeName(static_cast<const vek::Vector2<int32_t>*>(nullptr)));
    EXPECT_EQ(&first, &vek::Vector2<int32_t>::getClassNameStatic());
}

// Names must match whole and in the same case; a trailing dot is tolerated, but a further member
// or an index after a scalar member is not. A null address in the table marks a path that must be
// rejected.
TEST(ValueTypeProtocol, MemberAccessByPath)
{
    vek::Vector2<float> vector(1.5f, -2.0f);
    struct Case {
        const char* path;
        void* address;
    };
    const Case cases[] = {
        {"x", &vector.x}, {"y", &vector.y}, {"x.", &vector.x}, {"", nullptr},   {"x.y", nullptr},
        {".x", nullptr},  {"z", nullptr},   {"X", nullptr},    {"x[0]", nullptr}, {"xy", nullptr},
    };
    for (const Case& c : cases) {
        // Both outputs are reset for each case, so a result left from an earlier path cannot pass,
        // and a rejected path can be shown to leave them untouched.
        vek::VariableTypeEnum type = vek::VEK_VARIABLE_NONE;
        void* address = nullptr;
        bool_t found = vector.findMemberByPath(vek::String(c.path), type, address);
        EXPECT_EQ(found, c.address != nullptr) << c.path;
        if (c.address != nullptr) {
            EXPECT_EQ(address, c.address) << c.path;
            EXPECT_EQ(type, vek::VEK_VARIABLE_FLOAT) << c.path;
        } else {
            EXPECT_EQ(type, vek::VEK_VARIABLE_NONE) << c.path;
            EXPECT_EQ(address, nullptr) << c.path;
        }
    }
    // Writing through the address shows in the value; a bad path changed nothing.
    vek::VariableTypeEnum type;
    void* address;
    // The two outputs start uninitialized here. ASSERT_TRUE leaves the test on failure, so the
    // write below happens only with an address that was set.
    ASSERT_TRUE(vector.findMemberByPath(vek::String("y"), type, address));
    *static_cast<float*>(address) = 7.0f;
    EXPECT_TRUE(vector == vek::Vector2<float>(1.5f, 7.0f));

    vek::Scalar<uint64_t> scalar(5);
    ASSERT_TRUE(scalar.findMemberByPath(vek::String("v"), type, address));
    EXPECT_EQ(type, vek::VEK_VARIABLE_UINT64);
    vek::Rational<int32_t> rational(1, 2);
    ASSERT_TRUE(rational.findMemberByPath(vek::String("d"), type, address));
    EXPECT_EQ(address, &rational.d);
    EXPECT_EQ(type, vek::VEK_VARIABLE_INT32);
    vek::Complex<double> complex(1, 2);
    ASSERT_TRUE(complex.findMemberByPath(vek::String("i"), type, address));
    EXPECT_EQ(address, &complex.i);
    EXPECT_EQ(type, vek::VEK_VARIABLE_DOUBLE);
    EXPECT_FALSE(complex.findMemberByPath(vek::String("n"), type, address));
}

TEST(ValueTypeProtocol, DefaultsAndSelfAssignment)
{
    vek::Rational<int64_t> rational;
    // The default denominator is 0, not 1, so a default value is not the number zero in fraction
    // form.
    EXPECT_TRUE(rational == vek::Rational<int64_t>(0, 0));
    vek::Complex<float> complex;
    EXPECT_TRUE(complex == vek::Complex<float>(0, 0));
    vek::Vector4<int32_t> vector(1, 2, 3, 4);
    vek::Vector4<int32_t>& alias = vector;
    // Assigning through an alias makes source and destination the same object, and the four
    // components must survive it.
    vector = alias;
    EXPECT_TRUE(vector == vek::Vector4<int32_t>(1, 2, 3, 4));
    // Releasing brings the vector back to its default-constructed state.
    vector.release_This();
    EXPECT_TRUE(vector == vek::Vector4<int32_t>());
    vek::Scalar<double> scalar;
    EXPECT_EQ(scalar.v, 0.0);
    vek::Vector3<uint32_t> unsignedVector(1, 2, 3);
    EXPECT_TRUE(vek_duplicateValue(unsignedVector) == unsignedVector);
    EXPECT_EQ(vek_duplicateValue(vek::Scalar<uint32_t>(9)).v, 9u);
}

TEST(ValueTypeSerialization, BinaryEncodingsGetEveryMemberInOnePass)
{
    vek::Vector2<double> vector(0.25, -3.0);
    RecordingValueSerializer binary(true);
    bool_t flag = 0;
    // A binary encoding receives both members in declaration order from a single call, each
    // written as an attribute.
    ASSERT_TRUE(vector.writeSerialized(&binary, 0, flag));
    EXPECT_EQ(binary.m_calls, (std::vector<std::string>{"writeSingleDoubleVariable x=0.25 attr",
                                                        "writeSingleDoubleVariable y=-3 attr"}));
    EXPECT_TRUE(binary.m_unexpected.empty());

    RecordingValueSerializer header(true);
    // With the header argument set, the same walk over the members emits names without values, in
    // the same order as the data.
    ASSERT_TRUE(vector.writeSerialized(&header, 1, flag));
    EXPECT_EQ(header.m_calls, (std::vector<std::string>{"writeHeaderSingleDoubleVariable x",
                                                        "writeHeaderSingleDoubleVariable y"}));
}

TEST(ValueTypeSerialization, TextEncodingsGetAttributesInTheFirstPass)
{
    vek::Vector2<double> vector(0.25, -3.0);
    RecordingValueSerializer text(false);
    bool_t flag = 0;
    // The second argument selects the attribute pass. Both members are written there, so the
    // following pass adds nothing and the count stays at 2.
    ASSERT_TRUE(vector.writeSerialized_This(&text, 1, 0, flag));
    EXPECT_EQ(text.m_calls.size(), 2u);
    ASSERT_TRUE(vector.writeSerialized_This(&text, 0, 0, flag));
    EXPECT_EQ(text.m_calls.size(), 2u);

    RecordingValueSerializer both(false);
    // The public entry point runs both passes itself and must produce the same calls as the two
    // made by hand.
    ASSERT_TRUE(vector.writeSerialized(&both, 0, flag));
    EXPECT_EQ(both.m_calls, text.m_calls);
}

TEST(ValueTypeSerialization, WritingStopsAtTheFirstFailingCall)
{
    vek::Vector3<int32_t> vector(1, 2, 3);
    RecordingValueSerializer failing(true);
    // The index counts from zero, so the second call fails. It is still recorded, which gives two
    // calls; the third member is never attempted and the failure reaches the caller.
    failing.m_failAt = 1;
    bool_t flag = 0;
    EXPECT_FALSE(vector.writeSerialized(&failing, 0, flag));
    EXPECT_EQ(failing.m_calls.size(), 2u);

    // In a text encoding a failing first pass skips the second.
    vek::Matrix3x3<float> matrix;
    RecordingValueSerializer text(false);
    // A matrix writes its elements with one array call, so index 0 is the one call there is to
    // fail.
    text.m_failAt = 0;
    EXPECT_FALSE(matrix.writeSerialized(&text, 0, flag));
    EXPECT_EQ(text.m_calls.size(), 1u);
}

TEST(ValueTypeSerialization, RoundTripsThroughTheRecordedValues)
{
    // The values are chosen to expose lossy conversion: the scalar needs more than 32 bits,
    // UINT64_MAX fits neither a signed 64-bit integer nor a double, and 0.1f has no exact binary
    // form, so its text needs enough digits.
    vek::Scalar<int64_t> scalar(-123456789012345);
    vek::Rational<int32_t> rational(30000, 1001);
    vek::Complex<float> complex(0.1f, -2.5f);
    vek::Vector4<uint64_t> vector(1, 2, UINT64_MAX, 4);
    auto roundTrip = [](auto p_value) {
        RecordingValueSerializer recorder(true);
        bool_t recordFlag = 0;
        EXPECT_TRUE(p_value.writeSerialized(&recorder, 0, recordFlag));
        ReplayDeserializer reader(recorder.m_values);
        // The copy starts from defaults that differ from the recorded values, so equality
        // afterwards has to come from the reader.
        decltype(p_value) copy;
        EXPECT_TRUE(copy.readSerialized(&reader));
        EXPECT_TRUE(reader.m_unexpected.empty());
        return copy;
    };
    EXPECT_TRUE(roundTrip(scalar) == scalar);
    EXPECT_TRUE(roundTrip(rational) == rational);
    EXPECT_TRUE(roundTrip(complex) == complex);
    EXPECT_TRUE(roundTrip(vector) == vector);
}

TEST(ValueTypeSerialization, ReadingKeepsAbsentMembersAndStopsAtAFailure)
{
    vek::Vector2<float> vector(1, 2);
    // With y absent, x is replaced, y keeps its 2, and reading still reports success.
    ReplayDeserializer lacksY(ValueMap{{"x", "5"}});
    EXPECT_TRUE(vector.readSerialized(&lacksY));
    EXPECT_TRUE(vector == vek::Vector2<float>(5, 2));

    vek::Vector3<float> partial(1, 2, 3);
    ReplayDeserializer failsOnY(ValueMap{{"x", "7"}, {"y", "8"}, {"z", "9"}});
    failsOnY.m_failOn = "y";
    EXPECT_FALSE(partial.readSerialized(&failsOnY));
    // Reading is not rolled back: x was already stored as 7 when y failed, y keeps its old value,
    // and z is never requested. A caller that gets a failure may therefore hold a partly updated
    // value.
    EXPECT_TRUE(partial == vek::Vector3<float>(7, 2, 3));
    EXPECT_EQ(failsOnY.m_reads, (std::vector<std::string>{"x", "y"}));
}

TEST(Scalar, ArithmeticOfTheElementType)
{
    vek::Scalar<uint32_t> seven(7);
    EXPECT_EQ((seven / 2u).v, 3u);
    // Unsigned subtraction wraps modulo 2^32, so 7 - 8 becomes the largest value.
    EXPECT_EQ((seven - vek::Scalar<uint32_t>(8)).v, 0xFFFFFFFFu);
    EXPECT_EQ((seven * 3u).v, 21u);
    vek::Scalar<uint32_t> unchanged(7);
    // For integers, in-place division by zero is ignored, both with a plain number and with
    // another Scalar; real division would be undefined.
    unchanged /= 0u;
    EXPECT_EQ(unchanged.v, 7u);
    unchanged /= vek::Scalar<uint32_t>(0);
    EXPECT_EQ(unchanged.v, 7u);
    unchanged /= vek::Scalar<uint32_t>(2);
    EXPECT_EQ(unchanged.v, 3u);

    vek::Scalar<int32_t> largest(INT32_MAX);
    // Signed overflow is undefined in plain C++, yet these operators must wrap: the largest value
    // plus 1 becomes the smallest, and negating the smallest, or dividing it by -1, gives it back.
    EXPECT_EQ((largest + 1).v, INT32_MIN);
    EXPECT_EQ((-vek::Scalar<int32_t>(INT32_MIN)).v, INT32_MIN);
    EXPECT_EQ((vek::Scalar<int32_t>(INT32_MIN) / -1).v, INT32_MIN);
    // The binary operator gives 0 for an integer zero divisor, whereas the in-place form above
    // keeps the left value. Replacing one with the other changes results.
    EXPECT_EQ((vek::Scalar<int64_t>(9) / 0).v, 0);

    vek::Scalar<double> half(0.5);
    // Floating-point elements are not guarded against zero, so the usual infinity appears.
    EXPECT_TRUE(std::isinf((half / 0.0).v));
    EXPECT_TRUE(vek::Scalar<double>(0.0) == vek::Scalar<double>(-0.0));
    EXPECT_FALSE(vek::Scalar<double>(NAN) == vek::Scalar<double>(NAN));
    EXPECT_TRUE(vek::Scalar<double>(NAN) != vek::Scalar<double>(NAN));
}

TEST(Rational, EqualityWithoutReduction)
{
    EXPECT_TRUE(vek::Rational<int32_t>(1, 2) == vek::Rational<int32_t>(1, 2));
    // Numerator and denominator are compared one by one, so equal fractions in different terms
    // count as different.
    EXPECT_TRUE(vek::Rational<int32_t>(1, 2) != vek::Rational<int32_t>(2, 4));
    EXPECT_TRUE(vek::Rational<int64_t>() == vek::Rational<int64_t>(0, 0));
}

TEST(Complex, ComponentWiseArithmeticAndPolarValues)
{
    vek::Complex<float> z(3, 4);
    EXPECT_EQ(z.getModulus(), 5.0f);
    vek::Complex<float> product = z * vek::Complex<float>(2, 3);
    // Multiplication works per component: 3 * 2 and 4 * 3. The algebraic complex product would be
    // (-6, 17).
    EXPECT_TRUE(product == vek::Complex<float>(6, 12));
    vek::Complex<float> conjugate = z;
    conjugate.conjugate();
    EXPECT_TRUE(conjugate == vek::Complex<float>(3, -4));
    vek::Complex<float> unit = z;
    unit.normalize();
    EXPECT_NEAR(unit.r, 0.6f, 1e-7);
    EXPECT_NEAR(unit.i, 0.8f, 1e-7);
    EXPECT_EQ(z.dotProduct(vek::Complex<float>(1, 2)), 11.0f);
    EXPECT_EQ(z.getDistance(vek::Complex<float>(0, 0)), 5.0f);
    vek::Complex<float> divided(4, 4);
    divided /= vek::Complex<float>(0, 2);
    // Division is per component as well, and a zero divisor leaves its component alone: 4 stays 4,
    // and 4 / 2 is 2.
    EXPECT_TRUE(divided == vek::Complex<float>(4, 2));

    struct Case {
        double r, i, argument;
    };
    // The left half-plane and the imaginary axis use pi cut to eight decimals, while (1, 1) gives
    // the full-precision arctangent. When r is 0, a positive i gives the positive quarter turn and
    // anything else the negative one, so the origin yields -1.570796325 where atan2 would give 0.
    const Case cases[] = {
        {1, 1, 0.78539816339744828}, {-1, 0, 3.14159265}, {0, 2, 1.570796325}, {0, -2, -1.570796325}, {0, 0, -1.570796325},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(vek::Complex<double>(c.r, c.i).getArgument(), c.argument) << c.r << " " << c.i;
    }
    // In float the shortened constant rounds to the same value as pi itself.
    EXPECT_EQ(vek::Complex<float>(0, 1).getArgument(), 1.5707964f);
    EXPECT_EQ(vek::Complex<float>(-1, 0).getArgument(), 3.1415927f);

    vek::Complex<double> rotated(1, 0);
    // The angle is in radians, unlike the degrees of the matrix builders, and a positive one turns
    // the real axis towards the imaginary axis.
    rotated.rotate(1.5707963267948966);
    EXPECT_NEAR(rotated.r, 0.0, 1e-15);
    EXPECT_EQ(rotated.i, 1.0);
    vek::Complex<double> still(2, 3);
    still.rotate(0);
    EXPECT_TRUE(still == vek::Complex<double>(2, 3));
    // The points are 1 apart, yet count as near at 0.6 and not at 0.5. The tolerance is thus not a
    // plain limit on the distance; both results fit a distance strictly below twice the tolerance.
    EXPECT_TRUE(vek::Complex<double>(0, 0).isNear(vek::Complex<double>(1, 0), 0.6));
    EXPECT_FALSE(vek::Complex<double>(0, 0).isNear(vek::Complex<double>(1, 0), 0.5));
}

TEST(Complex, MandelbrotEscapeCount)
{
    // The origin never escapes, so the result is the iteration limit itself.
    EXPECT_EQ(vek_getMandelbrotEscapeCount(50, 0.0, 0.0), 50);
    EXPECT_EQ(vek_getMandelbrotEscapeCount(50, 1.5, 0.0), 1);
    EXPECT_EQ(vek_getMandelbrotEscapeCount(50, 2.0, 0.0), 0);
    EXPECT_EQ(vek_getMandelbrotEscapeCount(0, 2.0, 0.0), 0);
    // A negative limit allows no steps and gives 0, not the limit.
    EXPECT_EQ(vek_getMandelbrotEscapeCount(-3, 0.0, 0.0), 0);
}

}  // namespace test_math_value_types
