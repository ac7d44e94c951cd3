// The emulated-input connection's event dispatch, its device records with
// their keymaps, and the keyboard keys it sends.
#include "vek_system/wayland/vek_wayland_eis_input.h"

#include "vek_common/base/vek_log.h"
#include "vek_system/wayland/vek_wayland_calls.h"

#include <cstring>

#include <sys/mman.h>
#include <sys/stat.h>

namespace vek {

namespace {

// The most events one dispatch handles; the rest wait for the next one.
constexpr uint32_t kMaxEventsPerDispatch = 128;
// The largest keymap a keyboard device may have, in bytes.
constexpr size_t kMaxKeymapSize = 16777216;
// libei's keymap type of xkb keymaps.
constexpr int kXkbKeymapType = 1;

}  // namespace

WaylandEisInput::WaylandEisInput()
    : m_context(nullptr),
      m_deviceXkbContext(nullptr),
      m_disconnected(0),
      m_emulationSequence(0),
      m_capabilities(0),
      xkb_state_update_key(nullptr)
#define VEK_EIS_ENTRY_POINT_START(p_name, p_result, p_arguments) , p_name(nullptr)
      VEK_EIS_ENTRY_POINTS(VEK_EIS_ENTRY_POINT_START)
#undef VEK_EIS_ENTRY_POINT_START
{
}

WaylandEisInput::~WaylandEisInput()
{
    for (auto& entry : m_devices) {
        destroyRecord(entry.m_second);
        ei_device_unref(entry.m_first);
    }
    m_devices.clear();
}

bool_t WaylandEisInput::dispatch()
{
    if (m_context == nullptr || m_disconnected != 0) {
        return 0;
    }
    ei_dispatch(m_context);
    for (uint32_t handled = 0; handled < kMaxEventsPerDispatch; ++handled) {
        ei_event* event = ei_get_event(m_context);
        if (event == nullptr) {
            break;
        }
        handleEvent(event);
        ei_event_unref(event);
    }
    return m_disconnected == 0 ? 1 : 0;
}

void WaylandEisInput::handleEvent(ei_event* p_event)
{
    const int type = ei_event_get_type(p_event);
    ei_device* device = nullptr;
    Device* record = nullptr;
    if (type >= VEK_EIS_EVENT_DEVICE_ADDED && type <= VEK_EIS_EVENT_KEYBOARD_MODIFIERS) {
        device = ei_event_get_device(p_event);
        auto found = m_devices.find(device);
        if (found != m_devices.end()) {
            record = found->m_second;
        }
    }
    switch (type) {
    case VEK_EIS_EVENT_DISCONNECT:
        m_disconnected = 1;
        break;
    case VEK_EIS_EVENT_SEAT_ADDED: {
        ei_seat* seat = ei_event_get_seat(p_event);
        const bool_t keyboard = (m_capabilities & VEK_EIS_BIND_KEYBOARD) != 0 ? 1 : 0;
        const bool_t pointer = (m_capabilities & VEK_EIS_BIND_POINTER) != 0 ? 1 : 0;
        if (seat == nullptr) {
            break;
        }
        if (pointer != 0 && keyboard != 0) {
            ei_seat_bind_capabilities(seat, VEK_EIS_CAPABILITY_POINTER, VEK_EIS_CAPABILITY_POINTER_ABSOLUTE,
                                      VEK_EIS_CAPABILITY_BUTTON, VEK_EIS_CAPABILITY_SCROLL,
                                      VEK_EIS_CAPABILITY_KEYBOARD, nullptr);
        } else if (pointer != 0) {
            ei_seat_bind_capabilities(seat, VEK_EIS_CAPABILITY_POINTER, VEK_EIS_CAPABILITY_POINTER_ABSOLUTE,
                                      VEK_EIS_CAPABILITY_BUTTON, VEK_EIS_CAPABILITY_SCROLL, nullptr);
        } else if (keyboard != 0) {
            ei_seat_bind_capabilities(seat, VEK_EIS_CAPABILITY_KEYBOARD, nullptr);
        }
        break;
    }
    case VEK_EIS_EVENT_DEVICE_ADDED:
        if (record == nullptr && device != nullptr) {
            addDevice(device);
        }
        break;
    case VEK_EIS_EVENT_DEVICE_REMOVED:
        if (record != nullptr) {
            record->emulating = 0;
            destroyRecord(record);
            ei_device_unref(device);
            m_devices.remove(device);
        }
        break;
    case VEK_EIS_EVENT_DEVICE_PAUSED:
        if (record != nullptr) {
            if (record->emulating != 0) {
                ei_device_stop_emulating(device);
            }
            record->emulating = 0;
            record->pressedKeys.clear();
            record->pressedButtons.clear();
            if (record->state != nullptr) {
                // All keys up, no modifiers.
                VEK_XKBCOMMON(xkb_state_unref)(record->state);
                record->state = VEK_XKBCOMMON(xkb_state_new)(record->keymap);
            }
        }
        break;
    case VEK_EIS_EVENT_DEVICE_RESUMED:
        if (record != nullptr) {
            record->emulating = 1;
            ++m_emulationSequence;
            ei_device_start_emulating(device, m_emulationSequence);
        }
        break;
    case VEK_EIS_EVENT_KEYBOARD_MODIFIERS:
        if (record != nullptr && record->state != nullptr) {
            VEK_XKBCOMMON(xkb_state_update_mask)(record->state, ei_event_keyboard_get_xkb_mods_depressed(p_event),
                                                 ei_event_keyboard_get_xkb_mods_latched(p_event),
                                                 ei_event_keyboard_get_xkb_mods_locked(p_event), 0, 0,
                                                 ei_event_keyboard_get_xkb_group(p_event));
        }
        break;
    default:
        break;
    }
}

void WaylandEisInput::addDevice(ei_device* p_device)
{
    Device* record = new Device();
    if (ei_device_has_capability(p_device, VEK_EIS_CAPABILITY_KEYBOARD) && m_deviceXkbContext != nullptr) {
        record->keymap = compileDeviceKeymap(p_device);
        if (record->keymap != nullptr) {
            record->state = VEK_XKBCOMMON(xkb_state_new)(record->keymap);
        }
    }
    m_devices.insert(ei_device_ref(p_device), record);
    if (ei_device_has_capability(p_device, VEK_EIS_CAPABILITY_POINTER_ABSOLUTE)) {
        logPointerRegions(p_device);
    }
}

void WaylandEisInput::logPointerRegions(ei_device* p_device)
{
    for (size_t index = 0;; ++index) {
        ei_region* region = ei_device_get_region(p_device, index);
        if (region == nullptr) {
            return;
        }
        const char* mapping = ei_region_get_mapping_id != nullptr ? ei_region_get_mapping_id(region) : nullptr;
        VEK_LOG_INFO("EIS pointer region: %u,%u %ux%u mapping:%s", ei_region_get_x(region), ei_region_get_y(region),
                     ei_region_get_width(region), ei_region_get_height(region), mapping != nullptr ? mapping : "");
    }
}

// The keymap is copied into a buffer one byte longer that ends in a NUL, so
// a text without one is never read past its end. A file shorter than the
// size it claims is refused before it is mapped: the mapping would fault
// past the file's end.
xkb_keymap* WaylandEisInput::compileDeviceKeymap(ei_device* p_device)
{
    ei_keymap* keymap = ei_device_keyboard_get_keymap(p_device);
    if (keymap == nullptr || ei_keymap_get_type(keymap) != kXkbKeymapType) {
        return nullptr;
    }
    const size_t size = ei_keymap_get_size(keymap);
    if (size == 0 || size > kMaxKeymapSize) {
        return nullptr;
    }
    const int fd = ei_keymap_get_fd(keymap);
    struct stat file = {};
    if (fd < 0 || fstat(fd, &file) != 0 || file.st_size < 0 || size_t(file.st_size) < size) {
        return nullptr;
    }
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    char* text = new char[size + 1];
    std::memcpy(text, mapped, size);
    text[size] = '\0';
    xkb_keymap* compiled = VEK_XKBCOMMON(xkb_keymap_new_from_string)(m_deviceXkbContext, text,
                                                                     XKB_KEYMAP_FORMAT_TEXT_V1,
                                                                     XKB_KEYMAP_COMPILE_NO_FLAGS);
    delete[] text;
    munmap(mapped, size);
    return compiled;
}

void WaylandEisInput::destroyRecord(Device* p_record)
{
    if (p_record->state != nullptr) {
        VEK_XKBCOMMON(xkb_state_unref)(p_record->state);
    }
    if (p_record->keymap != nullptr) {
        VEK_XKBCOMMON(xkb_keymap_unref)(p_record->keymap);
    }
    delete p_record;
}

ei_device* WaylandEisInput::findEmulatingDevice(int p_capability, bool_t p_needState, Device** p_record)
{
    for (auto& entry : m_devices) {
        Device* record = entry.m_second;
        if (record->emulating == 0 || !ei_device_has_capability(entry.m_first, p_capability) ||
            (p_needState != 0 && record->state == nullptr)) {
            continue;
        }
        if (p_record != nullptr) {
            *p_record = record;
        }
        return entry.m_first;
    }
    return nullptr;
}

bool_t WaylandEisInput::finishEmission(ei_device* p_device)
{
    ei_device_frame(p_device, ei_now(m_context));
    return dispatch();
}

bool_t WaylandEisInput::sendKeyboardKey(uint32_t p_keycode, bool_t p_pressed)
{
    if (dispatch() == 0) {
        return 0;
    }
    Device* record = nullptr;
    ei_device* device = findEmulatingDevice(VEK_EIS_CAPABILITY_KEYBOARD, 1, &record);
    if (device == nullptr) {
        return 0;
    }
    const bool_t held = record->pressedKeys.contains(p_keycode);
    if ((p_pressed != 0) == (held != 0)) {
        return 1;
    }
    ei_device_keyboard_key(device, p_keycode, p_pressed != 0);
    xkb_state_update_key(record->state, p_keycode + 8, p_pressed != 0 ? XKB_KEY_DOWN : XKB_KEY_UP);
    if (p_pressed != 0) {
        record->pressedKeys.pushBack(p_keycode);
    } else {
        record->pressedKeys.remove(p_keycode);
    }
    return finishEmission(device);
}

xkb_keymap* WaylandEisInput::getKeyboardKeymap()
{
    Device* record = nullptr;
    return findEmulatingDevice(VEK_EIS_CAPABILITY_KEYBOARD, 1, &record) != nullptr ? record->keymap : nullptr;
}

xkb_state* WaylandEisInput::getKeyboardState()
{
    Device* record = nullptr;
    return findEmulatingDevice(VEK_EIS_CAPABILITY_KEYBOARD, 1, &record) != nullptr ? record->state : nullptr;
}

}  // namespace vek
