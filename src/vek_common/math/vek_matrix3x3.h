// 3x3 matrix over float or double: 2D affine transforms (a point is (x, y, 1))
// and plain 3x3 linear maps. Elements are stored column by column (element k
// is at row k % 3, column k / 3); vectors are columns, so A * B applies B first.
// Angles are in degrees.
#ifndef VEK_COMMON_MATH_VEK_MATRIX3X3_H
#define VEK_COMMON_MATH_VEK_MATRIX3X3_H

#include "vek_common/math/vek_value_type.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_vector3.h"

namespace vek {
template <typename T>
class Matrix3x3;
}  // namespace vek

// Codes 31 (float) and 32 (double).
template <typename T>
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::Matrix3x3<T>*)
{
    return std::is_same_v<T, float> ? vek::VEK_VARIABLE_MATRIX3x3_FLOAT : vek::VEK_VARIABLE_MATRIX3x3_DOUBLE;
}

template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Matrix3x3<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Matrix3x3", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Matrix3x3 {
    static_assert(kIsFloatingElementType<T>, "Matrix3x3 exists for float and double");

public:
    static constexpr uint32_t kElementCount = 9;

    T v[9];

    // The identity.
    Matrix3x3() { init_This(); }
    Matrix3x3(T p_v0, T p_v1, T p_v2, T p_v3, T p_v4, T p_v5, T p_v6, T p_v7, T p_v8)
        : v{p_v0, p_v1, p_v2, p_v3, p_v4, p_v5, p_v6, p_v7, p_v8}
    {
    }
    // Element-wise copies (the same as copy_This, and as release_This followed by copy_This).
    Matrix3x3(const Matrix3x3& p_src) = default;
    Matrix3x3& operator=(const Matrix3x3& p_src) = default;

    void init_This() { setIdentity(); }
    void release_This() { setIdentity(); }
    void copy_This(const Matrix3x3& p_src) { *this = p_src; }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Matrix3x3*>(nullptr)); }

    // "v" (the first element) or "v[n]" with n < 9, nothing after it but an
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

    // The elements are one array member "v" (3 values per line in the text
    // encodings, one stored column each), written in the element pass.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        return vek_readElementArray(p_deserializer, v, kElementCount);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const
    {
        return vek_writeElementArray(p_serializer, p_attributesPass, p_headerPass, p_flag, v, kElementCount, 3);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
    }

    void setIdentity()
    {
        v[0] = 1;
        v[1] = 0;
        v[2] = 0;
        v[3] = 0;
        v[4] = 1;
        v[5] = 0;
        v[6] = 0;
        v[7] = 0;
        v[8] = 1;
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
    // A row or column index of 3 or more gives the zero vector.
    Vector3<T> getRow(uint32_t p_row) const
    {
        return p_row < 3 ? Vector3<T>(v[p_row], v[3 + p_row], v[6 + p_row]) : Vector3<T>();
    }
    Vector3<T> getColumn(uint32_t p_column) const
    {
        return p_column < 3 ? Vector3<T>(v[3 * p_column], v[3 * p_column + 1], v[3 * p_column + 2]) : Vector3<T>();
    }

    Matrix3x3 operator+(const Matrix3x3& p_o) const
    {
        Matrix3x3 result(*this);
        result += p_o;
        return result;
    }
    Matrix3x3 operator-(const Matrix3x3& p_o) const
    {
        Matrix3x3 result(*this);
        result -= p_o;
        return result;
    }
    Matrix3x3& operator+=(const Matrix3x3& p_o)
    {
        for (uint32_t k = 0; k < kElementCount; ++k) {
            v[k] += p_o.v[k];
        }
        return *this;
    }
    Matrix3x3& operator-=(const Matrix3x3& p_o)
    {
        for (uint32_t k = 0; k < kElementCount; ++k) {
            v[k] -= p_o.v[k];
        }
        return *this;
    }
    Matrix3x3 operator*(T p_s) const
    {
        Matrix3x3 result(*this);
        result *= p_s;
        return result;
    }
    Matrix3x3& operator*=(T p_s)
    {
        for (uint32_t k = 0; k < kElementCount; ++k) {
            v[k] *= p_s;
        }
        return *this;
    }
    // Divisors of exactly 0 or 1 give an unchanged copy; otherwise every
    // element is multiplied by 1 / divisor.
    Matrix3x3 operator/(T p_divisor) const
    {
        Matrix3x3 result(*this);
        result /= p_divisor;
        return result;
    }
    Matrix3x3& operator/=(T p_divisor)
    {
        if (p_divisor != 0 && p_divisor != 1) {
            *this *= T(1) / p_divisor;
        }
        return *this;
    }
    Matrix3x3 operator-() const
    {
        Matrix3x3 result;
        for (uint32_t k = 0; k < kElementCount; ++k) {
            result.v[k] = -v[k];
        }
        return result;
    }

    // The product this * p_o.
    Matrix3x3 operator*(const Matrix3x3& p_o) const
    {
        Matrix3x3 result;
        multiply(v, p_o.v, result.v);
        return result;
    }
    Matrix3x3& operator*=(const Matrix3x3& p_o)
    {
        Matrix3x3 result;
        multiply(v, p_o.v, result.v);
        *this = result;
        return *this;
    }

    bool_t operator==(const Matrix3x3& p_o) const
    {
        for (uint32_t k = 0; k < kElementCount; ++k) {
            if (!(v[k] == p_o.v[k])) {
                return 0;
            }
        }
        return 1;
    }
    bool_t operator!=(const Matrix3x3& p_o) const { return !(*this == p_o); }

    // M * p.
    Vector3<T> operator*(const Vector3<T>& p_p) const
    {
        T z = isAffine() ? p_p.z : v[2] * p_p.x + v[5] * p_p.y + v[8] * p_p.z;
        return Vector3<T>(v[0] * p_p.x + v[3] * p_p.y + v[6] * p_p.z, v[1] * p_p.x + v[4] * p_p.y + v[7] * p_p.z, z);
    }
    // x and y of M * (x, y, 1), without division by the third component.
    Vector2<T> operator*(const Vector2<T>& p_p) const
    {
        return Vector2<T>(v[0] * p_p.x + v[3] * p_p.y + v[6], v[1] * p_p.x + v[4] * p_p.y + v[7]);
    }

    // Builders: write stores only the elements it names, set starts from the
    // identity, and the post-multiplying form makes the new transform act on
    // points before the existing one.
    void writeTranslation(const Vector2<T>& p_t)
    {
        v[6] = p_t.x;
        v[7] = p_t.y;
    }
    void setTranslation(const Vector2<T>& p_t)
    {
        setIdentity();
        writeTranslation(p_t);
    }
    void translate(const Vector2<T>& p_t)
    {
        Matrix3x3 m;
        m.writeTranslation(p_t);
        *this *= m;
    }
    void writeScale(const Vector2<T>& p_s)
    {
        v[0] = p_s.x;
        v[4] = p_s.y;
    }
    void setScale(const Vector2<T>& p_s)
    {
        setIdentity();
        writeScale(p_s);
    }
    void scale(const Vector2<T>& p_s)
    {
        Matrix3x3 m;
        m.writeScale(p_s);
        *this *= m;
    }
    // Also scales the third diagonal element.
    void writeScale(T p_s)
    {
        v[0] = p_s;
        v[4] = p_s;
        v[8] = p_s;
    }
    void setScale(T p_s)
    {
        setIdentity();
        writeScale(p_s);
    }
    void scale(T p_s)
    {
        Matrix3x3 m;
        m.writeScale(p_s);
        *this *= m;
    }
    // The point (1, 0) becomes (cos, -sin).
    void writeRotation(T p_angle)
    {
        T c;
        T s;
        vek_getCosineAndSineOfDegrees(p_angle, c, s);
        v[0] = c;
        v[1] = -s;
        v[3] = s;
        v[4] = c;
    }
    void setRotation(T p_angle)
    {
        setIdentity();
        writeRotation(p_angle);
    }
    void rotate(T p_angle)
    {
        Matrix3x3 m;
        m.writeRotation(p_angle);
        *this *= m;
    }

    // Translation, direction angle of the transformed x axis and axis lengths.
    void decompose(Vector2<T>& p_translation, T& p_angle, Vector2<T>& p_scale) const
    {
        Vector3<T> origin = *this * Vector3<T>(0, 0, 1);
        Vector3<T> px = *this * Vector3<T>(1, 0, 1);
        Vector3<T> py = *this * Vector3<T>(0, 1, 1);
        p_translation = Vector2<T>(origin.x, origin.y);
        Vector2<T> axisX(px.x - origin.x, px.y - origin.y);
        Vector2<T> axisY(py.x - origin.x, py.y - origin.y);
        p_scale = Vector2<T>(axisX.getLength(), axisY.getLength());
        axisX /= p_scale.x;
        p_angle = axisX.getAngle();
    }

    void transpose()
    {
        swapElements(1, 3);
        swapElements(2, 6);
        swapElements(5, 7);
    }

    // The transpose of the inverse: the cofactors divided by the determinant.
    // A determinant of exactly 0 leaves the matrix unchanged.
    void invertTranspose()
    {
        T cofactors[9];
        T determinant = computeCofactors(cofactors);
        if (determinant == 0) {
            return;
        }
        T inverse = T(1) / determinant;
        for (uint32_t k = 0; k < kElementCount; ++k) {
            v[k] = cofactors[k] * inverse;
        }
    }
    // A singular matrix stays unchanged.
    void invert()
    {
        T cofactors[9];
        T determinant = computeCofactors(cofactors);
        if (determinant == 0) {
            return;
        }
        T inverse = T(1) / determinant;
        for (uint32_t c = 0; c < 3; ++c) {
            for (uint32_t r = 0; r < 3; ++r) {
                v[c * 3 + r] = cofactors[r * 3 + c] * inverse;
            }
        }
    }

    // Inverse of a rotation plus translation, without a determinant; the
    // matrix is not checked.
    void invertRigid()
    {
        T m0 = v[0], m1 = v[1], m3 = v[3], m4 = v[4], m6 = v[6], m7 = v[7];
        v[1] = m3;
        v[3] = m1;
        v[2] = 0;
        v[5] = 0;
        v[6] = -(m0 * m6 + m1 * m7);
        v[7] = -(m3 * m6 + m4 * m7);
        v[8] = 1;
        v[0] = m0;
        v[4] = m4;
    }
    void invertRigidTranspose()
    {
        T m0 = v[0], m1 = v[1], m3 = v[3], m4 = v[4], m6 = v[6], m7 = v[7];
        v[2] = -(m0 * m6 + m1 * m7);
        v[5] = -(m3 * m6 + m4 * m7);
        v[6] = 0;
        v[7] = 0;
        v[8] = 1;
    }

private:
    // Last row (0, 0, 1), compared exactly.
    bool_t isAffine() const { return v[2] == 0 && v[5] == 0 && v[8] == 1; }

    void swapElements(uint32_t p_a, uint32_t p_b)
    {
        T value = v[p_a];
        v[p_a] = v[p_b];
        v[p_b] = value;
    }

    // Cofactor of every element at that element's position; returns the
    // determinant v[0] * C0 + v[1] * C1 + v[2] * C2.
    T computeCofactors(T* p_cofactors) const
    {
        for (uint32_t c = 0; c < 3; ++c) {
            uint32_t c1 = (c + 1) % 3;
            uint32_t c2 = (c + 2) % 3;
            for (uint32_t r = 0; r < 3; ++r) {
                uint32_t r1 = (r + 1) % 3;
                uint32_t r2 = (r + 2) % 3;
                p_cofactors[c * 3 + r] = v[c1 * 3 + r1] * v[c2 * 3 + r2] - v[c2 * 3 + r1] * v[c1 * 3 + r2];
            }
        }
        return v[0] * p_cofactors[0] + v[1] * p_cofactors[1] + v[2] * p_cofactors[2];
    }

    // p_out = p_a * p_b, leaving out the known zeros and ones of an affine
    // operand's last row (the same result for finite values).
    static void multiply(const T* p_a, const T* p_b, T* p_out)
    {
        bool aAffine = p_a[2] == 0 && p_a[5] == 0 && p_a[8] == 1;
        bool bAffine = p_b[2] == 0 && p_b[5] == 0 && p_b[8] == 1;
        if (aAffine) {
            if (bAffine) {
                multiplyWith<true, true>(p_a, p_b, p_out);
            } else {
                multiplyWith<true, false>(p_a, p_b, p_out);
            }
        } else if (bAffine) {
            multiplyWith<false, true>(p_a, p_b, p_out);
        } else {
            multiplyWith<false, false>(p_a, p_b, p_out);
        }
    }

    template <bool A_AFFINE, bool B_AFFINE>
    static void multiplyWith(const T* p_a, const T* p_b, T* p_out)
    {
        for (uint32_t c = 0; c < 3; ++c) {
            const T* column = p_b + 3 * c;
            for (uint32_t r = 0; r < 3; ++r) {
                T sum;
                if (A_AFFINE && r == 2) {
                    sum = column[2];
                } else if (B_AFFINE) {
                    sum = p_a[r] * column[0] + p_a[3 + r] * column[1];
                    if (c == 2) {
                        sum = sum + p_a[6 + r];
                    }
                } else {
                    sum = p_a[r] * column[0] + p_a[3 + r] * column[1] + p_a[6 + r] * column[2];
                }
                p_out[3 * c + r] = sum;
            }
        }
    }
};

}  // namespace vek

#endif
