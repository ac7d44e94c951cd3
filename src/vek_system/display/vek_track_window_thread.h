// What the managers that watch the desktop through a hidden window on a
// thread of their own share: the window's set-up and the thread's stop.
#ifndef VEK_SYSTEM_DISPLAY_VEK_TRACK_WINDOW_THREAD_H
#define VEK_SYSTEM_DISPLAY_VEK_TRACK_WINDOW_THREAD_H

#include "vek_common/base/vek_atomic.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_common/threads/vek_threading.h"

namespace vek {

// Names p_window (application id p_applicationId, title p_title), without
// decoration and hidden.
void vek_prepareTrackWindow(IWindow* p_window, const String& p_applicationId, const char* p_title);

// Asks a running thread to end (p_stop = 1), waits for it and deletes it,
// then gives up the track window; each only when there is one.
void vek_stopTrackWindowThread(Thread*& p_thread, Atomic<uint32_t>& p_stop, IWindow*& p_trackWindow);

}  // namespace vek

#endif
