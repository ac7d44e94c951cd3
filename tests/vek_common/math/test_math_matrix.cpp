// Matrix3x3 and Matrix4x4: element access, products, builders, projections,
// inversion, decomposition, member paths and serialization.
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_matrix4x4.h"

#include "vek_common/vek_test_value_serializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace test_math_matrix {

namespace {

// Elements are stored column by column, at v[c * 4 + r] in a 4x4 matrix and v[c * 3 + r] in a 3x3
// one, so constructor arguments read as columns and a translation sits in the last ones. Default
// construction gives the identity, which the tests use both as a starting value and as an expected
// result.
typedef vek::Matrix3x3<float> M3f;
typedef vek::Matrix3x3<double> M3d;
typedef vek::Matrix4x4<float> M4f;
typedef vek::Matrix4x4<double> M4d;

// Compares in storage order with an absolute tolerance, so a reported element 12 of a 4x4 matrix
// means column 3, row 0. The checks are non-fatal, so one run reports each differing element, and
// a NaN on either side fails.
template <typename M>
void expectNear(const M& p_actual, const M& p_expected, double p_tolerance, const char* p_what)
{
    for (uint32_t k = 0; k < M::kElementCount; ++k) {
        EXPECT_NEAR(p_actual.v[k], p_expected.v[k], p_tolerance) << p_what << " element " << k;
    }
}

// The generator is taken by reference so that successive calls continue one sequence; a copy would
// hand out the same matrix each time. Callers seed it with constants, which keeps a failing round
// repeatable.
M4d randomMatrix(std::mt19937& p_random)
{
    std::uniform_real_distribution<double> value(-4.0, 4.0);
    M4d m;
    for (double& element : m.v) {
        element = value(p_random);
    }
    return m;
}

}  // namespace

TEST(Matrix, IdentityElementsRowsAndColumns)
{
    M3f m3;
    EXPECT_TRUE(m3 == M3f(1, 0, 0, 0, 1, 0, 0, 0, 1));
    M4d m4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    // Releasing returns the matrix to the identity, not to zeros; setZero below clears the
    // diagonal too.
    m4.release_This();
    EXPECT_TRUE(m4 == M4d());
    m4.setZero();
    for (double element : m4.v) {
        EXPECT_EQ(element, 0.0);
    }

    M4f m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    // Row 1 gathers v[1], v[5], v[9] and v[13], while column 3 is the contiguous run v[12] to
    // v[15].
    EXPECT_TRUE(m.getRow(1) == vek::Vector4<float>(2, 6, 10, 14));
    EXPECT_TRUE(m.getColumn(3) == vek::Vector4<float>(13, 14, 15, 16));
    // An index past the last row or column yields a default-constructed vector instead of reading
    // outside the array.
    EXPECT_TRUE(m.getRow(4) == vek::Vector4<float>());
    EXPECT_TRUE(m.getColumn(9) == vek::Vector4<float>());
    EXPECT_EQ(m.getElement(15), 16.0f);
    EXPECT_EQ(m.getElement(16), 0.0f);
    // Index 16 is one past the end: reading it gave 0, and writing it must change nothing, which
    // the full comparison below confirms.
    m.setElement(16, 99);
    m.setElement(0, -1);
    EXPECT_TRUE(m == M4f(-1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16));
    EXPECT_TRUE(M3f(1, 2, 3, 4, 5, 6, 7, 8, 9).getRow(2) == vek::Vector3<float>(3, 6, 9));
}

TEST(Matrix, ScalarDivisionAndComparison)
{
    M4d m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    // Dividing by zero leaves the matrix as it was, even for floating-point elements, where plain
    // division would give infinities.
    EXPECT_TRUE(m / 0.0 == m);
    EXPECT_TRUE(m / 1.0 == m);
    EXPECT_TRUE(m * 1.0 == m);
    EXPECT_EQ((m / 4.0).v[3], 1.0);
    EXPECT_EQ((-m).v[0], -1.0);
    // Equality is numeric and not bytewise: -0.0 matches 0.0 although the bit patterns differ, and
    // below a NaN element makes a matrix unequal even to itself.
    M4d negativeZero = M4d();
    negativeZero.v[1] = -0.0;
    EXPECT_TRUE(negativeZero == M4d());
    M4d withNaN;
    withNaN.v[5] = NAN;
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
    EXPECT_TRUE(m + m - m == m);
}

