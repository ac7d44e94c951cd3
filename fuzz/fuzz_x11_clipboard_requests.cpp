// The X11 window's clipboard request server on a private Xvfb: an owner
// window storing a string and a custom payload (both below the INCR size)
// answers requests of any target and property, from a requestor whose
// property holds anything (type, format, items: MULTIPLE pair lists of odd
// counts, wrong types and formats, atoms that name nothing stored); and two
// custom payloads above the INCR size (two whole chunks, and two and a
// rest), which only a quick requestor asks for (one that does not read
// would keep its transfer open for seconds). And the window's custom-object
// reading: bytes a peer owner serves under a private target, read back as
// the object of a vbf document.
//
// Byte 0: bit 0 lets the requestor own the clipboard first (the window must
// refuse, then takes it back). Then up to twelve operations, an opcode byte
// each and its arguments (a missing byte reads as 0):
// - ServeRequest: five parts, the target and property choices, the
//   requestor property's type, format and item count, then one choice byte
//   per item. The request gets exactly one SelectionNotify, with None or the
//   reply property; a TARGETS answer lists only what is stored plus MULTIPLE
//   and INCR; a MULTIPLE list of ATOM_PAIR/32 keeps its item count; no INCR
//   transfer is left open.
// - ReadObject: the rest of the input is what the peer serves; it ends the
//   list. A false read leaves no object; a true one a null object or a new
//   one of a registered class, with no reference taken, which is released.
// - QuickRead: a target choice (one of the two large payloads, or an atom
//   choice byte) and a property choice. The requestor reads the answer and
//   each INCR chunk and deletes it at once, before the window's next
//   request reaches the server; the window's pump sends the chunks. It gets
//   exactly one SelectionNotify, and for a stored target exactly the stored
//   bytes, a large one by an INCR transfer that ends with its empty chunk,
//   or a refusal when the window has no room for that transfer (its
//   transfers at their most, none of them stalled, or the room owed to
//   requests waiting for it).
// And the requests of other clients through the server, answered by the
// window's pump (vek_fuzz::ClipboardFuzzClient): after every pump call at
// most its budget of requests is answered, no client holds more than its
// share of transfers nor the window more than its most, and a transfer
// started while another of the same target ran shares its bytes.
// - StalledRequests: a client, a target choice (one of the large payloads,
//   or an atom choice byte), a first property, a count (1 to 80) and a
//   spread (1 to 80): the client asks count times, into the spread's
//   properties in turn from the first (a spread of 1 asks again and again
//   into one property), and never reads them; asked again, it renews them.
//   Every request gets its answer.
// - Paste: a client and a target choice, read into a property of its own
//   as xclip reads, while earlier requests stall: a stored target is
//   served whole.
// - LargeMultiple: a client, a pair count (up to 16), and per pair a target
//   choice (the large payloads too) and a property choice (the list's own
//   property too): each pair left as served names a stored payload of at
//   most one property's size, the pairs' bytes stay within the request's
//   bound, and each served pair's own property holds its bytes.
// - DeadRequestor: a client, a large target choice and a chunk count: the
//   client reads that many chunks and drops its connection mid-transfer;
//   connected again, and given the dead window's id, it finds the
//   transfers to that id gone after one pump call, and pastes the target
//   whole into another property.
// - ManyClients: a number of clients (1 to 9, from the first), a number
//   of requests each (1 to 48) and a target choice: the clients ask at once
//   into their stalled properties, past the call's budget and the held
//   bounds, and the last client then pastes: every request is answered
//   (those past the bounds refused) and the paste is whole.
// - GoneWithHeld: a client, a number of requests (17 to 64), a target
//   choice and whether a pump call takes them before the client drops its
//   connection: connected again with the gone window's id, the client gets
//   nothing of them in the calls after, and pastes whole.
// - LongPairList: a client, a pair count about the pair bound (or
//   1,048,576 with 255), and a target choice and a property choice for
//   every pair: a list past the bound is refused and left as it was, one
//   within it is served as in LargeMultiple.
// After every pump call the held requests are within their bounds, no two
// of them wait with one place or into one property of one requestor, every
// requestor with a request held or a transfer running is watched, and the
// call's answers wrote and read at most their budget and one MULTIPLE.
// The clipboard's clock moves on by half the time a requestor has to take
// what it is offered at each of those calls: transfers left unread stall
// within two calls, and are given up after the wait within the calls that
// settle an operation.
// The window owns the clipboard again when the input ends, with no
// transfer left.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_reader.h"
#include "fuzz_x11_clipboard_clients.h"
#include "fuzz_x11_window_setup.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/x11/vek_test_clipboard_peers.h"
#include "vek_system/x11/vek_test_x_display.h"
#include "vek_system/x11/vek_x11_clipboard_requestors.h"
#include "vek_system/x11/vek_x11_clipboard_sends.h"
#include "vek_system/x11/vek_x11_clipboard_serve.h"
#include "vek_system/x11/vek_x11_clipboard_support.h"
#include "vek_system/x11/vek_x11_window.h"

