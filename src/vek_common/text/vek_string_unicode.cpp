// UTF-8 decoding and encoding, and the code-point operations of String.
#include "vek_common/text/vek_string.h"

namespace {

// Converts between UTF-8 bytes and code points and builds the character, line and column
// operations of String on that. Offsets are byte offsets, while counts and columns are in code
// points. Malformed input is not rejected: the decoder reports U+FFFD and consumes at least one
// byte when there is input, so the loops that walk a string move on. Walking backward checks its
// step with the same decoder, so that both directions agree on where characters start.
constexpr uint32_t kReplacementCharacter = 0xFFFD;

inline bool isContinuationByte(uint8_t p_byte)
{
    return (p_byte & 0xC0) == 0x80;
}

// Expected sequence length from a lead byte (1 for bytes that start none).
inline size_t sequenceLength(uint8_t p_lead)
{
    // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms, and
    // leads from 0xF5 up would exceed U+10FFFF.
    if (p_lead < 0xC2 || p_lead > 0xF4) {
        return 1;
    }
    return p_lead < 0xE0 ? 2 : (p_lead < 0xF0 ? 3 : 4);
}

inline bool isLineBreak(char p_character)
{
    return p_character == '\n' || p_character == '\r';
}

// Includes the no-break spaces U+00A0 and U+202F. The zero-width space U+200B lies just past the
// last range and does not count.
bool isWhiteSpaceCodePoint(uint32_t p_codePoint)
{
    if (p_codePoint <= 0x20) {
        return p_codePoint == 0x20 || (p_codePoint >= 0x09 && p_codePoint <= 0x0D);
    }
    if (p_codePoint < 0x85) {
        return false;
    }
    switch (p_codePoint) {
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return p_codePoint >= 0x2000 && p_codePoint <= 0x200A;
    }
}

}  // namespace

// Returns the bytes consumed, 0 only without input. For E2 82 AC the lead gives 2, the second byte
// makes it 0x82 and the third 0x20AC, with a length of 3.
size_t vek_decodeUTF8Character(const char* p_data, size_t p_available, uint32_t& p_codePoint)
{
    if (p_data == nullptr || p_available == 0) {
        p_codePoint = kReplacementCharacter;
        return 0;
    }
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(p_data);
    uint8_t lead = bytes[0];
    if (lead < 0x80) {
        p_codePoint = lead;
        return 1;
    }
    size_t length = sequenceLength(lead);
    if (length == 1) {
        p_codePoint = kReplacementCharacter;
        return 1;
    }
    // The second byte's range depends on the lead byte (no overlong forms,
    // no surrogates, nothing above U+10FFFF).
    uint8_t low = 0x80;
    // After 0xE0 a second byte below 0xA0 would encode less than U+0800, and after 0xED one above
    // 0x9F a surrogate. After 0xF0 one below 0x90 would encode less than U+10000, and after 0xF4
    // one above 0x8F would pass U+10FFFF.
    uint8_t high = 0xBF;
    uint32_t codePoint;
    if (length == 2) {
        codePoint = lead & 0x1F;
    } else if (length == 3) {
        codePoint = lead & 0x0F;
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F;
        }
    } else {
        codePoint = lead & 0x07;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
    }
    if (p_available < 2 || bytes[1] < low || bytes[1] > high) {
        p_codePoint = kReplacementCharacter;
        // Only the lead is consumed, so the byte that did not fit is decoded next on its own.
        return 1;
    }
    codePoint = (codePoint << 6) | (bytes[1] & 0x3F);
    for (size_t i = 2; i < length; ++i) {
        if (i >= p_available || !isContinuationByte(bytes[i])) {
            p_codePoint = kReplacementCharacter;
            // Consumes the valid part and stops at the offending byte: E2 82 41 gives U+FFFD with
            // 2 bytes, and 41 is then read as "A".
            return i;
        }
        codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
    }
    p_codePoint = codePoint;
    return length;
}

