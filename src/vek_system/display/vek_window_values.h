// The plain getters and setters of the window base, written once.
#ifndef VEK_SYSTEM_DISPLAY_VEK_WINDOW_VALUES_H
#define VEK_SYSTEM_DISPLAY_VEK_WINDOW_VALUES_H

#include "vek_system/display/vek_system_class.h"
#include "vek_system/display/vek_window.h"

#include <cstdint>

namespace vek {

// p_value x p_scale truncated toward zero, held within the uint32 range
// (NaN and negative products give 0).
uint32_t vek_scaleWindowPixels(uint32_t p_value, double p_scale);

}  // namespace vek

// A flag: the getter returns it, the setter stores it, then runs p_after.
#define VEK_DEFINE_WINDOW_FLAG(p_get, p_set, p_member, p_after) \
    bool_t Window::p_get()                                      \
    {                                                           \
        return p_member;                                        \
    }                                                           \
    void Window::p_set(bool_t p_value)                          \
    {                                                           \
        p_member = p_value;                                     \
        p_after;                                                \
    }

// A size in pixels read as stored.
#define VEK_DEFINE_WINDOW_SIZE(p_get, p_set, p_member, p_after) \
    uint32_t Window::p_get()                                    \
    {                                                           \
        return p_member;                                        \
    }                                                           \
    void Window::p_set(uint32_t p_value)                        \
    {                                                           \
        p_member = p_value;                                     \
        p_after;                                                \
    }

// A size stored unscaled and read times the decoration scaling.
#define VEK_DEFINE_WINDOW_SCALED_SIZE(p_get, p_set, p_member, p_after)                       \
    uint32_t Window::p_get()                                                                 \
    {                                                                                        \
        return vek_scaleWindowPixels(p_member, getTopLevelWindow()->getDecorationScaling()); \
    }                                                                                        \
    void Window::p_set(uint32_t p_value)                                                     \
    {                                                                                        \
        p_member = p_value;                                                                  \
        p_after;                                                                             \
    }

// Defines a colour's const getter, mutable getter and setter; Window must declare all three. Both
// getters return a reference to the member itself, so it is valid only while the window lives and
// shows later changes. On a non-const window the mutable overload is chosen even for plain
// reading, and writing through it bypasses the setter. Unlike the macros above there is no p_after
// step: neither way of changing the colour triggers a follow-up action, so a caller that needs one
// has to run it itself.
#define VEK_DEFINE_WINDOW_COLOR(p_get, p_set, p_member) \
    const ColorRGB<float>& Window::p_get() const        \
    {                                                   \
        return p_member;                                \
    }                                                   \
    ColorRGB<float>& Window::p_get()                    \
    {                                                   \
        return p_member;                                \
    }                                                   \
    void Window::p_set(const ColorRGB<float>& p_color)  \
    {                                                   \
        p_member = p_color;                             \
    }

// Fills in Window as the class and hands the other arguments on unchanged, so the forwarded macro
// decides what is defined. That macro has to be known where this one is used, not here, because
// expansion happens at the point of use. Window is unqualified, so use it inside namespace vek. An
// argument containing commas, such as a parameter list, must be wrapped in parentheses or the
// preprocessor splits it.
#define VEK_DEFINE_FALSE_CLIPBOARD_OPERATION_OF_WINDOW(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_ANSWER_ZERO_OPERATION(Window, p_ret, p_name, p_params, p_args, p_qual)

#endif
