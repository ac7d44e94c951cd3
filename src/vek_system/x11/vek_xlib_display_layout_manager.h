// The display-layout manager of the X11 back-end. Its thread keeps a display
// connection of its own with a hidden track window that receives the XRandR
// changes: each one marks the cached layout out of date and, 150 ms later,
// calls the manager's display-layout-changed callback. The layout is read
// and changed over the connection of the display that created the manager
// (m_systemDisplay).
#ifndef VEK_SYSTEM_X11_VEK_XLIB_DISPLAY_LAYOUT_MANAGER_H
#define VEK_SYSTEM_X11_VEK_XLIB_DISPLAY_LAYOUT_MANAGER_H

#include "vek_common/base/vek_atomic.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_system_backends.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_system/display/vek_display_layout_manager.h"

#include <cstdint>

namespace vek {

class XlibDisplayLayoutManager : public DisplayLayoutManager {
public:
    XlibDisplayLayoutManager();
    // Runs the stop step first.
    ~XlibDisplayLayoutManager() override;

    VEK_CLASS_IDENTITY
    // The stop step, the base's clear, then a manager that can start again.
    void clear() override;
    VEK_CLASS_STATE_STEPS

    // "xlib".
    const String& getImplementationName() override;
    uint32_t getImplementationFlags() override;
    // 2, the X11 kind.
    uint32_t getSystemDisplayType() override;
    bool_t isSupported() override;
    // Starts the thread and waits until it has set up its track window. False
    // when already started, and when the thread could not start its display
    // (the ended thread is joined; the manager can be started again).
    bool_t start() override;
    // From the cache while it is up to date; otherwise enumerated again over
    // m_systemDisplay's connection, which needs the running thread.
    bool_t getDisplayLayout(DisplayLayout& p_layout) const override;
    // Applies the size and the devices of each requested display to the CRTC
    // of its name; marks the cached layout out of date on success.
    bool_t changeDisplayLayout(const DisplayLayout& p_layout, ChangeDisplayLayoutErrorTypeEnum* p_error) override;

    // The thread body; p_manager is the manager.
    static uint32_t threadFunc(void* p_manager);
    // The track window's display-layout-changed callback.
    static void eventDisplayLayoutChange(IWindow* p_window);

    IWindow* m_trackWindow;  // set while the thread runs
    mutable Mutex m_mutex;   // layout reads and changes, the track window's set-up and release
    Thread* m_thread;
    Atomic<uint32_t> m_stopThread;  // 1 asks the thread to end
    Event m_threadStarted;
    bool_t m_displayFailed;  // the thread could not start its display
};

}  // namespace vek

#endif
