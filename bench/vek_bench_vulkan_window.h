// What the benchmarks that draw through the graphics context on the Vulkan
// device share: an undecorated window of the system module on an X display,
// the device and a context initialised for it with the program's settings (no
// stencil, double buffering, vertical sync), rendering into the window with
// the whole window as viewport and scissor.
#ifndef VEK_BENCH_VULKAN_WINDOW_H
#define VEK_BENCH_VULKAN_WINDOW_H

#include <poll.h>

#include <cstdint>
#include <string>

#include "vek_bench_picture_setup.h"
#include "vek_bench_vulkan_quads.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_lib_shaderc/vek_lib_shaderc_initialize.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/vek_lib_vulkan_initialize.h"
#include "vek_system/vek_system_initialize.h"

namespace vek_bench {

class VulkanBenchWindow {
public:
    ~VulkanBenchWindow() { destroy(); }

    // Starts the picture, system and Vulkan modules (lavapipe unless
    // VK_ICD_FILENAMES names a driver) and opens the window at (0, 0) on the
    // benchmarks' X display; false with m_error set.
    bool open(uint32_t p_width, uint32_t p_height)
    {
        const char* display = quadBenchXDisplay();
        if (display == nullptr) {
            return fail(quadBenchNoDisplayMessage());
        }
        quadBenchDriverEnvironment();
        setUpPicture();
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_systemInitialize = &vek::systemInitialize;
        data->m_libShadercInitialize = &vek::libShadercInitialize;
        data->m_libVulkanInitialize = &vek::libVulkanInitialize;
        if (!data->systemInitialize() || !data->libVulkanInitialize()) {
            return fail("the system or Vulkan module did not start");
        }
        return openWindow(display, p_width, p_height);
    }

    // Opens the window at (0, 0) on p_display; false with m_error set.
    bool openWindow(const char* p_display, uint32_t p_width, uint32_t p_height)
    {
        m_display = dynamic_cast<vek::ISystemDisplay*>(vek_createObjectFromName(vek::String("X11SystemDisplay")));
        if (m_display == nullptr || !m_display->start(vek::String(p_display), 0)) {
            return fail(std::string("cannot open the X display ") + p_display);
        }
        m_window = m_display->createWindow();
        m_window->setDecorated(0);
        m_window->setRect(vek::Rect<double>(0, 0, p_width, p_height), 0);
        if (!m_window->start()) {
            return fail("the window did not start");
        }
        // The window is mapped and has its size after a few rounds of events.
        for (int round = 0; round < 10; ++round) {
            m_display->handleEvents();
            poll(nullptr, 0, 5);
        }
        m_width = p_width;
        m_height = p_height;
        return true;
    }

    // Makes the device and initialises p_context (held from now on) on it
    // for the window; false with m_error set.
    bool startContext(vek::IGraphicsContext* p_context)
    {
        m_context = p_context;
        m_device = dynamic_cast<vek::VulkanGraphicsDevice*>(
            vek_createObjectFromName(vek::String("VulkanGraphicsDevice")));
        if (m_device == nullptr || m_context == nullptr) {
            return fail("no Vulkan device or graphics context class");
        }
        m_context->setDevice(dynamic_cast<vek::IGraphicsDevice*>(m_device->getTopLevelInterface()));
        vek::GraphicsDeviceSettings settings;
        settings.m_stencilBits = 0;
        settings.m_doubleBuffering = 1;
        settings.m_verticalSync = 1;
        if (!m_context->initialize(m_window, settings)) {
            return fail("the graphics context did not initialise on the Vulkan device");
        }
        m_drawable = m_context->createWindowDrawable(m_window);
        if (m_drawable == nullptr || !m_context->setDrawableForRendering(m_drawable)) {
            return fail("no window drawable");
        }
        // The device draws in the viewport and scissor it is given; the 2D
        // projection of a layer is made from the viewport when it begins.
        const vek::Rect<int> whole(0, 0, int(m_width), int(m_height));
        m_context->setViewport(whole);
        m_context->setScissor(whole);
        return true;
    }

    // The drawable, the context, the device, the window and the display, in
    // this order; safe to call again.
    void destroy()
    {
        vek::IObject* objects[] = {m_drawable, m_context};
        for (vek::IObject* object : objects) {
            if (object != nullptr) {
                object->release();
            }
        }
        if (m_device != nullptr) {
            m_device->release();
        }
        if (m_window != nullptr) {
            m_window->release();
        }
        if (m_display != nullptr) {
            m_display->release();
        }
        m_drawable = nullptr;
        m_context = nullptr;
        m_device = nullptr;
        m_window = nullptr;
        m_display = nullptr;
    }

    std::string m_error;
    vek::ISystemDisplay* m_display = nullptr;
    vek::IWindow* m_window = nullptr;
    vek::VulkanGraphicsDevice* m_device = nullptr;
    vek::IGraphicsContext* m_context = nullptr;
    vek::IDeviceDrawable* m_drawable = nullptr;

private:
    bool fail(const std::string& p_text)
    {
        m_error = p_text;
        return false;
    }

    uint32_t m_width = 0;
    uint32_t m_height = 0;
};

}  // namespace vek_bench

#endif
