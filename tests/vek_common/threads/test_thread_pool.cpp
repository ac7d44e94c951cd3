/*
 * Exercises a thread pool through its visible effects: which tasks run, how many capacity units
 * are left, when data is released and which warnings reach stdout. A test wraps a lambda in
 * reference-counted task data, queues it, and the pool's dispatcher hands it to a worker, which
 * runs the lambda and gives up the data. Semaphores shared between test and tasks hold workers at
 * known points, so the counts are read in a settled state. Semaphores and counters used by tasks
 * are declared before the pool, because locals die in reverse order and the pool must go first.
 * The stress test at the end repeats the reserve, queue, run and release path from several threads
 * while the dispatcher is stopped and restarted.
 */
#include "vek_common/threads/vek_thread_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <pthread.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "vek_test_threads.h"

namespace test_thread_pool {

namespace {

using namespace vek_test;

// Compared with the whole captured output, so a repeated or additional line fails a test just as a
// missing one does.
const char* const kNotStarted = "WARN : ThreadPool is not started yet\n";
// Printed by the thread itself when creation fails; the pool's own warning follows it, so the
// expected texts below start with this line.
const char* const kCreateFailed = "WARN : Unable to start new thread, create failed\n";

// Task data running a test body; counts its own destruction.
class Probe : public vek::ThreadData {
public:
    // The counter is not owned and may be null. When given, it has to outlive the probe, because
    // the destructor still writes to it.
    Probe(std::function<void(vek::ThreadPool*)> p_body, std::atomic<uint32_t>* p_releases)
        : m_body(std::move(p_body)), m_releases(p_releases)
    {
    }
    // Runs when the last reference is given up, so the count shows that both the creator and the
    // pool have let go of the data.
    ~Probe() override
    {
        if (m_releases != nullptr) {
            ++*m_releases;
        }
    }

    // Has the plain function shape that addTask takes. Passing the pool on to the body lets a task
    // queue more work or stop the pool it runs in.
    static void run(vek::ThreadData* p_data, vek::ThreadPool* p_pool) { static_cast<Probe*>(p_data)->m_body(p_pool); }

    std::function<void(vek::ThreadPool*)> m_body;
    std::atomic<uint32_t>* m_releases;
};

// Queues a lambda as a task and leaves the pool as the holder of its data. p_reserved is 1 when
// the caller has already taken a capacity unit for this task, and 0 when the dispatcher has to
// take one.
void addProbe(vek::ThreadPool& p_pool, bool_t p_reserved, std::function<void(vek::ThreadPool*)> p_body,
              std::atomic<uint32_t>* p_releases = nullptr)
{
    Probe* probe = new Probe(std::move(p_body), p_releases);
    p_pool.addTask(&Probe::run, probe, p_reserved);
    // Gives up the creator's reference. The task may already have finished on a worker by now, so
    // the probe must not be used after this.
    probe->release();
}

// A pool whose internal state the tests can look at.
class InspectablePool : public vek::ThreadPool {
public:
    using ThreadPool::ThreadPool;

    // Where the dispatcher is kept; readable while the destructor runs.
    vek::Thread* const* dispatcherSlot() const { return &m_mainThread; }

    // Counts tasks still in the queue; one that has been handed to a worker is no longer included,
    // even if its function has not begun.
    uint64_t queuedTaskCount()
    {
        m_taskMutex.lock();
        uint64_t count = m_taskQueue.getSize();
        m_taskMutex.unlock();
        return count;
    }

    // Locks one worker at a time, so the answer is not a snapshot of them all. It can be relied on
    // only while the dispatcher is not handing out tasks, as at both places that call it. Without
    // workers the result is true.
    bool allWorkersIdle()
    {
        bool idle = true;
        for (vek::List<vek::WorkingThreadData*>::iterator it = m_workers.begin(); it != m_workers.end(); ++it) {
            (*it)->m_mutex.lock();
            idle = idle && (*it)->m_task == nullptr;
            (*it)->m_mutex.unlock();
        }
        return idle;
    }

