/*
 * Checks the threading primitives one by one: deadline arithmetic, locks, semaphore, event,
 * thread-local key, thread objects, sleeps and the monotonic clock. Bodies that need a second
 * thread run on a small helper that starts in its constructor and hands the body's result back
 * through join, so findings travel to the test thread as a number. Waits meant to succeed mostly
 * carry a long time limit, which turns a lost wake-up into a failed check, while short waits show
 * that nothing happens. Some tests put yields inside critical sections to make a broken lock show
 * itself.
 */
#include "vek_common/threads/vek_threading.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <unistd.h>

#include "vek_test_threads.h"

namespace test_threading {

namespace {

using namespace vek_test;

// Runs a lambda on a joinable vek::Thread.
template <typename Body>
struct Runner {
    // Starts the thread at once with this as argument, so the object must stay in place until
    // joined. There is no join in a destructor: each user has to call join().
    explicit Runner(Body p_body) : m_body(p_body) { m_thread.start(&Runner::run, this, 0); }

    uint32_t join()
    {
        // No test expects this value, so a join that reports success without storing a result is
        // noticed.
        uint32_t result = 0xDEADBEEF;
        EXPECT_TRUE(m_thread.join(&result));
        return result;
    }

    static uint32_t run(void* p_self) { return static_cast<Runner*>(p_self)->m_body(); }

