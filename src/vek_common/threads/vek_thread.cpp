#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/threads/vek_threading.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

int32_t g_mainThreadID = 0;

}  // namespace

namespace vek {

Thread::Thread()
    : m_handle(0),
      m_id(0),
      m_function(nullptr),
      m_argument(nullptr),
      m_runningCount(0),
      m_detached(0)
{
}

void Thread::start(uint32_t (*p_function)(void*), void* p_argument, bool_t p_detached)
{
    if (m_handle != 0) {
        VEK_LOG_WARN("Thread is already started");
        return;
    }
    if (p_function == nullptr) {
        VEK_LOG_WARN("Cannot start thread with NULL function");
        return;
    }
    m_function = p_function;
    m_argument = p_argument;
    m_detached = p_detached;

    if (p_detached) {
        // From here on the object belongs to the new thread, which records its
        // own handle and id before running the function: nothing below may
        // touch *this once the thread exists.
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
        pthread_t handle;
        int result = pthread_create(&handle, &attributes, &Thread::entry, this);
        pthread_attr_destroy(&attributes);
        if (result != 0) {
            VEK_LOG_WARN("Unable to start new thread, create failed");
        }
        return;
    }

    pthread_t handle;
    if (pthread_create(&handle, nullptr, &Thread::entry, this) != 0) {
        VEK_LOG_WARN("Unable to start new thread, create failed");
        return;
    }
    m_handle = handle;
    m_id = static_cast<uint64_t>(handle);
}

void* Thread::entry(void* p_thread)
{
    Thread* thread = static_cast<Thread*>(p_thread);
    if (thread->m_detached) {
        thread->m_handle = pthread_self();
        thread->m_id = static_cast<uint64_t>(thread->m_handle);
        increment(&thread->m_runningCount);
        thread->m_function(thread->m_argument);
        decrement(&thread->m_runningCount);
        delete thread;
        return nullptr;
    }
    uint32_t* result = static_cast<uint32_t*>(vek_allocateMemoryOrAbort(sizeof(uint32_t)));
    increment(&thread->m_runningCount);
    *result = thread->m_function(thread->m_argument);
    decrement(&thread->m_runningCount);
    return result;
}

bool_t Thread::join(uint32_t* p_result)
{
    if (m_handle == 0) {
        return 0;
    }
    void* exitValue = nullptr;
    if (pthread_join(m_handle, &exitValue) != 0) {
        return 0;
    }
    if (exitValue != nullptr) {
        if (p_result != nullptr) {
            *p_result = *static_cast<uint32_t*>(exitValue);
        }
        vek_freeMemory(exitValue);
    }
    return 1;
}

bool_t Thread::isRunning() const
{
    return __atomic_load_n(&m_runningCount, __ATOMIC_SEQ_CST) != 0;
}

}  // namespace vek

long vek_getCurrentThreadID()
{
    return syscall(SYS_gettid);
}

void vek_setMainThreadID(int32_t p_threadID)
{
    g_mainThreadID = p_threadID;
}

int32_t vek_getMainThreadID()
{
    return g_mainThreadID;
}

bool_t vek_yieldThread()
{
    return sched_yield() == 0;
}
