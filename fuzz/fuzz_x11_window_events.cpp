// A started X11 window on a private Xvfb, fed what a window manager and the
// server send it. A second connection in the process (fuzz_x11_peer.h)
// sends it synthetic events of every core kind and the two XRandR kinds with
// any field values (fuzz_x11_synthetic_events.h), sets and deletes the
// properties it reads (_NET_WM_STATE, WM_STATE, _NET_FRAME_EXTENTS on the
// window, _NET_VIRTUAL_ROOTS on the root, WM_STATE on other windows) with any
// type, format and item count, moves, resizes, maps, unmaps and reparents
// it into a frame, moves the focus and the pointer, grabs the pointer (on
// the root, the frame, the overlay or the window) and lets it go, presses
// buttons and keys through XTest, remaps keys, and changes the screen size,
// the CRTC and the primary output through XRandR. Between them the input
// pumps the display (handleEvents); the application side also asks whether
// the pointer is over the window, applies a rect and begins or ends text
// input (with a small compose table of the target's own).
//
// Byte 0: bits 0-1 the decoration (0 by the window manager, 1 drawn by the
// framework, 2 none), bit 2 sets the timer callback. Then up to 24
// operations, an opcode byte each and its arguments (a missing byte reads
// as 0). After every pump: the pointer is grabbed exactly while a button is
// held, the rects are finite, every callback got values of its kind, the
// display's monitors carry the scale of the screen's size, and the window
// is active exactly when the server gives it the keys (once it has handled
// every event, while no grab holds the pointer, and unless a synthetic
// crossing or focus event came or the peer moved its grab); and, unless the
// framework draws the decoration (whose buttons minimize and close), the
// window is minimized as its last Map/Unmap/PropertyNotify says, its rect is
// where the server has it (frame extents taken off) with the size of its
// last ConfigureNotify, and its close requests are the WM_DELETE_WINDOW
// messages it got. The window, the server and the peer are put back after
// each input. The maximize button of the drawn decoration is never released
// on (the request waits 100 ms).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "fuzz_basics.h"
#include "fuzz_reader.h"
#include "fuzz_x11_window_setup.h"
#include "fuzz_x11_peer.h"
#include "fuzz_x11_synthetic_events.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/x11/vek_test_x_display.h"
#include "vek_system/x11/vek_x11_window.h"
#include "vek_system/x11/vek_xrandr_monitor_rules.h"

