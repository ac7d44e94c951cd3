/*
 * Ties a window and its Vulkan surface to the life of the drawable. Both start null; the
 * destructor gives them up in a fixed order, the surface first and the window after it.
 */
#include "vek_lib_vulkan/drawables/vek_vulkan_window_drawable.h"

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace vek {

VulkanWindowDrawable::VulkanWindowDrawable() : WDeviceWindowDrawable()
{
    m_windowRect = Rect<double>();
    WDeviceWindowDrawable::initObjectInterface();
    m_surface = VK_NULL_HANDLE;
    m_format = VK_FORMAT_UNDEFINED;
    m_colorSpace = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
    m_window = nullptr;
}

VulkanWindowDrawable::~VulkanWindowDrawable()
{
    VulkanGraphicsDevice* device =
        const_cast<VulkanGraphicsDevice*>(vek_classObjectOf<VulkanGraphicsDevice>(getGraphicsDevice(0)));
    // Done while the window is still held, since a surface must not outlive the window it was made
    // for.
    if (device != nullptr) {
        device->releaseWindowDrawableSurface(this);
    }
    if (m_window != nullptr) {
        // Must come before release, which may drop the last reference.
        m_window->setGraphicsDeviceAttached(0);
        m_window->release();
        m_window = nullptr;
    }
}

VEK_DEFINE_CLASS_IDENTITY(VulkanWindowDrawable, WDeviceWindowDrawable, VEK_VULKAN_WINDOW_DRAWABLE_CLASS_GUID)

IWindow* VulkanWindowDrawable::getWindow(bool_t p_addRef)
{
    if (p_addRef && m_window != nullptr) {
        m_window->addRef();
    }
    // Without p_addRef the caller only borrows the window.
    return m_window;
}

}  // namespace vek
