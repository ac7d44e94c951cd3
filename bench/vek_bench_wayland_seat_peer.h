// A plain client of the default Wayland display, written against
// libwayland-client and xkbcommon alone: a surface, and the seat's pointer
// and keyboard with listeners of their own. The pointer keeps the last
// position; the keyboard compiles the compositor's keymap and looks up each
// key's keysym and each press's UTF-8. A translation unit of its own: the
// system module's protocol header declares libwayland's listener tables too.
#ifndef VEK_BENCH_WAYLAND_SEAT_PEER_H
#define VEK_BENCH_WAYLAND_SEAT_PEER_H

#include <cstdint>

struct wl_compositor;
struct wl_display;
struct wl_keyboard;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_surface;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace vek_bench {

class WaylandSeatPeer {
public:
    WaylandSeatPeer() = default;
    ~WaylandSeatPeer();
    WaylandSeatPeer(const WaylandSeatPeer&) = delete;
    WaylandSeatPeer& operator=(const WaylandSeatPeer&) = delete;

    // Binds the compositor and the seat (at version 5, as the display does)
    // and makes the surface, pointer and keyboard, all known to the
    // compositor on return; false when one is missing.
    bool connect();
    // False on a broken connection.
    bool roundTrip();
    // The display's cycle: prepare-read, flush, poll without waiting, then
    // read and dispatch, or cancel; false on a broken connection.
    bool pass();

    wl_display* m_display = nullptr;
    wl_registry* m_registry = nullptr;
    wl_compositor* m_compositor = nullptr;
    wl_seat* m_seat = nullptr;
    wl_surface* m_surface = nullptr;
    wl_pointer* m_pointer = nullptr;
    wl_keyboard* m_keyboard = nullptr;
    xkb_context* m_xkbContext = nullptr;
    xkb_keymap* m_xkbKeymap = nullptr;
    xkb_state* m_xkbState = nullptr;

    uint64_t m_handled = 0;  // motions and keys
    int32_t m_x = 0;
    int32_t m_y = 0;
    uint32_t m_keysym = 0;
    char m_text[16] = {};
};

}  // namespace vek_bench

#endif
