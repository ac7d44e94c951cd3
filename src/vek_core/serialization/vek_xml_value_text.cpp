/*
 * Converts Booleans, integers and reals to the texts of the XML encoding and back. The writing
 * functions format a number into a stack buffer and append it to the caller's string. The number
 * readers copy the unterminated view into an XmlNumberText, parse it with C-style routines that
 * need a terminator, and check the result against the range of the kind. The output argument is
 * assigned only when the status is READ, so a rejected text leaves the caller's value as it was.
 */
#include "vek_core/serialization/vek_xml_value_text.h"

#include "vek_common/text/vek_double_text.h"

#include <cerrno>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

using vek::XmlValueStatus;

// A NUL-terminated copy of a number text.
struct XmlNumberText {
    char m_text[vek::VEK_XML_MAXIMUM_NUMBER_TEXT + 1];

    // The limit is tested before anything is copied, so 63 characters plus the terminator at index
    // 63 just fill m_text. On failure m_text stays uninitialised and must not be parsed.
    bool_t assign(const char* p_text, size_t p_length)
    {
        if (p_length > vek::VEK_XML_MAXIMUM_NUMBER_TEXT) {
            return 0;
        }
        // An empty view may come with a null pointer, which memcpy does not allow even for zero
        // bytes. The result is then "", which parses as 0.
        if (p_length > 0) {
            std::memcpy(m_text, p_text, p_length);
        }
        m_text[p_length] = 0;
        return 1;
    }

    // Past the blanks strtol skips: whether a minus sign and a "0x" prefix
    // follow.
    void inspect(bool_t& p_negative, bool_t& p_hexadecimal) const
    {
        // Follows the order in which strtoll takes a number: blanks, one sign, prefix. For "
        // -0x1F" both flags become 1.
        const char* p = m_text;
        while (*p == ' ' || (*p >= '\t' && *p <= '\r')) {
            ++p;
        }
        p_negative = *p == '-' ? 1 : 0;
        if (*p == '-' || *p == '+') {
            ++p;
        }
        p_hexadecimal = p[0] == '0' && (p[1] == 'x' || p[1] == 'X') ? 1 : 0;
    }
};

// For 8 bits this is -(1 << 7) = -128. The 64-bit case is separate because 1 << 63 does not fit
// int64_t. p_bits must be at least 1.
int64_t xmlSignedMinimum(uint32_t p_bits)
{
    return p_bits >= 64 ? INT64_MIN : -(int64_t(1) << (p_bits - 1));
}

int64_t xmlSignedMaximum(uint32_t p_bits)
{
    return p_bits >= 64 ? INT64_MAX : (int64_t(1) << (p_bits - 1)) - 1;
}

// A shift by the full 64 bits is undefined, hence the separate case; 16 bits give 65535.
uint64_t xmlUnsignedMaximum(uint32_t p_bits)
{
    return p_bits >= 64 ? UINT64_MAX : (uint64_t(1) << p_bits) - 1;
}

void appendXmlNumberText(vek::String& p_text, const char* p_buffer, int p_length)
{
    // snprintf reports an error with a negative length, which must not reach the cast to size_t.
    if (p_length > 0) {
        p_text.pushBackUTF8SubString(p_buffer, static_cast<size_t>(p_length));
    }
}

}  // namespace

void vek_appendXmlBooleanText(vek::String& p_text, bool_t p_value)
{
    if (p_value) {
        p_text.pushBackUTF8SubString("TRUE", 4);
    } else {
        p_text.pushBackUTF8SubString("FALSE", 5);
    }
}

void vek_appendXmlSignedText(vek::String& p_text, int64_t p_value, uint32_t p_bits, bool_t p_hexadecimal)
{
    // The longest result, "-9223372036854775808", has 20 characters, so the length snprintf
    // returns is always the length stored.
    char buffer[32];
    int length = 0;
    if (!p_hexadecimal) {
        length = std::snprintf(buffer, sizeof(buffer), "%" PRId64, p_value);
    } else if (p_bits <= 32) {
        // Narrow kinds are sign-extended to 32 bits: an 8-bit -1 is written as 0xFFFFFFFF, not
        // 0xFF.
        length = std::snprintf(buffer, sizeof(buffer), "0x%" PRIX32,
                               static_cast<uint32_t>(static_cast<int32_t>(p_value)));
    } else {
        length = std::snprintf(buffer, sizeof(buffer), "0x%" PRIx64, static_cast<uint64_t>(p_value));
    }
    appendXmlNumberText(p_text, buffer, length);
}

void vek_appendXmlUnsignedText(vek::String& p_text, uint64_t p_value, uint32_t p_bits, bool_t p_hexadecimal)
{
    char buffer[32];
    int length = 0;
    if (!p_hexadecimal) {
        length = std::snprintf(buffer, sizeof(buffer), "%" PRIu64, p_value);
    } else if (p_bits <= 32) {
        length = std::snprintf(buffer, sizeof(buffer), "0x%" PRIX32, static_cast<uint32_t>(p_value));
    } else {
        length = std::snprintf(buffer, sizeof(buffer), "0x%" PRIx64, p_value);
    }
    appendXmlNumberText(p_text, buffer, length);
}

