#include "vek_system/wayland/vek_wayland_window.h"

#include "vek_common/guids/vek_class_guids_system_backends.h"

namespace vek {

namespace {

void deliverTextInputEvent(IWindow* p_window, uint32_t p_type, const String* p_text, int32_t p_cursor, uint32_t)
{
    const WaylandWindow* window = vek_classObjectOf<WaylandWindow>(p_window);
    if (window != nullptr && window->m_textInputCallback != nullptr && p_text != nullptr) {
        window->m_textInputCallback(p_window, p_type, *p_text, p_cursor);
    }
}

}  // namespace

WaylandWindow::WaylandWindow() : Window()
{
}

WaylandWindow::~WaylandWindow()
{
}

VEK_DEFINE_CLASS_IDENTITY(WaylandWindow, Window, VEK_WAYLAND_WINDOW_CLASS_GUID)

void WaylandWindow::deliverTextInputEvents()
{
    vek_dispatchNativeTextInputEvents(m_textInputState, &deliverTextInputEvent, getTopLevelWindow());
}

}  // namespace vek
