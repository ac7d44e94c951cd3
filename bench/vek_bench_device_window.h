// What the benchmarks that draw through the graphics context on a graphics
// device share: the picture and system modules and the device's module
// started, an undecorated window of the system module on the benchmarks' X
// display, the device made by its class name and a context initialised for
// the window with the program's settings (no stencil, double buffering,
// vertical sync), rendering into the window with the whole window as
// viewport and scissor.
#ifndef VEK_BENCH_DEVICE_WINDOW_H
#define VEK_BENCH_DEVICE_WINDOW_H

#include <poll.h>

#include <cstdint>
#include <functional>
#include <string>

#include "vek_bench_picture_setup.h"
#include "vek_bench_vulkan_quads.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_system/vek_system_initialize.h"

namespace vek_bench {

class DeviceBenchWindow {
public:
    ~DeviceBenchWindow() { destroy(); }

    // Starts the picture and system modules and, with p_startModule, the
    // device's module p_module ("Vulkan"), then opens the window at (0, 0)
    // on the benchmarks' X display; false with m_error set.
    bool open(uint32_t p_width, uint32_t p_height, const char* p_module,
              const std::function<bool_t(vek::ApplicationData*)>& p_startModule)
    {
        const char* display = quadBenchXDisplay();
        if (display == nullptr) {
            return fail(quadBenchNoDisplayMessage());
        }
        setUpPicture();
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_systemInitialize = &vek::systemInitialize;
        if (!data->systemInitialize() || !p_startModule(data)) {
            return fail(std::string("the system or ") + p_module + " module did not start");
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

    // Makes the device of class p_deviceClass and initialises p_context
    // (held from now on) on it for the window; false with m_error set.
    bool startContext(vek::IGraphicsContext* p_context, const char* p_deviceClass)
    {
        m_context = p_context;
        m_graphicsDevice = dynamic_cast<vek::IGraphicsDevice*>(vek_createObjectFromName(vek::String(p_deviceClass)));
        if (m_graphicsDevice == nullptr || m_context == nullptr) {
            return fail(std::string("no ") + p_deviceClass + " or graphics context class");
        }
        m_context->setDevice(dynamic_cast<vek::IGraphicsDevice*>(m_graphicsDevice->getTopLevelInterface()));
        vek::GraphicsDeviceSettings settings;
        settings.m_stencilBits = 0;
        settings.m_doubleBuffering = 1;
        settings.m_verticalSync = 1;
        if (!m_context->initialize(m_window, settings)) {
            return fail(std::string("the graphics context did not initialise on the ") + p_deviceClass);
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
        vek::IObject* objects[] = {m_drawable, m_context, m_graphicsDevice, m_window, m_display};
        for (vek::IObject* object : objects) {
            if (object != nullptr) {
                object->release();
            }
        }
        m_drawable = nullptr;
        m_context = nullptr;
        m_graphicsDevice = nullptr;
        m_window = nullptr;
        m_display = nullptr;
    }

    std::string m_error;
    vek::ISystemDisplay* m_display = nullptr;
    vek::IWindow* m_window = nullptr;
    vek::IGraphicsDevice* m_graphicsDevice = nullptr;
    vek::IGraphicsContext* m_context = nullptr;
    vek::IDeviceDrawable* m_drawable = nullptr;

protected:
    bool fail(const std::string& p_text)
    {
        m_error = p_text;
        return false;
    }

private:
    uint32_t m_width = 0;
    uint32_t m_height = 0;
};

}  // namespace vek_bench

#endif
