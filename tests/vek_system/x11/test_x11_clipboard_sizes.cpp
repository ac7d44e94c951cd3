// Payload sizes around the single-property limit in both directions, INCR
// transfers seen chunk by chunk and sent to a reader as quick as xclip, and
// the INCR ends that do not come: an owner that is slow, stalls or never
// ends, a requestor that stops reading.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>
#include <sys/socket.h>

#include "vek_system/x11/vek_test_clipboard_peers.h"
#include "vek_system/x11/vek_test_x11_clipboard.h"
#include "vek_system/x11/vek_test_xclip.h"

namespace test_x11_clipboard_sizes {

using namespace vek;
using namespace vek_test;

namespace {

const char* const kFormat = "application/x-vek-sized";

struct SizeCase {
    size_t m_size;
    bool m_incr;
    std::vector<size_t> m_chunks;  // with the zero-length end
};

const SizeCase kSizes[] = {
    {1048576, false, {}},
    {1048577, true, {1048576, 1, 0}},
    {2 * 1048576 + 3, true, {1048576, 1048576, 3, 0}},
};

// What a requestor on its own thread received while the test pumps.
struct Received {
    bool m_answered = false;
    Atom m_reply = None;
    PeerProperty m_property;
    IncrTransfer m_incr;
};

// Asks for kFormat on a thread of its own, pumping the window meanwhile;
// p_maxChunks stops the reading early.
Received requestOnThread(ClipboardWindowSetup& p_setup, SelectionRequestor& p_requestor, size_t p_maxChunks)
{
    Received received;
    std::atomic<bool> done{false};
    std::thread thread([&] {
        const Atom property = p_requestor.atom("VEK_SIZED");
        received.m_answered = p_requestor.convert(p_requestor.atom(kFormat), property, received.m_reply);
        if (received.m_answered && received.m_reply != None) {
            received.m_property = p_requestor.read(property);
            if (received.m_property.m_type == p_requestor.atom("INCR")) {
                received.m_incr = p_requestor.receiveIncr(property, p_maxChunks);
            }
        }
        done = true;
    });
    p_setup.pumpUntil([&] { return done.load(); }, 15000);
    thread.join();
    return received;
}

// The calling thread (and the programs it starts) and the X server of
// p_display on the thread's current core while the guard lives.
class OneCore {
public:
    explicit OneCore(Display* p_display)
    {
        ucred peer = {};
        socklen_t length = sizeof(peer);
        if (getsockopt(ConnectionNumber(p_display), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0) {
            m_server = peer.pid;
        }
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        m_savedOwn = sched_getaffinity(0, sizeof(m_own), &m_own) == 0 && sched_setaffinity(0, sizeof(one), &one) == 0;
        m_savedServer = m_server > 0 && sched_getaffinity(m_server, sizeof(m_serverSet), &m_serverSet) == 0 &&
                        sched_setaffinity(m_server, sizeof(one), &one) == 0;
    }
    ~OneCore()
    {
        if (m_savedOwn) {
            sched_setaffinity(0, sizeof(m_own), &m_own);
        }
        if (m_savedServer) {
            sched_setaffinity(m_server, sizeof(m_serverSet), &m_serverSet);
        }
    }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
    pid_t m_server = 0;
    cpu_set_t m_own;
    cpu_set_t m_serverSet;
    bool m_savedOwn = false;
    bool m_savedServer = false;
};

}  // namespace

TEST(X11ClipboardSizes, ServedInOnePropertyOrByIncr)
{
    ClipboardWindowSetup setup;
    setup->setLogLevel(LOG_LEVEL_TRACE);
    VEK_REQUIRE_X11_WINDOW(setup);
    SelectionRequestor requestor(setup.m_name);
    ASSERT_TRUE(requestor.ok());
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(c.m_size);
        const std::string bytes = patternBytes(c.m_size);
        ASSERT_TRUE(setup.m_window->setCustomDataToClipboard(String(kFormat), arrayOf(bytes)));
        const Received received = requestOnThread(setup, requestor, SIZE_MAX);
        ASSERT_TRUE(received.m_answered);
        if (!c.m_incr) {
            EXPECT_EQ(requestor.atom(kFormat), received.m_property.m_type);
            EXPECT_EQ(bytes.size(), received.m_property.m_bytes.size());
            EXPECT_TRUE(bytes == received.m_property.m_bytes);
        } else {
            EXPECT_EQ(c.m_size, received.m_incr.m_sizeItem);
            EXPECT_EQ(c.m_chunks, received.m_incr.m_chunks);
            EXPECT_TRUE(received.m_incr.m_ended);
            EXPECT_TRUE(bytes == received.m_incr.m_bytes);
        }
        EXPECT_EQ(0u, setup.x11()->m_incrSendOffset);
        // xclip reads the same bytes (it reads INCR too).
        XclipRun out(setup.m_name, {"-o", "-t", kFormat});
        ASSERT_TRUE(out.finish(setup.pumper()));
        EXPECT_TRUE(bytes == out.output());
    }
    // Our requestor and xclip, for each INCR size.
    EXPECT_EQ(4u, setup.countInLog("Final chunk has been sent: chunk (bytesToSend:0, offset:"));
}

// xclip reads and deletes each chunk at once, before a sender that polled
// the property could see it; on one core with the sender it wins nearly
// every race. Every paste must still complete.
TEST(X11ClipboardSizes, QuickReaderGetsEveryChunk)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    const std::string bytes = patternBytes(4 * 1048576);
    ASSERT_TRUE(setup.m_window->setCustomDataToClipboard(String(kFormat), arrayOf(bytes)));
    OneCore core(setup.m_peer);
    for (int paste = 0; paste < 5; ++paste) {
        SCOPED_TRACE(paste);
        XclipRun out(setup.m_name, {"-o", "-t", kFormat});
        ASSERT_TRUE(out.finish(setup.pumper()));
        EXPECT_EQ(bytes.size(), out.output().size());
        EXPECT_TRUE(bytes == out.output());
    }
    EXPECT_EQ(0u, setup.countInLog("Clipboard INCR transfer given up"));
}

