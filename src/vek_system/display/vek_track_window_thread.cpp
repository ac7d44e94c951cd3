#include "vek_system/display/vek_track_window_thread.h"

namespace vek {

void vek_prepareTrackWindow(IWindow* p_window, const String& p_applicationId, const char* p_title)
{
    p_window->setApplicationId(p_applicationId);
    p_window->setTitle(String(p_title));
    p_window->setDecorated(0);
    p_window->setVisible(0);
}

void vek_prepareClipboardTrackWindow(IWindow* p_window, uint32_t p_number, WindowEventCallback p_changed,
                                     const String& p_userDataName, void* p_manager)
{
    vek_prepareTrackWindow(p_window, String::format("ClipboardManagerWindow%u", p_number), "ClipboardManagerWindow");
    // Also called setClipboardMonitorEnabled.
    p_window->setClipboardMonitored(1);
    p_window->setClipboardChangedCallback(p_changed);
    // The window's named pointer.
    p_window->setUserData(p_userDataName, p_manager);
}

void vek_pumpClipboardTrackWindow(ISystemDisplay* p_display, Mutex& p_mutex, Atomic<uint32_t>& p_stop,
                                  IWindow*& p_trackWindow, uint32_t p_pollMicroseconds, void (*p_afterPass)(void*),
                                  void* p_context)
{
    while (p_stop.load() == 0) {
        p_mutex.lock();
        const bool_t handled = p_display->handleEvents();
        p_mutex.unlock();
        p_afterPass(p_context);
        if (handled) {
            vek_sleepMicroseconds(p_pollMicroseconds);
        } else {
            exchange(p_stop.m_value, 1u);
        }
    }
    p_mutex.lock();
    if (p_trackWindow != nullptr) {
        p_trackWindow->release();
        p_trackWindow = nullptr;
    }
    p_mutex.unlock();
    p_display->release();
}

void vek_stopTrackWindowThread(Thread*& p_thread, Atomic<uint32_t>& p_stop, IWindow*& p_trackWindow)
{
    if (p_thread != nullptr) {
        exchange(p_stop.m_value, 1u);
        p_thread->join(nullptr);
        delete p_thread;
        p_thread = nullptr;
    }
    if (p_trackWindow != nullptr) {
        p_trackWindow->release();
        p_trackWindow = nullptr;
    }
}

}  // namespace vek
