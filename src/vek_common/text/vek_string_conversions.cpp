// UTF-16 and wide text for String and WrappedString.
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"

#include <climits>
#include <cstdio>
#include <cwchar>

namespace {

// Encoded text is gathered in a small block and appended in pieces.
class Utf8Sink {
public:
    // Keeps a reference to the target, which must outlive the sink. Until a flush the target lacks
    // whatever is still in m_bytes, so it should not be read while a sink on it is filling.
    explicit Utf8Sink(vek::String& p_target) : m_target(p_target), m_used(0) {}
    // Delivers the last partial block. The append functions never call flush() themselves; they
    // rely on their local sink being destroyed on return.
    ~Utf8Sink() { flush(); }

    void put(uint32_t p_codePoint)
    {
        // One character takes up to 4 bytes, so the block is emptied once fewer than 4 are free:
        // at 252 used bytes a character still fits, at 253 the block goes out first.
        if (m_used > sizeof(m_bytes) - 4) {
            flush();
        }
        m_used += vek_encodeUTF8Character(p_codePoint, m_bytes + m_used);
    }

    void flush()
    {
        // With nothing gathered the length is 0 and the append returns at once, so flushing an
        // empty sink is harmless.
        m_target.pushBackUTF8SubString(m_bytes, m_used);
        m_used = 0;
    }

private:
    vek::String& m_target;
    size_t m_used;
    char m_bytes[256];
};

// Counts the units in front of the 0 terminator. It does not test for null; both callers do so
// first.
template <typename Unit>
size_t unitCount(const Unit* p_units)
{
    size_t count = 0;
    while (p_units[count] != 0) {
        ++count;
    }
    return count;
}

// Decodes the text twice, first to learn the exact array size and then to write the units. The
// returned pointer is the output array's own data, so it is usable only as long as that array
// keeps it. An empty text still gives a valid one-element result holding just the terminator.
int16_t* toUTF16Units(const char* p_data, size_t p_length, vek::Array<int16_t>& p_output)
{
    size_t count = 0;
    // Advances by the bytes the decoder consumed. The second pass must decode in exactly the same
    // way, because the array is sized from this count and the writes are not checked against it.
    for (size_t offset = 0; offset < p_length;) {
        uint32_t codePoint;
        offset += vek_decodeUTF8Character(p_data + offset, p_length - offset, codePoint);
        // Code points above U+FFFF need a surrogate pair, hence two units.
        count += codePoint > 0xFFFF ? 2 : 1;
    }
    if (!p_output.resize(count + 1)) {
        return nullptr;
    }
    int16_t* units = p_output.getData();
    size_t index = 0;
    for (size_t offset = 0; offset < p_length;) {
        uint32_t codePoint;
        offset += vek_decodeUTF8Character(p_data + offset, p_length - offset, codePoint);
        if (codePoint > 0xFFFF) {
            // 0xD7C0 is 0xD800 minus 0x40, which takes off the 0x10000 offset within the shifted
            // value. For U+1F600 the shift gives 0x7D and the high unit 0xD83D; the low ten bits
            // are 0x200, giving the low unit 0xDE00.
            units[index++] = static_cast<int16_t>(0xD7C0 + (codePoint >> 10));
            units[index++] = static_cast<int16_t>(0xDC00 + (codePoint & 0x3FF));
        } else {
            units[index++] = static_cast<int16_t>(codePoint);
        }
    }
    // A NUL byte within the text has also become a 0 unit, so a reader that stops at the first 0
    // may see less than the whole text.
    units[index] = 0;
    return units;
}

// The same two passes as toUTF16Units, but with one unit for each code point, however large. This
// relies on wchar_t being wide enough for any code point, since no surrogate pairs are made.
wchar_t* toWideUnits(const char* p_data, size_t p_length, vek::Array<wchar_t>& p_output)
{
    size_t count = 0;
    // The count rises once per decoded character, while the offset moves by that character's byte
    // length.
    for (size_t offset = 0; offset < p_length; ++count) {
        uint32_t codePoint;
        offset += vek_decodeUTF8Character(p_data + offset, p_length - offset, codePoint);
    }
    if (!p_output.resize(count + 1)) {
        return nullptr;
    }
    wchar_t* units = p_output.getData();
    size_t index = 0;
    for (size_t offset = 0; offset < p_length;) {
        uint32_t codePoint;
        offset += vek_decodeUTF8Character(p_data + offset, p_length - offset, codePoint);
        units[index++] = static_cast<wchar_t>(codePoint);
    }
    units[index] = 0;
    return units;
}

// Orders UTF-8 text against UTF-16 or wide text converted to UTF-8.
template <typename Unit>
int32_t compareConverted(const char* p_data, size_t p_length, const Unit* p_units)
{
    // Null units convert to the empty string, so they compare as empty text. Conversion stops at
    // the first 0 unit, whereas the left side is compared over its full length, NUL bytes
    // included.
    vek::String converted(p_units);
    // Length decides before content: "b" orders before the units "aa", because 1 byte is less than
    // 2.
    return vek_compareBytes(p_data, p_length, converted.getData(), converted.getLength());
}

}  // namespace