    // Forgets pending wake-ups of the dispatcher; only while it is stopped.
    void forgetWakeUps()
    {
        // A zero time-out takes a unit if there is one and fails otherwise, so the loop ends when
        // the count reaches zero.
        while (m_taskSemaphore.timedWait(0)) {
        }
    }
};

// Takes every capacity unit available at once and returns how many there were.
uint32_t takeAllCapacity(vek::ThreadPool& p_pool)
{
    // The units are not given back. A later waitForCapacity on the same pool fails until a task
    // ends, so call this last or where an exhausted pool is wanted.
    uint32_t count = 0;
    while (p_pool.waitForCapacity(0)) {
        ++count;
    }
    return count;
}

// Runs a lambda on a joinable vek::Thread.
class Runner {
public:
    // The thread starts inside the constructor and keeps this pointer, so a Runner must stay at
    // its address. m_body is declared before m_thread and is therefore ready when the thread calls
    // it.
    explicit Runner(std::function<void()> p_body) : m_body(std::move(p_body)) { m_thread.start(&Runner::run, this, 0); }
    // Joining here lets the lambda refer to locals declared before the Runner: they cannot go away
    // while it still runs.
    ~Runner() { m_thread.join(nullptr); }

private:
    static uint32_t run(void* p_self)
    {
        static_cast<Runner*>(p_self)->m_body();
        return 0;
    }

    std::function<void()> m_body;
    vek::Thread m_thread;
};

// ---------------------------------------------------------------- capacity

TEST(ThreadPool, CapacityCountsIdleWorkersNobodyReserved)
{
    vek::Semaphore started(0);
    vek::Semaphore release(0);
    vek::ThreadPool pool(2);
    ASSERT_TRUE(pool.start());

    // Two workers give two units. These two calls take them without waiting, and the third has to
    // time out.
    EXPECT_TRUE(pool.waitForCapacity(0));
    EXPECT_TRUE(pool.waitForCapacity(0));
    uint64_t before = vek_getMonotonicTimeNanoseconds();
    EXPECT_FALSE(pool.waitForCapacity(SHORT_WAIT_MS));
    // The added 1 accepts a measured time one millisecond below the requested one.
    EXPECT_GE(elapsedMilliseconds(before) + 1, SHORT_WAIT_MS);

    // Both reservations go to blocking tasks; each finished task gives one unit back.
    for (int i = 0; i < 2; ++i) {
        // Reserved tasks, since the units were taken above. Were they queued as unreserved, the
        // dispatcher would look for two further units that do not exist.
        addProbe(pool, 1, [&](vek::ThreadPool*) {
            started.post();
            EXPECT_TRUE(release.timedWait(LONG_WAIT_MS));
        });
    }
    // One post from each task: after both waits the two workers are inside their bodies and
    // neither can have returned a unit.
    ASSERT_TRUE(started.timedWait(LONG_WAIT_MS));
    ASSERT_TRUE(started.timedWait(LONG_WAIT_MS));
    EXPECT_FALSE(pool.waitForCapacity(0));
    // Lets one of the two tasks end. The next two checks then find exactly one unit: the first
    // takes it and the second fails at once.
    release.post();
    EXPECT_TRUE(pool.waitForCapacity(LONG_WAIT_MS));
    EXPECT_FALSE(pool.waitForCapacity(0));
    release.post();
    EXPECT_TRUE(pool.waitForCapacity(LONG_WAIT_MS));
    EXPECT_FALSE(pool.waitForCapacity(0));
}

TEST(ThreadPool, DispatcherTakesACapacityUnitOnlyForUnreservedTasks)
{
    // With reserved 0 the dispatcher takes the unit, with 1 the test does. Either way 2 - 1 = 1
    // must remain; a dispatcher that took a unit for a reserved task as well would leave 0.
    for (bool_t reserved : {bool_t(0), bool_t(1)}) {
        vek::Semaphore started(0);
        vek::Semaphore release(0);
        vek::ThreadPool pool(2);
        ASSERT_TRUE(pool.start());
        if (reserved) {
            ASSERT_TRUE(pool.waitForCapacity(0));
        }
        addProbe(pool, reserved, [&](vek::ThreadPool*) {
            started.post();
            EXPECT_TRUE(release.timedWait(LONG_WAIT_MS));
        });
        // The task is running, so the dispatcher's own accounting for it is over before the units
        // are counted.
        ASSERT_TRUE(started.timedWait(LONG_WAIT_MS));
        // Two workers, one busy: one unit is left either way.
        EXPECT_EQ(takeAllCapacity(pool), 1u) << "reserved " << int(reserved);
        // Has to come after the count: a finished task returns its unit and the result could
        // become 2.
        release.post();
    }
}

TEST(ThreadPool, UnreservedTaskWithoutCapacityWarnsAndStillRuns)
{
    vek::Semaphore ran(0);
    vek::ThreadPool pool(2);
    ASSERT_TRUE(pool.start());
    // Leaves two idle workers but no units, a state in which an unreserved task finds a free
    // worker and nothing to take.
    ASSERT_EQ(takeAllCapacity(pool), 2u);

    testing::internal::CaptureStdout();
    addProbe(pool, 0, [&](vek::ThreadPool*) { ran.post(); });
    // Kept in a variable and checked after the capture has ended; an assertion that returned from
    // here would leave stdout captured.
    bool didRun = ran.timedWait(LONG_WAIT_MS);
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(didRun);
    EXPECT_EQ(output, "WARN : Blocked semaphore with available threads. It should never happen\n");
}

// Data whose destruction waits for a gate: it holds a worker between the end
// of its task and the moment the worker turns to its next wake-up. Its task
// waits for m_taskMayEnd, so that the test can give up its own references
// first and the worker's release is the last one.
class SlowToRelease : public vek::ThreadData {
public:
    // All three semaphores belong to the test and must outlive the data, whose destructor uses two
    // of them.
    SlowToRelease(vek::Semaphore* p_entered, vek::Semaphore* p_gate, vek::Semaphore* p_taskMayEnd)
        : m_entered(p_entered), m_gate(p_gate), m_taskMayEnd(p_taskMayEnd)
    {
    }
    // Executed by whichever thread drops the last reference. It reports that it was entered and
    // then blocks that thread until the gate opens or the wait times out.
    ~SlowToRelease() override
    {
        m_entered->post();
        EXPECT_TRUE(m_gate->timedWait(LONG_WAIT_MS));
    }

