#include "vek_system/x11/vek_x11_connection.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_system/x11/vek_x11_error_record.h"

#include <X11/extensions/Xfixes.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/Xrender.h>

namespace {

struct X11Connections {
    // Held while a connection opens or closes, or a library adds one.
    vek::Mutex m_life;
    vek::Mutex m_keptMutex;
    // The lost connections kept open.
    vek::Array<Display*> m_kept;
};

// Never destroyed: a display released by another static object's destructor
// at exit still finds it whole.
X11Connections& connections()
{
    static X11Connections* s_connections = new X11Connections;
    return *s_connections;
}

void keepLostConnection(Display* p_display)
{
    X11Connections& all = connections();
    all.m_keptMutex.lock();
    all.m_kept.pushBack(p_display);
    all.m_keptMutex.unlock();
    VEK_LOG_DEBUG("The lost connection to the X server \"%s\" stays open", DisplayString(p_display));
}

// The caller holds the life lock.
void closeHeld(Display* p_display)
{
    // The errors still on their way are read before the record goes (no
    // call on a connection found lost).
    if (!vek_isX11ConnectionLost(p_display)) {
        XSync(p_display, False);
    }
    if (vek_isX11ConnectionLost(p_display)) {
        keepLostConnection(p_display);
        return;
    }
    vek_forgetX11Errors(p_display);
    XCloseDisplay(p_display);
}

// The caller holds the life lock. Each extension library adds the connection
// to its list at its first call on it; made here, no later call adds it
// while another thread opens or closes a connection.
void setUpExtensions(Display* p_display, vek::X11ConnectionSetUp& p_setUp)
{
    int eventBase = 0;
    int errorBase = 0;
    p_setUp.m_hasXRandR = XRRQueryExtension(p_display, &eventBase, &errorBase) ? 1 : 0;
    if (vek_isX11ConnectionLost(p_display)) {
        return;
    }
    if (p_setUp.m_hasXRandR) {
        p_setUp.m_xrandrEventBase = eventBase;
        p_setUp.m_xrandrErrorBase = errorBase;
        XRRSelectInput(p_display, DefaultRootWindow(p_display),
                       RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    } else {
        VEK_LOG_WARN("XRandR extension not available");
    }
    // (No call on a connection found lost meanwhile.)
    int major = 0;
    int minor = 0;
    if (!vek_isX11ConnectionLost(p_display)) {
        XFixesQueryExtension(p_display, &eventBase, &errorBase);
    }
    if (!vek_isX11ConnectionLost(p_display)) {
        XTestQueryExtension(p_display, &eventBase, &errorBase, &major, &minor);
    }
    if (!vek_isX11ConnectionLost(p_display)) {
        XRenderQueryExtension(p_display, &eventBase, &errorBase);
    }
    if (!vek_isX11ConnectionLost(p_display)) {
        XSync(p_display, False);
    }
}

}  // namespace

Display* vek_openX11Connection(const char* p_name, vek::X11ConnectionSetUp& p_setUp)
{
    p_setUp = vek::X11ConnectionSetUp();
    X11Connections& all = connections();
    all.m_life.lock();
    Display* display = XOpenDisplay(p_name != nullptr && p_name[0] != '\0' ? p_name : nullptr);
    if (display == nullptr) {
        all.m_life.unlock();
        return nullptr;
    }
    // Whatever a connection closed at this address left (the program's own
    // connections are closed without this module) is not this one's.
    vek_forgetX11Errors(display);
    vek_keepX11ConnectionOnIOError(display);
    vek_endApplicationOnX11ConnectionLoss(display);
    const unsigned long mark = vek_markX11Errors(display);
    setUpExtensions(display, p_setUp);
    if (vek_isX11ConnectionLost(display) || vek_hasX11ErrorSince(display, mark)) {
        p_setUp = vek::X11ConnectionSetUp();
        p_setUp.m_failed = 1;
        closeHeld(display);
        display = nullptr;
    }
    all.m_life.unlock();
    return display;
}

void vek_closeX11Connection(Display* p_display)
{
    if (p_display == nullptr) {
        return;
    }
    X11Connections& all = connections();
    all.m_life.lock();
    closeHeld(p_display);
    all.m_life.unlock();
}

void vek_callWithX11ConnectionsHeld(void (*p_call)(void*), void* p_context)
{
    X11Connections& all = connections();
    all.m_life.lock();
    p_call(p_context);
    all.m_life.unlock();
}

uint32_t vek_getKeptLostX11ConnectionCount()
{
    X11Connections& all = connections();
    all.m_keptMutex.lock();
    const uint32_t count = static_cast<uint32_t>(all.m_kept.getSize());
    all.m_keptMutex.unlock();
    return count;
}
