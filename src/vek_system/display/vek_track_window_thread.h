// What the managers that watch the desktop through a hidden window on a
// thread of their own share: the window's set-up, the clipboard managers'
// loop, and the thread's stop.
#ifndef VEK_SYSTEM_DISPLAY_VEK_TRACK_WINDOW_THREAD_H
#define VEK_SYSTEM_DISPLAY_VEK_TRACK_WINDOW_THREAD_H

#include "vek_common/base/vek_atomic.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_common/threads/vek_threading.h"

namespace vek {

// Names p_window (application id p_applicationId, title p_title), without
// decoration and hidden.
void vek_prepareTrackWindow(IWindow* p_window, const String& p_applicationId, const char* p_title);

// Asks a running thread to end (p_stop = 1), waits for it and deletes it,
// then gives up the track window; each only when there is one.
void vek_stopTrackWindowThread(Thread*& p_thread, Atomic<uint32_t>& p_stop, IWindow*& p_trackWindow);

// A clipboard manager's track window: prepared as above, named
// "ClipboardManagerWindow<p_number>", monitoring the clipboard with
// p_changed as its callback and p_manager as its user data p_userDataName.
void vek_prepareClipboardTrackWindow(IWindow* p_window, uint32_t p_number, WindowEventCallback p_changed,
                                     const String& p_userDataName, void* p_manager);

// The loop of a clipboard manager's thread: each pass of p_display under
// p_mutex, then p_afterPass(p_context) with the mutex released, one pass
// every p_pollMicroseconds, until p_stop is set or a pass fails (which sets
// it). Then releases the track window under the mutex, and the display.
void vek_pumpClipboardTrackWindow(ISystemDisplay* p_display, Mutex& p_mutex, Atomic<uint32_t>& p_stop,
                                  IWindow*& p_trackWindow, uint32_t p_pollMicroseconds, void (*p_afterPass)(void*),
                                  void* p_context);

}  // namespace vek

// Defines p_class::p_name as the track window's operation of that name,
// under the manager's m_mutex; 0 with a warning while there is no track
// window. Used with the clipboard operation lists.
#define VEK_DEFINE_TRACK_WINDOW_FORWARD(p_class, p_ret, p_name, p_params, p_args, p_qual) \
    p_ret p_class::p_name p_params p_qual                                                \
    {                                                                                    \
        m_mutex.lock();                                                                  \
        if (m_trackWindow == nullptr) {                                                  \
            m_mutex.unlock();                                                            \
            VEK_LOG_WARN("Clipboard manager is not initialized yet");                    \
            return 0;                                                                    \
        }                                                                                \
        const p_ret result = m_trackWindow->p_name p_args;                               \
        m_mutex.unlock();                                                                \
        return result;                                                                   \
    }

#endif
