/*
 * Turns pointer and keyboard events into fields of one WaylandSeatPeer, which the listeners get
 * back as their user data. connect() comes first: one round trip collects the globals, and a
 * second follows once the pointer and keyboard have their listeners. After that the callbacks run
 * inside roundTrip() or pass(), on the calling thread. Key events count once a keymap has been
 * compiled, since the lookup needs the xkb state built from it.
 */
#include "vek_bench_wayland_seat_peer.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace vek_bench {

namespace {

WaylandSeatPeer& peerOf(void* p_data)
{
    return *static_cast<WaylandSeatPeer*>(p_data);
}

// Runs from connect()'s first round trip on, once for each global announced; interfaces other than
// these two are skipped.
void registryGlobal(void* p_data, wl_registry* p_registry, uint32_t p_name, const char* p_interface, uint32_t)
{
    WaylandSeatPeer& peer = peerOf(p_data);
    if (std::strcmp(p_interface, wl_compositor_interface.name) == 0) {
        peer.m_compositor =
            static_cast<wl_compositor*>(wl_registry_bind(p_registry, p_name, &wl_compositor_interface, 4));
    } else if (std::strcmp(p_interface, wl_seat_interface.name) == 0) {
        peer.m_seat = static_cast<wl_seat*>(wl_registry_bind(p_registry, p_name, &wl_seat_interface, 5));
    }
}

const wl_registry_listener kRegistryListener = {&registryGlobal, [](void*, wl_registry*, uint32_t) {}};

// Coordinates are 24.8 fixed point and lose their fraction: 2752 stands for 10.75 and is stored as
// 10.
void pointerMotion(void* p_data, wl_pointer*, uint32_t, wl_fixed_t p_x, wl_fixed_t p_y)
{
    WaylandSeatPeer& peer = peerOf(p_data);
    peer.m_x = wl_fixed_to_int(p_x);
    peer.m_y = wl_fixed_to_int(p_y);
    ++peer.m_handled;
}

// Entries match the protocol's events by position, and libwayland aborts on an event whose entry
// is null, so ignored events get empty functions.
const wl_pointer_listener kPointerListener = {
    [](void*, wl_pointer*, uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t) {},
    [](void*, wl_pointer*, uint32_t, wl_surface*) {},
    &pointerMotion,
    [](void*, wl_pointer*, uint32_t, uint32_t, uint32_t, uint32_t) {},
    [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {},
    [](void*, wl_pointer*) {},
    [](void*, wl_pointer*, uint32_t) {},
    [](void*, wl_pointer*, uint32_t, uint32_t) {},
    [](void*, wl_pointer*, uint32_t, int32_t) {},
    [](void*, wl_pointer*, uint32_t, int32_t) {},
};

// A keymap that cannot be mapped or compiled keeps the old one.
void keyboardKeymap(void* p_data, wl_keyboard*, uint32_t p_format, int32_t p_fd, uint32_t p_size)
{
    WaylandSeatPeer& peer = peerOf(p_data);
    void* text = p_format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1
                     ? mmap(nullptr, p_size, PROT_READ, MAP_PRIVATE, p_fd, 0)
                     : MAP_FAILED;
    // The descriptor belongs to this client, so it is closed whatever the format; the mapping
    // stays valid without it.
    close(p_fd);
    if (text == MAP_FAILED) {
        return;
    }
    xkb_keymap* keymap = xkb_keymap_new_from_string(peer.m_xkbContext, static_cast<const char*>(text),
                                                    XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, p_size);
    xkb_state* state = keymap != nullptr ? xkb_state_new(keymap) : nullptr;
    // Unreferencing a null keymap does nothing, so this covers both a failed compile and a failed
    // state.
    if (state == nullptr) {
        xkb_keymap_unref(keymap);
        return;
    }
    xkb_state_unref(peer.m_xkbState);
    xkb_keymap_unref(peer.m_xkbKeymap);
    peer.m_xkbKeymap = keymap;
    peer.m_xkbState = state;
}

void keyboardKey(void* p_data, wl_keyboard*, uint32_t, uint32_t, uint32_t p_key, uint32_t p_state)
{
    WaylandSeatPeer& peer = peerOf(p_data);
    if (peer.m_xkbState == nullptr) {
        return;
    }
    // Wayland sends evdev codes and XKB keycodes lie 8 higher: key 30 is looked up as 38.
    const xkb_keycode_t code = p_key + 8;
    peer.m_keysym = xkb_state_key_get_one_sym(peer.m_xkbState, code);
    // A release updates m_keysym but leaves the text of the last press.
    if (p_state == WL_KEYBOARD_KEY_STATE_PRESSED) {
        xkb_state_key_get_utf8(peer.m_xkbState, code, peer.m_text, sizeof(peer.m_text));
    }
    ++peer.m_handled;
}

void keyboardModifiers(void* p_data, wl_keyboard*, uint32_t, uint32_t p_depressed, uint32_t p_latched,
                       uint32_t p_locked, uint32_t p_group)
{
    WaylandSeatPeer& peer = peerOf(p_data);
    if (peer.m_xkbState != nullptr) {
        xkb_state_update_mask(peer.m_xkbState, p_depressed, p_latched, p_locked, 0, 0, p_group);
    }
}

const wl_keyboard_listener kKeyboardListener = {
    &keyboardKeymap,
    [](void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {},
    [](void*, wl_keyboard*, uint32_t, wl_surface*) {},
    &keyboardKey,
    &keyboardModifiers,
    [](void*, wl_keyboard*, int32_t, int32_t) {},
};

}  // namespace

// Proxies go before the connection they were made on; the null checks let a connect() that stopped
// halfway be cleaned up too.
WaylandSeatPeer::~WaylandSeatPeer()
{
    if (m_keyboard != nullptr) {
        wl_keyboard_release(m_keyboard);
    }
    if (m_pointer != nullptr) {
        wl_pointer_release(m_pointer);
    }
    if (m_surface != nullptr) {
        wl_surface_destroy(m_surface);
    }
    if (m_seat != nullptr) {
        wl_seat_release(m_seat);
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
    xkb_state_unref(m_xkbState);
    xkb_keymap_unref(m_xkbKeymap);
    xkb_context_unref(m_xkbContext);
}

bool WaylandSeatPeer::connect()
{
    m_xkbContext = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    m_display = wl_display_connect(nullptr);
    if (m_xkbContext == nullptr || m_display == nullptr) {
        return false;
    }
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &kRegistryListener, this);
    // The globals arrive as events, so both pointers stay null until this round trip has
    // dispatched them.
    if (!roundTrip() || m_compositor == nullptr || m_seat == nullptr) {
        return false;
    }
    m_surface = wl_compositor_create_surface(m_compositor);
    m_pointer = wl_seat_get_pointer(m_seat);
    m_keyboard = wl_seat_get_keyboard(m_seat);
    wl_pointer_add_listener(m_pointer, &kPointerListener, this);
    wl_keyboard_add_listener(m_keyboard, &kKeyboardListener, this);
    return roundTrip();
}

bool WaylandSeatPeer::roundTrip()
{
    return wl_display_roundtrip(m_display) >= 0;
}

bool WaylandSeatPeer::pass()
{
    // A read can be prepared only while the queue is empty, so waiting events are dispatched until
    // it succeeds.
    while (wl_display_prepare_read(m_display) != 0) {
        if (wl_display_dispatch_pending(m_display) < 0) {
            return false;
        }
    }
    wl_display_flush(m_display);
    pollfd entry = {wl_display_get_fd(m_display), POLLIN, 0};
    if (poll(&entry, 1, 0) > 0 && (entry.revents & POLLIN) != 0) {
        return wl_display_read_events(m_display) >= 0 && wl_display_dispatch_pending(m_display) >= 0;
    }
    // Each successful prepare must end in a read or a cancel; otherwise other threads reading this
    // display would wait forever.
    wl_display_cancel_read(m_display);
    return true;
}

}  // namespace vek_bench