    Body m_body;
    vek::Thread m_thread;
};

// ---------------------------------------------------------------- deadlines

TEST(Deadline, CarriesWholeSecondsOutOfTheNanoseconds)
{
    struct Case {
        time_t seconds;
        long nanoseconds;
        uint32_t milliseconds;
        time_t expectedSeconds;
        long expectedNanoseconds;
    };
    // Milliseconds split into seconds and a rest. In the last row 4294967295 ms is 4294967 s and
    // 295 ms; 999999999 + 295000000 ns passes one second, so one more second is carried and
    // 294999999 ns remain. The row is the largest 32-bit value and would expose an overflow in the
    // multiplication.
    const Case cases[] = {
        {10, 600000000, 1500, 12, 100000000},  // 1.5 s from x.6 ends at (x+2).1
        {10, 0, 0, 10, 0},
        {10, 0, 999, 10, 999000000},
        {10, 1, 999, 10, 999000001},
        {10, 999999999, 1, 11, 999999},
        {10, 1000000, 999, 11, 0},  // exactly one second of nanoseconds carries
        {10, 0, 1000, 11, 0},
        {10, 999999999, 4294967295u, 10 + 4294967 + 1, 295000000 - 1},
    };
    for (const Case& c : cases) {
        // Built anew for each case because the function changes the time in place.
        struct timespec time = {c.seconds, c.nanoseconds};
        vek_addMillisecondsToTime(&time, c.milliseconds);
        EXPECT_EQ(time.tv_sec, c.expectedSeconds) << c.seconds << "." << c.nanoseconds << " + " << c.milliseconds;
        EXPECT_EQ(time.tv_nsec, c.expectedNanoseconds) << c.seconds << "." << c.nanoseconds << " + " << c.milliseconds;
    }
}

// ---------------------------------------------------------------- mutexes

TEST(Mutex, SerialisesConcurrentIncrements)
{
    constexpr int THREADS = 8;
    constexpr int ROUNDS = 10000;
    struct Shared {
        vek::Mutex mutex;
        uint64_t counter = 0;
    } shared;
    // Each runner copies this lambda, but the copies refer to the same shared block, which is what
    // makes them compete.
    auto body = [&shared] {
        for (int i = 0; i < ROUNDS; ++i) {
            shared.mutex.lock();
            // A read and a separate write: lost updates show without the lock.
            uint64_t value = shared.counter;
            // Yields between the read and the write while holding the lock, which gives other
            // threads the best chance to interfere if the lock does not keep them out.
            vek_yieldThread();
            shared.counter = value + 1;
            shared.mutex.unlock();
            if (i % 1000 == 0) vek_yieldThread();
        }
        return 0u;
    };
    using R = Runner<decltype(body)>;
    R* runners[THREADS];
    // Allocated singly because the type has no default constructor and its address is handed to
    // the thread.
    for (auto& runner : runners) runner = new R(body);
    for (auto* runner : runners) {
        runner->join();
        delete runner;
    }
    // 8 * 10000 = 80000; a lost update makes the counter smaller.
    EXPECT_EQ(shared.counter, static_cast<uint64_t>(THREADS) * ROUNDS);
}

TEST(Mutex, TryLockFailsWhileAnotherThreadHoldsIt)
{
    vek::Mutex mutex;
    EXPECT_EQ(mutex.lock(), 0);
    // The attempt comes from a second thread while this one holds the mutex. The result travels
    // back as 0 or 1.
    Runner other([&] { return static_cast<uint32_t>(mutex.tryLock()); });
    EXPECT_EQ(other.join(), 0u);
    EXPECT_EQ(mutex.unlock(), 0);

    // Takes and releases the mutex on the same thread, since a mutex has to be unlocked by the
    // thread that locked it.
    Runner again([&] {
        bool_t acquired = mutex.tryLock();
        if (acquired) mutex.unlock();
        return static_cast<uint32_t>(acquired);
    });
    EXPECT_EQ(again.join(), 1u);
}

TEST(RecursiveMutex, IsFreeOnlyAfterAsManyUnlocksAsLocks)
{
    vek::RecursiveMutex mutex;
    // Asks from a new thread, because the owner of a recursive mutex would be granted another
    // level. A successful attempt is undone, so the question leaves the lock as it was.
    auto otherThreadCanLock = [&mutex] {
        Runner other([&] {
            bool_t acquired = mutex.tryLock();
            if (acquired) mutex.unlock();
            return static_cast<uint32_t>(acquired);
        });
        return other.join() == 1u;
    };
    EXPECT_EQ(mutex.lock(), 0);
    EXPECT_EQ(mutex.lock(), 0);
    // A successful tryLock adds a level like lock does: three levels are held now, and after two
    // unlocks the mutex must still be closed to others.
    EXPECT_TRUE(mutex.tryLock());
    EXPECT_FALSE(otherThreadCanLock());
    EXPECT_EQ(mutex.unlock(), 0);
    EXPECT_EQ(mutex.unlock(), 0);
    EXPECT_FALSE(otherThreadCanLock());
    EXPECT_EQ(mutex.unlock(), 0);
    EXPECT_TRUE(otherThreadCanLock());
}

// ---------------------------------------------------------------- read-write lock

TEST(RWLock, ReadersShareWritersExclude)
{
    vek::RWLock lock;
    // Two readers inside at once: each waits, while holding its read lock,
    // for the other to get in.
    vek::Semaphore firstIn(0);
    vek::Semaphore secondIn(0);
    // Stays inside its read lock until the second reader has entered, and returns 1 only if that
    // happened in time.
    Runner first([&] {
        lock.readLock();
        firstIn.post();
        bool_t met = secondIn.timedWait(LONG_WAIT_MS);
        lock.unlock();
        return static_cast<uint32_t>(met);
    });
    ASSERT_TRUE(firstIn.timedWait(LONG_WAIT_MS));
    // One reader is inside, so a writer is refused while the next line still admits another
    // reader.
    EXPECT_FALSE(lock.tryWriteLock());
    EXPECT_TRUE(lock.tryReadLock());
    secondIn.post();
    EXPECT_EQ(first.join(), 1u);
    // The first reader has left, but this thread holds its own read lock, and that alone must keep
    // writers out.
    EXPECT_FALSE(lock.tryWriteLock());
    EXPECT_EQ(lock.unlock(), 0);

    EXPECT_EQ(lock.writeLock(), 0);
    // Packs two answers into one number: 2 for a read lock obtained, 1 for a write lock. With a
    // writer inside both must fail, giving 0.
    Runner blocked([&] { return static_cast<uint32_t>(lock.tryReadLock()) * 2 + lock.tryWriteLock(); });
    EXPECT_EQ(blocked.join(), 0u);
    EXPECT_EQ(lock.unlock(), 0);
    EXPECT_TRUE(lock.tryWriteLock());
    EXPECT_EQ(lock.unlock(), 0);
}

TEST(RWLock, ReadersNeverSeeAHalfWrittenPair)
{
    constexpr int WRITERS = 3;
    constexpr int READERS = 5;
    constexpr int ROUNDS = 5000;
    struct Shared {
        vek::RWLock lock;
        uint64_t a = 0;
        uint64_t b = 0;
    } shared;
    // Between the two increments a and b differ. The occasional yield at that point leaves the
    // pair unequal for longer while the write lock is held.
    auto writer = [&shared] {
        for (int i = 0; i < ROUNDS; ++i) {
            shared.lock.writeLock();
            ++shared.a;
            if (i % 64 == 0) vek_yieldThread();
            ++shared.b;
            shared.lock.unlock();
        }
        return 0u;
    };
    auto reader = [&shared] {
        // Counted locally and returned through join, so the reader threads need no shared counter
        // of their own.
        uint32_t torn = 0;
        for (int i = 0; i < ROUNDS; ++i) {
            shared.lock.readLock();
            if (shared.a != shared.b) ++torn;
            shared.lock.unlock();
        }
        return torn;
    };
    using W = Runner<decltype(writer)>;
    using Rd = Runner<decltype(reader)>;
    W* writers[WRITERS];
    Rd* readers[READERS];
    for (auto& w : writers) w = new W(writer);
    for (auto& r : readers) r = new Rd(reader);
    for (auto* r : readers) {
        EXPECT_EQ(r->join(), 0u);
        delete r;
    }
    for (auto* w : writers) {
        w->join();
        delete w;
    }
    // 3 * 5000 = 15000: writers must also exclude each other, or increments would be lost.
    EXPECT_EQ(shared.a, static_cast<uint64_t>(WRITERS) * ROUNDS);
    EXPECT_EQ(shared.b, shared.a);
}

// ---------------------------------------------------------------- semaphore

TEST(Semaphore, ZeroTimeOutTakesOnlyAnAvailableUnit)
{
    // The initial count is available without any post: two waits succeed and the third finds
    // nothing.
    vek::Semaphore semaphore(2);
    EXPECT_TRUE(semaphore.timedWait(0));
    EXPECT_TRUE(semaphore.timedWait(0));
    uint64_t start = vek_getMonotonicTimeNanoseconds();
    EXPECT_FALSE(semaphore.timedWait(0));
    // A wide bound that only tells an immediate return from a real wait.
    EXPECT_LT(elapsedMilliseconds(start), 1000u);
    // One post is worth one unit: the wait takes it and the following attempt fails again.
    EXPECT_EQ(semaphore.post(), 0);
    EXPECT_EQ(semaphore.wait(), 0);
    EXPECT_FALSE(semaphore.timedWait(0));
}

TEST(Semaphore, TimedWaitGivesUpAtTheDeadline)
{
    vek::Semaphore semaphore(0);
    uint64_t start = vek_getMonotonicTimeNanoseconds();
    EXPECT_FALSE(semaphore.timedWait(60));
    // The deadline is on the real-time clock; allow for coarse clocks.
    EXPECT_GE(elapsedMilliseconds(start), 50u);
}

TEST(Semaphore, EveryPostedUnitIsTakenExactlyOnce)
{
    constexpr int PRODUCERS = 4;
    constexpr int CONSUMERS = 4;
    // Producers and consumers handle the same total, 4 * 5000 = 20000, so the consumers can finish
    // and nothing is left over.
    constexpr int UNITS = 5000;  // per producer, and per consumer
    vek::Semaphore semaphore(0);
    uint32_t taken = 0;
    auto producer = [&] {
        for (int i = 0; i < UNITS; ++i) semaphore.post();
        return 0u;
    };
    auto consumer = [&] {
        uint32_t failures = 0;
        for (int i = 0; i < UNITS; ++i) {
            // Alternates the timed and the untimed wait so that both compete for the same units.
            if (i % 2 == 0) {
                if (!semaphore.timedWait(LONG_WAIT_MS)) ++failures;
            } else {
                // A nonzero result means no unit was taken, so the wait is repeated; going on
                // would count a unit that was never received.
                while (semaphore.wait() != 0) {
                }
            }
            // Several consumers update this counter at once, so it needs an atomic increment.
            vek::increment(&taken);
        }
        return failures;
    };
    using C = Runner<decltype(consumer)>;
    using P = Runner<decltype(producer)>;
    C* consumers[CONSUMERS];
    P* producers[PRODUCERS];
    for (auto& c : consumers) c = new C(consumer);
    for (auto& p : producers) p = new P(producer);
    for (auto* p : producers) {
        p->join();
        delete p;
    }
    for (auto* c : consumers) {
        EXPECT_EQ(c->join(), 0u);
        delete c;
    }
    EXPECT_EQ(taken, static_cast<uint32_t>(CONSUMERS * UNITS));
    // All units have been taken by now; one more would mean that a post counted twice or that a
    // wait succeeded without a unit.
    EXPECT_FALSE(semaphore.timedWait(0));
}

// ---------------------------------------------------------------- event

TEST(Event, SignalsDoNotAddUp)
{
    vek::Event event;
    event.signal();
    event.signal();
    // Consumes the event. Were signals counted as in a semaphore, the second one would let the
    // next check succeed.
    event.wait();
    EXPECT_FALSE(event.timedWait(0));
}

TEST(Event, ZeroTimeOutSucceedsOnlyWhenSignalled)
{
    vek::Event event;
    EXPECT_FALSE(event.timedWait(0));
    event.signal();
    // A successful wait resets the event, so the same call right after it fails.
    EXPECT_TRUE(event.timedWait(0));
    EXPECT_FALSE(event.timedWait(0));

    uint64_t start = vek_getMonotonicTimeNanoseconds();
    EXPECT_FALSE(event.timedWait(60));
    EXPECT_GE(elapsedMilliseconds(start), 50u);
}

TEST(Event, OneSignalReleasesExactlyOneOfThreeWaiters)
{
    vek::Event event;
    vek::Semaphore started(0);
    vek::Semaphore released(0);
    uint32_t releasedCount = 0;
    auto waiter = [&] {
        // Shows only that the thread got this far, not that it already blocks in the wait.
        started.post();
        event.wait();
        // Counted before the post, so the test sees the new value once it has taken the unit.
        vek::increment(&releasedCount);
        released.post();
        return 0u;
    };
    using W = Runner<decltype(waiter)>;
    W* waiters[3];
    for (auto& w : waiters) w = new W(waiter);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(started.timedWait(LONG_WAIT_MS));
    // Whether or not each waiter is already blocked, one signal is one release.
    for (uint32_t round = 1; round <= 3; ++round) {
        event.signal();
        ASSERT_TRUE(released.timedWait(LONG_WAIT_MS));
        // Leaves time for a wrongly released second waiter to appear. None may, and the count must
        // then equal the round number.
        EXPECT_FALSE(released.timedWait(150)) << "a second waiter came through in round " << round;
        EXPECT_EQ(__atomic_load_n(&releasedCount, __ATOMIC_SEQ_CST), round);
    }
    for (auto* w : waiters) {
        w->join();
        delete w;
    }
}

TEST(Event, PingPongLosesNoSignal)
{
    constexpr uint32_t ROUNDS = 20000;
    vek::Event ping;
    vek::Event pong;
    Runner partner([&] {
        uint32_t answered = 0;
        for (uint32_t i = 0; i < ROUNDS; ++i) {
            // A lost signal ends the loop after the time limit, and the returned count falls short
            // of ROUNDS.
            if (!ping.timedWait(LONG_WAIT_MS)) break;
            ++answered;
            pong.signal();
        }
        return answered;
    });
    uint32_t completed = 0;
    for (uint32_t i = 0; i < ROUNDS; ++i) {
        // The next ping is sent only after the previous one was answered, so two signals never
        // meet in one event and a shortfall means a real loss.
        ping.signal();
        // Even rounds use the timed wait, odd ones the untimed wait. The comma expression supplies
        // 1 for the latter, which has no time-out to report.
        bool_t answered = (i % 2 == 0) ? pong.timedWait(LONG_WAIT_MS) : (pong.wait(), 1);
        if (!answered) break;
        ++completed;
    }
    EXPECT_EQ(completed, ROUNDS);
    EXPECT_EQ(partner.join(), ROUNDS);
}

// ---------------------------------------------------------------- thread-local key

TEST(ThreadLocalKey, EachThreadSeesItsOwnValue)
{
    vek::ThreadLocalKey key;
    ASSERT_EQ(key.create(), 0);
    int mine = 1;
    int theirs = 2;
    EXPECT_EQ(key.getValue(), nullptr);
    EXPECT_EQ(key.setValue(&mine), 0);
    Runner other([&] {
        // Combines two findings: 2 if the key was still null in the new thread, 1 if it then
        // returned that thread's own value. Both together give 3.
        uint32_t seenNullFirst = key.getValue() == nullptr;
        key.setValue(&theirs);
        return seenNullFirst * 2 + (key.getValue() == &theirs);
    });
    EXPECT_EQ(other.join(), 3u);
    // The other thread's setValue must not have changed what this thread sees.
    EXPECT_EQ(key.getValue(), &mine);
    EXPECT_EQ(key.destroy(), 0);
}

// ---------------------------------------------------------------- thread

uint32_t returnArgument(void* p_argument)
{
    // Goes through uintptr_t because a pointer can be wider than the result; only the low 32 bits
    // are kept.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p_argument));
}

TEST(Thread, JoinHandsBackTheResult)
{
    vek::Thread thread;
    // Before start the id is 0 and the thread does not count as running.
    EXPECT_EQ(thread.getID(), 0u);
    EXPECT_FALSE(thread.isRunning());
    thread.start(&returnArgument, reinterpret_cast<void*>(uintptr_t{0xC0FFEE}), 0);
    // The id is already set when start returns, without waiting for the function to run.
    EXPECT_NE(thread.getID(), 0u);
    uint32_t result = 0;
    EXPECT_TRUE(thread.join(&result));
    EXPECT_EQ(result, 0xC0FFEEu);

    // A null result pointer still frees the result block.
    vek::Thread other;
    other.start(&returnArgument, nullptr, 0);
    EXPECT_TRUE(other.join(nullptr));
}

TEST(Thread, StartsOnlyOnce)
{
    vek::Thread thread;
    thread.start(&returnArgument, reinterpret_cast<void*>(uintptr_t{1}), 0);
    uint64_t id = thread.getID();

    testing::internal::CaptureStdout();
    // Uses another argument than the first start: if the second call ran anything, the joined
    // result could be 2 instead of 1.
    thread.start(&returnArgument, reinterpret_cast<void*>(uintptr_t{2}), 0);
    std::string whileRunning = testing::internal::GetCapturedStdout();
    EXPECT_EQ(thread.getID(), id);

    uint32_t result = 0;
    EXPECT_TRUE(thread.join(&result));
    EXPECT_EQ(result, 1u);

    testing::internal::CaptureStdout();
    // Joining does not make the object reusable: a third start is refused with the same warning.
    thread.start(&returnArgument, reinterpret_cast<void*>(uintptr_t{3}), 0);
    std::string afterJoin = testing::internal::GetCapturedStdout();

    EXPECT_EQ(whileRunning, "WARN : Thread is already started\n");
    EXPECT_EQ(afterJoin, "WARN : Thread is already started\n");
}

TEST(Thread, NullFunctionLeavesTheThreadUnstarted)
{
    vek::Thread thread;
    testing::internal::CaptureStdout();
    thread.start(nullptr, nullptr, 0);
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "WARN : Cannot start thread with NULL function\n");
    EXPECT_EQ(thread.getID(), 0u);
    // An arbitrary marker that shows whether a failed join leaves the caller's variable alone.
    uint32_t result = 77;
    EXPECT_FALSE(thread.join(&result));
    EXPECT_EQ(result, 77u);

