/*
 * Opens, holds and closes one client connection to a Wayland compositor, with the globals, input
 * devices, keymap objects and X11 fallback display that depend on it. start connects and runs a
 * round trip in which registryGlobal binds what the compositor announces; it then refuses to go on
 * without the required globals and makes the cursor theme, pointer and keyboard from them.
 * closeConnection releases what was made and resetMembers puts back the starting values, so the
 * object can be started again. Portal state is kept under m_stateMutex, while the monitors, layout
 * managers and captured cursor have locks of their own. When the connection breaks, loseConnection
 * has the reason logged and stored, put together from the library's error and its last message.
 */
#include "vek_system/wayland/vek_wayland_system_display.h"

#include "vek_common/guids/vek_class_guids_system_backends.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/os/vek_environment.h"
#include "vek_common/system/vek_i_pointer_cursor_data.h"
#include "vek_common/system/vek_i_screen_capture.h"
#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_system/wayland/vek_wayland_calls.h"
#include "vek_system/wayland/vek_wayland_display_layout_manager.h"
#include "vek_system/wayland/vek_wayland_window.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <sys/timerfd.h>
#include <unistd.h>

// The globals bound from the registry, each at a fixed version whatever the
// compositor announces, in the order their names are compared: (protocol
// type, version, member). The text-input manager, bound last, also keeps
// its registry name.
#define VEK_WAYLAND_BOUND_GLOBALS(X)                                \
    X(wl_compositor, 4, m_compositor)                               \
    X(xdg_wm_base, 1, m_wmBase)                                     \
    X(wl_seat, 5, m_seat)                                           \
    X(wl_shm, 1, m_shm)                                             \
    X(zwp_relative_pointer_manager_v1, 1, m_relativePointerManager) \
    X(zwp_pointer_constraints_v1, 1, m_pointerConstraints)

