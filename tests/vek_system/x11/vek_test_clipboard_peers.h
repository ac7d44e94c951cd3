// Xlib clients that meet a clipboard owner on its CLIPBOARD selection, each
// on a connection of its own:
// - SelectionRequestor: asks for one target (any property it crafted
//   first, e.g. a MULTIPLE pair list), reads the answer, and receives INCR
//   transfers, optionally stopping after some chunks; or asks and never
//   reads the answers;
// - ClipboardManagerPeer: owns CLIPBOARD_MANAGER, answers SAVE_TARGETS by a
//   TARGETS and a MULTIPLE request, keeps the copy, and serves it once the
//   clipboard has no owner;
// - TargetOwner: owns CLIPBOARD, serves the targets it was given (their
//   list for TARGETS), refuses the others and records what was asked;
// - ScriptedOwner: owns CLIPBOARD and answers each target as its script
//   says: data of any type and format, a refusal, silence, or an INCR
//   transfer that ends, stalls or never ends, its chunks early or late,
//   each answer at once or late; TARGETS too may be answered with any type,
//   format and items.
#ifndef VEK_TEST_CLIPBOARD_PEERS_H
#define VEK_TEST_CLIPBOARD_PEERS_H

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace vek_test {

// One property as read back.
struct PeerProperty {
    bool m_present = false;
    Atom m_type = None;
    int m_format = 0;
    std::string m_bytes;               // format 8
    std::vector<unsigned long> m_items;  // format 32
};

inline PeerProperty readPeerProperty(Display* p_display, ::Window p_window, Atom p_property, bool p_delete)
{
    PeerProperty result;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(p_display, p_window, p_property, 0, LONG_MAX, p_delete ? True : False, AnyPropertyType,
                           &result.m_type, &result.m_format, &count, &remaining, &data) == Success) {
        result.m_present = result.m_type != None;
        if (data != nullptr && result.m_format == 8) {
            result.m_bytes.assign(reinterpret_cast<const char*>(data), count);
        } else if (data != nullptr && result.m_format == 32) {
            const long* items = reinterpret_cast<const long*>(data);
            for (unsigned long i = 0; i < count; ++i) {
                result.m_items.push_back(static_cast<unsigned long>(items[i]));
            }
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return result;
}

inline std::string peerAtomName(Display* p_display, Atom p_atom)
{
    if (p_atom == None) {
        return "None";
    }
    char* name = XGetAtomName(p_display, p_atom);
    std::string result = name != nullptr ? name : "";
    if (name != nullptr) {
        XFree(name);
    }
    return result;
}

// An unmapped window that sees its property changes.
inline ::Window makePeerWindow(Display* p_display)
{
    const ::Window window = XCreateSimpleWindow(p_display, DefaultRootWindow(p_display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(p_display, window, PropertyChangeMask);
    XSync(p_display, False);
    return window;
}

// Format-8 bytes and format-32 items of p_type into p_window's p_property.
inline void writePeerBytes(Display* p_display, ::Window p_window, Atom p_property, Atom p_type,
                           const std::string& p_bytes)
{
    XChangeProperty(p_display, p_window, p_property, p_type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(p_bytes.data()), static_cast<int>(p_bytes.size()));
}

inline void writePeerItems(Display* p_display, ::Window p_window, Atom p_property, Atom p_type,
                           const std::vector<long>& p_items)
{
    XChangeProperty(p_display, p_window, p_property, p_type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(p_items.data()), static_cast<int>(p_items.size()));
}

// The property a request's answer goes into: the obsolete form without one
// names the target.
inline Atom answerPropertyOf(const XSelectionRequestEvent& p_request)
{
    return p_request.property != None ? p_request.property : p_request.target;
}

// Tells the requestor of p_request that the answer is in p_property (None:
// refused).
inline void answerSelectionRequest(Display* p_display, const XSelectionRequestEvent& p_request, Atom p_property)
{
    XEvent answer = {};
    answer.xselection.type = SelectionNotify;
    answer.xselection.requestor = p_request.requestor;
    answer.xselection.selection = p_request.selection;
    answer.xselection.target = p_request.target;
    answer.xselection.time = p_request.time;
    answer.xselection.property = p_property;
    XSendEvent(p_display, p_request.requestor, False, 0, &answer);
    XFlush(p_display);
}

// A peer's connection and window (see makePeerWindow), which owns
// p_selection from the start (null: none), and a thread that hands each
// event to p_handle and calls p_afterEvents after each batch, until the
// object goes. Its owner keeps it as its last member: the thread ends
// before the members it uses go.
class PeerConnection {
public:
    PeerConnection(const std::string& p_display, const char* p_selection,
                   const std::function<void(const XEvent&)>& p_handle,
                   const std::function<void()>& p_afterEvents = std::function<void()>())
        : m_display(XOpenDisplay(p_display.c_str())), m_handle(p_handle), m_afterEvents(p_afterEvents)
    {
        if (m_display == nullptr) {
            return;
        }
        m_window = makePeerWindow(m_display);
        m_syncAtom = atom("VEK_PEER_SYNC");
        if (p_selection != nullptr) {
            XSetSelectionOwner(m_display, atom(p_selection), m_window, CurrentTime);
            XSync(m_display, False);
        }
        m_thread = std::thread([this] { run(); });
    }
    ~PeerConnection()
    {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
        if (m_display != nullptr) {
            XDestroyWindow(m_display, m_window);
            XCloseDisplay(m_display);
        }
    }
    PeerConnection(const PeerConnection&) = delete;
    PeerConnection& operator=(const PeerConnection&) = delete;

    bool ok() const { return m_display != nullptr; }
    Display* display() const { return m_display; }
    ::Window window() const { return m_window; }
    Atom atom(const char* p_name) const { return XInternAtom(m_display, p_name, False); }

    // Returns once the thread has handled every event that the requests
    // p_from made before the call brought (a message sent from p_from comes
    // after them), and the server has what the thread sent meanwhile; at
    // most 3 s.
    bool sync(Display* p_from)
    {
        const long wanted = ++m_syncWanted;
        XEvent message = {};
        message.xclient.type = ClientMessage;
        message.xclient.window = m_window;
        message.xclient.message_type = XInternAtom(p_from, "VEK_PEER_SYNC", False);
        message.xclient.format = 32;
        message.xclient.data.l[0] = wanted;
        XSendEvent(p_from, m_window, False, 0, &message);
        XFlush(p_from);
        // Woken by the thread: no sleep of the caller's adds to the wait.
        std::unique_lock<std::mutex> lock(m_syncMutex);
        return m_syncDoneChanged.wait_for(lock, std::chrono::seconds(3), [&] { return m_syncDone >= wanted; });
    }

private:
    void handlePending()
    {
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == m_syncAtom) {
                // What the thread sent is with the server before the call returns.
                XSync(m_display, False);
                {
                    std::lock_guard<std::mutex> guard(m_syncMutex);
                    m_syncDone = event.xclient.data.l[0];
                }
                m_syncDoneChanged.notify_all();
            } else {
                m_handle(event);
            }
        }
    }

    void run()
    {
        pollfd connection = {ConnectionNumber(m_display), POLLIN, 0};
        while (!m_stop) {
            handlePending();
            if (m_afterEvents) {
                m_afterEvents();
            }
            poll(&connection, 1, 1);
        }
    }

    Display* m_display;
    ::Window m_window = 0;
    std::function<void(const XEvent&)> m_handle;
    std::function<void()> m_afterEvents;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    Atom m_syncAtom = None;
    std::atomic<long> m_syncWanted{0};
    std::mutex m_syncMutex;
    std::condition_variable m_syncDoneChanged;
    long m_syncDone = 0;
};

// Answers counted as they come: served (with a property) or refused.
struct AnswerTally {
    size_t add(const std::vector<Atom>& p_answers)
    {
        for (Atom answer : p_answers) {
            ++(answer != None ? m_served : m_refused);
        }
        return total();
    }
    size_t total() const { return m_served + m_refused; }

    size_t m_served = 0;
    size_t m_refused = 0;
};

// What a receiving requestor saw of an INCR transfer.
struct IncrTransfer {
    unsigned long m_sizeItem = 0;
    std::vector<size_t> m_chunks;  // sizes in order, the zero-length end included
    std::string m_bytes;
    bool m_ended = false;  // the zero-length chunk came
};

class SelectionRequestor {
public:
    explicit SelectionRequestor(const std::string& p_display) : m_display(XOpenDisplay(p_display.c_str()))
    {
        if (m_display != nullptr) {
            m_window = makePeerWindow(m_display);
        }
    }
    ~SelectionRequestor()
    {
        if (m_display != nullptr) {
            XDestroyWindow(m_display, m_window);
            XCloseDisplay(m_display);
        }
    }
    SelectionRequestor(const SelectionRequestor&) = delete;
    SelectionRequestor& operator=(const SelectionRequestor&) = delete;

    bool ok() const { return m_display != nullptr; }
    Display* display() const { return m_display; }
    ::Window window() const { return m_window; }
    Atom atom(const char* p_name) const { return XInternAtom(m_display, p_name, False); }

    // Format-32 items of p_type into the requestor's own property.
    void setItems(Atom p_property, Atom p_type, const std::vector<long>& p_items)
    {
        writePeerItems(m_display, m_window, p_property, p_type, p_items);
        XSync(m_display, False);
    }

    void setBytes(Atom p_property, Atom p_type, const std::string& p_bytes)
    {
        writePeerBytes(m_display, m_window, p_property, p_type, p_bytes);
        XSync(m_display, False);
    }

    // Asks for p_target into p_property (None: the obsolete form) and waits
    // for the SelectionNotify, calling p_pump between looks; p_reply is the
    // answer's property (None: refused). False on time-out.
    bool convert(Atom p_target, Atom p_property, Atom& p_reply,
                 const std::function<void()>& p_pump = std::function<void()>(), int p_milliseconds = 3000)
    {
        p_reply = None;
        XConvertSelection(m_display, atom("CLIPBOARD"), p_target, p_property, m_window, CurrentTime);
        XFlush(m_display);
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(p_milliseconds)) {
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == SelectionNotify && event.xselection.target == p_target) {
                    p_reply = event.xselection.property;
                    return true;
                }
            }
            if (p_pump) {
                p_pump();
            }
            poll(nullptr, 0, 1);
        }
        return false;
    }

    PeerProperty read(Atom p_property, bool p_delete = false)
    {
        return readPeerProperty(m_display, m_window, p_property, p_delete);
    }

    // Asks for p_target into p_property and returns once the server has the
    // request; the answer stays unread until takeAnswers.
    void ask(Atom p_target, Atom p_property)
    {
        XConvertSelection(m_display, atom("CLIPBOARD"), p_target, p_property, m_window, CurrentTime);
        XSync(m_display, False);
    }

    // The properties of the SelectionNotify answers come so far (None for a
    // refusal), in order; the properties themselves are not touched.
    std::vector<Atom> takeAnswers()
    {
        std::vector<Atom> answers;
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == SelectionNotify) {
                answers.push_back(event.xselection.property);
            }
        }
        return answers;
    }

    // After an answer of type INCR in p_property: deletes it to ask for
    // chunks and reads each one (deleting it) until the zero-length chunk,
    // or stops reading after p_maxChunks chunks, leaving the last one.
    IncrTransfer receiveIncr(Atom p_property, size_t p_maxChunks = SIZE_MAX, int p_milliseconds = 10000)
    {
        IncrTransfer transfer;
        const PeerProperty announce = read(p_property, true);
        if (!announce.m_items.empty()) {
            transfer.m_sizeItem = announce.m_items[0];
        }
        XFlush(m_display);
        const auto start = std::chrono::steady_clock::now();
        while (!transfer.m_ended && transfer.m_chunks.size() < p_maxChunks &&
               std::chrono::steady_clock::now() - start < std::chrono::milliseconds(p_milliseconds)) {
            if (XPending(m_display) <= 0) {
                poll(nullptr, 0, 1);
                continue;
            }
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != PropertyNotify || event.xproperty.atom != p_property ||
                event.xproperty.state != PropertyNewValue) {
                continue;
            }
            const bool last = transfer.m_chunks.size() + 1 == p_maxChunks;
            const PeerProperty chunk = read(p_property, !last);
            transfer.m_chunks.push_back(chunk.m_bytes.size());
            transfer.m_bytes += chunk.m_bytes;
            transfer.m_ended = chunk.m_bytes.empty();
            XFlush(m_display);
        }
        return transfer;
    }

