// The local matrix of a 3D element's transform, built by the transform pass
// for every element, every frame.
#ifndef VEK_ENGINE_GEOMETRY3D_VEK_LOCAL_MATRIX_3D_H
#define VEK_ENGINE_GEOMETRY3D_VEK_LOCAL_MATRIX_3D_H

#include "vek_common/geometry/vek_transform3d.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_value_type.h"

namespace vek {

// vek_getCosineAndSineOfDegrees, without the two calls for a zero angle of
// either sign: its cosine is 1 and its sine the angle itself (sin keeps the
// zero's sign), the values those calls give.
template <typename T>
inline void vek_getLocalCosineAndSine(T p_angle, T& p_cosine, T& p_sine)
{
    if (p_angle == T(0)) {
        p_cosine = T(1);
        p_sine = p_angle;
        return;
    }
    vek_getCosineAndSineOfDegrees(p_angle, p_cosine, p_sine);
}

// baseMatrix x translate(position) x rotate(rotation, degrees) x
// scale(scale); the skew is not applied. The same values, bit for bit, as
// those Matrix4x4 operations: the rotation factor is written term for term
// as Matrix4x4::writeRotation(x, y, z) writes it (Rz * Ry * Rx), with the
// cosines and sines above.
template <typename T>
Matrix4x4<T> vek_localMatrixOf3D(const Transform3D<T>& p_transform)
{
    Matrix4x4<T> matrix = p_transform.baseMatrix;
    matrix.translate(p_transform.position);
    T cx, sx, cy, sy, cz, sz;
    vek_getLocalCosineAndSine(p_transform.rotation.x, cx, sx);
    vek_getLocalCosineAndSine(p_transform.rotation.y, cy, sy);
    vek_getLocalCosineAndSine(p_transform.rotation.z, cz, sz);
    Matrix4x4<T> rotation;
    rotation.v[0] = cy * cz;
    rotation.v[1] = cy * sz;
    rotation.v[2] = -sy;
    rotation.v[4] = (sx * sy) * cz - cx * sz;
    rotation.v[5] = (sx * sy) * sz + cx * cz;
    rotation.v[6] = sx * cy;
    rotation.v[8] = (cx * sy) * cz + sx * sz;
    rotation.v[9] = (cx * sy) * sz - sx * cz;
    rotation.v[10] = cx * cy;
    matrix *= rotation;
    matrix.scale(p_transform.scale);
    return matrix;
}

}  // namespace vek

#endif
