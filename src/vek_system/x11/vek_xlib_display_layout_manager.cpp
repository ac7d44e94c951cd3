#include "vek_system/x11/vek_xlib_display_layout_manager.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_system_functions.h"
#include "vek_system/display/vek_track_window_thread.h"
#include "vek_system/x11/vek_x11_error_record.h"
#include "vek_system/x11/vek_xrandr_monitors.h"

namespace vek {

namespace {

const char* const kUserDataName = "XlibDisplayLayoutManager";
constexpr uint32_t kPollMicroseconds = 50000;
constexpr uint32_t kCallbackDelayMicroseconds = 150000;

// The number of the next track window of the process: 1, 2, 3, ...
uint32_t takeTrackWindowNumber()
{
    static Atomic<uint32_t> s_counter(1);
    return fetchAdd(s_counter.m_value, 1u);
}

}  // namespace

XlibDisplayLayoutManager::XlibDisplayLayoutManager()
    : DisplayLayoutManager(), m_trackWindow(nullptr), m_thread(nullptr), m_displayFailed(0)
{
    init_Backwards();
}

XlibDisplayLayoutManager::~XlibDisplayLayoutManager()
{
    release_Backwards();
}

VEK_DEFINE_CLASS_IDENTITY(XlibDisplayLayoutManager, DisplayLayoutManager, VEK_XLIB_DISPLAY_LAYOUT_MANAGER_CLASS_GUID)
VEK_DEFINE_CLASS_CLEAR(XlibDisplayLayoutManager, DisplayLayoutManager)

void XlibDisplayLayoutManager::init_Backwards()
{
    m_trackWindow = nullptr;
    m_thread = nullptr;
    exchange(m_stopThread.m_value, 0u);
    m_displayFailed = 0;
}

// The stop step.
void XlibDisplayLayoutManager::release_Backwards()
{
    vek_stopTrackWindowThread(m_thread, m_stopThread, m_trackWindow);
}

const String& XlibDisplayLayoutManager::getImplementationName()
{
    static const String s_name("xlib");
    return s_name;
}

uint32_t XlibDisplayLayoutManager::getImplementationFlags()
{
    return 0;
}

uint32_t XlibDisplayLayoutManager::getSystemDisplayType()
{
    return 2;
}

bool_t XlibDisplayLayoutManager::isSupported()
{
    return 1;
}

bool_t XlibDisplayLayoutManager::start()
{
    if (m_thread != nullptr) {
        VEK_LOG_WARN("Display layout manager already started");
        return 0;
    }
    m_displayFailed = 0;
    exchange(m_stopThread.m_value, 0u);
    m_thread = new Thread();
    m_thread->start(&XlibDisplayLayoutManager::threadFunc, this, 0);
    m_threadStarted.wait();
    if (m_displayFailed) {
        // The thread has ended (it logged why).
        m_thread->join(nullptr);
        delete m_thread;
        m_thread = nullptr;
        return 0;
    }
    return 1;
}

uint32_t XlibDisplayLayoutManager::threadFunc(void* p_manager)
{
    XlibDisplayLayoutManager* displayLayoutManager = static_cast<XlibDisplayLayoutManager*>(p_manager);
    VEK_ASSERT(displayLayoutManager != NULL);
    ISystemDisplay* display = vek_system_startSystemDisplay(String(), 0);
    if (display == nullptr) {
        VEK_LOG_WARN("Unable to start default display");
        displayLayoutManager->m_displayFailed = 1;
        displayLayoutManager->m_threadStarted.signal();
        return 1;
    }

    displayLayoutManager->m_mutex.lock();
    displayLayoutManager->m_trackWindow = display->createWindow();
    VEK_ASSERT(displayLayoutManager->m_trackWindow != NULL);
    IWindow* window = displayLayoutManager->m_trackWindow;
    vek_prepareTrackWindow(window, String::format("DisplayLayoutManagerWindow%u", takeTrackWindowNumber()),
                           "DisplayLayoutManagerWindow");
    window->setDisplayLayoutChangedCallback(&XlibDisplayLayoutManager::eventDisplayLayoutChange);
    window->setUserData(String(kUserDataName), displayLayoutManager);
    if (!window->start()) {
        VEK_LOG_WARN("Unable to start the track window");
    }
    displayLayoutManager->m_mutex.unlock();
    displayLayoutManager->m_threadStarted.signal();

    while (displayLayoutManager->m_stopThread.load() == 0) {
        if (display->handleEvents()) {
            vek_sleepMicroseconds(kPollMicroseconds);
        } else {
            exchange(displayLayoutManager->m_stopThread.m_value, 1u);
        }
    }

    displayLayoutManager->m_mutex.lock();
    displayLayoutManager->m_trackWindow->release();
    displayLayoutManager->m_trackWindow = nullptr;
    displayLayoutManager->m_mutex.unlock();
    display->release();
    return 0;
}

void XlibDisplayLayoutManager::eventDisplayLayoutChange(IWindow* p_window)
{
    XlibDisplayLayoutManager* displayLayoutManager =
        p_window != nullptr ? static_cast<XlibDisplayLayoutManager*>(p_window->getUserData(String(kUserDataName)))
                            : nullptr;
    VEK_ASSERT(displayLayoutManager != NULL);
    displayLayoutManager->getDisplayLayoutManagerReserved()->setDisplayLayoutChanged(1);
    vek_sleepMicroseconds(kCallbackDelayMicroseconds);
    DisplayLayoutChangedCallback callback = displayLayoutManager->m_displayLayoutChangedCallback;
    if (callback != nullptr) {
        callback(displayLayoutManager);
    }
}

bool_t XlibDisplayLayoutManager::getDisplayLayout(DisplayLayout& p_layout) const
{
    DisplayLayoutManagerReserved* part = const_cast<XlibDisplayLayoutManager*>(this)->getDisplayLayoutManagerReserved();
    if (!part->isDisplayLayoutChanged()) {
        return DisplayLayoutManager::getDisplayLayout(p_layout);
    }
    m_mutex.lock();
    if (m_trackWindow == nullptr) {
        VEK_LOG_WARN("Cannot get display layout with NULL track window");
        m_mutex.unlock();
        return 0;
    }
    VEK_ASSERT(m_systemDisplay != NULL);
    Display* display = reinterpret_cast<Display*>(m_systemDisplay->getOSDisplay());
    if (display == nullptr || vek_isX11ConnectionLost(display)) {
        VEK_LOG_WARN("Cannot get display layout without a valid X display");
        m_mutex.unlock();
        return 0;
    }
    DisplayLayout layout;
    if (!vek_enumerateXRandRDisplayLayout(display, layout)) {
        VEK_LOG_WARN("Unable to get screen resources");
        m_mutex.unlock();
        return 0;
    }
    m_mutex.unlock();
    part->setDisplayLayoutChanged(0);
    part->setDisplayLayout(layout);
    return DisplayLayoutManager::getDisplayLayout(p_layout);
}

bool_t XlibDisplayLayoutManager::changeDisplayLayout(const DisplayLayout& p_layout,
                                                     ChangeDisplayLayoutErrorTypeEnum* p_error)
{
    ChangeDisplayLayoutErrorTypeEnum error = VEK_CHANGE_DISPLAY_LAYOUT_ERROR_FAILED;
    bool_t result = 0;
    m_mutex.lock();
    if (m_trackWindow == nullptr) {
        VEK_LOG_WARN("Cannot get display layout with NULL track window");
    } else {
        VEK_ASSERT(m_systemDisplay != NULL);
        Display* display = reinterpret_cast<Display*>(m_systemDisplay->getOSDisplay());
        if (display == nullptr || vek_isX11ConnectionLost(display)) {
            VEK_LOG_WARN("Cannot get display layout without a valid X display");
        } else {
            switch (vek_changeXRandRLayout(display, p_layout)) {
            case VEK_XRANDR_LAYOUT_CHANGE_APPLIED:
                getDisplayLayoutManagerReserved()->setDisplayLayoutChanged(1);
                error = VEK_CHANGE_DISPLAY_LAYOUT_ERROR_NONE;
                result = 1;
                break;
            case VEK_XRANDR_LAYOUT_CHANGE_NO_RESOURCES:
                VEK_LOG_WARN("Unable to get screen resources");
                break;
            case VEK_XRANDR_LAYOUT_CHANGE_NO_VALID_MODE:
                VEK_LOG_WARN("Unable to find a valid mode for setting crtc");
                error = VEK_CHANGE_DISPLAY_LAYOUT_ERROR_NO_VALID_MODE;
                break;
            case VEK_XRANDR_LAYOUT_CHANGE_REFUSED:
                VEK_LOG_WARN("Unable to change screen resolution");
                break;
            }
        }
    }
    if (p_error != nullptr) {
        *p_error = error;
    }
    m_mutex.unlock();
    return result;
}

}  // namespace vek
