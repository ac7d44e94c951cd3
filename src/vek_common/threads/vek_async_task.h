// One task of a TaskQueue.
#ifndef VEK_COMMON_THREADS_VEK_ASYNC_TASK_H
#define VEK_COMMON_THREADS_VEK_ASYNC_TASK_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/threads/vek_async_data.h"

namespace vek {

class TaskQueue;

// A callback with its data (the task holds one reference on it for its whole
// life). A threaded task runs on a thread of its own; a delayed one (delay in
// microseconds) waits in the queue's delayed list until the delay has passed,
// after which its delay reads 0.
class AsyncTask final : public RefCountedData {
public:
    AsyncTask(void (*p_asyncCallback)(AsyncData* p_data, TaskQueue* p_queue), AsyncData* p_data, bool_t p_threaded,
              uint64_t p_delay)
        : m_asyncCallback(p_asyncCallback),
          m_data(p_data),
          m_threaded(p_threaded),
          m_delay(p_delay),
          m_enqueueTime(0)
    {
        if (m_data != nullptr) {
            m_data->addRef();
        }
    }

    ~AsyncTask() override
    {
        if (m_data != nullptr) {
            m_data->release();
        }
    }

    AsyncTask(const AsyncTask&) = delete;
    AsyncTask& operator=(const AsyncTask&) = delete;

    // May be null: the task then does nothing.
    void (*m_asyncCallback)(AsyncData* p_data, TaskQueue* p_queue);
    AsyncData* m_data;
    bool_t m_threaded;
    uint64_t m_delay;
    // Monotonic nanoseconds at which the task entered the delayed list.
    uint64_t m_enqueueTime;
};

}  // namespace vek

#endif
