// Parameter and result types of the display's and window's operations:
// pointer cursor shapes and image kinds, simulated input, layout changes.
#ifndef VEK_COMMON_SYSTEM_VEK_SYSTEM_ENUMS_H
#define VEK_COMMON_SYSTEM_VEK_SYSTEM_ENUMS_H

#include <cstdint>

namespace vek {

// Pointer cursor shapes, 0 to 17; a back-end shows the default arrow for
// 0, 2, 15, 16 and any value it does not know.
enum SystemPointerCursorEnum : uint32_t {
    VEK_SYSTEM_POINTER_CURSOR_DEFAULT = 0,
    VEK_SYSTEM_POINTER_CURSOR_WAIT = 1,
    VEK_SYSTEM_POINTER_CURSOR_ARROW = 2,
    VEK_SYSTEM_POINTER_CURSOR_CROSS = 3,
    VEK_SYSTEM_POINTER_CURSOR_HELP = 4,
    VEK_SYSTEM_POINTER_CURSOR_ICON = 5,
    VEK_SYSTEM_POINTER_CURSOR_NOT_ALLOWED = 6,
    VEK_SYSTEM_POINTER_CURSOR_SIZE_ALL = 7,
    VEK_SYSTEM_POINTER_CURSOR_MOVE = 8,
    // Bottom-left to top-right.
    VEK_SYSTEM_POINTER_CURSOR_SIZE_BDIAG = 9,
    VEK_SYSTEM_POINTER_CURSOR_SIZE_VERTICAL = 10,
    // Top-left to bottom-right.
    VEK_SYSTEM_POINTER_CURSOR_SIZE_FDIAG = 11,
    VEK_SYSTEM_POINTER_CURSOR_SIZE_HORIZONTAL = 12,
    VEK_SYSTEM_POINTER_CURSOR_UP_ARROW = 13,
    VEK_SYSTEM_POINTER_CURSOR_BUSY = 14,
    VEK_SYSTEM_POINTER_CURSOR_RESERVED_15 = 15,
    VEK_SYSTEM_POINTER_CURSOR_RESERVED_16 = 16,
    VEK_SYSTEM_POINTER_CURSOR_TEXT = 17,
};

// How the images of a set or captured cursor form it.
enum PointerCursorTypeEnum : uint32_t {
    // A colour image with alpha.
    VEK_POINTER_CURSOR_TYPE_COLOR = 2,
    // A colour image with an AND mask.
    VEK_POINTER_CURSOR_TYPE_MASKED_COLOR = 3,
    // An AND mask and an XOR mask.
    VEK_POINTER_CURSOR_TYPE_MONOCHROME = 4,
};

// A simulated mouse button change; any other value leaves the button alone.
enum InputPressStateEnum : uint32_t {
    VEK_INPUT_PRESS_STATE_UNCHANGED = 0,
    VEK_INPUT_PRESS_STATE_PRESS = 1,
    VEK_INPUT_PRESS_STATE_RELEASE = 2,
};

// Keyboard section of a simulated key; other values are passed through.
enum KeyboardSectionEnum : uint32_t {
    VEK_KEYBOARD_SECTION_DEFAULT = 0,
};

// Result of a display-layout change. Value 2 is not produced by the
// back-ends of this module.
enum ChangeDisplayLayoutErrorTypeEnum : uint32_t {
    VEK_CHANGE_DISPLAY_LAYOUT_ERROR_NONE = 0,
    VEK_CHANGE_DISPLAY_LAYOUT_ERROR_NO_VALID_MODE = 1,
    VEK_CHANGE_DISPLAY_LAYOUT_ERROR_FAILED = 3,
};

}  // namespace vek

#endif
