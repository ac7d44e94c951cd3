// A Wayland compositor for the EGL tests of the OpenGL device: weston nested
// in a private Xvfb (vek_test_weston.h) with one 640 x 480 output and no
// configuration file; a client connected to it with the compositor and
// xdg_wm_base globals, which maps each surface as an xdg toplevel (a surface
// without a role never gets the frame callbacks a second buffer swap waits
// for); and a window of the Wayland system (display type 3) over the
// client's display and one of its surfaces.
//
//     std::unique_ptr<vek_test::NestedWeston> weston = vek_test::newOpenGLWeston();  // !started(): skip
//     vek_test::WaylandClient client(*weston);
//     wl_surface* surface = client.newToplevel();
//     WaylandStandInWindow* window = new WaylandStandInWindow(client.m_display, surface, 100, 100);
#ifndef VEK_TEST_OPENGL_WAYLAND_H
#define VEK_TEST_OPENGL_WAYLAND_H

#include <wayland-client.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "vek_system/display/vek_window.h"
#include "vek_system/wayland/vek_test_weston.h"
#include "xdg-shell-client-protocol.h"

namespace vek_test {

// The EGL tests' weston: one 640 x 480 output, no configuration file.
inline std::unique_ptr<NestedWeston> newOpenGLWeston()
{
    return std::unique_ptr<NestedWeston>(new NestedWeston(1, {"--no-config", "--width=640", "--height=480"}));
}

// A client of a weston; its surfaces become xdg toplevels.
class WaylandClient {
public:
    explicit WaylandClient(const NestedWeston& p_weston)
    {
        // An absolute path needs no XDG_RUNTIME_DIR in this process.
        const std::string path = p_weston.runtimeFolder() + "/" + p_weston.socket();
        m_display = wl_display_connect(path.c_str());
        if (m_display == nullptr) {
            return;
        }
        m_registry = wl_display_get_registry(m_display);
        wl_registry_add_listener(m_registry, &s_registryListener, this);
        wl_display_roundtrip(m_display);
        if (m_wmBase != nullptr) {
            xdg_wm_base_add_listener(m_wmBase, &s_wmBaseListener, this);
        }
    }
    ~WaylandClient()
    {
        for (Toplevel& toplevel : m_toplevels) {
            xdg_toplevel_destroy(toplevel.m_toplevel);
            xdg_surface_destroy(toplevel.m_xdgSurface);
            wl_surface_destroy(toplevel.m_surface);
        }
        for (wl_surface* surface : m_plainSurfaces) {
            wl_surface_destroy(surface);
        }
        if (m_wmBase != nullptr) {
            xdg_wm_base_destroy(m_wmBase);
        }
        if (m_compositor != nullptr) {
            wl_compositor_destroy(m_compositor);
        }
        if (m_registry != nullptr) {
            wl_registry_destroy(m_registry);
        }
        if (m_display != nullptr) {
            wl_display_disconnect(m_display);
        }
    }
    WaylandClient(const WaylandClient&) = delete;
    WaylandClient& operator=(const WaylandClient&) = delete;

    bool ready() const { return m_display != nullptr && m_compositor != nullptr && m_wmBase != nullptr; }

    // A new surface with the toplevel role, configured and acknowledged,
    // ready for its first buffer; null when the compositor did not answer.
    wl_surface* newToplevel()
    {
        Toplevel toplevel = {};
        toplevel.m_surface = wl_compositor_create_surface(m_compositor);
        toplevel.m_xdgSurface = xdg_wm_base_get_xdg_surface(m_wmBase, toplevel.m_surface);
        xdg_surface_add_listener(toplevel.m_xdgSurface, &s_surfaceListener, &m_configured);
        toplevel.m_toplevel = xdg_surface_get_toplevel(toplevel.m_xdgSurface);
        xdg_toplevel_set_title(toplevel.m_toplevel, "vek test");
        m_configured = false;
        wl_surface_commit(toplevel.m_surface);
        for (int i = 0; i < 100 && !m_configured; ++i) {
            if (wl_display_roundtrip(m_display) < 0) {
                break;
            }
        }
        m_toplevels.push_back(toplevel);
        return m_configured ? toplevel.m_surface : nullptr;
    }

