#include "vek_common/threads/vek_thread_pool.h"

#include "vek_common/base/vek_log.h"

#include <cerrno>

namespace {

// Semaphore wait that carries on through signal interruptions, so that a
// wake-up always means a unit was taken.
void vek_threadPoolTakeUnit(vek::Semaphore& p_semaphore)
{
    while (p_semaphore.wait() != 0 && errno == EINTR) {
    }
}

}  // namespace

namespace vek {

ThreadPool::ThreadPool(uint32_t p_workerCount)
    : m_mainThread(nullptr),
      m_mainThreadStopRequest(0),
      m_taskSemaphore(0),
      m_capacitySemaphore(0),
      m_waitState(0),
      m_waitSemaphore(0)
{
    for (uint32_t i = 0; i < p_workerCount; ++i) {
        Thread* thread = new Thread();
        WorkingThreadData* worker = new WorkingThreadData(this, thread);
        thread->start(&ThreadPool::threadFunction, worker, 0);
        if (thread->getID() == 0) {
            VEK_LOG_WARN("Unable to start ThreadPool worker thread %u of %u", i + 1, p_workerCount);
            delete thread;
            delete worker;
            continue;
        }
        m_capacitySemaphore.post();
        m_workers.pushBack(worker);
    }
}

ThreadPool::~ThreadPool()
{
    m_controlMutex.lock();
    Thread* dispatcher = m_mainThread;
    if (dispatcher != nullptr) {
        exchange(m_mainThreadStopRequest.m_value, 1u);
        m_taskSemaphore.post();
        dispatcher->join(nullptr);
        delete dispatcher;
        __atomic_store_n(&m_mainThread, nullptr, __ATOMIC_SEQ_CST);
    }
    m_controlMutex.unlock();

    for (List<WorkingThreadData*>::iterator it = m_workers.begin(); it != m_workers.end(); ++it) {
        VEK_ASSERT(*it != NULL);
        WorkingThreadData* worker = *it;
        exchange(worker->m_stopRequest.m_value, 1u);
        worker->m_wakeUpSemaphore.post();
        worker->m_thread->join(nullptr);
        delete worker->m_thread;
        // A worker that ended right after a task may not have seen a task
        // handed to it just before the dispatcher stopped.
        ThreadTask* unrun = worker->m_task;
        worker->m_task = nullptr;
        if (unrun != nullptr) {
            unrun->release();
        }
        delete worker;
    }
    m_workers.clear();

    // The tasks are released outside the lock: their data may run any code.
    List<ThreadTask*> discarded;
    m_taskMutex.lock();
    for (List<ThreadTask*>::iterator it2 = m_taskQueue.begin(); it2 != m_taskQueue.end(); ++it2) {
        VEK_ASSERT(*it2 != NULL);
    }
    discarded.swap(m_taskQueue);
    m_taskMutex.unlock();
    for (List<ThreadTask*>::iterator it = discarded.begin(); it != discarded.end(); ++it) {
        (*it)->release();
    }
}

void ThreadPool::pushTask(ThreadTask* p_task)
{
    VEK_ASSERT(p_task != NULL);
    // The wait state is re-armed under the task mutex, so a worker that
    // finds the queue empty cannot report a drain between the two steps.
    m_taskMutex.lock();
    m_waitMutex.lock();
    if (m_waitState != 0) {
        if (m_waitState == 1) {
            m_waitSemaphore.timedWait(0);
        }
        m_waitState = 0;
    }
    m_waitMutex.unlock();
    p_task->addRef();
    m_taskQueue.pushBack(p_task);
    m_taskSemaphore.post();
    m_taskMutex.unlock();
}

void ThreadPool::addTask(void (*p_function)(ThreadData* p_data, ThreadPool* p_pool), ThreadData* p_data,
                         bool_t p_reserved)
{
    ThreadTask* task = new ThreadTask(p_function, p_data, p_reserved);
    pushTask(task);
    task->release();
}

bool_t ThreadPool::start()
{
    m_controlMutex.lock();
    if (m_mainThread != nullptr) {
        m_controlMutex.unlock();
        VEK_LOG_WARN("ThreadPool is already started");
        return 0;
    }
    Thread* dispatcher = new Thread();
    dispatcher->start(&ThreadPool::mainThreadFunction, this, 0);
    if (dispatcher->getID() == 0) {
        delete dispatcher;
        m_controlMutex.unlock();
        VEK_LOG_WARN("Unable to start ThreadPool dispatcher thread");
        return 0;
    }
    __atomic_store_n(&m_mainThread, dispatcher, __ATOMIC_SEQ_CST);
    m_controlMutex.unlock();
    return 1;
}

bool_t ThreadPool::stop()
{
    m_controlMutex.lock();
    Thread* dispatcher = m_mainThread;
    if (dispatcher == nullptr) {
        m_controlMutex.unlock();
        VEK_LOG_WARN("ThreadPool is not started yet");
        return 0;
    }
    exchange(m_mainThreadStopRequest.m_value, 1u);
    m_taskSemaphore.post();
    dispatcher->join(nullptr);
    delete dispatcher;
    __atomic_store_n(&m_mainThread, nullptr, __ATOMIC_SEQ_CST);
    exchange(m_mainThreadStopRequest.m_value, 0u);
    m_controlMutex.unlock();

    m_waitMutex.lock();
    if (m_waitState == 1) {
        m_waitSemaphore.timedWait(0);
    }
    m_waitState = 0;
    m_waitMutex.unlock();
    return 1;
}

bool_t ThreadPool::wait(uint32_t p_milliseconds, bool_t p_stop)
{
    if (!isStarted()) {
        VEK_LOG_WARN("ThreadPool is not started yet");
        return 0;
    }
    m_waitMutex.lock();
    uint32_t state = m_waitState;
    m_waitMutex.unlock();
    if (state != 2) {
        if (!m_waitSemaphore.timedWait(p_milliseconds)) {
            return 0;
        }
        m_waitMutex.lock();
        if (m_waitState == 1) {
            m_waitState = 2;
        }
        m_waitMutex.unlock();
    }
    if (p_stop) {
        stop();
    }
    return 1;
}

bool_t ThreadPool::waitForCapacity(uint32_t p_milliseconds)
{
    if (!isStarted()) {
        VEK_LOG_WARN("ThreadPool is not started yet");
        return 0;
    }
    return m_capacitySemaphore.timedWait(p_milliseconds);
}

uint32_t ThreadPool::mainThreadFunction(void* p_arg)
{
    VEK_ASSERT(p_arg != NULL);
    ThreadPool* pool = static_cast<ThreadPool*>(p_arg);
    if (pool->m_mainThreadStopRequest.load() != 0) {
        return 1;
    }
    for (;;) {
        vek_threadPoolTakeUnit(pool->m_taskSemaphore);
        if (pool->m_mainThreadStopRequest.load() == 1) {
            break;
        }
        // One wake-up hands out as many tasks as there are idle workers.
        pool->m_taskMutex.lock();
        for (List<WorkingThreadData*>::iterator it = pool->m_workers.begin(); it != pool->m_workers.end(); ++it) {
            VEK_ASSERT(*it != NULL);
            WorkingThreadData* worker = *it;
            worker->m_mutex.lock();
            if (worker->m_task == nullptr && !pool->m_taskQueue.isEmpty()) {
                ThreadTask* task = pool->m_taskQueue.front();
                VEK_ASSERT(task != NULL);
                if (!task->m_reserved && !pool->m_capacitySemaphore.timedWait(0)) {
                    VEK_LOG_WARN("Blocked semaphore with available threads. It should never happen");
                }
                pool->m_taskQueue.popFront();
                worker->m_task = task;
                worker->m_wakeUpSemaphore.post();
            }
            worker->m_mutex.unlock();
        }
        pool->m_taskMutex.unlock();
        if (pool->m_mainThreadStopRequest.load() != 0) {
            break;
        }
    }
    return 1;
}

uint32_t ThreadPool::threadFunction(void* p_arg)
{
    VEK_ASSERT(p_arg != NULL);
    WorkingThreadData* data = static_cast<WorkingThreadData*>(p_arg);
    VEK_ASSERT(data->m_threadPool != NULL);
    VEK_ASSERT(data->m_thread != NULL);
    ThreadPool* pool = data->m_threadPool;
    if (data->m_stopRequest.load() != 0) {
        return 1;
    }
    for (;;) {
        vek_threadPoolTakeUnit(data->m_wakeUpSemaphore);
        if (data->m_stopRequest.load() == 1) {
            // A task handed out but not begun is given up unrun.
            data->m_mutex.lock();
            ThreadTask* unrun = data->m_task;
            data->m_task = nullptr;
            data->m_mutex.unlock();
            if (unrun != nullptr) {
                unrun->release();
            }
            break;
        }

        data->m_mutex.lock();
        VEK_ASSERT(data->m_task != NULL);
        ThreadTask* task = data->m_task;
        data->m_mutex.unlock();

        if (task->m_function != nullptr) {
            task->m_function(task->m_data, pool);
        }

        // The worker turns idle and its capacity unit comes back in one step
        // under its mutex: the dispatcher, which checks m_task under the same
        // mutex, can never hand it a task before that unit exists.
        data->m_mutex.lock();
        data->m_task = nullptr;
        pool->m_capacitySemaphore.post();
        data->m_mutex.unlock();
        task->release();

        pool->m_taskMutex.lock();
        pool->m_waitMutex.lock();
        if (pool->m_taskQueue.isEmpty() && pool->m_waitState == 0) {
            pool->m_waitState = 1;
            pool->m_waitSemaphore.post();
        }
        pool->m_waitMutex.unlock();
        pool->m_taskMutex.unlock();

        if (data->m_stopRequest.load() != 0) {
            break;
        }
    }
    return 1;
}

}  // namespace vek
