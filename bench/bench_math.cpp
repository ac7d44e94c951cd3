// Matrix4x4<float> product and inverse and Vector3<float> normalization,
// each next to a plain struct-of-floats version of the same arithmetic that
// serves as the bound.
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector3.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Plain column-major 4x4 matrix and 3-vector.
struct PlainMatrix {
    // The element at a row and column is m[column * 4 + row], so m[12] to m[14] are the top three
    // of the last column.
    float m[16];
};

struct PlainVector {
    float x, y, z;
};

PlainMatrix plainMultiply(const PlainMatrix& p_a, const PlainMatrix& p_b)
{
    PlainMatrix r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            // Each element is a row of p_a times a column of p_b. For c = 1 and row = 2, r.m[6] is
            // a[2]*b[4] + a[6]*b[5] + a[10]*b[6] + a[14]*b[7].
            r.m[c * 4 + row] = p_a.m[row] * p_b.m[c * 4] + p_a.m[4 + row] * p_b.m[c * 4 + 1] +
                               p_a.m[8 + row] * p_b.m[c * 4 + 2] + p_a.m[12 + row] * p_b.m[c * 4 + 3];
        }
    }
    return r;
}

// Adjugate over the determinant, without any checks beyond a zero determinant.
bool plainInvert(PlainMatrix& p_matrix)
{
    // m points into the argument itself, so the result is gathered in r and copied back at the
    // end. Writing in place would spoil elements that later lines still read.
    const float* m = p_matrix.m;
    // s0 to s5 are the 2x2 determinants of rows 0 and 1, one for each pair of columns; c0 to c5
    // are those of rows 2 and 3.
    float s0 = m[0] * m[5] - m[1] * m[4];
    float s1 = m[0] * m[9] - m[1] * m[8];
    float s2 = m[0] * m[13] - m[1] * m[12];
    float s3 = m[4] * m[9] - m[5] * m[8];
    float s4 = m[4] * m[13] - m[5] * m[12];
    float s5 = m[8] * m[13] - m[9] * m[12];
    float c5 = m[10] * m[15] - m[11] * m[14];
    float c4 = m[6] * m[15] - m[7] * m[14];
    float c3 = m[6] * m[11] - m[7] * m[10];
    float c2 = m[2] * m[15] - m[3] * m[14];
    float c1 = m[2] * m[11] - m[3] * m[10];
    float c0 = m[2] * m[7] - m[3] * m[6];
    // Each s is multiplied by the c of the other two columns: s0 covers columns 0 and 1, c5
    // columns 2 and 3. For kGeneral the result is about 0.286.
    float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // A matrix without an inverse is left unchanged.
    if (det == 0) {
        return false;
    }
    float inv = 1.0f / det;
    PlainMatrix r;
    // The twelve determinants are reused for all sixteen cofactors, which are stored transposed.
    // r.m[4], row 0 and column 1 of the inverse, comes from leaving out row 1 and column 0 of the
    // source, hence m[4], m[8] and m[12] with a leading minus.
    r.m[0] = (m[5] * c5 - m[9] * c4 + m[13] * c3) * inv;
    r.m[4] = (-m[4] * c5 + m[8] * c4 - m[12] * c3) * inv;
    r.m[8] = (m[7] * s5 - m[11] * s4 + m[15] * s3) * inv;
    r.m[12] = (-m[6] * s5 + m[10] * s4 - m[14] * s3) * inv;
    r.m[1] = (-m[1] * c5 + m[9] * c2 - m[13] * c1) * inv;
    r.m[5] = (m[0] * c5 - m[8] * c2 + m[12] * c1) * inv;
    r.m[9] = (-m[3] * s5 + m[11] * s2 - m[15] * s1) * inv;
    r.m[13] = (m[2] * s5 - m[10] * s2 + m[14] * s1) * inv;
    r.m[2] = (m[1] * c4 - m[5] * c2 + m[13] * c0) * inv;
    r.m[6] = (-m[0] * c4 + m[4] * c2 - m[12] * c0) * inv;
    r.m[10] = (m[3] * s4 - m[7] * s2 + m[15] * s0) * inv;
    r.m[14] = (-m[2] * s4 + m[6] * s2 - m[14] * s0) * inv;
    r.m[3] = (-m[1] * c3 + m[5] * c1 - m[9] * c0) * inv;
    r.m[7] = (m[0] * c3 - m[4] * c1 + m[8] * c0) * inv;
    r.m[11] = (-m[3] * s3 + m[7] * s1 - m[11] * s0) * inv;
    r.m[15] = (m[2] * s3 - m[6] * s1 + m[10] * s0) * inv;
    p_matrix = r;
    return true;
}

