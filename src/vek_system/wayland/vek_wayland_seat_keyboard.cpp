// The seat's keyboard: the compositor's keymap with its state and the
// locale's compose state, the window with the focus, the down table of the
// system keys, the key text given to an open text-input session, the
// composition shortcuts, and the arming of the key repeat that handleEvents
// delivers.
#include "vek_common/os/vek_environment.h"
#include "vek_common/system/vek_native_text_input.h"
#include "vek_system/wayland/vek_wayland_keys.h"
#include "vek_system/wayland/vek_wayland_seat.h"

#include <cerrno>
#include <cstring>

#include <sys/timerfd.h>
#include <unistd.h>

namespace vek {

namespace {

// The largest keymap taken from the compositor, in bytes.
constexpr uint32_t kMaxKeymapSize = 16777216;

// The keymap of p_fd's first p_size bytes, compiled from a copy that ends
// in a NUL: a text without one is never read past its end. The bytes are
// read rather than mapped: a file shorter than p_size gives a short read
// (refused), where a mapping would fault past the file's end. Null when
// the bytes cannot be read or compiled.
xkb_keymap* compileKeymap(xkb_context* p_context, int32_t p_fd, uint32_t p_size)
{
    char* text = new char[size_t(p_size) + 1];
    size_t done = 0;
    while (done < p_size) {
        const ssize_t got = pread(p_fd, text + done, p_size - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            delete[] text;
            return nullptr;
        }
        done += size_t(got);
    }
    text[p_size] = '\0';
    xkb_keymap* keymap = VEK_XKBCOMMON(xkb_keymap_new_from_string)(p_context, text, XKB_KEYMAP_FORMAT_TEXT_V1,
                                                                   XKB_KEYMAP_COMPILE_NO_FLAGS);
    delete[] text;
    return keymap;
}

// The first of LC_ALL, LC_CTYPE and LANG that is set, else "C".
String composeLocale()
{
    const char* const names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    String locale;
    for (const char* name : names) {
        if (vek_getEnvironmentVariable(String(name), locale)) {
            return locale;
        }
    }
    return String("C");
}

// The compose state of the locale; the old one stays when no table can be made.
void replaceComposeState(WaylandSystemDisplay& p_display)
{
    const String locale = composeLocale();
    xkb_compose_table* table = VEK_XKBCOMMON(xkb_compose_table_new_from_locale)(
        p_display.m_xkbContext, locale.getData(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (table == nullptr) {
        VEK_LOG_WARN("Unable to create compose table from locale:%s", locale.getData());
        return;
    }
    xkb_compose_state* compose = VEK_XKBCOMMON(xkb_compose_state_new)(table, XKB_COMPOSE_STATE_NO_FLAGS);
    VEK_XKBCOMMON(xkb_compose_table_unref)(table);
    if (compose == nullptr) {
        VEK_LOG_WARN("Unable to create compose state from locale:%s", locale.getData());
    }
    if (p_display.m_xkbComposeState != nullptr) {
        VEK_XKBCOMMON(xkb_compose_state_unref)(p_display.m_xkbComposeState);
    }
    p_display.m_xkbComposeState = compose;
}

// Keymaps of another format, of no size or above the limit, and those that
// cannot be mapped or compiled keep the old keyboard state; the descriptor
// is always closed.
void keyboardKeymap(void* p_data, wl_keyboard*, uint32_t p_format, int32_t p_fd, uint32_t p_size)
{
    WaylandSystemDisplay* systemDisplay = vek_getWaylandSeatDisplay(p_data);
    xkb_keymap* keymap = nullptr;
    if (p_format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && p_size != 0 && p_size <= kMaxKeymapSize &&
        systemDisplay->m_xkbContext != nullptr) {
        keymap = compileKeymap(systemDisplay->m_xkbContext, p_fd, p_size);
    }
    close(p_fd);
    if (keymap == nullptr) {
        return;
    }
    if (systemDisplay->m_xkbKeymap != nullptr) {
        VEK_XKBCOMMON(xkb_keymap_unref)(systemDisplay->m_xkbKeymap);
    }
    systemDisplay->m_xkbKeymap = keymap;
    xkb_state* state = VEK_XKBCOMMON(xkb_state_new)(keymap);
    if (state == nullptr) {
        return;
    }
    if (systemDisplay->m_xkbState != nullptr) {
        VEK_XKBCOMMON(xkb_state_unref)(systemDisplay->m_xkbState);
    }
    systemDisplay->m_xkbState = state;
    replaceComposeState(*systemDisplay);
}

// The keys already held are not learned.
void keyboardEnter(void* p_data, wl_keyboard*, uint32_t, wl_surface* p_surface, wl_array*)
{
    WaylandSystemDisplay* systemDisplay = vek_getWaylandSeatDisplay(p_data);
    WaylandWindow* window = vek_getWindowOfWaylandSurface(p_surface);
    if (window == nullptr) {
        return;
    }
    window->m_focused = 1;
    systemDisplay->m_keyboardFocusWindow = window;
    if (window->m_focusInCallback != nullptr) {
        window->m_focusInCallback(window->getTopLevelWindow());
    }
}

// Whichever window leaves, the repeat stops and every key is up.
void keyboardLeave(void* p_data, wl_keyboard*, uint32_t, wl_surface* p_surface)
{
    WaylandSystemDisplay* systemDisplay = vek_getWaylandSeatDisplay(p_data);
    WaylandWindow* window = vek_getWindowOfWaylandSurface(p_surface);
    if (window == nullptr) {
        return;
    }
    window->m_focused = 0;
    if (window->m_focusOutCallback != nullptr) {
        window->m_focusOutCallback(window->getTopLevelWindow());
    }
    // Also called disableTextInput.
    window->resetTextInput();
    if (systemDisplay->m_xkbComposeState != nullptr) {
        VEK_XKBCOMMON(xkb_compose_state_reset)(systemDisplay->m_xkbComposeState);
    }
    if (systemDisplay->m_keyboardFocusWindow == window) {
        systemDisplay->m_keyboardFocusWindow = nullptr;
    }
    if (systemDisplay->m_keyRepeatTimer >= 0) {
        const itimerspec disarmed = {};
        timerfd_settime(systemDisplay->m_keyRepeatTimer, 0, &disarmed, nullptr);
    }
    systemDisplay->m_keyRepeatCharacter = 0;
    systemDisplay->m_keyRepeatKey = 0;
    std::memset(systemDisplay->m_keyStates, 0, sizeof(systemDisplay->m_keyStates));
}

// The UTF-8 that p_read writes (xkbcommon's two-pass form), empty when none.
template <class F>
String readUtf8(F p_read)
{
    const int length = p_read(nullptr, 0);
    if (length <= 0) {
        return String();
    }
    char* buffer = new char[size_t(length) + 1];
    p_read(buffer, size_t(length) + 1);
    String text(buffer);
    delete[] buffer;
    return text;
}

// What the key types and whether the compose state swallowed it.
struct KeyText {
    String m_text;
    xkb_keysym_t m_sym;
    bool_t m_swallowed;
};

// Control or Menu without the AltGr modifier (Mod5) give no text and leave
// the compose state unfed; control bytes are never text.
KeyText readKeyText(WaylandSystemDisplay& p_display, xkb_keycode_t p_code, xkb_keysym_t p_sym, bool_t p_pressed)
{
    KeyText key = {String(), p_sym, 0};
    if (!p_pressed) {
        return key;
    }
    if (p_display.m_keyStates[VEK_SYSTEM_KEY_CONTROL] != 0 || p_display.m_keyStates[VEK_SYSTEM_KEY_MENU] != 0) {
        const xkb_mod_index_t mod5 = VEK_XKBCOMMON(xkb_keymap_mod_get_index)(p_display.m_xkbKeymap, "Mod5");
        if (mod5 == XKB_MOD_INVALID ||
            VEK_XKBCOMMON(xkb_state_mod_index_is_active)(p_display.m_xkbState, mod5, XKB_STATE_MODS_EFFECTIVE) <= 0) {
            return key;
        }
    }
    xkb_compose_state* compose = p_display.m_xkbComposeState;
    if (compose != nullptr && VEK_XKBCOMMON(xkb_compose_state_feed)(compose, p_sym) == XKB_COMPOSE_FEED_ACCEPTED) {
        const xkb_compose_status status = VEK_XKBCOMMON(xkb_compose_state_get_status)(compose);
        if (status == XKB_COMPOSE_COMPOSING || status == XKB_COMPOSE_CANCELLED) {
            if (status == XKB_COMPOSE_CANCELLED) {
                VEK_XKBCOMMON(xkb_compose_state_reset)(compose);
            }
            key.m_swallowed = 1;
            p_display.stopKeyRepeat();
            return key;
        }
        if (status == XKB_COMPOSE_COMPOSED) {
            key.m_text = readUtf8([compose](char* p_buffer, size_t p_size) {
                return VEK_XKBCOMMON(xkb_compose_state_get_utf8)(compose, p_buffer, p_size);
            });
            key.m_sym = VEK_XKBCOMMON(xkb_compose_state_get_one_sym)(compose);
            VEK_XKBCOMMON(xkb_compose_state_reset)(compose);
        }
    }
    if (key.m_text.getSize() <= 1) {
        xkb_state* state = p_display.m_xkbState;
        key.m_text = readUtf8([state, p_code](char* p_buffer, size_t p_size) {
            return VEK_XKBCOMMON(xkb_state_key_get_utf8)(state, p_code, p_buffer, p_size);
        });
    }
    const unsigned char first = static_cast<unsigned char>(key.m_text.getData()[0]);
    if (first < 0x20 || first == 0x7F) {
        key.m_text = String();
    }
    return key;
}

// Escape, or Control (without Menu) with A, V, X, Y or Z, while composing.
bool_t isCompositionShortcut(const WaylandSystemDisplay& p_display, uint32_t p_key)
{
    if (p_key == VEK_SYSTEM_KEY_ESCAPE) {
        return 1;
    }
    if (p_display.m_keyStates[VEK_SYSTEM_KEY_CONTROL] == 0 || p_display.m_keyStates[VEK_SYSTEM_KEY_MENU] != 0) {
        return 0;
    }
    return p_key == VEK_SYSTEM_KEY_A || p_key == VEK_SYSTEM_KEY_V || p_key == VEK_SYSTEM_KEY_X ||
           p_key == VEK_SYSTEM_KEY_Y || p_key == VEK_SYSTEM_KEY_Z;
}

// The first repeat after the delay (1 ms when none), then rate times a
// second. A timer that cannot be made leaves the key without repeat.
void armKeyRepeat(WaylandSystemDisplay& p_display)
{
    if (p_display.m_keyRepeatTimer == -1) {
        p_display.m_keyRepeatTimer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (p_display.m_keyRepeatTimer < 0) {
            p_display.m_keyRepeatTimer = -1;
            return;
        }
    }
    const int64_t delay = p_display.m_keyRepeatDelay > 0 ? p_display.m_keyRepeatDelay : 1;
    const int64_t period = 1000000000 / p_display.m_keyRepeatRate;
    itimerspec armed = {};
    armed.it_value.tv_sec = static_cast<time_t>(delay / 1000);
    armed.it_value.tv_nsec = static_cast<long>((delay % 1000) * 1000000);
    armed.it_interval.tv_sec = static_cast<time_t>(period / 1000000000);
    armed.it_interval.tv_nsec = static_cast<long>(period % 1000000000);
    timerfd_settime(p_display.m_keyRepeatTimer, 0, &armed, nullptr);
}

void callKeyDown(WaylandWindow& p_window, uint32_t p_character, uint32_t p_key)
{
    if (p_window.m_keyDownCallback != nullptr) {
        p_window.m_keyDownCallback(p_window.getTopLevelWindow(), p_character, static_cast<SystemKeyEnum>(p_key));
    }
}

// The press after the text: commit into an open session, the key-down
// callback, and the repeat's arming.
void pressKey(WaylandSystemDisplay& p_display, WaylandWindow& p_window, uint32_t p_keyCode, const KeyText& p_text,
              uint32_t p_key, uint32_t p_character, uint32_t p_serial, bool_t p_composing)
{
    NativeTextInputState& textInput = p_window.m_textInputState;
    if (p_serial != 0 && !p_composing && p_text.m_text.getSize() > 1) {
        textInput.commitText(p_text.m_text, 0);
        p_window.deliverTextInputEvents();
    }
    // The application may have reacted to the delivery.
    if (p_display.m_keyboardFocusWindow != &p_window || textInput.m_serial != p_serial) {
        return;
    }
    if (p_composing || p_text.m_swallowed) {
        if (p_key >= VEK_SYSTEM_KEY_SHIFT && p_key <= VEK_SYSTEM_KEY_MENU) {
            callKeyDown(p_window, p_character, p_key);
        }
        return;
    }
    if (p_character != 0 || p_key != 0) {
        callKeyDown(p_window, p_character, p_key);
    }
    if (p_display.m_keyRepeatRate <= 0 ||
        VEK_XKBCOMMON(xkb_keymap_key_repeats)(p_display.m_xkbKeymap, p_keyCode + 8) == 0) {
        return;
    }
    p_display.m_keyRepeatCharacter = p_character;
    p_display.m_keyRepeatKey = p_key;
    p_display.m_keyRepeatKeyCode = static_cast<int32_t>(p_keyCode);
    p_display.m_keyRepeatText = p_text.m_text;
    p_display.m_keyRepeatTextInputSerial = p_serial;
    armKeyRepeat(p_display);
}

// p_key is the Linux input code; xkb's is 8 more.
void keyboardKey(void* p_data, wl_keyboard*, uint32_t, uint32_t, uint32_t p_key, uint32_t p_state)
{
    WaylandSystemDisplay* systemDisplay = vek_getWaylandSeatDisplay(p_data);
    WaylandWindow* window = systemDisplay->m_keyboardFocusWindow;
    if (systemDisplay->m_xkbState == nullptr || window == nullptr) {
        return;
    }
    const bool_t pressed = p_state == WL_KEYBOARD_KEY_STATE_PRESSED ? 1 : 0;
    const xkb_keycode_t code = p_key + 8;
    const xkb_keysym_t sym = VEK_XKBCOMMON(xkb_state_key_get_one_sym)(systemDisplay->m_xkbState, code);
    const uint32_t key = static_cast<uint32_t>(vek_getSystemKeyOfWaylandKeysym(sym));
    if (key != 0) {
        systemDisplay->m_keyStates[key] = pressed;
    }
    const KeyText text = readKeyText(*systemDisplay, code, sym, pressed);
    const uint32_t serial = window->m_textInputState.m_serial;
    const bool_t composing = window->m_textInputState.m_composing;
    if (composing && pressed && isCompositionShortcut(*systemDisplay, key)) {
        if (serial != 0) {
            window->m_textInputState.cancelComposition();
        }
        window->deliverTextInputEvents();
        if (key != VEK_SYSTEM_KEY_ESCAPE && systemDisplay->m_keyboardFocusWindow == window) {
            callKeyDown(*window, 0, key);
        }
        return;
    }
    uint32_t character = serial == 0 && !text.m_swallowed ? VEK_XKBCOMMON(xkb_keysym_to_utf32)(text.m_sym) : 0;
    if (key == VEK_SYSTEM_KEY_DELETE) {
        character = 0;
    }
    if (!pressed) {
        if (key != 0 && window->m_keyUpCallback != nullptr) {
            window->m_keyUpCallback(window->getTopLevelWindow(), character, static_cast<SystemKeyEnum>(key));
        }
        if (systemDisplay->m_keyRepeatKeyCode == static_cast<int32_t>(p_key)) {
            systemDisplay->stopKeyRepeat();
        }
        return;
    }
    pressKey(*systemDisplay, *window, p_key, text, key, character, serial, composing);
}

void keyboardModifiers(void* p_data, wl_keyboard*, uint32_t, uint32_t p_depressed, uint32_t p_latched,
                       uint32_t p_locked, uint32_t p_group)
{
    WaylandSystemDisplay* systemDisplay = vek_getWaylandSeatDisplay(p_data);
    if (systemDisplay->m_xkbState != nullptr) {
        VEK_XKBCOMMON(xkb_state_update_mask)
        (systemDisplay->m_xkbState, p_depressed, p_latched, p_locked, 0, 0, p_group);
    }
}

// Unchecked; a rate of 0 switches the repeat off.
void keyboardRepeatInfo(void* p_data, wl_keyboard*, int32_t p_rate, int32_t p_delay)
{
    WaylandSystemDisplay* systemDisplay = vek_getWaylandSeatDisplay(p_data);
    systemDisplay->m_keyRepeatRate = p_rate;
    systemDisplay->m_keyRepeatDelay = p_delay;
}

}  // namespace

void WaylandSystemDisplay::listenToKeyboard()
{
    m_keyboardListener = {&keyboardKeymap, &keyboardEnter,     &keyboardLeave,
                          &keyboardKey,    &keyboardModifiers, &keyboardRepeatInfo};
    vek_waylandListen(m_keyboard, &m_keyboardListener, this);
}

}  // namespace vek
