// Text forms of single values in the XML encoding, for writing and reading.
#ifndef VEK_CORE_SERIALIZATION_VEK_XML_VALUE_TEXT_H
#define VEK_CORE_SERIALIZATION_VEK_XML_VALUE_TEXT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_serializer_value_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vek {

// Longest number text read (a token of an element's text, or an attribute
// read as a number).
inline constexpr size_t VEK_XML_MAXIMUM_NUMBER_TEXT = 63;

enum class XmlValueStatus : uint8_t {
    READ,
    // Beyond the range of the kind (or of 64 bits), or negative for an
    // unsigned kind.
    OUT_OF_RANGE,
    // Longer than VEK_XML_MAXIMUM_NUMBER_TEXT.
    TOO_LONG,
};

}  // namespace vek

// Writing: each appends the text of the value to p_text.
// "TRUE" or "FALSE".
void vek_appendXmlBooleanText(vek::String& p_text, bool_t p_value);
// Decimal, or with p_hexadecimal "0x" and upper-case digits of the value
// widened to 32 bits (p_bits up to 32) or lower-case digits of its 64 bits.
void vek_appendXmlSignedText(vek::String& p_text, int64_t p_value, uint32_t p_bits, bool_t p_hexadecimal);
void vek_appendXmlUnsignedText(vek::String& p_text, uint64_t p_value, uint32_t p_bits, bool_t p_hexadecimal);
// At most 9 fraction digits; beyond the 32-bit range in "%e" form.
void vek_appendXmlRealText(vek::String& p_text, double p_value);

// Reading from a text view (not NUL-terminated). Numbers take a leading 0x
// as hexadecimal and a leading 0 as octal and stop at the first character
// that does not fit ("12abc" is 12, text without digits 0). A hexadecimal
// signed value of up to 32 bits is the 32-bit pattern the writer makes
// (0xFFFFFFFF is -1), of 64 bits the 64-bit pattern.
// Exactly "TRUE" is true.
bool_t vek_readXmlBooleanText(const char* p_text, size_t p_length);
vek::XmlValueStatus vek_readXmlSignedText(const char* p_text, size_t p_length, uint32_t p_bits, int64_t& p_value);
vek::XmlValueStatus vek_readXmlUnsignedText(const char* p_text, size_t p_length, uint32_t p_bits,
                                            uint64_t& p_value);
// "0x" and more: a hexadecimal integer; else decimal with fraction and
// exponent. p_single: the value must fit a float.
vek::XmlValueStatus vek_readXmlRealText(const char* p_text, size_t p_length, bool_t p_single, double& p_value);

namespace vek {

// One value kind of the encoding: its type, type code, name in messages and
// text forms. Booleans, integers of each width and the two real kinds.
struct XmlBooleanCodec {
    typedef bool_t Value;
    static constexpr uint8_t kTypeCode = VEK_RAW_TYPE_BOOL;
    static const char* getKindName() { return "Boolean"; }
    static void append(String& p_text, bool_t p_value, bool_t) { vek_appendXmlBooleanText(p_text, p_value); }
    static XmlValueStatus read(const char* p_text, size_t p_length, bool_t& p_value)
    {
        p_value = vek_readXmlBooleanText(p_text, p_length);
        return XmlValueStatus::READ;
    }
};

template <typename T, uint8_t CODE>
struct XmlIntegerCodec {
    typedef T Value;
    static constexpr uint8_t kTypeCode = CODE;
    static constexpr uint32_t kBits = sizeof(T) * 8;
    static const char* getKindName()
    {
        switch (CODE) {
        case VEK_RAW_TYPE_INT8:
            return "Int8";
        case VEK_RAW_TYPE_UINT8:
            return "UInt8";
        case VEK_RAW_TYPE_INT16:
            return "Int16";
        case VEK_RAW_TYPE_UINT16:
            return "UInt16";
        case VEK_RAW_TYPE_INT32:
            return "Int32";
        case VEK_RAW_TYPE_UINT32:
            return "UInt32";
        case VEK_RAW_TYPE_INT64:
            return "Int64";
        default:
            return "UInt64";
        }
    }
    static void append(String& p_text, T p_value, bool_t p_hexadecimal)
    {
        if constexpr (std::is_signed_v<T>) {
            vek_appendXmlSignedText(p_text, static_cast<int64_t>(p_value), kBits, p_hexadecimal);
        } else {
            vek_appendXmlUnsignedText(p_text, static_cast<uint64_t>(p_value), kBits, p_hexadecimal);
        }
    }
    static XmlValueStatus read(const char* p_text, size_t p_length, T& p_value)
    {
        XmlValueStatus status;
        if constexpr (std::is_signed_v<T>) {
            int64_t value = 0;
            status = vek_readXmlSignedText(p_text, p_length, kBits, value);
            if (status == XmlValueStatus::READ) {
                p_value = static_cast<T>(value);
            }
        } else {
            uint64_t value = 0;
            status = vek_readXmlUnsignedText(p_text, p_length, kBits, value);
            if (status == XmlValueStatus::READ) {
                p_value = static_cast<T>(value);
            }
        }
        return status;
    }
};

template <typename T, uint8_t CODE>
struct XmlRealCodec {
    typedef T Value;
    static constexpr uint8_t kTypeCode = CODE;
    static const char* getKindName() { return sizeof(T) == sizeof(float) ? "Float" : "Double"; }
    static void append(String& p_text, T p_value, bool_t) { vek_appendXmlRealText(p_text, p_value); }
    static XmlValueStatus read(const char* p_text, size_t p_length, T& p_value)
    {
        double value = 0.0;
        const XmlValueStatus status = vek_readXmlRealText(p_text, p_length, sizeof(T) == sizeof(float), value);
        if (status == XmlValueStatus::READ) {
            p_value = static_cast<T>(value);
        }
        return status;
    }
};

// Xml<name>Codec for each number type of the protocol.
#define VEK_XML_INTEGER_CODEC(p_kind, p_type, p_code, p_word) \
    typedef XmlIntegerCodec<p_type, p_code> Xml##p_kind##Codec;
#define VEK_XML_REAL_CODEC(p_kind, p_type, p_code, p_word) typedef XmlRealCodec<p_type, p_code> Xml##p_kind##Codec;

VEK_SERIALIZER_INTEGER_TYPES(VEK_XML_INTEGER_CODEC)
VEK_SERIALIZER_REAL_TYPES(VEK_XML_REAL_CODEC)

#undef VEK_XML_REAL_CODEC
#undef VEK_XML_INTEGER_CODEC

}  // namespace vek

#endif