namespace {

using vek_fuzz::check;
using vek_fuzz::Reader;
using vek_fuzz::X11EventFields;
using vek_fuzz::X11Geometry;

#define VEK_FUZZ_WINDOW_OPERATIONS(X) \
    X(SendEvent)                      \
    X(SetProperty)                    \
    X(Configure)                      \
    X(MapState)                       \
    X(Reparent)                       \
    X(Focus)                          \
    X(WarpPointer)                    \
    X(Button)                         \
    X(Key)                            \
    X(RemapKey)                       \
    X(ScreenSize)                     \
    X(Crtc)                           \
    X(TextInput)                      \
    X(Application)                    \
    X(Pump)                           \
    X(PeerGrab)

#define VEK_FUZZ_WINDOW_OPERATION_ENUM(p_name) k##p_name,
enum Operation : uint8_t { VEK_FUZZ_WINDOW_OPERATIONS(VEK_FUZZ_WINDOW_OPERATION_ENUM) kOperationCount };
#undef VEK_FUZZ_WINDOW_OPERATION_ENUM

constexpr int kLongestOperationList = 24;

// Where the window is put back after each input, in pixels (the border's
// outer corner), and its border width.
constexpr int kBaseX = 20;
constexpr int kBaseY = 30;
constexpr int kBaseWidth = 200;
constexpr int kBaseHeight = 150;
constexpr int kBaseBorder = 1;
// The pointer rests outside the window and the frame between inputs.
constexpr int kParkX = 940;
constexpr int kParkY = 700;

// The atoms a value choice picks first.
const std::vector<const char*> kAtomNames = {"WM_DELETE_WINDOW",
                                             "WM_PROTOCOLS",
                                             "WM_STATE",
                                             "WM_CHANGE_STATE",
                                             "_NET_WM_STATE",
                                             "_NET_WM_STATE_HIDDEN",
                                             "_NET_WM_STATE_MAXIMIZED_VERT",
                                             "_NET_WM_STATE_MAXIMIZED_HORZ",
                                             "_NET_WM_STATE_FULLSCREEN",
                                             "_NET_FRAME_EXTENTS",
                                             "_NET_VIRTUAL_ROOTS",
                                             "_NET_WM_PING",
                                             "CARDINAL",
                                             "ATOM",
                                             "WINDOW",
                                             "FUZZ_OTHER"};
enum AtomIndex : size_t {
    kWmDeleteWindow = 0,
    kWmState = 2,
    kNetWmState = 4,
    kNetWmStateHidden = 5,
    kNetFrameExtents = 9,
    kNetVirtualRoots = 10,
    kFuzzOther = 15,
};

// The core event kinds sent (SelectionRequest is the clipboard target's),
// then the two XRandR kinds (0 and -1 here).
const int kEventTypes[] = {KeyPress,         KeyRelease,      ButtonPress,    ButtonRelease,   MotionNotify,
                           EnterNotify,      LeaveNotify,     FocusIn,        FocusOut,        KeymapNotify,
                           Expose,           GraphicsExpose,  NoExpose,       VisibilityNotify, CreateNotify,
                           DestroyNotify,    UnmapNotify,     MapNotify,      MapRequest,      ReparentNotify,
                           ConfigureNotify,  ConfigureRequest, GravityNotify, ResizeRequest,   CirculateNotify,
                           CirculateRequest, PropertyNotify,  SelectionClear, SelectionNotify, ColormapNotify,
                           ClientMessage,    MappingNotify,   0,              -1};
constexpr size_t kEventTypeCount = sizeof(kEventTypes) / sizeof(kEventTypes[0]);

// The properties and types a property operation picks from.
const size_t kPropertyAtoms[] = {kNetWmState, kWmState, kNetFrameExtents, kNetVirtualRoots, kFuzzOther};
constexpr size_t kPropertyCount = sizeof(kPropertyAtoms) / sizeof(kPropertyAtoms[0]);
const Atom kPlainTypes[] = {XA_ATOM, XA_CARDINAL, XA_WINDOW, XA_INTEGER, XA_STRING};
constexpr size_t kTypeCount = sizeof(kPlainTypes) / sizeof(kPlainTypes[0]) + 1;  // and WM_STATE

// Keysyms for a remapped key; other choices read a raw keysym.
const KeySym kKeysyms[] = {XK_a,      XK_Delete,  XK_Shift_L, XK_Escape, XK_Return, 0x01000000,
                           0x0100D800, 0x0110FFFF, 0x01FFFFFF, 0xFE50,    0xFFBD,    NoSymbol};
constexpr size_t kKeysymCount = sizeof(kKeysyms) / sizeof(kKeysyms[0]);

bool isFlag(uint32_t p_value)
{
    return p_value == 0 || p_value == 1;
}

// Callbacks check their arguments; close requests are counted.
int g_closeRequests = 0;

void onMouseButton(vek::IWindow*, uint32_t p_left, uint32_t p_middle, uint32_t p_right, int32_t, int32_t)
{
    check(isFlag(p_left) && isFlag(p_middle) && isFlag(p_right) && p_left + p_middle + p_right == 1);
}

void onMouseHeld(vek::IWindow*, uint32_t p_left, uint32_t p_middle, uint32_t p_right, int32_t, int32_t)
{
    check(isFlag(p_left) && isFlag(p_middle) && isFlag(p_right));
}

void onButton(vek::IWindow*, uint32_t p_button)
{
    check(p_button >= 1 && p_button <= 3);
}

void onWheel(vek::IWindow*, int32_t p_delta, int32_t, int32_t)
{
    check(p_delta == 1 || p_delta == -1);
}

void onKey(vek::IWindow*, uint32_t p_character, vek::SystemKeyEnum p_key)
{
    check(p_character <= 0x10FFFF && (p_character < 0xD800 || p_character > 0xDFFF));
    check(static_cast<uint32_t>(p_key) <= 255);
}

void onTextInput(vek::IWindow*, uint32_t p_kind, const vek::String& p_text, int32_t p_cursor)
{
    check(p_kind <= 3);
    const int32_t length = static_cast<int32_t>(p_text.getLength());
    check((p_cursor >= 0 && p_cursor <= length) || (p_kind == 3 && p_cursor == -2));
}

void onCloseRequest(vek::IWindow*)
{
    ++g_closeRequests;
}

void onEvent(vek::IWindow*) {}

// What the events sent since the last check must do to the window, in the
// order the server sent them.
enum class Effect { kMapped, kUnmapped, kNetWmStateNotify, kWmStateNotify, kConfigured };
struct Expected {
    Effect m_effect;
    int m_width;
    int m_height;
};

// The input method's compose table: a few sequences of the dead grave key
// (one of the remapped keysyms), a text longer than the window's lookup
// buffer among them, in a file the input method reads at each begin of text
// input. The system's table takes 18 ms to read there, most of an input.
class SmallComposeTable {
public:
    SmallComposeTable()
    {
        std::string text = "<dead_grave> <a> : \"\xC3\xA0\" agrave\n"
                           "<dead_grave> <e> : \"\xC3\xA8\" egrave\n"
                           "<dead_grave> <Return> : \"\\n\"\n"
                           "<dead_grave> <Escape> : \"\\177\"\n"
                           "<dead_grave> <dead_grave> <e> : \"";
        for (int i = 0; i < 150; ++i) {
            text += "\xC3\xA9";
        }
        text += "\"\n";
        char path[] = "/tmp/vek_fuzz_compose_XXXXXX";
        const int fd = mkstemp(path);
        check(fd >= 0);
        close(fd);
        m_path = path;
        check(vek_fuzz::writeFile(path, text.data(), text.size()));
        setenv("XCOMPOSEFILE", path, 1);
    }
    ~SmallComposeTable() { unlink(m_path.c_str()); }
    SmallComposeTable(const SmallComposeTable&) = delete;
    SmallComposeTable& operator=(const SmallComposeTable&) = delete;

private:
    std::string m_path;
};

struct WindowFuzzSetup : vek_fuzz::QuietCore {
    WindowFuzzSetup() : m_server("96")
    {
        m_window = vek_fuzz::createX11FuzzWindow(m_server, m_display);
        if (m_window == nullptr) {
            return;
        }
        m_window->setRect(vek::Rect<double>(kBaseX, kBaseY, kBaseWidth, kBaseHeight), 0);
        check(m_window->start());
        m_x11 = vek_fuzz::x11FuzzWindowOf(m_window);
        m_id = static_cast<::Window>(m_x11->m_window);
        m_own = m_x11->m_display;
        m_window->setMouseButtonDownCallback(&onMouseButton);
        m_window->setMouseButtonUpCallback(&onMouseButton);
        m_window->setPointerMoveCallback(&onMouseHeld);
        m_window->setClickCallback(&onButton);
        m_window->setDoubleClickCallback(&onButton);
        m_window->setMouseWheelCallback(&onWheel);
        m_window->setKeyDownCallback(&onKey);
        m_window->setKeyUpCallback(&onKey);
        m_window->setTextInputCallback(&onTextInput);
        m_window->setCloseRequestCallback(&onCloseRequest);
        m_window->setFocusInCallback(&onEvent);
        m_window->setFocusOutCallback(&onEvent);
        m_window->setExposeCallback(&onEvent);
        m_window->setDestroyedCallback(&onEvent);
        m_window->setResizedCallback(&onEvent);
        m_window->setDisplayScalingCallback(&onEvent);
        m_window->setDisplayLayoutChangedCallback(&onEvent);
        m_peer = new vek_fuzz::X11FuzzPeer(m_server.name(), kAtomNames);
        m_peer->setWindow(m_id);
        for (size_t property : kPropertyAtoms) {
            m_properties.push_back(m_peer->atom(property));
        }
        reset();
    }