namespace {

using vek_fuzz::check;
using vek_fuzz::Reader;

#define VEK_FUZZ_CLIPBOARD_OPERATIONS(X) \
    X(ServeRequest)                      \
    X(ReadObject)                        \
    X(QuickRead)                         \
    X(StalledRequests)                   \
    X(Paste)                             \
    X(LargeMultiple)                     \
    X(DeadRequestor)                     \
    X(ManyClients)                       \
    X(GoneWithHeld)                      \
    X(LongPairList)

#define VEK_FUZZ_CLIPBOARD_OPERATION_ENUM(p_name) k##p_name,
enum Operation : uint8_t { VEK_FUZZ_CLIPBOARD_OPERATIONS(VEK_FUZZ_CLIPBOARD_OPERATION_ENUM) kOperationCount };
#undef VEK_FUZZ_CLIPBOARD_OPERATION_ENUM

constexpr int kLongestOperationList = 12;

const char* const kCustomFormat = "application/x-vek-fuzz";
// The peer's target: the window stores nothing under it.
const char* const kObjectFormat = "application/x-vek-fuzz-object";

// Above the window's INCR chunk of 1 MiB: two whole chunks, and two and a rest.
const char* const kLargeFormats[] = {"application/x-vek-fuzz-chunks", "application/x-vek-fuzz-chunks-and-rest"};
const size_t kLargeSizes[] = {2u << 20, (2u << 20) + 4097};
constexpr size_t kLargeCount = sizeof(kLargeFormats) / sizeof(kLargeFormats[0]);

// Atoms a choice byte picks from; the last entries name nothing stored.
// TARGETS may list entries 0, 1, 3, 5 and 7 and the large formats only.
const char* const kAtomNames[] = {"UTF8_STRING", "STRING",     "TARGETS", "MULTIPLE", "CLIPBOARD",
                                  kCustomFormat,  "image/png", "INCR",    "ATOM_PAIR", "FUZZ_P0",
                                  "FUZZ_P1",      "FUZZ_P2",   "FUZZ_P3", "FUZZ_UNKNOWN"};
constexpr size_t kAtomCount = sizeof(kAtomNames) / sizeof(kAtomNames[0]);

// The other clients, and the properties their stalled requests go into.
constexpr size_t kClientCount = 10;
constexpr size_t kStalledPropertyCount = 80;
// Pump calls that settle one operation of the other clients at the most:
// its requests answered and a paste read whole, with room to spare.
constexpr int kLongestSettleRounds = 48;

// The clipboard's clock, moved on at each pump call of the other clients'
// operations.
constexpr uint64_t kPumpStepNanoseconds = vek::kX11ClipboardOfferNanoseconds / 2;
uint64_t g_now = 1000000000ull;
uint64_t fuzzClock()
{
    return g_now;
}

// The peer that owns the clipboard while the window reads an object: on a
// connection and a thread of its own (the window's read waits on the
// calling thread), it answers the private target with the bytes it serves
// and refuses the others. Made once: a connection per input would cost more
// than the read.
class ObjectOwner {
public:
    explicit ObjectOwner(const std::string& p_display)
        : m_peer(p_display, nullptr, [this](const XEvent& p_event) {
              if (p_event.type == SelectionRequest) {
                  answer(p_event.xselectionrequest);
              }
          })
    {
        check(m_peer.ok());
    }
    ObjectOwner(const ObjectOwner&) = delete;
    ObjectOwner& operator=(const ObjectOwner&) = delete;

    // Owns the clipboard with p_bytes until another client takes it.
    void serve(const std::string& p_bytes)
    {
        {
            std::lock_guard<std::mutex> guard(m_bytesMutex);
            m_bytes = p_bytes;
        }
        const Atom clipboard = m_peer.atom("CLIPBOARD");
        XSetSelectionOwner(m_peer.display(), clipboard, m_peer.window(), CurrentTime);
        XSync(m_peer.display(), False);
        check(XGetSelectionOwner(m_peer.display(), clipboard) == m_peer.window());
    }

private:
    void answer(const XSelectionRequestEvent& p_request)
    {
        Atom property = vek_test::answerPropertyOf(p_request);
        const Atom target = m_peer.atom(kObjectFormat);
        if (p_request.target == target) {
            std::lock_guard<std::mutex> guard(m_bytesMutex);
            vek_test::writePeerBytes(m_peer.display(), p_request.requestor, property, target, m_bytes);
        } else {
            property = None;
        }
        vek_test::answerSelectionRequest(m_peer.display(), p_request, property);
    }

    std::mutex m_bytesMutex;
    std::string m_bytes;
    // Last: its thread uses the members above.
    vek_test::PeerConnection m_peer;
};

struct ClipboardFuzzSetup : vek_fuzz::QuietCore {
    ClipboardFuzzSetup() : m_server("96")
    {
        m_window = vek_fuzz::createX11FuzzWindow(m_server, m_display);
        if (m_window == nullptr) {
            return;
        }
        check(m_window->start());
        m_x11 = vek_fuzz::x11FuzzWindowOf(m_window);
        vek::vek_setX11ClipboardClock(&fuzzClock);
        check(m_window->setStringToClipboard(vek::String("fuzz text \xF0\x9F\x98\x80")));
        vek::Array<unsigned char> custom;
        for (int i = 0; i < 300; ++i) {
            custom.pushBack(static_cast<unsigned char>(i * 7));
        }
        check(m_window->setCustomDataToClipboard(vek::String(kCustomFormat), custom));
        for (size_t i = 0; i < kLargeCount; ++i) {
            vek::Array<unsigned char> large;
            for (size_t b = 0; b < kLargeSizes[i]; ++b) {
                large.pushBack(static_cast<unsigned char>(b * 31 + b / 65536));
            }
            check(m_window->setCustomDataToClipboard(vek::String(kLargeFormats[i]), large));
        }
        m_peer = XOpenDisplay(m_server.name().c_str());
        check(m_peer != nullptr);
        m_requestor = XCreateSimpleWindow(m_peer, DefaultRootWindow(m_peer), 0, 0, 1, 1, 0, 0, 0);
        for (size_t i = 0; i < kAtomCount; ++i) {
            m_atoms[i] = XInternAtom(m_peer, kAtomNames[i], False);
        }
        for (size_t i = 0; i < kLargeCount; ++i) {
            m_largeAtoms[i] = XInternAtom(m_peer, kLargeFormats[i], False);
        }
        XSync(m_peer, False);
        m_objectOwner.reset(new ObjectOwner(m_server.name()));
        for (size_t i = 0; i < kClientCount; ++i) {
            m_clients.emplace_back(new vek_fuzz::ClipboardFuzzClient(m_server.name()));
        }
        for (size_t i = 0; i < kStalledPropertyCount; ++i) {
            m_stalledProperties.push_back(XInternAtom(m_peer, ("FUZZ_S" + std::to_string(i)).c_str(), False));
        }
        m_resourceMask = vek::vek_getX11ResourceIdMask(m_peer);
        // The window's leftover self-check requests.
        m_display->handleEvents();
    }

