// A stand-in for libei behind an emulated-input connection: devices with
// capabilities, regions and keymaps, seats, a queue of server events, and
// every call the connection makes into it recorded in order ("dispatch",
// "pointer button 272 1", "pointer frame 1000"). The fake defines libei's
// opaque objects; each object reaches the fake through its context.
//
//     EisFake fake;
//     WaylandEisInput eis;
//     fake.install(eis);
//     ei_device& mouse = fake.device("mouse", kPointerCapabilities);
//     fake.added(mouse);
//     fake.resumed(mouse);
//     eis.notifyPointerButton(display, 0x110, 1);
#ifndef VEK_TEST_EIS_FAKE_TABLE_H
#define VEK_TEST_EIS_FAKE_TABLE_H

#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon.h>

#include <unistd.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "vek_system/wayland/vek_test_wayland_seat.h"
#include "vek_system/wayland/vek_wayland_eis_input.h"

// Plays the server's side of libei in memory, so that a test can feed events to a
// vek::WaylandEisInput and read back what it sent. The test builds devices and queues events
// through EisFake, and install() points the connection's function pointers at the eis_fake
// functions and hands it the fake's context. The connection then takes its events from the
// context's queue, while its binding, dispatching and sending calls add lines to the context's
// log, which takeLog() and takeSent() hand out and empty. Devices and the seat point back to that
// one context, so the EisFake has to stay alive, and at one address, for as long as the connection
// uses it.
struct ei_region {
    uint32_t m_x;
    uint32_t m_y;
    uint32_t m_width;
    uint32_t m_height;
    std::optional<std::string> m_mapping;
};

// m_size is what the connection is told, set apart from the file's real length, so a test can
// claim a size that does not match. The descriptor is borrowed: EisFake closes it through m_files.
struct ei_keymap {
    int m_type;
    size_t m_size;
    int m_fd;
};

// m_references starts at 0 and counts only the references taken through deviceRef(), so it is back
// at 0 once each has been given up.
struct ei_device {
    ei* m_context;
    std::string m_name;
    int m_capabilities;  // bits of vek::EisCapabilityEnum
    std::deque<ei_region> m_regions;
    std::optional<ei_keymap> m_keymap;
    int m_references = 0;
};

struct ei_seat {
    ei* m_context;
};

// m_device may be null for an event that concerns no device, but m_seat has to be set, since
// eventUnref() reaches the context through it.
struct ei_event {
    int m_type;
    ei_device* m_device;
    ei_seat* m_seat;
    uint32_t m_mods[4];  // depressed, latched, locked, group
};

// m_taken counts the events handed out and m_released those given back; the two are equal when no
// taken event is still held. m_now stays at 1000 until a test changes it, which keeps the logged
// frame times predictable.
struct ei {
    std::deque<ei_event*> m_queue;
    std::vector<std::string> m_log;
    uint64_t m_now = 1000;
    uint32_t m_taken = 0;
    uint32_t m_released = 0;
};