    // Still startable afterwards.
    thread.start(&returnArgument, reinterpret_cast<void*>(uintptr_t{5}), 0);
    EXPECT_TRUE(thread.join(&result));
    EXPECT_EQ(result, 5u);
}

struct Gate {
    vek::Semaphore entered{0};
    vek::Semaphore proceed{0};
};

uint32_t waitAtGate(void* p_gate)
{
    Gate* gate = static_cast<Gate*>(p_gate);
    gate->entered.post();
    // Returns 9 if the gate was opened and 0 if the wait ran out, so the joined result tells which
    // it was.
    return gate->proceed.timedWait(LONG_WAIT_MS) ? 9u : 0u;
}

TEST(Thread, IsRunningOnlyWhileTheFunctionRuns)
{
    Gate gate;
    vek::Thread thread;
    thread.start(&waitAtGate, &gate, 0);
    // Makes sure the function has been entered, and it cannot return before proceed is posted, so
    // isRunning is asked in between.
    ASSERT_TRUE(gate.entered.timedWait(LONG_WAIT_MS));
    EXPECT_TRUE(thread.isRunning());
    gate.proceed.post();
    // Not running once the function has returned, before any join.
    EXPECT_TRUE(eventually([&] { return !thread.isRunning(); }));
    // The result is still there for join although the function has long returned.
    uint32_t result = 0;
    EXPECT_TRUE(thread.join(&result));
    EXPECT_EQ(result, 9u);
    EXPECT_FALSE(thread.isRunning());
}

// Shared between the test and a detached thread. The thread object deletes itself, so after start
// the test reads only idSeen and done, not the pointer.
struct DetachedProbe {
    vek::Thread* thread;
    uint64_t idSeen;
    vek::Semaphore done{0};
};

uint32_t recordOwnID(void* p_probe)
{
    DetachedProbe* probe = static_cast<DetachedProbe*>(p_probe);
    probe->idSeen = probe->thread->getID();
    // The last access to the probe. The test may read idSeen and leave the array's scope once it
    // has taken this unit.
    probe->done.post();
    return 0;
}

TEST(Thread, DetachedThreadsRunAndDeleteThemselves)
{
    constexpr int COUNT = 16;
    DetachedProbe probes[COUNT];
    for (DetachedProbe& probe : probes) {
        probe.thread = new vek::Thread();
        probe.idSeen = 0;
        // The third argument 1 starts the thread detached. There is no join and no delete here
        // because the object removes itself.
        probe.thread->start(&recordOwnID, &probe, 1);
    }
    for (DetachedProbe& probe : probes) {
        ASSERT_TRUE(probe.done.timedWait(LONG_WAIT_MS));
        // The handle and id are in place before the function runs.
        EXPECT_NE(probe.idSeen, 0u);
    }
}

TEST(Thread, ThreadIDs)
{
    // The process's first thread has the process id as its kernel id.
    EXPECT_EQ(vek_getCurrentThreadID(), static_cast<long>(getpid()));
    long mine = vek_getCurrentThreadID();
    Runner other([&] { return static_cast<uint32_t>(vek_getCurrentThreadID() != mine && vek_getCurrentThreadID() > 0); });
    EXPECT_EQ(other.join(), 1u);

    // The stored id is shared by the whole process, so the test puts the earlier value back when
    // it is done.
    int32_t saved = vek_getMainThreadID();
    vek_setMainThreadID(static_cast<int32_t>(mine));
    EXPECT_EQ(vek_getMainThreadID(), static_cast<int32_t>(mine));
    vek_setMainThreadID(saved);
}

// ---------------------------------------------------------------- time and sleeps

TEST(Time, SleepSplitsSecondsFromMicroseconds)
{
    // 1.2 s: a whole second plus a remainder that must go into the nanoseconds.
    uint64_t start = vek_getMonotonicTimeNanoseconds();
    // 1200000 microseconds are 1 s and 200000 us, that is 200000000 ns; the whole amount as
    // nanoseconds would be outside the range a timespec allows.
    EXPECT_EQ(vek_sleepMicroseconds(1200000), 0);
    uint64_t slept = vek_getMonotonicTimeNanoseconds() - start;
    EXPECT_GE(slept, 1200000000u);
    // The upper bound has 5 s of slack for a busy machine and catches only gross errors in the
    // conversion.
    EXPECT_LT(slept, 1200000000u + 5000000000u);

    start = vek_getMonotonicTimeNanoseconds();
    EXPECT_EQ(vek_sleepMicrosecondsFully(20000), 0);
    EXPECT_GE(vek_getMonotonicTimeNanoseconds() - start, 20000000u);
    EXPECT_EQ(vek_sleepMicroseconds(0), 0);
    EXPECT_TRUE(vek_yieldThread());
}

// A volatile sig_atomic_t is the plain type a signal handler may write and normal code may read.
volatile sig_atomic_t g_signalsCaught = 0;

void countSignal(int)
{
    g_signalsCaught = g_signalsCaught + 1;
}

// Interrupts the given thread with SIGUSR1 about every millisecond until
// stopped. The counting handler stays installed afterwards, so a signal still
// pending at the end cannot end the process.
struct SignalBarrage {
    // The handler is installed before the thread starts, because the default action of SIGUSR1
    // ends the process. The counter is reset in between, before a new signal can arrive.
    explicit SignalBarrage(pthread_t p_target)
        : m_target(p_target),
          m_stop(0)
    {
        struct sigaction action = {};
        action.sa_handler = &countSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: sleeps see EINTR
        sigaction(SIGUSR1, &action, nullptr);
        g_signalsCaught = 0;
        m_thread.start(&SignalBarrage::run, this, 0);
    }

