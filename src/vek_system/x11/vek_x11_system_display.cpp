/*
 * Keeps one Xlib connection and answers monitor, pointer, cursor and key queries through it. start
 * opens the connection, and the queries that need the server refuse to run without it. Windows
 * enter themselves into a map under their X id, by which findTrackedWindow leads from an id back
 * to the object. The monitor cache and the window map are shared between threads, each under its
 * own lock. Objects made by the create methods receive this display, so that they can reach the
 * connection later.
 */
#include "vek_system/x11/vek_x11_system_display.h"

#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/guids/vek_class_guids_system_backends.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/system/vek_i_clipboard_manager.h"
#include "vek_common/system/vek_i_pointer_cursor_data.h"
#include "vek_common/system/vek_i_screen_capture.h"
#include "vek_system/x11/vek_x11_connection.h"
#include "vek_system/x11/vek_x11_cursors.h"
#include "vek_system/x11/vek_x11_error_record.h"
#include "vek_system/x11/vek_x11_keys.h"
#include "vek_system/x11/vek_x11_window.h"
#include "vek_system/x11/vek_xrandr_monitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace vek {

namespace {

// The key that may be held on the other side of a modifier (0: none).
uint32_t secondKeysymOf(uint32_t p_key)
{
    // isKeyDown asks for this key only after the key's own keysym was found up. The generic codes
    // 16, 17 and 18 share the result of 161, 163 and 165, while 160, 162 and 164 give the
    // left-hand keys.
    switch (p_key) {
    case 16:
    case 161:
        return 0xFFE2;  // Shift_R
    case 17:
    case 163:
        return 0xFFE4;  // Control_R
    case 18:
    case 165:
        return 0xFE03;  // ISO_Level3_Shift
    case 160:
        return 0xFFE1;  // Shift_L
    case 162:
        return 0xFFE3;  // Control_L
    case 164:
        return 0xFFE9;  // Alt_L
    default:
        return 0;
    }
}

bool_t isKeycodeDown(const char (&p_keys)[32], KeyCode p_keycode)
{
    // XQueryKeymap fills one bit per keycode, 32 bytes for 256 codes. Keycode 50 is byte 6, bit 2;
    // the highest, 255, is byte 31, so the index stays inside the array. The final mask also drops
    // the sign bits that shifting a negative char brings in.
    return (p_keys[p_keycode / 8] >> (p_keycode % 8)) & 1;
}

}  // namespace

X11SystemDisplay::X11SystemDisplay() : SystemDisplay()
{
    init_Backwards();
}

X11SystemDisplay::~X11SystemDisplay()
{
    release_Backwards();
}

VEK_DEFINE_CLASS_IDENTITY(X11SystemDisplay, SystemDisplay, VEK_X11_SYSTEM_DISPLAY_CLASS_GUID)
VEK_DEFINE_CLASS_CLEAR(X11SystemDisplay, SystemDisplay)

void X11SystemDisplay::init_Backwards()
{
    m_display = nullptr;
    m_xrandrEventBase = 0;
    m_xrandrErrorBase = 0;
    m_cursor = 0;
    m_monitorsMutex.lock();
    // Starts as changed, so that the first getActiveMonitorDisplays asks the server instead of
    // returning the empty cache.
    m_monitorsChanged = 1;
    m_monitorsMutex.unlock();
}

// The tracked windows stay tracked: each untracks itself.
void X11SystemDisplay::release_Backwards()
{
    // The cursor is a resource of the connection and is freed before it closes. On a lost
    // connection no request is sent, but vek_closeX11Connection still runs. With m_display null
    // afterwards, a second call closes nothing.
    if (m_display != nullptr) {
        if (m_cursor != 0 && !vek_isX11ConnectionLost(m_display)) {
            XFreeCursor(m_display, m_cursor);
        }
        vek_closeX11Connection(m_display);
    }
    m_cursor = 0;
    m_display = nullptr;
    m_monitorsMutex.lock();
    m_activeMonitors.clear();
    m_primaryMonitorName = String();
    m_monitorsMutex.unlock();
}

bool_t X11SystemDisplay::checkStarted() const
{
    if (m_display == nullptr) {
        VEK_LOG_WARN("Display is not started yet");
        return 0;
    }
    return 1;
}

IWindow* X11SystemDisplay::createWindow() const
{
    // The class is found by name, and the cast gives null when the object is of another kind,
    // which the assertion catches.
    IWindow* newWindow = dynamic_cast<IWindow*>(vek_createObjectFromName(String("X11Window")));
    VEK_ASSERT(newWindow != NULL);
    // The create methods are const, but a window later calls trackWindow and untrackWindow on its
    // display, so it is handed over without const. It has to be set before X11Window::start, which
    // fails on a null display.
    X11SystemDisplay* self = const_cast<X11SystemDisplay*>(this);
    newWindow->getWindowReserved()->setSystemDisplay(vek_getTopLevelAs<ISystemDisplay>(self, self));
    return newWindow;
}

