// Xlib clients that meet a clipboard owner on its CLIPBOARD selection, each
// on a connection of its own:
// - SelectionRequestor: asks for one target (any property it crafted
//   first, e.g. a MULTIPLE pair list), reads the answer, and receives INCR
//   transfers, optionally stopping after some chunks;
// - ClipboardManagerPeer: owns CLIPBOARD_MANAGER, answers SAVE_TARGETS by a
//   TARGETS and a MULTIPLE request, keeps the copy, and serves it once the
//   clipboard has no owner;
// - TargetOwner: owns CLIPBOARD, serves the targets it was given (their
//   list for TARGETS), refuses the others and records what was asked;
// - StallingIncrOwner: owns CLIPBOARD and answers every target by an INCR
//   transfer that stops after its first chunk.
#ifndef VEK_TEST_CLIPBOARD_PEERS_H
#define VEK_TEST_CLIPBOARD_PEERS_H

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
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
        XChangeProperty(m_display, m_window, p_property, p_type, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(p_items.data()), static_cast<int>(p_items.size()));
        XSync(m_display, False);
    }

    void setBytes(Atom p_property, Atom p_type, const std::string& p_bytes)
    {
        XChangeProperty(m_display, m_window, p_property, p_type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(p_bytes.data()), static_cast<int>(p_bytes.size()));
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
    explicit ClipboardManagerPeer(const std::string& p_display) : m_display(XOpenDisplay(p_display.c_str()))
    {
        if (m_display == nullptr) {
            return;
        }
        m_window = makePeerWindow(m_display);
        XSetSelectionOwner(m_display, atom("CLIPBOARD_MANAGER"), m_window, CurrentTime);
        XSync(m_display, False);
        m_thread = std::thread([this] { run(); });
    }
    ~ClipboardManagerPeer()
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
    ClipboardManagerPeer(const ClipboardManagerPeer&) = delete;
    ClipboardManagerPeer& operator=(const ClipboardManagerPeer&) = delete;

    bool ok() const { return m_display != nullptr; }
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
    Atom atom(const char* p_name) const { return XInternAtom(m_display, p_name, False); }

    void run()
    {
        while (!m_stop) {
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                handle(event);
            }
            const Atom clipboard = atom("CLIPBOARD");
            if (m_copies > 0 && !m_serving && XGetSelectionOwner(m_display, clipboard) == None) {
                XSetSelectionOwner(m_display, clipboard, m_window, CurrentTime);
                m_serving = XGetSelectionOwner(m_display, clipboard) == m_window;
            }
            poll(nullptr, 0, 1);
        }
    }

    void reply(const XSelectionRequestEvent& p_request, Atom p_property)
    {
        XEvent event = {};
        event.xselection.type = SelectionNotify;
        event.xselection.requestor = p_request.requestor;
        event.xselection.selection = p_request.selection;
        event.xselection.target = p_request.target;
        event.xselection.time = p_request.time;
        event.xselection.property = p_property;
        XSendEvent(m_display, p_request.requestor, False, 0, &event);
        XFlush(m_display);
    }

    void handle(const XEvent& p_event)
    {
        const Atom clipboard = atom("CLIPBOARD");
        if (p_event.type == SelectionRequest) {
            const XSelectionRequestEvent& request = p_event.xselectionrequest;
            const Atom property = request.property != None ? request.property : request.target;
            if (request.selection == atom("CLIPBOARD_MANAGER") && request.target == atom("SAVE_TARGETS")) {
                ++m_saveRequests;
                m_saveRequest = request;
                XConvertSelection(m_display, clipboard, atom("TARGETS"), atom("VEK_PEER_TARGETS"), m_window,
                                  CurrentTime);
                XFlush(m_display);
            } else if (request.selection == clipboard && request.target == atom("TARGETS")) {
                std::vector<long> list = {static_cast<long>(atom("TARGETS"))};
                for (const auto& entry : copy()) {
                    list.push_back(static_cast<long>(atom(entry.first.c_str())));
                }
                XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
                reply(request, property);
            } else if (request.selection == clipboard) {
                const std::map<std::string, std::string> saved = copy();
                const auto it = saved.find(peerAtomName(m_display, request.target));
                if (it == saved.end()) {
                    reply(request, None);
                    return;
                }
                XChangeProperty(m_display, request.requestor, property, request.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(it->second.data()),
                                static_cast<int>(it->second.size()));
                reply(request, property);
            } else {
                reply(request, None);
            }
        } else if (p_event.type == SelectionNotify && p_event.xselection.property == atom("VEK_PEER_TARGETS")) {
            askForCopies();
        } else if (p_event.type == SelectionNotify && p_event.xselection.target == atom("MULTIPLE")) {
            if (p_event.xselection.property != None) {
                takeCopies();
            }
            reply(m_saveRequest, m_saveRequest.target);
        } else if (p_event.type == SelectionClear) {
            m_serving = false;
        }
    }

    // One pair per offered target that is not a protocol target.
    void askForCopies()
    {
        const PeerProperty targets = readPeerProperty(m_display, m_window, atom("VEK_PEER_TARGETS"), true);
        std::vector<long> pairs;
        std::vector<std::string> offered;
        for (unsigned long target : targets.m_items) {
            const std::string name = peerAtomName(m_display, target);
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
        XChangeProperty(m_display, m_window, atom("VEK_PEER_PAIRS"), atom("ATOM_PAIR"), 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(pairs.data()), static_cast<int>(pairs.size()));
        XConvertSelection(m_display, atom("CLIPBOARD"), atom("MULTIPLE"), atom("VEK_PEER_PAIRS"), m_window,
                          CurrentTime);
        XFlush(m_display);
    }

    void takeCopies()
    {
        const PeerProperty pairs = readPeerProperty(m_display, m_window, atom("VEK_PEER_PAIRS"), true);
        std::map<std::string, std::string> taken;
        for (size_t i = 0; i + 1 < pairs.m_items.size(); i += 2) {
            if (pairs.m_items[i + 1] == None) {
                continue;
            }
            const PeerProperty bytes = readPeerProperty(m_display, m_window, pairs.m_items[i + 1], true);
            taken[peerAtomName(m_display, pairs.m_items[i])] = bytes.m_bytes;
        }
        {
            std::lock_guard<std::mutex> guard(m_copyMutex);
            m_copy = taken;
        }
        ++m_copies;
    }

    Display* m_display;
    ::Window m_window = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_saveRequests{0};
    std::atomic<int> m_copies{0};
    std::atomic<bool> m_serving{false};
    XSelectionRequestEvent m_saveRequest = {};
    mutable std::mutex m_copyMutex;
    std::map<std::string, std::string> m_copy;
    std::vector<std::string> m_offered;
};