    static void run(vek::ThreadData* p_data, vek::ThreadPool*)
    {
        EXPECT_TRUE(static_cast<SlowToRelease*>(p_data)->m_taskMayEnd->timedWait(LONG_WAIT_MS));
    }

    vek::Semaphore* m_entered;
    vek::Semaphore* m_gate;
    vek::Semaphore* m_taskMayEnd;
};

// A worker the dispatcher can see idle already has its capacity unit back,
// even while it is still giving up its last task.
TEST(ThreadPool, IdleWorkerHasItsCapacityBackBeforeItReleasesItsTask)
{
    vek::Semaphore entered(0);
    vek::Semaphore gate(0);
    vek::Semaphore ran(0);
    vek::Semaphore taskMayEnd(0);
    InspectablePool pool(1);
    ASSERT_TRUE(pool.start());

    SlowToRelease* data = new SlowToRelease(&entered, &gate, &taskMayEnd);
    pool.addTask(&SlowToRelease::run, data, 0);
    // The test's reference goes before the task is allowed to end. In the other order this call
    // could be the last release and block the test in the destructor instead of the worker.
    data->release();
    taskMayEnd.post();
    // From here the only worker sits in the destructor of its first task's data, past the task
    // itself.
    ASSERT_TRUE(entered.timedWait(LONG_WAIT_MS));

    testing::internal::CaptureStdout();
    std::atomic<uint32_t> releases{0};
    addProbe(pool, 0, [&](vek::ThreadPool*) { ran.post(); }, &releases);
    // The queue empties while the gate is still closed, so the dispatcher must have handed the
    // second task to a worker that is busy releasing. A missing capacity unit would show up as a
    // warning in the captured output.
    bool handedOut = eventually([&] { return pool.queuedTaskCount() == 0; });
    // Opened only after the hand-over has been observed; opened earlier, the worker could be fully
    // idle and the case under test would not occur.
    gate.post();
    bool didRun = ran.timedWait(LONG_WAIT_MS);
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(handedOut);
    EXPECT_TRUE(didRun);
    EXPECT_EQ(output, "");
    // The second task is given up once the worker is idle again.
    ASSERT_TRUE(eventually([&] { return releases.load() == 1; }));
    EXPECT_EQ(takeAllCapacity(pool), 1u);
}

// ---------------------------------------------------------------- dispatching

TEST(ThreadPool, UnreservedTasksQueuedWhileWorkersAreBusyWaitForTheNextWakeUp)
{
    vek::Semaphore started(0);
    vek::Semaphore release(0);
    vek::Mutex orderMutex;
    std::vector<int> order;
    std::atomic<uint32_t> releases{0};
    InspectablePool pool(2);

    // Builds a task that records its id, reports its start and then holds its worker. p_id is
    // captured by value because the parameter is gone by the time the task runs.
    auto blocking = [&](int p_id) {
        return [&, p_id](vek::ThreadPool*) {
            orderMutex.lock();
            order.push_back(p_id);
            orderMutex.unlock();
            started.post();
            EXPECT_TRUE(release.timedWait(LONG_WAIT_MS));
        };
    };
    // Sorted because two workers may record their ids in either order; the checks care about which
    // tasks have started, not about their order within a pair.
    auto startedIds = [&]() {
        orderMutex.lock();
        std::vector<int> ids = order;
        orderMutex.unlock();
        std::sort(ids.begin(), ids.end());
        return ids;
    };

    ASSERT_TRUE(pool.start());
    // Negative ids mark the two tasks that merely occupy the workers. They carry no release
    // counter, so the final count covers only the later ones.
    addProbe(pool, 0, blocking(-1));
    addProbe(pool, 0, blocking(-2));
    ASSERT_TRUE(started.timedWait(LONG_WAIT_MS));
    ASSERT_TRUE(started.timedWait(LONG_WAIT_MS));

    // With the dispatcher stopped, every wake-up it took has been dealt with:
    // three tasks queued now find no idle worker.
    ASSERT_TRUE(pool.stop());
    for (int id = 1; id <= 3; ++id) {
        addProbe(pool, 0, blocking(id), &releases);
    }
    // Two posts end tasks -1 and -2. The dispatcher is stopped, so both workers stay idle although
    // three tasks are queued.
    release.post();
    release.post();
    ASSERT_TRUE(eventually([&] { return pool.allWorkersIdle(); }));
    // Queuing tasks 1 to 3 left wake-ups behind. If they stayed, the restarted dispatcher would
    // hand tasks out at once and the next check would see a start.
    pool.forgetWakeUps();
    ASSERT_TRUE(pool.start());

    // Idle workers and queued tasks, but no wake-up: nothing moves.
    EXPECT_FALSE(started.timedWait(SHORT_WAIT_MS));
    EXPECT_EQ(pool.queuedTaskCount(), 3u);

    // The next queued task wakes the dispatcher, which hands the two oldest out.
    addProbe(pool, 0, blocking(4), &releases);
    // Four tasks are queued now. One wake-up serves both idle workers with 1 and 2, which leaves 3
    // and 4 in the queue.
    ASSERT_TRUE(started.timedWait(LONG_WAIT_MS));
    ASSERT_TRUE(started.timedWait(LONG_WAIT_MS));
    EXPECT_EQ(startedIds(), (std::vector<int>{-2, -1, 1, 2}));
    EXPECT_EQ(pool.queuedTaskCount(), 2u);

    // Finishing them wakes nobody.
    release.post();
    release.post();
    ASSERT_TRUE(eventually([&] { return pool.allWorkersIdle(); }));
    EXPECT_FALSE(started.timedWait(SHORT_WAIT_MS));
    EXPECT_EQ(pool.queuedTaskCount(), 2u);

    // The queue becomes 3, 4, 5. Again the two oldest go out, and 5 is the one left.
    addProbe(pool, 0, blocking(5), &releases);
    ASSERT_TRUE(started.timedWait(LONG_WAIT_MS));
    ASSERT_TRUE(started.timedWait(LONG_WAIT_MS));
    EXPECT_EQ(startedIds(), (std::vector<int>{-2, -1, 1, 2, 3, 4}));
    EXPECT_EQ(pool.queuedTaskCount(), 1u);
    release.post();
    release.post();
    // Four releases belong to tasks 1 to 4. Task 5 is still queued and is given up when the pool
    // is destroyed, which is why the counter is declared before the pool.
    ASSERT_TRUE(eventually([&] { return releases.load() == 4; }));
}

TEST(ThreadPool, StopKeepsQueuedTasksForTheNextStart)
{
    vek::Semaphore ran(0);
    std::atomic<uint32_t> runs{0};
    vek::ThreadPool pool(2);

    // Queued before the first start: they wait for the dispatcher.
    addProbe(pool, 0, [&](vek::ThreadPool*) { ++runs; ran.post(); });
    addProbe(pool, 0, [&](vek::ThreadPool*) { ++runs; ran.post(); });
    EXPECT_FALSE(ran.timedWait(SHORT_WAIT_MS));
    ASSERT_TRUE(pool.start());
    ASSERT_TRUE(ran.timedWait(LONG_WAIT_MS));
    ASSERT_TRUE(ran.timedWait(LONG_WAIT_MS));

    // The second argument 0 waits for the drain without stopping the pool, so the stop that
    // follows still has something to stop and returns true.
    ASSERT_TRUE(pool.wait(LONG_WAIT_MS, 0));
    ASSERT_TRUE(pool.stop());
    addProbe(pool, 0, [&](vek::ThreadPool*) { ++runs; ran.post(); });
    EXPECT_FALSE(ran.timedWait(SHORT_WAIT_MS));
    ASSERT_TRUE(pool.start());
    ASSERT_TRUE(ran.timedWait(LONG_WAIT_MS));
    // With 1 as second argument a successful wait also stops the pool.
    EXPECT_TRUE(pool.wait(LONG_WAIT_MS, 1));
    EXPECT_EQ(runs.load(), 3u);
}

// ---------------------------------------------------------------- drain wait

TEST(ThreadPool, WaitReportsEachDrainOnce)
{
    vek::Semaphore started(0);
    vek::Semaphore release(0);
    vek::ThreadPool pool(1);
    ASSERT_TRUE(pool.start());

    // Nothing was ever queued: no drain to report.
    EXPECT_FALSE(pool.wait(SHORT_WAIT_MS, 0));

    // An empty task is enough: the wait reports that the queue was drained, not what the task did.
    addProbe(pool, 0, [](vek::ThreadPool*) {});
    EXPECT_TRUE(pool.wait(LONG_WAIT_MS, 0));
    // Reported and nothing queued since: true at once, again and again.
    EXPECT_TRUE(pool.wait(0, 0));
    EXPECT_TRUE(pool.wait(0, 0));

    // A new task re-arms the wait; while it runs there is no drain.
    addProbe(pool, 0, [&](vek::ThreadPool*) {
        started.post();
        EXPECT_TRUE(release.timedWait(LONG_WAIT_MS));
    });
    // The task is inside its body now, so the next wait has to time out even though the queue
    // itself is empty.
    ASSERT_TRUE(started.timedWait(LONG_WAIT_MS));
    EXPECT_FALSE(pool.wait(SHORT_WAIT_MS, 1));
    release.post();
    // The time-out above stopped nothing; this wait stops the pool.
    EXPECT_TRUE(pool.wait(LONG_WAIT_MS, 1));

    // The successful wait above has already stopped the pool, so a further stop must warn and
    // return false.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(pool.stop());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), kNotStarted);
}

TEST(ThreadPool, OperationsOfAPoolNotStartedWarn)
{
    struct Case {
        const char* name;
        std::function<bool_t(vek::ThreadPool&)> call;
    };
    const Case cases[] = {
        {"wait", [](vek::ThreadPool& p_pool) { return p_pool.wait(0, 0); }},
        {"wait and stop", [](vek::ThreadPool& p_pool) { return p_pool.wait(0, 1); }},
        {"stop", [](vek::ThreadPool& p_pool) { return p_pool.stop(); }},
        {"waitForCapacity", [](vek::ThreadPool& p_pool) { return p_pool.waitForCapacity(0); }},
    };
    vek::ThreadPool pool(1);
    // The first round sees a pool that was never started, the second one that was started and
    // stopped. Both must give the same warning and result.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            testing::internal::CaptureStdout();
            bool_t result = c.call(pool);
            EXPECT_EQ(testing::internal::GetCapturedStdout(), kNotStarted) << c.name;
            EXPECT_FALSE(result) << c.name;
        }
        ASSERT_TRUE(pool.start());
        testing::internal::CaptureStdout();
        // A second start is refused but leaves the pool running, as the successful stop below
        // shows.
        EXPECT_FALSE(pool.start());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARN : ThreadPool is already started\n");
        ASSERT_TRUE(pool.stop());
    }
}