IClipboardManager* X11SystemDisplay::createClipboardManager() const
{
    IClipboardManager* newClipboardManager =
        dynamic_cast<IClipboardManager*>(vek_createObjectFromName(String("XlibClipboardManager")));
    VEK_ASSERT(newClipboardManager != NULL);
    X11SystemDisplay* self = const_cast<X11SystemDisplay*>(this);
    newClipboardManager->setSystemDisplay(vek_getTopLevelAs<ISystemDisplay>(self, self));
    return newClipboardManager;
}

IDisplayLayoutManager* X11SystemDisplay::createDisplayLayoutManager() const
{
    IDisplayLayoutManager* newDisplayLayoutManager =
        dynamic_cast<IDisplayLayoutManager*>(vek_createObjectFromName(String("XlibDisplayLayoutManager")));
    VEK_ASSERT(newDisplayLayoutManager != NULL);
    X11SystemDisplay* self = const_cast<X11SystemDisplay*>(this);
    newDisplayLayoutManager->setSystemDisplay(vek_getTopLevelAs<ISystemDisplay>(self, self));
    return newDisplayLayoutManager;
}

IScreenCapture* X11SystemDisplay::createScreenCapture() const
{
    IScreenCapture* newScreenCapture =
        dynamic_cast<IScreenCapture*>(vek_createObjectFromName(String("XlibScreenCapture")));
    VEK_ASSERT(newScreenCapture != NULL);
    X11SystemDisplay* self = const_cast<X11SystemDisplay*>(this);
    newScreenCapture->setSystemDisplay(vek_getTopLevelAs<ISystemDisplay>(self, self));
    return newScreenCapture;
}

// From the cache until the pump sees an XRandR event.
bool_t X11SystemDisplay::getActiveMonitorDisplays(HashMap<String, MonitorDisplay>& p_monitors,
                                                  String& p_primaryName) const
{
    if (!checkStarted()) {
        return 0;
    }
    // Const for the caller, though the call takes the mutex and may refill the cache.
    X11SystemDisplay* self = const_cast<X11SystemDisplay*>(this);
    self->m_monitorsMutex.lock();
    if (!m_monitorsChanged) {
        p_monitors.clear();
        for (HashMap<String, MonitorDisplay>::const_iterator it = m_activeMonitors.begin(); it != m_activeMonitors.end();
             ++it) {
            p_monitors.insert(it->m_first, it->m_second);
        }
        p_primaryName = m_primaryMonitorName;
        self->m_monitorsMutex.unlock();
        return 1;
    }
    // The enumeration works on local copies with the mutex released, so other threads can use the
    // cache meanwhile. When it fails, the caller's map, the cache and m_monitorsChanged are as
    // they were, and the next call tries again.
    self->m_monitorsMutex.unlock();
    HashMap<String, MonitorDisplay> monitors;
    String primaryName;
    if (!vek_enumerateXRandRActiveMonitors(m_display, monitors, primaryName)) {
        VEK_LOG_WARN("Unable to get screen resources");
        return 0;
    }
    p_monitors.clear();
    self->m_monitorsMutex.lock();
    self->m_activeMonitors.clear();
    // One pass fills the caller's map and the cache, so both hold the same monitors.
    for (HashMap<String, MonitorDisplay>::iterator it = monitors.begin(); it != monitors.end(); ++it) {
        p_monitors.insert(it->m_first, it->m_second);
        self->m_activeMonitors.insert(it->m_first, it->m_second);
    }
    self->m_primaryMonitorName = primaryName;
    self->m_monitorsChanged = 0;
    self->m_monitorsMutex.unlock();
    p_primaryName = primaryName;
    return 1;
}

// Fails when the set-up requests drew an X error or lost the connection
// (it is closed again).
bool_t X11SystemDisplay::start(const String& p_name, bool_t)
{
    // A size of 0 or 1 counts as no name: null is passed on and the log says "default".
    const bool_t defaultName = p_name.getSize() <= 1;
    if (m_display != nullptr) {
        VEK_LOG_WARN("Display is already started");
        return 0;
    }
    X11ConnectionSetUp setUp;
    m_display = vek_openX11Connection(defaultName ? nullptr : p_name.getData(), setUp);
    if (m_display == nullptr) {
        // m_failed tells a connection that opened but could not be set up from one that did not
        // open at all.
        if (setUp.m_failed) {
            VEK_LOG_WARN("Unable to set up XServer display %s", defaultName ? "default" : p_name.getData());
        } else {
            VEK_LOG_WARN("Unable to open XServer display %s", defaultName ? "default" : p_name.getData());
        }
        return 0;
    }
    // The server assigns the numbers of extension events and errors at run time, so they are kept
    // with the connection they belong to.
    m_xrandrEventBase = setUp.m_xrandrEventBase;
    m_xrandrErrorBase = setUp.m_xrandrErrorBase;
    return 1;
}

