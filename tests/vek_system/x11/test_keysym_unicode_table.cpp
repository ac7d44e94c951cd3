// The generated keysym-to-Unicode table: known rows, order, and the keysyms
// it leaves out.
#include "vek_system/x11/vek_keysym_unicode_table.h"

#include <gtest/gtest.h>

namespace test_keysym_unicode_table {

TEST(KeysymUnicodeTable, KnownRows)
{
    struct Case {
        uint32_t m_keysym;
        int32_t m_codePoint;
    };
    const Case cases[] = {
        {0x01A1, 0x0104},  // Aogonek, the first row
        {0x01FF, 0x02D9},  // abovedot
        {0x04A4, 0x3001},  // kana_comma
        {0x06C1, 0x0430},  // Cyrillic_a
        {0x07E1, 0x03B1},  // Greek_alpha
        {0x08A2, 0x250C},  // topleftradical (an approximate row)
        {0x0CE0, 0x05D0},  // hebrew_aleph
        {0x13BC, 0x0152},  // OE
        {0x20AC, 0x20AC},  // EuroSign
        {0xFE50, 0x0060},  // dead_grave
        {0xFE57, 0x00A8},  // dead_diaeresis
        {0xFF80, 0x0020},  // KP_Space
        {0xFF95, 0x0037},  // KP_Home: the 7 on the key
        {0xFF9E, 0x0030},  // KP_Insert
        {0xFFB5, 0x0035},  // KP_5
        {0xFFBD, 0x003D},  // KP_Equal, the last row
        // Not in the table.
        {0x0041, -1},       // A: its own code point
        {0x00E9, -1},       // eacute: its own code point
        {0xFF0D, -1},       // Return
        {0xFF8D, -1},       // KP_Enter
        {0xFF9F, -1},       // KP_Delete
        {0x1000104, -1},    // a Unicode keysym
        {0, -1},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(item.m_codePoint, vek_findKeysymUnicode(item.m_keysym)) << std::hex << item.m_keysym;
    }
}

TEST(KeysymUnicodeTable, SortedOnePairPerKeysym)
{
    ASSERT_GT(vek::keysymUnicodeTableSize, 700u);
    EXPECT_EQ(0x01A1, vek::keysymUnicodeTable[0].m_keysym);
    EXPECT_EQ(0xFFBD, vek::keysymUnicodeTable[vek::keysymUnicodeTableSize - 1].m_keysym);
    for (uint32_t index = 1; index < vek::keysymUnicodeTableSize; ++index) {
        EXPECT_LT(vek::keysymUnicodeTable[index - 1].m_keysym, vek::keysymUnicodeTable[index].m_keysym) << index;
    }
}

}  // namespace test_keysym_unicode_table
