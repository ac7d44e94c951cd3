// The seat's events on the test compositor: the pointer's and keyboard's
// events a test sends to a started window, keymap files made from
// xkbcommon's text of a layout, and a record of the window's input
// callbacks ("down 97 65", "press 1 0 0 46 30", "double 1").
//
//     class MyTest : public vek_test::SeatWaylandWindow {};
//     TEST_F(MyTest, Works) { enter(10.75, 20.25); button(1000, 0x110, 1); ... }
#ifndef VEK_TEST_WAYLAND_SEAT_H
#define VEK_TEST_WAYLAND_SEAT_H

#include <gtest/gtest.h>

#include <wayland-server-core.h>
#include <xkbcommon/xkbcommon.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_system/wayland/vek_test_wayland_window.h"
#include "vek_system/wayland/vek_wayland_window.h"

namespace vek_test {

// The events the tests send: wl_pointer's and wl_keyboard's, in protocol order.
enum SeatEvent : uint32_t {
    kPointerEnter = 0,
    kPointerLeave = 1,
    kPointerMotion = 2,
    kPointerButton = 3,
    kPointerAxis = 4,
    kKeyboardKeymap = 0,
    kKeyboardEnter = 1,
    kKeyboardLeave = 2,
    kKeyboardKey = 3,
    kKeyboardModifiers = 4,
    kKeyboardRepeatInfo = 5,
};

// The text of the keymap of an xkb layout and variant on a pc105, empty
// when it cannot be compiled.
inline std::string xkbKeymapText(const char* p_layout = "us", const char* p_variant = "")
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names = {"evdev", "pc105", p_layout, p_variant, ""};
    xkb_keymap* keymap = context != nullptr ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS)
                                            : nullptr;
    std::string text;
    if (keymap != nullptr) {
        char* bytes = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
        text = bytes != nullptr ? bytes : "";
        free(bytes);
        xkb_keymap_unref(keymap);
    }
    xkb_context_unref(context);
    return text;
}

// A file holding p_bytes, -1 when it cannot be made; the caller closes it.
inline int keymapFile(const std::string& p_bytes)
{
    const int fd = memfd_create("vek-test-keymap", MFD_CLOEXEC);
    if (fd >= 0 && write(fd, p_bytes.data(), p_bytes.size()) != static_cast<ssize_t>(p_bytes.size())) {
        close(fd);
        return -1;
    }
    return fd;
}

// The descriptors this process has open (with the one that lists them), as
// /proc lists them; a look at each of the first 4096 when it cannot.
inline size_t countOpenFiles()
{
    size_t count = 0;
    DIR* listing = opendir("/proc/self/fd");
    if (listing != nullptr) {
        while (readdir(listing) != nullptr) {
            ++count;
        }
        closedir(listing);
        return count;
    }
    for (int fd = 0; fd < 4096; ++fd) {
        count += fcntl(fd, F_GETFD) != -1 ? 1 : 0;
    }
    return count;
}

// What the window's input callbacks were called with, in order.
inline std::vector<std::string>& seatCalls()
{
    static std::vector<std::string> s_calls;
    return s_calls;
}

inline void recordSeatCall(const std::string& p_call)
{
    seatCalls().push_back(p_call);
}

// The calls recorded since the last take.
inline std::vector<std::string> takeSeatCalls()
{
    std::vector<std::string> calls;
    calls.swap(seatCalls());
    return calls;
}

inline void recordKeyDown(vek::IWindow*, uint32_t p_character, vek::SystemKeyEnum p_key)
{
    recordSeatCall("down " + std::to_string(p_character) + " " + std::to_string(p_key));
}

inline void recordKeyUp(vek::IWindow*, uint32_t p_character, vek::SystemKeyEnum p_key)
{
    recordSeatCall("up " + std::to_string(p_character) + " " + std::to_string(p_key));
}

// m move, e early button-down, p button-down, r button-up.
template <char K>
void recordPointerCall(vek::IWindow*, uint32_t p_left, uint32_t p_middle, uint32_t p_right, int32_t p_x, int32_t p_y)
{
    const char* names[] = {"move", "early", "press", "release"};
    const char* name = names[K == 'm' ? 0 : K == 'e' ? 1 : K == 'p' ? 2 : 3];
    recordSeatCall(std::string(name) + " " + std::to_string(p_left) + " " + std::to_string(p_middle) + " " +
                   std::to_string(p_right) + " " + std::to_string(p_x) + " " + std::to_string(p_y));
}

