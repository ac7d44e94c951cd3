// A top-level window: title, geometry and state, the framework's own
// decoration, pointer cursors, event callbacks, user pointers, the
// clipboard and text input.
#ifndef VEK_COMMON_SYSTEM_VEK_I_WINDOW_H
#define VEK_COMMON_SYSTEM_VEK_I_WINDOW_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_ext_rect.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/guids/vek_class_guids_system.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/system/vek_clipboard_operations.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/system/vek_decoration_zone.h"
#include "vek_common/system/vek_system_enums.h"
#include "vek_common/system/vek_window_callbacks.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

// A decoration metric (p_type) with its getter and setter.
#define VEK_I_WINDOW_VALUE(X, p_type, p_get, p_set) \
    X(p_type, p_get, (), (), )                      \
    X(void, p_set, (p_type p_value), (p_value), )

// A decoration colour: read-only access, modifiable access, setter.
#define VEK_I_WINDOW_COLOR(X, p_get, p_set)         \
    X(const ColorRGB<float>&, p_get, (), (), const) \
    X(ColorRGB<float>&, p_get, (), (), )            \
    X(void, p_set, (const ColorRGB<float>& p_color), (p_color), )

// The operations of IWindow, in order (vek_operation_lists.h).
#define VEK_I_WINDOW_OPERATIONS(X)                                                                               \
    X(bool_t, start, (), (), )                                                                                   \
    X(bool_t, stop, (), (), )                                                                                    \
    /* The native window exists. */                                                                              \
    X(bool_t, isStarted, (), (), )                                                                               \
    /* Hooks a back-end overrides: geometry, title and image reach the native window. */                         \
    X(void, applyRect, (), (), )                                                                                 \
    X(void, applyTitle, (), (), )                                                                                \
    X(void, applyImage, (), (), )                                                                                \
    X(const String&, getApplicationId, (), (), )                                                                 \
    /* Ignored once the window started. */                                                                       \
    X(void, setApplicationId, (const String& p_applicationId), (p_applicationId), )                              \
    X(const String&, getTitle, (), (), )                                                                         \
    X(void, setTitle, (const String& p_title), (p_title), )                                                      \
    X(IImage*, getImage, (), (), )                                                                               \
    /* Adds a reference to the new image (null allowed), gives up the old one. */                                \
    X(void, setImage, (IImage * p_image), (p_image), )                                                           \
    X(bool_t, drawImage, (const IImage* p_image), (p_image), )                                                   \
    X(bool_t, setPointerCursor,                                                                                  \
      (const IImage* p_colorImage, const IImage* p_andMaskImage, const IImage* p_xorMaskImage,                   \
       const Vector2<int32_t>& p_hotSpot, PointerCursorTypeEnum p_type, double p_scale, bool_t p_flag),          \
      (p_colorImage, p_andMaskImage, p_xorMaskImage, p_hotSpot, p_type, p_scale, p_flag), )                      \
    X(bool_t, setSystemPointerCursor, (SystemPointerCursorEnum p_cursor, bool_t p_temporary),                    \
      (p_cursor, p_temporary), )                                                                                 \
    X(void, showPointerCursor, (bool_t p_show), (p_show), )                                                      \
    X(bool_t, isPointerCursorShown, (), (), )                                                                    \
    /* Stored only. */                                                                                           \
    VEK_I_WINDOW_VALUE(X, bool_t, isAuxiliaryFlagA, setAuxiliaryFlagA)                                           \
    VEK_I_WINDOW_VALUE(X, bool_t, isAuxiliaryFlagB, setAuxiliaryFlagB)                                           \
    VEK_I_WINDOW_VALUE(X, bool_t, isMinimized, setMinimized)                                                     \
    VEK_I_WINDOW_VALUE(X, bool_t, isMaximized, setMaximized)                                                     \
    VEK_I_WINDOW_VALUE(X, bool_t, isFullScreen, setFullScreen)                                                   \
    VEK_I_WINDOW_VALUE(X, bool_t, isVisible, setVisible)                                                         \
    VEK_I_WINDOW_VALUE(X, bool_t, isDecorated, setDecorated)                                                     \
    VEK_I_WINDOW_VALUE(X, bool_t, hasCustomDecoration, setCustomDecoration)                                      \
    VEK_I_WINDOW_VALUE(X, bool_t, isClipboardMonitored, setClipboardMonitored)                                   \
    /* Sizes in pixels; the title bar, frame and resize margin are read scaled. */                               \
    VEK_I_WINDOW_VALUE(X, uint32_t, getTitleBarHeight, setTitleBarHeight)                                        \
    VEK_I_WINDOW_COLOR(X, getTitleBarColor, setTitleBarColor)                                                    \
    VEK_I_WINDOW_VALUE(X, uint32_t, getBorderWidth, setBorderWidth)                                              \
    VEK_I_WINDOW_COLOR(X, getBorderColor, setBorderColor)                                                        \
    VEK_I_WINDOW_VALUE(X, uint32_t, getFrameWidth, setFrameWidth)                                                \
    VEK_I_WINDOW_COLOR(X, getFrameColor, setFrameColor)                                                          \
    VEK_I_WINDOW_VALUE(X, uint32_t, getInnerBorderWidth, setInnerBorderWidth)                                    \
    VEK_I_WINDOW_COLOR(X, getInnerBorderColor, setInnerBorderColor)                                              \
    VEK_I_WINDOW_VALUE(X, uint32_t, getResizeMarginWidth, setResizeMarginWidth)                                  \
    /* Move and resize by the drawn decoration. */                                                               \
    X(bool_t, isDragActionEnabled, (), (), )                                                                     \
    X(bool_t, beginDragAction, (DecorationZoneEnum p_zone), (p_zone), )                                          \
    X(void, iterateDragAction, (), (), )                                                                         \
    X(void, endDragAction, (), (), )                                                                             \
    /* No keyboard focus. */                                                                                     \
    X(bool_t, isInactive, (), (), )                                                                              \
    X(bool_t, isSurfaceReady, (), (), )                                                                          \
    X(bool_t, isDragResizing, (), (), )                                                                          \
    X(bool_t, isPointerInside, (), (), )                                                                         \
    X(bool_t, isPointerOverWindow, (), (), )                                                                     \
    /* The pointer's offset from the window centre, then the pointer is put back there. */                       \
    X(bool_t, consumePointerDelta, (Vector2<int32_t> & p_delta), (p_delta), )                                    \
    /* x and y in screen pixels, width and height in logical units. */                                           \
    X(const Rect<double>&, getRect, (), (), )                                                                    \
    /* Relative to the window's origin. */                                                                       \
    X(const Rect<double>&, getClientRect, (), (), )                                                              \
    /* With p_clientArea set, the values name the client area. */                                                \
    X(void, setPosition, (const Vector2<double>& p_position, bool_t p_clientArea), (p_position, p_clientArea), ) \
    X(void, setSize, (const RectSize<double>& p_size, bool_t p_clientArea), (p_size, p_clientArea), )            \
    X(void, setRect, (const Rect<double>& p_rect, bool_t p_clientArea), (p_rect, p_clientArea), )                \
    /* Anchored on the monitor under the pointer, else on the primary one. */                                    \
    X(void, setExtRect, (const ExtRect<double>& p_extRect, bool_t p_clientArea), (p_extRect, p_clientArea), )    \
    X(double, getDisplayScaling, (), (), )                                                                       \
    X(double, getDecorationScaling, (), (), )                                                                    \
    X(double, getBufferScaling, (), (), )                                                                        \
    /* Native pixels per logical unit. */                                                                        \
    X(double, getDisplayScalingRatio, (), (), )                                                                  \
    VEK_WINDOW_CALLBACKS(VEK_WINDOW_CALLBACK_SETTER, X)                                                          \
    VEK_WINDOW_CALLBACKS(VEK_WINDOW_CALLBACK_GETTER, X)                                                          \
    /* Named pointers, not owned: a second pointer under a name is refused, null removes the name. */            \
    X(bool_t, setUserData, (const String& p_name, void* p_data), (p_name, p_data), )                             \
    X(void*, getUserData, (const String& p_name), (p_name), )                                                    \
    X(uintptr_t, getOSWindow, (), (), )                                                                          \
    X(uintptr_t, getOSSecondaryHandle, (), (), )                                                                 \
    X(uintptr_t, getOSTertiaryHandle, (), (), )                                                                  \
    X(uintptr_t, getOSDisplay, (), (), const)                                                                    \
    X(uint32_t, getOSScreen, (), (), )                                                                           \
    /* The thread that started the window. */                                                                    \
    X(uint32_t, getOwnerThreadId, (), (), )                                                                      \
    X(uint32_t, getSystemDisplayType, (), (), )                                                                  \
    VEK_CLIPBOARD_OPERATIONS(X)                                                                                  \
    X(ISystemDisplay*, getSystemDisplay, (), (), )                                                               \
    X(bool_t, isGraphicsDeviceAttached, (), (), )                                                                \
    X(void, setGraphicsDeviceAttached, (bool_t p_attached), (p_attached), )                                      \
    X(WindowReserved*, getWindowReserved, (), (), )                                                              \
    X(void, noOperation, (), (), )                                                                               \
    /* The text-input serial, 0 on failure. */                                                                   \
    X(uint32_t, beginTextInput, (bool_t p_flag, bool_t p_noComposition), (p_flag, p_noComposition), )            \
    X(void, resetTextInput, (), (), )                                                                            \
    /* Where the input method shows its candidates. */                                                           \
    X(void, setTextInputArea, (const Rect<float>& p_caret), (p_caret), )                                         \
    X(void, setTextInputCallback, (WindowTextInputCallback p_callback), (p_callback), )                          \
    X(WindowTextInputCallback, getTextInputCallback, (), (), )