private:
    Display* m_display;
    ::Window m_window = 0;
};

// A clipboard manager: the copy it took of each target, by name.
class ClipboardManagerPeer {
public:
    explicit ClipboardManagerPeer(const std::string& p_display)
        : m_peer(p_display, "CLIPBOARD_MANAGER", [this](const XEvent& p_event) { handle(p_event); },
                 [this] { serveOnceUnowned(); })
    {
    }
    ClipboardManagerPeer(const ClipboardManagerPeer&) = delete;
    ClipboardManagerPeer& operator=(const ClipboardManagerPeer&) = delete;

    bool ok() const { return m_peer.ok(); }
    int saveRequests() const { return m_saveRequests; }
    int copies() const { return m_copies; }
    // The owner's publish ends once the pairs are written; the manager
    // reads them a moment later. Waits at most 3 s for p_count copies.
    bool waitForCopies(int p_count) const
    {
        for (int waited = 0; waited < 3000 && m_copies < p_count; ++waited) {
            poll(nullptr, 0, 1);
        }
        return m_copies == p_count;
    }
    // True once the manager serves its copy as the clipboard's owner.
    bool serving() const { return m_serving; }

    std::map<std::string, std::string> copy() const
    {
        std::lock_guard<std::mutex> guard(m_copyMutex);
        return m_copy;
    }