TEST(X11ClipboardSizes, ReadFromXclip)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(c.m_size);
        const std::string bytes = patternBytes(c.m_size);
        const ::Window previous = setup.owner();
        XclipRun in(setup.m_name, {"-i", "-quiet", "-t", kFormat}, bytes);
        ASSERT_TRUE(waitForNewClipboardOwner(setup.m_peer, previous));
        Array<unsigned char> read;
        EXPECT_TRUE(setup.m_window->getCustomDataFromClipboard(String(kFormat), read));
        EXPECT_EQ(bytes.size(), read.getSize());
        EXPECT_TRUE(bytes == bytesOf(read));
    }
}

// A transfer is read only when its empty chunk comes: a slow owner's whole
// transfer is read, since each chunk starts the wait anew; one that stalls,
// or sends more than a read takes, gives nothing.
TEST(X11ClipboardSizes, IncrReadsEndWithTheirEmptyChunk)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    const std::vector<std::string> tenChunks(10, patternBytes(65536));
    const struct {
        const char* m_label;
        OwnerAnswer m_answer;
        uint64_t m_maxReadBytes;
        bool m_read;
        const char* m_warning;
    } cases[] = {
        {"ten chunks 100 ms apart", OwnerAnswer::incr(tenChunks, OwnerAnswer::kEnds, 100),
         VEK_X11_CLIPBOARD_MAX_READ_BYTES, true, nullptr},
        {"stalls after two chunks", OwnerAnswer::incr({"ab", "cd"}, OwnerAnswer::kStalls),
         VEK_X11_CLIPBOARD_MAX_READ_BYTES, false, "Clipboard INCR read stalled: no chunk came after 4 bytes"},
        {"never ends", OwnerAnswer::incr(tenChunks, OwnerAnswer::kEndless), 1048576, false,
         "Clipboard read refused: the INCR transfer holds more than 1048576 bytes"},
        {"exactly the most bytes", OwnerAnswer::incr(tenChunks, OwnerAnswer::kEnds), 655360, true, nullptr},
        {"no chunk at all", OwnerAnswer::incr({}, OwnerAnswer::kEnds), VEK_X11_CLIPBOARD_MAX_READ_BYTES, false,
         nullptr},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.m_label);
        ScriptedOwner owner(setup.m_name, {{kFormat, item.m_answer}});
        ASSERT_TRUE(owner.ok());
        X11ClipboardReadLimits limits;
        limits.m_maxReadBytes = item.m_maxReadBytes;
        setup.x11()->setClipboardReadLimits(limits);
        Array<unsigned char> read = arrayOf("stale");
        EXPECT_EQ(item.m_read, setup.m_window->getCustomDataFromClipboard(String(kFormat), read) != 0);
        EXPECT_TRUE(bytesOf(read) == (item.m_read ? item.m_answer.whole() : std::string()));
        if (item.m_warning != nullptr) {
            EXPECT_EQ(1u, setup.countInLog(item.m_warning));
        }
    }
}