TEST(ThreadPool, TaskMayStopItsOwnPoolAndQueueMore)
{
    vek::Semaphore done(0);
    // Starts at -1, which is neither result of stop, so a task that never stored one can be told
    // apart.
    std::atomic<int> stopResult{-1};
    std::atomic<uint32_t> followUps{0};
    vek::ThreadPool pool(2);
    ASSERT_TRUE(pool.start());
    // Queues a second task from a worker thread. The inner lambda refers to locals of the test,
    // not of the outer task, and may thus run after the outer one has returned.
    addProbe(pool, 0, [&](vek::ThreadPool* p_pool) {
        addProbe(*p_pool, 0, [&](vek::ThreadPool*) {
            ++followUps;
            done.post();
        });
        done.post();
    });
    // One post comes from the outer task and one from its follow-up, in either order.
    ASSERT_TRUE(done.timedWait(LONG_WAIT_MS));
    ASSERT_TRUE(done.timedWait(LONG_WAIT_MS));
    EXPECT_EQ(followUps.load(), 1u);

    addProbe(pool, 0, [&](vek::ThreadPool* p_pool) {
        // Called on a worker, so stop must not wait for this very task to end. The task goes on
        // afterwards and posts done.
        stopResult = p_pool->stop();
        done.post();
    });
    ASSERT_TRUE(done.timedWait(LONG_WAIT_MS));
    EXPECT_EQ(stopResult.load(), 1);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(pool.stop());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), kNotStarted);
}

