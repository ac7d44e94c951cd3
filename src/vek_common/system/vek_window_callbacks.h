// The event callbacks of a window: their types, and the list of the ones
// with a setter and a getter in the callback block of IWindow, in the
// window's memory order (the text-input callback has its pair at the end of
// the interface).
#ifndef VEK_COMMON_SYSTEM_VEK_WINDOW_CALLBACKS_H
#define VEK_COMMON_SYSTEM_VEK_WINDOW_CALLBACKS_H

#include "vek_common/system/vek_system_key_enum.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

class IWindow;

// Every callback receives the window first. Pointer positions are pixels
// relative to the client area.
typedef void (*WindowEventCallback)(IWindow* p_window);
// p_button: 1 left, 2 middle, 3 right.
typedef void (*WindowButtonCallback)(IWindow* p_window, uint32_t p_button);
typedef void (*WindowTextInputCallback)(IWindow* p_window, uint32_t p_kind, const String& p_text, int32_t p_cursor);
// p_character: the Unicode code point, 0 when none.
typedef void (*WindowKeyCallback)(IWindow* p_window, uint32_t p_character, SystemKeyEnum p_key);
// One flag per button (pressed, held or released, by callback), then the position.
typedef void (*WindowMouseCallback)(IWindow* p_window, uint32_t p_left, uint32_t p_middle, uint32_t p_right,
                                    int32_t p_x, int32_t p_y);
// p_delta: +1 up, -1 down.
typedef void (*WindowWheelCallback)(IWindow* p_window, int32_t p_delta, int32_t p_x, int32_t p_y);

}  // namespace vek

// C(X, type, Name, member) per callback: the setter is setName, the getter
// getName.
#define VEK_WINDOW_CALLBACKS(C, X)                                                          \
    C(X, WindowEventCallback, AuxiliaryCallbackA, m_auxiliaryCallbackA)                     \
    C(X, WindowEventCallback, AuxiliaryCallbackB, m_auxiliaryCallbackB)                     \
    C(X, WindowButtonCallback, ClickCallback, m_clickCallback)                              \
    C(X, WindowButtonCallback, DoubleClickCallback, m_doubleClickCallback)                  \
    C(X, WindowEventCallback, FocusInCallback, m_focusInCallback)                           \
    C(X, WindowEventCallback, FocusOutCallback, m_focusOutCallback)                         \
    C(X, WindowEventCallback, ClipboardChangedCallback, m_clipboardChangedCallback)         \
    C(X, WindowKeyCallback, KeyDownCallback, m_keyDownCallback)                             \
    C(X, WindowKeyCallback, KeyUpCallback, m_keyUpCallback)                                 \
    C(X, WindowEventCallback, AuxiliaryCallbackC, m_auxiliaryCallbackC)                     \
    C(X, WindowEventCallback, DestroyedCallback, m_destroyedCallback)                       \
    C(X, WindowMouseCallback, MouseButtonDownCallback, m_mouseButtonDownCallback)           \
    C(X, WindowMouseCallback, PointerMoveCallback, m_pointerMoveCallback)                   \
    C(X, WindowMouseCallback, MouseButtonUpCallback, m_mouseButtonUpCallback)               \
    C(X, WindowWheelCallback, MouseWheelCallback, m_mouseWheelCallback)                     \
    C(X, WindowMouseCallback, TimerCallback, m_timerCallback)                               \
    C(X, WindowEventCallback, ExposeCallback, m_exposeCallback)                             \
    C(X, WindowEventCallback, DisplayScalingCallback, m_displayScalingCallback)             \
    C(X, WindowEventCallback, DisplayLayoutChangedCallback, m_displayLayoutChangedCallback) \
    C(X, WindowEventCallback, PointerActivityCallback, m_pointerActivityCallback)           \
    C(X, WindowEventCallback, ResizedCallback, m_resizedCallback)                           \
    C(X, WindowEventCallback, AuxiliaryCallbackD, m_auxiliaryCallbackD)                     \
    C(X, WindowEventCallback, CloseRequestCallback, m_closeRequestCallback)

// The setter and the getter of one callback as operations of a list.
#define VEK_WINDOW_CALLBACK_SETTER(X, p_type, p_name, p_member) \
    X(void, set##p_name, (p_type p_callback), (p_callback), )
#define VEK_WINDOW_CALLBACK_GETTER(X, p_type, p_name, p_member) X(p_type, get##p_name, (), (), )

#endif
