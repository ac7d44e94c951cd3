// 4x4 matrix over float or double: 3D transforms, camera and light matrices
// and projections. Elements are stored column by column (element k is at row
// k % 4, column k / 4); vectors are columns, so A * B applies B first and the
// translation lies in v[12], v[13], v[14]. Angles are in degrees.
#ifndef VEK_COMMON_MATH_VEK_MATRIX4X4_H
#define VEK_COMMON_MATH_VEK_MATRIX4X4_H

#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/math/vek_vector4.h"

#include <cstring>

namespace vek {
template <typename T>
class Matrix4x4;
}  // namespace vek

// Codes 33 (float) and 34 (double).
template <typename T>
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::Matrix4x4<T>*)
{
    return std::is_same_v<T, float> ? vek::VEK_VARIABLE_MATRIX4x4_FLOAT : vek::VEK_VARIABLE_MATRIX4x4_DOUBLE;
}

template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Matrix4x4<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Matrix4x4", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Matrix4x4 {
    static_assert(kIsFloatingElementType<T>, "Matrix4x4 exists for float and double");

public:
    static constexpr uint32_t kElementCount = 16;

    T v[16];

    // The identity.
    Matrix4x4() { init_This(); }
    Matrix4x4(T p_v0, T p_v1, T p_v2, T p_v3, T p_v4, T p_v5, T p_v6, T p_v7, T p_v8, T p_v9, T p_v10, T p_v11,
              T p_v12, T p_v13, T p_v14, T p_v15)
        : v{p_v0, p_v1, p_v2, p_v3, p_v4, p_v5, p_v6, p_v7, p_v8, p_v9, p_v10, p_v11, p_v12, p_v13, p_v14, p_v15}
    {
    }
    // Element-wise copies (the same as copy_This, and as release_This followed by copy_This).
    Matrix4x4(const Matrix4x4& p_src) = default;
    Matrix4x4& operator=(const Matrix4x4& p_src) = default;

    // Embeds a 2D affine 3x3 matrix; its third row is dropped.
    Matrix4x4(const Matrix3x3<T>& p_m) { *this = p_m; }
    Matrix4x4& operator=(const Matrix3x3<T>& p_m)
    {
        setZero();
        v[0] = p_m.v[0];
        v[1] = p_m.v[1];
        v[4] = p_m.v[3];
        v[5] = p_m.v[4];
        v[12] = p_m.v[6];
        v[13] = p_m.v[7];
        v[10] = 1;
        v[15] = 1;
        return *this;
    }

    void init_This() { setIdentity(); }
    void release_This() { setIdentity(); }
    void copy_This(const Matrix4x4& p_src) { *this = p_src; }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Matrix4x4*>(nullptr)); }

    // "v" (the first element) or "v[n]" with n < 16, nothing after it but an
    // optional '.': the element's type code and address.
    bool_t findMemberByPath(const String& p_path, VariableTypeEnum& p_type, void*& p_address)
    {
        return vek_findElementArrayMemberByPath(p_path, v, kElementCount, p_type, p_address);
    }
    // A new reference to the element named by p_path (the caller deletes it), or null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        VariableTypeEnum type;
        void* address;
        return findMemberByPath(p_path, type, address) ? vek_createMemberReference(type, address) : nullptr;
    }

    // The elements are one array member "v" (4 values per line in the text
    // encodings, one stored column each), written in the element pass.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        return vek_readElementArray(p_deserializer, v, kElementCount);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const
    {
        return vek_writeElementArray(p_serializer, p_attributesPass, p_headerPass, p_flag, v, kElementCount, 4);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
    }

    void setIdentity()
    {
        setZero();
        v[0] = 1;
        v[5] = 1;
        v[10] = 1;
        v[15] = 1;
    }
    void setZero()
    {
        for (uint32_t k = 0; k < kElementCount; ++k) {
            v[k] = 0;
        }
    }
    // An index past the last element is ignored (set) or reads 0 (get).
    void setElement(uint32_t p_index, T p_value)
    {
        if (p_index < kElementCount) {
            v[p_index] = p_value;
        }
    }
    T getElement(uint32_t p_index) const { return p_index < kElementCount ? v[p_index] : T(0); }
    // A row or column index of 4 or more gives the zero vector.
    Vector4<T> getRow(uint32_t p_row) const
    {
        return p_row < 4 ? Vector4<T>(v[p_row], v[4 + p_row], v[8 + p_row], v[12 + p_row]) : Vector4<T>();
    }
    Vector4<T> getColumn(uint32_t p_column) const
    {
        return p_column < 4 ? Vector4<T>(v[4 * p_column], v[4 * p_column + 1], v[4 * p_column + 2], v[4 * p_column + 3])
                            : Vector4<T>();
    }

    Matrix4x4 operator+(const Matrix4x4& p_o) const
    {
        Matrix4x4 result(*this);
        result += p_o;
        return result;
    }
    Matrix4x4 operator-(const Matrix4x4& p_o) const
    {
        Matrix4x4 result(*this);
        result -= p_o;
        return result;
    }
    Matrix4x4& operator+=(const Matrix4x4& p_o)
    {
        for (uint32_t k = 0; k < kElementCount; ++k) {
            v[k] += p_o.v[k];
        }
        return *this;
    }
    Matrix4x4& operator-=(const Matrix4x4& p_o)
    {
        for (uint32_t k = 0; k < kElementCount; ++k) {
            v[k] -= p_o.v[k];
        }
        return *this;
    }
    Matrix4x4 operator*(T p_s) const
    {
        Matrix4x4 result(*this);
        result *= p_s;
        return result;
    }
    Matrix4x4& operator*=(T p_s)
    {
        for (uint32_t k = 0; k < kElementCount; ++k) {
            v[k] *= p_s;
        }
        return *this;
    }
    // Divisors of exactly 0 or 1 give an unchanged copy; otherwise every
    // element is multiplied by 1 / divisor.
    Matrix4x4 operator/(T p_divisor) const
    {
        Matrix4x4 result(*this);
        result /= p_divisor;
        return result;
    }
    Matrix4x4& operator/=(T p_divisor)
    {
        if (p_divisor != 0 && p_divisor != 1) {
            *this *= T(1) / p_divisor;
        }
        return *this;
    }
    Matrix4x4 operator-() const
    {
        Matrix4x4 result(*this);
        for (uint32_t k = 0; k < kElementCount; ++k) {
            result.v[k] = -v[k];
        }
        return result;
    }

    // The product this * p_o.
    Matrix4x4 operator*(const Matrix4x4& p_o) const { return multiply(*this, p_o); }
    Matrix4x4& operator*=(const Matrix4x4& p_o)
    {
        *this = multiply(*this, p_o);
        return *this;
    }

    bool_t operator==(const Matrix4x4& p_o) const
    {
        for (uint32_t k = 0; k < kElementCount; ++k) {
            if (!(v[k] == p_o.v[k])) {
                return 0;
            }
        }
        return 1;
    }
    bool_t operator!=(const Matrix4x4& p_o) const { return !(*this == p_o); }

    // M * p.
    Vector4<T> operator*(const Vector4<T>& p_p) const
    {
        T w = isAffine() ? p_p.w : v[3] * p_p.x + v[7] * p_p.y + v[11] * p_p.z + v[15] * p_p.w;
        return Vector4<T>(v[0] * p_p.x + v[4] * p_p.y + v[8] * p_p.z + v[12] * p_p.w,
                          v[1] * p_p.x + v[5] * p_p.y + v[9] * p_p.z + v[13] * p_p.w,
                          v[2] * p_p.x + v[6] * p_p.y + v[10] * p_p.z + v[14] * p_p.w, w);
    }
    // x, y and z of M * (x, y, z, 1), without division by w.
    Vector3<T> operator*(const Vector3<T>& p_p) const
    {
        return Vector3<T>(v[0] * p_p.x + v[4] * p_p.y + v[8] * p_p.z + v[12],
                          v[1] * p_p.x + v[5] * p_p.y + v[9] * p_p.z + v[13],
                          v[2] * p_p.x + v[6] * p_p.y + v[10] * p_p.z + v[14]);
    }

    // Builders: write stores only the elements it names, set starts from the
    // identity, and the post-multiplying form makes the new transform act on
    // points before the existing one.
    void writeTranslation(const Vector3<T>& p_t)
    {
        v[12] = p_t.x;
        v[13] = p_t.y;
        v[14] = p_t.z;
    }
    void setTranslation(const Vector3<T>& p_t)
    {
        setIdentity();
        writeTranslation(p_t);
    }
    void translate(const Vector3<T>& p_t)
    {
        Matrix4x4 m;
        m.writeTranslation(p_t);
        *this *= m;
    }
    void writeScale(const Vector3<T>& p_s)
    {
        v[0] = p_s.x;
        v[5] = p_s.y;
        v[10] = p_s.z;
    }
    void setScale(const Vector3<T>& p_s)
    {
        setIdentity();
        writeScale(p_s);
    }
    void scale(const Vector3<T>& p_s)
    {
        Matrix4x4 m;
        m.writeScale(p_s);
        *this *= m;
    }
    void writeScale(T p_s)
    {
        v[0] = p_s;
        v[5] = p_s;
        v[10] = p_s;
    }
    void setScale(T p_s)
    {
        setIdentity();
        writeScale(p_s);
    }
    void scale(T p_s)
    {
        Matrix4x4 m;
        m.writeScale(p_s);
        *this *= m;
    }

    // Rotation about an axis through the origin; the axis is normalized first.
    void writeRotation(T p_angle, const Vector3<T>& p_axis)
    {
        T c;
        T s;
        vek_getCosineAndSineOfDegrees(p_angle, c, s);
        Vector3<T> u(p_axis);
        u.normalize();
        T t = 1 - c;
        v[0] = (1 - u.x * u.x) * c + u.x * u.x;
        v[1] = u.x * u.y * t + u.z * s;
        v[2] = u.x * u.z * t - u.y * s;
        v[4] = u.x * u.y * t - u.z * s;
        v[5] = (1 - u.y * u.y) * c + u.y * u.y;
        v[6] = u.y * u.z * t + u.x * s;
        v[8] = u.x * u.z * t + u.y * s;
        v[9] = u.y * u.z * t - u.x * s;
        v[10] = (1 - u.z * u.z) * c + u.z * u.z;
    }
    void setRotation(T p_angle, const Vector3<T>& p_axis)
    {
        setIdentity();
        writeRotation(p_angle, p_axis);
    }
    void rotate(T p_angle, const Vector3<T>& p_axis)
    {
        Matrix4x4 m;
        m.writeRotation(p_angle, p_axis);
        *this *= m;
    }

    // About X: the point (0, 1, 0) becomes (0, cos, sin).
    void writeRotationX(T p_angle)
    {
        T c;
        T s;
        vek_getCosineAndSineOfDegrees(p_angle, c, s);
        v[5] = c;
        v[6] = s;
        v[9] = -s;
        v[10] = c;
    }
    void writeRotationY(T p_angle)
    {
        T c;
        T s;
        vek_getCosineAndSineOfDegrees(p_angle, c, s);
        v[0] = c;
        v[2] = -s;
        v[8] = s;
        v[10] = c;
    }
    // The point (1, 0, 0) becomes (cos, sin, 0).
    void writeRotationZ(T p_angle)
    {
        T c;
        T s;
        vek_getCosineAndSineOfDegrees(p_angle, c, s);
        v[0] = c;
        v[1] = s;
        v[4] = -s;
        v[5] = c;
    }
    void setRotationX(T p_angle)
    {
        setIdentity();
        writeRotationX(p_angle);
    }
    void setRotationY(T p_angle)
    {
        setIdentity();
        writeRotationY(p_angle);
    }
    void setRotationZ(T p_angle)
    {
        setIdentity();
        writeRotationZ(p_angle);
    }
    void rotateX(T p_angle)
    {
        Matrix4x4 m;
        m.writeRotationX(p_angle);
        *this *= m;
    }
    void rotateY(T p_angle)
    {
        Matrix4x4 m;
        m.writeRotationY(p_angle);
        *this *= m;
    }
    void rotateZ(T p_angle)
    {
        Matrix4x4 m;
        m.writeRotationZ(p_angle);
        *this *= m;
    }

    // The upper-left 3x3 block becomes Rz(az) * Ry(ay) * Rx(ax).
    void writeRotation(T p_angleX, T p_angleY, T p_angleZ)
    {
        T cx, sx, cy, sy, cz, sz;
        vek_getCosineAndSineOfDegrees(p_angleX, cx, sx);
        vek_getCosineAndSineOfDegrees(p_angleY, cy, sy);
        vek_getCosineAndSineOfDegrees(p_angleZ, cz, sz);
        v[0] = cy * cz;
        v[1] = cy * sz;
        v[2] = -sy;
        v[4] = (sx * sy) * cz - cx * sz;
        v[5] = (sx * sy) * sz + cx * cz;
        v[6] = sx * cy;
        v[8] = (cx * sy) * cz + sx * sz;
        v[9] = (cx * sy) * sz - sx * cz;
        v[10] = cx * cy;
    }
    void setRotation(T p_angleX, T p_angleY, T p_angleZ)
    {
        setIdentity();
        writeRotation(p_angleX, p_angleY, p_angleZ);
    }
    void rotate(T p_angleX, T p_angleY, T p_angleZ)
    {
        Matrix4x4 m;
        m.writeRotation(p_angleX, p_angleY, p_angleZ);
        *this *= m;
    }
    void writeRotation(const Vector3<T>& p_angles) { writeRotation(p_angles.x, p_angles.y, p_angles.z); }
    void setRotation(const Vector3<T>& p_angles) { setRotation(p_angles.x, p_angles.y, p_angles.z); }
    void rotate(const Vector3<T>& p_angles) { rotate(p_angles.x, p_angles.y, p_angles.z); }

    // Rotation of the quaternion (x, y, z, w), not normalized first; writes all
    // 16 elements. The inverse of getRotationQuaternion.
    void setRotation(const Vector4<T>& p_q)
    {
        T x = p_q.x, y = p_q.y, z = p_q.z, w = p_q.w;
        v[0] = 1 - 2 * (y * y + z * z);
        v[1] = 2 * (x * y - z * w);
        v[2] = 2 * (x * z + y * w);
        v[3] = 0;
        v[4] = 2 * (x * y + z * w);
        v[5] = 1 - 2 * (x * x + z * z);
        v[6] = 2 * (y * z - x * w);
        v[7] = 0;
        v[8] = 2 * (x * z - y * w);
        v[9] = 2 * (y * z + x * w);
        v[10] = 1 - 2 * (x * x + y * y);
        v[11] = 0;
        v[12] = 0;
        v[13] = 0;
        v[14] = 0;
        v[15] = 1;
    }
    void rotate(const Vector4<T>& p_q)
    {
        Matrix4x4 m;
        m.setRotation(p_q);
        *this *= m;
    }

    // Perspective frustum. Equal top and bottom, near and far or left and right
    // leave the all-zero matrix; a far plane of exactly -1 is infinite.
    void setFrustum(T p_left, T p_right, T p_bottom, T p_top, T p_near, T p_far)
    {
        setZero();
        if (p_top == p_bottom || p_near == p_far || p_left == p_right) {
            return;
        }
        v[0] = 2 * p_near / (p_right - p_left);
        v[5] = 2 * p_near / (p_top - p_bottom);
        v[8] = (p_left + p_right) / (p_right - p_left);
        v[9] = (p_top + p_bottom) / (p_top - p_bottom);
        v[11] = -1;
        if (p_far == -1) {
            const T nearlyOne = static_cast<T>(0.999);
            v[10] = -nearlyOne;
            v[14] = p_near * -2 * nearlyOne;
        } else {
            v[10] = -(p_near + p_far) / (p_far - p_near);
            v[14] = -(2 * p_far * p_near) / (p_far - p_near);
        }
    }

    // Symmetric frustum of a vertical field of view in degrees.
    void setPerspective(T p_fieldOfView, T p_aspect, T p_near, T p_far)
    {
        T height;
        if constexpr (std::is_same_v<T, float>) {
            float radians = p_fieldOfView * 0.01745329238474369f;
            height = static_cast<float>(std::tan(static_cast<double>(radians) * 0.5)) * p_near;
        } else {
            height = std::tan(p_fieldOfView * (kValuePi / 180.0) * 0.5) * p_near;
        }
        setFrustum(-height * p_aspect, height * p_aspect, -height, height, p_near, p_far);
    }

    // Orthographic projection; equal planes are not checked.
    void setOrthographic(T p_left, T p_right, T p_bottom, T p_top, T p_near, T p_far)
    {
        setIdentity();
        v[0] = 2 / (p_right - p_left);
        v[12] = -(p_right + p_left) / (p_right - p_left);
        v[5] = 2 / (p_top - p_bottom);
        v[13] = -(p_top + p_bottom) / (p_top - p_bottom);
        v[10] = -2 / (p_far - p_near);
        v[14] = -(p_far + p_near) / (p_far - p_near);
    }

    // Translation * Rz * Ry * Rx * Scale.
    void setTransform(const Vector3<T>& p_translation, const Vector3<T>& p_angles, const Vector3<T>& p_scale)
    {
        setIdentity();
        translate(p_translation);
        rotateZ(p_angles.z);
        rotateY(p_angles.y);
        rotateX(p_angles.x);
        scale(p_scale);
    }

    // The rotation part as a quaternion (x, y, z, w).
    Vector4<T> getRotationQuaternion() const
    {
        Vector4<T> q;
        T trace = v[0] + v[5] + v[10] + 1;
        if (trace > static_cast<T>(1e-8f)) {
            T s = 2 * std::sqrt(trace);
            q.x = (v[9] - v[6]) / s;
            q.y = (v[2] - v[8]) / s;
            q.z = (v[4] - v[1]) / s;
            q.w = s * static_cast<T>(0.25);
        } else if (v[0] > v[5] && v[0] > v[10]) {
            T s = 2 * std::sqrt(v[0] + 1 - v[5] - v[10]);
            q.x = s * static_cast<T>(0.25);
            q.y = (v[4] + v[1]) / s;
            q.z = (v[2] + v[8]) / s;
            q.w = (v[9] - v[6]) / s;
        } else if (v[5] > v[10]) {
            T s = 2 * std::sqrt(v[5] + 1 - v[0] - v[10]);
            q.x = (v[4] + v[1]) / s;
            q.y = s * static_cast<T>(0.25);
            q.z = (v[9] + v[6]) / s;
            q.w = (v[2] - v[8]) / s;
        } else {
            T s = 2 * std::sqrt(v[10] + 1 - v[0] - v[5]);
            q.x = (v[2] + v[8]) / s;
            q.y = (v[9] + v[6]) / s;
            q.z = s * static_cast<T>(0.25);
            q.w = (v[4] - v[1]) / s;
        }
        return q;
    }

    // Angles (x, -y, z) in degrees of the transformed x and z axes; the
    // translation takes part. For setRotation(ax, ay, az) they equal the
    // angles modulo 360.
    void getRotationAngles(Vector3<T>& p_angles) const
    {
        Vector3<T> a = *this * Vector3<T>(1, 0, 0);
        Vector3<T> b = *this * Vector3<T>(0, 0, 1);
        p_angles = computeAngles(a, b);
    }

    // Translation, angles (as getRotationAngles, from the axes relative to the
    // transformed origin) and axis lengths.
    void decompose(Vector3<T>& p_translation, Vector3<T>& p_angles, Vector3<T>& p_scale) const
    {
        Vector3<T> origin = *this * Vector3<T>(0, 0, 0);
        Vector3<T> axisX = *this * Vector3<T>(1, 0, 0) - origin;
        Vector3<T> axisY = *this * Vector3<T>(0, 1, 0) - origin;
        Vector3<T> axisZ = *this * Vector3<T>(0, 0, 1) - origin;
        p_translation = origin;
        p_scale = Vector3<T>(axisX.getLength(), axisY.getLength(), axisZ.getLength());
        axisX /= p_scale.x;
        axisZ /= p_scale.z;
        p_angles = computeAngles(axisX, axisZ);
    }

    void transpose()
    {
        swapElements(1, 4);
        swapElements(2, 8);
        swapElements(3, 12);
        swapElements(6, 9);
        swapElements(7, 13);
        swapElements(11, 14);
    }

    // The transpose of the inverse: the cofactors divided by the determinant
    // (a determinant of exactly 1 leaves them as they are). A determinant of
    // exactly 0 leaves the matrix unchanged.
    void invertTranspose()
    {
        T adjugate[16];
        T determinant = computeAdjugate(adjugate);
        if (determinant == 0) {
            return;
        }
        // The adjugate read row by row is the cofactor matrix column by column.
        for (uint32_t k = 0; k < kElementCount; ++k) {
            v[k] = adjugate[k];
        }
        *this /= determinant;
    }
    // invertTranspose followed by transpose; a singular matrix stays unchanged.
    void invert()
    {
        T adjugate[16];
        T determinant = computeAdjugate(adjugate);
        if (determinant == 0) {
            return;
        }
        for (uint32_t c = 0; c < 4; ++c) {
            for (uint32_t r = 0; r < 4; ++r) {
                v[c * 4 + r] = adjugate[r * 4 + c];
            }
        }
        *this /= determinant;
    }

    // Inverse of a rotation plus translation, without a determinant; the
    // matrix is not checked.
    void invertRigid()
    {
        T tx = v[12], ty = v[13], tz = v[14];
        T x = -(v[0] * tx + v[1] * ty + v[2] * tz);
        T y = -(v[4] * tx + v[5] * ty + v[6] * tz);
        T z = -(v[8] * tx + v[9] * ty + v[10] * tz);
        swapElements(1, 4);
        swapElements(2, 8);
        swapElements(6, 9);
        v[3] = 0;
        v[7] = 0;
        v[11] = 0;
        v[12] = x;
        v[13] = y;
        v[14] = z;
        v[15] = 1;
    }
    void invertRigidTranspose()
    {
        T tx = v[12], ty = v[13], tz = v[14];
        v[3] = -(v[0] * tx + v[1] * ty + v[2] * tz);
        v[7] = -(v[4] * tx + v[5] * ty + v[6] * tz);
        v[11] = -(v[8] * tx + v[9] * ty + v[10] * tz);
        v[12] = 0;
        v[13] = 0;
        v[14] = 0;
        v[15] = 1;
    }

