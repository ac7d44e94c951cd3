// Locks, events, threads, thread ids, clocks and sleeps over POSIX threads.
#ifndef VEK_COMMON_THREADS_VEK_THREADING_H
#define VEK_COMMON_THREADS_VEK_THREADING_H

#include "vek_common/base/vek_atomic.h"
#include "vek_common/base/vek_types.h"

#include <pthread.h>
#include <semaphore.h>
#include <time.h>

namespace vek {

// None of these types may be copied: each owns its operating-system object.
// Lock objects live in blocks of the C library's malloc; the release function
// stored next to the pointer frees them.

// Plain mutex (not recursive, no error checking).
class Mutex {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    // Return the OS result, 0 on success.
    int lock();
    int unlock();
    bool_t tryLock();

private:
    pthread_mutex_t* m_mutex;
    void (*m_freeFunction)(void*);
};

// The owning thread may lock it again; it is free after as many unlocks as locks.
class RecursiveMutex {
public:
    RecursiveMutex();
    ~RecursiveMutex();
    RecursiveMutex(const RecursiveMutex&) = delete;
    RecursiveMutex& operator=(const RecursiveMutex&) = delete;

    int lock();
    int unlock();
    bool_t tryLock();

private:
    pthread_mutex_t* m_mutex;
    pthread_mutexattr_t m_attributes;
    void (*m_freeFunction)(void*);
};

// Shared (read) or exclusive (write) access; unlock ends either kind.
class RWLock {
public:
    RWLock();
    ~RWLock();
    RWLock(const RWLock&) = delete;
    RWLock& operator=(const RWLock&) = delete;

    int readLock();
    int writeLock();
    bool_t tryReadLock();
    bool_t tryWriteLock();
    int unlock();

private:
    pthread_rwlock_t* m_rwl;
    void (*m_freeFunction)(void*);
};

// Counting semaphore private to the process.
class Semaphore {
public:
    explicit Semaphore(uint32_t p_initialCount);
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // 0 when a unit was taken; non-zero when a signal interrupted the wait
    // (the count is then unchanged).
    int wait();
    // Gives up at a real-time-clock deadline p_milliseconds from now; a time-out
    // of 0 takes a unit only when one is available at once.
    bool_t timedWait(uint32_t p_milliseconds);
    int post();

private:
    sem_t* m_semaphore;
    void (*m_freeFunction)(void*);
};

// Auto-reset event: signal sets a flag and wakes every waiter; the first waiter
// to see the flag clears it, so one signal releases exactly one wait. Signals
// given while nobody waits stay pending but do not add up.
class Event {
public:
    Event();
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void signal();
    void wait();
    // True when the flag was seen set (and was cleared); false at time-out.
    bool_t timedWait(uint32_t p_milliseconds);

private:
    bool_t m_signaled;
    pthread_mutex_t* m_mutex;
    pthread_cond_t* m_cond;
    void (*m_freeFunction)(void*);
};

// A thread-specific-data key without a destructor function.
class ThreadLocalKey {
public:
    ThreadLocalKey() : m_key(0) {}
    ThreadLocalKey(const ThreadLocalKey&) = delete;
    ThreadLocalKey& operator=(const ThreadLocalKey&) = delete;

    int create();
    int destroy();
    void* getValue() const;
    int setValue(const void* p_value);

private:
    pthread_key_t m_key;
};

// One OS thread. A Thread starts at most once. A detached thread owns its
// Thread object: it must come from operator new, the creator keeps no use of
// it after start, and the thread deletes it when its function returns. A
// joinable thread must be joined once; join hands back the function's result.
class Thread {
public:
    Thread();
    // Neither joins nor detaches.
    ~Thread() {}
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void start(uint32_t (*p_function)(void*), void* p_argument, bool_t p_detached);
    // True when the OS join succeeded; the function's result goes to p_result
    // when that is not null.
    bool_t join(uint32_t* p_result);
    // True from the moment the thread enters its function until it returns.
    bool_t isRunning() const;
    uint64_t getID() const { return m_id; }

private:
    static void* entry(void* p_thread);

    pthread_t m_handle;
    uint64_t m_id;
    uint32_t (*m_function)(void*);
    void* m_argument;
    uint32_t m_runningCount;
    bool_t m_detached;
};

}  // namespace vek

// Kernel id of the calling thread (gettid).
long vek_getCurrentThreadID();
// Process-wide main thread id, set once during start-up.
void vek_setMainThreadID(int32_t p_threadID);
int32_t vek_getMainThreadID();
// Gives up the processor; true when the OS call succeeded.
bool_t vek_yieldThread();

// Monotonic clock in nanoseconds.
uint64_t vek_getMonotonicTimeNanoseconds();
// One sleep; 0, or -1 when a signal ended it early (the rest is not slept).
int vek_sleepMicroseconds(uint32_t p_microseconds);
// Sleeps the whole time, resuming after signals; 0, or -1 on another failure.
int vek_sleepMicrosecondsFully(uint32_t p_microseconds);

// Moves a clock reading p_milliseconds later, carrying whole seconds out of
// the nanoseconds. Timed waits build their real-time deadlines with it.
void vek_addMillisecondsToTime(struct timespec* p_time, uint32_t p_milliseconds);

#endif