    bool running() const { return m_x11 != nullptr; }

    // The choice byte's atom; one value in eight is None.
    Atom atomOf(uint8_t p_choice) const { return p_choice % 8 == 7 ? None : m_atoms[p_choice % kAtomCount]; }

    vek_test::PrivateXvfb m_server;
    vek::ISystemDisplay* m_display = nullptr;
    vek::IWindow* m_window = nullptr;
    vek::X11Window* m_x11 = nullptr;
    Display* m_peer = nullptr;
    ::Window m_requestor = 0;
    Atom m_atoms[kAtomCount] = {};
    Atom m_largeAtoms[kLargeCount] = {};
    std::vector<Atom> m_stalledProperties;
    uint64_t m_resourceMask = 0;
    // Stopped before the server.
    std::unique_ptr<ObjectOwner> m_objectOwner;
    std::vector<std::unique_ptr<vek_fuzz::ClipboardFuzzClient>> m_clients;
};

// The requestor property of one request, as the input gives it.
void writeRequestorProperty(ClipboardFuzzSetup& p_setup, Reader& p_reader, Atom p_property)
{
    const uint8_t typeChoice = p_reader.byte();
    const uint8_t formatChoice = p_reader.byte();
    const size_t count = p_reader.byte() % 16;
    const Atom atomPair = XInternAtom(p_setup.m_peer, "ATOM_PAIR", False);
    const Atom types[] = {atomPair, atomPair, XA_ATOM, XA_INTEGER};
    const int formats[] = {32, 32, 8, 16};
    std::vector<long> items;
    for (size_t i = 0; i < count; ++i) {
        items.push_back(static_cast<long>(p_setup.atomOf(p_reader.byte())));
    }
    if (p_property == None) {
        return;
    }
    if (typeChoice % 5 == 4) {
        XDeleteProperty(p_setup.m_peer, p_setup.m_requestor, p_property);
        return;
    }
    const int format = formats[formatChoice % 4];
    std::vector<unsigned char> bytes;
    for (long item : items) {
        const unsigned long value = static_cast<unsigned long>(item);
        for (int b = 0; b < format / 8 && format != 32; ++b) {
            bytes.push_back(static_cast<unsigned char>(value >> (8 * b)));
        }
    }
    const unsigned char* data =
        format == 32 ? reinterpret_cast<const unsigned char*>(items.data()) : bytes.data();
    XChangeProperty(p_setup.m_peer, p_setup.m_requestor, p_property, types[typeChoice % 4], format, PropModeReplace,
                    data, static_cast<int>(count));
}

// The one answer the requestor got.
XSelectionEvent takeAnswer(ClipboardFuzzSetup& p_setup)
{
    XSync(p_setup.m_peer, False);
    int answers = 0;
    XSelectionEvent answer = {};
    while (XPending(p_setup.m_peer) > 0) {
        XEvent event;
        XNextEvent(p_setup.m_peer, &event);
        if (event.type == SelectionNotify) {
            answer = event.xselection;
            ++answers;
        }
    }
    check(answers == 1);
    return answer;
}

void checkTargetsAnswer(ClipboardFuzzSetup& p_setup, Atom p_property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    check(XGetWindowProperty(p_setup.m_peer, p_setup.m_requestor, p_property, 0, 1024, False, AnyPropertyType,
                             &type, &format, &count, &remaining, &data) == Success);
    check(type == XA_ATOM && format == 32);
    const Atom allowed[] = {p_setup.m_atoms[0],      p_setup.m_atoms[1],      p_setup.m_atoms[3],
                            p_setup.m_atoms[5],      p_setup.m_atoms[7],      p_setup.m_largeAtoms[0],
                            p_setup.m_largeAtoms[1]};
    const long* atoms = reinterpret_cast<const long*>(data);
    for (unsigned long i = 0; i < count; ++i) {
        bool found = false;
        for (Atom atom : allowed) {
            found = found || static_cast<Atom>(atoms[i]) == atom;
        }
        check(found);
    }
    if (data != nullptr) {
        XFree(data);
    }
}

// Item count and type of the requestor's property, -1 when it is not ATOM_PAIR/32.
long pairItemCount(ClipboardFuzzSetup& p_setup, Atom p_property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(p_setup.m_peer, p_setup.m_requestor, p_property, 0, 1024, False, AnyPropertyType, &type,
                       &format, &count, &remaining, &data);
    if (data != nullptr) {
        XFree(data);
    }
    return type == XInternAtom(p_setup.m_peer, "ATOM_PAIR", False) && format == 32 ? static_cast<long>(count) : -1;
}

// The requestor's request for the target into the property, as the server
// hands it to the window.
XEvent selectionRequest(const ClipboardFuzzSetup& p_setup, Atom p_target, Atom p_property)
{
    XEvent request = {};
    request.xselectionrequest.type = SelectionRequest;
    request.xselectionrequest.display = p_setup.m_peer;
    request.xselectionrequest.owner = static_cast<::Window>(p_setup.m_x11->m_window);
    request.xselectionrequest.requestor = p_setup.m_requestor;
    request.xselectionrequest.selection = XInternAtom(p_setup.m_peer, "CLIPBOARD", False);
    request.xselectionrequest.target = p_target;
    request.xselectionrequest.property = p_property;
    return request;
}

void serveOneRequest(ClipboardFuzzSetup& p_setup, Reader& p_reader)
{
    const Atom target = p_setup.atomOf(p_reader.byte());
    const Atom property = p_setup.atomOf(p_reader.byte());
    writeRequestorProperty(p_setup, p_reader, property);
    XSync(p_setup.m_peer, False);
    const Atom multiple = XInternAtom(p_setup.m_peer, "MULTIPLE", False);
    const long pairsBefore = target == multiple ? pairItemCount(p_setup, property) : -1;
    XEvent request = selectionRequest(p_setup, target, property);
    vek::X11Window::handleSelectionRequest(p_setup.m_x11, &request);
    XSync(p_setup.m_x11->m_display, False);
    check(p_setup.m_x11->m_incrSendOffset == 0);
    const XSelectionEvent answer = takeAnswer(p_setup);
    const Atom replyProperty = property != None ? property : target;
    check(answer.property == None || answer.property == replyProperty);
    check(answer.target == target && answer.requestor == p_setup.m_requestor);
    if (answer.property != None && target == XInternAtom(p_setup.m_peer, "TARGETS", False)) {
        checkTargetsAnswer(p_setup, replyProperty);
    }
    if (pairsBefore > 0) {
        check(pairItemCount(p_setup, property) == pairsBefore);
    }
}

// Whether a transfer for a requestor that runs none would wait: the room is
// owed to requests waiting for it, or the window runs its most transfers
// and none of them has stalled.
bool noRoomForATransfer(const ClipboardFuzzSetup& p_setup)
{
    const vek::X11Window& window = *p_setup.m_x11;
    size_t running = 0;
    bool stalled = false;
    for (size_t i = 0; i < window.m_clipboardSends.getSize(); ++i) {
        const vek::X11ClipboardSend& send = window.m_clipboardSends.m_data[i];
        if (!send.m_gone) {
            ++running;
            stalled = stalled || (!send.m_due && g_now - send.m_lastProgress >= vek::kX11ClipboardOfferNanoseconds);
        }
    }
    return window.m_clipboardRoomOwed || (running >= vek::kX11ClipboardMaxSends && !stalled);
}

// The requestor of QuickRead. It reads in the after-function of the
// window's connection: what a request of the window made it is read (and
// deleted) before the window's next request is sent, so a sender that
// looked for its chunk in the property list would never see it.
struct QuickReader {
    Display* m_sender = nullptr;
    Display* m_peer = nullptr;
    ::Window m_requestor = 0;
    Atom m_incrType = None;
    int m_answers = 0;
    Atom m_property = None;
    bool m_incr = false;
    bool m_ended = false;
    bool m_wrongChunk = false;
    std::string m_bytes;

