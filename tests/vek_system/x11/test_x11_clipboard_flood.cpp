// The clipboard owner pumped every millisecond beside clients that flood it
// with requests from a process of their own at the lowest priority, with
// xclip as the honest paster: its paste arrives whole, and each pump call's
// work and the owner's memory stay within the bounds the owner promises
// while it keeps pace with the flood.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>

#include <poll.h>

#include "vek_system/x11/vek_test_flooder_run.h"
#include "vek_system/x11/vek_test_x11_clipboard.h"
#include "vek_system/x11/vek_test_xclip.h"
#include "vek_test_heap_bytes.h"

namespace test_x11_clipboard_flood {

using namespace vek_test;
using Clock = std::chrono::steady_clock;

namespace {

// The requests each flooding client makes a pass of its thread (about a
// millisecond). The sanitized owner takes an event in about 2.5 us: 8
// clients at 50 would keep it beyond a core of its own (docs/limits.md).
size_t requestsAPass()
{
    return builtWithSanitizers() ? 25 : 50;
}

class X11ClipboardFlood : public testing::TestWithParam<size_t> {
protected:
    void SetUp() override { VEK_REQUIRE_X11_WINDOW(m_setup); }

    ClipboardWindowSetup m_setup;
};

}  // namespace

// 4 and 8 clients flooding one property each, the owner pumped every
// millisecond: xclip's 8 MiB paste comes whole, no pump call is held, and the
// owner's memory stays within 16 MiB beyond the paste's own bytes (its
// transfer's copy, and xclip's output read into this process). Before, one
// call read the flood for seconds and the owner's memory grew by hundreds of
// MiB.
TEST_P(X11ClipboardFlood, APasteComesWholeBesideFloodingClients)
{
    const std::string text = patternLetters(8 * 1048576);
    ASSERT_TRUE(m_setup.m_window->setStringToClipboard(vek::String(text.c_str())));
    TimedPump pump(m_setup, std::chrono::milliseconds(1));
    pump();
    HeapGrowth growth;
    auto measured = [&] {
        pump();
        growth.look();
    };
    FlooderRun flood(VEK_TEST_CLIPBOARD_FLOODER,
                     {m_setup.m_name, std::to_string(GetParam()), std::to_string(requestsAPass()), "UTF8_STRING"});
    ASSERT_TRUE(flood.ready());
    // The clients fill their shares of held requests and are owed refusals
    // past the calls' budgets before xclip asks.
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < std::chrono::milliseconds(300)) {
        measured();
        poll(nullptr, 0, 1);
    }
    XclipRun out(m_setup.m_name, {"-o"});
    ASSERT_TRUE(out.finish(measured));
    EXPECT_TRUE(text == out.output());
    // Ten passes of each client at the least, also on a starved machine.
    EXPECT_GT(flood.stop(), 10 * GetParam() * requestsAPass());
    EXPECT_LT(growth.most(), 3 * text.size() + (size_t{16} << 20));
    expectNoPumpCallHeld(pump);
}

INSTANTIATE_TEST_SUITE_P(Clients, X11ClipboardFlood, testing::Values(size_t{4}, size_t{8}));

}  // namespace test_x11_clipboard_flood