TEST(ThreadPool, TaskWithoutFunctionOnlyReleasesItsData)
{
    std::atomic<uint32_t> releases{0};
    vek::ThreadPool pool(1);
    ASSERT_TRUE(pool.start());
    Probe* probe = new Probe([](vek::ThreadPool*) { FAIL() << "must not run"; }, &releases);
    // With a null function there is nothing to call; the body would report a failure if it were
    // reached. The data still has to be released.
    pool.addTask(nullptr, probe, 0);
    probe->release();
    EXPECT_TRUE(pool.wait(LONG_WAIT_MS, 0));
    // Read directly after the wait, without polling: the test requires the data to be released
    // before the drain is reported.
    EXPECT_EQ(releases.load(), 1u);
}

// ---------------------------------------------------------------- lifecycle

TEST(ThreadPool, DestructionFinishesTheRunningTaskAndReleasesQueuedOnes)
{
    vek::Semaphore started(0);
    vek::Semaphore release(0);
    std::atomic<bool> finished{false};
    std::atomic<uint32_t> queuedRuns{0};
    std::atomic<uint32_t> releases{0};
    // Allocated on the heap so that release() below runs the destructor at a chosen moment, while
    // a task is still active.
    InspectablePool* pool = new InspectablePool(1);
    ASSERT_TRUE(pool->start());
    addProbe(*pool, 0, [&](vek::ThreadPool*) {
        started.post();
        EXPECT_TRUE(release.timedWait(LONG_WAIT_MS));
        finished = true;
    }, &releases);
    ASSERT_TRUE(started.timedWait(LONG_WAIT_MS));
    // The only worker is busy, so these two tasks remain queued until the pool is destroyed.
    addProbe(*pool, 0, [&](vek::ThreadPool*) { ++queuedRuns; }, &releases);
    addProbe(*pool, 0, [&](vek::ThreadPool*) { ++queuedRuns; }, &releases);
    {
        // Lets the running task finish only once the destructor has stopped
        // the dispatcher, so the destructor has to wait for it.
        vek::Thread* const* dispatcher = pool->dispatcherSlot();
        // Lives in the inner block, so it is joined before the results are checked. It has to run
        // on another thread because the test thread is about to block in the destructor.
        Runner releaser([&] {
            // The destructor changes the slot on another thread, hence the atomic load. Polling
            // the slot's address rather than a copied pointer lets the change be seen.
            EXPECT_TRUE(eventually([&] { return __atomic_load_n(dispatcher, __ATOMIC_SEQ_CST) == nullptr; }));
            release.post();
        });
        pool->release();
    }
    EXPECT_TRUE(finished.load());
    EXPECT_EQ(queuedRuns.load(), 0u);
    // One release for the task that ran and two for the queued ones that were dropped without
    // running.
    EXPECT_EQ(releases.load(), 3u);
}