namespace vek {

namespace {

// A string's size counts its closing NUL, so sizes 0 and 1 both mean an empty name; start uses the
// same test to pass null to the library.
const char* shownName(const String& p_name)
{
    return p_name.getSize() <= 1 ? "default" : p_name.getData();
}

// Stores by an atomic exchange and drops the old value.
void setAtomic(Atomic<uint32_t>& p_atomic, uint32_t p_value)
{
    exchange(p_atomic.m_value, p_value);
}

// The client library's latest message, which carries the text of a
// protocol error; never destroyed (a library thread may log at exit).
struct ClientLibraryMessage {
    // Guards m_text, which one thread may replace while another builds the reason of a lost
    // connection.
    Mutex m_mutex;
    String m_text;
};

// A function-local static is initialized once even when several threads make the first call
// together.
ClientLibraryMessage& latestClientLibraryMessage()
{
    static ClientLibraryMessage* s_message = new ClientLibraryMessage;
    return *s_message;
}

// The client library's own messages (a connection without XDG_RUNTIME_DIR,
// a protocol error) go to the log instead of the standard error.
void logClientLibraryMessage(const char* p_format, va_list p_arguments)
{
    // A longer message is cut to 511 characters and a NUL. A cut protocol error still starts with
    // its object and code, which is what protocolErrorText compares.
    char message[512];
    vsnprintf(message, sizeof(message), p_format, p_arguments);
    // Trailing newlines are dropped because the text may later end the reason of a lost
    // connection. The length test stops the loop on a message that is empty or all newlines.
    size_t length = std::strlen(message);
    while (length > 0 && message[length - 1] == '\n') {
        message[--length] = '\0';
    }
    VEK_LOG_WARN("Wayland client library: %s", message);
    // Only the last message is kept, so anything the library logs after a protocol error replaces
    // that error's text.
    ClientLibraryMessage& latest = latestClientLibraryMessage();
    latest.m_mutex.lock();
    latest.m_text = String(message);
    latest.m_mutex.unlock();
}

// The text the client library logged with a protocol error ("xdg_surface@12:
// error 4: <text>"), when its latest message is that one's; else empty.
String protocolErrorText(const char* p_interface, uint32_t p_id, uint32_t p_code)
{
    // For xdg_surface, 12 and 4 the prefix is "xdg_surface@12: error 4: ", 25 characters, and the
    // text starts at offset 25. If the library words its message differently, nothing matches and
    // the reason merely goes without the text.
    const String prefix = String::format("%s@%u: error %u: ", p_interface, p_id, p_code);
    ClientLibraryMessage& latest = latestClientLibraryMessage();
    latest.m_mutex.lock();
    // Copied under the lock, so the comparison below works on a text that no other thread can
    // replace.
    const String message = latest.m_text;
    latest.m_mutex.unlock();
    if (message.getLength() <= prefix.getLength() ||
        std::strncmp(message.getData(), prefix.getData(), prefix.getLength()) != 0) {
        return String();
    }
    return String(message.getData() + prefix.getLength());
}

}  // namespace

// The generation starts at 1 while the lost generation is reset to 0, so the two differ from the
// beginning.
WaylandSystemDisplay::WaylandSystemDisplay() : SystemDisplay(), m_screenCastGeneration(1)
{
    resetMembers();
}

WaylandSystemDisplay::~WaylandSystemDisplay()
{
    closeConnection();
}

VEK_DEFINE_CLASS_IDENTITY(WaylandSystemDisplay, SystemDisplay, VEK_WAYLAND_SYSTEM_DISPLAY_CLASS_GUID)

void WaylandSystemDisplay::clear()
{
    // The connection has to close first: resetMembers overwrites the pointers and the timer
    // descriptor without releasing them, and whatever was still open would leak.
    closeConnection();
    SystemDisplay::clear();
    resetMembers();
}

// The output maps, the layout-manager set, the locks and the strings stay.
void WaylandSystemDisplay::resetMembers()
{
    // Nothing is released here. The callers are the constructor, where the members hold nothing
    // yet, and paths that have just run closeConnection.
    m_display = nullptr;
    m_registry = nullptr;
    m_compositor = nullptr;
    m_wmBase = nullptr;
    m_seat = nullptr;
    m_textInputManager = nullptr;
    m_textInputManagerName = 0;
    m_pointer = nullptr;
    m_keyboard = nullptr;
    m_shm = nullptr;
    m_relativePointerManager = nullptr;
    m_pointerConstraints = nullptr;
    m_xdgOutputManager = nullptr;
    m_cursorTheme = nullptr;
    m_xkbContext = nullptr;
    m_xkbKeymap = nullptr;
    m_xkbState = nullptr;
    m_xkbComposeState = nullptr;
    // Means that no timer exists, which makes armKeyRepeat create one. 0 would not do, since it is
    // a valid descriptor.
    m_keyRepeatTimer = -1;
    m_keyRepeatCharacter = 0;
    // Matches no key's code, so the release of a key does not stop a repeat that isn't running. 0
    // would match a key of code 0.
    m_keyRepeatKeyCode = -2;
    m_keyRepeatTextInputSerial = 0;
    m_keyRepeatKey = 0;
    // Until the compositor sends its repeat rate no key repeats; pressKey tests for this before
    // armKeyRepeat divides by the rate.
    m_keyRepeatRate = 0;
    m_keyRepeatDelay = 0;
    std::memset(m_keyStates, 0, sizeof(m_keyStates));
    m_registryListener = {};
    m_wmBaseListener = {};
    m_pointerListener = {};
    m_keyboardListener = {};
    m_outputListener = {};
    m_xdgOutputListener = {};
    m_x11Display = nullptr;
    m_capturedCursor = nullptr;
    setAtomic(m_screenCastGeneration, 1);
    setAtomic(m_lostScreenCastGeneration, 0);
    setAtomic(m_screenCastWidth, 0);
    setAtomic(m_screenCastHeight, 0);
    m_eisInput = nullptr;
    m_eisPointerRegionPosition = Vector2<int32_t>(0, 0);
    m_eisPointerRegionSize = Vector2<int32_t>(0, 0);
    m_portalConnection = nullptr;
    m_privateDisplay = 0;
    m_portalConnectionLost = 0;
    m_portalPipeWireNodeId = 0;
    m_pointerPosition = Vector2<double>(0.0, 0.0);
    m_pointerPositionKnown = 0;
    std::memset(m_simulatedKeyStates, 0, sizeof(m_simulatedKeyStates));
    m_pressedCharacters.clear();
    m_tappedCharacters.clear();
    m_pointerFocusWindow = nullptr;
    m_keyboardFocusWindow = nullptr;
    setAtomic(m_displayLayoutChanged, 0);
}

// Makes the window through the object factory by class name and gives it this display before
// returning it, so the caller gets a window that is already attached. The method is const but the
// window needs a display it can change, hence the const_cast.
IWindow* WaylandSystemDisplay::createWindow() const
{
    IWindow* newWindow = dynamic_cast<IWindow*>(vek_createObjectFromName(String("WaylandWindow")));
    VEK_ASSERT(newWindow != NULL);
    WaylandSystemDisplay* self = const_cast<WaylandSystemDisplay*>(this);
    newWindow->getWindowReserved()->setSystemDisplay(vek_getTopLevelAs<ISystemDisplay>(self, self));
    return newWindow;
}

// Works as createWindow does, except that the display is set on the manager directly and not
// through a reserved interface.
IClipboardManager* WaylandSystemDisplay::createClipboardManager() const
{
    IClipboardManager* newClipboardManager =
        dynamic_cast<IClipboardManager*>(vek_createObjectFromName(String("WaylandClipboardManager")));
    VEK_ASSERT(newClipboardManager != NULL);
    WaylandSystemDisplay* self = const_cast<WaylandSystemDisplay*>(this);
    newClipboardManager->setSystemDisplay(vek_getTopLevelAs<ISystemDisplay>(self, self));
    return newClipboardManager;
}

IDisplayLayoutManager* WaylandSystemDisplay::createDisplayLayoutManager() const
{
    IDisplayLayoutManager* newDisplayLayoutManager =
        dynamic_cast<IDisplayLayoutManager*>(vek_createObjectFromName(String("WaylandDisplayLayoutManager")));
    VEK_ASSERT(newDisplayLayoutManager != NULL);
    WaylandSystemDisplay* self = const_cast<WaylandSystemDisplay*>(this);
    newDisplayLayoutManager->setSystemDisplay(vek_getTopLevelAs<ISystemDisplay>(self, self));
    return newDisplayLayoutManager;
}

// Only when the portal's screen-cast stream is known, which no part of this
// build provides.
IScreenCapture* WaylandSystemDisplay::createScreenCapture() const
{
    WaylandSystemDisplay* self = const_cast<WaylandSystemDisplay*>(this);
    // Held from the test to the end of the creation, so that resetRemoteDesktopSession on another
    // thread cannot clear the portal members in between.
    self->m_stateMutex.lock();
    IScreenCapture* newScreenCapture = nullptr;
    // The connection, the stream and a nonzero node id are all needed; if one is absent the result
    // is null.
    if (m_portalConnection != nullptr && m_portalScreenCastStream.getSize() > 1 && m_portalPipeWireNodeId != 0) {
        newScreenCapture = dynamic_cast<IScreenCapture*>(vek_createObjectFromName(String("WaylandScreenCapture")));
        VEK_ASSERT(newScreenCapture != NULL);
        newScreenCapture->setSystemDisplay(vek_getTopLevelAs<ISystemDisplay>(self, self));
    }
    self->m_stateMutex.unlock();
    return newScreenCapture;
}

// Returns 1 once the required globals are bound. The cursor theme, pointer, keyboard and X11
// fallback are optional: without them the display still starts, with less to offer.
bool_t WaylandSystemDisplay::start(const String& p_name, bool_t p_shared)
{
    // The client library is loaded at run time, so this test must come before the first call into
    // it.
    if (!vek_isWaylandLibraryLoaded(VEK_WAYLAND_LIBRARY_CLIENT)) {
        VEK_LOG_WARN("Wayland is not available");
        return 0;
    }
    // A second start would overwrite the live connection and its proxies, leaving nothing to close
    // them by.
    if (m_display != nullptr) {
        VEK_LOG_WARN("Wayland display is already opened");
        return 0;
    }
    // Installed before connecting, so that the library's message about a failed connection is
    // logged too. The handler belongs to the whole process, not to this display.
    VEK_WAYLAND_CLIENT(wl_log_set_handler_client)(&logClientLibraryMessage);
    String virtualWayland;
    vek_getEnvironmentVariable(String("VEK_VIRTUAL_WAYLAND"), virtualWayland);
    if (p_shared && virtualWayland == "1") {
        // Set before the session is started, because startRemoteDesktopSession reads it to decide
        // whether to warn. Here a failed session ends the start, while for an ordinary shared
        // display, further down, it only brings a warning.
        m_privateDisplay = 1;
        if (!startRemoteDesktopSession()) {
            return 0;
        }
    } else {
        m_privateDisplay = 0;
    }
    // Given null, the library picks the display from the environment.
    m_display = VEK_WAYLAND_CLIENT(wl_display_connect)(p_name.getSize() <= 1 ? nullptr : p_name.getData());
    if (m_display == nullptr) {
        VEK_LOG_WARN("Unable to open Wayland display %s", shownName(p_name));
        return 0;
    }
    m_registry =
        vek_waylandCreate<wl_registry>(m_display, WL_DISPLAY_GET_REGISTRY, &vek_wl_registry_interface, nullptr);
    // The listener is a member because the library keeps its address, not a copy: it has to live
    // as long as the registry proxy.
    m_registryListener = {&registryGlobal, &registryRemove};
    // Without a registry nothing gets bound, and the test for missing globals below reports the
    // failure.
    if (m_registry != nullptr) {
        // Must come before the round trip, since events that arrive at a proxy without a listener
        // are dropped.
        vek_waylandListen(m_registry, &m_registryListener, this);
    }
    // Every global is announced and bound during the round trip.
    VEK_WAYLAND_CLIENT(wl_display_roundtrip)(m_display);
    const char* missing = nullptr;
    if (m_compositor == nullptr || m_wmBase == nullptr) {
        missing = "Wayland: wl_compositor is missing. Unable to initialize";
    } else if (m_seat == nullptr) {
        missing = "Wayland: wl_seat is missing. Unable to initialize";
    } else if (m_shm == nullptr) {
        missing = "Wayland: wl_shm is missing. Unable to initialize";
    }
    // Closing and resetting make m_display null again, so a later start is not turned away as
    // already opened.
    if (missing != nullptr) {
        VEK_LOG_WARN("%s", missing);
        closeConnection();
        resetMembers();
        return 0;
    }
    // The outputs bound in it describe themselves only in the next one: the
    // monitors are known before the start reports them.
    m_monitorsMutex.lock();
    // Only the test needs the lock; it is let go before the round trip, in which the output events
    // are dispatched.
    const bool_t outputsBound = !m_monitors.isEmpty();
    m_monitorsMutex.unlock();
    if (outputsBound) {
        VEK_WAYLAND_CLIENT(wl_display_roundtrip)(m_display);
    }
    m_wmBaseListener = {&wmBasePing};
    vek_waylandListen(m_wmBase, &m_wmBaseListener, this);
    // The theme draws its images into buffers made through m_shm, so it is loaded after that
    // global is known and destroyed before it. The null name selects the default theme, at 24
    // pixels.
    if (vek_isWaylandLibraryLoaded(VEK_WAYLAND_LIBRARY_CURSOR)) {
        m_cursorTheme = VEK_WAYLAND_CURSOR(wl_cursor_theme_load)(nullptr, 24, m_shm);
        if (m_cursorTheme == nullptr) {
            VEK_LOG_WARN("Unable to create cursor theme");
        }
    }
    // The seat's capabilities are not consulted.
    m_pointer = vek_waylandCreate<wl_pointer>(m_seat, WL_SEAT_GET_POINTER, &vek_wl_pointer_interface, nullptr);
    if (m_pointer != nullptr) {
        listenToPointer();
    }
    // The context is what keyboardKeymap compiles the compositor's keymap with; without it no key
    // could be translated, so the keyboard is then not requested at all.
    if (vek_isWaylandLibraryLoaded(VEK_WAYLAND_LIBRARY_XKBCOMMON)) {
        m_xkbContext = VEK_XKBCOMMON(xkb_context_new)(XKB_CONTEXT_NO_FLAGS);
        if (m_xkbContext == nullptr) {
            VEK_LOG_WARN("Unable to create xkb context");
        }
    }
    // A private display gets no keyboard, so its key states stay up and no window gains the
    // keyboard focus.
    if (m_xkbContext != nullptr && !m_privateDisplay) {
        m_keyboard = vek_waylandCreate<wl_keyboard>(m_seat, WL_SEAT_GET_KEYBOARD, &vek_wl_keyboard_interface, nullptr);
        if (m_keyboard != nullptr) {
            listenToKeyboard();
        }
    }
    String x11Name;
    vek_getEnvironmentVariable(String("DISPLAY"), x11Name);
    // With no DISPLAY set there is no X server to fall back to, and the private display counts as
    // started without one.
    if (m_privateDisplay && x11Name.getSize() <= 1) {
        return 1;
    }
    // The fallback serves setSystemPointerCursor, showPointerCursor and, when no cursor is stored,
    // capturePointerCursor.
    m_x11Display = dynamic_cast<ISystemDisplay*>(vek_createObjectFromName(String("X11SystemDisplay")));
    VEK_ASSERT(m_x11Display != NULL);
    // Not fatal: the member goes back to null, and the methods that forward to it then answer 0 or
    // null.
    if (!m_x11Display->start(p_name, p_shared)) {
        VEK_LOG_WARN("Unable to start %s display for X11 fallback. Skip", shownName(p_name));
        m_x11Display->release();
        m_x11Display = nullptr;
    }
    if (p_shared && !m_privateDisplay && !startRemoteDesktopSession()) {
        VEK_LOG_WARN("Unable to initialize Wayland RemoteDesktop portal session during shared desktop startup");
    }
    return 1;
}

void WaylandSystemDisplay::registryGlobal(void* p_data, wl_registry* p_registry, uint32_t p_name,
                                          const char* p_interface, uint32_t)
{
    // The pointer given to vek_waylandListen in start comes back here as the user data.
    WaylandSystemDisplay* systemDisplay = static_cast<WaylandSystemDisplay*>(p_data);
    VEK_ASSERT(systemDisplay != NULL);
    // A second announcement binds again: the proxy it replaces is destroyed
    // first, without a request (what was made through it stays valid, and
    // xdg_wm_base may not go while its surfaces live).
#define VEK_WAYLAND_BIND_GLOBAL(p_type, p_version, p_member)                                      \
    if (std::strcmp(p_interface, vek_##p_type##_interface.name) == 0) {                           \
        vek_waylandDestroy(systemDisplay->p_member);                                              \
        systemDisplay->p_member =                                                                 \
            vek_waylandBind<p_type>(p_registry, p_name, &vek_##p_type##_interface, p_version);    \
        return;                                                                                   \
    }
    // Expands to one test per row of the table, each ending in a return. For wl_seat it destroys
    // the old m_seat, binds the announced name at version 5 and leaves; the tests below are
    // reached only by interfaces outside the table.
    VEK_WAYLAND_BOUND_GLOBALS(VEK_WAYLAND_BIND_GLOBAL)
#undef VEK_WAYLAND_BIND_GLOBAL
    if (std::strcmp(p_interface, vek_zwp_text_input_manager_v3_interface.name) == 0) {
        vek_waylandDestroy(systemDisplay->m_textInputManager);
        systemDisplay->m_textInputManager = vek_waylandBind<zwp_text_input_manager_v3>(
            p_registry, p_name, &vek_zwp_text_input_manager_v3_interface, 1);
        // A removal gives only this number and no interface, so registryRemove needs it to
        // recognize the manager.
        systemDisplay->m_textInputManagerName = p_name;
        return;
    }
    if (std::strcmp(p_interface, vek_wl_output_interface.name) == 0) {
        // Outputs are added rather than replaced, since a compositor announces one global for each
        // of them.
        systemDisplay->addOutput(p_registry, p_name);
    } else if (std::strcmp(p_interface, vek_zxdg_output_manager_v1_interface.name) == 0) {
        systemDisplay->addXdgOutputManager(p_registry, p_name);
    }
    // Any other interface is ignored.
}

void WaylandSystemDisplay::registryRemove(void* p_data, wl_registry*, uint32_t p_name)
{
    WaylandSystemDisplay* systemDisplay = static_cast<WaylandSystemDisplay*>(p_data);
    VEK_ASSERT(systemDisplay != NULL);
    // The null test matters because m_textInputManagerName is also 0 while no manager is bound.
    if (systemDisplay->m_textInputManager == nullptr || p_name != systemDisplay->m_textInputManagerName) {
        // An output's; the removal of any other global is ignored.
        systemDisplay->removeOutput(p_name);
        return;
    }
    // The manager is destroyed and both members are cleared before the window is told, so that
    // code run by the delivery below finds no manager.
    vek_waylandRequestDestroy(systemDisplay->m_textInputManager, ZWP_TEXT_INPUT_MANAGER_V3_DESTROY);
    systemDisplay->m_textInputManagerName = 0;
    systemDisplay->m_textInputManager = nullptr;
    WaylandWindow* window = systemDisplay->m_keyboardFocusWindow;
    if (window != nullptr) {
        // A nonzero serial marks an open text-input session; only then is there a composition to
        // cancel. The delivery runs in both cases.
        if (window->m_textInputState.m_serial != 0) {
            window->m_textInputState.cancelComposition();
        }
        window->deliverTextInputEvents();
    }
}

// The compositor pings to see whether the client still responds, and expects the same serial back;
// a client that doesn't answer may be treated as hung.
void WaylandSystemDisplay::wmBasePing(void* p_data, xdg_wm_base* p_wmBase, uint32_t p_serial)
{
    const WaylandSystemDisplay* systemDisplay = static_cast<const WaylandSystemDisplay*>(p_data);
    VEK_ASSERT(systemDisplay != NULL);
    vek_waylandRequest(p_wmBase, XDG_WM_BASE_PONG, p_serial);
}

// No list of windows is kept; the focus pointers are set by the enter handlers and cleared by the
// leave handlers and untrackWindow.
bool_t WaylandSystemDisplay::trackWindow(IWindow*)
{
    return 1;
}

// The focus pointers name the Wayland window itself, whatever object wraps it.
bool_t WaylandSystemDisplay::untrackWindow(IWindow* p_window)
{
    // Null when p_window is no Wayland window, and then neither focus pointer is touched.
    const WaylandWindow* window = vek_classObjectOf<WaylandWindow>(p_window);
    // The pointer handlers use this window after no more than a null test, so it must be cleared
    // before the window goes away.
    if (window != nullptr && m_pointerFocusWindow == window) {
        m_pointerFocusWindow = nullptr;
    }
    if (window != nullptr && m_keyboardFocusWindow == window) {
        m_keyboardFocusWindow = nullptr;
    }
    return 1;
}

// Reads the table that keyboardKey fills and keyboardLeave clears. A key already held when the
// window gains the focus therefore reads as up until it is pressed again.
bool_t WaylandSystemDisplay::isKeyDown(SystemKeyEnum p_key)
{
    const uint32_t key = static_cast<uint32_t>(p_key);
    // The bound is a size in bytes, so it limits the index correctly for one-byte entries. A key
    // outside the table reads as up.
    return key < sizeof(m_keyStates) ? m_keyStates[key] : 0;
}

// The same answer as isKeyDown: presses are not recorded apart from the current state.
bool_t WaylandSystemDisplay::isKeyPressed(SystemKeyEnum p_key)
{
    return isKeyDown(p_key);
}

// Done by the X11 fallback alone; without one the result is 0 and nothing changes.
bool_t WaylandSystemDisplay::setSystemPointerCursor(SystemPointerCursorEnum p_cursor)
{
    return m_x11Display != nullptr ? m_x11Display->setSystemPointerCursor(p_cursor) : 0;
}

bool_t WaylandSystemDisplay::showPointerCursor(bool_t p_show)
{
    return m_x11Display != nullptr ? m_x11Display->showPointerCursor(p_show) : 0;
}

// Gives the stored cursor, or else what the X11 fallback captures. The stored one comes with a
// reference that the caller has to release.
IPointerCursorData* WaylandSystemDisplay::capturePointerCursor()
{
    m_capturedCursorMutex.lock();
    IPointerCursorData* cursor = m_capturedCursor;
    // The reference is taken under the lock: otherwise setCapturedPointerCursor could release the
    // last one between the read and the addRef.
    if (cursor != nullptr) {
        cursor->addRef();
    }
    m_capturedCursorMutex.unlock();
    if (cursor != nullptr) {
        return cursor;
    }
    return m_x11Display != nullptr ? m_x11Display->capturePointerCursor() : nullptr;
}

// The wl_display pointer as a number, 0 before a start and after a close.
uintptr_t WaylandSystemDisplay::getOSDisplay()
{
    return reinterpret_cast<uintptr_t>(m_display);
}

uint32_t WaylandSystemDisplay::getSystemDisplayType()
{
    return 3;
}

void WaylandSystemDisplay::stopKeyRepeat()
{
    if (m_keyRepeatTimer >= 0) {
        // An all-zero time disarms the timer. The descriptor stays open, so the next armKeyRepeat
        // can use it again.
        const itimerspec disarmed = {};
        timerfd_settime(m_keyRepeatTimer, 0, &disarmed, nullptr);
    }
    m_keyRepeatKey = 0;
    m_keyRepeatCharacter = 0;
    m_keyRepeatKeyCode = -2;
    m_keyRepeatTextInputSerial = 0;
    m_keyRepeatText = String();
}

void WaylandSystemDisplay::setCapturedPointerCursor(IPointerCursorData* p_cursor)
{
    m_capturedCursorMutex.lock();
    if (p_cursor != nullptr) {
        // The new reference is taken before the old one is released. If the stored cursor is set
        // again with a count of 1, it goes to 2 and back to 1; in the other order it would reach 0
        // and be destroyed while still in use.
        p_cursor->addRef();
    }
    IPointerCursorData* previous = m_capturedCursor;
    m_capturedCursor = p_cursor;
    if (previous != nullptr) {
        previous->release();
    }
    m_capturedCursorMutex.unlock();
}

// The private display fails silently: its start reports the failure.
bool_t WaylandSystemDisplay::startRemoteDesktopSession()
{
    m_stateMutex.lock();
    if (!m_privateDisplay) {
        VEK_LOG_WARN("Wayland RemoteDesktop portal support is not available in this build");
    }
    m_stateMutex.unlock();
    return 0;
}

// Without a portal connection (always, in this build) the answer is yes.
bool_t WaylandSystemDisplay::isPortalConnectionAlive() const
{
    WaylandSystemDisplay* self = const_cast<WaylandSystemDisplay*>(this);
    self->m_stateMutex.lock();
    // The lost flag counts only while there is a connection.
    const bool_t alive = m_portalConnection == nullptr || !m_portalConnectionLost;
    self->m_stateMutex.unlock();
    return alive;
}

// Expects a negated errno value. The listed ones mean that the connection itself broke, timed out
// or delivered garbage, and they set the flag that isPortalConnectionAlive reads; another error,
// such as -EACCES, concerns a single call and changes nothing. The flag holds until the session or
// the members are reset.
void WaylandSystemDisplay::notePortalCallError(int32_t p_error)
{
    switch (p_error) {
    case -EIO:
    case -EPIPE:
    case -ETIME:
    case -EBADMSG:
    case -ECONNABORTED:
    case -ECONNRESET:
    case -ENOTCONN:
    case -ETIMEDOUT:
        m_stateMutex.lock();
        m_portalConnectionLost = 1;
        m_stateMutex.unlock();
        break;
    default:
        break;
    }
}

void WaylandSystemDisplay::addDisplayLayoutManager(WaylandDisplayLayoutManager* p_manager)
{
    m_displayLayoutManagersMutex.lock();
    // No reference is taken here, so a manager has to be removed before it is destroyed.
    m_displayLayoutManagers.pushBack(p_manager);
    m_displayLayoutManagersMutex.unlock();
}

void WaylandSystemDisplay::removeDisplayLayoutManager(WaylandDisplayLayoutManager* p_manager)
{
    m_displayLayoutManagersMutex.lock();
    m_displayLayoutManagers.remove(p_manager);
    m_displayLayoutManagersMutex.unlock();
}

// The result is 0 in every case, so a caller can report failure by returning this call.
// p_otherwise is the reason used when the library itself has recorded no error.
bool_t WaylandSystemDisplay::loseConnection(const char* p_otherwise)
{
    // Told once, by the first thread to find it (the pump, a device's check).
    if (vek_markDisplayConnectionLost(m_display)) {
        logConnectionLoss(p_otherwise);
    }
    // Stands outside the test, so threads that find the loss later run it too.
    vek_takeLostDisplayConnectionEnd();
    return 0;
}

void WaylandSystemDisplay::logConnectionLoss(const char* p_otherwise)
{
    const int error = VEK_WAYLAND_CLIENT(wl_display_get_error)(m_display);
    // A protocol error names its object. The library gives an error on the
    // display object itself its own error number (EINVAL for an invalid
    // object or method, ENOMEM for no memory), the others EPROTO.
    const wl_interface* interface = nullptr;
    uint32_t id = 0;
    // Asked only when there is an error, so interface stays null and id 0 otherwise; the branches
    // below rely on that.
    const uint32_t code =
        error != 0 ? VEK_WAYLAND_CLIENT(wl_display_get_protocol_error)(m_display, &interface, &id) : 0;
    String reason;
    if (interface != nullptr) {
        // Code 4 on object 12 gives "... error 4 on xdg_surface@12", followed by the library's own
        // text if it was still the latest message. This branch comes first because an error on the
        // display object arrives as EINVAL or ENOMEM, not EPROTO.
        reason.assignFormat("the Wayland compositor ended it with error %u on %s@%u", code, interface->name, id);
        const String text = protocolErrorText(interface->name, id, code);
        if (!text.isEmpty()) {
            reason += String::format(": %s", text.getData());
        }
    } else if (error == EPROTO) {
        // The object's proxy is gone on this side, so the library can name no interface and only
        // the code is left to tell.
        reason.assignFormat("the Wayland compositor ended it with error %u on an object destroyed since", code);
    } else if (error == EPIPE || error == ECONNRESET) {
        // The socket was closed at the other end with no protocol error sent, as when the
        // compositor exits or crashes.
        reason.assignFormat("the Wayland compositor closed it or went away (%s)", std::strerror(error));
    } else if (error != 0) {
        reason.assignFormat("the Wayland connection failed (%s)", std::strerror(error));
    } else {
        reason = String(p_otherwise);
    }
    VEK_LOG_ERROR("Display connection was lost: %s", reason.getData());
    // Stored as well as logged, so the reason can still be had after the connection is gone.
    vek_setLostDisplayConnectionReason(reason);
}

// Each proxy goes with its destroy request where its interface has one,
// and its pointer becomes null: a second close finds nothing to do.
void WaylandSystemDisplay::closeConnection()
{
    // Also runs when start gave up halfway or never ran, so each step below has to cope with
    // members that are still null.
    resetRemoteDesktopSession();
    if (m_keyRepeatTimer >= 0) {
        close(m_keyRepeatTimer);
        m_keyRepeatTimer = -1;
    }
    vek_waylandRequestDestroy(m_textInputManager, ZWP_TEXT_INPUT_MANAGER_V3_DESTROY);
    m_textInputManager = nullptr;
    // What was derived goes before what it was made from: states, then keymap, then context. The
    // null tests also keep these calls away when xkbcommon was never loaded, since then none of
    // the objects exist.
    if (m_xkbComposeState != nullptr) {
        VEK_XKBCOMMON(xkb_compose_state_unref)(m_xkbComposeState);
    }
    if (m_xkbState != nullptr) {
        VEK_XKBCOMMON(xkb_state_unref)(m_xkbState);
    }
    if (m_xkbKeymap != nullptr) {
        VEK_XKBCOMMON(xkb_keymap_unref)(m_xkbKeymap);
    }
    if (m_xkbContext != nullptr) {
        VEK_XKBCOMMON(xkb_context_unref)(m_xkbContext);
    }
    if (m_cursorTheme != nullptr) {
        VEK_WAYLAND_CURSOR(wl_cursor_theme_destroy)(m_cursorTheme);
    }
    m_xkbComposeState = nullptr;
    m_xkbState = nullptr;
    m_xkbKeymap = nullptr;
    m_xkbContext = nullptr;
    m_cursorTheme = nullptr;
    vek_waylandDestroy(m_shm);
    vek_waylandRequestDestroy(m_relativePointerManager, ZWP_RELATIVE_POINTER_MANAGER_V1_DESTROY);
    vek_waylandRequestDestroy(m_pointerConstraints, ZWP_POINTER_CONSTRAINTS_V1_DESTROY);
    // The devices go before the seat they were obtained from.
    vek_waylandDestroy(m_keyboard);
    vek_waylandDestroy(m_pointer);
    vek_waylandDestroy(m_seat);
    // The protocol makes it an error to destroy xdg_wm_base while surfaces made from it live, so
    // the windows have to be gone before the display closes.
    vek_waylandRequestDestroy(m_wmBase, XDG_WM_BASE_DESTROY);
    vek_waylandDestroy(m_compositor);
    m_shm = nullptr;
    m_relativePointerManager = nullptr;
    m_pointerConstraints = nullptr;
    m_keyboard = nullptr;
    m_pointer = nullptr;
    m_seat = nullptr;
    m_wmBase = nullptr;
    m_compositor = nullptr;
    m_monitorsMutex.lock();
    for (HashMap<unsigned int, WaylandMonitor>::iterator it = m_monitors.begin(); it != m_monitors.end(); ++it) {
        // The xdg output describes the wl_output, so it goes first; the manager that made it
        // follows after the loop.
        vek_waylandRequestDestroy(it->m_second.xdgOutput, ZXDG_OUTPUT_V1_DESTROY);
        vek_waylandDestroy(it->m_second.output);
    }
    m_monitors.clear();
    m_outputMonitorNames.clear();
    vek_waylandRequestDestroy(m_xdgOutputManager, ZXDG_OUTPUT_MANAGER_V1_DESTROY);
    m_xdgOutputManager = nullptr;
    m_monitorsMutex.unlock();
    vek_waylandDestroy(m_registry);
    m_registry = nullptr;
    if (m_display != nullptr) {
        // The loss is recorded under the connection's address. It is forgotten before the
        // disconnect frees that address, because a later connection could be given the same one
        // and would seem lost from the start.
        vek_forgetDisplayConnectionLoss(m_display);
        VEK_WAYLAND_CLIENT(wl_display_disconnect)(m_display);
        m_display = nullptr;
    }
    if (m_x11Display != nullptr) {
        m_x11Display->release();
        m_x11Display = nullptr;
    }
}

void WaylandSystemDisplay::resetRemoteDesktopSession()
{
    // Locks are nested in this order: m_stateMutex outside, then m_screenCastMutex, and later
    // m_capturedCursorMutex inside setCapturedPointerCursor. Code that takes m_stateMutex while
    // holding one of the others could deadlock with this.
    m_stateMutex.lock();
    m_screenCastMutex.lock();
    // The generation rises and the size goes to 0 under one lock, so a reader holding
    // m_screenCastMutex does not see one change without the other.
    increment(m_screenCastGeneration.m_value);
    setAtomic(m_lostScreenCastGeneration, 0);
    setAtomic(m_screenCastWidth, 0);
    setAtomic(m_screenCastHeight, 0);
    m_screenCastMutex.unlock();
    setCapturedPointerCursor(nullptr);
    m_portalConnectionLost = 0;
    m_portalConnection = nullptr;
    m_portalPipeWireNodeId = 0;
    m_portalScreenCastStream = String();
    m_portalSessionHandle = String();
    m_eisPointerRegionPosition = Vector2<int32_t>(0, 0);
    m_eisPointerRegionSize = Vector2<int32_t>(0, 0);
    m_eisPointerRegionMapping = String();
    // The old coordinates stay in m_pointerPosition, but getPointerPosition now reports them as
    // unknown.
    m_pointerPositionKnown = 0;
    std::memset(m_simulatedKeyStates, 0, sizeof(m_simulatedKeyStates));
    m_pressedCharacters.clear();
    m_tappedCharacters.clear();
    m_stateMutex.unlock();
}

}  // namespace vek
