// Queue of asynchronous tasks drained by its owner's loop.
#ifndef VEK_COMMON_THREADS_VEK_TASK_QUEUE_H
#define VEK_COMMON_THREADS_VEK_TASK_QUEUE_H

#include "vek_common/base/vek_atomic.h"
#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/threads/vek_async_data.h"
#include "vek_common/threads/vek_async_task.h"
#include "vek_common/threads/vek_thread_task_data.h"
#include "vek_common/threads/vek_threading.h"

namespace vek {

// Any thread may queue tasks; the owner runs them with iterate (one task) or
// flushAll (every task queued at that moment), on its own thread or, for
// threaded tasks, on a thread started for the task and joined by a later
// iterate, flushAll or clear. Delayed tasks are moved to the queue, in
// queueing order, by a polling thread that the first delayed task starts.
//
// Callbacks run with no queue lock held and may queue further tasks. clear
// and the destructor join every thread of the queue, so they must not be
// called from a threaded task's callback.
class TaskQueue : public RefCountedData {
public:
    TaskQueue();
    // Runs clear.
    ~TaskQueue() override;

    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    // Queues the task, taking a reference; the caller keeps its own.
    virtual void pushTask(AsyncTask* p_task);
    // Queues a new task made of the four values; the queue holds its only reference.
    virtual void addTask(void (*p_asyncCallback)(AsyncData* p_data, TaskQueue* p_queue), AsyncData* p_data,
                         bool_t p_threaded, uint64_t p_delay);
    // Runs at most one task, waiting up to p_milliseconds for one; true when
    // nothing came. False when the queue was inconsistent or a threaded
    // task's thread could not be created.
    virtual bool_t iterate(uint32_t p_milliseconds);
    // Waits up to p_milliseconds for a task, then runs every task queued at
    // that moment, in order; false as iterate, the batch still runs.
    virtual bool_t flushAll(uint32_t p_milliseconds);
    // Stops the delayed-task thread, discards queued and delayed tasks
    // without running them and joins every task thread (a running callback
    // finishes first).
    virtual void clear();

    // Joins and deletes the records of task threads whose callback returned.
    void updatePendingThreads();

protected:
    static uint32_t threadFunction(void* p_arg);
    static uint32_t delayedThreadFunction(void* p_arg);

    // Runs or starts one task taken from the queue; false when a threaded
    // task's thread could not be created (the task is then dropped).
    bool_t runTask(AsyncTask* p_task);

    // One reference per task, oldest first; the semaphore has one unit per task.
    List<AsyncTask*> m_taskQueue;
    Mutex m_taskMutex;
    Semaphore m_taskSemaphore;
    Mutex m_threadMutex;
    // In start order.
    List<ThreadTaskData*> m_taskThreads;
    Atomic<uint32_t> m_delayedThreadStopRequest;
    // Null until the first delayed task and after clear.
    Thread* m_delayedThread;
    Mutex m_delayedThreadMutex;
    // One reference per task, in queueing order.
    List<AsyncTask*> m_delayedTasks;
    Mutex m_delayedMutex;
};

}  // namespace vek

#endif
