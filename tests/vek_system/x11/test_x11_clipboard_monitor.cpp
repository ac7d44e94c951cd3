// The clipboard change monitor on a clock of the test: owner checks at most
// every 250 ms, content snapshots at most every 3 s under the same foreign
// owner, and nothing for the window's own ownership. A snapshot reads
// within a time budget and a target cap, and stops at an owner that does
// not answer.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "vek_system/x11/vek_test_clipboard_peers.h"
#include "vek_system/x11/vek_test_x11_clipboard.h"
#include "vek_system/x11/vek_test_xclip.h"
#include "vek_system/x11/vek_x11_clipboard_support.h"

namespace test_x11_clipboard_monitor {

using namespace vek;
using namespace vek_test;

namespace {

constexpr uint64_t kMillisecond = 1000000ull;
uint64_t g_now = 0;
int g_changes = 0;

uint64_t testClock()
{
    return g_now;
}

void onClipboardChanged(IWindow*)
{
    ++g_changes;
}

// The monitor reads the test's clock while the guard lives.
struct ClockGuard {
    ClockGuard()
    {
        g_now = 1000000 * kMillisecond;
        g_changes = 0;
        vek_setX11ClipboardClock(&testClock);
    }
    ~ClockGuard() { vek_setX11ClipboardClock(nullptr); }
};

}  // namespace

TEST(X11ClipboardMonitor, ChangesOnTheTestClock)
{
    ClockGuard clock;
    const uint64_t t0 = g_now;
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    X11Window* window = setup.x11();
    window->setClipboardChangedCallback(&onClipboardChanged);
    // At one poll of the monitor the test's clock shows t0 + p_ms.
    auto pollAt = [&](uint64_t p_ms) {
        g_now = t0 + p_ms * kMillisecond;
        X11Window::handleClipboardMonitor(window);
    };
    std::unique_ptr<XclipRun> owner(new XclipRun(setup.m_name, {"-i", "-quiet"}, "one"));
    ASSERT_TRUE(waitForNewClipboardOwner(setup.m_peer, None));
    // Off: nothing happens and no time is taken.
    pollAt(1000);
    EXPECT_EQ(0, g_changes);
    EXPECT_EQ(t0, window->m_lastClipboardPollTime);

    window->setClipboardMonitored(1);
    pollAt(1000);
    EXPECT_EQ(1, g_changes);
    // A new owner 100 ms later is not seen before 250 ms have passed. The
    // old xclip ends only once the new one owns the clipboard: a client
    // that connects after it ended may get its window id.
    auto takeOver = [&](const char* p_text) {
        const ::Window previous = setup.owner();
        std::unique_ptr<XclipRun> next(new XclipRun(setup.m_name, {"-i", "-quiet"}, p_text));
        const bool taken = waitForNewClipboardOwner(setup.m_peer, previous);
        owner = std::move(next);
        return taken;
    };
    ASSERT_TRUE(takeOver("two"));
    pollAt(1100);
    EXPECT_EQ(1, g_changes);
    EXPECT_EQ(t0 + 1000 * kMillisecond, window->m_lastClipboardPollTime);
    pollAt(1250);
    EXPECT_EQ(2, g_changes);

    struct Step {
        uint64_t m_ms;
        const char* m_newOwnerText;  // null: the owner stays
        int m_changes;
        const char* m_what;
    };
    const Step steps[] = {
        {2000, nullptr, 2, "under 3 s since the first snapshot time: no snapshot"},
        {3000, nullptr, 3, "the first snapshot differs from the empty one"},
        {6000, nullptr, 3, "the same content"},
        {6300, "two", 4, "a new owner"},
        {9000, nullptr, 4, "the new owner's content is the old one"},
        {9300, "three", 5, "a new owner"},
        {12000, nullptr, 6, "3 s after the last snapshot, not after the change: new content"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.m_what);
        if (step.m_newOwnerText != nullptr) {
            ASSERT_TRUE(takeOver(step.m_newOwnerText));
        }
        pollAt(step.m_ms);
        EXPECT_EQ(step.m_changes, g_changes);
    }
    EXPECT_EQ(1u, window->m_clipboardSnapshot.getSize());
    EXPECT_EQ(t0 + 12000 * kMillisecond, window->m_lastClipboardSnapshotTime);

    // Our own ownership never fires.
    ASSERT_TRUE(setup.m_window->setStringToClipboard(String("mine")));
    pollAt(12300);
    pollAt(15300);
    pollAt(18300);
    EXPECT_EQ(6, g_changes);
}

// Owners listing many custom targets: refusals cost nothing, silence ends
// the snapshot at the first target, a long list is read up to the cap, slow
// answers up to the budget. A second snapshot of what was read changes
// nothing.
TEST(X11ClipboardMonitor, SnapshotsOfCostlyOwners)
{
    ClockGuard clock;
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    X11Window* window = setup.x11();
    window->setClipboardChangedCallback(&onClipboardChanged);
    window->setClipboardMonitored(1);
    auto custom = [](size_t p_count, const OwnerAnswer& p_answer) {
        ScriptedOwner::Script script;
        for (size_t i = 0; i < p_count; ++i) {
            script.emplace_back("application/x-vek-custom-" + std::to_string(i), p_answer);
        }
        return script;
    };
    const OwnerAnswer slow = OwnerAnswer::incr({"a", "b"}, OwnerAnswer::kEnds, 100);
    const struct {
        const char* m_label;
        ScriptedOwner::Script m_script;
        size_t m_minRead;  // custom targets asked for
        size_t m_maxRead;
        size_t m_stored;
        int m_belowMs;
        bool m_sameReads;  // both snapshots read the same (the slow one depends on timing)
    } cases[] = {
        {"20 refused", custom(20, OwnerAnswer::refuse()), 20, 20, 0, 500, true},
        {"20 silent", custom(20, OwnerAnswer::silent()), 1, 1, 0, 1500, true},
        {"40 answered", custom(40, OwnerAnswer::data("bytes")), VEK_X11_CLIPBOARD_SNAPSHOT_MAX_TARGETS,
         VEK_X11_CLIPBOARD_SNAPSHOT_MAX_TARGETS, VEK_X11_CLIPBOARD_SNAPSHOT_MAX_TARGETS, 1000, true},
        {"20 slow", custom(20, slow), 2, 6, 0, 2000, false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.m_label);
        ScriptedOwner owner(setup.m_name, item.m_script);
        ASSERT_TRUE(owner.ok());
        window->m_lastClipboardOwner = owner.peer().window();
        std::vector<size_t> changes;
        for (int snapshot = 0; snapshot < 2; ++snapshot) {
            owner.setScript(item.m_script);
            g_now += 3000 * kMillisecond;
            const int before = g_changes;
            const auto start = std::chrono::steady_clock::now();
            X11Window::handleClipboardMonitor(window);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(item.m_belowMs));
            changes.push_back(static_cast<size_t>(g_changes - before));
            ASSERT_TRUE(owner.peer().sync(window->m_display));
            const std::vector<std::string> asked = owner.asked();
            ASSERT_FALSE(asked.empty());
            EXPECT_EQ("TARGETS", asked.front());
            EXPECT_GE(asked.size() - 1, item.m_minRead);
            EXPECT_LE(asked.size() - 1, item.m_maxRead);
            if (item.m_stored != 0) {
                EXPECT_EQ(item.m_stored, window->m_clipboardSnapshot.getSize());
            }
        }
        if (item.m_sameReads) {
            EXPECT_EQ(0u, changes[1]);
        }
    }
}

}  // namespace test_x11_clipboard_monitor