// Records every input callback of p_window.
inline void recordSeatCallbacks(vek::IWindow* p_window)
{
    p_window->setKeyDownCallback(&recordKeyDown);
    p_window->setKeyUpCallback(&recordKeyUp);
    p_window->setFocusInCallback([](vek::IWindow*) { recordSeatCall("focusIn"); });
    p_window->setFocusOutCallback([](vek::IWindow*) { recordSeatCall("focusOut"); });
    p_window->setPointerActivityCallback([](vek::IWindow*) { recordSeatCall("hover"); });
    p_window->setPointerMoveCallback(&recordPointerCall<'m'>);
    p_window->setTimerCallback(&recordPointerCall<'e'>);
    p_window->setMouseButtonDownCallback(&recordPointerCall<'p'>);
    p_window->setMouseButtonUpCallback(&recordPointerCall<'r'>);
    p_window->setClickCallback([](vek::IWindow*, uint32_t p_button) {
        recordSeatCall("click " + std::to_string(p_button));
    });
    p_window->setDoubleClickCallback([](vek::IWindow*, uint32_t p_button) {
        recordSeatCall("double " + std::to_string(p_button));
    });
    p_window->setMouseWheelCallback([](vek::IWindow*, int32_t p_steps, int32_t p_x, int32_t p_y) {
        recordSeatCall("wheel " + std::to_string(p_steps) + " " + std::to_string(p_x) + " " + std::to_string(p_y));
    });
}

// A started window with every input callback recorded.
class SeatWaylandWindow : public StartedWaylandWindow {
protected:
    void SetUp() override
    {
        StartedWaylandWindow::SetUp();
        seatCalls().clear();
        recordSeatCallbacks(m_window);
    }

    std::vector<std::string> takeCalls() { return takeSeatCalls(); }

    wl_resource* surface() { return m_compositor.object("wl_surface"); }

    void enter(double p_x, double p_y, uint32_t p_serial = 5)
    {
        m_compositor.sendEvent("wl_pointer", kPointerEnter, p_serial, surface(), wl_fixed_from_double(p_x),
                               wl_fixed_from_double(p_y));
        ASSERT_TRUE(roundTrip());
    }
    void leave()
    {
        m_compositor.sendEvent("wl_pointer", kPointerLeave, 6u, surface());
        ASSERT_TRUE(roundTrip());
    }
    void motion(double p_x, double p_y)
    {
        m_compositor.sendEvent("wl_pointer", kPointerMotion, 100u, wl_fixed_from_double(p_x),
                               wl_fixed_from_double(p_y));
        ASSERT_TRUE(roundTrip());
    }
    void button(uint32_t p_time, uint32_t p_button, uint32_t p_state, uint32_t p_serial = 7)
    {
        m_compositor.sendEvent("wl_pointer", kPointerButton, p_serial, p_time, p_button, p_state);
        ASSERT_TRUE(roundTrip());
    }
    void axis(uint32_t p_axis, double p_value)
    {
        m_compositor.sendEvent("wl_pointer", kPointerAxis, 100u, p_axis, wl_fixed_from_double(p_value));
        ASSERT_TRUE(roundTrip());
    }

    // The keymap event with p_fd (which stays the test's to close).
    void keymap(uint32_t p_format, int p_fd, uint32_t p_size)
    {
        m_compositor.sendEvent("wl_keyboard", kKeyboardKeymap, p_format, p_fd, p_size);
        ASSERT_TRUE(roundTrip());
        m_compositor.sync();
    }
    // A keymap of the layout, with its NUL, sent as format 1.
    void layout(const char* p_layout = "us", const char* p_variant = "")
    {
        const std::string text = xkbKeymapText(p_layout, p_variant);
        ASSERT_FALSE(text.empty());
        const int fd = keymapFile(std::string(text.c_str(), text.size() + 1));
        ASSERT_LE(0, fd);
        keymap(1, fd, static_cast<uint32_t>(text.size() + 1));
        close(fd);
    }
    void focus()
    {
        wl_array keys;
        wl_array_init(&keys);
        m_compositor.sendEvent("wl_keyboard", kKeyboardEnter, 3u, surface(), &keys);
        wl_array_release(&keys);
        ASSERT_TRUE(roundTrip());
    }
    void unfocus(wl_resource* p_surface)
    {
        m_compositor.sendEvent("wl_keyboard", kKeyboardLeave, 4u, p_surface);
        ASSERT_TRUE(roundTrip());
    }
    // p_code is the Linux input code.
    void key(uint32_t p_code, uint32_t p_state)
    {
        m_compositor.sendEvent("wl_keyboard", kKeyboardKey, 8u, 200u, p_code, p_state);
        ASSERT_TRUE(roundTrip());
    }
    void tap(uint32_t p_code)
    {
        key(p_code, 1);
        key(p_code, 0);
    }
    void modifiers(uint32_t p_depressed, uint32_t p_locked = 0)
    {
        m_compositor.sendEvent("wl_keyboard", kKeyboardModifiers, 9u, p_depressed, 0u, p_locked, 0u);
        ASSERT_TRUE(roundTrip());
    }
    void repeatInfo(int32_t p_rate, int32_t p_delay)
    {
        m_compositor.sendEvent("wl_keyboard", kKeyboardRepeatInfo, p_rate, p_delay);
        ASSERT_TRUE(roundTrip());
    }

};

}  // namespace vek_test

#endif