// A request that a publish meets (made just before it and not yet pumped)
// gets the new bytes: in one property up to its size, by INCR from the
// pump beyond it, never as a property the server refuses.
TEST(X11ClipboardSizes, RequestMetByAPublish)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ASSERT_TRUE(setup.m_window->setStringToClipboard(String("before")));
    SelectionRequestor requestor(setup.m_name);
    ASSERT_TRUE(requestor.ok());
    const Atom property = requestor.atom("VEK_MET");
    for (const size_t size : {size_t(1048576), size_t(20 * 1048576)}) {
        SCOPED_TRACE(size);
        const std::string text = patternLetters(size);
        requestor.ask(requestor.atom("UTF8_STRING"), property);
        ASSERT_TRUE(setup.m_window->setStringToClipboard(String(text.c_str())));
        std::vector<Atom> answers;
        ASSERT_TRUE(setup.pumpUntil(
            [&] {
                XSync(requestor.display(), False);
                answers = requestor.takeAnswers();
                return !answers.empty();
            },
            2000));
        ASSERT_EQ(std::vector<Atom>{property}, answers);
        const PeerProperty answer = requestor.read(property);
        if (size <= 1048576) {
            EXPECT_TRUE(text == answer.m_bytes);
            continue;
        }
        ASSERT_EQ(requestor.atom("INCR"), answer.m_type);
        IncrTransfer received;
        std::atomic<bool> done{false};
        std::thread reader([&] {
            received = requestor.receiveIncr(property, SIZE_MAX, 5000);
            done = true;
        });
        setup.pumpUntil([&] { return done.load(); }, 8000);
        reader.join();
        EXPECT_TRUE(received.m_ended);
        EXPECT_TRUE(text == received.m_bytes);
    }
}

// A requestor that stops reading loses its transfer after the wait,
// without holding the pump meanwhile; the next request is served.
TEST(X11ClipboardSizes, RequestorThatStopsReading)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ASSERT_TRUE(setup.m_window->setStringToClipboard(String("next")));
    ASSERT_TRUE(setup.m_window->setCustomDataToClipboard(String(kFormat), arrayOf(patternBytes(3 * 1048576))));
    SelectionRequestor stopping(setup.m_name);
    ASSERT_TRUE(stopping.ok());
    const auto start = std::chrono::steady_clock::now();
    const Received received = requestOnThread(setup, stopping, 1);
    ASSERT_EQ(std::vector<size_t>{1048576}, received.m_incr.m_chunks);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    EXPECT_EQ(1048576u, setup.x11()->m_incrSendOffset);
    ASSERT_TRUE(setup.pumpUntil([&] { return setup.countInLog("Clipboard INCR transfer given up") == 1; }, 4000));
    const auto held = std::chrono::steady_clock::now() - start;
    EXPECT_GE(held, std::chrono::milliseconds(2000));
    EXPECT_LT(held, std::chrono::milliseconds(4000));
    EXPECT_EQ(0u, setup.x11()->m_incrSendOffset);
    // Nothing more was written: the first chunk is still there.
    EXPECT_EQ(1048576u, stopping.read(stopping.atom("VEK_SIZED")).m_bytes.size());

    SelectionRequestor next(setup.m_name);
    ASSERT_TRUE(next.ok());
    Atom reply = None;
    ASSERT_TRUE(next.convert(next.atom("UTF8_STRING"), next.atom("VEK_NEXT"), reply, setup.pumper()));
    EXPECT_EQ("next", next.read(reply).m_bytes);
}

}  // namespace test_x11_clipboard_sizes
