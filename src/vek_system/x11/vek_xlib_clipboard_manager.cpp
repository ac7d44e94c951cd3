#include "vek_system/x11/vek_xlib_clipboard_manager.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_system_functions.h"
#include "vek_system/display/vek_track_window_thread.h"

namespace vek {

namespace {

const char* const kXlibClipboardManagerName = "XlibClipboardManager";
constexpr uint32_t kXlibClipboardPollMicroseconds = 20000;

// The number of the next track window of the process: 1, 2, 3, ... (the
// Wayland managers number theirs apart).
uint32_t takeXlibTrackWindowNumber()
{
    static Atomic<uint32_t> s_counter(1);
    return fetchAdd(s_counter.m_value, 1u);
}

}  // namespace

XlibClipboardManager::XlibClipboardManager() : ClipboardManager(), m_trackWindow(nullptr), m_thread(nullptr)
{
    init_Backwards();
}

XlibClipboardManager::~XlibClipboardManager()
{
    release_Backwards();
}

VEK_DEFINE_CLASS_IDENTITY(XlibClipboardManager, ClipboardManager, VEK_XLIB_CLIPBOARD_MANAGER_CLASS_GUID)
VEK_DEFINE_CLASS_CLEAR(XlibClipboardManager, ClipboardManager)

void XlibClipboardManager::init_Backwards()
{
    m_trackWindow = nullptr;
    m_thread = nullptr;
    exchange(m_stopThread.m_value, 0u);
    exchange(m_publishGeneration.m_value, 0u);
    exchange(m_suppressedUpdates.m_value, 0u);
    exchange(m_suppressUpdatesUntil.m_value, uint64_t(0));
    exchange(m_clipboardChanges.m_value, 0u);
}

// The shutdown step.
void XlibClipboardManager::release_Backwards()
{
    vek_stopTrackWindowThread(m_thread, m_stopThread, m_trackWindow);
}

const String& XlibClipboardManager::getImplementationName()
{
    static const String s_name("xlib");
    return s_name;
}

uint32_t XlibClipboardManager::getImplementationFlags()
{
    return 0;
}

uint32_t XlibClipboardManager::getSystemDisplayType()
{
    return 2;
}

bool_t XlibClipboardManager::isSupported()
{
    return 1;
}

bool_t XlibClipboardManager::start()
{
    if (m_thread != nullptr) {
        VEK_LOG_WARN("Clipboard manager already started");
        return 0;
    }
    startThread();
    return 1;
}

void XlibClipboardManager::restart()
{
    if (m_thread == nullptr) {
        return;
    }
    vek_stopTrackWindowThread(m_thread, m_stopThread, m_trackWindow);
    exchange(m_stopThread.m_value, 0u);
    startThread();
}

void XlibClipboardManager::startThread()
{
    m_thread = new Thread();
    m_thread->start(&XlibClipboardManager::threadFunc, this, 0);
    m_threadStarted.wait();
}

uint32_t XlibClipboardManager::threadFunc(void* p_manager)
{
    XlibClipboardManager* clipboardManager = static_cast<XlibClipboardManager*>(p_manager);
    VEK_ASSERT(clipboardManager != NULL);
    ISystemDisplay* display = vek_system_startSystemDisplay(String(), 0);
    if (display == nullptr) {
        VEK_LOG_WARN("Unable to start default display");
        clipboardManager->m_threadStarted.signal();
        return 1;
    }

    clipboardManager->m_mutex.lock();
    clipboardManager->m_trackWindow = display->createWindow();
    VEK_ASSERT(clipboardManager->m_trackWindow != NULL);
    IWindow* window = clipboardManager->m_trackWindow;
    vek_prepareClipboardTrackWindow(window, takeXlibTrackWindowNumber(), &XlibClipboardManager::eventClipboardUpdate,
                                    String(kXlibClipboardManagerName), clipboardManager);
    if (!window->start()) {
        // The window stays, unstarted: the operations reach it.
        VEK_LOG_WARN("Unable to start the track window");
    }
    clipboardManager->m_mutex.unlock();
    clipboardManager->m_threadStarted.signal();

    vek_pumpClipboardTrackWindow(display, clipboardManager->m_mutex, clipboardManager->m_stopThread,
                                 clipboardManager->m_trackWindow, kXlibClipboardPollMicroseconds,
                                 &XlibClipboardManager::deliverClipboardChangesOf, clipboardManager);
    return 0;
}

void XlibClipboardManager::eventClipboardUpdate(IWindow* p_window)
{
    void* named = p_window != nullptr ? p_window->getUserData(String(kXlibClipboardManagerName)) : nullptr;
    XlibClipboardManager* clipboardManager = static_cast<XlibClipboardManager*>(named);
    VEK_ASSERT(clipboardManager != NULL);
    fetchAdd(clipboardManager->m_clipboardChanges.m_value, 1u);
}

void XlibClipboardManager::deliverClipboardChangesOf(void* p_manager)
{
    static_cast<XlibClipboardManager*>(p_manager)->deliverClipboardChanges();
}

// Only the manager thread decrements the suppressed count (the publish
// workers raise it), so a count seen above 0 can be decremented. A change
// without a callback is dropped. The callback is read under the mutex and
// called without it.
void XlibClipboardManager::deliverClipboardChanges()
{
    uint32_t changes = exchange(m_clipboardChanges.m_value, 0u);
    if (changes == 0) {
        return;
    }
    m_mutex.lock();
    ClipboardUpdateCallback callback = m_clipboardUpdateCallback;
    m_mutex.unlock();
    for (; changes > 0; --changes) {
        const uint64_t now = vek_getMonotonicTimeNanoseconds();
        const bool_t counted = m_suppressedUpdates.load() != 0;
        if (counted || now <= m_suppressUpdatesUntil.load()) {
            if (counted) {
                decrement(m_suppressedUpdates.m_value);
            }
            VEK_LOG_INFO("X11 clipboard manager: suppress self-generated clipboard update");
            continue;
        }
        if (callback != nullptr) {
            callback(this);
        }
    }
}

#define VEK_XLIB_CLIPBOARD_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_TRACK_WINDOW_FORWARD(XlibClipboardManager, p_ret, p_name, p_params, p_args, p_qual)
VEK_CLIPBOARD_OPERATIONS_BEFORE_FILE_LIST_PUBLISH(VEK_XLIB_CLIPBOARD_FORWARD)
VEK_CLIPBOARD_OPERATIONS_AFTER_FILE_LIST_PUBLISH(VEK_XLIB_CLIPBOARD_FORWARD)
#undef VEK_XLIB_CLIPBOARD_FORWARD

}  // namespace vek
