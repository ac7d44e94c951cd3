#include "vek_language/ansi_c/vek_literal_character.h"

#include "vek_common/base/vek_log.h"

namespace {

uint32_t hexadecimalDigit(uint8_t p_byte)
{
    if (p_byte >= '0' && p_byte <= '9') {
        return p_byte - '0';
    }
    if (p_byte >= 'a' && p_byte <= 'f') {
        return p_byte - 'a' + 10;
    }
    if (p_byte >= 'A' && p_byte <= 'F') {
        return p_byte - 'A' + 10;
    }
    return 16;
}

uint8_t byteAt(const char* p_cursor)
{
    return static_cast<uint8_t>(*p_cursor);
}

uint32_t decodeUTF8Sequence(uint8_t p_lead, const char*& p_cursor, const char* p_end)
{
    uint32_t value = p_lead >= 0xF0 ? (p_lead & 0x07u) : (p_lead >= 0xE0 ? (p_lead & 0x0Fu) : (p_lead & 0x1Fu));
    while (p_cursor < p_end && (byteAt(p_cursor) & 0xC0u) == 0x80u) {
        value = (value << 6) + (byteAt(p_cursor) & 0x3Fu);
        ++p_cursor;
    }
    return value;
}

uint32_t decodeEscape(const char*& p_cursor, const char* p_end)
{
    const uint8_t escape = byteAt(p_cursor);
    ++p_cursor;
    switch (escape) {
    case 'a':
        return 7;
    case 'b':
        return 8;
    case 'f':
        return 12;
    case 'n':
        return 10;
    case 'r':
        return 13;
    case 't':
        return 9;
    case 'v':
        return 11;
    case 'x': {
        uint32_t value = 0;
        while (p_cursor < p_end && hexadecimalDigit(byteAt(p_cursor)) < 16) {
            value = value * 16 + hexadecimalDigit(byteAt(p_cursor));
            ++p_cursor;
        }
        return value;
    }
    default:
        break;
    }
    if (escape >= '0' && escape <= '7') {
        uint32_t value = escape - '0';
        for (int digits = 1; digits < 3 && p_cursor < p_end && byteAt(p_cursor) >= '0' && byteAt(p_cursor) <= '7';
             ++digits) {
            value = value * 8 + (byteAt(p_cursor) - '0');
            ++p_cursor;
        }
        return value;
    }
    return escape;
}

}  // namespace

uint32_t vek_decodeLiteralCharacter(const char*& p_cursor, const char* p_end)
{
    VEK_ASSERT(p_cursor < p_end);
    const uint8_t first = byteAt(p_cursor);
    ++p_cursor;
    if (first >= 0xC0) {
        return decodeUTF8Sequence(first, p_cursor, p_end);
    }
    if (first != '\\' || p_cursor == p_end) {
        return first;
    }
    return decodeEscape(p_cursor, p_end);
}
