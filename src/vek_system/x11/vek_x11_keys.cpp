#include "vek_system/x11/vek_x11_keys.h"

#include "vek_system/x11/vek_keysym_unicode_table.h"

namespace {

struct KeyRange {
    uint16_t m_firstKey;
    uint16_t m_lastKey;
    uint32_t m_firstKeysym;  // the keysym of m_firstKey; the next keys follow
};

// System keys with a keysym; keys not listed have none.
constexpr KeyRange kKeyRanges[] = {
    {3, 3, 0xFF69},     {8, 8, 0xFF08},     {9, 9, 0xFF09},     {12, 12, 0xFF0B},   {13, 13, 0xFF0D},
    {16, 16, 0xFFE1},   {17, 17, 0xFFE3},   {18, 18, 0xFFE9},   {19, 19, 0xFF13},   {20, 20, 0xFFE5},
    {21, 21, 0xFF31},   {25, 25, 0xFF21},   {27, 27, 0xFF1B},   {28, 28, 0xFF23},   {29, 29, 0xFF22},
    {31, 31, 0xFF7E},   {32, 32, 0x20},     {33, 35, 0xFF55},   {36, 36, 0xFF50},   {37, 40, 0xFF51},
    {41, 43, 0xFF60},   {44, 44, 0xFF61},   {45, 45, 0xFF63},   {46, 46, 0xFFFF},   {47, 47, 0xFF6A},
    {48, 57, 0x30},     {65, 90, 0x41},     {91, 92, 0xFFEB},   {93, 93, 0xFF67},   {96, 105, 0xFFB0},
    {106, 107, 0xFFAA}, {109, 111, 0xFFAD}, {112, 135, 0xFFBE}, {144, 144, 0xFF7F}, {145, 145, 0xFF14},
    {160, 161, 0xFFE1}, {162, 163, 0xFFE3}, {164, 164, 0xFFE9}, {165, 165, 0xFE03}, {186, 186, 0x3B},
    {187, 187, 0x3D},   {188, 188, 0x2C},   {189, 189, 0x2D},   {190, 190, 0x2E},   {191, 191, 0x2F},
    {192, 192, 0x60},   {219, 219, 0x5B},   {220, 220, 0x5C},   {221, 221, 0x5D},   {222, 222, 0x27},
};

struct KeysymKey {
    uint32_t m_keysym;
    uint16_t m_key;
};

// Keysyms outside the letter, digit, keypad-digit and function-key runs.
constexpr KeysymKey kKeysymKeys[] = {
    {0x20, 32},     {0x27, 222},    {0x2C, 188},    {0x2D, 189},    {0x2E, 190},    {0x2F, 191},
    {0x3B, 186},    {0x3D, 187},    {0x5B, 219},    {0x5C, 220},    {0x5D, 221},    {0x60, 192},
    {0xFE20, 9},    {0xFF08, 8},    {0xFF09, 9},    {0xFF0B, 12},   {0xFF0D, 13},   {0xFF13, 19},
    {0xFF14, 145},  {0xFF1B, 27},   {0xFF21, 25},   {0xFF22, 29},   {0xFF23, 28},   {0xFF31, 21},
    {0xFF50, 36},   {0xFF51, 37},   {0xFF52, 38},   {0xFF53, 39},   {0xFF54, 40},   {0xFF55, 33},
    {0xFF56, 34},   {0xFF57, 35},   {0xFF60, 41},   {0xFF61, 42},   {0xFF62, 43},   {0xFF63, 45},
    {0xFF67, 93},   {0xFF69, 3},    {0xFF6A, 47},   {0xFF7E, 31},   {0xFF7F, 144},  {0xFFAA, 106},
    {0xFFAB, 107},  {0xFFAD, 109},  {0xFFAE, 110},  {0xFFAF, 111},  {0xFFE1, 16},   {0xFFE2, 16},
    {0xFFE3, 17},   {0xFFE4, 17},   {0xFFE5, 20},   {0xFFE9, 164},  {0xFFEA, 164},  {0xFFEB, 91},
    {0xFFEC, 92},   {0xFFFF, 46},
};

}  // namespace

uint32_t vek_getX11KeysymOfSystemKey(uint32_t p_key)
{
    for (const KeyRange& range : kKeyRanges) {
        if (range.m_firstKey <= p_key && p_key <= range.m_lastKey) {
            return range.m_firstKeysym + (p_key - range.m_firstKey);
        }
    }
    return 0;
}

vek::SystemKeyEnum vek_getSystemKeyOfX11Keysym(uint32_t p_keysym)
{
    uint32_t key = 0;
    if (p_keysym >= 0x30 && p_keysym <= 0x39) {
        key = p_keysym;
    } else if (p_keysym >= 0x41 && p_keysym <= 0x5A) {
        key = p_keysym;
    } else if (p_keysym >= 0x61 && p_keysym <= 0x7A) {
        key = p_keysym - 0x20;
    } else if (p_keysym >= 0xFFB0 && p_keysym <= 0xFFB9) {
        key = 96 + (p_keysym - 0xFFB0);
    } else if (p_keysym >= 0xFFBE && p_keysym <= 0xFFD5) {
        key = 112 + (p_keysym - 0xFFBE);
    } else {
        for (const KeysymKey& entry : kKeysymKeys) {
            if (entry.m_keysym == p_keysym) {
                key = entry.m_key;
                break;
            }
        }
    }
    return static_cast<vek::SystemKeyEnum>(key);
}

int32_t vek_getUnicodeOfX11Keysym(uint32_t p_keysym)
{
    if ((p_keysym >= 0x20 && p_keysym <= 0x7E) || (p_keysym >= 0xA0 && p_keysym <= 0xFF)) {
        return static_cast<int32_t>(p_keysym);
    }
    // Unicode keysyms: only those of a code point that is a character.
    if (p_keysym >= 0x01000000 && p_keysym <= 0x01FFFFFF) {
        const uint32_t code = p_keysym & 0xFFFFFF;
        return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF) ? static_cast<int32_t>(code) : -1;
    }
    return vek_findKeysymUnicode(p_keysym);
}

uint32_t vek_getX11FontCursorShape(uint32_t p_cursor)
{
    switch (p_cursor) {
    case 1:
        return 150;  // watch
    case 3:
        return 0;  // X_cursor
    case 4:
        return 92;  // question_arrow
    case 5:
        return 64;  // icon
    case 6:
        return 88;  // pirate
    case 7:
    case 8:
        return 52;  // fleur
    case 9:
        return 12;  // bottom_left_corner
    case 10:
        return 116;  // sb_v_double_arrow
    case 11:
        return 14;  // bottom_right_corner
    case 12:
        return 108;  // sb_h_double_arrow
    case 13:
        return 114;  // sb_up_arrow
    case 14:
        return 26;  // clock
    case 17:
        return 152;  // xterm
    default:
        return 68;  // left_ptr
    }
}
