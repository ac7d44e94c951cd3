/*
 * Creates the drawables a device renders to and takes their Vulkan surfaces down again. A window
 * drawable gets a Wayland or Xlib surface by the window's display type, and is returned only once
 * the present queue is known to support that surface and a format has been chosen. An offscreen
 * drawable just records its size. On teardown the swapchain objects go before the surface, and the
 * device forgets the drawable if it was the current one.
 */
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_lib_vulkan/device/vek_vulkan_window_connection.h"
#include "vek_lib_vulkan/device/vek_vulkan_xlib_guard.h"
#include "vek_lib_vulkan/drawables/vek_vulkan_offscreen_drawable.h"
#include "vek_lib_vulkan/drawables/vek_vulkan_window_drawable.h"
#include "vek_lib_vulkan/frames/vek_vulkan_surface_choices.h"

#include <vector>

namespace {

// The system display type of a Wayland window.
const uint32_t g_vulkanDrawablesWaylandSystem = 3;

}  // namespace

namespace vek {

// Runs the real work under vek_vulkanCallGuarded. The lambda leaves its result in the local
// variable, which is returned only if the guarded call reports success; otherwise the caller gets
// null.
IDeviceDrawable* VulkanGraphicsDevice::createWindowDrawable(IWindow* p_window)
{
    IDeviceDrawable* drawable = nullptr;
    return vek_vulkanCallGuarded(p_window, [&] { drawable = createWindowDrawableOnSurface(p_window); }) ? drawable
                                                                                                           : nullptr;
}

IDeviceDrawable* VulkanGraphicsDevice::createWindowDrawableOnSurface(IWindow* p_window)
{
    if (p_window == nullptr) {
        VEK_LOG_WARN("window is NULL");
        return nullptr;
    }
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    // From here on every failure path releases the drawable before returning null, and a new exit
    // has to do the same.
    VulkanWindowDrawable* drawable = new VulkanWindowDrawable();
    drawable->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(outermostDevice()));
    // The drawable keeps the raw pointer stored below, so a reference is taken for it.
    p_window->addRef();
    drawable->m_window = p_window;

    VkResult result;
    if (p_window->getSystemDisplayType() == g_vulkanDrawablesWaylandSystem) {
        // The instance of a device started for an X11 window has no Wayland surfaces.
        if (m_vk.vkCreateWaylandSurfaceKHR == nullptr) {
            VEK_LOG_WARN("This graphics device was not initialized for a Wayland window");
            drawable->release();
            return nullptr;
        }
        p_window->setGraphicsDeviceAttached(1);
        VkWaylandSurfaceCreateInfoKHR info = {};
        info.sType = VK_STRUCTURE_TYPE_WAYLAND_SURFACE_CREATE_INFO_KHR;
        info.display = reinterpret_cast<wl_display*>(p_window->getOSDisplay());
        info.surface = reinterpret_cast<wl_surface*>(p_window->getOSWindow());
        result = m_vk.vkCreateWaylandSurfaceKHR(m_vkInstance, &info, nullptr, &drawable->m_surface);
        if (result != VK_SUCCESS) {
            // The handle has no defined value after a failed call; null makes
            // releaseWindowDrawableSurface skip the destroy call.
            drawable->m_surface = VK_NULL_HANDLE;
            VEK_LOG_WARN("vkCreateWaylandSurfaceKHR returned error: 0x%X", static_cast<unsigned>(result));
            drawable->release();
            return nullptr;
        }
    } else if (vek_isDisplayConnectionLost(reinterpret_cast<const void*>(p_window->getOSDisplay()))) {
        VEK_LOG_WARN("The connection to the window's display is lost");
        drawable->release();
        return nullptr;
    } else {
        // Reached only when the display connection is not known to be lost: Xlib's default handler
        // for a broken connection ends the process.
        VkXlibSurfaceCreateInfoKHR info = {};
        info.sType = VK_STRUCTURE_TYPE_XLIB_SURFACE_CREATE_INFO_KHR;
        info.dpy = reinterpret_cast<::Display*>(p_window->getOSDisplay());
        info.window = static_cast<::Window>(p_window->getOSWindow());
        result = m_vk.vkCreateXlibSurfaceKHR(m_vkInstance, &info, nullptr, &drawable->m_surface);
        if (result != VK_SUCCESS) {
            drawable->m_surface = VK_NULL_HANDLE;
            VEK_LOG_WARN("vkCreateXlibSurfaceKHR returned error: 0x%X", static_cast<unsigned>(result));
            drawable->release();
            return nullptr;
        }
    }

