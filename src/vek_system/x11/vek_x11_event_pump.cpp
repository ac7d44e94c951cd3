#include "vek_common/containers/vek_array.h"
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

// Drains the connection into the windows' queues, then runs the windows of
// the calling thread. Windows are found again by id before each is run, so
// that a window released by an earlier callback is not touched. False once
// the connection is lost (its I/O error handler logged why), then without
// a call on it: Xlib keeps a lost connection for the thread that found it.
bool_t X11SystemDisplay::handleEvents()
{
    if (!checkStarted() || vek_isX11ConnectionLost(m_display)) {
        return 0;
    }
    const uint32_t tid = static_cast<uint32_t>(vek_getCurrentThreadID());
    const int32_t xrandrBase = m_xrandrEventBase;
    // The window of the previous event, so that a run of events for one
    // window looks its class up once.
    IWindow* lastWindow = nullptr;
    X11Window* lastX11Window = nullptr;
    m_mutex.lock();
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        const bool_t isXrandr = xrandrBase != 0 && (event.type == xrandrBase || event.type == xrandrBase + 1);
        // Xlib's record of the screen (its size in pixels and millimetres,
        // which the monitors' scale comes from) follows the server's
        // changes; another client's notification changes nothing.
        if (isXrandr && event.type == xrandrBase + RRScreenChangeNotify && !event.xany.send_event) {
            XRRUpdateConfiguration(&event);
        }
        m_windowsLock.readLock();
        if (isXrandr) {
            for (HashMap<uint64_t, IWindow*>::iterator it = m_windows.begin(); it != m_windows.end(); ++it) {
                x11WindowOf(it->m_second)->queueEvent(event);
            }
        } else {
            HashMap<uint64_t, IWindow*>::iterator it = m_windows.find(static_cast<uint64_t>(event.xany.window));
            if (it != m_windows.end()) {
                if (it->m_second != lastWindow) {
                    lastWindow = it->m_second;
                    lastX11Window = x11WindowOf(lastWindow);
                }
                lastX11Window->queueEvent(event);
            } else if ((event.type == PropertyNotify && event.xproperty.state == PropertyDelete) ||
                       event.type == DestroyNotify) {
                // A requestor's deletion asks the window sending to it for
                // more; its destruction ends its transfers.
                const uint64_t requestor = static_cast<uint64_t>(
                    event.type == DestroyNotify ? event.xdestroywindow.window : event.xproperty.window);
                for (it = m_windows.begin(); it != m_windows.end(); ++it) {
                    X11Window* window = x11WindowOf(it->m_second);
                    if (window->servesClipboardRequestor(requestor)) {
                        window->queueEvent(event);
                    }
                }
            }
        }
        m_windowsLock.unlock();
        if (isXrandr) {
            m_monitorsMutex.lock();
            m_monitorsChanged = 1;
            m_monitorsMutex.unlock();
        }
    }
    m_mutex.unlock();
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
    // Requests made while handling (ungrabs, cursors) go out now, not at the next pump.
    XFlush(m_display);
    return 1;
}

}  // namespace vek