namespace vek_test {

// A device made with this mask answers yes to each of the three capabilities; one made with
// kAbsoluteCapabilities alone has neither button nor scroll.
constexpr int kPointerCapabilities =
    vek::VEK_EIS_CAPABILITY_POINTER | vek::VEK_EIS_CAPABILITY_BUTTON | vek::VEK_EIS_CAPABILITY_SCROLL;
constexpr int kAbsoluteCapabilities = vek::VEK_EIS_CAPABILITY_POINTER_ABSOLUTE;
constexpr int kKeyboardCapabilities = vek::VEK_EIS_CAPABILITY_KEYBOARD;

// "%.17g": the doubles sent, exactly.
inline std::string eisNumber(double p_value)
{
    // 17 significant digits tell any two doubles apart, so 0.1 is logged as "0.10000000000000001"
    // while 1.5 stays "1.5". The longest finite result has 24 characters (sign, 17 digits, point,
    // "e-308"), which fits.
    char text[40];
    std::snprintf(text, sizeof(text), "%.17g", p_value);
    return text;
}

// The entry points of the fake, each recording what it was asked to send.
namespace eis_fake {

inline void record(ei_device* p_device, const std::string& p_call)
{
    // The device's name comes first, so that calls to several devices can be told apart in the one
    // log: "mouse" with "button 272 1" gives "mouse button 272 1".
    p_device->m_context->m_log.push_back(p_device->m_name + " " + p_call);
}

inline void dispatch(ei* p_context)
{
    // Only the call is noted; no event is produced here, as events enter the queue through
    // EisFake::event().
    p_context->m_log.push_back("dispatch");
}
inline ei_event* getEvent(ei* p_context)
{
    if (p_context->m_queue.empty()) {
        return nullptr;
    }
    ei_event* event = p_context->m_queue.front();
    // From here the event belongs to the caller, who has to hand it to eventUnref(); the fake's
    // destructor frees only what is still queued.
    p_context->m_queue.pop_front();
    ++p_context->m_taken;
    return event;
}
inline int eventType(ei_event* p_event)
{
    return p_event->m_type;
}
// Every event carries the fake's seat, through which its release is counted.
inline ei_event* eventUnref(ei_event* p_event)
{
    // The count has to come before the delete, because the context is reached through the event
    // itself.
    ++p_event->m_seat->m_context->m_released;
    delete p_event;
    return nullptr;
}
inline ei_device* eventDevice(ei_event* p_event)
{
    return p_event->m_device;
}
inline ei_seat* eventSeat(ei_event* p_event)
{
    return p_event->m_seat;
}
inline void bindCapabilities(ei_seat* p_seat, ...)
{
    std::string call = "bind";
    va_list arguments;
    va_start(arguments, p_seat);
    // The list ends at the first 0, so the caller must pass ints and close with 0: the arguments
    // 1, 4, 0 are logged as "bind 1 4". No device name precedes the line, since binding is done on
    // the seat.
    for (int capability = va_arg(arguments, int); capability != 0; capability = va_arg(arguments, int)) {
        call += " " + std::to_string(capability);
    }
    va_end(arguments);
    p_seat->m_context->m_log.push_back(call);
}
inline ei_device* deviceRef(ei_device* p_device)
{
    ++p_device->m_references;
    return p_device;
}
inline ei_device* deviceUnref(ei_device* p_device)
{
    // Reaching 0 frees nothing: the device lives in EisFake::m_devices, so a test can still read
    // its count afterwards.
    --p_device->m_references;
    return nullptr;
}
inline bool hasCapability(ei_device* p_device, int p_capability)
{
    // One shared bit is enough, so a mask of several capabilities asks whether the device has at
    // least one of them.
    return (p_device->m_capabilities & p_capability) != 0;
}
inline void startEmulating(ei_device* p_device, uint32_t p_sequence)
{
    record(p_device, "start " + std::to_string(p_sequence));
}
inline void stopEmulating(ei_device* p_device)
{
    record(p_device, "stop");
}
inline ei_region* deviceRegion(ei_device* p_device, size_t p_index)
{
    // Null past the end lets a caller walk the regions by index until it gets null: with two
    // regions, 0 and 1 give a region and 2 gives null.
    return p_index < p_device->m_regions.size() ? &p_device->m_regions[p_index] : nullptr;
}
inline uint32_t regionX(ei_region* p_region)
{
    return p_region->m_x;
}
inline uint32_t regionY(ei_region* p_region)
{
    return p_region->m_y;
}
inline uint32_t regionWidth(ei_region* p_region)
{
    return p_region->m_width;
}
inline uint32_t regionHeight(ei_region* p_region)
{
    return p_region->m_height;
}
inline const char* regionMapping(ei_region* p_region)
{
    // Null stands for a region without a mapping id, which differs from one whose id is empty. The
    // text belongs to the region.
    return p_region->m_mapping.has_value() ? p_region->m_mapping->c_str() : nullptr;
}
inline ei_keymap* deviceKeymap(ei_device* p_device)
{
    // Points into the device's own record, so a later EisFake::keymap() on the same device changes
    // what this pointer shows.
    return p_device->m_keymap.has_value() ? &*p_device->m_keymap : nullptr;
}
inline size_t keymapSize(ei_keymap* p_keymap)
{
    return p_keymap->m_size;
}
inline int keymapType(ei_keymap* p_keymap)
{
    return p_keymap->m_type;
}
inline int keymapFd(ei_keymap* p_keymap)
{
    return p_keymap->m_fd;
}
// One body serves the four modifier getters; install() fixes the index for each, 0 to 3 in the
// order of ei_event::m_mods.
template <int I>
uint32_t eventMods(ei_event* p_event)
{
    return p_event->m_mods[I];
}
inline void pointerMotion(ei_device* p_device, double p_x, double p_y)
{
    record(p_device, "motion " + eisNumber(p_x) + " " + eisNumber(p_y));
}
inline void pointerMotionAbsolute(ei_device* p_device, double p_x, double p_y)
{
    record(p_device, "absolute " + eisNumber(p_x) + " " + eisNumber(p_y));
}
inline void buttonButton(ei_device* p_device, uint32_t p_button, bool p_pressed)
{
    record(p_device, "button " + std::to_string(p_button) + " " + std::to_string(p_pressed ? 1 : 0));
}
inline void scrollDiscrete(ei_device* p_device, int32_t p_x, int32_t p_y)
{
    record(p_device, "scroll " + std::to_string(p_x) + " " + std::to_string(p_y));
}
inline void keyboardKey(ei_device* p_device, uint32_t p_keycode, bool p_pressed)
{
    record(p_device, "key " + std::to_string(p_keycode) + " " + std::to_string(p_pressed ? 1 : 0));
}
inline void frame(ei_device* p_device, uint64_t p_time)
{
    record(p_device, "frame " + std::to_string(p_time));
}
inline uint64_t now(ei* p_context)
{
    return p_context->m_now;
}

}  // namespace eis_fake

class EisFake {
public:
    ~EisFake()
    {
        // Events the connection never took are still owned by the queue.
        for (ei_event* event : m_context.m_queue) {
            delete event;
        }
        for (int fd : m_files) {
            close(fd);
        }
        if (m_xkbContext != nullptr) {
            xkb_context_unref(m_xkbContext);
        }
    }

