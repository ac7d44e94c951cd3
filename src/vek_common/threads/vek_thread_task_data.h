// The record of one threaded TaskQueue task while its thread exists.
#ifndef VEK_COMMON_THREADS_VEK_THREAD_TASK_DATA_H
#define VEK_COMMON_THREADS_VEK_THREAD_TASK_DATA_H

#include "vek_common/base/vek_atomic.h"
#include "vek_common/threads/vek_async_task.h"
#include "vek_common/threads/vek_threading.h"

namespace vek {

class TaskQueue;

// Holds one reference on the task and owns the thread object; the queue
// joins the thread before deleting the record. m_finished turns 1 once the
// callback returned.
class ThreadTaskData {
public:
    ThreadTaskData(AsyncTask* p_task, TaskQueue* p_taskQueue, Thread* p_thread);
    // Gives up the task and deletes the thread object without joining.
    virtual ~ThreadTaskData();

    ThreadTaskData(const ThreadTaskData&) = delete;
    ThreadTaskData& operator=(const ThreadTaskData&) = delete;

    AsyncTask* m_task;
    TaskQueue* m_taskQueue;
    Thread* m_thread;
    Atomic<uint32_t> m_finished;
};

}  // namespace vek

#endif
