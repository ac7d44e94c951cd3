/*
 * Folds text bytes to atlas codes in glyphCode, whose result glyphAdvance and glyphCell then take,
 * while measureLettering sums the advances over a string.
 */
#include "game/interface/quorvantis_lettering.h"

namespace quorvantis {

namespace {

constexpr int kFirstCode = 0x20;
constexpr int kLastCode = 0x5F;
constexpr int kCellsPerRow = 16;
constexpr int kRowsPerBand = 4;

}  // namespace

int glyphCode(unsigned char p_byte)
{
    // A two-byte UTF-8 character such as 0xC3 0xA9 thus gives one '?' for its first byte and
    // nothing for its second.
    if (p_byte >= 0x80 && p_byte <= 0xBF) {
        return kSkippedGlyph;
    }
    if (p_byte >= 'a' && p_byte <= 'z') {
        return p_byte - 'a' + 'A';
    }
    if (p_byte >= kFirstCode && p_byte <= kLastCode) {
        return p_byte;
    }
    return '?';
}

float glyphAdvance(int p_code)
{
    switch (p_code) {
    case ' ':
    case '!':
    case '\'':
    case ',':
    case '.':
    case ':':
    case ';':
        return 20.0f;
    case '(':
    case ')':
    case 'I':
    case '[':
    case ']':
        return 29.0f;
    default:
        return 39.0f;
    }
}

vek::Rect<float> glyphCell(int p_code, uint32_t p_band)
{
    // p_code must lie in 0x20 to 0x5F, so kSkippedGlyph has to be filtered out beforehand. 'A'
    // (0x41) has index 33, column 1 and row 2; in band 1 the row becomes 6 and the cell starts at
    // (40, 336).
    const int index = p_code - kFirstCode;
    const float column = float(index % kCellsPerRow);
    const float row = float(index / kCellsPerRow + kRowsPerBand * int(p_band));
    return vek::Rect<float>(kGlyphCellWidth * column, kGlyphCellHeight * row, kGlyphCellWidth, kGlyphCellHeight);
}

float measureLettering(const char* p_text, size_t p_length)
{
    float total = 0.0f;
    for (size_t i = 0; i < p_length; ++i) {
        const int code = glyphCode(static_cast<unsigned char>(p_text[i]));
        if (code != kSkippedGlyph) {
            total += glyphAdvance(code);
        }
    }
    return total;
}

}  // namespace quorvantis
