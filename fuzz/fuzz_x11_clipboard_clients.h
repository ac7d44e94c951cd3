// The requestor clients of the clipboard requests target: each on a
// connection and a window of its own, asking the window through the server.
// After every pump call of the window a client takes what came: it counts
// the SelectionNotify answers, and reads its quick property as xclip does
// (each answer and INCR chunk at once, deleting it); its other properties
// it never reads, as a stalled requestor does. A client can drop its
// connection, its window going with it, and connect again: the server then
// hands the new window the old one's id when that client slot was the
// lowest free one.
#ifndef FUZZ_X11_CLIPBOARD_CLIENTS_H
#define FUZZ_X11_CLIPBOARD_CLIENTS_H

#include <X11/Xlib.h>

#include <cstddef>
#include <string>

#include "fuzz_basics.h"
#include "vek_system/x11/vek_test_clipboard_peers.h"

namespace vek_fuzz {

// What a client read of its quick request.
struct QuickAnswer {
    bool m_asked = false;
    bool m_answered = false;
    Atom m_reply = None;
    bool m_incr = false;
    // The whole answer came: its bytes, or the INCR transfer's empty chunk,
    // or a refusal.
    bool m_ended = false;
    // Something came that a requestor cannot read: an answer whose property
    // is gone, a chunk of another format, a second announcement.
    bool m_broken = false;
    std::string m_bytes;
};

class ClipboardFuzzClient {
public:
    explicit ClipboardFuzzClient(const std::string& p_display) : m_name(p_display) { connect(); }
    ~ClipboardFuzzClient() { disconnect(); }
    ClipboardFuzzClient(const ClipboardFuzzClient&) = delete;
    ClipboardFuzzClient& operator=(const ClipboardFuzzClient&) = delete;

    void connect()
    {
        m_display = XOpenDisplay(m_name.c_str());
        check(m_display != nullptr);
        m_window = vek_test::makePeerWindow(m_display);
        m_clipboard = XInternAtom(m_display, "CLIPBOARD", False);
        m_incr = XInternAtom(m_display, "INCR", False);
        forget();
    }

    // The server destroys the window with the connection.
    void disconnect()
    {
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
            m_display = nullptr;
        }
    }

    // Nothing asked and nothing pending: what came is dropped.
    void forget()
    {
        XSync(m_display, False);
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
        }
        m_asked = 0;
        m_answered = 0;
        m_quick = QuickAnswer();
        m_quickProperty = None;
        m_lastAnswer = XSelectionEvent();
    }

    Display* display() const { return m_display; }
    ::Window window() const { return m_window; }

    // The server has the request when this returns.
    void ask(Atom p_target, Atom p_property)
    {
        XConvertSelection(m_display, m_clipboard, p_target, p_property, m_window, CurrentTime);
        XSync(m_display, False);
        ++m_asked;
    }

    // The request whose answer is read as it comes; ask nothing else while
    // one is pending (a refusal names no property).
    void askQuick(Atom p_target, Atom p_property)
    {
        m_quick = QuickAnswer();
        m_quick.m_asked = true;
        m_quickProperty = p_property;
        XDeleteProperty(m_display, m_window, p_property);
        ask(p_target, p_property);
    }

    // Takes what came since the call before (the window's connection
    // synced first); returns the number of answers (none while
    // disconnected).
    size_t take()
    {
        if (m_display == nullptr) {
            return 0;
        }
        XSync(m_display, False);
        size_t answers = 0;
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == SelectionNotify && event.xselection.requestor == m_window) {
                ++answers;
                ++m_answered;
                m_lastAnswer = event.xselection;
                takeQuickAnswer(event.xselection);
            } else if (event.type == PropertyNotify && event.xproperty.window == m_window &&
                       event.xproperty.atom == m_quickProperty && event.xproperty.state == PropertyNewValue) {
                takeQuickChunk();
            }
        }
        return answers;
    }

    // Every request answered, the quick one read whole.
    bool settled() const { return m_answered >= m_asked && (!m_quick.m_asked || m_quick.m_ended); }

    size_t m_asked = 0;
    size_t m_answered = 0;
    QuickAnswer m_quick;
    XSelectionEvent m_lastAnswer = XSelectionEvent();

private:
    void takeQuickAnswer(const XSelectionEvent& p_answer)
    {
        if (!m_quick.m_asked || m_quick.m_answered ||
            (p_answer.property != None && p_answer.property != m_quickProperty)) {
            return;
        }
        m_quick.m_answered = true;
        m_quick.m_reply = p_answer.property;
        if (p_answer.property == None) {
            m_quick.m_ended = true;
            return;
        }
        // The announcement, or the whole answer.
        const vek_test::PeerProperty reply = vek_test::readPeerProperty(m_display, m_window, m_quickProperty, true);
        m_quick.m_broken = m_quick.m_broken || !reply.m_present;
        m_quick.m_incr = reply.m_type == m_incr;
        m_quick.m_ended = !m_quick.m_incr;
        m_quick.m_bytes = reply.m_bytes;
    }

    // A new value of the quick property after its announcement: the next chunk.
    void takeQuickChunk()
    {
        if (!m_quick.m_answered || !m_quick.m_incr || m_quick.m_ended) {
            return;
        }
        const vek_test::PeerProperty chunk = vek_test::readPeerProperty(m_display, m_window, m_quickProperty, true);
        m_quick.m_broken = m_quick.m_broken || !chunk.m_present || chunk.m_format != 8 || chunk.m_type == m_incr;
        m_quick.m_ended = chunk.m_bytes.empty();
        m_quick.m_bytes += chunk.m_bytes;
    }

    std::string m_name;
    Display* m_display = nullptr;
    ::Window m_window = 0;
    Atom m_clipboard = None;
    Atom m_incr = None;
    Atom m_quickProperty = None;
};

}  // namespace vek_fuzz

#endif