class TargetOwner {
public:
    // Target names and their bytes.
    TargetOwner(const std::string& p_display, const std::map<std::string, std::string>& p_targets)
        : m_display(XOpenDisplay(p_display.c_str())), m_targets(p_targets)
    {
        if (m_display == nullptr) {
            return;
        }
        m_window = makePeerWindow(m_display);
        XSetSelectionOwner(m_display, XInternAtom(m_display, "CLIPBOARD", False), m_window, CurrentTime);
        XSync(m_display, False);
        m_thread = std::thread([this] { run(); });
    }
    ~TargetOwner()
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
    TargetOwner(const TargetOwner&) = delete;
    TargetOwner& operator=(const TargetOwner&) = delete;

    bool ok() const { return m_display != nullptr; }

    // The names of the targets asked for, in order (TARGETS included).
    std::vector<std::string> asked() const
    {
        std::lock_guard<std::mutex> guard(m_askedMutex);
        return m_asked;
    }

private:
    void run()
    {
        while (!m_stop) {
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == SelectionRequest) {
                    serve(event.xselectionrequest);
                }
            }
            poll(nullptr, 0, 1);
        }
    }

    void serve(const XSelectionRequestEvent& p_request)
    {
        const std::string name = peerAtomName(m_display, p_request.target);
        {
            std::lock_guard<std::mutex> guard(m_askedMutex);
            m_asked.push_back(name);
        }
        Atom property = p_request.property != None ? p_request.property : p_request.target;
        const auto it = m_targets.find(name);
        if (name == "TARGETS") {
            std::vector<long> list;
            for (const auto& entry : m_targets) {
                list.push_back(static_cast<long>(XInternAtom(m_display, entry.first.c_str(), False)));
            }
            XChangeProperty(m_display, p_request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
        } else if (it != m_targets.end()) {
            XChangeProperty(m_display, p_request.requestor, property, p_request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(it->second.data()),
                            static_cast<int>(it->second.size()));
        } else {
            property = None;
        }
        XEvent answer = {};
        answer.xselection.type = SelectionNotify;
        answer.xselection.requestor = p_request.requestor;
        answer.xselection.selection = p_request.selection;
        answer.xselection.target = p_request.target;
        answer.xselection.time = p_request.time;
        answer.xselection.property = property;
        XSendEvent(m_display, p_request.requestor, False, 0, &answer);
        XFlush(m_display);
    }

    Display* m_display;
    std::map<std::string, std::string> m_targets;
    ::Window m_window = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_askedMutex;
    std::vector<std::string> m_asked;
};

