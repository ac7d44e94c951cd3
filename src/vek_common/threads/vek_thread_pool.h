// Fixed set of worker threads fed by one dispatcher thread.
#ifndef VEK_COMMON_THREADS_VEK_THREAD_POOL_H
#define VEK_COMMON_THREADS_VEK_THREAD_POOL_H

#include "vek_common/base/vek_atomic.h"
#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/threads/vek_thread_data.h"
#include "vek_common/threads/vek_thread_task.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_common/threads/vek_working_thread_data.h"

namespace vek {

// The workers start with the pool and run until it is destroyed; the
// dispatcher runs between start and stop and hands queued tasks, oldest
// first, to idle workers each time the task semaphore wakes it (one unit per
// queued task). A worker that finishes does not wake the dispatcher, so a task
// queued while every worker is busy waits for the next queued task. Callers
// therefore reserve an idle worker with waitForCapacity before queueing each
// task with reserved = true.
//
// A task's function runs with no pool lock held and may call pushTask,
// addTask, waitForCapacity or stop of its own pool, but must not destroy it.
class ThreadPool : public RefCountedData {
public:
    // Starts p_workerCount worker threads; a worker whose thread cannot be
    // created is left out (it never counts as capacity).
    explicit ThreadPool(uint32_t p_workerCount);
    // Stops the dispatcher, lets running tasks finish, joins every worker and
    // releases the tasks that never ran.
    ~ThreadPool() override;

    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Queues the task (taking a reference) whether or not the pool is started.
    virtual void pushTask(ThreadTask* p_task);
    // Queues a new task made of the three values; the queue holds its only reference.
    virtual void addTask(void (*p_function)(ThreadData* p_data, ThreadPool* p_pool), ThreadData* p_data,
                         bool_t p_reserved);
    // Starts the dispatcher; false when already started or when its thread
    // cannot be created.
    virtual bool_t start();
    // Joins the dispatcher; workers keep running and queued tasks stay queued.
    virtual bool_t stop();
    // Waits until a worker finished a task and found the queue empty (other
    // workers may still be running). True at once when that was already
    // reported and nothing was queued since. Stops the pool afterwards when
    // p_stop is set; a time-out returns false and stops nothing.
    virtual bool_t wait(uint32_t p_milliseconds, bool_t p_stop);
    // Reserves one idle worker for the next task queued with reserved = true.
    virtual bool_t waitForCapacity(uint32_t p_milliseconds);

protected:
    static uint32_t mainThreadFunction(void* p_arg);
    static uint32_t threadFunction(void* p_arg);

    bool_t isStarted() const { return __atomic_load_n(&m_mainThread, __ATOMIC_SEQ_CST) != nullptr; }

    // The dispatcher; null while the pool is not started.
    Thread* m_mainThread;
    Atomic<uint32_t> m_mainThreadStopRequest;
    // One reference per queued task, oldest first.
    List<ThreadTask*> m_taskQueue;
    Semaphore m_taskSemaphore;
    Mutex m_taskMutex;
    // Fixed after construction.
    List<WorkingThreadData*> m_workers;
    // Idle workers that nobody has reserved.
    Semaphore m_capacitySemaphore;
    // 0 armed, 1 drained and signalled, 2 drained and the signal taken by a waiter.
    uint32_t m_waitState;
    Semaphore m_waitSemaphore;
    Mutex m_waitMutex;
    // Serialises start, stop and destruction, which a task may call too.
    Mutex m_controlMutex;
};

}  // namespace vek

#endif
