// Key and cursor tables of the X11 back-end: system keys to keysyms and
// back, keysyms to characters, cursor values to cursor-font shapes.
#ifndef VEK_SYSTEM_X11_VEK_X11_KEYS_H
#define VEK_SYSTEM_X11_VEK_X11_KEYS_H

#include "vek_common/system/vek_system_key_enum.h"

#include <cstdint>

// The keysym of a key (values 3 to 222), 0 when it has none.
uint32_t vek_getX11KeysymOfSystemKey(uint32_t p_key);

// The key a keysym stands for; letters of either case give the upper-case
// key; unknown keysyms give VEK_SYSTEM_KEY_NONE.
vek::SystemKeyEnum vek_getSystemKeyOfX11Keysym(uint32_t p_keysym);

// The code point a keysym types, -1 when none (also for a Unicode keysym
// beyond U+10FFFF or of a surrogate).
int32_t vek_getUnicodeOfX11Keysym(uint32_t p_keysym);

// The X cursor-font shape of a SystemPointerCursorEnum value.
uint32_t vek_getX11FontCursorShape(uint32_t p_cursor);

#endif
