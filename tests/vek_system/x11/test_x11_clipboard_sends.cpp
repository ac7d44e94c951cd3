// INCR transfers served from the pump: requestors that never take their
// chunks hold no pump call and lose their transfers after the wait, while
// xclip's pastes meanwhile arrive whole; a transfer keeps the bytes it was
// asked for when the window publishes again; past its client's share of
// transfers a request takes the place of the oldest; one pump call writes
// at most its budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "vek_system/x11/vek_test_clipboard_peers.h"
#include "vek_system/x11/vek_test_x11_clipboard.h"
#include "vek_system/x11/vek_test_xclip.h"

namespace test_x11_clipboard_sends {

using namespace vek;
using namespace vek_test;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kGivenUp = "Clipboard INCR transfer given up";

}  // namespace

// 20 requests of one client that never takes its INCR answers, and xclip
// pasting meanwhile: no pump call is held, xclip gets the whole text at
// once, the requests past the client's share are answered as the transfers
// before stall, the stalled transfers end after their wait, and a 20 MiB
// paste still arrives whole.
TEST(X11ClipboardSends, StalledRequestorsHoldNoPumpCall)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    const std::string text = patternLetters(2 * 1048576);
    ASSERT_TRUE(setup.m_window->setStringToClipboard(String(text.c_str())));
    SelectionRequestor stalled(setup.m_name);
    ASSERT_TRUE(stalled.ok());
    const Clock::time_point asked = Clock::now();
    for (int i = 0; i < 20; ++i) {
        stalled.ask(stalled.atom("UTF8_STRING"), stalled.atom(("VEK_STALLED_" + std::to_string(i)).c_str()));
    }
    TimedPump pump(setup);
    {
        XclipRun out(setup.m_name, {"-o"});
        ASSERT_TRUE(out.finish(pump.pumper()));
        EXPECT_EQ(text.size(), out.output().size());
        EXPECT_TRUE(text == out.output());
        EXPECT_LT(Clock::now() - asked, std::chrono::seconds(3));
    }
    // Every stalled request was answered with its INCR announcement: those
    // past the client's share once the transfers before had stalled.
    AnswerTally answers;
    pump.until(
        [&] {
            XSync(setup.x11()->m_display, False);
            return answers.add(stalled.takeAnswers()) == 20;
        },
        3000);
    ASSERT_EQ(20u, answers.total());
    EXPECT_EQ(0u, answers.m_refused);
    const PeerProperty announced = stalled.read(stalled.atom("VEK_STALLED_7"));
    EXPECT_EQ(stalled.atom("INCR"), announced.m_type);
    EXPECT_EQ(std::vector<unsigned long>{text.size()}, announced.m_items);

    ASSERT_TRUE(pump.until([&] { return setup.countInLog(kGivenUp) == 20; }, 5000));
    EXPECT_GE(Clock::now() - asked, std::chrono::seconds(2));
    EXPECT_EQ(0u, setup.x11()->m_incrSendOffset);
    // Nothing more was written: the announcement is still there.
    EXPECT_EQ(stalled.atom("INCR"), stalled.read(stalled.atom("VEK_STALLED_7")).m_type);

    const std::string large = patternLetters(20 * 1048576, 'A');
    ASSERT_TRUE(setup.m_window->setStringToClipboard(String(large.c_str())));
    const Clock::time_point pasted = Clock::now();
    XclipRun out(setup.m_name, {"-o"});
    ASSERT_TRUE(out.finish(pump.pumper()));
    EXPECT_EQ(large.size(), out.output().size());
    EXPECT_TRUE(large == out.output());
    EXPECT_LT(Clock::now() - pasted, std::chrono::seconds(3));
    expectNoPumpCallHeld(pump, std::chrono::milliseconds(1000));
    EXPECT_EQ(20u, setup.countInLog(kGivenUp));
}