// Returns the code point, not the number of bytes as the other decoders do. Null and empty text
// both give U+FFFD.
uint32_t vek_decodeUTF8CharacterFromCString(const char* p_text, uint32_t& p_codePoint)
{
    if (p_text == nullptr) {
        p_codePoint = kReplacementCharacter;
        return p_codePoint;
    }
    size_t available = 0;
    size_t expected = sequenceLength(static_cast<uint8_t>(p_text[0]));
    // Stops at the NUL, so a sequence cut off by the end of the string is not read past it.
    while (available < expected && p_text[available] != 0) {
        ++available;
    }
    vek_decodeUTF8Character(p_text, available, p_codePoint);
    return p_codePoint;
}

// Marks a character followed by a variation selector with a bit above the Unicode range: EF B8 8E
// (U+FE0E) sets 0x200000, EF B8 8F (U+FE0F) sets 0x400000. The selector is not part of the
// returned length, so the next decode meets it. The marked value must be masked before encoding,
// or it becomes U+FFFD.
size_t vek_decodeUTF8CharacterWithVariation(const char* p_data, size_t p_available, uint32_t& p_codePoint)
{
    size_t consumed = vek_decodeUTF8Character(p_data, p_available, p_codePoint);
    if (consumed != 0 && p_available - consumed > 2) {
        const uint8_t* next = reinterpret_cast<const uint8_t*>(p_data) + consumed;
        if (next[0] == 0xEF && next[1] == 0xB8) {
            if (next[2] == 0x8E) {
                p_codePoint |= 0x200000;
            } else if (next[2] == 0x8F) {
                p_codePoint |= 0x400000;
            }
        }
    }
    return consumed;
}

// Writes 1 to 4 bytes without a terminator and returns their number; 0x20AC becomes E2 82 AC.
size_t vek_encodeUTF8Character(uint32_t p_codePoint, char p_output[4])
{
    if (p_codePoint < 0x80) {
        p_output[0] = static_cast<char>(p_codePoint);
        return 1;
    }
    if (p_codePoint < 0x800) {
        p_output[0] = static_cast<char>(0xC0 | (p_codePoint >> 6));
        p_output[1] = static_cast<char>(0x80 | (p_codePoint & 0x3F));
        return 2;
    }
    // Must come before the three-byte case, which then encodes the replacement.
    if (p_codePoint > 0x10FFFF || (p_codePoint >= 0xD800 && p_codePoint <= 0xDFFF)) {
        p_codePoint = kReplacementCharacter;
    }
    if (p_codePoint < 0x10000) {
        p_output[0] = static_cast<char>(0xE0 | (p_codePoint >> 12));
        p_output[1] = static_cast<char>(0x80 | ((p_codePoint >> 6) & 0x3F));
        p_output[2] = static_cast<char>(0x80 | (p_codePoint & 0x3F));
        return 3;
    }
    p_output[0] = static_cast<char>(0xF0 | (p_codePoint >> 18));
    p_output[1] = static_cast<char>(0x80 | ((p_codePoint >> 12) & 0x3F));
    p_output[2] = static_cast<char>(0x80 | ((p_codePoint >> 6) & 0x3F));
    p_output[3] = static_cast<char>(0x80 | (p_codePoint & 0x3F));
    return 4;
}

// The bytes keep their memory order and unused ones are 0, so the integer's value depends on byte
// order: 0x20AC gives 0x00AC82E2 on a little-endian machine.
size_t vek_encodeUTF8CharacterToInt(uint32_t p_codePoint, uint32_t& p_output)
{
    char bytes[4] = {0, 0, 0, 0};
    size_t count = vek_encodeUTF8Character(p_codePoint, bytes);
    std::memcpy(&p_output, bytes, sizeof(p_output));
    return count;
}

