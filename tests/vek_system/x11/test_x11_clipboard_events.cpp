// A clipboard operation waits on the window's connection: the events it
// reads and does not need reach the pump afterwards, in their order, as if
// it had not run. xclip is the other owner.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>

#include "vek_system/x11/vek_test_x11_clipboard.h"
#include "vek_system/x11/vek_test_x11_setup.h"
#include "vek_system/x11/vek_test_xclip.h"

namespace test_x11_clipboard_events {

using namespace vek;
using namespace vek_test;
using Clock = std::chrono::steady_clock;

namespace {

std::vector<std::string> g_calls;

void onResized(IWindow*)
{
    g_calls.push_back("resized");
}

void onClose(IWindow*)
{
    g_calls.push_back("close");
}

void onKeyDown(IWindow*, uint32_t p_character, SystemKeyEnum)
{
    g_calls.push_back("down " + std::to_string(p_character));
}

size_t keysDown()
{
    size_t count = 0;
    for (const std::string& line : g_calls) {
        count += line.rfind("down ", 0) == 0 ? 1 : 0;
    }
    return count;
}

std::string joined()
{
    std::string text;
    for (const std::string& line : g_calls) {
        text += line + "\n";
    }
    return text;
}

// xclip serving p_text as the clipboard's owner until another client takes it.
std::unique_ptr<XclipRun> xclipOwning(X11Setup& p_setup, const std::string& p_text)
{
    const Atom clipboard = XInternAtom(p_setup.m_peer, "CLIPBOARD", False);
    const ::Window before = XGetSelectionOwner(p_setup.m_peer, clipboard);
    std::unique_ptr<XclipRun> run(new XclipRun(p_setup.m_name, {"-i", "-quiet"}, p_text));
    EXPECT_TRUE(waitForNewClipboardOwner(p_setup.m_peer, before));
    return run;
}

}  // namespace

// A resize, the window manager's close message and a key press, sent by
// another client just before the window pastes or copies, all come at the
// next pump, in order, and the window's size follows the server's. Before,
// the operation's wait dropped all three.
TEST(X11ClipboardEvents, EventsBeforeAnOperationComeAtTheNextPumpInOrder)
{
    // Input is per server: a server of its own.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    IWindow* window = setup.m_window;
    window->setResizedCallback(&onResized);
    window->setCloseRequestCallback(&onClose);
    window->setKeyDownCallback(&onKeyDown);
    const ::Window id = static_cast<::Window>(window->getOSWindow());
    struct Case {
        const char* m_name;
        bool (*m_operation)(IWindow*);
    };
    const Case cases[] = {
        {"paste",
         [](IWindow* p_window) {
             String text;
             return p_window->getStringFromClipboard(text) != 0 && String("theirs") == text;
         }},
        {"copy", [](IWindow* p_window) { return p_window->setStringToClipboard(String("ours")) != 0; }},
    };
    int width = 200;
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        std::unique_ptr<XclipRun> owner = xclipOwning(setup, "theirs");
        setup.pump(20);
        g_calls.clear();
        width += 10;
        XResizeWindow(setup.m_peer, id, static_cast<unsigned int>(width), 150);
        XEvent message = {};
        message.xclient.type = ClientMessage;
        message.xclient.window = id;
        message.xclient.message_type = XInternAtom(setup.m_peer, "WM_PROTOCOLS", False);
        message.xclient.format = 32;
        message.xclient.data.l[0] = static_cast<long>(XInternAtom(setup.m_peer, "WM_DELETE_WINDOW", False));
        XSendEvent(setup.m_peer, id, False, NoEventMask, &message);
        setup.key(XK_a, true);
        EXPECT_TRUE(item.m_operation(window));
        EXPECT_TRUE(g_calls.empty()) << joined();
        setup.m_display->handleEvents();
        EXPECT_EQ((std::vector<std::string>{"resized", "close", "down 97"}), g_calls) << joined();
        EXPECT_EQ(width, static_cast<int>(window->getRect().width));
        setup.key(XK_a, false);
        setup.pump(20);
    }
}

// Keys typed every 15 ms for 2 s by another client, beside a paste of
// 2 MiB (an INCR transfer from xclip) every 300 ms and a pump every
// millisecond: every press reaches the key-down callback. Before, about one
// press in twelve was lost in a paste's wait.
TEST(X11ClipboardEvents, NoKeyTypedBesidePastesIsLost)
{
    // Input is per server: a server of its own.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    setup.m_window->setKeyDownCallback(&onKeyDown);
    const std::string text = patternLetters(2 * 1048576);
    std::unique_ptr<XclipRun> owner = xclipOwning(setup, text);
    setup.pump(20);
    g_calls.clear();

    std::atomic<bool> typing(true);
    std::atomic<size_t> typed(0);
    std::thread typist([&] {
        Display* keyboard = XOpenDisplay(setup.m_name.c_str());
        if (keyboard == nullptr) {
            typing = false;
            return;
        }
        const KeyCode a = XKeysymToKeycode(keyboard, XK_a);
        for (const Clock::time_point start = Clock::now(); Clock::now() - start < std::chrono::seconds(2);) {
            XTestFakeKeyEvent(keyboard, a, True, CurrentTime);
            XTestFakeKeyEvent(keyboard, a, False, CurrentTime);
            XSync(keyboard, False);
            ++typed;
            poll(nullptr, 0, 15);
        }
        XCloseDisplay(keyboard);
        typing = false;
    });
    size_t pastes = 0;
    size_t whole = 0;
    Clock::time_point lastPaste = Clock::now();
    while (typing) {
        if (Clock::now() - lastPaste >= std::chrono::milliseconds(300)) {
            String pasted;
            whole += setup.m_window->getStringFromClipboard(pasted) && text == pasted.getData() ? 1 : 0;
            ++pastes;
            lastPaste = Clock::now();
        }
        setup.m_display->handleEvents();
        poll(nullptr, 0, 1);
    }
    typist.join();
    ASSERT_GT(typed.load(), 0u);
    EXPECT_TRUE(setup.pumpUntil([&] { return keysDown() >= typed; })) << keysDown() << " of " << typed;
    setup.pump(20);
    EXPECT_EQ(typed.load(), keysDown());
    EXPECT_GE(pastes, 4u);
    EXPECT_EQ(pastes, whole);
}

}  // namespace test_x11_clipboard_events
