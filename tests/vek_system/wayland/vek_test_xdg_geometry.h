// xdg-shell's geometry rules for the test compositor, as weston enforces
// them: once a surface acknowledged a configure with the maximized state,
// each commit that leaves it with a buffer must have exactly the configured
// size as its geometry; with the full-screen state at most that size. A
// configure with a width or height of 0 (or below) leaves the size to the
// client. The geometry is the last set_window_geometry, else the committed
// buffer's size. The compositor feeds it the xdg configure events it sends
// and the requests it serves, all on its own thread.
#ifndef VEK_TEST_XDG_GEOMETRY_H
#define VEK_TEST_XDG_GEOMETRY_H

#include <wayland-server-core.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "vek_system/wayland/vek_wayland_protocols.h"

namespace vek_test {

class XdgGeometryRules {
public:
    // The size of a buffer object; false when it is not a known buffer.
    using BufferSize = std::function<bool(wl_resource*, int32_t&, int32_t&)>;

    // Events: xdg_toplevel.configure latches a size and states, the
    // xdg_surface.configure after it gives them its serial.
    void noteEvent(wl_resource* p_target, const wl_message* p_message, const wl_argument* p_arguments)
    {
        const std::string name = std::string(wl_resource_get_class(p_target)) + "." + p_message->name;
        if (name == "xdg_toplevel.configure") {
            const std::map<wl_resource*, wl_resource*>::const_iterator it = m_toplevels.find(p_target);
            if (it != m_toplevels.end()) {
                m_xdgSurfaces[it->second].m_latched = readConfigure(p_arguments);
            }
        } else if (name == "xdg_surface.configure") {
            const std::map<wl_resource*, XdgSurface>::iterator it = m_xdgSurfaces.find(p_target);
            if (it != m_xdgSurfaces.end()) {
                it->second.m_sent.push_back(std::make_pair(p_arguments[0].u, it->second.m_latched));
            }
        }
    }

    // A request served: p_made is its new object. Returns the protocol
    // error's object and message for a commit that breaks the rules (null
    // and empty otherwise).
    std::pair<wl_resource*, std::string> noteRequest(wl_resource* p_target, const wl_message* p_message,
                                                     const wl_argument* p_arguments, wl_resource* p_made,
                                                     const BufferSize& p_bufferSize)
    {
        const std::string name = std::string(wl_resource_get_class(p_target)) + "." + p_message->name;
        if (name == "xdg_wm_base.get_xdg_surface" && p_made != nullptr) {
            XdgSurface& xdgSurface = m_xdgSurfaces[p_made];
            xdgSurface.m_wmBase = p_target;
            xdgSurface.m_surface = reinterpret_cast<wl_resource*>(p_arguments[1].o);
            m_surfaces[xdgSurface.m_surface].m_xdgSurface = p_made;
        } else if (name == "xdg_surface.get_toplevel" && p_made != nullptr) {
            m_toplevels[p_made] = p_target;
        } else if (name == "xdg_surface.ack_configure") {
            acknowledge(p_target, p_arguments[0].u);
        } else if (name == "xdg_surface.set_window_geometry") {
            const std::map<wl_resource*, XdgSurface>::iterator it = m_xdgSurfaces.find(p_target);
            if (it != m_xdgSurfaces.end()) {
                Surface& surface = m_surfaces[it->second.m_surface];
                surface.m_geometryPending = true;
                surface.m_pendingGeometry = Size{p_arguments[2].i, p_arguments[3].i};
            }
        } else if (name == "wl_surface.attach") {
            Surface& surface = m_surfaces[p_target];
            wl_resource* buffer = reinterpret_cast<wl_resource*>(p_arguments[0].o);
            surface.m_attachPending = true;
            surface.m_pendingBuffer = buffer != nullptr && p_bufferSize(buffer, surface.m_pendingBufferSize.m_width,
                                                                        surface.m_pendingBufferSize.m_height);
        } else if (name == "wl_surface.commit") {
            return commit(p_target);
        }
        return std::make_pair(nullptr, std::string());
    }

