// The display's input simulation: pointer motion, buttons, the wheel, named
// keys and typed characters, sent through the emulated-input connection or
// the portal's input methods (the notification layer at the end).
#include "vek_system/wayland/vek_wayland_system_display.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/system/vek_system_key_names.h"
#include "vek_system/display/vek_injected_key_names.h"
#include "vek_system/wayland/vek_wayland_eis_input.h"
#include "vek_system/wayland/vek_wayland_key_search.h"

namespace vek {

namespace {

// Linux input codes of the three mouse buttons.
constexpr int32_t kSimulatedLeftButton = 0x110;
constexpr int32_t kSimulatedRightButton = 0x111;
constexpr int32_t kSimulatedMiddleButton = 0x112;

bool_t isSimulatedModifier(uint32_t p_key)
{
    return (p_key >= VEK_SYSTEM_KEY_SHIFT && p_key <= VEK_SYSTEM_KEY_MENU) ||
                   (p_key >= VEK_SYSTEM_KEY_L_SHIFT && p_key <= VEK_SYSTEM_KEY_R_MENU)
               ? 1
               : 0;
}

bool_t simulateNamedKey(WaylandSystemDisplay& p_display, const char* p_name, bool_t p_keyPress)
{
    return p_display.simulateKeyStateInternal(String(p_name), p_keyPress, VEK_KEYBOARD_SECTION_DEFAULT, 1);
}

// Needed: presses the group's key unless the group is held. Not needed:
// releases every held key of the group. True when all of it was sent.
bool_t applyModifierGroup(WaylandSystemDisplay& p_display, uint32_t p_group, bool_t p_needed)
{
    const WaylandModifierGroup& group = vek_getWaylandModifierGroup(p_group);
    if (p_needed) {
        return p_display.isModifierGroupHeld(p_group) ? 1 : simulateNamedKey(p_display, group.m_pressedName, 1);
    }
    bool_t released = 1;
    for (uint32_t i = 0; i < group.m_count; ++i) {
        if (p_display.m_simulatedKeyStates[group.m_keys[i]] != 0 &&
            !simulateNamedKey(p_display, vek_getSystemKeyName(group.m_keys[i]), 0)) {
            released = 0;
        }
    }
    return released;
}

// The states of the group's keys, in group order.
struct ModifierGroupStates {
    uint8_t m_states[3];
};

ModifierGroupStates rememberModifierGroup(const WaylandSystemDisplay& p_display, uint32_t p_group)
{
    const WaylandModifierGroup& group = vek_getWaylandModifierGroup(p_group);
    ModifierGroupStates remembered = {};
    for (uint32_t i = 0; i < group.m_count; ++i) {
        remembered.m_states[i] = p_display.m_simulatedKeyStates[group.m_keys[i]];
    }
    return remembered;
}

// Sends each key of the group whose state differs from the remembered one.
bool_t restoreModifierGroup(WaylandSystemDisplay& p_display, uint32_t p_group, const ModifierGroupStates& p_remembered)
{
    const WaylandModifierGroup& group = vek_getWaylandModifierGroup(p_group);
    bool_t restored = 1;
    for (uint32_t i = 0; i < group.m_count; ++i) {
        const uint8_t state = p_remembered.m_states[i];
        if (p_display.m_simulatedKeyStates[group.m_keys[i]] != state &&
            !simulateNamedKey(p_display, vek_getSystemKeyName(group.m_keys[i]), state != 0 ? 1 : 0)) {
            restored = 0;
        }
    }
    return restored;
}

// A press and a release of p_keysym; both are sent.
bool_t sendKeysymKeystroke(WaylandSystemDisplay& p_display, uint32_t p_keysym)
{
    const bool_t pressed = p_display.notifyKeyboardKeysym(p_keysym, 1);
    const bool_t released = p_display.notifyKeyboardKeysym(p_keysym, 0);
    return pressed && released ? 1 : 0;
}

// The keysym of a typed code point: Latin-1 as itself, the rest of Unicode
// as its Unicode keysym, control characters none (0).
uint32_t keysymOfTypedCharacter(uint32_t p_codePoint)
{
    if ((p_codePoint >= 0x20 && p_codePoint <= 0x7E) || (p_codePoint >= 0xA0 && p_codePoint <= 0xFF)) {
        return p_codePoint;
    }
    if (p_codePoint >= 0x100 && p_codePoint <= 0x10FFFF) {
        return p_codePoint + 0x01000000;
    }
    return 0;
}

void warnUnsentKey(const String& p_character, bool_t p_keyPress, KeyboardSectionEnum p_section, bool_t p_special)
{
    VEK_LOG_WARN("Unable to send Wayland keyboard input with {character: %s, keyPress: %s, section: %s, special: %s}",
                 p_character.getData(), p_keyPress ? "TRUE" : "FALSE",
                 p_section != VEK_KEYBOARD_SECTION_DEFAULT ? "TRUE" : "FALSE", p_special ? "TRUE" : "FALSE");
}

void addPortalArgument(WaylandSystemDisplay::PortalArguments& p_arguments, const String& p_text)
{
    p_arguments.m_values[p_arguments.m_count++].m_text = p_text;
}

void addPortalArgument(WaylandSystemDisplay::PortalArguments& p_arguments, double p_value)
{
    p_arguments.m_values[p_arguments.m_count++].m_double = p_value;
}

void addPortalArgument(WaylandSystemDisplay::PortalArguments& p_arguments, int64_t p_value)
{
    p_arguments.m_values[p_arguments.m_count++].m_integer = p_value;
}

// The portal's input method p_method with the arguments in order.
template <class... A>
bool_t callPortalInputMethod(WaylandSystemDisplay& p_display, const char* p_method, const char* p_signature,
                             const A&... p_arguments)
{
    WaylandSystemDisplay::PortalArguments arguments = {};
    (addPortalArgument(arguments, p_arguments), ...);
    return p_display.callRemoteDesktopPortal(p_method, p_signature, arguments);
}

}  // namespace

bool_t WaylandSystemDisplay::setPointerPosition(const Vector2<double>& p_position)
{
    m_stateMutex.lock();
    const bool_t sent = notifyPointerMotionAbsolute(p_position.x, p_position.y);
    if (sent) {
        m_pointerPosition = p_position;
        m_pointerPositionKnown = 1;
    }
    m_stateMutex.unlock();
    return sent;
}

// A relative motion moves the stored position only once it is known.
bool_t WaylandSystemDisplay::simulateMouseMovement(const Vector2<double>& p_move, bool_t p_absolute)
{
    m_stateMutex.lock();
    bool_t sent = 0;
    if (p_absolute) {
        sent = setPointerPosition(p_move);
    } else {
        sent = notifyPointerMotionRelative(p_move.x, p_move.y);
        if (sent && m_pointerPositionKnown) {
            m_pointerPosition = m_pointerPosition + p_move;
        }
    }
    m_stateMutex.unlock();
    return sent;
}

// Left, middle, right; the first change that fails ends the call.
bool_t WaylandSystemDisplay::simulateMouseButtons(InputPressStateEnum p_left, InputPressStateEnum p_middle,
                                                  InputPressStateEnum p_right)
{
    const InputPressStateEnum states[] = {p_left, p_middle, p_right};
    const int32_t buttons[] = {kSimulatedLeftButton, kSimulatedMiddleButton, kSimulatedRightButton};
    for (uint32_t i = 0; i < 3; ++i) {
        if (states[i] != VEK_INPUT_PRESS_STATE_PRESS && states[i] != VEK_INPUT_PRESS_STATE_RELEASE) {
            continue;
        }
        if (!notifyPointerButton(buttons[i], states[i] == VEK_INPUT_PRESS_STATE_PRESS ? 1 : 0)) {
            return 0;
        }
    }
    return 1;
}

// Always the vertical axis.
bool_t WaylandSystemDisplay::simulateMouseWheel(int32_t p_steps)
{
    return p_steps == 0 ? 1 : notifyPointerAxisDiscrete(0, p_steps);
}

bool_t WaylandSystemDisplay::simulateKeyState(const String& p_character, bool_t p_keyPress,
                                              KeyboardSectionEnum p_section, bool_t p_special)
{
    m_stateMutex.lock();
    const bool_t sent = simulateKeyStateInternal(p_character, p_keyPress, p_section, p_special);
    m_stateMutex.unlock();
    return sent;
}

// The section only shows in the warning.
bool_t WaylandSystemDisplay::simulateKeyStateInternal(const String& p_character, bool_t p_keyPress,
                                                      KeyboardSectionEnum p_section, bool_t p_special)
{
    if (p_special) {
        const SystemKeyEnum key = vek_findInjectedKeyByName(p_character);
        const uint32_t keysym = vek_getWaylandKeysymOfSystemKey(key);
        if (keysym == 0) {
            warnUnsentKey(p_character, p_keyPress, p_section, p_special);
            return 0;
        }
        xkb_keymap* keymap = m_eisInput != nullptr ? m_eisInput->getKeyboardKeymap() : m_xkbKeymap;
        xkb_state* state = m_eisInput != nullptr ? m_eisInput->getKeyboardState() : m_xkbState;
        WaylandKeyLookup found = {};
        bool_t sent = 0;
        if (findKeycodeForKeysym(keymap, state, keysym, found, 0)) {
            sent = notifyKeyboardKeycode(found.m_keycode - 8, p_keyPress);
        }
        if (!sent) {
            sent = notifyKeyboardKeysym(keysym, p_keyPress);
        }
        if (!sent) {
            return 0;
        }
        if (isSimulatedModifier(key)) {
            m_simulatedKeyStates[key] = p_keyPress ? 1 : 0;
            if (!p_keyPress) {
                m_pressedCharacters.clear();
                m_tappedCharacters.clear();
            }
        }
        return 1;
    }

    Array<wchar_t> codePoints;
    const wchar_t* first = p_character.toWide(codePoints);
    if (first == nullptr || first[0] == 0) {
        return 0;
    }
    const uint32_t keysym = keysymOfTypedCharacter(static_cast<uint32_t>(first[0]));
    bool_t repeated = 0;
    bool_t tapped = 0;
    if (p_keyPress) {
        repeated = m_pressedCharacters.contains(p_character);
        if (!repeated) {
            m_pressedCharacters.insert(p_character, 1);
        }
    } else {
        m_pressedCharacters.remove(p_character);
        tapped = m_tappedCharacters.remove(p_character);
    }
    if (keysym == 0) {
        warnUnsentKey(p_character, p_keyPress, p_section, p_special);
        return 0;
    }
    if (tapped) {
        return 1;
    }
    if (m_eisInput != nullptr || (p_keyPress && repeated)) {
        return p_keyPress ? sendKeysymKeystroke(*this, keysym) : 1;
    }
    WaylandKeyLookup found = {};
    if (!findKeycodeForKeysym(m_xkbKeymap, m_xkbState, keysym, found, 0)) {
        return p_keyPress ? sendKeysymKeystroke(*this, keysym) : 1;
    }

    ModifierGroupStates remembered[kWaylandModifierGroupCount];
    for (uint32_t group = 0; group < kWaylandModifierGroupCount; ++group) {
        remembered[group] = rememberModifierGroup(*this, group);
    }
    const bool_t shiftApplied = applyModifierGroup(*this, VEK_WAYLAND_MODIFIER_GROUP_SHIFT, found.m_needsShift);
    const bool_t controlApplied = applyModifierGroup(*this, VEK_WAYLAND_MODIFIER_GROUP_CONTROL, found.m_needsControl);
    const bool_t altApplied = applyModifierGroup(*this, VEK_WAYLAND_MODIFIER_GROUP_ALT, found.m_needsMod1);
    const bool_t altGrApplied = applyModifierGroup(*this, VEK_WAYLAND_MODIFIER_GROUP_ALTGR, found.m_needsMod5);
    bool_t sent = 0;
    if (shiftApplied && controlApplied && altApplied && altGrApplied) {
        // A shifted press goes as a keysym keystroke, so its release is
        // answered from the tapped map.
        if (p_keyPress && found.m_needsShift) {
            sent = sendKeysymKeystroke(*this, keysym);
            if (sent) {
                m_tappedCharacters.insert(p_character, 1);
            }
        } else {
            sent = notifyKeyboardKeycode(found.m_keycode - 8, p_keyPress);
        }
    }
    // Releasing a modifier here empties both character maps.
    for (uint32_t group = kWaylandModifierGroupCount; group-- > 0;) {
        restoreModifierGroup(*this, group, remembered[group]);
    }
    return sent;
}

bool_t WaylandSystemDisplay::isModifierGroupHeld(uint32_t p_group) const
{
    const WaylandModifierGroup& group = vek_getWaylandModifierGroup(p_group);
    for (uint32_t i = 0; i < group.m_count; ++i) {
        if (m_simulatedKeyStates[group.m_keys[i]] != 0) {
            return 1;
        }
    }
    return 0;
}

// The portal is not part of this build.
bool_t WaylandSystemDisplay::callRemoteDesktopPortal(const char*, const char*, const PortalArguments&)
{
    return 0;
}

// Each notification: the emulated-input connection when there is one, else
// the portal on the private display, else nothing is sent.
bool_t WaylandSystemDisplay::notifyPointerMotionAbsolute(double p_x, double p_y)
{
    m_stateMutex.lock();
    bool_t sent = 0;
    if (m_eisInput != nullptr) {
        sent = m_eisInput->notifyPointerMotionAbsolute(*this, p_x, p_y);
    } else if (m_privateDisplay) {
        sent = callPortalInputMethod(*this, "NotifyPointerMotionAbsolute", "sdd", m_portalSessionHandle, p_x, p_y);
    }
    m_stateMutex.unlock();
    return sent;
}

bool_t WaylandSystemDisplay::notifyPointerMotionRelative(double p_dx, double p_dy)
{
    m_stateMutex.lock();
    bool_t sent = 0;
    if (m_eisInput != nullptr) {
        sent = m_eisInput->notifyPointerMotionRelative(*this, p_dx, p_dy);
    } else if (m_privateDisplay) {
        sent = callPortalInputMethod(*this, "NotifyPointerMotionRelative", "dd", p_dx, p_dy);
    }
    m_stateMutex.unlock();
    return sent;
}

bool_t WaylandSystemDisplay::notifyPointerButton(int32_t p_button, bool_t p_pressed)
{
    m_stateMutex.lock();
    bool_t sent = 0;
    if (m_eisInput != nullptr) {
        sent = m_eisInput->notifyPointerButton(*this, p_button, p_pressed);
    } else if (m_privateDisplay) {
        sent = callPortalInputMethod(*this, "NotifyPointerButton", "ib", int64_t(p_button),
                                     int64_t(p_pressed ? 1 : 0));
    }
    m_stateMutex.unlock();
    return sent;
}

bool_t WaylandSystemDisplay::notifyPointerAxisDiscrete(uint32_t p_axis, int32_t p_steps)
{
    m_stateMutex.lock();
    bool_t sent = 0;
    if (m_eisInput != nullptr) {
        sent = m_eisInput->notifyPointerAxisDiscrete(*this, p_axis, p_steps);
    } else if (m_privateDisplay) {
        sent = callPortalInputMethod(*this, "NotifyPointerAxisDiscrete", "ui", int64_t(p_axis), int64_t(p_steps));
    }
    m_stateMutex.unlock();
    return sent;
}

bool_t WaylandSystemDisplay::notifyKeyboardKeycode(uint32_t p_keycode, bool_t p_pressed)
{
    m_stateMutex.lock();
    bool_t sent = 0;
    if (m_eisInput != nullptr) {
        sent = m_eisInput->notifyKeyboardKeycode(*this, p_keycode, p_pressed);
    } else if (m_privateDisplay) {
        sent = callPortalInputMethod(*this, "NotifyKeyboardKeycode", "ub", int64_t(p_keycode),
                                     int64_t(p_pressed ? 1 : 0));
    }
    m_stateMutex.unlock();
    return sent;
}

bool_t WaylandSystemDisplay::notifyKeyboardKeysym(uint32_t p_keysym, bool_t p_pressed)
{
    m_stateMutex.lock();
    bool_t sent = 0;
    if (m_eisInput != nullptr) {
        sent = m_eisInput->notifyKeyboardKeysym(*this, p_keysym, p_pressed);
    } else if (m_privateDisplay) {
        sent = callPortalInputMethod(*this, "NotifyKeyboardKeysym", "ub", int64_t(p_keysym),
                                     int64_t(p_pressed ? 1 : 0));
    }
    m_stateMutex.unlock();
    return sent;
}

}  // namespace vek
