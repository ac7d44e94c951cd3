#include "vek_common/threads/vek_task_queue.h"

#include "vek_common/base/vek_log.h"

namespace vek {

ThreadTaskData::ThreadTaskData(AsyncTask* p_task, TaskQueue* p_taskQueue, Thread* p_thread)
    : m_task(p_task),
      m_taskQueue(p_taskQueue),
      m_thread(p_thread),
      m_finished(0)
{
    VEK_ASSERT(p_task != NULL);
    m_task->addRef();
}

ThreadTaskData::~ThreadTaskData()
{
    VEK_ASSERT(m_task != NULL);
    VEK_ASSERT(m_thread != NULL);
    m_task->release();
    delete m_thread;
}

TaskQueue::TaskQueue()
    : m_taskSemaphore(0),
      m_delayedThreadStopRequest(0),
      m_delayedThread(nullptr)
{
}

TaskQueue::~TaskQueue()
{
    TaskQueue::clear();
}

void TaskQueue::pushTask(AsyncTask* p_task)
{
    VEK_ASSERT(p_task != NULL);
    if (p_task->m_delay != 0) {
        m_delayedThreadMutex.lock();
        if (m_delayedThread == nullptr) {
            Thread* thread = new Thread();
            thread->start(&TaskQueue::delayedThreadFunction, this, 0);
            if (thread->getID() != 0) {
                m_delayedThread = thread;
            } else {
                // The task still waits in the delayed list; the next delayed
                // task tries to start the thread again.
                delete thread;
                VEK_LOG_WARN("Unable to start delayed task thread");
            }
        }
        m_delayedThreadMutex.unlock();

        m_delayedMutex.lock();
        p_task->m_enqueueTime = vek_getMonotonicTimeNanoseconds();
        p_task->addRef();
        m_delayedTasks.pushBack(p_task);
        m_delayedMutex.unlock();
        return;
    }
    m_taskMutex.lock();
    p_task->addRef();
    m_taskQueue.pushBack(p_task);
    m_taskSemaphore.post();
    m_taskMutex.unlock();
}

void TaskQueue::addTask(void (*p_asyncCallback)(AsyncData* p_data, TaskQueue* p_queue), AsyncData* p_data,
                        bool_t p_threaded, uint64_t p_delay)
{
    AsyncTask* task = new AsyncTask(p_asyncCallback, p_data, p_threaded, p_delay);
    pushTask(task);
    task->release();
}

bool_t TaskQueue::iterate(uint32_t p_milliseconds)
{
    if (!m_taskSemaphore.timedWait(p_milliseconds)) {
        return 1;
    }
    m_taskMutex.lock();
    if (m_taskQueue.isEmpty()) {
        VEK_LOG_WARN("Task queue is empty, it should never happen");
        m_taskMutex.unlock();
        return 0;
    }
    AsyncTask* task = m_taskQueue.front();
    m_taskQueue.popFront();
    m_taskMutex.unlock();

    updatePendingThreads();
    VEK_ASSERT(task != NULL);
    bool_t result = runTask(task);
    task->release();
    return result;
}

bool_t TaskQueue::flushAll(uint32_t p_milliseconds)
{
    if (!m_taskSemaphore.timedWait(p_milliseconds)) {
        return 1;
    }
    bool_t result = 1;
    List<AsyncTask*> batch;
    m_taskMutex.lock();
    bool_t first = 1;
    while (!m_taskQueue.isEmpty()) {
        batch.pushBack(m_taskQueue.front());
        m_taskQueue.popFront();
        // The first task's unit was taken by the wait above.
        if (!first && !m_taskSemaphore.timedWait(0)) {
            VEK_LOG_WARN("Not enough signals for task queue, it should never happen");
            result = 0;
            break;
        }
        first = 0;
    }
    m_taskMutex.unlock();

    if (batch.isEmpty()) {
        VEK_LOG_WARN("Task queue is empty, it should never happen");
        return 0;
    }
    updatePendingThreads();
    for (List<AsyncTask*>::iterator it = batch.begin(); it != batch.end(); ++it) {
        VEK_ASSERT(*it != NULL);
        if (!runTask(*it)) {
            result = 0;
        }
        (*it)->release();
    }
    return result;
}

void TaskQueue::clear()
{
    m_delayedThreadMutex.lock();
    if (m_delayedThread != nullptr) {
        exchange(m_delayedThreadStopRequest.m_value, 1u);
        m_delayedThread->join(nullptr);
        exchange(m_delayedThreadStopRequest.m_value, 0u);
        delete m_delayedThread;
        m_delayedThread = nullptr;
    }
    m_delayedThreadMutex.unlock();

    // Discarded tasks are released outside the locks: their data may run any
    // code, including queueing new tasks.
    List<AsyncTask*> discarded;
    m_delayedMutex.lock();
    for (List<AsyncTask*>::iterator it = m_delayedTasks.begin(); it != m_delayedTasks.end(); ++it) {
        VEK_ASSERT(*it != NULL);
    }
    discarded.swap(m_delayedTasks);
    m_delayedMutex.unlock();
    for (List<AsyncTask*>::iterator it = discarded.begin(); it != discarded.end(); ++it) {
        (*it)->release();
    }
    discarded.clear();

    m_threadMutex.lock();
    for (List<ThreadTaskData*>::iterator it2 = m_taskThreads.begin(); it2 != m_taskThreads.end(); ++it2) {
        VEK_ASSERT(*it2 != NULL);
        ThreadTaskData* threadData = *it2;
        VEK_ASSERT(threadData->m_thread != NULL);
        threadData->m_thread->join(nullptr);
        delete threadData;
    }
    m_taskThreads.clear();
    m_threadMutex.unlock();

    m_taskMutex.lock();
    for (List<AsyncTask*>::iterator it = m_taskQueue.begin(); it != m_taskQueue.end(); ++it) {
        VEK_ASSERT(*it != NULL);
    }
    discarded.swap(m_taskQueue);
    while (m_taskSemaphore.timedWait(0)) {
    }
    exchange(m_delayedThreadStopRequest.m_value, 0u);
    m_taskMutex.unlock();
    for (List<AsyncTask*>::iterator it = discarded.begin(); it != discarded.end(); ++it) {
        (*it)->release();
    }
}

void TaskQueue::updatePendingThreads()
{
    List<List<ThreadTaskData*>::iterator> finished;
    m_threadMutex.lock();
    for (List<ThreadTaskData*>::iterator it2 = m_taskThreads.begin(); it2 != m_taskThreads.end(); ++it2) {
        VEK_ASSERT(*it2 != NULL);
        if ((*it2)->m_finished.load() == 1) {
            finished.pushBack(it2);
        }
    }
    for (List<List<ThreadTaskData*>::iterator>::iterator it3 = finished.begin(); it3 != finished.end(); ++it3) {
        VEK_ASSERT(*(*it3) != NULL);
        List<ThreadTaskData*>::iterator position = *it3;
        ThreadTaskData* threadData = *position;
        VEK_ASSERT(threadData->m_thread != NULL);
        m_taskThreads.remove(position);
        threadData->m_thread->join(nullptr);
        delete threadData;
    }
    m_threadMutex.unlock();
}

bool_t TaskQueue::runTask(AsyncTask* p_task)
{
    if (p_task->m_asyncCallback == nullptr) {
        return 1;
    }
    if (!p_task->m_threaded) {
        p_task->m_asyncCallback(p_task->m_data, this);
        return 1;
    }
    Thread* thread = new Thread();
    ThreadTaskData* record = new ThreadTaskData(p_task, this, thread);
    thread->start(&TaskQueue::threadFunction, record, 0);
    if (thread->getID() == 0) {
        // Never started: nothing to join; the record gives the task up.
        delete record;
        VEK_LOG_WARN("Unable to start task thread, the task is dropped");
        return 0;
    }
    m_threadMutex.lock();
    m_taskThreads.pushBack(record);
    m_threadMutex.unlock();
    return 1;
}

uint32_t TaskQueue::threadFunction(void* p_arg)
{
    VEK_ASSERT(p_arg != NULL);
    ThreadTaskData* data = static_cast<ThreadTaskData*>(p_arg);
    VEK_ASSERT(data->m_task != NULL);
    VEK_ASSERT(data->m_task->m_asyncCallback != NULL);
    VEK_ASSERT(data->m_taskQueue != NULL);
    VEK_ASSERT(data->m_thread != NULL);
    data->m_task->m_asyncCallback(data->m_task->m_data, data->m_taskQueue);
    exchange(data->m_finished.m_value, 1u);
    return 1;
}

uint32_t TaskQueue::delayedThreadFunction(void* p_arg)
{
    VEK_ASSERT(p_arg != NULL);
    TaskQueue* queue = static_cast<TaskQueue*>(p_arg);
    if (queue->m_delayedThreadStopRequest.load() != 0) {
        return 1;
    }
    do {
        List<List<AsyncTask*>::iterator> due;
        // The delayed list's references are given up after the lock is
        // released: the last one may destroy the task's data.
        List<AsyncTask*> moved;
        queue->m_delayedMutex.lock();
        for (List<AsyncTask*>::iterator it = queue->m_delayedTasks.begin(); it != queue->m_delayedTasks.end();
             ++it) {
            VEK_ASSERT(*it != NULL);
            AsyncTask* task = *it;
            uint64_t elapsed = (vek_getMonotonicTimeNanoseconds() - task->m_enqueueTime) / 1000u;
            if (elapsed >= task->m_delay) {
                task->m_delay = 0;
                due.pushBack(it);
            }
        }
        for (List<List<AsyncTask*>::iterator>::iterator it2 = due.begin(); it2 != due.end(); ++it2) {
            VEK_ASSERT(*(*it2) != NULL);
            List<AsyncTask*>::iterator position = *it2;
            AsyncTask* task = *position;
            queue->m_delayedTasks.remove(position);
            queue->pushTask(task);
            moved.pushBack(task);
        }
        queue->m_delayedMutex.unlock();
        for (List<AsyncTask*>::iterator it = moved.begin(); it != moved.end(); ++it) {
            (*it)->release();
        }
        vek_sleepMicroseconds(1000);
    } while (queue->m_delayedThreadStopRequest.load() == 0);
    return 1;
}

}  // namespace vek