TEST(ThreadPool, PoolWithoutWorkersNeverRunsTasks)
{
    std::atomic<uint32_t> runs{0};
    std::atomic<uint32_t> releases{0};
    {
        // The dispatcher can be started and stopped without workers, but there is no capacity and
        // no drain: both waits below time out.
        vek::ThreadPool pool(0);
        ASSERT_TRUE(pool.start());
        addProbe(pool, 0, [&](vek::ThreadPool*) { ++runs; }, &releases);
        EXPECT_FALSE(pool.waitForCapacity(SHORT_WAIT_MS));
        EXPECT_FALSE(pool.wait(SHORT_WAIT_MS, 0));
        EXPECT_TRUE(pool.stop());
        EXPECT_TRUE(pool.start());
        EXPECT_TRUE(pool.stop());
        // Neither stop discards the queued task. Its data is given up only when the pool leaves
        // this block, after which the count is 1.
        EXPECT_EQ(releases.load(), 0u);
    }
    EXPECT_EQ(runs.load(), 0u);
    EXPECT_EQ(releases.load(), 1u);
}

TEST(ThreadPool, DispatcherThatCannotStartIsReported)
{
    vek::Semaphore ran(0);
    vek::ThreadPool pool(1);
    std::string output;
    {
        // Created after the pool, whose worker therefore exists already: the failure hits the
        // dispatcher alone.
        ThreadCreationFailure failure;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(pool.start());
        output = testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(output, std::string(kCreateFailed) + "WARN : Unable to start ThreadPool dispatcher thread\n");
    testing::internal::CaptureStdout();
    // A failed start leaves the pool in the state of one not started, so a later start may try
    // again.
    EXPECT_FALSE(pool.waitForCapacity(0));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), kNotStarted);

    ASSERT_TRUE(pool.start());
    addProbe(pool, 1, [&](vek::ThreadPool*) { ran.post(); });
    EXPECT_TRUE(ran.timedWait(LONG_WAIT_MS));
}