// Checks the product against the textbook sum, against applying b and then a to a point, and
// against in-place multiplication. The round number switches the affine form on and off: round 0
// has neither operand affine, round 1 only a, round 2 only b, round 3 both, and then the cycle
// repeats.
TEST(Matrix, ProductsApplyTheRightOperandFirst)
{
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        M4d a = randomMatrix(random);
        M4d b = randomMatrix(random);
        // Affine operands take the short cut; the result is the full product.
        if (round % 2 == 1) {
            // The bottom row lies at v[3], v[7], v[11] and v[15]; setting it to 0, 0, 0, 1 is what
            // makes a matrix affine.
            a.v[3] = a.v[7] = a.v[11] = 0;
            a.v[15] = 1;
        }
        if (round % 4 >= 2) {
            b.v[3] = b.v[7] = b.v[11] = 0;
            b.v[15] = 1;
        }
        M4d product = a * b;
        for (uint32_t r = 0; r < 4; ++r) {
            for (uint32_t c = 0; c < 4; ++c) {
                double sum = 0;
                for (uint32_t k = 0; k < 4; ++k) {
                    // Row r of a meets column c of b, which is why a's index steps by 4 and b's by
                    // 1.
                    sum += a.v[k * 4 + r] * b.v[c * 4 + k];
                }
                EXPECT_NEAR(product.v[c * 4 + r], sum, 1e-12) << round;
            }
        }
        vek::Vector4<double> point(0.5, -1, 2, 1);
        vek::Vector4<double> viaProduct = product * point;
        vek::Vector4<double> stepwise = a * (b * point);
        EXPECT_NEAR(viaProduct.x, stepwise.x, 1e-12);
        EXPECT_NEAR(viaProduct.w, stepwise.w, 1e-12);
        M4d self = a;
        // Here the operand is also the destination, so the product must not read elements it has
        // already overwritten. The comparison is exact because both sides should do the same
        // arithmetic.
        self *= self;
        EXPECT_TRUE(self == a * a);
    }
}

