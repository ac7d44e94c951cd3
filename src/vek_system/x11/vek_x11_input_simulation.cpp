// The display's input injection through XTest on its own connection: pointer
// motion, buttons, the wheel, named keys and typed characters with the
// Shift, Control and AltGr keys they need.
#include "vek_system/x11/vek_x11_system_display.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_system/display/vek_injected_key_names.h"
#include "vek_system/x11/vek_keysym_unicode_table.h"
#include "vek_system/x11/vek_x11_cursors.h"
#include "vek_system/x11/vek_x11_keys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace vek {

namespace {

// Latin-1 as itself, then the table's pair, then the Unicode keysym; 0 for
// control characters. Where the table pairs the code point with several
// keysyms the lowest is taken: the legacy sets come before the dead and
// keypad keysyms.
uint32_t keysymOfInjectedCharacter(uint32_t p_codePoint)
{
    if ((p_codePoint >= 0x20 && p_codePoint <= 0x7E) || (p_codePoint >= 0xA0 && p_codePoint <= 0xFF)) {
        return p_codePoint;
    }
    for (uint32_t i = 0; i < keysymUnicodeTableSize; ++i) {
        if (keysymUnicodeTable[i].m_codePoint == p_codePoint) {
            return keysymUnicodeTable[i].m_keysym;
        }
    }
    if (p_codePoint >= 0x100 && p_codePoint <= 0xFFFFFF) {
        return p_codePoint + 0x1000000;
    }
    return 0;
}

const char* injectedFlagText(bool_t p_flag)
{
    return p_flag ? "TRUE" : "FALSE";
}

void warnUninjectedKey(const String& p_key, bool_t p_keyPress, KeyboardSectionEnum p_section, bool_t p_special)
{
    VEK_LOG_WARN("Unable to send input with {character: %s, keyPress: %s, section: %s, special: %s}",
                 p_key.getData(), injectedFlagText(p_keyPress), injectedFlagText(p_section != VEK_KEYBOARD_SECTION_DEFAULT),
                 injectedFlagText(p_special));
}

// The modifier state that gives p_keysym on p_keycode: the first of Shift,
// Mod1 and Mod5 that does, else 0 (also when there is no keyboard description).
unsigned int findRequiredModifiers(Display* p_display, KeyCode p_keycode, uint32_t p_keysym)
{
    XkbDescPtr keyboard = XkbGetKeyboard(p_display, XkbAllComponentsMask, XkbUseCoreKbd);
    if (keyboard == nullptr) {
        return 0;
    }
    const unsigned int candidates[] = {ShiftMask, Mod1Mask, Mod5Mask};
    unsigned int required = 0;
    for (const unsigned int candidate : candidates) {
        unsigned int consumed = 0;
        KeySym keysym = NoSymbol;
        if (XkbTranslateKeyCode(keyboard, p_keycode, candidate, &consumed, &keysym) && keysym == p_keysym) {
            required = candidate;
            break;
        }
    }
    XkbFreeKeyboard(keyboard, XkbAllComponentsMask, True);
    return required;
}

void injectNamedKey(X11SystemDisplay& p_display, const char* p_name, bool_t p_keyPress)
{
    p_display.simulateKeyState(String(p_name), p_keyPress, VEK_KEYBOARD_SECTION_DEFAULT, 1);
}

// Not required: releases the held ones of the left and the right key.
// Required: presses the right key unless it is held.
void adjustInjectedModifier(X11SystemDisplay& p_display, bool_t p_required, bool_t p_leftDown, bool_t p_rightDown,
                            const char* p_leftName, const char* p_rightName)
{
    if (p_required) {
        if (!p_rightDown) {
            injectNamedKey(p_display, p_rightName, 1);
        }
        return;
    }
    if (p_leftDown) {
        injectNamedKey(p_display, p_leftName, 0);
    }
    if (p_rightDown) {
        injectNamedKey(p_display, p_rightName, 0);
    }
}

}  // namespace

// Left, middle, right; a request that fails ends the call unflushed.
bool_t X11SystemDisplay::simulateMouseButtons(InputPressStateEnum p_left, InputPressStateEnum p_middle,
                                              InputPressStateEnum p_right)
{
    if (!checkStarted()) {
        return 0;
    }
    const InputPressStateEnum states[] = {p_left, p_middle, p_right};
    for (uint32_t i = 0; i < 3; ++i) {
        if (states[i] != VEK_INPUT_PRESS_STATE_PRESS && states[i] != VEK_INPUT_PRESS_STATE_RELEASE) {
            continue;
        }
        const Bool pressed = states[i] == VEK_INPUT_PRESS_STATE_PRESS ? True : False;
        if (XTestFakeButtonEvent(m_display, i + 1, pressed, CurrentTime) == 0) {
            return 0;
        }
    }
    XFlush(m_display);
    return 1;
}

// A relative move starts from the pointer's root position.
bool_t X11SystemDisplay::simulateMouseMovement(const Vector2<double>& p_position, bool_t p_absolute)
{
    if (!checkStarted()) {
        return 0;
    }
    int x = vek_truncateX11Coordinate(p_position.x);
    int y = vek_truncateX11Coordinate(p_position.y);
    if (!p_absolute) {
        ::Window root = 0;
        ::Window child = 0;
        int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
        unsigned int mask = 0;
        XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rootX, &rootY, &windowX, &windowY,
                      &mask);
        x += rootX;
        y += rootY;
    }
    if (XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime) == 0) {
        return 0;
    }
    XFlush(m_display);
    return 1;
}