bool_t X11SystemDisplay::trackWindow(IWindow* p_window)
{
    if (p_window == nullptr) {
        VEK_LOG_WARN("Cannot track NULL window");
        return 0;
    }
    // This check is what lets findTrackedWindow treat each entry as an X11Window.
    if (!p_window->findClassGUID(VEK_X11_WINDOW_CLASS_GUID)) {
        VEK_LOG_WARN("Cannot track a window that is not X11");
        return 0;
    }
    m_windowsLock.writeLock();
    // The X id is the key, so the window must already exist on the server; X11Window::start tracks
    // as its last step. The map holds a plain pointer and takes no reference: a window has to
    // untrack itself before it is destroyed.
    m_windows.insert(static_cast<uint64_t>(p_window->getOSWindow()), p_window);
    m_windowsLock.unlock();
    return 1;
}

// Removes the entry only when it holds this window, so that a window never
// drops another one's entry.
bool_t X11SystemDisplay::untrackWindow(IWindow* p_window)
{
    if (p_window == nullptr) {
        VEK_LOG_WARN("Cannot untrack NULL window");
        return 0;
    }
    // The key comes from the window itself, so untracking must happen before the window forgets
    // its id. X11Window::stop keeps to that order. A window without an entry still counts as
    // success.
    const uint64_t id = static_cast<uint64_t>(p_window->getOSWindow());
    m_windowsLock.writeLock();
    HashMap<uint64_t, IWindow*>::iterator it = m_windows.find(id);
    if (it != m_windows.end() && it->m_second == p_window) {
        m_windows.remove(id);
    }
    m_windowsLock.unlock();
    return 1;
}

X11Window* X11SystemDisplay::findTrackedWindow(uint64_t p_windowId)
{
    // The lock covers the lookup only. The pointer is used after it is released, so the caller has
    // to know that the window lives on.
    m_windowsLock.readLock();
    HashMap<uint64_t, IWindow*>::iterator it = m_windows.find(p_windowId);
    IWindow* window = it != m_windows.end() ? it->m_second : nullptr;
    m_windowsLock.unlock();
    return window != nullptr ? const_cast<X11Window*>(vek_classObjectOf<X11Window>(window)) : nullptr;
}

bool_t X11SystemDisplay::isKeyDown(SystemKeyEnum p_key)
{
    if (!checkStarted()) {
        return 0;
    }
    const uint32_t key = static_cast<uint32_t>(p_key);
    // Codes 1, 2 and 4 are mouse buttons, which the keymap does not contain; their state comes
    // from the pointer's modifier mask.
    if (key == 1 || key == 2 || key == 4) {
        ::Window root = 0;
        ::Window child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rootX, &rootY, &x, &y, &mask);
        // X numbers the middle button 2 and the right one 3, so code 4 tests Button2Mask and code
        // 2 tests Button3Mask.
        const unsigned int bit = key == 1 ? Button1Mask : (key == 4 ? Button2Mask : Button3Mask);
        return (mask & bit) != 0 ? 1 : 0;
    }
    char keys[32] = {};
    // The server reports the state of the whole keyboard at this moment, independent of the events
    // handled so far.
    XQueryKeymap(m_display, keys);
    const uint32_t keysym = vek_getX11KeysymOfSystemKey(key);
    if (keysym == 0) {
        return 0;
    }
    // XKeysymToKeycode gives 0 when no key of the current layout carries the keysym. That is no
    // valid keycode and must not be looked up in the keymap.
    const KeyCode keycode = XKeysymToKeycode(m_display, keysym);
    if (keycode != 0 && isKeycodeDown(keys, keycode)) {
        return 1;
    }
    const uint32_t second = secondKeysymOf(key);
    if (second == 0) {
        return 0;
    }
    const KeyCode secondKeycode = XKeysymToKeycode(m_display, second);
    VEK_LOG_TRACE("XKeysymToKeycode keysym: 0x%X, keycode: 0x%X", second, static_cast<uint32_t>(secondKeycode));
    return secondKeycode != 0 && isKeycodeDown(keys, secondKeycode);
}

bool_t X11SystemDisplay::isKeyPressed(SystemKeyEnum p_key)
{
    // True as long as the key is held; a new press is not told apart from a key kept down.
    return isKeyDown(p_key);
}

bool_t X11SystemDisplay::getPointerPosition(Vector2<double>& p_position)
{
    if (!checkStarted()) {
        return 0;
    }
    ::Window root = 0;
    ::Window child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rootX, &rootY, &x, &y, &mask);
    // The root coordinates are taken, the same system in which setPointerPosition places the
    // pointer.
    p_position = Vector2<double>(static_cast<double>(rootX), static_cast<double>(rootY));
    return 1;
}

