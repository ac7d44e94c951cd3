// Requestors that press on the window's clipboard bounds while xclip
// pastes: a flood of requests into one property, clients that stall or
// renew many transfers, and a requestor that dies mid-transfer while the
// next client gets its window id. No pump call is held, xclip's pastes
// arrive whole, and the reused id gets its whole text.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "vek_system/x11/vek_test_clipboard_peers.h"
#include "vek_system/x11/vek_test_x11_clipboard.h"
#include "vek_system/x11/vek_test_xclip.h"
#include "vek_system/x11/vek_x11_clipboard_refusals.h"
#include "vek_system/x11/vek_x11_clipboard_serve.h"
#include "vek_system/x11/vek_x11_clipboard_support.h"

namespace test_x11_clipboard_requestors {

using namespace vek;
using namespace vek_test;

namespace {

// The answers the requestor has once the window's requests reached the server.
size_t takeAnswerCount(ClipboardWindowSetup& p_setup, SelectionRequestor& p_requestor)
{
    XSync(p_setup.x11()->m_display, False);
    XSync(p_requestor.display(), False);
    return p_requestor.takeAnswers().size();
}

// The transfers in progress of each requestor client.
std::map<unsigned long, size_t> transfersPerClient(ClipboardWindowSetup& p_setup, unsigned long p_clientMask)
{
    std::map<unsigned long, size_t> counts;
    const Array<X11ClipboardSend>& sends = p_setup.x11()->m_clipboardSends;
    for (size_t i = 0; i < sends.getSize(); ++i) {
        ++counts[static_cast<unsigned long>(sends.m_data[i].m_requestor) & ~p_clientMask];
    }
    return counts;
}

}  // namespace

// 200 requests for 20 MiB into one property: past its share of held
// requests the client's oldest are refused, each call answers a bounded
// number of the others and sends at most its budget of refusals (the rest
// are owed to the client and follow in the next calls), the bytes are
// shared rather than copied per request, and xclip's paste behind them
// arrives whole.
TEST(X11ClipboardRequestors, ManyRequestsIntoOnePropertyHoldNoPumpCall)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    const std::string text = patternLetters(20 * 1048576);
    ASSERT_TRUE(setup.m_window->setStringToClipboard(String(text.c_str())));
    SelectionRequestor flood(setup.m_name);
    ASSERT_TRUE(flood.ok());
    const size_t count = 200;
    for (size_t i = 0; i < count; ++i) {
        flood.ask(flood.atom("UTF8_STRING"), flood.atom("VEK_ONE"));
    }
    TimedPump pump(setup);
    pump();
    AnswerTally answers;
    auto take = [&] {
        XSync(setup.x11()->m_display, False);
        XSync(flood.display(), False);
        return answers.add(flood.takeAnswers());
    };
    take();
    EXPECT_GT(answers.m_served, 0u);
    EXPECT_LE(answers.m_served, static_cast<size_t>(kX11ClipboardRequestsPerPump));
    EXPECT_EQ(static_cast<size_t>(kX11ClipboardRefusalsPerPump), answers.m_refused);
    pump();
    take();
    EXPECT_EQ(static_cast<size_t>(2 * kX11ClipboardRefusalsPerPump), answers.m_refused);

    XclipRun out(setup.m_name, {"-o"});
    ASSERT_TRUE(out.finish(pump.pumper()));
    EXPECT_EQ(text.size(), out.output().size());
    EXPECT_TRUE(text == out.output());
    ASSERT_TRUE(pump.until([&] { return take() == count; }, 5000));
    EXPECT_GE(answers.m_served, static_cast<size_t>(kX11ClipboardHeldPerClient));
    // Each request took the place of the one before: one transfer is left.
    EXPECT_EQ(1u, setup.x11()->m_clipboardSends.getSize());
    expectNoPumpCallHeld(pump);
}