    // The names in the owner's latest TARGETS answer, in order.
    std::vector<std::string> offered() const
    {
        std::lock_guard<std::mutex> guard(m_copyMutex);
        return m_offered;
    }

private:
    Atom atom(const char* p_name) const { return m_peer.atom(p_name); }

    // Takes CLIPBOARD once it has no owner after a copy.
    void serveOnceUnowned()
    {
        Display* display = m_peer.display();
        const Atom clipboard = atom("CLIPBOARD");
        if (m_copies > 0 && !m_serving && XGetSelectionOwner(display, clipboard) == None) {
            XSetSelectionOwner(display, clipboard, m_peer.window(), CurrentTime);
            m_serving = XGetSelectionOwner(display, clipboard) == m_peer.window();
        }
    }

    void handle(const XEvent& p_event)
    {
        Display* display = m_peer.display();
        const Atom clipboard = atom("CLIPBOARD");
        if (p_event.type == SelectionRequest) {
            const XSelectionRequestEvent& request = p_event.xselectionrequest;
            const Atom property = answerPropertyOf(request);
            if (request.selection == atom("CLIPBOARD_MANAGER") && request.target == atom("SAVE_TARGETS")) {
                ++m_saveRequests;
                m_saveRequest = request;
                XConvertSelection(display, clipboard, atom("TARGETS"), atom("VEK_PEER_TARGETS"), m_peer.window(),
                                  CurrentTime);
                XFlush(display);
            } else if (request.selection == clipboard && request.target == atom("TARGETS")) {
                std::vector<long> list = {static_cast<long>(atom("TARGETS"))};
                for (const auto& entry : copy()) {
                    list.push_back(static_cast<long>(atom(entry.first.c_str())));
                }
                writePeerItems(display, request.requestor, property, XA_ATOM, list);
                answerSelectionRequest(display, request, property);
            } else if (request.selection == clipboard) {
                const std::map<std::string, std::string> saved = copy();
                const auto it = saved.find(peerAtomName(display, request.target));
                if (it == saved.end()) {
                    answerSelectionRequest(display, request, None);
                    return;
                }
                writePeerBytes(display, request.requestor, property, request.target, it->second);
                answerSelectionRequest(display, request, property);
            } else {
                answerSelectionRequest(display, request, None);
            }
        } else if (p_event.type == SelectionNotify && p_event.xselection.property == atom("VEK_PEER_TARGETS")) {
            askForCopies();
        } else if (p_event.type == SelectionNotify && p_event.xselection.target == atom("MULTIPLE")) {
            if (p_event.xselection.property != None) {
                takeCopies();
            }
            answerSelectionRequest(display, m_saveRequest, m_saveRequest.target);
        } else if (p_event.type == SelectionClear) {
            m_serving = false;
        }
    }

