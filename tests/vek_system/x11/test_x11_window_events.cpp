// XTest input into a started X11 window reaches its callbacks through the
// display's pump, with the key, character, button and position arguments.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>

#include "vek_system/x11/vek_test_x11_setup.h"

namespace test_x11_window_events {

using namespace vek;
using namespace vek_test;

namespace {

// Every callback appends one line.
std::vector<std::string> g_calls;

void record(const std::string& p_line)
{
    g_calls.push_back(p_line);
}

void onKeyDown(IWindow*, uint32_t p_character, SystemKeyEnum p_key)
{
    record("down " + std::to_string(p_character) + " " + std::to_string(p_key));
}

void onKeyUp(IWindow*, uint32_t p_character, SystemKeyEnum p_key)
{
    record("up " + std::to_string(p_character) + " " + std::to_string(p_key));
}

std::string mouseLine(const char* p_what, uint32_t p_left, uint32_t p_middle, uint32_t p_right, int32_t p_x,
                      int32_t p_y)
{
    return std::string(p_what) + " " + std::to_string(p_left) + std::to_string(p_middle) + std::to_string(p_right) +
           " " + std::to_string(p_x) + "," + std::to_string(p_y);
}

void onButtonDown(IWindow*, uint32_t p_left, uint32_t p_middle, uint32_t p_right, int32_t p_x, int32_t p_y)
{
    record(mouseLine("press", p_left, p_middle, p_right, p_x, p_y));
}

void onButtonUp(IWindow*, uint32_t p_left, uint32_t p_middle, uint32_t p_right, int32_t p_x, int32_t p_y)
{
    record(mouseLine("release", p_left, p_middle, p_right, p_x, p_y));
}

void onClick(IWindow*, uint32_t p_button)
{
    record("click " + std::to_string(p_button));
}

void onDoubleClick(IWindow*, uint32_t p_button)
{
    record("double " + std::to_string(p_button));
}

void onWheel(IWindow*, int32_t p_delta, int32_t p_x, int32_t p_y)
{
    record("wheel " + std::to_string(p_delta) + " " + std::to_string(p_x) + "," + std::to_string(p_y));
}

void onClose(IWindow*)
{
    record("close");
}

void onResized(IWindow*)
{
    record("resized");
}

void onLayoutChanged(IWindow*)
{
    record("layout");
}

void onFocusIn(IWindow*)
{
    record("focus in");
}

void onFocusOut(IWindow*)
{
    record("focus out");
}

// Of two windows, the second one names its lines as such.
IWindow* g_second = nullptr;

std::string nameOf(IWindow* p_window)
{
    return p_window == g_second ? "second " : "first ";
}

void onNamedKeyDown(IWindow* p_window, uint32_t, SystemKeyEnum)
{
    record(nameOf(p_window) + "key");
}

void onNamedFocusIn(IWindow* p_window)
{
    record(nameOf(p_window) + "focus in");
}

void onNamedFocusOut(IWindow* p_window)
{
    record(nameOf(p_window) + "focus out");
}

bool seen(const std::string& p_line)
{
    for (const std::string& line : g_calls) {
        if (line == p_line) {
            return true;
        }
    }
    return false;
}

std::string joined()
{
    std::string text;
    for (const std::string& line : g_calls) {
        text += line + "\n";
    }
    return text;
}

// Only the lines that start with p_prefix, in order.
std::vector<std::string> linesOf(const std::string& p_prefix)
{
    std::vector<std::string> lines;
    for (const std::string& line : g_calls) {
        if (line.compare(0, p_prefix.size(), p_prefix) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Presses and lets go of B: whether the window's key-down callback saw it,
// waited for where p_expected, else only briefly.
bool keyBReachesTheWindow(X11Setup& p_setup, bool p_expected)
{
    p_setup.key(XK_b, true);
    p_setup.key(XK_b, false);
    p_setup.pumpUntil([] { return seen("down 98 66"); }, p_expected ? 3000 : 50);
    return seen("down 98 66");
}

// What a grab of the pointer from the second connection answers.
int grabFromPeer(X11Setup& p_setup)
{
    const int result = XGrabPointer(p_setup.m_peer, DefaultRootWindow(p_setup.m_peer), False, ButtonPressMask,
                                    GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    XUngrabPointer(p_setup.m_peer, CurrentTime);
    XSync(p_setup.m_peer, False);
    return result;
}

}  // namespace

TEST(X11WindowEvents, KeysGiveCharacterAndKey)
{
    // Input and focus are per server: a server of its own.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    setup.m_window->setKeyDownCallback(&onKeyDown);
    setup.m_window->setKeyUpCallback(&onKeyUp);
    struct Case {
        std::vector<KeySym> m_keys;  // pressed in order, released in reverse
        const char* m_down;          // the key down of the last key
        const char* m_up;            // its key up
    };
    const Case cases[] = {
        {{XK_a}, "down 97 65", "up 97 65"},
        {{XK_Shift_L, XK_1}, "down 33 0", "up 33 0"},
        {{XK_Delete}, "down 0 46", "up 0 46"},
        {{XK_Return}, "down 0 13", "up 0 13"},
    };
    for (const Case& item : cases) {
        g_calls.clear();
        for (KeySym keysym : item.m_keys) {
            setup.key(keysym, true);
        }
        setup.key(item.m_keys.back(), false);
        for (size_t i = item.m_keys.size() - 1; i > 0; --i) {
            setup.key(item.m_keys[i - 1], false);
        }
        EXPECT_TRUE(setup.pumpUntil([&] { return seen(item.m_up); })) << joined();
        EXPECT_TRUE(seen(item.m_down)) << joined();
    }
}

// Another client may map a key to any Unicode keysym: only those of a
// Unicode scalar value give a character.
TEST(X11WindowEvents, UnicodeKeysymsBeyondUnicodeGiveNoCharacter)
{
    // Input and keymaps are per server: a server of its own.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    setup.m_window->setKeyDownCallback(&onKeyDown);
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(setup.m_peer, &minKeycode, &maxKeycode);
    struct Case {
        KeySym m_keysym;
        uint32_t m_character;
    };
    const Case cases[] = {
        {0x0100263A, 0x263A}, {0x0110FFFF, 0x10FFFF}, {0x01110000, 0}, {0x01FFFFFF, 0},
        {0x0100D7FF, 0xD7FF}, {0x0100D800, 0},        {0x0100DFFF, 0}, {0x0100E000, 0xE000},
    };
    for (const Case& item : cases) {
        KeySym keysym = item.m_keysym;
        XChangeKeyboardMapping(setup.m_peer, maxKeycode, 1, &keysym, 1);
        XTestFakeKeyEvent(setup.m_peer, maxKeycode, True, CurrentTime);
        XTestFakeKeyEvent(setup.m_peer, maxKeycode, False, CurrentTime);
        XSync(setup.m_peer, False);
        g_calls.clear();
        EXPECT_TRUE(setup.pumpUntil([] { return !g_calls.empty(); }));
        EXPECT_EQ("down " + std::to_string(item.m_character) + " 0", g_calls.empty() ? "" : g_calls[0])
            << std::hex << item.m_keysym;
    }
}

TEST(X11WindowEvents, ButtonsWheelAndGrab)
{
    // Input and focus are per server: a server of its own.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    IWindow* window = setup.m_window;
    window->setMouseButtonDownCallback(&onButtonDown);
    window->setMouseButtonUpCallback(&onButtonUp);
    window->setClickCallback(&onClick);
    window->setDoubleClickCallback(&onDoubleClick);
    window->setMouseWheelCallback(&onWheel);
    setup.pointerAt(40, 50);
    setup.pump(30);

    // Two quick presses: one double click, at the content position.
    g_calls.clear();
    for (int i = 0; i < 2; ++i) {
        setup.button(1, true);
        setup.button(1, false);
    }
    EXPECT_TRUE(setup.pumpUntil([] { return linesOf("click").size() == 2; })) << joined();
    EXPECT_EQ(std::vector<std::string>({"double 1"}), linesOf("double")) << joined();
    EXPECT_TRUE(seen("press 100 40,50")) << joined();
    EXPECT_TRUE(seen("release 100 40,50")) << joined();

    // A wheel notch down: only the wheel callback.
    g_calls.clear();
    setup.button(5, true);
    setup.button(5, false);
    EXPECT_TRUE(setup.pumpUntil([] { return !g_calls.empty(); })) << joined();
    setup.pump(30);
    EXPECT_EQ(std::vector<std::string>({"wheel -1 40,50"}), g_calls);

    // Left held, right pressed, left released: still grabbed until right is up.
    g_calls.clear();
    setup.button(1, true);
    setup.button(3, true);
    setup.button(1, false);
    EXPECT_TRUE(setup.pumpUntil([] { return seen("click 1"); })) << joined();
    EXPECT_EQ(AlreadyGrabbed, grabFromPeer(setup));
    setup.button(3, false);
    EXPECT_TRUE(setup.pumpUntil([] { return seen("click 3"); })) << joined();
    XSync(static_cast<Display*>(reinterpret_cast<void*>(setup.m_display->getOSDisplay())), False);
    EXPECT_EQ(GrabSuccess, grabFromPeer(setup));
}

TEST(X11WindowEvents, CloseRequestAndMoveFromAnotherConnection)
{
    // Input and focus are per server: a server of its own.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    IWindow* window = setup.m_window;
    window->setCloseRequestCallback(&onClose);
    window->setResizedCallback(&onResized);
    const ::Window id = static_cast<::Window>(window->getOSWindow());

    g_calls.clear();
    XEvent message = {};
    message.xclient.type = ClientMessage;
    message.xclient.window = id;
    message.xclient.message_type = XInternAtom(setup.m_peer, "SOMETHING_ELSE", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(setup.m_peer, "WM_DELETE_WINDOW", False));
    XSendEvent(setup.m_peer, id, False, NoEventMask, &message);
    XSync(setup.m_peer, False);
    EXPECT_TRUE(setup.pumpUntil([] { return seen("close"); })) << joined();

    // A pure move fires resized; the rect follows, size unchanged.
    g_calls.clear();
    XMoveWindow(setup.m_peer, id, 70, 90);
    XSync(setup.m_peer, False);
    EXPECT_TRUE(setup.pumpUntil([] { return seen("resized"); })) << joined();
    EXPECT_EQ(Rect<double>(70, 90, 200, 150), window->getRect());

    // Applying the rect again keeps it where it is.
    window->setRect(window->getRect(), 0);
    EXPECT_EQ(Rect<double>(70, 90, 200, 150), window->getRect());
}

// The rect of a window decorated by the window manager starts at its
// frame's corner: extents of any value from another client.
TEST(X11WindowEvents, FrameExtentsOfAnyValue)
{
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    IWindow* window = setup.m_window;
    window->setDecorated(1);
    window->setResizedCallback(&onResized);
    const ::Window id = static_cast<::Window>(window->getOSWindow());
    const Atom extents = XInternAtom(setup.m_peer, "_NET_FRAME_EXTENTS", False);
    struct Case {
        unsigned long m_left;
        unsigned long m_top;
        int m_x;  // of the rect, the window's border at (100, 80)
        int m_y;
    };
    const Case cases[] = {
        {4, 24, 96, 56},
        {0x7FFF, 0, 100 - 0x7FFF, 80},
        {0x8000, 24, 100, 80},
        {0x80000000, 0x80000000, 100, 80},
        {0xFFFFFFFF, 24, 100, 80},
    };
    for (const Case& item : cases) {
        const long values[4] = {static_cast<long>(item.m_left), 2, static_cast<long>(item.m_top), 2};
        XChangeProperty(setup.m_peer, id, extents, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(values), 4);
        // A move there and back: two ConfigureNotify events.
        XMoveWindow(setup.m_peer, id, 101, 80);
        XMoveWindow(setup.m_peer, id, 100, 80);
        XSync(setup.m_peer, False);
        g_calls.clear();
        EXPECT_TRUE(setup.pumpUntil([] { return linesOf("resized").size() == 2; })) << joined();
        EXPECT_EQ(Rect<double>(item.m_x, item.m_y, 200, 150), window->getRect()) << item.m_left << " " << item.m_top;
    }
}

TEST(X11WindowEvents, RandrEventReachesTheWindow)
{
    // A server of its own: screen-size requests make it notify.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    setup.m_window->setDisplayLayoutChangedCallback(&onLayoutChanged);
    g_calls.clear();
    Display* peer = setup.m_peer;
    const int screen = DefaultScreen(peer);
    const int width = DisplayWidth(peer, screen);
    const int height = DisplayHeight(peer, screen);
    const int widthMM = DisplayWidthMM(peer, screen);
    const int heightMM = DisplayHeightMM(peer, screen);
    XRRSetScreenSize(peer, DefaultRootWindow(peer), width - 16, height - 16, widthMM, heightMM);
    XSync(peer, False);
    XRRSetScreenSize(peer, DefaultRootWindow(peer), width, height, widthMM, heightMM);
    XSync(peer, False);
    EXPECT_TRUE(setup.pumpUntil([] { return seen("layout"); })) << joined();
}

TEST(X11WindowEvents, ScreenSizeChangeReachesTheScale)
{
    // A server of its own: the test changes its screen.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    IWindow* window = setup.m_window;
    window->setDisplayLayoutChangedCallback(&onLayoutChanged);
    Display* peer = setup.m_peer;
    const int screen = DefaultScreen(peer);
    const int width = DisplayWidth(peer, screen);
    const int height = DisplayHeight(peer, screen);
    ASSERT_EQ(1.0, window->getDisplayScaling());

    // The same pixels over two thirds of the millimetres: 144 dpi.
    g_calls.clear();
    XRRSetScreenSize(peer, DefaultRootWindow(peer), width, height, width * 254 / 1440, height * 254 / 1440);
    XSync(peer, False);
    EXPECT_TRUE(setup.pumpUntil([] { return seen("layout"); })) << joined();
    EXPECT_EQ(1.5, window->getDisplayScaling());

    // Another client's notification of a 96-dpi screen changes nothing.
    int eventBase = 0;
    int errorBase = 0;
    ASSERT_TRUE(XRRQueryExtension(peer, &eventBase, &errorBase));
    XEvent fake = {};
    XRRScreenChangeNotifyEvent& change = *reinterpret_cast<XRRScreenChangeNotifyEvent*>(&fake);
    change.type = eventBase + RRScreenChangeNotify;
    change.window = static_cast<::Window>(window->getOSWindow());
    change.root = DefaultRootWindow(peer);
    change.width = width;
    change.height = height;
    change.mwidth = width * 254 / 960;
    change.mheight = height * 254 / 960;
    XSendEvent(peer, change.window, False, NoEventMask, &fake);
    XSync(peer, False);
    g_calls.clear();
    EXPECT_TRUE(setup.pumpUntil([] { return seen("layout"); })) << joined();
    EXPECT_EQ(1.5, window->getDisplayScaling());
}

TEST(X11WindowEvents, StopUntracksAndStartMakesANewWindow)
{
    // Input and focus are per server: a server of its own.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    IWindow* window = setup.m_window;
    const uintptr_t first = window->getOSWindow();
    EXPECT_FALSE(window->start());
    EXPECT_TRUE(window->stop());
    EXPECT_FALSE(window->isStarted());
    EXPECT_FALSE(window->stop());
    setup.pump(20);
    ASSERT_TRUE(window->start());
    EXPECT_NE(first, window->getOSWindow());
    window->setKeyDownCallback(&onKeyDown);
    XSetInputFocus(setup.m_peer, static_cast<::Window>(window->getOSWindow()), RevertToParent, CurrentTime);
    XSync(setup.m_peer, False);
    g_calls.clear();
    setup.key(XK_b, true);
    setup.key(XK_b, false);
    EXPECT_TRUE(setup.pumpUntil([] { return seen("down 98 66"); })) << joined();
}

TEST(X11WindowEvents, PointerOverWindow)
{
    // Input and focus are per server: a server of its own.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    setup.pointerAt(30, 30);
    EXPECT_TRUE(setup.m_window->isPointerOverWindow());
    XTestFakeMotionEvent(setup.m_peer, -1, 900, 700, CurrentTime);
    XSync(setup.m_peer, False);
    EXPECT_FALSE(setup.m_window->isPointerOverWindow());
}

// Where nothing gives the window the focus, the server's focus is
// PointerRoot (or the root, where a focused window that went left it): the
// keys go to the window under the pointer, and the window has the focus
// exactly while the pointer is in it. The window that holds the focus
// itself keeps it when the pointer leaves; one that another window holds
// it from does not take it when the pointer comes in.
TEST(X11WindowEvents, TheFocusFollowsThePointerUnderPointerRoot)
{
    // Input and focus are per server: a server of its own.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    IWindow* window = setup.m_window;
    window->setKeyDownCallback(&onKeyDown);
    window->setFocusInCallback(&onFocusIn);
    window->setFocusOutCallback(&onFocusOut);
    const ::Window id = static_cast<::Window>(window->getOSWindow());
    const ::Window other = XCreateSimpleWindow(setup.m_peer, DefaultRootWindow(setup.m_peer), 600, 500, 50, 50, 0, 0, 0);
    XMapWindow(setup.m_peer, other);
    XSync(setup.m_peer, False);
    struct Case {
        const char* m_name;
        ::Window m_focus;
        bool m_inside;   // focused while the pointer is in the window
        bool m_outside;  // and once it has left
    };
    const Case cases[] = {
        {"PointerRoot", PointerRoot, true, false},
        {"the root", DefaultRootWindow(setup.m_peer), true, false},
        {"the window", id, true, true},
        {"another window", other, false, false},
        {"PointerRoot again", PointerRoot, true, false},
    };
    const auto pointerOutside = [&] {
        XTestFakeMotionEvent(setup.m_peer, -1, 900, 700, CurrentTime);
        XSync(setup.m_peer, False);
    };
    // Focused as expected after the events so far, the callbacks
    // telling each change.
    bool focused = !window->isInactive();
    g_calls.clear();
    const auto expectFocused = [&](bool p_focused, const std::string& p_step) {
        setup.pumpUntil([&] { return !window->isInactive() == p_focused; }, p_focused == focused ? 50 : 3000);
        EXPECT_EQ(!window->isInactive(), p_focused) << p_step;
        if (p_focused != focused) {
            EXPECT_TRUE(seen(p_focused ? "focus in" : "focus out")) << p_step << "\n" << joined();
        }
        focused = p_focused;
        g_calls.clear();
    };
    for (const Case& item : cases) {
        pointerOutside();
        XSetInputFocus(setup.m_peer, item.m_focus, RevertToPointerRoot, CurrentTime);
        XSync(setup.m_peer, False);
        expectFocused(item.m_focus == id, std::string(item.m_name) + ", the pointer outside");
        setup.pointerAt(40, 50);
        expectFocused(item.m_inside, std::string(item.m_name) + ", the pointer in");
        EXPECT_EQ(keyBReachesTheWindow(setup, item.m_inside), item.m_inside) << item.m_name << "\n" << joined();
        g_calls.clear();
        pointerOutside();
        expectFocused(item.m_outside, std::string(item.m_name) + ", the pointer gone");
    }
    XDestroyWindow(setup.m_peer, other);
}

// The focus moved from the window to an ancestor while the pointer is in
// it: the keys still go to the window, which stays active until the pointer
// leaves. Moved to another window, the focus goes.
TEST(X11WindowEvents, TheFocusMovedToAnAncestorStaysWhileThePointerIsIn)
{
    // Input and focus are per server: a server of its own.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    IWindow* window = setup.m_window;
    window->setKeyDownCallback(&onKeyDown);
    Display* peer = setup.m_peer;
    const ::Window id = static_cast<::Window>(window->getOSWindow());
    const ::Window root = DefaultRootWindow(peer);
    const ::Window other = XCreateSimpleWindow(peer, root, 600, 500, 50, 50, 0, 0, 0);
    XMapWindow(peer, other);
    struct Case {
        const char* m_name;
        ::Window m_focus;
        bool m_kept;
    };
    const Case cases[] = {{"the root", root, true}, {"PointerRoot", PointerRoot, true}, {"another window", other, false}};
    for (const Case& item : cases) {
        XSetInputFocus(peer, id, RevertToPointerRoot, CurrentTime);
        setup.pointerAt(40, 50);
        ASSERT_TRUE(setup.pumpUntil([&] { return !window->isInactive(); })) << item.m_name;
        XSetInputFocus(peer, item.m_focus, RevertToPointerRoot, CurrentTime);
        XSync(peer, False);
        // The key comes after the focus events.
        g_calls.clear();
        EXPECT_EQ(keyBReachesTheWindow(setup, item.m_kept), item.m_kept) << item.m_name << "\n" << joined();
        setup.pumpUntil([&] { return window->isInactive() != item.m_kept; }, item.m_kept ? 50 : 3000);
        EXPECT_EQ(!window->isInactive(), item.m_kept) << item.m_name;
        XTestFakeMotionEvent(peer, -1, 900, 700, CurrentTime);
        XSync(peer, False);
        setup.pumpUntil([&] { return window->isInactive(); });
        EXPECT_TRUE(window->isInactive()) << item.m_name << ", the pointer gone";
    }
    XDestroyWindow(peer, other);
}

// Where another client's pointer grab ends, the window the pointer is in
// then gets the keys. Two windows side by side under PointerRoot, no window
// manager: the one that gets the keys is active and the other not, also
// after a grab (on the root, on another client's window, on either of them)
// that moved the pointer from one to the other, into one or out of both,
// or moved the focus meanwhile.
TEST(X11WindowEvents, AnotherClientsPointerGrabLeavesTheWindowUnderThePointerActive)
{
    // Input and focus are per server: a server of its own.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    const std::unique_ptr<IWindow, void (*)(IWindow*)> second(setup.m_display->createWindow(),
                                                             [](IWindow* p_window) { p_window->release(); });
    second->setDecorated(0);
    second->setRect(Rect<double>(300, 30, 200, 150), 0);
    ASSERT_TRUE(second->start());
    g_second = second.get();
    IWindow* const windows[2] = {setup.m_window, second.get()};
    for (IWindow* window : windows) {
        window->setKeyDownCallback(&onNamedKeyDown);
        window->setFocusInCallback(&onNamedFocusIn);
        window->setFocusOutCallback(&onNamedFocusOut);
    }
    const ::Window first = static_cast<::Window>(setup.m_window->getOSWindow());
    const ::Window secondId = static_cast<::Window>(second->getOSWindow());
    // The grabbing client, with a window of its own.
    Display* grabber = XOpenDisplay(server.name().c_str());
    ASSERT_NE(nullptr, grabber);
    const ::Window root = DefaultRootWindow(grabber);
    const ::Window own = XCreateSimpleWindow(grabber, root, 600, 500, 50, 50, 0, 0, 0);
    XMapWindow(grabber, own);
    XSetInputFocus(grabber, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(grabber, False);
    // The pointer's moves (in the root's pixels; -1: none) and the focus
    // set between them (None: unchanged) while the grab lasts.
    struct Step {
        const char* m_name;
        ::Window m_grabWindow;  // None: no grab
        int m_x;
        int m_y;
        ::Window m_focus;
        int m_thenX;
        int m_thenY;
        bool m_active[2];
    };
    const Step steps[] = {
        {"no grab, into the second", None, 400, 100, None, -1, -1, {false, true}},
        {"a grab on the root, into the first", root, 120, 100, None, -1, -1, {true, false}},
        {"a grab on the second, the pointer stays", secondId, -1, -1, None, -1, -1, {true, false}},
        {"a grab on another client's window, out of both", own, 900, 700, None, -1, -1, {false, false}},
        {"a grab on the first, into the first", first, 120, 100, None, -1, -1, {true, false}},
        {"a grab on the first, into the second", first, 400, 100, None, -1, -1, {false, true}},
        {"a grab on the root, into the first, the focus to the root, out of both", root, 120, 100, root, 900, 700,
         {false, false}},
        {"a grab on the second, into the second", secondId, 400, 100, None, -1, -1, {false, true}},
        {"a grab on the first, out of both, the focus to another client's window", first, 900, 700, own, -1, -1,
         {false, false}},
    };
    bool active[2] = {!windows[0]->isInactive(), !windows[1]->isInactive()};
    for (const Step& step : steps) {
        g_calls.clear();
        if (step.m_grabWindow != None) {
            ASSERT_EQ(GrabSuccess, XGrabPointer(grabber, step.m_grabWindow, False, ButtonPressMask, GrabModeAsync,
                                                GrabModeAsync, None, None, CurrentTime))
                << step.m_name;
        }
        if (step.m_x >= 0) {
            XWarpPointer(grabber, None, root, 0, 0, 0, 0, step.m_x, step.m_y);
        }
        if (step.m_focus != None) {
            XSetInputFocus(grabber, step.m_focus, RevertToPointerRoot, CurrentTime);
        }
        if (step.m_thenX >= 0) {
            XWarpPointer(grabber, None, root, 0, 0, 0, 0, step.m_thenX, step.m_thenY);
        }
        XUngrabPointer(grabber, CurrentTime);
        XSync(grabber, False);
        // The server gives the keys to the window under the pointer, if
        // any; a key seen is also handled after the step's events.
        setup.key(XK_b, true);
        setup.key(XK_b, false);
        const bool anyActive = step.m_active[0] || step.m_active[1];
        setup.pumpUntil([] { return seen("first key") || seen("second key"); }, anyActive ? 3000 : 50);
        EXPECT_EQ(seen("first key"), step.m_active[0]) << step.m_name << "\n" << joined();
        EXPECT_EQ(seen("second key"), step.m_active[1]) << step.m_name << "\n" << joined();
        setup.pumpUntil([&] {
            return !windows[0]->isInactive() == step.m_active[0] && !windows[1]->isInactive() == step.m_active[1];
        });
        for (int i = 0; i < 2; ++i) {
            const std::string name = nameOf(windows[i]);
            EXPECT_EQ(!windows[i]->isInactive(), step.m_active[i]) << step.m_name << ": " << name << "\n" << joined();
            if (step.m_active[i] != active[i]) {
                EXPECT_TRUE(seen(name + (step.m_active[i] ? "focus in" : "focus out")))
                    << step.m_name << ": " << name << "\n" << joined();
            }
            active[i] = step.m_active[i];
        }
    }
    g_second = nullptr;
    XCloseDisplay(grabber);
}

// A window manager's frame over the window: the window is found below it
// by its WM_STATE, whose atom differs from server to server (here two, one
// after the other, in one process).
TEST(X11WindowEvents, PointerOverTheFrameOnEachServer)
{
    Atom wmStates[2] = {None, None};
    for (int round = 0; round < 2; ++round) {
        PrivateXvfb server("96");
        // WM_STATE after three other atoms on the first server, before them
        // on the second.
        Display* first = XOpenDisplay(server.name().c_str());
        ASSERT_NE(nullptr, first);
        for (int i = 0; i < 4; ++i) {
            const std::string name = i == (round == 0 ? 3 : 0) ? "WM_STATE" : "VEK_TEST_ATOM_" + std::to_string(i);
            XInternAtom(first, name.c_str(), False);
        }
        wmStates[round] = XInternAtom(first, "WM_STATE", False);
        XCloseDisplay(first);
        X11Setup setup(server.name());
        VEK_REQUIRE_X11_WINDOW(setup);
        Display* peer = setup.m_peer;
        const ::Window id = static_cast<::Window>(setup.m_window->getOSWindow());
        const ::Window frame = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 300, 200, 240, 200, 0, 0, 0);
        XMapWindow(peer, frame);
        XReparentWindow(peer, id, frame, 10, 30);
        const long state[2] = {NormalState, None};
        XChangeProperty(peer, id, wmStates[round], wmStates[round], 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(state), 2);
        // Over the frame's top edge, above the window.
        XTestFakeMotionEvent(peer, -1, 320, 210, CurrentTime);
        XSync(peer, False);
        EXPECT_TRUE(setup.m_window->isPointerOverWindow()) << round;
        XTestFakeMotionEvent(peer, -1, 900, 700, CurrentTime);
        XSync(peer, False);
        EXPECT_FALSE(setup.m_window->isPointerOverWindow()) << round;
    }
    EXPECT_NE(wmStates[0], wmStates[1]);
}

TEST(X11WindowEvents, EachThreadRunsItsOwnWindows)
{
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    setup.m_window->setDisplayLayoutChangedCallback(&onLayoutChanged);
    g_calls.clear();
    // A second window started and pumped by another thread.
    std::atomic<int> otherLayouts(0);
    std::atomic<bool> started(false);
    std::atomic<bool> stop(false);
    static std::atomic<int>* s_counter = nullptr;
    s_counter = &otherLayouts;
    std::thread other([&] {
        IWindow* window = setup.m_display->createWindow();
        window->setDisplayLayoutChangedCallback([](IWindow*) { ++*s_counter; });
        window->start();
        started = true;
        while (!stop) {
            setup.m_display->handleEvents();
            poll(nullptr, 0, 5);
        }
        window->release();
    });
    while (!started) {
        poll(nullptr, 0, 5);
    }
    Display* peer = setup.m_peer;
    const int screen = DefaultScreen(peer);
    const int width = DisplayWidth(peer, screen);
    const int height = DisplayHeight(peer, screen);
    XRRSetScreenSize(peer, DefaultRootWindow(peer), width - 16, height - 16, DisplayWidthMM(peer, screen),
                     DisplayHeightMM(peer, screen));
    XSync(peer, False);
    XRRSetScreenSize(peer, DefaultRootWindow(peer), width, height, DisplayWidthMM(peer, screen),
                     DisplayHeightMM(peer, screen));
    XSync(peer, False);
    EXPECT_TRUE(setup.pumpUntil([&] { return seen("layout") && otherLayouts > 0; })) << joined() << otherLayouts;
    stop = true;
    other.join();
}

TEST(X11WindowEvents, SlowPressesAndDrawnDecoration)
{
    // Input and focus are per server: a server of its own.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    IWindow* window = setup.m_window;
    window->setMouseButtonDownCallback(&onButtonDown);
    window->setDoubleClickCallback(&onDoubleClick);
    window->setClickCallback(&onClick);
    setup.pointerAt(120, 100);
    setup.pump(20);

    // Presses 300 ms apart are no double click.
    g_calls.clear();
    setup.button(1, true);
    setup.button(1, false);
    EXPECT_TRUE(setup.pumpUntil([] { return seen("click 1"); })) << joined();
    poll(nullptr, 0, 300);
    setup.button(1, true);
    setup.button(1, false);
    EXPECT_TRUE(setup.pumpUntil([] { return linesOf("click").size() == 2; })) << joined();
    EXPECT_TRUE(linesOf("double").empty()) << joined();

    // With the drawn decoration, positions are relative to the client area.
    window->setCustomDecoration(1);
    window->setDecorated(1);
    const Rect<double> client = window->getClientRect();
    ASSERT_GT(client.y, 0.0);
    setup.pump(20);
    g_calls.clear();
    setup.button(3, true);
    setup.button(3, false);
    EXPECT_TRUE(setup.pumpUntil([] { return seen("click 3"); })) << joined();
    const std::string expected = "press 001 " + std::to_string(120 - static_cast<int>(client.x)) + "," +
                                 std::to_string(100 - static_cast<int>(client.y));
    EXPECT_TRUE(seen(expected)) << expected << "\n" << joined();
}

}  // namespace test_x11_window_events