TEST(ThreadPool, WorkersThatCannotStartAreNotCounted)
{
    std::atomic<uint32_t> runs{0};
    std::atomic<uint32_t> releases{0};
    vek::ThreadPool* pool = nullptr;
    std::string output;
    {
        // Spans the constructor because that is where workers are created. Both creations fail,
        // giving two pairs of warnings numbered from 1.
        ThreadCreationFailure failure;
        testing::internal::CaptureStdout();
        pool = new vek::ThreadPool(2);
        output = testing::internal::GetCapturedStdout();
    }
    EXPECT_EQ(output, std::string(kCreateFailed) + "WARN : Unable to start ThreadPool worker thread 1 of 2\n" +
                          kCreateFailed + "WARN : Unable to start ThreadPool worker thread 2 of 2\n");
    // Creation works again here, so the dispatcher runs, but with no worker to count the capacity
    // stays at 0 and the task below remains queued.
    ASSERT_TRUE(pool->start());
    EXPECT_FALSE(pool->waitForCapacity(SHORT_WAIT_MS));
    addProbe(*pool, 0, [&](vek::ThreadPool*) { ++runs; }, &releases);
    EXPECT_FALSE(pool->wait(SHORT_WAIT_MS, 0));
    pool->release();
    EXPECT_EQ(runs.load(), 0u);
    EXPECT_EQ(releases.load(), 1u);
}

TEST(ThreadPoolDeathTest, NullTaskIsRefused)
{
    // The statement runs in a child process whose stderr is matched with the pattern. dup2(2, 1)
    // sends stdout there too, so the assertion text is found on either stream. The parentheses are
    // escaped because the pattern is a regular expression.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            vek::ThreadPool pool(1);
            pool.pushTask(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_task != NULL\\)");
}

// ---------------------------------------------------------------- stress

struct Ledger {
    // Atomics can be neither copied nor moved, so both vectors get their final size here. The
    // elements start at zero.
    explicit Ledger(uint32_t p_count) : m_runs(p_count), m_releases(p_count) {}

    std::vector<std::atomic<uint32_t>> m_runs;
    std::vector<std::atomic<uint32_t>> m_releases;
    std::atomic<uint32_t> m_totalRuns{0};
    std::atomic<uint32_t> m_totalReleases{0};
};

// Task data for one ledger entry: running and destroying it each mark the slot of its id, so lost
// and repeated tasks can both be found.
class LedgerData : public vek::ThreadData {
public:
    LedgerData(Ledger* p_ledger, uint32_t p_id, vek::Semaphore* p_done) : m_ledger(p_ledger), m_id(p_id), m_done(p_done) {}
    ~LedgerData() override
    {
        // The slot is counted before the total. Once the total reaches its target, the single
        // entries are complete and can be checked.
        ++m_ledger->m_releases[m_id];
        ++m_ledger->m_totalReleases;
    }

    static void run(vek::ThreadData* p_data, vek::ThreadPool*)
    {
        LedgerData* data = static_cast<LedgerData*>(p_data);
        ++data->m_ledger->m_runs[data->m_id];
        ++data->m_ledger->m_totalRuns;
        // Posted last, so a unit taken from this semaphore means the run is already in the ledger.
        // The data itself may still be waiting for its release.
        data->m_done->post();
    }

    Ledger* m_ledger;
    uint32_t m_id;
    vek::Semaphore* m_done;
};

// Sums up the mismatches and checks them once, so a broken pool yields two failures at most
// instead of thousands. A count of 0 and a count of 2 are both wrong.
void expectEachRanOnce(const Ledger& p_ledger)
{
    uint32_t wrongRuns = 0;
    uint32_t wrongReleases = 0;
    for (size_t i = 0; i < p_ledger.m_runs.size(); ++i) {
        wrongRuns += p_ledger.m_runs[i].load() != 1;
        wrongReleases += p_ledger.m_releases[i].load() != 1;
    }
    EXPECT_EQ(wrongRuns, 0u);
    EXPECT_EQ(wrongReleases, 0u);
}

