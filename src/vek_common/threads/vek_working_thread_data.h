// The record of one ThreadPool worker.
#ifndef VEK_COMMON_THREADS_VEK_WORKING_THREAD_DATA_H
#define VEK_COMMON_THREADS_VEK_WORKING_THREAD_DATA_H

#include "vek_common/base/vek_atomic.h"
#include "vek_common/threads/vek_thread_task.h"
#include "vek_common/threads/vek_threading.h"

namespace vek {

class ThreadPool;

// Owned by the pool. m_task is the task handed to the worker (one reference)
// or null while the worker is idle; m_mutex guards it. The wake-up semaphore
// gets one unit per handed-out task and one per stop request.
class WorkingThreadData {
public:
    WorkingThreadData(ThreadPool* p_threadPool, Thread* p_thread)
        : m_task(nullptr),
          m_threadPool(p_threadPool),
          m_thread(p_thread),
          m_stopRequest(0),
          m_wakeUpSemaphore(0)
    {
    }

    WorkingThreadData(const WorkingThreadData&) = delete;
    WorkingThreadData& operator=(const WorkingThreadData&) = delete;

    ThreadTask* m_task;
    ThreadPool* m_threadPool;
    Thread* m_thread;
    Atomic<uint32_t> m_stopRequest;
    Mutex m_mutex;
    Semaphore m_wakeUpSemaphore;
};

}  // namespace vek

#endif
