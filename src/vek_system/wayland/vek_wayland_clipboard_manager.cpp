#include "vek_system/wayland/vek_wayland_clipboard_manager.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_system/display/vek_track_window_thread.h"

namespace vek {

namespace {

const char* const kClipboardManagerName = "WaylandClipboardManager";
constexpr uint32_t kClipboardPollMicroseconds = 20000;

// The number of the next track window of the process: 1, 2, 3, ... (the
// Xlib managers number theirs apart).
uint32_t takeClipboardWindowNumber()
{
    static Atomic<uint32_t> s_counter(1);
    return fetchAdd(s_counter.m_value, 1u);
}

// A new X11 display, made by its class name, or null.
ISystemDisplay* createClipboardX11Display()
{
    IObject* object = vek_createObjectFromName(String("X11SystemDisplay"));
    ISystemDisplay* display = dynamic_cast<ISystemDisplay*>(object);
    if (display == nullptr && object != nullptr) {
        object->release();
    }
    return display;
}

}  // namespace

WaylandClipboardManager::WaylandClipboardManager() : ClipboardManager(), m_trackWindow(nullptr), m_thread(nullptr)
{
    init_Backwards();
}

WaylandClipboardManager::~WaylandClipboardManager()
{
    release_Backwards();
}

VEK_DEFINE_CLASS_IDENTITY(WaylandClipboardManager, ClipboardManager, VEK_WAYLAND_CLIPBOARD_MANAGER_CLASS_GUID)
VEK_DEFINE_CLASS_CLEAR(WaylandClipboardManager, ClipboardManager)

void WaylandClipboardManager::init_Backwards()
{
    m_trackWindow = nullptr;
    m_thread = nullptr;
    exchange(m_stopThread.m_value, 0u);
    exchange(m_clipboardChanges.m_value, 0u);
}

// The stop step.
void WaylandClipboardManager::release_Backwards()
{
    vek_stopTrackWindowThread(m_thread, m_stopThread, m_trackWindow);
}

const String& WaylandClipboardManager::getImplementationName()
{
    static const String s_name("wayland");
    return s_name;
}

uint32_t WaylandClipboardManager::getImplementationFlags()
{
    return 0;
}

uint32_t WaylandClipboardManager::getSystemDisplayType()
{
    return 3;
}

bool_t WaylandClipboardManager::isSupported()
{
    return 1;
}

bool_t WaylandClipboardManager::start()
{
    if (m_thread != nullptr) {
        VEK_LOG_WARN("Clipboard manager already started");
        return 0;
    }
    m_thread = new Thread();
    m_thread->start(&WaylandClipboardManager::threadFunc, this, 0);
    m_threadStarted.wait();
    m_mutex.lock();
    const bool_t running = m_trackWindow != nullptr;
    m_mutex.unlock();
    if (running) {
        return 1;
    }
    // The thread has ended (it logged why).
    m_thread->join(nullptr);
    delete m_thread;
    m_thread = nullptr;
    exchange(m_stopThread.m_value, 0u);
    return 0;
}

uint32_t WaylandClipboardManager::threadFunc(void* p_manager)
{
    WaylandClipboardManager* clipboardManager = static_cast<WaylandClipboardManager*>(p_manager);
    VEK_ASSERT(clipboardManager != NULL);
    ISystemDisplay* display = createClipboardX11Display();
    if (display == nullptr) {
        VEK_LOG_WARN("Unable to create X11SystemDisplay for Wayland clipboard fallback");
        clipboardManager->m_threadStarted.signal();
        return 1;
    }
    if (!display->start(String(), 0)) {
        VEK_LOG_WARN("Unable to start X11 display for Wayland clipboard fallback");
        display->release();
        clipboardManager->m_threadStarted.signal();
        return 1;
    }

    clipboardManager->m_mutex.lock();
    IWindow* window = display->createWindow();
    clipboardManager->m_trackWindow = window;
    if (window == nullptr) {
        VEK_LOG_WARN("Unable to create hidden X11 clipboard tracking window for Wayland");
        clipboardManager->m_mutex.unlock();
        display->release();
        clipboardManager->m_threadStarted.signal();
        return 1;
    }
    vek_prepareClipboardTrackWindow(window, takeClipboardWindowNumber(), &WaylandClipboardManager::eventClipboardUpdate,
                                    String(kClipboardManagerName), clipboardManager);
    if (!window->start()) {
        VEK_LOG_WARN("Unable to start the track window");
        window->release();
        clipboardManager->m_trackWindow = nullptr;
        clipboardManager->m_mutex.unlock();
        display->release();
        clipboardManager->m_threadStarted.signal();
        return 1;
    }
    clipboardManager->m_mutex.unlock();
    clipboardManager->m_threadStarted.signal();

    vek_pumpClipboardTrackWindow(display, clipboardManager->m_mutex, clipboardManager->m_stopThread,
                                 clipboardManager->m_trackWindow, kClipboardPollMicroseconds,
                                 &WaylandClipboardManager::deliverClipboardChangesOf, clipboardManager);
    return 0;
}

void WaylandClipboardManager::eventClipboardUpdate(IWindow* p_window)
{
    void* named = p_window != nullptr ? p_window->getUserData(String(kClipboardManagerName)) : nullptr;
    WaylandClipboardManager* clipboardManager = static_cast<WaylandClipboardManager*>(named);
    VEK_ASSERT(clipboardManager != NULL);
    fetchAdd(clipboardManager->m_clipboardChanges.m_value, 1u);
}

void WaylandClipboardManager::deliverClipboardChangesOf(void* p_manager)
{
    static_cast<WaylandClipboardManager*>(p_manager)->deliverClipboardChanges();
}

// A change without a callback is dropped. The callback is read under the
// mutex and called without it.
void WaylandClipboardManager::deliverClipboardChanges()
{
    uint32_t changes = exchange(m_clipboardChanges.m_value, 0u);
    if (changes == 0) {
        return;
    }
    m_mutex.lock();
    ClipboardUpdateCallback callback = m_clipboardUpdateCallback;
    m_mutex.unlock();
    for (; changes > 0 && callback != nullptr; --changes) {
        callback(this);
    }
}

#define VEK_WAYLAND_CLIPBOARD_FORWARD(p_ret, p_name, p_params, p_args, p_qual) \
    VEK_DEFINE_TRACK_WINDOW_FORWARD(WaylandClipboardManager, p_ret, p_name, p_params, p_args, p_qual)
VEK_CLIPBOARD_OPERATIONS(VEK_WAYLAND_CLIPBOARD_FORWARD)
#undef VEK_WAYLAND_CLIPBOARD_FORWARD

}  // namespace vek
