#include "vek_system/display/vek_track_window_thread.h"

namespace vek {

void vek_prepareTrackWindow(IWindow* p_window, const String& p_applicationId, const char* p_title)
{
    p_window->setApplicationId(p_applicationId);
    p_window->setTitle(String(p_title));
    p_window->setDecorated(0);
    p_window->setVisible(0);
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