    // One pair per offered target that is not a protocol target.
    void askForCopies()
    {
        Display* display = m_peer.display();
        const PeerProperty targets = readPeerProperty(display, m_peer.window(), atom("VEK_PEER_TARGETS"), true);
        std::vector<long> pairs;
        std::vector<std::string> offered;
        for (unsigned long target : targets.m_items) {
            const std::string name = peerAtomName(display, target);
            offered.push_back(name);
            if (name == "TARGETS" || name == "MULTIPLE" || name == "SAVE_TARGETS" || name == "INCR") {
                continue;
            }
            pairs.push_back(static_cast<long>(target));
            pairs.push_back(static_cast<long>(atom(("VEK_PEER_COPY_" + std::to_string(pairs.size())).c_str())));
        }
        {
            std::lock_guard<std::mutex> guard(m_copyMutex);
            m_offered = offered;
        }
        writePeerItems(display, m_peer.window(), atom("VEK_PEER_PAIRS"), atom("ATOM_PAIR"), pairs);
        XConvertSelection(display, atom("CLIPBOARD"), atom("MULTIPLE"), atom("VEK_PEER_PAIRS"), m_peer.window(),
                          CurrentTime);
        XFlush(display);
    }

    void takeCopies()
    {
        Display* display = m_peer.display();
        const PeerProperty pairs = readPeerProperty(display, m_peer.window(), atom("VEK_PEER_PAIRS"), true);
        std::map<std::string, std::string> taken;
        for (size_t i = 0; i + 1 < pairs.m_items.size(); i += 2) {
            if (pairs.m_items[i + 1] == None) {
                continue;
            }
            const PeerProperty bytes = readPeerProperty(display, m_peer.window(), pairs.m_items[i + 1], true);
            taken[peerAtomName(display, pairs.m_items[i])] = bytes.m_bytes;
        }
        {
            std::lock_guard<std::mutex> guard(m_copyMutex);
            m_copy = taken;
        }
        ++m_copies;
    }

