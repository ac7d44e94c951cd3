/*
 * Runs one X window from its creation to its destruction and carries the state kept by the base
 * class Window to the X server and the window manager. start borrows the connection of the system
 * display, sets the window up and tracks it last; stop goes the other way and untracks first. The
 * setters let the base class store the value and send requests only while m_window is not 0, which
 * is also the mark of a started window. Since server and manager may decide otherwise, position
 * and size are read back into m_rect. Sizes are multiplied by the scaling ratio on the way out and
 * divided by it on the way back.
 */
#include "vek_system/x11/vek_x11_window.h"

#include "vek_common/guids/vek_class_guids_system_backends.h"
#include "vek_system/x11/vek_x11_cursors.h"
#include "vek_system/x11/vek_x11_error_record.h"
#include "vek_system/x11/vek_x11_keys.h"
#include "vek_system/x11/vek_x11_properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cmath>

namespace vek {

namespace {

// Integer part, plus 1 when the fraction is above 0.
double ceilingOf(double p_value)
{
    return std::ceil(p_value);
}

// The root of the connection's default screen.
::Window defaultRoot(Display* p_display)
{
    return DefaultRootWindow(p_display);
}

Atom internAtom(Display* p_display, const char* p_name)
{
    // False creates a missing atom. Code that wants to learn whether a hint was ever used on this
    // server calls XInternAtom with True instead and gets None if not.
    return XInternAtom(p_display, p_name, False);
}

// The window event mask: keys, buttons, crossing, motion, exposure,
// structure, focus and property changes.
constexpr long kWindowEventMask = 0x62807F;

// A client message to the root with the window's id and five longs.
void sendRootMessage(Display* p_display, ::Window p_root, ::Window p_window, Atom p_type, const long (&p_data)[5])
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = p_window;
    event.xclient.message_type = p_type;
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i) {
        event.xclient.data.l[i] = p_data[i];
    }
    // Window managers select these substructure events on the root, so the message reaches the
    // manager and not the window it names.
    XSendEvent(p_display, p_root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// A window manager that follows the extended hints and takes the
// full-screen state: its check window names itself, and the root's list of
// supported hints holds the state.
bool managerHandlesFullScreen(Display* p_display, ::Window p_root)
{
    // If either atom does not exist, no client of this server has ever named the hint, and no
    // property needs reading.
    const Atom check = XInternAtom(p_display, "_NET_SUPPORTING_WM_CHECK", True);
    const Atom supported = XInternAtom(p_display, "_NET_SUPPORTED", True);
    if (check == None || supported == None) {
        return false;
    }
    Array<uint64_t> items;
    if (!vek_readX11Property32(p_display, p_root, check, XA_WINDOW, 1, items) || items.getSize() != 1) {
        return false;
    }
    // A manager that ended leaves its property on the root.
    const ::Window manager = static_cast<::Window>(items.m_data[0]);
    // The named window must carry the same property and point at itself; a leftover id fails this.
    // The read empties items, which is why the id was copied out before.
    if (!vek_readX11Property32(p_display, manager, check, XA_WINDOW, 1, items) || items.getSize() != 1 ||
        items.m_data[0] != manager) {
        return false;
    }
    if (!vek_readX11Property32(p_display, p_root, supported, XA_ATOM, 0x10000, items)) {
        return false;
    }
    const Atom fullScreen = internAtom(p_display, "_NET_WM_STATE_FULLSCREEN");
    for (size_t i = 0; i < items.getSize(); ++i) {
        if (items.m_data[i] == fullScreen) {
            return true;
        }
    }
    return false;
}

::Window findClientWindow(Display* p_display, ::Window p_window, Atom p_wmState, uint32_t p_depth)
{
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    // Levels 0 to 64 are searched, so a very deep tree cannot exhaust the stack. A window without
    // children gives a null list and ends the branch.
    if (p_depth > 64 || !XQueryTree(p_display, p_window, &root, &parent, &children, &count) || children == nullptr) {
        return 0;
    }
    ::Window found = 0;
    // XQueryTree lists children from bottom to top, so counting down meets the top-most first. The
    // index is i - 1 because an unsigned counter cannot run below 0. A child that vanished since
    // the query fails XGetWindowAttributes and is skipped.
    for (unsigned int i = count; i > 0 && found == 0; --i) {
        XWindowAttributes attributes = {};
        const ::Window child = children[i - 1];
        if (XGetWindowAttributes(p_display, child, &attributes) && attributes.map_state == IsViewable &&
            attributes.c_class == InputOutput && vek_hasX11Property(p_display, child, p_wmState)) {
            found = child;
        }
    }
    // Only when no child at this level has the property does the search go deeper, so a near
    // client wins over one nested in a sibling above it.
    for (unsigned int i = count; i > 0 && found == 0; --i) {
        XWindowAttributes attributes = {};
        const ::Window child = children[i - 1];
        if (XGetWindowAttributes(p_display, child, &attributes) && attributes.map_state == IsViewable &&
            attributes.c_class == InputOutput) {
            found = findClientWindow(p_display, child, p_wmState, p_depth + 1);
        }
    }
    XFree(children);
    return found;
}

}  // namespace

static_assert(sizeof(X11EventCopy) == sizeof(XEvent), "an event copy holds one XEvent");

X11Window::X11Window() : Window()
{
    m_display = nullptr;
    m_screen = 0;
    m_inputMethod = nullptr;
    m_inputContext = nullptr;
    m_spotLocationX = 0;
    m_spotLocationY = 0;
    m_window = 0;
    m_cursor = 0;
    m_handlingEvents = 0;
    m_topLevelWindow = nullptr;
    // The two queues keep their storage between pumps.
    m_queuedEvents.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_DOUBLING);
    m_handledEvents.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_DOUBLING);
    init_Backwards();
}

