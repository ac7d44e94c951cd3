// An element's matrix from its transform and its solved placement, in the
// bits Matrix3x3's translate, rotate and scale give, without a matrix built
// and multiplied out of line for each step.
#ifndef VEK_ENGINE_COMPOSITOR_VEK_COMPOSITOR_ELEMENT_MATRIX_H
#define VEK_ENGINE_COMPOSITOR_VEK_COMPOSITOR_ELEMENT_MATRIX_H

#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/math/vek_vector2.h"

namespace vek {

namespace compositor_matrix_detail {

// p_a times the matrix (p_m0 p_m3 p_m6; p_m1 p_m4 p_m7; 0 0 1) in place,
// term by term as Matrix3x3's product of a matrix with an affine one.
template <typename T>
[[gnu::always_inline]] inline void postMultiplyAffine(T* p_a, T p_m0, T p_m1, T p_m3, T p_m4, T p_m6, T p_m7)
{
    const T m[9] = {p_m0, p_m1, T(0), p_m3, p_m4, T(0), p_m6, p_m7, T(1)};
    const bool aAffine = p_a[2] == 0 && p_a[5] == 0 && p_a[8] == 1;
    T out[9];
    for (uint32_t c = 0; c < 3; ++c) {
        const T* column = m + 3 * c;
        for (uint32_t r = 0; r < 3; ++r) {
            T sum;
            if (aAffine && r == 2) {
                sum = column[2];
            } else {
                sum = p_a[r] * column[0] + p_a[3 + r] * column[1];
                if (c == 2) {
                    sum = sum + p_a[6 + r];
                }
            }
            out[3 * c + r] = sum;
        }
    }
    for (uint32_t index = 0; index < 9; ++index) {
        p_a[index] = out[index];
    }
}

template <typename T>
[[gnu::always_inline]] inline void translate(T* p_a, const Vector2<T>& p_t)
{
    postMultiplyAffine<T>(p_a, T(1), T(0), T(0), T(1), p_t.x, p_t.y);
}

}  // namespace compositor_matrix_detail

// p_base translated by p_position, p_device and p_parent, rotated by
// p_degrees, scaled by p_scale and translated by -p_pivot. A zero angle
// takes its sine and cosine without the library (sine the angle itself,
// cosine 1: what they are for either zero).
template <typename T>
Matrix3x3<T> vek_composeElementMatrix(const Matrix3x3<T>& p_base, const Vector2<T>& p_position,
                                      const Vector2<T>& p_device, const Vector2<T>& p_parent, T p_degrees,
                                      const Vector2<T>& p_scale, const Vector2<T>& p_pivot)
{
    namespace detail = compositor_matrix_detail;
    Matrix3x3<T> matrix = p_base;
    detail::translate<T>(matrix.v, p_position);
    detail::translate<T>(matrix.v, p_device);
    detail::translate<T>(matrix.v, p_parent);
    T cosine = T(1);
    T sine = p_degrees;
    if (p_degrees != T(0)) {
        vek_getCosineAndSineOfDegrees(p_degrees, cosine, sine);
    }
    detail::postMultiplyAffine<T>(matrix.v, cosine, -sine, sine, cosine, T(0), T(0));
    detail::postMultiplyAffine<T>(matrix.v, p_scale.x, T(0), T(0), p_scale.y, T(0), T(0));
    detail::translate<T>(matrix.v, Vector2<T>(-p_pivot.x, -p_pivot.y));
    return matrix;
}

}  // namespace vek

#endif