    ~SignalBarrage()
    {
        // Set before the join, which waits for the loop to see it. After the join no more signals
        // are sent.
        __atomic_store_n(&m_stop, 1, __ATOMIC_SEQ_CST);
        m_thread.join(nullptr);
    }

    static uint32_t run(void* p_self)
    {
        SignalBarrage* self = static_cast<SignalBarrage*>(p_self);
        while (!__atomic_load_n(&self->m_stop, __ATOMIC_SEQ_CST)) {
            // Aims at one thread rather than the process, so the sleeping thread is the one
            // interrupted.
            pthread_kill(self->m_target, SIGUSR1);
            vek_sleepMicrosecondsFully(1000);
        }
        return 0;
    }

    pthread_t m_target;
    uint32_t m_stop;
    vek::Thread m_thread;
};

TEST(Time, FullSleepResumesAfterSignalsPlainSleepDoesNot)
{
    // Signals keep arriving at this thread until the end of the test, through both sleeps below.
    SignalBarrage barrage(pthread_self());

    uint64_t start = vek_getMonotonicTimeNanoseconds();
    // 200 ms under a signal about every millisecond: the sleep has to be resumed many times and
    // must still last its full length and return 0.
    EXPECT_EQ(vek_sleepMicrosecondsFully(200000), 0);
    EXPECT_GE(vek_getMonotonicTimeNanoseconds() - start, 200000000u);
    // Copied once, since the handler may go on changing the counter. More than one signal is
    // required, or the sleep would not have been shown to resume repeatedly.
    int caught = g_signalsCaught;
    EXPECT_GT(caught, 1);

    // A plain sleep ends at the first signal; bounded so a failure cannot hang.
    start = vek_getMonotonicTimeNanoseconds();
    // Returns -1 because it was interrupted. The elapsed time must stay under 4 s, clearly less
    // than the 5 s asked for.
    EXPECT_EQ(vek_sleepMicroseconds(5000000), -1);
    EXPECT_LT(elapsedMilliseconds(start), 4000u);
}

TEST(Time, MonotonicClockAdvances)
{
    uint64_t first = vek_getMonotonicTimeNanoseconds();
    vek_sleepMicroseconds(2000);
    uint64_t second = vek_getMonotonicTimeNanoseconds();
    // 2000 us are 2000000 ns, the least by which the second reading must be ahead.
    EXPECT_GE(second - first, 2000000u);
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Puts both fields into nanoseconds: 5 s and 7 ns become 5000000007. Taken after the second
    // reading, it may not be smaller, and a gap under one second shows that both use the same
    // clock and unit.
    uint64_t reference = static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
    EXPECT_GE(reference, second);
    EXPECT_LT(reference - second, 1000000000u);
}

}  // namespace

}  // namespace test_threading
