// The Wayland display's pass: the connection's queue without blocking, the
// key repeats due, the layout managers' notification, then the X11 fallback
// display's pass. And the check of the connection that handles no event.
#include "vek_system/wayland/vek_wayland_system_display.h"

#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_system/wayland/vek_wayland_calls.h"
#include "vek_system/wayland/vek_wayland_display_layout_manager.h"
#include "vek_system/wayland/vek_wayland_window.h"

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <unistd.h>

namespace vek {

// False, with nothing touched, on a display that is not started; false
// once the connection fails (the first failed pass logs why).
bool_t WaylandSystemDisplay::handleEvents()
{
    if (m_display == nullptr) {
        return 0;
    }
    if (!isPortalConnectionAlive()) {
        VEK_LOG_WARN("Wayland portal connection was lost; stopping the agent for supervised recovery");
        return 0;
    }
    // The connection may have failed in another user's call (a device's
    // presentation), which leaves nothing for this pass to read.
    if (VEK_WAYLAND_CLIENT(wl_display_get_error)(m_display) != 0) {
        return loseConnection("the Wayland connection failed");
    }
    // A timer of -1 is ignored by poll.
    pollfd entries[2] = {{VEK_WAYLAND_CLIENT(wl_display_get_fd)(m_display), POLLIN, 0}, {m_keyRepeatTimer, POLLIN, 0}};
    while (VEK_WAYLAND_CLIENT(wl_display_prepare_read)(m_display) != 0) {
        if (VEK_WAYLAND_CLIENT(wl_display_dispatch_pending)(m_display) < 0) {
            return loseConnection("the Wayland connection failed");
        }
    }
    VEK_WAYLAND_CLIENT(wl_display_flush)(m_display);
    const int polled = poll(entries, 2, 0);
    const int pollError = errno;
    if (polled > 0 && (entries[0].revents & POLLIN) != 0) {
        if (VEK_WAYLAND_CLIENT(wl_display_read_events)(m_display) < 0 ||
            VEK_WAYLAND_CLIENT(wl_display_dispatch_pending)(m_display) < 0) {
            return loseConnection("the Wayland connection failed");
        }
    } else {
        VEK_WAYLAND_CLIENT(wl_display_cancel_read)(m_display);
        if (polled < 0 && pollError != EINTR) {
            const String reason = String::format("its descriptor could not be polled (%s)", std::strerror(pollError));
            return loseConnection(reason.getData());
        }
    }
    if (polled > 0 && (entries[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
        return loseConnection("the Wayland compositor closed it or went away");
    }
    if (polled > 0 && (entries[1].revents & POLLIN) != 0) {
        deliverKeyRepeats();
    }
    if (m_displayLayoutChanged.load() != 0) {
        notifyDisplayLayoutManagers();
    }
    return m_x11Display != nullptr ? m_x11Display->handleEvents() : 1;
}

// Reads as the pass does, into the queues the events belong to, through a
// queue of the check's own, on which no event but its round trip's answer
// comes; its dispatch handles only the client library's own events of the
// display object (an error among them). No event of the pass's queue is
// dispatched or taken, so a thread that is not the pass's may check. The
// read waits only for another reader that has prepared its own.
bool_t WaylandSystemDisplay::checkConnection(bool_t p_roundTrip)
{
    wl_display* display = m_display;
    if (display == nullptr) {
        return 1;
    }
    bool_t failed = vek_isDisplayConnectionLost(display) || VEK_WAYLAND_CLIENT(wl_display_get_error)(display) != 0;
    wl_event_queue* queue = failed ? nullptr : VEK_WAYLAND_CLIENT(wl_display_create_queue)(display);
    if (queue != nullptr) {
        // An empty queue: the read is always prepared.
        if (VEK_WAYLAND_CLIENT(wl_display_prepare_read_queue)(display, queue) == 0) {
            VEK_WAYLAND_CLIENT(wl_display_flush)(display);
            pollfd entry = {VEK_WAYLAND_CLIENT(wl_display_get_fd)(display), POLLIN, 0};
            if (poll(&entry, 1, 0) > 0 && (entry.revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
                failed = VEK_WAYLAND_CLIENT(wl_display_read_events)(display) < 0;
            } else {
                VEK_WAYLAND_CLIENT(wl_display_cancel_read)(display);
            }
        }
        // An error read by now, here or by another reader, is handled only
        // by a dispatch.
        failed = failed || VEK_WAYLAND_CLIENT(wl_display_dispatch_queue_pending)(display, queue) < 0;
        if (!failed && p_roundTrip) {
            failed = VEK_WAYLAND_CLIENT(wl_display_roundtrip_queue)(display, queue) < 0;
        }
        VEK_WAYLAND_CLIENT(wl_event_queue_destroy)(queue);
    }
    if (failed || VEK_WAYLAND_CLIENT(wl_display_get_error)(display) != 0) {
        return loseConnection("the Wayland connection failed");
    }
    return 1;
}

// At most the timer's expiration count, each while the focus window, its
// text-input session and the repeating key are those the repeat began with
// and the window is not composing. The window is compared before it is
// touched: a callback may have destroyed it (and untracked it). A pass
// delivers at most kMostKeyRepeatsPerPass: the compositor's rate is taken
// unchecked, and one near 1e9 a second would expire millions of times
// between two frames.
void WaylandSystemDisplay::deliverKeyRepeats()
{
    uint64_t expirations = 0;
    if (read(m_keyRepeatTimer, &expirations, sizeof(expirations)) != static_cast<ssize_t>(sizeof(expirations)) ||
        expirations == 0 || m_keyboardFocusWindow == nullptr) {
        return;
    }
    WaylandWindow* window = m_keyboardFocusWindow;
    const uint32_t serial = m_keyRepeatTextInputSerial;
    const uint64_t due = expirations < kMostKeyRepeatsPerPass ? expirations : kMostKeyRepeatsPerPass;
    for (uint64_t repeat = 0; repeat < due; ++repeat) {
        if (m_keyboardFocusWindow != window || window->m_textInputState.m_serial != serial ||
            window->m_textInputState.m_composing || m_keyRepeatKeyCode == -2) {
            return;
        }
        if (serial != 0 && m_keyRepeatText.getSize() > 1) {
            window->m_textInputState.commitText(m_keyRepeatText, 0);
            window->deliverTextInputEvents();
            if (m_keyboardFocusWindow != window || window->m_textInputState.m_serial != serial) {
                return;
            }
        }
        if (window->m_keyDownCallback != nullptr) {
            window->m_keyDownCallback(window->getTopLevelWindow(), m_keyRepeatCharacter,
                                      static_cast<SystemKeyEnum>(m_keyRepeatKey));
        }
    }
}

// Under the managers' lock, which a manager's removal takes too: a manager
// going on another thread is either called before its removal goes on or
// not at all. The calls walk a copy (a callback may start or remove a
// manager on this thread) and skip the managers that left the set.
void WaylandSystemDisplay::notifyDisplayLayoutManagers()
{
    m_displayLayoutManagersMutex.lock();
    HashSet<WaylandDisplayLayoutManager*> managers;
    for (HashSet<WaylandDisplayLayoutManager*>::iterator it = m_displayLayoutManagers.begin();
         it != m_displayLayoutManagers.end(); ++it) {
        managers.pushBack(*it);
    }
    for (HashSet<WaylandDisplayLayoutManager*>::iterator it = managers.begin(); it != managers.end(); ++it) {
        WaylandDisplayLayoutManager* manager = *it;
        VEK_ASSERT(manager != NULL);
        if (!m_displayLayoutManagers.contains(manager)) {
            continue;
        }
        manager->getDisplayLayoutManagerReserved()->setDisplayLayoutChanged(1);
        const DisplayLayoutChangedCallback callback = manager->getDisplayLayoutChangedCallback();
        if (callback != nullptr) {
            callback(vek_getTopLevelAs<IDisplayLayoutManager>(manager, manager));
        }
    }
    exchange(m_displayLayoutChanged.m_value, 0u);
    m_displayLayoutManagersMutex.unlock();
}

}  // namespace vek