void vek_appendXmlRealText(vek::String& p_text, double p_value)
{
    char buffer[64];
    const size_t length = vek_convertDoubleToText(buffer, 9, p_value);
    p_text.pushBackUTF8SubString(buffer, length);
}

bool_t vek_readXmlBooleanText(const char* p_text, size_t p_length)
{
    // The length test comes first, so memcmp stays inside the view. Other texts, "true" and "1"
    // included, give 0.
    return p_length == 4 && std::memcmp(p_text, "TRUE", 4) == 0 ? 1 : 0;
}

vek::XmlValueStatus vek_readXmlSignedText(const char* p_text, size_t p_length, uint32_t p_bits, int64_t& p_value)
{
    XmlNumberText number;
    if (!number.assign(p_text, p_length)) {
        return XmlValueStatus::TOO_LONG;
    }
    bool_t negative = 0;
    bool_t hexadecimal = 0;
    number.inspect(negative, hexadecimal);
    // strtoll and strtoull set errno on overflow but do not reset it on success, so an old ERANGE
    // would reject a good number.
    errno = 0;
    int64_t value = 0;
    // Parsed unsigned because a 64-bit pattern with its top bit set is beyond strtoll. A text such
    // as "-0x10" takes the other branch and gives -16.
    if (hexadecimal && !negative) {
        // The bit pattern the writer makes of the value.
        const unsigned long long pattern = std::strtoull(number.m_text, nullptr, 0);
        if (errno == ERANGE) {
            return XmlValueStatus::OUT_OF_RANGE;
        }
        if (p_bits <= 32) {
            if (pattern > UINT32_MAX) {
                return XmlValueStatus::OUT_OF_RANGE;
            }
            value = static_cast<int32_t>(static_cast<uint32_t>(pattern));
        } else {
            value = static_cast<int64_t>(static_cast<uint64_t>(pattern));
        }
    } else {
        value = std::strtoll(number.m_text, nullptr, 0);
        if (errno == ERANGE) {
            return XmlValueStatus::OUT_OF_RANGE;
        }
    }
    // Checks kinds narrower than the parsed value. For 8 bits "0xFFFFFF80" has become -128 and
    // passes, while "0x80" is 128 and is out of range.
    if (value < xmlSignedMinimum(p_bits) || value > xmlSignedMaximum(p_bits)) {
        return XmlValueStatus::OUT_OF_RANGE;
    }
    p_value = value;
    return XmlValueStatus::READ;
}

vek::XmlValueStatus vek_readXmlUnsignedText(const char* p_text, size_t p_length, uint32_t p_bits,
                                            uint64_t& p_value)
{
    XmlNumberText number;
    if (!number.assign(p_text, p_length)) {
        return XmlValueStatus::TOO_LONG;
    }
    // The sign has to be noted from the text: for a 64-bit kind "-1" parses to the largest value,
    // which the maximum test alone would accept. "-0" is still read as 0.
    bool_t negative = 0;
    bool_t hexadecimal = 0;
    number.inspect(negative, hexadecimal);
    errno = 0;
    const unsigned long long value = std::strtoull(number.m_text, nullptr, 0);
    // strtoull negates a minus-signed value into the unsigned range.
    if (errno == ERANGE || (negative && value != 0) || value > xmlUnsignedMaximum(p_bits)) {
        return XmlValueStatus::OUT_OF_RANGE;
    }
    p_value = value;
    return XmlValueStatus::READ;
}

vek::XmlValueStatus vek_readXmlRealText(const char* p_text, size_t p_length, bool_t p_single, double& p_value)
{
    XmlNumberText number;
    if (!number.assign(p_text, p_length)) {
        return XmlValueStatus::TOO_LONG;
    }
    double value = 0.0;
    // The words the writer uses for the values that have no digits.
    if (std::strcmp(number.m_text, "nan") == 0 || std::strcmp(number.m_text, "-nan") == 0) {
        // Both spellings give the same quiet NaN, so the sign of "-nan" is not kept.
        value = std::numeric_limits<double>::quiet_NaN();
    } else if (std::strcmp(number.m_text, "inf") == 0) {
        value = std::numeric_limits<double>::infinity();
    } else if (std::strcmp(number.m_text, "-inf") == 0) {
        value = -std::numeric_limits<double>::infinity();
    } else if (p_length > 2 && p_text[0] == '0' && p_text[1] == 'x') {
        errno = 0;
        // The digits are an integer value, not the bit pattern of a real: "0x10" gives 16.0. A
        // value above INT64_MAX is out of range.
        const long long integer = std::strtoll(number.m_text, nullptr, 0);
        if (errno == ERANGE) {
            return XmlValueStatus::OUT_OF_RANGE;
        }
        value = static_cast<double>(integer);
    } else {
        value = vek_parseDouble(number.m_text);
    }
    // A finite double beyond the float range has no float value.
    if (p_single && std::isfinite(value) && std::fabs(value) > FLT_MAX) {
        return XmlValueStatus::OUT_OF_RANGE;
    }
    p_value = value;
    return XmlValueStatus::READ;
}