private:
    struct NoInit {};
    explicit Matrix4x4(NoInit) {}

    // Last row (0, 0, 0, 1), compared exactly.
    bool_t isAffine() const { return v[3] == 0 && v[7] == 0 && v[11] == 0 && v[15] == 1; }

    void swapElements(uint32_t p_a, uint32_t p_b)
    {
        T value = v[p_a];
        v[p_a] = v[p_b];
        v[p_b] = value;
    }

    // Angles from a transformed x axis p_a and z axis p_b.
    static Vector3<T> computeAngles(Vector3<T> p_a, Vector3<T> p_b)
    {
        const Vector3<T> zAxis(0, 0, 1);
        const Vector3<T> yAxis(0, 1, 0);
        T z = Vector2<T>(p_a.x, p_a.y).getAngle();
        p_a.rotateAroundAxis(-z, zAxis);
        p_b.rotateAroundAxis(-z, zAxis);
        T y = Vector2<T>(p_a.x, p_a.z).getAngle();
        p_b.rotateAroundAxis(y, yAxis);
        T x = Vector2<T>(p_b.y, p_b.z).getAngle() - 90;
        return Vector3<T>(x, -y, z);
    }

    // Adjugate (the transposed cofactor matrix) stored row by row, and the
    // determinant v[0] * C0 + v[1] * C1 + v[2] * C2 + v[3] * C3.
    T computeAdjugate(T* p_adjugate) const
    {
        // m<row><column>
        const T m00 = v[0], m10 = v[1], m20 = v[2], m30 = v[3];
        const T m01 = v[4], m11 = v[5], m21 = v[6], m31 = v[7];
        const T m02 = v[8], m12 = v[9], m22 = v[10], m32 = v[11];
        const T m03 = v[12], m13 = v[13], m23 = v[14], m33 = v[15];
        // 2x2 determinants of rows 0 and 1 and of rows 2 and 3.
        const T s0 = m00 * m11 - m10 * m01;
        const T s1 = m00 * m12 - m10 * m02;
        const T s2 = m00 * m13 - m10 * m03;
        const T s3 = m01 * m12 - m11 * m02;
        const T s4 = m01 * m13 - m11 * m03;
        const T s5 = m02 * m13 - m12 * m03;
        const T c5 = m22 * m33 - m32 * m23;
        const T c4 = m21 * m33 - m31 * m23;
        const T c3 = m21 * m32 - m31 * m22;
        const T c2 = m20 * m33 - m30 * m23;
        const T c1 = m20 * m32 - m30 * m22;
        const T c0 = m20 * m31 - m30 * m21;
        p_adjugate[0] = m11 * c5 - m12 * c4 + m13 * c3;
        p_adjugate[1] = -m01 * c5 + m02 * c4 - m03 * c3;
        p_adjugate[2] = m31 * s5 - m32 * s4 + m33 * s3;
        p_adjugate[3] = -m21 * s5 + m22 * s4 - m23 * s3;
        p_adjugate[4] = -m10 * c5 + m12 * c2 - m13 * c1;
        p_adjugate[5] = m00 * c5 - m02 * c2 + m03 * c1;
        p_adjugate[6] = -m30 * s5 + m32 * s2 - m33 * s1;
        p_adjugate[7] = m20 * s5 - m22 * s2 + m23 * s1;
        p_adjugate[8] = m10 * c4 - m11 * c2 + m13 * c0;
        p_adjugate[9] = -m00 * c4 + m01 * c2 - m03 * c0;
        p_adjugate[10] = m30 * s4 - m31 * s2 + m33 * s0;
        p_adjugate[11] = -m20 * s4 + m21 * s2 - m23 * s0;
        p_adjugate[12] = -m10 * c3 + m11 * c1 - m12 * c0;
        p_adjugate[13] = m00 * c3 - m01 * c1 + m02 * c0;
        p_adjugate[14] = -m30 * s3 + m31 * s1 - m32 * s0;
        p_adjugate[15] = m20 * s3 - m21 * s1 + m22 * s0;
        // Cofactor of row r, column 0 is adjugate entry (0, r).
        return m00 * p_adjugate[0] + m10 * p_adjugate[1] + m20 * p_adjugate[2] + m30 * p_adjugate[3];
    }

    // Last row (0, 0, 0, 1) by exact comparison (-0 is 0, NaN is nothing),
    // tested on the bit patterns.
    static bool hasAffineLastRow(const T* p_elements)
    {
        typedef std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t> Bits;
        constexpr Bits kMagnitude = ~Bits(0) >> 1;
        constexpr Bits kOne = sizeof(T) == 4 ? Bits(0x3F800000u) : Bits(0x3FF0000000000000ull);
        Bits b3, b7, b11, b15;
        std::memcpy(&b3, p_elements + 3, sizeof(Bits));
        std::memcpy(&b7, p_elements + 7, sizeof(Bits));
        std::memcpy(&b11, p_elements + 11, sizeof(Bits));
        std::memcpy(&b15, p_elements + 15, sizeof(Bits));
        return (((b3 | b7 | b11) & kMagnitude) | (b15 ^ kOne)) == 0;
    }

    // p_a * p_b. An affine operand's last row is known: when p_a has it, the
    // result's last row is p_b's; when p_b has it, the terms with its zeros
    // are left out and its one takes p_a's last column as it is. For finite
    // values this is the full product; non-finite values in the left-out
    // factors do not reach the result.
    static Matrix4x4 multiply(const Matrix4x4& p_a, const Matrix4x4& p_b)
    {
        const bool aAffine = hasAffineLastRow(p_a.v);
        const bool bAffine = hasAffineLastRow(p_b.v);
        if (bAffine) {
            return aAffine ? multiplyWith<true, true>(p_a, p_b) : multiplyWith<false, true>(p_a, p_b);
        }
        return aAffine ? multiplyWith<true, false>(p_a, p_b) : multiplyWith<false, false>(p_a, p_b);
    }

    // One column of four elements as a vector register (GCC and clang vector extension).
    typedef T Column __attribute__((vector_size(4 * sizeof(T))));

    // Column c of the product is the sum, in order, of p_a's columns times the
    // elements of p_b's column c.
    template <bool A_AFFINE, bool B_AFFINE>
    static Matrix4x4 multiplyWith(const Matrix4x4& p_a, const Matrix4x4& p_b)
    {
        Column a0, a1, a2, a3;
        std::memcpy(&a0, p_a.v, sizeof(Column));
        std::memcpy(&a1, p_a.v + 4, sizeof(Column));
        std::memcpy(&a2, p_a.v + 8, sizeof(Column));
        std::memcpy(&a3, p_a.v + 12, sizeof(Column));
        Matrix4x4 result(NoInit{});
        for (uint32_t c = 0; c < 4; ++c) {
            const T* b = p_b.v + 4 * c;
            Column sum = a0 * b[0] + a1 * b[1] + a2 * b[2];
            if constexpr (B_AFFINE) {
                if (c == 3) {
                    sum = sum + a3;
                }
            } else {
                sum = sum + a3 * b[3];
            }
            if constexpr (A_AFFINE) {
                sum[3] = b[3];
            }
            std::memcpy(result.v + 4 * c, &sum, sizeof(sum));
        }
        return result;
    }
};

}  // namespace vek

#endif
