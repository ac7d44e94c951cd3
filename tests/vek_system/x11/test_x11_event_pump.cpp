// The display's pump beside a stream of pointer motion from another client,
// pumped as a game pumps: a frame every 40 ms that asks a key's state first
// (a round trip, which reads all the server holds into Xlib's queue).
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>

#include <X11/keysym.h>
#include <poll.h>

#include "vek_system/x11/vek_test_flooder_run.h"
#include "vek_system/x11/vek_test_x11_setup.h"
#include "vek_test_heap_bytes.h"

namespace test_x11_event_pump {

using namespace vek;
using namespace vek_test;
using Clock = std::chrono::steady_clock;

namespace {

size_t g_moves = 0;
bool g_keyDown = false;

void onPointerMove(IWindow*, uint32_t, uint32_t, uint32_t, int32_t, int32_t)
{
    ++g_moves;
}

void onKeyDown(IWindow*, uint32_t, SystemKeyEnum)
{
    g_keyDown = true;
}

}  // namespace

// Every motion of a flood of 1.5 s reaches the pointer-move callback, the
// process's heap stays about flat, and a key pressed after the flood comes
// within two frames. Before, a call took at most 8,192 events: the rest
// piled up in Xlib's queue (hundreds of MiB in 10 s) and the key came
// seconds late.
TEST(X11EventPump, KeepsPaceWithAMotionStreamAtAFrameARoundTrip)
{
    // Input is per server: a server of its own.
    PrivateXvfb server("96");
    X11Setup setup(server.name());
    VEK_REQUIRE_X11_WINDOW(setup);
    setup.m_window->setPointerMoveCallback(&onPointerMove);
    setup.m_window->setKeyDownCallback(&onKeyDown);
    setup.pointerAt(60, 60);
    ASSERT_TRUE(setup.pumpUntil([] { return g_moves > 0; }));
    // The flood's first move leaves the point the pointer is at.
    const X11Placement content = x11PlacementOf(setup.m_peer, static_cast<::Window>(setup.m_window->getOSWindow()));
    const int y = content.m_y + 60;

    HeapGrowth growth;
    Clock::time_point lastFrame = Clock::now();
    auto frame = [&] {
        const Clock::time_point next = lastFrame + std::chrono::milliseconds(40);
        while (Clock::now() < next) {
            poll(nullptr, 0, 1);
        }
        lastFrame = Clock::now();
        setup.m_display->isKeyDown(VEK_SYSTEM_KEY_F);
        setup.m_display->handleEvents();
        growth.look();
    };
    g_moves = 0;
    FlooderRun flood(VEK_TEST_POINTER_FLOODER,
                     {setup.m_name, std::to_string(content.m_x + 61), std::to_string(y), std::to_string(content.m_x + 60),
                      std::to_string(y)});
    ASSERT_TRUE(flood.ready());
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < std::chrono::milliseconds(1500)) {
        frame();
    }
    const size_t moved = flood.stop();
    ASSERT_GT(moved, 0u);

    setup.key(XK_f, true);
    int frames = 0;
    while (!g_keyDown && frames < 100) {
        frame();
        ++frames;
    }
    setup.key(XK_f, false);
    EXPECT_LE(frames, 2);
    EXPECT_EQ(moved, g_moves);
    EXPECT_LT(growth.most(), size_t{48} << 20);
    std::printf("moved %zu in 1.5 s, %d frames to the key, heap grown at most %zu KiB\n", moved, frames,
                growth.most() >> 10);
}

}  // namespace test_x11_event_pump
