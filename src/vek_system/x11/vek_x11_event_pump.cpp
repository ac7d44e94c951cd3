#include "vek_common/containers/vek_array.h"
#include "vek_system/x11/vek_x11_clipboard_requestors.h"
#include "vek_system/x11/vek_x11_error_record.h"
#include "vek_system/x11/vek_x11_system_display.h"
#include "vek_system/x11/vek_x11_window.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace vek {

namespace {

X11Window* x11WindowOf(IWindow* p_window)
{
    VEK_ASSERT(p_window != NULL);
    X11Window* window = const_cast<X11Window*>(vek_classObjectOf<X11Window>(p_window));
    VEK_ASSERT(window != NULL);
    return window;
}

}  // namespace

// Takes the events that have come when the call begins, then runs the
// windows of the calling thread; the events read meanwhile wait in Xlib's
// queue for the next call, so that no flood of other clients holds a call,
// and a stream that the handlers keep pace with never piles up. A window's
// events go to its queue, but for the clipboard's: each request is held or
// refused as it is read, and a requestor's deletion or destruction goes to
// the transfers at once, so that they keep their order and a flood of
// requests grows no queue. Windows are found again by id before each is
// run, so that a window released by an earlier callback is not touched.
// False once the connection is lost (its I/O error handler logged why),
// then without a call on it: Xlib keeps a lost connection for the thread
// that found it.
bool_t X11SystemDisplay::handleEvents()
{
    if (!checkStarted() || vek_isX11ConnectionLost(m_display)) {
        return 0;
    }
    const uint32_t tid = static_cast<uint32_t>(vek_getCurrentThreadID());
    const int32_t xrandrBase = m_xrandrEventBase;
    // The tracked window of the previous event's window id (null: none), so
    // that a run of events for one window looks it up once.
    bool_t lookedUp = 0;
    uint64_t lastId = 0;
    X11Window* lastWindow = nullptr;
    bool_t monitorsChanged = 0;
    m_mutex.lock();
    m_windowsLock.readLock();
    // The call takes the events that have come when it begins: a flush
    // reads all the server holds for the connection into Xlib's queue (as
    // each round trip does). Those read later, while the call runs, wait for
    // the next one. The loss is looked for again where a step may have
    // written, and now and then for another thread's find.
    XFlush(m_display);
    int queued = vek_isX11ConnectionLost(m_display) ? 0 : XEventsQueued(m_display, QueuedAlready);
    bool_t wrote = 0;
    for (uint32_t taken = 0; queued > 0; ++taken) {
        if ((wrote || taken % kX11EventsBetweenLossLooks == 0) && vek_isX11ConnectionLost(m_display)) {
            break;
        }
        wrote = 0;
        --queued;
        XEvent event;
        XNextEvent(m_display, &event);
        if (xrandrBase != 0 && (event.type == xrandrBase || event.type == xrandrBase + 1)) {
            // Xlib's record of the screen (its size in pixels and
            // millimetres, which the monitors' scale comes from) follows the
            // server's changes; another client's notification changes nothing.
            if (event.type == xrandrBase + RRScreenChangeNotify && !event.xany.send_event) {
                XRRUpdateConfiguration(&event);
            }
            for (HashMap<uint64_t, IWindow*>::iterator it = m_windows.begin(); it != m_windows.end(); ++it) {
                x11WindowOf(it->m_second)->queueEvent(event);
            }
            monitorsChanged = 1;
            continue;
        }
        const uint64_t id = static_cast<uint64_t>(event.xany.window);
        if (!lookedUp || id != lastId) {
            HashMap<uint64_t, IWindow*>::iterator it = m_windows.find(id);
            lookedUp = 1;
            lastId = id;
            lastWindow = it != m_windows.end() ? x11WindowOf(it->m_second) : nullptr;
        }
        if (lastWindow != nullptr) {
            // The display lock is the clipboard's.
            if (event.type == SelectionRequest) {
                vek_holdClipboardRequest(*lastWindow, event);
                wrote = 1;
            } else {
                lastWindow->queueEvent(event);
            }
        } else if ((event.type == PropertyNotify && event.xproperty.state == PropertyDelete) ||
                   event.type == DestroyNotify) {
            // A requestor's deletion asks the window sending to it for more;
            // its destruction ends its transfers and held requests.
            const uint64_t requestor = static_cast<uint64_t>(
                event.type == DestroyNotify ? event.xdestroywindow.window : event.xproperty.window);
            for (HashMap<uint64_t, IWindow*>::iterator it = m_windows.begin(); it != m_windows.end(); ++it) {
                X11Window* window = x11WindowOf(it->m_second);
                if (window->servesClipboardRequestor(requestor)) {
                    window->keepClipboardSendEvent(&event);
                    wrote = 1;
                }
            }
        }
    }
    m_windowsLock.unlock();
    m_mutex.unlock();
    if (monitorsChanged) {
        m_monitorsMutex.lock();
        m_monitorsChanged = 1;
        m_monitorsMutex.unlock();
    }
    if (vek_isX11ConnectionLost(m_display)) {
        return 0;
    }

    Array<uint64_t> ownIds;
    m_windowsLock.readLock();
    for (HashMap<uint64_t, IWindow*>::iterator it = m_windows.begin(); it != m_windows.end(); ++it) {
        if (it->m_second->getOwnerThreadId() == tid) {
            ownIds.pushBack(it->m_first);
        }
    }
    m_windowsLock.unlock();
    for (size_t i = 0; i < ownIds.getSize(); ++i) {
        X11Window* window = findTrackedWindow(ownIds.m_data[i]);
        if (window == nullptr) {
            continue;
        }
        X11Window::handleTimerEvent(window);
        X11Window::handleClipboardMonitor(window);
        X11Window::handleDisplayScalingEvent(window);
        if (findTrackedWindow(ownIds.m_data[i]) == window) {
            window->handleQueuedEvents(xrandrBase);
            X11Window::serveClipboard(window);
        }
    }
    // Requests made while handling (ungrabs, cursors, the clipboard's answers)
    // go out now, not at the next pump.
    XFlush(m_display);
    return 1;
}

}  // namespace vek