// Owns CLIPBOARD and answers each request by an INCR transfer of which only
// the first chunk (p_chunk) is ever written.
class StallingIncrOwner {
public:
    StallingIncrOwner(const std::string& p_display, const std::string& p_chunk)
        : m_display(XOpenDisplay(p_display.c_str())), m_chunk(p_chunk)
    {
        if (m_display == nullptr) {
            return;
        }
        m_window = makePeerWindow(m_display);
        XSetSelectionOwner(m_display, XInternAtom(m_display, "CLIPBOARD", False), m_window, CurrentTime);
        XSync(m_display, False);
        m_thread = std::thread([this] { run(); });
    }
    ~StallingIncrOwner()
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
    StallingIncrOwner(const StallingIncrOwner&) = delete;
    StallingIncrOwner& operator=(const StallingIncrOwner&) = delete;

    bool ok() const { return m_display != nullptr; }

private:
    void run()
    {
        // The requestor's property waiting for its deletion, if any.
        ::Window requestor = 0;
        Atom property = None;
        Atom target = None;
        while (!m_stop) {
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == SelectionRequest) {
                    const XSelectionRequestEvent& request = event.xselectionrequest;
                    requestor = request.requestor;
                    property = request.property != None ? request.property : request.target;
                    target = request.target;
                    XSelectInput(m_display, requestor, PropertyChangeMask);
                    const long size = static_cast<long>(m_chunk.size() * 4);
                    XChangeProperty(m_display, requestor, property, XInternAtom(m_display, "INCR", False), 32,
                                    PropModeReplace, reinterpret_cast<const unsigned char*>(&size), 1);
                    XEvent answer = {};
                    answer.xselection.type = SelectionNotify;
                    answer.xselection.requestor = requestor;
                    answer.xselection.selection = request.selection;
                    answer.xselection.target = target;
                    answer.xselection.property = property;
                    XSendEvent(m_display, requestor, False, 0, &answer);
                    XFlush(m_display);
                } else if (event.type == PropertyNotify && event.xproperty.window == requestor &&
                           event.xproperty.atom == property && event.xproperty.state == PropertyDelete) {
                    // The first chunk, then nothing more.
                    XChangeProperty(m_display, requestor, property, target, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(m_chunk.data()),
                                    static_cast<int>(m_chunk.size()));
                    XFlush(m_display);
                    requestor = 0;
                }
            }
            poll(nullptr, 0, 1);
        }
    }

    Display* m_display;
    std::string m_chunk;
    ::Window m_window = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

}  // namespace vek_test

#endif