namespace vek {

// Delegating to String() first sets up a valid empty string, which appending needs and which is
// what remains for null units. Since a count of 0 means "measure", an empty range without a
// terminator must not be passed here.
String::String(const uint16_t* p_units, size_t p_count) : String()
{
    if (p_count == 0) {
        appendUTF16(p_units);
    } else {
        appendUTF16(p_units, p_count);
    }
}

String::String(const wchar_t* p_units, size_t p_count) : String()
{
    if (p_count == 0) {
        appendWide(p_units);
    } else {
        // With an explicit count, 0 units inside the range do not end the text; they are encoded
        // like any other unit.
        appendWide(p_units, p_count);
    }
}

String& String::operator=(const uint16_t* p_units)
{
    // The old text is released before the units are read, so p_units must not point into this
    // string's buffer. Null units leave the string empty.
    clear();
    appendUTF16(p_units);
    return *this;
}

String& String::operator=(const wchar_t* p_units)
{
    clear();
    appendWide(p_units);
    return *this;
}

int16_t* String::toUTF16(Array<int16_t>& p_output) const
{
    // m_size counts the terminating NUL, which is left out here because the converter writes a
    // terminator of its own.
    return toUTF16Units(m_data, m_size - 1, p_output);
}

int16_t* WrappedString::toUTF16(Array<int16_t>& p_output) const
{
    // m_length goes in unreduced, unlike the m_size of String. The decoder is given the remaining
    // length at each step, so the conversion does not look for a terminator.
    return toUTF16Units(m_data, m_length, p_output);
}

wchar_t* String::toWide(Array<wchar_t>& p_output) const
{
    return toWideUnits(m_data, m_size - 1, p_output);
}

wchar_t* WrappedString::toWide(Array<wchar_t>& p_output) const
{
    return toWideUnits(m_data, m_length, p_output);
}

void String::appendUTF16(const uint16_t* p_units, size_t p_count)
{
    if (p_units == nullptr || p_count == 0) {
        return;
    }
    Utf8Sink sink(*this);
    // The header has no increment because a surrogate pair uses up two units. The i < p_count test
    // below keeps a high surrogate in last place from reading past the range.
    for (size_t i = 0; i < p_count;) {
        uint32_t unit = p_units[i++];
        // A high surrogate combines with a low one that follows; alone it
        // becomes U+FFFD through the encoder, as does a lone low surrogate.
        if (unit >= 0xD800 && unit <= 0xDBFF && i < p_count && p_units[i] >= 0xDC00 && p_units[i] <= 0xDFFF) {
            // For 0xD83D, 0xDE00 this gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, the reverse
            // of the split in toUTF16Units. The increment skips the low unit.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (p_units[i++] - 0xDC00u);
        }
        sink.put(unit);
    }
}

void String::appendUTF16(const uint16_t* p_units)
{
    if (p_units != nullptr) {
        appendUTF16(p_units, unitCount(p_units));
    }
}

void String::appendWide(const wchar_t* p_units, size_t p_count)
{
    if (p_units == nullptr || p_count == 0) {
        return;
    }
    Utf8Sink sink(*this);
    for (size_t i = 0; i < p_count; ++i) {
        // Units are taken as whole code points, so a surrogate pair in wide text is not combined:
        // each half becomes U+FFFD in the encoder, as does any value above U+10FFFF.
        sink.put(static_cast<uint32_t>(p_units[i]));
    }
}

void String::appendWide(const wchar_t* p_units)
{
    if (p_units != nullptr) {
        appendWide(p_units, unitCount(p_units));
    }
}

bool_t String::printWide() const
{
    Array<wchar_t> wide;
    const wchar_t* text = toWide(wide);
    if (text == nullptr) {
        return 0;
    }
    // A mode of 0 only asks for the orientation and does not set it; a positive result means
    // stdout is already wide.
    if (std::fwide(stdout, 0) > 0) {
        return std::fputws(text, stdout) >= 0;
    }
    // A byte-oriented (or still undecided) stdout gets the bytes the wide
    // output would write; switching it to wide mode would silence every later
    // byte write to it, the log included.
    std::mbstate_t state{};
    // MB_LEN_MAX bounds what wcrtomb writes for one character in any locale.
    char bytes[MB_LEN_MAX];
    // Stops at the first 0 unit, as fputws does, so both branches print only the text before an
    // embedded NUL.
    for (; *text != 0; ++text) {
        // Converts to the encoding of the current C locale, not necessarily UTF-8. A character
        // that locale cannot represent makes the function return false, with the characters before
        // it already written.
        size_t count = std::wcrtomb(bytes, *text, &state);
        if (count == static_cast<size_t>(-1)) {
            return 0;
        }
        if (std::fwrite(bytes, 1, count, stdout) != count) {
            return 0;
        }
    }
    // The stream's error flag stays set until cleared, so an earlier failure on stdout also gives
    // false here.
    return std::ferror(stdout) == 0;
}

// Works on a copy, so p_a is unchanged; null units give a plain copy of it.
String operator+(const String& p_a, const uint16_t* p_b)
{
    String result(p_a);
    result.appendUTF16(p_b);
    return result;
}

String operator+(const uint16_t* p_a, const String& p_b)
{
    // Converts the left units up to their 0 terminator; null gives an empty start, so the result
    // is then just p_b.
    String result(p_a);
    result += p_b;
    return result;
}

String operator+(const String& p_a, const wchar_t* p_b)
{
    String result(p_a);
    result.appendWide(p_b);
    return result;
}

String operator+(const wchar_t* p_a, const String& p_b)
{
    String result(p_a);
    result += p_b;
    return result;
}

// Six comparisons of a text type with converted units, and the reversed six.
#define VEK_DEFINE_CONVERTED_COMPARISONS(TEXT, UNIT)                                                      \
    bool operator==(const TEXT& p_a, const UNIT* p_b)                                                      \
    {                                                                                                     \
        return compareConverted(p_a.getData(), p_a.getLength(), p_b) == 0;                               \
    }                                                                                                     \
    bool operator!=(const TEXT& p_a, const UNIT* p_b)                                                      \
    {                                                                                                     \
        return compareConverted(p_a.getData(), p_a.getLength(), p_b) != 0;                               \
    }                                                                                                     \
    bool operator<(const TEXT& p_a, const UNIT* p_b)                                                       \
    {                                                                                                     \
        return compareConverted(p_a.getData(), p_a.getLength(), p_b) < 0;                                \
    }                                                                                                     \
    bool operator<=(const TEXT& p_a, const UNIT* p_b)                                                      \
    {                                                                                                     \
        return compareConverted(p_a.getData(), p_a.getLength(), p_b) <= 0;                               \
    }                                                                                                     \
    bool operator>(const TEXT& p_a, const UNIT* p_b)                                                       \
    {                                                                                                     \
        return compareConverted(p_a.getData(), p_a.getLength(), p_b) > 0;                                \
    }                                                                                                     \
    bool operator>=(const TEXT& p_a, const UNIT* p_b)                                                      \
    {                                                                                                     \
        return compareConverted(p_a.getData(), p_a.getLength(), p_b) >= 0;                               \
    }                                                                                                     \
    bool operator==(const UNIT* p_a, const TEXT& p_b)                                                      \
    {                                                                                                     \
        return compareConverted(p_b.getData(), p_b.getLength(), p_a) == 0;                               \
    }                                                                                                     \
    bool operator!=(const UNIT* p_a, const TEXT& p_b)                                                      \
    {                                                                                                     \
        return compareConverted(p_b.getData(), p_b.getLength(), p_a) != 0;                               \
    }                                                                                                     \
    bool operator<(const UNIT* p_a, const TEXT& p_b)                                                       \
    {                                                                                                     \
        return compareConverted(p_b.getData(), p_b.getLength(), p_a) > 0;                                \
    }                                                                                                     \
    bool operator<=(const UNIT* p_a, const TEXT& p_b)                                                      \
    {                                                                                                     \
        return compareConverted(p_b.getData(), p_b.getLength(), p_a) >= 0;                               \
    }                                                                                                     \
    bool operator>(const UNIT* p_a, const TEXT& p_b)                                                       \
    {                                                                                                     \
        return compareConverted(p_b.getData(), p_b.getLength(), p_a) < 0;                                \
    }                                                                                                     \
    bool operator>=(const UNIT* p_a, const TEXT& p_b)                                                      \
    {                                                                                                     \
        return compareConverted(p_b.getData(), p_b.getLength(), p_a) <= 0;                               \
    }

// Each use defines twelve operators. The reversed six still pass the text first and therefore flip
// the sign test: units < text holds when the text compares greater than the units, a result above
// 0.
VEK_DEFINE_CONVERTED_COMPARISONS(String, uint16_t)
VEK_DEFINE_CONVERTED_COMPARISONS(String, wchar_t)
VEK_DEFINE_CONVERTED_COMPARISONS(WrappedString, uint16_t)
VEK_DEFINE_CONVERTED_COMPARISONS(WrappedString, wchar_t)

#undef VEK_DEFINE_CONVERTED_COMPARISONS

}  // namespace vek
