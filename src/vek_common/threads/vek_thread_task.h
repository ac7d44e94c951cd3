// One unit of work for a ThreadPool.
#ifndef VEK_COMMON_THREADS_VEK_THREAD_TASK_H
#define VEK_COMMON_THREADS_VEK_THREAD_TASK_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/threads/vek_thread_data.h"

namespace vek {

class ThreadPool;

// A function to run on a worker with its data and the pool. The task holds
// one reference on its data for its whole life. m_reserved tells the
// dispatcher that the caller already reserved an idle worker with
// ThreadPool::waitForCapacity.
class ThreadTask final : public RefCountedData {
public:
    ThreadTask(void (*p_function)(ThreadData* p_data, ThreadPool* p_pool), ThreadData* p_data, bool_t p_reserved)
        : m_function(p_function),
          m_data(p_data),
          m_reserved(p_reserved)
    {
        if (m_data != nullptr) {
            m_data->addRef();
        }
    }

    ~ThreadTask() override
    {
        if (m_data != nullptr) {
            m_data->release();
        }
    }

    ThreadTask(const ThreadTask&) = delete;
    ThreadTask& operator=(const ThreadTask&) = delete;

    // May be null: the task then does nothing.
    void (*m_function)(ThreadData* p_data, ThreadPool* p_pool);
    ThreadData* m_data;
    bool_t m_reserved;
};

}  // namespace vek

#endif
