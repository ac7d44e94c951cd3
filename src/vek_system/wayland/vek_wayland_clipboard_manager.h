// The clipboard manager of the Wayland back-end: every clipboard operation
// is served through X11. Its thread opens an X11 display of its own (made by
// class name, used through its interfaces) with a hidden track window that
// monitors the clipboard, and pumps that display's events every 20 ms. Each
// clipboard operation forwards, under the manager's mutex, to the track
// window's operation of the same name; each pump pass holds the mutex too,
// since the window's payloads are not guarded by the connection's lock.
// A change the window reports is counted during the pass and handed to the
// update callback after it, on the manager thread with the mutex released,
// so that the callback may use the manager's operations; the thread reads
// the callback under the mutex. The base's setClipboardUpdateCallback is
// also called setClipboardChangedCallback.
#ifndef VEK_SYSTEM_WAYLAND_VEK_WAYLAND_CLIPBOARD_MANAGER_H
#define VEK_SYSTEM_WAYLAND_VEK_WAYLAND_CLIPBOARD_MANAGER_H

#include "vek_common/base/vek_atomic.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_system_backends.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_system/display/vek_clipboard_manager.h"

#include <cstdint>

namespace vek {

class WaylandClipboardManager : public ClipboardManager {
public:
    WaylandClipboardManager();
    // Runs the stop step first.
    ~WaylandClipboardManager() override;

    VEK_CLASS_IDENTITY
    // The stop step, the base's clear, then a manager that can start again.
    void clear() override;
    VEK_CLASS_STATE_STEPS

    // "wayland". Also called getBackendName.
    const String& getImplementationName() override;
    uint32_t getImplementationFlags() override;
    // 3, the Wayland kind. Also called getSystemKind.
    uint32_t getSystemDisplayType() override;
    bool_t isSupported() override;
    // Starts the thread and waits until it has set up its track window. False
    // when already started (also after the thread's loop ended alone, until
    // clear), and when the set-up failed (the ended thread is joined; the
    // manager can be started again).
    bool_t start() override;
    // Forwarded to the track window; false with a warning while there is none.
    VEK_CLIPBOARD_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // The thread body; p_manager is the manager. 0 after a normal end, 1
    // when the set-up failed.
    static uint32_t threadFunc(void* p_manager);
    // The track window's clipboard-changed callback: counts the change.
    static void eventClipboardUpdate(IWindow* p_window);

    IWindow* m_trackWindow;  // set while the thread runs; one reference
    mutable Mutex m_mutex;   // the track window, its set-up and release, the forwarded operations, each pump pass
    Thread* m_thread;
    Atomic<uint32_t> m_stopThread;  // 1 asks the thread to end
    Event m_threadStarted;
    Atomic<uint32_t> m_clipboardChanges;  // counted during a pump pass, delivered after it

private:
    // Calls the update callback once per change counted since the last call.
    void deliverClipboardChanges();
    // The same for the manager p_manager, after each pump pass.
    static void deliverClipboardChangesOf(void* p_manager);
};

}  // namespace vek

#endif