// Untracked while m_window still names the entry.
X11Window::~X11Window()
{
    release_Backwards();
}

VEK_DEFINE_CLASS_IDENTITY(X11Window, Window, VEK_X11_WINDOW_CLASS_GUID)

void X11Window::init_Backwards()
{
    resetX11WindowState();
    initClipboardState();
}

void X11Window::release_Backwards()
{
    // The display finds the entry by the window's id, so this precedes the release. After stop the
    // id is 0 and nothing is untracked twice.
    if (m_window != 0 && m_systemDisplay != nullptr) {
        m_systemDisplay->untrackWindow(getTopLevelWindow());
    }
    releaseX11Window();
}

void X11Window::resetX11WindowState()
{
    // Only forgets: no request goes out here, so whatever the server holds must be released before
    // the ids are cleared.
    m_closingInputMethod = 0;
    m_composedKeyPresses = 0;
    m_lastLeftPressTime = 0;
    m_lastMiddlePressTime = 0;
    m_lastRightPressTime = 0;
    m_lastDecorationScaling = 0.0;
    m_lastDisplayScalingRatio = 0.0;
    m_wmDeleteWindow = 0;
    m_inputMethod = nullptr;
    m_inputContext = nullptr;
    m_spotLocationValid = 0;
    m_display = nullptr;
    m_screen = 0;
    m_window = 0;
    m_ownerThreadId = 0;
    m_pointerEntered = 0;
    m_cursor = 0;
    m_coveringScreen = 0;
    m_uncoveredRect = Rect<double>();
    m_lastPointerStateTime = vek_getMonotonicTimeNanoseconds();
}

void X11Window::releaseX11Window()
{
    // Text input and clipboard are ended while the window still exists on the server. m_window and
    // m_display stay set on return; stop clears them through resetX11WindowState.
    resetTextInput();
    endClipboardService();
    releaseClipboardState();
    m_queuedEventsMutex.lock();
    // Events still queued for this window are dropped, under the mutex that guards the queue.
    m_queuedEvents.resize(0);
    m_queuedEventsMutex.unlock();
    // A lost connection takes no more requests: the server is gone.
    if (m_display != nullptr && !vek_isX11ConnectionLost(m_display)) {
        if (m_cursor != 0) {
            XFreeCursor(m_display, m_cursor);
        }
        if (m_window != 0) {
            XDestroyWindow(m_display, m_window);
            XFlush(m_display);
        }
    }
    m_cursor = 0;
}

