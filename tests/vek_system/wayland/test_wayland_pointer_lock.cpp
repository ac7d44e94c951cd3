// The Wayland window's pointer lock on the test compositor: the requests of
// hiding and showing the cursor, the relative motion summed while the lock
// is active and consumed with its fractions carried, the motion dropped
// while it is not, and a compositor without the pointer globals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "vek_system/wayland/vek_test_wayland_window.h"
#include "vek_system/wayland/vek_wayland_window.h"

namespace test_wayland_pointer_lock {

using namespace vek;
using namespace vek_test;

namespace {

// The events the tests send: zwp_locked_pointer_v1.locked and unlocked,
// zwp_relative_pointer_v1.relative_motion.
constexpr uint32_t kLocked = 0;
constexpr uint32_t kUnlocked = 1;
constexpr uint32_t kRelativeMotion = 0;

class WaylandPointerLockTest : public StartedWaylandWindow {
protected:
    void SetUp() override
    {
        m_compositor.addGlobal({"zwp_relative_pointer_manager_v1"});
        m_compositor.addGlobal({"zwp_pointer_constraints_v1"});
        StartedWaylandWindow::SetUp();
    }

    // The lock's state as the compositor reports it, handled by the window.
    void report(uint32_t p_event)
    {
        m_compositor.sendEvent("zwp_locked_pointer_v1", p_event);
        ASSERT_TRUE(roundTrip());
    }
    // Unaccelerated motion in 1/256 pixel; the accelerated deltas are far off.
    void move(int32_t p_dx, int32_t p_dy)
    {
        m_compositor.sendEvent("zwp_relative_pointer_v1", kRelativeMotion, 0u, 1234u, ~p_dx, ~p_dy, p_dx, p_dy);
        ASSERT_TRUE(roundTrip());
    }
    Vector2<int32_t> consume(bool_t p_result = 1)
    {
        Vector2<int32_t> delta(77, 77);
        EXPECT_EQ(p_result, m_window->consumePointerDelta(delta));
        return delta;
    }
};

}  // namespace

TEST_F(WaylandPointerLockTest, HidingLocksAndShowingUnlocks)
{
    const size_t first = m_compositor.log().size();
    m_window->m_enterSerial = 9;
    m_window->showPointerCursor(0);
    ASSERT_TRUE(roundTrip());
    const std::string hint = std::to_string(int32_t(m_window->m_rect.width * 128.0)) + " " +
                             std::to_string(int32_t(m_window->m_rect.height * 128.0));
    const std::vector<std::string> hidden = {"wl_pointer.set_cursor 9 nil 0 0",
                                             "zwp_relative_pointer_manager_v1.get_relative_pointer wl_pointer",
                                             "zwp_pointer_constraints_v1.lock_pointer wl_surface wl_pointer nil 2",
                                             "zwp_locked_pointer_v1.set_cursor_position_hint " + hint,
                                             "wl_surface.commit"};
    EXPECT_EQ(hidden, logFrom(first));
    EXPECT_NE(nullptr, m_window->m_lockedPointer);
    EXPECT_NE(nullptr, m_window->m_relativePointer);

    // Asked for once: consuming while hidden keeps the objects.
    const size_t locked = m_compositor.log().size();
    consume();
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(locked, m_compositor.log().size());

    report(kLocked);
    EXPECT_EQ(1, m_window->m_pointerLocked);
    const size_t shown = m_compositor.log().size();
    m_window->showPointerCursor(1);
    ASSERT_TRUE(roundTrip());
    const std::vector<std::string> requests = logFrom(shown);
    ASSERT_LE(2u, requests.size());
    EXPECT_EQ("zwp_locked_pointer_v1.destroy", requests[0]);
    EXPECT_EQ("zwp_relative_pointer_v1.destroy", requests[1]);
    EXPECT_EQ(nullptr, m_window->m_lockedPointer);
    EXPECT_EQ(nullptr, m_window->m_relativePointer);
    EXPECT_EQ(0, m_window->m_pointerLocked);
}

// +1.5 pixels three times is 4 with half a pixel kept; the same backwards;
// the sums are 64-bit and the deltas held to the int32 range.
TEST_F(WaylandPointerLockTest, RelativeMotionCarriesFractions)
{
    m_window->showPointerCursor(0);
    report(kLocked);
    for (int i = 0; i < 3; ++i) {
        move(384, -384);
    }
    EXPECT_EQ(Vector2<int32_t>(4, -4), consume());
    EXPECT_EQ(128, m_window->m_relativeMotion[0]);
    EXPECT_EQ(-128, m_window->m_relativeMotion[1]);
    move(128, -128);
    EXPECT_EQ(Vector2<int32_t>(1, -1), consume());
    EXPECT_EQ(Vector2<int32_t>(0, 0), consume());
    move(-100, 100);
    move(-100, 100);
    EXPECT_EQ(Vector2<int32_t>(0, 0), consume());
    move(-100, 100);
    EXPECT_EQ(Vector2<int32_t>(-1, 1), consume());

    for (int i = 0; i < 3; ++i) {
        move(INT32_MAX, INT32_MIN);
    }
    EXPECT_EQ(3 * int64_t(INT32_MAX) - 44, m_window->m_relativeMotion[0]);
    m_window->m_relativeMotion[0] = int64_t(1) << 50;
    m_window->m_relativeMotion[1] = -(int64_t(1) << 50) - 5;
    EXPECT_EQ(Vector2<int32_t>(INT32_MAX, INT32_MIN), consume());
    EXPECT_EQ(0, m_window->m_relativeMotion[0]);
    EXPECT_EQ(-5, m_window->m_relativeMotion[1]);
}

// Before the compositor locks, and after it unlocks, relative motion is
// dropped and the last absolute delta is read; the lock objects alone make
// the result true.
TEST_F(WaylandPointerLockTest, MotionWithoutActiveLockIsDropped)
{
    m_window->showPointerCursor(0);
    move(512, 512);
    m_window->m_pointerDelta = Vector2<int32_t>(3, -2);
    EXPECT_EQ(Vector2<int32_t>(3, -2), consume());
    EXPECT_EQ(Vector2<int32_t>(0, 0), m_window->m_pointerDelta);
    EXPECT_EQ(0, m_window->m_relativeMotion[0]);

    report(kLocked);
    move(512, 256);
    report(kUnlocked);
    EXPECT_EQ(0, m_window->m_relativeMotion[0]);
    move(512, 256);
    m_window->m_pointerDelta = Vector2<int32_t>(-6, 1);
    EXPECT_EQ(Vector2<int32_t>(-6, 1), consume());

    // Persistent: locked again, the old absolute delta is forgotten.
    m_window->m_pointerDelta = Vector2<int32_t>(5, 5);
    report(kLocked);
    EXPECT_EQ(Vector2<int32_t>(0, 0), m_window->m_pointerDelta);
    move(256, 256);
    EXPECT_EQ(Vector2<int32_t>(1, 1), consume());
}

TEST_F(WaylandPointerLockTest, StartWithHiddenCursorLocksAndStopUnlocks)
{
    WaylandWindow* window = dynamic_cast<WaylandWindow*>(m_setup.m_display->createWindow());
    ASSERT_NE(nullptr, window);
    window->showPointerCursor(0);
    configureOnFirstCommit(m_compositor);
    const size_t first = m_compositor.log().size();
    ASSERT_EQ(1, window->start());
    m_compositor.setRequestHook({});
    ASSERT_TRUE(roundTrip());
    EXPECT_NE(nullptr, window->m_lockedPointer);
    std::vector<std::string> requests = logFrom(first);
    EXPECT_EQ(1, std::count(requests.begin(), requests.end(),
                            "zwp_pointer_constraints_v1.lock_pointer wl_surface wl_pointer nil 2"));
    const size_t stopped = m_compositor.log().size();
    ASSERT_EQ(1, window->stop());
    ASSERT_TRUE(roundTrip());
    requests = logFrom(stopped);
    ASSERT_LE(2u, requests.size());
    EXPECT_EQ("zwp_locked_pointer_v1.destroy", requests[0]);
    EXPECT_EQ("zwp_relative_pointer_v1.destroy", requests[1]);
    window->release();
}

class WaylandWithoutPointerGlobalsTest : public StartedWaylandWindow {};

// Without pointer constraints and relative pointer hiding only hides;
// consumePointerDelta gives the absolute delta and whether the pointer is in.
TEST_F(WaylandWithoutPointerGlobalsTest, HidingDoesNotLock)
{
    const size_t first = m_compositor.log().size();
    m_window->showPointerCursor(0);
    ASSERT_TRUE(roundTrip());
    EXPECT_EQ(std::vector<std::string>{"wl_pointer.set_cursor 0 nil 0 0"}, logFrom(first));
    EXPECT_EQ(nullptr, m_window->m_lockedPointer);
    for (const bool_t inside : {bool_t(0), bool_t(1)}) {
        m_window->m_pointerInside = inside;
        m_window->m_pointerDelta = Vector2<int32_t>(-4, 8);
        Vector2<int32_t> delta;
        EXPECT_EQ(inside, m_window->consumePointerDelta(delta));
        EXPECT_EQ(Vector2<int32_t>(-4, 8), delta);
        EXPECT_EQ(Vector2<int32_t>(0, 0), m_window->m_pointerDelta);
    }
}

}  // namespace test_wayland_pointer_lock
