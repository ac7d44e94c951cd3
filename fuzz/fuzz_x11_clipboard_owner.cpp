// The X11 window reading the CLIPBOARD of a foreign owner on a private
// Xvfb: the owner (a second connection of the process, on a thread of its
// own) answers each target as the input says: data of formats 8, 16 and 32
// and of any type, refusals, silence, INCR transfers of any chunk sizes
// that end, stall, never end or come late, and TARGETS lists of any type,
// format and item count. The window's waits are short settings here.
//
// Byte 0: the number of scripted targets (up to 6), then for each a name
// choice, an answer kind and its arguments (a missing byte reads as 0):
// - data: a length (below 64) and the bytes;
// - items: a type (the target, ATOM, INTEGER, INCR), a format (8, 16, 32),
//   a count (31 stands for 65,536) and an atom choice per item;
// - refusal, silence: nothing;
// - INCR: up to 5 chunks (a size byte times 257 and a fill byte each), the
//   end (empty chunk, stall, endless: its chunks at least an eighth of the
//   read limit) and a delay choice (1 in 4: three read waits).
// Then up to three operations, an opcode byte each:
// - Targets: the enumerated list holds only atoms the owner gave as ATOM
//   items of format 32;
// - Read (a target choice): true only for an answer that ends and fits the
//   read limit, with its bytes; false leaves no byte;
// - Snapshot: one content snapshot of the change monitor reads at most its
//   target cap, and asks for nothing after a target the owner never
//   answers;
// - String: the string read, held to the same rules as a read.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_reader.h"
#include "fuzz_x11_window_setup.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/x11/vek_test_clipboard_peers.h"
#include "vek_system/x11/vek_test_x_display.h"
#include "vek_system/x11/vek_x11_clipboard_support.h"
#include "vek_system/x11/vek_x11_window.h"

namespace {

using vek_fuzz::check;
using vek_fuzz::Reader;
using vek_test::OwnerAnswer;
using vek_test::ScriptedOwner;

#define VEK_FUZZ_OWNER_OPERATIONS(X) \
    X(Targets)                       \
    X(Read)                          \
    X(Snapshot)                      \
    X(ReadString)

#define VEK_FUZZ_OWNER_OPERATION_ENUM(p_name) k##p_name,
enum Operation : uint8_t { VEK_FUZZ_OWNER_OPERATIONS(VEK_FUZZ_OWNER_OPERATION_ENUM) kOperationCount };
#undef VEK_FUZZ_OWNER_OPERATION_ENUM

constexpr size_t kMostTargets = 6;
constexpr int kMostOperations = 3;
constexpr uint64_t kMillisecond = 1000000ull;
// The window's waits and sizes: short, so that a silent owner costs
// milliseconds. A target list is waited for to the end of its wait, answer
// or not: here the owner answers within about a tenth of a millisecond.
constexpr uint64_t kTargetsWaitMicroseconds = 200;
constexpr uint64_t kReadWaitMilliseconds = 1;
constexpr uint64_t kMaxReadBytes = 65536;
constexpr uint32_t kSnapshotMaxTargets = 5;

const char* const kNames[] = {"UTF8_STRING", "STRING",  "TARGETS", "image/png", "x-special/gnome-copied-files",
                              "text/uri-list", "FUZZ_C0", "FUZZ_C1", "FUZZ_C2",  "FUZZ_C3",
                              "FUZZ_C4",     "FUZZ_C5", "MULTIPLE", "TIMESTAMP"};
constexpr size_t kNameCount = sizeof(kNames) / sizeof(kNames[0]);
// Never scripted: always refused.
const char* const kUnlisted = "FUZZ_UNLISTED";
const char* const kTypes[] = {nullptr, "ATOM", "INTEGER", "INCR"};

// The monitor's clock: each snapshot is due.
uint64_t g_now = 1000000 * kMillisecond;
uint64_t fuzzClock()
{
    return g_now;
}

struct OwnerFuzzSetup : vek_fuzz::QuietCore {
    OwnerFuzzSetup() : m_server("96")
    {
        m_window = vek_fuzz::createX11FuzzWindow(m_server, m_display);
        if (m_window == nullptr) {
            return;
        }
        check(m_window->start());
        m_x11 = vek_fuzz::x11FuzzWindowOf(m_window);
        vek::X11ClipboardReadLimits limits;
        limits.m_targetsWaitNanoseconds = kTargetsWaitMicroseconds * 1000;
        limits.m_readWaitNanoseconds = kReadWaitMilliseconds * kMillisecond;
        limits.m_maxReadBytes = kMaxReadBytes;
        limits.m_snapshotBudgetNanoseconds = 20 * kMillisecond;
        limits.m_snapshotMaxTargets = kSnapshotMaxTargets;
        m_x11->setClipboardReadLimits(limits);
        vek::vek_setX11ClipboardClock(&fuzzClock);
        m_owner.reset(new ScriptedOwner(m_server.name(), ScriptedOwner::Script()));
        check(m_owner->ok());
        m_display->handleEvents();
    }