    // An object that went.
    void forget(wl_resource* p_resource)
    {
        m_toplevels.erase(p_resource);
        m_xdgSurfaces.erase(p_resource);
        m_surfaces.erase(p_resource);
        for (std::pair<wl_resource* const, XdgSurface>& xdgSurface : m_xdgSurfaces) {
            if (xdgSurface.second.m_wmBase == p_resource) {
                xdgSurface.second.m_wmBase = nullptr;
            }
        }
        for (std::pair<wl_resource* const, Surface>& surface : m_surfaces) {
            if (surface.second.m_xdgSurface == p_resource) {
                surface.second.m_xdgSurface = nullptr;
            }
        }
    }

private:
    struct Size {
        int32_t m_width = 0;
        int32_t m_height = 0;
    };
    struct Configure {
        Size m_size;
        bool m_maximized = false;
        bool m_fullScreen = false;
    };
    struct XdgSurface {
        wl_resource* m_wmBase = nullptr;
        wl_resource* m_surface = nullptr;
        Configure m_latched;                                // of the last toplevel configure
        std::deque<std::pair<uint32_t, Configure>> m_sent;  // not yet acknowledged, oldest first
        bool m_acknowledged = false;
        Configure m_acked;
    };
    struct Surface {
        wl_resource* m_xdgSurface = nullptr;
        bool m_attachPending = false;
        bool m_pendingBuffer = false;
        Size m_pendingBufferSize;
        bool m_geometryPending = false;
        Size m_pendingGeometry;
        bool m_mapped = false;
        Size m_bufferSize;
        bool m_hasGeometry = false;
        Size m_geometry;
    };

    static Configure readConfigure(const wl_argument* p_arguments)
    {
        Configure configure;
        configure.m_size = Size{p_arguments[0].i, p_arguments[1].i};
        const wl_array* states = p_arguments[2].a;
        const size_t count = states != nullptr ? states->size / sizeof(uint32_t) : 0;
        for (size_t i = 0; i < count; ++i) {
            uint32_t state = 0;
            std::memcpy(&state, static_cast<const char*>(states->data) + i * sizeof(uint32_t), sizeof(state));
            configure.m_maximized = configure.m_maximized || state == XDG_TOPLEVEL_STATE_MAXIMIZED;
            configure.m_fullScreen = configure.m_fullScreen || state == XDG_TOPLEVEL_STATE_FULLSCREEN;
        }
        return configure;
    }

    // The configure of that serial, and every older one, is acknowledged; a
    // serial never sent changes nothing.
    void acknowledge(wl_resource* p_xdgSurface, uint32_t p_serial)
    {
        const std::map<wl_resource*, XdgSurface>::iterator it = m_xdgSurfaces.find(p_xdgSurface);
        if (it == m_xdgSurfaces.end()) {
            return;
        }
        XdgSurface& xdgSurface = it->second;
        for (size_t i = 0; i < xdgSurface.m_sent.size(); ++i) {
            if (xdgSurface.m_sent[i].first == p_serial) {
                xdgSurface.m_acknowledged = true;
                xdgSurface.m_acked = xdgSurface.m_sent[i].second;
                xdgSurface.m_sent.erase(xdgSurface.m_sent.begin(),
                                        xdgSurface.m_sent.begin() + static_cast<std::ptrdiff_t>(i + 1));
                return;
            }
        }
    }

    std::pair<wl_resource*, std::string> commit(wl_resource* p_surface)
    {
        Surface& surface = m_surfaces[p_surface];
        if (surface.m_attachPending) {
            surface.m_attachPending = false;
            surface.m_mapped = surface.m_pendingBuffer;
            surface.m_bufferSize = surface.m_pendingBufferSize;
        }
        if (surface.m_geometryPending) {
            surface.m_geometryPending = false;
            surface.m_hasGeometry = true;
            surface.m_geometry = surface.m_pendingGeometry;
        }
        const std::map<wl_resource*, XdgSurface>::const_iterator it = m_xdgSurfaces.find(surface.m_xdgSurface);
        if (!surface.m_mapped || it == m_xdgSurfaces.end() || !it->second.m_acknowledged) {
            return std::make_pair(nullptr, std::string());
        }
        const Configure& configured = it->second.m_acked;
        const Size geometry = surface.m_hasGeometry ? surface.m_geometry : surface.m_bufferSize;
        const Size size = configured.m_size;
        const bool sized = size.m_width > 0 && size.m_height > 0;
        std::string failure;
        if (sized && configured.m_maximized &&
            (geometry.m_width != size.m_width || geometry.m_height != size.m_height)) {
            failure = "does not match the configured maximized state";
        } else if (sized && configured.m_fullScreen &&
                   (geometry.m_width > size.m_width || geometry.m_height > size.m_height)) {
            failure = "is larger than the configured fullscreen state";
        }
        if (failure.empty()) {
            return std::make_pair(nullptr, std::string());
        }
        const std::string message = "xdg_surface geometry (" + std::to_string(geometry.m_width) + " x " +
                                    std::to_string(geometry.m_height) + ") " + failure + " (" +
                                    std::to_string(size.m_width) + " x " + std::to_string(size.m_height) + ")";
        return std::make_pair(it->second.m_wmBase != nullptr ? it->second.m_wmBase : p_surface, message);
    }

    std::map<wl_resource*, wl_resource*> m_toplevels;  // each toplevel's xdg_surface
    std::map<wl_resource*, XdgSurface> m_xdgSurfaces;
    std::map<wl_resource*, Surface> m_surfaces;
};

}  // namespace vek_test

#endif
