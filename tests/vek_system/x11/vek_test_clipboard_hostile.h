// Requestor clients that press on a clipboard owner from connections and
// threads of their own, beside an honest paster:
// - RenewingClient: asks for a target again and again, into its properties
//   in turn, and deletes every property it is given at once (an answer, an
//   INCR announcement, each chunk), so that its transfers always ask for
//   more and begin anew before they end;
// - FloodingClient: asks for a target many times a millisecond into one
//   property and reads nothing;
// - DueKeepingClient: asks for a target into one property, and again every
//   interval; every millisecond it writes a byte into that property and
//   deletes it, so that its transfer is always due (each deletion asks for
//   the next chunk) while it reads nothing.
#ifndef VEK_TEST_CLIPBOARD_HOSTILE_H
#define VEK_TEST_CLIPBOARD_HOSTILE_H

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "vek_system/x11/vek_test_clipboard_peers.h"

namespace vek_test {

class RenewingClient {
public:
    using Clock = std::chrono::steady_clock;

    RenewingClient(const std::string& p_display, const char* p_target, size_t p_properties,
                   std::chrono::milliseconds p_interval)
        : m_target(p_target), m_propertyCount(p_properties), m_interval(p_interval), m_next(Clock::now()),
          m_peer(p_display, nullptr, [this](const XEvent& p_event) { take(p_event); }, [this] { askWhenDue(); })
    {
    }
    RenewingClient(const RenewingClient&) = delete;
    RenewingClient& operator=(const RenewingClient&) = delete;

    bool ok() const { return m_peer.ok(); }
    size_t asked() const { return m_asked; }

private:
    void take(const XEvent& p_event)
    {
        Display* display = m_peer.display();
        if (p_event.type == SelectionNotify && p_event.xselection.property != None) {
            XDeleteProperty(display, m_peer.window(), p_event.xselection.property);
        } else if (p_event.type == PropertyNotify && p_event.xproperty.window == m_peer.window() &&
                   p_event.xproperty.state == PropertyNewValue) {
            XDeleteProperty(display, m_peer.window(), p_event.xproperty.atom);
        }
    }

    // On the peer's thread, which also makes the atoms.
    void askWhenDue()
    {
        Display* display = m_peer.display();
        if (m_properties.empty()) {
            for (size_t i = 0; i < m_propertyCount; ++i) {
                m_properties.push_back(m_peer.atom(("VEK_RENEWED_" + std::to_string(i)).c_str()));
            }
        }
        if (Clock::now() >= m_next) {
            m_next += m_interval;
            XConvertSelection(display, m_peer.atom("CLIPBOARD"), m_peer.atom(m_target.c_str()),
                              m_properties[m_asked % m_properties.size()], m_peer.window(), CurrentTime);
            ++m_asked;
        }
        XFlush(display);
    }

    std::string m_target;
    size_t m_propertyCount;
    std::chrono::milliseconds m_interval;
    Clock::time_point m_next;
    std::vector<Atom> m_properties;
    std::atomic<size_t> m_asked{0};
    // Last: its thread uses the members above.
    PeerConnection m_peer;
};

class FloodingClient {
public:
    // p_perPass requests each pass of the peer's thread (about a millisecond).
    FloodingClient(const std::string& p_display, const char* p_target, size_t p_perPass)
        : m_target(p_target), m_perPass(p_perPass),
          m_peer(p_display, nullptr, [](const XEvent&) {}, [this] { flood(); })
    {
    }
    FloodingClient(const FloodingClient&) = delete;
    FloodingClient& operator=(const FloodingClient&) = delete;

    bool ok() const { return m_peer.ok(); }
    size_t asked() const { return m_asked; }

private:
    void flood()
    {
        Display* display = m_peer.display();
        const Atom clipboard = m_peer.atom("CLIPBOARD");
        const Atom target = m_peer.atom(m_target.c_str());
        const Atom property = m_peer.atom("VEK_FLOODED");
        for (size_t i = 0; i < m_perPass; ++i) {
            XConvertSelection(display, clipboard, target, property, m_peer.window(), CurrentTime);
        }
        m_asked += m_perPass;
        XFlush(display);
    }

    std::string m_target;
    size_t m_perPass;
    std::atomic<size_t> m_asked{0};
    // Last: its thread uses the members above.
    PeerConnection m_peer;
};

class DueKeepingClient {
public:
    using Clock = std::chrono::steady_clock;

    DueKeepingClient(const std::string& p_display, const char* p_target, std::chrono::milliseconds p_interval)
        : m_target(p_target), m_interval(p_interval), m_nextAsk(Clock::now()), m_nextTouch(m_nextAsk),
          m_peer(p_display, nullptr, [](const XEvent&) {}, [this] { keepDue(); })
    {
    }
    DueKeepingClient(const DueKeepingClient&) = delete;
    DueKeepingClient& operator=(const DueKeepingClient&) = delete;

    bool ok() const { return m_peer.ok(); }
    ::Window window() const { return m_peer.window(); }
    size_t asked() const { return m_asked; }

private:
    // On the peer's thread, which also makes the atoms.
    void keepDue()
    {
        Display* display = m_peer.display();
        if (m_property == None) {
            // The clients' threads take what the X server and the owner
            // leave of the machine: a hundred of them due every millisecond
            // would starve both on two cores, and the owner's calls would
            // measure the scheduler.
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
            m_property = m_peer.atom("VEK_KEPT_DUE");
            // Its own changes are no news to it.
            XSelectInput(display, m_peer.window(), NoEventMask);
        }
        const Clock::time_point now = Clock::now();
        if (now >= m_nextAsk) {
            m_nextAsk = now + m_interval;
            XConvertSelection(display, m_peer.atom("CLIPBOARD"), m_peer.atom(m_target.c_str()), m_property,
                              m_peer.window(), CurrentTime);
            ++m_asked;
        }
        if (now >= m_nextTouch) {
            m_nextTouch = now + std::chrono::milliseconds(1);
            const unsigned char byte = 'x';
            XChangeProperty(display, m_peer.window(), m_property, XA_STRING, 8, PropModeReplace, &byte, 1);
            XDeleteProperty(display, m_peer.window(), m_property);
        }
        XFlush(display);
    }

    std::string m_target;
    std::chrono::milliseconds m_interval;
    Clock::time_point m_nextAsk;
    Clock::time_point m_nextTouch;
    Atom m_property = None;
    std::atomic<size_t> m_asked{0};
    // Last: its thread uses the members above.
    PeerConnection m_peer;
};

}  // namespace vek_test

#endif
