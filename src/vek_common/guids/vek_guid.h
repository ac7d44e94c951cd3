// GUID values: the text form in both directions, random GUIDs and GUIDs made
// from a digest of some bytes.
//
// The text form is 36 characters: the 16 bytes in storage order, two
// hexadecimal digits each, with a hyphen after bytes 3, 5, 7 and 9
// (blocks of 8, 4, 4, 4 and 12 digits), e.g.
// "98880ce6-8e7d-4d88-89a8-8a97997c03b1". It is written in lower case.
#ifndef VEK_COMMON_GUIDS_VEK_GUID_H
#define VEK_COMMON_GUIDS_VEK_GUID_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

// Characters of the text form, without the terminating NUL.
inline constexpr size_t VEK_GUID_TEXT_LENGTH = 36;

// The 36-character text form, lower case.
vek::String vek_convertGUIDToString(const GUID_t& p_guid);

// Reads a GUID from its text form. The text must be exactly the 36-character
// form followed by its NUL; hexadecimal digits may be of either case. On any
// other text the result is false and the GUID keeps its bytes. A null text
// gives the zero GUID (the GUID of "none") and true. Never reads past the
// text's NUL.
bool_t vek_parseGUID(GUID_t& p_guid, const char* p_text);

// Stores a new random GUID of the version-4 shape, from the kernel's random
// source. Safe on any thread.
void vek_generateGUID(GUID_t& p_guid);

// Stores the version-4-shaped GUID made from the XXH3 128-bit hash (seed 0)
// of the bytes: bytes 0 to 7 are the low half of the hash, bytes 8 to 15 the
// high half, each little-endian. Equal bytes always give equal GUIDs.
void vek_computeDigestGUID(GUID_t& p_guid, const void* p_data, size_t p_size);

// Forces the version-4 shape: byte 6 gets the version 4 in its high nibble,
// byte 8 the variant bits 10.
constexpr void vek_applyVersion4Shape(GUID_t& p_guid)
{
    p_guid.m_bytes[6] = static_cast<uint8_t>((p_guid.m_bytes[6] & 0x0F) | 0x40);
    p_guid.m_bytes[8] = static_cast<uint8_t>((p_guid.m_bytes[8] & 0x3F) | 0x80);
}

// Whether bytes 6 and 8 carry the version-4 shape.
constexpr bool_t vek_hasVersion4Shape(const GUID_t& p_guid)
{
    return ((p_guid.m_bytes[6] & 0xF0) == 0x40 && (p_guid.m_bytes[8] & 0xC0) == 0x80) ? 1 : 0;
}

// Value of one hexadecimal digit of either case, or -1.
constexpr int vek_getHexDigitValue(char p_character)
{
    if (p_character >= '0' && p_character <= '9') {
        return p_character - '0';
    }
    if (p_character >= 'a' && p_character <= 'f') {
        return p_character - 'a' + 10;
    }
    if (p_character >= 'A' && p_character <= 'F') {
        return p_character - 'A' + 10;
    }
    return -1;
}

// Reads the 36-character form into p_guid; false, with p_guid untouched,
// when the text is anything else. Stops at the first character that does
// not fit, so a NUL inside the 36 characters ends the reading there.
constexpr bool_t vek_readGUIDText(const char* p_text, GUID_t& p_guid)
{
    GUID_t value{};
    size_t position = 0;
    for (size_t index = 0; index < 16; ++index) {
        if (index == 4 || index == 6 || index == 8 || index == 10) {
            if (p_text[position] != '-') {
                return 0;
            }
            ++position;
        }
        const int high = vek_getHexDigitValue(p_text[position]);
        if (high < 0) {
            return 0;
        }
        const int low = vek_getHexDigitValue(p_text[position + 1]);
        if (low < 0) {
            return 0;
        }
        value.m_bytes[index] = static_cast<uint8_t>((high << 4) | low);
        position += 2;
    }
    if (p_text[position] != '\0') {
        return 0;
    }
    p_guid = value;
    return 1;
}

// Reached only while building a GUID constant from a malformed or
// wrongly-shaped text: not being constexpr, it turns that into a compile error.
void vek_guidConstantTextIsInvalid();

// A GUID constant built while compiling from its 36-character text, which
// must have the version-4 shape.
consteval GUID_t vek_makeGUID(const char (&p_text)[VEK_GUID_TEXT_LENGTH + 1])
{
    GUID_t guid{};
    if (!vek_readGUIDText(p_text, guid) || !vek_hasVersion4Shape(guid)) {
        vek_guidConstantTextIsInvalid();
    }
    return guid;
}

// Defines the GUID constant `name`, built while compiling, and beside it its
// text form `name_TEXT`. One object each for the whole program.
#define VEK_DEFINE_GUID_CONSTANT(p_name, p_text)                                      \
    inline constexpr char p_name##_TEXT[VEK_GUID_TEXT_LENGTH + 1] = p_text;         \
    inline constexpr GUID_t p_name = vek_makeGUID(p_name##_TEXT);                   \
    static_assert(vek_hasVersion4Shape(p_name), #p_name " has the version-4 shape")

#endif