void plainNormalize(PlainVector& p_v)
{
    float length = std::sqrt(p_v.x * p_v.x + p_v.y * p_v.y + p_v.z * p_v.z);
    // A zero vector has no direction and stays as it is, which also avoids dividing by zero.
    if (length == 0) {
        return;
    }
    p_v.x /= length;
    p_v.y /= length;
    p_v.z /= length;
}

// The fourth number of each group is the bottom row in column-major order. Here it is not 0, 0, 0,
// 1, so the matrix is not affine.
const float kGeneral[16] = {0.9f, 0.1f, -0.3f, 0.05f, 0.2f, 1.1f, 0.4f, -0.02f,
                            -0.5f, 0.3f, 0.8f, 0.01f, 3.0f, -2.0f, 1.5f, 1.2f};
// The bottom row is 0, 0, 0, 1 and the last column holds the translation 3, -2, 1.5.
const float kAffine[16] = {0.9f, 0.1f, -0.3f, 0.0f, 0.2f, 1.1f, 0.4f, 0.0f, -0.5f, 0.3f, 0.8f, 0.0f, 3.0f, -2.0f, 1.5f, 1.0f};

// Copies by flat index, as makePlain does, so both types start from the same sixteen numbers.
vek::Matrix4x4<float> makeMatrix(const float* p_values)
{
    vek::Matrix4x4<float> m;
    for (int k = 0; k < 16; ++k) {
        m.v[k] = p_values[k];
    }
    return m;
}

PlainMatrix makePlain(const float* p_values)
{
    PlainMatrix m;
    for (int k = 0; k < 16; ++k) {
        m.m[k] = p_values[k];
    }
    return m;
}

void BM_Matrix4x4Multiply(benchmark::State& p_state)
{
    const float* values = p_state.range(0) ? kAffine : kGeneral;
    vek::Matrix4x4<float> a = makeMatrix(values);
    vek::Matrix4x4<float> b = makeMatrix(values);
    for (auto _ : p_state) {
        // Inside the loop this makes the compiler treat a and b as possibly changed, so the
        // product is computed anew each time instead of once ahead of the loop.
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        vek::Matrix4x4<float> c = a * b;
        benchmark::DoNotOptimize(c);
    }
}
// Argument 0 selects kGeneral and 1 selects kAffine.
BENCHMARK(BM_Matrix4x4Multiply)->Arg(0)->Arg(1)->ArgName("affine");

void BM_PlainMultiply(benchmark::State& p_state)
{
    const float* values = p_state.range(0) ? kAffine : kGeneral;
    PlainMatrix a = makePlain(values);
    PlainMatrix b = makePlain(values);
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        PlainMatrix c = plainMultiply(a, b);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_PlainMultiply)->Arg(0)->Arg(1)->ArgName("affine");

void BM_Matrix4x4Invert(benchmark::State& p_state)
{
    const vek::Matrix4x4<float> source = makeMatrix(kGeneral);
    for (auto _ : p_state) {
        // invert works in place, so each pass starts from a fresh copy; otherwise it would invert
        // its own last result. The copy is timed, and equally so in BM_PlainInvert.
        vek::Matrix4x4<float> m = source;
        benchmark::DoNotOptimize(m);
        m.invert();
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_Matrix4x4Invert);

void BM_PlainInvert(benchmark::State& p_state)
{
    const PlainMatrix source = makePlain(kGeneral);
    for (auto _ : p_state) {
        PlainMatrix m = source;
        benchmark::DoNotOptimize(m);
        // The returned flag can be ignored, since the determinant of kGeneral is not zero.
        plainInvert(m);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_PlainInvert);

void BM_Vector3Normalize(benchmark::State& p_state)
{
    for (auto _ : p_state) {
        // The length is 13, from 9 + 16 + 144 = 169, giving about (0.231, -0.308, 0.923). The
        // vector is rebuilt on each pass because a second call would get one of unit length.
        vek::Vector3<float> v(3.0f, -4.0f, 12.0f);
        benchmark::DoNotOptimize(v);
        v.normalize();
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_Vector3Normalize);

void BM_PlainNormalize(benchmark::State& p_state)
{
    for (auto _ : p_state) {
        PlainVector v{3.0f, -4.0f, 12.0f};
        benchmark::DoNotOptimize(v);
        plainNormalize(v);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_PlainNormalize);

}  // namespace