    // A surface without a role (for the tests that never swap).
    wl_surface* newSurface()
    {
        wl_surface* surface = wl_compositor_create_surface(m_compositor);
        m_plainSurfaces.push_back(surface);
        return surface;
    }

    // Answers the compositor's pings and configures.
    void dispatch() { wl_display_roundtrip(m_display); }

    wl_display* m_display = nullptr;

private:
    struct Toplevel {
        wl_surface* m_surface;
        xdg_surface* m_xdgSurface;
        xdg_toplevel* m_toplevel;
    };

    static void onGlobal(void* p_client, wl_registry* p_registry, uint32_t p_name, const char* p_interface,
                         uint32_t p_version)
    {
        WaylandClient* client = static_cast<WaylandClient*>(p_client);
        if (std::strcmp(p_interface, wl_compositor_interface.name) == 0) {
            client->m_compositor = static_cast<wl_compositor*>(
                wl_registry_bind(p_registry, p_name, &wl_compositor_interface, p_version < 4 ? p_version : 4));
        } else if (std::strcmp(p_interface, xdg_wm_base_interface.name) == 0) {
            client->m_wmBase =
                static_cast<xdg_wm_base*>(wl_registry_bind(p_registry, p_name, &xdg_wm_base_interface, 1));
        }
    }
    static void onGlobalRemove(void*, wl_registry*, uint32_t) {}
    static void onPing(void*, xdg_wm_base* p_base, uint32_t p_serial) { xdg_wm_base_pong(p_base, p_serial); }
    static void onConfigure(void* p_configured, xdg_surface* p_surface, uint32_t p_serial)
    {
        xdg_surface_ack_configure(p_surface, p_serial);
        *static_cast<bool*>(p_configured) = true;
    }

    static constexpr wl_registry_listener s_registryListener = {&WaylandClient::onGlobal,
                                                                &WaylandClient::onGlobalRemove};
    static constexpr xdg_wm_base_listener s_wmBaseListener = {&WaylandClient::onPing};
    static constexpr xdg_surface_listener s_surfaceListener = {&WaylandClient::onConfigure};

    wl_registry* m_registry = nullptr;
    wl_compositor* m_compositor = nullptr;
    xdg_wm_base* m_wmBase = nullptr;
    bool m_configured = false;
    std::vector<Toplevel> m_toplevels;
    std::vector<wl_surface*> m_plainSurfaces;
};

// A window of the Wayland system over a client's display and one surface;
// its size in logical units, scaled by the buffer scaling and the display's
// ratio into pixels.
class WaylandStandInWindow : public vek::Window {
public:
    WaylandStandInWindow(wl_display* p_display, wl_surface* p_surface, double p_width, double p_height)
        : m_waylandDisplay(p_display), m_surface(p_surface)
    {
        m_rect = vek::Rect<double>(0, 0, p_width, p_height);
    }

    uint32_t getSystemDisplayType() override { return 3; }
    uintptr_t getOSDisplay() const override { return reinterpret_cast<uintptr_t>(m_waylandDisplay); }
    uintptr_t getOSWindow() override { return reinterpret_cast<uintptr_t>(m_surface); }
    const vek::Rect<double>& getRect() override { return m_rect; }
    double getBufferScaling() override { return m_bufferScaling; }
    double getDisplayScalingRatio() override { return m_displayRatio; }

    wl_display* m_waylandDisplay;
    wl_surface* m_surface;
    double m_bufferScaling = 1.0;
    double m_displayRatio = 1.0;
};

}  // namespace vek_test

#endif
