/*
 * Turns the text of one JSON number into a C++ integer or floating value, and refuses a number
 * that does not fit instead of wrapping it. The overloads pass the text through JsonNumberText,
 * which trims it and adds the terminator the C conversions need, then hand it to a signed,
 * unsigned or floating template; int64 has a body of its own. The result is stored as the last
 * step before success, so a failed call leaves the caller's value alone. Overflow is reported
 * through errno, which must therefore be zeroed before each C conversion.
 */
#include "vek_core/serialization/vek_json_number_text.h"

#include "vek_common/text/vek_double_text.h"
#include "vek_common/text/vek_string.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

inline bool isJsonBlank(char p_character)
{
    return p_character == ' ' || p_character == '\t' || p_character == '\n' || p_character == '\r';
}

// The text without surrounding blanks, NUL-terminated: in a small buffer
// when it fits, else in a string.
class JsonNumberText {
public:
    JsonNumberText(const char* p_text, size_t p_length)
    {
        while (p_length > 0 && isJsonBlank(*p_text)) {
            ++p_text;
            --p_length;
        }
        while (p_length > 0 && isJsonBlank(p_text[p_length - 1])) {
            --p_length;
        }
        m_length = p_length;
        // Strictly less keeps a byte for the terminator: 63 characters fit the buffer, 64 go to
        // the string.
        if (p_length < sizeof(m_buffer)) {
            // memcpy must not be given a null pointer, even for zero bytes, and an empty text may
            // come with one.
            if (p_length != 0) {
                std::memcpy(m_buffer, p_text, p_length);
            }
            m_buffer[p_length] = 0;
            m_text = m_buffer;
        } else {
            m_long.assign(p_text, p_length);
            m_text = m_long.getData();
        }
    }
    // m_text can point into this object's own m_buffer, so a member-wise copy would refer to the
    // other object's memory.
    JsonNumberText(const JsonNumberText&) = delete;
    JsonNumberText& operator=(const JsonNumberText&) = delete;

    const char* get() const { return m_text; }
    size_t length() const { return m_length; }
    // More than two characters are required, so a bare "0x" is not hexadecimal; neither is
    // "-0x10", which starts with the sign.
    bool isHexadecimal() const { return m_length > 2 && m_text[0] == '0' && (m_text[1] == 'x' || m_text[1] == 'X'); }
    bool isNegative() const { return m_length > 0 && m_text[0] == '-'; }
    bool is(const char* p_word) const { return std::strcmp(m_text, p_word) == 0; }

private:
    char m_buffer[64];
    vek::String m_long;
    const char* m_text;
    size_t m_length;
};

// Signed types up to 32 bits.
template <typename T>
bool_t readJsonSigned(const char* p_text, size_t p_length, T& p_value)
{
    JsonNumberText text(p_text, p_length);
    // strtoll sets errno on overflow but never resets it, so a stale ERANGE would fail a good
    // number.
    errno = 0;
    long long value = std::strtoll(text.get(), nullptr, 0);
    if (errno == ERANGE) {
        return 0;
    }
    // Undoes the writer's 32-bit form of negative numbers: "0xFFFFFF80" is read as 4294967168,
    // becomes -128 and so fits int8_t. "0xFF" stays 255 and is refused for int8_t by the range
    // test below.
    if (text.isHexadecimal() && value >= 0 && value <= static_cast<long long>(UINT32_MAX)) {
        value = static_cast<int32_t>(static_cast<uint32_t>(value));
    }
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
        return 0;
    }
    p_value = static_cast<T>(value);
    return 1;
}

// Unsigned types; a minus sign (which the conversion would wrap) only
// before zero.
template <typename T>
bool_t readJsonUnsigned(const char* p_text, size_t p_length, T& p_value)
{
    JsonNumberText text(p_text, p_length);
    errno = 0;
    unsigned long long value = std::strtoull(text.get(), nullptr, 0);
    // strtoull accepts "-1" and returns the largest 64-bit value without setting errno, hence the
    // separate sign test; "-0" passes. For uint8_t, "256" fails the last comparison.
    if (errno == ERANGE || (text.isNegative() && value != 0) || value > std::numeric_limits<T>::max()) {
        return 0;
    }
    p_value = static_cast<T>(value);
    return 1;
}

