// Three-component vector over uint32_t, int32_t, uint64_t, int64_t, float or
// double. Every formula runs in the element type; the steps that need double
// precision (square roots of integers, arc cosine, sine, cosine) convert back
// with vek_convertDoubleToElement.
#ifndef VEK_COMMON_MATH_VEK_VECTOR3_H
#define VEK_COMMON_MATH_VEK_VECTOR3_H

#include "vek_common/math/vek_value_type.h"

namespace vek {
template <typename T>
class Vector3;
}  // namespace vek

// Codes 19 to 24 in element order.
template <typename T>
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::Vector3<T>*)
{
    return static_cast<vek::VariableTypeEnum>(vek::VEK_VARIABLE_VECTOR3_UINT32 + vek::ValueElement<T>::kIndex);
}

template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Vector3<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Vector3", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Vector3 {
    static_assert(kIsSixElementType<T>, "Vector3 exists for uint32_t, int32_t, uint64_t, int64_t, float and double");

public:
    T x;
    T y;
    T z;

    Vector3() { init_This(); }
    Vector3(T p_x, T p_y, T p_z) : x(p_x), y(p_y), z(p_z) {}
    // Member-wise copies (the same as copy_This, and as release_This followed
    // by copy_This); kept trivial so vectors travel in registers.
    Vector3(const Vector3& p_src) = default;
    Vector3& operator=(const Vector3& p_src) = default;

    void init_This()
    {
        x = 0;
        y = 0;
        z = 0;
    }
    void release_This() { init_This(); }
    void copy_This(const Vector3& p_src)
    {
        x = p_src.x;
        y = p_src.y;
        z = p_src.z;
    }
    Vector3 getCopy() const { return *this; }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Vector3*>(nullptr)); }

    // The member named by p_path ("x", "y" or "z", nothing after it but an
    // optional '.'): its type code and address. False for any other path.
    bool_t findMemberByPath(const String& p_path, VariableTypeEnum& p_type, void*& p_address)
    {
        T* const members[3] = {&x, &y, &z};
        return vek_findPlainMemberByPath(p_path, getMemberNameMap(), members, 3, p_type, p_address);
    }
    // A new reference to the member named by p_path (the caller deletes it), or null.
    VariableReference* getVariableReferenceByPath(const String& p_path)
    {
        VariableTypeEnum type;
        void* address;
        return findMemberByPath(p_path, type, address) ? vek_createMemberReference(type, address) : nullptr;
    }

    // Reads the members in member order; false at the first failing reader.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        T* const members[3] = {&x, &y, &z};
        return vek_readPlainMembers(p_deserializer, getMemberNames(), members, 3);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    // One pass: declarations (header pass) or the attribute members' values.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const
    {
        const T* const members[3] = {&x, &y, &z};
        return vek_writePlainAttributeMembers(p_serializer, getMemberNames(), members, 3, p_attributesPass,
                                              p_headerPass, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
    }

    Vector3 operator+(const Vector3& p_o) const
    {
        return Vector3(vek_elementAdd(x, p_o.x), vek_elementAdd(y, p_o.y), vek_elementAdd(z, p_o.z));
    }
    Vector3 operator+(T p_s) const { return Vector3(vek_elementAdd(x, p_s), vek_elementAdd(y, p_s), vek_elementAdd(z, p_s)); }
    Vector3 operator-(const Vector3& p_o) const
    {
        return Vector3(vek_elementSubtract(x, p_o.x), vek_elementSubtract(y, p_o.y), vek_elementSubtract(z, p_o.z));
    }
    Vector3 operator-(T p_s) const
    {
        return Vector3(vek_elementSubtract(x, p_s), vek_elementSubtract(y, p_s), vek_elementSubtract(z, p_s));
    }
    Vector3 operator*(T p_s) const
    {
        return Vector3(vek_elementMultiply(x, p_s), vek_elementMultiply(y, p_s), vek_elementMultiply(z, p_s));
    }
    Vector3 operator*(const Vector3& p_o) const
    {
        return Vector3(vek_elementMultiply(x, p_o.x), vek_elementMultiply(y, p_o.y), vek_elementMultiply(z, p_o.z));
    }
    Vector3 operator/(T p_s) const
    {
        return Vector3(vek_elementDivide(x, p_s), vek_elementDivide(y, p_s), vek_elementDivide(z, p_s));
    }
    Vector3 operator/(const Vector3& p_o) const
    {
        return Vector3(vek_elementDivide(x, p_o.x), vek_elementDivide(y, p_o.y), vek_elementDivide(z, p_o.z));
    }

    void operator+=(const Vector3& p_o)
    {
        x = vek_elementAdd(x, p_o.x);
        y = vek_elementAdd(y, p_o.y);
        z = vek_elementAdd(z, p_o.z);
    }
    void operator-=(const Vector3& p_o)
    {
        x = vek_elementSubtract(x, p_o.x);
        y = vek_elementSubtract(y, p_o.y);
        z = vek_elementSubtract(z, p_o.z);
    }
    void operator*=(T p_s)
    {
        x = vek_elementMultiply(x, p_s);
        y = vek_elementMultiply(y, p_s);
        z = vek_elementMultiply(z, p_s);
    }
    // A divisor of 0 changes nothing.
    void operator/=(T p_s)
    {
        if (p_s != 0) {
            x = vek_elementDivide(x, p_s);
            y = vek_elementDivide(y, p_s);
            z = vek_elementDivide(z, p_s);
        }
    }
    void operator*=(const Vector3& p_o)
    {
        x = vek_elementMultiply(x, p_o.x);
        y = vek_elementMultiply(y, p_o.y);
        z = vek_elementMultiply(z, p_o.z);
    }
    // A member whose divisor is 0 stays as it is.
    void operator/=(const Vector3& p_o)
    {
        if (p_o.x != 0) {
            x = vek_elementDivide(x, p_o.x);
        }
        if (p_o.y != 0) {
            y = vek_elementDivide(y, p_o.y);
        }
        if (p_o.z != 0) {
            z = vek_elementDivide(z, p_o.z);
        }
    }

    bool_t operator==(const Vector3& p_o) const { return x == p_o.x && y == p_o.y && z == p_o.z; }
    bool_t operator!=(const Vector3& p_o) const { return !(*this == p_o); }

    Vector3 operator-() const
        requires std::is_signed_v<T>
    {
        return Vector3(vek_elementNegate(x), vek_elementNegate(y), vek_elementNegate(z));
    }

    Vector3 crossProduct(const Vector3& p_o) const
    {
        return Vector3(vek_elementSubtract(vek_elementMultiply(y, p_o.z), vek_elementMultiply(z, p_o.y)),
                       vek_elementSubtract(vek_elementMultiply(z, p_o.x), vek_elementMultiply(x, p_o.z)),
                       vek_elementSubtract(vek_elementMultiply(x, p_o.y), vek_elementMultiply(y, p_o.x)));
    }
    T dotProduct(const Vector3& p_o) const
    {
        return vek_elementAdd(vek_elementAdd(vek_elementMultiply(x, p_o.x), vek_elementMultiply(y, p_o.y)),
                              vek_elementMultiply(z, p_o.z));
    }
    T getSquaredLength() const
    {
        return vek_elementAdd(vek_elementAdd(vek_elementMultiply(x, x), vek_elementMultiply(y, y)),
                              vek_elementMultiply(z, z));
    }
    T getLength() const { return vek_elementSquareRoot(getSquaredLength()); }
    T getDistance(const Vector3& p_o) const { return (*this - p_o).getLength(); }

    // Angle to p_o in degrees; vectors closer than 0.001 (0 for the integer
    // instances) give 0.
    T getAngle(const Vector3& p_o) const
    {
        if (getDistance(p_o) < static_cast<T>(0.001)) {
            return 0;
        }
        T dot = dotProduct(p_o);
        T lengths = vek_elementMultiply(p_o.getLength(), getLength());
        return vek_convertDoubleToElement<T>(std::acos(static_cast<double>(dot) / static_cast<double>(lengths)) * 180.0 /
                                             kValuePi);
    }

    // True when each member pair satisfies a + t > b - t and a - t < b + t.
    bool_t isNear(const Vector3& p_o, T p_tolerance) const
    {
        return vek_elementAdd(x, p_tolerance) > vek_elementSubtract(p_o.x, p_tolerance) &&
               vek_elementSubtract(x, p_tolerance) < vek_elementAdd(p_o.x, p_tolerance) &&
               vek_elementAdd(y, p_tolerance) > vek_elementSubtract(p_o.y, p_tolerance) &&
               vek_elementSubtract(y, p_tolerance) < vek_elementAdd(p_o.y, p_tolerance) &&
               vek_elementAdd(z, p_tolerance) > vek_elementSubtract(p_o.z, p_tolerance) &&
               vek_elementSubtract(z, p_tolerance) < vek_elementAdd(p_o.z, p_tolerance);
    }

    // Divides every member by the length; a length of 0 changes nothing.
    void normalize()
    {
        T length = getLength();
        if (length == 0) {
            return;
        }
        x = vek_elementDivide(x, length);
        y = vek_elementDivide(y, length);
        z = vek_elementDivide(z, length);
    }

    // Rotations by p_angle degrees, counter-clockwise seen from the positive
    // end of the axis.
    void rotateAroundX(T p_angle)
    {
        T c;
        T s;
        vek_getCosineAndSineOfDegrees(p_angle, c, s);
        T newY = vek_elementSubtract(vek_elementMultiply(y, c), vek_elementMultiply(z, s));
        T newZ = vek_elementAdd(vek_elementMultiply(y, s), vek_elementMultiply(z, c));
        y = newY;
        z = newZ;
    }
    void rotateAroundY(T p_angle)
    {
        T c;
        T s;
        vek_getCosineAndSineOfDegrees(p_angle, c, s);
        T newX = vek_elementAdd(vek_elementMultiply(x, c), vek_elementMultiply(z, s));
        T newZ = vek_elementSubtract(vek_elementMultiply(z, c), vek_elementMultiply(x, s));
        x = newX;
        z = newZ;
    }
    void rotateAroundZ(T p_angle)
    {
        T c;
        T s;
        vek_getCosineAndSineOfDegrees(p_angle, c, s);
        T newX = vek_elementSubtract(vek_elementMultiply(x, c), vek_elementMultiply(y, s));
        T newY = vek_elementAdd(vek_elementMultiply(x, s), vek_elementMultiply(y, c));
        x = newX;
        y = newY;
    }
    // Rodrigues' rotation about the axis through the origin; the axis is
    // normalized first (a zero axis leaves only the cosine term).
    void rotateAroundAxis(T p_angle, const Vector3& p_axis)
    {
        T c;
        T s;
        vek_getCosineAndSineOfDegrees(p_angle, c, s);
        rotateWithCosineAndSine(c, s, p_axis);
    }

private:
    template <typename U>
    friend class Vector4;

    // Rodrigues' formula with the given cosine and sine; shared with Vector4,
    // whose axis rotation converts the angle in another order.
    void rotateWithCosineAndSine(T p_c, T p_s, const Vector3& p_axis)
    {
        Vector3 u(p_axis);
        u.normalize();
        T k = vek_elementSubtract(T(1), p_c);
        T kx = vek_elementMultiply(k, u.x);
        T ky = vek_elementMultiply(k, u.y);
        T kz = vek_elementMultiply(k, u.z);
        T m00 = vek_elementAdd(vek_elementMultiply(kx, u.x), p_c);
        T m01 = vek_elementSubtract(vek_elementMultiply(kx, u.y), vek_elementMultiply(u.z, p_s));
        T m02 = vek_elementAdd(vek_elementMultiply(kx, u.z), vek_elementMultiply(u.y, p_s));
        T m10 = vek_elementAdd(vek_elementMultiply(kx, u.y), vek_elementMultiply(u.z, p_s));
        T m11 = vek_elementAdd(vek_elementMultiply(ky, u.y), p_c);
        T m12 = vek_elementSubtract(vek_elementMultiply(ky, u.z), vek_elementMultiply(u.x, p_s));
        T m20 = vek_elementSubtract(vek_elementMultiply(kx, u.z), vek_elementMultiply(u.y, p_s));
        T m21 = vek_elementAdd(vek_elementMultiply(ky, u.z), vek_elementMultiply(u.x, p_s));
        T m22 = vek_elementAdd(vek_elementMultiply(kz, u.z), p_c);
        T newX = vek_elementAdd(vek_elementAdd(vek_elementMultiply(m00, x), vek_elementMultiply(m01, y)),
                                vek_elementMultiply(m02, z));
        T newY = vek_elementAdd(vek_elementAdd(vek_elementMultiply(m10, x), vek_elementMultiply(m11, y)),
                                vek_elementMultiply(m12, z));
        T newZ = vek_elementAdd(vek_elementAdd(vek_elementMultiply(m20, x), vek_elementMultiply(m21, y)),
                                vek_elementMultiply(m22, z));
        x = newX;
        y = newY;
        z = newZ;
    }

    static const String* getMemberNames()
    {
        static const String s_names[3] = {String("x"), String("y"), String("z")};
        return s_names;
    }

    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[3] = {"x", "y", "z"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(3, s_names);
        return *s_map;
    }
};

}  // namespace vek

// A new value with the same components; only the unsigned instances have it.
template <typename T>
    requires vek::kIsUnsignedElementType<T>
inline vek::Vector3<T> vek_duplicateValue(const vek::Vector3<T>& p_value)
{
    return vek::Vector3<T>(p_value.x, p_value.y, p_value.z);
}

#endif