namespace vek {

// A malformed stretch counts once for each decoding step. Unless line breaks are skipped, "\r\n"
// counts as two characters.
size_t String::countCharacters(bool_t p_skipLineBreaks) const
{
    size_t length = m_size - 1;
    size_t count = 0;
    size_t offset = 0;
    while (offset < length) {
        char c = m_data[offset];
        if (static_cast<uint8_t>(c) < 0x80) {
            if (!p_skipLineBreaks || !isLineBreak(c)) {
                ++count;
            }
            ++offset;
            continue;
        }
        uint32_t codePoint;
        offset += vek_decodeUTF8Character(m_data + offset, length - offset, codePoint);
        ++count;
    }
    return count;
}

// The pointer leads into this string's own buffer and is not terminated after the character, so
// p_byteCount is needed to read it. At or past the end the result is null with a count of 0.
const char* String::getCharacterAt(size_t p_offset, size_t& p_byteCount) const
{
    size_t length = m_size - 1;
    if (p_offset >= length) {
        p_byteCount = 0;
        return nullptr;
    }
    uint32_t codePoint;
    p_byteCount = vek_decodeUTF8Character(m_data + p_offset, length - p_offset, codePoint);
    return m_data + p_offset;
}

String String::getCharacterAsString(size_t p_offset) const
{
    size_t count;
    const char* character = getCharacterAt(p_offset, count);
    return character != nullptr ? String(character, count) : String();
}

// Removes as many bytes as the decoder consumes at p_offset, which should be the start of a
// character; in the middle of one, only a single continuation byte goes.
bool_t String::deleteCharacterAt(size_t p_offset)
{
    size_t count;
    if (getCharacterAt(p_offset, count) == nullptr) {
        return 0;
    }
    return deleteRange(p_offset, count);
}

bool_t String::deleteAsciiCharacterAt(char p_character, size_t p_offset)
{
    // Bytes from 0x80 up are refused, since removing one alone would break a longer sequence.
    if (p_offset >= m_size - 1 || static_cast<uint8_t>(p_character) >= 0x80 || m_data[p_offset] != p_character) {
        return 0;
    }
    return deleteRange(p_offset, 1);
}

size_t String::getNextCharacterOffset(size_t p_offset) const
{
    size_t length = m_size - 1;
    if (p_offset >= length) {
        return length;
    }
    if (static_cast<uint8_t>(m_data[p_offset]) < 0x80) {
        return p_offset + 1;
    }
    uint32_t codePoint;
    return p_offset + vek_decodeUTF8Character(m_data + p_offset, length - p_offset, codePoint);
}

// Steps back over at most three continuation bytes to a possible lead. In 61 E2 82 AC, offset 4
// goes back to 1, where decoding consumes exactly 3 bytes, so 1 is returned.
size_t String::getPreviousCharacterOffset(size_t p_offset) const
{
    size_t length = m_size - 1;
    if (p_offset > length) {
        p_offset = length;
    }
    if (p_offset == 0) {
        return 0;
    }
    size_t start = p_offset - 1;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(m_data);
    for (int steps = 0; steps < 3 && start > 0 && isContinuationByte(bytes[start]); ++steps) {
        --start;
    }
    if (start == p_offset - 1) {
        return start;
    }
    uint32_t codePoint;
    size_t consumed = vek_decodeUTF8Character(m_data + start, p_offset - start, codePoint);
    // If the sequence does not end exactly at p_offset, the last byte is a stray and counts alone:
    // in 61 80, offset 2 backs up to 0, but "a" consumes only 1 byte, so the result is 1.
    return consumed == p_offset - start ? start : p_offset - 1;
}

// Walks p_count characters from the chosen end. With fewer characters the result stops at the
// length, or at 0 from the end.
size_t String::getOffsetOfCharacterCount(size_t p_count, bool_t p_fromEnd) const
{
    size_t length = m_size - 1;
    if (!p_fromEnd) {
        size_t offset = 0;
        for (size_t i = 0; i < p_count && offset < length; ++i) {
            offset = getNextCharacterOffset(offset);
        }
        return offset;
    }
    size_t offset = length;
    for (size_t i = 0; i < p_count && offset > 0; ++i) {
        offset = getPreviousCharacterOffset(offset);
    }
    return offset;
}

// With p_fromEnd the count applies to the tail: a count of 1 on "abc" gives "ab" and "c". The copy
// keeps the source intact when an output is this string.
void String::splitAtCharacterCount(size_t p_count, String* p_head, String* p_tail, bool_t p_fromEnd) const
{
    if (p_head == this || p_tail == this) {
        String copy(*this);
        copy.splitAtCharacterCount(p_count, p_head, p_tail, p_fromEnd);
        return;
    }
    size_t offset = getOffsetOfCharacterCount(p_count, p_fromEnd);
    if (p_head != nullptr) {
        p_head->assign(m_data, offset);
    }
    if (p_tail != nullptr) {
        p_tail->assign(m_data + offset, m_size - 1 - offset);
    }
}

// The start is 0 or the byte behind the nearest preceding "\n" or "\r"; an offset past the end is
// clamped to it.
size_t String::getLineStartOffset(size_t p_offset) const
{
    size_t offset = p_offset < m_size - 1 ? p_offset : m_size - 1;
    while (offset > 0 && !isLineBreak(m_data[offset - 1])) {
        offset = getPreviousCharacterOffset(offset);
    }
    return offset;
}

// Columns start at 0 and count characters: in "ab\ncd" offset 5 has its line start at 3 and column
// 2.
size_t String::getColumnOfOffset(size_t p_offset) const
{
    size_t length = m_size - 1;
    size_t end = p_offset < length ? p_offset : length;
    size_t column = 0;
    for (size_t offset = getLineStartOffset(end); offset < end; offset = getNextCharacterOffset(offset)) {
        ++column;
    }
    return column;
}

// Returns the offset of the line break, or the length on the last line. Scanning by bytes works
// because neither break byte occurs inside a longer UTF-8 sequence.
size_t String::getLineEndOffset(size_t p_offset) const
{
    size_t length = m_size - 1;
    for (size_t offset = p_offset; offset < length; ++offset) {
        char c = m_data[offset];
        if (c == '\n') {
            return offset;
        }
        if (c == '\r') {
            // For "\r\n" the offset is that of the "\n", so adding 1 leads to the next line:
            // "ab\r\ncd" gives 3 from offset 0.
            return offset + 1 < length && m_data[offset + 1] == '\n' ? offset + 1 : offset;
        }
    }
    return length;
}

void String::pushBackCodePoint(uint32_t p_codePoint)
{
    if (p_codePoint < 0x80) {
        pushBackAsciiCharacter(static_cast<char>(p_codePoint));
        return;
    }
    char bytes[4];
    // The encoder runs while the arguments are evaluated, so bytes is filled before the append
    // reads it. An invalid code point is appended as U+FFFD.
    pushBackUTF8SubString(bytes, vek_encodeUTF8Character(p_codePoint, bytes));
}

// Each value is encoded alone, so the halves of a UTF-16 surrogate pair are not joined and each
// becomes U+FFFD.
void String::pushBackCodePoint(uint16_t p_codePoint)
{
    pushBackCodePoint(static_cast<uint32_t>(p_codePoint));
}

bool_t String::insertCodePoint(uint32_t p_codePoint, size_t p_offset)
{
    VEK_ASSERT(m_size != 0);
    char bytes[4];
    return insertBytes(bytes, vek_encodeUTF8Character(p_codePoint, bytes), p_offset);
}

// An empty range counts as white space. Malformed bytes decode to U+FFFD, which does not.
bool_t String::isWhiteSpace(size_t p_start, size_t p_end) const
{
    size_t length = m_size - 1;
    size_t end = p_end < length ? p_end : length;
    size_t offset = p_start;
    while (offset < end) {
        uint32_t codePoint;
        // Decoding may read up to the end of the string, not just p_end, so a character that
        // crosses p_end is judged whole.
        offset += vek_decodeUTF8Character(m_data + offset, length - offset, codePoint);
        if (!isWhiteSpaceCodePoint(codePoint)) {
            return 0;
        }
    }
    return 1;
}

}  // namespace vek