    std::atomic<int> m_saveRequests{0};
    std::atomic<int> m_copies{0};
    std::atomic<bool> m_serving{false};
    XSelectionRequestEvent m_saveRequest = {};
    mutable std::mutex m_copyMutex;
    std::map<std::string, std::string> m_copy;
    std::vector<std::string> m_offered;
    // Last: its thread uses the members above.
    PeerConnection m_peer;
};

class TargetOwner {
public:
    // Target names and their bytes.
    TargetOwner(const std::string& p_display, const std::map<std::string, std::string>& p_targets)
        : m_targets(p_targets), m_peer(p_display, "CLIPBOARD", [this](const XEvent& p_event) {
              if (p_event.type == SelectionRequest) {
                  serve(p_event.xselectionrequest);
              }
          })
    {
    }
    TargetOwner(const TargetOwner&) = delete;
    TargetOwner& operator=(const TargetOwner&) = delete;

    bool ok() const { return m_peer.ok(); }

    // The names of the targets asked for, in order (TARGETS included).
    std::vector<std::string> asked() const
    {
        std::lock_guard<std::mutex> guard(m_askedMutex);
        return m_asked;
    }

private:
    void serve(const XSelectionRequestEvent& p_request)
    {
        Display* display = m_peer.display();
        const std::string name = peerAtomName(display, p_request.target);
        {
            std::lock_guard<std::mutex> guard(m_askedMutex);
            m_asked.push_back(name);
        }
        Atom property = answerPropertyOf(p_request);
        const auto it = m_targets.find(name);
        if (name == "TARGETS") {
            std::vector<long> list;
            for (const auto& entry : m_targets) {
                list.push_back(static_cast<long>(m_peer.atom(entry.first.c_str())));
            }
            writePeerItems(display, p_request.requestor, property, XA_ATOM, list);
        } else if (it != m_targets.end()) {
            writePeerBytes(display, p_request.requestor, property, p_request.target, it->second);
        } else {
            property = None;
        }
        answerSelectionRequest(display, p_request, property);
    }

