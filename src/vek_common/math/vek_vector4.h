// Four-component vector over uint32_t, int32_t, uint64_t, int64_t, float or
// double: homogeneous points and directions, and quaternions (x, y, z, w).
// Element arithmetic and conversions as in Vector3.
#ifndef VEK_COMMON_MATH_VEK_VECTOR4_H
#define VEK_COMMON_MATH_VEK_VECTOR4_H

#include "vek_common/math/vek_value_type.h"
#include "vek_common/math/vek_vector3.h"

namespace vek {
template <typename T>
class Vector4;
}  // namespace vek

// Codes 25 to 30 in element order.
template <typename T>
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::Vector4<T>*)
{
    return static_cast<vek::VariableTypeEnum>(vek::VEK_VARIABLE_VECTOR4_UINT32 + vek::ValueElement<T>::kIndex);
}

template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Vector4<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Vector4", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Vector4 {
    static_assert(kIsSixElementType<T>, "Vector4 exists for uint32_t, int32_t, uint64_t, int64_t, float and double");

public:
    T x;
    T y;
    T z;
    T w;

    Vector4() { init_This(); }
    Vector4(T p_x, T p_y, T p_z, T p_w) : x(p_x), y(p_y), z(p_z), w(p_w) {}
    // Member-wise copies (the same as copy_This, and as release_This followed
    // by copy_This); kept trivial so vectors travel in registers.
    Vector4(const Vector4& p_src) = default;
    Vector4& operator=(const Vector4& p_src) = default;

    void init_This()
    {
        x = 0;
        y = 0;
        z = 0;
        w = 0;
    }
    void release_This() { init_This(); }
    void copy_This(const Vector4& p_src)
    {
        x = p_src.x;
        y = p_src.y;
        z = p_src.z;
        w = p_src.w;
    }
    Vector4 getCopy() const { return *this; }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Vector4*>(nullptr)); }

    // The member named by p_path ("x", "y", "z" or "w", nothing after it but
    // an optional '.'): its type code and address. False for any other path.
    bool_t findMemberByPath(const String& p_path, VariableTypeEnum& p_type, void*& p_address)
    {
        T* const members[4] = {&x, &y, &z, &w};
        return vek_findPlainMemberByPath(p_path, getMemberNameMap(), members, 4, p_type, p_address);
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
        T* const members[4] = {&x, &y, &z, &w};
        return vek_readPlainMembers(p_deserializer, getMemberNames(), members, 4);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    // One pass: declarations (header pass) or the attribute members' values.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const
    {
        const T* const members[4] = {&x, &y, &z, &w};
        return vek_writePlainAttributeMembers(p_serializer, getMemberNames(), members, 4, p_attributesPass,
                                              p_headerPass, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
    }

    Vector4 operator+(const Vector4& p_o) const
    {
        return Vector4(vek_elementAdd(x, p_o.x), vek_elementAdd(y, p_o.y), vek_elementAdd(z, p_o.z),
                       vek_elementAdd(w, p_o.w));
    }
    Vector4 operator-(const Vector4& p_o) const
    {
        return Vector4(vek_elementSubtract(x, p_o.x), vek_elementSubtract(y, p_o.y), vek_elementSubtract(z, p_o.z),
                       vek_elementSubtract(w, p_o.w));
    }
    Vector4 operator*(const Vector4& p_o) const
    {
        return Vector4(vek_elementMultiply(x, p_o.x), vek_elementMultiply(y, p_o.y), vek_elementMultiply(z, p_o.z),
                       vek_elementMultiply(w, p_o.w));
    }
    Vector4 operator/(const Vector4& p_o) const
    {
        return Vector4(vek_elementDivide(x, p_o.x), vek_elementDivide(y, p_o.y), vek_elementDivide(z, p_o.z),
                       vek_elementDivide(w, p_o.w));
    }
    Vector4 operator+(T p_s) const
    {
        return Vector4(vek_elementAdd(x, p_s), vek_elementAdd(y, p_s), vek_elementAdd(z, p_s), vek_elementAdd(w, p_s));
    }
    Vector4 operator-(T p_s) const
    {
        return Vector4(vek_elementSubtract(x, p_s), vek_elementSubtract(y, p_s), vek_elementSubtract(z, p_s),
                       vek_elementSubtract(w, p_s));
    }
    Vector4 operator*(T p_s) const
    {
        return Vector4(vek_elementMultiply(x, p_s), vek_elementMultiply(y, p_s), vek_elementMultiply(z, p_s),
                       vek_elementMultiply(w, p_s));
    }
    Vector4 operator/(T p_s) const
    {
        return Vector4(vek_elementDivide(x, p_s), vek_elementDivide(y, p_s), vek_elementDivide(z, p_s),
                       vek_elementDivide(w, p_s));
    }

    void operator+=(const Vector4& p_o)
    {
        x = vek_elementAdd(x, p_o.x);
        y = vek_elementAdd(y, p_o.y);
        z = vek_elementAdd(z, p_o.z);
        w = vek_elementAdd(w, p_o.w);
    }
    void operator-=(const Vector4& p_o)
    {
        x = vek_elementSubtract(x, p_o.x);
        y = vek_elementSubtract(y, p_o.y);
        z = vek_elementSubtract(z, p_o.z);
        w = vek_elementSubtract(w, p_o.w);
    }
    void operator*=(const Vector4& p_o)
    {
        x = vek_elementMultiply(x, p_o.x);
        y = vek_elementMultiply(y, p_o.y);
        z = vek_elementMultiply(z, p_o.z);
        w = vek_elementMultiply(w, p_o.w);
    }
    void operator*=(T p_s)
    {
        x = vek_elementMultiply(x, p_s);
        y = vek_elementMultiply(y, p_s);
        z = vek_elementMultiply(z, p_s);
        w = vek_elementMultiply(w, p_s);
    }
    // A divisor of 0 changes nothing.
    void operator/=(T p_s)
    {
        if (p_s != 0) {
            x = vek_elementDivide(x, p_s);
            y = vek_elementDivide(y, p_s);
            z = vek_elementDivide(z, p_s);
            w = vek_elementDivide(w, p_s);
        }
    }
    // A member whose divisor is 0 stays as it is.
    void operator/=(const Vector4& p_o)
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
        if (p_o.w != 0) {
            w = vek_elementDivide(w, p_o.w);
        }
    }

    bool_t operator==(const Vector4& p_o) const { return x == p_o.x && y == p_o.y && z == p_o.z && w == p_o.w; }
    bool_t operator!=(const Vector4& p_o) const { return !(*this == p_o); }

    Vector4 operator-() const
        requires std::is_signed_v<T>
    {
        return Vector4(vek_elementNegate(x), vek_elementNegate(y), vek_elementNegate(z), vek_elementNegate(w));
    }

    T dotProduct(const Vector4& p_o) const
    {
        return vek_elementAdd(vek_elementAdd(vek_elementAdd(vek_elementMultiply(x, p_o.x), vek_elementMultiply(y, p_o.y)),
                                             vek_elementMultiply(z, p_o.z)),
                              vek_elementMultiply(w, p_o.w));
    }
    T getSquaredLength() const { return dotProduct(*this); }
    T getLength() const { return vek_elementSquareRoot(getSquaredLength()); }
    T getDistance(const Vector4& p_o) const { return (*this - p_o).getLength(); }

    // Angle to p_o in degrees over all four members, without a shortcut for
    // vectors that lie close together.
    T getAngle(const Vector4& p_o) const
    {
        T dot = dotProduct(p_o);
        T lengths = vek_elementMultiply(p_o.getLength(), getLength());
        return vek_convertDoubleToElement<T>(std::acos(static_cast<double>(dot) / static_cast<double>(lengths)) * 180.0 /
                                             kValuePi);
    }

    // Proximity of x, y and z (a + t > b - t and a - t < b + t); w is not compared.
    bool_t isNear(const Vector4& p_o, T p_tolerance) const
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
        w = vek_elementDivide(w, length);
    }

    // Rotations of x, y and z as in Vector3; w stays.
    void rotateAroundX(T p_angle) { rotateXYZ(p_angle, &Vector3<T>::rotateAroundX); }
    void rotateAroundY(T p_angle) { rotateXYZ(p_angle, &Vector3<T>::rotateAroundY); }
    void rotateAroundZ(T p_angle) { rotateXYZ(p_angle, &Vector3<T>::rotateAroundZ); }

    // Rodrigues' rotation of x, y and z; the radians are the angle divided by
    // 180 first and then multiplied by pi.
    void rotateAroundAxis(T p_angle, const Vector3<T>& p_axis)
    {
        double radians = static_cast<double>(p_angle) / 180.0 * kValuePi;
        T s = vek_convertDoubleToElement<T>(std::sin(radians));
        T c = vek_convertDoubleToElement<T>(std::cos(radians));
        Vector3<T> xyz(x, y, z);
        xyz.rotateWithCosineAndSine(c, s, p_axis);
        x = xyz.x;
        y = xyz.y;
        z = xyz.z;
    }

    // Spherical interpolation from this quaternion (t = 0) to p_o (t = 1) along
    // the shorter arc; close quaternions blend linearly without renormalizing.
    Vector4 slerp(const Vector4& p_o, T p_t) const
    {
        if (*this == p_o) {
            return *this;
        }
        Vector4 q(p_o);
        T d = vek_elementAdd(
            vek_elementAdd(vek_elementAdd(vek_elementMultiply(q.x, x), vek_elementMultiply(q.y, y)),
                           vek_elementMultiply(q.z, z)),
            vek_elementMultiply(q.w, w));
        if constexpr (std::is_signed_v<T>) {
            if (d < 0) {
                q = -q;
                d = vek_elementNegate(d);
            }
        }
        T wa;
        T wb;
        if (vek_elementSubtract(T(1), d) > static_cast<T>(0.1)) {
            double theta = std::acos(static_cast<double>(d));
            double sinTheta = std::sin(theta);
            wa = vek_convertDoubleToElement<T>(std::sin((1.0 - static_cast<double>(p_t)) * theta) / sinTheta);
            wb = vek_convertDoubleToElement<T>(std::sin(static_cast<double>(p_t) * theta) / sinTheta);
        } else {
            wa = vek_elementSubtract(T(1), p_t);
            wb = p_t;
        }
        return Vector4(vek_elementAdd(vek_elementMultiply(q.x, wb), vek_elementMultiply(x, wa)),
                       vek_elementAdd(vek_elementMultiply(q.y, wb), vek_elementMultiply(y, wa)),
                       vek_elementAdd(vek_elementMultiply(q.z, wb), vek_elementMultiply(z, wa)),
                       vek_elementAdd(vek_elementMultiply(q.w, wb), vek_elementMultiply(w, wa)));
    }

private:
    void rotateXYZ(T p_angle, void (Vector3<T>::*p_rotation)(T))
    {
        Vector3<T> xyz(x, y, z);
        (xyz.*p_rotation)(p_angle);
        x = xyz.x;
        y = xyz.y;
        z = xyz.z;
    }

    static const String* getMemberNames()
    {
        static const String s_names[4] = {String("x"), String("y"), String("z"), String("w")};
        return s_names;
    }

    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[4] = {"x", "y", "z", "w"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(4, s_names);
        return *s_map;
    }
};

}  // namespace vek

// A new value with the same components; only the unsigned instances have it.
template <typename T>
    requires vek::kIsUnsignedElementType<T>
inline vek::Vector4<T> vek_duplicateValue(const vek::Vector4<T>& p_value)
{
    return vek::Vector4<T>(p_value.x, p_value.y, p_value.z, p_value.w);
}

#endif
