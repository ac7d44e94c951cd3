// A window as the Vulkan device renders into it: the window (one
// reference), its Vulkan surface and the surface format chosen for the
// swapchain. The device reads and writes the members directly. The surface
// goes with the drawable, after the device has dropped the swapchain it made
// for it.
#ifndef VEK_LIB_VULKAN_DRAWABLES_VEK_VULKAN_WINDOW_DRAWABLE_H
#define VEK_LIB_VULKAN_DRAWABLES_VEK_VULKAN_WINDOW_DRAWABLE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_w_device_drawables.h"
#include "vek_lib_vulkan/device/vek_vulkan_device_entry_points.h"

namespace vek {

class IWindow;

class VulkanWindowDrawable : public WDeviceWindowDrawable {
public:
    VulkanWindowDrawable();
    // Has its device let go of the surface, destroys the surface, tells the
    // window that no device renders into it and releases the window.
    ~VulkanWindowDrawable() override;
    VulkanWindowDrawable(const VulkanWindowDrawable&) = delete;
    VulkanWindowDrawable& operator=(const VulkanWindowDrawable&) = delete;

    VEK_CLASS_IDENTITY

    IWindow* getWindow(bool_t p_addRef) override;

    VkSurfaceKHR m_surface;
    VkFormat m_format;
    VkColorSpaceKHR m_colorSpace;
    IWindow* m_window;
    // The window rectangle at the last successful surface rebuild, its width
    // and height in pixels.
    Rect<double> m_windowRect;
};

}  // namespace vek

#endif
