// The clipboard manager of the X11 back-end. Its thread opens a private
// display (the system module's display start-up) with a hidden track window
// that monitors the clipboard, and pumps that display's events every 20 ms.
// Each clipboard operation forwards, under the manager's mutex, to the track
// window's operation of the same name; each pump pass holds the mutex too,
// so that the requests served and the monitor never meet a forwarded call
// changing the window's payloads (order: the manager's mutex, then the
// display lock). A change the window reports is counted during the pass;
// after it, on the manager thread with the mutex released, each counted
// change is swallowed while a self-made update is expected, else handed to
// the update callback, which may use the manager's operations. The base's
// setClipboardUpdateCallback is also called setClipboardChangedCallback.
#ifndef VEK_SYSTEM_X11_VEK_XLIB_CLIPBOARD_MANAGER_H
#define VEK_SYSTEM_X11_VEK_XLIB_CLIPBOARD_MANAGER_H

#include "vek_common/base/vek_atomic.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_system_backends.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_system/display/vek_clipboard_manager.h"

#include <cstdint>

namespace vek {

class XlibClipboardManager : public ClipboardManager {
public:
    XlibClipboardManager();
    // Runs the shutdown step first.
    ~XlibClipboardManager() override;

    VEK_CLASS_IDENTITY
    // The shutdown step, the base's clear, then the fields as constructed.
    void clear() override;
    VEK_CLASS_STATE_STEPS

    // "xlib".
    const String& getImplementationName() override;
    uint32_t getImplementationFlags() override;
    // 2, the X11 kind.
    uint32_t getSystemDisplayType() override;
    bool_t isSupported() override;
    // Starts the thread and returns once it has set up its track window, or
    // once it found no display to open. False while a thread object exists
    // (also after the thread ended alone; restart brings it back).
    bool_t start() override;
    // Ends the running thread and starts a new one; nothing without a thread.
    void restart() override;
    // Forwarded to the track window; false with a warning while there is none.
    // The file-list publish forwards a list of local items; a list with a
    // remote item (no sourcePath) starts a request whose detached worker
    // fetches the files into the local cache and publishes the copies
    // (vek_xlib_clipboard_fetch.cpp).
    VEK_CLIPBOARD_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // The thread body; p_manager is the manager. 0 after a normal end, 1
    // when no display could be opened.
    static uint32_t threadFunc(void* p_manager);
    // The track window's clipboard-changed callback: counts the change.
    static void eventClipboardUpdate(IWindow* p_window);
    // The worker of one remote publish request; p_data is its
    // X11ClipboardPublishAsyncData, released at the end. 0 when the files
    // were fetched (published only while the request is the newest), 1 not.
    static uint32_t publishFetchedFileListThreadFunc(void* p_data);

    IWindow* m_trackWindow;  // set and cleared by the thread under m_mutex; one reference
    mutable Mutex m_mutex;   // the track window, its set-up and release, the forwarded operations, each pump pass
    Thread* m_thread;
    Atomic<uint32_t> m_stopThread;  // 1 asks the thread to end
    Event m_threadStarted;
    Atomic<uint32_t> m_publishGeneration;  // the newest remote file-list publish request
    Atomic<uint32_t> m_suppressedUpdates;  // coming change notifications to swallow
    Atomic<uint64_t> m_suppressUpdatesUntil;  // monotonic ns up to which notifications are swallowed
    Atomic<uint32_t> m_clipboardChanges;  // counted during a pump pass, delivered after it

private:
    // A new thread; waits until it has its track window or has given up.
    void startThread();
    // Runs the suppression rule, then the update callback, once per change
    // counted since the last call.
    void deliverClipboardChanges();
    // The same for the manager p_manager, after each pump pass.
    static void deliverClipboardChangesOf(void* p_manager);
};

}  // namespace vek

#endif