    bool running() const { return m_x11 != nullptr; }
    Display* peer() const { return m_peer->display(); }
    Atom atom(size_t p_index) const { return m_peer->atom(p_index); }
    bool drawnDecoration() const { return m_x11->isDecorationDrawn(); }

    // The release of the left button that would maximize the window through
    // the drawn decoration.
    bool wouldMaximize(int p_x, int p_y) const
    {
        return drawnDecoration() && m_x11->m_pressedButton == 2 &&
               m_x11->getDecorationZone(p_x, p_y) == vek::VEK_DECORATION_ZONE_TITLE_BAR &&
               m_x11->getDecorationButton(p_x) == 2;
    }

    void expect(Effect p_effect, int p_width = 0, int p_height = 0)
    {
        m_expected.push_back(Expected{p_effect, p_width, p_height});
    }

    // A configure request that changed the geometry brings a ConfigureNotify.
    void expectConfigured(const X11Geometry& p_before)
    {
        const X11Geometry after = m_peer->geometry(m_id);
        if (!(after == p_before)) {
            expect(Effect::kConfigured, after.m_width, after.m_height);
        }
    }

    // Every event the server sent for the operations so far is handled.
    void pump()
    {
        XSync(peer(), False);
        XSync(m_own, False);
        m_display->handleEvents();
        checkWindow();
    }

    void checkWindow()
    {
        const vek::X11Window& window = *m_x11;
        check(std::isfinite(window.m_rect.x) && std::isfinite(window.m_rect.y) &&
              std::isfinite(window.m_rect.width) && std::isfinite(window.m_rect.height));
        check(std::isfinite(window.m_clientRect.x) && std::isfinite(window.m_clientRect.y) &&
              std::isfinite(window.m_clientRect.width) && std::isfinite(window.m_clientRect.height));
        const bool held = window.m_leftButtonDown != 0 || window.m_middleButtonDown != 0 ||
                          window.m_rightButtonDown != 0;
        check((window.m_pointerGrabbed != 0) == held);
        check(isFlag(window.m_minimized) && isFlag(window.m_focused));
        if (m_focusKnown && !m_peerGrabbed && window.m_pointerGrabbed == 0 && settled()) {
            check((window.m_focused != 0) == keysReachWindow());
        }
        checkMonitors();
        if (drawnDecoration()) {
            m_expected.clear();
            return;
        }
        bool configured = false;
        int width = 0;
        int height = 0;
        for (const Expected& expected : m_expected) {
            configured = configured || expected.m_effect == Effect::kConfigured;
            if (expected.m_effect == Effect::kConfigured) {
                width = expected.m_width;
                height = expected.m_height;
            } else {
                m_minimized = minimizedAfter(expected.m_effect);
            }
        }
        m_expected.clear();
        check((window.m_minimized != 0) == m_minimized);
        check(g_closeRequests == m_closeRequests);
        if (configured && m_wholeScale) {
            const vek::Rect<double> expected = serverRect(width, height);
            check(window.m_rect == expected);
            check(window.m_clientRect == vek::Rect<double>(0, 0, expected.width, expected.height));
        }
    }