// Button 4 up, 5 down, one press and release per step.
bool_t X11SystemDisplay::simulateMouseWheel(int32_t p_steps)
{
    if (!checkStarted()) {
        return 0;
    }
    const unsigned int button = p_steps > 0 ? 4 : 5;
    const uint32_t count = p_steps < 0 ? 0u - static_cast<uint32_t>(p_steps) : static_cast<uint32_t>(p_steps);
    for (uint32_t i = 0; i < count; ++i) {
        XTestFakeButtonEvent(m_display, button, True, CurrentTime);
        XTestFakeButtonEvent(m_display, button, False, CurrentTime);
        XFlush(m_display);
    }
    return 1;
}

// The section only shows in the warning. A character's left-hand modifiers
// that had to go stay released; the right-hand ones are put back.
bool_t X11SystemDisplay::simulateKeyState(const String& p_key, bool_t p_keyPress, KeyboardSectionEnum p_section,
                                          bool_t p_special)
{
    if (!checkStarted()) {
        return 0;
    }
    if (p_special) {
        const uint32_t keysym = vek_getX11KeysymOfSystemKey(vek_findInjectedKeyByName(p_key));
        const KeyCode keycode = keysym != 0 ? XKeysymToKeycode(m_display, keysym) : 0;
        VEK_LOG_TRACE("special: TRUE, keyString: %s, keysym: 0x%X, keycode: 0x%X, keyPress: %s", p_key.getData(),
                      keysym, static_cast<uint32_t>(keycode), injectedFlagText(p_keyPress));
        if (keycode == 0) {
            warnUninjectedKey(p_key, p_keyPress, p_section, 1);
            return 0;
        }
        XTestFakeKeyEvent(m_display, keycode, p_keyPress ? True : False, CurrentTime);
        XFlush(m_display);
        return 1;
    }

    Array<wchar_t> codePoints;
    const wchar_t* text = p_key.toWide(codePoints);
    const uint32_t codePoint = text != nullptr ? static_cast<uint32_t>(text[0]) : 0;
    const uint32_t keysym = keysymOfInjectedCharacter(codePoint);
    const KeyCode keycode = keysym != 0 ? XKeysymToKeycode(m_display, keysym) : 0;
    if (keycode == 0) {
        warnUninjectedKey(p_key, p_keyPress, p_section, 0);
        return 0;
    }
    const unsigned int required = findRequiredModifiers(m_display, keycode, keysym);
    const bool_t shiftRequired = (required & ShiftMask) != 0 ? 1 : 0;
    const bool_t ctrlRequired = (required & ControlMask) != 0 ? 1 : 0;
    const bool_t altRequired = (required & Mod5Mask) != 0 ? 1 : 0;
    const bool_t leftShift = isKeyDown(VEK_SYSTEM_KEY_L_SHIFT);
    const bool_t leftControl = isKeyDown(VEK_SYSTEM_KEY_L_CONTROL);
    const bool_t leftMenu = isKeyDown(VEK_SYSTEM_KEY_L_MENU);
    const bool_t rightShift = isKeyDown(VEK_SYSTEM_KEY_R_SHIFT);
    const bool_t rightControl = isKeyDown(VEK_SYSTEM_KEY_R_CONTROL);
    const bool_t rightMenu = isKeyDown(VEK_SYSTEM_KEY_R_MENU);
    VEK_LOG_TRACE("keysym: 0x%X, shiftRequired: %s, ctrlRequired: %s, altRequired: %s, shiftCurrent: %s, "
                  "ctrlCurrent: %s, altCurrent: %s",
                  keysym, injectedFlagText(shiftRequired), injectedFlagText(ctrlRequired), injectedFlagText(altRequired),
                  injectedFlagText(rightShift), injectedFlagText(rightControl), injectedFlagText(rightMenu));
    adjustInjectedModifier(*this, shiftRequired, leftShift, rightShift, "LShift", "RShift");
    adjustInjectedModifier(*this, ctrlRequired, leftControl, rightControl, "LControl", "RControl");
    adjustInjectedModifier(*this, altRequired, leftMenu, rightMenu, "LMenu", "RMenu");
    VEK_LOG_TRACE("special: FALSE, keyString: %s, keysym: 0x%X, keycode: 0x%X, keyPress: %s", p_key.getData(),
                  keysym, static_cast<uint32_t>(keycode), injectedFlagText(p_keyPress));
    XTestFakeKeyEvent(m_display, keycode, p_keyPress ? True : False, CurrentTime);
    XFlush(m_display);
    if (shiftRequired != rightShift) {
        injectNamedKey(*this, "RShift", rightShift);
    }
    if (ctrlRequired != rightControl) {
        injectNamedKey(*this, "RControl", rightControl);
    }
    if (altRequired != rightMenu) {
        injectNamedKey(*this, "RMenu", rightMenu);
    }
    return 1;
}

}  // namespace vek