// A transfer sends the bytes that were published when it was asked for,
// also once the window publishes others, and a deletion that a clipboard
// wait of the window takes from the connection still asks for its chunk.
TEST(X11ClipboardSends, TransferKeepsTheBytesItWasAskedFor)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    const std::string first = patternLetters(3 * 1048576);
    const std::string second = patternLetters(3 * 1048576, 'A');
    ASSERT_TRUE(setup.m_window->setStringToClipboard(String(first.c_str())));
    SelectionRequestor reader(setup.m_name);
    ASSERT_TRUE(reader.ok());
    const Atom property = reader.atom("VEK_READ");
    // Each part reads on a thread while the test pumps.
    auto onThread = [&](const std::function<void()>& p_read) {
        std::atomic<bool> done{false};
        std::thread thread([&] {
            p_read();
            done = true;
        });
        setup.pumpUntil([&] { return done.load(); }, 10000);
        thread.join();
    };
    IncrTransfer begun;
    onThread([&] {
        Atom reply = None;
        if (reader.convert(reader.atom("UTF8_STRING"), property, reply) && reply == property) {
            begun = reader.receiveIncr(property, 1);
        }
    });
    ASSERT_EQ(std::vector<size_t>{1048576}, begun.m_chunks);
    // The reader takes the chunk just before the window publishes: the
    // publish's wait takes the deletion from the connection and keeps it
    // for the transfer, whose next chunk comes in the next pump call.
    reader.read(property, true);
    XSync(reader.display(), False);
    ASSERT_TRUE(setup.m_window->setStringToClipboard(String(second.c_str())));
    ASSERT_TRUE(setup.pumpUntil([&] { return reader.read(property).m_type == reader.atom("UTF8_STRING"); }, 1000));
    const PeerProperty next = reader.read(property);
    // Its notification is queued by now (the read's reply came after it):
    // dropped, and the chunk is taken (and deleted) first, then the rest.
    reader.takeAnswers();
    IncrTransfer rest;
    onThread([&] { rest = reader.receiveIncr(property); });
    EXPECT_TRUE(rest.m_ended);
    EXPECT_TRUE(first == begun.m_bytes + next.m_bytes + rest.m_bytes);
    EXPECT_EQ(0u, setup.countInLog(kGivenUp));

    // Past its client's share a request takes the place of the client's
    // stalled transfer that made progress longest ago; the window goes with
    // the newest waiting. (As many as the client may have held at once.)
    SelectionRequestor stalled(setup.m_name);
    ASSERT_TRUE(stalled.ok());
    const uint32_t asked = kX11ClipboardHeldPerClient;
    for (uint32_t i = 0; i < asked; ++i) {
        stalled.ask(stalled.atom("UTF8_STRING"), stalled.atom(("VEK_STALLED_" + std::to_string(i)).c_str()));
    }
    std::vector<Atom> answers;
    setup.pumpUntil(
        [&] {
            const std::vector<Atom> more = stalled.takeAnswers();
            answers.insert(answers.end(), more.begin(), more.end());
            return answers.size() == asked;
        },
        2000);
    ASSERT_EQ(asked, answers.size());
    for (Atom answer : answers) {
        EXPECT_NE(static_cast<Atom>(None), answer);
    }
    const Array<X11ClipboardSend>& sends = setup.x11()->m_clipboardSends;
    ASSERT_EQ(static_cast<size_t>(kX11ClipboardMaxSendsPerClient), sends.getSize());
    for (size_t i = 0; i < sends.getSize(); ++i) {
        EXPECT_EQ(stalled.atom(("VEK_STALLED_" + std::to_string(asked - kX11ClipboardMaxSendsPerClient + i)).c_str()),
                  static_cast<Atom>(sends.m_data[i].m_property));
    }
    EXPECT_EQ(asked - kX11ClipboardMaxSendsPerClient, setup.countInLog(kGivenUp));
}

// One pump call writes at most the budget's chunks; the transfers left
// get theirs in the next call, and every transfer arrives whole.
TEST(X11ClipboardSends, OnePumpCallWritesAtMostItsBudget)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    const std::string text = patternLetters(3 * 1048576 + 5);
    ASSERT_TRUE(setup.m_window->setStringToClipboard(String(text.c_str())));
    SelectionRequestor reader(setup.m_name);
    ASSERT_TRUE(reader.ok());
    const size_t count = 2 * kX11ClipboardSendChunksPerPump;
    std::vector<Atom> properties;
    for (size_t i = 0; i < count; ++i) {
        properties.push_back(reader.atom(("VEK_READ_" + std::to_string(i)).c_str()));
        reader.ask(reader.atom("UTF8_STRING"), properties.back());
    }
    size_t answered = 0;
    ASSERT_TRUE(setup.pumpUntil([&] { return (answered += reader.takeAnswers().size()) == count; }, 2000));
    // Every transfer asks for its first chunk before the next pump call.
    for (Atom property : properties) {
        EXPECT_EQ(reader.atom("INCR"), reader.read(property, true).m_type);
    }
    XSync(reader.display(), False);
    poll(nullptr, 0, 50);
    auto written = [&] {
        size_t chunks = 0;
        for (Atom property : properties) {
            chunks += reader.read(property).m_type == reader.atom("UTF8_STRING") ? 1 : 0;
        }
        return chunks;
    };
    setup.m_display->handleEvents();
    EXPECT_EQ(static_cast<size_t>(kX11ClipboardSendChunksPerPump), written());
    setup.m_display->handleEvents();
    EXPECT_EQ(count, written());

    std::vector<std::string> received(count);
    size_t ended = 0;
    const Clock::time_point start = Clock::now();
    while (ended < count && Clock::now() - start < std::chrono::seconds(5)) {
        for (size_t i = 0; i < count; ++i) {
            const PeerProperty chunk = reader.read(properties[i], true);
            if (chunk.m_present) {
                received[i] += chunk.m_bytes;
                ended += chunk.m_bytes.empty() ? 1 : 0;
            }
        }
        XSync(reader.display(), False);
        setup.m_display->handleEvents();
    }
    ASSERT_EQ(count, ended);
    for (const std::string& bytes : received) {
        EXPECT_TRUE(text == bytes);
    }
    EXPECT_EQ(0u, setup.x11()->m_incrSendOffset);
}

}  // namespace test_x11_clipboard_sends
