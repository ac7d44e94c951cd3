// A fraction of two integers, kept exactly as constructed (never reduced).
#ifndef VEK_COMMON_MATH_VEK_RATIONAL_H
#define VEK_COMMON_MATH_VEK_RATIONAL_H

#include "vek_common/math/vek_value_type.h"

namespace vek {
template <typename T>
class Rational;
}  // namespace vek

template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Rational<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Rational", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Rational {
    static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>, "Rational exists for int32_t and int64_t");

public:
    T n;
    T d;

    // 0/0: a denominator of 0 is an ordinary value.
    Rational() { init_This(); }
    Rational(T p_n, T p_d) : n(p_n), d(p_d) {}
    // Member-wise copies (the same as copy_This, and as release_This followed by copy_This).
    Rational(const Rational& p_src) = default;
    Rational& operator=(const Rational& p_src) = default;

    void init_This()
    {
        n = 0;
        d = 0;
    }
    void release_This() { init_This(); }
    void copy_This(const Rational& p_src)
    {
        n = p_src.n;
        d = p_src.d;
    }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Rational*>(nullptr)); }

    // The member "n" or "d" (nothing after it but an optional '.'): its type code and address.
    bool_t findMemberByPath(const String& p_path, VariableTypeEnum& p_type, void*& p_address)
    {
        T* const members[2] = {&n, &d};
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
        T* const members[2] = {&n, &d};
        return vek_readPlainMembers(p_deserializer, getMemberNames(), members, 2);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    // One pass: declarations (header pass) or the attribute members' values.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_headerPass,
                                bool_t& p_flag) const
    {
        const T* const members[2] = {&n, &d};
        return vek_writePlainAttributeMembers(p_serializer, getMemberNames(), members, 2, p_attributesPass,
                                              p_headerPass, p_flag);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
    }

    // Both members equal: 1/2 and 2/4 differ.
    bool_t operator==(const Rational& p_o) const { return n == p_o.n && d == p_o.d; }
    bool_t operator!=(const Rational& p_o) const { return !(*this == p_o); }

private:
    static const String* getMemberNames()
    {
        static const String s_names[2] = {String("n"), String("d")};
        return s_names;
    }

    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[2] = {"n", "d"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(2, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