    bool running() const { return m_x11 != nullptr; }
    Atom atom(const char* p_name) const { return XInternAtom(m_x11->m_display, p_name, False); }

    vek_test::PrivateXvfb m_server;
    vek::ISystemDisplay* m_display = nullptr;
    vek::IWindow* m_window = nullptr;
    vek::X11Window* m_x11 = nullptr;
    // Stopped before the server.
    std::unique_ptr<ScriptedOwner> m_owner;
};

OwnerAnswer readAnswer(const OwnerFuzzSetup& p_setup, Reader& p_reader)
{
    switch (p_reader.byte() % 5) {
    case 0: {
        const size_t length = p_reader.byte() % 64;
        const std::vector<uint8_t> bytes = p_reader.bytes(length);
        return OwnerAnswer::data(std::string(bytes.begin(), bytes.end()));
    }
    case 1: {
        const char* type = kTypes[p_reader.byte() % 4];
        const int formats[] = {8, 16, 32};
        const int format = formats[p_reader.byte() % 3];
        const size_t count = p_reader.byte() % 32;
        std::vector<long> items;
        if (count == 31) {
            items.assign(65536, static_cast<long>(XA_ATOM));
        }
        for (size_t i = 0; i < count && count != 31; ++i) {
            items.push_back(static_cast<long>(p_setup.atom(kNames[p_reader.byte() % kNameCount])));
        }
        return OwnerAnswer::items(type, format, items);
    }
    case 2:
        return OwnerAnswer::refuse();
    case 3:
        return OwnerAnswer::silent();
    default: {
        std::vector<std::string> chunks(p_reader.byte() % 6);
        for (std::string& chunk : chunks) {
            const size_t size = static_cast<size_t>(p_reader.byte()) * 257;
            chunk.assign(size, static_cast<char>(p_reader.byte()));
        }
        const OwnerAnswer::IncrEnd ends[] = {OwnerAnswer::kEnds, OwnerAnswer::kStalls, OwnerAnswer::kEndless};
        const OwnerAnswer::IncrEnd end = ends[p_reader.byte() % 3];
        // An endless transfer of small chunks would take many round trips
        // to reach the read limit.
        if (end == OwnerAnswer::kEndless && chunks.empty()) {
            chunks.push_back(std::string(1, 'x'));
        }
        for (std::string& chunk : chunks) {
            if (end == OwnerAnswer::kEndless && !chunk.empty() && chunk.size() < kMaxReadBytes / 8) {
                chunk.resize(kMaxReadBytes / 8, chunk[0]);
            }
        }
        const int delay = p_reader.byte() % 4 == 3 ? static_cast<int>(3 * kReadWaitMilliseconds) : 0;
        return OwnerAnswer::incr(chunks, end, delay);
    }
    }
}

// What a read of an answer must give: the bytes of an answer that ends and
// fits the read limit (for items of format 16 or 32, only their count is
// known), and whether the read surely times out.
struct Expected {
    bool m_readable = false;
    bool m_bytesKnown = true;
    std::string m_bytes;
    size_t m_size = 0;
    bool m_timesOut = false;
};

Expected expectedOf(const OwnerAnswer* p_answer)
{
    Expected expected;
    if (p_answer == nullptr || p_answer->m_kind == OwnerAnswer::kRefuse) {
        return expected;
    }
    if (p_answer->m_kind == OwnerAnswer::kSilent) {
        expected.m_timesOut = true;
        return expected;
    }
    if (p_answer->m_kind == OwnerAnswer::kData) {
        if (p_answer->m_useItems && p_answer->m_type == "INCR") {
            // Taken for a transfer whose chunks never come.
            expected.m_timesOut = true;
            return expected;
        }
        if (p_answer->m_useItems) {
            expected.m_size = p_answer->m_items.size();
            expected.m_bytesKnown = p_answer->m_format == 8;
            if (expected.m_bytesKnown) {
                // Item by item through pointers: 65,536 items are common.
                expected.m_bytes.resize(expected.m_size);
                char* bytes = &expected.m_bytes[0];
                const long* items = p_answer->m_items.data();
                for (size_t i = 0; i < expected.m_size; ++i) {
                    bytes[i] = static_cast<char>(items[i]);
                }
            }
        } else {
            expected.m_bytes = p_answer->m_bytes;
            expected.m_size = expected.m_bytes.size();
        }
        expected.m_readable = expected.m_size > 0 && expected.m_size <= kMaxReadBytes;
        return expected;
    }
    // INCR: the transfer ends at its first empty chunk.
    bool ends = false;
    for (const std::string& chunk : p_answer->m_chunks) {
        if (chunk.empty()) {
            ends = true;
            break;
        }
        expected.m_bytes += chunk;
    }
    ends = ends || p_answer->m_end == OwnerAnswer::kEnds;
    expected.m_size = expected.m_bytes.size();
    const bool fits = expected.m_size <= kMaxReadBytes;
    expected.m_readable = ends && fits && expected.m_size > 0;
    expected.m_timesOut = !ends && fits && p_answer->m_end == OwnerAnswer::kStalls;
    return expected;
}

const OwnerAnswer* answerFor(const ScriptedOwner::Script& p_script, const std::string& p_name)
{
    for (const auto& entry : p_script) {
        if (entry.first == p_name) {
            return &entry.second;
        }
    }
    return nullptr;
}

// A read's outcome against what the answer allows.
void checkRead(const OwnerAnswer* p_answer, bool p_read, const std::string& p_bytes)
{
    const Expected expected = expectedOf(p_answer);
    if (!p_read) {
        check(p_bytes.empty());
        return;
    }
    check(expected.m_readable);
    check(p_bytes.size() == expected.m_size);
    check(!expected.m_bytesKnown || p_bytes == expected.m_bytes);
}

// Every atom given as ATOM items of format 32 anywhere in the script, and
// the script's own names when it has no TARGETS entry (the owner lists them).
std::set<unsigned long> offeredAtoms(const OwnerFuzzSetup& p_setup, const ScriptedOwner::Script& p_script)
{
    std::set<unsigned long> atoms;
    for (const auto& entry : p_script) {
        const OwnerAnswer& answer = entry.second;
        if (answer.m_kind == OwnerAnswer::kData && answer.m_useItems && answer.m_type == "ATOM" &&
            answer.m_format == 32) {
            // A run of one atom (the 65,536 items) costs no node each.
            const long* items = answer.m_items.data();
            for (size_t i = 0; i < answer.m_items.size(); ++i) {
                if (i == 0 || items[i] != items[i - 1]) {
                    atoms.insert(static_cast<unsigned long>(items[i]));
                }
            }
        }
    }
    if (answerFor(p_script, "TARGETS") == nullptr) {
        for (const auto& entry : p_script) {
            atoms.insert(p_setup.atom(entry.first.c_str()));
        }
    }
    return atoms;
}

std::string bytesOf(const vek::Array<unsigned char>& p_data)
{
    return p_data.isEmpty() ? std::string() : std::string(reinterpret_cast<const char*>(p_data.m_data), p_data.getSize());
}

void enumerateTargets(OwnerFuzzSetup& p_setup, const ScriptedOwner::Script& p_script)
{
    vek::Array<unsigned long> targets;
    p_setup.m_x11->enumTargetsAvailableFromClipboard(targets);
    const std::set<unsigned long> offered = offeredAtoms(p_setup, p_script);
    for (size_t i = 0; i < targets.getSize(); ++i) {
        check((i > 0 && targets.m_data[i] == targets.m_data[i - 1]) || offered.count(targets.m_data[i]) == 1);
    }
}

void readTarget(OwnerFuzzSetup& p_setup, const ScriptedOwner::Script& p_script, Reader& p_reader)
{
    const size_t choice = p_reader.byte() % (p_script.size() + 1);
    const std::string name = choice < p_script.size() ? p_script[choice].first : kUnlisted;
    vek::Array<unsigned char> data;
    data.pushBack(reinterpret_cast<const unsigned char*>("stale"), 5);
    const bool read = p_setup.m_x11->getTargetDataFromClipboard(p_setup.atom(name.c_str()), data) != 0;
    checkRead(answerFor(p_script, name), read, bytesOf(data));
}

void readString(OwnerFuzzSetup& p_setup, const ScriptedOwner::Script& p_script)
{
    vek::String text("kept");
    if (!p_setup.m_window->getStringFromClipboard(text)) {
        check(text == vek::String("kept"));
        return;
    }
    const Expected expected = expectedOf(answerFor(p_script, "UTF8_STRING"));
    check(expected.m_readable);
}

// One snapshot; then what the owner was asked for.
void takeSnapshot(OwnerFuzzSetup& p_setup, const ScriptedOwner::Script& p_script)
{
    ScriptedOwner& owner = *p_setup.m_owner;
    // The owner has handled the requests of the operations before (settle
    // syncs with it after each one): they are not counted as the snapshot's.
    owner.setScript(p_script);
    vek::X11Window* window = p_setup.m_x11;
    window->m_clipboardMonitored = 1;
    window->m_lastClipboardOwner = owner.peer().window();
    g_now += 3500 * kMillisecond;
    vek::X11Window::handleClipboardMonitor(window);
    window->m_clipboardMonitored = 0;
    check(owner.peer().sync(p_setup.m_x11->m_display));
    const std::vector<std::string> asked = owner.asked();
    check(!asked.empty() && asked.front() == "TARGETS");
    check(asked.size() - 1 <= kSnapshotMaxTargets);
    // A target that is never answered ends the snapshot.
    for (size_t i = 1; i + 1 < asked.size(); ++i) {
        check(!expectedOf(answerFor(p_script, asked[i])).m_timesOut);
    }
    for (auto it = window->m_clipboardSnapshot.begin(); it != window->m_clipboardSnapshot.end(); ++it) {
        checkRead(answerFor(p_script, it->m_first.getData()), true, bytesOf(*it->m_second));
    }
}

// Answers that came after their wait are dropped, and so is the reply
// property they left: an owner this late cannot be told from an owner
// answering the next read (all requests are made at CurrentTime).
void settle(OwnerFuzzSetup& p_setup)
{
    Display* display = p_setup.m_x11->m_display;
    check(p_setup.m_owner->peer().sync(display));
    XSync(display, False);
    while (XEventsQueued(display, QueuedAlready) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
    // Goes out with the next request.
    XDeleteProperty(display, static_cast<::Window>(p_setup.m_x11->m_window), p_setup.atom("XSEL_DATA"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static OwnerFuzzSetup s_setup;
    if (!s_setup.running()) {
        return 0;
    }
    Reader reader(p_data, p_size);
    ScriptedOwner::Script script;
    const size_t count = reader.byte() % (kMostTargets + 1);
    for (size_t i = 0; i < count; ++i) {
        const char* name = kNames[reader.byte() % kNameCount];
        script.emplace_back(name, readAnswer(s_setup, reader));
    }
    ScriptedOwner& owner = *s_setup.m_owner;
    owner.setScript(script);
    // Asked through the window's connection: a round trip on the owner's
    // from this thread takes about a millisecond while the owner's thread
    // polls it.
    if (XGetSelectionOwner(s_setup.m_x11->m_display, s_setup.atom("CLIPBOARD")) != owner.peer().window()) {
        owner.own();
    }
    for (int i = 0; i < kMostOperations && !reader.atEnd(); ++i) {
        switch (static_cast<Operation>(reader.byte() % kOperationCount)) {
        case kTargets:
            enumerateTargets(s_setup, script);
            break;
        case kRead:
            readTarget(s_setup, script, reader);
            break;
        case kSnapshot:
            takeSnapshot(s_setup, script);
            break;
        case kReadString:
            readString(s_setup, script);
            break;
        case kOperationCount:
            break;
        }
        settle(s_setup);
    }
    // The window's own queue (its reply property's changes).
    s_setup.m_display->handleEvents();
    return 0;
}