// Pins down which terms the affine path leaves out. In IEEE arithmetic 0 * INFINITY is NaN, so a
// skipped term and a computed one give visibly different results.
TEST(Matrix, AffineShortCutKeepsSkippedNonFiniteFactorsOut)
{
    M4d b(INFINITY, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    M4d product = M4d() * b;
    // Element 3 is the bottom row of the identity times the first column of b. The full sum 0 *
    // INFINITY + 0 * 1 + 0 * 2 + 1 * 3 would be NaN; the short cut copies the 3.
    EXPECT_EQ(product.v[3], 3.0);
    // -0 is 0 in the affine test; a NaN is not.
    M4d negativeZero;
    negativeZero.v[7] = -0.0;
    EXPECT_EQ((negativeZero * b).v[3], 3.0);
    M4d withNaN;
    withNaN.v[11] = NAN;
    EXPECT_TRUE(std::isnan((withNaN * b).v[3]));
    M4f affineRight;
    affineRight.v[12] = INFINITY;
    M4f left;
    left.v[3] = NAN;
    // An affine right operand must not hide the left one's bottom row: element 3 includes NaN * 1
    // and stays NaN.
    EXPECT_TRUE(std::isnan((left * affineRight).v[3]));
    M4f finiteLeft(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, INFINITY, 14, 15, 16);
    // The full sum for element 0 would include v[12] * 0, which is INFINITY * 0 and so NaN. With
    // an affine right operand that term is skipped and 1 remains.
    EXPECT_EQ((finiteLeft * M4f()).v[0], 1.0f);
    M3d b3(INFINITY, 1, 2, 3, 4, 5, 6, 7, 8);
    EXPECT_EQ((M3d() * b3).v[2], 2.0);
    M4d a(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    a.v[12] = INFINITY;
    vek::Vector4<double> point = a * vek::Vector4<double>(1, 2, 3, 0.5);
    // v[12] contributes to x alone, so w keeps the value 0.5 given by the bottom row.
    EXPECT_EQ(point.w, 0.5);
}

TEST(Matrix, Builders3x3)
{
    M3d rotation;
    rotation.setRotation(90);
    vek::Vector2<double> turned = rotation * vek::Vector2<double>(1, 0);
    // The expected cosine uses pi cut to eight decimals, so at 90 degrees it is about 1.8e-9 and
    // not zero. The sine is close enough to 1 to round to it exactly. A more precise constant
    // would break this comparison.
    EXPECT_EQ(turned.x, std::cos(90 * 3.14159265 / 180.0));
    EXPECT_NE(turned.x, 0.0);
    EXPECT_EQ(turned.y, -1.0);

    M3f translation;
    translation.setTranslation(vek::Vector2<float>(5, 6));
    EXPECT_TRUE(translation * vek::Vector2<float>(1, 2) == vek::Vector2<float>(6, 8));
    // Embedding moves the translation from the third column to the fourth and fills the z row and
    // column from the identity.
    M4f embedded(translation);
    EXPECT_EQ(embedded.v[12], 5.0f);
    EXPECT_EQ(embedded.v[13], 6.0f);
    EXPECT_EQ(embedded.v[14], 0.0f);
    EXPECT_TRUE(embedded == M4f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1));

    // Post-multiplication: the scale acts before the translation.
    M3f transform;
    transform.setTranslation(vek::Vector2<float>(10, 0));
    transform.scale(vek::Vector2<float>(2, 3));
    // (1, 1) is scaled to (2, 3) and then moved to (12, 3); translating first would give (22, 3).
    EXPECT_TRUE(transform * vek::Vector2<float>(1, 1) == vek::Vector2<float>(12, 3));
    M3f uniform;
    uniform.setTranslation(vek::Vector2<float>(1, 1));
    // Unlike scale, this changes the diagonal, v[8] included, and leaves the translation at 1.
    // Each of the first two components is therefore 2 * 1 + 1 * 1 = 3; a true post-multiplication
    // would give 4.
    uniform.writeScale(2.0f);
    EXPECT_EQ(uniform.v[8], 2.0f);
    EXPECT_TRUE(uniform * vek::Vector3<float>(1, 1, 1) == vek::Vector3<float>(3, 3, 2));

    M3d decomposed;
    decomposed.setTranslation(vek::Vector2<double>(3, 4));
    decomposed.rotate(30);
    decomposed.scale(vek::Vector2<double>(2, 5));
    vek::Vector2<double> t, s;
    double angle;
    // With translation, rotation and scale multiplied in that order, the first two columns have
    // lengths 2 and 5, which are the scales read back here.
    decomposed.decompose(t, angle, s);
    EXPECT_TRUE(t == vek::Vector2<double>(3, 4));
    EXPECT_NEAR(s.x, 2, 1e-12);
    EXPECT_NEAR(s.y, 5, 1e-12);
    // The 3x3 rotation turns (1, 0) to (cos, -sin): 30 degrees read back as 330.
    EXPECT_NEAR(angle, 330, 1e-6);
}

TEST(Matrix, RotationBuilders4x4)
{
    M4d z;
    z.setRotationZ(90);
    vek::Vector3<double> turned = z * vek::Vector3<double>(1, 0, 0);
    EXPECT_EQ(turned.x, std::cos(90 * 3.14159265 / 180.0));
    // The 4x4 builder turns (1, 0, 0) towards +y, the opposite sense to the 3x3 setRotation, which
    // gives y = -1 for the same angle.
    EXPECT_EQ(turned.y, 1.0);

    // The quaternion builder is the transpose of the Euler builders.
    const double h = std::sin(45 * 3.14159265358979 / 180);
    M4d q;
    // A unit quaternion holds the half angle, hence 45 degrees for a quarter turn, with w in the
    // last place.
    q.setRotation(vek::Vector4<double>(0, 0, h, std::cos(45 * 3.14159265358979 / 180)));
    EXPECT_NEAR(q.v[1], -1, 1e-12);
    EXPECT_NEAR(q.v[4], 1, 1e-12);
    EXPECT_EQ(z.v[1], 1.0);
    EXPECT_EQ(z.v[4], -1.0);

    // Axis builder about z equals setRotationZ; the three-angle builder is Rz Ry Rx.
    M4d axis;
    // The axis has length 2 on purpose: it has to be normalized, or the result would not match the
    // plain z rotation.
    axis.setRotation(90, vek::Vector3<double>(0, 0, 2));
    expectNear(axis, z, 1e-15, "axis z");
    M4d euler;
    euler.setRotation(10, 20, 30);
    M4d composed;
    // Each call multiplies on the right, so the rotation written last, about x, acts first on a
    // vector.
    composed.rotateZ(30);
    composed.rotateY(20);
    composed.rotateX(10);
    expectNear(euler, composed, 1e-15, "Rz Ry Rx");
    M4d eulerVector;
    eulerVector.setRotation(vek::Vector3<double>(10, 20, 30));
    EXPECT_TRUE(eulerVector == euler);
}

TEST(Matrix, Projections)
{
    M4d frustum;
    // With near 1 and far 100, element 10 is -(100 + 1) / (100 - 1) and element 14 is -2 * 100 * 1
    // / (100 - 1). The -1 in element 11 makes the resulting w equal to -z.
    frustum.setFrustum(-1, 1, -1, 1, 1, 100);
    EXPECT_EQ(frustum.v[0], 1.0);
    EXPECT_EQ(frustum.v[5], 1.0);
    EXPECT_EQ(frustum.v[8], 0.0);
    EXPECT_EQ(frustum.v[9], 0.0);
    EXPECT_EQ(frustum.v[10], -101.0 / 99.0);
    EXPECT_EQ(frustum.v[11], -1.0);
    EXPECT_EQ(frustum.v[14], -200.0 / 99.0);
    EXPECT_EQ(frustum.v[15], 0.0);
    M4d infinite;
    // A far value of -1 selects a separate case. The ordinary formula would give 0 and -1 for
    // elements 10 and 14; expected are -0.999 and twice that, slightly inside the
    // infinite-distance limits of -1 and -2.
    infinite.setFrustum(-1, 1, -1, 1, 1, -1);
    EXPECT_EQ(infinite.v[10], -0.999);
    EXPECT_EQ(infinite.v[14], -1.998);
    M4f infiniteFloat;
    infiniteFloat.setFrustum(-1, 1, -1, 1, 1, -1);
    EXPECT_EQ(infiniteFloat.v[10], -0.999f);
    M4d degenerate;
    // Bottom equals top, so the height is zero. The builder answers with an all-zero matrix, not
    // the identity and not infinities.
    degenerate.setFrustum(-1, 1, 2, 2, 1, 100);
    for (double element : degenerate.v) {
        EXPECT_EQ(element, 0.0);
    }

    M4d orthographic;
    // Bottom 600 and top 0 flip the y axis: y = 0 maps to 1 and y = 600 maps to -600 / 300 + 1 =
    // -1.
    orthographic.setOrthographic(0, 800, 600, 0, -1, 1);
    EXPECT_EQ(orthographic.v[0], 0.0025);
    EXPECT_EQ(orthographic.v[5], -2.0 / 600.0);
    EXPECT_EQ(orthographic.v[10], -1.0);
    EXPECT_EQ(orthographic.v[12], -1.0);
    EXPECT_EQ(orthographic.v[13], 1.0);
    EXPECT_EQ(orthographic.v[14], 0.0);
    EXPECT_EQ(orthographic.v[15], 1.0);

    M4d perspective;
    perspective.setPerspective(90, 2, 1, 10);
    double h = std::tan(90 * 0.017453292500000002 * 0.5);
    // The sums h + h repeat the top-minus-bottom form of the frustum, so that exact comparison
    // sees the same rounding.
    EXPECT_EQ(perspective.v[5], 2.0 / (h + h));
    EXPECT_EQ(perspective.v[0], 2.0 / (h * 2 + h * 2));
    M4f perspectiveFloat;
    perspectiveFloat.setPerspective(60, 1, 1, 10);
    // For float elements the degrees are converted in float, the tangent is taken in double, and
    // the result is rounded back to float. Another order could change the last bit.
    float hf = static_cast<float>(std::tan(static_cast<double>(60.0f * 0.01745329238474369f) * 0.5));
    EXPECT_EQ(perspectiveFloat.v[5], 2.0f / (hf + hf));
}

TEST(Matrix, Inversion)
{
    M4d diagonal(2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 0, 0, 0, 1);
    diagonal.invert();
    // Powers of two have exact reciprocals, so no tolerance is needed.
    EXPECT_TRUE(diagonal == M4d(0.5, 0, 0, 0, 0, 0.25, 0, 0, 0, 0, 0.125, 0, 0, 0, 0, 1));

    M4d translated;
    translated.setTranslation(vek::Vector3<double>(1, 2, 3));
    M4d transposedInverse = translated;
    transposedInverse.invertTranspose();
    // The inverse translates by (-1, -2, -3); transposing moves those values from the last column
    // to the bottom row.
    EXPECT_TRUE(transposedInverse == M4d(1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -3, 0, 0, 0, 1));

    M4d zero;
    zero.setZero();
    M4d stillZero = zero;
    stillZero.invert();
    EXPECT_TRUE(stillZero == zero);
    // The second column is twice the first, so the determinant is exactly 0. Like the zero matrix
    // above, a singular matrix is left unchanged.
    M3d singular(1, 2, 3, 2, 4, 6, 0, 1, 1);
    M3d unchanged = singular;
    unchanged.invert();
    EXPECT_TRUE(unchanged == singular);

    std::mt19937 random(11);
    for (int round = 0; round < 10; ++round) {
        M4d m = randomMatrix(random);
        M4d inverse = m;
        inverse.invert();
        // The tolerance is wider than for products because a random matrix may be close to
        // singular, which magnifies rounding errors.
        expectNear(m * inverse, M4d(), 1e-9, "m * inverse");
        M4d transposed = m;
        transposed.invertTranspose();
        transposed.transpose();
        // Exact equality ties the two methods together: invertTranspose must compute the same
        // elements as invert and differ only in where it stores them.
        EXPECT_TRUE(transposed == inverse);
    }
    M3d m3(2, 1, 0, -1, 3, 1, 0.5, 0, 4);
    M3d inverse3 = m3;
    inverse3.invert();
    expectNear(m3 * inverse3, M3d(), 1e-12, "3x3 inverse");
    M3d transposed3 = m3;
    transposed3.invertTranspose();
    transposed3.transpose();
    EXPECT_TRUE(transposed3 == inverse3);
}

TEST(Matrix, RigidInversion)
{
    M4d rigid;
    // The unit scale is what makes this matrix rigid. The inverse of a rotation is its transpose,
    // which the general inverse must then confirm.
    rigid.setTransform(vek::Vector3<double>(1, -2, 3), vek::Vector3<double>(10, 20, 30), vek::Vector3<double>(1, 1, 1));
    M4d general = rigid;
    general.invert();
    M4d fast = rigid;
    fast.invertRigid();
    expectNear(fast, general, 1e-12, "4x4 rigid");
    M4d fastTransposed = rigid;
    fastTransposed.invertRigidTranspose();
    fastTransposed.transpose();
    EXPECT_TRUE(fastTransposed == fast);

    M3d rigid3;
    rigid3.setTranslation(vek::Vector2<double>(4, 5));
    rigid3.rotate(40);
    M3d general3 = rigid3;
    general3.invert();
    M3d fast3 = rigid3;
    fast3.invertRigid();
    expectNear(fast3, general3, 1e-12, "3x3 rigid");
    M3d fastTransposed3 = rigid3;
    fastTransposed3.invertRigidTranspose();
    fastTransposed3.transpose();
    EXPECT_TRUE(fastTransposed3 == fast3);
}

TEST(Matrix, QuaternionsAnglesAndDecomposition)
{
    M4f identity;
    EXPECT_TRUE(identity.getRotationQuaternion() == vek::Vector4<float>(0, 0, 0, 1));
    M4f fromIdentity;
    fromIdentity.setRotation(vek::Vector4<float>(0, 0, 0, 1));
    EXPECT_TRUE(fromIdentity == identity);

    // The three half turns have w = 0 and a rotation trace of -1, so x, y or z must be recovered
    // as the dominant component. The first entry has trace 4 * 0.25 - 1 = 0, the borderline
    // between the cases.
    const vek::Vector4<double> quaternions[] = {
        {0.5, 0.5, 0.5, 0.5}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0.1825741858, 0.3651483717, 0.5477225575, 0.7302967433}};
    for (const vek::Vector4<double>& q : quaternions) {
        M4d m;
        m.setRotation(q);
        vek::Vector4<double> back = m.getRotationQuaternion();
        // q and -q describe the same rotation, so the signs are aligned before comparing.
        double sign = back.dotProduct(q) < 0 ? -1 : 1;
        EXPECT_NEAR(back.x * sign, q.x, 1e-9);
        EXPECT_NEAR(back.y * sign, q.y, 1e-9);
        EXPECT_NEAR(back.z * sign, q.z, 1e-9);
        EXPECT_NEAR(back.w * sign, q.w, 1e-9);
    }

    M4d euler;
    euler.setRotation(10, 20, 30);
    vek::Vector3<double> angles;
    euler.getRotationAngles(angles);
    EXPECT_NEAR(angles.x, 10, 1e-6);
    // The y angle comes back as 20 - 360, the same rotation on another turn.
    EXPECT_NEAR(angles.y, -340, 1e-6);
    EXPECT_NEAR(angles.z, 30, 1e-6);
    M4d plain;
    plain.getRotationAngles(angles);
    EXPECT_EQ(angles.x, 0.0);
    EXPECT_EQ(angles.y, 0.0);
    // EXPECT_EQ treats -0.0 as equal to 0.0, so the sign bit needs its own check.
    EXPECT_TRUE(std::signbit(angles.y));
    EXPECT_EQ(angles.z, 0.0);

    M4d transform;
    // The translation is read back unscaled, so the scale acts before it. Because the scale is
    // uniform, the order of scale and rotation does not show here.
    transform.setTransform(vek::Vector3<double>(1, 2, 3), vek::Vector3<double>(0, 0, 90), vek::Vector3<double>(2, 2, 2));
    vek::Vector3<double> t, a, s;
    transform.decompose(t, a, s);
    EXPECT_TRUE(t == vek::Vector3<double>(1, 2, 3));
    EXPECT_NEAR(s.x, 2, 1e-12);
    EXPECT_NEAR(s.y, 2, 1e-12);
    EXPECT_NEAR(s.z, 2, 1e-12);
    EXPECT_NEAR(a.x, 0, 1e-6);
    EXPECT_NEAR(a.y, 0, 1e-6);
    EXPECT_NEAR(a.z, 90, 1e-6);
}

