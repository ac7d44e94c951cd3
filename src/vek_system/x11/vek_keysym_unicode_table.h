// The correspondence between X11 keysyms and Unicode that the back-end uses
// to turn keysyms into characters and characters into keysyms. The table is
// generated at build time from the installed keysym definitions
// (tools/gen_keysym_unicode_table.py); it holds the legacy keysym sets, the
// euro sign, the dead keys with a spacing diacritic and the keypad keys that
// type a character. Keysyms 0x20-0x7E and 0xA0-0xFF (their own code points)
// and the Unicode keysyms (0x1000000 + code point) are not in it.
#ifndef VEK_SYSTEM_X11_VEK_KEYSYM_UNICODE_TABLE_H
#define VEK_SYSTEM_X11_VEK_KEYSYM_UNICODE_TABLE_H

#include <cstdint>

namespace vek {

struct KeysymUnicodePair {
    uint16_t m_keysym;
    uint16_t m_codePoint;
};

// Sorted by keysym, one pair per keysym; a code point may have several.
extern const KeysymUnicodePair keysymUnicodeTable[];
extern const uint32_t keysymUnicodeTableSize;

}  // namespace vek

// The code point the table pairs with the keysym, or -1 (binary search).
int32_t vek_findKeysymUnicode(uint32_t p_keysym);

#endif
