// The key table of the Wayland keyboard: xkbcommon keysyms to system keys.
#ifndef VEK_SYSTEM_WAYLAND_VEK_WAYLAND_KEYS_H
#define VEK_SYSTEM_WAYLAND_VEK_WAYLAND_KEYS_H

#include "vek_common/system/vek_system_key_enum.h"

#include <cstdint>

// The keysyms with a key of their own besides the space, digit, letter,
// keypad-digit and function-key runs: X(keysym, key).
#define VEK_WAYLAND_KEYSYM_KEYS(X)                                                                            \
    X(0x27, OEM7) X(0x2C, OEM_COMMA) X(0x2D, OEM_MINUS) X(0x2E, OEM_PERIOD) X(0x2F, OEM2) X(0x3B, OEM1)       \
    X(0x3D, OEM_PLUS) X(0x5B, OEM4) X(0x5C, OEM5) X(0x5D, OEM6) X(0x60, OEM3) X(0xFE20, TAB) X(0xFF08, BACK)  \
    X(0xFF09, TAB) X(0xFF0B, CLEAR) X(0xFF0D, RETURN) X(0xFF13, PAUSE) X(0xFF14, SCROLL) X(0xFF1B, ESCAPE)    \
    X(0xFF21, KANJI) X(0xFF22, NON_CONVERT) X(0xFF23, CONVERT) X(0xFF31, HANGUL) X(0xFF50, HOME)              \
    X(0xFF51, LEFT) X(0xFF52, UP) X(0xFF53, RIGHT) X(0xFF54, DOWN) X(0xFF55, PRIOR) X(0xFF56, NEXT)           \
    X(0xFF57, END) X(0xFF60, SELECT) X(0xFF61, PRINT) X(0xFF62, EXECUTE) X(0xFF63, INSERT) X(0xFF67, APPS)    \
    X(0xFF69, CANCEL) X(0xFF6A, HELP) X(0xFF7E, MODE_CHANGE) X(0xFF7F, NUM_LOCK) X(0xFFAA, MULTIPLY)          \
    X(0xFFAB, ADD) X(0xFFAD, SUBTRACT) X(0xFFAE, DECIMAL) X(0xFFAF, DIVIDE) X(0xFFE1, SHIFT) X(0xFFE2, SHIFT) \
    X(0xFFE3, CONTROL) X(0xFFE4, CONTROL) X(0xFFE5, CAPITAL) X(0xFFE9, L_MENU) X(0xFFEA, L_MENU)              \
    X(0xFFEB, L_WIN) X(0xFFEC, R_WIN) X(0xFFFF, DELETE)

// The key of a keysym; letters of either case give the upper-case key, and
// keysyms without a row (keypad keys without Num Lock, dead keys, shifted
// punctuation) give VEK_SYSTEM_KEY_NONE.
vek::SystemKeyEnum vek_getSystemKeyOfWaylandKeysym(uint32_t p_keysym);

#endif