    // Whether the window has handled every event the server sent it: the
    // requests it made while handling (grabs, moves of a drag) may have
    // brought more.
    bool settled() const
    {
        XSync(m_own, False);
        return XEventsQueued(m_own, QueuedAlready) == 0;
    }

    // Whether the server gives the keys to the window: it has the focus, or
    // the pointer is in it and the focus is PointerRoot or an ancestor.
    bool keysReachWindow() const
    {
        ::Window focus = None;
        int revert = 0;
        XGetInputFocus(peer(), &focus, &revert);
        if (focus == m_id || focus == None) {
            return focus == m_id;
        }
        // Down from the root to the window under the pointer.
        bool focusAbove = focus == PointerRoot;
        ::Window window = m_peer->root();
        while (window != None) {
            if (window == m_id) {
                return focusAbove;
            }
            focusAbove = focusAbove || window == focus;
            ::Window root = None;
            ::Window child = None;
            int rootX = 0, rootY = 0, x = 0, y = 0;
            unsigned int mask = 0;
            if (!XQueryPointer(peer(), window, &root, &child, &rootX, &rootY, &x, &y, &mask)) {
                return false;
            }
            window = child;
        }
        return false;
    }

    // The window reads its state properties when it handles their
    // notification, once the server has all the changes of the input.
    bool minimizedAfter(Effect p_effect) const
    {
        std::vector<long> items;
        switch (p_effect) {
        case Effect::kMapped:
            return false;
        case Effect::kUnmapped:
            return true;
        case Effect::kNetWmStateNotify: {
            bool hidden = false;
            if (m_peer->readItems(m_id, atom(kNetWmState), XA_ATOM, 1024, items)) {
                for (long item : items) {
                    hidden = hidden || static_cast<Atom>(item) == atom(kNetWmStateHidden);
                }
            }
            return hidden;
        }
        case Effect::kWmStateNotify:
            if (m_peer->readItems(m_id, atom(kWmState), atom(kWmState), 2, items) && !items.empty()) {
                return items[0] != NormalState;
            }
            return m_minimized;
        case Effect::kConfigured:
            break;
        }
        return m_minimized;
    }

    // The monitors follow the screen: the scale of the size in pixels and
    // millimetres set last.
    void checkMonitors()
    {
        vek::HashMap<vek::String, vek::MonitorDisplay> monitors;
        vek::String primary;
        check(m_display->getActiveMonitorDisplays(monitors, primary));
        const double scale = vek::vek_getMonitorScaleFactor(m_peer->screenWidth(), m_peer->screenWidthMM());
        for (vek::HashMap<vek::String, vek::MonitorDisplay>::iterator it = monitors.begin(); it != monitors.end();
             ++it) {
            check(it->m_second.m_scaleFactor == scale);
        }
        // A whole scale keeps pixels and logical units the same.
        m_wholeScale = scale == std::floor(scale);
    }

    // Where the window is on the server, as the window reports it: the
    // outer corner of its border, less the frame's left and top extents
    // (when they fit an X coordinate) if the window manager decorates it,
    // with the size of its last ConfigureNotify.
    vek::Rect<double> serverRect(int p_width, int p_height) const
    {
        int x = 0;
        int y = 0;
        ::Window child = 0;
        XTranslateCoordinates(peer(), m_id, m_peer->root(), 0, 0, &x, &y, &child);
        double left = 0.0;
        double top = 0.0;
        std::vector<long> extents;
        if (m_x11->m_decorated && !m_x11->m_customDecoration &&
            m_peer->readItems(m_id, atom(kNetFrameExtents), XA_CARDINAL, 4, extents) && extents.size() == 4 &&
            static_cast<uint32_t>(extents[0]) <= 0x7FFF && static_cast<uint32_t>(extents[2]) <= 0x7FFF) {
            left = static_cast<uint32_t>(extents[0]);
            top = static_cast<uint32_t>(extents[2]);
        }
        const int border = m_peer->geometry(m_id).m_border;
        return vek::Rect<double>(x - left - border, y - top - border, p_width, p_height);
    }

