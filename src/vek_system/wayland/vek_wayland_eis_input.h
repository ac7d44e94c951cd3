// The display's emulated-input connection: a client of libei that receives
// devices from an emulated-input server and sends pointer, button, scroll
// and key events through them. Nothing in this build creates one or loads
// libei: the entry points are pointers that whoever connects the object
// fills, and while m_context is null every operation fails.
//
// The object has no lock of its own: every use goes through the display's
// notifications, which hold the display's m_stateMutex.
#ifndef VEK_SYSTEM_WAYLAND_VEK_WAYLAND_EIS_INPUT_H
#define VEK_SYSTEM_WAYLAND_VEK_WAYLAND_EIS_INPUT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_set.h"

#include <xkbcommon/xkbcommon.h>

#include <cstddef>
#include <cstdint>

// libei's objects, opaque to this code.
struct ei;
struct ei_seat;
struct ei_device;
struct ei_event;
struct ei_keymap;
struct ei_region;

// The libei entry points used, with their published signatures:
// X(name, result, (arguments)). libei's enumerations travel as int.
#define VEK_EIS_ENTRY_POINTS(X)                                                    \
    X(ei_dispatch, void, (ei*))                                                    \
    X(ei_get_event, ei_event*, (ei*))                                              \
    X(ei_event_get_type, int, (ei_event*))                                         \
    X(ei_event_unref, ei_event*, (ei_event*))                                      \
    X(ei_event_get_device, ei_device*, (ei_event*))                                \
    X(ei_event_get_seat, ei_seat*, (ei_event*))                                    \
    X(ei_seat_bind_capabilities, void, (ei_seat*, ...))                            \
    X(ei_device_ref, ei_device*, (ei_device*))                                     \
    X(ei_device_unref, ei_device*, (ei_device*))                                   \
    X(ei_device_has_capability, bool, (ei_device*, int))                           \
    X(ei_device_start_emulating, void, (ei_device*, uint32_t))                     \
    X(ei_device_stop_emulating, void, (ei_device*))                                \
    X(ei_device_get_region, ei_region*, (ei_device*, size_t))                      \
    X(ei_region_get_x, uint32_t, (ei_region*))                                     \
    X(ei_region_get_y, uint32_t, (ei_region*))                                     \
    X(ei_region_get_width, uint32_t, (ei_region*))                                 \
    X(ei_region_get_height, uint32_t, (ei_region*))                                \
    X(ei_region_get_mapping_id, const char*, (ei_region*))                         \
    X(ei_device_keyboard_get_keymap, ei_keymap*, (ei_device*))                     \
    X(ei_keymap_get_size, size_t, (ei_keymap*))                                    \
    X(ei_keymap_get_type, int, (ei_keymap*))                                       \
    X(ei_keymap_get_fd, int, (ei_keymap*))                                         \
    X(ei_event_keyboard_get_xkb_mods_depressed, uint32_t, (ei_event*))             \
    X(ei_event_keyboard_get_xkb_mods_latched, uint32_t, (ei_event*))               \
    X(ei_event_keyboard_get_xkb_mods_locked, uint32_t, (ei_event*))                \
    X(ei_event_keyboard_get_xkb_group, uint32_t, (ei_event*))                      \
    X(ei_device_pointer_motion, void, (ei_device*, double, double))                \
    X(ei_device_pointer_motion_absolute, void, (ei_device*, double, double))       \
    X(ei_device_button_button, void, (ei_device*, uint32_t, bool))                 \
    X(ei_device_scroll_discrete, void, (ei_device*, int32_t, int32_t))             \
    X(ei_device_keyboard_key, void, (ei_device*, uint32_t, bool))                  \
    X(ei_device_frame, void, (ei_device*, uint64_t))                               \
    X(ei_now, uint64_t, (ei*))

