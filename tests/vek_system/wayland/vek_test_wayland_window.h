// A Wayland window of the system module on the test compositor: the xdg
// configure events the compositor crafts (the first one answering the
// window's first commit, as a compositor does), and the fixture of a window
// made by the started display and started itself.
//
//     class MyTest : public vek_test::StartedWaylandWindow {};
//     TEST_F(MyTest, Works) { sendConfigure(640, 480, {1}, 8); ... }
#ifndef VEK_TEST_WAYLAND_WINDOW_H
#define VEK_TEST_WAYLAND_WINDOW_H

#include <gtest/gtest.h>

#include <wayland-server-core.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_system/wayland/vek_test_wayland_compositor.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_wayland_calls.h"
#include "vek_system/wayland/vek_wayland_window.h"

namespace vek_test {

// The xdg events the tests send: xdg_surface.configure, xdg_toplevel.configure
// and xdg_toplevel.close.
constexpr uint32_t kXdgSurfaceConfigure = 0;
constexpr uint32_t kXdgToplevelConfigure = 0;
constexpr uint32_t kXdgToplevelClose = 1;

// The raw bytes of a configure's states array.
inline std::vector<uint8_t> xdgStates(const std::vector<uint32_t>& p_states)
{
    std::vector<uint8_t> bytes(p_states.size() * sizeof(uint32_t));
    if (!bytes.empty()) {
        std::memcpy(bytes.data(), p_states.data(), bytes.size());
    }
    return bytes;
}

// A toplevel configure, then the surface configure of p_serial; on the
// compositor's thread when p_now.
inline void sendXdgConfigure(TestCompositor& p_compositor, int32_t p_width, int32_t p_height,
                             const std::vector<uint8_t>& p_states, uint32_t p_serial, bool p_now = false)
{
    wl_array states;
    wl_array_init(&states);
    if (!p_states.empty()) {
        std::memcpy(wl_array_add(&states, p_states.size()), p_states.data(), p_states.size());
    }
    if (p_now) {
        p_compositor.sendEventNow("xdg_toplevel", kXdgToplevelConfigure, p_width, p_height, &states);
        p_compositor.sendEventNow("xdg_surface", kXdgSurfaceConfigure, p_serial);
    } else {
        p_compositor.sendEvent("xdg_toplevel", kXdgToplevelConfigure, p_width, p_height, &states);
        p_compositor.sendEvent("xdg_surface", kXdgSurfaceConfigure, p_serial);
    }
    wl_array_release(&states);
}

// Answers the first surface commit from now on with a configure of
// p_width x p_height (0 x 0: the client chooses), no state, serial 1.
inline void configureOnFirstCommit(TestCompositor& p_compositor, int32_t p_width = 0, int32_t p_height = 0)
{
    std::shared_ptr<std::atomic<bool>> sent(new std::atomic<bool>(false));
    TestCompositor* compositor = &p_compositor;
    p_compositor.setRequestHook([compositor, sent, p_width, p_height](const std::string& p_line) {
        if (p_line == "wl_surface.commit" && !sent->exchange(true)) {
            sendXdgConfigure(*compositor, p_width, p_height, {}, 1, true);
        }
    });
}

// A window that the started display made, started with the compositor's
// first configure answered; released before the display goes.
class StartedWaylandWindow : public StartedWaylandDisplay {
protected:
    void SetUp() override
    {
        StartedWaylandDisplay::SetUp();
        m_window = dynamic_cast<vek::WaylandWindow*>(m_setup.m_display->createWindow());
        ASSERT_NE(nullptr, m_window);
        configureOnFirstCommit(m_compositor);
        ASSERT_EQ(1, m_window->start());
        m_compositor.setRequestHook({});
        ASSERT_TRUE(m_compositor.waitForLog("xdg_surface.ack_configure 1", [this] { pump(); }));
        // The first frame's requests follow the acknowledgement: round trips
        // until one logs nothing new, so that a test's log starts after them.
        size_t logged = 0;
        for (int trip = 0; trip < 10 && logged != m_compositor.log().size(); ++trip) {
            logged = m_compositor.log().size();
            ASSERT_TRUE(roundTrip());
        }
    }
    void TearDown() override
    {
        if (m_window != nullptr) {
            m_window->release();
            m_window = nullptr;
        }
    }

    // Pumps until the compositor logged p_line.
    bool waitForRequest(const std::string& p_line)
    {
        return m_compositor.waitForLog(p_line, [this] { pump(); });
    }
    // A round trip: every request sent so far was logged and every event
    // sent before the answer was handled.
    bool roundTrip() { return VEK_WAYLAND_CLIENT(wl_display_roundtrip)(m_setup.m_display->m_display) >= 0; }
    // The requests logged from p_first on.
    std::vector<std::string> logFrom(size_t p_first)
    {
        const std::vector<std::string> lines = m_compositor.log();
        return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(std::min(p_first, lines.size())),
                                        lines.end());
    }

    vek::WaylandWindow* m_window = nullptr;
};

// A new BGRA_32 image of p_width x p_height with the bytes p_pixel(x, y) as
// blue, green, red, alpha.
inline vek::IImage* newBgraImage(uint32_t p_width, uint32_t p_height,
                                 const std::function<uint32_t(uint32_t, uint32_t)>& p_pixel)
{
    vek::IImage* image = vek_createObject<vek::IImage>();
    image->init(p_width, p_height, 0, vek::VEK_PIXEL_FORMAT_BGRA_32, vek::VEK_COLOR_SPACE_RGB,
                static_cast<vek::PixelFormatEnum>(0), 0);
    uint8_t* pixels = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
    for (uint32_t y = 0; y < p_height; ++y) {
        for (uint32_t x = 0; x < p_width; ++x) {
            const uint32_t bgra = p_pixel(x, y);
            uint8_t* pixel = pixels + size_t(y) * image->getPitch() + size_t(x) * 4;
            pixel[0] = uint8_t(bgra >> 24);
            pixel[1] = uint8_t(bgra >> 16);
            pixel[2] = uint8_t(bgra >> 8);
            pixel[3] = uint8_t(bgra);
        }
    }
    return image;
}

}  // namespace vek_test

#endif