bool_t X11Window::start()
{
    if (m_systemDisplay == nullptr) {
        VEK_LOG_WARN("Cannot start with NULL system display");
        return 0;
    }
    if (m_window != 0) {
        VEK_LOG_WARN("Window is already started");
        return 0;
    }
    Display* display = reinterpret_cast<Display*>(m_systemDisplay->getOSDisplay());
    if (display == nullptr) {
        VEK_LOG_WARN("Display is not started yet");
        return 0;
    }
    m_display = display;
    m_screen = DefaultScreen(display);
    // Only the size is scaled, not the position. At a monitor scale of 1.25 the ratio is 2 / 1.25
    // = 1.6, so a width of 800 asks for 1280 pixels. The same ratio is used for reading back
    // below.
    const double ratio = getDisplayScalingRatio();
    const int x = vek_truncateX11Coordinate(m_rect.x);
    const int y = vek_truncateX11Coordinate(m_rect.y);
    const int width = vek_truncateX11Coordinate(m_rect.width * ratio);
    const int height = vek_truncateX11Coordinate(m_rect.height * ratio);
    // X reports errors later than the requests that cause them. The mark, set before the first
    // request, lets the check at the end judge the whole set-up.
    const unsigned long mark = vek_markX11Errors(display);
    const ::Window root = RootWindow(display, m_screen);
    // The server paints the background when the window is mapped, before
    // anything is drawn into it: black, as an image not yet presented.
    const ::Window window = XCreateSimpleWindow(display, root, x, y, static_cast<unsigned int>(width),
                                                static_cast<unsigned int>(height), 1, BlackPixel(display, m_screen),
                                                BlackPixel(display, m_screen));
    // Xlib picks the id on the client side, so an id other than 0 does not yet prove that the
    // server made the window.
    if (window == 0) {
        VEK_LOG_WARN("Unable to create X11 window: %s", m_title.getData());
        m_display = nullptr;
        m_screen = 0;
        return 0;
    }
    m_window = window;
    // One id serves as instance and class name. Xlib only reads the strings, which makes the
    // const_cast harmless.
    if (m_applicationId.getSize() > 1) {
        XClassHint hint = {};
        hint.res_name = const_cast<char*>(m_applicationId.getData());
        hint.res_class = const_cast<char*>(m_applicationId.getData());
        XSetClassHint(display, window, &hint);
    }
    // Set before the window is mapped, so that the manager finds the hint when it first frames the
    // window.
    updateMotifDecorationsProperty();
    vek_sleepMicroseconds(100000);
    XSync(display, False);
    XSizeHints hints = {};
    // Marks position and size as the program's wish, not the user's; a manager may still place the
    // window elsewhere.
    hints.flags = PPosition | PSize;
    hints.x = x;
    hints.y = y;
    hints.width = width;
    hints.height = height;
    XSetNormalHints(display, window, &hints);
    XSync(display, False);
    // Without this protocol a manager closes the window by cutting the client's connection; with
    // it, a message arrives instead. The atom is kept to recognize that message.
    Atom deleteWindow = internAtom(display, "WM_DELETE_WINDOW");
    m_wmDeleteWindow = deleteWindow;
    XSetWMProtocols(display, window, &deleteWindow, 1);
    XStoreName(display, window, m_title.getData());
    // Selected before mapping, so that the first exposure and structure events are not missed.
    XSelectInput(display, window, kWindowEventMask);
    if (m_visible) {
        XMapWindow(display, window);
    } else {
        XUnmapWindow(display, window);
    }
    XSetWindowAttributes attributes = {};
    // Once the map request has used the black background, it is removed: later exposures are no
    // longer painted by the server, which would flicker between two images.
    attributes.background_pixmap = None;
    XChangeWindowAttributes(display, window, CWBackPixmap, &attributes);
    // Waits until the server has handled every request so far, so that their errors have arrived
    // when the mark is checked.
    XSync(display, False);
    // A request of the set-up failed: no window is made.
    if (vek_hasX11ErrorSince(display, mark)) {
        VEK_LOG_WARN("Unable to create X11 window: %s", m_title.getData());
        XDestroyWindow(display, window);
        XSync(display, False);
        resetX11WindowState();
        return 0;
    }
    // Takes over where the window really is before a maximized or full-screen state is requested.
    readBackRect(ratio);
    if (m_maximized) {
        vek_sleepMicroseconds(100000);
        // Sent after mapping, because a manager takes state changes by message only for a window
        // it already manages.
        sendNetWmState(1, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
        XSync(display, False);
    }
    if (m_fullScreen) {
        requestFullScreen(1);
    }
    // The thread that starts the window becomes its owner. Tracking comes last, so that an event
    // is routed here only when the window is fully set up.
    m_ownerThreadId = static_cast<int32_t>(vek_getCurrentThreadID());
    m_topLevelWindow = getTopLevelWindow();
    m_systemDisplay->trackWindow(m_topLevelWindow);
    return 1;
}

bool_t X11Window::stop()
{
    if (m_window == 0) {
        VEK_LOG_WARN("Window is not started");
        return 0;
    }
    // The order matters: untracking needs the id, the release needs id and connection, and the
    // reset clears both so that start can be called again.
    if (m_systemDisplay != nullptr) {
        m_systemDisplay->untrackWindow(getTopLevelWindow());
    }
    releaseX11Window();
    resetX11WindowState();
    return 1;
}

bool_t X11Window::isStarted()
{
    return m_window != 0 ? 1 : 0;
}

void X11Window::readBackRect(double p_ratio)
{
    Rect<double> rect = m_rect;
    getWindowRect(this, rect);
    // The reverse of the scaling in start: 1280 pixels at a ratio of 1.6 become a width of 800.
    // The position is kept in pixels of the root.
    if (p_ratio > 0.0) {
        rect.width /= p_ratio;
        rect.height /= p_ratio;
    }
    m_rect = rect;
    updateClientRect();
}

void X11Window::applyRect()
{
    if (m_window == 0) {
        return;
    }
    const double ratio = getDisplayScalingRatio();
    int x = 0, y = 0, width = 0, height = 0;
    if (m_fullScreen) {
        // The screen's size is already in pixels, so the ratio does not apply, and the window goes
        // to the origin.
        width = XDisplayWidth(m_display, m_screen);
        height = XDisplayHeight(m_display, m_screen);
    } else {
        x = vek_truncateX11Coordinate(m_rect.x);
        y = vek_truncateX11Coordinate(m_rect.y);
        width = vek_truncateX11Coordinate(m_rect.width * ratio);
        height = vek_truncateX11Coordinate(m_rect.height * ratio);
    }
    // X refuses sizes of 0.
    XMoveResizeWindow(m_display, m_window, x, y, static_cast<unsigned int>(width > 0 ? width : 1),
                      static_cast<unsigned int>(height > 0 ? height : 1));
    XSync(m_display, False);
    readBackRect(ratio);
}

void X11Window::applyTitle()
{
    if (m_window == 0) {
        return;
    }
    XStoreName(m_display, m_window, m_title.getData());
    XFlush(m_display);
}

void X11Window::applyImage()
{
    if (m_window == 0 || m_image == nullptr) {
        return;
    }
    drawImage(m_image);
}

void X11Window::getWindowRect(X11Window* p_window, Rect<double>& p_rect)
{
    VEK_ASSERT(p_window != NULL);
    if (p_window->m_window == 0) {
        VEK_LOG_WARN("Window is not started yet");
        return;
    }
    Display* display = p_window->m_display;
    int x = 0;
    int y = 0;
    ::Window child = 0;
    // A manager usually puts the window into a frame of its own, and its attributes then give a
    // position relative to that frame. Translating the origin to the root gives the place on the
    // screen either way.
    XTranslateCoordinates(display, p_window->m_window, RootWindow(display, p_window->m_screen), 0, 0, &x, &y, &child);
    // Only a frame drawn by the manager is taken off. An inner origin of (105, 130) with extents
    // of 4 left and 29 top and a border of 1 gives (100, 100). The size remains that of the inner
    // window.
    if (p_window->m_decorated && !p_window->m_customDecoration) {
        int32_t left = 0;
        int32_t top = 0;
        p_window->getFrameExtents(left, top);
        x -= left;
        y -= top;
    }
    XWindowAttributes attributes = {};
    XGetWindowAttributes(display, p_window->m_window, &attributes);
    // The origin of the border, where XMoveWindow places the window: the
    // inner origin would move it by the border on every applied rect.
    x -= attributes.border_width;
    y -= attributes.border_width;
    p_rect = Rect<double>(x, y, attributes.width, attributes.height);
}

// Only a CARDINAL/32 reply of exactly four items counts, and only when the
// left and top extents (unsigned) fit an X coordinate: no frame is wider.
void X11Window::getFrameExtents(int32_t& p_left, int32_t& p_top)
{
    p_left = 0;
    p_top = 0;
    Array<uint64_t> items;
    const Atom extents = internAtom(m_display, "_NET_FRAME_EXTENTS");
    // The hint lists left, right, top and bottom, hence items 0 and 2. Without a usable reply both
    // extents stay 0.
    if (vek_readX11Property32(m_display, m_window, extents, XA_CARDINAL, 4, items) && items.getSize() == 4) {
        // A negative item turns into a large unsigned number, -1 into 0xFFFFFFFF, and fails the
        // range check.
        const uint32_t left = static_cast<uint32_t>(items.m_data[0]);
        const uint32_t top = static_cast<uint32_t>(items.m_data[2]);
        if (left <= 0x7FFF && top <= 0x7FFF) {
            p_left = static_cast<int32_t>(left);
            p_top = static_cast<int32_t>(top);
        }
    }
}

void X11Window::updateMotifDecorationsProperty()
{
    const Atom hintsAtom = internAtom(m_display, "_MOTIF_WM_HINTS");
    // The first long is a flag that makes the third one count, and that one switches the frame on
    // or off. A custom decoration switches it off even when m_decorated is set. Xlib wants
    // format-32 data as longs whatever their width.
    long hints[5] = {2, 0, (m_decorated && !m_customDecoration) ? 1 : 0, 0, 0};
    XChangeProperty(m_display, m_window, hintsAtom, hintsAtom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
}

void X11Window::updateMotifDecorations()
{
    updateMotifDecorationsProperty();
    if (m_visible) {
        XMapWindow(m_display, m_window);
    } else {
        XUnmapWindow(m_display, m_window);
    }
    XFlush(m_display);
}

void X11Window::sendNetWmState(bool_t p_add, const char* p_first, const char* p_second)
{
    // The first long is 1 to add and 0 to remove. One message can change two states, so both
    // directions of maximizing switch together; an atom of 0 means no second state.
    const long data[5] = {p_add ? 1 : 0, static_cast<long>(internAtom(m_display, p_first)),
                          p_second != nullptr ? static_cast<long>(internAtom(m_display, p_second)) : 0, 0, 0};
    sendRootMessage(m_display, RootWindow(m_display, m_screen), m_window, internAtom(m_display, "_NET_WM_STATE"),
                    data);
}

void X11Window::setMinimized(bool_t p_value)
{
    Window::setMinimized(p_value);
    if (m_window == 0) {
        return;
    }
    // Reads the member after the base class has handled the value, so the message matches the
    // stored state.
    const long data[5] = {m_minimized ? IconicState : NormalState, 0, 0, 0, 0};
    sendRootMessage(m_display, defaultRoot(m_display), m_window, internAtom(m_display, "WM_CHANGE_STATE"), data);
    XFlush(m_display);
}

void X11Window::setMaximized(bool_t p_value)
{
    Window::setMaximized(p_value);
    if (m_window == 0) {
        return;
    }
    // Blocks the calling thread for a tenth of a second.
    vek_sleepMicroseconds(100000);
    sendNetWmState(m_maximized, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
    XSync(m_display, False);
}

void X11Window::setFullScreen(bool_t p_value)
{
    Window::setFullScreen(p_value);
    if (m_window == 0) {
        return;
    }
    requestFullScreen(m_fullScreen);
}

void X11Window::requestFullScreen(bool_t p_fullScreen)
{
    // A window that covers the screen itself leaves it itself, whatever
    // manager came meanwhile.
    const bool covering = m_coveringScreen != 0;
    // Three cases: leaving without having covered the screen, or entering under a capable manager,
    // is a message to the manager; everything else is done by coverScreen. When leaving, the
    // manager is not even looked for.
    if (!covering && (!p_fullScreen || managerHandlesFullScreen(m_display, RootWindow(m_display, m_screen)))) {
        vek_sleepMicroseconds(100000);
        sendNetWmState(p_fullScreen, "_NET_WM_STATE_FULLSCREEN", nullptr);
        XSync(m_display, False);
        return;
    }
    coverScreen(p_fullScreen);
}

// Nothing else places the window: it takes the whole screen without a
// border, above its siblings, and the keyboard focus (nothing else gives
// it one), and later its own rect back.
void X11Window::coverScreen(bool_t p_cover)
{
    if (p_cover) {
        // The rect is saved only on the first call. A second request while covering would
        // otherwise save the full-screen rect, and the window could not return to its old size.
        if (!m_coveringScreen) {
            getWindowRect(this, m_uncoveredRect);
            m_coveringScreen = 1;
        }
        // With its border of 1 the window would show a line at the top and left and push the image
        // by a pixel.
        XSetWindowBorderWidth(m_display, m_window, 0);
        XMoveResizeWindow(m_display, m_window, 0, 0, static_cast<unsigned int>(XDisplayWidth(m_display, m_screen)),
                          static_cast<unsigned int>(XDisplayHeight(m_display, m_screen)));
        XRaiseWindow(m_display, m_window);
        // Only a viewable window can take the focus.
        if (m_visible) {
            XSetInputFocus(m_display, m_window, RevertToPointerRoot, CurrentTime);
        }
    } else {
        if (!m_coveringScreen) {
            return;
        }
        m_coveringScreen = 0;
        // The saved rect came from getWindowRect in pixels, so it goes back without the ratio.
        const int width = vek_truncateX11Coordinate(m_uncoveredRect.width);
        const int height = vek_truncateX11Coordinate(m_uncoveredRect.height);
        // The border width with which start creates the window.
        XSetWindowBorderWidth(m_display, m_window, 1);
        XMoveResizeWindow(m_display, m_window, vek_truncateX11Coordinate(m_uncoveredRect.x),
                          vek_truncateX11Coordinate(m_uncoveredRect.y), static_cast<unsigned int>(width > 0 ? width : 1),
                          static_cast<unsigned int>(height > 0 ? height : 1));
    }
    XSync(m_display, False);
    // m_rect was not changed for covering or uncovering, so it is brought up to date from the
    // server.
    readBackRect(getDisplayScalingRatio());
}

void X11Window::setVisible(bool_t p_value)
{
    Window::setVisible(p_value);
    if (m_window == 0) {
        return;
    }
    if (m_visible) {
        XMapWindow(m_display, m_window);
    } else {
        XUnmapWindow(m_display, m_window);
    }
    XFlush(m_display);
}

void X11Window::setDecorated(bool_t p_value)
{
    Window::setDecorated(p_value);
    if (m_window != 0) {
        updateMotifDecorations();
    }
}

void X11Window::setCustomDecoration(bool_t p_value)
{
    Window::setCustomDecoration(p_value);
    if (m_window != 0) {
        updateMotifDecorations();
    }
}

bool_t X11Window::isSurfaceReady()
{
    return 0;
}

// Virtual roots are used only from a WINDOW/32 reply.
bool_t X11Window::isPointerOverWindow()
{
    if (m_window == 0) {
        return 0;
    }
    // An atom of this server: another server numbers it otherwise.
    const Atom wmState = internAtom(m_display, "WM_STATE");
    const ::Window root = defaultRoot(m_display);
    ::Window rootReturn = 0;
    ::Window child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    // Fails when the pointer is on another screen. Otherwise child is the root's direct child
    // under the pointer: the manager's frame, or the window itself when nothing frames it.
    if (!XQueryPointer(m_display, root, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask)) {
        return 0;
    }
    ::Window candidate = child != 0 ? child : root;
    bool_t skipWmState = 0;
    Array<uint64_t> virtualRoots;
    const Atom virtualRootsAtom = XInternAtom(m_display, "_NET_VIRTUAL_ROOTS", True);
    if (virtualRootsAtom != None &&
        vek_readX11Property32(m_display, root, virtualRootsAtom, XA_WINDOW, 0x10000, virtualRoots)) {
        for (size_t i = 0; i < virtualRoots.getSize(); ++i) {
            if (virtualRoots.m_data[i] == candidate) {
                ::Window virtualChild = 0;
                // A virtual root lies between the root and the frames, so the pointer is asked for
                // once more, one level down. If nothing is there, the pointer is over the bare
                // desktop and the search is skipped.
                XQueryPointer(m_display, candidate, &rootReturn, &virtualChild, &rootX, &rootY, &x, &y, &mask);
                if (virtualChild != 0) {
                    candidate = virtualChild;
                } else {
                    skipWmState = 1;
                }
                break;
            }
        }
    }
    // Over the bare root nothing is searched: a search below the root would
    // find the top-most client anywhere on the screen.
    if (!skipWmState && candidate != root && !vek_hasX11Property(m_display, candidate, wmState)) {
        // Managers put WM_STATE on the client window, not on their frame, so a candidate without
        // it is searched for the client inside. If none is found the candidate stays, which still
        // matches an unframed window: it is the root's child itself.
        const ::Window client = findClientWindow(m_display, candidate, wmState, 0);
        if (client != 0) {
            candidate = client;
        }
    }
    return candidate == m_window ? 1 : 0;
}

// The scale factor of the monitor that overlaps the window most.
double X11Window::getDisplayScaling()
{
    if (m_systemDisplay == nullptr) {
        return 1.0;
    }
    HashMap<String, MonitorDisplay> monitors;
    String primaryName;
    if (!m_systemDisplay->getActiveMonitorDisplays(monitors, primaryName)) {
        return 1.0;
    }
    double best = 0.0;
    double scale = 1.0;
    for (HashMap<String, MonitorDisplay>::iterator it = monitors.begin(); it != monitors.end(); ++it) {
        const MonitorDisplay& monitor = it->m_second;
        const double s = monitor.m_scaleFactor;
        Rect<double> rect(monitor.m_rect.x, monitor.m_rect.y, monitor.m_rect.width, monitor.m_rect.height);
        // An oversized monitor's rect is enlarged by the same ratio as window sizes: at a scale of
        // 1.25 a width of 1920 counts as 3072.
        if (monitor.m_oversized && s > 0.0) {
            rect.width *= ceilingOf(s) / s;
            rect.height *= ceilingOf(s) / s;
        }
        const double area = rect.getIntersectionArea(m_rect);
        // Strictly greater, so a monitor without overlap is not chosen and the first of two equal
        // ones stays. A window outside all monitors keeps 1.0.
        if (area > best) {
            best = area;
            scale = s;
        }
    }
    // Keeps the result positive and finite, because getDisplayScalingRatio divides by it.
    return scale > 0.0 && std::isfinite(scale) ? scale : 1.0;
}

double X11Window::getDecorationScaling()
{
    return ceilingOf(getDisplayScaling());
}

double X11Window::getBufferScaling()
{
    return 1.0;
}

double X11Window::getDisplayScalingRatio()
{
    const double s = getDisplayScaling();
    // 1.0 for whole scales and above 1 for fractional ones: 1.5 gives 2 / 1.5, about 1.33.
    return ceilingOf(s) / s;
}

uintptr_t X11Window::getOSWindow()
{
    // 0 until started. trackWindow and untrackWindow use this value as the key of their map.
    return static_cast<uintptr_t>(m_window);
}

uintptr_t X11Window::getOSSecondaryHandle()
{
    return 0;
}

uintptr_t X11Window::getOSTertiaryHandle()
{
    return 0;
}

uintptr_t X11Window::getOSDisplay() const
{
    return reinterpret_cast<uintptr_t>(m_display);
}

uint32_t X11Window::getOSScreen()
{
    return static_cast<uint32_t>(m_screen);
}

uint32_t X11Window::getOwnerThreadId()
{
    return static_cast<uint32_t>(m_ownerThreadId);
}

uint32_t X11Window::getSystemDisplayType()
{
    return 2;
}

}  // namespace vek