TEST(Matrix, MemberAccessByPath)
{
    M3f m3;
    M4d m4;
    // An index of -1 marks a path that must be rejected. A bare "v" means the first element, and a
    // trailing dot is accepted.
    struct Case {
        bool fourByFour;
        const char* path;
        int index;
    };
    const Case cases[] = {
        {false, "v", 0},      {false, "v[8]", 8},  {false, "v[9]", -1},  {false, "v.x", -1},  {false, "v[2].x", -1},
        {false, "w", -1},     {false, "v[i]", -1}, {false, "v[-1]", -1}, {false, "v[3].", 3}, {true, "v[15]", 15},
        {true, "v[16]", -1}, {true, "", -1},
    };
    for (const Case& c : cases) {
        vek::VariableTypeEnum type = vek::VEK_VARIABLE_NONE;
        void* address = nullptr;
        bool_t found = c.fourByFour ? m4.findMemberByPath(vek::String(c.path), type, address)
                                    : m3.findMemberByPath(vek::String(c.path), type, address);
        // bool_t is an integer type, so comparing it with a bool requires exactly 1 on success and
        // not just a nonzero value.
        EXPECT_EQ(found, c.index >= 0) << c.path;
        if (c.index >= 0) {
            EXPECT_EQ(address, c.fourByFour ? static_cast<void*>(&m4.v[c.index]) : static_cast<void*>(&m3.v[c.index]))
                << c.path;
            EXPECT_EQ(type, c.fourByFour ? vek::VEK_VARIABLE_DOUBLE : vek::VEK_VARIABLE_FLOAT) << c.path;
        }
    }
}