    // Connects p_eis to the fake: every entry point, the context, an xkb
    // context for the keymaps (unless p_keymaps is false) and the key update.
    void install(vek::WaylandEisInput& p_eis, bool p_keymaps = true)
    {
        p_eis.ei_dispatch = &eis_fake::dispatch;
        p_eis.ei_get_event = &eis_fake::getEvent;
        p_eis.ei_event_get_type = &eis_fake::eventType;
        p_eis.ei_event_unref = &eis_fake::eventUnref;
        p_eis.ei_event_get_device = &eis_fake::eventDevice;
        p_eis.ei_event_get_seat = &eis_fake::eventSeat;
        p_eis.ei_seat_bind_capabilities = &eis_fake::bindCapabilities;
        p_eis.ei_device_ref = &eis_fake::deviceRef;
        p_eis.ei_device_unref = &eis_fake::deviceUnref;
        p_eis.ei_device_has_capability = &eis_fake::hasCapability;
        p_eis.ei_device_start_emulating = &eis_fake::startEmulating;
        p_eis.ei_device_stop_emulating = &eis_fake::stopEmulating;
        p_eis.ei_device_get_region = &eis_fake::deviceRegion;
        p_eis.ei_region_get_x = &eis_fake::regionX;
        p_eis.ei_region_get_y = &eis_fake::regionY;
        p_eis.ei_region_get_width = &eis_fake::regionWidth;
        p_eis.ei_region_get_height = &eis_fake::regionHeight;
        p_eis.ei_region_get_mapping_id = &eis_fake::regionMapping;
        p_eis.ei_device_keyboard_get_keymap = &eis_fake::deviceKeymap;
        p_eis.ei_keymap_get_size = &eis_fake::keymapSize;
        p_eis.ei_keymap_get_type = &eis_fake::keymapType;
        p_eis.ei_keymap_get_fd = &eis_fake::keymapFd;
        p_eis.ei_event_keyboard_get_xkb_mods_depressed = &eis_fake::eventMods<0>;
        p_eis.ei_event_keyboard_get_xkb_mods_latched = &eis_fake::eventMods<1>;
        p_eis.ei_event_keyboard_get_xkb_mods_locked = &eis_fake::eventMods<2>;
        p_eis.ei_event_keyboard_get_xkb_group = &eis_fake::eventMods<3>;
        p_eis.ei_device_pointer_motion = &eis_fake::pointerMotion;
        p_eis.ei_device_pointer_motion_absolute = &eis_fake::pointerMotionAbsolute;
        p_eis.ei_device_button_button = &eis_fake::buttonButton;
        p_eis.ei_device_scroll_discrete = &eis_fake::scrollDiscrete;
        p_eis.ei_device_keyboard_key = &eis_fake::keyboardKey;
        p_eis.ei_device_frame = &eis_fake::frame;
        p_eis.ei_now = &eis_fake::now;
        // This is xkbcommon's real function, not a recorder, so key state is computed as xkbcommon
        // does it and these calls leave no line in the log.
        p_eis.xkb_state_update_key = &::xkb_state_update_key;
        p_eis.m_context = &m_context;
        // A second install() uses the same xkb context again, so the destructor has just one
        // reference to drop.
        if (p_keymaps && m_xkbContext == nullptr) {
            m_xkbContext = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        }
        // The pointer is lent without taking a further reference. With p_keymaps false it is set
        // to null even if an earlier install() made a context.
        p_eis.m_deviceXkbContext = p_keymaps ? m_xkbContext : nullptr;
    }

