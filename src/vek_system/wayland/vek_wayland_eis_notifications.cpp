// The emulated-input forms of the display's notifications: absolute motion
// through the region that shows the captured screen, relative motion,
// buttons, discrete scroll, key codes and keysyms with their modifiers.
// Each event sent is closed by a frame and a dispatch.
#include "vek_system/wayland/vek_wayland_eis_input.h"

#include "vek_system/wayland/vek_wayland_key_search.h"
#include "vek_system/wayland/vek_wayland_system_display.h"

#include <cstring>

namespace vek {

namespace {

// One wheel step in libei's discrete scroll units.
constexpr int32_t kScrollUnitsPerStep = 120;
// The most steps whose units still fit in int32.
constexpr int32_t kMaxScrollSteps = 17895697;

// The region of an emulating absolute pointer that shows the captured screen.
struct PointerTarget {
    ei_device* m_device = nullptr;
    ei_region* m_region = nullptr;
    const char* m_mapping = nullptr;  // the first match's mapping id, null when none
};

}  // namespace

bool_t WaylandEisInput::notifyPointerMotionAbsolute(WaylandSystemDisplay& p_display, double p_x, double p_y)
{
    p_display.m_screenCastMutex.lock();
    const uint32_t width = p_display.m_screenCastWidth.load();
    const uint32_t height = p_display.m_screenCastHeight.load();
    p_display.m_screenCastMutex.unlock();
    if (width == 0 || height == 0 || dispatch() == 0) {
        return 0;
    }
    // A region matches by its mapping id when both it and the display name
    // one, else by its rectangle. A later match naming another mapping than
    // the first makes the target ambiguous.
    const String& wanted = p_display.m_eisPointerRegionMapping;
    const Vector2<int32_t>& position = p_display.m_eisPointerRegionPosition;
    const Vector2<int32_t>& size = p_display.m_eisPointerRegionSize;
    PointerTarget target;
    for (auto& entry : m_devices) {
        if (entry.m_second->emulating == 0 ||
            !ei_device_has_capability(entry.m_first, VEK_EIS_CAPABILITY_POINTER_ABSOLUTE)) {
            continue;
        }
        for (size_t index = 0;; ++index) {
            ei_region* region = ei_device_get_region(entry.m_first, index);
            if (region == nullptr) {
                break;
            }
            const char* mapping = ei_region_get_mapping_id != nullptr ? ei_region_get_mapping_id(region) : nullptr;
            bool_t matches = 0;
            if (!wanted.isEmpty() && mapping != nullptr) {
                matches = wanted == mapping ? 1 : 0;
            } else {
                matches = int64_t(ei_region_get_x(region)) == position.x &&
                                  int64_t(ei_region_get_y(region)) == position.y &&
                                  int64_t(ei_region_get_width(region)) == size.x &&
                                  int64_t(ei_region_get_height(region)) == size.y
                              ? 1
                              : 0;
            }
            if (matches == 0) {
                continue;
            }
            if (target.m_region == nullptr) {
                target.m_device = entry.m_first;
                target.m_region = region;
                target.m_mapping = mapping;
            } else if (mapping != nullptr && target.m_mapping != nullptr && target.m_mapping[0] != '\0' &&
                       std::strcmp(mapping, target.m_mapping) != 0) {
                return 0;
            }
        }
    }
    if (target.m_region == nullptr) {
        return 0;
    }
    // Clamped into the screen; a NaN goes to its left or top edge.
    const double lastX = double(width - 1);
    const double lastY = double(height - 1);
    double dx = p_x - double(position.x);
    double dy = p_y - double(position.y);
    dx = dx > 0 ? (dx < lastX ? dx : lastX) : 0;
    dy = dy > 0 ? (dy < lastY ? dy : lastY) : 0;
    ei_device_pointer_motion_absolute(
        target.m_device, double(ei_region_get_x(target.m_region)) + dx * ei_region_get_width(target.m_region) / width,
        double(ei_region_get_y(target.m_region)) + dy * ei_region_get_height(target.m_region) / height);
    return finishEmission(target.m_device);
}

bool_t WaylandEisInput::notifyPointerMotionRelative(WaylandSystemDisplay&, double p_dx, double p_dy)
{
    if (dispatch() == 0) {
        return 0;
    }
    ei_device* device = findEmulatingDevice(VEK_EIS_CAPABILITY_POINTER, 0);
    if (device == nullptr) {
        return 0;
    }
    ei_device_pointer_motion(device, p_dx, p_dy);
    return finishEmission(device);
}

bool_t WaylandEisInput::notifyPointerButton(WaylandSystemDisplay&, int32_t p_button, bool_t p_pressed)
{
    if (dispatch() == 0) {
        return 0;
    }
    Device* record = nullptr;
    ei_device* device = findEmulatingDevice(VEK_EIS_CAPABILITY_BUTTON, 0, &record);
    if (device == nullptr) {
        return 0;
    }
    const unsigned int button = static_cast<unsigned int>(p_button);
    const bool_t held = record->pressedButtons.contains(button);
    if ((p_pressed != 0) == (held != 0)) {
        return 1;
    }
    ei_device_button_button(device, button, p_pressed != 0);
    if (p_pressed != 0) {
        record->pressedButtons.pushBack(button);
    } else {
        record->pressedButtons.remove(button);
    }
    return finishEmission(device);
}

bool_t WaylandEisInput::notifyPointerAxisDiscrete(WaylandSystemDisplay&, uint32_t p_axis, int32_t p_steps)
{
    if (dispatch() == 0 || p_steps < -kMaxScrollSteps || p_steps > kMaxScrollSteps || p_axis > 1) {
        return 0;
    }
    ei_device* device = findEmulatingDevice(VEK_EIS_CAPABILITY_SCROLL, 0);
    if (device == nullptr) {
        return 0;
    }
    const int32_t units = p_steps * kScrollUnitsPerStep;
    if (p_axis == 0) {
        ei_device_scroll_discrete(device, 0, units);
    } else {
        ei_device_scroll_discrete(device, units, 0);
    }
    return finishEmission(device);
}

bool_t WaylandEisInput::notifyKeyboardKeycode(WaylandSystemDisplay&, uint32_t p_keycode, bool_t p_pressed)
{
    return sendKeyboardKey(p_keycode, p_pressed);
}

// A press presses the modifiers the key needs that are not held, releases
// the key when it was held and leaves it pressed, then releases those
// modifiers, whether their press worked or not; its later release comes
// with the release call.
bool_t WaylandEisInput::notifyKeyboardKeysym(WaylandSystemDisplay& p_display, uint32_t p_keysym, bool_t p_pressed)
{
    if (dispatch() == 0) {
        return 0;
    }
    WaylandKeyLookup found = {};
    if (findKeycodeForKeysym(getKeyboardKeymap(), getKeyboardState(), p_keysym, found, 1) == 0) {
        return 0;
    }
    const uint32_t keycode = found.m_keycode - 8;
    if (p_pressed == 0) {
        return sendKeyboardKey(keycode, 0);
    }
    bool_t needs[kWaylandModifierGroupCount] = {};
    needs[VEK_WAYLAND_MODIFIER_GROUP_SHIFT] = found.m_needsShift;
    needs[VEK_WAYLAND_MODIFIER_GROUP_CONTROL] = found.m_needsControl;
    needs[VEK_WAYLAND_MODIFIER_GROUP_ALT] = found.m_needsMod1;
    needs[VEK_WAYLAND_MODIFIER_GROUP_ALTGR] = found.m_needsMod5;
    bool_t tried[kWaylandModifierGroupCount] = {};
    bool_t ok = 1;
    for (uint32_t group = 0; group < kWaylandModifierGroupCount; ++group) {
        if (needs[group] != 0 && p_display.isModifierGroupHeld(group) == 0) {
            tried[group] = 1;
            if (p_display.simulateKeyStateInternal(String(vek_getWaylandModifierGroup(group).m_pressedName), 1,
                                                   VEK_KEYBOARD_SECTION_DEFAULT, 1) == 0) {
                ok = 0;
            }
        }
    }
    if (ok != 0) {
        const bool_t released = sendKeyboardKey(keycode, 0);
        const bool_t pressed = sendKeyboardKey(keycode, 1);
        ok = released != 0 && pressed != 0 ? 1 : 0;
    }
    for (uint32_t group = kWaylandModifierGroupCount; group-- > 0;) {
        if (tried[group] != 0 &&
            p_display.simulateKeyStateInternal(String(vek_getWaylandModifierGroup(group).m_pressedName), 0,
                                               VEK_KEYBOARD_SECTION_DEFAULT, 1) == 0) {
            ok = 0;
        }
    }
    return ok;
}

}  // namespace vek
