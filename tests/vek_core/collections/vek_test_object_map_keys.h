// The key types of the keyed object maps as the tests see them: how the
// compiler spells each, how to make distinct keys, and the names and codes a
// map of that key type reports.
#ifndef VEK_TEST_OBJECT_MAP_KEYS_H
#define VEK_TEST_OBJECT_MAP_KEYS_H

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include <cstddef>
#include <cstdint>
#include <string>

#include "vek_common/guids/vek_guid.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"
#include "vek_core/object/vek_object.h"

namespace vek_test {

using namespace vek;

// Per key type: distinct keys by index, and what a keyed object map must
// report: c_form goes in braces after the class template's name.
template <typename K>
struct KeyCase;

template <>
struct KeyCase<int> {
    // K as the compiler spells it in signatures.
    static constexpr const char* c_spelling = "int";
    static int make(int p_index) { return p_index * 7 - 3; }
    static constexpr const char* c_form = "int32";
    static constexpr const char* c_typeName = "int32";
    static constexpr uint32_t c_code = 6;
    static constexpr size_t c_size = 4;
};
template <>
struct KeyCase<long> {
    // K as the compiler spells it in signatures.
    static constexpr const char* c_spelling = "long int";
    static long make(int p_index) { return -1000000007L * p_index; }
    static constexpr const char* c_form = "int64";
    static constexpr const char* c_typeName = "int64";
    static constexpr uint32_t c_code = 8;
    static constexpr size_t c_size = 8;
};
template <>
struct KeyCase<unsigned int> {
    // K as the compiler spells it in signatures.
    static constexpr const char* c_spelling = "unsigned int";
    static unsigned int make(int p_index) { return 3000000000u + p_index; }
    static constexpr const char* c_form = "uint32";
    static constexpr const char* c_typeName = "uint32";
    static constexpr uint32_t c_code = 7;
    static constexpr size_t c_size = 4;
};
template <>
struct KeyCase<unsigned long> {
    // K as the compiler spells it in signatures.
    static constexpr const char* c_spelling = "long unsigned int";
    static unsigned long make(int p_index) { return (1ul << 40) + p_index; }
    static constexpr const char* c_form = "uint64";
    static constexpr const char* c_typeName = "uint64";
    static constexpr uint32_t c_code = 9;
    static constexpr size_t c_size = 8;
};
template <>
struct KeyCase<float> {
    // K as the compiler spells it in signatures.
    static constexpr const char* c_spelling = "float";
    static float make(int p_index) { return p_index + 0.5f; }
    static constexpr const char* c_form = "float";
    static constexpr const char* c_typeName = "float";
    static constexpr uint32_t c_code = 10;
    static constexpr size_t c_size = 4;
};
template <>
struct KeyCase<double> {
    // K as the compiler spells it in signatures.
    static constexpr const char* c_spelling = "double";
    static double make(int p_index) { return p_index * 0.25 - 1.0; }
    static constexpr const char* c_form = "double";
    static constexpr const char* c_typeName = "double";
    static constexpr uint32_t c_code = 11;
    static constexpr size_t c_size = 8;
};
template <>
struct KeyCase<String> {
    // K as the compiler spells it in signatures.
    static constexpr const char* c_spelling = "vek::String";
    static String make(int p_index) { return String(("key " + std::to_string(p_index)).c_str()); }
    static constexpr const char* c_form = "String";
    static constexpr const char* c_typeName = "String";
    static constexpr uint32_t c_code = 12;
    static constexpr size_t c_size = sizeof(String);
};
template <>
struct KeyCase<WrappedString> {
    // K as the compiler spells it in signatures.
    static constexpr const char* c_spelling = "vek::WrappedString";
    // The texts outlive every map.
    static WrappedString make(int p_index)
    {
        static const char* const s_texts[] = {"zero", "one", "two", "three", "four", "five", "six", "seven"};
        return WrappedString(s_texts[p_index]);
    }
    static constexpr const char* c_form = "WrappedString";
    static constexpr const char* c_typeName = "WrappedString";
    static constexpr uint32_t c_code = 79;
    static constexpr size_t c_size = 16;
};
template <>
struct KeyCase<GUID_t> {
    // K as the compiler spells it in signatures.
    static constexpr const char* c_spelling = "GUID_t";
    static GUID_t make(int p_index)
    {
        GUID_t guid{};
        guid.m_bytes[0] = static_cast<uint8_t>(p_index);
        guid.m_bytes[15] = 0x5A;
        return guid;
    }
    static constexpr const char* c_form = "guid";
    static constexpr const char* c_typeName = "guid";
    static constexpr uint32_t c_code = 75;
    static constexpr size_t c_size = 16;
};
template <>
struct KeyCase<unsigned char*> {
    // K as the compiler spells it in signatures.
    static constexpr const char* c_spelling = "unsigned char*";
    static unsigned char* make(int p_index)
    {
        static unsigned char s_bytes[8] = {};
        return &s_bytes[p_index];
    }
    static constexpr const char* c_form = "uint8 *";
    static constexpr const char* c_typeName = "uint8Ptr";
    static constexpr uint32_t c_code = 80;
    static constexpr size_t c_size = 8;
};
template <>
struct KeyCase<String*> {
    // K as the compiler spells it in signatures.
    static constexpr const char* c_spelling = "vek::String*";
    // Equal texts at different addresses: the address is the key.
    static String* make(int p_index)
    {
        static String s_strings[8];
        return &s_strings[p_index];
    }
    static constexpr const char* c_form = "String *";
    static constexpr const char* c_typeName = "StringPtr";
    static constexpr uint32_t c_code = 77;
    static constexpr size_t c_size = 8;
};
template <>
struct KeyCase<IObject*> {
    // K as the compiler spells it in signatures.
    static constexpr const char* c_spelling = "vek::IObject*";
    static IObject* make(int p_index)
    {
        static Object s_objects[8];
        return &s_objects[p_index];
    }
    static constexpr const char* c_form = "Object *";
    static constexpr const char* c_typeName = "ObjectPtr";
    static constexpr uint32_t c_code = 78;
    static constexpr size_t c_size = 8;
};

// The class name of a map of the class template p_template keyed by K.
template <typename K>
std::string objectMapClassName(const char* p_template)
{
    return std::string(p_template) + "{" + KeyCase<K>::c_form + "}";
}

// p_text as a regular expression that matches it literally.
inline std::string escapedPattern(const std::string& p_text)
{
    std::string escaped;
    for (char character : p_text) {
        if (std::string("\\^$.|?*+()[]{}").find(character) != std::string::npos) {
            escaped += '\\';
        }
        escaped += character;
    }
    return escaped;
}

// The number of owners of an object, creator included.
inline uint32_t owners(IObject* p_object)
{
    return p_object->getReferenceCount() + 1;
}

// The assertion line of a keyed map: with gcc the full signature (the
// compiler puts "virtual " before an overriding operation's), else the
// condition alone.
inline std::string assertionPattern(const std::string& p_signature, const std::string& p_condition)
{
#if defined(__GNUC__) && !defined(__clang__)
    return "ERROR core (virtual )?" + escapedPattern(p_signature) + " - " + escapedPattern("assert(" + p_condition + ")");
#else
    (void)p_signature;
    return escapedPattern("assert(" + p_condition + ")");
#endif
}

// A key type other than K.
template <typename K>
using OtherKey = typename std::conditional<std::is_same<K, int>::value, long, int>::type;

// The twelve key types, for typed tests.
typedef testing::Types<int, long, unsigned int, unsigned long, float, double, String, WrappedString, GUID_t,
                       unsigned char*, String*, IObject*>
    MapKeyTypes;

}  // namespace vek_test

#endif