    // A device that no event has announced yet.
    ei_device& device(const std::string& p_name, int p_capabilities)
    {
        // m_references is left out of the list and takes its default of 0.
        m_devices.push_back(ei_device{&m_context, p_name, p_capabilities, {}, std::nullopt});
        return m_devices.back();
    }
    ei_device& region(ei_device& p_device, uint32_t p_x, uint32_t p_y, uint32_t p_width, uint32_t p_height,
                      std::optional<std::string> p_mapping = std::nullopt)
    {
        p_device.m_regions.push_back(ei_region{p_x, p_y, p_width, p_height, p_mapping});
        return p_device;
    }
    // A keymap of p_bytes in a file the fake owns, claiming p_size bytes.
    ei_device& keymap(ei_device& p_device, const std::string& p_bytes, size_t p_size, int p_type = 1)
    {
        const int fd = keymapFile(p_bytes);
        EXPECT_LE(0, fd);
        // Kept apart from the device, so a descriptor stays open until the fake is destroyed even
        // when a later call gives the device another keymap.
        m_files.push_back(fd);
        p_device.m_keymap = ei_keymap{p_type, p_size, fd};
        return p_device;
    }
    // The keymap xkbcommon writes for p_layout, with its NUL.
    ei_device& layout(ei_device& p_device, const char* p_layout = "us")
    {
        const std::string text = xkbKeymapText(p_layout);
        EXPECT_FALSE(text.empty());
        // The explicit length is what brings the NUL along, as building from c_str() alone would
        // stop before it. A text of 3 characters gives 4 bytes and a claimed size of 4.
        return keymap(p_device, std::string(text.c_str(), text.size() + 1), text.size() + 1);
    }
    // A keyboard device with p_layout's keymap.
    ei_device& keyboard(const char* p_layout = "us") { return layout(device("keyboard", kKeyboardCapabilities), p_layout); }

    // Server events, queued in order.
    void event(int p_type, ei_device* p_device = nullptr, std::vector<uint32_t> p_mods = {0, 0, 0, 0})
    {
        // p_mods is read at 0 to 3 without a check, so it needs at least four values: {1, 0, 2, 0}
        // means depressed 1, locked 2.
        m_context.m_queue.push_back(
            new ei_event{p_type, p_device, &m_seat, {p_mods[0], p_mods[1], p_mods[2], p_mods[3]}});
    }
    void added(ei_device& p_device) { event(vek::VEK_EIS_EVENT_DEVICE_ADDED, &p_device); }
    void removed(ei_device& p_device) { event(vek::VEK_EIS_EVENT_DEVICE_REMOVED, &p_device); }
    void paused(ei_device& p_device) { event(vek::VEK_EIS_EVENT_DEVICE_PAUSED, &p_device); }
    void resumed(ei_device& p_device) { event(vek::VEK_EIS_EVENT_DEVICE_RESUMED, &p_device); }
    // Added and resumed.
    void announce(ei_device& p_device)
    {
        // The queue is first in, first out, so the connection meets the device before it is told
        // that the device is resumed.
        added(p_device);
        resumed(p_device);
    }

    // Every recorded call since the last take.
    std::vector<std::string> takeLog()
    {
        std::vector<std::string> log;
        // The swap leaves the context's log empty, so the next take starts afresh; m_taken and
        // m_released are not reset.
        log.swap(m_context.m_log);
        return log;
    }
    // The calls since the last take without the dispatches.
    std::vector<std::string> takeSent()
    {
        std::vector<std::string> sent;
        // This empties the log as well: the dispatch lines dropped here cannot be had from a later
        // takeLog(). Lines from bindCapabilities() are kept.
        for (const std::string& call : takeLog()) {
            if (call != "dispatch") {
                sent.push_back(call);
            }
        }
        return sent;
    }

    ei m_context;
    ei_seat m_seat{&m_context};
    // A deque, because adding at its end leaves references to earlier elements valid; tests hold
    // the ei_device& from device(), and queued events hold pointers to them.
    std::deque<ei_device> m_devices;
    std::vector<int> m_files;
    xkb_context* m_xkbContext = nullptr;
};

}  // namespace vek_test

#endif
