#include "vek_system/display/vek_window.h"

#include "vek_common/object/vek_counted_reference.h"
#include "vek_system/display/vek_window_values.h"

namespace vek {

namespace {

class WindowPart : public StepsClassPart<Window, WindowReserved> {
public:
    using StepsClassPart<Window, WindowReserved>::StepsClassPart;

    // A display held before is given up.
    void setSystemDisplay(ISystemDisplay* p_systemDisplay) override
    {
        if (p_systemDisplay == nullptr) {
            VEK_LOG_WARN("Cannot set NULL system display");
            return;
        }
        vek_replaceCountedReference(m_object->m_systemDisplay, p_systemDisplay);
    }
    uint32_t getMinimizeButtonState() override { return m_object->m_minimizeButtonState; }
    uint32_t getMaximizeButtonState() override { return m_object->m_maximizeButtonState; }
    uint32_t getCloseButtonState() override { return m_object->m_closeButtonState; }
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(Window, WObject, WindowPart, WindowReserved, getWindowReserved, VEK_WINDOW_CLASS_GUID,
                        WObject::initObjectInterface())

void Window::init_Backwards()
{
    m_applicationId = String("Default");
    m_title = String("No title");
    m_rect = Rect<double>(0.0, 0.0, 100.0, 100.0);
    m_clientRect = Rect<double>(0.0, 0.0, 100.0, 100.0);
    m_pointerCursorShown = 1;
    m_auxiliaryFlagA = 1;
    m_auxiliaryFlagB = 1;
    m_minimized = 0;
    m_maximized = 0;
    m_fullScreen = 0;
    m_decorated = 1;
    m_customDecoration = 0;
    m_visible = 1;
    m_clipboardMonitored = 0;
    m_titleBarHeight = 32;
    m_titleBarColor = ColorRGB<float>(1.0f, 1.0f, 1.0f);
    m_borderWidth = 1;
    m_borderColor = ColorRGB<float>(112.0f / 255.0f, 112.0f / 255.0f, 112.0f / 255.0f);
    m_frameWidth = 0;
    m_frameColor = ColorRGB<float>(230.0f / 255.0f, 230.0f / 255.0f, 230.0f / 255.0f);
    m_innerBorderWidth = 0;
    m_innerBorderColor = ColorRGB<float>(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f);
    m_resizeMarginWidth = 6;
    m_minimizeButtonState = 0;
    m_maximizeButtonState = 0;
    m_closeButtonState = 0;
    m_pressedButton = 0;
    m_pressedZone = 0;
    m_image = nullptr;
    m_pointerInside = 1;
    m_pointerGrabbed = 0;
    m_dragResized = 0;
    m_leftButtonDown = 0;
    m_middleButtonDown = 0;
    m_rightButtonDown = 0;
    m_focused = 0;
    m_decorationCursor = 0;
    m_dragStartPointerX = 0;
    m_dragStartPointerY = 0;
    m_dragStartRect = Rect<double>(0.0, 0.0, 0.0, 0.0);
    m_dragging = 0;
    m_dragZone = 0;
    m_systemDisplay = nullptr;
    m_graphicsDeviceAttached = 0;
#define VEK_WINDOW_CALLBACK_RESET(X, p_type, p_name, p_member) p_member = nullptr;
    VEK_WINDOW_CALLBACKS(VEK_WINDOW_CALLBACK_RESET, )
#undef VEK_WINDOW_CALLBACK_RESET
    m_textInputCallback = nullptr;
}

// The display no longer tracks the window; the user pointers are not freed.
void Window::release_Backwards()
{
    if (m_systemDisplay != nullptr) {
        m_systemDisplay->untrackWindow(getTopLevelWindow());
        m_systemDisplay->release();
        m_systemDisplay = nullptr;
    }
    m_applicationId = String();
    m_title = String();
    m_rect = Rect<double>(0.0, 0.0, 0.0, 0.0);
    m_clientRect = Rect<double>(0.0, 0.0, 0.0, 0.0);
    m_titleBarColor = ColorRGB<float>(0.0f, 0.0f, 0.0f);
    m_borderColor = ColorRGB<float>(0.0f, 0.0f, 0.0f);
    m_frameColor = ColorRGB<float>(0.0f, 0.0f, 0.0f);
    m_innerBorderColor = ColorRGB<float>(0.0f, 0.0f, 0.0f);
    if (m_image != nullptr) {
        m_image->release();
        m_image = nullptr;
    }
    m_userData.clear();
}

IWindow* Window::getTopLevelWindow() const
{
    return vek_getTopLevelAs<IWindow>(this, const_cast<Window*>(this));
}

bool_t Window::start()
{
    return 0;
}

bool_t Window::stop()
{
    return 0;
}

bool_t Window::isStarted()
{
    return 0;
}

void Window::applyRect()
{
}

void Window::applyTitle()
{
}

void Window::applyImage()
{
}

const String& Window::getApplicationId()
{
    return m_applicationId;
}

void Window::setApplicationId(const String& p_applicationId)
{
    if (getTopLevelWindow()->isStarted()) {
        return;
    }
    m_applicationId = p_applicationId;
}

const String& Window::getTitle()
{
    return m_title;
}

void Window::setTitle(const String& p_title)
{
    m_title = p_title;
    getTopLevelWindow()->applyTitle();
}

IImage* Window::getImage()
{
    return m_image;
}

// The new reference first, so that setting the same image keeps one.
void Window::setImage(IImage* p_image)
{
    vek_replaceCountedReference(m_image, p_image);
    getTopLevelWindow()->applyImage();
}

bool_t Window::drawImage(const IImage*)
{
    return 0;
}

bool_t Window::setPointerCursor(const IImage*, const IImage*, const IImage*, const Vector2<int32_t>&,
                                PointerCursorTypeEnum, double, bool_t)
{
    return 0;
}

bool_t Window::setSystemPointerCursor(SystemPointerCursorEnum, bool_t)
{
    return 0;
}

void Window::showPointerCursor(bool_t p_show)
{
    m_pointerCursorShown = p_show;
}

bool_t Window::isPointerCursorShown()
{
    return m_pointerCursorShown;
}

VEK_DEFINE_WINDOW_FLAG(isAuxiliaryFlagA, setAuxiliaryFlagA, m_auxiliaryFlagA, )
VEK_DEFINE_WINDOW_FLAG(isAuxiliaryFlagB, setAuxiliaryFlagB, m_auxiliaryFlagB, )
VEK_DEFINE_WINDOW_FLAG(isMinimized, setMinimized, m_minimized, )
VEK_DEFINE_WINDOW_FLAG(isMaximized, setMaximized, m_maximized, )
VEK_DEFINE_WINDOW_FLAG(isFullScreen, setFullScreen, m_fullScreen, )
VEK_DEFINE_WINDOW_FLAG(isVisible, setVisible, m_visible, )
VEK_DEFINE_WINDOW_FLAG(isDecorated, setDecorated, m_decorated, updateClientRect())
VEK_DEFINE_WINDOW_FLAG(hasCustomDecoration, setCustomDecoration, m_customDecoration, updateClientRect())
VEK_DEFINE_WINDOW_FLAG(isClipboardMonitored, setClipboardMonitored, m_clipboardMonitored, )

VEK_DEFINE_WINDOW_SCALED_SIZE(getTitleBarHeight, setTitleBarHeight, m_titleBarHeight, updateClientRect())
VEK_DEFINE_WINDOW_COLOR(getTitleBarColor, setTitleBarColor, m_titleBarColor)
VEK_DEFINE_WINDOW_SIZE(getBorderWidth, setBorderWidth, m_borderWidth, updateClientRect())
VEK_DEFINE_WINDOW_COLOR(getBorderColor, setBorderColor, m_borderColor)
VEK_DEFINE_WINDOW_SCALED_SIZE(getFrameWidth, setFrameWidth, m_frameWidth, updateClientRect())
VEK_DEFINE_WINDOW_COLOR(getFrameColor, setFrameColor, m_frameColor)
VEK_DEFINE_WINDOW_SIZE(getInnerBorderWidth, setInnerBorderWidth, m_innerBorderWidth, updateClientRect())
VEK_DEFINE_WINDOW_COLOR(getInnerBorderColor, setInnerBorderColor, m_innerBorderColor)
VEK_DEFINE_WINDOW_SCALED_SIZE(getResizeMarginWidth, setResizeMarginWidth, m_resizeMarginWidth, )

bool_t Window::isDragActionEnabled()
{
    return 1;
}

void Window::endDragAction()
{
}

bool_t Window::isInactive()
{
    return m_focused ? 0 : 1;
}

bool_t Window::isSurfaceReady()
{
    return 0;
}

bool_t Window::isDragResizing()
{
    return m_dragResized;
}

bool_t Window::isPointerInside()
{
    return m_pointerInside;
}

bool_t Window::isPointerOverWindow()
{
    return 0;
}

const Rect<double>& Window::getRect()
{
    return m_rect;
}

const Rect<double>& Window::getClientRect()
{
    return m_clientRect;
}

double Window::getDisplayScaling()
{
    return 1.0;
}

double Window::getDecorationScaling()
{
    return 1.0;
}

double Window::getBufferScaling()
{
    return 1.0;
}

double Window::getDisplayScalingRatio()
{
    return 1.0;
}

#define VEK_WINDOW_CALLBACK_SETTER_BODY(X, p_type, p_name, p_member) \
    void Window::set##p_name(p_type p_callback)                     \
    {                                                                \
        p_member = p_callback;                                       \
    }
#define VEK_WINDOW_CALLBACK_GETTER_BODY(X, p_type, p_name, p_member) \
    p_type Window::get##p_name()                                     \
    {                                                                \
        return p_member;                                             \
    }
VEK_WINDOW_CALLBACKS(VEK_WINDOW_CALLBACK_SETTER_BODY, )
VEK_WINDOW_CALLBACKS(VEK_WINDOW_CALLBACK_GETTER_BODY, )
#undef VEK_WINDOW_CALLBACK_SETTER_BODY
#undef VEK_WINDOW_CALLBACK_GETTER_BODY

bool_t Window::setUserData(const String& p_name, void* p_data)
{
    if (p_data == nullptr) {
        m_userData.remove(p_name);
        return 1;
    }
    return m_userData.insert(p_name, p_data);
}

void* Window::getUserData(const String& p_name)
{
    if (m_userData.isEmpty()) {
        return nullptr;
    }
    HashMap<String, void*>::iterator found = m_userData.find(p_name);
    return found != m_userData.end() ? found->m_second : nullptr;
}

uintptr_t Window::getOSWindow()
{
    return 0;
}

uintptr_t Window::getOSSecondaryHandle()
{
    return 0;
}

uintptr_t Window::getOSTertiaryHandle()
{
    return 0;
}

uintptr_t Window::getOSDisplay() const
{
    return 0;
}

uint32_t Window::getOSScreen()
{
    return 0;
}

uint32_t Window::getOwnerThreadId()
{
    return 0;
}

uint32_t Window::getSystemDisplayType()
{
    return 0;
}

VEK_CLIPBOARD_OPERATIONS(VEK_DEFINE_FALSE_CLIPBOARD_OPERATION_OF_WINDOW)

ISystemDisplay* Window::getSystemDisplay()
{
    return m_systemDisplay;
}

bool_t Window::isGraphicsDeviceAttached()
{
    return m_graphicsDeviceAttached;
}

void Window::setGraphicsDeviceAttached(bool_t p_attached)
{
    m_graphicsDeviceAttached = p_attached;
}

void Window::noOperation()
{
}

uint32_t Window::beginTextInput(bool_t, bool_t)
{
    return 0;
}

void Window::resetTextInput()
{
}

void Window::setTextInputArea(const Rect<float>&)
{
}

void Window::setTextInputCallback(WindowTextInputCallback p_callback)
{
    m_textInputCallback = p_callback;
}

WindowTextInputCallback Window::getTextInputCallback()
{
    return m_textInputCallback;
}

}  // namespace vek