    std::map<std::string, std::string> m_targets;
    mutable std::mutex m_askedMutex;
    std::vector<std::string> m_asked;
    // Last: its thread uses the members above.
    PeerConnection m_peer;
};

// How a ScriptedOwner answers one target.
struct OwnerAnswer {
    enum Kind { kData, kRefuse, kSilent, kIncr };
    enum IncrEnd { kEnds, kStalls, kEndless };

    // Format-8 bytes typed as the target.
    static OwnerAnswer data(const std::string& p_bytes)
    {
        OwnerAnswer answer;
        answer.m_bytes = p_bytes;
        return answer;
    }
    // Items of a type (null: the target) and format; format 8 takes the
    // low byte of each item.
    static OwnerAnswer items(const char* p_type, int p_format, const std::vector<long>& p_items)
    {
        OwnerAnswer answer;
        answer.m_type = p_type != nullptr ? p_type : "";
        answer.m_format = p_format;
        answer.m_items = p_items;
        answer.m_useItems = true;
        return answer;
    }
    static OwnerAnswer refuse()
    {
        OwnerAnswer answer;
        answer.m_kind = kRefuse;
        return answer;
    }
    static OwnerAnswer silent()
    {
        OwnerAnswer answer;
        answer.m_kind = kSilent;
        return answer;
    }
    // Format-8 chunks, each written p_delayMs after the requestor deleted
    // the property; then the empty chunk, nothing, or the chunks again and
    // again.
    static OwnerAnswer incr(const std::vector<std::string>& p_chunks, IncrEnd p_end, int p_delayMs = 0)
    {
        OwnerAnswer answer;
        answer.m_kind = kIncr;
        answer.m_chunks = p_chunks;
        answer.m_end = p_end;
        answer.m_delayMs = p_delayMs;
        return answer;
    }

    // The same answer, given p_ms after the request comes (the requests
    // after it wait their turn).
    OwnerAnswer late(int p_ms) const
    {
        OwnerAnswer answer = *this;
        answer.m_answerDelayMs = p_ms;
        return answer;
    }

    // The bytes a reader gets of a complete answer (data of format 8, or
    // all chunks of an INCR transfer that ends).
    std::string whole() const
    {
        std::string bytes = m_bytes;
        for (const std::string& chunk : m_chunks) {
            bytes += chunk;
        }
        return bytes;
    }

    Kind m_kind = kData;
    std::string m_type;
    int m_format = 8;
    std::string m_bytes;
    std::vector<long> m_items;
    bool m_useItems = false;
    std::vector<std::string> m_chunks;
    IncrEnd m_end = kEnds;
    int m_delayMs = 0;
    int m_answerDelayMs = 0;
};

// Owns CLIPBOARD (once constructed, and again at own()) and answers each
// target by its script entry; a target without one is refused, and TARGETS
// without one lists the script's targets (ATOM, format 32). One INCR
// transfer runs at a time: a new request ends the one before.
class ScriptedOwner {
public:
    typedef std::vector<std::pair<std::string, OwnerAnswer>> Script;

