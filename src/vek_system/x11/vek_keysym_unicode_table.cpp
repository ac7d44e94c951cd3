/*
 * Looks a keysym up in the sorted table by halving a range whose upper end is excluded, until the
 * keysym is found or the range is empty.
 */
#include "vek_system/x11/vek_keysym_unicode_table.h"

int32_t vek_findKeysymUnicode(uint32_t p_keysym)
{
    uint32_t low = 0;
    uint32_t high = vek::keysymUnicodeTableSize;
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2;
        const uint32_t keysym = vek::keysymUnicodeTable[middle].m_keysym;
        if (keysym == p_keysym) {
            return vek::keysymUnicodeTable[middle].m_codePoint;
        }
        if (keysym < p_keysym) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return -1;
}
