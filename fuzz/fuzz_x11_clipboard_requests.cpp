// The X11 window's clipboard request server on a private Xvfb: an owner
// window storing a string and a custom payload (both below the INCR size,
// whose requestor waits would cost seconds) answers requests of any target
// and property, from a requestor whose property holds anything (type,
// format, items: MULTIPLE pair lists of odd counts, wrong types and
// formats, atoms that name nothing stored). And the window's custom-object
// reading: bytes a peer owner serves under a private target, read back as
// the object of a vbf document.
//
// Byte 0: bit 0 lets the requestor own the clipboard first (the window must
// refuse, then takes it back). Then up to eight operations, an opcode byte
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
// The window owns the clipboard again when the input ends.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_reader.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/x11/vek_test_clipboard_peers.h"
#include "vek_system/x11/vek_test_x_display.h"
#include "vek_system/x11/vek_x11_window.h"

namespace {

using vek_fuzz::check;
using vek_fuzz::Reader;

#define VEK_FUZZ_CLIPBOARD_OPERATIONS(X) \
    X(ServeRequest)                      \
    X(ReadObject)

#define VEK_FUZZ_CLIPBOARD_OPERATION_ENUM(p_name) k##p_name,
enum Operation : uint8_t { VEK_FUZZ_CLIPBOARD_OPERATIONS(VEK_FUZZ_CLIPBOARD_OPERATION_ENUM) kOperationCount };
#undef VEK_FUZZ_CLIPBOARD_OPERATION_ENUM

constexpr int kLongestOperationList = 8;

const char* const kCustomFormat = "application/x-vek-fuzz";
// The peer's target: the window stores nothing under it.
const char* const kObjectFormat = "application/x-vek-fuzz-object";

// Atoms a choice byte picks from; the last entries name nothing stored.
// TARGETS may list entries 0, 1, 3, 5 and 7 only.
const char* const kAtomNames[] = {"UTF8_STRING", "STRING",     "TARGETS", "MULTIPLE", "CLIPBOARD",
                                  kCustomFormat,  "image/png", "INCR",    "ATOM_PAIR", "FUZZ_P0",
                                  "FUZZ_P1",      "FUZZ_P2",   "FUZZ_P3", "FUZZ_UNKNOWN"};
constexpr size_t kAtomCount = sizeof(kAtomNames) / sizeof(kAtomNames[0]);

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
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_systemInitialize = &vek::systemInitialize;
        check(data->systemInitialize() == 1);
        if (m_server.name().empty()) {
            return;
        }
        m_display = dynamic_cast<vek::ISystemDisplay*>(vek_createObjectFromName(vek::String("X11SystemDisplay")));
        check(m_display != nullptr && m_display->start(vek::String(m_server.name().c_str()), 0));
        m_window = m_display->createWindow();
        check(m_window != nullptr && m_window->start());
        m_x11 = const_cast<vek::X11Window*>(vek::vek_classObjectOf<vek::X11Window>(m_window));
        check(m_x11 != nullptr);
        check(m_window->setStringToClipboard(vek::String("fuzz text \xF0\x9F\x98\x80")));
        vek::Array<unsigned char> custom;
        for (int i = 0; i < 300; ++i) {
            custom.pushBack(static_cast<unsigned char>(i * 7));
        }
        check(m_window->setCustomDataToClipboard(vek::String(kCustomFormat), custom));
        m_peer = XOpenDisplay(m_server.name().c_str());
        check(m_peer != nullptr);
        m_requestor = XCreateSimpleWindow(m_peer, DefaultRootWindow(m_peer), 0, 0, 1, 1, 0, 0, 0);
        for (size_t i = 0; i < kAtomCount; ++i) {
            m_atoms[i] = XInternAtom(m_peer, kAtomNames[i], False);
        }
        XSync(m_peer, False);
        m_objectOwner.reset(new ObjectOwner(m_server.name()));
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
    // Stopped before the server.
    std::unique_ptr<ObjectOwner> m_objectOwner;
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
    const Atom allowed[] = {p_setup.m_atoms[0], p_setup.m_atoms[1], p_setup.m_atoms[3], p_setup.m_atoms[5],
                            p_setup.m_atoms[7]};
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

void serveOneRequest(ClipboardFuzzSetup& p_setup, Reader& p_reader)
{
    const Atom target = p_setup.atomOf(p_reader.byte());
    const Atom property = p_setup.atomOf(p_reader.byte());
    writeRequestorProperty(p_setup, p_reader, property);
    XSync(p_setup.m_peer, False);
    const Atom multiple = XInternAtom(p_setup.m_peer, "MULTIPLE", False);
    const long pairsBefore = target == multiple ? pairItemCount(p_setup, property) : -1;
    XEvent request = {};
    request.xselectionrequest.type = SelectionRequest;
    request.xselectionrequest.display = p_setup.m_peer;
    request.xselectionrequest.owner = static_cast<::Window>(p_setup.m_x11->m_window);
    request.xselectionrequest.requestor = p_setup.m_requestor;
    request.xselectionrequest.selection = XInternAtom(p_setup.m_peer, "CLIPBOARD", False);
    request.xselectionrequest.target = target;
    request.xselectionrequest.property = property;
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
    // The window's own queue (property changes of nothing it reads).
    s_setup.m_display->handleEvents();
    return 0;
}
