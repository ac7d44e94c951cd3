// The platform-neutral window: every back-end's base. It keeps the title,
// geometry, state flags, decoration metrics and colours, the callbacks and
// the user pointers, lays out the client area, places anchored rectangles on
// a monitor, and turns pointer input on a drawn decoration into button
// states, moves and resizes. Operations that need the window system answer
// false, null or 0 (silently).
#ifndef VEK_SYSTEM_DISPLAY_VEK_WINDOW_H
#define VEK_SYSTEM_DISPLAY_VEK_WINDOW_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_system/display/vek_system_class.h"

#include <cstdint>

namespace vek {

class Window : public WObject, public virtual IWindow {
public:
    Window();
    ~Window() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_STATE_STEPS

    VEK_I_WINDOW_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // Recomputes m_clientRect from m_rect; back-ends call it after they
    // change m_rect.
    void updateClientRect();

    // The drawn decoration, in window-local pixels (vek_window_decoration.cpp).
    DecorationZoneEnum getDecorationZone(int32_t p_x, int32_t p_y);
    // 1 minimize, 2 maximize, 3 close, 0 none; only meaningful in the title bar.
    uint32_t getDecorationButton(int32_t p_x);
    // True when the event belongs to the decoration and must not reach the
    // application. The flags name the button pressed, held or released.
    bool_t handleDecorationButtonPress(uint32_t p_left, uint32_t p_middle, uint32_t p_right, int32_t p_x, int32_t p_y);
    bool_t handleDecorationPointerMotion(uint32_t p_left, uint32_t p_middle, uint32_t p_right, int32_t p_x,
                                         int32_t p_y);
    bool_t handleDecorationButtonRelease(uint32_t p_left, uint32_t p_middle, uint32_t p_right, int32_t p_x,
                                         int32_t p_y);
    // After each event a window handled: ends a resize drag once the left
    // button is up (the final resized and expose callbacks).
    static void checkDragResize(Window* p_window);

    // Both m_decorated and m_customDecoration.
    bool_t isDecorationDrawn() const { return m_decorated && m_customDecoration; }
    // The outermost window (a back-end's or a wrapper's overrides answer there).
    IWindow* getTopLevelWindow() const;

    String m_applicationId;
    String m_title;
    Rect<double> m_rect;  // x, y in screen pixels; width, height in logical units
    Rect<double> m_clientRect;
    bool_t m_pointerCursorShown;
    bool_t m_auxiliaryFlagA;
    bool_t m_auxiliaryFlagB;
    bool_t m_minimized;
    bool_t m_maximized;
    bool_t m_fullScreen;
    bool_t m_decorated;
    bool_t m_customDecoration;
    bool_t m_visible;
    bool_t m_clipboardMonitored;
    uint32_t m_titleBarHeight;  // unscaled pixels
    ColorRGB<float> m_titleBarColor;
    uint32_t m_borderWidth;  // pixels, not scaled
    ColorRGB<float> m_borderColor;
    uint32_t m_frameWidth;  // unscaled pixels
    ColorRGB<float> m_frameColor;
    uint32_t m_innerBorderWidth;  // pixels, not scaled
    ColorRGB<float> m_innerBorderColor;
    uint32_t m_resizeMarginWidth;  // unscaled pixels
    uint32_t m_minimizeButtonState;  // 0 normal, 1 hovered, 2 pressed
    uint32_t m_maximizeButtonState;
    uint32_t m_closeButtonState;
    uint32_t m_pressedButton;  // under the last left press: 0 none, 1 minimize, 2 maximize, 3 close
    uint32_t m_pressedZone;    // DecorationZoneEnum under the last press
    IImage* m_image;
    bool_t m_pointerInside;
    bool_t m_pointerGrabbed;
    bool_t m_dragResized;  // a resize while the left button is held; the final notice is due
    uint32_t m_leftButtonDown;
    uint32_t m_middleButtonDown;
    uint32_t m_rightButtonDown;
    bool_t m_focused;
    uint32_t m_decorationCursor;  // SystemPointerCursorEnum the decoration set, 0 when none
    int32_t m_dragStartPointerX;
    int32_t m_dragStartPointerY;
    Rect<double> m_dragStartRect;
    bool_t m_dragging;
    uint32_t m_dragZone;
    ISystemDisplay* m_systemDisplay;
    HashMap<String, void*> m_userData;
    bool_t m_graphicsDeviceAttached;
#define VEK_WINDOW_CALLBACK_MEMBER(X, p_type, p_name, p_member) p_type p_member;
    VEK_WINDOW_CALLBACKS(VEK_WINDOW_CALLBACK_MEMBER, )
#undef VEK_WINDOW_CALLBACK_MEMBER
    WindowTextInputCallback m_textInputCallback;
    WindowReserved* m_reservedWindow;

private:
    // The window's insets in pixels; A and k as read now.
    struct Insets {
        uint32_t m_side;  // left, right and bottom: e + f
        uint32_t m_top;   // e + t
        uint32_t m_bottomAndTop;  // 2e + f + t
        double m_ratio;   // k
    };
    Insets getInsets() const;
    // Refuses a change while full screen, minimized or maximized.
    bool_t canChangeGeometry(const char* p_what) const;
    void commitRect(const Rect<double>& p_rect);
};

}  // namespace vek

#endif
