// A single number with the shape of a value type: a type name, the member "v"
// reachable by path, and serialization as a structure of that one member.
#ifndef VEK_COMMON_MATH_VEK_SCALAR_H
#define VEK_COMMON_MATH_VEK_SCALAR_H

#include "vek_common/math/vek_value_type.h"

namespace vek {
template <typename T>
class Scalar;
}  // namespace vek

template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Scalar<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Scalar", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Scalar {
    static_assert(kIsSixElementType<T>, "Scalar exists for uint32_t, int32_t, uint64_t, int64_t, float and double");

public:
    T v;

    Scalar() { init_This(); }
    explicit Scalar(T p_v) : v(p_v) {}
    // Member-wise copies (the same as copy_This, and as release_This followed by copy_This).
    Scalar(const Scalar& p_src) = default;
    Scalar& operator=(const Scalar& p_src) = default;

    void init_This() { v = 0; }
    void release_This() { init_This(); }
    void copy_This(const Scalar& p_src) { v = p_src.v; }
    Scalar getCopy() const { return *this; }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Scalar*>(nullptr)); }

    // The member "v" (nothing after it but an optional '.'): its type code and address.
    bool_t findMemberByPath(const String& p_path, VariableTypeEnum& p_type, void*& p_address)
    {
        T* const members[1] = {&v};
        return vek_findPlainMemberByPath(p_path, getMemberNameMap(), members, 1, p_type, p_address);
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
        T* const members[1] = {&v};
        return vek_readPlainMembers(p_deserializer, getMemberNames(), members, 1);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    // One pass: declarations (header pass) or the attribute members' values.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const
    {
        const T* const members[1] = {&v};
        return vek_writePlainAttributeMembers(p_serializer, getMemberNames(), members, 1, p_attributesPass,
                                              p_headerPass, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
    }

    Scalar operator+(const Scalar& p_o) const { return Scalar(vek_elementAdd(v, p_o.v)); }
    Scalar operator-(const Scalar& p_o) const { return Scalar(vek_elementSubtract(v, p_o.v)); }
    Scalar operator*(const Scalar& p_o) const { return Scalar(vek_elementMultiply(v, p_o.v)); }
    Scalar operator+(T p_t) const { return Scalar(vek_elementAdd(v, p_t)); }
    Scalar operator-(T p_t) const { return Scalar(vek_elementSubtract(v, p_t)); }
    Scalar operator*(T p_t) const { return Scalar(vek_elementMultiply(p_t, v)); }
    Scalar operator/(T p_t) const { return Scalar(vek_elementDivide(v, p_t)); }
    Scalar operator/(const Scalar& p_o) const { return Scalar(vek_elementDivide(v, p_o.v)); }

    void operator+=(const Scalar& p_o) { v = vek_elementAdd(v, p_o.v); }
    void operator-=(const Scalar& p_o) { v = vek_elementSubtract(v, p_o.v); }
    void operator*=(T p_t) { v = vek_elementMultiply(v, p_t); }
    void operator*=(const Scalar& p_o) { v = vek_elementMultiply(v, p_o.v); }
    // A divisor of 0 changes nothing.
    void operator/=(T p_t)
    {
        if (p_t != 0) {
            v = vek_elementDivide(v, p_t);
        }
    }
    void operator/=(const Scalar& p_o) { *this /= p_o.v; }

    bool_t operator==(const Scalar& p_o) const { return v == p_o.v; }
    bool_t operator!=(const Scalar& p_o) const { return !(v == p_o.v); }

    Scalar operator-() const
        requires std::is_signed_v<T>
    {
        return Scalar(vek_elementNegate(v));
    }

private:
    static const String* getMemberNames()
    {
        static const String s_names[1] = {String("v")};
        return s_names;
    }

    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[1] = {"v"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(1, s_names);
        return *s_map;
    }
};

}  // namespace vek

// A new value with the same member; only the unsigned instances have it.
template <typename T>
    requires vek::kIsUnsignedElementType<T>
inline vek::Scalar<T> vek_duplicateValue(const vek::Scalar<T>& p_value)
{
    return vek::Scalar<T>(p_value.v);
}

#endif