namespace vek {

class WaylandSystemDisplay;

// libei's event types that dispatch handles; 5 to 9 carry a device.
enum EisEventTypeEnum : int {
    VEK_EIS_EVENT_DISCONNECT = 2,
    VEK_EIS_EVENT_SEAT_ADDED = 3,
    VEK_EIS_EVENT_DEVICE_ADDED = 5,
    VEK_EIS_EVENT_DEVICE_REMOVED = 6,
    VEK_EIS_EVENT_DEVICE_PAUSED = 7,
    VEK_EIS_EVENT_DEVICE_RESUMED = 8,
    VEK_EIS_EVENT_KEYBOARD_MODIFIERS = 9,
};

// libei's device capabilities.
enum EisCapabilityEnum : int {
    VEK_EIS_CAPABILITY_POINTER = 1,
    VEK_EIS_CAPABILITY_POINTER_ABSOLUTE = 2,
    VEK_EIS_CAPABILITY_KEYBOARD = 4,
    VEK_EIS_CAPABILITY_SCROLL = 16,
    VEK_EIS_CAPABILITY_BUTTON = 32,
};

// The bits of m_capabilities.
enum EisBindEnum : uint32_t {
    VEK_EIS_BIND_KEYBOARD = 1,
    VEK_EIS_BIND_POINTER = 2,
};

class WaylandEisInput {
public:
    // One per device the server announced and has not removed.
    struct Device {
        bool_t emulating = 0;  // resumed: events go only to emulating devices
        xkb_keymap* keymap = nullptr;  // null when the device has none
        xkb_state* state = nullptr;    // null when there is no keymap
        HashSet<unsigned int> pressedKeys;     // Linux key codes sent down
        HashSet<unsigned int> pressedButtons;  // button codes sent down
    };

    WaylandEisInput();
    // Destroys the device records and drops the map's device references;
    // the context is left to whoever connected it.
    ~WaylandEisInput();
    WaylandEisInput(const WaylandEisInput&) = delete;
    WaylandEisInput& operator=(const WaylandEisInput&) = delete;

    // Reads the server's messages and handles at most 128 of its events.
    // False when not connected or disconnected.
    bool_t dispatch();
    // True when the key event was sent or the key was already in that state.
    bool_t sendKeyboardKey(uint32_t p_keycode, bool_t p_pressed);
    // Of the first emulating keyboard device with a state; null when none.
    xkb_keymap* getKeyboardKeymap();
    xkb_state* getKeyboardState();

    // The emulated-input forms of the display's notifications; the caller
    // holds the display's m_stateMutex.
    bool_t notifyPointerMotionAbsolute(WaylandSystemDisplay& p_display, double p_x, double p_y);
    bool_t notifyPointerMotionRelative(WaylandSystemDisplay& p_display, double p_dx, double p_dy);
    bool_t notifyPointerButton(WaylandSystemDisplay& p_display, int32_t p_button, bool_t p_pressed);
    bool_t notifyPointerAxisDiscrete(WaylandSystemDisplay& p_display, uint32_t p_axis, int32_t p_steps);
    bool_t notifyKeyboardKeycode(WaylandSystemDisplay& p_display, uint32_t p_keycode, bool_t p_pressed);
    bool_t notifyKeyboardKeysym(WaylandSystemDisplay& p_display, uint32_t p_keysym, bool_t p_pressed);

    ei* m_context;  // null: not connected
    xkb_context* m_deviceXkbContext;  // null: keyboard devices get no keymap
    // Holds one libei reference to each device.
    HashMap<ei_device*, Device*> m_devices;
    bool_t m_disconnected;  // unusable from the disconnect on
    uint32_t m_emulationSequence;  // given to the last start of emulation
    uint32_t m_capabilities;  // EisBindEnum bits bound on a new seat
    decltype(&::xkb_state_update_key) xkb_state_update_key;

#define VEK_EIS_ENTRY_POINT_MEMBER(p_name, p_result, p_arguments) p_result(*p_name) p_arguments;
    VEK_EIS_ENTRY_POINTS(VEK_EIS_ENTRY_POINT_MEMBER)
#undef VEK_EIS_ENTRY_POINT_MEMBER

private:
    // The first device, in map order, that is emulating and has
    // p_capability (and, with p_needState, a keyboard state); null when none.
    ei_device* findEmulatingDevice(int p_capability, bool_t p_needState, Device** p_record = nullptr);
    // Closes an event sent to p_device with a frame and dispatches again.
    bool_t finishEmission(ei_device* p_device);

    void handleEvent(ei_event* p_event);
    void addDevice(ei_device* p_device);
    void logPointerRegions(ei_device* p_device);
    // The device's keymap compiled, null when it has none that may be used.
    xkb_keymap* compileDeviceKeymap(ei_device* p_device);
    static void destroyRecord(Device* p_record);
};

}  // namespace vek

#endif