// Hexadecimal is read as a signed 64-bit number without the two's complement step of the integers,
// so "0xFFFFFFFF" gives 4294967295.0.
template <typename T>
bool_t readJsonFloating(const char* p_text, size_t p_length, T& p_value)
{
    JsonNumberText text(p_text, p_length);
    double value = 0.0;
    if (text.isHexadecimal()) {
        errno = 0;
        const long long number = std::strtoll(text.get(), nullptr, 0);
        if (errno == ERANGE) {
            return 0;
        }
        value = static_cast<double>(number);
    } else if (text.is("nan") || text.is("-nan")) {
        value = std::numeric_limits<double>::quiet_NaN();
    } else if (text.is("inf")) {
        value = std::numeric_limits<double>::infinity();
    } else if (text.is("-inf")) {
        value = -std::numeric_limits<double>::infinity();
    } else {
        value = vek_parseDouble(text.get());
        // Infinity is accepted only when spelled "inf" or "-inf"; an infinite result from the
        // decimal form counts as a number that does not fit.
        if (std::isinf(value)) {
            return 0;
        }
    }
    // Matters for float: 1e39 is finite as a double but above the float maximum of about 3.4e38.
    // The isfinite test lets a spelled-out infinity through.
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
        return 0;
    }
    p_value = static_cast<T>(value);
    return 1;
}

}  // namespace

bool_t vek_convertJsonText(const char* p_text, size_t p_length, int8_t& p_value)
{
    return readJsonSigned(p_text, p_length, p_value);
}

bool_t vek_convertJsonText(const char* p_text, size_t p_length, uint8_t& p_value)
{
    return readJsonUnsigned(p_text, p_length, p_value);
}

bool_t vek_convertJsonText(const char* p_text, size_t p_length, int16_t& p_value)
{
    return readJsonSigned(p_text, p_length, p_value);
}

bool_t vek_convertJsonText(const char* p_text, size_t p_length, uint16_t& p_value)
{
    return readJsonUnsigned(p_text, p_length, p_value);
}

bool_t vek_convertJsonText(const char* p_text, size_t p_length, int32_t& p_value)
{
    return readJsonSigned(p_text, p_length, p_value);
}

bool_t vek_convertJsonText(const char* p_text, size_t p_length, uint32_t& p_value)
{
    return readJsonUnsigned(p_text, p_length, p_value);
}

bool_t vek_convertJsonText(const char* p_text, size_t p_length, int64_t& p_value)
{
    JsonNumberText text(p_text, p_length);
    errno = 0;
    // Parsed as unsigned because strtoll would report "0xffffffffffffffff" as out of range; the
    // cast then makes it -1.
    if (text.isHexadecimal()) {
        const unsigned long long value = std::strtoull(text.get(), nullptr, 0);
        if (errno == ERANGE) {
            return 0;
        }
        p_value = static_cast<int64_t>(value);
        return 1;
    }
    const long long value = std::strtoll(text.get(), nullptr, 0);
    if (errno == ERANGE) {
        return 0;
    }
    p_value = static_cast<int64_t>(value);
    return 1;
}

bool_t vek_convertJsonText(const char* p_text, size_t p_length, uint64_t& p_value)
{
    return readJsonUnsigned(p_text, p_length, p_value);
}

bool_t vek_convertJsonText(const char* p_text, size_t p_length, float& p_value)
{
    return readJsonFloating(p_text, p_length, p_value);
}

bool_t vek_convertJsonText(const char* p_text, size_t p_length, double& p_value)
{
    return readJsonFloating(p_text, p_length, p_value);
}

bool_t vek_containsJsonTrue(const char* p_text, size_t p_length)
{
    static const char kTrue[] = "TRUE";
    const size_t wordLength = sizeof(kTrue) - 1;
    // Adding to the index instead of subtracting from p_length avoids unsigned wrap-around when
    // the text is shorter than the word. The comparison is case-sensitive, so "true" does not
    // match.
    for (size_t index = 0; index + wordLength <= p_length; ++index) {
        if (std::memcmp(p_text + index, kTrue, wordLength) == 0) {
            return 1;
        }
    }
    return 0;
}