    // The decoration of the input: by the window manager, drawn, none.
    void setDecoration(uint8_t p_mode)
    {
        const bool decorated = p_mode != 2;
        const bool custom = p_mode == 1;
        if ((m_x11->m_decorated != 0) != decorated) {
            m_window->setDecorated(decorated ? 1 : 0);
        }
        if ((m_x11->m_customDecoration != 0) != custom) {
            m_window->setCustomDecoration(custom ? 1 : 0);
        }
        // The change maps the window again, a request that must reach the
        // server before the peer unmaps it.
        XSync(m_own, False);
    }

    // The window, the server and the peer as they were before the input.
    void reset()
    {
        Display* display = peer();
        m_peer->restore(m_properties);
        XUngrabPointer(m_own, CurrentTime);
        XUngrabPointer(display, CurrentTime);
        // Reparenting unmaps and maps the window: only when it was moved.
        if (m_reparented) {
            XReparentWindow(display, m_id, m_peer->root(), kBaseX, kBaseY);
            m_reparented = false;
        }
        XMoveResizeWindow(display, m_id, kBaseX, kBaseY, kBaseWidth, kBaseHeight);
        XSetWindowBorderWidth(display, m_id, kBaseBorder);
        XMapWindow(display, m_id);
        XWarpPointer(display, None, m_peer->root(), 0, 0, 0, 0, kParkX, kParkY);
        XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
        m_window->resetTextInput();
        XSync(display, False);
        XSync(m_own, False);
        m_display->handleEvents();

        vek::X11Window& window = *m_x11;
        window.m_rect = vek::Rect<double>(kBaseX, kBaseY, kBaseWidth, kBaseHeight);
        window.m_minimized = 0;
        window.m_maximized = 0;
        window.m_fullScreen = 0;
        window.m_leftButtonDown = 0;
        window.m_middleButtonDown = 0;
        window.m_rightButtonDown = 0;
        window.m_pointerGrabbed = 0;
        window.m_dragResized = 0;
        window.m_dragging = 0;
        window.m_dragZone = 0;
        window.m_pressedZone = 0;
        window.m_pressedButton = 0;
        window.m_minimizeButtonState = 0;
        window.m_maximizeButtonState = 0;
        window.m_closeButtonState = 0;
        window.m_focused = 0;
        window.m_pointerEntered = 0;
        window.m_lastLeftPressTime = 0;
        window.m_lastMiddlePressTime = 0;
        window.m_lastRightPressTime = 0;
        if (window.m_decorationCursor != 0) {
            window.m_decorationCursor = 0;
            m_window->showPointerCursor(1);
        }
        window.updateClientRect();
        m_window->setTimerCallback(nullptr);
        m_expected.clear();
        m_minimized = false;
        m_closeRequests = 0;
        m_wholeScale = true;
        m_focusKnown = true;
        m_peerGrabbed = false;
        g_closeRequests = 0;
    }