TEST(Matrix, SerializationAsOneArray)
{
    M3d m(1, 2, 3, 4, 5, 6, 7, 8, 9.5);
    vek_test::RecordingValueSerializer text(false);
    bool_t flag = 0;
    // For a text encoding the attribute pass writes nothing, since an array cannot be an
    // attribute; the second pass then emits all nine elements in one call.
    ASSERT_TRUE(m.writeSerialized_This(&text, 1, 0, flag));
    EXPECT_TRUE(text.m_calls.empty());
    ASSERT_TRUE(m.writeSerialized_This(&text, 0, 0, flag));
    EXPECT_EQ(text.m_calls, (std::vector<std::string>{"writeMultipleDoubleVariables v 9/3"}));

    vek_test::RecordingValueSerializer binary(true);
    ASSERT_TRUE(m.writeSerialized(&binary, 1, flag));
    ASSERT_TRUE(m.writeSerialized(&binary, 0, flag));
    EXPECT_EQ(binary.m_calls, (std::vector<std::string>{"writeHeaderMultipleDoubleVariables v 9",
                                                        "writeMultipleDoubleVariables v 9/3"}));
    EXPECT_TRUE(binary.m_unexpected.empty());

    vek_test::ReplayDeserializer reader(binary.m_values);
    M3d copy;
    ASSERT_TRUE(copy.readSerialized(&reader));
    EXPECT_TRUE(copy == m);

    M4f m4;
    m4.setTranslation(vek::Vector3<float>(0.1f, 0.2f, 0.3f));
    vek_test::RecordingValueSerializer binary4(true);
    ASSERT_TRUE(m4.writeSerialized(&binary4, 0, flag));
    EXPECT_EQ(binary4.m_calls, (std::vector<std::string>{"writeMultipleFloatVariables v 16/4"}));
    vek_test::ReplayDeserializer reader4(binary4.m_values);
    M4f copy4;
    // Most elements of m4 equal the identity, so starting from zeros exposes any element the
    // reader fails to store.
    copy4.setZero();
    ASSERT_TRUE(copy4.readSerialized(&reader4));
    EXPECT_TRUE(copy4 == m4);

    vek_test::ReplayDeserializer absent(vek_test::ValueMap{});
    M4f kept = m4;
    // A missing value is not an error: reading succeeds and the matrix keeps its contents.
    EXPECT_TRUE(kept.readSerialized(&absent));
    EXPECT_TRUE(kept == m4);
}

}  // namespace test_math_matrix