    ScriptedOwner(const std::string& p_display, const Script& p_script)
        : m_script(p_script), m_peer(p_display, "CLIPBOARD", [this](const XEvent& p_event) { handle(p_event); },
                                     [this] { afterEvents(); })
    {
    }
    ScriptedOwner(const ScriptedOwner&) = delete;
    ScriptedOwner& operator=(const ScriptedOwner&) = delete;

    bool ok() const { return m_peer.ok(); }
    PeerConnection& peer() { return m_peer; }

    // A new script; the requests seen so far are forgotten.
    void setScript(const Script& p_script)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_script = p_script;
        m_asked.clear();
        m_chunksSent = 0;
    }

    void own()
    {
        XSetSelectionOwner(m_peer.display(), m_peer.atom("CLIPBOARD"), m_peer.window(), CurrentTime);
        XSync(m_peer.display(), False);
    }

    // The names of the targets asked for, in order (TARGETS included).
    std::vector<std::string> asked() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_asked;
    }

    // INCR chunks written since the script was set, the empty ones included.
    size_t chunksSent() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_chunksSent;
    }

private:
    // The transfer in progress (used on the peer's thread only).
    struct Transfer {
        ::Window m_requestor = 0;
        Atom m_property = None;
        Atom m_target = None;
        OwnerAnswer m_answer;
        size_t m_next = 0;
        bool m_due = false;  // the requestor asked for the next chunk
        std::chrono::steady_clock::time_point m_dueAt;
    };

    const OwnerAnswer* answerOf(const std::string& p_name) const
    {
        for (const auto& entry : m_script) {
            if (entry.first == p_name) {
                return &entry.second;
            }
        }
        return nullptr;
    }

    void handle(const XEvent& p_event)
    {
        if (p_event.type == SelectionRequest) {
            m_requests.push_back(p_event.xselectionrequest);
            serveDueRequests();
        } else if (p_event.type == PropertyNotify && p_event.xproperty.state == PropertyDelete &&
                   p_event.xproperty.window == m_transfer.m_requestor &&
                   p_event.xproperty.atom == m_transfer.m_property) {
            m_transfer.m_due = true;
            m_transfer.m_dueAt =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(m_transfer.m_answer.m_delayMs);
            sendDueChunk();
        }
    }

    // The requests in their order; one whose answer is late holds up those
    // after it.
    void serveDueRequests()
    {
        while (!m_requests.empty()) {
            const XSelectionRequestEvent request = m_requests.front();
            if (!m_requestDelayed) {
                m_requestDelayed = true;
                const OwnerAnswer* answer = nullptr;
                {
                    std::lock_guard<std::mutex> guard(m_mutex);
                    answer = answerOf(peerAtomName(m_peer.display(), request.target));
                }
                const int delay = answer != nullptr ? answer->m_answerDelayMs : 0;
                m_requestDueAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay);
            }
            if (std::chrono::steady_clock::now() < m_requestDueAt) {
                return;
            }
            m_requests.pop_front();
            m_requestDelayed = false;
            serve(request);
        }
    }

    void serve(const XSelectionRequestEvent& p_request)
    {
        Display* display = m_peer.display();
        const std::string name = peerAtomName(display, p_request.target);
        std::lock_guard<std::mutex> guard(m_mutex);
        m_asked.push_back(name);
        m_transfer = Transfer();
        Atom property = answerPropertyOf(p_request);
        const OwnerAnswer* answer = answerOf(name);
        OwnerAnswer targets;
        if (answer == nullptr && name == "TARGETS") {
            std::vector<long> list;
            for (const auto& entry : m_script) {
                list.push_back(static_cast<long>(m_peer.atom(entry.first.c_str())));
            }
            targets = OwnerAnswer::items("ATOM", 32, list);
            answer = &targets;
        }
        if (answer == nullptr || answer->m_kind == OwnerAnswer::kRefuse) {
            answerSelectionRequest(display, p_request, None);
            return;
        }
        if (answer->m_kind == OwnerAnswer::kSilent) {
            return;
        }
        if (answer->m_kind == OwnerAnswer::kIncr) {
            m_transfer.m_requestor = p_request.requestor;
            m_transfer.m_property = property;
            m_transfer.m_target = p_request.target;
            m_transfer.m_answer = *answer;
            XSelectInput(display, p_request.requestor, PropertyChangeMask);
            writePeerItems(display, p_request.requestor, property, m_peer.atom("INCR"),
                           {static_cast<long>(answer->whole().size())});
        } else {
            const Atom type = answer->m_type.empty() ? p_request.target : m_peer.atom(answer->m_type.c_str());
            writeAnswer(p_request.requestor, property, type, *answer);
        }
        answerSelectionRequest(display, p_request, property);
    }

    void writeAnswer(::Window p_requestor, Atom p_property, Atom p_type, const OwnerAnswer& p_answer)
    {
        Display* display = m_peer.display();
        if (!p_answer.m_useItems) {
            writePeerBytes(display, p_requestor, p_property, p_type, p_answer.m_bytes);
            return;
        }
        const int count = static_cast<int>(p_answer.m_items.size());
        if (p_answer.m_format == 32) {
            writePeerItems(display, p_requestor, p_property, p_type, p_answer.m_items);
            return;
        }
        // Narrowed item by item through pointers: fast also unoptimised.
        const long* items = p_answer.m_items.data();
        if (p_answer.m_format == 16) {
            std::vector<short> shorts(p_answer.m_items.size());
            short* narrow = shorts.data();
            for (int i = 0; i < count; ++i) {
                narrow[i] = static_cast<short>(items[i]);
            }
            XChangeProperty(display, p_requestor, p_property, p_type, 16, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(shorts.data()), count);
        } else {
            std::vector<unsigned char> bytes(p_answer.m_items.size());
            unsigned char* narrow = bytes.data();
            for (int i = 0; i < count; ++i) {
                narrow[i] = static_cast<unsigned char>(items[i]);
            }
            XChangeProperty(display, p_requestor, p_property, p_type, 8, PropModeReplace, bytes.data(), count);
        }
    }

    void afterEvents()
    {
        serveDueRequests();
        sendDueChunk();
    }

    // The chunk the requestor asked for, once its delay has passed.
    void sendDueChunk()
    {
        if (!m_transfer.m_due || std::chrono::steady_clock::now() < m_transfer.m_dueAt) {
            return;
        }
        m_transfer.m_due = false;
        const std::vector<std::string>& chunks = m_transfer.m_answer.m_chunks;
        std::string chunk;
        if (m_transfer.m_next < chunks.size()) {
            chunk = chunks[m_transfer.m_next];
        } else if (m_transfer.m_answer.m_end == OwnerAnswer::kStalls) {
            m_transfer = Transfer();
            return;
        } else if (m_transfer.m_answer.m_end == OwnerAnswer::kEndless) {
            chunk = chunks.empty() ? std::string(1, 'x') : chunks[m_transfer.m_next % chunks.size()];
        }
        ++m_transfer.m_next;
        Display* display = m_peer.display();
        writePeerBytes(display, m_transfer.m_requestor, m_transfer.m_property, m_transfer.m_target, chunk);
        XFlush(display);
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            ++m_chunksSent;
        }
        if (chunk.empty()) {
            m_transfer = Transfer();
        }
    }

    mutable std::mutex m_mutex;
    Script m_script;
    std::vector<std::string> m_asked;
    size_t m_chunksSent = 0;
    // Used on the peer's thread only.
    std::deque<XSelectionRequestEvent> m_requests;
    bool m_requestDelayed = false;
    std::chrono::steady_clock::time_point m_requestDueAt;
    Transfer m_transfer;
    // Last: its thread uses the members above.
    PeerConnection m_peer;
};

}  // namespace vek_test

#endif