    SmallComposeTable m_composeTable;
    vek_test::PrivateXvfb m_server;
    vek::ISystemDisplay* m_display = nullptr;
    vek::IWindow* m_window = nullptr;
    vek::X11Window* m_x11 = nullptr;
    ::Window m_id = 0;
    Display* m_own = nullptr;
    // Made once, as the window: connections per input would cost more than
    // the input.
    vek_fuzz::X11FuzzPeer* m_peer = nullptr;
    std::vector<Atom> m_properties;
    bool m_reparented = false;
    // The model: the events sent since the last check, the state they left.
    std::vector<Expected> m_expected;
    bool m_minimized = false;
    int m_closeRequests = 0;
    bool m_wholeScale = true;
    // The focus model: known until a synthetic crossing or focus event
    // comes or the peer moves its grab; not checked while a grab holds the
    // pointer, which moves then without any crossing reaching the window.
    bool m_focusKnown = true;
    bool m_peerGrabbed = false;
    ::Window m_peerGrabWindow = None;
};

// A synthetic event of any kind, reported mostly on the window, else on the
// root or the frame, and sent to the window's connection.
void sendEvent(WindowFuzzSetup& p_setup, Reader& p_reader)
{
    const int kind = kEventTypes[p_reader.byte() % kEventTypeCount];
    const uint8_t targetChoice = p_reader.byte() % 8;
    X11EventFields fields =
        vek_fuzz::readX11EventFields(p_reader, [&](uint8_t p_choice) { return p_setup.m_peer->valueOf(p_choice); });
    const ::Window target =
        targetChoice == 7 ? p_setup.m_peer->root() : (targetChoice == 6 ? p_setup.m_peer->frame() : p_setup.m_id);
    const bool ours = target == p_setup.m_id;
    const int randrBase = p_setup.m_peer->randrBase();
    const int type = kind == 0 ? randrBase + RRScreenChangeNotify : (kind == -1 ? randrBase + RRNotify : kind);
    if (type == ButtonRelease && fields.m_detail == 1 && ours && p_setup.drawnDecoration()) {
        // The state the release meets is the window's after the events so far.
        p_setup.pump();
        if (p_setup.wouldMaximize(fields.m_x, fields.m_y)) {
            fields.m_x = 0;
        }
    }
    const XEvent event = vek_fuzz::makeX11Event(type, target, p_setup.m_peer->root(), randrBase, fields);
    if (ours && type == UnmapNotify) {
        p_setup.expect(Effect::kUnmapped);
    } else if (ours && type == MapNotify) {
        p_setup.expect(Effect::kMapped);
    } else if (ours && type == ConfigureNotify) {
        p_setup.expect(Effect::kConfigured, fields.m_width, fields.m_height);
    } else if (ours && type == PropertyNotify && event.xproperty.atom == p_setup.atom(kNetWmState)) {
        p_setup.expect(Effect::kNetWmStateNotify);
    } else if (ours && type == PropertyNotify && event.xproperty.atom == p_setup.atom(kWmState)) {
        p_setup.expect(Effect::kWmStateNotify);
    } else if (ours && (type == EnterNotify || type == LeaveNotify || type == FocusIn || type == FocusOut)) {
        p_setup.m_focusKnown = false;
    } else if (ours && type == ClientMessage && event.xclient.format == 32 &&
               static_cast<Atom>(static_cast<uint32_t>(event.xclient.data.l[0])) == p_setup.atom(kWmDeleteWindow)) {
        ++p_setup.m_closeRequests;
    }
    XEvent sent = event;
    check(XSendEvent(p_setup.peer(), p_setup.m_id, False, NoEventMask, &sent) != 0);
}

// A property of the window, the root, the frame or the overlay: any type,
// format and length, replaced, appended, prepended or deleted.
void setProperty(WindowFuzzSetup& p_setup, Reader& p_reader)
{
    const ::Window place = p_setup.m_peer->windowOf(p_reader.byte());
    const Atom property = p_setup.atom(kPropertyAtoms[p_reader.byte() % kPropertyCount]);
    const uint8_t typeChoice = p_reader.byte() % kTypeCount;
    const Atom type = typeChoice == kTypeCount - 1 ? p_setup.atom(kWmState) : kPlainTypes[typeChoice];
    const int formats[] = {32, 32, 16, 8};
    const int format = formats[p_reader.byte() % 4];
    const uint8_t modeChoice = p_reader.byte() % 5;
    const uint8_t countChoice = p_reader.byte();
    const size_t count = countChoice < 0xE0 ? countChoice % 32 : static_cast<size_t>(countChoice - 0xDF) * 700;
    std::vector<long> values;
    for (size_t i = 0; i < count && i < 8; ++i) {
        values.push_back(p_setup.m_peer->valueOf(p_reader.byte()));
    }
    Atom oldType = None;
    int oldFormat = 0;
    p_setup.m_peer->describeProperty(place, property, oldType, oldFormat);
    bool notified = false;
    if (modeChoice == 4) {
        XDeleteProperty(p_setup.peer(), place, property);
        notified = oldType != None;
    } else {
        const int mode = modeChoice < 2 ? PropModeReplace : (modeChoice == 2 ? PropModeAppend : PropModePrepend);
        // Long lists repeat the values given.
        std::vector<long> items(count);
        for (size_t i = 0; i < count; ++i) {
            items[i] = values[i % values.size()];
        }
        std::vector<unsigned char> bytes;
        for (long item : items) {
            for (int b = 0; b < format / 8 && format != 32; ++b) {
                bytes.push_back(static_cast<unsigned char>(static_cast<unsigned long>(item) >> (8 * b)));
            }
        }
        const unsigned char* data =
            format == 32 ? reinterpret_cast<const unsigned char*>(items.data()) : bytes.data();
        XChangeProperty(p_setup.peer(), place, property, type, format, mode, data, static_cast<int>(count));
        // Appending or prepending to a property of another type or format
        // fails.
        notified = mode == PropModeReplace || oldType == None || (oldType == type && oldFormat == format);
    }
    if (place == p_setup.m_id && notified && property == p_setup.atom(kNetWmState)) {
        p_setup.expect(Effect::kNetWmStateNotify);
    } else if (place == p_setup.m_id && notified && property == p_setup.atom(kWmState)) {
        p_setup.expect(Effect::kWmStateNotify);
    }
}

// A move and resize of the window (in its parent), a new border width, or
// a move of the frame.
void configure(WindowFuzzSetup& p_setup, Reader& p_reader)
{
    const uint8_t what = p_reader.byte() % 4;
    const int16_t x = p_reader.i16();
    const int16_t y = p_reader.i16();
    const uint16_t width = p_reader.u16();
    const uint16_t height = p_reader.u16();
    if (what == 3) {
        XMoveWindow(p_setup.peer(), p_setup.m_peer->frame(), x, y);
        return;
    }
    const X11Geometry before = p_setup.m_peer->geometry(p_setup.m_id);
    if (what == 2) {
        XSetWindowBorderWidth(p_setup.peer(), p_setup.m_id, width % 64);
    } else if (width != 0 && height != 0) {
        XMoveResizeWindow(p_setup.peer(), p_setup.m_id, x, y, width, height);
    }
    p_setup.expectConfigured(before);
}

// Maps or unmaps the window, the frame or the overlay.
void mapState(WindowFuzzSetup& p_setup, Reader& p_reader)
{
    const uint8_t choice = p_reader.byte();
    const ::Window windows[] = {p_setup.m_id, p_setup.m_peer->frame(), p_setup.m_peer->overlay()};
    const ::Window window = windows[(choice >> 1) % 3];
    const bool map = (choice & 1) != 0;
    const bool wasMapped = window == p_setup.m_id && p_setup.m_peer->isMapped(window);
    if (map) {
        XMapWindow(p_setup.peer(), window);
    } else {
        XUnmapWindow(p_setup.peer(), window);
    }
    if (window == p_setup.m_id && map != wasMapped) {
        p_setup.expect(map ? Effect::kMapped : Effect::kUnmapped);
    }
}

// Into the frame, the overlay or back to the root: a mapped window is
// unmapped and mapped again.
void reparent(WindowFuzzSetup& p_setup, Reader& p_reader)
{
    const uint8_t choice = p_reader.byte() % 3;
    const int16_t x = p_reader.i16();
    const int16_t y = p_reader.i16();
    const ::Window parents[] = {p_setup.m_peer->frame(), p_setup.m_peer->overlay(), p_setup.m_peer->root()};
    const bool wasMapped = p_setup.m_peer->isMapped(p_setup.m_id);
    XReparentWindow(p_setup.peer(), p_setup.m_id, parents[choice], x, y);
    p_setup.m_reparented = true;
    if (wasMapped) {
        p_setup.expect(Effect::kUnmapped);
        p_setup.expect(Effect::kMapped);
    }
}

void focus(WindowFuzzSetup& p_setup, Reader& p_reader)
{
    const uint8_t choice = p_reader.byte();
    const ::Window targets[] = {p_setup.m_id, p_setup.m_peer->root(), p_setup.m_peer->frame(),
                                p_setup.m_peer->overlay(), PointerRoot, None};
    const int reverts[] = {RevertToParent, RevertToPointerRoot, RevertToNone};
    XSetInputFocus(p_setup.peer(), targets[choice % 6], reverts[(choice / 6) % 3], CurrentTime);
}

void warpPointer(WindowFuzzSetup& p_setup, Reader& p_reader)
{
    const uint16_t x = p_reader.u16();
    const uint16_t y = p_reader.u16();
    XWarpPointer(p_setup.peer(), None, p_setup.m_peer->root(), 0, 0, 0, 0, x % 1000, y % 760);
}

// Another client's pointer grab on the root, the frame, the overlay or the
// window, with its own events or not, or its end: the window sees the
// crossings of modes Grab and Ungrab.
void peerGrab(WindowFuzzSetup& p_setup, Reader& p_reader)
{
    const uint8_t choice = p_reader.byte();
    if (choice % 5 == 4) {
        XUngrabPointer(p_setup.peer(), CurrentTime);
        p_setup.m_peerGrabbed = false;
        return;
    }
    const ::Window windows[] = {p_setup.m_peer->root(), p_setup.m_peer->frame(), p_setup.m_peer->overlay(),
                                p_setup.m_id};
    const unsigned int mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                              LeaveWindowMask;
    const ::Window window = windows[choice % 5];
    const int result = XGrabPointer(p_setup.peer(), window, (choice / 5) % 2 != 0 ? True : False, mask,
                                    GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (result != GrabSuccess) {
        return;
    }
    // A grab its client moves to another window tells no window: where it
    // ends, the window may not know whether it has the pointer.
    if (p_setup.m_peerGrabbed && window != p_setup.m_peerGrabWindow) {
        p_setup.m_focusKnown = false;
    }
    p_setup.m_peerGrabbed = true;
    p_setup.m_peerGrabWindow = window;
}

void button(WindowFuzzSetup& p_setup, Reader& p_reader)
{
    const uint8_t choice = p_reader.byte();
    const unsigned int number = (choice >> 1) % 9 + 1;
    const bool press = (choice & 1) != 0;
    if (!press && number == 1 && p_setup.drawnDecoration()) {
        p_setup.pump();
        ::Window root = 0;
        ::Window child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        XQueryPointer(p_setup.peer(), p_setup.m_id, &root, &child, &rootX, &rootY, &x, &y, &mask);
        if (p_setup.wouldMaximize(x, y)) {
            XWarpPointer(p_setup.peer(), None, p_setup.m_id, 0, 0, 0, 0, 0, y);
        }
    }
    p_setup.m_peer->button(number, press);
}

void key(WindowFuzzSetup& p_setup, Reader& p_reader)
{
    const unsigned int keycode = p_setup.m_peer->keycodeOf(p_reader.byte());
    p_setup.m_peer->key(keycode, (p_reader.byte() & 1) != 0);
}

// Gives a key one keysym: one of the listed ones, or any.
void remapKey(WindowFuzzSetup& p_setup, Reader& p_reader)
{
    const unsigned int keycode = p_setup.m_peer->keycodeOf(p_reader.byte());
    const uint8_t choice = p_reader.byte();
    const uint32_t raw = p_reader.u32();
    p_setup.m_peer->remapKey(keycode, choice < kKeysymCount ? kKeysyms[choice] : static_cast<KeySym>(raw & 0x1FFFFFFF));
}

void screenSize(WindowFuzzSetup& p_setup, Reader& p_reader)
{
    const uint16_t width = p_reader.u16();
    const uint16_t height = p_reader.u16();
    const uint16_t widthMM = p_reader.u16();
    const uint16_t heightMM = p_reader.u16();
    p_setup.m_peer->setScreenSize(width, height, widthMM, heightMM);
}

void crtc(WindowFuzzSetup& p_setup, Reader& p_reader)
{
    const uint8_t choice = p_reader.byte() % 4;
    const int16_t x = p_reader.i16();
    const int16_t y = p_reader.i16();
    p_setup.m_peer->setCrtc(choice, x, y);
}

void textInput(WindowFuzzSetup& p_setup, Reader& p_reader)
{
    const uint8_t choice = p_reader.byte() % 3;
    if (choice == 2) {
        p_setup.m_window->resetTextInput();
    } else {
        p_setup.m_window->beginTextInput(0, choice);
    }
}

// What the application asks between pumps: whether the pointer is over the
// window, a new rect, the display scaling, the caret of text input (beyond
// an X coordinate or not a number too).
void application(WindowFuzzSetup& p_setup, Reader& p_reader)
{
    const uint8_t choice = p_reader.byte() % 4;
    const int16_t x = p_reader.i16();
    const int16_t y = p_reader.i16();
    const uint16_t width = p_reader.u16();
    const uint16_t height = p_reader.u16();
    if (choice == 0) {
        p_setup.m_window->isPointerOverWindow();
    } else if (choice == 1) {
        const X11Geometry before = p_setup.m_peer->geometry(p_setup.m_id);
        p_setup.m_window->setRect(vek::Rect<double>(x, y, width, height), 0);
        p_setup.expectConfigured(before);
    } else if (choice == 2) {
        check(p_setup.m_window->getDisplayScaling() > 0.0);
    } else {
        const float caretX = width == 0xFFFF ? std::nanf("") : x * 4.0f;
        p_setup.m_window->setTextInputArea(vek::Rect<float>(caretX, y * 4.0f, 1.0f, height));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static WindowFuzzSetup s_setup;
    if (!s_setup.running()) {
        return 0;
    }
    Reader reader(p_data, p_size);
    const uint8_t flags = reader.byte();
    s_setup.setDecoration((flags & 3) % 3);
    if ((flags & 4) != 0) {
        s_setup.m_window->setTimerCallback(&onMouseHeld);
    }
    for (int i = 0; i < kLongestOperationList && !reader.atEnd(); ++i) {
        const uint8_t opByte = reader.byte();
        switch (static_cast<Operation>(opByte % kOperationCount)) {
        case kSendEvent:
            sendEvent(s_setup, reader);
            break;
        case kSetProperty:
            setProperty(s_setup, reader);
            break;
        case kConfigure:
            configure(s_setup, reader);
            break;
        case kMapState:
            mapState(s_setup, reader);
            break;
        case kReparent:
            reparent(s_setup, reader);
            break;
        case kFocus:
            focus(s_setup, reader);
            break;
        case kWarpPointer:
            warpPointer(s_setup, reader);
            break;
        case kButton:
            button(s_setup, reader);
            break;
        case kKey:
            key(s_setup, reader);
            break;
        case kRemapKey:
            remapKey(s_setup, reader);
            break;
        case kScreenSize:
            screenSize(s_setup, reader);
            break;
        case kCrtc:
            crtc(s_setup, reader);
            break;
        case kTextInput:
            textInput(s_setup, reader);
            break;
        case kApplication:
            application(s_setup, reader);
            break;
        case kPump:
            s_setup.pump();
            break;
        case kPeerGrab:
            peerGrab(s_setup, reader);
            break;
        case kOperationCount:
            break;
        }
    }
    s_setup.pump();
    s_setup.reset();
    return 0;
}