    // The surface's queries reach the window system, and need a surface the
    // present queue can present to (a window whose connection went away has
    // none).
    if (!vek_vulkanIsWindowConnectionHeld(p_window, 0)) {
        drawable->release();
        return nullptr;
    }
    // Starts as false and is checked along with the result, so a failed query also counts as
    // unsupported.
    VkBool32 supported = VK_FALSE;
    result = m_vk.vkGetPhysicalDeviceSurfaceSupportKHR(m_vkPhysicalDevice, m_presentQueueFamilyIndex,
                                                        drawable->m_surface, &supported);
    if (result != VK_SUCCESS || supported != VK_TRUE) {
        VEK_LOG_WARN("The vulkan surface cannot be presented to");
        drawable->release();
        return nullptr;
    }
    // The first call asks for the number of formats, the second fills the array and sets count to
    // the entries written.
    uint32_t count = 0;
    result = m_vk.vkGetPhysicalDeviceSurfaceFormatsKHR(m_vkPhysicalDevice, drawable->m_surface, &count, nullptr);
    std::vector<VkSurfaceFormatKHR> formats;
    if (result == VK_SUCCESS && count != 0) {
        formats.resize(count);
        result = m_vk.vkGetPhysicalDeviceSurfaceFormatsKHR(m_vkPhysicalDevice, drawable->m_surface, &count,
                                                            formats.data());
    }
    VkSurfaceFormatKHR chosen = {};
    // VK_INCOMPLETE is accepted because the surface may offer more formats than the first call
    // counted; the entries that were written are valid all the same.
    if ((result != VK_SUCCESS && result != VK_INCOMPLETE) || count == 0 ||
        !vulkanChooseSurfaceFormat(formats.data(), count, chosen)) {
        VEK_LOG_WARN("Unable to get formats from vulkan surface");
        drawable->release();
        return nullptr;
    }
    // Format and colour space are kept as a pair, since the surface offers them only in certain
    // combinations.
    drawable->m_format = chosen.format;
    drawable->m_colorSpace = chosen.colorSpace;
    VEK_LOG_INFO("Selected pixel format:%s with color space:%s for vulkan surface", vulkanFormatName(chosen.format),
                 vulkanColorSpaceName(chosen.colorSpace));
    return drawable;
}

// Makes no Vulkan call of its own and does not use the requested pixel format; the drawable
// carries only its device, width and height.
IDeviceDrawable* VulkanGraphicsDevice::createOffscreenDrawable(int32_t p_width, int32_t p_height,
                                                               PixelFormatEnum p_format)
{
    (void)p_format;
    VulkanOffscreenDrawable* drawable = new VulkanOffscreenDrawable();
    drawable->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(outermostDevice()));
    drawable->setWidth(p_width);
    drawable->setHeight(p_height);
    return drawable;
}

// Detaches the device from the drawable and destroys its surface. Null is ignored, and a repeated
// call finds a null handle and destroys nothing.
void VulkanGraphicsDevice::releaseWindowDrawableSurface(VulkanWindowDrawable* p_drawable)
{
    if (p_drawable == nullptr) {
        return;
    }
    // Converted once to the interface type, so that the comparisons below are made on the same
    // kind of pointer the device stores.
    IDeviceDrawable* drawable = p_drawable;
    // The swapchain made for the surface goes first, also when another
    // drawable (or none) has been set for rendering since.
    if (m_currDrawable == drawable || m_swapchainDrawable == drawable) {
        // Vulkan requires the swapchains of a surface to be destroyed before the surface itself.
        destroySurfaceObjects();
    }
    // Cleared so that the device does not go on using a drawable whose surface is gone; a
    // different current drawable stays set.
    if (m_currDrawable == drawable) {
        m_currDrawable = nullptr;
    }
    // The surface belongs to the instance, so nothing can be destroyed through a null instance or
    // an unloaded entry point.
    if (p_drawable->m_surface != VK_NULL_HANDLE && m_vkInstance != VK_NULL_HANDLE &&
        m_vk.vkDestroySurfaceKHR != nullptr) {
        m_vk.vkDestroySurfaceKHR(m_vkInstance, p_drawable->m_surface, nullptr);
    }
    p_drawable->m_surface = VK_NULL_HANDLE;
}

}  // namespace vek