namespace vek {

// Builds an abstract window interface from a single macro list, so a change to an operation is
// made in one place. An entry gives the result type, name, parameter list, argument list and
// qualifier; helper macros turn a metric into a getter and setter and a colour into three entries,
// and the callback and clipboard operations come in from their own lists. A caller sets the
// application id before start, since it is ignored afterwards, and runs a decoration drag as
// beginDragAction, iterateDragAction, endDragAction. The system display and the button states sit
// in a companion object, reached through getWindowReserved, which points back at its window.
class ISystemDisplay;
// The name alone is enough here, because WindowReserved only stores a Window pointer and compares
// it with null. Code that reaches a member through m_object, or converts that pointer to a base
// class, must include the full definition of Window first: this declaration tells the compiler
// nothing about its members or bases. The same holds for ISystemDisplay, which this header passes
// around by pointer only.
class Window;

// The back-end's and the decoration layer's side of a window.
class WindowReserved : public StatePartSteps {
public:
    // Ties this part to its window for good: there is no default constructor, so a part without a
    // window cannot be built by accident, and explicit keeps a Window pointer from turning into a
    // part silently. A null window breaks the precondition. The assertion reads the member, not
    // the parameter, which works because the initializer list runs before the body. No reference
    // is added here, so the window has to outlive any use of m_object.
    explicit WindowReserved(Window* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    // Keeps a reference to p_systemDisplay; null is refused with a warning.
    virtual void setSystemDisplay(ISystemDisplay* p_systemDisplay) = 0;
    // 0 normal, 1 hovered, 2 pressed.
    virtual uint32_t getMinimizeButtonState() = 0;
    // Uses the same three codes as the minimize button, so a drawing routine can treat the buttons
    // alike: 0 picks the normal look, 1 the hovered one, 2 the pressed one. The result is a plain
    // uint32_t, not an enum, so the compiler does not check that an implementation stays within 0
    // to 2.
    virtual uint32_t getMaximizeButtonState() = 0;
    // Follows the same codes again: a result of 2 says that the close button is held down, not
    // that the window has been asked to close. This class declares no setter for the button
    // states, so callers read them here and leave the changes to the implementation. A state is a
    // snapshot, to be read again for each drawing.
    virtual uint32_t getCloseButtonState() = 0;

    // The window this part belongs to, filled in by the constructor before the assertion tests it.
    // It is a raw pointer without ownership: this class must not delete it, and holding it does
    // not keep the window alive. It is public and not const, so code outside the class can reach
    // the window through it; whoever assigns it must keep it non-null, because the constructor's
    // check is not repeated later.
    Window* m_object;
};

// Other names met for the same operations:
//   getReserved    getWindowReserved
class IWindow : public virtual IObject {
public:
    // Static, so that code which knows only the type IWindow can ask for its class id before any
    // window exists, for example to look the class up or to compare ids. The result is a reference
    // to a shared constant, so a caller may keep the reference and must not expect a value of its
    // own for each window.
    static const GUID_t& getClassGUIDStatic() { return VEK_WINDOW_CLASS_GUID; }

    // Expands the list into pure virtual methods: VEK_I_WINDOW_VALUE(X, uint32_t, getBorderWidth,
    // setBorderWidth) yields uint32_t getBorderWidth() and void setBorderWidth(uint32_t p_value).
    // Type names in the list are looked up here, not where the macro is defined, so WindowReserved
    // and ISystemDisplay must be declared above. A colour gets two getters that differ in const;
    // writing through the modifiable reference bypasses the setter, so an override of the setter
    // does not notice. A new entry leaves implementing classes abstract until they supply it.
    // Notes inside the list need the block form, since a line comment would swallow the continued
    // lines.
    VEK_I_WINDOW_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

// Stands below the class and outside namespace vek, because a macro's definitions land in the
// scope where it is written: moved inside the namespace, they would get other qualified names. The
// class above is complete at this point, so the expansion may use its members, the static class id
// among them.
VEK_DEFINE_CREATE_REGISTERED_OBJECT(IWindow)

#endif