bool_t X11SystemDisplay::setPointerPosition(const Vector2<double>& p_position)
{
    if (!checkStarted()) {
        return 0;
    }
    // With no source window the pointer moves wherever it is now, and the target counts from the
    // root's origin.
    XWarpPointer(m_display, None, DefaultRootWindow(m_display), 0, 0, 0, 0, vek_truncateX11Coordinate(p_position.x),
                 vek_truncateX11Coordinate(p_position.y));
    // The warp has no reply to wait for, so without the flush it could stay in Xlib's buffer.
    XFlush(m_display);
    return 1;
}

bool_t X11SystemDisplay::setSystemPointerCursor(SystemPointerCursorEnum p_cursor)
{
    if (!checkStarted()) {
        return 0;
    }
    const Cursor cursor = XCreateFontCursor(m_display, vek_getX11FontCursorShape(p_cursor));
    // A window without a cursor of its own shows its parent's, so the root's cursor reaches such
    // windows too. The new cursor is defined before the old one is freed, and m_cursor then names
    // the one to free next time.
    XDefineCursor(m_display, DefaultRootWindow(m_display), cursor);
    XFlush(m_display);
    if (m_cursor != 0) {
        XFreeCursor(m_display, m_cursor);
    }
    m_cursor = cursor;
    return 1;
}

bool_t X11SystemDisplay::showPointerCursor(bool_t p_show)
{
    if (!checkStarted()) {
        return 0;
    }
    const ::Window root = DefaultRootWindow(m_display);
    if (p_show) {
        // When no cursor was set, m_cursor is 0, which is None: on a root window that brings back
        // the default cursor.
        XDefineCursor(m_display, root, m_cursor);
    } else {
        vek_defineBlankX11Cursor(m_display, root);
    }
    XFlush(m_display);
    return 1;
}

IPointerCursorData* X11SystemDisplay::capturePointerCursor()
{
    if (!checkStarted()) {
        return nullptr;
    }
    XFixesCursorImage* cursorImage = XFixesGetCursorImage(m_display);
    if (cursorImage == nullptr) {
        VEK_LOG_WARN("Unable to get cursor image with Xlib");
        return nullptr;
    }
    IPointerCursorData* pointerCursorData = vek_createObject<IPointerCursorData>();
    VEK_ASSERT(pointerCursorData != NULL);
    PointerCursorDataReserved* reserved = pointerCursorData->getPointerCursorDataReserved();
    reserved->setHotSpot(Vector2<int32_t>(cursorImage->xhot, cursorImage->yhot));
    IImage* colorImage = vek_createObject<IImage>();
    VEK_ASSERT(colorImage != NULL);
    const uint32_t width = cursorImage->width;
    const uint32_t height = cursorImage->height;
    colorImage->init(width, height, 0, VEK_PIXEL_FORMAT_BGRA_32, static_cast<ColorSpaceEnum>(1),
                     static_cast<PixelFormatEnum>(0), 0);
    uint8_t* row = static_cast<uint8_t*>(const_cast<void*>(colorImage->getData()));
    // XFixes gives each ARGB pixel in an unsigned long, which has 8 bytes on 64-bit Linux, so rows
    // cannot be copied as a block. The pixel 0x80402010 becomes the bytes 0x10, 0x20, 0x40, 0x80:
    // blue, green, red, alpha.
    const unsigned long* source = cursorImage->pixels;
    for (uint32_t y = 0; row != nullptr && source != nullptr && y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const unsigned long pixel = source[x];
            row[x * 4 + 0] = static_cast<uint8_t>(pixel & 0xFF);
            row[x * 4 + 1] = static_cast<uint8_t>((pixel >> 8) & 0xFF);
            row[x * 4 + 2] = static_cast<uint8_t>((pixel >> 16) & 0xFF);
            row[x * 4 + 3] = static_cast<uint8_t>((pixel >> 24) & 0xFF);
        }
        // The image's rows are a pitch apart, while the source rows follow each other without a
        // gap.
        row += colorImage->getPitch();
        source += width;
    }
    reserved->setFirstImage(colorImage);
    reserved->setCursorType(2);
    // Gives up the reference held here, once the cursor data has received the image. The cursor
    // data itself goes to the caller.
    colorImage->release();
    XFree(cursorImage);
    return pointerCursorData;
}

uintptr_t X11SystemDisplay::getOSDisplay()
{
    // 0 before start, by which X11Window::start recognizes a display without connection.
    return reinterpret_cast<uintptr_t>(m_display);
}

uint32_t X11SystemDisplay::getSystemDisplayType()
{
    return 2;
}

}  // namespace vek
