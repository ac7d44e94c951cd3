// The clipboard owner beside hostile clients on connections of their own,
// with xclip as the honest paster: many clients renewing transfers they
// read at once, one client flooding one property, clients past the bound of
// held requests, a client that goes with requests held while the next one
// gets its window id, MULTIPLE pair lists longer than their bound, and more
// clients than the window's transfers keeping theirs due. xclip's pastes
// arrive whole, within the calls the owner promises where it says so, no
// pump call is held, the owner's memory stays bounded, and no answer reaches
// a client that did not ask.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "vek_system/x11/vek_test_clipboard_hostile.h"
#include "vek_system/x11/vek_test_clipboard_peers.h"
#include "vek_system/x11/vek_test_x11_clipboard.h"
#include "vek_system/x11/vek_test_xclip.h"
#include "vek_system/x11/vek_x11_clipboard_requestors.h"
#include "vek_system/x11/vek_x11_clipboard_sends.h"
#include "vek_system/x11/vek_x11_clipboard_serve.h"
#include "vek_system/x11/vek_x11_clipboard_support.h"
#include "vek_test_heap_bytes.h"

namespace test_x11_clipboard_fairness {

using namespace vek;
using namespace vek_test;
using Clock = std::chrono::steady_clock;

namespace {

// A game's pump: once a frame.
constexpr std::chrono::milliseconds kFrame(16);

// The most calls that end with an honest paster's request held or its next
// chunk due, beside p_clients clients that ask for transfers of p_chunks
// chunks at the most, its own of p_chunks, at a pump rate that makes
// p_offerCalls calls in the time a requestor has to take a chunk (as
// docs/limits.md derives it): its turn among the clients, at least 8 of
// them a call; its wait behind the requests that came to wait for room
// before it, the window's transfers each given up or ended within a
// transfer's longest life; its own chunks, each within the calls that
// write one to every other transfer.
size_t honestPasterWaitBound(size_t p_clients, size_t p_chunks, size_t p_offerCalls)
{
    const size_t starts = kX11ClipboardWaitingStartsPerPump;
    const size_t dueCalls = kX11ClipboardMaxSends / kX11ClipboardSendChunksPerPump;
    const size_t turn = (p_clients + starts - 1) / starts;
    const size_t life = (p_chunks + 1) * (dueCalls + p_offerCalls);
    const size_t rounds = (p_clients + kX11ClipboardMaxSends) / kX11ClipboardMaxSends;
    const size_t wait = rounds * (life + kX11ClipboardMaxSends / starts);
    return turn + wait + (p_chunks + 1) * (dueCalls - 1);
}

// True while the server has the window among the root's children.
bool rootHasChild(Display* p_display, ::Window p_window)
{
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    bool found = false;
    if (XQueryTree(p_display, DefaultRootWindow(p_display), &root, &parent, &children, &count) != 0) {
        found = std::find(children, children + count, p_window) != children + count;
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

// A started clipboard window on the program's private X server, which
// publishes the text xclip pastes.
class X11ClipboardFairness : public testing::Test {
protected:
    void SetUp() override { VEK_REQUIRE_X11_WINDOW(m_setup); }

    bool publish(size_t p_size)
    {
        m_text = patternLetters(p_size);
        return m_setup.m_window->setStringToClipboard(String(m_text.c_str())) != 0;
    }

    ClipboardWindowSetup m_setup;
    std::string m_text;
};

}  // namespace

// Twelve clients that read every chunk at once and ask again every 100 ms
// into six properties each: more transfers than the window serves at once,
// none of them stalled. Each of xclip's three pastes of 8 MiB arrives whole.
TEST_F(X11ClipboardFairness, RenewingClientsLeaveEveryPasteWhole)
{
    ASSERT_TRUE(publish(8 * 1048576));
    TimedPump pump(m_setup, kFrame);
    std::vector<std::unique_ptr<RenewingClient>> clients;
    for (int i = 0; i < 12; ++i) {
        clients.emplace_back(new RenewingClient(m_setup.m_name, "UTF8_STRING", 6, std::chrono::milliseconds(100)));
        ASSERT_TRUE(clients.back()->ok());
    }
    // Every client holds its transfers by now.
    pump.until([] { return false; }, 800);
    for (int paste = 0; paste < 3; ++paste) {
        SCOPED_TRACE(paste);
        XclipRun out(m_setup.m_name, {"-o"});
        ASSERT_TRUE(out.finish(pump.pumper()));
        EXPECT_EQ(m_text.size(), out.output().size());
        EXPECT_TRUE(m_text == out.output());
    }
    expectNoPumpCallHeld(pump);
}

// One client asks about 20,000 times a second into one property and reads
// nothing: xclip's paste still comes within its frames, the owner's memory
// stays within 32 MiB of what it held, and no pump call is held.
TEST_F(X11ClipboardFairness, AFloodIntoOnePropertyStarvesNoPaste)
{
    ASSERT_TRUE(publish(2 * 1048576));
    TimedPump pump(m_setup, kFrame);
    pump();
    HeapGrowth growth;
    auto measured = [&] {
        pump();
        growth.look();
    };
    FloodingClient flood(m_setup.m_name, "UTF8_STRING", 20);
    ASSERT_TRUE(flood.ok());
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < std::chrono::milliseconds(500)) {
        measured();
        poll(nullptr, 0, 1);
    }
    const Clock::time_point pasted = Clock::now();
    XclipRun out(m_setup.m_name, {"-o"});
    ASSERT_TRUE(out.finish(measured));
    EXPECT_LT(Clock::now() - pasted, std::chrono::seconds(3));
    EXPECT_TRUE(m_text == out.output());
    EXPECT_GT(flood.asked(), 5000u);
    EXPECT_LT(growth.most(), size_t{32} << 20);
    expectNoPumpCallHeld(pump);
}

// Ten clients ask 32 times each while the owner is not pumped, past the
// bound of held requests in all: the oldest requests of the clients
// holding the most are refused, every request gets its answer, and
// xclip's paste behind them arrives whole.
TEST_F(X11ClipboardFairness, ClientsPastTheHeldBoundLeaveAPasteWhole)
{
    ASSERT_TRUE(publish(2 * 1048576));
    std::vector<std::unique_ptr<SelectionRequestor>> clients;
    for (int c = 0; c < 10; ++c) {
        clients.emplace_back(new SelectionRequestor(m_setup.m_name));
        ASSERT_TRUE(clients.back()->ok());
        for (uint32_t i = 0; i < kX11ClipboardHeldPerClient; ++i) {
            clients.back()->ask(clients.back()->atom("UTF8_STRING"),
                                clients.back()->atom(("VEK_HELD_" + std::to_string(i)).c_str()));
        }
    }
    const size_t asked = clients.size() * kX11ClipboardHeldPerClient;
    // The server may still hold some of the owner's events after the last
    // client's sync: its own sync takes every request into the first call.
    XSync(m_setup.x11()->m_display, False);
    TimedPump pump(m_setup);
    XclipRun out(m_setup.m_name, {"-o"});
    ASSERT_TRUE(out.finish(pump.pumper()));
    EXPECT_TRUE(m_text == out.output());
    AnswerTally answers;
    ASSERT_TRUE(pump.until(
        [&] {
            XSync(m_setup.x11()->m_display, False);
            for (std::unique_ptr<SelectionRequestor>& client : clients) {
                answers.add(client->takeAnswers());
            }
            return answers.total() == asked;
        },
        3000));
    EXPECT_GE(answers.m_refused, asked - kX11ClipboardHeldRequests);
    expectNoPumpCallHeld(pump);
}

// A client asks 150 times while the owner is not pumped (past its share of
// held requests and the refusals of a call, so that it is owed refusals) and
// goes, after the owner's first call took them or before; the next client
// gets its window id. Nothing of the gone client's requests reaches it: no
// answer, no property, and xclip in its place pastes its own text whole.
TEST_F(X11ClipboardFairness, HeldRequestsOfAGoneClientReachNoOtherClient)
{
    ASSERT_TRUE(publish(1000));
    TimedPump pump(m_setup);
    struct Case {
        const char* m_name;
        bool m_goneAfterFirstCall;
        bool m_xclipNext;
    };
    const Case cases[] = {
        {"gone after the first call, a client of the test next", true, false},
        {"gone before the first call, a client of the test next", false, false},
        {"gone after the first call, xclip next", true, true},
        {"gone before the first call, xclip next", false, true},
    };
    // Waits, without pumping the owner, until the server has (or no longer
    // has) the gone client's window id.
    auto waitForId = [&](::Window p_id, bool p_present) {
        for (int waited = 0; waited < 2000; ++waited) {
            if (rootHasChild(m_setup.m_peer, p_id) == p_present) {
                return true;
            }
            poll(nullptr, 0, 1);
        }
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        ::Window gone = None;
        {
            SelectionRequestor asker(m_setup.m_name);
            ASSERT_TRUE(asker.ok());
            gone = asker.window();
            for (int i = 0; i < 150; ++i) {
                asker.ask(asker.atom("UTF8_STRING"), asker.atom("VEK_HELD"));
            }
            if (c.m_goneAfterFirstCall) {
                pump();
            }
        }
        ASSERT_TRUE(waitForId(gone, false));
        if (!c.m_goneAfterFirstCall) {
            pump();
        }
        if (c.m_xclipNext) {
            XclipRun out(m_setup.m_name, {"-o"});
            // xclip's window has the id before the owner is pumped again.
            ASSERT_TRUE(waitForId(gone, true));
            ASSERT_TRUE(out.finish(pump.pumper()));
            EXPECT_TRUE(m_text == out.output());
            continue;
        }
        SelectionRequestor next(m_setup.m_name);
        ASSERT_TRUE(next.ok());
        ASSERT_EQ(gone, next.window());
        pump.until([] { return false; }, 200);
        XSync(m_setup.x11()->m_display, False);
        EXPECT_TRUE(next.takeAnswers().empty());
        EXPECT_FALSE(next.read(next.atom("VEK_HELD")).m_present);
    }
    expectNoPumpCallHeld(pump);
}

// Sixteen MULTIPLE requests whose lists hold 1,048,576 pairs each are
// refused with their lists untouched, and one past the bound too, while
// sixteen lists at the bound are served and xclip pastes meanwhile; no
// pump call is held.
TEST_F(X11ClipboardFairness, LongPairListsHoldNoPumpCall)
{
    ASSERT_TRUE(publish(2 * 1048576));
    ASSERT_TRUE(m_setup.m_window->setCustomDataToClipboard(String("application/x-vek-small"), arrayOf("small")));
    SelectionRequestor longLists(m_setup.m_name);
    SelectionRequestor bounded(m_setup.m_name);
    ASSERT_TRUE(longLists.ok());
    ASSERT_TRUE(bounded.ok());
    const Atom list = longLists.atom("VEK_PAIRS");
    auto pairsOf = [](SelectionRequestor& p_requestor, size_t p_pairs, const char* p_target) {
        std::vector<long> items;
        for (size_t i = 0; i < p_pairs; ++i) {
            items.push_back(static_cast<long>(p_requestor.atom(p_target)));
            items.push_back(static_cast<long>(p_requestor.atom("VEK_PAIR")));
        }
        return items;
    };
    const std::vector<long> longItems = pairsOf(longLists, 1048576, "application/x-vek-none");
    longLists.setItems(list, longLists.atom("ATOM_PAIR"), longItems);
    for (int i = 0; i < 16; ++i) {
        longLists.ask(longLists.atom("MULTIPLE"), list);
    }
    const std::vector<long> atTheBound = pairsOf(bounded, kX11ClipboardMultiplePairs, "application/x-vek-small");
    const std::vector<long> pastTheBound = pairsOf(bounded, kX11ClipboardMultiplePairs + 1, "application/x-vek-small");
    bounded.setItems(bounded.atom("VEK_AT"), bounded.atom("ATOM_PAIR"), atTheBound);
    bounded.setItems(bounded.atom("VEK_PAST"), bounded.atom("ATOM_PAIR"), pastTheBound);
    for (int i = 0; i < 16; ++i) {
        bounded.ask(bounded.atom("MULTIPLE"), bounded.atom("VEK_AT"));
    }
    bounded.ask(bounded.atom("MULTIPLE"), bounded.atom("VEK_PAST"));

    TimedPump pump(m_setup);
    XclipRun out(m_setup.m_name, {"-o"});
    ASSERT_TRUE(out.finish(pump.pumper()));
    EXPECT_TRUE(m_text == out.output());
    std::vector<Atom> longAnswers;
    std::vector<Atom> boundedAnswers;
    ASSERT_TRUE(pump.until(
        [&] {
            XSync(m_setup.x11()->m_display, False);
            for (Atom answer : longLists.takeAnswers()) {
                longAnswers.push_back(answer);
            }
            for (Atom answer : bounded.takeAnswers()) {
                boundedAnswers.push_back(answer);
            }
            return longAnswers.size() == 16 && boundedAnswers.size() == 17;
        },
        3000));
    EXPECT_EQ(std::vector<Atom>(16, None), longAnswers);
    std::vector<Atom> expected(16, bounded.atom("VEK_AT"));
    expected.push_back(None);
    EXPECT_EQ(expected, boundedAnswers);
    const PeerProperty longAfter = longLists.read(list);
    EXPECT_EQ(longItems.size(), longAfter.m_items.size());
    EXPECT_TRUE(std::equal(longItems.begin(), longItems.end(), longAfter.m_items.begin(), longAfter.m_items.end(),
                           [](long p_a, unsigned long p_b) { return static_cast<unsigned long>(p_a) == p_b; }));
    EXPECT_EQ(atTheBound.size(), bounded.read(bounded.atom("VEK_AT")).m_items.size());
    EXPECT_EQ("small", bounded.read(bounded.atom("VEK_PAIR")).m_bytes);
    EXPECT_EQ(pastTheBound.size(), bounded.read(bounded.atom("VEK_PAST")).m_items.size());
    expectNoPumpCallHeld(pump);
}

// Clients that each ask once, keep their transfer due by writing and
// deleting a byte in its property every millisecond and ask again every
// 300 ms, as many as the window's transfers and twice as many, the owner
// pumped every millisecond: xclip's paste arrives whole, and the owner
// keeps it waiting in no more calls than it promises an honest paster.
TEST_F(X11ClipboardFairness, ClientsKeepingTheirTransfersDueLeaveAPasteWithinItsBound)
{
    const size_t chunks = 8;
    ASSERT_TRUE(publish(chunks * kX11ClipboardIncrChunkSize));
    const std::chrono::milliseconds interval(1);
    for (size_t count : {size_t{kX11ClipboardMaxSends}, size_t{2 * kX11ClipboardMaxSends}}) {
        SCOPED_TRACE(count);
        TimedPump pump(m_setup, interval);
        const uint64_t mask = vek_getX11ResourceIdMask(m_setup.x11()->m_display);
        std::vector<std::unique_ptr<DueKeepingClient>> clients;
        std::set<uint64_t> hostile;
        for (size_t i = 0; i < count; ++i) {
            clients.emplace_back(new DueKeepingClient(m_setup.m_name, "UTF8_STRING", std::chrono::milliseconds(300)));
            ASSERT_TRUE(clients.back()->ok());
            hostile.insert(clients.back()->window() & ~mask);
            pump();
        }
        // The clients' requests and transfers fill half the window or more
        // (on a starved machine their renewals end transfers faster than
        // the owner starts them, and their requests wait held).
        const Array<X11ClipboardSend>& sends = m_setup.x11()->m_clipboardSends;
        const Array<X11ClipboardHeldRequest>& held = m_setup.x11()->m_heldClipboardRequests;
        ASSERT_TRUE(pump.until([&] { return sends.getSize() + held.getSize() >= kX11ClipboardMaxSends / 2; },
                               120000));
        // The calls that end with the paster's request held or its next
        // chunk due: what the owner keeps it waiting.
        size_t owed = 0;
        auto counted = [&] {
            const size_t calls = pump.calls();
            pump();
            if (pump.calls() == calls) {
                return;
            }
            const X11Window& window = *m_setup.x11();
            bool waits = false;
            for (size_t i = 0; i < window.m_heldClipboardRequests.getSize(); ++i) {
                waits = waits || hostile.count(window.m_heldClipboardRequests.m_data[i].m_client) == 0;
            }
            for (size_t i = 0; i < sends.getSize(); ++i) {
                waits = waits || (hostile.count(sends.m_data[i].m_client) == 0 && sends.m_data[i].m_due);
            }
            owed += waits ? 1 : 0;
        };
        const size_t callsBefore = pump.calls();
        const std::chrono::nanoseconds spentBefore = pump.cpuSpent();
        // Bounded in calls, not in time: a starved machine makes fewer.
        XclipRun out(m_setup.m_name, {"-o"});
        ASSERT_TRUE(out.finish(counted, std::chrono::seconds(600)));
        EXPECT_TRUE(m_text == out.output());
        const size_t offerCalls = static_cast<size_t>(kX11ClipboardOfferNanoseconds / 1000000 / interval.count()) + 1;
        EXPECT_LE(owed, honestPasterWaitBound(count, chunks, offerCalls));
        // The clients load the machine and the X server themselves, and the
        // server takes the owner's chunks in its turns among them: the
        // owner's own work keeps within the bound of a call on average, a
        // single call's within ten times it (before, it grew to seconds as
        // the events piled up).
        const size_t calls = pump.calls() - callsBefore;
        ASSERT_GT(calls, 0u);
        EXPECT_LT((pump.cpuSpent() - spentBefore) / calls, longestClipboardPumpCall());
        EXPECT_LT(pump.cpuLongest(), 10 * longestClipboardPumpCall());
    }
}

}  // namespace test_x11_clipboard_fairness