// Several producers reserve a worker before each task while a controller
// keeps stopping and restarting the dispatcher. Every task runs exactly once
// and the capacity ends equal to the number of workers.
TEST(ThreadPoolStress, ReservedTasksFromSeveralProducersRunExactlyOnce)
{
    constexpr uint32_t kWorkers = 4;
    constexpr uint32_t kProducers = 4;
    constexpr uint32_t kPerProducer = 3000;
    // 4 * 3000 = 12000 tasks in one round.
    constexpr uint32_t kTotal = kProducers * kPerProducer;

    for (bool churn : {false, true}) {
        Ledger ledger(kTotal);
        vek::Semaphore done(0);
        std::atomic<bool> producing{true};
        std::atomic<uint32_t> timeOuts{0};
        vek::ThreadPool pool(kWorkers);
        ASSERT_TRUE(pool.start());

        // A stopped pool refuses reservations with a warning: keep those lines
        // out of the test output.
        testing::internal::CaptureStdout();
        {
            // Leaving the block joins all threads, before the capture is read. Runners are held by
            // pointer because their threads keep their addresses, which a growing vector would
            // otherwise change.
            std::vector<std::unique_ptr<Runner>> threads;
            for (uint32_t p = 0; p < kProducers; ++p) {
                threads.push_back(std::make_unique<Runner>([&, p] {
                    uint64_t start = vek_getMonotonicTimeNanoseconds();
                    for (uint32_t i = 0; i < kPerProducer; ++i) {
                        // False means either a time-out or a stopped pool, so the producer
                        // retries. The limit runs from the producer's start and covers all its
                        // tasks, not a single reservation.
                        while (!pool.waitForCapacity(LONG_WAIT_MS)) {
                            if (elapsedMilliseconds(start) > 6 * LONG_WAIT_MS) {
                                ++timeOuts;
                                return;
                            }
                            vek_yieldThread();
                        }
                        // Gives each task its own slot: producer 2 with i = 5 gets 2 * 3000 + 5 =
                        // 6005, and the highest id is 11999.
                        LedgerData* data = new LedgerData(&ledger, p * kPerProducer + i, &done);
                        // The controller may stop the pool between the reservation and this call;
                        // the task then stays queued for the next start.
                        pool.addTask(&LedgerData::run, data, 1);
                        data->release();
                    }
                }));
            }
            if (churn) {
                // Restarts the dispatcher after every hundred tasks run.
                threads.push_back(std::make_unique<Runner>([&] {
                    while (producing.load()) {
                        // Only this thread starts and stops the pool during production, so both
                        // calls must succeed. A pass ends with the pool started, which the
                        // remaining tasks and the final capacity count need.
                        EXPECT_TRUE(pool.stop());
                        vek_yieldThread();
                        EXPECT_TRUE(pool.start());
                        // With 250 runs so far the next stop waits for 350, or for the end of
                        // production, since there may be no hundred tasks left.
                        uint32_t mark = ledger.m_totalRuns.load() + 100;
                        EXPECT_TRUE(eventually([&] { return ledger.m_totalRuns.load() >= mark || !producing.load(); }));
                    }
                }));
            }
            uint32_t finished = 0;
            while (finished < kTotal && done.timedWait(LONG_WAIT_MS)) {
                ++finished;
            }
            // Must precede the end of the block: the controller loops until it sees this, and the
            // block joins it.
            producing = false;
            EXPECT_EQ(finished, kTotal) << "churn " << churn;
        }
        std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(timeOuts.load(), 0u);
        size_t position = 0;
        // Splits the output into lines, newline included. If the last newline is missing, find
        // gives npos, end + 1 wraps to 0 and the comparison fails, which ends the test rather than
        // the loop running on.
        while (position < output.size()) {
            size_t end = output.find('\n', position);
            ASSERT_EQ(output.substr(position, end + 1 - position), kNotStarted);
            position = end + 1;
        }

        // Tasks post done before their data is released, so the last releases may still be on
        // their way here.
        ASSERT_TRUE(eventually([&] { return ledger.m_totalReleases.load() == kTotal; }));
        expectEachRanOnce(ledger);
        EXPECT_EQ(takeAllCapacity(pool), kWorkers) << "churn " << churn;
    }
}

}  // namespace

}  // namespace test_thread_pool
