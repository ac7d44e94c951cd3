// The transform pass's local matrix against the Matrix4x4 operations it
// stands for (base, translate, rotate, scale), compared bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "vek_engine/geometry3d/vek_local_matrix_3d.h"

namespace test_local_matrix_3d {

using namespace vek;

namespace {

// The reference the fast path is held to: a copy of baseMatrix changed in place, in this order.
// Another order would give another transform, and even an equal one could round differently and
// fail a comparison of bits. The skew field is not read.
template <typename T>
Matrix4x4<T> generalLocalMatrix(const Transform3D<T>& p_transform)
{
    Matrix4x4<T> matrix = p_transform.baseMatrix;
    matrix.translate(p_transform.position);
    matrix.rotate(p_transform.rotation);
    matrix.scale(p_transform.scale);
    return matrix;
}

template <typename T>
std::string bitsOf(const Matrix4x4<T>& p_matrix)
{
    std::string text;
    for (uint32_t index = 0; index < Matrix4x4<T>::kElementCount; ++index) {
        const T value = p_matrix.v[index];
        text += std::to_string(index) + ":" + std::to_string(value) + (std::signbit(value) ? "(-) " : " ");
    }
    return text;
}

template <typename T>
std::vector<Vector3<T>> rotationCases()
{
    const T inf = std::numeric_limits<T>::infinity();
    const T nan = std::numeric_limits<T>::quiet_NaN();
    const T tiny = std::numeric_limits<T>::denorm_min();
    const T z = T(0);
    // Negating T(0) sets the sign bit; T(-0) would negate an integer zero and give a positive one.
    const T nz = -T(0);
    return {
        {z, z, z},         {nz, nz, nz},        {z, T(37), z},        {nz, T(37), nz},
        {T(90), z, nz},    {nz, T(180), z},     {z, z, T(-45)},       {T(30), T(60), T(90)},
        {tiny, nz, -tiny}, {z, T(1e-30), z},    {inf, z, z},          {z, -inf, nz},
        {nan, z, z},       {z, nan, nz},        {nz, z, nan},         {T(1e30), z, T(-1e30)},
        {T(360), T(-720), T(1e6)},
    };
}

template <typename T>
std::vector<Matrix4x4<T>> baseCases()
{
    Matrix4x4<T> identity;
    Matrix4x4<T> placed;
    placed.setTranslation(Vector3<T>(T(3), -T(0), T(-2)));
    placed.rotate(Vector3<T>(T(10), T(20), T(30)));
    Matrix4x4<T> projective;
    projective.setPerspective(T(45), T(16) / T(9), T(0.1), T(100));
    // Zeros of both signs catch a product whose zero terms are skipped: -0 + 0 is +0, so leaving
    // out a term that adds +0 can keep a sign bit the full sum clears.
    Matrix4x4<T> signedZeros(-T(0), T(0), -T(0), T(0), T(0), -T(0), T(0), -T(0), -T(0), -T(0), T(2), T(0), T(0),
                             T(0), -T(0), T(1));
    return {identity, placed, projective, signedZeros};
}

template <typename T>
void expectSameLocalMatrices()
{
    const T nz = -T(0);
    const std::vector<Vector3<T>> positions = {
        Vector3<T>(0, 0, 0), Vector3<T>(nz, nz, nz), Vector3<T>(T(-12.5), T(0.5), T(31)),
        Vector3<T>(std::numeric_limits<T>::infinity(), 0, 0)};
    const std::vector<Vector3<T>> scales = {Vector3<T>(1, 1, 1), Vector3<T>(nz, T(1.25), 0),
                                            Vector3<T>(T(-2), T(3), T(0.5))};
    // Numbers the cases for the failure message, scales running fastest: 3 per rotation, 51 per
    // position (17 rotations), 204 per base, 816 per type. Case 500 is 2 * 204 + 1 * 51 + 13 * 3 +
    // 2: the projective base, the all -0 position, rotation {0, nan, -0} and the last scale,
    // counting from 0.
    int count = 0;
    for (const Matrix4x4<T>& base : baseCases<T>()) {
        for (const Vector3<T>& position : positions) {
            for (const Vector3<T>& rotation : rotationCases<T>()) {
                for (const Vector3<T>& scale : scales) {
                    Transform3D<T> transform;
                    transform.baseMatrix = base;
                    transform.position = position;
                    transform.rotation = rotation;
                    transform.scale = scale;
                    // The general operations leave skew out, so a nonzero one must not show in the
                    // fast result either.
                    transform.skew = Vector3<T>(T(5), T(6), T(7));
                    const Matrix4x4<T> fast = vek_localMatrixOf3D(transform);
                    const Matrix4x4<T> general = generalLocalMatrix(transform);
                    // memcmp tells -0 from +0 and accepts a NaN with the same bits, where == would
                    // do the opposite. A failure ends this function, so the remaining cases of
                    // that type are not run.
                    ASSERT_EQ(0, std::memcmp(fast.v, general.v, sizeof(fast.v)))
                        << "case " << count << "\nfast    " << bitsOf(fast) << "\ngeneral " << bitsOf(general);
                    ++count;
                }
            }
        }
    }
}

template <typename T>
void expectSameCosinesAndSines()
{
    for (const Vector3<T>& angles : rotationCases<T>()) {
        for (const T angle : {angles.x, angles.y, angles.z}) {
            // The two pairs start from different values, so an output that a call leaves unwritten
            // shows up as a mismatch instead of passing by chance.
            T fastCosine = T(7), fastSine = T(7), cosine = T(8), sine = T(8);
            vek_getLocalCosineAndSine(angle, fastCosine, fastSine);
            vek_getCosineAndSineOfDegrees(angle, cosine, sine);
            EXPECT_EQ(0, std::memcmp(&fastCosine, &cosine, sizeof(T))) << angle;
            EXPECT_EQ(0, std::memcmp(&fastSine, &sine, sizeof(T))) << angle;
        }
    }
}

}  // namespace

// Every case of angles (zeros of both signs, whole turns, subnormal, huge,
// infinite, not a number), bases (identity, placed, projective, signed
// zeros), positions and scales gives the general operations' bits.
TEST(LocalMatrix3DTest, MatchesTheGeneralOperationsBitForBit)
{
    expectSameLocalMatrices<float>();
    expectSameLocalMatrices<double>();
}

TEST(LocalMatrix3DTest, ZeroAngleShortcutGivesTheCallsValues)
{
    expectSameCosinesAndSines<float>();
    expectSameCosinesAndSines<double>();
}

}  // namespace test_local_matrix_3d