// Clients that hold many transfers without reading them, and renew them:
// xclip still gets its paste while they wait, and no client holds more
// than its share.
TEST(X11ClipboardRequestors, StalledClientsLeaveRoomForAPaste)
{
    struct Case {
        const char* m_name;
        size_t m_clients;
        size_t m_requestsEach;
    };
    const Case cases[] = {
        {"one client asks for 64 transfers", 1, kX11ClipboardMaxSends},
        {"nine clients fill the window's transfers", 9, kX11ClipboardMaxSendsPerClient},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        ClipboardWindowSetup setup;
        VEK_REQUIRE_X11_WINDOW(setup);
        const std::string text = patternLetters(2 * 1048576);
        ASSERT_TRUE(setup.m_window->setStringToClipboard(String(text.c_str())));
        TimedPump pump(setup);
        std::vector<std::unique_ptr<SelectionRequestor>> stallers;
        // Each client asks, and then renews every request.
        for (int round = 0; round < 2; ++round) {
            for (size_t client = 0; client < c.m_clients; ++client) {
                if (round == 0) {
                    stallers.emplace_back(new SelectionRequestor(setup.m_name));
                    ASSERT_TRUE(stallers.back()->ok());
                }
                SelectionRequestor& staller = *stallers[client];
                for (size_t i = 0; i < c.m_requestsEach; ++i) {
                    const std::string property = "VEK_STALLED_" + std::to_string(i);
                    staller.ask(staller.atom("UTF8_STRING"), staller.atom(property.c_str()));
                }
            }
            size_t answered = 0;
            ASSERT_TRUE(pump.until(
                [&] {
                    for (std::unique_ptr<SelectionRequestor>& staller : stallers) {
                        answered += takeAnswerCount(setup, *staller);
                    }
                    return answered == c.m_clients * c.m_requestsEach;
                },
                3000));
        }
        XclipRun out(setup.m_name, {"-o"});
        ASSERT_TRUE(out.finish(pump.pumper()));
        EXPECT_TRUE(text == out.output());
        // The stalled transfers still wait: the paste did not need them to end.
        EXPECT_EQ(0u, setup.countInLog("stopped reading"));
        EXPECT_LE(setup.x11()->m_clipboardSends.getSize(), static_cast<size_t>(kX11ClipboardMaxSends));
        const unsigned long clientMask =
            static_cast<unsigned long>(vek_getX11ResourceIdMask(setup.x11()->m_display));
        for (const auto& client : transfersPerClient(setup, clientMask)) {
            EXPECT_LE(client.second, static_cast<size_t>(kX11ClipboardMaxSendsPerClient));
        }
        expectNoPumpCallHeld(pump);
    }
}

// A requestor that dies mid-transfer: its transfer ends at once, and the
// next client, which gets the same window id, receives its whole text into
// another property. The dying requestor is the test's own, or xclip killed
// mid-paste.
TEST(X11ClipboardRequestors, ADeadRequestorsIdGetsItsWholeText)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    const std::string text = patternLetters(4 * 1048576);
    ASSERT_TRUE(setup.m_window->setStringToClipboard(String(text.c_str())));
    TimedPump pump(setup);
    const Array<X11ClipboardSend>& sends = setup.x11()->m_clipboardSends;
    for (const bool killedXclip : {false, true}) {
        SCOPED_TRACE(killedXclip ? "xclip killed mid-paste" : "the test's requestor destroyed mid-transfer");
        ::Window dead = None;
        if (killedXclip) {
            XclipRun paste(setup.m_name, {"-o"});
            ASSERT_TRUE(pump.until([&] { return !sends.isEmpty() && sends.m_data[0].m_offset >= 1048576; }, 3000));
            dead = static_cast<::Window>(sends.m_data[0].m_requestor);
            paste.stop();
        } else {
            SelectionRequestor first(setup.m_name);
            ASSERT_TRUE(first.ok());
            const Atom property = first.atom("VEK_FIRST");
            first.ask(first.atom("UTF8_STRING"), property);
            ASSERT_TRUE(pump.until([&] { return takeAnswerCount(setup, first) == 1; }, 1000));
            first.read(property, true);
            XSync(first.display(), False);
            ASSERT_TRUE(pump.until([&] { return first.read(property).m_type == first.atom("UTF8_STRING"); }, 1000));
            dead = first.window();
        }
        // Well before the wait for a stalled requestor.
        EXPECT_TRUE(pump.until([&] { return !setup.x11()->servesClipboardRequestor(dead); }, 500));

        SelectionRequestor next(setup.m_name);
        ASSERT_TRUE(next.ok());
        EXPECT_EQ(dead, next.window());
        const Atom property = next.atom("VEK_SECOND");
        Atom reply = None;
        ASSERT_TRUE(next.convert(next.atom("UTF8_STRING"), property, reply, pump.pumper()));
        ASSERT_EQ(property, reply);
        IncrTransfer received;
        std::atomic<bool> done{false};
        std::thread reader([&] {
            received = next.receiveIncr(property, SIZE_MAX, 3000);
            done = true;
        });
        pump.until([&] { return done.load(); }, 5000);
        reader.join();
        EXPECT_TRUE(received.m_ended);
        EXPECT_TRUE(text == received.m_bytes);
    }
    expectNoPumpCallHeld(pump);
}

}  // namespace test_x11_clipboard_requestors
