// Vector2, Vector3 and Vector4: arithmetic in the element type, norms,
// angles, proximity, rotations and slerp.
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/math/vek_vector4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test_math_vector {

namespace {

// Compares through the type's own operator==, so every call site pins exact results. EXPECT_TRUE
// on a bool cannot print the components, which is why p_what has to name the step that failed.
template <typename V>
void expectVector(const V& p_actual, const V& p_expected, const char* p_what)
{
    EXPECT_TRUE(p_actual == p_expected) << p_what;
}

}  // namespace

TEST(Vector2, LengthDotAndNormalize)
{
    // A 3-4-5 triangle keeps the results exact in float: the square root of 9 + 16 is 5, and the
    // dot product with (1, 2) is 3 * 1 + 4 * 2 = 11.
    vek::Vector2<float> v(3, 4);
    EXPECT_EQ(v.getLength(), 5.0f);
    EXPECT_EQ(v.getSquaredLength(), 25.0f);
    EXPECT_EQ(v.dotProduct(vek::Vector2<float>(1, 2)), 11.0f);
    EXPECT_EQ(v.getDistance(vek::Vector2<float>(0, 0)), 5.0f);
    v.normalize();
    EXPECT_NEAR(v.x, 0.6f, 1e-7);
    EXPECT_NEAR(v.y, 0.8f, 1e-7);
    // Normalizing a zero vector must leave it at zero. Dividing by its length would give NaN
    // components, and the comparison below would then fail.
    vek::Vector2<float> zero;
    zero.normalize();
    EXPECT_TRUE(zero == vek::Vector2<float>(0, 0));

    // The integer instances have no length, angle or distance.
    vek::Vector2<int32_t> integer(3, 4);
    EXPECT_EQ(integer.getLength(), 0);
    EXPECT_EQ(integer.getAngle(), 0);
    EXPECT_EQ(integer.getDistance(vek::Vector2<int32_t>(0, 0)), 0);
    EXPECT_EQ(integer.getSquaredLength(), 25);
    // An integer Vector2 passes through normalize() unchanged. Vector3 and Vector4 behave
    // differently in the tests below, where the components 3 and 4 are divided by 5 and truncate
    // to 0.
    integer.normalize();
    EXPECT_TRUE(integer == vek::Vector2<int32_t>(3, 4));
}

TEST(Vector2, AngleInDegrees)
{
    struct Case {
        float x, y, angle;
    };
    // Angles run counter-clockwise from the positive x axis and are not negative, so (1, -1) gives
    // 315 and not -45. With x at 0 a positive y gives 90 and anything else 270, which is how the
    // zero vector also ends at 270.
    const Case cases[] = {{1, 0, 0}, {0, 1, 90}, {-1, 0, 180}, {1, -1, 315}, {0, -1, 270}, {0, 0, 270}, {1, 1, 45}};
    for (const Case& c : cases) {
        EXPECT_NEAR(vek::Vector2<float>(c.x, c.y).getAngle(), c.angle, 1e-4) << c.x << " " << c.y;
    }
    // Left of the y axis the arctangent of y / x is moved on by 180 degrees, here 45 + 180. The
    // exact comparison holds only while the conversion uses the same shortened pi and order of
    // operations.
    EXPECT_EQ(vek::Vector2<double>(-1, -1).getAngle(), std::atan(1.0) * 180.0 / 3.14159265 + 180.0);
}

TEST(Vector2, RotationInDegrees)
{
    // The cosine and sine take the element type before they are multiplied. At 90 degrees they
    // become 0 and 1, which is exact. At 45 degrees both are about 0.707 and truncate to 0, so
    // (10, 0) collapses to (0, 0) and not to (7, 7).
    vek::Vector2<int32_t> quarter(10, 0);
    quarter.rotate(90);
    expectVector(quarter, vek::Vector2<int32_t>(0, 10), "90 degrees");
    vek::Vector2<int32_t> eighth(10, 0);
    eighth.rotate(45);
    expectVector(eighth, vek::Vector2<int32_t>(0, 0), "45 degrees");
    vek::Vector2<int32_t> none(10, 3);
    none.rotate(0);
    expectVector(none, vek::Vector2<int32_t>(10, 3), "0 degrees");

    // pi is 3.14159265, so a quarter turn leaves a tiny x.
    vek::Vector2<double> unit(1, 0);
    unit.rotate(90);
    EXPECT_NE(unit.x, 0.0);
    // The expected value is half the gap between pi and 3.14159265: about 3.59e-9 / 2 = 1.795e-9,
    // because near a quarter turn the cosine equals the missing angle.
    EXPECT_NEAR(unit.x, 1.7948966e-9, 1e-15);
    EXPECT_EQ(unit.y, 1.0);

    // The cosine of a half turn is -1, which wraps to 0xFFFFFFFF in the unsigned element type. The
    // sine of about 3.6e-9 truncates to 0.
    vek::Vector2<uint32_t> half(1, 0);
    half.rotate(180);
    expectVector(half, vek::Vector2<uint32_t>(0xFFFFFFFF, 0), "180 degrees unsigned");
}

TEST(Vector2, DivisionComparisonAndNearness)
{
    vek::Vector2<float> v(4, 4);
    // Compound division skips a zero divisor, for the whole vector or per component: dividing (4,
    // 4) by (0, 2) keeps x at 4 and halves y to 2. The binary operator does not skip, so 4 / 0.0f
    // is infinite.
    v /= 0.0f;
    expectVector(v, vek::Vector2<float>(4, 4), "scalar 0");
    v /= vek::Vector2<float>(0, 2);
    expectVector(v, vek::Vector2<float>(4, 2), "component 0");
    EXPECT_TRUE(std::isinf((v / 0.0f).x));

    // Equality follows the floating-point rules per component: NaN differs from itself, and 0
    // equals -0. A bytewise comparison would get both of these wrong.
    EXPECT_FALSE(vek::Vector2<float>(NAN, 0) == vek::Vector2<float>(NAN, 0));
    EXPECT_TRUE(vek::Vector2<float>(0, 0) == vek::Vector2<float>(-0.0f, 0));
    // The points lie 1 apart. The two results fit a strict limit of twice the tolerance: 1 is not
    // below 2 * 0.5, but it is below 2 * 0.6.
    EXPECT_FALSE(vek::Vector2<float>(0, 0).isNear(vek::Vector2<float>(1, 0), 0.5f));
    EXPECT_TRUE(vek::Vector2<float>(0, 0).isNear(vek::Vector2<float>(1, 0), 0.6f));
    expectVector(-vek::Vector2<int32_t>(1, -2), vek::Vector2<int32_t>(-1, 2), "unary minus");
    // The scalar is added to both components, so y becomes 1 while x wraps from INT32_MAX to
    // INT32_MIN. Plain signed addition does not guarantee that wrap in C++.
    expectVector(vek::Vector2<int32_t>(INT32_MAX, 0) + 1, vek::Vector2<int32_t>(INT32_MIN, 1), "wrap");
    // For integers the binary operator yields 0 for a zero divisor, where a bare integer division
    // would be undefined.
    expectVector(vek::Vector2<int32_t>(7, 9) / 0, vek::Vector2<int32_t>(0, 0), "integer division by 0");
    expectVector(vek::Vector2<float>(1, 2) * vek::Vector2<float>(3, 4), vek::Vector2<float>(3, 8), "product");
}

TEST(Vector3, ProductsAndAngles)
{
    // The cross product is right-handed, and swapping the operands flips its sign.
    expectVector(vek::Vector3<float>(1, 0, 0).crossProduct(vek::Vector3<float>(0, 1, 0)), vek::Vector3<float>(0, 0, 1),
                 "x cross y");
    expectVector(vek::Vector3<float>(0, 1, 0).crossProduct(vek::Vector3<float>(1, 0, 0)),
                 vek::Vector3<float>(0, 0, -1), "y cross x");
    // The arc cosine returns a true quarter turn, but the conversion to degrees divides by the
    // shorter 3.14159265, so the double result lands about 1.03e-7 above 90. That excess is far
    // below the spacing of floats near 90, hence exactly 90.0f in the next check.
    EXPECT_EQ(vek::Vector3<double>(1, 0, 0).getAngle(vek::Vector3<double>(0, 1, 0)), 90.00000010283999);
    EXPECT_EQ(vek::Vector3<float>(1, 0, 0).getAngle(vek::Vector3<float>(0, 1, 0)), 90.0f);
    EXPECT_EQ(vek::Vector3<float>(1, 2, 3).getAngle(vek::Vector3<float>(1, 2, 3)), 0.0f);
    EXPECT_EQ(vek::Vector3<float>(0.0001f, 0, 0).getAngle(vek::Vector3<float>(0, 0.0001f, 0)), 0.0f);
    // A zero vector has no direction and the result is NaN. Callers cannot find that by comparing
    // values, only with isnan.
    EXPECT_TRUE(std::isnan(vek::Vector3<float>(1, 0, 0).getAngle(vek::Vector3<float>(0, 0, 0))));
}

TEST(Vector3, RotationsWithThePiOfEightDecimals)
{
    vek::Vector3<double> d(1, 0, 0);
    d.rotateAroundZ(90);
    expectVector(d, vek::Vector3<double>(1.7948967369654108e-09, 1, 0), "double");
    vek::Vector3<float> f(1, 0, 0);
    // The float result is the double result rounded. Taking the cosine of a float quarter turn
    // would give about -4.4e-8 instead, so the trigonometry has to stay in double.
    f.rotateAroundZ(90);
    EXPECT_EQ(f.x, 1.7948968e-09f);
    EXPECT_EQ(f.y, 1.0f);

    vek::Vector3<int32_t> quarter(1, 0, 0);
    quarter.rotateAroundZ(90);
    expectVector(quarter, vek::Vector3<int32_t>(0, 1, 0), "int quarter");
    vek::Vector3<int32_t> eighth(1, 0, 0);
    eighth.rotateAroundZ(45);
    expectVector(eighth, vek::Vector3<int32_t>(0, 0, 0), "int eighth");
    vek::Vector3<uint32_t> half(1, 0, 0);
    half.rotateAroundZ(180);
    expectVector(half, vek::Vector3<uint32_t>(4294967295u, 0, 0), "unsigned half");

    // The axis is normalized first, so (0, 0, 5) acts as (0, 0, 1). The quarter turn maps (1, 2)
    // to (-2, 1) and keeps z at 3.
    vek::Vector3<int32_t> aboutAxis(1, 2, 3);
    aboutAxis.rotateAroundAxis(90, vek::Vector3<int32_t>(0, 0, 5));
    vek::Vector3<int32_t> aboutZ(1, 2, 3);
    aboutZ.rotateAroundZ(90);
    expectVector(aboutAxis, vek::Vector3<int32_t>(-2, 1, 3), "axis (0, 0, 5)");
    expectVector(aboutZ, aboutAxis, "same as about z");
    // With a zero axis the terms built from the axis vanish and just the cosine scaling is left.
    // At 180 degrees the cosine is -1, so all three components change sign.
    vek::Vector3<int32_t> zeroAxis(1, 2, 3);
    zeroAxis.rotateAroundAxis(180, vek::Vector3<int32_t>(0, 0, 0));
    expectVector(zeroAxis, vek::Vector3<int32_t>(-1, -2, -3), "zero axis");

    // About X and Y, positive angles turn counter-clockwise seen from the axis.
    vek::Vector3<double> y(0, 1, 0);
    y.rotateAroundX(90);
    EXPECT_NEAR(y.z, 1.0, 1e-12);
    vek::Vector3<double> z(0, 0, 1);
    z.rotateAroundY(90);
    EXPECT_NEAR(z.x, 1.0, 1e-12);
}

TEST(Vector3, NormalizeDivisionAndNearness)
{
    // The quotients are truncated to the element type: 3 / 5 and 4 / 5 become 0, while 5 / 5
    // survives as 1. An integer vector therefore keeps a direction only when it lies along an
    // axis.
    vek::Vector3<int32_t> truncated(3, 4, 0);
    truncated.normalize();
    expectVector(truncated, vek::Vector3<int32_t>(0, 0, 0), "3 4 0");
    vek::Vector3<int32_t> exact(0, 5, 0);
    exact.normalize();
    expectVector(exact, vek::Vector3<int32_t>(0, 1, 0), "0 5 0");
    vek::Vector3<int32_t> zero;
    zero.normalize();
    expectVector(zero, vek::Vector3<int32_t>(), "zero");
    // Unlike the integer Vector2, an integer Vector3 does report its length.
    EXPECT_EQ(vek::Vector3<int32_t>(3, 4, 0).getLength(), 5);

    vek::Vector3<float> v(8, 8, 8);
    v /= 0.0f;
    expectVector(v, vek::Vector3<float>(8, 8, 8), "scalar 0");
    v /= vek::Vector3<float>(2, 0, 4);
    expectVector(v, vek::Vector3<float>(4, 8, 2), "component 0");

    // The same limit of twice the tolerance fits here: a distance of 4 is not below 2 * 2, but it
    // is below 2 * 3.
    EXPECT_FALSE(vek::Vector3<int32_t>(0, 0, 0).isNear(vek::Vector3<int32_t>(4, 0, 0), 2));
    EXPECT_TRUE(vek::Vector3<int32_t>(0, 0, 0).isNear(vek::Vector3<int32_t>(4, 0, 0), 3));

    // Negating 0 must set the sign bit, which subtracting from 0 would not do. The equality check
    // cannot see this because 0 and -0 compare equal, hence signbit.
    vek::Vector3<float> negated = -vek::Vector3<float>(0, 1, -2);
    EXPECT_TRUE(std::signbit(negated.x));
    EXPECT_TRUE(negated == vek::Vector3<float>(0, -1, 2));
}

TEST(Vector4, SlerpOfQuaternions)
{
    typedef vek::Vector4<float> Q;
    Q identity(0, 0, 0, 1);
    // Halfway from the identity to a half turn about z is a quarter turn, whose quaternion holds
    // the sine and cosine of 45 degrees in z and w.
    Q half = identity.slerp(Q(0, 0, 1, 0), 0.5f);
    EXPECT_EQ(half.z, 0.70710677f);
    EXPECT_EQ(half.w, 0.70710677f);
    EXPECT_EQ(half.x, 0.0f);
    expectVector(identity.slerp(Q(0, 0, 1, 0), 0.0f), identity, "t 0");
    expectVector(identity.slerp(Q(0, 0, 1, 0), 1.0f), Q(0, 0, 1, 0), "t 1");
    // A quaternion and its negative describe the same rotation. The negative dot product makes
    // slerp flip one operand, so it stays at the identity and does not travel between the two
    // signs.
    expectVector(identity.slerp(Q(0, 0, 0, -1), 0.5f), identity, "opposite sign");
    // With a dot product of 0.995 the inputs are close enough for plain linear blending: z is 0.1
    // / 2 and w is (1 + 0.995) / 2 = 0.9975. The result is not normalized again, so its length is
    // slightly below 1.
    Q close = identity.slerp(Q(0, 0, 0.1f, 0.995f), 0.5f);
    EXPECT_EQ(close.z, 0.05f);
    EXPECT_EQ(close.w, 0.9975f);
    expectVector(Q(1, 2, 3, 4).slerp(Q(1, 2, 3, 4), 7.0f), Q(1, 2, 3, 4), "itself");
    // The NaN also reaches the dot product. Weights derived from that would spoil every component,
    // yet w stays 1, so this case has to take its weights from t alone.
    Q withNaN = Q(NAN, 0, 0, 1).slerp(Q(0, 0, 0, 1), 0.25f);
    EXPECT_TRUE(std::isnan(withNaN.x));
    EXPECT_EQ(withNaN.w, 1.0f);
}

TEST(Vector4, AnglesRotationsAndNorms)
{
    // Rounding leaves the cosine about 6.4e-8 below 1, and the arc cosine is so steep there that
    // this already means 0.02 degrees. For the components in the next check the cosine rounds to
    // above 1, outside the arc cosine's domain, which gives NaN.
    EXPECT_EQ(vek::Vector4<float>(1, 2, 3, 4).getAngle(vek::Vector4<float>(1, 2, 3, 4)), 0.020431112f);
    EXPECT_TRUE(std::isnan(vek::Vector4<float>(0.7f, 0.1f, 0.2f, 0.5f).getAngle(vek::Vector4<float>(0.7f, 0.1f, 0.2f, 0.5f))));
    EXPECT_EQ(vek::Vector4<double>(1, 0, 0, 0).getAngle(vek::Vector4<double>(0, 1, 0, 0)), 90.00000010283999);

    // Both ways of turning by 60 degrees keep w and agree except in the last digits, because their
    // formulas round differently. Each result is therefore pinned separately.
    vek::Vector4<double> aboutZ(1, 0, 0, 1);
    aboutZ.rotateAroundZ(60);
    expectVector(aboutZ, vek::Vector4<double>(0.500000001036284, 0.8660254031861399, 0, 1), "rotateAroundZ");
    vek::Vector4<double> aboutAxis(1, 0, 0, 1);
    aboutAxis.rotateAroundAxis(60, vek::Vector3<double>(0, 0, 1));
    expectVector(aboutAxis, vek::Vector4<double>(0.5000000010362841, 0.8660254031861397, 0, 1), "rotateAroundAxis");

    // Nearness looks at x, y and z only; a difference of 100 in w does not count. Normalization
    // just below does include w, dividing (3, 4) in z and w by 5.
    EXPECT_TRUE(vek::Vector4<float>(0, 0, 0, 0).isNear(vek::Vector4<float>(0, 0, 0, 100), 1));
    vek::Vector4<double> unit(0, 0, 3, 4);
    unit.normalize();
    expectVector(unit, vek::Vector4<double>(0, 0, 0.6, 0.8), "double normalize");
    vek::Vector4<int32_t> integer(0, 0, 3, 4);
    integer.normalize();
    expectVector(integer, vek::Vector4<int32_t>(0, 0, 0, 0), "int normalize");
    vek::Vector4<float> divided(8, 8, 8, 8);
    divided /= vek::Vector4<float>(2, 0, 4, 8);
    expectVector(divided, vek::Vector4<float>(4, 8, 2, 1), "component 0");
}

TEST(Vector4, MemberAccessByPath)
{
    vek::Vector4<double> v(1, 2, 3, 4);
    vek::VariableTypeEnum type;
    void* address;
    // The outputs hold no value until a lookup succeeds, so a failure must end the test before
    // they are read. The address points into v itself, not at a copy.
    ASSERT_TRUE(v.findMemberByPath(vek::String("w"), type, address));
    EXPECT_EQ(type, vek::VEK_VARIABLE_DOUBLE);
    EXPECT_EQ(address, &v.w);
    // A trailing dot with nothing behind it still resolves to the member, whereas "x.y" below
    // fails because a scalar has no members of its own.
    ASSERT_TRUE(v.findMemberByPath(vek::String("w."), type, address));
    EXPECT_EQ(address, &v.w);
    EXPECT_FALSE(v.findMemberByPath(vek::String("v"), type, address));
    vek::Vector3<float> three;
    ASSERT_TRUE(three.findMemberByPath(vek::String("z"), type, address));
    EXPECT_EQ(type, vek::VEK_VARIABLE_FLOAT);
    EXPECT_FALSE(three.findMemberByPath(vek::String("w"), type, address));
    EXPECT_FALSE(three.findMemberByPath(vek::String("x.y"), type, address));
}

}  // namespace test_math_vector
