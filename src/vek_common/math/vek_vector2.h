// Two-component vector over uint32_t, int32_t, uint64_t, int64_t, float or double.
#ifndef VEK_COMMON_MATH_VEK_VECTOR2_H
#define VEK_COMMON_MATH_VEK_VECTOR2_H

#include "vek_common/math/vek_value_type.h"

namespace vek {
template <typename T>
class Vector2;
}  // namespace vek

// Codes 13 to 18 in element order.
template <typename T>
inline constexpr vek::VariableTypeEnum vek_getVariableType(const vek::Vector2<T>*)
{
    return static_cast<vek::VariableTypeEnum>(vek::VEK_VARIABLE_VECTOR2_UINT32 + vek::ValueElement<T>::kIndex);
}

template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Vector2<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Vector2", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Vector2 {
    static_assert(kIsSixElementType<T>, "Vector2 exists for uint32_t, int32_t, uint64_t, int64_t, float and double");

public:
    T x;
    T y;

    Vector2() { init_This(); }
    Vector2(T p_x, T p_y) : x(p_x), y(p_y) {}
    // Member-wise copies (the same as copy_This, and as release_This followed
    // by copy_This); kept trivial so vectors travel in registers.
    Vector2(const Vector2& p_src) = default;
    Vector2& operator=(const Vector2& p_src) = default;

    void init_This()
    {
        x = 0;
        y = 0;
    }
    void release_This() { init_This(); }
    void copy_This(const Vector2& p_src)
    {
        x = p_src.x;
        y = p_src.y;
    }
    Vector2 getCopy() const { return *this; }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Vector2*>(nullptr)); }

    // The member named by p_path ("x" or "y", nothing after it but an optional
    // '.'): its type code and address. False for any other path.
    bool_t findMemberByPath(const String& p_path, VariableTypeEnum& p_type, void*& p_address)
    {
        T* const members[2] = {&x, &y};
        return vek_findPlainMemberByPath(p_path, getMemberNameMap(), members, 2, p_type, p_address);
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
        T* const members[2] = {&x, &y};
        return vek_readPlainMembers(p_deserializer, getMemberNames(), members, 2);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    // One pass: declarations (header pass) or the attribute members' values.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const
    {
        const T* const members[2] = {&x, &y};
        return vek_writePlainAttributeMembers(p_serializer, getMemberNames(), members, 2, p_attributesPass,
                                              p_headerPass, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
    }

    Vector2 operator+(const Vector2& p_o) const { return Vector2(vek_elementAdd(x, p_o.x), vek_elementAdd(y, p_o.y)); }
    Vector2 operator+(T p_t) const { return Vector2(vek_elementAdd(x, p_t), vek_elementAdd(y, p_t)); }
    Vector2 operator-(const Vector2& p_o) const
    {
        return Vector2(vek_elementSubtract(x, p_o.x), vek_elementSubtract(y, p_o.y));
    }
    Vector2 operator-(T p_t) const { return Vector2(vek_elementSubtract(x, p_t), vek_elementSubtract(y, p_t)); }
    Vector2 operator*(T p_t) const { return Vector2(vek_elementMultiply(p_t, x), vek_elementMultiply(p_t, y)); }
    Vector2 operator*(const Vector2& p_o) const
    {
        return Vector2(vek_elementMultiply(x, p_o.x), vek_elementMultiply(y, p_o.y));
    }
    Vector2 operator/(T p_t) const { return Vector2(vek_elementDivide(x, p_t), vek_elementDivide(y, p_t)); }
    Vector2 operator/(const Vector2& p_o) const
    {
        return Vector2(vek_elementDivide(x, p_o.x), vek_elementDivide(y, p_o.y));
    }

    void operator+=(const Vector2& p_o)
    {
        x = vek_elementAdd(x, p_o.x);
        y = vek_elementAdd(y, p_o.y);
    }
    void operator-=(const Vector2& p_o)
    {
        x = vek_elementSubtract(x, p_o.x);
        y = vek_elementSubtract(y, p_o.y);
    }
    void operator*=(T p_t)
    {
        x = vek_elementMultiply(x, p_t);
        y = vek_elementMultiply(y, p_t);
    }
    // A divisor of 0 changes nothing.
    void operator/=(T p_t)
    {
        if (p_t != 0) {
            x = vek_elementDivide(x, p_t);
            y = vek_elementDivide(y, p_t);
        }
    }
    void operator*=(const Vector2& p_o)
    {
        x = vek_elementMultiply(x, p_o.x);
        y = vek_elementMultiply(y, p_o.y);
    }
    // A component whose divisor is 0 stays as it is.
    void operator/=(const Vector2& p_o)
    {
        if (p_o.x != 0) {
            x = vek_elementDivide(x, p_o.x);
        }
        if (p_o.y != 0) {
            y = vek_elementDivide(y, p_o.y);
        }
    }

    bool_t operator==(const Vector2& p_o) const { return x == p_o.x && y == p_o.y; }
    bool_t operator!=(const Vector2& p_o) const { return !(*this == p_o); }

    Vector2 operator-() const
        requires std::is_signed_v<T>
    {
        return Vector2(vek_elementNegate(x), vek_elementNegate(y));
    }

    // Length, angle and distance are 0 for the integer instances.
    T getLength() const
    {
        if constexpr (kIsFloatingElementType<T>) {
            return std::sqrt(x * x + y * y);
        } else {
            return 0;
        }
    }
    T getSquaredLength() const { return vek_elementAdd(vek_elementMultiply(x, x), vek_elementMultiply(y, y)); }

    // Direction in degrees, in [0, 360) for finite components; the zero vector gives 270.
    T getAngle() const
    {
        if constexpr (kIsFloatingElementType<T>) {
            if (x == 0) {
                return y > 0 ? T(90) : T(270);
            }
            T angle;
            if constexpr (std::is_same_v<T, float>) {
                angle = std::atan(y / x) * 180.0f / kValuePiFloat;
            } else {
                angle = std::atan(y / x) * 180.0 / kValuePi;
            }
            if (x < 0) {
                return angle + T(180);
            }
            if (y < 0) {
                return angle + T(360);
            }
            return angle;
        } else {
            return 0;
        }
    }

    T getDistance(const Vector2& p_o) const
    {
        if constexpr (kIsFloatingElementType<T>) {
            T dx = x - p_o.x;
            T dy = y - p_o.y;
            return std::sqrt(dx * dx + dy * dy);
        } else {
            (void)p_o;
            return 0;
        }
    }

    // True when each component pair satisfies a + t > b - t and a - t < b + t.
    bool_t isNear(const Vector2& p_o, T p_tolerance) const
    {
        return vek_elementAdd(x, p_tolerance) > vek_elementSubtract(p_o.x, p_tolerance) &&
               vek_elementSubtract(x, p_tolerance) < vek_elementAdd(p_o.x, p_tolerance) &&
               vek_elementAdd(y, p_tolerance) > vek_elementSubtract(p_o.y, p_tolerance) &&
               vek_elementSubtract(y, p_tolerance) < vek_elementAdd(p_o.y, p_tolerance);
    }

    // Scales to length 1; lengths 0 and 1 leave the vector as it is.
    void normalize()
    {
        T length = getLength();
        if (length == 1 || length == 0) {
            return;
        }
        T inverse = T(1) / length;
        x = x * inverse;
        y = y * inverse;
    }

    // Turns by p_angle degrees from the x axis toward the y axis.
    void rotate(T p_angle)
    {
        if (p_angle == 0) {
            return;
        }
        double theta = static_cast<double>(p_angle) * kValuePi / 180.0;
        T c = vek_convertDoubleToElement<T>(std::cos(theta));
        T s = vek_convertDoubleToElement<T>(std::sin(theta));
        T newX = vek_elementSubtract(vek_elementMultiply(x, c), vek_elementMultiply(y, s));
        T newY = vek_elementAdd(vek_elementMultiply(x, s), vek_elementMultiply(y, c));
        x = newX;
        y = newY;
    }

    T dotProduct(const Vector2& p_o) const
    {
        return vek_elementAdd(vek_elementMultiply(x, p_o.x), vek_elementMultiply(y, p_o.y));
    }

private:
    static const String* getMemberNames()
    {
        static const String s_names[2] = {String("x"), String("y")};
        return s_names;
    }

    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[2] = {"x", "y"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(2, s_names);
        return *s_map;
    }
};

}  // namespace vek

// A new value with the same components; only the unsigned instances have it.
template <typename T>
    requires vek::kIsUnsignedElementType<T>
inline vek::Vector2<T> vek_duplicateValue(const vek::Vector2<T>& p_value)
{
    return vek::Vector2<T>(p_value.x, p_value.y);
}

#endif
