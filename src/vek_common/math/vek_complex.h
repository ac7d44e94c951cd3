// Complex number over float or double. Arithmetic is component-wise like
// Vector2's (products and quotients included); on top come modulus, argument,
// conjugation and rotation by an angle in radians.
#ifndef VEK_COMMON_MATH_VEK_COMPLEX_H
#define VEK_COMMON_MATH_VEK_COMPLEX_H

#include "vek_common/math/vek_value_type.h"

namespace vek {
template <typename T>
class Complex;
}  // namespace vek

template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Complex<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Complex", vek::ValueElement<T>::kWord));
    return s_name;
}

// Iterations of z = z * z + c, from z = 0, until |z|^2 reaches 4: the index of
// the escaping step, or p_maximum when none escapes (0 for p_maximum < 1).
int32_t vek_getMandelbrotEscapeCount(int32_t p_maximum, double p_real, double p_imaginary);

namespace vek {

template <typename T>
class Complex {
    static_assert(kIsFloatingElementType<T>, "Complex exists for float and double");

public:
    T r;
    T i;

    Complex() { init_This(); }
    Complex(T p_r, T p_i) : r(p_r), i(p_i) {}
    // Member-wise copies (the same as copy_This, and as release_This followed by copy_This).
    Complex(const Complex& p_src) = default;
    Complex& operator=(const Complex& p_src) = default;

    void init_This()
    {
        r = 0;
        i = 0;
    }
    void release_This() { init_This(); }
    void copy_This(const Complex& p_src)
    {
        r = p_src.r;
        i = p_src.i;
    }
    Complex getCopy() const { return *this; }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Complex*>(nullptr)); }

    // The member "r" or "i" (nothing after it but an optional '.'): its type code and address.
    bool_t findMemberByPath(const String& p_path, VariableTypeEnum& p_type, void*& p_address)
    {
        T* const members[2] = {&r, &i};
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
        T* const members[2] = {&r, &i};
        return vek_readPlainMembers(p_deserializer, getMemberNames(), members, 2);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    // One pass: declarations (header pass) or the attribute members' values.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const
    {
        const T* const members[2] = {&r, &i};
        return vek_writePlainAttributeMembers(p_serializer, getMemberNames(), members, 2, p_attributesPass,
                                              p_headerPass, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
    }

    Complex operator+(const Complex& p_o) const { return Complex(r + p_o.r, i + p_o.i); }
    Complex operator+(T p_t) const { return Complex(r + p_t, i + p_t); }
    Complex operator-(const Complex& p_o) const { return Complex(r - p_o.r, i - p_o.i); }
    Complex operator-(T p_t) const { return Complex(r - p_t, i - p_t); }
    Complex operator*(T p_t) const { return Complex(p_t * r, p_t * i); }
    Complex operator*(const Complex& p_o) const { return Complex(r * p_o.r, i * p_o.i); }
    Complex operator/(T p_t) const { return Complex(r / p_t, i / p_t); }
    Complex operator/(const Complex& p_o) const { return Complex(r / p_o.r, i / p_o.i); }

    void operator+=(const Complex& p_o)
    {
        r += p_o.r;
        i += p_o.i;
    }
    void operator-=(const Complex& p_o)
    {
        r -= p_o.r;
        i -= p_o.i;
    }
    void operator*=(T p_t)
    {
        r *= p_t;
        i *= p_t;
    }
    void operator*=(const Complex& p_o)
    {
        r *= p_o.r;
        i *= p_o.i;
    }
    // A divisor of 0 changes nothing.
    void operator/=(T p_t)
    {
        if (p_t != 0) {
            r /= p_t;
            i /= p_t;
        }
    }
    // A part whose divisor is 0 stays as it is.
    void operator/=(const Complex& p_o)
    {
        if (p_o.r != 0) {
            r /= p_o.r;
        }
        if (p_o.i != 0) {
            i /= p_o.i;
        }
    }

    bool_t operator==(const Complex& p_o) const { return r == p_o.r && i == p_o.i; }
    bool_t operator!=(const Complex& p_o) const { return !(*this == p_o); }
    Complex operator-() const { return Complex(-r, -i); }

    T getModulus() const { return std::sqrt(r * r + i * i); }

    // Angle in radians, from -pi/2 up to (not including) 3 pi/2.
    T getArgument() const
    {
        const T pi = std::is_same_v<T, float> ? T(kValuePiFloat) : T(kValuePi);
        if (r == 0) {
            const T halfPi = std::is_same_v<T, float> ? T(1.5707964f) : T(kValuePi / 2);
            return i > 0 ? halfPi : -halfPi;
        }
        T angle = std::atan(i / r);
        return r < 0 ? angle + pi : angle;
    }

    T getDistance(const Complex& p_o) const
    {
        T dr = r - p_o.r;
        T di = i - p_o.i;
        return std::sqrt(dr * dr + di * di);
    }

    // True when each part pair satisfies a + t > b - t and a - t < b + t.
    bool_t isNear(const Complex& p_o, T p_tolerance) const
    {
        return r + p_tolerance > p_o.r - p_tolerance && r - p_tolerance < p_o.r + p_tolerance &&
               i + p_tolerance > p_o.i - p_tolerance && i - p_tolerance < p_o.i + p_tolerance;
    }

    // Scales to modulus 1; moduli 0 and 1 leave the value as it is.
    void normalize()
    {
        T length = getModulus();
        if (length == 1 || length == 0) {
            return;
        }
        T inverse = T(1) / length;
        r *= inverse;
        i *= inverse;
    }

    // Rotates by p_angle radians; 0 changes nothing.
    void rotate(T p_angle)
    {
        if (p_angle == 0) {
            return;
        }
        T c = std::cos(p_angle);
        T s = std::sin(p_angle);
        T newR = r * c - i * s;
        T newI = r * s + i * c;
        r = newR;
        i = newI;
    }

    void conjugate() { i = -i; }

    T dotProduct(const Complex& p_o) const { return r * p_o.r + i * p_o.i; }

private:
    static const String* getMemberNames()
    {
        static const String s_names[2] = {String("r"), String("i")};
        return s_names;
    }

    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[2] = {"r", "i"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(2, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