    void take(const XEvent& p_event)
    {
        if (p_event.type == SelectionNotify && p_event.xselection.requestor == m_requestor) {
            ++m_answers;
            m_property = p_event.xselection.property;
            if (m_property == None) {
                m_ended = true;
                return;
            }
            const vek_test::PeerProperty reply = vek_test::readPeerProperty(m_peer, m_requestor, m_property, true);
            m_incr = reply.m_type == m_incrType;
            m_ended = !m_incr;
            m_bytes = reply.m_bytes;
            return;
        }
        // The new value of the reply property is the next chunk.
        if (p_event.type != PropertyNotify || !m_incr || m_ended || p_event.xproperty.window != m_requestor ||
            p_event.xproperty.atom != m_property || p_event.xproperty.state != PropertyNewValue) {
            return;
        }
        const vek_test::PeerProperty chunk = vek_test::readPeerProperty(m_peer, m_requestor, m_property, true);
        m_wrongChunk = m_wrongChunk || !chunk.m_present || chunk.m_format != 8;
        m_ended = chunk.m_bytes.empty();
        m_bytes += chunk.m_bytes;
    }
};

QuickReader* g_quickReader = nullptr;

// Pump calls that a quick transfer of the large payloads needs at the most
// (their chunks and the empty one), with room to spare.
constexpr int kLongestTransferRounds = 16;

// The window's request is done once its connection is synced, and the
// events it caused are queued once the requestor's is.
int readAtOnce(Display*)
{
    QuickReader& reader = *g_quickReader;
    XSync(reader.m_sender, False);
    XSync(reader.m_peer, False);
    while (XPending(reader.m_peer) > 0) {
        XEvent event;
        XNextEvent(reader.m_peer, &event);
        reader.take(event);
    }
    return 0;
}

void quickRead(ClipboardFuzzSetup& p_setup, Reader& p_reader)
{
    const uint8_t targetChoice = p_reader.byte();
    const Atom target = targetChoice % 3 < kLargeCount ? p_setup.m_largeAtoms[targetChoice % 3]
                                                       : p_setup.atomOf(p_reader.byte());
    const Atom property = p_setup.atomOf(p_reader.byte());
    Display* sender = p_setup.m_x11->m_display;
    XSelectInput(p_setup.m_peer, p_setup.m_requestor, PropertyChangeMask);
    XSync(p_setup.m_peer, False);
    XSync(sender, False);
    QuickReader reader;
    reader.m_sender = sender;
    reader.m_peer = p_setup.m_peer;
    reader.m_requestor = p_setup.m_requestor;
    reader.m_incrType = XInternAtom(p_setup.m_peer, "INCR", False);
    g_quickReader = &reader;
    XEvent request = selectionRequest(p_setup, target, property);
    const bool owns = p_setup.m_x11->ownsClipboard() != 0;
    const bool roomless = noRoomForATransfer(p_setup);
    int (*previous)(Display*) = XSetAfterFunction(sender, &readAtOnce);
    vek::X11Window::handleSelectionRequest(p_setup.m_x11, &request);
    readAtOnce(sender);
    // The pump writes a transfer's chunks, each in the call that brings the
    // deletion of the one before: a round a chunk.
    for (int round = 0; round < kLongestTransferRounds &&
                        p_setup.m_x11->servesClipboardRequestor(static_cast<uint64_t>(p_setup.m_requestor));
         ++round) {
        p_setup.m_display->handleEvents();
        readAtOnce(sender);
    }
    XSetAfterFunction(sender, previous);
    g_quickReader = nullptr;
    XSelectInput(p_setup.m_peer, p_setup.m_requestor, NoEventMask);
    XSync(p_setup.m_peer, False);
    while (XPending(p_setup.m_peer) > 0) {
        XEvent event;
        XNextEvent(p_setup.m_peer, &event);
    }
    check(p_setup.m_x11->m_incrSendOffset == 0);
    check(reader.m_answers == 1 && !reader.m_wrongChunk);
    const Atom replyProperty = property != None ? property : target;
    check(reader.m_property == None || reader.m_property == replyProperty);
    const Atom clipboard = XInternAtom(p_setup.m_peer, "CLIPBOARD", False);
    const vek::Array<unsigned char>* stored = vek::X11Window::getClipboardDataForTarget(p_setup.m_x11, target);
    if (!owns || target == clipboard || replyProperty == clipboard || stored == nullptr || stored->isEmpty()) {
        return;
    }
    if (roomless && stored->getSize() > vek::kX11ClipboardIncrChunkSize) {
        check(reader.m_property == None);
        return;
    }
    // A stored target is otherwise served whole: a large one by a transfer
    // that ended, never given up.
    check(reader.m_property == replyProperty && reader.m_ended);
    check(reader.m_incr == (stored->getSize() > (1u << 20)));
    check(reader.m_bytes.size() == stored->getSize() &&
          std::memcmp(reader.m_bytes.data(), stored->m_data, stored->getSize()) == 0);
}

// The held requests within their bounds, and the requestors' records
// counting what the window holds, sends and owes them, each watched, with
// the slots of its held requests oldest first and those waiting counted.
void checkRequestors(const ClipboardFuzzSetup& p_setup)
{
    const vek::X11Window& window = *p_setup.m_x11;
    const vek::Array<vek::X11ClipboardHeldRequest>& held = window.m_heldClipboardRequests;
    check(held.getSize() <= vek::kX11ClipboardHeldRequests);
    std::map<uint64_t, uint32_t> heldPerClient;
    std::map<uint64_t, uint32_t> heldPerRequestor;
    std::set<uint64_t> places;
    std::set<std::pair<uint64_t, uint64_t>> waitingInto;
    for (size_t i = 0; i < held.getSize(); ++i) {
        const vek::X11ClipboardHeldRequest& request = held.m_data[i];
        check(++heldPerClient[request.m_client] <= vek::kX11ClipboardHeldPerClient);
        ++heldPerRequestor[request.m_requestor];
        if (request.m_waitPlace != 0) {
            check(places.insert(request.m_waitPlace).second);
            check(waitingInto.insert(std::make_pair(request.m_requestor, request.m_property)).second);
        }
    }
    std::map<uint64_t, uint32_t> sendsPerRequestor;
    for (size_t i = 0; i < window.m_clipboardSends.getSize(); ++i) {
        if (!window.m_clipboardSends.m_data[i].m_gone) {
            ++sendsPerRequestor[window.m_clipboardSends.m_data[i].m_requestor];
        }
    }
    const vek::Array<vek::X11ClipboardRequestor>& requestors = window.m_clipboardRequestors;
    size_t counted = 0;
    for (size_t i = 0; i < requestors.getSize(); ++i) {
        const vek::X11ClipboardRequestor& requestor = requestors.m_data[i];
        check(requestor.m_watched &&
              (requestor.m_held != 0 || requestor.m_sends != 0 || requestor.m_refusalsOwed != 0));
        check(requestor.m_held == heldPerRequestor[requestor.m_window]);
        uint64_t order = 0;
        uint32_t waiting = 0;
        for (uint32_t position = 0; position < requestor.m_held; ++position) {
            const size_t slot =
                requestor.m_heldSlots[(requestor.m_firstHeld + position) % vek::kX11ClipboardHeldPerClient];
            check(slot < held.getSize() && held.m_data[slot].m_requestor == requestor.m_window &&
                  held.m_data[slot].m_order > order);
            order = held.m_data[slot].m_order;
            waiting += held.m_data[slot].m_waitPlace != 0 ? 1u : 0u;
        }
        check(waiting == requestor.m_waiting);
        check(requestor.m_sends == sendsPerRequestor[requestor.m_window]);
        counted += requestor.m_held + requestor.m_sends;
    }
    size_t sends = 0;
    for (const auto& requestor : sendsPerRequestor) {
        sends += requestor.second;
    }
    check(counted == held.getSize() + sends);
}

// One pump call of the window, and what the other clients took of it: at
// most the call's budget of answers, besides the refusals past the held
// bounds; the transfers within the shares; a transfer of a target that had
// one running shares its bytes.
void pumpAndCheck(ClipboardFuzzSetup& p_setup)
{
    // While the requestor's window owns the clipboard (an input of a
    // foreign owner) it refuses the others' requests.
    const bool owns = p_setup.m_x11->ownsClipboard() != 0;
    XSync(p_setup.m_peer, False);
    while (!owns && XPending(p_setup.m_peer) > 0) {
        XEvent event;
        XNextEvent(p_setup.m_peer, &event);
        if (event.type == SelectionRequest) {
            vek_test::answerSelectionRequest(p_setup.m_peer, event.xselectionrequest, None);
        }
    }
    const vek::Array<vek::X11ClipboardSend>& sends = p_setup.m_x11->m_clipboardSends;
    std::set<const void*> payloads;
    std::set<uint64_t> targets;
    for (size_t i = 0; i < sends.getSize(); ++i) {
        payloads.insert(sends.m_data[i].m_payload);
        targets.insert(sends.m_data[i].m_target);
    }
    const uint64_t refusedBefore = p_setup.m_x11->m_clipboardRequestsRefused;
    // The clients' requests synced so far are in the owner's queue for this
    // call, however late the server sends them on a loaded machine.
    XSync(p_setup.m_x11->m_display, False);
    g_now += kPumpStepNanoseconds;
    p_setup.m_display->handleEvents();
    XSync(p_setup.m_x11->m_display, False);
    size_t answers = 0;
    for (std::unique_ptr<vek_fuzz::ClipboardFuzzClient>& client : p_setup.m_clients) {
        answers += client->take();
    }
    const uint64_t refused = p_setup.m_x11->m_clipboardRequestsRefused - refusedBefore;
    check(!owns || answers <= vek::kX11ClipboardRequestsPerPump + refused);
    check(p_setup.m_x11->m_clipboardAnswerBytes <=
          vek::kX11ClipboardAnswerBytesPerPump + vek::kX11ClipboardMultipleBytes);
    check(sends.getSize() <= vek::kX11ClipboardMaxSends);
    std::map<uint64_t, uint32_t> perClient;
    for (size_t i = 0; i < sends.getSize(); ++i) {
        const vek::X11ClipboardSend& send = sends.m_data[i];
        check(++perClient[send.m_requestor & ~p_setup.m_resourceMask] <= vek::kX11ClipboardMaxSendsPerClient);
        check(targets.count(send.m_target) == 0 || payloads.count(send.m_payload) == 1);
    }
    checkRequestors(p_setup);
}

// Pumps until every client's requests are answered and its paste read.
void settleClients(ClipboardFuzzSetup& p_setup)
{
    auto settled = [&] {
        for (std::unique_ptr<vek_fuzz::ClipboardFuzzClient>& client : p_setup.m_clients) {
            if (!client->settled()) {
                return false;
            }
        }
        return true;
    };
    for (int round = 0; round < kLongestSettleRounds && !settled(); ++round) {
        pumpAndCheck(p_setup);
    }
    for (std::unique_ptr<vek_fuzz::ClipboardFuzzClient>& client : p_setup.m_clients) {
        check(client->m_answered == client->m_asked);
    }
}

vek_fuzz::ClipboardFuzzClient& clientOf(ClipboardFuzzSetup& p_setup, uint8_t p_choice)
{
    return *p_setup.m_clients[p_choice % kClientCount];
}

// A large payload, or an atom choice byte's atom; the server refuses a
// conversion to None, which names nothing stored instead.
Atom targetOf(ClipboardFuzzSetup& p_setup, Reader& p_reader)
{
    const uint8_t choice = p_reader.byte();
    if (choice % 3 < kLargeCount) {
        return p_setup.m_largeAtoms[choice % 3];
    }
    const Atom atom = p_setup.atomOf(p_reader.byte());
    return atom != None ? atom : p_setup.m_atoms[kAtomCount - 1];
}

void stalledRequests(ClipboardFuzzSetup& p_setup, Reader& p_reader)
{
    vek_fuzz::ClipboardFuzzClient& client = clientOf(p_setup, p_reader.byte());
    const Atom target = targetOf(p_setup, p_reader);
    const size_t first = p_reader.byte();
    const size_t count = 1 + p_reader.byte() % kStalledPropertyCount;
    const size_t spread = 1 + p_reader.byte() % kStalledPropertyCount;
    for (size_t i = 0; i < count; ++i) {
        client.ask(target, p_setup.m_stalledProperties[(first + i % spread) % kStalledPropertyCount]);
    }
    settleClients(p_setup);
}

// The paste of p_client is the stored bytes when the window serves them.
void checkPaste(ClipboardFuzzSetup& p_setup, const vek_fuzz::ClipboardFuzzClient& p_client, Atom p_target,
                Atom p_property)
{
    const vek_fuzz::QuickAnswer& answer = p_client.m_quick;
    check(answer.m_answered && answer.m_ended && !answer.m_broken);
    const Atom clipboard = XInternAtom(p_setup.m_peer, "CLIPBOARD", False);
    const vek::Array<unsigned char>* stored = vek::X11Window::getClipboardDataForTarget(p_setup.m_x11, p_target);
    if (!p_setup.m_x11->ownsClipboard() || p_target == clipboard || stored == nullptr || stored->isEmpty()) {
        return;
    }
    check(answer.m_reply == p_property);
    check(answer.m_incr == (stored->getSize() > vek::kX11ClipboardIncrChunkSize));
    check(answer.m_bytes.size() == stored->getSize() &&
          std::memcmp(answer.m_bytes.data(), stored->m_data, stored->getSize()) == 0);
}

void paste(ClipboardFuzzSetup& p_setup, Reader& p_reader)
{
    vek_fuzz::ClipboardFuzzClient& client = clientOf(p_setup, p_reader.byte());
    const Atom target = targetOf(p_setup, p_reader);
    const Atom property = XInternAtom(p_setup.m_peer, "FUZZ_PASTE", False);
    client.askQuick(target, property);
    settleClients(p_setup);
    checkPaste(p_setup, client, target, property);
}

// The client's MULTIPLE request with the pairs of p_items in its list,
// answered; false when the window does not own the clipboard.
bool askMultiple(ClipboardFuzzSetup& p_setup, vek_fuzz::ClipboardFuzzClient& p_client, Atom p_list,
                 const std::vector<long>& p_items)
{
    Display* display = p_client.display();
    for (size_t i = 1; i < p_items.size(); i += 2) {
        if (static_cast<Atom>(p_items[i]) != None) {
            XDeleteProperty(display, p_client.window(), static_cast<Atom>(p_items[i]));
        }
    }
    vek_test::writePeerItems(display, p_client.window(), p_list, XInternAtom(display, "ATOM_PAIR", False), p_items);
    p_client.ask(XInternAtom(display, "MULTIPLE", False), p_list);
    settleClients(p_setup);
    return p_setup.m_x11->ownsClipboard() != 0;
}

// The list written back keeps its pairs; each left as served names a
// stored payload of at most one property's size, holds its bytes (the
// later pair's where two name one property), and the pairs' bytes stay
// within the request's bound.
void checkServedPairs(ClipboardFuzzSetup& p_setup, vek_fuzz::ClipboardFuzzClient& p_client, Atom p_list,
                      const std::vector<long>& p_items)
{
    Display* display = p_client.display();
    const size_t pairs = p_items.size() / 2;
    const vek_test::PeerProperty written = vek_test::readPeerProperty(display, p_client.window(), p_list, false);
    check(written.m_items.size() == p_items.size());
    std::map<Atom, size_t> lastPairOf;
    for (size_t i = 0; i < pairs; ++i) {
        if (written.m_items[2 * i + 1] != None) {
            lastPairOf[static_cast<Atom>(written.m_items[2 * i + 1])] = i;
        }
    }
    uint64_t bytes = 0;
    for (size_t i = 0; i < pairs; ++i) {
        const Atom property = static_cast<Atom>(written.m_items[2 * i + 1]);
        if (property == None) {
            continue;
        }
        const Atom target = static_cast<Atom>(p_items[2 * i]);
        check(property == static_cast<Atom>(p_items[2 * i + 1]) && property != p_list);
        const vek::Array<unsigned char>* stored = vek::X11Window::getClipboardDataForTarget(p_setup.m_x11, target);
        check(stored != nullptr && !stored->isEmpty() && stored->getSize() <= vek::kX11ClipboardIncrChunkSize);
        bytes += stored->getSize();
        if (lastPairOf[property] == i) {
            const vek_test::PeerProperty pair = vek_test::readPeerProperty(display, p_client.window(), property, false);
            check(pair.m_type == target && pair.m_bytes.size() == stored->getSize() &&
                  std::memcmp(pair.m_bytes.data(), stored->m_data, stored->getSize()) == 0);
        }
    }
    check(bytes <= vek::kX11ClipboardMultipleBytes);
    check(p_client.m_lastAnswer.property == (bytes > 0 ? p_list : None));
}

void largeMultiple(ClipboardFuzzSetup& p_setup, Reader& p_reader)
{
    vek_fuzz::ClipboardFuzzClient& client = clientOf(p_setup, p_reader.byte());
    const size_t pairs = p_reader.byte() % 17;
    const Atom list = XInternAtom(p_setup.m_peer, "FUZZ_LIST", False);
    std::vector<long> items;
    for (size_t i = 0; i < pairs; ++i) {
        items.push_back(static_cast<long>(targetOf(p_setup, p_reader)));
        const uint8_t property = p_reader.byte();
        items.push_back(static_cast<long>(property % 6 == 5 ? list : p_setup.atomOf(property)));
    }
    if (askMultiple(p_setup, client, list, items) && pairs != 0) {
        checkServedPairs(p_setup, client, list, items);
    }
}

// Pairs about the bound, all of one target and property: past the bound
// the request is refused and its list left as it was.
void longPairList(ClipboardFuzzSetup& p_setup, Reader& p_reader)
{
    vek_fuzz::ClipboardFuzzClient& client = clientOf(p_setup, p_reader.byte());
    const uint8_t length = p_reader.byte();
    const size_t pairs = length == 255 ? size_t{1} << 20 : vek::kX11ClipboardMultiplePairs - 8 + length % 17;
    const Atom list = XInternAtom(p_setup.m_peer, "FUZZ_LIST", False);
    const long target = static_cast<long>(targetOf(p_setup, p_reader));
    const uint8_t choice = p_reader.byte();
    const long property = static_cast<long>(choice % 6 == 5 ? list : p_setup.atomOf(choice));
    std::vector<long> items;
    for (size_t i = 0; i < pairs; ++i) {
        items.push_back(target);
        items.push_back(property);
    }
    if (!askMultiple(p_setup, client, list, items)) {
        return;
    }
    if (pairs <= vek::kX11ClipboardMultiplePairs) {
        checkServedPairs(p_setup, client, list, items);
        return;
    }
    check(client.m_lastAnswer.property == None);
    const vek_test::PeerProperty written = vek_test::readPeerProperty(client.display(), client.window(), list, false);
    auto same = [](long p_item, unsigned long p_written) { return static_cast<unsigned long>(p_item) == p_written; };
    check(written.m_items.size() == items.size() &&
          std::equal(items.begin(), items.end(), written.m_items.begin(), same));
}

// Returns once the server no longer knows the window (at most a second).
void waitUntilGone(ClipboardFuzzSetup& p_setup, ::Window p_window)
{
    XWindowAttributes attributes;
    for (int waited = 0; waited < 1000 && XGetWindowAttributes(p_setup.m_peer, p_window, &attributes) != 0;
         ++waited) {
        poll(nullptr, 0, 1);
    }
}

// The client pastes p_target whole into a property of its own.
void pasteAgain(ClipboardFuzzSetup& p_setup, vek_fuzz::ClipboardFuzzClient& p_client, Atom p_target)
{
    const Atom property = XInternAtom(p_setup.m_peer, "FUZZ_REBORN", False);
    p_client.askQuick(p_target, property);
    settleClients(p_setup);
    checkPaste(p_setup, p_client, p_target, property);
}

void deadRequestor(ClipboardFuzzSetup& p_setup, Reader& p_reader)
{
    vek_fuzz::ClipboardFuzzClient& client = clientOf(p_setup, p_reader.byte());
    const Atom target = p_setup.m_largeAtoms[p_reader.byte() % kLargeCount];
    const size_t chunks = p_reader.byte() % 3;
    client.askQuick(target, XInternAtom(p_setup.m_peer, "FUZZ_DYING", False));
    const size_t read = chunks * vek::kX11ClipboardIncrChunkSize;
    for (int round = 0;
         round < kLongestSettleRounds && (!client.m_quick.m_answered || client.m_quick.m_bytes.size() < read);
         ++round) {
        pumpAndCheck(p_setup);
    }
    const ::Window dead = client.window();
    client.disconnect();
    waitUntilGone(p_setup, dead);
    client.connect();
    if (client.window() == dead) {
        pumpAndCheck(p_setup);
        check(!p_setup.m_x11->servesClipboardRequestor(static_cast<uint64_t>(dead)));
    }
    pasteAgain(p_setup, client, target);
}

// The client asks, with or without a pump call before it goes; its
// successor under the same id gets nothing of what it asked. Only while the
// window owns the clipboard: a foreign owner answers from a thread of its
// own, and its late answers reach whichever window has the id by then.
void goneWithHeld(ClipboardFuzzSetup& p_setup, Reader& p_reader)
{
    vek_fuzz::ClipboardFuzzClient& client = clientOf(p_setup, p_reader.byte());
    const size_t count = 17 + p_reader.byte() % 48;
    const Atom target = targetOf(p_setup, p_reader);
    const bool pumpFirst = (p_reader.byte() & 1) != 0;
    if (!p_setup.m_x11->ownsClipboard()) {
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        client.ask(target, p_setup.m_stalledProperties[i % kStalledPropertyCount]);
    }
    if (pumpFirst) {
        pumpAndCheck(p_setup);
    }
    const ::Window gone = client.window();
    client.disconnect();
    waitUntilGone(p_setup, gone);
    if (!pumpFirst) {
        pumpAndCheck(p_setup);
    }
    client.connect();
    if (client.window() == gone) {
        for (int round = 0; round < 4; ++round) {
            pumpAndCheck(p_setup);
        }
        check(client.m_answered == 0 && !p_setup.m_x11->servesClipboardRequestor(static_cast<uint64_t>(gone)));
    }
    pasteAgain(p_setup, client, target);
}

// Clients from the first ask at once, past the call's budget and the held
// bounds; the last client, which asks nothing else, pastes.
void manyClients(ClipboardFuzzSetup& p_setup, Reader& p_reader)
{
    const size_t clients = 1 + p_reader.byte() % (kClientCount - 1);
    const size_t each = 1 + p_reader.byte() % 48;
    const Atom target = targetOf(p_setup, p_reader);
    for (size_t c = 0; c < clients; ++c) {
        for (size_t i = 0; i < each; ++i) {
            p_setup.m_clients[c]->ask(target, p_setup.m_stalledProperties[(c + i) % kStalledPropertyCount]);
        }
    }
    vek_fuzz::ClipboardFuzzClient& paster = *p_setup.m_clients[kClientCount - 1];
    const Atom property = XInternAtom(p_setup.m_peer, "FUZZ_PASTE", False);
    paster.askQuick(target, property);
    settleClients(p_setup);
    checkPaste(p_setup, paster, target, property);
}

// The rest of the input, served by the peer owner for the read; then the
// window owns the clipboard again.
void readObject(ClipboardFuzzSetup& p_setup, Reader& p_reader)
{
    std::string document;
    while (!p_reader.atEnd()) {
        document.push_back(static_cast<char>(p_reader.byte()));
    }
    p_setup.m_objectOwner->serve(document);
    int placeholder = 0;
    vek::IObject* object = reinterpret_cast<vek::IObject*>(&placeholder);
    const bool_t read = p_setup.m_x11->getCustomObjectFromClipboard(vek::String(kObjectFormat), object);
    check(read || object == nullptr);
    if (object != nullptr) {
        check(!object->getClassName().isEmpty() && object->findClassGUID(object->getClassGUID()));
        check(object->getReferenceCount() == 0);
        object->release();
    }
    XSetSelectionOwner(p_setup.m_x11->m_display, XInternAtom(p_setup.m_peer, "CLIPBOARD", False),
                       static_cast<::Window>(p_setup.m_x11->m_window), CurrentTime);
    XSync(p_setup.m_x11->m_display, False);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static ClipboardFuzzSetup s_setup;
    if (!s_setup.running()) {
        return 0;
    }
    Reader reader(p_data, p_size);
    const Atom clipboard = XInternAtom(s_setup.m_peer, "CLIPBOARD", False);
    const ::Window window = static_cast<::Window>(s_setup.m_x11->m_window);
    const bool foreignOwner = (reader.byte() & 1) != 0;
    if (foreignOwner) {
        XSetSelectionOwner(s_setup.m_peer, clipboard, s_setup.m_requestor, CurrentTime);
        XSync(s_setup.m_peer, False);
    }
    for (int i = 0; i < kLongestOperationList && !reader.atEnd(); ++i) {
        switch (static_cast<Operation>(reader.byte() % kOperationCount)) {
        case kServeRequest:
            serveOneRequest(s_setup, reader);
            break;
        case kReadObject:
            readObject(s_setup, reader);
            break;
        case kQuickRead:
            quickRead(s_setup, reader);
            break;
        case kStalledRequests:
            stalledRequests(s_setup, reader);
            break;
        case kPaste:
            paste(s_setup, reader);
            break;
        case kLargeMultiple:
            largeMultiple(s_setup, reader);
            break;
        case kDeadRequestor:
            deadRequestor(s_setup, reader);
            break;
        case kManyClients:
            manyClients(s_setup, reader);
            break;
        case kGoneWithHeld:
            goneWithHeld(s_setup, reader);
            break;
        case kLongPairList:
            longPairList(s_setup, reader);
            break;
        case kOperationCount:
            break;
        }
    }
    if (foreignOwner) {
        XSetSelectionOwner(s_setup.m_x11->m_display, clipboard, window, CurrentTime);
        XSync(s_setup.m_x11->m_display, False);
        // The requestor's SelectionClear.
        XSync(s_setup.m_peer, False);
        while (XPending(s_setup.m_peer) > 0) {
            XEvent event;
            XNextEvent(s_setup.m_peer, &event);
        }
    }
    check(XGetSelectionOwner(s_setup.m_peer, clipboard) == window);
    // The window's own queue (property changes of nothing it reads), then
    // no transfer is left for the next input.
    s_setup.m_display->handleEvents();
    s_setup.m_x11->endClipboardService();
    check(s_setup.m_x11->m_heldClipboardRequests.isEmpty() && s_setup.m_x11->m_incrSendOffset == 0);
    for (std::unique_ptr<vek_fuzz::ClipboardFuzzClient>& client : s_setup.m_clients) {
        client->forget();
    }
    return 0;
}
